// The competition's records and lists. Every list is one byte buffer: an i16
// record count, then the records back to back (the player list alone has a
// 4-byte head: the number of players who joined as clients, then the total).
// Pairings, players, standings and the qualified list are stored whole in
// the saved game, and the information tables are read field by field by the
// result windows, so every layout here is fixed to the byte: little-endian,
// packed, read and written only through the accessors below.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/byte_record.h"

namespace league {

// ---- Pairing: 25 bytes, one table's worth of players and its result.
namespace pairing {
inline constexpr int kSize = 25;
inline constexpr int kMatchDay = 0;     // i16
inline constexpr int kPlayers = 2;      // 4 x i16
inline constexpr int kFlags = 10;       // u8: bit 0 finished, bits 1..4 computer seats 0..3
inline constexpr int kReserved1 = 11;   // u8
inline constexpr int kReserved2 = 12;   // u8
inline constexpr int kPlacesA = 13;     // 4 x u8
inline constexpr int kPlacesB = 17;     // 4 x u8
inline constexpr int kResult = 21;      // 32-bit: a result sheet is attached (in memory)
inline constexpr uint8_t kFinished = 0x01;
inline uint8_t ComputerBit(int seat) { return static_cast<uint8_t>(0x02 << seat); }
}  // namespace pairing

// ---- LeaguePlayer: 36 bytes.
namespace player {
inline constexpr int kSize = 36;
inline constexpr int kIndex = 0;     // i16
inline constexpr int kName = 2;      // 32 bytes, zero-terminated
inline constexpr int kNameSize = 32;
inline constexpr int kReserved = 34;  // u8
inline constexpr int kKind = 35;      // u8: Skat player kind 0..32
inline constexpr int kHumanKind = 25;
}  // namespace player

// ---- LeagueStanding: 16 bytes.
namespace standing {
inline constexpr int kSize = 16;
inline constexpr int kPosition = 0;  // u8, 1-based
inline constexpr int kPlayer = 1;    // u8
inline constexpr int kPairings = 2;  // i16
inline constexpr int kPointsA = 4;   // i16
inline constexpr int kPointsB = 6;   // i16
inline constexpr int kTotalA = 8;    // i32
inline constexpr int kTotalB = 12;   // i32
}  // namespace standing

// ---- ServerBlock: the 132 bytes the saved game stores whole.
namespace block {
inline constexpr int kSize = 132;
inline constexpr int kGameKind = 0;          // i32
inline constexpr int kReserved = 4;          // 50 x i16
inline constexpr int kClientLimit = 104;     // i32
inline constexpr int kReserved2 = 108;       // i32
inline constexpr int kStarted = 112;         // i16
inline constexpr int kMode = 114;            // i16
inline constexpr int kMatchDay = 116;        // i16
inline constexpr int kMatchDays = 118;       // i16
inline constexpr int kPairings = 120;        // i16
inline constexpr int kTablesPerDay = 122;    // i16
inline constexpr int kGamesPerPairing = 124;  // i16
inline constexpr int kRepechage = 126;       // i16
inline constexpr int kParticipants = 128;    // i32
// The block's place in the competition object as the saved game counts it.
inline constexpr int kObjectOffset = 53;
}  // namespace block

// ---- ServerRules: 28 bytes.
namespace rules {
inline constexpr int kSize = 28;
inline constexpr int kMode = 0;             // i16
inline constexpr int kRuleBytes = 2;        // 10 x u8
inline constexpr int kParticipants = 12;    // i16
inline constexpr int kGamesPerPairing = 14;  // i16
inline constexpr int kMatchDay = 16;        // i16
inline constexpr int kMatchDays = 18;       // i16
inline constexpr int kPairings = 20;        // i16
inline constexpr int kParticipants2 = 22;   // i16
inline constexpr int kWord1628 = 24;        // i16
inline constexpr int kWord1632 = 26;        // i16
// The settings words whose low bytes fill the ten rule bytes, in order.
inline constexpr int kRuleWords[10] = {1562, 1564, 1566, 1568, 1596, 1608, 1610, 1650, 1598, 1600};
}  // namespace rules

// ---- Match-day table: 6-byte head, 173-byte rows.
namespace matchday {
inline constexpr int kHeadSize = 6;
inline constexpr int kRows = 0;       // i16
inline constexpr int kDay = 2;        // i16
inline constexpr int kDays = 4;       // i16
inline constexpr int kRowSize = 173;
inline constexpr int kNames = 0;      // 4 x 33
inline constexpr int kNameSize = 33;
inline constexpr int kTotalsA = 132;  // 4 x i32
inline constexpr int kTotalsB = 148;  // 4 x i32
inline constexpr int kPlacesA = 164;  // 4 x u8
inline constexpr int kPlacesB = 168;  // 4 x u8
inline constexpr int kStatus = 172;   // u8: 0 open, 1 played, 2 in play
}  // namespace matchday

// ---- Cup table: 13-byte head, 178-byte rows.
namespace cup {
inline constexpr int kHeadSize = 13;
inline constexpr int kRows = 0;          // i16
inline constexpr int kMainRows = 2;      // i16
inline constexpr int kRound = 4;         // i16
inline constexpr int kPairings = 6;      // i16
inline constexpr int kParticipants = 8;  // i16
inline constexpr int kRepechage = 10;    // u8
inline constexpr int kRoom = 11;         // i16
inline constexpr int kRowSize = 178;
inline constexpr int kList = 0;          // u8
inline constexpr int kNames = 1;         // 4 x 33
inline constexpr int kNameSize = 33;
inline constexpr int kTotalsA = 133;     // 4 x i32
inline constexpr int kTotalsB = 149;     // 4 x i32
inline constexpr int kPlacesA = 165;     // 4 x u8
inline constexpr int kPlacesB = 169;     // 4 x u8
inline constexpr int kComputer = 173;    // 4 x u8
inline constexpr int kStatus = 177;      // u8
}  // namespace cup

// Row states of the information tables.
enum : uint8_t { kRowOpen = 0, kRowPlayed = 1, kRowInPlay = 2 };

// A list of fixed-size records behind a head whose first i16 is the count.
class RecordList {
 public:
  // `countOffset`: where in the head the record count sits.
  RecordList(int headSize, int recordSize, int countOffset = 0)
      : headSize_(headSize), recordSize_(recordSize), countOffset_(countOffset), bytes_(headSize, 0) {}

