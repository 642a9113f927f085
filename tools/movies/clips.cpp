#include "clips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "art.h"
#include "scene.h"
#include "ui/table_layout.h"

namespace movies {

namespace {

// The three size folders with the table's room size and the screen class
// they serve.
struct SizeFolder {
  const char* name;
  int roomSize;  // 1 small, 0 medium, 2 large
};
constexpr SizeFolder kSizes[4] = {{"G636", 1}, {"G792", 0}, {"G1016", 2}, {"G1272", 3}};
// The largest room draws the large scene in a table area this much taller.
constexpr int kHugeExtraHeight = 916 - 724;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double Ease(double t) { return t * t * (3 - 2 * t); }
QPointF Lerp(QPointF a, QPointF b, double t) { return a + (b - a) * t; }

// Paints `count` frames of a box at `origin` (in the coordinates of the
// picture the clip plays over); the painter works in those coordinates.
Clip Paint(QPoint origin, QPoint end, int count, int frameMs,
           const std::function<void(QPainter&, int, double)>& draw) {
  Clip clip;
  clip.origin = origin;
  clip.anchor = origin;
  clip.size = QSize(std::max(1, end.x() - origin.x()), std::max(1, end.y() - origin.y()));
  for (int i = 0; i < count; ++i) {
    QImage frame(clip.size, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-origin);
    draw(p, i, count > 1 ? double(i) / (count - 1) : 1.0);
    p.end();
    clip.frames.push_back(frame);
    clip.durationsMs.push_back(frameMs);
  }
  return clip;
}

QPoint Anchor(int element, int roomSize) {
  const host::Rect r = ui::LayoutRectFor(element, roomSize);
  return QPoint(r.left, r.top);
}

// ------------------------------------------------------------------ table geometry

QSize TableSize(int roomSize) {
  const scene::TableGeometry& g = scene::Geometry(roomSize);
  return QSize(g.width, g.height);
}

QRect PersonBox(int seat, int roomSize) {
  const scene::TableGeometry& g = scene::Geometry(roomSize);
  return seat == 0 ? g.leftPerson : seat == 1 ? g.rightPerson : g.topPerson;
}

// The head inside a person's box, as art::DrawPerson places it.
QRectF HeadOf(const QRectF& box) {
  const double hw = box.width() * 0.5, hh = box.height() * 0.42;
  return QRectF(box.center().x() - hw / 2, box.top() + box.height() * 0.02, hw, hh);
}

// Where the table puts the trick cards (seat 1 left, 0 middle, 2 right).
QRectF TrickPlace(int seat, int roomSize) {
  const int sw = roomSize == 1 ? 62 : 100, sh = roomSize == 1 ? 54 : 88;
  QPoint p1 = roomSize == 1   ? QPoint(222, 129)
              : roomSize == 0 ? QPoint(236, 144)
              : roomSize == 2 ? QPoint(340, 280)
                              : QPoint(340, 170);
  const int step = sw - sw / 6 + 10;
  const int step2 = sw - sw / 6 + (roomSize == 2 ? 7 : 10);
  if (seat == 1) return QRectF(p1.x(), p1.y(), sw, sh);
  if (seat == 2) return QRectF(p1.x() + step + step2, p1.y(), sw, sh);
  return QRectF(p1.x() + step, p1.y() + p1.y() / 8 + sh, sw, sh);
}

// The skat in the middle of the table's lower edge.
QPointF SkatPoint(int roomSize) {
  const QSize t = TableSize(roomSize);
  return QPointF(t.width() * 0.45, t.height() * 0.86 + (roomSize == 3 ? kHugeExtraHeight : 0));
}

// A seat's grip (seat 0 left, 1 right, 2 top, 3 the person at the table's
// near side, who sits below the picture).
QPointF GripOf(int seat, int roomSize) {
  if (seat == 3) {
    const QSize t = TableSize(roomSize);
    return QPointF(t.width() * 0.5, t.height() * 1.12 + (roomSize == 3 ? kHugeExtraHeight : 0));
  }
  const QRect g = scene::HandGrip(seat, roomSize);
  return QPointF(g.center().x(), g.top() + g.height() * 0.75);
}

double FlyingCardWidth(int roomSize) { return roomSize == 1 ? 20 : roomSize == 0 ? 26 : 36; }

// A face-down card with our table's back, centred at `c`.
void DrawBack(QPainter& p, QPointF c, double w, double angle, double opacity) {
  if (opacity <= 0.01) return;
  const double h = w * 1.45;
  p.save();
  p.setOpacity(opacity);
  p.translate(c);
  p.rotate(angle);
  // A soft shadow under the card.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 60));
  p.drawRoundedRect(QRectF(-w / 2 + w * 0.08, -h / 2 + w * 0.1, w, h), w * 0.12, w * 0.12);
  p.setPen(QPen(QColor(60, 60, 60), std::max(0.6, w / 40)));
  p.setBrush(QColor(250, 248, 240));
  const QRectF card(-w / 2, -h / 2, w, h);
  p.drawRoundedRect(card, w * 0.12, w * 0.12);
  const QRectF in = card.adjusted(w * 0.12, w * 0.12, -w * 0.12, -w * 0.12);
  p.setPen(Qt::NoPen);
  p.setBrush(scene::CardBackColor());
  p.drawRoundedRect(in, w * 0.05, w * 0.05);
  p.setPen(QPen(scene::CardAccentColor(), std::max(0.5, w / 18)));
  p.drawLine(in.topLeft(), in.bottomRight());
  p.drawLine(in.topRight(), in.bottomLeft());
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(in.center(), in.width() * 0.22, in.width() * 0.22);
  p.restore();
}

// How much of a card shows near the clip's left and top edges: cards that
// leave the clip fade out on their way instead of being cut.
double EdgeFade(QPointF c, QPoint origin, double margin) {
  return Clamp01((c.x() - origin.x()) / margin) * Clamp01((c.y() - origin.y()) / margin);
}

// ------------------------------------------------------------------ faces

// A person's head talking or glancing: the whole person painted as the
// scene paints it, with eyes and mouth of the frame, cut to the clip.
Clip FaceClip(const art::PersonLook& base, const QRectF& box, QPoint origin, int frameMs,
              const std::vector<std::pair<int, int>>& eyesAndMouth) {
  const QRectF head = HeadOf(box);
  const QPoint end(int(std::ceil(head.right() + head.width() * 0.06)), int(std::ceil(head.bottom() + head.height() * 0.14)));
  const int count = int(eyesAndMouth.size());
  return Paint(origin, end, count, frameMs, [&](QPainter& p, int i, double) {
    art::PersonLook look = base;
    look.eyes = eyesAndMouth[size_t(i)].first;
    look.mouth = eyesAndMouth[size_t(i)].second;
    art::DrawPerson(p, box, look);
  });
}

// Eyes and mouth while talking: the mouth opens and closes in an uneven
// rhythm, the eyes blink now and then; the last frame is the scene's face.
std::vector<std::pair<int, int>> TalkingFaces(int mood, uint32_t seed, int frames) {
  static constexpr int kMouths[] = {4, 1, 0, 4, 5, 1, 4, 0, 1, 4, 5, 0};
  art::Rng rng(seed);
  std::vector<std::pair<int, int>> out;
  const int open = mood == 1 ? 0 : mood;
  for (int i = 0; i < frames - 1; ++i) {
    int mouth = kMouths[(i + int(rng.Next() % 3)) % 12];
    if (mouth == mood) mouth = 4;
    if (i % 5 == 4) mouth = open;
    const int eyes = (i % 17 == 11) ? 6 : mood;
    out.emplace_back(eyes, mouth);
  }
  out.emplace_back(mood, mood);
  return out;
}

// Glancing around and thinking it over, then back to the scene's face.
std::vector<std::pair<int, int>> GlancingFaces(int mood) {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < 22; ++i) {
    int eyes = i < 8 ? 2 : i < 10 ? 6 : i < 16 ? 2 : mood;
    int mouth = i < 6 ? mood : i < 18 ? 2 : 5;
    out.emplace_back(eyes, mouth);
  }
  out.emplace_back(mood, mood);
  return out;
}

// ------------------------------------------------------------------ table clips

// A seat's hand shuffling: half of the deck lifts, arcs over and drops,
// three times.
Clip ShuffleClip(int seat, int roomSize, int room, QPoint origin) {
  const bool teacher = room == 5 && seat == 0;
  const QRect grip = scene::HandGrip(seat, roomSize);
  const QPointF at = GripOf(seat, roomSize);
  const double w = FlyingCardWidth(roomSize) * 0.8;
  const QPointF deck = at + QPointF(seat == 0 ? w * 0.6 : seat == 1 ? -w * 0.6 : 0, -w * 0.3);
  const double reach = w * 1.3;
  // The dealer's face comes along: a blink, a grin while the cards fly.
  const art::PersonLook look = scene::PersonOf(room, seat);
  const QRectF box = PersonBox(seat, roomSize);
  const QRectF head = HeadOf(box);
  const QRectF face = head.adjusted(-head.width() * 0.12, -head.height() * 0.2, head.width() * 0.12, head.height() * 0.1);
  const QPoint end(int(std::max(deck.x() + w * 2.2, face.right() + 1)),
                   int(std::max<double>(grip.bottom() + w, deck.y() + w * 1.4)));
  return Paint(origin, end, 24, 80, [&](QPainter& p, int i, double) {
    {
      art::PersonLook now = look;
      now.eyes = (i == 5 || i == 17) ? 6 : look.mood;
      now.mouth = (i >= 8 && i < 14) ? (look.mood == 1 ? 4 : 1) : look.mood;
      p.save();
      p.setClipRect(face.intersected(QRectF(origin, QSizeF(end.x() - origin.x(), end.y() - origin.y()))));
      art::DrawPerson(p, box, now);
      p.restore();
    }
    const double cycle = std::fmod(i / 8.0, 1.0);
    const int lift = std::min(i, 23);
    // The lower half stays, the upper half travels in an arc.
    for (int k = 0; k < 3; ++k) DrawBack(p, deck + QPointF(k * 0.6, -k * 0.8), w, 90, 1.0);
    const double a = lift >= 23 ? 0.0 : std::sin(cycle * M_PI);
    const QPointF top = deck + QPointF((seat == 1 ? -1 : 1) * reach * a * 0.5, -reach * a);
    for (int k = 0; k < 3; ++k) DrawBack(p, top + QPointF(k * 0.6, -2.4 - k * 0.8), w, 90 - 25 * a, 1.0);
    art::DrawHand(p, at + QPointF(0, w * 0.1), w * 0.9, scene::HandSkin(teacher),
                  seat == 0 ? 18 - 10 * a : seat == 1 ? -18 + 10 * a : 0);
  });
}

// Packets of cards from the dealer to the seats in turn (and the skat at
// a three-player table). Dealers and receivers: 0 left, 1 right, 2 top,
// 3 the near side.
Clip DealClip(int dealer, bool fourPlayers, int roomSize, QPoint origin) {
  std::vector<int> order;
  // Clockwise from the dealer's left: near side, left, top, right.
  const std::vector<int> ring = fourPlayers ? std::vector<int>{3, 0, 2, 1} : std::vector<int>{3, 0, 1};
  const int at = int(std::find(ring.begin(), ring.end(), dealer) - ring.begin());
  std::vector<int> seats;
  for (size_t k = 1; k <= ring.size(); ++k) seats.push_back(ring[(size_t(at) + k) % ring.size()]);
  // Skat: 3 each, the skat, 4 each, 3 each; the four-player tables deal 3 + 3 + 3 + 3.
  const int rounds = fourPlayers ? 4 : 3;
  for (int r = 0; r < rounds; ++r) {
    for (int s : seats) order.push_back(s);
    if (!fourPlayers && r == 0) order.push_back(-1);
  }
  const QPointF from = GripOf(dealer, roomSize);
  const double w = FlyingCardWidth(roomSize);
  const QSize t = TableSize(roomSize);
  const int perPacketMs = 150, flightMs = 420, frameMs = 60;
  const int total = int(order.size()) * perPacketMs + flightMs;
  const int count = total / frameMs + 1;
  const int areaHeight = t.height() + (roomSize == 3 ? kHugeExtraHeight : 0);
  return Paint(origin, QPoint(t.width(), areaHeight), count, frameMs, [&](QPainter& p, int i, double) {
    const int now = i * frameMs;
    for (size_t k = 0; k < order.size(); ++k) {
      const double u = (now - int(k) * perPacketMs) / double(flightMs);
      if (u <= 0 || u >= 1) continue;
      const int to = order[k];
      const QPointF target = to < 0 ? SkatPoint(roomSize) : GripOf(to, roomSize);
      const double e = Ease(u);
      QPointF c = Lerp(from, target, e);
      c.ry() -= std::sin(u * M_PI) * w * 0.8;
      const double size = w * (to == 3 ? 0.9 + 0.5 * e : to < 0 ? 1.0 : 1.0 - 0.45 * e);
      double fade = EdgeFade(c, origin, w * 1.2) * (to >= 0 && to != 3 ? Clamp01((1 - u) / 0.25) : 1.0);
      if (to == 3) fade *= Clamp01((areaHeight - c.y() + w) / (w * 1.5));
      const int cards = to < 0 ? 2 : 3;
      for (int n = 0; n < cards; ++n)
        DrawBack(p, c + QPointF(n * w * 0.12, -n * w * 0.08), size, u * 540 + k * 37 + n * 9, fade);
    }
  });
}

// A seat takes up its dealt cards: the packet slides from the table into
// the hand and spreads into the fan the scene shows while cards are held.
Clip PickUpClip(int seat, int roomSize, bool teacher, QPoint origin) {
  const QSize t = TableSize(roomSize);
  const double w = FlyingCardWidth(roomSize);
  if (seat == 3) {
    // The near side: the packet on the table slides down towards the person.
    const int areaHeight = t.height() + (roomSize == 3 ? kHugeExtraHeight : 0);
    const QPointF from(t.width() * 0.5, areaHeight - t.height() * 0.16);
    return Paint(origin, QPoint(t.width(), areaHeight), 14, 70, [&](QPainter& p, int i, double u) {
      const QPointF c = Lerp(from, QPointF(from.x(), areaHeight + w * 1.5), Ease(u));
      const double fade = EdgeFade(c, origin, w) * Clamp01((areaHeight + w * 0.4 - c.y()) / w);
      for (int n = 0; n < 4; ++n) DrawBack(p, c + QPointF(n * 1.5 - 3, -n * 1.2), w * (1 + 0.3 * u), 4 - n * 5, fade);
      (void)i;
    });
  }
  const QRect grip = scene::HandGrip(seat, roomSize);
  const QPointF at = GripOf(seat, roomSize);
  const QPointF from = at + QPointF(seat == 0 ? w * 2.2 : seat == 1 ? -w * 2.2 : 0, w * (seat == 2 ? 1.6 : 0.9));
  const QPoint end(int(std::max<double>(grip.right() + w, from.x() + w * 1.4)),
                   int(std::max<double>(grip.bottom() + w * 0.5, from.y() + w * 1.4)));
  return Paint(origin, end, 16, 70, [&](QPainter& p, int i, double) {
    if (i < 8) {
      const double u = Ease(i / 8.0);
      const QPointF c = Lerp(from, at + QPointF(0, -w * 0.3), u);
      for (int n = 0; n < 3; ++n) DrawBack(p, c + QPointF(n, -n), w * (1 - 0.4 * u), 90 * u, 1.0);
      scene::DrawHeldCards(p, grip, seat, 0, teacher);
    } else {
      scene::DrawHeldCards(p, grip, seat, std::min(8, 2 + (i - 8)), teacher);
    }
  });
}

// A seat plays a card: the card leaves the fan, turns, lands exactly on the
// seat's trick place at the size the table draws it there and turns over
// (its edge last), so the table's face-up card takes its place without a
// jump. The clip's box reaches as far left and up as the landing needs,
// also where the placement point lies inside the trick place.
QRectF CardLanding(int seat, int roomSize) {
  if (seat == 2) {
    const QRectF p1 = TrickPlace(1, roomSize);
    return QRectF(TableSize(roomSize).width() * 0.42, TableSize(roomSize).height() * 0.3, p1.width(), p1.height());
  }
  return TrickPlace(seat == 0 ? 1 : 2, roomSize);
}

constexpr int kFlightFrames = 10, kFlipFrames = 3;

void DrawCardBack(QPainter& p, const QRectF& card, double angle, double widthScale) {
  if (widthScale <= 0.02) return;
  const double w = card.width(), h = card.height();
  p.save();
  p.translate(card.center());
  p.rotate(angle);
  p.scale(widthScale, 1.0);
  const QRectF r(-w / 2, -h / 2, w, h);
  p.setPen(QPen(QColor(60, 60, 60), std::max(0.6, w / 60)));
  p.setBrush(QColor(250, 248, 240));
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), w * 0.08, w * 0.08);
  const QRectF in = r.adjusted(w * 0.1, w * 0.1, -w * 0.1, -w * 0.1);
  p.setPen(Qt::NoPen);
  p.setBrush(scene::CardBackColor());
  p.drawRoundedRect(in, w * 0.04, w * 0.04);
  p.setPen(QPen(scene::CardAccentColor(), std::max(0.5, w / 24)));
  p.drawLine(in.topLeft(), in.bottomRight());
  p.drawLine(in.topRight(), in.bottomLeft());
  p.setBrush(Qt::NoBrush);
  const double ring = std::min(in.width(), in.height()) * 0.22;
  p.drawEllipse(in.center(), ring, ring);
  p.restore();
}

