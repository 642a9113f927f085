// Byte layouts of the competition records: every field at its stored offset.
#include <gtest/gtest.h>

#include <string>

#include "league/records.h"

namespace league {
namespace {

// Fills the record lists through their setters or by raw stores and compares the serialized bytes
// with literal offsets, so moving a field or changing its width breaks a test. A list is a header
// followed by fixed-size records: pairings, standings and indices start with a 16-bit count,
// players with two 16-bit counts. Multi-byte values lie low byte first. Every test builds its own
// data, so order between tests does not matter.
TEST(PairingRecord, FieldsSitAtTheirOffsets) {
  PairingList list;
  list.Resize(2);
  ClearPairing(list.record(1));
  list.SetMatchDay(1, 0x0102);
  list.SetPlayer(1, 0, 3);
  list.SetPlayer(1, 1, 0x0405);
  list.SetPlayer(1, 2, 7);
  list.SetPlayer(1, 3, -1);
  list.SetFlags(1, pairing::kFinished | pairing::ComputerBit(2));
  list.record(1)[pairing::kPlacesA + 1] = 2;
  list.record(1)[pairing::kPlacesB + 3] = 1;
  list.SetResult(1, std::vector<uint8_t>(62, 0));

  const std::vector<uint8_t>& b = list.bytes();
  // The 62-byte result adds nothing here: sheets are held beside the records, which stay at 25
  // bytes each.
  ASSERT_EQ(b.size(), 2u + 2 * 25);
  EXPECT_EQ(b[0], 2);  // count
  EXPECT_EQ(b[1], 0);
  // Skips the two count bytes and record 0, so record 1 starts at byte 27.
  const size_t r = 2 + 25;
  EXPECT_EQ(b[r + 0], 0x02);
  EXPECT_EQ(b[r + 1], 0x01);
  EXPECT_EQ(b[r + 2], 3);
  EXPECT_EQ(b[r + 4], 0x05);
  EXPECT_EQ(b[r + 5], 0x04);
  EXPECT_EQ(b[r + 6], 7);
  EXPECT_EQ(b[r + 8], 0xFF);
  EXPECT_EQ(b[r + 9], 0xFF);
  EXPECT_EQ(b[r + 10], 0x09);
  // The two place arrays are adjacent, four bytes each: kPlacesA covers offsets 13 to 16 and
  // kPlacesB 17 to 20.
  EXPECT_EQ(b[r + 14], 2);
  EXPECT_EQ(b[r + 20], 1);
  EXPECT_EQ(b[r + 21], 1);  // a result is attached
  EXPECT_TRUE(list.Finished(1));
  EXPECT_TRUE(list.ComputerSeat(1, 2));
  EXPECT_FALSE(list.ComputerSeat(1, 0));
}

TEST(PairingRecord, ClearingKeepsThePlayersAndTheHighBits) {
  uint8_t rec[pairing::kSize];
  // Starting from all ones shows which bits survive: the players still read -1, flags keep their
  // top three bits and kReserved1 its upper four.
  for (uint8_t& c : rec) c = 0xFF;
  ClearPairing(rec);
  EXPECT_EQ(platform::LoadI16(rec, pairing::kMatchDay), 0);
  EXPECT_EQ(platform::LoadI16(rec, pairing::kPlayers), -1);
  EXPECT_EQ(rec[pairing::kFlags], 0xE0);
  EXPECT_EQ(rec[pairing::kReserved1], 0xF0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(rec[pairing::kPlacesA + i], 0);
  EXPECT_EQ(platform::LoadU32(rec, pairing::kResult), 0u);
}

TEST(PairingList, RemoveAndSwapCarryTheResults) {
  PairingList list;
  list.Resize(3);
  // Day and sheet size differ per record (10 with 62 bytes up to 12 with 64), so a sheet parted
  // from its record is noticed.
  for (int i = 0; i < 3; ++i) {
    list.SetMatchDay(i, 10 + i);
    list.SetResult(i, std::vector<uint8_t>(static_cast<size_t>(62 + i), static_cast<uint8_t>(i)));
  }
  list.Swap(0, 2);
  EXPECT_EQ(list.MatchDay(0), 12);
  EXPECT_EQ(list.result(0).size(), 64u);
  // After the swap the days run 12, 11, 10; removing the middle one moves day 10 and its 62 bytes
  // to index 1.
  list.Remove(1);
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.MatchDay(1), 10);
  EXPECT_EQ(list.result(1).size(), 62u);
}

TEST(PlayerRecord, HeadCountsAndNameField) {
  PlayerList list;
  EXPECT_EQ(list.bytes().size(), 4u);
  list.Resize(2);
  list.setHumans(1);
  list.SetName(1, "Kowalski");
  list.SetKind(1, 31);
  platform::StoreI16(list.record(1), player::kIndex, 1);
  const std::vector<uint8_t>& b = list.bytes();
  ASSERT_EQ(b.size(), 4u + 72u);
  EXPECT_EQ(platform::LoadI16(b.data(), 0), 1);  // humans
  EXPECT_EQ(platform::LoadI16(b.data(), 2), 2);  // total
  const size_t r = 4 + 36;
  EXPECT_EQ(b[r + 0], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[r + 2])), "Kowalski");
  EXPECT_EQ(b[r + 34], 0);
  EXPECT_EQ(b[r + 35], 31);
}

