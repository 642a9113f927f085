// "Manuelle Kartenverteilung" (dialog 1611, slot 12, run modally from menu
// 807 at the Skat table and 1406 at the four-player tables): every card of
// the game lies in a pool, and the player moves the cards one by one, by
// dragging or by double click, onto the places of the hands (and the skat).
// "OK" with every place filled makes the layout the game's next deal with
// the chosen first leader, which the table then plays.
#pragma once

#include <array>
#include <cstdint>

#include "ui/window_controller.h"

namespace game {
class CardGame;
class SkatGame;
}
namespace doppelkopf {
class FourPlayerGame;
}

namespace ui {

inline constexpr int kManualDealDialog = 1611;
enum ManualDealItem : int {
  kDealKaro = 200,  // 200..203 choose the suit shown in the narrow pool
  kDealReset = 204,
  kDealOk = 205,
  kDealCancel = 206,
  kDealLeaderList = 207,
  kDealLeaderLabel = 208,
};

class ManualDealView : public WindowController {
 public:
  static constexpr int kPlaces = 48;

  void Draw(const host::Rect& rect) override;
  void Click(int x, int y, bool doubleClick) override;
  void Key(int code) override {}
  void Command(int id) override;
  void UpdateMenus() override {}

  virtual void Init(game::CardGame* game, platform::Preferences* settings, host::WindowId window, int cardCount,
                    int handCount);
  virtual void ClearPool();
  virtual void ResetPool();
  virtual void LoadDeal(const uint8_t* deck);
  // The client sizes of the narrow (one suit of the pool at a time) and
  // the wide (the whole pool) layout.
  virtual void WindowSizes(host::Point& narrow, host::Point& wide);
  virtual void PoolArea(host::Rect& rect);
  virtual void LayoutPool();
  virtual void LayoutPlaces();
  virtual bool AllDealt();
  virtual void DrawPool();
  virtual void DrawPlaces();
  // One card picture on a pool or deal place, its foot closed by a line.
  void DrawPlaceCard(int card, const host::Rect& rect);
  // Moves a card between places (numbers as the hit test gives them);
  // `automatic` (a double click) takes the first free place on the other side.
  virtual void MoveCard(int from, int to, bool automatic);
  // One step of a drag per mouse message.
  virtual void Drag(host::Point point, int place, uint32_t message);
  // The window's mouse messages: while a drag runs they go on with it,
  // otherwise a button press is a click.
  virtual void MouseEvent(host::Point point, uint32_t message);
  // 1..48 a pool place, 101..148 a deal place, 0 nothing. A click needs a
  // card there; a drop on a deal place needs it empty.
  virtual int HitTest(host::Point point, bool forClick);

  int pool(int i) const { return pool_[size_t(i)]; }
  int place(int i) const { return places_[size_t(i)]; }
  const host::Rect& poolRect(int i) const { return poolRects_[size_t(i)]; }
  const host::Rect& placeRect(int i) const { return placeRects_[size_t(i)]; }
  bool wideLayout() const { return wideLayout_ != 0; }
  void setWideLayout(bool on) { wideLayout_ = on ? 1 : 0; }
  int shownSuit() const { return shownSuit_; }
  int cardCount() const { return cardCount_; }
  int handCount() const { return handCount_; }
  bool dragging() const { return dragging_ != 0; }
  // "OK" took a complete deal: the table replays it once the dialog closed.
  bool replayWanted() const { return replayWanted_; }

