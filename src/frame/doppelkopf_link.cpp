#include "frame/doppelkopf_link.h"

#include "doppelkopf/saved_doppelkopf.h"
#include "frame/document_commands.h"
#include "frame/four_player_link.h"
#include "frame/media_objects.h"
#include "frame/program.h"
#include "frame/table_link.h"
#include "frame/window_table.h"
#include "host/loop.h"
#include "host/menu.h"
#include "host/messages.h"
#include "host/window.h"
#include "media/picture_set.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "ui/doppelkopf_table/doppelkopf_table_view.h"
#include "ui/doppelkopf_table/doppelkopf_table_window.h"
#include "ui/rooms/reception_panel.h"
#include "ui/window_controller.h"

namespace frame {

namespace {

using platform::Preferences;

// The menu of the four-player tables, made on first use; the program's own
// menu is kept to be put back for the Skat table.
host::MenuId skatMenu = 0;
host::MenuId fourPlayerMenu = 0;
host::MenuId schafkopfMenu = 0;

// A change of the table's game asked for by the reception.
int pendingKind = -1;
int pendingCommand = 0;

}  // namespace

void DocumentDoppelkopfGame::AttachDocument(game::Settings* settings, game::GameDocument* document, uint8_t* rules) {
  document_ = document;
  Start(settings, rules, true, true);
}

void DocumentDoppelkopfGame::GetTitle(std::string& out) {
  out = document_ != nullptr ? document_->Title() : std::string("...");
}

doppelkopf::DoppelkopfGame* ProgramDoppelkopfGame() {
  return dynamic_cast<doppelkopf::DoppelkopfGame*>(DoppelkopfGameObject);
}

void UseGameKindMedia(int gameKind) {
  const bool four = gameKind != 0;
  if (PictureSet != nullptr) {
    PictureSet->SetFourPlayerGame(four);
    PictureSet->LoadPictureLibrary();
  }
  if (ui::MainWindow == 0) return;
  if (ui::MainMenu != 0 && ui::MainMenu != fourPlayerMenu && ui::MainMenu != schafkopfMenu) skatMenu = ui::MainMenu;
  // Doppelkopf and Schafkopf each have their own menu: the Schafkopf table
  // doubles (Kontra, Re, Supra, Resupra) and has no solo previews.
  host::MenuId& own = gameKind == 2 ? schafkopfMenu : fourPlayerMenu;
  if (four && own == 0) {
    if (const host::res::MenuTemplate* menu = FindMenuTemplate(gameKind == 2 ? "Schafkopfmenu" : "Vierermenu"))
      own = host::CreateMenu(*menu);
  }
  const host::MenuId wanted = four && own != 0 ? own : skatMenu;
  if (wanted != 0 && wanted != ui::MainMenu) {
    host::SetWindowMenu(ui::MainWindow, wanted);
    ui::MainMenu = wanted;
  }
}

void ForgetGameKindMenus() {
  for (host::MenuId menu : {skatMenu, fourPlayerMenu, schafkopfMenu})
    if (menu != 0 && menu != ui::MainMenu) host::DestroyMenu(menu);
  skatMenu = fourPlayerMenu = schafkopfMenu = 0;
}

host::WindowId OpenDoppelkopfTable(bool newGame, bool restoring) {
  doppelkopf::DoppelkopfGame* g = ProgramDoppelkopfGame();
  Preferences* settings = platform::ProgramSettings();
  if (g == nullptr || ui::MainWindow == 0 || settings == nullptr) return 0;
  ui::ReceptionPanel* panel = PrepareFourPlayerTable(1);
  g->ApplyRules();
  const host::WindowId window = ui::OpenDoppelkopfTableWindow(g, settings, ui::MainWindow, newGame, restoring, panel);
  return ConnectFourPlayerTable(
      window, [] { return ui::CurrentDoppelkopfTable(); }, g, settings, panel, newGame, ui::DoppelkopfTableProc);
}

int CaptureDoppelkopfTable(game::GameDocument& document) {
  auto* view = dynamic_cast<ui::DoppelkopfTableView*>(ui::WindowObjectTable[ui::kSlotTable]);
  doppelkopf::DoppelkopfGame* g = ProgramDoppelkopfGame();
  if (view == nullptr || g == nullptr || g->Brain() == nullptr) return -1;
  doppelkopf::CaptureDoppelkopfGame(*g, document.doppelkopfData());
  return view->phase();
}

bool RestoreDoppelkopfFromDocument(const game::GameDocument& document) {
  doppelkopf::DoppelkopfGame* g = ProgramDoppelkopfGame();
  if (g == nullptr) return false;
  if (g->Brain() == nullptr) g->Start(platform::ProgramSettings(), platform::DoppelkopfRulesRecord(), true, true);
  return doppelkopf::RestoreDoppelkopfGame(*g, document.doppelkopfData());
}

bool RequestGameSwitch(int gameKind, int roomCommand) {
  // Only the games that have a table here.
  if (gameKind < 0 || gameKind > 2 || ui::MainWindow == 0) return false;
  pendingKind = gameKind;
  pendingCommand = roomCommand;
  // The table window and its reception go when the reception's command has
  // returned.
  host::PostMessage(ui::MainWindow, host::kMsgCommand, host::MakeWParam(uint16_t(kCmdSwitchTableGame), 0), 0);
  return true;
}

void RunPendingGameSwitch() {
  const int kind = pendingKind;
  const int command = pendingCommand;
  pendingKind = -1;
  if (kind < 0 || kind > 2) return;
  // The table of the old game goes, with its reception; the stay goes on.
  // At the reception nothing of a game is left to save.
  ui::GameChanged = 0;
  if (ui::TableWindow != 0 && !CloseChildWindow(ui::TableWindow, 1)) return;
  GameFlags[0] = kind == 0 ? 1 : 0;
  GameFlags[1] = kind == 1 ? 1 : 0;
  GameFlags[2] = kind == 2 ? 1 : 0;
  ui::TableGameKind = uint8_t(kind);
  if (GameDocument != nullptr) GameDocument->SetGameKind(kind);
  if (kind == 0) UseGameKindMedia(0);
  OpenGameTableWindow(true, true);
  ui::GameOpen = 1;
  if (auto* panel = dynamic_cast<ui::ReceptionPanel*>(ui::WindowObjectTable[ui::kSlotReception])) {
    if (command != 0) panel->OnPanelCommand(command);
  }
}

}  // namespace frame
