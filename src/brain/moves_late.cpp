// The move library, late and special-card moves: moves chosen by the points
// still missing, the dry-run choice, the endgame trump play, the late lead
// tactics, the side's sure trumps, the special cards of the four-seat game
// and the standard opening of every lead.
#include <initializer_list>

#include "brain/trick_brain.h"

namespace brain {

namespace {
constexpr uint32_t FourSeatKind(uint32_t kind) { return kind & kGameKindBits; }
}  // namespace

// Each gap is answered with the cheapest rank that can close it. Needing 12 with 10 on the table
// gives a gap of 2, so Bube (2 points), Dame (3) and Koenig (4) are tried in that order, then a
// full card. The first success ends the search.
bool TrickBrain::PlayByPointsGap(int seat) {
  const int need = PointsNeeded(seat);
  const int gap = need - TrickPoints(false);
  auto values = [&](std::initializer_list<int> ranks, bool thenFull) {
    for (int r : ranks)
      if (DiscardCardValue(seat, r, true)) return true;
    return thenFull && DiscardFullLeastLikelyToRun(seat);
  };
  if (gap == 1 || gap == 2) return values({kRankBube, kRankDame, kRankKoenig}, true);
  // A Bube is worth only 2 points, so the list for a gap of 3 starts at the Dame.
  if (gap == 3) return values({kRankDame, kRankKoenig}, true);
  if (gap == 4) return values({kRankKoenig}, true);
  if (gap >= 5 && gap <= 10) return DiscardFullLeastLikelyToRun(seat);
  // Only an ace closes a gap of 11. There is no fallback to a full card, since a ten would fall
  // one point short.
  if (gap == 11) return values({kRankAs}, false);
  // With a need of 0 the gap is zero or negative, and a full card is still discarded. Other gaps
  // above 11 or below 1 return false, leaving the move to the caller.
  return need == 0 && DiscardFullLeastLikelyToRun(seat);
}

// Chooses a trump by rules that run from special situations to general ones. Several branches
// return outright, so their order decides which later rules are reached. The final fallback
// previews the ordinary trump choice before committing to it.
bool TrickBrain::PlayDryRunChoice(int seat, Card card) {
  if (!ValidSeat(seat) || SuitCount(seat, kTrumpSuit) == 0 || !IsValidCard(card)) return false;
  const int d = decidingSeat;
  const int s = EffectiveSuit(card);
  // With two tricks left, a kKaroAs copy still unplayed and a sauHolder other than the first
  // partner already in this trick, the seat tries to win with trumps before any general rule
  // applies.
  if (sauHolder != -1 && sauHolder != partners[0] && PlayedCopies(kKaroAs) < 2 && TricksLeft() == 2 &&
      HasPlayedInTrick(sauHolder)) {
    if (s == kTrumpSuit && (TryTakeTrickPlain(seat, card) || TakeTrickSensibly(seat, card))) return true;
    if (PlayHighestCard(seat, kTrumpSuit)) return true;
  }
  // This return is final even if both attempts fail, so below this point either the partner is
  // winning or the card is not a trump.
  if (!PartnerWinsTrick() && s == kTrumpSuit) return TryTakeTrickPlain(d, card) || PlayTrumpChoice(seat, kTrumpSuit);
  const int position = TrickPosition(seat);
  int after = SeatCount() - position;
  // The last seat has nobody after it. Using 1 keeps the division below defined.
  if (after == 0) after = 1;
  const int out = OutstandingCountOfSuit(s);
  const int played = PlayedCountOfSuit(s);
  const bool expert = DeciderAtLeastExpert();
  // Compares the outstanding cards of the suit with the seats still to play. At position 2 of 4,
  // five cards out give 5 / 2 = 2.5 and enter the branch, while four give 2.0 and do not, unless
  // at most two cards of the suit were played.
  if (played <= 2 || static_cast<double>(out) / after > 2.01) {
    if (safeInTrick && !(played - position + 1 <= 1 && expert) && PlayTrumpChoice(seat, kTrumpSuit)) return true;
    if (SpecialCardInDanger() &&
        PlaySpecialPointCardC(seat, LowestTrumpCard(Game().trumpSuit, Game().kind), SpecialDangerFlags()))
      return true;
    // The branch always ends here, so the rules below can rely on at least three played cards of
    // the suit and a ratio of at most 2.01.
    return LeadTrumpSuitValue(seat, true);
  }
  if (s != kTrumpSuit && expert && position == SeatCount() - 1 && PartnerStillToPlay() && LeadTrumpSuitValue(seat, true))
    return true;
  const int points = TrickPoints(false);
  if (PartnerWinsTrick() && s != kTrumpSuit && safeInTrick && expert && (out == 0 || !SuitLikelyRuns(s))) {
    // In second position, more than 9 points justify a high trump, and a cheaper trick gets a
    // middle one. In third position the high trump needs the scaled 15-point threshold. A failed
    // attempt falls through to the later rules.
    if (position == 2) {
      if (points > 9 ? TakeWithHighTrumpAbove(seat, card, true) : PlayMiddleTrump(seat, true, false)) return true;
    } else if (position == 3 && points >= ScalePointThreshold(15) && TakeWithHighTrumpAbove(seat, card, true)) {
      return true;
    }
  }
  if (DeciderAtLeastProLongTerm() && position == SeatCount() && LeadTrumpSuitValue(seat, true)) return true;
  if (PlayMiddleTrump(seat, false, true)) return true;
  if (position != SeatCount() && !PartnerStillToPlay() && OutstandingCountOfSuit(kTrumpSuit) == 1 &&
      !SuitLikelyRuns(kTrumpSuit) && !HoldsTopCardOfSuit(kTrumpSuit) && LeadTrumpSuitValue(seat, true))
    return true;
  // The dry run reveals which trump would be played without leaving it on the table. If that card
  // is a ten or an ace, a higher trump is tried first; otherwise the stored place and reason are
  // replayed.
  int place = -1, reason = -1;
  const Card x = DryRunTrumpChoice(seat, &place, &reason);
  if (!x) return false;
  if (CardPoints(x) > 9 && TakeWithHighTrumpAbove(seat, card, points > ScalePointThreshold(15))) return true;
  return PlayPlace(seat, place, reason);
}

// Runs PlayTrumpChoice as a trial and returns the chosen card, or 0 if it declined. Both output
// pointers must be valid, because they are written even when no card was chosen.
Card TrickBrain::DryRunTrumpChoice(int seat, int* place, int* reason) {
  // The trial delivers its result through trickCards and the dry-run fields, so their old values
  // are kept here for restoring.
  const int16_t savedCard = trickCards[seat];
  const int16_t savedIndex = dryRunIndex, savedReason = dryRunReason;
  BeginDryRun();
  const bool chose = PlayTrumpChoice(seat, kTrumpSuit);
  // The card must be read before the table slot is restored below, or the old content would be
  // returned instead.
  const Card x = chose ? static_cast<Card>(trickCards[seat]) : Card{0};
  *place = dryRunIndex;
  *reason = dryRunReason;
  EndDryRun(seat);
  // Restoring after EndDryRun puts the caller's table slot, index and reason back, whatever the
  // trial left in them.
  trickCards[seat] = savedCard;
  dryRunIndex = savedIndex;
  dryRunReason = savedReason;
  return x;
}

// Considers trumping a plain-suit lead. A card outside the led suit must be beatable, and a
// partner's sure trick is left alone. The number of trumps held and the higher ones still out then
// decide whether a trump is spent.
bool TrickBrain::PreferTrump(int seat, Card card) {
  if (!DeciderAtLeastProLongTerm() || !ValidSeat(seat)) return false;
  const Card lead = LeadCard();
  if (!lead) return false;
  const int led = EffectiveSuit(lead);
  if (led == kTrumpSuit) return false;
  const bool same = EffectiveSuit(card) == led;
  if (!same && !CanBeatCard(card)) return false;
  if (PartnerTrickIsSure()) return false;
  const bool go = TrickPosition(decidingSeat) == SeatCount() || SuitLikelyRuns(led) ||
                  (!same && !SuitLikelyRuns(EffectiveSuit(card)));
  const int n = SuitCount(seat, kTrumpSuit);
  if (n == 0) return false;
  const int last = SuitLastIndex(seat, kTrumpSuit);
  const Card top = HandCard(seat, last);
  const int h = CountHigherCardsOut(seat, top);
  // A single trump with two or more higher cards out is played at once. If nothing higher is out,
  // it is kept in a single deck, or in a double deck once a copy has been played.
  if (n == 1) {
    if (h > 1) return PlayPlace(seat, last, 56);
    if (h == 0 && (!IsDoubleDeck() || PlayedCopies(top) > 0)) return false;
  } else if (n == 2) {
    // With two trumps, only two cases go on: at least four higher cards out, or none out in a
    // single deck. One to three higher cards always mean no trump here.
    if (!(!IsDoubleDeck() && h == 0) && h <= 3) return false;
  } else if (n == 3) {
    if (h <= 3) return false;
  } else if (h < 4 || CountHigherCardsOut(seat, HandCard(seat, last - 1)) <= 4) {
    return false;
  }
  if (same) return TakeWithMiddleTrump(seat, card);
  if (go && LeadTrumpSuitValue(seat, true)) return true;
  if (n == 1 && HoldsTopCardOfSuit(kTrumpSuit)) return false;
  return TryTakeTrick(seat, card, true);
}

// Spends a trump early, in tricks 1 to 5, to gain the lead for plain aces. An ace counts only if
// the seat holds exactly one copy and none has been played.
bool TrickBrain::TakeTrickToCashAces(int seat, Card card) {
  if (!ValidSeat(seat) || trickNumber > 5) return false;
  if (!safeInTrick && PartnerWinsTrick()) return false;
  const int n = SuitCount(seat, kTrumpSuit);
  if (n == 0) return false;
  int aces = 0;
  for (int s = 0; s < 4; ++s)
    if (IsPlainSuitOfGame(s) && HeldCount(seat, MakeCard(s, kPosAs)) == 1 && PlayedCopies(MakeCard(s, kPosAs)) == 0)
      ++aces;
  const int style = StyleOf(decidingSeat);
  // Two such aces are enough for every style, while a single one is enough only for styles 0 and
  // 1.
  if (!(aces > 1 || (aces > 0 && (style == 0 || style == 1)))) return false;
  const Card lead = LeadCard();
  const int led = lead ? EffectiveSuit(lead) : kTrumpSuit;
  if (IsTrump(card)) {
    if (TrickPosition(seat) == 4) return TryTakeTrick(seat, card, true);
    if (!safeInTrick) return TryTakeTrickPlain(seat, card);
    if (!CanBeatCard(card)) return false;
  } else if (!safeInTrick || SuitLikelyRuns(led)) {
    return FollowWithTrumpOrWanted(seat, LowestTrumpCard(Game().trumpSuit, Game().kind));
  }
  const int first = SuitFirstIndex(seat, kTrumpSuit), last = first + n - 1;
  int t = last;
  // The other kHerzTen could still beat this one when the second wins, so the choice moves one
  // place down. Requiring n > 1 keeps the index within the trumps.
  if (HandCard(seat, t) == kHerzTen && herzTenRule_ && SecondHerzTenWins() && PlayedCopies(kHerzTen) == 0 && n > 1) --t;
  // With fewer than two aces or no sure trump, a Dame is preferred to the top trump. If none
  // qualifies, t keeps the place chosen before.
  if (aces < 2 || SureCardsInSuit(seat, kTrumpSuit) == 0) {
    if (!IsSoloGame() && (IsTrump(card) || PlayedCountOfSuit(led) > 4)) {
      int floor;
      if (HoldsCard(seat, 21) || HoldsCard(seat, kKreuzDame)) floor = 21;
      else floor = (TrickPoints(false) < ScalePointThreshold(10) && (style == 0 || style == 1)) ? 5 : 13;
      // Takes the first Dame in hand order that reaches the floor and is not beaten by a trump
      // card to be taken. The floor is compared with the card number, not with points.
      for (int i = first; i <= last; ++i) {
        const Card c = HandCard(seat, i);
        if (RankIndex(c) != kRankDame || c < floor) continue;
        if (IsTrump(card) && CardBeats(card, c)) continue;
        t = i;
        break;
      }
    } else {
      for (int i = first; i <= last; ++i)
        if (RankIndex(HandCard(seat, i)) == kRankDame) {
          t = i;
          break;
        }
    }
    // Checks the final pick as well, because a fallback to the top trump or the simpler Dame
    // search has not been compared with the card yet.
    if (IsTrump(card) && CardBeats(card, HandCard(seat, t))) return false;
  } else if (DeciderAtLeastExpert() && !IsSoloGame() && HandCard(seat, last) == kHerzTen && herzTenRule_ && n > 1 &&
             !IsInPartyTable(seat)) {
    // A kKreuzDame directly below the top trump can replace it once a copy of that trump has been
    // played. When the seat holds both kHerzTen, the kKreuzDame is looked for two places down
    // instead.
    if (t - 1 >= first && HandCard(seat, t - 1) == kKreuzDame && PlayedCopies(HandCard(seat, t)) > 0) --t;
    else if (HeldCount(seat, kHerzTen) == 2 && n > 2 && t - 2 >= first && HandCard(seat, t - 2) == kKreuzDame) t -= 2;
  }
  return PlayPlace(seat, t, 40);
}

// Applies only when lead and card are both plain, the card is no boss and the led suit is likely
// to run. From the pro level up the value lead is the only attempt; lower levels use
// PlayDryRunChoice.
bool TrickBrain::ReplayDryRunCard(int seat, Card card) {
  const Card lead = LeadCard();
  if (!lead || IsTrump(lead) || IsTrump(card) || IsBoss(decidingSeat, card) || !safeInTrick) return false;
  if (!SuitLikelyRuns(EffectiveSuit(lead))) return false;
  if (DeciderAtLeastProLongTerm()) return LeadTrumpSuitValue(seat, true);
  return PlayDryRunChoice(seat, card);
}

bool TrickBrain::PlayEndgameTrumps(int seat) {
  if (!ValidSeat(seat)) return false;
  // Shifts the trick number so that the final trick is 12 for any hand size. With 10 cards per
  // hand, trick 8 becomes 10, which leaves three tricks including the current one.
  const int c = trickNumber - CardsPerHand() + 12;
  auto choice = [&] { return PlayTrumpChoice(seat, kTrumpSuit); };
  const bool leads = seat == leader;
  if (c == 10) {
    const int k = SureCardsInSuit(seat, kTrumpSuit);
    // Two or three sure trumps are led from the top. When not leading, the ordinary choice
    // decides, so a sure trump is not forced onto the trick.
    if (k == 2 || k == 3) return leads ? PlayHighestCard(seat, kTrumpSuit) : choice();
    if (k > 3) return false;
    if (k == 1 && OutstandingCountOfSuit(kTrumpSuit) <= 4)
      return IsBoss(seat, HighestOfSuit(seat, kTrumpSuit)) ? PlayHighestCard(seat, kTrumpSuit) : choice();
    const int p = partners[0];
    if (ValidSeat(p) && (TrickPosition(p) == 4 || p == NextSeat(seat))) {
      if (BelowStyleThreshold(DeciderKind(), VoidPercent(p, kTrumpSuit), 20, 25, 25, 30)) return choice();
      if (!IsSpecialPointCard(HandCard(seat, 1)) && SuitCount(seat, kTrumpSuit) > 1)
        return PlaySecondHighestCard(seat, kTrumpSuit);
    }
    return choice();
  }
  if (c == 11) {
    // Two cards remain at this stage, so places 1 and 0 cover the whole hand. If either is empty,
    // the general choice takes over.
    const Card x = HandCard(seat, 1), y = HandCard(seat, 0);
    if (!x || !y) return choice();
    const int out = OutstandingCountOfSuit(kTrumpSuit);
    if (!IsBoss(seat, x)) {
      // If equally many higher cards are out against both cards, x is no stronger than y. Playing
      // the highest card then keeps kKreuzBube for the last trick, where it counts.
      if (y == kKreuzBube && KreuzBubeLastTrickCounts() && CountHigherCardsOut(seat, y) == CountHigherCardsOut(seat, x))
        return PlayHighestCard(seat, kTrumpSuit);
      if (!DeciderAtLeastExpert()) return choice();
      if (out != 1 && PlayedCopies(y) == 0) return choice();
      // Plays the card with fewer points and keeps the richer one; on a tie x goes. With x worth 3
      // and y worth 11, x is played.
      return PlayCardIfHeld(seat, CardPoints(y) >= CardPoints(x) ? x : y);
    }
    if (PlayedCopies(x) == 0) {
      // Before the last seat, a kHerzTen can still lose to its second copy, so being boss is not
      // enough to force it out.
      if (x == kHerzTen && herzTenRule_ && SecondHerzTenWins() && TrickPosition(seat) != 4) return choice();
      return PlayHighestCard(seat, kTrumpSuit);
    }
    if (DeciderAtLeastExpert()) {
      // Flag 4 means a held kKreuzBube that counts in the last trick. With at most one trump
      // outstanding, the other card is played, from place 1 or 0 depending on where the Bube sits.
      if (out <= 1 && (HeldSpecialPointFlags(decidingSeat) & 4) != 0) return PlayPlace(seat, x != kKreuzBube ? 1 : 0, 35);
      if (out > 3 && !LastTrickSpecialCardsAccounted(seat) && EstimatesBelow(kTrumpSuit, 55)) return choice();
    }
    return leads ? PlayHighestCard(seat, kTrumpSuit) : choice();
  }
  if (c == 12) return choice();
  return false;
}

// Applies with exactly two trumps and none outstanding. If the upper one is worth fewer points it
// goes first, leaving the richer one in hand; otherwise the general choice decides.
bool TrickBrain::LeadTrumpFromTwoB(int seat) {
  if (SuitCount(seat, kTrumpSuit) != 2 || OutstandingCountOfSuit(kTrumpSuit) != 0) return false;
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  if (CardPoints(HandCard(seat, first + 1)) < CardPoints(HandCard(seat, first))) return PlayHighestCard(seat, kTrumpSuit);
  return PlayTrumpChoice(seat, kTrumpSuit);
}

// From the end phase on, decides whether to spend a single remaining trump on a plain card.
// Without kKreuzDame, or when the seat is in the party lists, its own party must also be strong in
// trumps.
bool TrickBrain::PlayLastTrumpLate(int seat, Card card) {
  if (trickNumber < EndPhaseTrick() || SuitCount(seat, kTrumpSuit) != 1 || IsTrump(card) || IsSoloGame()) return false;
  int reason = 34;
  if (IsInPartyLists(seat) || !HoldsCard(seat, kKreuzDame)) {
    if (!OwnPartyStrongInTrumps()) return false;
    reason = 36;
  }
  return PlayPlace(seat, SuitFirstIndex(seat, kTrumpSuit), reason);
}

bool TrickBrain::LeadTacticLate(int seat) {
  const int n = SuitCount(seat, kTrumpSuit);
  if (!DeciderAtLeastProLongTerm() || cardSafe || trickNumber <= 4 || !ValidSeat(partners[0])) return false;
  if (n < 1 || n > 4 || TrickPosition(seat) != 3 || OpponentsAnnounced()) return false;
  const Card top = HighestOfSuit(seat, kTrumpSuit);
  // An unplayed copy of the top trump counts as one more threat. With two trumps, one higher card
  // out and no copy played, 1 + 1 reaches 2 and the value lead is made.
  if (CountHigherCardsOut(seat, top) + (PlayedCopies(top) == 0 ? 1 : 0) >= n) return LeadTrumpSuitValue(seat, true);
  return false;
}

bool TrickBrain::LeadHighestTrumpIfSafe(int seat) {
  if (!IsDoubleDeck() || SuitCount(seat, kTrumpSuit) == 0) return false;
  const Card top = HighestOfSuit(seat, kTrumpSuit);
  if (top == kHerzTen && herzTenRule_ && SecondHerzTenWins()) return false;
  if (PlayedCopies(top) > 0) return false;
  return PlayHighestCard(seat, kTrumpSuit);
}

// If the partner is winning, the highest trump is played only while an opponent can still act, the
// trick is not sure and at most one trump is unsure. Otherwise every trump must be sure, except
// for the case of two trumps with one sure.
bool TrickBrain::PlayTrumpIfPartnerNotWinning(int seat, Card card) {
  const int n = SuitCount(seat, kTrumpSuit);
  if (n < 1 || n > 3 || !CanBeatCard(card)) return false;
  const int k = SureCardsInSuit(seat, kTrumpSuit);
  if (PartnerWinsTrick()) {
    if (!(OpponentStillToPlay() && n - k <= 1 && !PartnerTrickIsSure())) return false;
  } else if (k < n) {
    return n == 2 && k == 1 ? LeadHighestTrumpIfSafe(seat) : false;
  }
  return PlayHighestCard(seat, kTrumpSuit);
}

// Reports sure trumps for the seat and an estimate for the partner. The estimate rests on
// announcements while parties are unknown, and on the partner's modelled hand afterwards. It stays
// 0 without expertFlag or when a check fails.
void TrickBrain::CountTrumpStrength(int seat, int partner, int* own, int* partnerCount) {
  *own = SureCardsInSuit(seat, kTrumpSuit);
  *partnerCount = 0;
  if (!expertFlag || !ValidSeat(seat)) return;
  if (!ArePartiesKnown()) {
    if (IsSoloGame()) return;
    if (supersauHolder != -1) {
      // A partner known as holder is credited with the unplayed copies, so one played copy leaves
      // 1. If someone else holds them, the estimate stops until both copies are gone.
      if (supersauHolder == partner) *partnerCount += 2 - PlayedCopies(SupersauCard());
      else if (PlayedCopies(SupersauCard()) < 2) return;
    }
    if (sauHolder != -1) {
      if (sauHolder == partner) *partnerCount += 2 - PlayedCopies(kKaroAs);
      else if (PlayedCopies(kKaroAs) < 2) return;
    }
    const int unplayed = 2 - PlayedCopies(kHerzTen);
    // Adds one if the seat itself holds every kHerzTen that has not been played.
    if (seats[seat].partyFlag != 0 && herzTenRule_ && unplayed > 0 && HeldCount(seat, kHerzTen) == unplayed)
      *partnerCount += 1;
    return;
  }
  if (trickNumber < EndPhaseTrick() - 3 || !ValidSeat(partner) || VoidPercent(partner, kTrumpSuit) == 100) return;
  const Card* model = inference[partner].modelHand;
  const int lastPlace = ModelPlaces() - 1;
  int candidate = -1, n = 0;
  // Empty top places mean unknown cards above the highest modelled trump. With places 0 to 5, 4
  // and 5 empty and a trump at 3, the candidate is 3 and n is 2.
  if (model[lastPlace] == 0) {
    int i = lastPlace;
    while (i >= 0 && model[i] == 0) --i;
    if (i >= 0 && IsTrump(model[i])) {
      candidate = i;
      n = lastPlace - i;
    }
  } else {
    // With the top place filled, the walk goes down through boss trumps to the first gap and takes
    // the card just above it as candidate. A plain or beatable card before a gap ends the walk
    // without a candidate.
    for (int i = lastPlace; i >= 0; --i) {
      const Card c = model[i];
      if (c == 0) {
        if (i + 1 <= lastPlace) {
          candidate = i + 1;
          int tops = 0, beaten = 0;
          const int partnerTop = BelievedTopCard(partner, kTrumpSuit);
          for (int k = 0; k < 2; ++k) {
            const int o = opponents[k];
            if (!ValidSeat(o)) continue;
            const int top = BelievedTopCard(o, kTrumpSuit);
            if (top > 0) ++tops;
            if (top > 0 && partnerTop > 0 && top != partnerTop && CardBeats(static_cast<Card>(top), static_cast<Card>(partnerTop)))
              ++beaten;
          }
          // One trump is credited only if both of the first two opponents have a believed top
          // trump and neither is known to beat the partner's.
          n = tops == 2 && beaten == 0 ? 1 : 0;
        }
        break;
      }
      if (!IsTrump(c) || !IsBoss(seat, c)) break;
    }
  }
  if (candidate < 0) return;
  const Card cand = model[candidate];
  int h = CountHigherCardsOut(seat, cand);
  // The second copy of the candidate is a further threat unless it was played or sits right below
  // in the model.
  if (candidate > 0 && model[candidate - 1] != cand && PlayedCopies(cand) == 0) ++h;
  // Enough unknown places to cover all higher cards give full credit, and one too few gives one
  // less. With n = 2, h = 2 yields 2, h = 3 yields 1 and h = 4 yields 0.
  if (n >= h) *partnerCount = n;
  else if (n > 0 && h - 1 == n) *partnerCount = n - 1;
}

bool TrickBrain::CompareTopTrumpsWithPartner() {
  if (!ArePartiesKnown() || !expertFlag) return false;
  const int d = decidingSeat;
  int b = ValidSeat(partners[1]) ? BelievedTopCard(partners[1], kTrumpSuit) : 0;
  const bool secondNotBoss = b > 0 && !IsBoss(d, static_cast<Card>(b));
  const bool firstKnown = ValidSeat(partners[0]);
  if (firstKnown) b = BelievedTopCard(partners[0], kTrumpSuit);
  if (b <= 0) return false;
  if (firstKnown && !secondNotBoss && !IsBoss(d, static_cast<Card>(b))) return false;
  // One listed opponent whose believed top trump is a boss is enough to refuse. An unknown top
  // does not count against the partners.
  for (int k = 0; k < 3; ++k) {
    const int o = opponents[k];
    if (!ValidSeat(o)) continue;
    const int top = BelievedTopCard(o, kTrumpSuit);
    if (k == 2 && top <= 0) return true;
    if (top > 0 && IsBoss(d, static_cast<Card>(top))) return false;
  }
  return true;
}

// Only answers the question and plays nothing. The card at place 0 must be a ten or an ace, and
// the partner needs a positive trump estimate from CountTrumpStrength.
bool TrickBrain::HasFullForPartner(int seat, Card card) {
  if (CardPoints(HandCard(seat, 0)) <= 9 || !CompareTopTrumpsWithPartner()) return false;
  int own = 0, partnerCount = 0;
  CountTrumpStrength(seat, partners[0], &own, &partnerCount);
  if (partnerCount <= 0) return false;
  if (PartnerStillToPlay()) return IsBoss(decidingSeat, card);
  return SuitCount(seat, kTrumpSuit) == 2;
}

bool TrickBrain::LeadSuitPartnerCanTrump(int seat) {
  const int p = partners[0];
  if (!ValidSeat(seat) || seats[seat].seatKind <= 5 || !ValidSeat(p)) return false;
  // Returns the first plain suit the seat holds and the partner is estimated to lack, or -1. With
  // mustRun set, the suit must also be likely to run.
  auto pass = [&](bool mustRun) {
    for (int s = 0; s < 4; ++s) {
      if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) == 0 || EstimatedSuitCount(p, s) != 0) continue;
      if (mustRun && !SuitLikelyRuns(s)) continue;
      return s;
    }
    return -1;
  };
  const int position = TrickPosition(p);
  int suit = -1;
  if (position == 3) {
    suit = pass(true);
    // The second pass only pays when the seat after the partner is not
    // expected to overtrump the partner's ruff.
    if (suit == -1 && !LikelyHoldsSuit(NextSeat(p), kTrumpSuit)) suit = pass(false);
  } else if (position == 4) {
    // A partner in last position cannot be overtrumped, so the second pass needs no check of a
    // following seat.
    suit = pass(true);
    if (suit == -1) suit = pass(false);
  }
  return suit != -1 && PlayHighestCard(seat, suit);
}

