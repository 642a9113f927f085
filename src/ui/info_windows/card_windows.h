// The card windows beside the table: the last trick (dialog 1550, slot 1),
// the open cards of one seat (dialog 1551, slots 4, 5 and 14) and all
// played cards of the deal (dialog 1552, slot 2). Their views read the game
// at every paint and keep nothing of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/window_controller.h"

namespace game {
class SkatGame;
class GameDocument;
}

namespace ui {

class SkatTableView;

inline constexpr int kLastTrickDialog = 1550;
inline constexpr int kOpenCardsDialog = 1551;
inline constexpr int kPlayedCardsDialog = 1552;

// The three cards of the trick just closed, each seat's name under its
// card, the order in which they were played and the seat that took it
// (underlined).
class LastTrickView : public WindowController {
 public:
  void GetContentRect(host::Rect& rect) override;
  void Draw(const host::Rect& rect) override;
  // 28: the trick's cards indexed by seat (deck order, 0 none).
  virtual void GetTrickCards(std::array<int16_t, 4>& cards);
  // 29: the seats from left to right.
  virtual void GetSeatOrder(std::array<int16_t, 4>& order);
  // 30
  virtual int SeatCount() { return 3; }
  // 31: the leader of the trick just closed, -1 none.
  virtual int TrickLeader();
  // 32: the seat that took it, -1 none.
  virtual int TrickWinner();
  // 33: "1.", "2." or "3." at the pen.
  virtual void DrawPlayOrder(int seat, int leader);
  // The mark of DrawPlayOrder: "1." for the leader, "3." for the seat
  // before it, "2." for the seat after it.
  static const char* PlayOrderMark(int seat, int leader);

 protected:
  game::SkatGame* skat() const;
};

// The Skat form of the window.
class SkatLastTrickView : public LastTrickView {
 public:
  void GetContentRect(host::Rect& rect) override;
};

// One seat's current hand, in two rows or as one overlapping row of
// full-size cards.
class OpenCardsView : public WindowController {
 public:
  void GetContentRect(host::Rect& rect) override;
  void Draw(const host::Rect& rect) override;
  // 28
  virtual void Init(game::SkatGame* game, int seat, platform::Preferences* settings,
                    SkatTableView* tableView, int cardCount);
  // 29: the seat's places of the game's display buffer hold its cards.
  virtual void PrepareHand();

  int seat() const { return seat_; }
  void setSeat(int seat) { seat_ = int16_t(seat); }
  void setWindow(host::WindowId window) { window_ = window; }
  int cardCount() const { return cardCount_; }
  // Which pictures and which layout the options choose.
  enum class Layout { TwoRows, OneRow };
  Layout ChosenLayout() const;
  host::Rect ChosenCardRect() const;

 protected:
  // The first n places of the hand in the chosen layout: two rows, or one
  // overlapping row of the cards held with the place after the last erased.
  void DrawHandCards(const uint8_t* hand, int n);

  int16_t seat_ = 1;
  SkatTableView* tableView_ = nullptr;
  int16_t cardCount_ = 10;
};

class SkatOpenCardsView : public OpenCardsView {
 public:
  void GetContentRect(host::Rect& rect) override;
};

// The grid of the 32 cards: one row per suit, one column per rank, and in
// the cell of every played card the number of its trick; the text style
// tells the seat that played it and whether it took the trick.
class PlayedCardsView : public WindowController {
 public:
  // 28: heading position of column 1..8, 0 for any other.
  virtual int ColumnX(int k);
  // 29
  virtual int ColumnWidth() { return 30; }
  // 30
  virtual void DrawTrickNumber(int card, int number, const host::Rect& rect);
  // 31
  virtual void DrawSuitLabels(const host::Rect& rect);
  // 32
  virtual void DrawColumnHeadings(const host::Rect& rect);

  // The heading of column k = 1..8 in the current layout.
  std::string ColumnHeading(int k);
  // Where DrawTrickNumber writes the number of the card (situation order):
  // the baseline's start; x = -1 for no card.
  host::Point TrickNumberPosition(int card, const host::Rect& rect);
  // The Null layout: a Null game has been announced.
  bool NullLayout();

 protected:
  game::SkatGame* skat() const;
};

class SkatPlayedCardsView : public PlayedCardsView {
 public:
  void Draw(const host::Rect& rect) override;
  // 33
  virtual void Init(game::SkatGame* game, host::WindowId window, platform::Preferences* settings);
  // 34: the game's document, null when the game records into none.
  virtual game::GameDocument* GetDocument();
  // 35: skat card i (situation order) as the declaration gave it.
  virtual int SkatCard(int i);
  // 36: the card the seat played in trick t + 1 (situation order, 0 none).
  virtual int TrickCard(int t, int seat);
  // 37: the seat that took trick t + 1, -1 none.
  virtual int TrickWinner(int t);

  bool nullLayout() const { return nullLayout_ != 0; }

 private:
  game::GameDocument* document_ = nullptr;
  uint8_t nullLayout_ = 0;
};

// The window procedures.
intptr_t LastTrickProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t OpenCardsProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t PlayedCardsProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace ui
