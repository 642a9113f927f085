// The statistics of a finished league season and cup: the season or cup is
// counted, and the person's place when it has a counter.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "game/score_sheet.h"
#include "platform/core/preferences.h"

namespace game {
namespace {

using platform::Preferences;

// The counters 2636..2696 as they stand.
std::vector<int32_t> Counters(const Preferences& p) {
  std::vector<int32_t> out;
  for (int offset = 2636; offset <= 2696; offset += 4) out.push_back(p.I32(offset));
  return out;
}

// The counters after adding one to each named offset.
std::vector<int32_t> Expected(const Preferences& p, std::initializer_list<int> offsets) {
  Preferences copy;
  std::memcpy(copy.Bytes(), p.Bytes(), Preferences::kRecordSize);
  for (int offset : offsets) copy.SetI32(offset, copy.I32(offset) + 1);
  return Counters(copy);
}

TEST(CompetitionStatistics, TheLeaguePlaceCountsWhenItHasACounter) {
  struct Case {
    int index;
    std::initializer_list<int> counted;
  } cases[] = {
      {0, {2668, 2672}},
      {2, {2668, 2680}},
      {5, {2668, 2692}},
      {6, {2668}},   // seventh place: the season alone (no counter beyond the sixth)
      {17, {2668}},
  };
  for (const Case& c : cases) {
    Preferences p;
    p.SetDefaults();
    p.SetI16(Preferences::kStatisticsOn, 1);
    p.SetI32(2700, 77);  // the field behind the league counters
    const std::vector<int32_t> expected = Expected(p, c.counted);
    CountSkatStatistic(p, c.index, 2);
    EXPECT_EQ(Counters(p), expected) << c.index;
    EXPECT_EQ(p.I32(2700), 77) << c.index;
  }
}

TEST(CompetitionStatistics, TheCupPlaceFollowsTheFinalTable) {
  const int placings[3] = {1, 2, 0};
  struct Case {
    int seat;
    std::initializer_list<int> counted;
  } cases[] = {
      {1, {2652, 2656}},  // the winner
      {0, {2652, 2660}},
      {2, {2652, 2664}},
      {255, {2652}},  // not at the final table
  };
  for (const Case& c : cases) {
    Preferences p;
    p.SetDefaults();
    p.SetI16(Preferences::kStatisticsOn, 1);
    const std::vector<int32_t> expected = Expected(p, c.counted);
    CountResultStatistic(p, placings, c.seat, 8);
    EXPECT_EQ(Counters(p), expected) << c.seat;
  }
}

TEST(CompetitionStatistics, NothingIsCountedWithStatisticsOff) {
  Preferences p;
  p.SetDefaults();
  p.SetI16(Preferences::kStatisticsOn, 0);
  const std::vector<int32_t> before = Counters(p);
  const int placings[3] = {2, 1, 0};
  CountSkatStatistic(p, 0, 2);
  CountResultStatistic(p, placings, 0, 8);
  EXPECT_EQ(Counters(p), before);
}

}  // namespace
}  // namespace game
