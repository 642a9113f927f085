#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "game/auction.h"
#include "game_fixture.h"
#include "skat_player/bid_values.h"

namespace game {
namespace {

using testing::GameFixture;

TEST(BidEvaluation, EachSeatsLimitIsItsRecordsPackedLimit) {
  GameFixture f(31);
  for (int deal = 0; deal < 40; ++deal) {
    f.game.NewDeal(false);
    for (int seat = 0; seat < 3; ++seat) {
      const int packed = f.game.situation().Seat(seat).bidLimit;
      EXPECT_EQ(f.game.bidLimit(seat), f.game.UnpackBidValue(packed));
      EXPECT_GE(f.game.bidLimit(seat), 17);
      EXPECT_EQ(f.game.situation().Seat(seat).style, f.game.seatStyle(seat));
    }
  }
}

TEST(BidEvaluation, TheJackKeepsTheLimitItFoundWithTheSkat) {
  // Over many deals, a "Jack" seat's limit is the one of its ten cards and
  // the skat: compare with an evaluation of the same cards by hand.
  int differing = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    GameFixture f(seed);
    f.game.SetComputerSeats(false, false, false);  // no redeal: the same cards
    f.game.SetSeatKind(kKindJack, 1);
    f.game.NewDeal(false);
    const uint8_t withSkat = f.game.situation().Seat(1).bidLimit;
    GameFixture g(seed);  // the same deal with a player of the same style
    g.game.SetComputerSeats(false, false, false);
    g.game.SetSeatKind(10, 1);
    g.game.NewDeal(false);
    ASSERT_EQ(g.game.deck(), f.game.deck());
    if (withSkat != g.game.situation().Seat(1).bidLimit) ++differing;
  }
  EXPECT_GT(differing, 0);
}

TEST(Suggestion, LeavesTheSituationRecordAsItWas) {
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    GameFixture f(seed);
    f.game.SetComputerSeats(false, true, true);
    f.game.NewDeal(false);
    f.game.setCurrentBid(18);
    f.game.SetDeclarer(0, 0);
    uint8_t before[skat_player::kSituationSize];
    std::memcpy(before, f.game.situation().data(), sizeof before);
    const auto deck = f.game.deck();
    for (int mask : {-1, int{kMaskGrand}, int{kMaskHerz}, int{kMaskNull}}) {
      int c1 = 0, c2 = 0, m = mask;
      f.game.SuggestDeclaration(c1, c2, m);
      EXPECT_EQ(std::memcmp(before, f.game.situation().data(), sizeof before), 0) << "mask " << mask;
      EXPECT_EQ(f.game.deck(), deck);
      // The two cards come from the declarer's twelve.
      std::set<int> twelve(deck.begin(), deck.begin() + 10);
      twelve.insert(deck[30]);
      twelve.insert(deck[31]);
      EXPECT_TRUE(twelve.count(c1)) << "mask " << mask << " card " << c1;
      EXPECT_TRUE(twelve.count(c2)) << "mask " << mask << " card " << c2;
      EXPECT_NE(c1, c2);
      if (mask == -1) { EXPECT_NE(m, -1); }
    }
  }
}

// Seeded deals played from the deal to the announcement by three computer
// seats: every deal ends declared, given up, as Ramsch or dealt anew, and the
// cards stay whole.
TEST(ComputerDeclarer, SeededDealsKeepTheCardsWhole) {
  int declared = 0, givenUp = 0;
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    GameFixture f(seed);
    f.game.SetComputerSeats(true, true, true);
    f.game.NewDeal(false);
    const AuctionResult r = RunAuction(f.game);
    const DealOutcome outcome = FinishAuction(f.game, r);
    std::multiset<int> cards(f.game.deck().begin(), f.game.deck().end());
    ASSERT_EQ(std::set<int>(cards.begin(), cards.end()).size(), 32u)
        << "seed " << seed << " outcome " << static_cast<int>(outcome) << " mask " << f.game.gameMask()
        << " kind " << int{f.game.situation().kind} << " hand " << int{f.game.situation().handCode};
    if (outcome == DealOutcome::kDeclared) {
      ++declared;
      const int d = f.game.GetDeclarer();
      EXPECT_EQ(d, r.winner);
      EXPECT_NE(f.game.gameMask(), 0);
      EXPECT_EQ(f.game.gameAnnounced(), 1);
      // The declarer's record holds exactly ten cards.
      int held = 0;
      for (int i = 0; i < 10; ++i) held += f.game.situation().Seat(d).HandCard(i) != 0;
      EXPECT_EQ(held, 10);
      EXPECT_EQ(f.game.situation().Seat(d).cards[0], 0);
    } else if (outcome == DealOutcome::kGivenUp) {
      ++givenUp;
      EXPECT_TRUE(f.game.IsGivenUp());
      EXPECT_EQ(f.game.gameMask(), 0);
    }
  }
  EXPECT_GT(declared, 0);
}

}  // namespace
}  // namespace game
