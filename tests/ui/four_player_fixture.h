// A table of game kind 1 over a Doppelkopf game of four computer seats, in
// window slot 0 where the information windows look for their table, with
// the built pictures.
#pragma once

#include <vector>

#include "doppelkopf/doppelkopf_game.h"
#include "doppelkopf/headless_deal.h"
#include "info_fixture.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "ui/info_window_support.h"
#include "ui/table_view.h"

namespace ui_test {

// The table of a four-player game as the windows see it: its game kind and
// its game.
class FourPlayerTable : public ui::TableView {
 public:
  int GetGameKind() override { return 1; }
  int GetSeatCount() override { return 4; }
};

class FourPlayerWindowsTest : public ui_test::InfoTest {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    settings_.SetPlayerName(3, "Dora");
    platform::DoppelkopfRules::SetDefaults(rules_.data());
    platform::SeedRandom(5);
    doko_.Start(&settings_, rules_.data(), true, true);
    const uint8_t all[4] = {1, 1, 1, 1};
    doko_.SetComputerSeats(all);
    tableWindow_ = MakeChild(800, 600);
    table_view_.Attach(&doko_, &settings_, tableWindow_, nullptr);
    ui::WindowTable[ui::kSlotTable] = tableWindow_;
    ui::WindowObjectTable[ui::kSlotTable] = &table_view_;
  }
  void TearDown() override {
    for (int slot = 1; slot < ui::kWindowSlotCount; ++slot)
      if (ui::WindowTable[size_t(slot)] != 0 && slot != ui::kSlotStatistics) ui::info::CloseInfoWindow(slot, false);
    ui::WindowTable[ui::kSlotTable] = 0;
    ui::WindowObjectTable[ui::kSlotTable] = nullptr;
    InfoTest::TearDown();
  }
  // Deals until a game is played and plays `cards` cards of it.
  void PlayCards(int cards) {
    doppelkopf::DealEnd end = doppelkopf::DealEnd::kVoid;
    for (int tries = 0; tries < 20 && end != doppelkopf::DealEnd::kPlayed; ++tries) end = doppelkopf::DealAndReserve(doko_);
    ASSERT_EQ(end, doppelkopf::DealEnd::kPlayed);
    ASSERT_EQ(doppelkopf::FinishComputerDeal(doko_, nullptr, cards), doppelkopf::DealEnd::kPaused);
  }

  std::vector<uint8_t> rules_ = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  doppelkopf::DoppelkopfGame doko_;
  FourPlayerTable table_view_;
  host::WindowId tableWindow_ = 0;
};

}  // namespace ui_test
