/*
 * Routes beeps, clock reads and waits to a started host, otherwise to the standard steady clock
 * and thread sleep, dropping the beep.
 */
#include "platform/core/host_bridge.h"

#include <chrono>
#include <thread>

#include "host/backend.h"
#include "host/loop.h"
#include "host/message_box.h"

namespace platform::detail {

void HostBeep(int) {
  if (host::IsStarted()) host::Beep();
}

uint32_t HostMilliseconds() {
  if (host::IsStarted()) return host::NowMs();
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void HostSleepMilliseconds(uint32_t ms) {
  if (host::IsStarted()) {
    // Wait takes a deadline on the host's clock, not a duration.
    host::GetBackend().Wait(host::NowMs() + ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform::detail
