// A defender's card in suit games (the Grand defence reuses the trump
// follow and the void rules). The defender knows his partner, the other
// defender, and reads two flags set before every move: the card winning so
// far will hold (best-card-safe) and will hold in this trick (trick-safe).
#include "skat_player/skat_play_internal.h"

namespace skat_player {

using namespace brain;
using play::DryRun;

namespace {
// Reason codes handed over together with the card. 52 marks the rule script's card, 2 a
// second-highest card and 14 the nine. The dry-run fallbacks in LeadEarly and PlayWhenVoid also
// use a literal 14 when the trial run left no reason of its own.
constexpr int kRuleScriptReason = 52;
constexpr int kReasonSecondHighest = 2;
constexpr int kReasonNine = 14;

// Adds up only the four plain suit indices. Trumps are counted under kTrumpSuit, so PlayWhenVoid
// can read a result of zero as a hand of nothing but trumps.
int PlainCards(const SkatBrain& b, int seat) {
  int n = 0;
  for (int s = 0; s < 4; ++s) n += b.HeldCount(seat, s);
  return n;
}

// The card points of the trumps neither played nor held by the seat.
int TrumpPointsOut(const SkatBrain& b, int seat) {
  int points = 0;
  for (int s = 0; s < 4; ++s)
    for (int pos = kPos7; pos <= kPosAs; ++pos) {
      // All four suits are walked, not just the trump suit, because jacks of every suit are trumps
      // as well; IsTrump does the filtering for the game being played.
      const Card c = MakeCard(s, pos);
      if (b.IsTrump(c) && !b.CardGone(c) && !b.HoldsCard(seat, c)) points += CardPoints(c);
    }
  return points;
}
}  // namespace

// ------------------------------------------------------------------ leads

bool SkatBrain::LeadEarly() {
  // The order of the calls is the priority of the leads: a helper that returns true has settled
  // the move and ends the search, and false hands over to the next one. Moving a call therefore
  // changes which lead wins when several apply.
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  const Card script = moves::RunRuleScript(Card{0}, *this, d);
  if (script && PlayCardCode(d, script, kRuleScriptReason)) return true;
  if (moves::LeadTrumpWhenOpponentsShort(*this, d)) return true;
  int o = 0;
  bool strong = false;
  if (DecideTrumpLead(d, &o, &strong)) return true;
  // From here on o holds the number of trumps still out, replacing whatever DecideTrumpLead stored
  // in it.
  o = TrumpsOut();
  const int unplaced = UnplacedCardCount(d);
  const int declarer = Declarer();
  if (DeclarerSitsAfter(d)) {
    if ((o == 0 || !SuitLikelyRuns(kTrumpSuit)) &&
        (LeadFromNonRunningSuit(d, unplaced < 2) || PlaySafestSuitCard(d, false)))
      return true;
    if (ReturnSuitAfterTen(d) || ReturnPartnersSuit(d) || ContinueAceSuit(d) || LeadPartnersVoid(d) ||
        LeadLongSuitFromTop(d, true) || moves::PlayPlainAce(*this, d, false) || CashAceAgainstShortDeclarer(d))
      return true;
    // An ace counts 11 points, so at 11 or fewer needed a single one can cover the rest. The
    // safest suit card then moves to the front; at 12 needed, or without an ace, it comes last,
    // behind the long-suit, void-suit and full-card leads.
    if (seats[d].rankCounts[kMaskAs] > 0 && PointsNeeded(d) <= 11) {
      if (PlaySafestSuitCard(d, false) || LeadLongSuitFromTop(d, false) || LeadToVoidSuit(d, false)) return true;
    } else if (LeadLongSuitFromTop(d, false) || LeadToVoidSuit(d, false) || LeadFullOfNonRunningSuit(d) ||
               PlaySafestSuitCard(d, false)) {
      return true;
    }
    if (moves::PlaySureCard(*this, d, trickNumber >= 8) || LeadFromNonRunningSuit(d, false)) return true;
  } else {
    if (LeadBareAce(d) || LeadBareTen(d) || LeadUnplayedSingleton(d)) return true;
    if (unplaced == 0 && LeadLowFromShortSuit(d)) return true;
    if (CashAceTen(d) || LeadFullOfNonRunningSuit(d) || PlaySafestSuitCard(d, false)) return true;
    // trickNumber counts from one and history from zero, so this is the index of the last finished
    // trick: during trick 5 it is 3, the fourth trick. In the first trick it is -1, which the
    // range test below rejects.
    const int previous = trickNumber - 2;
    if (previous >= 0 && previous < kMaxTricks && history[previous].leader == d && ValidSeat(declarer)) {
      const Card own = static_cast<Card>(history[previous].cards[d]);
      const Card theirs = static_cast<Card>(history[previous].cards[declarer]);
      // The seat led that trick, so a declarer card of another effective suit means he could not
      // follow. The new lead then stays out of that suit.
      if (own && theirs && EffectiveSuit(own) != EffectiveSuit(theirs) && LeadLowestOutsideSuit(d, EffectiveSuit(own)))
        return true;
    }
    if (moves::PlaySureCard(*this, d, ValidSeat(declarer) && !LikelyHoldsSuit(declarer, kTrumpSuit))) return true;
    if (LeadLowFromShortSuit(d)) return true;
  }
  if (moves::TryBasicLeadMoves(*this)) return true;
  // The dry run finds the card without playing it, so its points can be weighed first. If even
  // this choice counts ten or eleven, a trump is tried in its place; a king at 4 is simply led.
  // Should the trump choice fail, the plain card still goes.
  const Card low = DryRun(*this, d, [&] { return moves::PlayLowestPlainCard(*this, d); });
  if (low) {
    const int reason = dryRunReason >= 0 ? dryRunReason : 14;
    if (CardPoints(low) > 9 && HeldCount(d, kTrumpSuit) > 0 && SuitChoice(d, kTrumpSuit)) return true;
    return PlayReason(d, low, reason);
  }
  // Reached only when the dry run found no card, so these are the last resorts, and a false result
  // goes back to the caller.
  return moves::PlaySureCard(*this, d, true) || moves::LeadHighTrump(*this, d, true, true) ||
         moves::PlayEndgameTrumps(*this, d) || SuitChoice(d, kTrumpSuit);
}

// Puts endgame checks in front of LeadEarly, which remains the fallback. Trying the
// short-opponents trump lead here also places it ahead of the rule script, which LeadEarly would
// otherwise run first.
bool SkatBrain::LeadLate() {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  if (moves::LeadTrumpWhenOpponentsShort(*this, d)) return true;
  const int T = HeldCount(d, kTrumpSuit);
  // Holding at least as many trumps as there are tricks left, the seat can play a trump to every
  // one of them, so the hand is handled as a pure trump ending.
  if (T > 0 && T >= TricksLeft() && moves::PlayEndgameTrumps(*this, d)) return true;
  const int partner = PartnerOf(d);
  if (TricksLeft() == 2 && T > 0 && partner >= 0) {
    int own = 0, pc = 0;
    CountTrumpStrength(d, partner, &own, &pc);
    if (pc > 0 && (moves::TryBasicLeadMoves(*this) || moves::PlayLowestPlainCard(*this, d))) return true;
  }
  return LeadEarly();
}

// ------------------------------------------------------------------ following suit

// A defender in second position who can beat the trick in the led plain
// suit: with the partner behind, an unsafe trick or a running suit the ace
// rule decides; a safe trick in a suit that will not run is taken high while
// the card and the trick stay under 10 points, else the second highest
// card goes on a poor trick. Suit and Grand defence share it.
bool SkatBrain::FollowSecondInSuit(int d, int s, Card best, bool runs, int p) {
  const int partner = PartnerOf(d);
  const bool partnerAfter = partner >= 0 && NextSeat(d) == partner;
  if ((!safeInTrick || runs) && partnerAfter && FollowHoldingAce(d, 2, s, best)) return true;
  if (safeInTrick && !runs) {
    if (FollowHoldingAce(d, 2, s, best)) return true;
    // Worked case: a queen led (3) and a king as highest card (4) make 7, so the king goes. With
    // ten and queen over a worthless lead, 0 + 10 misses the limit, and the next test plays the
    // queen and keeps the ten.
    if (CardPoints(HighestOf(d, s)) + p < 10) return PlayHigh(d, s);
    if (p <= 4 && HeldCount(d, s) > 1 && CardPoints(NthHighestOf(d, s, 1)) < 10 &&
        PlayReason(d, NthHighestOf(d, s, 1), kReasonSecondHighest))
      return true;
  }
  return false;
}

// Sends a trump lead to DefenderFollowTrump and treats the clear plain-suit cases itself. Whatever
// they leave undecided falls through to DefenderFollowPlain, so a failed helper here does not end
// the move.
bool SkatBrain::DefenderFollow(Card led, Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !led) return false;
  const int s = EffectiveSuit(led);
  if (s == kTrumpSuit) return DefenderFollowTrump(led, best);
  const int partner = PartnerOf(d);
  const int winner = CurrentTrickWinner(PreviousSeat(d));
  if (best && IsTrump(best)) {
    // A card of the led plain suit cannot beat a trump, so here it is only a matter of which card
    // to give up. If the partner has trumped but the trick is not safe, the decision passes to
    // DefenderFollowPlain.
    if (winner == Declarer()) return cardSafe ? PlayHigh(d, s) : SuitChoice(d, s);
    if (winner == partner && safeInTrick && SuitChoice(d, s)) return true;
  } else if (best && CanBeatCard(best)) {
    const int position = TrickPosition(d);
    const bool runs = SuitLikelyRuns(s);
    const int p = TrickPoints(false);
    if (position == 3) {
      if (FollowHoldingAce(d, position, s, best) || PlayHigh(d, s)) return true;
    } else if (position == 2) {
      if (FollowSecondInSuit(d, s, best, runs, p)) return true;
    }
    if (PlayedCountOfSuit(s) < position && HoldsTopCardOfSuit(s) && !safeInTrick && PlayHigh(d, s)) return true;
  }
  return DefenderFollowPlain(led, best);
}

