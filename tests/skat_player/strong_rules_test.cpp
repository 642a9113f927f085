// The strong players' card-play rules one by one: a table per group of
// rules, a row per rule with the hands, the tricks so far and what is known,
// and the card the rule must choose (or that it plays nothing). A change to
// the game choice or to another rule must not move these cards.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "strong_test_support.h"

using namespace brain;
using namespace strong_test;
using skat_player::SkatBrain;

namespace {

constexpr GameChoice kKreuzGame{kKreuz, kSkatSuit};
constexpr GameChoice kGrandGame{kTrumpSuit, kSkatGrand};

struct EarlierTrick {
  int leader;
  std::vector<std::string_view> cards;  // from the leader on
};

// The declarer is seat 0; the seats are of kind 25 (core seat kind 17).
struct RuleRow {
  const char* rule;
  GameChoice game;
  std::vector<std::string_view> hands[3];
  std::vector<EarlierTrick> earlier;     // completed tricks, in order
  int leader;                            // of the current trick
  std::vector<std::string_view> trick;   // its cards so far, from the leader on
  int seat;                              // the seat the rule plays for
  std::function<bool(SkatBrain&, int)> apply;
  const char* expected;                  // nullptr: the rule plays nothing
  std::function<void(SkatBrain&)> known = nullptr;  // what is known beyond the cards
};

std::vector<Card> CardsOf(const std::vector<std::string_view>& names) {
  std::vector<Card> out;
  for (std::string_view n : names) out.push_back(Cd(n));
  return out;
}

// Deals the row, plays its earlier tricks and the current trick so far, and
// lets the seat decide with the rule.
void Check(const RuleRow& row) {
  SCOPED_TRACE(row.rule);
  const std::vector<Card> hands[3] = {CardsOf(row.hands[0]), CardsOf(row.hands[1]), CardsOf(row.hands[2])};
  DealtTable t(row.game, 0, hands, 17, 1);
  for (const EarlierTrick& e : row.earlier) t.PlayTrick(e.leader, e.cards);
  const int seat = t.PlayFrom(row.leader, row.trick);
  ASSERT_EQ(seat, row.seat) << "the rule's seat is the next to play";
  if (row.known) row.known(t.b);
  t.Decide(row.seat);
  const bool played = row.apply(t.b, row.seat);
  if (row.expected == nullptr) {
    EXPECT_FALSE(played);
    EXPECT_EQ(t.b.trickCards[row.seat], 0);
  } else {
    EXPECT_TRUE(played);
    EXPECT_EQ(t.b.trickCards[row.seat], Cd(row.expected)) << "expected " << row.expected;
  }
  EXPECT_EQ(t.b.refusedCardCount, 0) << "no card the seat may not play";
}

}  // namespace

