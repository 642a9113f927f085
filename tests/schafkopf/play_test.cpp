#include <gtest/gtest.h>

#include <vector>

#include "schaf_fixture.h"

using namespace schaftest;

namespace {

// A position in the middle of a deal: the game, all four hands, the leader
// and the cards already lying in the trick (in playing order from the
// leader). Trick number 1 unless given.
struct Position {
  int trumpSuit;
  uint32_t kind;
  int declarer;
  int partner;  // -1: unknown or none
  std::vector<std::vector<Card>> hands;
  int leader;
  std::vector<Card> trick;
  int trickNumber = 1;
  CalledCard call = {};
};

void Arrange(Table& t, const Position& p) {
  t.game.NewDeal(false);
  SchafkopfBrain& b = t.B();
  b.SetGame(brain::GameChoice{p.trumpSuit, p.kind});
  for (int s = 0; s < 4; ++s) t.Hand(s, p.hands[s]);
  b.called = p.call;
  b.partyTable[0] = static_cast<int16_t>(p.declarer);
  for (int s = 0; s < 4; ++s) {
    b.seats[s].partyFlag = s == p.declarer || s == p.partner;
    if (p.call.suit >= 0 && t.B().SeatHoldsCard(s, C(p.call.suit, A))) b.seats[s].partyFlag = 1;
  }
  if (b.IsSoloGame()) {
    b.soloist = p.declarer;
    int k = 2;
    for (int s = 0; s < 4; ++s)
      if (s != p.declarer) b.partyTable[k++] = static_cast<int16_t>(s);
  } else {
    b.soloist = -1;
  }
  t.game.gameSettled = 1;
  b.trickNumber = static_cast<int16_t>(p.trickNumber);
  for (int s = 0; s < 4; ++s) b.InitTopCards(s);
  b.leader = static_cast<int16_t>(p.leader);
  int seat = p.leader;
  for (Card c : p.trick) {
    ASSERT_TRUE(b.PlayCardCode(seat, c, brain::kPersonReason)) << "seat " << seat << " card " << int(c);
    seat = (seat + 1) % 4;
  }
}

// The computer's card for the seat to play, and its reason code.
std::pair<int, int> Move(Table& t, const Position& p) {
  SchafkopfBrain& b = t.B();
  const int seat = (p.leader + static_cast<int>(p.trick.size())) % 4;
  b.BeginTurn(seat);
  if (!b.ComputerMove(seat)) return {0, -1};
  const uint8_t* log = b.Log(seat);
  int reason = -1;
  if (log) {
    const int n = platform::LoadI16(log, 0);
    if (n > 0) reason = log[brain::kLogEntryOffset + 2 * (n - 1) + 1];
  }
  return {b.trickCards[seat], reason};
}

TEST(SchafkopfPlay, TheHolderOfTheCalledAsPlaysItWhenTheCalledSuitIsLed) {
  Table t;
  const Position p{H, kRufspiel, 0, -1,
                   {{C(G, k7), C(E, O), C(H, U), C(S, A), C(S, k9), C(E, k7), C(H, A), C(H, k8)},
                    {C(G, Z), C(S, O), C(H, k7), C(S, Z), C(S, K), C(E, k8), C(E, k9), C(H, K)},
                    {C(G, A), C(G, k8), C(G, k9), C(G, O), C(H, O), C(S, k7), C(S, k8), C(E, A)},
                    {C(G, K), C(E, U), C(G, U), C(S, U), C(E, Z), C(E, K), C(H, Z), C(H, k9)}},
                   0, {C(G, k7), C(G, Z)}, 1, CalledCard{G, 1, 8}};
  Arrange(t, p);
  const auto [card, reason] = Move(t, p);
  EXPECT_EQ(card, C(G, A));
  EXPECT_EQ(reason, kReasonCalledAce);
}

TEST(SchafkopfPlay, AVoidSeatWithoutTrumpsNeverTrumps) {
  Table t;
  const Position p{H, kRufspiel, 1, 3,
                   {{C(S, A), C(S, Z), C(S, K), C(S, k9), C(E, A), C(E, Z), C(E, K), C(E, k9)},
                    {C(G, A), C(G, Z), C(E, O), C(G, O), C(H, O), C(S, O), C(E, U), C(G, U)},
                    {C(G, K), C(G, k9), C(G, k8), C(G, k7), C(H, A), C(H, Z), C(H, K), C(H, k9)},
                    {C(H, U), C(S, U), C(H, k8), C(H, k7), C(S, k8), C(S, k7), C(E, k8), C(E, k7)}},
                   2, {C(G, K), C(H, k7)}, 3};
  // Seat 3 trumped the Gras lead; seat 0 holds neither Gras nor a trump.
  Arrange(t, p);
  const auto [card, reason] = Move(t, p);
  ASSERT_NE(card, 0);
  EXPECT_FALSE(t.B().IsTrump(static_cast<Card>(card)));
}

TEST(SchafkopfPlay, BettelnDeclarerLeadsBelowItsSecondCardOnlyWhenFewAreOut) {
  // Herz 7 and 9 rate Herz 2.0; with more than two Herz out the rating
  // points back at the 7.
  Table t;
  t.Game(4, kBetteln);
  t.Hand(0, {C(H, k7), C(H, k9), C(S, k7), C(S, k8), C(S, k9), C(S, Z), C(S, U), C(S, O)});
  SchafkopfBrain& b = t.B();
  b.decidingSeat = 0;
  SchafkopfBrainRules::TrumpTable table;
  b.FillTrumpTable(0, table);
  int16_t index = -1;
  EXPECT_EQ(b.RateSuit(0, H, &index, table), 2.0f);
  EXPECT_EQ(b.seats[0].hand[index], C(H, k7)) << "six Herz are out";
}

TEST(SchafkopfPlay, PlayHighestBelowPlaysUnderTheBestCardOrItsHighest) {
  struct Case {
    const char* name;
    Card best;
    Card expected;
  };
  const std::vector<Case> cases = {
      {"every card above the best one: the lowest", C(G, k7), C(G, k8)},
      {"every card below the best one (a trump): the highest", C(E, O), C(G, A)},
      {"the highest below the best one", C(G, K), C(G, k9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.Game(H, kAllPassedFlag | kRufspiel);
    t.Hand(1, {C(G, k8), C(G, k9), C(G, A), C(E, k7), C(E, k8), C(S, k7), C(S, k8), C(S, k9)});
    for (int s : {0, 2, 3}) t.Hand(s, {C(H, k7)});
    SchafkopfBrain& b = t.B();
    b.trickNumber = 1;
    b.leader = 0;
    b.trickCards[0] = c.best;
    b.decidingSeat = 1;
    ASSERT_TRUE(b.PlayHighestBelow(1, G, c.best));
    EXPECT_EQ(b.trickCards[1], c.expected);
  }
}

TEST(SchafkopfPlay, NoSubstituteCardUnderTheCalledAceRules) {
  Table t;
  t.Game(H, kRufspiel);
  SchafkopfBrain& b = t.B();
  t.Hand(0, {C(G, k9), C(E, A), C(E, k7), C(S, K), C(H, U), C(E, O), C(H, k7), C(H, k8)});
  b.called = CalledCard{G, 1, 8};
  b.partyTable[0] = 0;
  b.trickNumber = 2;
  b.leader = 1;
  b.trickCards[1] = C(S, A);
  int place = 0;
  EXPECT_EQ(b.SubstituteCard(0, C(G, k9), &place, C(S, A)), -1);
  t.Rule(R::kRuleSet, 1);
  t.Hand(0, {C(G, k9), C(E, A), C(E, k7), C(H, U), C(E, O), C(H, k7), C(H, k8), C(H, k9)});
  EXPECT_EQ(b.SubstituteCard(0, C(G, k9), &place, C(S, A)), C(E, k7))
      << "the USA rules keep the declarer's last called card: the lowest other card goes instead";
  EXPECT_EQ(b.seats[0].hand[place], C(E, k7));
}

TEST(SchafkopfPlay, HighTrumpSuitCardOnlyBelowTheTrumpSuitAs) {
  Table t;
  t.Game(H, kRufspiel);
  SchafkopfBrain& b = t.B();
  t.Hand(2, {C(H, A), C(H, Z), C(S, k7), C(S, k8), C(E, k7), C(E, k8), C(G, k7), C(G, k8)});
  for (int s : {0, 1, 3}) t.Hand(s, {C(S, k9)});
  // Seat 2 plays last, so no opponent plays after it.
  b.trickNumber = 1;
  b.leader = 3;
  b.decidingSeat = 2;
  b.trickCards[3] = C(S, U);
  b.trickCards[0] = C(S, k9);
  b.trickCards[1] = C(E, k9);
  EXPECT_FALSE(b.PlayHighTrumpSuitCard(2, C(S, U))) << "an Unter beats the trump suit's As";
  b.trickCards[3] = C(H, K);
  ASSERT_TRUE(b.PlayHighTrumpSuitCard(2, C(H, K)));
  EXPECT_EQ(b.trickCards[2], C(H, A));
}

}  // namespace

namespace {

// A Wenz declarer without Unter left and without the led suit throws off its
// cheapest card in every seat of the trick, never its As or 10 onto a trick
// the other side wins.
TEST(SchafkopfPlay, ASoloDeclarerWithoutTrumpsThrowsItsCheapestCard) {
  struct Case {
    const char* name;
    int leader;
    std::vector<Card> trick;
  };
  const std::vector<Case> cases = {
      {"second, behind the Schellen As", 0, {C(S, A)}},
      {"third, behind the Schellen 10 and As", 3, {C(S, Z), C(S, A)}},
      {"fourth, behind the Schellen Koenig, 10 and As", 2, {C(S, K), C(S, Z), C(S, A)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    const Position p{4, kWenz, 1, -1,
                     {{C(S, A), C(S, k7), C(E, U), C(G, U), C(H, U)},
                      {C(G, A), C(G, Z), C(E, A), C(E, Z), C(H, k8)},
                      {C(S, K), C(S, k8), C(S, k9), C(H, A), C(H, Z)},
                      {C(S, Z), C(S, O), C(E, K), C(E, O), C(S, U)}},
                     c.leader, c.trick, 4};
    Arrange(t, p);
    const auto [card, reason] = Move(t, p);
    EXPECT_EQ(card, C(H, k8)) << "reason " << reason;
  }
}

}  // namespace

namespace {

// Both parties of a Rufspiel known to every seat, as after the called suit
// was led.
void PartiesKnown(Table& t) {
  SchafkopfBrain& b = t.B();
  for (int s = 0; s < 4; ++s) b.AssignParty(s, b.seats[s].partyFlag != 0);
  for (int i = 0; i < 4; ++i)
    for (int s = 0; s < 4; ++s) b.SetOpinion(i, s, b.seats[i].partyFlag == b.seats[s].partyFlag ? 100 : -100);
}

// A Wenz declarer that already has its 61 points, void in the led suit and
// without trumps, behind the opponents' Schellen As (taken as safe for
// them): it throws its cheapest card, never its lone Gras 10, which would
// only add to the points the opponents take.
TEST(SchafkopfPlay, AVoidDeclarerWithoutTrumpsGivesNoFullCardToTheOpponents) {
  Table t;
  const Position p{4, kWenz, 1, -1,
                   {{C(S, A), C(E, U), C(G, U), C(H, U), C(H, A)},
                    {C(G, Z), C(E, A), C(E, K), C(E, k9), C(H, k8)},
                    {C(S, k8), C(S, k9), C(H, Z), C(H, K), C(G, K)},
                    {C(S, K), C(S, Z), C(S, O), C(E, O), C(S, U)}},
                   0, {C(S, A)}, 4};
  Arrange(t, p);
  SchafkopfBrain& b = t.B();
  b.pointsTaken[1] = 61;
  b.BeginTurn(1);
  b.UpdatePartyKnowledge(1);
  b.cardSafe = 1;
  ASSERT_TRUE(b.SoloCannotFollow(b.TrickWinningCard()));
  EXPECT_EQ(b.trickCards[1], C(H, k8));
}

// The partner holds a trump trick with an Ober that only one card still out
// can beat, an opponent plays after: close to the end the seat gives the
// trump its rules name instead of the plain trump choice.
TEST(SchafkopfPlay, UnderThePartnersOberNearTheEndTheSeatGivesItsNamedTrump) {
  struct Case {
    const char* name;
    int trickNumber;
    int seatKind;
    std::vector<std::vector<Card>> hands;
    Card expected;
    int reason;
  };
  const std::vector<Case> cases = {
      {"two tricks left, two trumps: the first card", 7, 5,
       {{C(S, k9), C(H, k9)}, {C(H, O), C(S, Z)}, {C(H, K), C(G, O)}, {C(S, k7), C(H, k8)}}, C(H, K),
       kReasonThrowFirst},
      {"three tricks left, three trumps, an expert: the most valuable trump", 6, 17,
       {{C(S, k9), C(H, k9), C(S, K)},
        {C(H, O), C(S, Z), C(G, k7)},
        {C(H, k7), C(H, Z), C(E, O)},
        {C(S, k7), C(H, k8), C(E, k7)}},
       C(H, Z), kReasonTrumpValue},
      {"the same with the Herz Koenig beside the 10", 6, 17,
       {{C(S, k9), C(H, k9), C(S, K)},
        {C(H, O), C(S, Z), C(G, k7)},
        {C(H, K), C(H, Z), C(E, O)},
        {C(S, k7), C(H, k8), C(E, k7)}},
       C(H, Z), kReasonTrumpValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    const Position p{H, kRufspiel, 1, 2, c.hands, 1, {C(H, O)}, c.trickNumber};
    Arrange(t, p);
    PartiesKnown(t);
    t.game.SetSeatKind(c.seatKind, 2);
    const auto [card, reason] = Move(t, p);
    EXPECT_EQ(card, c.expected);
    EXPECT_EQ(reason, c.reason);
  }
}

// Three tricks left, one low trump, void in a led suit that will not run
// round (the last seat is void in it): the expert trumps in with it rather
// than throw a card off.
TEST(SchafkopfPlay, ALoneLowTrumpTakesALedSuitThatDoesNotRun) {
  Table t;
  const Position p{H, kRufspiel, 2, 3,
                   {{C(S, k9), C(E, k9), C(H, k8)},
                    {C(G, K), C(S, Z), C(E, K)},
                    {C(G, k7), C(S, K), C(E, Z)},
                    {C(S, k7), C(E, k8), C(H, k7)}},
                   1, {C(G, K), C(G, k7)}, 6};
  Arrange(t, p);
  PartiesKnown(t);
  t.B().knowledge[0].voidPercent[G] = 100;
  const auto [card, reason] = Move(t, p);
  EXPECT_EQ(card, C(H, k7)) << "reason " << reason;
}

// The open partner-card game, the soloist leads a trump: an expert holding
// the top trump takes with it, unless the table's rule that a second Herz
// 10 beats the first is on; then it follows with its most valuable trump.
TEST(SchafkopfPlay, TheOpenPartnerCardGameKeepsTheTopTrumpUnderTheHerzTenRule) {
  for (const bool rule : {false, true}) {
    SCOPED_TRACE(rule ? "rule on" : "rule off");
    Table t;
    t.doko[platform::DoppelkopfRules::kSecondHerzTenWins] = rule ? 1 : 0;
    const Position p{H, kPartnerCardGame, 0, -1,
                     {{C(H, k7), C(H, k8), C(S, A), C(S, Z), C(G, A), C(G, Z), C(E, A), C(E, Z)},
                      {C(E, O), C(H, k9), C(H, K), C(S, K), C(S, k9), C(G, K), C(G, k9), C(E, K)},
                      {C(G, O), C(H, Z), C(H, A), C(S, k8), C(S, k7), C(G, k8), C(G, k7), C(E, k9)},
                      {C(S, O), C(H, O), C(E, U), C(G, U), C(H, U), C(S, U), C(E, k8), C(E, k7)}},
                     0, {C(H, k7)}, 1};
    Arrange(t, p);
    t.B().soloist = 0;
    ASSERT_TRUE(t.B().IsUnresolvedHochzeit());
    const auto [card, reason] = Move(t, p);
    EXPECT_EQ(card, rule ? C(H, K) : C(E, O)) << "reason " << reason;
  }
}

}  // namespace
