/*
 * Lets the user lay out a deal by hand in a modal dialog, for three hands and a skat or for four
 * hands. pool_ holds the cards still to give out and places_ those already dealt; a move carries
 * one card code from place to place, and 0 marks an empty one. The dialog procedure creates the
 * view that fits the table's game, passes mouse and button messages to it and deletes it on
 * closing. OK hands a complete layout to the game and sets a flag, which the procedure reads
 * before deleting the view and then uses to start the replay.
 */
#include "ui/info_windows/manual_deal.h"

#include <algorithm>
#include <string>

#include "brain/card.h"
#include "doppelkopf/doppelkopf_game.h"
#include "game/skat_codes.h"
#include "game/skat_game.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/messages.h"
#include "host/window.h"
#include "media/picture_set.h"
#include "platform/controls.h"
#include "platform/core/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/input.h"
#include "platform/ports.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/info_windows/info_window_support.h"
#include "ui/info_windows/info_windows.h"
#include "ui/table_view.h"

namespace ui {

using platform::Preferences;

namespace {

constexpr int16_t kLabelList = 1503;
constexpr int16_t kTableList = 1501;
constexpr int kPoolRow = 8;  // places of one suit in the pool

// One number names a place in either array: pool index i is 1 + i, deal index i is 101 + i, and 0
// means no place. With three hands of ten, 101 to 130 are the hands and 131 and 132 the skat.
bool IsPool(int number) { return number >= 1 && number <= ManualDealView::kPlaces; }
bool IsDealPlace(int number) { return number >= 101 && number <= 100 + ManualDealView::kPlaces; }

host::Rect CardAt(const host::Rect& card, int x, int y) { return host::Rect::FromSize(x, y, card.Width(), card.Height()); }

// The client height without the rows of buttons that the layout adds below.
int DealTop(int poolBottom) { return poolBottom + 27; }

}  // namespace

// --- Set-up ---------------------------------------------------------------------

void ManualDealView::Init(game::CardGame* game, platform::Preferences* settings, host::WindowId window,
                          int cardCount, int handCount) {
  Attach(game, settings, window, nullptr);
  game_ = game;
  skat_ = dynamic_cast<game::SkatGame*>(game);
  cardCount_ = int16_t(std::clamp(cardCount, 1, kPlaces));
  handCount_ = int16_t(handCount);
  static constexpr int kTexts[][2] = {{kDealReset, 22}, {kDealOk, 6}, {kDealCancel, 7}};
  for (const auto& t : kTexts) host::SetItemText(window, t[0], platform::GetIndString(kLabelList, int16_t(t[1])));
  // The suit buttons name the suits of the deck on the table, as the
  // tables and the other card windows do: "Schellen" ... "Eicheln" for a
  // German deck, "Karo" ... "Kreuz" otherwise.
  const bool german = media::GermanSuitsFlag != 0 && platform::EnglishBuild == 0;
  for (int s = 0; s < 4; ++s) {
    host::SetItemText(window, kDealKaro + s,
                      german ? platform::GetIndString(kTableList, int16_t(161 + s)) : platform::GetIndString(kLabelList, int16_t(1 + s)));
  }
  if (settings != nullptr) {
    settings->LoadSmallCardPictures();
    picturesLoaded_ = settings->SmallCardPicture(1) != nullptr ? 1 : 0;
    cardRect_ = settings->SmallCardPictureRect();
    // The faces decide the places (a design's back may be cut smaller).
    if (picturesLoaded_ != 0) platform::GetPictureRect(settings->SmallCardPicture(1), &cardRect_);
  }
  // Without usable pictures a 40 by 60 card keeps the layout sums meaningful; Draw still paints
  // nothing while picturesLoaded_ is 0.
  if (cardRect_.Width() <= 0 || cardRect_.Height() <= 0) cardRect_ = {0, 0, 40, 60};
  host::Point narrow, wide;
  WindowSizes(narrow, wide);
  // The wide layout is taken only if the window with its frame stays more than 30 pixels lower
  // than the screen. An outer height of 560 fits a 600 pixel screen, since 560 is below 570; one
  // of 570 does not.
  const host::Rect wideOuter = host::OuterRectForClient({0, 0, wide.x, wide.y}, host::GetStyle(window), false);
  wideLayout_ = wideOuter.Height() < platform::ScreenRect.Height() - 30 ? 1 : 0;
  // Only the three-handed deal is loaded here. The four-player forms keep 12 deck places per seat
  // and load theirs in InitFourPlayer once this set-up is done.
  if (handCount_ == 3 && skat_ != nullptr) LoadDeal(skat_->deck().data());
  shownSuit_ = 0;
  const host::WindowId list = host::GetDialogItem(window, kDealLeaderList);
  if (list != 0) {
    host::ClearEntries(list);
    for (int seat = 0; seat < handCount_; ++seat) {
      std::string name = info::PlayerNameOf(game, seat);
      if (name.empty() && seat == 0) name = "Sie";
      host::AddEntry(list, name);
    }
    const int leader = CurrentLeader();
    host::SetSelection(list, leader >= 0 && leader < handCount_ ? leader : 0);
  }
  LayoutPool();
  LayoutPlaces();
  // The window: the client of the chosen layout with a band for the buttons.
  const host::Point size = wideLayout_ != 0 ? wide : narrow;
  info::SizeToClient(window, size.x, size.y);
  // All four suits are visible at once in this layout, so the buttons that switch between them
  // have no use.
  if (wideLayout_ != 0) {
    for (int id = kDealKaro; id < kDealKaro + 4; ++id) host::ShowItem(window, id, false);
  }
  PlaceButtons(10);
}

int ManualDealView::CurrentLeader() { return skat_ != nullptr && skat_->hasSituation() ? skat_->situation().leader : 0; }

// Falls back to seat 0 when there is no window, no list or no valid selection, so the result can
// be used as a seat without a further check.
int ManualDealView::ChosenLeader() const {
  const host::WindowId list = window_ != 0 ? host::GetDialogItem(window_, kDealLeaderList) : 0;
  const int leader = list != 0 ? host::GetSelection(list) : 0;
  return leader >= 0 && leader < handCount_ ? leader : 0;
}

// Works from the current client width and the items' own sizes, moving them without resizing. It
// can therefore run again with another margin, as InitFourPlayer does after Init has placed
// everything once.
void ManualDealView::PlaceButtons(int margin) {
  if (window_ == 0) return;
  const int right = host::GetClientRect(window_).right;
  auto itemSize = [&](int id) { return host::GetItemRect(window_, id); };
  // The leader list at the top right, the three buttons below it.
  const host::Rect label = itemSize(kDealLeaderLabel);
  const host::Rect combo = itemSize(kDealLeaderList);
  const int columnLeft = right - margin - std::max(combo.Width(), itemSize(kDealOk).Width());
  host::MoveItem(window_, kDealLeaderLabel, host::Rect::FromSize(columnLeft, 4, label.Width(), label.Height()));
  host::MoveItem(window_, kDealLeaderList,
                 host::Rect::FromSize(columnLeft, 4 + label.Height() + 2, combo.Width(), combo.Height()));
  int y = 4 + label.Height() + 2 + combo.Height() + 8;
  for (int id : {int(kDealOk), int(kDealCancel), int(kDealReset)}) {
    const host::Rect button = itemSize(id);
    host::MoveItem(window_, id, host::Rect::FromSize(right - margin - button.Width(), y, button.Width(), button.Height()));
    y += button.Height() + 4;
  }
}

// Both sizes share the width; only the pool's height differs, one row against four. A 40 by 60
// card gives a width of 527, set by the places (5 + 410 + 20 + 82 + 10) and not by the pool (453),
// and heights of 368 narrow and 529 wide.
void ManualDealView::WindowSizes(host::Point& narrow, host::Point& wide) {
  const int w = cardRect_.Width();
  const int h = cardRect_.Height();
  // Ten hand places and the skat beside them; right of the pool the list
  // and the buttons.
  const int placesWidth = 5 + 10 * (w + 1) + 20 + 2 * (w + 1) + 10;
  const int poolWidth = 5 + kPoolRow * (w + 1) + 10 + 110;
  const int width = std::max(placesWidth, poolWidth);
  narrow = {width, DealTop(h + 51) + 3 * (h + 20) - 10};
  wide = {width, DealTop(4 * h + 32) + 3 * (h + 20) - 10};
}

void ManualDealView::PoolArea(host::Rect& rect) {
  const host::Rect client = window_ != 0 ? host::GetClientRect(window_) : host::Rect{};
  const int h = cardRect_.Height();
  if (wideLayout_ != 0) {
    rect = {0, 23, client.right, 4 * h + 32};
  } else {
    rect = {0, 48, client.right, h + 51};
  }
}

// In the narrow layout every row gets the same top, so the four suits lie on the same rectangles.
// Drawing and hit testing must then keep to the range of shownSuit_, or cards of hidden suits
// would show and answer clicks. Places beyond cardCount_ get empty rectangles.
void ManualDealView::LayoutPool() {
  const int w = cardRect_.Width();
  const int h = cardRect_.Height();
  for (int i = 0; i < kPlaces; ++i) {
    const int column = i % kPoolRow;
    const int row = wideLayout_ != 0 ? i / kPoolRow : 0;
    const int top = wideLayout_ != 0 ? 25 + row * (h + 3) : 50;
    poolRects_[size_t(i)] = i < cardCount_ ? CardAt(cardRect_, 5 + column * (w + 1), top) : host::Rect{};
  }
}

void ManualDealView::LayoutPlaces() {
  const int w = cardRect_.Width();
  const int h = cardRect_.Height();
  host::Rect pool;
  PoolArea(pool);
  const int top = DealTop(pool.bottom);
  for (int i = 0; i < kPlaces; ++i) placeRects_[size_t(i)] = {};
  // Two cards are set aside for the skat before dividing: 32 cards and three hands give (32 - 2) /
  // 3 = 10 each. The hands fill indices 0 to 29 seat by seat, and the skat follows at 30 and 31.
  // Command copies places_ in this same order, so the indices are also the deck order.
  const int handCards = handCount_ > 0 ? std::min(10, (cardCount_ - 2) / handCount_) : 0;
  for (int seat = 0; seat < handCount_ && seat < 3; ++seat) {
    for (int k = 0; k < handCards; ++k) {
      placeRects_[size_t(seat * handCards + k)] = CardAt(cardRect_, 5 + k * (w + 1), top + seat * (h + 20));
    }
  }
  // The skat beside the middle hand.
  const int skatLeft = 5 + 10 * (w + 1) + 20;
  for (int k = 0; k < 2; ++k) {
    placeRects_[size_t(handCount_ * handCards + k)] = CardAt(cardRect_, skatLeft + k * (w + 1), top + (h + 20));
  }
}

// --- The pool and the places ------------------------------------------------------

void ManualDealView::ClearPool() { pool_.fill(0); }

// Puts every card back into the pool, place i holding code i + 1, and empties all deal places. The
// codes thus lie suit by suit, which the narrow layout relies on when it shows one suit's range.
void ManualDealView::ResetPool() {
  pool_.fill(0);
  places_.fill(0);
  for (int i = 0; i < cardCount_; ++i) pool_[size_t(i)] = uint8_t(i + 1);
  if (window_ != 0) host::InvalidateRect(window_, nullptr, true);
}

// The deck must supply at least cardCount_ bytes in the order of the places. The pool is emptied
// first, since a card left there as well would exist twice.
void ManualDealView::LoadDeal(const uint8_t* deck) {
  ClearPool();
  places_.fill(0);
  for (int i = 0; i < cardCount_; ++i) places_[size_t(i)] = deck[i];
}

bool ManualDealView::AllDealt() {
  for (int i = 0; i < cardCount_; ++i) {
    if (places_[size_t(i)] == 0) return false;
  }
  return true;
}

host::Rect ManualDealView::PlaceRectOf(int number) const {
  if (IsPool(number)) return poolRects_[size_t(number - 1)];
  if (IsDealPlace(number)) return placeRects_[size_t(number - 101)];
  return {};
}

void ManualDealView::InvalidatePlace(int number) {
  if (window_ == 0) return;
  const host::Rect r = PlaceRectOf(number);
  host::InvalidateRect(window_, &r, true);
}

// Answers the place number under the point, or 0. For a click the place must hold a card. For a
// drop a deal place must be empty, while a pool place counts even when occupied, because MoveCard
// then looks for the next free one. In the narrow layout with eight cards per suit, suit 2 limits
// the pool search to indices 16 to 23.
int ManualDealView::HitTest(host::Point point, bool forClick) {
  int first = 0;
  int last = cardCount_;
  if (wideLayout_ == 0) {
    first = shownSuit_ * PoolPerSuit();
    last = std::min<int>(first + PoolPerSuit(), cardCount_);
  }
  for (int i = first; i < last; ++i) {
    if (poolRects_[size_t(i)].Contains(point)) {
      if (forClick && pool_[size_t(i)] == 0) return 0;
      return i + 1;
    }
  }
  for (int i = 0; i < cardCount_; ++i) {
    if (placeRects_[size_t(i)].Contains(point)) {
      const bool occupied = places_[size_t(i)] != 0;
      if (forClick != occupied) return 0;
      return 101 + i;
    }
  }
  return 0;
}

// Moves one card and redraws the two places it touched. With automatic set, the passed target is
// ignored and the first empty place on the other side is taken, with a beep if there is none.
// Otherwise a move from an empty place, onto an occupied deal place or from pool to pool changes
// nothing.
void ManualDealView::MoveCard(int from, int to, bool automatic) {
  if (automatic) {
    int target = 0;
    if (IsPool(from)) {
      for (int i = 0; i < cardCount_ && target == 0; ++i) {
        if (places_[size_t(i)] == 0) target = 101 + i;
      }
    } else if (IsDealPlace(from)) {
      for (int i = 0; i < cardCount_ && target == 0; ++i) {
        if (pool_[size_t(i)] == 0) target = 1 + i;
      }
    }
    if (target == 0) {
      platform::Beep(1);
      return;
    }
    to = target;
  }
  if (IsPool(from) && IsDealPlace(to)) {
    uint8_t& source = pool_[size_t(from - 1)];
    uint8_t& target = places_[size_t(to - 101)];
    if (source == 0 || target != 0) return;
    target = source;
    source = 0;
  } else if (IsDealPlace(from) && IsDealPlace(to)) {
    uint8_t& source = places_[size_t(from - 101)];
    uint8_t& target = places_[size_t(to - 101)];
    if (source == 0 || target != 0 || from == to) return;
    target = source;
    source = 0;
  } else if (IsDealPlace(from) && IsPool(to)) {
    uint8_t& source = places_[size_t(from - 101)];
    if (source == 0) return;
    // The first empty pool place at or after the one aimed at, wrapping.
    int found = -1;
    // With 32 cards, a drop on place 31 while 31 and 32 are occupied tries indices 30, 31 and 0
    // and ends in place 1. The card need not return to its own suit's range, so in the narrow
    // layout it can land in a suit that is not shown.
    for (int k = 0; k < cardCount_ && found < 0; ++k) {
      const int i = (to - 1 + k) % cardCount_;
      if (pool_[size_t(i)] == 0) found = i;
    }
    if (found < 0) return;
    pool_[size_t(found)] = source;
    source = 0;
    // The place really used replaces the one aimed at, so that the redraw below covers the right
    // rectangle.
    to = found + 1;
  } else {
    return;  // pool to pool: nothing
  }
  InvalidatePlace(from);
  InvalidatePlace(to);
}

// --- Drawing ------------------------------------------------------------------------------

void ManualDealView::DrawPool() {
  int first = 0;
  int last = cardCount_;
  if (wideLayout_ == 0) {
    first = shownSuit_ * PoolPerSuit();
    last = std::min<int>(first + PoolPerSuit(), cardCount_);
  }
  for (int i = first; i < last; ++i) DrawPlaceCard(pool_[size_t(i)], poolRects_[size_t(i)]);
}

// The small pictures show the upper part of a card; a line along the foot
// closes the card so that it does not look cut off.
void ManualDealView::DrawPlaceCard(int card, const host::Rect& rect) {
  // Only real card codes go through PictureOf; 0 is passed on unchanged as the empty place.
  DrawPictureItem(card > 0 ? PictureOf(card) : card, rect);
  if (card < 1 || card > 32 || window_ == 0 || rect.IsEmpty()) return;
  host::DrawContext& dc = host::GetDrawContext(window_);
  dc.FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, host::Brush::Solid(host::kBlack));
}

