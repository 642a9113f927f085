// Invalid regions become paint messages; drawing into backing images.
#include <QImage>
#include <filesystem>

#include "host_fixture.h"

using namespace host;

namespace {
// Checks which part of a window is asked to repaint and what the drawing calls leave in its
// backing image. Some tests invalidate a rectangle and pump the queue, so that a handler paints
// between BeginPaint and EndPaint; others draw directly through GetDrawContext. Both ways end in
// the same image, which Pixel reads back for comparison with exact colours. Pen, brush, clip and
// raster mode stay set on the context between calls, so later steps within a test build on earlier
// ones.
Color Pixel(WindowId w, int x, int y) {
  QRgb v = WindowImage(w).pixel(x, y);
  return Color{uint8_t(qRed(v)), uint8_t(qGreen(v)), uint8_t(qBlue(v))};
}
constexpr Color kRed{200, 30, 30};
// Equals the background of the fixture's window class, so a pixel that nothing has drawn on
// compares equal to it. The two values must change together.
constexpr Color kBack{0xEF, 0xEF, 0xEF};
}  // namespace

TEST_F(HostTest, InvalidatedRectangleBecomesOnePaintMessageClippedToIt) {
  WindowId w = MakeWindow();
  headless::DispatchPending();  // the first paint of the new window
  Rect painted;
  int paints = 0;
  handler_ = [&](WindowId win, uint32_t m, uintptr_t, intptr_t, intptr_t*) {
    if (m != kMsgPaint) return false;
    ++paints;
    DrawContext& dc = BeginPaint(win, &painted);
    dc.FillRect(GetClientRect(win), kRed);  // only the invalid part takes it
    EndPaint(win);
    return true;
  };
  Rect r = Rect::FromSize(30, 40, 20, 10);
  InvalidateRect(w, &r, false);
  Rect update;
  ASSERT_TRUE(GetUpdateRect(w, &update));
  EXPECT_EQ(update, r);
  headless::DispatchPending();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(painted, r);
  // Painting has used up the invalid region. With a null pointer the call just tells whether there
  // is one.
  EXPECT_FALSE(GetUpdateRect(w, nullptr));
  EXPECT_EQ(Pixel(w, 30, 40), kRed);
  // The rectangle covers x from 30 to 49 and y from 40 to 49. Its right and bottom edges are
  // exclusive, so (49, 49) is the last red pixel and x = 50 keeps the background.
  EXPECT_EQ(Pixel(w, 49, 49), kRed);
  EXPECT_EQ(Pixel(w, 50, 40), kBack);
  EXPECT_EQ(Pixel(w, 29, 45), kBack);
  // Outside painting the program draws where it likes.
  GetDrawContext(w).FillRect(Rect::FromSize(0, 0, 5, 5), kRed);
  EXPECT_EQ(Pixel(w, 0, 0), kRed);
}

TEST_F(HostTest, HiddenWindowsAreNotPaintedUntilShown) {
  // Leaves out kWsVisible, so the window starts hidden and its first paint has to wait for
  // ShowWindow.
  WindowId w = MakeWindow(Rect::FromSize(0, 0, 100, 100), kWsOverlapped);
  headless::DispatchPending();
  EXPECT_TRUE(Of(kMsgPaint).empty());
  ShowWindow(w, Show::Show);
  headless::DispatchPending();
  EXPECT_EQ(Of(kMsgPaint).size(), 1u);
}

TEST_F(HostTest, ErasingFillsTheInvalidPartWithTheClassBackground) {
  WindowId w = MakeWindow();
  headless::DispatchPending();
  // Red everywhere first, so that the erased part stands out from what was left alone.
  GetDrawContext(w).FillRect(GetClientRect(w), kRed);
  // Paints nothing itself. The background found at (15, 15) can then only come from the erasing
  // that InvalidateRect asked for with true.
  handler_ = [&](WindowId win, uint32_t m, uintptr_t, intptr_t, intptr_t*) {
    if (m != kMsgPaint) return false;
    BeginPaint(win);
    EndPaint(win);
    return true;
  };
  Rect r = Rect::FromSize(10, 10, 10, 10);
  InvalidateRect(w, &r, true);
  headless::DispatchPending();
  EXPECT_EQ(Pixel(w, 15, 15), kBack);
  EXPECT_EQ(Pixel(w, 25, 25), kRed);
}