 protected:
  // The pool places of one suit (the narrow layout shows one suit's).
  int PoolPerSuit() const { return cardCount_ / 4; }
  // The picture of a card code (the Skat codes are the pictures' own).
  virtual int PictureOf(int card) { return card; }
  // The seat the list of first leaders selects on opening.
  virtual int CurrentLeader();
  // The selection of the first-leader list, 0 when it has none.
  int ChosenLeader() const;
  // The list of first leaders and the buttons in a column at the right,
  // `margin` pixels from the right edge of the client area.
  void PlaceButtons(int margin);
  void InvalidatePlace(int number);
  void InvertFrame(host::Point at);
  host::Rect PlaceRectOf(int number) const;
  game::CardGame* game_ = nullptr;
  game::SkatGame* skat_ = nullptr;
  std::array<uint8_t, kPlaces> pool_{};
  std::array<uint8_t, kPlaces> places_{};
  uint8_t picturesLoaded_ = 0;
  uint8_t wideLayout_ = 0;
  int16_t shownSuit_ = 0;
  host::Rect cardRect_{};
  std::array<host::Rect, kPlaces> poolRects_{};
  std::array<host::Rect, kPlaces> placeRects_{};
  int16_t cardCount_ = 32;
  int16_t handCount_ = 3;
  uint8_t dragging_ = 0;
  host::Point dragStart_{};
  host::Point dragNow_{};
  int16_t dragPlace_ = 0;
  bool frameDrawn_ = false;
  bool replayWanted_ = false;
};

// The Skat form: three hands of ten and the skat.
class SkatManualDealView : public ManualDealView {};

// The four-player forms: four hands, each in two columns with its seat's
// name above, the pool of one suit at a time in two rows. The places
// hold the hands in deck order, packed: seat s has places s x n .. s x n +
// n - 1 for n cards a hand; the game keeps each hand in 12 deck places.
// "OK" hands the deal to the game, which checks it, makes the seat before
// the chosen first leader the dealer, and the table plays the deal.
class FourPlayerManualDealView : public ManualDealView {
 public:
  virtual void InitFourPlayer(doppelkopf::FourPlayerGame* game, platform::Preferences* settings,
                              host::WindowId window, uint8_t* rules, int cardCount);
  void WindowSizes(host::Point& narrow, host::Point& wide) override;
  void PoolArea(host::Rect& rect) override;
  void LayoutPool() override;
  void LayoutPlaces() override;
  void DrawPlaces() override;
  void ResetPool() override;
  // The game's 48 deck places onto the deal places; a deck that does not
  // hold the game's cards leaves every card in the pool.
  void LoadDeal(const uint8_t* deck) override;
  void Command(int id) override;
  int handCards() const { return cardCount_ / 4; }

  // Whether these places hold every card of the game as often as its deck
  // does (the pool's cards, as "Reset" lays them out).
  bool HoldsTheDeck(const uint8_t* cards, int count);

 protected:
  int PictureOf(int card) override;
  int CurrentLeader() override;
  int PoolTop() const;
  // The left edge of the pool and the step from one pool place to the next.
  virtual int PoolLeft() const { return 5; }
  virtual int PoolStep() const { return cardRect_.Width() + 1; }
  // The 48 deck places of the game from the deal places.
  void UnpackDeal(uint8_t deck[48]) const;
  // The game takes the laid-out deck as its next deal (false: refused).
  virtual bool TakeDeal(const uint8_t deck[48], int leader) = 0;
  // The card the pool's place i holds after "Reset".
  virtual int PoolCard(int i) const = 0;
  doppelkopf::FourPlayerGame* four_ = nullptr;
  uint8_t* rules_ = nullptr;
};

// Doppelkopf: 48 cards, two of each from the nine to the ace, or 40 with
// the rule of playing without nines (each hand then holds 10 cards of its
// 12 deck places).
class DoppelkopfManualDealView : public FourPlayerManualDealView {
 protected:
  bool TakeDeal(const uint8_t deck[48], int leader) override;
  int PoolCard(int i) const override;
};

// Schafkopf: 32 cards, eight a hand in the first 8 of its 12 deck places.
class SchafkopfManualDealViewBase : public FourPlayerManualDealView {
 protected:
  int PoolLeft() const override { return 115; }
  int PoolStep() const override { return cardRect_.Width() + 5; }
  bool TakeDeal(const uint8_t deck[48], int leader) override;
  int PoolCard(int i) const override;
};

class SchafkopfManualDealView : public SchafkopfManualDealViewBase {};

intptr_t ManualDealProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace ui
