/*
 * Keeps a drink and a food level that fall with the ticks of play, and draws them as two bars in a
 * frame picture. Init loads the levels from the settings, Decay lowers them, Buy raises them
 * against the capital, and both write back through Store. The object's doubles are the working
 * values; the settings hold whole numbers. Decay also triggers the low-bar warning and the end of
 * the stay, whose dialogs can let it run again, so its flags are set before those calls.
 */
#include "ui/rooms/needs_meter.h"

#include <algorithm>
#include <cmath>

#include "host/draw.h"
#include "host/window.h"
#include "platform/core/preferences.h"
#include "platform/ports.h"
#include "platform/resources.h"
#include "ui/rooms/reception_panel.h"
#include "ui/rooms/stakes.h"
#include "ui/table_view.h"

namespace ui {

using platform::Preferences;

namespace {

// The decay runs with the ticks of play: a day lasts this many ticks.
constexpr double kTicksPerDayAnimated = 2160000.0;
// At 0.7 of the animated day, the same daily need drains about 1.43 times as fast per tick.
constexpr double kTicksPerDayPlain = 1512000.0;

// Bar geometry inside the frame picture.
constexpr int kBarBottomInset = 7;
constexpr int kFoodLeft = 6;
constexpr int kDrinkLeft = 14;
constexpr int kBarWidth = 5;

// The limits use integer division: with a full height of 80, a bar below 10 pixels is red, one
// from 10 to 19 orange.
host::Color BarColour(int height, int full, host::Color normal) {
  if (height < full / 8) return NeedsMeter::kRed;
  if (height < full / 4) return NeedsMeter::kOrange;
  return normal;
}

}  // namespace

NeedsMeter::~NeedsMeter() {
  if (frame_ != nullptr) platform::ReleaseResource(frame_, 2);
}

void NeedsMeter::Init(Preferences* settings, host::WindowId window) {
  settings_ = settings;
  window_ = window;
  // The picture is fetched once and kept when Init runs again; the destructor releases it.
  if (frame_ == nullptr) frame_ = platform::GetPicture(kFramePicture);
  drink_ = settings != nullptr ? settings->I16(Preferences::kDrinkLevel) : 0.0;
  food_ = settings != nullptr ? settings->I16(Preferences::kFoodLevel) : 0.0;
  drink_ = std::clamp(drink_, 0.0, kDrinkMax);
  food_ = std::clamp(food_, 0.0, kFoodMax);
  // Zero means that no starting tick is known, so the first Decay only notes the time and takes
  // nothing off.
  lastTick_ = 0;
  warnedRoom_ = -1;
  warningOpen_ = false;
  deathHandled_ = false;
  dead_ = false;
}

// The 14 is the bottom inset of 7 taken twice: a picture 94 pixels high leaves 80. Without a
// picture the result is 0, not negative.
int NeedsMeter::BarHeight() const {
  host::Rect r{};
  if (frame_ != nullptr) platform::GetPictureRect(frame_, &r);
  return std::max(0, r.Height() - 14);
}

int NeedsMeter::FoodBarPixels() const { return int(std::lround(BarHeight() * food_ / kFoodMax)); }
int NeedsMeter::DrinkBarPixels() const { return int(std::lround(BarHeight() * drink_ / kDrinkMax)); }

// The casts drop the fraction, but the members keep it, so losses smaller than one unit still add
// up between steps.
void NeedsMeter::Store() {
  if (settings_ == nullptr) return;
  settings_->SetI16(Preferences::kDrinkLevel, int16_t(drink_));
  settings_->SetI16(Preferences::kFoodLevel, int16_t(food_));
}

void NeedsMeter::Decay(int32_t now, bool& changed, int room) {
  changed = false;
  if (lastTick_ == 0) {
    lastTick_ = now;
    return;
  }
  // An early return leaves lastTick_ alone, so the waiting time is counted in full by the next
  // step.
  if (now - lastTick_ <= kDecayInterval) return;
  const double full = BarHeight();
  const bool animations = settings_ != nullptr && settings_->I16(Preferences::kAnimations) != 0;
  const double ticksPerDay = animations ? kTicksPerDayAnimated : kTicksPerDayPlain;
  const double elapsed = double(now - lastTick_);
  // The step is counted before a warning or the cemetery opens: the timer
  // goes on inside their dialogs, and a later step must not count these
  // ticks again.
  lastTick_ = now;
  const double drinkPerDay = settings_ != nullptr ? settings_->I16(Preferences::kDrinkPerDay) : 0.0;
  const double foodPerDay = settings_ != nullptr ? settings_->I16(Preferences::kFoodPerDay) : 0.0;

  // Bar heights are taken before the loss so that a step reports a change only when a whole pixel
  // goes: 40.9 to 40.1 is no change, 40.2 to 39.9 is one.
  const int drinkBefore = int(full * drink_ / kDrinkMax);
  const int foodBefore = int(full * food_ / kFoodMax);
  // A need of 1500 a day over 21,600 ticks costs 15 with animations and about 21.4 without.
  drink_ = std::max(0.0, drink_ - elapsed * drinkPerDay / ticksPerDay);
  food_ = std::max(0.0, food_ - elapsed * foodPerDay / ticksPerDay);
  Store();
  const double drinkBar = full * drink_ / kDrinkMax;
  const double foodBar = full * food_ / kFoodMax;
  changed = int(drinkBar) != drinkBefore || int(foodBar) != foodBefore;
  // The levels reach the settings file as the bars move, so that a stay
  // survives even a program that is killed.
  if (changed && Services().writeSettings) Services().writeSettings();

  // A low bar warns once in each room (the warning is left out where the
  // rooms are rough, see ShowBodyAndSoulWarning).
  if (changed && (drinkBar <= kLowBarPixels || foodBar <= kLowBarPixels) && room != warnedRoom_) {
    // Only the latest room is remembered, so going back to an earlier one can warn again.
    // warningOpen_ covers a step made for another room while the dialog is still open.
    warnedRoom_ = int16_t(room);
    if (!warningOpen_ && !deathHandled_) {
      warningOpen_ = true;
      if (ReceptionHooks().showBodyAndSoulWarning) ReceptionHooks().showBodyAndSoulWarning(room, foodBar <= drinkBar);
      warningOpen_ = false;
    }
  }

  // Tested on every counted step, whether or not a bar moved. The flag is set first so that steps
  // during the cemetery do not start it again; dead_ follows only after that call returns.
  if ((drink_ <= kDeathLevel || food_ <= kDeathLevel) && !deathHandled_) {
    deathHandled_ = true;
    if (Services().stopAllMovies) Services().stopAllMovies();
    if (ReceptionHooks().closeInfoWindows) ReceptionHooks().closeInfoWindows();
    if (ReceptionHooks().showCemetery) ReceptionHooks().showCemetery(kCauseStarved);
    dead_ = true;
    EndStay(settings_);
  }
}

// Refuses without changing anything if the capital is too small. The price is cut to whole tenths,
// so 255 cents cost 25. Whatever exceeds a maximum is lost, though paid for.
bool NeedsMeter::Buy(int32_t priceCents, int32_t ml, int32_t kcal) {
  if (settings_ == nullptr) return false;
  const int32_t tenths = priceCents / 10;
  if (settings_->CapitalTenths() < tenths) return false;
  settings_->SetI32(Preferences::kCapitalTenths, settings_->CapitalTenths() - tenths);
  drink_ = std::min(kDrinkMax, drink_ + ml);
  food_ = std::min(kFoodMax, food_ + kcal);
  Store();
  return true;
}

void NeedsMeter::DrawBars(const host::Rect& rect) {
  if (window_ == 0 || !host::IsWindow(window_) || frame_ == nullptr) return;
  platform::SetCurrentPort(window_);
  host::Rect r{};
  platform::GetPictureRect(frame_, &r);
  const int left = rect.right - r.Width();
  const int top = rect.bottom - r.Height();
  // The frame is drawn anew before the bars, which wipes out the taller bars of an earlier
  // drawing.
  platform::DrawPictureOn(window_, frame_, left, top);
  const int full = BarHeight();
  // Both bars stand on this line and grow upwards: with top at 100 and a picture 94 high it is
  // 187, and a full bar starts at 107.
  const int base = top + r.Height() - kBarBottomInset;
  host::DrawContext& dc = host::GetDrawContext(window_);
  const int food = FoodBarPixels();
  const int drink = DrinkBarPixels();
  if (food > 0) {
    dc.FillRect(host::Rect{left + kFoodLeft, base - food, left + kFoodLeft + kBarWidth, base},
                BarColour(food, full, kGreen));
  }
  if (drink > 0) {
    dc.FillRect(host::Rect{left + kDrinkLeft, base - drink, left + kDrinkLeft + kBarWidth, base},
                BarColour(drink, full, kBlue));
  }
}

void NeedsMeter::Draw(host::WindowId window, const host::Rect& rect) {
  // A nonzero window replaces the remembered one, which ClearInTable later uses as well.
  if (window != 0) window_ = window;
  DrawBars(rect);
}

// Must use the same lower right anchoring as DrawBars and ClearInTable, or the reported area would
// not match the drawn one.
host::Rect NeedsMeter::FrameRect(const host::Rect& rect) const {
  if (frame_ == nullptr) return {};
  host::Rect r{};
  platform::GetPictureRect(frame_, &r);
  return host::Rect{rect.right - r.Width(), rect.bottom - r.Height(), rect.right, rect.bottom};
}

void NeedsMeter::ClearInTable(const host::Rect& rect) {
  if (window_ == 0 || !host::IsWindow(window_) || frame_ == nullptr) return;
  host::Rect r{};
  platform::GetPictureRect(frame_, &r);
  host::GetDrawContext(window_).FillRect(
      host::Rect{rect.right - r.Width(), rect.bottom - r.Height(), rect.right, rect.bottom}, host::kWhite);
}

}  // namespace ui