// Works through three situations in order: the partner winning with a card that holds, the
// declarer not sitting behind in second position, and the declarer still to play. The first two
// blocks return on every path, so later code may rely on their conditions being false.
bool SkatBrain::DefenderFollowPlain(Card led, Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !led) return false;
  const int s = EffectiveSuit(led);
  const int partner = PartnerOf(d);
  const int winner = CurrentTrickWinner(PreviousSeat(d));
  const bool partnerWins = partner >= 0 && winner == partner;
  const int position = TrickPosition(d);
  const bool opponentAfter = position == 2 && DeclarerSitsAfter(d);
  const bool top = HoldsTopCardOfSuit(s);
  const int p = TrickPoints(false);
  // Index 1 is the second card counted from zero, so the seat must hold at least two of the suit;
  // both callers check that first.
  auto secondHighest = [&] { return PlayReason(d, NthHighestOf(d, s, 1), kReasonSecondHighest); };
  if (partnerWins && cardSafe) {
    // Keeps the boss card for a later trick while still feeding this one: from ace, ten and seven
    // the ten goes to the partner and the ace stays behind.
    if (top && HeldCount(d, s) > 1 && moves::CanEstablishSuit(false, *this, s) && secondHighest()) return true;
    if (opponentAfter) {
      int r1 = -1, r2 = -1;
      bool ruffable = false;
      // The ruffable suits are looked up only when the trick already holds ten points or more.
      // Otherwise r1 and r2 stay at -1, match no suit, and ruffable remains false.
      if (p > 9) {
        DeclarerRuffableSuits(d, &r1, &r2);
        ruffable = r1 == s || r2 == s;
      }
      // False only if exactly one card of the suit has been played, at most two are held and the
      // highest counts 4 or less. King and nine with one card played give false; ace and nine give
      // true.
      const bool shortCase = PlayedCountOfSuit(s) != 1 || HeldCount(d, s) > 2 || CardPoints(HighestOf(d, s)) > 4;
      if (((!SuitLikelyRuns(s) && SuitLikelyRuns(kTrumpSuit)) || (shortCase && ruffable)) && SuitChoice(d, s))
        return true;
    }
    return PlayHigh(d, s);
  }
  if (!opponentAfter) {
    // The partner's safe tricks have already returned above, so his card is winning here but may
    // still be beaten.
    if (partnerWins) {
      if (top && HeldCount(d, s) > 1 && moves::CanEstablishSuit(false, *this, s) && secondHighest()) return true;
      return PlayHigh(d, s);
    }
    if (best && EffectiveSuit(best) == s && CanBeatCard(best)) {
      if (moves::PlayForPointsNeeded(*this, d, s, best)) return true;
      if (CountHigherCardsOut(d, HighestOf(d, kTrumpSuit)) <= 1 && moves::TakeTrickSensibly(*this, d, best)) return true;
      return PlayHigh(d, s);
    }
    if (!cardSafe) return moves::LeadSecondHighestOfSuit(*this, d, s) || SuitChoice(d, s);
    return PlayHigh(d, s);
  }
  if ((best && IsTrump(best)) || !top) {
    if (moves::LeadSecondHighestOfSuit(*this, d, s)) return true;
    if (cardSafe && PlayHigh(d, s)) return true;
    // If the nine is second lowest, the one card below it is a seven or eight. None of these
    // counts any points, so giving the nine costs nothing in the trick and leaves the smaller card
    // for later.
    if (position == 2 && HeldCount(d, s) > 1 && NthLowestOf(d, s, 1) == MakeCard(s, kPos9) &&
        PlayReason(d, NthLowestOf(d, s, 1), kReasonNine))
      return true;
    return SuitChoice(d, s);
  }
  return moves::TakeWithSureCard(*this, d, s, best) || moves::TakeTrickSensibly(*this, d, best);
}

