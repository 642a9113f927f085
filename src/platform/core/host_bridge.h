// The one place where the window-free services reach the host window
// system for beeps and the clock. Without a started host (a plain
// command-line run of the card games) they fall back to the process's own
// clock and stay silent.
#pragma once

#include <cstdint>

namespace platform::detail {

void HostBeep(int kind);

// Milliseconds since system start, from the host's clock (wraps like the
// 32-bit millisecond count it stands for).
uint32_t HostMilliseconds();

// Lets at least `ms` milliseconds pass on the host's clock without
// processing messages (the headless backend moves its virtual clock).
void HostSleepMilliseconds(uint32_t ms);

}  // namespace platform::detail
