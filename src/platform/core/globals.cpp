/*
 * Keeps the program-wide flags, all zero at start; nothing here withdraws a quit request.
 */
#include "platform/core/globals.h"

namespace platform {

uint8_t EnglishBuild = 0;
uint8_t QuitRequest = 0;
uint8_t SettingsChanged = 0;
uint8_t RoomsMode = 0;
Rect ScreenRect{};

void RequestQuit() { QuitRequest = 1; }

bool QuitRequested() { return QuitRequest != 0; }

}  // namespace platform
