// The wave player's and the movie player's core: which sound is current
// and who hears of its end; where a movie shows and what it draws.
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <fstream>

#include "host/files.h"
#include "host/internal.h"
#include "host/loop.h"
#include "host/movie.h"
#include "host/movie_file.h"
#include "host/sound.h"

namespace host {
using namespace detail;

// A sound still active is stopped first, so its window hears kSoundStopped before the new one
// begins. The play number rises even when the backend then fails, so a failed attempt has a number
// of its own. Without notify the sound is not recorded as active, and IsWavePlaying answers false
// for it.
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
  // Cleared before the backend is called: should the backend report the end from inside StopWave,
  // WaveFinished finds nothing active and the window does not get a second message.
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
  // The bound ends the walk after 64 chunks, so a damaged file cannot keep it going.
  for (int guard = 0; guard < 64; ++guard) {
    char head[8];
    if (!in.read(head, 8)) return 0;
    uint32_t size = uint8_t(head[4]) | (uint8_t(head[5]) << 8) | (uint8_t(head[6]) << 16) | (uint32_t(uint8_t(head[7])) << 24);
    std::string id(head, 4);
    if (id == "fmt " && size >= 16) {
      char fmt[16];
      if (!in.read(fmt, 16)) return 0;
      byteRate = uint8_t(fmt[8]) | (uint8_t(fmt[9]) << 8) | (uint8_t(fmt[10]) << 16) | (uint32_t(uint8_t(fmt[11])) << 24);
      // Sixteen bytes of the chunk are read already; the rest is skipped, with the pad byte that
      // follows an odd size. A size of 18 skips 2 bytes, and so does 17 (1 + 1).
      in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
    } else if (id == "data") {
      // The byte rate comes from the format chunk, so a file whose data chunk stands before it has
      // no known length.
      if (byteRate == 0) return 0;
      // Multiplied in 64 bits, as size * 1000 passes 32 bits from 4,294,968 bytes on. With 44100
      // bytes at 22050 bytes a second the result is 2000 ms.
      return uint32_t(uint64_t(size) * 1000 / byteRate);
    } else {
      in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
    }
  }
  return 0;
}

void WaveFinished(uint32_t playNumber) {
  State& s = S();
  // A late report about an earlier sound is dropped: when sound 5 has replaced sound 4, the end of
  // 4 must not end 5.
  if (!s.wave.active || s.wave.number != playNumber) return;
  s.wave.active = false;
  PostMessage(s.wave.window, kMsgSoundDone, kSoundFinished, intptr_t(playNumber));
}

// Detaches the movies but keeps them open, so their ids stay valid and PlaceMovie can give them
// another window. With window 0, Advance and ScheduleTick pass them over.
void ReleaseWindowMovies(WindowId window) {
  for (auto& [id, m] : S().movies) {
    if (m->window == window) {
      m->window = 0;
      m->shown = false;
      m->underlay = QImage();
    }
  }
}

}  // namespace detail

namespace {
MovieData* MovieOf(MovieId movie) {
  auto& movies = S().movies;
  auto it = movies.find(movie);
  return it == movies.end() ? nullptr : it->second.get();
}

// The movies of a window in the order they were opened (later ones lie on
// top of earlier ones).
std::vector<MovieData*> MoviesOf(WindowId window) {
  std::vector<std::pair<MovieId, MovieData*>> list;
  for (auto& [id, m] : S().movies) {
    if (m->window == window) list.emplace_back(id, m.get());
  }
  // Ids are handed out in rising order by OpenMovie, so sorting by id gives the opening order.
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<MovieData*> out;
  for (auto& [id, m] : list) out.push_back(m);
  return out;
}

QRegion VisibleRegion(const MovieData& m) {
  QRegion region;
  if (m.visible.empty()) {
    region = QRegion(ToQRect(m.rect));
  } else {
    for (const Rect& r : m.visible) region += ToQRect(r);
    // Visible parts that reach beyond the movie's rectangle are cut to it. An empty list stands
    // for the whole rectangle.
    region &= QRegion(ToQRect(m.rect));
  }
  return region;
}

int FrameNumber(MovieData& m) {
  if (auto* own = dynamic_cast<OwnMovieClip*>(m.clip.get())) return own->FrameIndex();
  return -2;  // another player's clip: every step is a new frame
}

// Takes every frame of the window's movies off its picture, the last laid
// on first, so that what lay beneath comes back.
void Lift(WindowId window) {
  Win* w = Find(window);
  if (!w || !w->image) return;
  std::vector<MovieData*> list = MoviesOf(window);
  bool any = false;
  // Backwards, because the underlay of an upper movie holds the pixels of the frame below it.
  // Restored in forward order, the lower movie's frame would come back with the upper one's
  // underlay and stay on the picture.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    MovieData& m = **it;
    if (!m.shown) continue;
    m.shown = false;
    QImage& image = *w->image;
    // When the picture has changed its size since the frame was laid, the saved pixels no longer
    // belong to it and are not drawn back; the movie still counts as lifted.
    if (m.underlay.isNull() || image.size() != m.imageSize) continue;
    QPainter p(&image);
    // Source mode replaces the frame's pixels instead of blending the saved ones over them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setClipRegion(VisibleRegion(m));
    p.drawImage(m.rect.left, m.rect.top, m.underlay);
    any = true;
  }
  if (any && B()) B()->WindowDrawn(window, FromQRect(w->image->rect()));
}

