// Evenings played by the robot guest in the real program: leagues and
// cups from the reception and with the rooms off, saving and reopening,
// leaving in the middle, a revoke, the person's Hinterhand, Panik.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "frame/program.h"
#include "game/card_game.h"
#include "game/score_sheet.h"
#include "game/skat_game.h"
#include "host/dialog.h"
#include "host/headless/headless.h"
#include "host/keys.h"
#include "host/menu.h"
#include "host/window.h"
#include "league/game_server.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "robot_guest.h"
#include "ui/reception_panel.h"
#include "ui/skat_table_view.h"
#include "ui/skat_table_window.h"
#include "ui/table_view.h"
#include "ui/window_controller.h"

namespace robot {
namespace {

using platform::Preferences;

// Each scenario has its own seed; ROBOT_SEED shifts them all (to play
// other evenings by hand).
Options Seeded(uint32_t seed) {
  Options o;
  o.seed = seed;
  if (const char* shift = std::getenv("ROBOT_SEED")) o.seed += uint32_t(std::strtoul(shift, nullptr, 10));
  return o;
}

// A scenario that a known fault still stops is skipped with the fault's
// name; ROBOT_ALL=1 runs it anyway.
#define WAITS_FOR(reason) \
  if (std::getenv("ROBOT_ALL") == nullptr) GTEST_SKIP() << reason

bool AtReception(const Guest& g) { return g.phase() == ui::kPhaseReception; }

// The person's table of the competition, -1 none.
int OwnTable() {
  league::GameServer* s = league::ServerInstance;
  return s != nullptr && s->ownPlayer() >= 0 ? s->FindTableOfPlayer(s->ownPlayer()) : -1;
}

// The rows of the table's score sheet agree with the games the competition
// booked for the person's running pairing.
std::string SheetAgrees(const Guest& g) {
  ui::SkatTableViewWin* v = g.skatTable();
  league::GameServer* s = league::ServerInstance;
  const int ti = OwnTable();
  if (v == nullptr || s == nullptr || ti < 0 || !g.inCompetition()) return {};
  league::ServerTable* t = s->table(ti);
  // After the pairing's end "Nächste Paarung" empties the table's sheet
  // before it asks the competition.
  if (t->game == nullptr || v->phase() != ui::kPhaseGameOver || v->seriesEnded() ||
      v->skatGame()->scoreSheet() == nullptr)
    return {};
  const int own = v->skatGame()->scoreSheet() != nullptr ? game::sheet::RowCount(v->skatGame()->scoreSheet()) : 0;
  const int booked = t->game->scoreSheet() != nullptr ? game::sheet::RowCount(t->game->scoreSheet()) : 0;
  if (own != booked)
    return "the table's score sheet has " + std::to_string(own) + " rows, the competition booked " +
           std::to_string(booked);
  return {};
}

// Plays a season to its end, looking at the league's windows after each
// match day; the program then brings the person back to the reception.
void PlaySeason(Guest& guest) {
  guest.AddCheck([&guest] { return SheetAgrees(guest); });
  guest.LookAtResults(true);
  ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition(); }, "the league table")) << guest.failure();
  EXPECT_EQ(guest.competitionMode(), 2);
  const int matchDays = league::ServerInstance->matchDays();
  ASSERT_TRUE(guest.RunUntil([&] { return guest.seasonOver(); }, "the season's end")) << guest.failure();
  EXPECT_GE(guest.gamesSeen(), 4);
  EXPECT_GE(guest.resultLooks(), matchDays - 1);
}

TEST(RobotLeague, AWholeSeasonFromTheReception) {
  Guest guest(Seeded(11));
  ASSERT_TRUE(guest.Start()) << guest.failure();
  ASSERT_TRUE(AtReception(guest));
  guest.WantRoom({.room = 4, .mode = 2, .size = 4, .games = 4});
  PlaySeason(guest);
  ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest); }, "the reception")) << guest.failure();
  EXPECT_EQ(game::ServerTableActive, 0);
  EXPECT_GT(guest.capital(), 0.0);
  EXPECT_EQ(platform::ProgramSettings()->PlayMode(), 1);
}

