// Four-seat leagues and cups played at the Doppelkopf and the Schafkopf
// table window: the competition server deals each game of the person's
// pairing, the table's own game plays it (the person through the table's
// controls, by simulated input), every game's end goes back to the server,
// and the server books the pairings into the standings.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "doppelkopf/doppelkopf_game.h"
#include "../game/game_fixture.h"
#include "game/saved_game.h"
#include "game/self_play.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/headless/headless.h"
#include "host/text.h"
#include "host/window.h"
#include "league/four_player_simulation.h"
#include "league/game_server.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/doppelkopf_table/doppelkopf_table_view.h"
#include "ui/doppelkopf_table/doppelkopf_table_window.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"
#include "ui/schafkopf_table/schafkopf_table_window.h"
#include "ui/skat_table/skat_table_window.h"
#include "four_player_table_fixture.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using platform::Preferences;
namespace sl = doppelkopf::score_list;

class FourSeatLeagueAtTheTable : public FourPlayerTableBase {
 protected:
  void SetUp() override {
    FourPlayerTableBase::SetUp();
    settings_.SetPlayerName(0, "Anna");
    platform::DoppelkopfRules::SetDefaults(dokoRules_.data());
    platform::SchafkopfRules::SetDefaults(schafRules_.data());
  }
  void TearDown() override {
    if (server_) server_->AttachSeatWindow(nullptr);
    CloseTable();
    league::ServerInstance = nullptr;
    server_.reset();
    league::ServerModeFlag = 0;
    game::ServerTableActive = 0;
    league::SetNoticeHook({});
    FourPlayerTableBase::TearDown();
  }

