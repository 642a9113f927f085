/*
 * Builds small resource libraries in memory or in a scratch folder and checks that the reader
 * returns what the writer stored and refuses damaged input. The sample library feeds the tests on
 * bytes, which read it back, patch it at fixed offsets or cut it, then hand the result to
 * FromBytes. Tests that patch behind the header recompute the checksum when they want to reach the
 * directory checks. The tests on files go through WriteFile and Open instead, where entries are
 * fetched later and so can change on disk between the opening and the reading.
 */
#include "media/library_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>

#include "media_test_support.h"

namespace media {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Six entries, deliberately not added in directory order: the strings come first here, while the
// layout test expects bitmap 1001 in front. The PREF entry is empty, so that presence and content
// can be told apart. Tests below rely on these counts, ids and texts.
std::vector<uint8_t> SampleLibrary() {
  LibraryWriter w(kLibraryDeck);
  w.AddStringUtf8(2620, "Grün & Weiß");
  w.AddString(2622, "3");
  w.AddBitmap(1001, Bytes("png-1001"));
  w.AddBitmap(2000, Bytes("png-2000"));
  w.AddData(FourCC("SND "), 1503, Bytes("voice"));
  w.AddData(FourCC("PREF"), 1280, {});
  return w.Build();
}

// Each byte is widened before its shift: a plain uint8_t would become a signed int, and a byte of
// 0x80 or more shifted by 24 would reach the sign bit. Nothing checks the range, so at + 3 must
// lie inside the buffer.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}
void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
// Stores a matching checksum, so that a test reaches the checks behind it.
void Reseal(std::vector<uint8_t>& b) {
  // The checksum field sits at offset 20 and covers only the bytes from kHeaderSize on. Writing it
  // therefore does not change its own input, and damage inside the header is not noticed by it.
  // The buffer must hold at least a full header.
  Set32(b, 20, Crc32(std::span(b).subspan(kHeaderSize)));
}

TEST(LibraryFileTest, ReadsBackWhatWasWritten) {
  std::string error;
  auto lib = LibraryFile::FromBytes(SampleLibrary(), "sample.dll", &error);
  ASSERT_TRUE(lib) << error;
  EXPECT_EQ(lib->Kind(), kLibraryDeck);
  // The writer was given UTF-8, where ü and ß take two bytes each; the reader returns one byte for
  // each, 0xFC and 0xDF.
  EXPECT_EQ(lib->String(2620).value(), "Gr\xFCn & Wei\xDF");  // stored in Windows-1252
  EXPECT_EQ(lib->String(2622).value(), "3");
  EXPECT_FALSE(lib->String(2621).has_value());
  const auto png = lib->Bitmap(1001);
  EXPECT_EQ(std::string(png.begin(), png.end()), "png-1001");
  EXPECT_TRUE(lib->HasBitmap(2000));
  EXPECT_FALSE(lib->HasBitmap(1000));
  EXPECT_TRUE(lib->Bitmap(1002).empty());
  const auto voice = lib->Data(FourCC("SND "), 1503);
  EXPECT_EQ(std::string(voice.begin(), voice.end()), "voice");
  EXPECT_TRUE(lib->HasData(FourCC("PREF"), 1280));  // present, though empty
  // Id 1280 exists, but under PREF: a lookup must match the type as well as the id.
  EXPECT_FALSE(lib->HasData(FourCC("SND "), 1280));
  EXPECT_EQ(lib->Ids(kTypeBitmap), (std::vector<int>{1001, 2000}));
}

TEST(LibraryFileTest, LayoutIsLittleEndianWithASortedDirectory) {
  const std::vector<uint8_t> b = SampleLibrary();
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "SKLB");
  // The version is a 16-bit field, low byte first. Behind it follow 32-bit fields: entry count at
  // 8, directory offset at 12, file size at 16, checksum at 20 and kind at 24.
  EXPECT_EQ(b[4] | (b[5] << 8), 1);
  EXPECT_EQ(Get32(b, 8), 6u);
  EXPECT_EQ(Get32(b, 12), kHeaderSize);
  EXPECT_EQ(Get32(b, 16), b.size());
  EXPECT_EQ(Get32(b, 24), kLibraryDeck);
  // The first directory entry is the smallest (type, id): 'PNG ' 1001.
  EXPECT_EQ(Get32(b, 32), kTypeBitmap);
  EXPECT_EQ(Get32(b, 36), 1001u);
  // An entry holds type, id, offset and size, four bytes each, so the first one fills bytes 32 to
  // 47. Its offset counts from the start of the file, not from the end of the directory.
  const uint32_t off = Get32(b, 40), size = Get32(b, 44);
  EXPECT_EQ(std::string(b.begin() + off, b.begin() + off + size), "png-1001");
}