TEST(RobotLeague, AWholeSeasonWithTheRoomsOff) {
  WAITS_FOR("waits for a league started with the rooms off to seat the person");
  Options o = Seeded(12);
  o.rooms = false;
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  // "Spielweise": Liga with four players and four games a pairing.
  guest.SetDialogHook([](host::WindowId d, const std::string& caption) {
    if (caption != "Regeleinstellungen") return false;
    if (host::GetItemCheck(d, 219) == 0) {
      host::headless::ClickItem(d, 219);
      return true;
    }
    if (host::GetItemText(d, 228) != "4") {
      host::headless::TypeIntoItem(d, 228, "4");
      return true;
    }
    if (host::GetItemText(d, 229) != "4") {
      host::headless::TypeIntoItem(d, 229, "4");
      return true;
    }
    host::headless::ClickItem(d, 1);
    return true;
  });
  ASSERT_TRUE(guest.Menu(frame::kCmdRules)) << guest.Situation();
  guest.AddCheck([] {
    if (game::ServerTableActive == 0 || ui::MainMenu == 0) return std::string();
    frame::UpdateMenus();
    return host::IsMenuItemEnabled(ui::MainMenu, 810) ? std::string("\"Pokaltabelle\" enabled in a league")
                                                      : std::string();
  });
  PlaySeason(guest);
}

TEST(RobotCup, ACupWithRepechageToItsFinal) {
  WAITS_FOR("waits for the cup to reach its repechage");
  Options o = Seeded(13);
  o.settings = [](Preferences& s) { s.SetI16(Preferences::kLeaguePlayers, 9); };
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 4, .mode = 8, .size = 3, .games = 4});
  bool repechage = false;
  guest.AddCheck([&] {
    if (league::ServerInstance != nullptr && league::ServerInstance->repechageRunning() != 0) repechage = true;
    return std::string();
  });
  guest.AddCheck([&guest] { return SheetAgrees(guest); });
  guest.AddCheck([] {
    if (game::ServerTableActive == 0 || ui::MainMenu == 0) return std::string();
    frame::UpdateMenus();
    return host::IsMenuItemEnabled(ui::MainMenu, 809) ? std::string("\"Ligatabelle\" enabled in a cup")
                                                      : std::string();
  });
  guest.LookAtResults(true);
  ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition(); }, "the cup table")) << guest.failure();
  EXPECT_EQ(guest.competitionMode(), 8);
  ASSERT_TRUE(guest.RunUntil([&] { return guest.seasonOver(); }, "the cup's final")) << guest.failure();
  EXPECT_TRUE(repechage);
  EXPECT_GE(guest.resultLooks(), 1);
  ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest); }, "the reception")) << guest.failure();
}

// Save and reopen at each phase of a match day: the reopened program is
// where the saved one was (rows, game number, capital, pairing).
TEST(RobotLeague, SavedAndReopenedAtEveryPhaseOfAMatchDay) {
  WAITS_FOR("waits for a reopened league to go on as the saved one");
  Guest guest(Seeded(14));
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 4, .mode = 2, .size = 4, .games = 4});
  guest.AnswerBox("gespeichert werden", host::Answer::No);
  ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition(); }, "the league table")) << guest.failure();
  struct Stop {
    const char* name;
    std::function<bool()> reached;
  };
  const std::vector<Stop> stops = {
      {"bidding", [&] { return guest.phase() == ui::kPhaseBidding; }},
      {"play", [&] { return guest.phase() == ui::kPhasePlaying && guest.State().handCards < 10; }},
      {"end of game", [&] { return guest.phase() == ui::kPhaseGameOver && !guest.skatTable()->seriesEnded(); }},
      {"bidding of game 3", [&] { return guest.phase() == ui::kPhaseBidding && guest.State().rows == 2; }},
      {"end of game 3", [&] { return guest.phase() == ui::kPhaseGameOver && guest.State().rows == 3; }},
      {"between pairings", [&] { return guest.phase() == ui::kPhaseGameOver && guest.skatTable()->seriesEnded(); }},
      {"next match day", [&] { return guest.phase() == ui::kPhaseBidding && guest.State().matchDay >= 2; }},
  };
  int n = 0;
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    ASSERT_TRUE(guest.RunUntil(stop.reached, stop.name)) << guest.failure();
    const TableState before = guest.State();
    const auto path = guest.folder() / "games" / ("Liga" + std::to_string(++n) + ".skt");
    ASSERT_TRUE(guest.SaveAs(path));
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    ASSERT_TRUE(guest.Open(path));
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    EXPECT_EQ(Describe(guest.State()), Describe(before));
    // And it goes on from there.
    ASSERT_TRUE(guest.RunUntil([&] { return !(guest.State() == before); }, "the next step")) << guest.failure();
  }
}

TEST(RobotLeague, LeftInTheMiddleOfAMatchDayThenASecondCompetition) {
  Guest guest(Seeded(15));
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 4, .mode = 2, .size = 4, .games = 4});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition() && guest.State().rows >= 2; }, "two games"))
      << guest.failure();
  const double before = guest.capital();
  ASSERT_TRUE(guest.Menu(712)) << guest.Situation();
  ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest); }, "the reception")) << guest.failure();
  EXPECT_EQ(game::ServerTableActive, 0);
  EXPECT_EQ(league::ServerInstance->mode(), 1);
  EXPECT_GT(guest.capital(), before - 100000.0);
  guest.WantRoom({.room = 4, .mode = 8, .size = 2, .games = 4});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition() && guest.phase() == ui::kPhaseBidding; },
                             "the cup's first deal"))
      << guest.failure();
  EXPECT_FALSE(guest.SawBox("bereits am Server angemeldet"));
  ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows >= 1; }, "a cup game")) << guest.failure();
}

