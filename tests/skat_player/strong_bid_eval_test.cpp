// The strong players' hand evaluation, bid limits and game values.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/core/byte_record.h"
#include "platform/core/preferences.h"
#include "skat_player/bid_values.h"
#include "skat_player/game_value.h"
#include "skat_player/strong_bidding.h"
#include "strong_test_support.h"

using namespace brain;
using namespace strong_test;
using skat_player::SkatBrain;

namespace {

struct Bidder {
  SkatBrain b;
  std::vector<uint8_t> settings = std::vector<uint8_t>(5556, 0);
  Bidder() {
    platform::StoreI16(settings.data(), platform::Preferences::kGrandOuvertBase, 36);
    platform::StoreI16(settings.data(), platform::Preferences::kGrandValue, 1);
    b.InitSkat(settings.data());
    b.NewDeal(false);
  }
  uint32_t Evaluate(const std::vector<Card>& hand, int seatKind, int leader, uint8_t* only18, bool over = false,
                    int bid = 17) {
    LoadSeat(b, 0, hand, seatKind);
    b.leader = static_cast<int16_t>(leader);
    return b.EvaluateBid(0, b.seats[0], false, over, false, only18, bid, true);
  }
};

// A seat's ten cards in the situation's work record, as the bidding sees
// them (the skat slots empty).
skat_player::SkatSituation TenCardsInWork(const std::vector<Card>& ten, int style, int leader) {
  skat_player::SkatSituation sit = skat_player::EmptySituation();
  skat_player::ClearForNewDeal(sit, true);
  for (size_t i = 0; i < ten.size(); ++i)
    sit.work.cards[i + skat_player::kSkatSlots] = skat_player::CoreToSituationCard(ten[i]);
  sit.work.style = static_cast<uint8_t>(style);
  sit.leader = static_cast<uint8_t>(leader);
  return sit;
}

// The skat taken up after the auction was won at the bid.
void TakeSkat(skat_player::SkatSituation& sit, const char* first, const char* second, int bid) {
  sit.work.cards[0] = skat_player::CoreToSituationCard(Cd(first));
  sit.work.cards[1] = skat_player::CoreToSituationCard(Cd(second));
  sit.bid = skat_player::PackBidValue(bid);
  sit.kind = skat_player::kSkatKindNone;
}

// A hand at the minimum-bid threshold: two Buben (2.0), Kreuz As and 10
// (2.0), Karo 9, 10, Koenig (0.5): exactly 4.5.
const std::vector<Card> kThresholdHand = Cards({"HB", "PB", "XA", "X10", "K9", "K10", "KK", "H8", "P7", "P10"});

}  // namespace

TEST(StrongHandStrength, AddsJackBaseAndSuitHoldings) {
  struct Case {
    std::vector<Card> hand;
    float expected;
  };
  const Case cases[] = {
      {Cards({"XB", "PB", "HB", "KB", "K7", "K8", "H7", "H8", "P7", "X7"}), 5.0f},  // four Buben, nothing else
      {Cards({"XB", "PB", "HB", "K7", "K8", "H7", "H8", "P7", "P8", "X7"}), 4.0f},  // Kreuz, Pik, Herz Bube
      {Cards({"XB", "PB", "KB", "K7", "K8", "H7", "H8", "P7", "P8", "X7"}), 3.6f},  // Kreuz, Pik, Karo Bube
      {Cards({"XB", "PB", "K7", "K8", "H7", "H8", "P7", "P8", "X7", "X8"}), 2.5f},  // Kreuz and Pik Bube
      {Cards({"HB", "KB", "K7", "K8", "H7", "H8", "P7", "P8", "X7", "X8"}), 2.0f},  // two other Buben
      {Cards({"XB", "K7", "K8", "H7", "H8", "P7", "P8", "P9", "X7", "X8"}), 1.0f},  // the Kreuz Bube alone
      {Cards({"KB", "K7", "K8", "H7", "H8", "P7", "P8", "P9", "X7", "X8"}), 0.5f},  // another Bube alone
      {Cards({"XB", "HB", "KB", "K7", "K8", "H7", "H8", "P7", "P8", "X7"}), 2.0f},  // three Buben of no pattern
      // Bare As 1.0, bare 10 0.5, As and 10 2.0, As-10-Koenig 2.5, As-Koenig over a 9 1.1.
      {Cards({"KA", "H10", "PA", "P10", "XA", "X10", "XK", "X8", "K7", "H7"}), 0.0f + 2.0f + 0.0f + 0.0f + 2.5f},
      {Cards({"KA", "KK", "K9", "HA", "P10", "P7", "X7", "X8", "X9", "XD"}), 1.1f + 1.0f},
      {Cards({"KA", "KK", "K9", "K8", "K7", "HA", "P10", "X7", "X8", "X9"}), 2.5f + 1.0f + 0.5f},
  };
  for (const Case& c : cases) {
    Bidder t;
    LoadSeat(t.b, 0, c.hand, 27);
    EXPECT_FLOAT_EQ(t.b.HandStrength(t.b.seats[0]), c.expected);
  }
}

