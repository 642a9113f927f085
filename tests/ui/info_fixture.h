// The Skat table window over a recorded Skat game (its deal goes into a
// game document, as in the program), with the built pictures, helpers
// that bring the game to a chosen state, and a script of steps for the
// modal dialogs (each step runs when the dialog's loop has nothing to do).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "../game/game_fixture.h"
#include "game/auction.h"
#include "game/game_document.h"
#include "game/skat_game.h"
#include "host/dialog.h"
#include "host/window.h"
#include "ui/info_windows/info_windows.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui_fixture.h"

namespace ui_test {

class InfoTest : public UiTest {
 protected:
  using Step = std::function<void(host::WindowId)>;

  void SetUp() override {
    UiTest::SetUp();
    LoadLibraries();
    game::testing::SetRuleDefaults(settings_);
    settings_.SetI16(platform::Preferences::kRoomPictures, 1);
    settings_.SetPlayerName(0, "Anna");
    settings_.SetPlayerName(1, "Bert");
    settings_.SetPlayerName(2, "Carla");
    game_.SetRandomSource([this] { return random_(); });
    ASSERT_TRUE(game_.AttachDocument(&settings_, &document_, 0));
    if (backend_ != nullptr) backend_->SetIdleHandler([this] { return NextStep(); });
  }
  void TearDown() override {
    CloseTable();
    ui::Services() = ui::TableServices{};
    ui::WindowCommands() = ui::TableWindowCommands{};
    UiTest::TearDown();
  }
  void OpenTable(int roomSize = ui::kRoomMedium) {
    CloseTable();
    SetRoomSize(roomSize);
    table_ = ui::OpenSkatTableWindow(&game_, &settings_, main_, true, false);
    ASSERT_NE(table_, 0u);
  }
  void CloseTable() {
    if (table_ != 0 && host::IsWindow(table_)) {
      host::DestroyWindow(table_);
      ui::WindowController* view = ui::WindowObjectTable[ui::kSlotTable];
      ui::WindowObjectTable[ui::kSlotTable] = nullptr;
      ui::WindowTable[ui::kSlotTable] = 0;
      delete view;
    }
    ui::TableWindow = 0;
    table_ = 0;
    for (int slot = 0; slot < ui::kWindowSlotCount; ++slot) {
      ui::WindowTable[size_t(slot)] = 0;
      ui::WindowObjectTable[slot] = nullptr;
    }
  }
  // Deals until the computer seats declare a game of that kind (and, with
  // declarer >= 0, that seat declares).
  bool Declare(uint8_t kind, int declarer = -1) {
    game_.SetComputerSeats(true, true, true);
    for (int tries = 0; tries < 800; ++tries) {
      game_.NewDeal(false);
      const game::AuctionResult a = game::RunAuction(game_, [](const game::AuctionTurn&) { return 0; });
      const game::DealOutcome o = game::FinishAuction(game_, a);
      if (o == game::DealOutcome::kDeclared && game_.situation().kind == kind &&
          (declarer < 0 || game_.situation().declarer == declarer)) {
        return true;
      }
    }
    return false;
  }
  void PlayTricks(int tricks) {
    for (int t = 0; t < tricks && !game_.IsGameOver(); ++t) {
      game_.StartTrick(true);
      int seat = game_.situation().leader;
      for (int k = 0; k < 3; ++k, seat = game::NextSeat(seat)) game_.PlayComputerSeatNext(seat);
      game_.EndTrick();
    }
  }
  void PlayToTheEnd() {
    PlayTricks(10);
    game_.ScoreGame(false, false);
  }
  // Paints every window that is due.
  void Pump() { host::headless::DispatchPending(); }
  void Repaint(host::WindowId window) {
    host::InvalidateRect(window, nullptr, true);
    host::UpdateWindow(window);
  }
  void Snapshot(host::WindowId window, const std::string& name) {
    Repaint(window);
    EXPECT_TRUE(host::SaveWindowPng(window, SnapshotPath(name))) << name;
  }
  host::WindowId Slot(int slot) const { return ui::WindowTable[size_t(slot)]; }
  // The colour of a pixel of a window's backing image.
  QColor Pixel(host::WindowId window, host::Point p) {
    return host::WindowImage(window).pixelColor(p.x, p.y);
  }

  void Script(std::vector<Step> steps) {
    steps_ = std::move(steps);
    next_ = 0;
  }
  size_t stepsDone() const { return next_; }
  // A step that only looks: the next one runs at once.
  Step Look(std::function<void(host::WindowId)> look) {
    return [this, look](host::WindowId d) {
      look(d);
      lookedLast_ = true;
    };
  }
  static host::WindowId TopDialog() {
    const std::vector<host::WindowId> windows = host::GetTopLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
      if (host::IsDialog(*it) && host::IsVisible(*it)) return *it;
    }
    return 0;
  }

  game::testing::SeededRandom random_{11};
  game::GameDocument document_;
  game::RecordedSkatGame game_;
  host::WindowId table_ = 0;

 private:
  bool NextStep() {
    while (next_ < steps_.size()) {
      const host::WindowId dialog = TopDialog();
      if (dialog == 0) return false;
      lookedLast_ = false;
      steps_[next_++](dialog);
      if (!lookedLast_) return true;
    }
    return false;
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  bool lookedLast_ = false;
};

}  // namespace ui_test
