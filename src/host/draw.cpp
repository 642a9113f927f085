// Drawing contexts over the windows' backing images, fonts and snapshots.
#include "host/draw.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <map>

#include "host/internal.h"
#include "host/text.h"

namespace host {
using namespace detail;

// Draws lines, shapes, text and pictures into a window's backing image, and renders a window with
// its children into one picture. Drawing calls hand a lambda to Paint, which finds the window
// anew, sets up a QPainter with the clip, runs the lambda and tells the backend. The pixels
// touched are limited by two clips: the program's own, kept in the saved state, and the paint clip
// that BeginPaint sets and EndPaint lifts. Fonts go through a cache filled on first use, so
// InitFonts has to run before text is measured or drawn. While recording is on, text calls log
// their ink and contrast, and covering fills or pictures drop logged texts again.
QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
// Adds the width because QRect::right() is the last pixel inside, one less than the edge Rect
// holds: QRect(2, 3, 4, 5) has right() 5 but becomes right edge 6.
Rect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

intptr_t BrushCode(const Brush& brush) {
  if (brush.hollow) return 1;
  // Bit 24 marks a solid colour, which keeps black (0x1000000) apart from 0 for the default and a
  // colour value of 1 (0x1000001) apart from 1 for hollow.
  return intptr_t(0x1000000u | brush.color.Rgb());
}

Brush BrushFromCode(intptr_t code, const Brush& fallback) {
  if (code == 1) return Brush::Hollow();
  // Everything above the low 24 bits must equal the marker exactly; other codes, 0 among them,
  // give the fallback.
  if ((uintptr_t(code) & ~uintptr_t(0xFFFFFF)) == 0x1000000u) return Brush::Solid(Color::FromRgb(uint32_t(code) & 0xFFFFFF));
  return fallback;
}

// ---- fonts ----

namespace {

// Family names used until InitFonts replaces them with the names the loaded files report.
QString g_sans = QStringLiteral("Liberation Sans");
QString g_mono = QStringLiteral("Liberation Mono");

// Reduces any requested family to one of two: the Courier names and Liberation Mono give the
// fixed-width face, every other name the sans face. Case and surrounding blanks do not matter.
QString FamilyFor(const std::string& family) {
  QString f = QString::fromUtf8(Cp1252ToUtf8(family)).trimmed();
  if (f.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0 ||
      f.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0 ||
      f.compare(QLatin1String("Liberation Mono"), Qt::CaseInsensitive) == 0) {
    return g_mono;
  }
  return g_sans;
}

struct FontEntry {
  QFont font;
  FontMetrics metrics;
};

// Builds the Qt font and its metrics once per distinct font description. The returned reference
// stays valid while more fonts are added, since a std::map does not move its elements and nothing
// is erased here. An entry keeps the family that was current when it was built, so a later change
// of g_sans or g_mono does not reach it.
const FontEntry& Entry(const Font& font) {
  static std::map<std::tuple<std::string, int, int, bool, bool, bool>, FontEntry> cache;
  auto key = std::make_tuple(font.family, font.height, font.weight, font.italic, font.underline, font.strikeOut);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  QString family = FamilyFor(font.family);
  // The height is the cell (ascent + descent); find the em size that gives it.
  static std::map<QString, double> ratios;
  // The ratio depends on the resolved family alone, so it is measured once per family, at 1000
  // pixels, where rounding hardly matters.
  auto r = ratios.find(family);
  if (r == ratios.end()) {
    QFont probe(family);
    probe.setPixelSize(1000);
    QFontMetricsF m(probe);
    double cell = m.ascent() + m.descent();
    r = ratios.emplace(family, cell > 0 ? 1000.0 / cell : 0.87).first;
  }
  QFont q(family);
  // With a ratio of 0.87, a cell of 16 gives 13.92 and so an em size of 14. Heights of 0 or less
  // count as 1, and the result is held to at least 1 because Qt rejects a pixel size of 0.
  q.setPixelSize(std::max(1, int(std::lround(std::max(1, font.height) * r->second))));
  // A weight of 0 or less means normal, 400; others are held to Qt's range, so 1000 becomes 900.
  q.setWeight(QFont::Weight(std::clamp(font.weight <= 0 ? 400 : font.weight, 100, 900)));
  q.setItalic(font.italic);
  q.setUnderline(font.underline);
  q.setStrikeOut(font.strikeOut);
  q.setKerning(false);
  q.setHintingPreference(QFont::PreferNoHinting);
  q.setStyleStrategy(QFont::NoAntialias);
  QFontMetrics m(q);
  FontEntry e;
  e.font = q;
  e.metrics.ascent = m.ascent();
  e.metrics.descent = m.descent();
  // Taken from the font as built, so after rounding it can differ slightly from the height asked
  // for. TextOut relies on these values to place its baseline and background.
  e.metrics.height = m.ascent() + m.descent();
  e.metrics.averageWidth = m.averageCharWidth();
  return cache.emplace(key, e).first->second;
}

}  // namespace

bool InitFonts() {
  // -1 means not tried yet, 0 that some file failed, 1 that all loaded. The answer is kept, so
  // later calls do not load the files again.
  static int result = -1;
  if (result >= 0) return result == 1;
  // Leaves the result at -1, so a call made before the application object exists can be repeated
  // once it does.
  if (!QGuiApplication::instance()) return false;
  static const char* kFiles[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                 "LiberationSans-Italic.ttf",  "LiberationSans-BoldItalic.ttf",
                                 "LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf",
                                 "LiberationMono-Italic.ttf",  "LiberationMono-BoldItalic.ttf"};
  bool all = true;
  for (const char* f : kFiles) {
    QString path = QStringLiteral("/usr/share/fonts/truetype/liberation/") + QLatin1String(f);
    int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
      // One missing file makes the answer false, but the remaining ones are still loaded and used.
      all = false;
      continue;
    }
    QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) {
      if (QLatin1String(f).startsWith(QLatin1String("LiberationSans-Regular"))) g_sans = families.first();
      if (QLatin1String(f).startsWith(QLatin1String("LiberationMono-Regular"))) g_mono = families.first();
    }
  }
  result = all ? 1 : 0;
  return all;
}

