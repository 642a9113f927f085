// Edge cases of the running tables: passed deals, a computer declarer that
// gives up, a new pairing in normal play, leaving, and refusals.
#include <gtest/gtest.h>

#include "league_fixture.h"

namespace league {
namespace {

using testing::LeagueFixture;
using testing::PatientSeat;

ServerTable& OpenComputerTable(LeagueFixture& f) {
  GameServer& s = *f.server;
  s.ResetForMode();
  s.StartCompetition(true);
  std::vector<uint8_t> freeFlags(9, 1);
  s.OpenTable(3, 4, 5, freeFlags, 1);
  s.DealTables(0);
  return *s.table(0);
}

int Rows(const ServerTable& t) { return game::sheet::RowCount(t.game->scoreSheet()); }

int IndexOf(GameServer& s, const ServerTable* t) {
  for (int i = 0; i < s.tableCount(); ++i) {
    if (s.table(i) == t) return i;
  }
  return -1;
}

TEST(TableEdges, AllPassedWithoutRamschIsBookedAndDealtAgain) {
  LeagueFixture f(kModeLeague, 9, 5);
  f.prefs.SetI16(platform::Preferences::kRamsch, 0);
  ServerTable& t = OpenComputerTable(f);
  for (int s = 0; s < 3; ++s) t.game->setBidLimit(s, 0);
  bool sawPassedOut = false;
  for (int i = 0; i < 20 && !(sawPassedOut && t.state == kTableBidding); ++i) {
    f.server->Idle();
    sawPassedOut = sawPassedOut || t.passedOut != 0;
  }
  EXPECT_TRUE(sawPassedOut);
  EXPECT_EQ(t.state, kTableBidding);
  EXPECT_EQ(Rows(t), 1);
  EXPECT_EQ(t.game->situation().trickNumber <= 1, true);
}

TEST(TableEdges, AllPassedWithRamschIsPlayed) {
  LeagueFixture f(kModeLeague, 9, 5);
  ServerTable& t = OpenComputerTable(f);
  for (int s = 0; s < 3; ++s) t.game->setBidLimit(s, 0);
  for (int i = 0; i < 20 && t.state != kTablePlay; ++i) f.server->Idle();
  ASSERT_EQ(t.state, kTablePlay);
  EXPECT_EQ(t.passedOut, 0);
  EXPECT_EQ(t.game->situation().kind, game::kKindRamsch);
  for (int i = 0; i < 200 && Rows(t) == 0; ++i) f.server->Idle();
  EXPECT_EQ(Rows(t), 1);
  EXPECT_TRUE(f.faults.empty());
}

TEST(TableEdges, AnOverbiddingComputerDeclarerGivesUp) {
  LeagueFixture f(kModeLeague, 9, 5);
  ServerTable& t = OpenComputerTable(f);
  // Seat 1 bids far beyond any game of its hand: seat 0 holds to 120 before
  // it passes (a declarer won at 18 plays a suit game worth the bid), seat 2
  // passes at once.
  t.game->setBidLimit(0, 120);
  t.game->setBidLimit(2, 0);
  t.game->setBidLimit(1, 264);
  t.game->setDealer(0);
  for (int i = 0; i < 40 && t.state != kTableGameEnd && t.state != kTablePlay; ++i) f.server->Idle();
  if (t.state == kTablePlay) GTEST_SKIP() << "the hand found a game worth the bid";
  ASSERT_EQ(t.state, kTableGameEnd);
  EXPECT_EQ(t.gaveUp, 1);
  EXPECT_EQ(t.resultSeat, 201);
  for (int i = 0; i < 5 && Rows(t) == 0; ++i) f.server->Idle();
  ASSERT_EQ(Rows(t), 1);
  const game::sheet::ScoreRow row = game::sheet::ReadRow(t.game->scoreSheet(), 0);
  EXPECT_EQ(row.won, 0);
  EXPECT_LT(row.values[1], 0);
}

TEST(TableEdges, EndSessionWithoutServingChangesNothing) {
  LeagueFixture f(kModeLeague, 9, 5);
  PatientSeat seat(*f.server);
  f.server->ResetForMode();
  int window = 0;
  f.server->ConnectWindow(&window, true);
  f.server->StartCompetition(true);
  ServerModeFlag = 0;
  f.server->EndSession();
  EXPECT_EQ(f.server->tableCount(), 1);
  EXPECT_EQ(f.server->ClientCount(), 1);
  EXPECT_EQ(f.server->registrationClosed(), 1);
  ServerModeFlag = 1;
  f.server->Shutdown();
  EXPECT_EQ(f.server->tableCount(), 0);
  EXPECT_EQ(f.server->ClientCount(), 0);
  EXPECT_EQ(f.server->registrationClosed(), 0);
}

TEST(TableEdges, ANewPairingAfterTheSeriesInNormalPlay) {
  LeagueFixture f(kModeSingle);
  f.prefs.SetI32(platform::Preferences::kSeriesEnd, 8);
  f.prefs.SetI32(platform::Preferences::kSeriesGames, 1);
  PatientSeat seat(*f.server);
  f.server->ResetForMode();
  int window = 0;
  f.server->ConnectWindow(&window, true);
  f.server->AttachSeatWindow(&seat);
  f.server->StartCompetition(true);
  GameServer& s = *f.server;
  for (int i = 0; i < 20000 && seat.seriesEnds == 0; ++i) {
    s.Idle();
    if (seat.seriesEnds == 0) seat.Act();
  }
  ASSERT_EQ(seat.seriesEnds, 1);
  ASSERT_EQ(s.tableCount(), 1);
  EXPECT_TRUE(s.pairingFinished());
  s.SendSeatRequest(3, 1);  // "Yes": the new pairing starts now
  ASSERT_EQ(s.tableCount(), 1);
  EXPECT_EQ(s.table(0)->state, kTableBidding);
  EXPECT_FALSE(s.pairings()->Finished(0));
  EXPECT_EQ(seat.deals, 2);
  EXPECT_NE(seat.lastDealFlags & 0x20, 0);
}

TEST(TableEdges, LeavingClosesTheTableAndBooksIt) {
  LeagueFixture f(kModeSingle);
  PatientSeat seat(*f.server);
  f.server->ResetForMode();
  int window = 0;
  f.server->ConnectWindow(&window, true);
  f.server->AttachSeatWindow(&seat);
  f.server->StartCompetition(true);
  f.server->ConnectWindow(nullptr, false);  // the table window closes
  EXPECT_EQ(f.server->tableCount(), 0);
  EXPECT_EQ(f.server->ClientCount(), 0);
  EXPECT_EQ(f.server->ownPlayer(), -1);
  EXPECT_TRUE(f.server->pairings()->Finished(0));
}

TEST(TableEdges, NoNewPairingIsRefusedWithTheModesText) {
  for (int16_t mode : {kModeLeague, kModeCup}) {
    LeagueFixture f(mode, mode == kModeCup ? 6 : 9, 1);
    PatientSeat seat(*f.server);
    f.server->ResetForMode();
    int window = 0;
    f.server->ConnectWindow(&window, true);
    f.server->AttachSeatWindow(&seat);
    f.server->StartCompetition(true);
    ASSERT_EQ(f.server->tableCount(), 1);
    PairingList& list = *f.server->pairings();
    for (int i = 0; i < list.count(); ++i) {
      for (int k = 0; k < 3; ++k) {
        if (list.Player(i, k) == 0) list.SetFlags(i, static_cast<uint8_t>(list.Flags(i) | pairing::kFinished));
      }
    }
    f.server->CloseFinishedTables();
    EXPECT_EQ(f.server->tableCount(), 0);
    f.server->StartFreeTables(0);
    EXPECT_TRUE(f.HasNotice(mode == kModeCup ? 174 : 108)) << mode;
  }
}


// The own seat's window runs a message loop inside a delivery (an animation
// or a sound), and the server's timer steps go on inside it. Meanwhile an
// earlier table of the list ends and is closed, which moves the own table
// down one place; the nested steps must still leave the own table alone,
// or the interrupted step goes on with a table that has moved on (a
// declarer named twice, a game without a kind, a booked row lost).
class NestingSeat : public testing::PatientSeat {
 public:
  NestingSeat(GameServer& server, ServerTable*& other) : PatientSeat(server), server_(server), other_(other) {}
  void OnSeatBid(int seat, int value) override {
    PatientSeat::OnSeatBid(seat, value);
    Delivered();
  }
  void OnSeatDeclared(int mask, int c1, int c2, int declarer) override {
    PatientSeat::OnSeatDeclared(mask, c1, c2, declarer);
    Delivered();
  }
  void OnSeatCard(int seat, int card) override {
    PatientSeat::OnSeatCard(seat, card);
    Delivered();
  }
  void OnTrickTaken(int leader) override {
    PatientSeat::OnTrickTaken(leader);
    Delivered();
  }
  int reentered = 0;
  int nestedLoops = 0;

