// The player's body in the rooms world: how much drink (ml) and food (kcal)
// is left. Both run down with the ticks played at the daily needs of the
// settings, a warning comes when a bar gets low, and the player dies of
// hunger or thirst when a level runs out. Drinks and meals bought in the
// restaurant fill them up again. The levels are mirrored into the settings
// after every change, so a stay survives a restart of the program.
#pragma once

#include <cstdint>

#include "host/types.h"

namespace platform {
class Preferences;
struct Picture;
}  // namespace platform

namespace ui {

class NeedsMeter {
 public:
  static constexpr double kDrinkMax = 3000.0;  // ml
  static constexpr double kFoodMax = 6000.0;   // kcal
  // Ticks between two decay steps (more than this many must have passed).
  static constexpr int32_t kDecayInterval = 2400;
  // A level at or below this counts as run out.
  static constexpr double kDeathLevel = 0.7;
  // A bar this many pixels high or lower is low.
  static constexpr double kLowBarPixels = 5.0;
  static constexpr int kFramePicture = 1405;

  NeedsMeter() = default;
  ~NeedsMeter();
  NeedsMeter(const NeedsMeter&) = delete;
  NeedsMeter& operator=(const NeedsMeter&) = delete;

  // Loads the frame picture and the levels of the settings; the window is
  // where the bars are drawn.
  void Init(platform::Preferences* settings, host::WindowId window);
  // One timer step at the tick `now` in the room; changed := a bar's
  // height in pixels changed. Shows the low-level warning once per room and
  // the cemetery when a level runs out.
  void Decay(int32_t now, bool& changed, int room);
  // Buys a drink or a meal: false (and nothing changes) when the capital
  // cannot pay the price.
  bool Buy(int32_t priceCents, int32_t ml, int32_t kcal);
  // The frame with its two bars, its lower right corner at the rectangle's.
  void DrawBars(const host::Rect& rect);
  void Draw(host::WindowId window, const host::Rect& rect);
  // Erases the meter's place at the rectangle's lower right corner.
  void ClearInTable(const host::Rect& rect);
  // Where the frame stands when drawn into the rectangle (its lower right
  // corner at the rectangle's); empty without a frame picture.
  host::Rect FrameRect(const host::Rect& rect) const;

  // The bars' full height in pixels (the frame's height less 14).
  int BarHeight() const;
  int FoodBarPixels() const;
  int DrinkBarPixels() const;

  double drink() const { return drink_; }
  double food() const { return food_; }
  int16_t warnedRoom() const { return warnedRoom_; }
  bool warningOpen() const { return warningOpen_; }
  bool deathHandled() const { return deathHandled_; }
  // The player has died: the table goes to the cemetery.
  bool dead() const { return dead_; }
  int32_t lastDecayTick() const { return lastTick_; }
  host::WindowId window() const { return window_; }

  // Colours of the bars.
  static constexpr host::Color kGreen{0, 250, 0};
  static constexpr host::Color kBlue{0, 0, 250};
  static constexpr host::Color kOrange{252, 194, 14};
  static constexpr host::Color kRed{252, 0, 0};

 private:
  void Store();

  double drink_ = 0.0;
  double food_ = 0.0;
  int32_t lastTick_ = 0;
  int16_t warnedRoom_ = -1;
  bool warningOpen_ = false;
  bool deathHandled_ = false;
  bool dead_ = false;
  platform::Preferences* settings_ = nullptr;
  host::WindowId window_ = 0;
  platform::Picture* frame_ = nullptr;
};

}  // namespace ui