  int count() const { return platform::LoadI16(bytes_.data(), static_cast<size_t>(countOffset_)); }
  int headSize() const { return headSize_; }
  int recordSize() const { return recordSize_; }
  uint8_t* record(int i) { return bytes_.data() + headSize_ + recordSize_ * i; }
  const uint8_t* record(int i) const { return bytes_.data() + headSize_ + recordSize_ * i; }
  uint8_t* head() { return bytes_.data(); }
  const uint8_t* head() const { return bytes_.data(); }

  // Grows (zero-filled) or shrinks to n records and stores n as the count.
  void Resize(int n);
  // Appends a copy of one record (zeros when null); answers its index.
  int Append(const uint8_t* rec = nullptr);
  // Removes record i; the later ones move down.
  void Remove(int i);
  void Clear() { Resize(0); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // Takes stored bytes; false, and the list unchanged, when they do not hold
  // the head and exactly `count` records.
  bool Assign(const std::vector<uint8_t>& bytes);

 private:
  int headSize_;
  int recordSize_;
  int countOffset_;
  std::vector<uint8_t> bytes_;
};

// The pairing list with each pairing's result sheet beside it (score-sheet
// bytes; empty when the pairing has no result).
class PairingList : public RecordList {
 public:
  PairingList() : RecordList(2, pairing::kSize) {}
  void Resize(int n);
  int Append(const uint8_t* rec = nullptr);
  void Remove(int i);
  void Swap(int i, int j);
  std::vector<uint8_t>& result(int i) { return results_[static_cast<size_t>(i)]; }
  const std::vector<uint8_t>& result(int i) const { return results_[static_cast<size_t>(i)]; }
  void SetResult(int i, std::vector<uint8_t> sheet);

