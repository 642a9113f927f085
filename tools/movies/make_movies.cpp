// skat-movies: draws the character clips frame by frame and writes them as
// the program's movie files below a film folder.
//
//   skat-movies --out FILM_FOLDER [--jobs N]
//   skat-movies --list           every file name with the clip it shows
//
// A clip shown under several names is written once; the other names get a
// small alias file that points to it.
#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "clips.h"
#include "host/movie_file.h"

namespace fs = std::filesystem;

namespace {

std::string Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG", 60);
  return std::string(bytes.constData(), size_t(bytes.size()));
}

// The parts of a frame to store, as rectangles: the pixels where it
// differs from `before` (or, with a null `before`, is not transparent),
// gathered by 32-pixel tiles, joined along each row of tiles and with the
// run below that spans the same tiles, each cut to the pixels it holds.
constexpr int kTile = 32;
std::vector<QRect> Parts(const QImage& now, const QImage* before) {
  const int cols = (now.width() + kTile - 1) / kTile, rows = (now.height() + kTile - 1) / kTile;
  std::vector<QRect> tight(size_t(cols * rows));
  for (int y = 0; y < now.height(); ++y) {
    const QRgb* a = reinterpret_cast<const QRgb*>(now.constScanLine(y));
    const QRgb* b = before ? reinterpret_cast<const QRgb*>(before->constScanLine(y)) : nullptr;
    for (int x = 0; x < now.width(); ++x) {
      if (b ? a[x] == b[x] : qAlpha(a[x]) == 0) continue;
      tight[size_t((y / kTile) * cols + x / kTile)] |= QRect(x, y, 1, 1);
    }
  }
  struct Run {
    int first, last, bottomRow;
    QRect pixels;
  };
  std::vector<Run> runs;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols;) {
      if (tight[size_t(r * cols + c)].isNull()) {
        ++c;
        continue;
      }
      int end = c;
      QRect pixels = tight[size_t(r * cols + c)];
      while (end + 1 < cols && !tight[size_t(r * cols + end + 1)].isNull()) pixels |= tight[size_t(r * cols + ++end)];
      bool merged = false;
      for (Run& above : runs) {
        if (above.first == c && above.last == end && above.bottomRow + 1 == r) {
          above.bottomRow = r;
          above.pixels |= pixels;
          merged = true;
          break;
        }
      }
      if (!merged) runs.push_back({c, end, r, pixels});
      c = end + 1;
    }
  }
  std::vector<QRect> out;
  for (const Run& run : runs) out.push_back(run.pixels);
  return out;
}

int64_t Area(const std::vector<QRect>& parts) {
  int64_t total = 0;
  for (const QRect& r : parts) total += int64_t(r.width()) * r.height();
  return total;
}