// The shared sub-rules of the strong players' card play.
TEST(StrongSubRules, EachRuleChoosesItsCard) {
  const RuleRow rows[] = {
      {"LeadBareTen: the 10 alone in a suit nobody has played",
       kKreuzGame, {{"XB", "XA", "HD", "H9", "H8"}, {"H10", "P7", "P8", "K9"}, {"HA", "HK", "H7", "P9", "K7"}}, {},
       1, {}, 1, [](SkatBrain& b, int s) { return b.LeadBareTen(s); }, "H10"},
      {"LeadBareTen: not once a card of the suit was played",
       kKreuzGame, {{"XB", "XA", "HD", "H9", "H8"}, {"H10", "P7", "P8", "K9"}, {"HA", "HK", "P9", "K7"}}, {},
       1, {}, 1, [](SkatBrain& b, int s) { return b.LeadBareTen(s); }, nullptr},
      {"LeadBareAce: the As alone in a suit that likely runs",
       kKreuzGame, {{"XB", "XA", "HD", "H9", "H8"}, {"HA", "P7", "P8", "K9"}, {"H10", "HK", "H7", "P9", "K7"}}, {},
       1, {}, 1, [](SkatBrain& b, int s) { return b.LeadBareAce(s); }, "HA"},
      {"CashAceTen: As and 10 of a suit little played: the As",
       kKreuzGame, {{"XB", "XA", "P9", "PD", "H8"}, {"PA", "P10", "P7", "K9"}, {"PK", "P8", "H7", "K7"}}, {},
       1, {}, 1, [](SkatBrain& b, int s) { return b.CashAceTen(s); }, "PA"},
      {"ReturnPartnersSuit: the declarer after it, back in the suit the partner led",
       kKreuzGame,
       {{"P8", "PD", "XB", "XA", "H8"}, {"P7", "PK", "K9", "K8", "H7"}, {"PA", "P10", "P9", "K7", "HA"}},
       {{1, {"P7", "PA", "P8"}}}, 2, {}, 2, [](SkatBrain& b, int s) { return b.ReturnPartnersSuit(s); }, "P10"},
      {"KeepSingletons: keeps the low singleton of an unplayed suit, throws the lowest other card",
       kKreuzGame, {{"H7", "P9", "PD", "XB"}, {"P8", "K9", "KK"}, {"PA", "P10", "PK", "P7", "H8"}}, {},
       0, {"H7"}, 1, [](SkatBrain& b, int s) { return b.KeepSingletons(s); }, "K9"},
      {"FollowTakeCheaply: last to the trick, the lowest card that takes",
       kKreuzGame, {{"HD", "HK", "HA", "XB", "K7"}, {"H9", "H7", "P7", "K8"}, {"H8", "H10", "P8", "K9"}}, {},
       1, {"H9", "H8"}, 0, [](SkatBrain& b, int s) { return b.FollowTakeCheaply(s, Cd("H9"), 3); }, "HD"},
      {"FollowTakeCheaply: second with only the partner after it, the top of the run of that card",
       kKreuzGame, {{"H9", "H10", "XB", "K7"}, {"HD", "HK", "P7", "K8"}, {"HA", "H8", "P8", "K9"}}, {},
       0, {"H9"}, 1, [](SkatBrain& b, int s) { return b.FollowTakeCheaply(s, Cd("H9"), 2); }, "HK"},
      {"FollowTakeCheaply: second, an opponent after it: the lowest card that takes",
       kKreuzGame, {{"HD", "HK", "HA", "XB", "K7"}, {"H8", "H7", "P7", "K8"}, {"H9", "H10", "P8", "K9"}}, {},
       2, {"H9"}, 0, [](SkatBrain& b, int s) { return b.FollowTakeCheaply(s, Cd("H9"), 2); }, "HD"},
      {"FollowTakeCheaply: third with two cards of the suit: the higher, which takes",
       kKreuzGame, {{"HD", "H10", "XB", "K7"}, {"H9", "H7", "P7", "K8"}, {"H8", "HA", "P8", "K9"}}, {},
       1, {"H9", "H8"}, 0, [](SkatBrain& b, int s) { return b.FollowTakeCheaply(s, Cd("H9"), 3); }, "H10"},
      {"DiscardWithoutTrumps: without trumps, throws its singleton",
       kKreuzGame, {{"H7", "XB", "XA", "PD"}, {"P7", "KA", "K8"}, {"H8", "HA", "P9", "K9"}}, {},
       0, {"H7"}, 1, [](SkatBrain& b, int s) { return b.DiscardWithoutTrumps(s); }, "P7"},
      {"DiscardWithoutTrumps: not for a seat with a trump",
       kKreuzGame, {{"H7", "XB", "XA", "PD"}, {"P7", "KA", "X8"}, {"H8", "HA", "P9", "K9"}}, {},
       0, {"H7"}, 1, [](SkatBrain& b, int s) { return b.DiscardWithoutTrumps(s); }, nullptr},
      {"LeadToVoidSuit: with As suits to cash, the defender leads its low singleton first",
       kKreuzGame,
       {{"XB", "XA", "X10", "PK", "PD", "K7"}, {"H10", "H8", "K8", "K10", "P9"}, {"HA", "H9", "P8", "KA", "KK"}}, {},
       2, {}, 2, [](SkatBrain& b, int s) { return b.LeadToVoidSuit(s, false); }, "P8"},
  };
  for (const RuleRow& row : rows) Check(row);
}

