/*
 * Tests shuffling, dealing, a deck laid out by hand, the empty score list, and tricks in which
 * seat 0 is a person. The deck has 48 places, twelve per seat, with 0 for an empty place, and the
 * tests often read a hand straight from it. The trick tests follow one order: deal, load the
 * hands, ask the four seats for reservations, resolve them, play up to seat 0, then play its card.
 * Shuffles draw from a global random state, which has to be set back before two shuffles can be
 * compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "doko_fixture.h"
#include "platform/core/random.h"

using namespace dokotest;
using namespace doppelkopf;

namespace {
// Works on a copy, so the deck keeps its order. Empty places sort to the front as zeros, so
// comparing two results also compares how many places are empty.
std::array<uint8_t, 48> Sorted(const uint8_t* deck) {
  std::array<uint8_t, 48> a;
  std::copy(deck, deck + 48, a.begin());
  std::sort(a.begin(), a.end());
  return a;
}
int CardsOf(const DoppelkopfGame& g, int seat) {
  int n = 0;
  for (int i = 0; i < 12; ++i) n += g.deck[12 * seat + i] != 0;
  return n;
}
}  // namespace

TEST(FourPlayerGame, ShuffleKeepsEmptyPlacesAndTheCards) {
  Table t;
  DoppelkopfGame& g = t.game;
  // Places 0, 7, 14 and so on to 42 stay empty. Codes repeat after 32 places (1 and 33 both hold
  // 2), so the sorted comparison has to respect duplicates.
  for (int i = 0; i < 48; ++i) g.deck[i] = static_cast<uint8_t>(i % 7 == 0 ? 0 : 1 + i % 32);
  const auto before = Sorted(g.deck);
  uint8_t empties[48];
  for (int i = 0; i < 48; ++i) empties[i] = g.deck[i] == 0;
  g.Shuffle();
  EXPECT_EQ(Sorted(g.deck), before);
  for (int i = 0; i < 48; ++i) EXPECT_EQ(g.deck[i] == 0, empties[i] != 0) << i;
  // Shuffle also leaves the shuffled order in savedDeck, the copy a repeated deal relies on.
  EXPECT_EQ(0, std::memcmp(g.deck, g.savedDeck, 48));
}

// The shuffle's swaps are those of the plain form (draw two places, step each
// from an empty place to the next card place round the end): the seeded deals
// depend on every draw. Decks with holes at the start, the end and in runs,
// over the place counts of every deal size and a one-card deck.
TEST(FourPlayerGame, ShuffleSwapsAsThePlainDrawAndStep) {
  auto plain = [](uint8_t* deck, int n) {
    bool any = false;
    for (int i = 0; i < n; ++i) any = any || deck[i] != 0;
    // Without this return the stepping loops below would never find a card. It also means that an
    // empty range uses up no draws.
    if (!any) return;
    for (int k = 0; k < 650; ++k) {
      // Both places are drawn before either is stepped. With the holes round the end and n = 48, a
      // draw of 46 steps over 47 and 0 to 4 and lands on 5.
      int i = platform::Random() % n;
      int j = platform::Random() % n;
      while (deck[i] == 0) i = (i + 1) % n;
      while (deck[j] == 0) j = (j + 1) % n;
      std::swap(deck[i], deck[j]);
    }
  };
  const std::function<bool(int)> holes[] = {
      [](int) { return false; },
      [](int i) { return i % 12 >= 8; },          // Schafkopf: 8 of 12 places
      [](int i) { return i < 5 || i > 44; },      // round the end
      [](int i) { return i % 7 == 3 || i == 0; },
      [](int i) { return i != 17; },              // a single card
  };
  // With n = 7 the single card at place 17 lies outside the range, so that case is an empty deck
  // for the shuffle. The comparison still covers 48 bytes, so places from n on must stay
  // untouched.
  for (const int n : {48, 40, 44, 7}) {
    for (const auto& hole : holes) {
      uint8_t a[48], b[48];
      for (int i = 0; i < 48; ++i) a[i] = b[i] = hole(i) ? 0 : static_cast<uint8_t>(1 + (i * 5) % 32);
      const uint32_t seed = platform::RandomState();
      plain(a, n);
      // Puts the state back to where the plain form began, so both shuffles see the same draws.
      platform::SeedRandom(seed);
      ShuffleCardPlaces(b, n);
      EXPECT_EQ(0, std::memcmp(a, b, 48)) << n;
    }
  }
}

// With no card to step to, a careless search would loop for ever, so reaching the checks is itself
// part of the test.
TEST(FourPlayerGame, ShuffleOfAnEmptyDeckEnds) {
  Table t;
  std::memset(t.game.deck, 0, 48);
  t.game.Shuffle();
  for (uint8_t c : t.game.deck) EXPECT_EQ(c, 0);
}

TEST(FourPlayerGame, DealsWithAndWithoutNines) {
  for (bool withoutNines : {false, true}) {
    Table t;
    t.SetRule(platform::DoppelkopfRules::kWithoutNines, withoutNines ? 1 : 0);
    t.game.NewDeal(false);
    int nines = 0;
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(CardsOf(t.game, s), withoutNines ? 10 : 12);
      // The zero test comes first so that Position is not asked about an empty place. Two nines in
      // four suits make the 8 expected below.
      for (int i = 0; i < 12; ++i) nines += t.game.deck[12 * s + i] != 0 && brain::Position(t.game.deck[12 * s + i]) == brain::kPos9;
    }
    EXPECT_EQ(nines, withoutNines ? 0 : 8);
    int counts[4];
    t.game.GetSeatCardCounts(counts);
    for (int n : counts) EXPECT_EQ(n, withoutNines ? 10 : 12);
  }
}

TEST(FourPlayerGame, RepeatedDealGivesTheSameHands) {
  Table t;
  DoppelkopfGame& g = t.game;
  g.NewDeal(false);
  uint8_t hands[4][12];
  for (int s = 0; s < 4; ++s) g.GetHand(hands[s], s);
  const int dealer = g.dealer, dealt = g.gamesDealt;
  // A repeated deal keeps the dealer and the game count, while NewDeal(false) below moves the
  // dealer one seat on and counts a game.
  g.NewDeal(true);
  EXPECT_EQ(g.dealer, dealer);
  EXPECT_EQ(g.gamesDealt, dealt);
  for (int s = 0; s < 4; ++s) {
    uint8_t hand[12];
    g.GetHand(hand, s);
    // The order within a hand may differ between the two deals, so both are sorted before they are
    // compared.
    std::sort(hand, hand + 12);
    std::sort(hands[s], hands[s] + 12);
    EXPECT_EQ(0, std::memcmp(hand, hands[s], 12)) << s;
  }
  g.NewDeal(false);
  EXPECT_EQ(g.dealer, (dealer + 1) % 4);
  EXPECT_EQ(g.gamesDealt, dealt + 1);
}

// A deck laid out by hand: every card of the deck twice, each hand full;
// anything else is refused and changes nothing.
TEST(DoppelkopfGame, ALaidOutDeckIsDealtAsLaidOutWithTheDealerBeforeTheFirstLeader) {
  for (bool withoutNines : {false, true}) {
    Table t;
    t.SetRule(platform::DoppelkopfRules::kWithoutNines, withoutNines ? 1 : 0);
    DoppelkopfGame& g = t.game;
    g.NewDeal(false);
    const int perHand = withoutNines ? 10 : 12;
    const int lowest = withoutNines ? brain::kPosBube : brain::kPos9;
    // Seat s holds suit s, each card twice, in its first places.
    uint8_t places[48] = {};
    // The rank restarts halfway through the hand: with nines, k = 0 and k = 6 both give the nine;
    // without them, k = 0 and k = 5 both give the Bube and places 10 and 11 stay empty.
    for (int s = 0; s < 4; ++s)
      for (int k = 0; k < perHand; ++k)
        places[12 * s + k] = brain::MakeCard(s, lowest + k % (perHand / 2));
    struct Broken {
      const char* what;
      int place;
      int card;
    };
    // Each entry changes one place of the good deck. A card of -1 marks a case that does not
    // apply: place 11 is an ordinary place when hands have twelve cards.
    const std::vector<Broken> broken = {
        {"a card three times", 1, places[0]},
        {"a seven", 0, brain::MakeCard(brain::kKaro, brain::kPos7)},
        {"a code beyond the deck", 0, 40},
        {"a hand a card short", 3, 0},
        {"a card in a place beyond a hand of ten", 11, withoutNines ? places[0] : -1},
    };
    const int dealer = g.dealer;
    uint8_t saved[48];
    std::memcpy(saved, g.savedDeck, 48);
    for (const Broken& b : broken) {
      if (b.card < 0) continue;
      uint8_t bad[48];
      std::memcpy(bad, places, 48);
      bad[b.place] = uint8_t(b.card);
      EXPECT_FALSE(g.TakeLaidOutDeck(bad, 2)) << b.what << (withoutNines ? " without nines" : "");
    }
    // The first leader must be a seat from 0 to 3, even when the deck itself is good.
    EXPECT_FALSE(g.TakeLaidOutDeck(places, 4));
    EXPECT_FALSE(g.TakeLaidOutDeck(places, -1));
    EXPECT_EQ(g.dealer, dealer);
    EXPECT_EQ(0, std::memcmp(saved, g.savedDeck, 48));
    ASSERT_TRUE(g.TakeLaidOutDeck(places, 2));
    // The repeated deal is what brings the accepted deck into play. Leader 2 makes seat 1 the
    // dealer.
    g.NewDeal(true);
    EXPECT_EQ(g.dealer, 1);
    EXPECT_EQ(g.TrickLeader(), 2);
    for (int s = 0; s < 4; ++s) {
      std::vector<int> laid(places + 12 * s, places + 12 * s + 12), held(g.Brain()->seats[s].hand, g.Brain()->seats[s].hand + 12);
      std::sort(laid.begin(), laid.end());
      std::sort(held.begin(), held.end());
      EXPECT_EQ(laid, held) << "seat " << s;
    }
  }
}

TEST(FourPlayerGame, FreshScoreListAndItsEmptyQueries) {
  Table t;
  DoppelkopfGame& g = t.game;
  g.StartSeries();
  EXPECT_GE(g.dealer, 0);
  EXPECT_LE(g.dealer, 3);
  EXPECT_EQ(g.ScoreList().size(), 224u);
  EXPECT_FALSE(g.LastGameWon());
  EXPECT_EQ(g.LastGameValue(), 0);
  // Removing a row from an empty list must change neither its size nor the row count.
  g.RemoveLastScoreRow();
  EXPECT_EQ(g.ScoreList().size(), 224u);
  EXPECT_EQ(g.RowCount(), 0);
}

TEST(FourPlayerGame, PlayToLocalSeatStopsAtTheLocalPlayer) {
  Table t;
  DoppelkopfGame& g = t.game;
  const uint8_t seats[4] = {0, 1, 1, 1};
  g.SetComputerSeats(seats);
  g.dealer = 3;  // seat 0 leads
  g.NewDeal(false);
  // NewDeal(false) has moved the dealer on from 3 to 0, so it is set back before the hands are
  // loaded to let seat 0 lead.
  g.dealer = 3;
  g.LoadHands(0, false);
  for (int s = 0; s < 4; ++s) g.AskReservation(s);
  g.ReservationResult(1);
  g.ResolveReservations();
  EXPECT_TRUE(g.PlayToLocalSeat());
  for (int s = 0; s < 4; ++s) EXPECT_EQ(g.PlayedCardOf(s), 0);
  // The local player plays a legal card, then the computers follow.
  int card = 0;
  // Seat 0 leads, so its first card will do; there is no suit to follow.
  for (int i = 0; i < 12 && !card; ++i) card = g.deck[i];
  EXPECT_EQ(g.PlayHumanCard(card, 0, false), 1);
  while (!g.ContinueTrickStep()) {
  }
  for (int s = 0; s < 4; ++s) EXPECT_NE(g.PlayedCardOf(s), 0) << s;
  bool changed = false;
  g.EndOfTrick(changed);
  EXPECT_EQ(g.TrickNumber(), 2);
  int last[4];
  g.GetLastTrick(last);
  EXPECT_EQ(last[0], card);
}

TEST(FourPlayerGame, ThePersonsCardIsPlayedWithThePersonsOwnPartyLists) {
  // The lists of the seat decided for last (a computer seat's) must not
  // stand for the person's seat when its card goes into the trick: seat 0
  // is never its own partner or opponent.
  Table t;
  DoppelkopfGame& g = t.game;
  const uint8_t seats[4] = {0, 1, 1, 1};
  g.SetComputerSeats(seats);
  g.dealer = 0;  // seat 1 leads
  g.NewDeal(false);
  g.dealer = 0;
  g.LoadHands(0, false);
  for (int s = 0; s < 4; ++s) g.AskReservation(s);
  g.ReservationResult(1);
  g.ResolveReservations();
  for (int trick = 1; trick <= 3; ++trick) {
    while (!g.PlayToLocalSeat()) {
    }
    DoppelkopfRulesBrain& b = *g.Brain();
    // Plants wrong lists that name seat 0 as its own partner and opponent. The checks after
    // PlayHumanCard pass only if that call replaces them.
    b.partners[0] = b.partners[1] = 0;
    for (int16_t& o : b.opponents) o = 0;
    b.opponentCount = 3;
    int card = 0;
    for (int i = 0; i < 12 && !card; ++i)
      if (g.deck[i] != 0 && b.MayPlayCard(0, static_cast<brain::Card>(g.deck[i]))) card = g.deck[i];
    ASSERT_NE(card, 0);
    ASSERT_EQ(g.PlayHumanCard(card, 0, false), 1);
    for (int16_t p : b.partners) EXPECT_NE(p, 0) << "trick " << trick;
    ASSERT_LE(b.opponentCount, 3);
    // Entries from opponentCount on are not part of the list and may still hold the planted zeros.
    for (int i = 0; i < b.opponentCount; ++i) EXPECT_NE(b.opponents[i], 0) << "trick " << trick;
    while (!g.ContinueTrickStep()) {
    }
    bool changed = false;
    g.EndOfTrick(changed);
  }
}

TEST(FourPlayerGame, IllegalCardOfThePersonIsRefused) {
  Table t;
  DoppelkopfGame& g = t.game;
  const uint8_t seats[4] = {0, 1, 1, 1};
  g.SetComputerSeats(seats);
  g.dealer = 0;  // seat 1 leads
  // Whether seat 0 holds an illegal card depends on the deal and the card led, so deals are tried
  // until one turns up; the first one found ends the test.
  for (int d = 0; d < 50; ++d) {
    g.NewDeal(false);
    g.dealer = 0;
    g.LoadHands(0, false);
    for (int s = 0; s < 4; ++s) g.AskReservation(s);
    g.ReservationResult(1);
    g.ResolveReservations();
    while (!g.PlayToLocalSeat()) {
    }
    // Find a card seat 0 may not play.
    DoppelkopfRulesBrain& b = *g.Brain();
    for (int i = 0; i < 12; ++i) {
      const int c = g.deck[i];
      if (c != 0 && !b.MayPlayCard(0, static_cast<brain::Card>(c))) {
        uint8_t before[12];
        std::memcpy(before, g.deck, 12);
        EXPECT_NE(g.PlayHumanCard(c, 0, false), 1);
        // A refusal must leave seat 0's twelve places as they were and put no card into the trick.
        EXPECT_EQ(0, std::memcmp(before, g.deck, 12));
        EXPECT_EQ(g.PlayedCardOf(0), 0);
        return;
      }
    }
  }
  // Reached only when 50 deals gave nothing to check, which must not pass as success.
  ADD_FAILURE() << "no deal gave seat 0 an illegal card";
}
