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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "doppelkopf/doppelkopf_game.h"
#include "doppelkopf/headless_deal.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"

using namespace doppelkopf;
using R = platform::DoppelkopfRules;

namespace {

std::string gFailure;

void Fail(const std::string& what) {
  if (gFailure.empty()) gFailure = what;
}

struct Checks : DealObserver {
  uint8_t handBefore[12] = {};
  int playedCopies[33] = {};
  int deal = 0;
  void Reset() { std::memset(playedCopies, 0, sizeof playedCopies); }
  void BeforeCard(const DoppelkopfGame& g, int seat) override { std::memcpy(handBefore, g.deck + 12 * seat, 12); }
  void AfterCard(const DoppelkopfGame& g, int seat, int card) override {
    const std::string where = "deal " + std::to_string(deal) + " seat " + std::to_string(seat);
    if (card <= 0 || card > 32) return Fail(where + ": no card played");
    int before = 0, after = 0;
    for (int i = 0; i < 12; ++i) {
      before += handBefore[i] == card;
      after += g.deck[12 * seat + i] == card;
    }
    if (before != after + 1) return Fail(where + ": card " + std::to_string(card) + " was not held");
    if (++playedCopies[card] > 2) return Fail(where + ": card " + std::to_string(card) + " played a third time");
    const DoppelkopfRulesBrain& b = *g.Brain();
    const int leader = b.leader;
    if (seat != leader) {
      const int led = b.EffectiveSuit(static_cast<brain::Card>(b.trickCards[leader]));
      bool couldFollow = false;
      for (uint8_t c : handBefore) couldFollow = couldFollow || (c != 0 && b.EffectiveSuit(c) == led);
      if (couldFollow && b.EffectiveSuit(static_cast<brain::Card>(card)) != led)
        Fail(where + ": card " + std::to_string(card) + " does not follow suit");
    }
  }
  void AfterTrick(const DoppelkopfGame& g, int expected) override {
    if (g.lastTrickWinner != expected)
      Fail("deal " + std::to_string(deal) + ": the game and the computer player name different winners");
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
    if (rowSum != 0) Fail("deal " + std::to_string(deal) + ": row " + std::to_string(r) + " does not sum to zero");
  }
  for (int s = 0; s < 4; ++s)
    if (sums[s] != g.Total(s)) Fail("deal " + std::to_string(deal) + ": head total differs from the column sum");
}

bool ParseKinds(const char* text, int kinds[4]) {
  char tail = 0;
  if (std::sscanf(text, "%d,%d,%d,%d%c", &kinds[0], &kinds[1], &kinds[2], &kinds[3], &tail) != 4) return false;
  for (int i = 0; i < 4; ++i)
    if (kinds[i] < 1 || kinds[i] > 29 || kinds[i] % 5 == 0) return false;
  return true;
}

bool ApplyRuleSet(const std::string& name, uint8_t* rules) {
  auto set = [rules](int offset, int16_t v) { platform::StoreI16(rules, offset, v); };
  const bool all = name == "all";
  if (name == "defaults") return true;
  if (name == "nines" || all) set(R::kWithoutNines, 1);
  if (name == "poverty" || all) set(R::kPovertyRule, 1), set(R::kPovertyNobodyTakes, all ? 0 : 1);
  // Either five Koenige or five nines throw the hand in, so that it happens.
  if (name == "throwin" || all) set(R::kThrowInRule, 1), set(R::kThrowInScore, 1), set(R::kThrowInNeedsBoth, 0);
  // Every solo kind open to the computer seats, not only the default four.
  if (name == "solos" || all) platform::StoreI32(rules, R::kSoloKinds, 0x1ffe);
  if (name == "special" || all) {
    set(R::kFortyPointTrick, 1);
    set(R::kHerzTrickNotTrumped, 1);
    set(R::kKreuzBubeCaught, 1);
    set(R::kSoloistLeads, 1);
  }
  if (all) {
    set(R::kCompulsorySoloRule, 1);
    set(R::kCompulsorySoloCount, 1);
    platform::StoreI32(rules, R::kEndRule, 8);
    platform::StoreI32(rules, R::kGameCount, 24);
  }
  if (name != "nines" && name != "poverty" && name != "throwin" && name != "special" && name != "solos" && !all)
    return false;
  platform::StoreU32(rules, R::kBockTriggers, 0x36);
  return true;
}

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
  std::string ruleSet = "defaults";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--deals" && hasValue) deals = std::atoi(argv[++i]);
    else if (a == "--seed" && hasValue) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--kinds" && hasValue) {
      if (!ParseKinds(argv[++i], kinds)) {
        std::fprintf(stderr, "doko-selfplay: --kinds takes four seat kinds 1..29 that are not multiples of 5\n");
        return 2;
      }
    } else if (a == "--rules" && hasValue) ruleSet = argv[++i];
    else {
      std::fprintf(stderr, "usage: doko-selfplay [--deals N] [--seed S] [--kinds K1,K2,K3,K4] [--rules SET]\n");
      return 2;
    }
  }
  std::vector<uint8_t> rules(R::kSize, 0);
  R::SetDefaults(rules.data());
  if (!ApplyRuleSet(ruleSet, rules.data())) {
    std::fprintf(stderr, "doko-selfplay: unknown rule set %s\n", ruleSet.c_str());
    return 2;
  }
  platform::SeedRandom(seed);
  DoppelkopfGame game;
  game.Start(nullptr, rules.data(), false, true);
  const uint8_t computers[4] = {1, 1, 1, 1};
  game.SetComputerSeats(computers);
  for (int s = 0; s < 4; ++s) game.SetSeatKind(kinds[s], s);

  Checks checks;
  KindCounts kindCounts;
  int64_t sum[4] = {};
  int played = 0, voids = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int d = 0; d < deals && gFailure.empty(); ++d) {
    // A new series whenever the game count of a series is reached.
    if (platform::LoadI32(rules.data(), R::kEndRule) == 8 && game.gamesDealt >= platform::LoadI32(rules.data(), R::kGameCount)) {
      game.StartSeries();
      game.SetComputerSeats(computers);
    }
    checks.deal = d;
    checks.Reset();
    const std::vector<uint8_t> before = game.ScoreList();
    const DealEnd end = PlayComputerDeal(game, &checks);
    if (end == DealEnd::kStuck) Fail("deal " + std::to_string(d) + ": a computer seat played no card");
    if (end == DealEnd::kPlayed) {
      ++played;
      int points = 0;
      for (int16_t p : game.Brain()->pointsTaken) points += p;
      if (points != 240) Fail("deal " + std::to_string(d) + ": the card points come to " + std::to_string(points));
    } else {
      ++voids;
    }
    kindCounts.Count(game);
    CheckList(game, d);
    const int last = game.RowCount() - 1;
    for (int s = 0; s < 4 && last >= 0; ++s) sum[s] += platform::LoadI16(game.Row(last), score_list::kValues + 2 * s);
    const std::vector<uint8_t> after = game.ScoreList();
    game.UndoLastGame();
    if (game.ScoreList() != before) Fail("deal " + std::to_string(d) + ": undoing the game does not restore the list");
    game.ReplaceScoreList(after);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!gFailure.empty()) {
    std::fprintf(stderr, "doko-selfplay: %s\n", gFailure.c_str());
    return 1;
  }
  const int total = played + voids;
  std::printf("deals: %d\n", total);
  std::printf("played_deals: %d\n", played);
  std::printf("void_deals: %d\n", voids);
  std::printf("deals_per_second: %.1f\n", seconds > 0 ? total / seconds : 0.0);
  for (int s = 0; s < 4; ++s)
    std::printf("seat%d_mean_score: %.3f\n", s, total > 0 ? static_cast<double>(sum[s]) / total : 0.0);
  kindCounts.Print();
  return 0;
}
