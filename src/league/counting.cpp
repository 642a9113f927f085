/*
 * Counts pairings and match days, draws entries at random and orders totals, keeping no state
 * between calls. The four-seat count sums the three-seat one. Both draws mark a taken entry with
 * -1 in the caller's data, so a later call passes over it.
 */
#include "league/counting.h"

#include <utility>

namespace league {

int CountTriples(int n) {
  int sum = 0;
  for (int i = 1; i <= n - 2; ++i) sum += i * (i + 1) / 2;
  return sum;
}

int CountQuadruples(int n) {
  int sum = 0;
  // For n = 5 this adds CountTriples(3) + CountTriples(4) = 1 + 4 = 5.
  for (int i = 1; i <= n - 3; ++i) sum += CountTriples(i + 2);
  return sum;
}

int CountMatchDays(int n, int& pairings) {
  pairings = static_cast<int16_t>(CountTriples(n));
  // Keeps the divisor n / 3 from being zero. For n = 7 there are 35 pairings and 2 full tables, so
  // the result is 17.
  if (n < 3) return 0;
  return pairings / (n / 3);
}

int FourPlayerMatchDays(int n, int& pairings) {
  pairings = static_cast<int16_t>(CountQuadruples(n));
  if (n < 4) return 0;
  return pairings / (n / 4);
}

int DrawWithoutRepetition(IndexList& list, int n, const RandomSource& random) {
  if (n <= 0) return -1;
  if (n > list.count()) n = list.count();
  const int start = random() % n;
  for (int k = 0; k < n; ++k) {
    // Wraps around: n = 5 with start 3 visits 3, 4, 0, 1, 2.
    const int i = (start + k) % n;
    const int v = list.At(i);
    if (v != -1) {
      list.Set(i, -1);
      return v;
    }
  }
  return -1;
}

int DrawCandidate(Candidate* candidates, int n, const RandomSource& random) {
  if (n <= 0) return -1;
  const int start = random() % n;
  for (int k = 0; k < n; ++k) {
    Candidate& c = candidates[(start + k) % n];
    if (c.player != -1) {
      const int v = c.player;
      c.player = -1;
      return v;
    }
  }
  return -1;
}

void RankThreeValues(const int32_t values[3], int16_t places[3]) {
  for (int i = 0; i < 3; ++i) {
    int place = 0;
    for (int j = 0; j < 3; ++j) {
      if (j == i) continue;
      // Above every smaller value, and above an equal value of an earlier seat.
      if (values[i] > values[j] || (values[i] == values[j] && j < i)) ++place;
    }
    places[i] = static_cast<int16_t>(place);
  }
}

void SortDescendingPaired(int32_t* values, int16_t* companions, int n) {
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (values[i] < values[j]) {
        std::swap(values[i], values[j]);
        std::swap(companions[i], companions[j]);
      }
    }
  }
}

}  // namespace league
