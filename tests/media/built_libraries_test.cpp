// The libraries the build made: every design has every card picture at a
// size that fits the table at every room size, the picture library holds
// every picture id the table, the rooms, the reception and the dialogs ask
// for, at the size their places need. Contact sheets of all of them are
// saved under SKAT_SNAPSHOT_DIR for a person to judge.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <set>

#include "media/card_sizes.h"
#include "media/picture_set.h"
#include "media_test_support.h"
#include "platform/core/globals.h"
#include "platform/resources.h"

namespace media {
namespace {

QImage Decode(const LibraryFile& lib, int id) {
  const auto png = lib.Bitmap(id);
  QImage img;
  img.loadFromData(png.data(), int(png.size()), "PNG");
  return img;
}

void SaveSheet(const std::string& name, const std::vector<std::pair<std::string, QImage>>& items, int maxWidth = 1600) {
  int x = 8, y = 8, rowH = 0, width = 16;
  std::vector<QPoint> at;
  for (const auto& [label, img] : items) {
    const int w = std::max(img.width(), 48), h = img.height() + 16;
    if (x + w > maxWidth && x > 8) {
      x = 8;
      y += rowH + 10;
      rowH = 0;
    }
    at.emplace_back(x, y);
    x += w + 10;
    rowH = std::max(rowH, h);
    width = std::max(width, x);
  }
  QImage sheet(width, y + rowH + 8, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(190, 192, 198));
  QPainter p(&sheet);
  QFont font("Liberation Sans");
  font.setPixelSize(11);
  p.setFont(font);
  for (size_t i = 0; i < items.size(); ++i) {
    p.setPen(Qt::black);
    p.drawText(at[i] + QPoint(0, 11), QString::fromStdString(items[i].first));
    p.drawImage(at[i] + QPoint(0, 14), items[i].second);
  }
  p.end();
  const auto path = testing::SnapshotDir() / (name + ".png");
  EXPECT_TRUE(sheet.save(QString::fromStdString(path.string()))) << path;
}

// ------------------------------------------------------------------ the table's needs

struct Room {
  int roomSize;        // 1 small, 0 medium, 2 large, 3 largest
  int width, height;   // content of the table window
  int normalBase, smallBase, fullBase;
  int x0;              // left of the first hand column
  QPoint trick;        // seat 1's trick place
  int layoutBottom;    // lowest point of the table layout's elements
  int bigCardWidth;    // narrowest rectangle the table draws with the big picture
};
const Room kRooms[] = {
    {1, 636, 436, 1000, 1100, 1200, 1, {222, 129}, 256, 100},
    {0, 792, 556, 2000, 1000, 2200, 25, {236, 144}, 348, 112},
    {2, 1016, 724, 2000, 1000, 2200, 131, {340, 280}, 510, 112},
    {3, 1272, 916, 2000, 1000, 2200, 131, {340, 170}, 0, 112},
};

QSize SetSize(const LibraryFile& lib, int base) {
  const QSize size = Decode(lib, base + 1).size();
  for (int k = 0; k < kCardsPerSet; ++k) EXPECT_EQ(Decode(lib, base + k).size(), size) << lib.Name() << " " << base + k;
  return size;
}

class BuiltLibrariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::QuitRequest = 0;
    set_.SetFolders({testing::DataDir(), {}, {}, {}});
    ASSERT_TRUE(set_.LoadDeckLibraries(nullptr)) << "no picture library in " << testing::DataDir();
    ASSERT_GT(set_.DesignCount(), 0);
  }
  void TearDown() override { platform::QuitRequest = 0; }

  testing::HeadlessHost host_;
  PictureSetWin set_;
};