Clip CardPlayClip(int seat, int roomSize, QPoint anchor) {
  const QPointF from = GripOf(seat, roomSize);
  const QRectF place = CardLanding(seat, roomSize);
  const double startScale = FlyingCardWidth(roomSize) * 0.6 / place.width();
  const QPoint origin(std::min(anchor.x(), int(std::floor(place.left())) - 2),
                      std::min(anchor.y(), int(std::floor(place.top())) - 2));
  const QPoint end(int(std::max(from.x() + place.width() * 0.3, place.right() + 2)),
                   int(std::max(from.y() + place.height() * 0.5, place.bottom() + 2)));
  Clip clip = Paint(origin, end, kFlightFrames + kFlipFrames + 1, 70, [&](QPainter& p, int i, double) {
    if (i < kFlightFrames) {
      const double u = double(i) / kFlightFrames;
      const double e = Ease(u);
      const double scale = startScale + (1 - startScale) * e;
      QPointF c = Lerp(from, place.center(), e);
      c.ry() -= std::sin(u * M_PI) * place.height() * 0.12;
      const double angle = (seat == 0 ? 30 : seat == 1 ? -30 : 0) * (1 - e);
      DrawCardBack(p, QRectF(c - QPointF(place.width() * scale / 2, place.height() * scale / 2),
                             QSizeF(place.width() * scale, place.height() * scale)),
                   angle, 1.0);
      return;
    }
    // Landed: the back lies on the place, then turns over on its long axis.
    const int k = i - kFlightFrames;
    DrawCardBack(p, place, 0, std::cos(k * M_PI / 2 / kFlipFrames));
  });
  clip.anchor = anchor;
  return clip;
}

