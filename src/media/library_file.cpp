/*
 * Writes and reads library files: a header, a directory sorted by type and id, then the entries'
 * bytes, with a CRC-32 over all that follows the header. LibraryWriter collects entries in a map
 * and lays them out in one pass. A LibraryFile comes from Open, which checks the whole file but
 * keeps just the directory and one sum per entry, or from FromBytes, which keeps all bytes in
 * memory. Lookups go through Find and then Bytes, which reads an opened file's entry at its first
 * request under a lock. ReadCatalogue fetches a few strings without reading the rest.
 */
#include "media/library_file.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <system_error>

#include <zlib.h>

namespace media {

namespace {

uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
         (uint32_t(p[3]) << 24);
}
// Put16 and Put32 overwrite bytes in place and do not grow the vector, so Build must give it its
// full size first.
void Put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = uint8_t(v);
  out[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}

// Windows-1252 has a few characters in 0x80..0x9F; the rest above 0x9F are
// the Latin-1 code points.
int ToWindows1252(char32_t c) {
  // ASCII and the Latin-1 range have the same number in both sets; 0x80..0x9F is left out because
  // those bytes mean other characters in Windows-1252.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
  static constexpr std::pair<char32_t, uint8_t> kExtra[] = {
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84},
      {0x2026, 0x85}, {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88},
      {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
      {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93},
      {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
      {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
      {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F}};
  for (const auto& [code, byte] : kExtra)
    if (code == c) return byte;
  // -1 marks a character without a byte in this set; no byte value can be mistaken for it.
  return -1;
}

}  // namespace

// Reads the code from its high byte down, so 0x43415244 gives "CARD". Bytes outside printable
// ASCII become '?', which keeps the text fit for messages even when the code comes from a damaged
// directory.
std::string FourCCText(uint32_t code) {
  std::string s(4, ' ');
  for (int i = 0; i < 4; ++i) {
    const char ch = char(code >> (24 - 8 * i));
    s[i] = (ch >= 0x20 && ch < 0x7F) ? ch : '?';
  }
  return s;
}

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
  // zlib's crc32 is the same CRC-32 (polynomial 0xEDB88320, inverted before
  // and after), many bytes at a time; it takes at most 4 GB per call.
  const uint8_t* p = bytes.data();
  size_t n = bytes.size();
  uLong value = crc;
  while (n > 0) {
    // Pieces of at most 1 GB fit uInt, and the running value carries over, so the split does not
    // change the result.
    const uInt chunk = n > 0x40000000u ? 0x40000000u : uInt(n);
    value = ::crc32(value, p, chunk);
    p += chunk;
    n -= chunk;
  }
  return uint32_t(value);
}

// ------------------------------------------------------------------ writer

void LibraryWriter::AddString(int id, std::string_view windows1252) {
  // An entry is keyed by type and id, so adding the same id again replaces the earlier text.
  entries_[{kTypeString, id}] = std::vector<uint8_t>(windows1252.begin(), windows1252.end());
}

void LibraryWriter::AddStringUtf8(int id, std::string_view utf8) {
  std::string out;
  // The lead byte tells the length of the sequence: E2 82 AC gives 0x2000 + 0x80 + 0x2C = 0x20AC,
  // which is stored as the one byte 0x80. A sequence cut off by the end of the text fails the
  // length tests, and its bytes are then taken singly as code points, so the loop still moves on
  // and does not read past the end.
  for (size_t i = 0; i < utf8.size();) {
    const uint8_t b = uint8_t(utf8[i]);
    char32_t c = b;
    size_t len = 1;
    if (b >= 0xF0 && i + 3 < utf8.size()) {
      c = ((b & 0x07) << 18) | ((utf8[i + 1] & 0x3F) << 12) | ((utf8[i + 2] & 0x3F) << 6) |
          (utf8[i + 3] & 0x3F);
      len = 4;
    } else if (b >= 0xE0 && i + 2 < utf8.size()) {
      c = ((b & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
      len = 3;
    } else if (b >= 0xC0 && i + 1 < utf8.size()) {
      c = ((b & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
      len = 2;
    }
    const int w = ToWindows1252(c);
    // A character that Windows-1252 lacks becomes one '?', whatever its length in UTF-8.
    out.push_back(w < 0 ? '?' : char(w));
    i += len;
  }
  AddString(id, out);
}

void LibraryWriter::AddBitmap(int id, std::vector<uint8_t> png) {
  entries_[{kTypeBitmap, id}] = std::move(png);
}

void LibraryWriter::AddData(uint32_t type, int id, std::vector<uint8_t> bytes) {
  entries_[{type, id}] = std::move(bytes);
}

std::vector<uint8_t> LibraryWriter::Build() const {
  const uint32_t count = uint32_t(entries_.size());
  // The size is summed up first, so that the buffer is allocated once and the directory and the
  // data can be filled side by side.
  size_t total = kHeaderSize + size_t(count) * kEntrySize;
  for (const auto& [key, bytes] : entries_) total += bytes.size();
  std::vector<uint8_t> out(total, 0);

  // Two write positions run in step: dir moves on by one directory entry, data by the size of the
  // bytes just copied. The offsets stored are counted from the start of the file, and an empty
  // entry gets the same offset as the one after it.
  size_t dir = kHeaderSize;
  size_t data = kHeaderSize + size_t(count) * kEntrySize;
  for (const auto& [key, bytes] : entries_) {  // std::map keeps (type, id) order
    Put32(out, dir, key.first);
    Put32(out, dir + 4, uint32_t(key.second));
    Put32(out, dir + 8, uint32_t(data));
    Put32(out, dir + 12, uint32_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), out.begin() + std::ptrdiff_t(data));
    dir += kEntrySize;
    data += bytes.size();
  }

  std::copy_n("SKLB", 4, out.begin());  // the signature reads as text
  Put16(out, 4, kLibraryVersion);
  Put16(out, 6, uint16_t(kHeaderSize));
  Put32(out, 8, count);
  Put32(out, 12, kHeaderSize);
  Put32(out, 16, uint32_t(total));
  Put32(out, 24, kind_);
  // The sum must come after the directory and data are in place. It starts behind the header, so
  // the header fields, this one among them, do not enter it.
  Put32(out, 20, Crc32(std::span(out).subspan(kHeaderSize)));
  return out;
}

bool LibraryWriter::WriteFile(const std::filesystem::path& path, std::string* error) const {
  const std::vector<uint8_t> bytes = Build();
  std::filesystem::path temp = path;
  // The new bytes go to a file beside the target, with .part added to its full name, so the target
  // keeps its old content until the rename.
  temp += ".part";
  {
    // The enclosing block closes the stream before the rename below. A .part file left by an
    // earlier failure is overwritten.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) {
      if (error) *error = "cannot create " + temp.string();
      return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) {
      if (error) *error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    if (error) *error = "cannot rename " + temp.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// ------------------------------------------------------------------ reader

std::unique_ptr<LibraryFile> LibraryFile::Open(const std::filesystem::path& path,
                                               std::string* error) {
  const std::string name = path.filename().string();
  auto fail = [&](const std::string& why) -> std::unique_ptr<LibraryFile> {
    if (error) *error = "library '" + name + "' is damaged: " + why;
    return nullptr;
  };
  // The stream lives on the heap because a successful Open hands it to the library, which reads
  // its entries through it later.
  auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
  std::ifstream& f = *file;
  if (!f) {
    if (error) *error = "library '" + name + "' not found at " + path.string();
    return nullptr;
  }
  f.seekg(0, std::ios::end);
  const std::streamoff length = f.tellg();
  // Offsets and sizes in the format have 32 bits; files above 2 GB - 1 are refused here, and a
  // failed tellg shows up as a negative length.
  if (length < 0 || length > std::streamoff(0x7FFFFFFF)) {
    if (error) *error = "library '" + name + "' cannot be read (size)";
    return nullptr;
  }
  const uint64_t size = uint64_t(length);
  f.seekg(0, std::ios::beg);
  auto unreadable = [&]() -> std::unique_ptr<LibraryFile> {
    if (error) *error = "library '" + name + "' cannot be read";
    return nullptr;
  };
  // The header and directory first, then every byte behind the header once
  // through a small buffer: the checksum of the whole file and one of every
  // entry's bytes, against which an entry is checked when it is read.
  std::array<uint8_t, kHeaderSize> header{};
  // A file shorter than the header is read as far as it goes, so that CheckHeader can name the
  // fault with the real size.
  const size_t headerBytes = size_t(std::min<uint64_t>(size, kHeaderSize));
  if (headerBytes > 0 && !f.read(reinterpret_cast<char*>(header.data()), std::streamsize(headerBytes)))
    return unreadable();
  std::string why;
  const std::optional<uint64_t> count = CheckHeader(header.data(), size, why);
  if (!count) return fail(why);
  // CheckHeader has made sure that the directory fits into the file, so a wrong count cannot ask
  // for more memory than the file's own size.
  std::vector<uint8_t> dir(size_t(*count * kEntrySize));
  if (!dir.empty() && !f.read(reinterpret_cast<char*>(dir.data()), std::streamsize(dir.size()))) return unreadable();
  std::unique_ptr<LibraryFile> lib(new LibraryFile());
  // The directory is checked once the checksum says the bytes are sound, as
  // for a file taken in whole; its ranges are needed for the entries' sums.
  std::vector<Entry> entries;
  const bool directorySound = ReadDirectory(dir.data(), *count, size, entries, why);
  // With a faulty directory the list stays empty: the loop below then computes just the file's
  // checksum, and the directory's fault is reported after that.
  std::vector<size_t> byOffset(directorySound ? entries.size() : 0);
  for (size_t i = 0; i < byOffset.size(); ++i) byOffset[i] = i;
  // Entries may lie in the file in another order than in the directory. Sorting indices instead of
  // entries keeps sums in directory order, as Bytes expects.
  std::sort(byOffset.begin(), byOffset.end(), [&](size_t a, size_t b) { return entries[a].offset < entries[b].offset; });
  // 0 is the CRC of no bytes, so it is the right start for joining pieces and already the final
  // sum of an empty entry.
  std::vector<uint32_t> sums(byOffset.size(), 0);
  // The checksum begins behind the header, and the directory has already been read, so its sum
  // starts the total.
  uint32_t crc = Crc32(dir);
  std::vector<uint8_t> buffer(size_t(1) << 16);
  size_t first = 0;  // in byOffset: no entry before it reaches the current chunk
  std::vector<uint64_t> points;
  for (uint64_t at = kHeaderSize + dir.size(); at < size;) {
    const size_t n = size_t(std::min<uint64_t>(buffer.size(), size - at));
    if (!f.read(reinterpret_cast<char*>(buffer.data()), std::streamsize(n))) return unreadable();
    const std::span<const uint8_t> chunk(buffer.data(), n);
    const uint64_t end = at + n;
    // Skips entries that end at or before this chunk. With overlapping entries a long one can hold
    // the window open over shorter ones that have ended; the test for each piece below leaves
    // those out.
    while (first < byOffset.size() && uint64_t(entries[byOffset[first]].offset) + entries[byOffset[first]].size <= at)
      ++first;
    // The chunk in pieces between the entries' bounds: each piece's sum is
    // taken once and joined to the file's and to those of the entries that
    // hold it.
    size_t last = first;
    // For a chunk from 1000 to 2000 and entries at 900..1200 and 1200..1500, the points become
    // 1000, 1200, 1500 and 2000. The first piece goes to the first entry, the second to the second
    // entry, and all three to the file's sum.
    points.assign({at, end});
    for (; last < byOffset.size() && entries[byOffset[last]].offset < end; ++last) {
      const Entry& e = entries[byOffset[last]];
      for (const uint64_t p : {uint64_t(e.offset), uint64_t(e.offset) + e.size})
        if (p > at && p < end) points.push_back(p);
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      const uint64_t from = points[i], to = points[i + 1];
      const uint32_t piece = Crc32(chunk.subspan(size_t(from - at), size_t(to - from)));
      // crc32_combine gives the CRC of two joined runs of bytes from their two sums and the length
      // of the second, so no byte is summed twice. It needs the pieces in file order.
      crc = uint32_t(::crc32_combine(crc, piece, z_off_t(to - from)));
      for (size_t k = first; k < last; ++k) {
        const Entry& e = entries[byOffset[k]];
        // Pieces are cut at the bounds of the entries, so a piece lies either wholly inside an
        // entry or wholly outside it.
        if (e.offset <= from && uint64_t(e.offset) + e.size >= to)
          sums[byOffset[k]] = uint32_t(::crc32_combine(sums[byOffset[k]], piece, z_off_t(to - from)));
      }
    }
    at = end;
  }
  // The checksum is judged before the directory, so damaged bytes are reported as such and not as
  // an odd entry.
  if (crc != Read32(header.data() + 20)) return fail("checksum mismatch");
  if (!directorySound) return fail(why);
  lib->name_ = name;
  lib->kind_ = Read32(header.data() + 24);
  lib->entries_ = std::move(entries);
  lib->lazy_ = std::make_unique<LazyBytes>();
  lib->lazy_->file = std::move(file);
  lib->lazy_->sums = std::move(sums);
  // One empty slot per entry, with the same index as in entries_ and sums; Bytes fills it at the
  // first request.
  lib->lazy_->loaded.resize(lib->entries_.size());
  NoteFullRead(lib->name_);
  return lib;
}

namespace {
// These counters and names are shared by all libraries of the process. The numbers are atomic,
// while the list of names needs the mutex because push_back may move its storage.
std::atomic<int> gFullReads{0};
std::atomic<int> gCatalogueReads{0};
std::mutex gReadNamesMutex;
std::vector<std::string> gReadNames;
}  // namespace

void LibraryFile::NoteFullRead(const std::string& name) {
  ++gFullReads;
  std::lock_guard<std::mutex> lock(gReadNamesMutex);
  gReadNames.push_back(name);
}

int LibraryFile::FullReads() { return gFullReads.load(); }
int LibraryFile::CatalogueReads() { return gCatalogueReads.load(); }
std::vector<std::string> LibraryFile::FullyReadNames() {
  // The list is copied while the lock is held, so the caller's copy is not touched by later reads.
  std::lock_guard<std::mutex> lock(gReadNamesMutex);
  return gReadNames;
}

// The header of a file of `size` bytes: its entry count, or a fault.
std::optional<uint64_t> LibraryFile::CheckHeader(const uint8_t* p, uint64_t size, std::string& why) {
  // This test must come first: the fields below are read from p without further checks of the
  // length.
  if (size < kHeaderSize) {
    why = "shorter than its header (" + std::to_string(size) + " bytes)";
    return std::nullopt;
  }
  if (!std::equal(p, p + 4, "SKLB")) {
    why = "not a library file (wrong signature)";
    return std::nullopt;
  }
  if (Read16(p + 4) != kLibraryVersion) {
    why = "unknown format version " + std::to_string(Read16(p + 4));
    return std::nullopt;
  }
  if (Read16(p + 6) != kHeaderSize) {
    why = "unexpected header size";
    return std::nullopt;
  }
  const uint64_t count = Read32(p + 8);
  const uint64_t dirOffset = Read32(p + 12);
  const uint64_t statedSize = Read32(p + 16);
  // A file that is too short and one that is too long are both refused, but with separate
  // messages, since the first points to an incomplete copy.
  if (statedSize > size) {
    why = "truncated: " + std::to_string(size) + " of " + std::to_string(statedSize) + " bytes present";
    return std::nullopt;
  }
  if (statedSize != size) {
    why = "trailing bytes: file has " + std::to_string(size) + " bytes, header says " + std::to_string(statedSize);
    return std::nullopt;
  }
  if (dirOffset != kHeaderSize) {
    why = "directory not behind the header";
    return std::nullopt;
  }
  const uint64_t dirEnd = dirOffset + count * kEntrySize;  // no overflow: count < 2^32
  if (dirEnd > size) {
    why = "directory of " + std::to_string(count) + " entries runs past the end";
    return std::nullopt;
  }
  return count;
}

bool LibraryFile::ReadDirectory(const uint8_t* dir, uint64_t count, uint64_t size, std::vector<Entry>& entries,
                                std::string& why) {
  const uint64_t dirEnd = kHeaderSize + count * kEntrySize;
  entries.clear();
  entries.reserve(size_t(count));
  for (uint64_t i = 0; i < count; ++i) {
    const uint8_t* e = dir + i * kEntrySize;
    // The id is turned back into a signed number because the writer's map sorts ids as signed: -1
    // comes before 0, where the unsigned value would come last.
    Entry entry{Read32(e), int32_t(Read32(e + 4)), Read32(e + 8), Read32(e + 12)};
    // The end is added up in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32
    // bits and pass. An entry may not reach into the header or the directory.
    if (entry.offset < dirEnd || uint64_t(entry.offset) + entry.size > size) {
      why = "entry " + FourCCText(entry.type) + " " + std::to_string(entry.id) + " lies outside the file";
      return false;
    }
    if (!entries.empty()) {
      const Entry& prev = entries.back();
      // The order must rise strictly, so a repeated type and id is refused too. The binary
      // searches in Find and ReadCatalogue depend on this.
      if (std::pair(prev.type, prev.id) >= std::pair(entry.type, entry.id)) {
        why = "directory out of order at entry " + std::to_string(i);
        return false;
      }
    }
    entries.push_back(entry);
  }
  return true;
}

std::unique_ptr<LibraryFile> LibraryFile::FromBytes(std::vector<uint8_t> bytes,
                                                    std::string_view name,
                                                    std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<LibraryFile> {
    if (error) *error = "library '" + std::string(name) + "' is damaged: " + why;
    return nullptr;
  };
  const uint64_t size = bytes.size();
  const uint8_t* p = bytes.data();
  std::string why;
  const std::optional<uint64_t> count = CheckHeader(p, size, why);
  if (!count) return fail(why);
  // The whole file is in memory here, so one call sums it; CheckHeader has already proved that the
  // header is there to be skipped.
  if (Crc32(std::span(bytes).subspan(kHeaderSize)) != Read32(p + 20))
    return fail("checksum mismatch");

  std::unique_ptr<LibraryFile> lib(new LibraryFile());
  lib->name_ = std::string(name);
  lib->kind_ = Read32(p + 24);
  if (!ReadDirectory(p + kHeaderSize, *count, size, lib->entries_, why)) return fail(why);
  // lazy_ stays null for such a library, which tells Bytes to cut its spans straight from bytes_.
  lib->bytes_ = std::move(bytes);
  NoteFullRead(lib->name_);
  return lib;
}

std::optional<LibraryCatalogue> LibraryFile::ReadCatalogue(const std::filesystem::path& path,
                                                           std::span<const int> stringIds, std::string* error) {
  const std::string name = path.filename().string();
  auto fail = [&](const std::string& why) -> std::optional<LibraryCatalogue> {
    if (error) *error = "library '" + name + "' is damaged: " + why;
    return std::nullopt;
  };
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = "library '" + name + "' not found at " + path.string();
    return std::nullopt;
  }
  f.seekg(0, std::ios::end);
  const std::streamoff length = f.tellg();
  if (length < 0 || length > std::streamoff(0x7FFFFFFF)) {
    if (error) *error = "library '" + name + "' cannot be read (size)";
    return std::nullopt;
  }
  const uint64_t size = uint64_t(length);
  // Reads exactly n bytes at an offset and answers false on a short read. The stream's state is
  // cleared first, because a seek on a failed stream does nothing.
  auto readAt = [&](uint64_t offset, uint64_t n, std::vector<uint8_t>& out) {
    out.resize(size_t(n));
    f.clear();
    f.seekg(std::streamoff(offset), std::ios::beg);
    if (n > 0) f.read(reinterpret_cast<char*>(out.data()), std::streamsize(n));
    return bool(f);
  };
  std::vector<uint8_t> header;
  if (!readAt(0, std::min<uint64_t>(size, kHeaderSize), header)) return fail("cannot be read");
  std::string why;
  const std::optional<uint64_t> count = CheckHeader(header.data(), size, why);
  if (!count) return fail(why);
  std::vector<uint8_t> dir;
  if (!readAt(kHeaderSize, *count * kEntrySize, dir)) return fail("cannot be read");
  std::vector<Entry> entries;
  // The checksum is not computed on this path, as that would take reading the whole file; the
  // bounds and the order of the directory are still checked.
  if (!ReadDirectory(dir.data(), *count, size, entries, why)) return fail(why);

  LibraryCatalogue c;
  c.name = name;
  c.kind = Read32(header.data() + 24);
  for (int id : stringIds) {
    auto it = std::lower_bound(entries.begin(), entries.end(), std::pair(kTypeString, int32_t(id)),
                               [](const Entry& e, const std::pair<uint32_t, int32_t>& key) {
                                 return std::pair(e.type, e.id) < key;
                               });
    // An id the library does not have is passed over, so the caller finds it missing from strings;
    // a string that cannot be read fails the whole catalogue.
    if (it == entries.end() || it->type != kTypeString || it->id != id) continue;
    std::vector<uint8_t> text;
    if (!readAt(it->offset, it->size, text)) return fail("cannot be read");
    c.strings[id] = std::string(text.begin(), text.end());
  }
  ++gCatalogueReads;
  return c;
}

const LibraryFile::Entry* LibraryFile::Find(uint32_t type, int id) const {
  // The search finds the first entry not below the wanted pair, which may be a neighbour or the
  // end, so the match is tested afterwards. The pointer returned leads into entries_, and Bytes
  // relies on that.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), std::pair(type, int32_t(id)),
                             [](const Entry& e, const std::pair<uint32_t, int32_t>& key) {
                               return std::pair(e.type, e.id) < key;
                             });
  if (it == entries_.end() || it->type != type || it->id != id) return nullptr;
  return &*it;
}

std::span<const uint8_t> LibraryFile::Bytes(const Entry& e) const {
  if (!lazy_) return std::span(bytes_).subspan(e.offset, e.size);
  // An opened file: the entry's bytes are read at the first request and kept
  // as long as the library. Bytes that no longer match the sum taken when
  // the file was opened (the file was changed or cut since) are refused:
  // the entry reads as empty, and is not tried again.
  const size_t index = size_t(&e - entries_.data());
  // The lock covers the slot and the stream, whose position is shared: two threads that seek and
  // read at once would mix up their bytes. A thread asking for another entry waits until the read
  // is over.
  std::lock_guard<std::mutex> lock(lazy_->mutex);
  std::unique_ptr<std::vector<uint8_t>>& slot = lazy_->loaded[index];
  if (!slot) {
    auto bytes = std::make_unique<std::vector<uint8_t>>(e.size);
    std::ifstream& f = *lazy_->file;
    // An earlier failed read leaves its error state in the stream, which would make the seek for
    // this entry fail as well.
    f.clear();
    f.seekg(std::streamoff(e.offset), std::ios::beg);
    bool sound = bool(f);
    if (sound && e.size > 0) sound = bool(f.read(reinterpret_cast<char*>(bytes->data()), std::streamsize(e.size)));
    if (!sound || Crc32(*bytes) != lazy_->sums[index]) {
      std::fprintf(stderr, "skat: library '%s': entry %s %d changed since it was opened\n", name_.c_str(),
                   FourCCText(e.type).c_str(), e.id);
      bytes->clear();
    }
    // The slot is set even when the bytes were refused, and a filled slot is not changed again, so
    // spans handed out stay valid as long as the library lives.
    slot = std::move(bytes);
  }
  return std::span<const uint8_t>(*slot);
}

// The view holds the stored Windows-1252 bytes and has no closing zero, so its size must be used.
// No value means that the id is missing, while an empty view can be an empty string or an entry
// whose bytes were refused.
std::optional<std::string_view> LibraryFile::String(int id) const {
  const Entry* e = Find(kTypeString, id);
  if (!e) return std::nullopt;
  auto b = Bytes(*e);
  return std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
}

std::span<const uint8_t> LibraryFile::Bitmap(int id) const {
  const Entry* e = Find(kTypeBitmap, id);
  // A missing bitmap and an empty or refused one look the same to the caller: an empty span. Data
  // answers in the same way.
  return e ? Bytes(*e) : std::span<const uint8_t>();
}

std::span<const uint8_t> LibraryFile::Data(uint32_t type, int id) const {
  const Entry* e = Find(type, id);
  return e ? Bytes(*e) : std::span<const uint8_t>();
}

std::vector<int> LibraryFile::Ids(uint32_t type) const {
  std::vector<int> ids;
  // The ids come out in rising order without repeats, because the directory is sorted that way
  // within a type.
  for (const Entry& e : entries_)
    if (e.type == type) ids.push_back(e.id);
  return ids;
}

}  // namespace media