// Tries the special trump endings before the normal follow rules. The two-trump ending also
// applies with more tricks to play if the seat holds exactly two trumps, whereas DefenderVoidLate
// asks for two tricks left. The last argument is true when following and false when void.
bool SkatBrain::DefenderFollowLate(Card led, Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  if (seats[d].seatKind > 5) {
    const int left = TricksLeft();
    if ((left == 2 || HeldCount(d, kTrumpSuit) == 2) && TwoTrumpEnding(d, best, true)) return true;
    if (left > 2 && ThreeTrumpEnding(d, best, true)) return true;
  }
  return DefenderFollow(led, best);
}

// ------------------------------------------------------------------ void in the led suit

bool SkatBrain::DefenderVoidLate(Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  const int kind = seats[d].seatKind;
  const int left = TricksLeft();
  if (kind > 5) {
    if (left == 2 && TwoTrumpEnding(d, best, false)) return true;
    if (left > 2 && ThreeTrumpEnding(d, best, false)) return true;
  }
  const int partner = PartnerOf(d);
  const int ledSuit = LedSuit();
  int own = 0, pc = 0;
  if (partner >= 0) CountTrumpStrength(d, partner, &own, &pc);
  // The declarer led and this seat plays second, so the partner plays last. He is thought to be
  // void in the led suit and may be able to trump, while this seat has no trump of its own; the
  // discard is chosen early only if the trick is still worth nothing.
  if (kind > 15 && TrickPosition(d) == 2 && leader == Declarer() && ledSuit >= 0 && ledSuit < 4 &&
      HeldCount(d, kTrumpSuit) == 0 && partner >= 0 && !LikelyHoldsSuit(partner, ledSuit)) {
    if (pc == 1 && TrickPoints(false) == 0 && moves::ChooseDiscard(*this, d, true)) return true;
  }
  const int winner = CurrentTrickWinner(PreviousSeat(d));
  if (partner >= 0 && winner == partner && cardSafe) {
    // Counts the trumps not yet played, own ones included. In a suit game with 11 trumps and 9
    // played, 2 remain: with three tricks left 2 + 1 reaches 3 and the test passes, with four left
    // it passes only for a seatKind below 6.
    const int trumpsLeft = SuitSizeInDeck(kTrumpSuit, Game().trumpSuit, Game().kind) - PlayedTrumpCount();
    if ((trumpsLeft + 1 >= left || kind < 6) && moves::LeadOrDiscardFull(*this, d)) return true;
  }
  return PlayWhenVoid(best);
}