// ------------------------------------------------------------------ reception

struct Lobby {
  double w, h;
};
// The lobby picture of the reception at the screen class of a size folder.
Lobby LobbyOf(int sizeIndex) {
  static constexpr double kWindows[4][2] = {{636, 436}, {792, 556}, {1016, 724}, {1272, 916}};
  return {std::floor(kWindows[sizeIndex][0] * 0.62), std::floor(kWindows[sizeIndex][1] * 0.72)};
}

art::PersonLook Receptionist() {
  art::PersonLook host;
  host.skin = QColor(240, 200, 170);
  host.hair = QColor(90, 50, 30);
  host.shirt = QColor(40, 60, 120);
  host.accent = QColor(200, 30, 40);
  host.hairStyle = 4;
  host.mood = 1;
  host.earrings = true;
  return host;
}

QRectF ReceptionistBox(const Lobby& l) { return QRectF(l.w * 0.36, l.h * 0.3, l.w * 0.26, l.h * 0.5); }

// Reception clip points (left, top) for the size folders G636, G792, G1016.
QPoint ReceptionPoint(int code, int sizeIndex) {
  static constexpr int kPoints[5][3][2] = {
      {{131, 33}, {183, 25}, {258, 33}}, {{131, 33}, {183, 25}, {258, 33}}, {{0, 34}, {0, 27}, {0, 36}},
      {{0, 34}, {0, 27}, {0, 36}},       {{93, 34}, {132, 26}, {183, 36}}};
  // The largest class plays at the large class's points over its own pictures.
  const int column = std::min(sizeIndex, 2);
  return QPoint(kPoints[code - 43][column][0], kPoints[code - 43][column][1]);
}