TEST(StrongEvaluateBid, StrongHandWithoutAGameBidsEighteenOnKaro) {
  // Four Buben without anything else reach 5.0 and would bid 18 on Karo; the
  // threshold itself is 4.5: at 4.5 the flag is set, below it not.
  Bidder t;
  uint8_t only18 = 0;
  EXPECT_EQ(t.Evaluate(kThresholdHand, 9, 1, &only18), 0u);
  EXPECT_FLOAT_EQ(t.b.HandStrength(t.b.seats[0]), 4.5f);
  EXPECT_EQ(only18, 1);
  EXPECT_EQ(t.b.seats[0].choice.trumpSuit, kKaro);
  EXPECT_EQ(t.b.seats[0].choice.kind, kSkatSuit);

  std::vector<Card> weaker = kThresholdHand;
  std::replace(weaker.begin(), weaker.end(), Cd("K10"), Cd("K8"));  // Karo loses its 0.5
  Bidder u;
  only18 = 7;
  EXPECT_EQ(u.Evaluate(weaker, 9, 1, &only18), 0u);
  EXPECT_LT(u.b.HandStrength(u.b.seats[0]), 4.5f);
  EXPECT_EQ(only18, 0);
}

TEST(StrongEvaluateBid, TheBidLimitOfTheThresholdHandIsEighteen) {
  Bidder t;
  skat_player::SkatSituation sit = TenCardsInWork(kThresholdHand, 4, 1);
  skat_player::SituationTable table;
  table.dealer = 0;
  const uint8_t flags = skat_player::EspEvaluateBidLimit(sit, table, t.b, false, 17, 0);
  ASSERT_EQ(flags & skat_player::kGameNullChosen, 0) << "the fixture must not be a Null hand";
  EXPECT_EQ(sit.work.bidLimit, 18);
  EXPECT_EQ(sit.work.gameFlags & skat_player::kGameSuit, skat_player::kGameSuit);
}

