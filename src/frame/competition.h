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
// The competition shows no status window in this build.
bool CompetitionShowsStatusWindow();
// Whether the person sits at a table of the competition.
bool CompetitionHasOwnPlayer();
int CompetitionMode();
void CompetitionSetSessionInfo(int32_t value, int16_t word);
void CompetitionClearInfoValue();
void CompetitionResetForMode();
void CompetitionStart(bool on);
void CompetitionShutdown();
platform::Handle CompetitionServerRules();

}  // namespace frame
