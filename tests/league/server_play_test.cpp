// Running tables, seat actions, results and standings, cup rounds, the
// simulation and the information tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "league_fixture.h"

namespace league {
namespace {

using testing::LeagueFixture;
using testing::PatientSeat;

std::set<int> PlayersOf(const PairingList& list, int i) {
  return {list.Player(i, 0), list.Player(i, 1), list.Player(i, 2)};
}

// Steps the server until `done` holds or the step budget runs out.
template <typename Done>
bool RunUntil(GameServer& s, PatientSeat* seat, Done done, int steps = 20000) {
  for (int i = 0; i < steps; ++i) {
    if (done()) return true;
    s.Idle();
    if (seat != nullptr) seat->Act();
  }
  return done();
}

// Starts a competition with the user connected as the own seat.
void Enter(LeagueFixture& f, PatientSeat& seat) {
  static int window = 0;
  f.server->ResetForMode();
  f.server->ConnectWindow(&window, true);
  f.server->AttachSeatWindow(&seat);
  f.server->StartCompetition(true);
}

TEST(Tables, AComputerTablePlaysItsPairingToTheEnd) {
  LeagueFixture f(kModeLeague, 9, 2);
  GameServer& s = *f.server;
  s.ResetForMode();
  s.StartCompetition(true);
  std::vector<uint8_t> freeFlags(9, 1);
  const int pairingIndex = 1;  // players 3, 4, 5
  ASSERT_TRUE(s.OpenTable(3, 4, 5, freeFlags, pairingIndex));
  s.DealTables(0);
  ASSERT_TRUE(RunUntil(s, nullptr, [&] { return s.tableCount() == 0; }));
  const PairingList& list = *s.pairings();
  EXPECT_TRUE(list.Finished(pairingIndex));
  const std::vector<uint8_t>& sheet = list.result(pairingIndex);
  ASSERT_GE(sheet.size(), static_cast<size_t>(game::sheet::kHeadSize));
  EXPECT_EQ(game::sheet::RowCount(sheet.data()), 2);
  // Placements 0, 1, 2 and the standings of the three players.
  std::multiset<int> places;
  for (int k = 0; k < 3; ++k) places.insert(list.PlaceA(pairingIndex, k));
  EXPECT_EQ(places, (std::multiset<int>{0, 1, 2}));
  const StandingList& st = *s.standings();
  int booked = 0;
  for (int i = 0; i < st.count(); ++i) {
    if (st.Pairings(i) == 0) continue;
    ++booked;
    const int p = st.Player(i);
    const int seat = p - 3;
    EXPECT_EQ(st.TotalA(i), game::sheet::Total(sheet.data(), seat));
    EXPECT_EQ(st.PointsA(i), list.PlaceA(pairingIndex, seat));
  }
  EXPECT_EQ(booked, 3);
  EXPECT_TRUE(f.faults.empty());
}

TEST(Tables, TheOwnSeatPlaysASeriesOfNormalPlay) {
  LeagueFixture f(kModeSingle);
  f.prefs.SetI32(platform::Preferences::kSeriesEnd, 8);
  f.prefs.SetI32(platform::Preferences::kSeriesGames, 2);
  PatientSeat seat(*f.server);
  Enter(f, seat);
  GameServer& s = *f.server;
  ASSERT_EQ(s.ownPlayer(), 0);
  ASSERT_EQ(s.tableCount(), 1);
  EXPECT_EQ(seat.deals, 1);
  EXPECT_NE(seat.lastDealFlags & 0x20, 0);   // a new pairing
  EXPECT_NE(seat.lastDealFlags & 128, 0);    // the only human at the table
  ASSERT_TRUE(RunUntil(s, &seat, [&] { return seat.seriesEnds == 1 && s.tableCount() == 0; }));
  EXPECT_EQ(seat.deals, 2);
  EXPECT_GT(seat.passes, 0);
  EXPECT_GT(seat.cardsPlayed, 0);
  EXPECT_EQ(seat.badCards, 0);
  EXPECT_GE(seat.tricks, 10);
  const PairingList& list = *s.pairings();
  EXPECT_TRUE(list.Finished(0));
  EXPECT_EQ(game::sheet::RowCount(list.result(0).data()), 2);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(list.record(0)[pairing::kPlacesA + k], 0);  // no places in normal play
  EXPECT_TRUE(f.faults.empty()) << f.faults.front();
}

TEST(Tables, AHumanAtARunningTableGetsNoSecondTable) {
  LeagueFixture f(kModeLeague, 9, 2);
  PatientSeat seat(*f.server);
  Enter(f, seat);
  GameServer& s = *f.server;
  ASSERT_EQ(s.tableCount(), 1);
  s.StartFreeTables(s.ownPlayer());
  EXPECT_EQ(s.tableCount(), 1);
  EXPECT_FALSE(f.HasNotice(108));  // he is at a table: no refusal either
}

// The own seat's table with a chosen bidding position: the user listens to
// seat 1 (bid limits set by hand).
struct BiddingTable {
  explicit BiddingTable(LeagueFixture& f) : seat(*f.server) {
    Enter(f, seat);
    table = f.server->table(0);
    game::SkatGame& g = *table->game;
    g.setDealer(2);  // forehand = seat 0 listens, seat 1 bids
    g.setCurrentBid(18);
    table->waiting = 1;  // the table waits for the user
  }
  PatientSeat seat;
  ServerTable* table = nullptr;
};

class RecordingSeat : public PatientSeat {
 public:
  using PatientSeat::PatientSeat;
  void OnSeatBid(int s, int value) override { bids.push_back({s, value}); }
  void OnSeatAnswer(int s, bool passed) override { answers.push_back({s, passed ? 1 : 0}); }
  std::vector<std::pair<int, int>> bids, answers;
};

// The user's table of normal play (the user at seat 0), its seat window
// recording what the server tells it.
struct RecordedTable {
  RecordedTable() : seat(*f.server) {
    f.server->ResetForMode();
    f.server->ConnectWindow(&window, true);
    f.server->AttachSeatWindow(&seat);
    f.server->StartCompetition(true);
  }
  ServerTable& table() { return *f.server->table(0); }
  LeagueFixture f{kModeSingle};
  int window = 0;
  RecordingSeat seat;
};

TEST(SeatActions, HoldingAgainstAComputerBidder) {
  RecordedTable r;
  LeagueFixture& f = r.f;
  RecordingSeat& seat = r.seat;
  ServerTable& t = r.table();
  game::SkatGame& g = *t.game;
  ASSERT_EQ(f.server->SeatOfPlayer(f.server->ownPlayer()), 0);
  g.setDealer(2);  // the user is forehand and listens to seat 1
  g.setBidLimit(1, 20);
  g.setCurrentBid(18);
  f.server->SendBidNextValue(1);  // the user holds 18
  EXPECT_EQ(g.currentBid(), 20);
  ASSERT_FALSE(seat.bids.empty());
  EXPECT_EQ(seat.bids.back(), (std::pair<int, int>{1, 20}));
  EXPECT_EQ(t.waiting, 1);
  EXPECT_EQ(t.passed[1], 0);
  f.server->SendBidNextValue(1);  // holds 20: the computer has no further value
  EXPECT_EQ(seat.bids.back(), (std::pair<int, int>{1, kBidBidderPass}));
  EXPECT_EQ(t.passed[1], 1);
  EXPECT_EQ(g.currentBid(), 20);
}

TEST(SeatActions, BiddingAboveTheListenersLimit) {
  RecordedTable r;
  LeagueFixture& f = r.f;
  RecordingSeat& seat = r.seat;
  ServerTable& t = r.table();
  game::SkatGame& g = *t.game;
  ASSERT_EQ(f.server->SeatOfPlayer(f.server->ownPlayer()), 0);
  g.setDealer(1);  // the user is middlehand and bids to the forehand, seat 2
  g.setBidLimit(2, 22);
  f.server->SendBid(2, 23);  // to the seat two after the user
  ASSERT_FALSE(seat.answers.empty());
  EXPECT_EQ(seat.answers.back(), (std::pair<int, int>{2, 1}));
  EXPECT_EQ(t.passed[2], 1);
  EXPECT_EQ(g.currentBid(), 23);
  EXPECT_EQ(g.bidLimit(0), 23);
  // Now the rearhand (seat 1) bids to the user: the user holds 23, the
  // rearhand says 24 and the user passes.
  g.setBidLimit(1, 24);
  f.server->SendBidNextValue(1);
  EXPECT_EQ(seat.bids.back(), (std::pair<int, int>{1, 24}));
  EXPECT_EQ(t.passed[1], 0);
  f.server->SendBidPass(1, 0);  // codes below 14 are ignored, 17 passes the user
  EXPECT_EQ(t.passed[0], 1);
}

// The server takes a bidding word only from the seat whose turn it is and
// only towards the seat it bids with; anything else changes nothing.
TEST(SeatActions, OnlyTheSeatWhoseTurnItIsSpeaks) {
  struct Case {
    const char* what;
    int dealer;             // the user is seat 0
    int state;              // the table's state
    std::array<int, 3> passed;
    bool bid;               // a bid of 18, else a pass
    int to;                 // the addressed seat relative to the user
    bool taken;
  };
  const Case cases[] = {
      {"rearhand passes while fore- and middlehand bid", 0, kTableBidding, {0, 0, 0}, false, 1, false},
      {"rearhand bids while fore- and middlehand bid", 0, kTableBidding, {0, 0, 0}, true, 2, false},
      {"forehand bids to the waiting rearhand", 2, kTableBidding, {0, 0, 0}, true, 2, false},
      {"middlehand bids to the rearhand", 1, kTableBidding, {0, 0, 0}, true, 1, false},
      {"a seat that passed speaks again", 1, kTableBidding, {1, 0, 0}, true, 1, false},
      {"a pass once the declarer is known", 1, kTableDeclaration, {0, 0, 0}, false, 2, false},
      {"a pass in trick play", 1, kTablePlay, {0, 0, 0}, false, 2, false},
      {"middlehand bids to forehand", 1, kTableBidding, {0, 0, 0}, true, 2, true},
      {"forehand passes to middlehand", 2, kTableBidding, {0, 0, 0}, false, 1, true},
      {"rearhand bids to the forehand left", 0, kTableBidding, {0, 0, 1}, true, 1, true},
      {"rearhand passes to the middlehand left", 0, kTableBidding, {0, 1, 0}, false, 2, true},
      {"the last seat left plays at 18", 2, kTableBidding, {0, 1, 1}, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedTable r;
    LeagueFixture& f = r.f;
    RecordingSeat& seat = r.seat;
    ServerTable& t = r.table();
    game::SkatGame& g = *t.game;
    ASSERT_EQ(f.server->SeatOfPlayer(f.server->ownPlayer()), 0);
    g.setDealer(c.dealer);
    t.state = static_cast<uint8_t>(c.state);
    for (int s = 0; s < 3; ++s) {
      t.passed[static_cast<size_t>(s)] = static_cast<uint8_t>(c.passed[static_cast<size_t>(s)]);
      g.setBidLimit(s, 17);
    }
    g.setCurrentBid(17);
    const auto answersBefore = seat.answers.size();
    if (c.bid) f.server->SendBid(c.to, 18);
    else f.server->SendBidPass(c.to, true);
    if (c.taken && c.bid) {
      EXPECT_EQ(g.currentBid(), 18);
    } else if (c.taken) {
      EXPECT_EQ(t.passed[0], 1);
    } else {
      EXPECT_EQ(g.currentBid(), 17);
      for (int s = 0; s < 3; ++s) EXPECT_EQ(t.passed[static_cast<size_t>(s)], c.passed[static_cast<size_t>(s)]);
      EXPECT_EQ(seat.answers.size(), answersBefore) << "no seat answered a word out of turn";
    }
  }
}

// When both others have passed, the last seat plays at 18 with nobody to
// answer: the passed seat the word is addressed to stays silent, whatever
// its bid limit, and no seat's passed flag changes.
TEST(SeatActions, TheLastSeatLeftPlaysAt18WithoutAnAnswer) {
  for (int limit : {0, 17, 18, 30}) {
    for (int to : {1, 2}) {
      SCOPED_TRACE("passed seats' limit " + std::to_string(limit) + ", addressed seat " + std::to_string(to));
      RecordedTable r;
      LeagueFixture& f = r.f;
      RecordingSeat& seat = r.seat;
      ServerTable& t = r.table();
      game::SkatGame& g = *t.game;
      ASSERT_EQ(f.server->SeatOfPlayer(f.server->ownPlayer()), 0);
      g.setDealer(2);  // the user is forehand; middlehand and rearhand passed
      t.state = kTableBidding;
      t.passed = {0, 1, 1};
      g.setBidLimit(1, limit);
      g.setBidLimit(2, limit);
      g.setCurrentBid(17);
      f.server->SendBid(to, 18);
      EXPECT_EQ(g.currentBid(), 18);
      EXPECT_EQ(g.bidLimit(0), 18);
      EXPECT_TRUE(seat.answers.empty()) << "seat " << seat.answers.front().first << " answered "
                                        << seat.answers.front().second;
      EXPECT_TRUE(seat.bids.empty());
      EXPECT_EQ(t.passed[0], 0);
      EXPECT_EQ(t.passed[1], 1);
      EXPECT_EQ(t.passed[2], 1);
    }
  }
}

TEST(SeatActions, GiveUpEndsTheGame) {
  LeagueFixture f(kModeSingle);
  PatientSeat seat(*f.server);
  Enter(f, seat);
  ServerTable& t = *f.server->table(0);
  f.server->SendGiveUp(0);
  EXPECT_EQ(t.state, kTableGameEnd);
  EXPECT_EQ(t.waiting, 0);
  EXPECT_EQ(t.trickSeen[0], 1);
  EXPECT_TRUE(t.resultSeat == 0 || t.resultSeat == 200);
}

// ---------------------------------------------------------------- results and standings

TEST(Standings, SortByPlacementPointsThenTotals) {
  LeagueFixture f(kModeLeague, 6);
  GameServer& s = *f.server;
  s.ResetForMode();
  // player: points A, total A, points B, total B
  const int data[6][4] = {{2, 50, 0, 10}, {4, -10, 1, 0}, {4, 30, 1, 5}, {2, 50, 3, -5}, {0, 90, 2, 7}, {1, 0, 2, 7}};
  for (int p = 0; p < 6; ++p) s.AddToStanding(p, data[p][0], data[p][2], data[p][1], data[p][3]);
  s.AddToStanding(77, 9, 9, 9, 9);  // no such player: nothing changes
  s.SortStandings();
  const StandingList& st = *s.standings();
  std::vector<int> order;
  for (int i = 0; i < st.count(); ++i) {
    order.push_back(st.Player(i));
    EXPECT_EQ(st.Position(i), i + 1);
    EXPECT_EQ(st.Pairings(i), 1);
  }
  ASSERT_EQ(order.size(), 6u);
  EXPECT_EQ(order[0], 2);
  EXPECT_EQ(order[1], 1);
  EXPECT_TRUE((order[2] == 0 && order[3] == 3) || (order[2] == 3 && order[3] == 0));  // equal in both keys
  EXPECT_EQ(order[4], 5);
  EXPECT_EQ(order[5], 4);
  f.prefs.SetI32(platform::Preferences::kPerformanceRating, 1);
  s.SortStandings();
  EXPECT_EQ(st.Player(0), 3);
  // 4 and 5 are equal in both keys (2 points, total 7).
  EXPECT_EQ((std::set<int>{st.Player(1), st.Player(2)}), (std::set<int>{4, 5}));
  EXPECT_EQ(st.Player(5), 0);
}

TEST(Simulation, AMatchDayOfComputersIsSimulatedAndBooked) {
  auto run = [](uint32_t seed) {
    LeagueFixture f(kModeLeague, 9, 3, seed);
    PatientSeat seat(*f.server);
    Enter(f, seat);
    GameServer& s = *f.server;
    EXPECT_TRUE(s.PlayMissingPairings(1, s.ownPlayer(), false));
    const PairingList& list = *s.pairings();
    for (int i = 0; i < list.count(); ++i) {
      const bool dayOne = list.MatchDay(i) == 1;
      const bool human = PlayersOf(list, i).count(0) != 0;
      EXPECT_EQ(list.Finished(i), dayOne && !human) << i;
      if (!list.Finished(i)) continue;
      std::multiset<int> places;
      for (int k = 0; k < 3; ++k) places.insert(list.PlaceA(i, k));
      EXPECT_EQ(places, (std::multiset<int>{0, 1, 2}));
      EXPECT_EQ(list.result(i).size(), static_cast<size_t>(game::sheet::kEmptySize));
    }
    const StandingList& st = *s.standings();
    int booked = 0;
    for (int i = 0; i < st.count(); ++i) {
      if (st.Pairings(i) != 0) {
        ++booked;
        EXPECT_GE(st.Player(i), 3);
      }
      if (i > 0) {
        EXPECT_GE(st.PointsA(i - 1), st.PointsA(i));
      }
    }
    EXPECT_EQ(booked, 6);
    EXPECT_FALSE(s.dayChangeRunning());
    EXPECT_TRUE(f.faults.empty());
    return st.bytes();
  };
  const std::vector<uint8_t> a = run(11);
  EXPECT_EQ(a, run(11));  // seeded: the same standings again
}

TEST(Simulation, SimulatedGamesAddTheSheetTotals) {
  LeagueFixture f(kModeLeague, 9, 3, 21);
  int32_t a[4] = {0, 0, 0, 0}, b[4] = {0, 0, 0, 0};
  ASSERT_TRUE(f.server->SimulateGames({14, 20, 26, 0}, 12, a, b, false));
  EXPECT_TRUE(a[0] != 0 || a[1] != 0 || a[2] != 0);
  // The tournament count moves at least 50 a game somewhere.
  EXPECT_NE(b[0] + b[1] + b[2], 0);
  int32_t a2[4] = {1, 2, 3, 0}, b2[4] = {0, 0, 0, 0};
  LeagueFixture g(kModeLeague, 9, 3, 21);
  ASSERT_TRUE(g.server->SimulateGames({14, 20, 26, 0}, 12, a2, b2, false));
  EXPECT_EQ(a2[0], a[0] + 1);
  EXPECT_EQ(a2[2], a[2] + 3);
  EXPECT_TRUE(f.faults.empty());
}

TEST(MatchDay, ChangeWaitsForTheUsersPairingThenMovesOn) {
  LeagueFixture f(kModeLeague, 9, 1);
  PatientSeat seat(*f.server);
  Enter(f, seat);
  GameServer& s = *f.server;
  s.SendSeatRequest(4, 0);
  EXPECT_TRUE(f.HasNotice(105));
  EXPECT_EQ(s.matchDay(), 1);
  // The user plays the one game of the pairing and acknowledges its end.
  ASSERT_TRUE(RunUntil(s, &seat, [&] { return seat.seriesEnds == 1 && s.tableCount() == 0; }));
  f.notices.clear();
  s.SendSeatRequest(4, 0);
  EXPECT_FALSE(f.HasNotice(105));
  EXPECT_EQ(s.matchDay(), 2);
  const PairingList& list = *s.pairings();
  for (int i = 0; i < list.count(); ++i) {
    if (list.MatchDay(i) == 1) {
      EXPECT_TRUE(list.Finished(i)) << i;
    }
  }
  int booked = 0;
  for (int i = 0; i < s.standings()->count(); ++i) booked += s.standings()->Pairings(i);
  EXPECT_EQ(booked, 9);
  // The user's pairing of day 2 is open.
  ASSERT_EQ(s.tableCount(), 1);
  EXPECT_EQ(list.MatchDay(s.table(0)->pairing), 2);
  EXPECT_TRUE(f.faults.empty());
}

// ---------------------------------------------------------------- cup rounds

TEST(Cup, RoundRepechageAndNextDraw) {
  LeagueFixture f(kModeCup, 24, 1);
  GameServer& s = *f.server;
  s.ResetForMode();
  s.StartCompetition(true);
  ASSERT_TRUE(s.PlayMissingPairings(1, -1, false));
  PairingList round = *s.pairings();
  std::set<int> winners, seconds, thirds;
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(round.Finished(i));
    for (int k = 0; k < 3; ++k) {
      const int p = round.Player(i, k);
      (round.PlaceA(i, k) == 2 ? winners : round.PlaceA(i, k) == 1 ? seconds : thirds).insert(p);
    }
  }
  ASSERT_EQ(winners.size(), 8u);
  s.OnSeatRequest(-2, 4, 0, false);  // a change asked for by nobody at a table
  EXPECT_EQ(s.matchDay(), 2);
  EXPECT_EQ(s.participants(), 12);
  EXPECT_EQ(s.repechageRunning(), 0);
  ASSERT_EQ(s.pairings()->count(), 4);
  std::set<int> next;
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 3; ++k) next.insert(s.pairings()->Player(i, k));
  }
  EXPECT_EQ(next.size(), 12u);
  for (int w : winners) EXPECT_EQ(next.count(w), 1u) << w;
  int fromSeconds = 0, fromThirds = 0;
  for (int p : next) {
    fromSeconds += seconds.count(p) ? 1 : 0;
    fromThirds += thirds.count(p) ? 1 : 0;
  }
  EXPECT_EQ(fromSeconds + fromThirds, 4);
  EXPECT_TRUE(f.faults.empty());
}

