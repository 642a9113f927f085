// The first playing level of the Doppelkopf computer player: the soloist's
// card play in every solo, the convention switches the play and the party
// reading consult, and the guard that keeps every computed card legal.
#include "doppelkopf/play_brain.h"


namespace doppelkopf {

using namespace brain;

// ---- helpers ----

int DoppelkopfBrainLayer1::PlaceOf(int seat, Card card) const {
  // An empty place also holds 0, so a search for card 0 would find a gap in the hand; it is
  // rejected first.
  if (!ValidSeat(seat) || card == 0) return -1;
  // The deck has two copies of each card, and the lower place is returned when both are held.
  for (int i = 0; i < kHandPlaces; ++i)
    if (seats[seat].hand[i] == card) return i;
  return -1;
}

// Empty places are skipped, so this is the first card still held and not simply place 0. An empty
// hand gives 0.
Card DoppelkopfBrainLayer1::FirstCard(int seat) const {
  for (Card c : seats[seat].hand)
    if (c) return c;
  return 0;
}

// Gives 0 when fewer than two cards are left, so callers that need a pair must test for it.
Card DoppelkopfBrainLayer1::SecondCard(int seat) const {
  bool first = true;
  for (Card c : seats[seat].hand) {
    if (!c) continue;
    if (!first) return c;
    first = false;
  }
  return 0;
}

// ---- the legal-card guard ----

bool DoppelkopfBrainLayer1::PlayCard(int seat, int place, int reason) {
  // The check covers only a computed choice of an existing card. A person's move, a bad seat, a
  // bad place or an empty place goes straight on to the base method.
  if (reason != kPersonReason && ValidSeat(seat) && place >= 0 && place < kHandPlaces) {
    const Card c = seats[seat].hand[place];
    if (c && !MayPlayCard(seat, c)) {
      // Only the first refusal is reported, later ones are just counted. Returning false lets the
      // calling cascade go on to its next idea instead of ending without a card.
      if (++refusedCardCount == 1) ReportInternalError("DoppelkopfBrain: a move chose a card the seat may not play");
      return false;
    }
  }
  return FourSeatBrain::PlayCard(seat, place, reason);
}

bool DoppelkopfBrainLayer1::PlayFirstLegalCard(int seat) {
  if (!ValidSeat(seat)) return false;
  // The flag is cleared before the search so that the fallback card is not handled as part of a
  // dry run. The base PlayCard is called directly because MayPlayCard has already been asked.
  dryRunFlag = 0;
  for (int i = 0; i < kHandPlaces; ++i) {
    const Card c = seats[seat].hand[i];
    if (c && MayPlayCard(seat, c) && FourSeatBrain::PlayCard(seat, i, kReasonFallback)) return true;
  }
  return false;
}

// ---- the soloist ----

bool DoppelkopfBrainLayer1::FleischloserSoloistPlay() {
  const int seat = Seat();
  if (seat == leader) return FleischloserSoloistLead();
  const Card w = TrickWinningCard();
  return CanFollowLead(seat) ? FleischloserSoloistFollow(w) : SoloistCannotFollow(w);
}

bool DoppelkopfBrainLayer1::FleischloserSoloistLead() {
  const int seat = Seat();
  const Card r = RunRuleScript(seat);
  // A code of 0 means that the script has no suggestion. A suggestion that cannot be played does
  // not end the lead either; the search below still runs.
  if (r && PlayCardCode(seat, r, kReasonStrategy)) return true;
  const SuitEvaluation sum = SumSuitEvaluations(seats[seat].evaluations);
  const int likely = sum.likelyTricks;
  const int level = LeadPlanLevel();
  // The more tricks are likely, the sooner the long suit is led. With 6 likely tricks in trick 3
  // the left side is 4: a level of 3 puts the single ace first, a level of 4 puts the best suit
  // first.
  if (13 - likely - trickNumber > level) {
    if (PlaySingleAce(seat)) return true;
    const int asMask = seats[seat].rankMasks[kMaskAs];
    // Bits 0, 2, 4 and 6 must all be set; a mask of 0x54 lacks bit 0 and fails.
    if ((asMask & 0x55) == 0x55 && TryBasicLeadMoves()) return true;
    if (BestSuitByRunPercent()) return true;
  } else {
    if (BestSuitByRunPercent()) return true;
    if (PlaySingleAce(seat)) return true;
  }
  return PlaySureCard(seat, true) || PlayLowestPlainCard(seat);
}

bool DoppelkopfBrainLayer1::FleischloserSoloistFollow(Card w) {
  const int seat = Seat();
  const int s = EffectiveSuit(w);
  return TakeWithSureCard(seat, s, w) || PlayTrumpChoice(seat, s);
}

bool DoppelkopfBrainLayer1::SoloistCannotFollow(Card w) {
  const int seat = Seat();
  const int position = TrickPosition(seat);
  // The discard helpers' final result is not kept here. Whether a card went out is read from
  // Played below, which also guards against playing a second one.
  if (position >= 2 && position <= 4) {
    if (!ChooseDiscard(seat, true)) DiscardFullLeastLikelyToRun(seat);
  }
  if (Played(seat)) return true;
  // If no discard was made, each held suit is tried from trump downwards, so one refused choice
  // does not leave the seat without a card.
  for (int s = kTrumpSuit; s >= 0; --s)
    if (seats[seat].counts[s] > 0 && PlayTrumpChoice(seat, s)) return true;
  return false;
}

bool DoppelkopfBrainLayer1::SoloistPlay() {
  const int seat = Seat();
  if (seat == leader) return SoloistLead();
  const Card w = TrickWinningCard();
  return CanFollowLead(seat) ? SoloistFollow(w) : SoloistVoid(w);
}

bool DoppelkopfBrainLayer1::SoloistPlayLate() {
  const int seat = Seat();
  if (seat == leader) return SoloistLeadLate();
  const Card w = TrickWinningCard();
  return CanFollowLead(seat) ? SoloistFollowLate(w) : PlayWhenVoidLate(w);
}

bool DoppelkopfBrainLayer1::SoloistLead() {
  const int seat = Seat();
  const bool o = OpponentsAnnounced();
  const Card r = RunRuleScript(seat);
  if (r && PlayCardCode(seat, r, kReasonStrategy)) return true;
  if (LeadTrumpWhenOpponentsShort(seat) || PlayLastSureTrump(seat)) return true;
  if (DeciderAtLeastExpert()) {
    if (o && LeadHighTrump(seat, false, false)) return true;
    if (PlayPlainAce(seat, false)) return true;
    if (o && LeadHighTrump(seat, false, true)) return true;
    if (EarlyTrumpLead(seat)) return true;
    if (!o) {
      if (LeadHighTrump(seat, false, true)) return true;
    } else if (Trumps(seat) >= 4) {
      // The game kind is masked before the comparison, so other bits in the field do not disturb
      // it. A Reines Farbsolo uses the ordinary trump choice, the other solos give up the second
      // highest trump.
      const bool played = (Game().kind & kGameKindBits) == kKindReinesFarbsolo ? PlayTrumpChoice(seat, kTrumpSuit)
                                                                               : PlaySecondHighestCard(seat, kTrumpSuit);
      if (played) return true;
    }
  } else {
    if (LeadHighTrump(seat, true, true) || PlayPlainAce(seat, false) || LeadHighTrump(seat, false, true)) return true;
  }
  // This decides when the middle trump is led: before the sure cards if the opponents have
  // announced or the compulsory solo rule is off, otherwise after them.
  const bool keep = o || !CompulsorySoloRule();
  // With one trump held and one outstanding, leading it would stake the last trump on a single
  // duel, so this early lead is left out.
  if (keep && !(Trumps(seat) == 1 && OutstandingCountOfSuit(kTrumpSuit) == 1) && PlayMiddleTrump(seat, false, false))
    return true;
  if (PlaySureCard(seat, true) || PlaySafestSuitCard(seat, false)) return true;
  if (!keep && PlayMiddleTrump(seat, false, true)) return true;
  return TryBasicLeadMoves() || PlayLowestPlainCard(seat) || PlayWantedValue(seat) || PlayTrumpChoice(seat, kTrumpSuit);
}

bool DoppelkopfBrainLayer1::SoloistLeadLate() {
  const int seat = Seat();
  if (LeadTrumpWhenOpponentsShort(seat) || PlayLastSureTrump(seat) || LeadHighTrump(seat, true, true) ||
      PlayPlainAce(seat, false))
    return true;
  // In the same one-against-one position the late lead asks for a high trump and does not fall
  // back on the middle trump.
  if (OutstandingCountOfSuit(kTrumpSuit) == 1 && Trumps(seat) == 1) {
    if (LeadHighTrump(seat, false, true)) return true;
  } else if (PlayMiddleTrump(seat, false, true)) {
    return true;
  }
  return PlaySafestSuitCard(seat, true) || PlaySureCard(seat, true) || PlaySafestSuitCard(seat, false) ||
         TryBasicLeadMoves() || PlayLowestPlainCard(seat) || PlayWantedValue(seat) ||
         PlayTrumpChoice(seat, kTrumpSuit);
}

bool DoppelkopfBrainLayer1::SoloistFollow(Card w) {
  const int seat = Seat();
  const int s = EffectiveSuit(w);
  const int l = LedSuit();
  if (l == kTrumpSuit && s == kTrumpSuit) {
    if (TryTakeTrickPlain(seat, w) || FollowWithTrumpOrWanted(seat, w)) return true;
  } else if (l != kTrumpSuit && s == kTrumpSuit) {
    // A plain suit was led and has been trumped. The seat must still follow, and no card of the
    // led suit can beat a trump, so no attempt is made to win.
    if (PlayTrumpChoice(seat, l)) return true;
  } else if (TakeWithSureCard(seat, s, w) || TakeTrickSensibly(seat, w)) {
    return true;
  }
  return PlayTrumpChoice(seat, s);
}

bool DoppelkopfBrainLayer1::SoloistFollowLate(Card w) {
  const int seat = Seat();
  // Only a trump lead that a trump is winning is treated differently in the end phase. The other
  // cases use the ordinary follow.
  if (!(LedSuit() == kTrumpSuit && EffectiveSuit(w) == kTrumpSuit)) return SoloistFollow(w);
  return TryTakeTrickPlain(seat, w) || LeadTrumpFromTwoB(seat) || FollowWithTrumpOrWanted(seat, w) ||
         PlayLowestPlainCard(seat);
}

bool DoppelkopfBrainLayer1::SoloistVoid(Card w) {
  const int seat = Seat();
  const int q = TrickPosition(seat);
  const int t = Trumps(seat);
  const int out = OutstandingCountOfSuit(kTrumpSuit);
  const bool o = OpponentsAnnounced();
  const int p = TrickPoints(false);
  if (q == 2 || q == 3) {
    if (t == 0) {
      SoloistCannotFollow(w);
    } else if (IsTrump(w)) {
      // A trump is already winning, so only a higher trump helps. If none is played, a low plain
      // card is tried and the trumps stay in hand.
      if (CanBeatCard(w) && (TryTakeTrickPlain(seat, w) || LeadHighTrump(seat, false, true))) return true;
      PlayLowestPlainCard(seat);
    } else {
      const int s = EffectiveSuit(w);
      if (q == 3 && DeciderAtLeastProLongTerm()) {
        // Trumping in third seat leaves one player behind who may still overtrump. If the suit is
        // likely to run or trump is not, 15 points are worth a trump, while at 14 a singleton is
        // thrown away instead.
        if (SuitLikelyRuns(s) || !SuitLikelyRuns(kTrumpSuit)) {
          if (p >= 15 ? LeadTrumpSuitValue(seat, true) : DiscardSingleton(seat, false)) return true;
        } else if (o || p >= 15) {
          if (LeadHighTrump(seat, false, true)) return true;
        } else if (out > 0 && out >= t && DiscardSingleton(seat, false)) {
          return true;
        }
      }
      // Holding the top trump and more trumps than are still out, such as 5 against 3, the seat
      // can afford to spend one here.
      if (out > 0 && out < t && HoldsTopCardOfSuit(kTrumpSuit) && PlayTrumpChoice(seat, kTrumpSuit)) return true;
      if (PlayDryRunChoice(seat, w) || PlayLowestPlainCard(seat)) return true;
    }
  } else if (q == 4) {
    if (t == 0) {
      SoloistCannotFollow(w);
    } else if (!CanBeatCard(w)) {
      // In last seat a trick that cannot be beaten is lost for certain, so the choice is only
      // which card to part with.
      if (!ChooseDiscard(seat, true)) DiscardFullLeastLikelyToRun(seat);
    } else {
      if (PlaySpecialPointCardC(seat, w, HeldSpecialPointFlags(seat))) return true;
      // The last seat knows the full value of the trick before its own card. Without an
      // announcement 10 points are enough to try for it, while at 9 the soloist discards and keeps
      // the trump.
      if (o || p >= 10) {
        if (DeciderAtLeastProLongTerm() &&
            (PlayForPointsNeeded(seat, kTrumpSuit, LowestTrumpCard(Game().trumpSuit, Game().kind)) ||
             TrumpChoiceByPosition(seat, p, 4)))
          return true;
        if (TryTakeTrickPlain(seat, w) || ChooseDiscard(seat, true) || PlayLowestPlainCard(seat)) return true;
      } else if (ChooseDiscard(seat, true) || PlayLowestPlainCard(seat)) {
        return true;
      }
    }
  }
  // Several branches above ignore what their helper returned, so Played decides whether a card is
  // still owed.
  if (Played(seat)) return true;
  return PlayDryRunChoice(seat, w);
}

bool DoppelkopfBrainLayer1::PlayWhenVoidLate(Card w) {
  const int seat = Seat();
  if (TrickPosition(seat) == 4 && Trumps(seat) == 1 && OutstandingCountOfSuit(kTrumpSuit) == 0 && TricksLeft() == 2) {
    const Card plain = FirstCard(seat);
    const Card trump = SecondCard(seat);
    // The cards are taken in hand order, and the test makes sure that this order is plain card
    // first, trump second before the plan relies on it.
    if (plain && trump && !IsTrump(plain) && IsTrump(trump)) {
      bool played;
      // No other trump is out and the plain card is the top of its suit, so trumping now and
      // leading that card next wins both tricks.
      if (HoldsTopCardOfSuit(EffectiveSuit(plain))) {
        played = TryTakeTrickPlain(seat, w);
      } else {
        const int p = TrickPoints(false);
        // The other three have played to this trick, so what remains after the taken points, this
        // trick and the own two cards is their share of the last trick. With 190 taken, a trump of
        // 3, a plain card of 4 and 14 in the trick, rest is 29; 14 is less, so the plain card goes
        // now and the trump waits.
        const int rest = 240 - TotalPointsTaken() - CardPoints(trump) - CardPoints(plain) - p;
        played = p < rest ? PlayCardIfHeld(seat, plain) : TryTakeTrickPlain(seat, w);
      }
      if (played) return true;
    }
  }
  return SoloistVoid(w);
}

}  // namespace doppelkopf
