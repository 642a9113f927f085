/*
 * Keeps the shared play state consistent: it sorts and counts hands, moves cards out of them and
 * books tricks, cards gone and void suits. DeriveWorkState rebuilds the counts and the trump
 * choice from the cards, and the move functions then adjust part of them card by card. Several
 * functions take their input from argCard, argSide and argCount in the situation, whose meaning
 * changes from one function to the next, so they must be set right before each call. Invalid
 * cards, slots or seats mostly end a call early without a report.
 */
#include "skat_player/situation_primitives.h"

#include <algorithm>
#include <bit>

#include "platform/core/system_services.h"

namespace skat_player {

namespace {

// Handler and counter are global, so all situations in the process share them.
SituationBeepHandler g_beepHandler = nullptr;
int g_beepCount = 0;

bool ValidSuit(int suit) { return suit >= 0 && suit < 4; }
bool ValidSeat(int seat) { return seat >= 0 && seat < kSituationSeats; }

// Stops at 0, because an unsigned count would otherwise wrap round to 255.
uint8_t Lowered(uint8_t value) { return value > 0 ? static_cast<uint8_t>(value - 1) : 0; }

// Removes slot `slot` of the record: the slots above move down, slot 11
// becomes empty.
void CloseUp(SkatSeatRecord& record, int slot) {
  for (int i = slot; i < kCardSlots - 1; ++i) record.cards[i] = record.cards[i + 1];
  record.cards[kCardSlots - 1] = 0;
}

// Sort key: an empty place sorts above every card so that the cards stay
// together at the bottom of the hand.
int SortKey(uint8_t card) { return card == 0 ? 256 : card; }

// first is 0 to sort the skat slots in with the hand, or kSkatSlots to leave them untouched.
template <int first>
void SortSlots(SkatSeatRecord& record) {
  // Distinct card codes below 64 (every real hand) are put in order through
  // a bit mask, the empty slots after them.
  // The test runs over every slot without a branch: a code seen twice
  // leaves a bit in `twice`, one of 64 or more a bit in `high`.
  uint64_t mask = 0;
  uint64_t twice = 0;
  unsigned high = 0;
  for (int i = first; i < kCardSlots; ++i) {
    const unsigned c = record.cards[i];
    // An empty slot adds no bit at all, so several empty slots are not mistaken for a repeated
    // card.
    const uint64_t bit = (c != 0 ? 1ull : 0ull) << (c & 63);
    twice |= mask & bit;
    high |= c;
    mask |= bit;
  }
  if (twice == 0 && high < 64) {
    int i = first;
    // countr_zero gives the lowest code left and mask & (mask - 1) removes it. Bits 3 and 17 are
    // written back as card 3, then card 17.
    for (; mask != 0; mask &= mask - 1) record.cards[i++] = static_cast<uint8_t>(std::countr_zero(mask));
    for (; i < kCardSlots; ++i) record.cards[i] = 0;
    return;
  }
  // Anything else by insertion sort. Equal keys are equal bytes, so any
  // sort gives the same slots.
  for (int i = first + 1; i < kCardSlots; ++i) {
    const uint8_t card = record.cards[i];
    const int key = SortKey(card);
    int j = i;
    for (; j > first && SortKey(record.cards[j - 1]) > key; --j) record.cards[j] = record.cards[j - 1];
    record.cards[j] = card;
  }
}

bool CardIsTrump(SituationCard card, int trumpSuit) {
  return IsSituationJack(card) || SituationSuit(card) == trumpSuit;
}

}  // namespace

// ------------------------------------------------------------------ beeps

void SetSituationBeepHandler(SituationBeepHandler handler) { g_beepHandler = handler; }
int SituationBeepCount() { return g_beepCount; }
void ResetSituationBeepCount() { g_beepCount = 0; }

void BeepOnce(int kind) {
  // Counted before the choice of output, so the count is the same with or without a handler.
  ++g_beepCount;
  if (g_beepHandler != nullptr) {
    g_beepHandler(kind);
  } else {
    platform::MessageBeep(kind);
  }
}

// ------------------------------------------------------------------ orders

void HandToNullOrder(SkatSituation& sit, bool first) {
  // The record does not remember which order it is in, so the caller has to know before converting
  // it.
  SkatSeatRecord& record = first ? sit.work : sit.work2;
  for (auto& card : record.cards) card = ToNullOrder(card);
}

void WorkHandToNullOrder(SkatSituation& sit) { HandToNullOrder(sit, true); }

void WorkHandFromNullOrder(SkatSituation& sit) {
  // A missing marker is reported with a beep, but the conversion goes on all the same.
  if (sit.argCount != kWorkCopyMarker) BeepOnce(0);
  for (auto& card : sit.work.cards) card = FromNullOrder(card);
}

// ------------------------------------------------------------------ seats, indexes

int SituationNextSeat(int seat) { return seat >= 2 ? 0 : seat + 1; }

// The place just behind the suit's last card in a sorted hand, shifted by extra. Counts 3, 2, 4, 1
// with suit 1 and extra 0 give 5; a suit above 3 is treated as 3.
int WorkSuitEnd(const SkatSituation& sit, int suit, int extra) {
  int end = extra;
  for (int s = 0; s <= std::min(suit, 3); ++s) end += sit.work.suitCount[s];
  return end;
}

int Work2SuitEnd(const SkatSituation& sit, int suit) {
  // Starting from kSkatSlots makes the result a record slot and not a hand index.
  int end = kSkatSlots;
  for (int s = 0; s <= std::min(suit, 3); ++s) end += sit.work2.suitCount[s];
  return end;
}

int RecordSuitEnd(const SkatSeatRecord& record, int suit) {
  int end = 0;
  for (int s = 0; s <= std::min(suit, 3); ++s) end += record.suitCount[s];
  return end;
}

// Like RecordSuitEnd, but a jack at the end of the suit is left out: if the suit ends at 5 and
// index 4 holds the jack, the result is 4. An empty suit also returns its end, so test suitCount
// before using the card below it.
int RecordTopNonJack(const SkatSeatRecord& record, int suit) {
  const int end = RecordSuitEnd(record, suit);
  if (!ValidSuit(suit) || record.suitCount[suit] == 0) return end;
  const int top = end - 1;  // hand index of the suit's highest card
  if (top >= 0 && top < kCardSlots - kSkatSlots && IsSituationJack(record.HandCard(top))) return end - 1;
  return end;
}

// ------------------------------------------------------------------ counting

int CountGoneInSuit(const SkatSituation& sit, bool useA, int suit) {
  if (!ValidSuit(suit)) return 0;
  const auto& gone = useA ? sit.goneA : sit.goneB;
  int n = 0;
  // The gone arrays have one byte per rank with one bit per suit, so a suit is counted by adding
  // its bit over all bytes.
  for (uint8_t mask : gone) n += (mask >> suit) & 1;
  return n;
}

int CountGoneInSuitNoJack(const SkatSituation& sit, bool useA, int suit) {
  if (!ValidSuit(suit)) return 0;
  const auto& gone = useA ? sit.goneA : sit.goneB;
  int n = 0;
  // Starts at 1 because entry 0 is where MarkCardGone books the jacks.
  for (int i = 1; i < 8; ++i) n += (gone[i] >> suit) & 1;
  return n;
}

int SuitsWithNonJackCards(const SkatSituation& sit) {
  int n = 0;
  for (int s = 0; s < 4; ++s) {
    const int count = sit.work.suitCount[s];
    const bool jack = (sit.work.jackMask >> s) & 1;
    // A suit has one jack, so two or more cards must include another card.
    if (count > 1 || (count == 1 && !jack)) ++n;
  }
  return n;
}

// Returns the place of the smallest value, the higher place on a tie, and changes the array so
// that a repeated call moves on. {3, 2, 2, 11} returns 2 and becomes {3, 2, 11, 11}; the next call
// returns 1.
int ShortestSuitIndex(std::array<int, 4>& values) {
  int best = 0;
  for (int i = 1; i < 4; ++i) {
    if (values[i] <= values[best]) best = i;
  }
  // Values of 8 and 9 are left standing, so such a place can be returned again.
  if (values[best] != 8 && values[best] != 9) values[best] = 11;
  return best;
}

int SuitWithNullRisk(const SkatSituation& sit, int risk) {
  for (int s = 0; s < 4; ++s) {
    if (sit.work.nullRisk[s] == risk) return s;
  }
  return -1;
}

int PointsInCurrentTrick(const SkatSituation& sit) {
  int points = 0;
  for (uint8_t card : sit.trickCard) points += SituationCardPoints(card);
  return points;
}

// ------------------------------------------------------------------ derived state

void SortRecordHand(SkatSeatRecord& record) {
  // A filled first slot means that the skat cards belong to the hand being sorted.
  if (record.cards[0] != 0) SortSlots<0>(record);
  else SortSlots<kSkatSlots>(record);
}

void CountRecordSuitsAcesTens(SkatSeatRecord& record) {
  record.suitCount = {0, 0, 0, 0};
  // Clearing the masks also drops the trump bit set by MarkTrumpAceTen, which therefore has to run
  // again after each recount.
  record.aceMask = 0;
  record.aceCount = 0;
  record.tenMask = 0;
  record.tenCount = 0;
  for (uint8_t card : record.cards) {
    if (!IsSituationCard(card)) continue;
    const int suit = SituationSuit(card);
    ++record.suitCount[suit];
    if ((card & 7) == kSitAs) {
      record.aceMask |= static_cast<uint8_t>(1 << suit);
      ++record.aceCount;
    } else if ((card & 7) == kSitTen) {
      record.tenMask |= static_cast<uint8_t>(1 << suit);
      ++record.tenCount;
    }
  }
}

void CountRecordJacks(SkatSeatRecord& record) {
  record.jackMask = 0;
  record.jackCount = 0;
  for (uint8_t card : record.cards) {
    if (!IsSituationCard(card) || !IsSituationJack(card)) continue;
    record.jackMask |= static_cast<uint8_t>(1 << SituationSuit(card));
    ++record.jackCount;
  }
}

void SortWorkHand(SkatSituation& sit) { SortRecordHand(sit.work); }
void CountSuitsAcesTens(SkatSituation& sit) { CountRecordSuitsAcesTens(sit.work); }
void CountJacks(SkatSituation& sit) { CountRecordJacks(sit.work); }
void HandCountsHook(SkatSituation&) {}

// Needs fresh suitCount, jackMask and jackCount.
void PickLongestSuitAsTrump(SkatSituation& sit) {
  SkatSeatRecord& w = sit.work;
  int best = 0;
  int bestLength = -1;
  for (int s = 0; s < 4; ++s) {
    // The suit's own jack is taken off because jackCount brings it in below. Four cards with the
    // jack count as 3; with two jacks in the hand trumpCount becomes 5.
    const int length = std::max(0, w.suitCount[s] - ((w.jackMask >> s) & 1));
    if (length >= bestLength) {  // ties go to the higher suit
      best = s;
      bestLength = length;
    }
  }
  w.trumpSuit = static_cast<uint8_t>(best);
  w.trumpCount = static_cast<uint8_t>(w.jackCount + bestLength);
}

void MarkTrumpAceTen(SkatSituation& sit) {
  SkatSeatRecord& w = sit.work;
  if (!ValidSuit(w.trumpSuit)) return;
  const uint8_t bit = static_cast<uint8_t>(1 << w.trumpSuit);
  // The extra bit lets later code ask for the trump ace or ten without knowing the trump suit.
  if (w.aceMask & bit) w.aceMask |= kTrumpMaskBit;
  if (w.tenMask & bit) w.tenMask |= kTrumpMaskBit;
}

// The order matters: the trump choice reads the suit and jack counts, and the trump bits need both
// the ace and ten masks and the chosen suit.
void DeriveWorkState(SkatSituation& sit) {
  SortWorkHand(sit);
  CountSuitsAcesTens(sit);
  CountJacks(sit);
  HandCountsHook(sit);
  PickLongestSuitAsTrump(sit);
  MarkTrumpAceTen(sit);
}

void SetTrumpBit(SkatSituation& sit) {
  // A side of 8 or more would not fit into the byte, so it gives no trump bit.
  sit.trumpBit = sit.argSide < 8 ? static_cast<uint8_t>(1 << sit.argSide) : 0;
}

// ------------------------------------------------------------------ moves

PlayedCard PlayWorkCard(SkatSituation& sit, SkatSeatRecord& record, int slot) {
  if (slot < 0 || slot >= kCardSlots) return {};
  const SituationCard card = record.cards[slot];
  if (!IsSituationCard(card) || !ValidSeat(sit.currentSeat)) return {};
  const int suit = SituationSuit(card);
  sit.argCard = card;
  MarkCardGone(sit);
  // In a Null game the record holds Null codes. The table gets both forms, while MarkCardGone has
  // booked the Null code that the Null players look up.
  if (sit.kind == kSkatKindNull) {
    sit.trickCardNull[sit.currentSeat] = card;
    sit.trickCard[sit.currentSeat] = FromNullOrder(card);
  } else {
    sit.trickCard[sit.currentSeat] = card;
  }
  // Of the derived fields just suitCount is kept up here; the jack fields are the business of
  // PlayJackFromHand.
  record.suitCount[suit] = Lowered(record.suitCount[suit]);
  CloseUp(record, slot);
  return {card, suit};
}

PlayedCard PlayHandCard(SkatSituation& sit, SkatSeatRecord& record, int handIndex) {
  if (handIndex < 0 || handIndex >= kCardSlots - kSkatSlots) return {};
  return PlayWorkCard(sit, record, handIndex + kSkatSlots);
}

// Searches the hand slots from one end, so highest and lowest are right for a sorted hand. The
// suit is read before PlayWorkCard closes the gap and another card moves into the slot.
PlayedCard PlayJackFromHand(SkatSituation& sit, SkatSeatRecord& record, bool highest) {
  int slot = -1;
  if (highest) {
    for (int i = kCardSlots - 1; i >= kSkatSlots && slot < 0; --i) {
      if (IsSituationJack(record.cards[i])) slot = i;
    }
  } else {
    for (int i = kSkatSlots; i < kCardSlots && slot < 0; ++i) {
      if (IsSituationJack(record.cards[i])) slot = i;
    }
  }
  if (slot < 0) return {};  // no jack in the hand: nothing is played
  const int suit = SituationSuit(record.cards[slot]);
  record.jackCount = Lowered(record.jackCount);
  record.jackMask &= static_cast<uint8_t>(~(1 << suit));
  return PlayWorkCard(sit, record, slot);
}

// argCard is a record slot here, not a card, and argSide must name the suit of the card in it,
// since the suit is not read from the slot.
void RemoveWorkCard(SkatSituation& sit) {
  const int slot = sit.argCard;
  if (slot >= kCardSlots) return;
  CloseUp(sit.work, slot);
  if (ValidSuit(sit.argSide)) sit.work.suitCount[sit.argSide] = Lowered(sit.work.suitCount[sit.argSide]);
}

// argCard is a position counted from 1. For position 5 the card in slot 4 goes to slot 0, and
// slots 0 to 3 move up by one.
void MoveCardToSkat(SkatSituation& sit) {
  const int position = sit.argCard;
  if (position < 1 || position > kCardSlots) return;  // position 0 is the byte before the record
  SkatSeatRecord& w = sit.work;
  const SituationCard card = w.cards[position - 1];
  if (IsSituationCard(card)) {
    const int suit = SituationSuit(card);
    w.suitCount[suit] = Lowered(w.suitCount[suit]);
  }
  // Runs downwards so that each card is copied before its slot is overwritten.
  for (int i = position - 1; i > 0; --i) w.cards[i] = w.cards[i - 1];
  w.cards[0] = card;
}

// Updates both sets of gone cards. A repeated call leaves the masks alone but would raise the jack
// counters again, so call it once per card.
void MarkCardGone(SkatSituation& sit) {
  const SituationCard card = sit.argCard;
  if (!IsSituationCard(card)) return;
  const uint8_t bit = static_cast<uint8_t>(1 << SituationSuit(card));
  sit.goneA[card & 7] |= bit;
  sit.goneB[card & 7] |= bit;
  if ((card & 7) == 0) {
    ++sit.jacksGoneA;
    ++sit.jacksGoneB;
  }
}

// Compares the current seat's card with the led one and records a suit it could not follow. Both
// cards must be on the table already; the leader is skipped because it plays freely.
void NoteVoidSuit(SkatSituation& sit) {
  const int seat = sit.currentSeat;
  if (!ValidSeat(seat) || !ValidSeat(sit.leader) || seat == sit.leader) return;
  const SituationCard led = sit.trickCard[sit.leader];
  const SituationCard card = sit.trickCard[seat];
  if (!IsSituationCard(led) || !IsSituationCard(card)) return;
  const int ledSuit = SituationSuit(led);
  if (sit.kind == kSkatKindNull) {
    if (SituationSuit(card) != ledSuit) sit.voidMask[seat] |= static_cast<uint8_t>(1 << ledSuit);
    return;
  }
  // Grand and Ramsch have the jacks alone as trumps.
  int trump = sit.work.trumpSuit;
  if (sit.kind == kSkatKindGrand || sit.kind == kSkatKindRamsch || trump > kNoTrumpSuit) trump = kNoTrumpSuit;
  const bool ledTrump = CardIsTrump(led, trump);
  const bool cardTrump = CardIsTrump(card, trump);
  if (!ledTrump) {
    // A trump on a side suit shows the void just as a card of another suit does, even when its
    // code names the led suit, as a jack's can.
    if (cardTrump || SituationSuit(card) != ledSuit) sit.voidMask[seat] |= static_cast<uint8_t>(1 << ledSuit);
  } else if (!cardTrump) {
    // In Grand and Ramsch this is the kNoTrumpSuit bit, meaning that the seat has no jacks.
    sit.voidMask[seat] |= static_cast<uint8_t>(1 << trump);
  }
}

// argSide is the seat that gets the points and argCount the last table place to add, capped at the
// last seat. The stored total stops at 255, while the return value is the trick's own sum.
int BookTrickPoints(SkatSituation& sit) {
  const int side = sit.argSide;
  if (!ValidSeat(side)) return 0;
  const int last = std::min<int>(sit.argCount, kSituationSeats - 1);
  int points = 0;
  for (int i = 0; i <= last; ++i) points += SituationCardPoints(sit.trickCard[i]);
  sit.points[side] = static_cast<uint8_t>(std::min(255, sit.points[side] + points));
  sit.tookTrick[side] = 1;
  return points;
}

}  // namespace skat_player