void ManualDealView::DrawPlaces() {
  const int handCards = handCount_ > 0 ? std::min(10, (cardCount_ - 2) / handCount_) : 0;
  for (int seat = 0; seat < handCount_ && seat < 3; ++seat) {
    std::string name = info::PlayerNameOf(skat_, seat);
    if (name.empty() && seat == 0) name = "Sie";
    const host::Rect& first = placeRects_[size_t(seat * handCards)];
    info::TextAt(first.left, first.top - 5, name);
  }
  // The first index after the hands is the left skat place, which also anchors the caption: 3 * 10
  // = 30 in the three-handed deal.
  const host::Rect& skat = placeRects_[size_t(handCount_ * handCards)];
  info::TextAt(skat.left, skat.top - 5, platform::GetIndString(1501, 3));
  for (int i = 0; i < cardCount_; ++i) DrawPlaceCard(places_[size_t(i)], placeRects_[size_t(i)]);
}

// Ignores the rectangle and draws everything. Text face and size are set back at the end because
// they are settings of the drawing port and would otherwise carry over to later text.
void ManualDealView::Draw(const host::Rect&) {
  if (picturesLoaded_ == 0 || window_ == 0) return;
  platform::SetTextFont(3);
  platform::SetTextSize(10);
  platform::SetTextFace(1);
  DrawPool();
  DrawPlaces();
  platform::SetTextFace(0);
  platform::SetTextSize(12);
}

