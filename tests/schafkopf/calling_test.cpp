/*
 * Hand-built tables check which As a Rufspiel declarer may call, which plays the called As
 * forbids, when a seat may double, and what a computer seat picks from telling or random hands.
 * The table-driven cases set rule values by their offset in the rule record, then the game, then
 * the hand, and question the brain behind the table. Each of those cases builds its own Table, so
 * no rule or card carries over to the next. Tests that deal at random seed the generator first, so
 * a failing deal can be repeated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schaf_fixture.h"

using namespace schaftest;

namespace {

struct CallCase {
  const char* name;
  std::vector<std::pair<int, int16_t>> rules;
  std::vector<Card> hand;
  // Entry i holds the suit number i when that suit may be called and -1 when not; the suits count
  // S 0, H 1, G 2, E 3.
  int16_t callable[4];
  bool any;
  int16_t fallback;
  int chosen;  // suit ChooseCalledSuit picks, -1 none
};

// In the first hand Schellen has one plain card and Gras two, both without their As, so both are
// callable and the shorter one, suit 0, is chosen. Eichel drops out because its As is in the hand,
// Herz because it is trump.
TEST(SchafkopfCalling, CallableSuitsAndTheChoice) {
  const std::vector<CallCase> cases = {
      {"a suit held without its As; fewest cards chosen", {},
       {C(S, k7), C(G, K), C(G, k9), C(E, A), C(E, O), C(H, U), C(H, A), C(H, k8)}, {0, -1, 2, -1}, true, 0, 0},
      {"the As of a suit makes it uncallable", {},
       {C(S, A), C(S, k7), C(G, A), C(G, k8), C(E, A), C(E, k7), C(E, O), C(H, U)}, {-1, -1, -1, -1}, false, 0, -1},
      {"fallback: a suit without any card may be called", {{54, 1}},
       {C(G, A), C(G, k8), C(E, A), C(E, k7), C(E, O), C(H, U), C(H, A), C(H, k7)}, {0, -1, -1, -1}, true, 1, 0},
      {"any suit but the trump suit", {{698, 1}},
       {C(G, A), C(G, k8), C(E, A), C(E, k7), C(E, O), C(H, U), C(H, A), C(H, k7)}, {0, -1, 2, 3}, true, 0, 0},
      {"Ober and Unter are no cards of their suit", {},
       {C(S, O), C(S, U), C(G, k7), C(G, k8), C(E, O), C(H, U), C(H, A), C(H, k7)}, {-1, -1, 2, -1}, true, 0, 2},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    for (const auto& [offset, value] : c.rules) t.Rule(offset, value);
    t.Game(H, kRufspiel);
    t.Hand(0, c.hand);
    // The list starts uninitialised, so CallableSuits must write all four entries, the -1 ones
    // included.
    int16_t list[4];
    int16_t fallback = 0;
    EXPECT_EQ(t.B().CallableSuits(0, list, &fallback), c.any);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list[i], c.callable[i]) << "suit " << i;
    EXPECT_EQ(fallback, c.fallback);
    CalledCard call;
    // The call is read only after a true result, since nothing here fixes its content when no suit
    // is found.
    EXPECT_EQ(t.B().ChooseCalledSuit(0, &call), c.chosen >= 0);
    if (c.chosen >= 0) {
      EXPECT_EQ(call.suit, c.chosen);
      EXPECT_EQ(call.rank, 8);
      // In each case with a choice the seat lacks the As of the chosen suit, even under rule 698,
      // which also makes suits callable whose As it holds.
      EXPECT_EQ(call.asNotHeld, 1);
    }
  }
}

struct PlayRuleCase {
  const char* name;
  std::vector<std::pair<int, int16_t>> rules;
  int leader;
  Card led;       // the leader's card, 0 when the seat itself leads
  int seat;
  std::vector<Card> hand;
  Card card;
  int trick;      // trick number
  int expected;
};

// The length of the suit decides whether the As is forced: holding As, 7 and 8 the seat may not
// play the 7, but with the 9 as a fourth card it may.
TEST(SchafkopfCalling, PlayRulesOfTheCalledAce) {
  // Seat 0 called the Gras As; the called suit was not led before.
  const std::vector<PlayRuleCase> cases = {
      {"the holder must play the As on the called suit", {}, 1, C(G, Z), 2,
       {C(G, A), C(G, k7), C(G, k8), C(E, O), C(H, U), C(S, A), C(S, k9), C(E, k7)}, C(G, k7), 1, kMustPlayCalledAce},
      {"the As itself is allowed", {}, 1, C(G, Z), 2,
       {C(G, A), C(G, k7), C(G, k8), C(E, O), C(H, U), C(S, A), C(S, k9), C(E, k7)}, C(G, A), 1, kPlayAllowed},
      {"with four cards of the suit it may run away", {}, 1, C(G, Z), 2,
       {C(G, A), C(G, k7), C(G, k8), C(G, k9), C(E, O), C(H, U), C(S, A), C(E, k7)}, C(G, k7), 1, kPlayAllowed},
      {"a holder leading the called suit", {}, 2, 0, 2,
       {C(G, A), C(G, k7), C(G, k8), C(E, O), C(H, U), C(S, A), C(S, k9), C(E, k7)}, C(G, k7), 1, kMustPlayCalledAce},
      {"not thrown off before the suit was led", {}, 1, C(S, Z), 2,
       {C(G, A), C(G, k7), C(E, O), C(H, U), C(E, A), C(E, k9), C(E, k8), C(E, k7)}, C(G, A), 1, kCalledAceNotThrownOff},
      {"in the last trick it may be thrown off", {}, 1, C(S, Z), 2, {C(G, A)}, C(G, A), 8, kPlayAllowed},
      {"the declarer may not lead the called suit first", {{708, 1}}, 0, 0, 0,
       {C(G, k9), C(E, O), C(H, U), C(S, A), C(S, k9), C(E, k7), C(H, A), C(H, k8)}, C(G, k9), 1,
       kDeclarerMayNotLeadCalledSuit},
      {"rules off: any card of the suit", {{94, 1}}, 1, C(G, Z), 2,
       {C(G, A), C(G, k7), C(G, k8), C(E, O), C(H, U), C(S, A), C(S, k9), C(E, k7)}, C(G, k7), 1, kPlayAllowed},
      {"not following suit is refused", {}, 1, C(G, Z), 2,
       {C(G, A), C(G, k7), C(G, k8), C(E, O), C(H, U), C(S, A), C(S, k9), C(E, k7)}, C(S, A), 1, kPlayRefused},
  };
  for (const PlayRuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    for (const auto& [offset, value] : c.rules) t.Rule(offset, value);
    t.Game(H, kRufspiel);
    SchafkopfBrain& b = t.B();
    // The 1 says the declarer does not hold the As itself; rank 8 is the As.
    b.called = CalledCard{G, 1, 8};
    b.partyTable[0] = 0;
    b.trickNumber = static_cast<int16_t>(c.trick);
    t.Hand(c.seat, c.hand);
    b.leader = static_cast<int16_t>(c.leader);
    // Card 0 stands for no card, so for a seat that leads the trick stays empty.
    if (c.led) b.trickCards[c.leader] = c.led;
    EXPECT_EQ(b.MayPlayRuleCode(c.seat, c.card), c.expected);
    // The yes/no form must agree with the rule code: every code other than kPlayAllowed is a
    // refusal.
    EXPECT_EQ(b.MayPlayCard(c.seat, c.card), c.expected == kPlayAllowed);
  }
}

// Rule 698 lets seat 0 call the Gras As from its own hand. Playing it shows that there is no
// partner, so the game turns into a solo with Herz still trump and the other three seats outside
// the declarer's party.
TEST(SchafkopfCalling, DeclarerPlayingTheCalledCardMakesAFarbsolo) {
  Table t;
  t.Rule(698, 1);
  t.Game(H, kRufspiel);
  SchafkopfBrain& b = t.B();
  t.Hand(0, {C(G, A), C(E, O), C(H, U), C(S, A), C(S, k9), C(E, k7), C(H, A), C(H, k8)});
  for (int s = 1; s < 4; ++s) t.Hand(s, {C(S, k7)});
  // The 0 marks that the declarer holds the called As itself.
  b.called = CalledCard{G, 0, 8};
  b.partyTable[0] = 0;
  b.trickNumber = 1;
  b.leader = 0;
  // The checks below only make sense once the card has been played, so a refusal ends the test
  // here.
  ASSERT_TRUE(b.PlayCardCode(0, C(G, A), brain::kPersonReason));
  EXPECT_EQ(b.Game().kind & kKindMask, kFarbsolo);
  EXPECT_EQ(b.Game().trumpSuit, H);
  EXPECT_EQ(b.soloist, 0);
  EXPECT_TRUE(b.IsSoloGame());
  for (int s = 1; s < 4; ++s) EXPECT_EQ(b.seats[s].partyFlag, 0);
}

TEST(SchafkopfCalling, DoublingIsRefusedInBettelnAllPassedPartnerCardGamesAndAfterTheFirstCard) {
  struct Case {
    const char* name;
    uint32_t kind;
    bool played;
    bool may;
  };
  const std::vector<Case> cases = {
      {"Rufspiel before any card", kRufspiel, false, true},
      {"after the seat's first card", kRufspiel, true, false},
      {"all passed", kAllPassedFlag | kRufspiel, false, false},
      {"partner-card game", kPartnerCardGame, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.Game(H, c.kind);
    // A 0 in the last slot leaves seven cards, which is how the hand looks after the seat's first
    // play.
    t.Hand(1, {C(E, O), C(G, O), C(H, O), C(S, O), C(E, U), C(G, U), C(H, U), c.played ? Card{0} : C(S, U)});
    EXPECT_EQ(t.B().MayDoubleNow(1), c.may);
  }
  Table t;
  t.Game(4, kBetteln);
  t.Hand(1, {C(E, O), C(G, O), C(H, O), C(S, O), C(E, U), C(G, U), C(H, U), C(S, U)});
  // Starting from 0 shows that DecideKontra itself writes the -1 when it declines.
  int kind = 0;
  EXPECT_FALSE(t.B().DecideKontra(1, &kind));
  EXPECT_EQ(kind, -1);
}

TEST(SchafkopfChoice, AllOberAndUnterAlwaysPlaySie) {
  Table t;
  // No game kind is left choosable, yet the hand of eight Ober and Unter must still come out as
  // Sie.
  platform::StoreU32(t.rules.data(), R::kChoosableGameKinds, 0);
  t.Game(H, 0);
  t.Hand(2, {C(E, O), C(G, O), C(H, O), C(S, O), C(E, U), C(G, U), C(H, U), C(S, U)});
  t.B().ChooseGame(2, false);
  EXPECT_EQ(t.B().seats[2].choice.kind & kKindMask, kSie);
}

TEST(SchafkopfChoice, TheDefaultRulesNeverRateFarbWenzFarbGeierOrBetteln) {
  Table t;
  t.Game(H, 0);
  for (int seed = 1; seed <= 20; ++seed) {
    platform::SeedRandom(static_cast<uint32_t>(seed));
    t.game.NewDeal(false);
    for (int s = 0; s < 4; ++s) {
      t.B().ChooseGame(s, true);
      // Twenty seeds with four seats give 80 hands, and on none of them may these candidates get a
      // rating above or below 0.
      for (int i = 7; i <= 14; ++i) EXPECT_EQ(t.B().ratings[s][i], 0) << "candidate " << i;
      EXPECT_EQ(t.B().ratings[s][19], 0);
    }
  }
}

// Each suit has two cards, so length cannot decide and the lowest suit number, Schellen with 0,
// must win.
TEST(SchafkopfChoice, AssessHandTakesTheLowestOfEquallyLongSuits) {
  Table t;
  t.Game(H, 0);
  t.Hand(1, {C(S, k7), C(S, k8), C(H, k7), C(H, k8), C(G, k7), C(G, k8), C(E, k7), C(E, k8)});
  t.B().AssessHand(1);
  const brain::GameChoice c = t.B().seats[1].choice;
  EXPECT_EQ(c.kind & kKindMask, kFarbsolo);
  EXPECT_EQ(c.trumpSuit, S);
  // The flag sits in the same word as the kind, which is why the kind is masked before it is
  // compared.
  EXPECT_NE(c.kind & kAssessedFlag, 0u);
}

TEST(SchafkopfChoice, UsaRulesWithTheFallbackNeverChooseTheRufspiel) {
  Table t;
  t.Rule(R::kRuleSet, 1);
  t.Rule(R::kPartnerCardFallback, 1);
  for (int seed = 1; seed <= 30; ++seed) {
    platform::SeedRandom(static_cast<uint32_t>(seed));
    t.game.NewDeal(false);
    for (int s = 0; s < 4; ++s) {
      // NewDeal supplies the hands, so 120 of them are tried without a fixed game being set first.
      t.B().ChooseGame(s, false);
      EXPECT_NE(t.B().seats[s].choice.kind & kKindMask, kRufspiel);
    }
  }
}

}  // namespace
