#include "platform/resources.h"

#include <QBuffer>
#include <QImage>

#include <map>
#include <vector>

#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "window_fixture.h"

namespace platform {
namespace {

using testing::WindowTest;

// PNG bytes of a small picture whose width tells where it came from.
std::vector<uint8_t> Png(int width, QColor colour) {
  QImage image(width, 4, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A library module the way the media layer makes one: bitmaps and data by id.
class SmallLibrary : public ResourceModule {
 public:
  std::map<int, std::vector<uint8_t>> bitmaps;
  std::map<std::pair<uint32_t, int>, std::vector<uint8_t>> data;
  std::span<const uint8_t> FindBitmap(int id) const override {
    auto it = bitmaps.find(id);
    return it == bitmaps.end() ? std::span<const uint8_t>() : std::span<const uint8_t>(it->second);
  }
  std::span<const uint8_t> FindData(uint32_t type, int id) const override {
    auto it = data.find({type, id});
    return it == data.end() ? std::span<const uint8_t>() : std::span<const uint8_t>(it->second);
  }
};

class ResourcesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    deck_.bitmaps[1005] = Png(5, Qt::red);
    deck_.bitmaps[2005] = Png(6, Qt::red);
    own_.bitmaps[1006] = Png(7, Qt::blue);
    own_.bitmaps[1036] = Png(8, Qt::blue);
    deck_.bitmaps[1036] = Png(9, Qt::red);  // never used: 1035..1040 are the program's
    own_.bitmaps[3000] = Png(10, Qt::blue);
    pictures_.bitmaps[11500] = Png(11, Qt::green);
    pictures_.bitmaps[10950] = Png(12, Qt::green);
    pictures_.bitmaps[11403] = Png(13, Qt::green);
    pictures_.bitmaps[21403] = Png(14, Qt::green);
    sounds_.data[{kSoundType, 1503}] = {1, 2, 3};
    sounds_.data[{kPrefType, 1280}] = {9, 9};
    SetDeckLibrary(&deck_);
    SetPictureLibrary(&pictures_);
    SetSoundLibrary(&sounds_);
    SetProgramModule(&own_);
  }
  void TearDown() override {
    SetDeckLibrary(nullptr);
    SetPictureLibrary(nullptr);
    SetSoundLibrary(nullptr);
    SetProgramModule(nullptr);
    EnglishBuild = 0;
    WindowTest::TearDown();
  }

  // The width of the picture GetResource answers, or 0 for none.
  int WidthOf(int16_t id) {
    auto* picture = static_cast<Picture*>(GetResource(kPictType, id));
    if (picture == nullptr) return 0;
    const int width = picture->image.width();
    ReleaseResource(picture, 2);
    return width;
  }

  SmallLibrary deck_, own_, pictures_, sounds_;
};

TEST_F(ResourcesTest, PictureIdsAreRoutedByRange) {
  const std::pair<int16_t, int> routes[] = {
      {1005, 5},   // card picture from the deck library
      {2005, 6},
      {1006, 7},   // not in the deck: the program's own
      {1036, 8},   // table pictures are always the program's
      {3000, 10},  // any other id: the program's own
      {1500, 11},  // library pictures: id + 10000 in the picture library
      {950, 12},
      {1403, 13},
  };
  for (const auto& [id, width] : routes) EXPECT_EQ(WidthOf(id), width) << id;
  EXPECT_TRUE(host_.backend().messageBoxes().empty());

  EnglishBuild = 1;
  EXPECT_EQ(MapPictureId(1403), 11403);
  EXPECT_EQ(MapPictureId(1404), 1404);
  EXPECT_EQ(WidthOf(1403), 14);  // 1403 + 20000
}

TEST_F(ResourcesTest, AMissingPictureIsReported) {
  EXPECT_EQ(WidthOf(1499), 0);
  SetDeckLibrary(nullptr);
  EXPECT_EQ(WidthOf(1005), 0);
  const auto& boxes = host_.backend().messageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].request.text, "Pict fehlt:  1499");
  EXPECT_EQ(boxes[1].request.text, "Pict fehlt:  1005");
}

TEST_F(ResourcesTest, SoundAndPreferenceData) {
  auto* sound = static_cast<DataResource*>(GetResource(kSoundType, 1503));
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(sound->bytes.begin(), sound->bytes.end()), (std::vector<uint8_t>{1, 2, 3}));
  ReleaseResource(sound, 1);  // left alone
  EXPECT_EQ(GetResource(kSoundType, 1503), sound);
  EXPECT_EQ(GetResource(kSoundType, 1504), nullptr);
  EXPECT_EQ(GetResource(FourCharType("ICON"), 1), nullptr);
  ASSERT_NE(GetPrefResource(kPrefType, 1280), nullptr);
  EXPECT_EQ(GetPrefResource(kPrefType, 1281), nullptr);
  EXPECT_EQ(GetPrefResource(kSoundType, 1280), nullptr);
  EXPECT_EQ(FindBitmapResource(&deck_, 1005).size(), deck_.bitmaps[1005].size());
  EXPECT_TRUE(FindBitmapResource(nullptr, 1005).empty());
  EXPECT_EQ(GetResourceError(), 0);
}