  // Opens the table of game kind 1 (Doppelkopf) or 2 (Schafkopf) and enters
  // the competition as the frame's room entry does.
  void Enter(int kind, int16_t mode, int participants, int games, uint32_t seed) {
    kind_ = kind;
    settings_.SetI16(Preferences::kPlayMode, mode);
    settings_.SetI16(Preferences::kLeaguePlayers, int16_t(participants));
    settings_.SetI16(Preferences::kGamesPerPairing, int16_t(games));
    settings_.SetI32(Preferences::kMatchDays, 28);
    league::SetNoticeHook([this](int, int item, std::string_view) { notices_.push_back(item); });
    league::ServerModeFlag = 1;
    game::ServerTableActive = 1;
    platform::SeedRandom(seed);
    MakeServer();
    OpenTable();
    server_->ResetForMode();
    server_->ConnectWindow(table_, true);
    server_->AttachSeatWindow(table_->SeatLink());
    server_->StartCompetition(true);
  }
  void MakeServer() {
    if (server_) server_->AttachSeatWindow(nullptr);
    server_ = std::make_unique<league::LeagueServer>();
    league::ServerInstance = server_.get();
    server_->SetRandomSource([this] { return draws_(); });
    server_->Start(nullptr, &settings_, dokoRules_.data(), schafRules_.data(), nullptr);
    server_->SetGameKind(kind_);
  }
  void OpenTable() {
    CloseTable();
    SetRoomSize(ui::kRoomMedium);
    if (kind_ == 1) {
      doko_.Start(&settings_, dokoRules_.data(), false, true);
      window_ = ui::OpenDoppelkopfTableWindow(&doko_, &settings_, main_, true, false);
      table_ = ui::CurrentDoppelkopfTable();
    } else {
      schaf_.Start(&settings_, schafRules_.data(), dokoRules_.data(), false);
      window_ = ui::OpenSchafkopfTableWindow(&schaf_, &settings_, main_, true, false);
      table_ = ui::CurrentSchafkopfTable();
    }
    ASSERT_NE(window_, 0u);
    ASSERT_NE(table_, nullptr);
    const uint8_t seats[4] = {0, 1, 1, 1};
    game().SetComputerSeats(seats);
    Dispatch();
  }
  void ForgetView() override { table_ = nullptr; }
  doppelkopf::FourPlayerGame& game() {
    if (kind_ == 1) return doko_;
    return schaf_;
  }
  bool PressIfActive(int id) {
    if (!Active(id)) return false;
    host::headless::ClickItem(window_, id);
    Dispatch();
    return true;
  }
  bool MayPlay(uint8_t card) {
    return kind_ == 1 ? doko_.Brain()->MayPlayCard(0, card) : schaf_.Brain()->MayPlayCard(0, card);
  }
  // One card of the person, or the finished trick collected.
  void PlayStep() {
    if (table_->continuePending()) {
      PressIfActive(ui::kItemFpContinue);
      return;
    }
    uint8_t hand[12] = {};
    game().GetHand(hand, 0);
    for (int i = 0; i < 12; ++i) {
      if (hand[i] == 0 || !MayPlay(hand[i])) continue;
      host::headless::DoubleClick(window_, Center(table_->cardRect(i)));
      Dispatch();
      ++cards_;
      return;
    }
  }
  // What a person does at the table in the state it shows: no reservation
  // and no solo in Doppelkopf, "Weiter" in the Schafkopf rounds, the first
  // card the rules allow, every trick collected, "Neu Austeilen" after a
  // game; after a pairing the next one is asked for and then the change of
  // match day.
  void PersonActs() {
    switch (table_->phase()) {
      case ui::kPhaseBidding:
      case ui::kPhaseDeclaring:
        if (kind_ == 1) {
          for (int id : {ui::kItemFpHealthy, ui::kItemFpEvaluate, ui::kItemFpNo, ui::kItemFpEvaluate2,
                         ui::kItemFpConfirm})
            if (PressIfActive(id)) break;
        } else {
          for (int id : {ui::kItemSkPass, ui::kItemSkRoundDone, ui::kItemSkGiveUpBid, ui::kItemSkSoloNo,
                         ui::kItemSkSoloDone, ui::kItemSkConfirm})
            if (PressIfActive(id)) break;
        }
        break;
      case ui::kPhase6:
        PressIfActive(ui::kItemFpEvaluate2);
        break;
      case ui::kPhasePlaying:
        PlayStep();
        break;
      case ui::kPhaseGameOver:
        if (table_->seriesEnded()) {
          if (!pairingSeen_) {
            pairingSeen_ = true;
            ++pairingsEnded_;
            server_->SendSeatRequest(3, 1);
          }
          server_->SendSeatRequest(4, 0);
        } else if (PressIfActive(ui::kItemFpNextGame)) {
          ++nextGames_;
        }
        break;
      default:
        break;
    }
    if (!table_->seriesEnded()) pairingSeen_ = false;
  }
  template <typename Done>
  bool Run(Done done, int steps = 40000) {
    for (int i = 0; i < steps; ++i) {
      if (done()) return true;
      server_->Idle();
      PersonActs();
      if (HasFailure()) return false;
    }
    return done();
  }
  std::string State() {
    std::string out = "phase " + std::to_string(table_->phase()) + " day " + std::to_string(server_->matchDay()) +
                      " tables " + std::to_string(server_->tableCount()) + " state word " +
                      std::to_string(kind_ == 1 ? doko_.stateWord : schaf_.stateWord);
    const int ti = server_->FindTableOfPlayer(server_->ownPlayer());
    if (ti >= 0) {
      const league::ServerTable& t = *server_->table(ti);
      out += " table state " + std::to_string(t.state) + " rows " + std::to_string(t.fourGame->RowCount()) + " of " +
             std::to_string(server_->gamesPerPairing());
      for (int s = 0; s < 4; ++s) out += " " + std::to_string(t.computer[size_t(s)]) + std::to_string(t.ready[size_t(s)]);
    }
    out += " next " + std::to_string(Active(ui::kItemFpNextGame));
    out += " pending " + std::to_string(table_->continuePending()) + " input " + std::to_string(table_->inputEnabled()) +
           " leader " + std::to_string(game().TrickLeader()) + " trick " + std::to_string(game().TrickNumber()) +
           " cards " + std::to_string(cards_);
    for (int s = 0; s < 4; ++s) out += " " + std::to_string(game().PlayedCardOf(s));
    return out;
  }
  bool AllFinished() {
    const league::PairingList* list = server_->pairings();
    if (list == nullptr || list->count() == 0) return false;
    for (int i = 0; i < list->count(); ++i)
      if (!list->Finished(i)) return false;
    return true;
  }
  bool SeasonOver() { return AllFinished() && server_->matchDay() > server_->matchDays() && server_->tableCount() == 0; }
  static int32_t ListTotal(const std::vector<uint8_t>& list, int seat) {
    return platform::LoadI32(list.data(), size_t(sl::kTotals + 4 * seat));
  }
  static int ListRows(const std::vector<uint8_t>& list) {
    return list.size() >= size_t(sl::kHeadBytes) ? platform::LoadI32(list.data(), sl::kCount) : 0;
  }
  // Every participant's standing holds the places and totals its pairings
  // booked (the four-seat ranking of each pairing's list).
  void ExpectStandingsAsBooked() {
    const league::PairingList& list = *server_->pairings();
    std::map<int, int32_t> totalOf;
    std::map<int, int> placesOf;
    std::map<int, int> pairingsOf;
    for (int i = 0; i < list.count(); ++i) {
      if (!list.Finished(i) || list.MatchDay(i) == 0) continue;
      const std::vector<uint8_t>& result = list.result(i);
      ASSERT_GE(result.size(), size_t(sl::kHeadBytes)) << i;
      int32_t totals[4];
      for (int k = 0; k < 4; ++k) totals[k] = ListTotal(result, k);
      int16_t places[4];
      league::RankFourSeats(totals, places);
      for (int k = 0; k < 4; ++k) {
        totalOf[list.Player(i, k)] += totals[k];
        placesOf[list.Player(i, k)] += places[k];
        ++pairingsOf[list.Player(i, k)];
        EXPECT_EQ(list.PlaceA(i, k), places[k]) << i << " " << k;
      }
    }
    const league::StandingList& st = *server_->standings();
    ASSERT_EQ(size_t(st.count()), totalOf.size());
    for (int i = 0; i < st.count(); ++i) {
      const int p = st.Player(i);
      EXPECT_EQ(st.TotalA(i), totalOf[p]) << p;
      EXPECT_EQ(st.PointsA(i), placesOf[p]) << p;
      EXPECT_EQ(st.Pairings(i), pairingsOf[p]) << p;
    }
  }
  // The pairings the person sat in, with their booked lists.
  std::vector<int> OwnPairings() {
    std::vector<int> out;
    const league::PairingList& list = *server_->pairings();
    for (int i = 0; i < list.count(); ++i)
      for (int k = 0; k < 4; ++k)
        if (list.Player(i, k) == 0) out.push_back(i);
    return out;
  }

