// The rule and statistics records of the two four-player games. Both exist
// from start-up to exit whatever game is played, travel in the settings file
// and in saved games, and are read by their games and computer players (which
// are handed the record but never own it). Each is one memory handle of fixed
// size holding little-endian fields at fixed offsets: a file format.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/byte_record.h"
#include "platform/core/memory.h"

namespace platform {

// Typed access to a record held in a byte buffer (not owned).
class RecordView {
 public:
  explicit RecordView(uint8_t* bytes = nullptr) : bytes_(bytes) {}
  uint8_t* Bytes() const { return bytes_; }
  explicit operator bool() const { return bytes_ != nullptr; }

  uint8_t U8(size_t offset) const { return LoadU8(bytes_, offset); }
  int16_t I16(size_t offset) const { return LoadI16(bytes_, offset); }
  int32_t I32(size_t offset) const { return LoadI32(bytes_, offset); }
  uint32_t U32(size_t offset) const { return LoadU32(bytes_, offset); }
  void SetU8(size_t offset, uint8_t v) const { StoreU8(bytes_, offset, v); }
  void SetI16(size_t offset, int16_t v) const { StoreI16(bytes_, offset, v); }
  void SetI32(size_t offset, int32_t v) const { StoreI32(bytes_, offset, v); }
  void SetU32(size_t offset, uint32_t v) const { StoreU32(bytes_, offset, v); }

 protected:
  uint8_t* bytes_;
};

// Doppelkopf rules and statistics; also the rules record attached to every
// computer player of the four-seat games.
class DoppelkopfRules : public RecordView {
 public:
  static constexpr int32_t kSize = 1112;

  // Offsets of the named fields.
  enum : int {
    kSoundDialogConfirmed = 0,
    kAnnouncementsOn = 4,
    kSecondHerzTenWins = 6,  // byte
    kPovertyRule = 8,
    kCompulsorySoloRule = 10,
    kCompulsorySoloCount = 12,
    kWrongCardLoses = 14,
    kDefaultSeatKinds = 16,  // 4 x i16
    kRoomState = 24,
    kSauOption = 26,
    kSupersauOption = 28,
    kThrowInRule = 30,
    kThrowInKings = 32,
    kThrowInNines = 34,
    kRedealBockRule = 36,
    kBockGames = 38,
    kBockTriggers = 40,  // u32
    kSoloKinds = 44,     // i32
    kEndRule = 48,       // i32
    kGameCount = 52,     // i32
    kTargetPoints = 56,  // u32
    kTimeLimitRule = 60,     // i32
    kTimeLimitMinutes = 64,  // u32
    kFuchsCaught = 68,
    kKaroAsLastTrick = 70,
    kKreuzBubeLastTrick = 72,
    kKreuzBubeCaught = 74,
    kFortyPointTrick = 76,
    kSoundSwitchCopy = 78,
    kSoundSwitches = 80,  // 2 x i16; switch 1 is the bidding-words category
    kKeyTable = 84,       // 17 key characters, the 18th byte stays zero
    kKeyTableLength = 17,
    kStatistics = 104,  // i32 counters up to 407
    kStatGames = 104,
    kStatGamesWon = 108,
    kStatSolos = 112,
    kStatSolosWon = 116,
    kStatOwnSolos = 120,
    kStatWonKontra = 124,
    kStatWonRe = 128,
    kStatTricksSolo = 132,
    kStatTricksOther = 136,
    kStatTrickPointsSolo = 140,
    kStatTrickPointsOther = 144,
    kStatSeriesByPlace = 148,  // 3 groups of 5 x i32: codes 1, 8, other
    kStatProbeTricksSolo = 392,
    kStatProbeTricksOther = 396,
    kStatProbePointsSolo = 400,
    kStatProbePointsOther = 404,
    kStatisticsEnd = 408,
    kSoloistLeads = 408,
    kPovertyNobodyTakes = 410,
    kPovertyTrumpLimit = 412,
    kThrowInScore = 414,
    kWithoutNines = 416,
    kSupersauCard = 418,
    kHerzTrickNotTrumped = 420,
    kThrowInNeedsBoth = 422,
    kResponseTimes = 424,  // 4 seats x 23 i16
    kResponseTimeWords = 23,
    kResponseTimesEnd = 608,
    kStatValueSum = 608,      // i32
    kConventionWords = 612,   // 38 x i16
    kConventionWordCount = 38,
    kAnnouncementWaitTime = 688,
  };
  // The solos allowed by default, and the bits of the solos the game list
  // offers (Farbsolo and reines Farbsolo, Buben- to Dame-Bube-Koenig-Solo).
  static constexpr int32_t kDefaultSoloKinds = 157;
  static constexpr int32_t kOfferedSoloBits = 0x1ffe;