// --- Input -----------------------------------------------------------------------------------

void ManualDealView::Click(int x, int y, bool doubleClick) {
  const int number = HitTest({x, y}, true);
  if (number == 0) return;
  if (doubleClick) {
    MoveCard(number, number, true);
  } else {
    Drag({x, y}, number, host::kMsgLButtonDown);
  }
}

// Draws by inverting pixels, so a second call with the same point removes the frame without a
// repaint. The frame is the source place shifted by the distance from the start of the drag:
// grabbed at (100, 80) with the pointer now at (130, 70), it moves by 30 and -10. Raster mode and
// brush are restored for other drawing.
void ManualDealView::InvertFrame(host::Point at) {
  if (window_ == 0) return;
  host::DrawContext& dc = host::GetDrawContext(window_);
  const host::RasterMode previous = dc.rasterMode();
  const host::Brush previousBrush = dc.brush();
  dc.SetRasterMode(host::RasterMode::Not);
  dc.SetBrush(host::Brush::Hollow());
  dc.FrameRect(PlaceRectOf(dragPlace_).Offset(at.x - dragStart_.x, at.y - dragStart_.y), host::kBlack, 1);
  dc.SetRasterMode(previous);
  dc.SetBrush(previousBrush);
}

// Runs the drag from press to release. The card itself stays in its array until the release, and
// only the frame follows the pointer. While no drag runs, any message but a button press is
// ignored.
void ManualDealView::Drag(host::Point point, int place, uint32_t message) {
  if (dragging_ == 0) {
    if (message != host::kMsgLButtonDown) return;
    dragging_ = 1;
    // Start point and place must be set before the frame is drawn, because InvertFrame reads both.
    dragStart_ = dragNow_ = point;
    dragPlace_ = int16_t(place);
    InvertFrame(point);
    frameDrawn_ = true;
    return;
  }
  // The old frame has to go first, while dragNow_ still holds the point it was drawn at and before
  // a drop invalidates the places. Inverting at any other point would leave a trace.
  if (frameDrawn_) InvertFrame(dragNow_);
  frameDrawn_ = false;
  if (message == host::kMsgLButtonUp) {
    dragging_ = 0;
    const int target = HitTest(point, false);
    if (target != 0) MoveCard(dragPlace_, target, false);
    return;
  }
  InvertFrame(point);
  frameDrawn_ = true;
  dragNow_ = point;
}

