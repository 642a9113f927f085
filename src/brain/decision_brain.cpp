/*
 * Answers the questions a seat asks while choosing a card: who wins the trick so far, which cards
 * and points are still out, how many trump tricks a hand is worth, and who plays with whom. The
 * counts rest on the played masks, which hold two bits per suit for each rank, set against the
 * hand in the seat records. The trick winner and played trump count are memoized under their
 * inputs and the rules epoch, so a change of rules must move that epoch. Party questions start
 * from the party table and fill its gaps from the deciding seat's opinions, so their answers
 * depend on which seat is deciding.
 */
#include "brain/decision_brain.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace brain {
namespace {

constexpr uint32_t FourSeatKind(uint32_t kind) { return kind & kGameKindBits; }

// Either bit of the pair may stand for a single played copy, so 1 and 2 both count as one and 3 as
// two. For suit 2 the pair is bits 4 and 5: a mask of 0x30 gives 2, 0x20 gives 1.
int CopiesInMask(int mask, int suit) {
  const int bits = (mask >> (2 * suit)) & 3;
  return bits == 3 ? 2 : bits != 0 ? 1 : 0;
}

// A rank index doubles as the position in the suit except for the As, which has its own position
// constant.
constexpr Card CardOfRank(int suit, int rankIndex) {
  return MakeCard(suit, rankIndex == kRankAs ? kPosAs : rankIndex);
}

}  // namespace

// Takes one card out of the highest non-empty counter and returns its points. With no aces and two
// tens it returns 10 and leaves one ten; with all three counters at zero it returns 2 and changes
// nothing, so a caller can go on asking.
int PopHighestCardValue(int* aces, int* tens, int* kings) {
  if (*aces > 0) return --*aces, 11;
  if (*tens > 0) return --*tens, 10;
  if (*kings > 0) return --*kings, 4;
  return 2;
}

void DecisionBrain::AssignDecision(const DecisionBrain& source) {
  AssignCore(source);
  partyListGuard = source.partyListGuard;
}

// ---- trick so far ----

Card DecisionBrain::TrickWinningCard() const {
  // All the seats' trick cards fit one 64-bit word, so the memo test compares them at once. The
  // remaining key fields are the other inputs of the computation; a new input to
  // ComputeTrickWinningCard has to join the key too, or a stale card is returned.
  static_assert(sizeof trickCards == sizeof(uint64_t));
  uint64_t cards;
  std::memcpy(&cards, trickCards, sizeof cards);
  TrickWinnerMemo& m = trickWinnerMemo_;
  const uint32_t epoch = GameRulesEpoch();
  if (m.valid && m.cards == cards && m.epoch == epoch && m.leader == leader && m.decidingSeat == decidingSeat &&
      m.sauHolder == sauHolder && m.supersauHolder == supersauHolder)
    return m.card;
  m.card = ComputeTrickWinningCard();
  m.cards = cards;
  m.epoch = epoch;
  m.leader = leader;
  m.decidingSeat = decidingSeat;
  m.sauHolder = sauHolder;
  m.supersauHolder = supersauHolder;
  m.valid = true;
  return m.card;
}

// Gathers the cards in playing order from the leader up to, but not including, the deciding seat.
// Returns 0 when the leader is no seat or nothing lies yet, as when the deciding seat leads.
Card DecisionBrain::ComputeTrickWinningCard() const {
  const int n = SeatCount();
  if (!ValidSeat(leader)) return 0;
  Card cards[kMaxSeats];
  int count = 0;
  // The step limit ends the walk after one round even if the deciding seat is never met.
  for (int i = leader, step = 0; step < n && i != decidingSeat; i = NextSeat(i), ++step) {
    const Card c = static_cast<Card>(trickCards[i]);
    if (c) cards[count++] = c;
  }
  if (count == 0) return 0;
  bool anyTrump = false;
  for (int i = 0; i < count; ++i) anyTrump = anyTrump || IsTrump(cards[i]);
  if (anyTrump) {
    Card best = 0;
    for (int i = 0; i < count; ++i)
      if (IsTrump(cards[i])) best = best ? HigherCard(best, cards[i]) : cards[i];
    return best;
  }
  // Without a trump the first card sets the suit, and other suits cannot win. The strict
  // comparison leaves the earlier of two equal cards in front, which matters with two copies in
  // the deck.
  Card best = cards[0];
  for (int i = 1; i < count; ++i)
    if (EffectiveSuit(cards[i]) == EffectiveSuit(best) && cards[i] > best) best = cards[i];
  return best;
}

// Unlike TrickWinningCard, this ignores a trump laid on a plain lead: if a plain suit was led and
// then trumped, the result is still the best card of the led suit. Only a trump lead lets trumps
// compete.
Card DecisionBrain::BestCardOfLedSuit() const {
  if (!ValidSeat(leader)) return 0;
  const Card lead = static_cast<Card>(trickCards[leader]);
  if (!lead) return 0;
  const int n = SeatCount();
  Card best = lead;
  const bool trumpLead = IsTrump(lead);
  const int ledSuit = EffectiveSuit(lead);
  for (int i = NextSeat(leader), step = 1; step < n && i != decidingSeat; i = NextSeat(i), ++step) {
    const Card c = static_cast<Card>(trickCards[i]);
    if (!c) continue;
    if (trumpLead) {
      if (IsTrump(c)) best = HigherCard(best, c);
    } else if (!IsTrump(c) && EffectiveSuit(c) == ledSuit && c > best) {
      best = c;
    }
  }
  return best;
}

