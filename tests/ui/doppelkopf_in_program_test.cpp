// The Doppelkopf table inside the whole program: the reception's card-game
// choice changes the table over to Doppelkopf when a room is entered, a
// deal is played there, and a Doppelkopf game saved at the table opens at
// its table in the stored phase.
#include <algorithm>
#include <cstring>

#include "doppelkopf/doppelkopf_game.h"
#include "frame/document_commands.h"
#include "frame/doppelkopf_link.h"
#include "frame/program.h"
#include "frame/window_table.h"
#include "host/keys.h"
#include "host/draw.h"
#include "host/menu.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/system_services.h"
#include "ui/doppelkopf_table/doppelkopf_table_view.h"
#include "ui/doppelkopf_table/doppelkopf_table_window.h"
#include "ui/rooms/reception_panel.h"
#include "ui/skat_table/skat_table_window.h"
#include "four_player_program_fixture.h"

namespace ui_test {
namespace {

using platform::Preferences;

class DoppelkopfInProgram : public FourPlayerInProgramTest<ui::DoppelkopfTableViewWin, doppelkopf::DoppelkopfGame> {
 protected:
  ui::DoppelkopfTableViewWin* view() override { return ui::CurrentDoppelkopfTable(); }
  doppelkopf::DoppelkopfGame& game() override { return *frame::ProgramDoppelkopfGame(); }
  // At the reception: Doppelkopf ticked, the learning room entered.
  void EnterDoppelkopfRoom() { EnterLearningRoomAsThePerson(268); }
  void Step() {
    switch (view()->phase()) {
      case ui::kPhaseBidding:
        Press(Active(ui::kItemFpHealthy) ? ui::kItemFpHealthy : ui::kItemFpEvaluate);
        break;
      case ui::kPhaseDeclaring: Press(Active(ui::kItemFpNo) ? ui::kItemFpNo : ui::kItemFpEvaluate2); break;
      case ui::kPhasePlaying: {
        if (view()->continuePending()) {
          Press(ui::kItemFpContinue);
          break;
        }
        const host::Rect r = view()->cardRect(LegalPlace() - 1);
        host::headless::DoubleClick(table(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        Dispatch();
        break;
      }
      default: FAIL() << "phase " << int(view()->phase());
    }
  }
  void PlayUntil(const std::function<bool()>& stop) {
    for (int i = 0; i < 200 && !stop() && view()->phase() != ui::kPhaseGameOver && !HasFailure(); ++i) Step();
  }
};

TEST_F(DoppelkopfInProgram, TheResultsWindowShowsTheGameAsSoonAsItIsBooked) {
  EnterDoppelkopfRoom();
  frame::DoMenuCommand(ui::MainWindow, ui::kCmdFpScoreSheet, 0);
  Dispatch();
  const host::WindowId results = ui::WindowTable[ui::kSlotResults];
  ASSERT_NE(results, 0u) << "no results window";
  host::headless::Click(table(), {300, 100});
  Dispatch();
  PlayUntil([&] { return view()->phase() == ui::kPhasePlaying && game().TrickNumber() == 12 && view()->continuePending(); });
  ASSERT_EQ(view()->phase(), ui::kPhasePlaying);
  host::RecordDrawnTexts(true);
  Press(ui::kItemFpContinue);
  ASSERT_EQ(view()->phase(), ui::kPhaseGameOver);
  int drawn = 0;
  for (const host::DrawnText& t : host::DrawnTexts()) drawn += t.window == results;
  host::RecordDrawnTexts(false);
  EXPECT_EQ(game().RowCount(), 1);
  EXPECT_GT(drawn, 0) << "the results window was not drawn again when the game was booked";
}

TEST_F(DoppelkopfInProgram, TheReceptionsChoiceOpensTheDoppelkopfTableInTheRoom) {
  ASSERT_NE(ui::CurrentSkatTable(), nullptr);
  EnterDoppelkopfRoom();
  EXPECT_EQ(view()->GetRoom(), 1);
  EXPECT_EQ(frame::CurrentGameKind(), 1);
  // The menu of the four-player tables with its announcements.
  EXPECT_TRUE(host::HasMenuItem(ui::MainMenu, ui::kCmdFpAnnounceFirst + 1));
  host::headless::Click(table(), {300, 100});
  Dispatch();
  ASSERT_EQ(view()->phase(), ui::kPhaseBidding);
  PlayUntil([] { return false; });
  ASSERT_EQ(view()->phase(), ui::kPhaseGameOver);
  EXPECT_EQ(game().RowCount(), 1);
  // Back at the reception the card game stays ticked.
  frame::DoMenuCommand(ui::MainWindow, ui::kCmdFpReception, 0);
  Dispatch();
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(view()->phase(), ui::kPhaseReception);
  EXPECT_EQ(host::GetItemCheck(panel()->panelDialog(), 268), 1);
  // Skat ticked again: the next room is entered at the Skat table.
  host::headless::ClickItem(panel()->panelDialog(), 267);
  Dispatch();
  host::headless::ClickItem(panel()->panelDialog(), 257);
  Dispatch();
  ASSERT_NE(ui::CurrentSkatTable(), nullptr);
  EXPECT_EQ(view(), nullptr);
  EXPECT_EQ(frame::CurrentGameKind(), 0);
  EXPECT_TRUE(host::HasMenuItem(ui::MainMenu, ui::kCmdDealNow));
  EXPECT_FALSE(host::HasMenuItem(ui::MainMenu, ui::kCmdFpAnnounceFirst + 1));
}

TEST_F(DoppelkopfInProgram, ASavedDoppelkopfGameOpensAtItsTableInItsPhase) {
  EnterDoppelkopfRoom();
  host::headless::Click(table(), {300, 100});
  Dispatch();
  PlayUntil([&] { return view()->phase() == ui::kPhasePlaying && game().TrickNumber() == 4 && view()->continuePending(); });
  ASSERT_EQ(view()->phase(), ui::kPhasePlaying);
  uint8_t hand[12] = {};
  game().GetHand(hand, 0);
  const frame_test::fs::path path = SaveAs("Doko.dat");
  // Meanwhile the deal is played out; the file brings the fourth trick back.
  PlayUntil([] { return false; });
  ASSERT_EQ(view()->phase(), ui::kPhaseGameOver);
  Open(path);
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(view()->phase(), ui::kPhasePlaying);
  EXPECT_EQ(game().TrickNumber(), 4);
  EXPECT_TRUE(view()->continuePending());
  uint8_t after[12] = {};
  game().GetHand(after, 0);
  // The same cards (the table sorts the hand again when it starts).
  std::sort(hand, hand + 12);
  std::sort(after, after + 12);
  EXPECT_EQ(std::memcmp(hand, after, 12), 0);
  EXPECT_EQ(game().RowCount(), 0);
  PlayUntil([] { return false; });
  ASSERT_EQ(view()->phase(), ui::kPhaseGameOver);
  EXPECT_EQ(game().RowCount(), 1);
}

// The keyboard shortcuts of the Skat menu do at the Doppelkopf table only
// what its own menu allows now: before the game is settled Ctrl+A gives
// nothing up and books nothing, the information windows of a running deal
// stay closed before the deal; once the cards are played Ctrl+A gives up.
TEST_F(DoppelkopfInProgram, ShortcutsOfGreyedMenuItemsDoNothingAtTheTable) {
  EnterDoppelkopfRoom();
  auto control = [this](uint16_t key) {
    // The key state is read when the queued key is handled.
    host::headless::HoldKey(host::kKeyControl, true);
    host::headless::PressKey(key);
    Dispatch();
    host::headless::HoldKey(host::kKeyControl, false);
  };
  struct Window {
    uint16_t key;
    int slot;
  };
  for (const Window& w : {Window{'2', ui::kSlotLastTrick}, Window{'3', ui::kSlotPlayedCards}}) {
    control(w.key);
    EXPECT_EQ(ui::WindowTable[size_t(w.slot)], 0u) << char(w.key);
  }
  host::headless::Click(table(), {300, 100});
  Dispatch();
  ASSERT_EQ(view()->phase(), ui::kPhaseBidding);
  backend().QueueAnswer(host::Answer::Ok);  // were it asked, the person would give up
  control('A');
  EXPECT_EQ(view()->phase(), ui::kPhaseBidding);
  EXPECT_EQ(game().RowCount(), 0);
  PlayUntil([&] { return view()->phase() == ui::kPhasePlaying && !view()->continuePending(); });
  ASSERT_EQ(view()->phase(), ui::kPhasePlaying);
  control('2');
  EXPECT_NE(ui::WindowTable[size_t(ui::kSlotLastTrick)], 0u);
  control('A');
  EXPECT_EQ(view()->phase(), ui::kPhaseGameOver);
  EXPECT_EQ(game().RowCount(), 1);
}

// The room flag of the Doppelkopf rules: its menu item is greyed and refused
// in the rooms; outside them it flips the stored word and its check mark
// follows.
TEST_F(DoppelkopfInProgram, TheRoomFlagItemFlipsTheStoredWordOutsideTheRooms) {
  EnterDoppelkopfRoom();
  const platform::DoppelkopfRules rules(platform::DoppelkopfRulesRecord());
  ASSERT_TRUE(rules);
  ASSERT_EQ(rules.I16(platform::DoppelkopfRules::kRoomState), 0);
  frame::UpdateMenus();
  EXPECT_FALSE(host::IsMenuItemEnabled(ui::MainMenu, ui::kCmdFpRoomFlag));
  const uint32_t beeps = platform::BeepsSoFar();
  frame::DoMenuCommand(ui::MainWindow, ui::kCmdFpRoomFlag, 0);
  Dispatch();
  EXPECT_EQ(rules.I16(platform::DoppelkopfRules::kRoomState), 0);
  EXPECT_GT(platform::BeepsSoFar(), beeps);

  const uint8_t rooms = platform::RoomsMode;
  platform::RoomsMode = 0;
  frame::UpdateMenus();
  EXPECT_TRUE(host::IsMenuItemEnabled(ui::MainMenu, ui::kCmdFpRoomFlag));
  EXPECT_FALSE(host::IsMenuItemChecked(ui::MainMenu, ui::kCmdFpRoomFlag));
  for (int16_t expected : {1, 0}) {
    frame::DoMenuCommand(ui::MainWindow, ui::kCmdFpRoomFlag, 0);
    Dispatch();
    EXPECT_EQ(rules.I16(platform::DoppelkopfRules::kRoomState), expected);
    EXPECT_EQ(host::IsMenuItemChecked(ui::MainMenu, ui::kCmdFpRoomFlag), expected != 0);
  }
  // The mark follows the stored word also when the table does not change it.
  rules.SetI16(platform::DoppelkopfRules::kRoomState, 1);
  frame::UpdateFourPlayerMenus(false);
  EXPECT_TRUE(host::IsMenuItemChecked(ui::MainMenu, ui::kCmdFpRoomFlag));
  rules.SetI16(platform::DoppelkopfRules::kRoomState, 0);
  platform::RoomsMode = rooms;
}

// With the table closed the four-player menu keeps only the own
// statistics among the windows, and "Neu" follows the competition table.
TEST_F(DoppelkopfInProgram, WithoutATableOnlyTheStatisticsWindowStaysOpen) {
  EnterDoppelkopfRoom();
  host::headless::Click(table(), {300, 100});
  Dispatch();
  PlayUntil([&] { return view()->phase() == ui::kPhasePlaying && !view()->continuePending(); });
  frame::UpdateMenus();
  ASSERT_TRUE(host::IsMenuItemEnabled(ui::MainMenu, ui::kCmdFpLastTrick));
  backend().QueueAnswer(host::Answer::No);
  ASSERT_TRUE(frame::CloseAllWindows(true));
  ASSERT_EQ(ui::WindowObjectTable[ui::kSlotTable], nullptr);
  ASSERT_TRUE(host::HasMenuItem(ui::MainMenu, ui::kCmdFpStatistics)) << "not the four-player menu";
  for (uint8_t active : {uint8_t(0), uint8_t(1)}) {
    game::ServerTableActive = active;
    frame::UpdateFourPlayerMenus(true);
    EXPECT_EQ(host::IsMenuItemEnabled(ui::MainMenu, frame::kCmdNew), active != 0);
    EXPECT_TRUE(host::IsMenuItemEnabled(ui::MainMenu, ui::kCmdFpStatistics));
    for (int id : {int(ui::kCmdFpLastTrick), int(ui::kCmdFpPlayedCards), int(ui::kCmdFpScoreSheet), 1412, 1413, 1414})
      EXPECT_FALSE(host::IsMenuItemEnabled(ui::MainMenu, id)) << id;
  }
  game::ServerTableActive = 0;
}

}  // namespace
}  // namespace ui_test
