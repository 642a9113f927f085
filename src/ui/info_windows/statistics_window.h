// The player's statistics (dialog 1554 "Spielerstatistik", slot 10, run
// modally): the Skat counters of the settings record in the dialog's value
// items and the strength figure in which 100 is the average; "&Löschen"
// clears the counters after a question. Also the dialog procedure of the
// card-hints window (1555, slot 15) of the four-player tables.
#pragma once

#include <array>
#include <cstdint>

#include "ui/window_controller.h"

namespace platform {
struct Picture;
}

namespace ui {

inline constexpr int kStatisticsDialog = 1554;
inline constexpr int kCardHintsDialog = 1555;
inline constexpr int kStatisticsClearButton = 232;

// The strength figure of the Skat counters in `settings` (single precision).
float ComputeStrengthRating(const platform::Preferences& settings);

class StatisticsView : public WindowController {
 public:
  ~StatisticsView() override;
  void Click(int x, int y, bool doubleClick) override;
  void Key(int code) override;
  void Command(int id) override;
  void UpdateMenus() override {}
  // 28
  virtual void Init(game::CardGame* game, platform::Preferences* counters, host::WindowId window);
  // 31
  virtual int HitItem(int x, int y) { return 0; }
  // 32
  virtual void InvalidateItem(int i);
  // 33: the cached figure, recomputed when the counters may have changed.
  virtual float Rating();
  // 34, 35: "%.1f" / "%ld" (in parentheses when asked) right-aligned at x.
  virtual void DrawRating(int x, int y, float value, bool inParentheses);
  virtual void DrawCounter(int x, int y, int32_t value, bool inParentheses);

  bool recompute() const { return recompute_ != 0; }

 protected:
  platform::Picture* picture_ = nullptr;
  std::array<host::Rect, 42> counterRects_{};
  float rating_ = 0.0f;
  uint8_t recompute_ = 1;
};

class SkatStatisticsView : public StatisticsView {
 public:
  void Draw(const host::Rect& rect) override;
  void Init(game::CardGame* game, platform::Preferences* counters, host::WindowId window) override;
};

intptr_t StatisticsProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t CardHintsProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace ui
