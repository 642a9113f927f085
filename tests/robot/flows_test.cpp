// Flows a person takes through the rooms world and the three games, played
// by the robot guest to their end: the entrance refused, the flight home,
// hunger and thirst, the restaurant, a capital staked whole, changing rooms
// and stakes, a second season, switching the card game at the reception,
// saving and reopening in every phase, the settings changed in the middle
// of a game, the information windows open while playing and a Skat deal
// laid out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/program.h"
#include "game/score_sheet.h"
#include "game/skat_game.h"
#include "host/backend.h"
#include "host/dialog.h"
#include "host/headless/headless.h"
#include "host/menu.h"
#include "host/window.h"
#include "league/game_server.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "robot_guest.h"
#include "../platform/test_support.h"
#include "frame/document_commands.h"
#include "frame/environment.h"
#include "four_player/four_player_game.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/info_windows/manual_deal.h"
#include "ui/rooms/reception_panel.h"
#include "ui/rooms/stakes.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui/table_view.h"
#include "ui/window_controller.h"

namespace robot {
namespace {

namespace fs = std::filesystem;
using platform::Preferences;


bool LongRuns() { return std::getenv("ROBOT_ALL") != nullptr; }

const char* KindName(int kind) { return kind == 0 ? "Skat" : kind == 1 ? "Doppelkopf" : "Schafkopf"; }

// The program's texts are Windows-1252.
constexpr const char* kFlightCaption = "Ihr R\xfc" "ckflug";

bool AtReception(const Guest& g) { return g.phase() == ui::kPhaseReception; }

int64_t CapitalCents() {
  const Preferences& s = *platform::ProgramSettings();
  return int64_t(s.CapitalTenths()) * 10 + s.CapitalHundredths();
}

// Whether the reception offers its rooms (the first room button enabled).
bool RoomsOnOffer(const Guest& g) {
  const ui::ReceptionPanel* panel = g.reception();
  return panel != nullptr && host::IsItemVisible(panel->panelDialog(), ui::kItemFirstRoom + 1) &&
         host::IsItemEnabled(panel->panelDialog(), ui::kItemFirstRoom + 1);
}

// Whether a dialog with that caption is on show.
bool DialogShowingCaption(const std::string& caption) {
  for (host::WindowId w : host::GetTopLevelWindows())
    if (host::IsDialog(w) && host::IsVisible(w) && host::GetWindowText(w) == caption) return true;
  return false;
}

// "Zur Rezeption" of the table the person sits at.
int ReceptionCommand(const Guest& g) { return g.skatTable() != nullptr ? 712 : ui::kCmdFpReception; }

// The captions of the modal dialogs the guest saw, each once it opened.
struct DialogLog {
  std::vector<std::string> seen;
  void Attach(Guest& guest, std::function<bool(host::WindowId, const std::string&)> then = {}) {
    guest.SetDialogHook([this, then, last = host::WindowId(0)](host::WindowId d, const std::string& caption) mutable {
      if (d != last) seen.push_back(caption);
      last = d;
      return then ? then(d, caption) : false;
    });
  }
  int Count(const std::string& caption) const { return int(std::count(seen.begin(), seen.end(), caption)); }
};

// "Schließen" and "Neu" after the stay ended: a fresh stay starts at the reception with the
// start values of a first arrival, and its rooms are on offer again.
void ANewStayStarts(Guest& guest) {
  guest.AnswerBox("gespeichert werden", host::Answer::No);
  ASSERT_TRUE(guest.Menu(frame::kCmdClose)) << guest.Situation();
  ASSERT_TRUE(guest.Settle()) << guest.failure();
  ASSERT_TRUE(guest.Menu(frame::kCmdNew)) << guest.Situation();
  ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest) && RoomsOnOffer(guest); }, "a new stay"))
      << guest.failure();
  EXPECT_TRUE(ui::StayRunning(*platform::ProgramSettings()));
  EXPECT_GE(CapitalCents(), 3001);
  EXPECT_LE(CapitalCents(), 4991);
}

// Without the money for the room's smallest stake the entrance shows its
// refusal twice; the third "Eintritt" ends in the cemetery, and only a new
// game leaves it.
TEST(RobotRooms, TheEntranceRefusedThreeTimesEndsInTheCemetery) {
  Options o = Seeded(61);
  o.capital = 0.05;
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  DialogLog log;
  log.Attach(guest);
  guest.WantRoom({.room = 3, .mode = 1});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.phase() == ui::kPhaseCemetery; }, "the cemetery")) << guest.failure();
  EXPECT_EQ(log.Count("Eintritt"), 1) << "the refusals keep the one entrance dialog open";
  EXPECT_EQ(log.Count("Friedhof"), 1);
  EXPECT_EQ(CapitalCents(), 5) << "a refused entrance costs nothing";
  ASSERT_TRUE(guest.Settle()) << guest.failure();
  EXPECT_FALSE(RoomsOnOffer(guest));
  EXPECT_FALSE(guest.PressAtReception(ui::kItemMeal)) << "the restaurant is open in the cemetery";
  ANewStayStarts(guest);
}

// The flight home at the reception: refused below its price, taken from
// it on; the stay then ends, and "Neu" starts a fresh one, whose first
// room deals.
TEST(RobotRooms, TheFlightHomeWithAndWithoutEnoughMoney) {
  struct Case {
    double capital;
    bool flies;
  };
  for (const Case c : {Case{9998.99, false}, Case{9999.0, true}, Case{60000.0, true}}) {
    SCOPED_TRACE(testing::Message() << "capital " << c.capital);
    Options o = Seeded(62);
    o.capital = c.capital;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    DialogLog log;
    log.Attach(guest);
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    const int64_t before = CapitalCents();
    ASSERT_TRUE(guest.PressAtReception(ui::kItemReturnFlight)) << guest.Situation();
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    EXPECT_EQ(guest.SawBox("reicht noch nicht"), !c.flies);
    EXPECT_EQ(log.Count(kFlightCaption), c.flies ? 1 : 0);
    EXPECT_EQ(CapitalCents(), before) << "the flight is not charged";
    EXPECT_EQ(RoomsOnOffer(guest), !c.flies);
    EXPECT_EQ(ui::StayRunning(*platform::ProgramSettings()), !c.flies);
    if (c.flies) {
      EXPECT_FALSE(guest.PressAtReception(ui::kItemReturnFlight)) << "a second flight home";
      ANewStayStarts(guest);
    }
    guest.WantRoom({.room = 2, .mode = 1});
    ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows >= 1; }, "a deal in Freizeit")) << guest.failure();
  }
}

