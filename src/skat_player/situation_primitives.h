// The primitives of the situation routines: card-order conversions, the
// derived counts of a work copy, index arithmetic over a sorted hand, and the
// moves that change the record (playing, discarding into the skat, marking a
// card gone, noting a void, booking a trick).
//
// Conventions: a card slot of a seat record is 0..11 (0 and 1 the skat
// slots), a hand index 0..9 names slot index + 2, and a position is 1-based
// over the twelve slots (position p names slot p - 1). A hand lies sorted
// ascending by card code, so a suit's cards are consecutive and, in the
// situation order, a suit's jack is its highest card. The argument bytes of
// the record (`argCard`, `argCount`, `argSide`, `argFlag`) carry the
// arguments of the primitives that read them; the caller sets them just
// before the call.
//
// Every primitive checks its indexes: a slot, position, seat or suit outside
// the record leaves the record unchanged instead of touching other bytes.
#pragma once

#include <array>
#include <cstdint>

#include "skat_player/situation.h"

namespace skat_player {

// ------------------------------------------------------------------ beeps
// The routines sound a system beep in a few odd states: the platform's
// message beep, or the handler installed here (tests, simulations). Every
// beep is counted either way.
using SituationBeepHandler = void (*)(int kind);
void SetSituationBeepHandler(SituationBeepHandler handler);
// Beeps sounded since start (or since the last reset), for tests.
int SituationBeepCount();
void ResetSituationBeepCount();
void BeepOnce(int kind);

// ------------------------------------------------------------------ orders
// Situation order (7 8 9 D K 10 A B) <-> Null order (7 8 9 10 B D K A).
namespace detail {
constexpr SituationCard ToNullOrderStep(SituationCard card) {
  if (card == 0) return 0;
  switch (card & 7) {
    case kSitBube: return static_cast<SituationCard>(card - 3);
    case kSitDame:
    case kSitKoenig: return static_cast<SituationCard>(card + 2);
    case kSitTen: return static_cast<SituationCard>(card - 2);
    case kSitAs: return static_cast<SituationCard>(card + 1);
    default: return card;
  }
}
constexpr SituationCard FromNullOrderStep(SituationCard card) {
  if (card == 0) return 0;
  switch (card & 7) {
    case 0: return static_cast<SituationCard>(card - 1);  // As
    case 4: return static_cast<SituationCard>(card + 2);  // 10
    case 5: return static_cast<SituationCard>(card + 3);  // Bube
    case 6:                                               // Dame
    case 7: return static_cast<SituationCard>(card - 2);  // Koenig
    default: return card;
  }
}
// Both steps for every byte, looked up on the hot paths.
struct NullOrderTables {
  SituationCard to[256] = {};
  SituationCard from[256] = {};
  constexpr NullOrderTables() {
    for (int c = 0; c < 256; ++c) {
      to[c] = ToNullOrderStep(static_cast<SituationCard>(c));
      from[c] = FromNullOrderStep(static_cast<SituationCard>(c));
    }
  }
};
inline constexpr NullOrderTables kNullOrder{};
}  // namespace detail
inline SituationCard ToNullOrder(SituationCard card) { return detail::kNullOrder.to[card]; }
inline SituationCard FromNullOrder(SituationCard card) { return detail::kNullOrder.from[card]; }
// All twelve slots of `work` (first true) or `work2` to Null order.
void HandToNullOrder(SkatSituation& sit, bool first);
void WorkHandToNullOrder(SkatSituation& sit);
// Back from Null order; beeps once first when `argCount` is not 22.
void WorkHandFromNullOrder(SkatSituation& sit);

// ------------------------------------------------------------------ seats, indexes
int SituationNextSeat(int seat);
// extra + work.suitCount[0..suit]: the position of the suit's highest card
// in a twelve-card work copy with `extra` cards already moved to the skat.
int WorkSuitEnd(const SkatSituation& sit, int suit, int extra);
// 2 + work2.suitCount[0..suit]: the slot one above the suit's highest card.
int Work2SuitEnd(const SkatSituation& sit, int suit);
// record.suitCount[0..suit]: the hand index one above the suit's highest card.
int RecordSuitEnd(const SkatSeatRecord& record, int suit);
// RecordSuitEnd, less 1 when the suit's highest card is its jack.
int RecordTopNonJack(const SkatSeatRecord& record, int suit);

// ------------------------------------------------------------------ counting
int CountGoneInSuit(const SkatSituation& sit, bool useA, int suit);
int CountGoneInSuitNoJack(const SkatSituation& sit, bool useA, int suit);
int SuitsWithNonJackCards(const SkatSituation& sit);
// Index of the smallest value, ties to the later index; the chosen entry is
// set to 11 unless it holds one of the markers 8 or 9.
int ShortestSuitIndex(std::array<int, 4>& values);
int SuitWithNullRisk(const SkatSituation& sit, int risk);
int PointsInCurrentTrick(const SkatSituation& sit);

// ------------------------------------------------------------------ derived state of `work`
void SortWorkHand(SkatSituation& sit);
void CountSuitsAcesTens(SkatSituation& sit);
void CountJacks(SkatSituation& sit);
void HandCountsHook(SkatSituation& sit);
void PickLongestSuitAsTrump(SkatSituation& sit);
void MarkTrumpAceTen(SkatSituation& sit);
// All of the above in their order: sort, count, jacks, hook, trump, marks.
void DeriveWorkState(SkatSituation& sit);
void SetTrumpBit(SkatSituation& sit);

// The same derived counts on any seat record (used by the ones above).
void SortRecordHand(SkatSeatRecord& record);
void CountRecordSuitsAcesTens(SkatSeatRecord& record);
void CountRecordJacks(SkatSeatRecord& record);

// ------------------------------------------------------------------ moves
struct PlayedCard {
  SituationCard card = 0;  // as it was in the slot (0: nothing played)
  int suit = -1;
};
// Plays the card in the slot (0..11) of the record for `currentSeat`.
PlayedCard PlayWorkCard(SkatSituation& sit, SkatSeatRecord& record, int slot);
PlayedCard PlayHandCard(SkatSituation& sit, SkatSeatRecord& record, int handIndex);
PlayedCard PlayJackFromHand(SkatSituation& sit, SkatSeatRecord& record, bool highest);
// Removes the card in slot `argCard` of `work`; lowers suitCount[argSide].
void RemoveWorkCard(SkatSituation& sit);
// Discards the card at position `argCard` of `work` into skat slot 0.
void MoveCardToSkat(SkatSituation& sit);
// Marks the card in `argCard` as out of play.
void MarkCardGone(SkatSituation& sit);
void NoteVoidSuit(SkatSituation& sit);
// Books trickCard[0..argCount] for side `argSide`; answers the points.
int BookTrickPoints(SkatSituation& sit);

}  // namespace skat_player
