/*
 * Paints the room pictures in layers: backdrop, seated people, card table, arms, then hands with
 * their cards. The small pictures of single hands and card piles come from the same rectangles and
 * drawing helpers, so they match the scenes they are laid over. Positions come from one table
 * geometry per room size, which is built once and kept. The backdrop and the people's looks depend
 * on the room number, whereas the table and the hands' basic colour do not, so one set of hand
 * pictures can serve several rooms. Order matters throughout, because each layer hides part of the
 * one before.
 */
#include "scene.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <functional>
#include <mutex>
#include <cmath>

#include "art.h"

namespace scene {

namespace {

// Element rectangles of the table layout are given as top, left, bottom, right.
QRect E(int top, int left, int bottom, int right) {
  // Right and bottom are exclusive here: E(177, 128, 208, 154) becomes x 128, y 177, width 26,
  // height 31. QRect::right() then returns 153, one less than the value written in the table,
  // which is why code that needs the true edge adds 1.
  return QRect(left, top, right - left, bottom - top);
}

// Fills in the fixed pixel layout for one size. Room size 1 is the small table, 0 the medium one,
// and every other value gives the large one, so the numbers do not rise with the picture's size.
TableGeometry Make(int roomSize) {
  TableGeometry g{};
  g.roomSize = roomSize;
  if (roomSize == 1) {
    g.width = 636, g.height = 258;
    g.leftPerson = E(28, 15, 227, 124);
    g.rightPerson = E(50, 509, 234, 615);
    g.topPerson = E(8, 254, 143, 347);
    // The index n is the number of cards held: HandPatch cuts its picture for n cards out of entry
    // n. Where the four entries are equal, the loop just repeats one rectangle.
    for (int n = 0; n < 4; ++n) {
      g.leftHand[n] = E(177, 128, 208, 154);
      g.rightHand[n] = E(163, 449, 186, 478);
      g.topHand[n] = E(113, 274, 142, 311);
    }
    g.piles[0] = E(239, 395, 252, 428);
    g.piles[1] = E(236, 170, 252, 196);
    g.piles[2] = E(158, 223, 188, 248);
    g.piles[3] = E(170, 398, 182, 419);
    g.topBubble = E(10, 332, 39, 444);
  } else if (roomSize == 0) {
    g.width = 792, g.height = 348;
    g.leftPerson = E(43, 27, 283, 169);
    g.rightPerson = E(49, 634, 303, 772);
    g.topPerson = E(19, 326, 183, 433);
    // The empty hand has its own rectangle here, slightly offset from the other three. Their
    // common part is x 160 to 185 and y 231 to 267, so 25 by 36 pixels, and that is where
    // Intersection lets the hand be drawn.
    g.leftHand[0] = E(231, 160, 268, 185);
    for (int n = 1; n < 4; ++n) g.leftHand[n] = E(230, 160, 267, 191);
    for (int n = 0; n < 4; ++n) {
      g.rightHand[n] = E(213, 561, 239, 604);
      // The far seat holds its cards at the table's far rim, where its arm
      // ends (the four-seat table layout places the hand pictures there).
      g.topHand[n] = E(152, 342, 186, 387);
    }
    g.piles[0] = E(318, 468, 333, 508);
    g.piles[1] = E(314, 207, 333, 242);
    g.piles[2] = E(208, 278, 221, 308);
    g.piles[3] = E(224, 489, 238, 517);
    g.topBubble = E(38, 428, 67, 540);
  } else {
    g.width = 1016, g.height = 516;
    g.leftPerson = E(88, 35, 396, 214);
    g.rightPerson = E(94, 822, 428, 987);
    g.topPerson = E(49, 424, 272, 549);
    g.leftHand[0] = E(329, 206, 383, 254);
    for (int n = 1; n < 4; ++n) g.leftHand[n] = E(329, 206, 381, 254);
    g.rightHand[0] = E(307, 723, 341, 760);
    for (int n = 1; n < 4; ++n) g.rightHand[n] = E(305, 720, 341, 760);
    for (int n = 0; n < 4; ++n) g.topHand[n] = E(226, 441, 271, 501);
    g.piles[0] = E(461, 594, 483, 648);
    g.piles[1] = E(451, 231, 479, 283);
    g.piles[2] = E(299, 358, 314, 397);
    g.piles[3] = E(316, 628, 335, 663);
    g.topBubble = E(84, 547, 113, 659);
  }
  return g;
}

const QColor kBaize(22, 110, 58);
const QColor kRim(120, 70, 34);
// The card colours are used for the fans and the piles alike and are handed out by CardBackColor
// and CardAccentColor, so a change here reaches all of them.
const QColor kCardBack(30, 60, 130);
const QColor kCardAccent(220, 190, 100);
// Hands use this one colour and not the skin of the person they belong to. HandPatch is not told
// the room, so a hand tinted per person would no longer match its patches.
const QColor kHandSkin(240, 200, 168);

// The oval is centred near the lower edge and runs past it, so only its upper part shows. At
// medium size, 792 by 348, it spans x 95 to 697 and its top lies at y 108. The hand rectangles
// fall inside it, which gives the hand patches table behind them rather than the plain ground.
QRectF TableOval(const TableGeometry& g) {
  const double cx = g.width / 2.0, cy = g.height * 0.95;
  const double rx = g.width * 0.38, ry = g.height * 0.64;
  return QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry);
}

// The area common to all four hand rectangles. Whatever is drawn inside it gets covered by each of
// the four patches. Rectangles without a common area would give an empty result, so the entries of
// one seat have to overlap.
QRect Intersection(const QRect (&r)[4]) {
  QRect out = r[0];
  for (int i = 1; i < 4; ++i) out = out.intersected(r[i]);
  return out;
}
// The smallest rectangle around all four hand rectangles, used by DrawArm to keep the sleeve out
// of the area that the patches may replace.
QRect Union(const QRect (&r)[4]) {
  QRect out = r[0];
  for (int i = 1; i < 4; ++i) out = out.united(r[i]);
  return out;
}

// The table is the same in every room: painted once per size, then copied.
void DrawTable(QPainter& p, const TableGeometry& g) {
  // One flag and one image for each size. With call_once, threads painting the same size at once
  // wait for a single painting and then read the finished layer, which is not changed afterwards.
  static std::once_flag once[3];
  static QImage layers[3];
  // Turns the room size into an array index: 1 gives 0, 0 gives 1, and anything else gives 2, the
  // same grouping as in Geometry.
  const int slot = g.roomSize == 1 ? 0 : g.roomSize == 0 ? 1 : 2;
  std::call_once(once[slot], [&] {
    QImage layer = art::NewImage(g.width, g.height, true);
    QPainter lp(&layer);
    art::DrawCardTable(lp, TableOval(g), kBaize, kRim, 4242u + uint32_t(g.roomSize));
    // Painting has to end before the image is stored. QImage makes a deep copy of an image that
    // still has an active painter, whereas a finished one is simply shared.
    lp.end();
    layers[slot] = layer;
  });
  p.drawImage(0, 0, layers[slot]);
}

// The box a fan of `n` cards drawn by art::DrawCardFan covers, with a pixel
// for its outline and smoothing.
QRectF FanBounds(QPointF grip, double cardW, double cardH, int n, double tilt) {
  // The fan opens 12 degrees per gap between cards, up to 60 in all: 3 cards lie at -12, 0 and 12
  // degrees around the tilt, and 6 or more share the full 60. This has to stay in step with
  // art::DrawCardFan, or the box no longer describes what is painted.
  const double spread = n <= 1 ? 0 : std::min(60.0, 12.0 * (n - 1));
  QRectF box;
  for (int i = 0; i < n; ++i) {
    QTransform t;
    t.translate(grip.x(), grip.y());
    // A single card takes the tilt alone, which also avoids dividing by n - 1 when that is zero.
    t.rotate(tilt + (n <= 1 ? 0 : -spread / 2 + spread * i / (n - 1)));
    // Each card stands on the grip point and turns about the middle of its lower edge. mapRect
    // returns the upright box around the turned card, so the united result encloses all corners.
    box = box.united(t.mapRect(QRectF(-cardW / 2, -cardH, cardW, cardH)));
  }
  return box.adjusted(-1, -1, 1, 1);
}

// The hand of a seat holding `cards` cards inside its rectangle. Seats 0
// left, 1 right, 2 top. With `within`, the cards are made smaller where
// their fan would reach out of it.
void DrawHandWithCards(QPainter& p, const QRect& area, int seat, int cards, QColor skin, const QRect& within = QRect()) {
  // Everything is sized from the area. For the medium left hand, 25 by 36 pixels, the card width
  // is the smaller of 10.5 and 18, so 10.5, and the height is 10.5 * 1.45, about 15.2. The grip
  // then lies at about (173.8, 260.5).
  const double w = area.width(), h = area.height();
  const double cardW = std::max(6.0, std::min(w * 0.42, h * 0.5));
  const double cardH = std::min(h * 0.78, cardW * 1.45);
  const QPointF grip(area.left() + w * (seat == 0 ? 0.55 : seat == 1 ? 0.45 : 0.5),
                     area.top() + h * 0.82);
  // Positive angles turn clockwise in Qt, so the left seat's cards lean right and the right seat's
  // lean left, both towards the middle of the table.
  const double tilt = seat == 0 ? 18 : seat == 1 ? -18 : 0;
  double scale = 1.0;
  // A default QRect is null and means no limit. With no cards there is no fan to fit, so the
  // search is skipped as well.
  if (!within.isNull() && cards > 0) {
    // Shrinks in steps of 2 percent until the fan fits. The search gives up at a scale of about
    // 0.3, so a very tight area can still be overrun, but the loop always ends.
    const QRectF room(within);
    while (scale > 0.3 && !room.contains(FanBounds(grip, cardW * scale, cardH * scale, cards, tilt))) scale -= 0.02;
  }
  if (cards > 0) art::DrawCardFan(p, grip, cardW * scale, cardH * scale, cards, tilt, kCardBack, kCardAccent);
  // The hand comes after the cards so that it covers their lower ends. It uses the unscaled card
  // width, so shrinking a fan leaves the hand at the same size.
  art::DrawHand(p, grip + QPointF(0, cardW * 0.1), cardW * 0.95, skin, tilt);
}

struct RoomPeople {
  art::PersonLook left, right, top;
};

// Sets the features every person needs. Glasses, hats, beards and the like keep the defaults of
// PersonLook unless People changes them afterwards.
art::PersonLook Look(QColor skin, QColor hair, QColor shirt, QColor accent, int hairStyle, int mood) {
  art::PersonLook l;
  l.skin = skin;
  l.hair = hair;
  l.shirt = shirt;
  l.accent = accent;
  l.hairStyle = hairStyle;
  l.mood = mood;
  return l;
}

// Rooms 0 to 4 have their own casts, and any other number gets the classroom's. Scene and PersonOf
// both read the looks here, so a portrait shows the same person as the room.
RoomPeople People(int room) {
  const QColor fair(244, 206, 176), warm(226, 180, 140), tan(196, 146, 104), deep(142, 96, 66);
  RoomPeople r;
  switch (room) {
    case 0:  // leisure terrace
      r.left = Look(fair, QColor(120, 70, 40), QColor(250, 200, 60), QColor(230, 90, 60), 1, 1);
      r.left.earrings = true;
      r.right = Look(warm, QColor(40, 30, 25), QColor(240, 120, 50), QColor(60, 160, 170), 5, 0);
      r.right.hatColor = QColor(40, 120, 200);
      r.top = Look(tan, QColor(30, 20, 20), QColor(90, 180, 120), QColor(250, 250, 250), 3, 1);
      break;
    case 1:  // gamblers' den
      r.left = Look(warm, QColor(30, 25, 25), QColor(40, 40, 48), QColor(170, 30, 40), 0, 2);
      r.left.moustache = true;
      r.left.hat = true;
      r.left.hatColor = QColor(50, 45, 40);
      r.right = Look(fair, QColor(150, 40, 40), QColor(110, 40, 120), QColor(230, 190, 70), 4, 0);
      r.right.glasses = true;
      r.right.earrings = true;
      r.top = Look(deep, QColor(20, 20, 20), QColor(70, 70, 80), QColor(230, 200, 90), 2, 5);
      break;
    case 2:  // adventure cabin
      r.left = Look(tan, QColor(110, 80, 50), QColor(170, 150, 100), QColor(120, 60, 30), 0, 1);
      r.left.beard = true;
      r.left.hat = true;
      r.left.hatColor = QColor(200, 180, 130);
      r.right = Look(deep, QColor(30, 20, 15), QColor(110, 130, 70), QColor(200, 80, 50), 3, 0);
      r.top = Look(fair, QColor(220, 180, 90), QColor(60, 90, 140), QColor(230, 230, 230), 1, 4);
      break;
    case 3:  // club room
      r.left = Look(fair, QColor(200, 200, 205), QColor(120, 100, 70), QColor(140, 30, 40), 2, 0);
      r.left.glasses = true;
      r.left.moustache = true;
      r.right = Look(warm, QColor(90, 60, 40), QColor(40, 70, 140), QColor(240, 240, 240), 4, 1);
      r.right.earrings = true;
      r.top = Look(tan, QColor(60, 40, 30), QColor(50, 50, 60), QColor(200, 170, 60), 0, 2);
      r.top.glasses = true;
      break;
    case 4:  // crypt
      r.left = Look(QColor(226, 222, 214), QColor(25, 20, 30), QColor(30, 25, 35), QColor(150, 20, 30), 1, 0);
      r.left.blush = false;
      r.right = Look(QColor(200, 220, 190), QColor(90, 90, 100), QColor(70, 40, 90), QColor(120, 200, 100), 3, 1);
      r.right.hat = true;
      r.right.hatColor = QColor(40, 30, 60);
      r.right.blush = false;
      r.top = Look(QColor(230, 230, 236), QColor(240, 240, 245), QColor(60, 60, 70), QColor(200, 200, 210), 2, 4);
      break;
    default:  // classroom
      r.left = Look(warm, QColor(90, 70, 60), QColor(110, 90, 70), QColor(60, 100, 60), 2, 0);
      r.left.glasses = true;
      r.left.beard = true;
      r.right = Look(fair, QColor(230, 190, 100), QColor(200, 60, 60), QColor(250, 250, 250), 5, 1);
      r.right.hatColor = QColor(60, 80, 180);
      r.top = Look(tan, QColor(40, 30, 25), QColor(80, 160, 200), QColor(250, 220, 80), 1, 0);
      break;
  }
  return r;
}

// Draws the sky first, then the view, then the frame and glazing bars on top. A view other than 1,
// 2 or 3 leaves just the sky. The painter's state is restored, so callers keep their pen and
// brush.
void Window(QPainter& p, const QRectF& r, bool evening, QColor frame, int view) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (evening) {
    art::FillVerticalGradient(p, r, QColor(16, 20, 52), QColor(60, 50, 90));
    p.setBrush(QColor(250, 245, 210));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.7, r.top() + r.height() * 0.3), r.width() * 0.1, r.width() * 0.1);
    // The fixed seed puts the stars in the same places on each run, and the factor 0.6 on the
    // height keeps them in the upper part of the window.
    art::Rng rng(7);
    for (int i = 0; i < 14; ++i)
      p.drawEllipse(QPointF(r.left() + rng.Unit() * r.width(), r.top() + rng.Unit() * r.height() * 0.6), 0.9, 0.9);
  } else {
    art::FillVerticalGradient(p, r, QColor(120, 180, 240), QColor(210, 235, 250));
    p.setBrush(QColor(255, 255, 255, 220));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.3), r.width() * 0.16, r.height() * 0.08);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.42, r.top() + r.height() * 0.27), r.width() * 0.12, r.height() * 0.07);
  }
  // What lies outside.
  p.setPen(Qt::NoPen);
  if (view == 1) {  // jungle
    p.setBrush(evening ? QColor(20, 50, 30) : QColor(40, 130, 60));
    for (int i = 0; i < 5; ++i)
      p.drawEllipse(QPointF(r.left() + r.width() * (0.1 + 0.2 * i), r.bottom()), r.width() * 0.2, r.height() * 0.35);
  } else if (view == 2) {  // hills
    p.setBrush(evening ? QColor(30, 50, 40) : QColor(110, 170, 90));
    p.drawEllipse(QPointF(r.left() + r.width() * 0.3, r.bottom() + r.height() * 0.2), r.width() * 0.6, r.height() * 0.45);
  } else if (view == 3) {  // graves
    p.setBrush(QColor(60, 60, 70));
    for (int i = 0; i < 3; ++i)
      p.drawRoundedRect(QRectF(r.left() + r.width() * (0.15 + 0.3 * i), r.bottom() - r.height() * 0.28,
                               r.width() * 0.14, r.height() * 0.3), 4, 4);
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(frame, std::max(2.0, r.width() / 22)));
  p.drawRect(r);
  p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
  p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
  p.restore();
}