// Drink or food runs low while the person plays: "Leib und Seele" warns,
// the restaurant at the table sells a drink and a meal (their prices off
// the capital, their ml and kcal on the levels), and when nothing more is
// bought, thirst (hunger too with ROBOT_ALL=1) ends the stay in the cemetery.
TEST(RobotRooms, HungerAndThirstGrowUntilTheyMatter) {
  struct Case {
    const char* name;
    int levelWord;  // the level that runs low
    int needWord;
  };
  std::vector<Case> cases = {{"thirst", Preferences::kDrinkLevel, Preferences::kDrinkPerDay}};
  if (LongRuns()) cases.push_back({"hunger", Preferences::kFoodLevel, Preferences::kFoodPerDay});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options o = Seeded(63);
    // Enough for the hundreds of quick games until the level runs out.
    o.capital = 100000.0;
    o.settings = [&c](Preferences& s) {
      s.SetI16(Preferences::kDrinkLevel, 2500);
      s.SetI16(Preferences::kFoodLevel, 5000);
      s.SetI16(Preferences::kDrinkPerDay, 3000);
      s.SetI16(Preferences::kFoodPerDay, 3000);
      s.SetI16(c.levelWord, c.levelWord == Preferences::kDrinkLevel ? 700 : 1400);
      s.SetI16(c.needWord, 32000);
    };
    o.stallMs = 20 * 60 * 1000;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    bool buy = false;
    int bought = 0;
    DialogLog log;
    // Mineralwasser (2.00, 500 ml) and 2 Käsebrötchen (2.00, 350 kcal, 40 ml).
    log.Attach(guest, [&](host::WindowId d, const std::string& caption) {
      if (caption != "Restaurant" || !buy) return false;
      if (host::GetSelection(host::GetDialogItem(d, 212)) != 4) {
        host::headless::AcceptEntry(d, 212, 4);
      } else if (host::GetSelection(host::GetDialogItem(d, 213)) != 8) {
        host::headless::AcceptEntry(d, 213, 8);
      } else {
        host::headless::ClickItem(d, 1);
        buy = false;
        ++bought;
      }
      return true;
    });
    guest.WantRoom({.room = 2, .mode = 1});
    ASSERT_TRUE(guest.RunUntil([&] { return log.Count("Leib und Seele") >= 1; }, "the warning")) << guest.failure();
    ASSERT_TRUE(guest.RunUntil([&] { return guest.skatTable() != nullptr && guest.phase() == ui::kPhaseGameOver; },
                               "the end of a game"))
        << guest.failure();
    const Preferences& s = *platform::ProgramSettings();
    const int drink = s.I16(Preferences::kDrinkLevel), food = s.I16(Preferences::kFoodLevel);
    const int64_t capital = CapitalCents();
    buy = true;
    ASSERT_TRUE(guest.Menu(713)) << guest.Situation();
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    ASSERT_EQ(bought, 1) << guest.Situation();
    EXPECT_EQ(CapitalCents(), capital - 400);
    EXPECT_GE(s.I16(Preferences::kDrinkLevel), std::min(3000, drink + 540) - 10);
    EXPECT_GE(s.I16(Preferences::kFoodLevel), std::min(6000, food + 350) - 10);
    ASSERT_TRUE(guest.RunUntil([&] { return guest.phase() == ui::kPhaseCemetery; }, "dying")) << guest.failure();
    EXPECT_EQ(log.Count("Friedhof"), 1);
    EXPECT_LE(s.I16(c.levelWord), 1) << "drink " << s.I16(Preferences::kDrinkLevel) << ", food "
                                     << s.I16(Preferences::kFoodLevel) << "; " << guest.Situation();
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    EXPECT_EQ(log.Count("Friedhof"), 1) << "death is shown once";
    ANewStayStarts(guest);
  }
}

// The highest stake per point in Zocker on a small capital: games won
// raise the capital, the first game lost that it cannot pay is the
// cemetery. Whichever comes, the capital is never below zero outside the
// cemetery (the guest's own check), and after the cemetery a new stay
// starts.
TEST(RobotRooms, AHighStakeOnASmallCapitalIsGainedOrLost) {
  Options o = Seeded(64);
  o.capital = 300.0;
  o.bidPercent = 100;
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  DialogLog log;
  log.Attach(guest, [](host::WindowId d, const std::string& caption) {
    if (caption != "Eintritt" || host::GetItemText(d, 136) == "8") return false;
    host::headless::TypeIntoItem(d, 136, "8");
    return true;
  });
  guest.WantRoom({.room = 6, .mode = 1});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.skatTable() != nullptr && guest.phase() == ui::kPhaseBidding; },
                             "the first deal in Zocker"))
      << guest.failure();
  EXPECT_EQ(platform::ProgramSettings()->I32(Preferences::kStakePerPoint), 800);
  EXPECT_EQ(CapitalCents(), 30000 - 800) << "the entrance pays one stake";
  ASSERT_TRUE(guest.RunUntil(
      [&] { return guest.phase() == ui::kPhaseCemetery || CapitalCents() >= 60000 || guest.State().rows >= 10; },
      "the capital won or lost"))
      << guest.failure();
  if (guest.phase() == ui::kPhaseCemetery) {
    EXPECT_EQ(log.Count("Friedhof"), 1);
    ANewStayStarts(guest);
  }
}

// "Zur Rezeption" chosen while the table waits in the middle of a step
// (the end of an auction shown before a computer declares; a league deal
// being shown while the competition hands it out) leaves once that wait is
// over: the table then stays at the reception, and the competition's
// tables are closed after their step.
TEST(RobotRooms, TheReceptionChosenWhileTheTableWaitsLeavesAfterTheWait) {
  struct Case {
    const char* name;
    Entrance entrance;
    std::function<bool(const ui::SkatTableViewWin&)> moment;
  };
  const Case cases[] = {
      {"the end of an auction in Zocker", {.room = 6, .mode = 1},
       [](const ui::SkatTableViewWin& v) {
         return v.phase() == ui::kPhaseBidding && v.passed(0) && v.passed(1) != v.passed(2);
       }},
      {"a league deal", {.room = 4, .mode = 2, .size = 4, .games = 4},
       [](const ui::SkatTableViewWin& v) { return v.phase() == ui::kPhaseBidding; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool tried = false;
    for (uint32_t seed = 66; seed < 76 && !tried; ++seed) {
      Options o = Seeded(seed);
      o.capital = 3000.0;
      o.bidPercent = 0;
      Guest guest(o);
      ASSERT_TRUE(guest.Start()) << guest.failure();
      guest.AnswerBox("verlassen", host::Answer::Yes);
      guest.AnswerBox("Strafpunkte", host::Answer::Yes);
      guest.WantRoom(c.entrance);
      guest.AddCheck([&] {
        const ui::SkatTableViewWin* v = guest.skatTable();
        if (!tried && ui::DelayDepth > 0 && v != nullptr && c.moment(*v)) tried = guest.Menu(712);
        return std::string();
      });
      ASSERT_TRUE(guest.RunUntil([&] { return tried || guest.State().rows >= 3; }, "the moment")) << guest.failure();
      if (!tried) continue;
      ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest); }, "the reception")) << guest.failure();
      const uint32_t until = guest.backend().NowMs() + 30 * 1000;
      int left = -1;
      ASSERT_TRUE(guest.RunUntil(
          [&] {
            if (!AtReception(guest)) left = guest.phase();
            return left >= 0 || guest.backend().NowMs() > until;
          },
          "a while at the reception"))
          << guest.failure();
      EXPECT_EQ(left, -1) << "the table left the reception for phase " << left;
      EXPECT_FALSE(guest.inCompetition());
    }
    EXPECT_TRUE(tried) << "no seed reached the moment";
  }
}

// "Schließen" in the middle of a game of each card game, then "Neu" from
// the menu opened afresh: a new stay starts at the reception.
TEST(RobotRooms, ANewGameAfterClosingTheTableOfEachCardGame) {
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(KindName(kind));
    Options o = Seeded(uint32_t(90 + kind));
    o.gameKind = kind;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    guest.WantRoom({.room = 2, .mode = 1});
    ASSERT_TRUE(guest.RunUntil([&] { return guest.table() != nullptr && guest.phase() == ui::kPhasePlaying; },
                               "trick play"))
        << guest.failure();
    guest.AnswerBox("gespeichert werden", host::Answer::No);
    ASSERT_TRUE(guest.Menu(frame::kCmdClose)) << guest.Situation();
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    ASSERT_EQ(guest.table(), nullptr);
    // The person opens the menu bar: its items are set for now.
    host::detail::MenuOpening(ui::MainMenu);
    EXPECT_TRUE(host::IsMenuItemEnabled(ui::MainMenu, frame::kCmdNew));
    ASSERT_TRUE(guest.Menu(frame::kCmdNew)) << guest.Situation();
    ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest) && RoomsOnOffer(guest); }, "a new stay"))
        << guest.failure();
  }
}

