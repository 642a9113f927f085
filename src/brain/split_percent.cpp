#include "brain/split_percent.h"

#include <cmath>
#include <vector>

#include "brain/brain_types.h"

namespace brain {
namespace {

double Binomial(int n, int k) {
  if (k < 0 || k > n) return 0.0;
  double r = 1.0;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

float RoundTwoDecimals(double percent) {
  return static_cast<float>(std::round(percent * 100.0) / 100.0);
}

struct ThreeEntry {
  int8_t x, y, z;
  float value;
};

struct Tables {
  std::vector<ThreeEntry> three[27];  // rows 1..26, descending patterns
  float two[13][13] = {};             // [n][x], x >= n - x; -1 = none
  // The three-hand chance of every (n, k) with 1 <= k <= n, summed once
  // in the order the lookup defines, since the hand evaluation asks for it
  // at every move.
  float threeChance[27][27] = {};

  Tables() {
    for (int n = 1; n <= 26; ++n) {
      const double total = Binomial(36, n);
      for (int x = n < 12 ? n : 12; x >= 0; --x) {
        for (int y = x; y >= 0; --y) {
          const int z = n - x - y;
          if (z < 0 || z > y) continue;
          // Rows 15 to 18 leave out the splits that would round to 0.00.
          if (n == 15 && x >= 11) continue;
          if (n >= 16 && n <= 18 && x == 12) continue;
          const int orderings = (x == y && y == z) ? 1 : (x == y || y == z) ? 3 : 6;
          double p = 100.0 * orderings * Binomial(12, x) * Binomial(12, y) * Binomial(12, z) / total;
          float value = RoundTwoDecimals(p);
          if ((n == 10 && x == 5 && y == 3) || (n == 26 && x == 10 && y == 9)) value = 27.14f;
          three[n].push_back({static_cast<int8_t>(x), static_cast<int8_t>(y), static_cast<int8_t>(z), value});
        }
      }
    }
    for (int n = 0; n <= 12; ++n)
      for (int x = 0; x <= 12; ++x) two[n][x] = -1.0f;
    for (int n = 1; n <= 12; ++n) {
      const double total = Binomial(24, n);
      for (int x = n; 2 * x >= n; --x) {
        const int y = n - x;
        const int orderings = x == y ? 1 : 2;
        two[n][x] = RoundTwoDecimals(100.0 * orderings * Binomial(12, x) * Binomial(12, y) / total);
      }
    }
    for (int n = 2; n <= 26; ++n)
      for (int k = 1; k <= n; ++k) threeChance[n][k] = SumThree(n, k);
  }

  // Switch points: up to them the chance is summed from below, above them
  // it is 100 minus the splits that exceed the limit.
  static constexpr int8_t kThreeSwitch[27] = {0, 0, 1, 2, 2, 3, 4, 5, 5, 6, 6, 6, 7, 7, 7,
                                              7, 8, 8, 8, 9, 9, 9, 9, 10, 10, 10, 10};

  float SumThree(int n, int k) const {
    if (k < (n + 2) / 3) return 0.0f;
    const std::vector<ThreeEntry>& row = three[n];
    float sum = 0.0f;
    if (k <= kThreeSwitch[n]) {
      for (const ThreeEntry& e : row)
        if (e.x <= k) sum += e.value;
      return sum;
    }
    for (const ThreeEntry& e : row)
      if (e.x > k) sum += e.value;
    return 100.0f - sum;
  }
};

const Tables& SplitTables() {
  static const Tables tables;
  return tables;
}

// The two-hand switch points (see Tables::kThreeSwitch).
constexpr int8_t kTwoSwitch[13] = {0, 0, 1, 2, 2, 3, 4, 5, 5, 6, 6, 6, 8};

float TwoHandsSmall(int n, int k) {
  const Tables& t = SplitTables();
  if (n == 1) return 100.0f;
  if (k < 1 || k > n) {
    ReportInternalError("Wkt 3");
    return -1.0f;
  }
  if (k < (n + 1) / 2) return 0.0f;
  float sum = 0.0f;
  if (k <= kTwoSwitch[n]) {
    for (int x = n; 2 * x >= n; --x)
      if (x <= k) sum += t.two[n][x];
    return sum;
  }
  for (int x = n; 2 * x >= n; --x)
    if (x > k) sum += t.two[n][x];
  return 100.0f - sum;
}

}  // namespace

float ThreeHandSplitEntry(int n, int x, int y) {
  if (n < 1 || n > 26) return -1.0f;
  if (n == 1) return 100.0f;
  for (const ThreeEntry& e : SplitTables().three[n])
    if (e.x == x && e.y == y) return e.value;
  return -1.0f;
}

float TwoHandSplitEntry(int n, int x) {
  if (n < 1 || n > 12) return -1.0f;
  if (n == 1) return 100.0f;
  if (x < 0 || x > 12) return -1.0f;
  return SplitTables().two[n][x];
}

float SplitPercentThree(int n, int k) {
  if (n < 1 || n > 26) {
    ReportInternalError("Wkt 2");
    return -1.0f;
  }
  if (n == 1) return 100.0f;
  if (k < 1 || k > n) {
    ReportInternalError("Wkt 2");
    return -1.0f;
  }
  return SplitTables().threeChance[n][k];
}

float SplitPercentThreeHandsListed(int n, int k, bool* listed) {
  *listed = true;
  auto entry = [](int n, int x, int y) { return ThreeHandSplitEntry(n, x, y); };
  if (n == 1) return 100.0f;
  switch (n * 100 + k) {
    case 201: return 0.0f;
    case 202: return 100.0f;
    case 301: return 0.0f;
    case 302: return entry(3, 2, 1);
    case 402: return entry(4, 2, 1);
    case 502: return 0.0f;
    case 503: return entry(5, 3, 1) + entry(5, 3, 2) + entry(5, 2, 2);
    case 602: return 0.0f;
    case 603: return entry(6, 2, 2) + entry(6, 3, 2);
    case 703: return entry(7, 3, 2);
    case 803: return 0.0f;
    case 804: return entry(8, 4, 2) + entry(8, 4, 3) + entry(8, 3, 3);
    case 903: return 0.0f;
    case 904: return entry(9, 3, 3) + entry(9, 4, 3);
    case 1004: return entry(10, 4, 3);
    case 1005: return entry(10, 5, 3) + entry(10, 5, 4) + entry(10, 4, 4) + entry(10, 4, 3);
    default: break;
  }
  *listed = false;
  return 0.0f;
}

float SplitPercentTwo(int n, int k) {
  if (n < 1 || n > 24) {
    ReportInternalError("Wkt 3");
    return -1.0f;
  }
  if (n <= 12) return TwoHandsSmall(n, k);
  // A split of the n suit cards into x and y is a split of the 24 - n other
  // unseen cards into 12 - x and 12 - y.
  const int mirrored = k + 12 - n;
  if (mirrored >= 24 - n) return 100.0f;
  if (mirrored < 1) return 0.0f;
  return TwoHandsSmall(24 - n, mirrored);
}

}  // namespace brain
