// Drawing ports in the manner of the classic toolbox: a current port (a
// window) with a pen, a text font and a fore colour. A table of 40 ports
// keeps each window's drawing context and its saved text font; switching
// the port brings back the font that window used last. Text fonts are
// Courier New (0) and Arial (3).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "host/dialog.h"
#include "host/draw.h"
#include "platform/core/geometry.h"
#include "platform/resources.h"

namespace platform {

inline constexpr int kPortTableSize = 40;

// The text font a port remembers (the system's logical font record).
struct LogFont {
  int height = 16;  // cell height in pixels
  int width = 0;
  int weight = 400;  // 0 or 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::string face = "Courier New";
  friend bool operator==(const LogFont&, const LogFont&) = default;
};

// A colour of three 16-bit components; the low byte of each is used.
struct RgbColor {
  uint16_t red = 0;
  uint16_t green = 0;
  uint16_t blue = 0;
};

using DrawContext = host::DrawContext;

// Ports.
void SetCurrentPort(host::WindowId window);
void GetCurrentPort(host::WindowId* window);
host::WindowId CurrentPortWindow();
// The current drawing context (also while redirected); null when none.
DrawContext* GetCurrentDC();
// Drawing goes to dc (a paint context) until EndDrawingToDC; the current
// port does not change meanwhile. A second call without End beeps.
void BeginDrawingToDC(DrawContext* dc);
// Leaves no current port and no current context.
void EndDrawingToDC();
bool IsDrawingRedirected();
// Forgets the window's cached context and clears its entry.
void ReleasePortDC(host::WindowId window);
int PortTableCount();
// The window of entry i (0 when free) and its saved font.
host::WindowId PortEntryWindow(int i);

void HideWindow(host::WindowId window);
host::WindowId GetFrontWindow();
void BringWindowToFront(host::WindowId window);
// At most 255 characters; the buffer holds at least 256 bytes.
void GetWindowTitle(host::WindowId window, char* buffer);
void SetWindowTitle(host::WindowId window, std::string_view text);
void InvalidatePortRect(int ignored, const Rect& rect);
void ValidatePortRect(int ignored, const Rect& rect);
void ClipToRect(const Rect& rect);
void ShowArrowCursor();

// Pen and shapes on the current context.
void PenMoveTo(int16_t x, int16_t y);
void PenLineTo(int16_t x, int16_t y);
void PenLineToColored(int16_t x, int16_t y);
void SetPenSize(int16_t width, int16_t height);
host::Point PenLocation();
void SetForeColor(const RgbColor& colour);
void GetForeColor(int ignored, RgbColor* colour);
void SetRGB(RgbColor* colour, uint16_t red, uint16_t green, uint16_t blue);
void PaintRectBlack(const Rect& rect);
void EraseRect(const Rect& rect);
void FillRectBackground(const Rect& rect);
void FrameRectPen(const Rect& rect);

inline constexpr host::Color kBackgroundColor{0xEF, 0xEF, 0xEF};

// Text.
void SetTextFont(int16_t font);
void SetTextSize(int16_t size);
void SetTextFace(int16_t style);
const LogFont& CurrentLogFont();
// Makes the current font the context's when it changed since.
void ApplyTextFont(DrawContext* dc);
int16_t StringWidth(std::string_view text);
void DrawCharAtPen(char ch);
void DrawStringAtPen(const char* text, bool isLengthPrefixed = false);
void DrawTextInRect(std::string_view text, const Rect& rect);
void DrawWrappedText(std::string_view text, const Rect& rect);

// Bitmaps (Pictures; release them with ReleaseResource(p, 2)).
Picture* LoadBitmapResource(DrawContext* dc, int16_t id, bool withPalette);
Picture* BitmapFromDib(DrawContext* dc, std::span<const uint8_t> resource, bool withPalette);
void DrawBitmap(DrawContext* dc, const Picture* bitmap, int x, int y);
void DrawBitmapInWindow(host::WindowId window, const Picture* bitmap, int x, int y);
void DrawPictureAt(const Picture* bitmap, const Rect& rect);
// The picture into a window's own context at (x, y).
void DrawPictureOn(host::WindowId window, const Picture* bitmap, int x, int y);
void DrawItemBitmap(int ignored, const Picture* bitmap, host::WindowId item);
void GetPictureRect(const Picture* bitmap, Rect* rect);

// Palettes: the display is true colour, so there is never a palette to
// build; the calls keep the callers' shape.
bool CreatePaletteFromBitmap(int16_t id, DrawContext* dc);
void UsePalette(DrawContext* dc);
void FreePalette();

// A modal dialog from the program's dialog templates; -1 when there is no
// such template or no procedure.
int RunModalDialog(host::WindowId owner, int templateId, host::DialogProc procedure,
                   intptr_t parameter = 0);

// On the main window's creation: screen, pen, fonts, the first port, the
// seed of Random, the pictures of the settings object, the alerts' owner.
void InitGraphics(host::WindowId mainWindow);
// Frees the fonts and forgets every port.
void ExitGraphics();

// Families the graphics found and kept (Courier New and Arial).
std::span<const std::string> FontFamilies();

}  // namespace platform
