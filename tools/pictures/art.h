// Drawing helpers shared by the build-time picture tools: suit symbols, the
// card back, textures (baize, wood, wallpaper), simple figures and panels.
// Everything is painted with QPainter; nothing is taken from elsewhere.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <cstdint>

namespace art {

// The pictures' fonts at a pixel size (at least 6 pixels).
QFont Font(double px, bool bold = false, bool italic = false);
QFont Serif(double px, bool bold = false, bool italic = false);

// A deterministic pseudo-random source, so that every build paints the same.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
  double Range(double a, double b) { return a + (b - a) * Unit(); }

 private:
  uint32_t state_;
};

enum class Suit { Karo = 0, Herz = 1, Pik = 2, Kreuz = 3 };

// The suit symbol filling the box (French suits).
QPainterPath SuitPath(Suit suit, const QRectF& box);
QColor SuitColor(Suit suit);
void DrawSuit(QPainter& p, Suit suit, const QRectF& box, bool outline = true);

// Our own card back: a framed lattice with a medallion, in the given colour.
// medallionY: where the medallion sits (negative: the card's middle), so that
// a picture showing the upper part of the card shows it whole.
void DrawCardBack(QPainter& p, const QRectF& card, QColor base, QColor accent, double medallionY = -1);

// Textures and surfaces.
void FillBaize(QPainter& p, const QRectF& r, QColor base, uint32_t seed);
void FillWood(QPainter& p, const QRectF& r, QColor base, uint32_t seed, bool vertical = false);
void FillWallpaper(QPainter& p, const QRectF& r, QColor base, QColor pattern, int style,
                   uint32_t seed);
void FillVerticalGradient(QPainter& p, const QRectF& r, QColor top, QColor bottom);
// A rounded panel with a soft bevel, for dialog and table panels.
void DrawPanel(QPainter& p, const QRectF& r, QColor face, QColor edge, double radius = 8);
// Text with a faint shadow, centred in the box.
void DrawLabel(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
               QColor color, int flags = Qt::AlignCenter);

// A card-table: an oval of baize with a wooden rim, seen from the front.
void DrawCardTable(QPainter& p, const QRectF& top, QColor baize, QColor rim, uint32_t seed);

// A small fan of n cards (backs), as held in a hand; angle in degrees.
void DrawCardFan(QPainter& p, QPointF center, double cardW, double cardH, int n,
                 double baseAngle, QColor back, QColor accent);
// A neat stack of face-down cards (a trick pile).
void DrawCardPile(QPainter& p, const QRectF& r, int layers, QColor back, QColor accent);

// A friendly person, seated, seen from the front, upper body only. The box is
// the area from the top of the head to the table edge.
struct PersonLook {
  QColor skin;
  QColor hair;
  QColor shirt;
  QColor accent;      // tie, collar, scarf
  int hairStyle = 0;  // 0 short, 1 long, 2 bald with rim, 3 curly, 4 bun, 5 cap
  bool glasses = false;
  bool beard = false;
  bool moustache = false;
  int mood = 0;  // 0 smile, 1 big smile, 2 thinking, 3 sad, 4 surprised, 5 stern
  bool hat = false;
  QColor hatColor;
  bool earrings = false;
  bool blush = true;
  // The clips move eyes and mouth apart from the mood: -1 follows the mood,
  // otherwise the mood whose eyes (or mouth) are drawn; eyes 6 are closed.
  int eyes = -1;
  int mouth = -1;
};
void DrawPerson(QPainter& p, const QRectF& box, const PersonLook& look);
// Only the face (head and shoulders), for portraits.
void DrawFace(QPainter& p, const QRectF& box, const PersonLook& look);
// A hand (skin-coloured mitten shape) at the given point, scale s.
void DrawHand(QPainter& p, QPointF at, double s, QColor skin, double angleDeg = 0);

QImage NewImage(int w, int h, bool transparent = false);

}  // namespace art
