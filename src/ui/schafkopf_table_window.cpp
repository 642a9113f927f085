// The Schafkopf table window: dialog 1508 in window slot 0 with its
// SchafkopfTableViewWin, the window procedure that hands the view its
// mouse, keys, buttons and menu commands, and the Windows class's own
// parts: the game combo box with its row codes, dragging a card with an
// inverted frame, the relayout of the dialog items and the quit after a
// series.
#include "ui/schafkopf_table_window.h"

#include <memory>

#include "host/message_box.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/keys.h"
#include "host/messages.h"
#include "host/resource_types.h"
#include "host/window.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/input.h"
#include "platform/ports.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/info_windows.h"
#include "ui/schafkopf_table_view.h"
#include "ui/four_player_table_window.h"
#include "ui/skat_table_window.h"

namespace ui {

namespace {

// Window messages reach the view through the table slot, so a message for a window that does not
// hold a SchafkopfTableViewWin there falls to EmptyTableProc. The others are recorded, offered to
// the shared four-player handling, and what is left is treated here as a destroy or a command. On
// the view's side FillGameCombo writes the combo box and gameChoiceCodes_ together, so that
// UpdateSuitButtons can turn a row number back into a game code. A drag starts in DragCard, moves
// in MouseEvent and ends in the base class's PlayCardAt, with dragging_, dragPlace_ and the two
// points as its shared state.
SchafkopfTableViewWin* ViewOf(host::WindowId window) {
  if (window == 0 || WindowTable[kSlotTable] != window) return nullptr;
  return dynamic_cast<SchafkopfTableViewWin*>(WindowObjectTable[kSlotTable]);
}

intptr_t OnCommand(host::WindowId window, SchafkopfTableViewWin* view, uintptr_t wParam) {
  const int id = FourPlayerCommandOf(host::LowWord(wParam));
  const int notification = host::HighWord(wParam);
  // The combo box (139) lies inside the range 130 to 150 and has to be left out here, because its
  // command counts for one notification alone, which is tested further down.
  if ((id >= 114 && id <= 116) || (id >= 130 && id <= 150 && id != kItemSkGameCombo)) {
    view->Command(id);
    if (id == kItemFpNextGame) RedrawWindows(true, true);
    return 1;
  }
  if (id == kItemSkGameCombo) {
    // Other notifications of the combo box are answered with 1 as well, so they do not travel on
    // to the common handlers as if they were button presses.
    if (notification == host::kComboSelEndOk) view->Command(id);
    return 1;
  }
  // The four announcement commands follow one another, so the distance from the first is the
  // doubling level: the third command gives 2. A doubling that is refused just beeps, and the
  // command still counts as handled.
  if (id >= kCmdFpAnnounceFirst && id <= kCmdFpAnnounceFirst + 3) {
    if (!view->AnnounceDoubling(id - kCmdFpAnnounceFirst)) host::Beep();
    return 1;
  }
  const intptr_t common = CommonFourPlayerCommand(view, id);
  // A negative answer means that the common handler did not take the command; 0 or more is already
  // the final result.
  if (common >= 0) return common;
  return TableOtherCommand(view, id) ? 1 : 0;
}

}  // namespace

SchafkopfTableViewWin* CurrentSchafkopfTable() { return ViewOf(TableWindow); }

intptr_t SchafkopfTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  SchafkopfTableViewWin* view = ViewOf(window);
  if (view == nullptr) return EmptyTableProc(window, message, wParam, lParam);
  PreDispatchTableMessage(window, message);
  // Recording stands before the shared handler, which may answer the message and return early.
  platform::RecordEvent(window, message, wParam, lParam);
  intptr_t answer = 0;
  if (CommonFourPlayerMessage(window, view, message, wParam, lParam, answer)) return answer;
  switch (message) {
    case host::kMsgDestroy: {
      CloseTableChildWindows(window, view);
      if (WindowCommands().disconnectServer) WindowCommands().disconnectServer();
      RestoreDoppelkopfAnnouncementTexts();
      platform::ReleasePortDC(window);
      return 0;
    }
    case host::kMsgCommand:
      return OnCommand(window, view, wParam);
    default:
      return 0;
  }
}

host::WindowId OpenSchafkopfTableWindow(schafkopf::SchafkopfGame* game, platform::Preferences* settings,
                                         host::WindowId parent, bool newGame, bool restoring,
                                         TableView* receptionPanel, SchafkopfTableViewWin* givenView) {
  return OpenFourPlayerTableWindow(kSchafkopfDialog, SchafkopfTableProc, game, settings, parent, newGame, restoring,
                                   receptionPanel, givenView);
}

// ---- the Windows class ----------------------------------------------------------

