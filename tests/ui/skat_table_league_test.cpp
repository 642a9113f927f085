// A league and a cup played at the Skat table window: the person's games
// go through the table's own controls (pass, take the skat, declare, play
// a card, "Weiter", next game) while the competition server deals, plays
// the computer seats and books the results.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include "game/score_sheet.h"
#include "game/self_play.h"
#include "game/saved_game.h"
#include "league/game_server.h"
#include "skat_player/situation.h"
#include "ui/skat_table/skat_table_window.h"
#include "table_fixture.h"

namespace ui_test {
namespace {

using league::GameServer;

class LeagueAtTheTable : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    game::SetSelfPlayRules(settings_);
    settings_.SetI16(platform::Preferences::kDiscardedLost, 0);
    settings_.SetPlayerName(0, "Anna");
    settings_.SetPlayerName(1, "Bert");
    settings_.SetPlayerName(2, "Carla");
  }
  void TearDown() override {
    if (server_) server_->AttachSeatWindow(nullptr);
    CloseTable();
    league::ServerInstance = nullptr;
    server_.reset();
    league::ServerModeFlag = 0;
    game::ServerTableActive = 0;
    league::SetNoticeHook({});
    TableTest::TearDown();
  }

  // Opens the table and enters the competition as the frame's room entry does.
  void Enter(int16_t mode, int participants, int games) {
    settings_.SetI16(platform::Preferences::kPlayMode, mode);
    settings_.SetI16(platform::Preferences::kLeaguePlayers, int16_t(participants));
    settings_.SetI16(platform::Preferences::kGamesPerPairing, int16_t(games));
    settings_.SetI32(platform::Preferences::kMatchDays, 28);
    league::SetNoticeHook([this](int, int item, std::string_view) { notices_.push_back(item); });
    league::ServerModeFlag = 1;
    game::ServerTableActive = 1;
    server_ = std::make_unique<league::LeagueServer>();
    league::ServerInstance = server_.get();
    server_->SetRandomSource([this] { return draws_(); });
    server_->SetGameRandomSource([this] { return deals_(); });
    server_->Start(&game_, &settings_, nullptr, nullptr, nullptr);
    server_->SetGameKind(0);
    OpenTable(0);
    server_->ResetForMode();
    server_->ConnectWindow(view_, true);
    server_->AttachSeatWindow(view_->SeatLink());
    server_->StartCompetition(true);
  }

  bool Enabled(int item) { return host::IsItemVisible(window_, item) && host::IsItemEnabled(window_, item); }

  // What a person does at the table in the state it shows: bids or holds
  // up to 20, then passes; declares a game won as a Grand Hand, plays the first card the rules
  // allow, acknowledges every trick and game, and after a pairing asks for
  // the change of match day.
  void PersonActs() {
    game::SkatGame& g = game_;
    switch (view_->phase()) {
      case ui::kPhaseBidding:
        if (Enabled(ui::kItemLeaveSkat)) {
          view_->Command(ui::kItemLeaveSkat);
          ++declared_;
        } else if (g.currentBid() < 20 && Enabled(ui::kItemHigher)) {
          view_->Command(ui::kItemHigher);
          ++bids_;
        } else if (g.currentBid() < 20 && Enabled(ui::kItemHold)) {
          view_->Command(ui::kItemHold);
          ++bids_;
        } else if (Enabled(ui::kItemPass)) {
          view_->Command(ui::kItemPass);
          ++passes_;
        }
        break;
      case ui::kPhaseDeclaring:
        if (const host::WindowId combo = host::GetDialogItem(window_, ui::kItemGameList)) host::SetSelection(combo, 5);
        view_->Command(g.IsHandGame() ? ui::kItemBegin : ui::kItemDiscard);
        break;
      case ui::kPhasePlaying:
        if (view_->continuePending()) {
          view_->Command(ui::kItemContinue);
        } else if (view_->LocalSeatsTurn()) {
          for (int place = 1; place <= 10; ++place) {
            const int card = view_->CardAtPlace(place);
            if (card == 0) continue;
            bool continuing = true;
            if (view_->PlayCard(card, continuing)) {
              ++cards_;
              break;
            }
          }
        }
        break;
      case ui::kPhaseGameOver:
        if (view_->seriesEnded()) {
          if (!pairingSeen_) {
            pairingSeen_ = true;
            server_->SendSeatRequest(3, 0);
          }
          // The change of match day (league) or cup round, from the menu.
          server_->SendSeatRequest(4, 0);
        } else if (Enabled(ui::kItemNewDeal)) {
          view_->Command(ui::kItemNewDeal);
        }
        break;
      default:
        break;
    }
    if (!view_->seriesEnded()) pairingSeen_ = false;
  }

