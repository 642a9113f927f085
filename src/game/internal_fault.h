// Internal inconsistencies of the game layer. They are shown to the user as
// the stop alert "Programierungsfehler: ^1" with a short tag; play goes on.
// The alert belongs to the window layers, which install the hook at start-up;
// without a hook the fault only beeps. Tests install their own hook.
#pragma once

#include <functional>
#include <string_view>

namespace game {

using InternalFaultHook = std::function<void(std::string_view tag)>;

// Installs the reaction to an internal fault; an empty hook restores the beep.
void SetInternalFaultHook(InternalFaultHook hook);

void ReportInternalFault(std::string_view tag);

// The plain message box of a strong player's card that is not in its hand
// ("Test ausgabe" / "wrong transfer :" and the card code); same hook, tagged
// with that text.
void ReportWrongTransfer(int card);

}  // namespace game
