/*
 * Checks the card codes and the helpers that interpret them: suit, rank, points, the alternative
 * sort orders and the compact form of a trump-rank list. Expected values are written out by hand
 * or come from a second way of computing the same answer, such as std::popcount or a round trip
 * through an inverse. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <bit>

#include "brain/brain_types.h"
#include "brain/card.h"
#include "test_cards.h"

using namespace brain;
using testcards::Cd;

// A code is suit * 8 + position, with suits K, H, P, X from 0 and positions from 1. Within a suit
// the 10 stands just below the As, so H10 is 1 * 8 + 7 = 15 and XB is 3 * 8 + 4 = 28.
TEST(CardCodes, NamedCodesMatchTheCoreOrder) {
  EXPECT_EQ(Cd("KA"), 8);
  EXPECT_EQ(Cd("HA"), 16);
  EXPECT_EQ(Cd("PA"), 24);
  EXPECT_EQ(Cd("XA"), 32);
  EXPECT_EQ(Cd("H10"), 15);
  EXPECT_EQ(Cd("K9"), 3);
  EXPECT_EQ(Cd("XB"), 28);
  EXPECT_EQ(Cd("XD"), 29);
  EXPECT_EQ(Cd("XK"), 30);
  EXPECT_EQ(RawSuit(Cd("P7")), kPik);
  EXPECT_EQ(RankIndex(Cd("XA")), kRankAs);
  EXPECT_EQ(RankIndex(Cd("P10")), kRankTen);
  EXPECT_EQ(RankIndex(Cd("KB")), kRankBube);
}

TEST(CardCodes, PointsByRank) {
  const struct {
    const char* card;
    int points;
  } table[] = {{"KA", 11}, {"H10", 10}, {"PK", 4}, {"XD", 3}, {"KB", 2}, {"H9", 0}, {"P8", 0}, {"X7", 0}};
  for (const auto& row : table) EXPECT_EQ(CardPoints(Cd(row.card)), row.points) << row.card;
  // Cards run from 1 to 32; 0 is no card and must count nothing.
  EXPECT_EQ(CardPoints(0), 0);
}

// Hand-written natural and situation positions of each core position.
TEST(CardOrders, ConvertersFollowTheWrittenOrders) {
  // A name's index in each list is its expected position. PD is sixth in the natural list, giving
  // 2 * 8 + 5 + 1 = 22, and fourth in the situation list, giving 20.
  const char* natural[] = {"7", "8", "9", "10", "B", "D", "K", "A"};
  const char* situation[] = {"7", "8", "9", "D", "K", "10", "A", "B"};
  const char suits[] = {'K', 'H', 'P', 'X'};
  for (int s = 0; s < 4; ++s) {
    for (int p = 0; p < 8; ++p) {
      const Card core = Cd(std::string(1, suits[s]) + natural[p]);
      EXPECT_EQ(ToNaturalOrder(core), s * 8 + p + 1) << int(core);
      const Card coreS = Cd(std::string(1, suits[s]) + situation[p]);
      EXPECT_EQ(ToSituationOrder(coreS), s * 8 + p + 1) << int(coreS);
    }
  }
  // Plain numbers here, so these checks do not depend on the Cd name parser.
  EXPECT_EQ(ToNaturalOrder(15), 12);  // Herz 10
  EXPECT_EQ(ToNaturalOrder(12), 13);  // Herz Bube
  EXPECT_EQ(ToNaturalOrder(0), 0);
  EXPECT_EQ(ToSituationOrder(0), 0);
}

// Running both directions over all 32 codes shows that the conversions lose and merge no card. The
// suit checks hold because every order keeps a suit in the same block of eight.
TEST(CardOrders, AllConvertersRoundTripAllCards) {
  for (int c = 1; c <= 32; ++c) {
    const Card card = static_cast<Card>(c);
    EXPECT_EQ(FromNaturalOrder(ToNaturalOrder(card)), card);
    EXPECT_EQ(ToNaturalOrder(FromNaturalOrder(card)), card);
    EXPECT_EQ(FromSituationOrder(ToSituationOrder(card)), card);
    EXPECT_EQ(ToSituationOrder(FromSituationOrder(card)), card);
    EXPECT_EQ(SituationToNaturalOrder(NaturalToSituationOrder(card)), card);
    EXPECT_EQ(RawSuit(ToNaturalOrder(card)), RawSuit(card));
    EXPECT_EQ(RawSuit(ToSituationOrder(card)), RawSuit(card));
  }
}

// Here the 10 ranks right after the 9, below the Bube, unlike in the core order.
TEST(CardOrders, NullRankRisesSevenToAs) {
  const auto order = testcards::Cards({"P7", "P8", "P9", "P10", "PB", "PD", "PK", "PA"});
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(NullRank(order[i]), static_cast<int>(i));
}

TEST(CardCodes, BitCountOfEverySixteenBitValue) {
  // ASSERT stops at the first wrong value instead of reporting up to 65536 failures.
  for (uint32_t v = 0; v <= 0xffffu; ++v) ASSERT_EQ(BitCount16(v), std::popcount(v)) << v;
  EXPECT_EQ(BitCount16(0x30001u), 1);  // bits above the sixteenth are not counted
}

// The rank set of a trump-rank list answers as the list does for every
// rank index, the unused places and ranks outside 0..7 included.
TEST(RankLists, BitsAnswerAsTheList) {
  const struct {
    int8_t ranks[4];
    int8_t count;
  } table[] = {
      {{-1, -1, -1, -1}, 0},                             // no trump ranks
      {{kRankDame, kRankBube, -1, -1}, 2},               // the normal game
      {{kRankBube, -1, -1, -1}, 1},                      // Buben solo
      {{kRankDame, kRankBube, kRankKoenig, -1}, 3},      // three picture ranks
      {{kRankAs, kRankTen, kRank7, kRankKoenig}, 4},     // four ranks, 0 among them
      {{kRankDame, kRankBube, kRankKoenig, kRankAs}, 2}, // places past the count
  };
  for (const auto& row : table) {
    RankList list;
    // Copies all four places, even those past the count, so the last row can show that Koenig and
    // As are ignored when the count is 2.
    for (int i = 0; i < 4; ++i) list.ranks[i] = row.ranks[i];
    list.count = row.count;
    const unsigned bits = list.Bits();
    // The range includes -1, the filler of unused places, which must not be reported as a member.
    for (int rank = -2; rank <= 9; ++rank)
      EXPECT_EQ(RankInBits(bits, rank), list.Contains(rank)) << "count " << int{row.count} << " rank " << rank;
  }
}
