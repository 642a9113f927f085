// The simulation of pairings without a human, and the server's operations
// that run it at a change of match day or cup round.
#include "league/simulation.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "game/auction.h"
#include "game/score_sheet.h"
#include "game/skat_bridge.h"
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

// Plays one job on a fresh game over `local`, a private settings record.
bool PlayJob(SimulationJob& job, const game::Settings& settings, game::Settings& local) {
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
  return true;
}
}  // namespace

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
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    platform::Preferences local;
    for (size_t i = next.fetch_add(1); i < jobs.size(); i = next.fetch_add(1)) {
      bool ok = false;
      try {
        ok = PlayJob(jobs[i], *settings, local);
      } catch (...) {
        ok = false;
      }
      if (!ok) failed = true;
    }
  };
  if (n == 1) {
    work();
  } else {
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(n - 1));
    for (int t = 1; t < n; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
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
