// "Manuelle Kartenverteilung" (dialog 1611, slot 12, run modally from menu
// 807): every card of the game lies in a pool, and the player moves the
// cards one by one, by dragging or by double click, onto the places of the
// three hands and the skat. "OK" with every place filled makes the layout
// the game's next deal with the chosen first leader.
#pragma once

#include <array>
#include <cstdint>

#include "ui/window_controller.h"

namespace game {
class SkatGame;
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

  virtual void Init(game::SkatGame* game, platform::Preferences* settings, host::WindowId window, int cardCount,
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
  bool dragging() const { return dragging_ != 0; }

 protected:
  void InvalidatePlace(int number);
  void InvertFrame(host::Point at);
  host::Rect PlaceRectOf(int number) const;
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
};

// The Skat form with the window's mouse events.
class SkatManualDealView : public ManualDealView {
 public:
  virtual void MouseEvent(host::Point point, uint32_t message);
};

intptr_t ManualDealProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace ui