void DrawCat(QPainter& p, QPointF feet, double s, double phase) {
  p.save();
  p.translate(feet);
  p.setPen(QPen(QColor(30, 24, 20), std::max(0.8, s * 0.04)));
  p.setBrush(QColor(70, 60, 56));
  // Legs walking.
  for (int k = 0; k < 4; ++k) {
    const double x = (k < 2 ? -s * 0.55 : s * 0.35) + (k % 2) * s * 0.12;
    const double swing = std::sin(phase * 2 * M_PI + k * M_PI) * s * 0.12;
    p.drawRoundedRect(QRectF(x + swing, -s * 0.42, s * 0.1, s * 0.42), s * 0.04, s * 0.04);
  }
  p.drawEllipse(QRectF(-s * 0.7, -s * 0.75, s * 1.25, s * 0.45));
  // Tail up.
  QPainterPath tail;
  tail.moveTo(-s * 0.65, -s * 0.6);
  tail.cubicTo(QPointF(-s * 1.0, -s * 0.7), QPointF(-s * 1.0, -s * (1.2 + 0.08 * std::sin(phase * 4 * M_PI))),
               QPointF(-s * 0.85, -s * 1.3));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(70, 60, 56), s * 0.1, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(tail);
  // Head with ears and eyes.
  p.setPen(QPen(QColor(30, 24, 20), std::max(0.8, s * 0.04)));
  p.setBrush(QColor(70, 60, 56));
  p.drawEllipse(QPointF(s * 0.62, -s * 0.82), s * 0.24, s * 0.21);
  QPainterPath ears;
  ears.moveTo(s * 0.44, -s * 0.92);
  ears.lineTo(s * 0.48, -s * 1.14);
  ears.lineTo(s * 0.6, -s * 1.0);
  ears.moveTo(s * 0.66, -s * 1.0);
  ears.lineTo(s * 0.8, -s * 1.14);
  ears.lineTo(s * 0.82, -s * 0.9);
  p.drawPath(ears);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(170, 220, 90));
  p.drawEllipse(QPointF(s * 0.56, -s * 0.85), s * 0.045, s * 0.05);
  p.drawEllipse(QPointF(s * 0.72, -s * 0.85), s * 0.045, s * 0.05);
  p.restore();
}