// Expects a valid deciding seat, which PlayWhenVoid has checked. It is reached without trumps, or
// in second position when the declarer is not thought to hold any, so the seat may still own
// trumps here.
bool SkatBrain::DefenderDiscard(Card best) {
  const int d = decidingSeat;
  const int position = TrickPosition(d);
  const int partner = PartnerOf(d);
  const bool partnerWins = partner >= 0 && CurrentTrickWinner(PreviousSeat(d)) == partner;
  if (position == 2 && !partnerWins) {
    if (!cardSafe)
      return DiscardWithoutTrumps(d) || moves::ChooseDiscard(*this, d, true) || ChooseByDistribution(d, false);
    return moves::PlayByPointsGap(*this, d) || moves::LeadOrDiscardFull(*this, d) ||
           moves::ChooseDiscard(*this, d, false) || ChooseByDistribution(d, true);
  }
  if (position == 2 && partnerWins && safeInTrick)
    return moves::ChooseDiscard(*this, d, true) || ChooseByDistribution(d, false);
  if (partnerWins)
    return moves::PlayByPointsGap(*this, d) || moves::LeadOrDiscardFull(*this, d) ||
           moves::ChooseDiscard(*this, d, true);
  return DiscardWithoutTrumps(d) || moves::ChooseDiscard(*this, d, false) || ChooseByDistribution(d, false);
}

