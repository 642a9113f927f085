// The Doppelkopf game's part of a saved game: the score list, game blocks A
// and B (object bytes 12-215 and 232-395) and the computer player's image
// with its four played-card logs, taken from and put back into the game
// object. The file layer (game/saved_game.h) writes and reads these bytes.
#pragma once

#include "doppelkopf/doppelkopf_game.h"
#include "game/saved_game.h"

namespace doppelkopf {

inline constexpr int kBlockAOffset = 12;   // object bytes of game block A
inline constexpr int kBlockBOffset = 232;  // object bytes of game block B

// The stored state of the game (its play time brought up to date first).
void CaptureDoppelkopfGame(DoppelkopfGame& game, game::FourPlayerData& out);

// Whether stored state holds values the game can take: seats, counts and
// card codes in their ranges, a score list whose size matches its rows.
bool DoppelkopfDataSound(const game::FourPlayerData& data);
// The part of the file that does not hold up (FourPlayerGame for the game's
// own blocks, ComputerPlayer for the player's image and how it agrees with
// the deal), or FilePart::None.
game::FilePart DoppelkopfDataFault(const game::FourPlayerData& data);

// Puts stored state into the game. Refuses data that is not sound,
// changing nothing.
bool RestoreDoppelkopfGame(DoppelkopfGame& game, const game::FourPlayerData& data);

}  // namespace doppelkopf
