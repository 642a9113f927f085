/*
 * Checks how windows become drawing ports and what is drawn through them, using the window fixture
 * and its recording backend for beeps and message boxes. SetCurrentPort selects a window, and the
 * font, pen and drawing calls then act on that hidden current state, so the order of calls matters
 * in every test that draws. Results are read back from the port table, the current font or the
 * pixels of the window image. Further tests cover the start-up state, modal dialogs built from
 * templates and window activation.
 */
#include "platform/ports.h"

#include <QImage>
#include <QPainter>
#include <QBuffer>

#include "platform/core/alerts.h"
#include "platform/core/random.h"
#include "platform/core/system_services.h"
#include "window_fixture.h"

namespace platform {
namespace {

using testing::WindowTest;

class PortsTest : public WindowTest {};

TEST_F(PortsTest, MainWindowIsEntryZero) {
  // The fixture has already made main_ the current port, so the table starts with one entry and
  // new windows follow from entry 1.
  EXPECT_EQ(PortTableCount(), 1);
  EXPECT_EQ(PortEntryWindow(0), main_);
  EXPECT_EQ(CurrentPortWindow(), main_);
  EXPECT_EQ(GetCurrentDC(), &host::GetDrawContext(main_));
  EXPECT_EQ(CurrentLogFont().face, "Courier New");
}

TEST_F(PortsTest, EachWindowGetsItsFontBack) {
  const host::WindowId a = MakeWindow(host::Rect::FromSize(10, 10, 200, 100));
  const host::WindowId b = MakeWindow(host::Rect::FromSize(30, 30, 200, 100));
  SetCurrentPort(a);
  SetTextFont(3);
  SetTextSize(12);
  const LogFont arial12 = CurrentLogFont();
  EXPECT_EQ(arial12.face, "Arial");
  EXPECT_EQ(arial12.height, 16);

  SetCurrentPort(b);  // a new port inherits the current font
  EXPECT_EQ(CurrentLogFont(), arial12);
  SetTextFont(0);
  SetTextSize(9);
  // Face 1 | 4 must show up below as weight 700 together with underline.
  SetTextFace(1 | 4);
  const LogFont courierBold = CurrentLogFont();

  // Each switch must bring back the font last used in that window: Arial 12 for a, the bold
  // Courier for b.
  SetCurrentPort(a);
  EXPECT_EQ(CurrentLogFont(), arial12);
  SetCurrentPort(b);
  EXPECT_EQ(CurrentLogFont(), courierBold);
  EXPECT_EQ(courierBold.weight, 700);
  EXPECT_TRUE(courierBold.underline);
  EXPECT_EQ(courierBold.height, 14);

  // The main window never gets a saved font back.
  SetCurrentPort(main_);
  EXPECT_EQ(CurrentLogFont(), courierBold);
}

TEST_F(PortsTest, TextSizesAndUnknownFonts) {
  // The height is not proportional to the size: 9 and 10 both give 14, while 12 gives 16.
  const std::pair<int16_t, int> sizes[] = {{8, 13}, {9, 14}, {10, 14}, {12, 16}, {24, 28}};
  for (const auto& [size, height] : sizes) {
    SetTextSize(size);
    EXPECT_EQ(CurrentLogFont().height, height) << size;
  }
  SetTextFont(3);
  SetTextSize(12);
  // Number 7 is no known font, so face and height stay at Arial 12 and one message box names the
  // number.
  SetTextFont(7);
  EXPECT_EQ(CurrentLogFont().face, "Arial");
  EXPECT_EQ(CurrentLogFont().height, 16);
  ASSERT_EQ(host_.backend().messageBoxes().size(), 1u);
  EXPECT_EQ(host_.backend().messageBoxes()[0].request.text, "Font ist unbekannt!  7");
}

TEST_F(PortsTest, StringWidthSkipsALeadingP) {
  SetTextFont(3);
  SetTextSize(12);
  const int16_t ass = StringWidth("ass");
  EXPECT_GT(ass, 0);
  // The leading p adds no width, whereas the K in "Kass" does.
  EXPECT_EQ(StringWidth("pass"), ass);
  EXPECT_GT(StringWidth("Kass"), ass);
}

TEST_F(PortsTest, AFortyFirstPortBeepsTwiceAndStillDraws) {
  std::vector<host::WindowId> windows;
  // The loop starts at 1 because main_ holds entry 0; windows[k] therefore lands in entry k + 1.
  for (int i = 1; i < kPortTableSize; ++i) {
    windows.push_back(MakeWindow(host::Rect::FromSize(i, i, 50, 50)));
    SetCurrentPort(windows.back());
  }
  EXPECT_EQ(PortTableCount(), kPortTableSize);
  const int beeps = host_.backend().beeps();
  const host::WindowId extra = MakeWindow(host::Rect::FromSize(5, 5, 50, 50));
  SetCurrentPort(extra);
  // With no entry left the port costs two beeps, yet it becomes current and its context can be
  // drawn to.
  EXPECT_EQ(host_.backend().beeps(), beeps + 2);
  EXPECT_EQ(CurrentPortWindow(), extra);
  EXPECT_EQ(GetCurrentDC(), &host::GetDrawContext(extra));
  PaintRectBlack(host::Rect{0, 0, 10, 10});
  EXPECT_EQ(host::WindowImage(extra).pixelColor(5, 5), QColor(0, 0, 0));

  // A released entry is used again before the table grows.
  ReleasePortDC(windows[4]);
  const host::WindowId again = MakeWindow(host::Rect::FromSize(7, 7, 50, 50));
  SetCurrentPort(again);
  // windows[4] was made with i = 5, so its release freed entry 5, and the table count stays at its
  // limit.
  EXPECT_EQ(PortEntryWindow(5), again);
  EXPECT_EQ(PortTableCount(), kPortTableSize);
}

TEST_F(PortsTest, RedirectedDrawingKeepsThePort) {
  const host::WindowId other = MakeWindow(host::Rect::FromSize(10, 10, 100, 100));
  DrawContext& paint = host::GetDrawContext(other);
  BeginDrawingToDC(&paint);
  EXPECT_TRUE(IsDrawingRedirected());
  SetCurrentPort(main_);  // ignored while redirected
  EXPECT_EQ(GetCurrentDC(), &paint);
  const int beeps = host_.backend().beeps();
  // A second begin without an end in between is answered with one beep.
  BeginDrawingToDC(&paint);
  EXPECT_EQ(host_.backend().beeps(), beeps + 1);
  EndDrawingToDC();
  // Ending the redirection does not return to the earlier port: there is no context and no window
  // until SetCurrentPort is called again.
  EXPECT_EQ(GetCurrentDC(), nullptr);
  EXPECT_EQ(CurrentPortWindow(), 0u);
  SetCurrentPort(main_);
  EXPECT_EQ(GetCurrentDC(), &host::GetDrawContext(main_));
}

// Draws shapes, text and a bitmap into separate areas of one window, then samples one pixel or a
// small region of each. The areas must not overlap, or a later call would paint over an earlier
// sample.
TEST_F(PortsTest, PenShapesTextAndBitmapsDrawIntoTheWindow) {
  const host::WindowId w = MakeWindow(host::Rect::FromSize(10, 10, 240, 120), host::kWsVisible);
  SetCurrentPort(w);
  FillRectBackground(host::Rect{0, 0, 240, 120});
  EraseRect(host::Rect{10, 10, 110, 60});
  PaintRectBlack(host::Rect{120, 10, 140, 30});
  RgbColor red;
  // Only the low byte of each 16-bit part counts: 0xFFFF gives 0xFF, 0x1200 gives 0x00 and 0x0034
  // gives 0x34.
  SetRGB(&red, 0xFFFF, 0x1200, 0x0034);
  SetForeColor(red);
  RgbColor back;
  GetForeColor(0, &back);
  EXPECT_EQ(back.red, 0xFF);
  EXPECT_EQ(back.green, 0x00);
  EXPECT_EQ(back.blue, 0x34);
  SetPenSize(3, 3);
  PenMoveTo(10, 80);
  PenLineToColored(200, 80);
  EXPECT_EQ(PenLocation(), (host::Point{200, 80}));
  SetPenSize(1, 1);
  FrameRectPen(host::Rect{150, 10, 190, 50});

  SetTextFont(3);
  SetTextSize(12);
  PenMoveTo(14, 40);
  DrawStringAtPen("Skat");
  const int16_t after = PenLocation().x;
  // Drawing moves the pen right by exactly the measured width of the string.
  EXPECT_EQ(after, 14 + StringWidth("Skat") + 0);
  // The first byte, 3, is the length of the text after it, and the true argument makes the call
  // read it that way.
  const char counted[] = "\x03" "Pik";
  DrawStringAtPen(counted, true);
  DrawCharAtPen('!');
  EXPECT_GT(PenLocation().x, after);

  QImage tile(12, 12, QImage::Format_RGB32);
  tile.fill(QColor(0, 0x80, 0));
  QByteArray png;
  // The buffer writes straight into png, so the encoded bytes are there once save returns.
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  tile.save(&buffer, "PNG");
  Picture* picture = BitmapFromDib(GetCurrentDC(), {reinterpret_cast<const uint8_t*>(png.data()), size_t(png.size())}, true);
  ASSERT_NE(picture, nullptr);
  Rect bounds;
  GetPictureRect(picture, &bounds);
  EXPECT_EQ(bounds, (Rect{0, 0, 12, 12}));
  DrawPictureAt(picture, host::Rect{210, 90, 222, 102});
  // The picture can go now, because its pixels are already in the window image sampled below.
  ReleaseResource(picture, 2);

  const QImage& image = host::WindowImage(w);
  EXPECT_EQ(image.pixelColor(5, 5), QColor(0xEF, 0xEF, 0xEF));
  EXPECT_EQ(image.pixelColor(100, 50), QColor(255, 255, 255));
  EXPECT_EQ(image.pixelColor(130, 20), QColor(0, 0, 0));
  EXPECT_EQ(image.pixelColor(100, 80), QColor(0xFF, 0, 0x34));
  // The frame's left edge is black although the foreground is still the red that coloured the
  // line.
  EXPECT_EQ(image.pixelColor(150, 30), QColor(0, 0, 0));
  EXPECT_EQ(image.pixelColor(215, 95), QColor(0, 0x80, 0));
  bool inked = false;  // the text left dark pixels in the white box
  for (int x = 14; x < 60 && !inked; ++x) {
    // Lightness below 100 accepts smoothed glyph edges, so the check does not hang on exact glyph
    // pixels.
    for (int y = 25; y < 45; ++y) inked = inked || image.pixelColor(x, y).lightness() < 100;
  }
  EXPECT_TRUE(inked);
  EXPECT_TRUE(host::SaveWindowPng(w, SnapshotPath("platform_ports_drawing.png")));
}

TEST_F(PortsTest, InitGraphicsRecordsTheScreenAndSeedsRandom) {
  EXPECT_EQ(ScreenRect, host::ScreenRect());
  // Equality holds only while the host clock has not moved since the seed was taken.
  EXPECT_EQ(RandomState(), host::NowMs());
  EXPECT_EQ(FontFamilies().size(), 2u);
}

TEST_F(PortsTest, ModalDialogsFromTheProgramTemplates) {
  static const host::res::DialogItem items[] = {
      {1, host::res::ItemKind::DefaultPushButton, "OK", host::res::kStyleVisible, 4, 4, 40, 14}};
  static const host::res::DialogTemplate dialogs[] = {
      {1500, "Info", host::res::kStyleCaption, 10, 10, 100, 40, "", 8, items}};
  host::res::Bundle bundle{};
  bundle.dialogs = dialogs;
  // The bundle is a local, so it must be unset again before the test returns.
  SetStringResources(&bundle);
  // The procedure ends the dialog on its first message, so the modal loop returns 42 without any
  // input.
  const int result = RunModalDialog(main_, 1500, [](host::WindowId d, uint32_t m, uintptr_t, intptr_t) -> intptr_t {
    if (m == host::kMsgInitDialog) host::EndDialog(d, 42);
    return 0;
  });
  EXPECT_EQ(result, 42);
  // A missing procedure and an unknown template number both give -1 instead of opening a dialog.
  EXPECT_EQ(RunModalDialog(main_, 1500, nullptr), -1);
  EXPECT_EQ(RunModalDialog(main_, 999, [](host::WindowId, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; }), -1);
  SetStringResources(nullptr);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(PortsTest, APortOnAWindowDisabledUnderADialogLeavesTheDialogActive) {
  const host::WindowId table = MakeWindow(host::Rect::FromSize(10, 10, 200, 100));
  const host::WindowId dialog = MakeWindow(host::Rect::FromSize(40, 40, 100, 60));
  host::SetActiveWindow(dialog);
  host::EnableWindow(table, false);
  // Selecting a port normally activates its window, but a disabled one must not take activation
  // from the dialog; once enabled again, it does.
  SetCurrentPort(table);
  EXPECT_EQ(host::GetActiveWindow(), dialog);
  SetCurrentPort(dialog);
  host::EnableWindow(table, true);
  SetCurrentPort(table);
  EXPECT_EQ(host::GetActiveWindow(), table);
}

}  // namespace
}  // namespace platform