bool TrickBrain::OverTrumpCheck(int seat, int suit, Card card) {
  if (DeciderKind() <= 5 || suit != kTrumpSuit || !safeInTrick || !OpponentStillToPlay() || !CanBeatCard(card))
    return false;
  bool listed = false;
  for (int16_t o : opponents) listed = listed || ValidSeat(o);
  if (!listed || SpecialCardsAccounted(seat)) return false;
  const int position = TrickPosition(decidingSeat);
  if (position != 2 && position != 3) return false;
  int own = 0, partnerCount = 0;
  CountTrumpStrength(seat, partners[0], &own, &partnerCount);
  // Seat and partner together need at least three strong trumps, for example two sure ones of its
  // own and one credited to the partner.
  return own + partnerCount > 2 && TryTakeTrickPlain(seat, card);
}

bool TrickBrain::TrickSpecialPoints(int* flags) {
  int f = 0;
  const Card ace = TrumpSuitAce();
  if (ValidSeat(leader)) {
    // Visits the cards from the leader up to, but not including, the deciding seat. The step limit
    // ends the loop even if that seat is never reached.
    for (int i = leader, step = 0; i != decidingSeat && step < SeatCount(); i = NextSeat(i), ++step) {
      const Card c = static_cast<Card>(trickCards[i]);
      if (ace && c == ace && FuchsCaughtCounts()) f += 1;
      if (c == kKreuzBube && KreuzBubeCaughtCounts()) f += 8;
    }
  }
  if (TrickPoints(false) > 29) f += 16;
  if (flags) *flags = f;
  return f != 0;
}

