// skat-selfplay: seeded Skat deals between computer players, without any
// window. Every deal is checked (see game/self_play.h); the program stops
// with a non-zero exit at the first broken invariant. Figures are printed as
// `name: value` lines.
//
//   skat-selfplay [--deals N] [--seed S] [--kinds K1,K2,K3] [--baseline] [--seatings]
//
// --baseline also plays the same deals with every seat taking its first
// legal card and prints that rate, the floor against which the computer
// players' cost shows. --seatings plays every deal in the six seatings of
// the three kinds, so that the luck of the cards cancels out, and prints per
// kind the mean score per deal with its standard error.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/self_play.h"

namespace {

bool ParseKinds(const char* text, std::array<int, 3>& kinds) {
  int k0 = 0, k1 = 0, k2 = 0;
  if (std::sscanf(text, "%d,%d,%d", &k0, &k1, &k2) != 3) return false;
  kinds = {k0, k1, k2};
  for (int k : kinds) {
    if (k < 0 || k > 32) return false;
  }
  return true;
}

struct RunResult {
  bool ok = true;
  double seconds = 0.0;
  game::SelfPlayFigures figures;
  std::string failure;
};

RunResult Run(const game::SelfPlayOptions& options, int deals) {
  game::SelfPlay play(options);
  RunResult r;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < deals; ++i) {
    if (!play.PlayDeal()) {
      r.ok = false;
      r.failure = play.failure();
      break;
    }
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.figures = play.figures();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int deals = 10000;
  game::SelfPlayOptions options;
  options.seed = 1;
  options.kinds = {10, 10, 10};
  bool baseline = false;
  bool seatings = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--deals" && hasValue) {
      deals = std::atoi(argv[++i]);
    } else if (arg == "--seed" && hasValue) {
      options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--kinds" && hasValue) {
      if (!ParseKinds(argv[++i], options.kinds)) {
        std::fprintf(stderr, "skat-selfplay: --kinds takes three player kinds 0..32, e.g. 9,10,11\n");
        return 2;
      }
    } else if (arg == "--baseline") {
      baseline = true;
    } else if (arg == "--no-probes") {
      options.probes = false;
    } else if (arg == "--seatings") {
      seatings = true;
    } else {
      std::fprintf(stderr, "usage: skat-selfplay [--deals N] [--seed S] [--kinds K1,K2,K3] [--baseline] [--no-probes] [--seatings]\n");
      return 2;
    }
  }
  if (deals <= 0) deals = 1;

  if (seatings) {
    const auto start = std::chrono::steady_clock::now();
    const game::SeatingsResult s = game::PlaySeatings(options, deals);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("seatings_deals: %d\n", s.deals);
    std::printf("seatings_games: %d\n", s.games);
    std::printf("seconds: %.3f\n", seconds);
    for (const game::SeatingsKind& k : s.kinds) {
      std::printf("kind%d_mean_score: %.3f\n", k.kind, k.meanScore);
      std::printf("kind%d_standard_error: %.3f\n", k.kind, k.standardError);
    }
    if (!s.ok) {
      std::printf("failure: %s\n", s.failure.c_str());
      return 1;
    }
    return 0;
  }

  const RunResult r = Run(options, deals);
  const game::SelfPlayFigures& f = r.figures;
  std::printf("deals: %d\n", f.deals);
  std::printf("passed: %d\n", f.passed);
  std::printf("ramsch: %d\n", f.ramsch);
  std::printf("given_up: %d\n", f.givenUp);
  std::printf("seconds: %.3f\n", r.seconds);
  std::printf("deals_per_second: %.0f\n", r.seconds > 0 ? f.deals / r.seconds : 0.0);
  std::printf("computer_decisions: %lld\n", static_cast<long long>(f.computerDecisions));
  std::printf("mean_decision_microseconds: %.3f\n",
              f.computerDecisions > 0 ? 1e6 * f.decisionSeconds / static_cast<double>(f.computerDecisions) : 0.0);
  for (int s = 0; s < 3; ++s) {
    const game::SeatFigures& seat = f.seats[static_cast<size_t>(s)];
    std::printf("seat%d_kind: %d\n", s, options.kinds[static_cast<size_t>(s)]);
    std::printf("seat%d_mean_score: %.3f\n", s, f.deals > 0 ? static_cast<double>(seat.score) / f.deals : 0.0);
    std::printf("seat%d_declarer_share: %.4f\n", s, f.deals > 0 ? static_cast<double>(seat.declared) / f.deals : 0.0);
    std::printf("seat%d_declarer_win_rate: %.4f\n", s,
                seat.declared > 0 ? static_cast<double>(seat.declaredWon) / seat.declared : 0.0);
  }
  if (!r.ok) {
    std::printf("failure: %s\n", r.failure.c_str());
    return 1;
  }
  if (baseline) {
    game::SelfPlayOptions floor = options;
    floor.firstLegalCard = true;
    floor.probes = false;
    const RunResult b = Run(floor, deals);
    std::printf("baseline_deals_per_second: %.0f\n", b.seconds > 0 ? b.figures.deals / b.seconds : 0.0);
    if (!b.ok) {
      std::printf("baseline_failure: %s\n", b.failure.c_str());
      return 1;
    }
  }
  return 0;
}
