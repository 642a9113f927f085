// The money and the statistics of a Doppelkopf table: the capital moved by
// each booked game, by the prize of a competition and by leaving the table,
// the statistics counted by the end of a game, the statistics probe of each
// trick and the final places of a series.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doko_fixture.h"
#include "brain/brain_image.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"

using namespace dokotest;
using namespace doppelkopf;
using brain::GameChoice;
using platform::DoppelkopfRules;
using platform::Preferences;

namespace {

constexpr int kStake = 50;  // hundredths per point
// The pair alone does not make a game a solo on these tables: Finish takes that from re2 being -1,
// so kSolo has to go together with re2 = -1 and kNormal with two Re seats.
constexpr GameChoice kNormal{0, 1};
constexpr GameChoice kSolo{3, 4};

// A table in the rooms mode with a capital of 100.00 and statistics on.
struct StakeTable : Table {
  Preferences prefs;
  // Start receives pointers to prefs and to the rules buffer, so the settings and the end rule are
  // written first. ResetStatistics comes last, so the counters begin at zero and a test can
  // compare them directly with the change it expects from one game.
  explicit StakeTable(bool countsStatistics = true, uint32_t seed = 1) : Table(seed) {
    prefs.SetI16(Preferences::kRoomsModeWord, 2);
    prefs.SetI16(Preferences::kPlayMode, 1);
    prefs.SetI32(Preferences::kStakePerPoint, kStake);
    // The capital is split over two words, and Capital() joins them again: 1000 tenths and 0
    // hundredths give 1000 * 10 + 0 = 10000 hundredths.
    prefs.SetI32(Preferences::kCapitalTenths, 1000);
    prefs.SetI16(Preferences::kCapitalHundredths, 0);
    prefs.SetI16(game::pref::kStatisticsOn, 1);
    SetRule32(DoppelkopfRules::kEndRule, 1);
    game.Start(&prefs, rules.data(), countsStatistics, true);
    AllComputers();
    game.ResetStatistics();
  }
  // The capital in hundredths.
  int32_t Capital() const { return prefs.CapitalTenths() * 10 + prefs.CapitalHundredths(); }
  // The counters lie in the same byte buffer as the rules; offset is a byte position in it, not an
  // index of counters.
  int32_t Stat(int offset) const { return platform::LoadI32(rules.data(), offset); }
};

// For a throw-in just re1 and bockGames are read; game, re2 and rePoints are ignored.
struct FinishedGame {
  GameChoice game;
  int re1, re2;  // re2 -1: a solo of re1
  int rePoints;
  int bockGames;
  bool throwIn;  // seat re1 threw in
};

// Ends a game of the given shape on the table.
void Finish(StakeTable& t, const FinishedGame& f) {
  DoppelkopfGame& g = t.game;
  // NewDeal runs first because everything below overwrites the state of the fresh deal by hand, so
  // that EndGame finds a finished game without a card being played.
  g.NewDeal(false);
  DoppelkopfRulesBrain& b = *g.Brain();
  g.bockGames = static_cast<int16_t>(f.bockGames);
  if (f.throwIn) {
    g.stateWord = kStateThrowIn;
    g.throwInSeat = static_cast<int16_t>(f.re1);
    // A throw-in has no parties: each party flag is cleared, and the seat that pays is given by
    // throwInSeat alone.
    for (int s = 0; s < 4; ++s) b.seats[s].partyFlag = 0;
    b.SetGame(GameChoice{0, kThrowInFlag});
    g.EndGame();
    return;
  }
  g.stateWord = kStateSettled;
  b.SetGame(f.game);
  b.partyTable[0] = static_cast<int16_t>(f.re1);
  b.partyTable[1] = static_cast<int16_t>(f.re2);
  // Slots 0 and 1 hold the Re seats; the others follow from slot 2 in ascending order and -1 fills
  // the rest. Re seats 1 and 3 give {1, 3, 0, 2, -1}; a solo of seat 0 gives {0, -1, 1, 2, 3}.
  int k = 2;
  for (int s = 0; s < 4; ++s) {
    b.seats[s].partyFlag = s == f.re1 || s == f.re2;
    if (s != f.re1 && s != f.re2) b.partyTable[k++] = static_cast<int16_t>(s);
  }
  while (k < 5) b.partyTable[k++] = -1;
  b.soloist = f.re2 == -1 ? f.re1 : -1;
  for (int s = 0; s < 4; ++s) b.pointsTaken[s] = 0, b.tricksWon[s] = 0;
  // One seat carries the whole result of its party: re1 for Re and the first seat of the other
  // party for Kontra. The points must add up to 240 and the tricks to 12, so 130 for Re leaves 110
  // for Kontra, with six tricks each.
  b.pointsTaken[f.re1] = static_cast<int16_t>(f.rePoints);
  b.tricksWon[f.re1] = 6;
  b.pointsTaken[b.partyTable[2]] = static_cast<int16_t>(240 - f.rePoints);
  b.tricksWon[b.partyTable[2]] = 6;
  g.EndGame();
}

// The fields stand in the order in which StatsOf lists the counters; a change of order has to be
// made in both StatsOf functions too. won and valueSum may disagree: a throw-in by seat 0 counts
// as won and still adds -3.
struct StatDelta {
  int games, won, solos, solosWon, ownSolos, wonKontra, wonRe, valueSum;
};

// Joins the counters into one string, so that a single comparison covers all eight and a failure
// prints them side by side.
std::string StatsOf(const StakeTable& t) {
  using R = DoppelkopfRules;
  std::string s;
  for (int offset : {R::kStatGames, R::kStatGamesWon, R::kStatSolos, R::kStatSolosWon, R::kStatOwnSolos,
                     R::kStatWonKontra, R::kStatWonRe, R::kStatValueSum})
    s += std::to_string(t.Stat(offset)) + " ";
  return s;
}
std::string StatsOf(const StatDelta& d) {
  std::string s;
  for (int v : {d.games, d.won, d.solos, d.solosWon, d.ownSolos, d.wonKontra, d.wonRe, d.valueSum})
    s += std::to_string(v) + " ";
  return s;
}

}  // namespace