// A special card is accounted for when held and played copies add up to 2, so no other hand can
// contain it. Cards whose bonus is not in force are skipped.
bool TrickBrain::SpecialCardsAccounted(int seat) {
  if (IsSoloGame()) return true;
  const Card ace = TrumpSuitAce();
  if (FuchsCaughtCounts() && !(ace && HeldCount(seat, ace) + PlayedCopies(ace) == 2)) return false;
  if (!KreuzBubeCaughtCounts()) return true;
  return HeldCount(decidingSeat, kKreuzBube) + PlayedCopies(kKreuzBube) == 2;
}

// Uses the same copy count as SpecialCardsAccounted, but for the last-trick bonuses, which are
// switched separately from the caught ones.
bool TrickBrain::LastTrickSpecialCardsAccounted(int seat) {
  if (IsSoloGame()) return true;
  const Card ace = TrumpSuitAce();
  if (FuchsLastTrickCounts() && !(ace && HeldCount(seat, ace) + PlayedCopies(ace) == 2)) return false;
  if (!KreuzBubeLastTrickCounts()) return true;
  return HeldCount(decidingSeat, kKreuzBube) + PlayedCopies(kKreuzBube) == 2;
}

// A trick the partner already wins is worth taking only while an opponent can still play and
// safeInTrick is set.
bool TrickBrain::TrickWorthTaking() {
  if (!PartnerWinsTrick()) return true;
  return OpponentStillToPlay() ? safeInTrick != 0 : false;
}

