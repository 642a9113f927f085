// The series rules the Doppelkopf and the Schafkopf game decide alike, each
// over its own rule record: a stake game, the target total, the time limit
// with the compulsory solos still to come, and whether a seat has played
// its compulsory solos.
#include <gtest/gtest.h>

#include <vector>

#include "doppelkopf/doppelkopf_game.h"
#include "four_player/four_player_game.h"
#include "platform/core/byte_record.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "schafkopf/schafkopf_game.h"

namespace {

using platform::Preferences;

struct DoppelkopfTable {
  using R = platform::DoppelkopfRules;
  std::vector<uint8_t> rules = std::vector<uint8_t>(R::kSize, 0);
  doppelkopf::DoppelkopfGame game;
  void Start(Preferences* settings) {
    R::SetDefaults(rules.data());
    game.Start(settings, rules.data(), false, true);
  }
};

struct SchafkopfTable {
  using R = platform::SchafkopfRules;
  std::vector<uint8_t> rules = std::vector<uint8_t>(R::kSize, 0);
  std::vector<uint8_t> doko = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  schafkopf::SchafkopfGame game;
  void Start(Preferences* settings) {
    R::SetDefaults(rules.data());
    platform::DoppelkopfRules::SetDefaults(doko.data());
    game.Start(settings, rules.data(), doko.data(), false);
  }
};

template <class Table>
class SeriesRules : public ::testing::Test {
 protected:
  using R = typename Table::R;
  void SetUp() override {
    settings_.SetDefaults();
    platform::SeedRandom(3);
    table_.Start(&settings_);
  }
  void Rule16(int offset, int16_t v) { platform::StoreI16(table_.rules.data(), offset, v); }
  void Rule32(int offset, int32_t v) { platform::StoreI32(table_.rules.data(), offset, v); }
  // A score list without rows whose head holds these totals.
  void SetTotals(const int32_t totals[4]) {
    std::vector<uint8_t> list(doppelkopf::score_list::kFreshBytes, 0);
    for (int s = 0; s < 4; ++s) platform::StoreI32(list.data(), doppelkopf::score_list::kTotals + 4 * s, totals[s]);
    table_.game.ReplaceScoreList(list);
  }
  doppelkopf::FourPlayerGame& game() { return table_.game; }

  Preferences settings_;
  Table table_;
};

using Tables = ::testing::Types<DoppelkopfTable, SchafkopfTable>;
TYPED_TEST_SUITE(SeriesRules, Tables);

TYPED_TEST(SeriesRules, AStakeGameEndsByStakesOutsideLeagueAndCup) {
  using R = typename TestFixture::R;
  struct Case {
    int32_t endRule;
    int16_t playMode;
    bool stake;
  };
  const Case cases[] = {{1, 1, true}, {1, 4, true}, {1, 2, false}, {1, 8, false}, {0, 1, false}, {4, 1, false}};
  for (const Case& c : cases) {
    this->Rule32(R::kEndRule, c.endRule);
    this->settings_.SetI16(Preferences::kPlayMode, c.playMode);
    EXPECT_EQ(this->game().IsStakeGame(), c.stake) << "end rule " << c.endRule << " mode " << c.playMode;
  }
}

TYPED_TEST(SeriesRules, TheTargetIsReachedWhenASeatsTotalComesToIt) {
  using R = typename TestFixture::R;
  struct Case {
    int32_t endRule;
    int32_t totals[4];
    bool reached;
  };
  const Case cases[] = {
      {4, {0, 0, 0, 0}, false},     {4, {99, -50, -49, 0}, false}, {4, {-100, 0, 0, 100}, true},
      {4, {40, 140, -90, -90}, true}, {1, {500, 0, 0, -500}, false},
  };
  this->Rule32(R::kTargetPoints, 100);
  for (const Case& c : cases) {
    this->Rule32(R::kEndRule, c.endRule);
    this->SetTotals(c.totals);
    EXPECT_EQ(this->game().TargetReached(), c.reached)
        << "end rule " << c.endRule << " totals " << c.totals[0] << "," << c.totals[1] << "," << c.totals[2] << ","
        << c.totals[3];
  }
}

TYPED_TEST(SeriesRules, TheTimeLimitEndsTheSeriesAfterTheCompulsorySolosStillOwed) {
  using R = typename TestFixture::R;
  struct Case {
    int32_t timeRule;
    uint32_t seconds;
    int16_t compulsory;
    int16_t solos[4];
    int16_t dealt;
    bool reached;
    bool follow;
    int16_t dealtAfter;
  };
  // Ten minutes, a series of 24 games, one compulsory solo per seat.
  const Case cases[] = {
      {0, 9 * 60, 0, {0, 0, 0, 0}, 10, false, false, 10},    // within the time
      {1, 60 * 60, 0, {0, 0, 0, 0}, 10, false, false, 10},   // no time limit
      {0, 12 * 60, 0, {0, 0, 0, 0}, 10, true, false, 10},    // time up, no compulsory solos
      // Time up with the compulsory solos on: the series is cut to the
      // solos still owed, none (it ends now) or three (deals 22 to 24).
      {0, 12 * 60, 1, {1, 1, 1, 1}, 10, true, false, 24},
      {0, 12 * 60, 1, {1, 0, 0, 0}, 10, true, true, 21},
      // Far enough into the series already: the count stays.
      {0, 12 * 60, 1, {2, 0, 1, 0}, 23, true, true, 23},
  };
  this->Rule32(R::kTimeLimitMinutes, 10);
  this->Rule32(R::kGameCount, 24);
  this->Rule16(R::kCompulsorySoloCount, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rule " << c.timeRule << " seconds " << c.seconds << " dealt " << c.dealt);
    this->Rule32(R::kTimeLimitRule, c.timeRule);
    this->Rule16(R::kCompulsorySoloRule, c.compulsory);
    doppelkopf::FourPlayerGame& g = this->game();
    g.playSeconds = c.seconds;
    g.gamesDealt = c.dealt;
    for (int s = 0; s < 4; ++s) g.solosPlayed[s] = c.solos[s];
    g.forcedSolo = 1;
    bool follow = !c.follow;
    EXPECT_EQ(g.TimeLimitReached(follow), c.reached);
    EXPECT_EQ(follow, c.follow);
    EXPECT_EQ(g.forcedSolo, c.follow ? 1 : 0);
    EXPECT_EQ(g.gamesDealt, c.dealtAfter);
  }
}

}  // namespace

