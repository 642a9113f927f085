// The Skat situation record: one Skat deal as the situation routines see it.
//
// The record is 250 bytes and is stored raw in the Skat block of a saved game,
// so every field below keeps its byte offset, reserved bytes included. Every
// field is one unsigned byte (or an array of them), which makes the struct
// free of padding; static_asserts in situation.cpp pin its size and every
// offset. Serialise it with ToBytes/FromBytes, never by writing the object.
//
// Card codes in the record are suit x 8 + position (suits Karo 0, Herz 1,
// Pik 2, Kreuz 3; 0 = no card). Unless a field says otherwise the position
// follows the situation order 7, 8, 9, Dame, Koenig, 10, As, Bube, so that
// card & 7 is 1 for the 7 .. 7 for the As and 0 for the Bube.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace skat_player {

using SituationCard = uint8_t;

// ------------------------------------------------------------------ codes
inline constexpr int kSituationSize = 250;
inline constexpr int kSeatRecordSize = 34;
inline constexpr int kSituationSeats = 3;
inline constexpr int kCardSlots = 12;  // two skat slots, then ten hand slots
inline constexpr int kSkatSlots = 2;

// Position codes (card & 7) in the situation order.
inline constexpr int kSitBube = 0;
inline constexpr int kSit7 = 1;
inline constexpr int kSit8 = 2;
inline constexpr int kSit9 = 3;
inline constexpr int kSitDame = 4;
inline constexpr int kSitKoenig = 5;
inline constexpr int kSitTen = 6;
inline constexpr int kSitAs = 7;

// `SkatKind`, the record's game-kind byte.
inline constexpr uint8_t kSkatKindNull = 0;
inline constexpr uint8_t kSkatKindGrand = 1;
inline constexpr uint8_t kSkatKindSuit = 2;
inline constexpr uint8_t kSkatKindRamsch = 3;
inline constexpr uint8_t kSkatKindNone = 255;

// `SituationGameFlags`.
inline constexpr uint8_t kGameSuit = 0x01;
inline constexpr uint8_t kGameGrand = 0x02;
inline constexpr uint8_t kGameNullPlayable = 0x04;
inline constexpr uint8_t kGameHand = 0x08;
inline constexpr uint8_t kGameSchneider = 0x10;
inline constexpr uint8_t kGameSchwarz = 0x20;
inline constexpr uint8_t kGameOuvert = 0x40;
inline constexpr uint8_t kGameNullChosen = 0x80;

// `NullVariant`: bit 0 = Hand, bit 1 = Ouvert.
inline constexpr uint8_t kNullPlainVariant = 0;
inline constexpr uint8_t kNullHandVariant = 1;
inline constexpr uint8_t kNullOuvertVariant = 2;
inline constexpr uint8_t kNullOuvertHandVariant = 3;

// Hand codes.
inline constexpr uint8_t kHandCodeNormal = 0;
inline constexpr uint8_t kHandCodeHand = 1;
inline constexpr uint8_t kHandCodeOverbid = 7;

// Trump suit byte of a seat record for a game without a trump suit.
inline constexpr uint8_t kNoTrumpSuit = 5;
// Bit of the trump suit in the ace and ten masks.
inline constexpr uint8_t kTrumpMaskBit = 0x10;
// Bit of a void mask meaning "out of trumps" in Grand.
inline constexpr uint8_t kVoidTrumpBit = 0x20;

// Marker values set at every new deal.
inline constexpr uint8_t kNewDealMarker16 = 2;
inline constexpr uint8_t kWorkOffset = 22;
inline constexpr uint8_t kWork2Offset = 56;
// The argument count that says "the work copy is meant" before a conversion.
inline constexpr uint8_t kWorkCopyMarker = 22;
// `nullFirstLeadSuit` before the first lead is noted.
inline constexpr uint8_t kNoNullLead = 7;

// ------------------------------------------------------------------ card helpers
constexpr int SituationSuit(SituationCard c) { return (c - 1) >> 3; }
constexpr int SituationRankCode(SituationCard c) { return c & 7; }
constexpr bool IsSituationCard(int c) { return c >= 1 && c <= 32; }
constexpr bool IsSituationJack(SituationCard c) { return c != 0 && (c & 7) == kSitBube; }
constexpr SituationCard MakeSituationCard(int suit, int rankCode) {
  // rank code 0 (Bube) is the suit's eighth position.
  return static_cast<SituationCard>(suit * 8 + (rankCode == kSitBube ? 8 : rankCode));
}
// Card points in the situation order; an empty place counts nothing.
constexpr int SituationCardPoints(SituationCard c) {
  constexpr int8_t kByRank[8] = {2, 0, 0, 0, 3, 4, 10, 11};
  return c == 0 ? 0 : kByRank[c & 7];
}