// Combines independent bits: 1 for a trump-suit ace that counts when caught, 2 for one that counts
// in the last trick, 4 for kKreuzBube in the last trick and 8 for it when caught. An ace with both
// rules on gives 3.
int TrickBrain::HeldSpecialPointFlags(int seat) const {
  if (IsSoloGame() || !ValidSeat(seat)) return 0;
  int flags = 0;
  const Card ace = TrumpSuitAce();
  if (ace && HoldsCard(seat, ace)) {
    if (FuchsLastTrickCounts()) flags += 2;
    if (FuchsCaughtCounts()) flags += 1;
  }
  if (HoldsCard(seat, kKreuzBube)) {
    if (KreuzBubeLastTrickCounts()) flags += 4;
    if (KreuzBubeCaughtCounts()) flags += 8;
  }
  return flags;
}

int TrickBrain::SpecialDangerFlags() const {
  const int d = decidingSeat;
  const int flags = HeldSpecialPointFlags(d);
  if (flags == 0) return 0;
  const Card ace = TrumpSuitAce();
  // Counts the trumps left besides the endangered special cards. Five trumps including one ace and
  // one kKreuzBube, both catchable, leave 3, and four or more would mean no danger.
  int t = SuitCount(d, kTrumpSuit);
  if (FuchsCaughtCounts() && ace) t -= HeldCount(d, ace);
  if (KreuzBubeCaughtCounts()) t -= HeldCount(d, kKreuzBube);
  if (t >= 4) return 0;
  // The ace is tested first, and its result is final. In danger, all held flags are returned, not
  // just the one that was tested.
  if ((flags & 1) && ace && sauHolder == -1 && (!SauOptionOn() || HeldCount(d, kKaroAs) < 2))
    return OpponentMayOvertrump(ace, t) ? flags : 0;
  if (flags & 8) return OpponentMayOvertrump(Card{20}, t) ? flags : 0;
  return 0;
}

