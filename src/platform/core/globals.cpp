#include "platform/core/globals.h"

namespace platform {

uint8_t EnglishBuild = 0;
uint8_t QuitRequest = 0;

void RequestQuit() { QuitRequest = 1; }

bool QuitRequested() { return QuitRequest != 0; }

}  // namespace platform