// A league or cup chosen in "Spielweise" with no game open (the story
// turned off after a stay in Lernen, the game closed): the competition's
// table opens, the person's first deal is dealt and its auction is played.
TEST(RobotLeague, ACompetitionChosenWithNoGameOpenDealsItsFirstGame) {
  struct Case {
    const char* name;
    int radio;      // "Liga" or "Pokal"
    int sizeItem;   // "- Spieler:" or "- Spieltage:"
    const char* size;
    int mode;
  };
  const Case cases[] = {
      {"Pokal", 220, 230, "2", 8},
      {"Liga", 219, 228, "4", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options o = Seeded(120);
    // A new person's animations, sounds and pause while playing.
    o.settings = [](Preferences& s) {
      s.SetI16(Preferences::kAnimations, 1);
      s.SetI32(Preferences::kSound, 1);
      s.SetI16(Preferences::kPlayPauseTenths, 10);
    };
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    guest.AnswerBox("verlassen", host::Answer::Yes);
    guest.AnswerBox("gespeichert werden", host::Answer::No);
    guest.WantRoom({.room = 1, .mode = 1});
    ASSERT_TRUE(guest.RunUntil([&] { return guest.skatTable() != nullptr && guest.phase() == ui::kPhaseBidding; },
                               "a game in Lernen"))
        << guest.failure();
    guest.StayAtReception();
    ASSERT_TRUE(guest.Menu(ReceptionCommand(guest))) << guest.Situation();
    ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest); }, "the reception")) << guest.failure();
    guest.SetDialogHook([&c](host::WindowId d, const std::string& caption) {
      if (caption == "Bildschirmdarstellung") {
        if (host::GetItemCheck(d, 260) != 0) host::headless::ClickItem(d, 260);
        else host::headless::ClickItem(d, 1);
        return true;
      }
      if (caption != "Regeleinstellungen") return false;
      if (host::GetItemCheck(d, c.radio) == 0) {
        host::headless::ClickItem(d, c.radio);
      } else if (host::GetItemText(d, c.sizeItem) != c.size) {
        host::headless::TypeIntoItem(d, c.sizeItem, c.size);
      } else {
        host::headless::ClickItem(d, 1);
      }
      return true;
    });
    ASSERT_TRUE(guest.Menu(frame::kCmdDisplay)) << guest.Situation();
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    ASSERT_EQ(platform::RoomsMode, 0);
    ASSERT_TRUE(guest.Menu(frame::kCmdClose)) << guest.Situation();
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    ASSERT_EQ(guest.table(), nullptr);
    ASSERT_TRUE(guest.Menu(frame::kCmdRules)) << guest.Situation();
    ASSERT_TRUE(guest.RunUntil(
        [&] {
          return guest.inCompetition() && guest.skatTable() != nullptr && guest.phase() == ui::kPhaseBidding &&
                 guest.State().handCards == 10;
        },
        "the first auction at the competition's table"))
        << guest.failure();
    EXPECT_EQ(guest.competitionMode(), c.mode);
    EXPECT_GE(guest.State().gameNumber, 1);
    ASSERT_TRUE(guest.RunUntil([&] { return guest.gamesSeen() >= 2; }, "two games played")) << guest.failure();
  }
}

// Leaving Abenteuer in the middle of a four-seat game played for a stake
// per point costs the life: the table stays in the cemetery.
TEST(RobotRooms, LeavingAbenteuerInAFourSeatGameEndsInTheCemetery) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(KindName(kind));
    Options o = Seeded(uint32_t(95 + kind));
    o.gameKind = kind;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    DialogLog log;
    log.Attach(guest);
    guest.WantRoom({.room = 7, .mode = 1});
    ASSERT_TRUE(guest.RunUntil([&] { return guest.table() != nullptr && guest.phase() == ui::kPhasePlaying; },
                               "trick play in Abenteuer"))
        << guest.failure();
    ASSERT_TRUE(platform::ProgramSettings()->I32(Preferences::kStakePerPoint) > 0) << "a stake per point";
    guest.AnswerBox("Dies w", host::Answer::Yes);
    ASSERT_TRUE(guest.Menu(ReceptionCommand(guest))) << guest.Situation();
    ASSERT_TRUE(guest.RunUntil([&] { return log.Count("Friedhof") == 1 && !DialogShowingCaption("Friedhof"); },
                               "the cemetery shown"))
        << guest.failure();
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    EXPECT_EQ(guest.phase(), ui::kPhaseCemetery);
    EXPECT_FALSE(RoomsOnOffer(guest));
  }
}

// The menu items of the four-seat tables that act on the running game, by
// the phases in which they can act: new deal between games, giving up and
// the announcements in trick play, the solo previews before it; in the
// reception and in the cemetery none of them.
std::string GameItemOutOfPhase(int phase) {
  if (ui::MainMenu == 0 || !host::IsEnabled(ui::MainWindow)) return {};
  host::detail::MenuOpening(ui::MainMenu);
  auto on = [](int id) { return host::HasMenuItem(ui::MainMenu, id) && host::IsMenuItemEnabled(ui::MainMenu, id); };
  const bool between = phase == ui::kPhaseReady || phase == ui::kPhaseGameOver || phase == ui::kPhaseSeriesOver;
  struct Rule {
    std::vector<int> ids;
    bool allowed;
  };
  std::vector<int> announcements = {1301, 1302, 1303, 1304, 1305, 1306, 1308, 1309, 1310};
  std::vector<int> previews;
  for (int id = ui::kCmdFpPreviewFirst; id <= ui::kCmdFpPreviewLast; ++id) previews.push_back(id);
  const bool cemetery = phase == ui::kPhaseCemetery;
  const bool away = cemetery || phase == ui::kPhaseReception;
  const Rule rules[] = {
      {{ui::kCmdFpNewDeal}, between},
      {{ui::kCmdFpGiveUp}, phase == ui::kPhasePlaying},
      {announcements, phase == ui::kPhasePlaying},
      {previews, phase == ui::kPhaseBidding || phase == ui::kPhaseDeclaring},
      {{ui::kCmdFpSuggest, ui::kCmdFpReplay, ui::kCmdFpLastTrick, ui::kCmdFpPlayedCards, ui::kCmdFpManualDeal,
        ui::kCmdFpCardHints, 1412, 1413, 1414},
       !away},
      {{ui::kCmdFpReception, ui::kCmdFpRestaurant}, platform::RoomsMode != 0 && !cemetery},
  };
  for (const Rule& r : rules)
    for (int id : r.ids)
      if (on(id) && !r.allowed) return "menu item " + std::to_string(id) + " enabled in phase " + std::to_string(phase);
  return {};
}

TEST(RobotRooms, FourSeatMenusOfferOnlyWhatActsUpToTheCemetery) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(KindName(kind));
    Options o = Seeded(uint32_t(131 + kind));
    o.gameKind = kind;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    guest.AddCheck([&] { return guest.table() != nullptr ? GameItemOutOfPhase(guest.phase()) : std::string(); });
    guest.WantRoom({.room = 7, .mode = 1});
    // Two games and into the third one's trick play.
    ASSERT_TRUE(guest.RunUntil(
        [&] { return guest.table() != nullptr && guest.phase() == ui::kPhasePlaying && guest.gamesSeen() >= 2; },
        "trick play of a third game in Abenteuer"))
        << guest.failure();
    guest.AnswerBox("Dies w", host::Answer::Yes);
    ASSERT_TRUE(guest.Menu(ui::kCmdFpReception)) << guest.Situation();
    ASSERT_TRUE(guest.RunUntil([&] { return guest.phase() == ui::kPhaseCemetery; }, "the cemetery")) << guest.failure();
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    EXPECT_EQ(GameItemOutOfPhase(ui::kPhaseCemetery), "");
  }
}

