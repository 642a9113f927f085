/*
 * Sets up a game of four computer seats whose rules lie in a byte buffer owned by the table. The
 * buffer is filled with the defaults before its address goes to the game; a test changes a rule
 * there and then deals.
 */
#pragma once

#include <cstring>
#include <vector>

#include "doppelkopf/doppelkopf_game.h"
#include "doppelkopf/headless_deal.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"

namespace dokotest {

using namespace doppelkopf;

// A Doppelkopf table of four computer seats with the default rules.
struct Table {
  std::vector<uint8_t> rules = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  DoppelkopfGame game;
  explicit Table(uint32_t seed = 1) {
    platform::DoppelkopfRules::SetDefaults(rules.data());
    // Seeding comes before Start, so draws made from Start onwards repeat for the same seed.
    platform::SeedRandom(seed);
    game.Start(nullptr, rules.data(), false, true);
    AllComputers();
  }
  void AllComputers() {
    const uint8_t all[4] = {1, 1, 1, 1};
    game.SetComputerSeats(all);
    for (int s = 0; s < 4; ++s) game.SetSeatKind(6, s);
  }
  void SetRule(int offset, int16_t value) { platform::StoreI16(rules.data(), offset, value); }
  void SetRule32(int offset, int32_t value) { platform::StoreI32(rules.data(), offset, value); }
  int16_t RowValue(int row, int seat) const {
    return platform::LoadI16(game.Row(row), score_list::kValues + 2 * seat);
  }
  int16_t RowWinner(int row, int i) const {
    return platform::LoadI16(game.Row(row), score_list::kWinners + 2 * i);
  }
};

}  // namespace dokotest
