// The simulation of pairings without a human, and the server's operations
// that run it at a change of match day or cup round.
#include "league/simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "game/auction.h"
#include "game/score_sheet.h"
#include "game/skat_bridge.h"
#include "game/skat_codes.h"
#include "game/skat_game.h"
#include "league/four_player_simulation.h"
#include "league/game_server.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"

namespace league {

namespace {
constexpr int kPrefRamsch = 1564;
constexpr int kPrefGrandOuvertBase = platform::Preferences::kGrandOuvertBase;

// The program's random sequence of this thread runs from the job's seed
// while the job plays (the computer players draw from it), and goes on
// afterwards where it stood.
class ScopedRandomSeed {
 public:
  explicit ScopedRandomSeed(uint32_t seed) : saved_(platform::RandomState()) { platform::SeedRandom(seed); }
  ~ScopedRandomSeed() { platform::SeedRandom(saved_); }
  ScopedRandomSeed(const ScopedRandomSeed&) = delete;
  ScopedRandomSeed& operator=(const ScopedRandomSeed&) = delete;

 private:
  uint32_t saved_;
};

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// A rough cost of one game at a table, in microseconds of one core: the
// deal itself, and the thinking of each computer seat by the class of its
// kind (the classes of the higher kinds think ahead much further). It only
// decides the order in which jobs are handed out, never a result.
int SeatCost(int kind) {
  switch (game::PlayerKindNameItem(kind) == 0 ? -1 : (kind + 1) / 5) {
    case 3: return 18;   // 14..17
    case 4: return 52;   // 19..22
    case 5: return 50;   // 24..27
    case 6: return 40;   // 29..32
    default: return 4;   // 1..4, 6, 7, 9..12, and a seat without a valid kind
  }
}

double EstimatedCost(const SimulationJob& job) {
  int perGame = 30;
  for (int s = 0; s < 3; ++s) perGame += SeatCost(job.kinds[static_cast<size_t>(s)]);
  return static_cast<double>(perGame) * static_cast<double>(job.games);
}

// The order in which the workers take the jobs: the dearest first, so that
// the run ends on short jobs and no worker is left with a long one while
// the others have stopped (ties keep the list order).
std::vector<size_t> HandOutOrder(const std::vector<SimulationJob>& jobs) {
  std::vector<size_t> order(jobs.size());
  std::vector<double> cost(jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    order[i] = i;
    cost[i] = EstimatedCost(jobs[i]);
  }
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cost[a] > cost[b]; });
  return order;
}

// The simulation's worker threads. They are made when a run first needs
// them and then sleep between runs, so that a change of match day wakes
// threads that are already there instead of starting new ones: a start
// costs its time on the calling thread, and the scheduler gives a new
// thread its first turn later than a woken one on a busy machine. Each
// worker sleeps on a word of its own (on a cache line of its own), and
// only the workers a run needs are woken; no lock lies on the way from
// the wake-up to the work, so the workers do not wake one after another
// through a mutex. The threads end with the program.
class WorkerPool {
 public:
  static WorkerPool& Instance() {
    static WorkerPool pool;
    return pool;
  }

  // Runs work(0) on the calling thread and work(1) .. work(used - 1) on
  // workers, and returns `used` when all have returned: n, or fewer when
  // no more threads could be started. One run at a time; a run asked for
  // from inside a worker plays on that worker alone.
  int Run(int n, const std::function<void(size_t)>& work) {
    if (n <= 1 || tInsideWorker) {
      work(0);
      return 1;
    }
    const std::lock_guard<std::mutex> oneRun(runMutex_);
    const size_t wanted = static_cast<size_t>(n - 1);
    const size_t woken = std::min(workers_.size(), wanted);
    // Written before any worker is woken or started (the release below,
    // the thread's start) and read by the workers only until they report
    // back.
    work_ = &work;
    running_.store(static_cast<uint32_t>(wanted), std::memory_order_relaxed);
    for (size_t i = 0; i < woken; ++i) {
      workers_[i]->go.fetch_add(1, std::memory_order_release);
      workers_[i]->go.notify_one();
    }
    // The workers still missing start straight into this run.
    try {
      workers_.reserve(wanted);  // so that no push_back below can fail
      while (workers_.size() < wanted) {
        auto worker = std::make_unique<Worker>();
        Worker* w = worker.get();
        w->go.store(1, std::memory_order_relaxed);
        const size_t index = workers_.size() + 1;
        w->thread = std::thread([this, w, index] { Serve(*w, index); });
        workers_.push_back(std::move(worker));
      }
    } catch (const std::exception&) {
      // Played on the threads there are: the missing ones are not waited for.
      running_.fetch_sub(static_cast<uint32_t>(wanted - workers_.size()), std::memory_order_acq_rel);
    }
    const size_t helpers = std::min(workers_.size(), wanted);
    work(0);
    for (uint32_t left = running_.load(std::memory_order_acquire); left != 0;
         left = running_.load(std::memory_order_acquire)) {
      running_.wait(left, std::memory_order_acquire);
    }
    work_ = nullptr;
    return static_cast<int>(helpers) + 1;
  }

  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