  int16_t MatchDay(int i) const { return platform::LoadI16(record(i), pairing::kMatchDay); }
  void SetMatchDay(int i, int day) { platform::StoreI16(record(i), pairing::kMatchDay, static_cast<int16_t>(day)); }
  int16_t Player(int i, int seat) const { return platform::LoadI16(record(i), pairing::kPlayers + 2 * seat); }
  void SetPlayer(int i, int seat, int p) {
    platform::StoreI16(record(i), pairing::kPlayers + 2 * seat, static_cast<int16_t>(p));
  }
  uint8_t Flags(int i) const { return record(i)[pairing::kFlags]; }
  void SetFlags(int i, uint8_t f) { record(i)[pairing::kFlags] = f; }
  bool Finished(int i) const { return (Flags(i) & pairing::kFinished) != 0; }
  bool ComputerSeat(int i, int seat) const { return (Flags(i) & pairing::ComputerBit(seat)) != 0; }
  uint8_t PlaceA(int i, int seat) const { return record(i)[pairing::kPlacesA + seat]; }
  uint8_t PlaceB(int i, int seat) const { return record(i)[pairing::kPlacesB + seat]; }

 private:
  std::vector<std::vector<uint8_t>> results_;
};

// Fills a fresh pairing: match day 0, flags bits 0..4 clear, the reserved
// byte's low bits clear, no result, placements 0; players left to the caller.
void ClearPairing(uint8_t* rec);

// The player list: i16 humans, i16 total, then 36-byte records.
class PlayerList : public RecordList {
 public:
  PlayerList() : RecordList(4, player::kSize, 2) {}
  int humans() const { return platform::LoadI16(head(), 0); }
  void setHumans(int n) { platform::StoreI16(head(), 0, static_cast<int16_t>(n)); }
  // The total is the list count (byte 2); the records follow from byte 4.
  int total() const { return count(); }
  std::string_view Name(int i) const { return platform::LoadText(record(i), player::kName, player::kNameSize); }
  // Cuts the name to 31 characters.
  void SetName(int i, std::string_view name);
  int16_t Index(int i) const { return platform::LoadI16(record(i), player::kIndex); }
  uint8_t Kind(int i) const { return record(i)[player::kKind]; }
  void SetKind(int i, int kind) { record(i)[player::kKind] = static_cast<uint8_t>(kind); }
};

// The standings list (league only).
class StandingList : public RecordList {
 public:
  StandingList() : RecordList(2, standing::kSize) {}
  uint8_t Player(int i) const { return record(i)[standing::kPlayer]; }
  uint8_t Position(int i) const { return record(i)[standing::kPosition]; }
  int16_t Pairings(int i) const { return platform::LoadI16(record(i), standing::kPairings); }
  int16_t PointsA(int i) const { return platform::LoadI16(record(i), standing::kPointsA); }
  int16_t PointsB(int i) const { return platform::LoadI16(record(i), standing::kPointsB); }
  int32_t TotalA(int i) const { return platform::LoadI32(record(i), standing::kTotalA); }
  int32_t TotalB(int i) const { return platform::LoadI32(record(i), standing::kTotalB); }
};

// A list of i16 player indices (the cup's qualified list, candidate lists).
class IndexList : public RecordList {
 public:
  IndexList() : RecordList(2, 2) {}
  int16_t At(int i) const { return platform::LoadI16(record(i), 0); }
  void Set(int i, int v) { platform::StoreI16(record(i), 0, static_cast<int16_t>(v)); }
};

// Field-by-field copies of one record.
void CopyPairing(uint8_t* destination, const uint8_t* source);
void CopyLeaguePlayer(uint8_t* destination, const uint8_t* source);
void CopyLeagueStanding(uint8_t* destination, const uint8_t* source);
void CopyServerRules(uint8_t* destination, const uint8_t* source);
void CopyMatchDayRow(uint8_t* destination, const uint8_t* source);
void CopyCupRow(uint8_t* destination, const uint8_t* source);

}  // namespace league
