// The declarer's card in suit games and Grand, and the short-hand endgame
// tactics that the defenders' late routines share. Each routine is an
// ordered list of attempts; the first attempt that plays ends it.
#include "skat_player/skat_play_internal.h"

namespace skat_player {

using namespace brain;
using play::DryRun;

namespace {
// Reason codes passed along with the card to PlayReason or PlayCardCode. Where a card was found by
// a dry run, dryRunReason goes in first place, and a fixed code stands in only when that is
// negative.
constexpr int kRuleScriptReason = 52;
constexpr int kReasonChoice = 35;
constexpr int kReasonSmear = 42;
constexpr int kReasonSecondHighest = 2;
constexpr int kReasonFirstPlace = 21;

// The kind field also carries flags, such as the kSkatSchwarz bit that DeclarerVoid tests, so it
// has to be masked before it is compared.
bool IsSuitGame(const SkatBrain& b) { return (b.Game().kind & kSkatKindMask) == kSkatSuit; }
bool IsGrand(const SkatBrain& b) { return (b.Game().kind & kSkatKindMask) == kSkatGrand; }
int Jacks(const SkatBrain& b, int seat) {
  int n = 0;
  // Empty hand slots hold 0 and are skipped before the rank is looked up. Jacks are counted by
  // rank, whichever suit they belong to.
  for (Card c : b.seats[seat].hand) n += c && RankIndex(c) == kRankBube;
  return n;
}
}  // namespace

// ------------------------------------------------------------------ the trump lead

bool SkatBrain::HasNearlySureSuit(int seat, int unplaced) {
  // Answers for the declarer alone, with exactly two unplaced cards and at least two trumps in
  // hand; other counts give false before a suit is looked at.
  if (unplaced != 2 || seat != Declarer() || HeldCount(seat, kTrumpSuit) <= 1) return false;
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s) || HeldCount(seat, s) <= 1) continue;
    if (seats[seat].evaluations[s].sureTricks != 1) continue;
    // Index 1 is the second highest card. With Ace and König held and the Ten out, the König has
    // one higher card against it and the suit qualifies; with Ace and Dame held and both Ten and
    // König out, the count is 2 and it does not.
    if (CountHigherCardsOut(seat, NthHighestOf(seat, s, 1)) <= 1) return true;
  }
  return false;
}

// Walks back from the last finished trick to the seat's most recent trump lead, and that one trick
// decides. The answer is true only if neither other seat put a trump on it; with no such lead, as
// in the first trick, it is false.
bool SkatBrain::TrumpLeadWentUnfollowed(int seat) const {
  for (int t = trickNumber - 2; t >= 0; --t) {
    // Keeps the index inside history when trickNumber runs past the table.
    if (t >= kMaxTricks) continue;
    const TrickRecord& r = history[t];
    if (r.leader != seat || !IsTrump(static_cast<Card>(r.cards[seat]))) continue;
    for (int s = 0; s < 3; ++s)
      if (s != seat && r.cards[s] && IsTrump(static_cast<Card>(r.cards[s]))) return false;
    return true;
  }
  return false;
}

// Looks for two or more outstanding trumps lying between neighbouring own trumps and plays the
// card just above that gap. Only the three lowest trumps are examined, so a gap higher up is not
// found.
bool SkatBrain::LeadTrumpAboveGap(int seat) {
  if (HeldCount(seat, kTrumpSuit) < 2) return false;
  const Card l0 = NthLowestOf(seat, kTrumpSuit, 0);
  const Card l1 = NthLowestOf(seat, kTrumpSuit, 1);
  const Card l2 = NthLowestOf(seat, kTrumpSuit, 2);
  const int h0 = CountHigherCardsOut(seat, l0);
  const int h1 = CountHigherCardsOut(seat, l1);
  Card pick = 0;
  // The drop in higher cards out is the number of outstanding trumps between two own ones. With
  // counts 5 and 3 for the two lowest, the second is picked; with 5, 4 and 2, the third is. A
  // third trump may not exist, hence the test of l2.
  if (h0 - h1 >= 2) pick = l1;
  else if (l2 && h1 - CountHigherCardsOut(seat, l2) >= 2) pick = l2;
  // A trump worth more than 4 points, a Ten or an Ace, is not risked on this lead.
  if (!pick || CardPoints(pick) > 4) return false;
  return PlayReason(seat, pick, kReasonChoice);
}

