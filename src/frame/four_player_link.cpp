/*
 * Wires a Doppelkopf or Schafkopf table to the frame in two steps, one before and one after its
 * window is created. The first may allocate a reception panel, which the caller hands to the
 * second; there it is entered in the window tables or deleted. The second step ends by installing
 * the message procedure and the timer step.
 */
#include "frame/four_player_link.h"

#include "frame/doppelkopf_link.h"
#include "frame/table_link.h"
#include "frame/window_table.h"
#include "host/window.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/rooms/reception_panel.h"
#include "ui/rooms/stakes.h"
#include "ui/window_controller.h"

namespace frame {

ui::ReceptionPanel* PrepareFourPlayerTable(int gameKind) {
  ConnectTableServices();
  UseGameKindMedia(gameKind);
  return platform::RoomsMode != 0 ? new ui::ReceptionPanel : nullptr;
}

host::WindowId ConnectFourPlayerTable(host::WindowId window, const std::function<ui::FourPlayerTableView*()>& currentView,
                                      game::CardGame* game, platform::Preferences* settings, ui::ReceptionPanel* panel,
                                      bool newGame, TableProc proc) {
  ui::FourPlayerTableView* view = currentView();
  if (window == 0 || view == nullptr) {
    // This exit leaves any earlier table procedure and timer step in place.
    delete panel;
    return window;
  }
  if (panel != nullptr) {
    // A new game during a running stay gives false.
    const bool randomise = newGame && !ui::StayRunning(*settings);
    panel->Init(game, settings, platform::DoppelkopfRulesRecord(), platform::SchafkopfRulesRecord(), window, randomise);
    panel->SetTableView(view);
    ui::Services().enableReceptionButtons = [](ui::TableView* reception) {
      if (auto* p = dynamic_cast<ui::ReceptionPanel*>(reception)) {
        ui::EndStay(p->settings());
        p->DisableControls();
      }
    };
    ui::WindowTable[ui::kSlotReception] = window;
    ui::WindowObjectTable[ui::kSlotReception] = panel;
    if (view->phase() == ui::kPhaseReception) panel->ShowControls();
    host::InvalidateRect(window, nullptr, true);
  }
  SetTableProc(std::move(proc));
  // The view is asked for anew at each tick, so a null answer skips the tick and no stale pointer
  // is kept.
  SetTableTimerStep([currentView](int32_t ticks) {
    if (ui::FourPlayerTableView* v = currentView()) v->OnTimer(ticks, 0);
  });
  return window;
}

}  // namespace frame
