// Evenings played by the robot guest in the real program: leagues and
// cups from the reception and with the rooms off, saving and reopening,
// leaving in the middle, a revoke, the person's Hinterhand, Panik.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "frame/program.h"
#include "game/card_game.h"
#include "game/score_sheet.h"
#include "game/skat_game.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/headless/headless.h"
#include "host/keys.h"
#include "host/menu.h"
#include "host/window.h"
#include "league/game_server.h"
#include "platform/core/globals.h"
#include "platform/core/memory.h"
#include "platform/core/preferences.h"
#include "robot_guest.h"
#include "brain/card_brain.h"
#include "four_player/four_player_game.h"
#include "platform/core/byte_record.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/info_windows/manual_deal.h"
#include "ui/rooms/reception_panel.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui/table_view.h"
#include "ui/window_controller.h"

namespace robot {
namespace {

using platform::Preferences;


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
  // Compared when a deal of the pairing is in its auction: the games before
  // it are booked on both sides by then.
  if (t->game == nullptr || v->phase() != ui::kPhaseBidding || t->state != league::kTableBidding ||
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

// Six participants: two tables a match day, so the person's table runs
// beside a table of computers that the server steps in the same loop.
TEST(RobotLeague, ASeasonOfSixParticipants) {
  Guest guest(Seeded(31));
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 4, .mode = 2, .size = 6, .games = 4});
  PlaySeason(guest);
  EXPECT_EQ(league::ServerInstance->players().total(), 6);
  ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest); }, "the reception")) << guest.failure();
  EXPECT_GT(guest.capital(), 0.0);
}

TEST(RobotLeague, AWholeSeasonWithTheRoomsOff) {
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
  // The repechage ran: with the person at its table, or played out at once.
  EXPECT_TRUE(repechage || guest.SawBox("Hoffnungslauf")) << guest.Situation();
  EXPECT_GE(guest.resultLooks(), 1);
  ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest); }, "the reception")) << guest.failure();
}

int CountBoxes(const Guest& g, const std::string& part) {
  int n = 0;
  for (const std::string& b : g.boxes()) n += b.find(part) != std::string::npos ? 1 : 0;
  return n;
}

// Save and reopen at each phase of a match day: the reopened program is
// where the saved one was (rows, game number, match day, pairing, capital).
// A deal in the auction or in trick play goes on as it stood; after a game
// the pairing's next game is dealt at once, and after a pairing the next
// pairing, which the saved program would deal on the person's next step.
TEST(RobotLeague, SavedAndReopenedAtEveryPhaseOfAMatchDay) {
  Guest guest(Seeded(14));
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 4, .mode = 2, .size = 4, .games = 4});
  guest.AnswerBox("gespeichert werden", host::Answer::No);
  ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition(); }, "the league table")) << guest.failure();
  enum class Then { Same, NextGame, NextPairing, NextMatchDay };
  int refusals = 0;
  struct Stop {
    const char* name;
    std::function<bool()> reached;
    Then then;
  };
  auto ended = [&] { return guest.skatTable()->seriesEnded(); };
  const std::vector<Stop> stops = {
      {"bidding", [&] { return guest.phase() == ui::kPhaseBidding; }, Then::Same},
      {"play", [&] { return guest.phase() == ui::kPhasePlaying && guest.State().handCards < 10; }, Then::Same},
      // The end of a game is the stop before the next deal ("Sichern" is
      // off on an empty table).
      {"end of game", [&] { return guest.phase() == ui::kPhaseGameOver && guest.State().rows >= 1 && !ended(); },
       Then::NextGame},
      {"play of game 3", [&] { return guest.phase() == ui::kPhasePlaying && guest.State().rows == 2; }, Then::Same},
      {"end of game 3", [&] { return guest.phase() == ui::kPhaseGameOver && guest.State().rows == 3; },
       Then::NextGame},
      {"between pairings", [&] { return guest.phase() == ui::kPhaseGameOver && ended(); }, Then::NextPairing},
      // The match day's pairings of the person are over: the next pairing
      // was refused, the change of match day is what is left.
      {"between match days",
       [&] {
         return ended() && CountBoxes(guest, "neue Paarung habe ich") > refusals &&
                host::IsMenuItemEnabled(ui::MainMenu, 710);
       },
       Then::NextMatchDay},
  };
  int n = 0;
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    refusals = CountBoxes(guest, "neue Paarung habe ich");
    ASSERT_TRUE(guest.RunUntil(stop.reached, stop.name)) << guest.failure();
    const TableState before = guest.State();
    const auto path = guest.folder() / "games" / ("Liga" + std::to_string(++n) + ".skt");
    ASSERT_TRUE(guest.SaveAndReopen(path)) << guest.failure();
    const TableState after = guest.State();
    EXPECT_EQ(after.capitalCents, before.capitalCents);
    EXPECT_EQ(after.matchDay, before.matchDay);
    switch (stop.then) {
      case Then::Same:
        EXPECT_EQ(Describe(after), Describe(before));
        break;
      case Then::NextGame:
        EXPECT_EQ(after.phase, ui::kPhaseBidding);
        EXPECT_EQ(after.rows, before.rows);
        EXPECT_EQ(after.gameNumber, before.gameNumber);
        EXPECT_EQ(after.pairing, before.pairing);
        break;
      case Then::NextPairing:
        EXPECT_EQ(after.rows, 0);
        EXPECT_NE(after.pairing, before.pairing);
        break;
      case Then::NextMatchDay:
        // The table waits for the change of match day, which is on offer.
        frame::UpdateMenus();
        EXPECT_TRUE(host::IsMenuItemEnabled(ui::MainMenu, 710));
        EXPECT_EQ(after.pairing, -1);
        break;
    }
    // And it goes on from there.
    ASSERT_TRUE(guest.RunUntil([&] { return !(guest.State() == after); }, "the next step")) << guest.failure();
    if (stop.then == Then::NextMatchDay) {
      ASSERT_TRUE(guest.RunUntil([&] { return guest.State().matchDay == before.matchDay + 1; }, "the next match day"))
          << guest.failure();
    }
  }
  // The season goes on to its end after the reopenings.
  ASSERT_TRUE(guest.RunUntil([&] { return guest.seasonOver(); }, "the season's end")) << guest.failure();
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