  template <typename Done>
  bool Run(Done done, int steps = 60000) {
    for (int i = 0; i < steps; ++i) {
      if (done()) return true;
      server_->Idle();
      PersonActs();
    }
    return done();
  }
  // What the table and the server wait for (printed when a run stalls).
  std::string State() {
    std::string out = "phase " + std::to_string(view_->phase()) + " day " + std::to_string(server_->matchDay()) +
                      " tables " + std::to_string(server_->tableCount());
    const int ti = server_->FindTableOfPlayer(server_->ownPlayer());
    if (ti >= 0) {
      const league::ServerTable& t = *server_->table(ti);
      out += " state " + std::to_string(t.state) + " waiting " + std::to_string(t.waiting) + " passed " +
             std::to_string(t.passed[0]) + std::to_string(t.passed[1]) + std::to_string(t.passed[2]) + " seat " +
             std::to_string(server_->SeatOfPlayer(server_->ownPlayer()));
    }
    out += " view passed " + std::to_string(view_->passed(0)) + std::to_string(view_->passed(1)) +
           std::to_string(view_->passed(2)) + " dealer " + std::to_string(game_.dealer()) + " bid " +
           std::to_string(game_.currentBid()) + " cards " + std::to_string(cards_) + " passes " +
           std::to_string(passes_);
    return out;
  }

  bool AllFinished() {
    const league::PairingList* list = server_->pairings();
    if (list == nullptr || list->count() == 0) return false;
    for (int i = 0; i < list->count(); ++i) {
      if (!list->Finished(i)) return false;
    }
    return true;
  }

  std::unique_ptr<league::LeagueServer> server_;
  game::testing::SeededRandom draws_{11};
  game::testing::SeededRandom deals_{23};
  std::vector<int> notices_;
  int passes_ = 0, bids_ = 0, cards_ = 0, declared_ = 0;
  bool pairingSeen_ = false;
};

TEST_F(LeagueAtTheTable, ALeagueIsPlayedToItsEnd) {
  Enter(league::kModeLeague, 4, 2);
  GameServer& s = *server_;
  ASSERT_EQ(s.ownPlayer(), 0);
  ASSERT_GT(s.matchDays(), 1);
  EXPECT_EQ(view_->phase(), ui::kPhaseBidding) << "the first deal reaches the table";
  const int days = s.matchDays();
  std::set<int> daysSeen;
  ASSERT_TRUE(Run([&] {
    if (s.tableCount() > 0) daysSeen.insert(s.matchDay());
    return AllFinished() && s.matchDay() > days && s.tableCount() == 0;
  })) << State();
  // The person sits out one match day of four players.
  EXPECT_EQ(int(daysSeen.size()), days - 1);
  EXPECT_GT(passes_, 0);
  EXPECT_GT(bids_, 0);
  EXPECT_GT(declared_, 0) << "the person declares a game of its own";
  EXPECT_GT(cards_, 0);
  // Every pairing holds its games, and the person's own ones were played
  // at the table: the table's sheet of the last one is the server's.
  const league::PairingList& list = *s.pairings();
  int own = 0;
  for (int i = 0; i < list.count(); ++i) {
    bool person = false;
    for (int k = 0; k < 3; ++k) person = person || list.Player(i, k) == 0;
    if (!person) continue;
    ++own;
    EXPECT_EQ(game::sheet::RowCount(list.result(i).data()), 2) << i;
  }
  EXPECT_EQ(own, 3);
  EXPECT_EQ(view_->lastEndDialog(), 134) << "the league's end dialog";
  // Each standing counts the pairings its player took part in.
  int booked = 0;
  for (int i = 0; i < s.standings()->count(); ++i) booked += s.standings()->Pairings(i);
  EXPECT_EQ(booked, 3 * list.count());
  const uint8_t* tableSheet = static_cast<const uint8_t*>(game_.scoreSheet());
  ASSERT_NE(tableSheet, nullptr);
  EXPECT_EQ(game::sheet::RowCount(tableSheet), 2);
  int last = -1;
  for (int i = 0; i < list.count(); ++i) {
    for (int k = 0; k < 3; ++k) {
      if (list.Player(i, k) == 0 && (last < 0 || list.MatchDay(i) > list.MatchDay(last))) last = i;
    }
  }
  ASSERT_GE(last, 0);
  // The table books what the server delivered: the same totals, seen from
  // the person's seat.
  std::multiset<int32_t> atTable, atServer;
  for (int seat = 0; seat < 3; ++seat) {
    atTable.insert(game::sheet::Total(tableSheet, seat));
    atServer.insert(game::sheet::Total(list.result(last).data(), seat));
  }
  EXPECT_EQ(atTable, atServer);
  // The title names the match day of the person's last pairing.
  EXPECT_EQ(view_->competitionMatchDay(), list.MatchDay(last));
  EXPECT_NE(host::GetWindowText(window_).find(std::to_string(list.MatchDay(last))), std::string::npos)
      << host::GetWindowText(window_);
}