TEST(StrongEvaluateBid, TenTrumpsPlayGrandOuvertInForehandElseGrandHandSchneider) {
  const std::vector<Card> hand = Cards({"XB", "PB", "HB", "KB", "HA", "H10", "HK", "HD", "H9", "H8"});
  Bidder forehand;
  uint8_t only18 = 0;
  EXPECT_EQ(forehand.Evaluate(hand, 27, 0, &only18), kSkatGrand | kSkatHand | kSkatSchneider | kSkatSchwarz | kSkatOuvert);
  EXPECT_EQ(forehand.b.bidRatings[0][kHerz], 8);
  // In middle hand the Herz evaluation names Grand Hand with Schneider
  // announced; the Grand evaluation, which counts ten sure tricks (every
  // card a winner), takes the hand first as Grand Ouvert.
  Bidder middle;
  LoadSeat(middle.b, 0, hand, 27);
  middle.b.leader = 1;
  middle.b.seats[0].choice = GameChoice{kHerz, kSkatSuit};
  bool flag = false;
  EXPECT_EQ(middle.b.EvaluateSuitGame(0, middle.b.seats[0], false, false, &flag), 8);
  EXPECT_EQ(middle.b.seats[0].choice.kind, kSkatGrand | kSkatHand | kSkatSchneider);
  EXPECT_EQ(middle.b.seats[0].choice.trumpSuit, kTrumpSuit);
  EXPECT_EQ(middle.Evaluate(hand, 27, 1, &only18), kSkatGrand | kSkatHand | kSkatSchneider | kSkatSchwarz | kSkatOuvert);
  EXPECT_EQ(middle.b.bidRatings[0][4], 8);
  EXPECT_EQ(middle.b.seats[0].choice.trumpSuit, kTrumpSuit);
}

// The Grand key counts each trick once: the likely trump tricks and the
// plain suits' sure tricks. Three Buben and Pik As, 10, 9, 8 beside a bare
// Karo Koenig and Herz 10, Dame expect seven tricks and bid a plain Grand;
// with the sure trump tricks counted twice they came to ten and were
// declared Grand Ouvert Hand, which the defenders beat in Karo or Herz. Ten
// sure tricks still make a Grand Ouvert.
TEST(StrongEvaluateBid, TheGrandKeyCountsTheTrumpTricksOnce) {
  struct Case {
    std::vector<Card> hand;
    uint32_t word;
    int rating;
  };
  const Case cases[] = {
      {Cards({"KK", "H10", "HD", "HB", "PA", "P10", "PB", "P9", "P8", "XB"}), kSkatGrand, 16},
      {Cards({"XB", "PB", "HB", "KB", "XA", "X10", "XK", "PA", "P10", "HA"}),
       kSkatGrand | kSkatHand | kSkatSchneider | kSkatSchwarz | kSkatOuvert, 8},
  };
  for (const Case& c : cases) {
    for (int leader = 0; leader < 3; ++leader) {
      SCOPED_TRACE(leader);
      Bidder t;
      uint8_t only18 = 0;
      // Core seat kind 17: player kind 25, (P-S) Normal.
      EXPECT_EQ(t.Evaluate(c.hand, 17, leader, &only18), c.word);
      EXPECT_EQ(t.b.bidRatings[0][4], c.rating);
      EXPECT_EQ(t.b.seats[0].choice.trumpSuit, kTrumpSuit);
    }
  }
}

TEST(StrongEvaluateBid, OnlyOneOfSeveralWeakSuitsKeepsItsRating) {
  struct Case {
    std::vector<Card> hand;
    int winner;
  };
  const Case cases[] = {
      // Karo: three cards with the 10 and without the As (first class); Herz:
      // three with the As (third class).
      {Cards({"K10", "K9", "K8", "HA", "H9", "H8", "XB", "P7", "P8", "X7"}), kKaro},
      // Both in the first class: the higher suit wins.
      {Cards({"K10", "K9", "K8", "H10", "H9", "H8", "XB", "P7", "P8", "X7"}), kHerz},
  };
  for (const Case& c : cases) {
    Bidder t;
    LoadSeat(t.b, 0, c.hand, 27);
    t.b.bidRatings[0][kKaro] = 32;
    t.b.bidRatings[0][kHerz] = 32;
    t.b.bidRatings[0][kPik] = 0;
    t.b.bidRatings[0][kKreuz] = 24;
    t.b.PickAmongWeakSuits(0, t.b.seats[0], 0);
    EXPECT_EQ(t.b.bidRatings[0][c.winner], 32);
    EXPECT_EQ(t.b.bidRatings[0][c.winner == kKaro ? kHerz : kKaro], 0);
    EXPECT_EQ(t.b.bidRatings[0][kKreuz], 24) << "other ratings stay";
  }
}

