// The saved-game file ("*.dat"): the version word, the record of the
// current deal, the game block of its card game, the competition's data and
// the settings. Reading is done in two steps so that a damaged file can
// never leave the program half-loaded: the whole file is first parsed,
// converted from big-endian order when needed and checked into a
// SavedGameImage, and only a complete image is then applied to the games,
// the document and the settings. Writing builds the whole file in memory.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/deal_record.h"
#include "game/saved_game_check.h"

namespace platform {
class Preferences;
}

namespace game {

class GameDocument;
class SkatGame;

inline constexpr int32_t kGameFileVersion = 114;
inline constexpr int kGameTagSize = 8;
inline constexpr int kBrainImageBytes = 2556;
inline constexpr int kPlayedCardLogBytes = 266;
inline constexpr int kSkatPlayStateBytes = 240;
inline constexpr int kFourPlayerGameBytes = 396;  // object bytes 0..395
inline constexpr int kSchafkopfGameBytes = 12;    // object bytes 404..415
inline constexpr int kSchafkopfPlayStateBytes = 356;
inline constexpr int kDoppelkopfRulesBytes = 1112;
inline constexpr int kSchafkopfRulesBytes = 912;
inline constexpr int kSettingsBlockBytes = 3532;  // settings bytes 4..3535

// The competition's part of a saved game, as the competition object keeps
// it: its bytes 53..184 and five lists. An empty vector is a missing list.
struct CompetitionData {
  static constexpr int kBlockStart = 53;
  static constexpr int kBlockSize = 132;
  static constexpr int kShortBlockStart = 157;  // version 112 stores 157..184
  static constexpr int kShortBlockSize = 28;
  static constexpr int kModeOffset = 167;       // i16 mode, object offset
  static constexpr int kPairingSize = 25;
  static constexpr int kPlayerSize = 36;
  static constexpr int kStandingSize = 16;

  std::array<uint8_t, kBlockSize> block{};
  std::vector<uint8_t> pairings;
  std::vector<std::vector<uint8_t>> pairingSheets;  // one per pairing
  std::vector<uint8_t> players;
  std::vector<uint8_t> standings;
  std::vector<uint8_t> repechage;
  std::vector<uint8_t> pairings2;
  std::vector<std::vector<uint8_t>> pairingSheets2;

  int16_t mode() const;
  void setMode(int16_t mode);
  friend bool operator==(const CompetitionData&, const CompetitionData&) = default;
};

// The stored state of a four-player game (Doppelkopf or Schafkopf), kept by
// the document while these games have no game object of their own.
struct FourPlayerData {
  std::vector<uint8_t> scoreList;
  std::array<uint8_t, kFourPlayerGameBytes> object{};  // bytes 12-215, 232-395 stored
  std::array<uint8_t, kBrainImageBytes> brain{};
  std::array<std::vector<uint8_t>, 4> logs;
  std::array<uint8_t, kSchafkopfGameBytes> schafkopf{};
  std::array<uint8_t, kSchafkopfPlayStateBytes> playState{};
  friend bool operator==(const FourPlayerData&, const FourPlayerData&) = default;
};

// Everything a saved game holds, in native byte order once parsed.
struct SavedGameImage {
  int32_t version = kGameFileVersion;  // 112, 113 or 114
  bool bigEndian = false;
  DealRecord deal;
  std::array<uint8_t, kGameTagSize> tag{};
  int gameBlock = -1;  // 0 Skat, 1 Doppelkopf, 2 Schafkopf, -1 none

  // Skat block.
  std::vector<uint8_t> scoreSheet;  // empty: none stored
  std::array<uint8_t, 250> situation{};
  std::array<uint8_t, 160> gameBytes{};
  std::array<uint8_t, kBrainImageBytes> brain{};
  std::array<std::vector<uint8_t>, 4> logs;  // empty: the seat keeps no log
  int playStateBytes = kSkatPlayStateBytes;  // 0, 238 or 240 read
  std::array<uint8_t, kSkatPlayStateBytes> playState{};

  // Four-player blocks.
  FourPlayerData four;
  std::vector<uint8_t> doppelkopfRules;  // 1112 bytes when read
  std::vector<uint8_t> schafkopfRules;   // 912 bytes when read

  CompetitionData competition;
  int competitionBytes = CompetitionData::kBlockSize;  // 28 from version 112

  // Settings: the record bytes from offset 8 that were read (indexed by
  // record offset in a whole record); settingsBytes == 0 without marker 107.
  std::array<uint8_t, 3536> settings{};
  int settingsBytes = 0;
  bool wholeSettings = false;  // read with Shift held
};

enum class ReadResult {
  Ok,
  Truncated,           // an item ended before its size
  Damaged,             // sizes or counts that contradict each other
  OldVersion,          // version 110: the file must be converted first
  BigEndianOldVersion, // 110 from the big-endian machine
  UnknownVersion,      // not a saved game of this program
  NotOpen,             // the file cannot be opened or read
  NoGameObject,        // the game of the file's kind cannot take it
};

// Parses a whole file and checks it (saved_game_check.h). withSettings:
// take the whole settings block (Shift held while opening). `out` is only
// set from a file that passes; on failure `damaged` names the part of the
// file that is damaged or cut. Nothing else is touched.
ReadResult ParseGameFile(std::span<const uint8_t> file, bool withSettings, SavedGameImage& out,
                         FilePart* damaged = nullptr);

// The items and their sizes only, without the checks of the values: for
// looking into a file's layout. What it answers must not be applied.
ReadResult ParseGameFileLayout(std::span<const uint8_t> file, bool withSettings, SavedGameImage& out,
                               FilePart* damaged = nullptr);

// Lays out an image as file bytes (native order, version of the image).
std::vector<uint8_t> SerializeGameFile(const SavedGameImage& image);

// The image of the running program as the document sees it (version 114).
SavedGameImage CaptureGame(GameDocument& document);

// Puts a parsed image into the games, the document and the settings.
// Answers NoGameObject, changing nothing, when the game of the file's kind
// is missing; otherwise Ok.
ReadResult ApplyGameImage(GameDocument& document, const SavedGameImage& image);

// The document's whole file, written and read through its stream at
// position 0. Reading shows the alert of a refused file; a refused file
// changes nothing.
bool WriteGameFile(GameDocument& document);
bool ReadGameFile(GameDocument& document, bool withSettings);

// The alert for a refused file; a damaged or cut file names the part in a
// second line. Versions 110 and unknown versions also request the orderly
// end of the program.
void ReportReadFailure(ReadResult result, FilePart part = FilePart::None);

// The text of that alert.
std::string ReadFailureText(ReadResult result, FilePart part = FilePart::None);

}  // namespace game
