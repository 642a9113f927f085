/*
 * Checks what ui::WindowController computes and draws, by calling it directly without starting the
 * program. Each test sets up the process-wide state it needs (string bundle, desktop width or
 * picture provider), attaches a controller to its own settings, makes the call and then resets
 * that state. The name and size tests compare returned values and need no window. The drawing
 * tests create a plain window and read pixels back, with pictures whose colour encodes their id,
 * so that one pixel tells which picture was chosen.
 */
#include <QImage>
#include <ostream>
#include <memory>
#include <vector>

#include "frame_fixture.h"
#include "host/draw.h"
#include "host/resource_types.h"
#include "platform/core/card_pictures.h"
#include "platform/core/preferences.h"
#include "platform/core/string_list.h"
#include "platform/resources.h"
#include "ui/window_controller.h"

namespace frame_test {
namespace {

using platform::Preferences;

// Strings of the player-kind suffixes, as a test bundle.
const host::res::StringEntry kStrengthStrings[] = {
    {2332, "Leicht.(Anf)"}, {2333, "Normal(Anf)"}, {2336, "Optim."},       {2337, "Jack"},
    {2338, "Leicht.(Heim)"}, {2345, "Sehr V.(Fort)"}, {2360, "Leicht.(E)"}, {2367, "Sehr V.(P-S)"},
    {2368, "Leicht.(P)"},   {2371, "Sehr V.(P)"},
};
// Only the string table is filled; the lookups under test need nothing else from a bundle.
const host::res::Bundle kStrengthBundle{kStrengthStrings, {}, {}, {}, {}, {}};

// One player kind and the suffix expected for it; an empty text marks a kind that has none.
struct StrengthCase {
  int kind;
  const char* text;
};

void PrintTo(const StrengthCase& c, std::ostream* out) { *out << "kind " << c.kind; }

class StrengthNames : public ::testing::TestWithParam<StrengthCase> {};

// The output starts as "old", so a kind without a suffix passes only if StrengthName empties the
// string rather than leaving it untouched.
TEST_P(StrengthNames, NameTheKindsThatHaveASuffix) {
  platform::SetStringResources(&kStrengthBundle);
  ui::WindowController controller;
  std::string out = "old";
  controller.StrengthName(out, GetParam().kind);
  EXPECT_EQ(out, GetParam().text);
  platform::SetStringResources(nullptr);
}

// The kinds have gaps that the string ids lack, so the distance between them shifts: kind 2 is
// string 2333 (2331 more), kind 6 is 2336 (2330 more) and kind 9 is 2338 (2329 more). The empty
// cases are 0, the gaps 5, 8, 13, 18, 23 and 28, and 33 past the end.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StrengthNames,
    ::testing::Values(StrengthCase{1, "Leicht.(Anf)"}, StrengthCase{2, "Normal(Anf)"},
                      StrengthCase{6, "Optim."}, StrengthCase{7, "Jack"}, StrengthCase{9, "Leicht.(Heim)"},
                      StrengthCase{17, "Sehr V.(Fort)"}, StrengthCase{19, "Leicht.(E)"},
                      StrengthCase{27, "Sehr V.(P-S)"}, StrengthCase{29, "Leicht.(P)"},
                      StrengthCase{32, "Sehr V.(P)"}, StrengthCase{0, ""}, StrengthCase{5, ""},
                      StrengthCase{8, ""}, StrengthCase{13, ""}, StrengthCase{18, ""}, StrengthCase{23, ""},
                      StrengthCase{28, ""}, StrengthCase{33, ""}));

struct ContentCase {
  int roomSize;
  bool taskbar;
  int desktopWidth;
  host::Rect expected;
};

void PrintTo(const ContentCase& c, std::ostream* out) {
  *out << "room " << c.roomSize << (c.taskbar ? " taskbar" : "") << " desktop " << c.desktopWidth;
}

class ContentRect : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ContentRect, FollowsTheRoomSizeAndTheTaskbarOption) {
  const ContentCase c = GetParam();
  platform::PreferencesWin settings;
  settings.SetDefaults();
  settings.SetI16(Preferences::kRoomSize, int16_t(c.roomSize));
  settings.SetI16(Preferences::kTaskbarReduce, c.taskbar ? 1 : 0);
  // The forced width outlives the controller, so the test sets it back to 0 at the end.
  ui::SetDesktopWidthForTesting(c.desktopWidth);
  ui::WindowController controller;
  controller.Attach(nullptr, &settings, 0, nullptr);
  host::Rect rect;
  controller.GetContentRect(rect);
  EXPECT_EQ(rect, c.expected);
  ui::SetDesktopWidthForTesting(0);
}

