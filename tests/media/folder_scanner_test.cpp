/*
 * Checks which files the deck and voice scanners take, which they refuse and which they close,
 * using files held in memory. The acceptance tests bind a scanner to a target with Start, hand it
 * fakes through Accept, then read the target and the fakes' close counts. What an earlier Accept
 * stored in the target decides later answers, so the order of calls within a test matters. The
 * record builders lay out resource bytes at the offsets the scanners read.
 */
#include "media/folder_scanner.h"

#include <gtest/gtest.h>

#include <map>

#include "media/library_file.h"
#include "media/picture_set.h"
#include "platform/core/globals.h"

namespace media {
namespace {

// Stands in for a file with resources, kept in a map keyed by type and id. An open result of 0
// means success; anything else is returned to the caller and leaves the file closed.
class FakeFile final : public ScannedFile {
 public:
  FakeFile(uint32_t type, std::string path, int16_t openResult = 0)
      : type_(type), path_(std::move(path)), openResult_(openResult) {}
  void Put(uint32_t type, int id, std::string bytes) { resources_[{type, id}] = std::move(bytes); }

  uint32_t FileType() const override { return type_; }
  std::string Path() const override { return path_; }
  int16_t OpenForResources() override {
    open_ = openResult_ == 0;
    return openResult_;
  }
  bool IsOpen() const override { return open_; }
  void Close() override {
    open_ = false;
    ++closes;
  }
  bool HasResource(uint32_t type, int id) const override { return resources_.count({type, id}) != 0; }
  // A missing resource and one stored with no bytes both come back as an empty string; only
  // HasResource tells them apart.
  std::string Resource(uint32_t type, int id) const override {
    auto it = resources_.find({type, id});
    return it == resources_.end() ? std::string() : it->second;
  }
  // Counts every Close call, even on a file that was not open, so a test can demand exactly one.
  int closes = 0;