TEST(LibraryFileTest, TextsOutsideWindows1252BecomeQuestionMarks) {
  LibraryWriter w(kLibraryDeck);
  // The euro sign and the dash have places in Windows-1252, 0x80 and 0x96. The three bytes E2 9C
  // 93 form one character that has none, and it becomes a single question mark, not three.
  w.AddStringUtf8(1, "€ – \xE2\x9C\x93 Ä");
  auto lib = LibraryFile::FromBytes(w.Build(), "t", nullptr);
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->String(1).value(), "\x80 \x96 ? \xC4");
}

// One way to spoil a fresh sample: apply edits the bytes in place, and fault must occur somewhere
// in the error text, which also shows which check refused the file.
struct Damage {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> apply;
  const char* fault;  // part of the message
};

TEST(LibraryFileTest, DamagedFilesAreRefusedWithTheirFault) {
  const Damage cases[] = {
      {"empty", [](auto& b) { b.clear(); }, "shorter than its header"},
      {"header cut", [](auto& b) { b.resize(20); }, "shorter than its header"},
      {"signature", [](auto& b) { b[0] ^= 0xFF; }, "wrong signature"},
      {"version", [](auto& b) { b[4] = 9; }, "unknown format version 9"},
      {"truncated", [](auto& b) { b.erase(b.end() - 3, b.end()); }, "truncated"},
      {"trailing", [](auto& b) { b.push_back(0); }, "trailing bytes"},
      {"data flipped", [](auto& b) { b.back() ^= 1; }, "checksum mismatch"},
      {"huge directory",
       [](auto& b) {
         // The count is in the header, outside the checksum. At 16 bytes an entry, 0x10000000
         // entries make exactly 2^32 bytes, which is 0 in 32-bit arithmetic; a bounds check done
         // in that width would let this pass.
         Set32(b, 8, 0x10000000u);
         Reseal(b);
       },
       "runs past the end"},
      {"entry outside",
       [](auto& b) {
         // Added in 32 bits, this size wraps for offsets of 16 and more: 0xFFFFFFF0 + 16 gives 0.
         // The end of the entry would then seem to lie inside the file.
         Set32(b, 32 + 12, 0xFFFFFFF0u);  // size of the first entry
         Reseal(b);
       },
       "lies outside the file"},
      {"entry over the directory",
       [](auto& b) {
         Set32(b, 32 + 8, 4);  // offset inside the header
         Reseal(b);
       },
       "lies outside the file"},
      {"out of order",
       [](auto& b) {
         // The second entry is bitmap 2000, so 5000 in front of it breaks the ascending order
         // within the same type.
         Set32(b, 32 + 4, 5000);  // first id now above the second
         Reseal(b);
       },
       "out of order"},
  };
  for (const Damage& d : cases) {
    std::vector<uint8_t> bytes = SampleLibrary();
    d.apply(bytes);
    std::string error;
    EXPECT_FALSE(LibraryFile::FromBytes(bytes, "franz.dll", &error)) << d.name;
    EXPECT_NE(error.find("library 'franz.dll' is damaged"), std::string::npos) << d.name << ": " << error;
    EXPECT_NE(error.find(d.fault), std::string::npos) << d.name << ": " << error;
  }
}

