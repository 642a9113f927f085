// Shared helpers of the SkatBrain's card-play files (not part of the
// skat_player interface).
#pragma once

#include "skat_player/skat_brain.h"
#include "skat_player/skat_core_moves.h"

namespace skat_player::play {

using brain::Card;
using brain::CardPoints;
using brain::MakeCard;
using brain::RawSuit;
using brain::RankIndex;

// Runs `attempt` as a dry run for the seat and answers the card it picked
// (0 when it picked none); nothing is played.
template <class F>
Card DryRun(SkatBrain& b, int seat, F&& attempt) {
  if (!b.ValidSeat(seat)) return 0;
  b.BeginDryRun();
  const bool picked = attempt();
  const Card card = picked ? static_cast<Card>(b.trickCards[seat]) : Card{0};
  b.EndDryRun(seat);
  return card;
}

// Card position 1..8 in the core order (7, 8, 9, Bube, Dame, Koenig, 10, As).
inline int PositionOf(Card c) { return c ? brain::Position(c) : 0; }
inline bool IsAs(Card c) { return c && RankIndex(c) == brain::kRankAs; }
inline bool IsTen(Card c) { return c && RankIndex(c) == brain::kRankTen; }
inline bool IsBube(Card c) { return c && RankIndex(c) == brain::kRankBube; }

}  // namespace skat_player::play
