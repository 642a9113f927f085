#include <gtest/gtest.h>

#include "brain/four_seat_brain.h"
#include "test_cards.h"

using namespace brain;
using testcards::Cards;
using testcards::Cd;

namespace {
struct Table {
  FourSeatBrain b;
  Table() {
    b.Initialise();
    b.NewDeal(false);
    b.SetGame({kKaro, 1});
  }
  SuitEvaluation Rate(std::initializer_list<std::string_view> suitCards, int seatKind = 2) {
    SeatRecord r;
    r.seatKind = static_cast<int16_t>(seatKind);
    const auto cards = Cards(suitCards);
    for (size_t i = 0; i < cards.size(); ++i) r.hand[i] = cards[i];
    b.CountRanksBySuit(r);
    SuitEvaluation out;
    b.SureTricksInSuit(r.hand, static_cast<int>(cards.size()), b.playedMasks, out, r, kKaro, 1, 0);
    return out;
  }
  void Played(std::string_view card, bool both = false) {
    const Card c = Cd(card);
    const int low = 1 << (2 * RawSuit(c));
    b.playedMasks[RankIndex(c)] = static_cast<int16_t>(b.playedMasks[RankIndex(c)] | low | (both ? low << 1 : 0));
  }
};
}  // namespace

TEST(SuitTricks, BothAsseAndBothTensAreFourSureTricks) {
  Table t;
  const SuitEvaluation e = t.Rate({"P10", "P10", "PA", "PA"});
  EXPECT_EQ(e, (SuitEvaluation{4, 4, 4, 4}));
}

TEST(SuitTricks, ALoneAsIsLikelyButNotSure) {
  Table t;
  EXPECT_EQ(t.Rate({"XA"}), (SuitEvaluation{0, 0, 1, 1}));
  t.Played("XA");  // the other As has gone: still the lowest card of the suit
  EXPECT_EQ(t.Rate({"XA"}), (SuitEvaluation{0, 0, 1, 1}));
}

TEST(SuitTricks, AKoenigBecomesTopWhenAsseAndTensAreGone) {
  Table t;
  t.Played("PA", true);
  t.Played("P10", true);
  const SuitEvaluation e = t.Rate({"P9", "PK"});
  EXPECT_EQ(e.likelyTricks, 2);  // the split adjustment makes the long card good
  EXPECT_GE(e.sureTricks, 1);
  EXPECT_EQ(e.sureFullTricks, 0);
}

TEST(SuitTricks, SplitRuleReturnsTheLengthWhenEveryCardFalls) {
  Table t;
  SeatRecord r;
  EXPECT_EQ(t.b.SuitTricksBySplit(0, 0, 0, r, kPik), 0);
  EXPECT_EQ(t.b.SuitTricksBySplit(3, 2, 5, r, kPik), 5);
}

TEST(TrumpTricks, NoTrumpsAndNoneOutGivesZeros) {
  Table t;
  t.b.SetGame({4, 128});  // a kind without trumps
  int sure = 9, likely = 9, own = 9, draws = 9;
  t.b.CountTrumpTricks(0, &sure, &likely, &own, &draws);
  EXPECT_EQ(sure, 0);
  EXPECT_EQ(likely, 0);
  EXPECT_EQ(own, 0);
  EXPECT_EQ(draws, 0);
}

// With more trumps than draws and few likely tricks the estimate is the
// points of the seat's own trump Asse and 10s: the trump suit's As and 10 in
// every suit (a Herz solo's Herz 10 is its trump 10), and the Herz 10 counted
// once under the Herz 10 rule.
TEST(TrumpPoints, OwnTrumpAceAndTenCountInEverySuit) {
  struct Case {
    int suit;
    uint32_t kind;
    bool herzTen;  // the seat also holds the Herz 10 (a trump by the rule)
  } cases[] = {
      {kKaro, 2, false}, {kHerz, 2, false}, {kPik, 2, false}, {kKreuz, 2, false},
      {kHerz, 64, false}, {kKaro, 1, true},
  };
  for (const Case& c : cases) {
    Table t;
    t.b.SetGame({c.suit, c.kind});
    SeatRecord& r = t.b.seats[0];
    const Card as = MakeCard(c.suit, kPosAs), ten = MakeCard(c.suit, kPosTen);
    int n = 0;
    for (Card x : {MakeCard(c.suit, kPos9), MakeCard(c.suit, kPosKoenig), ten, as}) r.hand[n++] = x;
    if (c.herzTen) r.hand[n++] = Cd("H10");
    int expected = CardPoints(as) + CardPoints(ten) + (c.herzTen ? CardPoints(Cd("H10")) : 0);
    // Six trumps held, three draws, two likely tricks: the own Asse and 10s.
    EXPECT_EQ(t.b.EstimateTrumpPoints(2, 6, 3, 0), expected) << "suit " << c.suit << " kind " << c.kind;
  }
}

