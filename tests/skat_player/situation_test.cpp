// The situation record's stored layout and the primitives that change it.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/system_services.h"
#include "situation_cards.h"
#include "skat_player/situation.h"
#include "skat_player/situation_primitives.h"

namespace skat_player {
namespace {

// "kr-B", "pi-10", "he-A", "ka-7": a card in the situation order.
// Puts the cards into the work copy: with twelve cards into all slots,
// with ten into the hand slots.
void LoadWork(SkatSituation& sit, std::initializer_list<const char*> cards) {
  sit.work.cards = {};
  // Any count other than twelve starts at the first hand slot, so a list of eight leaves the two
  // skat slots and the two highest hand slots at 0, the code for an empty place.
  int slot = cards.size() == 12 ? 0 : kSkatSlots;
  for (const char* c : cards) sit.work.cards[slot++] = C(c);
}

// An empty record alone lacks the markers a started deal carries. ClearForNewDeal sets them here,
// with the flag at byte 146 on.
SkatSituation Fresh() {
  SkatSituation sit = EmptySituation();
  ClearForNewDeal(sit, true);
  return sit;
}

// ------------------------------------------------------------------ layout

TEST(SituationRecord, ChosenFieldsLandAtTheirStoredOffsets) {
  // Each field gets its own nonzero value, so two swapped fields or a shifted array entry show up
  // as a wrong byte at a known offset.
  SkatSituation sit = EmptySituation();
  sit.trumpBit = 0xA2;
  sit.argCard = 0xA9;
  sit.argCount = 0xAA;
  sit.argSide = 0xAB;
  sit.argFlag = 0xAF;
  sit.kind = 0xB1;
  sit.handCode = 0xB2;
  sit.trickNumber = 0xB3;
  sit.bid = 0xB4;
  sit.work.cards[0] = 0xC0;
  sit.work.bidLimit = 0xC1;
  sit.work2.cards[11] = 0xC2;
  sit.work2.reserved33 = 0xC3;
  sit.leader = 0xD0;
  sit.declarer = 0xD1;
  sit.tookTrick[2] = 0xD2;
  sit.points[0] = 0xD3;
  sit.goneA[7] = 0xD4;
  sit.goneB[0] = 0xD5;
  sit.trickCard[1] = 0xD6;
  sit.voidMask[2] = 0xD7;
  sit.trickCardNull[0] = 0xD8;
  sit.jacksGoneA = 0xD9;
  sit.jacksGoneB = 0xDA;
  sit.announcedMarker = 0xDB;
  sit.currentSeat = 0xDC;
  sit.overtookFlag = 0xDD;
  sit.nullFirstLeadSuit = 0xDE;
  sit.workOffset = 0xE0;
  sit.work2Offset = 0xE1;
  sit.withTopJack = 0xE2;
  sit.schneiderReached = 0xE3;
  sit.schwarzReached = 0xE4;
  sit.matadors = 0xE5;
  sit.grandCounts24 = 0xE6;
  sit.claimDepth = 0xE7;
  sit.seatRecord[0].cards[2] = 0xF0;
  sit.seatRecord[1].suitCount[3] = 0xF1;
  sit.seatRecord[1].trumpSuit = 0xF2;
  sit.seatRecord[2].nullRisk[1] = 0xF3;
  sit.seatRecord[2].multiplier = 0xF4;

  // Sums are the start of a seat record plus an offset inside it. The records are 34 bytes long:
  // the work copies start at 22 and 56, the three seats at 148, 182 and 216. The multiplier of
  // seat 2, for example, lies at 216 + 32 = 248.
  const std::vector<std::pair<int, int>> expected = {
      {2, 0xA2},   {9, 0xA9},   {10, 0xAA},  {11, 0xAB},  {15, 0xAF},        {17, 0xB1},
      {18, 0xB2},  {19, 0xB3},  {20, 0xB4},  {22, 0xC0},  {22 + 31, 0xC1},   {56 + 11, 0xC2},
      {56 + 33, 0xC3}, {90, 0xD0}, {91, 0xD1}, {94, 0xD2}, {95, 0xD3},       {105, 0xD4},
      {106, 0xD5}, {115, 0xD6}, {119, 0xD7}, {120, 0xD8}, {123, 0xD9},       {124, 0xDA},
      {129, 0xDB}, {130, 0xDC}, {132, 0xDD}, {133, 0xDE}, {140, 0xE0},       {141, 0xE1},
      {142, 0xE2}, {143, 0xE3}, {144, 0xE4}, {145, 0xE5}, {146, 0xE6},       {147, 0xE7},
      {148 + 2, 0xF0}, {182 + 15, 0xF1}, {182 + 22, 0xF2}, {216 + 28, 0xF3}, {216 + 32, 0xF4},
  };
  std::array<uint8_t, kSituationSize> bytes{};
  ToBytes(sit, bytes);
  // Checking the listed offsets alone would miss a value that also lands somewhere else. The
  // number of nonzero bytes must therefore equal the number of fields set.
  int nonZero = 0;
  for (uint8_t b : bytes) nonZero += b != 0;
  EXPECT_EQ(nonZero, static_cast<int>(expected.size()));
  for (const auto& [offset, value] : expected) EXPECT_EQ(bytes[offset], value) << "offset " << offset;
}

TEST(SituationRecord, NewDealClearsEverythingButItsMarkers) {
  SkatSituation sit = EmptySituation();
  // Dirt at the first byte, at the last one and in a field between them shows that the clearing
  // covers the whole record.
  sit.data()[0] = 0x55;
  sit.data()[249] = 0x66;
  sit.points[1] = 40;
  ClearForNewDeal(sit, true);
  std::array<uint8_t, kSituationSize> bytes{};
  ToBytes(sit, bytes);
  for (int i = 0; i < kSituationSize; ++i) {
    // Four bytes are not zero after clearing: 16 holds 2, 140 and 141 hold 22 and 56, the offsets
    // at which the two work copies are stored, and 146 holds the flag passed in.
    const int want = i == 16 ? 2 : i == 140 ? 22 : i == 141 ? 56 : i == 146 ? 1 : 0;
    EXPECT_EQ(bytes[i], want) << "offset " << i;
  }
  // The second call must also take back the 1 that the first one left at byte 146.
  ClearForNewDeal(sit, false);
  EXPECT_EQ(sit.data()[146], 0);
}

TEST(SituationRecord, StoredBytesRoundTripIncludingReservedBytes) {
  std::array<uint8_t, kSituationSize> in{};
  // Multiplying by the odd number 7 gives different bytes for any two offsets less than 256 apart,
  // so a swapped pair cannot go unnoticed. Offset 16 gets 115 and offset 249 gets 210 after the
  // cast cuts off the high bits.
  for (int i = 0; i < kSituationSize; ++i) in[i] = static_cast<uint8_t>(i * 7 + 3);
  const SkatSituation sit = FromBytes(in);
  EXPECT_EQ(sit.newDealMarker, in[16]);
  EXPECT_EQ(sit.reserved21, in[21]);
  EXPECT_EQ(sit.seatRecord[2].reserved33, in[249]);
  std::array<uint8_t, kSituationSize> out{};
  ToBytes(sit, out);
  EXPECT_EQ(in, out);

  // The target starts empty, so a reserved byte that the copy skipped would stay 0 and differ from
  // the input.
  SkatSituation copy = EmptySituation();
  CopySkatSituation(copy, sit);
  ToBytes(copy, out);
  EXPECT_EQ(in, out);
}

TEST(SituationRecord, StraySeatNumbersStayInsideTheRecord) {
  SkatSituation sit = Fresh();
  // Both stray numbers lead to seat 0, where the second write replaces the 3 with a 4. They are
  // not wrapped round the table: 7 modulo 3 would be seat 1, and -1 would be seat 2.
  sit.Seat(7).style = 3;
  sit.Seat(-1).style = 4;
  EXPECT_EQ(sit.seatRecord[0].style, 4);
  EXPECT_EQ(sit.seatRecord[1].style, 0);
  EXPECT_EQ(sit.seatRecord[2].style, 0);
}

// ------------------------------------------------------------------ orders

TEST(SituationOrders, NullOrderConversionsAreInverseAndKeepZero) {
  EXPECT_EQ(ToNullOrder(0), 0);
  EXPECT_EQ(FromNullOrder(0), 0);
  // The conversion only rearranges the eight cards within a suit, so it can be undone for each of
  // the 32 codes and leaves the suit as it was.
  for (int c = 1; c <= 32; ++c) {
    const auto card = static_cast<SituationCard>(c);
    EXPECT_EQ(FromNullOrder(ToNullOrder(card)), card) << c;
    EXPECT_EQ(ToNullOrder(FromNullOrder(card)), card) << c;
    EXPECT_EQ(SituationSuit(ToNullOrder(card)), SituationSuit(card)) << c;
  }
  // Null order 7 8 9 10 B D K A: positions 1..8 of the suit.
  const std::vector<std::pair<const char*, int>> cases = {
      {"ka-7", 1}, {"ka-9", 3}, {"ka-10", 4}, {"ka-B", 5}, {"ka-D", 6}, {"kr-K", 31}, {"kr-A", 32}, {"he-B", 13}};
  // The code is eight for each lower suit plus the position: he-B has one suit below it and is
  // fifth in Null order, which gives 8 + 5 = 13.
  for (const auto& [name, nullCode] : cases) EXPECT_EQ(ToNullOrder(C(name)), nullCode) << name;
}

// WorkHandFromNullOrder expects kWorkCopyMarker in argCount. A different value costs one beep but
// does not stop the conversion, so a caller can't take the beep to mean that the hand is
// unchanged.
TEST(SituationOrders, BackFromNullOrderBeepsWithoutTheWorkCopyMarker) {
  SkatSituation sit = Fresh();
  LoadWork(sit, {"ka-7", "ka-B", "he-A", "pi-10", "kr-D", "kr-K", "kr-9", "he-8", "pi-7", "ka-A"});
  const auto original = sit.work.cards;
  ResetSituationBeepCount();
  WorkHandToNullOrder(sit);
  EXPECT_NE(sit.work.cards, original);
  sit.argCount = kWorkCopyMarker;
  WorkHandFromNullOrder(sit);
  EXPECT_EQ(SituationBeepCount(), 0);
  EXPECT_EQ(sit.work.cards, original);
  WorkHandToNullOrder(sit);
  sit.argCount = 1;
  WorkHandFromNullOrder(sit);
  EXPECT_EQ(SituationBeepCount(), 1);
  EXPECT_EQ(sit.work.cards, original);  // converted all the same
}

// The handler below captures nothing and so needs a counter outside the test body.
int g_handledBeeps = 0;

TEST(SituationOrders, BeepsGoToThePlatformUnlessAHandlerTakesThem) {
  ResetSituationBeepCount();
  // The platform counter runs on across tests, so only its difference from this reading means
  // anything.
  const uint32_t platformBefore = platform::BeepsSoFar();
  BeepOnce(0);
  EXPECT_EQ(platform::BeepsSoFar(), platformBefore + 1);
  SetSituationBeepHandler([](int) { ++g_handledBeeps; });
  BeepOnce(0);
  // The handler stays installed until it is replaced. Without this reset, beeps in later tests
  // would still go to it and not to the platform.
  SetSituationBeepHandler(nullptr);
  EXPECT_EQ(g_handledBeeps, 1);
  EXPECT_EQ(platform::BeepsSoFar(), platformBefore + 1);
  // The situation's own count rises on both paths, with a handler or without.
  EXPECT_EQ(SituationBeepCount(), 2);
}

// ------------------------------------------------------------------ derived state

TEST(SituationDerived, CountsMasksAndTheLongestSuitAsTrump) {
  SkatSituation sit = Fresh();
  // Herz and Pik both hold three plain cards; the higher suit wins the tie.
  LoadWork(sit, {"pi-A", "he-7", "kr-B", "pi-10", "he-A", "he-10", "pi-8", "ka-B", "ka-9", "kr-7"});
  DeriveWorkState(sit);
  const SkatSeatRecord& w = sit.work;
  EXPECT_EQ(w.cards[0], 0);
  EXPECT_EQ(w.cards[1], 0);
  for (int i = 3; i < kCardSlots; ++i) EXPECT_LT(w.cards[i - 1], w.cards[i]);
  EXPECT_EQ(w.HandCard(1), C("ka-B"));  // the jack on top of its suit
  // Jacks count in their own suit here: Karo's two cards are the 9 and the Bube.
  EXPECT_EQ(w.suitCount, (std::array<uint8_t, 4>{2, 3, 3, 2}));
  // Bit 1 is Herz and bit 2 is Pik, together 0x06. The trump bit comes on top of the suit bits, so
  // the number of set bits is one more than aceCount.
  EXPECT_EQ(w.aceMask, 0x06 | kTrumpMaskBit);
  EXPECT_EQ(w.aceCount, 2);
  EXPECT_EQ(w.tenMask, 0x06 | kTrumpMaskBit);
  EXPECT_EQ(w.tenCount, 2);
  EXPECT_EQ(w.jackMask, 0x09);
  EXPECT_EQ(w.jackCount, 2);
  EXPECT_EQ(w.trumpSuit, 2);  // Pik over Herz
  // Trumps are the three Pik cards plus the two jacks of other suits.
  EXPECT_EQ(w.trumpCount, 5);
}

TEST(SituationDerived, SortTakesTheSkatSlotsOnlyWhenTheyHoldCards) {
  SkatSituation sit = Fresh();
  LoadWork(sit, {"kr-A", "ka-7", "he-9", "pi-K", "ka-B", "he-D", "kr-8", "pi-7", "he-10", "ka-K", "kr-B", "pi-A"});
  SortWorkHand(sit);
  for (int i = 1; i < kCardSlots; ++i) EXPECT_LT(sit.work.cards[i - 1], sit.work.cards[i]);
  EXPECT_EQ(sit.work.cards[0], C("ka-7"));
  // A hand that has played cards keeps its empty places at the top.
  LoadWork(sit, {"kr-A", "ka-7", "he-9", "pi-K", "ka-B", "he-D", "kr-8", "pi-7"});
  // An empty place is 0 and lower than any card, so a plain sort would move the gaps to the front
  // of the hand and shift every hand index.
  SortWorkHand(sit);
  EXPECT_EQ(sit.work.cards[0], 0);
  EXPECT_EQ(sit.work.HandCard(0), C("ka-7"));
  EXPECT_EQ(sit.work.HandCard(7), C("kr-A"));
  EXPECT_EQ(sit.work.HandCard(8), 0);
  EXPECT_EQ(sit.work.HandCard(9), 0);
}

TEST(SituationDerived, IndexArithmeticOverASortedHand) {
  SkatSituation sit = Fresh();
  LoadWork(sit, {"ka-7", "ka-B", "he-9", "he-A", "pi-8", "kr-7", "kr-D", "kr-10", "kr-A", "kr-B"});
  DeriveWorkState(sit);
  // The result is the number of cards up to and including the suit, plus the last argument. With
  // counts 2, 2, 1 and 5, suit -1 gives 0 + 2, suit 0 gives 2 + 0 and suit 3 gives 10 + 1 = 11,
  // the slot of the last card.
  EXPECT_EQ(WorkSuitEnd(sit, -1, 2), 2);
  EXPECT_EQ(WorkSuitEnd(sit, 0, 0), 2);
  EXPECT_EQ(WorkSuitEnd(sit, 3, 1), 11);
  EXPECT_EQ(RecordSuitEnd(sit.work, 1), 4);
  EXPECT_EQ(RecordTopNonJack(sit.work, 0), 1);  // Karo's top is its jack
  EXPECT_EQ(RecordTopNonJack(sit.work, 1), 4);
  // Kreuz ends at 10 and its top card is the jack, so the answer is one lower. Herz above has no
  // jack and keeps its end of 4.
  EXPECT_EQ(RecordTopNonJack(sit.work, 3), 9);
  sit.work2 = sit.work;
  // Here the two skat slots are already included: 2 + 2 + 2 = 6.
  EXPECT_EQ(Work2SuitEnd(sit, 1), 6);
  EXPECT_EQ(SituationNextSeat(0), 1);
  EXPECT_EQ(SituationNextSeat(2), 0);
  EXPECT_EQ(SuitsWithNonJackCards(sit), 4);
  // Karo's single card is its jack according to the mask, so Kreuz is the only suit left with a
  // plain card.
  sit.work.suitCount = {1, 0, 0, 1};
  sit.work.jackMask = 0x01;
  EXPECT_EQ(SuitsWithNonJackCards(sit), 1);
}

TEST(SituationDerived, ShortestSuitIndexTiesToTheLaterSuitAndKeepsMarkers) {
  std::array<int, 4> values = {2, 1, 3, 1};
  // Each call overwrites the entry it found with a marker, so repeated calls on the same array
  // yield the suits from shortest to longest. The array is working data and not just input.
  EXPECT_EQ(ShortestSuitIndex(values), 3);
  EXPECT_EQ(values, (std::array<int, 4>{2, 1, 3, 11}));
  EXPECT_EQ(ShortestSuitIndex(values), 1);
  // A smallest value of 9 is still found, but its entry is left unmarked, so a further call would
  // return the same suit.
  values = {9, 10, 11, 11};
  EXPECT_EQ(ShortestSuitIndex(values), 0);
  EXPECT_EQ(values[0], 9);
}

TEST(SituationDerived, GoneCountsAndNullRiskLookup) {
  SkatSituation sit = Fresh();
  for (const char* c : {"he-B", "he-A", "he-7", "kr-10"}) {
    sit.argCard = C(c);
    MarkCardGone(sit);
  }
  // The gone tables have an entry per rank with a bit per suit. Counting a suit means counting the
  // entries with its bit set: Bube, As and 7 for Herz. Suit 4 has no bit and gives 0.
  EXPECT_EQ(CountGoneInSuit(sit, true, 1), 3);
  EXPECT_EQ(CountGoneInSuit(sit, false, 1), 3);
  EXPECT_EQ(CountGoneInSuitNoJack(sit, true, 1), 2);
  EXPECT_EQ(CountGoneInSuit(sit, true, 3), 1);
  EXPECT_EQ(CountGoneInSuit(sit, true, 4), 0);
  EXPECT_EQ(sit.goneA, sit.goneB);
  EXPECT_EQ(sit.jacksGoneA, 1);
  EXPECT_EQ(sit.jacksGoneB, 1);
  sit.work.nullRisk = {0, 9, 5, 9};
  // Suits 1 and 3 both carry the risk 9 and the lower one is returned. A value that no suit has
  // gives -1, which must not be used as an index.
  EXPECT_EQ(SuitWithNullRisk(sit, 9), 1);
  EXPECT_EQ(SuitWithNullRisk(sit, 13), -1);
  sit.argSide = 3;
  SetTrumpBit(sit);
  // The bit is 1 shifted by the suit in argSide: 1 << 3 = 8.
  EXPECT_EQ(sit.trumpBit, 8);
}

// ------------------------------------------------------------------ moves

TEST(SituationMoves, PointsInTheCurrentTrickCountOnlyPlayedCards) {
  SkatSituation sit = Fresh();
  // The jack is the eighth card of its suit, so the low three bits of its code are 0, just as in
  // an empty place. Without a separate check for 0, each missing card would add a jack's two
  // points.
  EXPECT_EQ(PointsInCurrentTrick(sit), 0);  // an empty place is no Bube
  sit.leader = 1;
  sit.trickCard[1] = C("pi-10");
  EXPECT_EQ(PointsInCurrentTrick(sit), 10);
  sit.trickCard[2] = C("ka-B");
  EXPECT_EQ(PointsInCurrentTrick(sit), 12);
  EXPECT_EQ(sit.trickCard[1], C("pi-10"));
}

TEST(SituationMoves, TwoDiscardsAtOnePositionTakeTheSuitsTwoHighestCards) {
  SkatSituation sit = Fresh();
  LoadWork(sit, {"ka-7", "ka-K", "he-8", "he-D", "he-A", "pi-9", "pi-10", "kr-7", "kr-8", "kr-K", "kr-A", "kr-B"});
  DeriveWorkState(sit);
  // Positions passed to MoveCardToSkat count from 1: two Karo and three Herz cards give 5, and the
  // card is in slot 4.
  const int top = WorkSuitEnd(sit, 1, 0);  // Herz As
  EXPECT_EQ(sit.work.cards[top - 1], C("he-A"));
  sit.argCard = static_cast<uint8_t>(top);
  MoveCardToSkat(sit);
  // The first discard shifts the lower cards up one slot, which brings he-D to the slot he-A has
  // left. Herz now counts two cards, so the end is 2 + 2 and the shift of one is passed as the
  // last argument: again 5.
  EXPECT_EQ(WorkSuitEnd(sit, 1, 1), top);
  sit.argCard = static_cast<uint8_t>(top);
  MoveCardToSkat(sit);
  EXPECT_EQ(sit.work.cards[0], C("he-D"));
  EXPECT_EQ(sit.work.cards[1], C("he-A"));
  EXPECT_EQ(sit.work.suitCount[1], 1);
  EXPECT_EQ(sit.work.cards[2], C("ka-7"));  // the cards below moved up
  EXPECT_EQ(sit.work.cards[4], C("he-8"));
  EXPECT_EQ(sit.work.cards[5], C("pi-9"));
}

TEST(SituationMoves, DiscardPositionsOutsideTheWorkCopyChangeNothing) {
  SkatSituation sit = Fresh();
  LoadWork(sit, {"ka-7", "ka-K", "he-8", "he-D", "he-A", "pi-9", "pi-10", "kr-7", "kr-8", "kr-K", "kr-A", "kr-B"});
  DeriveWorkState(sit);
  const SkatSituation before = sit;
  // Valid positions are 1 to 12. Position 0 would mean the byte just before the work copy, which
  // is reserved21, so that byte is checked along with both sets of cards.
  for (int position : {0, 13, 200}) {
    sit.argCard = static_cast<uint8_t>(position);
    MoveCardToSkat(sit);
    EXPECT_EQ(sit.reserved21, 0);
    EXPECT_EQ(sit.work.cards, before.work.cards);
    EXPECT_EQ(sit.work2.cards, before.work2.cards);
  }
  // RemoveWorkCard takes a slot counted from 0, unlike MoveCardToSkat, so 12 is already past the
  // end and 11 is the last card.
  sit.argCard = 12;  // no such slot
  RemoveWorkCard(sit);
  EXPECT_EQ(sit.work.cards, before.work.cards);
  sit.argCard = 11;
  // The card is still removed, but with no valid suit there is no count to lower.
  sit.argSide = 9;  // no suit
  RemoveWorkCard(sit);
  EXPECT_EQ(sit.work.cards[11], 0);
  EXPECT_EQ(sit.work.suitCount, before.work.suitCount);
}

TEST(SituationMoves, PlayingACardMarksItGoneAndClosesTheHand) {
  SkatSituation sit = Fresh();
  sit.kind = kSkatKindSuit;
  sit.currentSeat = 2;
  SkatSeatRecord& r = sit.seatRecord[2];
  sit.work = r;
  LoadWork(sit, {"ka-7", "ka-B", "he-9", "he-A", "pi-8", "kr-7", "kr-D", "kr-10", "kr-A", "kr-B"});
  DeriveWorkState(sit);
  r = sit.work;
  // The index counts within the hand, so 3 is slot 5 of the record. The card goes to the trick
  // place of currentSeat and the cards above it move down, leaving the last place empty.
  const PlayedCard played = PlayHandCard(sit, r, 3);
  EXPECT_EQ(played.card, C("he-A"));
  EXPECT_EQ(played.suit, 1);
  EXPECT_EQ(sit.trickCard[2], C("he-A"));
  EXPECT_EQ(r.suitCount[1], 1);
  EXPECT_EQ(r.HandCard(3), C("pi-8"));
  EXPECT_EQ(r.HandCard(9), 0);
  EXPECT_EQ(sit.goneA[kSitAs], 0x02);
  EXPECT_EQ(r.aceMask, sit.work.aceMask);  // masks are the caller's to correct

  // The flag chooses the end: true plays the highest jack held, false the lowest. Unlike
  // PlayHandCard, this one corrects jackCount and jackMask itself, here from 0x09 to 0x01.
  const PlayedCard jack = PlayJackFromHand(sit, r, true);
  EXPECT_EQ(jack.card, C("kr-B"));
  EXPECT_EQ(r.jackCount, 1);
  EXPECT_EQ(r.jackMask, 0x01);
  EXPECT_EQ(sit.jacksGoneA, 1);
  const PlayedCard low = PlayJackFromHand(sit, r, false);
  EXPECT_EQ(low.card, C("ka-B"));
  // No jack left: nothing is played (an empty place is never taken for one).
  const auto cards = r.cards;
  const PlayedCard none = PlayJackFromHand(sit, r, true);
  EXPECT_EQ(none.card, 0);
  EXPECT_EQ(r.cards, cards);
  // PlayWorkCard takes a slot of the whole record. Three cards have been played, so the remaining
  // seven fill slots 2 to 8 and slot 11 is empty.
  EXPECT_EQ(PlayWorkCard(sit, r, 11).card, 0);  // an empty place
  EXPECT_EQ(PlayWorkCard(sit, r, 12).card, 0);  // beyond the record
  EXPECT_EQ(PlayWorkCard(sit, r, -1).card, 0);
  EXPECT_EQ(r.cards, cards);
}

TEST(SituationMoves, InNullTheTrickGetsBothOrders) {
  SkatSituation sit = Fresh();
  sit.kind = kSkatKindNull;
  sit.currentSeat = 0;
  LoadWork(sit, {"ka-7", "ka-B", "he-9", "he-A", "pi-8", "kr-7", "kr-D", "kr-10", "kr-A", "kr-B"});
  // Conversion has to come before sorting, because the 10 and the jack change their places within
  // the suit and the hand is no longer in rising order afterwards.
  WorkHandToNullOrder(sit);
  SortWorkHand(sit);
  CountSuitsAcesTens(sit);
  const SituationCard nullAs = ToNullOrder(C("he-A"));
  int slot = 0;
  for (int i = 0; i < kCardSlots; ++i) {
    if (sit.work.cards[i] == nullAs) slot = i;
  }
  const PlayedCard played = PlayWorkCard(sit, sit.work, slot);
  EXPECT_EQ(played.card, nullAs);
  EXPECT_EQ(sit.trickCardNull[0], nullAs);
  EXPECT_EQ(sit.trickCard[0], C("he-A"));
  // The Herz As is 16 in Null order and 16 & 7 is 0, so it is marked in entry 0 with the Herz bit
  // 0x02. In the other games the As uses entry kSitAs, so the table can only be read with the
  // order of the game being played.
  EXPECT_EQ(sit.goneA[nullAs & 7], 0x02);  // indexed by the Null position
}

TEST(SituationMoves, VoidNotesByGame) {
  struct Case {
    uint8_t kind;
    uint8_t trumpSuit;
    const char* led;
    const char* answer;
    uint8_t voidMask;
  };
  const std::vector<Case> cases = {
      {kSkatKindNull, 0, "he-A", "pi-7", 0x02},             // Null: another suit
      {kSkatKindNull, 0, "he-A", "he-7", 0x00},
      {kSkatKindNull, 0, "he-A", "he-B", 0x00},             // jacks belong to their suit in Null
      {kSkatKindSuit, 3, "he-A", "kr-7", 0x02},             // trumped a plain lead
      {kSkatKindSuit, 3, "he-A", "pi-B", 0x02},             // a jack is a trump too
      {kSkatKindSuit, 3, "he-A", "pi-7", 0x02},             // another plain suit
      {kSkatKindSuit, 3, "he-A", "he-7", 0x00},
      {kSkatKindSuit, 3, "kr-A", "he-B", 0x00},             // followed the trump lead
      {kSkatKindSuit, 3, "he-B", "he-7", 0x08},             // out of trumps
      {kSkatKindGrand, kNoTrumpSuit, "ka-B", "ka-A", kVoidTrumpBit},
      {kSkatKindGrand, kNoTrumpSuit, "ka-7", "kr-B", 0x01},
      {kSkatKindGrand, kNoTrumpSuit, "ka-7", "ka-A", 0x00},
  };
  // A fresh record for each case keeps the void bits of one case out of the next.
  for (const Case& c : cases) {
    SkatSituation sit = Fresh();
    sit.kind = c.kind;
    sit.work.trumpSuit = c.trumpSuit;
    sit.leader = 1;
    sit.currentSeat = 2;
    sit.trickCard[1] = C(c.led);
    sit.trickCard[2] = C(c.answer);
    // The answer of currentSeat is compared with the card at leader's place. If it does not
    // follow, the bit of the suit led is set. For a trump lead that is the trump suit's bit, so
    // he-B led with Kreuz as trump gives 0x08 and not Herz's 0x02.
    NoteVoidSuit(sit);
    EXPECT_EQ(sit.voidMask[2], c.voidMask) << c.led << " / " << c.answer;
  }
  // The leader's own card notes nothing.
  SkatSituation sit = Fresh();
  sit.kind = kSkatKindSuit;
  sit.work.trumpSuit = 3;
  sit.leader = 1;
  sit.currentSeat = 1;
  sit.trickCard[1] = C("he-A");
  NoteVoidSuit(sit);
  EXPECT_EQ(sit.voidMask, (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST(SituationMoves, BookingATrickAddsItsPointsToTheSide) {
  SkatSituation sit = Fresh();
  sit.trickCard = {C("kr-A"), C("pi-10"), C("he-K")};
  // argCount is the index of the last card to add, not a number of cards: 2 takes all three, 11 +
  // 10 + 4 = 25, and 1 takes the first two, 11 + 10 = 21.
  sit.argCount = 2;
  sit.argSide = 1;
  EXPECT_EQ(BookTrickPoints(sit), 25);
  EXPECT_EQ(sit.points[1], 25);
  EXPECT_EQ(sit.tookTrick[1], 1);
  sit.argCount = 1;  // the two skat cards
  sit.argSide = 0;
  EXPECT_EQ(BookTrickPoints(sit), 21);
  EXPECT_EQ(sit.points[0], 21);
  // A side outside the three entries books nothing.
  sit.argSide = 3;
  // The entry after tookTrick[2] at offset 94 is points[0] at 95, so an unchecked side 3 would
  // overwrite the first side's points.
  EXPECT_EQ(BookTrickPoints(sit), 0);
  EXPECT_EQ(sit.points, (std::array<uint8_t, 3>{21, 25, 0}));
  EXPECT_EQ(sit.declarer, 0);
}

}  // namespace
}  // namespace skat_player
