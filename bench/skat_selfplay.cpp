// skat-selfplay: seeded Skat deals between computer players, without any
// window. Every deal is checked (see game/self_play.h); the program stops
// with a non-zero exit at the first broken invariant. Figures are printed as
// `name: value` lines.
//
//   skat-selfplay [--deals N] [--seed S] [--kinds K1,K2,K3] [--floor SEAT]
//                 [--rules house|international] [--baseline] [--no-probes]
//                 [--seatings] [--digest]
//
// --kinds takes three computer player kinds (1-4, 6, 7, 9-12, 14-17, 19-22,
// 24-27, 29-32); any other kind is refused. --floor makes a seat play its
// first legal card (it still bids and declares as its kind); it may be
// given more than once. --rules international plays the 1999 international
// rules (lost Hand doubled, Grand Ouvert 24, no Ramsch, no Kontra).
// --baseline also plays the same deals with every seat taking its first
// legal card and prints that rate, the floor against which the computer
// players' cost shows. --seatings plays every deal in each distinct seating
// of the three players with the same cards, so that the luck of the cards
// cancels out, and prints per player the mean score per deal, the paired
// difference against every other player with its standard error, the
// declarer share and win rate, and per game kind how often it declared per
// 1,000 seat-deals and its mean result. A floor player is named with an "f"
// after its kind (kind10f_...). --digest prints only the digest of a fixed
// set of seeded tables (every card, bid and score; see
// game::SeededResultsDigest), which a change of speed must leave alone. Every
// run prints the digest of its own deals as `digest`. Times are printed as
// wall time and as CPU time (`cpu_seconds`, `deals_per_cpu_second`).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_clock.h"
#include "game/self_play.h"
#include "game/skat_codes.h"

namespace {

bool ParseKinds(const char* text, std::array<int, 3>& kinds) {
  int k0 = 0, k1 = 0, k2 = 0;
  char tail = 0;
  if (std::sscanf(text, "%d,%d,%d%c", &k0, &k1, &k2, &tail) != 3) return false;
  kinds = {k0, k1, k2};
  for (int k : kinds) {
    if (!game::IsValidComputerKind(k)) return false;
  }
  return true;
}

std::string PlayerName(const game::SeatingsKind& k) {
  return "kind" + std::to_string(k.kind) + (k.floor ? "f" : "");
}

struct RunResult {
  bool ok = true;
  double seconds = 0.0;
  double cpuSeconds = 0.0;
  uint64_t digest = 0;
  game::SelfPlayFigures figures;
  std::string failure;
};

RunResult Run(const game::SelfPlayOptions& options, int deals) {
  game::SelfPlay play(options);
  RunResult r;
  const bench::Clock clock;
  for (int i = 0; i < deals; ++i) {
    if (!play.PlayDeal()) {
      r.ok = false;
      r.failure = play.failure();
      break;
    }
  }
  r.seconds = clock.WallSeconds();
  r.cpuSeconds = clock.CpuSeconds();
  r.digest = play.digest();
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
        std::fprintf(stderr,
                     "skat-selfplay: --kinds takes three computer player kinds (1-4, 6, 7, 9-12, 14-17, 19-22, "
                     "24-27, 29-32), e.g. 9,10,11\n");
        return 2;
      }
    } else if (arg == "--floor" && hasValue) {
      const std::string seat = argv[++i];
      if (seat != "0" && seat != "1" && seat != "2") {
        std::fprintf(stderr, "skat-selfplay: --floor takes a seat 0, 1 or 2\n");
        return 2;
      }
      options.floorSeats[static_cast<size_t>(seat[0] - '0')] = true;
    } else if (arg == "--rules" && hasValue) {
      const std::string rules = argv[++i];
      if (rules == "international") {
        options.internationalRules = true;
      } else if (rules == "house") {
        options.internationalRules = false;
      } else {
        std::fprintf(stderr, "skat-selfplay: --rules takes house or international\n");
        return 2;
      }
    } else if (arg == "--baseline") {
      baseline = true;
    } else if (arg == "--no-probes") {
      options.probes = false;
    } else if (arg == "--seatings") {
      seatings = true;
    } else if (arg == "--digest") {
      std::printf("digest: %s\n", platform::DigestText(game::SeededResultsDigest()).c_str());
      return 0;
    } else {
      std::fprintf(stderr,
                   "usage: skat-selfplay [--deals N] [--seed S] [--kinds K1,K2,K3] [--floor SEAT] "
                   "[--rules house|international] [--baseline] [--no-probes] [--seatings] [--digest]\n");
      return 2;
    }
  }
  if (deals <= 0) deals = 1;

  if (seatings) {
    const bench::Clock clock;
    const game::SeatingsResult s = game::PlaySeatings(options, deals);
    const double seconds = clock.WallSeconds();
    const double cpuSeconds = clock.CpuSeconds();
    std::printf("seatings_deals: %d\n", s.deals);
    std::printf("seatings_per_deal: %d\n", s.seatings);
    std::printf("seatings_games: %d\n", s.games);
    std::printf("seatings_redeals: %d\n", s.redeals);
    std::printf("rules: %s\n", options.internationalRules ? "international" : "house");
    bench::PrintRates("", "deals", s.games, seconds, cpuSeconds);
    for (const game::SeatingsKind& k : s.kinds) {
      const std::string name = PlayerName(k);
      const double seatDeals = static_cast<double>(k.seatDeals);
      std::printf("%s_mean_score: %.3f\n", name.c_str(), k.meanScore);
      std::printf("%s_standard_error: %.3f\n", name.c_str(), k.standardError);
      std::printf("%s_declarer_share: %.4f\n", name.c_str(), seatDeals > 0 ? k.declared / seatDeals : 0.0);
      std::printf("%s_declarer_win_rate: %.4f\n", name.c_str(),
                  k.declared > 0 ? static_cast<double>(k.declaredWon) / k.declared : 0.0);
      for (int c = 0; c < game::kGameClassCount; ++c) {
        const game::GameClassFigures& g = k.games[static_cast<size_t>(c)];
        std::printf("%s_%s_per_1000: %.2f\n", name.c_str(), game::GameClassName(c),
                    seatDeals > 0 ? 1000.0 * g.declared / seatDeals : 0.0);
        std::printf("%s_%s_win_rate: %.4f\n", name.c_str(), game::GameClassName(c),
                    g.declared > 0 ? static_cast<double>(g.won) / g.declared : 0.0);
        std::printf("%s_%s_mean_result: %.2f\n", name.c_str(), game::GameClassName(c),
                    g.declared > 0 ? static_cast<double>(g.result) / g.declared : 0.0);
      }
    }
    for (const game::SeatingsPair& p : s.pairs) {
      const std::string name = PlayerName(s.kinds[p.first]) + "_minus_" + PlayerName(s.kinds[p.second]);
      std::printf("%s: %.3f\n", name.c_str(), p.meanDifference);
      std::printf("%s_standard_error: %.3f\n", name.c_str(), p.standardError);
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
  bench::PrintRates("", "deals", f.deals, r.seconds, r.cpuSeconds);
  std::printf("digest: %s\n", platform::DigestText(r.digest).c_str());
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
    bench::PrintRates("baseline_", "deals", b.figures.deals, b.seconds, b.cpuSeconds);
    if (!b.ok) {
      std::printf("baseline_failure: %s\n", b.failure.c_str());
      return 1;
    }
  }
  return 0;
}
