/*
 * Sets up finished games by hand instead of playing them, then checks how they are scored and
 * booked. A new deal is started first, and the parties, points and tricks are written into the
 * brain after it. ScoreGame turns that state into a record of lines, a total and named seats,
 * which the first tests compare with expected values. The later tests go one step further:
 * AppendScoreRow books a record built by hand, and EndGame scores, books and moves the Bock and
 * Stock state in one call.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "schaf_fixture.h"

using namespace schaftest;

namespace {

using Lines = std::vector<std::pair<int, int>>;

// Input and expected result of one scored game. The tests that check the record themselves leave
// lines, total and winners empty, because Score reads only the input fields.
struct ScoreCase {
  const char* name;
  int trumpSuit;
  uint32_t kind;
  int declarer, partner;  // partner -1: a solo
  int partyPoints;
  // For a kind other than Betteln it is the opponents who took no trick, as in a Schwarz game.
  bool othersTookNoTrick;  // Betteln: the declarer took no trick
  // May be negative: the Wenz case passes -2 and still expects 2 * 10 = 20.
  int laufende;
  std::vector<std::pair<int, int>> announcements;  // seat, kind
  std::vector<std::pair<int, int16_t>> rules;      // rule word, value
  // Expected.
  Lines lines;
  int total;
  // Needs three entries where EveryGameKind reads it, with -1 for a place that names no seat.
  std::vector<int> winners;
};

// Sets up a finished game from the case and scores it.
doppelkopf::GameScoreRecord Score(Table& t, const ScoreCase& c) {
  for (const auto& [offset, value] : c.rules) t.Rule(offset, value);
  t.Game(c.trumpSuit, c.kind);
  SchafkopfBrain& b = t.B();
  b.partyTable[0] = static_cast<int16_t>(c.declarer);
  b.partyTable[1] = static_cast<int16_t>(c.partner);
  // Slots 0 and 1 hold the declarer and partner, the opponents follow from slot 2 in seat order,
  // and -1 fills the rest. Declarer 1 with partner 3 gives {1, 3, 0, 2, -1}; a solo of seat 2
  // gives {2, -1, 0, 1, 3}.
  int k = 2;
  for (int s = 0; s < 4; ++s) {
    b.seats[s].partyFlag = s == c.declarer || s == c.partner;
    if (s != c.declarer && s != c.partner) b.partyTable[k++] = static_cast<int16_t>(s);
  }
  while (k < 5) b.partyTable[k++] = -1;
  b.soloist = c.partner == -1 ? c.declarer : -1;
  b.laufende = static_cast<int16_t>(c.laufende);
  // The first opponent carries the points and tricks of the whole opposing side, and the declarer
  // those of his own. With 61 points for seats 0 and 2, seat 0 gets 61 and seat 1 gets 59, so the
  // expected results rest on the sums per party.
  const int other = b.partyTable[2];
  for (int s = 0; s < 4; ++s) b.pointsTaken[s] = 0, b.tricksWon[s] = 0;
  b.pointsTaken[c.declarer] = static_cast<int16_t>(c.partyPoints);
  b.tricksWon[c.declarer] = 4;
  b.pointsTaken[other] = static_cast<int16_t>(120 - c.partyPoints);
  b.tricksWon[other] = c.othersTookNoTrick ? 0 : 4;
  // The lines above would leave the declarer with 4 tricks and the opponents with none, the
  // reverse of a won Betteln, so both counts are replaced. A lost Betteln keeps 4 tricks each: the
  // declarer loses through his tricks although he has 0 points.
  if (c.kind == kBetteln && c.othersTookNoTrick) {
    // Betteln is won by the declarer taking no trick.
    b.tricksWon[c.declarer] = 0;
    b.tricksWon[other] = 8;
  }
  // Made in list order once the parties stand, so a Kontra comes before the Re that answers it.
  for (const auto& [seat, kind] : c.announcements) b.MakeAnnouncement(seat, kind);
  doppelkopf::GameScoreRecord r;
  b.ScoreGame(&r);
  return r;
}

TEST(SchafkopfScoring, EveryGameKind) {
  const int kLaufendeOn = 92;
  // The total is positive whichever side wins; the named seats tell who won. Kontra and its
  // answers each add the sum reached so far: 50 + 50 + 100 + 200 + 400 = 800. Sie adds three times
  // what stands before it: 50 + 40 = 90, then 270, giving 360. The Tout and Sie cases expect no
  // Schneider or Schwarz line although the opponents have no points and no trick.
  const std::vector<ScoreCase> cases = {
      {"Rufspiel won with 61", H, kRufspiel, 0, 2, 61, false, 0, {}, {}, {{kLineBase, 10}}, 10, {0, 2, -1}},
      {"Rufspiel lost with 60 pays the base", H, kRufspiel, 0, 2, 60, false, 0, {}, {}, {{kLineBase, 10}}, 10,
       {1, 3, -1}},
      {"Rufspiel won with 91: Schneider", H, kRufspiel, 1, 3, 91, false, 0, {}, {},
       {{kLineBase, 10}, {kLineSchneider, 10}}, 20, {1, 3, -1}},
      {"lost with 30: Schneider against", H, kRufspiel, 1, 3, 30, false, 0, {}, {},
       {{kLineBase, 10}, {kLineSchneider, 10}}, 20, {0, 2, -1}},
      {"Rufspiel Schwarz", H, kRufspiel, 0, 2, 120, true, 0, {}, {},
       {{kLineBase, 10}, {kLineSchneider, 10}, {kLineSchwarz, 10}}, 30, {0, 2, -1}},
      {"Farbsolo with Kontra and Re", E, kFarbsolo, 0, -1, 70, false, 0, {{1, kKontra}, {0, kRe}}, {},
       {{kLineBase, 50}, {kLineKontra, 50}, {kLineRe, 100}}, 200, {0, -1, -1}},
      {"Supra and Resupra double again", E, kFarbsolo, 0, -1, 70, false, 0,
       {{1, kKontra}, {0, kRe}, {2, kSupra}, {0, kResupra}}, {},
       {{kLineBase, 50}, {kLineKontra, 50}, {kLineRe, 100}, {kLineSupra, 200}, {kLineResupra, 400}}, 800, {0, -1, -1}},
      {"Tout won doubles the total", E, kFarbsolo | kToutFlag, 2, -1, 120, true, 0, {}, {},
       {{kLineBase, 50}, {kLineTout, 50}}, 100, {2, -1, -1}},
      {"Sie adds three times the total", H, kSie, 3, -1, 120, true, 4, {}, {{kLaufendeOn, 1}},
       {{kLineBase, 50}, {kLineLaufende, 40}, {kLineSie, 270}}, 360, {3, -1, -1}},
      {"three Laufende in a Rufspiel", H, kRufspiel, 0, 2, 70, false, 3, {}, {{kLaufendeOn, 1}},
       {{kLineBase, 10}, {kLineLaufende, 30}}, 40, {0, 2, -1}},
      {"two Laufende in a Rufspiel count nothing", H, kRufspiel, 0, 2, 70, false, 2, {}, {{kLaufendeOn, 1}},
       {{kLineBase, 10}}, 10, {0, 2, -1}},
      {"two Laufende in a solo", S, kWenz, 0, -1, 70, false, -2, {}, {{kLaufendeOn, 1}},
       {{kLineBase, 50}, {kLineLaufende, 20}}, 70, {0, -1, -1}},
      {"Betteln lost", 4, kBetteln, 1, -1, 0, false, 0, {}, {}, {{kLineBase, 30}}, 30, {0, 2, 3}},
      {"Betteln won", 4, kBetteln, 1, -1, 0, true, 0, {{2, kKontra}}, {}, {{kLineBase, 30}, {kLineKontra, 30}}, 60,
       {1, -1, -1}},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh table for each case keeps rule words and announcements from reaching the next one.
    Table t;
    const doppelkopf::GameScoreRecord r = Score(t, c);
    // Must stop the test on a mismatch, because the loop below uses lineCount to index the
    // expected lines.
    ASSERT_EQ(r.lineCount, static_cast<int>(c.lines.size()));
    for (int i = 0; i < r.lineCount; ++i) {
      EXPECT_EQ(r.lines[i][0], c.lines[i].first) << "line " << i;
      EXPECT_EQ(r.lines[i][1], c.lines[i].second) << "line " << i;
    }
    EXPECT_EQ(r.total, c.total);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.winners[i], c.winners[i]) << "named seat " << i;
  }
}

TEST(SchafkopfScoring, ExactlySixtyUnderFixedPartnersScoresNothing) {
  Table t;
  // With rule word 22 at 0, 60 points give a single line worth 0. Under the default rules the same
  // 60 points lose the game and cost 10.
  ScoreCase c{"", H, kRufspiel, 0, 2, 60, false, 0, {}, {{22, 0}}, {}, 0, {}};
  const doppelkopf::GameScoreRecord r = Score(t, c);
  ASSERT_EQ(r.lineCount, 1);
  EXPECT_EQ(r.lines[0][1], 0);
  EXPECT_EQ(r.total, 0);
}

TEST(SchafkopfScoring, StockIsPaidInWhenAllPassAndOutToTheNextRufspielWon) {
  Table t;
  t.Rule(R::kStockRule, 1);
  t.Rule(R::kAllPassedRule, 2);
  t.Game(H, kAllPassedFlag | kRufspiel);
  SchafkopfBrain& b = t.B();
  // Seats 1 and 3 are changed by +10 and -10 below, so the card points still add up to 120 and
  // seat 1 alone has the most.
  for (int s = 0; s < 4; ++s) b.tricksWon[s] = 2, b.pointsTaken[s] = 30;
  b.pointsTaken[1] = 40;
  b.pointsTaken[3] = 20;
  doppelkopf::GameScoreRecord r;
  b.ScoreGame(&r);
  EXPECT_EQ(b.stockCounter, 1);
  ASSERT_GE(r.lineCount, 2);
  // The line that pays in carries 512 on top of its kind, while the line that pays out further
  // down carries nothing extra.
  EXPECT_EQ(r.lines[0][0], kLineStock + 512);
  EXPECT_EQ(r.lines[0][1], -10);
  EXPECT_EQ(r.lines[1][0], kLineRamschLost);
  EXPECT_EQ(r.lines[1][1], -60);
  EXPECT_EQ(r.winners[0], 1) << "the most card points lose the Ramsch";
  EXPECT_EQ(r.clearWinner, 0);
  EXPECT_EQ(r.total, -60) << "the Stock line does not count in the total";
  EXPECT_EQ(r.spare[0], 1);
  EXPECT_EQ(r.spare[1], -1);
  EXPECT_EQ(r.spare[2], -10);

  // The next Rufspiel won pays four times the counter to the declarer's side.
  ScoreCase c{"", H, kRufspiel, 0, 2, 70, false, 0, {}, {}, {}, 0, {}};
  // Carried over by hand, so the counter is surely 1 when Score begins.
  const int16_t counter = b.stockCounter;
  t.Game(H, kRufspiel);
  b.stockCounter = counter;
  // Score() starts a new deal, which keeps the counter.
  const doppelkopf::GameScoreRecord won = Score(t, c);
  ASSERT_EQ(won.lineCount, 2);
  EXPECT_EQ(won.lines[1][0], kLineStock + 512 * 0);
  // With the counter at 1 the payment is 4 * 10 = 40. The total stays at the base of 10, as the
  // Stock line is left out of it here too.
  EXPECT_EQ(won.lines[1][1], 40);
  EXPECT_EQ(won.total, 10);
  EXPECT_EQ(b.stockCounter, 0);
}

TEST(SchafkopfScoring, RamschAndLeasterLines) {
  struct Case {
    const char* name;
    int rule;
    int points[4];
    int tricks[4];
    Lines lines;
    // Runs parallel to the lines: the first seat belongs to the Ramsch, Durchmarsch or Leaster
    // line, a following one to its Jungfrau line.
    std::vector<int> named;
    int clearWinner;
  };
  // Rule value 2 plays a Ramsch, 3 a Leaster. With 40 points each, seat 1 loses the Ramsch by 3
  // tricks to 2. In the last Leaster seat 3 has 0 points but no trick, so seat 2 wins with 20. A
  // Jungfrau line takes the sign of the game, -40 in a Ramsch and 40 in a Leaster, and a
  // Durchmarsch gives none for its three seats without a trick.
  const std::vector<Case> cases = {
      {"Ramsch with a Jungfrau", 2, {50, 40, 30, 0}, {3, 3, 2, 0}, {{kLineRamschLost, -60}, {kLineJungfrau, -40}},
       {0, 3, -1}, 0},
      {"Ramsch tie: more tricks lose", 2, {40, 40, 20, 20}, {2, 3, 2, 1}, {{kLineRamschLost, -60}}, {1, -1, -1}, 0},
      {"Durchmarsch", 2, {120, 0, 0, 0}, {8, 0, 0, 0}, {{kLineDurchmarsch, 70}}, {0, -1, -1}, 1},
      {"Leaster: the fewest points win", 3, {50, 40, 25, 5}, {2, 2, 2, 2}, {{kLineLeasterWon, 60}}, {3, -1, -1}, 0},
      {"Leaster: a seat without a trick cannot win it", 3, {60, 40, 20, 0}, {3, 3, 2, 0},
       {{kLineLeasterWon, 60}, {kLineJungfrau, 40}}, {2, 3, -1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.Rule(R::kAllPassedRule, static_cast<int16_t>(c.rule));
    t.Game(H, kAllPassedFlag | kRufspiel);
    SchafkopfBrain& b = t.B();
    for (int s = 0; s < 4; ++s) b.pointsTaken[s] = static_cast<int16_t>(c.points[s]), b.tricksWon[s] = static_cast<int16_t>(c.tricks[s]);
    doppelkopf::GameScoreRecord r;
    b.ScoreGame(&r);
    ASSERT_EQ(r.lineCount, static_cast<int>(c.lines.size()));
    for (int i = 0; i < r.lineCount; ++i) {
      EXPECT_EQ(r.lines[i][0], c.lines[i].first);
      EXPECT_EQ(r.lines[i][1], c.lines[i].second);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.winners[i], c.named[i]);
    EXPECT_EQ(r.clearWinner, c.clearWinner);
  }
}

TEST(SchafkopfScoring, RamschBookingPerLineAndBock) {
  struct Case {
    const char* name;
    int16_t clearWinner;
    Lines lines;
    int winners[3];
    int values[4];
  };
  // In the Jungfrau case the first line gives {-60, 20, 20, 20}. Each Jungfrau line then moves 40
  // from seat 0 to its named seat, 2 and then 3, which ends at {-140, 20, 60, 60}. In the Bock
  // case 60 books as 60 and three times -20, then all four values double.
  const std::vector<Case> cases = {
      {"clear winner: +3v and -v", 1, {{kLineDurchmarsch, 70}}, {2, -1, -1}, {-70, -70, 210, -70}},
      {"no clear winner: +v and -v/3", 0, {{kLineRamschLost, -60}}, {1, -1, -1}, {20, -60, 20, 20}},
      {"Jungfrau lines are paid by the loser", 0, {{kLineRamschLost, -60}, {kLineJungfrau, -40}, {kLineJungfrau, -40}},
       {0, 2, 3}, {-140, 20, 60, 60}},
      {"a Bock line doubles the row", 0, {{kLineLeasterWon, 60}, {kLineBock, 0}}, {3, -1, -1}, {-40, -40, -40, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.Rule(R::kAllPassedRule, 2);
    t.Game(H, kAllPassedFlag | kRufspiel);
    doppelkopf::GameScoreRecord r;
    r.clearWinner = c.clearWinner;
    for (int i = 0; i < 3; ++i) r.winners[i] = static_cast<int16_t>(c.winners[i]);
    // The record is filled without ScoreGame, so only the booking is tested, and line i belongs to
    // winners[i].
    for (const auto& [kind, value] : c.lines) t.B().AddScoreLine(&r, kind, value);
    t.game.AppendScoreRow(r);
    int sum = 0;
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(t.RowValue(0, s), c.values[s]) << "seat " << s;
      // The row is the first of a fresh list, so each total equals its row value.
      EXPECT_EQ(t.game.Total(s), c.values[s]);
      sum += t.RowValue(0, s);
    }
    EXPECT_EQ(sum, 0);
  }
}

}  // namespace

namespace {

// A finished Rufspiel of seats 0 and 2 with the given points, ended by the
// game (Bock line, booking, triggers).
void EndRufspiel(Table& t, int partyPoints, bool othersTookNoTrick) {
  // Starts a new deal, so the state below has to be written after it. The score list goes on
  // growing: a second call on the same table books row 1.
  t.Game(H, kRufspiel);
  SchafkopfBrain& b = t.B();
  b.partyTable[0] = 0;
  b.partyTable[1] = 2;
  b.partyTable[2] = 1;
  b.partyTable[3] = 3;
  for (int s = 0; s < 4; ++s) b.seats[s].partyFlag = s == 0 || s == 2;
  for (int s = 0; s < 4; ++s) b.pointsTaken[s] = 0, b.tricksWon[s] = 0;
  b.pointsTaken[0] = static_cast<int16_t>(partyPoints);
  b.tricksWon[0] = 4;
  b.pointsTaken[1] = static_cast<int16_t>(120 - partyPoints);
  b.tricksWon[1] = othersTookNoTrick ? 0 : 4;
  // A deal has eight tricks, so 9 lies past the last one and EndGame finds the game played out.
  b.trickNumber = 9;
  t.game.gameSettled = 1;
  t.game.EndGame();
}

TEST(SchafkopfEndGame, ASchwarzGameStartsBockGamesThatDoubleTheNextGames) {
  Table t;
  t.Rule32(R::kBockTriggers, 2);
  t.Rule(R::kBockGames, 2);
  // The Schwarz game scores 10 + 10 + 10 = 30 and starts two Bock games without being doubled
  // itself.
  EndRufspiel(t, 120, true);
  EXPECT_EQ(t.game.bockGames, 2);
  EXPECT_EQ(t.RowValue(0, 0), 30);
  EndRufspiel(t, 70, false);
  const doppelkopf::GameScoreRecord& r = t.game.record;
  ASSERT_GE(r.lineCount, 2);
  // The Bock line comes last and is worth 0; its effect is in the total, where the base of 10
  // becomes 20. Playing this game uses up one of the two Bock games.
  EXPECT_EQ(r.lines[r.lineCount - 1][0], kLineBock);
  EXPECT_EQ(r.lines[r.lineCount - 1][1], 0);
  EXPECT_EQ(r.total, 20) << "the Bock game doubles the total";
  EXPECT_EQ(t.RowValue(1, 0), 20);
  EXPECT_EQ(t.RowValue(1, 1), -20);
  EXPECT_EQ(t.game.bockGames, 1);
  EXPECT_EQ(platform::LoadI16(t.game.Row(1), doppelkopf::score_list::kBock), 1);
}

TEST(SchafkopfEndGame, TheStockMovesTheTotalsAndUndoTakesItBack) {
  Table t;
  t.Rule(R::kStockRule, 1);
  t.Rule(R::kAllPassedRule, 2);
  t.Game(H, kAllPassedFlag | kRufspiel);
  SchafkopfBrain& b = t.B();
  for (int s = 0; s < 4; ++s) b.tricksWon[s] = 2, b.pointsTaken[s] = 30;
  b.pointsTaken[1] = 45;
  b.pointsTaken[2] = 15;
  t.game.gameSettled = 1;
  // A copy taken before the game is booked, for the comparison after the undo.
  const std::vector<uint8_t> before = t.game.ScoreList();
  t.game.EndGame();
  // Ramsch lost by seat 1 (-60, each other +20), and every seat pays 10
  // into the Stock.
  EXPECT_EQ(t.game.Total(1), -70);
  for (int s : {0, 2, 3}) EXPECT_EQ(t.game.Total(s), 10);
  int sum = 0;
  for (int s = 0; s < 4; ++s) sum += t.RowValue(0, s);
  // The Stock payments stay out of the row, which therefore still sums to 0, while the totals sum
  // to -70 + 3 * 10 = -40, the amount paid in.
  EXPECT_EQ(sum, 0);
  t.game.UndoLastGame();
  EXPECT_EQ(t.game.ScoreList(), before);
}

}  // namespace
