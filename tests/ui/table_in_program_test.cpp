// The table window inside the whole program: a new game opens it, the
// main window's commands and keys reach it, quitting closes it.
#include "../frame/frame_fixture.h"
#include "frame/program.h"
#include "frame/table_link.h"
#include "frame/window_table.h"
#include "game/card_game.h"
#include "game/skat_game.h"
#include "league/game_server.h"
#include "host/headless/headless.h"
#include "host/keys.h"
#include "host/menu.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "ui/rooms/reception_panel.h"
#include "ui/rooms/stakes.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"

namespace ui_test {
namespace {

using platform::Preferences;

class TableInProgram : public frame_test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    frame::SetSkatTableWindowEnabled(true);
  }
  void TearDown() override {
    // The shut-down closes the table before the objects it shows.
    ProgramTest::TearDown();
    EXPECT_EQ(ui::TableWindow, 0u);
    frame::SetSkatTableWindowEnabled(false);
    ui::Services() = ui::TableServices{};
    ui::WindowCommands() = ui::TableWindowCommands{};
  }
};

TEST_F(TableInProgram, TheStartOpensTheTableWindowWithItsProcedure) {
  StartProgram();
  ASSERT_NE(ui::TableWindow, 0u);
  ui::SkatTableViewWin* view = ui::CurrentSkatTable();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->skatGame(), frame::SkatGameObject);
  EXPECT_EQ(host::GetParent(ui::TableWindow), ui::MainWindow);
  EXPECT_TRUE(frame::HasTableProc());
  // The rooms are on by default: the table waits at the reception.
  EXPECT_EQ(view->phase(), platform::RoomsMode != 0 ? ui::kPhaseReception : ui::kPhaseReady);
  // The main window has the size of the table around it.
  const host::Rect table = host::GetClientRect(ui::TableWindow);
  const host::Rect main = host::GetClientRect(ui::MainWindow);
  EXPECT_GE(main.Width(), table.Width());
  EXPECT_GE(main.Height(), table.Height());
}

TEST_F(TableInProgram, MenuCommandsOfTheMainWindowReachTheTable) {
  StartProgram();
  ui::SkatTableViewWin* view = ui::CurrentSkatTable();
  ASSERT_NE(view, nullptr);
  // "Sofort neu geben" (703) deals at once: the table enters the auction.
  frame::DoMenuCommand(ui::MainWindow, ui::kCmdDealNow, 0);
  EXPECT_EQ(view->phase(), ui::kPhaseBidding);
  // A key pressed in the main window goes to the table's procedure.
  EXPECT_EQ(frame::PassToTable(host::kMsgKeyDown, host::kKeyLeft, 0), 1);
}

TEST_F(TableInProgram, TheWindowMenuOpensTheInformationWindowsBesideTheTable) {
  StartProgram();
  ui::SkatTableViewWin* view = ui::CurrentSkatTable();
  ASSERT_NE(view, nullptr);
  frame::DoMenuCommand(ui::MainWindow, ui::kCmdDealNow, 0);
  ASSERT_EQ(view->phase(), ui::kPhaseBidding);
  struct Case {
    int command, slot;
  };
  for (const Case& c : {Case{803, ui::kSlotLastTrick}, Case{804, ui::kSlotPlayedCards}, Case{805, ui::kSlotResults},
                        Case{814, ui::kSlotOpenCards1}, Case{815, ui::kSlotOpenCards2}}) {
    frame::DoMenuCommand(ui::MainWindow, c.command, 0);
    ASSERT_NE(ui::WindowTable[size_t(c.slot)], 0u) << c.command;
    EXPECT_NE(ui::WindowObjectTable[c.slot], nullptr) << c.command;
    EXPECT_EQ(host::GetOwner(ui::WindowTable[size_t(c.slot)]) != 0, true) << c.command;
  }
  // None of the card windows hides another (the score sheet opens inside
  // the main window on purpose).
  const int cardSlots[] = {ui::kSlotLastTrick, ui::kSlotPlayedCards, ui::kSlotOpenCards1, ui::kSlotOpenCards2};
  for (int a : cardSlots)
    for (int b : cardSlots)
      if (a < b) {
        EXPECT_FALSE(host::GetWindowRect(ui::WindowTable[size_t(a)])
                         .Intersects(host::GetWindowRect(ui::WindowTable[size_t(b)])))
            << a << " covers " << b;
      }
  // Going back to the reception closes them with their placements kept.
  const host::WindowId results = ui::WindowTable[ui::kSlotResults];
  const host::Rect placed = host::GetWindowRect(results);
  frame::GoToReception();
  for (int slot : {ui::kSlotLastTrick, ui::kSlotPlayedCards, ui::kSlotResults, ui::kSlotOpenCards1,
                   ui::kSlotOpenCards2}) {
    EXPECT_EQ(ui::WindowTable[size_t(slot)], 0u) << slot;
    EXPECT_EQ(ui::WindowObjectTable[slot], nullptr) << slot;
  }
  EXPECT_EQ(platform::ProgramSettings()->Placement(ui::kSlotResults), placed);
}