bool TrickBrain::SpecialCardInDanger() const { return SpecialDangerFlags() != 0; }

bool TrickBrain::ShouldAnnounceSauFor(int seat, bool super) {
  if (!(super ? MayAnnounceSupersau(seat) : MayAnnounceSau(seat))) return false;
  if (PartnerTrickIsSure()) return false;
  if (PartnerWinsTrick() && !OpponentStillToPlay()) return false;
  // A seat that is not leading is judged by the points on the table. Before trick 7 it takes at
  // least 18; later 14 are enough on a trump lead and 15 on a plain one.
  if (seat != leader) {
    const Card lead = LeadCard();
    const int position = TrickPosition(seat);
    const int points = TrickPoints(false);
    if (lead && IsTrump(lead) && (!CanBeatCard(TrickWinningCard()) || position != 4))
      return trickNumber < 7 ? points > 17 : points > 13;
    if (lead && !IsTrump(lead) && position != 4) return trickNumber < 7 ? points > 17 : points > 14;
  }
  // Reached by the leader and by seats the point rules do not cover. They wait for a late trick,
  // which comes earlier in the shorter game without nines.
  return trickNumber >= (WithoutNines() ? 7 : 10);
}

bool TrickBrain::ShouldAnnounceSau(int seat) { return ShouldAnnounceSauFor(seat, false); }