// The point given is the top of the shade, and s is half the shade's width at its lower edge. The
// glow goes first so that the shade covers its centre.
void Lamp(QPainter& p, QPointF at, double s, QColor shade, bool lit) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (lit) {
    QRadialGradient glow(at + QPointF(0, s * 0.8), s * 4);
    glow.setColorAt(0, QColor(255, 230, 150, 120));
    // The glow fades to fully transparent exactly at the radius of the ellipse it fills, so no
    // edge shows. Changing one radius means changing the other.
    glow.setColorAt(1, QColor(255, 230, 150, 0));
    p.setBrush(glow);
    p.setPen(Qt::NoPen);
    p.drawEllipse(at + QPointF(0, s * 0.8), s * 4, s * 4);
  }
  p.setPen(QPen(QColor(40, 40, 40), std::max(1.0, s / 12)));
  // The cord starts at y 0 of the painter's coordinates, so it reaches the top of the picture only
  // while the painter is not translated.
  p.drawLine(QPointF(at.x(), 0), at);
  QPainterPath cone;
  cone.moveTo(at + QPointF(-s * 0.35, 0));
  cone.lineTo(at + QPointF(s * 0.35, 0));
  cone.lineTo(at + QPointF(s, s * 0.7));
  cone.lineTo(at + QPointF(-s, s * 0.7));
  cone.closeSubpath();
  p.setBrush(shade);
  p.drawPath(cone);
  p.setBrush(lit ? QColor(255, 240, 180) : QColor(230, 230, 210));
  p.drawEllipse(at + QPointF(0, s * 0.72), s * 0.3, s * 0.12);
  p.restore();
}

