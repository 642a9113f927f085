/*
 * Holds what the card tables have in common: their pictures, places, texts, status bar, hand
 * marker, idle sounds, title and stakes. Init attaches the game and loads the pictures for the
 * room and size in the settings; drawing then combines a picture from elements_ with a place from
 * the layout table. Drawing also leaves rectangles behind, such as statusRect_, markerRect_ and
 * the dirty rectangles, which later calls use for hit tests and repainting. Timer and phase calls
 * share the activity clock that ResetIdleTimer restarts. Sounds, movies and other outside services
 * are reached through the hooks in Services, which may be empty.
 */
#include "ui/table_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "game/card_game.h"
#include "host/draw.h"
#include "host/window.h"
#include "platform/core/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "platform/core/settings_file.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/core/ticks.h"
#include "platform/ports.h"
#include "platform/resources.h"
#include "ui/rooms/needs_meter.h"
#include "ui/rooms/stakes.h"

namespace ui {

using platform::Preferences;

namespace {

constexpr int16_t kTitleList = 1501;
constexpr int16_t kQuestionList = 1400;
constexpr int16_t kHandMarkerPicture = 1505;
constexpr int16_t kCornerPicture = 3095;

// Settings words this class reads that the settings record has no name for.
constexpr int kSecondVariantWord = 1800;
constexpr int kSoulModifier = 1812;
constexpr int kStakeModifierBits = 1814;
// First of seven percentages, two apart. Bit n of the word at 1814 switches on the percentage at
// 1816 + 2 * n, so bit 6 belongs to 1828.
constexpr int kStakeModifierPercents = 1816;

// The pointer is taken by reference and cleared, so the member never keeps pointing at a released
// picture.
void Release(platform::Picture*& picture) {
  platform::ReleaseResource(picture, 2);
  picture = nullptr;
}

platform::Picture* Load(int id) {
  // Ids outside the range of int16_t answer null instead of wrapping in the cast.
  // BackgroundPictureId relies on this when it gives -1 for an unknown room size.
  if (id <= 0 || id > 32767) return nullptr;
  return platform::GetPicture(int16_t(id));
}

host::Rect PictureBounds(const platform::Picture* picture) {
  host::Rect r;
  platform::GetPictureRect(picture, &r);
  return r;
}

}  // namespace

TableServices& Services() {
  // One shared set of hooks for all tables. Each may be unset, so callers test it first or have a
  // fallback.
  static TableServices services;
  return services;
}

std::string NumberText(long value) { return std::to_string(value); }

TableView::~TableView() {
  Release(background_);
  Release(background2_);
  Release(picture3040_);
  Release(picture3041_);
  Release(statusBar_);
  Release(tablePicture_);
  Release(corner_);
  Release(marker_);
  Release(subclassPicture1_);
  Release(subclassPicture2_);
  for (int e = 0; e < kTableElementCount; ++e) {
    // 33, 34 share 32's picture and 37, 38 share 36's.
    if (e == 33 || e == 34 || e == 37 || e == 38) {
      elements_[size_t(e)] = nullptr;
      continue;
    }
    Release(elements_[size_t(e)]);
  }
}

int TableView::RoomSize() const {
  // Medium is 0 and small is 1, so the numbers do not rise with the size. Tests for the larger
  // rooms use >= kRoomLarge, which takes in large and huge.
  return settings_ != nullptr ? settings_->I16(Preferences::kRoomSize) : kRoomMedium;
}

void TableView::Init(game::CardGame* game, platform::Preferences* settings, host::WindowId window,
                     void* extra, bool) {
  Attach(game, settings, window, extra);
  markerPosition_ = -1;
  needsMeter_ = nullptr;
  flag1_ = 1;
  flag2_ = 1;
  seriesEnded_ = 0;
  competitionTable_ = 1;
  tableActive_ = 0;
  // The slots must be empty before LoadTablePictures, which releases whatever it finds in them.
  elements_.fill(nullptr);
  LoadTablePictures();
  picture3040_ = Load(3040);
  picture3041_ = Load(3041);
  corner_ = Load(kCornerPicture);
  marker_ = Load(kHandMarkerPicture);
  markerShown_ = 0;
  markerRect_ = {};
  markerSeat_ = -1;
  if (game_ != nullptr) {
    // The game's clock mark is taken last, after the pictures have been loaded, so loading time
    // does not count.
    int32_t mark = 0;
    platform::StartSecondsClock(mark);
    game_->setClockMark(mark);
  }
}

// Works in three steps: release the old pictures, find a room background that loads, then derive
// the seat and card pictures from that background's id. A missing picture gives a beep and leaves
// its slot null, which DrawElementPicture treats as nothing to draw.
void TableView::LoadTablePictures() {
  Release(background_);
  Release(background2_);
  Release(statusBar_);
  Release(tablePicture_);
  const int size = RoomSize();
  statusBar_ = Load(size == kRoomMedium ? 3097 : size == kRoomSmall ? 3096 : 3098);
  if (GetGameId() == 0) {
    tablePicture_ = Load(size == kRoomMedium ? 1558 : size == kRoomSmall ? 1538 : 1578);
  }
  const bool second = settings_ != nullptr && settings_->I16(kSecondVariantWord) != 0;
  int b = BackgroundPictureId(second);
  if (b < 1700) UseDeckResources(); else UsePictureResources();
  if (!second) background_ = Load(b);
  // Reached when the second variant is wanted or the first one failed to load. From here b names
  // the second variant, and the ids below follow it. The extra resources are tried before the
  // usual ones.
  if (background_ == nullptr) {
    b = BackgroundPictureId(true);
    if (HasExtraResources()) {
      UseExtraResources();
      background_ = Load(b);
      EndExtraResources();
    }
    if (background_ == nullptr) background_ = Load(b);
    if (background_ == nullptr) platform::Beep(1);
  }
  // The companion picture lies three ids after the background: 1540 goes with 1543. DrawMoods
  // shows it while a game is being played.
  background2_ = Load(b + 3);
  if (background2_ == nullptr) platform::Beep(1);
  FreeTablePictures();

  // The id is split into its last two digits, which follow the room size, and its hundreds, which
  // follow the room. For 1540 that gives r = 40 and h = 15, so element 0 gets picture 1557.
  const int r = b % 100;
  const int h = b / 100;
  const bool skat = GetGameId() == 0;
  auto set = [&](int element, int id) {
    elements_[size_t(element)] = Load(id);
    if (elements_[size_t(element)] == nullptr) platform::Beep(1);
  };
  set(32, 1500);
  set(35, 1501);
  set(36, 1502);
  set(39, 1503);
  // These slots borrow a picture owned by 32 or 36. Code that releases the elements must skip
  // them, or the same picture would be released twice.
  elements_[33] = elements_[32];
  elements_[34] = elements_[32];
  elements_[37] = elements_[36];
  elements_[38] = elements_[36];
  // Without room pictures the table is the plain background with the label
  // fields: the seat and last-card pictures belong to the rooms (their ids
  // follow the room background's), and there are none for the plain one.
  if (b == kPlainBackground) {
    EndPictureResources();
    return;
  }
  set(0, 1517 + r);
  set(1, 1514 + r);
  set(2, 1515 + r);
  set(3, 1516 + r);
  const int base40 = r == 20 ? 900 : r == 40 ? 903 : 906;
  set(40, base40 + (h == 13 ? 409 : 0));
  // The Skat table leaves 41, 44, 47 and 50 empty, the slots of the second of the three seats that
  // DrawMoods goes through.
  if (!skat) {
    const int f = r == 20 ? 0 : r == 40 ? 3 : 6;
    set(41, h == 13 ? 1310 + f : h == 19 ? 1910 + f : 901 + f);
  }
  set(42, r == 20 ? 902 : r == 40 ? 905 : 908);
  set(43, (h == 13 ? 1312 : 1511) + r);
  // For example, background 1940 has h = 19 and r = 40 and leads to picture 1953, while 1340 leads
  // to 1353.
  if (!skat) set(44, (h == 13 ? 1313 : h == 19 ? 1913 : 1512) + r);
  set(45, 1513 + r);
  set(46, (h == 13 ? 1311 : 1508) + r);
  if (!skat) set(47, (h == 13 ? 1314 : h == 19 ? 1914 : 1509) + r);
  set(48, 1510 + r);
  set(49, (h == 13 ? 1310 : 1505) + r);
  if (!skat) set(50, (h == 13 ? 1315 : h == 19 ? 1915 : 1506) + r);
  set(51, 1507 + r);
  // Closes the same resource set that was opened above. A change to the second variant moves b by
  // one and does not cross the 1700 limit.
  if (b < 1700) EndDeckResources(); else EndPictureResources();
  // The desktop's own task bar is the window manager's business here: the
  // program does not hide or show other windows.
}

// The borrowed slots are only cleared; their pictures go with elements 32 and 36. Afterwards all
// slots are null and can be loaded again.
void TableView::FreeTablePictures() {
  for (int e = 0; e < kTableElementCount; ++e) {
    if (e == 33 || e == 34 || e == 37 || e == 38) {
      elements_[size_t(e)] = nullptr;
      continue;
    }
    Release(elements_[size_t(e)]);
  }
}

int TableView::RoomBackgroundIndex(int roomKind) {
  switch (roomKind) {
    case 1: return 5;
    case 3: return 3;
    case 5:
    case 6: return 1;
    case 7: return 2;
    case 8: return 4;
    default: return 0;
  }
}

// Index 5 has its own row of ids, the others lie 100 apart. In the medium size room kind 3 has
// index 3 and gives 1540 + 300 = 1840, and room kind 1 has index 5 and gives 1340. The second
// variant adds one.
int TableView::BackgroundPictureId(bool secondVariant) {
  if (settings_ == nullptr || settings_->I16(Preferences::kRoomPictures) == 0) return kPlainBackground;
  const int k = RoomBackgroundIndex(GetRoom());
  const int size = RoomSize();
  const int variant = secondVariant ? 1 : 0;
  if (k > 4) {
    if (size == kRoomMedium) return 1340 + variant;
    if (size == kRoomSmall) return 1320 + variant;
    if (size == kRoomLarge || size == kRoomHuge) return 1360 + variant;
    return -1;
  }
  int base = 0;
  if (size == kRoomMedium) base = 1540;
  else if (size == kRoomSmall) base = 1520;
  else if (size == kRoomLarge || size == kRoomHuge) base = 1560;
  else return -1;
  return base + 100 * k + variant;
}

void TableView::GetElementRect(int element, host::Rect& rect) {
  const int size = RoomSize();
  rect = LayoutRectFor(element, size);
  // With this setting on, the player's wide bubble moves up without changing its height. In the
  // small room its top goes from 225 to 215 and its bottom from 254 to 244.
  if (element == 36 && settings_ != nullptr && settings_->I16(Preferences::kTaskbarReduce) != 0) {
    const int up = size == kRoomMedium || size == kRoomSmall ? 10 : 20;
    rect.top -= up;
    rect.bottom -= up;
  }
}

// rect is a result: it comes back as the place actually covered, or empty when the element has no
// picture.
void TableView::DrawElementPicture(int element, host::Rect& rect) {
  platform::Picture* picture = ElementPicture(element);
  if (picture == nullptr) {
    rect = {};
    return;
  }
  GetElementRect(element, rect);
  // A bottom of -1 marks an anchor point and is drawn as well. The empty rectangle of an unknown
  // element has bottom 0 and is not.
  if (rect.bottom > 0 || rect.bottom == -1) {
    const host::Rect bounds = PictureBounds(picture);
    // The picture keeps its own size. Its bounds need not start at 0, so they are shifted by the
    // difference to land on the element's top left corner.
    rect = bounds.Offset(rect.left - bounds.left, rect.top - bounds.top);
    platform::DrawPictureAt(picture, rect);
  }
}

int TableView::HitTest(int x, int y) {
  // Pairs of element and answer code, tried in this order; the first rectangle containing the
  // point wins. 0 means that none was hit.
  static constexpr int kOrder[9][2] = {{8, 100}, {0, 106}, {1, 107}, {2, 108}, {3, 109},
                                       {4, 101}, {5, 102}, {6, 103}, {7, 104}};
  for (const auto& entry : kOrder) {
    host::Rect r;
    GetElementRect(entry[0], r);
    if (r.Contains({x, y})) return entry[1];
  }
  return 0;
}

void TableView::StartAutoContinue() {
  // 0 means started, because StopAutoContinue uses -1 for the idle state.
  autoStart_ = 0;
  autoExtra_ = (settings_ != nullptr && settings_->I16(Preferences::kAnimations) != 0) ? 0 : 44;
}

void TableView::StopAutoContinue() {
  autoStart_ = -1;
  autoExtra_ = 0;
}

uint32_t TableView::GetViewTag() { return platform::FourCharType("baoi"); }

int TableView::TextBaselineOffset() const {
  switch (RoomSize()) {
    case kRoomMedium: return 2;
    case kRoomSmall: return 0;
    default: return 3;
  }
}

void TableView::SetLabelFont() const {
  platform::SetTextFont(3);
  platform::SetTextSize(RoomSize() >= kRoomLarge ? 12 : 10);
}

void TableView::SetLargeLabelFont() const {
  platform::SetTextFont(3);
  platform::SetTextSize(RoomSize() >= kRoomLarge ? 14 : 12);
}

host::Rect TableView::StatusRect() {
  // Works out the place when DrawHeader has not yet done so, by the same rule: at the left of the
  // table area, flush with its bottom. The result is kept in statusRect_ until the header is drawn
  // again.
  if (statusRect_.IsEmpty() && statusBar_ != nullptr) {
    host::Rect area;
    GetTableAreaRect(area);
    const host::Rect bounds = PictureBounds(statusBar_);
    statusRect_ = host::Rect::FromSize(area.left, area.bottom - bounds.Height(), bounds.Width(),
                                       bounds.Height());
  }
  return statusRect_;
}

void TableView::DrawStatusTextAtPen(const std::string& text) {
  platform::DrawContext* dc = platform::GetCurrentDC();
  if (dc == nullptr) return;
  // The context is shared with other drawing, so the former text colour is put back afterwards.
  const host::Color before = dc->textColor();
  dc->SetTextColor(host::Color{0xF5, 0xE6, 0xC8});
  platform::DrawStringAtPen(text.c_str());
  dc->SetTextColor(before);
}

bool TableView::OnStatusBar(int x, int y) {
  const host::Rect status = StatusRect();
  // Vertically the top row is left out and the bottom row counts: a bar from 300 to 320 answers
  // for 301 to 320.
  return !status.IsEmpty() && x >= status.left && x < status.right && y > status.top && y <= status.bottom;
}

void TableView::DrawHeader() {
  host::Rect area;
  GetTableAreaRect(area);
  if (statusBar_ != nullptr) {
    const host::Rect bounds = PictureBounds(statusBar_);
    statusRect_ = host::Rect::FromSize(area.left, area.bottom - bounds.Height(), bounds.Width(),
                                       bounds.Height());
    platform::DrawPictureAt(statusBar_, statusRect_);
  }
  if (corner_ != nullptr) {
    const host::Rect bounds = PictureBounds(corner_);
    headerRect_ = host::Rect::FromSize(area.right - bounds.Width(), area.top, bounds.Width(),
                                       bounds.Height());
    platform::DrawPictureAt(corner_, headerRect_);
  }
}

void TableView::InvalidateStatus() {
  // Uses the stored rectangle directly, so nothing happens until StatusRect or DrawHeader has
  // filled it.
  if (window_ != 0 && !statusRect_.IsEmpty()) host::InvalidateRect(window_, &statusRect_, false);
}

void TableView::DrawStatusLine() {
  const host::Rect rect = StatusRect();
  if (rect.IsEmpty()) return;
  // The font has to be set before the widths are measured, or the line would be centred for the
  // wrong type size.
  SetLabelFont();
  const int size = RoomSize();
  const int baseline = size == kRoomMedium ? 6 : size == kRoomSmall ? 4 : 8;
  int widths = 0;
  for (const std::string& text : statusTexts_) widths += platform::StringWidth(text);
  // The 30 allows for two gaps of 15 between three texts. With a bar 500 wide, no indent and texts
  // totalling 200, the line begins 135 from the left edge.
  int x = rect.left + (rect.Width() - StatusLineIndent() - widths - 30) / 2;
  for (const std::string& text : statusTexts_) {
    platform::PenMoveTo(int16_t(x), int16_t(rect.bottom - baseline));
    DrawStatusTextAtPen(text);
    x += platform::StringWidth(text) + 15;
  }
}

std::string TableView::ClockText(int32_t seconds) {
  char text[40];
  if (seconds < 0) seconds = 0;
  if (seconds < 3600) {
    std::snprintf(text, sizeof text, "%2ld:%2ld", long(seconds / 60), long(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "%3ld:%2ld:%2ld", long(seconds / 3600), long(seconds / 60 % 60),
                  long(seconds % 60));
  }
  std::string shown = text;
  // The format pads with blanks, so the tens digit of the seconds is turned into a zero here: 65
  // seconds give " 1: 5" and then " 1:05".
  if (shown.size() >= 2 && shown[shown.size() - 2] == ' ') shown[shown.size() - 2] = '0';
  return shown;
}

void TableView::DrawClock(int32_t seconds, const host::Rect& rectIn) {
  const host::Rect rect = rectIn.Offset(4, 0);
  const std::string shown = ClockText(seconds);
  platform::SetTextFont(3);
  platform::SetTextSize(10);
  // The box holds the digits whole: as wide as the longest time of its
  // kind and as high as the font, inside the status bar.
  constexpr std::string_view kLongest[2] = {"00:00", "000:00:00"};
  // Measuring a model text keeps the box equally wide while the digits change; a longer actual
  // time still widens it.
  const int widest = platform::StringWidth(kLongest[seconds < 3600 ? 0 : 1]);
  const int width = std::max(widest, int(platform::StringWidth(shown))) + 8;
  platform::DrawContext* dc = platform::GetCurrentDC();
  // The font is applied to the context before its metrics are read, so height and descent belong
  // to the type the digits are drawn in.
  if (dc != nullptr) platform::ApplyTextFont(dc);
  const int height = dc != nullptr ? dc->GetFontMetrics().height + 2 : 14;
  const int bottom = rect.bottom - 3;
  const int top = std::max(rect.top + 1, bottom - height);
  const host::Rect area{rect.right - 7 - width, top, rect.right - 7, bottom};
  if (dc == nullptr) return;
  dc->FillRect(area, host::Brush::Solid(platform::kBackgroundColor));
  platform::PenMoveTo(int16_t(area.left + 4), int16_t(area.bottom - 1 - dc->GetFontMetrics().descent));
  platform::DrawStringAtPen(shown.c_str());
}

void TableView::DrawFittedLabel(int elementCode, const std::string& text, bool remember) {
  if (text.empty()) return;
  platform::SetTextFont(3);
  SetLargeLabelFont();
  const int size = RoomSize();
  const bool large = size >= kRoomLarge;
  int element = elementCode;
  int baselineGrow = 0;
  // The characters stand for the numbers 32 to 35, the narrow bubbles. In the larger rooms they
  // are replaced by the wide ones 36 to 39, so 33 becomes 37.
  if (large && elementCode >= ' ' && elementCode <= '#') {
    element = 36 + (elementCode - ' ');
    baselineGrow = 2;
  }
  host::Rect r;
  GetElementRect(element, r);
  if (remember) AddDirtyRect(r);
  int width = platform::StringWidth(text);
  // Goes down through the sizes until the text fits with 5 pixels to spare. If 9 is still too
  // wide, the text is drawn in 9 and sticks out evenly on both sides.
  for (int points : {12, 10, 9}) {
    if (width <= r.Width() - 5) break;
    platform::SetTextSize(int16_t(points));
    width = platform::StringWidth(text);
  }
  const int x = r.left + (r.Width() - width) / 2;
  const int y = (r.top + r.bottom) / 2 + (large ? 5 : 3) + baselineGrow;
  platform::PenMoveTo(int16_t(x), int16_t(y));
  platform::DrawStringAtPen(text.c_str());
}

void TableView::DrawBubbleText(int element, const std::string& text, bool remember) {
  if (text.empty()) return;
  host::Rect r;
  GetElementRect(element, r);
  // The text stays inside the bubble as it is drawn too: its picture lies
  // at the element's top left in the picture's own size, which may be
  // narrower than the element.
  if (const platform::Picture* picture = ElementPicture(element); picture != nullptr) {
    const host::Rect bounds = PictureBounds(picture);
    if (bounds.Width() > 0 && bounds.Height() > 0) {
      r.right = std::min(r.right, r.left + bounds.Width());
      r.bottom = std::min(r.bottom, r.top + bounds.Height());
    }
  }
  if (remember) AddDirtyRect(r);
  DrawBubbleTextIn(r, text);
}

// Fits a text into a bubble by trying, in order, smaller type on one line, the best break into two
// lines, still smaller type, and finally as many lines as needed. step is shared by all the loops
// and counts the sizes already used, so the type never grows again between stages.
void TableView::DrawBubbleTextIn(const host::Rect& r, const std::string& text) {
  if (text.empty()) return;
  platform::SetTextFont(3);
  SetLargeLabelFont();
  const int room = r.Width() - 5;
  // One line, or lines broken at blanks when the smaller sizes do not fit.
  std::vector<std::string> lines{text};
  auto widest = [&]() {
    int w = 0;
    for (const std::string& l : lines) w = std::max(w, int(platform::StringWidth(l)));
    return w;
  };
  const int sizes[] = {12, 10, 9, 8, 7, 6};
  size_t step = 0;
  // The first stage stops after size 9; the sizes 8, 7 and 6 are held back until a break has been
  // tried.
  for (; step < 3 && widest() > room; ++step) platform::SetTextSize(int16_t(sizes[step]));
  // The places a line may break: at a blank (which goes) or after a hyphen
  // (which stays, as in "Kreuz-Damen-Solo").
  struct Piece {
    std::string before;  // what joins it to the piece in front: " " or ""
    std::string word;
  };
  std::vector<Piece> pieces;
  {
    std::string sep;
    std::string word;
    for (const char c : text) {
      if (c == ' ') {
        // Runs of blanks yield no empty pieces. "Kreuz-Damen-Solo" becomes "Kreuz-", "Damen-" and
        // "Solo" with nothing to join them, while "a b" becomes "a" and "b" joined by a blank.
        if (!word.empty()) pieces.push_back({sep, word});
        word.clear();
        sep.assign(1, ' ');
      } else {
        word += c;
        if (c == '-') {
          pieces.push_back({sep, word});
          word.clear();
          sep.clear();
        }
      }
    }
    if (!word.empty()) pieces.push_back({sep, word});
  }
  auto join = [&](size_t from, size_t to) {
    std::string line;
    // The joint of the first piece is dropped, so a new line does not begin with a blank.
    for (size_t i = from; i < to; ++i) line += (i == from ? std::string() : pieces[i].before) + pieces[i].word;
    return line;
  };
  if (widest() > room && pieces.size() > 1) {
    // The break that leaves the narrower of the widest lines.
    int bestWidth = 0;
    // Each possible break is measured by its wider line. On a tie the earlier break stays, since
    // only a smaller width replaces it.
    for (size_t k = 1; k < pieces.size(); ++k) {
      const std::vector<std::string> split{join(0, k), join(k, pieces.size())};
      const int w = std::max(platform::StringWidth(split[0]), platform::StringWidth(split[1]));
      if (bestWidth == 0 || w < bestWidth) {
        bestWidth = w;
        lines = split;
      }
    }
    // Smaller type for the two lines before a third line is taken: the
    // bubble holds two lines.
    for (; step < std::size(sizes) && widest() > room; ++step) platform::SetTextSize(int16_t(sizes[step]));
    // Still too wide: piece by piece onto as many lines as it takes.
    if (widest() > room) {
      lines.clear();
      for (const Piece& piece : pieces) {
        // A piece joins the last line while the result still fits. A single piece that is wider
        // than the bubble gets a line to itself.
        if (!lines.empty() && platform::StringWidth(lines.back() + piece.before + piece.word) <= room)
          lines.back() += piece.before + piece.word;
        else
          lines.push_back(piece.word);
      }
    }
  }
  // Reached with sizes left when the text cannot be broken or when filling the lines left one too
  // wide. It ends at size 6 even if the text still does not fit.
  for (; step < std::size(sizes) && widest() > room; ++step) platform::SetTextSize(int16_t(sizes[step]));
  const bool large = RoomSize() >= kRoomLarge;
  const int middle = (r.top + r.bottom) / 2;
  const int n = int(lines.size());
  // Two lines only in the smaller type, three and more in the smallest
  // with less room between them, so that they stay inside the bubble's
  // height.
  if (n > 1 && step < 4) platform::SetTextSize(int16_t(sizes[3]));
  if (n > 2) platform::SetTextSize(int16_t(sizes[std::size(sizes) - 1]));
  const int lh = n > 2 ? 9 : 10;
  for (int i = 0; i < n; ++i) {
    const int w = platform::StringWidth(lines[size_t(i)]);
    const int x = r.left + std::max(2, (r.Width() - w) / 2);
    // Several lines are spread around the middle: two lines get their baselines at middle - 3 and
    // middle + 7, three lines at middle - 7, middle + 2 and middle + 11.
    const int y = n == 1 ? middle + (large ? 5 : 3) : middle + 2 + lh * i - lh * (n - 1) / 2;
    platform::PenMoveTo(int16_t(x), int16_t(y));
    platform::DrawStringAtPen(lines[size_t(i)].c_str());
  }
}

void TableView::AddDirtyRect(const host::Rect& rect) { dirtyRects_.push_back(rect); }

void TableView::DrawMoods(const host::Rect& rect, int, int phase, const int16_t counts[4]) {
  if (background_ == nullptr) return;
  // In these phases no hands are in play, so the plain background without seat pictures is enough.
  if (phase == kPhaseReady || phase == kPhaseGameOver || phase == kPhaseDealing ||
      phase == kPhaseSeriesOver) {
    platform::DrawPictureAt(background_, rect);
    return;
  }
  platform::DrawPictureAt(background2_ != nullptr ? background2_ : background_, rect);
  // counts[0] is not read. Seat i with n cards left uses element 40 + 3 * n + (i - 1), so seat 2
  // with one card gets 44. Counts outside 0 to 3 draw nothing on top of the background.
  for (int i = 1; i <= 3; ++i) {
    const int n = counts[i];
    if (n < 0 || n > 3) continue;
    host::Rect drawn;
    DrawElementPicture(40 + 3 * n + (i - 1), drawn);
  }
}

void TableView::ShowHandMarker(int position) {
  if (markerShown_ != 0 && position == markerPosition_) return;
  // Hiding has to come first: it has the old place repainted and resets markerPosition_ and
  // markerShown_, which are set anew below.
  if (markerShown_ != 0) HideHandMarker();
  // Elements 4 to 7 stand for seats 0 to 3. Other positions leave the seat as it was.
  if (position >= 4 && position <= 7) markerSeat_ = int16_t(position - 4);
  markerPosition_ = int16_t(position);
  markerShown_ = 1;
  host::Rect element;
  GetElementRect(position, element);
  const host::Rect bounds = PictureBounds(marker_);
  // The marker sits at the bottom right of element 7, at the bottom left of element 4 and at the
  // top left of the others.
  if (position == 7) {
    markerRect_ = {element.right - bounds.Width(), element.bottom - bounds.Height(), element.right,
                   element.bottom};
  } else if (position == 4) {
    markerRect_ = host::Rect::FromSize(element.left, element.bottom - bounds.Height(), bounds.Width(),
                                       bounds.Height());
  } else {
    markerRect_ = host::Rect::FromSize(element.left, element.top, bounds.Width(), bounds.Height());
  }
  if (markerRect_.bottom >= 1) DrawPlayerInfo();
}

void TableView::HideHandMarker() {
  if (window_ != 0 && !markerRect_.IsEmpty()) host::InvalidateRect(window_, &markerRect_, true);
  if (window_ != 0 && !panelRect_.IsEmpty()) host::InvalidateRect(window_, &panelRect_, true);
  // The panel's place is forgotten, while markerRect_ keeps its old value. DrawHandMarker
  // therefore goes by markerShown_ and not by the rectangle alone.
  panelRect_ = {};
  markerPosition_ = -1;
  markerShown_ = 0;
}

void TableView::DrawHandMarker() {
  if (markerShown_ != 0 && marker_ != nullptr && markerRect_.Height() > 0) {
    platform::DrawPictureAt(marker_, markerRect_);
  }
}

void TableView::BottomCenterRect(const platform::Picture* picture, host::Rect& rect) {
  const host::Rect bounds = PictureBounds(picture);
  const host::Rect client = window_ != 0 ? host::GetClientRect(window_) : host::Rect{};
  const int left = client.left + (client.Width() - bounds.Width()) / 2;
  rect = host::Rect::FromSize(left, client.bottom - 6 - bounds.Height(), bounds.Width(), bounds.Height());
}

void TableView::InvalidateTableArea() {
  if (window_ == 0) return;
  host::Rect area;
  GetTableAreaRect(area);
  area.bottom += 1;
  host::InvalidateRect(window_, &area, true);
}

void TableView::InvalidateArea(bool whole) {
  if (window_ == 0) return;
  if (whole) {
    host::InvalidateRect(window_, nullptr, true);
  } else {
    InvalidateTableArea();
  }
}

void TableView::Suggest() {
  if (window_ == 0) return;
  // Nothing is raised when the table is already the current port.
  if (platform::CurrentPortWindow() != window_) {
    host::BringToTop(window_);
    platform::SetCurrentPort(window_);
  }
}

void TableView::DrawNeedsMeter() {
  if (needsMeter_ != nullptr && window_ != 0) needsMeter_->Draw(window_, host::GetClientRect(window_));
}

void TableView::Draw(const host::Rect&) { DrawNeedsMeter(); }

void TableView::ResetIdleTimer() {
  lastActivity_ = platform::TickCount();
  lastRemark_ = lastActivity_;
  reminderCount_ = 0;
}

// Runs two sounds off separate marks: a spoken reminder after a long time without activity, and a
// lesser sound in between. Both marks start at now when lastActivity_ is -1, so the first call
// after that is silent.
void TableView::IdleReminder(int32_t now, int32_t delay, int variants) {
  if (now <= 0) return;
  if (lastActivity_ == -1) {
    lastActivity_ = now;
    lastRemark_ = now;
  }
  // Time spent in another window does not count as idleness; both marks move along with the clock.
  if (MainWindow != 0 && host::GetActiveWindow() != MainWindow) {
    lastActivity_ = now;
    lastRemark_ = now;
    return;
  }
  if (reminderCount_ > 10) reminderCount_ = 0;
  int32_t limit = delay;
  // The pauses grow with each reminder. With a delay of 100 the limits are 100, 100, 200, 300 and
  // so on up to 1000, after which the count starts over.
  if (reminderCount_ >= 2 && reminderCount_ <= 10) limit = delay * reminderCount_;
  if (now - lastActivity_ > limit) {
    lastActivity_ = now;
    lastRemark_ = now;
    ++reminderCount_;
    const int pick = variants > 0 ? platform::Random() % variants : 0;
    const int person = pick == 0 ? 1 : pick == 1 ? 2 : 3;
    if (Services().playSound) Services().playSound(1599, person);
    return;
  }
  // The threshold is drawn anew on each call, which makes the sound irregular. It begins at two
  // thirds of the delay, for instance 400 for a delay of 600, and varies by less than 70.
  if (now - lastRemark_ > (platform::Random() % 70) + 2 * delay / 3) {
    lastRemark_ = now;
    // The mark has already moved at this point, so a sound skipped because others are waiting is
    // dropped and not made up for.
    const int waits = Services().soundWaitDepth ? Services().soundWaitDepth() : 0;
    if (waits == 0 && Services().playSound) Services().playSound(1430, -1);
  }
}

void TableView::OnTimer(int32_t now, int) {
  // The meter is drained only while the rooms are switched on, and it is redrawn only when Decay
  // reports a change.
  if (needsMeter_ == nullptr || platform::RoomsMode == 0) return;
  bool changed = false;
  needsMeter_->Decay(now, changed, GetRoom());
  if (changed) DrawNeedsMeter();
}

void TableView::PlayGameOverVoice() {
  if (game_ == nullptr || !Services().playSound) return;
  const bool declarer = game_->GetDeclarer() == 0;
  // The result is seen from seat 0: as an opponent of the declarer that player wins when the
  // declarer's game is lost.
  const bool won = declarer ? game_->LastGameWon() : !game_->LastGameWon();
  const int r = platform::Random();
  int voice = 0;
  if (won) {
    // The random number can pick the special voices 1512 and 1511 only when seat 0 was the
    // declarer; an opponent hears 1505 or 1504.
    voice = declarer && r < 5000 ? 1512 : 1505;
  } else {
    voice = declarer && r > 15000 ? 1511 : 1504;
  }
  Services().playSound(voice, -1);
}

void TableView::OnPhaseChange(int phase, bool restoring) {
  if (phase == kPhaseReception) {
    if (TableView* panel = ReceptionPanel()) {
      panel->SetRoom(0);
      panel->ResetIdleTimer();
    }
  } else {
    tableActive_ = 1;
  }
  if (phase == kPhaseCemetery) {
    // Wherever the table goes to the cemetery the stay ends, also at a
    // table opened while the rooms were off (it has no reception), so that
    // the next new game begins a fresh stay.
    if (ReceptionPanel() != nullptr && Services().enableReceptionButtons) {
      Services().enableReceptionButtons(ReceptionPanel());
    } else {
      EndStay(settings_);
    }
  }
  // A restored table keeps its score sheet; a table that newly reaches this phase starts with a
  // cleared one.
  if (phase == kPhaseReady && !restoring && game_ != nullptr) game_->ResetScoreSheet();
  ResetIdleTimer();
}

void TableView::UpdateTitle() {
  if (window_ == 0 || settings_ == nullptr) return;
  const int mode = settings_->PlayMode();
  std::string text = platform::GetIndString(kTitleList, 150);
  if (mode == kModeLeague) {
    text += ' ';
    text += platform::GetIndString(kTitleList, 151);
    // A negative match day means there is none to show, so the title ends with the league text.
    if (matchDay_ >= 0) {
      text += ": ";
      text += NumberText(matchDay_);
      text += platform::GetIndString(kTitleList, 177);
    }
    if (text != host::GetWindowText(window_)) host::SetWindowText(window_, text);
  } else if (mode == kModeCup) {
    const bool repechage = Services().cupRepechage && Services().cupRepechage();
    text += ' ';
    text += platform::GetIndString(kTitleList, repechage ? 153 : 152);
    if (text.size() != host::GetWindowText(window_).size()) host::SetWindowText(window_, text);
  } else {
    std::string title;
    if (game_ != nullptr) game_->GetTitle(title);
    text += " (";
    text += title;
    text += ')';
    host::SetWindowText(window_, text);
  }
  title_ = text;
}

void TableView::PlayDealingScene(int dealer) {
  const int p = CurrentRoomBackground();
  auto& s = Services();
  const bool animations = settings_ != nullptr && settings_->I16(Preferences::kAnimations) != 0;
  const bool suppressed = settings_ != nullptr && settings_->I16(Preferences::kMovieSuppress) == 1;
  const bool skat = GetGameId() == 0;
  // When seat 0 deals, or when animations are off or suppressed, no dealing movie is played and
  // the bare sound 1501 takes its place.
  if (dealer != 0 && animations && !suppressed && s.playMovie) {
    // At the Skat table dealer 2 has clip 2 and dealer 1 clip 3. At the other tables clips 0 to 2
    // belong to dealers 1 to 3.
    const int code = skat ? (dealer == 2 ? 2 : 3) : dealer - 1;
    s.playMovie(window_, code, p, 1501, -1, 1, 1);
  } else if (s.playSound) {
    s.playSound(1501, -1);
  }
  if (s.playMovie) {
    if (skat) {
      s.playMovie(window_, dealer + 8, p, -1, -1, 1, 1);
      s.playMovie(window_, 15, p, -1, -1, 0, 1);
      s.playMovie(window_, 16, p, -1, -1, 0, 1);
    } else {
      s.playMovie(window_, dealer + 4, p, -1, -1, 1, 1);
      for (int clip : {11, 12, 13}) s.playMovie(window_, clip, p, -1, -1, 0, 1);
    }
    s.playMovie(window_, 14, p, -1, -1, 1, 1);
  }
  ResetIdleTimer();
}

// True lets the player leave, false keeps them at the table, either by their own answer or because
// the phase does not allow it. Room 1 can be left without a question.
bool TableView::ConfirmLeaveRoom(int phase) {
  if (Services().stopSound) Services().stopSound();
  const int room = GetRoom();
  const bool perPoint = IsStakePerPoint();
  if (room == 1) return true;
  if (room >= 2 && room <= 6) {
    if (phase == 1 && perPoint) {
      // The question names what the penalty points cost, when that is known.
      const int64_t cost = AuctionLeavingCost();
      if (cost < 0) return platform::AskOkCancel(kQuestionList, 54);
      char amount[64];
      uint8_t* rules = platform::SchafkopfRulesRecord();
      const std::string currency = rules != nullptr ? std::string(platform::SchafkopfRules(rules).CurrencyName()) : "";
      // The cost is counted in hundredths: 150 is shown as 1.50 followed by the currency, which
      // stays blank without a rules record.
      std::snprintf(amount, sizeof amount, "%.2f %s", double(cost) / 100.0, currency.c_str());
      return platform::AskOkCancel(kQuestionList, 59, amount);
    }
    if (phase == 1) return platform::AskOkCancel(kQuestionList, 57);
    if (phase == 2 || phase == 3 || phase == 6) return platform::AskOkCancel(kQuestionList, perPoint ? 55 : 57);
    // Refused without a question. The phases that then remain for these rooms, 0, 4, 5, 8 and 10,
    // allow leaving at once.
    if (phase == 7 || phase == 9 || phase >= 11) return false;
    return true;
  }
  if (room == 7 || room == 8) {
    if (perPoint && (phase == 0 || phase == 4 || phase == 5 || phase == 8 || phase == 10)) return true;
    if (!perPoint && Services().sessionOverForTable && Services().sessionOverForTable()) return true;
    return platform::AskOkCancel(kQuestionList, 56);
  }
  return false;
}

int32_t TableView::EffectiveStake(int, int32_t stake) { return EffectiveStakeInRoom(GetRoom(), stake); }

// The play mode sets the base amount, then the modifiers are applied in turn. Play for points has
// no stake and gives 0; without settings the stake comes back unchanged.
int32_t TableView::EffectiveStakeInRoom(int room, int32_t stake) {
  if (IsStakePerPoint()) return 0;
  if (settings_ == nullptr) return stake;
  int64_t value = stake;
  switch (settings_->PlayMode()) {
    case kModeLeague:
      value = int64_t(stake) * (settings_->I16(Preferences::kLeaguePlayers) - 1);
      break;
    case kModeLearning:
      value = 0;
      break;
    case kModeCup: {
      const int32_t days = std::max<int32_t>(1, settings_->I32(Preferences::kMatchDays));
      // The amount doubles with each match day after the first. The exponent is capped so that a
      // huge number of days still gives a finite value.
      const double e = double(stake) * 3.0 * std::ldexp(1.0, std::min<int32_t>(days - 1, 60));
      // A share depending on the room is taken off. A stake of 10 over 3 days makes 10 * 3 * 4 =
      // 120; of this 60 remain as a rule, 30 in rooms 2 and 3, and 80 in rooms 7 and 8.
      double share = e / 2.0;
      if (room == 2 || room == 3) share = e * 3.0 / 4.0;
      if (room == 7 || room == 8) share = e / 3.0;
      const double rest = std::floor(e - share);
      value = rest > 2147483637.0 ? 2147483637 : int64_t(rest);
      break;
    }
    default: {
      const int32_t end = settings_->I32(Preferences::kSeriesEnd);
      if (end == 1 || end == 2 || end == 4 || end == 8) {
        value = int64_t(stake) * 2;
      } else {
        // -2 is a marker and not an amount: it returns before the modifiers, which would otherwise
        // change it.
        return -2;
      }
      break;
    }
  }
  if (settings_->I16(kSoulModifier) != 0) value *= 5;
  const int16_t bits = settings_->I16(kStakeModifierBits);
  for (int n = 0; n <= 6; ++n) {
    if ((bits & (1 << n)) == 0) continue;
    // value x (1 + p / 100) rounded to the nearest whole number, an exact
    // half downwards; in whole numbers, so that a half is exact.
    const int64_t p = settings_->I16(kStakeModifierPercents + 2 * n);
    // With 10 and 25 percent, 1250 - 50 = 1200 gives 12, the exact half going down. With 26
    // percent, 1210 leaves a remainder and gives 13. A value of 0 stays 0.
    const int64_t scaled = value * (100 + p) - 50;
    value = scaled / 100 + (scaled % 100 > 0 ? 1 : 0);
    // Clamping after each step keeps the next multiplication well within 64 bits.
    value = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
  }
  value = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
  return int32_t(value);
}

void TableView::MaybeShowUpgradeHint() {
  if (settings_ == nullptr) return;
  const int n = settings_->I16(Preferences::kGamesPlayed);
  int every = 100;
  switch (GetGameId()) {
    case 1: every = 110; break;
    case 2: every = 120; break;
    case 3: every = 130; break;
    case 6: every = 135; break;
    case 7: every = 140; break;
    case 8: every = 105; break;
    default: break;
  }
  // The notice is due at whole multiples of the game's own interval: with game id 2 after 120,
  // 240, 360 games and so on.
  if (n <= 0 || n % every != 0) return;
  const int16_t skip = settings_->I16(Preferences::kUpgradeSkip);
  // Each due time uses up one skip, and the new count is written at once. With 2 stored, two due
  // times pass silently and the third shows the notice.
  if (skip > 0) {
    settings_->SetI16(Preferences::kUpgradeSkip, int16_t(skip - 1));
    if (Services().writeSettings) Services().writeSettings(); else platform::WriteSettingsFile();
  } else if (Services().showUpgradeNotice) {
    Services().showUpgradeNotice();
  }
}

// When several bits are set, the order of the tests decides: the four high kinds come before the
// suits, and the lowest suit bit wins. Mask 0x201 gives 5; mask 0x6 gives 1, or 19 with German
// suits. -1 means that no known bit is set.
int GameKindSymbolIndex(int mask, bool germanSuits) {
  if (mask & 0x200) return 5;
  if (mask & 0x400) return 6;
  if (mask & 0x800) return 7;
  if (mask & 0x1000) return 8;
  for (int s = 0; s < 4; ++s) {
    if (mask & (1 << s)) return germanSuits ? 18 + s : s;
  }
  if (mask & 0x10) return 4;
  if (mask & 0x4000) return 16;
  if (mask & 0x2000) return 17;
  return -1;
}

}  // namespace ui