void ManualDealView::MouseEvent(host::Point point, uint32_t message) {
  if (dragging_ != 0) {
    Drag(point, dragPlace_, message);
  } else if (message == host::kMsgLButtonDown) {
    Click(point.x, point.y, false);
  }
}

void ManualDealView::Command(int id) {
  if (id >= kDealKaro && id < kDealKaro + 4) {
    shownSuit_ = int16_t(id - kDealKaro);
    if (window_ != 0) {
      // Only the pool changes with the suit, so the hands are left out of the redraw.
      host::Rect area;
      PoolArea(area);
      host::InvalidateRect(window_, &area, true);
    }
  } else if (id == kDealReset) {
    ResetPool();
  } else if (id == kDealOk) {
    // An incomplete layout leaves the game untouched and replayWanted_ unset, so no replay
    // follows.
    if (!AllDealt()) {
      platform::StopAlert(kLabelList, 23);
      return;
    }
    if (skat_ == nullptr) return;
    std::copy_n(places_.begin(), 32, skat_->savedDeck().begin());
    const int leader = ChosenLeader();
    if (skat_->hasSituation()) skat_->situation().leader = uint8_t(leader);
    // The dealer is derived from the chosen leader as the seat before it, which keeps the two in
    // step for the replayed deal.
    skat_->setDealer(game::PreviousSeat(leader));
    replayWanted_ = true;
  }
}

