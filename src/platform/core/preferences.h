// The settings record: player names, house rules, play options, display and
// sound switches, capital and needs, statistics and window placements, plus
// the card pictures currently loaded. Bytes 4..3535 are the persistent part,
// stored raw (little-endian) in the settings file and in saved games, so the
// offsets are a file format. The card pictures live behind it and are never
// stored.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/byte_record.h"
#include "platform/core/card_pictures.h"
#include "platform/core/geometry.h"

namespace platform {

class Preferences {
 public:
  // Record bytes, counted from the record start; the first 4 are not stored.
  static constexpr int32_t kRecordSize = 3536;
  static constexpr int32_t kStoredOffset = 4;
  static constexpr int32_t kStoredSize = 3532;
  static constexpr int32_t kMarker = 107;
  static constexpr int kPictureCount = 33;  // back + 32 faces
  static constexpr int kExtraPictures = 3;

  // Offsets of the fields. Widths in the comments: b byte, w i16, l i32.
  enum : int {
    kMarkerOffset = 4,       // l: 107
    kNames = 8,              // 6 x 256: terminated names of seats 0..5
    kNameSize = 256,
    kKeyTable = 1544,        // 14 bytes: 13 key characters
    kKeyTableLength = 13,
    kRoomSize = 1558,        // w: 1 small, 0 medium, 2 large
    kPlayMode = 1560,        // w: 1 normal, 2 league, 4 learning, 8 cup
    kOfficialRules = 1562,   // w
    kRamsch = 1564,          // w
    kGrandValue = 1566,      // w: 1 = 24, 0 = 20
    kKontraRe = 1568,        // l
    kSeatKinds = 1572,       // 3 x l
    kSuggestKind = 1588,     // w
    kSortOption = 1590,      // w
    kLeaguePlayers = 1592,   // w
    kGamesPerPairing = 1594,  // w
    kHandLostDouble = 1596,  // w
    kDiscardedLost = 1598,   // w
    kPerformanceRating = 1600,  // l
    kMatchDays = 1604,       // l
    kTableRule1 = 1608,      // w
    kTableRule2 = 1610,      // w
    kSeriesEnd = 1612,       // l: 1 never, 2 Bierlachs, 4 target, 8 game count
    kBierlachsPoints = 1616,  // l
    kSeriesGames = 1620,     // l
    kSeriesTarget = 1624,    // l
    kBockTriggers = 1628,    // l
    kBockGames = 1632,       // w
    kCardDesign = 1634,      // w: 1-based
    kTinyCards = 1636,       // w
    kBigOwnCards = 1638,     // w
    kSortSide = 1640,        // w
    kJacksInLine = 1642,     // w
    kTrumpsInLine = 1644,    // w
    kDiamondsLeft = 1646,    // w
    kLeagueResultsOption = 1648,  // w
    kShowCardsOnGiveUp = 1650,  // w
    kServerMode = 1652,      // w
    kServerFlag = 1654,      // w
    kAutoSave = 1656,        // w
    kAutoSaveMinutes = 1658,  // w
    kSound = 1660,           // l
    kSoundCategories = 1664,  // 18 x w
    kSoundCategoryCount = 18,
    kAnimations = 1700,      // w
    kStatisticsOn = 1702,    // w
    kTableViewOption = 1704,  // w
    kSortCards = 1706,       // w
    kRoomPictures = 1708,    // w
    kPlayPauseTenths = 1710,  // w, unsigned (U16)
    kAutoContinue = 1712,    // w
    kAutoContinuePause = 1714,  // w, unsigned (U16)
    kSuitOrder = 1716,       // l
    kVoices = 1720,          // 6 x l
    kLeagueKinds = 1744,     // l
    kCupKinds = 1748,        // l
    kReserved1752 = 1752,    // w
    kSoundChannelOption = 1754,  // w
    kSchneiderLimit = 1756,  // w
    kVoiceFileOption = 1758,  // w
    kKeptOnLoad = 1760,      // 16 bytes
    kRatingTotal = 1776,     // l
    kGrandOuvertBase = 1780,  // w
    kKontraAlways = 1782,    // w
    kRamschJungfrau = 1784,  // w
    kRamschPointsAsLoss = 1786,  // w
    kOneClickPlay = 1788,    // w
    kTableRoom = 1790,       // w: the room of the table (RoomKind, 0 none); travels in saved games
    kCapitalTenths = 1792,   // l
    kDrinkLevel = 1796,      // w
    kFoodLevel = 1798,       // w
    kNeedsReserved = 1800,   // w
    kDrinkPerDay = 1802,     // w
    kFoodPerDay = 1804,      // w
    kMovieSuppress = 1806,   // w
    kStakePerPoint = 1808,   // l
    kStakeModifiers = 1812,  // 9 x w
    kCapitalHundredths = 1830,  // w: 0..9
    kRoomsModeWord = 1832,   // w: 2 rooms, 1 off
    kTaskbarReduce = 1834,   // w
    kCompulsorySolos = 1836,  // w
    kCompulsorySoloCount = 1838,  // w
    kTimeLimit = 1840,       // w: 1 none, 2 on
    kTimeLimitMinutes = 1842,  // w
    kNoHintsAtStart = 1844,  // w
    kUpgradeSkip = 1862,     // w
    kGamesPlayed = 1864,     // w
    kReservedBlock = 1866,   // 728 bytes
    kSavedGameKeeps = 2594,  // w
    kSkatStatistics = 2596,  // 75 x l
    kSkatStatisticsEnd = 2896,
    kPlacements = 2896,      // 40 x (4 x l)
    kPlacementCount = 40,
  };