TEST(StrongEvaluateBid, RestoresTheSeatKindOnEveryPath) {
  std::mt19937 rng(11);
  int retried = 0, games = 0;
  for (int iter = 0; iter < 400; ++iter) {
    std::vector<Card> deck;
    for (int c = 1; c <= 32; ++c) deck.push_back(static_cast<Card>(c));
    std::shuffle(deck.begin(), deck.end(), rng);
    const bool twelve = iter % 2 == 0;
    deck.resize(twelve ? 12 : 10);
    const int kind = 6 + iter % 24;
    Bidder t;
    uint8_t only18 = 0;
    const bool over = iter % 3 == 0;
    const uint32_t word = t.Evaluate(deck, kind, iter % 3, &only18, over, over ? 18 + iter % 60 : 17);
    EXPECT_EQ(t.b.seats[0].seatKind, kind);
    EXPECT_EQ(t.b.decidingSeat, -1);
    if (word != 0) {
      ++games;
      EXPECT_EQ(word, t.b.seats[0].choice.kind & 0xFFFF);
      if (only18) {
        EXPECT_EQ(word, kSkatSuit) << "the minimum bid is a plain suit game";
      }
    }
    retried += twelve && word == 0;
  }
  EXPECT_GT(games, 0);
  EXPECT_GT(retried, 0) << "some twelve-card hands went through the lowered kinds";
}

// Inside an analysis scope a seat's analysis of a hand is kept and handed
// out again: whatever changes between two questions (the order of the
// cards, the cards themselves, the played cards, the seat's class, the
// current game, the game asked for), the answer is the one a brain without
// a scope gives.
TEST(StrongEvaluateBid, KeptAnalysesAnswerAsFreshOnes) {
  std::mt19937 rng(35);
  Bidder kept, fresh;
  std::vector<Card> deck;
  for (int c = 1; c <= 32; ++c) deck.push_back(static_cast<Card>(c));
  std::shuffle(deck.begin(), deck.end(), rng);
  std::vector<Card> hand(deck.begin(), deck.begin() + 12);
  const GameChoice games[] = {{kKaro, kSkatSuit}, {kHerz, kSkatSuit}, {kPik, kSkatSuit}, {kKreuz, kSkatSuit},
                              {kTrumpSuit, kSkatGrand}, {kKreuz, kSkatSuit | kSkatHand}};
  const int kinds[] = {12, 25, 30, 32};
  for (Bidder* t : {&kept, &fresh}) {
    LoadSeat(t->b, 0, hand, 30);
    t->b.decidingSeat = -1;
  }
  SkatBrain::AnalysisScope scope(kept.b);
  for (int n = 0; n < 400; ++n) {
    const int what = static_cast<int>(rng() % 6);
    const unsigned a = rng(), b = rng();
    for (Bidder* t : {&kept, &fresh}) {
      SeatRecord& r = t->b.seats[0];
      switch (what) {
        case 0: std::swap(r.hand[a % 12], r.hand[b % 12]); break;  // another order, the same cards
        case 1: t->b.playedMasks[a % 8] ^= static_cast<int16_t>(1 << (2 * (b % 4))); break;
        case 2: r.seatKind = static_cast<int16_t>(kinds[a % 4]); break;
        case 3: t->b.SetGame(games[a % std::size(games)]); break;
        case 4: {
          // One card of the hand for one from outside it.
          std::vector<Card> next(r.hand, r.hand + 12);
          const Card out = deck[12 + a % 20];
          if (std::find(next.begin(), next.end(), out) == next.end()) next[b % 12] = out;
          LoadSeat(t->b, 0, next, r.seatKind);
          break;
        }
        default: break;
      }
    }
    const GameChoice game = games[rng() % std::size(games)];
    kept.b.AnalyseHand(0, kHandPlaces, game);
    fresh.b.AnalyseHand(0, kHandPlaces, game);
    const SeatRecord& k = kept.b.seats[0];
    const SeatRecord& f = fresh.b.seats[0];
    SCOPED_TRACE(n);
    ASSERT_TRUE(std::equal(k.hand, k.hand + kHandPlaces, f.hand));
    ASSERT_TRUE(std::equal(k.counts, k.counts + kSuitSlots, f.counts));
    ASSERT_TRUE(std::equal(k.evaluations, k.evaluations + kSuitSlots, f.evaluations));
    ASSERT_EQ(kept.b.sauHolder, fresh.b.sauHolder);
  }
}