TEST_F(LeagueAtTheTable, ACupWithItsRepechageReachesTheWinner) {
  Enter(league::kModeCup, 6, 1);
  GameServer& s = *server_;
  ASSERT_EQ(s.ownPlayer(), 0);
  bool repechage = false;
  ASSERT_TRUE(Run([&] {
    repechage = repechage || s.repechageRunning() != 0;
    return s.participants() <= 3 && AllFinished() && s.tableCount() == 0;
  })) << State();
  EXPECT_GT(cards_, 0);
  EXPECT_EQ(s.participants(), 3);
  EXPECT_EQ(view_->lastEndDialog(), 133) << "the cup's end dialog";
}

// Saved after the person's first pairing and opened again into a fresh
// competition object, the league ends with the standings of the run that
// was never interrupted.
TEST_F(LeagueAtTheTable, ASavedLeagueContinuesToTheSameEnd) {
  auto finish = [this] {
    return Run([&] { return AllFinished() && server_->matchDay() > server_->matchDays() && server_->tableCount() == 0; });
  };
  Enter(league::kModeLeague, 4, 2);
  ASSERT_TRUE(finish());
  const std::vector<uint8_t> uninterrupted = server_->standings()->bytes();

  CloseTable();
  server_.reset();
  draws_ = game::testing::SeededRandom{11};
  deals_ = game::testing::SeededRandom{23};
  game_.SetRandomSource([this] { return random_(); });
  Enter(league::kModeLeague, 4, 2);
  ASSERT_TRUE(Run([&] { return view_->seriesEnded() && server_->tableCount() == 0; }));
  ASSERT_FALSE(AllFinished()) << "saved in the middle of the season";
  const int dayAtSave = server_->matchDay();
  game::CompetitionData saved;
  server_->StoreSavedData(saved);
  // The program opens the file: a new competition object takes the lists.
  server_->AttachSeatWindow(nullptr);
  server_ = std::make_unique<league::LeagueServer>();
  league::ServerInstance = server_.get();
  server_->SetRandomSource([this] { return draws_(); });
  server_->SetGameRandomSource([this] { return deals_(); });
  server_->Start(&game_, &settings_, nullptr, nullptr, nullptr);
  server_->SetGameKind(0);
  ASSERT_TRUE(server_->RestoreSavedData(saved));
  server_->ReopenAfterRestore(view_, view_->SeatLink());
  EXPECT_EQ(server_->ownPlayer(), 0);
  EXPECT_EQ(server_->matchDay(), dayAtSave);
  ASSERT_TRUE(finish());
  EXPECT_EQ(server_->standings()->bytes(), uninterrupted);
}

// The program opens a saved game: a new competition object takes the
// saved lists and reopens the tables with the table's own game as it was.
void LeagueAtTheTableReopen(std::unique_ptr<league::LeagueServer>& server, const game::CompetitionData& saved,
                            game::SkatGame& game, platform::Preferences& settings,
                            game::testing::SeededRandom& draws, game::testing::SeededRandom& deals) {
  server->AttachSeatWindow(nullptr);
  server = std::make_unique<league::LeagueServer>();
  league::ServerInstance = server.get();
  server->SetRandomSource([&draws] { return draws(); });
  server->SetGameRandomSource([&deals] { return deals(); });
  server->Start(&game, &settings, nullptr, nullptr, nullptr);
  server->SetGameKind(0);
  ASSERT_TRUE(server->RestoreSavedData(saved));
}

