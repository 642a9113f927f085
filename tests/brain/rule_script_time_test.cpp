// The rule-script interpreter on hand-written scripts and on random code
// bytes, and the thinking-time statistics over a series of answers.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "brain/four_seat_brain.h"
#include "brain/rule_script.h"
#include "platform/core/byte_record.h"
#include "platform/core/rule_records.h"
#include "test_cards.h"

using namespace brain;
using testcards::Cards;
using testcards::Cd;

namespace {

// Scripts the tests hand to the interpreter, by id.
std::vector<uint8_t> g_general, g_hochzeit;
// An id other than the general one gets the Hochzeit bytes. The span points into the global
// vector, so scripts have to be loaded again after a vector has changed.
std::span<const uint8_t> Source(int16_t id) {
  const std::vector<uint8_t>& v = id == kGeneralRuleScript ? g_general : g_hochzeit;
  return {v.data(), v.size()};
}

std::vector<std::string> g_reports;
void Report(std::string_view text, int32_t number) { g_reports.push_back(std::string(text) + std::to_string(number)); }

struct Rule {
  std::vector<uint8_t> cards, groups, code;
};

// Lays the rules out as the interpreter reads them: a 16-bit count, then, from kRuleScriptHeader
// on, blocks of kRuleSize bytes with cards, groups and code at fixed offsets and zeros in the
// rest. A card list longer than kRulePatternPlaces would run into the groups.
std::vector<uint8_t> Script(const std::vector<Rule>& rules) {
  std::vector<uint8_t> s(kRuleScriptHeader + kRuleSize * rules.size(), 0);
  platform::StoreI16(s.data(), 0, static_cast<int16_t>(rules.size()));
  for (size_t i = 0; i < rules.size(); ++i) {
    uint8_t* r = s.data() + kRuleScriptHeader + kRuleSize * i;
    for (size_t j = 0; j < rules[i].cards.size(); ++j) r[j] = rules[i].cards[j];
    for (size_t j = 0; j < rules[i].groups.size(); ++j) r[kRulePatternPlaces + j] = rules[i].groups[j];
    for (size_t j = 0; j < rules[i].code.size(); ++j) r[kRuleCodeOffset + j] = rules[i].code[j];
  }
  return s;
}

class RuleScripts : public ::testing::Test {
 protected:
  // Source and reporter are set through free functions, not on b, so TearDown has to take them
  // back. No script is loaded yet; a test does that itself after filling the vectors.
  void SetUp() override {
    g_general.clear();
    g_hochzeit.clear();
    g_reports.clear();
    SetRuleScriptSource(Source);
    SetRuleScriptReporter(Report);
    b.Initialise();
    b.NewDeal(false);
    b.SetGame({kKaro, kKindNormal});
    b.soloist = -1;
    Deal(Cards({"XA", "XA", "H9", "HK", "HA", "P9", "P10", "X9", "KA", "KD", "XD", "H10"}));
    b.leader = 0;
    b.trickNumber = 1;
    b.decidingSeat = 0;
  }
  void TearDown() override {
    b.FreeRuleScripts();
    SetRuleScriptSource(nullptr);
    SetRuleScriptReporter(nullptr);
  }
  // Reads exactly twelve cards, so the list must not be shorter. It also puts the seat kind back
  // to 17.
  void Deal(const std::vector<Card>& hand) {
    for (int i = 0; i < 12; ++i) b.seats[0].hand[i] = hand[i];
    b.seats[0].seatKind = 17;
    b.CountRanksBySuit(b.seats[0]);
    b.AnalyseHand(0, 12, b.Game());
  }
  void Install(const std::vector<Rule>& rules) {
    g_general = Script(rules);
    b.FreeRuleScripts();
    b.LoadRuleScripts();
  }
  FourSeatBrain b;
};

}  // namespace

