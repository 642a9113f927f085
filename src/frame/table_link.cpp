#include "frame/table_link.h"

#include <algorithm>

#include "frame/competition.h"
#include "frame/doppelkopf_link.h"
#include "league/game_server.h"
#include "frame/document_commands.h"
#include "frame/media_objects.h"
#include "frame/program.h"
#include "frame/window_table.h"
#include "host/window.h"
#include "media/movies.h"
#include "media/sound_player.h"
#include "game/card_game.h"
#include "platform/core/alerts.h"
#include "platform/core/preferences.h"
#include "platform/core/settings_file.h"
#include "platform/core/globals.h"
#include "ui/info_windows/info_windows.h"
#include "platform/core/rule_records.h"
#include "ui/rooms/reception_panel.h"
#include "ui/rooms/room_dialogs.h"
#include "ui/dialogs/settings_dialogs.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/window_controller.h"

namespace frame {

namespace {

using platform::Preferences;

// List 1600: note 1266 "Aktuelle Spieltag : ^1 von ^2".
constexpr int16_t kCompetitionQuestions = 1600;
constexpr int16_t kCurrentMatchDay = 266;

// "Zur Rezeption" kept for the end of the table's wait.
bool receptionDeferred = false;

// The table's menu commands that the frame's windows and dialogs answer.
bool TableCommand(int id) {
  Preferences* settings = platform::ProgramSettings();
  switch (id) {
    case ui::kCmdTinyCards:
      if (settings == nullptr) return true;
      ui::GameChanged = 1;
      settings->SetI16(Preferences::kTinyCards, settings->I16(Preferences::kTinyCards) != 0 ? 0 : 1);
      ApplySettingsChange(true, true, true, false);
      return true;
    case 709: {
      // "Nächste Paarung...": the person's next pairing of the league or cup.
      auto* view = dynamic_cast<ui::TableView*>(ui::WindowObjectTable[ui::kSlotTable]);
      ui::RequestNextPairing(view != nullptr && view->competitionTable());
      return true;
    }
    case 710: {
      // "Nächster Spieltag...": the change of match day or cup round; in
      // a league the person is then told the match day now current.
      league::GameServer* server = league::ServerInstance;
      const bool confirmed = ui::AskNextMatchDay();
      if (confirmed && server != nullptr) server->SendSeatRequest(4, 0);
      if (game::ServerTableActive != 0 && server != nullptr) {
        if (confirmed) RefreshScoreWindows(true);
        if (server->mode() != league::kModeCup) {
          // After the last match day the competition counts one beyond it.
          const int days = server->matchDays();
          platform::NoteAlertTwoParams(kCompetitionQuestions, kCurrentMatchDay,
                                       std::to_string(std::min<int>(server->matchDay(), days)), std::to_string(days));
        }
      }
      if (ui::WindowController* table = ui::WindowObjectTable[ui::kSlotTable]) table->UpdateTitle();
      return true;
    }
    case 801:
      // "Spieltisch": the table window brought to the front (opened when
      // there is none).
      OpenGameTableWindow(false, true);
      return true;
    case 712:
      // Not from within one of the table's waits (a deal shown, the end of
      // an auction): the table and its competition tables are in the
      // middle of a step there. The timer leaves once the wait is over.
      if (ui::DelayDepth > 0) {
        receptionDeferred = true;
        return true;
      }
      receptionDeferred = false;
      GoToReception();
      if (auto* view = dynamic_cast<ui::TableView*>(ui::WindowObjectTable[ui::kSlotTable])) view->LeaveTable();
      return true;
    case 713: {
      // The restaurant from the table's menu: the reception's meter buys.
      auto* panel = dynamic_cast<ui::ReceptionPanel*>(ui::WindowObjectTable[ui::kSlotReception]);
      if (panel == nullptr || !ui::ReceptionHooks().showRestaurant) return true;
      if (ui::ReceptionHooks().showRestaurant(panel->meter())) {
        panel->ShowCapital();
        if (ui::TableWindow != 0) host::InvalidateRect(ui::TableWindow, nullptr, true);
      }
      return true;
    }
    default:
      // The information windows and the manual card distribution.
      return ui::InfoWindowCommand(id);
  }
}

bool tableWindowEnabled = false;

// The rooms' dialogs work on the program's settings and rule records.
void ConnectRoomDialogs() {
  ui::RoomDialogContext& rooms = ui::RoomDialogs();
  rooms.settings = platform::ProgramSettings();
  rooms.doppelkopfRules = platform::DoppelkopfRulesRecord();
  rooms.schafkopfRules = platform::SchafkopfRulesRecord();
  rooms.designs = PictureSet;
  rooms.owner = ui::MainWindow;
  rooms.runRulesDialog = [](int gameKind) { RunRulesDialog(ui::MainWindow, gameKind, 0); };
  rooms.reloadCards = [] {
    if (Preferences* settings = platform::ProgramSettings(); settings != nullptr && SelectStoredCardDesign(settings)) {
      settings->AfterLoad();
    }
  };
  ui::InstallRoomDialogs();
  // The reception's card games: Skat and Doppelkopf have their tables.
  ui::ReceptionHooks().switchGame = [](int kind, int command) { return RequestGameSwitch(kind, command); };
  ui::ReceptionHooks().gameAvailable = [](int kind) { return kind >= 0 && kind <= 2; };
  ui::ReceptionHooks().closeInfoWindows = [] { CloseInfoWindows(); };
  // A league or a cup entered from a room: the competition starts with
  // the table window as the local player.
  ui::ReceptionHooks().startCompetition = [] {
    CompetitionSetServerMode(true);
    CompetitionSetSessionInfo(0, 3);
    CompetitionResetForMode();
    if (CompetitionHasOwnPlayer()) {
      if (ui::WindowController* table = ui::WindowObjectTable[ui::kSlotTable]) table->UpdateTitle();
    }
    FetchServerSnapshot();
    CompetitionConnectTable(true);
    CompetitionStart(true);
  };
}

}  // namespace

void RunDeferredReception() {
  if (!receptionDeferred || ui::DelayDepth > 0) return;
  receptionDeferred = false;
  if (ui::WindowObjectTable[ui::kSlotTable] != nullptr) TableCommand(712);
}

void SetSkatTableWindowEnabled(bool on) { tableWindowEnabled = on; }
bool SkatTableWindowEnabled() { return tableWindowEnabled; }

void ConnectTableServices() {
  ui::TableServices& services = ui::Services();
  services.playSound = [](int sound, int person) { media::PlaySound(int16_t(sound), person); };
  services.playMovie = [](host::WindowId window, int code, int position, int voice, int person, int wait,
                          int stopWithSound) {
    return media::PlayMovie(window, code, position, voice, person, stopWithSound != 0, wait != 0);
  };
  services.playMovieOver = [](host::WindowId window, int code, const host::Rect& area) {
    return media::PlayMovieOver(window, code, area, false);
  };
  services.stopSound = [] { StopSound(); };
  services.cupRepechage = [] {
    return league::ServerInstance != nullptr && league::ServerInstance->repechageRunning() != 0;
  };
  services.stopAllMovies = [] { StopAllMovies(); };
  services.soundWaitDepth = [] { return int(SoundWaitDepth); };
  services.writeSettings = [] { return platform::WriteSettingsFile(); };
  ui::TableWindowCommands& commands = ui::WindowCommands();
  commands.command = TableCommand;
  commands.movieIdle = [](host::WindowId window, uint32_t message) { MovieIdle(window, message); };
  commands.updateMenus = [] { UpdateMenus(); };
  commands.soundDone = [](uintptr_t reason, intptr_t playNumber) { media::SoundDone(reason, playNumber); };
  commands.disconnectServer = [] { CompetitionConnectWindow(nullptr, false); };
  commands.closeInfoWindows = [] { CloseInfoWindows(); };
  commands.closeOpenCardsWindows = [] { CloseOpenCardsWindows(); };
  ConnectRoomDialogs();
}

host::WindowId OpenSkatTable(bool newGame, bool loading) {
  if (SkatGameObject == nullptr || ui::MainWindow == 0) return 0;
  ConnectTableServices();
  UseGameKindMedia(0);
  // With rooms on the table opens at the reception, whose panel lives in
  // window slot 16.
  const host::WindowId window =
      platform::RoomsMode != 0
          ? ui::OpenSkatTableWithReception(SkatGameObject, platform::ProgramSettings(), ui::MainWindow, newGame,
                                           loading)
          : ui::OpenSkatTableWindow(SkatGameObject, platform::ProgramSettings(), ui::MainWindow, newGame, loading);
  if (window == 0) return 0;
  SetTableProc(ui::SkatTableProc);
  SetTableTimerStep([](int32_t ticks) {
    ui::SkatTableViewWin* view = ui::CurrentSkatTable();
    if (view == nullptr) return;
    view->OnTimer(ticks, 0);
    // At the reception and in the cemetery the panel has the timer too.
    ui::WindowController* panel = ui::WindowObjectTable[ui::kSlotReception];
    if ((view->phase() == ui::kPhaseReception || view->phase() == ui::kPhaseCemetery) && panel != nullptr &&
        panel == view->extra()) {
      static_cast<ui::TableView*>(panel)->OnTimer(ticks, 0);
    }
  });
  RelayoutWindows(false, false, false);
  return window;
}

void CloseSkatTableAtShutDown() {
  SetTableTimerStep({});
  SetTableProc({});
  if (ui::TableWindow == 0) return;
  const host::WindowId window = ui::TableWindow;
  ui::WindowController* view = ui::WindowObjectTable[ui::kSlotTable];
  ui::WindowObjectTable[ui::kSlotTable] = nullptr;
  ui::WindowTable[ui::kSlotTable] = 0;
  ui::WindowController* panel = ui::WindowObjectTable[ui::kSlotReception];
  ui::WindowObjectTable[ui::kSlotReception] = nullptr;
  if (ui::WindowTable[ui::kSlotReception] == window) ui::WindowTable[ui::kSlotReception] = 0;
  ui::TableWindow = 0;
  if (host::IsWindow(window)) host::DestroyWindow(window);
  delete panel;
  delete view;
}

}  // namespace frame
