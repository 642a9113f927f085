// The late trump plans of an expert seat: with two tricks left and in the
// tricks before, which trump to play by its own sure trumps, its partner's,
// its place in the trick and the special points still open.
#include "doppelkopf/play_brain.h"

namespace doppelkopf {

using namespace brain;

namespace {
// Decides whether a seat short of tricks spends a trump now or saves it. PlayWhenVoidLate selects
// a plan by the number of tricks left, and the plans compare the seat's own trump strength O with
// the partner's P, both filled in by CountTrumpStrength. The two-trick plan then branches by place
// in the trick and hands close cases to the small helpers at the end. False means that the plan
// has no answer, and control passes to the soloist layer's version.
bool IsFull(Card c) { return CardPoints(c) >= 10; }
}  // namespace

bool DoppelkopfStrategyBrain::PlayWhenVoidLate(Card w) {
  const int seat = Seat();
  // Seats of a lower kind skip the plans. With one trick left neither plan applies, so the base
  // method deals with the last card.
  if (seats[seat].seatKind > 5) {
    if (LeadHighTrumpFromTwo(seat)) return true;
    const int n = TricksLeft();
    if (n == 2 && TrumpPlanTwoTricks(seat, w, false)) return true;
    if (n > 2 && TrumpPlanLate(seat, w, false)) return true;
  }
  return DoppelkopfBrainLayer1::PlayWhenVoidLate(w);
}

bool DoppelkopfStrategyBrain::TrumpPlanTwoTricks(int seat, Card w, bool follow) {
  const int T = Trumps(seat);
  if (T == 0) return false;
  // When the seat is following, the plan is meant for a trump lead only; a plain lead is left to
  // the caller.
  if (follow && LedSuit() != kTrumpSuit) return false;
  const bool two = T == 2;
  const int n = TricksLeft();
  int O = 0, P = 0;
  CountTrumpStrength(seat, partners[0], &O, &P);
  const int position = TrickPosition(seat);
  const int p = TrickPoints(false);
  const int flags = HeldSpecialPointFlags(seat);
  const bool longTerm = DeciderAtLeastProLongTerm();
  const int lowPlace = SuitFirstIndex(seat, kTrumpSuit);
  const int highPlace = SuitLastIndex(seat, kTrumpSuit);
  const Card lowest = HandCard(seat, lowPlace);
  // This is the second lowest trump, which equals the highest only when two are held. With one
  // trump it is the same card as lowest, so later comparisons stay valid.
  const Card higher = T >= 2 ? HandCard(seat, lowPlace + 1) : lowest;
  const Card highest = HandCard(seat, highPlace);
  // These two are taken in hand order and need not be trumps. With one trump left, first is
  // normally the plain card and second the trump.
  const Card first = FirstCard(seat), second = SecondCard(seat);
  // On a lead w is 0, so beatable is false and the branches that take a trick are not entered.
  const bool beatable = w != 0 && CanBeatCard(w);
  auto takeTrick = [&] { return TryTakeTrickPlain(seat, w); };
  auto highTrump = [&] { return PlayHighestCard(seat, kTrumpSuit); };
  auto trumpChoice = [&] { return PlayTrumpChoice(seat, kTrumpSuit); };
  auto sacrifice = [&](Card c) {
    const int place = PlaceOf(seat, c);
    return place >= 0 && PlayCard(seat, place, kReasonSacrifice);
  };
  auto play = [&](Card c) { return c != 0 && PlayCardIfHeld(seat, c); };
  auto points = [](Card c) { return CardPoints(c); };
  const bool flags24 = (flags & (2 | 4)) != 0;

  if (position == 1) {
    Card x = 0;
    if (O >= 2) {
      x = higher;
    } else {
      if (!(longTerm && n == 2)) return false;
      if (two) {
        if (IsFull(first)) return false;
        x = second;
      } else if (O == 1 && P == 1) {
        // The plain card is led and the trump kept when just one trump is still outstanding, or
        // when no higher card than this one is out.
        if (OutstandingCountOfSuit(kTrumpSuit) == 1 || CountHigherCardsOut(seat, first) == 0) return play(first);
        return false;
      } else {
        return false;
      }
    }
    // With two trumps the second highest is the lower one. Leading it keeps a special point card
    // above it for the last trick.
    if (x != 0 && IsSpecialPointCard(x)) return PlaySecondHighestCard(seat, kTrumpSuit);
    return false;
  }

  if (position == 2) {
    if (O >= 1) {
      // Both remaining tricks are covered, so the order can serve the special points: if the lower
      // trump is the special card, the higher goes first and the special card is left for the end.
      if (two && O == 2 && n == 2 && flags24) return IsSpecialPointCard(first) ? highTrump() : trumpChoice();
      if (w != 0 && !beatable) {
        // This trick cannot be won by the seat, so the highest trump is offered only if
        // HasFullForPartner agrees. Otherwise two sure trumps allow a saving play, and one gives
        // no plan.
        if (HasFullForPartner(seat, w)) return sacrifice(highest);
        if (O == 2) return KeepKreuzBubeForLastTrick(seat);
        return false;
      }
      if (P > 0) return highTrump();
      if (PartnerStillToPlay()) {
        const Card h = highest;
        const bool otherCopyPlayed = IsCardPlayed(h, false);
        const bool guardedTen = h == kHerzTen && SecondHerzTenWins() && HerzTenIsTrump(Game());
        // The highest trump goes out at once unless its copy has been played or it is a Herz ten
        // that the second one could beat. Only those two cases reach the finer choices below.
        if (!(otherCopyPlayed || guardedTen)) return highTrump();
        if (follow) {
          const Card second2 = T >= 2 ? HandCard(seat, highPlace - 1) : highest;
          // If the winning card beats the second highest trump, that trump is no help and the
          // trick has to be taken another way. Otherwise the special points decide between the
          // highest trump and the ordinary choice.
          if (!CardBeats(w, second2)) return takeTrick();
          return (flags24 || KreuzBubeSpecialOpen(seat)) ? highTrump() : trumpChoice();
        }
        const Card second2 = T >= 2 ? HandCard(seat, highPlace - 1) : highest;
        if (!FuchsSpecialOpen(seat) && !CardBeats(kKaroAs, second2)) {
          if (O < 2) return trumpChoice();
          return IsSpecialPointCard(lowest) ? highTrump() : trumpChoice();
        }
        // The only trump is held back for a last trick in which the Kreuz Bube still counts,
        // provided that a low plain card can be played instead.
        if (T == 1 && KreuzBubeLastTrickCounts() && EstimatesBelow(kTrumpSuit, 55) && !IsCardPlayed(kKreuzBube, true) &&
            PlayLowestPlainCard(seat))
          return true;
        return highTrump();
      }
      if (O == 1) {
        if (LeadHighestTrumpIfSafe(seat)) return true;
        if (!follow && T < n && PartnerTrickIsSure() && !SuitLikelyRuns(kTrumpSuit)) return PlayLowestPlainCard(seat);
      }
      // The partner has already played here, so the value on the table decides: 10 points bring
      // out the highest trump, while 9 leave it to the later tests.
      if (p >= 10) return highTrump();
      if ((flags & 4) && IsSpecialPointCard(lowest)) return highTrump();
      return trumpChoice();
    }
    // O = 0
    if (PartnerStillToPlay()) {
      // Equal counts of higher cards out mean that both trumps are equally strong against the
      // rest, so the higher one costs nothing extra.
      if (two && P == 0 && beatable && CountHigherCardsOut(seat, lowest) == CountHigherCardsOut(seat, higher) &&
          IsCardPlayed(lowest, false))
        return highTrump();
      return false;
    }
    if (P == 0) {
      if (T == 1) {
        // A seat without a sure trump risks its only one for at least 10 points, and only if that
        // trump is worth 3 or less and carries no special point flag.
        if (!follow && p >= 10 && flags == 0 && points(second) <= 3) return trumpChoice();
        return false;
      }
      if (T == 2 && CountHigherCardsOut(seat, lowest) == 1) return trumpChoice();
      return false;
    }
    // The partner has strength and one plain card or trump must go, so the cheaper goes: with 4
    // and 3 points the 3 is played. On a tie it is the second card, which keeps the first.
    if (!follow && n == 2) return play(points(first) < points(second) ? first : second);
    return false;
  }

  if (position == 3) {
    if (O >= 1 && beatable) {
      if (O == 2 && longTerm && KeepKreuzBubeForLastTrick(seat)) return true;
      if (P > 0) {
        // A trick the partner is sure of needs no strong card. If the partner is still to play the
        // seat takes it by the ordinary helper, and if the partner has played without being sure
        // the highest trump goes in.
        if (PartnerTrickIsSure()) return trumpChoice();
        if (PartnerStillToPlay()) return takeTrick();
        return highTrump();
      }
      if (PartnerStillToPlay()) {
        if (follow) return takeTrick();
        if (LeadHighestTrumpIfSafe(seat)) return true;
        if (FuchsSpecialOpen(seat)) return takeTrick();
        return two ? trumpChoice() : play(lowest);
      }
      if (LeadHighestTrumpIfSafe(seat)) return true;
      if (O == 2) return highTrump();
      if (!follow && PartnerTrickIsSure() && !safeInTrick && PlayLowestPlainCard(seat)) return true;
      int trickFlags = 0;
      if (TrickSpecialPoints(&trickFlags) && TrickSafeForParty(trickFlags, w) && takeTrick()) return true;
      // Below 12 points the cheaper trump choice is enough. From 12 on the highest trump is used,
      // unless the Kreuz Bube test below finds a reason to save it.
      if (p < 12) return trumpChoice();
      if (two && KreuzBubeLastTrickCounts() && IsCardPlayed(higher, false) && EstimatesBelow(kTrumpSuit, 55) &&
          !IsCardPlayed(kKreuzBube, true) && trumpChoice())
        return true;
      return highTrump();
    }
    if (O >= 1) {
      if (HasFullForPartner(seat, w)) return sacrifice(highest);
      if (O == 2) return SaveFullTrump(seat, w) || KeepKreuzBubeForLastTrick(seat);
      // The lone trump is worth 3 or less while the other card is a full one. Giving up the trump
      // keeps the full card for the last trick, where the partner still has strength.
      if (!follow && P >= 1 && T == 1 && !cardSafe && points(highest) <= 3 && IsFull(first) && !(flags & 4))
        return sacrifice(highest);
      return false;
    }
    if (P > 0 && two) {
      const int partner = partners[0];
      if (ValidSeat(partner) && Played(partner) && !PartnerWinsTrick()) {
        // Reaching this point means O is 0. The partner has played and is not winning, so the
        // trump with fewer points is given up; a higher trump of 3 points or less may still be
        // used to win.
        if (points(higher) < points(lowest)) return sacrifice(higher);
        if (beatable && points(higher) <= 3) return takeTrick();
        return sacrifice(lowest);
      }
      return false;
    }
    if (follow || !beatable) return false;
    // One trump is risked only when exactly one higher card is out. With none or with two the plan
    // gives no answer.
    if (T == 1) return CountHigherCardsOut(seat, second) == 1 ? highTrump() : false;
    if (T == 2) {
      if (PartnerStillToPlay() && longTerm) {
        // The Karo As is handed to the partner only when cardSafe is set and the seat's flags
        // contain bit 1.
        if (cardSafe && (flags & 1)) return PlayCardCode(seat, kKaroAs, kReasonFuchsForPartner);
        return false;
      }
      // The lower trump is enough if the winning card does not beat it, so the higher one stays
      // for the next trick.
      if (!SuitLikelyRuns(kTrumpSuit) && !CardBeats(w, lowest))
        return PlayCard(seat, lowPlace, kReasonWantedValue);
      return false;
    }
    return false;
  }

  // Position 4.
  const bool K = seats[seat].partyFlag == 1 && O >= 1 && !IsCardPlayed(kKreuzDame, true) &&
                 (!MayPlayCard(seat, kKreuzDame) || PlayedCopies(kKreuzDame) == 0);
  // In last place a trick the partner is winning is normally left alone. K makes an exception for
  // a seat with partyFlag 1 and a sure trump while the Kreuz Dame conditions above hold; such a
  // seat goes on as if it had to win the trick itself.
  if (!K && PartnerWinsTrick()) {
    // The trick is safe with the partner and nobody plays after this seat, so the richer card is
    // added: with 10 and 3 points the 10 goes in. A tie gives the first card.
    if (longTerm && O == 0 && n == 2 && (!follow || two)) return play(points(first) >= points(second) ? first : second);
    if (O >= 1 || follow) return O == 2 ? KeepKreuzBubeForLastTrick(seat) : false;
    if (two) return play(points(higher) > points(lowest) ? higher : lowest);
    return false;
  }
  if (O >= 1) {
    if (beatable) {
      // The lower trump is used when the winning card does not beat it, and the highest only when
      // it is needed.
      if (P > 0) return CardBeats(w, lowest) ? highTrump() : play(lowest);
      if (O != 1) return highTrump();
      if (two && points(higher) > 3 && LeadHighestTrumpIfSafe(seat)) return true;
      return PlayTwoTrumpsLate(seat, w, follow);
    }
    if (HasFullForPartner(seat, w)) return sacrifice(T == 1 ? highest : higher);
    if (K) return false;
    if (O >= 2 && IsSpecialPointCard(lowest) && (P > 0 || IsCardPlayed(lowest, false))) return highTrump();
    // The test comes down to this: following is enough by itself, and otherwise the hand must be
    // nothing but trumps and more than one.
    if ((T != 1 || follow) && (T == n || follow)) return trumpChoice();
    return false;
  }
  if (CompareTopTrumpsWithPartner()) {
    if (beatable) return takeTrick();
    if (T == 2 && (n == 2 || follow)) return trumpChoice();
    return false;
  }
  if (T != 2) return false;
  if (beatable) {
    if (P != 0) return takeTrick();
    // The lower trump beats the winning card and is not beaten by it, so either trump wins. The
    // one with more points is therefore brought home now.
    if (n == 2 && !CardBeats(w, lowest) && CardBeats(lowest, w))
      return play(points(lowest) > points(higher) ? lowest : higher);
    return false;
  }
  if (!follow) return false;
  // The trick cannot be won, so the cheaper trump is given up. A long-term seat gives up the
  // higher one only if the partner has strength, the lower is a full card or more than two cards
  // above the higher are out; otherwise it parts with the lower.
  if (points(higher) < points(lowest) && n < 4) {
    if (!longTerm) return play(higher);
    if (P != 0 || IsFull(lowest) || CountHigherCardsOut(seat, higher) > 2) return play(higher);
  }
  return play(lowest);
}

bool DoppelkopfStrategyBrain::TrumpPlanLate(int seat, Card w, bool follow) {
  const int T = Trumps(seat);
  if (T == 0) return false;
  if (follow && LedSuit() != kTrumpSuit) return false;
  const int position = TrickPosition(seat);
  if (position == 4 && PartnerWinsTrick()) return false;
  if (w != 0 && !CanBeatCard(w)) return false;
  const int n = TricksLeft();
  int O = 0, P = 0;
  const int partner = partners[0];
  CountTrumpStrength(seat, partner, &O, &P);
  auto highTrump = [&] { return PlayHighestCard(seat, kTrumpSuit); };
  if (PartnerStillToPlay()) {
    if (PartnerTrickIsSure() || !ValidSeat(partner)) return false;
    // Together the partners must have more strength than there are tricks left. With 4 tricks, O 2
    // and P 3 the sum is 5, which justifies a high trump even before the partner has played.
    if (O + P > n && O > 0) return LeadHighTrump(seat, false, true);
    const int flags = HeldSpecialPointFlags(seat);
    // The seat before the leader plays last, so the partner can still answer whatever the
    // opponents do to this special point card.
    if (T == 3 && follow && partner == PreviousSeat(leader) && IsInPartyTable(partner) && flags != 0 && P > 0)
      return PlaySpecialPointCardC(seat, LowestTrumpCard(Game().trumpSuit, Game().kind), flags);
    return false;
  }
  if (O > 0 && follow) {
    // The stronger partner should be spared, hence O below P, but the sum must still exceed the
    // tricks. With O 1, P 3 and 3 tricks left, 4 is more than 3 and the seat goes high.
    if ((O < P && O + P > n) || (O >= 2 && EstimateTrumpControl(false, kTrumpSuit)))
      return LeadHighTrump(seat, false, true);
    return false;
  }
  if (O > 0) {
    // A void seat needs only as much strength as there are tricks, so a sum equal to n passes
    // here, unlike in the tests above.
    if (O + P < n) return false;
    if (LeadHighTrump(seat, false, true)) return true;
    if (O == n) return IsSpecialPointCard(FirstCard(seat)) ? highTrump() : PlayTrumpChoice(seat, kTrumpSuit);
    return false;
  }
  if (follow) return false;
  const int s = LedSuit();
  // This reads place 2 directly instead of searching, so it may be empty; the tests for 0 below
  // are needed.
  const Card third = seats[seat].hand[2];
  if (T == 3 && ValidSeat(partner) && IsInPartyTable(partner) && (HoldsCard(seat, kKaroAs) || HoldsCard(seat, kCardKaroZehn)) &&
      (EstimatedSuitCount(partner, kTrumpSuit) == 0 || EstimatedSuitHolding(partner, kTrumpSuit) == 0) &&
      (SuitLikelyRuns(s) || (position == 3 && LikelyHoldsSuit(NextSeat(seat), s)))) {
    if (third != 0 && CountHigherCardsOut(seat, third) >= 3 && LeadTrumpSuitValue(seat, true)) return true;
  }
  // With three tricks left the only trump is spent on a suit that is not likely to run, if the
  // card at place 2 is below 10 points and has at least three higher cards out.
  if (T == 1 && n == 3 && !SuitLikelyRuns(s) && third != 0 && CardPoints(third) < 10 &&
      CountHigherCardsOut(seat, third) >= 3)
    return highTrump();
  return false;
}

bool DoppelkopfStrategyBrain::PlayTwoTrumpsLate(int seat, Card w, bool follow) {
  const Card L = FirstCard(seat), H = SecondCard(seat);
  if (!L || !H) return false;
  int trickFlags = 0;
  if (TrickSpecialPoints(&trickFlags) && TrickSafeForParty(trickFlags, w) && TryTakeTrickPlain(seat, w)) return true;
  const int p = TrickPoints(false);
  // What is left after the taken points, the two cards held and this trick is what the others can
  // still bring to the last trick.
  const int rest = 240 - TotalPointsTaken() - CardPoints(L) - CardPoints(H) - p;
  if (TrickPosition(seat) == 4 && DeciderAtLeastExpert() && !FuchsSpecialOpen(seat)) {
    const int need = PointsNeeded(seat);
    // Holding back is right when the last trick alone can bring the needed points, or when taking
    // this one would not reach them. With 20 needed, 14 in the trick, H worth 10 and rest 12,
    // neither holds, so the seat goes on and can take it.
    if (rest >= need || CardPoints(H) + p < need) return follow ? PlayTrumpChoice(seat, kTrumpSuit) : PlayCardIfHeld(seat, L);
  }
  // A trick worth less than rest is not worth the stronger card, and a trick H cannot win is lost
  // in any case. When p equals rest the trick is taken now.
  if (p < rest || (w != 0 && CardBeats(w, H))) {
    if (!follow && PlayLowestPlainCard(seat)) return true;
    const Card lowest = LowestOfSuit(seat, kTrumpSuit);
    return lowest != 0 && PlayCardIfHeld(seat, lowest);
  }
  return TryTakeTrickPlain(seat, w);
}

bool DoppelkopfStrategyBrain::SaveFullTrump(int seat, Card w) {
  if (Trumps(seat) != 2) return false;
  const int need = PointsNeeded(seat);
  // Saving applies only to a trick that is open and out of reach: the partner must not be sure of
  // it, and the seat must not be able to beat the winning card.
  if (need < 18 || PartnerTrickIsSure() || (w != 0 && CanBeatCard(w))) return false;
  const int lowPlace = SuitFirstIndex(seat, kTrumpSuit);
  const Card higher = HandCard(seat, lowPlace + 1);
  if (CardPoints(higher) < 10) return false;
  const int p = TrickPoints(false);
  // Four tenths of the points still to come, plus the full card, must cover the need. With 180
  // taken, 10 in the trick and a trump of 10, 40 remain, giving 16 + 10 = 26: a need of 20 passes,
  // one of 30 does not. Multiplying first keeps the rounding to a single step.
  if ((4 * (240 - TotalPointsTaken() - p - CardPoints(higher))) / 10 + CardPoints(higher) < need) return false;
  return PlayCard(seat, lowPlace, kReasonWantedValue);
}

bool DoppelkopfStrategyBrain::KeepKreuzBubeForLastTrick(int seat) {
  if (!(HeldSpecialPointFlags(seat) & 4)) return false;
  int i = SuitFirstIndex(seat, kTrumpSuit);
  // Normally the lowest trump is played. The next one is used if a Kreuz Bube has been played or
  // the estimate is not below 55, but not if that next card is itself the Kreuz Bube, which would
  // give away the card to be saved.
  if ((PlayedCopies(kKreuzBube) > 0 || !EstimatesBelow(kTrumpSuit, 55)) && HandCard(seat, i + 1) != kKreuzBube) ++i;
  return PlayCard(seat, i, kReasonWantedValue);
}

}  // namespace doppelkopf
