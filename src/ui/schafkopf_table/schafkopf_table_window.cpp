// The Schafkopf table window: dialog 1508 in window slot 0 with its
// SchafkopfTableViewWin, the window procedure that hands the view its
// mouse, keys, buttons and menu commands, and the Windows class's own
// parts: the game combo box with its row codes and the relayout of its
// dialog items (dragging, keys and the quit after a series are the shared
// layer of four_player_table_view_win.h).
#include "ui/schafkopf_table/schafkopf_table_window.h"

#include <memory>
#include <string>

#include "host/message_box.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/keys.h"
#include "host/messages.h"
#include "host/resource_types.h"
#include "host/window.h"
#include "media/picture_set.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/alerts.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/input.h"
#include "platform/ports.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/info_windows/info_windows.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"
#include "ui/four_player_table/four_player_table_window.h"
#include "ui/skat_table/skat_table_window.h"

namespace ui {

namespace {

intptr_t OnCommand(host::WindowId window, SchafkopfTableViewWin* view, uintptr_t wParam) {
  const int id = FourPlayerCommandOf(host::LowWord(wParam));
  const int notification = host::HighWord(wParam);
  if ((id >= 114 && id <= 116) || (id >= 130 && id <= 150 && id != kItemSkGameCombo)) {
    view->Command(id);
    if (id == kItemFpNextGame) RedrawWindows(true, true);
    return 1;
  }
  if (id == kItemSkGameCombo) {
    if (notification == host::kComboSelEndOk) view->Command(id);
    return 1;
  }
  if ((id >= kCmdFpAnnounceFirst && id <= kCmdFpAnnounceFirst + 3) || id == kCmdFpNextAnnouncement) {
    // A doubling that is not open to the local player now is refused
    // with the table's message, as the Doppelkopf table refuses.
    const int level = id == kCmdFpNextAnnouncement ? view->NextDoubling() : id - kCmdFpAnnounceFirst;
    if (!view->AnnounceDoubling(level)) platform::WarningAlert(1600, 60);
    return 1;
  }
  return OtherFourPlayerCommand(view, id);
}

}  // namespace

SchafkopfTableViewWin* CurrentSchafkopfTable() { return FourPlayerTableViewOf<SchafkopfTableViewWin>(TableWindow); }

intptr_t SchafkopfTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return FourPlayerTableProc<SchafkopfTableViewWin, OnCommand>(window, message, wParam, lParam);
}

host::WindowId OpenSchafkopfTableWindow(schafkopf::SchafkopfGame* game, platform::Preferences* settings,
                                         host::WindowId parent, bool newGame, bool restoring,
                                         TableView* receptionPanel, SchafkopfTableViewWin* givenView) {
  return OpenFourPlayerTableWindow(kSchafkopfDialog, SchafkopfTableProc, game, settings, parent, newGame, restoring,
                                   receptionPanel, givenView);
}

// ---- the Windows class ----------------------------------------------------------

namespace {

// The game kinds of the combo's rows in their order, with the row codes of
// their Tout and their plain solo.
struct ComboRow {
  uint32_t bit;
  int toutCode;
  int soloCode;
};

constexpr ComboRow kComboRows[11] = {
    {4, 4, 15},  {8, 5, 16},  {16, 6, 17},  {2048, 7, 18}, {1024, 8, 19}, {256, 9, 20},
    {512, 10, 21}, {4096, 11, 22}, {32, 12, 23}, {64, 13, 24}, {2, 14, 25},
};

// The text of a row code: string list 2750, German suit names 30 higher.
std::string ComboRowText(int code) {
  const int item = (code < 1 ? 1 : code) + (media::GermanSuitsFlag != 0 ? 30 : 0);
  return platform::GetIndString(2750, int16_t(item));
}

}  // namespace

SchafkopfTableViewWin::SchafkopfTableViewWin() {
  gameChoiceCodes_.fill(-1);
}

void SchafkopfTableViewWin::Init(schafkopf::SchafkopfGame* game, platform::Preferences* settings,
                                 host::WindowId window, void* document, bool restoring, TableView* receptionPanel,
                                 bool newGame) {
  SchafkopfTableView::Init(game, settings, window, document, restoring, receptionPanel, newGame);
  StartTable();
}

void SchafkopfTableViewWin::RegroupControls() {
  RefreshItems({141, 131, 130, 145, 135, 136, 137, 138, 146, 147, 133, 140, 142, 144, 143, 114, 115, 116, 139});
}

void SchafkopfTableViewWin::FillGameCombo(uint32_t kind) {
  if (window_ == 0 || schafGame_ == nullptr) return;
  const host::WindowId combo = host::GetDialogItem(window_, gameComboId_);
  host::ClearEntries(combo);
  size_t row = 0;
  auto add = [&](int code) {
    if (row >= gameChoiceCodes_.size()) return;
    host::AddEntry(combo, ComboRowText(code));
    gameChoiceCodes_[row++] = int16_t(code);
  };
  const platform::SchafkopfRules rules = schafGame_->Rules();
  if (rules.RuleSet() != 2) {
    add(15);
    return;
  }
  add(-1);
  int v = kind != 0 ? SchafkopfGameRank(kind) : 200;
  int16_t list[4] = {-1, -1, -1, -1};
  int16_t fallback = 0;
  // A seat that must play its compulsory solo is offered no Rufspiel.
  const bool compulsory = schafGame_->forcedSolo != 0 && schafGame_->highestBidder == 0;
  if ((schafGame_->highestBidder == -1 || schafGame_->highestBidder == 0) && v == 200 && !compulsory &&
      schafGame_->CallableSuits(0, list, &fallback) && schafGame_->BidAnswer(0) != schafkopf::kAnswerFinal)
    add(2);
  const bool tout = rules.I16(platform::SchafkopfRules::kToutAllowed) != 0 && v >= 30;
  if (tout) add(3);
  if (v >= 30 && v <= 56) v -= 30;
  const uint32_t bits = uint32_t(rules.I32(platform::SchafkopfRules::kChoosableGameKinds));
  if (tout)
    for (const ComboRow& r : kComboRows)
      if (bits & r.bit) add(r.toutCode);
  for (const ComboRow& r : kComboRows)
    if ((bits & r.bit) && v > r.soloCode) add(r.soloCode);
  if (v >= 16 && (bits & 128)) add(26);
}

void SchafkopfTableViewWin::UpdateSuitButtons(int value) {
  const int code = value >= 1 && value <= 28 ? gameChoiceCodes_[size_t(value - 1)] : -1;
  SchafkopfTableView::UpdateSuitButtons(code);
}

}  // namespace ui
