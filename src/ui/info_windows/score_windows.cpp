/*
 * Shows the score sheet, the match-day results, the league standings and the cup table in
 * scrollable info windows, and prints tables page by page. TableWindowProc serves the four
 * dialogs: on opening it creates a view, enters it in the slot tables and calls Init, and later
 * passes paint, size, scroll and list messages on to it. Refresh fetches the data from the league
 * server as raw handles, and the row counts are cut to what a handle really holds before Draw
 * reads records from it. ScoreTableView supplies the common frame: BeginRows before drawing,
 * FirstRow and Shift for the scrolled position, EndRows afterwards. While printing_ is set, these
 * work on page_ instead of the window.
 */
#include "ui/info_windows/score_windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/game_document.h"
#include "game/score_sheet.h"
#include "game/skat_game.h"
#include "host/draw.h"
#include "host/messages.h"
#include "host/window.h"
#include "league/game_server.h"
#include "league/records.h"
#include "media/picture_set.h"
#include "platform/controls.h"
#include "platform/core/byte_record.h"
#include "platform/core/preferences.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/core/text_utils.h"
#include "platform/input.h"
#include "platform/ports.h"
#include "ui/info_windows/four_player_windows.h"
#include "ui/info_windows/info_window_support.h"
#include "ui/table_view.h"

namespace ui {

using platform::Preferences;

namespace {

// Pixels from one table row to the next. The scroll range, the rows per printed page and the row
// loops all divide or step by it, so they have to change together.
constexpr int kRowStep = 15;
constexpr int16_t kBoldUnderline = 1 | 4;

std::string Number(int32_t value) { return platform::NumberToText(value); }

// A missing handle counts as empty, so one size comparison covers both "no answer from the server"
// and "answer too short".
int32_t HandleSize(platform::Handle h) { return h != nullptr ? platform::GetHandleSize(h) : 0; }

// A name that fills its whole field has no terminating zero, so the length is limited by the field
// size.
std::string FixedText(const uint8_t* field, int size) {
  return std::string(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), size_t(size)));
}

// Clearing the handle lets Refresh and the destructor dispose the same member one after the other,
// and makes HandleSize report 0 afterwards.
void Dispose(platform::Handle& h) {
  if (h != nullptr) platform::DisposeHandle(h);
  h = nullptr;
}

// States other than 1 and 2 share text 121. Each of the three texts has its own static string, so
// the returned pointer outlives the call and stays usable until the same text is asked for again.
const char* StateText(int state) {
  static std::string texts[3];
  const int item = state == 1 ? 120 : state == 2 ? 122 : 121;
  std::string& text = texts[state == 1 ? 1 : state == 2 ? 2 : 0];
  text = platform::GetIndString(1501, int16_t(item));
  return text.c_str();
}

// "name (total) - name (total) - ..." for the first `seats` seats of a row.
std::string SeatNames(const uint8_t* row, int namesOffset, int nameSize, int totalsOffset, int seats) {
  std::string line;
  char total[32];
  for (int k = 0; k < seats; ++k) {
    if (k > 0) line += " - ";
    line += FixedText(row + namesOffset + k * nameSize, nameSize);
    // The totals are consecutive 32-bit values, four bytes a seat, unlike the names, which lie
    // nameSize apart.
    std::snprintf(total, sizeof total, " (%ld)", long(platform::LoadI32(row, totalsOffset + 4 * k)));
    line += total;
  }
  return line;
}

std::string ThreeNames(const uint8_t* row, int namesOffset, int nameSize, int totalsOffset) {
  return SeatNames(row, namesOffset, nameSize, totalsOffset, 3);
}

}  // namespace

// --- ScoreTableView ------------------------------------------------------------

bool ScoreTableView::RatingOn() { return settings_ != nullptr && settings_->I32(Preferences::kPerformanceRating) != 0; }

void ScoreTableView::GetContentRect(host::Rect& rect) {
  if (printing_ != 0) {
    rect = page_;
  } else {
    rect = window_ != 0 ? host::GetClientRect(window_) : host::Rect{};
  }
}

// Attach has to come first, because Refresh needs the game and SetScrollRanges the window. The
// ranges are set last, from the row count that Refresh has left behind. Without an active server
// table the sheet the game already has is shown.
void ScoreTableView::Init(game::CardGame* game, host::WindowId window, platform::Preferences* settings,
                          int verticalId, int horizontalId, TableView* tableView) {
  Attach(game, settings, window, nullptr);
  verticalId_ = int16_t(verticalId);
  horizontalId_ = int16_t(horizontalId);
  tableView_ = tableView;
  printing_ = 0;
  if (game::ServerTableActive != 0) Refresh();
  SetScrollRanges(RowCount());
}

// Without a server or an answer the sheet is reset, so no old results stay on show. Games other
// than Skat are left untouched.
void ScoreTableView::Refresh() {
  auto* skat = dynamic_cast<game::SkatGame*>(game_);
  if (skat == nullptr) return;
  platform::Handle received = league::ServerInstance != nullptr ? league::ServerInstance->RequestScoreSheet() : nullptr;
  if (received == nullptr) {
    skat->ResetScoreSheet();
  } else {
    // The received handle belongs to this method and is released as soon as the game has adopted
    // the sheet.
    skat->AdoptScoreSheet(received, platform::GetHandleSize(received));
    platform::DisposeHandle(received);
  }
  // A recorded game also keeps the sheet in its document, which has to follow the one just adopted
  // or reset.
  if (auto* recorded = dynamic_cast<game::RecordedSkatGame*>(skat)) {
    if (recorded->document() != nullptr) recorded->document()->SetScoreSheet(skat->scoreSheet());
  }
}

// Height of the band under the rows. The totals are drawn at bottom - margin + 13: with 16 that is
// bottom - 3, and with 29 it is bottom - 16, which leaves the line at bottom - 3 for won, lost and
// rating.
int ScoreTableView::BottomMargin() { return RatingOn() ? 29 : 16; }

