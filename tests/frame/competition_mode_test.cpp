// The competition's server mode in the whole program: set from the
// settings' server word at start-up and when a league starts, ended when
// the person leaves the league's table for the reception, with the
// person's own rules kept and a second competition taking the person again.
#include "frame_fixture.h"
#include "frame/program.h"
#include "frame/table_link.h"
#include "frame/window_table.h"
#include "game/card_game.h"
#include "host/messages.h"
#include "host/text.h"
#include "league/game_server.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "ui/rooms/reception_panel.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"

namespace frame_test {
namespace {

using platform::Preferences;

class CompetitionMode : public ProgramTest {
 protected:
  void TearDown() override {
    ProgramTest::TearDown();
    frame::SetSkatTableWindowEnabled(false);
    ui::Services() = ui::TableServices{};
    ui::WindowCommands() = ui::TableWindowCommands{};
    league::ServerModeFlag = 0;
    game::ServerTableActive = 0;
  }
  // The league chosen in the rules settings of the learning room starts at
  // the table, as a person starts it there.
  void StartLeagueInTheLearningRoom() {
    auto* panel = dynamic_cast<ui::ReceptionPanel*>(ui::WindowObjectTable[ui::kSlotReception]);
    ASSERT_NE(panel, nullptr);
    panel->OnCommand(ui::kItemFirstRoom);  // "Lernen"
    Preferences& s = *platform::ProgramSettings();
    s.SetI16(Preferences::kPlayMode, 2);
    s.SetI16(Preferences::kLeaguePlayers, 6);
    s.SetI16(Preferences::kGamesPerPairing, 4);
    ASSERT_TRUE(frame::ApplySettingsChange(false, false, false, false));
    ASSERT_NE(league::ServerInstance, nullptr);
    ASSERT_EQ(league::ServerInstance->ownPlayer(), 0);
    ASSERT_EQ(league::ServerInstance->tableCount(), 1);
  }
  std::vector<std::string> boxes_;
};

TEST_F(CompetitionMode, TheServerWordOfTheSettingsPutsTheProgramInServerModeAtStartUp) {
  WriteSettingsFile(folders_.settingsFile(), [](Preferences& s) {
    s.SetI16(Preferences::kRoomsModeWord, 1);  // rooms off
    s.SetI16(Preferences::kNoHintsAtStart, 1);
    s.SetI16(Preferences::kServerMode, 1);
  });
  StartProgram();
  EXPECT_EQ(league::ServerModeFlag, 1);
}

TEST_F(CompetitionMode, LeavingALeagueKeepsThePersonsRulesAndEndsTheServerMode) {
  backend().SetMessageBoxHandler([this](const host::MessageBoxRequest& r) {
    boxes_.push_back(r.text);
    return host::Answer::Ok;
  });
  StartProgram();
  ASSERT_NE(platform::RoomsMode, 0);
  EXPECT_EQ(league::ServerModeFlag, 0) << "the server word is off";
  Preferences& s = *platform::ProgramSettings();
  s.SetI16(1564, 1);  // Ramsch
  s.SetI16(1566, 1);  // Grand value
  s.SetI16(1568, 1);  // Kontra and Re
  s.SetI32(1628, 2);  // Bockrunden
  StartLeagueInTheLearningRoom();
  EXPECT_EQ(league::ServerModeFlag, 1);
  ui::SkatTableViewWin* view = ui::CurrentSkatTable();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->phase(), ui::kPhaseBidding);
  // "Zur Rezeption" in the middle of the pairing: the question whether the
  // running pairing ends, then the reception.
  frame::DoMenuCommand(ui::MainWindow, 712, 0);
  EXPECT_EQ(view->phase(), ui::kPhaseReception);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], host::Utf8ToCp1252("Am Server laufen noch aktive Paarungen. Wollen Sie sie wirklich beenden ?"));
  EXPECT_EQ(league::ServerModeFlag, 0);
  EXPECT_EQ(game::ServerTableActive, 0);
  EXPECT_EQ(league::ServerInstance->mode(), league::kModeSingle);
  EXPECT_EQ(league::ServerInstance->ownPlayer(), -1);
  EXPECT_EQ(league::ServerInstance->ClientCount(), 0);
  EXPECT_EQ(league::ServerInstance->tableCount(), 0);
  // A new game afterwards disconnects the table from the competition; the
  // person's rules stay as they were.
  frame::DoMenuCommand(ui::MainWindow, frame::kCmdNew, 0);
  EXPECT_EQ(s.PlayMode(), 1);
  EXPECT_EQ(s.I16(1564), 1);
  EXPECT_EQ(s.I16(1566), 1);
  EXPECT_EQ(s.I16(1568), 1);
  EXPECT_EQ(s.I32(1628), 2);
  EXPECT_EQ(s.I16(Preferences::kLeaguePlayers), 6);
  EXPECT_EQ(s.I16(Preferences::kGamesPerPairing), 4);
  // A second league takes the person at once.
  boxes_.clear();
  StartLeagueInTheLearningRoom();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_EQ(league::ServerModeFlag, 1);
}

}  // namespace
}  // namespace frame_test