// Returns true once a trump has been played. Both output pointers may be null; for a valid seat
// they are filled before the first exit, so the caller can use them even when nothing was played.
bool SkatBrain::DecideTrumpLead(int seat, int* trumpsOutOut, bool* strongOut) {
  if (!ValidSeat(seat)) return false;
  const bool declarer = seat == Declarer();
  int o = TrumpsOut();
  // For a defender the count is set to 0 unless trumps are likely to run. That closes steps 2 and
  // 4 and opens step 3, so "no trump out" there can also mean this case.
  if (!declarer && !SuitLikelyRuns(kTrumpSuit)) o = 0;
  const bool strong = OwnPartyStrongInTrumps();
  if (trumpsOutOut) *trumpsOutOut = o;
  if (strongOut) *strongOut = strong;
  const int T = HeldCount(seat, kTrumpSuit);
  if (T == 0) return false;
  const int J = Jacks(*this, seat);
  const int unplaced = UnplacedCardCount(seat);
  const int kind = seats[seat].seatKind;
  const Card highest = HighestOf(seat, kTrumpSuit);
  const bool top = HoldsTopCardOfSuit(kTrumpSuit);
  const int partner = PartnerOf(seat);

  // 1. Own side not strong.
  if (!strong && T >= 3) {
    // The declarer, or a seat with two jacks, is content with as many trumps as are out; others
    // need more. With four held and four out, the first group leads and the second does not.
    const bool wanted = (declarer || J > 1) ? T >= o : o < T;
    if (wanted) {
      if (T > 3 || o == 1) {
        if (SuitChoice(seat, kTrumpSuit)) return true;
      } else if (CountHigherCardsOut(seat, highest) <= 1) {
        // Here exactly three trumps are held and two are out, one of them above the best own
        // trump. The card is played directly if it is worth less than 10; a costlier one is left
        // to the suit choice below.
        if (o == 2 && CountHigherCardsOut(seat, highest) == 1) {
          for (int n = 0; n + 1 < T; ++n) {
            const Card c = NthHighestOf(seat, kTrumpSuit, n);
            if (CountHigherCardsOut(seat, c) == 1) {
              if (CardPoints(c) < 10 && PlayReason(seat, c, kReasonChoice)) return true;
              break;
            }
          }
        }
        if (SuitChoice(seat, kTrumpSuit)) return true;
      }
    }
    // The declarer still leads trumps with more than two cards unplaced, even when the comparison
    // above came out against it.
    if (declarer && unplaced > 2 && SuitChoice(seat, kTrumpSuit)) return true;
    // With the hand fully placed and trumps level, a lead is made only if both other seats likely
    // hold one, so that a single round can draw a trump from each.
    if (unplaced == 0 && trickNumber >= 6 && T == o) {
      bool both = true;
      for (int s = 0; s < 3; ++s)
        if (s != seat && !LikelyHoldsSuit(s, kTrumpSuit)) both = false;
      if (both && SuitChoice(seat, kTrumpSuit)) return true;
    }
  }

  // 2. Own side strong, trumps still out.
  if (strong && o >= 1) {
    if (kind > 15) {
      // This ends the whole routine, not just the step: a defender with fewer than two Aces leads
      // no trump here when at most two are out.
      if (!declarer && o <= 2 && seats[seat].rankCounts[kMaskAs] < 2) return false;
      if (o <= 2 && top && PlayHigh(seat, kTrumpSuit)) return true;
      if (o == 2 && J > 0) {
        const int above = CountHigherCardsOut(seat, highest);
        if (above == 0) {
          if (PlayHigh(seat, kTrumpSuit)) return true;
        } else if (above == 1) {
          Card pick = highest;
          // Seeks a cheaper card of equal strength against what is out. If a higher jack and the
          // trump Seven are out, an own jack (2 points) and an own Nine (0) each have one card
          // above them, so the Nine is led.
          for (int n = 1; n < T; ++n) {
            const Card c = NthHighestOf(seat, kTrumpSuit, n);
            if (CountHigherCardsOut(seat, c) == above && CardPoints(c) < CardPoints(highest)) {
              pick = c;
              break;
            }
          }
          if (PlayReason(seat, pick, kReasonChoice)) return true;
        }
      }
    }
    if (declarer && IsSuitGame(*this) && top && o == 3 && T > 2) {
      const int trump = TrumpSuitOfGame();
      const Card as = MakeCard(trump, kPosAs), ten = MakeCard(trump, kPosTen);
      // Counts how many of trump Ace and Ten are held or gone. Below 2, at least one is still
      // outside and the high lead can catch it; at 2 there is no such prize, and a lower trump
      // above a gap is tried if an opponent seems short.
      const int known = (HoldsCard(seat, as) || CardGone(as)) + (HoldsCard(seat, ten) || CardGone(ten));
      if (known < 2) {
        if (PlayHigh(seat, kTrumpSuit)) return true;
      } else {
        bool opponentShort = false;
        for (int s = 0; s < 3; ++s)
          if (s != seat && !LikelyHoldsSuit(s, kTrumpSuit)) opponentShort = true;
        if (opponentShort && LeadTrumpAboveGap(seat)) return true;
      }
    }
    bool wanted;
    if (declarer) {
      wanted = true;
    } else if (partner >= 0 && LikelyHoldsSuit(partner, kTrumpSuit)) {
      // One outstanding trump is credited to the partner. With three held and three out, 2 < 3
      // allows the lead, while the branch without a trump-holding partner compares 3 < 3 and
      // refuses.
      wanted = o - 1 < T;
      // In the first three tricks, a level count with four trumps or fewer needs two Aces as well.
      if (wanted && trickNumber <= 3 && T <= 4 && T == o) wanted = seats[seat].rankCounts[kMaskAs] > 1;
    } else {
      wanted = o < T;
    }
    if (wanted) {
      // Jacks are the highest trumps, so with two of them the second highest trump is a jack too.
      // The Karo jack is the lowest of the four; holding it sends the choice to PlayLowestJack,
      // otherwise the second highest trump goes and the best one stays.
      if (J > 1 && (T > 4 || o < 7)) {
        if (HoldsCard(seat, kKaroBube)) {
          if (PlayLowestJack(seat)) return true;
        } else if (PlayReason(seat, NthHighestOf(seat, kTrumpSuit, 1), kReasonSecondHighest)) {
          return true;
        }
      }
      // The single trump still out beats anything held. The suit choice is therefore run dry first
      // and accepted only if its card is worth under 3 points; otherwise a jack, worth 2, is
      // offered instead of a Dame, König, Ten or Ace.
      if (o == 1 && !top && J > 0) {
        const Card c = DryRun(*this, seat, [&] { return SuitChoice(seat, kTrumpSuit); });
        if (c && CardPoints(c) < 3) {
          if (PlayReason(seat, c, dryRunReason >= 0 ? dryRunReason : kReasonChoice)) return true;
        } else if (PlayLowestJack(seat)) {
          return true;
        }
      }
      // Leaves the routine without a lead: two trumps against more than two outside are kept while
      // several cards are still unplaced.
      if (unplaced > 1 && T == 2 && o > 2) return false;
      if (declarer && IsSuitGame(*this) && T > 2 && LeadTrumpAboveGap(seat)) return true;
      if (SuitChoice(seat, kTrumpSuit)) return true;
    }
  }

  // 3. No trump out.
  if (o == 0) {
    // Another round is led only if the seat's last trump lead drew a trump from somebody, or if it
    // has not led one yet.
    if (T > 2 && !TrumpLeadWentUnfollowed(seat) && SuitChoice(seat, kTrumpSuit)) return true;
    // With at most one card unplaced the step ends here either way. A lone trump is held back
    // before trick eight; from then on, or with more trumps, the suit choice decides.
    if (unplaced <= 1) {
      if (T <= 1 && trickNumber < 8) return false;
      return SuitChoice(seat, kTrumpSuit);
    }
    if (unplaced == 2 && HasNearlySureSuit(seat, unplaced) && SuitChoice(seat, kTrumpSuit)) return true;
    if (unplaced >= 3 && LeadToVoidSuit(seat, true)) return true;
  }

  // 4. One trump out.
  if (o == 1 && T > 1 && unplaced <= 1 && SuitChoice(seat, kTrumpSuit)) return true;
  return false;
}