// The reception's picture area (the main window without the reception's
// panel) as it shows now.
QImage ReceptionPicture(const Guest& g) {
  QImage shown = host::RenderWindow(ui::MainWindow).convertToFormat(QImage::Format_RGB32);
  if (const ui::ReceptionPanel* panel = g.reception()) {
    const host::Rect r = host::GetWindowRect(panel->panelDialog());
    const host::Rect main = host::GetWindowRect(ui::MainWindow);
    QPainter p(&shown);
    p.fillRect(r.left - main.left - 8, 0, shown.width(), shown.height(), Qt::black);
  }
  return shown;
}

// Leaving a league room shows the reception's picture again: nothing of the
// table (its cards, its bubbles) is left in the picture area, whether the
// person leaves in the auction or in trick play; and it costs the entrance
// only, not a stake game's penalty.
TEST(RobotLeague, LeavingTheRoomShowsTheReceptionAgain) {
  for (int phase : {ui::kPhaseBidding, ui::kPhasePlaying}) {
    SCOPED_TRACE(phase == ui::kPhaseBidding ? "in the auction" : "in trick play");
    Guest guest(Seeded(uint32_t(50 + phase)));
    ASSERT_TRUE(guest.Start()) << guest.failure();
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    const QImage before = ReceptionPicture(guest);
    guest.WantRoom({.room = 4, .mode = 2, .size = 4, .games = 4});
    ASSERT_TRUE(guest.RunUntil(
        [&] { return guest.inCompetition() && guest.State().rows >= 1 && guest.phase() == phase; }, "a deal"))
        << guest.failure();
    ASSERT_NE(ReceptionPicture(guest), before) << "the table shows";
    const double capital = guest.capital();
    ASSERT_TRUE(guest.Menu(712)) << guest.Situation();
    ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest); }, "the reception")) << guest.failure();
    // The question said the entrance is lost: nothing more is charged.
    EXPECT_TRUE(guest.SawBox("verlieren Sie ihren Einsatz"));
    EXPECT_EQ(guest.capital(), capital);
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    const QImage after = ReceptionPicture(guest);
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) differing += after.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
    }
    if (differing != 0) after.save(QString::fromStdString((guest.folder() / "reception-after.png").string()));
    EXPECT_EQ(differing, 0) << "pixels of the picture area differ from the reception's; see "
                            << (guest.folder() / "reception-after.png");
  }
}

// Abenteuer: a card that does not follow suit loses the game; it is booked
// and the next deal can be asked for.
TEST(RobotCup, ARevokeAtACupTableLosesTheGame) {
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
  // The competition books the lost game and the table shows its settlement.
  ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows == rows + 1; }, "the lost game booked"))
      << guest.failure();
  const ui::SkatTableViewWin* v = guest.skatTable();
  ASSERT_FALSE(v->settlementLines().empty());
  EXPECT_FALSE(v->settlementLines().front().empty()) << "the settlement has its headline";
  // And the cup goes on: the next game is dealt.
  ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows >= rows + 2 || v->seriesEnded(); }, "the next game"))
      << guest.failure();
}

