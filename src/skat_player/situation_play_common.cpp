// Legality of a card under the rules of the deal, for the routines' own
// fallback and for the game's check of a routine's card.
#include "skat_player/situation_play_internal.h"

namespace skat_player {

namespace {

int DealTrump(const SkatSituation& sit) {
  if (sit.kind == kSkatKindGrand || sit.kind == kSkatKindRamsch) return kNoTrumpSuit;
  return sit.work.trumpSuit <= 3 ? sit.work.trumpSuit : kNoTrumpSuit;
}

// The effective suit of a card: 4 for a trump, else its suit. In Null every
// card keeps its suit.
int EffectiveSuit(const SkatSituation& sit, SituationCard c) {
  if (sit.kind == kSkatKindNull) return SituationSuit(c);
  if (IsSituationJack(c)) return 4;
  const int t = DealTrump(sit);
  return SituationSuit(c) == t ? 4 : SituationSuit(c);
}

}  // namespace

bool SituationMayPlay(const SkatSituation& sit, const SkatSeatRecord& record, SituationCard card) {
  if (!IsSituationCard(card)) return false;
  bool held = false;
  for (int i = 0; i < play::kHandSlots; ++i) held = held || record.HandCard(i) == card;
  if (!held) return false;
  const int me = SkatSituation::ValidSeat(sit.currentSeat);
  const int leader = SkatSituation::ValidSeat(sit.leader);
  if (me == leader) return true;
  const SituationCard led = sit.kind == kSkatKindNull ? sit.trickCardNull[leader] : sit.trickCard[leader];
  if (!IsSituationCard(led)) return true;
  const int ledSuit = EffectiveSuit(sit, led);
  bool canFollow = false;
  for (int i = 0; i < play::kHandSlots; ++i) {
    const SituationCard c = record.HandCard(i);
    if (IsSituationCard(c) && EffectiveSuit(sit, c) == ledSuit) canFollow = true;
  }
  return !canFollow || EffectiveSuit(sit, card) == ledSuit;
}

int FirstLegalHandIndex(const SkatSituation& sit, const SkatSeatRecord& record) {
  for (int i = 0; i < play::kHandSlots; ++i) {
    if (SituationMayPlay(sit, record, record.HandCard(i))) return i;
  }
  return -1;
}

}  // namespace skat_player