TEST_F(RuleScripts, WithoutAScriptNoSeatGetsACard) {
  b.LoadRuleScripts();
  for (int trick = 1; trick <= 3; ++trick) {
    b.trickNumber = static_cast<int16_t>(trick);
    for (int seat = 0; seat < 4; ++seat) {
      b.seats[seat].seatKind = 17;
      // The seat is made leader each time, because a seat that does not lead is refused anyway and
      // would prove nothing here.
      b.leader = static_cast<int16_t>(seat);
      EXPECT_EQ(b.RunRuleScript(seat), 0);
      EXPECT_EQ(b.seats[seat].ruleIndex, -1);
    }
  }
}

TEST_F(RuleScripts, CardCodesNameTheFirstUnplayedCardAndEndKeepsTheLast) {
  const Card a = Cd("HA"), c = Cd("P10");
  // An empty pattern fits any hand. The code is walked until it names a card not yet played: the
  // Herz As in trick 1, then the Pik 10 once the history shows the As.
  Install({{{}, {}, {a, c, 'e'}}});
  EXPECT_EQ(b.RunRuleScript(0), a);
  EXPECT_EQ(b.seats[0].ruleIndex, 0);
  b.trickNumber = 2;
  b.history[0].cards[0] = a;
  EXPECT_EQ(b.RunRuleScript(0), c);
  b.trickNumber = 3;
  b.history[1].cards[0] = c;
  EXPECT_EQ(b.RunRuleScript(0), c) << "'e' keeps the card named last";
  b.leader = 1;
  EXPECT_EQ(b.RunRuleScript(0), 0) << "only the leader is given a card";
}

TEST_F(RuleScripts, SeatsBelowTheLongTermClassAndSolosGetNothing) {
  Install({{{}, {}, {Cd("HA")}}});
  b.seats[0].seatKind = 14;
  EXPECT_EQ(b.RunRuleScript(0), 0);
  // Kind 16 passes the class check, so the refusals that follow come from the game itself.
  b.seats[0].seatKind = 16;
  b.SetGame({kHerz, kKindFarbsolo});
  EXPECT_EQ(b.SelectRuleScript(0), -1);
  b.SetGame({kKaro, kKindHochzeit});
  EXPECT_EQ(b.SelectRuleScript(0), -1) << "no Hochzeit script is loaded";
  g_hochzeit = Script({{{}, {}, {Cd("HK")}}});
  b.LoadRuleScripts();
  EXPECT_EQ(b.SelectRuleScript(0), kHochzeitRuleScript);
  // The Hochzeit script is loaded by now, yet a set hochzeitWord sends the seat back to the
  // general one.
  b.hochzeitWord = 1;
  EXPECT_EQ(b.SelectRuleScript(0), kGeneralRuleScript);
}

TEST_F(RuleScripts, TwoExactPlacesOfOneCardNeedBothCopies) {
  const Card kreuzAs = Cd("XA");
  // Group 0 marks exact cards, so the Kreuz As is asked for twice. Rules are tried in order; the
  // second has no pattern and catches the later hand, which has one Kreuz As.
  Install({{{kreuzAs, kreuzAs}, {0, 0}, {Cd("HA")}}, {{}, {}, {Cd("HK")}}});
  EXPECT_EQ(b.RunRuleScript(0), Cd("HA"));
  EXPECT_EQ(b.seats[0].ruleIndex, 0);
  Deal(Cards({"XA", "X10", "H9", "HK", "HA", "P9", "P10", "X9", "KA", "KD", "XD", "H10"}));
  EXPECT_EQ(b.RunRuleScript(0), Cd("HK"));
  EXPECT_EQ(b.seats[0].ruleIndex, 1);
}

TEST_F(RuleScripts, APlainGroupMatchesTheFirstSuitOfItsLengthAndMapsIt) {
  // Herz (9, K, A) is the first plain suit with three cards; Kreuz has three too.
  const Rule rule{{0x32, 0x32, 0x32}, {1, 1, 1}, {'<', 'B', 1, 'C', 3, '=', '2', 2}};
  // The three places share group 1 and so ask for a suit of length three. The match is kept in
  // ruleSuitMap, where group 1 has index 0, and the code reaches Herz through it.
  Install({rule});
  EXPECT_EQ(b.RunRuleScript(0), Cd("H9")) << "condition on the mapped suit, then its lowest card";
  EXPECT_EQ(b.seats[0].ruleSuitMap[0], kHerz);
  // A group asking for the As on top fails on Herz (its top is the As? yes) but
  // a group asking for a 10 on top of three cards does not match any suit.
  const Rule ten{{7, 0x32, 0x32}, {1, 1, 1}, {Cd("HA")}};
  Install({ten});
  EXPECT_EQ(b.RunRuleScript(0), 0);
  EXPECT_EQ(b.seats[0].ruleIndex, -1);
}

