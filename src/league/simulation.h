// The simulation of pairings without a human: complete Skat games among
// three computer seats, without windows, sounds or tables. A run of many
// pairings is spread over worker threads; every pairing plays on a game of
// its own with its own random stream, so the results do not depend on the
// number of threads or on which thread played which pairing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/settings_access.h"

namespace game {
class SkatGame;
}

namespace league {

// One pairing to simulate: the player kinds of its seats, the games to
// play, the seed of its random stream, and (after the run) the sums of the
// seats' first and second score-sheet totals.
struct SimulationJob {
  int pairing = -1;
  std::array<int, 4> kinds{};
  int games = 0;
  uint32_t seed = 0;
  std::array<int32_t, 4> totalsA{};
  std::array<int32_t, 4> totalsB{};
  bool done = false;
  // The CPU time of the thread that played it, in seconds.
  double seconds = 0;
};

// How the latest run of jobs went, for the benches: its wall time, the time
// until every worker had started, the tail (from the first worker finding
// no job left to the end of the last job), the sum of the workers' busy
// CPU time and the longest job's.
struct SimulationRunTimes {
  int threads = 0;
  size_t jobs = 0;
  double wallSeconds = 0;
  double startSeconds = 0;
  double tailSeconds = 0;
  double busySeconds = 0;
  double longestJobSeconds = 0;
  // Each job's CPU seconds (in list order) and the order they were handed
  // out in.
  std::vector<double> jobSeconds;
  std::vector<size_t> order;
};

// The times of the latest RunSimulationJobs call of the program.
SimulationRunTimes LastSimulationRunTimes();

// The sums over every RunSimulationJobs call of the program so far (its
// `jobs` counts the runs; the per-job lists stay empty).
SimulationRunTimes AllSimulationRunTimes();

// The seed of one pairing's stream, from the run's base seed and the
// pairing's index: neighbouring pairings get unrelated streams.
uint32_t PairingSeed(uint32_t base, int pairing);

// Plays n games on `game` (all seats computers, rows not appended) and adds
// the seats' totals of these games to A and B.
void PlaySimulatedGames(game::SkatGame& game, const std::array<int, 4>& kinds, int n, int32_t totalsA[4],
                        int32_t totalsB[4]);

// Plays every job on a fresh game over a private copy of `settings` (the
// simulated games never touch the person's settings or statistics), with up
// to `threads` threads (0: one per core). The calling thread works too; the
// jobs are handed out the dearest first (by their seats' kinds and games)
// and each job's result is written into it alone.
// False when a job could not be played (its `done` stays false).
bool RunSimulationJobs(std::vector<SimulationJob>& jobs, const game::Settings* settings, int threads);

// The number of threads a run uses for `threads` (0: the machine's cores).
int SimulationThreadCount(int threads, size_t jobs);

}  // namespace league
