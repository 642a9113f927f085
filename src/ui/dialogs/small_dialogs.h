// The small modal dialogs of the Skat program that show a picture and a
// few words or ask one question: the end of a series (1557), the operating
// hints at start-up (1006), the update notice (1014), the intro of the
// rooms (1005), the strength comparison (1011), and the two competition
// questions of the table menu ("Nächste Paarung...", "Nächster Spieltag...").
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/types.h"

namespace platform {
class Preferences;
}

namespace ui {

enum SmallDialogId : int {
  kDialogIntro = 1005,
  kDialogOperatingHints = 1006,
  kDialogStrengthComparison = 1011,
  kDialogUpgradeNotice = 1014,
  kDialogSeriesEnd = 1557,
};

// The maker's pages the dialogs open.
namespace dialog_pages {
inline constexpr std::string_view kComparison = "https://www.mirvol.de/skat/vergleich.html";
inline constexpr std::string_view kComparisonEnglish = "https://www.mirvol.de/skat/english/comparison.html";
inline constexpr std::string_view kClub = "https://www.mirvol.de/club/";
inline constexpr std::string_view kClubEnglish = "https://www.mirvol.de/english/club/";
inline constexpr std::string_view kHome = "https://www.mirvol.de/";
inline constexpr std::string_view kHomeEnglish = "https://www.mirvol.de/english/";
// Relative to the program's data folder.
inline constexpr std::string_view kLocalComparison = "content/vergleich.html";
inline constexpr std::string_view kLocalComparisonEnglish = "contente/vergleicheng.html";
}  // namespace dialog_pages

// Where the dialogs' sounds go: PlaySound(id, person) and StopSound of the
// media player unless other functions are installed (empty ones restore
// the player).
void SetDialogSoundRoute(std::function<void(int16_t id, int person)> play, std::function<void()> stop);

// The three names the end dialog shows (at most 63 characters each).
inline constexpr size_t kEndNameLength = 63;
const std::string& EndDialogName(int index);

// Copies the names (a longer name is cut to 63 characters), plays 1508 for
// kind 8, 1505 for kind 1 and 1513 for any other kind, and runs dialog 1557
// owned by the game-table window (the main window while there is none).
// Answers the dialog's result (1 OK, 0 Cancel).
int ShowEndDialog(std::string_view name1, std::string_view name2, std::string_view name3, int kind);

// False without a dialog when the hints are switched off (settings offset
// 1844 is 1); otherwise runs dialog 1006 owned by the main window, updates
// the game-table window and answers true. "Hinweise nicht mehr anzeigen"
// with OK switches them off.
bool ShowOperatingHints(platform::Preferences& settings);

// Update notice 1014 owned by the game-table window; "nicht mehr zeigen"
// with "Weiter" sets the skip counter (offset 1862) to 6. Answers the
// dialog's result (0).
int ShowUpgradeNotice(platform::Preferences& settings);

// Intro 1005 owned by the main window: the greeting sounds, and the dialog
// closes after 80 seconds, on OK or Cancel, or on any mouse button in it;
// the greeting stops afterwards.
int ShowIntro();

// Strength comparison 1011 owned by the main window (menu command 1512).
// `dataFolder` is the program's data folder (program form) that holds the
// local comparison page.
int ShowStrengthComparison(std::string_view dataFolder);

// Question 1265 with Yes, No and Cancel: false only for Cancel; yes := the
// answer was Yes.
bool AskNextPairing(bool& yes);
// Table command "Nächste Paarung...": in rooms mode without a question,
// otherwise after AskNextPairing (Cancel ends with 0). With a table view its
// game's score sheet is reset and the result windows are redrawn; then the
// own seat's request kind 3 with the yes flag goes to the competition
// object. A competition table (`competitionTable`) is erased and redrawn
// whole. Answers 1 when the request was sent.
int RequestNextPairing(bool competitionTable);
// Question 1707 with OK and Cancel; true on OK.
bool AskNextMatchDay();

}  // namespace ui
