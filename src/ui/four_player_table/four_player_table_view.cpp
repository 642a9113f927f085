// The four-player table view: construction, layout and drawing, the phase
// machine, mouse and keyboard input, the table commands, the timer with the
// automatic continue, the menu states, leaving the table and replaying a
// deal.
#include "ui/four_player_table/four_player_table_view.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <cstring>

#include "brain/card.h"
#include "doppelkopf/doppelkopf_game.h"
#include "game/card_game.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/keys.h"
#include "host/menu.h"
#include "host/window.h"
#include "league/game_server.h"
#include "league/seat_window.h"
#include "platform/core/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/system_services.h"
#include "platform/core/string_list.h"
#include "platform/core/ticks.h"
#include "platform/ports.h"
#include "platform/resources.h"
#include "ui/info_windows/info_windows.h"
#include "ui/rooms/needs_meter.h"
#include "ui/rooms/reception_panel.h"
#include "ui/rooms/stakes.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui/table_layout.h"

namespace ui {

using platform::Preferences;

namespace {

// Runs the table view of the four-player games, from layout and painting to input, timer, menus
// and leaving. SetPhase is the hub: it tidies up after the old phase, stores the new one in phase_
// and sets the controls, while drawing, input, timer and menus branch on phase_. In the reception
// and cemetery phases they mostly hand over to the reception panel. A finished trick waits with
// continuePending_ set until the continue command runs OnTrickDone and then ContinuePlay or the
// end of the game. Init must come first, since layout needs its pictures and handSize_.
constexpr int16_t kTableList = 1501;
constexpr int16_t kLabelList = 1503;
constexpr int16_t kDokoList = 1600;

// Takes the pointer by reference and clears it, so a second call on the same picture does nothing.
void Release(platform::Picture*& picture) {
  if (picture != nullptr) platform::ReleaseResource(picture, 2);
  picture = nullptr;
}

// A missing picture gives an empty rectangle, which callers test for in order to fall back on
// fixed sizes.
host::Rect Bounds(const platform::Picture* picture) {
  host::Rect r;
  if (picture != nullptr) platform::GetPictureRect(picture, &r);
  return r;
}

// Takes the outermost edges without a test for emptiness: an empty rectangle at the origin would
// pull the result to 0, 0.
host::Rect Union(const host::Rect& a, const host::Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

FourPlayerTableView::~FourPlayerTableView() {
  for (platform::Picture*& p : suitPictures_) Release(p);
  Release(resultPanelPicture_);
  Release(questionPanelPicture_);
  Release(choicePanelPicture_);
  badge_.reset();
}

// Reads a 16-bit preference as a flag. Without settings it counts as off.
bool FourPlayerTableView::Setting(int offset) const { return settings_ != nullptr && settings_->I16(offset) != 0; }

// Asks the sound hook for its wait depth; with no hook installed nothing counts as playing. Click
// and Command drop their input while this is true.
bool FourPlayerTableView::SoundPlaying() const { return Services().soundWaitDepth && Services().soundWaitDepth() > 0; }

bool FourPlayerTableView::oneRowHand() const { return Setting(Preferences::kBigOwnCards); }

int32_t FourPlayerTableView::PlayingSeconds() { return tableGame_ != nullptr ? int32_t(tableGame_->playSeconds) : 0; }

// The twelve places are zeroed first, so without a game the caller sees an empty hand, 0 being an
// empty place.
void FourPlayerTableView::LocalHand(uint8_t out[12]) {
  std::memset(out, 0, 12);
  if (tableGame_ != nullptr) tableGame_->GetHand(out, 0);
}

// The buffer is one byte longer than the name field and is closed by hand, so a name that fills
// the whole field still ends. A seat without a name gets a default: "Sie" for seat 0, "Spieler 2"
// for seat 2. A seat outside 0 to 3 gives an empty string.
std::string FourPlayerTableView::SeatName(int seat) {
  if (tableGame_ == nullptr || seat < 0 || seat > 3) return {};
  char name[game::kNameFieldSize + 1] = {};
  tableGame_->GetPlayerNameC(name, seat);
  name[game::kNameFieldSize] = '\0';
  std::string text(name, strnlen(name, game::kNameFieldSize));
  if (text.empty()) text = seat == 0 ? "Sie" : "Spieler " + std::to_string(seat);
  return text;
}

// Text whose position lies on the status bar goes through the bar's own text routine, so callers
// need not know where they draw.
void FourPlayerTableView::DrawTextAt(int x, int y, const std::string& text) {
  platform::PenMoveTo(int16_t(x), int16_t(y));
  if (OnStatusBar(x, y)) DrawStatusTextAtPen(text);
  else platform::DrawStringAtPen(text.c_str());
}

// Works in two passes: the first measures the lines, moves the box into the table area and fixes
// where each line starts, the second draws. The number paired with a line is the distance down to
// the next one.
void FourPlayerTableView::DrawPlayerPanel(const host::Rect& rect, const std::vector<std::pair<std::string, int>>& lines,
                                          platform::Picture* marker) {
  // The panel stands over the seat's figure; without a box of its own its
  // lines would be lost in the room's picture.
  int width = 190;
  // The last line's step is not counted, as nothing follows it. Two lines with steps of 16 give 32
  // + 16 + 15 = 63.
  int height = 20 + 12;
  for (size_t i = 0; i < lines.size(); ++i) {
    width = std::max(width, 28 + platform::StringWidth(lines[i].first));
    if (i + 1 < lines.size()) height += lines[i].second;
  }
  height += 15;
  host::Rect box = host::Rect::FromSize(rect.left, rect.top, width, height);
  host::Rect area;
  GetTableAreaRect(area);
  const host::Rect status = StatusRect();
  if (!status.IsEmpty()) area.bottom = std::min(area.bottom, status.top);
  if (!area.IsEmpty()) {
    // Shifts the box by the amount it sticks out: a right edge at 700 in an area ending at 640
    // gives -60. For a box wider than the area the right edge is the one that is made to fit.
    const int dx = box.right > area.right ? area.right - box.right : box.left < area.left ? area.left - box.left : 0;
    const int dy = box.bottom > area.bottom ? area.bottom - box.bottom : box.top < area.top ? area.top - box.top : 0;
    box = box.Offset(dx, dy);
  }
  // The seat's arrow is drawn over the panel's corner: a line it would
  // cover starts right of it, and the box grows to keep that line inside.
  std::vector<int> starts;
  int y = box.top + 20;
  for (const auto& [text, step] : lines) {
    int x = box.left + 14;
    // The band from 12 above to 3 below the baseline stands for the line's height. The width is at
    // least 1, so an empty line has a band too.
    const host::Rect band{x, y - 12, x + std::max(1, int(platform::StringWidth(text))), y + 3};
    if (markerShown_ != 0 && !markerRect_.IsEmpty() && markerRect_.Intersects(band)) x = markerRect_.right + 3;
    box.right = std::max(box.right, x + platform::StringWidth(text) + 14);
    starts.push_back(x);
    y += step;
  }
  // Erased only now, because the loop above may have widened the box; erasing earlier would leave
  // the added strip uncleared.
  EraseArea(box);
  platform::FrameRectPen(box);
  panelRect_ = box;
  y = box.top + 20;
  for (size_t i = 0; i < lines.size(); ++i) {
    DrawTextAt(starts[i], y, lines[i].first);
    y += lines[i].second;
  }
  if (marker != nullptr) {
    // The marker's own rectangle need not begin at 0, so its left and top are subtracted to bring
    // it 7 pixels from the panel's lower right corner.
    const host::Rect m = Bounds(marker);
    platform::DrawPictureAt(marker, m.Offset(box.right - 7 - m.Width() - m.left, box.bottom - 7 - m.Height() - m.top));
  }
  // Drawn last because the panel has just covered the place where the arrow stands.
  DrawHandMarker();
}

// Sets the text colour on the current drawing context and puts the former one back, so later texts
// keep their colour. Without a context nothing is drawn.
void FourPlayerTableView::DrawColoredText(int x, int y, const std::string& text, host::Color colour, bool halo) {
  platform::DrawContext* dc = platform::GetCurrentDC();
  if (dc == nullptr) return;
  const host::Color before = dc->textColor();
  if (halo) {
    // A white rim keeps the text readable on the red and black pips of a
    // card face.
    dc->SetTextColor(host::Color{0xFF, 0xFF, 0xFF});
    // The rim is the same text drawn at the eight neighbouring pixels; the coloured text then goes
    // over the middle.
    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}}) {
      platform::PenMoveTo(int16_t(x + dx), int16_t(y + dy));
      platform::DrawStringAtPen(text.c_str());
    }
  }
  dc->SetTextColor(colour);
  platform::PenMoveTo(int16_t(x), int16_t(y));
  platform::DrawStringAtPen(text.c_str());
  dc->SetTextColor(before);
}

// ---- construction ----------------------------------------------------------------