TEST_F(BuiltLibrariesTest, TheProgramFindsSeveralFrenchDesignsAndTheGermanOne) {
  EXPECT_GE(set_.DesignCount(), 5);
  EXPECT_TRUE(set_.Refusals().empty());
  int german = 0;
  std::set<std::string> names;
  for (int i = 0; i < set_.DesignCount(); ++i) {
    // Selecting a design sets the German-suit flag the windows read.
    GermanSuitsFlag = i % 2 == 0 ? 1 : 0;
    ASSERT_TRUE(set_.SelectDesign(i));
    const bool flagged = GermanSuitsFlag != 0;
    EXPECT_EQ(flagged, set_.HasGermanSuits()) << i;
    german += flagged ? 1 : 0;
    EXPECT_FALSE(set_.DesignName(i).empty()) << i;
    EXPECT_GE(set_.DesignKind(i), 0) << i;
    names.insert(set_.DesignName(i));
  }
  EXPECT_EQ(german, 1);
  // Start-up falls back to the first design of the edition's kind: 10, or
  // 7 in the English build.
  std::set<int> kinds;
  for (int i = 0; i < set_.DesignCount(); ++i) kinds.insert(set_.DesignKind(i));
  EXPECT_TRUE(kinds.count(10));
  EXPECT_TRUE(kinds.count(7));
  EXPECT_EQ(names.size(), size_t(set_.DesignCount()));  // every design its own name
  EXPECT_FALSE(platform::QuitRequested());
}

TEST_F(BuiltLibrariesTest, EveryDesignHasEveryCardAtSizesThatFitTheTable) {
  for (int d = 0; d < set_.DesignCount(); ++d) {
    const LibraryFile& lib = set_.DeckModule(d)->File();
    for (const Room& room : kRooms) {
      SCOPED_TRACE(lib.Name() + " room size " + std::to_string(room.roomSize));
      const QSize normal = SetSize(lib, room.normalBase);
      const QSize small = SetSize(lib, room.smallBase);
      const QSize full = SetSize(lib, room.fullBase);
      const int tableBottom = room.height - 2 * normal.height() - 2;
      // Two rows of five below the table area, the table's elements above it.
      EXPECT_LE(room.x0 + 5 * (normal.width() + 1), room.width);
      EXPECT_GE(tableBottom, room.layoutBottom);
      // The three trick cards (small pictures) lie on the table.
      const int seat0Top = room.trick.y() + room.trick.y() / 8 + small.height();
      EXPECT_LE(seat0Top + small.height(), tableBottom);
      const int step = small.width() - small.width() / 6 + 10;
      EXPECT_LE(room.trick.x() + 2 * step + small.width(), room.width);
      // The table draws its hand and skat places with the normal pictures
      // and its trick places with the small ones.
      EXPECT_GE(normal.width(), room.bigCardWidth);
      EXPECT_LT(small.width(), room.bigCardWidth);
      // Full-size own cards: whole cards, one overlapping row of ten.
      EXPECT_GE(full.width(), room.bigCardWidth);
      EXPECT_GT(full.height() - full.width(), 40);
      const int spacing = (std::min(room.width, 1016) - 60) / 10;
      EXPECT_LE(3 + 9 * (spacing + 1) + full.width(), room.width);
      EXPECT_LE(full.height(), 2 * normal.height() + 2 + 1);
    }
  }
}

TEST_F(BuiltLibrariesTest, ContactSheetsOfEveryDesign) {
  for (int d = 0; d < set_.DesignCount(); ++d) {
    const LibraryFile& lib = set_.DeckModule(d)->File();
    std::vector<std::pair<std::string, QImage>> items;
    for (const CardPictureSize& size : kCardPictureSizes)
      for (int k = 0; k < kCardsPerSet; ++k) {
        const QImage img = Decode(lib, size.base + k);
        ASSERT_FALSE(img.isNull()) << lib.Name() << " " << size.base + k;
        items.emplace_back(std::to_string(size.base + k), img);
      }
    std::string stem = lib.Name().substr(0, lib.Name().find('.'));
    SaveSheet("media_design_" + std::to_string(d + 1) + "_" + stem, items, 11 * 132);
  }
}

// ------------------------------------------------------------------ picture library

