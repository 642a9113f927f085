/*
 * Opens and runs the small card windows beside a table: the last trick, a player's open cards and
 * the tally of played cards. A show function brings a window to the front or creates its dialog;
 * the dialog procedure then picks a view by the table's game kind, enters window and view in the
 * shared slot tables, and sizes and places the window. Later paints and clicks reach the view
 * through those tables, while typed characters go on to the table's view. The views keep no copy
 * of the cards and read them from the game or its document at each draw.
 */
#include "ui/info_windows/card_windows.h"

#include <string>

#include "game/game_document.h"
#include "game/skat_codes.h"
#include "game/skat_game.h"
#include "host/draw.h"
#include "host/messages.h"
#include "host/window.h"
#include "media/picture_set.h"
#include "platform/controls.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/string_list.h"
#include "platform/core/text_utils.h"
#include "platform/input.h"
#include "platform/ports.h"
#include "skat_player/situation_primitives.h"
#include "ui/info_windows/info_window_support.h"
#include "ui/info_windows/four_player_windows.h"
#include "ui/info_windows/info_windows.h"
#include "ui/skat_table/skat_table_view.h"

namespace ui {

using platform::Preferences;

namespace {

// Text faces (bold 1, italic 2, underline 4).
constexpr int16_t kPlain = 0;
constexpr int16_t kBold = 1;
constexpr int16_t kItalic = 2;
constexpr int16_t kUnderline = 4;

// Null settings read as 0, so callers can test an option without a check of their own.
int16_t Option(const Preferences* settings, int offset) {
  return settings != nullptr ? settings->I16(offset) : 0;
}

// Keeps the size of the rectangle and moves its top left corner to x, y.
host::Rect AtOrigin(const host::Rect& r, int x, int y) { return host::Rect::FromSize(x, y, r.Width(), r.Height()); }

// The seat whose open-cards window is being made.
int pendingOpenSeat = 1;

// Seats other than 1 and 2, seat 0 included, share the third slot.
int OpenCardsSlotOfSeat(int seat) {
  if (seat == 1) return kSlotOpenCards1;
  if (seat == 2) return kSlotOpenCards2;
  return kSlotOpenCards3;
}

// Every window keeps its slot in its window data (slot + 1), so that its
// destruction saves the right placement even after the tables forgot it.
void RememberSlot(host::WindowId window, int slot) { host::SetWindowData(window, slot + 1); }
// Stored values are slot + 1, so 0 means nothing has been stored yet and the fallback applies;
// slot 0 itself would be stored as 1.
int SlotOf(host::WindowId window, int fallback) {
  const intptr_t data = host::GetWindowData(window);
  return data > 0 ? int(data - 1) : fallback;
}

game::CardGame* TableGame() {
  TableView* table = info::TableViewInSlot0();
  return table != nullptr ? table->game() : nullptr;
}

// The four-player games: Doppelkopf (1) and Schafkopf (2).
bool FourPlayerTable() {
  const int kind = info::TableGameKindOfView();
  return kind == 1 || kind == 2;
}

// The cast gives null for another game and also when the table has no game, so one null check
// covers both.
game::SkatGame* TableSkatGame() {
  TableView* table = info::TableViewInSlot0();
  return table != nullptr ? dynamic_cast<game::SkatGame*>(table->game()) : nullptr;
}

// The table's own settings come first; the program's settings serve when there is no table or it
// has none.
Preferences* TableSettings() {
  TableView* table = info::TableViewInSlot0();
  if (table != nullptr && table->settings() != nullptr) return table->settings();
  return platform::ProgramSettings();
}

// BeginPaint and EndPaint run even without a view, because a paint request stays pending until
// they have run. The port is bound to the paint context only between the two drawing calls, so
// drawing belongs inside them.
void PaintWith(host::WindowId window, WindowController* view, bool erase, const host::Rect& drawRect) {
  host::DrawContext& dc = host::BeginPaint(window);
  platform::BeginDrawingToDC(&dc);
  if (erase) platform::EraseRect(host::GetClientRect(window));
  if (view != nullptr) view->Draw(drawRect);
  platform::EndDrawingToDC();
  host::EndPaint(window);
}

// Passes a typed character to the table, so its keys keep working while a card window has the
// focus. The cast to one unsigned byte keeps codes above 127 positive.
void TableKey(uintptr_t character) {
  if (WindowController* table = WindowObjectTable[kSlotTable]) table->Key(int(uint8_t(character)));
}

// The handling the three card windows share; answers -1 for a message
// that the caller handles.
intptr_t CommonCardWindowMessage(host::WindowId window, int slot, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam) {
  // The slot may already belong to another window or be empty; the view counts as this window's
  // own just when the window table still names it.
  WindowController* view = WindowTable[size_t(slot)] == window ? WindowObjectTable[slot] : nullptr;
  switch (message) {
    case host::kMsgActivateApp:
      if (wParam != 0 && view != nullptr) view->InvalidateWindow();
      return 0;
    case host::kMsgCommand:
      if (host::LowWord(wParam) == 2) {
        // Closing goes by slot, not by window handle.
        info::CloseInfoWindow(slot, true);
        return 1;
      }
      return 0;
    case host::kMsgDestroy:
      // The placement is saved under the slot the caller passed, which does not depend on the slot
      // tables still being filled.
      SaveWindowPlacement(window, slot);
      platform::ReleasePortDC(window);
      return 0;
    case host::kMsgMouseMove:
    case host::kMsgLButtonDown:
    case host::kMsgLButtonUp:
    case host::kMsgLButtonDblClk: {
      const host::Point p = host::UnpackPoint(lParam);
      // Moves, presses and releases all arrive as a Click with false; just the double click passes
      // true.
      if (view != nullptr) view->Click(p.x, p.y, message == host::kMsgLButtonDblClk);
      return 0;
    }
    default:
      // Real answers here are 0 or 1, so a negative value can mean "not handled"; the procedures
      // turn it into 0.
      return -1;
  }
}

}  // namespace

// --- Last trick --------------------------------------------------------------

game::SkatGame* LastTrickView::skat() const { return dynamic_cast<game::SkatGame*>(game_); }

// Entries are read by seat number in Draw. The fourth stays 0 for this three-player game, and
// without a Skat game all four are 0, which draws as empty places.
void LastTrickView::GetTrickCards(std::array<int16_t, 4>& cards) {
  cards.fill(0);
  if (game::SkatGame* g = skat()) {
    int c0 = 0, c1 = 0, c2 = 0;
    g->GetLastTrick(c0, c1, c2);
    cards = {int16_t(c0), int16_t(c1), int16_t(c2), 0};
  }
}

// Seats from left to right: seat 0 stands in the middle between 1 and 2. The -1 fills the unused
// fourth place, which Draw would skip.
void LastTrickView::GetSeatOrder(std::array<int16_t, 4>& order) { order = {1, 0, 2, -1}; }

int LastTrickView::TrickLeader() { return skat() != nullptr ? skat()->previousLeader() : -1; }

int LastTrickView::TrickWinner() { return skat() != nullptr ? skat()->lastLeader() : -1; }

// Works for three seats: the leader is first, the seat directly before the leader is last, and the
// one left over is second. For leader 1, the seat whose next seat is 1 gets "3.".
const char* LastTrickView::PlayOrderMark(int seat, int leader) {
  if (seat == leader) return "1.";
  if (game::NextSeat(seat) == leader) return "3.";
  return "2.";
}

void LastTrickView::DrawPlayOrder(int seat, int leader) { platform::DrawStringAtPen(PlayOrderMark(seat, leader)); }

void LastTrickView::GetContentRect(host::Rect& rect) {
  const int n = SeatCount();
  if (settings_ == nullptr) {
    rect = {};
    return;
  }
  const host::Rect first = settings_->CardPictureRect();
  const host::Rect small = settings_->SmallCardPictureRect();
  // Columns are as wide as a normal card even when small cards are shown, with 5 pixels around and
  // between them: three cards of 70 need 3 * 70 + 4 * 5 = 230. The extra height holds the line of
  // names.
  const int width = n * first.Width() + (n + 1) * 5;
  const int height = Option(settings_, Preferences::kTinyCards) != 0 ? small.Height() + 21 : first.Height() + 30;
  rect = {0, 0, width, height};
}

void LastTrickView::Draw(const host::Rect&) {
  if (settings_ == nullptr) return;
  const int leader = TrickLeader();
  std::array<int16_t, 4> order{};
  std::array<int16_t, 4> cards{};
  GetSeatOrder(order);
  GetTrickCards(cards);
  const bool small = Option(settings_, Preferences::kTinyCards) != 0;
  // Must be set before the cards are drawn and must agree with the rectangles chosen below.
  setSmallCards(small);
  host::Rect column = AtOrigin(settings_->CardPictureRect(), 5, 5);
  host::Rect smallRect{};
  if (small) {
    smallRect = AtOrigin(settings_->SmallCardPictureRect(), 0, 5);
    // The column keeps its normal width but ends by the small card's height. For a small card 60
    // high, its lower edge is at 65, column.bottom becomes 60 and the name's baseline is 76, which
    // fits the content height of 81.
    column.bottom = smallRect.bottom - 5;
  }
  platform::SetTextFont(3);
  platform::SetTextSize(settings_->RoomSize() == kRoomMedium ? 10 : 9);
  for (int i = 0; i < SeatCount(); ++i) {
    const int seat = order[size_t(i)];
    // Skips the step to the next column as well, so an unused place takes up no room.
    if (seat < 0) continue;
    host::Rect cardRect = column;
    if (small) {
      // Centres the small card in the wider column: 40 in 70 starts 15 pixels in.
      cardRect = AtOrigin(smallRect, column.left + (column.Width() - smallRect.Width()) / 2, smallRect.top);
    }
    // A place without a card (no trick closed yet, or the game is over and
    // scored) stays clear: no empty card frame.
    if (cards[size_t(seat)] < 1) EraseArea(cardRect);
    else DrawCardItem(cards[size_t(seat)], cardRect);
    const std::string name = info::PlayerNameOf(game_, seat);
    const int t = platform::StringWidth(name);
    const int y = column.bottom + 16;
    platform::PenMoveTo(int16_t(column.left), int16_t(y));
    // Without a known leader the marks are left out, but the names still appear.
    if (leader >= 0) DrawPlayOrder(seat, leader);
    platform::PenMoveTo(int16_t(column.left + (column.Width() - t) / 2), int16_t(y));
    // The trick's winner is underlined. The face is reset right after the name, so the next
    // column's mark and name start plain.
    if (seat == TrickWinner()) platform::SetTextFace(kUnderline);
    platform::DrawStringAtPen(name.c_str());
    platform::SetTextFace(kPlain);
    column = column.Offset(column.Width() + 5, 0);
  }
}

// The window system adds its frame around this client area (the callers
// size the window with OuterRectForClient).
void SkatLastTrickView::GetContentRect(host::Rect& rect) { LastTrickView::GetContentRect(rect); }

// --- Open cards ----------------------------------------------------------------

void OpenCardsView::Init(game::SkatGame* game, int seat, platform::Preferences* settings, SkatTableView* tableView,
                         int cardCount) {
  // Attached without a window, since the dialog procedure sets it afterwards. The seat and the
  // table view must be stored before PrepareHand, which reads both.
  Attach(game, settings, 0, nullptr);
  seat_ = int16_t(seat);
  tableView_ = tableView;
  cardCount_ = int16_t(cardCount);
  PrepareHand();
}

// Brings the game's hand for this seat into the order the table shows, sorted or as fetched. Seats
// outside 0 to 2 are ignored.
void OpenCardsView::PrepareHand() {
  auto* g = dynamic_cast<game::SkatGame*>(game_);
  if (g == nullptr || seat_ < 0 || seat_ > 2) return;
  if (tableView_ != nullptr && tableView_->sortedDisplay()) {
    g->SortHandForDisplay(seat_);
  } else {
    g->FetchHand(seat_);
  }
}

// One overlapping row is used for big cards; tiny cards take precedence when both options are set,
// as they do in ChosenCardRect.
OpenCardsView::Layout OpenCardsView::ChosenLayout() const {
  if (Option(settings_, Preferences::kTinyCards) == 0 && Option(settings_, Preferences::kBigOwnCards) != 0) {
    return Layout::OneRow;
  }
  return Layout::TwoRows;
}

// The order of the tests is the precedence: tiny, then big, then the room size, where room size 0
// also gets the small picture. Sizing and drawing both use this rectangle, so they stay in step.
host::Rect OpenCardsView::ChosenCardRect() const {
  if (settings_ == nullptr) return {};
  if (Option(settings_, Preferences::kTinyCards) != 0) return settings_->SmallCardPictureRect();
  if (Option(settings_, Preferences::kBigOwnCards) != 0) return settings_->BigCardPictureRect();
  if (settings_->RoomSize() != 0) return settings_->CardPictureRect();
  return settings_->SmallCardPictureRect();
}

void OpenCardsView::GetContentRect(host::Rect& rect) {
  const host::Rect card = ChosenCardRect();
  const int w = card.Width();
  const int h = card.Height();
  const int n = cardCount_;
  if (ChosenLayout() == Layout::TwoRows) {
    // One pixel surrounds and separates the cards: ten cards of 40 by 60 give 41 * 5 + 1 = 206
    // wide and 2 * 60 + 3 = 123 high.
    rect = {0, 0, (w + 1) * (n / 2) + 1, 2 * h + 3};
  } else {
    // Each card after the first shows a strip of 8/18 of its width plus one pixel. For ten cards
    // 72 wide the strip is 32 + 1, so the width is 32 * 9 + 72 + 10 + 1 = 371. The division comes
    // before the multiplication by n - 1, and DrawHandCards rounds the same way.
    rect = {0, 0, ((8 * w) / 18) * (n - 1) + w + n + 1, h + 2};
  }
}

void OpenCardsView::Draw(const host::Rect&) {
  auto* g = dynamic_cast<game::SkatGame*>(game_);
  if (g == nullptr || settings_ == nullptr || seat_ < 0 || seat_ > 2) return;
  // Repeated at each draw, so a change of the table's sorting takes effect with the next paint.
  PrepareHand();
  uint8_t hand[10] = {};
  g->GetHand(hand, seat_);
  // The buffer holds ten cards, so a larger count is cut to ten before it is used as an index
  // limit.
  DrawHandCards(hand, cardCount_ > 10 ? 10 : cardCount_);
}

void OpenCardsView::DrawHandCards(const uint8_t* hand, int n) {
  setSmallCards(Option(settings_, Preferences::kTinyCards) != 0);
  setFullSize(Option(settings_, Preferences::kBigOwnCards) != 0);
  const host::Rect card = ChosenCardRect();
  const int w = card.Width();
  const int h = card.Height();
  host::Rect r = AtOrigin(card, 1, 1);
  if (ChosenLayout() == Layout::TwoRows) {
    // The second half of the hand lies under the first: with ten cards, card 0 is above card 5 and
    // card 4 above card 9. Empty entries are passed on too, so the other cards keep their places.
    for (int i = 0; i < n / 2; ++i) {
      DrawCardItem(hand[i], r);
      r = r.Offset(0, h + 1);
      DrawCardItem(hand[i + n / 2], r);
      r = r.Offset(w + 1, -(h + 1));
    }
    return;
  }
  host::Rect last = r;
  bool drawn = false;
  for (int i = 0; i < n; ++i) {
    // Played cards leave no gap in the single row; the ones behind them move up.
    if (hand[i] == 0) continue;
    DrawCardItem(hand[i], r);
    last = r;
    drawn = true;
    r = r.Offset((8 * w) / 18 + 1, 0);
  }
  // The open-cards window is painted without erasing its background first. When the row has become
  // shorter, the rest of the former last card would stay visible, so one card width to the right
  // of the new last card is cleared.
  const int left = (drawn ? last.left : 1) + w;
  EraseArea(host::Rect::FromSize(left, 1, w, h));
}

// Two pixels of margin inside the frame, which the window system adds.
void SkatOpenCardsView::GetContentRect(host::Rect& rect) {
  OpenCardsView::GetContentRect(rect);
  rect.right += 2;
  rect.bottom += 2;
}

// --- All played cards -------------------------------------------------------------

game::SkatGame* PlayedCardsView::skat() const { return dynamic_cast<game::SkatGame*>(game_); }

// Text position of a column counted from 1: column 1 is at 65 and column 8 at 275. Other numbers
// give 0.
int PlayedCardsView::ColumnX(int k) { return k >= 1 && k <= 8 ? 35 + 30 * k : 0; }

// Kind 0 counts as Null here only once a game has been announced; before that the suit layout
// applies.
bool PlayedCardsView::NullLayout() {
  game::SkatGame* g = skat();
  return g != nullptr && g->hasSituation() && g->gameAnnounced() != 0 && g->situation().kind == 0;
}

void PlayedCardsView::DrawSuitLabels(const host::Rect& rect) {
  platform::SetTextFont(3);
  platform::SetTextSize(10);
  const bool german = media::GermanSuitsFlag != 0 && platform::EnglishBuild == 0;
  // Rows are 20 pixels high below a 12 pixel heading: the third suit has its line at 52 and its
  // text at 68. TrickNumberPosition uses the same 28 + 20 per row.
  for (int s = 0; s < 4; ++s) {
    info::LineFromTo(rect.left, rect.top + 12 + 20 * s, rect.right - 1, rect.top + 12 + 20 * s);
    info::TextAt(rect.left + 5, rect.top + 28 + 20 * s,
                 platform::GetIndString(1501, int16_t(german ? 161 + s : 11 + s)));
  }
}

std::string PlayedCardsView::ColumnHeading(int k) {
  if (k < 1 || k > 8) return {};
  const bool english = platform::EnglishBuild != 0;
  const bool german = media::GermanSuitsFlag != 0 && !english;
  const char* jack = english ? " J" : german ? " U" : " B";
  const char* queen = english ? " Q" : german ? " O" : " D";
  const char* ace = english ? "Ace" : "As";
  // The order must match the card's remainder by 8 in TrickNumberPosition. The eighth card of a
  // suit has remainder 0 and so stands first: the jack in the suit layout, the ace in the Null
  // layout.
  const std::array<const char*, 8> suitLayout = {jack, " 7", " 8", " 9", queen, " K", "10", ace};
  const std::array<const char*, 8> nullLayout = {ace, " 7", " 8", " 9", "10", jack, queen, " K"};
  return (NullLayout() ? nullLayout : suitLayout)[size_t(k - 1)];
}

void PlayedCardsView::DrawColumnHeadings(const host::Rect& rect) {
  DrawSuitLabels(rect);
  for (int k = 1; k <= 8; ++k) info::TextAt(rect.left + ColumnX(k), rect.top + 10, ColumnHeading(k));
  // The lines stand 10 pixels left of the headings, the first at 55 closing off the suit labels.
  for (int k = 0; k < 8; ++k) {
    info::LineFromTo(rect.left + 55 + 30 * k, rect.top, rect.left + 55 + 30 * k, rect.bottom - 1);
  }
}

host::Point PlayedCardsView::TrickNumberPosition(int card, const host::Rect& rect) {
  game::SkatGame* g = skat();
  // In a Null game the card is renumbered first, so that its remainder points to the column of the
  // Null headings.
  if (g != nullptr && g->hasSituation() && g->situation().kind == 0 && card > 0) {
    card = skat_player::ToNullOrder(uint8_t(card));
  }
  if (card <= 0 || card > 32) return {-1, -1};
  // Subtracting 1 keeps the eighth card in its own suit: card 16 gives row 1 and column 0, so y is
  // 48 from the top, while card 17 starts row 2 in column 1.
  const int suit = (card - 1) / 8;
  return {rect.left + 62 + ColumnWidth() * (card & 7), rect.top + 28 + 20 * suit};
}

void PlayedCardsView::DrawTrickNumber(int card, int number, const host::Rect& rect) {
  const host::Point at = TrickNumberPosition(card, rect);
  // A negative x marks a card without a place, such as card 0, and nothing is drawn for it.
  if (at.x < 0) return;
  info::TextAt(at.x, at.y, platform::NumberToText(number));
}

void SkatPlayedCardsView::Init(game::SkatGame* game, host::WindowId window, platform::Preferences* settings) {
  Attach(game, settings, window, nullptr);
  // Starts as the suit layout, so the first paint of an announced Null game clears the area.
  nullLayout_ = 0;
  document_ = GetDocument();
}

// Null when the game is not a recorded one; the card readers below then answer 0, and TrickWinner
// answers -1, which matches no seat.
game::GameDocument* SkatPlayedCardsView::GetDocument() {
  auto* recorded = dynamic_cast<game::RecordedSkatGame*>(game_);
  return recorded != nullptr ? recorded->document() : nullptr;
}

int SkatPlayedCardsView::SkatCard(int i) { return document_ != nullptr ? document_->deal().skatCard(i) : 0; }

// Tricks count from 0 in this class and from 1 in the document, hence t + 1 here and in
// TrickWinner.
int SkatPlayedCardsView::TrickCard(int t, int seat) {
  return document_ != nullptr ? document_->deal().trickCard(t + 1, seat) : 0;
}

int SkatPlayedCardsView::TrickWinner(int t) { return document_ != nullptr ? document_->deal().trickWinner(t + 1) : -1; }

void SkatPlayedCardsView::Draw(const host::Rect& rect) {
  game::SkatGame* g = skat();
  if (g == nullptr || !g->hasSituation()) return;
  // The document may have been replaced since the window opened.
  document_ = GetDocument();
  const bool announced = g->gameAnnounced() != 0;
  const bool null = announced && g->situation().kind == 0;
  // The headings change from the suit layout to the Null layout.
  if (!announced || (null && nullLayout_ == 0)) EraseArea(rect);
  nullLayout_ = null ? 1 : 0;
  DrawColumnHeadings(rect);
  if (!announced) return;
  // The two skat cards are marked with a bold 0 when seat 0 is the declarer; for another declarer
  // they stay unmarked.
  if (g->situation().declarer == 0) {
    platform::SetTextFace(kBold);
    DrawTrickNumber(SkatCard(0), 0, rect);
    DrawTrickNumber(SkatCard(1), 0, rect);
  }
  // The face tells who played the card: seat 0 plain, seat 1 underlined, seat 2 bold and
  // underlined. Italic is added for the card that won the trick, so a winning card of seat 2 has 1
  // + 4 + 2 = 7.
  static constexpr int16_t kSeatFaces[3] = {kPlain, kUnderline, kBold | kUnderline};
  for (int seat = 0; seat < 3; ++seat) {
    for (int t = 0; t < 10; ++t) {
      int16_t face = kSeatFaces[seat];
      if (TrickWinner(t) == seat) face = int16_t(face | kItalic);
      platform::SetTextFace(face);
      DrawTrickNumber(TrickCard(t, seat), t + 1, rect);
    }
  }
  platform::SetTextFace(kPlain);
}

// --- Window procedures --------------------------------------------------------------

intptr_t LastTrickProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  platform::RecordEvent(window, message, wParam, lParam);
  const int slot = kSlotLastTrick;
  switch (message) {
    case host::kMsgInitDialog: {
      platform::SetCurrentPort(window);
      platform::SetTextFont(3);
      RememberSlot(window, slot);
      WindowTable[slot] = window;
      LastTrickView* view = nullptr;
      if (info::TableGameKindOfView() == 0) {
        view = new SkatLastTrickView;
        view->Attach(TableSkatGame(), TableSettings(), window, nullptr);
      } else if (FourPlayerTable()) {
        view = new FourPlayerLastTrickView;
        view->Attach(TableGame(), TableSettings(), window, nullptr);
      }
      // For an unknown game kind the slot holds a null view; the window then paints as an empty
      // area.
      WindowObjectTable[slot] = view;
      if (view != nullptr) {
        host::Rect rect;
        view->GetContentRect(rect);
        // The size comes from the view's content, so the view must be attached to its settings
        // before this, and the window gets its size before it is placed.
        info::SizeToClient(window, rect.Width(), rect.Height());
        info::PlaceInfoWindow(window, slot);
      }
      return 1;
    }
    case host::kMsgPaint:
      PaintWith(window, WindowTable[slot] == window ? WindowObjectTable[slot] : nullptr, true, {});
      return 1;
    case host::kMsgChar:
      TableKey(wParam);
      return 0;
    case host::kMsgCtlColorDialog:
      return host::BrushCode(host::Brush::Solid(host::kWhite));
    default: {
      const intptr_t r = CommonCardWindowMessage(window, slot, message, wParam, lParam);
      return r < 0 ? 0 : r;
    }
  }
}

