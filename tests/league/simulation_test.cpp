// The simulation of computer pairings on several threads: the same results
// as on one thread for the same seed, and the person's settings untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/score_sheet.h"
#include "league/simulation.h"
#include "league_fixture.h"

namespace league {
namespace {

using testing::LeagueFixture;
using testing::PatientSeat;

// Everything a change of match day or cup round leaves behind: the
// counters, every pairing with its result sheet, the standings, the
// qualified list and the previous round.
std::vector<uint8_t> Snapshot(GameServer& s) {
  std::vector<uint8_t> out;
  auto add = [&](const std::vector<uint8_t>& bytes) {
    const uint32_t n = static_cast<uint32_t>(bytes.size());
    out.insert(out.end(), reinterpret_cast<const uint8_t*>(&n), reinterpret_cast<const uint8_t*>(&n) + 4);
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  add(std::vector<uint8_t>(s.serverBlock().begin(), s.serverBlock().end()));
  for (const PairingList* list : {s.pairings(), s.previousRound()}) {
    if (list == nullptr) {
      add({});
      continue;
    }
    add(list->bytes());
    for (int i = 0; i < list->count(); ++i) add(list->result(i));
  }
  add(s.standings() != nullptr ? s.standings()->bytes() : std::vector<uint8_t>{});
  add(s.qualified() != nullptr ? s.qualified()->bytes() : std::vector<uint8_t>{});
  return out;
}

// The sum of every simulated pairing's first totals in absolute value: the
// runs compared must have played real games.
int64_t PlayedPoints(const PairingList& list) {
  int64_t sum = 0;
  for (int i = 0; i < list.count(); ++i) {
    const std::vector<uint8_t>& sheet = list.result(i);
    if (sheet.size() < static_cast<size_t>(game::sheet::kHeadSize)) continue;
    for (int s = 0; s < 3; ++s) sum += std::abs(game::sheet::Total(sheet.data(), s));
  }
  return sum;
}

struct Outcome {
  std::vector<uint8_t> snapshot;
  int64_t points = 0;
  int matchDay = 0;
};

// A league of 12 with the user at the table: match day 1's three computer
// pairings are simulated.
Outcome LeagueDay(int threads) {
  LeagueFixture f(kModeLeague, 12, 20, 31);
  f.server->SetSimulationThreads(threads);
  PatientSeat seat(*f.server);
  static int window = 0;
  f.server->ResetForMode();
  f.server->ConnectWindow(&window, true);
  f.server->AttachSeatWindow(&seat);
  f.server->StartCompetition(true);
  EXPECT_TRUE(f.server->PlayMissingPairings(1, f.server->ownPlayer(), false));
  EXPECT_TRUE(f.faults.empty());
  return {Snapshot(*f.server), PlayedPoints(*f.server->pairings()), f.server->matchDay()};
}

// A cup of 48 computer players: two rounds, each simulated, then changed
// (its repechage simulated and the next round drawn).
Outcome CupRounds(int threads) {
  LeagueFixture f(kModeCup, 48, 12, 47);
  f.server->SetSimulationThreads(threads);
  f.server->ResetForMode();
  f.server->StartCompetition(true);
  int64_t points = 0;
  for (int change = 0; change < 2; ++change) {
    EXPECT_TRUE(f.server->PlayMissingPairings(f.server->matchDay(), -1, false));
    points += PlayedPoints(*f.server->pairings());
    f.server->OnSeatRequest(-2, 4, 0, false);
  }
  EXPECT_TRUE(f.faults.empty());
  return {Snapshot(*f.server), points, f.server->matchDay()};
}

TEST(ParallelSimulation, SeveralThreadsGiveTheResultsOfOne) {
  struct Case {
    const char* name;
    Outcome (*run)(int threads);
    int matchDay;
  };
  const Case cases[] = {{"league match day", LeagueDay, 1}, {"cup rounds", CupRounds, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome one = c.run(1);
    EXPECT_EQ(one.matchDay, c.matchDay);
    EXPECT_GT(one.points, 0);
    for (int threads : {2, 5}) {
      const Outcome many = c.run(threads);
      EXPECT_EQ(many.matchDay, one.matchDay) << threads;
      EXPECT_EQ(many.points, one.points) << threads;
      EXPECT_TRUE(many.snapshot == one.snapshot) << threads << " threads differ from one";
    }
  }
}

TEST(ParallelSimulation, PairingsOfARunPlayDifferentGames) {
  // Two pairings of the same kinds in one run get streams of their own.
  std::vector<SimulationJob> jobs(2);
  for (int i = 0; i < 2; ++i) {
    jobs[static_cast<size_t>(i)].pairing = i;
    jobs[static_cast<size_t>(i)].kinds = {20, 20, 20, 0};
    jobs[static_cast<size_t>(i)].games = 30;
    jobs[static_cast<size_t>(i)].seed = PairingSeed(99, i);
  }
  platform::Preferences prefs;
  prefs.SetDefaults();
  ASSERT_TRUE(RunSimulationJobs(jobs, &prefs, 2));
  ASSERT_TRUE(jobs[0].done && jobs[1].done);
  EXPECT_NE(jobs[0].totalsA, jobs[1].totalsA);
  EXPECT_NE(PairingSeed(99, 0), PairingSeed(99, 1));
  EXPECT_NE(PairingSeed(99, 0), PairingSeed(100, 0));
}

TEST(ParallelSimulation, JobsHandedOutDearestFirstPlayAsTheyWouldAlone) {
  // Jobs of mixed strengths: the strongest seats are handed out first and
  // the weakest last, and no job's games depend on what its thread played
  // before it, on one thread or on several.
  const std::array<int, 4> kinds[4] = {{10, 10, 10, 0}, {20, 21, 22, 0}, {1, 14, 30, 0}, {24, 25, 26, 0}};
  std::vector<SimulationJob> jobs(4);
  for (size_t i = 0; i < jobs.size(); ++i) {
    jobs[i].pairing = static_cast<int>(i);
    jobs[i].kinds = kinds[i];
    jobs[i].games = 12;
    jobs[i].seed = PairingSeed(7, static_cast<int>(i));
  }
  platform::Preferences prefs;
  prefs.SetDefaults();
  std::vector<std::array<int32_t, 4>> alone;
  for (const SimulationJob& job : jobs) {
    std::vector<SimulationJob> one{job};
    ASSERT_TRUE(RunSimulationJobs(one, &prefs, 1));
    alone.push_back(one[0].totalsA);
  }
  for (int threads : {1, 3}) {
    std::vector<SimulationJob> run = jobs;
    ASSERT_TRUE(RunSimulationJobs(run, &prefs, threads));
    for (size_t i = 0; i < run.size(); ++i) EXPECT_EQ(run[i].totalsA, alone[i]) << threads << " threads, job " << i;
    const SimulationRunTimes times = LastSimulationRunTimes();
    EXPECT_EQ(times.threads, threads);
    ASSERT_EQ(times.order.size(), jobs.size());
    EXPECT_EQ(times.order.front(), 1u);
    EXPECT_EQ(times.order.back(), 0u);
    std::vector<size_t> sorted = times.order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<size_t>{0, 1, 2, 3}));
    ASSERT_EQ(times.jobSeconds.size(), jobs.size());
    for (double seconds : times.jobSeconds) EXPECT_GT(seconds, 0.0);
  }
}

// Runs a simulation twice on several threads and exits: 0 when every job
// was played.
[[noreturn]] void SimulateOnWorkersAndExit() {
  platform::Preferences prefs;
  prefs.SetDefaults();
  std::vector<SimulationJob> jobs(4);
  for (size_t i = 0; i < jobs.size(); ++i) {
    jobs[i].pairing = static_cast<int>(i);
    jobs[i].kinds = {20, 20, 20, 0};
    jobs[i].games = 2;
    jobs[i].seed = PairingSeed(5, static_cast<int>(i));
  }
  bool played = RunSimulationJobs(jobs, &prefs, 4);
  for (SimulationJob& job : jobs) job.done = false;
  played = RunSimulationJobs(jobs, &prefs, 3) && played;
  for (const SimulationJob& job : jobs) played = played && job.done;
  std::exit(played ? 0 : 1);
}

// The workers sleep between runs for the rest of the program's life: a
// program that ran simulations on them still ends at once and cleanly when
// it exits (a hang fails on the test's time limit; a sanitizer report at
// exit changes the exit code).
TEST(ParallelSimulationDeathTest, AProgramEndsCleanlyWithItsSleepingWorkers) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(SimulateOnWorkersAndExit(), ::testing::ExitedWithCode(0), "");
}

TEST(ParallelSimulation, TheSimulationLeavesThePersonsSettingsAlone) {
  // Simulated games count neither as the person's games played nor into
  // the person's statistics.
  LeagueFixture f(kModeCup, 24, 10, 5);
  f.server->SetSimulationThreads(3);
  f.server->ResetForMode();
  f.server->StartCompetition(true);
  std::vector<uint8_t> before(f.prefs.Bytes(), f.prefs.Bytes() + platform::Preferences::kRecordSize);
  ASSERT_TRUE(f.server->PlayMissingPairings(1, -1, false));
  EXPECT_GT(PlayedPoints(*f.server->pairings()), 0);
  std::vector<uint8_t> after(f.prefs.Bytes(), f.prefs.Bytes() + platform::Preferences::kRecordSize);
  EXPECT_TRUE(before == after);
}

}  // namespace
}  // namespace league