// Chooses between trumping and discarding. Each step runs only while done is false, so the order
// inside a branch is its priority; a branch may also leave done false on purpose and let the
// fallback at the end choose. A missing best card is refused at the start.
bool SkatBrain::PlayWhenVoid(Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !best) return false;
  const int position = TrickPosition(d);
  const int partner = PartnerOf(d);
  const int declarer = Declarer();
  const bool partnerWins = partner >= 0 && CurrentTrickWinner(PreviousSeat(d)) == partner;
  const int T = HeldCount(d, kTrumpSuit);
  const int p = TrickPoints(false);
  const int o = TrumpsOut();
  const bool strong = OwnPartyStrongInTrumps();
  const int ledSuit = LedSuit();
  const bool ledRuns = ledSuit >= 0 && SuitLikelyRuns(ledSuit);
  const bool onlyTrumps = PlainCards(*this, d) == 0;
  const int left = TricksLeft();
  const bool canBeat = CanBeatCard(best);
  bool done = false;
  auto take = [&] { return moves::TryTakeTrickPlain(*this, d, best); };
  if (position == 2) {
    int holders = 0;
    bool any = false;
    const bool declarerHasTrumps = moves::OpponentsLikelyHoldSuit(
        ValidSeat(declarer) && LikelyHoldsSuit(declarer, kTrumpSuit), *this, &holders, &any, kTrumpSuit);
    // Without trumps expected from the declarer, the seat just discards. The exception is a
    // declarer lead that is not safe while the seat holds a trump: there trumping is still worth
    // weighing.
    if (!declarerHasTrumps && !(!cardSafe && T > 0 && leader == declarer)) {
      done = DefenderDiscard(best);
    } else if (!partnerWins) {
      // In Grand only the jacks are trumps, and diamonds and hearts are the two lowest. A lone one
      // of these is spent on a trick of at least four points, such as a led king, while more than
      // one trump is out.
      if ((Game().kind & kSkatKindMask) == kSkatGrand && leader == declarer && !ledRuns && T == 1 &&
          (HoldsCard(d, MakeCard(kKaro, kPosBube)) || HoldsCard(d, MakeCard(kHerz, kPosBube))) && p > 3 && o > 1)
        done = PlayLowestJack(d);
      if (!done && !cardSafe) {
        if (p > 7) done = TrumpWhenVoid(best, T > 0, p, 2);
        if (!done && strong) {
          const int unplaced = UnplacedCardCount(d);
          // The limit on plain cards grows with the hand: with 5 to 7 tricks left, left / 8 + 1
          // gives 1, with 8 to 10 it gives 2. A hand that close to pure trumps takes the trick.
          if ((unplaced == 0 && (!moves::EstimatesBelow(false, *this, kTrumpSuit, 55) || T > 1)) ||
              (left > 4 && PlainCards(*this, d) <= left / 8 + 1))
            done = take();
        }
        if (!done) done = DiscardWithoutTrumps(d) || moves::ChooseDiscard(*this, d, false);
        if (!done) {
          const Card low = DryRun(*this, d, [&] { return moves::PlayLowestPlainCard(*this, d); });
          // The reason is saved before TrumpWhenVoid is tried, because another dry run in there
          // could replace it.
          const int reason = dryRunReason >= 0 ? dryRunReason : 14;
          if (low && !(CardPoints(low) > 9 && TrumpWhenVoid(best, T > 0, p, 2))) done = PlayReason(d, low, reason);
          else if (low) done = trickCards[d] != 0;
        }
      } else if (!done) {
        done = moves::PlayByPointsGap(*this, d) || DiscardBareTen(d) || moves::PlayLastTrumpLate(*this, d, best) ||
               moves::LeadOrDiscardFull(*this, d) || moves::ChooseDiscard(*this, d, true);
      }
    } else if (safeInTrick && !cardSafe) {
      if (T > 0) {
        const int cls = CardClassForGame(best);
        if (p > 20 && SuitLikelyRuns(kTrumpSuit)) done = moves::TakeWithSureCard(*this, d, kTrumpSuit, best);
        if (!done && !IsTrump(best) && cls == 3 && p > 9) done = moves::PlayDryRunChoice(*this, d, best);
        if (!done && IsTrump(best) && cls == 3 && CountHigherCardsOut(d, best) <= 1) done = ChooseByDistribution(d, true);
        if (!done && !IsTrump(best) && !ledRuns && SuitLikelyRuns(kTrumpSuit)) done = PlayMiddleTrump(d, true, true);
      }
      if (!done)
        done = moves::ReplayDryRunCard(*this, d, best) || moves::ChooseDiscard(*this, d, false) ||
               ChooseByDistribution(d, false);
    } else {
      done = moves::PlayByPointsGap(*this, d);
      if (!done && !ledRuns && T > 0 && p > 13)
        done = PlayMiddleTrump(d, true, true) || moves::LeadHighTrump(*this, d, false, true);
      if (!done && ledRuns) done = moves::LeadOrDiscardFull(*this, d);
      if (!done && !safeInTrick && ledSuit >= 0 && OutstandingCountOfSuit(ledSuit) > 1)
        done = moves::PlayMostPointsOfSuit(*this, d);
      if (!done) done = moves::ChooseDiscard(*this, d, false);
    }
  } else if (position == 3) {
    if (T == 0) {
      done = DefenderDiscard(best);
    } else if (!partnerWins && !canBeat) {
      // A hand of trumps only has no plain card to throw, so done stays false and the fallback at
      // the end picks the trump.
      if (!onlyTrumps)
        done = DiscardWithoutTrumps(d) || moves::ChooseDiscard(*this, d, false) || ChooseByDistribution(d, false);
    } else if (!partnerWins) {
      if (!strong && p < 10) {
        done = moves::PreferTrump(*this, d, best);
        if (!done && onlyTrumps) done = moves::PlayDryRunChoice(*this, d, best);
        if (!done && p > 1 && o > 4 && T > 2) {
          // Takes in two cases: the highest trump is itself weak, with more than four better ones
          // out, or it is nearly on top while the next is weak. Counts of 1 and 5 take the trick,
          // 3 and 5 do not.
          const int h0 = CountHigherCardsOut(d, HighestOf(d, kTrumpSuit));
          const int h1 = CountHigherCardsOut(d, NthHighestOf(d, kTrumpSuit, 1));
          if (h0 > 4 || (h0 < 2 && h1 > 4)) done = take();
        }
        if (!done && p >= 7 && T >= 4) done = take();
        if (!done) done = moves::ChooseDiscard(*this, d, false);
      } else {
        const int unplaced = UnplacedCardCount(d);
        // Below five points the seat first looks for a way to save its trump. A trick of ten and
        // queen, 13 points, skips all of these tests and goes straight to taking.
        if (p < 5) {
          if (T == 1 && unplaced > 0) done = moves::PlayLowestOfSuitFromNineB(*this, d);
          if (!done && T == 2 && unplaced > 0 && o >= 1) done = moves::PlayLowestOfSuitFromNineB(*this, d);
          if (!done && T >= 2 && (Game().kind & kSkatKindMask) == kSkatSuit) done = KeepSingletons(d);
        }
        if (!done && IsTrump(best) && p < 4) done = moves::ChooseDiscard(*this, d, false);
        if (!done) done = take();
      }
    } else {
      // The seat plays last and the partner is winning, so the trick stays with the defenders
      // whatever is played; only the card to give him is left to choose.
      if (onlyTrumps) {
        done = LeadTrumpSuitValue(d, true);
      } else {
        done = moves::PlayByPointsGap(*this, d) || ChooseByDistribution(d, true) || KeepSingletons(d) ||
               LeadTacticSequence(d) || moves::ChooseDiscard(*this, d, false);
      }
    }
  }
  // Common fallback for every branch that settled nothing, and the only step for a seat in neither
  // second nor third position.
  if (!done) done = moves::PlayDryRunChoice(*this, d, best) || moves::PlayLowestPlainCard(*this, d);
  return done;
}