void FourPlayerTableView::Init(doppelkopf::FourPlayerGame* game, platform::Preferences* settings,
                               host::WindowId window, void* document, int handSize, bool restoring,
                               TableView* receptionPanel, bool newGame) {
  tableGame_ = game;
  // Null when the game is not Doppelkopf. Later tests of fourGame_ therefore also decide whether
  // Doppelkopf rules, states and settlements apply.
  fourGame_ = dynamic_cast<doppelkopf::DoppelkopfGame*>(game);
  if (window != 0) platform::SetCurrentPort(window);
  TableView::Init(game, settings, window, receptionPanel, restoring);
  // A game that is continued keeps the playing time it has gathered.
  if (newGame && tableGame_ != nullptr) tableGame_->playSeconds = 0;
  // Twelve is the number of places in the card arrays. The lower limit keeps half the hand at one
  // card or more in the two-row layout.
  handSize_ = int16_t(std::clamp(handSize, 2, 12));
  badge_ = std::make_unique<SeatPositionBadge>();
  badge_->Init();
  document_ = document;
  cardsEnlarged_ = continuePending_ = 0;
  inputEnabled_ = 1;
  handsShown_ = 0;
  // Sets the first phase directly so that it is valid during the set-up. The SetPhase call at the
  // end then carries out its entry steps.
  phase_ = platform::RoomsMode != 0 ? kPhaseReception : kPhaseReady;
  seatVoiced_.fill(0);
  room_ = tableGame_ != nullptr ? tableGame_->room : 0;
  UpdateTitle();
  UpdateHook();
  // The pictures are loaded before LayoutControls, which places the next-game button by the result
  // panel's size.
  resultPanelPicture_ = platform::GetPicture(1504);
  questionPanelPicture_ = platform::GetPicture(1506);
  choicePanelPicture_ = platform::GetPicture(1507);
  for (int i = 0; i < 4; ++i) suitPictures_[size_t(i)] = platform::GetPicture(int16_t(3020 + i));
  LayoutControls(RoomSize() == kRoomMedium);
  SetPhase(phase_, restoring);
}

// ---- layout ----------------------------------------------------------------------

double FourPlayerTableView::CardScale() { return RoomSize() == kRoomMedium ? 1.1683 : 1.0; }

// Gives the space kept free at the right end of the status bar. A button 80 wide needs 80 + 6 + 64
// = 150, which exceeds the default of 120; one 40 wide needs 110, so 120 stays.
int FourPlayerTableView::StatusLineIndent() {
  int indent = 120;
  switch (RoomSize()) {
    case kRoomMedium: indent = 108; break;
    case kRoomSmall: indent = 0; break;
    default: break;
  }
  // The clock and "Weiter" stand at the right end of the bar: the game
  // counter keeps clear of them.
  const host::Rect weiter = window_ != 0 ? host::GetItemRect(window_, kItemFpContinue) : host::Rect{};
  return std::max(indent, weiter.Width() + 6 + 64);
}

// Places the hand, the four trick cards and the next-game button anew from the room size, the card
// pictures and the window's height. The phase's own controls follow only if relayout is set.
void FourPlayerTableView::LayoutControls(bool relayout) {
  const double scale = CardScale();
  const int size = RoomSize();
  setFullSize(oneRowHand());
  if (oneRowHand()) {
    LayoutOneRowHand();
  } else {
    host::Rect card = settings_ != nullptr ? settings_->CardPictureRect() : host::Rect{};
    // Without a card picture fixed sizes stand in, so the places still have an area to draw and
    // click in.
    if (card.IsEmpty()) card = size == kRoomSmall ? host::Rect{0, 0, 100, 88} : host::Rect{0, 0, 112, 103};
    const int x0 = size == kRoomMedium ? 36 : size == kRoomSmall ? 0 : 128;
    // Both rows end inside the window, whatever its real height: the
    // window can be lower than the room's content (menu bar, screen size).
    card = card.Offset(x0 + 1 - card.left, HandBottom() - 2 * card.Height() - 1 - card.top);
    // Eight cards fill four columns where twelve fill six, so moving one card's width to the right
    // centres the smaller hand in the same space.
    if (handSize_ <= 8) card = card.Offset(card.Width(), 0);
    const int half = handSize_ / 2;
    // Fills the rows column by column: place i in the upper row, place half + i right below it.
    // With twelve cards index 0 stands above index 6 and index 5 above index 11. The arrow keys
    // for the other row rely on this numbering.
    for (int i = 0; i < half; ++i) {
      cardRects_[size_t(i)] = visibleRects_[size_t(i)] = card;
      card = card.Offset(0, card.Height() + 1);
      cardRects_[size_t(half + i)] = visibleRects_[size_t(half + i)] = card;
      card = card.Offset(card.Width() + 1, -(card.Height() + 1));
    }
  }
  // The trick places.
  host::Rect small = Bounds(settings_ != nullptr ? settings_->SmallCardPicture(0) : nullptr);
  if (small.IsEmpty()) small = size == kRoomSmall ? host::Rect{0, 0, 62, 54} : host::Rect{0, 0, 100, 88};
  // The medium room's values are the starting point, and the other sizes replace them.
  int x = 188, y = 144, z = -2;
  if (size == kRoomSmall) x = 192, y = 129, z = 0;
  else if (size == kRoomLarge) x = 285, y = 280, z = 0;
  else if (size == kRoomHuge) x = 340, y = 170, z = 0;
  // The distances between the trick places follow from the card size: for the 100 by 88 fallback,
  // 155 across and 59 down.
  const int dx = (3 * small.Width()) / 2 + 5;
  const int dy = (small.Height() + 30) / 2;
  auto place = [&](int px, int py) { return host::Rect::FromSize(px, py, small.Width(), small.Height()); };
  trickRects_[0] = place(x + dx, y);                       // top
  trickRects_[1] = place(x + z + 20, y + dy);              // left
  trickRects_[2] = place(x + dx + z, y + 2 * dy);          // bottom
  trickRects_[3] = place(x + 2 * dx + z - 20, y + dy);     // right
  // The card sets of this program are taller than the places were made
  // for: the bottom place keeps above the status bar.
  host::Rect area;
  GetTableAreaRect(area);
  const int bar = StatusBarPicture() != nullptr ? Bounds(StatusBarPicture()).Height() : 22;
  // Measures how far the bottom place reaches into the bar and its gap of 3 pixels. The four
  // places move up together, so the cross keeps its shape, but no further than the top place has
  // room: an overlap of 20 with the top place at 12 lifts them by 12.
  const int over = trickRects_[2].bottom - (area.bottom - bar - 3);
  if (over > 0)
    for (host::Rect& r : trickRects_) r = r.Offset(0, -std::min(over, trickRects_[0].top));
  PlaceNextGameButton();
  if (relayout) PlacePhaseControls();
  cardsEnlarged_ = scale >= 1.01 ? 1 : 0;
}

// Sets the big cards side by side with their lower edges at HandBottom. The places overlap when
// the step is smaller than a card's width; DrawHand then works out the visible part, and HitTest
// finds the card on top.
void FourPlayerTableView::LayoutOneRowHand() {
  host::Rect card = settings_ != nullptr ? settings_->BigCardPictureRect() : host::Rect{};
  if (card.IsEmpty()) card = RoomSize() == kRoomSmall ? host::Rect{0, 0, 110, 160} : host::Rect{0, 0, 120, 174};
  const int size = RoomSize();
  int x = 5;
  if (size == kRoomSmall) x = GetGameId() == 1 ? 2 : 3;
  else if (size == kRoomLarge || size == kRoomHuge) x = GetGameId() == 1 ? 2 : 10;
  card = card.Offset(x - card.left, HandBottom() - card.bottom);
  const int step = CardStep(card.Width());
  for (int i = 0; i < handSize_; ++i) {
    cardRects_[size_t(i)] = visibleRects_[size_t(i)] = card;
    card = card.Offset(step + 1, 0);
  }
  // Places beyond the hand are emptied so that no rectangle from an earlier layout stays behind.
  for (int i = handSize_; i < 12; ++i) cardRects_[size_t(i)] = visibleRects_[size_t(i)] = {};
}

// Takes the higher of the content's and the client area's lower edges, so the hand remains in view
// in a window lower than its content. Without a usable client area the content decides.
int FourPlayerTableView::HandBottom() {
  host::Rect content;
  GetContentRect(content);
  const host::Rect client = window_ != 0 ? host::GetClientRect(window_) : host::Rect{};
  return client.IsEmpty() ? content.bottom : std::min(content.bottom, client.bottom);
}

// Centres the button in the result panel, 12 pixels above its lower edge. It keeps the size the
// dialog item has, so it can be called again for each relayout.
void FourPlayerTableView::PlaceNextGameButton() {
  if (window_ == 0) return;
  host::Rect panel;
  BottomCenterRect(resultPanelPicture_, panel);
  const host::Rect b = host::GetItemRect(window_, kItemFpNextGame);
  const int left = panel.left + (panel.Width() - b.Width()) / 2;
  host::MoveItem(window_, kItemFpNextGame, host::Rect::FromSize(left, panel.bottom - 12 - b.Height(), b.Width(), b.Height()));
}