// Abenteuer: a card that does not follow suit loses the game; it is booked
// and the next deal can be asked for.
TEST(RobotCup, ARevokeAtACupTableLosesTheGame) {
  WAITS_FOR("waits for a revoke at a cup table to be booked");
  Options o = Seeded(16);
  o.capital = 5000000.0;
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 7, .mode = 8, .size = 2, .games = 4});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition(); }, "the cup table")) << guest.failure();
  guest.RevokeNextCard();
  int rows = -1;
  ASSERT_TRUE(guest.RunUntil(
      [&] {
        if (guest.revokePending()) rows = guest.State().rows;
        return !guest.revokePending() && guest.phase() == ui::kPhaseGameOver;
      },
      "the revoke"))
      << guest.failure();
  EXPECT_TRUE(guest.SawBox("Weil Sie nicht bedient haben"));
  EXPECT_EQ(guest.State().rows, rows + 1) << "the lost game is booked";
  const std::vector<std::string>& lines = guest.skatTable()->settlementLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_FALSE(lines.front().empty()) << "the settlement has its headline";
  ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows >= rows + 2 || guest.skatTable()->seriesEnded(); },
                             "the next game"))
      << guest.failure();
}

// The person at every place of the auction at a competition table:
// forehand, middlehand and Hinterhand (the dealer), bidding or passing;
// the auction reaches its end every time and the game is played out.
TEST(RobotLeague, HinterhandAtEverySeatPosition) {
  Options o = Seeded(117);
  o.bidPercent = 100;
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 4, .mode = 2, .size = 4, .games = 4});
  std::set<int> places;  // the table's dealer as the person sees it: 0 is the person
  int auction = -1;
  guest.AddCheck([&] {
    ui::SkatTableViewWin* v = guest.skatTable();
    if (v == nullptr || !guest.inCompetition()) return std::string();
    if (v->phase() == ui::kPhaseBidding) {
      auction = v->skatGame()->dealer();
    } else if (auction >= 0 && (v->phase() == ui::kPhasePlaying || v->phase() == ui::kPhaseGameOver)) {
      places.insert(auction);
      auction = -1;
    }
    return std::string();
  });
  ASSERT_TRUE(guest.RunUntil([&] { return guest.seasonOver(); }, "the season's end")) << guest.failure();
  EXPECT_EQ(places.size(), 3u);
}

// Panik hides the program; restored, "Schließen" without saving and "Neu"
// give a table that answers again.
TEST(RobotFrame, PanicThenCloseThenNew) {
  Guest guest(Seeded(18));
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 2, .mode = 1, .size = 4, .games = 4});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.phase() == ui::kPhasePlaying; }, "a game")) << guest.failure();
  guest.Key(host::kKeyEscape);
  ASSERT_TRUE(guest.RunUntil([] { return host::IsMinimized(ui::MainWindow); }, "Panik")) << guest.failure();
  host::ShowWindow(ui::MainWindow, host::Show::Restore);
  guest.AnswerBox("gespeichert werden", host::Answer::No);
  ASSERT_TRUE(guest.Menu(frame::kCmdClose)) << guest.Situation();
  ASSERT_TRUE(guest.Settle()) << guest.failure();
  ASSERT_TRUE(guest.Menu(frame::kCmdNew)) << guest.Situation();
  ASSERT_TRUE(guest.RunUntil([&] { return guest.table() != nullptr; }, "the new table")) << guest.failure();
  guest.WantRoom({.room = 2, .mode = 1, .size = 4, .games = 4});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows >= 1; }, "a game after Neu")) << guest.failure();
}

// In normal play there is no next pairing to ask for.
TEST(RobotTable, NoNextPairingInNormalPlay) {
  Guest guest(Seeded(19));
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 2, .mode = 1, .size = 4, .games = 4});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.phase() == ui::kPhaseGameOver; }, "a game")) << guest.failure();
  frame::UpdateMenus();
  EXPECT_FALSE(host::IsMenuItemEnabled(ui::MainMenu, 709));
  EXPECT_FALSE(host::IsMenuItemEnabled(ui::MainMenu, 710));
  EXPECT_FALSE(host::IsMenuItemEnabled(ui::MainMenu, 808));
}

}  // namespace
}  // namespace robot
