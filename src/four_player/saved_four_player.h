// What the saved-game parts of the Doppelkopf and the Schafkopf game share:
// the checks of the stored state both games keep alike (the score list and
// the played-card logs, the common fields of game blocks A and B, the core
// image of the computer player), and taking the core image with the logs
// from the computer player and putting them back.
#pragma once

#include <cstdint>

#include "game/saved_game.h"

namespace brain {
class CardBrain;
}
namespace doppelkopf {
struct GameScoreRecord;
}

namespace doppelkopf {

// A seat 0..3 or -1 (none).
inline bool SeatOrNone(int v) { return v >= -1 && v <= 3; }

// The score list's size matches its rows, and each played-card log is
// empty or whole.
bool FourPlayerListsSound(const game::FourPlayerData& data);
// Game block A: the deck places hold card codes or "not dealt", the dealer
// and the other seat fields are seats, the counters are not negative.
bool FourPlayerBlockASound(const uint8_t* a);
// Game block B: the score line count and the three winners.
bool FourPlayerBlockBSound(const uint8_t* b);
// The computer player's core image: trick number 0..lastTrick + 1, the
// seats and counts in their ranges, card codes in the hands.
bool FourPlayerBrainSound(const uint8_t* image, int lastTrick);

// The game's deck and the computer player's image describe one deal: each
// seat's hand lies packed in the order its suit counts give, holds only
// cards the deck gives the seat (once the game is played, all of them but
// the one on the trick), and in a running trick the seats that have played
// follow the leader, and every seat still to play has a card for it.
bool FourPlayerSeatsAgree(const uint8_t* blockA, const uint8_t* image, int lastTrick);

// Game block B's first 110 bytes, which both games keep alike: the state
// word of the rounds before play, the game's score record and the seats'
// answers (the rest of the block is each game's own).
void WriteBlockBHead(uint8_t* out, int16_t stateWord, const GameScoreRecord& record, const int16_t answers[4]);
void ReadBlockBHead(const uint8_t* in, int16_t& stateWord, GameScoreRecord& record, int16_t answers[4]);

// The computer player's core image and its played-card logs into the
// stored state, and back.
void CaptureBrainCore(const brain::CardBrain& brain, game::FourPlayerData& out);
void RestoreBrainCore(brain::CardBrain& brain, const game::FourPlayerData& data);

}  // namespace doppelkopf