void FourPlayerTableView::DrawHeader() {
  TableView::DrawHeader();
  // The status bar runs the whole width of the table area (its picture
  // ends with the large room's width).
  host::Rect area;
  GetTableAreaRect(area);
  // Nothing is needed where the bar already reaches the right edge, which also holds after an
  // earlier pass has widened statusRect_.
  if (window_ == 0 || statusBar_ == nullptr || statusRect_.IsEmpty() || statusRect_.right >= area.right) return;
  const QImage& bar = statusBar_->image;
  // The last pixel column of the bar is stretched over the gap: a bar ending at 800 in an area of
  // 1024 gets a strip 224 wide.
  if (bar.isNull()) return;
  host::GetDrawContext(window_).DrawImage(statusRect_.right, statusRect_.top,
                                          bar.copy(bar.width() - 1, 0, 1, bar.height()).scaled(area.right - statusRect_.right, bar.height()));
  // The stored rectangle grows as well, so the clock, the counter and the test for text on the bar
  // work with the full width.
  statusRect_.right = area.right;
}

// The table area is the client area less two rows of normal cards, and it keeps that size when the
// hand stands in one row of big cards. A client 600 high with cards of 103 ends the area at 600 -
// 208 = 392.
void FourPlayerTableView::GetTableAreaRect(host::Rect& rect) {
  rect = window_ != 0 ? host::GetClientRect(window_) : host::Rect{};
  if (rect.IsEmpty()) GetContentRect(rect);
  host::Rect card = settings_ != nullptr ? settings_->CardPictureRect() : host::Rect{};
  if (card.IsEmpty()) card = RoomSize() == kRoomSmall ? host::Rect{0, 0, 100, 88} : host::Rect{0, 0, 112, 103};
  rect.bottom -= 2 * card.Height() + 2;
}

void FourPlayerTableView::HandArea(host::Rect& rect) {
  rect = Union(cardRects_[0], cardRects_[size_t(handSize_ - 1)]);
  if (!oneRowHand()) rect = Union(rect, cardRects_[size_t(handSize_ / 2)]);
}

// Chooses the area first, either the table above the status bar or the whole client less the needs
// meter, and then sets the panel 2 pixels from that area's lower right corner.
void FourPlayerTableView::QuestionPanelRect(host::Rect& rect) {
  host::Rect area;
  const int size = RoomSize();
  // A missing picture is replaced by a fixed size, so the place of the questions is still defined.
  const host::Rect p = Bounds(questionPanelPicture_).IsEmpty() ? host::Rect{0, 0, 260, 120} : Bounds(questionPanelPicture_);
  // In the large rooms the panel may stand beside the hand, where the
  // hand leaves it room; otherwise it stands on the table.
  host::Rect hand;
  HandArea(hand);
  const host::Rect client = window_ != 0 ? host::GetClientRect(window_) : host::Rect{};
  // In the rooms the needs meter stands in the window's lower right
  // corner: a panel beside the hand keeps left of it.
  const int meter = NeedsMeterWidth(client);
  const bool besideHand = FitsBesideHand(p, hand, client, meter);
  // The two smaller rooms and the one-row hand use the table; the space beside the hand must also
  // pass the fit test.
  if (size == kRoomMedium || size == kRoomSmall || oneRowHand() || !besideHand) {
    GetTableAreaRect(area);
    area.bottom -= StatusRect().Height();
  } else {
    area = client, area.right -= meter;
  }
  rect = host::Rect::FromSize(area.right - 2 - p.Width(), area.bottom - 2 - p.Height(), p.Width(), p.Height());
}

bool FourPlayerTableView::FitsBesideHand(const host::Rect& panel, const host::Rect& hand, const host::Rect& client,
                                         int meter) {
  // Beside the hand the panel stands in the band below the status bar,
  // which runs the table area's whole width: it must fit between the bar
  // and the window's bottom, right of the hand and left of the meter.
  host::Rect area;
  GetTableAreaRect(area);
  // A panel 260 wide beside a hand ending at 700, with no meter, needs a client of at least 964. A
  // panel 120 high needs 124 pixels below the table area.
  return client.right - hand.right >= panel.Width() + 4 + meter && client.bottom - area.bottom >= panel.Height() + 4;
}

// The width includes a gap of 2 pixels. Without a meter or a frame for it the result is 0, so
// callers can subtract it without a test.
int FourPlayerTableView::NeedsMeterWidth(const host::Rect& client) const {
  if (needsMeter() == nullptr) return 0;
  const host::Rect frame = needsMeter()->FrameRect(client);
  return frame.IsEmpty() ? 0 : frame.Width() + 2;
}

// Chosen as for the question panel, except that the game with id 1 keeps this panel on the table
// in every room size.
void FourPlayerTableView::ChoicePanelRect(host::Rect& rect) {
  host::Rect area;
  const int size = RoomSize();
  const host::Rect p = Bounds(choicePanelPicture_).IsEmpty() ? host::Rect{0, 0, 260, 200} : Bounds(choicePanelPicture_);
  host::Rect hand;
  HandArea(hand);
  const host::Rect client = window_ != 0 ? host::GetClientRect(window_) : host::Rect{};
  const int meter = NeedsMeterWidth(client);
  const bool besideHand = FitsBesideHand(p, hand, client, meter);
  const bool tableArea = size == kRoomMedium || size == kRoomSmall || oneRowHand() || GetGameId() == 1 || !besideHand;
  if (tableArea) {
    GetTableAreaRect(area);
    area.bottom -= StatusRect().Height();
  } else {
    area = client, area.right -= meter;
  }
  rect = host::Rect::FromSize(area.right - 2 - p.Width(), area.bottom - 2 - p.Height(), p.Width(), p.Height());
}

// Moves the button to the table's lower right corner and shows it. Whether it can be pressed is
// left to the caller, since it stands there during the whole trick play.
void FourPlayerTableView::PlaceContinueButton() {
  if (window_ == 0) return;
  host::Rect area;
  GetTableAreaRect(area);
  const host::Rect b = host::GetItemRect(window_, kItemFpContinue);
  int y = area.bottom - b.Height() - 2;
  // The button stands just above the status bar so that the bar's texts
  // stay readable.
  y -= StatusRect().Height();
  host::MoveItem(window_, kItemFpContinue,
                 host::Rect::FromSize(area.right - b.Width() - 3, y, b.Width(), b.Height()));
  host::ShowItem(window_, kItemFpContinue, true);
}

// Trick places are stored top, left, bottom, right, while seats count from the local one: seat 0
// takes the bottom, 1 the left, 2 the top, 3 the right. A seat outside this range gets an empty
// rectangle.
void FourPlayerTableView::SeatTrickRect(host::Rect& rect, int seat) {
  static constexpr int kPlace[4] = {2, 1, 0, 3};
  rect = seat >= 0 && seat < 4 ? trickRects_[size_t(kPlace[seat])] : host::Rect{};
}

// The base class fills the rectangle first, and it stays when the four-player layout has no entry
// of its own for the element.
void FourPlayerTableView::GetElementRect(int element, host::Rect& rect) {
  TableView::GetElementRect(element, rect);
  host::Rect own;
  if (!FourPlayerLayoutRectFor(element, RoomSize(), own)) return;
  // The taskbar option lifts the person's wide bubble as at every table.
  const int lifted = rect.top - LayoutRectFor(element, RoomSize()).top;
  // The lift is the difference between the base result and its layout table. If the base moved
  // element 36 up by 20, its four-player rectangle moves up by 20 too.
  rect = own.Offset(0, element == 36 ? lifted : 0);
}

int FourPlayerTableView::GetRoom() { return room_; }

// Writes the room to the view, the game and the settings so the three agree, and then loads the
// pictures that belong to it.
void FourPlayerTableView::SetRoom(int room) {
  room_ = room;
  if (tableGame_ != nullptr) tableGame_->SetRoom(room);
  if (settings_ != nullptr) settings_->SetI16(Preferences::kTableRoom, int16_t(room));
  LoadTablePictures();
}

bool FourPlayerTableView::IsStakePerPoint() { return tableGame_ != nullptr && tableGame_->IsStakeGame(); }

void FourPlayerTableView::SetResultSeat(int seat) {
  if (tableGame_ != nullptr) tableGame_->resultSeat = int16_t(seat);
}

// ---- drawing ---------------------------------------------------------------------

