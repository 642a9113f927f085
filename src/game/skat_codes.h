// Shared codes of the Skat game: seats, the game kinds, the 16-bit game word
// of score rows and saved deals, the situation's own game flags, and the
// player kinds with their styles and display names.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// ---------------------------------------------------------------- seats
inline constexpr int kSeatCount = 3;
inline constexpr int kNoSeat = -1;

// Playing order 0 -> 1 -> 2 -> 0; seat 0 is always the local player.
inline constexpr int NextSeat(int seat) { return seat == 2 ? 0 : seat + 1; }
inline constexpr int PreviousSeat(int seat) { return seat == 0 ? 2 : seat - 1; }

// ---------------------------------------------------------------- cards
// A card is suit x 8 + position, suits Karo 0, Herz 1, Pik 2, Kreuz 3. The
// game keeps its cards in deck order: positions 1..8 = 7, 8, 9, 10, Bube,
// Dame, König, As. 0 = no card; 33 marks an empty place of the deck.
inline constexpr uint8_t kNoCard = 0;
inline constexpr uint8_t kEmptyPlace = 33;
inline constexpr int kDeckJackPosition = 5;

// ---------------------------------------------------------------- SkatKind
enum SkatKind : uint8_t {
  kKindNull = 0,
  kKindGrand = 1,
  kKindSuit = 2,
  kKindRamsch = 3,
  kKindNone = 255,  // nobody declared, or the declarer gave up as overbid
};

// ---------------------------------------------------------------- SkatGameKindMask
enum : uint16_t {
  kMaskKaro = 0x0001,
  kMaskHerz = 0x0002,
  kMaskPik = 0x0004,
  kMaskKreuz = 0x0008,
  kMaskGrand = 0x0010,
  kMaskHand = 0x0020,
  kMaskSchneider = 0x0040,
  kMaskSchwarz = 0x0080,
  kMaskOuvert = 0x0100,
  kMaskNull = 0x0200,
  kMaskNullHand = 0x0400,
  kMaskNullOuvert = 0x0800,
  kMaskNullOuvertHand = 0x1000,
  kMaskAllPassed = 0x2000,
  kMaskRamsch = 0x4000,
  kMaskDelivered = 0x8000,  // not a game bit: a result delivered from outside
  kMaskSuits = 0x000F,
  kMaskAnyNull = 0x1E00,
  kMaskHandTest = 0x1420,  // Hand, Null Hand, Null Ouvert Hand
};

// ---------------------------------------------------------------- SituationGameFlags
enum : uint8_t {
  kFlagSuit = 0x01,
  kFlagGrand = 0x02,
  kFlagNullPossible = 0x04,
  kFlagHand = 0x08,
  kFlagSchneider = 0x10,
  kFlagSchwarz = 0x20,
  kFlagOuvert = 0x40,
  kFlagNullChosen = 0x80,
};

// NullVariant: 0 Null, 1 Null Hand, 2 Null Ouvert, 3 Null Ouvert Hand.
enum : uint8_t {
  kNullPlain = 0,
  kNullHand = 1,
  kNullOuvert = 2,
  kNullOuvertHand = 3,
};

// Hand codes of the situation record.
enum : uint8_t {
  kHandCodeNormal = 0,
  kHandCodeHand = 1,
  kHandCodeGivenUp = 7,
};

// A game in the situation's own terms.
struct SituationGame {
  uint8_t flags = 0;
  uint8_t nullVariant = 0;
  uint8_t trumpSuit = 0;
  friend bool operator==(const SituationGame&, const SituationGame&) = default;
};

// The game word of a situation game. A suit game whose trump suit is not
// 0..3 beeps and keeps the bits set so far.
uint16_t ToGameKindMask(uint8_t flags, uint8_t nullVariant, uint8_t trumpSuit, bool hand);

// The situation game of a game word (all three parts cleared first).
SituationGame FromGameKindMask(uint16_t mask);

// SkatKind from the situation's game flags.
uint8_t KindFromFlags(uint8_t flags);

// ---------------------------------------------------------------- player kinds
// Kinds 0..32: 0 the local player; 1-4 beginners; 6 optimist; 7 "Jack" (sees
// the skat when bidding); 9-12, 14-17, 19-22, 24-27, 29-32 the classes 1..5
// in four styles each; 5, 8, 13, 18, 23 and 28 are no valid kind.
inline constexpr int kPlayerKindCount = 33;
inline constexpr int kKindJack = 7;

// Playing style 1..4 of a kind (Leichtsinnig, Normal, Vorsichtig, Sehr
// vorsichtig). Kind 0 takes the settings' seat-0 kind, less 5 above 4; the
// invalid kinds give their own number.
int PlayerKindStyle(int kind, int settingsSeat0Kind);

// Item of string list 1503 that names the kind, 0 when it has no name.
int PlayerKindNameItem(int kind);

// The display name of a kind ("Leicht.(Heim)", "Jack", ...); empty for the
// local player and the invalid kinds.
std::string_view PlayerKindName(int kind);

// True for the kinds that name a computer player.
bool IsValidComputerKind(int kind);

}  // namespace game
