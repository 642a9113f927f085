// The competition's part of a saved game: the block at its offsets and the
// lists with the pairings' result sheets, written and read back.
#include <gtest/gtest.h>

#include "game/saved_game.h"
#include "league_fixture.h"

namespace league {
namespace {

using testing::LeagueFixture;
using testing::PatientSeat;

TEST(SavedData, BlockFieldsAtTheirOffsets) {
  LeagueFixture f(kModeLeague, 9, 15);
  f.server->ResetForMode();
  f.server->StartCompetition(true);
  game::CompetitionData data;
  f.server->StoreSavedData(data);
  const uint8_t* b = data.block.data();
  EXPECT_EQ(platform::LoadI32(b, 0), 0);      // Skat
  EXPECT_EQ(platform::LoadI32(b, 104), 9);    // client limit
  EXPECT_EQ(platform::LoadI16(b, 112), 1);    // started
  EXPECT_EQ(platform::LoadI16(b, 114), kModeLeague);
  EXPECT_EQ(platform::LoadI16(b, 116), 1);    // match day
  EXPECT_EQ(platform::LoadI16(b, 118), 28);   // match days
  EXPECT_EQ(platform::LoadI16(b, 120), 84);   // pairings
  EXPECT_EQ(platform::LoadI16(b, 122), 3);    // tables per day
  EXPECT_EQ(platform::LoadI16(b, 124), 15);   // games per pairing
  EXPECT_EQ(platform::LoadI16(b, 126), 0);    // repechage
  EXPECT_EQ(platform::LoadI32(b, 128), 9);    // participants
  for (int i = 4; i < 104; ++i) EXPECT_EQ(b[i], 0) << i;
  // The mode as the saved game sees it, at object offset 167.
  EXPECT_EQ(data.mode(), kModeLeague);
  EXPECT_EQ(data.pairings.size(), 2u + 84 * 25);
  EXPECT_EQ(data.pairingSheets.size(), 84u);
  EXPECT_EQ(data.players.size(), 4u + 9 * 36);
  EXPECT_EQ(data.standings.size(), 2u + 9 * 16);
  EXPECT_TRUE(data.pairings2.empty());
}

TEST(SavedData, AMidLeagueGameRestoresEveryResult) {
  LeagueFixture f(kModeLeague, 9, 2);
  PatientSeat seat(*f.server);
  f.server->ResetForMode();
  int window = 0;
  f.server->ConnectWindow(&window, true);
  f.server->AttachSeatWindow(&seat);
  f.server->StartCompetition(true);
  ASSERT_TRUE(f.server->PlayMissingPairings(1, 0, false));
  // One game of the user's table is played before the save.
  for (int i = 0; i < 20000 && seat.results == 0; ++i) {
    f.server->Idle();
    seat.Act();
  }
  ASSERT_EQ(seat.results, 1);
  game::CompetitionData data;
  f.server->StoreSavedData(data);
  ASSERT_EQ(data.pairingSheets.size(), 84u);
  EXPECT_FALSE(data.pairingSheets[0].empty());  // the running table's sheet so far
  EXPECT_FALSE(data.pairingSheets[1].empty());  // simulated
  EXPECT_TRUE(data.pairingSheets[3].empty());   // not yet played

  LeagueFixture g(kModeSingle);
  ASSERT_TRUE(g.server->RestoreSavedData(data));
  EXPECT_EQ(g.server->mode(), kModeLeague);
  EXPECT_EQ(g.server->matchDays(), 28);
  ASSERT_NE(g.server->pairings(), nullptr);
  EXPECT_EQ(g.server->pairings()->bytes(), f.server->pairings()->bytes());
  for (int i = 0; i < 84; ++i) EXPECT_EQ(g.server->pairings()->result(i), f.server->pairings()->result(i)) << i;
  EXPECT_EQ(g.server->players().bytes(), f.server->players().bytes());
  EXPECT_EQ(g.server->standings()->bytes(), f.server->standings()->bytes());
  game::CompetitionData again;
  g.server->StoreSavedData(again);
  EXPECT_EQ(again, data);
}

TEST(SavedData, DamagedListsAreRefused) {
  LeagueFixture f(kModeLeague, 9);
  f.server->ResetForMode();
  game::CompetitionData data;
  f.server->StoreSavedData(data);
  data.pairings.pop_back();
  LeagueFixture g(kModeSingle);
  EXPECT_FALSE(g.server->RestoreSavedData(data));
  EXPECT_EQ(g.server->pairings(), nullptr);
  f.server->StoreSavedData(data);
  data.pairingSheets[2] = std::vector<uint8_t>(40, 0);
  platform::StoreI32(data.pairingSheets[2].data(), 0, 5);  // five rows claimed, none there
  EXPECT_FALSE(g.server->RestoreSavedData(data));
}

}  // namespace
}  // namespace league