// Asks whether the deciding seat can legally win over x. A seat that is void in x's suit needs a
// trump, and is lost if x is itself a trump; otherwise it must follow, and its top card of that
// suit decides.
bool DecisionBrain::CanBeatCard(Card x) const {
  if (!ValidSeat(decidingSeat) || !x) return false;
  const SeatRecord& d = seats[decidingSeat];
  const int e = EffectiveSuit(x);
  if (e < 0 || e >= kSuitSlots) return false;  // no card code of this game (an opened file's)
  if (d.counts[e] == 0) return e == kTrumpSuit ? false : d.counts[kTrumpSuit] > 0;
  // Taking the last place of the suit as the top card relies on the hand being sorted upward
  // within each suit.
  const int last = SuitLastIndex(decidingSeat, e);
  if (last < 0 || last >= kHandPlaces) return false;
  Card top = d.hand[last];
  // An equal card played later does not win in a plain suit, so the comparison is strict.
  if (e != kTrumpSuit) return x < top;
  // For the holder recorded in sauHolder the Karo As outranks the card at the last place, so it is
  // looked for in the whole hand.
  if (sauHolder == decidingSeat) {
    for (int i = 0; i < kHandPlaces; ++i)
      if (d.hand[i] == kKaroAs) top = kKaroAs;
  }
  return !CardBeats(x, top);
}

// Copies of a card already played, and those a seat holds.
namespace {
int PlayedCopies(const int16_t* masks, Card c) { return CopiesInMask(masks[RankIndex(c)], RawSuit(c)); }
int HeldCopies(const SeatRecord& r, Card c) {
  int n = 0;
  for (Card h : r.hand) n += h == c;
  return n;
}
}  // namespace

// Counts the copies ranking above x that are neither played nor in the seat's own hand. A trump x
// collects the special cards first, then the listed trump ranks from the top down; an x of no
// listed rank then adds the higher cards of its own suit.
int DecisionBrain::CountHigherCardsOut(int seat, Card x) const {
  if (!ValidSeat(seat) || !IsValidCard(x)) return 0;
  const SeatRecord& r = seats[seat];
  const int copies = IsDoubleDeck() ? 2 : 1;
  // Copies of each card code in the hand, counted at the first need.
  uint8_t held[33];
  bool counted = false;
  auto out = [&](Card c) {
    if (!counted) {
      std::memset(held, 0, sizeof held);
      for (Card h : r.hand)
        if (h <= 32) ++held[h];
      counted = true;
    }
    // In a double deck with one copy played and one in the hand, 2 - 1 - 1 leaves 0. The floor at
    // 0 keeps masks and hand that disagree from lowering the other cards' sum.
    const int n = copies - PlayedCopies(playedMasks, c) - (c <= 32 ? held[c] : HeldCopies(r, c));
    return n > 0 ? n : 0;
  };
  int n = 0;
  const bool listedX = CurrentTrumpRank(RankIndex(x));
  if (IsTrump(x)) {
    if (SupersauHolderRecorded()) {
      if (x == SupersauCard()) return 0;
      n += out(SupersauCard());
    }
    if (SauHolderRecorded()) {
      if (x == kKaroAs) return n;
      n += out(kKaroAs);
    }
    if (!(x == kHerzTen && herzTenRule_)) {
      if (herzTenRule_ && (RawSuit(x) == Game().trumpSuit || listedX)) n += out(kHerzTen);
      // The list runs from the highest rank down, so each rank met before x's own counts in all
      // suits. At x's own rank only the suits above it count, and the search stops there.
      for (int i = 0; i < currentRanks_.count; ++i) {
        const int rank = currentRanks_.ranks[i];
        if (rank == RankIndex(x)) {
          for (int s = RawSuit(x) + 1; s <= kKreuz; ++s) n += out(CardOfRank(s, rank));
          break;
        }
        for (int s = kKaro; s <= kKreuz; ++s) n += out(CardOfRank(s, rank));
      }
    }
  }
  if (!listedX) {
    const int suit = RawSuit(x);
    // The seat's own higher cards are not yet taken off in this loop; the walk through the hand
    // below does that. Listed ranks and the Herz 10 under its rule are skipped because they rank
    // as trumps, not by their place in the suit.
    for (int pos = Position(x) + 1; pos <= kPosAs; ++pos) {
      const Card c = MakeCard(suit, pos);
      if (CurrentTrumpRank(RankIndex(c)) || (c == kHerzTen && herzTenRule_)) continue;
      n += copies - PlayedCopies(playedMasks, c);
    }
    const int e = EffectiveSuit(x);
    // Suit counts out of step with the hand (an opened file's) give no place
    // before the hand's first.
    const int first = SuitFirstIndex(seat, e);
    for (int i = first < 0 ? 0 : first; i < first + r.counts[e] && i < kHandPlaces; ++i) {
      const Card c = r.hand[i];
      // Stopping here relies on the listed ranks lying behind the plain cards within the suit's
      // block of the hand.
      if (CurrentTrumpRank(RankIndex(c))) break;
      if (RawSuit(c) == suit && Position(c) > Position(x)) --n;
    }
  }
  return n < 0 ? 0 : n;
}

namespace {
// Four 16-bit lanes of the played masks at a time: lane i of kLanes[n] is
// all ones when bit i of n is set (built through the masks' own layout).
struct LaneMasks {
  uint64_t lanes[16];
  LaneMasks() {
    for (unsigned n = 0; n < 16; ++n) {
      uint16_t words[4];
      for (unsigned i = 0; i < 4; ++i) words[i] = (n >> i) & 1u ? 0xFFFFu : 0u;
      std::memcpy(&lanes[n], words, sizeof words);
    }
  }
};
const LaneMasks kLanes;
// Copying through a 16-bit array puts the value in the same lanes the played masks occupy,
// whatever the byte order.
uint64_t EveryLane(uint16_t value) {
  const uint16_t words[4] = {value, value, value, value};
  uint64_t v;
  std::memcpy(&v, words, sizeof v);
  return v;
}
const uint64_t kLaneOnes = EveryLane(1);
}  // namespace