void FourPlayerTableView::Draw(const host::Rect& rect) {
  // The reception panel paints these two phases by itself, so none of the table's own drawing may
  // follow.
  if (phase_ == kPhaseReception || phase_ == kPhaseCemetery) {
    if (TableView* panel = ReceptionPanel()) panel->Draw(rect);
    return;
  }
  if (window_ == 0) return;
  // The room's picture with the seats: the background and the other seats'
  // hands as many cards as they hold.
  host::Rect area;
  GetTableAreaRect(area);
  if (BackgroundPicture() != nullptr) {
    host::Rect all = host::GetClientRect(window_);
    EraseArea(all);
    platform::DrawPictureAt(BackgroundPicture(), Bounds(BackgroundPicture()).Offset(area.left, area.top));
    // The largest room size has no scene of its own: the scene's last
    // column and row carry on into the parts of the table area it leaves.
    const QImage& image = BackgroundPicture()->image;
    const int sw = image.width();
    const int sh = image.height();
    host::DrawContext& dc = host::GetDrawContext(window_);
    if (!image.isNull() && area.Width() > sw)
      dc.DrawImage(area.left + sw, area.top, image.copy(sw - 1, 0, 1, std::min(sh, area.Height())).scaled(area.Width() - sw, std::min(sh, area.Height())));
    if (!image.isNull() && area.Height() > sh) {
      dc.DrawImage(area.left, area.top + sh, image.copy(0, sh - 1, sw, 1).scaled(sw, area.Height() - sh));
      if (area.Width() > sw) {
        // The corner right of and below the scene belongs to neither stretched strip, so it takes
        // the colour of the scene's last pixel.
        const QRgb corner = image.pixel(sw - 1, sh - 1);
        dc.FillRect({area.left + sw, area.top + sh, area.right, area.bottom},
                    host::Brush::Solid(host::Color{uint8_t(qRed(corner)), uint8_t(qGreen(corner)), uint8_t(qBlue(corner))}));
      }
    }
  }
  int counts[4] = {};
  // The array handed to DrawMoods holds the number of cards in each seat's hand, despite its name.
  SeatCardCounts(counts);
  const int16_t moods[4] = {int16_t(counts[0]), int16_t(counts[1]), int16_t(counts[2]), int16_t(counts[3])};
  DrawMoods(area, 0, phase_, moods);
  DrawTableExtras();
  platform::SetTextFont(3);
  platform::SetTextSize(12);
  TableView::Draw(rect);
  DrawHeader();
  if (tableGame_ != nullptr) tableGame_->AddElapsedSeconds();
  const host::Rect status = StatusRect();
  if (!status.IsEmpty()) {
    const host::Rect weiter = host::GetItemRect(window_, kItemFpContinue);
    // While the continue button is visible the clock keeps left of it: a button 80 wide moves the
    // clock in by 86 pixels instead of 6.
    const int inset = host::IsItemVisible(window_, kItemFpContinue) ? std::max(0, weiter.Width()) + 6 : 6;
    DrawClock(PlayingSeconds(), {status.left, status.top, status.right - inset, status.bottom});
  }
  uint8_t hand[12] = {};
  LocalHand(hand);
  const uint8_t empty[12] = {};
  switch (phase_) {
    case kPhaseReady:
      DrawStatusLine();
      DrawHand(hand);
      break;
    case kPhaseBidding:
      DrawBockRounds();
      DrawGameInfo();
      // Until handsShown_ is set the places are drawn with an empty hand, so a repaint does not
      // show the cards before they have been dealt.
      DrawHand(handsShown_ ? hand : empty);
      break;
    case kPhaseDeclaring:
      DrawBockRounds();
      DrawGameInfo();
      DrawHand(hand);
      break;
    case kPhasePlaying:
      DrawGameKind(0, 0);
      DrawTrick();
      DrawHand(hand);
      break;
    case kPhaseGameOver:
    case kPhaseSeriesOver: {
      host::Rect panel;
      DrawResultPanel(panel);
      break;
    }
    case kPhase6:
      DrawBockRounds();
      DrawHand(hand);
      DrawExchangeCards();
      break;
    case kPhaseDealing:
      // The dealing scene plays over the bare table, so the hand, the player panel and the
      // controls are left out of this repaint.
      return;
    default:
      DrawHand(hand);
      break;
  }
  // The player panel the person asked for lies over the bubbles and cards.
  DrawPlayerInfo();
  // Comes last, because the picture has just been painted over the places where the buttons stand.
  RegroupControls();
}

void FourPlayerTableView::DrawHand(const uint8_t* cards) {
  if (window_ == 0) return;
  const bool reverse = Setting(Preferences::kSortSide);
  host::DrawContext& dc = host::GetDrawContext(window_);
  const host::Rect client = host::GetClientRect(window_);
  for (int k = 0; k < handSize_; ++k) {
    // The sorting side decides which card lies on top. Normally the later places cover the earlier
    // ones; with the setting on, the hand is drawn from the other end.
    const int i = reverse ? handSize_ - 1 - k : k;
    host::Rect r = cardRects_[size_t(i)];
    if (r.IsEmpty()) continue;
    if (oneRowHand()) {
      // Each place shows the part its covering neighbour leaves free.
      const int next = reverse ? i - 1 : i + 1;
      host::Rect visible = r;
      // A neighbour covers this card only while it holds one itself. With cards 120 wide set 60
      // apart, the first shows pixels 0 to 60; once the second has been played, it shows its whole
      // 120.
      if (next >= 0 && next < handSize_ && cards[next] != 0) {
        if (reverse) visible.left = std::max(visible.left, cardRects_[size_t(next)].right);
        else visible.right = std::min(visible.right, cardRects_[size_t(next)].left);
      }
      visibleRects_[size_t(i)] = visible;
      if (cards[i] == 0) {
        EraseArea(visible);
        continue;
      }
      // The whole card is drawn through the clip, so a redrawn card does not paint over its
      // neighbour. The clip is opened to the client area again right after.
      dc.SetClipRect(visible);
      DrawCardItem(cards[i], r);
      dc.SetClipRect(client);
    } else if (cards[i] == 0) {
      // A played card leaves the table cloth, not an empty card frame.
      EraseArea(r);
    } else {
      DrawCardItem(cards[i], r);
    }
  }
}

void FourPlayerTableView::DrawCardItem(int card, const host::Rect& rect) {
  // Card codes 1 to 32 are converted to the order the card pictures use. Other values, among them
  // 0 for no card, pass unchanged.
  const int natural = card >= 1 && card <= 32 ? brain::ToNaturalOrder(brain::Card(card)) : card;
  WindowController::DrawCardItem(natural, rect);
  // Value and rectangle must both match, because a hand can hold two cards of the same value and
  // only the chosen one gets a frame.
  if (card != 0 && card == selectedItem_ && rect == selectedRect_ && window_ != 0) {
    host::Rect area;
    GetTableAreaRect(area);
    // The frame belongs to cards in the hand. The selected card keeps its value when it is drawn
    // in the trick, so its position has to rule the frame out there.
    if (rect.top >= area.bottom - 4) host::GetDrawContext(window_).FrameRect(rect, host::kBlack, 3);
  }
}

// Changes the selection and takes the frame off the card selected before. That needs a redraw of
// the hand, since a card in one row shares its edge with a neighbour.
void FourPlayerTableView::SetSelection(int16_t card) {
  const int16_t previous = selectedItem_;
  const host::Rect previousRect = selectedRect_;
  WindowController::SetSelection(card);
  if (previous > 0 && !previousRect.IsEmpty() && window_ != 0 && phase_ == kPhasePlaying) {
    // For the redraw no card is selected, so no frame is drawn. The new selection is put back
    // afterwards, and the caller draws its frame.
    selectedItem_ = -1;
    uint8_t hand[12] = {};
    LocalHand(hand);
    for (int i = 0; i < handSize_; ++i)
      if (cardRects_[size_t(i)] == previousRect && hand[i] == previous) DrawHand(hand);
    selectedItem_ = card;
  }
}

void FourPlayerTableView::DrawTrick() {
  if (window_ == 0 || tableGame_ == nullptr) return;
  // A repaint during a pause (a seat thinking, a card being shown) must not
  // leave the table cloth where cards lie: the cards already shown are drawn
  // again; the ones still to come wait for their turn.
  const bool pausing = DelayDepth > 0;
  platform::SetTextFont(3);
  platform::SetTextSize(9);
  int cards[4] = {};
  int leader = 0;
  GetTrickCards(cards, leader);
  for (int seat = 0; seat < 4; ++seat) {
    // Seats that have won a trick get their element picture before the cards, so the cards lie on
    // top of it.
    if (tableGame_->TricksWon(seat) > 0) {
      host::Rect drawn;
      DrawElementPicture(seat, drawn);
    }
  }
  for (int k = 0; k < 4; ++k) {
    // Goes round from the leader so that later cards cover earlier ones: leader 2 gives the order
    // 2, 3, 0, 1.
    const int seat = (leader + k) & 3;
    // seatVoiced_ marks a seat whose card has been shown in this trick, and here it tells shown
    // cards from those to come.
    if (pausing && seatVoiced_[size_t(seat)] == 0) continue;
    DrawSeatCard(seat, cards[seat], false, false);
  }
  // Puts back the size that Draw set for the rest of the table.
  platform::SetTextSize(12);
}

