// The frame's calls into the competition object.
#pragma once

#include <cstdint>

#include "platform/core/memory.h"

namespace game {
class SkatGame;
}
namespace platform {
class Preferences;
}
namespace ui {
class SkatTableView;
class FourPlayerTableView;
}

namespace frame {

void CreateCompetition(game::SkatGame* skatGame, platform::Preferences* settings);
void DestroyCompetition();
bool CompetitionExists();
void CompetitionIdle();
void CompetitionClearPlayers();
// Connects the table view as the own seat (its seat link receives the
// competition's deliveries); null disconnects.
void CompetitionConnectWindow(ui::SkatTableView* view, bool force);
// After a saved league or cup was opened: its tables open again with the
// table view as the person's seat. A deal saved in trick play (the file's
// table phase `storedPhase`) goes on where it stood when the competition
// can take it over; otherwise the pairing's next game is dealt.
void CompetitionReopen(ui::SkatTableView* view, int storedPhase = -1);
// The open table, whichever game it shows, as the own seat (a Doppelkopf or
// Schafkopf table plays a four-seat league's or cup's pairing); without a
// table the seat is disconnected.
void CompetitionConnectTable(bool force);
// After a saved league or cup of a four-seat game was opened: its tables
// open again with the four-player table as the person's seat, and the
// pairing's next game is dealt.
void CompetitionReopen(ui::FourPlayerTableView* view);
// The competition shows no status window in this build.
bool CompetitionShowsStatusWindow();
// Whether the person sits at a table of the competition.
bool CompetitionHasOwnPlayer();
int CompetitionMode();
void CompetitionSetSessionInfo(int32_t value, int16_t word);
void CompetitionClearInfoValue();
// Builds the competition anew for the settings' mode, for the game of the
// open table (tables of three for Skat, of four for Doppelkopf and
// Schafkopf).
void CompetitionResetForMode();
void CompetitionStart(bool on);
// This program serves the competition (the own seat's actions go to the
// competition object): on for a league or cup and with the settings' server
// word, off when normal play resumes.
void CompetitionSetServerMode(bool on);
void CompetitionShutdown();
platform::Handle CompetitionServerRules();

}  // namespace frame
