// The competition's side of the four-seat games (Doppelkopf, Schafkopf):
// the simulation of their pairings without a person, the strengths of
// their computer participants, the ranking of four seats, the result list
// of a simulated pairing and the end of a four-player series.
#pragma once

#include <cstdint>
#include <vector>

#include "game/settings_access.h"
#include "league/game_server.h"

namespace league {

// Plays n whole games of game kind `gameKind` (1 Doppelkopf, 2 Schafkopf)
// among four computer seats of the player kinds s0..s3 on a simulation game
// of that kind started afresh for the call, and adds each seat's running
// total to `totals`. The simulation counts no statistics and keeps no score rows. A
// Schafkopf deal that all four pass is dropped unbooked. Any other kind, or
// a missing rule record, returns at once (true).
bool SimulateFourPlayerGames(game::Settings* settings, uint8_t* dokoRules, uint8_t* schafRules, int gameKind, int s0,
                             int s1, int s2, int s3, int n, int32_t totals[4], bool cancellable);

// The player kind of computer participant `index` of a four-seat game: a
// random draw among the kinds `mask` allows, or (fixed, or nothing allowed)
// the kind the index gives.
int FourSeatComputerKind(int gameKind, bool fixed, int index, uint32_t mask, const RandomSource& random);

// Places of four totals: 3 the highest, then 2, 1, 0; of equal totals the
// lower seat ranks higher.
void RankFourSeats(const int32_t totals[4], int16_t places[4]);

// A four-player score list without rows that holds the four totals.
std::vector<uint8_t> FourPlayerResultList(const int32_t totals[4]);

// Whether the series on a four-player score list is over by the end rule of
// its rule record (4 a target, 8 a number of games).
bool FourPlayerSeriesOver(const uint8_t* scoreList, size_t size, const uint8_t* rules, int gameKind);

}  // namespace league
