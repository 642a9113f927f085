// The movie player: a clip opened from a file, placed in a window at a
// rectangle (optionally masked to a set of rectangles), played at normal
// rate and stepped by the program; each step draws the current frame into
// the window's backing image. Times are in 1/600 seconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/types.h"

namespace host {

using MovieId = uint32_t;
inline constexpr int kMovieTimeScale = 600;  // movie time units per second

// 0 when the file cannot be opened or is no movie; `error` gets the reason.
MovieId OpenMovie(std::string_view path, std::string* error = nullptr);
// The natural rectangle of the clip, at (0, 0).
Rect MovieBox(MovieId movie);
// Where the clip shows: window client coordinates; `visible` empty = all
// of `rect`, else only the union of these rectangles.
bool PlaceMovie(MovieId movie, WindowId window, const Rect& rect,
                const std::vector<Rect>& visible = {});
bool StartMovie(MovieId movie);
bool StopMovie(MovieId movie);
bool RewindMovie(MovieId movie);
// Draws the current frame; posts kMsgMovieDone once when the end is reached.
bool StepMovie(MovieId movie);
bool IsMovieDone(MovieId movie);
int32_t MovieTime(MovieId movie);
bool DisposeMovie(MovieId movie);

}  // namespace host