TEST_F(RuleScripts, ConditionsBranchAndReportWrongMarkers) {
  // 'A': is the Pik As (position 8, suit 3) played? It is not: the else branch.
  Install({{{}, {}, {'<', 'A', 8, 3, '>', Cd("P10")}}});
  EXPECT_EQ(b.RunRuleScript(0), Cd("P10"));
  // The condition is still false, so the else marker '>' is expected. The report carries the byte
  // found instead, and '=' is 61.
  Install({{{}, {}, {'<', 'A', 8, 3, '=', Cd("P10")}}});
  EXPECT_EQ(b.RunRuleScript(0), 0);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0], " wrong else code fehlt :61");
  g_reports.clear();
  Install({{{}, {}, {'<', 'B', 7, 'C', 1, '>', Cd("P10")}}});
  EXPECT_EQ(b.RunRuleScript(0), Cd("P10")) << "a bad group byte makes the condition false";
  ASSERT_FALSE(g_reports.empty());
  EXPECT_EQ(g_reports[0], " wrong Farbe bei If :7");
  g_reports.clear();
  Install({{{}, {}, {'2', 9}}});
  EXPECT_EQ(b.RunRuleScript(0), 0);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0], " code fehlt :9");
  g_reports.clear();
  Install({{{}, {}, {200}}});
  EXPECT_EQ(b.RunRuleScript(0), 0);
  EXPECT_EQ(g_reports.at(0), " wrong interpretationscode :200");
}

TEST_F(RuleScripts, RandomScriptsStayInsideTheirBytes) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 3000; ++round) {
    // Random rule counts, including counts the block cannot hold, and blocks
    // cut anywhere inside a rule.
    const int rules = static_cast<int>(rng() % 4);
    // The cut takes away 0 to kRuleSize - 1 bytes, so the last rule may lack nearly everything.
    std::vector<uint8_t> bytes(kRuleScriptHeader + kRuleSize * rules - (rules ? rng() % kRuleSize : 0));
    for (uint8_t& x : bytes) x = static_cast<uint8_t>(rng());
    // About one byte in three becomes a character from this list, so that more runs get past the
    // first code.
    for (size_t i = kRuleScriptHeader; i < bytes.size(); ++i)
      if (rng() % 3 == 0) bytes[i] = static_cast<uint8_t>("2<?de=>ABCDEFGH@"[rng() % 16]);
    // The count runs from -1 to 5 while the block has room for at most 3 rules. The rule index set
    // below, -1 to 3, can likewise name a rule the script does not have.
    platform::StoreI16(bytes.data(), 0, static_cast<int16_t>(static_cast<int>(rng() % 7) - 1));
    g_general = bytes;
    b.FreeRuleScripts();
    b.LoadRuleScripts();
    b.trickNumber = static_cast<int16_t>(1 + rng() % 3);
    b.seats[0].ruleIndex = static_cast<int16_t>(rng() % 5) - 1;
    const Card card = b.RunRuleScript(0);
    EXPECT_LE(card, 49);
  }
}