// Shows one seat's card in the trick, for another seat with its shrinking hand and, if asked for,
// a movie. It ends by marking the seat in seatVoiced_, so a repaint does not play the sound again.
void FourPlayerTableView::DrawSeatCard(int seat, int card, bool pause, bool animate) {
  if (card == 0 || window_ == 0 || seat < 0 || seat > 3) return;
  const bool animations = Setting(Preferences::kAnimations);
  // An animated card during a running delay is dropped, so that movies do not start inside one
  // another.
  if (animate && animations && DelayDepth > 0) return;
  host::Rect target;
  SeatTrickRect(target, seat);
  bool moviePlayed = false;
  if (seat != 0 && tableGame_ != nullptr) {
    int counts[4] = {};
    SeatCardCounts(counts);
    const int n = counts[seat];
    // The last few cards have their own pictures: seat 2 with one card left gives element 2 + 39 +
    // 3 = 44. A larger count leaves the picture as it is.
    if (n >= 0 && n <= 3) {
      host::Rect drawn;
      DrawElementPicture(seat + 39 + 3 * n, drawn);
    }
    if (animate && animations && Services().playMovie) {
      // Reset before and after the movie, so the time it takes does not count as idleness and
      // bring up a reminder.
      ResetIdleTimer();
      const int group = std::min(n, 3);
      // The movie number follows from seat and cards left, with larger hands counted as 3: seat 1
      // with two cards gives 1 + 23 + 10 = 34. Seat 3 moves on by one, from 26 to 27 at no cards,
      // once it has won a trick.
      int code = seat + 23 + 5 * group;
      if (seat == 3 && tableGame_->TricksWon(3) != 0) code = 27 + 5 * group;
      Services().playMovie(window_, code, CurrentRoomBackground(), 1503, seat, 1, 0);
      ResetIdleTimer();
      seatVoiced_[size_t(seat)] = 1;
      moviePlayed = true;
    }
  }
  DrawCardItem(card, target);
  // The sound comes once for each seat and trick. It is left out where another seat's card is
  // animated, and while another sound is still playing.
  if (seatVoiced_[size_t(seat)] == 0 && (!animate || seat == 0 || !animations) && !SoundPlaying()) {
    if (Services().playSound) Services().playSound(1503, seat);
  }
  seatVoiced_[size_t(seat)] = 1;
  // A movie has already taken its time, so the pause is added only when none was played.
  if (pause && !moviePlayed && settings_ != nullptr) Delay(settings_->SizeValue(1503) * 6);
}

// Both results stay 0 when the game is not Doppelkopf or has no rules, which the counter reads as
// no fixed number of games.
void FourPlayerTableView::SeriesEndRule(int& endRule, int& gameCount) {
  endRule = gameCount = 0;
  if (uint8_t* rules = fourGame_ != nullptr ? fourGame_->RulesBytes() : nullptr) {
    platform::DoppelkopfRules r(rules);
    endRule = r.EndRule();
    gameCount = int(r.GameCount());
  }
}

void FourPlayerTableView::DrawGameCounter() {
  if (tableGame_ == nullptr || window_ == 0) return;
  const host::Rect status = StatusRect();
  if (status.IsEmpty()) return;
  SetLabelFont();
  std::string text = NumberText(tableGame_->gamesDealt) + platform::GetIndString(kDokoList, 131);
  int endRule = 0, target = 0;
  SeriesEndRule(endRule, target);
  // In a league or cup the pairing sets the number of games, whatever the table's own rules say.
  // The hook is asked first, and the stored preference stands in when there is none.
  if (settings_ != nullptr && (settings_->PlayMode() == kModeLeague || settings_->PlayMode() == kModeCup)) {
    endRule = 8;
    target = Services().gamesPerPairing ? Services().gamesPerPairing() : settings_->I16(Preferences::kGamesPerPairing);
  }
  // A target is shown for end rule 8 with a positive number; otherwise the text holds just the
  // games dealt.
  if (endRule == 8 && target > 0) text += platform::GetIndString(kDokoList, 132) + NumberText(target);
  // The text ends at this edge: with the bar ending at 1000 and an indent of 120 it is 875, so a
  // text 90 wide starts at 785.
  const int right = status.right - StatusLineIndent() - 5;
  DrawTextAt(right - platform::StringWidth(text), status.bottom - (4 + TextBaselineOffset()), text);
}

void FourPlayerTableView::DrawResultPanel(host::Rect& rect) {
  BottomCenterRect(resultPanelPicture_, rect);
  if (resultPanelPicture_ != nullptr) platform::DrawPictureAt(resultPanelPicture_, rect);
}

// ---- phases ----------------------------------------------------------------------

void FourPlayerTableView::SetPhase(int phase, bool restoring) {
  // The former port is remembered because the steps below draw into the table's window. It is set
  // again at the end if its window still exists.
  host::WindowId previousPort = platform::CurrentPortWindow();
  if (window_ != 0) platform::SetCurrentPort(window_);
  host::Rect r;
  GetTableAreaRect(r);
  // Leaving the old phase.
  switch (phase_) {
    // Here phase_ still holds the phase being left, while the parameter names the next one. This
    // clean-up must stay ahead of the assignment below.
    case kPhaseReady:
      if (window_ != 0) host::EnableItem(window_, kItemFpNextGame, true);
      break;
    case kPhaseBidding:
    case kPhaseDeclaring:
      clearDirtyRects();
      if (phase == kPhaseDeclaring) DrawGameInfo();
      break;
    case kPhase6:
      EraseArea(r);
      break;
    case kPhaseSeriesOver:
      EraseArea(r);
      break;
    default:
      break;
  }
  if (restoring && platform::RoomsMode != 0) {
    // A game restored in the rooms did not come through the reception, so its panel's controls are
    // hidden here and its needs meter is taken over for the table.
    if (auto* panel = dynamic_cast<ui::ReceptionPanel*>(TableView::ReceptionPanel())) {
      panel->HideControls();
      if (phase != kPhaseReception) setNeedsMeter(panel->needsMeter());
    }
  }
  // The cards of a restored deal are already known to the player, so they need not stay hidden for
  // a dealing scene.
  if (restoring) handsShown_ = 1;
  phase_ = uint8_t(phase);
  GameChanged = 1;
  // The base class is told after phase_ has changed, so what it does there already sees the new
  // phase.
  TableView::OnPhaseChange(phase, restoring);
  switch (phase) {
    case kPhaseReady:
      // A fresh table starts a new series. A restored one must not, or the series it belongs to
      // would be lost.
      if (!restoring && tableGame_ != nullptr) {
        tableGame_->StartSeries();
        if (Services().playSound) Services().playSound(1500, -1);
      }
      HideGameControls();
      if (auto* panel = dynamic_cast<ui::ReceptionPanel*>(TableView::ReceptionPanel())) panel->HideControls();
      handsShown_ = 1;
      InvalidateWindow();
      break;
    case kPhaseBidding: {
      SetSelection(0);
      if (window_ != 0) host::ShowItem(window_, kItemFpNextGame, false);
      // A restored deal is just repainted; the dealing scene below would deal it anew.
      if (restoring) {
        InvalidateWindow();
        break;
      }
      const bool animated = Setting(Preferences::kAnimations) || (settings_ != nullptr && settings_->I32(Preferences::kSound) != 0);
      if (animated && window_ != 0) {
        handsShown_ = 0;
        // The phase is switched for the length of the scene, so the repaint forced by UpdateWindow
        // shows the table without hands or panels. It goes back to bidding before the hands are
        // shown.
        phase_ = kPhaseDealing;
        host::InvalidateRect(window_, nullptr, true);
        host::UpdateWindow(window_);
        int dealer = 0;
        if (tableGame_ != nullptr) tableGame_->GetDealer(dealer);
        PlayDealingScene(dealer);
        phase_ = kPhaseBidding;
      }
      handsShown_ = 1;
      InvalidateWindow();
      if (!Setting(Preferences::kAnimations) && tableGame_ != nullptr && window_ != 0) {
        int dealer = 0;
        tableGame_->GetDealer(dealer);
        // The pending repaint is carried out first; coming later, it would wipe the bubble drawn
        // straight onto the window.
        host::UpdateWindow(window_);
        host::Rect bubble;
        // The bubble's number depends on the room size: for dealer 2 it is 38 in the large rooms
        // and 34 in the others.
        const int shown = RoomSize() >= kRoomLarge ? dealer + 36 : dealer + 32;
        DrawElementPicture(shown, bubble);
        DrawBubbleText(shown, platform::GetIndString(kLabelList, 72));
      }
      break;
    }
    case kPhasePlaying:
      HideGameControls();
      inputEnabled_ = 1;
      PlaceContinueButton();
      if (restoring) {
        // A restored trick may be complete and waiting, so the button follows continuePending_,
        // and ContinuePlay, which clears the trick, is not called.
        if (window_ != 0) host::EnableItem(window_, kItemFpContinue, continuePending_ != 0);
        if (tableGame_ != nullptr && badge_) badge_->SetLeader(tableGame_->TrickLeader(), false);
        InvalidateWindow();
      } else {
        if (tableGame_ != nullptr) tableGame_->ClearTrick();
        if (tableGame_ != nullptr && badge_) badge_->SetLeader(tableGame_->TrickLeader(), false);
        if (settings_ != nullptr && settings_->I32(Preferences::kSound) != 0) VoiceGameKind();
        RedrawWindows(false, false);
        InvalidateWindow();
        // The table is painted before ContinuePlay, so the first cards of the trick land on a
        // finished picture and not under a later repaint.
        if (window_ != 0) host::UpdateWindow(window_);
        ContinuePlay();
      }
      break;
    case kPhaseGameOver:
    case kPhaseSeriesOver:
      // The result is reported when the game ends. Reporting again on a restore would send the
      // same game to the competition twice.
      if (!restoring) ReportGameEndToCompetition();
      HideGameControls();
      PlaceNextGameButton();
      if (window_ != 0) host::ShowItem(window_, kItemFpNextGame, true);
      // With no selected rectangle left, no card of the next hand can match the old selection.
      selectedRect_ = {};
      InvalidateWindow();
      break;
    case kPhase6:
      InvalidateWindow();
      break;
    case kPhaseReception:
      HideGameControls();
      if (auto* panel = dynamic_cast<ui::ReceptionPanel*>(TableView::ReceptionPanel())) panel->ShowControls();
      InvalidateWindow();
      break;
    default:
      break;
  }
  if (previousPort != 0 && host::IsWindow(previousPort)) platform::SetCurrentPort(previousPort);
}