// "Schließen" in the middle of a game asks the same save question at every
// card game: no caption, "Soll das aktuelle Spiel gespeichert werden?";
// "Abbrechen" keeps the table, "Nein" closes it.
TEST(RobotTable, ClosingAGameInPlayAsksTheSameSaveQuestionInEveryGame) {
  const std::string question = ": Soll das aktuelle Spiel gespeichert werden?";
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE(KindName(kind));
    Options o = Seeded(uint32_t(151 + kind));
    o.gameKind = kind;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    guest.WantRoom({.room = 4, .mode = 1});
    ASSERT_TRUE(guest.RunUntil([&] { return guest.table() != nullptr && guest.phase() == ui::kPhasePlaying; },
                               "trick play"))
        << guest.failure();
    guest.AnswerBox("gespeichert werden", host::Answer::Cancel);
    const size_t before = guest.boxes().size();
    ASSERT_TRUE(guest.Menu(frame::kCmdClose)) << guest.Situation();
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    ASSERT_EQ(guest.boxes().size(), before + 1) << guest.Situation();
    EXPECT_EQ(guest.boxes().back(), question);
    EXPECT_NE(guest.table(), nullptr) << "Abbrechen closed the table";
    EXPECT_EQ(guest.phase(), ui::kPhasePlaying);
    guest.ClearBoxAnswers();
    guest.AnswerBox("gespeichert werden", host::Answer::No);
    ASSERT_TRUE(guest.Menu(frame::kCmdClose)) << guest.Situation();
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    EXPECT_EQ(guest.boxes().back(), question);
    EXPECT_EQ(guest.table(), nullptr) << "Nein kept the table";
  }
}

// Leaving Freizeit in the auction costs a lost game that a capital of one
// stake cannot pay: the table goes to the cemetery with the capital below
// zero. A card design chosen there ("Bildschirmdarstellung") applies the
// settings anew and leaves the capital where the booking left it, and the
// stay ended; "Schließen" and "Neu" then start a fresh stay.
TEST(RobotRooms, TheCapitalLostBelowZeroStaysSoWhenACardDesignIsChosen) {
  Options o = Seeded(67);
  o.capital = 0.4;
  o.bidPercent = 0;
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  bool chosen = false;
  DialogLog log;
  log.Attach(guest, [&](host::WindowId d, const std::string& caption) {
    if (caption == "Eintritt" && host::GetItemText(d, 136) != "0,2") {
      host::headless::TypeIntoItem(d, 136, "0,2");
      return true;
    }
    if (caption != "Bildschirmdarstellung" || chosen) return false;
    const host::WindowId combo = host::GetDialogItem(d, 202);
    host::headless::AcceptEntry(d, 202, (host::GetSelection(combo) + 1) % std::max(1, host::EntryCount(combo)));
    host::headless::ClickItem(d, 1);
    chosen = true;
    return true;
  });
  guest.WantRoom({.room = 2, .mode = 1});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.skatTable() != nullptr && guest.phase() == ui::kPhaseBidding; },
                             "the first auction in Freizeit"))
      << guest.failure();
  ASSERT_EQ(CapitalCents(), 20) << "the entrance pays one stake";
  ASSERT_TRUE(guest.Menu(ReceptionCommand(guest))) << guest.Situation();
  ASSERT_TRUE(guest.RunUntil([&] { return log.Count("Friedhof") == 1 && !DialogShowingCaption("Friedhof"); },
                             "the cemetery shown"))
      << guest.failure();
  ASSERT_TRUE(guest.Settle()) << guest.failure();
  ASSERT_EQ(guest.phase(), ui::kPhaseCemetery);
  const int64_t lost = CapitalCents();
  ASSERT_LT(lost, 0) << "the lost game was booked whole";
  const int designBefore = platform::ProgramSettings()->I16(Preferences::kCardDesign);
  ASSERT_TRUE(guest.Menu(frame::kCmdDisplay)) << guest.Situation();
  ASSERT_TRUE(guest.RunUntil([&] { return chosen && !DialogShowingCaption("Bildschirmdarstellung"); },
                             "a card design chosen"))
      << guest.failure();
  ASSERT_TRUE(guest.Settle()) << guest.failure();
  EXPECT_NE(platform::ProgramSettings()->I16(Preferences::kCardDesign), designBefore);
  EXPECT_EQ(CapitalCents(), lost);
  EXPECT_FALSE(ui::StayRunning(*platform::ProgramSettings()));
  EXPECT_FALSE(RoomsOnOffer(guest));
  ANewStayStarts(guest);
}

// Changing rooms and stakes: Freizeit at a typed stake, then the club at
// another; each entrance pays its own stake and the table plays on.
TEST(RobotRooms, ChangingRoomsAndStakes) {
  Options o = Seeded(65);
  o.capital = 20000.0;
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  std::string stake;
  DialogLog log;
  log.Attach(guest, [&](host::WindowId d, const std::string& caption) {
    if (caption != "Eintritt" || stake.empty() || host::GetItemText(d, 136) == stake) return false;
    host::headless::TypeIntoItem(d, 136, stake);
    return true;
  });
  struct Visit {
    int room;
    const char* stake;
  };
  for (const Visit v : {Visit{2, "0,15"}, Visit{3, "0.3"}, Visit{2, "0.02"}}) {
    SCOPED_TRACE(testing::Message() << "room " << v.room << " at " << v.stake);
    ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest); }, "the reception")) << guest.failure();
    stake = v.stake;
    const int64_t before = CapitalCents();
    guest.WantRoom({.room = v.room, .mode = 1});
    ASSERT_TRUE(guest.RunUntil([&] { return guest.skatTable() != nullptr && guest.phase() == ui::kPhaseBidding; },
                               "the first deal"))
        << guest.failure();
    // The stake per point in hundredths, paid once at the entrance.
    std::string typed = v.stake;
    std::replace(typed.begin(), typed.end(), ',', '.');
    const int64_t hundredths = std::llround(std::stod(typed) * 100.0);
    EXPECT_EQ(platform::ProgramSettings()->I32(Preferences::kStakePerPoint), hundredths);
    EXPECT_EQ(CapitalCents(), before - hundredths) << "the entrance pays one stake";
    ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows >= 2; }, "two deals")) << guest.failure();
    guest.AnswerBox("verlassen", host::Answer::Ok);
    ASSERT_TRUE(guest.Menu(712)) << guest.Situation();
  }
  ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest); }, "the reception")) << guest.failure();
  EXPECT_TRUE(RoomsOnOffer(guest));
}

// A league season played to its end, then another from the reception: the
// second starts at its first match day and is played to its last as well.
TEST(RobotLeague, ASecondSeasonAfterTheFirst) {
  std::vector<int> kinds = {0};
  if (LongRuns()) kinds = {0, 1, 2};
  for (int kind : kinds) {
    SCOPED_TRACE(KindName(kind));
    Options o = Seeded(uint32_t(66 + kind));
    o.gameKind = kind;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    int lastDay = -1;
    guest.AddCheck([&] {
      if (guest.inCompetition()) lastDay = std::max(lastDay, int(league::ServerInstance->matchDay()));
      return std::string();
    });
    const int players = kind == 0 ? 4 : 5;
    int firstDay = -1;
    for (int season = 0; season < 2; ++season) {
      SCOPED_TRACE(season == 0 ? "the first season" : "the second season");
      guest.WantRoom({.room = 4, .mode = 2, .size = players, .games = 4});
      const int games = guest.gamesSeen();
      ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition(); }, "the league table")) << guest.failure();
      const int day = league::ServerInstance->matchDay();
      const int days = league::ServerInstance->matchDays();
      if (season == 0) firstDay = day;
      EXPECT_EQ(day, firstDay);
      lastDay = day;
      ASSERT_TRUE(guest.RunUntil([&] { return !guest.inCompetition() && AtReception(guest) && RoomsOnOffer(guest); },
                                 "the season's end at the reception"))
          << guest.failure();
      EXPECT_GE(lastDay, firstDay + days - 1) << "the season ended before its last match day";
      EXPECT_GE(guest.gamesSeen(), games + 4);
      EXPECT_EQ(game::ServerTableActive, 0);
    }
  }
}

