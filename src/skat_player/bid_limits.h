// Bid limits, game choice after the auction and the discard into the skat,
// for the computer seats served by the situation routines.
//
// Everything works on the work copy `work` of the situation record and its
// argument bytes: the seat being evaluated (its ten cards during bidding),
// or the declarer with its twelve cards (the skat in the skat slots) at the
// declaration. The rating is rule-based: counts of trumps, jacks, aces and
// tens, the seat's style 1..4 (1 Leichtsinnig .. 4 Sehr vorsichtig) and its
// player kind choose a game and its Hand and announcement bits, and for Null
// a risk per suit; the value of the chosen game becomes the bid limit.
#pragma once

#include <cstdint>

#include "skat_player/game_value.h"
#include "skat_player/situation.h"

namespace skat_player {

// What the routines need to know of the table beyond the record.
struct SituationTable {
  GameValueRules rules;  // "Grand-Ouvert" base (the record says whether a Grand counts 24)
  int dealer = 0;        // the forehand is the seat after the dealer
};

// Bid limit of the seat whose record is in `work` (ten cards, situation
// order, style set): sets the game flags, Null rating and variant, and the
// packed bid limit, multiplier and matadors. Answers the game flags.
uint8_t EvaluateBidLimit(SkatSituation& sit, const SituationTable& table, bool ramschOn, int playerKind, int seat);

// Declares the Hand game the bidding planned (suit, Grand or Null Hand)
// without the skat: sets the hand code and the kind and answers true;
// answers false, changing nothing, when no Hand game was planned.
bool DeclarePlannedHandGame(SkatSituation& sit);

// Game choice of a computer declarer whose twelve cards are in `work` (its
// ten cards and the skat in the skat slots) and whose flags are those of its
// bid evaluation. Sets `kind` (255 with Hand code 7 for giving up as
// overbid), `handCode`, the flags; unless played from hand, discards two
// cards, marks them gone, puts them into trickCard[0..1] and books their
// points to the declarer. Answers `kind`.
uint8_t DeclareGame(SkatSituation& sit, const SituationTable& table, bool ramschOn, int playerKind, int seat);

// A chosen Null Ouvert with a low bid drops its Ouvert bit when a suit of 4
// or 5 cards lacks its 7 (the value is computed again then).
void ReconsiderNullOuvert(SkatSituation& sit, const SituationTable& table, int playerKind, int bid);

// Discards: each moves two cards of the twelve-card `work` into the skat slots.
void DiscardForNull(SkatSituation& sit);        // Null order, sorted
void DiscardForNullSimple(SkatSituation& sit);  // Null order, sorted
void DiscardForSuitGame(SkatSituation& sit, int playerKind);
void DiscardForGrand(SkatSituation& sit, int playerKind);

// Null rating of `work`: the risk per suit, Null playable (flag 4) and the
// variant.
void EvaluateNull(SkatSituation& sit, int dealer, int seat);

// Auxiliary routines.
uint8_t RateSuitGameHand(SkatSituation& sit, int retry, bool ramschOn, bool& bidOnly18, int playerKind, int seat);
uint8_t GrandCheck(const SkatSituation& sit, uint8_t fallback, int retry);
int SuitsAfterDiscard(const SkatSeatRecord& record);
// Discards the highest non-jack card of the suit; counts it in `discards`.
void DiscardOne(SkatSituation& sit, int suit, uint8_t suitBit, int& discards);

// The Null risk of one suit from its cards' Null ranks, lowest first (1 = 7,
// 2 = 8, 3 = 9, 4 = 10, 5 = Bube, 6 = Dame, 7 = Koenig, 8 = As).
int NullSuitRisk(const int* ranks, int count, int style);

}  // namespace skat_player
