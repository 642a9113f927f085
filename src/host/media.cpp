// The wave player's and the movie player's core: which sound is current
// and who hears of its end; where a movie shows and what it draws.
#include <QPainter>
#include <fstream>

#include "host/files.h"
#include "host/internal.h"
#include "host/loop.h"
#include "host/movie.h"
#include "host/sound.h"

namespace host {
using namespace detail;

WaveStatus PlayWave(std::string_view path, WindowId notifyWindow, bool notify) {
  State& s = S();
  if (!B()) return {WaveResult::Failed, "no sound output", 0};
  if (s.wave.active) StopWave();
  uint32_t number = ++s.wavePlayNumber;
  std::string native = NativePath(path);
  WaveStatus status = B()->PlayWave(native, notify, number);
  status.playNumber = number;
  if (status.result == WaveResult::Ok && notify) {
    s.wave.active = true;
    s.wave.number = number;
    s.wave.window = notifyWindow;
  }
  return status;
}

void StopWave() {
  State& s = S();
  if (!B() || !s.wave.active) return;
  s.wave.active = false;
  B()->StopWave();
  PostMessage(s.wave.window, kMsgSoundDone, kSoundStopped, intptr_t(s.wave.number));
}

bool IsWavePlaying() { return S().wave.active; }

namespace detail {

// Length of a RIFF wave file from its header, 0 when it is none.
uint32_t WaveFileLengthMs(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  char riff[12];
  if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return 0;
  uint32_t byteRate = 0;
  for (int guard = 0; guard < 64; ++guard) {
    char head[8];
    if (!in.read(head, 8)) return 0;
    uint32_t size = uint8_t(head[4]) | (uint8_t(head[5]) << 8) | (uint8_t(head[6]) << 16) | (uint32_t(uint8_t(head[7])) << 24);
    std::string id(head, 4);
    if (id == "fmt " && size >= 16) {
      char fmt[16];
      if (!in.read(fmt, 16)) return 0;
      byteRate = uint8_t(fmt[8]) | (uint8_t(fmt[9]) << 8) | (uint8_t(fmt[10]) << 16) | (uint32_t(uint8_t(fmt[11])) << 24);
      in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
    } else if (id == "data") {
      if (byteRate == 0) return 0;
      return uint32_t(uint64_t(size) * 1000 / byteRate);
    } else {
      in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
    }
  }
  return 0;
}

void WaveFinished(uint32_t playNumber) {
  State& s = S();
  if (!s.wave.active || s.wave.number != playNumber) return;
  s.wave.active = false;
  PostMessage(s.wave.window, kMsgSoundDone, kSoundFinished, intptr_t(playNumber));
}

void ReleaseWindowMovies(WindowId window) {
  for (auto& [id, m] : S().movies) {
    if (m->window == window) m->window = 0;
  }
}

}  // namespace detail

namespace {
MovieData* MovieOf(MovieId movie) {
  auto& movies = S().movies;
  auto it = movies.find(movie);
  return it == movies.end() ? nullptr : it->second.get();
}
}  // namespace

MovieId OpenMovie(std::string_view path, std::string* error) {
  if (!B()) return 0;
  std::string native = NativePath(path);
  if (!FileExists(path)) {
    if (error) *error = "file not found";
    return 0;
  }
  std::unique_ptr<MovieClip> clip = B()->OpenMovie(native, error);
  if (!clip) return 0;
  State& s = S();
  MovieId id = s.nextMovie++;
  auto data = std::make_unique<MovieData>();
  data->clip = std::move(clip);
  s.movies.emplace(id, std::move(data));
  return id;
}

Rect MovieBox(MovieId movie) {
  MovieData* m = MovieOf(movie);
  return m ? m->clip->Box() : Rect{};
}

bool PlaceMovie(MovieId movie, WindowId window, const Rect& rect, const std::vector<Rect>& visible) {
  MovieData* m = MovieOf(movie);
  if (!m || !IsWindow(window)) return false;
  m->window = window;
  m->rect = rect;
  m->visible = visible;
  return true;
}

bool StartMovie(MovieId movie) {
  MovieData* m = MovieOf(movie);
  if (!m) return false;
  m->clip->Start();
  m->doneReported = false;
  return true;
}

bool StopMovie(MovieId movie) {
  MovieData* m = MovieOf(movie);
  if (!m) return false;
  m->clip->Stop();
  return true;
}

bool RewindMovie(MovieId movie) {
  MovieData* m = MovieOf(movie);
  if (!m) return false;
  m->clip->Rewind();
  m->doneReported = false;
  return true;
}

bool StepMovie(MovieId movie) {
  MovieData* m = MovieOf(movie);
  if (!m) return false;
  QImage frame;
  if (m->window && m->clip->Frame(&frame) && !frame.isNull()) {
    DrawContext& dc = GetDrawContext(m->window);
    dc.Save();
    Region region;
    if (m->visible.empty()) {
      region = Region(ToQRect(m->rect));
    } else {
      for (const Rect& r : m->visible) region += ToQRect(r);
    }
    if (Region existing; dc.GetClipRegion(&existing)) region &= existing;
    dc.SetClipRegion(region);
    if (frame.width() != m->rect.Width() || frame.height() != m->rect.Height()) {
      frame = frame.scaled(m->rect.Width(), m->rect.Height());
    }
    dc.DrawImage(m->rect.left, m->rect.top, frame);
    dc.Restore();
  }
  if (m->clip->Done() && !m->doneReported) {
    m->doneReported = true;
    if (m->window) PostMessage(m->window, kMsgMovieDone, movie, 0);
  }
  return true;
}

bool IsMovieDone(MovieId movie) {
  MovieData* m = MovieOf(movie);
  return !m || m->clip->Done();
}

int32_t MovieTime(MovieId movie) {
  MovieData* m = MovieOf(movie);
  return m ? m->clip->Time() : 0;
}

bool DisposeMovie(MovieId movie) { return S().movies.erase(movie) > 0; }

}  // namespace host
