/*
 * Plays film clips in windows: a numeric code becomes a file path and a screen point, the file is
 * looked for in several folders, and the opened clip joins a list that Idle steps and thins out.
 * PlayMovie and PlayMovieOver check the preferences before MovieList::Start opens, places and
 * starts the clip, plays its sound and, on request, runs a message loop until the list is empty.
 * Clips that end leave through RemoveMovie, which may call back into the context to redraw.
 * CreateMovieList and StartQuickTime must both have run before a clip can start.
 */
#include "media/movies.h"

#include "host/files.h"
#include "host/loop.h"
#include "host/window.h"
#include "media/sound_player.h"
#include "media/sound_player_context.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"

namespace media {

// Owned by CreateMovieList and DestroyMovieList; while it is null the play functions return false.
MovieList* ProgramMovieList = nullptr;
// Holds 1 while WaitForMovies runs its message loop.
uint8_t MovieWaitFlag = 0;

namespace {

bool gPlayerAvailable = true;
bool gPlayerStarted = false;

// A talking clip waits in steps of 60 ticks while the first running clip
// talks too; the wait gives up after this many steps so that a clip that
// never ends cannot hold the caller for ever.
constexpr int kTalkWaitTicks = 60;
constexpr int kMaxTalkWaits = 50;

// Table clips 0..22: scene, clip name before the room digit, after it,
// whether the clip is the same for every room, and the table element it
// is placed at.
struct TableClip {
  const char* scene;
  const char* name;
  const char* suffix;
  // When set, the folder is R1 and no room digit goes into the name.
  bool fixedRoom;
  int element;
};

// The index is the movie code itself, so the order of the rows is fixed.
constexpr TableClip kTableClips[23] = {
    {"Person4", "MiLDaR", "", false, 9},     {"Person4", "MiRDaR", "", false, 10},
    {"Beide", "MiHerrR", "", false, 11},     {"Person3", "MiLDaR", "S", false, 9},
    {"Person4", "VeIchRAD", "", true, 12},   {"Person4", "Ve1PeR", "D", false, 13},
    {"Person4", "Ve2PeR", "D", false, 14},   {"Person4", "Ve3PeR", "D", false, 15},
    {"Person3", "VeIchRAS", "", true, 16},   {"Person3", "Ve1PeR", "S", false, 17},
    {"Person3", "Ve2PeR", "S", false, 18},   {"Person4", "AuIchRA", "", true, 19},
    {"Person4", "Au1PeR", "D", false, 20},   {"Person4", "Au2PeR", "D", false, 21},
    {"Beide", "Au3PeR", "", false, 22},      {"Person3", "AuIchRAS", "", true, 19},
    {"Person3", "Au1PeR", "S", false, 20},   {"Beide", "Red1PeR", "", false, 23},
    {"Person4", "Red2PeR", "", false, 24},   {"Beide", "Red3PeR", "", false, 25},
    {"Beide", "Kop1PeR", "", false, 26},     {"Person4", "Kop2PeR", "", false, 27},
    {"Beide", "Kop3PeR", "", false, 28},
};

// Card play clips 23..42 come in five kinds per group of five codes.
struct CardClip {
  const char* scene;
  const char* name;
  int element;
};
constexpr CardClip kCardClips[5] = {
    {"Person3", "SAu1P", 29}, {"Person4", "Aus1P", 29}, {"Person4", "Aus2P", 30},
    {"Beide", "Aus3P", 31},   {"Beide", "Ass3P", 31},
};
// The number written into the file name for each group of five codes; the fourth group is 6, not
// 4.
constexpr int kCardClipGroups[4] = {1, 2, 3, 6};

// Named clips 43..54: file name and the points (vertical, horizontal) for
// screen classes 1, 0 and 2/3.
struct NamedClip {
  const char* file;
  // Rows are chosen by PointColumn, and each pair holds the vertical value first.
  int32_t points[3][2];
};
// Indexed by code minus 43. The first five rows are reception clips, kept in size folders; the
// rest use the bare file name.
constexpr NamedClip kNamedClips[12] = {
    {"Reden.sor", {{33, 131}, {25, 183}, {33, 258}}},
    {"Reden Ende.sor", {{33, 131}, {25, 183}, {33, 258}}},
    {"Katze.sor", {{34, 0}, {27, 0}, {36, 0}}},
    {"Skelett.sor", {{34, 0}, {27, 0}, {36, 0}}},
    {"Schauen.sor", {{34, 93}, {26, 132}, {36, 183}}},
    {"faust.sor", {{9, 317}, {9, 317}, {9, 317}}},
    {"Kopfsch\xFC" "tteln.sor", {{32, 427}, {32, 427}, {32, 427}}},
    {"HarryMovie", {{0, 0}, {0, 0}, {0, 0}}},
    {"TrinkenMovie", {{0, 0}, {0, 0}, {0, 0}}},
    {"AusgeschiedenMovie", {{0, 0}, {0, 0}, {0, 0}}},
    {"FeiglingMovie", {{0, 0}, {0, 0}, {0, 0}}},
    {"PleiteMovie", {{0, 0}, {0, 0}, {0, 0}}},
};

const char* SizeFolder(int screenClass) {
  switch (screenClass) {
    case 1: return "G636";
    case 2: return "G1016";
    // The largest class draws the large scene in a taller table area with
    // the trick places higher up and its own reception pictures: its clips
    // have their own folder (the large folder stands in for a clip missing
    // there).
    case 3: return "G1272";
    default: return "G792";
  }
}

// Maps a screen class to its row in NamedClip::points, which starts with class 1 rather than class
// 0.
int PointColumn(int screenClass) {
  switch (screenClass) {
    case 1: return 0;
    case 2: case 3: return 2;
    default: return 1;
  }
}

// Without a rectangle for the element, the point keeps the value it already had.
void SetPoint(MovieName& name, int element) {
  if (std::optional<host::Rect> r = ctx::ElementRect(element)) {
    name.pointV = r->top;
    name.pointH = r->left;
  }
}

// A rectangle from the (top, left, bottom, right) order of the masks.
host::Rect TLBR(int t, int l, int b, int r) { return host::Rect{l, t, r, b}; }

}  // namespace

// The kind decides which redraw RemoveMovie asks for and whether Idle may cut a talking clip
// short.
MovieKind KindOfCode(int code) {
  if (code < 43) return kTableClip;
  if (code <= 47) return kReceptionClip;
  return kOtherClip;
}

namespace {
MovieName BuildOneMovieName(int code, int position, int screenClass, bool english);
}

MovieName BuildMovieName(int code, int position, int screenClass, bool english) {
  MovieName out = BuildOneMovieName(code, position, screenClass, english);
  // Only codes 0 to 47 have a size folder in their path, so only they gain a second path, in
  // G1016, when the class is 3.
  if (screenClass == 3 && code >= 0 && code <= 47) out.fallbackPath = BuildOneMovieName(code, position, 2, english).path;
  return out;
}

namespace {
MovieName BuildOneMovieName(int code, int position, int screenClass, bool english) {
  MovieName out;
  // An unknown code leaves the path empty, which Start takes as a refusal.
  if (code < 0 || code > kLastMovieCode) return out;
  const std::string size = SizeFolder(screenClass);
  // Positions 0 to 5 become rooms 1 to 6; any other position falls back to room 1.
  const int room = position >= 0 && position <= 5 ? position + 1 : 1;
  const std::string digit = std::to_string(room);
  if (code <= 22) {
    const TableClip& c = kTableClips[code];
    const std::string roomFolder = c.fixedRoom ? "1" : digit;
    // Code 5 at position 2 in class 1 gives Person4\G636\R3\Ve1PeR3D.sor, while code 4 gives
    // Person4\G636\R1\VeIchRAD.sor at every position.
    out.path = std::string(c.scene) + "\\" + size + "\\R" + roomFolder + "\\" + c.name +
               (c.fixedRoom ? "" : digit) + c.suffix + ".sor";
    SetPoint(out, c.element);
    return out;
  }
  if (code <= 42) {
    // The remainder picks the kind and the quotient the group: code 34 is 11 past 23, so kind 1
    // (Aus1P) and group index 2 (number 3), giving Aus1P3R1.sor in room 1.
    const CardClip& c = kCardClips[(code - 23) % 5];
    const int group = kCardClipGroups[(code - 23) / 5];
    out.path = std::string(c.scene) + "\\" + size + "\\R" + digit + "\\" + c.name + std::to_string(group) + "R" +
               digit + ".sor";
    SetPoint(out, c.element);
    return out;
  }
  const NamedClip& c = kNamedClips[code - 43];
  if (code <= 47) {
    out.path = std::string("Vorraum\\") + size + "\\" + c.file;
    out.pointV = c.points[PointColumn(screenClass)][0];
    out.pointH = c.points[PointColumn(screenClass)][1];
    return out;
  }
  out.path = c.file;
  // Names from code 50 on are stored without an extension because the English build uses different
  // files, such as HarryMovieEng.sor; codes 48 and 49 already carry theirs.
  if (code >= 50) out.path += english ? "Eng.sor" : ".sor";
  const host::SystemMetrics& m = host::Metrics();
  // These clips have the same point for every class, so row 0 serves them all; the frame and
  // caption sizes are added to it.
  out.pointV = c.points[0][0] + m.borderHeight + m.dialogFrameHeight + m.captionHeight;
  out.pointH = c.points[0][1] + m.dialogFrameWidth;
  return out;
}
}  // namespace

// Splits the clip's box into the rectangles handed to host::PlaceMovie, for clips that do not use
// their whole box. The result is empty for codes without a special shape.
std::vector<host::Rect> PlaceMovieByAction(const host::Rect& box, int code, int gameKind, int screenClass) {
  const int t = box.top, l = box.left, b = box.bottom, r = box.right;
  const int h = b - t, w = r - l;
  switch (code) {
    case 2: {
      // The right part keeps its full height and the left part only its lowest three tenths. A box
      // 200 wide and 100 high in class 1 gives a left part 50 wide that starts 70 down.
      const int fw = screenClass == 1 ? w * 25 / 100 : w * 45 / 100;
      return {TLBR(t, l + fw, b, r), TLBR(t + h * 7 / 10, l, b, l + fw)};
    }
    case 14:
      return {TLBR(t, l + 5, t + h / 2, r), TLBR(t + h / 2, l, b, r)};
    case 15:
      if (gameKind == 0 && screenClass == 1) {
        return {TLBR(t, l, t + 12, r - (w / 2 + 3)), TLBR(t + 13, l, b, r)};
      }
      return {};
    case 24: case 29: case 34: case 39: {
      // The right strip, d wide, starts 10 below the middle. In class 0, a box 300 by 200 keeps
      // 200 of its width at full height and the last 100 from 110 down.
      const int d = screenClass == 0 ? 100 : screenClass == 1 ? 55 : 80;
      return {TLBR(t, l, b, r - d), TLBR(t + h / 2 + 10, r - d, b, r)};
    }
    default:
      return {};
  }
}

// ------------------------------------------------------------------ MovieList

MovieList::~MovieList() {
  // Disposes of the clips directly instead of through RemoveMovie, so no redraw callbacks run
  // during destruction.
  for (int i = 0; i < count_; ++i) host::DisposeMovie(entries_[i].movie);
  count_ = 0;
}

void MovieList::Init(platform::Preferences* settings, LibraryFolders folders) {
  settings_ = settings;
  folders_ = std::move(folders);
}

// Adds a slash only where the root lacks one: both "data" and "data/" give "data/film/".
std::string MovieList::FilmFolder(const std::filesystem::path& root) const {
  std::string text = root.string();
  if (!text.empty() && text.back() != '/') text += '/';
  return text + "film/";
}

bool MovieList::Start(host::WindowId window, int code, int position, int soundId, int person,
                      bool stopWithSound, bool wait, const host::Rect* over) {
  if (count_ >= kMaxMovies || window == 0 || !MoviePlayerStarted()) return false;
  const host::WindowId active = host::GetActiveWindow();
  const host::WindowId main = ctx::MainWindow();
  // The clip starts only while its own window or the main window is active.
  if (active == 0 || (active != window && active != main)) return false;

  const int screenClass = settings_ != nullptr ? settings_->I16(kScreenClass) : 0;
  MovieName name = BuildMovieName(code, position, screenClass, platform::EnglishBuild != 0);
  if (name.path.empty()) return false;
  const std::filesystem::path& root =
      !folders_.installFolder.empty() ? folders_.installFolder : folders_.programFolder;
  // The movies copied into the user's folder first, then those of the
  // program's own folder, then the CD's.
  auto find = [&](const std::string& relative) {
    std::string path = folders_.userFolder.empty() ? std::string() : FilmFolder(folders_.userFolder) + relative;
    if (path.empty() || !host::FileExists(path)) path = FilmFolder(root) + relative;
    if (!host::FileExists(path) && !folders_.cdRoot.empty()) path = FilmFolder(folders_.cdRoot) + relative;
    return host::FileExists(path) ? path : std::string();
  };
  std::string path = find(name.path);
  // The second path is tried only after the first has failed in every folder, so a class 3 clip on
  // the CD wins over a class 2 clip in the user's folder.
  if (path.empty() && !name.fallbackPath.empty()) path = find(name.fallbackPath);
  if (path.empty()) return false;

  // Only the first entry is looked at, and only when both clips have a person of 0 or more. The
  // full wait is 50 times 60, or 3000 ticks.
  for (int round = 0; round < kMaxTalkWaits && ProgramSoundPlayer != nullptr && count_ > 0 && person >= 0 &&
                      entries_[0].person >= 0;
       ++round) {
    ctx::Delay(kTalkWaitTicks);
  }
  // The wait ran messages: the window may be gone, the list full.
  if (count_ >= kMaxMovies || !host::IsWindow(window)) return false;

  const host::MovieId movie = host::OpenMovie(path);
  if (movie == 0) return false;

  MovieEntry& e = entries_[count_];
  e = MovieEntry{};
  e.movie = movie;
  e.soundId = int16_t(soundId);
  e.person = int16_t(person);
  e.stopWithSound = stopWithSound ? 1 : 0;
  e.window = window;
  e.pointV = name.pointV;
  e.pointH = name.pointH;
  e.waited = wait ? 1 : 0;
  e.code = uint8_t(code);
  e.kind = KindOfCode(code);
  const host::Rect box = host::MovieBox(movie);
  if (over != nullptr) {
    // The clip is laid on the window's client picture.
    name.pointH = over->left + (over->Width() - box.Width()) / 2 - box.left;
    name.pointV = over->top + (over->Height() - box.Height()) / 2 - box.top;
  }
  // The box's corner lies at the point; a clip whose box starts off its
  // own origin keeps that distance to the point.
  e.rect = box.Offset(name.pointH, name.pointV);
  host::PlaceMovie(movie, window, e.rect, PlaceMovieByAction(e.rect, code, ctx::GameKind(), screenClass));
  host::StopMovie(movie);
  host::RewindMovie(movie);
  host::StartMovie(movie);
  const int index = count_;
  // The entry is counted only once it is filled and the clip is running, so the Idle call below
  // finds it complete.
  ++count_;

  if (soundId != -1) {
    // The flag covers Idle and Play, so that a StopForSound call made while this clip's own sound
    // starts does not end the clip. It is cleared afterwards in case no such call came.
    startingSound_ = 1;
    Idle();
    if (ProgramSoundPlayer != nullptr) ProgramSoundPlayer->Play(int16_t(soundId), person);
    startingSound_ = 0;
  }
  if (wait) WaitForMovies(index);
  return true;
}

// Steps every running clip once and removes those that are done; returns whether any remain.
bool MovieList::Idle() {
  for (int i = 0; i < count_;) {
    const MovieEntry& e = entries_[i];
    // A table clip with a sound and a person of 1 or more is cut once it passes kTalkingClipTime,
    // unless a sound wait is in progress.
    const bool talkingCut = e.kind == kTableClip && e.soundId != -1 && e.person >= 1 && SoundWaitDepth == 0 &&
                            host::MovieTime(e.movie) > kTalkingClipTime;
    if (host::IsMovieDone(e.movie) || talkingCut) {
      // The following entry slides into this slot, so the index must not advance.
      RemoveMovie(i);
      continue;
    }
    host::StepMovie(e.movie);
    ++i;
  }
  return count_ > 0;
}

void MovieList::RemoveMovie(int index) {
  if (index < 0 || index >= count_) return;
  // A copy is needed because the shift overwrites the slot, while the disposal and the callbacks
  // still need its values. They run after the list is consistent again.
  const MovieEntry removed = entries_[index];
  for (int j = index; j + 1 < count_; ++j) entries_[j] = entries_[j + 1];
  --count_;
  entries_[count_] = MovieEntry{};
  host::DisposeMovie(removed.movie);

  if (removed.waited != 0) {
    bool anyWaited = false;
    for (int j = 0; j < count_; ++j) anyWaited = anyWaited || entries_[j].waited != 0;
    // The wait mark is dropped only when the last waited clip has gone.
    if (!anyWaited) waitIndex_ = -1;
  }

  const MediaContext& c = Context();
  if (removed.kind == kReceptionClip) {
    if (c.drawReceptionBackdrop) c.drawReceptionBackdrop(removed.window);
  } else if (removed.kind == kTableClip) {
    // Among table clips, codes 17 to 42 have their area redrawn and code 14 ends the dealing
    // scene; the others trigger no callback.
    if (removed.code >= 17) {
      if (c.redrawTable) c.redrawTable(removed.window, removed.rect);
    } else if (removed.code == 14) {
      if (c.endDealingScene) c.endDealingScene(removed.window, removed.rect);
    }
  }
}

// Returns when the whole list is empty, not just when the clip at the index ends, or earlier on
// quit. The index is only recorded.
void MovieList::WaitForMovies(int index) {
  waitIndex_ = int16_t(index);
  // The previous value is restored at the end, so an inner wait does not clear the flag of an
  // outer one.
  const uint8_t previousFlag = MovieWaitFlag;
  MovieWaitFlag = 1;
  // Decided once before the loop, because the list changes during it and the +1 and -1 on the
  // delay nesting must stay paired.
  const bool onlyReception = count_ == 1 && entries_[0].kind == kReceptionClip;
  if (!onlyReception) ctx::DelayNesting(+1);
  while (Idle()) {
    host::Message message;
    if (!host::GetMessage(&message)) break;  // quit: stays pending for the outer loops
    host::ProcessMessage(message, ctx::Accelerators(), ctx::MainWindow());
  }
  if (!onlyReception) ctx::DelayNesting(-1);
  MovieWaitFlag = previousFlag;
}

void MovieList::StopForSound(int soundId) {
  // One call with an id up to 1512 is absorbed while Start is launching a sound; it uses up the
  // flag, so the next call stops clips as usual.
  if (startingSound_ != 0 && soundId <= 1512) {
    startingSound_ = 0;
    return;
  }
  for (int i = 0; i < count_;) {
    const MovieEntry& e = entries_[i];
    if (e.soundId != -1 && e.stopWithSound != 0) {
      host::StopMovie(e.movie);
      RemoveMovie(i);
      continue;
    }
    ++i;
  }
}

bool MovieList::StopAll() {
  const bool any = count_ > 0;
  while (count_ > 0) RemoveMovie(count_ - 1);
  return any;
}

// ------------------------------------------------------------------ program-wide

void CreateMovieList(platform::Preferences* settings, const LibraryFolders& folders) {
  // A repeated call keeps the existing list and its running clips and only replaces the settings
  // and folders.
  if (ProgramMovieList == nullptr) ProgramMovieList = new MovieList;
  ProgramMovieList->Init(settings, folders);
}

void DestroyMovieList() {
  delete ProgramMovieList;
  ProgramMovieList = nullptr;
}

bool StartQuickTime() {
  // Starting succeeds only if the player has been left available; no other work is done here.
  gPlayerStarted = gPlayerAvailable;
  return gPlayerStarted;
}

void StopQuickTime() { gPlayerStarted = false; }
bool MoviePlayerStarted() { return gPlayerStarted; }
void SetMoviePlayerAvailable(bool available) {
  gPlayerAvailable = available;
  // Withdrawing the player also ends the started state, and making it available again needs a new
  // StartQuickTime.
  if (!available) gPlayerStarted = false;
}

bool PlayMovie(host::WindowId window, int code, int position, int soundId, int person, bool stopWithSound,
               bool wait) {
  MovieList* list = ProgramMovieList;
  if (list == nullptr || list->settings() == nullptr) return false;
  const platform::Preferences& s = *list->settings();
  const int16_t suppress = s.I16(kMovieSuppress);
  // The animation switch blocks only codes below 50, so the clips from 50 on play even when it is
  // off.
  if (s.I16(kAnimationsSwitch) == 0 && code < 50) return false;
  if ((suppress & kSuppressDealing) != 0 && code >= 0 && code <= 16) return false;
  if ((suppress & kSuppressCardPlay) != 0 && code >= 24 && code <= 41) return false;
  return list->Start(window, code, position, soundId, person, stopWithSound, wait);
}

bool PlayMovieOver(host::WindowId window, int code, const host::Rect& clientArea, bool wait) {
  MovieList* list = ProgramMovieList;
  if (list == nullptr || list->settings() == nullptr) return false;
  if (list->settings()->I16(kAnimationsSwitch) == 0 && code < 50) return false;
  // Position 0 means room 1, and the two -1 values mean no sound and no person, so Start skips the
  // talk wait. The suppress bits are not consulted on this path.
  return list->Start(window, code, 0, -1, -1, false, wait, &clientArea);
}

bool MovieIdle(host::WindowId, uint32_t) { return ProgramMovieList == nullptr || ProgramMovieList->Idle(); }

bool StopAllMovies() { return ProgramMovieList != nullptr && ProgramMovieList->StopAll(); }

void StopMoviesForSound(int soundId) {
  if (ProgramMovieList != nullptr) ProgramMovieList->StopForSound(soundId);
}

}  // namespace media