namespace {

// One game in its Tout and its plain form. The bit is tested against the rules' choosable games,
// and the codes go into gameChoiceCodes_.
struct ComboRow {
  uint32_t bit;
  int toutCode;
  const char* toutText;
  int soloCode;
  const char* soloText;
};

// The order of the rows is the order in the combo box. The plain code is 11 above the Tout code (4
// and 15, 14 and 25) and also serves as the rank in the bidding comparison. A hex escape takes in
// all hex digits after it, so \xF6 works here because an n follows; before a letter from a to f
// the literal would have to be split.
constexpr ComboRow kComboRows[11] = {
    {4, 4, "Farbsolo Tout", 15, "Farbsolo"},
    {8, 5, "Bubensolo Tout", 16, "Bubensolo"},
    {16, 6, "Damensolo Tout", 17, "Damensolo"},
    {2048, 7, "K\xF6nigsolo Tout", 18, "K\xF6nigsolo"},
    {1024, 8, "Buben-Damensolo Tout", 19, "Buben-Damensolo"},
    {256, 9, "Buben-K\xF6nigsolo Tout", 20, "Buben-K\xF6nigsolo"},
    {512, 10, "Damen-Bubensolo Tout", 21, "Damen-Bubensolo"},
    {4096, 11, "D-B-K-Solo Tout", 22, "D-B-K-Solo"},
    {32, 12, "Farb-Bubensolo Tout", 23, "Farb-Bubensolo"},
    {64, 13, "Farb-Damensolo Tout", 24, "Farb-Damensolo"},
    {2, 14, "reines Farbsolo Tout", 25, "reines Farbsolo"},
};

}  // namespace

SchafkopfTableViewWin::SchafkopfTableViewWin() {
  dragging_ = 0;
  // The array's own initial value is 0, which is not the "no game" mark, so the rows are set to -1
  // before the first filling.
  gameChoiceCodes_.fill(-1);
}

void SchafkopfTableViewWin::Init(schafkopf::SchafkopfGame* game, platform::Preferences* settings,
                                 host::WindowId window, void* document, bool restoring, TableView* receptionPanel,
                                 bool newGame) {
  SchafkopfTableView::Init(game, settings, window, document, restoring, receptionPanel, newGame);
  StartTable();
}

void SchafkopfTableViewWin::StartTable() {
  // The start draws on the table's port, and the caller's port is put back afterwards. IsWindow is
  // asked because the previous window may be gone by then.
  const host::WindowId previous = platform::CurrentPortWindow();
  if (window_ != 0) platform::SetCurrentPort(window_);
  SchafkopfTableView::StartTable();
  if (previous != 0 && host::IsWindow(previous)) platform::SetCurrentPort(previous);
}

void SchafkopfTableViewWin::Key(int key) {
  if (MainWindow != 0 && host::GetActiveWindow() != MainWindow) host::SetActiveWindow(MainWindow);
  SchafkopfTableView::Key(key);
}

void SchafkopfTableViewWin::RegroupControls() {
  if (window_ == 0) return;
  for (int id : {141, 131, 130, 145, 135, 136, 137, 138, 146, 147, 133, 140, 142, 144, 143, 114, 115, 116, 139}) {
    if (!host::IsItemVisible(window_, id)) continue;
    const host::WindowId item = host::GetDialogItem(window_, id);
    if (item != 0) host::InvalidateRect(item, nullptr, false);
  }
  // The visible items were just marked for repaint one by one. Dropping the table window's own
  // pending repaint keeps a full Draw from following.
  host::ValidateRect(window_, nullptr);
}

void SchafkopfTableViewWin::ShowFinalStanding() {
  SchafkopfTableView::ShowFinalStanding();
  if (platform::RoomsMode == 0) platform::RequestQuit();
}

