// The few system reactions every layer may raise: beeps. They go to the host
// window system, which plays them on the display or records them headless.
#pragma once

#include <cstdint>

namespace platform {

// One system beep; the argument is ignored (callers pass 1 or 2). A beep is
// the program's reaction to a refused user action and to misuse of a service.
void Beep(int kind = 1);

// The system beep of a kind (0 default, or the icon kinds of the alerts).
void MessageBeep(int kind);

// Beeps made since start-up, for diagnostics and tests.
uint32_t BeepsSoFar();

}  // namespace platform
