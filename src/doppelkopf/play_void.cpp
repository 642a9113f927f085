// Void play in the normal game (and against the solos other than the
// Fleischloser): trump in, give points to the partner's trick or discard.
#include "doppelkopf/play_brain.h"

namespace doppelkopf {

using namespace brain;

// Picks and plays a card by running through helpers in order of priority; each returns true once
// it has played, which ends the search. PlayVoidLate tries trump plans and gifts to a sure partner
// trick, then hands everything unresolved to PlayVoid. PlayVoid splits first by position in the
// trick, then by whether the partner is winning, and weighs the trick's points against the trumps
// held. The card w is the one a take has to beat. Because the helpers act on the table, reordering
// them changes the card played.
bool DoppelkopfStrategyBrain::PlayVoidLate(Card w) {
  const int seat = Seat();
  const int n = TricksLeft();
  const int T = Trumps(seat);
  // Seats below kind 6 skip the trump plans. With exactly two tricks left the two-trick plan
  // replaces the late one.
  if (seats[seat].seatKind >= 6) {
    if (LeadHighTrumpFromTwo(seat)) return true;
    if (n == 2 ? TrumpPlanTwoTricks(seat, w, false) : TrumpPlanLate(seat, w, false)) return true;
  }
  const int pos = TrickPosition(seat);
  if (PartnerWinsTrick() && PartnerTrickIsSure()) {
    const int unplayedTrumps = SuitSizeInDeck(kTrumpSuit, Game().trumpSuit, Game().kind) - PlayedCountOfSuit(kTrumpSuit);
    // Trumps not yet played, the seat's own included, must nearly cover the remaining tricks: with
    // three left, two trumps pass (2 + 1 >= 3) and one does not. Seats below kind 6 give without
    // this test.
    if (unplayedTrumps + 1 >= n || seats[seat].seatKind < 6) {
      const int flags = HeldSpecialPointFlags(seat);
      if (pos == 4 && flags != 0 && PlaySpecialPointCardA(seat, flags)) return true;
      if (LeadOrDiscardFull(seat) || DiscardFullLeastLikelyToRun(seat)) return true;
      // The partner's sure trick is taken over only in this narrow case: two tricks left, a known
      // sauHolder who is not partners[0] and has already played here, and a kKaroAs still to fall.
      if (sauHolder != -1 && sauHolder != partners[0] && PlayedCopies(kKaroAs) < 2 && n == 2 &&
          HasPlayedInTrick(sauHolder)) {
        if (IsTrump(w) && TryTakeTrickPlain(seat, w)) return true;
        if (PlayHighestCard(seat, kTrumpSuit)) return true;
      }
    }
  } else if (!PartnerWinsTrick() && pos == 4 && T < n && CanBeatCard(w)) {
    const Card lowest = LowestOfSuit(seat, kTrumpSuit);
    if (lowest != 0 && CountHigherCardsOut(seat, lowest) > 2 &&
        (TryTakeTrickPlain(seat, w) || PlayDryRunChoice(seat, w)))
      return true;
  }
  // Also reached when a case above applied but none of its helpers played.
  return PlayVoid(w);
}

bool DoppelkopfStrategyBrain::PlayVoid(Card w) {
  const int seat = Seat();
  const int pos = TrickPosition(seat);
  const int T = Trumps(seat);
  const bool expert = DeciderAtLeastExpert();
  const bool longTerm = DeciderAtLeastProLongTerm();
  const int pts = TrickPoints(false);
  const int sw = EffectiveSuit(w);
  const bool partnerWins = PartnerWinsTrick();
  const Card lowestTrump = LowestCardOfSuit(Game().trumpSuit, Game().kind, kTrumpSuit);
  if (pos == 2 || pos == 3) {
    const bool sure = PartnerTrickIsSure();
    int count = 0;
    bool any = false;
    // When the check gives no answer, count becomes 4 so that the count == 0 exit below cannot
    // fire by accident.
    if (!OpponentsVoidInSuit(&count, &any, kTrumpSuit)) count = 4;
    bool t = any;
    // t decides whether the trick is contested at all. Without the any flag a seat with no trumps
    // gets false, and so does a seat below longTerm whose partner is winning. A longTerm seat
    // contests a partner's trick only if safeInTrick is set and the trick is not sure.
    if (!any) {
      if (longTerm && T > 0) t = partnerWins ? (safeInTrick && !sure) : !cardSafe;
      else t = !partnerWins && T > 0 && !cardSafe;
    }
    // The result is returned as it is, so the fallbacks at the end are not tried after this exit.
    if (count == 0 || !t) return FleischloserDefenceVoid(w);
    if (partnerWins && (!safeInTrick || (sure && IsTrump(w)))) {
      if (PlayByPointsGap(seat)) return true;
      // Points go to the partner only if the trick is sure with a trump, the suit is likely to
      // run, or an expert sees no opponent still to play.
      if ((sure && IsTrump(w)) || SuitLikelyRuns(sw) || (expert && !OpponentStillToPlay())) {
        if (expert && (GiveFullToPartner(seat) || PlayPlainAce(seat, false))) return true;
        if (LeadOrDiscardFull(seat) || DiscardFullLeastLikelyToRun(seat)) return true;
        const int flags = HeldSpecialPointFlags(seat);
        if (flags != 0) return PlaySpecialPointCardA(seat, flags);
      } else if (T > 0) {
        if (expert) {
          if (pts >= 14 && (PlayMiddleTrump(seat, true, true) || LeadHighTrump(seat, false, true))) return true;
          // In second position an expert strengthens the trick from 10 points or with three
          // trumps; the line above asks 14 points in either position. With 10 points and one trump
          // only this line applies.
          if (pos == 2 && (pts >= 10 || T >= 3) &&
              (PlayMiddleTrump(seat, true, true) || TakeWithHighOrMiddleTrump(lowestTrump)))
            return true;
          if (ChooseDiscard(seat, true)) return true;
          if (sure && PlayTrumpChoice(seat, kTrumpSuit)) return true;
        } else {
          // Below expert the number of trumps does not count: second position needs 10 points,
          // third needs 14.
          if (pos == 2 && pts >= 10 && (PlayMiddleTrump(seat, true, true) || TakeWithHighOrMiddleTrump(lowestTrump)))
            return true;
          if (pos == 3 && pts >= 14 && (PlayMiddleTrump(seat, true, true) || LeadHighTrump(seat, false, true)))
            return true;
        }
      }
      if (ChooseDiscard(seat, true)) return true;
      // A trump goes into the partner's trick only after the discard failed, and only when the
      // trick is sure.
      if (sure && T > 0 && LeadTrumpSuitValue(seat, true)) return true;
    } else if (partnerWins) {
      int trickFlags = 0;
      // The short circuit leaves trickFlags at 0 for a seat without trumps, which then goes
      // straight to the shared attempts at the end of this branch.
      const bool special = T > 0 && TrickSpecialPoints(&trickFlags);
      if (special) {
        if (TrickSafeForParty(trickFlags, w)) {
          if (SuitLikelyRuns(kTrumpSuit) && TakeWithSureCard(seat, kTrumpSuit, w)) return true;
          if (TakeTrickSensibly(seat, w) || PlayDryRunChoice(seat, w)) return true;
        } else if (TakeTrickSensibly(seat, w)) {
          return true;
        }
      } else if (T > 0) {
        if (!IsTrump(w) && !SuitLikelyRuns(kTrumpSuit) && !IsSoloGame() && LeadTrumpSuitValue(seat, true)) return true;
        if (pts >= 20 && SuitLikelyRuns(kTrumpSuit) &&
            TakeWithSureCard(seat, kTrumpSuit, LowestTrumpCard(Game().trumpSuit, Game().kind)))
          return true;
        if (IsTrump(w)) {
          // The partner's trump is of class 3 and at most one higher card is out, so a full is
          // risked on it.
          if (CardClassForGame(w) == 3 && CountHigherCardsOut(seat, w) <= 1 && DiscardFullLeastLikelyToRun(seat))
            return true;
        } else {
          // The bar rises with the position: 10 points in second, 11 in third.
          if (pts >= pos + 8 && PlayDryRunChoice(seat, w)) return true;
          if (PreferTrump(seat, w)) return true;
          if (pos == 2 && !SuitLikelyRuns(LedSuit()) && SuitLikelyRuns(kTrumpSuit)) {
            if (FuchsSpecialOpen(seat)) {
              const int karoTens = HeldCount(seat, kCardKaroZehn);
              // Each card exists twice, so held plus played making 2 means no other seat has a
              // copy, for example one in hand and one already fallen.
              if (OpponentsAnnounced() && karoTens > 0 && karoTens + PlayedCopies(kCardKaroZehn) == 2) {
                // The discard is chosen as a dry run first, because it is played only if a higher
                // card than the chosen one is still out.
                const DryRunChoice r = DryRunMove(seat, [&] { return ChooseDiscard(seat, true); });
                if (r.chosen && CountHigherCardsOut(seat, r.card) > 0 && PlayCard(seat, r.place, r.reason)) return true;
              } else if (!OpponentsAnnounced() && ChooseDiscard(seat, true)) {
                return true;
              }
            }
            if (PlayMiddleTrump(seat, true, true)) return true;
            if (!IsSoloGame() && CanBeatCard(kKaroAs) && TryTakeTrickPlain(seat, kKaroAs)) return true;
          }
        }
      }
      if (ReplayDryRunCard(seat, w) || TakeTrickToCashAces(seat, w) || ChooseDiscard(seat, true) ||
          DiscardFullLeastLikelyToRun(seat))
        return true;
    } else if (cardSafe) {
      if (PlayByPointsGap(seat)) return true;
      const int flags = HeldSpecialPointFlags(seat);
      if (CanBeatCard(w) && !safeInTrick && flags != 0 && PlaySpecialPointCardC(seat, w, flags)) return true;
      if (PlayLastTrumpLate(seat, w) || LeadOrDiscardFull(seat) || ChooseDiscard(seat, true) ||
          DiscardFullLeastLikelyToRun(seat))
        return true;
    } else {
      int e = pts;
      // Half of the points expected to follow are added: 8 on the table and 6 expected give 11.
      if (expert) e += ExpectedFollowPoints(seat, false) / 2;
      // A solo trump below the top class is contested regardless of points if the seat holds a
      // third of the outstanding trumps. Integer division rounds down, so 10 outstanding need 3.
      const bool third = expert && IsSoloGame() && IsTrump(w) && CardClassForGame(w) != 3 &&
                         OutstandingCountOfSuit(kTrumpSuit) / 3 <= T;
      // Without that exception the trick counts as low below 9 points in second position and below
      // 10 in third.
      const bool low = e < pos + 7 && !third;
      if (!low) {
        if (IsTrump(w)) {
          if (CanBeatCard(w) && TryTakeTrickPlain(seat, w)) return true;
        } else if (!OpponentStillToPlay()) {
          if (T > 0 && LeadTrumpSuitValue(seat, true)) return true;
          if (PlayDryRunChoice(seat, w)) return true;
        } else if (SuitLikelyRuns(sw)) {
          const int flags = HeldSpecialPointFlags(seat);
          if (flags != 0 && PlaySpecialPointCardA(seat, flags)) return true;
          if (PlayDryRunChoice(seat, w)) return true;
        } else {
          if (T > 0) {
            if (e >= 10 * (pos - 1) && e >= 21 &&
                (TakeWithSureCard(seat, kTrumpSuit, LowestTrumpCard(Game().trumpSuit, Game().kind)) ||
                 TakeWithHighTrump(seat, w)))
              return true;
            // A middle trump is tried before a high one: at 15 points the high trump follows only
            // if the middle one was not played, unless the opponents have announced.
            if (e >= 10 && (TakeWithMiddleTrump(seat, w) || (OpponentsAnnounced() && TakeWithHighTrump(seat, w))))
              return true;
            if (ArePartiesKnown() && PlaySmallTrumpNoSpecial(seat, true)) return true;
            if (e >= 13 && TakeWithHighTrump(seat, w)) return true;
            if (expert && EstimateTrumpControl(true, kTrumpSuit) && FollowWithTwoTrumps(seat, w, true)) return true;
          }
          if (ChooseDiscard(seat, true) || PlayDryRunChoice(seat, w)) return true;
        }
      }
      if (TakeTrickToCashAces(seat, w)) return true;
      if (OpponentsAnnounced() || PlainCardsAllFull(seat)) {
        const Card k = IsTrump(w) ? w : LowestTrumpCard(Game().trumpSuit, Game().kind);
        const int r = TricksLeft();
        if (r >= 5) {
          // Taking needs a hand of almost only trumps. With 10 tricks left the margin is 10 / 8 +
          // 1 = 2, so 8 trumps are needed; with 5 left it is 1, so 4 are needed.
          if (!(r - T > r / 8 + 1) && TryTakeTrickPlain(seat, k)) return true;
        } else if (OverTrumpCheck(seat, k, 4)) {
          return true;
        }
      }
      if (low && pos == 3 && longTerm && !IsTrump(w) && !IsSoloGame()) {
        if (OpponentStillToPlay()) {
          if (t && OutstandingCountOfSuit(sw) >= 2 && LeadTrumpSuitValue(seat, true)) return true;
          if (PlayMiddleTrump(seat, true, true)) return true;
        } else if (LeadTacticLate(seat)) {
          return true;
        }
      }
      // Shared end for low tricks and for contested ones where no helper above played.
      if (ChooseDiscard(seat, true) || LeadTrumpWhenNoOpponents(seat, true) || PlayLowestPlainCard(seat)) return true;
    }
  } else if (pos == 4) {
    const int flags = HeldSpecialPointFlags(seat);
    if (T == 0) {
      if (partnerWins) {
        if (PlayByPointsGap(seat) || DiscardFullLeastLikelyToRun(seat) || LeadTacticSequence(seat) ||
            ChooseDiscard(seat, true) || PlayLowestPlainCard(seat))
          return true;
      } else if (FleischloserDefenceVoid(w)) {
        return true;
      }
    } else if (partnerWins) {
      // With only trumps in hand there is nothing to discard, so the plain-card helpers are
      // skipped.
      if (OnlyTrumpsLeft()) {
        if (LeadTrumpSuitValue(seat, true)) return true;
      } else if (PlayByPointsGap(seat) || (flags != 0 && PlaySpecialPointCardC(seat, 3, flags)) ||
                 DiscardFullLeastLikelyToRun(seat) || DiscardSingleton(seat, true) || LeadTacticSequence(seat) ||
                 ChooseDiscard(seat, true) || PlayLowestPlainCard(seat)) {
        return true;
      }
    } else if (!CanBeatCard(w)) {
      // The trick is lost, so a plain card is given up. A hand of trumps only falls through to the
      // dry-run choice at the end.
      if (!OnlyTrumpsLeft() && (ChooseDiscard(seat, true) || DiscardFullLeastLikelyToRun(seat))) return true;
    } else {
      if (flags != 0 && PlaySpecialPointCardC(seat, w, flags)) return true;
      // Outside a solo, holding a kKaroAs or kCardKaroZehn that w does not beat is reason enough
      // to take, whatever the trick's points.
      if (!IsSoloGame()) {
        if (HoldsCard(seat, kKaroAs) && !CardBeats(w, kKaroAs) && TryTakeTrickPlain(seat, w)) return true;
        if (HoldsCard(seat, kCardKaroZehn) && !CardBeats(w, kCardKaroZehn) && TryTakeTrickPlain(seat, w)) return true;
      }
      if (flags != 0 && PlaySpecialPointCardC(seat, w, flags)) return true;
      // From 10 points, or once the opponents have announced, taking comes first. For less, the
      // trump is weighed by PreferTrump before a discard is tried.
      if (OpponentsAnnounced() || pts >= 10) {
        if (TryTakeTrickPlain(seat, w) || ChooseDiscard(seat, true) || PlayLowestPlainCard(seat)) return true;
      } else {
        if (PreferTrump(seat, w) || TakeTrickToCashAces(seat, w)) return true;
        if (OnlyTrumpsLeft()) {
          if (PlayDryRunChoice(seat, w)) return true;
        } else if (ChooseDiscard(seat, true) || PlayLowestPlainCard(seat)) {
          return true;
        }
      }
    }
  }
  // Keeps a seat whose card already lies in the trick from playing a second one through the last
  // resort below.
  if (Played(seat)) return true;
  return PlayDryRunChoice(seat, w) || FleischloserDefenceVoid(w);
}

}  // namespace doppelkopf