// ------------------------------------------------------------------ leads

bool SkatBrain::DeclarerLead() {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  // The fallback of 0 means no scripted card, and the attempts below then take their turn.
  const Card script = moves::RunRuleScript(Card{0}, *this, d);
  if (script && PlayCardCode(d, script, kRuleScriptReason)) return true;
  if (moves::LeadTrumpWhenOpponentsShort(*this, d)) return true;
  if (moves::LeadHighTrump(*this, d, true, true)) return true;
  int o = 0;
  bool strong = false;
  if (DecideTrumpLead(d, &o, &strong)) return true;
  // Read afresh because DecideTrumpLead can report 0 in place of the real count when the deciding
  // seat is not the declarer.
  o = TrumpsOut();
  if (!strong && CashAceTen(d)) return true;
  const int T = HeldCount(d, kTrumpSuit);
  if (trickNumber >= 8 && T < o && trickNumber >= 9 - o && PlaySafestSuitCard(d, true)) return true;
  const int unplaced = UnplacedCardCount(d);
  // The sure card is only found here, not played, so that its value can be weighed before it is
  // committed.
  const Card sure = DryRun(*this, d, [&] { return moves::PlaySureCard(*this, d, true); });
  if (sure) {
    const int reason = dryRunReason >= 0 ? dryRunReason : 16;
    // A Ten or Ace is led at once only with fewer than three cards unplaced, a suit likely to run,
    // or no trump out. Otherwise an opponent could trump it, and the move is asked again with its
    // flag off, which may choose differently.
    if (CardPoints(sure) < 10 || unplaced < 3 || SuitLikelyRuns(EffectiveSuit(sure)) || o == 0) {
      if (PlayReason(d, sure, reason)) return true;
    } else if (moves::PlaySureCard(*this, d, false)) {
      return true;
    }
  }
  if (LeadToVoidSuit(d, false)) return true;
  if (IsGrand(*this) && GrandLongSuitLead(d)) return true;
  if (PlaySafestSuitCard(d, false)) return true;
  if (moves::PlayPlainAce(*this, d, false)) return true;
  const Card basic = DryRun(*this, d, [&] { return moves::TryBasicLeadMoves(*this); });
  if (basic) {
    const int reason = dryRunReason >= 0 ? dryRunReason : 11;
    const int s = EffectiveSuit(basic);
    Card pick = basic;
    // With at least three cards of the suit including Ten and König, the Ace not yet gone and at
    // most one trump, the lead moves up to the next higher card. From Seven, König and Ten, a
    // proposed Seven becomes the König, which can draw the Ace and make the Ten high.
    if (s < 4 && HeldCount(d, s) > 2 && T <= 1 && HoldsCard(d, MakeCard(s, kPosTen)) &&
        HoldsCard(d, MakeCard(s, kPosKoenig)) && !CardGone(MakeCard(s, kPosAs))) {
      for (int n = 0; n < HeldCount(d, s); ++n) {
        const Card c = NthLowestOf(d, s, n);
        if (c > basic) {
          pick = c;
          break;
        }
      }
    }
    if (PlayReason(d, pick, reason)) return true;
  }
  if (moves::PlayLowestPlainCard(*this, d)) return true;
  if (moves::PlayEndgameTrumps(*this, d)) return true;
  // The last resort; its result is the answer, so false tells the caller that nothing was played.
  return SuitChoice(d, kTrumpSuit);
}