// Leaving Abenteuer in the middle of a cup series costs the soul: the
// cemetery, not the reception.
TEST(RobotCup, LeavingAbenteuerDuringACupSeriesEndsInTheCemetery) {
  Options o = Seeded(20);
  o.capital = 5000000.0;
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 7, .mode = 8, .size = 2, .games = 4});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition() && guest.State().rows >= 1; }, "a cup game"))
      << guest.failure();
  ASSERT_FALSE(guest.skatTable()->seriesEnded());
  ASSERT_TRUE(guest.Menu(712)) << guest.Situation();

  ASSERT_TRUE(guest.RunUntil(
      [&] { return guest.phase() == ui::kPhaseCemetery || guest.phase() == ui::kPhaseReception; }, "leaving"))
      << guest.failure();
  EXPECT_EQ(guest.phase(), ui::kPhaseCemetery);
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

// The four-seat games' competitions, entered from the reception with the
// game ticked there; after each change of match day or round the person
// opens the competition's windows from the table's menu.
TEST(RobotFourSeat, ADoppelkopfLeagueToItsEnd) {
  Options o = Seeded(21);
  o.gameKind = 1;
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 4, .mode = 2, .size = 5, .games = 4});
  guest.LookAtResults(true);
  ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition(); }, "the Doppelkopf league")) << guest.failure();
  EXPECT_EQ(league::ServerInstance->seatsPerTable(), 4);
  const int matchDays = league::ServerInstance->matchDays();
  ASSERT_TRUE(guest.RunUntil([&] { return guest.seasonOver(); }, "the season's end")) << guest.failure();
  EXPECT_GE(guest.gamesSeen(), 4);
  EXPECT_GE(guest.resultLooks(), matchDays - 1);
}

TEST(RobotFourSeat, ASchafkopfCupToItsEnd) {
  Options o = Seeded(22);
  o.gameKind = 2;
  o.settings = [](Preferences& s) { s.SetI16(Preferences::kLeaguePlayers, 8); };
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 4, .mode = 8, .size = 2, .games = 4});
  guest.LookAtResults(true);
  ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition(); }, "the Schafkopf cup")) << guest.failure();
  EXPECT_EQ(league::ServerInstance->seatsPerTable(), 4);
  ASSERT_TRUE(guest.RunUntil([&] { return guest.seasonOver(); }, "the cup's end")) << guest.failure();
  EXPECT_GE(guest.gamesSeen(), 4);
  EXPECT_GE(guest.resultLooks(), 1);
}

