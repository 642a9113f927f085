// The long-lived media objects in the form the program needs until the
// sound and movie players are built: a sound player that keeps the nesting
// counts and waits with Delay, and a movie list that reports the movie
// library as not started and has no clips. The picture set of the card
// designs is made here too when the media library offers it.
#pragma once

#include <cstdint>

#include "host/types.h"

namespace media {
class PictureSetWin;
}
namespace platform {
class Preferences;
}

namespace frame {

// Running Play calls including their pauses; table commands, clicks and
// window closing wait while it is above 0.
extern int16_t SoundCallDepth;
// Running sound waits; a quit request waits while it is above 0.
extern int16_t SoundWaitDepth;

class SoundPlayerWin {
 public:
  bool Init(platform::Preferences* settings);
  void Stop();
  // Waits `ticks` with Delay while SoundWaitDepth is raised.
  void WaitAfterSound(int32_t ticks, int soundId, int result);
  platform::Preferences* settings() const { return settings_; }

 private:
  platform::Preferences* settings_ = nullptr;
  bool ready_ = false;
};

class MovieList {
 public:
  // One step of the running clips; there are none.
  bool Idle() { return true; }
  // Removes every running clip; true when there was one.
  bool StopAll() { return false; }
};

extern SoundPlayerWin* SoundPlayer;
extern MovieList* Movies;
// The card designs and the picture library.
extern media::PictureSetWin* PictureSet;

void CreateSoundPlayer(platform::Preferences* settings);
void StopSound();

// The movie list and the picture set with its libraries.
void CreateMediaObjects(platform::Preferences* settings);
bool MovieIdle(host::WindowId window, uint32_t message);
bool StopAllMovies();
// The movie library: not available in this build.
bool StartQuickTime();
void StopQuickTime();

// Selects the stored card design (1-based at settings offset 1634); when
// that fails, the first design of the edition's kind, whose number is
// stored. False when no design could be selected.
bool SelectStoredCardDesign(platform::Preferences* settings);

void DestroyMediaObjects();

}  // namespace frame