bool SkatBrain::GrandDeclarerLead() {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  const Card script = moves::RunRuleScript(Card{0}, *this, d);
  if (script && PlayCardCode(d, script, kRuleScriptReason)) return true;
  const int J = Jacks(*this, d);
  const int A = seats[d].rankCounts[kMaskAs];
  const int Z = seats[d].rankCounts[kMaskTen];
  bool playedJack = false;
  // Finished tricks have indexes 0 to trickNumber - 2, so the current trick is left out.
  for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t)
    playedJack = playedJack || play::IsBube(static_cast<Card>(history[t].cards[d]));
  // Without a jack now or earlier, the points taken, the skat and the own Aces and Tens are added
  // up. Two of each make 42; with 11 in the skat and nothing taken the sum is 53, just over the
  // limit, and a safe plain suit is tried first.
  if (J == 0 && !playedJack && pointsTaken[d] + 10 * Z + 11 * A + skatPoints > 52 && PlaySafestSuitCard(d, true))
    return true;
  // In Grand the jacks are the only trumps, so playing high here leads the single jack while
  // others are still out and the four Aces remain behind it.
  if (A == 4 && J == 1 && TrumpsOut() > 0 && PlayHigh(d, kTrumpSuit)) return true;
  return DeclarerLead();
}

// ------------------------------------------------------------------ following

bool SkatBrain::FollowTrumpLead(int seat) {
  // Mirrors the strong-side choices of DecideTrumpLead for a trump that someone else led. A false
  // answer has played nothing, and DeclarerFollow goes on to the take moves.
  const int o = TrumpsOut();
  if (!OwnPartyStrongInTrumps() || o == 0) return false;
  const int T = HeldCount(seat, kTrumpSuit);
  const int J = Jacks(*this, seat);
  if (o <= 2 && HoldsTopCardOfSuit(kTrumpSuit) && PlayHigh(seat, kTrumpSuit)) return true;
  if (J > 1 && (T > 4 || o < 7)) {
    if (HoldsCard(seat, kKaroBube)) {
      if (PlayLowestJack(seat)) return true;
    } else if (PlayReason(seat, NthHighestOf(seat, kTrumpSuit, 1), kReasonSecondHighest)) {
      return true;
    }
  }
  return seat == Declarer() && IsSuitGame(*this) && T > 2 && LeadTrumpAboveGap(seat);
}

bool SkatBrain::DeclarerFollow(Card led, Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !led) return false;
  const int suit = EffectiveSuit(led);
  if (suit == kTrumpSuit && best && IsTrump(best)) {
    if (CanBeatCard(best) && FollowTrumpLead(d)) return true;
    if (moves::TryTakeTrickPlain(*this, d, best)) return true;
    if (moves::FollowWithTrumpOrWanted(*this, d, best)) return true;
  } else if (suit != kTrumpSuit && best && IsTrump(best)) {
    // The plain lead has already been trumped, so a card of the led suit cannot win and the
    // ordinary suit choice is enough.
    if (SuitChoice(d, suit)) return true;
  } else if (suit != kTrumpSuit) {
    const int position = TrickPosition(d);
    if (FollowHoldingAce(d, position, suit, best)) return true;
    const int o = TrumpsOut();
    const int T = HeldCount(d, kTrumpSuit);
    // As last player with more trumps than are out, or with a strong side, the cheap and sensible
    // takes come before the sure card. Otherwise the sure card is tried ahead of the sensible
    // take.
    if (position == 3 && (o < T || OwnPartyStrongInTrumps())) {
      // An empty trick is not fought over when no trump is out and the led suit still has cards
      // outside.
      if (o == 0 && TrickPoints(false) == 0 && OutstandingCountOfSuit(suit) > 0 && SuitChoice(d, suit)) return true;
      if (FollowTakeCheaply(d, led, position)) return true;
      if (moves::TakeTrickSensibly(*this, d, best)) return true;
      if (moves::TakeWithSureCard(*this, d, suit, best)) return true;
    } else {
      if (o == 0 && FollowTakeCheaply(d, led, position)) return true;
      if (moves::TakeWithSureCard(*this, d, suit, best)) return true;
      if (moves::TakeTrickSensibly(*this, d, best)) return true;
    }
  }
  // best may be 0, in which case the led suit is used for both tries.
  return SuitChoice(d, best ? EffectiveSuit(best) : suit) || SuitChoice(d, suit);
}

bool SkatBrain::DeclarerFollowLate(Card led, Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !led) return false;
  if (IsTrump(led) && best && IsTrump(best)) {
    // These attempts come ahead of the normal chain; if none plays, DeclarerFollow starts again
    // from its first step with the same cards.
    if (moves::TryTakeTrickPlain(*this, d, best)) return true;
    if (moves::LeadTrumpFromTwoB(*this, d)) return true;
    if (moves::FollowWithTrumpOrWanted(*this, d, best)) return true;
    if (moves::PlayLowestPlainCard(*this, d)) return true;
  }
  return DeclarerFollow(led, best);
}

// ------------------------------------------------------------------ void in the led suit

bool SkatBrain::DeclarerDiscard() {
  // Reached from DeclarerVoid when no trump is left. Second and third seat try a considered
  // discard; after that the first suit whose choice plays ends the search.
  const int d = decidingSeat;
  const int position = TrickPosition(d);
  if (position == 2 || position == 3) {
    if (moves::ChooseDiscard(*this, d, true)) return true;
    if (ChooseByDistribution(d, false)) return true;
  }
  if (SuitChoice(d, kTrumpSuit)) return true;
  for (int s = 3; s >= 0; --s)
    if (SuitChoice(d, s)) return true;
  return false;
}