QFont ToQFont(const Font& font) { return Entry(font).font; }

FontMetrics MeasureFont(const Font& font) { return Entry(font).metrics; }

// Converts from Windows-1252 first, so the width is that of the characters and not of UTF-8 bytes.
int TextWidth(const Font& font, std::string_view text) {
  if (text.empty()) return 0;
  QFontMetrics m(Entry(font).font);
  return m.horizontalAdvance(QString::fromUtf8(Cp1252ToUtf8(text)));
}

// ---- drawing context ----

DrawContext::DrawContext(WindowId window) : window_(window) {}

// Cuts the bounds down by whichever of the two clips are set; with neither, the bounds come back
// unchanged. Paint passes the image's area, GetClipBox the client area.
Region DrawContext::EffectiveClip(const QRect& bounds) const {
  Region r(bounds);
  if (state_.hasClip) r &= state_.clip;
  if (hasPaintClip_) r &= paintClip_;
  return r;
}

template <typename F>
void DrawContext::Paint(F&& draw) {
  // The window is looked up on each call, so drawing through the context of a window that is gone
  // does nothing.
  Win* w = Find(window_);
  if (!w) return;
  LiftMovies(window_);
  QImage& image = ImageOf(*w);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  if (state_.hasClip || hasPaintClip_) {
    Region clip = EffectiveClip(image.rect());
    // With nothing open to draw on, the lambda does not run and the backend is not told.
    if (clip.isEmpty()) return;
    p.setClipRegion(clip);
  }
  draw(p);
  // The painter has to let go of the image before the backend is told about it. The area reported
  // is the whole image, whatever part was drawn.
  p.end();
  if (Backend* b = B()) b->WindowDrawn(window_, FromQRect(image.rect()));
}

