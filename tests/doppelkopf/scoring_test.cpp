/*
 * Settles finished Doppelkopf games without playing them card by card and compares score lines,
 * winner, booked row and Bock count with expected values. Play writes parties, points, tricks,
 * announcements and special points straight into the rules brain, then EndGame scores and books
 * the game. NewDeal has to run before those writes, because they build on the state it leaves. Two
 * tests skip this path and call ScoreGame or AddScoreLine on a record of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doko_fixture.h"

using namespace dokotest;
using namespace doppelkopf;
using brain::GameChoice;

namespace {

struct Announcement {
  int seat, kind;
};
struct Special {
  int seat, kind;
};

struct ScoreCase {
  const char* name;
  GameChoice game;
  int re1, re2;  // Re seats (re2 -1 for a solo)
  int rePoints;
  bool kontraTookNoTrick;
  std::vector<Announcement> announcements;
  std::vector<Special> specials;
  int bockGames;
  // Expected.
  std::vector<std::pair<int, int>> lines;
  // Is 0 in the two cases where both parties missed their announcement, although a value is still
  // booked there, and 1 in the others.
  int clearWinner;
  std::vector<int> values;  // booked per seat
};

// Sets up a finished game from the case and ends it.
void Play(Table& t, const ScoreCase& c) {
  DoppelkopfGame& g = t.game;
  g.NewDeal(false);
  g.stateWord = kStateSettled;
  // A case with 0 leaves the running count alone, so a second Play on the same table keeps the
  // Bock games an earlier one started.
  if (c.bockGames != 0) g.bockGames = static_cast<int16_t>(c.bockGames);
  DoppelkopfRulesBrain& b = *g.Brain();
  b.SetGame(c.game);
  b.partyTable[0] = static_cast<int16_t>(c.re1);
  b.partyTable[1] = static_cast<int16_t>(c.re2);
  // Slots 0 and 1 hold Re, Kontra follows in seat order and -1 fills the rest. Re on 0 and 2 gives
  // {0, 2, 1, 3, -1}; a solo of seat 1 gives {1, -1, 0, 2, 3}.
  int k = 2;
  for (int s = 0; s < 4; ++s) {
    b.seats[s].partyFlag = s == c.re1 || s == c.re2;
    if (s != c.re1 && s != c.re2) b.partyTable[k++] = static_cast<int16_t>(s);
  }
  while (k < 5) b.partyTable[k++] = -1;
  b.soloist = c.re2 == -1 ? c.re1 : -1;
  // Slot 2 is the first Kontra seat in both layouts, so this also holds for a solo.
  const int kontra = b.partyTable[2];
  for (int s = 0; s < 4; ++s) b.pointsTaken[s] = 0, b.tricksWon[s] = 0;
  // One seat carries the whole points of its party, and the two amounts sum to the 240 of a full
  // game.
  b.pointsTaken[c.re1] = static_cast<int16_t>(c.rePoints);
  b.tricksWon[c.re1] = 6;
  b.pointsTaken[kontra] = static_cast<int16_t>(240 - c.rePoints);
  // Tricks are set apart from points because schwarz depends on them: with 240 points for Re, line
  // (5,1) is expected with 0 Kontra tricks but not with 6.
  b.tricksWon[kontra] = c.kontraTookNoTrick ? 0 : 6;
  for (const Announcement& a : c.announcements) {
    brain::AnnouncementEntry& e = b.announcements[b.announcementCount++];
    // Stored as kind, then seat, the reverse of Announcement; the special entries below keep seat,
    // then kind.
    e.words[0] = static_cast<int16_t>(a.kind);
    e.words[1] = static_cast<int16_t>(a.seat);
  }
  for (const Special& s : c.specials) {
    b.specialEntries[b.specialCount][0] = static_cast<int16_t>(s.seat);
    b.specialEntries[b.specialCount][1] = static_cast<int16_t>(s.kind);
    ++b.specialCount;
  }
  g.EndGame();
}

// As text, a failed comparison shows both lists whole. The overload below must write the same
// format, such as (0,1)(16,0), or equal lists would differ.
std::string Lines(const GameScoreRecord& r) {
  std::string out;
  for (int i = 0; i < r.lineCount; ++i)
    out.append("(").append(std::to_string(r.lines[i][0])).append(",").append(std::to_string(r.lines[i][1])).append(")");
  return out;
}
std::string Lines(const std::vector<std::pair<int, int>>& lines) {
  std::string out;
  for (auto [k, v] : lines) out.append("(").append(std::to_string(k)).append(",").append(std::to_string(v)).append(")");
  return out;
}

constexpr GameChoice kNormal{0, 1};
constexpr GameChoice kSolo{3, 4};

}  // namespace

TEST(DoppelkopfScoring, BookedRowsOfScoredGames) {
  const std::vector<ScoreCase> cases = {
      {"Re wins plainly", kNormal, 0, 2, 130, false, {}, {}, 0, {{0, 1}, {16, 0}}, 1, {1, -1, 1, -1}},
      {"Re with 120 and nothing announced loses", kNormal, 0, 2, 120, false, {}, {}, 0,
       {{0, 1}, {1, 1}, {16, 0}}, 1, {-2, 2, -2, 2}},
      {"Re with 120 wins when only Kontra announced", kNormal, 0, 2, 120, false, {{1, 0}}, {}, 0,
       {{0, 1}, {7, 2}, {16, 0}}, 1, {3, -3, 3, -3}},
      {"Re announced keine 90 and made 140", kNormal, 0, 2, 140, false, {{0, 1}, {0, 2}}, {}, 0,
       {{0, 1}, {1, 1}, {6, 2}, {8, 1}, {16, 0}}, 1, {-5, 5, -5, 5}},
      {"Re under 90 with Re announced", kNormal, 0, 2, 160, false, {{2, 1}}, {}, 0,
       {{0, 1}, {6, 2}, {2, 1}, {16, 0}}, 1, {4, -4, 4, -4}},
      {"Re schwarz", kNormal, 1, 3, 240, true, {}, {}, 0,
       {{0, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {16, 0}}, 1, {-5, 5, -5, 5}},
      {"all points but a trick taken: no schwarz", kNormal, 1, 3, 240, false, {}, {}, 0,
       {{0, 1}, {2, 1}, {3, 1}, {4, 1}, {16, 0}}, 1, {-4, 4, -4, 4}},
      {"Kontra under 60 against Re keine 90", kNormal, 0, 2, 50, false, {{0, 1}, {0, 2}}, {}, 0,
       {{0, 1}, {1, 1}, {6, 2}, {2, 1}, {3, 1}, {8, 1}, {12, 1}, {16, 0}}, 1, {-8, 8, -8, 8}},
      {"Re keine 90 and Kontra with 90 points", kNormal, 0, 2, 150, false, {{0, 2}, {1, 0}}, {}, 0,
       {{0, 1}, {1, 1}, {7, 2}, {6, 2}, {8, 1}, {16, 0}}, 1, {-7, 7, -7, 7}},
      {"Re keine 90 answered by 120 of Kontra", kNormal, 0, 2, 115, false, {{0, 2}, {1, 0}}, {}, 0,
       {{0, 1}, {1, 1}, {7, 2}, {6, 2}, {8, 1}, {12, 1}, {16, 0}}, 1, {-8, 8, -8, 8}},
      {"both beyond their party and both missed", kNormal, 0, 2, 140, false, {{0, 2}, {1, 2}}, {}, 0,
       {{0, 1}, {6, 2}, {7, 2}, {12, 1}, {16, 0}}, 0, {6, -6, 6, -6}},
      {"both missed with equal totals shows Kontra", kNormal, 0, 2, 120, false, {{0, 2}, {1, 2}}, {}, 0,
       {{0, 1}, {6, 2}, {7, 2}, {12, 1}, {16, 0}}, 0, {-6, 6, -6, 6}},
      {"special points balance", kNormal, 0, 2, 130, false, {}, {{0, 16}, {1, 16}, {2, 2}}, 0,
       {{0, 1}, {16, 1}}, 1, {2, -2, 2, -2}},
      {"special points of the losers count against", kNormal, 0, 2, 130, false, {}, {{1, 4}, {3, 16}}, 0,
       {{0, 1}, {16, -2}}, 1, {-1, 1, -1, 1}},
      {"solo won", kSolo, 1, -1, 130, false, {}, {{1, 16}}, 0, {{0, 1}}, 1, {-1, 3, -1, -1}},
      {"solo lost", kSolo, 1, -1, 100, false, {}, {}, 0, {{0, 1}}, 1, {1, -3, 1, 1}},
      {"solo won with Re announced", kSolo, 2, -1, 185, false, {{2, 1}}, {}, 0,
       {{0, 1}, {6, 2}, {2, 1}, {3, 1}}, 1, {-5, -5, 15, -5}},
      {"Bock game doubles", kNormal, 0, 2, 130, false, {}, {}, 2, {{0, 1}, {16, 0}, {17, 1}}, 1, {2, -2, 2, -2}},
  };
  for (const ScoreCase& c : cases) {
    Table t;
    Play(t, c);
    const DoppelkopfGame& g = t.game;
    EXPECT_EQ(Lines(g.record), Lines(c.lines)) << c.name;
    EXPECT_EQ(g.record.clearWinner, c.clearWinner) << c.name;
    // The checks below read row 0, so a missing row has to end the test here.
    ASSERT_EQ(g.RowCount(), 1) << c.name;
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(t.RowValue(0, s), c.values[s]) << c.name << " seat " << s;
      EXPECT_EQ(g.Total(s), c.values[s]) << c.name << " seat " << s;
      EXPECT_EQ(g.GamesWon(s) + g.GamesLost(s), 1) << c.name;
      // Three slots are compared because a lost solo has three winning seats.
      const bool winner = s == g.record.winners[0] || s == g.record.winners[1] || s == g.record.winners[2];
      EXPECT_EQ(g.GamesWon(s), winner ? 1 : 0) << c.name << " seat " << s;
    }
    EXPECT_EQ(platform::LoadI16(g.Row(0), score_list::kBock), c.bockGames > 0 ? 1 : 0) << c.name;
    // The game just booked uses up one Bock game: 2 before, 1 after.
    EXPECT_EQ(g.bockGames, c.bockGames > 0 ? c.bockGames - 1 : 0) << c.name;
  }
}

TEST(DoppelkopfScoring, FuchsCaughtOnlyByTheOtherParty) {
  Table t;
  t.game.NewDeal(false);
  t.game.stateWord = kStateSettled;
  DoppelkopfRulesBrain& b = *t.game.Brain();
  b.SetGame(kNormal);
  const int16_t parties[5] = {0, 2, 1, 3, -1};
  std::memcpy(b.partyTable, parties, sizeof parties);
  b.pointsTaken[0] = 130;
  b.pointsTaken[1] = 110;
  // The index is the seat. With Re on 0 and 2, the Karo As of seat 1 falls to the other party,
  // while that of seat 2 stays in its own.
  b.history[0].cards[0] = brain::kKreuzDame;
  b.history[0].cards[1] = brain::kKaroAs;  // caught by Re
  b.history[0].cards[2] = brain::kKaroAs;  // the partner's own Fuchs
  b.history[0].winner = 0;
  GameScoreRecord r;
  b.ScoreGame(&r);
  ASSERT_EQ(b.specialCount, 1);
  EXPECT_EQ(b.specialEntries[0][0], 0);
  EXPECT_EQ(b.specialEntries[0][1], kFuchsCaught);
  // One point for winning with 130 and one for the Fuchs of seat 1.
  EXPECT_EQ(r.total, 2);
}

TEST(DoppelkopfScoring, IncompletePartiesScoreAsSoloOfTheFirstReSeat) {
  Table t;
  t.game.NewDeal(false);
  t.game.stateWord = kStateSettled;
  DoppelkopfRulesBrain& b = *t.game.Brain();
  b.SetGame(kNormal);
  const int16_t parties[5] = {2, -1, -1, -1, -1};
  std::memcpy(b.partyTable, parties, sizeof parties);
  // A leftover entry that scoring as a solo has to drop, as the count of 0 below checks.
  b.specialCount = 1;
  b.pointsTaken[2] = 150;
  b.pointsTaken[0] = 90;
  t.game.EndGame();
  EXPECT_EQ(b.soloist, 2);
  EXPECT_EQ(b.specialCount, 0);
  EXPECT_EQ(t.RowValue(0, 2), 3);
  EXPECT_EQ(t.RowValue(0, 0), -1);
  EXPECT_EQ(t.RowValue(0, 1), -1);
}

TEST(DoppelkopfScoring, ExtraLinesNeverOverflowTheRecord) {
  Table t;
  DoppelkopfRulesBrain& b = *t.game.Brain();
  GameScoreRecord r;
  r.spare[0] = 77;
  // The 25 calls must be no fewer than kMaxScoreLines, or the limit would not be reached; the
  // marker in spare shows a write past the lines.
  for (int i = 0; i < 25; ++i) b.AddScoreLine(&r, 1, 1);
  EXPECT_EQ(r.lineCount, kMaxScoreLines);
  EXPECT_EQ(r.spare[0], 77);
}

TEST(DoppelkopfScoring, BockTriggersStartARun) {
  using R = platform::DoppelkopfRules;
  // A lost solo under the lost-solo trigger.
  Table t;
  t.SetRule32(R::kBockTriggers, 4);
  t.SetRule(R::kBockGames, 3);
  // Lines and values stay empty because this test does not compare them.
  ScoreCase lost{"solo lost", kSolo, 1, -1, 100, false, {}, {}, 0, {}, 1, {}};
  Play(t, lost);
  EXPECT_EQ(t.game.bockGames, 3);
  // A trigger during Bock games restarts the count.
  Play(t, lost);
  // The second lost solo sets the count to 3 again; it does not add three games to those still
  // open.
  EXPECT_EQ(t.game.bockGames, 3);
  EXPECT_EQ(platform::LoadI16(t.game.Row(1), score_list::kBock), 1);
  // A won solo does not trigger; the count goes down.
  ScoreCase won{"solo won", kSolo, 1, -1, 130, false, {}, {}, 0, {}, 1, {}};
  Play(t, won);
  EXPECT_EQ(t.game.bockGames, 2);
}