// The element rectangles of the table layout (top, left, bottom, right) for
// room sizes 1, 0 and 2.
struct Element {
  int e;
  int r[3][4];
};
const Element kElements[] = {
    {0, {{239, 395, 252, 428}, {318, 468, 333, 508}, {461, 594, 483, 648}}},
    {1, {{236, 170, 252, 196}, {314, 207, 333, 242}, {451, 231, 479, 283}}},
    {2, {{158, 223, 188, 248}, {208, 278, 221, 308}, {299, 358, 314, 397}}},
    {3, {{170, 398, 182, 419}, {224, 489, 238, 517}, {316, 628, 335, 663}}},
    {32, {{225, 260, 254, 332}, {305, 310, 334, 382}, {465, 350, 494, 412}}},
    {33, {{51, 108, 80, 180}, {87, 143, 116, 215}, {147, 181, 176, 252}}},
    {35, {{53, 464, 82, 536}, {86, 588, 115, 660}, {144, 771, 173, 843}}},
    {37, {{51, 108, 80, 220}, {87, 143, 116, 215}, {147, 181, 176, 252}}},
    {36, {{225, 260, 254, 372}, {305, 310, 334, 422}, {465, 360, 494, 472}}},
    {39, {{53, 424, 82, 536}, {86, 548, 115, 660}, {144, 741, 173, 813}}},
    {40, {{177, 128, 208, 154}, {231, 160, 268, 185}, {329, 206, 383, 254}}},
    {43, {{177, 128, 208, 154}, {230, 160, 267, 191}, {329, 206, 381, 254}}},
    {42, {{163, 449, 186, 478}, {213, 561, 239, 604}, {307, 723, 341, 760}}},
    {45, {{163, 449, 186, 478}, {213, 561, 239, 604}, {305, 720, 341, 760}}},
    // The far seat's hand, pictured for the four-seat tables only, at their
    // own place in the medium room (the table's far rim).
    {41, {{113, 274, 142, 311}, {152, 342, 186, 387}, {226, 441, 271, 501}}},
};
const Element& ElementRect(int e) {
  // Elements with the same rectangles in every room size.
  static const std::map<int, int> same = {{46, 43}, {49, 43}, {48, 45}, {51, 45}, {44, 41}, {47, 41}, {50, 41}};
  const int key = same.count(e) ? same.at(e) : e;
  for (const Element& el : kElements)
    if (el.e == key) return el;
  ADD_FAILURE() << "no element " << e;
  return kElements[0];
}
QSize ElementSize(int e, int sizeIndex) {
  const auto& r = ElementRect(e).r[sizeIndex];
  return QSize(r[3] - r[1], r[2] - r[0]);
}

int RoomBackgroundIndex(int roomKind) {
  switch (roomKind) {
    case 1: return 5;
    case 3: return 3;
    case 5: case 6: return 1;
    case 7: return 2;
    case 8: return 4;
    default: return 0;
  }
}
int BackgroundPictureId(int roomKind, int roomSize) {
  const int k = RoomBackgroundIndex(roomKind);
  const int bySize = roomSize == 0 ? 40 : roomSize == 1 ? 20 : 60;
  return k > 4 ? 1300 + bySize : 1500 + bySize + 100 * k;
}

// The element pictures of a background id b, for the three-seat table
// (and the far seat's of the four-seat tables).
std::map<int, int> ElementPictures(int b, bool fourPlayers) {
  const int r = b % 100, h = b / 100;
  std::map<int, int> e;
  e[0] = 1517 + r;
  e[1] = 1514 + r;
  e[2] = 1515 + r;
  e[3] = 1516 + r;
  e[32] = 1500;
  e[35] = 1501;
  e[36] = 1502;
  e[39] = 1503;
  e[40] = (r == 20 ? 900 : r == 40 ? 903 : 906) + (h == 13 ? 409 : 0);
  e[42] = r == 20 ? 902 : r == 40 ? 905 : 908;
  e[43] = (h == 13 ? 1312 : 1511) + r;
  e[45] = 1513 + r;
  e[46] = (h == 13 ? 1311 : 1508) + r;
  e[48] = 1510 + r;
  e[49] = (h == 13 ? 1310 : 1505) + r;
  e[51] = 1507 + r;
  if (fourPlayers) {
    e[41] = r == 20 ? (h == 13 ? 1310 : h == 19 ? 1910 : 901) : r == 40 ? (h == 13 ? 1313 : h == 19 ? 1913 : 904)
                                                                        : (h == 13 ? 1316 : h == 19 ? 1916 : 907);
    e[44] = (h == 13 ? 1313 : h == 19 ? 1913 : 1512) + r;
    e[47] = (h == 13 ? 1314 : h == 19 ? 1914 : 1509) + r;
    e[50] = (h == 13 ? 1315 : h == 19 ? 1915 : 1506) + r;
  }
  return e;
}

class PictureLibraryTest : public ::testing::TestWithParam<bool> {
 protected:
  testing::HeadlessHost host_;  // fonts for the sheets' labels
};

