// The score sheet of a Skat table: one relocatable block, stored byte for
// byte in the saved game. 40 bytes of head (row count, each seat's total,
// games won and lost, rating total), then 22 bytes per booked game, then 22
// spare bytes that are never read as a row: 62 + 22 x n bytes in all.
// All fields little-endian, read and written through the accessors below.
#pragma once

#include <array>
#include <cstdint>

#include "game/settings_access.h"

namespace game {

class SkatGame;

namespace sheet {

inline constexpr int kHeadSize = 40;
inline constexpr int kRowSize = 22;
inline constexpr int kSpareSize = 22;
inline constexpr int kEmptySize = kHeadSize + kSpareSize;  // 62

// Head offsets.
inline constexpr int kRows = 0;        // i32
inline constexpr int kTotals = 4;      // 3 x i32
inline constexpr int kWon = 16;        // 3 x i16
inline constexpr int kLost = 22;       // 3 x i16
inline constexpr int kRatings = 28;    // 3 x i32

// Row flags.
inline constexpr int16_t kFlagKontraSeat0 = 0x01;
inline constexpr int16_t kFlagKontraSeat1 = 0x02;
inline constexpr int16_t kFlagKontraSeat2 = 0x04;
inline constexpr int16_t kFlagRe = 0x08;
inline constexpr int16_t kFlagDoubling = 0x10;

struct ScoreRow {
  int16_t gameMask = 0;
  std::array<uint8_t, 3> kinds{};
  std::array<uint8_t, 3> styles{};
  std::array<int16_t, 3> values{};
  int16_t won = 0;
  int16_t seat = 0;
  int16_t dealer = 0;
  int16_t flags = 0;
  friend bool operator==(const ScoreRow&, const ScoreRow&) = default;
};

int32_t RowCount(const uint8_t* block);
int32_t Total(const uint8_t* block, int seat);
int16_t Won(const uint8_t* block, int seat);
int16_t Lost(const uint8_t* block, int seat);
int32_t Rating(const uint8_t* block, int seat);
void SetRowCount(uint8_t* block, int32_t n);
void AddTotal(uint8_t* block, int seat, int32_t delta);
void AddWon(uint8_t* block, int seat, int16_t delta);
void AddLost(uint8_t* block, int seat, int16_t delta);
void AddRating(uint8_t* block, int seat, int32_t delta);

ScoreRow ReadRow(const uint8_t* block, int index);
void WriteRow(uint8_t* block, int index, const ScoreRow& row);

}  // namespace sheet

// Copies one 22-byte row field by field.
void ScoreRowAssign(uint8_t* destination, const uint8_t* source);

// Takes the last row off the game's score sheet and undoes exactly what its
// booking added to the head, under the current end rule; rows of several
// seats (Ramsch) included. Nothing on an empty sheet.
void RemoveLastScoreRow(SkatGame& game);

// ---- money and series

// Moves the stake of the last booked game between the capital and the table
// in the rooms mode. `seriesOver` is the competition's end-of-series answer.
// False when the capital has fallen below zero.
bool SettleSkatStakes(SkatGame& game, int seat, int prize, bool seriesOver = false);
bool GiveUpSkatGame(SkatGame& game, int seat, int exitKind, int tablePhase, int prize, bool seriesOver = false);
// Counts the place of `seat` among the three totals (placings: 2 highest,
// 0 lowest) into the series statistics of the kind (1 normal, 8 cup, else
// the league).
void CountSeriesPlacing(SkatGame& game, const int placings[3], int seat, int kind);
// The end of a league season: the person's place `index` (0 first) in the
// final standing counts into the league statistics (kind 2): one more season
// and one more at that place. Only the first six places have a counter; a
// lower place counts the season alone. Nothing while statistics are off.
void CountSkatStatistic(Settings& settings, int index, int kind);
// The end of a cup (kind 8) or a series: the place of `seat` among the
// final table's placings; a seat outside 0..2 (the person not at the final
// table) counts the series alone.
void CountResultStatistic(Settings& settings, const int placings[3], int seat, int kind);

}  // namespace game