bool SkatBrain::DeclarerVoid(Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !best) return false;
  const int position = TrickPosition(d);
  const int T = HeldCount(d, kTrumpSuit);
  const int o = TrumpsOut();
  const int p = TrickPoints(false);
  const bool strong = OwnPartyStrongInTrumps();
  const int unplaced = UnplacedCardCount(d);
  const int kind = seats[d].seatKind;
  const int ledSuit = LedSuit();
  // Set by whichever attempt plays. Later attempts have to test it first, since the chain runs on
  // through several blocks and a second card could otherwise be played.
  bool done = false;
  if (position == 2) {
    if (T == 0) {
      done = DeclarerDiscard();
    } else if (IsTrump(best)) {
      // A trump is already winning: either it can be overtrumped, or a low plain card goes so that
      // no trump is lost to it.
      done = CanBeatCard(best) ? moves::TryTakeTrickPlain(*this, d, best) : moves::PlayLowestPlainCard(*this, d);
    } else {
      const bool ledRuns = ledSuit >= 0 && SuitLikelyRuns(ledSuit);
      const bool trumpsRun = SuitLikelyRuns(kTrumpSuit);
      if (!ledRuns && trumpsRun) {
        // A high trump is spent on a trick worth 10 or more, or when the side is strong with at
        // least three trumps or more than are out. Otherwise, with no surplus of trumps, a
        // singleton is thrown to become void.
        if (p >= 10 || (strong && (T >= 3 || o < T))) done = moves::LeadHighTrump(*this, d, false, true);
        else if (o >= 1 && o >= T) done = moves::DiscardSingleton(*this, d, false);
      } else {
        if (kind > 15) {
          // Any trump beats the plain best card: the card to beat is the
          // game's lowest trump, so a single sure trump can take too.
          done = moves::PlayForPointsNeeded(*this, d, kTrumpSuit, LowestTrumpCard(Game().trumpSuit, Game().kind)) ||
                 moves::TrumpChoiceByPosition(*this, d, p, 2);
        }
        // The range check keeps the trump suit and a missing lead away from the per-suit lookup.
        const int v = ledSuit >= 0 && ledSuit < 4 ? OutstandingPointsOfSuit(ledSuit, d) : 0;
        // Lets a cheap trick go. If the led suit is likely to run, what lies in the trick and what
        // may still fall must stay under 8: 3 and 4 make 7 and pass, 4 and 4 do not. If it is not,
        // a trick under 4 points suffices.
        if (!done && (p < 4 || ledRuns) && (!ledRuns || p + v < 8)) {
          done = moves::DiscardSingleton(*this, d, false);
          // Can hold only when the led suit is not likely to run, because the entry test has
          // excluded a sum above 7 otherwise. The points still out then speak for trumping after
          // all.
          if (!done && p + v > 7) {
            if (o == 1 && !trumpsRun && HoldsTopCardOfSuit(kTrumpSuit)) done = SuitChoice(d, kTrumpSuit);
            else done = LeadTrumpSuitValue(d, true);
          } else if (!done) {
            if (unplaced > 1) done = DiscardWithoutTrumps(d);
            if (!done && o == 0 && p <= 3 && T == 1) done = DiscardBareTen(d);
            if (!done && o == 0 && unplaced == 1) done = ThrowFromShortSuit(d, true);
          }
        } else if (!done) {
          done = TrumpLedSuitAgain(d, o, p, ledRuns, trumpsRun);
          if (!done && strong && ledSuit >= 0 && OutstandingCountOfSuit(ledSuit) < 3) done = LeadTrumpSuitValue(d, false);
          if (!done) done = LeadTrumpSuitValue(d, true);
        }
      }
      if (!done && o > 0 && o < T && HoldsTopCardOfSuit(kTrumpSuit)) done = SuitChoice(d, kTrumpSuit);
      if (!done && !trumpsRun && o == 1 && T > 2 && Jacks(*this, d) > 0) done = LeadTrumpSuitValue(d, true);
      if (!done) done = moves::PlayDryRunChoice(*this, d, best);
    }
  } else if (position == 3) {
    if (T == 0) {
      // The last seat also has no trump, so it cannot win and only the discard matters.
      done = DeclarerDiscard();
    } else if (!CanBeatCard(best)) {
      done = moves::ChooseDiscard(*this, d, true) || ChooseByDistribution(d, false);
    } else {
      // With this flag set, taking the trick is tried before its points are weighed.
      if (Game().kind & kSkatSchwarz) done = moves::TryTakeTrickPlain(*this, d, best);
      if (!done && kind > 15)
        done = moves::PlayForPointsNeeded(*this, d, kTrumpSuit, best) || moves::TrumpChoiceByPosition(*this, d, p, 3);
      if (!done) {
        const int mismatch = FirstSuitCountMismatch(d);
        const int open = mismatch >= 0 && mismatch < 4 ? OutstandingPointsOfSuit(mismatch, d) : 0;
        // A trick under 4 points is let go while cards are unplaced. Up to 7 points are also let
        // go with one card unplaced, if the mismatched suit has more than p + 2 points open: for p
        // = 7 that takes at least 10.
        if ((p < 4 && unplaced > 0) || (p < 8 && unplaced == 1 && open > p + 2))
          done = moves::PlayLowestOfSuitFromNineB(*this, d);
      }
      const bool onlyTrumps = HeldCount(d, 0) + HeldCount(d, 1) + HeldCount(d, 2) + HeldCount(d, 3) == 0;
      if (!done && !strong && p < 10) {
        done = moves::PreferTrump(*this, d, best);
        if (!done && !onlyTrumps) {
          if (unplaced == 0 && p > 0 && T > 3) done = moves::PlayDryRunChoice(*this, d, best);
          if (!done) done = moves::ChooseDiscard(*this, d, false);
          if (!done) {
            // The low plain card is inspected before it is thrown. Up to 9 points may go; a Ten or
            // Ace is not given away, and the dry-run choice decides instead.
            const Card low = DryRun(*this, d, [&] { return moves::PlayLowestPlainCard(*this, d); });
            const int reason = dryRunReason >= 0 ? dryRunReason : 14;
            if (low && CardPoints(low) <= 9) done = PlayReason(d, low, reason);
            else done = moves::PlayDryRunChoice(*this, d, best);
          }
        } else if (!done) {
          done = moves::PlayDryRunChoice(*this, d, best);
        }
      } else if (!done) {
        done = moves::TryTakeTrickPlain(*this, d, best) || moves::ChooseDiscard(*this, d, false) ||
               moves::PlayLowestPlainCard(*this, d);
      }
    }
  }
  // Final fallback, reached also by a position other than 2 or 3, for which no block above has
  // done anything.
  if (!done) done = moves::PlayDryRunChoice(*this, d, best) || moves::PlayLowestPlainCard(*this, d);
  return done;
}