// While a repechage runs the cup table lists the finished round and then
// the repechage; its head counts the pairings of that round, the ones the
// first group lists, while the server's own count (its tables) is the
// repechage's.
TEST(Cup, TheCupTableDuringTheRepechageCountsThePairingsOfItsRound) {
  for (int participants : {6, 12, 24}) {
    SCOPED_TRACE(participants);
    LeagueFixture f(kModeCup, participants, 1);
    PatientSeat seat(*f.server);
    Enter(f, seat);
    GameServer& s = *f.server;
    const int tables = participants / 3;
    ASSERT_TRUE(s.PlayMissingPairings(1, -1, false));
    s.StartRepechage();
    ASSERT_EQ(s.repechageRunning(), 1);
    EXPECT_EQ(s.pairingCount(), tables / 2);
    const std::vector<uint8_t>& table = *s.GetCupTable(0, tables);
    const uint8_t* head = table.data();
    EXPECT_EQ(platform::LoadI16(head, cup::kMainRows), tables);
    EXPECT_EQ(platform::LoadI16(head, cup::kRows), tables + tables / 2);
    EXPECT_EQ(platform::LoadI16(head, cup::kPairings), tables);
    EXPECT_EQ(platform::LoadI16(head, cup::kRound), 1);
    EXPECT_EQ(head[cup::kRepechage], 1);
    // Once the next round is drawn the head counts its pairings again.
    ASSERT_TRUE(s.PlayMissingPairings(1, -1, false));
    s.FinishRepechage();
    const std::vector<uint8_t>& next = *s.GetCupTable(0, tables);
    EXPECT_EQ(platform::LoadI16(next.data(), cup::kPairings), tables / 2);
    EXPECT_EQ(platform::LoadI16(next.data(), cup::kPairings), s.pairingCount());
    EXPECT_EQ(next[cup::kRepechage], 0);
  }
}

