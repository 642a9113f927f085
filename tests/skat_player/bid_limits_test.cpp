// Bid limits, game choice and the discards of the situation routines, on
// small fixture hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "situation_cards.h"
#include "skat_player/bid_limits.h"
#include "skat_player/bid_values.h"
#include "skat_player/situation.h"
#include "skat_player/situation_primitives.h"

namespace skat_player {
namespace {

using Cards = std::vector<const char*>;

// A seat under evaluation: ten cards in the hand slots, or ten cards and the
// skat (the first two names) for a declarer.
SkatSituation Evaluating(const Cards& cards, int style, int leader = 0) {
  // `ClearForNewDeal` follows `EmptySituation` and comes before the fields below are written, so
  // that no case inherits anything from another. Its `true` makes a Grand count 24, which is why a
  // Grand of five steps is 120 further down.
  SkatSituation sit = EmptySituation();
  ClearForNewDeal(sit, true);
  sit.kind = kSkatKindGrand;
  sit.leader = static_cast<uint8_t>(leader);
  // Ten cards start behind the skat and leave slots 0 and 1 at 0, which the routines read as "no
  // skat taken". A list of any other length than 12 also starts there, so it may hold ten names at
  // most.
  int slot = cards.size() == 12 ? 0 : kSkatSlots;
  for (const char* c : cards) sit.work.cards[slot++] = C(c);
  sit.work.style = static_cast<uint8_t>(style);
  return sit;
}

// With the default `leader` of 0 in `Evaluating`, dealer 2 puts the evaluated seat directly behind
// the dealer. The seeded deals keep the same relation with `(deal + 2) % 3`.
SituationTable Table(int grandOuvertBase = 36, int dealer = 2) {
  SituationTable table;
  table.rules.grandOuvertBase = grandOuvertBase;
  table.dealer = dealer;
  return table;
}

// Slot order is kept, so a comparison with `Names` also fixes which card lies in which slot. Pass
// `nullOrder` once the hand has been turned to the Null order; otherwise the codes would be
// compared in two different orders.
std::vector<SituationCard> Skat(const SkatSituation& sit, bool nullOrder = false) {
  std::vector<SituationCard> skat;
  for (int i = 0; i < kSkatSlots; ++i) {
    skat.push_back(nullOrder ? FromNullOrder(sit.work.cards[i]) : sit.work.cards[i]);
  }
  return skat;
}

std::vector<SituationCard> Names(const Cards& cards) {
  std::vector<SituationCard> out;
  for (const char* c : cards) out.push_back(C(c));
  return out;
}

// ------------------------------------------------------------------ bid limits

struct LimitCase {
  const char* name;
  Cards cards;
  int style;
  bool ramsch;
  int grandOuvertBase;
  // These are the bits left in `work.gameFlags`; 0 is a pass.
  uint8_t flags;
  // This is the packed byte, not the bid itself: 255 means 360 at base 36 but 264 at base 24.
  uint8_t bidLimit;
  // The factor on the base value; it stays 0 for a pass and for the Null games, whose values are
  // fixed.
  uint8_t multiplier;
  // Suits count Karo 0, Herz 1, Pik 2, Kreuz 3. A pass or a Null still leaves a suit here, so the
  // field alone does not say that a suit game was found.
  uint8_t trumpSuit;
};

TEST(BidLimit, FixtureHands) {
  // Two jacks with the Kreuz Bube, two aces, one ten and four trumps.
  const Cards fourTrumps = {"kr-B", "he-B", "ka-A", "ka-8", "he-A", "he-9", "pi-10", "pi-7", "kr-9", "kr-8"};
  // Four Buben and nothing else of value.
  const Cards fourJacks = {"kr-B", "pi-B", "he-B", "ka-B", "ka-7", "ka-8", "he-7", "he-9", "pi-8", "kr-7"};
  // Four Buben, four aces and two tens.
  const Cards grandOuvert = {"kr-B", "pi-B", "he-B", "ka-B", "ka-A", "ka-10", "he-A", "he-10", "pi-A", "kr-A"};
  // Every suit safe for Null.
  const Cards nullSafe = {"ka-7", "ka-8", "ka-9", "he-7", "he-8", "pi-7", "pi-9", "kr-7", "kr-8", "kr-9"};
  // Ten trumps in Kreuz.
  const Cards tenTrumps = {"kr-B", "pi-B", "he-B", "kr-A", "kr-10", "kr-K", "kr-D", "kr-9", "kr-8", "kr-7"};
  // The same seven Kreuz cards with three Buben, but the Karo Bube takes the place of the Kreuz
  // Bube. Losing the top jack alone brings the limit down from 324 to 120.
  const Cards tenTrumpsOhne = {"ka-B", "pi-B", "he-B", "kr-A", "kr-10", "kr-K", "kr-D", "kr-9", "kr-8", "kr-7"};

  // The limits of the games with a multiplier can be checked by hand: Karo 9 x 2 is 18, the Grand
  // Hand 24 x 5 is 120. Grand Ouvert takes its own base: 36 x 10 is 360 (byte 255), 24 x 11 is 264
  // (also byte 255) and 36 x 9 is 324 (byte 254).
  const std::vector<LimitCase> cases = {
      {"four trumps with Ramsch on bid 18 in Karo", fourTrumps, 2, true, 36, kGameSuit, 18, 2, 0},
      {"four trumps without Ramsch pass", fourTrumps, 2, false, 36, 0, 17, 0, 3},
      {"four jacks, careful style: pass", fourJacks, 2, false, 36, 0, 17, 0, 1},
      {"four jacks, bold style: Null", fourJacks, 1, false, 36, kGameNullPlayable | kGameNullChosen, 23, 0, 1},
      {"Grand Ouvert at base 36", grandOuvert, 2, false, 36, 0x7a, 255, 10, kNoTrumpSuit},
      {"Grand Ouvert at base 24", grandOuvert, 2, false, 24, 0x7a, 255, 11, kNoTrumpSuit},
      {"every suit safe: Null Ouvert Hand", nullSafe, 4, false, 36, kGameNullPlayable | kGameNullChosen, 59, 0, 3},
      {"ten trumps with Kreuz Bube and As: Grand Ouvert", tenTrumps, 3, false, 36, 0x7a, 254, 9, kNoTrumpSuit},
      {"ten trumps ohne: Grand Hand Schneider", tenTrumpsOhne, 3, false, 36, 26, 120, 5, kNoTrumpSuit},
  };
  for (const LimitCase& c : cases) {
    // Each case needs its own situation, because the evaluation writes its results into the work
    // copy.
    SkatSituation sit = Evaluating(c.cards, c.style);
    // The returned flags are also stored in the work copy, and both are checked below. The 10 is
    // the player kind, held constant here; the seeded deals at the end vary it.
    const uint8_t flags = EvaluateBidLimit(sit, Table(c.grandOuvertBase), c.ramsch, 10, 0);
    EXPECT_EQ(flags, c.flags) << c.name;
    EXPECT_EQ(sit.work.gameFlags, c.flags) << c.name;
    EXPECT_EQ(sit.work.bidLimit, c.bidLimit) << c.name;
    EXPECT_EQ(sit.work.multiplier, c.multiplier) << c.name;
    EXPECT_EQ(sit.work.trumpSuit, c.trumpSuit) << c.name;
  }
}

// The hand is the safe one from the table above, played with style 2 instead of 4; the limit of 59
// is the same for both.
TEST(BidLimit, NullSafeHandIsNullOuvertHand) {
  SkatSituation sit =
      Evaluating({"ka-7", "ka-8", "ka-9", "he-7", "he-8", "pi-7", "pi-9", "kr-7", "kr-8", "kr-9"}, 2);
  EvaluateBidLimit(sit, Table(), false, 10, 0);
  EXPECT_EQ(sit.work.nullVariant, kNullOuvertHandVariant);
  // One risk per suit, in the order Karo, Herz, Pik, Kreuz; 0 means that the suit is safe.
  EXPECT_EQ(sit.work.nullRisk, (std::array<uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(UnpackBidValue(sit.work.bidLimit, 36), 59);
  EXPECT_EQ(sit.argCount, kWorkCopyMarker);
  EXPECT_EQ(sit.argFlag, 2);  // without the skat
}

// ------------------------------------------------------------------ Null rating

TEST(NullRating, RiskOfOneSuit) {
  // Ranks in the Null order, where the ten stands between nine and Bube and the As is highest.
  constexpr int k7 = 1, k8 = 2, k9 = 3, k10 = 4, kB = 5, kD = 6, kK = 7, kA = 8;
  struct Case {
    std::vector<int> ranks;
    // The same cards can rate differently by style, and not in one direction: 7, 8, D falls from 7
    // to 5 between styles 2 and 4, while 8, 9, 10, D rises from 7 to 13 between styles 2 and 3.
    int style;
    int risk;
  };
  // Gaps matter more than height. The 7 and 9 rate 0 and the 7 and 10 rate 7; a single 8 rates 7,
  // yet a single König only 5. 13 is the value that rules Null out, as the next test shows.
  const std::vector<Case> cases = {
      {{}, 2, 0},
      {{k7}, 2, 0},
      {{k8}, 2, 7},
      {{kK}, 2, 5},
      {{k7, k9}, 2, 0},
      {{k7, k10}, 2, 7},
      {{k7, kD}, 2, 5},
      {{k8, k9}, 2, 11},
      {{k8, k10}, 3, 10},
      {{k8, k10}, 2, 11},
      {{k8, kA}, 2, 5},
      {{k9, kA}, 2, 9},
      {{k7, k8, kD}, 2, 7},
      {{k7, k8, kD}, 4, 5},
      {{k7, k9, kK}, 2, 5},
      {{k7, k9, kB}, 2, 0},
      {{k7, k10, kB}, 1, 11},
      {{k7, k10, kB}, 3, 9},
      {{k7, kD, kA}, 2, 9},
      {{k8, k9, kB}, 2, 10},
      {{k8, k9, kK}, 2, 5},
      {{k8, k10, kB}, 1, 11},
      {{k8, k10, kB}, 2, 9},
      {{k9, k10, kB}, 1, 13},
      {{k7, k8, k9, k10}, 2, 0},
      {{k7, k8, kD, kK}, 2, 11},
      {{k7, k8, kK, kA}, 2, 9},
      {{k7, k9, kB, kA}, 2, 7},
      {{k7, k9, k10, kK}, 2, 0},
      {{k7, k9, kD, kK}, 2, 6},
      {{k7, k9, kK, kA}, 2, 9},
      {{k7, k10, kB, kA}, 2, 5},
      {{k7, k10, kB, kK}, 2, 7},
      {{k7, k10, kD, kK}, 2, 9},
      {{k7, k10, kB, kA}, 4, 13},
      {{k7, kB, kD, kK}, 1, 13},
      {{k8, k9, k10, kB}, 2, 10},
      {{k8, k9, k10, kD}, 2, 7},
      {{k8, k9, k10, kD}, 3, 13},
      {{k8, k9, k10, kK}, 1, 7},
      {{k9, k10, kB, kD}, 1, 13},  // makes Null unplayable
      {{k7, k8, kK, kA, kD}, 2, 0},
      {{k7, k8, kD, kK, kA}, 3, 13},
      {{k7, k9, k10, kB, kD, kK}, 4, 0},
      {{k8, k9, k10, kB, kD, kK}, 1, 13},
      {{k7, k8, k9, k10, kB, kD, kK}, 4, 0},
      {{k8, k9, k10, kB, kD, kK, kA}, 1, 13},
      {{k7, k8, k9, k10, kB, kD, kK, kA}, 4, 0},
  };
  for (const Case& c : cases) {
    std::vector<int> sorted = c.ranks;
    // One row names its Dame after the As, so the ranks are put in ascending order before the
    // call. Keep this step when adding rows.
    std::sort(sorted.begin(), sorted.end());
    // For the empty suit `data()` may be a null pointer; the count of 0 goes with it and the risk
    // has to be 0. The message below avoids `sorted[0]` for the same reason.
    EXPECT_EQ(NullSuitRisk(sorted.data(), static_cast<int>(sorted.size()), c.style), c.risk)
        << "cards " << sorted.size() << " first " << (sorted.empty() ? 0 : sorted[0]) << " style " << c.style;
  }
}

TEST(NullRating, AHopelessSuitEndsTheRatingAndLeavesTheHandSorted) {
  SkatSituation sit =
      Evaluating({"kr-9", "kr-10", "kr-B", "kr-D", "ka-7", "ka-8", "he-7", "he-8", "pi-7", "pi-8"}, 1);
  // `Evaluating` only places the cards. The values derived from them have to be filled in before
  // the Null rating is called directly, without `EvaluateBidLimit` in front of it.
  DeriveWorkState(sit);
  // Starting from 0 makes sure that a playable bit found afterwards could only come from
  // `EvaluateNull`.
  sit.work.gameFlags = 0;
  EvaluateNull(sit, 2, 0);
  // Kreuz 9, 10, B, D with style 1 is the row of the table above that rates 13.
  EXPECT_EQ(sit.work.nullRisk[3], 13);
  EXPECT_EQ(sit.work.gameFlags & kGameNullPlayable, 0);
  // The loop starts at 3 because it looks back one slot and slot 2 is the first card of the hand.
  // Strictly less also rules out a doubled card.
  for (int i = 3; i < kCardSlots; ++i) EXPECT_LT(sit.work.cards[i - 1], sit.work.cards[i]);
}

TEST(NullRating, WithTheSkatTheTwelveCardsCount) {
  // Skat ka-9, kr-A; Kreuz 7 and As rate 5, everything else is safe.
  SkatSituation sit = Evaluating(
      {"ka-9", "kr-A", "ka-7", "ka-8", "he-7", "he-8", "he-9", "pi-7", "pi-8", "pi-9", "pi-10", "kr-7"}, 2);
  DeriveWorkState(sit);
  sit.work.gameFlags = 0;
  EvaluateNull(sit, 2, 0);
  // 0 when the skat slots are filled, against 2 for the ten-card hand above.
  EXPECT_EQ(sit.argFlag, 0);
  EXPECT_EQ(sit.work.nullRisk, (std::array<uint8_t, 4>{0, 0, 0, 5}));
  // Only the playable bit is set: the rating by itself does not choose the Null, which is a
  // separate bit.
  EXPECT_EQ(sit.work.gameFlags, kGameNullPlayable);
  EXPECT_EQ(sit.work.nullVariant, kNullOuvertVariant);  // one danger: Ouvert, not Hand
}

TEST(NullRating, ReconsideredOuvertDropsToPlainNullOnALowBid) {
  const Cards cards = {"kr-8", "kr-9", "kr-10", "kr-B", "ka-7", "ka-8", "he-7", "he-8", "pi-7", "pi-8", "pi-9", "he-9"};
  // 23 is the value of a plain Null, so it is the last bid that this game covers. 24 is the first
  // that needs the 46 of the Ouvert.
  for (int bid : {18, 23, 24}) {
    SkatSituation sit = Evaluating(cards, 2);
    sit.kind = kSkatKindNone;
    DeriveWorkState(sit);
    // The state of a seat that has already settled on Null Ouvert; the call below may only lower
    // the variant and its limit.
    sit.work.gameFlags = kGameNullPlayable | kGameNullChosen;
    sit.work.nullVariant = kNullOuvertVariant;
    sit.work.bidLimit = 46;
    ReconsiderNullOuvert(sit, Table(), 10, bid);
    if (bid <= 23) {
      EXPECT_EQ(sit.work.nullVariant, kNullPlainVariant) << bid;
      EXPECT_EQ(sit.work.bidLimit, 23) << bid;
    } else {
      EXPECT_EQ(sit.work.nullVariant, kNullOuvertVariant) << bid;
      EXPECT_EQ(sit.work.bidLimit, 46) << bid;
    }
  }
  // With the Hand bit the limit is 35.
  SkatSituation sit = Evaluating(cards, 2);
  DeriveWorkState(sit);
  sit.work.gameFlags = kGameNullPlayable | kGameNullChosen;
  sit.work.nullVariant = kNullOuvertHandVariant;
  // 35 is exactly what a Null Hand is worth, so the bid is still covered and the Ouvert is
  // dropped.
  ReconsiderNullOuvert(sit, Table(), 10, 35);
  EXPECT_EQ(sit.work.nullVariant, kNullHandVariant);
  EXPECT_EQ(sit.work.bidLimit, 35);
}

// ------------------------------------------------------------------ auxiliary routines

TEST(BidAuxiliary, SuitsLeftAfterTheDiscard) {
  // The counts include a suit's Bube, and `jackMask` tells the routine which suits have one. The
  // first counts add up to ten cards in three suits, and with `cards[0]` at 0 there is no skat,
  // hence 3.
  SkatSeatRecord r{};
  r.suitCount = {1, 3, 0, 6};
  EXPECT_EQ(SuitsAfterDiscard(r), 3);  // ten cards: nothing is taken
  r.cards[0] = C("ka-7");
  EXPECT_EQ(SuitsAfterDiscard(r), 2);  // Karo's single card and one Herz card go
  // `cards[0]` is still set from the step above, so two cards go here and in the last case as
  // well. Karo and Herz lose their one plain card each; the Buben that remain do not count as a
  // suit.
  r.suitCount = {2, 2, 4, 4};
  r.jackMask = 0x03;                   // Karo and Herz hold one plain card each
  EXPECT_EQ(SuitsAfterDiscard(r), 2);
  r.suitCount = {3, 3, 3, 3};
  r.jackMask = 0;
  EXPECT_EQ(SuitsAfterDiscard(r), 4);  // one suit of three loses two
}

TEST(BidAuxiliary, GrandCheckByAcesTensAndJacks) {
  struct Case {
    // In the masks bit 0 is Karo and bit 3 is Kreuz; each count has to equal the number of bits
    // set in its mask.
    uint8_t aces, aceMask, tens, tenMask, jacks, jackMask, style;
    uint8_t expected;
  };
  // The answers are game flags in decimal: 122 is the 0x7a of the Grand Ouvert rows above, and 26
  // is the flag value of the Grand Hand with ten trumps. Rows two and three differ only in which
  // two Buben are held: Pik and Kreuz give 26, Karo and Herz only 10.
  const std::vector<Case> cases = {
      {4, 0x0F, 2, 0x03, 4, 0x0F, 2, 122},
      {4, 0x0F, 3, 0x07, 2, 0x0C, 2, 26},
      {4, 0x0F, 3, 0x07, 2, 0x03, 2, 10},
      {4, 0x0F, 3, 0x07, 3, 0x0E, 4, 58},
      {4, 0x0F, 1, 0x01, 0, 0x00, 3, 1},   // the fallback
      {3, 0x07, 3, 0x07, 4, 0x0F, 2, 122},  // Kreuz without As and 10
      {3, 0x07, 3, 0x0B, 4, 0x0F, 1, 26},
      {3, 0x07, 2, 0x03, 2, 0x0C, 3, 2},
      {3, 0x07, 0, 0x00, 2, 0x0C, 3, 1},
      {2, 0x03, 4, 0x0F, 4, 0x0F, 1, 1},
  };
  for (const Case& c : cases) {
    // No cards are placed, so the check has nothing but the counts and masks set here to go by.
    SkatSituation sit = EmptySituation();
    sit.work.aceCount = c.aces;
    sit.work.aceMask = c.aceMask;
    sit.work.tenCount = c.tens;
    sit.work.tenMask = c.tenMask;
    sit.work.jackCount = c.jacks;
    sit.work.jackMask = c.jackMask;
    sit.work.style = c.style;
    sit.work.trumpCount = 5;
    // Without the `int` casts a `uint8_t` would be printed as a character.
    EXPECT_EQ(GrandCheck(sit, 1, 0), c.expected) << int(c.aces) << " aces, " << int(c.jacks) << " jacks";
  }
}

// ------------------------------------------------------------------ discards

// A declarer's twelve cards sorted and counted as the game choice has them.
SkatSituation Declaring(const Cards& twelve, int style = 2) {
  SkatSituation sit = Evaluating(twelve, style);
  // Replaces the Grand set by `Evaluating`, since a declarer who still has to discard has no game
  // yet.
  sit.kind = kSkatKindNone;
  // The discard routines work from the counts and masks, so these must match the cards before any
  // of them runs.
  DeriveWorkState(sit);
  return sit;
}

TEST(Discard, SuitGameEmptiesTheShortSuitsWithoutTheirAce) {
  SkatSituation sit = Declaring(
      {"kr-B", "pi-B", "kr-A", "kr-10", "kr-K", "kr-9", "kr-8", "he-A", "he-7", "pi-9", "ka-8", "ka-K"});
  // The trump suit has to be set before the call, because it decides which cards are trumps and
  // which belong to a short suit.
  sit.work.trumpSuit = 3;
  DiscardForSuitGame(sit, 10);
  EXPECT_EQ(Skat(sit), Names({"ka-K", "pi-9"}));
  // Before the discard the counts were 2, 2, 2, 6. The Pik that is left is the Bube, so Pik has no
  // plain card any more, and Karo keeps its 8 after giving up the König.
  EXPECT_EQ(sit.work.suitCount, (std::array<uint8_t, 4>{1, 2, 1, 6}));
  // The Herz As and its companion stay.
  EXPECT_NE(std::find(sit.work.cards.begin() + 2, sit.work.cards.end(), C("he-7")), sit.work.cards.end());
}

TEST(Discard, SuitGameSparesAGuardedTenOnceAllPlainSuitsAreDone) {
  // Only Herz 10 and Herz As besides the trumps: the ten goes second time round.
  SkatSituation sit = Declaring(
      {"kr-B", "pi-B", "he-B", "ka-B", "kr-A", "kr-10", "kr-K", "kr-9", "kr-8", "kr-7", "he-10", "he-A"});
  sit.work.trumpSuit = 3;
  DiscardForSuitGame(sit, 10);
  EXPECT_EQ(sit.work.cards[0] != 0 && sit.work.cards[1] != 0, true);
  const auto skat = Skat(sit);
  // Only the ten is required, in either slot. The second card is left open except that it must not
  // be a Bube.
  EXPECT_NE(std::find(skat.begin(), skat.end(), C("he-10")), skat.end());
  // The two cards are always laid away, and never a jack while plain cards are left.
  for (SituationCard c : skat) EXPECT_FALSE(IsSituationJack(c));
}

TEST(Discard, GrandEmptiesTheShortestSuitWithoutItsAce) {
  SkatSituation sit = Declaring(
      {"kr-B", "pi-B", "he-B", "ka-A", "ka-10", "ka-K", "he-A", "he-9", "pi-8", "pi-7", "kr-D", "kr-9"});
  // Kreuz and Pik tie here, each with two plain cards and no As; the expected skat shows that
  // Kreuz is taken. The Buben of both suits stay in the hand.
  DiscardForGrand(sit, 10);
  EXPECT_EQ(Skat(sit), Names({"kr-9", "kr-D"}));
}

TEST(Discard, GrandBanksPointsForAStrongPlayerWithoutJacks) {
  const Cards cards = {"ka-A", "ka-10", "he-A", "he-10", "pi-A", "kr-10", "kr-K", "kr-9", "pi-7", "he-8", "ka-9", "kr-8"};
  SkatSituation sit = Declaring(cards);
  // The second argument is the player kind. With 20 the skat takes an As and a ten, 11 + 10 = 21
  // points; with 10, further down, the same cards give up König and ten of Kreuz for 14.
  DiscardForGrand(sit, 20);
  EXPECT_EQ(Skat(sit), Names({"ka-A", "kr-10"}));
  // The masks and counts must follow the discard. The As mask goes from 0x07 to 0x06 with the Karo
  // As, the ten mask from 0x0B to 0x03 with the Kreuz 10. Only the four suit bits are compared.
  EXPECT_EQ(sit.work.aceMask & 0x0F, 0x06);
  EXPECT_EQ(sit.work.aceCount, 2);
  EXPECT_EQ(sit.work.tenMask & 0x0F, 0x03);
  EXPECT_EQ(sit.work.tenCount, 2);
  // A weaker kind empties Kreuz, the one suit without its As, from the top.
  sit = Declaring(cards);
  DiscardForGrand(sit, 10);
  EXPECT_EQ(Skat(sit), Names({"kr-K", "kr-10"}));
}

// The order of the steps matters. The rating runs first on the situation order; then the hand is
// turned to the Null order. From there on the cards are in Null codes, so the skat has to be read
// with `Skat(sit, true)`.
SkatSituation NullDeclaring(const Cards& twelve) {
  SkatSituation sit = Declaring(twelve);
  sit.work.gameFlags = 0;
  EvaluateNull(sit, 2, 0);
  sit.kind = kSkatKindNull;
  // Turning the codes moves the tens below the Buben, so the sorted order from before no longer
  // holds and the hand is sorted again.
  WorkHandToNullOrder(sit);
  SortWorkHand(sit);
  return sit;
}

TEST(Discard, NullSimpleLaysAwayTheDangerousSuit) {
  const Cards cards = {"ka-7", "ka-8", "ka-9", "he-9", "he-K", "pi-D", "kr-7", "kr-8", "kr-9", "kr-10", "kr-B", "kr-A"};
  SkatSituation sit = NullDeclaring(cards);
  // Herz 9 and König make the 9, the single Pik Dame the 5. Herz, with the highest risk, has
  // exactly two cards and fills the skat.
  EXPECT_EQ(sit.work.nullRisk, (std::array<uint8_t, 4>{0, 9, 5, 0}));
  DiscardForNullSimple(sit);
  EXPECT_EQ(Skat(sit, true), Names({"he-9", "he-K"}));
}

TEST(Discard, NullLaysAwayTheSingleCardAndTheOtherSuitsSecondCard) {
  const Cards cards = {"ka-7", "ka-8", "ka-9", "he-9", "he-K", "pi-D", "kr-7", "kr-8", "kr-9", "kr-10", "kr-B", "kr-A"};
  SkatSituation sit = NullDeclaring(cards);
  // The cards are the same as in the test before, but this routine clears Pik by its single Dame
  // and takes the 9 from Herz. The Herz König stays alone, and a single König rates 5.
  DiscardForNull(sit);
  EXPECT_EQ(Skat(sit, true), Names({"he-9", "pi-D"}));
  // A single 9 no higher than the other suit's card: that suit's two highest go.
  const Cards nine = {"ka-7", "ka-8", "ka-9", "he-10", "he-K", "pi-9", "kr-7", "kr-8", "kr-9", "kr-10", "kr-B", "kr-A"};
  sit = NullDeclaring(nine);
  // The risks equal those of the first hand, so the different skat below comes from the ranks and
  // not from the rating.
  EXPECT_EQ(sit.work.nullRisk, (std::array<uint8_t, 4>{0, 9, 5, 0}));
  DiscardForNull(sit);
  EXPECT_EQ(Skat(sit, true), Names({"he-10", "he-K"}));
}

TEST(Discard, NullWithoutADangerousSuitLaysAwayTheHighestCards) {
  const Cards cards = {"ka-7", "ka-8", "ka-9", "he-7", "he-8", "pi-7", "pi-9", "kr-7", "kr-8", "kr-9", "kr-10", "kr-B"};
  SkatSituation sit = NullDeclaring(cards);
  // Every suit rates 0 here, so no suit stands out. Kreuz 10 and Bube are the two highest ranks
  // held in the Null order, where the ten is below the Bube.
  DiscardForNullSimple(sit);
  EXPECT_EQ(Skat(sit, true), Names({"kr-10", "kr-B"}));
  // The first routine has already moved cards, so the second one gets a newly built hand.
  sit = NullDeclaring(cards);
  DiscardForNull(sit);
  EXPECT_EQ(Skat(sit, true), Names({"kr-10", "kr-B"}));
}

TEST(Discard, NothingIsLaidAwayFromTenCards) {
  SkatSituation sit = Evaluating({"kr-B", "pi-B", "kr-A", "kr-10", "kr-K", "kr-9", "kr-8", "he-A", "he-7", "pi-9"}, 2);
  DeriveWorkState(sit);
  // A copy taken after `DeriveWorkState`, so that its sorting is not mistaken for a discard. The
  // four routines can then run one after another on one situation, since none of them may change
  // it.
  const auto cards = sit.work.cards;
  DiscardForSuitGame(sit, 10);
  DiscardForGrand(sit, 10);
  DiscardForNull(sit);
  DiscardForNullSimple(sit);
  EXPECT_EQ(sit.work.cards, cards);
}

// ------------------------------------------------------------------ game choice

SkatSituation AfterAuction(const Cards& twelve, uint8_t flags, uint8_t limit, int bid, int style = 2) {
  // `flags` and `limit` are what the seat bid on with ten cards, before it took up the skat. The
  // twelve cards are neither sorted nor counted here; `DeclareGame` has to cope with them as
  // dealt.
  SkatSituation sit = Evaluating(twelve, style);
  sit.kind = kSkatKindNone;
  // The bid is packed like `bidLimit`, so that the two bytes can be compared directly.
  sit.bid = PackBidValue(bid);
  sit.work.gameFlags = flags;
  sit.work.bidLimit = limit;
  return sit;
}

TEST(DeclareGame, ASuitGameLaysAwayTwoCardsAndBooksTheirPoints) {
  // Skat he-K, pi-D; Kreuz mit 1 with eight trumps.
  SkatSituation sit = AfterAuction(
      {"he-K", "pi-D", "kr-B", "he-B", "kr-A", "kr-10", "kr-K", "kr-D", "kr-9", "kr-8", "ka-9", "ka-D"}, kGameSuit, 24,
      18);
  EXPECT_EQ(DeclareGame(sit, Table(), false, 10, 0), kSkatKindSuit);
  EXPECT_EQ(sit.handCode, kHandCodeNormal);
  EXPECT_EQ(sit.work.trumpSuit, 3);
  EXPECT_EQ(Skat(sit), Names({"he-K", "pi-D"}));
  // König 4 and Dame 3.
  EXPECT_EQ(sit.points[0], 7);
  EXPECT_EQ(sit.tookTrick[0], 1);
  EXPECT_EQ(sit.trickCard[0], C("he-K"));
  EXPECT_EQ(sit.trickCard[1], C("pi-D"));
  // The tables of cards gone are indexed by rank and hold one bit per suit, 0x02 for Herz and 0x04
  // for Pik. A laid-away card is entered in both `goneA` and `goneB`.
  EXPECT_EQ(sit.goneA[kSitKoenig], 0x02);
  EXPECT_EQ(sit.goneB[kSitDame], 0x04);
  int held = 0;
  for (int i = kSkatSlots; i < kCardSlots; ++i) held += sit.work.cards[i] != 0;
  EXPECT_EQ(held, 10);
  // The two cards in the skat are counted out, although they remain in slots 0 and 1.
  EXPECT_EQ(sit.work.suitCount[0] + sit.work.suitCount[1] + sit.work.suitCount[2] + sit.work.suitCount[3], 10);
  EXPECT_GE(sit.work.bidLimit, sit.bid);
}

TEST(DeclareGame, GrandBooksTheSkat) {
  SkatSituation sit = AfterAuction(
      {"pi-9", "ka-K", "kr-B", "pi-B", "kr-A", "kr-10", "kr-K", "kr-9", "kr-8", "he-A", "he-7", "ka-8"}, kGameSuit, 30,
      18);
  EXPECT_EQ(DeclareGame(sit, Table(), false, 10, 0), kSkatKindGrand);
  EXPECT_EQ(sit.work.trumpSuit, kNoTrumpSuit);
  // An exact comparison: the suit-game bit from the bidding must be gone, not merely joined by the
  // Grand bit.
  EXPECT_EQ(sit.work.gameFlags, kGameGrand);
  EXPECT_EQ(Skat(sit), Names({"ka-K", "pi-9"}));
  EXPECT_EQ(sit.points[0], 4);
  // Kreuz and Pik Bube without the Herz Bube make "mit 2, Spiel 3", and 24 x 3 is 72.
  EXPECT_EQ(UnpackBidValue(sit.work.bidLimit, 36), 72);  // Grand mit 2
}

TEST(DeclareGame, ADeclarerWhoseOwnLimitWas18GivesUpWhenOverbid) {
  SkatSituation sit = AfterAuction(
      {"ka-7", "he-7", "kr-B", "he-B", "ka-A", "ka-8", "he-A", "he-9", "pi-10", "pi-7", "kr-9", "kr-8"}, kGameSuit, 18,
      60);
  // Kreuz Bube without Pik Bube is "mit 1", so even the Grand is worth only 48, which is below the
  // bid of 60.
  EXPECT_EQ(DeclareGame(sit, Table(), false, 10, 0), kSkatKindNone);
  EXPECT_EQ(sit.kind, kSkatKindNone);
  EXPECT_EQ(sit.handCode, kHandCodeOverbid);
  // Giving up happens before the skat is booked: no points are counted and no card is noted as
  // gone.
  EXPECT_EQ(sit.points[0], 0);
  EXPECT_EQ(sit.goneA, (std::array<uint8_t, 8>{}));
}

TEST(DeclareGame, ADeclarerBelowTheBidPlaysTheSuitGameWorthItInsteadOfGivingUp) {
  // Bid to 18 on four trumps with Ramsch on; with the skat (Herz 7, Pik 7)
  // no rating finds a game, but Pik mit 2 (five trumps, the As) is worth 33.
  const Cards twelve = {"he-7", "pi-7", "kr-B", "pi-B", "he-A", "he-8", "pi-A", "pi-9", "ka-10", "ka-7", "kr-7", "kr-8"};
  SkatSituation sit = AfterAuction(twelve, kGameSuit, 18, 18);
  EXPECT_EQ(DeclareGame(sit, Table(), true, 10, 0), kSkatKindSuit);
  EXPECT_EQ(sit.handCode, kHandCodeNormal);
  // Herz also has five trumps with its As and would cover 18 with 30; the choice still has to fall
  // on Pik.
  EXPECT_EQ(sit.work.trumpSuit, 2);
  EXPECT_EQ(sit.work.gameFlags, kGameSuit);
  EXPECT_EQ(UnpackBidValue(sit.work.bidLimit, 36), 33);
  EXPECT_NE(sit.work.cards[0], 0);
  EXPECT_NE(sit.work.cards[1], 0);

  // Above every suit game (Kreuz mit 2 is 36) the Grand mit 2 (72) with its
  // two Buben; above that the game is still given up.
  SkatSituation grand = AfterAuction(twelve, kGameSuit, 18, 40);
  EXPECT_EQ(DeclareGame(grand, Table(), true, 10, 0), kSkatKindGrand);
  EXPECT_EQ(UnpackBidValue(grand.work.bidLimit, 36), 72);
  // 84 lies above the 72 of the Grand, so no game that the two Buben allow as a suit game or Grand
  // reaches it.
  SkatSituation over = AfterAuction(twelve, kGameSuit, 18, 84);
  EXPECT_EQ(DeclareGame(over, Table(), true, 10, 0), kSkatKindNone);
  EXPECT_EQ(over.handCode, kHandCodeOverbid);
}

TEST(DeclareGame, HandGamesAreDeclaredWithoutTheSkat) {
  const Cards cards = {"ka-7", "he-7", "kr-B", "he-B", "ka-A", "ka-8", "he-A", "he-9", "pi-10", "pi-7", "kr-9", "kr-8"};
  SkatSituation sit = AfterAuction(cards, kGameSuit | kGameHand, 36, 18);
  EXPECT_EQ(DeclareGame(sit, Table(), false, 10, 0), kSkatKindSuit);
  EXPECT_EQ(sit.handCode, kHandCodeHand);
  // In a Hand game the skat is neither taken up nor booked yet, and its first card still lies
  // where it was dealt.
  EXPECT_EQ(sit.points[0], 0);
  EXPECT_EQ(sit.work.cards[0], C("ka-7"));

  sit = AfterAuction(cards, kGameNullPlayable | kGameNullChosen, 35, 18);
  sit.work.nullVariant = kNullHandVariant;
  EXPECT_EQ(DeclareGame(sit, Table(), false, 10, 0), kSkatKindNull);
  EXPECT_EQ(sit.handCode, kHandCodeHand);
  // Here the two slots are emptied, whereas the suit Hand game above keeps the skat cards in them.
  EXPECT_EQ(sit.work.cards[0], 0);
  EXPECT_EQ(sit.work.cards[1], 0);
  for (int i = 3; i < kCardSlots; ++i) EXPECT_LT(sit.work.cards[i - 1], sit.work.cards[i]);
  // The Karo 7 was in the skat, so the lowest card of the hand itself is the Karo 8, now in its
  // Null code.
  EXPECT_EQ(sit.work.cards[2], ToNullOrder(C("ka-8")));
}

TEST(DeclareGame, ANullGameLaysAwayInNullOrderAndNotesTheCardsGone) {
  // Skat he-8, pi-D: with them the twelve cards rate Null Ouvert above
  // Kreuz mit 1.
  SkatSituation sit = AfterAuction(
      {"he-8", "pi-D", "ka-7", "ka-8", "ka-9", "ka-10", "kr-7", "kr-8", "kr-9", "kr-K", "kr-A", "kr-B"},
      kGameNullPlayable | kGameNullChosen, 23, 18);
  EXPECT_EQ(DeclareGame(sit, Table(), false, 10, 0), kSkatKindNull);
  EXPECT_EQ(sit.handCode, kHandCodeNormal);
  EXPECT_EQ(sit.work.nullVariant, kNullOuvertVariant);
  // The risks are those of the twelve cards: a single Herz 8 rates 7, a single Pik Dame 5. They
  // stay as they were although both suits are empty after the discard.
  EXPECT_EQ(sit.work.nullRisk, (std::array<uint8_t, 4>{0, 7, 5, 0}));
  EXPECT_EQ(Skat(sit, true), Names({"he-8", "pi-D"}));
  EXPECT_EQ(sit.trickCard[0], C("he-8"));  // trick cards in the situation order
  EXPECT_EQ(sit.trickCard[1], C("pi-D"));
  // The rank index comes from the low three bits of the Null code here, not from the situation
  // order as in a suit game.
  EXPECT_EQ(sit.goneA[ToNullOrder(C("pi-D")) & 7], 0x04);
  EXPECT_EQ(sit.goneA[ToNullOrder(C("he-8")) & 7], 0x02);
}

}  // namespace
}  // namespace skat_player

namespace skat_player {
namespace {

// Many seeded deals through the bidding and the game choice of every style
// and the situation-routine kinds: the routines always end, a declarer lays
// away exactly two of its twelve cards and books their points, and nothing
// is lost or doubled.
TEST(DeclareGame, SeededDealsKeepTheCardsWhole) {
  // A fixed seed with its own generator gives the same deals on every run, so the deal number in a
  // failure message is enough to find the hand again.
  uint32_t state = 12345;
  auto next = [&state] {
    // The `uint32_t` arithmetic is meant to wrap. The result is taken from the upper bits, because
    // the low bits of such a generator repeat after short periods.
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
  };
  int declared = 0;
  int gaveUp = 0;
  for (int deal = 0; deal < 1500; ++deal) {
    std::array<SituationCard, 32> deck{};
    // Codes run from 1 to 32, since 0 marks an empty slot.
    for (int i = 0; i < 32; ++i) deck[i] = static_cast<SituationCard>(i + 1);
    // Swaps each place with one at or below it, so the deck stays a permutation and no card can be
    // doubled before the test begins.
    for (int i = 31; i > 0; --i) std::swap(deck[i], deck[next() % (i + 1)]);
    const int style = 1 + deal % 4;
    // The kind changes only after four deals, once every style has had its turn, so all 52 pairs
    // of style and kind come up.
    const int kind = 1 + (deal / 4) % 13;
    const bool ramsch = (deal & 1) != 0;

    SkatSituation sit = EmptySituation();
    ClearForNewDeal(sit, (deal & 2) != 0);
    sit.kind = kSkatKindGrand;
    sit.leader = static_cast<uint8_t>(deal % 3);
    for (int i = 0; i < 10; ++i) sit.work.cards[kSkatSlots + i] = deck[i];
    sit.work.style = static_cast<uint8_t>(style);
    SituationTable table;
    table.rules.grandOuvertBase = deal % 3 == 0 ? 24 : deal % 3 == 1 ? 30 : 36;
    table.dealer = (deal + 2) % 3;
    // Runs on ten cards with the skat slots still empty. The flags and the limit it leaves in the
    // work copy are what `DeclareGame` starts from.
    EvaluateBidLimit(sit, table, ramsch, kind, 0);
    const uint8_t limit = sit.work.bidLimit;
    // 17 is the limit of a seat that passes; such hands go on to the game choice as well.
    ASSERT_GE(limit, 17) << deal;

    // Won the auction at 18 or at a random bid up to the seat's own limit + 12.
    sit.kind = kSkatKindNone;
    // The remainder is at most `limit + 11`, so a limit of 18 gives bids from 18 to 47. Up to 252
    // a packed bid equals its value, which is why the cap allows storing it without
    // `PackBidValue`.
    sit.bid = static_cast<uint8_t>(deal % 5 == 0 ? 18 : std::min<int>(252, 18 + next() % (limit + 12)));
    sit.work.cards[0] = deck[10];
    sit.work.cards[1] = deck[11];
    std::vector<SituationCard> before(deck.begin(), deck.begin() + 12);
    std::sort(before.begin(), before.end());
    // Kept aside because `DeclareGame` may replace the flags.
    const uint8_t planned = sit.work.gameFlags;
    DeclareGame(sit, table, ramsch, kind, 0);

    std::vector<SituationCard> after;
    const bool nullGame = sit.kind == kSkatKindNull;
    for (SituationCard c : sit.work.cards) {
      // Null hands are turned back so that both lists use the same codes. Empty slots are skipped,
      // so a lost card shows up as a shorter list.
      if (c != 0) after.push_back(nullGame ? FromNullOrder(c) : c);
    }
    std::sort(after.begin(), after.end());
    if (sit.handCode == kHandCodeOverbid) {
      EXPECT_EQ(sit.kind, kSkatKindNone) << deal;
      ++gaveUp;
      continue;
    }
    if (sit.handCode == kHandCodeHand) {
      // The checks below do not apply to a Hand game, since a Null Hand empties the skat slots and
      // nothing is booked.
      EXPECT_TRUE((planned & kGameHand) || (planned & kGameNullChosen)) << deal;
      continue;
    }
    ++declared;
    ASSERT_EQ(after, before) << deal;
    ASSERT_NE(sit.work.cards[0], 0) << deal;
    ASSERT_NE(sit.work.cards[1], 0) << deal;
    int held = 0;
    for (int i = kSkatSlots; i < kCardSlots; ++i) held += sit.work.cards[i] != 0;
    EXPECT_EQ(held, 10) << deal;
    int counted = 0;
    for (uint8_t n : sit.work.suitCount) counted += n;
    EXPECT_EQ(counted, 10) << deal;
    const int skatPoints = SituationCardPoints(sit.trickCard[0]) + SituationCardPoints(sit.trickCard[1]);
    EXPECT_EQ(sit.points[0], skatPoints) << deal;
    EXPECT_EQ(sit.goneA, sit.goneB) << deal;
    // The comparison of packed bytes holds because the bid is at most 252, and each higher value
    // is packed as 253 to 255.
    EXPECT_GE(sit.work.bidLimit, sit.bid) << deal;
    // For a Null the trick cards are in the situation order while the work copy holds Null codes,
    // so they are compared slot by slot only for the other games.
    if (!nullGame) {
      for (int i = 0; i < kSkatSlots; ++i) {
        EXPECT_EQ(sit.trickCard[i], sit.work.cards[i]) << deal;
      }
    }
  }
  // Guards against a loop that skips its own checks: enough deals must reach the end, and giving
  // up must occur too.
  EXPECT_GT(declared, 100);
  EXPECT_GT(gaveUp, 0);
}

}  // namespace
}  // namespace skat_player

namespace skat_player {
namespace {

// A work copy whose counts do not match its cards (as a damaged saved game
// could bring) still ends every discard routine, and the routines only move
// cards around: none is lost or doubled.
TEST(Discard, CountsOutOfStepWithTheCardsEndAndKeepTheCards) {
  // The sums are 12, 12, 28 and 0, so both too many and too few cards are claimed. A routine that
  // counts down without watching the slots would not end here.
  const std::vector<std::array<uint8_t, 4>> counts = {{3, 3, 3, 3}, {0, 0, 0, 12}, {7, 7, 7, 7}, {0, 0, 0, 0}};
  for (const auto& count : counts) {
    for (int routine = 0; routine < 4; ++routine) {
      SkatSituation sit = EmptySituation();
      // Twelve different codes and no empty slot. The last one is 34, above the 32 codes of a
      // deck.
      for (int i = 0; i < kCardSlots; ++i) sit.work.cards[i] = static_cast<SituationCard>(3 * i + 1);
      sit.work.suitCount = count;
      sit.work.jackMask = 0x0F;
      sit.work.trumpSuit = 3;
      // No suit is safe, so the Null routines find a dangerous suit even where its count is 0.
      sit.work.nullRisk = {9, 5, 11, 13};
      std::vector<SituationCard> before(sit.work.cards.begin(), sit.work.cards.end());
      switch (routine) {
        case 0: DiscardForSuitGame(sit, 10); break;
        case 1: DiscardForGrand(sit, 20); break;
        case 2: DiscardForNull(sit); break;
        default: DiscardForNullSimple(sit); break;
      }
      std::vector<SituationCard> after(sit.work.cards.begin(), sit.work.cards.end());
      // Discards change places, so only the set of cards is compared.
      std::sort(before.begin(), before.end());
      std::sort(after.begin(), after.end());
      EXPECT_EQ(after, before) << "routine " << routine;
    }
  }
}

}  // namespace
}  // namespace skat_player
