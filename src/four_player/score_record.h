// The score of one four-player game as the computer player reckons it,
// which both games store in game block B.
#pragma once

#include <cstdint>

namespace doppelkopf {

inline constexpr int kMaxScoreLines = 20;

// The score of one game as the brain reckons it.
struct GameScoreRecord {
  int16_t lineCount = 0;
  int16_t winners[3] = {-1, -1, -1};
  int16_t clearWinner = 0;
  int16_t points = 0;
  int16_t total = 0;
  int16_t spare[3] = {};
  int16_t lines[kMaxScoreLines][2] = {};
  bool operator==(const GameScoreRecord&) const = default;
};

}  // namespace doppelkopf
