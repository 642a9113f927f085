/*
 * Deals, shuffles and stores Skat games through a seeded GameFixture and compares the deck, the
 * situation record, the computer player's records and the saved bytes with each other. The deck is
 * the common source: places 0 to 29 hold the three hands in seat order and places 30 and 31 the
 * skat. Hands read from the game keep the deck's card numbers, while the situation uses its own
 * order, so comparisons between them go through the card conversions. Later tests cover seat
 * kinds, names and modes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/card_game.h"
#include "game/internal_fault.h"
#include "game_fixture.h"
#include "skat_player/skat_brain.h"
#include "platform/core/byte_record.h"

namespace game {
namespace {

using testing::GameFixture;

TEST(SkatDeal, SeededDealsGiveThirtyTwoDistinctCards) {
  for (uint32_t seed : {1u, 7u, 12345u, 99999u}) {
    GameFixture f(seed);
    ASSERT_TRUE(f.started);
    for (int deal = 0; deal < 20; ++deal) {
      ASSERT_TRUE(f.game.NewDeal(false));
      std::set<int> cards(f.game.deck().begin(), f.game.deck().end());
      // The set drops duplicates, so 32 entries with lowest 1 and highest 32 mean that each card
      // occurs once.
      ASSERT_EQ(cards.size(), 32u);
      EXPECT_EQ(*cards.begin(), 1);
      EXPECT_EQ(*cards.rbegin(), 32);
      for (int seat = 0; seat < 3; ++seat) {
        uint8_t hand[10];
        f.game.GetHand(hand, seat);
        const auto& record = f.game.situation().Seat(seat);
        for (int i = 0; i < 10; ++i) {
          EXPECT_GE(hand[i], 1);
          EXPECT_LE(hand[i], 32);
          EXPECT_EQ(record.cards[0], 0);  // the seats hold ten cards, no skat
        }
      }
      int16_t s1 = 0, s2 = 0;
      f.game.GetSkat(s1, s2);
      EXPECT_EQ(s1, f.game.deck()[30]);
      EXPECT_EQ(s2, f.game.deck()[31]);
      // 17 is one below 18, the lowest bid in Skat, so it stands for no bid yet.
      EXPECT_EQ(f.game.currentBid(), 17);
    }
  }
}

TEST(SkatDeal, TheSituationHoldsEachSeatsDealtCards) {
  GameFixture f(3);
  f.game.SetComputerSeats(false, false, false);  // no automatic redeal
  f.game.NewDeal(false);
  // After the bid evaluation the records hold the cards in situation order.
  for (int seat = 0; seat < 3; ++seat) {
    // Multisets ignore the order within a hand but still show a card held twice.
    std::multiset<int> dealt, held;
    for (int i = 0; i < 10; ++i) {
      dealt.insert(SkatGame::CardToSituationOrder(f.game.deck()[static_cast<size_t>(10 * seat + i)]));
      held.insert(f.game.situation().Seat(seat).HandCard(i));
    }
    EXPECT_EQ(dealt, held) << "seat " << seat;
  }
  EXPECT_EQ(f.game.situation().newDealMarker, 2);
  EXPECT_EQ(f.game.situation().workOffset, 22);
  EXPECT_EQ(f.game.situation().work2Offset, 56);
  EXPECT_EQ(f.game.situation().grandCounts24, 1);
  EXPECT_EQ(f.game.situation().leader, NextSeat(f.game.dealer()));
}

// Every deal tells the computer player which seats it plays: both
// computer-flag words of each seat record (the words after the 26 candidate
// codes of the four-seat evaluation) carry the seat's flag, whatever the
// previous deal left there, and the Sau holders are cleared.
TEST(SkatDeal, TheComputerPlayerLearnsItsComputerSeats) {
  GameFixture f(5);
  struct Case {
    bool seat0, seat1, seat2;
  };
  // The cases switch seat 0 on and later seats 0 and 1 off, so a flag left from the deal before
  // would show in either direction.
  for (const Case c : {Case{false, true, true}, Case{true, true, true}, Case{false, false, true}}) {
    f.game.SetComputerSeats(c.seat0, c.seat1, c.seat2);
    // Set to a real seat first, so that the -1 below can only come from the deal.
    f.game.brain()->sauHolder = 1;
    f.game.NewDeal(false);
    const bool flags[3] = {c.seat0, c.seat1, c.seat2};
    for (int s = 0; s < 3; ++s) {
      EXPECT_EQ(f.game.brain()->seats[s].fourSeatEvaluation[26], flags[s] ? 1 : 0) << s;
      EXPECT_EQ(f.game.brain()->seats[s].fourSeatEvaluation[27], flags[s] ? 1 : 0) << s;
    }
    EXPECT_EQ(f.game.brain()->sauHolder, -1);
    EXPECT_EQ(f.game.brain()->supersauHolder, -1);
  }
}

TEST(SkatDeal, RepeatReproducesTheDealWithTheSameDealer) {
  GameFixture f(42);
  f.game.NewDeal(false);
  // A copy, not a reference: the live deck is written again by the repeat, and comparing it with
  // itself would prove nothing.
  const auto deck = f.game.deck();
  const int dealer = f.game.dealer();
  const int dealt = f.game.gamesDealt();
  f.game.NewDeal(true);
  EXPECT_EQ(f.game.deck(), deck);
  EXPECT_EQ(f.game.dealer(), dealer);
  EXPECT_EQ(f.game.gamesDealt(), dealt);  // not in server mode
}

TEST(SkatDeal, DealerRotatesAndSeatZeroAlwaysGetsTheFirstPlaces) {
  GameFixture f(5);
  f.game.SetComputerSeats(false, false, false);
  // Six deals take the dealer round the table twice. Seat 0 still gets deck places 0 to 9, in deck
  // order, whoever deals.
  for (int deal = 0; deal < 6; ++deal) {
    const int before = f.game.dealer();
    f.game.NewDeal(false);
    EXPECT_EQ(f.game.dealer(), NextSeat(before));
    uint8_t hand[10];
    f.game.GetHand(hand, 0);
    EXPECT_TRUE(std::equal(hand, hand + 10, f.game.deck().begin()));
  }
}

TEST(SkatDeal, ShuffleKeepsAPermutationAndSavesTheDeck) {
  GameFixture f(11);
  for (int i = 0; i < 32; ++i) f.game.deck()[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
  f.game.Shuffle();
  std::set<int> cards(f.game.deck().begin(), f.game.deck().end());
  EXPECT_EQ(cards.size(), 32u);
  // The saved deck must hold the shuffled order, not the sorted one the test put in.
  EXPECT_EQ(f.game.savedDeck(), f.game.deck());
}

TEST(SkatDeal, ShuffleWithEqualPlacesSwapsNothing) {
  GameFixture f(1);
  // Counts the draws. Halving it gives 0, 0, 7, 7, 14, 14 and so on, so both draws of a swap
  // agree. A single extra draw ahead of the swaps would shift the pairs and disturb the deck.
  int n = 0;
  // Every pair of draws names the same place: the deck stays in order.
  f.game.SetRandomSource([&n] { return (n++ / 2) * 7; });
  for (int i = 0; i < 32; ++i) f.game.deck()[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
  f.game.Shuffle();
  for (int i = 0; i < 32; ++i) EXPECT_EQ(f.game.deck()[static_cast<size_t>(i)], i + 1);
  // 600 swaps of two draws each; the number stays the same even when no card moves.
  EXPECT_EQ(n, 1200);
}

TEST(SkatDeal, SeededShuffleMakesTheDrawsOfItsGeneratorInOrder) {
  // The game's own generator shuffles with the same draws, in the same
  // order, as the generator given as a random source; a shuffle after a
  // shuffle goes on from the state the first one left.
  for (uint32_t seed : {0u, 1u, 0x7FFFu, 0x80000000u, 0xFFFFFFFFu, 2654435761u}) {
    // Both games start alike and differ only in where their draws come from. The source holds its
    // generator by reference, so its state carries over from round to round.
    GameFixture seeded(1), sourced(1);
    seeded.game.SetSeededRandom(seed);
    testing::SeededRandom draws(seed);
    sourced.game.SetRandomSource([&draws] { return draws(); });
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < 32; ++i) {
        seeded.game.deck()[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
        sourced.game.deck()[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
      }
      seeded.game.Shuffle();
      sourced.game.Shuffle();
      ASSERT_EQ(seeded.game.deck(), sourced.game.deck()) << "seed " << seed << " round " << round;
      // Equal next draws show that both shuffles used up the same number of draws. The check
      // itself takes one draw from each side, which keeps them in step for the next round.
      EXPECT_EQ(seeded.game.NextRandom(), sourced.game.NextRandom()) << "seed " << seed << " round " << round;
    }
  }
}

TEST(SkatDeal, CardOrdersStepBetweenDeckAndSituationOrder) {
  // Within a suit the deck runs 7 8 9 10 B D K A, the situation 7 8 9 D K 10 A B.
  const int situationPlace[8] = {1, 2, 3, 6, 8, 4, 5, 7};
  for (int suit = 0; suit < 4; ++suit) {
    for (int p = 0; p < 8; ++p) {
      // Cards count from 1 in blocks of eight per suit. For suit 1 and the 10 (p = 3), the deck
      // number is 8 + 3 + 1 = 12 and the situation number 8 + 6 = 14.
      const auto deck = static_cast<uint8_t>(8 * suit + p + 1);
      const auto situation = static_cast<uint8_t>(8 * suit + situationPlace[p]);
      EXPECT_EQ(SkatGame::CardToSituationOrder(deck), situation) << int(deck);
      EXPECT_EQ(SkatGame::CardToDeckOrder(situation), deck) << int(situation);
    }
  }
  // 0 is no card and must stay 0 in both orders, not be taken as a place in the first suit.
  EXPECT_EQ(SkatGame::CardToSituationOrder(0), 0);
  EXPECT_EQ(SkatGame::CardToDeckOrder(0), 0);
}

TEST(SkatDeal, ResetDeckEmptiesTheDeckAndDrawsADealer) {
  GameFixture f(1);
  // A constant draw makes the dealer predictable: 32767 % 3 is 1.
  f.game.SetRandomSource([] { return 32767; });
  f.game.ResetDeck();
  EXPECT_EQ(f.game.dealer(), 32767 % 3);
  for (uint8_t c : f.game.deck()) EXPECT_EQ(c, kEmptyPlace);
}

TEST(SkatDeal, AutomaticRedealOnlyWhenAllComputerSeatsPass) {
  // Seat kinds that always pass at once do not exist among the real
  // evaluations, so the computer seats' limits are taken from a first deal:
  // whenever a deal stands with both computer limits at 17, the draw that
  // came after it must have been at or below the threshold.
  GameFixture f(77);
  f.prefs.SetI16(pref::kRamsch, 0);  // threshold 135
  int draws = 0;
  int lastDraw = 0;
  testing::SeededRandom rnd(77);
  // Wraps the generator to keep the latest draw, which after an all-pass deal is the one that
  // decided against a redeal.
  f.game.SetRandomSource([&] {
    lastDraw = rnd();
    ++draws;
    return lastDraw;
  });
  for (int deal = 0; deal < 30; ++deal) {
    const int dealer = f.game.dealer();
    const int dealt = f.game.gamesDealt();
    f.game.NewDeal(false);
    // Redeals happen inside NewDeal: however many there are, the dealer moves on one seat and the
    // counter goes up by one.
    EXPECT_EQ(f.game.dealer(), NextSeat(dealer));
    EXPECT_EQ(f.game.gamesDealt(), dealt + 1);
    const bool allPass = f.game.situation().Seat(1).bidLimit == 17 && f.game.situation().Seat(2).bidLimit == 17;
    if (allPass) {
      // Only the low byte counts, so a value from 0 to 135 lets the deal stand. A higher one would
      // have replaced these cards.
      EXPECT_LE(lastDraw & 255, 135);
    }
  }
  // Thirty shuffles alone take 36000 draws. Anything beyond that comes from the all-pass case, so
  // the check in the loop was not skipped throughout.
  EXPECT_GT(draws, 30 * 1200);
}

TEST(SkatGameBytes, FieldsLandAtTheirOffsets) {
  GameFixture f(9);
  f.game.NewDeal(false);
  f.game.setDealer(2);
  f.game.setBidLimit(0, 18);
  // Two different bytes show the byte order: 0x34 at 68 and 0x12 at 69, low byte first. The -5 for
  // the next seat checks that the sign survives.
  f.game.setBidLimit(1, 0x1234);
  f.game.setBidLimit(2, -5);
  f.game.setCurrentBid(23);
  uint8_t bytes[kGameBytesSize];
  f.game.WriteGameBytes(bytes);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(bytes[i], f.game.savedDeck()[static_cast<size_t>(i)]);
    EXPECT_EQ(bytes[32 + i], f.game.deck()[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(platform::LoadI16(bytes, 64), 2);
  EXPECT_EQ(platform::LoadI16(bytes, 66), 18);
  EXPECT_EQ(bytes[68], 0x34);
  EXPECT_EQ(bytes[69], 0x12);
  EXPECT_EQ(platform::LoadI16(bytes, 70), -5);
  EXPECT_EQ(platform::LoadI16(bytes, 72), 23);
  EXPECT_EQ(platform::LoadI16(bytes, 94), f.game.gamesDealt());
  EXPECT_EQ(platform::LoadI16(bytes, 96), -1);   // lastLeader
  EXPECT_EQ(platform::LoadI16(bytes, 104), -1);  // summarySeat
  EXPECT_EQ(platform::LoadI16(bytes, 114), -1);  // kontraSeat
  EXPECT_EQ(platform::LoadI16(bytes, 124), -1);  // resultSeat
  // Bytes from 126 on belong to no field checked here and are zero in a game that has not read any
  // stored bytes.
  for (int i = 126; i < kGameBytesSize; ++i) EXPECT_EQ(bytes[i], 0);
}

TEST(SkatGameBytes, RoundTrip) {
  GameFixture f(21);
  f.game.NewDeal(false);
  f.game.setCurrentBid(48);
  uint8_t bytes[kGameBytesSize];
  f.game.WriteGameBytes(bytes);
  bytes[150] = 0xAB;  // the kept bytes travel unchanged
  // Another seed gives the receiving game a state of its own, so equal bytes must come from the
  // read.
  GameFixture g(3);
  g.game.ReadGameBytes(bytes);
  uint8_t again[kGameBytesSize];
  g.game.WriteGameBytes(again);
  EXPECT_TRUE(std::equal(bytes, bytes + kGameBytesSize, again));
  EXPECT_EQ(g.game.currentBid(), 48);
  EXPECT_EQ(g.game.deck(), f.game.deck());
}

TEST(SkatGameBytes, StoredDealerOutOfRangeIsKeptInRange) {
  GameFixture f(1);
  uint8_t bytes[kGameBytesSize] = {};
  // 7 is no seat. The test asks only for a result from 0 to 2 and leaves open which seat it
  // becomes.
  platform::StoreI16(bytes, 64, 7);
  f.game.ReadGameBytes(bytes);
  EXPECT_GE(f.game.dealer(), 0);
  EXPECT_LE(f.game.dealer(), 2);
}

TEST(SkatSeats, SeatKindsAndStylesFromTheSettings) {
  GameFixture f(1);
  EXPECT_EQ(f.game.seatKind(0), 29);  // "Vorschlag" 26 -> kind 29
  EXPECT_EQ(f.game.seatKind(1), 25);
  EXPECT_EQ(f.game.seatKind(2), 24);
  EXPECT_EQ(f.game.seatStyle(1), 2);
  EXPECT_EQ(f.game.seatStyle(2), 1);
  // Kind 0 takes its style from this setting: 7 is above 4, so seat 0 gets 7 - 5 = 2.
  f.prefs.SetI32(pref::kSeatKinds, 7);
  f.game.SetSeatKind(0, 0);
  EXPECT_EQ(f.game.seatStyle(0), 2);
  // The kind comes first and the seat second. Kind 13 has no style of its own, so the number
  // itself comes back.
  f.game.SetSeatKind(13, 1);
  EXPECT_EQ(f.game.seatStyle(1), 13);
  // 29 and 9 each lose 3, giving 26 and 6, but 13 does not follow that step and becomes 2.
  EXPECT_EQ(SkatGame::CoreSeatKind(13), 2);
  EXPECT_EQ(SkatGame::CoreSeatKind(29), 26);
  EXPECT_EQ(SkatGame::CoreSeatKind(9), 6);
}

TEST(SkatCards, OrderConversionsAreInverse) {
  // Starts at 0 so that the empty card is also carried there and back.
  for (int c = 0; c <= 32; ++c) {
    const uint8_t card = static_cast<uint8_t>(c);
    EXPECT_EQ(SkatGame::CardToDeckOrder(SkatGame::CardToSituationOrder(card)), card);
    EXPECT_EQ(SkatGame::CoreToSituationCard(SkatGame::SituationToCoreCard(card)), card);
  }
  // Deck order Bube (position 5) is the situation's eighth position.
  EXPECT_EQ(SkatGame::CardToSituationOrder(29), 32);  // Kreuz Bube
  EXPECT_EQ(SkatGame::CardToSituationOrder(32), 31);  // Kreuz As
  EXPECT_EQ(SkatGame::CardToSituationOrder(28), 30);  // Kreuz 10
}

TEST(CardGameBase, NamesTitleAndModes) {
  GameFixture f(1);
  f.game.SetPlayerName("Müller", 5);
  char name[kNameFieldSize] = {};
  f.game.GetPlayerName(name, 5);
  EXPECT_STREQ(name, "Müller");
  std::string reported;
  // The hook writes to a local string, so it must be removed before this test ends. The tag is
  // copied, since a string_view does not own its text.
  SetInternalFaultHook([&](std::string_view tag) { reported = tag; });
  char untouched[kNameFieldSize] = "unchanged";
  // Name index 5 is accepted and 6 is not: the call reports a fault and leaves the caller's buffer
  // alone.
  f.game.GetPlayerName(untouched, 6);
  EXPECT_STREQ(untouched, "unchanged");
  EXPECT_EQ(reported, "Play 1");
  SetInternalFaultHook({});

  // A Pascal string: the first byte is the length and no zero follows, so the reader must stop
  // after three characters.
  const uint8_t pascal[] = {3, 'A', 'B', 'C'};
  f.game.SetPlayerNameP(pascal, 1);
  f.game.GetPlayerNameC(name, 1);
  EXPECT_STREQ(name, "ABC");

  std::string title;
  f.game.GetTitle(title);
  EXPECT_EQ(title, "...");

  EXPECT_TRUE(f.game.IsStakeGame());
  f.prefs.SetI16(pref::kPlayMode, 2);
  EXPECT_FALSE(f.game.IsStakeGame());
  f.prefs.SetI16(pref::kPlayMode, 8);
  EXPECT_FALSE(f.game.IsStakeGame());
  // Mode 8 alone already rules out a stake game, so it has to go before the series end can be
  // tested.
  f.prefs.SetI16(pref::kPlayMode, 1);
  f.prefs.SetI32(pref::kSeriesEnd, 8);
  EXPECT_FALSE(f.game.IsStakeGame());

  EXPECT_FALSE(f.game.IsServerMode());
  f.prefs.SetI16(pref::kServerMode, 1);
  EXPECT_TRUE(f.game.IsServerMode());
  f.prefs.SetI16(pref::kServerMode, 0);
  // Either the setting or this flag is enough for server mode. The flag is global and outlives the
  // fixture, so it is put back to 0 below; otherwise later tests in the same process would run in
  // server mode.
  NetworkTableFlag = 1;
  EXPECT_TRUE(f.game.IsServerMode());
  NetworkTableFlag = 0;
}

}  // namespace
}  // namespace game