 private:
  void Delivered() {
    if (inIdle_) ++reentered;  // the own table was stepped inside its own step
    if (nested_ || other_ == nullptr) return;
    nested_ = true;
    ++nestedLoops;
    other_->done.fill(1);  // its seats have acknowledged the end
    other_->waiting = 0;
    for (int i = 0; i < 6; ++i) {
      Act();  // the person answers while the loop runs
      inIdle_ = true;
      server_.Idle();
      inIdle_ = false;
    }
    if (IndexOf(server_, other_) < 0) other_ = nullptr;
    nested_ = false;
  }
  GameServer& server_;
  ServerTable*& other_;
  bool nested_ = false;
  bool inIdle_ = false;
};

TEST(TableEdges, ANestedStepLeavesTheOwnTableAloneWhenAnEarlierTableCloses) {
  LeagueFixture f(kModeLeague, 9, 3);
  ServerTable* other = nullptr;
  NestingSeat seat(*f.server, other);
  GameServer& s = *f.server;
  s.ResetForMode();
  int window = 0;
  s.ConnectWindow(&window, true);
  s.AttachSeatWindow(&seat);
  // A table of computers ahead of the person's in the list, finished and
  // waiting for its last acknowledgement.
  std::vector<uint8_t> freeFlags(9, 1);
  ASSERT_TRUE(s.OpenTable(3, 4, 5, freeFlags, 1));
  other = s.table(0);
  other->state = kTableFinished;
  other->waiting = 1;
  s.StartCompetition(true);
  ASSERT_EQ(s.tableCount(), 2);
  ServerTable* own = s.table(1);
  ASSERT_EQ(s.FindTableOfPlayer(s.ownPlayer()), 1);
  for (int i = 0; i < 3000 && seat.seriesEnds == 0; ++i) {
    s.Idle();
    seat.Act();
  }
  EXPECT_EQ(seat.nestedLoops, 1);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(seat.reentered, 0);
  ASSERT_EQ(IndexOf(s, own), 0);
  EXPECT_EQ(seat.seriesEnds, 1);
  EXPECT_EQ(seat.results, 3);
  EXPECT_EQ(Rows(*own), 3);
  EXPECT_TRUE(f.faults.empty());
}

// A close asked for a table while it takes its own step is held back until
// the step returns, and belongs to that table alone. Two ways it could fall
// on another table: the window leaves at the series' end and every table
// goes (as leaving a competition does), so the step returns to no table at
// all and the next table the server steps would be closed; or the window
// runs a message loop after asking, and a table stepped inside it would be
// closed in place of the asking one.
class LeavingInsideTheStep : public testing::PatientSeat {
 public:
  enum class Then { kTablesCleared, kNestedSteps };
  LeavingInsideTheStep(GameServer& server, Then then) : PatientSeat(server), server_(server), then_(then) {}
  void OnSeriesEnd() override {
    PatientSeat::OnSeriesEnd();
    if (then_ != Then::kTablesCleared || !inStep || left) return;
    left = true;
    server_.CloseFinishedTables();
    server_.CloseAllTables();
  }
  void OnSeatCard(int seat, int card) override {
    PatientSeat::OnSeatCard(seat, card);
    if (then_ != Then::kNestedSteps || !inStep || left) return;
    left = true;
    ServerTable& own = *server_.table(server_.FindTableOfPlayer(server_.ownPlayer()));
    PairingList& list = *server_.pairings();
    list.SetFlags(own.pairing, static_cast<uint8_t>(list.Flags(own.pairing) | pairing::kFinished));
    server_.CloseFinishedTables();
    for (int i = 0; i < 4; ++i) server_.Idle();
  }
  bool inStep = false;
  bool left = false;