 private:
  struct alignas(64) Worker {
    std::atomic<uint32_t> go{0};  // counts the runs this worker was woken for
    std::thread thread;
  };

  WorkerPool() = default;
  ~WorkerPool() {
    stop_.store(true, std::memory_order_release);
    for (const std::unique_ptr<Worker>& w : workers_) {
      w->go.fetch_add(1, std::memory_order_release);
      w->go.notify_one();
    }
    for (const std::unique_ptr<Worker>& w : workers_) w->thread.join();
  }

  void Serve(Worker& w, size_t index) {
    tInsideWorker = true;
    uint32_t seen = 0;
    for (;;) {
      w.go.wait(seen, std::memory_order_acquire);
      const uint32_t now = w.go.load(std::memory_order_acquire);
      if (now == seen) continue;
      seen = now;
      if (stop_.load(std::memory_order_acquire)) return;
      (*work_)(index);
      if (running_.fetch_sub(1, std::memory_order_acq_rel) == 1) running_.notify_one();
    }
  }

  static thread_local bool tInsideWorker;
  std::mutex runMutex_;
  std::vector<std::unique_ptr<Worker>> workers_;
  const std::function<void(size_t)>* work_ = nullptr;
  alignas(64) std::atomic<uint32_t> running_{0};
  std::atomic<bool> stop_{false};
};

thread_local bool WorkerPool::tInsideWorker = false;

std::mutex gRunTimesMutex;
SimulationRunTimes gRunTimes;
SimulationRunTimes gAllRunTimes;

// Plays one job on a fresh game over `local`, a private settings record.
bool PlayJob(SimulationJob& job, const game::Settings& settings, game::Settings& local) {
  const double cpuStart = ThreadCpuSeconds();
  std::memcpy(local.Bytes(), settings.Bytes(), static_cast<size_t>(platform::Preferences::kRecordSize));
  const ScopedRandomSeed sequence(PairingSeed(job.seed, 1));
  auto g = std::make_unique<game::SkatGame>();
  g->SetSeededRandom(job.seed);
  if (!g->Start(&local, false)) return false;
  int32_t a[4] = {0, 0, 0, 0};
  int32_t b[4] = {0, 0, 0, 0};
  PlaySimulatedGames(*g, job.kinds, job.games, a, b);
  for (size_t s = 0; s < 4; ++s) {
    job.totalsA[s] = a[s];
    job.totalsB[s] = b[s];
  }
  job.done = true;
  job.seconds = ThreadCpuSeconds() - cpuStart;
  return true;
}
}  // namespace

SimulationRunTimes LastSimulationRunTimes() {
  const std::lock_guard<std::mutex> lock(gRunTimesMutex);
  return gRunTimes;
}

SimulationRunTimes AllSimulationRunTimes() {
  const std::lock_guard<std::mutex> lock(gRunTimesMutex);
  return gAllRunTimes;
}

uint32_t PairingSeed(uint32_t base, int pairing) {
  uint32_t x = base + 0x9E3779B9u * static_cast<uint32_t>(pairing + 1);
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  return x;
}

