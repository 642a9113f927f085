/*
 * Decides which scanned files become card designs, the base deck or voice files, and hands the
 * accepted ones to the target set or table. Start stores the target before it calls Scan, because
 * Accept refuses every file while the target is null. Accept looks at the file type first, then
 * opens the file and reads small records from its resources to place it. A file refused as base
 * deck or as voice file is closed again.
 */
#include "media/folder_scanner.h"

#include "media/library_file.h"
#include "media/picture_set.h"
#include "platform/core/globals.h"

namespace media {

namespace {

constexpr uint32_t kDeckFileType = FourCC("SKA2");
constexpr uint32_t kVoiceFileType = FourCC("SKA3");
constexpr uint32_t kCardResource = FourCC("CARD");
constexpr uint32_t kVoiceResource = FourCC("SPRV");

// Joins four bytes, lowest first: 02 01 00 00 gives 258. Each char passes through uint8_t because
// a negative char would spread its sign over the higher bytes. The caller must make sure that at +
// 3 lies inside the string.
int32_t Read32(const std::string& bytes, size_t at) {
  return int32_t(uint32_t(uint8_t(bytes[at])) | (uint32_t(uint8_t(bytes[at + 1])) << 8) |
                 (uint32_t(uint8_t(bytes[at + 2])) << 16) | (uint32_t(uint8_t(bytes[at + 3])) << 24));
}

}  // namespace

std::string FileNameOfPath(std::string_view path) {
  const size_t colon = path.rfind(':');
  return std::string(colon == std::string_view::npos ? path : path.substr(colon + 1));
}

// ------------------------------------------------------------------ deck files

bool DeckFileScanner::Accept(const std::shared_ptr<ScannedFile>& file, int index) {
  if (!file || target_ == nullptr || file->FileType() != kDeckFileType || index > 1) return false;
  // The base deck in use may be offered again; without this line the Close at the end would shut
  // it.
  if (file.get() == target_->BaseDeckFile()) return false;

  const int16_t opened = file->OpenForResources();
  // A file that cannot be opened has no resources to offer: refused, where
  // the portable loader would have taken it for a design without pictures.
  if (opened != 0 || !file->IsOpen()) {
    return false;
  }

  if (!file->HasResource(kCardResource, 128)) {
    // The kind stays -1 when the record is too short to hold its bytes 10 and 11.
    int16_t kind = -1;
    const std::string record = file->Resource(kCardResource, 129);
    if (record.size() >= 12) kind = int16_t(uint8_t(record[10]) | (uint8_t(record[11]) << 8));
    return target_->AddScannedDesign(file, FileNameOfPath(file->Path()), kind);
  }

  // A base deck: a record of more than 2 bytes belongs to the English build.
  const bool englishDeck = file->Resource(kCardResource, 128).size() > 2;
  if (target_->BaseDeckFile() == nullptr && englishDeck == (platform::EnglishBuild != 0)) {
    target_->SetBaseDeckFile(file);
    return true;
  }
  file->Close();
  return false;
}

std::unique_ptr<DeckFileScanner> DeckFileScanner::Clone() const {
  auto copy = std::make_unique<DeckFileScanner>();
  // Both scanners point to the same target, which neither of them owns.
  copy->target_ = target_;
  return copy;
}

void DeckFileScanner::Start(int flag, CardDeckSet* set) {
  target_ = set;
  if (set != nullptr) set->SetScanning(true);
  Scan(flag);
}

// ------------------------------------------------------------------ voice files

bool VoiceFileScanner::Accept(const std::shared_ptr<ScannedFile>& file, int index) {
  if (!file || target_ == nullptr || file->FileType() != kVoiceFileType || index > 2) return false;
  file->OpenForResources();
  const std::string record = file->IsOpen() ? file->Resource(kVoiceResource, 128) : std::string();
  // The record holds version (4), language (8), slot (12) and quality (20).
  if (record.size() < 24) {
    file->Close();
    return false;
  }
  const int32_t version = Read32(record, 4);
  const int32_t language = Read32(record, 8);
  // Stored slots count from 1: 1..8 become 0..7, and a stored 0 becomes -1 and is refused below.
  const int32_t slot = Read32(record, 12) - 1;
  const int32_t quality = Read32(record, 20);
  if (slot < 0 || slot >= VoiceTable::kSlots) {  // a slot the table does not have
    file->Close();
    return false;
  }
  VoiceTable& table = *target_;
  // An empty slot takes a file of any version, language or quality; a later file can still replace
  // it below.
  if (!table.files[slot]) {
    table.files[slot] = file;
    table.versions[slot] = version;
    table.qualities[slot] = quality;
    return true;
  }
  const bool languageMatches = (language == 1) == table.englishBuild;
  const bool better = table.versions[slot] != table.version ||
                      (quality == table.requestedQuality && table.qualities[slot] != table.requestedQuality);
  // With version 3 expected, a held file of version 2 gives way to a version 3 file of the right
  // language. A held file of version 3 gives way only if it lacks the requested quality and the
  // new one has it.
  if (version == table.version && languageMatches && better) {
    table.files[slot]->Close();
    table.files[slot] = file;
    table.versions[slot] = version;
    table.qualities[slot] = quality;
    return true;
  }
  file->Close();
  return false;
}

std::unique_ptr<VoiceFileScanner> VoiceFileScanner::Clone() const {
  auto copy = std::make_unique<VoiceFileScanner>();
  copy->target_ = target_;
  return copy;
}

void VoiceFileScanner::Start(int flag, VoiceTable* table) {
  target_ = table;
  Scan(flag);
}

}  // namespace media