TEST(TrickPositions, LeaderFirstAndWrapping) {
  Table t;
  t.b.leader = 2;
  EXPECT_EQ(t.b.TrickPosition(2), 1);
  EXPECT_EQ(t.b.TrickPosition(3), 2);
  EXPECT_EQ(t.b.TrickPosition(0), 3);
  EXPECT_EQ(t.b.TrickPosition(1), 4);
}

TEST(SuitRun, NoSureCardsGiveZeroAndEnoughGiveHundred) {
  Table t;
  t.b.decidingSeat = 0;
  t.b.seats[0].evaluations[kPik] = {0, 0, 1, 1};
  EXPECT_EQ(t.b.SuitRunPercent(kPik), 0.0f);
  t.b.seats[0].evaluations[kPik] = {8, 0, 8, 0};
  EXPECT_EQ(t.b.SuitRunPercent(kPik), 100.0f);
}

TEST(CardClasses, KindsOutsideTheTableAndThePlainCardOfTheDameBubeKoenigSolo) {
  Table t;
  t.b.SetGame({4, 128});
  EXPECT_EQ(t.b.CardClassForGame(Cd("XA")), 0);
  t.b.SetGame({4, 4096});
  EXPECT_EQ(t.b.CardClassForGame(Cd("XD")), 3);
  EXPECT_EQ(t.b.CardClassForGame(Cd("XA")), 0);
  t.b.SetGame({kKaro, 1});
  EXPECT_EQ(t.b.CardClassForGame(Cd("H10")), 3);
  EXPECT_EQ(t.b.CardClassForGame(Cd("PB")), 2);
  EXPECT_EQ(t.b.CardClassAlt(Cd("KD")), 2);
  EXPECT_EQ(t.b.CardClassAlt(Cd("PD")), 3);
}

TEST(Knowledge, LastCardsOfASuitSpreadOverTheCandidates) {
  Table t;
  t.b.leader = 0;
  // Herz as a plain suit has 6 cards in the double deck (As and Koenig twice, 9 twice).
  t.Played("HA", true);
  t.Played("HK", true);
  t.Played("H9");  // one Herz 9 left
  t.b.trickCards[0] = Cd("H9");
  t.b.decidingSeat = 0;
  t.b.UpdateKnowledgeAfterCard();
  for (int s = 1; s < 4; ++s) EXPECT_EQ(t.b.knowledge[s].voidPercent[kHerz], 67) << s;
  Table two;
  two.b.leader = 0;
  two.Played("HA", true);
  two.Played("HK");
  two.Played("H9");
  two.b.trickCards[0] = Cd("H9");
  two.b.decidingSeat = 0;
  two.b.UpdateKnowledgeAfterCard();
  for (int s = 1; s < 4; ++s) EXPECT_EQ(two.b.knowledge[s].voidPercent[kHerz], 34) << s;
}

TEST(Knowledge, HighValuesForASeatThatHoldsTheSuitAreLowered) {
  Table t;
  t.b.seats[1].counts[kPik] = 2;
  for (int i = 0; i < 3; ++i) t.b.SetSuitEstimate(1, 50, kPik);
  EXPECT_EQ(t.b.knowledge[1].voidPercent[kPik], 30);  // the counter passed 5
  EXPECT_EQ(t.b.knowledge[1].adjustCounter, 6);
}

TEST(PlainCardSurplus, PlainCardsBeyondTheSureTricksOfEachSuit) {
  Table t;
  // A hand evaluated for the normal game: every plain card of a suit with
  // both Asse and both Tens is sure, a lone As is not.
  const auto hand = Cards({"PA", "PA", "P10", "P10", "HA", "H9", "XK", "KA", "XD", "PD", "HB", "H10"});
  for (int i = 0; i < 12; ++i) t.b.seats[2].hand[i] = hand[i];
  t.b.AnalyseHand(2, 12, t.b.Game());
  int total = -1;
  const int surplus = t.b.PlainCardSurplus(2, &total);
  int plain = 0, sure = 0;
  for (int s = 0; s < 4; ++s) plain += t.b.seats[2].counts[s], sure += t.b.seats[2].evaluations[s].sureTricks;
  EXPECT_EQ(total, plain);
  EXPECT_EQ(total, 7);  // Pik As, As, 10, 10; Herz As, 9; Kreuz Koenig
  EXPECT_EQ(surplus, plain - sure);
  EXPECT_GE(sure, 4);
  EXPECT_LT(surplus, total);
  // Set counts: the surplus is the difference suit by suit.
  SeatRecord& r = t.b.seats[1];
  const int16_t counts[4] = {3, 0, 2, 1};
  const int16_t sureTricks[4] = {1, 0, 2, 0};
  for (int s = 0; s < 4; ++s) r.counts[s] = counts[s], r.evaluations[s].sureTricks = sureTricks[s];
  r.counts[kTrumpSuit] = 6;
  EXPECT_EQ(t.b.PlainCardSurplus(1, &total), 3);
  EXPECT_EQ(total, 6);
  EXPECT_EQ(t.b.PlainCardSurplus(4, &total), 0);
  EXPECT_EQ(total, 0);
}
