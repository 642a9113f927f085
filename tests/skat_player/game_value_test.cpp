// Game values: matadors, the cautious count, single and double game words,
// and the valuation of the situation's work copy.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "situation_cards.h"
#include "skat_player/game_value.h"
#include "skat_player/situation.h"

namespace skat_player {
namespace {

using Hand = std::vector<const char*>;

// A ten-card hand starts at kSkatSlots and leaves the skat slots as GameValueSeat initialises
// them; twelve cards start at slot 0 and fill the skat too. Cards go in core order, so each short
// name passes through SituationToCoreCard first.
GameValueSeat Seat(const Hand& cards, int trump, uint32_t word, int style = 2, int seatKind = 2) {
  GameValueSeat seat;
  int slot = cards.size() == 12 ? 0 : kSkatSlots;
  for (const char* c : cards) seat.cards[slot++] = SituationToCoreCard(C(c));
  seat.trumpSuit = trump;
  seat.word = word;
  seat.style = style;
  seat.seatKind = seatKind;
  return seat;
}

// Hands of ten cards.
const Hand kMit1 = {"kr-B", "kr-A", "kr-10", "kr-7", "he-A", "he-7", "pi-8", "pi-9", "ka-K", "ka-D"};
// The Herz Bube is the highest jack here, so the Kreuz and Pik Buben are the two missing matadors:
// count plus one gives 3.
const Hand kOhne2 = {"he-B", "he-A", "he-10", "he-9", "he-8", "pi-A", "pi-7", "ka-9", "ka-8", "kr-D"};
const Hand kOhne1 = {"pi-B", "he-A", "he-10", "he-9", "he-8", "pi-A", "pi-7", "ka-9", "ka-8", "kr-D"};
// With Karo as trump the matador run goes on past the four jacks through As, 10 and Koenig and
// stops at the missing Dame: seven matadors, stored as 8. In Grand it ends with the jacks, stored
// as 5.
const Hand kMit4Karo = {"kr-B", "pi-B", "he-B", "ka-B", "ka-A", "ka-10", "ka-K", "ka-9", "he-7", "pi-7"};
// Without a jack or a Karo card, Karo is ohne 11. With Herz as trump the As in hand ends the
// missing run after the four jacks, so the same cards are ohne 4.
const Hand kNoJackNoKaro = {"he-A", "he-10", "he-K", "he-D", "pi-A", "pi-10", "pi-K", "kr-A", "kr-10", "kr-K"};
const Hand kAllTrumps = {"kr-B", "pi-B", "he-B", "ka-B", "kr-A", "kr-10", "kr-K", "kr-D", "kr-9", "kr-8", "kr-7", "he-7"};
const Hand kWeakKaro5 = {"ka-A", "ka-10", "ka-9", "ka-8", "ka-7", "he-A", "he-7", "pi-8", "kr-9", "kr-8"};
// The ten cards of kWeakKaro5 plus two plain ones, so a different result from CautiousMatadors
// comes from the card count and not from the trumps.
const Hand kWeakKaro5Twelve = {"ka-A", "ka-10", "ka-9", "ka-8", "ka-7", "he-A", "he-7", "pi-8", "kr-9", "kr-8", "he-8", "pi-9"};
const Hand kWeakKaro4 = {"ka-A", "ka-10", "ka-9", "ka-8", "he-A", "he-10", "pi-A", "pi-7", "kr-8", "kr-9"};

constexpr uint32_t kSuit = kWordSuit;
constexpr uint32_t kGrand = kWordGrand;
constexpr uint32_t kHand = kWordHand;
constexpr uint32_t kSchneider = kWordSchneider;
constexpr uint32_t kSchwarz = kWordSchwarz;
constexpr uint32_t kOuvert = kWordOuvert;

struct ValueCase {
  const char* name;
  Hand cards;
  int trump;
  uint32_t word;
  // Base for the Grand Ouvert rows. Plain Grand rows carry 36 here as well and still count 24 or
  // 20 a level, as grandCounts24 says.
  int grandOuvertBase;
  bool grandCounts24;
  int value;
  // The factor the base value is multiplied by: Kreuz mit 1 Hand is 12 * 3 = 36. Null games have
  // fixed values and report 0.
  int level;
  // Matadors plus one, so mit 1 and ohne 1 both read 2; 0 for Null, Ramsch and no game. A suit
  // game without a trump suit still reports its jacks, although it has no value.
  int matadors;
};

TEST(GameValue, TableOfGames) {
  // Each announcement adds a level: Kreuz mit 1 starts at 2, Hand makes 3, Schneider announced 5,
  // Schwarz announced 7 and Ouvert 8, hence 12 * 8 = 96. Grand Ouvert takes one level more at base
  // 24 than at 30 or 36: mit 4 gives 24 * 11 = 264 but 36 * 10 = 360.
  const std::vector<ValueCase> cases = {
      // Suit games, mit and ohne, through the announcement levels.
      {"Kreuz mit 1", kMit1, 3, kSuit, 36, true, 24, 2, 2},
      {"Pik mit 1", kMit1, 2, kSuit, 36, true, 22, 2, 2},
      {"Kreuz mit 1 Hand", kMit1, 3, kSuit | kHand, 36, true, 36, 3, 2},
      {"Kreuz mit 1 Hand Schneider angesagt", kMit1, 3, kSuit | kHand | kSchneider, 36, true, 60, 5, 2},
      {"Kreuz mit 1 Hand Schwarz angesagt", kMit1, 3, kSuit | kHand | kSchneider | kSchwarz, 36, true, 84, 7, 2},
      {"Kreuz mit 1 Ouvert", kMit1, 3, kSuit | kHand | kSchneider | kSchwarz | kOuvert, 36, true, 96, 8, 2},
      {"Herz ohne 2", kOhne2, 1, kSuit, 36, true, 30, 3, 3},
      {"Karo mit 4 and As 10 Koenig", kMit4Karo, 0, kSuit, 36, true, 72, 8, 8},
      {"Karo mit 4 Hand", kMit4Karo, 0, kSuit | kHand, 36, true, 81, 9, 8},
      {"Karo ohne 11", kNoJackNoKaro, 0, kSuit, 36, true, 108, 12, 12},
      {"Herz ohne 4", kNoJackNoKaro, 1, kSuit, 36, true, 50, 5, 5},
      {"Kreuz mit 11, twelve cards", kAllTrumps, 3, kSuit, 36, true, 144, 12, 12},
      {"suit game without a trump suit", kMit1, 4, kSuit, 36, true, kNoGameValue, 2, 2},
      // Grand with both bases.
      {"Grand mit 4", kMit4Karo, 4, kGrand, 36, true, 120, 5, 5},
      {"Grand mit 4 counting 20", kMit4Karo, 4, kGrand, 36, false, 100, 5, 5},
      {"Grand ohne 1 Hand", kOhne1, 4, kGrand | kHand, 36, true, 72, 3, 2},
      {"Grand ohne 2 Hand counting 20", kOhne2, 4, kGrand | kHand, 36, false, 80, 4, 3},
      // Grand Ouvert at its three base values.
      {"Grand Ouvert mit 4, base 36", kMit4Karo, 4, 0x7a, 36, true, 360, 10, 5},
      {"Grand Ouvert mit 4, base 30", kMit4Karo, 4, 0x7a, 30, true, 300, 10, 5},
      {"Grand Ouvert mit 4, base 24", kMit4Karo, 4, 0x7a, 24, true, 264, 11, 5},
      {"Grand Ouvert mit 1, base 36", kMit1, 4, 0x7a, 36, true, 252, 7, 2},
      {"Grand Ouvert mit 1, base 24", kMit1, 4, 0x7a, 24, true, 192, 8, 2},
      {"Grand Ouvert, unknown base counts 36", kMit1, 4, 0x7a, 0, true, 252, 7, 2},
      // The four Null games.
      {"Null", kMit1, 4, kWordNull, 36, true, 23, 0, 0},
      {"Null Hand", kMit1, 4, kWordNull | kWordNullHand, 36, true, 35, 0, 0},
      {"Null Ouvert", kMit1, 4, kWordNull | kWordNullOuvert, 36, true, 46, 0, 0},
      {"Null Ouvert Hand", kMit1, 4, kWordNull | kWordNullOuvertHand, 36, true, 59, 0, 0},
      // No game.
      {"no game", kMit1, 3, 0, 36, true, kNoGameValue, 0, 0},
      {"Ramsch", kMit1, 4, kWordRamsch, 36, true, kNoGameValue, 0, 0},
  };
  for (const ValueCase& c : cases) {
    GameValueSeat seat = Seat(c.cards, c.trump, c.word);
    // Starting at -1, which no row expects, shows that SeatGameValue writes both outputs even when
    // there is no game to value.
    int level = -1;
    int matadors = -1;
    const GameValueRules rules{c.grandOuvertBase, c.grandCounts24};
    EXPECT_EQ(SeatGameValue(seat, level, matadors, false, rules), c.value) << c.name;
    EXPECT_EQ(level, c.level) << c.name;
    EXPECT_EQ(matadors, c.matadors) << c.name;
    // SeatGameValue may rewrite the seat's word when it names two games; a word with a single
    // game, or none, must come back unchanged.
    EXPECT_EQ(seat.word, c.word) << c.name;
  }
}

TEST(GameValue, MatadorsAndMultiplierEstimate) {
  struct Case {
    Hand cards;
    int trump;
    uint32_t word;
    int matadors;  // count + 1
    int estimate;
  };
  // The estimate stops at 5 where the exact count runs on: Karo with 8 or 12 still estimates 5.
  // For Null and for an empty word the count is 0, yet this hand's estimate stays at 2.
  const std::vector<Case> cases = {
      {kMit1, 3, kSuit, 2, 2},
      {kOhne2, 1, kSuit, 3, 3},
      {kOhne1, 4, kGrand, 2, 2},
      {kMit4Karo, 0, kSuit, 8, 5},
      {kMit4Karo, 4, kGrand, 5, 5},
      {kNoJackNoKaro, 0, kSuit, 12, 5},
      {kNoJackNoKaro, 4, kGrand, 5, 5},
      {kMit1, 4, kWordNull, 0, 2},
      {kMit1, 4, 0, 0, 2},
  };
  for (const Case& c : cases) {
    const GameValueSeat seat = Seat(c.cards, c.trump, c.word);
    EXPECT_EQ(CountMatadors(seat), c.matadors);
    EXPECT_EQ(MultiplierEstimate(seat), c.estimate);
  }
}

TEST(GameValue, CautiousMatadorsOfWeakSuitHands) {
  struct Case {
    const char* name;
    Hand cards;
    int style;
    int seatKind;
    int matadors;
  };
  // Karo ohne 4 with five trumps: five matador levels before caution.
  const std::vector<Case> cases = {
      {"style 1 keeps", kWeakKaro5, 1, 2, 5},
      {"style 2 lowers by one", kWeakKaro5, 2, 2, 4},
      {"style 3 lowers by one", kWeakKaro5, 3, 2, 4},
      {"style 4 lowers by two", kWeakKaro5, 4, 2, 3},
      {"expert style 3 without jacks", kWeakKaro5, 3, 11, 4},
      {"expert style 4 lowers by one", kWeakKaro5, 4, 11, 4},
      {"four trumps count as two", kWeakKaro4, 1 + 1, 2, 2},
      {"two jacks keep", kMit4Karo, 4, 2, 8},
      {"twelve cards keep", kWeakKaro5Twelve, 4, 2, 5},
  };
  // The plain count goes in and the lowered one comes out, so each row shows the caution alone:
  // style 4 turns 5 into 3 for seat kind 2, but only into 4 for seat kind 11.
  for (const Case& c : cases) {
    const GameValueSeat seat = Seat(c.cards, 0, kSuit, c.style, c.seatKind);
    EXPECT_EQ(CautiousMatadors(seat, CountMatadors(seat)), c.matadors) << c.name;
  }
  // Style 1 returns the count unchanged even for four trumps.
  EXPECT_EQ(CautiousMatadors(Seat(kWeakKaro4, 0, kSuit, 1), 5), 5);
  // Grand is never lowered.
  EXPECT_EQ(CautiousMatadors(Seat(kWeakKaro5, 0, kGrand, 4), 5), 5);

  GameValueSeat seat = Seat(kWeakKaro5, 0, kSuit, 4);
  int level = 0;
  int matadors = 0;
  // The fourth argument switches the caution on. Style 4 lowers Karo ohne 4 from 5 to 3, so 9 * 3
  // = 27; without caution the same seat is worth 9 * 5 = 45.
  EXPECT_EQ(SeatGameValue(seat, level, matadors, true, {}), 27);
  EXPECT_EQ(SeatGameValue(seat, level, matadors, false, {}), 45);
}

TEST(GameValue, ADoubleWordKeepsTheHigherGame) {
  // Null Ouvert Hand (59) beats Karo mit 1 (18): the suit bit goes.
  GameValueSeat seat = Seat(kMit1, 0, kSuit | kWordNull | kWordNullOuvertHand);
  int level = -1;
  int matadors = -1;
  EXPECT_EQ(SeatGameValue(seat, level, matadors, false, {}), 59);
  // The seat is changed in place: the losing game's bits leave the word, and level and matadors
  // describe the winner, which is 0 for both in a Null game.
  EXPECT_EQ(seat.word, kWordNull | kWordNullOuvertHand);
  EXPECT_EQ(level, 0);
  EXPECT_EQ(matadors, 0);
  // Grand mit 4 (120) beats Null (23): the Null bits go.
  seat = Seat(kMit4Karo, 4, kGrand | kWordNull);
  EXPECT_EQ(SeatGameValue(seat, level, matadors, false, {}), 120);
  // The reverse case: the Null bit is dropped, and the outputs left at 0 by the previous call are
  // overwritten with the Grand's 5 and 5.
  EXPECT_EQ(seat.word, kGrand);
  EXPECT_EQ(level, 5);
  EXPECT_EQ(matadors, 5);
  // Karo ohne 2 (27) loses to Null Ouvert (46).
  seat = Seat(kOhne2, 0, kSuit | kWordNull | kWordNullOuvert);
  EXPECT_EQ(SeatGameValue(seat, level, matadors, false, {}), 46);
  // Herz mit 1 Hand (30) beats Null (23).
  seat = Seat(kMit1, 1, kSuit | kHand | kWordNull);
  EXPECT_EQ(SeatGameValue(seat, level, matadors, false, {}), 30);
  EXPECT_EQ(seat.word, kSuit | kHand);
}

TEST(GameValue, SuitsHeldCountsThePlainSuits) {
  EXPECT_EQ(SuitsHeld(Seat(kMit1, 3, kSuit)), 3);         // Kreuz is trump
  EXPECT_EQ(SuitsHeld(Seat(kMit1, 4, kGrand)), 4);
  EXPECT_EQ(SuitsHeld(Seat(kMit4Karo, 0, kSuit)), 2);     // only Herz 7 and Pik 7 are plain
  EXPECT_EQ(SuitsHeld(Seat(kMit4Karo, 4, kGrand)), 3);
  EXPECT_EQ(SuitsHeld(Seat(kAllTrumps, 3, kSuit)), 1);
  // With no trumps the Kreuz Bube counts as a plain Kreuz card, so the hand holds four suits here
  // against three in Grand.
  EXPECT_EQ(SuitsHeld(Seat(kMit4Karo, 4, kWordNull)), 4);  // no trumps in Null
}

TEST(GameValue, CardOrderConversionsAndSeatKinds) {
  // Zero marks an empty slot and has to survive both conversions, or unused skat slots would turn
  // into cards.
  EXPECT_EQ(SituationToCoreCard(0), 0);
  EXPECT_EQ(CoreToSituationCard(0), 0);
  for (int c = 1; c <= 32; ++c) {
    const auto card = static_cast<SituationCard>(c);
    const CoreCard core = SituationToCoreCard(card);
    EXPECT_GE(core, 1);
    EXPECT_LE(core, 32);
    // Both orders keep a suit in the same block of eight, so a conversion only moves ranks within
    // the suit. With the round trip below, this rules out two cards sharing one code.
    EXPECT_EQ((core - 1) >> 3, (c - 1) >> 3) << c;
    EXPECT_EQ(CoreToSituationCard(core), card) << c;
  }
  // Core order 7 8 9 B D K 10 A: Kreuz Bube 28, Herz 10 15, Karo As 8.
  EXPECT_EQ(SituationToCoreCard(C("kr-B")), 28);
  EXPECT_EQ(SituationToCoreCard(C("he-10")), 15);
  EXPECT_EQ(SituationToCoreCard(C("ka-A")), 8);
  EXPECT_EQ(SituationToCoreCard(C("kr-K")), 30);
  EXPECT_EQ(SituationToCoreCard(C("ka-9")), 3);

  // Kinds 9 to 12 map to themselves minus 3, the sampled kinds from 14 to 27 to themselves minus
  // 8, and 29 and 32 again minus 3. The gaps between these ranges, and values outside them such as
  // -1 and 33, fall back to seat kind 2.
  const std::vector<std::pair<int, int>> kinds = {
      {0, 2}, {7, 2}, {9, 6}, {10, 7}, {11, 8}, {12, 9}, {13, 2}, {14, 6}, {17, 9}, {18, 2}, {19, 11},
      {22, 14}, {23, 2}, {24, 16}, {27, 19}, {28, 2}, {29, 26}, {32, 29}, {33, 2}, {-1, 2}};
  for (const auto& [kind, seatKind] : kinds) EXPECT_EQ(CoreSeatKind(kind), seatKind) << kind;
  EXPECT_EQ(SeatKindStyle(6), 1);
  EXPECT_EQ(SeatKindStyle(9), 4);
  EXPECT_EQ(SeatKindStyle(2), 2);
}

// ------------------------------------------------------------------ the work copy

SkatSituation WorkWith(const Hand& cards, uint8_t flags, uint8_t trump) {
  // Builds the work copy by hand, with its counts derived from the cards, so that flags, trump and
  // cards agree before ComputeSeatGameValue runs.
  SkatSituation sit = EmptySituation();
  ClearForNewDeal(sit, true);
  sit.kind = kSkatKindGrand;  // evaluating, as during the bidding
  int slot = cards.size() == 12 ? 0 : kSkatSlots;
  for (const char* c : cards) sit.work.cards[slot++] = C(c);
  for (uint8_t c : sit.work.cards) {
    if (c == 0) continue;
    // A jack is counted under its own suit as well as in the jack fields: kMit4Karo gets five Karo
    // cards, a jack count of 4 and a jack mask of 0x0F.
    ++sit.work.suitCount[SituationSuit(c)];
    if (IsSituationJack(c)) {
      sit.work.jackMask |= static_cast<uint8_t>(1 << SituationSuit(c));
      ++sit.work.jackCount;
    }
  }
  sit.work.gameFlags = flags;
  sit.work.trumpSuit = trump;
  sit.work.style = 2;
  return sit;
}

TEST(GameValue, WorkCopyGetsPackedValueLevelAndMatadors) {
  SkatSituation sit = WorkWith(kMit4Karo, 0x7a, 2);
  // The packed value is one byte, so 36 * 10 = 360 is held at 255, in the result and in bidLimit
  // alike. The multiplier and the matadors keep the exact game.
  EXPECT_EQ(ComputeSeatGameValue(sit, {36, true}, 10, true), 255);  // 360
  EXPECT_EQ(sit.work.bidLimit, 255);
  EXPECT_EQ(sit.work.multiplier, 10);
  EXPECT_EQ(sit.matadors, 5);
  // The trump suit of 2 put in above is replaced, since a Grand has none.
  EXPECT_EQ(sit.work.trumpSuit, kNoTrumpSuit);
  sit = WorkWith(kMit4Karo, 0x7a, 2);
  EXPECT_EQ(ComputeSeatGameValue(sit, {24, true}, 10, true), 255);  // 264
  // Both bases reach the 255 ceiling, so only the multiplier, 11 instead of 10, shows that base 24
  // was used.
  EXPECT_EQ(sit.work.multiplier, 11);

  // The record says whether a Grand counts 24.
  sit = WorkWith(kMit4Karo, kGameGrand, 0);
  // The rules passed in say 24, but the record's 0 wins: 20 * 5 = 100.
  sit.grandCounts24 = 0;
  EXPECT_EQ(ComputeSeatGameValue(sit, {36, true}, 10, true), 100);

  sit = WorkWith(kMit1, kGameSuit | kGameHand, 3);
  EXPECT_EQ(ComputeSeatGameValue(sit, {}, 10, true), 36);
  EXPECT_EQ(sit.work.gameFlags, kGameSuit | kGameHand);
  EXPECT_EQ(sit.work.trumpSuit, 3);
}

TEST(GameValue, WorkCopyWithTwoGamesKeepsTheHigher) {
  // Karo mit 1 is worth 18 and the Null variant set below 59, so the suit game has to give way,
  // along with its trump suit and the trump bit in aceMask.
  SkatSituation sit = WorkWith(kMit1, kGameSuit | kGameNullPlayable | kGameNullChosen, 0);
  sit.work.nullVariant = kNullOuvertHandVariant;
  // 0x0A has the bits of Herz and Kreuz, the two suits whose As is in kMit1.
  sit.work.aceMask = 0x0A | kTrumpMaskBit;
  EXPECT_EQ(ComputeSeatGameValue(sit, {}, 10, true), 59);
  // The chosen bit goes together with the suit bit; a winning Null leaves just the playable bit.
  EXPECT_EQ(sit.work.gameFlags, kGameNullPlayable);
  EXPECT_EQ(sit.work.trumpSuit, kNoTrumpSuit);
  EXPECT_EQ(sit.work.aceMask & kTrumpMaskBit, 0);
  EXPECT_EQ(sit.work.multiplier, 0);
  EXPECT_EQ(sit.matadors, 0);

  // Kreuz mit 1 Hand Schneider (60) beats Null Ouvert (46).
  sit = WorkWith(kMit1, kGameSuit | kGameHand | kGameSchneider | kGameNullPlayable | kGameNullChosen, 3);
  sit.work.nullVariant = kNullOuvertVariant;
  sit.work.aceMask = 0x0A;
  EXPECT_EQ(ComputeSeatGameValue(sit, {}, 10, true), 60);
  EXPECT_EQ(sit.work.gameFlags, kGameSuit | kGameHand | kGameSchneider);
  EXPECT_EQ(sit.work.trumpSuit, 3);
  EXPECT_EQ(sit.work.trumpCount, 4);  // the Bube and three Kreuz cards
  // The mask went in without the trump bit; when the suit game wins, the bit is added and the ace
  // bits stay.
  EXPECT_EQ(sit.work.aceMask, 0x0A | kTrumpMaskBit);
}

}  // namespace
}  // namespace skat_player