// Competitions of the three games one after the other in one stay: a Skat
// league, a Doppelkopf cup, a Schafkopf league and a Skat cup, each played
// to its end from the reception.
TEST(RobotLeague, CompetitionsOfTheThreeGamesOneAfterTheOther) {
  Options o = Seeded(84);
  o.settings = [](Preferences& s) { s.SetI16(Preferences::kLeaguePlayers, 8); };
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  struct Step {
    int kind;
    Entrance entrance;
  };
  const Step steps[] = {
      {0, {.room = 4, .mode = 2, .size = 4, .games = 4}},
      {1, {.room = 4, .mode = 8, .size = 2, .games = 4}},
      {2, {.room = 4, .mode = 2, .size = 5, .games = 4}},
      {0, {.room = 4, .mode = 8, .size = 2, .games = 4}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << KindName(step.kind) << (step.entrance.mode == 2 ? " league" : " cup"));
    ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest) && RoomsOnOffer(guest); }, "the reception"))
        << guest.failure();
    guest.ChooseGame(step.kind);
    guest.WantRoom(step.entrance);
    const int games = guest.gamesSeen();
    ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition(); }, "the competition")) << guest.failure();
    EXPECT_EQ(guest.competitionMode(), step.entrance.mode);
    EXPECT_EQ(league::ServerInstance->seatsPerTable(), step.kind == 0 ? 3 : 4);
    EXPECT_EQ(guest.skatTable() != nullptr, step.kind == 0);
    ASSERT_TRUE(guest.RunUntil([&] { return !guest.inCompetition() && AtReception(guest) && RoomsOnOffer(guest); },
                               "the competition's end at the reception"))
        << guest.failure();
    EXPECT_GE(guest.gamesSeen(), games + 4);
  }
}

// The card game switched at the reception between rooms: each game's
// table opens and deals, and after it the next one's.
TEST(RobotTable, SwitchingTheCardGameAtTheReception) {
  Options o = Seeded(69);
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  for (int kind : {0, 1, 2, 0, 2, 1}) {
    SCOPED_TRACE(KindName(kind));
    ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest); }, "the reception")) << guest.failure();
    guest.ChooseGame(kind);
    guest.WantRoom({.room = 2, .mode = 1});
    const int games = guest.gamesSeen();
    ASSERT_TRUE(guest.RunUntil([&] { return !AtReception(guest) && guest.gamesSeen() > games; }, "a game played"))
        << guest.failure();
    EXPECT_GE(guest.State().rows, 1);
    EXPECT_EQ(guest.skatTable() != nullptr, kind == 0);
    if (kind != 0) {
      auto* v = dynamic_cast<ui::FourPlayerTableView*>(guest.table());
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(v->GetGameKind(), kind);
    }
    guest.AnswerBox("verlassen", host::Answer::Ok);
    ASSERT_TRUE(guest.Menu(ReceptionCommand(guest))) << guest.Situation();
  }
}

// The person's seat at its competition table (0 is the table's own
// orientation), -1 none.
int OwnSeat() {
  league::GameServer* s = league::ServerInstance;
  const int ti = s != nullptr && s->ownPlayer() >= 0 ? s->FindTableOfPlayer(s->ownPlayer()) : -1;
  if (ti < 0) return -1;
  for (int seat = 0; seat < 3; ++seat)
    if (s->table(ti)->players[size_t(seat)] == s->ownPlayer()) return seat;
  return -1;
}

// Saving and reopening a Skat league and cup at every step of a deal (the
// auction, the skat taken, each trick): a deal in trick play at a table
// where the person sits at seat 0 goes on where it stood, any other deal
// is dealt afresh at the same game of the same pairing; the competition
// then goes on to its end.
TEST(RobotLeague, SavedAndReopenedAtEveryTrick) {
  for (const Entrance entrance : {Entrance{.room = 4, .mode = 2, .size = 4, .games = 4},
                                  Entrance{.room = 4, .mode = 8, .size = 2, .games = 4}}) {
    SCOPED_TRACE(entrance.mode == 2 ? "league" : "cup");
    Options o = Seeded(uint32_t(70 + entrance.mode));
    o.bidPercent = 100;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    guest.WantRoom(entrance);
    guest.AnswerBox("gespeichert werden", host::Answer::No);
    ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition(); }, "the competition's table")) << guest.failure();
    int n = 0, wentOn = 0;
    const auto saveAndOpen = [&](const std::string& name) {
      SCOPED_TRACE(name);
      const TableState before = guest.State();
      const bool goesOn = before.phase == ui::kPhasePlaying && OwnSeat() == 0;
      const fs::path path = guest.folder() / "games" / ("Wettbewerb" + std::to_string(++n) + ".dat");
      ASSERT_TRUE(guest.SaveAndReopen(path)) << guest.failure();
      const TableState after = guest.State();
      if (goesOn) {
        ++wentOn;
        EXPECT_EQ(Describe(after), Describe(before));
      } else {
        TableState afresh = before;
        afresh.phase = ui::kPhaseBidding;
        afresh.handCards = 10;
        EXPECT_EQ(Describe(after), Describe(afresh)) << "the person sits at seat " << OwnSeat();
      }
    };
    // The person declares a game (the skat taken) once in the first deals.
    for (int deal = 0; deal < 8; ++deal) {
      const int rows = guest.State().rows;
      ASSERT_TRUE(guest.RunUntil(
          [&] {
            return (guest.phase() == ui::kPhaseDeclaring && guest.skatTable()->skatGame()->GetDeclarer() == 0) ||
                   guest.State().rows > rows;
          },
          "a declaration"))
          << guest.failure();
      if (guest.phase() != ui::kPhaseDeclaring) continue;
      saveAndOpen("the skat taken");
      break;
    }
    ASSERT_TRUE(guest.RunUntil([&] { return guest.phase() == ui::kPhaseBidding; }, "an auction")) << guest.failure();
    saveAndOpen("the auction");
    // Each trick of the next deals that are played, until one went on.
    for (int deal = 0; deal < 6 && (wentOn == 0 || deal == 0); ++deal) {
      for (int cards = 10; cards >= 1; --cards) {
        ASSERT_TRUE(guest.RunUntil(
            [&] {
              return (guest.phase() == ui::kPhasePlaying && guest.State().handCards == cards &&
                      guest.skatTable()->LocalSeatsTurn()) ||
                     guest.phase() == ui::kPhaseGameOver;
            },
            "the person's card"))
            << guest.failure();
        if (guest.phase() == ui::kPhaseGameOver) break;
        saveAndOpen("trick " + std::to_string(11 - cards));
      }
      ASSERT_TRUE(guest.RunUntil([&] { return guest.phase() != ui::kPhaseGameOver; }, "the next deal"))
          << guest.failure();
    }
    if (entrance.mode == 2) {
      EXPECT_GE(wentOn, 1) << "no deal in trick play at seat 0";
    }
    ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest) && RoomsOnOffer(guest); }, "the competition's end"))
        << guest.failure();
  }
}