// Inside an analysis scope each plain suit's rating is kept with what it
// read: after any change of it (the suit's cards, the played cards, the
// seat's Zehner or class, the voids that tell the low cards out, the game,
// the deciding seat and the declarer's voids) the kept brain rates the suit
// as a brain without a scope.
TEST(StrongEvaluateBid, KeptPlainSuitRatingsAnswerAsFreshOnes) {
  std::mt19937 rng(53);
  Bidder kept, fresh;
  // A long Kreuz suit headed by its As alone, whose rating asks for the
  // seat's Zehner; the last seven places take other cards in turn.
  const std::vector<Card> hand =
      Cards({"XA", "XK", "XD", "X9", "X8", "HA", "H7", "P10", "P9", "KB", "K7", "K8"});
  std::vector<Card> outside;
  for (int c = 1; c <= 32; ++c)
    if (std::find(hand.begin(), hand.end(), static_cast<Card>(c)) == hand.end()) outside.push_back(static_cast<Card>(c));
  const GameChoice games[] = {{kKaro, kSkatSuit}, {kPik, kSkatSuit}, {kTrumpSuit, kSkatGrand},
                              {kKreuz, kSkatSuit | kSkatHand}, {kTrumpSuit, kSkatNull}};
  const int kinds[] = {12, 21, 25, 30};
  const int16_t voids[] = {0, 20, 40, 100};
  // Three seats' voids tell the low cards out, the fourth record too.
  for (Bidder* t : {&kept, &fresh}) {
    LoadSeat(t->b, 0, hand, 30);
    t->b.decidingSeat = -1;
    t->b.SetGame(games[0]);
  }
  SkatBrain::AnalysisScope scope(kept.b);
  int ratingChanges = 0;
  SuitEvaluation last[4];
  GameChoice asked = games[0];
  for (int n = 0; n < 3000; ++n) {
    const int what = static_cast<int>(rng() % 9);
    const unsigned a = rng(), b = rng();
    for (Bidder* t : {&kept, &fresh}) {
      SeatRecord& r = t->b.seats[0];
      switch (what) {
        case 0: {
          // One card of the hand for one from outside it.
          const Card out = outside[a % outside.size()];
          if (std::find(r.hand, r.hand + 12, out) == r.hand + 12) r.hand[5 + b % 7] = out;
          break;
        }
        case 1:
          // Now and then none played, so that few cards are out at a time.
          if (a % 3 == 0) std::fill(std::begin(t->b.playedMasks), std::end(t->b.playedMasks), int16_t{0});
          else t->b.playedMasks[a % 8] ^= static_cast<int16_t>(1 << (2 * (b % 4)));
          break;
        case 2: r.seatKind = static_cast<int16_t>(kinds[a % 4]); break;
        case 3: r.rankMasks[kMaskTen] ^= static_cast<int16_t>(1 << (2 * (b % 4))); break;
        case 4: t->b.knowledge[a % 4].voidPercent[b % 4] = voids[(a >> 8) % 4]; break;
        case 5: t->b.SetGame(games[a % std::size(games)]); break;
        case 6: t->b.decidingSeat = static_cast<int16_t>(a % 3 == 0 ? 1 : -1); break;
        case 7: r.partyFlag = static_cast<int16_t>(a % 2); break;
        default:
          // The current game without a kind (no game set yet).
          if (a % 4 == 0) t->b.SetGame(GameChoice{kKaro, 0});
          break;
      }
    }
    if (what == 5 && a % 2 == 0) asked = games[b % 3];  // asked for another game than the current one
    if (what == 5 && a % 2 == 1) asked = fresh.b.Game();
    SCOPED_TRACE(n);
    const GameChoice& game = asked;
    for (int suit = 0; suit < 4; ++suit) {
      // The suit's cards below its Buben, lowest first, as an analysis passes them.
      std::vector<Card> cards;
      for (Card c : kept.b.seats[0].hand)
        if (c != 0 && RawSuit(c) == suit && RankIndex(c) != kRankBube) cards.push_back(c);
      std::sort(cards.begin(), cards.end());
      if (cards.empty()) continue;
      SuitEvaluation want;
      fresh.b.SureTricksInSuit(cards.data(), static_cast<int>(cards.size()), fresh.b.playedMasks, want,
                               fresh.b.seats[0], game.trumpSuit, game.kind, 0);
      for (int ask = 0; ask < 2; ++ask) {
        SuitEvaluation got;
        kept.b.SureTricksInSuit(cards.data(), static_cast<int>(cards.size()), kept.b.playedMasks, got,
                                kept.b.seats[0], game.trumpSuit, game.kind, 0);
        ASSERT_EQ(got, want) << "suit " << suit << " ask " << ask;
      }
      ratingChanges += !(want == last[suit]);
      last[suit] = want;
    }
  }
  // The walk moved the ratings often enough to test anything.
  EXPECT_GT(ratingChanges, 50);
}

