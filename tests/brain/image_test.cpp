/*
 * Checks the fixed byte layout to which a brain's state is written and from which it is read back.
 * One test sets chosen fields and looks for them at hand-computed offsets, one follows the
 * separately stored logs into a second brain, and one sends a byte pattern through reading and
 * writing. The last cannot notice an offset that is wrong in the same way on both sides, so the
 * offset test is needed beside it.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "brain/brain_image.h"
#include "brain/four_seat_brain.h"
#include "platform/core/byte_record.h"

using namespace brain;
using platform::LoadI16;
using platform::LoadI32;
using platform::LoadU32;

namespace {
std::array<uint8_t, kCoreImageSize> Write(const CardBrain& b) {
  // Zeroed first, so that a byte the writer leaves out has a fixed value and two images can be
  // compared whole.
  std::array<uint8_t, kCoreImageSize> out{};
  WriteCoreImage(b, out.data());
  return out;
}
}  // namespace

// Distinct values in chosen fields land at the offsets worked out from the
// field list (each field directly after the one before).
TEST(CoreImage, ChosenFieldsLandAtTheirOffsets) {
  FourSeatBrain b;
  b.Initialise();
  b.NewDeal(false);
  b.dataVersion = 104;
  b.logSwitch = 1;
  // Unlike most values here, this one has two different bytes, so swapped byte order would show.
  // The soloist's value does the same for four bytes.
  b.expertFlag = 0x1234;
  b.inference[1].modelHand[3] = 0x1d;
  b.inference[3].topCard[4] = 0x2222;
  b.reservation[2] = 0x0303;
  b.announcementCount = 0x0404;
  b.announcements[11].words[4] = 0x0505;
  b.soloist = 0x0a0b0c0d;
  b.SetGame(GameChoice{3, 0x00020001});
  b.leader = 0x0606;
  b.partyTable[4] = 0x0707;
  b.decidingSeat = 0x0808;
  b.tricksWon[3] = 0x0909;
  b.pointsTaken[0] = 0x1111;
  b.trickCards[2] = 0x1313;
  b.specialCount = 0x1414;
  b.specialEntries[13][1] = 0x1515;
  b.trickNumber = 0x1616;
  b.hochzeitWord = 0x1717;
  b.history[11].winner = 0x1818;
  b.playedCounts[3][4] = 0x1919;
  b.playedMasks[7] = 0x2020;
  b.knowledge[2].adjustCounter = 0x2121;
  b.latestAnnouncement[3] = 0x2323;
  b.seats[0].hand[0] = 0x11;
  b.seats[1].seatKind = 0x2424;
  b.seats[2].choice = GameChoice{2, 0x00000407};
  b.seats[3].evaluations[4].likelyFullTricks = 0x2525;
  b.seats[3].lastWord = 0x2626;
  b.tells[3][4] = 0x2727;
  b.fourSeat.words[0] = 0x2828;
  b.fourSeat.perSeatBlock[3][25] = 0x2929;
  b.fourSeat.perSeatBytes[3][5] = 0x2a;
  b.fourSeat.solosPlayed[4] = 0x2b2b;
  b.announce.reSideTell = 0x2d2d;
  b.announce.planned[3] = 0x2e2e;
  b.reserved[78] = 0x2c2c;

  const auto img = Write(b);
  EXPECT_EQ(LoadI16(img.data(), 0), 104);
  EXPECT_EQ(LoadI16(img.data(), 2), 1);
  // This field is not set above; the -1 comes from preparing the brain.
  EXPECT_EQ(LoadI16(img.data(), 6), -1);
  EXPECT_EQ(LoadI16(img.data(), 8), 0x1234);
  // Four inference blocks of 56 bytes start at 10. Block 1 starts at 66, its model hand 4 bytes
  // in, and place 3 is byte 73. The blocks end at 234, where the reservations begin.
  EXPECT_EQ(img[10 + 56 + 4 + 3], 0x1d);
  EXPECT_EQ(LoadI16(img.data(), 10 + 3 * 56 + 46 + 8), 0x2222);
  EXPECT_EQ(LoadI16(img.data(), 234 + 4), 0x0303);
  EXPECT_EQ(LoadI16(img.data(), 242), 0x0404);
  EXPECT_EQ(LoadI16(img.data(), 244 + 11 * 10 + 8), 0x0505);
  EXPECT_EQ(LoadI32(img.data(), 364), 0x0a0b0c0d);
  // The game takes two 32-bit values, the trump suit and then the kind.
  EXPECT_EQ(LoadI32(img.data(), 368), 3);
  EXPECT_EQ(LoadU32(img.data(), 372), 0x00020001u);
  EXPECT_EQ(LoadI16(img.data(), 376), 0x0606);
  EXPECT_EQ(LoadI16(img.data(), 378 + 8), 0x0707);
  EXPECT_EQ(LoadI16(img.data(), 388), 0x0808);
  EXPECT_EQ(LoadI16(img.data(), 390 + 6), 0x0909);
  EXPECT_EQ(LoadI16(img.data(), 398), 0x1111);
  EXPECT_EQ(LoadI16(img.data(), 406 + 4), 0x1313);
  EXPECT_EQ(LoadI16(img.data(), 414), 0x1414);
  EXPECT_EQ(LoadI16(img.data(), 416 + 13 * 4 + 2), 0x1515);
  EXPECT_EQ(LoadI16(img.data(), 472), 0x1616);
  EXPECT_EQ(LoadI16(img.data(), 474), 0x1717);
  EXPECT_EQ(LoadI16(img.data(), 476 + 11 * 12 + 10), 0x1818);
  EXPECT_EQ(LoadI16(img.data(), 620 + 3 * 10 + 8), 0x1919);
  EXPECT_EQ(LoadI16(img.data(), 660 + 14), 0x2020);
  EXPECT_EQ(LoadI16(img.data(), 676 + 2 * 24 + 12), 0x2121);
  EXPECT_EQ(LoadI16(img.data(), 772 + 6), 0x2323);
  // Each seat takes 320 bytes from 780 on, so the four seats end at 2060, where the tells begin.
  // Changing a seat's size would move every later offset.
  EXPECT_EQ(img[780], 0x11);
  EXPECT_EQ(LoadI16(img.data(), 780 + 320 + 42), 0x2424);
  EXPECT_EQ(LoadI32(img.data(), 780 + 640 + 44), 2);
  EXPECT_EQ(LoadU32(img.data(), 780 + 640 + 48), 0x407u);
  EXPECT_EQ(LoadI16(img.data(), 780 + 960 + 66 + 4 * 8 + 6), 0x2525);
  EXPECT_EQ(LoadI16(img.data(), 780 + 960 + 314), 0x2626);
  EXPECT_EQ(LoadI16(img.data(), 2060 + 3 * 10 + 8), 0x2727);
  EXPECT_EQ(LoadI16(img.data(), 2100), 0x2828);
  EXPECT_EQ(LoadI16(img.data(), 2124 + 3 * 52 + 50), 0x2929);
  EXPECT_EQ(img[2332 + 3 * 6 + 5], 0x2a);
  EXPECT_EQ(LoadI16(img.data(), 2356 + 8), 0x2b2b);
  EXPECT_EQ(LoadI16(img.data(), 2366), 0x2d2d);
  EXPECT_EQ(LoadI16(img.data(), 2366 + 30), 0x2e2e);
  // Entry 78 of two-byte values lies 156 bytes into a block starting at 2398, directly after
  // planned[3] at 2396.
  EXPECT_EQ(LoadI16(img.data(), 2554), 0x2c2c);
}

TEST(CoreImage, NoPointerIsStoredAndReadingRelinksTheLogs) {
  FourSeatBrain b;
  b.Initialise();
  b.NewDeal(false);
  // Without an existing log, the zero reference checked below would prove nothing for this seat.
  ASSERT_NE(b.Log(2), nullptr);
  const auto img = Write(b);
  // The last four bytes of each seat are the place of its log reference. An address would mean
  // nothing to another brain, so 0 is stored.
  for (int s = 0; s < 4; ++s) EXPECT_EQ(LoadU32(img.data(), 780 + 320 * s + 316), 0u);

  FourSeatBrain copy;  // not initialised: it has no logs yet
  ReadCoreImage(copy, img.data());
  EXPECT_EQ(Write(copy), img);
  std::vector<uint8_t> logs(kLogsImageSize);
  // Logged after the core image was taken, so the entry can reach the copy only through the logs
  // image.
  b.LogPlayedCard(1, 20, 7);
  WriteLogs(b, logs.data());
  ReadLogs(copy, logs.data());
  ASSERT_NE(copy.Log(1), nullptr);
  // The copy must have its own log memory; with a shared pointer, the content checks below would
  // pass without anything having been read.
  EXPECT_NE(copy.Log(1), b.Log(1));
  EXPECT_EQ(LoadI16(copy.Log(1), 0), 1);
  EXPECT_EQ(copy.Log(1)[kLogEntryOffset + 1], 7);
}

TEST(CoreImage, RoundTripKeepsEveryByte) {
  FourSeatBrain b;
  b.Initialise();
  b.NewDeal(false);
  std::array<uint8_t, kCoreImageSize> pattern;
  // Since 7 is odd, the values repeat only after 256 bytes, so nearby fields differ. Byte 36 is
  // 255 and byte 37 wraps to 6. Many values make no sense for their fields, and reading must still
  // keep them unchanged.
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(i * 7 + 3);
  // Log references are never stored: the pattern keeps them 0.
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < 4; ++i) pattern[780 + 320 * s + 316 + i] = 0;
  ReadCoreImage(b, pattern.data());
  EXPECT_EQ(Write(b), pattern);
}