TEST(PlayerRecord, LongNamesAreCutTo31Characters) {
  PlayerList list;
  list.Resize(1);
  const std::string exact(31, 'a');
  list.SetName(0, exact);
  EXPECT_EQ(list.Name(0), exact);
  // Only 31 characters fit, because the field's 32nd byte must stay zero as terminator.
  list.SetName(0, std::string(40, 'b'));
  EXPECT_EQ(list.Name(0), std::string(31, 'b'));
  EXPECT_EQ(list.record(0)[player::kName + 31], 0);
}

TEST(StandingRecord, FieldsSitAtTheirOffsets) {
  StandingList list;
  list.Resize(1);
  uint8_t* r = list.record(0);
  r[standing::kPosition] = 4;
  r[standing::kPlayer] = 6;
  platform::StoreI16(r, standing::kPairings, 3);
  platform::StoreI16(r, standing::kPointsA, 5);
  platform::StoreI16(r, standing::kPointsB, -2);
  platform::StoreI32(r, standing::kTotalA, 0x01020304);
  platform::StoreI32(r, standing::kTotalB, -1);
  const std::vector<uint8_t>& b = list.bytes();
  ASSERT_EQ(b.size(), 18u);
  const uint8_t expected[16] = {4, 6, 3, 0, 5, 0, 0xFE, 0xFF, 4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(b[static_cast<size_t>(2 + i)], expected[i]) << "byte " << i;
}

TEST(RecordList, AssignRefusesBytesThatDoNotMatchTheCount) {
  IndexList list;
  std::vector<uint8_t> bytes = {2, 0, 5, 0, 7, 0};
  EXPECT_TRUE(list.Assign(bytes));
  EXPECT_EQ(list.At(1), 7);
  // Two entries need exactly 2 + 2 * 2 = 6 bytes; a seventh is refused and the earlier contents
  // stay.
  bytes.push_back(0);
  EXPECT_FALSE(list.Assign(bytes));
  EXPECT_EQ(list.count(), 2);
  EXPECT_FALSE(list.Assign({}));
}

TEST(InformationRecords, SizesAndOffsetsOfTheWindowTables) {
  EXPECT_EQ(matchday::kTotalsA, 4 * 33);
  EXPECT_EQ(matchday::kStatus + 1, matchday::kRowSize);
  EXPECT_EQ(cup::kTotalsA, 1 + 4 * 33);
  EXPECT_EQ(cup::kStatus + 1, cup::kRowSize);
  EXPECT_EQ(rules::kWord1632 + 2, rules::kSize);
  EXPECT_EQ(block::kParticipants + 4, block::kSize);
  uint8_t a[cup::kRowSize];
  uint8_t b[cup::kRowSize] = {};
  for (int i = 0; i < cup::kRowSize; ++i) a[i] = static_cast<uint8_t>(i);
  // The destination is the first argument.
  CopyCupRow(b, a);
  for (int i = 0; i < cup::kRowSize; ++i) EXPECT_EQ(b[i], a[i]);
}

}  // namespace
}  // namespace league
