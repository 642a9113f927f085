/*
 * Checks the byte layout and the default values of the Doppelkopf and Schafkopf rule records. The
 * tests mostly fill a byte vector, let SetDefaults write into it and then read it in two ways:
 * raw, through Field tables of offset, width and value, and through the DoppelkopfRules or
 * SchafkopfRules view over the same bytes. Schafkopf defaults depend on two globals, EnglishBuild
 * and the installed string resources, so a test that changes one does so before SetDefaults and
 * puts it back afterwards.
 */
#include "platform/core/rule_records.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "host/resource_types.h"
#include "platform/core/globals.h"
#include "platform/core/string_list.h"

namespace platform {
namespace {

struct Field {
  size_t offset;
  int width;  // 1, 2 or 4
  int32_t value;
};

int32_t Read(const uint8_t* r, const Field& f) {
  switch (f.width) {
    case 1: return LoadU8(r, f.offset);
    case 2: return LoadI16(r, f.offset);
    default: return LoadI32(r, f.offset);
  }
}

TEST(DoppelkopfRulesTest, DefaultsLandAtTheirOffsets) {
  // The 0xAB filling exposes a field that SetDefaults skips: an untouched word would read back as
  // 0xABAB, not as the 0 many rows expect.
  std::vector<uint8_t> record(DoppelkopfRules::kSize, 0xAB);
  DoppelkopfRules::SetDefaults(record.data());
  const Field fields[] = {
      {0, 2, 0},    {2, 2, 0},     {4, 2, 1},     {6, 2, 0},     {8, 2, 0},    {10, 2, 0},
      {12, 2, 1},   {14, 2, 0},    {16, 2, 22},   {18, 2, 22},   {20, 2, 21},  {22, 2, 22},
      {24, 2, 0},   {30, 2, 0},    {32, 2, 5},    {34, 2, 5},    {36, 2, 0},   {38, 2, 3},
      {40, 4, 0},   {44, 4, 157},  {48, 4, 1},    {52, 4, 24},   {56, 4, 100}, {60, 4, 1},
      {64, 4, 100}, {68, 2, 1},    {70, 2, 0},    {72, 2, 1},    {74, 2, 0},   {76, 2, 1},
      {78, 2, 0},   {82, 2, 0},    {104, 4, 0},   {404, 4, 0},   {408, 2, 0},  {410, 2, 0},
      {412, 2, 3},  {414, 2, 1},   {416, 2, 0},   {418, 2, 3},   {420, 2, 0},  {422, 2, 1},
      {608, 4, 0},  {612, 2, 1},   {614, 2, 0},   {616, 2, 1},   {618, 2, 1},  {646, 2, 1},
      {648, 2, 0},  {684, 2, 1},   {686, 2, 0},   {688, 2, 20},  {690, 2, 0},  {1110, 2, 0},
  };
  for (const Field& f : fields) EXPECT_EQ(Read(record.data(), f), f.value) << "offset " << f.offset;

  DoppelkopfRules rules(record.data());
  EXPECT_EQ(rules.KeyTable(), "4682vgjnfwkhpkn-+");
  // The table starts at 84 and has 17 characters, so its closing zero is at 101.
  EXPECT_EQ(record[84 + 17], 0);
  EXPECT_EQ(rules.SoloKinds(), 157);
  EXPECT_EQ(rules.DefaultSeatKind(2), 21);
  EXPECT_EQ(rules.AnnouncementWaitTime(), 20);
  EXPECT_EQ(rules.ConventionWord(2), 1);  // 616: announcement information on
}

TEST(DoppelkopfRulesTest, ResponseTimeBlockIsResetPerSeat) {
  std::vector<uint8_t> record(DoppelkopfRules::kSize, 0);
  DoppelkopfRules::SetDefaults(record.data());
  DoppelkopfRules rules(record.data());
  // Four seats of 23 words make 4 * 23 * 2 = 184 bytes, 424 to 607. Seat 3, word 22 is the last:
  // 424 + 3 * 46 + 22 * 2 = 606.
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(rules.ResponseTimeWord(seat, 0), 0);
    for (int word = 1; word < 23; ++word) EXPECT_EQ(rules.ResponseTimeWord(seat, word), -1);
  }
  // The block spans exactly 424..607: its neighbours are untouched.
  EXPECT_EQ(LoadI16(record.data(), 424), 0);
  EXPECT_EQ(LoadI16(record.data(), 606), -1);
  EXPECT_EQ(LoadI16(record.data(), 422), 1);
  EXPECT_EQ(LoadI32(record.data(), 608), 0);

