// skat-design: makes one card-design library from an SVG deck.
//
//   skat-design --svg DECK.svgz --out FILE --name NAME --kind N
//               [--german] [--back R,G,B] [--accent R,G,B]
//
// Each face is rendered from the deck's element ("7_diamond", "jack_club",
// "1_heart" for the ace ...) at every size of media::kCardPictureSizes; the
// back is our own design. The library gets the display name (string 2620),
// the German-suit mark (2621, only with --german) and the kind (2622).
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "art.h"
#include "media/card_sizes.h"
#include "media/library_file.h"

namespace {

const char* const kRankIds[8] = {"7", "8", "9", "10", "jack", "queen", "king", "1"};
const char* const kSuitIds[4] = {"diamond", "heart", "spade", "club"};

QString ElementId(int k) {
  const int suit = (k - 1) / 8, pos = (k - 1) % 8;
  return QString("%1_%2").arg(kRankIds[pos], kSuitIds[suit]);
}

std::vector<uint8_t> Png(const QImage& img) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

QColor ParseColor(const char* text) {
  int r = 0, g = 0, b = 0;
  if (std::sscanf(text, "%d,%d,%d", &r, &g, &b) != 3) return QColor();
  return QColor(r, g, b);
}

// The upper part of a card ends in a soft shade, as if the card went on
// beneath the next row.
void ShadeCutEdge(QImage& img) {
  QPainter p(&img);
  p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  const int h = img.height();
  const int band = std::max(3, h / 14);
  QLinearGradient g(0, h - band, 0, h);
  g.setColorAt(0, QColor(0, 0, 0, 0));
  g.setColorAt(1, QColor(0, 0, 0, 70));
  p.fillRect(QRect(0, h - band, img.width(), band), g);
  p.setPen(QColor(0, 0, 0, 110));
  p.drawLine(0, h - 1, img.width(), h - 1);
}

// Renders one picture of size (w, h): the whole card scaled to the width,
// cut to the height when only the upper part is shown.
QImage RenderFace(QSvgRenderer& svg, const QString& id, const media::CardPictureSize& size) {
  const QRectF bounds = svg.boundsOnElement(id);
  const double aspect = bounds.height() / bounds.width();
  const double fullH = size.wholeCard ? size.height : size.width * aspect;
  const double fullW = size.wholeCard ? size.height / aspect : size.width;
  QImage img(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const double x = (size.width - fullW) / 2.0;
  svg.render(&p, id, QRectF(x, 0, fullW, fullH));
  p.end();
  if (!size.wholeCard) ShadeCutEdge(img);
  return img;
}

QImage RenderBack(const media::CardPictureSize& size, double aspect, QColor base, QColor accent) {
  QImage img(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  const double fullH = size.wholeCard ? size.height : size.width * aspect;
  const double fullW = size.wholeCard ? size.height / aspect : size.width;
  art::DrawCardBack(p, QRectF((size.width - fullW) / 2.0, 0, fullW, fullH), base, accent,
                    size.wholeCard ? -1 : size.height * 0.52);
  p.end();
  if (!size.wholeCard) ShadeCutEdge(img);
  return img;
}

int Usage() {
  std::fprintf(stderr,
               "usage: skat-design --svg DECK.svgz --out FILE --name NAME --kind N "
               "[--german] [--back R,G,B] [--accent R,G,B]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  std::string svgPath, outPath, name;
  int kind = -1;
  bool german = false;
  QColor back(28, 58, 120), accent(214, 180, 90);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--german") {
      german = true;
    } else if ((a == "--svg" || a == "--out" || a == "--name" || a == "--kind" || a == "--back" ||
                a == "--accent") && (v = next())) {
      if (a == "--svg") svgPath = v;
      if (a == "--out") outPath = v;
      if (a == "--name") name = v;
      if (a == "--kind") kind = std::atoi(v);
      if (a == "--back") back = ParseColor(v);
      if (a == "--accent") accent = ParseColor(v);
    } else {
      return Usage();
    }
  }
  if (svgPath.empty() || outPath.empty() || name.empty() || !back.isValid() || !accent.isValid())
    return Usage();

  // One renderer per size, each on its own thread: the deck is parsed once
  // per thread and the sizes render side by side.
  const size_t sizeCount = media::kCardPictureSizes.size();
  std::vector<std::vector<std::vector<uint8_t>>> pictures(sizeCount);
  std::vector<std::string> failures(sizeCount);
  std::vector<double> aspects(sizeCount, 0);
  std::vector<std::thread> workers;
  for (size_t s = 0; s < sizeCount; ++s) {
    workers.emplace_back([&, s] {
      QSvgRenderer svg(QString::fromStdString(svgPath));
      if (!svg.isValid()) {
        failures[s] = "cannot read " + svgPath;
        return;
      }
      const auto& size = media::kCardPictureSizes[s];
      pictures[s].resize(media::kCardsPerSet);
      for (int k = 1; k < media::kCardsPerSet; ++k) {
        const QString id = ElementId(k);
        if (!svg.elementExists(id)) {
          failures[s] = "the deck has no element " + id.toStdString();
          return;
        }
        pictures[s][k] = Png(RenderFace(svg, id, size));
      }
      const QRectF b = svg.boundsOnElement(ElementId(1));
      aspects[s] = b.height() / b.width();
      pictures[s][0] = Png(RenderBack(size, aspects[s], back, accent));
    });
  }
  for (auto& w : workers) w.join();
  for (const auto& f : failures)
    if (!f.empty()) {
      std::fprintf(stderr, "skat-design: %s\n", f.c_str());
      return 1;
    }

  media::LibraryWriter lib(media::kLibraryDeck);
  lib.AddStringUtf8(2620, name);
  if (german) lib.AddStringUtf8(2621, "Deutsches Blatt");
  lib.AddStringUtf8(2622, std::to_string(kind));
  for (size_t s = 0; s < sizeCount; ++s)
    for (int k = 0; k < media::kCardsPerSet; ++k)
      lib.AddBitmap(media::kCardPictureSizes[s].base + k, std::move(pictures[s][k]));
  std::string error;
  if (!lib.WriteFile(outPath, &error)) {
    std::fprintf(stderr, "skat-design: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
