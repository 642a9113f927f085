// Every picture id the program's windows and dialogs ask for exists: the ids
// written in the sources (dialog pictures, fixed table pictures) are read
// from the sources themselves, so that a new dialog asking for a picture
// nobody drew fails here instead of showing an empty white item. Library
// ids must be in both picture libraries (with their English variants), the
// others among the program's compiled bitmaps.

// With the sanitizers, GCC 12 takes the std::function inside std::regex's
// automaton for "maybe uninitialized" (in the library's own headers, which
// <gtest/gtest.h> pulls in first): quiet that one warning for this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "media/library_file.h"
#include "media_test_support.h"
#include "platform/resources.h"

namespace media {
namespace {

bool LibraryId(int id) { return (id >= 900 && id <= 999) || (id >= 1300 && id <= 1999); }
bool CardId(int id) { return (id >= 1000 && id <= 1299) || (id >= 2000 && id <= 2299); }
bool HasEnglishVariant(int id) { return id == 1403 || id == 1423 || id == 1443 || id == 1485 || id == 1497; }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The literal picture ids in one source text.
std::set<int> LiteralPictureIds(const std::string& text) {
  std::set<int> ids;
  // LoadDialogPicture(1480), GetPicture(3007), GetPicture(int16_t(1504)).
  static const std::regex single(R"((?:LoadDialogPicture|GetPicture)\(\s*(?:int16_t\(\s*)?(\d+)\s*\)?\s*\))");
  for (std::sregex_iterator it(text.begin(), text.end(), single), end; it != end; ++it)
    ids.insert(std::stoi((*it)[1]));
  // PictureDialog pictures({{200, 3030}, {201, 1451}}, ...): pairs of item and picture.
  static const std::regex dialog(R"(PictureDialog\s+\w+\(\{([^;]*)\})");
  static const std::regex pair(R"(\{\s*\d+\s*,\s*(\d+)\s*\})");
  for (std::sregex_iterator it(text.begin(), text.end(), dialog), end; it != end; ++it) {
    const std::string list = (*it)[1];
    for (std::sregex_iterator p(list.begin(), list.end(), pair); p != end; ++p) ids.insert(std::stoi((*p)[1]));
  }
  return ids;
}

TEST(PictureIdsTest, TheSourceScanFindsEveryFormOfRequest) {
  const std::set<int> ids = LiteralPictureIds(
      "x = LoadDialogPicture(1480);\n"
      "y = platform::GetPicture(3007);\n"
      "z = platform::GetPicture(int16_t(1504));\n"
      "w = platform::GetPicture(int16_t(1402 + b));\n"
      "PictureDialog pictures({{200, 1450}, {201, 1451},\n {202, 1452}}, false, true);\n");
  EXPECT_EQ(ids, (std::set<int>{1450, 1451, 1452, 1480, 1504, 3007}));
}

std::set<int> ProgramPictureIds() {
  std::set<int> ids;
  const auto src = testing::SourceDir() / "src";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
    for (int id : LiteralPictureIds(ReadFile(entry.path()))) ids.insert(id);
  }
  // Ids the code computes: the return flight's plane by the capital (1490..1494)
  // and the doorman's moods (1482 doubtful, 1483 smiling).
  for (int id : {1482, 1483, 1490, 1491, 1492, 1493, 1494}) ids.insert(id);
  return ids;
}

TEST(PictureIdsTest, EveryPictureTheProgramAsksForExists) {
  testing::HeadlessHost host;
  const std::set<int> ids = ProgramPictureIds();
  // The scan must see the dialogs' pictures, or it proves nothing.
  for (int id : {100, 3006, 3014, 3030, 11419, 1450, 1480, 1504, 3007})
    EXPECT_TRUE(ids.count(id)) << "the source scan misses " << id;

  std::string error;
  auto three = LibraryFile::Open(testing::DataDir() / "town3per.dll", &error);
  ASSERT_TRUE(three) << error;
  auto four = LibraryFile::Open(testing::DataDir() / "town4per.dll", &error);
  ASSERT_TRUE(four) << error;
  auto decodes = [](std::span<const uint8_t> png) {
    QImage img;
    return !png.empty() && img.loadFromData(png.data(), int(png.size())) && !img.isNull();
  };
  for (int id : ids) {
    if (CardId(id)) continue;  // the card designs' own test covers them
    if (LibraryId(id)) {
      EXPECT_TRUE(decodes(three->Bitmap(id + 10000))) << "town3per.dll lacks picture " << id;
      EXPECT_TRUE(decodes(four->Bitmap(id + 10000))) << "town4per.dll lacks picture " << id;
      if (HasEnglishVariant(id)) {
        EXPECT_TRUE(decodes(three->Bitmap(id + 20000))) << "town3per.dll lacks English picture " << id;
        EXPECT_TRUE(decodes(four->Bitmap(id + 20000))) << "town4per.dll lacks English picture " << id;
      }
    } else {
      EXPECT_TRUE(decodes(platform::ProgramModule()->FindBitmap(id))) << "the program has no bitmap " << id;
    }
  }
}

// The dialogs' pictures fill their items: a smaller picture leaves a white
// margin, a larger one is cut off. Sizes in pixels of the items at the
// base units the display gives the dialog font (7 x 14 per 4 x 8 dialog
// units).
TEST(PictureIdsTest, DialogPicturesHaveTheSizeOfTheirItems) {
  testing::HeadlessHost host;
  auto px = [](int ux, int uy) { return QSize((ux * 7 + 2) / 4, (uy * 14 + 4) / 8); };
  const struct {
    int id;
    QSize size;
  } program[] = {{100, px(84, 84)}, {3006, px(48, 48)}, {3014, px(72, 120)}, {3030, px(80, 100)},
                 {11419, px(284, 164)}};
  for (const auto& c : program) {
    const auto png = platform::ProgramModule()->FindBitmap(c.id);
    QImage img;
    ASSERT_TRUE(img.loadFromData(png.data(), int(png.size()))) << c.id;
    EXPECT_EQ(img.size(), c.size) << c.id;
  }
  std::string error;
  auto lib = LibraryFile::Open(testing::DataDir() / "town3per.dll", &error);
  ASSERT_TRUE(lib) << error;
  for (int id : {1450, 1451, 1452}) {
    const auto png = lib->Bitmap(id + 10000);
    QImage img;
    ASSERT_TRUE(img.loadFromData(png.data(), int(png.size()))) << id;
    EXPECT_EQ(img.size(), px(100, 130)) << id;
  }
}

}  // namespace
}  // namespace media
