/*
 * Directs pen, text, rectangle and bitmap drawing to one current port, which is either a window's
 * context or a context passed to BeginDrawingToDC. SetCurrentPort picks the window and swaps fonts
 * through a table of known windows; the drawing calls then fetch the context through CurrentDc and
 * do not draw when there is none. Pen and font are shared state outside the contexts, and a font
 * change reaches a context only when text is next measured or drawn. InitGraphics must run first,
 * as it resets this state and registers the main window.
 */
#include "platform/ports.h"

#include <array>
#include <cstring>
#include <vector>

#include "host/loop.h"
#include "host/window.h"
#include "platform/core/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/random.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"

namespace platform {
namespace {

// A window id of 0 marks a free slot. savedFont holds the font to bring back when the window
// becomes current again.
struct PortEntry {
  host::WindowId window = 0;
  DrawContext* dc = nullptr;
  LogFont savedFont;
};

// While redirected is set, currentDc belongs to the caller of BeginDrawingToDC and has nothing to
// do with current, so the window checks must not clear it.
struct PortTable {
  host::WindowId current = 0;
  DrawContext* currentDc = nullptr;
  bool redirected = false;
  int count = 0;  // never shrinks
  std::array<PortEntry, kPortTableSize> entries;
};

// The position is kept here and not in a context, so it carries over when the port changes.
struct PenState {
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 1;
  host::Color fore = host::kBlack;
  host::Color frame = host::kBlack;
};

// Declared ahead because the member initialisers of FontRecord call it.
LogFont FamilyFont(const char* face);

struct FontRecord {
  bool present = false;
  std::vector<std::string> families;
  LogFont current = FamilyFont("Courier New");
  LogFont courier = FamilyFont("Courier New");
  LogFont arial = FamilyFont("Arial");
};

PortTable gPorts;
PenState gPen;
FontRecord gFonts;
// Forces the next ApplyTextFont to set font and text background even if the context already
// reports the same font.
bool gFontDirty = true;

LogFont FamilyFont(const char* face) {
  LogFont f;
  f.face = face;
  f.height = 16;
  return f;
}

// The context of a window, while the window lives.
DrawContext* ContextOf(host::WindowId window) {
  return host::IsWindow(window) ? &host::GetDrawContext(window) : nullptr;
}

// The entries of destroyed windows are free again.
void DropDeadEntries() {
  for (int i = 0; i < gPorts.count; ++i) {
    PortEntry& e = gPorts.entries[i];
    // Resetting the entry makes the slot reusable without moving the others, so slot numbers stay
    // valid.
    if (e.window != 0 && !host::IsWindow(e.window)) e = PortEntry{};
  }
  if (gPorts.current != 0 && !host::IsWindow(gPorts.current)) {
    gPorts.current = 0;
    if (!gPorts.redirected) gPorts.currentDc = nullptr;
  }
}

// Searching for window 0 finds a free slot. Starting at 1 leaves out slot 0, whose font is not
// restored on a port change.
int FindEntry(host::WindowId window, int from) {
  for (int i = from; i < gPorts.count; ++i) {
    if (gPorts.entries[i].window == window) return i;
  }
  return -1;
}

bool IsActive(host::WindowId window) {
  return host::GetActiveWindow() == host::GetTopLevel(window);
}

void Activate(host::WindowId window) {
  const host::WindowId top = host::GetTopLevel(window);
  // A window disabled under a modal dialog stays behind it: drawing on the
  // table while a dialog is open must not take the keyboard from the dialog.
  if (top != 0 && host::GetActiveWindow() != top && host::IsVisible(top) && host::IsEnabled(top)) {
    host::SetActiveWindow(top);
  }
}

// Checks the window at every use, because it may have been destroyed since it became current; its
// context pointer must not be used after that.
DrawContext* CurrentDc() {
  if (gPorts.currentDc != nullptr && !gPorts.redirected && !host::IsWindow(gPorts.current)) {
    gPorts.currentDc = nullptr;
    gPorts.current = 0;
  }
  return gPorts.currentDc;
}

// Fills the gaps of a LogFont: an empty face, a height of 0 or a weight of 0 become Courier New,
// 16 and 400.
host::Font HostFont(const LogFont& f) {
  host::Font font;
  font.family = f.face.empty() ? "Courier New" : f.face;
  font.height = f.height > 0 ? f.height : 16;
  font.weight = f.weight > 0 ? f.weight : 400;
  font.italic = f.italic;
  font.underline = f.underline;
  font.strikeOut = f.strikeOut;
  return font;
}

// Draws a text with its top at the pen's baseline position.
void TextAtPen(DrawContext* dc, std::string_view text) {
  ApplyTextFont(dc);
  // With the pen at y 100 and a font height of 16 the text starts at 87. The pen then moves right
  // by the text width, so successive calls continue the line.
  const int top = gPen.y - gFonts.current.height + 3;
  dc->TextOut(gPen.x, top, text, host::TextAlign::Top);
  gPen.x = static_cast<int16_t>(gPen.x + dc->TextWidth(text));
}

}  // namespace

// Does nothing during redirection, so code that selects its window while drawing into another
// context cannot divert the output.
void SetCurrentPort(host::WindowId window) {
  if (gPorts.redirected || window == 0 || !host::IsWindow(window)) return;
  // Dead windows go first, so that their slots can be reused and a dead current port is not
  // treated as the previous one below.
  DropDeadEntries();
  if (window == gPorts.current) {
    const int i = FindEntry(window, 0);
    if (i >= 0) {
      gPorts.currentDc = gPorts.entries[i].dc;
      gPorts.entries[i].savedFont = gFonts.current;
      if (!IsActive(window)) {
        Activate(window);
        // The context is fetched again after activation and stored in the entry, so that table and
        // current context agree.
        gPorts.entries[i].dc = ContextOf(window);
        gPorts.currentDc = gPorts.entries[i].dc;
        gFontDirty = true;
      }
    } else {
      // The current window can lack an entry when the table was full or ReleasePortDC gave its
      // slot up.
      gPorts.currentDc = ContextOf(window);
    }
    return;
  }

  Activate(window);
  // The outgoing window's font must be saved before the font of the new one replaces it.
  if (gPorts.current != 0) {
    const int previous = FindEntry(gPorts.current, 1);
    if (previous >= 0) gPorts.entries[previous].savedFont = gFonts.current;
  }
  gPorts.current = window;
  gFontDirty = true;

  const int known = FindEntry(window, 0);
  if (known >= 0) {
    gPorts.currentDc = gPorts.entries[known].dc;
    // Slot 0, the first window registered after InitGraphics, takes over the font in force instead
    // of getting an old one back.
    if (known != 0) gFonts.current = gPorts.entries[known].savedFont;
    return;
  }
  DrawContext* dc = ContextOf(window);
  int slot = -1;
  // Freed slots are used before the table grows, since count never goes down.
  for (int i = 0; i < gPorts.count; ++i) {
    if (gPorts.entries[i].window == 0) {
      slot = i;
      break;
    }
  }
  if (slot < 0 && gPorts.count < kPortTableSize) slot = gPorts.count++;
  gPorts.currentDc = dc;
  if (slot < 0) {
    // All 40 ports in use: the window is drawn on without an entry.
    Beep(1);
    Beep(1);
    return;
  }
  gPorts.entries[slot].window = window;
  gPorts.entries[slot].dc = dc;
  if (slot != 0) gPorts.entries[slot].savedFont = gFonts.current;
}

void GetCurrentPort(host::WindowId* window) {
  if (window != nullptr) *window = CurrentPortWindow();
}

host::WindowId CurrentPortWindow() {
  if (gPorts.current != 0 && !host::IsWindow(gPorts.current)) return 0;
  return gPorts.current;
}

DrawContext* GetCurrentDC() { return CurrentDc(); }

// Redirections do not nest: a second call beeps and replaces the context, and a single
// EndDrawingToDC ends both.
void BeginDrawingToDC(DrawContext* dc) {
  if (gPorts.redirected) Beep(1);
  gPorts.redirected = true;
  gPorts.currentDc = dc;
  gFontDirty = true;
}

// The former window does not come back by itself. Until SetCurrentPort is called again there is no
// context and drawing calls have no visible effect.
void EndDrawingToDC() {
  gPorts.redirected = false;
  gPorts.current = 0;
  gPorts.currentDc = nullptr;
}

bool IsDrawingRedirected() { return gPorts.redirected; }

// Frees the slot only. If the window is the current port it stays so, and drawing on it continues
// without an entry.
void ReleasePortDC(host::WindowId window) {
  const int i = FindEntry(window, 0);
  if (i < 0) return;
  gPorts.entries[i].window = 0;
  gPorts.entries[i].dc = nullptr;
}

int PortTableCount() { return gPorts.count; }

host::WindowId PortEntryWindow(int i) {
  return i >= 0 && i < gPorts.count ? gPorts.entries[i].window : 0;
}

void HideWindow(host::WindowId window) { host::ShowWindow(window, host::Show::Hide); }
host::WindowId GetFrontWindow() { return host::GetActiveWindow(); }
void BringWindowToFront(host::WindowId window) { host::BringToTop(window); }

void GetWindowTitle(host::WindowId window, char* buffer) {
  if (buffer == nullptr) return;
  const std::string title = host::GetWindowText(window);
  // The title is cut to 255 bytes, so the buffer must have room for 256 with the terminator.
  const size_t length = title.size() < 255 ? title.size() : 255;
  std::memcpy(buffer, title.data(), length);
  buffer[length] = '\0';
}

void SetWindowTitle(host::WindowId window, std::string_view text) {
  host::SetWindowText(window, text.substr(0, 255));
}

// Still reaches the current window during redirection, whereas ValidatePortRect does nothing then.
void InvalidatePortRect(int, const Rect& rect) {
  if (CurrentPortWindow() != 0) host::InvalidateRect(gPorts.current, &rect, true);
}

void ValidatePortRect(int, const Rect& rect) {
  if (!gPorts.redirected && CurrentPortWindow() != 0) host::ValidateRect(gPorts.current, &rect);
}

void ClipToRect(const Rect& rect) {
  if (DrawContext* dc = CurrentDc()) dc->SetClipRect(rect);
}

void ShowArrowCursor() {}

void PenMoveTo(int16_t x, int16_t y) {
  gPen.x = x;
  gPen.y = y;
}

void PenLineTo(int16_t x, int16_t y) {
  if (DrawContext* dc = CurrentDc()) {
    dc->MoveTo(gPen.x, gPen.y);
    dc->LineTo(x, y);
  }
  // The pen moves even without a context, so later relative output starts from the same place
  // either way.
  gPen.x = x;
  gPen.y = y;
}

void PenLineToColored(int16_t x, int16_t y) {
  if (DrawContext* dc = CurrentDc()) {
    // The window's context outlives this call, so pen and raster mode are put back for whoever
    // draws next.
    const host::Pen previousPen = dc->pen();
    const host::RasterMode previousMode = dc->rasterMode();
    dc->SetPen(host::Pen{gPen.width, gPen.fore, false});
    dc->SetRasterMode(host::RasterMode::Copy);
    dc->MoveTo(gPen.x, gPen.y);
    dc->LineTo(x, y);
    dc->SetPen(previousPen);
    dc->SetRasterMode(previousMode);
  }
  gPen.x = x;
  gPen.y = y;
}

void SetPenSize(int16_t width, int16_t) { gPen.width = width; }

host::Point PenLocation() { return host::Point{gPen.x, gPen.y}; }

void SetForeColor(const RgbColor& c) {
  // Only the low byte of each part counts: 255 stays 255, while 256 becomes 0. GetForeColor
  // returns these reduced values.
  gPen.fore = host::Color{uint8_t(c.red & 0xFF), uint8_t(c.green & 0xFF), uint8_t(c.blue & 0xFF)};
}

void GetForeColor(int, RgbColor* c) {
  if (c == nullptr) return;
  c->red = gPen.fore.red;
  c->green = gPen.fore.green;
  c->blue = gPen.fore.blue;
}

void SetRGB(RgbColor* c, uint16_t red, uint16_t green, uint16_t blue) {
  if (c == nullptr) return;
  c->red = red;
  c->green = green;
  c->blue = blue;
}

void PaintRectBlack(const Rect& rect) {
  if (DrawContext* dc = CurrentDc()) dc->FillRect(rect, host::Brush::Solid(host::kBlack));
}

void EraseRect(const Rect& rect) {
  if (DrawContext* dc = CurrentDc()) dc->FillRect(rect, host::Brush::Solid(host::kWhite));
}

void FillRectBackground(const Rect& rect) {
  if (DrawContext* dc = CurrentDc()) dc->FillRect(rect, host::Brush::Solid(kBackgroundColor));
}

void FrameRectPen(const Rect& rect) {
  DrawContext* dc = CurrentDc();
  if (dc == nullptr) return;
  // Widths up to 1 take the plain black frame. Wider ones go through Rectangle with a hollow
  // brush, which leaves the inside unfilled, and then restore all three settings.
  if (gPen.width <= 1) {
    dc->FrameRect(rect, host::kBlack, 1);
    return;
  }
  const host::Pen previousPen = dc->pen();
  const host::Brush previousBrush = dc->brush();
  const host::RasterMode previousMode = dc->rasterMode();
  dc->SetPen(host::Pen{gPen.width, gPen.frame, false});
  dc->SetBrush(host::Brush::Hollow());
  dc->SetRasterMode(host::RasterMode::Xor);
  dc->Rectangle(rect);
  dc->SetPen(previousPen);
  dc->SetBrush(previousBrush);
  dc->SetRasterMode(previousMode);
}

// Changes the face but carries size and style over from the current font. Numbers other than 0 and
// 3 report a message and leave the font as it is.
void SetTextFont(int16_t font) {
  const LogFont* family = nullptr;
  if (font == 0) family = &gFonts.courier;
  if (font == 3) family = &gFonts.arial;
  if (family == nullptr) {
    DebugMessage("Font ist unbekannt! ", font);
    return;
  }
  LogFont next = *family;
  next.height = gFonts.current.height;
  next.width = gFonts.current.width;
  next.weight = gFonts.current.weight;
  next.italic = gFonts.current.italic;
  next.underline = gFonts.current.underline;
  next.strikeOut = gFonts.current.strikeOut;
  gFonts.current = next;
  gFontDirty = true;
}

void SetTextSize(int16_t size) {
  // Size 12 gives height 16. Sizes below 10 get one more, so 9 and 10 both give 14.
  gFonts.current.height = size + 4 + (size < 10 ? 1 : 0);
  gFonts.current.width = 0;
  gFontDirty = true;
}

// The bits add up, so 3 is bold and italic, and 0 clears all four. The plain weight of 0 turns
// into 400 in HostFont.
void SetTextFace(int16_t style) {
  gFonts.current.weight = (style & 1) != 0 ? 700 : 0;
  gFonts.current.italic = (style & 2) != 0;
  gFonts.current.underline = (style & 4) != 0;
  gFonts.current.strikeOut = (style & 8) != 0;
  gFontDirty = true;
}

const LogFont& CurrentLogFont() { return gFonts.current; }

void ApplyTextFont(DrawContext* dc) {
  if (dc == nullptr) return;
  // Every window keeps its own context, so the font is set whenever it
  // differs from what the context holds, not only after a change here.
  const host::Font font = HostFont(gFonts.current);
  if (gFontDirty || !(dc->font() == font)) {
    dc->SetFont(font);
    dc->SetTextBackground(false, kBackgroundColor);
    gFontDirty = false;
  }
}

// Sets the current font first, because the width depends on it; without a context the answer is 0.
int16_t StringWidth(std::string_view text) {
  DrawContext* dc = CurrentDc();
  if (dc == nullptr) return 0;
  ApplyTextFont(dc);
  if (!text.empty() && text.front() == 'p') text.remove_prefix(1);
  return static_cast<int16_t>(dc->TextWidth(text));
}

void DrawCharAtPen(char ch) {
  if (DrawContext* dc = CurrentDc()) TextAtPen(dc, std::string_view(&ch, 1));
}

void DrawStringAtPen(const char* text, bool isLengthPrefixed) {
  if (text == nullptr) return;
  DrawContext* dc = CurrentDc();
  if (dc == nullptr) return;
  if (isLengthPrefixed) {
    // The first byte is the length and no terminator is needed. The unsigned cast keeps lengths
    // above 127 from turning negative.
    TextAtPen(dc, std::string_view(text + 1, static_cast<uint8_t>(text[0])));
  } else {
    TextAtPen(dc, std::string_view(text));
  }
}

void DrawTextInRect(std::string_view text, const Rect& rect) {
  if (DrawContext* dc = CurrentDc()) {
    ApplyTextFont(dc);
    dc->DrawTextInRect(rect, text, host::kTextSingleLine | host::kTextBottom);
  }
  // The pen advances by the width of the rectangle, not of the text, and does so even when nothing
  // was drawn.
  gPen.x = static_cast<int16_t>(gPen.x + rect.Width());
}

void DrawWrappedText(std::string_view text, const Rect& rect) {
  if (DrawContext* dc = CurrentDc()) {
    ApplyTextFont(dc);
    dc->DrawTextInRect(rect, text, host::kTextWordBreak);
  }
  gPen.x = static_cast<int16_t>(gPen.x + rect.Width());
}

Picture* LoadBitmapResource(DrawContext* dc, int16_t id, bool withPalette) {
  return BitmapFromDib(dc, ProgramModule()->FindBitmap(id), withPalette);
}

// Decodes the bytes into a new Picture that the caller owns; empty or undecodable data gives null.
// Context and palette flag have no influence.
Picture* BitmapFromDib(DrawContext*, std::span<const uint8_t> resource, bool) {
  if (resource.empty()) return nullptr;
  QImage image;
  if (!image.loadFromData(resource.data(), static_cast<int>(resource.size()))) return nullptr;
  return new Picture{std::move(image)};
}

void DrawBitmap(DrawContext* dc, const Picture* bitmap, int x, int y) {
  if (dc == nullptr || bitmap == nullptr) return;
  dc->DrawImage(x, y, bitmap->image);
}

void DrawBitmapInWindow(host::WindowId window, const Picture* bitmap, int x, int y) {
  // Window 0 means the current port. A destroyed window yields a null context, so nothing is drawn
  // instead of falling back to the current port.
  DrawBitmap(window != 0 ? ContextOf(window) : CurrentDc(), bitmap, x, y);
}

void DrawPictureAt(const Picture* bitmap, const Rect& rect) {
  DrawBitmap(CurrentDc(), bitmap, rect.left, rect.top);
}

void DrawPictureOn(host::WindowId window, const Picture* bitmap, int x, int y) {
  DrawBitmapInWindow(window, bitmap, x, y);
}

void DrawItemBitmap(int, const Picture* bitmap, host::WindowId item) {
  DrawBitmap(ContextOf(item), bitmap, 0, 0);
}

// A null bitmap gives an empty rectangle, so the caller does not keep old values.
void GetPictureRect(const Picture* bitmap, Rect* rect) {
  if (rect == nullptr) return;
  *rect = bitmap == nullptr ? Rect{} : Rect{0, 0, bitmap->image.width(), bitmap->image.height()};
}

// Answers whether the bitmap exists; no palette object is made, which is why FreePalette has
// nothing to release.
bool CreatePaletteFromBitmap(int16_t id, DrawContext*) {
  return !ProgramModule()->FindBitmap(id).empty();
}

void UsePalette(DrawContext* dc) {
  if (dc != nullptr) dc->RealizePalette();
}

void FreePalette() {}

// Templates come from the same bundle as the strings, so one installed with SetStringResources
// replaces the dialogs too. A missing procedure or an unknown template gives -1 without opening
// anything.
int RunModalDialog(host::WindowId owner, int templateId, host::DialogProc procedure,
                   intptr_t parameter) {
  if (!procedure) return -1;
  for (const auto& dialog : StringResources()->dialogs) {
    if (dialog.id == templateId) return host::RunModalDialog(dialog, owner, std::move(procedure), parameter);
  }
  return -1;
}

void InitGraphics(host::WindowId mainWindow) {
  ScreenRect = host::ScreenRect();
  gPen = PenState{};
  gPorts = PortTable{};
  gFonts = FontRecord{};
  gFonts.present = true;
  gFonts.families = {"Courier New", "Arial"};
  gFonts.courier = FamilyFont("Courier New");
  gFonts.arial = FamilyFont("Arial");
  gFonts.current = gFonts.courier;
  gFontDirty = true;
  // Must follow the resets above: with the table empty, a living main window gets slot 0 and
  // starts with Courier New.
  SetCurrentPort(mainWindow);
  SetAlertOwner(mainWindow);
  SetPictureProvider(&WindowPictureProvider());
  SeedRandom(host::NowMs());
}

// Afterwards there is no current port, so drawing calls find no context until InitGraphics and
// SetCurrentPort have run again.
void ExitGraphics() {
  gFonts = FontRecord{};
  gPorts = PortTable{};
  gFontDirty = true;
}

// The span looks into the font record, so it must not be kept across InitGraphics or ExitGraphics,
// which replace the list.
std::span<const std::string> FontFamilies() { return gFonts.families; }

}  // namespace platform