TEST(Cup, TheRepechageDrawsSecondsAndTheBestThirds) {
  LeagueFixture f(kModeCup, 24, 1);
  GameServer& s = *f.server;
  s.ResetForMode();
  s.StartCompetition(true);
  ASSERT_TRUE(s.PlayMissingPairings(1, -1, false));
  std::vector<int> winners;
  std::set<int> seconds;
  std::vector<std::pair<int32_t, int>> thirds;
  {
    const PairingList& round = *s.pairings();
    for (int i = 0; i < 8; ++i) {
      for (int k = 0; k < 3; ++k) {
        const int p = round.Player(i, k);
        if (round.PlaceA(i, k) == 2) winners.push_back(p);
        if (round.PlaceA(i, k) == 1) seconds.insert(p);
        if (round.PlaceA(i, k) == 0) thirds.push_back({game::sheet::Total(round.result(i).data(), k), p});
      }
    }
  }
  std::stable_sort(thirds.begin(), thirds.end(), [](auto a, auto b) { return a.first > b.first; });
  EXPECT_FALSE(s.StartRepechage());  // nobody human plays in it
  EXPECT_EQ(s.repechageRunning(), 1);
  ASSERT_NE(s.previousRound(), nullptr);
  EXPECT_EQ(s.previousRound()->count(), 8);
  ASSERT_EQ(s.pairings()->count(), 4);
  std::set<int> drawn;
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 3; ++k) drawn.insert(s.pairings()->Player(i, k));
    EXPECT_EQ(s.pairings()->Flags(i) & 0x0E, 0x0E);
  }
  ASSERT_EQ(drawn.size(), 12u);
  for (int p : seconds) EXPECT_EQ(drawn.count(p), 1u) << p;
  int thirdsDrawn = 0;
  for (const auto& [total, p] : thirds) {
    if (drawn.count(p) == 0) continue;
    ++thirdsDrawn;
    EXPECT_GE(total, thirds[3].first);  // only the best four totals
  }
  EXPECT_EQ(thirdsDrawn, 4);
  // The qualified list: the eight winners first, room for the four to come.
  ASSERT_EQ(s.qualified()->count(), 12);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(s.qualified()->At(i), winners[static_cast<size_t>(i)]);
  // After the repechage the next round is drawn from the twelve.
  ASSERT_TRUE(s.PlayMissingPairings(2, -1, false));
  std::set<int> repechageWinners;
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 3; ++k) {
      if (s.pairings()->PlaceA(i, k) == 2) repechageWinners.insert(s.pairings()->Player(i, k));
    }
  }
  s.FinishRepechage();
  EXPECT_EQ(s.participants(), 12);
  EXPECT_EQ(s.previousRound(), nullptr);
  std::set<int> next;
  for (int i = 0; i < s.pairings()->count(); ++i) {
    for (int k = 0; k < 3; ++k) next.insert(s.pairings()->Player(i, k));
  }
  std::set<int> expected(winners.begin(), winners.end());
  expected.insert(repechageWinners.begin(), repechageWinners.end());
  EXPECT_EQ(next, expected);
}

