#include "frame/media_objects.h"

#include "platform/core/globals.h"

#include "frame/environment.h"
#include "media/picture_set.h"
#include "platform/core/card_pictures.h"
#include "platform/core/preferences.h"
#include "platform/resources.h"
#include "ui/window_controller.h"

namespace frame {

int16_t SoundCallDepth = 0;
int16_t SoundWaitDepth = 0;
SoundPlayerWin* SoundPlayer = nullptr;
MovieList* Movies = nullptr;
media::PictureSetWin* PictureSet = nullptr;

namespace {
// The kind of the designs this edition starts with (French designs; the
// English edition's kind 7).
int16_t EditionDesignKind() { return platform::EnglishBuild != 0 ? 7 : 10; }
}  // namespace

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

void CreateMediaObjects(platform::Preferences* settings) {
  if (Movies == nullptr) Movies = new MovieList;
  if (PictureSet == nullptr) PictureSet = new media::PictureSetWin;
  media::LibraryFolders folders = media::DefaultLibraryFolders();
  if (!Env.installFolder.empty()) folders.installFolder = Env.installFolder;
  if (!Env.programFolder.empty()) folders.programFolder = Env.programFolder;
  folders.cdRoot = Env.cdRoot;
  PictureSet->SetFolders(folders);
  PictureSet->LoadDeckLibraries(settings);
  platform::SetCardDesignCatalog(PictureSet->Catalog());
}

bool MovieIdle(host::WindowId, uint32_t) { return Movies == nullptr || Movies->Idle(); }

bool StopAllMovies() { return Movies != nullptr && Movies->StopAll(); }

bool StartQuickTime() { return false; }

void StopQuickTime() {}

bool SelectStoredCardDesign(platform::Preferences* settings) {
  if (settings == nullptr || PictureSet == nullptr) return false;
  bool selected = PictureSet->SelectDesign(settings->I16(platform::Preferences::kCardDesign) - 1);
  for (int i = 0; !selected && i < PictureSet->DesignCount(); ++i) {
    if (PictureSet->DesignKind(i) == EditionDesignKind() && PictureSet->SelectDesign(i)) {
      settings->SetI16(platform::Preferences::kCardDesign, int16_t(i + 1));
      selected = true;
    }
  }
  return selected;
}

void DestroyMediaObjects() {
  delete SoundPlayer;
  SoundPlayer = nullptr;
  delete Movies;
  Movies = nullptr;
  if (platform::GetCardDesignCatalog() == (PictureSet != nullptr ? PictureSet->Catalog() : nullptr)) {
    platform::SetCardDesignCatalog(nullptr);
  }
  delete PictureSet;
  PictureSet = nullptr;
}

}  // namespace frame