void DrawSkeleton(QPainter& p, QPointF feet, double s, double phase) {
  p.save();
  p.translate(feet);
  const QColor bone(236, 232, 214);
  const QPen pen(bone, s * 0.085, Qt::SolidLine, Qt::RoundCap);
  const double swing = std::sin(phase * 2 * M_PI);
  p.setPen(pen);
  // Legs.
  p.drawLine(QPointF(0, -s * 0.95), QPointF(swing * s * 0.22, 0));
  p.drawLine(QPointF(0, -s * 0.95), QPointF(-swing * s * 0.22, 0));
  // Spine and ribs.
  p.drawLine(QPointF(0, -s * 0.95), QPointF(0, -s * 1.6));
  p.setBrush(bone);
  p.drawEllipse(QPointF(0, -s * 0.95), s * 0.12, s * 0.06);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(bone, s * 0.05, Qt::SolidLine, Qt::RoundCap));
  for (int k = 0; k < 4; ++k) {
    const double y = -s * (1.25 + k * 0.08);
    p.drawArc(QRectF(-s * 0.17, y - s * 0.05, s * 0.34, s * 0.12), 200 * 16, 140 * 16);
  }
  // Arms swinging, one waving a card.
  p.setPen(pen);
  p.drawLine(QPointF(0, -s * 1.55), QPointF(-swing * s * 0.25, -s * 1.1));
  p.drawLine(QPointF(0, -s * 1.55), QPointF(s * 0.3, -s * (1.75 + 0.1 * swing)));
  DrawBack(p, QPointF(s * 0.36, -s * (1.86 + 0.1 * swing)), s * 0.16, 15 * swing, 1.0);
  // Skull.
  p.setPen(QPen(QColor(120, 116, 100), s * 0.02));
  p.setBrush(bone);
  p.drawEllipse(QPointF(0, -s * 1.76), s * 0.14, s * 0.16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 36, 30));
  p.drawEllipse(QPointF(-s * 0.05, -s * 1.78), s * 0.035, s * 0.04);
  p.drawEllipse(QPointF(s * 0.05, -s * 1.78), s * 0.035, s * 0.04);
  p.drawRect(QRectF(-s * 0.05, -s * 1.67, s * 0.1, s * 0.02));
  p.restore();
}

// A guest in a hat crossing the lobby and looking round.
void DrawGuest(QPainter& p, const QRectF& box, int eyes, double bob) {
  art::PersonLook l;
  l.skin = QColor(226, 180, 140);
  l.hair = QColor(60, 40, 30);
  l.shirt = QColor(110, 90, 60);
  l.accent = QColor(200, 170, 60);
  l.hairStyle = 0;
  l.hat = true;
  l.hatColor = QColor(90, 70, 50);
  l.mood = 0;
  l.eyes = eyes;
  art::DrawPerson(p, box.translated(0, bob), l);
}

Clip ReceptionClip(int code, int sizeIndex) {
  const Lobby l = LobbyOf(sizeIndex);
  const QPoint origin = ReceptionPoint(code, sizeIndex);
  const double s = l.w / 394.0;
  const double floorTop = l.h, floorBottom = l.h + l.h * 123.0 / 313.0;
  if (code == 43 || code == 44) {
    const art::PersonLook look = Receptionist();
    std::vector<std::pair<int, int>> faces;
    if (code == 43) {
      faces = TalkingFaces(1, 43, 40);
    } else {
      faces = {{0, 0}, {0, 1}, {6, 1}, {1, 1}, {1, 0}, {0, 0}, {6, 0}, {1, 1}, {1, 1}};
    }
    return FaceClip(look, ReceptionistBox(l), origin, code == 43 ? 110 : 130, faces);
  }
  if (code == 45 || code == 46) {
    const bool cat = code == 45;
    const double size = (cat ? 44 : 96) * s;
    const double y = floorTop + (floorBottom - floorTop) * (cat ? 0.55 : 0.75);
    const int frames = 48;
    return Paint(origin, QPoint(int(l.w), int(floorBottom)), frames, 90, [&](QPainter& p, int i, double u) {
      const double x = -size * 1.2 + (l.w + size * 2.4) * u;
      if (cat) {
        DrawCat(p, QPointF(x, y), size, i / 6.0);
      } else {
        DrawSkeleton(p, QPointF(x, y), size, i / 8.0);
      }
    });
  }
  // 47: a guest comes in from the right behind the desk, stops, looks
  // round and goes again; the desk stands in front of him.
  const QRectF host = ReceptionistBox(l);
  const double gw = host.width(), gh = host.height();
  const double deskTop = l.h * 0.64 - 6 * s;
  const double restX = l.w * 0.66, outX = l.w + 4;
  return Paint(origin, QPoint(int(l.w), int(deskTop)), 40, 100, [&](QPainter& p, int i, double) {
    double x;
    if (i < 10) x = outX + (restX - outX) * Ease(i / 9.0);
    else if (i < 30) x = restX;
    else x = restX + (outX - restX) * Ease((i - 30) / 9.0);
    const int eyes = i >= 12 && i < 17 ? 2 : i == 20 ? 6 : i >= 23 && i < 27 ? 2 : 0;
    const double bob = (i < 10 || i >= 30) ? -std::abs(std::sin(i * 0.9)) * 3 * s : 0;
    p.save();
    p.setClipRect(QRectF(0, 0, l.w, deskTop));
    DrawGuest(p, QRectF(x, host.top() + gh * 0.04, gw, gh), eyes, bob);
    p.restore();
  });
}

// ------------------------------------------------------------------ room dialogs