// Lays the current frame of every started movie of the window on its
// picture, keeping what lies beneath each.
void ShowFrames(WindowId window) {
  Win* w = Find(window);
  if (!w) return;
  std::vector<MovieData*> list = MoviesOf(window);
  // A frame to lay under one that lies there already: all come off first.
  bool waiting = false;
  for (MovieData* m : list) {
    // With movies 3 and 5 in the window, 5 shown and 3 not, laying 3 now would cover 5 and save
    // 5's pixels as its underlay. So both come off and are laid again as 3, 5. When just 5 is
    // missing, 3 can stay.
    if (!m->shown && m->started) waiting = true;
    if (m->shown && waiting) {
      Lift(window);
      break;
    }
  }
  bool any = false;
  for (MovieData* m : list) {
    if (m->shown || !m->started || m->rect.IsEmpty()) continue;
    QImage frame;
    // A clip without a picture yet stays unshown, so a later Advance tries it again.
    if (!m->clip->Frame(&frame) || frame.isNull()) continue;
    QImage& image = ImageOf(*w);
    // Saved before the frame is drawn, since Lift puts exactly these pixels back. The picture's
    // size is kept with them so that Lift can tell whether they still fit.
    m->underlay = image.copy(ToQRect(m->rect));
    m->imageSize = image.size();
    if (frame.width() != m->rect.Width() || frame.height() != m->rect.Height()) {
      frame = frame.scaled(m->rect.Width(), m->rect.Height());
    }
    QPainter p(&image);
    p.setClipRegion(VisibleRegion(*m));
    p.drawImage(m->rect.left, m->rect.top, frame);
    m->shown = true;
    m->shownFrame = FrameNumber(*m);
    any = true;
  }
  if (any && B()) B()->WindowDrawn(window, FromQRect(ImageOf(*w).rect()));
}

void Redraw(WindowId window) {
  Lift(window);
  ShowFrames(window);
}

// Posts the end once for each run: doneReported holds back repeats until StartMovie or RewindMovie
// clears it. A movie without a window is marked as reported with no message.
void ReportEnd(MovieId id, MovieData& m) {
  if (m.clip->Done() && !m.doneReported) {
    m.doneReported = true;
    if (m.window) PostMessage(m.window, kMsgMovieDone, id, 0);
  }
}

// The host advances playing movies by itself, frame by frame, so that a
// clip moves smoothly whatever loop runs; the program's steps only add to
// that. One tick is due at a time.
constexpr uint32_t kOtherClipStepMs = 40;

void ScheduleTick();

void Advance() {
  State& s = S();
  std::vector<WindowId> changed;
  std::vector<std::pair<MovieId, MovieData*>> all;
  for (auto& [id, m] : s.movies) all.emplace_back(id, m.get());
  for (auto& [id, m] : all) {
    if (!m->window || !m->started) continue;
    if (!m->shown || FrameNumber(*m) != m->shownFrame || m->shownFrame == -2) {
      // Each window is noted once, as Redraw lifts and lays all its movies together.
      if (std::find(changed.begin(), changed.end(), m->window) == changed.end()) changed.push_back(m->window);
    }
  }
  for (WindowId w : changed) Redraw(w);
  for (auto& [id, m] : all) {
    // The list holds bare pointers, so the id is looked up again before its pointer is used after
    // the drawing.
    if (S().movies.count(id)) ReportEnd(id, *m);
  }
}

void Tick() {
  // Cleared first, because ScheduleTick does nothing while a tick is due and the chain of ticks
  // would end here.
  S().movieTickDue = false;
  Advance();
  ScheduleTick();
}

