// The program's own movie files (".sor"): a clip of frames with an alpha
// channel, each frame a set of PNG patches laid over the previous frame (a
// key frame starts from a clear canvas), with a duration per frame. A
// second kind of file names another clip by a path relative to its own
// folder, so that a clip shared by several names is stored once.
//
// Layout (little-endian):
//   clip:  "SORM", u16 version (1 or 2), u16 width, u16 height, u16 frame count,
//          version 2: i16 x, i16 y of the box's top-left corner relative to
//          the point the clip is placed at (a clip may reach left of and
//          above that point; version 1 boxes start at it),
//          then per frame: u16 duration (ms), u8 flags (1 = key frame),
//          u8 patch count, per patch: i16 x, i16 y, u32 length, PNG bytes.
//   alias: "SORA", u16 length, the relative path (UTF-8, '/' separated).
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/movie.h"

namespace host {

inline constexpr char kMovieMagic[4] = {'S', 'O', 'R', 'M'};
inline constexpr char kMovieAliasMagic[4] = {'S', 'O', 'R', 'A'};
inline constexpr uint8_t kMovieKeyFrame = 1;

struct MoviePatch {
  int16_t x = 0, y = 0;
  std::string png;  // the encoded picture
};

struct MovieFrame {
  uint16_t durationMs = 0;
  bool key = false;
  std::vector<MoviePatch> patches;
};

struct MovieFileData {
  int width = 0, height = 0;
  int originX = 0, originY = 0;  // the box's corner relative to the placement point
  std::vector<MovieFrame> frames;
  uint32_t LengthMs() const;
};

// Encoding, for the generator and the tests.
std::string EncodeMovie(const MovieFileData& movie);
std::string EncodeMovieAlias(const std::string& relativePath);
// Decoding: false with a reason when the bytes are no clip.
bool DecodeMovie(const std::string& bytes, MovieFileData* out, std::string* error = nullptr);

// Reads a clip file, following aliases (at most a few steps): false with a
// reason when the file is missing, damaged or no clip of ours.
bool ReadMovieFile(const std::string& nativePath, MovieFileData* out, std::string* error = nullptr);
// Whether the file starts like one of our clips or aliases.
bool IsOwnMovieFile(const std::string& nativePath);

// A player of our clips on a clock in milliseconds.
class OwnMovieClip : public MovieClip {
 public:
  OwnMovieClip(MovieFileData data, std::function<uint32_t()> clock);
  Rect Box() const override;
  void Start() override;
  void Stop() override;
  void Rewind() override;
  bool Done() const override;
  int32_t Time() const override;
  bool Frame(QImage* out) override;
  // The frame shown at the current time (the last one once done).
  int FrameIndex() const;
  // Milliseconds until the next frame begins; 0 when none follows.
  uint32_t MsToNextFrame() const;
  bool Playing() const { return playing_; }

 private:
  uint32_t Elapsed() const;
  void DecodeUpTo(int index);

  MovieFileData data_;
  std::function<uint32_t()> clock_;
  std::vector<uint32_t> starts_;  // start of each frame, ms
  uint32_t length_ = 0;
  bool playing_ = false;
  uint32_t startedAt_ = 0;
  uint32_t elapsed_ = 0;
  QImage canvas_;
  int decoded_ = -1;
};

}  // namespace host
