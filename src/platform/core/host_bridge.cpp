#include "platform/core/host_bridge.h"

#include <chrono>

namespace platform::detail {

void HostBeep(int) {}

uint64_t HostMilliseconds() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace platform::detail
