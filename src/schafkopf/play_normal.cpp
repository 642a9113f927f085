// Card choice of a computer seat in the Rufspiel and in the partner-card
// game while its partner is open. Each routine plays one card through a
// move of the core (which records it with its reason) and answers true, or
// plays nothing and answers false so that the next rule is tried.
#include "schafkopf/schafkopf_brain.h"

#include "platform/core/rule_records.h"

namespace schafkopf {

using namespace brain;

// True only for a plain lead that a trump now holds; an empty trick or a trump lead gives false.
bool SchafkopfBrainTactics::TrickTrumped() const {
  const Card best = BestCard();
  const Card lead = Lead();
  return best && lead && IsTrump(best) && !IsTrump(lead);
}

// Plays for real the move a trial left in dryRunIndex and dryRunReason. It must follow its own
// DryRun before another one replaces them; a negative index means that the trial found no card.
bool SchafkopfBrainTactics::ReplayDryRun() {
  const int d = decidingSeat;
  if (!ValidSeat(d) || dryRunIndex < 0) return false;
  return PlayCard(d, dryRunIndex, dryRunReason);
}

bool SchafkopfBrainTactics::PlayEarly(int seat) {
  // An unresolved Hochzeit comes before the usual split into leading, following and discarding,
  // because partner rules do not apply the same way yet.
  if (IsUnresolvedHochzeit()) return PlayOpenHochzeit(seat);
  if (seat == leader) return LeadNormal();
  if (CanFollowLead(seat)) return FollowNormal(Lead(), BestCard());
  return CannotFollow(BestCard());
}

bool SchafkopfBrainTactics::PlayMiddle(int seat) {
  if (seat == leader) return LeadNormal();
  if (CanFollowLead(seat)) return FollowNormalMiddle(Lead(), BestCard());
  return CannotFollow(BestCard());
}

bool SchafkopfBrainTactics::PlayLate(int seat) {
  if (seat == leader) return LeadNormalLate();
  if (CanFollowLead(seat)) return FollowNormalLate(Lead(), BestCard());
  return CannotFollowLate(BestCard());
}

// Works through the leads from the most specific to the most general. Where a card must be looked
// at before it is committed, a DryRun picks it and ReplayDryRun plays it.
bool SchafkopfBrainTactics::LeadNormal() {
  const int d = Decider();
  if (LeadTrumpWhenOpponentsShort(d) || LeadSingletonToVoid(d) || SignalPartyWithWeakHand(d)) return true;
  const int trumps = Trumps();
  const int out = OutstandingCountOfSuit(kTrumpSuit);
  // A lone trump is led here only while at least two others are out.
  if (trumps == 1 && out > 1 && PlayLastSureTrump(d)) return true;
  if (RuleSet() == 2 && announcementCount == 0 && seats[d].partyFlag != 0) {
    if (PlayLastSureTrump(d) || LeadTrumpWhenNoOpponents(d, false)) return true;
    if (IsDeclarer(d) && !ArePartiesKnown() && LeadHighTrump(d, false, true)) return true;
    if (trumps <= 3) {
      if (PlayMiddleTrump(d, false, true)) return true;
      // With exactly one of the two trumps sure, an expert leads the higher one.
      if (trumps == 2 && Expert() && SureCardsInSuit(d, kTrumpSuit) == 1 && PlayHighestCard(d, kTrumpSuit)) return true;
    }
    if (PlaySmallTrumpNoSpecial(d, false) || PlayPlainAce(d, false)) return true;
    if (out == 0 && DeclarerLeadsCalledSuit(d)) return true;
    // The trial stops at the first rule that finds a card, so the order inside sets the priority.
    // Without trumps the wider sure-card search comes before the basic moves.
    const Card dry = DryRun([&] {
      if (PlaySafestSuitCard(d, false) || DeclarerLeadsCalledSuit(d) || PlaySureCard(d, false)) return;
      if (trumps > 0) TryBasicLeadMoves();
      else if (!PlaySureCard(d, true)) TryBasicLeadMoves();
    });
    if (dry) {
      // The declarer does not open the called suit with this card. It drops the trial and goes
      // through its suits from trump downwards instead.
      if (EffectiveSuit(dry) == called.suit && IsDeclarer(d) && !SuitLedBefore(called.suit)) {
        for (int s = kTrumpSuit; s >= 0; --s)
          if (PlayTrumpChoice(d, s)) return true;
      } else if (ReplayDryRun()) {
        return true;
      }
    }
  } else {
    // Outside the special case above the rules play directly, with the plain As first and the sure
    // trump only third.
    if (PlayPlainAce(d, false) || PlaySafestSuitCard(d, false) || PlayLastSureTrump(d) || DeclarerLeadsCalledSuit(d) ||
        PlaySureCard(d, false) || LeadTrumpWhenNoOpponents(d, false))
      return true;
    if (trumps <= 3 && PlayMiddleTrump(d, false, true)) return true;
    if (TryBasicLeadMoves()) return true;
  }
  // The lowest plain card is only looked at first, because a Ten or As should not be led while a
  // better lead exists.
  const Card low = DryRun([&] { PlayLowestPlainCard(d); });
  if (low) {
    if (CardPoints(low) >= 10) {
      // Trump replaces the costly card if the seat has more than one, or while the current trick
      // is not past EndPhaseTrick.
      if ((trumps > 1 || EndPhaseTrick() >= trickNumber) && PlayTrumpChoice(d, kTrumpSuit)) return true;
      if (PlaySureCard(d, true)) return true;
    }
    // A cheap card, or a costly one for which no substitute was found, is led after all.
    return ReplayDryRun();
  }
  if (PlaySureCard(d, true) || LeadHighTrump(d, true, true) || PlayWantedValue(d)) return true;
  const Card t = DryRun([&] { PlayTrumpChoice(d, kTrumpSuit); });
  // The same test for trump: a trump worth 10 or more is held back while a second one is in hand
  // and another trump lead can be found.
  if (t && CardPoints(t) >= 10 && trumps > 1) {
    if (PlayMiddleTrump(d, false, true)) return true;
    if (TakeWithHighTrump(d, LowestTrumpCard(Game().trumpSuit, Game().kind))) return true;
  }
  return t && ReplayDryRun();
}

bool SchafkopfBrainTactics::LeadNormalLate() {
  const int d = Decider();
  if (LeadTrumpWhenOpponentsShort(d)) return true;
  // Counts the current trick too: with a capacity of 8 in trick 7 this gives 2. Equal to the trump
  // count, it means that the hand is all trump.
  const int left = HandCapacity() - trickNumber + 1;
  const int trumps = Trumps();
  if (trumps == left && PlayWantedValue(d)) return true;
  if (TricksLeft() == 2 && trumps >= 1) {
    int own = 0, partner = 0;
    CountTrumpStrength(d, partners[0], &own, &partner);
    // With two tricks left and some trump strength at the partner, the seat prefers the basic
    // moves or a low plain card to the general lead rules.
    if (partner >= 1 && (TryBasicLeadMoves() || PlayLowestPlainCard(d))) return true;
  } else if (TricksLeft() == 3 && trumps == 1 && OutstandingCountOfSuit(kTrumpSuit) >= 3) {
    if (PlaySureCard(d, false) || PlaySureCard(d, true)) return true;
  }
  return LeadNormal();
}

bool SchafkopfBrainTactics::PlayOpenHochzeit(int seat) {
  const int d = Decider();
  const Card best = BestCard();
  if (seat == leader) {
    // From the third trick on, the basic moves and a low plain card come first, ahead of the top
    // trump and the plain As.
    if (trickNumber >= 3 && (TryBasicLeadMoves() || PlayLowestPlainCard(d))) return true;
    if (Expert() && d != soloist && HoldsTopCardOfSuit(kTrumpSuit) && PlayHighestCard(d, kTrumpSuit)) return true;
    if (PlayPlainAce(d, false)) return true;
    return LeadNormal();
  }
  if (!CanFollowLead(seat)) return CannotFollow(best);
  const int led = EffectiveSuit(Lead());
  if (led == kTrumpSuit) {
    // The soloist has its own order in trump and returns here, so the top-trump rule below is for
    // the other seats.
    if (d == soloist) {
      return LeadTrumpSuitValue(d, true) || PlayTrumpChoice(d, kTrumpSuit) || PlayPlainAce(d, false) ||
             PlayLowestPlainCard(d);
    }
    // The table's rule that a second Herz 10 beats the first keeps the top
    // trump back.
    const bool secondTenWins = Rules() != nullptr && Rules()[::platform::DoppelkopfRules::kSecondHerzTenWins] != 0;
    if (Expert() && HoldsTopCardOfSuit(kTrumpSuit) && CanBeatCard(best) && !secondTenWins &&
        PlayHighestCard(d, kTrumpSuit))
      return true;
    return FollowTrumpWithOpponentsBehind(best);
  }
  // The two sides act in opposite ways: the soloist puts its highest card on a trick it cannot
  // win, another seat plays its highest only to win it.
  if (d == soloist) {
    if ((TrickTrumped() || !CanBeatCard(best)) && PlayHighestCard(d, led)) return true;
  } else if (!TrickTrumped() && CanBeatCard(best) && PlayHighestCard(d, led)) {
    return true;
  }
  return PlayTrumpChoice(d, led);
}

// Settles the special cases of a plain lead, first the called card and then trumps in the trick,
// and leaves the rest to FollowPlainSuit.
bool SchafkopfBrainTactics::FollowNormal(Card lead, Card best) {
  const int d = Decider();
  const int s = EffectiveSuit(lead);
  if (s == kTrumpSuit) return FollowTrump(lead);
  // With more than one card of the called suit the holder still plays the called card itself,
  // unless rule word 94 is set.
  if (s == called.suit && SuitCount(d, s) > 1 && RuleWord(94) == 0 && HoldsCalledCard(d)) {
    const Card c = CalledCardCode();
    if (PlayCardCode(d, c, kReasonCalledAce)) return true;
  }
  Card trump = 0;
  if (OpponentsBestTrumpInTrick(seats[d].partyFlag == 0, &trump)) {
    // An opposing trump holds a place in the trick. The highest card is given only with the safety
    // flag set or when the partner wins and this seat plays last.
    if (!SafetyFlag() && !(PartnerWins() && Position() == 4)) {
      if (PlayTrumpChoice(d, s)) return true;
    } else if (PlayHighestCard(d, s)) {
      return true;
    }
  } else if (BestTrumpInTrick(&trump)) {
    if (SecondSafetyFlag() && PlayTrumpChoice(d, s)) return true;
  } else {
    if (TrickTrumped() && PlayTrumpChoice(d, s)) return true;
    // Last to play, beating the best card is enough. Earlier, the seat must hold the top card and
    // the suit must be fresh: in position 3 at most 2 of its cards may have been played.
    if (CanBeatCard(best) &&
        (Position() == 4 ||
         (PlayedCountOfSuit(s) < Position() && HoldsTopCardOfSuit(s) && !SecondSafetyFlag())) &&
        PlayHighestCard(d, s))
      return true;
  }
  return FollowPlainSuit(lead);
}

bool SchafkopfBrainTactics::FollowPlainSuit(Card lead) {
  const int d = Decider();
  const int s = EffectiveSuit(lead);
  const Card best = BestCard();
  if (PartnerTrickIsSure()) {
    // The top card stays in hand when the suit can be established, and the second-highest goes to
    // the partner instead.
    if (HoldsTopCardOfSuit(s) && CanEstablishSuit(s) && PlaySecondHighestCard(d, s)) return true;
    // An opponent may yet trump a suit that is unlikely to run, so the highest card is not given
    // even though the partner's trick counts as sure.
    if (!HoldsTopCardOfSuit(s) && OpponentStillToPlay() && !SuitLikelyRuns(s) && SuitLikelyRuns(kTrumpSuit) &&
        PlayTrumpChoice(d, s))
      return true;
    if (PlayHighestCard(d, s)) return true;
  }
  // The safety flag decides between giving the highest card and PlayTrumpChoice whenever the seat
  // does not expect to win with this suit.
  auto safetyChoice = [&] { return SafetyFlag() ? PlayHighestCard(d, s) : PlayTrumpChoice(d, s); };
  if (OpponentStillToPlay()) {
    // With an opponent still to play, only the top card is good enough to try for the trick, and
    // only while it is not trumped.
    if ((TrickTrumped() || !HoldsTopCardOfSuit(s)) && safetyChoice()) return true;
    if (!TrickTrumped() && TakeWithSureCard(d, s, lead)) return true;
  } else {
    if (PartnerWins()) {
      // The condition takes in both tests before the question mark: the second-highest is played
      // only if the seat holds the top card and can establish the suit, otherwise the highest.
      if (HoldsTopCardOfSuit(s) && CanEstablishSuit(s) ? PlaySecondHighestCard(d, s) : PlayHighestCard(d, s))
        return true;
    } else if (TrickTrumped() || !CanBeatCard(best)) {
      if (safetyChoice()) return true;
    } else if (PlayForPointsNeeded(d, s, best)) {
      return true;
    }
  }
  return TakeTrickSensibly(d, best);
}

bool SchafkopfBrainTactics::FollowNormalMiddle(Card lead, Card best) {
  const int d = Decider();
  // The counted trump rules are tried only for an expert with exactly two or three trumps, and a
  // false answer leads on to FollowNormal.
  if (Expert() && EffectiveSuit(lead) == kTrumpSuit) {
    if (Trumps() == 2 && FollowTrumpWithTwoTrumps(d, best, true)) return true;
    if (Trumps() == 3 && FollowTrumpWithThreeTrumps(d, best, true)) return true;
  }
  return FollowNormal(lead, best);
}

bool SchafkopfBrainTactics::FollowNormalLate(Card lead, Card best) {
  const int d = Decider();
  if (Expert()) {
    // Both routines can be tried in one call: with two trumps and more than two tricks left, the
    // three-trump rules follow if these decline.
    if ((TricksLeft() == 2 || Trumps() == 2) && FollowTrumpWithTwoTrumps(d, best, true)) return true;
    if (TricksLeft() > 2 && FollowTrumpWithThreeTrumps(d, best, true)) return true;
  }
  // In third or fourth place with two cards left, both trump, and no help from the partner, the
  // trick is lost, so the seat looks for the cheaper card to lose.
  if (Position() >= 3 && Trumps() == 2 && TricksLeft() == 2 && !CanBeatCard(best) && !PartnerStillToPlay() &&
      !PartnerWins()) {
    const Card first = HandCard(d, 0);
    if (first && !HoldsTopCardOfSuit(EffectiveSuit(first))) {
      const int t0 = SuitFirstIndex(d, kTrumpSuit);
      const Card a = HandCard(d, t0), b = HandCard(d, t0 + 1);
      // Trump strength and points differ, so the higher trump can be the cheaper: 10 points in the
      // lower one and 2 in the upper one give the upper. Equal points keep the lower.
      const Card pick = CardPoints(b) < CardPoints(a) ? b : a;
      if (PlayCardCode(d, pick, kReasonSacrificeTrump)) return true;
    }
  }
  return FollowNormal(lead, best);
}

// For a seat without the led suit late in the game. The trump routines get false as last argument
// because here the lead is not trump.
bool SchafkopfBrainTactics::CannotFollowLate(Card best) {
  const int d = Decider();
  const int t = TricksLeft();
  if (Expert()) {
    if (t == 2 && FollowTrumpWithTwoTrumps(d, best, false)) return true;
    if (t > 2 && FollowTrumpWithThreeTrumps(d, best, false)) return true;
  }
  if (PartnerWins()) {
    if (!PartnerTrickIsSure()) return CannotFollow(best);
    // Trumps in the deck minus those played, plus one: 14 and 10 give 5. With fewer of them than
    // tricks left, an expert leaves the choice to CannotFollow.
    const int left = SuitSizeInDeck(kTrumpSuit, Game().trumpSuit, Game().kind) - PlayedTrumpCount() + 1;
    if (Expert() && left < t) return CannotFollow(best);
    if (LeadOrDiscardFull(d) || DiscardFullLeastLikelyToRun(d)) return true;
    return CannotFollow(best);
  }
  if (Trumps() == 0) return CannotFollow(best);
  if (Position() == 4) {
    // With at least as many trumps as tricks left there is no plain card to save a trump with.
    if (Trumps() >= t) return CannotFollow(best);
    if (CanBeatCard(best)) {
      const Card low = LowestOfSuit(d, kTrumpSuit);
      // Fewer than three cards out above the lowest trump make it strong enough to leave the usual
      // rules in charge.
      if (CountHigherCardsOut(d, low) < 3) return CannotFollow(best);
      if (!CardBeats(best, low) && LeadTrumpSuitValue(d, true)) return true;
      if (HoldsTopCardOfSuit(kTrumpSuit)) {
        // The top trump is saved for later when at least two trumps are out and the trick has 5
        // points or fewer; the seat then discards.
        if (OutstandingCountOfSuit(kTrumpSuit) < 2 || TrickPoints(false) > 5) return CannotFollow(best);
        if (ChooseDiscard(d, false) || PlayLowestPlainCard(d)) return true;
      } else {
        if (TrickPoints(false) < 6) return CannotFollow(best);
        if (PlayDryRunChoice(d, best)) return true;
      }
    }
  }
  return CannotFollow(best);
}

bool SchafkopfBrainTactics::PlayTwoCardsLeft(int seat, Card best) {
  const int p = TrickPoints(false);
  int own = 0;
  for (int i = 0; i < 8; ++i) own += CardPoints(seats[seat].hand[i]);
  // Out of 120 points in the deck, what is neither taken, in the own hand nor in this trick is
  // left with the others. 90 taken, 5 in hand and 14 on the table leave 11.
  const int rest = 120 - TotalPointsTaken() - own - p;
  const Card second = HandCard(seat, 1);
  // The trick is taken when it is worth at least all that the others still hold, here 14 against
  // 11, unless the best card beats the second card in hand.
  if (p >= rest && !(second && CardBeats(best, second)) && TryTakeTrickPlain(seat, best)) return true;
  return PlayTrumpChoice(seat, kTrumpSuit);
}

// Endgame rules for short trump, split by place in the trick. trumpLedOnly restricts them to trump
// leads; false opens them to discards. A false answer has played nothing and leaves the card to
// the caller.
bool SchafkopfBrainTactics::FollowTrumpWithTwoTrumps(int seat, Card b, bool trumpLedOnly) {
  const int n = Trumps();
  if (n == 0 || (trumpLedOnly && EffectiveSuit(Lead()) != kTrumpSuit)) return false;
  int own = 0, partner = 0;
  CountTrumpStrength(seat, partners[0], &own, &partner);
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  const Card lowest = HandCard(seat, first);
  // Card 0 for a single trump; the later tests check for it before they compare.
  const Card second = n > 1 ? HandCard(seat, first + 1) : Card{0};
  const bool beat = CanBeatCard(b);
  switch (Position()) {
    case 2:
      if (own == 0) {
        if (partner > 0 || PartnerStillToPlay()) return false;
        // A lone trump is spent only on a plain lead with at least 7 points, no special-point card
        // in hand and a card worth at most 3 in place 1.
        if (n == 1 && (trumpLedOnly || TrickPoints(false) < 7 || HeldSpecialPointFlags(seat) != 0 ||
                       CardPoints(HandCard(seat, 1)) > 3))
          return false;
        // With two trumps and no strength on either side, the move needs exactly one higher card
        // out above the lower trump.
        if (n == 2 && CountHigherCardsOut(seat, lowest) != 1) return false;
        if (n >= 3) return false;
        return PlayTrumpChoice(seat, kTrumpSuit);
      }
      // The seat cannot win, so it gives its last trump only if HasFullForPartner finds a reason;
      // otherwise the caller decides.
      if (!beat) return HasFullForPartner(seat, b) && PlayPlace(seat, first + n - 1, kReasonSacrificeTrump);
      if (partner > 0) return PlayHighestCard(seat, kTrumpSuit);
      if (PartnerStillToPlay()) {
        // With the partner behind on a trump lead, the seat takes the trick only if its second
        // trump exists and is not beaten by the best card.
        if (trumpLedOnly) return second && !CardBeats(b, second) && TryTakeTrickPlain(seat, b);
        if (!FuchsSpecialOpen(seat) && !(second && CardBeats(kKaroAs, second)))
          return PlayTrumpChoice(seat, kTrumpSuit);
        return PlayHighestCard(seat, kTrumpSuit);
      }
      if (own == 1 && LeadHighestTrumpIfSafe(seat)) return true;
      // Without partner help, more than 7 points justify the highest trump; up to 7 the choice is
      // left to PlayTrumpChoice.
      if (TrickPoints(false) > 7) return PlayHighestCard(seat, kTrumpSuit);
      return PlayTrumpChoice(seat, kTrumpSuit);
    case 3:
      if (own == 0) {
        if (partner >= 1 && n == 2) {
          if (PartnerStillToPlay() || PartnerWins()) return false;
          const Card high = HandCard(seat, first + 1);
          // The higher trump goes first if it is the cheaper one. If it costs as much or more, the
          // lower one goes when the trick cannot be won or the higher is worth over 3 points.
          if (CardPoints(high) < CardPoints(lowest)) return PlayCardCode(seat, high, kReasonSacrificeTrump);
          if (!beat || CardPoints(high) > 3) return PlayCardCode(seat, lowest, kReasonSacrificeTrump);
          return TryTakeTrickPlain(seat, b);
        }
        if (!trumpLedOnly && n == 1 && beat) {
          const Card c2 = HandCard(seat, 1);
          // The lone trump is used now when just one card outstanding beats the other card, which
          // may then win the last trick.
          if (c2 && CountHigherCardsOut(seat, c2) == 1) return PlayHighestCard(seat, kTrumpSuit);
        }
        return false;
      }
      if (!beat) return HasFullForPartner(seat, b) && PlayPlace(seat, first + n - 1, kReasonSacrificeTrump);
      // A sure partner trick needs no high trump, so the highest is kept for a trick that is not
      // yet decided.
      if (partner > 0) return PartnerTrickIsSure() ? PlayTrumpChoice(seat, kTrumpSuit) : PlayHighestCard(seat, kTrumpSuit);
      if (!PartnerStillToPlay()) {
        if (LeadHighestTrumpIfSafe(seat)) return true;
        if (own != 2 && TrickPoints(false) < 10) return PlayTrumpChoice(seat, kTrumpSuit);
        return PlayHighestCard(seat, kTrumpSuit);
      }
      if (!trumpLedOnly && LeadHighestTrumpIfSafe(seat)) return true;
      if (!FuchsSpecialOpen(seat)) {
        // With two trumps the usual choice applies; with another number the card in place 0 is
        // played if the seat still holds it.
        if (n == 2 ? PlayTrumpChoice(seat, kTrumpSuit) : PlayCardIfHeld(seat, HandCard(seat, 0))) return true;
      }
      return TryTakeTrickPlain(seat, b);
    case 4:
      if (own >= 1 && beat) {
        // Last to play and able to win: any partner strength, or own strength other than 1, lets
        // the highest trump go. Only own strength 1 without help reaches PlayTwoCardsLeft.
        if (partner > 0 || own != 1) return PlayHighestCard(seat, kTrumpSuit);
        if (second && CardPoints(second) > 3 && LeadHighestTrumpIfSafe(seat)) return true;
        return PlayTwoCardsLeft(seat, b);
      }
      if (own >= 1) {
        if (!HasFullForPartner(seat, b)) return false;
        return PlayPlace(seat, n > 1 ? first + 1 : first, kReasonSacrificeTrump);
      }
      if (CompareTopTrumpsWithPartner()) return n == 2 && PlayTrumpChoice(seat, kTrumpSuit);
      if (n == 2) {
        if (!beat) {
          const Card high = HandCard(seat, first + 1);
          // The trick is lost, so the trump with fewer points goes; on equal points the higher one
          // is played.
          return PlayCardIfHeld(seat, CardPoints(lowest) < CardPoints(high) ? lowest : high);
        }
        return TryTakeTrickPlain(seat, b);
      }
      return false;
    default: return false;
  }
}

bool SchafkopfBrainTactics::FollowTrumpWithThreeTrumps(int seat, Card b, bool trumpLedOnly) {
  const int n = Trumps();
  if (n == 0 || (trumpLedOnly && EffectiveSuit(Lead()) != kTrumpSuit)) return false;
  // Nothing here applies to a trick the partner has already won with this seat last, or to one the
  // seat cannot beat.
  if ((Position() == 4 && PartnerWins()) || !CanBeatCard(b)) return false;
  int own = 0, partner = 0;
  CountTrumpStrength(seat, partners[0], &own, &partner);
  const int mate = partners[0];
  if (PartnerStillToPlay()) {
    if (PartnerTrickIsSure() || !ValidSeat(mate)) return false;
    // Joint strength above the number of tricks left lets the seat spend a high trump: 2 and 2
    // against 3 tricks will do, against 4 they will not.
    if (own > 0 && TricksLeft() < own + partner && LeadHighTrump(seat, false, true)) return true;
    // The partner plays last and holds a sure trump: the seat brings its
    // special-point card home under it.
    const int flags = HeldSpecialPointFlags(seat);
    if (n == 3 && trumpLedOnly && TrickPosition(mate) == 4 && IsInPartyTable(mate) && flags != 0 && partner > 0 &&
        PlaySpecialPointCardC(seat, LowestTrumpCard(Game().trumpSuit, Game().kind), flags))
      return true;
    return false;
  }
  if (own == 0 && !trumpLedOnly) {
    const int s = EffectiveSuit(Lead());
    const Card third = HandCard(seat, 2);
    // More than two cards out above the third card mean that it is unlikely to win by itself, so
    // the trump has to earn the trick now.
    const bool thirdGuarded = third && CountHigherCardsOut(seat, third) > 2;
    if (n == 3) {
      // Holding the Schellen As or 10, with the partner void in trump and
      // the led suit running round: the seat plays its most valuable trump.
      const int next = (seat + 1) % 4;
      const bool mateVoid =
          ValidSeat(mate) && (EstimatedSuitCount(mate, kTrumpSuit) == 0 || EstimatedSuitHolding(mate, kTrumpSuit) == 0);
      // In third place the led suit also counts as running if the last seat is still estimated to
      // hold some of it.
      const bool runs = SuitLikelyRuns(s) || (Position() == 3 && EstimatedSuitHolding(next, s) > 0);
      const bool full = HoldsCardCode(seat, MakeCard(kSchellen, kPosAs)) || HoldsCardCode(seat, MakeCard(kSchellen, kPosTen));
      if (IsInPartyTable(mate) && full && mateVoid && runs && thirdGuarded && LeadTrumpSuitValue(seat, true)) return true;
    } else if (n == 1 && TricksLeft() == 3 && !SuitLikelyRuns(s)) {
      // A lone low trump takes a suit that will not come round again.
      if (third && CardPoints(third) <= 9 && thirdGuarded && PlayHighestCard(seat, kTrumpSuit)) return true;
    }
    return false;
  }
  // On a plain lead, joint strength equal to the tricks left is enough to play high. On a trump
  // lead it must exceed them, and the partner must be the stronger of the two.
  if (own >= 1 && !trumpLedOnly && own + partner >= TricksLeft()) return LeadHighTrump(seat, false, true);
  if (own >= 1 && trumpLedOnly && own < partner && TricksLeft() < own + partner) return LeadHighTrump(seat, false, true);
  return false;
}

}  // namespace schafkopf
