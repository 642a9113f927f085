#include "frame/media_objects.h"

#include "platform/core/globals.h"

#include "frame/environment.h"
#include "media/picture_set.h"
#include "media/sound_player_context.h"
#include "platform/core/card_pictures.h"
#include "platform/core/preferences.h"
#include "platform/resources.h"
#include "ui/window_controller.h"

namespace frame {

media::PictureSetWin* PictureSet = nullptr;

namespace {
// The kind of the designs this edition starts with (French designs; the
// English edition's kind 7).
int16_t EditionDesignKind() { return platform::EnglishBuild != 0 ? 7 : 10; }

// The library folders: the defaults, with the folders the environment found.
media::LibraryFolders MediaFolders() {
  media::LibraryFolders folders = media::DefaultLibraryFolders();
  if (!Env.installFolder.empty()) folders.installFolder = Env.installFolder;
  if (!Env.programFolder.empty()) folders.programFolder = Env.programFolder;
  folders.cdRoot = Env.cdRoot;
  return folders;
}
}  // namespace

void InstallMediaContext() {
  media::MediaContext& c = media::Context();
  c.delay = [](int32_t ticks) { ui::Delay(ticks); };
  c.delayNesting = [](int step) { ui::DelayDepth += step; };
  c.tableWindow = [] { return ui::WindowTable[ui::kSlotTable]; };
  c.mainWindow = [] { return ui::MainWindow; };
  c.accelerators = [] { return ui::MainAccelerators; };
  c.gameKind = [] { return int(ui::TableGameKind); };
  c.hasTableView = [] { return ui::WindowObjectTable[ui::kSlotTable] != nullptr; };
}

void CreateSoundPlayer(platform::Preferences* settings) {
  InstallMediaContext();
  media::CreateSoundPlayer(settings, MediaFolders());
}

void CreateMediaObjects(platform::Preferences* settings) {
  InstallMediaContext();
  const media::LibraryFolders folders = MediaFolders();
  media::CreateMovieList(settings, folders);
  if (PictureSet == nullptr) PictureSet = new media::PictureSetWin;
  PictureSet->SetFolders(folders);
  PictureSet->LoadDeckLibraries(settings);
  platform::SetCardDesignCatalog(PictureSet->Catalog());
}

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
  media::DestroySoundPlayer();
  media::DestroyMovieList();
  if (platform::GetCardDesignCatalog() == (PictureSet != nullptr ? PictureSet->Catalog() : nullptr)) {
    platform::SetCardDesignCatalog(nullptr);
  }
  delete PictureSet;
  PictureSet = nullptr;
}

}  // namespace frame