// ------------------------------------------------------------------ records
// One seat's cards and evaluation (34 bytes); the same layout serves the
// three seat records and both work copies.
struct SkatSeatRecord {
  std::array<uint8_t, kCardSlots> cards;  // 0, 1 skat slots; 2..11 the hand
  std::array<uint8_t, 4> suitCount;       // cards per suit, the jack included
  uint8_t aceMask;                        // suit mask; 0x10 = the trump ace
  uint8_t tenMask;                        // suit mask; 0x10 = the trump ten
  uint8_t jackMask;                       // suit mask (8 = Kreuz Bube)
  uint8_t aceCount;
  uint8_t tenCount;
  uint8_t jackCount;
  uint8_t trumpSuit;   // 0..3; 5 = none (Grand)
  uint8_t trumpCount;  // jacks plus the trump suit's other cards
  uint8_t style;       // 1 Leichtsinnig .. 4 Sehr vorsichtig
  uint8_t gameFlags;   // SituationGameFlags
  uint8_t nullVariant;
  std::array<uint8_t, 4> nullRisk;  // 0 safe, else danger x 4 + class
  uint8_t bidLimit;                 // packed bid byte
  uint8_t multiplier;
  uint8_t reserved33;

  // Hand slots (hand index 0..9 names slot index + 2).
  uint8_t& HandCard(int handIndex) { return cards[static_cast<size_t>(handIndex + kSkatSlots)]; }
  uint8_t HandCard(int handIndex) const { return cards[static_cast<size_t>(handIndex + kSkatSlots)]; }
  bool HoldsSkat() const { return cards[0] != 0; }
};

// The whole deal record (250 bytes).
struct SkatSituation {
  std::array<uint8_t, 2> reserved0;
  uint8_t trumpBit;
  std::array<uint8_t, 6> reserved3;
  uint8_t argCard;   // card code or 1-based position, argument of the primitives
  uint8_t argCount;  // index of the last trick card to book; 22 before conversions
  uint8_t argSide;   // side that books, or a suit
  std::array<uint8_t, 3> reserved12;
  uint8_t argFlag;         // skat slots take part (0) or not (2); after scoring: won
  uint8_t newDealMarker;   // offset 16: 2 at every new deal
  uint8_t kind;            // SkatKind
  uint8_t handCode;
  uint8_t trickNumber;
  uint8_t bid;             // packed bid byte
  uint8_t reserved21;      // the byte before `work` (position 0 of MoveCardToSkat)
  SkatSeatRecord work;     // first work copy
  SkatSeatRecord work2;    // second work copy
  uint8_t leader;
  uint8_t declarer;
  std::array<uint8_t, 3> tookTrick;
  std::array<uint8_t, 3> points;
  std::array<uint8_t, 8> goneA;  // by card & 7, one suit mask per entry
  std::array<uint8_t, 8> goneB;  // kept in step with goneA
  std::array<uint8_t, 3> trickCard;
  std::array<uint8_t, 3> voidMask;
  std::array<uint8_t, 3> trickCardNull;
  uint8_t jacksGoneA;
  uint8_t jacksGoneB;
  std::array<uint8_t, 4> reserved125;
  uint8_t announcedMarker;  // offset 129: 255 once the game is announced
  uint8_t currentSeat;
  uint8_t reserved131;
  uint8_t overtookFlag;
  uint8_t nullFirstLeadSuit;
  std::array<uint8_t, 6> reserved134;
  uint8_t workOffset;   // 22
  uint8_t work2Offset;  // 56
  uint8_t withTopJack;  // 8 when the declarer held the Kreuz Bube
  uint8_t schneiderReached;
  uint8_t schwarzReached;
  uint8_t matadors;
  uint8_t grandCounts24;
  uint8_t claimDepth;
  std::array<SkatSeatRecord, kSituationSeats> seatRecord;

  // The raw bytes of the record, offset 0 first.
  uint8_t* data() { return reinterpret_cast<uint8_t*>(this); }
  const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(this); }

  // A seat record by seat; seats outside 0..2 are clamped to seat 0 so that
  // a stray seat number never addresses bytes outside the record.
  SkatSeatRecord& Seat(int seat) { return seatRecord[static_cast<size_t>(ValidSeat(seat))]; }
  const SkatSeatRecord& Seat(int seat) const { return seatRecord[static_cast<size_t>(ValidSeat(seat))]; }
  static constexpr int ValidSeat(int seat) { return seat >= 0 && seat < kSituationSeats ? seat : 0; }
};

// A zero-filled record.
SkatSituation EmptySituation();

// Clears the record as a new deal does: all bytes 0, offset 16 := 2, the two
// work-copy offsets 22 and 56, and the flag that a Grand counts 24.
void ClearForNewDeal(SkatSituation& sit, bool grandCounts24);

// Copies a whole record (all 250 bytes).
void CopySkatSituation(SkatSituation& dst, const SkatSituation& src);

// The stored form: exactly 250 bytes, offset for offset.
void ToBytes(const SkatSituation& sit, std::span<uint8_t, kSituationSize> out);
SkatSituation FromBytes(std::span<const uint8_t, kSituationSize> in);

}  // namespace skat_player