// Plans one tick for the movie that needs it soonest: with own clips due in 70 and 25 ms and
// another player's clip at 40, it comes in 25 ms. With no movie to wait for none is planned, so
// PlaceMovie and StartMovie call this again.
void ScheduleTick() {
  if (S().movieTickDue || !B()) return;
  std::optional<uint32_t> wait;
  for (auto& [id, m] : S().movies) {
    if (!m->window || !m->started || m->doneReported) continue;
    uint32_t ms = kOtherClipStepMs;
    if (auto* own = dynamic_cast<OwnMovieClip*>(m->clip.get())) {
      if (!own->Playing()) continue;  // a stopped clip keeps its frame
      if (own->Done()) {
        // The end is reached but not yet reported, so the tick comes at once and Advance reports
        // it.
        ms = 0;
      } else {
        ms = std::max<uint32_t>(1, own->MsToNextFrame());
      }
    }
    if (!wait || ms < *wait) wait = ms;
  }
  if (!wait) return;
  S().movieTickDue = true;
  ScheduleAt(B()->NowMs() + *wait, [] { Tick(); });
}
}  // namespace

namespace detail {
void LiftMovies(WindowId window) {
  for (auto& [id, m] : S().movies) {
    if (m->window == window && m->shown) {
      // One Lift takes off the whole window's frames, so the first shown movie is enough. The
      // movies stay started, by which ShowLiftedMovies finds them again.
      Lift(window);
      return;
    }
  }
}

void AdvanceMovies() {
  ShowLiftedMovies();
  Advance();
}

void ShowLiftedMovies() {
  std::vector<WindowId> windows;
  for (auto& [id, m] : S().movies) {
    if (m->window && m->started && !m->shown &&
        std::find(windows.begin(), windows.end(), m->window) == windows.end()) {
      windows.push_back(m->window);
    }
  }
  for (WindowId w : windows) ShowFrames(w);
}
}  // namespace detail

MovieId OpenMovie(std::string_view path, std::string* error) {
  if (!B()) return 0;
  std::string native = NativePath(path);
  if (!FileExists(path)) {
    if (error) *error = "file not found";
    return 0;
  }
  std::unique_ptr<MovieClip> clip;
  if (IsOwnMovieFile(native)) {
    MovieFileData data;
    if (!ReadMovieFile(native, &data, error)) return 0;
    clip = std::make_unique<OwnMovieClip>(std::move(data), [] { return B() ? B()->NowMs() : 0u; });
  } else {
    clip = B()->OpenMovie(native, error);
  }
  if (!clip) return 0;
  State& s = S();
  MovieId id = s.nextMovie++;
  auto data = std::make_unique<MovieData>();
  data->clip = std::move(clip);
  s.movies.emplace(id, std::move(data));
  // The new movie has no window and is not started; it needs both PlaceMovie and StartMovie, in
  // either order, before a frame shows.
  return id;
}

Rect MovieBox(MovieId movie) {
  MovieData* m = MovieOf(movie);
  return m ? m->clip->Box() : Rect{};
}

bool PlaceMovie(MovieId movie, WindowId window, const Rect& rect, const std::vector<Rect>& visible) {
  MovieData* m = MovieOf(movie);
  if (!m || !IsWindow(window)) return false;
  // Must come before the new values are stored, as Lift restores the underlay at the old rectangle
  // of the old window.
  if (m->shown) Lift(m->window);
  const WindowId before = m->window;
  m->window = window;
  m->rect = rect;
  m->visible = visible;
  // Lift took the other movies of the old window off as well; they are laid again now that this
  // one has left it.
  if (before != 0 && before != window) ShowFrames(before);
  ScheduleTick();
  return true;
}

bool StartMovie(MovieId movie) {
  MovieData* m = MovieOf(movie);
  if (!m) return false;
  m->clip->Start();
  m->started = true;
  m->doneReported = false;
  ScheduleTick();
  return true;
}

bool StopMovie(MovieId movie) {
  MovieData* m = MovieOf(movie);
  if (!m) return false;
  // The movie stays started, so its current frame remains on the picture and is laid again after a
  // Lift.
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
  if (m->window && m->started) {
    if (!m->shown || FrameNumber(*m) != m->shownFrame || m->shownFrame == -2) Redraw(m->window);
  }
  ReportEnd(movie, *m);
  return true;
}

bool IsMovieDone(MovieId movie) {
  MovieData* m = MovieOf(movie);
  // An unknown id counts as done, so code waiting for the end does not wait for a disposed movie.
  return !m || m->clip->Done();
}

int32_t MovieTime(MovieId movie) {
  MovieData* m = MovieOf(movie);
  return m ? m->clip->Time() : 0;
}

bool DisposeMovie(MovieId movie) {
  MovieData* m = MovieOf(movie);
  if (!m) return false;
  const WindowId window = m->window;
  // The underlay goes with the movie's data, so the frame comes off before the erase. The window's
  // remaining movies are laid again afterwards.
  if (window && m->shown) Lift(window);
  S().movies.erase(movie);
  if (window) ShowFrames(window);
  return true;
}

}  // namespace host
