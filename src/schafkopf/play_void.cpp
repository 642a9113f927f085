// A computer seat without a card of the led suit: trump in, over-trump,
// give a full card to the partner or throw off a small card (the normal
// game and the opponents of a solo).
#include "schafkopf/schafkopf_brain.h"

namespace schafkopf {

using namespace brain;

// Seats two and three decide with others still to play, first by whether an opponent seems void in
// trump and then by who is winning. The fourth seat sees the finished trick and needs no
// estimates. Opponents of a solo come here from PlaySoloOpponent().
bool SchafkopfBrainTactics::CannotFollow(Card b) {
  const int d = Decider();
  const bool hasTrumps = Trumps() > 0;
  const int position = Position();
  const int points = TrickPoints(false);
  const Card lowestTrump = LowestTrumpCard(Game().trumpSuit, Game().kind);
  const int planFlags = HeldSpecialPointFlags(d);
  // Shared ending of the branches: it accepts a card already played, then tries the dry-run
  // choice, and last the plain throw-off.
  auto toTheEnd = [&] { return Placed() || PlayDryRunChoice(d, b) || DiscardWhenVoid(b); };
  if (position <= 3) {
    // Some opponent void in trump by estimate (always so while the parties
    // are open): without that, the seat throws off.
    bool opponentVoid = !ArePartiesKnown();
    // One valid opponent seat with an estimate below 35 is enough, so 34 counts as void and 35
    // does not. Empty entries must be skipped before they are used as a seat.
    for (int16_t o : opponents)
      if (ValidSeat(o) && EstimatedSuitHolding(o, kTrumpSuit) < 35) opponentVoid = true;
    if (!opponentVoid) return DiscardWhenVoid(b) || toTheEnd();
    if (PartnerWins()) {
      const bool sure = PartnerTrickIsSure();
      const bool trumpedSure = TrickTrumped() && sure;
      if (!SecondSafetyFlag() || trumpedSure) {
        if (PlayByPointsGap(d)) return true;
        const int s = EffectiveSuit(b);
        if (trumpedSure || SuitLikelyRuns(s) || (Expert() && !OpponentStillToPlay())) {
          if (GiveFullToPartner(d) || LeadOrDiscardFull(d) || DiscardFullLeastLikelyToRun(d)) return true;
          if (planFlags != 0 && PlaySpecialPointCardA(d, planFlags)) return true;
        } else if (hasTrumps) {
          // An expert trumps in earlier. With 5 points in second position it already tries a
          // middle trump, while other seats wait for 6 there and for 8 in third position.
          if (Expert()) {
            if (points > 6 && (PlayMiddleTrump(d, true, true) || LeadHighTrump(d, false, true))) return true;
            if (position == 2 && (points > 4 || Trumps() > 2) &&
                (PlayMiddleTrump(d, true, true) || TakeWithHighOrMiddleTrump(lowestTrump)))
              return true;
            if (ChooseDiscard(d, true)) return true;
            if (sure && PlayTrumpChoice(d, kTrumpSuit)) return true;
          } else {
            if (position == 2 && points >= 6 &&
                (PlayMiddleTrump(d, true, true) || TakeWithHighOrMiddleTrump(lowestTrump)))
              return true;
            if (position == 3 && points >= 8 && (PlayMiddleTrump(d, true, true) || LeadHighTrump(d, false, true)))
              return true;
          }
        }
        if (ChooseDiscard(d, false)) return true;
        if (sure && hasTrumps && LeadTrumpSuitValue(d, true)) return true;
        return toTheEnd();
      }
      if (hasTrumps) {
        int flags = 0;
        if (TrickSpecialPoints(&flags) && flags != 0) {
          if (TrickSafeForParty(flags, b)) {
            if (SuitLikelyRuns(kTrumpSuit) && TakeWithSureCard(d, kTrumpSuit, b)) return true;
            if (TakeTrickSensibly(d, b) || PlayDryRunChoice(d, b)) return true;
          } else if (TakeTrickSensibly(d, b)) {
            return true;
          }
        } else {
          if (!TrickTrumped() && !SuitLikelyRuns(kTrumpSuit) && LeadTrumpSuitValue(d, true)) return true;
          // Second position gives 5 and third gives 10, so in both cases the trick must also pass
          // the stricter bound of 12 points before a sure trump is spent.
          if (points >= 5 * position - 5 && points > 11 && SuitLikelyRuns(kTrumpSuit) &&
              TakeWithSureCard(d, kTrumpSuit, lowestTrump))
            return true;
          const bool bossTrump = IsTrump(b) && CardClassForGame(b) == 3 && CountHigherCardsOut(d, b) <= 1;
          if (bossTrump && DiscardFullLeastLikelyToRun(d)) return true;
          // Second position needs 8 points and third needs 9. This is tried only when the
          // partner's card is not a class 3 trump with at most one higher card out.
          if (!bossTrump && points >= position + 6 && PlayDryRunChoice(d, b)) return true;
          if (!IsTrump(b)) {
            const Card as = CardOfRuleTrumpSuit(kPosAs);
            if (position == 2 && !SuitLikelyRuns(EffectiveSuit(b)) && SuitLikelyRuns(kTrumpSuit)) {
              if (PlayMiddleTrump(d, true, true)) return true;
              // The trump ace serves as the card to beat although it is not in the trick: a trump
              // above it cannot be over-trumped by that ace from a seat behind.
              if (!IsSoloGame() && CanBeatCard(as) && TryTakeTrickPlain(d, as)) return true;
            }
            if (position == 3 && ExpectedFollowPoints(d, true) >= 8 && !IsSoloGame() && CanBeatCard(as) &&
                TryTakeTrickPlain(d, as))
              return true;
          }
        }
      }
      if (ReplayDryRunCard(d, b)) return true;
      if (ChooseDiscard(d, true) || DiscardFullLeastLikelyToRun(d)) return true;
      return toTheEnd();
    }
    // The partner does not win the trick.
    if (!SafetyFlag()) {
      const int p = points + CalledCardStillBehind(d);
      const int e = ExpectedFollowPoints(d, true);
      const int t = TricksLeft();
      // Trumping in is tried for a rich trick, for rich cards expected to follow, or for a hand
      // that is nearly all trumps. With 6 tricks left and 5 trumps the difference is 1, which
      // passes.
      if ((p >= position + 6 || e > 6 || (t > 3 && t - Trumps() <= 1)) && TrumpInWhenVoid(b, hasTrumps, p, position))
        return true;
      // The division drops the remainder: with 8 trumps outstanding, 2 own trumps are enough for
      // the expert's case.
      if (p >= position + 7 ||
          (Expert() && IsSoloGame() && IsTrump(b) && CardClassForGame(b) < 3 &&
           Trumps() >= OutstandingCountOfSuit(kTrumpSuit) / 3)) {
        if (IsTrump(b)) {
          if (CanBeatCard(b) && TryTakeTrickPlain(d, b)) return true;
        } else if (OpponentStillToPlay()) {
          if (!SuitLikelyRuns(EffectiveSuit(b)) && hasTrumps) {
            if (p >= 6 * position - 6 && p > 11 &&
                (TakeWithSureCard(d, kTrumpSuit, lowestTrump) || TakeWithHighTrump(d, b)))
              return true;
            if (p > 6 && TakeWithMiddleTrump(d, b)) return true;
            if (p > 6 && OpponentsAnnounced() && TakeWithHighTrump(d, b)) return true;
            if (ArePartiesKnown() && PlaySmallTrumpNoSpecial(d, true)) return true;
            if (p > 9 && TakeWithHighTrump(d, b)) return true;
            if (Expert() && EstimateTrumpControl(true, kTrumpSuit) && FollowWithTwoTrumps(d, b, true)) return true;
            if (ChooseDiscard(d, true)) return true;
          }
        } else if (hasTrumps && LeadTrumpSuitValue(d, true)) {
          return true;
        }
        if (PlayDryRunChoice(d, b)) return true;
      }
      if (OpponentsAnnounced() || PlainCardsAllFull(d)) {
        // If nobody has trumped yet, the lowest trump of the game serves as the mark to go above.
        const Card toBeat = IsTrump(b) ? b : lowestTrump;
        // With five or more tricks left, the hand may hold only one plain card, or two at 8
        // tricks. For 8 tricks and 6 trumps, 8 / 8 + 1 = 2 is not below 2, so the trick is tried;
        // 6 tricks and 4 trumps give 1 < 2 and it is left.
        if (t < 5) {
          if (OverTrumpCheck(d, kTrumpSuit, toBeat)) return true;
        } else if (!(t / 8 + 1 < t - Trumps()) && TryTakeTrickPlain(d, toBeat)) {
          return true;
        }
      } else if (LeadTrumpWhenNoOpponents(d, true)) {
        return true;
      }
      const Card low = DryRun([&] { PlayLowestPlainCard(d); });
      if (low) {
        // If the cheapest throw-off would cost a ten or ace, or HoldsGuardedTen() holds for it,
        // trumping in is tried once more before that card is given away.
        if ((CardPoints(low) >= 10 || HoldsGuardedTen(d, low)) && TrumpInWhenVoid(b, hasTrumps, p, position))
          return true;
        if (ReplayDryRun()) return true;
      }
      return toTheEnd();
    }
    if (PlayByPointsGap(d)) return true;
    if (CanBeatCard(b) && !SecondSafetyFlag() && planFlags != 0 && PlaySpecialPointCardC(d, b, planFlags)) return true;
    // Success still goes through toTheEnd(), which returns at once if a card is down and otherwise
    // finds one.
    if (PlayLastTrumpLate(d, b) || LeadOrDiscardFull(d)) return toTheEnd();
    if (PlayHighTrumpSuitCard(d, b)) return true;
    if (ChooseDiscard(d, true) || DiscardFullLeastLikelyToRun(d)) return true;
    return toTheEnd();
  }
  // Fourth in the trick.
  if (hasTrumps && PartnerWins()) {
    if (OnlyTrumpsLeft()) {
      if (LeadTrumpSuitValue(d, true)) return true;
    } else if (PlayByPointsGap(d) || DiscardFullLeastLikelyToRun(d) || LeadTacticSequence(d)) {
      return true;
    }
    if (ChooseDiscard(d, true) || TakeTrickWithCard(d, b) || PlayLowestPlainCard(d)) return true;
    return toTheEnd();
  }
  if (hasTrumps) {
    if (CanBeatCard(b)) {
      if (planFlags != 0 && PlaySpecialPointCardC(d, b, planFlags)) return true;
      // Nobody plays after the fourth seat, so a trump ace or ten that the winning card does not
      // beat can be brought home now. The ace is asked for before the ten, and a solo skips the
      // loop.
      for (int rank : {kPosAs, kPosTen}) {
        const Card c = CardOfRuleTrumpSuit(rank);
        if (!IsSoloGame() && HoldsCardCode(d, c) && IsTrump(c) && !CardBeats(b, c) && TryTakeTrickPlain(d, b)) return true;
      }
      if (OpponentsAnnounced() || points > 5) {
        if (TryTakeTrickPlain(d, b) || ChooseDiscard(d, true) || PlayLowestPlainCard(d)) return true;
      } else if (OnlyTrumpsLeft() && PlayDryRunChoice(d, b)) {
        return true;
      }
      if (ChooseDiscard(d, true) || TakeTrickWithCard(d, b) || PlayLowestPlainCard(d)) return true;
    } else if (Trumps() < TricksLeft()) {
      // Fewer trumps than tricks means that a plain card is left to throw off; a hand of trumps
      // alone goes straight to the shared ending.
      if (ChooseDiscard(d, true) || TakeTrickWithCard(d, b) || DiscardFullLeastLikelyToRun(d)) return true;
    }
    return toTheEnd();
  }
  if (PartnerWins()) {
    if (PlayByPointsGap(d) || DiscardFullLeastLikelyToRun(d) || LeadTacticSequence(d) || ChooseDiscard(d, true) ||
        PlayLowestPlainCard(d))
      return true;
    return toTheEnd();
  }
  return DiscardWhenVoid(b) || toTheEnd();
}

bool SchafkopfBrainTactics::TrumpInWhenVoid(Card b, bool hasTrumps, int p, int position) {
  const int d = Decider();
  if (!hasTrumps) return false;
  // Once the trick is trumped, only beating that trump counts, and failure goes back to
  // CannotFollow(). The thresholds below apply to tricks nobody has trumped.
  if (IsTrump(b)) return CanBeatCard(b) && TryTakeTrickPlain(d, b);
  const int s = EffectiveSuit(b);
  const Card lowestTrump = LowestTrumpCard(Game().trumpSuit, Game().kind);
  if (OpponentStillToPlay()) {
    if (!SecondSafetyFlag() || SuitLikelyRuns(s)) {
      if (LeadTrumpSuitValue(d, true)) return true;
    } else {
      // Second position gives 8 and third gives 16, so with the second bound both need 16 points
      // for a sure or high trump.
      if (p >= (position - 1) * 8 && p > 15 &&
          (TakeWithSureCard(d, kTrumpSuit, lowestTrump) || TakeWithHighTrump(d, b)))
        return true;
      if (p > 7 && TakeWithMiddleTrump(d, b)) return true;
      if (p > 7 && OpponentsAnnounced() && TakeWithHighTrump(d, b)) return true;
      if (ArePartiesKnown() && PlaySmallTrumpNoSpecial(d, false)) return true;
      if (p > 10 && TakeWithHighTrump(d, b)) return true;
      if (ExpectedFollowPoints(d, false) > 6 && LeadTrumpSuitValue(d, true)) return true;
      if (TricksLeft() > 2 && TricksLeft() - Trumps() <= 1 &&
          (PlayMiddleTrump(d, true, true) || PlayTrumpChoice(d, kTrumpSuit)))
        return true;
      if (ChooseDiscard(d, true)) return true;
    }
  } else if (LeadTrumpSuitValue(d, true)) {
    return true;
  }
  return PlayDryRunChoice(d, b);
}

bool SchafkopfBrainTactics::DiscardWhenVoid(Card b) {
  const int d = Decider();
  bool toDiscard = false;
  bool playedSomething = false;
  if (Position() <= 3) {
    if (PartnerWins()) {
      if (SecondSafetyFlag()) toDiscard = true;
      else playedSomething = PlayByPointsGap(d) || GiveFullToPartner(d);
    } else if (!SafetyFlag()) {
      toDiscard = true;
    } else {
      playedSomething = PlayByPointsGap(d);
    }
  } else if (!PartnerWins()) {
    toDiscard = true;
  } else {
    playedSomething = PlayByPointsGap(d);
    if (!playedSomething) {
      if (trickNumber >= EndPhaseTrick()) {
        playedSomething = LeadBySequenceOrHighCard(d);
        toDiscard = !playedSomething;
      } else {
        playedSomething = GiveFullToPartner(d);
      }
    }
  }
  if (playedSomething) return true;
  // toDiscard bars LeadTacticSequence(). It stays false when the helpers found no card although
  // the partner wins or SafetyFlag() is set, so those cases get this extra attempt before the
  // throw-off.
  if (!toDiscard && LeadTacticSequence(d)) return true;
  if (ChooseDiscard(d, true) || DiscardFullLeastLikelyToRun(d)) return true;
  if (Placed()) return true;
  for (int s = kTrumpSuit; s >= 0; --s)
    if (PlayTrumpChoice(d, s)) return true;
  return false;
}

}  // namespace schafkopf