bool SkatBrain::DeclarerVoidLate(Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  const int left = TricksLeft();
  // With exactly two or more than two tricks left, the ending routines get the first try; when
  // they decline, the checks below and then DeclarerVoid still run.
  if (seats[d].seatKind > 5) {
    if (left == 2 && TwoTrumpEnding(d, best, false)) return true;
    if (left > 2 && ThreeTrumpEnding(d, best, false)) return true;
  }
  if (TrickPosition(d) == 3 && HeldCount(d, kTrumpSuit) == 1 && TrumpsOut() == 0 && left == 2) {
    // Two tricks are left, so the hand is one trump and one plain card. They are read from the
    // first two slots, which must hold them.
    const Card plain = seats[d].hand[0];
    const Card other = seats[d].hand[1];
    const Card plainCard = IsTrump(plain) ? other : plain;
    const int suit = plainCard ? EffectiveSuit(plainCard) : -1;
    if (suit >= 0 && suit < 4) {
      bool top = true;
      // The plain card counts as top when no higher card of its suit is still outside; trumps at
      // those positions, cards gone and own cards do not stand against it.
      for (int pos = play::PositionOf(plainCard) + 1; pos <= kPosAs; ++pos) {
        const Card c = MakeCard(suit, pos);
        if (!IsTrump(c) && !CardGone(c) && !HoldsCard(d, c)) top = false;
      }
      // No trump is out, so trumping now and leading the top card next can win both remaining
      // tricks.
      if (top) {
        if (moves::TryTakeTrickPlain(*this, d, best)) return true;
      } else {
        int taken = 0;
        for (int s = 0; s < 3; ++s) taken += pointsTaken[s];
        const int open = 120 - taken - CardPoints(plain) - CardPoints(other);
        // open covers the points not yet taken, apart from the own two cards. With 90 taken and 6
        // in hand it is 24: a trick of 11 gives 22 < 24, so the plain card goes and the trump
        // waits for the last trick; a trick of 12 is taken.
        if (2 * TrickPoints(false) < open) {
          if (PlayReason(d, plainCard, kReasonChoice)) return true;
        } else if (moves::TryTakeTrickPlain(*this, d, best)) {
          return true;
        }
      }
    }
  }
  return DeclarerVoid(best);
}

// ------------------------------------------------------------------ endings with few cards left

bool SkatBrain::TwoCardEnding(int seat, Card best, bool late) {
  if (!ValidSeat(seat)) return false;
  const SeatRecord& r = seats[seat];
  const int p = TrickPoints(false);
  const Card second = r.hand[1];
  // Takes at once if the trick together with the second card covers the points still needed, for
  // example 10 in the trick and a jack when 12 are missing.
  if (!late && r.partyFlag == 0 && PointsNeeded(seat) <= p + CardPoints(second) &&
      moves::TryTakeTrickPlain(*this, seat, best))
    return true;
  // Guesses the points lying in the skat. The declarer uses the full figure; a defender uses half
  // of a small one, or else adds up unseen Tens and Aces in plain suits the partner does not seem
  // to hold, capped at 11.
  int estimate = 0;
  if (seat == Declarer()) {
    estimate = skatPoints;
  } else if (skatPoints < 10) {
    estimate = skatPoints / 2;
  } else {
    const int partner = PartnerOf(seat);
    for (int s = 0; s < 4; ++s) {
      if (!IsPlainSuit(s) || (partner >= 0 && LikelyHoldsSuit(partner, s))) continue;
      const Card ten = MakeCard(s, kPosTen), as = MakeCard(s, kPosAs);
      if (!CardGone(ten) && !HoldsCard(seat, ten)) estimate += 10;
      if (!CardGone(as) && !HoldsCard(seat, as)) estimate += 11;
    }
    if (estimate > 11) estimate = 11;
  }
  int taken = 0;
  for (int s = 0; s < 3; ++s) taken += pointsTaken[s];
  // What is left for the last trick beyond the own cards. With 80 taken, 6 in hand, 17 in the
  // trick and no estimate, 17 remain, so this trick is worth at least as much as the rest and is
  // taken; with 16 in it, 18 remain and it is not.
  const int open = 120 - taken - CardPoints(r.hand[0]) - CardPoints(second) - p - estimate;
  if (best && second && p >= open && !CardBeats(best, second) && moves::TryTakeTrickPlain(*this, seat, best))
    return true;
  if (!late && moves::PlayLowestPlainCard(*this, seat)) return true;
  const Card lowTrump = LowestOf(seat, kTrumpSuit);
  return lowTrump && PlayReason(seat, lowTrump, kReasonChoice);
}