TEST_F(ResourcesTest, TheSettingsObjectLoadsItsCardsThroughTheRouting) {
  for (int i = 0; i < 33; ++i) {
    deck_.bitmaps[1000 + i] = Png(20 + i, Qt::red);
    deck_.bitmaps[1100 + i] = Png(60 + i, Qt::red);
  }
  own_.bitmaps[1035] = Png(3, Qt::blue);
  own_.bitmaps[1037] = Png(3, Qt::blue);
  PreferencesWin settings;
  settings.SetDefaults();
  settings.SetI16(Preferences::kRoomSize, 1);
  ASSERT_TRUE(settings.LoadCardPictures());
  EXPECT_EQ(settings.CardPictureRect(), (Rect{0, 0, 21, 4}));
  EXPECT_EQ(settings.SmallCardPictureRect(), (Rect{0, 0, 60, 4}));
  EXPECT_EQ(settings.CardPicture(32)->image.width(), 52);
}

TEST_F(ResourcesTest, APictureHeldTwiceIsDecodedOnceAndPaintedApart) {
  auto get = [](int16_t id) { return static_cast<Picture*>(GetResource(kPictType, id)); };
  Picture* a = get(1500);
  Picture* b = get(1500);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  // One decode: both pictures show the same pixels.
  EXPECT_EQ(a->image.constBits(), b->image.constBits());
  // Painting into one leaves the other and later holders as decoded.
  a->image.fill(Qt::black);
  EXPECT_EQ(a->image.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(b->image.pixel(0, 0), QColor(Qt::green).rgb());
  Picture* c = get(1500);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->image.pixel(0, 0), QColor(Qt::green).rgb());
  EXPECT_EQ(c->image.constBits(), b->image.constBits());
  for (Picture* p : {a, b, c}) ReleaseResource(p, 2);

  // Bytes changed in place (same place, same size) are decoded afresh.
  std::vector<uint8_t>& bytes = pictures_.bitmaps[11500];
  // Another green of the same encoded size.
  QColor other;
  std::vector<uint8_t> changed;
  for (int g = 254; g > 0 && changed.size() != bytes.size(); --g) changed = Png(11, other = QColor(0, g, 0));
  ASSERT_EQ(changed.size(), bytes.size());
  const uint8_t* place = bytes.data();
  Picture* kept = get(1500);  // holds the green decode
  bytes = changed;
  ASSERT_EQ(bytes.data(), place);
  Picture* fresh = get(1500);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->image.pixel(0, 0), other.rgb());
  EXPECT_EQ(kept->image.pixel(0, 0), QColor(Qt::green).rgb());
  ReleaseResource(kept, 2);
  ReleaseResource(fresh, 2);

  // Decodes nobody holds are dropped, and a module that goes takes its own.
  {
    SmallLibrary other;
    other.bitmaps[11510] = Png(15, Qt::red);
    SetPictureLibrary(&other);
    Picture* held = get(1510);
    ASSERT_NE(held, nullptr);
    // The released decodes decodes went when this one was kept.
    EXPECT_EQ(SharedDecodedPictureCount(), 1u);
    SetPictureLibrary(&pictures_);
    ReleaseResource(held, 2);
    EXPECT_EQ(SharedDecodedPictureCount(), 1u);
  }
  EXPECT_EQ(SharedDecodedPictureCount(), 0u);
}

TEST(BundleModuleTest, ReadsTheBundlesBitmapsAndData) {
  static const std::vector<uint8_t> png = Png(3, Qt::black);
  static const uint8_t raw[] = {7, 8};
  static const host::res::BitmapEntry bitmaps[] = {{10, png}, {20, png}};
  static const host::res::DataEntry data[] = {{kSoundType, 5, raw}};
  host::res::Bundle bundle{};
  bundle.bitmaps = bitmaps;
  bundle.data = data;
  BundleModule module(&bundle);
  EXPECT_EQ(module.FindBitmap(20).size(), png.size());
  EXPECT_TRUE(module.FindBitmap(15).empty());
  EXPECT_EQ(module.LoadBitmap(10).width(), 3);
  EXPECT_EQ(module.FindData(kSoundType, 5).size(), 2u);
  EXPECT_TRUE(module.FindData(kPrefType, 5).empty());
}

}  // namespace
}  // namespace platform
