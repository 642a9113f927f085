// league-season: competitions among computer players, simulated headless by
// the competition object, with games per second and wall time for each
// number of simulating threads (wall time, and CPU time of all threads).
//
//   league-season [--mode league|cup|cup-round] [--players N] [--games G]
//                 [--seed S] [--threads 1,4,15] [--best R]
//
// league     a whole season: every match day changed in turn;
// cup        a whole cup: every round with its repechage;
// cup-round  one regular cup round, the heaviest single request: the
//            default is the worst case the entrance dialog allows, 1536
//            players (512 tables) and 3000 games per pairing.
//
// Each thread count runs the same competition from the same seed; the
// figures of a run are checked against the first run's (the results must
// not depend on the number of threads). With --best R each thread count
// runs R times and the run of the shortest wall time is shown, with the
// machine's load (one-minute average) when it started: on a shared
// machine the wall time follows the other load, the CPU time per game far
// less.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "game/score_sheet.h"
#include "game/self_play.h"
#include "league/game_server.h"
#include "league/simulation.h"
#include "platform/core/preferences.h"

namespace {

class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  int operator()() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

struct Figures {
  double games = 0;
  double seconds = 0;
  double cpuSeconds = 0;
  double slowestChange = 0;
  int changes = 0;
  // The cup round's run of jobs (cup-round mode only).
  league::SimulationRunTimes run;
  // The sums over every run of jobs of the competition.
  league::SimulationRunTimes runs;
  // A hash over every booked result, to compare runs; unsigned so that it
  // wraps around instead of overflowing.
  uint64_t digest = 0;
  double load = 0;
};

uint64_t Digest(const league::PairingList& list) {
  uint64_t d = 0;
  for (int i = 0; i < list.count(); ++i) {
    const std::vector<uint8_t>& sheet = list.result(i);
    if (sheet.size() < static_cast<size_t>(game::sheet::kHeadSize)) continue;
    for (int s = 0; s < 3; ++s) {
      d = d * 31 + uint64_t(int64_t(game::sheet::Total(sheet.data(), s)));
      d = d * 17 + uint64_t(int64_t(game::sheet::Rating(sheet.data(), s)));
    }
  }
  return d;
}

Figures Run(const std::string& mode, int players, int games, uint32_t seed, int threads) {
  const bool cup = mode != "league";
  platform::Preferences prefs;
  prefs.SetDefaults();
  game::SetSelfPlayRules(prefs);
  prefs.SetI16(platform::Preferences::kPlayMode, cup ? league::kModeCup : league::kModeLeague);
  prefs.SetI16(platform::Preferences::kLeaguePlayers, int16_t(players));
  prefs.SetI16(platform::Preferences::kGamesPerPairing, int16_t(games));
  prefs.SetI32(platform::Preferences::kMatchDays, 99);
  Lcg draws(seed), deals(seed * 7 + 1);
  league::LeagueServer server;
  server.SetRandomSource([&] { return draws(); });
  server.SetGameRandomSource([&] { return deals(); });
  server.SetSimulationThreads(threads);
  server.Start(nullptr, &prefs, nullptr, nullptr, nullptr);
  server.SetGameKind(0);
  server.ResetForMode();
  server.StartCompetition(true);

  Figures f;
  double load[1] = {0};
  if (getloadavg(load, 1) == 1) f.load = load[0];
  const league::SimulationRunTimes before = league::AllSimulationRunTimes();
  const bench::Clock clock;
  if (mode == "cup-round") {
    server.PlayMissingPairings(server.matchDay(), -1, false);
    f.games = double(server.pairings()->count()) * games;
    f.digest = Digest(*server.pairings());
    f.changes = 1;
    f.run = league::LastSimulationRunTimes();
  } else {
    for (; f.changes < 200; ++f.changes) {
      const int day = server.matchDay();
      const int participants = server.participants();
      const auto before = std::chrono::steady_clock::now();
      if (cup) {
        // The round's games, then its repechage's at the change.
        server.PlayMissingPairings(day, -1, false);
        f.games += double(server.pairings()->count()) * games;
        f.digest = f.digest * 7 + Digest(*server.pairings());
      }
      server.OnSeatRequest(-2, 4, 0, false);
      if (cup && server.previousRound() == nullptr && server.pairings() != nullptr && participants > 3) {
        // The repechage was simulated inside the change; it had as many
        // pairings as the next round has.
        f.games += double(server.pairingCount()) * games;
      }
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
      if (took > f.slowestChange) f.slowestChange = took;
      if (!cup && server.matchDay() > server.matchDays()) break;
      if (cup && participants <= 3) break;
      if (server.matchDay() == day && server.participants() == participants && server.repechageRunning() == 0) break;
    }
    if (!cup) {
      f.games = double(server.pairingCount()) * games;
      f.digest = Digest(*server.pairings());
    }
  }
  f.seconds = clock.WallSeconds();
  f.cpuSeconds = clock.CpuSeconds();
  const league::SimulationRunTimes after = league::AllSimulationRunTimes();
  f.runs.jobs = after.jobs - before.jobs;
  f.runs.wallSeconds = after.wallSeconds - before.wallSeconds;
  f.runs.startSeconds = after.startSeconds - before.startSeconds;
  f.runs.tailSeconds = after.tailSeconds - before.tailSeconds;
  return f;
}

// When the last of `workers` idle cores would end, each taking the next job
// in `order` as soon as it is free, at the jobs' measured CPU times: the
// wall time of the round on a machine without other load.
double Makespan(const std::vector<double>& seconds, const std::vector<size_t>& order, int workers) {
  std::vector<double> free(size_t(workers > 0 ? workers : 1), 0.0);
  for (size_t i : order) {
    auto first = std::min_element(free.begin(), free.end());
    *first += seconds[i];
  }
  return *std::max_element(free.begin(), free.end());
}

std::vector<int> ParseThreads(const char* text) {
  std::vector<int> out;
  for (const char* p = text; *p != 0;) {
    out.push_back(std::atoi(p));
    while (*p != 0 && *p != ',') ++p;
    if (*p == ',') ++p;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = "league";
  int players = -1;
  int games = -1;
  uint32_t seed = 5;
  std::vector<int> threads = {1, 0};
  int best = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--mode") == 0) mode = argv[i + 1];
    else if (std::strcmp(argv[i], "--players") == 0) players = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--games") == 0) games = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seed") == 0) seed = uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
    else if (std::strcmp(argv[i], "--threads") == 0) threads = ParseThreads(argv[i + 1]);
    else if (std::strcmp(argv[i], "--best") == 0) best = std::max(1, std::atoi(argv[i + 1]));
  }
  if (players < 0) players = mode == "cup-round" ? 1536 : 18;
  if (games < 0) games = mode == "cup-round" ? 3000 : 36;
  league::SetNoticeHook([](int, int, std::string_view) {});
  league::ServerModeFlag = 1;
  std::printf("%s of %d players, %d games per pairing, seed %u\n", mode.c_str(), players, games, seed);
  uint64_t firstDigest = 0;
  bool same = true;
  for (size_t k = 0; k < threads.size(); ++k) {
    const int used = league::SimulationThreadCount(threads[k], 1u << 20);
    Figures f;
    for (int r = 0; r < best; ++r) {
      const Figures one = Run(mode, players, games, seed, threads[k]);
      if (k == 0 && r == 0) firstDigest = one.digest;
      same = same && one.digest == firstDigest;
      if (r == 0 || one.seconds < f.seconds || one.digest != firstDigest) f = one;
      if (f.digest != firstDigest) break;
    }
    const bool match = f.digest == firstDigest;
    std::printf(
        "  %2d threads: %d changes, %.0f games in %.2f s wall, %.0f games/s, %.2f s CPU, %.0f games per CPU second, "
        "slowest change %.3f s, load %.1f, results %016llx%s\n",
        used, f.changes, f.games, f.seconds, f.seconds > 0 ? f.games / f.seconds : 0.0, f.cpuSeconds,
        f.cpuSeconds > 0 ? f.games / f.cpuSeconds : 0.0, f.slowestChange, f.load,
        static_cast<unsigned long long>(f.digest), match ? "" : "  RESULTS DIFFER");
    if (f.run.jobs == 0 && f.runs.jobs > 0) {
      std::printf("      %zu runs of jobs: %.3f s wall in them, of it %.4f s until every worker started, %.3f s tails\n",
                  f.runs.jobs, f.runs.wallSeconds, f.runs.startSeconds, f.runs.tailSeconds);
    }
    if (f.run.jobs > 0) {
      // Where the wall time of the round went: the workers' start, the
      // tail after the first worker ran dry, the longest single job.
      std::printf("      %zu jobs: threads started after %.4f s, tail %.3f s, longest job %.3f s, busy %.2f s CPU\n",
                  f.run.jobs, f.run.startSeconds, f.run.tailSeconds, f.run.longestJobSeconds, f.run.busySeconds);
      // The same jobs' times on 15 idle cores, in list order and in the
      // order they were handed out, against the even share.
      std::vector<size_t> listOrder(f.run.jobs);
      for (size_t i = 0; i < listOrder.size(); ++i) listOrder[i] = i;
      std::printf("      on 15 idle cores: %.3f s in list order, %.3f s as handed out, even share %.3f s\n",
                  Makespan(f.run.jobSeconds, listOrder, 15), Makespan(f.run.jobSeconds, f.run.order, 15),
                  f.run.busySeconds / 15);
    }
  }
  league::ServerModeFlag = 0;
  return same ? 0 : 1;
}