TEST(DoppelkopfStakes, EachGameMovesTheCapitalAndCountsItsStatistics) {
  struct Case {
    const char* name;
    FinishedGame game;
    int seat0Value;  // booked to seat 0
    StatDelta stats;
  };
  // A solo counts three times for the soloist and once for each opponent: with 100 points the
  // soloist of seat 0 gets -3, while seat 0 against a soloist at seat 1 gets 1. In a normal game
  // the same 100 points bring Kontra 2, not 1.
  const std::vector<Case> cases = {
      {"Re of seat 0 wins", {kNormal, 0, 2, 130, 0, false}, 1, {1, 1, 0, 0, 0, 0, 1, 1}},
      {"Kontra of seat 0 loses", {kNormal, 1, 3, 130, 0, false}, -1, {1, 0, 0, 0, 0, 0, 0, -1}},
      {"Kontra of seat 0 wins", {kNormal, 1, 3, 100, 0, false}, 2, {1, 1, 0, 0, 0, 1, 0, 2}},
      {"own solo won triples", {kSolo, 0, -1, 130, 0, false}, 3, {1, 1, 1, 1, 1, 0, 1, 3}},
      {"own solo lost triples", {kSolo, 0, -1, 100, 0, false}, -3, {1, 0, 1, 0, 1, 0, 0, -3}},
      {"solo of seat 1 lost", {kSolo, 1, -1, 100, 0, false}, 1, {1, 1, 1, 0, 0, 1, 0, 1}},
      {"Bock game doubles", {kNormal, 0, 2, 130, 2, false}, 2, {1, 1, 0, 0, 0, 0, 1, 2}},
      // A throw-in counts as a solo won by the seat that threw in; with the
      // throw-in score that seat pays three points.
      {"throw-in by seat 0", {kNormal, 0, -1, 0, 0, true}, -3, {1, 1, 1, 1, 1, 1, 0, -3}},
      {"throw-in by seat 2", {kNormal, 2, -1, 0, 0, true}, 1, {1, 0, 1, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    StakeTable t;
    // The rule has to stand before Finish, since EndGame books the row whose value depends on it.
    t.SetRule(DoppelkopfRules::kThrowInScore, 1);
    Finish(t, c.game);
    ASSERT_EQ(t.game.RowCount(), 1) << c.name;
    EXPECT_EQ(t.RowValue(0, 0), c.seat0Value) << c.name;
    // Read after Finish, so the difference below is what SettleStake moved: a value of -3 at 50
    // per point gives -150.
    const int32_t before = t.Capital();
    EXPECT_TRUE(t.game.SettleStake(0, 0, false)) << c.name;
    EXPECT_EQ(t.Capital() - before, c.seat0Value * kStake) << c.name;
    EXPECT_EQ(StatsOf(t), StatsOf(c.stats)) << c.name;
  }
}

TEST(DoppelkopfStakes, SettlementOnTheTotalAndAUsedUpCapital) {
  StakeTable t;
  const FinishedGame lostSolo{kSolo, 0, -1, 100, 0, false};
  Finish(t, lostSolo);
  Finish(t, lostSolo);
  ASSERT_EQ(t.game.Total(0), -6);
  int32_t before = t.Capital();
  // The last argument chooses what is settled: true takes the total of the score list, here -6
  // points or -300 hundredths, false the last booked game, here -3 points.
  EXPECT_TRUE(t.game.SettleStake(0, 0, true));
  EXPECT_EQ(t.Capital() - before, -6 * kStake);
  // A capital of 1.00 does not pay a lost solo of 1.50.
  t.prefs.SetI32(Preferences::kCapitalTenths, 10);
  EXPECT_FALSE(t.game.SettleStake(0, 0, false));
  // The loss is taken in full although it exceeds the capital: 100 - 150 = -50. The false result
  // reports that the capital is used up, not that the booking was refused.
  EXPECT_EQ(t.Capital(), 100 - 3 * kStake);
  // Outside the rooms mode nothing moves.
  t.prefs.SetI16(Preferences::kRoomsModeWord, 1);
  before = t.Capital();
  EXPECT_TRUE(t.game.SettleStake(0, 0, false));
  EXPECT_EQ(t.Capital(), before);
}

TEST(DoppelkopfStakes, CompetitionPrizeOnlyAtTheEndOfTheSeriesForTheWinner) {
  struct Case {
    const char* name;
    int mode;
    // Holds seat 0's place counted from 1, with -1 for no result yet; it is not a seat number.
    int resultSeat;
    bool seriesOver;
    int32_t gain;
  };
  const std::vector<Case> cases = {
      {"league, series running", 2, -1, false, 0},
      {"league, first place", 2, 1, false, 700},
      {"cup, second place", 8, 2, false, 0},
      {"normal play, first, series not over", 1, 1, false, 0},
      {"normal play, first, series over", 1, 1, true, 700},
      {"normal play, third, series over", 1, 3, true, 0},
  };
  for (const Case& c : cases) {
    StakeTable t;
    // With this end rule the booked game itself moves no capital. Seat 0 loses the game below, and
    // under end rule 1 that loss would mix with the prize.
    t.SetRule32(DoppelkopfRules::kEndRule, 4);
    t.prefs.SetI16(Preferences::kPlayMode, static_cast<int16_t>(c.mode));
    int asked = 0;
    // The check is asked once in every mode, but its answer decides just the normal play cases: a
    // league's first place is paid although it returns false. Comparing addresses proves that the
    // table's own score list is handed over, not a copy.
    SetSessionOverCheck([&](const std::vector<uint8_t>& list, int kind) {
      ++asked;
      EXPECT_EQ(&list, &t.game.ScoreList());
      EXPECT_EQ(kind, 1);
      return c.seriesOver;
    });
    Finish(t, {kNormal, 1, 3, 130, 0, false});
    t.game.resultSeat = static_cast<int16_t>(c.resultSeat);
    const int32_t before = t.Capital();
    EXPECT_TRUE(t.game.SettleStake(0, 700, false)) << c.name;
    EXPECT_EQ(t.Capital() - before, c.gain) << c.name;
    EXPECT_EQ(asked, 1) << c.name;
    // The check is held outside the table and refers to locals of this loop pass, so it must be
    // removed before they go out of scope.
    SetSessionOverCheck({});
  }
}

TEST(DoppelkopfStakes, LeavingTheTable) {
  struct Case {
    const char* name;
    int phase, room;
    bool stakeGame;
    // In play the value depends on the cards dealt, so 99 stands for reading it from the row and
    // testing its sign. The fixed loss of -13 points is 650 hundredths.
    int32_t expectedPoints;  // moved for seat 0, in points; 99 = the booked row's value
    int rowsAfter;
  };
  const std::vector<Case> cases = {
      {"room 1 pays nothing", 1, 1, true, 0, 0},
      {"room 9 pays nothing", 3, 9, true, 0, 0},
      {"deal shown", 1, 4, true, -13, 0},
      {"deal shown, no stake game", 1, 4, false, 0, 0},
      {"during the questions", 2, 4, true, -13, 0},
      {"during play the game is lost and booked", 3, 4, true, 99, 1},
      {"during play, no stake game", 3, 4, false, 0, 0},
      {"game over: already settled", 4, 4, true, 0, 0},
      {"unknown phase", 7, 4, true, 0, 0},
  };
  for (const Case& c : cases) {
    StakeTable t;
    if (!c.stakeGame) t.SetRule32(DoppelkopfRules::kEndRule, 4);
    DealEnd end = DealEnd::kVoid;
    // A deal can end before any card is played, so up to 20 are tried. The score list is emptied
    // each time, or rows of the failed tries would upset the row count checked below.
    for (int tries = 0; tries < 20 && end != DealEnd::kPlayed; ++tries) {
      t.game.ReplaceScoreList({});
      t.game.ResetScoreList();
      end = DealAndReserve(t.game);
    }
    ASSERT_EQ(end, DealEnd::kPlayed);
    t.game.ResetScoreList();
    // The limit of 4 stops the computer's play part-way, which kPaused confirms; leaving then has
    // a running game to book. For the earlier phases the settled mark is cleared by hand.
    if (c.phase == 3) ASSERT_EQ(FinishComputerDeal(t.game, nullptr, 4), DealEnd::kPaused);
    else if (c.phase < 3) t.game.gameSettled = 0;
    const int32_t before = t.Capital();
    EXPECT_TRUE(t.game.SettleGiveUp(0, c.phase, c.room, 0)) << c.name;
    ASSERT_EQ(t.game.RowCount(), c.rowsAfter) << c.name;
    int32_t points = c.expectedPoints;
    if (points == 99) {
      points = t.RowValue(0, 0);
      EXPECT_LT(points, 0) << c.name << ": the leaver's party lost";
    }
    EXPECT_EQ(t.Capital() - before, points * kStake) << c.name;
  }
}

TEST(DoppelkopfStatistics, TheProbeCountsWhatTheComputerWinsForSeatZeroAndChangesNothing) {
  using R = DoppelkopfRules;
  int played = 0, probed = 0;
  for (uint32_t seed : {3u, 17u, 40u, 41u, 99u}) {
    StakeTable counted(true, seed);
    StakeTable plain(false, seed);
    platform::SeedRandom(seed);
    const DealEnd a = PlayComputerDeal(counted.game);
    // Both tables draw from one random sequence. Without seeding again the second deal would go on
    // where the first stopped, and the two games could not be compared.
    platform::SeedRandom(seed);
    const DealEnd b = PlayComputerDeal(plain.game);
    ASSERT_EQ(a, b);
    if (a != DealEnd::kPlayed) continue;
    ++played;
    // The probe let the computer play seat 0's card as in the real trick:
    // it won the same tricks and points.
    const int probeTricks = counted.Stat(R::kStatProbeTricksSolo) + counted.Stat(R::kStatProbeTricksOther);
    const int realTricks = counted.Stat(R::kStatTricksSolo) + counted.Stat(R::kStatTricksOther);
    EXPECT_EQ(probeTricks, counted.game.Brain()->tricksWon[0]) << seed;
    EXPECT_EQ(probeTricks, realTricks) << seed;
    probed += probeTricks;
    EXPECT_EQ(counted.Stat(R::kStatProbePointsSolo) + counted.Stat(R::kStatProbePointsOther),
              counted.Stat(R::kStatTrickPointsSolo) + counted.Stat(R::kStatTrickPointsOther))
        << seed;
    EXPECT_EQ(counted.Stat(R::kStatProbePointsSolo) + counted.Stat(R::kStatProbePointsOther),
              counted.game.Brain()->pointsTaken[0])
        << seed;
    // The game went exactly as without the probe.
    ASSERT_EQ(counted.game.RowCount(), 1);
    EXPECT_TRUE(std::equal(counted.game.Row(0), counted.game.Row(0) + score_list::kRowBytes, plain.game.Row(0)))
        << seed;
    EXPECT_EQ(plain.Stat(R::kStatProbeTricksOther) + plain.Stat(R::kStatProbeTricksSolo), 0);
  }
  // Seeds whose deal was not played are skipped, and equal counts could all be zero; these two
  // checks keep the test from passing without having compared anything.
  EXPECT_GE(played, 3);
  EXPECT_GT(probed, 0);
}

TEST(DoppelkopfStatistics, FinalPlacesOfASeries) {
  using R = DoppelkopfRules;
  struct Case {
    const char* name;
    // order[i] is the seat at place i, so {2, 0, 3, 1} puts seat 0 at index 1, the second place.
    int order[4];
    int group;
    bool statisticsOn;
    int place;
    int groupBase;  // -1: nothing counted
  };
  const std::vector<Case> cases = {
      {"second place at a table", {2, 0, 3, 1}, 1, true, 1, R::kStatSeriesByPlace},
      {"first place in a cup", {0, 1, 2, 3}, 8, true, 0, R::kStatSeriesByPlace + 20},
      {"last place in a league", {1, 2, 3, 0}, 2, true, 3, R::kStatSeriesByPlace + 40},
      {"seat not among the places", {1, 2, 3, 1}, 1, true, -1, R::kStatSeriesByPlace},
      {"statistics off", {3, 2, 1, 0}, 1, false, 3, -1},
  };
  for (const Case& c : cases) {
    StakeTable t;
    t.prefs.SetI16(game::pref::kStatisticsOn, c.statisticsOn ? 1 : 0);
    std::vector<uint8_t> before = t.rules;
    EXPECT_EQ(RecordGameStatistics(&t.prefs, t.rules.data(), c.order, 0, c.group, true), c.place) << c.name;
    // Comparing the whole buffer shows that no other byte was written. With statistics off the
    // place is still returned, but the buffer stays as it was.
    std::vector<uint8_t> expected = before;
    if (c.groupBase >= 0) {
      platform::StoreI32(expected.data(), c.groupBase, 1);
      // Each group takes 20 bytes: a count of series, then four counts by place. Last place in a
      // league lands at 40 + 4 + 4 * 3 = 56 bytes past kStatSeriesByPlace. A seat without a place
      // raises the series count alone.
      if (c.place >= 0) platform::StoreI32(expected.data(), c.groupBase + 4 + 4 * c.place, 1);
    }
    EXPECT_EQ(t.rules, expected) << c.name;
  }
  // The Schafkopf game counts in its own record.
  StakeTable t;
  const std::vector<uint8_t> before = t.rules;
  int counted = 0;
  const int order[4] = {3, 1, 0, 2};
  // With false as the flag the result goes to the callback instead of the Doppelkopf counters;
  // seat 0 stands at index 2 of the order.
  EXPECT_EQ(RecordGameStatistics(&t.prefs, t.rules.data(), order, 0, 1, false,
                                 [&](int place, int group) {
                                   ++counted;
                                   EXPECT_EQ(place, 2);
                                   EXPECT_EQ(group, 1);
                                 }),
            2);
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(t.rules, before);
}

TEST(DoppelkopfStatistics, TheProbeBeforeAPersonsTrickLeavesTheGameByteForByte) {
  using R = DoppelkopfRules;
  int probed = 0;
  for (uint32_t seed : {5u, 8u, 13u, 21u}) {
    StakeTable t(true, seed);
    DoppelkopfGame& g = t.game;
    DealEnd end = DealEnd::kVoid;
    for (int tries = 0; tries < 20 && end != DealEnd::kPlayed; ++tries) end = DealAndReserve(g);
    ASSERT_EQ(end, DealEnd::kPlayed);
    ASSERT_EQ(FinishComputerDeal(g, nullptr, 8), DealEnd::kPaused);
    // Seat 0 becomes the person's seat; the next trick's probe runs at its
    // start (the trick is already open: no cards are cleared).
    const uint8_t flags[4] = {0, 1, 1, 1};
    g.SetComputerSeats(flags);
    // Puts the brain's image and the game's two blocks one after the other into one buffer, so
    // that any byte the probe fails to restore shows up in a single comparison.
    auto state = [&] {
      std::vector<uint8_t> bytes(brain::kCoreImageSize + kBlockABytes + kBlockBBytes);
      brain::WriteCoreImage(*g.Brain(), bytes.data());
      g.WriteBlockA(bytes.data() + brain::kCoreImageSize);
      g.WriteBlockB(bytes.data() + brain::kCoreImageSize + kBlockABytes);
      return bytes;
    };
    const std::vector<uint8_t> before = state();
    const std::string lines[2] = {g.AnnouncementLine(0), g.AnnouncementLine(1)};
    // The probe lets the computer think for seat 0. If that used up random numbers without putting
    // the state back, later play would differ from a game without statistics.
    const uint32_t random = platform::RandomState();
    // The tricks the computer has already played for seat 0 may have been counted, so their number
    // is subtracted to leave what this one StartTrick adds.
    const int32_t probesBefore = t.Stat(R::kStatProbeTricksSolo) + t.Stat(R::kStatProbeTricksOther);
    g.StartTrick(false);
    EXPECT_EQ(state(), before) << seed;
    EXPECT_EQ(g.AnnouncementLine(0), lines[0]) << seed;
    EXPECT_EQ(g.AnnouncementLine(1), lines[1]) << seed;
    EXPECT_EQ(platform::RandomState(), random) << seed;
    // The computer plays seat 0's card in the probe, yet the seat must still belong to the person
    // afterwards.
    EXPECT_EQ(g.computerSeats[0], 0);
    probed += t.Stat(R::kStatProbeTricksSolo) + t.Stat(R::kStatProbeTricksOther) - probesBefore;
  }
  EXPECT_GT(probed, 0);  // seat 0 would have taken some of those tricks
}
