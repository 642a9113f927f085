// The defenders' card in Grand: only the four Buben are trumps, so the play
// is about cashing and keeping the plain suits.
#include "skat_player/skat_play_internal.h"

namespace skat_player {

using namespace brain;
using play::DryRun;

namespace {
constexpr int kReasonSecondHighest = 2;
}

// Works only when the declarer is the next seat. The first pass wants As and ten together in a
// suit with fewer than four cards played, the second wants long suits. A PlayHigh that plays
// nothing does not end the search; the next suit is tried.
bool SkatBrain::CashBeforeDeclarer(int seat) {
  if (!DeclarerSitsAfter(seat)) return false;
  for (int s = 0; s < 4; ++s)
    if (HoldsCard(seat, MakeCard(s, kPosAs)) && HoldsCard(seat, MakeCard(s, kPosTen)) && PlayedCountOfSuit(s) < 4 &&
        PlayHigh(seat, s))
      return true;
  for (int s = 0; s < 4; ++s) {
    // At least four cards held and at most three outstanding. The As must head the suit, or the
    // ten once the As is gone, since a ten led into a live As could be captured.
    if (HeldCount(seat, s) <= 3 || OutstandingCountOfSuit(s) > 3) continue;
    const bool as = HoldsCard(seat, MakeCard(s, kPosAs));
    const bool ten = HoldsCard(seat, MakeCard(s, kPosTen)) && CardGone(MakeCard(s, kPosAs));
    if ((as || ten) && PlayHigh(seat, s)) return true;
  }
  return false;
}

// The rules stand in order of preference: one that plays a card ends the chain, one that plays
// nothing hands on to the next. Moving a rule therefore changes the chosen card.
bool SkatBrain::GrandDefenderLead() {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  if (moves::LeadTrumpWhenOpponentsShort(*this, d) || moves::PlayLastSureTrump(*this, d)) return true;
  int o = 0;
  bool strong = false;
  if (DecideTrumpLead(d, &o, &strong)) return true;
  const int unplaced = UnplacedCardCount(d);
  if (DeclarerSitsAfter(d)) {
    // With its flag set, LeadFromNonRunningSuit may also break a suit whose lowest card is a ten
    // or As. That is allowed up to trick 3, and later when at most one card is unplaced.
    if (LeadFromNonRunningSuit(d, unplaced <= 1 || trickNumber < 4) || CashBeforeDeclarer(d) ||
        PlaySafestSuitCard(d, false) || moves::PlaySureCard(*this, d, true) || LeadLongSuitFromTop(d, true) ||
        moves::PlayPlainAce(*this, d, false) || CashAceAgainstShortDeclarer(d) || LeadLongSuitFromTop(d, false) ||
        LeadToVoidSuit(d, false) || PlaySafestSuitCard(d, false) || moves::PlaySureCard(*this, d, trickNumber >= 8) ||
        LeadFromNonRunningSuit(d, false))
      return true;
  } else {
    if (PlaySafestSuitCard(d, false) || moves::PlaySureCard(*this, d, true) || moves::PlayPlainAce(*this, d, false))
      return true;
    if (trickNumber <= 4 && (LeadFromNonRunningSuit(d, false) || LeadFromNonRunningSuit(d, true))) return true;
    if (LeadUnplayedSingleton(d) || PlaySafestSuitCard(d, false) || moves::PlaySureCard(*this, d, false)) return true;
  }
  if (moves::TryBasicLeadMoves(*this)) return true;
  // The pick is made as a dry run so that its points can be weighed before anything reaches the
  // table.
  const Card low = DryRun(*this, d, [&] { return moves::PlayLowestPlainCard(*this, d); });
  if (low) {
    const int reason = dryRunReason >= 0 ? dryRunReason : 14;
    // More than 9 points means a ten or an As; a seat that still has trumps tries one of those
    // first.
    if (CardPoints(low) > 9 && HeldCount(d, kTrumpSuit) > 0 && SuitChoice(d, kTrumpSuit)) return true;
    return PlayReason(d, low, reason);
  }
  return moves::PlaySureCard(*this, d, true) || moves::LeadHighTrump(*this, d, true, true) ||
         moves::PlayEndgameTrumps(*this, d) || moves::LeadHighTrump(*this, d, true, true) ||
         SuitChoice(d, kTrumpSuit);
}

bool SkatBrain::GrandDefenderFollow(Card led, Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !led) return false;
  const int s = EffectiveSuit(led);
  if (s == kTrumpSuit) return DefenderFollowTrump(led, best);
  const int partner = PartnerOf(d);
  const int winner = CurrentTrickWinner(PreviousSeat(d));
  const bool partnerWins = partner >= 0 && winner == partner;
  // The plain lead has been ruffed, so a seat that follows suit cannot win any more and just
  // decides which card to give.
  if (best && IsTrump(best)) {
    if (winner == Declarer()) return cardSafe ? PlayHigh(d, s) : SuitChoice(d, s);
    if (partnerWins) return !safeInTrick ? GrandDefenderFollowPlain(led, best) : SuitChoice(d, s);
    return SuitChoice(d, s);
  }
  if (!best || !CanBeatCard(best)) return GrandDefenderFollowPlain(led, best);
  const int position = TrickPosition(d);
  const int p = TrickPoints(false);
  const bool runs = SuitLikelyRuns(s);
  // Position 3 is the last to play, so no later card can change the trick.
  if (position == 3) {
    if (FollowHoldingAce(d, position, s, best)) return true;
    if (leader == Declarer() && HeldCount(d, s) > 1) {
      if (HoldsCard(d, MakeCard(s, kPosAs)) && partnerWins && OutstandingCountOfSuit(s) > 2 && SuitChoice(d, s))
        return true;
      const int out = OutstandingCountOfSuit(s);
      if (trickNumber <= 6 && HeldCount(d, s) == 2 && seats[d].rankCounts[kMaskAs] >= 1 &&
          (out > 1 || (out == 1 && partner >= 0 && !LikelyHoldsSuit(partner, s)))) {
        const Card high = HighestOf(d, s), low = LowestOf(d, s);
        // The lower card is enough if the best card does not beat it. The choice matters only when
        // the two differ in how many higher cards are out; equal counts make them worth the same.
        if (CountHigherCardsOut(d, high) != CountHigherCardsOut(d, low) && !CardBeats(best, low) &&
            moves::PlaySecondHighestCard(*this, d, s))
          return true;
      }
    }
  } else if (position == 2) {
    if (FollowSecondInSuit(d, s, best, runs, p)) return true;
  }
  if ((PlayedCountOfSuit(s) >= position || !HoldsTopCardOfSuit(s) || safeInTrick) && GrandDefenderFollowPlain(led, best))
    return true;
  return PlayHigh(d, s);
}

