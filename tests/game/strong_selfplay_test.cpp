// Whole deals of the strong computer players through the self-play runner:
// every valid computer player kind bids, declares, discards and plays with
// every invariant checked, and the six-seatings mode accounts for every game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "game/self_play.h"
#include "game/settings_access.h"
#include "platform/core/preferences.h"
#include "skat_player/skat_brain.h"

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
  // Two equal kinds give three distinct seatings (kind 15 on each seat once).
  EXPECT_EQ(r.seatings, 3);
  EXPECT_EQ(r.games, 3 * 4);
  // Kind 30 holds two seats of every game, kind 15 one.
  EXPECT_NEAR(r.kinds[0].meanScore * 2 * 3 * 4 + r.kinds[1].meanScore * 3 * 4, static_cast<double>(r.totalScore), 1e-6);
  EXPECT_EQ(r.kinds[0].seatDeals, 2 * 3 * 4);
  EXPECT_EQ(r.kinds[1].seatDeals, 3 * 4);
}

// Every seating of a deal gets the same cards and dealer, and the deal does
// not depend on who sits where: the same three kinds in another order give
// the same deals. The kinds pass on different hands, so a redeal decided by
// the kinds of one seating would show here.
TEST(StrongSelfPlaySeatings, EverySeatingOfADealHasTheSameDeck) {
  using Deal = std::pair<std::array<uint8_t, 32>, int>;
  auto decks = [](std::array<int, 3> kinds) {
    SelfPlayOptions options;
    options.kinds = kinds;
    options.seed = 11;
    options.probes = false;
    std::vector<std::vector<Deal>> byDeal(40);
    const SeatingsResult r = PlaySeatings(options, 40, [&](int d, const std::array<int, 3>&, const SelfPlay& play) {
      byDeal[static_cast<size_t>(d)].push_back({play.lastDeal().deck, play.lastDeal().dealer});
    });
    EXPECT_TRUE(r.ok) << r.failure;
    return std::make_pair(byDeal, r.redeals);
  };
  const auto [first, firstRedeals] = decks({12, 32, 17});
  const auto [second, secondRedeals] = decks({17, 12, 32});
  EXPECT_EQ(firstRedeals, secondRedeals);
  EXPECT_GT(firstRedeals, 0);
  std::set<std::array<uint8_t, 32>> distinctDeals;
  for (size_t d = 0; d < first.size(); ++d) {
    ASSERT_EQ(first[d].size(), 6u);
    for (const Deal& deal : first[d]) EXPECT_EQ(deal, first[d][0]) << "deal " << d;
    for (const Deal& deal : second[d]) EXPECT_EQ(deal, first[d][0]) << "deal " << d;
    std::array<uint8_t, 32> sorted = first[d][0].first;
    std::sort(sorted.begin(), sorted.end());
    for (int c = 0; c < 32; ++c) EXPECT_EQ(sorted[static_cast<size_t>(c)], c + 1);
    distinctDeals.insert(first[d][0].first);
  }
  EXPECT_EQ(distinctDeals.size(), first.size());
}

// Each seating of a deal is a table of its own: the game played does not
// depend on the tables played before it. Every game of a seatings run is
// played again alone, in the reverse order, and must replay card for card.
TEST(StrongSelfPlaySeatings, EveryGameReplaysAloneAsInTheRun) {
  struct Game {
    int deal;
    std::array<int, 3> seating;
    uint64_t digest;
  };
  for (const std::array<int, 3> kinds : {std::array<int, 3>{30, 25, 32}, std::array<int, 3>{10, 11, 12}}) {
    SCOPED_TRACE(kinds[0]);
    SelfPlayOptions options;
    options.kinds = kinds;
    options.seed = 21;
    options.probes = false;
    std::vector<Game> games;
    const SeatingsResult r = PlaySeatings(options, 12, [&](int d, const std::array<int, 3>& seating, const SelfPlay& play) {
      games.push_back({d, seating, play.digest()});
    });
    ASSERT_TRUE(r.ok) << r.failure;
    ASSERT_EQ(games.size(), 6u * 12u);
    for (auto g = games.rbegin(); g != games.rend(); ++g) {
      SelfPlayOptions alone = options;
      alone.seed = options.seed + static_cast<uint32_t>(g->deal);
      for (int s = 0; s < 3; ++s) alone.kinds[size_t(s)] = kinds[size_t(g->seating[size_t(s)])];
      const PreparedDeal prepared = PrepareSeatingsDeal(options, g->deal);
      SelfPlay play(alone);
      play.SetNextDeal(prepared.deck, prepared.dealer);
      ASSERT_TRUE(play.PlayDeal()) << play.failure();
      EXPECT_EQ(play.digest(), g->digest) << "deal " << g->deal << " seating " << g->seating[0] << g->seating[1]
                                          << g->seating[2];
    }
  }
}

