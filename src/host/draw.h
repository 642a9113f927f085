// Drawing: one drawing context per window over its backing image
// (QImage, drawn with QPainter in every backend). The program may draw
// whenever it likes; what it draws is what the window shows.
#pragma once

#include <QImage>
#include <QRegion>
#include <QFont>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/types.h"

namespace host {

using Region = QRegion;

QRect ToQRect(const Rect& r);
Rect FromQRect(const QRect& r);

enum class RasterMode {
  Copy,  // the pen or brush colour
  Xor,   // destination xor colour; drawing twice restores the picture
  Not,   // destination inverted; the colour is not used
};

struct Pen {
  int width = 1;
  Color color = kBlack;
  bool none = false;  // draws no outline
};

struct Brush {
  bool hollow = false;  // fills nothing
  Color color = kWhite;
  static Brush Solid(Color c) { return {false, c}; }
  static Brush Hollow() { return {true, kWhite}; }
};

// Answers of kMsgCtlColorDialog / kMsgCtlColorStatic: 0 = default.
intptr_t BrushCode(const Brush& brush);
Brush BrushFromCode(intptr_t code, const Brush& fallback);

// A font by family ("Arial", "Courier New"; other names fall back to
// Arial), cell height in pixels (ascent + descent), weight (400 normal,
// 700 bold) and styles.
struct Font {
  std::string family = "Arial";
  int height = 16;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  friend bool operator==(const Font&, const Font&) = default;
};

struct FontMetrics {
  int height = 0;   // ascent + descent
  int ascent = 0;
  int descent = 0;
  int averageWidth = 0;
};

// Loads Liberation Sans / Liberation Mono from the system's font folder
// (fonts-liberation) for "Arial" / "Courier New". Called by the backends
// on start; false when the files are missing.
bool InitFonts();
QFont ToQFont(const Font& font);
FontMetrics MeasureFont(const Font& font);
int TextWidth(const Font& font, std::string_view text);  // Windows-1252

// Where TextOut places the y coordinate.
enum class TextAlign { Top, Baseline, Bottom };

// DrawTextInRect flags.
enum : uint32_t {
  kTextLeft = 0,
  kTextCenter = 1u << 0,
  kTextRight = 1u << 1,
  kTextTop = 0,
  kTextVCenter = 1u << 2,
  kTextBottom = 1u << 3,
  kTextSingleLine = 1u << 4,
  kTextWordBreak = 1u << 5,
};

class DrawContext {
 public:
  explicit DrawContext(WindowId window);
  WindowId window() const { return window_; }

  // Tools and modes.
  void SetPen(const Pen& pen) { state_.pen = pen; }
  const Pen& pen() const { return state_.pen; }
  void SetBrush(const Brush& brush) { state_.brush = brush; }
  const Brush& brush() const { return state_.brush; }
  void SetRasterMode(RasterMode mode) { state_.mode = mode; }
  RasterMode rasterMode() const { return state_.mode; }
  void SetFont(const Font& font) { state_.font = font; }
  const Font& font() const { return state_.font; }
  void SetTextColor(Color c) { state_.textColor = c; }
  Color textColor() const { return state_.textColor; }
  // Text background: transparent (default) or filled with the colour.
  void SetTextBackground(bool opaque, Color c = kWhite) {
    state_.textOpaque = opaque;
    state_.textBackground = c;
  }

  // Lines with the pen, in the raster mode. LineTo leaves out the end
  // point, so that a polyline drawn in Xor sets each pixel once.
  void MoveTo(int x, int y) { state_.penPos = {x, y}; }
  void LineTo(int x, int y);
  Point penPosition() const { return state_.penPos; }

  // Shapes; right and bottom edges are outside.
  void FillRect(const Rect& r, Color c);        // in the raster mode
  void FillRect(const Rect& r, const Brush& b);  // hollow fills nothing
  // A frame of `width` pixels inside the rectangle, in the raster mode.
  void FrameRect(const Rect& r, Color c, int width = 1);
  // Outline with the pen (inside the rectangle) and filled with the brush.
  void Rectangle(const Rect& r);
  void Ellipse(const Rect& r);
  void InvertRect(const Rect& r);
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;

  // Text (Windows-1252) in the font and text colour, Copy mode.
  void TextOut(int x, int y, std::string_view text, TextAlign align = TextAlign::Top);
  int TextWidth(std::string_view text) const;
  FontMetrics GetFontMetrics() const;
  void DrawTextInRect(const Rect& r, std::string_view text, uint32_t flags);

  // Pictures 1:1 at (x, y), whole or the source part.
  void DrawImage(int x, int y, const QImage& image);
  void DrawImage(int x, int y, const QImage& image, const Rect& source);

  // Clipping (client coordinates). Without a clip the whole image is open.
  void SetClipRect(const Rect& r);
  void SetClipRegion(const Region& region);
  void ClearClip();
  bool HasClip() const { return state_.hasClip; }
  // Copies the clip region; false when there is none.
  bool GetClipRegion(Region* out) const;
  void ExcludeClipRect(const Rect& r);
  void IntersectClipRect(const Rect& r);
  Rect GetClipBox() const;
  // Saves the whole state; Restore(-1) takes back the last saved one, a
  // positive level returns to that Save's state.
  int Save();
  bool Restore(int level = -1);

  // Palette calls of palette devices; nothing to do on true colour.
  void RealizePalette() {}
  void SelectPalette() {}

  // Used by BeginPaint / EndPaint: the paint clip narrows every drawing.
  void SetPaintClip(const Region* region);

 private:
  struct State {
    Pen pen;
    Brush brush;
    RasterMode mode = RasterMode::Copy;
    Font font;
    Color textColor = kBlack;
    bool textOpaque = false;
    Color textBackground = kWhite;
    Point penPos;
    bool hasClip = false;
    Region clip;
  };
  template <typename F>
  void Paint(F&& draw);
  Region EffectiveClip(const QRect& bounds) const;

  WindowId window_;
  State state_;
  std::vector<State> saved_;
  bool hasPaintClip_ = false;
  Region paintClip_;
};

// The window's drawing context (one per window, kept while it lives).
DrawContext& GetDrawContext(WindowId window);
// Starts painting: the context is clipped to the invalid region, which
// becomes valid; erases it first when the invalidation asked for it.
// `paintRect` receives the bounding box of what is to be painted.
DrawContext& BeginPaint(WindowId window, Rect* paintRect = nullptr);
void EndPaint(WindowId window);

// Texts drawn while a recording runs, for the tests that check that every
// text is readable: where its ink lies and how its colour stands against
// the picture it was drawn on.
struct DrawnText {
  WindowId window = 0;
  std::string text;  // Windows-1252
  Rect ink;          // client coordinates of the window
  Color color;
  int samples = 0;      // background pixels under the ink, before the text
  int poorContrast = 0;  // of those, the ones too close to the text colour
};
// Starts (dropping what was recorded) or stops the recording.
void RecordDrawnTexts(bool on);
const std::vector<DrawnText>& DrawnTexts();
// Contrast ratio of two colours (1 to 21) by their relative luminance.
double ContrastRatio(Color a, Color b);

// The window's own backing image (client size).
const QImage& WindowImage(WindowId window);
// The window as it shows: its image with its visible children and dialog
// items drawn over it (items as simple pictures of their controls).
QImage RenderWindow(WindowId window);
bool SaveWindowPng(WindowId window, const std::string& path);

}  // namespace host