// A bid evaluation counts the seat's rank masks once and keeps them while
// it sorts the cards for each game; once it is over, an evaluation of other
// cards counts them afresh.
TEST(StrongEvaluateBid, RankMasksAreCountedAfreshAfterAnEvaluation) {
  std::mt19937 rng(61);
  Bidder kept;
  for (int n = 0; n < 60; ++n) {
    std::vector<Card> deck;
    for (int c = 1; c <= 32; ++c) deck.push_back(static_cast<Card>(c));
    std::shuffle(deck.begin(), deck.end(), rng);
    const std::vector<Card> first(deck.begin(), deck.begin() + 10), second(deck.begin() + 10, deck.begin() + 20);
    uint8_t only18 = 0;
    (void)kept.Evaluate(first, 30, 0, &only18);
    // The second hand goes in without its masks: the suit game counts them.
    for (int i = 0; i < kHandPlaces; ++i) kept.b.seats[0].hand[i] = i < 10 ? second[static_cast<size_t>(i)] : 0;
    kept.b.seats[0].choice = GameChoice{static_cast<int>(rng() % 4), kSkatSuit};
    bool flag = false;
    (void)kept.b.EvaluateSuitGame(0, kept.b.seats[0], false, false, &flag);
    // The masks a record of the second hand's own has.
    Bidder counted;
    LoadSeat(counted.b, 0, second, 30);
    SCOPED_TRACE(n);
    const SeatRecord& k = kept.b.seats[0];
    const SeatRecord& c = counted.b.seats[0];
    ASSERT_TRUE(std::equal(k.rankMasks, k.rankMasks + 5, c.rankMasks));
    ASSERT_TRUE(std::equal(k.rankCounts, k.rankCounts + 5, c.rankCounts));
  }
}