  int kind_ = 1;
  std::vector<uint8_t> dokoRules_ = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  std::vector<uint8_t> schafRules_ = std::vector<uint8_t>(platform::SchafkopfRules::kSize, 0);
  doppelkopf::DoppelkopfGame doko_;
  schafkopf::SchafkopfGame schaf_;
  std::unique_ptr<league::LeagueServer> server_;
  game::testing::SeededRandom draws_{11};
  ui::FourPlayerTableView* table_ = nullptr;
  std::vector<int> notices_;
  int cards_ = 0, nextGames_ = 0, pairingsEnded_ = 0;
  bool pairingSeen_ = false;
};

TEST_F(FourSeatLeagueAtTheTable, ADoppelkopfLeagueIsPlayedToItsEnd) {
  Enter(1, league::kModeLeague, 5, 2, 7);
  league::LeagueServer& s = *server_;
  ASSERT_EQ(s.seatsPerTable(), 4);
  ASSERT_EQ(s.ownPlayer(), 0);
  const int days = s.matchDays();
  ASSERT_GT(days, 1);
  EXPECT_EQ(table_->phase(), ui::kPhaseBidding) << "the first deal reaches the table";
  // The table shows the server's deal: the person's cards are seat 0's of
  // the server's table, the dealer is the table's.
  {
    const int ti = s.FindTableOfPlayer(0);
    ASSERT_GE(ti, 0);
    const doppelkopf::FourPlayerGame& served = *s.table(ti)->fourGame;
    const int own = s.SeatOfPlayer(0);
    std::multiset<int> shown, dealt;
    for (int i = 0; i < 12; ++i) {
      shown.insert(doko_.deck[i]);
      dealt.insert(served.deck[12 * own + i]);
    }
    EXPECT_EQ(shown, dealt);
    EXPECT_EQ(doko_.dealer, (served.dealer - own + 4) % 4);
    // The title names the pairing's match day.
    const std::string day = ": " + std::to_string(s.pairings()->MatchDay(s.table(ti)->pairing)) + ". Tag";
    EXPECT_NE(host::GetWindowText(window_).find(day), std::string::npos) << host::GetWindowText(window_);
  }
  Snapshot("ui_doko_league_first_deal.png");
  ASSERT_TRUE(Run([&] { return table_->seriesEnded(); })) << State();
  Snapshot("ui_doko_league_pairing_end.png");
  ASSERT_TRUE(Run([&] { return SeasonOver(); })) << State();
  EXPECT_GT(cards_, 0);
  EXPECT_GT(nextGames_, 0) << "the person dealt the pairing's second game";
  // The person sat in four of the five pairings and played each of them to
  // its end at the table: every one holds its two games.
  const std::vector<int> own = OwnPairings();
  EXPECT_EQ(own.size(), 4u);
  EXPECT_EQ(pairingsEnded_, int(own.size()));
  for (int i : own) EXPECT_EQ(ListRows(s.pairings()->result(i)), 2) << i;
  // The table's list of the last pairing is the one the server booked.
  const std::vector<uint8_t>& last = s.pairings()->result(own.back());
  for (int k = 0; k < 4; ++k) EXPECT_EQ(doko_.Total(k), ListTotal(last, k)) << k;
  ExpectStandingsAsBooked();
}

