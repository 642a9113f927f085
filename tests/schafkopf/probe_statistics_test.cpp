// The statistics probe of the Schafkopf game: at the start of every trick
// the computer player plays the coming trick for every seat on a copy of its
// brain, and what it would have won for the local player is counted apart.
// The game itself must go on exactly as without the probe.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "brain/brain_image.h"
#include "game/settings_access.h"
#include "platform/core/preferences.h"
#include "schaf_fixture.h"

using namespace schaftest;

namespace {

constexpr int kProbeTricksSolo = 672, kProbeTricksOther = 676, kProbePointsSolo = 680, kProbePointsOther = 684;
constexpr int kTricksSolo = 412, kTricksOther = 416, kPointsSolo = 420, kPointsOther = 424;

// A table of four computer seats whose game counts statistics or not.
struct StatisticsTable : Table {
  platform::Preferences prefs;
  StatisticsTable(bool counts, uint32_t seed) : Table(seed) {
    prefs.SetI16(game::pref::kStatisticsOn, 1);
    platform::SeedRandom(seed);
    game.Start(&prefs, rules.data(), doko.data(), counts);
    const uint8_t all[4] = {1, 1, 1, 1};
    game.SetComputerSeats(all);
    for (int s = 0; s < 4; ++s) game.SetSeatKind(17, s);
    game.ResetStatistics();
    random = platform::RandomState();
  }
  int32_t Stat(int offset) const { return platform::LoadI32(rules.data(), offset); }
  // Runs a step of this table's game on its own random sequence, so that
  // two tables played side by side draw the same numbers.
  template <typename Step>
  auto Run(Step step) {
    platform::SeedRandom(random);
    auto result = step();
    random = platform::RandomState();
    return result;
  }
  uint32_t random = 0;
  // Everything of the game that a saved game keeps: the deck, the game
  // blocks, the brain's core, logs and Schafkopf state, the score list.
  std::vector<uint8_t> Image() const {
    std::vector<uint8_t> out(sizeof game.deck);
    std::memcpy(out.data(), game.deck, sizeof game.deck);
    auto append = [&](size_t n, auto write) {
      const size_t at = out.size();
      out.resize(at + n);
      write(out.data() + at);
    };
    append(kBlockBBytes, [&](uint8_t* p) { game.WriteBlockB(p); });
    append(kBlockSBytes, [&](uint8_t* p) { game.WriteBlockS(p); });
    append(brain::kCoreImageSize, [&](uint8_t* p) { brain::WriteCoreImage(*game.Brain(), p); });
    append(brain::kLogsImageSize, [&](uint8_t* p) { brain::WriteLogs(*game.Brain(), p); });
    append(kPlayStateBytes, [&](uint8_t* p) { game.Brain()->WritePlayState(p); });
    out.insert(out.end(), game.scoreList.begin(), game.scoreList.end());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(random >> (8 * i)));
    return out;
  }
};

TEST(SchafkopfStatistics, TheProbeCountsTheComputersTricksForSeatZeroAndLeavesTheGameAsItWas) {
  int played = 0, probed = 0;
  for (uint32_t seed : {2u, 5u, 11u, 23u, 42u, 77u}) {
    StatisticsTable counted(true, seed);
    StatisticsTable plain(false, seed);
    const DealEnd a = counted.Run([&] { return DealAndBid(counted.game); });
    const DealEnd b = plain.Run([&] { return DealAndBid(plain.game); });
    ASSERT_EQ(a, b) << seed;
    if (a != DealEnd::kPlayed) continue;
    ++played;
    // Trick by trick: the probe runs at the start of each trick and the two
    // games stay equal byte for byte.
    DealEnd endA = DealEnd::kPaused, endB = DealEnd::kPaused;
    for (int step = 0; step < 9 && endA == DealEnd::kPaused; ++step) {
      endA = counted.Run([&] { return FinishComputerDeal(counted.game, nullptr, 4); });
      endB = plain.Run([&] { return FinishComputerDeal(plain.game, nullptr, 4); });
      ASSERT_EQ(endA, endB) << seed << " step " << step;
      const std::vector<uint8_t> ia = counted.Image(), ib = plain.Image();
      ASSERT_EQ(ia.size(), ib.size());
      size_t first = 0;
      while (first < ia.size() && ia[first] == ib[first]) ++first;
      ASSERT_EQ(first, ia.size()) << "seed " << seed << " step " << step << ": the games differ at byte " << first;
    }
    ASSERT_EQ(endA, DealEnd::kPlayed) << seed;
    // Seat 0 is a computer seat here, so the probe played every trick as the
    // game did: it won what seat 0 won.
    const int probeTricks = counted.Stat(kProbeTricksSolo) + counted.Stat(kProbeTricksOther);
    EXPECT_EQ(probeTricks, counted.Stat(kTricksSolo) + counted.Stat(kTricksOther)) << seed;
    EXPECT_EQ(probeTricks, counted.game.Brain()->tricksWon[0]) << seed;
    EXPECT_EQ(counted.Stat(kProbePointsSolo) + counted.Stat(kProbePointsOther),
              counted.Stat(kPointsSolo) + counted.Stat(kPointsOther))
        << seed;
    // The soloist's tricks go to the solo counters only.
    if (counted.game.Brain()->soloist != 0) {
      EXPECT_EQ(counted.Stat(kProbeTricksSolo), 0) << seed;
      EXPECT_EQ(counted.Stat(kProbePointsSolo), 0) << seed;
    }
    probed += probeTricks;
    for (int offset : {kProbeTricksSolo, kProbeTricksOther, kProbePointsSolo, kProbePointsOther})
      EXPECT_EQ(plain.Stat(offset), 0) << seed;
  }
  EXPECT_GE(played, 3);
  EXPECT_GT(probed, 0);
}

TEST(SchafkopfStatistics, TheProbeCountsNothingWithTheStatisticsSwitchOff) {
  StatisticsTable t(true, 5);
  t.prefs.SetI16(game::pref::kStatisticsOn, 0);
  DealEnd end = DealEnd::kVoid;
  for (int tries = 0; tries < 20 && end != DealEnd::kPlayed; ++tries) end = PlayComputerDeal(t.game);
  ASSERT_EQ(end, DealEnd::kPlayed);
  for (int offset : {kProbeTricksSolo, kProbeTricksOther, kProbePointsSolo, kProbePointsOther})
    EXPECT_EQ(t.Stat(offset), 0);
}

}  // namespace
