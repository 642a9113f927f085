// The Schafkopf game's part of a saved game: the score list, game blocks A,
// B and S, the computer player's image with its played-card logs and its
// 356-byte Schafkopf play state, taken from and put back into the game
// object. The file layer (game/saved_game.h) writes and reads these bytes.
#pragma once

#include "game/saved_game.h"
#include "schafkopf/schafkopf_game.h"

namespace schafkopf {

inline constexpr int kBlockAOffset = 12;   // object bytes of game block A
inline constexpr int kBlockBOffset = 232;  // object bytes of game block B

void CaptureSchafkopfGame(SchafkopfGame& game, game::FourPlayerData& out);

// Whether stored state holds values the game can take.
bool SchafkopfDataSound(const game::FourPlayerData& data);
// The part of the file that does not hold up, as for Doppelkopf.
game::FilePart SchafkopfDataFault(const game::FourPlayerData& data);

// Puts stored state into the game; refuses data that is not sound,
// changing nothing.
bool RestoreSchafkopfGame(SchafkopfGame& game, const game::FourPlayerData& data);

}  // namespace schafkopf
