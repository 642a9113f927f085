// The four-player forms of the information windows, made by the window
// procedures when the table plays Doppelkopf (game kind 1) or Schafkopf
// (2): the last trick of four seats, a seat's twelve open cards, the grid of
// the 48 Doppelkopf cards with each copy's trick, the Doppelkopf score sheet
// with four player columns, and the Doppelkopf statistics with their
// strength figure. They read the four-player game at every paint; the card
// codes of the four-player games are in the computer player's rank order
// and are turned into the natural order before they are drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/info_windows/card_windows.h"
#include "ui/info_windows/score_windows.h"
#include "ui/info_windows/statistics_window.h"

namespace doppelkopf {
class FourPlayerGame;
class DoppelkopfGame;
}
namespace schafkopf {
class SchafkopfGame;
}

namespace ui {

// The four cards of the last trick, drawn in the seat order 2, 1, 0, 3.
class FourPlayerLastTrickView : public LastTrickView {
 public:
  void GetTrickCards(std::array<int16_t, 4>& cards) override;
  void GetSeatOrder(std::array<int16_t, 4>& order) override { order = {2, 1, 0, 3}; }
  int SeatCount() override { return 4; }
  int TrickLeader() override;
  int TrickWinner() override;
  void DrawPlayOrder(int seat, int leader) override;
  // "1." the leader, "2." the seat after it, "3." the opposite seat, "4."
  // the seat before it: the order in which the seats played.
  static const char* FourSeatPlayOrderMark(int seat, int leader);

 private:
  doppelkopf::FourPlayerGame* four() const;
};

// One seat's hand of a four-player game (twelve places in Doppelkopf,
// eight in Schafkopf).
class FourPlayerOpenCardsView : public OpenCardsView {
 public:
  void Draw(const host::Rect& rect) override;
  // Two pixels of margin inside the frame, as the Skat form.
  void GetContentRect(host::Rect& rect) override {
    OpenCardsView::GetContentRect(rect);
    rect.right += 2;
    rect.bottom += 2;
  }
  void PrepareHand() override {}
  void InitFour(game::CardGame* game, int seat, platform::Preferences* settings, host::WindowId window);
  // The seat's hand in the natural order, empty places kept.
  void Hand(uint8_t out[12]);

 private:
  doppelkopf::FourPlayerGame* four() const;
};

// The 48 cards of Doppelkopf: one row per suit, the columns 9, B, D, K,
// 10, As, and for each card its two copies side by side, each showing the
// number of the trick it fell in, in the colour of the seat that played it.
class DoppelkopfPlayedCardsView : public PlayedCardsView {
 public:
  void Draw(const host::Rect& rect) override;
  int ColumnX(int k) override { return k >= 1 && k <= 6 ? 25 + kColumn * k : 0; }
  int ColumnWidth() override { return kColumn; }
  void DrawColumnHeadings(const host::Rect& rect) override;

  // The heading of column k = 1..6.
  static std::string DoppelkopfColumnHeading(int k);
  // Where the trick number of a card (rank order) is written; the second
  // copy stands 17 pixels right of the first. x = -1 for no card.
  host::Point CopyPosition(int card, int copy, const host::Rect& rect) const;
  // For every card of the deal so far: the trick it fell in (1-based), the
  // seat that played it and whether that seat took the trick.
  struct Entry {
    int card = 0, trick = 0, seat = -1;
    bool tookTrick = false;
  };
  int Entries(Entry out[48]);
  // The client size of the window.
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 95;

 private:
  static constexpr int kColumn = 40;
  doppelkopf::DoppelkopfGame* doko() const;
};

// The Doppelkopf score sheet: number, game and a column of 110 pixels for
// each of the four players with the card points of the game (the winners
// marked), the value booked and the running total; the totals at the bottom.
class DoppelkopfScoreSheetView : public ScoreTableView {
 public:
  void Draw(const host::Rect& rect) override;
  void Refresh() override;
  int RowCount() override;
  int ContentWidth() override { return 40 + 180 + 4 * 110; }
  int BottomMargin() override { return 16; }

  // The game column of row i: the game's name, " (B)" for a Bock game.
  virtual std::string RowGameText(int i);
  // Player p's cell of row i without the total: "*, (points)" for a
  // winner, "(points)" otherwise, with the value booked in parentheses.
  std::string RowPlayerText(int i, int p);

 protected:
  doppelkopf::FourPlayerGame* four() const;
};

// The name of a Doppelkopf game: the kind bits and the trump suit of a
// score row or a table.
std::string DoppelkopfGameName(uint32_t kind, int trumpSuit, bool germanSuits);

// The strength figure of the Doppelkopf statistics record (100 is the
// average), in single precision.
float DoppelkopfStrengthRating(const uint8_t* rules);

// The Doppelkopf statistics in the statistics dialog's value items.
class DoppelkopfStatisticsView : public StatisticsView {
 public:
  void Draw(const host::Rect& rect) override;
  void Command(int id) override;
  float Rating() override;
  void InitRecord(game::CardGame* game, uint8_t* rules, platform::Preferences* settings, host::WindowId window);

