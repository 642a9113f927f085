// What the sound player and the movie list need from the layers above
// them: the nested wait, the windows of the table and the program, and the
// few answers of the table view (room, elements, redrawing). The frame
// fills in what it owns when it creates the media objects; the table view
// fills in its own answers while it lives. Every hook may stay empty: the
// players then behave as if there were no table view (no room, no
// elements, nothing to redraw) and wait without a message loop.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "host/resource_types.h"
#include "host/types.h"

namespace media {

struct MediaContext {
  // Delay(ticks): waits 1/60 s ticks in a nested message loop.
  std::function<void(int32_t ticks)> delay;
  // Raises (+1) or lowers (-1) the nesting counter of Delay, so that saving
  // and closing wait while a caller waits for a clip.
  std::function<void(int step)> delayNesting;
  // The game-table window (window slot 0) and the main window; 0 none.
  std::function<host::WindowId()> tableWindow;
  std::function<host::WindowId()> mainWindow;
  // The accelerator table of the main window, for the clip wait's loop.
  std::function<const host::res::AcceleratorTable*()> accelerators;
  // The game kind of the open document (0 Skat).
  std::function<int()> gameKind;

  // The table view (window object slot 0).
  std::function<bool()> hasTableView;
  // Its game id (0 Skat).
  std::function<int()> tableGameId;
  // Its room background index (0..5), -1 without a room.
  std::function<int()> roomBackground;
  // The rectangle of a table element in the table window's coordinates.
  std::function<std::optional<host::Rect>(int element)> elementRect;
  // Redraws the table view in `window`, clipped to `rect`.
  std::function<void(host::WindowId window, const host::Rect& rect)> redrawTable;
  // The dealing scene ended: the phase byte becomes 1 (bidding) and the
  // rectangle is redrawn.
  std::function<void(host::WindowId window, const host::Rect& rect)> endDealingScene;
  // The reception panel (window slot 16) redraws its backdrop in `window`.
  std::function<void(host::WindowId window)> drawReceptionBackdrop;
};

// The one context of the program (empty hooks until someone fills them).
MediaContext& Context();

// Convenience readers that fall back when a hook is empty.
namespace ctx {
void Delay(int32_t ticks);
void DelayNesting(int step);
host::WindowId TableWindow();
host::WindowId MainWindow();
const host::res::AcceleratorTable* Accelerators();
int GameKind();
bool HasTableView();
int TableGameId();
int RoomBackground();
std::optional<host::Rect> ElementRect(int element);
}  // namespace ctx

}  // namespace media