// Counts played cards of one suit without those that rank as trumps. Any suit outside 0 to 3, the
// trump slot included, gives 0.
int DecisionBrain::PlayedCountOfPlainSuit(int s) const {
  if (s < 0 || s > 3) return 0;
  const bool skatTable = SeatCount() == 3;
  // The ranks that are trumps (and the Herz 10 under its rule) are left out.
  unsigned skip = skatTable || FourSeatKind(Game().kind) != 0 ? currentRankBits_ : 0u;
  if (herzTenRule_ && s == kHerz) skip |= 1u << kRankTen;
  // A suit's copy group of a rank is 0, 1 or both bits: its copies are its
  // bit count. The eight ranks' groups are counted four at a time.
  static_assert(sizeof playedMasks == 2 * sizeof(uint64_t));
  uint64_t low, high;
  std::memcpy(&low, playedMasks, sizeof low);
  std::memcpy(&high, playedMasks + 4, sizeof high);
  // Shifting the whole word also pulls bits of a neighbouring lane into the top of each lane. That
  // does no harm, since only the two lowest bits of a lane are read afterwards; with shifts up to
  // 6 those still come from the lane itself.
  const unsigned shift = 2u * static_cast<unsigned>(s);
  low = (low >> shift) & kLanes.lanes[~skip & 0xFu];
  high = (high >> shift) & kLanes.lanes[(~skip >> 4) & 0xFu];
  // Adds the two copy bits of each rank lane by lane: a pair of 3 gives 1 + 1 = 2. A lane sums two
  // ranks and so reaches at most 4, which cannot carry into the next lane.
  const uint64_t copies = (low & kLaneOnes) + ((low >> 1) & kLaneOnes) + (high & kLaneOnes) + ((high >> 1) & kLaneOnes);
  uint16_t lanes[4];
  std::memcpy(lanes, &copies, sizeof lanes);
  return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

// Memoized on the played masks and the rules epoch, the inputs that decide the count, so it can be
// asked repeatedly between two cards.
int DecisionBrain::PlayedTrumpCount() const {
  uint64_t masks[2];
  PlayedMaskWords(masks);
  PlayedTrumpsMemo& m = playedTrumpsMemo_;
  const uint32_t epoch = GameRulesEpoch();
  if (m.valid && m.masks[0] == masks[0] && m.masks[1] == masks[1] && m.epoch == epoch) return m.count;
  m.count = CountPlayedTrumps();
  m.masks[0] = masks[0];
  m.masks[1] = masks[1];
  m.epoch = epoch;
  m.valid = true;
  return m.count;
}

int DecisionBrain::CountPlayedTrumps() const {
  // Every suit's copies of a trump rank: the bits of its low byte (a copy
  // group is 0, 1 or both bits).
  int n = PlayedTrumpRankBits();
  const int trump = Game().trumpSuit;
  const bool trumpSuitGame = trump >= 0 && trump <= 3 &&
                             (IsFourPlayerGame() == 0 ? (Game().kind & kSkatKindMask) == kSkatSuit : true);
  // The plain count leaves the listed trump ranks out, so a trump-suit card of such a rank is not
  // added a second time here.
  if (trumpSuitGame) n += PlayedCountOfPlainSuit(trump);
  if (herzTenRule_ && trump != kHerz) n += CopiesInMask(playedMasks[kRankTen], kHerz);
  return n;
}

// The trump slot and the trump suit itself both mean all trumps, including those whose printed
// suit differs.
int DecisionBrain::PlayedCountOfSuit(int suit) const {
  if (suit == kTrumpSuit || suit == Game().trumpSuit) return PlayedTrumpCount();
  return PlayedCountOfPlainSuit(suit);
}

// Deck size less the played cards and the deciding seat's own gives what the other seats can still
// hold. The suit must be a valid slot of the counts array. Without a valid deciding seat nothing
// is taken off for a hand.
int DecisionBrain::OutstandingCountOfSuit(int suit) const {
  const int own = ValidSeat(decidingSeat) ? seats[decidingSeat].counts[suit] : 0;
  const int n = SuitSizeInDeck(suit, Game().trumpSuit, Game().kind) - PlayedCountOfSuit(suit) - own;
  return n < 0 ? 0 : n;
}

// With both set, two played copies are required; otherwise one is enough.
bool DecisionBrain::IsCardPlayed(Card code, bool both) const {
  if (!IsValidCard(code)) return false;
  return PlayedCopies(playedMasks, code) >= (both ? 2 : 1);
}

// Counts the suits, apart from the excluded one, in which the given counts are zero. Once the seat
// has played, or the first trick is over, a suit of which three or more cards are gone no longer
// counts; before that the played cards are not looked at.
int DecisionBrain::CountPossibleVoids(const int16_t* counts, int excludedSuit, int seat) const {
  int n = 0;
  const bool started = trickNumber > 1 || (ValidSeat(seat) && trickCards[seat] != 0);
  for (int s = 0; s < 4; ++s) {
    if (s == excludedSuit || counts[s] != 0) continue;
    if (started && PlayedCountOfSuit(s) > 2) continue;
    ++n;
  }
  return n;
}

// With all set, every seat's card counts. Otherwise the sum covers the cards before the deciding
// seat, the same stretch that ComputeTrickWinningCard looks at.
int DecisionBrain::TrickPoints(bool all) const {
  int points = 0;
  const int n = SeatCount();
  if (all) {
    for (int s = 0; s < n; ++s) points += CardPoints(static_cast<Card>(trickCards[s]));
    return points;
  }
  if (!ValidSeat(leader)) return 0;
  for (int i = leader, step = 0; step < n && i != decidingSeat; i = NextSeat(i), ++step)
    points += CardPoints(static_cast<Card>(trickCards[i]));
  return points;
}

// Sums the points of a suit's plain cards that are not yet played, less those in the seat's hand;
// an invalid seat takes nothing off. With two copies, none played, and Bube and Dame as trumps,
// the sum is 2 * (11 + 10 + 4) = 50, and a held As makes it 39.
int DecisionBrain::OutstandingPointsOfSuit(int s, int seat) const {
  if (s < 0 || s > 3) return 0;
  const int copies = IsDoubleDeck() ? 2 : 1;
  int points = 0;
  // Starting at the Bube is enough, since the lower ranks carry no points.
  for (int pos = kPosBube; pos <= kPosAs; ++pos) {
    const Card c = MakeCard(s, pos);
    if (IsTrump(c)) continue;
    points += (copies - PlayedCopies(playedMasks, c)) * CardPoints(c);
  }
  if (ValidSeat(seat)) {
    const SeatRecord& r = seats[seat];
    for (Card c : r.hand)
      if (c && EffectiveSuit(c) == s) points -= CardPoints(c);
  }
  return points;
}

// In a hand ordered by suit slot this is also the place of the suit's first card: counts 3, 0, 4
// give 3 for slot 2.
int DecisionBrain::CountCardsBeforeSuit(const SeatRecord& record, int suit) const {
  int n = 0;
  for (int e = 0; e < suit && e < kSuitSlots; ++e) n += record.counts[e];
  return n;
}

bool DecisionBrain::IsKindPredicate(uint32_t kind) const {
  const uint32_t k = FourSeatKind(kind);
  // The value 0x10000 is compared with the whole kind word, before masking. Among the masked kinds
  // 0, 1 and 0x2000 fall outside the range, and IsSoloGame takes its answer from here.
  return kind == 0x10000 || (k > 1 && k < 0x2000);
}

// Cards of the four plain suits that are not sure tricks; trumps in their own slot stay out. Four
// cards with one sure trick and three with two give a surplus of 4 and a total of 7. The total
// pointer may be null.
int DecisionBrain::PlainCardSurplus(int seat, int* total) const {
  int surplus = 0, plain = 0;
  if (ValidSeat(seat)) {
    const SeatRecord& r = seats[seat];
    for (int s = 0; s < 4; ++s) {
      surplus += r.counts[s] - r.evaluations[s].sureTricks;
      plain += r.counts[s];
    }
  }
  if (total) *total = plain;
  return surplus;
}

bool DecisionBrain::IsSoloGame() const { return IsKindPredicate(Game().kind); }

bool DecisionBrain::IsUnresolvedHochzeit() const { return Game().kind == kKindHochzeit && hochzeitWord == 0; }

bool DecisionBrain::GameHasTrumps() const {
  if (IsFourPlayerGame() == 0) return (Game().kind & kSkatKindMask) != kSkatNull;
  return FourSeatKind(Game().kind) != 128;
}

// Where a whole suit takes part in the trumps, the trump slot already holds the count. Where only
// ranks are trumps, the counts of exactly those ranks are added; a kind without trumps gives 0.
int DecisionBrain::TrumpRankCount(const SeatRecord& r, uint32_t kind) const {
  if (IsFourPlayerGame() == 0) {
    switch (kind & kSkatKindMask) {
      case kSkatSuit: return r.counts[kTrumpSuit];
      case kSkatGrand: case kSkatRamsch: return r.rankCounts[kMaskBube];
      default: return 0;
    }
  }
  switch (FourSeatKind(kind)) {
    case 0: case 1: case 2: case 4: case 32: case 64: case 0x2000: case 0x20000: return r.counts[kTrumpSuit];
    case 8: return r.rankCounts[kMaskBube];
    case 16: return r.rankCounts[kMaskDame];
    case 256: return r.rankCounts[kMaskKoenig] + r.rankCounts[kMaskBube];
    case 512: case 1024: return r.rankCounts[kMaskDame] + r.rankCounts[kMaskBube];
    case 2048: return r.rankCounts[kMaskKoenig];
    case 4096: return r.rankCounts[kMaskDame] + r.rankCounts[kMaskKoenig] + r.rankCounts[kMaskBube];
    default: return 0;
  }
}

// ---- trump tricks of the hand evaluation ----

int DecisionBrain::TrumpDraws(int o, bool big, int kind) {
  const bool kept = o >= 0 && o < 16 && kind >= 0 && kind < 64;
  // Zero marks an empty place, so results are stored one higher. The table is not keyed on the
  // rules epoch, so the outcome must depend on these three arguments alone.
  if (kept && trumpDraws_[big][o][kind] != 0) return trumpDraws_[big][o][kind] - 1;
  int r = o + 1;
  for (int m = o / 3; m <= o; ++m) {
    const float p = SplitPercent(o, m);
    const bool pass = big ? ExceedsStyleThreshold(kind, p, 70, 75, 80, 85)
                          : ExceedsStyleThreshold(kind, p, 62, 67, 70, 75);
    if (pass) {
      r = m;
      break;
    }
  }
  if (kept) trumpDraws_[big][o][kind] = static_cast<int8_t>(r + 1);
  return r;
}

// Estimates the trump tricks of a hand: sure ones, likely ones, the number of trumps held and the
// rounds needed to draw the rest. Own trumps are matched from the top against the full trump order
// until as many are counted as there are rounds. All four outputs stay 0 for an invalid seat or
// when no trump is left anywhere.
void DecisionBrain::CountTrumpTricks(int seat, int* sureOut, int* likelyOut, int* ownOut, int* drawsOut) {
  *sureOut = *likelyOut = *ownOut = *drawsOut = 0;
  if (!ValidSeat(seat)) return;
  const SeatRecord& rec = seats[seat];
  const GameChoice& g = Game();
  const int own = TrumpRankCount(rec, g.kind);
  const int deckTrumps = SuitSizeInDeck(kTrumpSuit, g.trumpSuit, g.kind);
  int o = deckTrumps - PlayedTrumpCount() - own;
  if (o < 0) o = 0;
  if (o == 0 && own == 0) return;
  // With an announcement from the partner, two fewer trumps are reckoned against the seat, so 7
  // outstanding become 5 and the drawing estimate gets shorter.
  if (o > 5 && DeciderAtLeastProLongTerm() && !IsSoloGame() && PartnerAnnouncement(seat) >= 0) o -= 2;

  const int kind = rec.seatKind;
  int r;
  if (o / 3 == 0) {
    r = (o == 1 || o == 2) ? 1 : 0;
  } else {
    r = TrumpDraws(o, deckTrumps >= 8 * MaskBitsPerSuit(), kind);
  }

  int sure = 0, likely = 0, counted = 0;
  // Set once a higher or equal trump may still be in another hand. From then on held trumps add to
  // the likely tricks but no longer to the sure ones.
  bool broken = false;
  const int copies = IsDoubleDeck() ? 2 : 1;
  auto played = [&](Card c) { return CopiesInMask(playedMasks[RankIndex(c)], RawSuit(c)); };
  // Copies of each card code in the hand, counted once (only the counting
  // with trumps out asks).
  uint8_t heldCopies[33] = {};
  auto held = [&](Card c) -> int { return c <= 32 ? heldCopies[c] : 0; };
  if (o == 0) {
    sure = own;
  } else {
    for (Card h : rec.hand)
      if (h <= 32) ++heldCopies[h];
    const bool otherSide = [&] {
      return SauHolderRecorded() && ValidSeat(sauHolder) && seats[sauHolder].partyFlag != rec.partyFlag;
    }();
    if (otherSide && played(kKaroAs) == 1) broken = true, --likely;
    if (SupersauHolderRecorded() && ValidSeat(supersauHolder) &&
        seats[supersauHolder].partyFlag != rec.partyFlag && played(SupersauCard()) == 1)
      broken = true, --likely;
    if (herzTenRule_) {
      const int h = held(kHerzTen);
      const int p = played(kHerzTen);
      // Held copies come first, then those neither held nor played. With one held and one out, the
      // first pass makes sure and likely 1. The second then lowers sure to 0 if the second Herz 10
      // wins, or else likely to 0.
      for (int copy = 0; copy < copies && counted < r; ++copy) {
        if (copy < h) {
          if (!broken) ++sure;
          ++likely;
          ++counted;
        } else if (copy - h < copies - h - p) {
          broken = true;
          if (SecondHerzTenWins()) --sure;
          else --likely;
        }
      }
    }
    for (int i = 0; i < currentRanks_.count && counted < r; ++i) {
      for (int s = kKreuz; s >= kKaro && counted < r; --s) {
        const Card c = CardOfRank(s, currentRanks_.ranks[i]);
        const int h = held(c);
        int p = played(c);
        // In a normal Doppelkopf game the other Kreuz Dame belongs to the partner, so it is
        // treated as played and does not count against the seat.
        if (c == kKreuzDame && !IsSoloGame() && h >= 1 && copies == 2) p = copies - h;
        if (h >= 2) {
          if (!broken) sure += 2;
          likely += 2;
          counted += 2;
        } else if (h == 1) {
          if (!broken) ++sure;
          ++likely;
          ++counted;
          // A single copy still scores as sure when nothing above it is out, but its twin in
          // another hand ends the run of sure tricks for the cards below. This can leave likely
          // under sure until the correction near the end.
          if (copies == 2 && p == 0) {
            if (sure < 2 || broken) --likely;
            broken = true;
          }
        } else if (p < copies) {
          broken = true;
          likely -= copies - p;
        }
      }
    }
    const int trump = g.trumpSuit;
    const bool trumpSuitGame = trump >= 0 && trump <= 3 &&
                               (IsFourPlayerGame() == 0 ? (g.kind & kSkatKindMask) == kSkatSuit
                                                        : FourSeatKind(g.kind) != 0);
    if (trumpSuitGame) {
      // The seat's plain trump-suit cards from its highest, against the
      // expected order As, 10, Koenig, Dame, Bube, 9, ...
      // From the highest position down, each as often as the hand holds it
      // (the hand's held copies are the cards of its places).
      Card mine[kHandPlaces];
      int mineCount = 0;
      for (int pos = kPosAs; pos >= kPos7; --pos) {
        const Card c = MakeCard(trump, pos);
        if (CurrentTrumpRank(RankIndex(c)) || (c == kHerzTen && herzTenRule_)) continue;
        for (int k = heldCopies[c]; k > 0 && mineCount < kHandPlaces; --k) mine[mineCount++] = c;
      }
      int next = 0;
      const int lowestPosition = LowestRankInDeck();
      for (int pos = kPosAs; pos >= lowestPosition && next < mineCount && counted <= r; --pos) {
        const Card expected = MakeCard(trump, pos);
        if (CurrentTrumpRank(RankIndex(expected)) || (expected == kHerzTen && herzTenRule_)) continue;
        // Walks the suit copy by copy beside the seat's own cards, which lie in the same
        // descending order. A card the seat lacks counts against it only if that copy is not yet
        // played. Holding the 10 with both As out lowers likely twice before the 10 is counted.
        for (int copy = 0; copy < copies && next < mineCount && counted <= r; ++copy) {
          if (mine[next] == expected) {
            if (!broken) ++sure;
            ++likely;
            ++counted;
            ++next;
          } else if (played(expected) <= copy) {
            if (sure < 2 || broken) --likely;
            broken = true;
          }
        }
      }
    }
  }
  if (sure < r) {
    const bool solo = IsSoloGame();
    // A hand with at least three sure tricks but a gap of two or more gets part of that gap as
    // likely tricks, the share depending on the playing style. With sure and likely 3 and 7
    // rounds, style 0 adds 4 / 2 = 2, while a style above 1 adds 4 / 3 = 1 outside a solo.
    if (sure > 2 && r - sure > 1 && r - likely > 1) {
      const int style = kind >= 1 ? (kind - 1) % 5 : -1;
      if (sure == likely) {
        if (style == 0) likely += (r - sure) / 2;
        else if (style == 1) likely += (r - sure) / (solo ? 3 : 2);
        else likely += (r - sure) / (solo ? 4 : 3);
      } else if (sure == likely + 1) {
        likely += (r - sure) / (solo ? 4 : 3);
      }
    }
    if (likely < sure) likely = sure;
    // Trumps beyond the drawing rounds are added as tricks, since the others should have none left
    // by then. With likely 3, 9 trumps and 5 rounds the result is 7.
    if (own > counted) likely = likely + own - r;
  } else {
    likely = own;
  }
  *sureOut = sure;
  *likelyOut = likely;
  *ownOut = own;
  *drawsOut = r;
}

// Estimates the points the seat's trumps bring in, from the results of CountTrumpTricks and the
// trumps still out.
int DecisionBrain::EstimateTrumpPoints(int likely, int trumpCount, int draws, int seat) {
  const GameChoice& g = Game();
  int o = SuitSizeInDeck(kTrumpSuit, g.trumpSuit, g.kind) - trumpCount - PlayedTrumpCount();
  // Each trick can draw at most three trumps from the others, so few likely tricks cap the
  // outstanding trumps that count: 2 tricks with 12 out leave 6.
  if (likely < o / 3) o = 3 * likely;
  switch (FourSeatKind(g.kind)) {
    // When only ranks are trumps, each one counts with a flat value: 2 as for a Bube, 3 as for a
    // Dame, 4 as for a Koenig. Mixed kinds use one of these values for all their trumps.
    case 8: case 256: case 1024: return (likely + o) * 2;
    case 16: case 512: case 4096: return (likely + o) * 3;
    case 2048: return (likely + o) * 4;
    case 0: case 1: case 2: case 4: case 32: case 64: case 0x2000: case 0x20000: break;
    default: return 0;
  }
  int v = 2 * o;
  const bool solo = IsSoloGame();
  if (draws < likely) {
    int fullPlayed = 0;
    for (int s = 0; s < 4; ++s) {
      const Card as = MakeCard(s, kPosAs);
      const Card ten = MakeCard(s, kPosTen);
      if (IsTrump(as)) fullPlayed += CopiesInMask(playedMasks[kRankAs], s);
      if (IsTrump(ten)) fullPlayed += CopiesInMask(playedMasks[kRankTen], s);
    }
    // With more likely tricks than drawing rounds, the trump As and 10 cards are expected to fall:
    // 40 points, less 10 for each one already played. With 12 trumps out and two such cards gone
    // this gives 24 + 40 - 20 = 44.
    v = v + 40 - 10 * fullPlayed;
  } else if ((solo ? trumpCount > draws + 2 : trumpCount > draws) && draws / 3 < (solo ? likely + 2 : likely)) {
    // Here the estimate from the outstanding trumps is dropped and the seat's own high trumps
    // count instead.
    v = 0;
    // The Herz 10 is left to the Herz 10 rule below only while that rule
    // makes it a trump; in a Herz game without it, it is the trump suit's 10.
    if (ValidSeat(seat))
      for (Card c : seats[seat].hand)
        if (c && IsTrump(c) && (RankIndex(c) == kRankAs || RankIndex(c) == kRankTen) &&
            !(c == kHerzTen && herzTenRule_))
          v += CardPoints(c);
  }
  if (herzTenRule_ && ValidSeat(seat))
    for (Card c : seats[seat].hand)
      if (c == kHerzTen) v += CardPoints(c);
  return v;
}

// ---- party table and opinions ----

void DecisionBrain::AdjustOpinion(int observer, int about, int delta) {
  if (!ValidSeat(observer) || !ValidSeat(about)) return;
  int16_t& op = seats[observer].opinions[about];
  if (op == 100 || op == -100) return;
  int v = op + delta;
  if (v > 95) v = 95;
  if (v < -95) v = -95;
  op = static_cast<int16_t>(v);
}

// A value stronger than the present opinion in its direction replaces it; a weaker one still
// confirms it by a step of 10. An opinion of 40 told 20 becomes 50, and told 60 becomes 60.
void DecisionBrain::SetOpinion(int observer, int about, int value) {
  if (!ValidSeat(observer) || !ValidSeat(about)) return;
  int16_t* ops = seats[observer].opinions;
  int16_t& op = ops[about];
  if (op != 100 && op != -100) {
    if (value < 0) {
      if (value < op) op = static_cast<int16_t>(value);
      else AdjustOpinion(observer, about, -10);
    } else {
      if (value > op) op = static_cast<int16_t>(value);
      else AdjustOpinion(observer, about, 10);
    }
  }
  const int n = SeatCount();
  int certainPartners = 0, certainOpponents = 0;
  for (int i = 0; i < n; ++i) {
    certainPartners += ops[i] == 100;
    certainOpponents += ops[i] == -100;
  }
  // Once two entries are certain on one side, the rest must be on the other. The test is for
  // exactly two, so three certain opponents, as against a soloist, do not turn the last seat
  // around.
  if (certainPartners == 2) {
    for (int i = 0; i < n; ++i)
      if (ops[i] != 100) ops[i] = -100;
  } else if (certainOpponents == 2) {
    for (int i = 0; i < n; ++i)
      if (ops[i] != -100) ops[i] = 100;
  }
}

// In a solo the sides are clear from the game itself. Otherwise the first two places hold the Re
// side and the next two Kontra, with -1 for a place still unknown.
bool DecisionBrain::ArePartiesKnown() const {
  if (IsSoloGame()) return true;
  return partyTable[0] != -1 && partyTable[1] != -1 && partyTable[2] != -1 && partyTable[3] != -1;
}

// Enters a seat on its side and returns whether the parties are now complete. Filling a side's
// second place settles the other side as well, from the seats left over. Finally each seat's
// opinion of this one becomes certain, by comparing its own party flag.
bool DecisionBrain::AssignParty(int seat, bool re) {
  if (ArePartiesKnown()) return true;
  if (!ValidSeat(seat)) return false;
  const int n = SeatCount();
  auto inPair = [this](int a, int b, int s) { return partyTable[a] == s || partyTable[b] == s; };
  bool complete = false;
  const int first = re ? 0 : 2;
  for (int i = first; i < first + 2; ++i) {
    if (partyTable[i] == seat || partyTable[i] == -1) {
      partyTable[i] = static_cast<int16_t>(seat);
      complete = i == first + 1;
      break;
    }
  }
  if (complete && re) {
    int j = 2;
    for (int s = 0; s < n && j < 4; ++s)
      if (!inPair(0, 1, s)) partyTable[j++] = static_cast<int16_t>(s);
  } else if (complete) {
    // A Re seat already entered keeps its place. With Kontra 1 and 3 and Re holding 2 in its first
    // place, seat 0 meets a different seat there and goes into the second, giving 2 and 0.
    int j = 0;
    for (int s = 0; s < n && j < 2; ++s) {
      if (inPair(2, 3, s)) continue;
      if (partyTable[j] == -1) {
        partyTable[j++] = static_cast<int16_t>(s);
      } else if (partyTable[j] == s) {
        ++j;
      } else {
        partyTable[1] = static_cast<int16_t>(s);
        break;
      }
    }
  }
  for (int i = 0; i < n; ++i) SetOpinion(i, seat, (seats[i].partyFlag != 0) == re ? 100 : -100);
  return complete;
}

bool DecisionBrain::IsInPartyTable(int seat) const {
  // Empty places hold -1, so a negative seat would otherwise match one of them.
  if (seat < 0) return false;
  for (int16_t p : partyTable)
    if (p == seat) return true;
  return false;
}

bool DecisionBrain::IsInPartyLists(int seat) const {
  if (seat < 0) return false;
  return reList[0] == seat || reList[1] == seat || IsInKontraList(seat);
}

bool DecisionBrain::IsInKontraList(int seat) const {
  return seat >= 0 && (kontraList[0] == seat || kontraList[1] == seat || kontraList[2] == seat);
}

bool DecisionBrain::IsInPlayingParty(int seat) const { return seat >= 0 && (reList[0] == seat || reList[1] == seat); }

// Fills three places with the side's known seats, then lets PartyEvidence add those the deciding
// seat can infer. The caller's array must hold three entries, and -1 marks an unused one.
void DecisionBrain::GetPartyList(bool re, int16_t* list) {
  if (re) {
    list[0] = partyTable[0];
    list[1] = partyTable[1];
    list[2] = -1;
  } else {
    list[0] = partyTable[2];
    list[1] = partyTable[3];
    list[2] = partyTable[4];
  }
  PartyEvidence(re, list);
}

void DecisionBrain::PartyEvidence(bool re, int16_t* list) {
  if (IsSoloGame()) return;
  // Before the Hochzeit has found its partner, opinions must not fill the open place.
  if (Game().kind == kKindHochzeit && partyTable[1] == -1) return;
  const int d = decidingSeat;
  if (!ValidSeat(d)) return;
  int n = list[0] == -1 ? 0 : list[1] == -1 ? 1 : 2;
  if (n == 2) return;
  // A Kontra seat's silent tell (its hesitation under the waiting
  // conventions) names it as Kontra to a seat that knows the convention.
  const int tell = announce.kontraSideTell;
  const int tellSeat = announce.tellSeat;
  if (!re && ValidSeat(tellSeat) && ((tell == 3 && AiSwitch(d, 19)) || (tell == 12 && AiSwitch(d, 17))) &&
      list[0] != tellSeat && list[1] != tellSeat) {
    list[n++] = static_cast<int16_t>(tellSeat);
    if (n == 2) return;
  }
  const bool ownSide = re == (seats[d].partyFlag != 0);
  auto buildOther = [&](int16_t* other) {
    // The raised guard keeps the nested call from building this side's list again in turn, which
    // would recurse without end.
    ++partyListGuard;
    GetPartyList(!re, other);
    --partyListGuard;
  };
  if (n == 0 && ownSide) {
    list[0] = static_cast<int16_t>(d);
    n = 1;
  }
  if (n == 1) {
    // The deciding seat always knows its own side, so a different seat in the first place makes
    // the pair complete.
    if (ownSide) {
      if (list[0] != d) {
        list[1] = static_cast<int16_t>(d);
        return;
      }
    } else if (partyListGuard == 0) {
      int16_t other[3];
      buildOther(other);
      // With both seats of the other side named, the one seat left over is the missing partner: 1
      // here and 0 and 2 there leave 3.
      if (other[1] != -1) {
        for (int s = 0; s < SeatCount(); ++s) {
          if (s == list[0] || s == other[0] || s == other[1] || s == other[2]) continue;
          list[1] = static_cast<int16_t>(s);
          return;
        }
      }
    }
  }
  // Seats already entered weigh 100, the strongest possible opinion, so a mere belief cannot push
  // them out below.
  int weights[3] = {list[0] != -1 ? 100 : 0, list[1] != -1 ? 100 : 0, list[2] != -1 ? 100 : 0};
  float t[4] = {60, 64, 70, 78};
  if (DeciderAtLeastExpert()) {
    // At this level less evidence suffices as the game goes on. In trick 5 the limits drop by 12,
    // from 60, 64, 70 and 78 to 48, 52, 58 and 66.
    const float lower = std::trunc(trickNumber * 2.5f);
    for (float& v : t) v -= lower;
  }
  const int kind = seats[d].seatKind;
  for (int s = 0; s < SeatCount(); ++s) {
    if (s == d) continue;
    const int opinion = seats[d].opinions[s];
    // For the opposing side, distrust is the evidence of membership, so the sign is turned before
    // the comparison.
    const int v = ownSide ? opinion : -opinion;
    if (!ExceedsStyleThreshold(kind, static_cast<float>(v), t[0], t[1], t[2], t[3])) continue;
    bool already = false;
    for (int i = 0; i < n; ++i) already = already || list[i] == s;
    if (already) continue;
    const int w = std::abs(opinion);
    if (n < 2) {
      list[n] = static_cast<int16_t>(s);
      weights[n++] = w;
      continue;
    }
    // With two places taken, a stronger belief replaces the first weaker entry. One only equal to
    // an entry goes into the third place while that is free, and a weaker one is dropped.
    bool done = false;
    for (int i = 0; i < n && !done; ++i) {
      if (weights[i] < w) {
        list[i] = static_cast<int16_t>(s);
        weights[i] = w;
        done = true;
      }
    }
    if (!done && n < 3) {
      for (int i = 0; i < n; ++i) {
        if (weights[i] == w) {
          list[n] = static_cast<int16_t>(s);
          weights[n++] = w;
          break;
        }
      }
    }
  }
  // As a last resort the list is made of the seats that the other side does not claim. It is
  // rewritten from the first place, and only in the outermost call.
  if (n < 2 && partyListGuard == 0) {
    int16_t other[3];
    buildOther(other);
    if (other[1] != -1) {
      int j = 0;
      for (int s = 0; s < SeatCount() && j < 3; ++s)
        if (s != other[0] && s != other[1] && s != other[2]) list[j++] = static_cast<int16_t>(s);
    }
  }
}

// Reads the table alone, without opinions, so a partner not yet known comes back as -1. A Kontra
// seat can have two partners; if it is not in the table itself, the first two Kontra entries are
// returned.
void DecisionBrain::PartnersOf(int16_t* out, int seat) const {
  out[0] = out[1] = -1;
  if (!ValidSeat(seat)) return;
  if (seats[seat].partyFlag != 0) {
    out[0] = partyTable[0] == seat ? partyTable[1] : partyTable[0];
    return;
  }
  int j = 0;
  bool inTable = false;
  for (int i = 2; i <= 4; ++i) inTable = inTable || partyTable[i] == seat;
  if (!inTable) {
    out[0] = partyTable[2];
    out[1] = partyTable[3];
    return;
  }
  for (int i = 2; i <= 4 && j < 2; ++i)
    if (partyTable[i] != seat) out[j++] = partyTable[i];
}

int DecisionBrain::PartyPoints(int seat) {
  if (!ValidSeat(seat)) return 0;
  // Before the first trick is taken every side has nothing, whoever is on
  // it: the list (which only reads the tables) is not built.
  bool anyTaken = false;
  for (int16_t p : pointsTaken) anyTaken = anyTaken || p != 0;
  if (!anyTaken) return 0;
  int16_t list[3];
  // The list is built from what the deciding seat knows or believes, so the sum may miss or
  // misplace a seat whose party is still open.
  GetPartyList(seats[seat].partyFlag != 0, list);
  int points = 0;
  for (int16_t s : list)
    if (ValidSeat(s)) points += pointsTaken[s];
  return points;
}

// Searches from the latest entry back, so an earlier announcement of the same seat is not seen.
// Both outputs are -1 when the seat has none among the first twelve entries.
void DecisionBrain::FindAnnouncement(int seat, int* kind, int* weight) const {
  *kind = *weight = -1;
  const int count = announcementCount < 12 ? announcementCount : 12;
  for (int i = count - 1; i >= 0; --i) {
    const AnnouncementEntry& e = announcements[i];
    if (e.words[1] != seat) continue;
    *kind = e.words[0];
    // The lower two bits give the moment of the announcement. At moment 2 it weighs less: 2
    // instead of 10 for kinds 0 and 1, and 4 instead of 6 for kind 2.
    const int moment = e.words[3] & 3;
    switch (*kind) {
      case 0: case 1: *weight = moment == 2 ? 2 : 10; break;
      case 2: *weight = moment == 2 ? 4 : 6; break;
      case 3: case 4: case 5: *weight = 1; break;
      default: *weight = 0; break;
    }
    return;
  }
}

int DecisionBrain::HighestPartyAnnouncement(bool re) const {
  if (announcementCount <= 0) return -1;  // asked all the time, mostly before anyone spoke
  // Each of the side's seats counts with its latest announcement: one pass
  // from the latest entry back, a seat's place dropped once it was met.
  const int from = re ? 0 : 2, to = re ? 1 : 4;
  unsigned open = 0;
  for (int i = from; i <= to; ++i)
    if (partyTable[i] >= 0) open |= 1u << i;
  int best = -1;
  const int count = announcementCount < 12 ? announcementCount : 12;
  for (int j = count - 1; j >= 0 && open != 0; --j) {
    const AnnouncementEntry& e = announcements[j];
    bool met = false;
    for (int i = from; i <= to; ++i)
      if (((open >> i) & 1u) != 0 && partyTable[i] == e.words[1]) open &= ~(1u << i), met = true;
    // A seat's latest kind counts even if an earlier one was higher; the maximum is taken between
    // the seats of the side, not over one seat's history.
    if (met && e.words[0] > best) best = e.words[0];
  }
  return best;
}

// Returns the partner's latest announcement kind, or -1 if the partner is unknown or has made
// none. For Kontra only the first two Kontra places are considered.
int DecisionBrain::PartnerAnnouncement(int seat) const {
  if (!ValidSeat(seat)) return -1;
  int partner;
  if (seats[seat].partyFlag != 0) partner = partyTable[0] == seat ? partyTable[1] : partyTable[0];
  else partner = partyTable[2] == seat ? partyTable[3] : partyTable[2];
  if (partner < 0) return -1;
  int kind, weight;
  FindAnnouncement(partner, &kind, &weight);
  return kind;
}

}  // namespace brain