bool SkatBrain::DefenderSmear(int seat, Card best, bool late) {
  // Gives points to a partner who has a sure trump, and so applies only to the second seat on a
  // trump lead. TwoTrumpEnding calls it when the seat holds no trump itself.
  if (late || TrickPosition(seat) != 2) return false;
  const int led = LedSuit();
  const int partner = PartnerOf(seat);
  if (led != kTrumpSuit || partner < 0) return false;
  int own = 0, partnerSure = 0;
  CountTrumpStrength(seat, partner, &own, &partnerSure);
  if (partnerSure <= 0) return false;
  return DiscardFullLeastLikelyToRun(seat) || moves::PlayMostPointsOfSuit(*this, seat);
}

bool SkatBrain::TwoTrumpEnding(int seat, Card best, bool late) {
  if (!ValidSeat(seat)) return false;
  const int position = TrickPosition(seat);
  if (position != 2 && position != 3) return false;
  const int partner = PartnerOf(seat);
  int own = 0, pc = 0;
  // Without a partner the seat is passed twice to keep the argument valid, and the meaningless
  // partner count is then cleared.
  CountTrumpStrength(seat, partner >= 0 ? partner : seat, &own, &pc);
  if (partner < 0) pc = 0;
  const int T = HeldCount(seat, kTrumpSuit);
  const Card lower = LowestOf(seat, kTrumpSuit);
  const Card higher = NthLowestOf(seat, kTrumpSuit, 1);
  const bool canBeat = best && CanBeatCard(best);
  // A trump beats when the best card does not beat it, since CardBeats is asked from the best
  // card's side.
  auto beats = [&](Card t) { return t && best && !CardBeats(best, t); };
  const Card ledCard = ValidSeat(leader) ? static_cast<Card>(trickCards[leader]) : Card{0};
  const bool partnerAfter = position == 2 && partner >= 0 && NextSeat(seat) == partner;
  const int winner = CurrentTrickWinner(PreviousSeat(seat));
  const bool partnerWins = partner >= 0 && winner == partner;
  const int left = TricksLeft();
  const int kind = seats[seat].seatKind;
  // Plays whichever of the two trumps carries more points; the flag settles a tie. Both cards must
  // exist, so the callers check for two trumps first.
  auto more = [&](bool lowerOnTie) {
    const Card pick = CardPoints(higher) > CardPoints(lower) ? higher
                      : CardPoints(lower) > CardPoints(higher) ? lower
                      : (lowerOnTie ? lower : higher);
    return PlayReason(seat, pick, kReasonChoice);
  };

  if (T == 0) return DefenderSmear(seat, best, late);
  // The late callers act only on a trump lead, where a single trump has to follow anyway.
  if (late) {
    if (!ledCard || !IsTrump(ledCard)) return false;
    if (T == 1) return SuitChoice(seat, kTrumpSuit);
  }
  if (position == 2 && own == 0) {
    if (pc > 0 && T == 2) {
      // The partner can win or is already winning, so no trump is used up on the trick.
      if (partnerAfter || partnerWins) return false;
      // The higher trump can be the cheaper one: with a Ten and a jack, the jack costs 2 points
      // instead of 10 and is given.
      if (CardPoints(higher) < CardPoints(lower)) return PlayReason(seat, higher, kReasonSmear);
      if (canBeat && CardPoints(higher) < 4 && moves::TryTakeTrickPlain(*this, seat, best)) return true;
      return PlayReason(seat, lower, kReasonSmear);
    }
    if (late || !canBeat) return false;
    if (T == 1) return CountHigherCardsOut(seat, lower) >= 1 && PlayHigh(seat, kTrumpSuit);
    if (T == 2) {
      if (partnerAfter || SuitLikelyRuns(kTrumpSuit) || !beats(lower)) return false;
      return more(true);
    }
    return false;
  }
  if (position == 2) {  // own sure trumps
    if (!canBeat) {
      if (moves::HasFullForPartner(false, *this, seat, best)) return PlayReason(seat, HighestOf(seat, kTrumpSuit), kReasonSmear);
      return false;
    }
    if (pc > 0) {
      if (T == 2 && partnerAfter && beats(lower)) return SuitChoice(seat, kTrumpSuit);
      return PlayHigh(seat, kTrumpSuit);
    }
    if (!partnerAfter) {
      // The declarer with no card unplaced and no trump outside skips the points comparison and
      // goes straight to the suit choice.
      const bool skip = seat == Declarer() && UnplacedCardCount(seat) == 0 && TrumpsOut() == 0;
      if (!skip && TwoCardEnding(seat, best, late)) return true;
      return SuitChoice(seat, kTrumpSuit);
    }
    // The partner still plays after this seat and the lead carries no points: with two tricks left
    // the first card in hand goes, otherwise the decision passes back to the caller.
    if (CardPoints(ledCard) == 0) {
      if (left == 2 && !late) return PlayReason(seat, seats[seat].hand[0], kReasonFirstPlace);
      return false;
    }
    if (T == 2 && beats(lower)) return SuitChoice(seat, kTrumpSuit);
    return PlayHigh(seat, kTrumpSuit);
  }
  // Third position.
  if (own == 0 && !moves::CompareTopTrumpsWithPartner(false, *this)) {
    if (T != 2) return false;
    if (!canBeat) {
      if (!late) return false;
      // The trick cannot be won. The lower trump goes if it costs no more points or at least four
      // tricks remain; otherwise the higher but cheaper one usually goes, with an exception below
      // for a lower trump under 10 points.
      if (CardPoints(lower) <= CardPoints(higher) || left >= 4) return PlayReason(seat, lower, kReasonChoice);
      if (kind <= 15) return PlayReason(seat, higher, kReasonChoice);
      if (pc == 0 && CardPoints(lower) < 10 && CountHigherCardsOut(seat, higher) <= 2)
        return PlayReason(seat, lower, kReasonChoice);
      return PlayReason(seat, higher, kReasonChoice);
    }
    if (pc > 0) return moves::TryTakeTrickPlain(*this, seat, best);
    if (left == 2 && beats(lower)) return more(false);
    return false;
  }
  if (own == 0) {
    if (canBeat) return moves::TryTakeTrickPlain(*this, seat, best);
    if (T == 2 && (left == 2 || late)) return SuitChoice(seat, kTrumpSuit);
    return false;
  }
  if (canBeat && pc == 0) {
    if (own == 1) {
      if (seat == Declarer() && UnplacedCardCount(seat) == 0 && TrumpsOut() == 0) return SuitChoice(seat, kTrumpSuit);
      if (T == 2 && CardPoints(higher) > 3) return moves::LeadHighestTrumpIfSafe(*this, seat);
      return TwoCardEnding(seat, best, late);
    }
    return PlayHigh(seat, kTrumpSuit);
  }
  if (canBeat) {
    // The partner has sure trumps too, so the lower trump is enough when it wins, and the higher
    // is kept.
    if (beats(lower)) return PlayReason(seat, lower, kReasonChoice);
    return PlayHigh(seat, kTrumpSuit);
  }
  if (moves::HasFullForPartner(false, *this, seat, best))
    return PlayReason(seat, T == 1 ? lower : higher, kReasonSmear);
  if (T == 1 && !late) return false;
  // As many trumps as tricks left means the hand is nothing but trumps, and one must be played.
  if (left == T || late) return SuitChoice(seat, kTrumpSuit);
  return false;
}

