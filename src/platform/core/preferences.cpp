/*
 * Keeps the settings as one byte array addressed by offsets, together with the card pictures
 * chosen by them. SetDefaults fills the record; AfterLoad is the step after reading one and
 * repairs words, selects the card design and then loads pictures. The picture loader reads the
 * room size and the big-card word from the record and may write them back when pictures are
 * lacking. Pictures come from and return to the provider held in a file-wide pointer; without one,
 * fetching gives null. The capital sits in two words, which the booking methods change together.
 */
#include "platform/core/preferences.h"

#include <cstring>
#include <string>

#include "platform/core/globals.h"
#include "platform/core/string_list.h"

namespace platform {
namespace {

constexpr char kDefaultKeys[] = "4682phnaldb-+";
static_assert(sizeof(kDefaultKeys) - 1 == Preferences::kKeyTableLength);

// Names of the computer seats when the string table lacks them.
constexpr const char* kFallbackNames[] = {"M\xFCller", "Schmidt", "Meier", "Berger", "Arnold"};

Preferences* gSettings = nullptr;
PictureProvider* gPictures = nullptr;
CardDesignCatalog* gCatalog = nullptr;

Picture* Fetch(int id) {
  return gPictures != nullptr ? gPictures->GetPicture(static_cast<int16_t>(id)) : nullptr;
}

// The pointer is cleared even without a provider, so a second release of the same entry does
// nothing.
void Release(Picture*& picture) {
  if (picture != nullptr && gPictures != nullptr) gPictures->ReleasePicture(picture);
  picture = nullptr;
}

Rect Bounds(const Picture* picture) {
  if (picture == nullptr || gPictures == nullptr) return {};
  return gPictures->PictureBounds(picture);
}

int DesignCount() { return gCatalog != nullptr ? gCatalog->DesignCount() : 1; }
bool HasBigCards() { return gCatalog == nullptr || gCatalog->HasBigCards(); }
bool HasAllSizes() { return gCatalog == nullptr || gCatalog->HasAllSizes(); }

}  // namespace

// Release hands pictures to the provider set at that moment, so free loaded pictures before
// changing or clearing it.
void SetPictureProvider(PictureProvider* provider) { gPictures = provider; }
PictureProvider* GetPictureProvider() { return gPictures; }
void SetCardDesignCatalog(CardDesignCatalog* catalog) { gCatalog = catalog; }
CardDesignCatalog* GetCardDesignCatalog() { return gCatalog; }

Preferences* ProgramSettings() { return gSettings; }
void SetProgramSettings(Preferences* settings) { gSettings = settings; }

void CopyDefaultKeyTable(char* buffer) {
  std::memcpy(buffer, kDefaultKeys, Preferences::kKeyTableLength);
}

int16_t RoomSizeForScreenWidth(int width) {
  if (width < 650) return 1;
  if (width < 842) return 0;
  return 2;
}

Preferences::Preferences() = default;

Preferences::~Preferences() { FreeCardPictures(); }

void Preferences::Initialize() {}

void Preferences::Destroy() { FreeCardPictures(); }

void Preferences::Ignore() {}

// Needs ScreenRect recorded first, since the room size comes from its width. The steps that clear
// a whole range overlap some single words, so a new nonzero default must be set after the memset
// that covers its offset.
void Preferences::SetDefaults() {
  uint8_t* r = bytes_.data();
  // 1. Marker and room size by the screen.
  Initialize();
  SetI32(kMarkerOffset, kMarker);
  SetI16(kRoomSize, RoomSizeForScreenWidth(ScreenRect.Width()));

  // 2. Names: the user's empty, the computer seats from the string list.
  NameField(0)[0] = 0;
  for (int seat = 1; seat <= 5; ++seat) {
    // String numbers run from 1, the fallback array from 0: seat 1 takes string 1 or fallback 0.
    std::string name = GetIndString(1500, static_cast<int16_t>(seat));
    if (name.empty()) name = kFallbackNames[seat - 1];
    StoreText(r, kNames + kNameSize * seat, kNameSize, name);
  }

  // 3. Rules, series and display words.
  SetI16(kPlayMode, 1);
  SetI16(kOfficialRules, 0);
  SetI16(kRamsch, 1);
  SetI16(kGrandValue, 1);
  SetI32(kKontraRe, 1);
  SetI16(kSortOption, 1);
  SetI16(kLeaguePlayers, 9);
  SetI16(kGamesPerPairing, 15);
  SetI16(kHandLostDouble, 0);
  SetI16(kDiscardedLost, 0);
  SetI32(kPerformanceRating, 0);
  SetI32(kMatchDays, 28);
  SetI16(kTableRule1, 0);
  SetI16(kTableRule2, 0);
  SetI32(kSeriesEnd, 1);
  SetI32(kBierlachsPoints, -501);
  SetI32(kSeriesGames, 30);
  SetI32(kSeriesTarget, 600);
  SetI32(kBockTriggers, 0);
  SetI16(kBockGames, 3);
  SetI16(kKontraAlways, 0);
  SetI16(kRamschJungfrau, 0);
  SetI16(kRamschPointsAsLoss, 0);
  SetI16(kSchneiderLimit, 0);
  SetI16(kCardDesign, 1);
  SetI16(kTinyCards, 0);
  SetI16(kBigOwnCards, 0);
  SetI16(kSortSide, 0);
  SetI16(kJacksInLine, 0);
  SetI16(kTrumpsInLine, 1);
  SetI16(kDiamondsLeft, 1);
  SetI16(kLeagueResultsOption, 5);
  SetI16(kShowCardsOnGiveUp, 0);
  SetI16(kServerMode, 0);
  SetI16(kServerFlag, 0);
  SetI16(kAutoSave, 0);
  SetI16(kAutoSaveMinutes, 20);
  SetI32(kSound, 0);
  SetI16(kMovieSuppress, 0);
  CopyDefaultKeyTable(reinterpret_cast<char*>(r + kKeyTable));
  for (int n = 0; n < kSoundCategoryCount; ++n) SetI16(kSoundCategories + 2 * n, 1);
  SetI32(kSeatKinds + 0, 0);
  SetI32(kSeatKinds + 4, 25);
  SetI32(kSeatKinds + 8, 24);
  SetI16(kSuggestKind, 26);

  // 4. Window placements empty, no pictures.
  std::memset(r + kPlacements, 0, 16 * kPlacementCount);
  FreeCardPictures();

  // 5. Statistics.
  ClearStatistics();

  // 6. Display words, voices, masks, economy and the reserved ranges.
  SetI16(kAnimations, 1);
  SetI16(kStatisticsOn, 1);
  SetI16(kTableViewOption, 1);
  SetI16(kSortCards, 1);
  SetI16(kRoomPictures, 1);
  SetI16(kPlayPauseTenths, 10);
  SetI16(kAutoContinue, 0);
  SetI16(kAutoContinuePause, 20);
  SetI32(kSuitOrder, 0);
  for (int n = 0; n < 6; ++n) SetI32(kVoices + 4 * n, 1);
  // Entries 1 and 2 override the loop, so the six voices become 1, 2, 5, 1, 1, 1.
  SetI32(kVoices + 4, 2);
  SetI32(kVoices + 8, 5);
  std::memset(r + kReservedBlock, 0, kSavedGameKeeps - kReservedBlock);
  SetU32(kLeagueKinds, 0x03C3C03Fu);
  SetU32(kCupKinds, 0x03C3C03Fu);
  std::memset(r + kReserved1752, 0, kKeptOnLoad + 16 - kReserved1752);  // 1752..1775
  SetI16(kGrandOuvertBase, 36);
  SetI16(kOneClickPlay, 1);
  SetI32(kCapitalTenths, 1000);
  SetI16(kCapitalHundredths, 0);
  SetI16(kDrinkLevel, 2000);
  SetI16(kFoodLevel, 2500);
  SetI16(kSavedGameKeeps, 0);
  SetI16(kTableRoom, 0);
  // This also zeroes the daily needs and the stake words; it ends just before the hundredths digit
  // at 1830, which was set above.
  std::memset(r + kNeedsReserved, 0, kCapitalHundredths - kNeedsReserved);  // 1800..1829
  SetI16(kRoomsModeWord, 2);
  SetI16(kTaskbarReduce, 0);
  SetI16(kCompulsorySolos, 0);
  SetI16(kCompulsorySoloCount, 1);
  SetI16(kTimeLimit, 1);
  SetI16(kTimeLimitMinutes, 100);
  std::memset(r + kNoHintsAtStart, 0, kReservedBlock - kNoHintsAtStart);  // 1844..1865
}

// Clears 300 bytes, 2596 to 2895, and also switches the statistics on, whatever the word held
// before.
void Preferences::ClearStatistics() {
  std::memset(bytes_.data() + kSkatStatistics, 0, kSkatStatisticsEnd - kSkatStatistics);
  SetI32(kRatingTotal, 0);
  SetI16(kStatisticsOn, 1);
}

bool Preferences::RepairUnusableWords() {
  bool repaired = false;
  const auto repair = [&](int offset, int16_t value) {
    SetI16(offset, value);
    repaired = true;
  };
  const int16_t size = I16(kRoomSize);
  if (size < 0 || size > 3) repair(kRoomSize, RoomSizeForScreenWidth(ScreenRect.Width()));
  const int16_t base = I16(kGrandOuvertBase);
  if (base != 24 && base != 30 && base != 36) repair(kGrandOuvertBase, 36);
  if (I16(kNeedsReserved) != 0) repair(kNeedsReserved, 0);
  if (I16(kServerFlag) != 0) repair(kServerFlag, 0);
  // A hundredths word outside its digit 0..9 breaks the carry of
  // AddCapital and SubtractCapital; no booking ever leaves one.
  const int16_t hundredths = I16(kCapitalHundredths);
  if (hundredths < 0 || hundredths > 9) repair(kCapitalHundredths, 0);
  return repaired;
}

// The sign of the tenths word is enough to tell: the hundredths digit is kept at 0..9, so -0.03 is
// held as -1 tenths and digit 7. A capital of 0 is left alone.
bool Preferences::RepairStoredCapital() {
  // A stake that drives the capital below zero ends the stay at the
  // cemetery, and the capital stays below zero in memory until a new stay
  // begins; a record read from a file with a negative capital is a stay
  // that ended so or a damaged high word. It gets the first-start capital
  // back and its stay ended, so that the next new game begins a fresh stay
  // instead of showing and staking a negative sum.
  if (I32(kCapitalTenths) >= 0) return false;
  SetI32(kCapitalTenths, 1000);
  SetI16(kCapitalHundredths, 0);
  SetI16(kDrinkPerDay, 0);
  SetI16(kFoodPerDay, 0);
  return true;
}

void Preferences::AfterLoad() {
  // Repairs come first because the room size picks the picture numbers loaded below.
  RepairUnusableWords();
  FreeCardPictures();
  const int count = DesignCount();
  const int16_t design = I16(kCardDesign);
  // Checked before it serves as an index: design numbers count from 1, the catalogue's from 0.
  if (design < 1 || design > count) SetI16(kCardDesign, 1);
  if (gCatalog != nullptr) gCatalog->SelectDesign(I16(kCardDesign) - 1);
  if (I16(kBigOwnCards) != 0 && !HasBigCards()) SetI16(kBigOwnCards, 0);
  LoadCardPictures();
  const int16_t mode = I16(kPlayMode);
  if ((mode == 2 || mode == 8) && I16(kServerMode) == 0 && RoomsMode == 0) SetI16(kPlayMode, 1);
}

void Preferences::ReloadCardPictures(int16_t sizeClass, bool force) {
  if (sizeClass == I16(kRoomSize) && !force) return;
  SetI16(kRoomSize, sizeClass);
  FreeCardPictures();
  LoadCardPictures();
}

void Preferences::ReloadPictures() {
  FreeCardPictures();
  LoadCardPictures();
}

bool Preferences::IsSmallScreen() const { return I16(kRoomSize) == 1; }

// Measures entry 1, the first face after the back. Unlike the two methods below it loads nothing,
// so a missing picture gives a default rectangle.
Rect Preferences::CardPictureRect() { return Bounds(cards_[1]); }

Rect Preferences::SmallCardPictureRect() {
  if (smallCards_[0] == nullptr) ReloadPictures();
  return Bounds(smallCards_[0]);
}

// With kBigOwnCards at 0 the reload fetches no big cards and the answer is a default rectangle. A
// reload releases all pictures, so pointers taken earlier from the picture getters must be fetched
// again.
Rect Preferences::BigCardPictureRect() {
  if (bigCards_[0] == nullptr) ReloadPictures();
  return Bounds(bigCards_[0]);
}

Picture* Preferences::CardPicture(int index) const {
  return index >= 0 && index < kPictureCount ? cards_[index] : nullptr;
}

Picture* Preferences::SmallCardPicture(int index) const {
  return index >= 0 && index < kPictureCount ? smallCards_[index] : nullptr;
}

Picture* Preferences::BigCardPicture(int index) const {
  return index >= 0 && index < kPictureCount ? bigCards_[index] : nullptr;
}

int32_t Preferences::PlayPause(int16_t soundId) const {
  // The pause word holds an unsigned count of tenths (0..65535).
  const int32_t pause = U16(kPlayPauseTenths);
  // The pause is shortened only while sound is on: from 10 tenths, 1503 (with category 4 on) and
  // 1604 give 3, and 1640 gives 2, as the division drops the remainder.
  if (I32(kSound) == 0) return pause;
  // Category 4 (playing a card) decides whether sound 1503 is heard.
  if (soundId == 1503 && I16(kSoundCategories + 2 * 4) != 0) return pause / 3;
  if (soundId == 1604) return pause / 3;
  if (soundId == 1640) return pause / 4;
  return pause;
}

void Preferences::ResetLeagueFields() {
  SetI16(kServerMode, 0);
  SetI16(kServerFlag, 0);
  SetI16(kAutoSave, 0);
  const int16_t mode = I16(kPlayMode);
  if (mode != 1 && mode != 4) SetI16(kPlayMode, 1);
}

void Preferences::AddCapital(int32_t n) {
  // A negative amount is taken away, so that the digit keeps to 0..9.
  if (n < 0) {
    SubtractCapital(-n);
    return;
  }
  int32_t tenths = I32(kCapitalTenths);
  // Two digits add up to 18 at most, so one carry is enough. Adding 25 to 12.37: 7 + 5 = 12 leaves
  // 2 and carries 1, the tenths go 123, 124, 126, giving 12.62.
  int32_t hundredths = I16(kCapitalHundredths) + n % 10;
  if (hundredths > 9) {
    hundredths -= 10;
    tenths += 1;
  }
  tenths += n / 10;
  SetI32(kCapitalTenths, tenths);
  SetI16(kCapitalHundredths, static_cast<int16_t>(hundredths));
}

void Preferences::SubtractCapital(int32_t n) {
  if (n < 0) {
    AddCapital(-n);
    return;
  }
  int32_t tenths = I32(kCapitalTenths);
  // Taking 25 from 12.32: 2 - 5 = -3 becomes 7 with a borrow, the tenths go 123, 122, 120, giving
  // 12.07. Below zero the digit stays positive: 0.00 less 3 is -1 tenths and digit 7, which
  // Capital reads as -0.03.
  int32_t hundredths = I16(kCapitalHundredths) - n % 10;
  if (hundredths < 0) {
    hundredths += 10;
    tenths -= 1;
  }
  tenths -= n / 10;
  SetI32(kCapitalTenths, tenths);
  SetI16(kCapitalHundredths, static_cast<int16_t>(hundredths));
}

double Preferences::Capital() const {
  return I16(kCapitalHundredths) / 100.0 + I32(kCapitalTenths) / 10.0;
}

bool Preferences::LoadCardPictures() {
  // Without all sizes the small room is forced; this must precede the reading of kRoomSize below,
  // which picks the number ranges.
  if (!HasAllSizes()) {
    SetI16(kBigOwnCards, 0);
    SetI16(kTinyCards, 0);
    SetI16(kRoomSize, 1);
  }
  const bool small = I16(kRoomSize) == 1;
  bool complete = true;
  for (int i = 0; i < kPictureCount; ++i) {
    Release(smallCards_[i]);
    // The 1000 range serves twice: as table cards in the small room and as small cards in the
    // other sizes.
    smallCards_[i] = Fetch((small ? 1100 : 1000) + i);
    Release(cards_[i]);
    cards_[i] = Fetch((small ? 1000 : 2000) + i);
    if (I16(kBigOwnCards) != 0) {
      Release(bigCards_[i]);
      bigCards_[i] = Fetch((small ? 1200 : 2200) + i);
      // A missing big card does not fail the load; clearing the word stops the big fetches from
      // the next index on.
      if (bigCards_[i] == nullptr) SetI16(kBigOwnCards, 0);
    }
    if (cards_[i] == nullptr || smallCards_[i] == nullptr) {
      // The first gap ends the loop, and later entries keep what they held, which is null after
      // FreeCardPictures.
      complete = false;
      break;
    }
  }
  if (complete) {
    for (int i = 0; i < kExtraPictures; ++i) {
      Release(extras_[i]);
      extras_[i] = Fetch((small ? 1035 : 2035) + i);
    }
  }
  return complete;
}

void Preferences::LoadSmallCardPictures() {
  // With tiny cards on, the current set stays; otherwise the 1100 range replaces it whatever the
  // room size.
  if (I16(kTinyCards) != 0) return;
  for (int i = 0; i < kPictureCount; ++i) {
    Release(smallCards_[i]);
    smallCards_[i] = Fetch(1100 + i);
  }
}

void Preferences::FreeCardPictures() {
  for (auto* set : {&cards_, &smallCards_, &bigCards_}) {
    for (Picture*& p : *set) Release(p);
  }
  for (Picture*& p : extras_) Release(p);
}

// The result is a view without storage of its own, so copy it before the seat is renamed or the
// object goes.
std::string_view Preferences::PlayerName(int seat) const {
  if (seat < 0 || seat > 5) return {};
  return LoadText(bytes_.data(), kNames + kNameSize * seat, kNameSize);
}

void Preferences::SetPlayerName(int seat, std::string_view name) {
  if (seat < 0 || seat > 5) return;
  StoreText(bytes_.data(), kNames + kNameSize * seat, kNameSize, name);
}

Rect Preferences::Placement(int slot) const {
  if (slot < 0 || slot >= kPlacementCount) return {};
  // Slot 39 starts at 2896 + 624 = 3520 and its four coordinates end at 3535, the last byte of the
  // record.
  const int base = kPlacements + 16 * slot;
  return Rect{I32(base), I32(base + 4), I32(base + 8), I32(base + 12)};
}

void Preferences::SetPlacement(int slot, const Rect& rect) {
  if (slot < 0 || slot >= kPlacementCount) return;
  const int base = kPlacements + 16 * slot;
  SetI32(base, rect.left);
  SetI32(base + 4, rect.top);
  SetI32(base + 8, rect.right);
  SetI32(base + 12, rect.bottom);
}

}  // namespace platform
