// A table of a four-player game over a game of four computer seats, in
// window slot 0 where the information windows look for their table, with
// the built pictures: the shared part, and the Doppelkopf table of game
// kind 1 (schafkopf_fixture.h has the Schafkopf one).
#pragma once

#include <vector>

#include "doppelkopf/doppelkopf_game.h"
#include "four_player/four_player_deal.h"
#include "doppelkopf/headless_deal.h"
#include "info_fixture.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "ui/info_windows/info_window_support.h"
#include "ui/table_view.h"

namespace ui_test {

// The table of a four-player game as the windows see it: its game kind and
// its game.
template <int kGameKind>
class FourSeatTable : public ui::TableView {
 public:
  int GetGameKind() override { return kGameKind; }
  int GetSeatCount() override { return 4; }
};

// Game: the table's game class; the table view has game kind kGameKind.
template <class Game, int kGameKind>
class FourSeatWindowsTest : public ui_test::InfoTest {
 protected:
  // After the game started with four computer seats: the table view over
  // it in window slot 0.
  void AttachTable() {
    const uint8_t all[4] = {1, 1, 1, 1};
    TableGame().SetComputerSeats(all);
    tableWindow_ = MakeChild(800, 600);
    table_view_.Attach(&TableGame(), &settings_, tableWindow_, nullptr);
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
  virtual Game& TableGame() = 0;
  // The deal up to the start of play (kVoid: it ended there).
  virtual doppelkopf::DealEnd DealToPlay() = 0;
  // Deals until a game is played and plays `cards` cards of it.
  void PlayCards(int cards) {
    doppelkopf::DealEnd end = doppelkopf::DealEnd::kVoid;
    for (int tries = 0; tries < 20 && end != doppelkopf::DealEnd::kPlayed; ++tries) end = DealToPlay();
    ASSERT_EQ(end, doppelkopf::DealEnd::kPlayed);
    ASSERT_EQ(doppelkopf::PlayTricksToTheEnd<Game>(TableGame(), nullptr, cards), doppelkopf::DealEnd::kPaused);
  }

  FourSeatTable<kGameKind> table_view_;
  host::WindowId tableWindow_ = 0;
};

using FourPlayerTable = FourSeatTable<1>;

class FourPlayerWindowsTest : public FourSeatWindowsTest<doppelkopf::DoppelkopfGame, 1> {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    settings_.SetPlayerName(3, "Dora");
    platform::DoppelkopfRules::SetDefaults(rules_.data());
    platform::SeedRandom(5);
    doko_.Start(&settings_, rules_.data(), true, true);
    AttachTable();
  }
  doppelkopf::DoppelkopfGame& TableGame() override { return doko_; }
  doppelkopf::DealEnd DealToPlay() override { return doppelkopf::DealAndReserve(doko_); }

  std::vector<uint8_t> rules_ = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  doppelkopf::DoppelkopfGame doko_;
};

}  // namespace ui_test