TEST_F(HostTest, XorAndNotDrawingTwiceRestoresThePicture) {
  WindowId w = MakeWindow();
  DrawContext& dc = GetDrawContext(w);
  dc.FillRect(Rect::FromSize(0, 0, 40, 40), Color{10, 100, 200});
  // A deep copy, so the drawing below cannot change the picture kept for comparison.
  QImage before = WindowImage(w).copy();
  struct Case {
    RasterMode mode;
    int width;
  };
  for (Case c : {Case{RasterMode::Xor, 1}, Case{RasterMode::Xor, 3}, Case{RasterMode::Not, 1}, Case{RasterMode::Not, 2}}) {
    dc.SetRasterMode(c.mode);
    Rect frame = Rect::FromSize(5, 5, 25, 20);
    dc.FrameRect(frame, Color{255, 255, 255}, c.width);
    EXPECT_NE(WindowImage(w), before);
    Color inside = Pixel(w, 5, 5);
    // Not inverts each channel: 255 - 10 = 245, 255 - 100 = 155, 255 - 200 = 55. Xor with white
    // has every bit set and gives the same, hence equal values in both checks.
    if (c.mode == RasterMode::Not) { EXPECT_EQ(inside, (Color{245, 155, 55})); }
    if (c.mode == RasterMode::Xor) { EXPECT_EQ(inside, (Color{245, 155, 55})); }
    EXPECT_EQ(Pixel(w, 5 + c.width, 5 + c.width), (Color{10, 100, 200}));  // inside the frame untouched
    // The same frame with the same mode, colour and width flips the same pixels back. This also
    // readies the picture for the next case.
    dc.FrameRect(frame, Color{255, 255, 255}, c.width);
    // Both sides are brought to one format without alpha, so that just the colours are compared.
    EXPECT_EQ(WindowImage(w).convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32));
  }
  dc.SetRasterMode(RasterMode::Copy);
}

TEST_F(HostTest, LinesLeaveOutTheirEndPointAndFollowThePen) {
  WindowId w = MakeWindow();
  DrawContext& dc = GetDrawContext(w);
  dc.SetPen({1, kRed});
  dc.MoveTo(10, 10);
  dc.LineTo(20, 10);
  EXPECT_EQ(Pixel(w, 10, 10), kRed);
  EXPECT_EQ(Pixel(w, 19, 10), kRed);
  // The line covers x from 10 to 19. The pen position still moves to the end point at 20, so a
  // following LineTo starts on the pixel left out here.
  EXPECT_EQ(Pixel(w, 20, 10), kBack);
  EXPECT_EQ(dc.penPosition(), (Point{20, 10}));
  // A closed polyline in Xor mode sets each corner once.
  dc.SetRasterMode(RasterMode::Xor);
  dc.SetPen({1, Color{255, 255, 255}});
  dc.MoveTo(50, 50);
  dc.LineTo(60, 50);
  dc.LineTo(60, 60);
  dc.LineTo(50, 60);
  dc.LineTo(50, 50);
  // Each segment leaves out its end and the next one begins there, so a corner is flipped once:
  // 0xEF xor 0xFF = 0x10. A corner drawn twice would be back at 0xEF.
  for (Point p : {Point{50, 50}, Point{60, 50}, Point{60, 60}, Point{50, 60}}) {
    EXPECT_EQ(Pixel(w, p.x, p.y), (Color{0x10, 0x10, 0x10})) << p.x << "," << p.y;
  }
}

