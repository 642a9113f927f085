// Card play of the situation routines: the card of a computer seat of the
// middle strengths in suit games, Grand, Null and Ramsch.
//
// The Skat game loads the seat to move into a work copy of the record and
// sets `currentSeat` before the call: the declarer into `work`, a defender
// (and every Ramsch seat) into `work2`, with `work` holding the declarer's
// record so that its trump suit and game flags name the game (and, against
// Null Ouvert, its open cards). Each entry point plays exactly one card of
// that work copy with the primitives of situation_primitives.h: the card
// lands in `trickCard` (and `trickCardNull` in Null) of the current seat and
// is marked gone. Jacks played through the routines also lower the work
// copy's jack count and mask. A routine that finds no rule falls back to a
// legal card, so every call plays a card while the work copy holds one.
#pragma once

#include "skat_player/situation.h"

namespace skat_player {

// ---- declarer, suit game and Grand (the declarer's record in `work`)
void PlaySuitGameAsDeclarer(SkatSituation& sit);
void PlayGrandAsDeclarer(SkatSituation& sit);  // sets work.trumpSuit := 5 first

// ---- defenders, suit game and Grand (the defender's record in `work2`)
void PlaySuitGameAsDefender(SkatSituation& sit);
void PlayGrandAsDefender(SkatSituation& sit);  // sets work.trumpSuit := 5 first

// ---- Null: the declarer in `work`, a defender in `work2`; cards in Null order
void PlayNullAsDeclarer(SkatSituation& sit);
void PlayNullAsDefender(SkatSituation& sit);
// Plays the card at the hand index of `work` for the seat.
void PlayNullCard(SkatSituation& sit, int handIndex, int seat);

// ---- Ramsch: the seat's record in `work2`
void PlayRamschCard(SkatSituation& sit);

// ---- the claim check the defenders ask
// Against an announced game a defender whose rules have run out asks
// whether the declarer could claim the rest, to keep the suit that stops
// the claim. The routines see only the record, so the Skat game installs
// the check (which plays the rest out on the game) for the length of a call
// into the routines; without one, the defenders do without it. The check
// answers true when the claim is safe, else false with the unsafe suit in
// `code` (0..3, or another value when no suit is named).
struct DeclarerClaimCheck {
  bool (*check)(void* context, int* code) = nullptr;
  void* context = nullptr;
};
// The check in force; ScopedDeclarerClaimCheck installs one and puts the
// previous one back.
DeclarerClaimCheck& ActiveDeclarerClaimCheck();
class ScopedDeclarerClaimCheck {
 public:
  explicit ScopedDeclarerClaimCheck(DeclarerClaimCheck check) : previous_(ActiveDeclarerClaimCheck()) {
    ActiveDeclarerClaimCheck() = check;
  }
  ~ScopedDeclarerClaimCheck() { ActiveDeclarerClaimCheck() = previous_; }
  ScopedDeclarerClaimCheck(const ScopedDeclarerClaimCheck&) = delete;
  ScopedDeclarerClaimCheck& operator=(const ScopedDeclarerClaimCheck&) = delete;

 private:
  DeclarerClaimCheck previous_;
};

// ---- shared helpers
// Whether the card (situation order, or Null order in a Null deal) may be
// played by `currentSeat` from the record under the rules of the deal's
// kind: following suit, jacks as trumps outside Null.
bool SituationMayPlay(const SkatSituation& sit, const SkatSeatRecord& record, SituationCard card);
// The first card of the record that may be played (hand index), -1 when the
// hand is empty.
int FirstLegalHandIndex(const SkatSituation& sit, const SkatSeatRecord& record);

}  // namespace skat_player