namespace {

void SetMode(QPainter& p, RasterMode mode) {
  switch (mode) {
    // SourceOver blends by alpha; with the opaque colours that Q builds it simply replaces the
    // pixel.
    case RasterMode::Copy: p.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
    case RasterMode::Xor: p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case RasterMode::Not: p.setCompositionMode(QPainter::RasterOp_NotDestination); break;
  }
}

QColor Q(Color c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

void DrawContext::LineTo(int x, int y) {
  Point from = state_.penPos;
  // The pen position moves even when the pen draws nothing or the window is gone, so a chain of
  // LineTo calls keeps its shape.
  state_.penPos = {x, y};
  if (state_.pen.none) return;
  Pen pen = state_.pen;
  RasterMode mode = state_.mode;
  Paint([&](QPainter& p) {
    SetMode(p, mode);
    if (pen.width <= 1) {
      // Bresenham without the end point, one rectangle per pixel so that
      // every mode and clip applies exactly.
      int x0 = from.x, y0 = from.y;
      int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
      int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
      // The error term decides at each pixel whether to step in x, in y or in both. From (0,0) to
      // (3,1) it starts at 3 - 1 = 2 and sets (0,0), (1,0) and (2,1), stopping before (3,1). A
      // line that ends where it starts sets no pixel.
      int err = dx + dy;
      QColor c = Q(pen.color);
      while (!(x0 == x && y0 == y)) {
        p.fillRect(QRect(x0, y0, 1, 1), c);
        int e2 = 2 * err;
        if (e2 >= dy) {
          err += dy;
          x0 += sx;
        }
        if (e2 <= dx) {
          err += dx;
          y0 += sy;
        }
      }
    } else {
      QPen qp(Q(pen.color), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      p.setPen(qp);
      p.drawLine(QPoint(from.x, from.y), QPoint(x, y));
    }
  });
}

void DrawContext::FillRect(const Rect& r, Color c) {
  if (r.IsEmpty()) return;
  RasterMode mode = state_.mode;
  // Only a Copy fill replaces what was there; Xor and Not compute the new pixels from the old
  // ones, so recorded texts stay listed.
  if (mode == RasterMode::Copy) ForgetCoveredTexts(window_, ToQRect(r));
  Paint([&](QPainter& p) {
    SetMode(p, mode);
    p.fillRect(ToQRect(r), Q(c));
  });
}

void DrawContext::FillRect(const Rect& r, const Brush& b) {
  if (b.hollow) return;
  FillRect(r, b.color);
}

void DrawContext::FrameRect(const Rect& r, Color c, int width) {
  if (r.IsEmpty() || width <= 0) return;
  // Limits the band to half of each side, rounded up: width 4 on a rectangle 10 wide and 5 high
  // becomes min(4, 5, 3) = 3.
  int w = std::min({width, (r.Width() + 1) / 2, (r.Height() + 1) / 2});
  RasterMode mode = state_.mode;
  Paint([&](QPainter& p) {
    SetMode(p, mode);
    QColor q = Q(c);
    p.fillRect(QRect(r.left, r.top, r.Width(), w), q);
    if (r.Height() > w) p.fillRect(QRect(r.left, r.bottom - w, r.Width(), w), q);
    // The side strips cover just the rows between the top and bottom bands, which already hold the
    // corners. A height of 10 with a band of 2 leaves 6 rows.
    int inner = r.Height() - 2 * w;
    if (inner > 0) {
      p.fillRect(QRect(r.left, r.top + w, w, inner), q);
      if (r.Width() > w) p.fillRect(QRect(r.right - w, r.top + w, w, inner), q);
    }
  });
}

void DrawContext::Rectangle(const Rect& r) {
  if (r.IsEmpty()) return;
  int w = state_.pen.none ? 0 : std::max(1, state_.pen.width);
  // The fill is shrunk by the pen width and the frame drawn around it, so the brush does not lie
  // under the outline, which would show in Xor. When the pen takes up the whole rectangle, the
  // shrunk fill is empty and FillRect skips it.
  if (!state_.brush.hollow) FillRect(r.Inflate(-w, -w), state_.brush.color);
  if (w > 0) FrameRect(r, state_.pen.color, w);
}

void DrawContext::Ellipse(const Rect& r) {
  if (r.IsEmpty()) return;
  Pen pen = state_.pen;
  Brush brush = state_.brush;
  RasterMode mode = state_.mode;
  Paint([&](QPainter& p) {
    SetMode(p, mode);
    if (pen.none) {
      p.setPen(Qt::NoPen);
    } else {
      p.setPen(QPen(Q(pen.color), std::max(1, pen.width)));
    }
    p.setBrush(brush.hollow ? QBrush(Qt::NoBrush) : QBrush(Q(brush.color)));
    // Qt's outline with a 1-pixel pen reaches one pixel past the right and bottom of the rectangle
    // it is given. Passing 9 for a width of 10 therefore keeps the outline inside.
    p.drawEllipse(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
  });
}

void DrawContext::InvertRect(const Rect& r) {
  if (r.IsEmpty()) return;
  Paint([&](QPainter& p) {
    SetMode(p, RasterMode::Not);
    // The colour has no effect here, because the Not operation looks at the destination alone.
    // Inverting the same area twice restores it.
    p.fillRect(ToQRect(r), Qt::black);
  });
}

void DrawContext::SetPixel(int x, int y, Color c) {
  RasterMode mode = state_.mode;
  Paint([&](QPainter& p) {
    SetMode(p, mode);
    p.fillRect(QRect(x, y, 1, 1), Q(c));
  });
}

// Gives black for an unknown window or a point outside the image, which a caller cannot tell from
// a pixel that really is black.
Color DrawContext::GetPixel(int x, int y) const {
  Win* w = Find(window_);
  if (!w) return kBlack;
  QImage& image = ImageOf(*w);
  if (!image.rect().contains(x, y)) return kBlack;
  QRgb v = image.pixel(x, y);
  return Color{uint8_t(qRed(v)), uint8_t(qGreen(v)), uint8_t(qBlue(v))};
}

namespace {
bool g_recordTexts = false;
std::vector<DrawnText> g_drawnTexts;

// The sRGB curve from a channel of 0 to 255 to linear light from 0 to 1. Dark values use the
// straight part: 10 gives 0.0392 / 12.92, about 0.003.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double RelativeLuminance(QRgb c) { return 0.2126 * Linear(qRed(c)) + 0.7152 * Linear(qGreen(c)) + 0.0722 * Linear(qBlue(c)); }

}  // namespace

namespace detail {
bool RecordingDrawnTexts() { return g_recordTexts; }

// Notes a text about to be drawn, with the picture under its ink.
void NoteDrawnText(WindowId window, std::string_view text, const QRect& ink, Color color) {
  // Has to be called before the text is painted, as the samples are read from the image as it
  // stands. A text whose window is not found is still recorded, with 0 samples.
  if (!g_recordTexts) return;
  DrawnText t;
  t.window = window;
  t.text = std::string(text);
  t.ink = FromQRect(ink);
  t.color = color;
  if (Win* w = Find(window)) {
    const QImage& image = ImageOf(*w);
    // Ink beyond the image has no pixels to read, so samples can be fewer than the ink's area.
    const QRect area = ink.intersected(image.rect());
    const double text = RelativeLuminance(qRgb(color.red, color.green, color.blue));
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const double back = RelativeLuminance(image.pixel(x, y));
        const double ratio = (std::max(text, back) + 0.05) / (std::min(text, back) + 0.05);
        ++t.samples;
        // Counts over the whole ink box, gaps between letters included. Mid grey (128) on white
        // has a ratio of 1.05 / 0.266, about 3.9, and does not count as poor.
        if (ratio < 3.0) ++t.poorContrast;
      }
    }
  }
  g_drawnTexts.push_back(std::move(t));
}
// A picture or a fill drawn over texts hides those it covers whole: they
// are no longer part of what shows.
// `image` (placed at the area's corner) covers only where it is opaque.
void ForgetCoveredTexts(WindowId window, const QRect& area, const QImage* image, QPoint source) {
  if (!g_recordTexts) return;
  auto opaque = [&](QPoint p) {
    if (!image || !image->hasAlphaChannel()) return true;
    // Maps a window point to the picture's own pixel: with the area at (10,10) and source (4,0),
    // the point (12,11) reads pixel (6,1).
    const QPoint at = p - area.topLeft() + source;
    return image->rect().contains(at) && qAlpha(image->pixel(at)) == 255;
  };
  std::erase_if(g_drawnTexts, [&](const DrawnText& t) {
    const QRect ink = ToQRect(t.ink);
    // Opacity is sampled at the four corners and the centre of the ink, not at every pixel. A text
    // that is only partly inside the area stays recorded.
    return t.window == window && area.contains(ink) && opaque(ink.topLeft()) && opaque(ink.topRight()) &&
           opaque(ink.bottomLeft()) && opaque(ink.bottomRight()) && opaque(ink.center());
  });
}
}  // namespace detail

void RecordDrawnTexts(bool on) {
  g_recordTexts = on;
  // Stopping keeps the list, so the texts can be read after the recording has ended.
  if (on) g_drawnTexts.clear();
}

// Refers to the live list: drawing while a recording runs, or starting a new one, changes it under
// the caller.
const std::vector<DrawnText>& DrawnTexts() { return g_drawnTexts; }

double ContrastRatio(Color a, Color b) {
  const double la = RelativeLuminance(qRgb(a.red, a.green, a.blue));
  const double lb = RelativeLuminance(qRgb(b.red, b.green, b.blue));
  // The 0.05 added to both sides avoids a division by zero for black; white on black gives 1.05 /
  // 0.05 = 21. The order of the colours does not matter.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void DrawContext::TextOut(int x, int y, std::string_view text, TextAlign align) {
  if (text.empty()) return;
  const FontEntry& e = Entry(state_.font);
  QString s = QString::fromUtf8(Cp1252ToUtf8(text));
  int baseline = y;
  // Qt places text by its baseline. With ascent 13 and descent 3, y = 20 becomes 33 for Top and 17
  // for Bottom.
  if (align == TextAlign::Top) baseline = y + e.metrics.ascent;
  if (align == TextAlign::Bottom) baseline = y - e.metrics.descent;
  State st = state_;
  if (g_recordTexts) {
    // tightBoundingRect is relative to the baseline origin, so it is moved to where the text will
    // stand.
    NoteDrawnText(window_, text, QFontMetrics(e.font).tightBoundingRect(s).translated(x, baseline), st.textColor);
  }
  Paint([&](QPainter& p) {
    p.setFont(e.font);
    if (st.textOpaque) {
      QFontMetrics m(e.font);
      // Fills just the text's advance width and cell height, while DrawTextInRect fills its whole
      // rectangle.
      p.fillRect(QRect(x, baseline - e.metrics.ascent, m.horizontalAdvance(s), e.metrics.height), Q(st.textBackground));
    }
    p.setPen(Q(st.textColor));
    p.drawText(QPoint(x, baseline), s);
  });
}

int DrawContext::TextWidth(std::string_view text) const { return host::TextWidth(state_.font, text); }

FontMetrics DrawContext::GetFontMetrics() const { return Entry(state_.font).metrics; }

void DrawContext::DrawTextInRect(const Rect& r, std::string_view text, uint32_t flags) {
  if (text.empty() || r.IsEmpty()) return;
  const FontEntry& e = Entry(state_.font);
  int qflags = 0;
  // If both flags are given, centre wins over right; on the next line, vertical centre wins over
  // bottom.
  qflags |= (flags & kTextCenter) ? Qt::AlignHCenter : (flags & kTextRight) ? Qt::AlignRight : Qt::AlignLeft;
  qflags |= (flags & kTextVCenter) ? Qt::AlignVCenter : (flags & kTextBottom) ? Qt::AlignBottom : Qt::AlignTop;
  // kTextWordBreak alone decides: without it the text goes on one line, whether or not
  // kTextSingleLine is given.
  qflags |= (flags & kTextWordBreak) ? Qt::TextWordWrap : Qt::TextSingleLine;
  QString s = QString::fromUtf8(Cp1252ToUtf8(text));
  State st = state_;
  if (g_recordTexts) {
    NoteDrawnText(window_, text, QFontMetrics(e.font).boundingRect(ToQRect(r), qflags, s).intersected(ToQRect(r)), st.textColor);
  }
  Paint([&](QPainter& p) {
    p.setFont(e.font);
    // Intersecting keeps the clip that Paint has set; replacing it would let the text out of the
    // paint region.
    p.setClipRect(ToQRect(r), p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (st.textOpaque) p.fillRect(ToQRect(r), Q(st.textBackground));
    p.setPen(Q(st.textColor));
    p.drawText(ToQRect(r), qflags, s);
  });
}

void DrawContext::DrawImage(int x, int y, const QImage& image) {
  if (image.isNull()) return;
  ForgetCoveredTexts(window_, QRect(x, y, image.width(), image.height()), &image);
  // No raster mode is set, so the painter's default applies and pictures with alpha are blended
  // over the image.
  Paint([&](QPainter& p) { p.drawImage(QPoint(x, y), image); });
}

void DrawContext::DrawImage(int x, int y, const QImage& image, const Rect& source) {
  if (image.isNull() || source.IsEmpty()) return;
  ForgetCoveredTexts(window_, QRect(x, y, source.Width(), source.Height()), &image, QPoint(source.left, source.top));
  Paint([&](QPainter& p) { p.drawImage(QPoint(x, y), image, ToQRect(source)); });
}

void DrawContext::SetClipRect(const Rect& r) {
  state_.hasClip = true;
  state_.clip = Region(ToQRect(r));
}

void DrawContext::SetClipRegion(const Region& region) {
  state_.hasClip = true;
  state_.clip = region;
}

// Drops just the program's own clip; during a paint, drawing stays limited to the paint clip.
void DrawContext::ClearClip() {
  state_.hasClip = false;
  state_.clip = Region();
}

bool DrawContext::GetClipRegion(Region* out) const {
  if (!state_.hasClip) return false;
  if (out) *out = state_.clip;
  return true;
}

void DrawContext::ExcludeClipRect(const Rect& r) {
  if (!state_.hasClip) {
    Win* w = Find(window_);
    // A region cannot stand for "everything", so the cut starts from the client area. For an
    // unknown window it starts empty, which leaves nothing open.
    state_.clip = Region(w ? ToQRect(GetClientRect(window_)) : QRect());
    state_.hasClip = true;
  }
  state_.clip -= Region(ToQRect(r));
}

void DrawContext::IntersectClipRect(const Rect& r) {
  if (!state_.hasClip) {
    // No clip means everything is open, so the intersection is the rectangle itself.
    state_.clip = Region(ToQRect(r));
    state_.hasClip = true;
    return;
  }
  state_.clip &= Region(ToQRect(r));
}

Rect DrawContext::GetClipBox() const {
  Rect client = GetClientRect(window_);
  Region r = EffectiveClip(ToQRect(client));
  return FromQRect(r.boundingRect());
}

int DrawContext::Save() {
  // Levels count from 1: the first Save returns 1. The paint clip is not part of the saved state,
  // so Restore cannot lift it.
  saved_.push_back(state_);
  return int(saved_.size());
}

bool DrawContext::Restore(int level) {
  if (saved_.empty()) return false;
  // Negative levels count back from the newest: with 3 saved, -1 becomes 3 and -3 becomes 1.
  // Levels outside 1 to 3 are then refused and leave the state as it is.
  if (level < 0) level = int(saved_.size()) + 1 + level;
  if (level < 1 || level > int(saved_.size())) return false;
  state_ = saved_[level - 1];
  // The restored level and those saved after it are dropped; Restore(1) empties the stack.
  saved_.resize(level - 1);
  return true;
}

void DrawContext::SetPaintClip(const Region* region) {
  hasPaintClip_ = region != nullptr;
  paintClip_ = region ? *region : Region();
}

// ---- windows ----

DrawContext& GetDrawContext(WindowId window) {
  // Unknown windows share this one context, so callers always get a usable reference, but what
  // they set on it is shared too.
  static DrawContext none(0);
  Win* w = Find(window);
  if (!w) return none;
  if (!w->dc) w->dc = std::make_unique<DrawContext>(window);
  return *w->dc;
}

DrawContext& BeginPaint(WindowId window, Rect* paintRect) {
  Win* w = Find(window);
  DrawContext& dc = GetDrawContext(window);
  if (!w) {
    if (paintRect) *paintRect = {};
    return dc;
  }
  Region region = w->invalid;
  bool erase = w->erase;
  // Cleared before any painting, so that areas invalidated while the window paints are collected
  // for the next paint and not wiped out with this one.
  w->invalid = Region();
  w->erase = false;
  w->painting = true;
  if (paintRect) *paintRect = FromQRect(region.boundingRect());
  // An empty region still counts as a clip, so when nothing is invalid the drawing up to EndPaint
  // has no effect.
  dc.SetPaintClip(&region);
  if (erase && !region.isEmpty()) {
    // An answer of 0 means the window did not erase itself, and the background brush is used
    // instead.
    if (CallProc(window, kMsgEraseBackground, 0, 0) == 0) {
      // The handler may have destroyed the window, so it is looked up again before its background
      // is read.
      if (Win* again = Find(window)) {
        DrawContext& d = GetDrawContext(window);
        RasterMode mode = d.rasterMode();
        // The context keeps its mode between paints; a left-over Xor would mix the background with
        // the old picture. The mode is put back afterwards.
        d.SetRasterMode(RasterMode::Copy);
        d.FillRect(GetClientRect(window), again->background);
        d.SetRasterMode(mode);
      }
    }
  }
  return dc;
}

void EndPaint(WindowId window) {
  Win* w = Find(window);
  if (!w) return;
  w->painting = false;
  // Lifts the paint clip alone; pen, font, mode and the program's clip stay for the next drawing.
  GetDrawContext(window).SetPaintClip(nullptr);
}

const QImage& WindowImage(WindowId window) { return BackingImage(window); }

static void RenderInto(QPainter& p, WindowId window, QPoint origin) {
  Win* w = Find(window);
  if (!w) return;
  p.drawImage(origin, ImageOf(*w));
  // Works on a copy of the ids and looks each one up again, so the loop does not depend on the
  // list staying unchanged.
  std::vector<WindowId> children = w->children;
  for (WindowId c : children) {
    Win* cw = Find(c);
    // Skipping a hidden child leaves out everything inside it as well. Later children are drawn
    // over earlier ones.
    if (!cw || !cw->shown) continue;
    Decorations d = DecorationsOf(*cw);
    // The child's image holds its client area, so it starts inside the decorations: left 10 with a
    // decoration of 2 puts it at 12. Items use their full rectangle instead.
    QPoint co = origin + QPoint(cw->rect.left + d.left, cw->rect.top + d.top);
    if (cw->item) {
      Rect r = FromQRect(QRect(origin + QPoint(cw->rect.left, cw->rect.top), QSize(cw->rect.Width(), cw->rect.Height())));
      p.save();
      DrawItemPicture(p, c, r);
      p.restore();
    } else {
      RenderInto(p, c, co);
    }
  }
}

QImage RenderWindow(WindowId window) {
  Win* w = Find(window);
  if (!w) return QImage();
  // A deep copy, so the children are drawn onto the result and not into the window's own image. It
  // also fixes the size, and children reaching past it are cut off.
  QImage full = ImageOf(*w).copy();
  QPainter p(&full);
  p.setRenderHint(QPainter::Antialiasing, false);
  RenderInto(p, window, QPoint(0, 0));
  p.end();
  return full;
}

bool SaveWindowPng(WindowId window, const std::string& path) {
  QImage image = RenderWindow(window);
  // A null image is what RenderWindow gives for an unknown window.
  if (image.isNull()) return false;
  return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace host