// Zero for another game or a missing sheet, which the drawing and scrolling code treats as an
// empty table. The count is narrowed to 16 bits.
int ScoreTableView::RowCount() {
  auto* skat = dynamic_cast<game::SkatGame*>(game_);
  if (skat == nullptr || skat->scoreSheet() == nullptr) return 0;
  return int16_t(game::sheet::RowCount(skat->scoreSheet()));
}

int ScoreTableView::VerticalPosition() { return window_ != 0 ? host::GetScrollPos(window_, host::ScrollBar::Vertical) : 0; }
int ScoreTableView::HorizontalPosition() {
  return window_ != 0 ? host::GetScrollPos(window_, host::ScrollBar::Horizontal) : 0;
}
// 0 stands for "no range" as well as for a table that fits, so callers need no separate error
// case.
int ScoreTableView::VerticalMaximum() {
  int lo = 0, hi = 0;
  if (window_ == 0 || !host::GetScrollRange(window_, host::ScrollBar::Vertical, &lo, &hi)) return 0;
  return hi;
}
int ScoreTableView::HorizontalMaximum() {
  int lo = 0, hi = 0;
  if (window_ == 0 || !host::GetScrollRange(window_, host::ScrollBar::Horizontal, &lo, &hi)) return 0;
  return hi;
}

// A printed page starts at the row PrintPage has worked out, whatever the window is scrolled to.
int ScoreTableView::FirstRow() { return printing_ != 0 ? printFirstRow_ : VerticalPosition(); }
// One step of the horizontal bar is 4 pixels, matching the division by 4 in SetScrollRanges. The
// result is subtracted from x positions; on paper nothing is shifted.
int ScoreTableView::Shift() { return printing_ != 0 ? 0 : 4 * HorizontalPosition(); }

// Sets both ranges for the present client size and moves the view to the left edge and the last
// rows, so a call gives up the position the user had scrolled to.
void ScoreTableView::SetScrollRanges(int rows) {
  if (window_ == 0) return;
  const host::Rect client = host::GetClientRect(window_);
  // Counted in steps of 4 pixels: content 570 wide in a client 530 wide gives a range of 10, which
  // Shift turns back into 40 pixels.
  const int horizontal = std::max(0, ContentWidth() - client.Width()) / 4;
  host::SetScrollRange(window_, host::ScrollBar::Horizontal, 0, horizontal, false);
  host::SetScrollPos(window_, host::ScrollBar::Horizontal, 0, true);
  const int k = (client.Height() - BottomMargin()) / kRowStep;
  // The 2 accounts for the heading, since rows start at y 30. With a client 316 high and a margin
  // of 16, k is 20; 30 rows then give m = 12, and rows 12 to 29 fill y 30 to 285, just above the
  // margin line at 300.
  const int m = rows + 2 - k;
  host::SetScrollRange(window_, host::ScrollBar::Vertical, 0, m < 1 ? 0 : m, false);
  host::SetScrollPos(window_, host::ScrollBar::Vertical, m < 1 ? 0 : m, true);
}

// Has to run before FirstRow and Shift are read, because it may change the scroll positions. For
// printing it only hands out the page and touches neither clipping nor scroll bars.
void ScoreTableView::BeginRows(int margin, host::Rect& rect) {
  if (printing_ != 0) {
    rect = page_;
    return;
  }
  rect = window_ != 0 ? host::GetClientRect(window_) : host::Rect{};
  platform::ClipToRect(rect);
  const int rows = RowCount();
  const int maximum = VerticalMaximum();
  // Rows can arrive or vanish between two drawings without anyone setting the ranges. If the
  // stored maximum is too small for the rows, or a range is left over although no rows remain, it
  // is renewed here, which also jumps to the end.
  if (maximum < rows + 1 - (rect.bottom - margin) / kRowStep || (rows < 1 && maximum > 1)) SetScrollRanges(rows);
}

// Counterpart of BeginRows. A printed page had no clipping set, so there is none to put back.
void ScoreTableView::EndRows() {
  if (printing_ == 0 && window_ != 0) platform::ClipToRect(host::GetClientRect(window_));
}

// Pages count from 1, and the result says whether another one follows. A page 784 high with a
// margin of 16 takes (784 - 34) / 15 = 50 rows, so page 2 starts at row 50, and with 120 rows page
// 3 is the last.
bool ScoreTableView::PrintPage(const host::Rect& rect, int page) {
  // At least one row a page: with zero the division of rows into pages would make no progress and
  // the result would stay true for any filled table.
  const int h = std::max(1, (rect.Height() - (BottomMargin() + 18)) / kRowStep);
  page_ = rect;
  printFirstRow_ = (page - 1) * h;
  // Draw and its helpers read this flag to pick the page instead of the window, so page_ and
  // printFirstRow_ must be set before it. It is cleared right after, or the next window drawing
  // would use the page.
  printing_ = 1;
  Draw(rect);
  printing_ = 0;
  return page * h < RowCount();
}

