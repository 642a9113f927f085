// Evenings played by the robot guest in the real program: leagues and
// cups from the reception and with the rooms off, saving and reopening,
// leaving in the middle, a revoke, the person's Hinterhand, Panik.
#include <gtest/gtest.h>

#include "frame/program.h"
#include "game/card_game.h"
#include "league/game_server.h"
#include "platform/core/preferences.h"
#include "robot_guest.h"
#include "ui/skat_table_view.h"
#include "ui/table_view.h"

namespace robot {
namespace {

using platform::Preferences;

Options Seeded(uint32_t seed) {
  Options o;
  o.seed = seed;
  return o;
}

bool AtReception(const Guest& g) { return g.phase() == ui::kPhaseReception; }

TEST(RobotLeague, AWholeSeasonFromTheReception) {
  Guest guest(Seeded(11));
  ASSERT_TRUE(guest.Start()) << guest.failure();
  ASSERT_TRUE(AtReception(guest));
  guest.WantRoom({.room = 4, .mode = 2, .size = 4, .games = 4});
  ASSERT_TRUE(guest.RunUntil([&] { return guest.inCompetition(); }, "the league table")) << guest.failure();
  EXPECT_EQ(guest.competitionMode(), 2);
  ASSERT_TRUE(guest.RunUntil([&] { return guest.seasonOver(); }, "the season's end")) << guest.failure();
  EXPECT_GE(guest.gamesSeen(), 4);
}

}  // namespace
}  // namespace robot
