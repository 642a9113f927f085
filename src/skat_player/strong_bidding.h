// Bid limit and game choice of the strong computer seats (player kinds
// above 13): the SkatBrain's bid evaluation on the seat's cards, copied in
// from the situation's work copy, with the situation routines' Null rating
// and discards beside it.
//
// The Skat game calls these in place of EvaluateBidLimit / DeclareGame for
// the strong kinds, on the same work copy:
//   skat_player::EspEvaluateBidLimit(sit, table, brain, ramschOn, playerKind, seat);
//   skat_player::EspDeclareGame(sit, table, brain, ramschOn, playerKind, seat);
#pragma once

#include <cstdint>

#include "skat_player/bid_limits.h"
#include "skat_player/situation.h"

namespace skat_player {

class SkatBrain;

// The seat's bid limit into work.bidLimit (packed); the work flags are the
// planned game (0x80 added when Null is playable). Answers the flags.
uint8_t EspEvaluateBidLimit(SkatSituation& sit, const SituationTable& table, SkatBrain& brain, bool ramschOn,
                            int playerKind, int seat);

// The declarer's game and discard, the twelve cards in `work` (the skat in
// its slots), the work flags as the bid evaluation left them. Sets `kind`
// (255 with Hand code 7 when the seat gives up as overbid), `handCode`, and
// unless played from hand lays two cards away, marks them gone and books
// them for the declarer. Answers `kind`.
uint8_t EspDeclareGame(SkatSituation& sit, const SituationTable& table, SkatBrain& brain, bool ramschOn,
                       int playerKind, int seat);

// The steps these use, open for the Skat game and for tests.
// Mode 1: the work copy's twelve cards into the seat's record, its core
// SeatKind, and the brain's leader := the situation's leader. Mode 2 also
// writes the seat's game choice from the work flags and analyses the hand.
void LoadWorkIntoStrongBrain(SkatSituation& sit, SkatBrain& brain, int mode, int seat, int playerKind);
// Mode 1: the work flags, trump count and trump suit from the seat's game
// choice in the brain.
void ReadStrongBrainDecision(SkatSituation& sit, SkatBrain& brain, int seat);
// The value of the work copy's game by the brain's SeatGameValue (cautious
// matadors): the packed value into work.bidLimit, the level into
// work.multiplier, the matadors into `matadors`. Answers the packed value.
uint8_t StrongSeatGameValue(SkatSituation& sit, const SituationTable& table, SkatBrain& brain, int seat,
                            int playerKind);

}  // namespace skat_player
