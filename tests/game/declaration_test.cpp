#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "game/auction.h"
#include "game/internal_fault.h"
#include "game_fixture.h"
#include "skat_player/situation_primitives.h"
#include "skat_player/skat_brain.h"

namespace game {
namespace {

using testing::GameFixture;

int SituationPoints(uint8_t card) { return skat_player::SituationCardPoints(card); }

// A dealt game where seat 0, a person, won the auction at `bid`.
void PersonWins(GameFixture& f, int bid) {
  f.game.SetComputerSeats(false, true, true);
  f.game.NewDeal(false);
  f.game.setCurrentBid(bid);
}

struct HandCase {
  int mask;
  int handCode;
};

TEST(Declaration, APersonsHandBitsGiveTheHandCode) {
  const HandCase cases[] = {{kMaskGrand | kMaskHand, 1}, {kMaskNullOuvertHand, 1},
                            {kMaskNullHand, 1},           {kMaskNullOuvert, 0},
                            {kMaskHerz, 0},               {kMaskGrand, 0}};
  for (const HandCase& c : cases) {
    SCOPED_TRACE(c.mask);
    GameFixture f(4);
    PersonWins(f, 18);
    f.game.SetDeclarer(0, 0);
    uint8_t s1 = 0, s2 = 0;
    f.game.GetSkatBytes(s1, s2);
    ASSERT_TRUE(f.game.AnnounceGame(s1, s2, c.mask));
    EXPECT_EQ(f.game.IsHandGame(), c.handCode == 1);
    EXPECT_EQ(f.game.gameMask(), c.mask);
    EXPECT_EQ(f.game.gameAnnounced(), 1);
    EXPECT_EQ(f.game.situation().trickNumber, 1);
    EXPECT_EQ(f.game.situation().announcedMarker, 255);
  }
}

// A person's Hand game leaves the skat unseen, exactly as a computer
// declarer's: no points booked before play, no skat card marked as gone for
// the situation routines or the computer players, the dealt skat still in
// the skat places and the declarer's ten dealt cards in its record.
TEST(Declaration, APersonsHandGameKeepsTheSkatHidden) {
  for (const int mask : {int{kMaskGrand | kMaskHand | kMaskSchneider}, int{kMaskPik | kMaskHand}, int{kMaskNullHand}}) {
    SCOPED_TRACE(mask);
    GameFixture f(8);
    PersonWins(f, 18);
    f.game.SetDeclarer(0, 1);
    const auto dealt = f.game.deck();
    uint8_t s1 = 0, s2 = 0;
    f.game.GetSkatBytes(s1, s2);
    ASSERT_TRUE(f.game.AnnounceGame(s1, s2, mask));
    const skat_player::SkatSituation& sit = f.game.situation();
    EXPECT_EQ(sit.points[0], 0);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(sit.goneA[static_cast<size_t>(i)], 0) << i;
      EXPECT_EQ(f.game.brain()->goneMasks[i], 0) << i;
    }
    EXPECT_EQ(f.game.deck()[30], dealt[30]);
    EXPECT_EQ(f.game.deck()[31], dealt[31]);
    std::multiset<int> expected(dealt.begin(), dealt.begin() + 10);
    std::multiset<int> hand(f.game.deck().begin(), f.game.deck().begin() + 10);
    EXPECT_EQ(hand, expected);
    std::multiset<int> recorded;
    const bool null = (mask & kMaskAnyNull) != 0;
    for (int i = 0; i < 10; ++i) {
      uint8_t c = sit.Seat(0).HandCard(i);
      if (null) c = skat_player::FromNullOrder(c);
      recorded.insert(SkatGame::CardToDeckOrder(c));
    }
    EXPECT_EQ(recorded, expected);
  }
}

TEST(Declaration, TakingTheSkatLaysAwayTheChosenCards) {
  GameFixture f(8);
  PersonWins(f, 20);
  f.game.SetDeclarer(0, 0);
  const auto dealt = f.game.deck();
  // Lay away the first two cards of the hand; the skat comes into the hand.
  const int away1 = dealt[0], away2 = dealt[1];
  ASSERT_TRUE(f.game.AnnounceGame(away1, away2, kMaskKreuz));
  std::multiset<int> expected(dealt.begin() + 2, dealt.begin() + 10);
  expected.insert(dealt[30]);
  expected.insert(dealt[31]);
  std::multiset<int> hand(f.game.deck().begin(), f.game.deck().begin() + 10);
  EXPECT_EQ(hand, expected);
  int c1 = 0, c2 = 0;
  f.game.GetSkatCards(c1, c2);
  EXPECT_EQ(c1, away1);
  EXPECT_EQ(c2, away2);
  // The skat's points count for the declarer.
  const int points = SituationPoints(SkatGame::CardToSituationOrder(static_cast<uint8_t>(away1))) +
                     SituationPoints(SkatGame::CardToSituationOrder(static_cast<uint8_t>(away2)));
  EXPECT_EQ(f.game.situation().points[0], points);
  // The declarer's record holds its ten playing cards and no skat.
  const auto& rec = f.game.situation().Seat(0);
  EXPECT_EQ(rec.cards[0], 0);
  EXPECT_EQ(rec.cards[1], 0);
  std::multiset<int> recorded;
  for (int i = 0; i < 10; ++i) recorded.insert(SkatGame::CardToDeckOrder(rec.HandCard(i)));
  EXPECT_EQ(recorded, expected);
  EXPECT_EQ(rec.trumpSuit, 3);
  int trumps = 0;
  for (int c : expected) {
    const bool jack = ((c - 1) & 7) + 1 == kDeckJackPosition;
    if (jack || (c - 1) / 8 == 3) ++trumps;
  }
  EXPECT_EQ(rec.trumpCount, trumps);
}

TEST(Declaration, ACardNotHeldIsNotLaidAway) {
  GameFixture f(8);
  PersonWins(f, 20);
  f.game.SetDeclarer(0, 0);
  const auto dealt = f.game.deck();
  std::string fault;
  SetInternalFaultHook([&](std::string_view tag) { fault = tag; });
  // A card of seat 1's hand cannot be laid away by seat 0.
  f.game.AnnounceGame(dealt[0], dealt[10], kMaskGrand);
  SetInternalFaultHook({});
  EXPECT_EQ(fault, "Skat card");
  std::set<int> all;
  for (uint8_t c : f.game.deck()) all.insert(c);
  EXPECT_EQ(all.count(dealt[10]), 1u);
}

TEST(Declaration, NobodyDeclaredMeansSeatZeroPlaysRamsch) {
  GameFixture f(6);
  f.game.SetComputerSeats(true, true, true);
  f.game.NewDeal(false);
  f.game.SetDeclarer(-1, 0);
  EXPECT_EQ(f.game.GetDeclarer(), 0);
  uint8_t s1 = 0, s2 = 0;
  f.game.GetSkatBytes(s1, s2);
  ASSERT_TRUE(f.game.AnnounceGame(s1, s2, -1));
  int mask = 0;
  f.game.GetGameMask(mask);
  EXPECT_EQ(mask, kMaskRamsch);
  EXPECT_EQ(f.game.situation().kind, kKindRamsch);
  // The dealt skat is out of play.
  for (uint8_t c : {s1, s2}) {
    const uint8_t sc = SkatGame::CardToSituationOrder(c);
    EXPECT_TRUE(f.game.situation().goneA[sc & 7] & (1 << ((sc - 1) >> 3)));
  }
}

// Seat 1's hand in situation order: the four jacks are 8, 16, 24, 32; Kreuz
// 7, 8, 9, Dame are 25..28; Karo As is 7.
void GiveHand(GameFixture& f, int seat, std::initializer_list<uint8_t> cards, int bidLimit) {
  auto& rec = f.game.situation().Seat(seat);
  rec.cards.fill(0);
  int i = 0;
  for (uint8_t c : cards) rec.HandCard(i++) = c;
  rec.bidLimit = static_cast<uint8_t>(bidLimit);
}

TEST(Declaration, DefendersSayKontraWithSixTrumpsAndAnAce) {
  GameFixture f(2);
  f.prefs.SetI32(pref::kKontraRe, 0);  // no Kontra by the computers at the announcement
  PersonWins(f, 18);
  f.game.SetDeclarer(0, 0);
  uint8_t s1 = 0, s2 = 0;
  f.game.GetSkatBytes(s1, s2);
  ASSERT_TRUE(f.game.AnnounceGame(s1, s2, kMaskKreuz));
  EXPECT_EQ(f.game.kontra(), 0);

  GiveHand(f, 1, {8, 16, 25, 26, 27, 28, 1, 2, 9, 10}, 18);  // six trumps, no ace
  EXPECT_FALSE(f.game.ComputerSaysKontra(1));
  GiveHand(f, 1, {8, 16, 25, 26, 27, 28, 7, 2, 9, 10}, 18);  // six trumps and Karo As
  EXPECT_TRUE(f.game.ComputerSaysKontra(1));
  EXPECT_EQ(f.game.kontraSeat(), 1);
  GiveHand(f, 2, {8, 16, 24, 25, 26, 27, 28, 1, 2, 9}, 17);  // seven trumps, never bid
  EXPECT_FALSE(f.game.ComputerSaysKontra(2));
  f.prefs.SetI16(pref::kKontraAlways, 1);
  EXPECT_TRUE(f.game.ComputerSaysKontra(2));
}

TEST(Declaration, KontraAndReOfAPerson) {
  GameFixture f(2);
  PersonWins(f, 18);
  f.game.SetDeclarer(0, 0);
  uint8_t s1 = 0, s2 = 0;
  f.game.GetSkatBytes(s1, s2);
  f.prefs.SetI32(pref::kKontraRe, 0);
  ASSERT_TRUE(f.game.AnnounceGame(s1, s2, kMaskGrand | kMaskHand));
  f.game.AnnounceKontra(1);
  EXPECT_EQ(f.game.kontra(), 1);
  EXPECT_EQ(f.game.kontraSeat(), 1);
  EXPECT_EQ(f.game.re(), 0);  // the declarer is seat 0: a person answers Re itself
  f.game.AnnounceKontra(0);
  EXPECT_EQ(f.game.re(), 1);
}

TEST(Declaration, AComputerDeclarerOfAHandGameSaysRe) {
  GameFixture f(2);
  f.game.SetComputerSeats(false, true, true);
  f.game.NewDeal(false);
  f.game.setCurrentBid(18);
  f.game.SetDeclarer(1, 1);
  f.game.AnnounceKontra(0);
  EXPECT_EQ(f.game.kontra(), 1);
  EXPECT_EQ(f.game.re(), 1);
}

TEST(Declaration, SetDeclarerClosesTheAuction) {
  GameFixture f(2);
  f.game.NewDeal(false);
  f.game.setCurrentBid(288);
  f.game.SetDeclarer(2, 0);
  EXPECT_EQ(f.game.situation().kind, kKindNone);
  EXPECT_EQ(f.game.situation().bid, 253);
  EXPECT_EQ(f.game.GetDeclarer(), 2);
  EXPECT_EQ(f.game.situation().leader, NextSeat(f.game.dealer()));
  EXPECT_FALSE(f.game.IsHandGame());
  EXPECT_FALSE(f.game.IsGivenUp());
}

TEST(Display, OwnHandUnsortedLeavesThePlacesAlone) {
  GameFixture f(2);
  f.game.NewDeal(false);
  f.prefs.SetI16(pref::kSortOwnHand, 0);
  const auto deck = f.game.deck();
  f.game.FetchHand(0);
  f.game.SortHandForDisplay(0);
  EXPECT_EQ(f.game.deck(), deck);
}

TEST(Display, FetchHandOrdersBySuitWithAlternatingColours) {
  GameFixture f(2);
  f.game.SetComputerSeats(false, false, false);
  f.game.NewDeal(false);
  // Seat 1: Karo 7, Herz 8, Pik 9, Kreuz As and more, in situation order.
  GiveHand(f, 1, {1, 9, 10, 18, 19, 31, 4, 12, 20, 28}, 17);
  f.game.FetchHand(1);
  std::vector<int> places(f.game.deck().begin() + 10, f.game.deck().begin() + 20);
  // Karo, then Pik before Herz, then Kreuz; each ascending in deck order.
  std::vector<int> suits;
  for (int c : places) suits.push_back((c - 1) / 8);
  EXPECT_TRUE(std::is_sorted(places.begin(), places.begin() + 2));
  EXPECT_EQ(suits, (std::vector<int>{0, 0, 2, 2, 2, 1, 1, 1, 3, 3}));
}

TEST(Display, SortHandMovesJacksToTheRight) {
  GameFixture f(2);
  f.game.SetComputerSeats(false, false, false);
  f.game.NewDeal(false);
  GiveHand(f, 0, {1, 8, 9, 16, 17, 24, 25, 32, 7, 15}, 17);
  f.game.SortHandForDisplay(0);
  std::vector<int> places(f.game.deck().begin(), f.game.deck().begin() + 10);
  for (int i = 6; i < 10; ++i) EXPECT_EQ(((places[static_cast<size_t>(i)] - 1) & 7) + 1, kDeckJackPosition) << i;
  for (int i = 0; i < 6; ++i) EXPECT_NE(((places[static_cast<size_t>(i)] - 1) & 7) + 1, kDeckJackPosition) << i;
}

}  // namespace
}  // namespace game
