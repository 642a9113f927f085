// The card the computer suggests for the person: one the person may play,
// with the game left exactly as it was (brain, hand places, step flags,
// random sequence), for seat kinds without and with announcement options.
#include <gtest/gtest.h>

#include <vector>

#include "brain/brain_image.h"
#include "doko_fixture.h"
#include "doppelkopf/headless_deal.h"
#include "platform/core/random.h"

namespace {

using namespace brain;
using doppelkopf::DealEnd;
using doppelkopf::DoppelkopfGame;
using doppelkopf::DoppelkopfRulesBrain;

TEST(SuggestCard, SuggestsAPlayableCardAndLeavesTheGameAsItWas) {
  for (int seatKind : {6, 21}) {
    SCOPED_TRACE(testing::Message() << "seat kind " << seatKind);
    dokotest::Table t(19);
    const uint8_t flags[4] = {0, 1, 1, 1};
    t.game.SetComputerSeats(flags);
    for (int s = 0; s < 4; ++s) t.SetRule(platform::DoppelkopfRules::kDefaultSeatKinds + 2 * s, int16_t(seatKind));
    DoppelkopfGame& g = t.game;
    int suggested = 0;
    for (int deal = 0; deal < 8; ++deal) {
      if (DealAndReserve(g) != DealEnd::kPlayed) {
        g.EndGame();
        continue;
      }
      DoppelkopfRulesBrain& b = *g.Brain();
      while (!g.IsGameOver()) {
        while (!g.PlayToLocalSeat()) {
        }
        std::vector<uint8_t> before(kCoreImageSize), after(kCoreImageSize);
        WriteCoreImage(b, before.data());
        uint8_t deck[48];
        std::copy(g.deck, g.deck + 48, deck);
        const uint32_t random = platform::RandomState();
        const int16_t deciding = b.decidingSeat;
        int kind = -2, tell = -2;
        const int card = g.SuggestCard(kind, tell);
        WriteCoreImage(b, after.data());
        EXPECT_EQ(before, after) << "deal " << deal << " trick " << b.trickNumber;
        EXPECT_TRUE(std::equal(deck, deck + 48, g.deck));
        EXPECT_EQ(platform::RandomState(), random);
        EXPECT_EQ(b.decidingSeat, deciding);
        EXPECT_EQ(b.trickCards[0], 0);
        EXPECT_GE(kind, -1);
        EXPECT_LE(kind, 5);
        ASSERT_NE(card, 0);
        ASSERT_TRUE(b.MayPlayCard(0, Card(card))) << "card " << card;
        ++suggested;
        ASSERT_EQ(g.PlayHumanCard(card, 0, false), 1);
        while (!g.ContinueTrickStep()) {
        }
        bool changed = false;
        g.EndOfTrick(changed);
      }
      g.EndGame();
    }
    EXPECT_GT(suggested, 30);
  }
}

// Before the seats ahead of seat 0 have played into the trick, no card is
// seat 0's to play: the suggestion gives none (its probe would follow a
// trick that holds no lead) and leaves the game as it was; once they have
// played it gives one.
TEST(SuggestCard, NoneBeforeTheSeatsAheadHavePlayed) {
  dokotest::Table t(23);
  const uint8_t flags[4] = {0, 1, 1, 1};
  t.game.SetComputerSeats(flags);
  DoppelkopfGame& g = t.game;
  int refused = 0;
  for (int deal = 0; deal < 6; ++deal) {
    if (DealAndReserve(g) != DealEnd::kPlayed) {
      g.EndGame();
      continue;
    }
    DoppelkopfRulesBrain& b = *g.Brain();
    while (!g.IsGameOver()) {
      bool turn = false;
      while (!turn) {
        if (!g.LocalSeatToPlay()) {
          std::vector<uint8_t> before(kCoreImageSize), after(kCoreImageSize);
          WriteCoreImage(b, before.data());
          int kind = -2, tell = -2;
          EXPECT_EQ(g.SuggestCard(kind, tell), 0) << "deal " << deal << " trick " << b.trickNumber;
          EXPECT_EQ(kind, -1);
          WriteCoreImage(b, after.data());
          EXPECT_EQ(before, after);
          ++refused;
        }
        turn = g.PlayToLocalSeat();
      }
      ASSERT_TRUE(g.LocalSeatToPlay()) << "deal " << deal << " trick " << b.trickNumber;
      int kind = -1, tell = 0;
      const int card = g.SuggestCard(kind, tell);
      ASSERT_NE(card, 0);
      ASSERT_EQ(g.PlayHumanCard(card, 0, false), 1);
      EXPECT_FALSE(g.LocalSeatToPlay()) << "seat 0's card lies in the trick";
      while (!g.ContinueTrickStep()) {
      }
      bool changed = false;
      g.EndOfTrick(changed);
    }
    g.EndGame();
  }
  EXPECT_GT(refused, 20);
}

}  // namespace
