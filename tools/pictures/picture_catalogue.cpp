/*
 * Builds the two lists of pictures that the generator paints: the library pictures and the
 * program's own bitmaps. An entry couples an id and a description with a closure, so building a
 * list paints nothing until the caller runs the closures. The caller does that on several threads
 * at once, so the painters keep to local images, painters and seeded generators and share no
 * changing state. The painters layer their shapes from back to front, with textures, suits and
 * persons from art and whole rooms from scene. Pixel positions, ids and sizes are tied together by
 * the arithmetic here, so they must change together.
 */
#include "picture_catalogue.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

#include "art.h"
#include "dialog_pictures.h"
#include "scene.h"
#include "media/reception_board.h"

namespace catalogue {

namespace {

using art::NewImage;

// The settlement panel, asked for as 1504, is stored as 11504.
constexpr int kLib = 10000;     // library ids are the picture id + 10000
// The shown-the-door picture 1485 is stored as 11485 in German and 21485 in English. The listing
// in the main program takes an id of 20000 or more as English, so an unshifted id has to stay
// below 10000.
constexpr int kEnglish = 10000; // English variants another 10000 higher

using art::Font;
using art::Serif;

// ------------------------------------------------------------------ table parts

QImage SpeechBubble(int w, int h, bool tailRight) {
  // The body ends 5.5 pixels above the lower edge and the tail fills that space. With h = 29 the
  // body runs from 1.5 to 23.5 and the tip lies at 28.5.
  QImage img = NewImage(w, h, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF body(1.5, 1.5, w - 3, h - 7);
  QPainterPath path;
  path.addRoundedRect(body, 9, 9);
  QPainterPath tail;
  // The tail is mirrored for the right side. At w = 72 its foot is centred on x = 56 and its tip
  // leans out to 62; on the left these are 16 and 10.
  const double tx = tailRight ? w - 16 : 16;
  // The foot starts one pixel inside the body, so the two shapes overlap and can merge without a
  // gap.
  tail.moveTo(tx - 5, body.bottom() - 1);
  tail.lineTo(tailRight ? tx + 6 : tx - 6, h - 0.5);
  tail.lineTo(tx + 5, body.bottom() - 1);
  tail.closeSubpath();
  // Uniting the paths first gives one outline around both. Drawn separately, the border would run
  // across the mouth of the tail.
  path = path.united(tail);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(255, 255, 250));
  g.setColorAt(1, QColor(238, 236, 220));
  p.setBrush(g);
  p.setPen(QPen(QColor(90, 80, 60), 1.2));
  p.drawPath(path);
  return img;
}

// Paints a bordered sheet in a fixed order: shading and specks under a rounded clip, then the two
// borders without it. The caller may open a new painter on the result, because the one used here
// ends with the function.
QImage Parchment(int w, int h, uint32_t seed, QColor base = QColor(246, 238, 214)) {
  QImage img = NewImage(w, h, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(1, 1, w - 2, h - 2), 10, 10);
  // The clip keeps the rectangular fill and the specks out of the rounded corners.
  p.setClipPath(shape);
  QRadialGradient g(QPointF(w / 2.0, h / 2.0), std::max(w, h) * 0.7);
  g.setColorAt(0, base.lighter(104));
  g.setColorAt(1, base.darker(112));
  p.fillRect(QRectF(0, 0, w, h), g);
  art::Rng rng(seed);
  // The number of specks grows with the area, one for 60 pixels. The settlement panel of 624 x 290
  // gets 3016.
  for (int i = 0; i < w * h / 60; ++i) {
    QColor c = base.darker(int(rng.Range(104, 118)));
    c.setAlpha(40);
    p.setPen(c);
    p.drawPoint(QPointF(rng.Unit() * w, rng.Unit() * h));
  }
  // The clip follows the middle of the outer border, so leaving it on would cut away the outer
  // half of that 2 pixel line.
  p.setClipping(false);
  p.setPen(QPen(QColor(130, 100, 60), 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
  p.setPen(QPen(QColor(170, 140, 90), 1));
  p.drawRoundedRect(QRectF(5, 5, w - 10, h - 10), 7, 7);
  return img;
}

QImage SettlementPanel() {
  // The four suits sit 12 pixels from the edges, inside the thin inner line that Parchment draws
  // at 5. All sizes repeat the 624 and 290 given here, so a new panel size must be entered in the
  // suit positions too.
  QImage img = Parchment(624, 290, 1504);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Corner suit ornaments.
  const double s = 14;
  // Black suits stand in the upper corners and red ones in the lower, Kreuz and Herz on the left,
  // Pik and Karo on the right.
  art::DrawSuit(p, art::Suit::Kreuz, QRectF(12, 12, s, s));
  art::DrawSuit(p, art::Suit::Pik, QRectF(624 - 12 - s, 12, s, s));
  art::DrawSuit(p, art::Suit::Herz, QRectF(12, 290 - 12 - s, s, s));
  art::DrawSuit(p, art::Suit::Karo, QRectF(624 - 12 - s, 290 - 12 - s, s, s));
  return img;
}

QImage HandMarker() {
  QImage img = NewImage(24, 24, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The arrow points down, since y grows downwards: the tip is at (12, 22), the head is 18 pixels
  // wide and the shaft 8. The outline is symmetric about x = 12, the middle of the picture.
  QPainterPath arrow;
  arrow.moveTo(12, 22);
  arrow.lineTo(3, 11);
  arrow.lineTo(8, 11);
  arrow.lineTo(8, 2);
  arrow.lineTo(16, 2);
  arrow.lineTo(16, 11);
  arrow.lineTo(21, 11);
  arrow.closeSubpath();
  QLinearGradient g(0, 0, 0, 24);
  g.setColorAt(0, QColor(255, 220, 90));
  g.setColorAt(1, QColor(230, 140, 20));
  p.setBrush(g);
  p.setPen(QPen(QColor(120, 60, 10), 1.3));
  p.drawPath(arrow);
  return img;
}

// Wood fills the whole rounded panel and baize a smaller field on it. The strip above the baize is
// the title band, with the label in y 4 to 30 and the baize starting at 32. A panel of 230 x 240
// has a field of 210 x 198.
QImage WoodPanel(int w, int h, const QString& title, uint32_t seed) {
  QImage img = NewImage(w, h, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(1, 1, w - 2, h - 2), 12, 12);
  p.setClipPath(shape);
  art::FillWood(p, QRectF(0, 0, w, h), QColor(110, 64, 32), seed);
  const QRectF felt(10, 32, w - 20, h - 42);
  QPainterPath feltPath;
  feltPath.addRoundedRect(felt, 8, 8);
  // Setting a clip path replaces the one before, so from here on the wood's border area can no
  // longer be painted. The clip must be lifted before the two outlines are drawn.
  p.setClipPath(feltPath);
  // The baize takes the next seed, so wood and cloth do not start from the same number.
  art::FillBaize(p, felt, QColor(24, 104, 58), seed + 1);
  p.setClipping(false);
  p.setPen(QPen(QColor(200, 160, 80), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(feltPath);
  p.setPen(QPen(QColor(60, 30, 12), 2));
  p.drawPath(shape);
  art::DrawLabel(p, QRectF(0, 4, w, 26), title, Serif(17, true, true), QColor(250, 230, 170));
  return img;
}

// ------------------------------------------------------------------ reception

struct ReceptionSize {
  // b is added to the picture ids 1402, 1403 and 1404 for this window size; width and height are
  // those of the whole window in pixels.
  int b, width, height;
};
// The steps of 20 keep the sizes' ids apart: the lobby is 1402, 1422, 1442 and 1462. The gaps
// between them hold other dialog pictures such as 1450 to 1452 and 1480, so a further size needs
// an offset that avoids those.
constexpr ReceptionSize kReception[] = {{0, 636, 436}, {20, 792, 556}, {40, 1016, 724}, {60, 1272, 916}};

// The lobby takes 62 percent of the width and 72 percent of the height, rounded down. For 636 x
// 436 that is 394 x 313.
int BackdropWidth(const ReceptionSize& r) { return int(r.width * 0.62); }
// The board gets the remaining width and the floor the remaining height, 242 and 123 pixels in the
// smallest window. Since both subtract these rounded results, the three pictures meet without a
// gap or an overlap; a second rounding elsewhere could open a seam.
int BackdropHeight(const ReceptionSize& r) { return int(r.height * 0.72); }

QImage ReceptionBackdrop(const ReceptionSize& r) {
  // Positions are fractions of the picture, while small things such as hooks, bell and pot are
  // scaled by s. The factor is 1 for the window of 792 pixels, whose lobby is 491 wide, about 0.8
  // for the smallest and 1.6 for the largest.
  const int w = BackdropWidth(r), h = BackdropHeight(r);
  const double s = w / 491.0;
  QImage img = NewImage(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  art::FillWallpaper(p, QRectF(0, 0, w, h), QColor(236, 214, 170), QColor(210, 170, 110, 110), 1, 1402);
  // The same wood colour as in ReceptionFloor, so the ground carries on into the picture below;
  // change both together.
  art::FillWood(p, QRectF(0, h * 0.74, w, h * 0.26), QColor(140, 84, 44), 1403);
  // Key board with hooks.
  const QRectF board(w * 0.55, h * 0.1, w * 0.36, h * 0.28);
  art::FillWood(p, board, QColor(96, 54, 26), 77);
  p.setPen(QPen(QColor(50, 26, 10), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(board);
  for (int i = 0; i < 8; ++i) {
    // Two rows of four hooks: i % 4 chooses the column, at 0.1, 0.37, 0.63 and 0.9 of the board's
    // width, and i < 4 the upper row. Dividing by 3.0 keeps the fraction; a division of integers
    // would put three of the columns on the same spot.
    const QPointF hook(board.left() + board.width() * (0.1 + 0.8 * (i % 4) / 3.0),
                       board.top() + board.height() * (i < 4 ? 0.3 : 0.7));
    p.setPen(QPen(QColor(220, 190, 90), 1.5 * s));
    p.drawLine(hook, hook + QPointF(0, 7 * s));
    p.setBrush(QColor(230, 200, 100));
    p.drawEllipse(hook + QPointF(0, 10 * s), 3 * s, 4 * s);
    p.setBrush(Qt::NoBrush);
  }
  // A framed picture of a card fan.
  const QRectF frame(w * 0.1, h * 0.08, w * 0.26, h * 0.24);
  p.setPen(QPen(QColor(170, 130, 50), 4 * s));
  p.setBrush(QColor(30, 100, 60));
  p.drawRect(frame);
  art::DrawCardFan(p, QPointF(frame.center().x(), frame.bottom() - frame.height() * 0.12), frame.height() * 0.35,
                   frame.height() * 0.55, 5, 0, QColor(170, 30, 40), QColor(240, 210, 120));
  // The receptionist behind the desk.
  art::PersonLook host;
  host.skin = QColor(240, 200, 170);
  host.hair = QColor(90, 50, 30);
  host.shirt = QColor(40, 60, 120);
  host.accent = QColor(200, 30, 40);
  host.hairStyle = 4;
  host.mood = 1;
  host.earrings = true;
  // The person must be painted before the desk. She reaches down to 0.8 of the height and the desk
  // begins at 0.64, so it hides her lower part and she appears to stand behind it.
  art::DrawPerson(p, QRectF(w * 0.36, h * 0.3, w * 0.26, h * 0.5), host);
  // Desk.
  const QRectF desk(w * 0.12, h * 0.64, w * 0.76, h * 0.36);
  art::FillWood(p, desk, QColor(120, 66, 30), 1404, true);
  // The desk top juts out 6 units on both sides and above the front.
  p.fillRect(QRectF(desk.left() - 6 * s, desk.top() - 6 * s, desk.width() + 12 * s, 10 * s), QColor(80, 40, 18));
  p.setPen(QPen(QColor(60, 30, 12), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(desk);
  // A bell on the desk.
  p.setPen(QPen(QColor(150, 110, 30), 1));
  p.setBrush(QColor(230, 200, 90));
  // Qt counts angles in sixteenths of a degree, anticlockwise from the right, so 0 to 180 * 16 is
  // the upper half of the ellipse. Its flat side lies 7 units above the desk, just over the slab
  // that begins at 6.
  p.drawChord(QRectF(desk.left() + desk.width() * 0.12, desk.top() - 22 * s, 26 * s, 30 * s), 0, 180 * 16);
  p.drawEllipse(QPointF(desk.left() + desk.width() * 0.12 + 13 * s, desk.top() - 23 * s), 2.5 * s, 2.5 * s);
  // A plant.
  p.setBrush(QColor(160, 80, 50));
  p.drawRect(QRectF(w * 0.02, h * 0.62, 36 * s, 40 * s));
  p.setBrush(QColor(50, 140, 70));
  p.setPen(QPen(QColor(30, 90, 40), 1));
  // Seven leaves fan out from -70 to 68 degrees in steps of 23.
  for (int i = 0; i < 7; ++i) {
    p.save();
    // The origin moves to the middle of the pot's upper edge, so the leaf turns about its foot.
    // Without the save and restore around it, the shifts and turns would add up from leaf to leaf.
    p.translate(w * 0.02 + 18 * s, h * 0.62);
    p.rotate(-70 + i * 23);
    p.drawEllipse(QRectF(-6 * s, -50 * s, 12 * s, 46 * s));
    p.restore();
  }
  return img;
}

QImage ReceptionFloor(const ReceptionSize& r) {
  // The floor is as wide as the lobby and takes the height that the lobby leaves, so it uses the
  // same helpers and the same scale.
  const int w = BackdropWidth(r), h = r.height - BackdropHeight(r);
  const double s = w / 491.0;
  QImage img = NewImage(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  art::FillWood(p, QRectF(0, 0, w, h), QColor(140, 84, 44), 1405);
  // A red carpet with a golden border.
  QPainterPath carpet;
  // The carpet widens from 40 percent of the width at the top to 72 percent at the bottom, which
  // gives it depth.
  carpet.moveTo(w * 0.3, 0);
  carpet.lineTo(w * 0.7, 0);
  carpet.lineTo(w * 0.86, h);
  carpet.lineTo(w * 0.14, h);
  carpet.closeSubpath();
  p.setBrush(QColor(160, 24, 36));
  p.setPen(QPen(QColor(220, 180, 80), 4 * s));
  p.drawPath(carpet);
  // Suitcases.
  p.setPen(QPen(QColor(70, 40, 20), 2));
  p.setBrush(QColor(170, 110, 60));
  p.drawRoundedRect(QRectF(w * 0.04, h * 0.3, 60 * s, 44 * s), 5, 5);
  p.setBrush(QColor(60, 90, 140));
  p.drawRoundedRect(QRectF(w * 0.05 + 40 * s, h * 0.45, 50 * s, 36 * s), 5, 5);
  // Three lines form the handle of the first suitcase. It spans 22 to 38 units of the 60 wide case
  // and so sits in its middle, 8 units high.
  p.drawLine(QPointF(w * 0.04 + 22 * s, h * 0.3), QPointF(w * 0.04 + 22 * s, h * 0.3 - 8 * s));
  p.drawLine(QPointF(w * 0.04 + 38 * s, h * 0.3), QPointF(w * 0.04 + 38 * s, h * 0.3 - 8 * s));
  p.drawLine(QPointF(w * 0.04 + 22 * s, h * 0.3 - 8 * s), QPointF(w * 0.04 + 38 * s, h * 0.3 - 8 * s));
  art::DrawLabel(p, QRectF(w * 0.3, h * 0.3, w * 0.4, h * 0.4), QString::fromUtf8("Willkommen"), Serif(18 * s, true, true),
                 QColor(250, 225, 150));
  return img;
}

QImage ReceptionBoard(const ReceptionSize& r, bool english) {
  // The board is a column over the full window height, to the right of both lobby and floor. Its
  // scale is 1 at 301 pixels, which is 792 less the lobby's 491.
  const int w = r.width - BackdropWidth(r), h = r.height;
  const double s = w / 301.0;
  QImage img = NewImage(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  art::FillWood(p, QRectF(0, 0, w, h), QColor(92, 52, 28), 1406, true);
  p.setPen(QPen(QColor(50, 26, 12), 3));
  p.setBrush(Qt::NoBrush);
  // An inset of half the pen width keeps the 3 pixel border wholly inside the picture.
  p.drawRect(QRectF(1.5, 1.5, w - 3, h - 3));
  // Brass sign.
  const QRectF sign(w * 0.12, 10 * s, w * 0.76, 40 * s);
  // The gradient runs between the sign's own corners, not those of the picture, so the shine fits
  // the sign at all window sizes.
  QLinearGradient brass(sign.topLeft(), sign.bottomLeft());
  brass.setColorAt(0, QColor(250, 220, 130));
  brass.setColorAt(0.5, QColor(210, 160, 60));
  brass.setColorAt(1, QColor(170, 120, 40));
  p.setBrush(brass);
  p.setPen(QPen(QColor(110, 70, 20), 1.5));
  p.drawRoundedRect(sign, 8, 8);
  p.setFont(Serif(24 * s, true));
  p.setPen(QColor(70, 40, 10));
  p.drawText(sign, Qt::AlignCenter, english ? QString("Reception") : QString("Rezeption"));
  // A lighter inlay where the panel's controls lie, below its text lines.
  const media::BoardInlay box = media::ReceptionInlay(w, h);
  // The box comes from the media header, so the inlay follows that layout and has no numbers of
  // its own here. The inset of 0.75 is half the pen width and makes the outer edge of the line end
  // on the box.
  const QRectF inlay(box.left + 0.75, box.top + 0.75, box.right - box.left - 1.5, box.bottom - box.top - 1.5);
  p.setBrush(QColor(150, 100, 60, 90));
  p.setPen(QPen(QColor(200, 160, 90, 160), 1.5));
  p.drawRoundedRect(inlay, 10, 10);
  // Suit studs along the left edge (beside the needs meter).
  const art::Suit suits[4] = {art::Suit::Kreuz, art::Suit::Pik, art::Suit::Herz, art::Suit::Karo};
  // The studs are stacked from the bottom upwards: Kreuz lies 30 units above the lower edge and
  // Karo 108. They are 16 high at a distance of 26, which leaves 10 between them.
  for (int i = 0; i < 4; ++i)
    art::DrawSuit(p, suits[i], QRectF(w * 0.04, h - (30 + 26 * i) * s, 16 * s, 16 * s));
  return img;
}

QImage NeedsMeterFrame() {
  // The size and the troughs are fixed pixels, because the bars have to fit into them: a bar at x
  // 6 to 10 leaves a dark rim in a trough that covers 5 to 12.
  QImage img = NewImage(25, 134, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 25, 0);
  g.setColorAt(0, QColor(200, 170, 110));
  g.setColorAt(1, QColor(150, 110, 60));
  p.setBrush(g);
  p.setPen(QPen(QColor(90, 60, 30), 1));
  p.drawRoundedRect(QRectF(0.5, 0.5, 24, 133), 5, 5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 30, 24));
  p.drawRect(QRectF(5, 6, 7, 122));   // food trough: bars at x 6..10
  p.drawRect(QRectF(13, 6, 7, 122));  // drink trough: bars at x 14..18
  // Fork and glass marks in the top margin.
  p.setPen(QPen(QColor(250, 240, 220), 1));
  // The marks stay above y = 6, where the troughs begin, and are centred over them: the fork on
  // 8.5 and the glass on 16.5.
  p.drawLine(QPointF(8.5, 1.5), QPointF(8.5, 5));
  p.drawLine(QPointF(7, 1.5), QPointF(7, 3));
  p.drawLine(QPointF(10, 1.5), QPointF(10, 3));
  p.drawLine(QPointF(14.5, 1.5), QPointF(18.5, 1.5));
  p.drawLine(QPointF(15, 1.5), QPointF(16, 5));
  p.drawLine(QPointF(18, 1.5), QPointF(17, 5));
  return img;
}

// ------------------------------------------------------------------ dialogs

art::PersonLook Waiter() {
  // Fields not set here keep the defaults of PersonLook.
  art::PersonLook l;
  l.skin = QColor(232, 190, 150);
  l.hair = QColor(40, 30, 30);
  l.shirt = QColor(245, 245, 245);
  l.accent = QColor(30, 30, 30);
  l.hairStyle = 0;
  l.moustache = true;
  l.mood = 1;
  return l;
}

art::PersonLook Doorman(int mood) {
  // One look serves the three doorman pictures, so he stays the same man in all of them and only
  // the mood differs. Hat and coat share one colour.
  art::PersonLook l;
  l.skin = QColor(210, 160, 120);
  l.hair = QColor(30, 25, 20);
  l.shirt = QColor(120, 20, 30);
  l.accent = QColor(230, 190, 70);
  l.hairStyle = 5;
  l.hatColor = QColor(120, 20, 30);
  l.mood = mood;
  return l;
}

// Paints a head on a shaded ground with a frame in a darker tone of the same colour. The face area
// runs down to the lower edge, and the frame comes last so that it stays whole over the figure.
QImage Portrait(int w, int h, QColor bg, const art::PersonLook& look, uint32_t seed) {
  QImage img = NewImage(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient g(QPointF(w / 2.0, h * 0.4), std::max(w, h) * 0.8);
  g.setColorAt(0, bg.lighter(130));
  g.setColorAt(1, bg.darker(120));
  p.fillRect(QRectF(0, 0, w, h), g);
  Q_UNUSED(seed);
  art::DrawFace(p, QRectF(w * 0.08, h * 0.06, w * 0.84, h * 0.94), look);
  p.setPen(QPen(bg.darker(170), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, w - 2, h - 2));
  return img;
}

QImage HungryPerson() {
  art::PersonLook l;
  l.skin = QColor(240, 205, 175);
  l.hair = QColor(160, 100, 50);
  l.shirt = QColor(90, 140, 200);
  l.accent = QColor(250, 250, 250);
  l.hairStyle = 3;
  l.mood = 3;
  // Portrait returns a finished picture, frame included; the bubble is then painted over it.
  QImage img = Portrait(110, 110, QColor(240, 210, 150), l, 1400);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // A thought bubble with a drumstick.
  p.setBrush(Qt::white);
  p.setPen(QPen(QColor(120, 120, 120), 1));
  // With a centre point the two numbers are radii, so the bubble covers x 68 to 104 and y 6 to 34
  // and stays inside the 110 pixels. The small circle below it leads towards the head.
  p.drawEllipse(QPointF(86, 20), 18, 14);
  p.drawEllipse(QPointF(70, 38), 3, 3);
  p.setBrush(QColor(190, 120, 60));
  p.drawEllipse(QPointF(82, 20), 8, 6);
  p.setBrush(QColor(250, 245, 230));
  // The bone begins one pixel inside the meat, which ends at x = 90, so no gap shows.
  p.drawRect(QRectF(89, 18, 8, 3));
  return img;
}

QImage EmptyPlate() {
  QImage img = NewImage(110, 110);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Tablecloth.
  p.fillRect(QRectF(0, 0, 110, 110), QColor(250, 250, 245));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(210, 60, 60, 150));
  // Squares of 11 pixels stand in rows 22 apart, and the odd rows start 11 to the right. The row
  // at y = 22 has squares at 11, 33, 55, 77 and 99, the last one ending exactly at the edge.
  for (int y = 0; y < 110; y += 22)
    for (int x = (y / 22) % 2 ? 11 : 0; x < 110; x += 22) p.drawRect(QRectF(x, y, 11, 11));
  p.setBrush(QColor(250, 250, 250));
  p.setPen(QPen(QColor(170, 170, 170), 1.5));
  p.drawEllipse(QPointF(46, 62), 34, 26);
  p.drawEllipse(QPointF(46, 62), 24, 17);
  // Empty glass.
  p.setBrush(QColor(220, 240, 255, 150));
  p.setPen(QPen(QColor(120, 140, 160), 1.2));
  QPainterPath glass;
  glass.moveTo(86, 20);
  glass.lineTo(104, 20);
  glass.lineTo(100, 58);
  glass.lineTo(90, 58);
  glass.closeSubpath();
  p.drawPath(glass);
  p.drawRect(QRectF(0.5, 0.5, 109, 109));
  return img;
}

QImage RestaurantWaiter() {
  QImage img = NewImage(150, 150);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  art::FillWallpaper(p, QRectF(0, 0, 150, 150), QColor(240, 220, 180), QColor(200, 160, 110, 120), 0, 1406);
  // The figure's area is centred on x = 75, and the bow below relies on that.
  art::DrawPerson(p, QRectF(20, 10, 110, 140), Waiter());
  // Bow tie instead of a tie.
  p.setBrush(QColor(30, 30, 30));
  p.setPen(Qt::NoPen);
  QPainterPath bow;
  // Two triangles meet in the knot at (75, 82), each reaching 12 pixels outwards. Closing the
  // first before moving on keeps them as two shapes within one path.
  bow.moveTo(75, 82);
  bow.lineTo(63, 76);
  bow.lineTo(63, 88);
  bow.closeSubpath();
  bow.moveTo(75, 82);
  bow.lineTo(87, 76);
  bow.lineTo(87, 88);
  bow.closeSubpath();
  p.drawPath(bow);
  // Tray with a glass.
  p.setBrush(QColor(200, 200, 210));
  p.setPen(QPen(QColor(120, 120, 130), 1));
  p.drawEllipse(QRectF(96, 96, 50, 12));
  p.setBrush(QColor(250, 200, 60, 220));
  // The glass is painted after the tray and reaches 4 pixels into it, so it seems to stand on it;
  // the foam then covers its upper edge.
  p.drawRect(QRectF(112, 78, 14, 22));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(110, 74, 18, 8));
  p.setPen(QPen(QColor(120, 80, 40), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, 148, 148));
  return img;
}

QImage RestaurantTable() {
  QImage img = NewImage(150, 150);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  art::FillWood(p, QRectF(0, 0, 150, 150), QColor(150, 90, 50), 1407);
  p.setBrush(QColor(250, 250, 250));
  p.setPen(QPen(QColor(170, 170, 170), 1.5));
  p.drawEllipse(QPointF(62, 86), 46, 36);
  // Sausage, potatoes, salad.
  p.setPen(QPen(QColor(120, 60, 30), 1));
  p.setBrush(QColor(180, 90, 50));
  p.drawRoundedRect(QRectF(34, 74, 50, 12), 6, 6);
  p.setBrush(QColor(240, 200, 90));
  p.drawEllipse(QPointF(52, 100), 9, 7);
  p.drawEllipse(QPointF(70, 102), 8, 6);
  p.setBrush(QColor(90, 170, 70));
  p.drawEllipse(QPointF(86, 80), 10, 8);
  // A beer.
  p.setBrush(QColor(240, 180, 40, 230));
  p.setPen(QPen(QColor(150, 110, 40), 1));
  p.drawRoundedRect(QRectF(112, 30, 26, 46), 3, 3);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(110, 24, 30, 12));
  p.setBrush(Qt::NoBrush);
  // The arc starts at the bottom and runs 180 degrees anticlockwise, which is the right half of
  // the ellipse. It begins at x = 139, right beside the mug that ends at 138.
  p.drawArc(QRectF(132, 40, 14, 22), -90 * 16, 180 * 16);
  // Cutlery.
  p.setPen(QPen(QColor(160, 160, 170), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8, 60), QPointF(8, 120));
  p.drawLine(QPointF(118, 92), QPointF(118, 140));
  return img;
}

QImage Cemetery() {
  // The layers go from far to near: sky, moon, stars, ground, hill and tree, stones, fence.
  // Changing the order would let the distant things cover the near ones.
  const int w = 420, h = 300;
  QImage img = NewImage(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The sky ends at y = 195 and the ground is painted from 180, so they overlap and leave no bare
  // strip.
  art::FillVerticalGradient(p, QRectF(0, 0, w, h * 0.65), QColor(20, 24, 60), QColor(90, 80, 120));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 245, 210));
  p.drawEllipse(QPointF(340, 60), 26, 26);
  p.setBrush(QColor(90, 80, 120));
  // A second disc in the gradient's lower colour, set 12 pixels to the right and 6 up, covers part
  // of the moon and leaves a crescent.
  p.drawEllipse(QPointF(352, 54), 24, 24);
  art::Rng rng(1409);
  p.setBrush(QColor(250, 250, 230));
  // The stars are scattered over the upper half, down to y = 150, which keeps them clear of the
  // ground.
  for (int i = 0; i < 40; ++i) p.drawEllipse(QPointF(rng.Unit() * w, rng.Unit() * h * 0.5), 0.9, 0.9);
  art::FillVerticalGradient(p, QRectF(0, h * 0.6, w, h * 0.4), QColor(40, 70, 40), QColor(20, 40, 24));
  // Hills and a bare tree.
  p.setBrush(QColor(30, 55, 34));
  p.drawEllipse(QPointF(90, h * 0.68), 160, 50);
  p.setPen(QPen(QColor(30, 24, 20), 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(50, 190), QPointF(56, 90));
  p.setPen(QPen(QColor(30, 24, 20), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(55, 120), QPointF(24, 96));
  p.drawLine(QPointF(56, 104), QPointF(86, 80));
  p.drawLine(QPointF(55, 140), QPointF(90, 126));
  // Gravestones.
  for (int i = 0; i < 4; ++i) {
    // Four stones stand 58 pixels apart, at x 110, 168, 226 and 284; the second and the fourth are
    // set 10 lower.
    const QRectF stone(110 + i * 58, 176 + (i % 2) * 10, 36, 52);
    QPainterPath sp;
    sp.moveTo(stone.bottomLeft());
    sp.lineTo(stone.left(), stone.top() + 16);
    // The arc starts at the left and sweeps clockwise over the top to the right. Its box is 32
    // high, so it starts and ends 16 below the stone's top, just where the straight sides stop.
    sp.arcTo(QRectF(stone.left(), stone.top(), stone.width(), 32), 180, -180);
    sp.lineTo(stone.bottomRight());
    sp.closeSubpath();
    p.setBrush(QColor(130, 130, 140));
    p.setPen(QPen(QColor(70, 70, 80), 1.5));
    p.drawPath(sp);
    p.setPen(QPen(QColor(80, 80, 90), 2));
    p.drawLine(QPointF(stone.center().x(), stone.top() + 12), QPointF(stone.center().x(), stone.top() + 34));
    p.drawLine(QPointF(stone.center().x() - 7, stone.top() + 19), QPointF(stone.center().x() + 7, stone.top() + 19));
  }
  // Fence.
  p.setPen(QPen(QColor(20, 20, 24), 2));
  p.drawLine(QPointF(0, 262), QPointF(w, 262));
  // Pickets from y 248 to 290 cross the rail at 262, one every 14 pixels.
  for (int x = 6; x < w; x += 14) p.drawLine(QPointF(x, 248), QPointF(x, 290));
  return img;
}

QImage Ghost() {
  QImage img = NewImage(120, 110, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath g;
  g.moveTo(20, 100);
  g.lineTo(20, 45);
  // The curve does not reach its control points at y = 5: the head peaks at y = 15. The halo,
  // which ends at 11, therefore floats free above it.
  g.cubicTo(20, 5, 100, 5, 100, 45);
  g.lineTo(100, 100);
  // The hem runs from right to left in curves that bulge upwards, ending at x 90, 70, 50 and 30.
  // Closing the path adds the last straight piece to x = 20.
  for (int i = 0; i < 4; ++i) g.quadTo(95 - i * 20, 88, 90 - i * 20, 100);
  g.closeSubpath();
  QRadialGradient grad(QPointF(60, 40), 70);
  grad.setColorAt(0, QColor(255, 255, 255, 240));
  grad.setColorAt(1, QColor(210, 220, 255, 200));
  p.setBrush(grad);
  p.setPen(QPen(QColor(150, 160, 200), 1.5));
  p.drawPath(g);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 60));
  p.drawEllipse(QPointF(47, 45), 6, 8);
  p.drawEllipse(QPointF(73, 45), 6, 8);
  p.setBrush(QColor(250, 150, 160, 140));
  p.drawEllipse(QPointF(38, 60), 6, 3);
  p.drawEllipse(QPointF(82, 60), 6, 3);
  p.setPen(QPen(QColor(40, 40, 60), 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // From 200 degrees on over 140 degrees the arc passes through the lowest point, which makes a
  // smile.
  p.drawArc(QRectF(50, 54, 20, 12), 200 * 16, 140 * 16);
  // A halo.
  p.setPen(QPen(QColor(250, 210, 80), 3));
  p.drawEllipse(QRectF(40, 2, 40, 9));
  return img;
}

QImage RoomDoor() {
  QImage img = NewImage(120, 150);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  art::FillWallpaper(p, QRectF(0, 0, 120, 150), QColor(230, 214, 180), QColor(200, 170, 120, 120), 0, 1480);
  const QRectF door(22, 16, 76, 134);
  art::FillWood(p, door, QColor(120, 60, 28), 1481, true);
  p.setPen(QPen(QColor(60, 30, 12), 3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(door);
  // The two panels keep 10 pixels from the sides of the door and cover y 28 to 80 and 92 to 140.
  // The knob at y = 86 sits in the middle of the bar between them. With the brush switched off,
  // the wood stays visible inside the outlines.
  p.drawRect(door.adjusted(10, 12, -10, -70));
  p.drawRect(door.adjusted(10, 76, -10, -10));
  p.setBrush(QColor(230, 190, 80));
  p.setPen(QPen(QColor(130, 90, 20), 1));
  p.drawEllipse(QPointF(88, 86), 4, 4);
  // A card-suit plaque.
  p.setBrush(QColor(250, 240, 210));
  p.drawRoundedRect(QRectF(40, 4, 40, 18), 4, 4);
  art::DrawSuit(p, art::Suit::Herz, QRectF(44, 7, 12, 12));
  art::DrawSuit(p, art::Suit::Kreuz, QRectF(64, 7, 12, 12));
  return img;
}

QImage DoormanFull() {
  QImage img = NewImage(120, 150);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  art::FillWallpaper(p, QRectF(0, 0, 120, 150), QColor(220, 200, 170), QColor(190, 150, 100, 110), 1, 1482);
  art::DrawPerson(p, QRectF(10, 14, 100, 136), Doorman(0));
  // Golden buttons.
  p.setBrush(QColor(240, 200, 80));
  p.setPen(Qt::NoPen);
  // Three buttons, 14 pixels apart, at y 100, 114 and 128; they have to be painted over the
  // finished coat.
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(48, 100 + i * 14), 2.5, 2.5);
  return img;
}

QImage RefusalPicture() {
  QImage img = NewImage(120, 110, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // A round stop sign with a raised hand; the word is written below it.
  p.setBrush(QColor(210, 30, 40));
  p.setPen(QPen(Qt::white, 4));
  p.drawEllipse(QPointF(60, 42), 36, 36);
  art::DrawHand(p, QPointF(60, 44), 30, QColor(250, 220, 190));
  p.setPen(QPen(QColor(120, 90, 60), 1));
  p.setBrush(QColor(250, 245, 225));
  // The plate is left blank for the word. It starts at y = 82, just below the sign, whose white
  // rim ends at 80.
  p.drawRoundedRect(QRectF(20, 82, 80, 26), 6, 6);
  return img;
}

QImage ThrownOut(bool english) {
  // The word is part of this picture, so the catalogue holds it in two languages, unlike the
  // refusal sign, whose plate is empty.
  QImage img = NewImage(96, 96);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  art::FillVerticalGradient(p, QRectF(0, 0, 96, 96), QColor(250, 220, 160), QColor(230, 170, 110));
  // Open door with a figure leaving along an arrow.
  p.setBrush(QColor(40, 30, 20));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(56, 12, 30, 62));
  p.setBrush(QColor(130, 70, 30));
  QPainterPath door;
  door.moveTo(86, 12);
  door.lineTo(94, 6);
  door.lineTo(94, 80);
  door.lineTo(86, 74);
  door.closeSubpath();
  p.drawPath(door);
  p.setPen(QPen(QColor(30, 110, 50), 5, Qt::SolidLine, Qt::RoundCap));
  // The arrow starts left of the doorway, which begins at x = 56, and points away from it; the two
  // short strokes at x = 14 form its head.
  p.drawLine(QPointF(48, 44), QPointF(14, 44));
  p.drawLine(QPointF(14, 44), QPointF(26, 32));
  p.drawLine(QPointF(14, 44), QPointF(26, 56));
  art::DrawLabel(p, QRectF(0, 74, 96, 22), english ? QString("Out!") : QString("Hinaus!"), Font(15, true),
                 QColor(120, 20, 20));
  return img;
}

QImage Plane(int level) {
  // One drawing serves five levels: 0 has a shape of its own, while 1 to 4 share a jet outline
  // that varies in length, height, colours and extras.
  const int w = 220, h = 130;
  QImage img = NewImage(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  art::FillVerticalGradient(p, QRectF(0, 0, w, h), QColor(90, 160, 235), QColor(210, 235, 250));
  p.setBrush(QColor(255, 255, 255, 220));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(50, 100), 40, 12);
  p.drawEllipse(QPointF(80, 96), 30, 14);
  p.drawEllipse(QPointF(170, 30), 30, 9);
  // Level 0 is red, 3 and 4 are nearly white, and 1 and 2 a little greyer.
  const QColor body = level == 0 ? QColor(200, 60, 40) : level >= 3 ? QColor(245, 245, 250) : QColor(235, 235, 240);
  // The stripe is gold for level 4, dark for 3 and blue below that; level 0 has its own branch,
  // which draws no stripe.
  const QColor stripe = level == 4 ? QColor(220, 180, 60) : level == 3 ? QColor(30, 30, 40) : QColor(30, 80, 170);
  p.setPen(QPen(QColor(90, 90, 100), 1.2));
  if (level == 0) {  // a little propeller plane
    p.setBrush(body);
    p.drawRoundedRect(QRectF(60, 56, 100, 22), 10, 10);
    p.drawRect(QRectF(90, 40, 18, 56));
    p.drawRect(QRectF(146, 46, 10, 16));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QRectF(52, 52, 8, 30));
    p.setBrush(QColor(180, 220, 250));
    p.drawRoundedRect(QRectF(74, 58, 12, 8), 2, 2);
  } else {
    // Levels 1 and 2 grow from 150 to 170 pixels; the jets of levels 3 and 4 are shorter, with 120
    // and 140, and also slimmer, 16 high instead of 20.
    const double len = level == 1 ? 150 : level == 2 ? 170 : level == 3 ? 120 : 140;
    // The aircraft is centred whatever its length: at level 2 it spans x 25 to 195.
    const double x0 = (w - len) / 2, y0 = 58, bh = level >= 3 ? 16 : 20;
    QPainterPath fus;
    // The outline starts behind the nose, runs along the roof, rises 14 pixels to the tail fin at
    // the right, and returns along the belly. The last curve rounds the nose, so the plane flies
    // to the left.
    fus.moveTo(x0 + 14, y0);
    fus.lineTo(x0 + len - 20, y0);
    fus.lineTo(x0 + len, y0 - 14);
    fus.lineTo(x0 + len, y0 + bh);
    fus.lineTo(x0 + 14, y0 + bh);
    fus.quadTo(x0 - 6, y0 + bh / 2, x0 + 14, y0);
    p.setBrush(body);
    p.drawPath(fus);
    p.setBrush(stripe);
    p.drawRect(QRectF(x0 + 12, y0 + bh * 0.55, len - 14, bh * 0.2));
    QPainterPath wing;
    wing.moveTo(x0 + len * 0.4, y0 + bh * 0.6);
    wing.lineTo(x0 + len * 0.62, y0 + bh * 0.6);
    // The wing hangs 26 pixels below the belly and is painted after body and stripe, so it hides
    // the piece of stripe behind it.
    wing.lineTo(x0 + len * 0.5, y0 + bh + 26);
    wing.lineTo(x0 + len * 0.4, y0 + bh + 26);
    wing.closeSubpath();
    p.setBrush(body.darker(110));
    p.drawPath(wing);
    p.setBrush(QColor(150, 190, 230));
    // The windows stop 30 pixels before the tail. Level 1 gets eleven of them, from x = 61 at a
    // distance of 9; level 4, with 14, gets six.
    for (double x = x0 + 26; x < x0 + len - 30; x += level == 4 ? 14 : 9)
      p.drawEllipse(QPointF(x, y0 + bh * 0.32), 2.2, 2.2);
    // From level 2 on an engine hangs under the wing, 4 pixels below the belly.
    if (level >= 2) {
      p.setBrush(QColor(120, 120, 130));
      p.drawRoundedRect(QRectF(x0 + len * 0.45, y0 + bh + 4, 18, 7), 3, 3);
    }
  }
  if (level == 4) {
    art::DrawLabel(p, QRectF(0, 96, w, 30), QString::fromUtf8("\u2605 \u2605 \u2605 \u2605 \u2605"), Font(16, true),
                   QColor(230, 180, 30));
  }
  if (level == 0) {
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
    p.drawLine(QPointF(20, 66), QPointF(50, 66));
  }
  return img;
}

QImage Ticket(bool english) {
  QImage img = NewImage(200, 90, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath t;
  t.addRoundedRect(QRectF(1, 1, 198, 88), 8, 8);
  p.setBrush(QColor(250, 246, 230));
  p.setPen(QPen(QColor(140, 110, 60), 1.5));
  p.drawPath(t);
  p.fillRect(QRectF(2, 2, 196, 24), QColor(30, 80, 160));
  p.setPen(QPen(QColor(160, 140, 100), 1, Qt::DashLine));
  p.drawLine(QPointF(150, 28), QPointF(150, 86));
  art::DrawLabel(p, QRectF(0, 2, 200, 24), english ? QString("Return flight") : QString::fromUtf8("Rückflug"),
                 Font(15, true), Qt::white);
  p.setPen(QColor(60, 50, 40));
  p.setFont(Font(11));
  // The text area ends at x = 148, before the dashed line at 150; the stub to its right holds the
  // suit.
  p.drawText(QRectF(12, 32, 136, 50), Qt::AlignLeft | Qt::AlignVCenter,
             english ? QString("SKAT CITY  \u2192  HOME\nSeat 1A") : QString::fromUtf8("SKATSTADT  \u2192  HEIMAT\nPlatz 1A"));
  art::DrawSuit(p, art::Suit::Herz, QRectF(162, 42, 26, 26));
  return img;
}

// ------------------------------------------------------------------ program bitmaps

QImage CardArea(int w, int h, int kind) {
  QImage img = NewImage(w, h, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The card place takes 90 percent of the width, centred, and 96 percent of the height from the
  // top. In a picture of 100 x 88 it is 90 wide and starts at x = 5.
  const double cw = w * 0.9, ch = h * 0.96;
  const QRectF card((w - cw) / 2, 0, cw, ch);
  if (kind == 0) {  // an empty card place
    p.setPen(QPen(QColor(255, 255, 255, 170), 2, Qt::DashLine));
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(card.adjusted(2, 2, -2, -2), 8, 8);
  } else if (kind == 1) {  // a stack of cards face down
    // Counting down paints the lowest card first and leaves the top card, i = 0, uncovered at the
    // upper left. The cards are equally large and 2 pixels apart to the right; the 8 and 6 taken
    // off their size keep the lowest one inside the place.
    for (int i = 3; i >= 0; --i)
      art::DrawCardBack(p, card.adjusted(i * 2, i * 1.2, i * 2 - 8, i * 1.2 - 6), QColor(28, 58, 120), QColor(214, 180, 90));
  } else {  // the two cards of the skat, face down
    // Both cards have 70 percent of the place's width, one from the left and one from the right,
    // so they overlap by 40 percent. The second is painted on top, 4 pixels lower.
    art::DrawCardBack(p, card.adjusted(0, 0, -cw * 0.3, -4), QColor(28, 58, 120), QColor(214, 180, 90));
    art::DrawCardBack(p, card.adjusted(cw * 0.3, 4, 0, 0), QColor(28, 58, 120), QColor(214, 180, 90));
  }
  return img;
}

QImage TrickRibbon() {
  QImage img = NewImage(150, 24, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath r;
  // Both ends are notched 8 pixels deep at half height.
  r.moveTo(0, 2);
  r.lineTo(150, 2);
  r.lineTo(142, 12);
  r.lineTo(150, 22);
  r.lineTo(0, 22);
  r.lineTo(8, 12);
  r.closeSubpath();
  QLinearGradient g(0, 0, 0, 24);
  g.setColorAt(0, QColor(250, 225, 140));
  g.setColorAt(1, QColor(200, 150, 60));
  p.setBrush(g);
  p.setPen(QPen(QColor(130, 90, 30), 1));
  p.drawPath(r);
  return img;
}

QImage Badge() {
  QImage img = NewImage(96, 20);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 20);
  g.setColorAt(0, QColor(250, 246, 230));
  g.setColorAt(1, QColor(222, 212, 182));
  p.setBrush(g);
  p.setPen(QPen(QColor(120, 100, 60), 1));
  p.drawRoundedRect(QRectF(0.5, 0.5, 95, 19), 6, 6);
  return img;
}

QImage Triangle(int w, int h, int direction) {  // 0 left, 1 up, 2 right
  QImage img = NewImage(w, h, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath t;
  // The insets of half a pixel keep the outline inside these small pictures. A direction other
  // than 0 or 2 ends in the last branch and points up, with the tip at (6, 0.5) for 12 x 7.
  if (direction == 0) {
    t.moveTo(w - 0.5, 0.5);
    t.lineTo(0.5, h / 2.0);
    t.lineTo(w - 0.5, h - 0.5);
  } else if (direction == 2) {
    t.moveTo(0.5, 0.5);
    t.lineTo(w - 0.5, h / 2.0);
    t.lineTo(0.5, h - 0.5);
  } else {
    t.moveTo(0.5, h - 0.5);
    t.lineTo(w / 2.0, 0.5);
    t.lineTo(w - 0.5, h - 0.5);
  }
  t.closeSubpath();
  p.setBrush(QColor(220, 40, 40));
  p.setPen(QPen(QColor(120, 10, 10), 1));
  p.drawPath(t);
  return img;
}

// On a light chip of its own: the symbol stands on the dark status bar of
// the tables, where a black Pik or Kreuz alone would vanish.
QImage SuitIcon(art::Suit s) {
  QImage img = NewImage(14, 14, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(150, 150, 150), 1));
  p.setBrush(QColor(252, 252, 248));
  p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 3, 3);
  art::DrawSuit(p, s, QRectF(2, 2, 10, 10), false);
  return img;
}

QImage DealerMarker(bool dealer) {
  QImage img = NewImage(16, 16, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The dealer's disc is white with a G, the forehand's golden with a V.
  p.setBrush(dealer ? QColor(250, 250, 250) : QColor(250, 210, 70));
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.drawEllipse(QRectF(1, 1, 14, 14));
  p.setPen(dealer ? QColor(30, 30, 30) : QColor(120, 70, 10));
  p.setFont(Font(10, true));
  p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, dealer ? "G" : "V");
  return img;
}

QImage PlainTable(bool second) {
  const int w = 1272, h = 916;
  QImage img = NewImage(w, h);
  QPainter p(&img);
  // The light falls from the upper left. The radius of 0.8 widths, about 1018 pixels, reaches past
  // the farthest corner at about 997, so the shading runs on over the whole table.
  QRadialGradient g(QPointF(w * 0.4, h * 0.3), w * 0.8);
  const QColor base = second ? QColor(24, 100, 56) : QColor(26, 110, 60);
  g.setColorAt(0, base.lighter(122));
  g.setColorAt(1, base.darker(140));
  p.fillRect(QRectF(0, 0, w, h), g);
  return img;
}

QImage Corner() {
  QImage img = NewImage(64, 24, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(250, 244, 224, 230));
  p.setPen(QPen(QColor(120, 90, 50), 1));
  p.drawRoundedRect(QRectF(0.5, 0.5, 63, 23), 8, 8);
  const art::Suit suits[4] = {art::Suit::Kreuz, art::Suit::Pik, art::Suit::Herz, art::Suit::Karo};
  // The symbols stand 14 pixels apart from x = 6; the last one ends at 60, before the rim at 64.
  for (int i = 0; i < 4; ++i) art::DrawSuit(p, suits[i], QRectF(6 + i * 14, 6, 12, 12), false);
  return img;
}

QImage StatusBar(int w, int h) {
  QImage img = NewImage(w, h, true);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, h);
  // Both colours are partly transparent, so whatever lies under the bar shimmers through.
  g.setColorAt(0, QColor(60, 40, 24, 200));
  g.setColorAt(1, QColor(30, 20, 12, 220));
  p.fillRect(QRectF(0, 0, w, h), g);
  p.setPen(QColor(200, 160, 90));
  p.drawLine(0, 0, w, 0);
  return img;
}

// A table of the four-player result panel: a light card with a header band
// and ruled rows 13 pixels apart (the texts stand with their baselines at
// 14 + 13 k), an optional column rule and a sum line.
QImage ResultTable(int w, int h, int column, int sumLine, uint32_t seed) {
  // Width and height give the card; a column or sumLine of 0 leaves out that rule. The fills come
  // first, then the rules, the specks and finally the border, which covers the edges of what was
  // painted before.
  QImage img = NewImage(w, h, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 5, 5);
  p.fillPath(shape, QColor(253, 250, 240));
  art::Rng rng(seed);
  p.fillRect(QRectF(1, 1, w - 2, 17), QColor(226, 236, 222));
  p.setPen(QPen(QColor(170, 196, 176), 1));
  // The rules lie 4 pixels below the baselines: the first at 18 under the baseline at 14. The loop
  // stops 3 pixels before the lower edge, so a table 78 high has rules at 18, 31, 44, 57 and 70.
  for (int y = 18; y < h - 3; y += 13) p.drawLine(QPointF(3, y + 0.5), QPointF(w - 3, y + 0.5));
  if (column > 0) {
    p.setPen(QPen(QColor(214, 150, 150), 1));
    p.drawLine(QPointF(column + 0.5, 2), QPointF(column + 0.5, h - 3));
  }
  if (sumLine > 0) {
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    // The sum line is drawn 11.5 above the given value, from 35 percent of the width to the right.
    // A sumLine of 172 puts it at 160.5, directly above the row rule at 161.5, so the two read as
    // one strong line.
    p.drawLine(QPointF(w * 0.35, sumLine - 11.5), QPointF(w - 6, sumLine - 11.5));
  }
  for (int i = 0; i < w * h / 90; ++i) {
    QColor c(200, 190, 160, 30);
    p.setPen(c);
    p.drawPoint(QPointF(rng.Unit() * w, rng.Unit() * h));
  }
  p.setPen(QPen(QColor(140, 120, 80), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
  return img;
}

QImage StillLife(int w, int h, bool coffee) {
  QImage img = NewImage(w, h, true);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  if (coffee) {
    p.setBrush(QColor(250, 250, 250));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    // The saucer comes first, so the cup, which reaches down to 0.77 of the height, covers its
    // middle.
    p.drawEllipse(QRectF(w * 0.1, h * 0.7, w * 0.8, h * 0.2));
    p.drawRoundedRect(QRectF(w * 0.28, h * 0.35, w * 0.44, h * 0.42), 8, 8);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 150, 150), 4));
    // This is the right half of the ellipse, from 0.74 of the width on, just beside the cup's side
    // at 0.72.
    p.drawArc(QRectF(w * 0.64, h * 0.42, w * 0.2, h * 0.22), -90 * 16, 180 * 16);
    p.setBrush(QColor(110, 60, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(w * 0.3, h * 0.34, w * 0.4, h * 0.08));
    p.setPen(QPen(QColor(200, 200, 200, 180), 2));
    for (int i = 0; i < 3; ++i) {
      QPainterPath steam;
      steam.moveTo(w * (0.4 + 0.1 * i), h * 0.3);
      steam.cubicTo(w * (0.36 + 0.1 * i), h * 0.2, w * (0.44 + 0.1 * i), h * 0.15, w * (0.4 + 0.1 * i), h * 0.05);
      p.drawPath(steam);
    }
  } else {
    // A score pad and a pencil.
    p.save();
    // The origin moves to the pad's upper left corner, so the tilt of 6 degrees turns the pad
    // about that corner. The right corner rises by about 6.5 pixels at a width of 100, less than
    // the 9.6 left above it at a height of 80.
    p.translate(w * 0.15, h * 0.12);
    p.rotate(-6);
    p.setBrush(QColor(252, 250, 236));
    p.setPen(QPen(QColor(150, 140, 110), 1));
    p.drawRect(QRectF(0, 0, w * 0.62, h * 0.78));
    p.setPen(QPen(QColor(140, 170, 210), 1));
    // The bound ends the rules before the pad's lower edge at 0.78 of the height; seven lines fit
    // at a height of 80.
    for (double y = h * 0.12; y < h * 0.74; y += h * 0.09) p.drawLine(QPointF(3, y), QPointF(w * 0.62 - 3, y));
    p.setPen(QPen(QColor(210, 80, 80), 1));
    p.drawLine(QPointF(w * 0.2, 2), QPointF(w * 0.2, h * 0.78 - 2));
    p.drawLine(QPointF(w * 0.4, 2), QPointF(w * 0.4, h * 0.78 - 2));
    p.restore();
    p.setPen(QPen(QColor(230, 180, 40), 4, Qt::SolidLine, Qt::RoundCap));
    // The pencil is placed in picture coordinates, so the pad's tilt has to be undone before it.
    p.drawLine(QPointF(w * 0.6, h * 0.9), QPointF(w * 0.92, h * 0.3));
    p.setPen(QPen(QColor(60, 60, 60), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w * 0.92, h * 0.3), QPointF(w * 0.95, h * 0.24));
  }
  return img;
}

}  // namespace

// Lists the pictures for the library file. With fourPlayers the far opponent's hands are added,
// and the room scenes are told of it through their closures; the other entries are the same in
// both cases.
std::vector<Picture> LibraryPictures(bool fourPlayers) {
  // Ids must not repeat: the caller collects the results in a map by id, where a later entry would
  // silently replace an earlier one. The order of the list shows only in the printed table.
  std::vector<Picture> out;
  // Takes the id as the game asks for it and adds the library offset. The English variants bypass
  // this helper and add both offsets themselves.
  auto add = [&](int id, std::string what, std::function<QImage()> paint) {
    out.push_back({id + kLib, std::move(what), std::move(paint)});
  };
  // roomSize is the number handed to the scene painters, and r is the offset added to the picture
  // ids.
  struct Size {
    int roomSize, r;
    const char* name;
  };
  // The scene numbers do not follow the sizes: small is 1, medium 0 and large 2. The offsets 20,
  // 40 and 60 do.
  const Size sizes[] = {{1, 20, "small"}, {0, 40, "medium"}, {2, 60, "large"}};
  const char* roomNames[scene::kRoomCount] = {"leisure terrace (Freizeit, Holiday)", "gamblers' den (Slumber, Zocker)",
                                              "adventure cabin (Abenteuer)", "club room (Club)", "crypt (Death)",
                                              "classroom (Lernen)"};
  for (const Size& sz : sizes) {
    const int rs = sz.roomSize, r = sz.r;
    const std::string size = std::string(", ") + sz.name + " room size";
    // The closures run long after this loop has ended, so they capture their values by copy;
    // capturing by reference would leave them with dead variables.
    add(1518 + r, "the card table alone" + size, [rs] { return scene::NeutralTable(rs); });
    for (int k = 0; k < scene::kRoomCount; ++k) {
      // The rooms lie 100 ids apart from 1500 on, but the classroom, k = 5, has its own block at
      // 1300. The cabin, k = 2, at medium size starts at 1740, and the classroom at 1340.
      const int base = k == 5 ? 1300 + r : 1500 + r + 100 * k;
      const std::string room = roomNames[k];
      for (int v = 0; v < 4; ++v) {
        // v counts the four combinations: odd values are evenings, and from 2 on the opponents
        // hold cards.
        const bool evening = v == 1 || v == 3, playing = v >= 2;
        // The offsets are 0, 1, 3 and 4; 2 is left out. The cabin at medium size, on an evening
        // with cards in hand, is 1744.
        const int id = base + (v == 0 ? 0 : v == 1 ? 1 : v == 2 ? 3 : 4);
        add(id, room + (playing ? ", opponents holding their cards" : ", opponents waiting") +
                    (evening ? ", evening" : "") + size,
            [k, rs, playing, evening, fourPlayers] { return scene::RoomScene(k, rs, playing, evening, fourPlayers); });
      }
    }
    const char* pileNames[4] = {"own trick pile", "left opponent's trick pile", "far trick pile",
                                "right opponent's trick pile"};
    // The order must match the names above and the index that PilePatch takes: own, left, far,
    // right.
    const int pileIds[4] = {1517 + r, 1514 + r, 1515 + r, 1516 + r};
    for (int i = 0; i < 4; ++i)
      add(pileIds[i], std::string(pileNames[i]) + size, [i, rs] { return scene::PilePatch(i, rs); });
    // The opponents' hands with 0..3 cards left.
    const int n0 = r == 20 ? 0 : r == 40 ? 3 : 6;
    // The index is the number of cards left. The empty hands lie apart from the rest, three ids to
    // a size, so medium starts at 903. For one to three cards the ids fall as the cards rise: at
    // medium size the left hand is 1551, 1548 and 1545.
    const int left[4] = {900 + n0, 1511 + r, 1508 + r, 1505 + r};
    const int right[4] = {902 + n0, 1513 + r, 1510 + r, 1507 + r};
    // The teacher's hands are numbered without gaps, so here the id falls by 1 for a further card
    // and not by 3.
    const int teacher[4] = {1309 + n0, 1312 + r, 1311 + r, 1310 + r};
    for (int n = 0; n < 4; ++n) {
      const std::string cards = std::to_string(n) + (n == 1 ? " card" : " cards") + " left";
      add(left[n], "left opponent's hand, " + cards + size, [n, rs] { return scene::HandPatch(0, n, rs, false); });
      add(right[n], "right opponent's hand, " + cards + size, [n, rs] { return scene::HandPatch(1, n, rs, false); });
      add(teacher[n], "the teacher's hand (classroom), " + cards + size,
          [n, rs] { return scene::HandPatch(0, n, rs, true); });
    }
    if (fourPlayers) {
      // These ids fill the gaps between left and right: at small size the empty hands are 900, 901
      // and 902.
      const int top[4] = {901 + n0, 1512 + r, 1509 + r, 1506 + r};
      const int top13[4] = {1310 + n0, 1313 + r, 1314 + r, 1315 + r};
      const int top19[4] = {1910 + n0, 1913 + r, 1914 + r, 1915 + r};
      for (int n = 0; n < 4; ++n) {
        const std::string cards = std::to_string(n) + (n == 1 ? " card" : " cards") + " left";
        // The same picture is stored under three ids, in the blocks 1500, 1300 and 1900. One card
        // at medium size is 1552, 1353 and 1953, so the game finds it in whichever block it looks.
        for (int id : {top[n], top13[n], top19[n]})
          add(id, "far opponent's hand, " + cards + size, [n, rs] { return scene::HandPatch(2, n, rs, false); });
      }
    }
  }
  // Speech bubbles and panels.
  add(1500, "speech bubble 72 x 29 (own seat, left opponent, far seat)", [] { return SpeechBubble(72, 29, false); });
  add(1501, "speech bubble 72 x 29 (right opponent)", [] { return SpeechBubble(72, 29, true); });
  add(1502, "wide speech bubble 112 x 29 (large tables)", [] { return SpeechBubble(112, 29, false); });
  add(1503, "wide speech bubble 112 x 29 (right opponent, large tables)", [] { return SpeechBubble(112, 29, true); });
  add(1504, "settlement panel: parchment with suit corners", [] { return SettlementPanel(); });
  add(1505, "hand marker: a golden arrow", [] { return HandMarker(); });
  add(1506, "question panel of the four-player tables", [] { return WoodPanel(260, 120, QString(), 1506); });
  add(1507, "game-choice panel of the four-player tables",
      [] { return WoodPanel(260, 200, QString(), 1507); });
  // The table writes its question ("Was spielen Sie?") into the title band.
  add(1508, "declaration panel: wood frame with baize, title band left empty", [] { return WoodPanel(230, 240, QString(), 1508); });
  // Reception.
  for (const ReceptionSize& rs : kReception) {
    // The window size is part of the description because the pictures of one window share their
    // wording with those of the others.
    const std::string size = " (" + std::to_string(rs.width) + " x " + std::to_string(rs.height) + " window)";
    add(1402 + rs.b, "reception: lobby with the receptionist at her desk" + size, [rs] { return ReceptionBackdrop(rs); });
    add(1403 + rs.b, "reception: wooden board with the \"Rezeption\" sign" + size, [rs] { return ReceptionBoard(rs, false); });
    add(1404 + rs.b, "reception: floor with the red carpet" + size, [rs] { return ReceptionFloor(rs); });
    // English boards exist for the three smaller windows, as 21403, 21423 and 21443. The sign is
    // the sole difference, so lobby and floor need no second version.
    if (rs.b != 60)
      out.push_back({1403 + rs.b + kLib + kEnglish, "reception board, English sign" + size,
                     [rs] { return ReceptionBoard(rs, true); }});
  }
  add(1405, "needs meter frame with the food and drink troughs", [] { return NeedsMeterFrame(); });
  // Dialog pictures and persons.
  add(1400, "body and soul: a hungry person dreaming of food", [] { return HungryPerson(); });
  add(1401, "body and soul: an empty plate and glass", [] { return EmptyPlate(); });
  add(1406, "restaurant: the waiter with a tray", [] { return RestaurantWaiter(); });
  add(1407, "restaurant: a meal and a beer", [] { return RestaurantTable(); });
  add(1409, "cemetery by moonlight (dialog background)", [] { return Cemetery(); });
  add(1410, "cemetery: a friendly ghost with a halo", [] { return Ghost(); });
  add(1480, "entrance: the door of the room", [] { return RoomDoor(); });
  add(1481, "entrance: the doorman", [] { return DoormanFull(); });
  // The two portraits use the same look as the full figure above; mood 2 is the doubtful face and
  // mood 1 the smiling one.
  add(1482, "entrance: the doorman, doubtful (not enough money)",
      [] { return Portrait(96, 96, QColor(200, 180, 150), Doorman(2), 1482); });
  add(1483, "entrance: the doorman, smiling", [] { return Portrait(96, 96, QColor(200, 220, 160), Doorman(1), 1483); });
  add(1484, "entrance: refusal sign (the word is written below it)", [] { return RefusalPicture(); });
  add(1485, "entrance: shown the door (\"Hinaus!\")", [] { return ThrownOut(false); });
  out.push_back({1485 + kLib + kEnglish, "entrance: shown the door, English", [] { return ThrownOut(true); }});
  add(1490, "return flight: a little propeller plane", [] { return Plane(0); });
  add(1491, "return flight: an airliner", [] { return Plane(1); });
  add(1492, "return flight: a large airliner", [] { return Plane(2); });
  add(1493, "return flight: a private jet", [] { return Plane(3); });
  add(1494, "return flight: a golden luxury jet", [] { return Plane(4); });
  add(1497, "return flight: the ticket \"Rückflug\"", [] { return Ticket(false); });
  const char* levels[3] = {"home player", "expert", "professional"};
  for (int k = 0; k < 3; ++k)
    add(1450 + k, std::string("strength comparison: the ") + levels[k] + " over a bar chart",
        [k] { return dialog_pictures::StrengthLevel(k); });
  out.push_back({1497 + kLib + kEnglish, "return flight: the ticket, English", [] { return Ticket(true); }});
  return out;
}

// Lists the program's own bitmaps. Their ids get no offset, since the caller uses them directly as
// file names, such as 3007.png.
std::vector<Picture> ProgramBitmaps() {
  std::vector<Picture> out;
  for (int k = 0; k < 3; ++k) {
    // The order follows the kinds of CardArea: 0 empty, 1 stack, 2 skat. k is also the offset of
    // the id, so the stack is 1036 for the small table and 2036 for the others.
    const char* what[3] = {"empty card place", "face-down stack", "the skat, two cards face down"};
    out.push_back({1035 + k, std::string(what[k]) + ", small table", [k] { return CardArea(100, 88, k); }});
    out.push_back({2035 + k, std::string(what[k]) + ", other tables", [k] { return CardArea(112, 103, k); }});
  }
  out.push_back({3007, "trick ribbon", [] { return TrickRibbon(); }});
  out.push_back({3010, "seat badge", [] { return Badge(); }});
  out.push_back({3011, "badge marker, left seat", [] { return Triangle(8, 12, 0); }});
  out.push_back({3012, "badge marker, own seat", [] { return Triangle(12, 7, 1); }});
  out.push_back({3013, "badge marker, right seat", [] { return Triangle(8, 12, 2); }});
  // The order of this array fixes the ids: Karo is 3020, Herz 3021, Pik 3022 and Kreuz 3023. It is
  // the reverse of the order used for the studs and the corner emblem.
  const art::Suit suits[4] = {art::Suit::Karo, art::Suit::Herz, art::Suit::Pik, art::Suit::Kreuz};
  // The suit is copied into the closure, because the array is gone by the time the closure runs.
  for (int i = 0; i < 4; ++i) out.push_back({3020 + i, "suit symbol", [s = suits[i]] { return SuitIcon(s); }});
  out.push_back({3040, "forehand marker", [] { return DealerMarker(false); }});
  out.push_back({3041, "dealer marker", [] { return DealerMarker(true); }});
  out.push_back({3042, "plain baize (room pictures off)", [] { return PlainTable(false); }});
  out.push_back({3045, "plain baize, second picture", [] { return PlainTable(true); }});
  out.push_back({3095, "corner emblem", [] { return Corner(); }});
  // The widths of the three bars equal those of the three smaller reception windows, 636, 792 and
  // 1016.
  out.push_back({3096, "status bar, small table", [] { return StatusBar(636, 20); }});
  out.push_back({3097, "status bar, medium table", [] { return StatusBar(792, 22); }});
  out.push_back({3098, "status bar, large table", [] { return StatusBar(1016, 26); }});
  out.push_back({3104, "four-player result: the special-points table", [] { return ResultTable(340, 100, 190, 0, 3104); }});
  out.push_back({3105, "four-player result: the players' table", [] { return ResultTable(340, 78, 158, 0, 3105); }});
  out.push_back({3106, "four-player result: the score table", [] { return ResultTable(252, 185, 206, 172, 3106); }});
  // This table is 39 pixels taller than the one before, which is three rows of 13. Its sum line
  // moves down by the same amount, so both values have to change together.
  out.push_back({3108, "four-player result: the score table with room pictures", [] { return ResultTable(252, 224, 206, 211, 3108); }});
  // At a height of 36 there is room for two rules, at 18 and 31, so one row stands below the
  // header band.
  out.push_back({3204, "Schafkopf result: the special-points table", [] { return ResultTable(340, 36, 186, 0, 3204); }});
  out.push_back({3205, "Schafkopf result: the players' table", [] { return ResultTable(340, 78, 158, 0, 3205); }});
  out.push_back({3206, "Schafkopf result: the score table", [] { return ResultTable(252, 185, 206, 172, 3206); }});
  out.push_back({3210, "coffee cup beside the hand", [] { return StillLife(100, 120, true); }});
  out.push_back({3211, "score pad beside the hand", [] { return StillLife(100, 80, false); }});
  out.push_back({100, "about: the four jacks over baize with the program's name", [] { return dialog_pictures::About(); }});
  out.push_back({3006, "keyboard: four keys with the suits", [] { return dialog_pictures::Keyboard(); }});
  out.push_back({3014, "operating hints: the host with her cards and the mouse pointer",
                 [] { return dialog_pictures::OperatingHints(); }});
  out.push_back({3030, "end of a series: a golden cup on the score pad", [] { return dialog_pictures::SeriesEnd(); }});
  // The number is written out in full, as this list adds no offset.
  out.push_back({11419, "intro of the rooms: the Skat town's street at dusk", [] { return dialog_pictures::Intro(); }});
  return out;
}

}  // namespace catalogue