  Preferences();
  virtual ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // Operations in slot order.
  virtual void Initialize();
  virtual void Destroy();
  virtual void Ignore();
  virtual void SetDefaults();
  virtual void ClearStatistics();
  virtual void AfterLoad();
  virtual void ReloadCardPictures(int16_t sizeClass, bool force);
  virtual void ReloadPictures();
  virtual bool IsSmallScreen() const;
  virtual Rect CardPictureRect();
  virtual Rect SmallCardPictureRect();
  virtual Rect BigCardPictureRect();
  virtual Picture* CardPicture(int index) const;
  virtual Picture* SmallCardPicture(int index) const;
  virtual Picture* BigCardPicture(int index) const;
  virtual int32_t PlayPause(int16_t soundId) const;
  virtual void ResetLeagueFields();

  // The same value as PlayPause: the pause for a sound id (1503, 1604,
  // 1640) as the views read it.
  int32_t SizeValue(int16_t soundId) const { return PlayPause(soundId); }

  // Words that only a damaged or hand-edited record can hold and that
  // the program cannot use are put back to their defaults: a room size
  // other than 0..3, a Grand Ouvert base other than 24, 30 or 36 (it picks
  // the bid list), a set word 1800 (the tables have no pictures for its
  // second variant) and a set word 1654 (it waits for a remote server this
  // program does not have, so no table would ever open) and a hundredths
  // digit outside 0..9 (it becomes 0). The other words stay as they are.
  // True when something was repaired. The capital's sign is left alone:
  // AfterLoad runs whenever the card pictures are applied anew (a design
  // chosen, a deal laid out by hand), also in the cemetery, where a stake
  // the capital could not pay left it below zero.
  bool RepairUnusableWords();
  // A negative capital read from a file (the settings file, a saved
  // game's settings block) becomes the default 100.0 and the stay ends.
  // True when it was repaired.
  bool RepairStoredCapital();

  // Money in hundredths: the hundredths digit moves first with carry or
  // borrow into the tenths.
  void AddCapital(int32_t hundredths);
  void SubtractCapital(int32_t hundredths);
  // tenths / 10 + hundredths digit / 100, in currency units.
  double Capital() const;

  // Loads the three picture sets and the three table pictures for the room
  // size; false when a picture of the first two sets is missing.
  bool LoadCardPictures();
  void LoadSmallCardPictures();
  void FreeCardPictures();

  // The persistent part, bytes 4..3535, and the whole record.
  uint8_t* StoredBytes() { return bytes_.data() + kStoredOffset; }
  const uint8_t* StoredBytes() const { return bytes_.data() + kStoredOffset; }
  uint8_t* Bytes() { return bytes_.data(); }
  const uint8_t* Bytes() const { return bytes_.data(); }

  // Field access by record offset.
  uint8_t U8(int offset) const { return LoadU8(bytes_.data(), offset); }
  int16_t I16(int offset) const { return LoadI16(bytes_.data(), offset); }
  uint16_t U16(int offset) const { return LoadU16(bytes_.data(), offset); }
  int32_t I32(int offset) const { return LoadI32(bytes_.data(), offset); }
  uint32_t U32(int offset) const { return LoadU32(bytes_.data(), offset); }
  void SetU8(int offset, uint8_t v) { StoreU8(bytes_.data(), offset, v); }
  void SetI16(int offset, int16_t v) { StoreI16(bytes_.data(), offset, v); }
  void SetU16(int offset, uint16_t v) { StoreU16(bytes_.data(), offset, v); }
  void SetI32(int offset, int32_t v) { StoreI32(bytes_.data(), offset, v); }
  void SetU32(int offset, uint32_t v) { StoreU32(bytes_.data(), offset, v); }

  // Player name of seat 0..5 (terminated, at most 255 characters).
  std::string_view PlayerName(int seat) const;
  void SetPlayerName(int seat, std::string_view name);
  uint8_t* NameField(int seat) { return bytes_.data() + kNames + kNameSize * seat; }

  int16_t PlayMode() const { return I16(kPlayMode); }
  int16_t RoomSize() const { return I16(kRoomSize); }
  int32_t CapitalTenths() const { return I32(kCapitalTenths); }
  int16_t CapitalHundredths() const { return I16(kCapitalHundredths); }
  int32_t Voice(int person) const { return I32(kVoices + 4 * person); }

  // Placement of the child window of slot 0..39.
  Rect Placement(int slot) const;
  void SetPlacement(int slot, const Rect& rect);

 private:
  std::array<uint8_t, kRecordSize> bytes_{};
  std::array<Picture*, kPictureCount> cards_{};       // table size
  std::array<Picture*, kPictureCount> smallCards_{};  // extra windows
  std::array<Picture*, kPictureCount> bigCards_{};    // full-size own cards
  std::array<Picture*, kExtraPictures> extras_{};
};

// The final class of the program's settings object; it changes nothing.
class PreferencesWin final : public Preferences {};

// The 13 default key characters of the Skat keyboard table (no terminator).
void CopyDefaultKeyTable(char* buffer);

// The room size for a screen width: below 650 pixels 1, below 842 0, else 2.
int16_t RoomSizeForScreenWidth(int width);

// The program's settings object (null before the settings file is read).
Preferences* ProgramSettings();
void SetProgramSettings(Preferences* settings);

}  // namespace platform