TEST(LibraryFileTest, EveryCutOfAFileIsRefused) {
  const std::vector<uint8_t> whole = SampleLibrary();
  // The full length is left out because that file is valid. Cuts below kHeaderSize lack a whole
  // header; longer ones still carry the full length in the size field at offset 16.
  for (size_t n = 0; n < whole.size(); ++n) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(n));
    EXPECT_FALSE(LibraryFile::FromBytes(cut, "cut", nullptr)) << n;
  }
}

TEST(LibraryFileTest, RandomDamageNeverLeadsOutsideTheBytes) {
  // Damage that keeps a matching checksum reaches the directory checks; the
  // reader must then either refuse or hand out only ranges inside the file.
  const std::vector<uint8_t> whole = SampleLibrary();
  // A fixed seed makes each run damage the same bytes, so a failing round can be repeated.
  std::mt19937 rng(1234);
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> b = whole;
    const int flips = 1 + int(rng() % 4);
    for (int i = 0; i < flips; ++i) b[kHeaderSize + rng() % (b.size() - kHeaderSize)] = uint8_t(rng());
    // Even rounds get a matching checksum and go on to the directory checks; odd rounds keep the
    // old one and exercise the checksum itself.
    if (round % 2 == 0) Reseal(b);
    auto lib = LibraryFile::FromBytes(b, "fuzz", nullptr);
    if (!lib) continue;
    for (uint32_t type : {kTypeString, kTypeBitmap, FourCC("SND "), FourCC("PREF")})
      for (int id : lib->Ids(type)) {
        const auto bytes = lib->Data(type, id);
        size_t sum = 0;
        // The size check below cannot show a range that starts at a wrong place. Reading the bytes
        // gives a memory checker the chance to report it.
        for (uint8_t v : bytes) sum += v;  // touches every byte handed out
        EXPECT_LE(bytes.size(), b.size());
        (void)sum;
      }
  }
}

TEST(LibraryFileTest, OpenReadsAFileAndNamesAMissingOne) {
  testing::ScratchFolder dir;
  std::string error;
  EXPECT_FALSE(LibraryFile::Open(dir.File("nothing.dll"), &error));
  EXPECT_NE(error.find("'nothing.dll' not found"), std::string::npos) << error;

  LibraryWriter w(kLibraryPictures);
  w.AddBitmap(11500, Bytes("table"));
  ASSERT_TRUE(w.WriteFile(dir.File("town3per.dll"), &error)) << error;
  // After a successful write no .part file may be left beside the library.
  EXPECT_FALSE(std::filesystem::exists(dir.File("town3per.dll.part")));
  auto lib = LibraryFile::Open(dir.File("town3per.dll"), &error);
  ASSERT_TRUE(lib) << error;
  EXPECT_EQ(lib->Name(), "town3per.dll");
  EXPECT_TRUE(lib->HasBitmap(11500));
}

