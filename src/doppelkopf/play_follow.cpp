// Following the led suit in the normal game (and against a picture solo or
// a Farbsolo): plain-suit follows, trump follows by who wins the trick and
// who still plays after the seat.
#include "doppelkopf/play_brain.h"

namespace doppelkopf {

using namespace brain;

namespace {
// Special-point chances worth a special card now: a Fuchs or a Kreuz Bube
// that can be caught.
constexpr int kCatchFlags = 1 | 8;
}  // namespace

// The first trump test asks with the opposite party flag and the second with the seat's own, so
// the order separates a suit trick trumped by opponents from one trumped by the own side. Only the
// return values matter; best is just the output slot that the call requires.
bool DoppelkopfStrategyBrain::FollowOpening(Card led) {
  const int seat = Seat();
  const int s = EffectiveSuit(led);
  if (s == kTrumpSuit) return FollowTrumpLead(led);
  const bool re = seats[seat].partyFlag != 0;
  Card best = 0;
  if (OpponentsBestTrumpInTrick(!re, &best)) {
    // The high card goes into a trick trumped by the other side only when cardSafe is set or the
    // partner is winning with no opponent left to play. PlayTrumpChoice receives the led suit
    // here, so despite its name it also serves plain suits.
    if (cardSafe || (PartnerWinsTrick() && !OpponentStillToPlay())) return PlayHighestCard(seat, s);
    return PlayTrumpChoice(seat, s);
  }
  if (OpponentsBestTrumpInTrick(re, &best)) {
    if (safeInTrick) return PlayTrumpChoice(seat, s);
    if (!((cardSafe || PartnerWinsTrick()) && SuitLikelyRuns(s))) return FollowPlainSuit(led);
    return PlayHighestCard(seat, s);
  }
  // A trump that neither party test claimed still beats any card of the led suit, so it is handled
  // before the plain follow.
  if (IsTrump(TrickWinningCard())) return PlayTrumpChoice(seat, s);
  return FollowPlainSuit(led);
}

bool DoppelkopfStrategyBrain::FollowMiddle(Card led, Card w) {
  const int seat = Seat();
  // The trump plans are tried only for seat kinds from 6 upwards and only on a trump lead. Each
  // may decline by returning false, and the common follow then chooses the card.
  if (seats[seat].seatKind >= 6 && EffectiveSuit(led) == kTrumpSuit) {
    const int T = Trumps(seat);
    if (T == 2 && (LeadHighTrumpFromTwo(seat) || TrumpPlanTwoTricks(seat, w, true))) return true;
    if (T == 3 && TrumpPlanLate(seat, w, true)) return true;
  }
  return FollowSuitCommon(led, w);
}

bool DoppelkopfStrategyBrain::FollowLate(Card led, Card w) {
  const int seat = Seat();
  const int t = TricksLeft();
  const int T = Trumps(seat);
  const int s = EffectiveSuit(led);
  if (seats[seat].seatKind >= 6) {
    // The two-trick plan applies when either the tricks or the trumps are down to two. With four
    // tricks left and two trumps, a refusal here still leads on to TrumpPlanLate below, while with
    // two tricks left it does not.
    if (t == 2 || T == 2) {
      if (s == kTrumpSuit && LeadHighTrumpFromTwo(seat)) return true;
      if (TrumpPlanTwoTricks(seat, w, true)) return true;
    }
    if (t > 2 && TrumpPlanLate(seat, w, true)) return true;
  }
  const int pos = TrickPosition(seat);
  // This needs exactly two trumps for the two tricks left and a place late in the trick, where
  // most of its cards are already known.
  if ((pos == 3 || pos == 4) && T == 2 && t == 2) {
    const Card first = FirstCard(seat), second = SecondCard(seat);
    if (HoldsTopCardOfSuit(EffectiveSuit(first))) {
      // The trick is out of reach here: the seat cannot beat the winning card, and the partner
      // neither wins nor is still to play.
      if (IsCardPlayed(second, false) && PlayTwoTrumpsLate(seat, w, true)) return true;
    } else if (!CanBeatCard(w) && !PartnerStillToPlay() && !PartnerWinsTrick()) {
      const Card a = NthOfSuit(seat, kTrumpSuit, 0), b = NthOfSuit(seat, kTrumpSuit, 1);
      // The sacrifice goes by card points, not trump strength: a Bube at 2 points is given before
      // a Dame at 3. On equal points the first trump is taken.
      const Card lower = CardPoints(b) < CardPoints(a) ? b : a;
      // PlayCard takes a place in the hand, not a card, so the card is looked up and a negative
      // place is rejected.
      const int place = PlaceOf(seat, lower);
      if (place >= 0 && PlayCard(seat, place, kReasonSacrifice)) return true;
    }
  }
  return FollowSuitCommon(led, w);
}

// Shared by the middle and end phases. Unlike FollowOpening, most attempts here may fail and fall
// through to the next rule, ending in FollowPlainSuit.
bool DoppelkopfStrategyBrain::FollowSuitCommon(Card led, Card w) {
  const int seat = Seat();
  const int s = EffectiveSuit(led);
  if (s == kTrumpSuit) return FollowTrumpLead(led);
  const bool re = seats[seat].partyFlag != 0;
  const bool expert = DeciderAtLeastExpert();
  Card best = 0;
  if (OpponentsBestTrumpInTrick(!re, &best)) {
    if (cardSafe || (PartnerWinsTrick() && TrickPosition(seat) == 4)) return PlayHighestCard(seat, s);
    return PlayTrumpChoice(seat, s);
  }
  if (OpponentsBestTrumpInTrick(re, &best)) {
    if (safeInTrick && PlayTrumpChoice(seat, s)) return true;
    if (expert && PartnerWinsTrick() && SuitLikelyRuns(s) && PlayHighestCard(seat, s)) return true;
  } else {
    if (IsTrump(w)) return PlayTrumpChoice(seat, s);
    if (CanBeatCard(w)) {
      const int pos = TrickPosition(seat);
      // In fourth place nobody can overtake, so a suit that can beat the winning card is played
      // from the top.
      if (pos == 4 && PlayHighestCard(seat, s)) return true;
      // In earlier places the top card is risked only while little of the suit has gone. In third
      // place a played count of 4 gives 4 - 3 = 1 and passes, while 5 gives 2 and does not.
      if (PlayedCountOfSuit(s) - pos <= 1 && HoldsTopCardOfSuit(s) && !safeInTrick && PlayHighestCard(seat, s))
        return true;
    }
  }
  const int partner = partners[0];
  // A partner in the seat before the leader plays last in this trick. With more than two cards of
  // a suit that has none outstanding, an expert plays the highest and leaves the final card to
  // that partner.
  if (expert && ValidSeat(partner) && seats[seat].counts[s] > 2 && OutstandingCountOfSuit(s) == 0 &&
      partner == PreviousSeat(leader) && PlayHighestCard(seat, s))
    return true;
  return FollowPlainSuit(led);
}

// Chooses by who wins and who is still to play: a sure partner trick, opponents to come, a partner
// winning, then an opponent winning. The play routines return true once a card is laid, so the ||
// chains stop at the first success and must not be turned into plain successive calls.
bool DoppelkopfStrategyBrain::FollowPlainSuit(Card led) {
  const int seat = Seat();
  const int s = EffectiveSuit(led);
  const Card w = TrickWinningCard();
  // True when the trick has been trumped. No card of the led suit can win it then, so the attempts
  // to take it are skipped.
  const bool off = EffectiveSuit(w) != s;
  const bool holdsTop = HoldsTopCardOfSuit(s);
  // With the top card in a suit that can be established, the second highest is given and the top
  // one kept. If that play is refused, the highest card goes after all.
  auto highestOrSecond = [&] {
    if (holdsTop && CanEstablishSuit(s) && PlaySecondHighestCard(seat, s)) return true;
    return PlayHighestCard(seat, s);
  };
  bool played = false;
  if (PartnerTrickIsSure()) {
    if (holdsTop) played = highestOrSecond();
    else if (OpponentStillToPlay() && !SuitLikelyRuns(s) && SuitLikelyRuns(kTrumpSuit)) played = PlayTrumpChoice(seat, s);
    else played = PlayHighestCard(seat, s);
  } else if (OpponentStillToPlay()) {
    if (!off && holdsTop) {
      played = s == kTrumpSuit ? TakeTrickSensibly(seat, w) : (TakeWithSureCard(seat, s, led) || TakeTrickSensibly(seat, w));
    }
    if (!played) {
      const int partner = partners[0];
      // The higher cards are counted against the led card, not against the winning one. This rule
      // is left out in a solo and needs a known partner who is not winning.
      if (!IsSoloGame() && !off && !cardSafe && ValidSeat(partner) && !PartnerWinsTrick() &&
          CountHigherCardsOut(seat, led) == 0) {
        played = PlayTrumpChoice(seat, s);
      } else {
        played = LeadSecondHighestOfSuit(seat, s) || (cardSafe ? PlayHighestCard(seat, s) : PlayTrumpChoice(seat, s));
      }
    }
  } else if (PartnerWinsTrick()) {
    // The partner leads the trick and no opponent follows, so a high card can be handed over as on
    // a sure trick.
    played = highestOrSecond();
  } else {
    if (!off && CanBeatCard(w)) played = PlayForPointsNeeded(seat, s, w) || TakeTrickSensibly(seat, w);
    if (!played) {
      // Here cardSafe puts the highest card first, whereas with opponents still to play the second
      // highest is tried before cardSafe is looked at.
      played = cardSafe ? PlayHighestCard(seat, s) : (LeadSecondHighestOfSuit(seat, s) || PlayTrumpChoice(seat, s));
    }
  }
  // In game kind 128 the plan is revised after the card has been laid, and not at all when no card
  // was played.
  if (played && (Game().kind & kGameKindBits) == 128) ReviseEssenerPlan(seat);
  return played;
}

// The order of the tests matters: a sure partner trick comes before the question of opponents
// still to play, and the later branches rely on no opponent following the seat.
bool DoppelkopfStrategyBrain::FollowTrumpLead(Card led) {
  const int seat = Seat();
  const Card w = TrickWinningCard();
  if (PartnerTrickIsSure()) return FollowTrumpPartnerWins(w, true);
  if (OpponentStillToPlay()) return FollowTrumpOpponentsAfter(w);
  if (PartnerWinsTrick()) return FollowTrumpPartnerWins(w, TrickPosition(seat) != 4);
  // An opponent is winning, but the partner still follows and the winning card is below class 3,
  // so a special card can be offered for the partner to take. The mask is 1 | 8 = 9: a held flag
  // of 2 does not qualify, a flag of 8 does.
  if (cardSafe && PartnerStillToPlay() && CardClassForGame(w) < 3) {
    const int flags = HeldSpecialPointFlags(seat);
    if ((flags & kCatchFlags) && PlaySpecialPointCardA(seat, flags)) return true;
    if (DeciderAtLeastExpert() && HoldsCard(seat, kCardKaroZehn) && LeadTrumpSuitValue(seat, true)) return true;
  }
  return FollowTrumpOpponentWins(w);
}

bool DoppelkopfStrategyBrain::FollowTrumpPartnerWins(Card w, bool notLast) {
  const int seat = Seat();
  // With an opposing announcement and the seat in last place, the wanted value goes before any
  // special card. FollowTrumpLead passes notLast as true for a sure trick whatever the position,
  // so such tricks skip this line.
  if (OpponentsAnnounced() && !notLast) return PlayWantedValue(seat) || LeadTrumpSuitValue(seat, true);
  const int flags = HeldSpecialPointFlags(seat);
  if (flags != 0 && PlaySpecialPointCardA(seat, flags)) return true;
  return LeadTrumpSuitValue(seat, true);
}

// Runs from the strongest reason to take the trick down to a plain trump.
// FollowTrumpOpponentsAfter also calls it when trumps are unlikely to run, so it cannot assume
// that the opponents have all played.
bool DoppelkopfStrategyBrain::FollowTrumpOpponentWins(Card w) {
  const int seat = Seat();
  const bool expert = DeciderAtLeastExpert();
  const int flags = HeldSpecialPointFlags(seat);
  const int pts = TrickPoints(false);
  if (cardSafe) {
    // Only the two catchable flags count here, while the special-card try in the beatable branch
    // below accepts any flag.
    if ((flags & kCatchFlags) && PlaySpecialPointCardA(seat, flags)) return true;
    if (SignalPartyB(seat, w) || LeadTrumpSuitValue(seat, true)) return true;
  } else if (!CanBeatCard(w)) {
    if (PlayTrumpChoice(seat, kTrumpSuit)) return true;
  } else {
    int trickFlags = 0;
    if (OpponentsAnnounced() || TrickSpecialPoints(&trickFlags)) {
      if (TryTakeTrickPlain(seat, w)) return true;
    } else {
      if (TakeTrickToWin(seat, w)) return true;
      if (flags != 0 && PlaySpecialPointCardB(seat, flags, w)) return true;
      // In this solo 9 points are already enough to take the trick, where other games wait for 10.
      if ((Game().kind & kGameKindBits) == kKindReinesFarbsolo && pts > 8 && TryTakeTrickPlain(seat, w)) return true;
      // One Zehn or As in the trick reaches this limit. If the take fails, the finer rules for
      // cheap tricks are skipped and the last two attempts of the method follow.
      if (pts >= 10) {
        if (TryTakeTrickPlain(seat, w)) return true;
      } else {
        if (SignalPartyB(seat, w)) return true;
        // Holding a boss card shuts out the two alternatives below even when FollowWithTwoTrumps
        // declines, and play then goes on with the partner checks.
        if (CanWinWithBossCard(kTrumpSuit, w)) {
          if (FollowWithTwoTrumps(seat, w, true)) return true;
        } else if (PartnerIdentified()) {
          if (TryTakeTrickPlain(seat, w)) return true;
        } else if (TakeTrickToCashAces(seat, w)) {
          return true;
        }
        const int partner = partners[0];
        // A partner who is probably out of trumps is a reason for the seat to take the trick
        // itself, provided that partner is entered in the party table.
        if (!FuchsSpecialOpen(seat) && ValidSeat(partner) && IsInPartyTable(partner) &&
            ProbablyVoid(partner, kTrumpSuit) && TryTakeTrickPlain(seat, w))
          return true;
        if (expert && TrickPosition(seat) == 2 && !SuitLikelyRuns(kTrumpSuit) && TryTakeTrickPlain(seat, w)) return true;
        if (FollowWithTrumpOrWanted(seat, w)) return true;
      }
    }
  }
  // This last attempt is also reached from the branches where cardSafe was set or the winning card
  // could not be beaten, whenever their own plays were refused.
  if (expert && TakeTrickToCashAces(seat, w)) return true;
  return PlayTrumpChoice(seat, kTrumpSuit);
}

// Splits into four cases: trumps unlikely to run, the partner winning, safeInTrick set, and the
// rest. The values read at the start describe the trick before the seat's card, and every branch
// that declines ends in the same plain trump choice.
bool DoppelkopfStrategyBrain::FollowTrumpOpponentsAfter(Card w) {
  const int seat = Seat();
  const bool expert = DeciderAtLeastExpert();
  const bool longTerm = DeciderAtLeastProLongTerm();
  const int pos = TrickPosition(seat);
  const int pts = TrickPoints(false);
  const int T = Trumps(seat);
  const int n = TricksLeft();
  const int flags = HeldSpecialPointFlags(seat);
  const bool beatable = CanBeatCard(w);
  const int above = CountHigherCardsOut(seat, w);
  const int rank = TrumpRankInHand(seat, w);
  const bool partnerWins = PartnerWinsTrick();
  const int partner = partners[0];
  // A dry run of taking the trick, played when the card it chooses is
  // itself well placed (fewer than above - 2 cards over it still out).
  auto takeByDryRun = [&](bool require) {
    const DryRunChoice r = DryRunMove(seat, [&] { return TryTakeTrickPlain(seat, w); });
    // With above at 6, the chosen card may have at most 3 higher cards out. With above at 2 or
    // less no card can pass, so only require lets the play through.
    if (r.chosen && (require || CountHigherCardsOut(seat, r.card) < above - 2)) return PlayCard(seat, r.place, r.reason);
    return false;
  };
  if (!SuitLikelyRuns(kTrumpSuit)) {
    if (partnerWins) {
      if (flags != 0 && PlaySpecialPointCardA(seat, flags)) return true;
      if (TakeTrickToWin(seat, w) || LeadTrumpSuitValue(seat, true)) return true;
    } else if (FollowTrumpOpponentWins(w)) {
      return true;
    }
  } else if (partnerWins) {
    const int cls = CardClassForGame(w);
    // The partner's winning card is itself a special-point card or of class 2, so the seat tries
    // to take the trick over while an opponent can still play.
    if (IsSpecialPointCard(w) || cls == 2) {
      if (TryTakeTrickPlain(seat, w)) return true;
    } else if (cls == 1) {
      if ((pos == 2 || pos == 3) && pts >= 10 && TakeWithHighTrump(seat, w)) return true;
      if (expert) {
        if (TakeTrickEarly(seat, w) || TakeWithHighTrumpAbove(seat, w, true)) return true;
      } else if (TryTakeTrickPlain(seat, w)) {
        return true;
      }
    }
    if (cls == 3 || w == kCardKaroDame) {
      if (LeadTrumpFromTwoB(seat)) return true;
      // Two trumps remain for two tricks, the winning card does not beat the second of them, and
      // at most one higher card is out. The first trump is then played at once by its place.
      if (n == 2 && T == 2 && !CardBeats(w, NthOfSuit(seat, kTrumpSuit, 1)) && above <= 1 &&
          PlayCard(seat, SuitFirstIndex(seat, kTrumpSuit), kReasonWantedValue))
        return true;
      // There are two copies of each card, so a sum of 2 means that both trump aces are played or
      // in this hand. One played and none held gives 1, so an ace is still out and the rule
      // applies.
      if (n == 3 && T == 3 && expert && PlayedCopies(TrumpSuitAce()) + HeldCount(seat, TrumpSuitAce()) != 2 &&
          above <= 1 && LeadTrumpSuitValue(seat, above == 0))
        return true;
      if (longTerm && ValidSeat(partner)) {
        // A rank of 1 counts as 2 when more than four higher cards are out. Such a raised rank
        // passes the next test only with an announcement level of at least 2, because its other
        // way in needs above at 4 or less.
        int effective = rank == 1 && above > 4 ? 2 : rank;
        const bool keine90 = HighestPartyAnnouncement(seats[seat].partyFlag != 0) >= 2;
        if ((effective >= 3 || (effective == 2 && (keine90 || above <= 4))) && takeByDryRun(false)) return true;
      }
    }
    if (FollowWithTrumpOrWanted(seat, w)) return true;
  } else if (safeInTrick) {
    if (OpponentsAnnounced()) {
      int trickFlags = 0;
      const bool special = TrickSpecialPoints(&trickFlags);
      if (EstimateTrumpControl(false, kTrumpSuit) && beatable && PlayHighestCard(seat, kTrumpSuit)) return true;
      if (expert && (special ? TakeWithHighTrump(seat, w) : TakeTrickToCashAces(seat, w))) return true;
      if (PartyAnnouncedHigh(seat) && TakeWithHighTrumpOrNext(seat, w, pts >= 10)) return true;
      // The partner has already played and cannot help, so the take is graded by points: from 14
      // with a high trump, from 10 to 13 with one above the winning card. A trick of 12 points
      // uses the second way, and a failed attempt falls through to the more general takes.
      if (!PartnerStillToPlay() && ValidSeat(partner) && IsInPartyTable(partner) && (pts >= 6 || rank >= 2)) {
        if (pts >= 14 && TakeWithHighTrump(seat, w)) return true;
        if (pts >= 10 && pts <= 13 && TakeWithHighTrumpAbove(seat, w, true)) return true;
        if (beatable && PlayMiddleTrump(seat, true, true)) return true;
        if (TryTakeTrickPlain(seat, w)) return true;
      }
      // In third place only two cards lie in the trick, so 20 points mean that both are a Zehn or
      // an As.
      if (expert && pos == 3 && beatable && pts >= 20 && TakeWithHighTrump(seat, w)) return true;
      if (pts >= 10 && TryTakeTrickPlain(seat, w)) return true;
      if (CanWinWithBossCard(kTrumpSuit, w) && FollowWithTwoTrumps(seat, w, true)) return true;
      if (CardClassForGame(w) < 3 && PartnerIdentified() && TryTakeTrickPlain(seat, w)) return true;
      if (special && TakeWithHighTrump(seat, w)) return true;
      if (OverTrumpCheck(seat, kTrumpSuit, w)) return true;
      // Experts had their chance at this take further up, when the trick held no special point.
      // Other seats come to it only after the point-based takes.
      if (!expert && TakeTrickToCashAces(seat, w)) return true;
      if (FollowWithTrumpOrWanted(seat, w)) return true;
    } else {
      int trickFlags = 0;
      if (PlayTrumpIfPartnerNotWinning(seat, w) || SignalPartyB(seat, w)) return true;
      if (TrickSpecialPoints(&trickFlags) && TakeWithHighTrump(seat, w)) return true;
      // The seat is not Re, knows no partner and faces a winning Pik Dame in a normal game. The
      // cautious follow is tried first here, and taking the trick to cash aces comes second.
      if (seats[seat].partyFlag == 0 && !ValidSeat(partner) && w == kCardPikDame &&
          (Game().kind & kGameKindBits) == kKindNormal) {
        if (FollowWithTrumpOrWanted(seat, w) || TakeTrickToCashAces(seat, w)) return true;
      } else {
        if (TakeTrickToCashAces(seat, w)) return true;
        if (expert && pos == 3) {
          // From 14 points a long-term player uses the softer call, which also allows the next
          // trump. Having entered this branch, it does not try the 20-point take even if its own
          // call fails.
          if (longTerm && pts >= 14) {
            if (TakeWithHighTrumpOrNext(seat, w, true)) return true;
          } else if (pts >= 20 && TakeWithHighTrump(seat, w)) {
            return true;
          }
        }
        if (pts >= 12 && TrumpRankInHand(seat, kCardKaroDame) >= 3 && TakeWithHighTrumpAbove(seat, w, true)) return true;
        // A winning trump below the Karo As: a follow that would give the
        // Karo As or a lower trump gives way to a take with a trump above,
        // since the opponent after the seat can still overtrump it.
        if (pos == 3 && beatable && !IsSoloGame() && !CardBeats(w, kKaroAs)) {
          const DryRunChoice r = DryRunMove(seat, [&] { return FollowWithTrumpOrWanted(seat, w); });
          // The trial showed a trump that the Karo As beats, so the stronger takes are tried
          // first. If both decline nothing is lost, because the same follow runs for real at the
          // end of this branch. A strong enough choice is played straight from the dry run.
          if (r.chosen && CardBeats(kKaroAs, r.card)) {
            if (TakeWithHighTrumpAbove(seat, w, true) || PlayMiddleTrump(seat, true, true)) return true;
          } else if (r.chosen && PlayCard(seat, r.place, r.reason)) {
            return true;
          }
        }
        if (expert) {
          const int effective = rank == 1 && (pos == 3 || pos == 4) && longTerm && above > 4 ? 2 : rank;
          if (effective >= 2) {
            // Each card exists twice, so the partner may have laid the same card as the opponent
            // and still not be winning. In that case the dry run must pass its count of higher
            // cards; otherwise its choice is played as it is.
            const bool partnerCardIsW = ValidSeat(partner) && trickCards[partner] == w;
            if (takeByDryRun(!ValidSeat(partner) || !partnerCardIsW)) return true;
          }
        }
        if ((pos == 3 || !ValidSeat(partner)) && pts >= 10 && TakeWithHighTrumpAbove(seat, w, true)) return true;
        if (FollowWithTrumpOrWanted(seat, w)) return true;
      }
    }
  } else {
    int trickFlags = 0;
    if (OpponentsAnnounced()) {
      if (TrickSpecialPoints(&trickFlags) && TakeWithHighTrump(seat, w)) return true;
      // The limit is the same 14 points as above, written as more than 13. Below it the seat does
      // not fight for the trick here and goes to the plain trump choice.
      if (pts > 13 && TryTakeTrickPlain(seat, w)) return true;
      if (PlayTrumpChoice(seat, kTrumpSuit)) return true;
    } else if (cardSafe) {
      if (flags != 0 && PlaySpecialPointCardA(seat, flags)) return true;
      if (LeadTrumpSuitValue(seat, true)) return true;
    } else {
      if (longTerm && TrickSpecialPoints(&trickFlags) && TakeWithHighTrump(seat, w)) return true;
      if (TakeTrickToCashAces(seat, w) || FollowWithTrumpOrWanted(seat, w)) return true;
    }
  }
  // Last resort for every branch. If this too lays no card, ComputerMove notices the empty slot
  // and plays the first legal card.
  return PlayTrumpChoice(seat, kTrumpSuit);
}

}  // namespace doppelkopf
