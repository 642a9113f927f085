// The wave player: one sound at a time. A sound started with notify
// posts kMsgSoundDone to its window when it ends, also when it is stopped
// or replaced; a sound started without notify plays to its end before
// PlayWave returns (no messages are handled meanwhile).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/types.h"

namespace host {

enum class WaveResult { Ok, NotFound, Busy, Failed };

struct WaveStatus {
  WaveResult result = WaveResult::Ok;
  std::string errorText;  // Windows-1252, for an error box
  uint32_t playNumber = 0;  // lParam of the kMsgSoundDone of this sound
};

// `path` Windows-1252. A sound still playing is stopped first.
WaveStatus PlayWave(std::string_view path, WindowId notifyWindow, bool notify);
// Stops the sound (posting kMsgSoundDone(kSoundStopped) for a notify sound).
void StopWave();
bool IsWavePlaying();

}  // namespace host