// True means that a card was played, not that it was a trump, since several paths end in a
// discard. If the trick is already trumped, the seat only overtrumps; when it cannot, false leaves
// the choice to the caller.
bool SkatBrain::TrumpWhenVoid(Card best, bool holdsTrumps, int p, int count) {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !best) return false;
  if (IsTrump(best)) return CanBeatCard(best) && moves::TryTakeTrickPlain(*this, d, best);
  const bool opponentAfter = TrickPosition(d) == 2 && DeclarerSitsAfter(d);
  if (!opponentAfter) {
    if (holdsTrumps && LeadTrumpSuitValue(d, true)) return true;
    return moves::PlayDryRunChoice(*this, d, best);
  }
  const int ledSuit = LedSuit();
  if (ledSuit >= 0 && SuitLikelyRuns(ledSuit) && moves::PlayDryRunChoice(*this, d, best)) return true;
  if (!holdsTrumps && moves::ChooseDiscard(*this, d, false)) return true;
  if (p > 20 && p >= 10 * (count - 1) &&
      (moves::TakeWithSureCard(*this, d, kTrumpSuit, best) || moves::TakeWithHighTrump(*this, d, best)))
    return true;
  // A led ten or ace is worth a middle trump, or a high one if the own party is strong. Cheaper
  // tricks, and valuable ones where both of these fail, go on to the small trump below.
  if (p >= 10) {
    if (moves::TakeWithMiddleTrump(*this, d, best)) return true;
    if (OwnPartyStrongInTrumps() && moves::TakeWithHighTrump(*this, d, best)) return true;
  }
  if (moves::PlaySmallTrumpNoSpecial(*this, d, true)) return true;
  if (p >= 13 && moves::TakeWithHighTrump(*this, d, best)) return true;
  return moves::ChooseDiscard(*this, d, false) || moves::PlayDryRunChoice(*this, d, best);
}