intptr_t OpenCardsProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  platform::RecordEvent(window, message, wParam, lParam);
  if (message == host::kMsgInitDialog) {
    // Read while the dialog is being created; a later ShowOpenCardsWindow call may overwrite it,
    // so the slot is kept in the window data from here on.
    const int seat = pendingOpenSeat;
    const int slot = OpenCardsSlotOfSeat(seat);
    RememberSlot(window, slot);
    WindowTable[size_t(slot)] = window;
    OpenCardsView* view = nullptr;
    game::CardGame* game = TableGame();
    if (info::TableGameKindOfView() == 0) {
      auto* skat = new SkatOpenCardsView;
      skat->Init(TableSkatGame(), seat, TableSettings(), dynamic_cast<SkatTableView*>(info::TableViewInSlot0()), 10);
      // Init attached the view without a window, so it is supplied here.
      skat->setWindow(window);
      view = skat;
    } else if (FourPlayerTable()) {
      auto* four = new FourPlayerOpenCardsView;
      four->InitFour(game, seat, TableSettings(), window);
      view = four;
    }
    WindowObjectTable[slot] = view;
    if (view != nullptr) {
      host::Rect rect;
      view->GetContentRect(rect);
      info::SizeToClient(window, rect.Width(), rect.Height());
      info::PlaceInfoWindow(window, slot);
      host::SetWindowText(window, info::PlayerNameOf(game, seat));
    }
    platform::SetCurrentPort(window);
    platform::SetTextFont(3);
    return 1;
  }
  // One procedure serves three windows, so the slot comes from the window itself. Messages
  // arriving before the dialog is initialised find no stored slot and use the third.
  const int slot = SlotOf(window, kSlotOpenCards3);
  switch (message) {
    case host::kMsgPaint:
      PaintWith(window, WindowTable[size_t(slot)] == window ? WindowObjectTable[slot] : nullptr, false, {});
      return 1;
    case host::kMsgChar:
      TableKey(wParam);
      return 1;
    default: {
      const intptr_t r = CommonCardWindowMessage(window, slot, message, wParam, lParam);
      return r < 0 ? 0 : r;
    }
  }
}

