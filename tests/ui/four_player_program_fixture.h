// The whole program started headless with a four-player table, of either
// game or over the game kind: a settings file in rooms mode whose deals run
// free of pauses, sounds and animations (a test may add its own settings),
// the table and
// its view, the person's presses, the reception's choice of the card game,
// the first card the person may play, and saving and opening a game file
// through the frame's own commands.
#pragma once

#include <cstdint>
#include <string>

#include "../frame/frame_fixture.h"
#include "frame/document_commands.h"
#include "four_player/four_player_game.h"
#include "frame/program.h"
#include "host/headless/headless.h"
#include "host/window.h"
#include "platform/core/preferences.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/rooms/reception_panel.h"
#include "ui/skat_table/skat_table_window.h"

namespace ui_test {

// The program with a four-player table of either game.
class FourPlayerProgramTest : public frame_test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    frame_test::WriteSettingsFile(folders_.settingsFile(), [this](platform::Preferences& s) {
      s.SetI16(platform::Preferences::kRoomsModeWord, 2);
      s.SetI16(platform::Preferences::kNoHintsAtStart, 1);
      s.SetI16(platform::Preferences::kAutoContinue, 0);
      s.SetI16(platform::Preferences::kPlayPauseTenths, 0);
      s.SetI16(platform::Preferences::kOneClickPlay, 0);
      s.SetI16(platform::Preferences::kAnimations, 0);
      s.SetI32(platform::Preferences::kSound, 0);
      MoreSettings(s);
    });
    StartProgram();
    games_ = folders_.root() / "games";
    frame_test::fs::create_directories(games_);
  }
  void TearDown() override {
    ProgramTest::TearDown();
    ui::Services() = ui::TableServices{};
    ui::WindowCommands() = ui::TableWindowCommands{};
  }
  // The settings a test adds to the file before the start.
  virtual void MoreSettings(platform::Preferences&) {}
  // Whether the table open now is the one the test plays at.
  virtual bool HasTable() { return dynamic_cast<ui::FourPlayerTableView*>(ui::WindowObjectTable[ui::kSlotTable]) != nullptr; }
  // What a refused press reports of the table.
  virtual std::string TableState() { return {}; }

  void Dispatch() { host::headless::DispatchPending(ui::MainAccelerators, ui::MainWindow); }
  host::WindowId table() { return ui::TableWindow; }
  bool Active(int id) { return host::IsItemVisible(table(), id) && host::IsItemEnabled(table(), id); }
  void Press(int id) {
    ASSERT_TRUE(Active(id)) << id << TableState();
    host::headless::ClickItem(table(), id);
    Dispatch();
  }
  ui::ReceptionPanel* panel() { return dynamic_cast<ui::ReceptionPanel*>(ui::WindowObjectTable[ui::kSlotReception]); }
  // At the reception: the card game's radio button ticked and the learning
  // room entered, which changes the table over to that game.
  void EnterLearningRoomWith(int gameRadio) {
    ASSERT_NE(panel(), nullptr);
    host::headless::ClickItem(panel()->panelDialog(), gameRadio);
    Dispatch();
    host::headless::ClickItem(panel()->panelDialog(), 257);
    Dispatch();
    ASSERT_TRUE(HasTable()) << "no table of the chosen game";
  }
  // The learning room of that game entered, its table ready to deal, the
  // person at seat 0 and computers at the other three.
  void EnterLearningRoomAsThePerson(int gameRadio) {
    EnterLearningRoomWith(gameRadio);
    if (HasFatalFailure()) return;
    auto* table = dynamic_cast<ui::FourPlayerTableView*>(ui::WindowObjectTable[ui::kSlotTable]);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->phase(), ui::kPhaseReady);
    const uint8_t seats[4] = {0, 1, 1, 1};
    table->tableGame()->SetComputerSeats(seats);
  }
  frame_test::fs::path SaveAs(const std::string& name) {
    const frame_test::fs::path path = games_ / name;
    backend().QueueFileAnswer(path.string());
    EXPECT_TRUE(frame::SaveGameAs());
    return path;
  }
  void Open(const frame_test::fs::path& path) {
    backend().QueueAnswer(host::Answer::No);  // the running deal is not saved
    backend().QueueFileAnswer(path.string());
    frame::DoMenuCommand(ui::MainWindow, frame::kCmdOpen, 0);
    Dispatch();
  }

  frame_test::fs::path games_;
};

// ViewWin: the table's view class; Game: its game class; kHandPlaces: the
// hand places a seat's cards lie in.
template <class ViewWin, class Game, int kHandPlaces = 12>
class FourPlayerInProgramTest : public FourPlayerProgramTest {
 protected:
  // The program's table view and game of this kind.
  virtual ViewWin* view() = 0;
  virtual Game& game() = 0;
  bool HasTable() override { return view() != nullptr; }
  std::string TableState() override {
    return " (phase " + std::to_string(view() != nullptr ? int(view()->phase()) : -1) + ", state " +
           std::to_string(game().stateWord) + ")";
  }

  // The hand place (1..kHandPlaces) of the first card the person may play,
  // 0 none.
  int LegalPlace() {
    uint8_t hand[12] = {};
    game().GetHand(hand, 0);
    for (int i = 0; i < kHandPlaces; ++i)
      if (hand[i] != 0 && game().Brain()->MayPlayCard(0, hand[i])) return i + 1;
    return 0;
  }
};

}  // namespace ui_test
