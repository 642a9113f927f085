/*
 * Keeps one shared set of latches that RecordEvent fills from messages and the query functions
 * read later. A button latch stays set until it is queried or the opposite button message arrives,
 * and the polls see nothing that was not recorded first.
 */
#include "platform/input.h"

#include "host/keys.h"
#include "host/messages.h"

namespace platform {
namespace {

EventLatches gLatches;

// The client position packed into lParam: x low, y high, both unsigned.
void RecordPosition(intptr_t lParam) {
  const auto packed = static_cast<uint32_t>(lParam);
  gLatches.x = static_cast<int32_t>(packed & 0xFFFFu);
  gLatches.y = static_cast<int32_t>(packed >> 16);
}

}  // namespace

EventLatches& Latches() { return gLatches; }

bool RecordEvent(host::WindowId, uint32_t message, uintptr_t, intptr_t lParam) {
  // Both modifier keys are refreshed before the switch, so even a message answered with false
  // updates them.
  gLatches.shift = host::IsKeyDown(host::kKeyShift) ? 1 : 0;
  gLatches.control = host::IsKeyDown(host::kKeyControl) ? 1 : 0;
  switch (message) {
    case host::kMsgLButtonDown:
      gLatches.leftDown = 1;
      // A new press drops a release nobody has asked for yet, and a release does the same to a
      // press.
      gLatches.leftUp = 0;
      RecordPosition(lParam);
      return true;
    case host::kMsgLButtonUp:
      gLatches.leftDown = 0;
      gLatches.leftUp = 1;
      RecordPosition(lParam);
      return true;
    // These messages move the recorded position only; a double click does not count as a press.
    case host::kMsgLButtonDblClk:
    case host::kMsgRButtonDown:
    case host::kMsgRButtonUp:
    case host::kMsgRButtonDblClk:
    case host::kMsgMButtonDown:
    case host::kMsgMButtonUp:
    case host::kMsgMButtonDblClk:
    case host::kMsgMouseMove:
      RecordPosition(lParam);
      return true;
    case host::kMsgInitDialog:
      // A press made before the dialog opened must not be taken for one inside it.
      gLatches.leftDown = 0;
      gLatches.x = 0;
      gLatches.y = 0;
      return true;
    case host::kMsgKeyDown:
      // Any key-down takes a fresh snapshot of all ten keys, so a released function key stays
      // latched until the next key-down.
      for (int i = 0; i < 10; ++i) {
        gLatches.functionKeys[i] = host::IsKeyDown(static_cast<uint16_t>(host::kKeyF1 + i)) ? 1 : 0;
      }
      return false;
    default:
      return false;
  }
}

bool ButtonWentDown() {
  const bool down = gLatches.leftDown != 0;
  gLatches.leftDown = 0;
  return down;
}

bool ButtonWentUp() {
  const bool up = gLatches.leftUp != 0;
  gLatches.leftUp = 0;
  return up;
}

bool ButtonStillDown() { return true; }

void GetMousePosition(Point* point) {
  if (point == nullptr) return;
  point->v = gLatches.y;
  point->h = gLatches.x;
}

int16_t FindControl(Point, host::WindowId) { return 0; }

}  // namespace platform