// The taskbar option lowers the height only when the desktop is little wider than the content. For
// room size 0, 792 wide, the limit is 60 pixels: desktop 851 gives 536, while 852 keeps the full
// 556. The reduction is 20 there, and 25 for room sizes 2 and 3 (724 to 699, 916 to 891).
INSTANTIATE_TEST_SUITE_P(
    Sizes, ContentRect,
    ::testing::Values(ContentCase{0, true, 800, {0, 0, 792, 536}}, ContentCase{0, false, 800, {0, 0, 792, 556}},
                      ContentCase{0, true, 852, {0, 0, 792, 556}}, ContentCase{0, true, 851, {0, 0, 792, 536}},
                      ContentCase{1, true, 640, {0, 0, 636, 436}}, ContentCase{2, true, 1024, {0, 0, 1016, 699}},
                      ContentCase{2, true, 1280, {0, 0, 1016, 724}}, ContentCase{3, true, 1280, {0, 0, 1272, 891}},
                      ContentCase{3, false, 1280, {0, 0, 1272, 916}}));

// Pictures whose colour tells their id.
host::Color ColourOf(int id) { return {uint8_t(id >> 8), uint8_t(id & 0xFF), 77}; }

// Makes a new 8 by 8 picture for each request and owns it until the provider itself is destroyed.
// Id 1010 becomes the colour (3, 242, 77) and 2010 becomes (7, 218, 77).
class ColouredPictures : public platform::PictureProvider {
 public:
  platform::Picture* GetPicture(int16_t id) override {
    auto picture = std::make_unique<platform::Picture>();
    picture->image = QImage(8, 8, QImage::Format_RGB32);
    const host::Color c = ColourOf(id);
    picture->image.fill(QColor(c.red, c.green, c.blue));
    pictures_.push_back(std::move(picture));
    // The pointer stays valid as the vector grows, because growth moves the unique_ptrs and not
    // the pictures they hold.
    return pictures_.back().get();
  }
  // Nothing is freed here; the vector keeps ownership, so a delete would free the picture twice.
  void ReleasePicture(platform::Picture*) override {}
  platform::Rect PictureBounds(const platform::Picture* picture) override {
    return {0, 0, picture->image.width(), picture->image.height()};
  }

 private:
  std::vector<std::unique_ptr<platform::Picture>> pictures_;
};

// The room size, the rectangle's width and the small flag together decide which picture set an
// item is drawn from.
struct CardCase {
  int roomSize;
  int width;
  bool smallFlag;
  int item;
  int expectedId;  // the picture drawn at the rectangle's top-left
};

void PrintTo(const CardCase& c, std::ostream* out) {
  *out << "room " << c.roomSize << " width " << c.width << (c.smallFlag ? " small" : "") << " item "
       << c.item;
}

class CardItems : public ProgramTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardItems, DrawTheSizeTheRectangleAllows) {
  const CardCase c = GetParam();
  ColouredPictures provider;
  platform::SetPictureProvider(&provider);
  platform::PreferencesWin settings;
  settings.SetDefaults();
  settings.SetI16(Preferences::kRoomSize, int16_t(c.roomSize));
  // Provider and room size must be set before this call: the pictures come from the one, and their
  // ids depend on the other.
  ASSERT_TRUE(settings.LoadCardPictures());

