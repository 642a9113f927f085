// The SkatBrain's card choice: the seat's view is prepared, the phase is
// picked by the trick number, and the routine for the game kind, the seat's
// role and its place in the trick chooses the card. A chain that plays
// nothing leaves the seat with its first legal card.
#include <cstring>

#include "platform/core/system_services.h"
#include "skat_player/skat_play_internal.h"

namespace skat_player {

using namespace brain;

// Legality is tested here, so the base PlayCard is called directly and the refusal count of the
// override stays untouched. If the base refuses a card, the scan goes on to the next place.
bool SkatBrain::PlayFirstLegalCard(int seat) {
  if (!ValidSeat(seat)) return false;
  const int places = CardsPerHand() < kHandPlaces ? CardsPerHand() : kHandPlaces;
  for (int i = 0; i < places; ++i) {
    const Card c = seats[seat].hand[i];
    if (c && MayPlayCard(seat, c) && SkatBrainBase::PlayCard(seat, i, kEmptyChainReason)) return true;
  }
  return false;
}

// Guards the moves chosen by the program: an illegal card is counted and refused with false, which
// lets a chain try its next rule. Cards with kPersonReason skip the test, and an empty or
// out-of-range place goes to the base unchanged. Only the first refusal is reported.
bool SkatBrain::PlayCard(int seat, int place, int reason) {
  if (reason != kPersonReason && ValidSeat(seat) && place >= 0 && place < kHandPlaces) {
    const Card c = seats[seat].hand[place];
    if (c && !MayPlayCard(seat, c)) {
      ++refusedCardCount;
      if (refusedCardCount == 1) ReportInternalError("SkatBrain: a move chose a card the seat may not play");
      return false;
    }
  }
  return SkatBrainBase::PlayCard(seat, place, reason);
}

bool SkatBrain::ComputerMove(int seat) {
  if (!ValidSeat(seat)) return false;
  // The role routines read decidingSeat instead of taking a seat, so it must be set before any of
  // them runs.
  decidingSeat = static_cast<int16_t>(seat);
  dryRunFlag = 0;
  const bool declarer = seat == Declarer();
  if (declarer) {
    // The declarer reasons with the skat counted as out of play.
    std::memcpy(declarerSavedMasks, playedMasks, sizeof playedMasks);
    // From here until the masks are put back at the end, playedMasks holds the goneMasks view. An
    // early return in between would leave the wrong masks in place for the other seats.
    std::memcpy(playedMasks, goneMasks, sizeof playedMasks);
  }
  EvaluateHand(seats[seat], Game().trumpSuit, Game().kind, seat, true);
  // The party update answers the two safety questions about the best card
  // so far too, unless the best card ruffs the lead; its answers stand when
  // the announcement levels and the allowance it refreshes afterwards stayed
  // as they were (the questions read them).
  const int16_t allowanceBefore = allowance;
  int16_t announcementsBefore[kMaxSeats];
  std::memcpy(announcementsBefore, latestAnnouncement, sizeof announcementsBefore);
  moves::UpdatePartyKnowledge(*this, seat);
  const Card best = TrickWinningCard();
  const Card lead = ValidSeat(leader) ? static_cast<Card>(trickCards[leader]) : Card{0};
  // Without a best card there is nothing to judge, so both answers are cleared rather than left
  // over from an earlier move.
  if (!best) {
    cardSafe = safeInTrick = 0;
  } else if (!(lead && EffectiveSuit(best) != EffectiveSuit(lead)) && allowance == allowanceBefore &&
             std::memcmp(announcementsBefore, latestAnnouncement, sizeof announcementsBefore) == 0) {
    // cardSafe and safeInTrick hold the party update's answers for `best`.
  } else {
    // One of the conditions failed, so both questions are asked again with the values as they
    // stand now.
    cardSafe = static_cast<uint8_t>(IsCardSafe(best, false));
    safeInTrick = static_cast<uint8_t>(IsCardSafeInTrick(best));
  }

  bool played = false;
  const int trick = trickNumber;
  // Tricks 1 to 3 are early, trick 4 up to the one before EndPhaseTrick() is middle, and the rest
  // is late.
  if (trick <= 3) {
    if (seat != leader) (void)moves::RunRuleScript(0, *this, seat);  // a named card is not played
    played = ChooseCardEarly(seat);
  } else if (trick < EndPhaseTrick()) {
    played = ChooseCardMiddle(seat);
  } else {
    played = ChooseCardLate(seat);
  }
  // A routine's true is not enough: the seat's card must lie in the trick, otherwise the fallback
  // below still plays.
  played = played && trickCards[seat] != 0;
  if (!played) {
    ++emptyChainCount;
    if (emptyChainCount == 1) ReportInternalError("SkatBrain: no routine chose a card");
    played = PlayFirstLegalCard(seat);
  }
  if (declarer) {
    // What the move changed in the working masks is kept in goneMasks before playedMasks gets its
    // saved content back. Swapping these two copies would lose those changes.
    std::memcpy(goneMasks, playedMasks, sizeof playedMasks);
    std::memcpy(playedMasks, declarerSavedMasks, sizeof playedMasks);
  }
  return played;
}

namespace {
enum class Phase { kEarly, kMiddle, kLate };
}  // namespace

// The phase routines share one dispatch by game kind, role and position.
static bool Dispatch(SkatBrain& b, int seat, Phase phase) {
  // Ramsch is recognised by the whole kind word, the other games by the masked part, so the Ramsch
  // test has to use the unmasked value.
  const uint32_t word = b.Game().kind;
  const uint32_t kind = word & kSkatKindMask;
  const bool declarer = seat == b.Declarer();
  const bool leads = seat == b.leader;
  const bool follows = !leads && b.CanFollowLead(seat);
  const Card led = b.ValidSeat(b.leader) ? static_cast<Card>(b.trickCards[b.leader]) : Card{0};
  const Card best = b.TrickWinningCard();
  const bool late = phase == Phase::kLate;
  // No declarer test here: all seats share the same three Ramsch routines, whatever the phase.
  if (word == kSkatRamsch) {
    if (leads) return b.RamschLead();
    return follows ? b.RamschFollow(led, best) : b.RamschVoid(best);
  }
  switch (kind) {
    // Early and middle play are the same in a suit game; only the late phase changes routines, and
    // for the declarer it leaves the lead as it was.
    case kSkatSuit:
      if (declarer) {
        if (leads) return b.DeclarerLead();
        if (late) return follows ? b.DeclarerFollowLate(led, best) : b.DeclarerVoidLate(best);
        return follows ? b.DeclarerFollow(led, best) : b.DeclarerVoid(best);
      }
      if (late) {
        if (leads) return b.LeadLate();
        return follows ? b.DefenderFollowLate(led, best) : b.DefenderVoidLate(best);
      }
      if (leads) return b.LeadEarly();
      return follows ? b.DefenderFollow(led, best) : b.PlayWhenVoid(best);
    // For the declarer the late phase changes all three routines, while the defenders use the same
    // ones from the first trick to the last.
    case kSkatGrand:
      if (declarer) {
        if (late) {
          if (leads) return b.DeclarerLead();
          return follows ? b.DeclarerFollowLate(led, best) : b.DeclarerVoidLate(best);
        }
        if (leads) return b.GrandDeclarerLead();
        return follows ? b.DeclarerFollow(led, best) : b.DeclarerVoid(best);
      }
      if (leads) return b.GrandDefenderLead();
      return follows ? b.GrandDefenderFollow(led, best) : b.PlayWhenVoid(best);
    // The role is not looked at here. The middle phase differs from the early one just in how a
    // seat follows suit.
    case kSkatNull:
      switch (phase) {
        case Phase::kEarly:
          if (leads) return b.LeadEarly();
          return follows ? b.DefenderFollow(led, best) : b.PlayWhenVoid(best);
        case Phase::kMiddle:
          if (leads) return b.LeadEarly();
          return follows ? b.NullFollowMiddle(led, best) : b.PlayWhenVoid(best);
        case Phase::kLate:
          if (leads) return b.LeadLate();
          return follows ? b.DefenderFollowLate(led, best) : b.DefenderVoidLate(best);
      }
      return false;
    // An unknown game kind plays nothing; ComputerMove then falls back to the first legal card.
    default:
      platform::Beep(3);
      return false;
  }
}

// The phase routines rely on decidingSeat matching `seat`, which ComputerMove arranges before it
// calls them.
bool SkatBrain::ChooseCardEarly(int seat) { return ValidSeat(seat) && Dispatch(*this, seat, Phase::kEarly); }
bool SkatBrain::ChooseCardMiddle(int seat) { return ValidSeat(seat) && Dispatch(*this, seat, Phase::kMiddle); }
bool SkatBrain::ChooseCardLate(int seat) { return ValidSeat(seat) && Dispatch(*this, seat, Phase::kLate); }

bool SkatBrain::NullFollowMiddle(Card led, Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  const int trumps = seats[d].counts[kTrumpSuit];
  // The two special endings need a trump lead and exactly two or three trumps in hand. If the
  // ending routine plays nothing, the ordinary follow rules decide.
  if (seats[d].seatKind > 5 && led && IsTrump(led) && (trumps == 2 || trumps == 3)) {
    if (trumps == 2 ? TwoTrumpEnding(d, best, false) : ThreeTrumpEnding(d, best, false)) return true;
  }
  return DefenderFollow(led, best);
}

// ------------------------------------------------------------------ helpers of the card play

bool SkatBrain::IsPlainSuit(int suit) const {
  if (suit < 0 || suit > 3) return false;
  // In a suit game the trump suit is not plain; in the other kinds all four suits pass.
  return (Game().kind & kSkatKindMask) != kSkatSuit || suit != Game().trumpSuit;
}

int SkatBrain::TrumpSuitOfGame() const {
  if ((Game().kind & kSkatKindMask) != kSkatSuit) return -1;
  const int t = Game().trumpSuit;
  return t >= 0 && t <= 3 ? t : -1;
}

// Takes the trump slot as well as the four suits. Bad seats or suits and negative counts give 0,
// so callers can use the result as a loop bound.
int SkatBrain::HeldCount(int seat, int suit) const {
  if (!ValidSeat(seat) || suit < 0 || suit >= kSuitSlots) return 0;
  const int n = seats[seat].counts[suit];
  return n < 0 ? 0 : n;
}

// Counts from 0 and relies on a sorted hand in which a suit fills neighbouring places in rising
// order. With a suit at places 3 to 5, n = 1 reads place 4 and n = 3 answers 0.
Card SkatBrain::NthHighestOf(int seat, int suit, int n) const {
  const int count = HeldCount(seat, suit);
  if (n < 0 || n >= count) return 0;
  const int place = SuitLastIndex(seat, suit) - n;
  return place >= 0 && place < kHandPlaces ? seats[seat].hand[place] : Card{0};
}

Card SkatBrain::NthLowestOf(int seat, int suit, int n) const {
  const int count = HeldCount(seat, suit);
  if (n < 0 || n >= count) return 0;
  const int place = SuitFirstIndex(seat, suit) + n;
  return place >= 0 && place < kHandPlaces ? seats[seat].hand[place] : Card{0};
}

Card SkatBrain::HighestOf(int seat, int suit) const { return NthHighestOf(seat, suit, 0); }
Card SkatBrain::LowestOf(int seat, int suit) const { return NthLowestOf(seat, suit, 0); }

// Card 0 is refused first, because it would otherwise match an empty place in the hand.
bool SkatBrain::HoldsCard(int seat, Card card) const {
  if (!ValidSeat(seat) || !card) return false;
  for (Card c : seats[seat].hand)
    if (c == card) return true;
  return false;
}

bool SkatBrain::CardGone(Card card) const { return IsValidCard(card) && IsCardPlayed(card, false); }

int SkatBrain::TrumpsOut() const {
  const int n = OutstandingCountOfSuit(kTrumpSuit);
  return n < 0 ? 0 : n;
}

int SkatBrain::PartnerOf(int seat) const {
  const int declarer = Declarer();
  if (!ValidSeat(seat) || !ValidSeat(declarer) || seat == declarer) return -1;
  // The three seats 0, 1 and 2 add up to 3, so the third seat is what remains: seat 0 with
  // declarer 2 gives 1.
  return 3 - seat - declarer;
}

// A test of seating only. For the last player the next seat is the leader, who has already played,
// so rules about a card still to come must check the trick position too.
bool SkatBrain::DeclarerSitsAfter(int seat) const { return ValidSeat(seat) && NextSeat(seat) == Declarer(); }

int SkatBrain::LedSuit() const {
  if (!ValidSeat(leader)) return -1;
  const Card led = static_cast<Card>(trickCards[leader]);
  return led ? EffectiveSuit(led) : -1;
}

// Accepts the 0 that the card lookups answer for a missing card, so callers may pass their result
// straight in.
bool SkatBrain::PlayReason(int seat, Card card, int reason) {
  if (!ValidSeat(seat) || !card || !MayPlayCard(seat, card)) return false;
  return PlayCardCode(seat, card, reason);
}

bool SkatBrain::PlayHigh(int seat, int suit) {
  if (HeldCount(seat, suit) == 0) return false;
  return moves::PlayHighestCard(*this, seat, suit);
}

// Despite the name of the core move, this serves plain suits as well as trumps.
bool SkatBrain::SuitChoice(int seat, int suit) {
  if (HeldCount(seat, suit) == 0) return false;
  return moves::PlayTrumpChoice(*this, seat, suit);
}

}  // namespace skat_player
