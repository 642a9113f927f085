// schafkopf-selfplay: seeded Schafkopf series between computer seats,
// without any window. After every card it checks that the card was held,
// legal under the play rules and not played before; after every trick that
// the game and the computer player name the same winner; after every game
// that the tricks were 8 (or the game ended early as Betteln, Tout or "Sie"
// may), that the card points taken and still in the hands come to 120, that
// every score row sums to zero and the head totals equal the column sums
// (less what was paid into or out of the Stock), and that no computer turn
// sounded the beep. It stops with a non-zero
// exit at the first broken check. Figures are printed as `name: value`.
//
//   schafkopf-selfplay [--deals N] [--seed S] [--kinds K1,K2,K3,K4]
//                      [--rules called|rufspiel|usa|fixed|ramsch|leaster|forced|all]
//                      [--seatings] [--digest] [--expect-solos MAXSHARE,MINWON]
//
// --seatings plays the same deals with the four kinds of --kinds in each of
// the four rotations of the seats and prints every kind's mean score per
// deal: the strength table of the kinds, with the solos each kind declared
// and the share of them it won. Every rotation is a series of its own,
// seeded with --seed before its table starts: a rotation plays the same
// whichever rotations ran before it, so the figures do not depend on where
// a kind stands in --kinds beyond its neighbours (a list turned round gives
// the same figures).
//
// --digest prints only the digest of a fixed set of seeded series (every
// card, game and score row; see schafkopf::SeededResultsDigest), which a
// change of speed must leave alone. Times come as wall and CPU time.
//
// --expect-solos fails the run when more than MAXSHARE of the played deals
// were solos (Betteln included) or the soloists won less than MINWON of
// them: a table that takes too many solos, or solos it cannot win.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "platform/core/system_services.h"
#include "schafkopf/headless_deal.h"
#include "bench_clock.h"
#include "four_player_checks.h"
#include "platform/core/result_digest.h"
#include "schafkopf/seeded_digest.h"

using namespace schafkopf;
using R = platform::SchafkopfRules;

namespace {

using bench::Fail;

struct Checks : bench::CardChecks<SchafkopfGame, 1> {
  int cards = 0;
  int tricks = 0;
  void Reset() {
    ResetCards();
    cards = tricks = 0;
  }
  void AfterTrick(const SchafkopfGame& g, int expected) override {
    ++tricks;
    CheckWinner(g, expected);
  }

 protected:
  void CountCard() override { ++cards; }
};

// Checks the row the deal added: it sums to zero, and the head totals are
// the running column sums plus the Stock payments.
void CheckList(const SchafkopfGame& g, int deal, int64_t columns[4], const int64_t stock[4]) {
  const int last = g.RowCount() - 1;
  if (last >= 0) {
    int rowSum = 0;
    for (int s = 0; s < 4; ++s) {
      const int v = platform::LoadI16(g.Row(last), doppelkopf::score_list::kValues + 2 * s);
      rowSum += v;
      columns[s] += v;
    }
    if (rowSum != 0) Fail("deal " + std::to_string(deal) + ": row " + std::to_string(last) + " does not sum to zero");
  }
  for (int s = 0; s < 4; ++s)
    if (columns[s] + stock[s] != g.Total(s))
      Fail("deal " + std::to_string(deal) + ": head total differs from the column sum");
}

struct Series {
  std::vector<uint8_t> rules;
  std::vector<uint8_t> dokoRules;
  SchafkopfGame game;
  int64_t stock[4] = {};
  int64_t columns[4] = {};
  Series(const std::vector<uint8_t>& r) : rules(r), dokoRules(platform::DoppelkopfRules::kSize, 0) {
    platform::DoppelkopfRules::SetDefaults(dokoRules.data());
    game.Start(nullptr, rules.data(), dokoRules.data(), false);
    const uint8_t computers[4] = {1, 1, 1, 1};
    game.SetComputerSeats(computers);
  }
};

}  // namespace

