// Skat game values: matadors ("mit"/"ohne"), the cautious matador count of a
// weak suit hand, the value of a game word and of a seat's candidate word,
// and the bridge that values the situation's work copy.
//
// The value functions work on a `GameValueSeat`: the seat's twelve card
// places in the computer-player core's card order (7, 8, 9, Bube, Dame,
// Koenig, 10, As; so Asse are 8, 16, 24, 32 and the Kreuz Bube is 28), the
// seat's game choice (trump suit and `SkatGameWord`) and its playing style
// and core `SeatKind`. The `SkatBrain` fills one from its seat record; the
// situation routines fill one from the work copy (`ComputeSeatGameValue`).
#pragma once

#include <array>
#include <cstdint>

#include "skat_player/situation.h"

namespace skat_player {

// ------------------------------------------------------------------ SkatGameWord
inline constexpr uint32_t kWordSuit = 0x001;
inline constexpr uint32_t kWordGrand = 0x002;
inline constexpr uint32_t kWordNull = 0x004;
inline constexpr uint32_t kWordHand = 0x008;
inline constexpr uint32_t kWordSchneider = 0x010;
inline constexpr uint32_t kWordSchwarz = 0x020;
inline constexpr uint32_t kWordOuvert = 0x040;
inline constexpr uint32_t kWordNullHand = 0x080;
inline constexpr uint32_t kWordNullOuvert = 0x100;
inline constexpr uint32_t kWordNullOuvertHand = 0x200;
inline constexpr uint32_t kWordRamsch = 0x400;
inline constexpr uint32_t kWordKindMask = 0x407;
inline constexpr uint32_t kWordNullBits = kWordNull | kWordNullHand | kWordNullOuvert | kWordNullOuvertHand;

// The trump suit of a `GameChoice` without a trump suit.
inline constexpr int kCoreNoTrump = 4;

// The value of a word that names no game: below the lowest bid.
inline constexpr int kNoGameValue = 17;

// ------------------------------------------------------------------ card orders
using CoreCard = uint8_t;

// Situation order (7 8 9 D K 10 A B) <-> core order (7 8 9 B D K 10 A).
namespace detail {
constexpr CoreCard SituationToCoreByRank(SituationCard card) {
  if (card == 0) return 0;
  const int b = card & 0xF8;
  switch (card & 7) {
    case kSitBube: return static_cast<CoreCard>(b - 4);
    case kSitDame: return static_cast<CoreCard>(b + 5);
    case kSitKoenig: return static_cast<CoreCard>(b + 6);
    case kSitTen: return static_cast<CoreCard>(b + 7);
    case kSitAs: return static_cast<CoreCard>(b + 8);
    default: return card;
  }
}
// Every byte's conversion: the game and the self-play checks convert whole
// hands after every card.
struct SituationToCoreTable {
  CoreCard card[256] = {};
  constexpr SituationToCoreTable() {
    for (int c = 0; c < 256; ++c) card[c] = SituationToCoreByRank(static_cast<SituationCard>(c));
  }
};
inline constexpr SituationToCoreTable kSituationToCore{};
}  // namespace detail
inline CoreCard SituationToCoreCard(SituationCard card) { return detail::kSituationToCore.card[card]; }
SituationCard CoreToSituationCard(CoreCard card);

// The core `SeatKind` of a Skat player kind 0..32.
int CoreSeatKind(int playerKind);
// Style 1..4 (Leichtsinnig .. Sehr vorsichtig) of a core `SeatKind`:
// (kind - 1) mod 5 + 1; the fifth step of a class gives 5.
int SeatKindStyle(int seatKind);

// ------------------------------------------------------------------ value functions
struct GameValueRules {
  int grandOuvertBase = 36;   // setting "Grand-Ouvert": 24, 30 or 36
  bool grandCounts24 = true;  // setting "Grandwert": a Grand counts 24 (else 20)
};

struct GameValueSeat {
  std::array<CoreCard, kCardSlots> cards{};  // core codes, 0 = empty place
  int trumpSuit = kCoreNoTrump;              // 0..3, 4 = none
  uint32_t word = 0;                         // SkatGameWord
  int style = 2;                             // 1..4
  int seatKind = 2;                          // core SeatKind
};

// Plain suits (outside the trumps of the seat's game) in which it holds a card.
int SuitsHeld(const GameValueSeat& seat);
// 1 + the jacks "with" or "without", counted from the Kreuz Bube (at most 5).
int MultiplierEstimate(const GameValueSeat& seat);
// Matadors + 1 of the seat's suit or Grand word (0 for any other word).
int CountMatadors(const GameValueSeat& seat);
// The matador count lowered for a weak suit hand seen without the skat.
int CautiousMatadors(const GameValueSeat& seat, int matadors);
// Value of one game word; `level` arrives holding the announcement levels
// and leaves with the full multiplier; `matadors` receives the count used.
int GameValue(const GameValueSeat& seat, uint32_t word, int& level, int& matadors, bool cautious,
              const GameValueRules& rules);
// Value of the seat's candidate word. A word naming Null beside a suit game
// or Grand keeps the higher of the two games and loses the other's bits.
int SeatGameValue(GameValueSeat& seat, int& level, int& matadors, bool cautious, const GameValueRules& rules);

// ------------------------------------------------------------------ situation bridge
// Values the game named by the work copy's flags (in a Null deal the work
// cards are in Null order). Stores the packed value in `work.bidLimit`, the
// level in `work.multiplier` and the matador count in `matadors`; a word that
// named two games is settled into the work flags; in Grand the work trump
// suit becomes 5. The flag that a Grand counts 24 comes from the record.
// `playerKind` gives the core SeatKind of the cautious count. Answers the
// packed value.
uint8_t ComputeSeatGameValue(SkatSituation& sit, const GameValueRules& rules, int playerKind, bool cautious);

// The seat view of the work copy, as the value functions see it.
GameValueSeat WorkAsGameValueSeat(const SkatSituation& sit, int playerKind);

}  // namespace skat_player
