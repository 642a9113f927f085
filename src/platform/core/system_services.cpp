/*
 * Counts each beep in one shared counter and then passes it on to the host.
 */
#include "platform/core/system_services.h"

#include "platform/core/host_bridge.h"

namespace platform {
namespace {
uint32_t gBeeps = 0;
}

void Beep(int) {
  ++gBeeps;
  detail::HostBeep(0);
}

void MessageBeep(int kind) {
  ++gBeeps;
  detail::HostBeep(kind);
}

uint32_t BeepsSoFar() { return gBeeps; }

}  // namespace platform
