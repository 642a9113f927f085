// The seats playing against a solo: the shared lead, the Farbsolo follow
// and void rules with the late trump plans, and the Fleischloser defence
// with its Essener discard plan (the order of the discards shows the
// partners where the defender's Asse are).
#include "doppelkopf/play_brain.h"

namespace doppelkopf {

using namespace brain;

// ---- solos other than the Fleischloser ----

bool DoppelkopfStrategyBrain::SoloDefencePlay() {
  // A follower uses the opening rules in every phase of a solo; the late trump plans are asked
  // only by the Farbsolo routines below.
  const int seat = Seat();
  if (seat == leader) return SoloDefenceLead();
  if (CanFollowLead(seat)) return FollowOpening(Led());
  return PlayVoid(TrickWinningCard());
}

bool DoppelkopfStrategyBrain::FarbsoloDefencePlay() {
  const int seat = Seat();
  if (seat == leader) return SoloDefenceLead();
  const Card w = TrickWinningCard();
  if (CanFollowLead(seat)) return FarbsoloDefenceFollow(Led(), w);
  return FarbsoloDefenceVoid(w);
}

bool DoppelkopfStrategyBrain::SoloDefenceLead() {
  const int seat = Seat();
  // A script card that is refused does not end the lead: the chain below goes on. Its order is the
  // priority, because the first move that plays a card stops it.
  const Card r = RunRuleScript(seat);
  if (r && PlayCardCode(seat, r, kReasonStrategy)) return true;
  return LeadTrumpWhenOpponentsShort(seat) || PlayLastSureTrump(seat) || PlayPlainAce(seat, false) ||
         PlaySafestSuitCard(seat, false) || PlaySureCard(seat, true) || LeadTrumpWhenNoOpponents(seat, false) ||
         TryBasicLeadMoves() || PlayLowestPlainCard(seat) || PlayMiddleTrump(seat, false, true) ||
         PlayWantedValue(seat) || LeadHighTrump(seat, true, true) || PlayTrumpChoice(seat, kTrumpSuit);
}

bool DoppelkopfStrategyBrain::FarbsoloDefenceFollow(Card led, Card w) {
  const int seat = Seat();
  const int n = TricksLeft();
  if (DeciderAtLeastExpert()) {
    // Two trumps left are enough for the two-trick plan here, even with five tricks to go. If that
    // plan passes, the late plan is asked next, and the opening rules only after both.
    if ((n == 2 || Trumps(seat) == 2) && TrumpPlanTwoTricks(seat, w, true)) return true;
    if (n > 2 && TrumpPlanLate(seat, w, true)) return true;
  }
  return FollowOpening(led);
}

bool DoppelkopfStrategyBrain::FarbsoloDefenceVoid(Card w) {
  const int seat = Seat();
  const int n = TricksLeft();
  if (DeciderAtLeastExpert()) {
    // Unlike in following suit, the number of trumps plays no part: only the last two tricks lead
    // to the two-trick plan.
    if (n == 2 && TrumpPlanTwoTricks(seat, w, false)) return true;
    if (n > 2 && TrumpPlanLate(seat, w, false)) return true;
  }
  return PlayVoid(w);
}

// ---- the Fleischloser ----

bool DoppelkopfStrategyBrain::FleischloserDefencePlay() {
  const int seat = Seat();
  // The plan is laid in trick 1 before the seat plays, while its hand is still complete. Later
  // tricks only use it up or revise it.
  if (trickNumber == 1) BuildEssenerPlan(seat);
  if (seat == leader) return FleischloserDefenceLead();
  if (CanFollowLead(seat)) return FollowPlainSuit(Led());
  return FleischloserDefenceVoid(TrickWinningCard());
}

bool DoppelkopfStrategyBrain::FleischloserDefenceLead() {
  const int seat = Seat();
  const Card r = RunRuleScript(seat);
  if (r && PlayCardCode(seat, r, kReasonStrategy)) return true;
  return BestSuitByRunPercent() || PlaySingleAce(seat) || PlaySafestSuitCard(seat, false) || PlaySureCard(seat, true) ||
         TryBasicLeadMoves() || PlayLowestPlainCard(seat);
}

// A discard when the led suit is missing. The Essener plan comes first, but only while no partner
// wins the trick, then the special discards, the points for a partner and the general discards.
bool DoppelkopfStrategyBrain::FleischloserDefenceVoid(Card w) {
  const int seat = Seat();
  const bool partnerWins = PartnerWinsTrick();
  if (!partnerWins && PlayPlanDiscard(seat, w)) return true;
  if (SpecialDiscards(seat)) return true;
  const int pos = TrickPosition(seat);
  bool give;
  // In second or third place a partner's win counts only while safeInTrick is unset, and without a
  // partner's win cardSafe must be set. In the other places the partner's win alone decides.
  if (pos == 2 || pos == 3) give = (partnerWins && !safeInTrick) || (!partnerWins && cardSafe);
  else give = partnerWins;
  if (give && (PlayByPointsGap(seat) || LeadTacticSequence(seat))) return true;
  if (ChooseDiscard(seat, true) || DiscardFullLeastLikelyToRun(seat)) return true;
  // Last resort: tries every suit that still has cards, from the trump index down to 0.
  for (int s = kTrumpSuit; s >= 0; --s)
    if (seats[seat].counts[s] > 0 && PlayTrumpChoice(seat, s)) return true;
  return false;
}

// Counts the Asse held in each suit, and in singles the suits with exactly one. Mask bits 0111
// mean two in suit 0, one in suit 1 and singles = 1.
void DoppelkopfStrategyBrain::AceCopies(int seat, int aces[4], int* singles) const {
  *singles = 0;
  for (int s = 0; s < 4; ++s) {
    const int bits = (seats[seat].rankMasks[kMaskAs] >> (2 * s)) & 3;
    aces[s] = bits == 3 ? 2 : bits != 0 ? 1 : 0;
    *singles += aces[s] == 1;
  }
}

// Works out how many cards of each suit the seat can spare while keeping its Asse covered. The
// strict count also protects the Zehn; the relaxed one ignores it.
void DoppelkopfStrategyBrain::DiscardableCounts(int seat, int avail[4], bool strict) const {
  for (int s = 0; s < 4; ++s) {
    const int d = seats[seat].counts[s];
    int f = 0, g = 0;
    for (Card c : seats[seat].hand) {
      if (!c || EffectiveSuit(c) != s) continue;
      f += Position(c) == kPosAs;
      g += Position(c) == kPosTen;
    }
    int v;
    // In a suit of one or two cards a single As ties up the whole suit, since its only companion
    // has to stay with it.
    if (d == 1 || d == 2) {
      v = f == 1 ? 0 : d - f;
      if (strict) v -= g;
    } else if (f == 0) {
      v = strict && g > 0 ? d - g - 1 : d;
    } else {
      // Four cards with one As and one Zehn leave 4 - 1 - 2 = 1 in the strict count and 2 in the
      // relaxed one.
      v = strict ? d - g - 2 : d - 2;
    }
    // Once an As of the suit has been played, one more card is free. Results below zero are raised
    // to 0, so callers can compare without a sign check.
    if (PlayedCopies(MakeCard(s, kPosAs)) > 0) v += 1;
    avail[s] = v < 0 ? 0 : v;
  }
}

// Picks the suit and the two cards that carry the second part of the signal, and returns the suit
// or -1. Either card may be 0, so a caller has to skip empty ones.
int DoppelkopfStrategyBrain::ChooseSignalPair(int seat, const int avail[4], const int aces[4], int singles, bool strict,
                                             Card pair[2]) const {
  pair[0] = pair[1] = 0;
  int n = 0;
  for (int s = 0; s < 4; ++s) n += avail[s] >= 1;
  if (singles == 2) {
    int j = 0;
    for (int s = 0; s < 4; ++s) j += aces[s] == 1 && avail[s] >= 1;
    if (j != 2) {
      // Not both single Asse can be shown by a card of their own suit, so a suit without an As has
      // to speak: its second lowest card first, then its lowest.
      for (int s = 0; s < 4; ++s)
        if (aces[s] == 0 && avail[s] >= 2) {
          pair[0] = NthOfSuit(seat, s, 1);
          pair[1] = NthOfSuit(seat, s, 0);
          return s;
        }
    } else if (n == 2 && strict) {
      // Only the two As suits have cards to spare. The pair is then a single card, the second
      // lowest, because BuildEssenerPlan uses the lowest one to show the As.
      for (int s = 0; s < 4; ++s)
        if (aces[s] == 1 && avail[s] >= 2) {
          pair[0] = NthOfSuit(seat, s, 1);
          return s;
        }
    }
  }
  if (singles == 3 && n == 3) {
    for (int s = 0; s < 4; ++s)
      if (aces[s] == 1 && avail[s] >= 2) {
        pair[0] = NthOfSuit(seat, s, 1);
        return s;
      }
  }
  // The next card of the suit above `from` (by place) that differs from
  // `card`, within the first `limit` cards.
  auto nextDiffering = [&](int s, int from, Card card, int limit) -> Card {
    // Both copies of a card have the same code, so the search steps over twins; two equal cards
    // would show no order.
    for (int k = from; k < limit && k < seats[seat].counts[s]; ++k) {
      const Card c = NthOfSuit(seat, s, k);
      if (c != card) return c;
    }
    return 0;
  };
  struct Candidate {
    int suit;
    Card a, b;
  };
  Candidate candidates[4];
  int count = 0;
  const int soloistSeat = partyTable[0];
  for (int s = 0; s < 4 && count < 4; ++s) {
    const int soloistCards = ValidSeat(soloistSeat) ? EstimatedSuitCount(soloistSeat, s) : 0;
    // A suit in which the soloist is thought to hold five or more cards is not used for the
    // signal.
    if (aces[s] != 1 && soloistCards < 5 && avail[s] >= 2) {
      const Card a = NthOfSuit(seat, s, 0);
      const Card b = nextDiffering(s, 1, a, avail[s]);
      if (a && b) candidates[count++] = {s, a, b};
    } else if (aces[s] == 1 && avail[s] >= 3) {
      // The count starts at the second lowest card, as the lowest is needed to show the As itself.
      // That is why three spare cards are asked for.
      const Card a = NthOfSuit(seat, s, 1);
      const Card b = nextDiffering(s, 2, a, seats[seat].counts[s]);
      if (a && b) candidates[count++] = {s, a, b};
    }
  }
  if (count > 0) {
    int chosen = 0;
    for (int i = 1; i < count; ++i) {
      const int value = CardPoints(candidates[i].a) + CardPoints(candidates[i].b);
      const int before = CardPoints(candidates[i - 1].a) + CardPoints(candidates[i - 1].b);
      if (value < before) chosen = i;
    }
    pair[0] = candidates[chosen].a;
    pair[1] = candidates[chosen].b;
    return candidates[chosen].suit;
  }
  if (!strict) {
    for (int s = 0; s < 4; ++s)
      if (aces[s] == 1 && avail[s] >= 2) {
        pair[0] = NthOfSuit(seat, s, 0);
        pair[1] = nextDiffering(s, 1, pair[0], seats[seat].counts[s]);
        return s;
      }
  }
  return -1;
}

void DoppelkopfStrategyBrain::BuildEssenerPlan(int seat) {
  if (!ValidSeat(seat)) return;
  uint8_t* plan = EssenerPlan(seat);
  // The plan is emptied before the seat kind is tested, so a seat of kind 10 or below keeps an
  // empty plan and PlayPlanDiscard finds nothing in it.
  for (int i = 0; i < 6; ++i) plan[i] = 0;
  if (seats[seat].seatKind <= 10) return;
  int aces[4], singles = 0, avail[4];
  AceCopies(seat, aces, &singles);
  const int startSingles = singles;
  Card pair[2];
  DiscardableCounts(seat, avail, true);
  int r = ChooseSignalPair(seat, avail, aces, singles, true, pair);
  bool relaxed = false;
  // If the strict counts give no pair, the relaxed ones are tried and stay in avail for the passes
  // below.
  if (r == -1) {
    DiscardableCounts(seat, avail, false);
    r = ChooseSignalPair(seat, avail, aces, singles, false, pair);
    relaxed = true;
  }
  int k = 0;
  auto append = [&](Card c) {
    // A 0 must not be stored, since it would end the plan early, and more than six cards do not
    // fit.
    if (c != 0 && k < 6) plan[k++] = c;
  };
  // Appends the lowest card of each suit with a single As and enough to spare. Clearing aces[s]
  // keeps a later pass from adding the same suit again.
  auto pass = [&](int need) {
    for (int s = 0; s < 4; ++s)
      if (aces[s] == 1 && avail[s] >= need) {
        append(NthOfSuit(seat, s, 0));
        --singles;
        --avail[s];
        aces[s] = 0;
      }
  };
  // Suits with more to spare come first. If suits 0 and 2 hold a single As with 1 and 3 spare
  // cards, suit 2 is written by the first pass and suit 0 by the second.
  pass(2);
  pass(1);
  // The working As counts are cleared as each As is shown; whether the
  // pair's suit holds an As is read from the hand.
  const bool pairSuitHoldsAs = r >= 0 && ((seats[seat].rankMasks[kMaskAs] >> (2 * r)) & 3) != 0;
  // Asse still not shown get a second chance with the relaxed counts. The exception is one As left
  // of two while the pair comes from a suit without an As: there the pair stands for it.
  if (singles != 0 && !relaxed && !(startSingles == 2 && r >= 0 && !pairSuitHoldsAs && singles == 1)) {
    DiscardableCounts(seat, avail, false);
    pass(1);
  }
  // The order of the pair depends on the result: reversed when some single As could not be shown,
  // as chosen when all were. With two left and four spare cards in the pair's suit, its fourth and
  // third lowest follow.
  if (singles != 0) {
    append(pair[1]);
    append(pair[0]);
    if (singles == 2 && r >= 0 && avail[r] >= 4) {
      append(NthOfSuit(seat, r, 3));
      append(NthOfSuit(seat, r, 2));
    }
  } else {
    append(pair[0]);
    append(pair[1]);
  }
}

// Finds where the last group of the plan begins, one card or two neighbours of the same suit. For
// suits 1, 0, 0 the answer is 1; an empty plan or a used last entry gives -1.
int DoppelkopfStrategyBrain::EssenerPlanLastGroup(int seat) const {
  const uint8_t* plan = EssenerPlan(seat);
  int e = -1;
  for (int i = 5; i >= 0; --i)
    if (plan[i] != 0) {
      e = i;
      break;
    }
  if (e < 0 || plan[e] == kPlanUsed) return -1;
  if (e == 0) return 0;
  // The used mark is no card code, so it must be caught before EffectiveSuit is asked.
  if (plan[e - 1] == kPlanUsed) return e;
  return EffectiveSuit(plan[e - 1]) == EffectiveSuit(plan[e]) ? e - 1 : e;
}

// Adapts the plan after the seat has played a card of a planned suit. The card is read from
// trickCards, so it must already lie on the table. Seats of kind 10 or below have no plan to
// revise.
void DoppelkopfStrategyBrain::ReviseEssenerPlan(int seat) {
  if (!ValidSeat(seat) || seats[seat].seatKind <= 10 || ReactionMark(seat) != 0) return;
  uint8_t* plan = EssenerPlan(seat);
  const Card justPlayed = static_cast<Card>(trickCards[seat]);
  if (!justPlayed) return;
  const int s = EffectiveSuit(justPlayed);
  int k = -1;
  for (int i = 0; i < 6 && plan[i] != 0; ++i)
    if (plan[i] != kPlanUsed && EffectiveSuit(plan[i]) == s) {
      k = i;
      break;
    }
  // No open entry names this suit, so the plan does not depend on the card.
  if (k < 0) return;
  int g = EssenerPlanLastGroup(seat);
  if (g < 0) return;
  auto drop = [&](int at) {
    if (at + 1 < 6 && plan[at + 1] != 0 && plan[at + 1] != kPlanUsed && plan[at] < plan[at + 1]) {
      const uint8_t t = plan[at];
      plan[at] = plan[at + 1];
      plan[at + 1] = t;
    }
    // Closes the gap by moving the later entries forward; the 0 in the last slot keeps the plan
    // terminated.
    for (int i = at; i < 5; ++i) plan[i] = plan[i + 1];
    plan[5] = 0;
  };
  const Card lowest = LowestOfSuit(seat, s);
  const Card second = NthOfSuit(seat, s, 1);
  int avail[4];
  // The suit is planned only before the last group. With fewer than two cards to spare its entry
  // goes; otherwise the entry is refilled with the lowest card if the planned one was just played.
  if (EffectiveSuit(plan[g]) != s) {
    DiscardableCounts(seat, avail, false);
    if (avail[s] < 2) drop(k);
    else if (plan[k] == justPlayed) plan[k] = lowest;
    return;
  }
  if (k == g) {
    bool holds = plan[g] == justPlayed || (g + 1 < 6 && plan[g + 1] == justPlayed);
    if (!holds) return;
    int aces[4], singles = 0;
    AceCopies(seat, aces, &singles);
    DiscardableCounts(seat, avail, false);
    Card pair[2];
    const int h = ChooseSignalPair(seat, avail, aces, singles, false, pair);
    // A group of one card survives only if ChooseSignalPair would still pick this suit; if not,
    // the 0 ends the plan here. A group of two is refilled with the higher code first.
    if (g + 1 >= 6 || plan[g + 1] == 0) {
      plan[g] = h == s ? lowest : 0;
    } else {
      plan[g] = lowest > second ? lowest : second;
      plan[g + 1] = lowest > second ? second : lowest;
    }
    return;
  }
  DiscardableCounts(seat, avail, false);
  bool shortened = false;
  if (avail[s] < 3) {
    drop(k);
    // The entries behind the dropped one have moved forward by one, so the group index has to move
    // with them.
    --g;
    shortened = true;
  } else if (plan[k] == justPlayed) {
    plan[k] = lowest;
  }
  if (g < 0 || g + 1 >= 6) return;
  const Card a = lowest, b = second;
  // The direction of the pair is part of the signal. An ascending pair stays ascending as long as
  // no entry was dropped; in all other cases the higher code goes first.
  if (!shortened && plan[g] < plan[g + 1]) {
    plan[g] = a < b ? a : b;
    plan[g + 1] = a < b ? b : a;
  } else {
    plan[g] = a > b ? a : b;
    plan[g + 1] = a > b ? b : a;
  }
}

bool DoppelkopfStrategyBrain::PlayPlanDiscard(int seat, Card w) {
  // The plan is played only on the soloist's own leads and only by seats whose switch 0 is on.
  if (leader != partyTable[0] || seats[seat].seatKind <= 10 || !AiSwitch0(seat)) return false;
  uint8_t* plan = EssenerPlan(seat);
  for (int i = 0; i < 6 && plan[i] != 0; ++i) {
    if (plan[i] == kPlanUsed) continue;
    const Card c = plan[i];
    // The entry is marked before the card is tried, so a card that has left the hand or may not be
    // played is used up as well. One entry is tried per call; on failure the other discards
    // follow.
    plan[i] = kPlanUsed;
    return HoldsCard(seat, c) && MayPlayCard(seat, c) && PlayCardCode(seat, c, kReasonEssener);
  }
  return false;
}

bool DoppelkopfStrategyBrain::SpecialDiscards(int seat) {
  // Runs only on a soloist's lead that no partner is winning and while cardSafe is unset.
  if (seats[seat].seatKind <= 10 || leader != partyTable[0] || PartnerWinsTrick() || cardSafe) return false;
  int16_t suits[4];
  if (trickNumber < EndPhaseTrick()) {
    if (DiscardSingleton(seat, false) || DiscardLowest(seat) || RankSuitsByVoids(seat, true) || PlayLeastLikelyToRun(seat))
      return true;
    ListUnvoidedSuits(suits);
    return false;
  }
  // From the end phase on, DiscardLowest and PlayLeastLikelyToRun are no longer asked; their place
  // is taken by the lowest card of a suit without an As, then by PlayLowestOfSuitFromNine.
  return DiscardSingleton(seat, false) || RankSuitsByVoids(seat, true) || PlayLowestOfSuitWithoutAce(seat) ||
         PlayLowestOfSuitFromNine(seat);
}

}  // namespace doppelkopf