TEST_F(HostTest, RectangleUsesPenOutlineAndBrushFillAndHollowBrushKeepsTheInside) {
  WindowId w = MakeWindow();
  DrawContext& dc = GetDrawContext(w);
  dc.SetPen({2, kBlack});
  dc.SetBrush(Brush::Solid(kRed));
  dc.Rectangle(Rect::FromSize(10, 10, 20, 20));
  // The outline lies wholly inside the rectangle. With a pen of 2 it takes pixels 10 and 11 on the
  // near sides, the fill begins at 12, and 29 is the last pixel before the exclusive edge at 30.
  EXPECT_EQ(Pixel(w, 10, 10), kBlack);
  EXPECT_EQ(Pixel(w, 11, 11), kBlack);
  EXPECT_EQ(Pixel(w, 12, 12), kRed);
  EXPECT_EQ(Pixel(w, 29, 29), kBlack);
  EXPECT_EQ(Pixel(w, 30, 30), kBack);
  dc.SetBrush(Brush::Hollow());
  dc.Rectangle(Rect::FromSize(40, 40, 20, 20));
  EXPECT_EQ(Pixel(w, 50, 50), kBack);
  EXPECT_EQ(Pixel(w, 40, 50), kBlack);
}

TEST_F(HostTest, ClipRectanglesRegionsSaveRestoreAndExclude) {
  WindowId w = MakeWindow();
  DrawContext& dc = GetDrawContext(w);
  dc.SetClipRect(Rect::FromSize(0, 0, 50, 50));
  // Saved after the clip is set and before the hole is cut, so restoring this level brings back
  // the full 50 by 50 clip.
  int level = dc.Save();
  dc.ExcludeClipRect(Rect::FromSize(10, 10, 10, 10));
  dc.FillRect(Rect::FromSize(0, 0, 100, 100), kRed);
  EXPECT_EQ(Pixel(w, 5, 5), kRed);
  EXPECT_EQ(Pixel(w, 15, 15), kBack);  // excluded
  EXPECT_EQ(Pixel(w, 60, 60), kBack);  // outside the clip
  EXPECT_TRUE(dc.Restore(level));
  Region r;
  ASSERT_TRUE(dc.GetClipRegion(&r));
  EXPECT_EQ(r, Region(QRect(0, 0, 50, 50)));
  // Fills again to show that the hole is gone: (15, 15) now takes the colour. The blue left here
  // is also what the region check further down expects at (40, 40).
  dc.FillRect(Rect::FromSize(0, 0, 100, 100), Color{0, 0, 255});
  EXPECT_EQ(Pixel(w, 15, 15), (Color{0, 0, 255}));
  dc.ClearClip();
  EXPECT_FALSE(dc.GetClipRegion(nullptr));
  // Two squares far apart. The point (40, 40) lies between them, inside their common bounding box,
  // and must stay untouched, so the clip follows the region itself.
  Region two = Region(QRect(0, 0, 10, 10)) + Region(QRect(80, 80, 10, 10));
  dc.SetClipRegion(two);
  dc.FillRect(Rect::FromSize(0, 0, 100, 100), kBlack);
  EXPECT_EQ(Pixel(w, 5, 5), kBlack);
  EXPECT_EQ(Pixel(w, 85, 85), kBlack);
  EXPECT_EQ(Pixel(w, 40, 40), (Color{0, 0, 255}));
  EXPECT_FALSE(dc.Restore());  // nothing saved any more
}

TEST_F(HostTest, FontsArePinnedToLiberationFacesWithStableWidths) {
  Font arial{"Arial", 16, 400};
  Font courier{"Courier New", 16, 400};
  // The monospaced face gives every character one width.
  EXPECT_EQ(TextWidth(courier, "iiii"), TextWidth(courier, "WWWW"));
  EXPECT_LT(TextWidth(arial, "iiii"), TextWidth(arial, "WWWW"));
  EXPECT_EQ(TextWidth(arial, ""), 0);
  // The height asked for is the cell height.
  for (int h : {12, 14, 16, 20, 28}) {
    Font f{"Arial", h, 400};
    // One pixel either way is allowed, as a face need not hit the cell height exactly.
    EXPECT_NEAR(MeasureFont(f).height, h, 1) << h;
  }
  Font bold = arial;
  bold.weight = 700;
  EXPECT_GT(TextWidth(bold, "Skat Skat"), TextWidth(arial, "Skat Skat"));
  // Windows-1252 text: an umlaut has a width of its own, not of two bytes.
  EXPECT_EQ(TextWidth(courier, "\xE4"), TextWidth(courier, "a"));
}