bool TrickBrain::ShouldAnnounceSupersau(int seat) { return ShouldAnnounceSauFor(seat, true); }

void TrickBrain::SetSauHolder(int seat) { sauHolder = static_cast<int16_t>(seat); }

void TrickBrain::SetSupersauHolder(int seat) { supersauHolder = static_cast<int16_t>(seat); }

int TrickBrain::LeadPlanLevel() {
  const int d = decidingSeat;
  const int own = ValidSeat(d) ? latestAnnouncement[d] : -1;
  const int a = own == 2 ? 2 : own == 3 ? 1 : (own == 4 || own == 5) ? 0 : 3;
  const int k = ValidSeat(partyTable[2]) ? PartyPoints(partyTable[2]) : 0;
  // Each 30 party points lower the level by one, and from 60 on the steps come a point earlier.
  // With 59 points the quotient is 1, with 60 it is 2 and with 89 it is 3.
  int level = a - (k > 59 ? k + 1 : k) / 30;
  switch (PartyAnnouncementLevel(false)) {
    case 2: level += 1; break;
    case 3: level += 2; break;
    case 4: level += 3; break;
    // Unlike the other cases, this replaces the level computed so far instead of raising it.
    case 5: level = HandCapacity() - trickNumber; break;
    default: break;
  }
  return level;
}

