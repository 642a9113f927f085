/*
 * Checks the chance that n missing cards split over the hands so that no hand holds more than k.
 * Table entries for single splits are compared with binomials for 12-card hands. The percent
 * functions match sums of such entries, so they are tested by sample values, by growth with k and
 * by the alert on bad arguments. The brain's own three-hand variant, the style thresholds and the
 * sum of suit evaluations come last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "brain/brain_types.h"
#include "brain/four_seat_brain.h"
#include "brain/split_percent.h"

using namespace brain;

namespace {

double Binom(int n, int k) {
  double r = 1;
  // After step i, r is the binomial of n - k + i over i, so the divisions come out even: Binom(4,
  // 2) goes 1, 3, 6. With k = 0 the loop is skipped and 1 stays.
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

// The chance of a split (x, y, z) over three unseen 12-card hands.
double ThreeHandChance(int x, int y, int z) {
  const int n = x + y + z;
  // The ways to give x, y and z to three seats. Comparing neighbours is enough because the caller
  // keeps x >= y >= z. For (1, 1, 0) the chance is 3 * 12 * 12 / 630 = 68.57 percent.
  const int orderings = (x == y && y == z) ? 1 : (x == y || y == z) ? 3 : 6;
  return 100.0 * orderings * Binom(12, x) * Binom(12, y) * Binom(12, z) / Binom(36, n);
}

constexpr float kTolerance = 0.0051f;

}  // namespace

TEST(SplitTables, ThreeHandEntriesAreTheRoundedFormula) {
  for (int n = 2; n <= 26; ++n) {
    for (int x = 12; x >= 0; --x) {
      for (int y = x; y >= 0; --y) {
        const int z = n - x - y;
        if (z < 0 || z > y) continue;
        const float entry = ThreeHandSplitEntry(n, x, y);
        const bool dropped = (n == 15 && x >= 11) || (n >= 16 && n <= 18 && x == 12);
        if (dropped) {
          EXPECT_EQ(entry, -1.0f) << n << " " << x << " " << y;
          continue;
        }
        // Both entries stand for the same chance, since (10, 9, 7) leaves the hands 2, 3 and 5
        // other cards. It lies just above 27.145 and would round to 27.15, but the table holds
        // 27.14.
        const bool lowered = (n == 10 && x == 5 && y == 3) || (n == 26 && x == 10 && y == 9);
        const double expected = std::round(ThreeHandChance(x, y, z) * 100.0) / 100.0 - (lowered ? 0.01 : 0.0);
        EXPECT_NEAR(entry, expected, 0.0001) << n << " " << x << " " << y;
      }
    }
  }
}

TEST(SplitTables, TellingRows) {
  EXPECT_FLOAT_EQ(ThreeHandSplitEntry(2, 2, 0), 31.43f);
  EXPECT_FLOAT_EQ(ThreeHandSplitEntry(2, 1, 1), 68.57f);
  EXPECT_FLOAT_EQ(ThreeHandSplitEntry(4, 2, 1), 48.40f);
  EXPECT_FLOAT_EQ(ThreeHandSplitEntry(12, 5, 4), 41.34f);
  EXPECT_FLOAT_EQ(ThreeHandSplitEntry(12, 4, 4), 9.69f);
  EXPECT_FLOAT_EQ(ThreeHandSplitEntry(10, 5, 3), 27.14f);
  EXPECT_FLOAT_EQ(ThreeHandSplitEntry(26, 10, 9), 27.14f);
  EXPECT_FLOAT_EQ(TwoHandSplitEntry(12, 7), 46.39f);
  EXPECT_FLOAT_EQ(TwoHandSplitEntry(12, 6), 31.57f);
  EXPECT_FLOAT_EQ(TwoHandSplitEntry(4, 2), 40.99f);
  EXPECT_EQ(ThreeHandSplitEntry(5, 6, 0), -1.0f);
}

// For (3, 2) the splits 2-1-0 and 1-1-1 add up to 66.55 + 24.20 = 90.75. For (7, 2) the result is
// 0, as three hands with two cards each hold six at most.
TEST(SplitPercent, ExamplesOfThreeHands) {
  const struct {
    int n, k;
    float value;
  } table[] = {{3, 2, 90.75f},  {4, 2, 70.58f},   {4, 3, 97.48f}, {10, 5, 86.35f}, {18, 9, 98.26f},
               {18, 10, 99.86f}, {26, 10, 79.26f}, {7, 2, 0.0f},   {8, 7, 100.0f},  {15, 10, 100.0f},
               {5, 5, 100.0f},  {11, 5, 75.66f}};
  for (const auto& row : table) EXPECT_NEAR(SplitPercentThree(row.n, row.k), row.value, kTolerance) << row.n << "," << row.k;
}

TEST(SplitPercent, ExamplesOfTwoHands) {
  const struct {
    int n, k;
    float value;
  } table[] = {{4, 3, 90.68f},  {11, 7, 90.05f}, {12, 6, 31.57f}, {12, 7, 77.96f}, {12, 8, 96.08f},
               {13, 7, 58.64f}, {24, 12, 100.0f}, {13, 0, 0.0f},   {14, 26, 100.0f}, {3, 1, 0.0f}};
  for (const auto& row : table) EXPECT_NEAR(SplitPercentTwo(row.n, row.k), row.value, kTolerance) << row.n << "," << row.k;
}

TEST(SplitPercent, OneCardIsAlwaysCertain) {
  for (int k = 0; k <= 3; ++k) {
    EXPECT_EQ(SplitPercentThree(1, k), 100.0f);
    EXPECT_EQ(SplitPercentTwo(1, k), 100.0f);
  }
}

TEST(SplitPercent, BadArgumentsRaiseTheTaggedAlert) {
  const struct {
    int n, k;
    bool twoHands;
    const char* tag;
  } table[] = {{2, 0, false, "Wkt 2"}, {2, 3, false, "Wkt 2"}, {27, 1, false, "Wkt 2"},
               {12, 13, true, "Wkt 3"}, {25, 1, true, "Wkt 3"}, {0, 1, true, "Wkt 3"}};
  for (const auto& row : table) {
    // The error count lives outside the test and keeps growing, so it is compared with its value
    // before the call.
    const uint32_t before = InternalErrorCount();
    const float v = row.twoHands ? SplitPercentTwo(row.n, row.k) : SplitPercentThree(row.n, row.k);
    EXPECT_EQ(v, -1.0f);
    EXPECT_EQ(InternalErrorCount(), before + 1);
    EXPECT_EQ(LastInternalErrorTag(), row.tag);
  }
}

TEST(SplitPercent, NeverAboveHundredAndNeverFallingWithK) {
  for (int n = 2; n <= 26; ++n) {
    float previous = -1;
    for (int k = 1; k <= n; ++k) {
      const float v = SplitPercentThree(n, k);
      EXPECT_LE(v, 100.0f + 1e-3f);
      EXPECT_GE(v, previous - 1e-3f) << n << "," << k;
      previous = v;
    }
    EXPECT_NEAR(SplitPercentThree(n, n), 100.0f, 1e-4);
  }
  for (int n = 2; n <= 24; ++n) {
    float previous = -1;
    // A hand holds 12 cards, so k stops there for larger n.
    for (int k = 1; k <= (n < 12 ? n : 12); ++k) {
      const float v = SplitPercentTwo(n, k);
      EXPECT_LE(v, 100.0f + 1e-3f);
      EXPECT_GE(v, previous - 1e-3f) << n << "," << k;
      previous = v;
    }
  }
}

TEST(SplitPercent, ThreeHandsVariantListAndFallback) {
  FourSeatBrain b;
  const struct {
    int n, k;
    float value;
  } table[] = {{2, 1, 0.0f},   {2, 2, 100.0f},  {3, 1, 0.0f},   {3, 2, 66.55f},  {4, 2, 48.40f},  {5, 2, 0.0f},
               {5, 3, 89.92f}, {6, 2, 0.0f},    {6, 3, 68.43f}, {7, 3, 34.44f},  {8, 3, 0.0f},    {8, 4, 78.96f},
               {9, 3, 0.0f},   {9, 4, 57.12f},  {10, 4, 28.28f}, {10, 5, 85.61f}, {1, 7, 100.0f}};
  // The variant leaves out some splits: (3, 2) gives 66.55, the 2-1-0 split alone, where
  // SplitPercentThree gives 90.75. For (11, 5) it agrees with SplitPercent.
  for (const auto& row : table)
    EXPECT_NEAR(b.SplitPercentThreeHands(row.n, row.k), row.value, kTolerance) << row.n << "," << row.k;
  EXPECT_NEAR(b.SplitPercentThreeHands(11, 5), b.SplitPercent(11, 5), 1e-6);
  EXPECT_NEAR(b.SplitPercentThreeHands(11, 5), 75.66f, kTolerance);
  EXPECT_EQ(b.SplitPercentDefault(1, 2, 3, 4), -1.0f);
}

TEST(StyleThresholds, PickTheStyleAndRefuseKindsWithoutOne) {
  // Kinds 1, 2, 3, 4 and 26..29 pick t1..t4; 5, 10, .. 30 never pass.
  EXPECT_TRUE(ExceedsStyleThreshold(1, 61, 60, 70, 80, 90));
  EXPECT_FALSE(ExceedsStyleThreshold(2, 61, 60, 70, 80, 90));
  // The picks fit the kind modulo 5: 28 gives 3 and the third value, 80; 9 gives 4 and the fourth,
  // 90; 30 gives 0 and no threshold.
  EXPECT_TRUE(ExceedsStyleThreshold(28, 81, 60, 70, 80, 90));
  EXPECT_FALSE(ExceedsStyleThreshold(5, 99, 1, 1, 1, 1));
  EXPECT_FALSE(ExceedsStyleThreshold(30, 99, 1, 1, 1, 1));
  EXPECT_FALSE(BelowStyleThreshold(30, 0, 50, 50, 50, 50));
  EXPECT_FALSE(ExceedsStyleThreshold(1, 60, 60, 70, 80, 90));  // equal passes neither
  EXPECT_FALSE(BelowStyleThreshold(1, 60, 60, 70, 80, 90));
  EXPECT_TRUE(BelowStyleThreshold(9, 89, 60, 70, 80, 90));
}

TEST(SuitEvaluations, SumDividesTheTrumpPointsEstimate) {
  SuitEvaluation e[5];
  e[0] = {1, 1, 2, 1};
  e[2] = {2, 0, 3, 1};
  // In the trump entry the second and fourth numbers are points, and 37 of them count as 3 tricks.
  // Plain suits are added unchanged, so the full tricks are 1 + 0 + 3 and 1 + 1 + 3.
  e[4] = {3, 37, 4, 37};
  const SuitEvaluation sum = SumSuitEvaluations(e);
  EXPECT_EQ(sum.sureTricks, 6);
  EXPECT_EQ(sum.sureFullTricks, 1 + 3);
  EXPECT_EQ(sum.likelyTricks, 9);
  EXPECT_EQ(sum.likelyFullTricks, 2 + 3);
}
