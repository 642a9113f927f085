// Positions in which the strong players once chose a card that their rules
// do not allow: a trump while the seat must follow a plain suit, a boss
// singleton thrown for a void, and the like. Each test plays the position
// through the real routines and checks the card and that nothing was refused.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "strong_test_support.h"

using namespace brain;
using namespace strong_test;
using skat_player::SkatBrain;


// ------------------------------------------------------------------ taking for the points still needed

TEST(StrongFaults, TakingForTheLastPointsUsesATrumpOnlyWhenTheSeatCannotFollow) {
  // Grand, trick 9: seat 2 leads the Pik 7, the declarer (seat 0) adds the
  // Pik 8, and seat 1 plays last, three points short of 60. With the Pik 10
  // in hand it must follow Pik; void in Pik it takes with its Bube.
  struct Case {
    const char* plain;  // seat 1's card beside the Herz Bube
    const char* card;   // the card it must play
    int reason;
  };
  const Case cases[] = {{"P10", "P10", 19}, {"K7", "HB", 20}};
  for (const Case& c : cases) {
    const std::vector<Card> hands[3] = {Cards({"P8", "KA"}), Cards({c.plain, "HB"}), Cards({"P7", "X7"})};
    DealtTable t(GameChoice{kTrumpSuit, kSkatGrand}, 0, hands, 12, 9);
    t.b.pointsTaken[2] = 57;
    t.Lead(2);
    t.Play(2, "P7");
    t.Play(0, "P8");
    t.b.BeginTurn(1);
    t.b.decidingSeat = 1;
    t.b.EvaluateHand(t.b.seats[1], t.b.Game().trumpSuit, t.b.Game().kind, 1, true);
    ASSERT_EQ(t.b.PointsNeeded(1) - t.b.TrickPoints(false), 3);
    EXPECT_TRUE(t.b.PlayForPointsNeeded(1, kPik, Cd("P8"))) << c.plain;
    EXPECT_EQ(t.b.trickCards[1], Cd(c.card)) << c.plain;
    EXPECT_EQ(t.LastReason(1), c.reason) << c.plain;
    EXPECT_EQ(t.b.refusedCardCount, 0) << "no card the seat may not play is chosen";
  }
}

// ------------------------------------------------------------------ throwing a singleton for a void

TEST(StrongFaults, TheDeclarerThrowsALowSingletonForAVoidButKeepsABossOne) {
  // Kreuz game, trick 5. Seat 1 leads the Herz Koenig, seat 2 adds the Herz
  // 7; the declarer (seat 0, last, void in Herz, three trumps) can trump.
  // His only Karo card is a singleton while the Karo 10, Koenig and Dame are
  // still in the other hands (more than the trick's points + 5) and only one
  // Karo card has been played. A small singleton
  // is thrown to ruff the Karo points later; the Karo As, the suit's top
  // card, is a trick of its own and stays.
  struct Case {
    const char* singleton;
    bool thrown;
  };
  const Case cases[] = {{"K8", true}, {"KA", false}};
  for (const Case& c : cases) {
    const std::vector<Card> hands[3] = {Cards({c.singleton, "XB", "XA", "X9", "P7", "P8"}),
                                        Cards({"HK", "K10", "K9", "H9", "P9", "PD"}),
                                        Cards({"H7", "KK", "KD", "K7", "P10", "PA"})};
    DealtTable t(GameChoice{kKreuz, kSkatSuit}, 0, hands, 17, 5);
    t.Lead(1);
    t.Play(1, "HK");
    t.Play(2, "H7");
    t.b.BeginTurn(0);
    t.b.decidingSeat = 0;
    const int p = t.b.TrickPoints(false);
    ASSERT_LT(p + 5, t.b.OutstandingPointsOfSuit(kKaro, 0)) << c.singleton;
    EXPECT_EQ(t.b.TrumpChoiceByPosition(0, p, 3), c.thrown) << c.singleton;
    if (c.thrown) EXPECT_EQ(t.b.trickCards[0], Cd(c.singleton));
    else EXPECT_EQ(t.b.trickCards[0], 0);
  }
}

TEST(StrongFaults, AStrongDeclarerVoidInTheLedSuitNeverThrowsItsBossSingleton) {
  // The same trick through the declarer's whole routine: whatever it plays,
  // the Karo As stays in the hand.
  const std::vector<Card> hands[3] = {Cards({"KA", "XB", "XA", "X9", "P7", "P8"}),
                                      Cards({"HK", "K10", "K9", "H9", "P9", "PD"}),
                                      Cards({"H7", "KK", "KD", "K7", "P10", "PA"})};
  for (int seatKind : {12, 17, 27}) {
    DealtTable t(GameChoice{kKreuz, kSkatSuit}, 0, hands, seatKind, 5);
    t.Lead(1);
    t.Play(1, "HK");
    t.Play(2, "H7");
    t.b.BeginTurn(0);
    ASSERT_TRUE(t.b.ComputerMove(0));
    EXPECT_NE(t.b.trickCards[0], Cd("KA")) << "seat kind " << seatKind;
    EXPECT_NE(t.b.trickCards[0], 0);
    EXPECT_EQ(t.b.refusedCardCount, 0);
  }
}