// The base is the middle of the candle's foot, and s is the height of the wax. The flame sits just
// above that, at 1.2 s, and the glow is centred a little higher.
void Candle(QPainter& p, QPointF base, double s) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient glow(base - QPointF(0, s * 1.3), s * 2.2);
  glow.setColorAt(0, QColor(255, 210, 120, 150));
  glow.setColorAt(1, QColor(255, 210, 120, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(base - QPointF(0, s * 1.3), s * 2.2, s * 2.2);
  p.setBrush(QColor(240, 235, 215));
  p.drawRect(QRectF(base.x() - s * 0.18, base.y() - s, s * 0.36, s));
  p.setBrush(QColor(255, 200, 60));
  p.drawEllipse(base - QPointF(0, s * 1.2), s * 0.12, s * 0.22);
  p.restore();
}

// The moulding is a tenth of the width on all four sides, top and bottom included: a 90 by 60
// frame leaves 72 by 42 inside. The callback gets that inner rectangle and is clipped to it.
void Frame(QPainter& p, const QRectF& r, QColor frame, std::function<void(QPainter&, const QRectF&)> content) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(frame.darker(140), 1));
  p.setBrush(frame);
  p.drawRect(r);
  const QRectF in = r.adjusted(r.width() * 0.1, r.width() * 0.1, -r.width() * 0.1, -r.width() * 0.1);
  p.setClipRect(in);
  content(p, in);
  // Clipping ends before the inner outline is drawn, because the line straddles the clip edge and
  // its outer half would be cut off.
  p.setClipping(false);
  p.setPen(QPen(frame.darker(160), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(in);
  p.restore();
}

// The room around the table: walls, floor and what hangs or stands there.
void Backdrop(QPainter& p, int room, const TableGeometry& g, bool evening, bool fourPlayers) {
  // The scale s is 1 at the medium width of 792, about 0.80 for the small table and 1.28 for the
  // large one. Sizes of objects are written in medium pixels times s, positions mostly as shares
  // of W and H. Pen, brush and font set directly in this function stay set on the painter when it
  // returns.
  const double W = g.width, H = g.height, s = W / 792.0;
  const double wallBottom = H * 0.62;
  const QRectF wall(0, 0, W, wallBottom), floor(0, wallBottom, W, H - wallBottom);
  p.setRenderHint(QPainter::Antialiasing);
  switch (room) {
    case 0: {  // leisure terrace by the sea
      art::FillVerticalGradient(p, QRectF(0, 0, W, wallBottom * 0.7),
                                evening ? QColor(40, 40, 90) : QColor(90, 170, 235),
                                evening ? QColor(230, 130, 90) : QColor(200, 230, 250));
      if (!evening) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 150));
        p.drawEllipse(QPointF(W * 0.82, H * 0.12), 22 * s, 22 * s);
      } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 170, 90));
        // The evening sun is painted before the sea, which hides most of it. At medium size it
        // reaches from y 121 to 181 and the sea begins at 134, so a strip of about 13 pixels
        // remains above the horizon.
        p.drawEllipse(QPointF(W * 0.5, wallBottom * 0.7), 30 * s, 30 * s);
      }
      art::FillVerticalGradient(p, QRectF(0, wallBottom * 0.62, W, wallBottom * 0.4),
                                evening ? QColor(40, 60, 110) : QColor(30, 110, 180),
                                evening ? QColor(70, 80, 120) : QColor(80, 170, 210));
      // Balustrade.
      p.fillRect(QRectF(0, wallBottom * 0.92, W, 8 * s), QColor(240, 235, 220));
      for (double x = 6 * s; x < W; x += 22 * s)
        p.fillRect(QRectF(x, wallBottom * 0.92 + 8 * s, 7 * s, wallBottom * 0.12), QColor(235, 228, 210));
      p.fillRect(QRectF(0, wallBottom * 1.02, W, 6 * s), QColor(220, 212, 195));
      // Tiles.
      art::FillVerticalGradient(p, floor, QColor(214, 160, 110), QColor(180, 120, 80));
      p.setPen(QPen(QColor(150, 100, 70, 120), 1));
      // The joints converge towards the back, where their distance from the middle shrinks to 0.4.
      // They start far outside the picture for that reason: the line from x = -W meets the back
      // edge at -0.1 W, whereas starting at 0 would leave the rear corners bare.
      for (double x = -W; x < W * 2; x += 40 * s)
        p.drawLine(QPointF(W / 2 + (x - W / 2) * 0.4, floor.top()), QPointF(x, H));
      // Sunshade poles and a potted palm.
      p.setPen(QPen(QColor(120, 90, 60), 4 * s));
      p.drawLine(QPointF(W * 0.5, 0), QPointF(W * 0.5, H * 0.1));
      QPainterPath shade;
      shade.moveTo(W * 0.2, H * 0.12);
      // With the ends at 0.12 H and the control point at -0.12 H, the crest of the curve lies
      // exactly at y 0, the point where the white stripes below meet.
      shade.quadTo(W * 0.5, -H * 0.12, W * 0.8, H * 0.12);
      shade.closeSubpath();
      p.setPen(Qt::NoPen);
      p.setBrush(evening ? QColor(160, 60, 60) : QColor(230, 80, 70));
      p.drawPath(shade);
      p.setBrush(QColor(255, 255, 255, 120));
      for (int i = 0; i < 3; ++i) {
        QPainterPath stripe;
        const double a = W * (0.28 + 0.16 * i);
        stripe.moveTo(a, H * 0.12);
        stripe.lineTo(W * 0.5, 0);
        stripe.lineTo(a + W * 0.06, H * 0.12);
        p.drawPath(stripe);
      }
      break;
    }
    case 1: {  // gamblers' den
      art::FillWallpaper(p, wall, evening ? QColor(80, 14, 22) : QColor(120, 24, 34), QColor(170, 60, 60, 120), 2, 11);
      art::FillWood(p, QRectF(0, wallBottom - 30 * s, W, 30 * s), QColor(70, 36, 20), 12);
      art::FillWood(p, floor, QColor(60, 34, 22), 13);
      Frame(p, QRectF(W * 0.44, H * 0.06, 90 * s, 60 * s), QColor(200, 160, 60), [&](QPainter& q, const QRectF& r) {
        art::FillBaize(q, r, QColor(20, 90, 50), 3);
        art::DrawSuit(q, art::Suit::Herz, QRectF(r.center().x() - r.height() * 0.3, r.top() + r.height() * 0.2, r.height() * 0.6, r.height() * 0.6));
      });
      // Smoke.
      p.setPen(Qt::NoPen);
      // The faint ellipses are 120 s wide but only about 79 s apart, so neighbours overlap and the
      // smoke thickens there.
      for (int i = 0; i < 6; ++i) {
        p.setBrush(QColor(230, 230, 230, 26));
        p.drawEllipse(QPointF(W * (0.25 + 0.1 * i), H * (0.2 + 0.03 * (i % 3))), 60 * s, 18 * s);
      }
      Lamp(p, QPointF(W * 0.5, H * 0.02 + 8 * s), 34 * s, QColor(30, 110, 60), true);
      break;
    }
    case 2: {  // adventure cabin
      art::FillWallpaper(p, wall, evening ? QColor(100, 70, 40) : QColor(150, 105, 60), QColor(0, 0, 0), 5, 21);
      Window(p, QRectF(W * 0.43, H * 0.05, 110 * s, 80 * s), evening, QColor(90, 60, 30), 1);
      // A map on the wall.
      p.save();
      // The map is drawn in its own moved and turned coordinates. The save and restore around it
      // keep the candle, floor and crate that follow upright.
      p.translate(W * 0.3, H * 0.1);
      p.rotate(-4);
      p.setPen(QPen(QColor(120, 90, 50), 1));
      p.setBrush(QColor(236, 214, 160));
      p.drawRect(QRectF(0, 0, 70 * s, 50 * s));
      p.setPen(QPen(QColor(150, 60, 40), 1.5, Qt::DashLine));
      p.drawLine(QPointF(8 * s, 40 * s), QPointF(50 * s, 12 * s));
      p.setPen(QPen(QColor(180, 30, 30), 2));
      // The two strokes cross at (50, 12) times s, where the dashed route ends.
      p.drawLine(QPointF(46 * s, 8 * s), QPointF(54 * s, 16 * s));
      p.drawLine(QPointF(54 * s, 8 * s), QPointF(46 * s, 16 * s));
      p.restore();
      // Lanterns.
      Candle(p, QPointF(W * 0.68, H * 0.3), 14 * s);
      art::FillWood(p, floor, QColor(110, 80, 50), 22);
      // A rope coil and a crate at the sides.
      p.setBrush(QColor(150, 110, 60));
      p.setPen(QPen(QColor(90, 60, 30), 2));
      p.drawRect(QRectF(W * 0.02, wallBottom - 40 * s, 50 * s, 40 * s));
      break;
    }
    case 3: {  // club room
      art::FillWallpaper(p, wall, evening ? QColor(30, 70, 50) : QColor(46, 100, 72), QColor(70, 130, 95, 140), 0, 31);
      art::FillWood(p, QRectF(0, wallBottom - 50 * s, W, 50 * s), QColor(100, 56, 30), 32);
      p.fillRect(QRectF(0, wallBottom - 52 * s, W, 4 * s), QColor(150, 110, 60));
      // Bookshelf between the players.
      const QRectF shelf(W * 0.35, H * 0.04, W * 0.3, wallBottom * 0.62);
      art::FillWood(p, shelf, QColor(90, 50, 26), 33, true);
      art::Rng rng(34);
      for (int row = 0; row < 3; ++row) {
        const double y = shelf.top() + 6 * s + row * shelf.height() / 3;
        double x = shelf.left() + 6 * s;
        // No book starts within 12 s of the right side. The widest is 10 s, so the last one still
        // ends at least 2 s inside the shelf.
        while (x < shelf.right() - 12 * s) {
          // Books differ in height but share a lower edge, 8 s above the end of their row, where
          // the board is then drawn. At medium size a row is about 44.6 pixels high and its books
          // are 32.6 to 38.6.
          const double bw = rng.Range(5, 10) * s, bh = shelf.height() / 3 - rng.Range(6, 12) * s;
          QColor c = QColor::fromHsv(int(rng.Range(0, 360)), 140, int(rng.Range(90, 170)));
          p.fillRect(QRectF(x, y + shelf.height() / 3 - 8 * s - bh, bw, bh), c);
          x += bw + 1;
        }
        p.fillRect(QRectF(shelf.left(), y + shelf.height() / 3 - 8 * s, shelf.width(), 3 * s), QColor(60, 32, 16));
      }
      art::FillVerticalGradient(p, floor, QColor(110, 30, 34), QColor(70, 18, 22));
      Lamp(p, QPointF(W * 0.5, H * 0.02 + 4 * s), 26 * s, QColor(20, 110, 60), evening);
      break;
    }
    case 4: {  // crypt
      art::FillWallpaper(p, wall, evening ? QColor(50, 50, 62) : QColor(78, 78, 90), QColor(40, 40, 50), 3, 41);
      // Evening is fixed to true, so night lies over the graves even in the day picture, and only
      // the wall and the final tint tell the two apart.
      Window(p, QRectF(W * 0.45, H * 0.04, 80 * s, 90 * s), true, QColor(40, 40, 48), 3);
      // An arch over the window.
      p.setPen(QPen(QColor(40, 40, 50), 5 * s));
      p.setBrush(Qt::NoBrush);
      // QPainter counts arc angles in sixteenths of a degree, counter-clockwise from the right, so
      // 0 to 180 * 16 is the upper half. The ellipse is centred on the window's top edge and is 8
      // s wider on each side.
      p.drawArc(QRectF(W * 0.45 - 8 * s, H * 0.04 - 40 * s, 96 * s, 80 * s), 0, 180 * 16);
      // Cobwebs in the corners.
      p.setPen(QPen(QColor(220, 220, 230, 120), 1));
      // The rings are centred on the picture's upper left corner, and the quarter from 270 to 360
      // degrees is the one that lies inside the picture. The spokes run to 60 s, just past the
      // outermost ring at 56 s.
      for (int i = 1; i <= 4; ++i) p.drawArc(QRectF(-i * 14 * s, -i * 14 * s, i * 28 * s, i * 28 * s), 270 * 16, 90 * 16);
      for (int a = 0; a <= 90; a += 18)
        p.drawLine(QPointF(0, 0), QPointF(60 * s * std::cos(qDegreesToRadians(double(a))), 60 * s * std::sin(qDegreesToRadians(double(a)))));
      Candle(p, QPointF(W * 0.36, H * 0.32), 14 * s);
      Candle(p, QPointF(W * 0.64, H * 0.32), 14 * s);
      art::FillVerticalGradient(p, floor, QColor(60, 58, 64), QColor(30, 28, 34));
      p.setPen(QPen(QColor(20, 20, 24, 120), 1));
      for (double x = 0; x < W; x += 50 * s) p.drawLine(QPointF(x, floor.top()), QPointF(x - 40 * s, H));
      // The bluish veil has to come last to darken the whole crypt. People, table and hands are
      // painted after the backdrop and therefore keep their full colours.
      if (evening) p.fillRect(QRectF(0, 0, W, H), QColor(0, 0, 40, 60));
      break;
    }
    default: {  // classroom
      art::FillVerticalGradient(p, wall, evening ? QColor(200, 180, 130) : QColor(244, 230, 180), QColor(220, 200, 150));
      const QRectF board(W * 0.3, H * 0.05, W * 0.4, wallBottom * 0.6);
      p.setPen(QPen(QColor(120, 80, 40), 5 * s));
      p.setBrush(QColor(34, 70, 52));
      p.drawRect(board);
      // Point sizes are cut to whole numbers: 13 becomes 10 on the small table and 16 on the large
      // one.
      QFont chalk("Liberation Sans", std::max(7, int(13 * s)));
      chalk.setItalic(true);
      p.setFont(chalk);
      p.setPen(QColor(240, 240, 230));
      QFont small = chalk;
      small.setPointSize(std::max(6, int(9 * s)));
      if (fourPlayers) {
        // The board of the four-player classroom stands behind the far
        // seat, whose head hides its middle and whose speech bubble its
        // upper right: the lesson is written to the sides, the right side
        // below the bubble. The four-player pictures serve the Doppelkopf
        // and the Schafkopf table alike, so the board teaches what both
        // games share.
        const double inset = g.topPerson.width() * 0.15;
        const QRectF left(board.left() + 6 * s, board.top() + 4 * s,
                          g.topPerson.left() + inset - board.left() - 6 * s, board.height());
        // QRect::bottom() is the last row inside the bubble, so the 1 moves to the first free row:
        // at medium size 66 + 1 + 4 gives y 71.
        const double rightTop = g.topBubble.bottom() + 1 + 4 * s;
        const QRectF right(g.topPerson.right() + 1 - inset, rightTop,
                           board.right() - 6 * s - (g.topPerson.right() + 1 - inset), board.bottom() - rightTop);
        // Two lines, each in its font, shrunk where it would not fit the
        // side's width.
        auto lines = [&](const QRectF& side, const char* first, const char* second) {
          double y = side.top();
          for (auto [text, base] : {std::pair{first, chalk}, std::pair{second, small}}) {
            QFont f = base;
            const QString t = QString::fromUtf8(text);
            while (f.pointSize() > 6 && QFontMetricsF(f).horizontalAdvance(t) > side.width()) f.setPointSize(f.pointSize() - 1);
            p.setFont(f);
            const double h = QFontMetricsF(f).height();
            p.drawText(QRectF(side.left(), y, side.width(), h), Qt::AlignTop | Qt::AlignHCenter, t);
            // Advances by the height of the font actually used, so the second line moves up when
            // the first one had to shrink.
            y += h + 1 * s;
          }
        };
        lines(left, "Doppelkopf", "Re \u00b7 Kontra");
        lines(right, "Schafkopf", "Trumpf sticht!");
      } else {
        p.drawText(board.adjusted(8 * s, 4 * s, -8 * s, 0), Qt::AlignTop | Qt::AlignHCenter,
                   QString::fromUtf8("Skat lernen"));
        p.setFont(small);
        p.drawText(board.adjusted(8 * s, 26 * s, -8 * s, 0), Qt::AlignTop | Qt::AlignHCenter,
                   QString::fromUtf8("18 \u00b7 20 \u00b7 22 \u00b7 23 \u00b7 24 \u00b7 27 \u00b7 30"));
        p.drawText(board.adjusted(8 * s, 42 * s, -8 * s, 0), Qt::AlignTop | Qt::AlignHCenter,
                   QString::fromUtf8("Buben sind immer Trumpf!"));
      }
      Window(p, QRectF(W * 0.78, H * 0.06, 60 * s, 70 * s), evening, QColor(240, 240, 240), 2);
      art::FillWood(p, floor, QColor(170, 120, 70), 52);
      break;
    }
  }
}