int main(int argc, char** argv) {
  int deals = 10000;
  uint32_t seed = 1;
  int kinds[4] = {17, 17, 17, 17};
  std::string ruleSet = "called";
  bool seatings = false;
  double maxSoloShare = -1.0, minSolosWon = -1.0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--deals" && hasValue) deals = std::atoi(argv[++i]);
    else if (a == "--seed" && hasValue) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--kinds" && hasValue) {
      if (!bench::ParseSeatKinds(argv[++i], kinds)) {
        std::fprintf(stderr, "schafkopf-selfplay: --kinds takes four seat kinds 1..29 that are not multiples of 5\n");
        return 2;
      }
    } else if (a == "--rules" && hasValue) ruleSet = argv[++i];
    else if (a == "--seatings") seatings = true;
    else if (a == "--digest") {
      std::printf("digest: %s\n", platform::DigestText(schafkopf::SeededResultsDigest()).c_str());
      return 0;
    }
    else if (a == "--expect-solos" && hasValue) {
      char tail = 0;
      if (std::sscanf(argv[++i], "%lf,%lf%c", &maxSoloShare, &minSolosWon, &tail) != 2) {
        std::fprintf(stderr, "schafkopf-selfplay: --expect-solos takes two shares, MAXSHARE,MINWON\n");
        return 2;
      }
    }
    else if (a == "--baseline" || a == "--no-probes") continue;
    else {
      std::fprintf(stderr,
                   "usage: schafkopf-selfplay [--deals N] [--seed S] [--kinds K1,K2,K3,K4] [--rules SET] [--seatings] [--digest]"
                   " [--expect-solos MAXSHARE,MINWON]\n");
      return 2;
    }
  }
  std::vector<uint8_t> rules(R::kSize, 0);
  R::SetDefaults(rules.data());
  if (!ApplyNamedRuleSet(ruleSet, rules.data())) {
    std::fprintf(stderr, "schafkopf-selfplay: unknown rule set %s\n", ruleSet.c_str());
    return 2;
  }
  const int rotations = seatings ? 4 : 1;
  int64_t kindScore[4] = {};
  int played = 0, voids = 0, earlyEnds = 0, solos = 0, bettel = 0, allPassed = 0;
  int rufspielWon = 0, rufspiele = 0, solosWon = 0;
  // Solos (Betteln included) declared and won by each kind of --kinds.
  int kindSolos[4] = {}, kindSolosWon[4] = {};
  uint64_t refused = 0, lastResort = 0, computerTurns = 0;
  Checks checks;
  const bench::Clock clock;
  for (int rot = 0; rot < rotations && bench::FirstFailure().empty(); ++rot) {
    // Each rotation is seeded before its table starts (the table draws its
    // first dealer), so that it plays the same whatever ran before it.
    platform::SeedRandom(seed);
    Series series(rules);
    SchafkopfGame& game = series.game;
    // Seat s holds kind index (s + rot) % 4: every kind sits in every seat.
    for (int s = 0; s < 4; ++s) game.SetSeatKind(kinds[(s + rot) % 4], s);
    for (int d = 0; d < deals && bench::FirstFailure().empty(); ++d) {
      // A new series whenever the game count of a series is reached.
      if (platform::LoadI32(rules.data(), R::kEndRule) == 8 &&
          game.gamesDealt >= platform::LoadI32(rules.data(), R::kGameCount)) {
        game.StartSeries();
        const uint8_t computers[4] = {1, 1, 1, 1};
        game.SetComputerSeats(computers);
        for (int s = 0; s < 4; ++s) series.columns[s] = series.stock[s] = 0;
      }
      checks.deal = d;
      checks.Reset();
      const DealEnd end = PlayComputerDeal(game, &checks);
      const SchafkopfBrain& b = *game.Brain();
      refused += b.refusedMoves;
      lastResort += b.lastResortCards;
      computerTurns += static_cast<uint64_t>(checks.cards);
      if (end == DealEnd::kStuck) Fail("deal " + std::to_string(d) + ": a computer seat played no card");
      if (end == DealEnd::kPlayed) {
        ++played;
        int points = 0;
        for (int16_t p : b.pointsTaken) points += p;
        int inHands = 0;
        for (int s = 0; s < 4; ++s)
          for (int i = 0; i < 12; ++i) inHands += brain::CardPoints(game.deck[12 * s + i]);
        if (points + inHands != 120)
          Fail("deal " + std::to_string(d) + ": the card points come to " + std::to_string(points + inHands));
        if (checks.tricks != 8) {
          const uint32_t k = b.Game().kind;
          const bool mayEnd = (k & kKindMask) == kBetteln || (k & kToutFlag) || (k & kKindMask) == kSie;
          if (!mayEnd) Fail("deal " + std::to_string(d) + ": " + std::to_string(checks.tricks) + " tricks");
          ++earlyEnds;
        }
        if (checks.cards != 4 * checks.tricks) Fail("deal " + std::to_string(d) + ": a trick without four cards");
        const uint32_t k = b.Game().kind;
        const int last = game.RowCount() - 1;
        const int firstNamed = last >= 0 ? platform::LoadI16(game.Row(last), doppelkopf::score_list::kWinners) : -1;
        const bool declarerWon = firstNamed >= 0 && b.seats[firstNamed].partyFlag != 0;
        if (k & kAllPassedFlag) {
          ++allPassed;
        } else if ((k & kKindMask) == kBetteln) {
          ++bettel;
          solosWon += firstNamed == b.soloist;
          if (b.soloist >= 0 && b.soloist < 4) {
            ++kindSolos[(b.soloist + rot) % 4];
            kindSolosWon[(b.soloist + rot) % 4] += firstNamed == b.soloist;
          }
        } else if (b.IsSoloGame()) {
          ++solos;
          solosWon += declarerWon;
          if (b.soloist >= 0 && b.soloist < 4) {
            ++kindSolos[(b.soloist + rot) % 4];
            kindSolosWon[(b.soloist + rot) % 4] += declarerWon;
          }
        } else {
          ++rufspiele;
          rufspielWon += declarerWon;
        }
      } else {
        ++voids;
      }
      const int last = game.RowCount() - 1;
      if (last >= 0) {
        const uint8_t* row = game.Row(last);
        if (platform::LoadI16(row, doppelkopf::score_list::kSummary) != 0) {
          const int seat = platform::LoadI16(row, doppelkopf::score_list::kSummary + 2);
          for (int s = 0; s < 4; ++s)
            if (seat == -1 || seat == s)
              series.stock[s] += platform::LoadI16(row, doppelkopf::score_list::kSummary + 4);
        }
        for (int s = 0; s < 4; ++s)
          kindScore[(s + rot) % 4] += platform::LoadI16(row, doppelkopf::score_list::kValues + 2 * s);
      }
      CheckList(game, d, series.columns, series.stock);
    }
  }
  const double seconds = clock.WallSeconds();
  const double cpuSeconds = clock.CpuSeconds();
  // A computer turn that finds no routine for its game sounds the beep.
  if (bench::FirstFailure().empty() && platform::BeepsSoFar() != 0)
    Fail("the computer players beeped " + std::to_string(platform::BeepsSoFar()) + " times");
  const double soloShare = played > 0 ? static_cast<double>(solos + bettel) / played : 0.0;
  const double solosWonShare = solos + bettel > 0 ? static_cast<double>(solosWon) / (solos + bettel) : 0.0;
  if (bench::FirstFailure().empty() && maxSoloShare >= 0.0 && soloShare > maxSoloShare)
    Fail("solos were " + std::to_string(soloShare) + " of the played deals");
  if (bench::FirstFailure().empty() && minSolosWon >= 0.0 && solosWonShare < minSolosWon)
    Fail("the soloists won only " + std::to_string(solosWonShare) + " of their solos");
  if (!bench::FirstFailure().empty()) {
    std::fprintf(stderr, "schafkopf-selfplay: %s\n", bench::FirstFailure().c_str());
    return 1;
  }
  const int total = played + voids;
  std::printf("deals: %d\n", total);
  std::printf("played_deals: %d\n", played);
  std::printf("void_deals: %d\n", voids);
  std::printf("solo_deals: %d\n", solos);
  std::printf("betteln_deals: %d\n", bettel);
  std::printf("all_passed_deals: %d\n", allPassed);
  std::printf("early_ends: %d\n", earlyEnds);
  std::printf("partner_games_won_share: %.3f\n", rufspiele > 0 ? static_cast<double>(rufspielWon) / rufspiele : 0.0);
  std::printf("solo_share: %.3f\n", soloShare);
  std::printf("solos_won_share: %.3f\n", solosWonShare);
  std::printf("refused_moves: %llu\n", static_cast<unsigned long long>(refused));
  std::printf("last_resort_cards: %llu\n", static_cast<unsigned long long>(lastResort));
  std::printf("cards_played: %llu\n", static_cast<unsigned long long>(computerTurns));
  bench::PrintRates("", "deals", total, seconds, cpuSeconds);
  const int perKind = seatings ? total : total;
  for (int i = 0; i < 4; ++i)
    std::printf("kind%d_%d_mean_score: %.3f\n", i, kinds[i], perKind > 0 ? static_cast<double>(kindScore[i]) / perKind : 0.0);
  for (int i = 0; i < 4; ++i) {
    std::printf("kind%d_%d_solos: %d\n", i, kinds[i], kindSolos[i]);
    std::printf("kind%d_%d_solos_won_share: %.3f\n", i, kinds[i],
                kindSolos[i] > 0 ? static_cast<double>(kindSolosWon[i]) / kindSolos[i] : 0.0);
  }
  return 0;
}
