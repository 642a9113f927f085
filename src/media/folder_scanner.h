// Folder scanners for card-design and voice files. The portable loaders find
// their files by offering every file of a folder to a scanner's Accept; on
// this platform the folder walk offers nothing (the picture set and the sound
// player load their libraries by name), so the accept rules stay unused but
// keep the loaders' shape. The rules are kept complete for a port that scans.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace media {

class CardDeckSet;

// What a scanned file offers the scanners: its type, its path and its
// resources. The file streams of the toolbox layer implement this for a real
// folder walk; tests supply their own.
class ScannedFile {
 public:
  virtual ~ScannedFile() = default;
  virtual uint32_t FileType() const = 0;  // four characters, first in the high byte
  virtual std::string Path() const = 0;   // colon-separated
  // Opens the file for resource use; 0 or a negative result (-43: no such file).
  virtual int16_t OpenForResources() = 0;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
  // The bytes of a resource, or an empty string without it.
  virtual bool HasResource(uint32_t type, int id) const = 0;
  virtual std::string Resource(uint32_t type, int id) const = 0;
};

// The voice table a voice scanner fills: one file per voice slot.
struct VoiceTable {
  static constexpr int kSlots = 8;
  std::shared_ptr<ScannedFile> files[kSlots];
  int32_t versions[kSlots] = {};
  int32_t qualities[kSlots] = {};
  int32_t version = 0;         // the version the program expects
  int32_t requestedQuality = 0;  // settings offset 1758
  bool englishBuild = false;
};

// The text after the last ':' of a colon-separated path.
std::string FileNameOfPath(std::string_view path);

class FolderScanner {
 public:
  virtual ~FolderScanner() = default;
  // Slots 3..11 of the class table.
  virtual FolderScanner* Init() { return this; }
  virtual bool Answer4() { return false; }
  // Walks the folder: on this platform no file is offered.
  virtual void Scan(int flag) {}
  virtual FolderScanner* Slot6() { return this; }
  virtual bool Accept(const std::shared_ptr<ScannedFile>& file, int index) { return false; }
  virtual FolderScanner* Slot8() { return this; }
  virtual int Slot9() { return 0; }
  virtual int Slot10() { return 0; }
  virtual int Slot11() { return 0; }
};

// Card-design files of type 'SKA2'.
class DeckFileScanner : public FolderScanner {
 public:
  bool Accept(const std::shared_ptr<ScannedFile>& file, int index) override;
  virtual std::unique_ptr<DeckFileScanner> Clone() const;
  virtual void Start(int flag, CardDeckSet* set);
  CardDeckSet* Target() const { return target_; }

 private:
  CardDeckSet* target_ = nullptr;
};

// Voice files of type 'SKA3'.
class VoiceFileScanner : public FolderScanner {
 public:
  bool Accept(const std::shared_ptr<ScannedFile>& file, int index) override;
  virtual std::unique_ptr<VoiceFileScanner> Clone() const;
  virtual void Start(int flag, VoiceTable* table);
  VoiceTable* Target() const { return target_; }

 private:
  VoiceTable* target_ = nullptr;
};

}  // namespace media