// The four-seat cups past their first round with the person still in.
// The person plays carefully (the plain answers, the card the table's
// computer player would play for it): the cup's draws and deals follow from
// the program's start alone, so the participants and the games per pairing
// below were chosen once by trying them with `robot-evening --careful`:
// in Doppelkopf the person comes second in round 1 and goes through the
// repechage into the final; in Schafkopf it wins its table of round 1. On
// the way the person opens "Pokaltabelle" after each change of
// round, and once more by its key in the final
// ("Spieltagsergebnisse" and "Ligatabelle" stay greyed in a cup), and
// saves and reopens the cup once in its final.
TEST(RobotFourSeat, CupsPastTheirFirstRoundIntoTheFinal) {
  struct Cup {
    int kind;
    int participants;
    int rounds;
    int games;
  };
  for (const Cup& cup : {Cup{1, 8, 2, 5}, Cup{2, 8, 2, 8}}) {
    SCOPED_TRACE(cup.kind == 1 ? "Doppelkopf" : "Schafkopf");
    Options o = Seeded(uint32_t(90 + cup.kind));
    o.gameKind = cup.kind;
    o.capital = 5000000.0;
    o.carefulFourSeatPlay = true;
    o.settings = [cup](Preferences& s) { s.SetI16(Preferences::kLeaguePlayers, int16_t(cup.participants)); };
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    guest.WantRoom({.room = 4, .mode = 8, .size = cup.rounds, .games = cup.games});
    guest.LookAtResults(true);
    guest.AnswerBox("gespeichert werden", host::Answer::No);
    // The rounds the person sat at a table of, and the largest round seen.
    std::set<int> roundsPlayed;
    int lastRound = 0, finalGames = 0;
    guest.AddCheck([&] {
      if (!guest.inCompetition()) return std::string();
      const int day = league::ServerInstance->matchDay();
      lastRound = std::max(lastRound, day);
      if (league::ServerInstance->participants() <= 4 && OwnTable() >= 0)
        finalGames = std::max(finalGames, guest.State().rows);
      if (OwnTable() >= 0 && guest.phase() == ui::kPhasePlaying) roundsPlayed.insert(day);
      frame::UpdateMenus();
      for (int item : {808, 809})
        if (host::IsMenuItemEnabled(ui::MainMenu, item))
          return "the league's menu item " + std::to_string(item) + " enabled in a cup";
      return std::string();
    });
    ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition(); }, "the cup")) << guest.failure();
    EXPECT_EQ(league::ServerInstance->seatsPerTable(), 4);
    // The final: one table of four left, the person at it, a deal in play.
    const auto inFinal = [&] {
      league::GameServer* s = league::ServerInstance;
      return guest.inCompetition() && s->participants() <= 4 && OwnTable() >= 0 &&
             guest.phase() == ui::kPhasePlaying && guest.State().rows >= 1;
    };
    ASSERT_TRUE(guest.RunUntil(inFinal, "the person in the cup's final")) << guest.failure();
    EXPECT_EQ(lastRound, cup.rounds);
    // The end dialogs from here on: the name it shows first, and the
    // final's winner by the cup table at that moment.
    std::vector<std::pair<std::string, std::string>> endDialogs;
    guest.SetDialogHook([&](host::WindowId d, const std::string& caption) {
      if (caption != "Das Ende ...") return false;
      std::string winner;
      if (const league::PairingList* final = league::ServerInstance->pairings(); final != nullptr && final->count() > 0)
        for (int k = 0; k < 4; ++k)
          if (final->PlaceA(0, k) == 3) winner = league::ServerInstance->NameOfPlayer(final->Player(0, k));
      endDialogs.emplace_back(host::GetItemText(d, 201), winner);
      return false;
    });
    // The cup table by its menu item, closed and opened again by its key
    // (Ctrl+9) in the final.
    ASSERT_TRUE(guest.Menu(810)) << guest.Situation();
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    const host::WindowId cupWindow = ui::WindowTable[size_t(ui::kSlotCupTable)];
    ASSERT_NE(cupWindow, 0u);
    host::headless::CloseWindow(cupWindow);
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    ASSERT_EQ(ui::WindowTable[size_t(ui::kSlotCupTable)], 0u);
    host::headless::HoldKey(host::kKeyControl, true);
    guest.Key(uint16_t('9'));
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    host::headless::HoldKey(host::kKeyControl, false);
    EXPECT_NE(ui::WindowTable[size_t(ui::kSlotCupTable)], 0u);
    // Saved and reopened in the final: the cup goes on where it was.
    const TableState before = guest.State();
    const std::filesystem::path path = guest.folder() / "games" / "Pokalfinale.dat";
    ASSERT_TRUE(guest.SaveAndReopen(path)) << guest.failure();
    const TableState after = guest.State();
    EXPECT_TRUE(guest.inCompetition());
    EXPECT_EQ(after.matchDay, before.matchDay);
    EXPECT_EQ(after.pairing, before.pairing);
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_EQ(after.capitalCents, before.capitalCents);
    EXPECT_LE(league::ServerInstance->participants(), 4);
    ASSERT_TRUE(guest.RunUntil([&] { return guest.seasonOver(); }, "the cup's end")) << guest.failure();
    // The final was played to its last game.
    EXPECT_EQ(finalGames, cup.games);
    // The person played in every round, the final included.
    for (int round = 1; round <= cup.rounds; ++round) EXPECT_EQ(roundsPlayed.count(round), 1u) << "round " << round;
    EXPECT_GE(guest.resultLooks(), cup.rounds - 1);
    // The cup ends as the Skat cup does: the winner's dialog, once, with the
    // final's winner first, and no question about pairings still running.
    const auto* fourSeat = dynamic_cast<const ui::FourPlayerTableView*>(guest.table());
    ASSERT_NE(fourSeat, nullptr);
    EXPECT_EQ(fourSeat->lastEndDialog(), 133);
    ASSERT_EQ(endDialogs.size(), 1u);
    EXPECT_FALSE(endDialogs[0].second.empty());
    EXPECT_EQ(endDialogs[0].first, endDialogs[0].second);
    EXPECT_FALSE(guest.SawBox("aktive Paarungen")) << guest.boxes().back();
  }
}

