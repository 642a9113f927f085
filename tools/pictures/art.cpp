/*
 * Paints suits, cards, cloth, wood, walls, tables and people with QPainter, out of geometry and
 * without loading any picture. Most measures are fractions of the rectangle passed in, with lower
 * limits on many sizes and pen widths so that small pictures keep their lines. Larger motifs are
 * built from smaller ones: the card back places the suits, the table lays wood and then cloth, and
 * both views of a person end in the same head. Grain and stars take their numbers from an Rng
 * started with the caller's seed, so adding or dropping one draw changes everything drawn after
 * it. Later shapes cover earlier ones throughout, which makes the order of the calls the depth of
 * the picture.
 */
#include "art.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace art {

QFont Font(double px, bool bold, bool italic) {
  QFont f("Liberation Sans");
  // The size is cut to whole pixels and held at 6 or more: 9.8 gives 9 and 3.0 gives 6. Qt does
  // not accept a pixel size of zero or less, so the floor also covers tiny or negative input.
  f.setPixelSize(std::max(6, int(px)));
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

QFont Serif(double px, bool bold, bool italic) {
  QFont f("Liberation Serif");
  f.setPixelSize(std::max(6, int(px)));
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

QImage NewImage(int w, int h, bool transparent) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  // A QImage made from a size starts with undefined pixels, so the fill is needed even for the
  // transparent case.
  img.fill(transparent ? Qt::transparent : Qt::white);
  return img;
}

// ------------------------------------------------------------------ suits

QPainterPath SuitPath(Suit suit, const QRectF& b) {
  QPainterPath path;
  const double x = b.x(), y = b.y(), w = b.width(), h = b.height();
  // Maps fractions of the box to painter coordinates, (0, 0) being the top left and (1, 1) the
  // bottom right. The shapes stretch with a box that is not square.
  auto P = [&](double fx, double fy) { return QPointF(x + fx * w, y + fy * h); };
  switch (suit) {
    case Suit::Karo:
      path.moveTo(P(0.5, 0.0));
      // The control points lie inside the straight line between the corners, which bends the four
      // sides inwards. For this side the middle of the straight line would be (0.71, 0.25), while
      // the control point is at (0.62, 0.3).
      path.quadTo(P(0.62, 0.3), P(0.92, 0.5));
      path.quadTo(P(0.62, 0.7), P(0.5, 1.0));
      path.quadTo(P(0.38, 0.7), P(0.08, 0.5));
      path.quadTo(P(0.38, 0.3), P(0.5, 0.0));
      break;
    case Suit::Herz:
      // Starts in the notch between the lobes, goes down the left side to the tip and comes back
      // up the right side.
      path.moveTo(P(0.5, 0.28));
      path.cubicTo(P(0.5, 0.05), P(0.02, 0.0), P(0.02, 0.33));
      path.cubicTo(P(0.02, 0.6), P(0.35, 0.75), P(0.5, 1.0));
      path.cubicTo(P(0.65, 0.75), P(0.98, 0.6), P(0.98, 0.33));
      path.cubicTo(P(0.98, 0.0), P(0.5, 0.05), P(0.5, 0.28));
      break;
    case Suit::Pik: {
      path.moveTo(P(0.5, 0.0));
      path.cubicTo(P(0.65, 0.22), P(0.98, 0.38), P(0.98, 0.6));
      path.cubicTo(P(0.98, 0.82), P(0.7, 0.88), P(0.53, 0.72));
      // The foot belongs to the same outline as the leaf: the path leaves the leaf at 0.53, runs
      // round the foot and rejoins at 0.47. No inner edge is left for the outline pen to draw.
      path.quadTo(P(0.56, 0.9), P(0.72, 1.0));
      path.lineTo(P(0.28, 1.0));
      path.quadTo(P(0.44, 0.9), P(0.47, 0.72));
      path.cubicTo(P(0.3, 0.88), P(0.02, 0.82), P(0.02, 0.6));
      path.cubicTo(P(0.02, 0.38), P(0.35, 0.22), P(0.5, 0.0));
      break;
    }
    case Suit::Kreuz: {
      const double r = 0.235;
      path.addEllipse(P(0.5, 0.25), r * w, r * h);
      path.addEllipse(P(0.255, 0.56), r * w, r * h);
      path.addEllipse(P(0.745, 0.56), r * w, r * h);
      QPainterPath stem;
      stem.moveTo(P(0.46, 0.45));
      stem.lineTo(P(0.54, 0.45));
      stem.quadTo(P(0.56, 0.88), P(0.72, 1.0));
      stem.lineTo(P(0.28, 1.0));
      stem.quadTo(P(0.44, 0.88), P(0.46, 0.45));
      path.addPath(stem);
      // The lower leaves end at 0.255 + 0.235 = 0.49 and begin at 0.745 - 0.235 = 0.51, so there
      // is a gap between them. This block closes it and ties the three leaves to the stem.
      path.addRect(QRectF(P(0.4, 0.4), P(0.6, 0.62)));
      // Joins the overlapping pieces into one outline. Without it the default odd-even fill would
      // leave holes where two pieces overlap, and the pen would trace the edges inside the shape.
      path = path.simplified();
      break;
    }
  }
  return path;
}

QColor SuitColor(Suit suit) {
  return (suit == Suit::Karo || suit == Suit::Herz) ? QColor(206, 24, 32) : QColor(20, 20, 24);
}

void DrawSuit(QPainter& p, Suit suit, const QRectF& box, bool outline) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = SuitColor(suit);
  QLinearGradient g(box.topLeft(), box.bottomRight());
  g.setColorAt(0, c.lighter(140));
  g.setColorAt(1, c.darker(110));
  p.setBrush(g);
  // The outline grows with the box: a width of 28 gives a pen of 1, and below about 17 the pen
  // stays at 0.6.
  p.setPen(outline ? QPen(c.darker(160), std::max(0.6, box.width() / 28)) : Qt::NoPen);
  p.drawPath(SuitPath(suit, box));
  p.restore();
}

