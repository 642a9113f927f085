#include "platform/core/settings_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "host/files.h"
#include "host/message_box.h"
#include "host/text.h"
#include "platform/core/alerts.h"
#include "platform/core/durable_file.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/core/text_utils.h"

namespace platform {
namespace {

std::string gFolder;
uint8_t gGameKind = 0;
// Set when the reader refused a damaged file: the file is the user's to
// keep, so the orderly end must not overwrite it with the defaults.
bool gKeepDamagedFile = false;

// Texts of the settings-file messages: the string table's, or these when the
// table lacks them.
struct Message {
  int id;
  const char* fallback;
};
constexpr Message kNotWritable{
    1253, "Ihre Einstellungen k\xF6nnen nicht gesichert werden (Datei:*.prf nicht schreibbar)."};
constexpr Message kNotReadable{1254, "Fehler beim Einlesen der Einstellungsdatei (*.prf)."};
constexpr Message kWrongLength{
    9040,
    "Die Einstellungsdatei ^1 ist besch\xE4" "digt: Sie ist ^2 Bytes lang, erwartet werden 5556 Bytes. "
    "Die Datei bleibt unver\xE4ndert erhalten; das Programm wird beendet."};
constexpr Message kReadFailed{
    9041,
    "Die Einstellungsdatei ^1 konnte nicht vollst\xE4ndig gelesen werden. "
    "Die Datei bleibt unver\xE4ndert erhalten; das Programm wird beendet."};
constexpr Message kBlocksReset{
    9042, "In der Einstellungsdatei ^1 waren unbrauchbare Daten. Auf die Vorgaben zur\xFC" "ckgesetzt: ^2."};
constexpr Message kSystemCaption{9025, "GetLastError"};

// A text field of a rule record as the program writes it: a terminated text
// without control characters (a cleared key is a zero).
bool TextFieldSound(const uint8_t* field, size_t size, bool terminatedAtEnd) {
  size_t i = 0;
  for (; i < size && field[i] != 0; ++i)
    if (field[i] < 0x20 || field[i] == 0x7F) return false;
  if (terminatedAtEnd) {
    for (; i < size; ++i)
      if (field[i] != 0 && (field[i] < 0x20 || field[i] == 0x7F)) return false;
    return true;
  }
  return i < size;
}

// The rule records carry no marker of their own; what the program shows of
// them (the key tables, the currency name) must read as it wrote them.
bool DoppelkopfRecordSound(const uint8_t* r) {
  return TextFieldSound(r + DoppelkopfRules::kKeyTable, DoppelkopfRules::kKeyTableLength, true) &&
         r[DoppelkopfRules::kKeyTable + DoppelkopfRules::kKeyTableLength] == 0;
}

bool SchafkopfRecordSound(const uint8_t* r) {
  return TextFieldSound(r + SchafkopfRules::kKeyTable, SchafkopfRules::kKeyTableLength, true) &&
         r[SchafkopfRules::kKeyTable + SchafkopfRules::kKeyTableLength] == 0 &&
         TextFieldSound(r + SchafkopfRules::kCurrencyName, SchafkopfRules::kCurrencyNameSize, false);
}

std::string Text(const Message& m) {
  const std::string_view text = FindStringResource(m.id);
  return text.empty() ? std::string(m.fallback) : std::string(text);
}

void ShowStop(const Message& m, std::string_view param1 = {}, std::string_view param2 = {}) {
  std::string text = Text(m);
  SubstituteParam('1', text, param1);
  SubstituteParam('2', text, param2);
  StopAlertText(text);
}

// The system's text for a failed open, in a box captioned "GetLastError".
void ShowSystemError(host::FileError error, std::string_view path) {
  std::string text;
  switch (error) {
    case host::FileError::NotFound:
      text = "Das System kann den angegebenen Pfad nicht finden.";
      break;
    case host::FileError::Exists:
      text = "Die Datei ist bereits vorhanden.";
      break;
    default:
      text = "Die Datei kann nicht ge\xF6" "ffnet werden.";
      break;
  }
  text += "\n";
  text += path;
  if (text.size() > kTextBufferSize - 1) text.resize(kTextBufferSize - 1);
  host::MessageBox(AlertOwner(), text, Text(kSystemCaption), host::Buttons::Ok, host::Icon::Stop);
}

bool ReadFully(host::File& file, uint8_t* buffer, size_t count, size_t* got) {
  *got = 0;
  while (*got < count) {
    size_t done = 0;
    if (file.Read(buffer + *got, count - *got, &done) != host::FileError::None) return false;
    if (done == 0) break;
    *got += done;
  }
  return true;
}

}  // namespace

std::string_view SettingsFileName(uint8_t gameKind) {
  switch (gameKind) {
    case 0: return "skat.prf";
    case 1: return "talvo.prf";
    case 2: return "schaf.prf";
    default: return {};
  }
}

void SetSettingsLocation(std::string folder, uint8_t gameKind) {
  gFolder = std::move(folder);
  gGameKind = gameKind;
}

std::string SettingsFilePath() {
  const std::string_view name = SettingsFileName(gGameKind);
  if (name.empty()) return {};
  std::string path = gFolder;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  path += name;
  return path;
}

bool ReadSettingsFile() {
  gKeepDamagedFile = false;
  // 1-2. The settings object with its defaults and the two rule records.
  Preferences* old = ProgramSettings();
  SetProgramSettings(nullptr);
  delete old;
  auto* settings = new PreferencesWin();
  SetProgramSettings(settings);
  settings->SetDefaults();
  if (!CreateRuleRecords()) return false;

  // 3. No settings file for this game kind: defaults only.
  const std::string path = SettingsFilePath();
  if (path.empty()) return true;

  // 4-5. Open for reading and writing, creating an empty file.
  host::File file;
  errno = 0;
  host::FileError error = file.Open(path, host::FileMode::ReadWriteCreate);
  if (error != host::FileError::None) {
    if (error != host::FileError::AccessDenied) {
      ShowSystemError(error, path);
      return false;
    }
    if (file.Open(path, host::FileMode::Read) != host::FileError::None) {
      // What is wrong, on a second line: the file and the system's reason
      // (a folder in its place reads as one).
      const int code = errno;
      std::string text = Text(kNotReadable);
      text += "\n";
      text += path;
      if (code != 0) {
        text += ": ";
        text += host::Utf8ToCp1252(std::strerror(code));
      }
      StopAlertText(text);
      return false;
    }
    ShowStop(kNotWritable);
  }

  // 6. The three blocks, read into a buffer first: the records take the
  // bytes over only from a complete file.
  std::vector<uint8_t> bytes(kSettingsFileSize);
  size_t got = 0;
  const bool readOk = ReadFully(file, bytes.data(), bytes.size(), &got);
  bool success = false;
  // The promise of the box (the file stays as it is) holds whatever ends
  // the program while the box shows: the file is marked before it opens.
  if (!readOk) {
    gKeepDamagedFile = true;
    ShowStop(kReadFailed, path);
  } else if (got == 0) {
    success = true;  // a new or empty file: the defaults stand
  } else if (got < static_cast<size_t>(kSettingsFileSize)) {
    gKeepDamagedFile = true;
    ShowStop(kWrongLength, path, std::to_string(got));
  } else {
    // A block whose marker is not 107, or a rule record whose texts do not
    // read as the program writes them, is not taken over: its defaults
    // stand, and the user is told which.
    std::string reset;
    auto note = [&reset](const char* part) {
      if (!reset.empty()) reset += ", ";
      reset += part;
    };
    if (LoadI32(bytes.data(), 0) == Preferences::kMarker) {
      std::memcpy(settings->StoredBytes(), bytes.data(), Preferences::kStoredSize);
    } else {
      note("die Einstellungen");
    }
    if (DoppelkopfRecordSound(bytes.data() + kSettingsDoppelkopfOffset)) {
      std::memcpy(DoppelkopfRulesRecord(), bytes.data() + kSettingsDoppelkopfOffset, DoppelkopfRules::kSize);
    } else {
      note("die Doppelkopf-Regeln");
    }
    if (SchafkopfRecordSound(bytes.data() + kSettingsSchafkopfOffset)) {
      std::memcpy(SchafkopfRulesRecord(), bytes.data() + kSettingsSchafkopfOffset, SchafkopfRules::kSize);
    } else {
      note("die Schafkopf-Regeln");
    }
    if (!reset.empty()) {
      std::string text = Text(kBlocksReset);
      SubstituteParam('1', text, path);
      SubstituteParam('2', text, reset);
      NoteAlertText(text);
    }
    success = true;
  }

  // 7. A failed close ends the start-up too.
  if (file.Close() != host::FileError::None) return false;

  // 8. The user always has a name.
  if (settings->PlayerName(0).empty()) settings->SetPlayerName(0, kDefaultPlayerName);
  // A negative capital from the file (a stay ended below zero, or a
  // damaged word) starts afresh; later applications of the settings
  // (AfterLoad) leave the capital to the bookings.
  if (success) settings->RepairStoredCapital();

  // 9. A voice below 1 for the user is repaired and stored at once.
  if (success && settings->Voice(0) < 1) {
    settings->SetI32(Preferences::kVoices, 1);
    Beep(1);
    WriteSettingsFile();
  }
  return success;
}

bool WriteSettingsFile() {
  Preferences* settings = ProgramSettings();
  const std::string path = SettingsFilePath();
  if (path.empty() || gKeepDamagedFile || settings == nullptr ||
      DoppelkopfRulesRecord() == nullptr || SchafkopfRulesRecord() == nullptr) {
    return false;
  }
  // A settings file that may not be written stays as it is (the writer
  // below refuses to replace it).
  std::vector<uint8_t> bytes;
  bytes.reserve(Preferences::kStoredSize + DoppelkopfRules::kSize + SchafkopfRules::kSize);
  bytes.insert(bytes.end(), settings->StoredBytes(), settings->StoredBytes() + Preferences::kStoredSize);
  bytes.insert(bytes.end(), DoppelkopfRulesRecord(), DoppelkopfRulesRecord() + DoppelkopfRules::kSize);
  bytes.insert(bytes.end(), SchafkopfRulesRecord(), SchafkopfRulesRecord() + SchafkopfRules::kSize);
  return ReplaceFileDurably(path, bytes) == host::FileError::None;
}

}  // namespace platform