TEST_P(PictureLibraryTest, HoldsEveryTableAndRoomPictureAtItsPlace) {
  const bool four = GetParam();
  std::string error;
  auto lib = LibraryFile::Open(testing::DataDir() / (four ? "town4per.dll" : "town3per.dll"), &error);
  ASSERT_TRUE(lib) << error;
  const int sizes[3] = {1, 0, 2};
  const int normalHeight[3] = {88, 103, 103};  // checked against the designs above
  const int contentW[3] = {636, 792, 1016}, contentH[3] = {436, 556, 724};
  for (int s = 0; s < 3; ++s) {
    const int roomSize = sizes[s];
    SCOPED_TRACE("room size " + std::to_string(roomSize));
    const QSize tableArea(contentW[s], contentH[s] - 2 * normalHeight[s] - 2);
    if (!four) {
      EXPECT_EQ(Decode(*lib, 10000 + (roomSize == 0 ? 1558 : roomSize == 1 ? 1538 : 1578)).size(), tableArea);
    }
    for (int room = 1; room <= 8; ++room) {
      const int b = BackgroundPictureId(room, roomSize);
      for (int id : {b, b + 1, b + 3, b + 4}) EXPECT_EQ(Decode(*lib, 10000 + id).size(), tableArea) << id;
      for (const auto& [element, id] : ElementPictures(b, four)) {
        const QImage img = Decode(*lib, 10000 + id);
        ASSERT_FALSE(img.isNull()) << "element " << element << " picture " << id;
        const QSize place = ElementSize(element, s);
        if (element >= 32 && element <= 39) {
          // Speech bubbles, one picture for all sizes: the small and medium
          // tables speak in fields 32..35, the large ones in 36..39.
          if ((element < 36) == (roomSize != 2)) {
            // The right seat's wide bubble is as wide as the left one's and
            // grows left from its place's right edge.
            if (element == 39) {
              EXPECT_EQ(img.width(), Decode(*lib, 10000 + 1502).width()) << "picture " << id;
            } else {
              EXPECT_LE(img.width(), place.width()) << "element " << element << " picture " << id;
            }
            EXPECT_LE(img.height(), place.height()) << "element " << element << " picture " << id;
          }
        } else {
          EXPECT_EQ(img.size(), place) << "element " << element << " picture " << id;
        }
      }
    }
  }
}

TEST_P(PictureLibraryTest, HoldsTheReceptionAndDialogPictures) {
  const bool four = GetParam();
  std::string error;
  auto lib = LibraryFile::Open(testing::DataDir() / (four ? "town4per.dll" : "town3per.dll"), &error);
  ASSERT_TRUE(lib) << error;
  const struct {
    int b, w, h;
  } windows[] = {{0, 636, 436}, {20, 792, 556}, {40, 1016, 724}, {60, 1272, 916}};
  for (const auto& w : windows) {
    const QImage backdrop = Decode(*lib, 11402 + w.b), board = Decode(*lib, 11403 + w.b),
                 floor = Decode(*lib, 11404 + w.b);
    ASSERT_FALSE(backdrop.isNull() || board.isNull() || floor.isNull()) << w.b;
    // 1402 at the origin, 1404 below it, 1403 to its right: the window is filled.
    EXPECT_EQ(backdrop.width(), floor.width());
    EXPECT_EQ(backdrop.height() + floor.height(), w.h);
    EXPECT_EQ(board.height(), w.h);
    EXPECT_EQ(backdrop.width() + board.width(), w.w);
  }
  for (int id : {1400, 1401, 1405, 1406, 1407, 1409, 1410, 1480, 1481, 1482, 1483, 1484, 1485, 1490, 1491, 1492,
                 1493, 1494, 1497, 1504, 1505, 1506, 1507, 1508, 1450, 1451, 1452})
    EXPECT_FALSE(Decode(*lib, 10000 + id).isNull()) << id;
  for (int id : {1403, 1423, 1443, 1485, 1497}) EXPECT_FALSE(Decode(*lib, 20000 + id).isNull()) << "English " << id;
  // The needs meter: two bars 6..10 and 14..18 with 7 pixels above and below.
  const QImage meter = Decode(*lib, 11405);
  EXPECT_GE(meter.width(), 19);
  EXPECT_GT(meter.height() - 14, 40);
  // The settlement panel fits the smallest window and holds the skat row.
  const QImage panel = Decode(*lib, 11504);
  EXPECT_LE(panel.width(), 636 - 6);
  EXPECT_GE(panel.width(), 2 * (150 + 150));
  EXPECT_GE(panel.height(), 2 * 103 + 40);
  EXPECT_LE(panel.height(), 436 - 6);
}

