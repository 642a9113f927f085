/*
 * Converts clips and aliases to and from bytes, and plays a decoded clip against a clock supplied
 * by the caller. Loading runs from ReadMovieFile, which follows aliases, into DecodeMovie, which
 * parses through Reader and checks the remaining size before reading. OwnMovieClip keeps the
 * patches as PNG data and derives the current frame from elapsed time alone. Pictures are decoded
 * only when Frame is called, onto a canvas kept between calls because a frame may build on the one
 * before it.
 */
#include "host/movie_file.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace host {

namespace {

void Put16(std::string& out, uint16_t v) {
  out += char(v & 0xFF);
  out += char(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// The reads check no bounds, so call Has for the full size first. The bytes are held by reference
// and must outlive the reader; the start position assumes HasMagic has already succeeded.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : b_(bytes) {}
  bool Has(size_t n) const { return pos_ + n <= b_.size(); }
  uint16_t U16() {
    // Without the uint8_t casts, a byte such as 0xFF could sign-extend where char is signed and
    // spoil the upper bits.
    uint16_t v = uint16_t(uint8_t(b_[pos_]) | (uint8_t(b_[pos_ + 1]) << 8));
    pos_ += 2;
    return v;
  }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(b_[pos_ + size_t(i)])) << (8 * i);
    pos_ += 4;
    return v;
  }
  uint8_t U8() { return uint8_t(b_[pos_++]); }
  std::string Bytes(size_t n) {
    std::string s = b_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  bool AtEnd() const { return pos_ == b_.size(); }

 private:
  const std::string& b_;
  size_t pos_ = 4;  // after the magic
};

bool ReadAll(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool HasMagic(const std::string& bytes, const char (&magic)[4]) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0;
}

}  // namespace

uint32_t MovieFileData::LengthMs() const {
  uint32_t total = 0;
  for (const MovieFrame& f : frames) total += f.durationMs;
  return total;
}

std::string EncodeMovie(const MovieFileData& movie) {
  std::string out(kMovieMagic, 4);
  const bool moved = movie.originX != 0 || movie.originY != 0;
  // The origin fields are written only for version 2, so a clip at (0, 0) takes the shorter
  // version 1 header.
  Put16(out, moved ? 2 : 1);
  Put16(out, uint16_t(movie.width));
  Put16(out, uint16_t(movie.height));
  Put16(out, uint16_t(movie.frames.size()));
  if (moved) {
    Put16(out, uint16_t(int16_t(movie.originX)));
    Put16(out, uint16_t(int16_t(movie.originY)));
  }
  for (const MovieFrame& f : movie.frames) {
    Put16(out, f.durationMs);
    out += char(f.key ? kMovieKeyFrame : 0);
    out += char(uint8_t(f.patches.size()));
    for (const MoviePatch& p : f.patches) {
      Put16(out, uint16_t(p.x));
      Put16(out, uint16_t(p.y));
      Put32(out, uint32_t(p.png.size()));
      out += p.png;
    }
  }
  return out;
}

std::string EncodeMovieAlias(const std::string& relativePath) {
  std::string out(kMovieAliasMagic, 4);
  Put16(out, uint16_t(relativePath.size()));
  out += relativePath;
  return out;
}

// Parses into a local value, so a failure at any point leaves *out untouched.
bool DecodeMovie(const std::string& bytes, MovieFileData* out, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (!HasMagic(bytes, kMovieMagic)) return fail("no clip");
  Reader r(bytes);
  // Four 16-bit fields: version, width, height and frame count.
  if (!r.Has(8)) return fail("cut header");
  const uint16_t version = r.U16();
  if (version != 1 && version != 2) return fail("unknown version");
  MovieFileData d;
  d.width = r.U16();
  d.height = r.U16();
  const int count = r.U16();
  if (version == 2) {
    if (!r.Has(4)) return fail("cut header");
    d.originX = int16_t(r.U16());
    d.originY = int16_t(r.U16());
  }
  if (d.width == 0 || d.height == 0 || count == 0) return fail("empty clip");
  for (int i = 0; i < count; ++i) {
    if (!r.Has(4)) return fail("cut frame");
    MovieFrame f;
    f.durationMs = r.U16();
    f.key = (r.U8() & kMovieKeyFrame) != 0;
    const int patches = r.U8();
    for (int k = 0; k < patches; ++k) {
      if (!r.Has(8)) return fail("cut patch");
      MoviePatch p;
      p.x = int16_t(r.U16());
      p.y = int16_t(r.U16());
      const uint32_t length = r.U32();
      // The length comes from the file, and Bytes would advance past the end if it were too large.
      if (!r.Has(length)) return fail("cut picture");
      p.png = r.Bytes(length);
      f.patches.push_back(std::move(p));
    }
    d.frames.push_back(std::move(f));
  }
  if (!r.AtEnd()) return fail("trailing bytes");
  *out = std::move(d);
  return true;
}

