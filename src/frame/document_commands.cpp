#include "frame/document_commands.h"

#include "frame/competition.h"
#include "frame/environment.h"
#include "frame/media_objects.h"
#include "frame/program.h"
#include "frame/window_table.h"
#include "game/card_game.h"
#include "host/message_box.h"
#include "host/window.h"
#include "platform/core/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/memory.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/string_list.h"
#include "ui/window_controller.h"

namespace frame {

uint8_t NotRestoring = 1;

namespace {

using platform::Preferences;

constexpr int kAskSaveText = 1251;
constexpr int16_t kMessageList = 1000;
constexpr int16_t kAnnouncementWaitNote = 180;  // 1180

// Doppelkopf rules: announcement information on, and its waiting time.
constexpr int kAnnouncementInfo = 616;
constexpr int kAnnouncementWait = 688;

platform::Handle serverRules = nullptr;

host::FileDialogRequest GameFileRequest(host::WindowId owner) {
  host::FileDialogRequest request;
  request.owner = owner;
  request.filters.push_back({"Spieldatei", "*.dat"});
  request.folder = WritableFilesFolder();
  request.defaultExtension = "dat";
  return request;
}

}  // namespace

void GameDocumentWin::Bind(game::CardGame* skat, game::CardGame* doppelkopf,
                           game::CardGame* schafkopf, platform::Preferences* settings) {
  skat_ = skat;
  doppelkopf_ = doppelkopf;
  schafkopf_ = schafkopf;
  settings_ = settings;
}

std::optional<std::string> GameDocumentWin::AskFileToOpen(host::WindowId owner) {
  return host::OpenFileDialog(GameFileRequest(owner));
}

std::optional<std::string> GameDocumentWin::AskFileToSave(host::WindowId owner) {
  host::FileDialogRequest request = GameFileRequest(owner);
  request.fileName = fileName_;
  return host::SaveFileDialog(request);
}

bool AskSaveGame(bool& yes) {
  const std::string text(platform::FindStringResource(kAskSaveText));
  const host::Answer answer = host::MessageBox(ui::MainWindow, text, "", host::Buttons::YesNoCancel,
                                               host::Icon::Question);
  yes = answer == host::Answer::Yes;
  return answer != host::Answer::Cancel;
}

void FixUpRuleDefaults() {
  if (uint8_t* rules = platform::DoppelkopfRulesRecord()) {
    platform::DoppelkopfRules doppelkopf(rules);
    if (doppelkopf.I16(kAnnouncementInfo) != 0 && doppelkopf.I16(kAnnouncementWait) == 0) {
      doppelkopf.SetI16(kAnnouncementWait, 20);
      platform::NoteAlert(kMessageList, kAnnouncementWaitNote);
    }
  }
  if (Preferences* settings = platform::ProgramSettings()) {
    if (settings->I16(Preferences::kTimeLimit) == 0) settings->SetI16(Preferences::kTimeLimit, 1);
    if (settings->I16(Preferences::kTimeLimitMinutes) == 0) {
      settings->SetI16(Preferences::kTimeLimitMinutes, 100);
    }
  }
}

void FetchServerSnapshot() {
  if (serverRules != nullptr) platform::DisposeHandle(serverRules);
  serverRules = CompetitionServerRules();
}

void OpenGameTableWindow(bool newGame, bool show) {
  if (ui::TableWindow != 0) {
    host::BringToTop(ui::TableWindow);
    TableWindowHook();
    return;
  }
  if (Preferences* settings = platform::ProgramSettings(); settings != nullptr && newGame) {
    settings->SetI16(Preferences::kStakeModifiers + 2, 0);
  }
  // The table window comes with the table views; until then the main
  // window stays as it is and the menu goes on working.
  if (GameDocument != nullptr) GameDocument->SetGameKind(CurrentGameKind());
}

void StartNewGame(bool newGame, bool show) {
  Preferences* settings = platform::ProgramSettings();
  ui::GameChanged = 1;
  if (ui::GameOpen == 0) CompetitionClearPlayers();
  ui::GameOpen = 1;
  if (settings != nullptr && settings->I16(Preferences::kServerFlag) == 0) {
    FixUpRuleDefaults();
    if (newGame) {
      const int16_t mode = settings->PlayMode();
      if (mode == 2 || mode == 8) {
        if (platform::RoomsMode != 0) {
          settings->SetI16(Preferences::kPlayMode, 1);
          settings->SetI16(Preferences::kServerMode, 0);
          game::ServerTableActive = 0;
        } else if (settings->I16(Preferences::kServerMode) == 0) {
          settings->SetI16(Preferences::kPlayMode, 1);
          game::ServerTableActive = 0;
        }
      } else if (platform::RoomsMode != 0) {
        settings->SetI16(Preferences::kServerMode, 0);
        game::ServerTableActive = 0;
      }
    }
    OpenGameTableWindow(newGame, show);
    if (platform::QuitRequested()) return;
    if (settings->RoomSize() == ui::kRoomMedium) RelayoutWindows(false, false, false);
  }
  if (!CompetitionShowsStatusWindow()) RestartCompetition(newGame);
}

bool OpenGameCommand() {
  if (ui::GameOpen != 0 && !CloseAllWindows(true)) return false;
  if (GameDocument == nullptr) return false;
  const std::optional<std::string> path = GameDocument->AskFileToOpen(ui::MainWindow);
  if (!path) return false;
  // Reading saved games comes with the saved-game file.
  return false;
}

bool SaveGame() {
  if (ui::WindowObjectTable[ui::kSlotTable] == nullptr) return false;
  ui::DeferredSave = 0;
  if (ui::DelayDepth > 0) {
    ui::DeferredSave = 1;
    return false;
  }
  if (GameDocument == nullptr) return false;
  if (GameDocument->fileName().empty() && !GameDocument->AskFileToSave(ui::MainWindow)) return false;
  // Writing saved games comes with the saved-game file.
  return false;
}

bool SaveGameAs() {
  if (ui::WindowObjectTable[ui::kSlotTable] == nullptr || GameDocument == nullptr) return false;
  if (!GameDocument->AskFileToSave(ui::MainWindow)) return false;
  return false;
}

void RunRulesDialog(host::WindowId, int, int) {
  // The rules dialog comes with the settings dialogs.
  ui::InvalidateAllWindows();
}

}  // namespace frame