// ------------------------------------------------------------------ a trump led

bool SkatBrain::DefenderFollowTrump(Card led, Card best) {
  // Sorts a trump lead by who is winning and who still plays. The partner's safe trick must be
  // tested first, or the seat might spend a strong trump on a trick its side already has. The last
  // two lines are left for a partner who is winning with the declarer not behind.
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  const int partner = PartnerOf(d);
  const bool partnerWins = partner >= 0 && CurrentTrickWinner(PreviousSeat(d)) == partner;
  if (partnerWins && cardSafe) return LeadTrumpSuitValue(d, true);
  if (TrickPosition(d) == 2 && DeclarerSitsAfter(d)) return DefenderTrumpBeforeOpponent(best);
  if (!partnerWins) return DefenderTrumpAfterOpponent(best);
  if (TrickPosition(d) == 3 && OwnPartyStrongInTrumps() && moves::PlayEndgameTrumps(*this, d)) return true;
  return LeadTrumpSuitValue(d, true);
}

bool SkatBrain::DefenderTrumpBeforeOpponent(Card best) {
  // Handles trumps with the declarer still to play. If trumps are not expected to run, a trick the
  // partner is not winning uses the same rules as DefenderTrumpAfterOpponent. SuitChoice at the
  // end catches every path that played nothing.
  const int d = decidingSeat;
  if (!ValidSeat(d) || !best) return false;
  const int partner = PartnerOf(d);
  const bool partnerWins = partner >= 0 && CurrentTrickWinner(PreviousSeat(d)) == partner;
  const bool strong = OwnPartyStrongInTrumps();
  const int p = TrickPoints(false);
  const int T = HeldCount(d, kTrumpSuit);
  auto take = [&] { return moves::TryTakeTrickPlain(*this, d, best); };
  auto smear = [&] { return LeadTrumpSuitValue(d, true); };
  bool done = false;
  if (SuitLikelyRuns(kTrumpSuit)) {
    if (!partnerWins && safeInTrick) {
      if (strong) {
        if (moves::EstimateTrumpControl(false, *this, false, kTrumpSuit) && CanBeatCard(best)) done = PlayHigh(d, kTrumpSuit);
        if (!done && p > 13) done = take();
        if (!done && moves::CanWinWithBossCard(false, *this, kTrumpSuit, best)) done = moves::FollowWithTwoTrumps(*this, d, best, true);
        if (!done && CardClassForGame(best) < 3) done = take();
        if (!done) done = moves::FollowWithTrumpOrWanted(*this, d, best);
      } else {
        done = moves::PlayTrumpIfPartnerNotWinning(*this, d, best) || moves::FollowWithTrumpOrWanted(*this, d, best);
      }
    } else if (!partnerWins) {
      if (strong) done = (p > 13 && take()) || SuitChoice(d, kTrumpSuit);
      else done = cardSafe ? smear() : moves::FollowWithTrumpOrWanted(*this, d, best);
    } else {
      const int cls = CardClassForGame(best);
      if (cls == 1 && TrickPosition(d) == 2 && CardPoints(best) > 9) done = moves::TakeWithHighTrump(*this, d, best);
      if (!done && (cls == 1 || cls == 2)) done = take();
      if (!done && cls == 3) {
        done = moves::LeadTrumpFromTwoB(*this, d);
        // With two tricks and two trumps left, the lower trump goes now and the higher is kept for
        // the last trick, provided at most one trump above the partner's card is still out.
        if (!done && TricksLeft() == 2 && T == 2) {
          const Card higher = HighestOf(d, kTrumpSuit);
          if (!CardBeats(best, higher) && CountHigherCardsOut(d, best) <= 1)
            done = PlayReason(d, LowestOf(d, kTrumpSuit), 35);
        }
        if (!done) done = moves::FollowWithTrumpOrWanted(*this, d, best);
      }
    }
  } else {
    done = partnerWins ? (moves::TakeTrickToWin(*this, d, best) || smear()) : DefenderTrumpAfterOpponent(best);
  }
  return done || SuitChoice(d, kTrumpSuit);
}