// --- The four-player forms -------------------------------------------------------------

namespace {

constexpr int kSeatGap = 7;  // between the columns of two seats

}  // namespace

// four_ is set before Init because the set-up there asks CurrentLeader for the seat to preselect.
// The deal is loaded afterwards, when the card count is known. The second PlaceButtons call widens
// the margin to 40, the value WindowSizes has reserved.
void FourPlayerManualDealView::InitFourPlayer(doppelkopf::FourPlayerGame* game, platform::Preferences* settings,
                                              host::WindowId window, uint8_t* rules, int cardCount) {
  four_ = game;
  rules_ = rules;
  Init(game, settings, window, cardCount, 4);
  if (game != nullptr) LoadDeal(game->deck);
  PlaceButtons(40);
}

// Below the suit buttons (27 pixels from the top at the least).
int FourPlayerManualDealView::PoolTop() const {
  const host::Rect suits = window_ != 0 ? host::GetItemRect(window_, kDealKaro) : host::Rect{};
  return std::max(27, suits.bottom + 3);
}

int FourPlayerManualDealView::CurrentLeader() { return four_ != nullptr ? four_->TrickLeader() : 0; }

// The game's codes are in the computer player's order; the pictures are
// numbered in the natural one.
int FourPlayerManualDealView::PictureOf(int card) {
  return card >= 1 && card <= 32 ? brain::ToNaturalOrder(static_cast<brain::Card>(card)) : card;
}