// In the learning room the person opens "Manuelle Kartenverteilung"
// through the table's menu while the first deal's reservations are asked,
// lays out a deal by clicks (each seat one suit, in the pool's order) with
// the third seat as first leader, and plays it to its result.
void PlayADealLaidOutByHand(int gameKind, uint32_t seed) {
  Options o = Seeded(seed);
  o.gameKind = gameKind;
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 1, .mode = 1, .size = 4, .games = 4});
  auto table = [] { return dynamic_cast<ui::FourPlayerTableView*>(ui::WindowObjectTable[ui::kSlotTable]); };
  ASSERT_TRUE(guest.RunUntil([&] { return table() != nullptr && table()->phase() == ui::kPhaseBidding; },
                             "the first deal"))
      << guest.failure();
  // The person's clicks in the dialog, one a look: "Reset", then for each
  // suit its button and its cards, then the first leader and "OK".
  int clicks = 0;
  bool confirmed = false;
  int perSuit = 0;
  guest.SetDialogHook([&](host::WindowId d, const std::string& caption) {
    if (caption != "Manuelle Kartenverteilung") return false;
    auto* view = dynamic_cast<ui::FourPlayerManualDealView*>(ui::WindowObjectTable[ui::kSlotManualDeal]);
    if (view == nullptr) return false;
    perSuit = view->cardCount() / 4;
    const int step = clicks++;
    auto centre = [](const host::Rect& r) { return host::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    if (step == 0) {
      host::headless::ClickItem(d, ui::kDealReset);
    } else if (step <= 4 * (perSuit + 1)) {
      const int suit = (step - 1) / (perSuit + 1);
      const int k = (step - 1) % (perSuit + 1);
      if (k == 0) host::headless::ClickItem(d, ui::kDealKaro + suit);
      else host::headless::DoubleClick(d, centre(view->poolRect(suit * perSuit + k - 1)));
    } else if (step == 4 * (perSuit + 1) + 1) {
      host::headless::AcceptEntry(d, ui::kDealLeaderList, 2);
    } else {
      confirmed = view->AllDealt();
      host::headless::ClickItem(d, ui::kDealOk);
    }
    return true;
  });
  ASSERT_TRUE(guest.Menu(ui::kCmdFpManualDeal)) << "the distribution's menu item is disabled: " << guest.Situation();
  ASSERT_TRUE(guest.RunUntil([&] { return confirmed && ui::WindowTable[ui::kSlotManualDeal] == 0; },
                             "the deal laid out"))
      << guest.failure();
  guest.SetDialogHook({});
  EXPECT_FALSE(guest.SawBox("Tut mir leid")) << guest.boxes().back();
  ASSERT_NE(table(), nullptr) << "the table closed";
  doppelkopf::FourPlayerGame* game = table()->tableGame();
  int dealer = -1;
  game->GetDealer(dealer);
  EXPECT_EQ(dealer, 1);
  // Every seat holds its suit (no card is played yet).
  const int lowest = gameKind == 2 ? 1 : 9 - perSuit / 2;
  for (int seat = 0; seat < 4; ++seat)
    for (int i = 0; i < 12; ++i) {
      const int card = game->CoreBrain()->seats[seat].hand[i];
      if (card == 0) continue;
      EXPECT_EQ((card - 1) / 8, seat) << "seat " << seat << " holds card " << card;
      EXPECT_GE((card - 1) % 8 + 1, lowest) << "seat " << seat << " holds card " << card;
    }
  ASSERT_TRUE(guest.RunUntil([&] { return table()->phase() == ui::kPhaseGameOver; }, "the laid-out deal played"))
      << guest.failure();
  EXPECT_EQ(game->RowCount(), 1);
  EXPECT_EQ(platform::LoadI16(game->Row(0), doppelkopf::score_list::kDealer), 1);
}

TEST(RobotFourSeat, ADoppelkopfDealLaidOutByHandIsPlayed) { PlayADealLaidOutByHand(1, 24); }

TEST(RobotFourSeat, ASchafkopfDealLaidOutByHandIsPlayed) { PlayADealLaidOutByHand(2, 25); }

// A four-seat league saved in the middle of a deal (the questions before
// play, trick play) and opened again goes on with that deal: the person's
// cards, the trick and the pairing's games as they were; the season then
// runs to its end.
TEST(RobotFourSeat, ALeagueSavedInTheMiddleOfADealGoesOnWithIt) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind == 1 ? "Doppelkopf" : "Schafkopf");
    Options o = Seeded(uint32_t(60 + kind));
    o.gameKind = kind;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    guest.WantRoom({.room = 4, .mode = 2, .size = 5, .games = 4});
    guest.AnswerBox("gespeichert werden", host::Answer::No);
    ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition(); }, "the league")) << guest.failure();
    auto table = [] { return dynamic_cast<ui::FourPlayerTableView*>(ui::WindowObjectTable[ui::kSlotTable]); };
    auto trick = [&] { return table()->tableGame()->CoreBrain()->trickNumber; };
    struct Stop {
      const char* name;
      int phase;
      int trick;
    };
    int n = 0;
    for (const Stop& stop : {Stop{"the questions", ui::kPhaseBidding, 0}, Stop{"trick play", ui::kPhasePlaying, 3}}) {
      SCOPED_TRACE(stop.name);
      ASSERT_TRUE(guest.RunUntil([&] {
        return table() != nullptr && table()->phase() == stop.phase && trick() == stop.trick &&
               !table()->continuePending() && table()->tableGame()->RowCount() >= 1;
      }, stop.name)) << guest.failure();
      doppelkopf::FourPlayerGame* game = table()->tableGame();
      uint8_t before[12] = {};
      game->GetHand(before, 0);
      std::sort(before, before + 12);
      const int rows = game->RowCount();
      const int pairing = OwnTable() >= 0 ? league::ServerInstance->table(OwnTable())->pairing : -1;
      const auto path = guest.folder() / "games" / ("Mitten" + std::to_string(++n) + ".dat");
      ASSERT_TRUE(guest.SaveAndReopen(path)) << guest.failure();
      ASSERT_NE(table(), nullptr);
      EXPECT_EQ(table()->phase(), stop.phase);
      EXPECT_EQ(trick(), stop.trick);
      uint8_t after[12] = {};
      table()->tableGame()->GetHand(after, 0);
      std::sort(after, after + 12);
      EXPECT_TRUE(std::equal(before, before + 12, after)) << "another hand";
      EXPECT_EQ(table()->tableGame()->RowCount(), rows);
      ASSERT_GE(OwnTable(), 0);
      EXPECT_EQ(league::ServerInstance->table(OwnTable())->pairing, pairing);
    }
    ASSERT_TRUE(guest.RunUntil([&] { return guest.seasonOver(); }, "the season's end")) << guest.failure();
  }
}