// ------------------------------------------------------------------ card back

void DrawCardBack(QPainter& p, const QRectF& card, QColor base, QColor accent, double medallionY) {
  // A medallionY of zero or more is a y in the painter's own coordinates, not a distance from the
  // top of the card. A negative value centres the medallion.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double w = card.width();
  const double radius = std::max(2.0, w * 0.06);
  QPainterPath outer;
  // The half-unit inset keeps the whole of the 1-unit pen inside the card rectangle, since a pen
  // is centred on its path.
  outer.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(QColor(250, 248, 240));
  p.drawPath(outer);

  const double m = std::max(2.5, w * 0.07);
  const QRectF inner = card.adjusted(m, m, -m, -m);
  QPainterPath innerPath;
  innerPath.addRoundedRect(inner, radius * 0.6, radius * 0.6);
  QLinearGradient g(inner.topLeft(), inner.bottomRight());
  g.setColorAt(0, base.lighter(125));
  g.setColorAt(0.5, base);
  g.setColorAt(1, base.darker(130));
  p.setBrush(g);
  p.setPen(Qt::NoPen);
  p.drawPath(innerPath);

  // Diagonal lattice.
  p.setClipPath(innerPath);
  // The strokes and dots below run past the panel and rely on the clip set just before to cut them
  // at its rounded edge. A card 90 wide gets a step of 10; below 36 the step stays at 4.
  const double step = std::max(4.0, w / 9.0);
  QPen lattice(accent, std::max(0.6, w / 110.0));
  QColor faint = accent;
  faint.setAlpha(150);
  lattice.setColor(faint);
  p.setPen(lattice);
  // Each pass draws one stroke falling to the left and one falling to the right, both at 45
  // degrees because they move sideways by the panel height. The range must go on to width plus
  // height: the left-falling stroke that starts there is the one that ends in the bottom right
  // corner.
  for (double d = -inner.height(); d < inner.width() + inner.height(); d += step) {
    p.drawLine(QPointF(inner.left() + d, inner.top()),
               QPointF(inner.left() + d - inner.height(), inner.bottom()));
    p.drawLine(QPointF(inner.left() + d - inner.height(), inner.top()),
               QPointF(inner.left() + d, inner.bottom()));
  }
  // Little dots at the crossings.
  p.setPen(Qt::NoPen);
  p.setBrush(faint);
  const double dot = std::max(0.7, w / 80.0);
  // Rows lie half a step apart and odd rows are moved sideways by half a step: with a step of 10,
  // the row at 0 starts at 0 and the row at 5 starts at 5. The row number is rounded, not cut,
  // because yy is a running sum of fractions and may land just below a whole row.
  for (double yy = inner.top(); yy < inner.bottom() + step; yy += step / 2)
    for (double xx = inner.left() + (int(std::lround((yy - inner.top()) / (step / 2))) % 2) * step / 2;
         xx < inner.right() + step; xx += step)
      p.drawEllipse(QPointF(xx, yy), dot, dot);

  // The medallion with the four suits.
  const QPointF c(inner.center().x(), medallionY >= 0 ? medallionY : inner.center().y());
  // The height is 1.25 times the width unless the panel is too low for it. A panel of 100 by 150
  // gives rx = 34 and ry = min(45, 42.5) = 42.5.
  const double rx = inner.width() * 0.34, ry = std::min(inner.height() * 0.3, rx * 1.25);
  QRadialGradient mg(c, rx * 1.2);
  mg.setColorAt(0, QColor(252, 246, 226));
  mg.setColorAt(1, QColor(228, 214, 178));
  p.setBrush(mg);
  p.setPen(QPen(accent.darker(120), std::max(0.8, w / 60.0)));
  p.drawEllipse(c, rx, ry);
  p.setPen(QPen(base.darker(110), std::max(0.5, w / 140.0)));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, rx * 0.86, ry * 0.88);
  // Half the smaller radius leaves room for four suits round the centre. With rx = 34 and ry =
  // 42.5 a suit is 17 wide, and the right one, centred 15.3 out, ends at 23.8, well inside the
  // ellipse.
  const double s = std::min(rx, ry) * 0.5;
  const QPointF off[4] = {{0, -ry * 0.45}, {rx * 0.45, 0}, {0, ry * 0.45}, {-rx * 0.45, 0}};
  // Must stay in step with the offsets: Kreuz above, Herz right, Pik below, Karo left. The two
  // black suits face each other, and so do the two red ones.
  const Suit order[4] = {Suit::Kreuz, Suit::Herz, Suit::Pik, Suit::Karo};
  for (int i = 0; i < 4; ++i) {
    const QPointF at = c + off[i];
    // Cards up to 60 wide show the suits without an outline. A suit is then at most about 9 units
    // across, and even the thinnest pen would cover much of it.
    DrawSuit(p, order[i], QRectF(at.x() - s / 2, at.y() - s / 2, s, s), w > 60);
  }
  // The clip has to go before the border is drawn, because it runs along the middle of that line
  // and would cut off its outer half.
  p.setClipping(false);
  p.setPen(QPen(accent, std::max(0.6, w / 90.0)));
  p.setBrush(Qt::NoBrush);
  p.drawPath(innerPath);
  p.restore();
}