// The list is built from the rank of the game to outbid, where a lower rank wins. At most 26 rows
// arise: the empty row, Rufspiel, Sie, 11 Tout games, 11 plain games and Betteln, which fits the
// 28 codes.
void SchafkopfTableViewWin::FillGameCombo(uint32_t kind) {
  if (window_ == 0 || schafGame_ == nullptr) return;
  const host::WindowId combo = host::GetDialogItem(window_, gameComboId_);
  host::ClearEntries(combo);
  size_t row = 0;
  auto add = [&](const char* text, int code) {
    if (row >= gameChoiceCodes_.size()) return;
    host::AddEntry(combo, text);
    // The code is stored at the index of the entry just added; an entry added past this helper
    // would shift the codes against the rows.
    gameChoiceCodes_[row++] = int16_t(code);
  };
  const platform::SchafkopfRules rules = schafGame_->Rules();
  if (rules.RuleSet() != 2) {
    add("Farbsolo", 15);
    return;
  }
  add("***", -1);
  // Without a game to outbid, v is 200, which passes each of the comparisons below.
  int v = kind != 0 ? SchafkopfGameRank(kind) : 200;
  int16_t list[4] = {-1, -1, -1, -1};
  int16_t fallback = 0;
  // A seat that must play its compulsory solo is offered no Rufspiel.
  const bool compulsory = schafGame_->forcedSolo != 0 && schafGame_->highestBidder == 0;
  if ((schafGame_->highestBidder == -1 || schafGame_->highestBidder == 0) && v == 200 && !compulsory &&
      schafGame_->CallableSuits(0, list, &fallback) && schafGame_->BidAnswer(0) != schafkopf::kAnswerFinal)
    add("Rufspiel (mit Partner)", 2);
  // A rank below 30 means that a Tout already leads, and then no Tout is offered.
  const bool tout = rules.I16(platform::SchafkopfRules::kToutAllowed) != 0 && v >= 30;
  if (tout) add("Sie", 3);
  // Ranks 30 to 56 are brought down to the scale of the plain codes. Rank 47 becomes 17, so
  // Farbsolo (15) and Bubensolo (16) are offered, but Damensolo (17) is not, since an equal rank
  // does not outbid. The 200 stays as it is.
  if (v >= 30 && v <= 56) v -= 30;
  const uint32_t bits = uint32_t(rules.I32(platform::SchafkopfRules::kChoosableGameKinds));
  if (tout)
    for (const ComboRow& r : kComboRows)
      if (bits & r.bit) add(r.toutText, r.toutCode);
  for (const ComboRow& r : kComboRows)
    if ((bits & r.bit) && v > r.soloCode) add(r.soloText, r.soloCode);
  if (v >= 16 && (bits & 128)) add("Betteln", 26);
}

void SchafkopfTableViewWin::UpdateSuitButtons(int value) {
  // The value is a row counted from 1, so 3 reads index 2; anything outside 1 to 28 becomes -1.
  // The base class gets the game code, not the row.
  const int code = value >= 1 && value <= 28 ? gameChoiceCodes_[size_t(value - 1)] : -1;
  SchafkopfTableView::UpdateSuitButtons(code);
}

void SchafkopfTableViewWin::DrawDragFrame(const host::Point& offset) {
  if (window_ == 0 || dragPlace_ < 1 || dragPlace_ > 12) return;
  host::DrawContext& dc = host::GetDrawContext(window_);
  const host::RasterMode mode = dc.rasterMode();
  // In this mode drawing inverts the pixels, so a second call with the same offset wipes the frame
  // out. Calls must therefore come in pairs with equal offsets.
  dc.SetRasterMode(host::RasterMode::Not);
  dc.FrameRect(cardRects_[size_t(dragPlace_ - 1)].Offset(offset.x, offset.y), host::kBlack, 2);
  dc.SetRasterMode(mode);
  host::InvalidateRect(window_, nullptr, false);
  host::ValidateRect(window_, nullptr);
}

void SchafkopfTableViewWin::DragCard(int x, int y, int place) {
  if (phase_ != kPhasePlaying) {
    SchafkopfTableView::PlayCardAt(x, y, place, false);
    return;
  }
  // While the table waits for "continue", a card can be picked up only if the local seat leads the
  // next trick. The continue command then runs before the drag begins; otherwise the press has no
  // effect.
  if (continuePending_) {
    if (schafGame_ == nullptr || !schafGame_->LocalSeatLeadsNext()) return;
    Command(kItemFpContinue);
  }
  dragging_ = 1;
  dragStart_ = dragPoint_ = {x, y};
  dragPlace_ = int16_t(place);
  dragMoved_ = false;
  // This first frame at offset 0 is the one that the next move or the release wipes out.
  DrawDragFrame({0, 0});
}

void SchafkopfTableViewWin::MouseEvent(int x, int y, bool doubleClick, uint32_t message) {
  if (!dragging_) {
    if (message == host::kMsgLButtonDown) Click(x, y, doubleClick);
    return;
  }
  if (message == host::kMsgMouseMove) {
    // The old frame is removed with the old dragPoint_ before the point changes; after that its
    // place would no longer be known.
    DrawDragFrame({dragPoint_.x - dragStart_.x, dragPoint_.y - dragStart_.y});
    dragPoint_ = {x, y};
    DrawDragFrame({dragPoint_.x - dragStart_.x, dragPoint_.y - dragStart_.y});
    dragMoved_ = true;
  } else if (message == host::kMsgLButtonUp) {
    DrawDragFrame({dragPoint_.x - dragStart_.x, dragPoint_.y - dragStart_.y});
    dragging_ = 0;
    const host::Rect dropped = cardRects_[size_t(dragPlace_ - 1)].Offset(x - dragStart_.x, y - dragStart_.y);
    // A press and release without a move passes false, even if the card's place touches the trick
    // place. A moved card counts as played when its shifted rectangle meets trickRects_[2].
    const bool play = dragMoved_ && dropped.Intersects(trickRects_[2]);
    SchafkopfTableView::PlayCardAt(x, y, dragPlace_, play);
  }
}

}  // namespace ui
