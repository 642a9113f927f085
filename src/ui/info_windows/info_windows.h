// The information windows beside the Skat table and the menu commands that
// open them: the last trick (803), all played cards (804), the score sheet
// (805), the open cards of a seat (814, 815), the match-day results, league
// and cup tables (808-810), the statistics (802) and the manual card
// distribution (807). Each modeless window keeps its handle and its view in
// the window tables under its slot and its placement in the settings; its
// view reads the game at every paint, so invalidating the windows
// (RedrawWindows, or NotifyInfoWindows below) is all that keeps them
// current.
#pragma once

#include <functional>

#include "host/types.h"

namespace ui {

// The menu commands of the information windows; true when `id` is one of
// them (it is then handled).
bool InfoWindowCommand(int id);

// A change the windows show: a trick closed, a card played, a score row
// booked, a new deal. Invalidates the open windows (the score and table
// windows with `withResults`).
void NotifyInfoWindows(bool withResults);

// Command 803: opens the last-trick window (slot 1) or brings it to the
// front; nothing without a table.
void ShowLastTrickWindow();
// Opens the open-cards window of the seat (slot 4 for seat 1, 5 for seat
// 2, 14 for any other) or brings it to the front; answers the slot, -1
// without a table.
int ShowOpenCardsWindow(int seat);
// In learning mode the windows of seats 1 and 2; otherwise the seat's
// window, whose view then shows that seat. Answers the slot.
int ShowOpenCardsOf(int seat);
// The open-cards window of that seat index.
int ShowOpenCards(int index);
// Closes the open-cards windows and the played-cards window.
void CloseOpenCardsWindows();
// Command 804: the all-played-cards window (slot 2).
void ShowPlayedCardsWindow();
// Command 805: the score sheet (slot 3).
void ShowScoreSheetWindow();
// Commands 808, 809, 810: match-day results (slot 6), league table (7),
// cup table (8).
void ShowMatchDayResultsWindow();
void ShowLeagueTableWindow();
void ShowCupTableWindow();
// Command 802: the statistics dialog (slot 10, modal).
void ShowStatisticsWindow();
// The card-hints window (slot 15) of the four-player tables.
void ShowCardHintsWindow();
// Command 807: the manual card distribution (dialog 1611, slot 12, modal).
void ShowManualDealDialog();

// What the windows need of the program around them (installed by the
// frame; left empty, nothing happens).
struct InfoWindowServices {
  // Command 811: the competition's status window.
  std::function<void()> showServerWindow;
};
InfoWindowServices& InfoServices();

}  // namespace ui