  using RecordView::RecordView;

  // Stores every default into a record of kSize bytes; clears the rest,
  // including the thinking-time block.
  static void SetDefaults(uint8_t* record);
  void SetDefaults() const { SetDefaults(bytes_); }

  // Zeroes the i32 statistics counters 104..407 and 608.
  void ClearStatistics() const;

  int16_t AnnouncementsOn() const { return I16(kAnnouncementsOn); }
  bool SecondHerzTenWins() const { return U8(kSecondHerzTenWins) != 0; }
  int16_t PovertyRule() const { return I16(kPovertyRule); }
  int16_t CompulsorySoloRule() const { return I16(kCompulsorySoloRule); }
  int16_t CompulsorySoloCount() const { return I16(kCompulsorySoloCount); }
  int16_t WrongCardLoses() const { return I16(kWrongCardLoses); }
  int16_t DefaultSeatKind(int seat) const { return I16(kDefaultSeatKinds + 2 * seat); }
  void SetDefaultSeatKind(int seat, int16_t kind) const { SetI16(kDefaultSeatKinds + 2 * seat, kind); }
  int16_t ThrowInRule() const { return I16(kThrowInRule); }
  int16_t ThrowInKings() const { return I16(kThrowInKings); }
  int16_t ThrowInNines() const { return I16(kThrowInNines); }
  int16_t RedealBockRule() const { return I16(kRedealBockRule); }
  int16_t BockGames() const { return I16(kBockGames); }
  uint32_t BockTriggers() const { return U32(kBockTriggers); }
  int32_t SoloKinds() const { return I32(kSoloKinds); }
  int32_t EndRule() const { return I32(kEndRule); }
  int32_t GameCount() const { return I32(kGameCount); }
  uint32_t TargetPoints() const { return U32(kTargetPoints); }
  int32_t TimeLimitRule() const { return I32(kTimeLimitRule); }
  uint32_t TimeLimitMinutes() const { return U32(kTimeLimitMinutes); }
  int16_t FortyPointTrick() const { return I16(kFortyPointTrick); }
  int16_t SoloistLeads() const { return I16(kSoloistLeads); }
  int16_t PovertyNobodyTakes() const { return I16(kPovertyNobodyTakes); }
  int16_t PovertyTrumpLimit() const { return I16(kPovertyTrumpLimit); }
  int16_t ThrowInScore() const { return I16(kThrowInScore); }
  int16_t WithoutNines() const { return I16(kWithoutNines); }
  int16_t SupersauCard() const { return I16(kSupersauCard); }
  int16_t HerzTrickNotTrumped() const { return I16(kHerzTrickNotTrumped); }
  int16_t ThrowInNeedsBoth() const { return I16(kThrowInNeedsBoth); }
  int32_t StatValueSum() const { return I32(kStatValueSum); }
  int16_t ConventionWord(int n) const { return I16(kConventionWords + 2 * n); }
  int16_t AnnouncementWaitTime() const { return I16(kAnnouncementWaitTime); }
  std::string_view KeyTable() const { return LoadText(bytes_, kKeyTable, kKeyTableLength + 1); }

  // Word `word` (0..22) of the thinking-time statistics of `seat` (0..3).
  int16_t ResponseTimeWord(int seat, int word) const {
    return I16(kResponseTimes + 2 * (kResponseTimeWords * seat + word));
  }
  void SetResponseTimeWord(int seat, int word, int16_t v) const {
    SetI16(kResponseTimes + 2 * (kResponseTimeWords * seat + word), v);
  }
};

// Resets the thinking-time statistics of all four seats in a Doppelkopf
// rules record: per seat the enable word 0 and the two rings of ten times
// with their averages all -1 (empty). Run when the record gets its defaults;
// the computer-player core calls it as its response-time reset.
void ResetResponseTimeBlock(uint8_t* doppelkopfRecord);

// Schafkopf rules and statistics; also home of the currency name.
class SchafkopfRules : public RecordView {
 public:
  static constexpr int32_t kSize = 912;

