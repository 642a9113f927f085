// The score sheet block: its size, the head bookings by end rule, the rows,
// adding to a row, and taking the last row off again exactly.
#include <gtest/gtest.h>

#include <vector>

#include "game/score_sheet.h"
#include "game_fixture.h"
#include "platform/core/memory.h"

namespace game {
namespace {

using testing::GameFixture;

constexpr int32_t kNormal = 1, kBierlachs = 2;

// Copies the head out of the block, so that the snapshot stays as it was while later bookings
// change and resize the sheet.
std::vector<uint8_t> Head(SkatGame& g) { return std::vector<uint8_t>(g.scoreSheet(), g.scoreSheet() + sheet::kHeadSize); }

TEST(ScoreSheet, GrowsByTwentyTwoBytesPerRow) {
  GameFixture f;
  SkatGame& g = f.game;
  EXPECT_EQ(platform::GetHandleSize(g.scoreSheet()), 62);
  EXPECT_EQ(sheet::RowCount(g.scoreSheet()), 0);
  for (int i = 0; i < 3; ++i) g.AddScoreRow(i, 24, 0);
  // The empty block has 62 bytes and a row takes 22, so three rows give 62 + 3 * 22 = 128.
  EXPECT_EQ(platform::GetHandleSize(g.scoreSheet()), 128);
  EXPECT_EQ(sheet::RowCount(g.scoreSheet()), 3);
}

TEST(ScoreSheet, WonAndLostGamesUnderTheNormalEndRule) {
  GameFixture f;
  SkatGame& g = f.game;
  g.setGameMask(kMaskHerz);
  g.AddScoreRow(1, 48, 0);
  const uint8_t* b = g.scoreSheet();
  EXPECT_EQ(sheet::Total(b, 1), 48);
  // A won game adds its value plus 50 to the rating, 48 + 50 = 98, while the plain total gets the
  // 48 alone.
  EXPECT_EQ(sheet::Rating(b, 1), 98);
  EXPECT_EQ(sheet::Won(b, 1), 1);
  g.AddScoreRow(1, -48, 0);
  // Adding a row resizes the block, which can move it, so the pointer is fetched again before
  // reading.
  b = g.scoreSheet();
  EXPECT_EQ(sheet::Total(b, 1), 0);
  // The loss takes off its value and 50 more, 98 - 48 - 50 = 0, and the two other seats gain 40
  // apiece in their rating.
  EXPECT_EQ(sheet::Rating(b, 1), 0);
  EXPECT_EQ(sheet::Lost(b, 1), 1);
  EXPECT_EQ(sheet::Rating(b, 0), 40);
  EXPECT_EQ(sheet::Rating(b, 2), 40);
}

TEST(ScoreSheet, APassedDealAddsAnEmptyRowAndNoCount) {
  GameFixture f;
  SkatGame& g = f.game;
  g.BookPassedGame();
  const uint8_t* b = g.scoreSheet();
  ASSERT_EQ(sheet::RowCount(b), 1);
  const sheet::ScoreRow row = sheet::ReadRow(b, 0);
  // The row holds the mask in 16 bits, so the constant is narrowed the same way; otherwise a set
  // top bit would make equal masks compare unequal.
  EXPECT_EQ(row.gameMask, static_cast<int16_t>(kMaskAllPassed));
  EXPECT_EQ(row.values, (std::array<int16_t, 3>{0, 0, 0}));
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(sheet::Won(b, s), 0);
    EXPECT_EQ(sheet::Lost(b, s), 0);
    EXPECT_EQ(sheet::Rating(b, s), 0);
  }
}

TEST(ScoreSheet, BierlachsBooksAWinAgainstTheOthers) {
  GameFixture f;
  f.prefs.SetI32(pref::kSeriesEnd, kBierlachs);
  SkatGame& g = f.game;
  g.setGameMask(kMaskPik);
  g.AddScoreRow(2, 36, 0);
  const uint8_t* b = g.scoreSheet();
  // The winner's 36 points are booked as a loss to both opponents: -36 in the total and -36 - 50 =
  // -86 in the rating. The winner's own total stays 0 and just the count of won games goes up.
  for (int s : {0, 1}) {
    EXPECT_EQ(sheet::Total(b, s), -36);
    EXPECT_EQ(sheet::Rating(b, s), -86);
  }
  EXPECT_EQ(sheet::Total(b, 2), 0);
  EXPECT_EQ(sheet::Won(b, 2), 1);
  EXPECT_EQ(sheet::ReadRow(b, 0).values, (std::array<int16_t, 3>{-36, -36, 0}));
  // A lost game books against the seat itself.
  g.AddScoreRow(0, -50, 0);
  b = g.scoreSheet();
  EXPECT_EQ(sheet::Total(b, 0), -86);
  // Seat 0 already stood at -86 from the first game. Its own loss costs the value plus 40 here, 50
  // + 40 = 90, not the 50 extra that an opponent's win costs.
  EXPECT_EQ(sheet::Rating(b, 0), -86 - 90);
  EXPECT_EQ(sheet::Lost(b, 0), 1);
  // Under Bierlachs in normal play the last value is answered as positive.
  EXPECT_EQ(g.LastGameValue(), 50);
}

TEST(ScoreSheet, TheRowRecordsTheCircumstances) {
  GameFixture f;
  SkatGame& g = f.game;
  g.setDealer(2);
  g.setGameMask(kMaskGrand | kMaskHand);
  // The third argument is the seat that said Kontra, which is why the row must carry the flag of
  // seat 1.
  g.setKontra(1, 1, 1);
  g.setDoublingGamesLeft(2);
  g.setSeatStyle(1, 3);
  g.AddScoreRow(0, 96, 0);
  const sheet::ScoreRow row = sheet::ReadRow(g.scoreSheet(), 0);
  EXPECT_EQ(row.gameMask, kMaskGrand | kMaskHand);
  EXPECT_EQ(row.seat, 0);
  EXPECT_EQ(row.dealer, 2);
  EXPECT_EQ(row.won, 1);
  EXPECT_EQ(row.flags, sheet::kFlagKontraSeat1 | sheet::kFlagRe | sheet::kFlagDoubling);
  EXPECT_EQ(row.styles[1], 3);
  EXPECT_EQ(row.kinds[1], g.seatKind(1));
  // The stored bytes at their offsets.
  const uint8_t* r = g.scoreSheet() + sheet::kHeadSize;
  // Reads the row without ReadRow, to pin the stored layout: the value of seat 0 lies at offset 8
  // with its low byte first. A change that moved a field in both writer and reader would pass the
  // checks above but fail here.
  EXPECT_EQ(r[8] | (r[9] << 8), 96);
  EXPECT_EQ(r[20], sheet::kFlagKontraSeat1 | sheet::kFlagRe | sheet::kFlagDoubling);
}

TEST(ScoreSheet, AddingToARowChangesItsValueAndTheTotalsOnly) {
  GameFixture f;
  SkatGame& g = f.game;
  g.setGameMask(kMaskRamsch);
  g.AddScoreRow(1, -40, 0);
  // With 1 as the last argument the value goes into the row just added instead of a new one, so
  // the block stays at 62 + 22 = 84 bytes.
  g.AddScoreRow(2, -40, 1);
  const uint8_t* b = g.scoreSheet();
  ASSERT_EQ(sheet::RowCount(b), 1);
  EXPECT_EQ(sheet::ReadRow(b, 0).values, (std::array<int16_t, 3>{0, -40, -40}));
  EXPECT_EQ(sheet::Total(b, 2), -40);
  EXPECT_EQ(platform::GetHandleSize(g.scoreSheet()), 84);
}

TEST(ScoreSheet, WithoutRowsOnlyTheHeadIsBooked) {
  GameFixture f;
  SkatGame& g = f.game;
  // Switching rows off must not stop the booking: the totals still move, but the block keeps its
  // empty size.
  g.setAppendRows(false);
  g.AddScoreRow(0, 30, 0);
  EXPECT_EQ(sheet::RowCount(g.scoreSheet()), 0);
  EXPECT_EQ(sheet::Total(g.scoreSheet(), 0), 30);
  EXPECT_EQ(platform::GetHandleSize(g.scoreSheet()), 62);
}

TEST(ScoreSheet, LastGameWonOnAnEmptySheetIsFalse) {
  GameFixture f;
  EXPECT_FALSE(f.game.LastGameWon());
  f.game.AddScoreRow(0, 20, 0);
  EXPECT_TRUE(f.game.LastGameWon());
}

struct UndoCase {
  int32_t endRule;
  // Not used when passed is set, since BookPassedGame takes no value.
  int value;
  bool passed;
  bool severalSeats;   // a Ramsch row booked to two seats
  bool fromStoredSheet;  // undo after the sheet was read back (no kept head)
};

class ScoreSheetUndo : public ::testing::TestWithParam<UndoCase> {};

TEST_P(ScoreSheetUndo, RestoresTheHeadExactly) {
  const UndoCase& c = GetParam();
  GameFixture f;
  f.prefs.SetI32(pref::kSeriesEnd, c.endRule);
  SkatGame& g = f.game;
  g.setGameMask(kMaskKreuz);
  // Two games are booked first, so that the head holds nonzero totals and counts that a faulty
  // undo could not restore by simply clearing it.
  g.AddScoreRow(0, 60, 0);
  g.AddScoreRow(2, -44, 0);
  const std::vector<uint8_t> before = Head(g);
  if (c.passed) {
    g.BookPassedGame();
  } else {
    g.setGameMask(c.severalSeats ? kMaskRamsch : kMaskHerz);
    g.AddScoreRow(1, c.value, 0);
    if (c.severalSeats) g.AddScoreRow(2, c.value, 1);
  }
  if (c.fromStoredSheet) {
    // The bytes are copied before they are handed back, because the sheet being adopted would
    // otherwise be read from the very block it replaces.
    const std::vector<uint8_t> stored(g.scoreSheet(), g.scoreSheet() + platform::GetHandleSize(g.scoreSheet()));
    ASSERT_TRUE(g.AdoptScoreSheet(stored.data(), static_cast<int32_t>(stored.size())));
  }
  RemoveLastScoreRow(g);
  EXPECT_EQ(Head(g), before);
  // One undo removes one row, even if that row was booked to two seats; the two earlier rows
  // remain.
  EXPECT_EQ(platform::GetHandleSize(g.scoreSheet()), 62 + 2 * 22);
}

// The first seven cases undo straight after booking. The last six repeat the first six after a
// round trip through the stored bytes, where the head has to be worked back from the row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreSheetUndo,
    ::testing::Values(UndoCase{kNormal, 48, false, false, false}, UndoCase{kNormal, -48, false, false, false},
                      UndoCase{kNormal, 0, true, false, false}, UndoCase{kNormal, -60, false, true, false},
                      UndoCase{kBierlachs, 36, false, false, false}, UndoCase{kBierlachs, -36, false, false, false},
                      UndoCase{kBierlachs, 0, true, false, false}, UndoCase{kNormal, 48, false, false, true},
                      UndoCase{kNormal, -48, false, false, true}, UndoCase{kNormal, 0, true, false, true},
                      UndoCase{kNormal, -60, false, true, true}, UndoCase{kBierlachs, 36, false, false, true},
                      UndoCase{kBierlachs, -36, false, false, true}));

TEST(ScoreSheet, RemovingFromAnEmptySheetChangesNothing) {
  GameFixture f;
  const std::vector<uint8_t> before = Head(f.game);
  RemoveLastScoreRow(f.game);
  EXPECT_EQ(Head(f.game), before);
  EXPECT_EQ(platform::GetHandleSize(f.game.scoreSheet()), 62);
}

TEST(ScoreSheet, AStoredSheetOfTheWrongSizeIsRefused) {
  GameFixture f;
  std::vector<uint8_t> bytes(84, 0);
  // The 84 bytes have room for 62 + 22, one row, while two rows would need 106. The refusal must
  // also leave the current sheet untouched.
  bytes[0] = 2;  // two rows claimed, one stored
  EXPECT_FALSE(f.game.AdoptScoreSheet(bytes.data(), 84));
  EXPECT_EQ(sheet::RowCount(f.game.scoreSheet()), 0);
}

}  // namespace
}  // namespace game