TEST(StrongGameValue, GrandOuvertBase24CountsOneMoreLevel) {
  const std::vector<Card> hand = Cards({"XB", "PB", "HB", "KB", "HA", "H10", "HK", "HD", "H9", "H8"});
  auto value = [&](int base, int* levelOut) {
    Bidder t;
    platform::StoreI16(t.settings.data(), platform::Preferences::kGrandOuvertBase, static_cast<int16_t>(base));
    LoadSeat(t.b, 0, hand, 27);
    t.b.seats[0].choice = GameChoice{kTrumpSuit, kSkatGrand | kSkatHand | kSkatSchneider | kSkatSchwarz | kSkatOuvert};
    int level = 0, matadors = 0;
    const int v = t.b.SeatGameValue(0, level, matadors, false);
    *levelOut = level;
    return v;
  };
  int l24 = 0, l30 = 0, l36 = 0;
  const int v24 = value(24, &l24), v30 = value(30, &l30), v36 = value(36, &l36);
  EXPECT_EQ(v24, l24 * 24);
  EXPECT_EQ(v30, l30 * 30);
  EXPECT_EQ(v36, l36 * 36);
  EXPECT_EQ(l24, l36 + 1);
  EXPECT_EQ(l30, l36);
}

TEST(StrongGameValue, NullBesideASuitGameKeepsTheHigherGame) {
  // A weak Karo game (Karo Bube, one matador "ohne" ... valued low) against
  // a Null Ouvert Hand (59): the Null stays, the suit bit goes.
  Bidder t;
  LoadSeat(t.b, 0, Cards({"KB", "K7", "K8", "K9", "H7", "H8", "P7", "P8", "X7", "X8"}), 27);
  t.b.seats[0].choice = GameChoice{kKaro, kSkatSuit | kSkatNull | kSkatNullOuvertHand};
  int level = 0, matadors = 0;
  EXPECT_EQ(t.b.SeatGameValue(0, level, matadors, false), 59);
  EXPECT_EQ(t.b.seats[0].choice.kind & kSkatSuit, 0u);
  // A strong Grand beside a plain Null (23): the Grand stays, the Null bits go.
  LoadSeat(t.b, 0, Cards({"XB", "PB", "HB", "KB", "HA", "H10", "HK", "KA", "K10", "PA"}), 27);
  t.b.seats[0].choice = GameChoice{kTrumpSuit, kSkatGrand | kSkatNull};
  level = matadors = 0;
  EXPECT_GT(t.b.SeatGameValue(0, level, matadors, false), 23);
  EXPECT_EQ(t.b.seats[0].choice.kind & (kSkatNull | kSkatNullHand | kSkatNullOuvert | kSkatNullOuvertHand), 0u);
  EXPECT_NE(t.b.seats[0].choice.kind & kSkatGrand, 0u);
}

// A Grand's trumps are the four Buben: its trump tricks catch the Buben the
// others hold and no trump As or 10. The points estimate once counted the 40
// of a suit game's trump As and 10 in a Grand too, which put four sure full
// tricks into the summed sure value and let two Buben with one or two Asse
// reach the rating-24 Grands (middle hand, won at 18, lost -192 where Kreuz
// wins). The suit game's estimate keeps its trump As and 10.
TEST(StrongEvaluateBid, AGrandCountsOnlyThePointsItsBubenCanTake) {
  const std::vector<Card> hands[] = {
      Cards({"PB", "XA", "X10", "X9", "X8", "X7", "P9", "H9", "K9", "K8"}),
      Cards({"XB", "PB", "XA", "X10", "XD", "X9", "P8", "P7", "H8", "K7"}),
  };
  for (const std::vector<Card>& hand : hands) {
    Bidder t;
    uint8_t only18 = 0;
    EXPECT_EQ(t.Evaluate(hand, 17, 2, &only18), kSkatSuit);
    EXPECT_EQ(t.b.seats[0].choice.trumpSuit, kKreuz);
    EXPECT_EQ(t.b.bidRatings[0][4], 0) << "no Grand";

    SeatRecord& r = t.b.seats[0];
    r.choice = GameChoice{kTrumpSuit, kSkatGrand};
    bool flag = false;
    t.b.EvaluateGrand(0, r, false, false, &flag);
    const int buben = r.rankCounts[kMaskBube];
    EXPECT_LE(r.evaluations[kTrumpSuit].sureFullTricks, 2 * (4 - buben)) << "two points per Bube outside";
    r.choice = GameChoice{kKreuz, kSkatSuit};
    t.b.EvaluateSuitGame(0, r, false, false, &flag);
    EXPECT_GE(r.evaluations[kTrumpSuit].sureFullTricks, 21) << "the Kreuz As and 10 count in a Kreuz game";
  }
}