 private:
  uint32_t type_;
  std::string path_;
  int16_t openResult_;
  bool open_ = false;
  std::map<std::pair<uint32_t, int>, std::string> resources_;
};

std::string Le32(int32_t v) {
  std::string s(4, '\0');
  // Lowest byte first, so 5 becomes 05 00 00 00. The unsigned cast keeps the shift well defined
  // for negative values.
  for (int i = 0; i < 4; ++i) s[i] = char(uint32_t(v) >> (8 * i));
  return s;
}
// A 'SPRV' 128 record: version, language, slot, quality.
std::string VoiceRecord(int32_t version, int32_t language, int32_t slot, int32_t quality) {
  // Six fields of four bytes: version at offset 4, language at 8, slot at 12, quality at 20, 24
  // bytes in all.
  return Le32(0) + Le32(version) + Le32(language) + Le32(slot) + Le32(0) + Le32(quality);
}
// A 'CARD' 129 record with the kind at offset 10.
std::string KindRecord(int16_t kind) {
  std::string s(12, '\0');
  s[10] = char(kind & 0xFF);
  s[11] = char((kind >> 8) & 0xFF);
  return s;
}

const uint32_t kSka2 = FourCC("SKA2"), kSka3 = FourCC("SKA3"), kCard = FourCC("CARD"), kSprv = FourCC("SPRV");

TEST(FolderScannerTest, FileNameOfPathTakesTheTextAfterTheLastColon) {
  EXPECT_EQ(FileNameOfPath("Disk:Kartenspiele:Franz"), "Franz");
  EXPECT_EQ(FileNameOfPath("Franz"), "Franz");
  EXPECT_EQ(FileNameOfPath("Disk:"), "");
}

TEST(FolderScannerTest, TheFolderWalkOffersNothing) {
  CardDeckSet set;
  DeckFileScanner scanner;
  scanner.Start(0, &set);
  EXPECT_TRUE(set.Scanning());
  EXPECT_EQ(set.DesignCount(), 0);
  auto copy = scanner.Clone();
  // The clone keeps pointing at the same set rather than at a copy of it.
  EXPECT_EQ(copy->Target(), &set);
}

TEST(FolderScannerTest, DeckFilesBecomeDesignsOrTheBaseDeck) {
  // The deck test depends on this global: with 0, the deck marked "ENG" is turned away. It is set
  // before the scanner starts.
  platform::EnglishBuild = 0;
  CardDeckSet set;
  DeckFileScanner scanner;
  scanner.Start(0, &set);

  auto design = std::make_shared<FakeFile>(kSka2, "HD:Karten:Turnier");
  design->Put(kCard, 129, KindRecord(3));
  auto noKind = std::make_shared<FakeFile>(kSka2, "HD:Karten:Schlicht");
  auto english = std::make_shared<FakeFile>(kSka2, "HD:Cardfull");
  english->Put(kCard, 128, "ENG");
  auto german = std::make_shared<FakeFile>(kSka2, "HD:KartenVoll");
  german->Put(kCard, 128, "DE");
  auto secondGerman = std::make_shared<FakeFile>(kSka2, "HD:KartenVoll2");
  secondGerman->Put(kCard, 128, "");

  struct Case {
    std::shared_ptr<FakeFile> file;
    int index;
    bool accepted;
  };
  // The rows run in order against one set, so german is accepted once and then refused as the base
  // deck already held.
  const Case cases[] = {
      {design, 0, true},
      {noKind, 1, true},
      {english, 0, false},      // base deck of the other language
      {german, 0, true},        // becomes the base deck
      {german, 0, false},       // the base deck itself is refused
      {secondGerman, 0, false}, // only the first base deck counts
      {std::make_shared<FakeFile>(kSka3, "HD:Stimme"), 0, false},
      {std::make_shared<FakeFile>(kSka2, "HD:Spaet"), 2, false},
      {std::make_shared<FakeFile>(kSka2, "HD:Weg", -43), 0, false},  // cannot be opened
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(scanner.Accept(cases[i].file, cases[i].index), cases[i].accepted) << i;

  // Three calls were accepted but only two designs exist, because the base deck is kept apart from
  // the designs.
  ASSERT_EQ(set.DesignCount(), 2);
  EXPECT_EQ(set.DesignName(0), "Turnier");
  EXPECT_EQ(set.DesignKind(0), 3);
  EXPECT_EQ(set.DesignName(1), "Schlicht");
  EXPECT_EQ(set.DesignKind(1), -1);
  EXPECT_EQ(set.BaseDeckFile(), german.get());
  // A refused base deck must be closed again by the scanner, exactly once.
  EXPECT_EQ(english->closes, 1);
  EXPECT_EQ(secondGerman->closes, 1);
}

TEST(FolderScannerTest, TheDesignTablesHoldTwentyEightDesigns) {
  CardDeckSet set;
  DeckFileScanner scanner;
  scanner.Start(0, &set);
  for (int i = 0; i < 30; ++i) {
    auto f = std::make_shared<FakeFile>(kSka2, "HD:D" + std::to_string(i));
    // The index stays 0 throughout, so a full table is the only reason left for a refusal.
    EXPECT_EQ(scanner.Accept(f, 0), i < kMaxDesigns) << i;
  }
  EXPECT_EQ(set.DesignCount(), kMaxDesigns);
}

TEST(FolderScannerTest, VoiceFilesTakeTheirSlotAndReplaceOnlyABetterMatch) {
  VoiceTable table;
  table.version = 5;
  table.requestedQuality = 2;
  table.englishBuild = false;
  VoiceFileScanner scanner;
  scanner.Start(0, &table);

  auto make = [](int32_t version, int32_t language, int32_t slot, int32_t quality) {
    auto f = std::make_shared<FakeFile>(kSka3, "HD:Stimme");
    f->Put(kSprv, 128, VoiceRecord(version, language, slot, quality));
    return f;
  };
  auto first = make(5, 0, 1, 1);
  EXPECT_TRUE(scanner.Accept(first, 0));             // empty slot 1
  EXPECT_FALSE(scanner.Accept(make(5, 0, 1, 1), 0)); // no better
  EXPECT_FALSE(scanner.Accept(make(4, 0, 1, 2), 0)); // wrong version
  EXPECT_FALSE(scanner.Accept(make(5, 1, 1, 2), 0)); // English voice in the German build
  auto better = make(5, 0, 1, 2);
  EXPECT_TRUE(scanner.Accept(better, 2));            // the quality asked for
  // Slots count from 1 and the array from 0, so slot 1 is files[0]. The replaced file has to be
  // closed.
  EXPECT_EQ(table.files[0].get(), better.get());
  EXPECT_EQ(first->closes, 1);

  auto old = make(3, 0, 2, 2);
  EXPECT_TRUE(scanner.Accept(old, 0));               // empty slot 2, any version
  // A matching version outweighs quality: this file replaces one of quality 2 although its own is
  // 0.
  auto current = make(5, 0, 2, 0);
  EXPECT_TRUE(scanner.Accept(current, 0));           // the old one has another version
  EXPECT_EQ(table.files[1].get(), current.get());

  EXPECT_FALSE(scanner.Accept(make(5, 0, 9, 2), 0));  // no such slot
  EXPECT_FALSE(scanner.Accept(make(5, 0, 0, 2), 0));
  // Slot 3 is still empty and version, language and quality all match, which leaves the index as
  // the sole cause of refusal.
  EXPECT_FALSE(scanner.Accept(make(5, 0, 3, 2), 3));  // index above 2
  auto noRecord = std::make_shared<FakeFile>(kSka3, "HD:Leer");
  EXPECT_FALSE(scanner.Accept(noRecord, 0));
  EXPECT_EQ(noRecord->closes, 1);
  auto shortRecord = std::make_shared<FakeFile>(kSka3, "HD:Kurz");
  // Ten bytes end inside the language field at offset 8, so slot and quality are absent
  // altogether.
  shortRecord->Put(kSprv, 128, std::string(10, '\1'));
  EXPECT_FALSE(scanner.Accept(shortRecord, 0));      // never read past the record
}

}  // namespace
}  // namespace media