bool SkatBrain::DefenderTrumpAfterOpponent(Card best) {
  // The safe case returns on every path, and a seat that cannot beat the best card gives up a
  // trump through SuitChoice. Everything after that may assume that the trick can be taken and is
  // not yet safe.
  const int d = decidingSeat;
  if (!ValidSeat(d) || !best) return false;
  const int T = HeldCount(d, kTrumpSuit);
  const int partner = PartnerOf(d);
  const int declarer = Declarer();
  int own = 0, pc = 0;
  if (partner >= 0) CountTrumpStrength(d, partner, &own, &pc);
  const bool canBeat = CanBeatCard(best);
  const int p = TrickPoints(false);
  const int o = TrumpsOut();
  auto take = [&] { return moves::TryTakeTrickPlain(*this, d, best); };
  if (cardSafe) {
    if (canBeat) {
      // The slot is zero while the declarer has not played, and the rule below then does not
      // apply. It needs his actual card, with exactly one higher trump outside the hand.
      const Card declarerCard = ValidSeat(declarer) ? static_cast<Card>(trickCards[declarer]) : Card{0};
      if (T == 2 && own == 0 && declarerCard && CountHigherCardsOut(d, declarerCard) == 1 && PlayHigh(d, kTrumpSuit))
        return true;
      const int trump = TrumpSuitOfGame();
      bool playedTrump = false;
      // Looks only at finished tricks: in trick 4 the loop covers indices 0 to 2. The card on the
      // table is left out, so the flag tells whether the seat has played a trump before this
      // trick.
      for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t)
        playedTrump = playedTrump || (history[t].cards[d] && IsTrump(static_cast<Card>(history[t].cards[d])));
      if (play::IsBube(best) && trump >= 0 && T == 3 && HoldsCard(d, MakeCard(trump, kPosAs)) && !playedTrump &&
          take())
        return true;
    }
    return LeadTrumpSuitValue(d, true);
  }
  if (!canBeat) return SuitChoice(d, kTrumpSuit);
  bool strong = OwnPartyStrongInTrumps();
  // A partner's jack on a trick of at most four points switches to the careful branch, even if the
  // party is strong in trumps, so the seat does not take by default.
  if (partner >= 0 && play::IsBube(static_cast<Card>(trickCards[partner])) && p <= 4) strong = false;
  if (strong) {
    const Card second = NthLowestOf(d, kTrumpSuit, 1);
    const bool twoWithDeclarer = (ValidSeat(declarer) && EstimatedSuitCount(declarer, kTrumpSuit) == 2) || o == 2;
    // The one case where a strong party holds back. At least ten points in trumps must be outside
    // the hand, which needs no ace or ten: king, queen and two jacks already make 4 + 3 + 2 + 2 =
    // 11.
    if (T == 3 && own == 1 && twoWithDeclarer && p <= 6 && second && CardBeats(best, second) &&
        TrumpPointsOut(*this, d) > 9 && CountHigherCardsOut(d, second) > 1 && SuitChoice(d, kTrumpSuit))
      return true;
  } else {
    if (moves::TakeTrickToWin(*this, d, best)) return true;
    if (p <= 9 && moves::CanWinWithBossCard(false, *this, kTrumpSuit, best)) {
      if (p < 4 && T > 1 && own <= 1 && o - T > 1 && partner >= 0 && !LikelyHoldsSuit(partner, kTrumpSuit) &&
          SuitChoice(d, kTrumpSuit))
        return true;
      if (moves::FollowWithTwoTrumps(*this, d, best, true)) return true;
    }
    // The declarer does not sit behind the seat (the partner does, or the
    // partner led and is beaten): before simply taking, the seat weighs
    // which trump to spend.
    if (p <= 9 && !PartnerIdentified()) {
      const Card high = HighestOf(d, kTrumpSuit);
      const Card next = NthHighestOf(d, kTrumpSuit, 1);
      // Equal counts for two held trumps mean that no outstanding trump ranks between them.
      // Holding the jacks of spades and hearts with the jack of clubs out, both count 1.
      const int above = CountHigherCardsOut(d, high);
      // Two top trumps of equal strength: the higher one goes.
      if (next && above == CountHigherCardsOut(d, next) && PlayHigh(d, kTrumpSuit)) return true;
      const int position = TrickPosition(d);
      if (((position == 2 && T == 2 && above == 1 && CardPoints(next) < 10 && CountHigherCardsOut(d, best) <= 1) ||
           (position == 3 && above > 2)) &&
          moves::TryTakeTrick(*this, d, best, true))
        return true;
      const Card pick = DryRun(*this, d, [&] { return moves::FollowWithTrumpOrWanted(*this, d, best); });
      const int reason = dryRunReason >= 0 ? dryRunReason : 35;
      // A pick of ten points or more goes only if no higher trump is out or fewer than three
      // trumps are held. The trump ten from three trumps with the ace still out is turned down,
      // and take() below decides.
      if (pick && (CardPoints(pick) < 10 || CountHigherCardsOut(d, pick) == 0 || T < 3) && PlayReason(d, pick, reason))
        return true;
    }
  }
  return take();
}

}  // namespace skat_player