TEST_F(TableInProgram, ALeagueChosenInTheLearningRoomStartsAtTheTable) {
  StartProgram();
  ui::SkatTableViewWin* view = ui::CurrentSkatTable();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(platform::RoomsMode, 0);
  auto* panel = dynamic_cast<ui::ReceptionPanel*>(ui::WindowObjectTable[ui::kSlotReception]);
  ASSERT_NE(panel, nullptr);
  panel->OnCommand(ui::kItemFirstRoom);  // "Lernen"
  ASSERT_EQ(view->phase(), ui::kPhaseReady);
  ASSERT_NE(league::ServerInstance, nullptr);
  EXPECT_EQ(league::ServerInstance->ownPlayer(), -1);
  // The rules dialog's "Liga" in the rooms changes the mode without a
  // change of the server word; the table then starts the league itself.
  Preferences& s = *platform::ProgramSettings();
  s.SetI16(Preferences::kPlayMode, 2);
  s.SetI16(Preferences::kLeaguePlayers, 6);
  s.SetI16(Preferences::kGamesPerPairing, 4);
  EXPECT_TRUE(frame::ApplySettingsChange(false, false, false, false));
  EXPECT_EQ(league::ServerInstance->mode(), 2);
  EXPECT_GE(league::ServerInstance->ownPlayer(), 0);
  EXPECT_EQ(league::ServerInstance->players().total(), 6);
  ASSERT_EQ(league::ServerInstance->tableCount(), 1);
  // The person's first pairing is dealt to the table.
  EXPECT_EQ(view->phase(), ui::kPhaseBidding);
  EXPECT_EQ(game::ServerTableActive, 1);
}

// In the cemetery only a new game goes on: "Neu..." is offered there and
// opens a fresh table in place of the dead one.
TEST_F(TableInProgram, NewLeavesTheCemetery) {
  StartProgram();
  ui::SkatTableViewWin* view = ui::CurrentSkatTable();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(platform::RoomsMode, 0);
  view->SetPhase(ui::kPhaseCemetery, false);
  frame::UpdateMenus();
  EXPECT_TRUE(host::IsMenuItemEnabled(ui::MainMenu, frame::kCmdNew));
  backend().QueueAnswer(host::Answer::No);  // not saved
  frame::DoMenuCommand(ui::MainWindow, frame::kCmdNew, 0);
  ui::SkatTableViewWin* fresh = ui::CurrentSkatTable();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->phase(), ui::kPhaseReception);
}

