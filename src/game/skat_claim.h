// The check of a claim of the remaining tricks on a Skat game: the game is
// the host of the simulations (its situation record, its SkatBrain, its
// computer seats and player kinds); both models are as before afterwards.
#pragma once

#include "skat_player/claim.h"

namespace game {

class SkatGame;

// skat_player::CanClaimRest on the game: true when the declarer's claim is
// safe; otherwise false with `code` the unsafe suit 0..3, 28 for the Buben in
// Grand, or -1 when a Null trick under way would be won.
bool CanClaimRest(SkatGame& game, int* code);

}  // namespace game
