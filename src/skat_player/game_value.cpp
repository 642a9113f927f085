/*
 * Works out what a Skat hand's game is worth and writes the result into the situation's work copy.
 * `ComputeSeatGameValue` leads the way: it has the work copy turned into a seat in core card
 * order, lets `SeatGameValue` set the announcement levels and settle a word that names two games,
 * and stores value, level and matadors. `GameValue` does the arithmetic, adding matadors to the
 * level and multiplying by the base. The level travels by reference as a running total, so it must
 * be set before `GameValue` is called. A changed seat word tells the bridge that a game was
 * dropped.
 */
#include "skat_player/game_value.h"

#include <algorithm>

#include "skat_player/bid_values.h"
#include "skat_player/situation_primitives.h"

namespace skat_player {

namespace {

// Core positions.
constexpr int kCore7 = 1;
constexpr int kCore8 = 2;
constexpr int kCore9 = 3;
constexpr int kCoreBube = 4;
constexpr int kCoreDame = 5;
constexpr int kCoreKoenig = 6;
constexpr int kCoreTen = 7;
constexpr int kCoreAs = 8;

// Core(3, kCoreBube) is 3 * 8 + 4 = 28, the Kreuz Bube. The two inverses subtract 1 first so that
// an As stays in its own suit: card 8 gives suit 0, position 8. An empty place (0) would give suit
// -1, hence the `IsCoreCard` test before they are used.
constexpr CoreCard Core(int suit, int position) { return static_cast<CoreCard>(suit * 8 + position); }
constexpr bool IsCoreCard(int c) { return c >= 1 && c <= 32; }
constexpr int CoreSuit(CoreCard c) { return (c - 1) >> 3; }
constexpr int CorePosition(CoreCard c) { return ((c - 1) & 7) + 1; }

// The jacks from the top: Kreuz, Pik, Herz, Karo.
constexpr CoreCard kJacksFromTop[4] = {Core(3, kCoreBube), Core(2, kCoreBube), Core(1, kCoreBube), Core(0, kCoreBube)};
// A trump suit's cards from the top, after the jacks.
constexpr int kSuitRunFromTop[7] = {kCoreAs, kCoreTen, kCoreKoenig, kCoreDame, kCore9, kCore8, kCore7};

bool Holds(const GameValueSeat& seat, CoreCard card) {
  return std::find(seat.cards.begin(), seat.cards.end(), card) != seat.cards.end();
}

bool ValidSuit(int suit) { return suit >= 0 && suit < 4; }

struct HandCounts {
  int cards = 0;
  int jacks = 0;
  int aces = 0;
  int tens = 0;
  int trumps = 0;  // jacks plus the trump suit's other cards
};

HandCounts CountHand(const GameValueSeat& seat) {
  HandCounts h;
  for (CoreCard c : seat.cards) {
    if (!IsCoreCard(c)) continue;
    ++h.cards;
    const int position = CorePosition(c);
    if (position == kCoreBube) {
      ++h.jacks;
      ++h.trumps;
      // Leaving here keeps the jack of the trump suit from being counted a second time by the suit
      // test below.
      continue;
    }
    if (position == kCoreAs) ++h.aces;
    if (position == kCoreTen) ++h.tens;
    if (CoreSuit(c) == seat.trumpSuit) ++h.trumps;
  }
  return h;
}

// The jack part of the matador run: the unbroken run of held jacks from the
// Kreuz Bube, or of missing ones before the first held jack.
int JackRun(const GameValueSeat& seat, bool& with) {
  // The Kreuz Bube alone decides "with" or "without", and the loop then counts jacks that agree
  // with it. Holding Kreuz and Pik but not Herz gives with, run 2; holding Herz as the highest
  // jack gives without, run 2. The first jack agrees by definition, so the run is at least 1.
  with = Holds(seat, kJacksFromTop[0]);
  int run = 0;
  for (CoreCard jack : kJacksFromTop) {
    if (Holds(seat, jack) != with) break;
    ++run;
  }
  return run;
}

int ValidGrandOuvertBase(int base) { return base == 24 || base == 30 || base == 36 ? base : 36; }

}  // namespace

// ------------------------------------------------------------------ card orders

SituationCard CoreToSituationCard(CoreCard card) {
  if (card == 0) return 0;
  const int b = card & 0xF8;
  switch (card & 7) {
    case 4: return static_cast<SituationCard>(b + 8);  // Bube
    case 5: return static_cast<SituationCard>(b + 4);  // Dame
    case 6: return static_cast<SituationCard>(b + 5);  // Koenig
    case 7: return static_cast<SituationCard>(b + 6);  // 10
    // An As has low bits 0, so `card & 0xF8` already points at the next suit; subtracting 1 first
    // corrects that. Card 8 becomes 7, while the Bube, card 4, becomes 8.
    case 0: return static_cast<SituationCard>(((card - 1) & 0xF8) | 7);  // As
    default: return card;
  }
}

int CoreSeatKind(int playerKind) {
  switch (playerKind) {
    case 9: case 14: return 6;
    case 10: case 15: return 7;
    case 11: case 16: return 8;
    case 12: case 17: return 9;
    case 19: return 11;
    case 20: return 12;
    case 21: return 13;
    case 22: return 14;
    case 24: return 16;
    case 25: return 17;
    case 26: return 18;
    case 27: return 19;
    case 29: return 26;
    case 30: return 27;
    case 31: return 28;
    case 32: return 29;
    default: return 2;
  }
}

int SeatKindStyle(int seatKind) {
  if (seatKind < 1) return 1;
  // Kinds repeat in classes of five: 6 gives style 1, 9 gives 4, and 10 gives 5, which
  // `CautiousMatadors` answers without lowering for style.
  return (seatKind - 1) % 5 + 1;
}

// ------------------------------------------------------------------ value functions

int SuitsHeld(const GameValueSeat& seat) {
  const uint32_t kind = seat.word & kWordKindMask;
  // Ramsch counts only when it is the sole kind bit. In a Null game jacks are plain cards of their
  // suit, so they make that suit held.
  const bool jacksTrump = (kind & (kWordSuit | kWordGrand)) != 0 || kind == kWordRamsch;
  const int trumpSuit = (kind & kWordSuit) ? seat.trumpSuit : -1;
  bool held[4] = {false, false, false, false};
  for (CoreCard c : seat.cards) {
    if (!IsCoreCard(c)) continue;
    if (jacksTrump && CorePosition(c) == kCoreBube) continue;
    if (CoreSuit(c) == trumpSuit) continue;
    held[CoreSuit(c)] = true;
  }
  return static_cast<int>(std::count(std::begin(held), std::end(held), true));
}

int MultiplierEstimate(const GameValueSeat& seat) {
  bool with = false;
  return JackRun(seat, with) + 1;
}

int CountMatadors(const GameValueSeat& seat) {
  const bool suit = (seat.word & kWordSuit) != 0;
  const bool grand = !suit && (seat.word & kWordGrand) != 0;
  if (!suit && !grand) return 0;
  bool with = false;
  int run = JackRun(seat, with);
  // Only an unbroken run over all four jacks goes on into the trump suit, and with the same sign.
  // Four jacks plus As and 10 but no Koenig make a run of 6 and an answer of 7.
  if (run == 4 && suit && ValidSuit(seat.trumpSuit)) {
    for (int position : kSuitRunFromTop) {
      if (Holds(seat, Core(seat.trumpSuit, position)) != with) break;
      ++run;
    }
  }
  return run + 1;
}

int CautiousMatadors(const GameValueSeat& seat, int matadors) {
  const HandCounts h = CountHand(seat);
  // Twelve cards mean the skat is already in the hand, so nothing is left to be cautious about.
  if (h.cards >= kCardSlots || seat.style == 1 || h.jacks >= 2 || (seat.word & kWordSuit) == 0) return matadors;
  // 2 is the smallest count `CountMatadors` gives a suit game, since its jack run is never below
  // 1.
  if (h.trumps <= 4) return 2;
  // At most one jack is left at this point. If it is not one of the top three, the hand has the
  // Karo Bube or none, so the count comes from a "without" run that a jack in the skat could cut
  // short.
  const bool otherJack = Holds(seat, kJacksFromTop[0]) || Holds(seat, kJacksFromTop[1]) || Holds(seat, kJacksFromTop[2]);
  if (otherJack || h.trumps >= 7) return matadors;
  int lowered = matadors;
  if (seat.seatKind <= 10) {
    if (seat.style == 4) lowered = matadors - 2;
    else if (seat.style == 2 || seat.style == 3) lowered = matadors - 1;
  } else {
    if (seat.style == 2 || seat.style == 3) {
      // For these seat kinds the full count survives only with the Karo Bube, three Asse and a 10
      // together.
      if (h.jacks == 0 || h.aces < 3 || h.tens < 1) lowered = matadors - 1;
    } else if (seat.style == 4) {
      lowered = matadors - 1;
    }
  }
  // A game always counts at least one level.
  return std::max(1, lowered);
}

int GameValue(const GameValueSeat& seat, uint32_t word, int& level, int& matadors, bool cautious,
              const GameValueRules& rules) {
  GameValueSeat asked = seat;
  // The matador functions read the word from the seat, so the word asked about has to replace the
  // seat's own; `SeatGameValue` asks about parts of it.
  asked.word = word;
  if (word & kWordSuit) {
    if (word & kWordOuvert) ++level;
    int m = CountMatadors(asked);
    if (cautious) m = CautiousMatadors(asked, m);
    // Added to the announcement levels already there: Hand (1) with one matador (2) gives level 3,
    // so in Kreuz 3 * 12 = 36.
    level += m;
    matadors = m;
    static constexpr int kSuitBase[4] = {9, 10, 11, 12};
    return ValidSuit(seat.trumpSuit) ? level * kSuitBase[seat.trumpSuit] : kNoGameValue;
  }
  if (word & kWordGrand) {
    int m = CountMatadors(asked);
    if (cautious) m = CautiousMatadors(asked, m);
    level += m;
    matadors = m;
    if (word & kWordOuvert) {
      const int base = ValidGrandOuvertBase(rules.grandOuvertBase);
      // Only the base of 24 takes an extra level for ouvert; 30 and 36 have it in the base.
      if (base == 24) ++level;
      return level * base;
    }
    return level * (rules.grandCounts24 ? 24 : 20);
  }
  if (word & kWordNull) {
    // Null values are fixed, and `level` and `matadors` stay untouched. The highest variant is
    // tested first, so it wins if several bits are set.
    if (word & kWordNullOuvertHand) return 59;
    if (word & kWordNullOuvert) return 46;
    if (word & kWordNullHand) return 35;
    return 23;
  }
  return kNoGameValue;
}

int SeatGameValue(GameValueSeat& seat, int& level, int& matadors, bool cautious, const GameValueRules& rules) {
  const uint32_t word = seat.word;
  level = ((word & kWordHand) ? 1 : 0) + ((word & kWordSchneider) ? 2 : 0) + ((word & kWordSchwarz) ? 2 : 0);
  matadors = 0;
  const bool null = (word & kWordNull) != 0;
  const bool trumpGame = (word & (kWordSuit | kWordGrand)) != 0;
  if (null && trumpGame) {
    int nullMatadors = 0;
    // The Null call leaves `level` alone, so the second call still starts from the bare
    // announcement levels.
    const int nullValue = GameValue(seat, word & kWordNullBits, level, nullMatadors, cautious, rules);
    const int otherValue = GameValue(seat, word & ~kWordNullBits, level, matadors, cautious, rules);
    // A tie goes to the trump game. Karo with one matador is 2 * 9 = 18 and loses to plain Null at
    // 23; a Grand at 48 keeps its place.
    if (otherValue < nullValue) {
      seat.word &= ~(kWordSuit | kWordGrand);
      level = 0;
      matadors = 0;
      return nullValue;
    }
    seat.word &= ~kWordNullBits;
    return otherValue;
  }
  if (null || trumpGame) return GameValue(seat, word, level, matadors, cautious, rules);
  return kNoGameValue;
}

// ------------------------------------------------------------------ situation bridge

GameValueSeat WorkAsGameValueSeat(const SkatSituation& sit, int playerKind) {
  const SkatSeatRecord& w = sit.work;
  GameValueSeat seat;
  for (int i = 0; i < kCardSlots; ++i) {
    SituationCard c = w.cards[i];
    // The core conversion expects situation order, so cards in Null order must be turned back
    // first.
    if (sit.kind == kSkatKindNull) c = FromNullOrder(c);
    seat.cards[i] = IsSituationCard(c) ? SituationToCoreCard(c) : 0;
  }
  seat.trumpSuit = ValidSuit(w.trumpSuit) ? w.trumpSuit : kCoreNoTrump;
  const uint8_t flags = w.gameFlags;
  // The flags byte becomes the low eight bits of the word, where each bit has a meaning of its
  // own; the "chosen" mark is taken out so that it is not read as one of them.
  uint32_t word = flags & ~static_cast<uint32_t>(kGameNullChosen);
  // "Null chosen" without "Null playable" still names a Null game.
  if (flags & (kGameNullPlayable | kGameNullChosen)) {
    word |= kWordNull;
    static constexpr uint32_t kVariantBits[4] = {0, kWordNullHand, kWordNullOuvert, kWordNullOuvertHand};
    word |= kVariantBits[w.nullVariant & 3];
  }
  seat.word = word;
  seat.style = w.style;
  seat.seatKind = CoreSeatKind(playerKind);
  return seat;
}

uint8_t ComputeSeatGameValue(SkatSituation& sit, const GameValueRules& rules, int playerKind, bool cautious) {
  GameValueRules live = rules;
  // The record's flag overrides the caller's setting, so a deal keeps the Grand value it was
  // started with.
  live.grandCounts24 = sit.grandCounts24 != 0;
  GameValueSeat seat = WorkAsGameValueSeat(sit, playerKind);
  // `SeatGameValue` edits the seat's word, so the original is kept to detect a dropped game.
  const uint32_t asked = seat.word;
  int level = 0;
  int matadors = 0;
  const int value = SeatGameValue(seat, level, matadors, cautious, live);
  SkatSeatRecord& w = sit.work;
  if (seat.word != asked) {
    // The word named two games and one was dropped: the flags follow it.
    w.gameFlags = static_cast<uint8_t>(seat.word & 0xFF);
    int trumps = w.jackCount;
    if ((asked & kWordSuit) && ValidSuit(w.trumpSuit)) {
      // The trump suit's own jack is in both counts and is taken off once: 2 jacks, one of them in
      // a trump suit of 5 cards, give 2 + 5 - 1 = 6.
      trumps += std::max(0, w.suitCount[w.trumpSuit] - ((w.jackMask >> w.trumpSuit) & 1));
    }
    w.trumpCount = static_cast<uint8_t>(trumps);
    // The old trump marks go first, and are renewed only if a suit game remains.
    w.aceMask &= static_cast<uint8_t>(~kTrumpMaskBit);
    w.tenMask &= static_cast<uint8_t>(~kTrumpMaskBit);
    if (seat.word & kWordSuit) {
      MarkTrumpAceTen(sit);
    } else {
      w.trumpSuit = kNoTrumpSuit;
    }
  }
  // Needed outside the block above as well, because a word that named Grand alone passes through
  // unchanged.
  if (seat.word & kWordGrand) w.trumpSuit = kNoTrumpSuit;
  const uint8_t packed = PackBidValue(value);
  w.bidLimit = packed;
  w.multiplier = static_cast<uint8_t>(std::clamp(level, 0, 255));
  sit.matadors = static_cast<uint8_t>(std::clamp(matadors, 0, 255));
  return packed;
}

}  // namespace skat_player