TEST(Cup, TheFinalEndsWithTheCupWinner) {
  LeagueFixture f(kModeCup, 6, 1);
  GameServer& s = *f.server;
  s.ResetForMode();
  s.StartCompetition(true);
  s.OnSeatRequest(-2, 4, 0, false);  // round 1 and its repechage: 6 -> 3
  EXPECT_EQ(s.participants(), 3);
  ASSERT_EQ(s.pairings()->count(), 1);
  s.OnSeatRequest(-2, 4, 0, false);  // the final table is simulated
  EXPECT_TRUE(s.pairings()->Finished(0));
}

// ---------------------------------------------------------------- information tables

TEST(InfoTables, ScoreSheetTurnedToTheAsker) {
  LeagueFixture f(kModeLeague, 9);
  PatientSeat seat(*f.server);
  Enter(f, seat);
  GameServer& s = *f.server;
  // A table with the user in seat 2.
  s.CloseAllTables();
  std::vector<uint8_t> freeFlags(9, 1);
  ASSERT_TRUE(s.OpenTable(3, 4, 0, freeFlags, 5));
  std::vector<uint8_t> sheet(static_cast<size_t>(game::sheet::kEmptySize + game::sheet::kRowSize), 0);
  uint8_t* b = sheet.data();
  game::sheet::SetRowCount(b, 1);
  for (int k = 0; k < 3; ++k) {
    game::sheet::AddTotal(b, k, 10 * (k + 1));
    game::sheet::AddWon(b, k, static_cast<int16_t>(k + 1));
    game::sheet::AddLost(b, k, static_cast<int16_t>(k + 4));
    game::sheet::AddRating(b, k, k + 7);
  }
  game::sheet::ScoreRow row;
  row.kinds = {1, 2, 3};
  row.styles = {4, 5, 6};
  row.values = {11, 12, 13};
  row.seat = 0;
  row.dealer = 1;
  game::sheet::WriteRow(b, 0, row);
  ASSERT_TRUE(s.table(0)->game->AdoptScoreSheet(b, static_cast<int32_t>(sheet.size())));
  const std::vector<uint8_t> turned = s.GetScoreSheet(0);
  ASSERT_EQ(turned.size(), sheet.size());
  const uint8_t* t = turned.data();
  EXPECT_EQ(game::sheet::Total(t, 0), 30);
  EXPECT_EQ(game::sheet::Total(t, 1), 10);
  EXPECT_EQ(game::sheet::Total(t, 2), 20);
  EXPECT_EQ(game::sheet::Won(t, 0), 3);
  EXPECT_EQ(game::sheet::Lost(t, 1), 4);
  EXPECT_EQ(game::sheet::Rating(t, 2), 8);
  const game::sheet::ScoreRow r = game::sheet::ReadRow(t, 0);
  EXPECT_EQ(r.kinds, (std::array<uint8_t, 3>{3, 1, 2}));
  EXPECT_EQ(r.styles, (std::array<uint8_t, 3>{6, 4, 5}));
  EXPECT_EQ(r.values, (std::array<int16_t, 3>{13, 11, 12}));
  EXPECT_EQ(r.seat, 1);
  EXPECT_EQ(r.dealer, 2);
  EXPECT_TRUE(s.GetScoreSheet(7).empty());  // no table
}

