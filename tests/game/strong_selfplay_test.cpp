// Whole deals of the strong computer players through the self-play runner:
// every valid computer player kind bids, declares, discards and plays with
// every invariant checked, and the six-seatings mode accounts for every game.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/self_play.h"

namespace game {
namespace {

class StrongSelfPlay : public ::testing::TestWithParam<std::array<int, 3>> {};

TEST_P(StrongSelfPlay, KeepsEveryInvariant) {
  SelfPlayOptions options;
  options.kinds = GetParam();
  options.seed = static_cast<uint32_t>(options.kinds[0] * 1000 + options.kinds[1] * 10 + options.kinds[2]);
  SelfPlay play(options);
  const int deals = 60;
  for (int i = 0; i < deals; ++i) ASSERT_TRUE(play.PlayDeal()) << play.failure();
  const SelfPlayFigures& fig = play.figures();
  int declared = 0;
  for (const SeatFigures& s : fig.seats) declared += s.declared;
  EXPECT_EQ(declared + fig.ramsch + fig.passed, deals);
  EXPECT_GT(declared, 0);
}

// Every valid computer kind: beginners 1-4, the optimist 6 and the skat
// seer 7, and the four styles of each class (Heim 9-12 ... P 29-32).
INSTANTIATE_TEST_SUITE_P(EveryValidKind, StrongSelfPlay,
                         ::testing::Values(std::array<int, 3>{1, 2, 3}, std::array<int, 3>{4, 6, 7},
                                           std::array<int, 3>{9, 10, 11}, std::array<int, 3>{12, 14, 15},
                                           std::array<int, 3>{16, 17, 19}, std::array<int, 3>{20, 21, 22},
                                           std::array<int, 3>{24, 25, 26}, std::array<int, 3>{27, 29, 30},
                                           std::array<int, 3>{31, 32, 19}, std::array<int, 3>{29, 24, 19}));

TEST(StrongSelfPlaySeatings, EveryDealIsPlayedInTheSixSeatings) {
  SelfPlayOptions options;
  options.kinds = {10, 20, 30};
  options.seed = 77;
  options.probes = false;
  const int deals = 8;
  const SeatingsResult r = PlaySeatings(options, deals);
  ASSERT_TRUE(r.ok) << r.failure;
  EXPECT_EQ(r.deals, deals);
  EXPECT_EQ(r.games, 6 * deals);
  ASSERT_EQ(r.kinds.size(), 3u);
  // The kinds' means per deal and seat add up to the score of all seats:
  // each kind sits once in each of the 6 x deals games.
  double total = 0.0;
  for (const SeatingsKind& k : r.kinds) {
    total += k.meanScore * 6 * deals;
    EXPECT_GE(k.standardError, 0.0);
  }
  EXPECT_NEAR(total, static_cast<double>(r.totalScore), 1e-6);
  // The same deal in the same seating gives the same scores: the six games
  // of deal 0 in the first seating replay exactly.
  SelfPlayOptions first = options;
  SelfPlay a(first), b(first);
  ASSERT_TRUE(a.PlayDeal());
  ASSERT_TRUE(b.PlayDeal());
  for (int s = 0; s < 3; ++s) EXPECT_EQ(a.figures().seats[s].score, b.figures().seats[s].score);
}

TEST(StrongSelfPlaySeatings, ARepeatedKindIsCountedPerSeat) {
  SelfPlayOptions options;
  options.kinds = {30, 30, 15};
  options.seed = 5;
  options.probes = false;
  const SeatingsResult r = PlaySeatings(options, 4);
  ASSERT_TRUE(r.ok) << r.failure;
  ASSERT_EQ(r.kinds.size(), 2u);
  EXPECT_EQ(r.kinds[0].kind, 30);
  EXPECT_EQ(r.kinds[1].kind, 15);
  // Kind 30 holds two seats of every game, kind 15 one.
  EXPECT_NEAR(r.kinds[0].meanScore * 2 * 6 * 4 + r.kinds[1].meanScore * 6 * 4, static_cast<double>(r.totalScore), 1e-6);
}

}  // namespace
}  // namespace game