  enum : int {
    kKeyTable = 2,  // 17 key characters, the 18th byte stays zero
    kKeyTableLength = 17,
    kRuleSet = 22,  // card style: 0 fixed partners, 1 USA rules, 2 called ace
    kKontraAllowed = 26,
    kSupraAllowed = 28,
    kToutAllowed = 30,
    kCompulsorySoloRule = 34,
    kSoloistLeads = 36,
    kCompulsorySoloCount = 38,
    kWrongCardLoses = 40,  // also room state of the rooms code
    kDefaultSeatKinds = 42,  // 4 x i16
    kAllPassedRule = 50,
    kTrumpSuit = 52,
    kFallbackCall = 54,
    kRoomState = 58,
    kBockGames = 62,
    kBockTriggers = 64,       // u32
    kChoosableGameKinds = 68,  // u32
    kEndRule = 72,            // i32
    kGameCount = 76,          // i32
    kTargetPoints = 80,       // i32
    kTimeLimitRule = 84,      // i32
    kTimeLimitMinutes = 88,   // i32
    kLaufendeScored = 92,
    kCalledSuitRulesOff = 94,
    kCurrencyName = 102,  // 256-byte terminated text
    kCurrencyNameSize = 256,
    kTariffs = 358,  // 11 x i16, then one i32 at 380
    kTariffCount = 11,
    kTariffDurchmarsch = 380,  // i32
    kStatistics = 384,         // i32 counters up to 691
    kStatisticsEnd = 692,
    kFewestLaufendeRufspiel = 692,
    kFewestLaufendeSolo = 694,
    kStockRule = 696,
    kAnySuitCallable = 698,
    kPartnerCard1 = 700,
    kPartnerCard2 = 702,
    kPartnerCardFallback = 704,
    kPartnerCardNoCall = 706,
    kCalledSuitNotLedByDeclarer = 708,
    kTrumpAsCaughtScores = 710,  // byte
  };

  using RecordView::RecordView;

  // Stores every default (by EnglishBuild) into a record of kSize bytes.
  static void SetDefaults(uint8_t* record);
  void SetDefaults() const { SetDefaults(bytes_); }

  // Zeroes the i32 statistics counters 384..691.
  void ClearStatistics() const;

  int16_t RuleSet() const { return I16(kRuleSet); }
  int16_t CompulsorySoloRule() const { return I16(kCompulsorySoloRule); }
  int16_t SoloistLeads() const { return I16(kSoloistLeads); }
  int16_t CompulsorySoloCount() const { return I16(kCompulsorySoloCount); }
  int16_t DefaultSeatKind(int seat) const { return I16(kDefaultSeatKinds + 2 * seat); }
  void SetDefaultSeatKind(int seat, int16_t kind) const { SetI16(kDefaultSeatKinds + 2 * seat, kind); }
  int16_t AllPassedRule() const { return I16(kAllPassedRule); }
  int16_t TrumpSuit() const { return I16(kTrumpSuit); }
  int16_t BockGames() const { return I16(kBockGames); }
  uint32_t BockTriggers() const { return U32(kBockTriggers); }
  uint32_t ChoosableGameKinds() const { return U32(kChoosableGameKinds); }
  int32_t EndRule() const { return I32(kEndRule); }
  int32_t GameCount() const { return I32(kGameCount); }
  int32_t TargetPoints() const { return I32(kTargetPoints); }
  int32_t TimeLimitRule() const { return I32(kTimeLimitRule); }
  int32_t TimeLimitMinutes() const { return I32(kTimeLimitMinutes); }
  int16_t StockRule() const { return I16(kStockRule); }
  int16_t PartnerCard1() const { return I16(kPartnerCard1); }
  int16_t PartnerCard2() const { return I16(kPartnerCard2); }
  int16_t PartnerCardFallback() const { return I16(kPartnerCardFallback); }
  int16_t PartnerCardNoCall() const { return I16(kPartnerCardNoCall); }
  // Tariff n (0..11; 11 is the Durchmarsch value kept as i32).
  int32_t Tariff(int n) const { return n < static_cast<int>(kTariffCount) ? I16(kTariffs + 2 * n) : I32(kTariffDurchmarsch); }
  std::string_view CurrencyName() const { return LoadText(bytes_, kCurrencyName, kCurrencyNameSize); }
  void SetCurrencyName(std::string_view name) const { StoreText(bytes_, kCurrencyName, kCurrencyNameSize, name); }
  std::string_view KeyTable() const { return LoadText(bytes_, kKeyTable, kKeyTableLength + 1); }
};

// The program's two rule records (null before CreateRuleRecords).
uint8_t* DoppelkopfRulesRecord();
uint8_t* SchafkopfRulesRecord();

// Makes both records (NewHandle 1112, then 912) with their defaults; false as
// soon as an allocation fails. Records made earlier are disposed first.
bool CreateRuleRecords();
void DisposeRuleRecords();

// The 17 default key characters of each table (the Schafkopf one by
// EnglishBuild), copied without terminator.
void CopyDoppelkopfKeyTable(char* buffer);
void CopySchafkopfKeyTable(char* buffer);

}  // namespace platform