TEST(InfoTables, MatchDayTableIsCachedUntilAResultChanges) {
  LeagueFixture f(kModeLeague, 9, 1);
  PatientSeat seat(*f.server);
  Enter(f, seat);
  GameServer& s = *f.server;
  const std::vector<uint8_t>* first = s.GetMatchDayTable(0, 1);
  ASSERT_NE(first, nullptr);
  const std::vector<uint8_t> bytes = *first;
  EXPECT_FALSE(s.resultsChanged());
  EXPECT_EQ(platform::LoadI16(bytes.data(), matchday::kRows), 3);
  EXPECT_EQ(platform::LoadI16(bytes.data(), matchday::kDay), 1);
  EXPECT_EQ(platform::LoadI16(bytes.data(), matchday::kDays), 28);
  const uint8_t* row0 = bytes.data() + matchday::kHeadSize;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(row0)), "Anna");
  EXPECT_EQ(row0[matchday::kNames + 3 * 33], 0);  // no fourth seat
  EXPECT_EQ(row0[matchday::kStatus], kRowInPlay);
  EXPECT_EQ(bytes[matchday::kHeadSize + matchday::kRowSize + matchday::kStatus], kRowOpen);
  EXPECT_EQ(s.GetMatchDayTable(0, 1), first);
  EXPECT_EQ(*s.GetMatchDayTable(0, 1), bytes);
  ASSERT_TRUE(s.PlayMissingPairings(1, 0, false));
  const std::vector<uint8_t>& after = *s.GetMatchDayTable(0, 1);
  const uint8_t* row1 = after.data() + matchday::kHeadSize + matchday::kRowSize;
  EXPECT_EQ(row1[matchday::kStatus], kRowPlayed);
  const int32_t total = platform::LoadI32(row1, matchday::kTotalsA);
  EXPECT_EQ(total, game::sheet::Total(s.pairings()->result(1).data(), 0));
}

