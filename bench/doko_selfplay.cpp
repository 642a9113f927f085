// doko-selfplay: seeded Doppelkopf series between computer seats, without
// any window. After every card it checks that the card was held, legal and
// not played before; after every trick that the game and the computer
// player name the same winner; after every game that the card points come
// to 240, that every score row sums to zero and the head totals equal the
// column sums, and that undoing the last game restores the list exactly. It
// stops with a non-zero exit at the first broken check. Figures are printed
// as `name: value` lines.
//
//   doko-selfplay [--deals N] [--seed S] [--kinds K1,K2,K3,K4]
//                 [--rules defaults|nines|poverty|throwin|special|solos|all]
//                 [--seatings] [--digest] [--strict]
//
// --digest prints only the digest of a fixed set of seeded series (every
// card, game and score row; see doppelkopf::SeededResultsDigest), which a
// change of speed must leave alone. Times come as wall and CPU time.
//
// With --strict a rule that named a card the seat may not play, or no card
// (the seat then played its first legal card), is a broken check too.
//
// With --seatings every deal is played four times, once in each rotation
// of the seat kinds over the seats (the same cards, dealer and random
// numbers), so that the luck of the cards cancels; it prints per seat kind
// the mean score per deal and its standard error (over the deals). Bock
// games are not carried from one deal to the next in this mode.
#include <cmath>
#include <map>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "doppelkopf/doppelkopf_game.h"
#include "doppelkopf/headless_deal.h"
#include "bench_clock.h"
#include "four_player_checks.h"
#include "doppelkopf/seeded_digest.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"

using namespace doppelkopf;
using R = platform::DoppelkopfRules;