void ScoreTableView::Draw(const host::Rect&) {
  auto* skat = dynamic_cast<game::SkatGame*>(game_);
  if (skat == nullptr) return;
  const host::WindowId savedPort = platform::CurrentPortWindow();
  // During a paint message or while printing, the output target has already been chosen by the
  // caller and must not be switched to the window.
  if (printing_ == 0 && window_ != 0 && !platform::IsDrawingRedirected()) platform::SetCurrentPort(window_);
  const int margin = BottomMargin();
  host::Rect r;
  BeginRows(margin, r);
  const int right = r.right;
  const int bottom = r.bottom;
  const int s = Shift();
  platform::SetTextFont(3);
  platform::SetTextSize(10);
  const uint8_t* sheet = skat->scoreSheet();
  const int n = RowCount();
  info::TextAt(5 - s, 13, platform::GetIndString(1501, 35));
  info::LineFromTo(32 - s, 0, 32 - s, bottom);
  info::TextAt(37 - s, 13, platform::GetIndString(1501, 34));
  // Stays all zero when there are no games; otherwise it holds the latest row, whose kinds decide
  // the marks behind the names in the heading.
  game::sheet::ScoreRow last{};
  if (n > 0 && sheet != nullptr) last = game::sheet::ReadRow(sheet, n - 1);
  for (int p = 0; p < 3; ++p) {
    const int c = 240 + 110 * p;
    const std::string name = info::PlayerNameOf(game_, p);
    const int w = platform::StringWidth(name);
    // Only a name under 90 pixels leaves room for a mark in its column of 105. The mark is
    // reckoned at 15 pixels when centring: a name 60 wide starts (105 - 75) / 2 = 15 pixels right
    // of the column line.
    if (w < 90 && n > 0) {
      std::string marked = name;
      const int kind = last.kinds[size_t(p)];
      if (kind >= 19 && kind <= 22) marked += " (E)";
      if (kind >= 29 && kind <= 32) marked += " (P)";
      info::TextAt(c + (105 - (w + 15)) / 2 - s, 13, marked);
    } else {
      info::TextAt(c + (105 - w) / 2 - s, 13, name);
    }
    info::LineFromTo(c - s, 0, c - s, bottom);
  }
  info::LineFromTo(0, 18, right, 18);
  const bool german = media::GermanSuitsFlag != 0;
  int y = 30;
  // Rows end above the margin line so that they never run into the totals. The loop starts at the
  // scrolled row, so only visible rows are read.
  for (int i = FirstRow(); i >= 0 && y < bottom - margin && i < n && sheet != nullptr; ++i, y += kRowStep) {
    const game::sheet::ScoreRow row = game::sheet::ReadRow(sheet, i);
    // From number 1000 on, the text starts 3 pixels further left to make room for the fourth
    // digit.
    info::TextAt((i >= 999 ? 2 : 5) - s, y, Number(i + 1));
    info::TextAt(37 - s, y, RowGameText(row, german));
    for (int p = 0; p < 3; ++p) info::TextRightAt(340 + 110 * p - s, y, Number(row.values[size_t(p)]));
    for (int p = 1; p < 3; ++p) {
      const int kind = row.kinds[size_t(p)];
      // The strength is written in the first row of the sheet and again only where it differs from
      // the row before. The comparison uses the sheet, not the screen, so scrolling does not make
      // it reappear in the top row.
      if (i == 0 || game::sheet::ReadRow(sheet, i - 1).kinds[size_t(p)] != kind) {
        std::string strength;
        StrengthName(strength, kind);
        info::TextAt((p == 1 ? 358 : 468) - s, y, strength);
      }
    }
  }
  info::LineFromTo(0, bottom - margin, right, bottom - margin);
  for (int p = 0; p < 3; ++p) {
    // Totals cover the whole sheet, not just the rows in view or on this page.
    const int32_t total = sheet != nullptr ? game::sheet::Total(sheet, p) : 0;
    info::TextRightAt(340 + 110 * p - s, bottom - margin + 13, Number(total));
  }
  if (RatingOn()) {
    for (int p = 0; p < 3; ++p) {
      const int won = sheet != nullptr ? game::sheet::Won(sheet, p) : 0;
      const int lost = sheet != nullptr ? game::sheet::Lost(sheet, p) : 0;
      const int32_t rating = sheet != nullptr ? game::sheet::Rating(sheet, p) : 0;
      info::TextRightAt(270 + 110 * p - s, bottom - 3, Number(won));
      info::TextRightAt(295 + 110 * p - s, bottom - 3, Number(lost));
      info::TextRightAt(340 + 110 * p - s, bottom - 3, Number(rating));
    }
  }
  EndRows();
  // The former port's window may have been closed in the meantime, so it is checked before being
  // made current again.
  if (savedPort != 0 && host::IsWindow(savedPort) && !platform::IsDrawingRedirected()) platform::SetCurrentPort(savedPort);
}

// Builds a text such as "game, hand, schneider" from the row's bits. A mask without a matching
// game symbol gives an empty text, even if flags are set.
std::string ScoreTableView::RowGameText(const game::sheet::ScoreRow& row, bool germanSuits) {
  const int g = GameKindSymbolIndex(row.gameMask, germanSuits);
  if (g < 0) return {};
  std::string text = info::GameNameEntry(g);
  // Entries 13 to 15 are named only together with hand; without the hand bit a row shows just the
  // game, whatever the other three bits say.
  if (row.gameMask & game::kMaskHand) {
    text += ", " + info::GameNameEntry(12);
    if (row.gameMask & game::kMaskSchneider) text += ", " + info::GameNameEntry(13);
    if (row.gameMask & game::kMaskSchwarz) text += ", " + info::GameNameEntry(14);
    if (row.gameMask & game::kMaskOuvert) text += ", " + info::GameNameEntry(15);
  }
  if (row.flags & game::sheet::kFlagRe) text += ", " + platform::GetIndString(1501, 22);
  // The word appears once, no matter how many of the three seats have their bit set.
  if (row.flags & (game::sheet::kFlagKontraSeat0 | game::sheet::kFlagKontraSeat1 | game::sheet::kFlagKontraSeat2)) {
    text += ", " + platform::GetIndString(1501, 21);
  }
  if (row.flags & game::sheet::kFlagDoubling) text += ", " + platform::GetIndString(1600, 57);
  return text;
}

// Codes 0 and 1 move one step, 2 and 3 five steps: five rows vertically or, at 4 pixels a step, 20
// pixels horizontally. Other codes change nothing.
void ScrollTableBy(host::WindowId window, bool vertical, int code, bool& changed) {
  changed = false;
  const host::ScrollBar bar = vertical ? host::ScrollBar::Vertical : host::ScrollBar::Horizontal;
  int delta = 0;
  switch (code) {
    case 0: delta = -1; break;
    case 1: delta = 1; break;
    case 2: delta = -5; break;
    case 3: delta = 5; break;
    default: return;
  }
  const int before = host::GetScrollPos(window, bar);
  host::SetScrollPos(window, bar, before + delta, true);
  // The position is read back rather than calculated, so a step that has no effect at the end of
  // the range reports no change and the caller saves a redraw.
  changed = host::GetScrollPos(window, bar) != before;
}

// --- Match-day results -------------------------------------------------------------

MatchDayResultsView::~MatchDayResultsView() { Dispose(table_); }