TEST_P(PictureLibraryTest, ContactSheetsOfEveryPicture) {
  const bool four = GetParam();
  std::string error;
  auto lib = LibraryFile::Open(testing::DataDir() / (four ? "town4per.dll" : "town3per.dll"), &error);
  ASSERT_TRUE(lib) << error;
  const std::string prefix = four ? "media_town4per_" : "media_town3per_";
  // Large pictures one sheet per hundred of ids, the small ones together.
  std::map<int, std::vector<std::pair<std::string, QImage>>> sheets;
  std::vector<std::pair<std::string, QImage>> small;
  for (int id : lib->Ids(kTypeBitmap)) {
    const QImage img = Decode(*lib, id);
    ASSERT_FALSE(img.isNull()) << id;
    if (img.width() >= 600) sheets[id / 20].emplace_back(std::to_string(id), img);
    else small.emplace_back(std::to_string(id), img);
  }
  for (const auto& [group, items] : sheets) SaveSheet(prefix + std::to_string(group * 20), items, 2100);
  SaveSheet(prefix + "small_pictures", small, 1400);
}

INSTANTIATE_TEST_SUITE_P(ThreeAndFourPlayers, PictureLibraryTest, ::testing::Values(false, true));

// ------------------------------------------------------------------ the program's own bitmaps

TEST(ProgramBitmapsTest, EveryIdRoutedToTheProgramHasItsPicture) {
  testing::HeadlessHost host;
  const std::filesystem::path dir = testing::SourceDir() / "resources" / "bitmaps";
  std::vector<std::pair<std::string, QImage>> items;
  for (int id : {100, 1035, 1036, 1037, 2035, 2036, 2037, 3006, 3007, 3010, 3011, 3012, 3013, 3014, 3020, 3021, 3022,
                 3023, 3030, 3040, 3041, 3042, 3045, 3095, 3096, 3097, 3098, 3104, 3105, 3106, 3108, 3204, 3205,
                 3206, 3210, 3211, 11419}) {
    QImage img(QString::fromStdString((dir / (std::to_string(id) + ".png")).string()));
    ASSERT_FALSE(img.isNull()) << id;
    if (img.width() < 1000) items.emplace_back(std::to_string(id), img);
  }
  // The badge carries its markers where the seat badge draws them.
  const QImage badge(QString::fromStdString((dir / "3010.png").string()));
  const QImage right(QString::fromStdString((dir / "3013.png").string()));
  EXPECT_LE(80 + right.width(), badge.width());
  // The card-area pictures have the size of the normal cards.
  EXPECT_EQ(QImage(QString::fromStdString((dir / "1035.png").string())).size(), QSize(100, 88));
  EXPECT_EQ(QImage(QString::fromStdString((dir / "2035.png").string())).size(), QSize(112, 103));
  SaveSheet("media_program_bitmaps", items, 1400);
}

// The suit symbols of the game line stand on the tables' dark status bar:
// each brings an opaque light ground of its own, on which the symbol is dark
// (Pik, Kreuz) or red (Karo, Herz) enough to read.
TEST(ProgramBitmapsTest, SuitSymbolsCarryTheirOwnLightGround) {
  const std::filesystem::path dir = testing::SourceDir() / "resources" / "bitmaps";
  for (int id = 3020; id <= 3023; ++id) {
    const QImage img = QImage(QString::fromStdString((dir / (std::to_string(id) + ".png")).string()))
                           .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(img.isNull()) << id;
    const int mid = img.height() / 2;
    for (const QPoint at : {QPoint(1, mid), QPoint(img.width() - 2, mid), QPoint(img.width() / 2, 1)}) {
      const QRgb ground = img.pixel(at);
      EXPECT_EQ(qAlpha(ground), 255) << id << " at " << at.x() << "," << at.y();
      EXPECT_GT(qGray(ground), 200) << id << " at " << at.x() << "," << at.y();
    }
    int darkest = 255;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) darkest = std::min(darkest, qGray(img.pixel(x, y)));
    EXPECT_LT(darkest, 130) << id;
  }
}

}  // namespace
}  // namespace media