// What a deal in trick play is: the seats' cards, the trick on the table,
// who leads and who declares, and the tricks played.
std::vector<int> DealState(const game::SkatGame& g) {
  const skat_player::SkatSituation& sit = g.situation();
  std::vector<int> out;
  for (int seat = 0; seat < 3; ++seat) {
    std::multiset<int> cards(sit.Seat(seat).cards.begin(), sit.Seat(seat).cards.end());
    out.insert(out.end(), cards.begin(), cards.end());
    out.push_back(sit.trickCard[size_t(seat)]);
  }
  out.push_back(sit.leader);
  out.push_back(sit.declarer);
  out.push_back(sit.trickNumber);
  return out;
}

std::multiset<int> HandOf(ui::SkatTableViewWin& view) {
  std::multiset<int> cards;
  for (int place = 1; place <= 10; ++place) {
    if (view.CardAtPlace(place) != 0) cards.insert(view.CardAtPlace(place));
  }
  return cards;
}

// Saved while the person plays a card of the pairing (from its third
// trick on, or in its last) and opened again: the deal goes on where it
// stood, on the table's side too, and the pairing ends with its two games.
class LeagueSavedInTrickPlay : public LeagueAtTheTable, public ::testing::WithParamInterface<int> {};

TEST_P(LeagueSavedInTrickPlay, ADealSavedInTrickPlayGoesOnWhereItStood) {
  const int trick = GetParam();
  Enter(league::kModeLeague, 4, 2);
  ASSERT_TRUE(Run([&] {
    return view_->phase() == ui::kPhasePlaying && game_.situation().trickNumber >= trick && view_->LocalSeatsTurn() &&
           game::sheet::RowCount(game_.scoreSheet()) < 2;
  })) << State();
  const int tricks = game_.situation().trickNumber;
  const std::multiset<int> hand = HandOf(*view_);
  ASSERT_EQ(hand.size(), size_t(11 - tricks));
  const int pairing = server_->table(server_->FindTableOfPlayer(0))->pairing;
  game::CompetitionData saved;
  server_->StoreSavedData(saved);
  LeagueAtTheTableReopen(server_, saved, game_, settings_, draws_, deals_);
  ASSERT_TRUE(server_->ReopenAfterRestore(view_, view_->SeatLink(), ui::kPhasePlaying));
  view_->ContinueRestoredDeal();
  ASSERT_EQ(server_->tableCount(), 1);
  const league::ServerTable& t = *server_->table(0);
  EXPECT_EQ(t.pairing, pairing);
  EXPECT_EQ(t.state, league::kTablePlay);
  EXPECT_EQ(t.game->situation().trickNumber, tricks);
  EXPECT_EQ(DealState(*t.game), DealState(game_)) << "the table holds the person's deal";
  EXPECT_EQ(view_->phase(), ui::kPhasePlaying);
  EXPECT_EQ(HandOf(*view_), hand);
  // The deal and the pairing's second game are played; the pairing holds
  // exactly its two games, and the table booked what the server booked
  // (looked at when the pairing's end reaches the table).
  bool ended = false;
  for (int i = 0; i < 60000 && !ended; ++i) {
    server_->Idle();
    ended = view_->seriesEnded();
    if (!ended) PersonActs();
  }
  ASSERT_TRUE(ended) << State();
  ASSERT_TRUE(server_->pairings()->Finished(pairing));
  const std::vector<uint8_t>& result = server_->pairings()->result(pairing);
  EXPECT_EQ(game::sheet::RowCount(result.data()), 2);
  std::multiset<int32_t> atTable, atServer;
  for (int seat = 0; seat < 3; ++seat) {
    atTable.insert(game::sheet::Total(game_.scoreSheet(), seat));
    atServer.insert(game::sheet::Total(result.data(), seat));
  }
  EXPECT_EQ(atTable, atServer);
}

INSTANTIATE_TEST_SUITE_P(Tricks, LeagueSavedInTrickPlay, ::testing::Values(3, 10));

