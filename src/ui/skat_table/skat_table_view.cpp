/*
 * Prepares the Skat table view and works out where its cards, panels and buttons stand for the
 * room size and card settings. Init loads texts and pictures before it enters the opening phase,
 * while StartTable refreshes an existing table from the settings. Both go through LayoutControls,
 * which fills the hand, skat and trick rectangles that dragging later reads. In the Windows
 * subclass RouteMouse hands presses to the click handler until DragCard marks a drag as active;
 * from then on DragCard gets the mouse messages until the button is released.
 */
#include "ui/skat_table/skat_table_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/skat_game.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/keys.h"
#include "host/window.h"
#include "media/picture_set.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/string_list.h"
#include "platform/core/ticks.h"
#include "platform/ports.h"
#include "platform/resources.h"
#include "skat_player/bid_values.h"
#include "ui/skat_table/skat_table_window.h"

namespace ui {

using platform::Preferences;

// These texts are empty until Init has read them from the string lists. They are global, so the
// Init of another table writes them again for both.
std::array<std::string, kGameNameCount> GameNames;
std::array<std::string, 4> GermanSuitNames;

// Indexes 18 to 21 select the German suits and are tested before the general range, so 19 gives
// GermanSuitNames[1]. An index outside both ranges yields a reference to a static empty string,
// which stays valid after the call.
const std::string& GameName(int index) {
  static const std::string none;
  if (index >= 18 && index < 22) return GermanSuitNames[size_t(index - 18)];
  if (index >= 0 && index < kGameNameCount) return GameNames[size_t(index)];
  return none;
}
std::string BockrundeText;

namespace {

constexpr int16_t kTableList = 1501;
constexpr int16_t kLabelList = 1503;
constexpr int kNameField = 33;

// The length counts the bytes of the string, not its visible characters; shorter texts pass
// unchanged.
std::string Cut(std::string text, size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

// Takes the pointer by reference and clears it, so that the member does not go on pointing to a
// released picture.
void Release(platform::Picture*& picture) {
  platform::ReleaseResource(picture, 2);
  picture = nullptr;
}

// The rectangle starts out empty. The card size methods test the result with IsEmpty and put a
// fixed size in its place.
host::Rect Bounds(const platform::Picture* picture) {
  host::Rect r;
  platform::GetPictureRect(picture, &r);
  return r;
}

}  // namespace

SkatTableView::~SkatTableView() {
  for (platform::Picture*& picture : seatPictures_) Release(picture);
  Release(settlementPicture_);
  Release(trickPicture_);
  Release(declarationPicture_);
  Release(padPicture_);
  Release(cupPicture_);
  badge_.reset();
}

uint32_t SkatTableView::GetViewTag() { return platform::FourCharType("skat"); }

void SkatTableView::SetResultSeat(int seat) {
  if (skatGame_ != nullptr) skatGame_->SetResultSeat(seat);
}

bool SkatTableView::IsStakePerPoint() { return skatGame_ != nullptr && skatGame_->IsStakeGame(); }

void SkatTableView::SetRoom(int room) {
  room_ = room;
  // The settings record travels in a saved game, so the room comes back
  // with the game (the table's pictures and the room's rules).
  if (settings_ != nullptr) settings_->SetI16(Preferences::kTableRoom, int16_t(room));
  LoadTablePictures();
}

// The window becomes the current port before the base class is set up, and the pictures, texts and
// layout are ready before SetPhase at the end. loading and newGame are separate: the first
// concerns reading a saved game, the second decides whether the playing time starts at zero.
void SkatTableView::Init(game::SkatGame* game, platform::Preferences* settings, host::WindowId window,
                         void* document, bool loading, TableView* receptionPanel, bool newGame) {
  skatGame_ = game;
  document_ = document;
  if (window != 0) platform::SetCurrentPort(window);
  TableView::Init(game, settings, window, receptionPanel, loading);
  // A table that is not read from a saved game starts without a running
  // Bockrunde.
  if (!loading && skatGame_ != nullptr) skatGame_->setDoublingGamesLeft(0);
  // The suggestion with Shift held shows the card the computer player
  // recorded for the person in this trick.
  if (skatGame_ != nullptr) skatGame_->SetShiftHeldQuery([] { return host::IsKeyDown(host::kKeyShift); });
  badge_ = std::make_unique<SeatPositionBadge>();
  badge_->Init();
  scaledCards_ = 0;
  speechOn_ = 1;
  sortedDisplay_ = 1;
  cardClicksAllowed_ = 1;
  bockrunde_ = 0;
  UpdateTitle();
  settlementPicture_ = platform::GetPicture(1504);
  trickPicture_ = platform::GetPicture(3007);
  declarationPicture_ = platform::GetPicture(1508);
  for (int i = 0; i < 4; ++i) seatPictures_[size_t(i)] = platform::GetPicture(int16_t(3020 + i));
  padPicture_ = platform::GetPicture(3211);
  cupPicture_ = platform::GetPicture(3210);
  FillBidList();
  bidCount_ = skat_player::LiveBidList().length;
  bidComboId_ = kItemBidList;
  gameComboId_ = kItemGameList;
  skatLabel_ = platform::GetIndString(kTableList, 3);
  // Strings 4 to 8 become speech_[0] to speech_[4]; the pass bubble of the other seats uses
  // speech_[2], which is string 6.
  for (int i = 0; i < 5; ++i) speech_[size_t(i)] = platform::GetIndString(kTableList, int16_t(4 + i));
  for (int i = 0; i < 2; ++i) restCardLabels_[size_t(i)] = platform::GetIndString(kLabelList, int16_t(30 + i));
  for (int i = 0; i < kGameNameCount; ++i) {
    GameNames[size_t(i)] = Cut(platform::GetIndString(kTableList, int16_t(11 + i)), kNameField);
  }
  for (int i = 0; i < 4; ++i) {
    GermanSuitNames[size_t(i)] = Cut(platform::GetIndString(kTableList, int16_t(161 + i)), kNameField);
  }
  BockrundeText = Cut(platform::GetIndString(kTableList, 158), kNameField);
  if (window_ != 0) DrawHeader();
  // The scale flag is updated here only for the medium room. CardScale returns 1.1683 there, which
  // passes the 1.01 test in LayoutControls and sets scaledCards_ to 1.
  LayoutControls(scaledCards_ == 0 && RoomSize() == kRoomMedium);
  if (newGame) {
    playSeconds_ = 0;
    if (skatGame_ != nullptr) skatGame_->setPlaySeconds(0);
  } else if (skatGame_ != nullptr) {
    // A game that is carried on keeps counting from its stored playing time.
    playSeconds_ = skatGame_->playSeconds();
  }
  // This comes last because the phase change can then rely on the pictures, texts and item
  // positions set above.
  SetPhase(platform::RoomsMode != 0 ? kPhaseReception : kPhaseReady, loading);
}

// Before a deal has begun, a redraw is enough and the method returns early. In the other phases
// the open cards, the game combo and the windows for an open game are brought up to date as well.
void SkatTableView::StartTable() {
  if (skatGame_ != nullptr && settings_ != nullptr) skatGame_->InitFromPreferences(settings_);
  FillBidList();
  UpdateTitle();
  if (Services().stopAllMovies) Services().stopAllMovies();
  LoadTablePictures();
  // With this rectangle empty, the layout that follows uses its fixed 20 pixels for the continue
  // button in the small room.
  statusRect_ = {};
  LayoutControls(false);
  if (TableView* panel = ReceptionPanel()) panel->LayoutControls(false);
  if (phase_ == kPhaseReady || phase_ == kPhaseReception) {
    InvalidateWindow();
    RedrawWindows(true, true);
    return;
  }
  ToggleOpenCards(false);
  FillGameCombo();
  // An open game of a computer declarer shows its cards in their window
  // (menu 814 for seat 1, 815 for seat 2).
  if (phase_ == kPhasePlaying && skatGame_ != nullptr && skatGame_->hasSituation()) {
    int mask = 0;
    skatGame_->GetGameMask(mask);
    const int declarer = skatGame_->GetDeclarer();
    // One of the three mask bits is enough. The range check on the declarer matters because the
    // command number is built from it: seat 0 would give 813, which is neither of the two card
    // window commands.
    if ((mask & (0x100 | 0x800 | 0x1000)) != 0 && (declarer == 1 || declarer == 2) && WindowCommands().command) {
      WindowCommands().command(813 + declarer);
    }
  }
  InvalidateWindow();
}

// Clears what the last deal left in the auction: passes, the waiting rearhand, the local bid limit
// and the lock on the bid controls. Both pending flags are set again, so the coming auction does
// not start from the state of the old one.
void SkatTableView::ResetForDeal() {
  seriesEnded_ = 0;
  if (Services().stopSound) Services().stopSound();
  // Widens clipping to the whole client area, so a smaller clip left by earlier drawing does not
  // cut off the new deal.
  if (window_ != 0) host::GetDrawContext(window_).SetClipRect(host::GetClientRect(window_));
  // Outside the learning mode the open cards of the last deal are put away.
  if (settings_ != nullptr && settings_->PlayMode() != kModeLearning && WindowCommands().closeOpenCardsWindows) {
    WindowCommands().closeOpenCardsWindows();
  }
  HideGameControls();
  passed_.fill(0);
  rearhandWaiting_.fill(0);
  if (skatGame_ != nullptr) skatGame_->setBidLimit(0, 0);
  bidModePending_ = 1;
  answerModePending_ = 1;
  givenUp_ = 0;
  bidControlLock_ = false;
}

// Callers hide first and then show what the new state needs, as OnGameResult does with the
// new-deal button. The selection is cleared even when there is no window.
void SkatTableView::HideGameControls() {
  if (window_ != 0) {
    for (int id : {204, 211, 203, 202, 201, 205, 206, 207, 208, 209, 210, 212, 213, 214, 215}) {
      host::ShowItem(window_, id, false);
    }
  }
  ClearSelection();
}

// The table area is the client area without two rows of normal cards and 2 pixels. With cards 103
// high, 208 pixels go, so a client bottom of 700 gives 492. The two rows are taken off even when
// full-size own cards stand in a single row.
void SkatTableView::GetTableAreaRect(host::Rect& rect) {
  host::Rect client;
  if (window_ != 0) {
    client = host::GetClientRect(window_);
  } else {
    GetContentRect(client);
    // The content rectangle is treated as ending one pixel above the client area; LayoutCardRects
    // makes the same correction.
    client.bottom += 1;
  }
  client.bottom -= 2 * NormalCardRect().Height() + 2;
  rect = client;
}

void SkatTableView::FillBidList() { bidCount_ = skat_player::LiveBidList().length; }

void SkatTableView::FillGameCombo() {
  if (window_ == 0) return;
  const host::WindowId combo = host::GetDialogItem(window_, kItemGameList);
  if (combo == 0) return;
  host::ClearEntries(combo);
  host::AddEntry(combo, "***");
  // Entry 0 is the placeholder, entries 1 to 4 are the suits in the chosen naming, and strings 15
  // to 19 follow as entries 5 to 9. Changing this order changes what a selected index means.
  const bool german = media::GermanSuitsFlag != 0;
  for (int s = 0; s < 4; ++s) {
    host::AddEntry(combo, german ? GermanSuitNames[size_t(s)] : GameNames[size_t(s)]);
  }
  for (int item = 15; item <= 19; ++item) host::AddEntry(combo, platform::GetIndString(kTableList, int16_t(item)));
  host::SetSelection(combo, 0);
}

// --- Card sizes and the hand --------------------------------------------------

host::Rect SkatTableView::NormalCardRect() {
  // The size comes from the card pictures in the settings. The fixed sizes keep the layout from
  // collapsing to zero when there are no settings or the picture has no extent.
  host::Rect r = settings_ != nullptr ? settings_->CardPictureRect() : host::Rect{};
  if (r.IsEmpty()) r = RoomSize() == kRoomSmall ? host::Rect{0, 0, 100, 88} : host::Rect{0, 0, 112, 103};
  return r;
}

host::Rect SkatTableView::SmallCardRect() {
  host::Rect r;
  if (settings_ != nullptr) r = Bounds(settings_->SmallCardPicture(0));
  if (r.IsEmpty()) r = RoomSize() == kRoomSmall ? host::Rect{0, 0, 62, 54} : host::Rect{0, 0, 100, 88};
  return r;
}

host::Rect SkatTableView::FullCardRect() {
  host::Rect r;
  if (settings_ != nullptr) r = Bounds(settings_->BigCardPicture(0));
  if (r.IsEmpty()) r = RoomSize() == kRoomSmall ? host::Rect{0, 0, 110, 160} : host::Rect{0, 0, 120, 174};
  return r;
}

bool SkatTableView::FullSizeOwnCards() {
  return settings_ != nullptr && settings_->I16(Preferences::kBigOwnCards) != 0;
}

double SkatTableView::CardScale() { return RoomSize() == kRoomMedium ? 1.1683 : 1.0; }

// Returns the distance between hand cards without the extra pixel that LayoutCardRects adds; the
// parameter is not used. In the medium room with full-size cards, playing outside the rooms gives
// (792 - 60) / 10 = 73, while bidding gives (792 - 195) / 10 = 59, which leaves space at the right
// for the bid controls.
int SkatTableView::CardSpacing(int) {
  const int size = RoomSize();
  int width = 0;
  switch (size) {
    case kRoomMedium: width = 792; break;
    case kRoomSmall: width = 636; break;
    case kRoomLarge:
    case kRoomHuge: width = 1016; break;
    default: return 1;
  }
  // Returns before the reserve is considered, so in the small room the full-size setting does not
  // alter the spacing in these two phases.
  if (size == kRoomSmall && (phase_ == kPhaseBidding || phase_ == kPhaseDeclaring)) return 44;
  int reserve = 0;
  if (FullSizeOwnCards()) {
    const bool rooms = platform::RoomsMode != 0;
    if (size == kRoomMedium) {
      reserve = phase_ == kPhaseBidding ? 195 : phase_ == kPhaseDeclaring ? 310 : rooms ? 90 : 60;
    } else if (size == kRoomSmall) {
      reserve = rooms ? 80 : 60;
    } else {
      reserve = phase_ == kPhaseBidding ? 175 : phase_ == kPhaseDeclaring ? 280 : rooms ? 60 : 30;
    }
  }
  return (width - reserve) / 10;
}

// Places the hand as one overlapping row. With a spacing of 73 the step is 74, so the tenth card
// starts at 3 + 9 * 74 = 669 and, when 120 wide, ends at 789, inside the medium width of 792.
// Neighbouring rectangles overlap, so a point can lie in two of them.
void SkatTableView::LayoutCardRects() {
  host::Rect content;
  GetContentRect(content);
  const host::Rect card = FullCardRect();
  const int step = CardSpacing(card.Width()) + 1;
  const int bottom = content.bottom + 1;
  for (int i = 0; i < 10; ++i) {
    handRects_[size_t(i)] = host::Rect::FromSize(3 + i * step, bottom - card.Height(), card.Width(), card.Height());
  }
}

host::Rect SkatTableView::ItemRect(int id) { return window_ != 0 ? host::GetItemRect(window_, id) : host::Rect{}; }

// Moves relative to the present position, so calling it with the same distance for several items
// keeps their arrangement.
void SkatTableView::MoveItemBy(int id, int dx, int dy) {
  if (window_ == 0) return;
  const host::Rect r = ItemRect(id);
  host::MoveItem(window_, id, r.Offset(dx, dy));
}

host::Rect SkatTableView::DeclarationPanelRect() {
  host::Rect area;
  GetTableAreaRect(area);
  const host::Rect bounds = declarationPicture_ != nullptr ? Bounds(declarationPicture_) : host::Rect{0, 0, 230, 240};
  const int right = area.right - (RoomSize() == kRoomMedium ? 5 : 30);
  // Its foot stands on the status bar at the bottom of the table area.
  const int barHeight = statusBar_ != nullptr ? Bounds(statusBar_).Height() : 0;
  // The lower limit keeps the panel from rising above the table area. With the area from 0 to 250,
  // a bar of 20 and a panel of 240, the first value is 228; the limit makes it 240, so the top
  // lies at 0.
  const int bottom = std::max(area.bottom - barHeight - 2, area.top + bounds.Height());
  return {right - bounds.Width(), bottom - bounds.Height(), right, bottom};
}

// Works out the rectangles first, which needs no window, and then moves the dialog items.
// Distances are measured from where the items stand now to their target, so a repeated call with
// unchanged sizes leaves them in place.
void SkatTableView::LayoutControls(bool updateScale) {
  if (updateScale) scaledCards_ = CardScale() >= 1.01 ? 1 : 0;
  const int size = RoomSize();
  host::Rect content;
  GetContentRect(content);
  const host::Rect card = NormalCardRect();
  const int w = card.Width();
  const int h = card.Height();

  // The hand.
  if (FullSizeOwnCards()) {
    LayoutCardRects();
  } else {
    const int x0 = (size == kRoomMedium ? 24 : size == kRoomSmall ? 0 : 130) + 1;
    // Indexes 0 to 4 form the upper row and 5 to 9 the lower one. The pixel between the rows makes
    // the lower row end at content.bottom + 1, the same foot as the full-size row.
    const int upper = content.bottom - 2 * h;
    for (int k = 0; k < 5; ++k) {
      handRects_[size_t(k)] = host::Rect::FromSize(x0 + k * (w + 1), upper, w, h);
      handRects_[size_t(k + 5)] = host::Rect::FromSize(x0 + k * (w + 1), upper + h + 1, w, h);
    }
  }
  // Copied after either arrangement, so the drawn positions start out equal to the computed ones.
  drawnHandRects_ = handRects_;

  host::Rect area;
  GetTableAreaRect(area);
  const int reduction = settings_ != nullptr ? ContentHeightReduction(*settings_, content.Width()) : 0;
  // The header picture is the status bar at the bottom of the table area.
  const int headerBottom = area.bottom;
  // Cards on the table stay above the status bar, whose texts (the role,
  // the game line, the counters) must remain readable.
  const int barTop = headerBottom - (statusBar_ != nullptr ? Bounds(statusBar_).Height() : 0);

  // The skat places.
  const int skatLeft = size == kRoomMedium ? 236 : size == kRoomSmall ? 222 - 15 : 340;
  const int skatBottom = barTop - 3 - reduction;
  skatPlaces_[0] = host::Rect::FromSize(skatLeft, skatBottom - h, w, h);
  skatPlaces_[1] = host::Rect::FromSize(skatLeft + w + 1, skatBottom - h, w, h);

  // The trick places: seat 1 left, seat 0 in the middle and lower, seat 2 right.
  const host::Rect small = SmallCardRect();
  const int sw = small.Width();
  const int sh = small.Height();
  host::Point p1{236, 144};
  if (size == kRoomSmall) p1 = {222, 129};
  if (size == kRoomLarge) p1 = {340, 280};
  if (size == kRoomHuge) p1 = {340, 170};
  // The trick cards stand slightly closer than their width. In the medium room with small cards of
  // 100 by 88, the step is 100 - 16 + 10 = 94: seat 1 starts at 236, seat 0 at 330 and seat 2 at
  // 424. Seat 0 lies at 144 + 18 + 88 = 250, below the other two.
  const int step = sw - sw / 6 + 10;
  const int step2 = sw - sw / 6 + (size == kRoomLarge ? 7 : 10);
  trickPlaces_[1] = host::Rect::FromSize(p1.x, p1.y, sw, sh);
  trickPlaces_[0] = host::Rect::FromSize(p1.x + step, p1.y + p1.y / 8 + sh, sw, sh);
  trickPlaces_[2] = host::Rect::FromSize(p1.x + step + step2, p1.y, sw, sh);
  // The person's own card lies lower than the others; lift it where it
  // would reach onto the status bar.
  const int lift = trickPlaces_[0].bottom - (barTop - 3 - reduction);
  if (lift > 0) trickPlaces_[0] = trickPlaces_[0].Offset(0, -lift);

  if (window_ == 0) return;

  // "Aufnehmen" and "Liegenlassen".
  {
    const host::Rect r = ItemRect(kItemTakeSkat);
    const int dx = content.right - 10 - r.right;
    const int dy = headerBottom + 35 - r.top;
    // Both buttons take the distance measured on the first, so their spacing to each other is
    // kept.
    if (dx != 0 || dy != 0) {
      MoveItemBy(kItemTakeSkat, dx, dy);
      MoveItemBy(kItemLeaveSkat, dx, dy);
    }
  }
  // "Passe" with the other bid controls.
  {
    const host::Rect r = ItemRect(kItemPass);
    int bottom = content.bottom - 5;
    if (reduction > 0) bottom -= size >= kRoomLarge ? 20 : 10;
    const int dx = content.right - 5 - r.right;
    const int dy = bottom - r.bottom;
    // The distance was measured before the loop. Measuring again inside it would go wrong, because
    // the pass button is itself the first item moved.
    for (int id : {kItemPass, kItemHigher, kItemHold, kItemBidList}) MoveItemBy(id, dx, dy);
  }
  // The declaration controls on their panel.
  {
    const host::Rect panel = DeclarationPanelRect();
    const host::Rect r = ItemRect(kItemHand);
    const int dx = panel.right - (size == kRoomMedium ? 6 : 27) - r.right;
    const int dy = panel.top + 64 - r.top;
    for (int id : {kItemHand, kItemGameList, kItemOuvert, kItemSchneider, kItemSchwarz}) MoveItemBy(id, dx, dy);
    // Both buttons are centred at the same height on the panel, so showing them together would put
    // one over the other.
    for (int id : {kItemDiscard, kItemBegin}) {
      const host::Rect b = ItemRect(id);
      const int left = panel.left + (panel.Width() - b.Width()) / 2;
      host::MoveItem(window_, id, host::Rect::FromSize(left, panel.bottom - 13 - b.Height(), b.Width(), b.Height()));
    }
  }
  // "Neuausteilen" over the settlement panel.
  {
    host::Rect panel;
    BottomCenterRect(settlementPicture_, panel);
    const host::Rect b = ItemRect(kItemNewDeal);
    const int left = panel.left + (panel.Width() - b.Width()) / 2;
    host::MoveItem(window_, kItemNewDeal,
                   host::Rect::FromSize(left, panel.bottom - 12 - b.Height(), b.Width(), b.Height()));
  }
  // "Weiter" at the right edge, above the two rows of the hand.
  {
    const host::Rect b = ItemRect(kItemContinue);
    int bottom = content.bottom - 2 * h - 4;
    if (size == kRoomMedium) bottom += 1;
    if (size == kRoomSmall) bottom -= statusRect_.IsEmpty() ? 20 : statusRect_.Height();
    host::MoveItem(window_, kItemContinue,
                   host::Rect::FromSize(content.right - 3 - b.Width(), bottom - b.Height(), b.Width(), b.Height()));
  }
}

// --- The Windows class --------------------------------------------------------

void SkatTableViewWin::Key(int code) {
  if (MainWindow != 0 && host::GetActiveWindow() != MainWindow) host::SetActiveWindow(MainWindow);
  SkatTableView::Key(code);
}

void SkatTableViewWin::StartTable() {
  // The port is noted before the base call and put back afterwards, unless its window has been
  // closed in the meantime.
  const host::WindowId port = platform::CurrentPortWindow();
  SkatTableView::StartTable();
  if (port != 0 && host::IsWindow(port)) platform::SetCurrentPort(port);
}

void SkatTableViewWin::ShowFinalStanding() {
  SkatTableView::ShowFinalStanding();
  // Outside the rooms a series ends the program once its standing is shown.
  if (platform::RoomsMode == 0) platform::RequestQuit();
}

// Marks the controls themselves for repainting and then drops the pending repaint of the table
// window. The order matters little to the controls, but the table behind them is not drawn again.
void SkatTableViewWin::RegroupControls() {
  if (window_ == 0) return;
  for (int id : {204, 211, 201, 205, 206, 202, 203, 212, 213, 214, 215, 207, 208, 209, 210}) {
    if (const host::WindowId item = host::GetDialogItem(window_, id)) host::InvalidateRect(item, nullptr, true);
  }
  host::ValidateRect(window_, nullptr);
}

// Brings the keyboard focus back to the main window when it rests on a disabled window or a hidden
// control of the table, where key presses would be lost. Nothing is done while another window is
// active, so its focus is not taken away.
void SkatTableViewWin::IdleReminder(int32_t now, int32_t delay, int variants) {
  SkatTableView::IdleReminder(now, delay, variants);
  if (MainWindow == 0 || host::GetActiveWindow() != MainWindow) return;
  const host::WindowId focus = host::GetFocus();
  if (focus != 0 && focus != MainWindow && !host::IsEnabled(focus)) {
    host::SetFocus(MainWindow);
  } else if (focus != 0 && window_ != 0 && host::IsChildOf(focus, window_) &&
             (!host::IsVisible(focus) || !host::IsEnabled(focus))) {
    host::SetFocus(MainWindow);
  }
}

void SkatTableViewWin::FillBidList() {
  SkatTableView::FillBidList();
  if (window_ == 0) return;
  const host::WindowId combo = host::GetDialogItem(window_, kItemBidList);
  if (combo == 0) return;
  host::ClearEntries(combo);
  host::AddEntry(combo, "***");
  // The placeholder stands in for list entry 0, so combo entry k matches list.values[k]. If the
  // current bid is not found, shown stays 0 and the placeholder is selected.
  const skat_player::BidList& list = skat_player::LiveBidList();
  int shown = 0;
  for (int k = 1; k < list.length && k < int(list.values.size()); ++k) {
    host::AddEntry(combo, NumberText(list.values[size_t(k)]));
    if (skatGame_ != nullptr && list.values[size_t(k)] == skatGame_->currentBid()) shown = k;
  }
  // Refilled when the table starts again (a restored game, new settings):
  // it goes on showing the bid of the auction, not its empty first entry.
  host::SetSelection(combo, shown);
}

// During a drag, moves and the release go to DragCard with the index stored at the press, wherever
// the pointer is. Otherwise only a button press counts, and onClick, when set, takes the place of
// Click.
void SkatTableViewWin::RouteMouse(host::Point point, uint32_t message, bool doubleClick) {
  if (dragActive_ != 0) {
    DragCard(point, message, draggedIndex_);
    return;
  }
  if (message == host::kMsgLButtonDown) {
    if (onClick) onClick(point.x, point.y, doubleClick); else Click(point.x, point.y, doubleClick);
  }
}

void SkatTableViewWin::InvertDragFrame(host::Point at) {
  if (window_ == 0 || draggedIndex_ < 0 || draggedIndex_ > 9) return;
  host::DrawContext& dc = host::GetDrawContext(window_);
  const host::RasterMode previous = dc.rasterMode();
  const host::Brush previousBrush = dc.brush();
  // Inverting the same pixels twice restores them, so the frame is removed by a second call with
  // the same point. The raster mode and brush are put back because the draw context is used beyond
  // this method.
  dc.SetRasterMode(host::RasterMode::Not);
  dc.SetBrush(host::Brush::Hollow());
  const host::Rect frame = handRects_[size_t(draggedIndex_)].Offset(at.x - dragStart_.x, at.y - dragStart_.y);
  dc.FrameRect(frame, host::kBlack, 1);
  dc.SetRasterMode(previous);
  dc.SetBrush(previousBrush);
}

// Outside card play a press acts at once and no drag begins. During play the press stores the card
// and the start point, later messages move the frame, and the release decides whether the card is
// played or merely clicked.
void SkatTableViewWin::DragCard(host::Point point, uint32_t message, int index) {
  if (phase_ != kPhasePlaying) {
    if (message != host::kMsgLButtonDown) return;
    // A click on the card that is already selected acts on it.
    if (playCardAt) playCardAt(point, index, false);
    else PlayCardAt(point, index + 1, CardAtPlace(index + 1) != 0 && CardAtPlace(index + 1) == selectedItem_);
    return;
  }
  if (dragActive_ == 0) {
    if (message != host::kMsgLButtonDown) return;
    // While a finished trick waits to be acknowledged, pressing a card also continues the game,
    // but only if the local seat leads the next trick. Otherwise the press has no effect.
    if (continuePending_ != 0) {
      if (skatGame_ == nullptr || !skatGame_->LocalSeatLeadsNext()) return;
      Command(kItemContinue);
    }
    dragActive_ = 1;
    // Card places count from 1 and index from 0. The test against 0 keeps an empty place from
    // matching an empty selection.
    pressedOnSelection_ = CardAtPlace(index + 1) != 0 && CardAtPlace(index + 1) == selectedItem_;
    dragStart_ = point;
    dragLast_ = point;
    draggedIndex_ = int16_t(index);
    frameDrawn_ = false;
  }
  // The old frame must go before the release clears draggedIndex_, since InvertDragFrame draws
  // nothing for an index of -1 and the frame would stay on the table.
  if (frameDrawn_) InvertDragFrame(dragLast_);  // takes the last frame back
  frameDrawn_ = false;
  if (message == host::kMsgLButtonUp) {
    // The index is kept locally and the drag ended before the card is played, so code called from
    // there finds no active drag.
    const int dragged = draggedIndex_;
    const host::Rect moved = handRects_[size_t(std::clamp(dragged, 0, 9))].Offset(point.x - dragStart_.x,
                                                                                point.y - dragStart_.y);
    dragActive_ = 0;
    draggedIndex_ = -1;
    // Dropped on the right-hand trick place, or a second click on the
    // selected card, plays it.
    const bool clicked = pressedOnSelection_ && std::abs(point.x - dragStart_.x) <= 4 && std::abs(point.y - dragStart_.y) <= 4;
    const bool dropped = moved.Intersects(trickPlaces_[2]) || clicked;
    if (playCardAt) playCardAt(point, dragged, dropped); else PlayCardAt(point, dragged + 1, dropped);
    return;
  }
  // The press itself also reaches this point and draws the first frame exactly around the card.
  // The point is remembered so that the next message can remove this frame.
  InvertDragFrame(point);
  frameDrawn_ = true;
  dragLast_ = point;
}

}  // namespace ui
