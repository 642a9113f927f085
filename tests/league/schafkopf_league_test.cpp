// The competition for Schafkopf: pairings without a person played out by
// simulation on the Schafkopf game, a league round of computers booked into
// the standings, and a person's Schafkopf table opened and booked.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "league/four_player_simulation.h"
#include "league_fixture.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "schafkopf/headless_deal.h"
#include "schafkopf/schafkopf_game.h"

namespace league {
namespace {

using platform::DoppelkopfRules;
using platform::SchafkopfRules;
using testing::LeagueFixture;
namespace sl = doppelkopf::score_list;

// A competition of Schafkopf among computer participants.
struct SchafkopfLeague : LeagueFixture {
  // The server and the tables it opens work on these very buffers (a later test compares the
  // address), so neither vector may be resized or replaced once Start has run.
  std::vector<uint8_t> dokoRules = std::vector<uint8_t>(DoppelkopfRules::kSize, 0);
  std::vector<uint8_t> schafRules = std::vector<uint8_t>(SchafkopfRules::kSize, 0);
  // The defaults must be in both records before Start receives their pointers. SetGameKind comes
  // after Start and switches the competition to Schafkopf before a test resets or starts it.
  explicit SchafkopfLeague(int16_t mode, int participants = 8, int games = 4, uint32_t seed = 5)
      : LeagueFixture(mode, participants, games, seed) {
    DoppelkopfRules::SetDefaults(dokoRules.data());
    SchafkopfRules::SetDefaults(schafRules.data());
    server->Start(nullptr, &prefs, dokoRules.data(), schafRules.data(), nullptr);
    server->SetGameKind(2);
  }
};

TEST(SchafkopfLeague, SimulatedGamesAddZeroSumTotals) {
  SchafkopfLeague f(kModeLeague);
  // Zeroed here so that the loop over the statistics below can expect plain zeros after the
  // simulations.
  SchafkopfRules(f.schafRules.data()).ClearStatistics();
  // The game at the person's table: its brain stays the one the table
  // views find.
  schafkopf::SchafkopfGame table;
  table.Start(&f.prefs, f.schafRules.data(), f.dokoRules.data(), false);
  // The second array starts at 9 to show that it is overwritten: after zero games it must equal
  // the first array, not keep its old content.
  int32_t a[4] = {0, 0, 0, 0}, b[4] = {9, 9, 9, 9};
  ASSERT_TRUE(f.server->SimulateGames({6, 16, 26, 29}, 0, a, b, false));
  EXPECT_EQ(std::vector<int32_t>(a, a + 4), std::vector<int32_t>(4, 0));
  EXPECT_EQ(std::vector<int32_t>(b, b + 4), std::vector<int32_t>(4, 0));
  // Seeded only after the empty run, directly before the 60 games, so that the repeat below starts
  // from the same random state.
  platform::SeedRandom(31);
  ASSERT_TRUE(f.server->SimulateGames({6, 16, 26, 29}, 60, a, b, false));
  EXPECT_EQ(a[0] + a[1] + a[2] + a[3], 0);
  // Four zeros would also pass the zero-sum check. Three seats suffice here: if they are all zero,
  // the sum forces the fourth to zero too.
  EXPECT_TRUE(a[0] != 0 || a[1] != 0 || a[2] != 0);
  EXPECT_EQ(std::vector<int32_t>(a, a + 4), std::vector<int32_t>(b, b + 4));
  // The same seed plays the same games and adds to what the totals hold;
  // the statistics of the rules record are not touched.
  int32_t again[4] = {1, 2, 3, 4}, scratch[4] = {};
  platform::SeedRandom(31);
  ASSERT_TRUE(f.server->SimulateGames({6, 16, 26, 29}, 60, again, scratch, false));
  // Each seat started at s + 1, so seat 2 must end at a[2] + 3.
  for (int s = 0; s < 4; ++s) EXPECT_EQ(again[s], a[s] + s + 1) << s;
  for (int offset = SchafkopfRules::kStatistics; offset < SchafkopfRules::kStatisticsEnd; offset += 4)
    EXPECT_EQ(SchafkopfRules(f.schafRules.data()).I32(offset), 0) << offset;
  // The simulation needs a brain of its own while it runs, so the table's brain has to be the
  // current one again afterwards.
  EXPECT_EQ(schafkopf::CurrentSchafkopfBrain(), table.Brain());
  EXPECT_TRUE(f.faults.empty());
}

// As for Doppelkopf: the simulations before leave nothing behind that
// changes a seeded one.
TEST(SchafkopfLeague, ASeededSimulationIgnoresTheSimulationsBefore) {
  SchafkopfLeague f(kModeLeague);
  // Seeds directly before the simulation, so the result depends on the arguments alone unless the
  // server carries something over. EXPECT is used because a fatal ASSERT cannot return from a
  // lambda with a return value.
  auto play = [&](uint32_t seed, std::array<int, 4> kinds, int n) {
    int32_t a[4] = {}, b[4] = {};
    platform::SeedRandom(seed);
    EXPECT_TRUE(f.server->SimulateGames(kinds, n, a, b, false));
    return std::vector<int32_t>(a, a + 4);
  };
  const std::vector<int32_t> first = play(19, {6, 16, 26, 29}, 7);
  // Without this, runs that score nothing would compare equal and prove nothing.
  EXPECT_NE(first, std::vector<int32_t>(4, 0));
  // The disturbing runs differ from the measured one in seed (24, 25, 28), kinds and number of
  // games, all on the same server, so leftovers would add up from pass to pass.
  for (int n : {1, 2, 5}) {
    play(23 + n, {1, 2, 3, 4}, n);
    EXPECT_EQ(play(19, {6, 16, 26, 29}, 7), first) << n;
  }
  EXPECT_TRUE(f.faults.empty());
}

TEST(SchafkopfLeague, ALeagueRoundOfComputersIsSimulatedAndBooked) {
  // Each call builds its own server and returns the standings as a copy, since the fixture is gone
  // when the lambda ends.
  auto run = [](uint32_t seed) {
    SchafkopfLeague f(kModeLeague, 8, 4, seed);
    platform::SeedRandom(seed);
    GameServer& s = *f.server;
    s.ResetForMode();
    s.StartCompetition(true);
    EXPECT_EQ(s.seatsPerTable(), 4);
    // 35 days of two tables make 70 pairings, which is the number of ways to choose four players
    // out of eight.
    EXPECT_EQ(s.matchDays(), 35);
    // The -1 stands where a person's index could be given; here all eight participants are
    // computers, so both tables of day 1 are played.
    EXPECT_TRUE(s.PlayMissingPairings(1, -1, false));
    const PairingList& list = *s.pairings();
    int finished = 0;
    std::map<int, int32_t> totalOf;
    for (int i = 0; i < list.count(); ++i) {
      // Only the requested match day may be touched; pairings of later days stay open.
      EXPECT_EQ(list.Finished(i), list.MatchDay(i) == 1) << i;
      if (!list.Finished(i)) continue;
      ++finished;
      const std::vector<uint8_t>& result = list.result(i);
      // A simulated pairing keeps a list of the fresh size, yet its four totals can be read from
      // it, 4 bytes for each seat.
      EXPECT_EQ(result.size(), static_cast<size_t>(sl::kFreshBytes)) << i;
      int32_t totals[4];
      int32_t sum = 0;
      for (int k = 0; k < 4; ++k) {
        totals[k] = platform::LoadI32(result.data(), sl::kTotals + 4 * k);
        sum += totals[k];
      }
      EXPECT_EQ(sum, 0) << i;
      int16_t expected[4];
      // The places are worked out again from the stored totals and compared with what the server
      // booked.
      RankFourSeats(totals, expected);
      std::multiset<int> places;
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(list.PlaceA(i, k), expected[k]) << i << " " << k;
        places.insert(list.PlaceA(i, k));
        totalOf[list.Player(i, k)] += totals[k];
      }
      // Each place is given exactly once, so even seats with equal totals must get different
      // places.
      EXPECT_EQ(places, (std::multiset<int>{0, 1, 2, 3})) << i;
    }
    EXPECT_EQ(finished, 2);
    const StandingList& st = *s.standings();
    // Checked before the loop below, because operator[] there would insert a missing player with
    // total 0 and hide the gap.
    EXPECT_EQ(static_cast<int>(totalOf.size()), 8);
    bool someoneScored = false;
    for (int i = 0; i < st.count(); ++i) {
      EXPECT_EQ(st.TotalA(i), totalOf[st.Player(i)]) << i;
      someoneScored = someoneScored || st.TotalA(i) != 0;
    }
    EXPECT_TRUE(someoneScored);
    EXPECT_TRUE(f.faults.empty());
    return st.bytes();
  };
  const std::vector<uint8_t> a = run(13);
  EXPECT_EQ(a, run(13));  // seeded: the same standings again
}

TEST(SchafkopfTables, APersonsTableRunsASchafkopfGameAndIsBooked) {
  // Four participants fill exactly one table, so the person is certain to sit at it.
  SchafkopfLeague f(kModeLeague, 4, 4, 9);
  platform::SeedRandom(9);
  testing::PatientSeat seat(*f.server);
  static int window = 0;
  LeagueServer& s = *f.server;
  s.ResetForMode();
  s.ConnectWindow(&window, true);
  s.AttachSeatWindow(&seat);
  s.StartCompetition(true);
  ASSERT_EQ(s.tableCount(), 1);
  ServerTable& t = *s.table(0);
  ASSERT_NE(t.fourGame, nullptr);
  // The cast shows that the four-player slot holds Schafkopf and gives access to the calls that
  // only this game has.
  auto* g = dynamic_cast<schafkopf::SchafkopfGame*>(t.fourGame.get());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(t.game, nullptr);
  EXPECT_EQ(g->SchafRulesBytes(), f.schafRules.data());
  const int own = s.SeatOfPlayer(s.ownPlayer());
  // Must hold before own is used as an index; a negative seat cast to size_t would be far out of
  // range.
  ASSERT_GE(own, 0);
  EXPECT_EQ(t.computer[static_cast<size_t>(own)], 0);
  for (int k = 0; k < 4; ++k)
    if (k != own) { EXPECT_EQ(t.computer[static_cast<size_t>(k)], 1) << k; }
  // The server does not step a Schafkopf table: the table's own window
  // drives its game.
  const uint8_t state = t.state;
  for (int i = 0; i < 6; ++i) s.Idle();
  EXPECT_EQ(t.state, state);
  EXPECT_EQ(t.passed, (std::array<uint8_t, 4>{0, 0, 0, 0}));

  // The finished table is booked: places and totals into the standings and
  // the list into the pairing.
  const uint8_t computers[4] = {1, 1, 1, 1};
  // The person's seat is handed to the computer as well, so that whole deals can run without
  // input.
  g->SetComputerSeats(computers);
  int played = 0;
  // Only deals that end as kPlayed count towards the four games of the pairing, so up to twelve
  // attempts are allowed.
  for (int k = 0; k < 12 && played < 4; ++k) {
    const schafkopf::DealEnd end = schafkopf::PlayComputerDeal(*g);
    ASSERT_NE(end, schafkopf::DealEnd::kStuck);
    played += end == schafkopf::DealEnd::kPlayed;
  }
  // Totals and list are copied before booking, because booking clears the game: its total for seat
  // 0 is expected to be 0 at the end.
  int32_t totals[4];
  for (int k = 0; k < 4; ++k) totals[k] = g->Total(k);
  const std::vector<uint8_t> list = g->ScoreList();
  s.BookTableResult(t);
  int16_t places[4];
  RankFourSeats(totals, places);
  const int pairing = t.pairing;
  EXPECT_EQ(s.pairings()->result(pairing), list);
  EXPECT_TRUE(s.pairings()->Finished(pairing));
  const StandingList& st = *s.standings();
  for (int i = 0; i < st.count(); ++i) {
    int k = 0;
    while (k < 4 && t.players[static_cast<size_t>(k)] != st.Player(i)) ++k;
    // k reaches 4 when a player in the standings does not sit at this table; stop before it
    // indexes places and totals.
    ASSERT_LT(k, 4);
    EXPECT_EQ(st.PointsA(i), places[k]);
    EXPECT_EQ(st.TotalA(i), totals[k]);
  }
  EXPECT_EQ(g->Total(0), 0);
  EXPECT_TRUE(f.faults.empty());
}

}  // namespace
}  // namespace league