bool SkatBrain::GrandDefenderFollowPlain(Card led, Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !led) return false;
  const int s = EffectiveSuit(led);
  const int partner = PartnerOf(d);
  const bool partnerWins = partner >= 0 && CurrentTrickWinner(PreviousSeat(d)) == partner;
  const bool opponentAfter = TrickPosition(d) == 2 && DeclarerSitsAfter(d);
  const bool top = HoldsTopCardOfSuit(s);
  const bool trumped = best && IsTrump(best);
  // Index 1 counts from 0, so at least two cards of the suit are needed.
  auto secondHighest = [&] {
    return HeldCount(d, s) > 1 && PlayReason(d, NthHighestOf(d, s, 1), kReasonSecondHighest);
  };
  if (partnerWins && cardSafe) {
    if (top && moves::CanEstablishSuit(false, *this, s) && secondHighest()) return true;
    if (opponentAfter && !SuitLikelyRuns(s) && SuitLikelyRuns(kTrumpSuit) && SuitChoice(d, s)) return true;
    return PlayHigh(d, s);
  }
  if (opponentAfter) {
    if (trumped || !top) return cardSafe ? PlayHigh(d, s) : SuitChoice(d, s);
    return moves::TakeWithSureCard(*this, d, s, best) || moves::TakeTrickSensibly(*this, d, best);
  }
  // Position 2 behind a leading partner has the declarer next and was handled above, so a winning
  // partner here means this seat plays last.
  if (partnerWins) {
    if (top && moves::CanEstablishSuit(false, *this, s) && secondHighest()) return true;
    return PlayHigh(d, s);
  }
  if (trumped || !best || !CanBeatCard(best)) return cardSafe ? PlayHigh(d, s) : SuitChoice(d, s);
  return moves::PlayForPointsNeeded(*this, d, s, best) || moves::TakeTrickSensibly(*this, d, best);
}

}  // namespace skat_player
