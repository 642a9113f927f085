// The random walk through the whole program: from each seed a few thousand
// steps of whatever a person could do, checked after every look. A failing
// seed plays the same evening again (ROBOT_WALK_SEEDS=<seed>); many seeds
// by hand: ROBOT_WALK_SEEDS=1-200 ROBOT_WALK_STEPS=5000, in a league or a
// cup from the first room on with ROBOT_WALK_MODE=2 or 8.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "random_walk.h"

namespace robot {
namespace {

struct WalkCase {
  const char* name;
  int gameKind;  // the card game ticked at the start
};

TEST(RobotWalk, NeverGetsStuck) {
  const WalkCase cases[] = {{"Skat", 0}, {"Doppelkopf", 1}, {"Schafkopf", 2}};
  for (const uint32_t seed : WalkSeeds({4, 5, 6, 8})) {
    const WalkCase& c = cases[seed % std::size(cases)];
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + c.name);
    Options o;
    o.seed = seed;
    o.gameKind = c.gameKind;
    o.bidPercent = 50;
    // Opened windows and dialogs are no progress of the table; the walk
    // mixes in enough planned steps to move on within this.
    o.stallMs = 20 * 60 * 1000;
    Guest guest(o);
    ASSERT_TRUE(guest.Start()) << guest.failure();
    // The first room's entrance: "3/4-Personen", or by hand a league (2) or
    // a cup (8, of two match days).
    const char* modeText = std::getenv("ROBOT_WALK_MODE");
    const int mode = modeText != nullptr ? std::atoi(modeText) : 1;
    guest.WantRoom(Entrance{.room = 2 + int(seed % 3), .mode = mode, .size = mode == 8 ? 2 : 4, .games = 4});
    Walk walk(guest, seed);
    const bool ok = walk.Run(WalkSteps(2500));
    EXPECT_TRUE(ok) << guest.failure() << "\n" << walk.Summary();
    EXPECT_EQ(walk.steps(), WalkSteps(2500)) << walk.Summary();
    if (std::getenv("ROBOT_WALK_VERBOSE") != nullptr) std::cout << walk.Summary() << "\n";
  }
}

}  // namespace
}  // namespace robot
