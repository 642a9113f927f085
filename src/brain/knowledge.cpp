// Knowledge of unseen cards, second half: the suit counts an observer reads
// from the places a seat's cards left its sorted hand, and the questions built
// on them.
#include <bit>
#include <cstdlib>
#include <cstring>

#include "brain/trick_brain.h"

namespace brain {

namespace {
// Estimates how many cards of a suit a seat still holds from its model hand, where a nonzero place
// is a card that has left the sorted hand and a zero is one still in it. Three readers walk the
// places upwards and turn the zeros between known cards into exact, minimum and maximum counts,
// with -1 for unknown. Raw readings are kept per seat and copied to the inference blocks. Exact
// counts come before the maxima, which read them, and a suit's last unknown seat is filled in by
// subtraction.
bool IsPlainAce(const CardBrain& b, Card c) { return c != 0 && RankIndex(c) == kRankAs && !b.IsTrump(c); }
}  // namespace

int TrickBrain::ModelPlaces() const { return CardsPerHand() < kHandPlaces ? CardsPerHand() : kHandPlaces; }

// With Karo as trump its cards count as trumps, so the walk starts by expecting the next suit.
int TrickBrain::FirstExpectedSuit() const { return Game().trumpSuit == kKaro ? 1 : 0; }

// True for a plain As behind which no further card of its suit can lie: it is played out, or three
// seats play with a single As per suit. The walks then expect the next suit.
bool TrickBrain::ClosesSuit(Card c) const {
  // The card test first: the deciding seat's class is asked only for an As.
  return IsPlainAce(*this, c) && DeciderAtLeastProLongTerm() && (IsCardPlayed(c, false) || SeatCount() == 3);
}

// In one upward walk e is the expected suit and g the zeros met since e began. Zeros between two
// cards of one suit belong to it, while zeros between different suits may belong to either.
// Without a closing As, the places slot 0 card, zero, slot 0 card, slot 2 card give exact[0] = 1
// and exact[1] = 0.
void TrickBrain::ReadExactCounts(int seat, int16_t* exact) const {
  const InferenceBlock& b = inference[seat];
  for (int s = 0; s < kSuitSlots; ++s) exact[s] = -1;
  const bool longTerm = DeciderAtLeastProLongTerm();
  const Card* model = b.modelHand;
  const int places = ModelPlaces();
  const int lastPlain = Game().trumpSuit == kKreuz ? kPik : kKreuz;
  const Card lowestTrump = LowestTrumpCard(Game().trumpSuit, Game().kind);
  int e = FirstExpectedSuit();
  int g = 0;
  // open means a zero has been met that no later card of e has claimed; blocked means zeros before
  // e's first card may be e's too, so g may be too small; t means the lowest trump was met.
  bool open = false, blocked = false, t = false;
  for (int i = 0; i < places; ++i) {
    const Card c = model[i];
    if (c == 0) {
      open = true;
      ++g;
      continue;
    }
    const int s = EffectiveSuit(c);
    if (s == e) {
      open = false;
      if (ClosesSuit(c)) {
        if (!blocked && e < kSuitSlots) exact[e] = static_cast<int16_t>(g);
        blocked = false;
        ++e;
        g = 0;
      }
      continue;
    }
    const bool beforeKnown = i > 0 && model[i - 1] != 0;
    // No trump sorts below the lowest one, so zeros before it are plain cards, and they are the
    // last plain suit's if that one was expected.
    if (longTerm && s == kTrumpSuit && c == lowestTrump &&
        (IsCardPlayed(c, false) || IsFourPlayerGame() != 1)) {
      t = true;
      if (open && !blocked && e == lastPlain) exact[e] = static_cast<int16_t>(g);
      if (beforeKnown)
        for (int k = e + 1; k <= 3; ++k) exact[k] = 0;
    }
    // A void percentage of 100 for s settles the doubt: the zeros before c cannot be cards of s.
    if (open && !(longTerm && knowledge[seat].voidPercent[s] == 100)) {
      if (beforeKnown && longTerm) {
        open = false;
        blocked = false;
      } else {
        blocked = true;
      }
    } else {
      if (!blocked && e >= 0 && e < kSuitSlots) {
        exact[e] = static_cast<int16_t>(g);
        if (e + 1 < s) exact[e + 1] = 0;
      }
      blocked = false;
    }
    e = s;
    g = 0;
  }
  // Trumps sort last, so zeros at the end are trumps. A blocked start no longer matters once the
  // lowest trump was met.
  if (e == kTrumpSuit && exact[kTrumpSuit] == -1 && (!blocked || t)) exact[kTrumpSuit] = static_cast<int16_t>(g);
}

// If exactly one seat is unknown in a suit, it gets what the others leave: 12 cards in the deck, 6
// played and 2, 1 and 0 held elsewhere give 3. The other seats' counts are taken as they stand, so
// they must be read first.
void TrickBrain::CompleteExactCounts() {
  const GameChoice& g = Game();
  const int n = SeatCount();
  for (int s = 0; s < kSuitSlots; ++s) {
    int unknown = -1, unknownCount = 0, known = 0;
    for (int seat = 0; seat < n; ++seat) {
      const int v = inference[seat].exactCount[s];
      if (v == -1) {
        unknown = seat;
        ++unknownCount;
      } else {
        known += v;
      }
    }
    if (unknownCount != 1) continue;
    const int rest = SuitSizeInDeck(s, g.trumpSuit, g.kind) - known - PlayedCountOfSuit(s);
    // A contradictory model never yields a negative count, nor more cards
    // than a hand holds.
    const int most = CardsPerHand();
    inference[unknown].exactCount[s] = static_cast<int16_t>(rest < 0 ? 0 : rest > most ? most : rest);
  }
}

// h is g as it stood at e's last known card; zeros after that may belong to the next suit. Slot 0
// card, zero, slot 0 card, zero, slot 1 card gives g = 2 and h = 1, so the minimum is 1, or 2 if
// the long-term class sees slot 1 as 100 percent void.
void TrickBrain::ReadMinimumCounts(int seat, int16_t* minimum) const {
  const InferenceBlock& b = inference[seat];
  for (int s = 0; s < kSuitSlots; ++s) minimum[s] = -1;
  const bool longTerm = DeciderAtLeastProLongTerm();
  const Card* model = b.modelHand;
  const int places = ModelPlaces();
  const int highest = GameHasTrumps() ? kTrumpSuit : kKreuz;
  int e = FirstExpectedSuit();
  int g = 0, h = 0;
  for (int i = 0; i < places; ++i) {
    const Card c = model[i];
    if (c == 0) {
      ++g;
      continue;
    }
    const int s = EffectiveSuit(c);
    if (s == e) {
      h = g;
      if (ClosesSuit(c)) {
        if (e < kSuitSlots) minimum[e] = static_cast<int16_t>(g);
        ++e;
        g = h = 0;
      }
      continue;
    }
    if (s < e) continue;  // out of order: nothing to learn from it
    if (e < kSuitSlots) {
      if (s == e + 1) {
        minimum[e] = static_cast<int16_t>(longTerm && knowledge[seat].voidPercent[s] == 100 ? g : h);
      } else {
        bool between = true;
        for (int k = e + 1; k < s; ++k)
          if (k != Game().trumpSuit && knowledge[seat].voidPercent[k] < 60) between = false;
        if (between) minimum[e] = static_cast<int16_t>(h);
      }
    }
    e = s;
    g = h = 0;
  }
  if (e == highest) minimum[e] = static_cast<int16_t>(g);
}

// Doubtful zeros go to the suit before them and also to the suits skipped over, so the maxima of
// different suits overlap and must not be added up.
void TrickBrain::ReadMaximumCounts(int seat, int16_t* maximum) const {
  const InferenceBlock& b = inference[seat];
  for (int s = 0; s < kSuitSlots; ++s) maximum[s] = -1;
  const Card* model = b.modelHand;
  const int places = ModelPlaces();
  int e = FirstExpectedSuit();
  int g = 0, last = 0;
  for (int i = 0; i < places; ++i) {
    const Card c = model[i];
    if (c == 0) {
      ++g;
      continue;
    }
    const int s = EffectiveSuit(c);
    if (s == e) {
      last = i;
      if (ClosesSuit(c)) {
        if (e < kSuitSlots) maximum[e] = static_cast<int16_t>(g);
        ++e;
        g = 0;
      }
      continue;
    }
    if (s < e) continue;
    if (e < kSuitSlots) maximum[e] = static_cast<int16_t>(g);
    // A skipped suit gets the places between the last known card and this one: cards at places 2
    // and 5 leave 5 - 2 - 1 = 2.
    for (int k = e + 1; k < s; ++k) maximum[k] = static_cast<int16_t>(i - last - 1);
    e = s;
    last = i;
    g = 0;
  }
  for (int k = e; k < kSuitSlots; ++k)
    if (maximum[k] == -1) maximum[k] = static_cast<int16_t>(k == e ? g : CardsPerHand() - last - 1);
}

// Collects the conditions the readers use beyond the seat's own model and void percentages. A new
// condition in a reader has to be added here too, or the memo returns stale counts.
TrickBrain::CountsRules TrickBrain::CurrentCountsRules() const {
  CountsRules r;
  r.epoch = GameRulesEpoch();
  r.places = static_cast<int16_t>(ModelPlaces());
  r.cardsPerHand = static_cast<int16_t>(CardsPerHand());
  r.lowestTrump = LowestTrumpCard(Game().trumpSuit, Game().kind);
  r.playedAces = playedMasks[kRankAs];
  r.playedLowestTrump = static_cast<int16_t>(IsCardPlayed(r.lowestTrump, false));
  unsigned flags = 0;
  if (DeciderAtLeastProLongTerm()) flags |= 1u;
  if (SeatCount() == 3) flags |= 2u;
  if (IsFourPlayerGame() != 1) flags |= 4u;
  r.flags = static_cast<uint8_t>(flags);
  return r;
}

TrickBrain::SeatCountsMemo& TrickBrain::CountsMemoFor(int seat, const CountsRules& rules) {
  SeatCountsMemo& m = countsMemo_[seat];
  const InferenceBlock& b = inference[seat];
  uint8_t voids[kSuitSlots];
  for (int s = 0; s < kSuitSlots; ++s) {
    const int v = knowledge[seat].voidPercent[s];
    // The readers ask of a void percentage just whether it is 100 and whether it is below 60, so
    // three classes are enough: 70 to 80 keeps the memo, 99 to 100 empties it.
    voids[s] = static_cast<uint8_t>(v == 100 ? 2 : v < 60 ? 0 : 1);
  }
  if (!m.valid || !(m.rules == rules) || std::memcmp(m.model, b.modelHand, sizeof m.model) != 0 ||
      std::memcmp(m.voidClass, voids, sizeof m.voidClass) != 0) {
    m.valid = true;
    m.rules = rules;
    std::memcpy(m.model, b.modelHand, sizeof m.model);
    std::memcpy(m.voidClass, voids, sizeof m.voidClass);
    m.haveExact = m.haveMinimum = m.haveMaximum = false;
  }
  return m;
}

// The memo keeps the seat's own reading. Completion depends on the other seats and therefore
// changes the inference blocks alone.
void TrickBrain::InferExactCountsWith(int seat, SeatCountsMemo& memo) {
  if (!memo.haveExact) {
    ReadExactCounts(seat, memo.exact);
    memo.haveExact = true;
  }
  std::memcpy(inference[seat].exactCount, memo.exact, sizeof memo.exact);
  if ((memo.rules.flags & 1u) == 0) CompleteExactCounts();
}

void TrickBrain::InferMinimumCountsWith(int seat, SeatCountsMemo& memo) {
  if (!memo.haveMinimum) {
    ReadMinimumCounts(seat, memo.minimum);
    memo.haveMinimum = true;
  }
  std::memcpy(inference[seat].minCount, memo.minimum, sizeof memo.minimum);
}

// exactCount must be current, because where it is -1 the maximum becomes -1 too. The memo keeps
// the unfiltered maxima, since completion can change exactCount while the model stays the same.
void TrickBrain::InferMaximumCountsWith(int seat, SeatCountsMemo& memo) {
  if (!memo.haveMaximum) {
    ReadMaximumCounts(seat, memo.maximum);
    memo.haveMaximum = true;
  }
  InferenceBlock& b = inference[seat];
  for (int k = 0; k < kSuitSlots; ++k) b.maxCount[k] = b.exactCount[k] == -1 ? int16_t{-1} : memo.maximum[k];
}

void TrickBrain::InferExactCounts(int seat) {
  if (!ValidSeat(seat)) return;
  InferExactCountsWith(seat, CountsMemoFor(seat, CurrentCountsRules()));
}

void TrickBrain::InferMinimumCounts(int seat) {
  if (!ValidSeat(seat)) return;
  InferMinimumCountsWith(seat, CountsMemoFor(seat, CurrentCountsRules()));
}

void TrickBrain::InferMaximumCounts(int seat) {
  if (!ValidSeat(seat)) return;
  InferMaximumCountsWith(seat, CountsMemoFor(seat, CurrentCountsRules()));
}

void TrickBrain::InferSeatCounts(int seat) {
  if (!ValidSeat(seat)) return;
  InferSeatCountsWith(seat, CurrentCountsRules());
}

void TrickBrain::InferSeatCountsWith(int seat, const CountsRules& rules) {
  SeatCountsMemo& memo = CountsMemoFor(seat, rules);
  InferExactCountsWith(seat, memo);
  InferenceBlock& b = inference[seat];
  // If the known counts add up to the cards held, nothing is left for the unknown suits: 2,
  // unknown and 3 with 5 cards held become 2, 0 and 3. The other two readings are then not needed.
  if ((memo.rules.flags & 1u) != 0) {
    int sum = 0, held = 0;
    for (int s = 0; s < kSuitSlots; ++s) {
      if (b.exactCount[s] > 0) sum += b.exactCount[s];
      held += seats[seat].counts[s];
    }
    if (sum == held) {
      for (int s = 0; s < kSuitSlots; ++s) {
        const int16_t v = b.exactCount[s] < 1 ? 0 : b.exactCount[s];
        b.exactCount[s] = b.minCount[s] = b.maxCount[s] = v;
      }
      return;
    }
  }
  InferMinimumCountsWith(seat, memo);
  InferMaximumCountsWith(seat, memo);
}

// For the long-term class, a seat with unchanged inputs gets its stored counts back. The records
// hold counts from before completion, which is why completion runs after the loop on every call.
void TrickBrain::UpdateSuitInferences() {
  SuitCountModel& m = suitCountModel_;
  const int n = SeatCount();
  const CountsRules rules = CurrentCountsRules();
  // Here completion runs after each seat, so the counts also depend on other seats and cannot be
  // stored per seat.
  if ((rules.flags & 1u) == 0) {
    m.valid = false;
    for (int s = 0; s < n; ++s) InferSeatCountsWith(s, rules);
    return;
  }
  // The rules hold the lowest trump, whether it is out, the model places and
  // the hand size as they stand.
  const Card lowestTrump = rules.lowestTrump;
  const bool lowestTrumpPlayed = rules.playedLowestTrump != 0;
  const int places = rules.places;
  const int perHand = rules.cardsPerHand;
  if (!m.valid || m.epoch != GameRulesEpoch() || m.seats != n || m.places != places || m.cardsPerHand != perHand ||
      m.lowestTrump != lowestTrump) {
    for (auto& kept : m.seat) kept.valid = false;
    m.valid = true;
    m.epoch = GameRulesEpoch();
    m.seats = static_cast<int16_t>(n);
    m.places = static_cast<int16_t>(places);
    m.cardsPerHand = static_cast<int16_t>(perHand);
    m.lowestTrump = lowestTrump;
  }
  const int playedAsse = static_cast<uint16_t>(playedMasks[kRankAs]);
  for (int s = 0; s < n; ++s) {
    SuitCountModel::Seat& kept = m.seat[s];
    InferenceBlock& b = inference[s];
    const int16_t* voids = knowledge[s].voidPercent;
    const int16_t* counts = seats[s].counts;
    // Only the Asse and the lowest trump in the seat's own model are asked
    // whether they were played (the kept model's, which is the same).
    auto playedOf = [&](int asse, bool lowest) {
      return static_cast<int16_t>((playedAsse & asse) | (lowest && lowestTrumpPlayed ? 0x100 : 0));
    };
    if (kept.valid && std::memcmp(kept.model, b.modelHand, sizeof kept.model) == 0 &&
        kept.played == playedOf(kept.asse, kept.lowestTrump) &&
        std::memcmp(kept.voidPercent, voids, sizeof kept.voidPercent) == 0 &&
        std::memcmp(kept.counts, counts, sizeof kept.counts) == 0) {
      std::memcpy(b.exactCount, kept.exactCount, sizeof b.exactCount);
      std::memcpy(b.minCount, kept.minCount, sizeof b.minCount);
      std::memcpy(b.maxCount, kept.maxCount, sizeof b.maxCount);
      continue;
    }
    InferSeatCountsWith(s, rules);
    kept.valid = true;
    // In locals: the model's card bytes may alias the kept record's words.
    int asse = 0;
    bool holdsLowest = false;
    auto keepPlace = [&](Card c) {
      if (c != 0 && RankIndex(c) == kRankAs) asse |= 3 << (2 * RawSuit(c));
      holdsLowest |= c != 0 && c == lowestTrump;
    };
    if (places == kHandPlaces && std::endian::native == std::endian::little) {
      // The twelve places as one 8-byte and one 4-byte word: only the
      // places that may hold an As or the lowest trump are looked at.
      uint64_t front, back;
      hand_words::Load(b.modelHand, &front, &back);
      const uint64_t lowest = lowestTrump * hand_words::kOnes;
      // Marks lanes holding an As, known by three zero low bits, or the lowest trump, whose XOR
      // with the pattern is zero. Empty places are masked out, as their low bits are zero as well.
      auto wanted = [&](uint64_t w) {
        const uint64_t notAs = hand_words::NonZeroLanes(w & 0x0707070707070707ull);
        const uint64_t notLowest = hand_words::NonZeroLanes(w ^ lowest);
        return hand_words::NonZeroLanes(w) & ~(notAs & notLowest);
      };
      for (uint64_t w = wanted(front); w != 0; w &= w - 1) keepPlace(b.modelHand[std::countr_zero(w) >> 3]);
      for (uint64_t w = wanted(back); w != 0; w &= w - 1) keepPlace(b.modelHand[8 + (std::countr_zero(w) >> 3)]);
    } else {
      for (int i = 0; i < places; ++i) keepPlace(b.modelHand[i]);
    }
    kept.asse = static_cast<int16_t>(asse);
    kept.lowestTrump = holdsLowest;
    kept.played = playedOf(kept.asse, kept.lowestTrump);
    std::memcpy(kept.model, b.modelHand, sizeof kept.model);
    std::memcpy(kept.voidPercent, voids, sizeof kept.voidPercent);
    std::memcpy(kept.counts, counts, sizeof kept.counts);
    std::memcpy(kept.exactCount, b.exactCount, sizeof b.exactCount);
    std::memcpy(kept.minCount, b.minCount, sizeof b.minCount);
    std::memcpy(kept.maxCount, b.maxCount, sizeof b.maxCount);
  }
  CompleteExactCounts();
}

// Returns whether each listed opponent is less than 35 percent likely void, which is also true if
// none is listed. Unknown parties or a bad suit give false, with count -1 and any true, so callers
// can tell this from a real no.
bool TrickBrain::OpponentsLikelyHoldSuit(int* count, bool* any, int suit) const {
  *count = -1;
  *any = true;
  if (!ArePartiesKnown() || suit < 0 || suit >= kSuitSlots) return false;
  const int d = decidingSeat;
  int n = ValidSeat(d) && seats[d].counts[suit] > 0 ? 1 : 0;
  for (int i = 0; i < kMaxSeats; ++i)
    if (i != d && knowledge[i].voidPercent[suit] < 35) ++n;
  *count = n;
  bool some = false, all = true;
  for (int16_t o : opponents) {
    if (!ValidSeat(o)) continue;
    if (knowledge[o].voidPercent[suit] < 35) some = true;
    else all = false;
  }
  *any = some;
  return all;
}

// Counts the zeros from the top down to the first known card below class 3. They count only if a
// known trump is met: zero, class 3 trump, zero, class 2 trump gives 2, but zero and then a plain
// card gives 0.
int TrickBrain::CardsAboveKnownTrumps(int seat) const {
  if (!ValidSeat(seat)) return 0;
  const Card* model = inference[seat].modelHand;
  int count = 0;
  bool trumpMet = false;
  for (int i = ModelPlaces() - 1; i >= 0; --i) {
    const Card c = model[i];
    if (c == 0) {
      ++count;
      continue;
    }
    if (!IsTrump(c)) return trumpMet ? count : 0;
    if (CardClassForGame(c) == 3) {
      trumpMet = true;
      continue;
    }
    return count;
  }
  return 0;
}

// Trump has bit 32 in voidBits, not 1 << suit. The percentage is taken by size, so -40 counts like
// 40.
bool TrickBrain::ProbablyVoid(int seat, int suit) const {
  if (!ValidSeat(seat) || suit < 0 || suit >= kSuitSlots) return false;
  const KnowledgeRecord& k = knowledge[seat];
  const int bit = suit == kTrumpSuit ? 32 : 1 << suit;
  return (k.voidBits & bit) != 0 || std::abs(k.voidPercent[suit]) >= 35;
}

}  // namespace brain