bool TrickBrain::BestSuitByRunPercent() {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  int best = 0, suit = -1;
  for (int s = 0; s < 4; ++s) {
    const float v = IsPlainSuitOfGame(s) ? SuitRunPercent(s) : 0.0f;
    if (v > static_cast<float>(best)) {
      best = static_cast<int>(v);
      suit = s;
    }
  }
  // A best suit alone is not enough: its percentage must also pass the style's threshold before
  // its highest card is led.
  if (suit == -1 || !ExceedsStyleThreshold(DeciderKind(), static_cast<float>(best), 55, 60, 65, 70)) return false;
  return PlayHighestCard(d, suit);
}

// The order is the priority. The first move that succeeds stops the chain, so at most one card is
// played.
bool TrickBrain::TryBasicLeadMoves() {
  const int d = decidingSeat;
  return LeadLowWithoutAceOrTen(d) || LeadLowBesideGuardedTen(d) || LeadLowBesideAceAndTen(d) ||
         LeadLowBesideBothAces(d) || PlayLowestNineToKing(d);
}

bool TrickBrain::PlayWantedValue(int seat) {
  if (!ValidSeat(seat)) return false;
  const int trumps = SuitCount(seat, kTrumpSuit);
  int held = 0;
  for (int s = 0; s < kSuitSlots; ++s) held += SuitCount(seat, s);
  // Continues only if the hand consists entirely of trumps, so the dry run's trump choice covers
  // all held cards.
  if (trumps == 0 || trumps != held) return false;
  int place = -1, reason = -1;
  const Card wanted = DryRunTrumpChoice(seat, &place, &reason);
  return wanted != 0 && PlayCardIfHeld(seat, wanted);
}

}  // namespace brain
