// Program-wide flags that the toolbox services keep and every layer reads.
#pragma once

#include <cstdint>

namespace platform {

// Set at start-up for the English texts; selects alert captions, picture
// variants and a few record defaults.
extern uint8_t EnglishBuild;

// One flag for "end the program at the next main-window message". A fatal
// condition anywhere sets it instead of exiting on the spot.
extern uint8_t QuitRequest;

void RequestQuit();
bool QuitRequested();

}  // namespace platform
