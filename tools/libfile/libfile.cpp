// skat-libfile: looks into a library file.
//
//   skat-libfile list FILE               every entry: type, id, size (and picture size)
//   skat-libfile sheet FILE OUT.png [FIRST LAST]
//                                        a contact sheet of the bitmaps in the id range
//   skat-libfile extract FILE ID OUT.png one bitmap as a PNG file
//   skat-libfile check FILE              exit 0 when the file is sound
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "media/library_file.h"

namespace {

// Bytes that Qt can't read as PNG leave the image null, with width and height 0; callers get no
// other sign of failure.
QImage Decode(const media::LibraryFile& lib, int id) {
  const auto png = lib.Bitmap(id);
  QImage img;
  img.loadFromData(png.data(), int(png.size()), "PNG");
  return img;
}

// Works in two passes: the first places every picture in rows and finds the sheet's size, the
// second paints, since the QImage needs its final size up front.
int Sheet(const media::LibraryFile& lib, const char* out, int first, int last) {
  std::vector<std::pair<int, QImage>> items;
  for (int id : lib.Ids(media::kTypeBitmap))
    if (id >= first && id <= last) items.emplace_back(id, Decode(lib, id));
  if (items.empty()) {
    std::fprintf(stderr, "no bitmaps in range\n");
    return 1;
  }
  const int maxW = 1400;
  int x = 8, y = 8, rowH = 0, width = 0;
  std::vector<QPoint> at;
  for (const auto& [id, img] : items) {
    // At least 40 wide so that the id fits over a narrow picture; the extra 16 in height hold the
    // label, as the picture starts 14 below the cell's top.
    const int w = std::max(img.width(), 40), h = img.height() + 16;
    // The x > 8 test keeps a picture wider than maxW on a row of its own instead of wrapping
    // again.
    if (x + w > maxW && x > 8) {
      x = 8;
      y += rowH + 8;
      rowH = 0;
    }
    at.emplace_back(x, y);
    x += w + 8;
    rowH = std::max(rowH, h);
    // x already includes the right gap: two pictures 100 wide move it from 8 to 116 to 224, the
    // sheet's width.
    width = std::max(width, x);
  }
  QImage sheet(width, y + rowH + 8, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(200, 200, 205));
  QPainter p(&sheet);
  p.setFont(QFont("Liberation Sans", 8));
  for (size_t i = 0; i < items.size(); ++i) {
    p.setPen(Qt::black);
    p.drawText(at[i] + QPoint(0, 10), QString::number(items[i].first));
    p.drawImage(at[i] + QPoint(0, 14), items[i].second);
  }
  p.end();
  return sheet.save(out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform plugin when constructed;
  // offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: skat-libfile list|sheet|extract|check FILE ...\n");
    return 2;
  }
  const std::string cmd = argv[1];
  std::string error;
  auto lib = media::LibraryFile::Open(argv[2], &error);
  if (!lib) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Open has already succeeded here, and that is the whole check.
  if (cmd == "check") return 0;
  if (cmd == "list") {
    for (uint32_t type : {media::kTypeString, media::kTypeBitmap})
      for (int id : lib->Ids(type)) {
        if (type == media::kTypeString) {
          std::printf("STR  %6d  \"%s\"\n", id, std::string(*lib->String(id)).c_str());
        } else {
          const QImage img = Decode(*lib, id);
          std::printf("PNG  %6d  %4d x %-4d %zu bytes\n", id, img.width(), img.height(),
                      lib->Bitmap(id).size());
        }
      }
    return 0;
  }
  if (cmd == "sheet" && argc >= 4)
    return Sheet(*lib, argv[3], argc > 4 ? std::atoi(argv[4]) : 0,
                 argc > 5 ? std::atoi(argv[5]) : 0x7FFFFFFF);
  // An undecodable picture is null, so save() returns false and the exit code is 1.
  if (cmd == "extract" && argc >= 5) return Decode(*lib, std::atoi(argv[3])).save(argv[4]) ? 0 : 1;
  // Known commands with too few arguments end up here too.
  std::fprintf(stderr, "unknown command\n");
  return 2;
}