intptr_t PlayedCardsProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  platform::RecordEvent(window, message, wParam, lParam);
  const int slot = kSlotPlayedCards;
  switch (message) {
    case host::kMsgInitDialog: {
      platform::SetCurrentPort(window);
      platform::SetTextFont(3);
      WindowTable[slot] = window;
      PlayedCardsView* view = nullptr;
      if (info::TableGameKindOfView() == 0) {
        auto* skat = new SkatPlayedCardsView;
        skat->Init(TableSkatGame(), window, TableSettings());
        view = skat;
        // Holds the whole grid: the heading and four rows end at 12 + 4 * 20 = 92, and the eighth
        // column, begun at 265, ends at 295.
        info::SizeToClient(window, 297, 95);
      } else if (info::TableGameKindOfView() == 1) {
        view = new DoppelkopfPlayedCardsView;
        view->Attach(TableGame(), TableSettings(), window, nullptr);
        info::SizeToClient(window, DoppelkopfPlayedCardsView::kWidth, DoppelkopfPlayedCardsView::kHeight);
      } else if (info::TableGameKindOfView() == 2) {
        view = new SchafkopfPlayedCardsView;
        view->Attach(TableGame(), TableSettings(), window, nullptr);
        info::SizeToClient(window, SchafkopfPlayedCardsView::kWidth, SchafkopfPlayedCardsView::kHeight);
      } else {
        info::SizeToClient(window, 297, 95);
      }
      WindowObjectTable[slot] = view;
      info::PlaceInfoWindow(window, slot);
      // From now on every move is the player's and is kept.
      RememberSlot(window, slot);
      return 1;
    }
    case host::kMsgMove:
      // The window data stays 0 until the window has been placed, so moves made during setup do
      // not overwrite the saved placement.
      if (host::GetWindowData(window) > 0) SaveWindowPlacement(window, slot);
      return 0;
    case host::kMsgPaint:
      // This view positions its grid by the rectangle it is given, so it needs the client area,
      // not the empty rectangle the other two windows pass.
      PaintWith(window, WindowTable[slot] == window ? WindowObjectTable[slot] : nullptr, true,
                host::GetClientRect(window));
      return 1;
    case host::kMsgChar:
      TableKey(wParam);
      return 1;
    default: {
      const intptr_t r = CommonCardWindowMessage(window, slot, message, wParam, lParam);
      return r < 0 ? 0 : r;
    }
  }
}