TEST(StrongSubRules, DeclarerRuffableSuitsCountsTheShortSuitsNotKnownVoid) {
  // Seat 1's view: Karo is all in its hand; the declarer is known void in
  // Herz; two Pik are out, so the declarer can be made to follow Pik or ruff.
  const std::vector<Card> hands[3] = {Cards({"XB", "XA", "P9", "X8"}), Cards({"HA", "H10", "K8", "K9"}),
                                      Cards({"PD", "X7", "H8", "H9"})};
  DealtTable t(kKreuzGame, 0, hands, 17, 6);
  t.b.knowledge[0].voidPercent[kHerz] = 100;
  t.Lead(1);
  t.Decide(1);
  int suit1 = -1, suit2 = -1;
  EXPECT_EQ(t.b.DeclarerRuffableSuits(1, &suit1, &suit2), 2);
  EXPECT_EQ(suit1, kPik);
}

// The suit-game defenders' rules.
TEST(StrongDefenderRules, EachRuleChoosesItsCard) {
  const RuleRow rows[] = {
      {"the partner's trick is sure on a trump lead: the richest trump goes on, As first",
       kKreuzGame, {{"X9", "X7", "HK", "PK"}, {"XB", "PB", "H8", "P8"}, {"XA", "X10", "X8", "H7"}}, {},
       0, {"X9", "XB"}, 2, [](SkatBrain& b, int s) { (void)s; return b.DefenderFollowTrump(Cd("X9"), Cd("XB")); },
       "XA"},
      {"the partner's trick is sure in a plain suit, no opponent after: high in the suit",
       kKreuzGame, {{"H7", "H10", "XB", "P8"}, {"HA", "H9", "PA", "K8"}, {"HK", "H8", "P7", "K7"}}, {},
       0, {"H7", "HA"}, 2, [](SkatBrain& b, int s) { (void)s; return b.DefenderFollowPlain(Cd("H7"), Cd("HA")); },
       "HK"},
      {"ContinueAceSuit: the declarer after it, no other full card: on in the As suit",
       kKreuzGame,
       {{"H7", "HD", "XB", "XA", "P8"}, {"H8", "H10", "P9", "K8", "K9"}, {"HA", "HK", "H9", "P7", "K7"}},
       {{2, {"HA", "H7", "H8"}}}, 2, {}, 2, [](SkatBrain& b, int s) { return b.ContinueAceSuit(s); }, "HK"},
  };
  for (const RuleRow& row : rows) Check(row);
}

// A trump led by the declarer, the partner behind the seat and known void in
// trumps, the own side not strong: of two equally strong top trumps the
// higher goes; otherwise, with two trumps, the card the core's follow move
// picks, here the Dame rather than the As.
TEST(StrongDefenderRules, TrumpLedByTheDeclarerWithThePartnerBehind) {
  auto follow = [](SkatBrain& b, int s) { (void)s; return b.DefenderTrumpAfterOpponent(Cd("X9")); };
  auto partnerVoid = [](SkatBrain& b) { b.knowledge[2].voidPercent[kTrumpSuit] = 100; };
  const std::vector<std::string_view> partner = {"H8", "P8", "K8", "K9", "KD", "PD"};
  const RuleRow rows[] = {
      {"the two top Buben: the Kreuz Bube",
       kKreuzGame, {{"X9", "HB", "KB", "XA", "XK", "H10"}, {"XB", "PB", "H7", "P7", "K7", "HK"}, partner}, {},
       0, {"X9"}, 1, follow, "XB", partnerVoid},
      {"As and Dame below two Buben: the Dame",
       kKreuzGame, {{"X9", "XB", "PB", "X10", "XK", "H10"}, {"XA", "XD", "H7", "P7", "K7", "HK"}, partner}, {},
       0, {"X9"}, 1, follow, "XD", partnerVoid},
  };
  for (const RuleRow& row : rows) Check(row);
}