// A deal that every kind of the line-up would pass may be redealt before the
// seatings; the prepared deal is the one every seating then plays.
TEST(StrongSelfPlaySeatings, ThePreparedDealIsPlayed) {
  SelfPlayOptions options;
  options.kinds = {12, 17, 27};
  options.seed = 3;
  options.probes = false;
  int redeals = 0;
  for (int d = 0; d < 40; ++d) redeals += PrepareSeatingsDeal(options, d).redeals;
  const SeatingsResult r = PlaySeatings(options, 40, [&](int d, const std::array<int, 3>&, const SelfPlay& play) {
    const PreparedDeal p = PrepareSeatingsDeal(options, d);
    EXPECT_EQ(play.lastDeal().deck, p.deck);
    EXPECT_EQ(play.lastDeal().dealer, p.dealer);
  });
  ASSERT_TRUE(r.ok) << r.failure;
  EXPECT_EQ(r.redeals, redeals);
  EXPECT_GT(redeals, 0);
}

// The paired differences and the game-kind figures account for the games:
// the difference of two players is the difference of their means, and the
// game classes of a player's declarations add up to its declarations.
TEST(StrongSelfPlaySeatings, PairedDifferencesAndGameKindsAddUp) {
  SelfPlayOptions options;
  options.kinds = {25, 20, 10};
  options.floorSeats = {false, false, true};
  options.internationalRules = true;
  options.seed = 9;
  options.probes = false;
  const SeatingsResult r = PlaySeatings(options, 12);
  ASSERT_TRUE(r.ok) << r.failure;
  ASSERT_EQ(r.kinds.size(), 3u);
  EXPECT_TRUE(r.kinds[2].floor);
  ASSERT_EQ(r.pairs.size(), 3u);
  for (const SeatingsPair& p : r.pairs) {
    EXPECT_NEAR(p.meanDifference, r.kinds[p.first].meanScore - r.kinds[p.second].meanScore, 1e-9);
    EXPECT_GE(p.standardError, 0.0);
  }
  for (const SeatingsKind& k : r.kinds) {
    int byClass = 0;
    for (int c = 0; c < kGameClassCount; ++c) {
      if (c != kClassHand) byClass += k.games[static_cast<size_t>(c)].declared;
    }
    EXPECT_EQ(byClass, k.declared);
  }
}

// The international rules: no Ramsch, so a deal that all pass scores
// nothing; Grand Ouvert 24; a lost Hand game counts double; no Kontra.
TEST(StrongSelfPlaySeatings, InternationalRulesAreSet) {
  platform::Preferences p;
  SetSelfPlayRules(p, true);
  EXPECT_EQ(p.I16(pref::kRamsch), 0);
  EXPECT_EQ(p.I16(pref::kGrandOuvertBase), 24);
  EXPECT_EQ(p.I16(pref::kHandLostDouble), 1);
  EXPECT_EQ(p.I32(pref::kKontraRe), 0);
  SelfPlayOptions options;
  options.kinds = {20, 25, 10};
  options.internationalRules = true;
  options.probes = false;
  SelfPlay play(options);
  for (int i = 0; i < 80; ++i) {
    ASSERT_TRUE(play.PlayDeal()) << play.failure();
    EXPECT_EQ(play.game().kontra(), 0);
  }
  EXPECT_EQ(play.figures().ramsch, 0);
  EXPECT_GT(play.figures().passed, 0);
}

// A floor seat bids and declares as its kind but plays its first legal
// card: its cards enter the computer player as a seat's own (reason 32),
// while the same seat of the same kind chooses with reasons of its own.
TEST(StrongSelfPlaySeatings, AFloorSeatBidsAsItsKindAndPlaysItsFirstLegalCard) {
  SelfPlayOptions options;
  options.kinds = {25, 25, 25};
  options.probes = false;
  auto reasons = [](SelfPlay& play, int seat) {
    // The played-card log: entry count, 12 words of index map, then two
    // bytes per entry (card, reason).
    const uint8_t* log = play.game().brain()->Log(seat);
    std::vector<int> out;
    const int count = log[0] | (log[1] << 8);
    for (int i = 0; i < count; ++i) out.push_back(log[26 + 2 * i + 1]);
    return out;
  };
  int compared = 0;
  for (int d = 0; d < 12; ++d) {
    const PreparedDeal deal = PrepareSeatingsDeal(options, d);
    SelfPlayOptions floored = options;
    floored.floorSeats = {false, true, false};
    SelfPlay plain(options), floor(floored);
    plain.SetNextDeal(deal.deck, deal.dealer);
    floor.SetNextDeal(deal.deck, deal.dealer);
    ASSERT_TRUE(plain.PlayDeal()) << plain.failure();
    ASSERT_TRUE(floor.PlayDeal()) << floor.failure();
    EXPECT_EQ(plain.lastDeal().declarer, floor.lastDeal().declarer);
    if (floor.game().situation().trickNumber <= 1) continue;  // not played
    const std::vector<int> f = reasons(floor, 1), p = reasons(plain, 1);
    ASSERT_FALSE(f.empty());
    for (int r : f) EXPECT_EQ(r, 32);
    EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](int r) { return r != 32; }));
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace game