TEST_F(FourSeatLeagueAtTheTable, ASchafkopfLeaguePairingIsPlayedAndBooked) {
  Enter(2, league::kModeLeague, 4, 3, 5);
  league::LeagueServer& s = *server_;
  ASSERT_EQ(s.seatsPerTable(), 4);
  ASSERT_EQ(s.pairings()->count(), 1);
  EXPECT_EQ(table_->phase(), ui::kPhaseBidding);
  ASSERT_TRUE(Run([&] { return SeasonOver(); })) << State();
  EXPECT_EQ(pairingsEnded_, 1);
  const std::vector<uint8_t>& booked = s.pairings()->result(0);
  EXPECT_EQ(ListRows(booked), 3);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(schaf_.Total(k), ListTotal(booked, k)) << k;
  ExpectStandingsAsBooked();
}

TEST_F(FourSeatLeagueAtTheTable, ADoppelkopfCupSeatsThePersonWhereverTheDrawPutsIt) {
  // A cup of four is its final: one table, the person at the seat the draw
  // gave; the table's list is the booked one turned to the person.
  Enter(1, league::kModeCup, 4, 2, 3);
  league::LeagueServer& s = *server_;
  ASSERT_EQ(s.tableCount(), 1);
  const int own = s.SeatOfPlayer(0);
  ASSERT_GT(own, 0) << "this draw seats the person away from the table's seat 0";
  ASSERT_TRUE(Run([&] { return AllFinished(); })) << State();
  const std::vector<uint8_t>& booked = s.pairings()->result(0);
  ASSERT_EQ(ListRows(booked), 2);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(doko_.Total(k), ListTotal(booked, (own + k) % 4)) << k;
  // The places the cup booked follow the totals.
  int32_t totals[4];
  for (int k = 0; k < 4; ++k) totals[k] = ListTotal(booked, k);
  int16_t places[4];
  league::RankFourSeats(totals, places);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(s.pairings()->PlaceA(0, k), places[k]) << k;
}

