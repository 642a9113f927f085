// The card-play moves of the first Schafkopf level: the core moves adapted
// to the called-ace game and the small moves the strategies combine.
#include "schafkopf/schafkopf_brain.h"

namespace schafkopf {

using namespace brain;

// While the partner is unknown and a seat other than the deciding one has led the called suit for
// the first time, the declarer gets yes only if fewer than two cards of that suit have been
// played. The As of the suit must also be unplayed for this case. Every other situation falls
// through to the general four-seat test, and only that test looks at card and flag.
bool SchafkopfBrainBase::IsCardSafe(Card card, bool flag) {
  const int cs = called.suit;
  if (!ArePartiesKnown() && !IsSoloGame() && leader != decidingSeat && cs >= 0 && ValidSeat(leader)) {
    const Card lead = static_cast<Card>(trickCards[leader]);
    if (lead && EffectiveSuit(lead) == cs && !SuitLedBefore(cs) && !IsCardPlayed(MakeCard(cs, kPosAs), false) &&
        IsDeclarer(decidingSeat))
      return PlayedCountOfSuit(cs) < 2;
  }
  return FourSeatBrain::IsCardSafe(card, flag);
}

// Adjusts a play that is already chosen, for the game in which two partner cards, not a called
// suit, fix the party. If the choice is the watched Ober and the seat also holds the Eichel Ober,
// the play moves one place further in the hand and is marked as a party signal.
void SchafkopfBrainBase::ApplyPlayConvention(int seat, int* place, int* reason) {
  if (called.suit >= 0 || !IsRufspiel() || !ValidSeat(seat)) return;
  const Card p1 = PartnerCard(0), p2 = PartnerCard(1);
  if (p1 != kEichelOber && p2 != kEichelOber) return;
  const Card other = p1 == kEichelOber ? p2 : p1;
  // With Eichel and Gras Ober as partner cards the Herz Ober is watched; with the Eichel Ober and
  // some other card it is the Gras Ober.
  const Card watched = other == kGrasOber ? kHerzOber : kGrasOber;
  // Place 7 is excluded because the code below reads place + 1 and may select it in an eight-card
  // hand.
  if (*place < 0 || *place >= 7 || seats[seat].hand[*place] != watched) return;
  if (ArePartiesKnown() || IsInPartyTable(seat) || !HoldsCardCode(seat, kEichelOber)) return;
  if (seats[seat].hand[*place + 1] == 0) return;
  ++*place;
  *reason = kReasonSignalParty;
}

// A seat whose partyFlag is 0 just plays the called suit. A flagged seat shows its party with a
// black Ober when no suit is called, otherwise with the called card, or it runs away with that
// suit. The result is true only if a card was really played, so the caller can go on to other
// moves after false.
bool SchafkopfBrainBase::SignalPartyWithWeakHand(int seat) {
  if (!ValidSeat(seat) || pendingAnnouncement[seat] != -1 || !IsRufspiel() || IsInPartyTable(seat)) return false;
  const int cs = called.suit;
  if (seats[seat].partyFlag == 0) {
    return cs >= 0 && SuitCount(seat, cs) > 0 && PlayTrumpChoice(seat, cs);
  }
  if (cs < 0) {
    // Before the end phase, a hand with at most one Ober and at most one Unter holds the signal
    // back unless it is leading and the trick number is 3 or more.
    if (trickNumber < EndPhaseTrick() && OberCount(seat) < 2 && UnterCount(seat) < 2) {
      if (seat != leader || trickNumber < 3) return false;
    }
    const int n = SuitCount(seat, kTrumpSuit);
    const int first = SuitFirstIndex(seat, kTrumpSuit);
    // The scan runs from the last trump place to the first, so of two matching Obers the one at
    // the higher place is played.
    for (int i = first + n - 1; i >= first; --i) {
      const Card c = HandCard(seat, i);
      if (c == kEichelOber || c == kGrasOber) return PlayPlace(seat, i, kReasonSignalParty);
    }
    return false;
  }
  // From expert level on, both the signal and the running away wait for trick number 5 and for a
  // hand with exactly one card of the called suit.
  if (DeciderAtLeastExpert() && (trickNumber < 5 || SuitCount(seat, cs) != 1)) return false;
  // Four or more cards of the called suit under rule set 2, or a suit that is unlikely to run,
  // rule out showing the called card. The seat may then only lead the suit from its first place,
  // or decline.
  if ((SuitCount(seat, cs) > 3 && RuleSet() == 2) || !SuitLikelyRuns(cs)) {
    if (seat == leader && RuleWord(94) == 0 && SuitCount(seat, cs) > 0)
      return PlayPlace(seat, SuitFirstIndex(seat, cs), kReasonRunAway);
    return false;
  }
  const Card c = CalledCardCode();
  return c && HoldsCardCode(seat, c) && PlayCardCode(seat, c, kReasonSignalParty);
}

bool SchafkopfBrainBase::FollowWithTrumpOrWanted(int seat, Card card) {
  if (!ValidSeat(seat)) return false;
  // In a solo, against a trump Ober, or against a card the seat cannot beat, no attempt to win is
  // made and the ordinary trump choice decides.
  if (IsSoloGame() || (IsValidCard(card) && Position(card) == kPosDame && IsTrump(card)) || !CanBeatCard(card))
    return PlayTrumpChoice(seat, kTrumpSuit);
  const bool partnerWins = PartnerWinsTrick();
  if (!partnerWins) {
    const int o = OberCount(seat);
    int strong = o;
    strong += HoldsCardCode(seat, MakeCard(kEichel, kPosBube)) + HoldsCardCode(seat, MakeCard(kGras, kPosBube));
    if (o < 2 && CardBeats(card, MakeCard(kSchellen, kPosBube)) && strong > 3 && TryTakeTrickPlain(seat, card))
      return true;
    const int n = SuitCount(seat, kTrumpSuit);
    const Card low = LowestOfSuit(seat, kTrumpSuit);
    // Here even the lowest trump is a 10 or As. With two trumps the seat tries to win unless it
    // holds the top one; with more it first needs an Unter that the given card does not beat.
    if (n >= 2 && low && (Position(low) == kPosTen || Position(low) == kPosAs)) {
      if (n == 2) {
        if (!HoldsTopCardOfSuit(kTrumpSuit) && TryTakeTrickPlain(seat, card)) return true;
      } else {
        const int first = SuitFirstIndex(seat, kTrumpSuit);
        for (int i = first + 1; i < first + n; ++i) {
          const Card c = HandCard(seat, i);
          if (Position(c) == kPosBube && !CardBeats(card, c) && TryTakeTrickPlain(seat, card)) return true;
        }
      }
    }
    if (cardSafe) {
      const Card as = CardOfRuleTrumpSuit(kPosAs);
      if (HoldsCardCode(seat, as) && IsTrump(as) && PlayCardIfHeld(seat, as)) return true;
    }
  }
  return PlayTrumpChoice(seat, kTrumpSuit);
}

// Gets rid of a 10 or As. If the two direct discards fail, each plain suit is measured by the
// share of its cards still outstanding, and the suit with the lowest share gives up its card,
// since it is the least likely to run.
bool SchafkopfBrainBase::DiscardFullLeastLikelyToRun(int seat) {
  if (!ValidSeat(seat)) return false;
  if (DiscardCardValue(seat, kRankTen, false) || DiscardCardValue(seat, kRankAs, false)) return true;
  float share[4];
  for (int s = 0; s < 4; ++s) {
    const int held = SuitCount(seat, s);
    if (s == Game().trumpSuit || held == 0) {
      // A share of 1 takes trumps and empty suits out of both searches, which accept only smaller
      // shares.
      share[s] = 1.0f;
      continue;
    }
    const int size = SuitSizeInDeck(s, Game().trumpSuit, Game().kind);
    share[s] = size > 0 ? static_cast<float>(OutstandingCountOfSuit(s)) / static_cast<float>(size) : 1.0f;
    if (DeciderAtLeastProLongTerm() && !EstimatesBelow(s, 55)) share[s] /= 4.0f;
    // A lone 10 is pushed far forward: with 4 of 8 cards outstanding its share falls from 0.5 to
    // 0.5 / 100 + 0.02 = 0.025.
    if (held == 1 && Position(HighestOfSuit(seat, s)) == kPosTen) share[s] = share[s] / 100.0f + 0.02f;
  }
  int best = -1;
  for (int s = 0; s < 4; ++s)
    if (share[s] < 1.0f && Position(HighestOfSuit(seat, s)) == kPosTen && (best < 0 || share[s] < share[best])) best = s;
  if (best >= 0 && share[best] < 0.6f) return PlayPlace(seat, SuitLastIndex(seat, best), kReasonThrowFull);
  best = -1;
  for (int s = 0; s < 4; ++s) {
    if (share[s] >= 1.0f) continue;
    const Card top = HighestOfSuit(seat, s);
    const bool ten = Position(top) == kPosTen;
    const bool as = Position(top) == kPosAs && PlayedCardEarlier(seat, top);
    if ((ten || as) && (best < 0 || share[s] < share[best])) best = s;
  }
  if (best < 0 || share[best] >= 0.55f) return false;
  int place = SuitLastIndex(seat, best);
  if (SuitCount(seat, best) > 1 && Position(HandCard(seat, place)) == kPosTen && !PartnerWinsTrick() && !cardSafe)
    --place;
  return PlayPlace(seat, place, kReasonThrowFull);
}

// Picks the declarer's discard under rule set 1 when card belongs to the called suit, that suit
// has not been led before and the declarer cannot follow. It returns the card and sets *place; on
// -1 *place keeps its old value.
int SchafkopfBrainBase::SubstituteCard(int seat, Card card, int* place, Card winning) {
  const int cs = called.suit;
  if (RuleSet() != 1 || cs < 0 || !ValidSeat(seat) || seat == leader || !IsDeclarer(seat)) return -1;
  if (!IsValidCard(card) || EffectiveSuit(card) != cs || SuitLedBefore(cs) || IsSoloGame()) return -1;
  if (SuitCount(seat, cs) >= 2 || CanFollowLead(seat)) return -1;
  const int trumpSuit = RuleTrumpSuit();
  // The first pass takes only plain cards outside the trump suit and the called suit. If there are
  // none, the second pass gives up the lowest card of the trump suit.
  auto usable = [&](Card c) { return c && !IsTrump(c) && RawSuit(c) != trumpSuit && RawSuit(c) != cs; };
  // A called suit card worth 10 points or more, or a partner who is winning safely, calls for the
  // highest discard, otherwise for the lowest. Strict comparisons keep the first of two equals.
  const bool high = CardPoints(card) >= 10 || (PartnerWinsTrick() && IsCardSafeInTrick(winning));
  int chosen = -1;
  for (int i = 0; i < 8; ++i) {
    const Card c = seats[seat].hand[i];
    if (!usable(c)) continue;
    if (chosen < 0 || (high ? Position(c) > Position(seats[seat].hand[chosen]) : Position(c) < Position(seats[seat].hand[chosen])))
      chosen = i;
  }
  if (chosen < 0) {
    for (int i = 0; i < 8; ++i) {
      const Card c = seats[seat].hand[i];
      if (!c || RawSuit(c) != trumpSuit || RawSuit(c) == cs) continue;
      if (chosen < 0 || Position(c) < Position(seats[seat].hand[chosen])) chosen = i;
    }
  }
  if (chosen < 0) return -1;
  *place = chosen;
  return seats[seat].hand[chosen];
}

// Offers the next trump in the hand instead of a losing one. Both must lose to best, and no
// unplayed card may lie between them, so they are equal in strength for the rest of the round.
int SchafkopfBrainBase::SubstituteTrump(int seat, Card card, Card best) {
  if (!ValidSeat(seat) || !IsValidCard(card) || !IsValidCard(best) || !IsTrump(card) || !IsTrump(best)) return -1;
  if (!CardBeats(best, card) || PartnerWinsTrick()) return -1;
  int place = -1;
  for (int i = 0; i < 8; ++i)
    if (seats[seat].hand[i] == card) place = i;
  if (place < 0 || place + 1 >= 8) return -1;
  const Card r = seats[seat].hand[place + 1];
  if (!r || !IsTrump(r)) return -1;
  const int below = NextLowerCard(r);
  if (below <= 0 || HighestUnplayedAtOrBelow(static_cast<Card>(below)) != card) return -1;
  // The exchange may cost one point at most: a 10 may become an As (10 against 11), but a Koenig
  // may not become a 10 (4 against 10).
  if (CardBeats(best, r) || CardPoints(card) < CardPoints(r) - 1) return -1;
  return r;
}

// ---- moves added by the base level ----

bool SchafkopfBrainBase::LeadSingletonToVoid(int seat) {
  // This lead is for the declarer's partner while the parties are still unknown.
  if (IsSoloGame() || ArePartiesKnown() || IsDeclarer(seat) || !IsInPlayingParty(seat)) return false;
  // With 2 trumps in hand the limit is 3 * 2 + 1 = 7, so at least 8 trumps must be outstanding.
  if (3 * SuitCount(seat, kTrumpSuit) + 1 >= OutstandingCountOfSuit(kTrumpSuit)) return false;
  for (int s = 0; s < 4; ++s) {
    if (s == Game().trumpSuit || SuitCount(seat, s) != 1) continue;
    // A lone As or 10 is not led, nor a suit of which two or more cards have gone. The first suit
    // that passes settles the result, even if the play fails.
    if (CardPoints(LowestOfSuit(seat, s)) > 4 || PlayedCountOfSuit(s) > 1) continue;
    return PlayTrumpChoice(seat, s);
  }
  return false;
}

bool SchafkopfBrainBase::LeadBySequenceOrHighCard(int seat) {
  return LeadTacticSequence(seat) || LeadHighFromChosenSuitsB(seat, true) || LeadHighFromChosenSuitsB(seat, false);
}

bool SchafkopfBrainBase::DeclarerLeadsCalledSuit(int seat) {
  const int cs = called.suit;
  if (!IsRufspiel() || ArePartiesKnown() || !IsDeclarer(seat) || RuleWord(708) != 0 || cs < 0) return false;
  if (SuitCount(seat, cs) == 0) return false;
  const int out = OutstandingCountOfSuit(kTrumpSuit);
  // Either all trumps are gone and the suit is new, or at least four are outstanding and the best
  // card of the suit is worth 4 points or more. With one to three outstanding the declarer waits.
  if ((out == 0 && !SuitLedBefore(cs)) || (out >= 4 && CardPoints(HighestOfSuit(seat, cs)) > 3))
    return PlayHighestCard(seat, cs);
  return false;
}

bool SchafkopfBrainBase::TakeTrickWithCard(int seat, Card card) {
  if (IsValidCard(card) && IsTrump(card) && !CanBeatCard(card)) return false;
  return TakeTrickToWin(seat, card) || TryTakeTrickPlain(seat, card);
}

bool SchafkopfBrainBase::PlayHighTrumpSuitCard(int seat, Card card) {
  if (IsSoloGame() || (OpponentStillToPlay() && SuitLikelyRuns(kTrumpSuit))) return false;
  for (int rank : {kPosAs, kPosTen}) {
    const Card c = CardOfRuleTrumpSuit(rank);
    // Leaving at once is enough, because a card that beats the trump As beats the trump 10 as
    // well.
    if (IsValidCard(card) && CardBeats(card, c)) return false;
    if (HoldsCardCode(seat, c) && PlayCardCode(seat, c, kReasonTrumpValue)) return true;
  }
  return false;
}

bool SchafkopfBrainBase::HoldsGuardedTen(int seat, Card card) const {
  if (!ValidSeat(seat) || !IsValidCard(card)) return false;
  const int e = EffectiveSuit(card);
  // The suit must consist of the 10 and exactly one other card while its As is unplayed. Trumps
  // count as one suit, so for them the As of the rule trump suit is checked.
  if (seats[seat].counts[e] != 2) return false;
  bool ten = false;
  for (int i = 0; i < 8; ++i) {
    const Card c = seats[seat].hand[i];
    ten = ten || (c && EffectiveSuit(c) == e && Position(c) == kPosTen);
  }
  return ten && !IsCardPlayed(MakeCard(e == kTrumpSuit ? RuleTrumpSuit() : e, kPosAs), false);
}

}  // namespace schafkopf
