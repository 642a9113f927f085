// The person's statistics at a Schafkopf table: every trick the local seat
// wins is counted with its card points, on the solo words when the local
// seat plays the solo.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/byte_record.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "schafkopf/headless_deal.h"
#include "schafkopf/schafkopf_game.h"

namespace {

using platform::Preferences;
using R = platform::SchafkopfRules;

// The statistics words of the tricks: solo, other; their card points:
// solo, other.
constexpr int kTricksSolo = 412, kTricksOther = 416, kPointsSolo = 420, kPointsOther = 424;

TEST(SchafkopfStatistics, EveryTrickTheLocalSeatWinsIsCountedWithItsCardPoints) {
  int tricksSeen = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    Preferences settings;
    settings.SetDefaults();
    settings.SetI16(Preferences::kStatisticsOn, 1);
    std::vector<uint8_t> rules(R::kSize, 0), doko(platform::DoppelkopfRules::kSize, 0);
    R::SetDefaults(rules.data());
    platform::DoppelkopfRules::SetDefaults(doko.data());
    platform::SeedRandom(seed);
    schafkopf::SchafkopfGame game;
    game.Start(&settings, rules.data(), doko.data(), true);
    const uint8_t all[4] = {1, 1, 1, 1};
    game.SetComputerSeats(all);
    R(rules.data()).ClearStatistics();
    if (schafkopf::PlayComputerDeal(game) != schafkopf::DealEnd::kPlayed) continue;
    const auto stat = [&](int offset) { return platform::LoadI32(rules.data(), offset); };
    const schafkopf::SchafkopfBrain& b = *game.Brain();
    const bool solo = b.soloist == 0;
    EXPECT_EQ(stat(solo ? kTricksSolo : kTricksOther), b.tricksWon[0]) << seed;
    EXPECT_EQ(stat(solo ? kTricksOther : kTricksSolo), 0) << seed;
    EXPECT_EQ(stat(solo ? kPointsSolo : kPointsOther), b.pointsTaken[0]) << seed;
    EXPECT_EQ(stat(solo ? kPointsOther : kPointsSolo), 0) << seed;
    tricksSeen += b.tricksWon[0];
  }
  EXPECT_GT(tricksSeen, 0) << "the local seat won no trick";
}

}  // namespace
