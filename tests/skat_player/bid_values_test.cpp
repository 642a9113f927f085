// Bid lists, packed bid bytes and the value of a game never declared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "situation_cards.h"
#include "skat_player/bid_values.h"
#include "skat_player/situation.h"

namespace skat_player {
namespace {

TEST(BidLists, ThreeListsShareTheirStartAndEndByTheGrandOuvertBase) {
  const auto l36 = BidValuesFor(36);
  const auto l30 = BidValuesFor(30);
  const auto l24 = BidValuesFor(24);
  ASSERT_EQ(l36.size(), 67u);
  ASSERT_EQ(l30.size(), 66u);
  ASSERT_EQ(l24.size(), 64u);
  // A base without a list gives an empty one, not the nearest match.
  EXPECT_TRUE(BidValuesFor(0).empty());
  EXPECT_TRUE(BidValuesFor(35).empty());
  EXPECT_EQ(l36.front(), kNoBid);
  // The first 61 entries, up to 204, are common to all three. The tails add six, five and three
  // values, which makes 67, 66 and 64; their ends are 36 x 10, 30 x 10 and 24 x 11.
  for (size_t i = 0; i < 61; ++i) {
    EXPECT_EQ(l36[i], l30[i]) << i;
    EXPECT_EQ(l36[i], l24[i]) << i;
  }
  EXPECT_EQ(l36[60], 204);
  EXPECT_EQ(std::vector<int16_t>(l36.begin() + 61, l36.end()), (std::vector<int16_t>{216, 240, 252, 288, 324, 360}));
  EXPECT_EQ(std::vector<int16_t>(l30.begin() + 61, l30.end()), (std::vector<int16_t>{210, 216, 240, 270, 300}));
  EXPECT_EQ(std::vector<int16_t>(l24.begin() + 61, l24.end()), (std::vector<int16_t>{216, 240, 264}));
  for (const auto& list : {l36, l30, l24}) {
    // Strictly ascending, so no value may appear twice, even where a Grand Ouvert value is
    // inserted.
    for (size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1], list[i]);
  }
}

TEST(BidLists, TheLiveListFollowsTheSetting) {
  BidList live;
  EXPECT_EQ(live.length, -1);
  for (int16_t v : live.values) EXPECT_EQ(v, 0);
  // A refused setting must leave the list untouched, here still in its initial state with length
  // -1.
  EXPECT_FALSE(SelectBidList(live, 25));
  EXPECT_EQ(live.length, -1);

  EXPECT_TRUE(SelectBidList(live, 36));
  EXPECT_EQ(live.length, 67);
  EXPECT_EQ(live.values[66], 360);
  // 30 after 36 leaves a 0 behind 300.
  EXPECT_TRUE(SelectBidList(live, 30));
  EXPECT_EQ(live.length, 66);
  EXPECT_EQ(live.values[65], 300);
  // The shorter list has to clear what the longer one left behind; otherwise 360 would remain
  // after 300.
  EXPECT_EQ(live.values[66], 0);
  EXPECT_TRUE(SelectBidList(live, 24));
  EXPECT_EQ(live.length, 64);
  EXPECT_EQ(live.values[63], 264);
  EXPECT_EQ(live.values[64], 0);
  // Another setting leaves the list as it was.
  EXPECT_FALSE(SelectBidList(live, 0));
  EXPECT_EQ(live.length, 64);
  EXPECT_EQ(live.values[63], 264);

  // Both calls must return the same object, since the live list is shared.
  EXPECT_EQ(&LiveBidList(), &LiveBidList());
}

TEST(PackedBids, EveryListValueRoundTripsUnderItsSetting) {
  for (int setting : {24, 30, 36}) {
    for (int16_t value : BidValuesFor(setting)) {
      // A value up to 252 is its own byte. The values above share 253 to 255, so the byte can only
      // be read together with the setting: 254 is 270 at base 30 but 324 at base 36.
      const uint8_t packed = PackBidValue(value);
      EXPECT_EQ(UnpackBidValue(packed, setting), value) << value << " with " << setting;
      if (value <= 252) {
        EXPECT_EQ(packed, value);
      }
    }
  }
  EXPECT_EQ(PackBidValue(270), 254);
  EXPECT_EQ(UnpackBidValue(254, 30), 270);
  EXPECT_EQ(PackBidValue(324), 254);
  EXPECT_EQ(UnpackBidValue(254, 36), 324);
  EXPECT_EQ(PackBidValue(288), 253);
  // 288 is not in the list for 24, but the byte still has a meaning there.
  EXPECT_EQ(UnpackBidValue(253, 24), 288);
  EXPECT_EQ(PackBidValue(264), 255);
  EXPECT_EQ(PackBidValue(300), 255);
  EXPECT_EQ(PackBidValue(360), 255);
}

TEST(PackedBids, OddBytesAndValues) {
  // With a setting that has no list, the byte comes back unchanged.
  EXPECT_EQ(UnpackBidValue(255, 0), 255);
  EXPECT_EQ(UnpackBidValue(255, 33), 255);
  EXPECT_EQ(UnpackBidValue(254, 24), 324);
  EXPECT_EQ(UnpackBidValue(17, 0), 17);
  EXPECT_EQ(UnpackBidValue(0, 36), 0);
  // A value no byte can hold saturates instead of wrapping around.
  EXPECT_EQ(PackBidValue(276), 255);
  EXPECT_EQ(PackBidValue(-34), 0);
  EXPECT_EQ(PackBidValue(252), 252);
}

// ------------------------------------------------------------------ CheapestGameForBid

SkatSituation Declarer(const std::vector<const char*>& cards, uint8_t handCode, bool grandCounts24) {
  SkatSituation sit = EmptySituation();
  ClearForNewDeal(sit, grandCounts24);
  sit.kind = kSkatKindNone;
  sit.handCode = handCode;
  // Only the ten hand slots are filled; the two skat slots stay empty.
  int slot = kSkatSlots;
  for (const char* c : cards) sit.work.cards[slot++] = C(c);
  sit.work.style = 2;
  return sit;
}

// Kreuz Bube without the Pik Bube: "mit 1, Spiel 2".
const std::vector<const char*> kMit1 = {"kr-A", "he-7", "kr-B", "kr-10", "he-A", "kr-7", "pi-8", "pi-9", "ka-K", "ka-D"};
// Herz Bube alone: "ohne 2, Spiel 3".
const std::vector<const char*> kOhne2 = {"he-B", "he-A", "he-10", "he-9", "he-8", "pi-A", "pi-7", "ka-9", "ka-8", "kr-D"};

struct CheapCase {
  const char* name;
  std::vector<const char*> cards;
  uint8_t handCode;
  // Decides whether the Grand counts 24 or 20.
  bool grandCounts24;
  int bid;
  // Minus twice the value of the game found: Karo at 18 gives -36.
  int answer;
  uint8_t kind;
  uint8_t flags;
};

TEST(CheapestGameForBid, TheCheapestGameThatReachesTheBid) {
  // With "mit 1, Spiel 2" the suits are worth 18, 20, 22 and 24. A bid of 30 therefore needs the
  // Grand or Null Ouvert at 46: a Grand of 48 is dearer, one of 40 is cheaper. If nothing reaches
  // the bid, the bid itself is doubled, 252 to -504, and no kind is set.
  const std::vector<CheapCase> cases = {
      {"Karo reaches 18", kMit1, 0, true, 18, -36, kSkatKindSuit, kGameSuit},
      {"Kreuz reaches 24", kMit1, 0, true, 24, -48, kSkatKindSuit, kGameSuit},
      {"Grand 48 gives way to Null Ouvert", kMit1, 0, true, 30, -92, kSkatKindNull, kGameNullPlayable},
      {"Grand 40 when a Grand counts 20", kMit1, 0, false, 30, -80, kSkatKindGrand, kGameGrand},
      {"Hand: Kreuz 36 gives way to Null Hand", kMit1, 1, true, 34, -70, kSkatKindNull, kGameNullPlayable},
      {"ohne 2: Karo 27 gives way to Null", kOhne2, 0, true, 18, -46, kSkatKindNull, kGameNullPlayable},
      {"nothing reaches 252", kMit1, 0, true, 252, -504, kSkatKindNone, kGameSuit},
  };
  for (const CheapCase& c : cases) {
    SkatSituation sit = Declarer(c.cards, c.handCode, c.grandCounts24);
    EXPECT_EQ(CheapestGameForBid(sit, {}, c.bid), c.answer) << c.name;
    EXPECT_EQ(sit.kind, c.kind) << c.name;
    EXPECT_EQ(sit.work.gameFlags, c.flags) << c.name;
  }
}

TEST(CheapestGameForBid, SetsTheGameAndTheWithOrWithoutCount) {
  SkatSituation sit = Declarer(kMit1, 0, true);
  // Karo at 18 falls just short, and Herz 10 x 2 meets the bid exactly.
  EXPECT_EQ(CheapestGameForBid(sit, {}, 20), -40);
  EXPECT_EQ(sit.work.trumpSuit, 1);  // Herz 20
  EXPECT_EQ(sit.work.multiplier, 2);
  // `matadors` holds the count for "mit" and "ohne" alike; this field tells them apart, 8 with the
  // Kreuz Bube and 0 without it.
  EXPECT_EQ(sit.withTopJack, 8);
  EXPECT_EQ(sit.matadors, 1);  // mit 1
  // The hand also comes back sorted, although it was placed unsorted.
  for (int i = 3; i < kCardSlots; ++i) EXPECT_LT(sit.work.cards[i - 1], sit.work.cards[i]);

  sit = Declarer(kOhne2, 0, true);
  EXPECT_EQ(CheapestGameForBid(sit, {}, 30), -60);  // Herz 30; Null Ouvert 46 is dearer
  EXPECT_EQ(sit.work.trumpSuit, 1);
  EXPECT_EQ(sit.withTopJack, 0);
  EXPECT_EQ(sit.matadors, 2);  // ohne 2

  sit = Declarer(kMit1, 1, true);
  // Hand, Spiel 3: no suit game reaches 40, Grand 72 gives way to Null Ouvert Hand.
  EXPECT_EQ(CheapestGameForBid(sit, {}, 40), -118);
  EXPECT_EQ(sit.kind, kSkatKindNull);
  EXPECT_EQ(sit.work.nullVariant, kNullOuvertHandVariant);
}

}  // namespace
}  // namespace skat_player