// A second league on the same server with more tables a day: its match-day
// table holds every table of the day, none dropped with an internal fault.
TEST(InfoTables, MatchDayTableGrowsWithALaterLeaguesTables) {
  LeagueFixture f(kModeLeague, 9, 1);
  PatientSeat seat(*f.server);
  Enter(f, seat);
  GameServer& s = *f.server;
  ASSERT_NE(s.GetMatchDayTable(0, 1), nullptr);
  EXPECT_EQ(platform::LoadI16(s.GetMatchDayTable(0, 1)->data(), matchday::kRows), 3);
  f.prefs.SetI16(platform::Preferences::kLeaguePlayers, 15);
  Enter(f, seat);
  const std::vector<uint8_t>& table = *s.GetMatchDayTable(0, 1);
  EXPECT_EQ(platform::LoadI16(table.data(), matchday::kRows), 5);
  EXPECT_GE(table.size(), static_cast<size_t>(matchday::kHeadSize + 5 * matchday::kRowSize));
  EXPECT_TRUE(f.faults.empty()) << f.faults.front();
}

TEST(InfoTables, CupTableListsTheHumansPairingFirst) {
  LeagueFixture f(kModeCup, 24, 1);
  PatientSeat seat(*f.server);
  Enter(f, seat);
  GameServer& s = *f.server;
  const std::vector<uint8_t>& table = *s.GetCupTable(0, 5);
  const uint8_t* head = table.data();
  EXPECT_EQ(platform::LoadI16(head, cup::kRoom), 10);
  EXPECT_EQ(table.size(), static_cast<size_t>(cup::kHeadSize + cup::kRowSize * 10));
  // The human's pairing, then computer pairings up to the wish of 5 rows.
  EXPECT_EQ(platform::LoadI16(head, cup::kRows), 5);
  EXPECT_EQ(platform::LoadI16(head, cup::kMainRows), 5);
  EXPECT_EQ(platform::LoadI16(head, cup::kPairings), 8);
  EXPECT_EQ(platform::LoadI16(head, cup::kParticipants), 24);
  const uint8_t* row0 = head + cup::kHeadSize;
  int humanSeats = 0;
  for (int k = 0; k < 3; ++k) humanSeats += row0[cup::kComputer + k] == 0 ? 1 : 0;
  EXPECT_EQ(humanSeats, 1);
  EXPECT_EQ(row0[cup::kComputer + 3], 1);
  EXPECT_EQ(row0[cup::kStatus], kRowInPlay);
  const uint8_t* row1 = row0 + cup::kRowSize;
  EXPECT_EQ(row1[cup::kComputer] + row1[cup::kComputer + 1] + row1[cup::kComputer + 2], 3);
}

}  // namespace
}  // namespace league
