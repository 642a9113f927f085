// Leads of the normal game (the general cascade, the late lead of the end
// phase) and the play of every seat while a Hochzeit is not yet settled.
#include "doppelkopf/play_brain.h"

namespace doppelkopf {

using namespace brain;

// Picks a lead, or a card during an unsettled Hochzeit, by trying one idea after another. A helper
// that returns true has played its card and ends the search, so the order of the calls is the
// ranking of the ideas. LeadLate puts its end-phase plans in front of LeadCard, and
// PlayUnclarifiedHochzeit falls back on LeadCard when its own leads find nothing. A false result
// means that no card went out and the caller may go on.
Card DoppelkopfStrategyBrain::NthOfSuit(int seat, int suit, int k) const {
  // The cards of one suit lie side by side in the hand, so k counts from 0 inside the suit. With
  // three cards held, k runs from 0 to 2; a k of 3 gives 0, the value for no card.
  if (!ValidSeat(seat) || suit < 0 || suit >= kSuitSlots || k < 0 || k >= seats[seat].counts[suit]) return 0;
  return seats[seat].hand[SuitFirstIndex(seat, suit) + k];
}

bool DoppelkopfStrategyBrain::LeadCard() {
  const int seat = Seat();
  const bool a = OpponentsAnnounced();
  const bool b = ArePartiesKnown();
  const bool expert = DeciderAtLeastExpert();
  const int T = Trumps(seat);
  if (LeadTrumpWhenOpponentsShort(seat) || PlayLastSureTrump(seat) || SignalPartyWithWeakHand(seat)) return true;
  if (seats[seat].partyFlag == 0 && povertyExchanged && PlayLowestNineToKing(seat)) return true;
  if (PlayPlainAce(seat, false)) return true;
  if (expert) {
    // The dry run only names the card, so it can be judged before it is committed. An expert takes
    // it this early if it is worth 10 or more; a cheaper one is dropped here, and the suit search
    // gets another turn further down.
    const DryRunChoice r = DryRunMove(seat, [&] { return PlaySafestSuitCard(seat, true); });
    if (r.chosen && CardPoints(r.card) >= 10 && PlayCard(seat, r.place, r.reason)) return true;
    if (PlayFuchsForPartner(seat) || LeadSuitPartnerCanTrump(seat) || LeadHighForPartner(seat)) return true;
    if (a || (trickNumber <= 4 && T >= 6)) {
      if (a && IsInPartyTable(seat) && trickNumber >= EndPhaseTrick() && LeadHighTrump(seat, true, true)) return true;
      if (LeadForPartnerToTrump(seat) || LeadTrumpWhenNoOpponents(seat, false)) return true;
      if (SuitLikelyRuns(kTrumpSuit) && PlayTrumpChoice(seat, kTrumpSuit)) return true;
    }
  } else {
    // Below expert level the bar is exactly 11 points, so an ace passes while a ten, which an
    // expert would accept, does not.
    const DryRunChoice r = DryRunMove(seat, [&] { return PlaySafestSuitCard(seat, b); });
    if (r.chosen && CardPoints(r.card) == 11 && PlayCard(seat, r.place, r.reason)) return true;
    if (PlayFuchsForPartner(seat)) return true;
  }
  if (PlaySafestSuitCard(seat, b)) return true;
  if (PlaySureCard(seat, DeciderAtLeastProLongTerm() && b && !SuitLikelyRuns(kTrumpSuit))) return true;
  if (!expert) {
    if (LeadSuitPartnerCanTrump(seat) || LeadTrumpWhenNoOpponents(seat, false)) return true;
  } else if ((a || trickNumber > 3 || T > TricksLeft() / 2) && LeadTrumpWhenNoOpponents(seat, false)) {
    return true;
  }
  // The division rounds down: with 7 tricks left the half is 3, so a seat with 3 trumps tries its
  // plain cards here, while one with 4 goes on to the later ideas.
  if (TricksLeft() / 2 >= T && (TryBasicLeadMoves() || PlayLowestPlainCard(seat))) return true;
  // A second search makes sense only when b is true, since otherwise the same call with false has
  // already failed above. An expert facing an announcement gets this retry later, after the trump
  // leads.
  if (b && (!expert || !a) && PlaySafestSuitCard(seat, false)) return true;
  if (a && LeadHighestTrumpForPartner(seat)) return true;
  if (LeadSingletonForPartner(seat)) return true;
  const int partner = partners[0];
  // The partner must be the very next seat, so that it plays directly after this lead. The trump
  // is chosen in a dry run and kept only if its class is 1.
  if (expert && ValidSeat(partner) && IsInPartyTable(partner) && partner == NextSeat(seat)) {
    const DryRunChoice r = DryRunMove(seat, [&] { return PlayTrumpChoice(seat, kTrumpSuit); });
    if (r.chosen && CardClassForGame(r.card) == 1 && PlayCard(seat, r.place, r.reason)) return true;
  }
  if (a || !expert) {
    if (PlaySmallTrumpNoSpecial(seat, false) || PlayMiddleTrump(seat, false, true)) return true;
  } else if (T >= 4 && PlaySmallTrumpNoSpecial(seat, false)) {
    return true;
  }
  if (b && expert && a && PlaySafestSuitCard(seat, false)) return true;
  // Without trumps the search has to end in a plain card, because the trump leads of the last line
  // have nothing to play.
  if (T == 0) {
    if (PlaySureCard(seat, true) || TryBasicLeadMoves() || PlayLowestPlainCard(seat)) return true;
  } else if (PlaySureCard(seat, true)) {
    return true;
  }
  return LeadHighTrump(seat, true, true) || PlayWantedValue(seat) || PlayTrumpChoice(seat, kTrumpSuit);
}

bool DoppelkopfStrategyBrain::LeadLate() {
  const int seat = Seat();
  const int T = Trumps(seat);
  const int n = TricksLeft();
  if (seats[seat].seatKind >= 6 && n == 2 && TrumpPlanTwoTricks(seat, 0, false)) return true;
  if (LeadTrumpWhenOpponentsShort(seat)) return true;
  // As many trumps as tricks left means the hand holds nothing but trumps, so the plain-card plans
  // below do not apply.
  if (T == n) return PlayWantedValue(seat) || LeadCard();
  if (seats[seat].seatKind < 6) return LeadCard();
  int own = 0, partner = 0;
  CountTrumpStrength(seat, partners[0], &own, &partner);
  // A hand of two trumps has already left above, so this branch holds one trump and one plain
  // card. If the partner has strength of its own, the plain card is led and the trump stays for
  // the last trick.
  if (T > 0 && n == 2) {
    if (own == 1 && LeadHighestTrumpIfSafe(seat)) return true;
    if (partner <= 0) return LeadCard();
    if (TryBasicLeadMoves() || PlayLowestPlainCard(seat)) return true;
  } else if (T == 2 && own == 1 && LeadHighestTrumpIfSafe(seat)) {
    return true;
  }
  return LeadCard();
}

bool DoppelkopfStrategyBrain::LeadSingletonForPartner(int seat) {
  if (!DeciderAtLeastExpert()) return false;
  const int partner = partners[0];
  if (!ValidSeat(partner) || partner != NextSeat(seat)) return false;
  for (int s = 0; s < 4; ++s) {
    if (s == Game().trumpSuit) continue;
    // The suit must be held exactly once, and at most one of its cards may have been played.
    // Leading that card leaves the seat void in the suit.
    if (seats[seat].counts[s] == 1 && PlayedCountOfPlainSuit(s) <= 1)
      return PlayCard(seat, SuitFirstIndex(seat, s), kReasonLowForPartner);
  }
  return false;
}

bool DoppelkopfStrategyBrain::PlaySafeTrump(int seat, Card card) {
  if (!DeciderAtLeastExpert()) return false;
  const int T = Trumps(seat);
  if (T == 0) return false;
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  const int last = SuitLastIndex(seat, kTrumpSuit);
  // Both copies are accounted for when those played and those held add up to 2. With one in hand
  // and none played the sum is 1, so the other is still with another seat.
  const bool herzTensAccounted = PlayedCopies(kHerzTen) + HeldCount(seat, kHerzTen) == 2;
  int chosen = -1;
  // The walk goes from the strongest trump down and picks the last one before more than two higher
  // cards are out. If those counts are 0, 2 and 5, the trump with 2 is chosen. If the strongest
  // already exceeds 2, or no trump does, nothing is chosen and the caller must try something else.
  for (int i = last; i >= first; --i) {
    const Card c = HandCard(seat, i);
    if (c == kHerzTen && SecondHerzTenWins() && IsTrump(kHerzTen) && TrickPosition(seat) != 4 && !herzTensAccounted)
      return false;
    if (CountHigherCardsOut(seat, c) > 2) {
      if (i < last) chosen = i + 1;
      break;
    }
  }
  if (chosen < 0) return false;
  const Card trump = HandCard(seat, chosen);
  // A card of 0 means there is nothing to beat, as on a lead. If the given card beats the chosen
  // trump, playing that trump would lose the trick, so a stronger one is sought.
  if (card != 0 && CardBeats(card, trump))
    return TryTakeTrick(seat, card, true) || PlayHighestCard(seat, kTrumpSuit);
  return PlayCard(seat, chosen, kReasonSureCard);
}

bool DoppelkopfStrategyBrain::PlayUnclarifiedHochzeit(int seat) {
  const bool expert = DeciderAtLeastExpert();
  const bool secondTen = SecondHerzTenWins();
  const int marrying = soloist;
  if (seat == leader) {
    if (trickNumber >= 3) {
      // Both branches try the same two helpers; only the order differs, with trump first for an
      // expert when the second Herz ten does not win.
      if (expert && !secondTen) {
        if (LeadTrumpSuitValue(seat, true) || TryBasicLeadMoves()) return true;
      } else if (TryBasicLeadMoves() || LeadTrumpSuitValue(seat, true)) {
        return true;
      }
      if (PlayLowestPlainCard(seat)) return true;
    }
    if (expert && seat != marrying) {
      if (secondTen) {
        if (PlayPlainAce(seat, true)) return true;
        if (HeldCount(seat, kHerzTen) == 2 && PlayHighestCard(seat, kTrumpSuit)) return true;
        if (PlaySafestSuitCard(seat, false)) return true;
      } else {
        if (PlayPlainAce(seat, true)) return true;
        if (HoldsTopCardOfSuit(kTrumpSuit) && (PlaySafeTrump(seat, 0) || PlayHighestCard(seat, kTrumpSuit))) return true;
      }
    }
    if (PlayPlainAce(seat, false)) return true;
    if (seat == marrying) {
      if (PlayFuchsForPartner(seat) || PlaySafestSuitCard(seat, false) || PlaySureCard(seat, false) ||
          LeadSuitPartnerCanTrump(seat) || LeadTrumpSuitValue(seat, true))
        return true;
    } else if (expert && (PlaySafestSuitCard(seat, false) || TryBasicLeadMoves())) {
      return true;
    }
    return LeadCard();
  }
  const Card w = TrickWinningCard();
  const int s = LedSuit();
  if (CanFollowLead(seat)) {
    if (s == kTrumpSuit) {
      if (seat == marrying) {
        return LeadTrumpSuitValue(seat, true) || PlayTrumpChoice(seat, kTrumpSuit) || PlayPlainAce(seat, false) ||
               PlayLowestPlainCard(seat);
      }
      if (seats[seat].seatKind >= 6 && HoldsTopCardOfSuit(kTrumpSuit) && !secondTen && CanBeatCard(w)) {
        if (DeciderAtLeastProLongTerm() && TrickPosition(seat) == 4 && TryTakeTrick(seat, w, true)) return true;
        if (PlaySafeTrump(seat, w) || PlayHighestCard(seat, kTrumpSuit)) return true;
      }
      if (expert && TrickPosition(seat) == 2 && PlayTrumpChoice(seat, kTrumpSuit)) return true;
      return FollowTrumpLead(Led());
    }
    const bool lowWin = IsTrump(w) || !CanBeatCard(w);
    // PlayTrumpChoice also serves plain suits, despite its name. The marrying seat turns the usual
    // choice round: it plays high when it cannot win and uses PlayTrumpChoice when it could, which
    // fits a contract where another seat has to win a trick to become the partner.
    if (seat == marrying) return lowWin ? PlayHighestCard(seat, s) : PlayTrumpChoice(seat, s);
    return lowWin ? PlayTrumpChoice(seat, s) : PlayHighestCard(seat, s);
  }
  if (seat != partyTable[0]) {
    // A void seat other than partyTable[0] trumps in only while no trump is winning; after that it
    // tries to take the trick by the plain helper before it falls back on PlayVoid.
    if (!IsTrump(w) && LeadTrumpSuitValue(seat, true)) return true;
    if (TryTakeTrickPlain(seat, w)) return true;
  } else if (DeciderAtLeastProLongTerm() && trickNumber == 1 && LeadTrumpSuitValue(seat, true)) {
    return true;
  }
  return PlayVoid(w);
}

}  // namespace doppelkopf