// The declarer void in the led suit, second in the trick, three points
// short of 61 in a poor trick: its one trump, the Kreuz Bube, is sure, and it
// takes the trick with it for the points it needs (reason 19, "taken with a
// sure card"), before any other trump choice.
TEST(StrongDeclarerRules, VoidDeclarerTakesWithItsSureTrumpForThePointsNeeded) {
  const std::vector<Card> hands[3] = {Cards({"XB", "PA", "P10", "K7", "K8"}), Cards({"H7", "H9", "P7", "K9", "X7"}),
                                      Cards({"H8", "HD", "P8", "KD", "X8"})};
  DealtTable t(kKreuzGame, 0, hands, 17, 1);
  t.PlayFrom(2, {"H8"});
  t.b.pointsTaken[0] = 58;
  t.Decide(0);
  ASSERT_EQ(t.b.PointsNeeded(0), 3);
  EXPECT_TRUE(t.b.DeclarerVoid(Cd("H8")));
  EXPECT_EQ(t.b.trickCards[0], Cd("XB"));
  EXPECT_EQ(t.LastReason(0), 19);
}

// The declarer's test of its last trump lead.
TEST(StrongDeclarerRules, TrumpLeadWentUnfollowedReadsTheLastTrick) {
  struct Case {
    const char* rule;
    std::vector<std::string_view> seat1;
    std::vector<std::string_view> trick;
    bool unfollowed;
  };
  const Case cases[] = {
      {"neither defender followed the trump", {"H7", "P7", "K8", "K9"}, {"XA", "H7", "H8"}, true},
      {"a defender followed with a trump", {"X7", "P7", "K8", "K9"}, {"XA", "X7", "H8"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const std::vector<Card> hands[3] = {Cards({"XA", "X9", "HA", "PK"}), CardsOf(c.seat1),
                                        Cards({"H8", "P8", "K7", "KA"})};
    DealtTable t(kKreuzGame, 0, hands, 17, 1);
    t.PlayTrick(0, c.trick);
    ASSERT_EQ(t.b.leader, 0) << "the declarer won the trump lead";
    EXPECT_EQ(t.b.TrumpLeadWentUnfollowed(0), c.unfollowed);
  }
}

// The Grand defenders' cashing rule.
TEST(StrongGrandDefenderRules, CashBeforeDeclarerCashesOnlyWithTheDeclarerAfterIt) {
  const RuleRow rows[] = {
      {"As and 10 of a suit little played, the declarer next: the As",
       kGrandGame, {{"XB", "PB", "HK", "PD"}, {"H8", "H9", "PK", "K7"}, {"HA", "H10", "H7", "P8"}}, {},
       2, {}, 2, [](SkatBrain& b, int s) { return b.CashBeforeDeclarer(s); }, "HA"},
      {"the same cards with the partner next: nothing",
       kGrandGame, {{"XB", "PB", "HK", "PD"}, {"HA", "H10", "H7", "P8"}, {"H8", "H9", "PK", "K7"}}, {},
       1, {}, 1, [](SkatBrain& b, int s) { return b.CashBeforeDeclarer(s); }, nullptr},
      {"four cards of a suit with its As, at most three out: the As",
       kGrandGame, {{"XB", "HK", "PD"}, {"H10", "PK", "K7"}, {"HA", "H9", "H8", "H7", "P8"}}, {},
       2, {}, 2, [](SkatBrain& b, int s) { return b.CashBeforeDeclarer(s); }, "HA"},
  };
  for (const RuleRow& row : rows) Check(row);
}
