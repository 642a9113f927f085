/*
 * Paints a set of small dialog illustrations in memory and returns each as a finished image. Each
 * public function converts its size from dialog units to pixels, opens an antialiased painter on a
 * new image, and works from back to front, so the order of the drawing calls decides what covers
 * what. Frame comes last, so the border lies over everything that reaches the edge. The functions
 * share no changing state, only the suit order and the helpers for cards, stars and borders.
 * Layouts are largely fractions of width and height, and textures get fixed seeds.
 */
#include "dialog_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "art.h"

namespace dialog_pictures {

namespace {

using art::NewImage;
using art::Suit;

// Item sizes in pixels: the dialog units of "MS Sans Serif" 8 at the base
// units the display gives that font (7 x 14 pixels per 4 x 8 units).
constexpr int Px(int unitsX) { return (unitsX * 7 + 2) / 4; }
// Adding half the divisor before the integer division rounds to the nearest pixel for sizes that
// aren't negative. 84 units give (1176 + 4) / 8 = 147, and Px(84) gives 147 as well, so equal unit
// counts make a square picture.
constexpr int Py(int unitsY) { return (unitsY * 14 + 4) / 8; }

QFont Sans(double px, bool bold = false) { return art::Font(px, bold); }
using art::Serif;

// Black suits first, then red. StrengthLevel relies on this order twice: it colours the first two
// bars as black suits, and the columns of its height table follow it.
const Suit kSuits[4] = {Suit::Kreuz, Suit::Pik, Suit::Herz, Suit::Karo};

// A face-up card showing one big pip of the suit and its index letter.
void DrawFaceCard(QPainter& p, const QRectF& card, Suit suit, const QString& index) {
  // The saved state keeps the card's pen, brush and font from leaking into the caller's later
  // drawing.
  p.save();
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(QColor(252, 252, 248));
  p.drawRoundedRect(card, card.width() * 0.1, card.width() * 0.1);
  const double w = card.width();
  // Both sides of the pip's box come from the width, so the symbol stays square whatever the
  // card's height.
  art::DrawSuit(p, suit, QRectF(card.center().x() - w * 0.3, card.center().y() - w * 0.3, w * 0.6, w * 0.6));
  p.setPen(art::SuitColor(suit));
  p.setFont(Serif(w * 0.28, true));
  p.drawText(QRectF(card.left() + w * 0.06, card.top() + w * 0.04, w * 0.4, w * 0.34), Qt::AlignCenter, index);
  // The small suit starts at 0.38 of the width, exactly where the index letter's box ends (0.04 +
  // 0.34), so the two don't overlap.
  art::DrawSuit(p, suit, QRectF(card.left() + w * 0.1, card.top() + w * 0.38, w * 0.2, w * 0.2), false);
  p.restore();
}

// A fan of the four jacks (one per suit), held at the point `pivot`.
void DrawJackFan(QPainter& p, QPointF pivot, double cardW, double cardH, double spread) {
  // Subtracting 1.5 centres the fan on the vertical: a spread of 18 degrees turns the cards by
  // -27, -9, 9 and 27. Later cards lie over earlier ones, so Karo ends up on top.
  for (int i = 0; i < 4; ++i) {
    // Each card starts again from the caller's coordinates; without the save and restore the
    // shifts and turns would add up from card to card.
    p.save();
    p.translate(pivot);
    p.rotate((i - 1.5) * spread);
    // The middle of the card's lower edge sits on the origin, so the card turns about the pivot
    // like one held at its foot.
    DrawFaceCard(p, QRectF(-cardW / 2, -cardH, cardW, cardH), kSuits[i], "B");
    p.restore();
  }
}

// The outline is inset by 1 because a pen 2 wide reaches 1 pixel to either side of it; the border
// thus fills the outermost two pixels and nothing is cut off. The painter keeps the changed pen
// and brush afterwards.
void Frame(QPainter& p, int w, int h, QColor c) {
  p.setPen(QPen(c, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, w - 2, h - 2));
}

QPainterPath Star(QPointF c, double outer, double inner) {
  QPainterPath s;
  for (int i = 0; i < 10; ++i) {
    // The corners are 36 degrees apart and alternate between the outer and the inner radius.
    // Starting at -90 degrees puts the first point at the top, since y grows downwards.
    const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? inner : outer;
    const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    if (i == 0) s.moveTo(pt);
    else s.lineTo(pt);
  }
  s.closeSubpath();
  return s;
}

}  // namespace

// The program's emblem: the four jacks fanned out over baize, with the
// program's name on a wooden plate.
QImage About() {
  const int w = Px(84), h = Py(84);
  QImage img = NewImage(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  art::FillBaize(p, QRectF(0, 0, w, h), QColor(30, 110, 60), 100);
  QRadialGradient light(QPointF(w / 2.0, h * 0.4), w * 0.7);
  // A warm, half-clear centre fading to a dark, half-clear edge leaves the baize visible while
  // drawing the eye to the cards.
  light.setColorAt(0, QColor(255, 255, 200, 70));
  light.setColorAt(1, QColor(0, 0, 0, 60));
  p.fillRect(QRectF(0, 0, w, h), light);
  // The fan's pivot at 0.74 of the height lies just below the plate's upper edge at 0.72, so the
  // plate, painted afterwards, hides the point where the cards meet.
  DrawJackFan(p, QPointF(w / 2.0, h * 0.74), w * 0.3, w * 0.44, 18);
  const QRectF plate(w * 0.08, h * 0.72, w * 0.84, h * 0.2);
  art::FillWood(p, plate, QColor(140, 84, 40), 101);
  p.setPen(QPen(QColor(230, 190, 80), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(plate.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
  art::DrawLabel(p, plate, "Mirvol's Skat", Serif(plate.height() * 0.5, true, true), QColor(250, 225, 140));
  Frame(p, w, h, QColor(110, 70, 30));
  return img;
}

// Keys of a keyboard with the suit symbols on them: the table's commands
// can be given from the keyboard.
QImage Keyboard() {
  const int w = Px(48), h = Py(48);
  QImage img = NewImage(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  art::FillVerticalGradient(p, QRectF(0, 0, w, h), QColor(236, 240, 248), QColor(196, 204, 220));
  const double key = w * 0.4, gap = w * 0.06;
  // The two keys and the gap between them are centred as one block. With w = 84 the keys are 33.6
  // wide, the gap 5.04, and the margin left over is 5.88 on each side.
  const double x0 = (w - 2 * key - gap) / 2, y0 = (h - 2 * key - gap) / 2;
  for (int i = 0; i < 4; ++i) {
    // The remainder picks the column and the quotient the row, so the suits run Kreuz, Pik in the
    // upper row and Herz, Karo in the lower.
    const QRectF r(x0 + (i % 2) * (key + gap), y0 + (i / 2) * (key + gap), key, key);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 96, 110));
    // The dark shape goes down first and 2.5 pixels lower, so only a strip below the key's face
    // remains visible and gives it thickness.
    p.drawRoundedRect(r.translated(0, 2.5), 5, 5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(214, 218, 226));
    p.setBrush(g);
    p.setPen(QPen(QColor(120, 126, 140), 1));
    p.drawRoundedRect(r, 5, 5);
    // The insets add up to 0.48 of the key both across and down, which keeps the symbol's box
    // square; the larger one at the bottom lifts it slightly above the middle.
    art::DrawSuit(p, kSuits[i], r.adjusted(key * 0.24, key * 0.2, -key * 0.24, -key * 0.28));
  }
  Frame(p, w, h, QColor(120, 126, 140));
  return img;
}

// The host of the table, a friendly woman in a waistcoat, shows her hand of
// cards; an arrow pointer clicks on one of them.
QImage OperatingHints() {
  const int w = Px(72), h = Py(120);
  QImage img = NewImage(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  art::FillWallpaper(p, QRectF(0, 0, w, h * 0.72), QColor(236, 222, 190), QColor(200, 170, 120, 110), 1, 3014);
  art::FillWood(p, QRectF(0, h * 0.72, w, h * 0.28), QColor(120, 70, 36), 3015);
  // The table's edge with baize.
  art::FillBaize(p, QRectF(0, h * 0.7, w, h * 0.08), QColor(30, 110, 60), 3016);
  art::PersonLook host;
  host.skin = QColor(240, 204, 172);
  host.hair = QColor(150, 80, 40);
  host.shirt = QColor(40, 90, 60);
  host.accent = QColor(250, 250, 250);
  host.hairStyle = 4;
  host.mood = 1;
  host.earrings = true;
  // The box ends at 0.06 + 0.64 = 0.70 of the height, where the baize begins, so the figure
  // appears to sit behind the table edge.
  art::DrawPerson(p, QRectF(w * 0.1, h * 0.06, w * 0.8, h * 0.64), host);
  // Her cards, fanned in front of her.
  DrawJackFan(p, QPointF(w * 0.5, h * 0.9), w * 0.26, w * 0.38, 16);
  // The hands come after the cards to lie on top of them, and take the host's skin colour so that
  // they match her face.
  art::DrawHand(p, QPointF(w * 0.36, h * 0.88), w / 110.0, host.skin, -20);
  art::DrawHand(p, QPointF(w * 0.64, h * 0.88), w / 110.0, host.skin, 20);
  // The mouse pointer.
  QPainterPath arrow;
  // Every corner of the pointer is an offset from the tip, scaled by s, so it can be moved or
  // resized by changing these two values alone.
  const QPointF tip(w * 0.62, h * 0.66);
  const double s = w / 9.0;
  arrow.moveTo(tip);
  arrow.lineTo(tip + QPointF(0, s * 1.6));
  arrow.lineTo(tip + QPointF(s * 0.42, s * 1.22));
  arrow.lineTo(tip + QPointF(s * 0.72, s * 1.85));
  arrow.lineTo(tip + QPointF(s * 0.95, s * 1.74));
  arrow.lineTo(tip + QPointF(s * 0.66, s * 1.12));
  arrow.lineTo(tip + QPointF(s * 1.15, s * 1.1));
  arrow.closeSubpath();
  p.setBrush(Qt::white);
  p.setPen(QPen(Qt::black, 1.2));
  p.drawPath(arrow);
  Frame(p, w, h, QColor(110, 70, 30));
  return img;
}

// A golden cup on the score pad: the series is over.
QImage SeriesEnd() {
  const int w = Px(80), h = Py(100);
  QImage img = NewImage(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient bg(QPointF(w / 2.0, h * 0.35), h * 0.75);
  bg.setColorAt(0, QColor(255, 248, 220));
  bg.setColorAt(1, QColor(214, 190, 140));
  p.fillRect(QRectF(0, 0, w, h), bg);
  // Rays behind the cup.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 90));
  const QPointF c(w / 2.0, h * 0.36);
  for (int i = 0; i < 12; ++i) {
    // Twelve rays start 30 degrees apart and are 10 degrees wide, leaving 20 degrees of background
    // between them. Their length, the full picture height, carries them past the farthest corner.
    const double a = i * M_PI / 6, b = a + M_PI / 18;
    QPainterPath ray;
    ray.moveTo(c);
    ray.lineTo(c + QPointF(std::cos(a), std::sin(a)) * h);
    ray.lineTo(c + QPointF(std::cos(b), std::sin(b)) * h);
    ray.closeSubpath();
    p.drawPath(ray);
  }
  // The score pad on the table.
  art::FillWood(p, QRectF(0, h * 0.78, w, h * 0.22), QColor(130, 76, 38), 3030);
  p.save();
  // With the origin at the pad's middle, the sheet and its rulings are drawn around zero and tilt
  // together about their own centre.
  p.translate(w * 0.62, h * 0.86);
  p.rotate(-8);
  p.setBrush(QColor(252, 252, 244));
  p.setPen(QPen(QColor(150, 150, 150), 1));
  p.drawRect(QRectF(-w * 0.26, -h * 0.07, w * 0.52, h * 0.14));
  p.setPen(QPen(QColor(120, 150, 210), 0.8));
  // The steps of 0.035 are quarters of the pad's height of 0.14, so three lines make four equal
  // rows.
  for (int i = 1; i < 4; ++i) p.drawLine(QPointF(-w * 0.24, -h * 0.07 + i * h * 0.035), QPointF(w * 0.24, -h * 0.07 + i * h * 0.035));
  p.setPen(QPen(QColor(200, 60, 60), 0.8));
  p.drawLine(QPointF(-w * 0.1, -h * 0.07), QPointF(-w * 0.1, h * 0.07));
  p.restore();
  // The cup.
  QLinearGradient gold(QPointF(w * 0.28, 0), QPointF(w * 0.72, 0));
  gold.setColorAt(0, QColor(176, 120, 20));
  gold.setColorAt(0.4, QColor(255, 226, 110));
  gold.setColorAt(1, QColor(160, 104, 16));
  p.setBrush(gold);
  p.setPen(QPen(QColor(120, 80, 10), 1.2));
  QPainterPath cup;
  // The outline runs from the left rim along the right side down to the stem and back up the left.
  // The left side mirrors the right about the middle (0.74 against 0.26, 0.6 against 0.4), so a
  // change to one needs the same on the other.
  cup.moveTo(w * 0.26, h * 0.14);
  cup.lineTo(w * 0.74, h * 0.14);
  cup.cubicTo(w * 0.74, h * 0.42, w * 0.6, h * 0.5, w * 0.54, h * 0.52);
  cup.lineTo(w * 0.54, h * 0.62);
  cup.lineTo(w * 0.46, h * 0.62);
  cup.lineTo(w * 0.46, h * 0.52);
  cup.cubicTo(w * 0.4, h * 0.5, w * 0.26, h * 0.42, w * 0.26, h * 0.14);
  cup.closeSubpath();
  p.drawPath(cup);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(200, 150, 40), w * 0.04));
  // Arc angles count in sixteenths of a degree, anticlockwise from three o'clock. From 90 a half
  // turn gives the left handle, from -90 the right one, both open towards the cup.
  p.drawArc(QRectF(w * 0.12, h * 0.17, w * 0.2, h * 0.18), 90 * 16, 180 * 16);
  p.drawArc(QRectF(w * 0.68, h * 0.17, w * 0.2, h * 0.18), -90 * 16, 180 * 16);
  // Foot and plinth.
  p.setPen(QPen(QColor(120, 80, 10), 1.2));
  p.setBrush(gold);
  // The foot starts at 0.61 of the height, slightly above the stem's end at 0.62, and so covers
  // the joint. The gradient is fixed in picture coordinates, so the shine lines up with the cup's.
  p.drawRoundedRect(QRectF(w * 0.34, h * 0.61, w * 0.32, h * 0.06), 2, 2);
  art::FillWood(p, QRectF(w * 0.3, h * 0.67, w * 0.4, h * 0.1), QColor(60, 36, 20), 3031);
  p.setPen(QPen(QColor(230, 190, 80), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(w * 0.36, h * 0.695, w * 0.28, h * 0.05));
  // A suit on the cup and stars around it.
  art::DrawSuit(p, Suit::Kreuz, QRectF(w * 0.42, h * 0.2, w * 0.16, w * 0.16));
  p.setPen(QPen(QColor(200, 150, 40), 0.8));
  p.setBrush(QColor(255, 230, 120));
  p.drawPath(Star(QPointF(w * 0.14, h * 0.1), w * 0.06, w * 0.025));
  p.drawPath(Star(QPointF(w * 0.86, h * 0.12), w * 0.05, w * 0.02));
  p.drawPath(Star(QPointF(w * 0.88, h * 0.5), w * 0.04, w * 0.016));
  Frame(p, w, h, QColor(150, 110, 50));
  return img;
}

// The Skat town at dusk: a street of houses, one for each kind of room,
// each with its lit door and its sign, under a sky with the evening star.
QImage Intro() {
  const int w = Px(284), h = Py(164);
  QImage img = NewImage(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  art::FillVerticalGradient(p, QRectF(0, 0, w, h * 0.7), QColor(40, 50, 110), QColor(240, 150, 90));
  art::Rng rng(11419);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 40; ++i) {
    // The opacity falls between 80 and 219, which makes some stars fainter than others. Each star
    // takes three numbers from the generator, so one extra draw would change all stars after it.
    p.setBrush(QColor(255, 255, 230, int(rng.Range(80, 220))));
    p.drawEllipse(QPointF(rng.Range(0, w), rng.Range(0, h * 0.3)), 0.9, 0.9);
  }
  p.setBrush(QColor(255, 250, 220));
  p.drawEllipse(QPointF(w * 0.88, h * 0.12), h * 0.045, h * 0.045);
  // Distant hills.
  QPainterPath hills;
  hills.moveTo(0, h * 0.5);
  // Two sine waves of different length keep the ridge from looking regular; it stays between 0.40
  // and 0.52 of the height.
  for (int x = 0; x <= w; x += 8) hills.lineTo(x, h * (0.46 + 0.04 * std::sin(x * 0.025) + 0.02 * std::sin(x * 0.07)));
  hills.lineTo(w, h * 0.7);
  hills.lineTo(0, h * 0.7);
  hills.closeSubpath();
  p.setBrush(QColor(70, 70, 110));
  p.drawPath(hills);
  // The street.
  art::FillVerticalGradient(p, QRectF(0, h * 0.78, w, h * 0.22), QColor(120, 110, 100), QColor(80, 72, 66));
  p.setPen(QPen(QColor(150, 140, 125), 1));
  // The lines lean 10 pixels to the right on their way up, so they start left of the picture to
  // cover its left edge too.
  for (int x = -20; x < w + 20; x += 18) p.drawLine(QPointF(x, h), QPointF(x + 10, h * 0.78));
  p.fillRect(QRectF(0, h * 0.76, w, h * 0.03), QColor(170, 160, 140));
  // The houses.
  struct House {
    const char* sign;
    QColor wall, roof;
    double height;
  };
  // The last value is the wall's height as a share of the picture's. Windows, sign and door
  // together need about 0.4, so a much lower house would have its sign run into its windows.
  const House houses[5] = {{"Freizeit", QColor(240, 210, 150), QColor(190, 80, 50), 0.46},
                           {"Zocker", QColor(150, 40, 40), QColor(60, 30, 30), 0.52},
                           {"Abenteuer", QColor(150, 110, 70), QColor(90, 60, 40), 0.44},
                           {"Club", QColor(200, 190, 170), QColor(60, 70, 90), 0.58},
                           {"Lernen", QColor(220, 200, 120), QColor(150, 70, 40), 0.48}};
  // Five houses and six equal gaps fill the width exactly: for w = 497 a house is about 92 pixels
  // wide and a gap about 6.
  const double hw = w / 5.4, gap = (w - 5 * hw) / 6;
  for (int i = 0; i < 5; ++i) {
    const House& hs = houses[i];
    const double left = gap + i * (hw + gap), bottom = h * 0.77, top = bottom - h * hs.height;
    const QRectF wall(left, top, hw, bottom - top);
    art::FillWallpaper(p, wall, hs.wall, hs.wall.darker(115), i % 3, 11419 + i);
    p.setPen(QPen(hs.wall.darker(160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(wall);
    QPainterPath roof;
    // The eaves stand out 4 pixels on each side, less than the outer gap of about 6, so the first
    // and last roofs stay inside the picture.
    roof.moveTo(left - 4, top);
    roof.lineTo(left + hw / 2, top - h * 0.12);
    roof.lineTo(left + hw + 4, top);
    roof.closeSubpath();
    p.setBrush(hs.roof);
    p.setPen(QPen(hs.roof.darker(150), 1));
    p.drawPath(roof);
    // Lit windows.
    p.setPen(QPen(hs.wall.darker(180), 1));
    p.setBrush(QColor(255, 220, 120));
    const double win = hw * 0.2;
    // The windows span 0.14 to 0.34 and 0.66 to 0.86 of the wall, the same distance from either
    // side.
    for (int k = 0; k < 2; ++k) p.drawRect(QRectF(left + hw * (0.14 + 0.52 * k), top + h * 0.05, win, win * 1.2));
    // The door with warm light.
    const QRectF door(left + hw * 0.36, bottom - h * 0.17, hw * 0.28, h * 0.17);
    p.setBrush(QColor(255, 200, 100));
    p.drawRect(door);
    p.setBrush(QColor(255, 220, 130, 70));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(door.center().x(), bottom + 2), hw * 0.3, h * 0.03);
    // The sign over the door.
    const QRectF sign(left + hw * 0.08, bottom - h * 0.27, hw * 0.84, h * 0.08);
    art::FillWood(p, sign, QColor(110, 66, 30), 11500 + i);
    p.setPen(QPen(QColor(60, 36, 16), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(sign);
    art::DrawLabel(p, sign, QString::fromUtf8(hs.sign), Sans(sign.height() * 0.62, true), QColor(250, 230, 160));
  }
  // Street lamps between the houses.
  for (int i = 1; i < 5; ++i) {
    // This comes to gap / 2 + i * (hw + gap), the middle of the gap before house i. The first lamp
    // stands at about 101, between walls ending at 98 and starting at 104.
    const double x = gap / 2 + i * (hw + gap) - gap / 2 + gap / 2;
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(QPointF(x, h * 0.77), QPointF(x, h * 0.5));
    QRadialGradient glow(QPointF(x, h * 0.49), h * 0.08);
    glow.setColorAt(0, QColor(255, 240, 160, 220));
    // The outer colour is the same yellow with no opacity, and the radius equals the ellipse's, so
    // the glow fades out without a visible rim.
    glow.setColorAt(1, QColor(255, 240, 160, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(x, h * 0.49), h * 0.08, h * 0.08);
    p.setBrush(QColor(255, 245, 190));
    p.drawEllipse(QPointF(x, h * 0.49), 3, 3);
  }
  // The town's banner in the sky, with the four suits.
  const QRectF banner(w * 0.24, h * 0.04, w * 0.52, h * 0.13);
  // Painting the banner after the houses lets it cover the ridge of the Club roof, which reaches
  // up to 0.77 - 0.58 - 0.12 = 0.07 of the height.
  art::DrawPanel(p, banner, QColor(250, 240, 210), QColor(150, 110, 50), 6);
  // The text box gives up one banner height at each end; the suits need only 0.65 of that, so the
  // name can't run into them.
  art::DrawLabel(p, banner.adjusted(banner.height(), 0, -banner.height(), 0), "Mirvol's Skat",
                 Serif(banner.height() * 0.58, true, true), QColor(110, 40, 30));
  const double s = banner.height() * 0.5;
  art::DrawSuit(p, Suit::Kreuz, QRectF(banner.left() + s * 0.3, banner.center().y() - s / 2, s, s));
  art::DrawSuit(p, Suit::Herz, QRectF(banner.right() - s * 1.3, banner.center().y() - s / 2, s, s));
  Frame(p, w, h, QColor(60, 40, 30));
  return img;
}

// One column of the strength comparison: a player of the level (home
// player, expert, professional) above a bar chart of the wins against the
// program's levels; the bars grow with the level.
QImage StrengthLevel(int level) {
  const int w = Px(100), h = Py(130);
  QImage img = NewImage(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor bgs[3] = {QColor(214, 232, 250), QColor(226, 240, 210), QColor(250, 230, 200)};
  // The level must be 0, 1 or 2, because it indexes the colours, titles and bar heights without a
  // check.
  art::FillVerticalGradient(p, QRectF(0, 0, w, h), bgs[level].lighter(108), bgs[level].darker(108));
  // The player.
  art::PersonLook look;
  const char* titles[3] = {"Heimspieler", "Experte", "Profi"};
  if (level == 0) {
    look.skin = QColor(240, 205, 175);
    look.hair = QColor(200, 150, 60);
    look.shirt = QColor(90, 140, 200);
    look.accent = QColor(250, 250, 250);
    look.hairStyle = 3;
    look.mood = 1;
  } else if (level == 1) {
    look.skin = QColor(226, 186, 150);
    look.hair = QColor(70, 50, 40);
    look.shirt = QColor(60, 110, 60);
    look.accent = QColor(230, 200, 80);
    look.hairStyle = 0;
    look.glasses = true;
    look.mood = 2;
  } else {
    look.skin = QColor(210, 170, 130);
    look.hair = QColor(120, 120, 120);
    look.shirt = QColor(40, 40, 60);
    look.accent = QColor(170, 30, 40);
    look.hairStyle = 2;
    look.beard = true;
    look.mood = 5;
  }
  art::DrawFace(p, QRectF(w * 0.26, h * 0.04, w * 0.48, h * 0.34), look);
  const QRectF title(w * 0.06, h * 0.39, w * 0.88, h * 0.09);
  art::DrawPanel(p, title, QColor(255, 252, 240), QColor(120, 100, 70), 4);
  art::DrawLabel(p, title, titles[level], Sans(title.height() * 0.6, true), QColor(60, 40, 30));
  // Stars for the level.
  p.setPen(QPen(QColor(180, 130, 30), 0.8));
  p.setBrush(QColor(255, 215, 80));
  // Level + 1 stars are centred as a row: level 2 puts them at 0.37, 0.5 and 0.63 of the width.
  // Dividing by 2.0 matters, as integer division would push the pair of level 1 to the right.
  for (int i = 0; i <= level; ++i)
    p.drawPath(Star(QPointF(w * 0.5 + (i - level / 2.0) * w * 0.13, h * 0.53), w * 0.05, w * 0.02));
  // The chart: four bars, one per suit, on a grid.
  const QRectF chart(w * 0.1, h * 0.6, w * 0.82, h * 0.34);
  p.setPen(QPen(QColor(150, 150, 160), 1));
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawRect(chart);
  p.setPen(QPen(QColor(210, 210, 220), 0.7));
  for (int i = 1; i < 4; ++i)
    p.drawLine(QPointF(chart.left(), chart.top() + i * chart.height() / 4),
               QPointF(chart.right(), chart.top() + i * chart.height() / 4));
  const double bw = chart.width() / 4;
  // One row for each level and one column for each suit in the order of kSuits. The values are
  // fixed shares of the room for bars, not results computed here.
  const double heights[3][4] = {{0.28, 0.36, 0.24, 0.32}, {0.52, 0.6, 0.48, 0.56}, {0.78, 0.86, 0.74, 0.82}};
  const double icon = std::min(bw * 0.5, chart.height() * 0.14);
  for (int i = 0; i < 4; ++i) {
    // The room for bars leaves out the suit symbol and 4 pixels: 3 below the bar and 1 above it,
    // so even a share of 1.0 would stay inside the chart.
    const double bh = (chart.height() - icon - 4) * heights[level][i];
    const QRectF bar(chart.left() + i * bw + bw * 0.2, chart.bottom() - icon - 3 - bh, bw * 0.6, bh);
    QLinearGradient g(bar.topLeft(), bar.topRight());
    // Kreuz and Pik in slate blue, Herz and Karo in red.
    const QColor c = i < 2 ? QColor(70, 90, 130) : QColor(200, 70, 60);
    // Every second bar is lighter, so the two bars of the same colour can be told apart.
    const QColor base = i % 2 ? c.lighter(120) : c;
    g.setColorAt(0, base.lighter(140));
    g.setColorAt(1, base.darker(110));
    p.setPen(QPen(base.darker(150), 0.8));
    p.setBrush(g);
    p.drawRect(bar);
    art::DrawSuit(p, kSuits[i], QRectF(bar.center().x() - icon / 2, chart.bottom() - icon - 1, icon, icon), false);
  }
  Frame(p, w, h, QColor(120, 110, 90));
  return img;
}

}  // namespace dialog_pictures