void FourPlayerTableView::HideGameControls() {
  if (window_ == 0) return;
  for (int id : {kItemFpUnused, kItemFpContinue, kItemFpNextGame}) host::ShowItem(window_, id, false);
}

// ---- input -----------------------------------------------------------------------

int FourPlayerTableView::HitTest(int x, int y) {
  const int region = TableView::HitTest(x, y);
  // The regions of the base class come first; cards are tested only where it found none.
  if (region != 0) return region;
  if (phase_ != kPhasePlaying && phase_ != kPhase6) return 0;
  uint8_t hand[12] = {};
  LocalHand(hand);
  const bool reverse = Setting(Preferences::kSortSide);
  const host::Point p{x, y};
  for (int k = 0; k < handSize_; ++k) {
    // Searches against the drawing order, so that of two overlapping cards the upper one is hit.
    // The result counts from 1, which leaves 0 for a miss.
    const int i = reverse ? k : handSize_ - 1 - k;
    if (hand[i] != 0 && cardRects_[size_t(i)].Contains(p)) return i + 1;
  }
  return 0;
}

void FourPlayerTableView::Click(int x, int y, bool doubleClick) {
  // Clicks during a sound are dropped, not saved up for later.
  if (SoundPlaying()) return;
  if (phase_ == kPhaseReception || phase_ == kPhaseCemetery) {
    if (TableView* panel = ReceptionPanel()) panel->Click(x, y, doubleClick);
    return;
  }
  // The hit test comes before the marker is hidden, so it works on the table as the person saw it
  // when clicking.
  const int code = HitTest(x, y);
  HideHandMarker();
  if (code >= 1 && code <= 99) {
    // A double click, or a single one with the setting on, plays the card at once. Otherwise
    // DragCard decides, which here selects and in a derived class may start a drag.
    if (doubleClick || Setting(Preferences::kOneClickPlay)) PlayCardAt(x, y, code, true);
    else DragCard(x, y, code);
    return;
  }
  // A click off the cards starts the game while the table is ready. At a table served by a league
  // or cup it brings an alert instead, since the deal comes from there.
  if (phase_ == kPhaseReady) {
    if (settings_ != nullptr && game::ServerTableActive != 0 &&
        (settings_->PlayMode() == kModeLeague || settings_->PlayMode() == kModeCup)) {
      platform::StopAlert(kTableList, 159);
    } else {
      Command(kItemFpNextGame);
    }
    return;
  }
  int command = 0;
  // Two groups of regions become commands: 101 to 104 call up a seat's hand marker, 106 to 109 the
  // window behind command 803.
  switch (code) {
    case 101: command = 124; break;
    case 102: command = 125; break;
    case 103: command = 126; break;
    case 104: command = 127; break;
    case 106: command = 120; break;
    case 107: command = 121; break;
    case 108: command = 122; break;
    case 109: command = 123; break;
    default: break;
  }
  // A click that lands on the open panel is meant for the panel, so it must not bring up the
  // marker of a seat lying behind it. Which panel is open follows from the bidding state, from 128
  // on the choice panel.
  if (command >= 124 && (phase_ == kPhaseBidding || phase_ == kPhaseDeclaring) && tableGame_ != nullptr) {
    host::Rect panel;
    if (BiddingStateWord() >= 128) ChoicePanelRect(panel);
    else QuestionPanelRect(panel);
    if (panel.Contains(host::Point{x, y})) command = 0;
  }
  if (command != 0) HandleCommand(command);
}

void FourPlayerTableView::Key(int key) {
  switch (phase_) {
    case kPhaseReady:
    case kPhaseGameOver:
    case kPhaseSeriesOver:
      // The letter has to find its button visible and enabled. The codes 3 and 13 send the command
      // without that test.
      if (key == 3 || key == 13) Command(kItemFpNextGame);
      else if (key == 'n' && window_ != 0 && host::IsItemVisible(window_, kItemFpNextGame) &&
               host::IsItemEnabled(window_, kItemFpNextGame))
        Command(kItemFpNextGame);
      break;
    case kPhasePlaying:
      if (key == 3 || key == 13) {
        // A finished trick comes first: the key clears it, and a second press is needed to play
        // the selected card.
        if (continuePending_) Command(kItemFpContinue);
        else if (SelectedCardIndex() >= 1) PlayCardAt(0, 0, SelectedCardIndex(), true);
      } else if (key == 28 || key == 29 || ((key == 30 || key == 31) && !oneRowHand())) {
        const int index = key == 28 ? PreviousCardIndex(false)
                          : key == 29 ? NextCardIndex(false)
                          : key == 30 ? PreviousCardIndex(true)
                                      : NextCardIndex(true);
        // The arrows only move the selection, because play is false here.
        if (index >= 1) PlayCardAt(0, 0, index, false);
      }
      break;
    case kPhaseReception:
    case kPhaseCemetery:
      if (TableView* panel = ReceptionPanel()) panel->Key(key);
      break;
    default:
      break;
  }
}

void FourPlayerTableView::Command(int id) {
  if (SoundPlaying()) return;
  // Checked before the id is interpreted, because in these phases the panel has commands of its
  // own.
  if (phase_ == kPhaseReception || phase_ == kPhaseCemetery) {
    if (TableView* panel = ReceptionPanel()) panel->Command(id);
    return;
  }
  if (id < 100) id = CommandForKey(id);
  if (window_ != 0) platform::SetCurrentPort(window_);
  GameChanged = 1;
  HandleCommand(id);
}

// Does what is due next: clear a finished trick, or start the next game once its button can be
// pressed. In other situations the call has no effect.
void FourPlayerTableView::DefaultButton() {
  if (phase_ == kPhasePlaying && continuePending_) {
    Command(kItemFpContinue);
  } else if (phase_ == kPhaseGameOver && window_ != 0 && host::IsItemVisible(window_, kItemFpNextGame) &&
             host::IsItemEnabled(window_, kItemFpNextGame)) {
    Command(kItemFpNextGame);
  }
}

int FourPlayerTableView::CommandForKey(int key) {
  if (key == 114 || key == 115 || key == 116) return key;
  return 0x20202020;
}

void FourPlayerTableView::HandleCommand(int id) {
  switch (id) {
    case kItemFpContinue: {
      // Ignored without a finished trick, so a late or repeated press cannot count a trick twice.
      if (!continuePending_) return;
      // The trick is booked before the game is asked whether it is over, as the last trick decides
      // that.
      OnTrickDone();
      for (const host::Rect& r : dirtyRects()) host::InvalidateRect(window_, &r, true);
      clearDirtyRects();
      if (tableGame_ != nullptr && tableGame_->IsGameOver()) SetPhase(kPhaseGameOver, false);
      else ContinuePlay();
      RedrawWindows(false, false);
      break;
    }
    case kItemFpNextGame: {
      if (phase_ != kPhaseReady && platform::Random() > 10000 && Services().playSound) Services().playSound(1507, -1);
      if (tableGame_ == nullptr) return;
      // At a competition table the competition deals the next game.
      if (CompetitionSeat()) {
        NextGameAtCompetition();
        RedrawWindows(false, false);
        break;
      }
      bool follow = false;
      // The limit may be reached while follow is set. The alert comes then too, but time alone
      // does not end the series.
      const bool time = tableGame_->TimeLimitReached(follow);
      if (time) platform::NoteAlert(kDokoList, 106);
      const bool target = tableGame_->TargetReached();
      if (target) platform::NoteAlert(kDokoList, 108);
      // The competition's end rule on the table's score list (the number of
      // games, a league's or cup's pairing).
      const bool over = doppelkopf::SessionOverFor(tableGame_->ScoreList(), GetGameId());
      // From the ready phase a game is dealt without regard to the limits. Later, an end rule, an
      // expired time limit or a reached target ends the series and leaves the table.
      if (phase_ != kPhaseReady && (over || (time && !follow) || target)) {
        ShowFinalStanding();
        if (window_ != 0) host::EnableItem(window_, kItemFpNextGame, false);
        LeaveTable();
      } else {
        if (window_ != 0) host::EnableItem(window_, kItemFpNextGame, true);
        // The old hand is wiped before the new deal, so no card of the last game shows during the
        // dealing.
        host::Rect band;
        HandArea(band);
        EraseArea(band);
        SetPhase(kPhaseBidding, false);
      }
      RedrawWindows(false, false);
      break;
    }
    case 120:
    case 121:
    case 122:
    case 123:
      if (WindowCommands().command) WindowCommands().command(803);
      break;
    case 124:
    case 125:
    case 126:
    case 127:
      // The ids 124 to 127 become the marker numbers 4 to 7.
      ShowHandMarker(id - 120);
      break;
    default:
      break;
  }
}