Clip FistClip() {
  // Placed at (320, 32) in the entrance dialog: a fist comes down and hits.
  const QPoint origin(320, 32);
  return Paint(origin, QPoint(origin.x() + 110, origin.y() + 96), 14, 70, [&](QPainter& p, int i, double) {
    const double u = std::min(1.0, i / 5.0);
    const double y = origin.y() + 8 + 54 * u * u;
    const QColor skin(226, 180, 140);
    p.setPen(QPen(skin.darker(150), 1.4));
    p.setBrush(QColor(120, 20, 30));
    p.drawRoundedRect(QRectF(origin.x() + 40, y - 60, 26, 46), 6, 6);
    p.setBrush(skin);
    p.drawRoundedRect(QRectF(origin.x() + 34, y - 18, 38, 30), 10, 10);
    for (int k = 0; k < 3; ++k) p.drawLine(QPointF(origin.x() + 44 + k * 9, y - 14), QPointF(origin.x() + 44 + k * 9, y - 2));
    if (i >= 5 && i < 11) {
      p.setPen(QPen(QColor(220, 160, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
      const QPointF c(origin.x() + 53, y + 16);
      for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4 + 0.2;
        p.drawLine(c + QPointF(std::cos(a) * 14, std::sin(a) * 8), c + QPointF(std::cos(a) * (24 + i), std::sin(a) * (12 + i * 0.6)));
      }
    }
  });
}

Clip HeadShakeClip() {
  // Placed at (430, 55) in the entrance dialog: the doorman shakes his head.
  const QPoint origin(430, 55);
  art::PersonLook l;
  l.skin = QColor(210, 160, 120);
  l.hair = QColor(30, 25, 20);
  l.shirt = QColor(120, 20, 30);
  l.accent = QColor(230, 190, 70);
  l.hairStyle = 5;
  l.hatColor = QColor(120, 20, 30);
  l.mood = 3;
  return Paint(origin, QPoint(origin.x() + 84, origin.y() + 84), 18, 70, [&](QPainter& p, int i, double) {
    const double dx = std::sin(i * M_PI / 3) * 7 * (1 - i / 20.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 230, 210, 235));
    p.drawEllipse(QRectF(origin.x() + 2, origin.y() + 2, 80, 80));
    p.save();
    p.setClipRegion(QRegion(QRect(origin.x() + 2, origin.y() + 2, 80, 80), QRegion::Ellipse));
    art::DrawFace(p, QRectF(origin.x() + 6 + dx, origin.y() + 4, 72, 84), l);
    p.restore();
  });
}

// The cemetery's clips, over the cemetery picture (placed at the dialog's
// frame corner): a new gravestone rises with a sign of what ended the
// game, and mist drifts by.
void DrawSign(QPainter& p, int code, const QRectF& r) {
  p.save();
  p.setPen(QPen(QColor(70, 70, 84), 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  const QPointF c = r.center();
  const double s = r.width();
  switch (code) {
    case 50: {  // shown the door
      p.drawRect(QRectF(c.x() - s * 0.2, c.y() - s * 0.32, s * 0.4, s * 0.64));
      p.drawEllipse(QPointF(c.x() + s * 0.1, c.y()), 1.5, 1.5);
      p.drawLine(QPointF(c.x() - s * 0.32, c.y() - s * 0.3), QPointF(c.x() + s * 0.32, c.y() + s * 0.3));
      break;
    }
    case 51: {  // nothing left to eat and drink
      p.drawLine(QPointF(c.x() - s * 0.3, c.y() - s * 0.3), QPointF(c.x() - s * 0.1, c.y() + s * 0.3));
      p.drawLine(QPointF(c.x() + s * 0.1, c.y() + s * 0.3), QPointF(c.x() + s * 0.3, c.y() - s * 0.3));
      p.drawLine(QPointF(c.x() - s * 0.1, c.y() + s * 0.3), QPointF(c.x() + s * 0.1, c.y() + s * 0.3));
      p.drawLine(QPointF(c.x() - s * 0.3, c.y() - s * 0.3), QPointF(c.x() + s * 0.3, c.y() - s * 0.3));
      break;
    }
    case 52: {  // out of the game: a card crossed out
      p.drawRoundedRect(QRectF(c.x() - s * 0.2, c.y() - s * 0.3, s * 0.4, s * 0.6), 2, 2);
      p.drawLine(QPointF(c.x() - s * 0.3, c.y() - s * 0.36), QPointF(c.x() + s * 0.3, c.y() + s * 0.36));
      p.drawLine(QPointF(c.x() + s * 0.3, c.y() - s * 0.36), QPointF(c.x() - s * 0.3, c.y() + s * 0.36));
      break;
    }
    case 53: {  // the white flag
      p.drawLine(QPointF(c.x() - s * 0.22, c.y() + s * 0.36), QPointF(c.x() - s * 0.22, c.y() - s * 0.36));
      QPainterPath flag;
      flag.moveTo(c.x() - s * 0.22, c.y() - s * 0.36);
      flag.quadTo(QPointF(c.x(), c.y() - s * 0.44), QPointF(c.x() + s * 0.28, c.y() - s * 0.3));
      flag.lineTo(c.x() + s * 0.28, c.y() - s * 0.02);
      flag.quadTo(QPointF(c.x(), c.y() - s * 0.14), QPointF(c.x() - s * 0.22, c.y() - s * 0.06));
      p.setBrush(QColor(250, 250, 250));
      p.drawPath(flag);
      break;
    }
    default: {  // broke: an empty purse
      p.drawEllipse(QRectF(c.x() - s * 0.28, c.y() - s * 0.16, s * 0.56, s * 0.44));
      p.drawLine(QPointF(c.x() - s * 0.12, c.y() - s * 0.16), QPointF(c.x() - s * 0.2, c.y() - s * 0.34));
      p.drawLine(QPointF(c.x() + s * 0.12, c.y() - s * 0.16), QPointF(c.x() + s * 0.2, c.y() - s * 0.34));
      p.drawText(QRectF(c.x() - s * 0.2, c.y() - s * 0.1, s * 0.4, s * 0.34), Qt::AlignCenter, "0");
      break;
    }
  }
  p.restore();
}

Clip CemeteryClip(int code) {
  const QPoint origin(3, 23);
  const QRectF stone(350, 166, 54, 72);
  const double ground = 238;
  return Paint(origin, QPoint(420, 300), 40, 90, [&](QPainter& p, int i, double) {
    // The stone rises out of the ground.
    const double rise = Ease(Clamp01(i / 14.0));
    const QRectF r = stone.translated(0, (1 - rise) * (stone.height() + 4));
    p.save();
    p.setClipRect(QRectF(0, 0, 420, ground));
    QPainterPath sp;
    sp.moveTo(r.bottomLeft());
    sp.lineTo(r.left(), r.top() + 22);
    sp.arcTo(QRectF(r.left(), r.top(), r.width(), 44), 180, -180);
    sp.lineTo(r.bottomRight());
    sp.closeSubpath();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(170, 170, 180));
    g.setColorAt(1, QColor(110, 110, 122));
    p.setBrush(g);
    p.setPen(QPen(QColor(70, 70, 80), 1.5));
    p.drawPath(sp);
    // Its sign is cut in once it stands.
    if (i >= 16) {
      p.setOpacity(Clamp01((i - 16) / 6.0));
      DrawSign(p, code, QRectF(r.left() + 8, r.top() + 16, r.width() - 16, r.width() - 16));
      p.setOpacity(1);
    }
    p.restore();
    // Fresh earth before it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 44, 30));
    p.drawEllipse(QPointF(stone.center().x(), ground), stone.width() * 0.75 * rise, 5 * rise);
    // Mist drifting by.
    for (int k = 0; k < 3; ++k) {
      const double x = std::fmod(40 + k * 140 + i * (3 + k), 460) - 40;
      p.setBrush(QColor(220, 226, 240, 34));
      p.drawEllipse(QPointF(x, 244 + k * 10), 70, 9);
    }
    // A raven lands on the stone at the end.
    if (i >= 26) {
      const double v = Ease(Clamp01((i - 26) / 8.0));
      const QPointF at = Lerp(QPointF(430, 60), QPointF(stone.center().x() + 4, stone.top() - 2), v);
      p.setBrush(QColor(20, 20, 26));
      p.drawEllipse(at + QPointF(0, -6), 8, 6);
      p.drawEllipse(at + QPointF(-6, -12), 4, 4);
      const double flap = v < 1 ? std::sin(i * 2.2) * 7 : 1;
      QPainterPath wing;
      wing.moveTo(at + QPointF(4, -8));
      wing.lineTo(at + QPointF(14, -8 - flap));
      wing.lineTo(at + QPointF(-2, -4));
      p.drawPath(wing);
      p.setBrush(QColor(220, 170, 40));
      p.drawEllipse(at + QPointF(-10, -12), 2, 1.2);
    }
  });
}

// ------------------------------------------------------------------ the names

std::string RoomDigit(int room) { return std::to_string(room + 1); }

}  // namespace

std::vector<ClipJob> AllClips() {
  std::vector<ClipJob> jobs;
  auto add = [&](std::string path, std::string key, std::string kind, std::function<Clip()> paint) {
    jobs.push_back({std::move(path), std::move(key), std::move(kind), std::move(paint)});
  };
  for (int si = 0; si < 4; ++si) {
    const SizeFolder sf = kSizes[si];
    const int rs = sf.roomSize;
    const std::string size = sf.name;
    // The largest class shows the large scene unchanged at the top left:
    // clips that stay within the scene are the large ones (stored once);
    // dealing, card play and the reception have frames of their own.
    const std::string same = rs == 3 ? std::string("G1016") : size;
    for (int room = 0; room < scene::kRoomCount; ++room) {
      const std::string n = RoomDigit(room);
      const bool teacher = room == 5;
      auto dir = [&](const char* scene, bool fixedRoom = false) {
        return std::string(scene) + "/" + size + "/R" + (fixedRoom ? std::string("1") : n) + "/";
      };
      // Shuffling: the left person (3, 0), the right person (2), the top (1).
      const std::string shuffle = same + "/shuffle/" + n + "/";
      add(dir("Person3") + "MiLDaR" + n + "S.sor", shuffle + "left", "shuffle",
          [=] { return ShuffleClip(0, rs, room, Anchor(9, rs)); });
      add(dir("Person4") + "MiLDaR" + n + ".sor", shuffle + "left", "shuffle",
          [=] { return ShuffleClip(0, rs, room, Anchor(9, rs)); });
      add(dir("Person4") + "MiRDaR" + n + ".sor", shuffle + "top", "shuffle",
          [=] { return ShuffleClip(2, rs, room, Anchor(10, rs)); });
      add(dir("Beide") + "MiHerrR" + n + ".sor", shuffle + "right", "shuffle",
          [=] { return ShuffleClip(1, rs, room, Anchor(11, rs)); });
      // Dealing: by the near side, the left, the right and the top person.
      if (room == 0) {
        add(dir("Person4", true) + "VeIchRAD.sor", size + "/deal4/near", "deal",
            [=] { return DealClip(3, true, rs, Anchor(12, rs)); });
        add(dir("Person3", true) + "VeIchRAS.sor", size + "/deal3/near", "deal",
            [=] { return DealClip(3, false, rs, Anchor(16, rs)); });
        add(dir("Person4", true) + "AuIchRA.sor", size + "/pickup/near19", "pickup",
            [=] { return PickUpClip(3, rs, false, Anchor(19, rs)); });
        add(dir("Person3", true) + "AuIchRAS.sor", size + "/pickup/near19", "pickup",
            [=] { return PickUpClip(3, rs, false, Anchor(19, rs)); });
      }
      add(dir("Person4") + "Ve1PeR" + n + "D.sor", size + "/deal4/left", "deal",
          [=] { return DealClip(0, true, rs, Anchor(13, rs)); });
      add(dir("Person4") + "Ve2PeR" + n + "D.sor", size + "/deal4/top", "deal",
          [=] { return DealClip(2, true, rs, Anchor(14, rs)); });
      add(dir("Person4") + "Ve3PeR" + n + "D.sor", size + "/deal4/right", "deal",
          [=] { return DealClip(1, true, rs, Anchor(15, rs)); });
      add(dir("Person3") + "Ve1PeR" + n + "S.sor", size + "/deal3/left", "deal",
          [=] { return DealClip(0, false, rs, Anchor(17, rs)); });
      add(dir("Person3") + "Ve2PeR" + n + "S.sor", size + "/deal3/right", "deal",
          [=] { return DealClip(1, false, rs, Anchor(18, rs)); });
      // Taking up the cards.
      const std::string pickLeft = same + "/pickup/left" + (teacher ? "T" : "");
      add(dir("Person4") + "Au1PeR" + n + "D.sor", pickLeft, "pickup",
          [=] { return PickUpClip(0, rs, teacher, Anchor(20, rs)); });
      add(dir("Person3") + "Au1PeR" + n + "S.sor", pickLeft, "pickup",
          [=] { return PickUpClip(0, rs, teacher, Anchor(20, rs)); });
      add(dir("Person4") + "Au2PeR" + n + "D.sor", same + "/pickup/top", "pickup",
          [=] { return PickUpClip(2, rs, false, Anchor(21, rs)); });
      add(dir("Beide") + "Au3PeR" + n + ".sor", same + "/pickup/right", "pickup",
          [=] { return PickUpClip(1, rs, false, Anchor(22, rs)); });
      // Talking and glancing: the faces of the room's people.
      const struct {
        const char* scene;
        const char* name;
        int seat;
        int element;
        bool talk;
      } faces[] = {{"Beide", "Red1PeR", 0, 23, true},  {"Person4", "Red2PeR", 2, 24, true},
                   {"Beide", "Red3PeR", 1, 25, true},  {"Beide", "Kop1PeR", 0, 26, false},
                   {"Person4", "Kop2PeR", 2, 27, false}, {"Beide", "Kop3PeR", 1, 28, false}};
      for (const auto& f : faces) {
        const int seat = f.seat, element = f.element;
        const bool talk = f.talk;
        add(dir(f.scene) + f.name + n + ".sor",
            same + "/" + (talk ? "talk" : "glance") + "/" + std::to_string(seat) + "/" + n, talk ? "talk" : "glance",
            [=] {
              const art::PersonLook look = scene::PersonOf(room, seat);
              const auto pattern = talk ? TalkingFaces(look.mood, uint32_t(room * 7 + seat), 36) : GlancingFaces(look.mood);
              return FaceClip(look, PersonBox(seat, rs), Anchor(element, rs), talk ? 100 : 110, pattern);
            });
      }
      // Playing a card, whatever the hand still holds.
      for (int g : {1, 2, 3, 6}) {
        const std::string gn = std::to_string(g);
        add(dir("Person3") + "SAu1P" + gn + "R" + n + ".sor", size + "/play/left", "play",
            [=] { return CardPlayClip(0, rs, Anchor(29, rs)); });
        add(dir("Person4") + "Aus1P" + gn + "R" + n + ".sor", size + "/play/left", "play",
            [=] { return CardPlayClip(0, rs, Anchor(29, rs)); });
        add(dir("Person4") + "Aus2P" + gn + "R" + n + ".sor", size + "/play/top", "play",
            [=] { return CardPlayClip(2, rs, Anchor(30, rs)); });
        add(dir("Beide") + "Aus3P" + gn + "R" + n + ".sor", size + "/play/right", "play",
            [=] { return CardPlayClip(1, rs, Anchor(31, rs)); });
        add(dir("Beide") + "Ass3P" + gn + "R" + n + ".sor", size + "/play/right", "play",
            [=] { return CardPlayClip(1, rs, Anchor(31, rs)); });
      }
    }
    // The reception.
    const char* names[5] = {"Reden.sor", "Reden Ende.sor", "Katze.sor", "Skelett.sor", "Schauen.sor"};
    static const char* kKinds[5] = {"reception_talk", "reception_talk", "reception_walk", "reception_walk",
                                    "reception_guest"};
    for (int code = 43; code <= 47; ++code) {
      add(std::string("Vorraum/") + size + "/" + names[code - 43], size + "/reception/" + std::to_string(code),
          kKinds[code - 43], [=] { return ReceptionClip(code, si); });
    }
  }
  add("faust.sor", "fist", "fist", [] { return FistClip(); });
  add("Kopfsch\xC3\xBCtteln.sor", "headshake", "headshake", [] { return HeadShakeClip(); });
  const char* cemetery[5] = {"HarryMovie", "TrinkenMovie", "AusgeschiedenMovie", "FeiglingMovie", "PleiteMovie"};
  for (int code = 50; code <= 54; ++code) {
    for (const char* suffix : {".sor", "Eng.sor"}) {
      add(std::string(cemetery[code - 50]) + suffix, "cemetery/" + std::to_string(code), "cemetery",
          [=] { return CemeteryClip(code); });
    }
  }
  return jobs;
}

QImage BackgroundFor(const ClipJob& job) {
  for (const SizeFolder& sf : kSizes) {
    const std::string tag = std::string("/") + sf.name + "/R";
    const size_t at = job.path.find(tag);
    if (at == std::string::npos) continue;
    int room = job.path[at + tag.size()] - '1';
    // Clips without a room digit are the same everywhere: shown in room 1.
    const size_t digit = job.path.find_last_of("0123456789", job.path.size() - 5);
    if (digit != std::string::npos && digit > at + tag.size() + 1) room = job.path[digit] - '1';
    const bool four = job.path.rfind("Person4", 0) == 0;
    const bool playing = job.kind == "play" || job.kind == "talk" || job.kind == "glance";
    return scene::RoomScene(std::clamp(room, 0, 5), sf.roomSize, playing, false, four);
  }
  return QImage();
}

}  // namespace movies