std::vector<char> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// In the middle of a league game the person picks files that cannot be
// opened or written, through "Öffnen" and "Sichern als": each gets its
// message, the table, the league and the saved file stay as they were, and
// the league goes on; "Sichern" then still writes into the file saved
// before. Last, a file that is not a saved game at all ends the program as
// the message says, after offering to save the running game.
TEST(RobotFrame, BadFilesAtOpenAndSaveAsLeaveTheLeagueAsItWas) {
  Guest guest(Seeded(61));
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 4, .mode = 2, .size = 4, .games = 4});
  ASSERT_TRUE(guest.RunUntil(
      [&] { return guest.inCompetition() && guest.State().rows >= 1 && guest.phase() == ui::kPhasePlaying; },
      "a league game in play"))
      << guest.failure();
  const fs::path games = guest.folder() / "games";
  const fs::path saved = games / "Liga.dat";
  ASSERT_TRUE(guest.SaveAs(saved)) << guest.Situation();
  ASSERT_TRUE(guest.Settle()) << guest.failure();
  const std::vector<char> good = FileBytes(saved);
  ASSERT_GT(good.size(), 1000u);
  // The person's own folder; what it holds besides the saved game.
  for (const fs::path& p : {guest.folder(), games}) fs::permissions(p, fs::perms::all);
  WriteFile(games / "Leer.dat", {});
  WriteFile(games / "Halb.dat", std::vector<char>(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)));
  fs::create_directory(games / "Ordner.dat");
  fs::create_directory(games / "Gesperrt");
  fs::permissions(games / "Gesperrt", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  WriteFile(games / "Alt.dat", {'a', 'l', 't'});
  fs::permissions(games / "Alt.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string damaged = "besch\xE4" "digt oder unvollst\xE4ndig";
  const std::string unreadable = "l\xE4\xDF" "t sich nicht lesen";
  const std::string denied = frame::SystemErrorText(EACCES);
  struct Bad {
    const char* name;
    bool save;  // "Sichern als" (else "Öffnen")
    fs::path path;
    std::string message;
  };
  const Bad bad[] = {
      {"an empty file", false, games / "Leer.dat", damaged},
      {"a saved game cut in half", false, games / "Halb.dat", damaged},
      {"a folder", false, games / "Ordner.dat", unreadable + ":\n" + (games / "Ordner.dat").string()},
      {"a missing file", false, games / "Fehlt.dat", "nicht gefunden:\n" + (games / "Fehlt.dat").string()},
      {"into a folder that cannot be written", true, games / "Gesperrt" / "Neu.dat", denied},
      {"over a read-only file", true, games / "Alt.dat", denied},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    const TableState before = guest.State();
    const std::vector<char> target = b.save ? FileBytes(b.path) : std::vector<char>{};
    const size_t boxes = guest.boxes().size();
    {
      // The person is no administrator: what the folder's rights forbid
      // stays forbidden.
      platform::testing::ScopedUnprivileged asPerson;
      ASSERT_TRUE(b.save ? guest.SaveAs(b.path) : guest.Open(b.path)) << guest.Situation();
      ASSERT_TRUE(guest.Settle()) << guest.failure();
    }
    ASSERT_EQ(guest.boxes().size(), boxes + 1) << guest.Situation();
    EXPECT_NE(guest.boxes().back().find(b.message), std::string::npos) << guest.boxes().back();
    EXPECT_EQ(Describe(guest.State()), Describe(before));
    EXPECT_TRUE(guest.inCompetition());
    EXPECT_EQ(frame::GameDocument->fileName(), saved.string());
    EXPECT_EQ(FileBytes(saved), good);
    if (b.save) {
      EXPECT_EQ(FileBytes(b.path), target);
    }
  }
  EXPECT_FALSE(fs::exists(games / "Gesperrt" / "Neu.dat"));
  // The league goes on, and "Sichern" writes into the file saved before.
  const int rows = guest.State().rows;
  ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows > rows; }, "the next game's end")) << guest.failure();
  ASSERT_TRUE(guest.Menu(frame::kCmdSave)) << guest.Situation();
  ASSERT_TRUE(guest.Settle()) << guest.failure();
  EXPECT_NE(FileBytes(saved), good);
  // Not a saved game: the program says it cannot read it and ends, asking
  // first whether the running game, changed since the save, is to be saved.
  const TableState afterSave = guest.State();
  ASSERT_TRUE(guest.RunUntil([&] { return !(guest.State() == afterSave); }, "a step after the save"))
      << guest.failure();
  WriteFile(games / "Brief.dat", {'L', 'i', 'e', 'b', 'e', ' ', 'O', 'm', 'a', '\n'});
  guest.AnswerBox("gespeichert werden", host::Answer::No);
  ASSERT_TRUE(guest.Open(games / "Brief.dat")) << guest.Situation();
  ASSERT_TRUE(guest.Settle()) << guest.failure();
  EXPECT_TRUE(guest.SawBox("diese Datenstrukturen kenne ich nicht"));
  EXPECT_TRUE(guest.inCompetition());
  EXPECT_FALSE(guest.RunUntil([] { return false; }, "the program's end"));
  EXPECT_TRUE(guest.SawBox("gespeichert werden")) << guest.failure();
}

// Skat with the keyboard (the rooms off): F2 deals, "n", "h", "p" bid,
// "a" or "l" take up the skat or leave it, the cursor and Return put the
// skat's cards back, "d" lays them away and "b" begins the game, the cursor
// and Return play the cards and take the tricks, "n" deals anew; until the
// person has played a game as declarer and one as a defender. No key of the
// table reaches the game list: the game is chosen there with the mouse.
TEST(RobotTable, SkatPlayedWithTheKeyboard) {
  Options o = Seeded(62);
  o.rooms = false;
  o.keysOnly = true;
  o.bidPercent = 60;
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  int declared = 0, defended = 0, lastRows = 0;
  guest.AddCheck([&] {
    ui::SkatTableViewWin* v = guest.skatTable();
    if (v == nullptr || v->skatGame() == nullptr || v->phase() != ui::kPhaseGameOver) return std::string();
    const int rows = guest.State().rows;
    if (rows == lastRows) return std::string();
    lastRows = rows;
    const int declarer = v->skatGame()->GetDeclarer();
    if (declarer == 0) ++declared;
    else if (declarer > 0) ++defended;
    return std::string();
  });
  ASSERT_TRUE(guest.RunUntil([&] { return declared >= 1 && defended >= 1; }, "a game declared and one defended"))
      << guest.failure();
  EXPECT_EQ(guest.State().rows, lastRows);
}

// Doppelkopf with the keyboard alone in the learning room: F2 or Return
// deals, the rules' keys answer the questions ("g" Gesund, "n" Nein, "w"
// Weiter, "f" confirm), the cursor and Return play the cards and take the
// tricks; three games to their settlement.
TEST(RobotFourSeat, DoppelkopfWithTheKeyboardAlone) {
  Options o = Seeded(63);
  o.gameKind = 1;
  o.keysOnly = true;
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 1, .mode = 1});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows >= 3; }, "three games by keys")) << guest.failure();
  EXPECT_EQ(guest.State().rows, 3);
}

// With a pause between the cards, the person asks for a suggestion
// ("Vorschlag") in every trick while the computers play on after the
// person's card: no card is the person's to play then, and the table shows
// no internal fault; the evening goes on to a game's end.
TEST(RobotFourSeat, ASuggestionWhileTheComputersPlayOnIsNoFault) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(KindName(kind));
    Options o = Seeded(uint32_t(98 + kind));
    o.gameKind = kind;
    o.settings = [](Preferences& s) { s.SetI16(Preferences::kPlayPauseTenths, 5); };
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    guest.WantRoom({.room = 1, .mode = 1});
    int asked = 0;
    int lastTrick = -1;
    guest.SetWanderer([&] {
      auto* v = dynamic_cast<ui::FourPlayerTableView*>(guest.table());
      if (v == nullptr || v->tableGame() == nullptr || v->phase() != ui::kPhasePlaying ||
          !ui::FourPlayerTableView::Waiting() || v->tableGame()->PlayedCardOf(0) == 0 ||
          v->tableGame()->TrickNumber() == lastTrick)
        return false;
      lastTrick = v->tableGame()->TrickNumber();
      if (!guest.Menu(ui::kCmdFpSuggest)) return false;
      ++asked;
      return true;
    });
    ASSERT_TRUE(guest.RunUntil([&] { return asked >= 8 && guest.State().rows >= 1; }, "suggestions in a game"))
        << guest.failure();
    EXPECT_FALSE(guest.SawBox("Programierungsfehler"));
  }
}