void PlaySimulatedGames(game::SkatGame& g, const std::array<int, 4>& kinds, int n, int32_t totalsA[4],
                        int32_t totalsB[4]) {
  g.ResetScoreSheet();
  g.setAppendRows(false);
  g.SetComputerSeats(true, true, true);
  for (int s = 0; s < 3; ++s) g.SetSeatKind(kinds[static_cast<size_t>(s)], s);
  const game::Settings* settings = g.settings();
  const bool ramsch = settings != nullptr && settings->I16(kPrefRamsch) != 0;
  for (int i = 0; i < n; ++i) {
    g.NewDeal(false);
    const game::AuctionResult auction = game::RunAuction(g);
    if (auction.allPassed() && !ramsch) {
      g.setCurrentBid(17);
      continue;  // dealt, not played, nothing booked
    }
    const game::DealOutcome outcome = game::FinishAuction(g, auction);
    if (outcome == game::DealOutcome::kGivenUp) {
      g.ScoreGame(true, false);
      continue;
    }
    if (outcome == game::DealOutcome::kRedeal) continue;
    for (int trick = 0; trick < 10 && !g.IsGameOver(); ++trick) {
      g.StartTrick(true);
      int seat = g.situation().leader;
      for (int k = 0; k < 3; ++k, seat = (seat + 1) % 3) g.PlayComputerSeatNext(seat);
      g.EndTrick();
    }
    g.ScoreGame(false, g.finishedByClaim());
  }
  const uint8_t* sheet = g.scoreSheet();
  if (sheet != nullptr) {
    for (int s = 0; s < 3; ++s) {
      totalsA[s] += game::sheet::Total(sheet, s);
      totalsB[s] += game::sheet::Rating(sheet, s);
    }
  }
}

int SimulationThreadCount(int threads, size_t jobs) {
  int n = threads;
  if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
  if (n <= 0) n = 1;
  if (static_cast<size_t>(n) > jobs) n = static_cast<int>(jobs);
  return n < 1 ? 1 : n;
}

bool RunSimulationJobs(std::vector<SimulationJob>& jobs, const game::Settings* settings, int threads) {
  if (jobs.empty()) return true;
  platform::Preferences defaults;
  if (settings == nullptr) {
    defaults.SetDefaults();
    settings = &defaults;
  }
  // The live bid list is program-wide: it is put in force here, before any
  // worker starts a game, so that the workers' games only read it.
  game::bridge::SelectLiveBidList(settings->I16(kPrefGrandOuvertBase));
  const int n = SimulationThreadCount(threads, jobs.size());
  using Clock = std::chrono::steady_clock;
  const Clock::time_point begin = Clock::now();
  auto since = [begin](Clock::time_point t) { return std::chrono::duration<double>(t - begin).count(); };
  std::vector<double> started(static_cast<size_t>(n), 0.0);
  std::vector<double> ended(static_cast<size_t>(n), 0.0);
  const std::vector<size_t> order = HandOutOrder(jobs);
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&](size_t worker) {
    started[worker] = since(Clock::now());
    platform::Preferences local;
    for (size_t k = next.fetch_add(1); k < jobs.size(); k = next.fetch_add(1)) {
      bool ok = false;
      try {
        ok = PlayJob(jobs[order[k]], *settings, local);
      } catch (...) {
        ok = false;
      }
      if (!ok) failed = true;
    }
    ended[worker] = since(Clock::now());
  };
  const int used = WorkerPool::Instance().Run(n, work);
  started.resize(static_cast<size_t>(used));
  ended.resize(static_cast<size_t>(used));
  SimulationRunTimes times;
  times.threads = used;
  times.jobs = jobs.size();
  times.wallSeconds = since(Clock::now());
  times.startSeconds = *std::max_element(started.begin(), started.end());
  times.tailSeconds = *std::max_element(ended.begin(), ended.end()) - *std::min_element(ended.begin(), ended.end());
  times.order = order;
  for (const SimulationJob& job : jobs) {
    times.jobSeconds.push_back(job.seconds);
    times.busySeconds += job.seconds;
    times.longestJobSeconds = std::max(times.longestJobSeconds, job.seconds);
  }
  {
    const std::lock_guard<std::mutex> lock(gRunTimesMutex);
    gAllRunTimes.threads = std::max(gAllRunTimes.threads, used);
    ++gAllRunTimes.jobs;
    gAllRunTimes.wallSeconds += times.wallSeconds;
    gAllRunTimes.startSeconds += times.startSeconds;
    gAllRunTimes.tailSeconds += times.tailSeconds;
    gAllRunTimes.busySeconds += times.busySeconds;
    gAllRunTimes.longestJobSeconds = std::max(gAllRunTimes.longestJobSeconds, times.longestJobSeconds);
    gRunTimes = std::move(times);
  }
  return !failed;
}

// ---------------------------------------------------------------- the server's side

uint32_t GameServer::NextSimulationSeed() {
  auto draw = [this]() -> uint32_t {
    return static_cast<uint32_t>((gameRandom_ ? gameRandom_() : platform::Random()) & 0x7FFF);
  };
  const uint32_t high = draw();
  const uint32_t low = draw();
  return (high << 15) | low;
}