void DrawPersonWithArm(QPainter& p, const QRect& box, const QRect& handArea, const art::PersonLook& look,
                       int seat) {
  art::DrawPerson(p, box, look);
  Q_UNUSED(handArea);
  Q_UNUSED(seat);
}

// Draws a sleeve from the shoulder over the elbow to the hand. It needs both rectangles of the
// seat: the union to stay out of, and the grip for the height at which the hand sits.
void DrawArm(QPainter& p, const QRect& box, const QRect& handUnion, const QRect& grip, const art::PersonLook& look,
             int seat) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QRegion clip(0, 0, 100000, 100000);
  // The sleeve is kept out of every rectangle a hand patch can cover. The patches are cut from a
  // table without people, so a sleeve inside that area would vanish or break off as soon as a
  // patch was laid over it.
  clip -= QRegion(handUnion);
  p.setClipRegion(clip);
  const QPointF shoulder(seat == 0 ? box.right() - box.width() * 0.2 : seat == 1 ? box.left() + box.width() * 0.2
                                                                               : box.center().x(),
                         box.top() + box.height() * 0.55);
  // The factor 0.82 is the same as for the grip point in DrawHandWithCards, so sleeve and hand
  // meet at one height. Change both together.
  const QPointF hand(seat == 0 ? handUnion.left() : seat == 1 ? handUnion.right() : grip.center().x(),
                     grip.top() + grip.height() * 0.82);
  const double thick = std::max(5.0, box.width() * 0.12);
  // Upper arm down the side of the body, forearm resting on the table rim.
  const QPointF elbow(seat == 0 ? shoulder.x() - thick * 0.2 : seat == 1 ? shoulder.x() + thick * 0.2 : shoulder.x(),
                      std::max(shoulder.y() + thick, hand.y() - thick * 0.3));
  QPainterPath arm;
  arm.moveTo(shoulder);
  arm.quadTo(QPointF(elbow.x(), (shoulder.y() + elbow.y()) / 2), elbow);
  arm.quadTo(QPointF((elbow.x() + hand.x()) / 2, elbow.y() + thick * 0.3), hand);
  // The same path is stroked twice, first darker and 2 pixels wider, which leaves a 1 pixel
  // outline on each side of the sleeve.
  p.setPen(QPen(look.shirt.darker(140), thick + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(arm);
  p.setPen(QPen(look.shirt, thick, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(arm);
  // A cuff where the sleeve ends at the hand.
  p.setPen(QPen(QColor(245, 245, 240), thick * 0.5, Qt::SolidLine, Qt::FlatCap));
  const QPointF dir = hand - elbow;
  // The lower limit of 1 prevents a division by zero should hand and elbow coincide.
  const double len = std::max(1.0, std::hypot(dir.x(), dir.y()));
  p.drawLine(hand - dir / len * thick * 0.5, hand - dir / len * thick * 0.1);
  p.restore();
}

// Common painter for full rooms and for the bare table. Without the room there are no people, arms
// or hands, just the table on a dark ground, and then the other room options have no effect.
QImage Scene(int room, int roomSize, bool playing, bool evening, bool fourPlayers, bool withRoom) {
  const TableGeometry& g = Geometry(roomSize);
  QImage img = art::NewImage(g.width, g.height);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  if (withRoom) {
    Backdrop(p, room, g, evening, fourPlayers);
  } else {
    art::FillVerticalGradient(p, QRectF(0, 0, g.width, g.height), QColor(52, 40, 34), QColor(30, 22, 18));
  }
  const RoomPeople people = People(room);
  const bool teacher = room == 5;
  if (withRoom) {
    // People come before the table so that its edge covers their lower bodies, while arms and
    // hands come after it so that they rest on top. The far person is painted first, behind the
    // two at the sides.
    if (fourPlayers) art::DrawPerson(p, g.topPerson, people.top);
    DrawPersonWithArm(p, g.leftPerson, Union(g.leftHand), people.left, 0);
    DrawPersonWithArm(p, g.rightPerson, Union(g.rightHand), people.right, 1);
  }
  DrawTable(p, g);
  if (withRoom) {
    DrawArm(p, g.leftPerson, Union(g.leftHand), Intersection(g.leftHand), people.left, 0);
    DrawArm(p, g.rightPerson, Union(g.rightHand), Intersection(g.rightHand), people.right, 1);
    if (fourPlayers) DrawArm(p, g.topPerson, Union(g.topHand), Intersection(g.topHand), people.top, 2);
    // The full fans stay inside the place that every smaller hand picture
    // covers, so that none of their edges shows beside a smaller hand.
    const int cards = playing ? 8 : 0;
    // Only the left hand takes the teacher's shade. The expression is the same as in HandSkin and
    // HandPatch, and all of them have to agree or a patch would differ in colour from the scene
    // beneath it.
    DrawHandWithCards(p, Intersection(g.leftHand), 0, cards, teacher ? kHandSkin.darker(104) : kHandSkin,
                      Intersection(g.leftHand));
    DrawHandWithCards(p, Intersection(g.rightHand), 1, cards, kHandSkin, Intersection(g.rightHand));
    if (fourPlayers) DrawHandWithCards(p, Intersection(g.topHand), 2, cards, kHandSkin, Intersection(g.topHand));
  }
  return img;
}

}  // namespace

const TableGeometry& Geometry(int roomSize) {
  // The three layouts are built on the first call and live until the program ends, so callers may
  // hold on to the reference.
  static const TableGeometry small = Make(1), medium = Make(0), large = Make(2);
  return roomSize == 1 ? small : roomSize == 0 ? medium : large;
}

// Room numbers outside 0 to 4 show the classroom, but the teacher's hand colour is used for
// exactly 5, so pass 5 for that room.
QImage RoomScene(int room, int roomSize, bool playing, bool evening, bool fourPlayers) {
  return Scene(room, roomSize, playing, evening, fourPlayers, true);
}

// Seat 0 is left, 1 right, and any other value the far seat, even in a room painted without a
// fourth player.
art::PersonLook PersonOf(int room, int seat) {
  const RoomPeople people = People(room);
  return seat == 0 ? people.left : seat == 1 ? people.right : people.top;
}

// Returns the same rectangle that Scene and HandPatch draw into, so cards painted by a caller
// through DrawHeldCards land where the pictures have them.
QRect HandGrip(int seat, int roomSize) {
  const TableGeometry& g = Geometry(roomSize);
  return Intersection(seat == 0 ? g.leftHand : seat == 1 ? g.rightHand : g.topHand);
}

// No limit is passed on, so the fan keeps its full size and may reach beyond the grip, just as in
// HandPatch. The fans in Scene are shrunk instead.
void DrawHeldCards(QPainter& p, const QRect& grip, int seat, int cards, bool teacher) {
  DrawHandWithCards(p, grip, seat, cards, HandSkin(teacher));
}

QColor CardBackColor() { return kCardBack; }
QColor CardAccentColor() { return kCardAccent; }
QColor HandSkin(bool teacher) { return teacher ? kHandSkin.darker(104) : kHandSkin; }

// Room 0 is only a placeholder here, since the backdrop is left out. The table itself depends on
// the size alone and so equals the one in the room scenes.
QImage NeutralTable(int roomSize) { return Scene(0, roomSize, false, false, false, false); }

// Paints the hand on a bare table and cuts out the rectangle for that number of cards, table
// surface included. The number is also the array index, so it must be 0 to 3. Three cards at the
// medium left seat fan out at 6, 18 and 30 degrees and give a 31 by 37 picture that belongs at
// (160, 230).
QImage HandPatch(int seat, int cards, int roomSize, bool teacher) {
  const TableGeometry& g = Geometry(roomSize);
  QImage table = NeutralTable(roomSize);
  const QRect(&hands)[4] = seat == 0 ? g.leftHand : seat == 1 ? g.rightHand : g.topHand;
  {
    // The inner block ends the painter before the picture is cut out of the table image.
    QPainter p(&table);
    // The hand is placed by the common area and not by the rectangle for this number, so it stays
    // in the same spot when one patch replaces another.
    DrawHandWithCards(p, Intersection(hands), seat, cards, teacher ? kHandSkin.darker(104) : kHandSkin);
  }
  return table.copy(hands[cards]);
}

// The pile number must be 0 to 3. Unlike a hand patch, the pile is painted on an image of its own
// from (0, 0), without any table behind it; medium pile 2, for example, is 30 by 13 pixels.
QImage PilePatch(int pile, int roomSize) {
  const TableGeometry& g = Geometry(roomSize);
  const QRect r = g.piles[pile];
  QImage img = art::NewImage(r.width(), r.height(), true);
  QPainter p(&img);
  art::DrawCardPile(p, QRectF(0, 0, r.width(), r.height()), 4, kCardBack, kCardAccent);
  return img;
}

}  // namespace scene
