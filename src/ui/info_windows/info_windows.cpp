/*
 * Maps menu command ids to the functions that open the information windows, keeps one shared set
 * of callbacks for the frame to fill, and turns change notices into window redraws.
 */
#include "ui/info_windows/info_windows.h"

#include "ui/window_controller.h"

namespace ui {

InfoWindowServices& InfoServices() {
  static InfoWindowServices services;
  return services;
}

bool InfoWindowCommand(int id) {
  switch (id) {
    case 802: ShowStatisticsWindow(); return true;
    case 803: ShowLastTrickWindow(); return true;
    case 804: ShowPlayedCardsWindow(); return true;
    case 805: ShowScoreSheetWindow(); return true;
    case 807: ShowManualDealDialog(); return true;
    case 808: ShowMatchDayResultsWindow(); return true;
    case 809: ShowLeagueTableWindow(); return true;
    case 810: ShowCupTableWindow(); return true;
    // Answers true even while the callback is empty: the command still counts as handled, it just
    // opens nothing.
    case 811:
      if (InfoServices().showServerWindow) InfoServices().showServerWindow();
      return true;
    case 814: ShowOpenCardsWindow(1); return true;
    case 815: ShowOpenCardsWindow(2); return true;
    default: return false;
  }
}

void NotifyInfoWindows(bool withResults) { RedrawWindows(withResults, withResults); }

}  // namespace ui