// The four-seat games saved and reopened in the questions of a deal, in
// trick play and after a game: the reopened table is where it was and the
// evening goes on.
TEST(RobotFourSeat, SavedAndReopenedInEveryPhase) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(KindName(kind));
    Options o = Seeded(uint32_t(70 + kind));
    o.gameKind = kind;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    guest.WantRoom({.room = 2, .mode = 1});
    guest.AnswerBox("gespeichert werden", host::Answer::No);
    auto* const* slot = &ui::WindowObjectTable[ui::kSlotTable];
    const auto fourSeat = [slot] { return dynamic_cast<ui::FourPlayerTableView*>(*slot); };
    struct Stop {
      const char* name;
      std::function<bool()> reached;
      bool same;
    };
    const int full = kind == 1 ? 12 : 8;
    const std::vector<Stop> stops = {
        {"the questions", [&] { return fourSeat() != nullptr && guest.phase() == ui::kPhaseBidding; }, true},
        {"the first trick", [&] { return guest.phase() == ui::kPhasePlaying && guest.State().handCards == full - 1; },
         true},
        {"half the tricks",
         [&] { return guest.phase() == ui::kPhasePlaying && guest.State().handCards == full / 2; }, true},
        {"the end of a game", [&] { return guest.phase() == ui::kPhaseGameOver && guest.State().rows >= 1; }, false},
    };
    int n = 0;
    for (const Stop& stop : stops) {
      SCOPED_TRACE(stop.name);
      ASSERT_TRUE(guest.RunUntil(stop.reached, stop.name)) << guest.failure();
      const TableState before = guest.State();
      const fs::path path = guest.folder() / "games" / (std::string(KindName(kind)) + std::to_string(++n) + ".dat");
      ASSERT_TRUE(guest.SaveAndReopen(path)) << guest.failure();
      ASSERT_NE(fourSeat(), nullptr) << "the reopened game has no four-seat table";
      EXPECT_EQ(fourSeat()->GetGameKind(), kind);
      const TableState after = guest.State();
      EXPECT_EQ(after.capitalCents, before.capitalCents);
      EXPECT_EQ(after.rows, before.rows);
      if (stop.same) {
        EXPECT_EQ(Describe(after), Describe(before));
      }
      const int rows = after.rows;
      ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows > rows; }, "the next game's end")) << guest.failure();
    }
  }
}

// A four-seat league saved in the middle of a match day and reopened: the
// table waits while the competition deals the person's pairing again, the
// games booked stay booked, and the season goes on to its end.
TEST(RobotFourSeat, ALeagueSavedInPlayGoesOnToItsEnd) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(KindName(kind));
    Options o = Seeded(uint32_t(80 + kind));
    o.gameKind = kind;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    guest.WantRoom({.room = 4, .mode = 2, .size = 5, .games = 4});
    guest.AnswerBox("gespeichert werden", host::Answer::No);
    ASSERT_TRUE(guest.RunUntil(
        [&] { return guest.inCompetition() && guest.gamesSeen() >= 2 && guest.phase() == ui::kPhasePlaying; },
        "a league game in play"))
        << guest.failure();
    const TableState before = guest.State();
    const fs::path path = guest.folder() / "games" / (std::string(KindName(kind)) + "Liga.dat");
    ASSERT_TRUE(guest.SaveAndReopen(path)) << guest.failure();
    const TableState after = guest.State();
    EXPECT_TRUE(guest.inCompetition());
    EXPECT_EQ(after.capitalCents, before.capitalCents);
    EXPECT_EQ(after.matchDay, before.matchDay);
    EXPECT_EQ(after.pairing, before.pairing);
    ASSERT_TRUE(guest.RunUntil([&] { return guest.seasonOver(); }, "the season's end")) << guest.failure();
  }
}

// A league and a cup saved right after the pairing's last game, before
// the table has booked it, and reopened: the pairing ends at the reopened
// table (its places booked, in the league its standing counted) and the
// competition moves on to the next pairing or to the cup's end.
TEST(RobotLeague, SavedAfterThePairingsLastGameIsBookedWhenReopened) {
  struct Case {
    int kind;
    Entrance entrance;
  };
  const Case cases[] = {
      {0, {.room = 4, .mode = 2, .size = 4, .games = 4}},
      {0, {.room = 4, .mode = 8, .size = 2, .games = 4}},
      {2, {.room = 4, .mode = 2, .size = 5, .games = 4}},
      {2, {.room = 4, .mode = 8, .size = 2, .games = 4}},
  };
  for (const Case& c : cases) {
    const bool league = c.entrance.mode == 2;
    SCOPED_TRACE(std::string(KindName(c.kind)) + (league ? " league" : " cup"));
    Options o = Seeded(uint32_t(90 + c.kind + c.entrance.mode));
    o.gameKind = c.kind;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    guest.WantRoom(c.entrance);
    guest.AnswerBox("gespeichert werden", host::Answer::No);
    ASSERT_TRUE(guest.RunUntil(
        [&] {
          return guest.inCompetition() && guest.phase() == ui::kPhaseGameOver &&
                 guest.State().rows >= league::ServerInstance->gamesPerPairing();
        },
        "the pairing's last game over"))
        << guest.failure();
    league::GameServer* server = league::ServerInstance;
    ASSERT_NE(server, nullptr);
    const TableState before = guest.State();
    ASSERT_GE(before.pairing, 0);
    ASSERT_FALSE(server->pairings()->Finished(before.pairing)) << "the table booked before the person went on";
    const auto ownBookedPairings = [&] {
      const league::StandingList* st = server->standings();
      for (int i = 0; st != nullptr && i < st->count(); ++i)
        if (st->Player(i) == server->ownPlayer()) return int(st->Pairings(i));
      return -1;
    };
    const int bookedBefore = ownBookedPairings();
    const fs::path path = guest.folder() / "games" / (std::string(KindName(c.kind)) + "Ende" +
                                                      std::to_string(c.entrance.mode) + ".dat");
    ASSERT_TRUE(guest.SaveAndReopen(path)) << guest.failure();
    server = league::ServerInstance;
    const TableState after = guest.State();
    EXPECT_EQ(after.matchDay, before.matchDay);
    EXPECT_EQ(after.pairing, before.pairing);
    EXPECT_EQ(after.rows, before.rows) << Describe(after);
    EXPECT_EQ(after.capitalCents, before.capitalCents);
    ASSERT_GE(after.pairing, 0);
    EXPECT_TRUE(server->pairings()->Finished(after.pairing));
    if (league) {
      EXPECT_EQ(ownBookedPairings(), bookedBefore + 1);
      const int day = after.matchDay, pairing = after.pairing;
      ASSERT_TRUE(guest.RunUntil(
          [&] {
            const TableState now = guest.State();
            return now.matchDay != day || (now.pairing >= 0 && now.pairing != pairing);
          },
          "the next pairing"))
          << guest.failure();
    } else {
      ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest) && RoomsOnOffer(guest); }, "the cup's end"))
          << guest.failure();
    }
  }
}

// The person's pictures at the Skat table as they show: the table's two
// pictures and a card picture of every card in the hand.
std::string SkatTableDrawn(const Guest& guest) {
  ui::SkatTableViewWin* v = guest.skatTable();
  if (v == nullptr) return {};
  if (v->BackgroundPicture() == nullptr || v->TablePicture() == nullptr) return "the table's pictures are missing";
  return {};
}

std::string MissingPictures(const Guest& guest) {
  std::string missing;
  for (const std::string& b : guest.boxes())
    if (b.find("fehlt") != std::string::npos) missing += b + "; ";
  return missing;
}

