#include "frame/media_objects.h"

#include "platform/core/preferences.h"
#include "ui/window_controller.h"

namespace frame {

int16_t SoundCallDepth = 0;
int16_t SoundWaitDepth = 0;
SoundPlayerWin* SoundPlayer = nullptr;
MovieList* Movies = nullptr;

bool SoundPlayerWin::Init(platform::Preferences* settings) {
  settings_ = settings;
  ready_ = true;
  return true;
}

void SoundPlayerWin::Stop() {}

void SoundPlayerWin::WaitAfterSound(int32_t ticks, int, int) {
  ++SoundWaitDepth;
  ui::Delay(ticks);
  --SoundWaitDepth;
}

void CreateSoundPlayer(platform::Preferences* settings) {
  if (SoundPlayer == nullptr) SoundPlayer = new SoundPlayerWin;
  SoundPlayer->Init(settings);
}

void StopSound() {
  if (SoundPlayer != nullptr) SoundPlayer->Stop();
}

void CreateMediaObjects(platform::Preferences*) {
  if (Movies == nullptr) Movies = new MovieList;
}

bool MovieIdle(host::WindowId, uint32_t) { return Movies == nullptr || Movies->Idle(); }

bool StopAllMovies() { return Movies != nullptr && Movies->StopAll(); }

bool StartQuickTime() { return false; }

void StopQuickTime() {}

bool SelectStoredCardDesign(platform::Preferences* settings) {
  return settings != nullptr;
}

void DestroyMediaObjects() {
  delete SoundPlayer;
  SoundPlayer = nullptr;
  delete Movies;
  Movies = nullptr;
}

}  // namespace frame