void FourPlayerManualDealView::WindowSizes(host::Point& narrow, host::Point& wide) {
  const int w = cardRect_.Width();
  const int h = cardRect_.Height();
  const int rows = handCards() / 2;
  // Four seats of two columns; right of the pool the list and the buttons.
  const int placesWidth = 5 + 4 * 2 * (w + 1) + 3 * kSeatGap + 10;
  int column = 0;
  if (window_ != 0) {
    column = std::max(host::GetItemRect(window_, kDealLeaderList).Width(), host::GetItemRect(window_, kDealOk).Width());
  }
  // The pool shows a suit in two rows, so its right edge depends on half a suit's cards. Adding
  // 15, the button column and its margin of 40 keeps the column clear of the pool.
  const int poolRight = PoolLeft() + (PoolPerSuit() / 2 - 1) * PoolStep() + w;
  const int width = std::max(placesWidth, poolRight + 15 + column + 40);
  const int placesTop = PoolTop() + 2 * h + 3 + 20;
  narrow = {width, placesTop + rows * (h + 1) + 6};
  // Never room for the wide layout: the pool shows one suit at a time.
  wide = {width, narrow.y + 3000};
}

void FourPlayerManualDealView::PoolArea(host::Rect& rect) {
  const host::Rect client = window_ != 0 ? host::GetClientRect(window_) : host::Rect{};
  rect = {0, PoolTop() - 2, client.right, PoolTop() + 2 * cardRect_.Height() + 5};
}

// All suits share the same two rows of rectangles, and shownSuit_ decides which one is active.
// With 12 cards per suit, index 19 is card 7 of its suit and lands in the second row, second
// column (7 / 6 = 1, 7 % 6 = 1).
void FourPlayerManualDealView::LayoutPool() {
  const int h = cardRect_.Height();
  const int perSuit = PoolPerSuit();
  const int perRow = std::max(1, perSuit / 2);
  for (int i = 0; i < kPlaces; ++i) {
    if (i >= cardCount_) {
      poolRects_[size_t(i)] = {};
      continue;
    }
    const int k = i % perSuit;
    poolRects_[size_t(i)] = CardAt(cardRect_, PoolLeft() + (k % perRow) * PoolStep(), PoolTop() + (k / perRow) * (h + 3));
  }
}

// Each seat is a block of two columns filled from top to bottom. With ten cards there are five
// rows, so card 7 stands in the second column, third row. The seats follow each other without gaps
// in the index, seat * n + k, and LoadDeal and UnpackDeal count the same way.
void FourPlayerManualDealView::LayoutPlaces() {
  const int w = cardRect_.Width();
  const int h = cardRect_.Height();
  const int n = handCards();
  const int rows = std::max(1, n / 2);
  const int top = PoolTop() + 2 * h + 3 + 20;
  for (int i = 0; i < kPlaces; ++i) placeRects_[size_t(i)] = {};
  for (int seat = 0; seat < 4; ++seat) {
    const int left = 5 + seat * (2 * (w + 1) + kSeatGap);
    for (int k = 0; k < n; ++k) {
      placeRects_[size_t(seat * n + k)] = CardAt(cardRect_, left + (k / rows) * (w + 1), top + (k % rows) * (h + 1));
    }
  }
}

void FourPlayerManualDealView::DrawPlaces() {
  const int n = handCards();
  for (int seat = 0; seat < 4; ++seat) {
    std::string name = info::PlayerNameOf(game_, seat);
    if (name.empty() && seat == 0) name = "Sie";
    const host::Rect& first = placeRects_[size_t(seat * n)];
    info::TextAt(first.left, first.top - 5, name);
  }
  for (int i = 0; i < cardCount_; ++i) DrawPlaceCard(places_[size_t(i)], placeRects_[size_t(i)]);
}

// Asks PoolCard for each code instead of counting up, since a deck may hold cards twice and leave
// others out.
void FourPlayerManualDealView::ResetPool() {
  pool_.fill(0);
  places_.fill(0);
  for (int i = 0; i < cardCount_; ++i) pool_[size_t(i)] = uint8_t(PoolCard(i));
  if (window_ != 0) host::InvalidateRect(window_, nullptr, true);
}

// Compares as a multiset: every expected card is counted up, every given one counted down, and a
// code outside 1 to 32 or one too many fails at once. With no surplus and an equal count nothing
// can be missing, so the order of the cards plays no part.
bool FourPlayerManualDealView::HoldsTheDeck(const uint8_t* cards, int count) {
  int missing[33] = {};
  for (int i = 0; i < cardCount_; ++i) ++missing[PoolCard(i)];
  for (int i = 0; i < count; ++i) {
    const int c = cards[i];
    if (c < 1 || c > 32 || missing[c] == 0) return false;
    --missing[c];
  }
  return count == cardCount_;
}