// The competition's menu items that only a running league or cup offers.
std::string CompetitionItemsEnabled() {
  frame::UpdateMenus();
  std::string on;
  for (int id : {709, 710, 808, 809, 810, 811}) {
    if (host::IsMenuItemEnabled(ui::MainMenu, id)) on.append(" ").append(std::to_string(id));
  }
  return on;
}

// Leaving a four-seat competition once the person's pairing is over (the
// next pairing, the change of match day and the league's windows on
// offer): back at the reception none of the competition's items is left
// enabled.
TEST(RobotFourSeat, LeavingACompetitionClearsItsMenuItems) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind == 1 ? "Doppelkopf" : "Schafkopf");
    Options o = Seeded(uint32_t(40 + kind));
    o.gameKind = kind;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    guest.WantRoom({.room = 4, .mode = 2, .size = 5, .games = 4});
    guest.SetAfterPairing(AfterPairing::Wait);
    ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition(); }, "the league")) << guest.failure();
    ASSERT_TRUE(guest.RunUntil([&] { return CompetitionItemsEnabled().find("710") != std::string::npos; },
                               "the pairing's end"))
        << guest.failure();
    EXPECT_EQ(CompetitionItemsEnabled(), " 709 710 808 809");
    ASSERT_TRUE(guest.Menu(ui::kCmdFpReception)) << guest.Situation();
    ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest); }, "the reception")) << guest.failure();
    EXPECT_EQ(game::ServerTableActive, 0);
    EXPECT_EQ(CompetitionItemsEnabled(), "") << "enabled at the reception";
    ASSERT_TRUE(guest.Settle()) << guest.failure();
    EXPECT_EQ(CompetitionItemsEnabled(), "") << "enabled at the reception";
  }
}

// Leaving a four-seat league in trick play costs the entrance only.
TEST(RobotFourSeat, LeavingALeagueInPlayCostsTheEntranceOnly) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind == 1 ? "Doppelkopf" : "Schafkopf");
    Options o = Seeded(uint32_t(44 + kind));
    o.gameKind = kind;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    guest.WantRoom({.room = 4, .mode = 2, .size = 5, .games = 4});
    ASSERT_TRUE(guest.RunUntil(
        [&] { return guest.inCompetition() && guest.gamesSeen() >= 1 && guest.phase() == ui::kPhasePlaying; },
        "a league game in play"))
        << guest.failure();
    const double capital = guest.capital();
    ASSERT_TRUE(guest.Menu(ui::kCmdFpReception)) << guest.Situation();
    ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest); }, "the reception")) << guest.failure();
    EXPECT_EQ(guest.capital(), capital);
  }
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

// The boxes of missing pictures the program showed since box `from`.
std::string MissingPictures(const Guest& guest, size_t from) {
  std::string missing;
  for (size_t i = from; i < guest.boxes().size(); ++i)
    if (guest.boxes()[i].find("Pict fehlt") != std::string::npos) missing += guest.boxes()[i] + "; ";
  return missing;
}