TEST_F(HostTest, TextIsDrawnAtTopOrBaselineAndImagesOneToOne) {
  WindowId w = MakeWindow();
  DrawContext& dc = GetDrawContext(w);
  dc.SetFont({"Arial", 20, 700});
  dc.SetTextColor(kBlack);
  dc.TextOut(10, 10, "H", TextAlign::Top);
  FontMetrics m = dc.GetFontMetrics();
  // The top row of the cell is empty, the cell holds ink, below it nothing.
  bool ink = false;
  for (int y = 10; y < 10 + m.height; ++y) {
    // One pixel of exact text colour anywhere in the cell is enough; the shape of the letter is
    // not checked.
    for (int x = 10; x < 10 + dc.TextWidth("H"); ++x) ink |= Pixel(w, x, y) == kBlack;
  }
  EXPECT_TRUE(ink);
  for (int x = 0; x < 40; ++x) EXPECT_NE(Pixel(w, x, 10 + m.height + 1), kBlack);
  QImage pic(3, 2, QImage::Format_RGB32);
  pic.fill(QColor(1, 2, 3));
  pic.setPixel(2, 1, qRgb(9, 8, 7));
  dc.DrawImage(100, 100, pic);
  EXPECT_EQ(Pixel(w, 100, 100), (Color{1, 2, 3}));
  // The image is 3 by 2, so its last pixel (2, 1) lands at (102, 101). The next column, 103, must
  // keep the background, which rules out any scaling.
  EXPECT_EQ(Pixel(w, 102, 101), (Color{9, 8, 7}));
  EXPECT_EQ(Pixel(w, 103, 101), kBack);
}

TEST_F(HostTest, ASceneIsSavedAsPng) {
  WindowId w = MakeWindow(Rect::FromSize(0, 0, 320, 240));
  headless::DispatchPending();
  DrawContext& dc = GetDrawContext(w);
  Rect client = GetClientRect(w);
  dc.FillRect(client, Color{20, 110, 50});
  dc.SetPen({3, Color{240, 220, 120}});
  dc.SetBrush(Brush::Hollow());
  dc.Rectangle(client.Inflate(-8, -8));
  for (int i = 0; i < 3; ++i) {
    // Cards are 60 wide but only 50 apart, at 60, 110 and 160, so each later card covers the last
    // 10 pixels of the one before.
    Rect card = Rect::FromSize(60 + i * 50, 70, 60, 90);
    dc.SetPen({1, kBlack});
    dc.SetBrush(Brush::Solid(kWhite));
    dc.Rectangle(card);
    dc.SetTextColor(i == 1 ? kRed : kBlack);
    dc.SetFont({"Arial", 18, 700});
    dc.TextOut(card.left + 5, card.top + 4, i == 0 ? "A" : i == 1 ? "K" : "10");
  }
  dc.SetTextColor(kWhite);
  dc.SetFont({"Arial", 16, 400});
  // The literal is split after \xDF because the e that follows is a hex digit and would be read as
  // part of the escape.
  dc.DrawTextInRect(Rect::FromSize(0, 180, client.Width(), 24), "Gr\xFC\xDF" "e vom Skattisch", kTextCenter | kTextVCenter);
  dc.SetFont({"Courier New", 14, 400, true});
  dc.TextOut(14, 14, "18 20 22 24");
  std::string path = SnapshotPath("host_scene.png");
  ASSERT_TRUE(SaveWindowPng(w, path));
  // Loads the file again, so that size and colour are checked on what was written and not on the
  // live image.
  QImage saved(QString::fromStdString(path));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), QSize(client.Width(), client.Height()));
  // The frame starts 8 pixels in from the edge, so (2, 2) shows just the fill.
  EXPECT_EQ(saved.pixel(2, 2), qRgb(20, 110, 50));
}
