// A table of game kind 2 over a Schafkopf game of four computer seats, in
// window slot 0 where the information windows look for their table, with
// the built pictures.
#pragma once

#include <vector>

#include "info_fixture.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "schafkopf/headless_deal.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/info_window_support.h"
#include "ui/table_view.h"

namespace ui_test {

using platform::SchafkopfRules;
using schafkopf::DealEnd;

class SchafkopfTable : public ui::TableView {
 public:
  int GetGameKind() override { return 2; }
  int GetSeatCount() override { return 4; }
};

class SchafkopfWindowsTest : public ui_test::InfoTest {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    settings_.SetPlayerName(3, "Dora");
    platform::DoppelkopfRules::SetDefaults(dokoRules_.data());
    SchafkopfRules::SetDefaults(schafRules_.data());
    platform::SeedRandom(11);
    schaf_.Start(&settings_, schafRules_.data(), dokoRules_.data(), true);
    const uint8_t all[4] = {1, 1, 1, 1};
    schaf_.SetComputerSeats(all);
    tableWindow_ = MakeChild(800, 600);
    table_view_.Attach(&schaf_, &settings_, tableWindow_, nullptr);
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
    DealEnd end = DealEnd::kVoid;
    for (int tries = 0; tries < 20 && end != DealEnd::kPlayed; ++tries) end = schafkopf::DealAndBid(schaf_);
    ASSERT_EQ(end, DealEnd::kPlayed);
    ASSERT_EQ(schafkopf::FinishComputerDeal(schaf_, nullptr, cards), DealEnd::kPaused);
  }

  std::vector<uint8_t> dokoRules_ = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  std::vector<uint8_t> schafRules_ = std::vector<uint8_t>(SchafkopfRules::kSize, 0);
  schafkopf::SchafkopfGame schaf_;
  SchafkopfTable table_view_;
  host::WindowId tableWindow_ = 0;
};

}  // namespace ui_test