// A settings file damaged (or edited by hand) in words the program cannot
// use: the program repairs them to their defaults, keeps everything else,
// and deals at a table that has all its pictures. Word 1800 would select
// room pictures that do not exist, a Grand Ouvert base outside 24/30/36
// leaves no bid list, a room size outside 0..3 no layout, and word 1654
// waits for a remote server so that no table ever opens.
TEST(RobotFrame, DamagedSettingsWordsAreRepairedAndTheEveningGoesOn) {
  struct Case {
    int offset;
    int16_t stored;
    int16_t repaired;
  };
  // The Grand Ouvert cases first: the bid list, once chosen, is kept by the
  // whole process.
  const Case cases[] = {
      {Preferences::kGrandOuvertBase, 25, 36}, {Preferences::kGrandOuvertBase, 0, 36},
      {Preferences::kNeedsReserved, 1, 0},     {Preferences::kNeedsReserved, -300, 0},
      {Preferences::kRoomSize, 7, -1},         {Preferences::kRoomSize, -1, -1},
      {Preferences::kServerFlag, 1, 0},
  };
  const auto play = [](const Case& c) {
    Options o = Seeded(41);
    o.settings = [&c](Preferences& s) {
      s.SetPlayerName(0, "Ilse");
      s.SetI32(Preferences::kSkatStatistics, 77);
      s.SetI16(c.offset, c.stored);
    };
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    Preferences& settings = *platform::ProgramSettings();
    if (c.repaired >= 0) EXPECT_EQ(settings.I16(c.offset), c.repaired);
    else EXPECT_TRUE(settings.RoomSize() >= 0 && settings.RoomSize() <= 3) << settings.RoomSize();
    EXPECT_EQ(settings.PlayerName(0), "Ilse");
    EXPECT_EQ(settings.I32(Preferences::kSkatStatistics), 77);
    guest.WantRoom({.room = 2, .mode = 1, .size = 4, .games = 4});
    ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows >= 2; }, "two deals in Freizeit")) << guest.failure();
    EXPECT_EQ(MissingPictures(guest, 0), "");
    ui::SkatTableViewWin* v = guest.skatTable();
    ASSERT_NE(v, nullptr);
    EXPECT_NE(v->BackgroundPicture(), nullptr);
    EXPECT_NE(v->TablePicture(), nullptr);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "word " << c.offset << " = " << c.stored);
    play(c);
  }
}

// The same damage in the settings block of a saved game: opening it
// repairs the word and the table keeps its pictures.
TEST(RobotFrame, ASavedGameWithADamagedSettingsWordOpensWithItRepaired) {
  Guest guest(Seeded(42));
  ASSERT_TRUE(guest.Start()) << guest.failure();
  guest.WantRoom({.room = 2, .mode = 1, .size = 4, .games = 4});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.phase() == ui::kPhasePlaying; }, "a game")) << guest.failure();
  Preferences& settings = *platform::ProgramSettings();
  settings.SetI16(Preferences::kNeedsReserved, 1);
  settings.SetI16(Preferences::kGrandOuvertBase, 31);
  const std::filesystem::path saved = guest.folder() / "Beschaedigt.dat";
  ASSERT_TRUE(guest.SaveAs(saved)) << guest.Situation();
  ASSERT_TRUE(guest.Settle()) << guest.failure();
  settings.SetI16(Preferences::kNeedsReserved, 0);
  settings.SetI16(Preferences::kGrandOuvertBase, 36);
  const size_t boxesBefore = guest.boxes().size();
  guest.AnswerBox("gespeichert werden", host::Answer::No);
  ASSERT_TRUE(guest.Open(saved)) << guest.Situation();
  ASSERT_TRUE(guest.Settle()) << guest.failure();
  EXPECT_EQ(settings.I16(Preferences::kNeedsReserved), 0);
  EXPECT_EQ(settings.I16(Preferences::kGrandOuvertBase), 36);
  const int rows = guest.State().rows;
  ASSERT_TRUE(guest.RunUntil([&] { return guest.State().rows >= rows + 1; }, "a deal after opening")) << guest.failure();
  EXPECT_EQ(MissingPictures(guest, boxesBefore), "");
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

