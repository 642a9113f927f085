// The declarer's card in a solo (every suit and rank solo, Tout included)
// and the card of an opponent of a solo, with the routines by which any seat
// follows a trump lead.
#include "schafkopf/schafkopf_brain.h"

namespace schafkopf {

using namespace brain;

// ---- the declarer ----

bool SchafkopfBrainTactics::PlaySoloDeclarer() {
  // The seat on turn leads, follows or is void, so exactly one branch runs. The two following
  // branches get BestCard(), since the card to beat can differ from the card led.
  const int d = Decider();
  if (d == leader) return LeadSolo();
  if (CanFollowLead(d)) return FollowSolo(BestCard());
  return SoloCannotFollow(BestCard());
}

bool SchafkopfBrainTactics::PlaySoloDeclarerLate() {
  const int d = Decider();
  if (d == leader) return LeadSoloLate();
  if (CanFollowLead(d)) return FollowSoloLate(BestCard());
  return SoloCannotFollowLate(BestCard());
}

bool SchafkopfBrainTactics::LeadSolo() {
  const int d = Decider();
  // Each helper plays a card itself and answers true when it did, so the chain stops at the first
  // success. The order of the calls is the order of preference, here and in the other chains.
  if (LeadTrumpWhenOpponentsShort(d) || EarlyTrumpLead(d) || LeadHighTrump(d, false, true)) return true;
  const bool compulsoryOff = Rules() == nullptr || Rules()[10] == 0;
  if (OpponentsAnnounced() || compulsoryOff) {
    if (PlayMiddleTrump(d, false, true)) return true;
    int plain = 0;
    for (int s = 0; s < 4; ++s) plain += SuitCount(d, s);
    // A small trump is led while trumps are still out, or when just one plain card is left in the
    // hand. With no trump out and three plain cards, the sure cards and aces below come first.
    if (OutstandingCountOfSuit(kTrumpSuit) > 0 || plain == 1) {
      if (trickNumber <= 2 && TakeWithHighTrumpAbove(d, LowestTrumpCard(Game().trumpSuit, Game().kind), true))
        return true;
      if (PlaySmallTrumpNoSpecial(d, false)) return true;
    }
  }
  return PlaySureCard(d, true) || PlaySafestSuitCard(d, false) || PlayPlainAce(d, false) || TryBasicLeadMoves() ||
         PlayLowestPlainCard(d) || PlayWantedValue(d) || PlayTrumpChoice(d, kTrumpSuit);
}

bool SchafkopfBrainTactics::LeadSoloLate() {
  const int d = Decider();
  if (LeadTrumpWhenOpponentsShort(d)) return true;
  // The last own trump is led against two outstanding ones only if PlayLastSureTrump() agrees;
  // otherwise the usual order goes on.
  if (Trumps() == 1 && OutstandingCountOfSuit(kTrumpSuit) == 2 && PlayLastSureTrump(d)) return true;
  return LeadHighTrump(d, true, true) || PlayPlainAce(d, false) || PlayMiddleTrump(d, false, true) ||
         PlaySafestSuitCard(d, true) || PlaySureCard(d, true) || PlaySafestSuitCard(d, false) || TryBasicLeadMoves() ||
         PlayLowestPlainCard(d) || PlayWantedValue(d) || PlayTrumpChoice(d, kTrumpSuit);
}

bool SchafkopfBrainTactics::FollowSolo(Card best) {
  const int d = Decider();
  const Card lead = Lead();
  const int s = EffectiveSuit(lead);
  if (s == kTrumpSuit && IsTrump(best)) {
    if (TryTakeTrickPlain(d, best) || FollowWithTrumpOrWanted(d, best)) return true;
  } else if (IsTrump(best)) {
    // A plain suit was led and has been trumped. This seat must follow suit and no card of the
    // suit beats a trump, so no attempt is made to take the trick.
    if (PlayTrumpChoice(d, s)) return true;
  } else {
    if (TakeWithSureCard(d, s, best)) return true;
    const Card high = HighestOfSuit(d, s);
    // This covers a ten or ace with one card beside it while a higher card of the suit is missing
    // from the hand. With ten and nine against a king on the table and the ace out,
    // PlayTrumpChoice() is asked before TakeTrickSensibly().
    if (SuitCount(d, s) == 2 && !HoldsTopCardOfSuit(s) && CanBeatCard(best) && CardPoints(high) > 9 &&
        PlayTrumpChoice(d, s))
      return true;
    if (TakeTrickSensibly(d, best)) return true;
  }
  return PlayTrumpChoice(d, s);
}

bool SchafkopfBrainTactics::FollowSoloLate(Card best) {
  const int d = Decider();
  // Only a trump lead still won by a trump is treated differently late in the game; other leads go
  // to FollowSolo() unchanged.
  if (!(EffectiveSuit(Lead()) == kTrumpSuit && IsTrump(best))) return FollowSolo(best);
  return TryTakeTrickPlain(d, best) || LeadTrumpFromTwoB(d) || FollowWithTrumpOrWanted(d, best) ||
         PlayLowestPlainCard(d);
}

// The declarer holds neither the led suit nor a trump: it throws off, a
// small card first; it has no partner to give points to.
bool SchafkopfBrainTactics::SoloistCannotFollow(Card) {
  const int d = Decider();
  if (Position() >= 2 && !ChooseDiscard(d, true)) DiscardFullLeastLikelyToRun(d);
  if (Placed()) return true;
  // Last resort, from the trump index down to suit 0, passing over empty suits. SoloCannotFollow()
  // comes here without trumps, so the card found is a plain one.
  for (int s = kTrumpSuit; s >= 0; --s)
    if (SuitCount(d, s) > 0 && PlayTrumpChoice(d, s)) return true;
  return false;
}

bool SchafkopfBrainTactics::SoloCannotFollow(Card best) {
  const int d = Decider();
  const int p = TrickPoints(false);
  if (Trumps() == 0) return SoloistCannotFollow(best);
  if (Position() <= 3) {
    if (TrickTrumped()) {
      if (CanBeatCard(best) && (TryTakeTrickPlain(d, best) || LeadHighTrump(d, false, true))) return true;
    } else {
      const int out = OutstandingCountOfSuit(kTrumpSuit);
      // The own trumps must outnumber those still out, and the highest must be among them. Four
      // against three passes; three against three does not, and neither does none out.
      if (out > 0 && out < Trumps() && HoldsTopCardOfSuit(kTrumpSuit) && PlayTrumpChoice(d, kTrumpSuit)) return true;
      if (PlayDryRunChoice(d, best)) return true;
    }
    if (!Placed() && PlayLowestPlainCard(d)) return true;
  } else {
    if (CanBeatCard(best)) {
      if (p < 8 && DiscardSingleton(d, false)) return true;
      if (OpponentsAnnounced() || p > 7) {
        if (seats[d].seatKind > 15 &&
            (PlayForPointsNeeded(d, kTrumpSuit, LowestTrumpCard(Game().trumpSuit, Game().kind)) ||
             TrumpChoiceByPosition(d, p, Position())))
          return true;
        if (TryTakeTrickPlain(d, best) || ChooseDiscard(d, true) || PlayLowestPlainCard(d)) return true;
      } else {
        if (ChooseDiscard(d, true)) return true;
        // The dry run shows which card the throw-off would cost before anything is played. A ten
        // or ace is too dear to lose, even to a trick of 7 points or fewer, so a trump is tried
        // instead; a cheaper card is replayed as found.
        const Card low = DryRun([&] { PlayLowestPlainCard(d); });
        if (low && CardPoints(low) >= 10) {
          if (TryTakeTrickPlain(d, best)) return true;
        } else if (low && ReplayDryRun()) {
          return true;
        }
      }
    } else if (ChooseDiscard(d, true) || DiscardFullLeastLikelyToRun(d)) {
      return true;
    }
  }
  return Placed() || PlayDryRunChoice(d, best);
}

bool SchafkopfBrainTactics::SoloCannotFollowLate(Card best) {
  const int d = Decider();
  // The hand is now one trump and one plain card, and no other seat has a trump. What remains to
  // settle is whether the trump goes on this trick or on the last one.
  if (Position() == 4 && Trumps() == 1 && OutstandingCountOfSuit(kTrumpSuit) == 0 && TricksLeft() == 2) {
    const Card first = HandCard(d, 0);
    // If slot 0 is the plain card and tops its suit, trumping now brings in both tricks, because
    // nobody can beat or trump the card led next.
    if (first && HoldsTopCardOfSuit(EffectiveSuit(first)) && TryTakeTrickPlain(d, best)) return true;
    const int p = TrickPoints(false);
    const int own = CardPoints(HandCard(d, 0)) + CardPoints(HandCard(d, 1));
    // Weighs this trick against the points left in the other hands. With 80 taken, 13 in the own
    // two cards and p = 10, the rest is 120 - 80 - 13 - 10 = 17, and 10 < 17 throws the first
    // card. With p = 15 the rest is 12, so the trick is taken now.
    if (p < 120 - TotalPointsTaken() - own - p) {
      if (first && PlayCardCode(d, first, kReasonThrowFirst)) return true;
    } else if (TryTakeTrickPlain(d, best)) {
      return true;
    }
  }
  return SoloCannotFollow(best);
}

// ---- the opponents of a solo ----

bool SchafkopfBrainTactics::PlaySoloOpponent() {
  const int d = Decider();
  if (d == leader) return LeadAgainstSolo();
  if (CanFollowLead(d)) return FollowAgainstSolo(Lead());
  return CannotFollow(BestCard());
}

bool SchafkopfBrainTactics::LeadAgainstSolo() {
  const int d = Decider();
  return LeadTrumpWhenOpponentsShort(d) || PlayPlainAce(d, false) || PlaySafestSuitCard(d, false) ||
         PlaySureCard(d, true) || LeadTrumpWhenNoOpponents(d, false) || TryBasicLeadMoves() || PlayLastSureTrump(d) ||
         PlayMiddleTrump(d, false, true) || PlayLowestPlainCard(d) || PlayWantedValue(d) ||
         LeadHighTrump(d, true, true) || PlayTrumpChoice(d, kTrumpSuit);
}

bool SchafkopfBrainTactics::FollowAgainstSolo(Card lead) {
  const int d = Decider();
  const int s = EffectiveSuit(lead);
  if (s == kTrumpSuit) return FollowTrump(lead);
  Card trump = 0;
  // The other side has trumped a plain lead, so no card of the led suit can win. The highest one
  // is given only under SafetyFlag(), or when a partner has over-trumped and no opponent plays
  // after this seat.
  if (OpponentsBestTrumpInTrick(seats[d].partyFlag == 0, &trump)) {
    if (SafetyFlag() && PlayHighestCard(d, s)) return true;
    if (PartnerWins() && !OpponentStillToPlay() && PlayHighestCard(d, s)) return true;
    return PlayTrumpChoice(d, s);
  }
  // The test above found no opposing trump, so a trump found here belongs to the own side.
  if (BestTrumpInTrick(&trump)) {
    if (!SecondSafetyFlag()) {
      if ((!SafetyFlag() && !PartnerWins()) || !SuitLikelyRuns(s)) return FollowPlainSuit(lead);
      return PlayHighestCard(d, s);
    }
    return PlayTrumpChoice(d, s);
  }
  return FollowPlainSuit(lead);
}

// Settles a sure partner trick first and then the case with opponents still to play. Past those
// two tests no opponent can change the trick, so only the present winner matters.
bool SchafkopfBrainTactics::FollowTrump(Card) {
  const int d = Decider();
  const Card b = BestCard();
  if (PartnerTrickIsSure()) return FollowTrumpPartnerWinning(b, true);
  if (OpponentStillToPlay()) return FollowTrumpWithOpponentsBehind(b);
  if (!PartnerWins()) {
    const int flags = HeldSpecialPointFlags(d);
    if (SafetyFlag() && PartnerStillToPlay() && CardClassForGame(b) < 3 && (flags & 1) &&
        PlaySpecialPointCardA(d, flags))
      return true;
    return FollowTrumpNoOpponentBehind(b);
  }
  return FollowTrumpPartnerWinning(b, Position() != 4);
}

bool SchafkopfBrainTactics::FollowTrumpPartnerWinning(Card, bool) {
  const int d = Decider();
  if (OpponentsAnnounced() && Position() == 4) {
    if (PlayWantedValue(d)) return true;
  } else {
    const int flags = HeldSpecialPointFlags(d);
    if (flags != 0 && PlaySpecialPointCardA(d, flags)) return true;
  }
  return LeadTrumpSuitValue(d, true) || (!Placed() && PlayTrumpChoice(d, kTrumpSuit));
}

// FollowTrumpWithOpponentsBehind() also ends here when trump is not likely to run and the partner
// is not winning, so opponents may still have to play in spite of the name.
bool SchafkopfBrainTactics::FollowTrumpNoOpponentBehind(Card b) {
  const int d = Decider();
  const int points = TrickPoints(false);
  const int flags = HeldSpecialPointFlags(d);
  if (SafetyFlag()) {
    if (flags != 0 && PlaySpecialPointCardA(d, flags)) return true;
    if (LeadTrumpSuitValue(d, true)) return true;
  } else if (!CanBeatCard(b)) {
    if (PlayTrumpChoice(d, kTrumpSuit)) return true;
  } else {
    const bool announced = OpponentsAnnounced();
    if (announced && !IsOpponentOfCaller(d)) {
      if (TryTakeTrickPlain(d, b)) return true;
    } else if (!TakeTrickToWin(d, b)) {
      if (flags != 0 && PlaySpecialPointCardB(d, flags, b)) return true;
      // A Reines Farbsolo lowers the threshold: a trick of 6 points is enough there, while the
      // next line asks for 8 in the other games.
      if ((Game().kind & kKindMask) == kReinesFarbsolo && points > 5 && TryTakeTrickPlain(d, b)) return true;
      if (points > 7 && TryTakeTrickPlain(d, b)) return true;
      if (CanWinWithBossCard(kTrumpSuit, b)) {
        if (FollowWithTwoTrumps(d, b, true)) return true;
      } else if (PartnerIdentified()) {
        if (TryTakeTrickPlain(d, b)) return true;
      } else if (announced && Expert() && Position() > 2 && points > 4) {
        if (TryTakeTrickPlain(d, b)) return true;
      } else {
        const Card dry = DryRun([&] { FollowWithTrumpOrWanted(d, b); });
        // The dry run would give a ten or ace although a trump above it is held. Passing that card
        // as the one to beat asks for the higher trump instead, and only a hand with at least
        // three trumps does so.
        if (dry && CardPoints(dry) >= 10 && CanBeatCard(dry) && Trumps() > 2) {
          if (TryTakeTrickPlain(d, dry)) return true;
        } else if (dry && ReplayDryRun()) {
          return true;
        }
      }
    } else {
      // TakeTrickToWin() in the condition above has already played the card, so only the success
      // is left to report.
      return true;
    }
  }
  return Placed() || PlayTrumpChoice(d, kTrumpSuit);
}

bool SchafkopfBrainTactics::FollowTrumpWithOpponentsBehind(Card b) {
  const int d = Decider();
  const int points = TrickPoints(false);
  int flags = 0;
  const bool special = TrickSpecialPoints(&flags) && flags != 0;
  const int planFlags = HeldSpecialPointFlags(d);
  const bool announced = OpponentsAnnounced();
  // The first split is whether trump is likely to run, the second who is winning. If it is not
  // likely to run and the partner is behind, the routine for no opponent behind decides.
  if (SuitLikelyRuns(kTrumpSuit)) {
    if (!PartnerWins()) {
      if (!SecondSafetyFlag()) {
        if (announced) {
          if (special && TakeWithHighTrump(d, b)) return true;
          if (points > 6 && TryTakeTrickPlain(d, b)) return true;
          if (PlayTrumpChoice(d, kTrumpSuit)) return true;
        } else if (!SafetyFlag()) {
          if (FollowWithTrumpOrWanted(d, b)) return true;
        } else if (planFlags != 0 ? PlaySpecialPointCardA(d, planFlags) : LeadTrumpSuitValue(d, true)) {
          return true;
        }
      } else if (announced) {
        if (EstimateTrumpControl(false, kTrumpSuit) && CanBeatCard(b) && PlayHighestCard(d, kTrumpSuit)) return true;
        // With the partner's card already down, 6 points are enough to try for the trick, or a
        // TrumpRankInHand() above 1; the next line needs 7 points.
        if (!PartnerStillToPlay() && IsInPartyTable(partners[0]) &&
            (points > 5 || TrumpRankInHand(d, b) > 1) && TryTakeTrickPlain(d, b))
          return true;
        if (points > 6 && TryTakeTrickPlain(d, b)) return true;
        if (CanWinWithBossCard(kTrumpSuit, b) && FollowWithTwoTrumps(d, b, true)) return true;
        if (CardClassForGame(b) < 3 && PartnerIdentified() && TryTakeTrickPlain(d, b)) return true;
        if (special && TakeWithHighTrump(d, b)) return true;
        if (!OverTrumpCheck(d, kTrumpSuit, b) && FollowWithTrumpOrWanted(d, b)) return true;
        // A true OverTrumpCheck() skips the follow above, and this line then reports the card if
        // one was played.
        if (Placed()) return true;
      } else {
        if (PlayTrumpIfPartnerNotWinning(d, b)) return true;
        if (special && TakeWithHighTrump(d, b)) return true;
        // The block is skipped only when all four tests fail together: no solo, no valid partner
        // seat, the Gras Ober winning and partyFlag 0. The ordinary follow below then decides
        // alone.
        if (IsSoloGame() || ValidSeat(partners[0]) || b != kGrasOber || seats[d].partyFlag != 0) {
          if (Position() == 3 && CanBeatCard(b) && !IsSoloGame() && CardBeats(kKaroAs, b)) {
            const Card dry = DryRun([&] { FollowWithTrumpOrWanted(d, b); });
            // A third seat that can win should not stay beneath the ace kKaroAs, which could still
            // come from behind. A dry-run trump above that ace is played; otherwise a higher or a
            // middle trump is tried before the dry-run card is accepted after all.
            if (dry && dry != kKaroAs && !CardBeats(kKaroAs, dry)) {
              if (ReplayDryRun()) return true;
            } else if (TakeWithHighTrumpAbove(d, b, true) || PlayMiddleTrump(d, true, true) ||
                       (dry && ReplayDryRun())) {
              return true;
            }
          }
          if (Expert() && TrumpRankInHand(d, b) > 1 && TryTakeTrickPlain(d, b)) return true;
        }
        if (FollowWithTrumpOrWanted(d, b)) return true;
      }
    } else {
      const int cls = CardClassForGame(b);
      if (IsSpecialPointCard(b)) {
        if (TryTakeTrickPlain(d, b)) return true;
      } else if (cls == 1) {
        // In second position a winning partner must be the leader, so two more seats are still to
        // play.
        if (Position() == 2 && CardPoints(b) >= 10 && TakeWithHighTrump(d, b)) return true;
        if (Position() == 2 && Expert() && TakeWithHighTrumpAbove(d, b, true)) return true;
        if (TryTakeTrickPlain(d, b)) return true;
      } else if (cls == 2) {
        if (TryTakeTrickPlain(d, b)) return true;
      } else {
        // The partner holds the trick with a low trump: near the end a seat
        // close to the top gives its low trump, or with three trumps left
        // its full one.
        if (LeadTrumpFromTwoB(d)) return true;
        const int higher = CountHigherCardsOut(d, b);
        const int left = TricksLeft();
        // Both remaining cards are trumps and at most one higher card is out. Slot 0 is played
        // unless the partner's card beats slot 1, the trump that would be kept for the last trick.
        if (left == 2 && Trumps() == 2 && higher < 2) {
          const Card second = HandCard(d, 1);
          if (!(second && CardBeats(b, second)) && PlayCardIfHeld(d, HandCard(d, 0))) return true;
        }
        if (left == 3 && Trumps() == 3 && Expert() && higher < 2 && LeadTrumpSuitValue(d, higher == 0)) return true;
        if (FollowWithTrumpOrWanted(d, b)) return true;
      }
    }
  } else if (PartnerWins()) {
    if (planFlags != 0 && PlaySpecialPointCardA(d, planFlags)) return true;
    if (TakeTrickToWin(d, b) || LeadTrumpSuitValue(d, true)) return true;
  } else if (FollowTrumpNoOpponentBehind(b)) {
    return true;
  }
  return Placed() || PlayTrumpChoice(d, kTrumpSuit);
}

}  // namespace schafkopf