// ------------------------------------------------------------------ surfaces

void FillVerticalGradient(QPainter& p, const QRectF& r, QColor top, QColor bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  // Filling with a brush passed as an argument leaves the painter's own pen and brush as they
  // were, so no save and restore is needed here.
  p.fillRect(r, g);
}

void FillBaize(QPainter& p, const QRectF& r, QColor base, uint32_t seed) {
  p.save();
  // The radius is 0.7 of the longer side. On a square of 100 that is 70: the plain base colour is
  // reached at 49, close to the middle of an edge, and the corners, about 71 away, get the darkest
  // tone.
  QRadialGradient g(r.center(), std::max(r.width(), r.height()) * 0.7);
  g.setColorAt(0, base.lighter(118));
  g.setColorAt(0.7, base);
  g.setColorAt(1, base.darker(135));
  p.fillRect(r, g);
  // Fine felt grain.
  Rng rng(seed);
  // One speck for every 18 square units, so 180 by 100 gives 1000. The time taken therefore grows
  // with the area.
  const int n = int(r.width() * r.height() / 18);
  for (int i = 0; i < n; ++i) {
    const QPointF at(r.left() + rng.Unit() * r.width(), r.top() + rng.Unit() * r.height());
    QColor c = rng.Unit() < 0.5 ? base.lighter(112) : base.darker(112);
    c.setAlpha(70);
    p.setPen(c);
    p.drawPoint(at);
  }
  p.restore();
}

void FillWood(QPainter& p, const QRectF& r, QColor base, uint32_t seed, bool vertical) {
  // No clip is set here, although a grain line can swing 1.8 units to either side and so cross the
  // edge of r. The table paints the wood into an image of its own and the wallpaper sets a clip
  // first; a new caller that needs a sharp edge has to do likewise.
  p.save();
  p.fillRect(r, base);
  Rng rng(seed);
  p.setRenderHint(QPainter::Antialiasing);
  const double len = vertical ? r.height() : r.width();
  const double span = vertical ? r.width() : r.height();
  // The distance to the next line is drawn anew after each one, so a span of 40 gets roughly 10 to
  // 27 lines. The base colour filled in above shows between them.
  for (double t = 0; t < span; t += rng.Range(1.5, 4.0)) {
    QColor c = rng.Unit() < 0.5 ? base.darker(int(rng.Range(106, 122))) : base.lighter(int(rng.Range(104, 114)));
    c.setAlpha(int(rng.Range(60, 140)));
    p.setPen(QPen(c, rng.Range(0.6, 1.6)));
    QPainterPath grain;
    const double phase = rng.Range(0, 6.28), amp = rng.Range(0.3, 1.8), freq = rng.Range(0.01, 0.04);
    // Points 6 units apart are close enough to look like a curve: at the highest frequency, 0.04,
    // a full wave takes about 157 units.
    for (double s = 0; s <= len; s += 6) {
      const double off = t + amp * std::sin(s * freq + phase);
      const QPointF pt = vertical ? QPointF(r.left() + off, r.top() + s) : QPointF(r.left() + s, r.top() + off);
      if (s == 0) grain.moveTo(pt); else grain.lineTo(pt);
    }
    p.drawPath(grain);
  }
  p.restore();
}

void FillWallpaper(QPainter& p, const QRectF& r, QColor base, QColor pattern, int style,
                   uint32_t seed) {
  p.save();
  // The patterns below start before the left edge or run past the right and bottom edges, so the
  // clip is what keeps them inside r.
  p.setClipRect(r);
  FillVerticalGradient(p, r, base.lighter(108), base.darker(108));
  p.setRenderHint(QPainter::Antialiasing);
  // Only the starry style draws from this generator. The plank style hands the seed on to
  // FillWood, and the other styles are regular and ignore it.
  Rng rng(seed);
  switch (style) {
    case 0: {  // stripes
      const double w = 14;
      // A stripe is 8.4 wide and the next one starts 28 further on, which leaves 19.6 of plain
      // ground between them.
      for (double x = r.left(); x < r.right(); x += w * 2)
        p.fillRect(QRectF(x, r.top(), w * 0.6, r.height()), pattern);
      break;
    }
    case 1: {  // small flowers
      // Odd rows are moved by 13, half the spacing. The rows lie 10, 36 and 62 below the top, and
      // dividing by 26 and cutting gives 0, 1 and 2. The first offset of 10 keeps these quotients
      // away from whole numbers, where a rounding error could flip a row.
      for (double y = r.top() + 10; y < r.bottom(); y += 26)
        for (double x = r.left() + ((int((y - r.top()) / 26) % 2) ? 13 : 0); x < r.right(); x += 26) {
          p.setPen(Qt::NoPen);
          p.setBrush(pattern);
          for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5;
            p.drawEllipse(QPointF(x + 3.2 * std::cos(a), y + 3.2 * std::sin(a)), 2.2, 2.2);
          }
          p.setBrush(pattern.lighter(150));
          p.drawEllipse(QPointF(x, y), 1.6, 1.6);
        }
      break;
    }
    case 2: {  // diamonds
      p.setPen(QPen(pattern, 1));
      // Starting at minus the height is needed for the left side: each stroke moves right by the
      // full height, so the one that starts there just reaches the left edge at its far end.
      for (double d = -r.height(); d < r.width() + r.height(); d += 22) {
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d + r.height(), r.bottom()));
        p.drawLine(QPointF(r.left() + d, r.bottom()), QPointF(r.left() + d + r.height(), r.top()));
      }
      break;
    }
    case 3: {  // brick or stone
      p.setPen(QPen(pattern, 1.2));
      const double bh = 14, bw = 34;
      for (double y = r.top(); y < r.bottom(); y += bh) {
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        // Every second course is moved by half a brick, 17 units. Its joints start that far left
        // of the edge, so the row opens with a half brick and no gap.
        const double shift = (int((y - r.top()) / bh) % 2) ? bw / 2 : 0;
        for (double x = r.left() - shift; x < r.right(); x += bw)
          p.drawLine(QPointF(x, y), QPointF(x, y + bh));
      }
      break;
    }
    case 4: {  // starry dark
      // One star for every 900 square units, so 300 by 300 gives 100.
      for (int i = 0; i < int(r.width() * r.height() / 900); ++i) {
        QColor c = pattern;
        c.setAlpha(int(rng.Range(80, 255)));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const double s = rng.Range(0.5, 1.6);
        p.drawEllipse(QPointF(r.left() + rng.Unit() * r.width(), r.top() + rng.Unit() * r.height()), s, s);
      }
      break;
    }
    default: {  // planks
      for (double x = r.left(); x < r.right(); x += 40) {
        // Adding x to the seed gives the planks different grain; with the bare seed they would all
        // look alike. As x is an absolute position, moving the wall changes its grain too. The
        // last plank may be wider than the space left and is cut by the clip.
        FillWood(p, QRectF(x, r.top(), 40, r.height()), base, seed + uint32_t(x), true);
        p.setPen(QPen(base.darker(150), 1));
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
      }
      break;
    }
  }
  p.restore();
}

