// The one place where the window-free services reach the host window
// system: beeps, message boxes and the clock. Keeping the calls here lets the
// rest of core/ stay free of host types.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::detail {

void HostBeep(int kind);

// Milliseconds since system start, from the host's clock.
uint64_t HostMilliseconds();

}  // namespace platform::detail
