// The modal dialogs of the rooms world, each owned by the main window:
// the entrance of a room (1601 "Eintritt": mode, series size, stake, soul
// and modifiers, with the possible win), the warning when food or drink
// run low (1604 "Leib und Seele"), the cemetery (1602 "Friedhof"), the
// restaurant (1600) and the flight home (1007 "Ihr Rückflug").
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/types.h"

namespace media {
class CardDeckSet;
}
namespace platform {
class Preferences;
}

namespace ui {

class NeedsMeter;
class TableView;

enum RoomDialogId : int {
  kDialogRestaurant = 1600,
  kDialogEntrance = 1601,
  kDialogCemetery = 1602,
  kDialogBodyAndSoul = 1604,
  kDialogReturnFlight = 1007,
};

// What the room dialogs work on. The program fills it once (frame), the
// reception sets the chosen card game before it opens an entrance.
struct RoomDialogContext {
  platform::Preferences* settings = nullptr;
  uint8_t* doppelkopfRules = nullptr;
  uint8_t* schafkopfRules = nullptr;  // also the currency name
  media::CardDeckSet* designs = nullptr;  // the random card set draws from it
  host::WindowId owner = 0;              // 0: the main window
  // The card game chosen at the reception: 0 Skat, 1 Doppelkopf, 2 Schafkopf.
  int gameKind = 0;
  // The rules dialog of a card game (the entrance's "Regeln").
  std::function<void(int gameKind)> runRulesDialog;
  // The card pictures are loaded again after the design changed.
  std::function<void()> reloadCards;
};
RoomDialogContext& RoomDialogs();

// Fills ReceptionHooks() with the dialogs below (the competition start
// and the information windows stay the caller's).
void InstallRoomDialogs();

// 1 entered, 0 cancelled ("Zurück"), -1 refused (no money for the room's
// minimum stake on the third attempt).
int ShowEntranceDialog(int room, TableView* view);
// Not shown in rooms 5 to 8.
void ShowBodyAndSoulWarning(int room, bool hungry);
void ShowCemetery(int cause);
// Buys the chosen drink and meal through the meter; always true.
bool ShowRestaurant(NeedsMeter* meter);
// False (with message 757) when the capital does not reach the price of
// the flight; true after the flight home.
bool ShowReturnFlight(double capital);

// The end dialog of a series with the three names ordered by their rank
// values (2 the best, 1, 0); answers the end dialog's result.
int ShowEndDialogRanked(const int ranks[3], std::string_view name0, std::string_view name1,
                        std::string_view name2, int flag);

// The clip the cemetery plays for a cause.
int CemeteryClip(int cause);
// A possible win with blanks between the thousands: "1 234 567".
std::string GroupedNumber(long value);
// The number typed into a stake field (a comma counts as a decimal
// point); false when it is no number.
bool ParseStake(const std::string& text, double& value);

}  // namespace ui
