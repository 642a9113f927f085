// Program-wide flags that the toolbox services keep and every layer reads.
#pragma once

#include <cstdint>

#include "platform/core/geometry.h"

namespace platform {

// Set at start-up for the English texts; selects alert captions, picture
// variants and a few record defaults.
extern uint8_t EnglishBuild;

// One flag for "end the program at the next main-window message". A fatal
// condition anywhere sets it instead of exiting on the spot.
extern uint8_t QuitRequest;

// Rooms, reception and story are on; set once at start-up from the settings.
extern uint8_t RoomsMode;

// Set when something other than the settings dialogs changed the settings
// (the competition giving back the person's own rules).
extern uint8_t SettingsChanged;

// 0, 0, screen width, screen height; recorded when the graphics start.
extern Rect ScreenRect;

void RequestQuit();
bool QuitRequested();

}  // namespace platform
