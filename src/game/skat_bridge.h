// The calls of the Skat game into the two computer players: the situation
// routines (bid limits, game choice, discards, bid values) and the SkatBrain.
// Kept in one place so that the game's own code reads as the game's steps.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "game/settings_access.h"
#include "skat_player/situation.h"

namespace skat_player {
class SkatBrain;
}

namespace game {
class SkatGame;
}

namespace game::bridge {

using BrainPtr = std::unique_ptr<skat_player::SkatBrain, void (*)(skat_player::SkatBrain*)>;

// ---- bid values
// Chooses the live bid list by the "Grand-Ouvert" base (24, 30 or 36; any
// other value leaves the list as it was).
void SelectLiveBidList(int grandOuvertBase);
// The live bid list (17 first); empty before any list was chosen.
std::span<const int16_t> LiveBidList();
uint8_t PackBidValue(int value);

// ---- situation routines, on the work copy of the situation
void EvaluateBidLimit(SkatGame& game, skat_player::SkatSituation& sit, bool ramsch, int kind, int seat);
void DeclareGame(SkatGame& game, skat_player::SkatSituation& sit, bool ramsch, int kind, int seat);
void DiscardForGrand(SkatGame& game, skat_player::SkatSituation& sit, int kind);
void DiscardForSuitGame(SkatGame& game, skat_player::SkatSituation& sit, int kind);
void DiscardForNullSimple(SkatGame& game, skat_player::SkatSituation& sit);

// ---- the strong players (kinds above 13)
void EspEvaluateBidLimit(SkatGame& game, skat_player::SkatSituation& sit, bool ramsch, int kind, int seat);
void EspDeclareGame(SkatGame& game, skat_player::SkatSituation& sit, bool ramsch, int kind, int seat);

// ---- the SkatBrain object
BrainPtr NewBrain(Settings* settings);
void SetBrainSeatKind(skat_player::SkatBrain& brain, int seat, int coreSeatKind);
void BrainNewDeal(skat_player::SkatBrain& brain, bool repeat, const std::array<uint8_t, 3>& computerSeat);
void SetBrainBid(skat_player::SkatBrain& brain, int bid);
// Member-wise copy of a whole SkatBrain; each object keeps its own logs.
void CopyBrain(skat_player::SkatBrain& destination, const skat_player::SkatBrain& source);

}  // namespace game::bridge
