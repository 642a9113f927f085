/*
 * Joins the program's Schafkopf game object to the game document, the table window and the
 * saved-game code. Opening a table hands over the current rules, makes the window and passes both
 * to the connection shared with the other four-player table. Saving copies the game's state into
 * the document and loading copies it back, starting the game first if need be. The functions find
 * the game through ProgramSchafkopfGame and answer 0, -1 or false when there is none.
 */
#include "frame/schafkopf_link.h"

#include "frame/doppelkopf_link.h"
#include "frame/four_player_link.h"
#include "frame/program.h"
#include "frame/table_link.h"
#include "frame/window_table.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "schafkopf/saved_schafkopf.h"
#include "ui/rooms/reception_panel.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"
#include "ui/schafkopf_table/schafkopf_table_window.h"
#include "ui/window_controller.h"

namespace frame {

using platform::Preferences;

void DocumentSchafkopfGame::AttachDocument(game::Settings* settings, game::GameDocument* document) {
  // Linked before Start, so that a title asked for during the start already finds the document.
  document_ = document;
  Start(settings, platform::SchafkopfRulesRecord(), platform::DoppelkopfRulesRecord(), true);
}

void DocumentSchafkopfGame::GetTitle(std::string& out) {
  out = document_ != nullptr ? document_->Title() : std::string("...");
}

// The cast gives null both when no object has been made and when the object is not a
// SchafkopfGame, so callers need only one check.
schafkopf::SchafkopfGame* ProgramSchafkopfGame() { return dynamic_cast<schafkopf::SchafkopfGame*>(SchafkopfGameObject); }

host::WindowId OpenSchafkopfTable(bool newGame, bool restoring) {
  schafkopf::SchafkopfGame* g = ProgramSchafkopfGame();
  Preferences* settings = platform::ProgramSettings();
  if (g == nullptr || ui::MainWindow == 0 || settings == nullptr) return 0;
  ui::ReceptionPanel* panel = PrepareFourPlayerTable(2);
  g->SetSchafRules(platform::SchafkopfRulesRecord());
  const host::WindowId window = ui::OpenSchafkopfTableWindow(g, settings, ui::MainWindow, newGame, restoring, panel);
  // The view is passed as a function and looked up when it is called, not fixed at this moment.
  return ConnectFourPlayerTable(
      window, [] { return ui::CurrentSchafkopfTable(); }, g, settings, panel, newGame, ui::SchafkopfTableProc);
}

int CaptureSchafkopfTable(game::GameDocument& document) {
  auto* view = dynamic_cast<ui::SchafkopfTableView*>(ui::WindowObjectTable[ui::kSlotTable]);
  schafkopf::SchafkopfGame* g = ProgramSchafkopfGame();
  if (view == nullptr || g == nullptr || g->Brain() == nullptr) return -1;
  schafkopf::CaptureSchafkopfGame(*g, document.schafkopfData());
  return view->phase();
}

bool RestoreSchafkopfFromDocument(const game::GameDocument& document) {
  schafkopf::SchafkopfGame* g = ProgramSchafkopfGame();
  if (g == nullptr) return false;
  // Without a Brain the game has not been started; it is started here so that the saved state has
  // a running game to go into.
  if (g->Brain() == nullptr)
    g->Start(platform::ProgramSettings(), platform::SchafkopfRulesRecord(), platform::DoppelkopfRulesRecord(), true);
  return schafkopf::RestoreSchafkopfGame(*g, document.schafkopfData());
}

}  // namespace frame