// Opens on the match day named in the server's rules, or on day 1 if there are none or they are
// too short.
void MatchDayResultsView::Init(game::CardGame* game, host::WindowId window, platform::Preferences* settings,
                               int verticalId, int horizontalId, TableView* tableView) {
  // Must be null before the first Refresh, which disposes whatever handle it finds here.
  table_ = nullptr;
  shownMatchDay_ = 1;
  if (league::ServerInstance != nullptr) {
    if (platform::Handle rules = league::ServerInstance->RequestServerRules()) {
      if (platform::GetHandleSize(rules) >= league::rules::kSize) {
        shownMatchDay_ = platform::LoadI16(rules, league::rules::kMatchDay);
      }
      platform::DisposeHandle(rules);
    }
  }
  listId_ = kMatchDayList;
  ScoreTableView::Init(game, window, settings, verticalId, horizontalId, tableView);
}

// The smaller of the row count in the head and the rows that really fit behind it, so Draw cannot
// run past the handle. A negative count gives 0.
int MatchDayResultsView::RowCount() {
  if (HandleSize(table_) < league::matchday::kHeadSize) return 0;
  const int rows = platform::LoadI16(table_, league::matchday::kRows);
  const int fit = (HandleSize(table_) - league::matchday::kHeadSize) / league::matchday::kRowSize;
  return std::max(0, std::min(rows, fit));
}

// Fetches the table of shownMatchDay_ and rebuilds the list of days around it. Without the list
// item in the window only the table is renewed.
void MatchDayResultsView::Refresh() {
  Dispose(table_);
  if (league::ServerInstance != nullptr) table_ = league::ServerInstance->RequestMatchDayTable(shownMatchDay_);
  const host::WindowId list = window_ != 0 ? host::GetDialogItem(window_, listId_) : 0;
  if (list == 0) return;
  host::ClearEntries(list);
  const int days = HandleSize(table_) >= league::matchday::kHeadSize ? platform::LoadI16(table_, league::matchday::kDays) : 0;
  const int d = shownMatchDay_;
  int first = 1;
  int last = days;
  bool more = false;
  // Long seasons list a section only. With 50 days, day 15 gives 5 to 24 and a closing "...", day
  // 8 gives 1 to 30, and from day 20 on all 50 are listed.
  if (d < days - 30) {
    more = true;
    if (d <= 10) {
      first = 1;
      last = 30;
    } else {
      first = d - 10;
      last = d + 9;
    }
  }
  // Stays -1, meaning no selection, when the shown day is not in the list, as happens without a
  // table.
  int selected = -1;
  for (int day = first; day <= last; ++day) {
    const int index = host::AddEntry(list, Number(day) + ".");
    if (day == d) selected = index;
  }
  if (more) host::AddEntry(list, "...");
  host::SetSelection(list, selected);
}

// Reads the day back from the entry's text, because the list may start at a later day than 1 and
// the index alone does not tell which day was chosen.
void MatchDayResultsView::Command(int code) {
  if (code != 1 || window_ == 0) return;
  const host::WindowId list = host::GetDialogItem(window_, listId_);
  const int selected = list != 0 ? host::GetSelection(list) : -1;
  if (selected < 0) return;
  std::string text = host::EntryText(list, selected);
  if (!text.empty()) text.pop_back();
  // With its last dot removed "..." is "..", while "5." becomes "5" and "15." becomes "15"; a dot
  // in second place therefore marks the placeholder. It beeps, and Refresh selects the shown day
  // again.
  if (text.size() >= 2 && text[1] == '.') {
    platform::Beep(1);
    host::InvalidateRect(window_, nullptr, true);
    Refresh();
    return;
  }
  const int day = std::atoi(text.c_str());
  // Choosing the same day again must not cost another server request.
  if (day == shownMatchDay_) return;
  platform::SetCurrentPort(window_);
  host::InvalidateRect(window_, nullptr, true);
  // Has to be set before Refresh, which requests the table by this number.
  shownMatchDay_ = int16_t(day);
  Refresh();
}

// The headings stand at y 34 and the column lines start at 22, below the band of 21 pixels that
// the window's erase leaves alone.
void MatchDayResultsView::Draw(const host::Rect&) {
  host::Rect r;
  BeginRows(0, r);
  GetContentRect(r);
  const int s = Shift();
  platform::SetTextFont(3);
  platform::SetTextSize(10);
  info::TextAt(30 - s, 34, platform::GetIndString(1501, 117));
  info::TextAt(355 - s, 34, platform::GetIndString(1501, 118));
  info::TextAt(405 - s, 34, platform::GetIndString(1501, 119));
  info::LineFromTo(r.left, 36, r.right - 15, 36);
  for (int x : {25, 350, 400}) info::LineFromTo(x - s, 22, x - s, r.bottom);
  const bool rating = RatingOn();
  const int rows = RowCount();
  int y = 49;
  for (int i = FirstRow(); i >= 0 && y < r.bottom && i < rows; ++i, y += kRowStep) {
    // The index is below RowCount, so the whole record is known to lie inside the handle.
    const uint8_t* row = table_ + league::matchday::kHeadSize + league::matchday::kRowSize * i;
    info::TextAt(4 - s, y, Number(i + 1));
    info::TextAt(30 - s, y,
                 ThreeNames(row, league::matchday::kNames, league::matchday::kNameSize,
                            rating ? league::matchday::kTotalsB : league::matchday::kTotalsA));
    info::TextAt(355 - s, y, StateText(row[league::matchday::kStatus]));
    const int places = rating ? league::matchday::kPlacesB : league::matchday::kPlacesA;
    char text[32];
    // Each place is a single byte: bytes 3, 1 and 2 print as "3:1:2". The rating setting selects
    // which set of places and totals is shown.
    std::snprintf(text, sizeof text, "%hd:%hd:%hd", short(row[places]), short(row[places + 1]), short(row[places + 2]));
    info::TextAt(405 - s, y, text);
  }
  platform::SetTextFont(0);
  platform::SetTextSize(12);
  EndRows();
}

