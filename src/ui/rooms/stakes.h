// Money and rules of the rooms: the stake modifiers and their percentages
// per room, the minimum number of games a room demands, the first-start
// values of a stay, the end of a stay, the causes of the cemetery and the
// restaurant's drinks and meals.
//
// What a table calls where it meets the rooms:
// - the stake of one game: TableView::EffectiveStake(0, stake per point),
//   booked by game::SettleSkatStakes / GiveUpSkatGame;
// - a booking the capital cannot pay: SendToCemetery(kCauseCannotPay);
// - leaving room 7 or 8 during a game: SendToCemetery(kCauseLeftRoom);
// - before a new deal: NeedsMeter::ClearInTable;
// - on every timer tick in a room: TableView::OnTimer (the needs decay),
//   then NeedsMeter::dead() sends the table to the cemetery phase.
#pragma once

#include <array>
#include <cstdint>

namespace platform {
class Preferences;
}

namespace ui {

// Why the player ends in the cemetery.
enum CemeteryCause : int {
  kCauseRefused = 1,    // refused at the entrance without money
  kCauseStarved = 2,    // starved or died of thirst
  kCauseOther = 3,
  kCauseLeftRoom = 4,   // left room 7 or 8 during a game
  kCauseCannotPay = 5,  // a stake the capital cannot pay
};

// Shows the cemetery through the installed room dialogs (nothing when none
// are installed); the stay ends.
void SendToCemetery(int cause);

// The stake modifier bits (settings word 1814) and the soul flag (1812).
enum StakeModifierBit : int {
  kModDiscardedLost = 0x1,     // "verworfen -> verloren"
  kModWrongTime = 0x2,         // "falscher Ansagezeitpunkt"
  kModNoSuggestion = 0x4,      // "Vorschlag nicht möglich"
  kModHouseRules = 0x8,        // "nach den Hausregeln"
  kModStandardDesigns = 0x10,  // "den Standardblättern"
  kModCardSetA = 0x20,         // "dem Kartenset A"
  kModCardSetB = 0x40,         // "dem Kartenset B"
};
inline constexpr int kSoulFlagOffset = 1812;
inline constexpr int kModifierBitsOffset = 1814;
inline constexpr int kModifierPercentsOffset = 1816;  // 7 x i16

// The seven percentages of the modifiers in a room (zeros outside 2..8).
std::array<int16_t, 7> RoomModifierPercents(int room);

// The fewest games a fixed-length series may have in the room: 3 / 6 / 15
// for Skat (game kind 0) and 4 / 8 / 16 for the four-player games; 0 for
// any other room.
int RoomMinimumGames(int room, int gameKind);
// Raises the number of games of a series that ends after a fixed number
// of games to the room's minimum, with note 760. Room 1 beeps. The rule
// records may be null.
void EnforceRoomGameCount(platform::Preferences& settings, int room, int gameKind, uint8_t* doppelkopfRules,
                          uint8_t* schafkopfRules);

// The first-start values of a stay (capital, drink, food and the daily
// needs), each from a fresh random number.
void RandomiseStayStart(platform::Preferences& settings);
// A stay is running while the daily needs are set; a new game after the
// end of a stay starts a new one.
bool StayRunning(const platform::Preferences& settings);
// The stay has ended (cemetery or flight home).
void EndStay(platform::Preferences* settings);

// The return flight costs this much.
inline constexpr double kReturnFlightPrice = 9999.0;
// The picture of the plane a capital affords.
int ReturnFlightPicture(double capital);

// The restaurant. Entry 0 of each list is "***" (nothing).
struct RestaurantItem {
  char name[31];
  int32_t priceCents;
  int32_t kcal;
  int32_t ml;
  char recipe[196];
};
inline constexpr int kDrinkCount = 26;
inline constexpr int kMealCount = 49;
std::array<RestaurantItem, kDrinkCount>& RestaurantDrinks();
std::array<RestaurantItem, kMealCount>& RestaurantMeals();
// The one-time conversion of the restaurant's texts from Mac Roman to
// Windows-1252 (umlauts and ß); later calls change nothing.
void ConvertRestaurantNames();
// One text converted the same way.
void ConvertMacRomanText(char* text);

}  // namespace ui