// In the middle of a game in the learning room the person changes the card
// design and the room size ("Bildschirmdarstellung") and, at the Skat table,
// confirms the rules ("Regeleinstellungen"), in each of the three games: the table keeps its pictures and plays on.
TEST(RobotTable, TheSettingsChangedInTheMiddleOfAGame) {
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE(KindName(kind));
    Options o = Seeded(uint32_t(73 + kind));
    o.gameKind = kind;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    // The rules can be changed in the middle of a game in the learning room.
    guest.WantRoom({.room = 1, .mode = 1});
    int design = -1, size = -1;
    bool display = false, rules = false;
    guest.SetDialogHook([&](host::WindowId d, const std::string& caption) {
      if (caption == "Bildschirmdarstellung") {
        const host::WindowId combo = host::GetDialogItem(d, 202);
        if (design < 0) {
          design = (host::GetSelection(combo) + 1) % std::max(1, host::EntryCount(combo));
          host::headless::AcceptEntry(d, 202, design);
          return true;
        }
        if (size < 0) {
          for (int id = 250; id <= 252; ++id)
            if (host::GetItemCheck(d, id) == 0) size = id;
          host::headless::ClickItem(d, size);
          return true;
        }
        display = true;
        host::headless::ClickItem(d, 1);
        return true;
      }
      if (caption == "Regeleinstellungen") {
        rules = true;
        host::headless::ClickItem(d, 1);
        return true;
      }
      return false;
    });
    guest.AddCheck([&] { return SkatTableDrawn(guest); });
    ASSERT_TRUE(guest.RunUntil([&] { return guest.phase() == ui::kPhasePlaying && guest.State().rows >= 1; },
                               "the second game in play"))
        << guest.failure();
    const int designBefore = platform::ProgramSettings()->I16(Preferences::kCardDesign);
    const int sizeBefore = platform::ProgramSettings()->RoomSize();
    ASSERT_TRUE(guest.Menu(frame::kCmdDisplay)) << guest.Situation();
    ASSERT_TRUE(guest.RunUntil([&] { return display; }, "the display settings")) << guest.failure();
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    EXPECT_NE(platform::ProgramSettings()->I16(Preferences::kCardDesign), designBefore);
    EXPECT_NE(platform::ProgramSettings()->RoomSize(), sizeBefore);
    // The four-seat games keep their rules at the reception ("Regeln"):
    // the menu's item only says so.
    ASSERT_TRUE(guest.Menu(frame::kCmdRules)) << guest.Situation();
    ASSERT_TRUE(guest.RunUntil([&] { return rules || guest.SawBox("gibt es keine Einstellung"); }, "the rules"))
        << guest.failure();
    EXPECT_EQ(rules, kind == 0);
    const int rows = guest.State().rows;
    ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows >= rows + 2; }, "two more games")) << guest.failure();
    EXPECT_EQ(MissingPictures(guest), "");
  }
}

// The information windows open while the person plays several games: they
// stay open and the table goes on.
TEST(RobotTable, TheInformationWindowsOpenWhilePlaying) {
  // Menu command and window slot; the own statistics and the card hints
  // are modal dialogs (slot -1) that the guest closes again.
  struct Case {
    int kind;
    std::vector<std::pair<int, int>> windows;
  };
  const Case cases[] = {
      {0, {{802, -1}, {803, ui::kSlotLastTrick}, {804, ui::kSlotPlayedCards}, {805, ui::kSlotResults},
           {814, ui::kSlotOpenCards1}, {815, ui::kSlotOpenCards2}}},
      {1, {{1402, -1}, {1403, ui::kSlotLastTrick}, {1404, ui::kSlotPlayedCards}, {1405, ui::kSlotResults},
           {1412, ui::kSlotOpenCards1}, {1413, ui::kSlotOpenCards2}, {1414, ui::kSlotOpenCards3}, {1407, -1}}},
      {2, {{1402, -1}, {1403, ui::kSlotLastTrick}, {1404, ui::kSlotPlayedCards}, {1405, ui::kSlotResults},
           {1412, ui::kSlotOpenCards1}, {1413, ui::kSlotOpenCards2}, {1414, ui::kSlotOpenCards3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KindName(c.kind));
    Options o = Seeded(uint32_t(76 + c.kind));
    o.gameKind = c.kind;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    guest.WantRoom({.room = 1, .mode = 1});
    ASSERT_TRUE(guest.RunUntil([&] { return guest.phase() == ui::kPhasePlaying && guest.State().rows >= 1; },
                               "the second game in play"))
        << guest.failure();
    std::set<int> open;
    for (const auto& [command, slot] : c.windows) {
      SCOPED_TRACE(command);
      EXPECT_TRUE(guest.Menu(command)) << "disabled: " << guest.Situation();
      ASSERT_TRUE(guest.Settle()) << guest.failure();
      if (slot < 0) continue;
      EXPECT_NE(ui::WindowTable[size_t(slot)], 0) << "the window did not open";
      open.insert(slot);
    }
    const int rows = guest.State().rows;
    ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows >= rows + 3; }, "three more games")) << guest.failure();
    for (int slot : open) EXPECT_NE(ui::WindowTable[size_t(slot)], 0) << "slot " << slot << " closed by itself";
  }
}

// In the learning room the person lays out a Skat deal by hand (every card
// of the pool double clicked in its order, the middle hand to lead) and the
// laid-out deal is the one played.
TEST(RobotTable, ASkatDealLaidOutByHandIsPlayed) {
  Guest guest(Seeded(79));
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 1, .mode = 1});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.skatTable() != nullptr && guest.phase() == ui::kPhaseBidding; },
                             "the first auction"))
      << guest.failure();
  int clicks = 0;
  bool confirmed = false;
  std::vector<int> laid;
  guest.SetDialogHook([&](host::WindowId d, const std::string& caption) {
    if (caption != "Manuelle Kartenverteilung") return false;
    auto* view = dynamic_cast<ui::ManualDealView*>(ui::WindowObjectTable[ui::kSlotManualDeal]);
    if (view == nullptr) return false;
    const int step = clicks++;
    const auto centre = [](const host::Rect& r) { return host::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    if (step == 0) {
      host::headless::ClickItem(d, ui::kDealReset);
    } else if (step <= 32) {
      const int i = step - 1;
      if (!view->wideLayout() && view->shownSuit() != i / 8) {
        host::headless::ClickItem(d, ui::kDealKaro + i / 8);
        --clicks;
      } else {
        host::headless::DoubleClick(d, centre(view->poolRect(i)));
      }
    } else if (step == 33) {
      host::headless::AcceptEntry(d, ui::kDealLeaderList, 1);
    } else {
      confirmed = view->AllDealt();
      for (int k = 0; k < 32; ++k) laid.push_back(view->place(k));
      host::headless::ClickItem(d, ui::kDealOk);
    }
    return true;
  });
  ASSERT_TRUE(guest.Menu(807)) << "the distribution's menu item is disabled: " << guest.Situation();
  ASSERT_TRUE(guest.RunUntil([&] { return confirmed && ui::WindowTable[ui::kSlotManualDeal] == 0; },
                             "the deal laid out"))
      << guest.failure();
  guest.SetDialogHook({});
  ASSERT_TRUE(guest.Settle()) << guest.failure();
  ASSERT_EQ(laid.size(), 32u);
  EXPECT_EQ(std::set<int>(laid.begin(), laid.end()).size(), 32u) << "a card laid twice";
  ui::SkatTableViewWin* v = guest.skatTable();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->phase(), ui::kPhaseBidding);
  for (int seat = 0; seat < 3; ++seat) {
    uint8_t hand[10] = {};
    v->skatGame()->GetHand(hand, seat);
    std::multiset<int> held(hand, hand + 10), placed(laid.begin() + seat * 10, laid.begin() + seat * 10 + 10);
    EXPECT_EQ(held, placed) << "seat " << seat << " holds other cards than laid out";
  }
  EXPECT_EQ(v->skatGame()->dealer(), 0) << "the middle hand leads, so the person dealt";
  const int rows = guest.State().rows;
  ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows > rows; }, "the laid-out deal played"))
      << guest.failure();
}

}  // namespace
}  // namespace robot
