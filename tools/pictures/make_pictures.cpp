// skat-pictures: draws the picture library of the table, the rooms, the
// reception, the persons and the dialogs, and the program's own bitmaps.
//
//   skat-pictures --library OUT.dll [--four-players]
//   skat-pictures --program-bitmaps DIR      one PNG per id: DIR/<id>.png
//   skat-pictures --list [--four-players]    the ids with their sizes, as a Markdown table
//
// The library holds every picture under its id + 10000 (the resource layer
// asks for that id); English variants lie another 10000 higher.
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <functional>
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "art.h"
#include "media/library_file.h"
#include "picture_catalogue.h"
#include "scene.h"

namespace {

std::vector<uint8_t> Png(const QImage& img) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

int Usage() {
  std::fprintf(stderr, "usage: skat-pictures --library OUT [--four-players] | --program-bitmaps DIR\n");
  return 2;
}

// Renders the jobs on all cores; each job paints one picture (and encodes
// it when asked).
std::map<int, QImage> RenderAll(const std::vector<catalogue::Picture>& pictures,
                                std::map<int, std::vector<uint8_t>>* encoded = nullptr) {
  std::vector<QImage> out(pictures.size());
  std::vector<std::vector<uint8_t>> png(pictures.size());
  const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::thread> workers;
  std::atomic<size_t> next{0};
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < pictures.size();) {
        out[i] = pictures[i].paint();
        if (encoded) png[i] = Png(out[i]);
      }
    });
  for (auto& w : workers) w.join();
  std::map<int, QImage> byId;
  for (size_t i = 0; i < pictures.size(); ++i) {
    byId[pictures[i].id] = out[i];
    if (encoded) (*encoded)[pictures[i].id] = std::move(png[i]);
  }
  return byId;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::string library, bitmapDir;
  bool four = false, list = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--library" && i + 1 < argc) library = argv[++i];
    else if (a == "--program-bitmaps" && i + 1 < argc) bitmapDir = argv[++i];
    else if (a == "--four-players") four = true;
    else if (a == "--list") list = true;
    else return Usage();
  }
  if (list) {
    auto print = [](const std::vector<catalogue::Picture>& pictures, bool stored) {
      const auto images = RenderAll(pictures);
      std::printf("| id | stored as | size | what it shows |\n|---|---|---|---|\n");
      for (const auto& pic : pictures) {
        const QImage& img = images.at(pic.id);
        const int asked = stored ? (pic.id >= 20000 ? pic.id - 20000 : pic.id - 10000) : pic.id;
        std::printf("| %d%s | %d | %d x %d | %s |\n", asked, stored && pic.id >= 20000 ? " (English)" : "", pic.id,
                    img.width(), img.height(), pic.what.c_str());
      }
    };
    if (!bitmapDir.empty()) print(catalogue::ProgramBitmaps(), false);
    else print(catalogue::LibraryPictures(four), true);
    return 0;
  }
  if (library.empty() == bitmapDir.empty()) return Usage();

  if (!bitmapDir.empty()) {
    QDir().mkpath(QString::fromStdString(bitmapDir));
    for (const auto& [id, img] : RenderAll(catalogue::ProgramBitmaps())) {
      const QString path = QString::fromStdString(bitmapDir) + QString("/%1.png").arg(id);
      if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "skat-pictures: cannot write %s\n", path.toLocal8Bit().constData());
        return 1;
      }
    }
    return 0;
  }

  media::LibraryWriter lib(media::kLibraryPictures);
  std::map<int, std::vector<uint8_t>> encoded;
  RenderAll(catalogue::LibraryPictures(four), &encoded);
  for (auto& [id, png] : encoded) lib.AddBitmap(id, std::move(png));
  std::string error;
  if (!lib.WriteFile(library, &error)) {
    std::fprintf(stderr, "skat-pictures: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
