/*
 * Checks the card rules that depend on the game kind: which cards are trumps and in what order,
 * who wins a trick, what counts as a solo, how many points a party still needs, and how Laufende
 * are counted. Each test sets the game on a Table first, because IsTrump, CardBeats and the trick
 * winner take no game argument and answer for the game on the table. State such as leader, trick
 * cards or party seats is then written straight into the brain, without playing cards up to that
 * point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schaf_fixture.h"

using namespace schaftest;

namespace {

struct TrumpCase {
  const char* name;
  // The value 4 means that no suit is trump, as in Wenz or Betteln.
  int trumpSuit;
  uint32_t kind;
  int trumps;                     // trumps in the deck
  // Trumps and plain suits must add up to 32 cards: a Rufspiel has 14 + 3 * 6, a Wenz 4 + 4 * 7, a
  // Farb-Wenz 11 + 3 * 7.
  int plainPerSuit;               // cards of a plain suit
  // Betteln has no trumps, and 0, which is no card, says so.
  Card lowestTrump;
  // The list may skip cards, as Farbsolo Eichel goes from the Eichel Ober straight to the Schellen
  // Ober; only the relative order counts.
  std::vector<Card> highToLow;    // the top of the trump order, highest first
  std::vector<Card> notTrumps;
};

const std::vector<TrumpCase>& TrumpCases() {
  // Being static, the table outlives the call, so the returned reference stays valid.
  static const std::vector<TrumpCase> cases = {
      {"Rufspiel", H, kRufspiel, 14, 6, C(H, k7),
       {C(E, O), C(G, O), C(H, O), C(S, O), C(E, U), C(G, U), C(H, U), C(S, U), C(H, A), C(H, Z), C(H, K), C(H, k9)},
       {C(E, A), C(S, Z), C(G, K)}},
      {"Farbsolo Eichel", E, kFarbsolo, 14, 6, C(E, k7), {C(E, O), C(S, O), C(E, U), C(S, U), C(E, A), C(E, Z)},
       {C(H, A), C(H, Z)}},
      {"reines Farbsolo", G, kReinesFarbsolo, 8, 8, C(G, k7), {C(G, A), C(G, Z), C(G, K), C(G, O), C(G, U), C(G, k9)},
       {C(E, O), C(S, U), C(H, A)}},
      {"Wenz", 4, kWenz, 4, 7, C(S, U), {C(E, U), C(G, U), C(H, U), C(S, U)}, {C(E, O), C(H, A), C(S, k7)}},
      {"Geier", 4, kGeier, 4, 7, C(S, O), {C(E, O), C(G, O), C(H, O), C(S, O)}, {C(E, U), C(G, A)}},
      {"Farb-Wenz Eichel", E, kFarbWenz, 11, 7, C(E, k7),
       {C(E, U), C(G, U), C(H, U), C(S, U), C(E, A), C(E, Z), C(E, K), C(E, O), C(E, k9), C(E, k8), C(E, k7)},
       {C(G, O), C(H, Z)}},
      {"Farb-Geier Schellen", S, kFarbGeier, 11, 7, C(S, k7), {C(E, O), C(G, O), C(H, O), C(S, O), C(S, A), C(S, Z), C(S, K), C(S, U)},
       {C(E, U)}},
      {"Wenz-Koenig", 4, kWenzKoenig, 8, 6, C(S, K), {C(E, U), C(S, U), C(E, K), C(S, K)}, {C(E, O), C(H, A)}},
      {"Geier-Wenz", 4, kGeierWenz, 8, 6, C(S, U), {C(E, O), C(S, O), C(E, U), C(S, U)}, {C(E, K)}},
      {"Wenz-Geier", 4, kWenzGeier, 8, 6, C(S, O), {C(E, U), C(S, U), C(E, O), C(S, O)}, {C(E, K)}},
      {"Koenig-Solo", 4, kKoenigSolo, 4, 7, C(S, K), {C(E, K), C(G, K), C(H, K), C(S, K)}, {C(E, O), C(E, U)}},
      {"Geier-Wenz-Koenig", 4, kGeierWenzKoenig, 12, 5, C(S, K), {C(E, O), C(S, O), C(E, U), C(S, U), C(E, K), C(S, K)},
       {C(E, A)}},
      {"Sie", H, kSie, 14, 6, C(H, k7), {C(E, O), C(S, U), C(H, A)}, {C(E, A)}},
      {"Betteln", 4, kBetteln, 0, 8, 0, {}, {C(E, O), C(H, U), C(S, A)}},
  };
  return cases;
}

// The trump count is reached in two ways, from SuitSizeInDeck and by asking IsTrump about the
// whole deck, so a change to only one of them shows up.
TEST(SchafkopfCardRules, TrumpsOrderAndSizesOfEveryGameKind) {
  for (const TrumpCase& c : TrumpCases()) {
    SCOPED_TRACE(c.name);
    Table t;
    t.Game(c.trumpSuit, c.kind);
    SchafkopfBrain& b = t.B();
    EXPECT_EQ(b.SuitSizeInDeck(brain::kTrumpSuit, c.trumpSuit, c.kind), c.trumps);
    // The plain suit must not be the trump suit, so Gras steps in when Herz is trump.
    const int plain = c.trumpSuit == H ? G : H;
    EXPECT_EQ(b.SuitSizeInDeck(plain, c.trumpSuit, c.kind), c.plainPerSuit);
    EXPECT_EQ(b.LowestTrumpCard(c.trumpSuit, c.kind), c.lowestTrump);
    int trumps = 0;
    for (int code = 1; code <= 32; ++code) trumps += b.IsTrump(static_cast<Card>(code));
    EXPECT_EQ(trumps, c.trumps);
    for (size_t i = 0; i < c.highToLow.size(); ++i) {
      EXPECT_TRUE(b.IsTrump(c.highToLow[i])) << "card " << int(c.highToLow[i]);
      // Every pair is tested and not just neighbours, in both directions, so two cards that each
      // beat the other would fail as well.
      for (size_t j = i + 1; j < c.highToLow.size(); ++j) {
        EXPECT_TRUE(b.CardBeats(c.highToLow[i], c.highToLow[j])) << int(c.highToLow[i]) << " over " << int(c.highToLow[j]);
        EXPECT_FALSE(b.CardBeats(c.highToLow[j], c.highToLow[i])) << int(c.highToLow[j]) << " under " << int(c.highToLow[i]);
      }
    }
    for (Card x : c.notTrumps) EXPECT_FALSE(b.IsTrump(x)) << "card " << int(x);
  }
}

struct TrickCase {
  const char* name;
  int trumpSuit;
  uint32_t kind;
  int leader;
  // The index is the seat and not the order of play; with leader 3 the card at index 3 was led and
  // the one at index 2 came last.
  Card cards[4];  // by seat
  int winner;
};

// In the third case seat 3 leads the Gras 9. The Schellen As of seat 2 is neither trump nor of the
// led suit, so the Gras 10 of seat 0 wins over the Koenig.
TEST(SchafkopfCardRules, TrickWinners) {
  const std::vector<TrickCase> cases = {
      {"Rufspiel: Herz trumps a plain As", H, kRufspiel, 0, {C(E, A), C(E, Z), C(H, k7), C(E, K)}, 2},
      {"Rufspiel: Ober over Unter", H, kRufspiel, 1, {C(S, U), C(E, U), C(S, O), C(H, A)}, 2},
      {"Rufspiel: plain suit, highest wins", H, kRufspiel, 3, {C(G, Z), C(G, K), C(S, A), C(G, k9)}, 0},
      {"Wenz: Ober is a plain card", 4, kWenz, 0, {C(E, O), C(E, K), C(E, Z), C(E, k9)}, 2},
      {"Wenz: Schellen Unter trumps", 4, kWenz, 0, {C(G, A), C(S, U), C(G, Z), C(G, K)}, 1},
      {"Geier: Eichel Ober tops all", 4, kGeier, 2, {C(S, O), C(E, O), C(H, A), C(G, O)}, 1},
      {"Betteln: Unter beats the 10", 4, kBetteln, 0, {C(H, Z), C(H, U), C(H, k9), C(H, k8)}, 1},
      {"Betteln: an off-suit card never wins", 4, kBetteln, 1, {C(S, A), C(H, k7), C(E, O), C(H, k8)}, 3},
      {"Betteln: As over Koenig", 4, kBetteln, 0, {C(G, K), C(G, A), C(G, O), C(G, Z)}, 1},
      {"Farb-Wenz: Unter over the trump As", G, kFarbWenz, 0, {C(G, A), C(S, U), C(E, A), C(G, Z)}, 1},
  };
  for (const TrickCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.Game(c.trumpSuit, c.kind);
    SchafkopfBrain& b = t.B();
    b.leader = static_cast<int16_t>(c.leader);
    for (int s = 0; s < 4; ++s) b.trickCards[s] = c.cards[s];
    // The seat before the leader plays last, so passing it has the whole trick judged.
    EXPECT_EQ(b.CurrentTrickWinner(b.PreviousSeat(c.leader)), c.winner);
  }
}

TEST(SchafkopfCardRules, WenzPutsTheOberInItsSuitBetweenKoenigAndNine) {
  Table t;
  t.Game(4, kWenz);
  SchafkopfBrain& b = t.B();
  EXPECT_EQ(b.NextLowerCard(C(E, K)), C(E, O));
  EXPECT_EQ(b.NextLowerCard(C(E, O)), C(E, k9));
  // The Unter are trumps in a Wenz, so the next lower card lies in another suit, not in Eichel.
  EXPECT_EQ(b.NextLowerCard(C(E, U)), C(G, U));
  EXPECT_EQ(b.NextLowerCard(C(S, U)), -1) << "the Schellen Unter is the lowest trump";
}

// The Ober has lost its trump rank of its own and ranks between Koenig and 9 of Eichel, so it
// falls in class 2, below any Unter in class 3 and above the 8 in class 1.
TEST(SchafkopfCardRules, FarbWenzEichelHasElevenTrumpsAndItsOberIsMiddleClass) {
  Table t;
  t.Game(E, kFarbWenz);
  EXPECT_EQ(t.B().CardClassForGame(C(E, O)), 2);
  EXPECT_EQ(t.B().CardClassForGame(C(G, U)), 3);
  EXPECT_EQ(t.B().CardClassForGame(C(E, k8)), 1);
}

// A Rufspiel is no solo, but the same kind with the all-passed flag is one, so the flags must be
// looked at along with the kind. IsSoloGame reads the table's game while IsKindPredicate gets the
// kind passed in, and both must agree.
TEST(SchafkopfCardRules, SoloGamesAndKindPredicate) {
  const std::vector<std::pair<uint32_t, bool>> cases = {
      {0, false}, {kRufspiel, false}, {kRufspiel | kAssessedFlag, false}, {kReinesFarbsolo, true},
      {kFarbsolo, true}, {kWenz, true}, {kBetteln, true}, {kGeierWenzKoenig, true}, {kPartnerCardGame, false},
      {kSie, true}, {kAllPassedFlag | kRufspiel, true}, {kFarbsolo | kToutFlag, true}};
  for (const auto& [kind, solo] : cases) {
    Table t;
    t.Game(H, kind);
    EXPECT_EQ(t.B().IsSoloGame(), solo) << std::hex << kind;
    EXPECT_EQ(t.B().IsKindPredicate(kind), solo) << std::hex << kind;
  }
}

TEST(SchafkopfCardRules, PointsNeededAndThresholds) {
  Table t;
  t.Game(H, kFarbsolo | kToutFlag);
  SchafkopfBrain& b = t.B();
  b.partyTable[0] = 0;
  b.seats[0].partyFlag = 1;
  // The declarer stands in entry 0 of the party table and the three opponents follow in entries 1
  // to 3.
  for (int s = 1; s < 4; ++s) b.partyTable[s + 1] = static_cast<int16_t>(s);
  b.reList[0] = 0;
  // The -1 ends the list after the lone declarer.
  b.reList[1] = -1;
  b.decidingSeat = 1;
  b.pointsTaken[1] = 80;
  EXPECT_EQ(b.PointsNeeded(1), 1) << "one trick breaks a Tout, whatever the points";
  b.pointsTaken[0] = 100;
  // A Tout asks for all 120 points, so 20 are missing after 100.
  EXPECT_EQ(b.PointsNeeded(0), 20);
  t.Game(H, kRufspiel);
  b.partyTable[0] = 0;
  b.partyTable[1] = 2;
  b.seats[0].partyFlag = b.seats[2].partyFlag = 1;
  b.reList[0] = 0;
  b.reList[1] = 2;
  b.pointsTaken[0] = 30;
  b.pointsTaken[2] = 30;
  // The points of both partners count together: 30 + 30 makes 60, one short of the 61 needed to
  // win.
  EXPECT_EQ(b.PointsNeeded(0), 1);
  // Both results are half the number rounded down, plus one: 121 gives 60 + 1 and 90 gives 45 + 1.
  EXPECT_EQ(b.ScalePointThreshold(121), 61);
  EXPECT_EQ(b.ScalePointThreshold(90), 46);
}

TEST(SchafkopfCardRules, TricksLeftCountsTheCurrentTrick) {
  Table t;
  t.Game(H, kRufspiel);
  t.B().trickNumber = 1;
  // Tricks count from 1, so the result is 9 minus the trick number: 8 in the first trick and 1 in
  // the last.
  EXPECT_EQ(t.B().TricksLeft(), 8);
  t.B().trickNumber = 8;
  EXPECT_EQ(t.B().TricksLeft(), 1);
}

struct LaufendeCase {
  const char* name;
  uint32_t kind;
  int trumpSuit;
  std::vector<Card> declarer;
  std::vector<Card> partner;  // holds the called As (Gras)
  // Positive is the unbroken run of top trumps the party holds, negative the run it lacks. Eichel,
  // Gras and Schellen Ober give 2, since the missing Herz Ober ends the run; a party whose best
  // trump is the Herz Ober lacks two and gets -2.
  int expected;
};

// In the last case the party holds all eight Ober and Unter and then Herz As, 10, Koenig and 9,
// which makes 8 + 4 = 12; the missing Herz 8 ends the run.
TEST(SchafkopfCardRules, CountLaufende) {
  const std::vector<LaufendeCase> cases = {
      {"Eichel, Gras and Schellen Ober: two", kRufspiel, H, {C(E, O), C(G, O), C(S, O), C(S, k7)}, {C(G, A)}, 2},
      {"Herz Ober without the two above: minus two", kRufspiel, H, {C(H, O), C(S, k7)}, {C(G, A), C(S, O)}, -2},
      {"the partner's Ober counts", kRufspiel, H, {C(E, O), C(H, O)}, {C(G, A), C(G, O)}, 3},
      {"Wenz: the four Unter", kWenz, 4, {C(E, U), C(G, U), C(H, U), C(S, U)}, {}, 4},
      {"into the trump suit", kFarbsolo, E,
       {C(E, O), C(G, O), C(H, O), C(S, O), C(E, U), C(G, U), C(H, U), C(S, U)}, {}, 8},
      {"reines Farbsolo: As, 10, Koenig", kReinesFarbsolo, S, {C(S, A), C(S, Z), C(S, K), C(S, U)}, {}, 3},
      {"only the lowest Unter of the top: minus seven", kRufspiel, H, {C(S, U), C(H, A)}, {C(G, A)}, -7},
      // All eight Ober and Unter with the party: the run goes on through
      // Herz As, 10, Koenig and 9 wherever the two hold them, the caller's
      // 9 counted after the partner's 10 and Koenig.
      {"the party's Herz cards in turn after all Ober and Unter", kRufspiel, H,
       {C(E, O), C(G, O), C(H, O), C(S, O), C(H, A), C(H, k9)},
       {C(G, A), C(E, U), C(G, U), C(H, U), C(S, U), C(H, Z), C(H, K)}, 12},
  };
  for (const LaufendeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.Game(c.trumpSuit, c.kind);
    // Emptying all four hands first leaves seats 1 and 3 without cards, so only seats 0 and 2 can
    // add to the count.
    for (int s = 0; s < 4; ++s) t.Hand(s, {});
    t.Hand(0, c.declarer);
    t.Hand(2, c.partner);
    // The called suit ties seat 2, which holds the Gras As, to the declarer; -1 stands for a solo
    // without a partner.
    EXPECT_EQ(t.B().CountLaufende(0, c.partner.empty() ? -1 : G), c.expected);
  }
}

}  // namespace
