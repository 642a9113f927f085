// Counting of pairings and match days, the draw without repetition, and the
// ranking of totals.
#include <gtest/gtest.h>

#include <set>

#include "league/counting.h"
#include "league/game_server.h"

namespace league {
namespace {

int Binomial(int n, int k) {
  // Fewer than k participants cannot form a group.
  if (k > n) return 0;
  long r = 1;
  // Multiplying before dividing keeps each step exact, since r is itself a binomial after each
  // round: for 5 over 3 it runs 3, 6, 10.
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return static_cast<int>(r);
}

TEST(Counting, TriplesAndQuadruplesAreBinomials) {
  for (int n = 0; n <= 30; ++n) {
    EXPECT_EQ(CountTriples(n), Binomial(n, 3)) << n;
    EXPECT_EQ(CountQuadruples(n), Binomial(n, 4)) << n;
  }
}

TEST(Counting, MatchDaysOfALeague) {
  struct Case {
    int n, pairings, days;
  };
  // Days are the pairings divided by the full tables of three. With 7 participants 35 pairings at
  // 2 tables give 17, rounded down.
  const Case cases[] = {{0, 0, 0}, {2, 0, 0}, {3, 1, 1}, {4, 4, 4}, {6, 20, 10}, {7, 35, 17}, {9, 84, 28}, {12, 220, 55}};
  for (const Case& c : cases) {
    // -1 is no possible count, so a function that leaves the output unset is noticed.
    int pairings = -1;
    EXPECT_EQ(CountMatchDays(c.n, pairings), c.days) << c.n;
    EXPECT_EQ(pairings, c.pairings) << c.n;
  }
  int pairings = -1;
  EXPECT_EQ(FourPlayerMatchDays(3, pairings), 0);
  EXPECT_EQ(FourPlayerMatchDays(8, pairings), 35);
  EXPECT_EQ(pairings, 70);
}

TEST(Counting, RankThreeValuesGivesTiesToTheLaterSeat) {
  struct Case {
    int32_t v[3];
    int16_t places[3];
  };
  // Place 2 is the best: 10, 10, 5 gives 1, 2, 0.
  const Case cases[] = {
      {{30, 20, 10}, {2, 1, 0}}, {{10, 20, 30}, {0, 1, 2}}, {{10, 10, 5}, {1, 2, 0}},
      {{7, 7, 7}, {0, 1, 2}},    {{5, 9, 5}, {0, 2, 1}},    {{-3, 0, -3}, {0, 2, 1}},
  };
  for (const Case& c : cases) {
    int16_t places[3] = {-1, -1, -1};
    RankThreeValues(c.v, places);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(places[i], c.places[i]) << c.v[0] << "," << c.v[1] << "," << c.v[2];
    uint8_t ranks[3];
    // The overload for bytes must rank the same way.
    RankThreeValues(c.v, ranks);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ranks[i], c.places[i]);
  }
}

TEST(Counting, DrawWithoutRepetitionNeverRepeats) {
  int state = 7;
  // A fixed sequence keeps the test repeatable, and the mask keeps the numbers from 0 to 32767.
  RandomSource random = [&] { return state = (state * 1103 + 12345) & 0x7FFF; };
  IndexList list;
  list.Resize(24);
  for (int i = 0; i < 24; ++i) list.Set(i, 100 + i);
  std::set<int> seen;
  for (int k = 0; k < 24; ++k) {
    const int v = DrawWithoutRepetition(list, 24, random);
    EXPECT_TRUE(seen.insert(v).second) << v;
  }
  // 24 different values with these two ends mean that the whole list was drawn.
  EXPECT_EQ(*seen.begin(), 100);
  EXPECT_EQ(*seen.rbegin(), 123);
  EXPECT_EQ(DrawWithoutRepetition(list, 24, random), -1);
}

TEST(Counting, DrawFindsTheOnlyEntryLeft) {
  for (int start = 0; start < 9; ++start) {
    IndexList list;
    list.Resize(9);
    for (int i = 0; i < 9; ++i) list.Set(i, -1);
    list.Set(4, 42);
    // The source gives the same number again and again, so the draw must search on from any start
    // until it reaches index 4.
    RandomSource random = [start] { return start; };
    EXPECT_EQ(DrawWithoutRepetition(list, 9, random), 42);
    // A drawn entry is overwritten with -1, the mark for used.
    EXPECT_EQ(list.At(4), -1);
  }
}

TEST(Counting, SortDescendingPairedMovesTheCompanions) {
  int32_t values[5] = {3, 9, -1, 9, 4};
  int16_t seats[5] = {0, 1, 2, 3, 4};
  SortDescendingPaired(values, seats, 5);
  const int32_t expectedValues[5] = {9, 9, 4, 3, -1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(values[i], expectedValues[i]);
  EXPECT_EQ(seats[2], 4);
  EXPECT_EQ(seats[3], 0);
  EXPECT_EQ(seats[4], 2);
  // The order of equal values is left open, so either seat may come first.
  EXPECT_TRUE((seats[0] == 1 && seats[1] == 3) || (seats[0] == 3 && seats[1] == 1));
}

TEST(Seats, RelativeAndAbsoluteSeatsAreInverse) {
  for (int viewer = 0; viewer < 3; ++viewer) {
    for (int seat = 0; seat < 3; ++seat) {
      const int rel = GameServer::RelativeSeat(viewer, seat);
      EXPECT_GE(rel, 0);
      EXPECT_EQ(GameServer::AbsoluteSeat(viewer, rel), seat);
    }
  }
  // Counted onward from the viewer: (0 - 2 + 3) % 3 = 1.
  EXPECT_EQ(GameServer::RelativeSeat(2, 0), 1);
  EXPECT_EQ(GameServer::AbsoluteSeat(1, 2), 0);
  // A viewer outside 0 to 2 gives -1 in both directions.
  EXPECT_EQ(GameServer::RelativeSeat(-1, 0), -1);
  EXPECT_EQ(GameServer::AbsoluteSeat(3, 0), -1);
}

}  // namespace
}  // namespace league