bool ReadMovieFile(const std::string& nativePath, MovieFileData* out, std::string* error) {
  std::filesystem::path path(nativePath);
  // Reads at most four files, so a clip may sit behind three aliases; this also ends a cycle of
  // aliases.
  for (int step = 0; step < 4; ++step) {
    std::string bytes;
    if (!ReadAll(path.string(), &bytes)) {
      if (error) *error = "file not found";
      return false;
    }
    if (!HasMagic(bytes, kMovieAliasMagic)) return DecodeMovie(bytes, out, error);
    Reader r(bytes);
    if (!r.Has(2)) break;
    const uint16_t length = r.U16();
    if (!r.Has(length)) break;
    const std::string target = r.Bytes(length);
    // An alias names a clip below the same film folder, never elsewhere.
    if (target.empty() || target.front() == '/') break;
    // Resolved against the folder of the alias just read: "films/a.sor" naming "sub/b.sor" gives
    // "films/sub/b.sor".
    path = (path.parent_path() / target).lexically_normal();
  }
  if (error) *error = "bad alias";
  return false;
}

bool IsOwnMovieFile(const std::string& nativePath) {
  std::ifstream in(nativePath, std::ios::binary);
  char head[4] = {};
  if (!in.read(head, 4)) return false;
  return std::memcmp(head, kMovieMagic, 4) == 0 || std::memcmp(head, kMovieAliasMagic, 4) == 0;
}

// ---------------------------------------------------------------- the player

OwnMovieClip::OwnMovieClip(MovieFileData data, std::function<uint32_t()> clock)
    : data_(std::move(data)), clock_(std::move(clock)) {
  // Durations 100, 50 and 200 give starts 0, 100 and 150 and a length of 350.
  uint32_t t = 0;
  for (const MovieFrame& f : data_.frames) {
    starts_.push_back(t);
    t += f.durationMs;
  }
  length_ = t;
  canvas_ = QImage(data_.width, data_.height, QImage::Format_ARGB32_Premultiplied);
  canvas_.fill(Qt::transparent);
}

Rect OwnMovieClip::Box() const { return Rect::FromSize(data_.originX, data_.originY, data_.width, data_.height); }

void OwnMovieClip::Start() {
  // Starting again while playing would reset startedAt_ and lose the time run since then.
  if (!playing_) {
    playing_ = true;
    startedAt_ = clock_();
  }
}

void OwnMovieClip::Stop() {
  if (playing_) {
    // Must come before playing_ is cleared, as Elapsed then leaves out the current run.
    elapsed_ = Elapsed();
    playing_ = false;
  }
}

// Leaves playing_ alone: a running clip carries on from 0, a stopped one stays stopped.
void OwnMovieClip::Rewind() {
  elapsed_ = 0;
  startedAt_ = clock_();
}

// The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
uint32_t OwnMovieClip::Elapsed() const { return playing_ ? elapsed_ + (clock_() - startedAt_) : elapsed_; }

bool OwnMovieClip::Done() const { return Elapsed() >= length_; }

int32_t OwnMovieClip::Time() const {
  // Widened to 64 bits because the product would overflow 32 bits after about two hours; 1500 ms
  // gives 900.
  return int32_t(uint64_t(std::min(Elapsed(), length_)) * kMovieTimeScale / 1000);
}

int OwnMovieClip::FrameIndex() const {
  const uint32_t t = Elapsed();
  // Finds the first start later than t; the frame before it is showing. With starts 0, 100 and
  // 150, t = 100 gives frame 1.
  auto it = std::upper_bound(starts_.begin(), starts_.end(), t);
  return std::max(0, int(it - starts_.begin()) - 1);
}

uint32_t OwnMovieClip::MsToNextFrame() const {
  const uint32_t t = Elapsed();
  auto it = std::upper_bound(starts_.begin(), starts_.end(), t);
  if (it != starts_.end()) return *it - t;
  return t < length_ ? length_ - t : 0;
}

void OwnMovieClip::DecodeUpTo(int index) {
  if (index < decoded_) decoded_ = -1;  // backwards: build up from the start
  if (decoded_ < 0) canvas_.fill(Qt::transparent);
  QPainter p(&canvas_);
  // Source mode replaces pixels including alpha; with the default blending, a transparent fill or
  // patch area would erase nothing.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  // Frames skipped by a late call are drawn too, since later patches rely on them.
  for (int i = decoded_ + 1; i <= index; ++i) {
    const MovieFrame& f = data_.frames[size_t(i)];
    if (f.key) p.fillRect(canvas_.rect(), Qt::transparent);
    for (const MoviePatch& patch : f.patches) {
      QImage piece;
      if (piece.loadFromData(reinterpret_cast<const uchar*>(patch.png.data()), int(patch.png.size()), "PNG")) {
        p.drawImage(patch.x, patch.y, piece);
      }
    }
  }
  decoded_ = index;
}

bool OwnMovieClip::Frame(QImage* out) {
  const int index = FrameIndex();
  // Calls within the same frame reuse the canvas without decoding again.
  if (index != decoded_) DecodeUpTo(index);
  *out = canvas_;
  return true;
}

}  // namespace host
