/*
 * Connects the media layer to the frame and owns the program's picture set. The callbacks read the
 * window tables and other globals when they are called, so they follow the table that is open at
 * that moment. Both creation functions install the callbacks first and then build their objects
 * from the same folder rules. A card design can be selected once the picture set exists.
 */
#include "frame/media_objects.h"

#include "platform/core/globals.h"

#include "frame/environment.h"
#include "media/picture_set.h"
#include "media/sound_player_context.h"
#include "platform/core/card_pictures.h"
#include "platform/core/preferences.h"
#include "platform/resources.h"
#include "host/window.h"
#include "ui/table_view.h"
#include "ui/window_controller.h"

namespace frame {

media::PictureSetWin* PictureSet = nullptr;

namespace {
// The kind of the designs this edition starts with (French designs; the
// English edition's kind 7).
int16_t EditionDesignKind() { return platform::EnglishBuild != 0 ? 7 : 10; }

// Null for an empty slot and also for an object that is not a table view, so callers must check.
ui::TableView* TableViewOfSlot(int slot) { return dynamic_cast<ui::TableView*>(ui::WindowObjectTable[slot]); }

// The library folders: the defaults, with the folders the environment found.
media::LibraryFolders MediaFolders() {
  media::LibraryFolders folders = media::DefaultLibraryFolders();
  if (!Env.installFolder.empty()) folders.installFolder = Env.installFolder;
  if (!Env.programFolder.empty()) folders.programFolder = Env.programFolder;
  folders.userFolder = UserDataFolder();
  folders.cdRoot = Env.cdRoot;
  return folders;
}
}  // namespace

// Running this twice is harmless: the lambdas capture nothing and are simply assigned again.
void InstallMediaContext() {
  media::MediaContext& c = media::Context();
  c.delay = [](int32_t ticks) { ui::Delay(ticks); };
  c.delayNesting = [](int step) { ui::DelayDepth += step; };
  c.tableWindow = [] { return ui::WindowTable[ui::kSlotTable]; };
  c.mainWindow = [] { return ui::MainWindow; };
  c.accelerators = [] { return ui::MainAccelerators; };
  c.gameKind = [] { return int(ui::TableGameKind); };
  c.hasTableView = [] { return ui::WindowObjectTable[ui::kSlotTable] != nullptr; };
  c.tableGameId = [] {
    ui::TableView* view = TableViewOfSlot(ui::kSlotTable);
    return view != nullptr ? view->GetGameId() : 0;
  };
  c.roomBackground = [] {
    ui::TableView* view = TableViewOfSlot(ui::kSlotTable);
    return view != nullptr ? int(view->CurrentRoomBackground()) : -1;
  };
  c.elementRect = [](int element) -> std::optional<host::Rect> {
    ui::TableView* view = TableViewOfSlot(ui::kSlotTable);
    if (view == nullptr) return std::nullopt;
    host::Rect rect;
    view->GetElementRect(element, rect);
    return rect;
  };
  // The clip's place is painted again by the table's next paint.
  c.redrawTable = [](host::WindowId window, const host::Rect& rect) { host::InvalidateRect(window, &rect); };
  // The phase changes before the repaint is requested, so the next paint already sees the bidding
  // phase.
  c.endDealingScene = [](host::WindowId window, const host::Rect& rect) {
    if (ui::TableView* view = TableViewOfSlot(ui::kSlotTable)) view->SetPhaseByte(ui::kPhaseBidding);
    host::InvalidateRect(window, &rect);
  };
  c.drawReceptionBackdrop = [](host::WindowId window) { host::InvalidateRect(window); };

  // The tables' way to the voices and clips.
  ui::TableServices& t = ui::Services();
  t.playSound = [](int sound, int person) { media::PlaySound(int16_t(sound), person); };
  t.stopSound = [] { media::StopSound(); };
  // The last two arguments swap places: the tables pass wait before stopWithSound, the player
  // takes them the other way round.
  t.playMovie = [](host::WindowId window, int code, int position, int voice, int person, int wait,
                   int stopWithSound) {
    return media::PlayMovie(window, code, position, voice, person, stopWithSound != 0, wait != 0);
  };
  t.stopAllMovies = [] { media::StopAllMovies(); };
  t.soundWaitDepth = [] { return int(media::SoundWaitDepth); };
}

void CreateSoundPlayer(platform::Preferences* settings) {
  InstallMediaContext();
  media::CreateSoundPlayer(settings, MediaFolders());
}

void CreateMediaObjects(platform::Preferences* settings) {
  InstallMediaContext();
  const media::LibraryFolders folders = MediaFolders();
  media::CreateMovieList(settings, folders);
  // A repeated call keeps the existing object and loads the libraries into it again.
  if (PictureSet == nullptr) PictureSet = new media::PictureSetWin;
  PictureSet->SetFolders(folders);
  PictureSet->LoadDeckLibraries(settings);
  platform::SetCardDesignCatalog(PictureSet->Catalog());
}

bool SelectStoredCardDesign(platform::Preferences* settings) {
  if (settings == nullptr || PictureSet == nullptr) return false;
  // Stored numbers count from 1, indexes from 0: a stored 3 tries index 2. If that fails, the loop
  // passes over designs of other kinds and those that cannot be selected; success at index 4
  // stores 5.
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
  // The catalog is withdrawn before the picture set is deleted, or the platform layer would keep a
  // dangling pointer. A catalog registered by someone else stays.
  if (platform::GetCardDesignCatalog() == (PictureSet != nullptr ? PictureSet->Catalog() : nullptr)) {
    platform::SetCardDesignCatalog(nullptr);
  }
  delete PictureSet;
  PictureSet = nullptr;
}

}  // namespace frame