// A table opened while the rooms were off has no reception; with the rooms
// turned on again (the display dialog's "Spielräume") a stake it cannot pay
// still ends the stay in the cemetery, and "Neu..." begins a fresh stay
// with a drawn start capital instead of showing the capital below zero.
TEST_F(TableInProgram, TheCemeteryOfATableWithoutReceptionEndsTheStay) {
  StartProgram();
  Preferences& s = *platform::ProgramSettings();
  s.SetI16(Preferences::kRoomsModeWord, 1);
  platform::RoomsMode = 0;
  backend().QueueAnswer(host::Answer::No);  // not saved
  frame::DoMenuCommand(ui::MainWindow, frame::kCmdClose, 0);
  frame::DoMenuCommand(ui::MainWindow, frame::kCmdNew, 0);
  ui::SkatTableViewWin* plain = ui::CurrentSkatTable();
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(plain->extra(), nullptr) << "a table without reception";
  s.SetI16(Preferences::kRoomsModeWord, 2);
  platform::RoomsMode = 1;
  s.SetI32(Preferences::kCapitalTenths, -50);
  s.SetI16(Preferences::kDrinkPerDay, 2000);
  s.SetI16(Preferences::kFoodPerDay, 2000);
  plain->SetPhase(ui::kPhaseCemetery, false);
  EXPECT_FALSE(ui::StayRunning(s));
  backend().QueueAnswer(host::Answer::No);
  frame::DoMenuCommand(ui::MainWindow, frame::kCmdNew, 0);
  ui::SkatTableViewWin* fresh = ui::CurrentSkatTable();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->phase(), ui::kPhaseReception);
  EXPECT_TRUE(ui::StayRunning(s));
  const int64_t cents = int64_t(s.CapitalTenths()) * 10 + s.CapitalHundredths();
  EXPECT_GE(cents, 3001);
  EXPECT_LE(cents, 4991);
}

// The display dialog names the currency; once it is confirmed the
// reception's capital line shows the new name.
TEST_F(TableInProgram, TheReceptionShowsTheCurrencyChangedInTheDisplayDialog) {
  StartProgram();
  auto* panel = dynamic_cast<ui::ReceptionPanel*>(ui::WindowObjectTable[ui::kSlotReception]);
  ASSERT_NE(panel, nullptr);
  // Without the program's timer the loop of the dialog falls idle and the
  // script answers it.
  host::KillTimer(ui::MainWindow, frame::kMainTimerId);
  bool answered = false;
  backend().SetIdleHandler([&] {
    const host::WindowId dialog = host::GetActiveWindow();
    if (answered || dialog == 0 || dialog == ui::MainWindow) return false;
    answered = true;
    host::headless::TypeIntoItem(dialog, 261, "Dukaten");
    host::headless::ClickItem(dialog, 1);
    return true;
  });
  frame::DoMenuCommand(ui::MainWindow, frame::kCmdDisplay, 0);
  backend().SetIdleHandler({});
  ASSERT_TRUE(answered);
  const std::string line = host::GetItemText(panel->panelDialog(), ui::kItemCapitalLine);
  EXPECT_NE(line.find("Dukaten"), std::string::npos) << line;
}

// A change of the display during the declaration lays the cards out anew:
// the cards marked for the skat are let go, the choice starts again.
TEST_F(TableInProgram, ARelayoutInTheDeclarationStartsTheDiscardChoiceAgain) {
  StartProgram();
  ui::SkatTableViewWin* view = ui::CurrentSkatTable();
  ASSERT_NE(view, nullptr);
  frame::DoMenuCommand(ui::MainWindow, ui::kCmdDealNow, 0);
  view->SetPhase(ui::kPhaseDeclaring, true);
  uint8_t hand[10] = {};
  frame::SkatGameObject->GetHand(hand, 0);
  view->setMarkedSkatCard(0, hand[0]);
  view->setMarkedSkatCard(1, hand[1]);
  frame::RelayoutWindows(false, false, true);
  EXPECT_EQ(view->markedSkatCard(0), 0);
  EXPECT_EQ(view->markedSkatCard(1), 0);
  // Outside the declaration the marks are not the relayout's business.
  view->setMarkedSkatCard(0, hand[0]);
  view->SetPhase(ui::kPhaseReady, true);
  view->setMarkedSkatCard(0, hand[0]);
  frame::RelayoutWindows(false, false, true);
  EXPECT_EQ(view->markedSkatCard(0), hand[0]);
}

TEST_F(TableInProgram, QuittingClosesTheTable) {
  StartProgram();
  ASSERT_NE(ui::TableWindow, 0u);
  backend().QueueAnswer(host::Answer::No);
  host::headless::ChooseMenu(ui::MainWindow, frame::kCmdQuit);
  ASSERT_TRUE(RunUntil([] { return !host::IsWindow(ui::MainWindow); }));
  EXPECT_EQ(ui::TableWindow, 0u);
  EXPECT_EQ(ui::WindowObjectTable[ui::kSlotTable], nullptr);
}

}  // namespace
}  // namespace ui_test