// After the skat: a seat that bid 18 on a strong hand without Buben finds no
// game by its ratings on twelve cards, but every suit game is worth the bid
// (Kreuz ohne 5 is 72). It plays the suit with the most trumps, Kreuz,
// instead of giving up (given up -46; Kreuz wins +72). Without a suit game
// worth the bid, the Grand when it is; without either, it gives up.
TEST(StrongEvaluateBid, AWonAuctionIsPlayedWhenASuitGameReachesTheBid) {
  const std::vector<Card> ten = Cards({"X10", "XK", "X8", "X7", "PA", "P10", "HA", "KA", "K10", "KD"});
  Bidder t;
  skat_player::SkatSituation sit = TenCardsInWork(ten, 2, 2);
  skat_player::SituationTable table;
  table.dealer = 1;
  table.rules.grandOuvertBase = 36;
  skat_player::EspEvaluateBidLimit(sit, table, t.b, false, 25, 0);
  ASSERT_EQ(sit.work.bidLimit, 18) << "the plan of the bidding: a suit game at 18";
  TakeSkat(sit, "P9", "H10", 18);
  EXPECT_EQ(skat_player::EspDeclareGame(sit, table, t.b, false, 25, 0), skat_player::kSkatKindSuit);
  EXPECT_EQ(sit.handCode, skat_player::kHandCodeNormal);
  EXPECT_EQ(sit.work.trumpSuit, kKreuz);
  EXPECT_GE(sit.work.bidLimit, sit.bid);
  int held = 0;
  for (int i = skat_player::kSkatSlots; i < skat_player::kCardSlots; ++i) held += sit.work.cards[i] != 0;
  EXPECT_EQ(held, 10) << "two cards laid away";

  // A Bube from the skat breaks the "ohne" run of the plan: Herz ohne 2 was
  // bid to 30; with the Pik Bube Herz is worth 20 and Kreuz 24, the Grand
  // (ohne 1) 48.
  {
    const std::vector<Card> herz = Cards({"K7", "KK", "PA", "P9", "KB", "HD", "HB", "HA", "H9", "P7"});
    Bidder h;
    skat_player::SkatSituation s = TenCardsInWork(herz, 2, 2);
    skat_player::EspEvaluateBidLimit(s, table, h.b, false, 25, 0);
    ASSERT_EQ(skat_player::UnpackBidValue(s.work.bidLimit, 36), 30);
    ASSERT_EQ(s.work.trumpSuit, kHerz);
    TakeSkat(s, "XA", "PB", 30);
    EXPECT_EQ(skat_player::EspDeclareGame(s, table, h.b, false, 25, 0), skat_player::kSkatKindGrand);
    EXPECT_GE(s.work.bidLimit, s.bid);
  }

  // No suit game reaches a bid of 96, and the Grand (ohne 4, 120) wants two
  // Buben: the seat still gives up.
  Bidder u;
  skat_player::SkatSituation high = TenCardsInWork(ten, 2, 2);
  skat_player::EspEvaluateBidLimit(high, table, u.b, false, 25, 0);
  TakeSkat(high, "P9", "H10", 96);
  EXPECT_EQ(skat_player::EspDeclareGame(high, table, u.b, false, 25, 0), skat_player::kSkatKindNone);
  EXPECT_EQ(high.handCode, skat_player::kHandCodeOverbid);
}
