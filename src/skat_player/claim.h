// The check of a claim of the remaining tricks ("Restkarten sicher"): in a
// suit game or Grand whether the claimer's remaining cards win every trick,
// in Null whether they lose every one. The current trick is first finished
// by simulation, then each suit is tested by rules on the cards still out,
// and a Null suit in doubt is played out by simulation.
//
// The rules read the situation record: the claimer's cards in `work`, the
// two opponents' seat records, `goneB` and `jacksGoneB`. The simulations run
// on the live game through a ClaimHost; the situation record and the
// SkatBrain are copied aside first and copied back afterwards, so that a
// check leaves both exactly as they were, the played-card logs included.
#pragma once

#include <array>
#include <cstdint>

#include "skat_player/situation.h"

namespace skat_player {

class SkatBrain;

// What the simulations need of the Skat game.
class ClaimHost {
 public:
  virtual ~ClaimHost() = default;
  virtual SkatSituation& Situation() = 0;
  virtual SkatBrain* Brain() = 0;  // null without a computer-player object
  // The seat plays its computer card into the situation and the SkatBrain.
  virtual bool PlayComputerSeatNext(int seat) = 0;
  // Clears the current trick in both models.
  virtual void ClearTrick() = 0;
  virtual bool IsComputerSeat(int seat) const = 0;
  virtual void SetComputerSeat(int seat, bool computer) = 0;
  virtual int PlayerKind(int seat) const = 0;
  virtual void SetPlayerKind(int seat, int kind) = 0;
};

// Code of an unsafe claim in Grand that fails on the jacks.
inline constexpr int kClaimCodeJacks = 28;
// Code when the failure names no suit (Null: the current trick is won).
inline constexpr int kClaimCodeNone = -1;

// True when the claim is safe; otherwise false with `code` = the unsafe suit
// 0..3, kClaimCodeJacks, or for a current trick the claimer would lose the
// suit of the led card. Raises `claimDepth` on entry, lowers it on exit.
bool CanClaimRest(ClaimHost& host, int* code);

// Plays the rest of the deal; true when the declarer took a trick. When the
// SkatBrain cannot be saved nothing is played and the answer is true (the
// claim cannot be confirmed).
bool PlayOutRemainingTricks(ClaimHost& host);
// Plays the missing cards of the current trick; true when a seat other than
// the declarer wins it (false when no trick is under way or the SkatBrain
// cannot be saved).
bool FinishCurrentTrick(ClaimHost& host);

// ---- the rules on the record (cards in the situation order; Null: Null order)
using GoneMasks = std::array<uint8_t, 8>;
int SureTopJacks(const SkatSeatRecord& record, const GoneMasks& gone);
int SureTopTricksInSuit(const SkatSeatRecord& record, const GoneMasks& gone, int suit, int* missingRank);
bool OpponentHoldsHigh(const SkatSeatRecord& record, int rank, int count, int suit);
bool OpponentTrumpsExceed(const SkatSeatRecord& record, int suit, int count);
bool IsSuitSafe(const SkatSituation& sit, int suit);
bool AreTrumpsSafe(const SkatSituation& sit, bool jacksOnly, int suit);
bool IsNullSuitSafe(ClaimHost& host, int suit);
bool NullOpponentCheck(ClaimHost& host, const SkatSeatRecord& record, int rank, int covered, int suit);

}  // namespace skat_player