bool GameServer::SimulateGames(const std::array<int, 4>& kinds, int n, int32_t totalsA[4], int32_t totalsB[4],
                               bool cancellable) {
  (void)cancellable;  // a run is never cancelled in this build
  std::vector<SimulationJob> jobs(1);
  jobs[0].kinds = kinds;
  jobs[0].games = n;
  jobs[0].seed = PairingSeed(NextSimulationSeed(), 0);
  if (!RunSimulationJobs(jobs, settings_, 1)) return false;
  for (size_t s = 0; s < 4; ++s) {
    totalsA[s] += jobs[0].totalsA[s];
    totalsB[s] += jobs[0].totalsB[s];
  }
  return true;
}

void GameServer::BookSimulatedPairing(int index, const int32_t totalsA[4], const int32_t totalsB[4]) {
  PairingList& list = *pairings_;
  // A pairing of four keeps a four-player score list with its totals.
  const int seats = seatsPerTable_ == 4 ? 4 : 3;
  std::vector<uint8_t> sheet;
  if (seats == 4) {
    sheet = FourPlayerResultList(totalsA);
  } else {
    sheet.assign(game::sheet::kEmptySize, 0);
    for (int s = 0; s < 3; ++s) {
      game::sheet::AddTotal(sheet.data(), s, totalsA[s]);
      game::sheet::AddRating(sheet.data(), s, totalsB[s]);
    }
  }
  int16_t placesA[4];
  int16_t placesB[4];
  RankSeats(totalsA, placesA);
  RankSeats(totalsB, placesB);
  list.SetResult(index, std::move(sheet));
  uint8_t* rec = list.record(index);
  rec[pairing::kFlags] |= pairing::kFinished;
  for (int s = 0; s < 4; ++s) {
    rec[pairing::kPlacesA + s] = static_cast<uint8_t>(placesA[s]);
    rec[pairing::kPlacesB + s] = static_cast<uint8_t>(placesB[s]);
  }
  if (mode() == kModeLeague) {
    for (int s = 0; s < seats; ++s) AddToStanding(list.Player(index, s), placesA[s], placesB[s], totalsA[s], totalsB[s]);
    SortStandings();
  }
  resultsChanged_ = 1;
}

bool GameServer::PlayMissingPairings(int day, int player, bool cancellable) {
  dayChangeRunning_ = 1;
  simPairing_ = 0;
  simDone_ = 0;
  bool finished = true;
  if (pairings_) {
    // The pairings to play: unfinished, of the day in the league, without a
    // human and not held by a running table.
    std::vector<SimulationJob> jobs;
    const uint32_t base = NextSimulationSeed();
    for (int i = 0; i < pairings_->count(); ++i) {
      if (pairings_->Finished(i)) continue;
      if (mode() == kModeLeague && pairings_->MatchDay(i) != day) continue;
      if (PairingHasHuman(*pairings_, i)) continue;
      bool atTable = false;
      for (const auto& t : tables_) atTable = atTable || t->pairing == i;
      if (atTable) continue;
      SimulationJob job;
      job.pairing = i;
      for (int s = 0; s < 4; ++s) {
        const int r = FindPlayer(pairings_->Player(i, s));
        job.kinds[static_cast<size_t>(s)] = r >= 0 ? players_.Kind(r) : 0;
      }
      job.games = gamesPerPairing();
      job.seed = PairingSeed(base, i);
      jobs.push_back(job);
    }
    if (seatsPerTable_ == 3) {
      finished = RunSimulationJobs(jobs, settings_, simulationThreads_);
    } else {
      // Tables of four play through the class's own simulation, one by one.
      for (SimulationJob& job : jobs) {
        int32_t a[4] = {0, 0, 0, 0};
        int32_t b[4] = {0, 0, 0, 0};
        if (!SimulateGames(job.kinds, job.games, a, b, cancellable)) {
          finished = false;
          break;
        }
        for (size_t s = 0; s < 4; ++s) {
          job.totalsA[s] = a[s];
          job.totalsB[s] = b[s];
        }
        job.done = true;
      }
    }
    // Booked in list order, whatever order the threads finished in.
    for (const SimulationJob& job : jobs) {
      if (!job.done) {
        finished = false;
        break;
      }
      simPairing_ = job.pairing;
      simGames_ = job.games;
      BookSimulatedPairing(job.pairing, job.totalsA.data(), job.totalsB.data());
      ++simDone_;
    }
  }
  dayChangeRunning_ = 0;
  if (!finished && player != ownPlayer_) DeliverMessage(player, 2, 137);
  return finished;
}

}  // namespace league
