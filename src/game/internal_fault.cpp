/*
 * Sends internal faults to one replaceable hook shared by the whole program, with a beep as the
 * fallback.
 */
#include "game/internal_fault.h"

#include <string>

#include "platform/core/system_services.h"

namespace game {
namespace {
// A function-local static is built on first use, so start-up order does not matter.
InternalFaultHook& Hook() {
  static InternalFaultHook hook;
  return hook;
}
}  // namespace

void SetInternalFaultHook(InternalFaultHook hook) { Hook() = std::move(hook); }

void ReportInternalFault(std::string_view tag) {
  if (Hook()) {
    Hook()(tag);
  } else {
    platform::Beep(1);
  }
}

void ReportWrongTransfer(int card) {
  ReportInternalFault("wrong transfer :" + std::to_string(card));
}

}  // namespace game