// The title is written first, then the table. The base class's answer is dropped, so a match day
// is always printed as a single page.
bool MatchDayResultsView::PrintPage(const host::Rect& rect, int page) {
  platform::SetTextFont(3);
  platform::SetTextSize(12);
  info::TextAt(30, 17, platform::GetIndString(1501, 95));
  info::TextAt(100, 17, Number(shownMatchDay_));
  ScoreTableView::PrintPage(rect, page);
  return false;
}

// --- League table ---------------------------------------------------------------------

LeagueTableView::~LeagueTableView() {
  Dispose(standings_);
  Dispose(players_);
}

// A width of 0 tells Refresh that the names still have to be measured.
void LeagueTableView::Init(game::CardGame* game, host::WindowId window, platform::Preferences* settings,
                           int verticalId, int horizontalId, TableView* tableView) {
  standings_ = nullptr;
  players_ = nullptr;
  nameWidth_ = 0;
  ScoreTableView::Init(game, window, settings, verticalId, horizontalId, tableView);
}

// The standings begin with a 16-bit count followed directly by the entries. The count is cut to
// those that fit in the handle.
int LeagueTableView::RowCount() {
  if (HandleSize(standings_) < 2) return 0;
  const int count = platform::LoadI16(standings_, 0);
  const int fit = (HandleSize(standings_) - 2) / league::standing::kSize;
  return std::max(0, std::min(count, fit));
}

// The list has a head of 4 bytes with the number of entries at offset 2. The index comes from a
// byte in the standings, a separate server answer, so it is checked against both the count and the
// handle size; a mismatch gives an empty name.
std::string LeagueTableView::PlayerName(int index) const {
  if (HandleSize(players_) < 4) return {};
  const int entries = platform::LoadI16(players_, 2);
  if (index < 0 || index >= entries || 4 + (index + 1) * league::player::kSize > HandleSize(players_)) return {};
  return FixedText(players_ + 4 + index * league::player::kSize + league::player::kName, league::player::kNameSize);
}

// Same checks as PlayerName; an index without an entry yields kind 0.
int LeagueTableView::PlayerKind(int index) const {
  if (HandleSize(players_) < 4) return 0;
  const int entries = platform::LoadI16(players_, 2);
  if (index < 0 || index >= entries || 4 + (index + 1) * league::player::kSize > HandleSize(players_)) return 0;
  return players_[4 + index * league::player::kSize + league::player::kKind];
}

void LeagueTableView::Refresh() {
  Dispose(standings_);
  Dispose(players_);
  if (league::ServerInstance != nullptr) {
    standings_ = league::ServerInstance->RequestStandings();
    players_ = league::ServerInstance->RequestPlayers();
  }
  // Waits for the first player list that arrives; until then the columns are placed for a name
  // width of 0.
  if (nameWidth_ == 0 && HandleSize(players_) >= 4) {
    // Measured once in the window's font; later refreshes keep it.
    const host::WindowId savedPort = platform::CurrentPortWindow();
    // Widths depend on the port's current font, so the port, font and size are set as Draw uses
    // them.
    if (window_ != 0) platform::SetCurrentPort(window_);
    platform::SetTextFont(3);
    platform::SetTextSize(10);
    int widest = 0;
    const int entries = platform::LoadI16(players_, 2);
    for (int i = 0; i < entries; ++i) widest = std::max<int>(widest, platform::StringWidth(PlayerName(i)));
    nameWidth_ = int16_t(widest);
    if (savedPort != 0 && host::IsWindow(savedPort)) platform::SetCurrentPort(savedPort);
  }
}

void LeagueTableView::Draw(const host::Rect&) {
  host::Rect r;
  BeginRows(0, r);
  GetContentRect(r);
  const int s = Shift();
  // The shift is already contained in q, so positions based on q must not subtract s again. With
  // the widest name at 100 and no scrolling q is 115, and the line behind the names stands at 135.
  const int q = nameWidth_ + 15 - s;
  platform::SetTextFont(3);
  platform::SetTextSize(10);
  info::TextAt(3 - s, 15, platform::GetIndString(1501, 111));
  info::TextAt(30 - s, 15, platform::GetIndString(1501, 112));
  info::TextAt(q + 40, 15, platform::GetIndString(1501, 113));
  info::TextAt(q + 120, 15, platform::GetIndString(1501, 114));
  info::TextAt(q + 150, 15, platform::GetIndString(1501, 115));
  info::TextAt(q + 220, 15, platform::GetIndString(1501, 116));
  info::LineFromTo(r.left, 17, r.right - 15, 17);
  for (int x : {25 - s, q + 20, q + 105, q + 145, q + 215}) info::LineFromTo(x, 0, x, r.bottom);
  const bool rating = RatingOn();
  const int rows = RowCount();
  int y = 30;
  for (int i = FirstRow(); i >= 0 && y < r.bottom && i < rows; ++i, y += kRowStep) {
    const uint8_t* entry = standings_ + 2 + league::standing::kSize * i;
    const int player = entry[league::standing::kPlayer];
    info::TextAt(5 - s, y, Number(entry[league::standing::kPosition]));
    info::TextAt(30 - s, y, PlayerName(player));
    std::string strength;
    StrengthName(strength, PlayerKind(player));
    info::TextAt(q + 25, y, strength);
    info::TextRightAt(q + 139, y, Number(platform::LoadI16(entry, league::standing::kPairings)));
    info::TextRightAt(q + 205, y,
                      Number(platform::LoadI32(entry, rating ? league::standing::kTotalB : league::standing::kTotalA)));
    info::TextRightAt(q + 255, y,
                      Number(platform::LoadI16(entry, rating ? league::standing::kPointsB : league::standing::kPointsA)));
  }
  EndRows();
}

bool LeagueTableView::PrintPage(const host::Rect& rect, int page) { return ScoreTableView::PrintPage(rect, page); }

// --- Cup table --------------------------------------------------------------------------

namespace {
// Bytes per name in qualified_. Refresh writes the list and Draw reads it with this step; at most
// 32 bytes of a name are copied.
constexpr int kQualifiedNameSize = 33;
}