  // Dirties the last word of the block and the first word of another seat, so the reset has to
  // reach the end of the block and restore both defaults, -1 and 0.
  rules.SetResponseTimeWord(3, 22, 1234);
  rules.SetResponseTimeWord(1, 0, 1);
  ResetResponseTimeBlock(record.data());
  EXPECT_EQ(rules.ResponseTimeWord(3, 22), -1);
  EXPECT_EQ(rules.ResponseTimeWord(1, 0), 0);
}

TEST(DoppelkopfRulesTest, ClearStatisticsZeroesOnlyTheCounters) {
  std::vector<uint8_t> record(DoppelkopfRules::kSize, 0);
  DoppelkopfRules::SetDefaults(record.data());
  DoppelkopfRules rules(record.data());
  // The counters are the 76 longs from 104 to 407 and the one at 608. ResponseTimeWord(0, 1) at
  // 426 lies between them and must keep its -1, so a single clear from 104 through 611 would fail
  // here.
  for (size_t off = 104; off < 408; off += 4) rules.SetI32(off, 77);
  rules.SetI32(608, 5);
  rules.ClearStatistics();
  for (size_t off = 104; off < 408; off += 4) ASSERT_EQ(rules.I32(off), 0) << off;
  EXPECT_EQ(rules.I32(608), 0);
  EXPECT_EQ(rules.PovertyTrumpLimit(), 3);
  EXPECT_EQ(rules.ResponseTimeWord(0, 1), -1);
}

class SchafkopfRulesTest : public ::testing::TestWithParam<bool> {
 protected:
  // SetDefaults chooses by EnglishBuild, which is global; TearDown sets it to 0 again so that the
  // English run does not leak into later tests.
  void SetUp() override { EnglishBuild = GetParam() ? 1 : 0; }
  void TearDown() override { EnglishBuild = 0; }
};

TEST_P(SchafkopfRulesTest, DefaultsFollowTheCardStyle) {
  const bool english = GetParam();
  std::vector<uint8_t> record(SchafkopfRules::kSize, 0xCD);
  SchafkopfRules::SetDefaults(record.data());
  const int32_t c = english ? 0 : 1;  // called-ace defaults
  const Field fields[] = {
      {0, 2, 0},        {22, 2, english ? 1 : 2}, {24, 2, 0},   {26, 2, c},    {28, 2, c},
      {30, 2, 1},       {32, 2, 0},   {34, 2, 0},    {36, 2, 0},   {38, 2, 1},    {40, 2, 0},
      {42, 2, 7},       {44, 2, 6},   {46, 2, 7},    {48, 2, 7},   {50, 2, 0},    {52, 2, c},
      {54, 2, 0},       {56, 2, 4},   {58, 2, 0},    {60, 2, 0},   {62, 2, 3},    {64, 4, 0},
      {68, 4, english ? 0 : 0x1F1F},  {72, 4, 1},    {76, 4, 36},  {80, 4, 300},  {84, 4, 1},
      {88, 4, 100},     {92, 2, 0},   {94, 2, 0},    {96, 2, 0},   {98, 2, 1},    {100, 2, 1},
      {358, 2, 10},     {364, 2, 50}, {370, 2, 30},  {372, 2, 50}, {376, 2, 20},  {378, 2, 40},
      {380, 4, 70},     {384, 4, 0},  {688, 4, 0},   {692, 2, 3},  {694, 2, 2},   {696, 2, 0},
      {698, 2, 0},      {700, 2, 29}, {702, 2, 21},  {704, 2, 1},  {706, 2, 0},
      {708, 2, english ? 1 : 0},      {710, 2, 0},   {712, 2, 0},  {910, 2, 0},
  };
  for (const Field& f : fields) EXPECT_EQ(Read(record.data(), f), f.value) << "offset " << f.offset;
  SchafkopfRules rules(record.data());
  EXPECT_EQ(rules.KeyTable(), english ? "4682yrynrcdhscn-+" : "4682sgjnfwkhprn-+");
  EXPECT_EQ(record[2 + 17], 0);
  // Both fit words counted from offset 358: 358 + 2 * 11 = 380 holds 70 and 358 + 2 * 3 = 364
  // holds 50.
  EXPECT_EQ(rules.Tariff(11), 70);
  EXPECT_EQ(rules.Tariff(3), 50);
}

INSTANTIATE_TEST_SUITE_P(GermanAndEnglish, SchafkopfRulesTest, ::testing::Bool());

TEST(SchafkopfRulesTest2, CurrencyNameComesFromStringList1700Item91) {
  static const host::res::StringEntry strings[] = {{1391, "Taler"}};
  host::res::Bundle bundle{};
  bundle.strings = strings;
  SetStringResources(&bundle);
  std::vector<uint8_t> record(SchafkopfRules::kSize, 0);
  SchafkopfRules::SetDefaults(record.data());
  // The bundle is local to this test, so the global pointer is withdrawn before it dies. Reading
  // the name after that shows that the text is held in the record.
  SetStringResources(nullptr);
  EXPECT_EQ(SchafkopfRules(record.data()).CurrencyName(), "Taler");
  EXPECT_EQ(record[102 + 5], 0);
}

TEST(RuleRecordsTest, CreateRuleRecordsMakesBothHandles) {
  ASSERT_TRUE(CreateRuleRecords());
  ASSERT_NE(DoppelkopfRulesRecord(), nullptr);
  ASSERT_NE(SchafkopfRulesRecord(), nullptr);
  EXPECT_EQ(GetHandleSize(DoppelkopfRulesRecord()), 1112);
  EXPECT_EQ(GetHandleSize(SchafkopfRulesRecord()), 912);
  EXPECT_EQ(DoppelkopfRules(DoppelkopfRulesRecord()).GameCount(), 24);
  EXPECT_EQ(SchafkopfRules(SchafkopfRulesRecord()).GameCount(), 36);
  DisposeRuleRecords();
  EXPECT_EQ(DoppelkopfRulesRecord(), nullptr);
}

TEST(RuleRecordsTest, CreateRuleRecordsFailsWhenMemoryIsExhausted) {
  std::vector<Handle> filler;
  while (Handle h = NewHandle(1)) filler.push_back(h);
  // Leave room for exactly one block: the second record cannot be made.
  DisposeHandle(filler.back());
  filler.pop_back();
  // One free block serves at most one of the two records, so the call has to report failure.
  // DisposeRuleRecords below then clears up whatever was made.
  EXPECT_FALSE(CreateRuleRecords());
  for (Handle h : filler) DisposeHandle(h);
  DisposeRuleRecords();
}

}  // namespace
}  // namespace platform