  host::WindowClass plain;
  plain.name = "CardWindow";
  plain.proc = host::DefaultWindowProc;
  ASSERT_TRUE(host::RegisterClass(plain));
  const host::WindowId window = host::CreateWindow("CardWindow", "", host::kWsVisible,
                                                   host::Rect::FromSize(0, 0, 300, 300));
  ui::WindowController controller;
  controller.Attach(nullptr, &settings, window, nullptr);
  // The flag forces the small picture even where the width allows the normal one: at room size 0
  // and width 112, item 10 gives 2010 without it and 1010 with it.
  controller.setSmallCards(c.smallFlag);
  const host::Rect rect = host::Rect::FromSize(20, 30, c.width, 150);
  controller.DrawCardItem(c.item, rect);
  // Three pixels in from the corner still lies within an 8 by 8 picture, even if it is drawn
  // unstretched.
  EXPECT_EQ(host::GetDrawContext(window).GetPixel(rect.left + 3, rect.top + 3), ColourOf(c.expectedId));
  // The settings drop their pictures first, while the provider that owns them still exists.
  settings.FreeCardPictures();
  platform::SetPictureProvider(nullptr);
}

// Room size 1: small pictures 1100 + i, normal 1000 + i; otherwise small
// 1000 + i, normal 2000 + i.
INSTANTIATE_TEST_SUITE_P(
    Cases, CardItems,
    ::testing::Values(CardCase{0, 110, false, 10, 1010}, CardCase{1, 110, false, 10, 1010},
                      CardCase{1, 99, false, 10, 1110}, CardCase{0, 112, false, 10, 2010},
                      CardCase{0, 112, true, 10, 1010}, CardCase{0, 112, false, 33, 2000},
                      CardCase{0, 112, true, 33, 1000}));

TEST_F(ProgramTest, SelectedPictureItemGetsAThickFrame) {
  ColouredPictures provider;
  platform::SetPictureProvider(&provider);
  platform::PreferencesWin settings;
  settings.SetDefaults();
  settings.SetI16(Preferences::kRoomSize, 0);
  ASSERT_TRUE(settings.LoadCardPictures());
  host::WindowClass plain;
  plain.name = "PictureWindow";
  plain.proc = host::DefaultWindowProc;
  ASSERT_TRUE(host::RegisterClass(plain));
  const host::WindowId window = host::CreateWindow("PictureWindow", "", host::kWsVisible,
                                                   host::Rect::FromSize(0, 0, 200, 200));
  ui::WindowController controller;
  controller.Attach(nullptr, &settings, window, nullptr);
  // Exactly the size of a test picture, covering pixels 10 to 17 both ways.
  const host::Rect rect = host::Rect::FromSize(10, 10, 8, 8);
  host::DrawContext& dc = host::GetDrawContext(window);

  // Drawn unselected first, to show that pixel 12 belongs to the picture until the selection puts
  // a frame over it.
  controller.DrawPictureItem(5, rect);
  EXPECT_EQ(dc.GetPixel(12, 12), ColourOf(1005));
  controller.SetSelection(5);
  controller.DrawPictureItem(5, rect);
  // The frame takes pixels 10, 11 and 12, so 13 is the first that shows the picture again; the
  // pair pins the thickness at exactly 3.
  EXPECT_EQ(dc.GetPixel(12, 12), host::kBlack);  // inside the 3-pixel frame
  EXPECT_EQ(dc.GetPixel(13, 13), ColourOf(1005));
  controller.ClearSelection();
  EXPECT_EQ(controller.selectedItem(), -1);
  settings.FreeCardPictures();
  platform::SetPictureProvider(nullptr);
}

}  // namespace
}  // namespace frame_test