// Saved after the first game of a pairing and opened again: the table's
// sheet keeps the game and the pairing ends with exactly its two games.
TEST_F(LeagueAtTheTable, APairingOpenedAgainKeepsItsGamesOnTheTable) {
  Enter(league::kModeLeague, 4, 2);
  ASSERT_TRUE(Run([&] { return game::sheet::RowCount(game_.scoreSheet()) == 1 && view_->phase() == ui::kPhaseBidding; }))
      << State();
  std::vector<int32_t> totals;
  for (int seat = 0; seat < 3; ++seat) totals.push_back(game::sheet::Total(game_.scoreSheet(), seat));
  const int pairing = server_->table(server_->FindTableOfPlayer(0))->pairing;
  game::CompetitionData saved;
  server_->StoreSavedData(saved);
  LeagueAtTheTableReopen(server_, saved, game_, settings_, draws_, deals_);
  EXPECT_FALSE(server_->ReopenAfterRestore(view_, view_->SeatLink(), ui::kPhaseBidding));
  ASSERT_EQ(game::sheet::RowCount(game_.scoreSheet()), 1);
  for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(game::sheet::Total(game_.scoreSheet(), seat), totals[size_t(seat)]);
  bool ended = false;
  for (int i = 0; i < 60000 && !ended; ++i) {
    server_->Idle();
    ended = view_->seriesEnded();
    if (!ended) PersonActs();
  }
  ASSERT_TRUE(ended) << State();
  const std::vector<uint8_t>& result = server_->pairings()->result(pairing);
  EXPECT_EQ(game::sheet::RowCount(result.data()), 2);
  EXPECT_EQ(game::sheet::RowCount(game_.scoreSheet()), 2);
  for (int seat = 0; seat < 3; ++seat) {
    EXPECT_EQ(game::sheet::Total(game_.scoreSheet(), seat), game::sheet::Total(result.data(), seat)) << seat;
  }
}

// The result of a game at the competition table names the declarer's card
// points: at least 61 for a won suit or Grand game, at most 60 for a lost
// one, whoever declared.
TEST_F(LeagueAtTheTable, TheResultNamesTheDeclarersCardPoints) {
  Enter(league::kModeLeague, 4, 2);
  int checked = 0;
  int lastRows = 0;
  for (int i = 0; i < 60000 && checked < 4 && server_->matchDay() <= server_->matchDays(); ++i) {
    server_->Idle();
    const int rows = game::sheet::RowCount(game_.scoreSheet());
    if (view_->phase() == ui::kPhaseGameOver && rows > lastRows) {
      const game::sheet::ScoreRow row = game::sheet::ReadRow(game_.scoreSheet(), rows - 1);
      const int kind = game_.situation().kind;
      if (kind != game::kKindNull && kind != game::kKindRamsch && (row.gameMask & game::kMaskAllPassed) == 0) {
        host::RecordDrawnTexts(true);
        Paint();
        host::RecordDrawnTexts(false);
        int points = -1;
        for (const host::DrawnText& t : host::DrawnTexts()) {
          const size_t at = t.text.find(" mit ");
          if (at != std::string::npos && t.text.find(" Augen.") != std::string::npos) {
            points = std::atoi(t.text.c_str() + at + 5);
          }
        }
        const bool won = row.won != 0;
        ASSERT_GE(points, 0) << "a result line with card points";
        EXPECT_EQ(points >= 61, won) << points << " points, declarer " << row.seat;
        ++checked;
      }
    }
    lastRows = rows;
    PersonActs();
  }
  EXPECT_GT(checked, 0);
}

// A computer declarer that is still choosing its game is named in its
// bubble; its declaration then starts the play.
TEST_F(LeagueAtTheTable, TheDeclarerStillDecidingIsNamed) {
  Enter(league::kModeLeague, 4, 2);
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  char name[256] = {};
  game_.GetPlayerNameC(name, 2);
  view_->OnSeatDeclared(0, -1, -1, 2);
  EXPECT_EQ(view_->seatSpeech(2), "Herr/Frau " + std::string(name) + " ist der Einzelspieler.");
  EXPECT_EQ(view_->phase(), ui::kPhaseBidding);
}

// A deal saved in the bidding is dealt afresh: the running table's bidding
// steps are not part of the saved game.
TEST_F(LeagueAtTheTable, ADealSavedInTheBiddingIsDealtAfresh) {
  Enter(league::kModeLeague, 4, 2);
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  game::CompetitionData saved;
  server_->StoreSavedData(saved);
  LeagueAtTheTableReopen(server_, saved, game_, settings_, draws_, deals_);
  EXPECT_FALSE(server_->ReopenAfterRestore(view_, view_->SeatLink(), ui::kPhaseBidding));
  ASSERT_EQ(server_->tableCount(), 1);
  EXPECT_EQ(server_->table(0)->state, league::kTableBidding);
  EXPECT_EQ(view_->phase(), ui::kPhaseBidding);
  EXPECT_EQ(game::sheet::RowCount(game_.scoreSheet()), 0);
}

}  // namespace
}  // namespace ui_test