// Accepts the deck only if each seat holds exactly n cards and together they make up the pool's
// deck. Anything else, such as a seat with a card too few, starts with all cards in the pool.
void FourPlayerManualDealView::LoadDeal(const uint8_t* deck) {
  // Each hand's cards from its 12 deck places, packed.
  std::array<uint8_t, kPlaces> packed{};
  const int n = handCards();
  bool fits = true;
  for (int seat = 0; seat < 4 && fits; ++seat) {
    int held = 0;
    for (int i = 0; i < 12; ++i) {
      const uint8_t c = deck[12 * seat + i];
      if (c == 0 || c == doppelkopf::kUndealt) continue;
      // Checked before writing, because one card more would land in the next seat's first place.
      if (held == n) {
        fits = false;
        break;
      }
      packed[size_t(seat * n + held++)] = c;
    }
    fits = fits && held == n;
  }
  if (!fits || !HoldsTheDeck(packed.data(), cardCount_)) {
    ResetPool();
    return;
  }
  ClearPool();
  places_ = packed;
}

// The reverse of the packing in LoadDeal: each hand goes to the front of its 12 deck places and
// the rest stay 0. With eight cards per hand, places 8 to 15 become deck entries 12 to 19.
void FourPlayerManualDealView::UnpackDeal(uint8_t deck[48]) const {
  std::fill_n(deck, 48, uint8_t(0));
  const int n = handCards();
  for (int seat = 0; seat < 4; ++seat)
    for (int k = 0; k < n && k < 12; ++k) deck[12 * seat + k] = places_[size_t(seat * n + k)];
}

void FourPlayerManualDealView::Command(int id) {
  if (id != kDealOk) {
    ManualDealView::Command(id);
    return;
  }
  if (!AllDealt()) {
    platform::StopAlert(kLabelList, 23);
    return;
  }
  if (four_ == nullptr) return;
  uint8_t deck[48];
  UnpackDeal(deck);
  // The places hold the pool's cards only, so the game refuses a deal
  // only when the two disagree about the deck.
  if (!HoldsTheDeck(places_.data(), cardCount_) || !TakeDeal(deck, ChosenLeader())) {
    platform::InternalFault("Kartenverteilung");
    return;
  }
  replayWanted_ = true;
}

// Two of each card from the nine (without nines: the ten) to the ace, the
// suit's two rows alike.
int DoppelkopfManualDealView::PoolCard(int i) const {
  const int perSuit = cardCount_ / 4;
  const int half = std::max(1, perSuit / 2);
  const int lowest = 9 - half;  // the core's positions from the nine (3), or from the Bube (4)
  return 8 * (i / perSuit) + lowest + (i % perSuit) % half;
}

// A game of another kind makes the cast null and the answer false, which Command reports like a
// refused deal.
bool DoppelkopfManualDealView::TakeDeal(const uint8_t deck[48], int leader) {
  auto* doko = dynamic_cast<doppelkopf::DoppelkopfGame*>(four_);
  return doko != nullptr && doko->TakeLaidOutDeck(deck, leader);
}

// The 32 codes occur once each and in order, so no doubling is needed.
int SchafkopfManualDealViewBase::PoolCard(int i) const { return i + 1; }

bool SchafkopfManualDealViewBase::TakeDeal(const uint8_t deck[48], int leader) {
  auto* schaf = dynamic_cast<schafkopf::SchafkopfGame*>(four_);
  return schaf != nullptr && schaf->TakeLaidOutDeck(deck, leader);
}

// --- The dialog ---------------------------------------------------------------------------------

namespace {

// Null unless the slot belongs to this window, which covers messages arriving before the dialog's
// set-up and after CloseDeal. Callers have to check for it.
ManualDealView* DealView(host::WindowId window) {
  if (WindowTable[kSlotManualDeal] != window) return nullptr;
  return dynamic_cast<ManualDealView*>(WindowObjectTable[kSlotManualDeal]);
}

// The view is fetched before the slot is cleared, since DealView finds nothing afterwards. The
// slot is cleared before the dialog ends and the view is deleted, so a message arriving in between
// cannot reach a dying view.
void CloseDeal(host::WindowId window) {
  ManualDealView* view = DealView(window);
  WindowTable[kSlotManualDeal] = 0;
  WindowObjectTable[kSlotManualDeal] = nullptr;
  host::EndDialog(window, 1);
  delete view;
}

}  // namespace

