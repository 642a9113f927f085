// Input latches: every window and dialog procedure hands each message to
// RecordEvent first, which keeps the mouse and key state that the portable
// views poll (a button went down or up, the last mouse position, Shift,
// Control and the function keys F1..F10).
#pragma once

#include <cstdint>

#include "host/types.h"
#include "platform/core/geometry.h"

namespace platform {

struct EventLatches {
  uint8_t leftDown = 0;
  uint8_t leftUp = 0;
  int32_t x = 0;  // client position of the last mouse message
  int32_t y = 0;
  uint8_t shift = 0;
  uint8_t control = 0;
  uint8_t functionKeys[10] = {};  // F1..F10 held at the last key-down message
};

// The latches; the table code reads the function-key bytes directly.
EventLatches& Latches();

// Records the message into the latches; answers true for the mouse
// messages and the dialog initialisation, false for everything else.
bool RecordEvent(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The left button went down (up) since the last query; the query clears it.
bool ButtonWentDown();
bool ButtonWentUp();
// Always true: the views follow dragging through the up latch instead.
bool ButtonStillDown();
// The recorded position, vertical first.
void GetMousePosition(Point* point);
// No control lies under a point.
int16_t FindControl(Point point, host::WindowId window);

}  // namespace platform