namespace {

using bench::Fail;

struct Checks : bench::CardChecks<DoppelkopfGame, 2> {
  void Reset() {
    ResetCards();
    announcementsSeen = 0;
  }
  // Announcements: every entry is of the announcing seat's own party and
  // within the latest trick its kind allows (a reply to the other side, a
  // Hochzeit settled late, or a deal without nines moves no deadline past
  // these bounds).
  int announcementsSeen = 0;
  int64_t byKind[6] = {};
  void CheckAnnouncements(const DoppelkopfGame& g) {
    const DoppelkopfRulesBrain& b = *g.Brain();
    const int n = b.announcementCount < 12 ? b.announcementCount : 12;
    for (int i = announcementsSeen; i < n; ++i) {
      const brain::AnnouncementEntry& e = b.announcements[i];
      const int kind = e.words[0], seat = e.words[1], trick = e.words[4];
      const std::string where = "deal " + std::to_string(deal) + " seat " + std::to_string(seat);
      if (kind < 0 || kind > 5 || seat < 0 || seat > 3) return Fail(where + ": announcement outside the kinds");
      ++byKind[kind];
      const bool re = b.seats[seat].partyFlag != 0;
      if ((kind == brain::kAnnRe && !re) || (kind == brain::kAnnKontra && re))
        return Fail(where + ": announced the other party's " + brain::AnnouncementText(kind));
      const int latestTrick = (kind <= 1 ? 9 : kind + 1) + (b.Game().kind == brain::kKindHochzeit ? 3 : 0);
      if (trick > latestTrick) return Fail(where + ": " + brain::AnnouncementText(kind) + " past its deadline");
    }
    announcementsSeen = n;
  }
  void AfterTrick(const DoppelkopfGame& g, int expected) override {
    CheckAnnouncements(g);
    CheckWinner(g, expected);
  }
};

void CheckList(const DoppelkopfGame& g, int deal) {
  int64_t sums[4] = {};
  for (int r = 0; r < g.RowCount(); ++r) {
    int rowSum = 0;
    for (int s = 0; s < 4; ++s) {
      const int v = platform::LoadI16(g.Row(r), score_list::kValues + 2 * s);
      rowSum += v;
      sums[s] += v;
    }
    if (rowSum != 0) {
      // The deal's game, announcements and values, to reproduce the row.
      const DoppelkopfRulesBrain& b = *g.Brain();
      std::string said;
      for (int i = 0; i < b.announcementCount && i < 12; ++i)
        said.append(" ").append(std::to_string(b.announcements[i].words[1])).append(":").append(
            brain::AnnouncementText(b.announcements[i].words[0]));
      std::string values;
      for (int s = 0; s < 4; ++s) values.append(" ").append(std::to_string(platform::LoadI16(g.Row(r), score_list::kValues + 2 * s)));
      Fail("deal " + std::to_string(deal) + ": row " + std::to_string(r) + " does not sum to zero:" + values +
           " (game kind " + std::to_string(b.Game().kind) + ", announcements" + said + ")");
    }
  }
  for (int s = 0; s < 4; ++s)
    if (sums[s] != g.Total(s)) Fail("deal " + std::to_string(deal) + ": head total differs from the column sum");
}

struct DealOutcome {
  bool played = false;
  int scores[4] = {};
};

// Plays one deal at the table with every check; the scores of its row.
DealOutcome PlayCheckedDeal(DoppelkopfGame& game, Checks& checks, const std::vector<uint8_t>& rules, int d,
                            const uint8_t computers[4], const int seatKinds[4]) {
  DealOutcome out;
  // A new series whenever the game count of a series is reached, and after
  // a hundred rows of a series without end (so that the checks of the score
  // list do not grow with the run).
  const bool countReached = platform::LoadI32(rules.data(), R::kEndRule) == 8 &&
                            game.gamesDealt >= platform::LoadI32(rules.data(), R::kGameCount);
  if (countReached || game.RowCount() >= 100) {
    // A new series seats a person for a moment, which puts the rules'
    // default seat kinds in place: the table's own kinds come back.
    game.StartSeries();
    game.SetComputerSeats(computers);
    for (int s = 0; s < 4; ++s) game.SetSeatKind(seatKinds[s], s);
  }
  checks.deal = d;
  checks.Reset();
  const std::vector<uint8_t> before = game.ScoreList();
  const int rowsBefore = game.RowCount();
  const DealEnd end = PlayComputerDeal(game, &checks);
  if (end == DealEnd::kStuck) Fail("deal " + std::to_string(d) + ": a computer seat played no card");
  if (end == DealEnd::kPlayed) {
    out.played = true;
    int points = 0;
    for (int16_t p : game.Brain()->pointsTaken) points += p;
    if (points != 240) Fail("deal " + std::to_string(d) + ": the card points come to " + std::to_string(points));
  }
  CheckList(game, d);
  const int last = game.RowCount() - 1;
  if (game.RowCount() > rowsBefore && last >= 0)
    for (int s = 0; s < 4; ++s) out.scores[s] = platform::LoadI16(game.Row(last), score_list::kValues + 2 * s);
  // The list goes back with the room for the next row the game keeps, so
  // that the next deal's row does not move the whole list.
  const std::vector<uint8_t>& list = game.ScoreList();
  std::vector<uint8_t> after;
  after.reserve(list.size() + score_list::kRowBytes);
  after.assign(list.begin(), list.end());
  game.UndoLastGame();
  if (game.ScoreList() != before) Fail("deal " + std::to_string(d) + ": undoing the game does not restore the list");
  game.ReplaceScoreList(std::move(after));
  return out;
}

int RuleFaults(const DoppelkopfGame& g) { return g.Brain()->refusedCardCount + g.Brain()->emptyChainCount; }

// The games of the run by what the reservations made of them.
struct KindCounts {
  int normal = 0, hochzeit = 0, solo = 0, poverty = 0, throwIn = 0;
  void Count(const DoppelkopfGame& g) {
    const uint32_t kind = g.Brain()->Game().kind;
    if (kind & kThrowInFlag) ++throwIn;
    else if (kind & kPovertyFlag) ++poverty;
    else if ((kind & brain::kGameKindBits) == brain::kKindHochzeit) ++hochzeit;
    else if (g.Brain()->IsSoloGame()) ++solo;
    else ++normal;
  }
  void Print() const {
    std::printf("games_normal: %d\n", normal);
    std::printf("games_hochzeit: %d\n", hochzeit);
    std::printf("games_solo: %d\n", solo);
    std::printf("games_poverty: %d\n", poverty);
    std::printf("games_throw_in: %d\n", throwIn);
  }
};

}  // namespace