intptr_t ManualDealProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  platform::RecordEvent(window, message, wParam, lParam);
  ManualDealView* view = DealView(window);
  switch (message) {
    case host::kMsgInitDialog: {
      platform::SetCurrentPort(window);
      platform::SetTextFont(3);
      WindowTable[kSlotManualDeal] = window;
      // The table's own settings take precedence; the program's serve when there is no table or it
      // has none.
      TableView* table = info::TableViewInSlot0();
      Preferences* settings = table != nullptr && table->settings() != nullptr ? table->settings()
                                                                             : platform::ProgramSettings();
      // The view of the table's card game.
      auto* four = table != nullptr ? dynamic_cast<doppelkopf::FourPlayerGame*>(table->game()) : nullptr;
      const int kind = table != nullptr && four != nullptr ? table->GetGameKind() : 0;
      if (kind == 1 && dynamic_cast<doppelkopf::DoppelkopfGame*>(four) != nullptr) {
        auto* doko = static_cast<doppelkopf::DoppelkopfGame*>(four);
        // Decides between 40 and 48 cards, ten or twelve per seat. Without rule bytes the nines
        // stay in.
        const bool withoutNines =
            doko->RulesBytes() != nullptr &&
            platform::DoppelkopfRules(doko->RulesBytes()).I16(platform::DoppelkopfRules::kWithoutNines) != 0;
        auto* made = new DoppelkopfManualDealView;
        WindowObjectTable[kSlotManualDeal] = made;
        made->InitFourPlayer(doko, settings, window, doko->RulesBytes(), 4 * (withoutNines ? 10 : 12));
      } else if (kind == 2 && dynamic_cast<schafkopf::SchafkopfGame*>(four) != nullptr) {
        auto* schaf = static_cast<schafkopf::SchafkopfGame*>(four);
        auto* made = new SchafkopfManualDealView;
        WindowObjectTable[kSlotManualDeal] = made;
        made->InitFourPlayer(schaf, settings, window, schaf->SchafRulesBytes(), 32);
      } else {
        // Also the fallback for a missing table or another kind of game. The view then gets a null
        // game, loads no deal, and its OK changes nothing.
        auto* made = new SkatManualDealView;
        WindowObjectTable[kSlotManualDeal] = made;
        made->Init(table != nullptr ? dynamic_cast<game::SkatGame*>(table->game()) : nullptr, settings, window, 32,
                   3);
      }
      if (settings != nullptr) {
        // The size the view chose becomes the slot's placement size.
        const host::Rect outer = host::GetWindowRect(window);
        settings->SetI32(3096, outer.Width());
        settings->SetI32(3100, outer.Height());
      }
      RestoreWindowPlacement(window, kSlotManualDeal);
      return 1;
    }
    case host::kMsgPaint: {
      host::DrawContext& dc = host::BeginPaint(window);
      platform::BeginDrawingToDC(&dc);
      platform::EraseRect(host::GetClientRect(window));
      if (view != nullptr) view->Draw({});
      platform::EndDrawingToDC();
      host::EndPaint(window);
      return 1;
    }
    case host::kMsgActivateApp:
      host::InvalidateRect(window, nullptr, true);
      return 0;
    case host::kMsgMouseMove:
    case host::kMsgLButtonDown:
    case host::kMsgLButtonUp:
      if (view != nullptr) view->MouseEvent(host::UnpackPoint(lParam), message);
      return 0;
    case host::kMsgLButtonDblClk:
      if (view != nullptr) {
        const host::Point p = host::UnpackPoint(lParam);
        view->Click(p.x, p.y, true);
      }
      return 0;
    case host::kMsgCommand: {
      const int id = host::LowWord(wParam);
      // This range returns without closing the dialog, so the ids of OK and Cancel must stay
      // outside it.
      if (id >= kDealKaro && id <= kDealReset) {
        platform::SetCurrentPort(window);
        if (view != nullptr) view->Command(id);
        return 1;
      }
      if (id == kDealOk || id == kDealCancel) {
        platform::ReleasePortDC(window);
        bool replay = false;
        if (view != nullptr) {
          view->Command(id);
          // Read now, because CloseDeal deletes the view and the pointer must not be used after
          // it.
          replay = view->replayWanted();
        }
        CloseDeal(window);
        // The table replays the laid-out deal once the dialog is gone: the
        // replay's waits run nested loops, in which the dialog's "OK" would
        // still answer and replay the deal again inside the replay.
        if (replay) {
          if (TableView* table = info::TableViewInSlot0()) table->ReplayGame(false);
        }
        return 1;
      }
      // Escape (the Cancel command of the dialog keys) does nothing here.
      return id == 2 ? 1 : 0;
    }
    case host::kMsgClose:
      // The close box cancels.
      platform::ReleasePortDC(window);
      CloseDeal(window);
      return 1;
    case host::kMsgCtlColorDialog:
      return host::BrushCode(host::Brush::Solid(host::kWhite));
    case host::kMsgCtlColorStatic:
      return host::BrushCode(host::Brush::Solid(host::kWhite));
    default:
      return 0;
  }
}

// Needs the table window as owner and does nothing without one. The call returns only after the
// dialog has ended, and a replay started by OK runs inside it, so AfterLoad comes after both.
void ShowManualDealDialog() {
  if (WindowTable[kSlotTable] == 0) return;
  platform::RunModalDialog(WindowTable[kSlotTable], kManualDealDialog, ManualDealProc);
  if (Preferences* settings = platform::ProgramSettings()) settings->AfterLoad();
}

}  // namespace ui