 private:
  GameServer& server_;
  Then then_;
};

TEST(TableEdges, AHeldBackCloseFallsOnlyOnTheTableItWasAskedFor) {
  for (auto then : {LeavingInsideTheStep::Then::kTablesCleared, LeavingInsideTheStep::Then::kNestedSteps}) {
    const bool cleared = then == LeavingInsideTheStep::Then::kTablesCleared;
    SCOPED_TRACE(cleared ? "cleared" : "nested");
    LeagueFixture f(kModeLeague, 9, 1);
    LeavingInsideTheStep seat(*f.server, then);
    GameServer& s = *f.server;
    s.ResetForMode();
    int window = 0;
    s.ConnectWindow(&window, true);
    s.AttachSeatWindow(&seat);
    std::vector<uint8_t> freeFlags(9, 1);
    ASSERT_TRUE(s.OpenTable(3, 4, 5, freeFlags, 1));
    ServerTable* playing = s.table(0);
    s.StartCompetition(true);
    ASSERT_EQ(s.tableCount(), 2);
    ServerTable* own = s.table(1);
    for (int i = 0; i < 3000 && !seat.left; ++i) {
      seat.inStep = true;
      s.Idle();
      seat.inStep = false;
      seat.Act();
    }
    ASSERT_TRUE(seat.left);
    if (cleared) {
      ASSERT_EQ(s.tableCount(), 0);
      // The next table of computers, just opened.
      ASSERT_TRUE(s.OpenTable(6, 7, 8, freeFlags, 2));
      playing = s.table(0);
    } else {
      EXPECT_LT(IndexOf(s, own), 0) << "the asking table closes once its step is over";
    }
    for (int i = 0; i < 4; ++i) s.Idle();
    EXPECT_GE(IndexOf(s, playing), 0) << "a table far from its pairing's end stays open";
    EXPECT_TRUE(f.faults.empty());
  }
}

}  // namespace
}  // namespace league