bool SkatBrain::ThreeTrumpEnding(int seat, Card best, bool late) {
  if (!ValidSeat(seat)) return false;
  const int left = TricksLeft();
  const int T = HeldCount(seat, kTrumpSuit);
  // Applies only while at least three tricks remain and the current best card can be beaten;
  // otherwise the caller's chain continues.
  if (left < 3 || T == 0 || !best || !CanBeatCard(best)) return false;
  const int position = TrickPosition(seat);
  const int partner = PartnerOf(seat);
  const int winner = CurrentTrickWinner(PreviousSeat(seat));
  const bool partnerWins = partner >= 0 && winner == partner;
  if (position == 3 && partnerWins) return false;
  int own = 0, pc = 0;
  CountTrumpStrength(seat, partner >= 0 ? partner : seat, &own, &pc);
  if (partner < 0) pc = 0;
  const bool partnerAfter = position == 2 && partner >= 0 && NextSeat(seat) == partner;
  const Card ledCard = ValidSeat(leader) ? static_cast<Card>(trickCards[leader]) : Card{0};
  const bool trumpLed = ledCard && IsTrump(ledCard);
  if (partnerAfter) {
    const bool partnerSure = partnerWins && cardSafe;
    // The sure trumps of both partners must outnumber the tricks left, so one can be spared: with
    // three tricks left, 2 and 2 suffice, 2 and 1 do not.
    if (!partnerSure && own + pc > left && own > 0 && (!late || trumpLed)) return moves::LeadHighTrump(*this, seat, false, true);
    return false;
  }
  if (late) {
    if (own < pc && own + pc > left) return moves::LeadHighTrump(*this, seat, false, true);
    return false;
  }
  if (own == 0) {
    if (position == 2 && T == 3 && TrumpsOut() > 3) {
      const Card l1 = NthLowestOf(seat, kTrumpSuit, 1);
      const Card l2 = NthLowestOf(seat, kTrumpSuit, 2);
      const int ledSuit = LedSuit();
      const int next = NextSeat(seat);
      const bool runs = ledSuit >= 0 && (SuitLikelyRuns(ledSuit) || knowledge[next].voidPercent[ledSuit] <= 60);
      // The middle of three trumps is a Ten or Ace with at least two higher trumps out, so it is
      // in danger later. It is brought home now if the led suit seems to run or the next seat's
      // void chance is at most 60 percent.
      if (CardPoints(l1) > 9 && CountHigherCardsOut(seat, l1) > 1 && runs) {
        const Card pick = CountHigherCardsOut(seat, l2) > CountHigherCardsOut(seat, l1) ? l2 : l1;
        return PlayReason(seat, pick, kReasonChoice);
      }
    } else if (position == 3 && T <= CountHigherCardsOut(seat, HighestOf(seat, kTrumpSuit))) {
      return LeadTrumpSuitValue(seat, true);
    }
    return false;
  }
  if (own + pc >= left) return moves::LeadHighTrump(*this, seat, false, true);
  // Last to play on a plain trick with points in it: once trump Ace and Ten are gone and the lower
  // of two trumps has at least two above it outside, that weak trump can win here what it would
  // hardly win later.
  if (IsSuitGame(*this) && position == 3 && T == 2 && !partnerWins && !IsTrump(best) && TrickPoints(false) > 0) {
    const int trump = TrumpSuitOfGame();
    if (trump >= 0 && CardGone(MakeCard(trump, kPosAs)) && CardGone(MakeCard(trump, kPosTen)) &&
        CountHigherCardsOut(seat, LowestOf(seat, kTrumpSuit)) > 1)
      return SuitChoice(seat, kTrumpSuit);
  }
  return false;
}

}  // namespace skat_player
