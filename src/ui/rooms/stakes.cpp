/*
 * Keeps the room-dependent limits on a series, the values that begin and end a stay, and the text
 * repair for the restaurant lists. The functions hold no game state of their own: they work on the
 * settings or rule records passed in, and dialogs and disk writes go through hooks that may be
 * unset. A stay lives entirely in the settings: RandomiseStayStart makes both daily needs
 * non-zero, StayRunning tests them, and EndStay zeroes them.
 */
#include "ui/rooms/stakes.h"

#include <string>

#include "platform/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "platform/core/system_services.h"
#include "ui/rooms/reception_panel.h"
#include "ui/table_view.h"

namespace ui {

using platform::Preferences;

namespace {

constexpr int16_t kRoomTextList = 1400;  // string id 600 + item
constexpr int16_t kTooFewGames = 160;    // 760
constexpr int32_t kFixedGameCount = 8;   // series end rule: after a number of games

// Keeps the result in 0 to n-1 for a negative value too, given a positive n: Mod(-7, 200) goes
// from -7 to 193.
int Mod(int value, int n) { return ((value % n) + n) % n; }

}  // namespace

void SendToCemetery(int cause) {
  if (ReceptionHooks().showCemetery) ReceptionHooks().showCemetery(cause);
}

std::array<int16_t, 7> RoomModifierPercents(int room) {
  if (room >= 2 && room <= 4) return {10, 10, 20, 25, 25, 25, 25};
  if (room == 5 || room == 6) return {5, 5, 5, 15, 25, 25, 25};
  if (room == 7 || room == 8) return {0, 0, 0, 10, 20, 20, 20};
  return {};
}

// A result of 0 means no minimum, and EnforceRoomGameCount then leaves the rules alone.
int RoomMinimumGames(int room, int gameKind) {
  const bool skat = gameKind == 0;
  if (room >= 2 && room <= 4) return skat ? 3 : 4;
  if (room == 5 || room == 6) return skat ? 6 : 8;
  if (room == 7 || room == 8) return skat ? 15 : 16;
  return 0;
}

void EnforceRoomGameCount(Preferences& settings, int room, int gameKind, uint8_t* doppelkopfRules,
                          uint8_t* schafkopfRules) {
  if (room == 1) {
    platform::Beep(1);
    return;
  }
  const int minimum = RoomMinimumGames(room, gameKind);
  if (minimum == 0) return;
  // Shared by the three games; only the store callback knows which record to write. In room 5 a
  // Skat series of 4 games is stored as 6, and the note names the 6.
  auto raise = [minimum](int32_t endRule, int32_t games, auto store) {
    if (endRule != kFixedGameCount || games >= minimum) return;
    store(minimum);
    platform::NoteAlert(kRoomTextList, kTooFewGames, std::to_string(minimum));
  };
  if (gameKind == 0) {
    raise(settings.I32(Preferences::kSeriesEnd), settings.I32(Preferences::kSeriesGames),
          [&](int32_t n) { settings.SetI32(Preferences::kSeriesGames, n); });
  } else if (gameKind == 1 && doppelkopfRules != nullptr) {
    platform::DoppelkopfRules rules(doppelkopfRules);
    raise(rules.EndRule(), rules.GameCount(),
          [&](int32_t n) { rules.SetI32(platform::DoppelkopfRules::kGameCount, n); });
  } else if (gameKind == 2 && schafkopfRules != nullptr) {
    platform::SchafkopfRules rules(schafkopfRules);
    raise(rules.EndRule(), rules.I32(platform::SchafkopfRules::kGameCount),
          [&](int32_t n) { rules.SetI32(platform::SchafkopfRules::kGameCount, n); });
  }
}

// The upper bounds are exclusive, so the capital field gets 300 to 499 and the drink level 200 to
// 299. Both daily needs start at 2000 or more, which StayRunning relies on.
void RandomiseStayStart(Preferences& settings) {
  settings.SetI32(Preferences::kCapitalTenths, 300 + Mod(platform::Random(), 200));
  settings.SetI16(Preferences::kCapitalHundredths, 1);
  settings.SetI16(Preferences::kDrinkLevel, int16_t(200 + Mod(platform::Random(), 100)));
  settings.SetI16(Preferences::kFoodLevel, int16_t(2000 + Mod(platform::Random(), 600)));
  settings.SetI16(Preferences::kDrinkPerDay, int16_t(2000 + Mod(platform::Random(), 600)));
  settings.SetI16(Preferences::kFoodPerDay, int16_t(2000 + Mod(platform::Random(), 1000)));
}

bool StayRunning(const Preferences& settings) {
  return settings.I16(Preferences::kDrinkPerDay) != 0 && settings.I16(Preferences::kFoodPerDay) != 0;
}

// Both needs are cleared before the write, so the saved settings already show the stay as over.
// Capital and levels keep their values.
void EndStay(Preferences* settings) {
  if (settings == nullptr) return;
  settings->SetI16(Preferences::kDrinkPerDay, 0);
  settings->SetI16(Preferences::kFoodPerDay, 0);
  if (Services().writeSettings) Services().writeSettings();
}

// Each limit belongs to the next picture: exactly 50000 gives 1491.
int ReturnFlightPicture(double capital) {
  if (capital < 50000.0) return 1490;
  if (capital < 300000.0) return 1491;
  if (capital < 1000000.0) return 1492;
  if (capital < 5000000.0) return 1493;
  return 1494;
}

void ConvertMacRomanText(char* text) {
  // Each byte is replaced by one byte, so the text keeps its length. The cast matters where char
  // is signed, since bytes from 0x80 up would otherwise match no case.
  for (char* p = text; *p != '\0'; ++p) {
    switch (static_cast<unsigned char>(*p)) {
      case 0x80: *p = char(0xC4); break;  // Ä
      case 0x85: *p = char(0xD6); break;  // Ö
      case 0x86: *p = char(0xDC); break;  // Ü
      case 0x8A: *p = char(0xE4); break;  // ä
      case 0x9A: *p = char(0xF6); break;  // ö
      case 0x9F: *p = char(0xFC); break;  // ü
      case 0xA7: *p = char(0xDF); break;  // ß
      default: break;
    }
  }
}

void ConvertRestaurantNames() {
  static bool converted = false;
  if (converted || platform::EnglishBuild != 0) return;
  converted = true;
  for (RestaurantItem& drink : RestaurantDrinks()) {
    ConvertMacRomanText(drink.name);
    ConvertMacRomanText(drink.recipe);
  }
  for (RestaurantItem& meal : RestaurantMeals()) ConvertMacRomanText(meal.name);
}

}  // namespace ui