namespace {

struct TimedTable {
  FourSeatBrain b;
  std::vector<uint8_t> rules = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  TimedTable() {
    TrickBrain::ResetResponseTimes(rules.data());
    b.Initialise();
    b.AttachRules(rules.data());
    b.NewDeal(false);
    b.SetGame({kKaro, kKindNormal});
    b.leader = 0;
    b.trickCards[0] = Cd("PA");
    b.decidingSeat = 2;
    b.seats[2].seatKind = 26;
  }
  // The seats follow each other in blocks of kResponseTimeWords words. Word 0 switches the tell
  // on, word 11 is the average of forced answers and word 22 that of answers with a choice.
  int Word(int seat, int w) const {
    return platform::LoadI16(rules.data(), platform::DoppelkopfRules::kResponseTimes +
                                               2 * (platform::DoppelkopfRules::kResponseTimeWords * seat + w));
  }
  // An answer of seat 1 to the Pik lead after which it holds `left` Pik.
  void Answer(int ms, int left, int suit = kPik) {
    // This is the count after the card was played: 0 left means the seat had no other Pik and was
    // forced. It has to be set before recording, which sorts the answer by it.
    b.seats[1].counts[kPik] = static_cast<int16_t>(left);
    b.RecordResponseTime(1, ms, suit);
  }
};

}  // namespace

TEST(ThinkingTime, ResetGivesEmptyRings) {
  TimedTable t;
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(t.Word(seat, 0), 0);
    for (int w = 1; w < 23; ++w) EXPECT_EQ(t.Word(seat, w), -1);
  }
}

TEST(ThinkingTime, IgnoredAnswers) {
  TimedTable t;
  t.Answer(500, 0, kHerz);  // not the led suit
  t.Answer(2500, 0);        // forced, too slow before any average exists
  t.Answer(900, 3);         // with a choice, 1000 ms or less
  for (int w = 0; w < 23; ++w) EXPECT_EQ(t.Word(1, w), w == 0 ? 0 : -1) << w;
  t.b.lastTimedSeat = 1;  // the answer right after a suggestion
  t.Answer(500, 0);
  EXPECT_EQ(t.Word(1, 11), -1);
}

TEST(ThinkingTime, SeriesFillBothRingsThenTheTellsFollow) {
  TimedTable t;
  for (int i = 0; i < 9; ++i) t.Answer(500 + 10 * i, 0);
  EXPECT_EQ(t.Word(1, 11), 580) << "the forced average is the largest time while the ring fills";
  EXPECT_EQ(t.Word(1, 0), 0);
  // The ten times from 500 to 590 have the mean 545, and 1.15 x 545 is about 627, so the largest
  // time, 590, is the smaller of the two.
  t.Answer(590, 0);
  // Full ring: the smaller of the largest time and 1.15 x the mean.
  EXPECT_EQ(t.Word(1, 11), 590);
  for (int i = 0; i < 9; ++i) t.Answer(3000, 2);
  EXPECT_EQ(t.Word(1, 22), -1) << "the choice average stays empty until ten times are in";
  t.Answer(3000, 2);
  EXPECT_EQ(t.Word(1, 22), 3000);
  EXPECT_EQ(t.Word(1, 0), 1) << "forced answers are clearly faster: the tell is enabled";
  EXPECT_EQ(t.b.ThinkingTimeTell(1, kPik), 1) << "the enabling answer itself was slow";
  t.Answer(400, 0);
  EXPECT_EQ(t.b.ThinkingTimeTell(1, kPik), 0);
  t.Answer(5000, 2);
  EXPECT_EQ(t.b.ThinkingTimeTell(1, kPik), 1);
  // So long a time gives no reading at all, -1, rather than counting as a slow answer.
  t.Answer(9500, 2);
  EXPECT_EQ(t.b.ThinkingTimeTell(1, kPik), -1);
  t.b.seats[2].seatKind = 25;
  t.Answer(400, 0);
  EXPECT_EQ(t.b.ThinkingTimeTell(1, kPik), -1) << "only the strongest class reads the tell";
  // The answer is still recorded as a fast one; the seat kind limits the reading, not the
  // recording.
  EXPECT_EQ(t.b.tells[1][kPik], 0);
}

TEST(ThinkingTime, SlowChoicesLeaveTheMinimumAsTheAverage) {
  TimedTable t;
  for (int i = 0; i < 10; ++i) t.Answer(4000 + 100 * i, 1);
  EXPECT_EQ(t.Word(1, 22), 4000) << "no time below 3,500 ms: nothing to average";
}