// Each frame is either a key frame (a clear canvas and the parts that are
// not transparent) or patches over the previous frame, whichever covers
// less; a frame equal to the one before only lengthens it.
host::MovieFileData Encode(const movies::Clip& clip) {
  host::MovieFileData data;
  data.width = clip.size.width();
  data.originX = clip.origin.x() - clip.anchor.x();
  data.originY = clip.origin.y() - clip.anchor.y();
  data.height = clip.size.height();
  const QImage* previous = nullptr;
  for (size_t i = 0; i < clip.frames.size(); ++i) {
    const QImage& frame = clip.frames[i];
    const int ms = clip.durationsMs[i];
    if (previous != nullptr && frame == *previous) {
      data.frames.back().durationMs = uint16_t(data.frames.back().durationMs + ms);
      continue;
    }
    const std::vector<QRect> whole = Parts(frame, nullptr);
    const std::vector<QRect> delta = previous ? Parts(frame, previous) : whole;
    host::MovieFrame f;
    f.durationMs = uint16_t(ms);
    f.key = previous == nullptr || Area(whole) <= Area(delta);
    std::vector<QRect> parts = f.key ? whole : delta;
    if (parts.size() > 200) {
      QRect all;
      for (const QRect& r : parts) all |= r;
      parts = {all};
    }
    for (const QRect& part : parts) f.patches.push_back({int16_t(part.x()), int16_t(part.y()), Png(frame.copy(part))});
    data.frames.push_back(std::move(f));
    previous = &frame;
  }
  return data;
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

// One sheet per painted clip: up to 12 frames over the picture it plays on.
int Preview(const std::vector<movies::ClipJob>& all, const fs::path& folder) {
  fs::create_directories(folder);
  std::map<std::string, bool> seen;
  for (const movies::ClipJob& job : all) {
    if (!seen.emplace(job.key, true).second) continue;
    const movies::Clip clip = job.paint();
    const QImage ground = movies::BackgroundFor(job);
    const int n = int(clip.frames.size());
    const int shown = std::min(n, 12);
    const int w = clip.size.width(), h = clip.size.height();
    const int cols = std::min(shown, 4), rows = (shown + cols - 1) / cols;
    QImage sheet(cols * (w + 4) + 4, rows * (h + 4) + 4, QImage::Format_RGB32);
    sheet.fill(QColor(90, 90, 96));
    QPainter p(&sheet);
    for (int k = 0; k < shown; ++k) {
      const int index = shown == 1 ? 0 : k * (n - 1) / (shown - 1);
      const QPoint at(4 + (k % cols) * (w + 4), 4 + (k / cols) * (h + 4));
      if (!ground.isNull()) {
        p.drawImage(at, ground.copy(QRect(clip.origin, clip.size)));
      } else {
        p.fillRect(QRect(at, clip.size), QColor(200, 190, 170));
      }
      p.drawImage(at, clip.frames[size_t(index)]);
    }
    p.end();
    std::string name = job.key;
    for (char& c : name) if (c == '/') c = '_';
    sheet.save(QString::fromStdString((folder / (name + ".png")).string()));
  }
  return 0;
}

int Usage() {
  std::fprintf(stderr, "usage: skat-movies --out FILM_FOLDER [--jobs N] | --list\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  fs::path out;
  bool list = false;
  fs::path preview;
  unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--jobs") == 0 && i + 1 < argc) {
      jobs = unsigned(std::max(1, std::atoi(argv[++i])));
    } else if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) {
      preview = argv[++i];
    } else if (std::strcmp(argv[i], "--list") == 0) {
      list = true;
    } else {
      return Usage();
    }
  }
  const std::vector<movies::ClipJob> all = movies::AllClips();
  if (list) {
    for (const movies::ClipJob& j : all) std::printf("%s\t%s\t%s\n", j.path.c_str(), j.kind.c_str(), j.key.c_str());
    return 0;
  }
  if (!preview.empty()) return Preview(all, preview);
  if (out.empty()) return Usage();

  // The first name of each key is painted; the others point to it.
  std::map<std::string, size_t> first;
  std::vector<size_t> painted;
  for (size_t i = 0; i < all.size(); ++i) {
    if (first.emplace(all[i].key, i).second) painted.push_back(i);
  }
  std::vector<std::string> bytes(all.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < jobs; ++t) {
    workers.emplace_back([&] {
      for (size_t k; (k = next++) < painted.size();) {
        const size_t i = painted[k];
        bytes[i] = host::EncodeMovie(Encode(all[i].paint()));
      }
    });
  }
  for (std::thread& w : workers) w.join();

  size_t total = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    const fs::path path = out / fs::path(all[i].path);
    const size_t owner = first[all[i].key];
    std::string content;
    if (owner == i) {
      content = bytes[i];
    } else {
      const fs::path target = out / fs::path(all[owner].path);
      const std::u8string relative = fs::relative(target, path.parent_path()).generic_u8string();
      content = host::EncodeMovieAlias(std::string(relative.begin(), relative.end()));
    }
    if (!WriteFile(path, content)) {
      std::fprintf(stderr, "skat-movies: cannot write %s\n", path.string().c_str());
      return 1;
    }
    total += content.size();
  }
  std::printf("skat-movies: %zu names, %zu clips, %zu bytes\n", all.size(), painted.size(), total);
  return 0;
}
