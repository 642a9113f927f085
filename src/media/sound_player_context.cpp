/*
 * Readers that call a hook of the shared context if it is filled and otherwise give a neutral
 * answer: 0, false, null, no rectangle, or -1 for the room. Callers therefore need no check of
 * their own, and since the hooks are read on each call, they may be filled or emptied at run time.
 */
#include "media/sound_player_context.h"

#include "host/loop.h"

namespace media {

MediaContext& Context() {
  static MediaContext context;
  return context;
}

namespace ctx {

void Delay(int32_t ticks) {
  if (Context().delay) {
    Context().delay(ticks);
  } else if (ticks > 0) {
    // Multiplying before dividing keeps the precision: 30 ticks give 500 ms, 1 tick gives 16.
    host::RunLoopFor(uint32_t(ticks) * 1000 / 60);
  }
}

void DelayNesting(int step) {
  if (Context().delayNesting) Context().delayNesting(step);
}

host::WindowId TableWindow() { return Context().tableWindow ? Context().tableWindow() : 0; }
host::WindowId MainWindow() { return Context().mainWindow ? Context().mainWindow() : 0; }

const host::res::AcceleratorTable* Accelerators() {
  return Context().accelerators ? Context().accelerators() : nullptr;
}

int GameKind() { return Context().gameKind ? Context().gameKind() : 0; }
bool HasTableView() { return Context().hasTableView ? Context().hasTableView() : false; }
int TableGameId() { return Context().tableGameId ? Context().tableGameId() : 0; }
int RoomBackground() { return Context().roomBackground ? Context().roomBackground() : -1; }

std::optional<host::Rect> ElementRect(int element) {
  return Context().elementRect ? Context().elementRect(element) : std::nullopt;
}

}  // namespace ctx
}  // namespace media
