// The character movies: short clips (".sor" files below "film\") that play
// over the table window while the host shuffles and deals, a seat plays a
// card or talks, people walk through the reception, and in the rooms and
// the cemetery. At most four clips run at once; they advance in
// MovieList::Idle (the 400 ms timer, the table window's messages and the
// clip wait's own loop), start the voice line bound to them and end with it.
//
// The clips play through the host's movie player; a movie time is in
// 1/600 s (host::kMovieTimeScale).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/movie.h"
#include "host/types.h"
#include "media/picture_set.h"

namespace platform {
class Preferences;
}

namespace media {

inline constexpr int kMaxMovies = 4;
inline constexpr int kLastMovieCode = 54;
// A talking clip bound to a voice line is cut after this movie time.
inline constexpr int32_t kTalkingClipTime = 600;

// Settings read by the movie list.
inline constexpr int kMovieSuppress = 1806;      // 16-bit flags
inline constexpr int16_t kSuppressDealing = 1;    // "ohne Mischen": codes 0..16
inline constexpr int16_t kSuppressCardPlay = 2;   // "ohne Kartenausspielen": codes 24..41
inline constexpr int kScreenClass = 1558;         // 0 medium, 1 small, 2 and 3 large

// Kinds of clips.
enum MovieKind : uint8_t { kReceptionClip = 0, kTableClip = 1, kOtherClip = 2 };
MovieKind KindOfCode(int code);

struct MovieEntry {
  int32_t pointV = 0;  // top-left corner in the window, vertical
  int32_t pointH = 0;  // and horizontal
  host::Rect rect;     // the clip in the window's coordinates
  host::MovieId movie = 0;
  uint8_t kind = kTableClip;
  host::WindowId window = 0;
  int16_t soundId = -1;
  int16_t person = -1;
  uint8_t stopWithSound = 0;
  uint8_t waited = 0;
  uint8_t code = 0;
};

// The relative path of the clip of `code` ('\' separators) and its
// top-left corner; empty for a code without a clip. For table clips the
// point is the element rectangle's corner that the table view gives ((0, 0)
// without a table view).
struct MovieName {
  std::string path;
  std::string fallbackPath;  // tried when `path` is missing: the large clips for the largest class
  int32_t pointV = 0;
  int32_t pointH = 0;
};
MovieName BuildMovieName(int code, int position, int screenClass, bool english);

// The visible part of a clip at `box` (window coordinates) as rectangles;
// empty: the whole box.
std::vector<host::Rect> PlaceMovieByAction(const host::Rect& box, int code, int gameKind, int screenClass);

class MovieList {
 public:
  MovieList() = default;
  ~MovieList();
  MovieList(const MovieList&) = delete;
  MovieList& operator=(const MovieList&) = delete;

  void Init(platform::Preferences* settings, LibraryFolders folders);

  // With `over` (client coordinates of the window) the clip is centred on
  // that area instead of standing at its code's point.
  bool Start(host::WindowId window, int code, int position, int soundId, int person, bool stopWithSound,
             bool wait, const host::Rect* over = nullptr);
  // One step of every running clip; answers whether clips still run.
  bool Idle();
  void RemoveMovie(int index);
  void WaitForMovies(int index);
  void StopForSound(int soundId);
  // Removes every running clip, last first; true when there was one.
  bool StopAll();

  int count() const { return count_; }
  const MovieEntry& entry(int index) const { return entries_[index]; }
  int16_t waitIndex() const { return waitIndex_; }
  bool startingSound() const { return startingSound_ != 0; }
  platform::Preferences* settings() const { return settings_; }

 private:
  std::string FilmFolder(const std::filesystem::path& root) const;

  platform::Preferences* settings_ = nullptr;
  LibraryFolders folders_;
  int16_t count_ = 0;
  std::array<MovieEntry, kMaxMovies> entries_{};
  uint8_t startingSound_ = 0;
  int16_t waitIndex_ = -1;
};

// The program-wide list (null before CreateMovieList).
extern MovieList* ProgramMovieList;
// Set while a caller waits for a clip.
extern uint8_t MovieWaitFlag;

void CreateMovieList(platform::Preferences* settings, const LibraryFolders& folders);
void DestroyMovieList();

// Whether the movie player could be started (the host's player is always
// there; a test can take it away).
bool StartQuickTime();
void StopQuickTime();
bool MoviePlayerStarted();
void SetMoviePlayerAvailable(bool available);

// Refused (false) when the animations are off and the code is below 50, or
// when the clip's kind is suppressed; otherwise MovieList::Start.
bool PlayMovie(host::WindowId window, int code, int position, int soundId, int person, bool stopWithSound,
               bool wait);
// The same for a clip of a dialog whose layout is the program's own (the
// entrance's doorman): centred on `clientArea` of the window.
bool PlayMovieOver(host::WindowId window, int code, const host::Rect& clientArea, bool wait);
bool MovieIdle(host::WindowId window, uint32_t message);
bool StopAllMovies();
void StopMoviesForSound(int soundId);

}  // namespace media