int main(int argc, char** argv) {
  int deals = 10000;
  uint32_t seed = 1;
  int kinds[4] = {6, 6, 6, 6};
  bool seatings = false;
  bool strict = false;
  std::string ruleSet = "defaults";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--deals" && hasValue) deals = std::atoi(argv[++i]);
    else if (a == "--seed" && hasValue) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--kinds" && hasValue) {
      if (!bench::ParseSeatKinds(argv[++i], kinds)) {
        std::fprintf(stderr, "doko-selfplay: --kinds takes four seat kinds 1..29 that are not multiples of 5\n");
        return 2;
      }
    } else if (a == "--rules" && hasValue) ruleSet = argv[++i];
    else if (a == "--seatings") seatings = true;
    else if (a == "--digest") {
      std::printf("digest: %s\n", platform::DigestText(doppelkopf::SeededResultsDigest()).c_str());
      return 0;
    }
    else if (a == "--strict") strict = true;
    else {
      std::fprintf(stderr,
                   "usage: doko-selfplay [--deals N] [--seed S] [--kinds K1,K2,K3,K4] [--rules SET] [--seatings] [--digest] [--strict]\n");
      return 2;
    }
  }
  std::vector<uint8_t> rules(R::kSize, 0);
  R::SetDefaults(rules.data());
  if (!ApplyNamedRuleSet(ruleSet, rules.data())) {
    std::fprintf(stderr, "doko-selfplay: unknown rule set %s\n", ruleSet.c_str());
    return 2;
  }
  const uint8_t computers[4] = {1, 1, 1, 1};
  const int rotations = seatings ? 4 : 1;
  std::vector<std::unique_ptr<DoppelkopfGame>> games;
  platform::SeedRandom(seed);
  for (int r = 0; r < rotations; ++r) {
    games.push_back(std::make_unique<DoppelkopfGame>());
    DoppelkopfGame& game = *games.back();
    game.Start(nullptr, rules.data(), false, true);
    game.SetComputerSeats(computers);
    for (int s = 0; s < 4; ++s) game.SetSeatKind(kinds[(s + r) % 4], s);
  }

  Checks checks;
  KindCounts kindCounts;
  int64_t sum[4] = {};
  // Per seat kind: the sum of its per-deal means and of their squares.
  std::map<int, double> kindSum, kindSquares;
  int played = 0, voids = 0;
  const bench::Clock clock;
  for (int d = 0; d < deals && bench::FirstFailure().empty(); ++d) {
    std::map<int, double> dealSum;
    std::map<int, int> dealCount;
    for (int r = 0; r < rotations && bench::FirstFailure().empty(); ++r) {
      DoppelkopfGame& game = *games[r];
      if (seatings) {
        // The same cards in every rotation: the same dealer, random numbers
        // and no Bock game carried over.
        game.dealer = static_cast<int16_t>((d + 3) % 4);
        game.bockGames = 0;
        platform::SeedRandom(seed * 1000003u + static_cast<uint32_t>(d));
      }
      int seatKinds[4];
      for (int s = 0; s < 4; ++s) seatKinds[s] = kinds[(s + r) % 4];
      const DealOutcome o = PlayCheckedDeal(game, checks, rules, d, computers, seatKinds);
      if (r == 0) {
        o.played ? ++played : ++voids;
        kindCounts.Count(game);
      }
      for (int s = 0; s < 4; ++s) {
        sum[s] += o.scores[s];
        const int kind = kinds[(s + r) % 4];
        dealSum[kind] += o.scores[s];
        dealCount[kind] += 1;
      }
    }
    for (const auto& [kind, total] : dealSum) {
      const double mean = total / dealCount[kind];
      kindSum[kind] += mean;
      kindSquares[kind] += mean * mean;
    }
  }
  const double seconds = clock.WallSeconds();
  const double cpuSeconds = clock.CpuSeconds();
  int faults = 0;
  for (const auto& g : games) faults += RuleFaults(*g);
  if (strict && faults > 0) Fail(std::to_string(faults) + " computer decisions fell back to a legal card");
  if (!bench::FirstFailure().empty()) {
    std::fprintf(stderr, "doko-selfplay: %s\n", bench::FirstFailure().c_str());
    return 1;
  }
  const int total = played + voids;
  std::printf("deals: %d\n", total);
  std::printf("played_deals: %d\n", played);
  std::printf("void_deals: %d\n", voids);
  bench::PrintRates("", "deals", total * rotations, seconds, cpuSeconds);
  std::printf("rule_faults: %d\n", faults);
  const int seatDeals = total * rotations;
  static const char* const kKindNames[6] = {"kontra", "re", "keine90", "keine60", "keine30", "schwarz"};
  for (int k = 0; k < 6; ++k)
    std::printf("announced_%s_per_100_deals: %.1f\n", kKindNames[k],
                seatDeals > 0 ? 100.0 * static_cast<double>(checks.byKind[k]) / seatDeals : 0.0);
  for (int s = 0; s < 4; ++s)
    std::printf("seat%d_mean_score: %.3f\n", s, seatDeals > 0 ? static_cast<double>(sum[s]) / seatDeals : 0.0);
  if (seatings && total > 1) {
    for (const auto& [kind, s1] : kindSum) {
      const double mean = s1 / total;
      const double variance = (kindSquares[kind] - total * mean * mean) / (total - 1);
      const double error = std::sqrt(variance > 0 ? variance : 0.0) / std::sqrt(static_cast<double>(total));
      std::printf("kind%d_mean_score: %.3f\n", kind, mean);
      std::printf("kind%d_stderr: %.3f\n", kind, error);
    }
  }
  kindCounts.Print();
  return 0;
}