// Makes the table ready for the next trick: no seat has shown its card, nothing is selected and no
// trick is waiting. The game's trick is cleared before DrawTrick reads it.
void FourPlayerTableView::ContinuePlay() {
  seatVoiced_.fill(0);
  SetSelection(0);
  if (window_ != 0) host::EnableItem(window_, kItemFpContinue, false);
  continuePending_ = 0;
  if (tableGame_ != nullptr) tableGame_->ClearTrick();
  DrawTrick();
}

void FourPlayerTableView::OnTrickDone() {
  if (tableGame_ == nullptr) return;
  bool statusChanged = false;
  // The game books the trick first, so the card counts and the status drawn below are the new
  // ones.
  tableGame_->EndOfTrick(statusChanged);
  host::Rect area;
  GetTableAreaRect(area);
  int counts[4] = {};
  SeatCardCounts(counts);
  const int16_t moods[4] = {int16_t(counts[0]), int16_t(counts[1]), int16_t(counts[2]), int16_t(counts[3])};
  DrawMoods(area, 1, phase_, moods);
  // The status is repainted only when the trick changed something in it, the table area in either
  // case.
  if (statusChanged) InvalidateStatus();
  InvalidateTableArea();
}

// Selects the card at the given place, counted from 1, or plays it if play is set. Calls while
// input is off, during a delay or outside trick play are ignored, so a card cannot be played in
// the middle of another seat's move.
void FourPlayerTableView::PlayCardAt(int x, int y, int place, bool play) {
  if (!inputEnabled_ || DelayDepth > 0 || phase_ != kPhasePlaying || tableGame_ == nullptr) return;
  int cards[4] = {};
  int leader = 0;
  GetTrickCards(cards, leader);
  if (continuePending_) {
    // If the local seat leads next, the waiting trick is cleared and the same action goes on with
    // the new one. The trick is read again because the command has changed it.
    if (tableGame_->LocalSeatLeadsNext()) Command(kItemFpContinue);
    else return;
    GetTrickCards(cards, leader);
  }
  // The local seat plays when every seat from the leader up to it has
  // played: the leader is seat 0, or seat 3 has played and seat 0 not.
  const bool localTurn = cards[0] == 0 && (leader == 0 || cards[3] != 0);
  if (!localTurn) {
    // An attempt to play out of turn brings an alert; a mere selection is dropped in silence.
    if (play) platform::StopAlert(kTableList, 101);
    return;
  }
  if (place < 1 || place > handSize_) return;
  uint8_t hand[12] = {};
  LocalHand(hand);
  const int card = hand[place - 1];
  if (card == 0) return;
  // Tells PlayCard that the place before holds an equal card, since the card's value alone does
  // not say which of two copies was meant.
  const bool sameAsPrevious = place > 1 && hand[place - 2] == card;
  SetSelection(int16_t(card));
  host::Rect r = cardRects_[size_t(place - 1)];
  if (play) {
    // The place is cleared before the card is played. If the game refuses the card, the full
    // repaint below brings it back.
    DrawCardItem(0, r);
    bool redraw = true;
    const bool ok = PlayCard(card, redraw, sameAsPrevious);
    if (!ok && window_ != 0) host::InvalidateRect(window_, nullptr, true);
    // PlayCard can take over the drawing by clearing the flag, and then nothing more may be drawn
    // here.
    if (!redraw) return;
    if (ok) {
      // A card accepted by the game is drawn at the local seat's trick place; a refused or merely
      // selected one stays at its place in the hand.
      SeatTrickRect(r, 0);
      if (window_ != 0) InvalidateWindow();
    }
  }
  // Stored before the card is drawn, because DrawCardItem compares its rectangle with this one to
  // decide on the frame.
  selectedRect_ = r;
  DrawCardItem(card, r);
}

void FourPlayerTableView::DragCard(int x, int y, int place) {
  // Without a drag loop of its own (the Windows class drags), a press
  // selects the card.
  PlayCardAt(x, y, place, false);
}

// Counts places from 1. It gives -1 with nothing selected and handSize_ + 1 when the selected card
// is no longer at its place, so callers have to check both ends of the range.
int FourPlayerTableView::SelectedCardIndex() {
  if (selectedItem_ <= 0) return -1;
  if (phase_ != kPhasePlaying) return 1;
  uint8_t hand[12] = {};
  LocalHand(hand);
  for (int i = 0; i < handSize_; ++i)
    if (hand[i] == selectedItem_ && cardRects_[size_t(i)] == selectedRect_) return i + 1;
  return handSize_ + 1;
}

// Finds the next occupied place to the left and wraps round at the start, skipping played cards.
// Outside trick play it gives 1, and 0 while a trick waits or the hand is empty.
int FourPlayerTableView::PreviousCardIndex(bool otherRow) {
  if (phase_ != kPhasePlaying) return 1;
  if (continuePending_) return 0;
  uint8_t hand[12] = {};
  LocalHand(hand);
  int s = SelectedCardIndex();
  if (s < 1 || s > handSize_) s = 2;
  // Moves to the other row, one place too far because the search begins one lower. With twelve
  // cards place 3 gives 10, so the search starts at place 9, right below place 3.
  if (otherRow) s = (handSize_ / 2 + s) % handSize_ + 1;
  for (int i = s - 2; i >= 0; --i)
    if (hand[i] != 0) return i + 1;
  for (int i = handSize_ - 1; i >= 0; --i)
    if (hand[i] != 0) return i + 1;
  return 0;
}

int FourPlayerTableView::NextCardIndex(bool otherRow) {
  if (phase_ != kPhasePlaying) return 1;
  if (continuePending_) return 0;
  uint8_t hand[12] = {};
  LocalHand(hand);
  int s = SelectedCardIndex();
  // Without a valid selection the search starts at the first card, or at the first card of the
  // second row: with twelve cards index 6, which is place 7.
  if (s < 1 || s > handSize_) s = otherRow ? handSize_ / 2 : 0;
  else if (otherRow) s = (handSize_ / 2 + s - 2) % handSize_ + 1;
  for (int i = s; i < handSize_; ++i)
    if (hand[i] != 0) return i + 1;
  for (int i = 0; i < handSize_; ++i)
    if (hand[i] != 0) return i + 1;
  return 0;
}

// ---- timer -----------------------------------------------------------------------

void FourPlayerTableView::OnTimer(int32_t now, int flag) {
  if (phase_ == kPhaseReception || phase_ == kPhaseCemetery) {
    if (TableView* panel = ReceptionPanel()) panel->OnTimer(now, flag);
    return;
  }
  TableView::OnTimer(now, flag);
  // The setting is turned into the units of now: 10 gives a wait of 30. Settings of 4 or less give
  // 0 or a negative wait, so the next timer call already acts.
  const int32_t delay = settings_ != nullptr ? settings_->U16(Preferences::kAutoContinuePause) * 5 - 20 : 0;
  const bool autoOn = Setting(Preferences::kAutoContinue);
  // The first call just notes the start; a later one sends the command. With a start at 1000 and a
  // wait of 30, it goes out once now reaches 1031. The count is stopped first, so the command
  // cannot set it off again.
  auto countdown = [&](int command) {
    if (autoContinueStart() <= 0) {
      autoStart_ = now;
      return;
    }
    if (now - autoContinueStart() > delay) {
      StopAutoContinue();
      Command(command);
    }
  };
  if ((phase_ == kPhaseBidding || phase_ == kPhaseDeclaring || phase_ == kPhase6) && window_ != 0 && tableGame_ != nullptr) {
    int dealer = 0;
    tableGame_->GetDealer(dealer);
    // When the local seat is the dealer, the evaluation needs no automatic setting and no wait,
    // except in the poverty state.
    const bool immediate = (phase_ == kPhaseBidding || phase_ == kPhaseDeclaring) && dealer == 0 &&
                           BiddingStateWord() != doppelkopf::kStatePoverty;
    const bool active100 = host::IsItemVisible(window_, kItemFpEvaluate) && host::IsItemEnabled(window_, kItemFpEvaluate);
    const bool active110 = host::IsItemVisible(window_, kItemFpEvaluate2) && host::IsItemEnabled(window_, kItemFpEvaluate2);
    // One of the two evaluation buttons must be visible and enabled, so the timer does nothing the
    // person could not do.
    if ((autoOn || immediate) && (active100 || active110)) {
      // The first timer call starts the count through countdown, and the next one sends the
      // command, whatever the delay is.
      if (immediate && autoContinueStart() > 0) {
        StopAutoContinue();
        Command(active100 ? kItemFpEvaluate : kItemFpEvaluate2);
      } else {
        countdown(active100 ? kItemFpEvaluate : kItemFpEvaluate2);
      }
    }
    IdleReminder(now, 1000, 3);
  } else if (phase_ == kPhasePlaying) {
    if (autoOn && continuePending_) countdown(kItemFpContinue);
    // The idle reminder comes only if the poll for announcements had nothing to do.
    if (!PollAnnouncements()) IdleReminder(now, 1000, 3);
  }
  // The phase test lets the change happen once; without it each timer call would enter the
  // cemetery again.
  if (needsMeter() != nullptr && needsMeter()->dead() && phase_ != kPhaseCemetery) {
    HideGameControls();
    SetPhase(kPhaseCemetery, false);
    InvalidateWindow();
  }
}