void DrawPanel(QPainter& p, const QRectF& r, QColor face, QColor edge, double radius) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, face.lighter(112));
  g.setColorAt(1, face.darker(108));
  p.setBrush(g);
  p.setPen(QPen(edge, 2));
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
  p.setPen(QPen(QColor(255, 255, 255, 110), 1));
  p.setBrush(Qt::NoBrush);
  // The light line runs 2 units inside the dark one, so its radius is smaller by the same 2 to
  // keep the corners parallel.
  p.drawRoundedRect(r.adjusted(3, 3, -3, -3), radius - 2, radius - 2);
  p.restore();
}

void DrawLabel(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
               QColor color, int flags) {
  p.save();
  p.setFont(font);
  p.setPen(QColor(0, 0, 0, 90));
  // The shadow goes first, one unit right and down, so that the text itself lies on top of it.
  p.drawText(box.translated(1, 1), flags, text);
  p.setPen(color);
  p.drawText(box, flags, text);
  p.restore();
}

// ------------------------------------------------------------------ table and cards

void DrawCardTable(QPainter& p, const QRectF& top, QColor baize, QColor rim, uint32_t seed) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Shadow on the floor.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 60));
  // The shadow is wider than the table by 10 on each side and sits lower: for a table 100 high it
  // runs from 20 to 135 below the top, so it shows mainly under the front edge.
  p.drawEllipse(top.adjusted(-10, top.height() * 0.2, 10, top.height() * 0.35));
  // Rim with wood.
  QPainterPath rimPath;
  rimPath.addEllipse(top);
  // The 2 extra pixels make up for cutting the size to whole numbers: a width of 300.7 gives 302,
  // so the wood covers the whole rim.
  QImage wood(int(top.width()) + 2, int(top.height()) + 2, QImage::Format_ARGB32_Premultiplied);
  {
    // The inner block ends this painter before the image is drawn onto the table. FillWood covers
    // the whole image first, so its undefined starting pixels do not show.
    QPainter wp(&wood);
    FillWood(wp, QRectF(0, 0, wood.width(), wood.height()), rim, seed);
  }
  p.setClipPath(rimPath);
  p.drawImage(top.topLeft(), wood);
  // The shade is round, not elliptical, so on a wide table it darkens the left and right ends
  // most. At a width of 300 it is clear out to 108 from the centre and reaches an alpha of about
  // 52 at the ends, 150 out.
  QRadialGradient shade(top.center(), top.width() * 0.6);
  shade.setColorAt(0.6, QColor(0, 0, 0, 0));
  shade.setColorAt(1, QColor(0, 0, 0, 90));
  p.fillRect(top, shade);
  p.setClipping(false);
  const double rimW = std::max(5.0, top.height() * 0.07);
  // The rim is 1.6 times as wide at the sides as at the front and back: a table 100 high has 7
  // units of wood above and below the felt and 11.2 at each side.
  const QRectF felt = top.adjusted(rimW * 1.6, rimW, -rimW * 1.6, -rimW);
  QPainterPath feltPath;
  feltPath.addEllipse(felt);
  p.setClipPath(feltPath);
  // The shifted seed keeps the cloth from running through the same random numbers as the wood.
  FillBaize(p, felt, baize, seed + 7);
  p.setClipping(false);
  p.setPen(QPen(rim.darker(150), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(felt);
  p.setPen(QPen(QColor(255, 255, 255, 60), 1));
  // Qt counts arcs in sixteenths of a degree, anticlockwise from the right. This one goes from 20
  // to 160 degrees, a gleam along the far rim.
  p.drawArc(top.adjusted(2, 2, -2, -2), 20 * 16, 140 * 16);
  p.restore();
}

void DrawCardFan(QPainter& p, QPointF center, double cardW, double cardH, int n,
                 double baseAngle, QColor back, QColor accent) {
  if (n <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The fan opens by 12 degrees for each further card and stops at 60, reached with six cards;
  // after that the cards move closer together. Three cards give 24 degrees and stand at -12, 0 and
  // 12 from baseAngle. A single card is treated apart here and below because n - 1 would be a
  // division by zero.
  const double spread = n == 1 ? 0 : std::min(60.0, 12.0 * (n - 1));
  for (int i = 0; i < n; ++i) {
    const double a = baseAngle + (n == 1 ? 0 : -spread / 2 + spread * i / (n - 1));
    p.save();
    p.translate(center);
    p.rotate(a);
    // The card stands on the origin, so it turns about the middle of its lower edge and the center
    // passed in is the point where the fan is held. Later cards are turned further clockwise and
    // cover the earlier ones.
    const QRectF card(-cardW / 2, -cardH, cardW, cardH);
    p.setPen(QPen(QColor(60, 60, 60), 0.7));
    p.setBrush(QColor(250, 248, 240));
    p.drawRoundedRect(card, cardW * 0.12, cardW * 0.12);
    const QRectF in = card.adjusted(cardW * 0.14, cardW * 0.14, -cardW * 0.14, -cardW * 0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRect(in);
    p.setPen(QPen(accent, std::max(0.5, cardW / 14)));
    p.drawLine(in.topLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomLeft());
    p.restore();
  }
  p.restore();
}

void DrawCardPile(QPainter& p, const QRectF& r, int layers, QColor back, QColor accent) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double step = std::max(1.0, r.height() / (layers + 6));
  // The top card is shortened so that the whole pile fits r: with a height of 40 and 4 layers the
  // step is 4, the top card is 28 high, and the lowest, 12 further down, ends exactly at 40.
  const QRectF top(r.left(), r.top(), r.width(), r.height() - step * (layers - 1));
  // Goes from the bottom card to the top one, so that each covers all but a strip of the card
  // beneath. The alternating sideways shift makes the edge of the pile look uneven.
  for (int i = layers - 1; i >= 0; --i) {
    const QRectF c = top.translated(i % 2 ? 0.7 : -0.4, step * i);
    p.setPen(QPen(QColor(70, 70, 70), 0.7));
    p.setBrush(QColor(245, 243, 235));
    p.drawRoundedRect(c.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  }
  const QRectF in = top.adjusted(2, 2, -2, -2);
  p.setPen(Qt::NoPen);
  p.setBrush(back);
  p.drawRoundedRect(in, 1.5, 1.5);
  p.setPen(QPen(accent, 0.6));
  for (double x = in.left() - in.height(); x < in.right(); x += 3)
    p.drawLine(QPointF(x, in.bottom()), QPointF(x + in.height(), in.top()));
  p.restore();
}

// ------------------------------------------------------------------ persons

void DrawHand(QPainter& p, QPointF at, double s, QColor skin, double angleDeg) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(at);
  // Painted round the origin after the move, so the hand turns about the middle of its palm, which
  // lies at the point passed in. Positive angles turn clockwise.
  p.rotate(angleDeg);
  p.setPen(QPen(skin.darker(140), std::max(0.5, s * 0.06)));
  p.setBrush(skin);
  QPainterPath h;
  h.addRoundedRect(QRectF(-s * 0.5, -s * 0.45, s, s * 0.9), s * 0.4, s * 0.4);
  QPainterPath thumb;
  thumb.addEllipse(QRectF(-s * 0.75, -s * 0.2, s * 0.45, s * 0.3));
  // Uniting the two shapes removes the outline between palm and thumb. The thumb begins at -0.75 s
  // and the palm at -0.5 s, so a quarter of s sticks out on the left before turning.
  p.drawPath(h.united(thumb));
  p.restore();
}

namespace {

// Leaves pen and brush changed: both callers save the painter, switch antialiasing on and restore
// it afterwards. The order of the parts is their depth, from the hair behind the head through
// ears, face and hat to the mouth, so a new part must go in at its proper place.
void DrawHead(QPainter& p, const QRectF& head, const PersonLook& look) {
  const double w = head.width(), h = head.height();
  const QPointF c = head.center();
  const double line = std::max(0.7, w / 40.0);

  // Hair behind the head.
  p.setPen(Qt::NoPen);
  p.setBrush(look.hair);
  // Style 1 hangs down at both sides to a tenth of the head's height below the chin, and style 4
  // sets a knot on the crown. The face painted later hides the rest of both.
  if (look.hairStyle == 1)
    p.drawRoundedRect(QRectF(head.left() - w * 0.08, head.top() + h * 0.05, w * 1.16, h * 1.05), w * 0.4, w * 0.4);
  if (look.hairStyle == 4) p.drawEllipse(QPointF(c.x(), head.top() - h * 0.05), w * 0.22, h * 0.16);

  // Ears.
  p.setBrush(look.skin.darker(105));
  p.setPen(QPen(look.skin.darker(140), line));
  // The ears are centred almost on the edge of the head and come before the face, which covers
  // their inner part. The earrings sit just below the ear's lower end.
  p.drawEllipse(QPointF(head.left() + w * 0.02, c.y() + h * 0.04), w * 0.09, h * 0.12);
  p.drawEllipse(QPointF(head.right() - w * 0.02, c.y() + h * 0.04), w * 0.09, h * 0.12);
  if (look.earrings) {
    p.setBrush(QColor(240, 200, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(head.left() + w * 0.02, c.y() + h * 0.18), w * 0.035, w * 0.035);
    p.drawEllipse(QPointF(head.right() - w * 0.02, c.y() + h * 0.18), w * 0.035, w * 0.035);
  }

  // Face.
  QRadialGradient fg(QPointF(c.x() - w * 0.12, c.y() - h * 0.15), w * 0.75);
  fg.setColorAt(0, look.skin.lighter(112));
  fg.setColorAt(1, look.skin.darker(108));
  p.setBrush(fg);
  p.setPen(QPen(look.skin.darker(145), line));
  p.drawEllipse(head);

  // Hair on top.
  p.setPen(Qt::NoPen);
  p.setBrush(look.hair);
  QPainterPath face;
  face.addEllipse(head);
  switch (look.hairStyle) {
    // These three styles share the same hair over the forehead and differ only in what was painted
    // behind the head.
    case 0:
    case 1:
    case 4: {
      QPainterPath cap;
      cap.moveTo(head.left() - w * 0.02, c.y() - h * 0.02);
      cap.cubicTo(QPointF(head.left(), head.top() - h * 0.12), QPointF(head.right(), head.top() - h * 0.12),
                  QPointF(head.right() + w * 0.02, c.y() - h * 0.02));
      cap.cubicTo(QPointF(head.right() - w * 0.1, head.top() + h * 0.2),
                  QPointF(c.x() + w * 0.1, head.top() + h * 0.28), QPointF(c.x() - w * 0.05, head.top() + h * 0.2));
      cap.cubicTo(QPointF(head.left() + w * 0.2, head.top() + h * 0.3), QPointF(head.left() + w * 0.05, c.y() - h * 0.1),
                  QPointF(head.left() - w * 0.02, c.y() - h * 0.02));
      p.drawPath(cap);
      break;
    }
    case 2: {  // bald with a rim of hair
      p.drawEllipse(QPointF(head.left() + w * 0.06, c.y() - h * 0.08), w * 0.08, h * 0.14);
      p.drawEllipse(QPointF(head.right() - w * 0.06, c.y() - h * 0.08), w * 0.08, h * 0.14);
      // The half-transparent white spot is the shine on the bare crown.
      p.setBrush(QColor(255, 255, 255, 90));
      p.drawEllipse(QPointF(c.x() - w * 0.15, head.top() + h * 0.16), w * 0.12, h * 0.06);
      break;
    }
    case 3: {  // curls
      for (int i = 0; i < 9; ++i) {
        // Nine curls in steps of 22.5 degrees from the left side to the right. As y grows
        // downwards, angles from pi to 2 pi run over the top, with the fifth curl at the crown.
        const double a = M_PI + i * M_PI / 8;
        p.drawEllipse(QPointF(c.x() + std::cos(a) * w * 0.47, c.y() - h * 0.05 + std::sin(a) * h * 0.5),
                      w * 0.14, w * 0.14);
      }
      break;
    }
    case 5: {  // cap
      // Without a valid hatColor the cap takes the accent colour, while the hat below falls back
      // on a fixed dark grey.
      p.setBrush(look.hatColor.isValid() ? look.hatColor : look.accent);
      QPainterPath cap;
      cap.moveTo(head.left() - w * 0.02, c.y() - h * 0.1);
      cap.cubicTo(QPointF(head.left(), head.top() - h * 0.15), QPointF(head.right(), head.top() - h * 0.15),
                  QPointF(head.right() + w * 0.02, c.y() - h * 0.1));
      cap.closeSubpath();
      p.drawPath(cap);
      // The peak runs from 0.1 of the width left of the middle to 0.55 right of it, just past the
      // edge of the head, so the cap points to the right.
      p.drawRoundedRect(QRectF(c.x() - w * 0.1, c.y() - h * 0.16, w * 0.65, h * 0.08), 3, 3);
      break;
    }
  }
  // The hat does not depend on the hair style and is drawn over whichever one was chosen.
  if (look.hat) {
    const QColor hc = look.hatColor.isValid() ? look.hatColor : QColor(50, 50, 60);
    p.setBrush(hc);
    p.drawRoundedRect(QRectF(head.left() - w * 0.18, head.top() + h * 0.08, w * 1.36, h * 0.1), 3, 3);
    p.drawRoundedRect(QRectF(head.left() + w * 0.12, head.top() - h * 0.32, w * 0.76, h * 0.44), 4, 4);
    p.setBrush(hc.lighter(170));
    p.drawRect(QRectF(head.left() + w * 0.12, head.top() + h * 0.0, w * 0.76, h * 0.07));
  }

  // Eyes and brows.
  const double ey = c.y() - h * 0.02;
  const double ex = w * 0.18;
  const double er = std::max(1.0, w * 0.065);
  // A negative eyes value follows the mood, and the mouth does the same further down. The two can
  // thus be set apart from the mood, for instance to close the eyes or open the mouth, while the
  // brows follow the mood alone.
  const int eyes = look.eyes >= 0 ? look.eyes : look.mood;
  for (int side = -1; side <= 1; side += 2) {
    const QPointF e(c.x() + side * ex, ey);
    // 6 is a closed eye and 1 an arch for laughing. The other values get an open eye, which is
    // taller for 4 and looks up and to the right for 2.
    if (eyes == 6) {
      p.setPen(QPen(QColor(40, 30, 30), line * 1.4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(e.x() - er * 1.1, e.y()), QPointF(e.x() + er * 1.1, e.y()));
    } else if (eyes == 1) {
      p.setPen(QPen(QColor(40, 30, 30), line * 1.4, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(e.x() - er, e.y() - er * 0.6, er * 2, er * 1.6), 20 * 16, 140 * 16);
    } else {
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawEllipse(e, er * 1.15, er * (eyes == 4 ? 1.5 : 1.2));
      p.setBrush(QColor(60, 40, 30));
      p.drawEllipse(e + QPointF(eyes == 2 ? er * 0.4 : 0, eyes == 2 ? -er * 0.3 : 0), er * 0.7, er * 0.75);
      p.setBrush(Qt::white);
      p.drawEllipse(e + QPointF(-er * 0.25, -er * 0.3), er * 0.22, er * 0.22);
    }
    // Brows.
    p.setPen(QPen(look.hair.darker(120), line * 1.3, Qt::SolidLine, Qt::RoundCap));
    const double by = ey - er * 2.1;
    double tilt = 0;
    // The sign of side mirrors the slant. With er = 2 and mood 3 the left brow has a tilt of 1, so
    // its outer end is 1 higher and its inner end 1 lower, a frown; the right brow is the mirror
    // image. Mood 5 raises the inner ends instead, and mood 4 lifts both brows level.
    if (look.mood == 3) tilt = -side * er * 0.5;
    if (look.mood == 5) tilt = side * er * 0.6;
    if (look.mood == 4) tilt = 0;
    const double lift = look.mood == 4 ? -er * 0.6 : 0;
    p.drawLine(QPointF(e.x() - er * 1.1, by + lift - tilt), QPointF(e.x() + er * 1.1, by + lift + tilt));
  }
  if (look.glasses) {
    p.setPen(QPen(QColor(40, 40, 50), line * 1.2));
    p.setBrush(QColor(200, 230, 255, 50));
    for (int side = -1; side <= 1; side += 2)
      p.drawEllipse(QPointF(c.x() + side * ex, ey), er * 2.0, er * 1.7);
    // The bridge runs from the inner edge of one lens to that of the other: on a head 100 wide the
    // lenses are centred 18 out with a radius of 13, which leaves 5 on each side of the middle.
    p.drawLine(QPointF(c.x() - ex + er * 2.0, ey), QPointF(c.x() + ex - er * 2.0, ey));
  }

  // Nose.
  p.setPen(QPen(look.skin.darker(135), line));
  p.setBrush(look.skin.darker(103));
  p.drawEllipse(QPointF(c.x(), c.y() + h * 0.1), w * 0.07, h * 0.06);

  // Cheeks.
  if (look.blush) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 120, 120, 70));
    p.drawEllipse(QPointF(c.x() - w * 0.26, c.y() + h * 0.14), w * 0.09, h * 0.05);
    p.drawEllipse(QPointF(c.x() + w * 0.26, c.y() + h * 0.14), w * 0.09, h * 0.05);
  }

  // Beard and moustache.
  if (look.beard) {
    p.setPen(Qt::NoPen);
    p.setBrush(look.hair);
    QPainterPath b;
    // A crescent from ear to ear. In the middle it covers about 0.275 to 0.48 of the head's height
    // below the centre, so it starts just under the mouth at 0.27 and ends just above the chin.
    b.moveTo(head.left() + w * 0.06, c.y() + h * 0.05);
    b.cubicTo(QPointF(head.left() + w * 0.1, head.bottom() + h * 0.12), QPointF(head.right() - w * 0.1, head.bottom() + h * 0.12),
              QPointF(head.right() - w * 0.06, c.y() + h * 0.05));
    b.cubicTo(QPointF(head.right() - w * 0.2, c.y() + h * 0.35), QPointF(head.left() + w * 0.2, c.y() + h * 0.35),
              QPointF(head.left() + w * 0.06, c.y() + h * 0.05));
    p.drawPath(b);
  }
  // A beard brings its moustache with it, whether or not that flag is set. Both come before the
  // mouth, which stays visible on top.
  if (look.moustache || look.beard) {
    p.setPen(Qt::NoPen);
    p.setBrush(look.hair.darker(110));
    p.drawEllipse(QPointF(c.x() - w * 0.09, c.y() + h * 0.19), w * 0.11, h * 0.04);
    p.drawEllipse(QPointF(c.x() + w * 0.09, c.y() + h * 0.19), w * 0.11, h * 0.04);
  }

  // Mouth.
  const QPointF m(c.x(), c.y() + h * 0.27);
  const double mw = w * 0.2;
  p.setPen(QPen(QColor(120, 40, 40), line * 1.3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  switch (look.mouth >= 0 ? look.mouth : look.mood) {
    case 0:
      // Arcs from 200 to 340 degrees are the lower part of the ellipse and make a smile. Mood 3
      // uses 30 to 150, the upper part, which turns the corners down.
      p.drawArc(QRectF(m.x() - mw, m.y() - mw * 0.7, mw * 2, mw * 1.1), 200 * 16, 140 * 16);
      break;
    case 1: {
      QPainterPath smile;
      smile.moveTo(m.x() - mw * 1.1, m.y() - mw * 0.2);
      smile.quadTo(QPointF(m.x(), m.y() + mw * 1.3), QPointF(m.x() + mw * 1.1, m.y() - mw * 0.2));
      smile.closeSubpath();
      p.setBrush(QColor(150, 40, 50));
      p.drawPath(smile);
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(m.x() - mw * 0.8, m.y() - mw * 0.12, mw * 1.6, mw * 0.28));
      break;
    }
    case 2:
      p.drawLine(QPointF(m.x() - mw * 0.7, m.y()), QPointF(m.x() + mw * 0.6, m.y() - mw * 0.2));
      break;
    case 3:
      p.drawArc(QRectF(m.x() - mw * 0.8, m.y() - mw * 0.05, mw * 1.6, mw * 1.0), 30 * 16, 120 * 16);
      break;
    case 4:
      p.setBrush(QColor(110, 30, 40));
      p.drawEllipse(m, mw * 0.38, mw * 0.5);
      break;
    default:
      // Values without a shape of their own, such as 5 and 6, end up here with a straight mouth.
      p.drawLine(QPointF(m.x() - mw * 0.7, m.y()), QPointF(m.x() + mw * 0.7, m.y()));
      break;
  }
}

}  // namespace

void DrawFace(QPainter& p, const QRectF& box, const PersonLook& look) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double w = box.width(), h = box.height();
  // Shoulders.
  QPainterPath body;
  body.moveTo(box.left() + w * 0.05, box.bottom());
  body.cubicTo(QPointF(box.left() + w * 0.05, box.top() + h * 0.7), QPointF(box.left() + w * 0.25, box.top() + h * 0.66),
               QPointF(box.center().x(), box.top() + h * 0.66));
  body.cubicTo(QPointF(box.right() - w * 0.25, box.top() + h * 0.66), QPointF(box.right() - w * 0.05, box.top() + h * 0.7),
               QPointF(box.right() - w * 0.05, box.bottom()));
  body.closeSubpath();
  QLinearGradient sg(box.topLeft(), box.bottomRight());
  sg.setColorAt(0, look.shirt.lighter(115));
  sg.setColorAt(1, look.shirt.darker(115));
  p.setBrush(sg);
  p.setPen(QPen(look.shirt.darker(150), std::max(0.7, w / 60)));
  p.drawPath(body);
  p.setBrush(look.accent);
  p.setPen(Qt::NoPen);
  QPainterPath collar;
  collar.moveTo(box.center().x() - w * 0.12, box.top() + h * 0.66);
  collar.lineTo(box.center().x(), box.top() + h * 0.8);
  collar.lineTo(box.center().x() + w * 0.12, box.top() + h * 0.66);
  collar.closeSubpath();
  p.drawPath(collar);
  // Neck and head.
  p.setBrush(look.skin.darker(108));
  // The neck overlaps both neighbours so that no gap can show: in a box 100 high it runs from 55
  // to 69, while the shoulders begin at 66 and the chin, drawn later, ends at 64.
  p.drawRect(QRectF(box.center().x() - w * 0.08, box.top() + h * 0.55, w * 0.16, h * 0.14));
  const double hw = w * 0.48, hh = h * 0.58;
  DrawHead(p, QRectF(box.center().x() - hw / 2, box.top() + h * 0.06, hw, hh), look);
  p.restore();
}

void DrawPerson(QPainter& p, const QRectF& box, const PersonLook& look) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double w = box.width(), h = box.height();
  // Torso.
  QPainterPath body;
  const double top = box.top() + h * 0.42;
  body.moveTo(box.left() + w * 0.1, box.bottom());
  // Both halves meet at the middle with their control points at the same height, so the shoulder
  // line passes the neck without a kink. No arms are drawn.
  body.cubicTo(QPointF(box.left() + w * 0.04, top + h * 0.12), QPointF(box.left() + w * 0.2, top),
               QPointF(box.center().x(), top));
  body.cubicTo(QPointF(box.right() - w * 0.2, top), QPointF(box.right() - w * 0.04, top + h * 0.12),
               QPointF(box.right() - w * 0.1, box.bottom()));
  body.closeSubpath();
  QLinearGradient sg(box.topLeft(), box.bottomRight());
  sg.setColorAt(0, look.shirt.lighter(118));
  sg.setColorAt(1, look.shirt.darker(118));
  p.setBrush(sg);
  p.setPen(QPen(look.shirt.darker(150), std::max(0.8, w / 70)));
  p.drawPath(body);
  // Collar and tie or scarf.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(245, 245, 240));
  QPainterPath collar;
  collar.moveTo(box.center().x() - w * 0.13, top + h * 0.005);
  collar.lineTo(box.center().x(), top + h * 0.1);
  collar.lineTo(box.center().x() + w * 0.13, top + h * 0.005);
  collar.closeSubpath();
  p.drawPath(collar);
  // The tie starts 0.06 below the shoulder line and the collar ends at 0.1, so the tie must come
  // second to lie over the tip of the collar.
  p.setBrush(look.accent);
  QPainterPath tie;
  tie.moveTo(box.center().x() - w * 0.035, top + h * 0.06);
  tie.lineTo(box.center().x() + w * 0.035, top + h * 0.06);
  tie.lineTo(box.center().x() + w * 0.06, top + h * 0.3);
  tie.lineTo(box.center().x(), top + h * 0.36);
  tie.lineTo(box.center().x() - w * 0.06, top + h * 0.3);
  tie.closeSubpath();
  p.drawPath(tie);
  // Neck and head.
  p.setBrush(look.skin.darker(110));
  p.drawRect(QRectF(box.center().x() - w * 0.09, top - h * 0.08, w * 0.18, h * 0.1));
  // The head ends at 0.44 of the box height and the torso starts at 0.42, so the chin covers the
  // lower end of the neck and slightly overlaps the collar.
  const double hw = w * 0.5, hh = h * 0.42;
  DrawHead(p, QRectF(box.center().x() - hw / 2, box.top() + h * 0.02, hw, hh), look);
  p.restore();
}

}  // namespace art
