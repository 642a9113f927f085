/*
 * Runs whole auctions on a seeded game and checks who wins, at what bid, and what follows when all
 * pass. Each test deals first, then sets the dealer and the seats' bid limits, and calls
 * RunAuction, which asks computer seats by their limits and a person through a callback. The last
 * two tests pass the result on to FinishAuction, which deals again or starts a Ramsch.
 */
#include <gtest/gtest.h>

#include "game/auction.h"
#include "game_fixture.h"

namespace game {
namespace {

using testing::GameFixture;

// Limits are listed by seat number, not by position: with dealer 0, seat 1 is forehand, seat 2
// middlehand and seat 0 rearhand. A winner of -1 goes with bid 17, the value below the first real
// bid.
struct AuctionCase {
  const char* name;
  int dealer;
  int limits[3];
  int winner;
  int bid;
};

// All three seats are computer seats; the limits replace the evaluation.
const AuctionCase kCases[] = {
    {"all pass", 0, {17, 17, 17}, -1, 17},
    {"rearhand outbids the survivor", 0, {30, 24, 20}, 0, 27},
    {"the holder wins a tie", 1, {18, 18, 18}, 2, 18},
    {"forehand passes to rearhand's 18", 2, {17, 17, 18}, 2, 18},
    {"left alone with a limit of 20 plays at 18", 0, {17, 20, 17}, 1, 18},
    {"a high bidder goes only one value above the answerer", 0, {17, 17, 120}, 2, 18},
    {"middlehand wins both pairings", 2, {18, 60, 40}, 1, 40},
};

// Middlehand bids to forehand first, then rearhand bids to the survivor. With dealer 0 and limits
// 30, 24, 20, seat 2 stops after 20, seat 0 goes on to 24, which seat 1 still holds, and wins with
// 27.
TEST(Auction, ComputerSeatsFollowTheTableRule) {
  for (const AuctionCase& c : kCases) {
    SCOPED_TRACE(c.name);
    GameFixture f(1);
    f.game.SetComputerSeats(true, true, true);
    f.game.NewDeal(false);
    f.game.setDealer(c.dealer);
    for (int s = 0; s < 3; ++s) f.game.setBidLimit(s, c.limits[s]);
    const AuctionResult r = RunAuction(f.game);
    EXPECT_EQ(r.winner, c.winner);
    EXPECT_EQ(r.bid, c.bid);
    EXPECT_EQ(f.game.currentBid(), c.bid);
    EXPECT_EQ(r.allPassed(), c.winner == -1);
  }
}

// The steps are uneven, and 0 marks the end of the list after 360.
TEST(Auction, ListValuesStepInOrder) {
  GameFixture f(1);
  EXPECT_EQ(NextBidValue(17), 18);
  EXPECT_EQ(NextBidValue(18), 20);
  EXPECT_EQ(NextBidValue(24), 27);
  EXPECT_EQ(NextBidValue(288), 324);
  EXPECT_EQ(NextBidValue(360), 0);
}

// Seat 0 outbids seat 2 with 27, since seat 2 holds only up to 24. Seat 1 then bids 30, which the
// person holds, and 33, which the person passes. The callback returns a bid value as bidder, but 1
// or 0 as answerer.
TEST(Auction, ThePersonBidsAndAnswersThroughTheCallback) {
  GameFixture f(1);
  f.game.SetComputerSeats(false, true, true);
  f.game.NewDeal(false);
  f.game.setDealer(1);  // seat 0 is middlehand and bids to seat 2
  f.game.setBidLimit(1, 36);
  f.game.setBidLimit(2, 24);
  std::vector<AuctionRole> roles;
  const HumanBidder person = [&](const AuctionTurn& t) {
    EXPECT_EQ(t.seat, 0);
    roles.push_back(t.role);
    if (t.role == AuctionRole::kBidder) return t.nextValue <= 30 ? t.nextValue : 0;
    return t.currentBid <= 30 ? 1 : 0;
  };
  const AuctionResult r = RunAuction(f.game, person);
  EXPECT_EQ(r.winner, 1);
  EXPECT_EQ(r.bid, 33);
  ASSERT_FALSE(roles.empty());
  EXPECT_EQ(roles.front(), AuctionRole::kBidder);
  EXPECT_EQ(roles.back(), AuctionRole::kAnswerer);
}

TEST(Auction, APersonsJumpBidIsTakenToTheListValue) {
  GameFixture f(1);
  f.game.SetComputerSeats(false, true, true);
  f.game.NewDeal(false);
  f.game.setDealer(0);  // seat 0 is rearhand
  f.game.setBidLimit(1, 17);
  f.game.setBidLimit(2, 17);
  const HumanBidder person = [](const AuctionTurn& t) {
    // Bids only while the current bid is below 19, so the person jumps once and does not raise
    // again.
    return t.role == AuctionRole::kBidder && t.currentBid < 19 ? 19 : 0;
  };
  const AuctionResult r = RunAuction(f.game, person);
  EXPECT_EQ(r.winner, 0);
  EXPECT_EQ(r.bid, 20);  // 19 is no bid value: the next one, 20
}

// Both computer seats pass at 17, so the person is asked in the role kAlone: 0 ends the auction
// with all passed, 1 takes the game at 18.
TEST(Auction, APersonLeftAloneMayStillPass) {
  GameFixture f(1);
  f.game.SetComputerSeats(false, true, true);
  f.game.NewDeal(false);
  f.game.setDealer(2);  // seat 0 is forehand
  f.game.setBidLimit(1, 17);
  f.game.setBidLimit(2, 17);
  AuctionResult r = RunAuction(f.game, [](const AuctionTurn& t) { return t.role == AuctionRole::kAlone ? 0 : 1; });
  EXPECT_TRUE(r.allPassed());
  f.game.setBidLimit(1, 17);
  f.game.setBidLimit(2, 17);
  r = RunAuction(f.game, [](const AuctionTurn&) { return 1; });
  EXPECT_EQ(r.winner, 0);
  EXPECT_EQ(r.bid, 18);
}

TEST(Auction, AllPassedWithoutRamschIsDealtAgain) {
  GameFixture f(1);
  f.prefs.SetI16(pref::kRamsch, 0);
  f.game.SetComputerSeats(true, true, true);
  f.game.NewDeal(false);
  for (int s = 0; s < 3; ++s) f.game.setBidLimit(s, 17);
  // Read after NewDeal, so the increase of 1 below counts only the new deal that follows the
  // auction.
  const int dealt = f.game.gamesDealt();
  const auto deck = f.game.deck();
  const AuctionResult r = RunAuction(f.game);
  EXPECT_EQ(FinishAuction(f.game, r), DealOutcome::kRedeal);
  EXPECT_EQ(f.game.gamesDealt(), dealt + 1);
  EXPECT_NE(f.game.deck(), deck);
  EXPECT_EQ(f.game.gameAnnounced(), 0);
}

TEST(Auction, AllPassedWithRamschPlaysRamsch) {
  GameFixture f(1);
  f.game.SetComputerSeats(true, true, true);
  f.game.NewDeal(false);
  for (int s = 0; s < 3; ++s) f.game.setBidLimit(s, 17);
  const AuctionResult r = RunAuction(f.game);
  EXPECT_EQ(FinishAuction(f.game, r), DealOutcome::kRamsch);
  EXPECT_EQ(f.game.gameMask(), kMaskRamsch);
  EXPECT_EQ(f.game.situation().kind, kKindRamsch);
  EXPECT_EQ(f.game.GetDeclarer(), 0);
  EXPECT_EQ(f.game.gameAnnounced(), 1);
}

}  // namespace
}  // namespace game