// --- Show operations ---------------------------------------------------------------

void ShowLastTrickWindow() {
  if (WindowObjectTable[kSlotTable] == nullptr) return;
  if (info::FrontIfOpen(kSlotLastTrick)) return;
  info::CreateInfoDialog(kLastTrickDialog, WindowTable[kSlotTable], LastTrickProc);
}

// Answers the window's slot, or -1 when there is no table view. An open window is just brought to
// the front.
int ShowOpenCardsWindow(int seat) {
  if (WindowObjectTable[kSlotTable] == nullptr) return -1;
  const int slot = OpenCardsSlotOfSeat(seat);
  if (info::FrontIfOpen(slot)) return slot;
  // Must be set before the dialog is created, because the procedure reads the seat during
  // initialisation.
  pendingOpenSeat = seat;
  info::CreateInfoDialog(kOpenCardsDialog, MainWindow, OpenCardsProc);
  return slot;
}

int ShowOpenCardsOf(int seat) {
  const Preferences* settings = TableSettings();
  // In play mode 4 the windows of seats 1 and 2 are both opened whatever seat was asked for, and
  // the second one's slot is answered.
  if (settings != nullptr && settings->PlayMode() == 4) {
    ShowOpenCardsWindow(1);
    return ShowOpenCardsWindow(2);
  }
  const int slot = ShowOpenCardsWindow(seat);
  if (slot != -1) {
    if (auto* view = dynamic_cast<OpenCardsView*>(WindowObjectTable[slot])) {
      // A window that was already open may show another seat, as seats 0 and 3 share a slot;
      // setting the seat and invalidating makes it draw the requested hand.
      view->setSeat(seat);
      if (WindowTable[size_t(slot)] != 0) host::InvalidateRect(WindowTable[size_t(slot)], nullptr, true);
    }
  }
  return slot;
}

int ShowOpenCards(int index) { return ShowOpenCardsWindow(index); }

// Closes the played-cards window too. A slot counts as in use when either its window or its view
// is set, so a half-filled slot is cleaned up as well.
void CloseOpenCardsWindows() {
  for (int slot : {int(kSlotOpenCards1), int(kSlotOpenCards2), int(kSlotOpenCards3), int(kSlotPlayedCards)}) {
    if (WindowTable[size_t(slot)] != 0 || WindowObjectTable[slot] != nullptr) info::CloseInfoWindow(slot, true);
  }
}

// Asks for the table's window, not its view, before creating; a window already open comes to the
// front without that test.
void ShowPlayedCardsWindow() {
  if (info::FrontIfOpen(kSlotPlayedCards)) return;
  if (WindowTable[kSlotTable] == 0) return;
  info::CreateInfoDialog(kPlayedCardsDialog, WindowTable[kSlotTable], PlayedCardsProc);
}

}  // namespace ui
