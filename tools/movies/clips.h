// The character clips: every file name the movie list builds, what each
// clip shows and how it is painted frame by frame. Clips that look the same
// under several names (the same gesture in several rooms, or in the three-
// and four-player scenes) share one key and are stored once.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

namespace movies {

// A painted clip: frames of the box size with their durations.
struct Clip {
  QPoint origin;  // where the clip plays, in the picture it plays over
  QPoint anchor;  // the point the program places the clip at (the box may start off it)
  QSize size;
  std::vector<QImage> frames;
  std::vector<int> durationsMs;
};

struct ClipJob {
  std::string path;   // below the film folder, '/' separated, UTF-8
  std::string key;    // jobs with the same key show the same clip
  std::string kind;   // for the contact sheets: talk, shuffle, deal, ...
  std::function<Clip()> paint;
};

std::vector<ClipJob> AllClips();

// For looking at a clip: the picture it plays over (a room scene for the
// table clips, else a plain ground), or a null image when there is none.
QImage BackgroundFor(const ClipJob& job);

}  // namespace movies
