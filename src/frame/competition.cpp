#include "frame/competition.h"

#include "frame/document_commands.h"
#include "league/game_server.h"
#include "media/sound_player.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/window_controller.h"

namespace frame {

namespace {
league::GameServer* Server() { return league::ServerInstance; }
}  // namespace

void CreateCompetition(game::SkatGame* skatGame, platform::Preferences* settings) {
  // The competitions of the four-seat games read their rule records.
  league::GameServer* server =
      league::CreateGameServer(skatGame, settings, platform::DoppelkopfRulesRecord(), platform::SchafkopfRulesRecord());
  // The autosave saves as "Speichern" does (deferred while a pause runs);
  // the own seat's table waits while a nested message loop or a sound runs.
  server->SetSaveHook([] { SaveGame(); });
  server->SetNestedLoopProbe([] { return ui::DelayDepth > 0; });
  server->SetSoundProbe([] { return media::SoundCallDepth > 0; });
  server->SetGameChangedHook([] { ui::GameChanged = 1; });
}

void DestroyCompetition() {
  delete league::ServerInstance;
  league::ServerInstance = nullptr;
}

bool CompetitionExists() { return Server() != nullptr; }

void CompetitionIdle() {
  if (Server() != nullptr) Server()->Idle();
}

void CompetitionClearPlayers() {
  if (Server() != nullptr) Server()->ClearPlayers();
}

void CompetitionConnectWindow(ui::SkatTableView* view, bool force) {
  if (Server() == nullptr) return;
  Server()->ConnectWindow(view, force);
  if (view != nullptr) Server()->AttachSeatWindow(view->SeatLink());
}

void CompetitionConnectTable(bool force) {
  ui::WindowController* table = ui::WindowObjectTable[ui::kSlotTable];
  if (auto* four = dynamic_cast<ui::FourPlayerTableView*>(table)) {
    if (Server() == nullptr) return;
    Server()->ConnectWindow(four, force);
    Server()->AttachSeatWindow(four->SeatLink());
    return;
  }
  CompetitionConnectWindow(dynamic_cast<ui::SkatTableView*>(table), force);
}

void CompetitionReopen(ui::FourPlayerTableView* view) {
  if (Server() == nullptr || view == nullptr) return;
  // The table's own game goes on with a deal under way (the view answers
  // the competition's question); otherwise the pairing's game is dealt.
  Server()->ReopenAfterRestore(view, view->SeatLink(), -1);
}

void CompetitionReopen(ui::SkatTableView* view, int storedPhase) {
  if (Server() == nullptr || view == nullptr) return;
  if (Server()->ReopenAfterRestore(view, view->SeatLink(), storedPhase)) view->ContinueRestoredDeal();
}

bool CompetitionShowsStatusWindow() { return false; }

bool CompetitionHasOwnPlayer() { return Server() != nullptr && Server()->ownPlayer() >= 0; }

int CompetitionMode() { return Server() != nullptr ? int(Server()->mode()) : int(league::kModeSingle); }

void CompetitionSetSessionInfo(int32_t value, int16_t word) {
  if (Server() != nullptr) Server()->SetSessionInfo(value, word);
}

void CompetitionClearInfoValue() {
  if (Server() != nullptr) Server()->SetSessionInfo(0, Server()->infoWord());
}

void CompetitionResetForMode() {
  if (Server() == nullptr) return;
  // Leagues and cups are played at tables of the open table's game; the
  // single table of normal play stays one of three.
  auto* server = dynamic_cast<league::LeagueServer*>(Server());
  auto* view = dynamic_cast<ui::TableView*>(ui::WindowObjectTable[ui::kSlotTable]);
  const platform::Preferences* settings = platform::ProgramSettings();
  if (server != nullptr && view != nullptr && settings != nullptr) {
    const int mode = settings->PlayMode();
    server->SetGameKind(mode == league::kModeLeague || mode == league::kModeCup ? view->GetGameId() : 0);
  }
  Server()->ResetForMode();
}

void CompetitionStart(bool on) {
  if (Server() != nullptr) Server()->StartCompetition(on);
}

void CompetitionSetServerMode(bool on) { league::ServerModeFlag = on ? 1 : 0; }

void CompetitionShutdown() {
  if (Server() != nullptr) Server()->Shutdown();
}

platform::Handle CompetitionServerRules() {
  return Server() != nullptr ? Server()->RequestServerRules() : nullptr;
}

}  // namespace frame
