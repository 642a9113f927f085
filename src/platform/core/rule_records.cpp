/*
 * Holds the two rule records in file-level pointers and gives them their defaults.
 * CreateRuleRecords drops an earlier pair, then allocates and fills one record after the other;
 * the accessors hand out the bare pointers, which are stale once the records are created again or
 * disposed. SetDefaults zeroes the whole record before it stores anything, so an offset it doesn't
 * mention reads 0. The Schafkopf defaults also depend on EnglishBuild and the string table, which
 * are consulted at the moment of filling.
 */
#include "platform/core/rule_records.h"

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>

#include "platform/core/globals.h"
#include "platform/core/string_list.h"

namespace platform {
namespace {

uint8_t* gDoppelkopfRules = nullptr;
uint8_t* gSchafkopfRules = nullptr;

constexpr char kDoppelkopfKeys[] = "4682vgjnfwkhpkn-+";
constexpr char kSchafkopfKeys[] = "4682sgjnfwkhprn-+";
constexpr char kSchafkopfKeysEnglish[] = "4682yrynrcdhscn-+";
// The literal's own terminator is taken off: 17 characters must remain, since the copy functions
// read exactly that many.
static_assert(sizeof(kDoppelkopfKeys) - 1 == DoppelkopfRules::kKeyTableLength);
static_assert(sizeof(kSchafkopfKeys) - 1 == SchafkopfRules::kKeyTableLength);
static_assert(sizeof(kSchafkopfKeysEnglish) - 1 == SchafkopfRules::kKeyTableLength);

// Option switches of the person's conventions, 612..686.
constexpr int16_t kConventionDefaults[] = {1, 0, 1, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0,
                                           1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
static_assert(std::size(kConventionDefaults) == size_t{DoppelkopfRules::kConventionWordCount});

constexpr int16_t kSchafkopfTariffs[] = {10, 10, 10, 50, 10, 10, 30, 50, 10, 20, 40};
static_assert(std::size(kSchafkopfTariffs) == size_t{SchafkopfRules::kTariffCount});

// Consecutive fields from offset on, two bytes apart: offset 36 with {0, 3} puts 0 at 36 and 3 at
// 38 (kBockGames). Nothing checks the end, so a longer list runs on into the next fields.
void StoreWords(uint8_t* record, size_t offset, std::initializer_list<int16_t> values) {
  for (int16_t v : values) {
    StoreI16(record, offset, v);
    offset += 2;
  }
}

void StoreLongs(uint8_t* record, size_t offset, std::initializer_list<int32_t> values) {
  for (int32_t v : values) {
    StoreI32(record, offset, v);
    offset += 4;
  }
}

}  // namespace

void ResetResponseTimeBlock(uint8_t* record) {
  if (record == nullptr) return;
  for (int seat = 0; seat < 4; ++seat) {
    // Each seat takes 46 bytes: seat 3 starts at 424 + 138 = 562 and ends at 608, where
    // kStatValueSum begins.
    const size_t base = DoppelkopfRules::kResponseTimes + 2 * DoppelkopfRules::kResponseTimeWords * seat;
    StoreI16(record, base, 0);
    for (int word = 1; word < DoppelkopfRules::kResponseTimeWords; ++word) {
      StoreI16(record, base + 2 * word, -1);
    }
  }
}

void DoppelkopfRules::SetDefaults(uint8_t* record) {
  if (record == nullptr) return;
  std::memset(record, 0, kSize);
  StoreWords(record, 0, {0});
  StoreWords(record, 2, {0, 1, 0, 0, 0, 1, 0});
  StoreWords(record, kDefaultSeatKinds, {22, 22, 21, 22});
  StoreWords(record, 24, {0, 0, 0, 0});
  StoreWords(record, 32, {5, 5});
  StoreWords(record, 36, {0, 3});
  StoreI32(record, kBockTriggers, 0);
  StoreI32(record, kSoloKinds, kDefaultSoloKinds);
  // Fills offsets 48 to 64: end rule 1, 24 games, 100 points, time limit rule 1, 100 minutes.
  StoreLongs(record, kEndRule, {1, 24, 100, 1, 100});
  StoreWords(record, kFuchsCaught, {1, 0, 1, 0, 1});
  StoreWords(record, kSoundSwitchCopy, {0, 0, 0});
  CopyDoppelkopfKeyTable(reinterpret_cast<char*>(record + kKeyTable));
  StoreWords(record, kSoloistLeads, {0, 0, 3, 1, 0, 3, 0, 1});
  StoreI32(record, kStatValueSum, 0);
  for (int n = 0; n < kConventionWordCount; ++n) {
    StoreI16(record, kConventionWords + 2 * n, kConventionDefaults[n]);
  }
  StoreI16(record, kAnnouncementWaitTime, 20);
  // Has to come after the memset, because an empty time is -1, not 0.
  ResetResponseTimeBlock(record);
}

void DoppelkopfRules::ClearStatistics() const {
  std::memset(bytes_ + kStatistics, 0, kStatisticsEnd - kStatistics);
  // This sum lies at 608, beyond the cleared range; the response times in between keep their
  // values.
  SetI32(kStatValueSum, 0);
}

void SchafkopfRules::SetDefaults(uint8_t* record) {
  if (record == nullptr) return;
  std::memset(record, 0, kSize);
  const bool english = EnglishBuild != 0;
  const int16_t style = english ? 1 : 2;
  const bool calledAce = style == 2;
  CopySchafkopfKeyTable(reinterpret_cast<char*>(record + kKeyTable));
  StoreI16(record, kRuleSet, style);
  // The casts are required: a braced list refuses to narrow an int that is not a constant.
  StoreWords(record, kKontraAllowed, {int16_t(calledAce ? 1 : 0), int16_t(calledAce ? 1 : 0)});
  StoreWords(record, 30, {1, 0, 0, 0, 1, 0});
  StoreWords(record, kDefaultSeatKinds, {7, 6, 7, 7});
  StoreWords(record, kAllPassedRule, {0, int16_t(calledAce ? 1 : 0)});
  StoreWords(record, 54, {0, 4, 0, 0, 3});
  StoreI32(record, kBockTriggers, 0);
  StoreU32(record, kChoosableGameKinds, calledAce ? 0x1F1Fu : 0u);
  StoreLongs(record, kEndRule, {1, 36, 300, 1, 100});
  StoreWords(record, kLaufendeScored, {0, 0, 0, 1, 1});
  std::string currency = GetIndString(1700, 91);
  if (currency.empty()) currency = "Pfennig";
  StoreText(record, kCurrencyName, kCurrencyNameSize, currency);
  for (int n = 0; n < kTariffCount; ++n) StoreI16(record, kTariffs + 2 * n, kSchafkopfTariffs[n]);
  // The twelfth tariff is an i32 right behind the eleven words (358 + 22 = 380), so the loop can't
  // store it.
  StoreI32(record, kTariffDurchmarsch, 70);
  StoreWords(record, kFewestLaufendeRufspiel, {3, 2, 0, 0, 29, 21, 1, 0});
  StoreWords(record, kCalledSuitNotLedByDeclarer, {int16_t(calledAce ? 0 : 1), 0, 0});
}

void SchafkopfRules::ClearStatistics() const {
  std::memset(bytes_ + kStatistics, 0, kStatisticsEnd - kStatistics);
}

uint8_t* DoppelkopfRulesRecord() { return gDoppelkopfRules; }
uint8_t* SchafkopfRulesRecord() { return gSchafkopfRules; }

bool CreateRuleRecords() {
  DisposeRuleRecords();
  gDoppelkopfRules = NewHandle(DoppelkopfRules::kSize);
  // On failure the pointers stay as they are: if the second allocation fails, the first record
  // lives until DisposeRuleRecords.
  if (!IsNoError(MemError()) || gDoppelkopfRules == nullptr) return false;
  DoppelkopfRules::SetDefaults(gDoppelkopfRules);
  gSchafkopfRules = NewHandle(SchafkopfRules::kSize);
  if (!IsNoError(MemError()) || gSchafkopfRules == nullptr) return false;
  SchafkopfRules::SetDefaults(gSchafkopfRules);
  return true;
}

void DisposeRuleRecords() {
  DisposeHandle(gDoppelkopfRules);
  DisposeHandle(gSchafkopfRules);
  // Nulled so that a later dispose doesn't free them twice and callers testing for null see that
  // no record exists.
  gDoppelkopfRules = nullptr;
  gSchafkopfRules = nullptr;
}

void CopyDoppelkopfKeyTable(char* buffer) {
  // Writes no terminator; in a record the zero after the keys comes from the memset in
  // SetDefaults.
  std::memcpy(buffer, kDoppelkopfKeys, DoppelkopfRules::kKeyTableLength);
}

void CopySchafkopfKeyTable(char* buffer) {
  std::memcpy(buffer, EnglishBuild != 0 ? kSchafkopfKeysEnglish : kSchafkopfKeys,
              SchafkopfRules::kKeyTableLength);
}

}  // namespace platform