namespace robot {
namespace {

// Whether the Skat table shows its room and the person's cards as drawn
// now: the table area mostly coloured (the room's picture, not a white
// sheet), every card of the hand showing more than white at its place.
std::string TableAndHandDrawn(const Guest& guest) {
  ui::SkatTableViewWin* v = guest.skatTable();
  if (v == nullptr || ui::TableWindow == 0) return "no Skat table";
  if (platform::ProgramSettings()->I16(Preferences::kRoomPictures) != 0 &&
      (v->BackgroundPicture() == nullptr || v->TablePicture() == nullptr))
    return "the table's pictures are missing";
  const QImage& image = host::WindowImage(ui::TableWindow);
  const auto coloured = [&](const host::Rect& r, int step) {
    int n = 0, all = 0;
    for (int y = std::max(0, r.top + 2); y < std::min(image.height(), r.bottom - 2); y += step) {
      for (int x = std::max(0, r.left + 2); x < std::min(image.width(), r.right - 2); x += step) {
        ++all;
        if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
      }
    }
    return std::pair<int, int>{n, all};
  };
  host::Rect area;
  v->GetTableAreaRect(area);
  const auto [table, samples] = coloured(area, 7);
  if (samples == 0 || table * 2 < samples) return "the table area is drawn white";
  uint8_t hand[10] = {};
  v->skatGame()->GetHand(hand, 0);
  for (int i = 0; i < 10; ++i) {
    if (hand[i] == 0) continue;
    if (coloured(v->handRect(i), 3).first <= 10) return "card " + std::to_string(i) + " of the hand is not drawn";
  }
  return {};
}

// A long evening: rooms one after the other with several deals each, the
// restaurant, saving and opening, the cemetery, "Schließen" and "Neu", and
// Freizeit again. The table and the hand are drawn at every deal and the
// program's memory blocks stay as many as after the first room.
TEST(RobotFrame, ALongEveningKeepsTheTableDrawn) {
  namespace fs = std::filesystem;
  Options o = Seeded(31);
  o.capital = 5000000.0;
  o.bidPercent = 60;
  Guest guest(o);
  ASSERT_TRUE(guest.Start()) << guest.failure();
  int drawnChecks = 0;
  guest.AddCheck([&] {
    ui::SkatTableViewWin* v = guest.skatTable();
    if (v == nullptr || v->phase() != ui::kPhasePlaying || !v->LocalSeatsTurn()) return std::string();
    ++drawnChecks;
    return TableAndHandDrawn(guest);
  });
  const auto rowsAtLeast = [&](int n) { return [&guest, n] { return guest.State().rows >= n; }; };
  const auto toReception = [&] {
    guest.AnswerBox("verlassen", host::Answer::Ok);
    ASSERT_TRUE(guest.Menu(712)) << guest.Situation();
    ASSERT_TRUE(guest.RunUntil([&] { return AtReception(guest) || guest.phase() == ui::kPhaseCemetery; },
                               "the reception"))
        << guest.failure();
  };

  guest.WantRoom({.room = 2, .mode = 1, .size = 4, .games = 4});
  ASSERT_TRUE(guest.RunUntil(rowsAtLeast(3), "three deals in Freizeit")) << guest.failure();
  const int blocksAfterFirstRoom = platform::LiveHandleCount();
  toReception();
  ASSERT_TRUE(AtReception(guest));
  ASSERT_TRUE(guest.PressAtReception(ui::kItemMeal)) << guest.Situation();
  ASSERT_TRUE(guest.Settle()) << guest.failure();

  guest.WantRoom({.room = 3, .mode = 1, .size = 4, .games = 4});
  ASSERT_TRUE(guest.RunUntil(rowsAtLeast(2), "two deals in the club")) << guest.failure();
  ASSERT_TRUE(guest.RunUntil([&] { return guest.phase() == ui::kPhasePlaying; }, "a game in the club"))
      << guest.failure();
  const fs::path saved = guest.folder() / "Abend.dat";
  ASSERT_TRUE(guest.SaveAs(saved)) << guest.Situation();
  ASSERT_TRUE(guest.Settle()) << guest.failure();
  ASSERT_TRUE(fs::exists(saved));
  const int rows = guest.State().rows;
  ASSERT_TRUE(guest.RunUntil(rowsAtLeast(rows + 2), "two more deals")) << guest.failure();
  guest.AnswerBox("gespeichert werden", host::Answer::No);
  ASSERT_TRUE(guest.Open(saved)) << guest.Situation();
  ASSERT_TRUE(guest.Settle()) << guest.failure();
  ASSERT_TRUE(guest.RunUntil(rowsAtLeast(rows + 1), "a deal after opening")) << guest.failure();
  toReception();

  // A cup in Abenteuer, left in the middle: the cemetery.
  guest.WantRoom({.room = 7, .mode = 8, .size = 2, .games = 4});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition() && guest.State().rows >= 1; }, "a cup game"))
      << guest.failure();
  ASSERT_TRUE(guest.Menu(712)) << guest.Situation();
  ASSERT_TRUE(guest.RunUntil([&] { return guest.phase() == ui::kPhaseCemetery; }, "the cemetery"))
      << guest.failure();

  // "Schließen" and "Neu", then Freizeit once more.
  ASSERT_TRUE(guest.Menu(frame::kCmdClose)) << guest.Situation();
  ASSERT_TRUE(guest.Settle()) << guest.failure();
  ASSERT_TRUE(guest.Menu(frame::kCmdNew)) << guest.Situation();
  ASSERT_TRUE(guest.RunUntil([&] { return guest.table() != nullptr; }, "the new table")) << guest.failure();
  guest.WantRoom({.room = 2, .mode = 1, .size = 4, .games = 4});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.skatTable() != nullptr && guest.State().rows >= 2; },
                             "two deals in Freizeit after Neu"))
      << guest.failure();
  ASSERT_TRUE(guest.RunUntil([&] { return guest.phase() == ui::kPhasePlaying && guest.skatTable()->LocalSeatsTurn(); },
                             "the person's card"))
      << guest.failure();
  EXPECT_EQ(TableAndHandDrawn(guest), "");
  EXPECT_GE(drawnChecks, 5);
  EXPECT_LE(platform::LiveHandleCount(), blocksAfterFirstRoom + 40)
      << "memory blocks after the first room: " << blocksAfterFirstRoom;
}

}  // namespace
}  // namespace robot
