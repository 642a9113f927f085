// The Skat table window over a real Skat game, with the built pictures,
// and the helpers that bring the game to a chosen state.
#pragma once

#include <memory>

#include "../game/game_fixture.h"
#include "game/auction.h"
#include "game/skat_game.h"
#include "host/dialog.h"
#include "host/window.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui_fixture.h"

namespace ui_test {

class TableTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadLibraries();
    game::testing::SetRuleDefaults(settings_);
    settings_.SetI16(platform::Preferences::kRoomPictures, 1);
    game_.SetRandomSource([this] { return random_(); });
    ASSERT_TRUE(game_.Start(&settings_, false));
  }
  void TearDown() override {
    CloseTable();
    ui::Services() = ui::TableServices{};
    ui::WindowCommands() = ui::TableWindowCommands{};
    UiTest::TearDown();
  }
  // Opens the table window at the room size (the view may be a test's own).
  void OpenTable(int roomSize, ui::SkatTableViewWin* view = nullptr) {
    CloseTable();
    SetRoomSize(roomSize);
    window_ = ui::OpenSkatTableWindow(&game_, &settings_, main_, true, false, nullptr, view);
    ASSERT_NE(window_, 0u);
    view_ = ui::CurrentSkatTable();
    ASSERT_NE(view_, nullptr);
  }
  void CloseTable() {
    if (window_ != 0 && host::IsWindow(window_)) {
      // The window goes first (its procedure closes the child windows),
      // then the view.
      host::DestroyWindow(window_);
      ui::WindowController* view = ui::WindowObjectTable[ui::kSlotTable];
      ui::WindowObjectTable[ui::kSlotTable] = nullptr;
      ui::WindowTable[ui::kSlotTable] = 0;
      delete view;
    }
    ui::TableWindow = 0;
    window_ = 0;
    view_ = nullptr;
  }
  // Deals until the computer seats declare a game of that kind.
  bool Declare(uint8_t kind) {
    game_.SetComputerSeats(true, true, true);
    for (int tries = 0; tries < 400; ++tries) {
      game_.NewDeal(false);
      const game::AuctionResult a = game::RunAuction(game_, [](const game::AuctionTurn&) { return 0; });
      const game::DealOutcome o = game::FinishAuction(game_, a);
      if (o == game::DealOutcome::kDeclared && game_.situation().kind == kind) {
        // The table clears the trick places (which held the laid-away skat)
        // before the first card.
        game_.ClearTrick();
        return true;
      }
    }
    return false;
  }
  // Plays whole tricks, then `extra` cards of the next one.
  void PlayTricks(int tricks, int extra) {
    for (int t = 0; t < tricks && !game_.IsGameOver(); ++t) {
      game_.StartTrick(true);
      int seat = game_.situation().leader;
      for (int k = 0; k < 3; ++k, seat = game::NextSeat(seat)) game_.PlayComputerSeatNext(seat);
      game_.EndTrick();
    }
    game_.StartTrick(true);
    int seat = game_.situation().leader;
    for (int k = 0; k < extra; ++k, seat = game::NextSeat(seat)) game_.PlayComputerSeatNext(seat);
  }
  void PlayToTheEnd() {
    while (!game_.IsGameOver()) {
      game_.StartTrick(true);
      int seat = game_.situation().leader;
      for (int k = 0; k < 3; ++k, seat = game::NextSeat(seat)) game_.PlayComputerSeatNext(seat);
      game_.EndTrick();
    }
    game_.ScoreGame(false, false);
  }
  // Paints the window through its procedure, as the loop does.
  void Paint() {
    host::InvalidateRect(window_, nullptr, true);
    host::UpdateWindow(window_);
  }
  void Snapshot(const std::string& name) { host::SaveWindowPng(window_, SnapshotPath(name)); }

  game::testing::SeededRandom random_{7};
  game::SkatGame game_;
  host::WindowId window_ = 0;
  ui::SkatTableViewWin* view_ = nullptr;
};

}  // namespace ui_test