namespace media {
namespace {

QRect ElementQRect(int e, int sizeIndex) {
  const auto& r = ElementRect(e).r[sizeIndex];
  return QRect(r[1], r[0], r[3] - r[1], r[2] - r[0]);
}

int Difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1 << 30;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
  int worst = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  return worst;
}

TEST(TableScenesTest, HandPatchesMatchEveryRoomAtTheirPlaces) {
  std::string error;
  auto lib = LibraryFile::Open(testing::DataDir() / "town3per.dll", &error);
  ASSERT_TRUE(lib) << error;
  const int sizes[3] = {1, 0, 2};
  for (int s = 0; s < 3; ++s)
    for (int room = 1; room <= 8; ++room) {
      const int b = BackgroundPictureId(room, sizes[s]);
      const auto elements = ElementPictures(b, false);
      for (int variant : {0, 1}) {
        // With no cards left the patch shows what the waiting scene shows.
        const QImage scene = Decode(*lib, 10000 + b + variant);
        for (int element : {40, 42}) {
          const QImage patch = Decode(*lib, 10000 + elements.at(element));
          EXPECT_LE(Difference(scene.copy(ElementQRect(element, s)), patch), 2)
              << "room " << room << " size " << sizes[s] << " element " << element;
        }
      }
    }
}

// The table as the table view puts it together during play, for a person
// to judge: scene, hand patches, piles, a speech bubble, the trick and the
// two rows of the hand.
TEST(TableScenesTest, ComposedTablesForAPersonToJudge) {
  testing::HeadlessHost host;
  std::string error;
  auto pictures = LibraryFile::Open(testing::DataDir() / "town3per.dll", &error);
  ASSERT_TRUE(pictures) << error;
  auto deck = LibraryFile::Open(testing::DataDir() / "franz.dll", &error);
  ASSERT_TRUE(deck) << error;
  const Room* rooms[3] = {&kRooms[0], &kRooms[1], &kRooms[2]};
  const int roomKinds[3] = {6, 3, 8};
  for (int s = 0; s < 3; ++s) {
    const Room& room = *rooms[s];
    QImage window(room.width, room.height, QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::white);
    QPainter p(&window);
    const int b = BackgroundPictureId(roomKinds[s], room.roomSize);
    const auto elements = ElementPictures(b, false);
    p.drawImage(0, 0, Decode(*pictures, 10000 + b + 3));
    const auto place = [&](int element, int id) {
      p.drawImage(ElementQRect(element, s).topLeft(), Decode(*pictures, 10000 + id));
    };
    place(46, elements.at(46));  // left opponent: 2 cards left
    place(45, elements.at(45));  // right opponent: 1 card left
    place(1, elements.at(1));
    place(3, elements.at(3));
    place(room.roomSize == 2 ? 37 : 33, elements.at(room.roomSize == 2 ? 36 : 32));  // left speech
    const QImage small = Decode(*deck, room.smallBase + 1);
    const int step = small.width() - small.width() / 6 + 10;
    const QPoint seat1 = room.trick;
    const QPoint seat0 = seat1 + QPoint(step, seat1.y() / 8 + small.height());
    const QPoint seat2 = seat1 + QPoint(2 * step - (room.roomSize == 2 ? 3 : 0), 0);
    p.drawImage(seat1, Decode(*deck, room.smallBase + 29));  // Kreuz Bube
    p.drawImage(seat0, Decode(*deck, room.smallBase + 32));  // Kreuz As
    p.drawImage(seat2, Decode(*deck, room.smallBase + 12));  // Herz 10
    const QImage normal = Decode(*deck, room.normalBase + 1);
    const int hand[10] = {5, 13, 21, 29, 8, 16, 24, 12, 20, 28};
    for (int k = 0; k < 10; ++k) {
      const int col = k % 5, row = k / 5;
      p.drawImage(QPoint(room.x0 + col * (normal.width() + 1), room.height - 2 * normal.height() + row * (normal.height() + 1)),
                  Decode(*deck, room.normalBase + hand[k]));
    }
    p.end();
    const auto path = testing::SnapshotDir() / ("media_table_room_size_" + std::to_string(room.roomSize) + ".png");
    EXPECT_TRUE(window.save(QString::fromStdString(path.string())));
  }
}

}  // namespace
}  // namespace media