// An opened file reads like one taken in whole, whatever the chunk its
// entries fall in: a large library with entries across the reader's buffer
// bounds, an empty entry and a damaged one among them.
TEST(LibraryFileTest, AnOpenedFileReadsEveryEntryAsWritten) {
  testing::ScratchFolder dir;
  std::string error;
  LibraryWriter w(kLibraryPictures);
  std::mt19937 random(7);
  std::map<int, std::vector<uint8_t>> written;
  for (int id = 1; id <= 40; ++id) {
    // Sizes run from 0 to 69999 bytes, so entries start and end at irregular places.
    std::vector<uint8_t> bytes(size_t(random() % 70000));
    for (uint8_t& b : bytes) b = uint8_t(random());
    written[id] = bytes;
    w.AddBitmap(id, bytes);
  }
  // Bitmap 5 exists too; string 5 must not replace it or be confused with it.
  w.AddString(5, "Text");
  w.AddData(FourCC("PREF"), 1280, {});
  ASSERT_TRUE(w.WriteFile(dir.File("big.dll"), &error)) << error;
  auto lib = LibraryFile::Open(dir.File("big.dll"), &error);
  ASSERT_TRUE(lib) << error;
  // Read in a jumbled order, each twice (the second answer is the kept one).
  for (int k = 0; k < 80; ++k) {
    // 17 and 40 share no factor, so 40 steps visit each id once, in the order 1, 18, 35, 12 and so
    // on; 80 steps visit each twice.
    const int id = 1 + (k * 17) % 40;
    const auto bytes = lib->Bitmap(id);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), written[id]) << id;
  }
  EXPECT_EQ(lib->String(5).value(), "Text");
  EXPECT_TRUE(lib->HasData(FourCC("PREF"), 1280));
  EXPECT_TRUE(lib->Data(FourCC("PREF"), 1280).empty());

  // A flipped byte anywhere behind the header is refused at the opening.
  std::vector<uint8_t> all(std::filesystem::file_size(dir.File("big.dll")));
  std::ifstream(dir.File("big.dll"), std::ios::binary).read(reinterpret_cast<char*>(all.data()), std::streamsize(all.size()));
  // The three places are the first directory entry, the middle of the file and its last byte.
  for (const size_t at : {size_t(kHeaderSize + 3), all.size() / 2, all.size() - 1}) {
    std::vector<uint8_t> bad = all;
    bad[at] ^= 0x10;
    std::ofstream(dir.File("bad.dll"), std::ios::binary).write(reinterpret_cast<const char*>(bad.data()), std::streamsize(bad.size()));
    EXPECT_FALSE(LibraryFile::Open(dir.File("bad.dll"), &error)) << at;
    EXPECT_NE(error.find("checksum"), std::string::npos) << error;
  }
}

// The bytes handed out are the ones checked: a file changed or cut after it
// was opened gives those entries as empty, the rest as they were.
TEST(LibraryFileTest, AnEntryChangedAfterTheOpeningIsRefused) {
  testing::ScratchFolder dir;
  std::string error;
  LibraryWriter w(kLibraryPictures);
  w.AddBitmap(1, Bytes("first picture"));
  w.AddBitmap(2, Bytes("second picture"));
  w.AddBitmap(3, Bytes("third picture"));
  ASSERT_TRUE(w.WriteFile(dir.File("lib.dll"), &error)) << error;
  auto lib = LibraryFile::Open(dir.File("lib.dll"), &error);
  ASSERT_TRUE(lib) << error;
  // Begin and end come from two separate calls, which form a valid range only because both answers
  // point at the same kept bytes.
  EXPECT_EQ(std::string(lib->Bitmap(1).begin(), lib->Bitmap(1).end()), "first picture");

  std::vector<uint8_t> all(std::filesystem::file_size(dir.File("lib.dll")));
  std::fstream f(dir.File("lib.dll"), std::ios::in | std::ios::out | std::ios::binary);
  f.read(reinterpret_cast<char*>(all.data()), std::streamsize(all.size()));
  const std::string text(all.begin(), all.end());
  const size_t second = text.find("second picture");
  ASSERT_NE(second, std::string::npos);
  f.clear();
  // A file stream needs a seek between reading and writing.
  f.seekp(std::streamoff(second));
  // Only the case of one letter changes. Offset and size of the entry still fit, so nothing but a
  // check of its content can notice.
  f.put('S');
  // Closing flushes the byte to disk before the library reads the entry.
  f.close();
  EXPECT_TRUE(lib->Bitmap(2).empty());
  // Presence does not promise readable bytes: the entry is still listed although its content is
  // refused.
  EXPECT_TRUE(lib->HasBitmap(2));
  // Already read: kept as checked.
  EXPECT_EQ(std::string(lib->Bitmap(1).begin(), lib->Bitmap(1).end()), "first picture");

  // The file now ends where picture 2 began. Picture 3 has not been asked for before, so it has to
  // come from the shortened file.
  std::filesystem::resize_file(dir.File("lib.dll"), second);
  EXPECT_TRUE(lib->Bitmap(3).empty());
  EXPECT_TRUE(lib->Bitmap(2).empty());
}

}  // namespace
}  // namespace media
