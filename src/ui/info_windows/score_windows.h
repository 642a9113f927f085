// The scrolling table windows: the score sheet of the running series
// (dialog 1553, slot 3) and the competition's match-day results (1560,
// slot 6), league table (1559, slot 7) and cup table (1558, slot 8).
// ScoreTableView supplies what they share: the window's two scroll bars
// and their ranges (one vertical step is a row of 15 pixels, one
// horizontal step 4 pixels), the band at the bottom that the rows do not
// enter, the clipping of the rows and the drawing of one page into a given
// rectangle.
#pragma once

#include <cstdint>
#include <string>

#include "game/score_sheet.h"
#include "platform/core/memory.h"
#include "ui/window_controller.h"

namespace ui {

class TableView;

inline constexpr int kScoreSheetDialog = 1553;
inline constexpr int kCupTableDialog = 1558;
inline constexpr int kLeagueTableDialog = 1559;
inline constexpr int kMatchDayDialog = 1560;
inline constexpr int kMatchDayList = 200;

class ScoreTableView : public WindowController {
 public:
  ~ScoreTableView() override = default;
  // 6: the page rectangle while printing, else the window's client area.
  void GetContentRect(host::Rect& rect) override;
  // 11: draws page `page` (1-based) into `rect` of the current port;
  // answers whether more pages follow.
  bool Print(int a, int b) override { return false; }
  virtual bool PrintPage(const host::Rect& rect, int page);
  // 12: the Skat sheet.
  void Draw(const host::Rect& rect) override;
  // 20: the own table's sheet from the competition.
  void Refresh() override;
  // 28
  virtual void Init(game::CardGame* game, host::WindowId window, platform::Preferences* settings, int verticalId,
                    int horizontalId, TableView* tableView);
  // 29
  virtual int ContentWidth() { return 570; }
  // 30
  virtual void SetScrollRanges(int rows);
  // 31: 29 with the performance rating, else 16.
  virtual int BottomMargin();
  // 32
  virtual int RowCount();
  // 33
  virtual void BeginRows(int margin, host::Rect& rect);
  // 34
  virtual void EndRows();

  // The game column of a row: the game and its announcements, Re, Kontra
  // and Bockrunde; empty for a row whose game word names no game.
  static std::string RowGameText(const game::sheet::ScoreRow& row, bool germanSuits);

  int verticalId() const { return verticalId_; }
  int horizontalId() const { return horizontalId_; }
  bool printing() const { return printing_ != 0; }
  // The first row drawn (the vertical position, or the page's first row
  // while printing) and the horizontal shift in pixels.
  int FirstRow();
  int Shift();
  int VerticalPosition();
  int VerticalMaximum();
  int HorizontalPosition();
  int HorizontalMaximum();

 protected:
  bool RatingOn();
  int16_t verticalId_ = 0;
  int16_t horizontalId_ = 0;
  TableView* tableView_ = nullptr;
  uint8_t printing_ = 0;
  host::Rect page_{};
  int printFirstRow_ = 0;
};

// The results of one match day of the league.
class MatchDayResultsView : public ScoreTableView {
 public:
  ~MatchDayResultsView() override;
  bool PrintPage(const host::Rect& rect, int page) override;
  void Draw(const host::Rect& rect) override;
  void Command(int code) override;
  void Refresh() override;
  void Init(game::CardGame* game, host::WindowId window, platform::Preferences* settings, int verticalId,
            int horizontalId, TableView* tableView) override;
  int BottomMargin() override { return 0; }
  int RowCount() override;

  int shownMatchDay() const { return shownMatchDay_; }

 protected:
  platform::Handle table_ = nullptr;
  int16_t listId_ = kMatchDayList;
  int16_t shownMatchDay_ = 1;
};

// The standings of the league.
class LeagueTableView : public ScoreTableView {
 public:
  ~LeagueTableView() override;
  bool PrintPage(const host::Rect& rect, int page) override;
  void Draw(const host::Rect& rect) override;
  void Refresh() override;
  void Init(game::CardGame* game, host::WindowId window, platform::Preferences* settings, int verticalId,
            int horizontalId, TableView* tableView) override;
  int BottomMargin() override { return 0; }
  int RowCount() override;

  int nameColumnWidth() const { return nameWidth_; }

 private:
  std::string PlayerName(int index) const;
  int PlayerKind(int index) const;
  platform::Handle standings_ = nullptr;
  platform::Handle players_ = nullptr;
  int16_t nameWidth_ = 0;
};

// The cup: the qualified players, the results with the user's part, the
// repechage.
class CupTableView : public ScoreTableView {
 public:
  ~CupTableView() override;
  void Draw(const host::Rect& rect) override;
  void Refresh() override;
  void Init(game::CardGame* game, host::WindowId window, platform::Preferences* settings, int verticalId,
            int horizontalId, TableView* tableView) override;
  int BottomMargin() override { return 0; }
  int RowCount() override { return lineCount_ - 2; }

  int lineCount() const { return lineCount_; }
  int qualifiedCount() const;

 private:
  platform::Handle qualified_ = nullptr;
  platform::Handle table_ = nullptr;
  int32_t lineCount_ = 0;
  int seats_ = 3;  // at a table of the competition
};

// One scroll step of the window's bar (vertical or horizontal): codes 0/1
// a line up/down, 2/3 five lines; `changed` tells whether the position
// moved.
void ScrollTableBy(host::WindowId window, bool vertical, int code, bool& changed);

intptr_t ScoreSheetProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t MatchDayResultsProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t LeagueTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t CupTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace ui