namespace {

TYPED_TEST(SeriesRules, TheCompulsorySoloFallsToTheFirstSeatAfterTheDealerThatOwesOne) {
  using R = typename TestFixture::R;
  struct Case {
    int32_t endRule;
    int16_t dealer;
    int16_t dealt;
    int16_t solos[4];
    int seat;  // -1: no compulsory solo in this deal
  };
  // A series of 24 deals with one compulsory solo per seat; the deals
  // dealt count the current one.
  const Case cases[] = {
      {8, 0, 10, {0, 0, 0, 0}, -1},  // enough deals left beside the owed solos
      {8, 0, 20, {0, 0, 0, 0}, -1},  // one deal more than the four owed solos
      {8, 0, 21, {0, 0, 0, 0}, 1},   // four owed, four deals left: the seat after the dealer
      {8, 2, 21, {0, 0, 0, 0}, 3},
      {8, 3, 24, {1, 0, 1, 1}, 1},   // the seat after the dealer played its solo
      {8, 0, 23, {0, 1, 1, 0}, 3},   // two owed, two deals left
      {8, 2, 24, {0, 1, 1, 1}, 0},   // past seat 3 the count goes on at seat 0
      {8, 0, 24, {1, 1, 1, 1}, -1},  // every seat has played its solo
      {1, 0, 24, {0, 0, 0, 0}, -1},  // not a series of a fixed game count
  };
  this->Rule32(R::kGameCount, 24);
  this->Rule16(R::kCompulsorySoloRule, 1);
  this->Rule16(R::kCompulsorySoloCount, 1);
  // Every seat a person's, so that no computer seat rates its hand.
  const uint8_t persons[4] = {0, 0, 0, 0};
  doppelkopf::FourPlayerGame& g = this->game();
  g.SetComputerSeats(persons);
  for (const Case& c : cases) {
    this->Rule32(R::kEndRule, c.endRule);
    g.dealer = c.dealer;
    g.gamesDealt = c.dealt;
    for (int s = 0; s < 4; ++s) g.solosPlayed[s] = c.solos[s];
    int seat = 99;
    EXPECT_EQ(this->table_.game.CheckCompulsorySolo(seat), c.seat >= 0) << "dealer " << c.dealer << " dealt " << c.dealt;
    EXPECT_EQ(seat, c.seat) << "dealer " << c.dealer << " dealt " << c.dealt;
    EXPECT_EQ(g.forcedSolo, c.seat >= 0 ? 1 : 0);
  }
}

}  // namespace