CupTableView::~CupTableView() {
  Dispose(qualified_);
  Dispose(table_);
}

// With lineCount_ at 0 the first Refresh always sees a changed count and sets the scroll ranges.
void CupTableView::Init(game::CardGame* game, host::WindowId window, platform::Preferences* settings, int verticalId,
                        int horizontalId, TableView* tableView) {
  qualified_ = nullptr;
  table_ = nullptr;
  lineCount_ = 0;
  ScoreTableView::Init(game, window, settings, verticalId, horizontalId, tableView);
}

int CupTableView::qualifiedCount() const { return HandleSize(qualified_) >= 2 ? platform::LoadI16(qualified_, 0) : 0; }

void CupTableView::Refresh() {
  const int32_t old = lineCount_;
  Dispose(table_);
  const int wish = settings_ != nullptr ? settings_->I16(Preferences::kLeagueResultsOption) : 5;
  if (league::ServerInstance != nullptr) table_ = league::ServerInstance->RequestCupTable(wish);
  int rows = 0;
  if (HandleSize(table_) >= league::cup::kHeadSize) {
    rows = platform::LoadI16(table_, league::cup::kRows);
    rows = std::max(0, std::min(rows, (HandleSize(table_) - league::cup::kHeadSize) / league::cup::kRowSize));
  }
  // Lines for the results, headings and gaps; the lines of qualified names are added below. Draw
  // counts the same way, so a change to its layout needs the sum adjusted here.
  lineCount_ = rows + 10;
  // A cup of the four-player games seats four at a table: the table's
  // winner (place 3) goes on, and of a repechage table its first two.
  seats_ = league::ServerInstance != nullptr && league::ServerInstance->seatsPerTable() == 4 ? 4 : 3;
  const bool rating = RatingOn();
  std::vector<std::string> names;
  for (int i = 0; i < rows; ++i) {
    const uint8_t* row = table_ + league::cup::kHeadSize + league::cup::kRowSize * i;
    const int lowestQualifying = seats_ == 4 && row[league::cup::kList] == 1 ? 2 : seats_ - 1;
    for (int seat = 0; seat < seats_; ++seat) {
      if (row[league::cup::kComputer + seat] != 0) continue;
      if (row[(rating ? league::cup::kPlacesB : league::cup::kPlacesA) + seat] >= lowestQualifying) {
        names.push_back(FixedText(row + league::cup::kNames + league::cup::kNameSize * seat, league::cup::kNameSize));
      }
      break;
    }
  }
  // Layout: a 16-bit count, then the names in fixed steps. The new list is filled completely
  // before the old one is disposed.
  platform::Handle list = platform::NewHandle(int32_t(2 + kQualifiedNameSize * names.size()));
  if (list == nullptr) return;
  platform::StoreI16(list, 0, int16_t(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    std::memcpy(list + 2 + kQualifiedNameSize * i, name.data(), std::min<size_t>(name.size(), kQualifiedNameSize - 1));
  }
  Dispose(qualified_);
  qualified_ = list;
  lineCount_ += int32_t(names.size()) / 4 + 1;
  // An unchanged number of lines leaves the ranges alone, so a refresh does not throw the user
  // back to the end.
  if (lineCount_ != old) SetScrollRanges(lineCount_);
}

void CupTableView::Draw(const host::Rect&) {
  host::Rect r;
  BeginRows(0, r);
  GetContentRect(r);
  const int s = Shift();
  platform::SetTextFont(3);
  platform::SetTextSize(10);
  const bool haveTable = HandleSize(table_) >= league::cup::kHeadSize;
  // Without a table the head fields read as 0, so the heading can still be drawn and the groups
  // come out empty.
  auto head = [&](int offset) { return haveTable ? platform::LoadI16(table_, offset) : int16_t(0); };
  char text[300];
  const int16_t round = head(league::cup::kRound);
  const int16_t pairings = head(league::cup::kPairings);
  const int16_t participants = head(league::cup::kParticipants);
  std::snprintf(text, sizeof text, "%s %hd", platform::GetIndString(1501, 128).c_str(), round);
  info::TextAt(3 - s, 15, text);
  std::snprintf(text, sizeof text, "%s %hd", platform::GetIndString(1501, 129).c_str(), pairings);
  info::TextAt(90 - s, 15, text);
  std::snprintf(text, sizeof text, "%s %hd", platform::GetIndString(1501, 130).c_str(), participants);
  info::TextAt(240 - s, 15, text);
  info::LineFromTo(0, 18, r.right, 18);
  const int rows = haveTable ? std::max(0, std::min<int>(head(league::cup::kRows),
                                                          (HandleSize(table_) - league::cup::kHeadSize) /
                                                              league::cup::kRowSize))
                             : 0;
  // kMainRows splits the rows into two groups. It is clamped to the rows present, because both
  // groups index the table by it.
  const int firstGroup = std::min<int>(std::max<int>(head(league::cup::kMainRows), 0), rows);
  const bool repechage = haveTable && table_[league::cup::kRepechage] != 0;
  const int q = qualifiedCount();
  const int b = q / 4 + 3;
  const int e = b + 3 + firstGroup;
  const bool rating = RatingOn();
  auto rowAt = [&](int i) { return table_ + league::cup::kHeadSize + league::cup::kRowSize * i; };
  auto heading = [&](int y, int item, bool rule) {
    if (rule) info::LineFromTo(0, y - 14, r.right, y - 14);
    platform::SetTextFace(kBoldUnderline);
    info::TextAt(20 - s, y, platform::GetIndString(1501, int16_t(item)));
    platform::SetTextFace(0);
  };
  auto resultLine = [&](int y, int number, int index, int stateX) {
    const uint8_t* row = rowAt(index);
    info::TextAt(4 - s, y, Number(number));
    const std::string names = SeatNames(row, league::cup::kNames, league::cup::kNameSize,
                                        rating ? league::cup::kTotalsB : league::cup::kTotalsA, seats_);
    info::TextAt(30 - s, y, names);
    // Long names push the state to the right instead of running into it.
    const int x = std::max(stateX, 30 + platform::StringWidth(names) + 8);
    info::TextAt(x - s, y, StateText(row[league::cup::kStatus]));
  };
  int y = 32;
  // Lines count from 1 while the scroll position counts from 0. Lines without a branch below are
  // simply left blank.
  for (int line = FirstRow() + 1; y < r.bottom && line < lineCount_; ++line) {
    const bool half = line == 2 || line == b + 3;
    if (half) {
      // Together with the 13 added at the end of the loop this makes a gap of 8 pixels under a
      // heading.
      y -= 5;
    } else if (line == 1) {
      heading(y, 123, false);
    } else if (line >= 3 && line <= b) {
      const int firstName = 4 * (line - 3);
      static constexpr int kColumns[4] = {10, 120, 230, 340};
      for (int k = 0; k < 4 && firstName + k < q; ++k) {
        info::TextAt(kColumns[k] - s, y, FixedText(qualified_ + 2 + kQualifiedNameSize * (firstName + k), kQualifiedNameSize));
      }
    } else if (line == b + 2) {
      heading(y, 124, true);
    } else if (line >= b + 4 && line <= e) {
      // The first group is listed backwards while the numbers count up: with 8 rows, number 1
      // shows row 7 and number 8 shows row 0.
      resultLine(y, line - b - 3, firstGroup - 1 - (line - b - 4), 330);
    } else if (line == e + 2) {
      if (pairings != 1 || repechage) heading(y, 125, true);
    } else if (line >= e + 4) {
      // Without a second group a single notice takes its place, its wording depending on the
      // repechage flag; with exactly one pairing it is left out.
      if (rows == firstGroup) {
        if (line == e + 4 && pairings != 1) {
          info::TextAt(20 - s, y, platform::GetIndString(1501, repechage ? 127 : 126));
        }
      } else {
        // The second group runs forwards from the row after the first one, with its own numbering
        // from 1.
        const int index = firstGroup + (line - e - 4);
        if (index < rows) resultLine(y, line - e - 3, index, 300);
      }
    }
    y += 13;
  }
  EndRows();
}

// --- Dialog procedures -------------------------------------------------------------------

namespace {

// What sets the four windows apart; TableWindowProc does the rest in common. make creates the view
// used for the Skat table.
struct TableWindowKind {
  int slot;
  int eraseTop;       // the band at the top that the erase before drawing leaves alone
  bool swallowChars;  // WM_CHAR answered 1
  bool hollowStatics;
  ScoreTableView* (*make)();
};

void EraseBelow(host::WindowId window, int top) {
  host::Rect client = host::GetClientRect(window);
  client.top = top;
  platform::EraseRect(client);
}

// Returns null if the slot belongs to another window or holds no score table view. An empty window
// entry is accepted, because kMsgInitDialog stores the view before the window, and messages
// arriving in between should still find it.
ScoreTableView* ViewInSlot(host::WindowId window, int slot) {
  if (WindowTable[size_t(slot)] != 0 && WindowTable[size_t(slot)] != window) return nullptr;
  return dynamic_cast<ScoreTableView*>(WindowObjectTable[slot]);
}

// Draws at once instead of waiting for a paint message, so the port must be set to the window
// first, for the erase as well as for the view.
void DrawNow(host::WindowId window, ScoreTableView* view, int eraseTop) {
  const host::WindowId saved = platform::CurrentPortWindow();
  platform::SetCurrentPort(window);
  EraseBelow(window, eraseTop);
  view->Draw({});
  if (saved != 0 && host::IsWindow(saved)) platform::SetCurrentPort(saved);
}

intptr_t TableWindowProc(const TableWindowKind& kind, host::WindowId window, uint32_t message, uintptr_t wParam,
                         intptr_t lParam) {
  platform::RecordEvent(window, message, wParam, lParam);
  const int slot = kind.slot;
  switch (message) {
    case host::kMsgInitDialog: {
      platform::SetCurrentPort(window);
      platform::SetTextFont(3);
      TableView* table = info::TableViewInSlot0();
      Preferences* settings = table != nullptr && table->settings() != nullptr ? table->settings()
                                                                             : platform::ProgramSettings();
      ScoreTableView* view = nullptr;
      // Game kind 0 and the cup, whatever the game, use make; kinds 1 and 2 have classes of their
      // own for the sheet, the league and the match day. Any other kind leaves view null, which is
      // why it is tested from here on.
      if (info::TableGameKindOfView() == 0 || slot == kSlotCupTable) view = kind.make();
      else if (info::TableGameKindOfView() == 1 && slot == kSlotResults) view = new DoppelkopfScoreSheetView;
      else if (info::TableGameKindOfView() == 2 && slot == kSlotResults) view = new SchafkopfScoreSheetView;
      else if (const int four = info::TableGameKindOfView(); (four == 1 || four == 2) && slot == kSlotLeagueTable)
        view = new FourPlayerLeagueTableView(four == 1);
      else if ((four == 1 || four == 2) && slot == kSlotMatchDay)
        view = new FourPlayerMatchDayView;
      // Entered before Init, so that code looking up the slot during Init already finds the view.
      WindowObjectTable[slot] = view;
      if (view != nullptr) {
        view->Init(table != nullptr ? table->game() : nullptr, window, settings, 0x400 + slot, 0x800 + slot, table);
      }
      // The stored height (at least 60); without a stored placement the
      // template's own.
      int height = host::GetWindowRect(window).Height();
      if (settings != nullptr) {
        const host::Rect stored = settings->Placement(slot);
        // A top of 0 counts as "nothing stored".
        if (stored.top != 0) height = stored.Height();
      }
      height = std::max(height, 60);
      const int contentWidth = view != nullptr ? view->ContentWidth() : 570;
      // Only the width of this rectangle is used, so its height of 100 has no effect. The window
      // always opens as wide as its content plus 2 pixels; just the height is remembered.
      const host::Rect outer =
          host::OuterRectForClient({0, 0, contentWidth + 2, 100}, host::GetStyle(window), false);
      host::SetWindowSize(window, outer.Width(), height);
      info::PlaceInfoWindow(window, slot);
      WindowTable[size_t(slot)] = window;
      // Stored as slot + 1, so that 0 can mean "not set"; kMsgDestroy subtracts the 1 again.
      host::SetWindowData(window, slot + 1);
      // Init set the ranges for the template's size. The window has been resized since, so they
      // are worked out again.
      if (view != nullptr) view->SetScrollRanges(view->RowCount());
      return 1;
    }
    case host::kMsgSize:
      if (ScoreTableView* view = ViewInSlot(window, slot); view != nullptr && host::IsEnabled(window)) {
        DrawNow(window, view, kind.eraseTop);
        view->SetScrollRanges(view->RowCount());
      }
      return 0;
    // The drawing is redirected to the paint context for the whole time; the view notices this and
    // leaves the port as it is. The redirection has to end before EndPaint releases the context.
    case host::kMsgPaint: {
      host::DrawContext& dc = host::BeginPaint(window);
      platform::BeginDrawingToDC(&dc);
      EraseBelow(window, kind.eraseTop);
      if (ScoreTableView* view = ViewInSlot(window, slot)) view->Draw({});
      platform::EndDrawingToDC();
      host::EndPaint(window);
      return 1;
    }
    case host::kMsgCommand: {
      const int id = host::LowWord(wParam);
      // Command 2 is the standard cancel id, which a dialog also receives for the Escape key.
      if (id == 2) {
        info::CloseInfoWindow(slot, true);
        return 1;
      }
      if (slot == kSlotMatchDay && id == kMatchDayList) {
        // Every notification of the list arrives as code 1, whatever it reports; Command itself
        // ignores those where the day has not changed.
        if (ScoreTableView* view = ViewInSlot(window, slot)) view->Command(1);
        return 1;
      }
      return 0;
    }
    case host::kMsgHScroll:
    case host::kMsgVScroll: {
      if (lParam != 0) return 0;  // a scroll-bar item, not the window's own bar
      ScoreTableView* view = ViewInSlot(window, slot);
      if (view == nullptr) return 0;
      const bool vertical = message == host::kMsgVScroll;
      const int code = host::LowWord(wParam);
      bool changed = false;
      if (code <= 3) {
        ScrollTableBy(window, vertical, code, changed);
      } else if (code == host::kScrollThumbPosition) {
        const host::ScrollBar bar = vertical ? host::ScrollBar::Vertical : host::ScrollBar::Horizontal;
        const int before = host::GetScrollPos(window, bar);
        host::SetScrollPos(window, bar, host::HighWord(wParam), true);
        changed = host::GetScrollPos(window, bar) != before;
      }
      if (changed) DrawNow(window, view, kind.eraseTop);
      return 1;
    }
    case host::kMsgMouseMove:
    case host::kMsgLButtonDown:
    case host::kMsgLButtonUp:
    case host::kMsgLButtonDblClk:
      if (ScoreTableView* view = ViewInSlot(window, slot)) {
        const host::Point p = host::UnpackPoint(lParam);
        view->Click(p.x, p.y, message == host::kMsgLButtonDblClk);
      }
      return 0;
    case host::kMsgCtlColorDialog:
      // The dialog background is white, the same as the erased table area.
      return host::BrushCode(host::Brush::Solid(host::kWhite));
    case host::kMsgCtlColorStatic:
      // A hollow brush lets the white background show through the text items. 0 leaves the
      // colouring to the default.
      return kind.hollowStatics ? host::BrushCode(host::Brush::Hollow()) : 0;
    case host::kMsgChar:
      return kind.swallowChars ? 1 : 0;
    case host::kMsgDestroy: {
      // The placement is saved under the slot noted in the window itself, with the kind's slot as
      // fallback if the dialog never finished opening.
      const intptr_t data = host::GetWindowData(window);
      SaveWindowPlacement(window, data > 0 ? int(data - 1) : slot);
      platform::ReleasePortDC(window);
      return 0;
    }
    default:
      return 0;
  }
}

const TableWindowKind kScoreSheet{kSlotResults, 0, true, false, [] { return new ScoreTableView; }};
// The 21 pixels kept from erasing go with the column lines in MatchDayResultsView::Draw, which
// start at 22.
const TableWindowKind kMatchDay{kSlotMatchDay, 21, false, true,
                                [] { return static_cast<ScoreTableView*>(new MatchDayResultsView); }};
const TableWindowKind kLeague{kSlotLeagueTable, 0, true, false,
                              [] { return static_cast<ScoreTableView*>(new LeagueTableView); }};
const TableWindowKind kCup{kSlotCupTable, 0, false, false,
                           [] { return static_cast<ScoreTableView*>(new CupTableView); }};

// A slot holds one window at a time, so one that is already open is brought to the front instead
// of creating a second.
void ShowTableWindow(int slot, int dialog, host::DialogProc proc) {
  if (info::FrontIfOpen(slot)) return;
  info::CreateInfoDialog(dialog, WindowTable[kSlotTable], std::move(proc));
}

}  // namespace

// A dialog procedure gets no parameter for the kind of table, so each dialog has its own small
// function that supplies it.
intptr_t ScoreSheetProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return TableWindowProc(kScoreSheet, window, message, wParam, lParam);
}
intptr_t MatchDayResultsProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return TableWindowProc(kMatchDay, window, message, wParam, lParam);
}
intptr_t LeagueTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return TableWindowProc(kLeague, window, message, wParam, lParam);
}
intptr_t CupTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return TableWindowProc(kCup, window, message, wParam, lParam);
}

void ShowScoreSheetWindow() { ShowTableWindow(kSlotResults, kScoreSheetDialog, ScoreSheetProc); }
void ShowMatchDayResultsWindow() { ShowTableWindow(kSlotMatchDay, kMatchDayDialog, MatchDayResultsProc); }
void ShowLeagueTableWindow() { ShowTableWindow(kSlotLeagueTable, kLeagueTableDialog, LeagueTableProc); }
void ShowCupTableWindow() { ShowTableWindow(kSlotCupTable, kCupTableDialog, CupTableProc); }

}  // namespace ui
