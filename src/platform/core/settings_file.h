// The settings file: the settings record's persistent part followed by the
// two rule records of the four-player games, 5556 bytes little-endian with
// no header of its own, in the program folder. Its name depends on the game
// kind: 0 "skat.prf", 1 "talvo.prf", 2 "schaf.prf"; game kind 255 has none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int32_t kSettingsFileSize = 5556;
inline constexpr int32_t kSettingsDoppelkopfOffset = 3532;
inline constexpr int32_t kSettingsSchafkopfOffset = 4644;

// The file name for a game kind; empty for 255 (and unknown kinds).
std::string_view SettingsFileName(uint8_t gameKind);

// Where the file lives and which one: set by the start-up before reading.
// The folder is the program folder ('/' or '\' separated, with or without a
// trailing separator).
void SetSettingsLocation(std::string folder, uint8_t gameKind);
std::string SettingsFilePath();

// Creates the settings object (defaults) and the two rule records and fills
// them from the file, creating an empty file when there is none. True when
// the program may go on. A file that cannot be written shows stop alert
// 1253 and reading goes on; one that cannot be read at all shows 1254; a
// damaged file (a wrong length, a short rule block) shows a stop alert that
// names the file and the fault, keeps the file as it is, and answers false.
bool ReadSettingsFile();

// Writes the three blocks; true when all bytes were written. The bytes go to
// a temporary file in the same folder that then replaces the old file, so a
// failure half-way leaves the old file as it was. A settings file that may
// not be written, or a damaged one the reader refused, is left alone (false).
bool WriteSettingsFile();

// The name put in for the user when the stored one is empty.
inline constexpr std::string_view kDefaultPlayerName = "Spieler";

}  // namespace platform