TEST_F(FourSeatLeagueAtTheTable, ASavedDoppelkopfLeagueGoesOnWithThePairingsGames) {
  Enter(1, league::kModeLeague, 5, 2, 9);
  // Saved after the first pairing and one game of the second.
  ASSERT_TRUE(Run([&] {
    return pairingsEnded_ >= 1 && !table_->seriesEnded() && table_->phase() == ui::kPhaseGameOver &&
           game().RowCount() == 1;
  })) << State();
  const int pairing = server_->table(server_->FindTableOfPlayer(0))->pairing;
  game::CompetitionData saved;
  server_->StoreSavedData(saved);
  const int dayAtSave = server_->matchDay();
  // The program opens the file: a new competition object takes the lists,
  // the table waits in phase 0 and the pairing is dealt again.
  MakeServer();
  ASSERT_TRUE(server_->RestoreSavedData(saved));
  EXPECT_EQ(server_->seatsPerTable(), 4);
  EXPECT_EQ(ListRows(server_->pairings()->result(pairing)), 1) << "the pairing's first game is kept";
  table_->SetPhase(ui::kPhaseReady, true);
  server_->ReopenAfterRestore(table_, table_->SeatLink(), -1);
  EXPECT_EQ(server_->ownPlayer(), 0);
  EXPECT_EQ(server_->matchDay(), dayAtSave);
  EXPECT_EQ(table_->phase(), ui::kPhaseBidding);
  EXPECT_EQ(doko_.RowCount(), 1) << "the table shows the pairing's game so far";
  ASSERT_TRUE(Run([&] { return SeasonOver(); })) << State();
  EXPECT_EQ(ListRows(server_->pairings()->result(pairing)), 2);
  for (int i : OwnPairings()) EXPECT_EQ(ListRows(server_->pairings()->result(i)), 2) << i;
  ExpectStandingsAsBooked();
}

TEST_F(FourSeatLeagueAtTheTable, TheCupsEndCountsThePersonsPlaceInTheGamesCupStatistics) {
  // Each game keeps three series groups of five counters (series, places
  // 0..3): the first for series at the table, the second for cups, the
  // third for leagues. A cup of four is its final.
  struct Case {
    int kind;
    int base;
  };
  for (const Case c : {Case{1, platform::DoppelkopfRules::kStatSeriesByPlace},
                       Case{2, schafkopf::SchafkopfGame::kStatSeriesByPlace}}) {
    SCOPED_TRACE(c.kind);
    settings_.SetI16(Preferences::kStatisticsOn, 1);
    platform::DoppelkopfRules::SetDefaults(dokoRules_.data());
    platform::SchafkopfRules::SetDefaults(schafRules_.data());
    pairingSeen_ = false;
    Enter(c.kind, league::kModeCup, 4, 1, 3);
    uint8_t* record = c.kind == 1 ? dokoRules_.data() : schafRules_.data();
    auto counter = [&](int group, int word) { return platform::LoadI32(record, size_t(c.base + 20 * group + 4 * word)); };
    ASSERT_TRUE(Run([&] { return table_->lastEndDialog() == 133; })) << State();
    int place = -1;
    for (int k = 0; k < 4; ++k)
      if (server_->pairings()->Player(0, k) == 0) place = 3 - server_->pairings()->PlaceA(0, k);
    ASSERT_GE(place, 0);
    ASSERT_LE(place, 3);
    for (int group = 0; group < 3; ++group) {
      EXPECT_EQ(counter(group, 0), group == 1 ? 1 : 0) << group;
      for (int p = 0; p < 4; ++p) EXPECT_EQ(counter(group, 1 + p), group == 1 && p == place ? 1 : 0) << group << p;
    }
    if (server_) server_->AttachSeatWindow(nullptr);
    CloseTable();
  }
}

}  // namespace
}  // namespace ui_test
