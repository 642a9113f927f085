/*
 * Plays 60 computer deals in a row under each of several rule sets and checks what must hold
 * whatever the cards are. PlayComputerDeal drives a deal and reports to Checker, which gathers
 * faults instead of stopping, so the test reads its results once after the last deal. CheckList
 * then compares the score list with its own sums.
 */
#include <gtest/gtest.h>

#include "doko_fixture.h"

using namespace dokotest;
using namespace doppelkopf;

namespace {

// Checks, after every card, that it was held and legal, and after every
// trick that the game closes it with the winner the trick shows.
struct Checker : DealObserver {
  uint8_t handBefore[12] = {};
  bool legal = true;
  int cards = 0, badTricks = 0;
  void BeforeCard(const DoppelkopfGame& g, int seat) override {
    std::memcpy(handBefore, g.deck + 12 * seat, 12);
  }
  void AfterCard(const DoppelkopfGame& g, int seat, int card) override {
    int before = 0, after = 0;
    for (int i = 0; i < 12; ++i) {
      before += handBefore[i] == card;
      after += g.deck[12 * seat + i] == card;
    }
    // The hand must hold exactly one copy fewer than before: a card held twice goes from 2 to 1.
    // Once false, the flag stays false for the series.
    if (card == 0 || before != after + 1) legal = false;
    ++cards;
  }
  void AfterTrick(const DoppelkopfGame& g, int expected) override {
    if (g.lastTrickWinner != expected) ++badTricks;
  }
};

void CheckList(const Table& t) {
  const DoppelkopfGame& g = t.game;
  int32_t sums[4] = {};
  for (int r = 0; r < g.RowCount(); ++r) {
    int rowSum = 0;
    for (int s = 0; s < 4; ++s) {
      rowSum += t.RowValue(r, s);
      sums[s] += t.RowValue(r, s);
    }
    EXPECT_EQ(rowSum, 0) << "row " << r;
  }
  for (int s = 0; s < 4; ++s) EXPECT_EQ(g.Total(s), sums[s]) << "seat " << s;
  // The list holds one 188-byte record more than there are rows, after 36 bytes: 60 rows give 36 +
  // 188 * 61 = 11504.
  EXPECT_EQ(g.ScoreList().size(), 36u + 188u * (g.RowCount() + 1));
}

struct RuleCase {
  const char* name;
  std::vector<std::pair<int, int16_t>> rules;
};

}  // namespace

TEST(DoppelkopfSeries, WholeSeriesRunUnderEveryRuleSet) {
  using R = platform::DoppelkopfRules;
  const std::vector<RuleCase> cases = {
      {"defaults", {}},
      {"without nines", {{R::kWithoutNines, 1}}},
      {"poverty, nobody takes plays on", {{R::kPovertyRule, 1}, {R::kPovertyNobodyTakes, 1}}},
      {"poverty, void when nobody takes", {{R::kPovertyRule, 1}, {R::kPovertyNobodyTakes, 0}}},
      {"throw-in", {{R::kThrowInRule, 1}, {R::kThrowInNines, 4}, {R::kThrowInScore, 1}}},
      {"special points", {{R::kFortyPointTrick, 1}, {R::kHerzTrickNotTrumped, 1}, {R::kKreuzBubeCaught, 1}}},
      {"soloist leads", {{R::kSoloistLeads, 1}}},
  };
  for (const RuleCase& c : cases) {
    Table t(7);
    for (auto [offset, value] : c.rules) t.SetRule(offset, value);
    // The mask 0x36 sets 2, 4, 16 and 32, so several Bock triggers can fire during the series.
    t.SetRule32(R::kBockTriggers, 0x36);
    Checker check;
    int played = 0;
    for (int d = 0; d < 60; ++d) {
      const DealEnd end = PlayComputerDeal(t.game, &check);
      ASSERT_NE(end, DealEnd::kStuck) << c.name << " deal " << d;
      // Deals that end without play have no 240 points to check, but they still book a row, hence
      // 60 rows below. Playing without nines changes nothing here, as nines count 0 points.
      if (end == DealEnd::kPlayed) {
        ++played;
        int points = 0;
        for (int16_t p : t.game.Brain()->pointsTaken) points += p;
        EXPECT_EQ(points, 240) << c.name << " deal " << d;
      }
    }
    EXPECT_TRUE(check.legal) << c.name;
    EXPECT_EQ(check.badTricks, 0) << c.name;
    // Without a played deal the point check above would pass unnoticed without having run.
    EXPECT_GT(played, 0) << c.name;
    EXPECT_EQ(t.game.RowCount(), 60) << c.name;
    CheckList(t);
  }
}