 protected:
  uint8_t* rules_ = nullptr;
};

// ---- Schafkopf ----

// The name of a Schafkopf game from the kind bits and the trump suit of a
// score row: Rufspiel, the solos with Unter and Ober (Wenz, Geier and their
// combinations), Betteln, "Sie", the partner-card game, the Tout forms, and
// Ramsch or Leaster for a deal all four passed (by the all-passed rule).
std::string SchafkopfGameName(uint32_t kind, int trumpSuit, bool germanSuits, int allPassedRule, bool usaRules);

// The 32 Schafkopf cards: one row per suit, the columns 7, 8, 9, Unter,
// Ober, König, 10, As, each card showing the number of the trick it fell in,
// in the colour of the seat that played it.
class SchafkopfPlayedCardsView : public PlayedCardsView {
 public:
  void Draw(const host::Rect& rect) override;
  void DrawColumnHeadings(const host::Rect& rect) override;
  // The heading of column k = 1..8.
  static std::string SchafkopfColumnHeading(int k);
  // Where the trick number of a card (rank order) is written; x = -1 for
  // no card.
  host::Point CardPosition(int card, const host::Rect& rect);
  static constexpr int kWidth = 297;
  static constexpr int kHeight = 95;

 private:
  schafkopf::SchafkopfGame* schaf() const;
};

// The Schafkopf score sheet: the Doppelkopf sheet with the Schafkopf game
// names, followed by the rules' currency outside the rooms.
class SchafkopfScoreSheetView : public DoppelkopfScoreSheetView {
 public:
  std::string RowGameText(int i) override;
};

// The strength figure of the Schafkopf statistics record (100 is the
// average), in single precision.
float SchafkopfStrengthRating(const uint8_t* rules);

// The Schafkopf statistics in the statistics dialog's value items.
class SchafkopfStatisticsView : public DoppelkopfStatisticsView {
 public:
  void Draw(const host::Rect& rect) override;
  void Command(int id) override;
  float Rating() override;
};

// The card hints of the four-player tables (dialog 1555): for a chosen
// player and trick the card the player played there and the reason the
// computer player gave for it.
class CardHintsView : public WindowController {
 public:
  struct Hint {
    int trick = 0;   // 1-based
    int card = 0;    // natural order
    int reason = 0;  // the reason code, 32 for a person's card
  };
  void InitHints(game::CardGame* game, platform::Preferences* settings, host::WindowId dialog);
  // 201: another player; 203: another trick.
  void Command(int id) override;
  // The card of the shown hint, vertically centred in item 205.
  void Draw(const host::Rect& rect) override;
  // The hints the player's log holds, in the order of its tricks.
  std::vector<Hint> Hints(int seat) const;
  // The reason text of a code (string list 1601), the code itself when the
  // list has no text for it.
  static std::string ReasonText(int reason);

  int seat() const { return seat_; }
  int shownCard() const { return card_; }

 private:
  void FillTricks();
  void ShowHint(int index);
  int seat_ = 0;
  int card_ = 0;
};

// The string-list item (list 1600) of a four-player player kind's strength
// name in the league table, 0 for a kind without one.
int FourPlayerStrengthNameItem(int kind, bool doppelkopf);

// The item the league table shows for a participant's kind: the four-player
// name where there is one (the strength the seat plays), otherwise the name
// the league's draw meant by the kind; 0 for a kind neither names (a
// person's kind).
int FourPlayerLeagueStrengthItem(int kind, bool doppelkopf);

// The item of list 1600 naming a Doppelkopf seat kind (144..167), -1 for a
// kind without a name.
int DoppelkopfPlayerKindNameIndex(int kind);

// The league table of a four-player competition: the strength names of the
// four-player kinds.
class FourPlayerLeagueTableView : public LeagueTableView {
 public:
  explicit FourPlayerLeagueTableView(bool doppelkopf) : doppelkopf_(doppelkopf) {}
  void StrengthName(std::string& out, int kind) override;

 private:
  bool doppelkopf_;
};

// The match-day results of a four-player competition: four names with
// their game points, the state and the four match points of each pairing.
class FourPlayerMatchDayView : public MatchDayResultsView {
 public:
  void Draw(const host::Rect& rect) override;
};

// One line of the four-player match-day results: the four names with
// their game points, and the four match points.
std::string FourPlayerMatchDayNames(const std::string names[4], const int32_t points[4]);
std::string FourPlayerMatchDayPoints(const int32_t matchPoints[4]);

}  // namespace ui