// ---- menus, leaving and replaying ------------------------------------------------

void FourPlayerTableView::UpdateMenus() {
  if (MainMenu == 0) return;
  auto enable = [](int id, bool on) { host::EnableMenuItem(MainMenu, id, on); };
  const bool learning = settings_ != nullptr && settings_->PlayMode() == kModeLearning;
  // A deal counts as running from the bidding to the last trick, so the phases before and after it
  // are excluded by name.
  const bool running = phase_ != kPhaseReady && phase_ != kPhaseGameOver && phase_ != kPhaseSeriesOver;
  const bool rooms = platform::RoomsMode != 0;
  enable(kCmdFpNewDeal, !running);
  const bool suggestBarred = rooms && settings_ != nullptr && (settings_->I16(kModifierBitsOffset) & 4) != 0;
  // A hint is offered while a decision is open. A finished trick waiting on the table bars it, but
  // not during bidding and declaring.
  enable(kCmdFpSuggest, !suggestBarred && ((running && !continuePending_) || phase_ == kPhaseBidding ||
                                           phase_ == kPhaseDeclaring));
  enable(kCmdFpReplay, learning && (running || phase_ == kPhaseGameOver));
  enable(kCmdFpLastTrick, phase_ != kPhaseReady);
  for (int id : {int(kCmdFpPlayedCards), 1412, 1413, 1414}) enable(id, learning && phase_ != kPhaseReady);
  enable(kCmdFpManualDeal, ManualDealOpen());
  enable(kCmdFpGiveUp, phase_ == kPhasePlaying);
  // In the rooms the rules stay closed at the table but for the learning
  // room, or while F9 is held down.
  const bool rulesOpen = phase_ == kPhaseReception || phase_ == kPhaseCemetery || GetRoom() == 1 || !rooms ||
                         host::IsKeyDown(host::kKeyF9);
  enable(1103, rulesOpen);
  enable(kCmdFpRoomFlag, !rooms);
  UpdateCompetitionMenus();
}

void FourPlayerTableView::UpdateCompetitionMenus() {
  if (MainMenu == 0) return;
  auto enable = [](int id, bool on) { host::EnableMenuItem(MainMenu, id, on); };
  const league::GameServer* server = league::ServerInstance;
  // CompetitionSeat is true only when there is a server, so seated has to be tested before the
  // server is used below.
  const bool seated = phase_ != kPhaseReception && phase_ != kPhaseCemetery && CompetitionSeat();
  // The next pairing and the change of match day both wait for the
  // person's pairing to end (or for a match day without one).
  const bool free = seated && (server->FindTableOfPlayer(server->ownPlayer()) < 0 || server->pairingFinished());
  enable(709, free);
  enable(710, free);
  // The competition's windows while the person sits at its table: the
  // match-day results and the league table in a league, the cup table in a
  // cup; none once the person left.
  const int mode = seated ? server->mode() : 0;
  enable(808, mode == league::kModeLeague);
  enable(809, mode == league::kModeLeague);
  enable(810, mode == league::kModeCup);
  enable(811, false);
}

// Dealing by hand is barred in the rooms, apart from room 1, and at a table whose deals come from
// a competition or a server.
bool FourPlayerTableView::ManualDealAtThisTable() {
  if (platform::RoomsMode != 0 && GetRoom() != 1) return false;
  return tableGame_ != nullptr && tableGame_->playsDeliveredDeals == 0 && !tableGame_->IsServerMode();
}

// Gives true when the departure has been settled. A game that is not Doppelkopf has nothing to
// settle here; false sends the player to the cemetery in LeaveTable.
bool FourPlayerTableView::SettleLeaving(int phase, int32_t amount) {
  // The game's give-up settlement for seat 0 in this room.
  return fourGame_ == nullptr || fourGame_->SettleGiveUp(0, phase, GetRoom(), amount);
}

// Without a game the series counts as over, so leaving costs nothing on its account.
bool FourPlayerTableView::SeriesOver() {
  // The competition's end rule, or the series' own target or time limit
  // (a series ended by those leaves the table as finished).
  if (tableGame_ == nullptr) return true;
  if (doppelkopf::SessionOverFor(tableGame_->ScoreList(), GetGameId())) return true;
  bool follow = false;
  return tableGame_->TargetReached() || (tableGame_->TimeLimitReached(follow) && !follow);
}

// Settles the departure and leads to the reception, or to the cemetery if the stake cannot be
// settled or the room forbids leaving now. The settlement uses the phase at the time of leaving,
// so phase_ must not change before it is done.
void FourPlayerTableView::LeaveTable() {
  auto* panel = dynamic_cast<ui::ReceptionPanel*>(TableView::ReceptionPanel());
  if (panel == nullptr || platform::RoomsMode == 0) return;
  // Asked before anything is settled or closed, so a refusal leaves the game as it was.
  if (!ConfirmLeaveRoom(phase_)) return;
  const int32_t stakePerPoint = settings_ != nullptr ? settings_->I32(Preferences::kStakePerPoint) : 0;
  const int32_t stake = EffectiveStake(0, stakePerPoint);
  const bool competition =
      settings_ != nullptr && (settings_->PlayMode() == kModeLeague || settings_->PlayMode() == kModeCup);
  // A league or cup game is settled under the competition's rules before
  // normal play resumes: leaving it loses the entrance (as the question
  // said), not a normal game's stake.
  bool ok = true;
  if (competition) ok = SettleLeaving(phase_, stake);
  if (competition) {
    // As at the Skat table: the competition lets the person's seat go and
    // normal play resumes (its question about running pairings changes
    // nothing).
    if (league::ServerInstance != nullptr) league::ServerInstance->LeaveCompetitionTable();
    // The play mode changes only after the settlement above, which still has to see the
    // competition's mode.
    settings_->SetI16(Preferences::kPlayMode, kModeNormal);
    game::ServerTableActive = 0;
  }
  if (WindowCommands().closeInfoWindows) WindowCommands().closeInfoWindows();
  if (!competition) ok = SettleLeaving(phase_, stake);
  if (!ok) {
    if (ReceptionHooks().showCemetery) ReceptionHooks().showCemetery(5);
    HideGameControls();
    SetPhase(kPhaseCemetery, false);
    InvalidateWindow();
    return;
  }
  const int room = GetRoom();
  // In rooms 7 and 8 with a stake per point, leaving in a phase outside this list leads to the
  // cemetery, although the stake has been settled.
  if ((room == 7 || room == 8) && IsStakePerPoint() &&
      !(phase_ == 0 || phase_ == 4 || phase_ == 5 || phase_ == 8 || phase_ == 10)) {
    if (ReceptionHooks().showCemetery) ReceptionHooks().showCemetery(4);
    HideGameControls();
    SetPhase(kPhaseCemetery, false);
    InvalidateWindow();
    return;
  } else if ((room == 7 || room == 8) && !IsStakePerPoint() && phase_ != 5 && phase_ != kPhaseSeriesOver &&
             !SeriesOver()) {
    // Stakes per game in these rooms bind the player to the whole series:
    // leaving it before its end costs the life.
    if (ReceptionHooks().showCemetery) ReceptionHooks().showCemetery(4);
    HideGameControls();
    SetPhase(kPhaseCemetery, false);
    InvalidateWindow();
    return;
  }
  // The ordinary way out: the table's buttons are hidden, and SetPhase brings the reception
  // panel's controls back.
  HideGameControls();
  SetPhase(kPhaseReception, false);
  InvalidateWindow();
}

void FourPlayerTableView::ReplayGame(bool ask) {
  // During a delay a seat's move is still in progress, so the deal cannot be set back under it.
  if (DelayDepth > 0) {
    platform::NoteAlert(kDokoList, 104);
    return;
  }
  if (ask && !platform::AskOkCancel(kTableList, 33)) return;
  HideGameControls();
  PrepareReplay();
  if (window_ != 0) EraseArea(host::GetClientRect(window_));
  // Entered as restoring, so the prepared cards are kept and no dealing scene runs.
  SetPhase(kPhaseBidding, true);
  InvalidateAllWindows();
}

}  // namespace ui

namespace ui {

// Gives 0 for a game other than Doppelkopf.
int FourPlayerTableView::BiddingStateWord() { return fourGame_ != nullptr ? fourGame_->stateWord : 0; }

void FourPlayerTableView::SeatCardCounts(int out[4]) {
  for (int s = 0; s < 4; ++s) out[s] = 0;
  if (fourGame_ != nullptr) {
    // The Doppelkopf game counts the cards itself, once its brain exists; until then the zeros
    // from above stay.
    if (fourGame_->Brain() != nullptr) fourGame_->GetSeatCardCounts(out);
    return;
  }
  if (tableGame_ == nullptr) return;
  // For other games the occupied places in the deck are counted. Each seat has twelve in a row, so
  // seat 2 owns the indexes 24 to 35, and a played card is a 0 there.
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < 12; ++i) out[s] += tableGame_->deck[12 * s + i] != 0;
}

}  // namespace ui
