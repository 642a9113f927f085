// Our library file: one file holding strings and bitmaps by id and raw data
// by four-character type and id. Card designs, the picture library and the
// sound library are files of this kind, made at build time by the tools in
// tools/. The layout is described in docs/library-format.md.
//
// The reader checks the whole file before anything is handed out (size,
// directory, every entry's range, checksum) and refuses a damaged or
// truncated file with a message that names the fault. It never reads outside
// the file's bytes. An opened file keeps only its directory in memory and
// reads an entry's bytes when they are first asked for, checked against a
// sum of that entry taken while the file was checked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace media {

// A four-character code, first character in the high byte ('PNG ' etc.).
constexpr uint32_t FourCC(const char (&c)[5]) {
  return (uint32_t(uint8_t(c[0])) << 24) | (uint32_t(uint8_t(c[1])) << 16) |
         (uint32_t(uint8_t(c[2])) << 8) | uint32_t(uint8_t(c[3]));
}
std::string FourCCText(uint32_t code);

inline constexpr uint32_t kTypeString = FourCC("STR ");
inline constexpr uint32_t kTypeBitmap = FourCC("PNG ");

// What a library file is for (header field; the reader accepts any).
inline constexpr uint32_t kLibraryDeck = FourCC("DECK");
inline constexpr uint32_t kLibraryPictures = FourCC("PICS");
inline constexpr uint32_t kLibrarySounds = FourCC("SNDS");

inline constexpr uint16_t kLibraryVersion = 1;
inline constexpr uint32_t kHeaderSize = 32;
inline constexpr uint32_t kEntrySize = 16;

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);

// Collects entries and produces the bytes of a library file.
class LibraryWriter {
 public:
  explicit LibraryWriter(uint32_t libraryKind) : kind_(libraryKind) {}

  // Texts are stored as given: Windows-1252 bytes, as the program keeps them.
  void AddString(int id, std::string_view windows1252);
  // A UTF-8 text converted to Windows-1252 (characters outside it become '?').
  void AddStringUtf8(int id, std::string_view utf8);
  void AddBitmap(int id, std::vector<uint8_t> png);
  void AddData(uint32_t type, int id, std::vector<uint8_t> bytes);

  size_t EntryCount() const { return entries_.size(); }
  std::vector<uint8_t> Build() const;
  // Writes the file through a temporary name, so that an interrupted build
  // leaves no half-written library behind.
  bool WriteFile(const std::filesystem::path& path, std::string* error) const;

 private:
  uint32_t kind_;
  std::map<std::pair<uint32_t, int32_t>, std::vector<uint8_t>> entries_;
};

// The kind and some strings of a library file, read without taking in the
// whole file (its header and directory are checked, not its checksum).
struct LibraryCatalogue {
  std::string name;
  uint32_t kind = 0;
  std::map<int, std::string> strings;  // the asked-for strings it holds
};

// A loaded, checked library file.
class LibraryFile {
 public:
  // Null and a message in *error when the file is missing, damaged or
  // truncated. The message names the file and the fault.
  static std::unique_ptr<LibraryFile> Open(const std::filesystem::path& path,
                                           std::string* error);
  static std::unique_ptr<LibraryFile> FromBytes(std::vector<uint8_t> bytes,
                                                std::string_view name,
                                                std::string* error);

  // Reads the header, the directory and the strings `stringIds` of a
  // library file; nullopt and a message in *error when it is missing or its
  // header or directory is damaged.
  static std::optional<LibraryCatalogue> ReadCatalogue(const std::filesystem::path& path,
                                                       std::span<const int> stringIds, std::string* error);

  // How many library files were taken in whole and how many only read for
  // their catalogue, since the program started.
  static int FullReads();
  static int CatalogueReads();
  // The names of the files taken in whole, in order.
  static std::vector<std::string> FullyReadNames();

  const std::string& Name() const { return name_; }
  uint32_t Kind() const { return kind_; }

  // The text of string `id` (Windows-1252), nullopt when there is none.
  std::optional<std::string_view> String(int id) const;
  // The encoded picture of bitmap `id`, empty when there is none.
  std::span<const uint8_t> Bitmap(int id) const;
  bool HasBitmap(int id) const { return Find(kTypeBitmap, id) != nullptr; }
  // Raw data of (type, id), empty when there is none.
  std::span<const uint8_t> Data(uint32_t type, int id) const;
  bool HasData(uint32_t type, int id) const { return Find(type, id) != nullptr; }

  // Every id of one type, ascending.
  std::vector<int> Ids(uint32_t type) const;

 private:
  struct Entry {
    uint32_t type;
    int32_t id;
    uint32_t offset;
    uint32_t size;
  };
  LibraryFile() = default;
  static std::optional<uint64_t> CheckHeader(const uint8_t* header, uint64_t size, std::string& why);
  static bool ReadDirectory(const uint8_t* dir, uint64_t count, uint64_t size, std::vector<Entry>& entries,
                            std::string& why);
  const Entry* Find(uint32_t type, int id) const;
  std::span<const uint8_t> Bytes(const Entry& e) const;
  static void NoteFullRead(const std::string& name);

  // The entries of an opened file, read on demand (see Bytes).
  struct LazyBytes {
    std::mutex mutex;
    std::unique_ptr<std::ifstream> file;
    std::vector<uint32_t> sums;  // by entry: the checksum taken at the check
    std::vector<std::unique_ptr<std::vector<uint8_t>>> loaded;
  };

  std::string name_;
  uint32_t kind_ = 0;
  std::vector<uint8_t> bytes_;   // a library made from bytes in memory
  std::unique_ptr<LazyBytes> lazy_;  // an opened file
  std::vector<Entry> entries_;  // sorted by (type, id)
};

}  // namespace media
