/*
 * Runs one trick of the card game for the computer seats and draws beliefs from it. A card enters
 * through PlayCard, leaves the hand and its counters, and reaches trickCards, history and the
 * played masks in RecordTrickCard, which then updates what is believed about the seat that played
 * it. Those beliefs, void percentages and top cards per seat and suit, feed the estimates of suit
 * lengths, running suits and points in the later methods. Many methods answer for decidingSeat
 * rather than for an argument, so code that needs another seat's view swaps that field and
 * restores it afterwards. The top cards of the model hands are worked out late, so code that reads
 * or replaces them settles a waiting update first.
 */
#include "brain/trick_brain.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/byte_record.h"
#include "platform/core/rule_records.h"
#include "platform/core/system_services.h"

namespace brain {
namespace {

// Drops the bits outside kGameKindBits so that the rest can be compared and switched on as one
// value.
constexpr uint32_t FourSeatKind(uint32_t kind) { return kind & kGameKindBits; }

// A mask holds two bits per suit. Both bits mean two copies and either one alone means one copy:
// mask 12 with suit 1 gives bits 3, hence 2.
int CopiesInMask(int mask, int suit) {
  const int bits = (mask >> (2 * suit)) & 3;
  return bits == 3 ? 2 : bits != 0 ? 1 : 0;
}

}  // namespace

// ---- position in the trick and winner ----

int TrickBrain::TrickPosition(int seat) const {
  const int n = SeatCount();
  // An invalid seat or a missing leader also answers 4, so a caller cannot tell that case from the
  // fourth place.
  if (!ValidSeat(seat) || !ValidSeat(leader)) return 4;
  // Both seats are valid, so one correction replaces the division.
  int distance = seat - leader;
  // With four seats, leader 3 and seat 1 the distance is -2, corrected to 2, which is position 3.
  if (distance < 0) distance += n;
  return distance < 3 ? distance + 1 : 4;
}

// Walks the trick from the leader to `last` inclusive and keeps the best card so far. If `last` is
// not met on the way, the walk covers the whole round. The answer is -1 without a valid leader.
int TrickBrain::CurrentTrickWinner(int last) const {
  if (!ValidSeat(leader)) return -1;
  if (last == leader) return leader;
  Card best = static_cast<Card>(trickCards[leader]);
  int winner = leader;
  bool bestTrump = IsTrump(best);
  int ledSuit = RawSuit(best);
  const bool sau = SauHolderRecorded();
  const bool super = SupersauHolderRecorded();
  const Card superCard = sau && super ? SupersauCard() : Card{0};  // read only with both holders recorded
  // Remembers that one of the two special trumps has already appeared. From then on a Karo As no
  // longer takes by the special rule and the Herz 10 loses its own, while the supersau card can
  // still take.
  bool sauSeen = sau && ((super && best == superCard) || best == kKaroAs);
  const int n = SeatCount();
  for (int i = NextSeat(leader), step = 1; step < n; i = NextSeat(i), ++step) {
    const Card x = static_cast<Card>(trickCards[i]);
    const bool xTrump = IsTrump(x);
    bool takes = false;
    if (!bestTrump && !xTrump) {
      // An empty place is 0 and takes nothing. The comparison is strict, so the second copy of the
      // same plain card does not take the trick from the first.
      takes = x != 0 && RawSuit(x) == ledSuit && x > best;
    } else if (!bestTrump && xTrump) {
      takes = true;
      ledSuit = kTrumpSuit;
      if (sau && ((super && x == superCard) || (x == kKaroAs && !sauSeen))) sauSeen = true;
    } else if (bestTrump && xTrump) {
      if (sau && ((super && x == superCard) || (x == kKaroAs && !sauSeen))) {
        takes = true;
        sauSeen = true;
      } else if (!sauSeen && x == kHerzTen && herzTenRule_ && (SecondHerzTenWins() || best != kHerzTen)) {
        // A Herz 10 takes over a Herz 10 by this rule only when SecondHerzTenWins says so;
        // otherwise the general comparison below decides.
        takes = true;
      } else if (!CardBeats(best, x)) {
        // The later trump takes unless the best one beats it, so the outcome for two equal trumps
        // rests on CardBeats.
        takes = true;
      }
    }
    if (takes) {
      best = x;
      winner = i;
      bestTrump = xTrump;
    }
    // The break comes after the comparison, so the card of `last` itself still counts.
    if (i == last) break;
  }
  return winner;
}

// ---- hands, trick and log ----

void TrickBrain::RemoveCardAt(Card* hand, int place) {
  if (place < 0 || place >= kHandPlaces) return;
  // The hand is packed and ends at the first 0, so closing the gap keeps the order: 5, 9, 12, 0
  // without place 0 becomes 9, 12, 0, 0.
  while (place < kHandPlaces - 1 && hand[place + 1] != 0) {
    hand[place] = hand[place + 1];
    ++place;
  }
  hand[place] = 0;
}

// Takes a card out of the seat's counters, the counterpart of RemoveCardAt for the hand itself.
// Suit counts go by effective suit, so a trump leaves the trump count, while the rank masks go by
// the suit printed on the card.
void TrickBrain::UncountCard(SeatRecord& record, Card card) {
  if (!IsValidCard(card)) return;
  --record.counts[EffectiveSuit(card)];
  const int slot = MaskSlotOfRank(RankIndex(card));
  // Ranks without a mask slot change the suit count alone.
  if (slot < 0) return;
  --record.rankCounts[slot];
  const int low = 1 << (2 * RawSuit(card));
  const int both = low | (low << 1);
  int16_t& mask = record.rankMasks[slot];
  // The upper bit goes first and the lower one with the last copy: for suit 1 the mask runs from
  // 12 to 4 to 0.
  mask = static_cast<int16_t>((mask & both) == both ? mask & ~(low << 1) : mask & ~both);
}

// Puts the card on the table and in the history, counts it as played and then draws the
// inferences. The counters must be up to date first, because the inference reads playedCounts and
// the number of cards still out.
void TrickBrain::RecordTrickCard(int seat, Card card, int place) {
  trickCards[seat] = card;
  // Tricks count from 1, the history from 0. A trick number outside the table skips the history
  // but still updates the counters.
  const int index = trickNumber - 1;
  if (index >= 0 && index < kMaxTricks) {
    history[index].cards[seat] = card;
    history[index].leader = leader;
  }
  ++playedCounts[seat][EffectiveSuit(card)];
  const int low = 1 << (2 * RawSuit(card));
  int16_t& mask = playedMasks[RankIndex(card)];
  // The first copy sets the lower bit, the second sets both, which is the form CopiesInMask reads.
  mask = static_cast<int16_t>((mask & (low | (low << 1))) == 0 ? mask | low : mask | low | (low << 1));
  // The inference is drawn for the seat that played.
  const int16_t saved = decidingSeat;
  // UpdateKnowledgeAfterCard works on decidingSeat, so the field is lent to the seat that played
  // and restored right after.
  decidingSeat = static_cast<int16_t>(seat);
  UpdateKnowledgeAfterCard();
  decidingSeat = saved;
}

// Judges by seating order alone: a seat has played if it lies between the leader and decidingSeat.
// The deciding seat itself answers false, and the cards on the table are not looked at.
bool TrickBrain::HasPlayedInTrick(int seat) const {
  if (!ValidSeat(leader)) return false;
  const int n = SeatCount();
  for (int i = leader, step = 0; step < n && i != decidingSeat; i = NextSeat(i), ++step)
    if (i == seat) return true;
  return false;
}

// Plays the card at `place`. For a computer seat the convention and the two substitutions may
// first change place, card and reason; a person's card is taken as chosen. A false result means
// the hand was not reduced and nothing was recorded in the trick.
bool TrickBrain::PlayCard(int seat, int place, int reason) {
  if (!ValidSeat(seat) || place < 0 || place >= HandCapacity() || place >= kHandPlaces) return false;
  if (seats[seat].hand[place] == 0) return false;
  AnnouncementTiming(seat);
  if (reason != kPersonReason) {
    ApplyPlayConvention(seat, &place, &reason);
    // ApplyPlayConvention can move the place through its pointer, so the place is checked again
    // before the hand is read.
    if (place < 0 || place >= kHandPlaces || seats[seat].hand[place] == 0) return false;
  }
  Card card = seats[seat].hand[place];
  if (reason != kPersonReason) {
    const int substitute = SubstituteCard(seat, card, &place, TrickWinningCard());
    if (substitute != -1) card = static_cast<Card>(substitute);
    const int lower = SubstituteTrump(seat, card, TrickWinningCard());
    if (lower != -1) {
      card = static_cast<Card>(lower);
      // The lower trump is expected one place further on; the test below refuses the play if that
      // place holds a different card.
      ++place;
    }
    if (place < 0 || place >= kHandPlaces || seats[seat].hand[place] != card) return false;
  }
  // A dry run leaves its answer in trickCards, dryRunIndex and dryRunReason. Hand, counters,
  // history and log stay as they were, so the same card can still be played afterwards.
  if (dryRunFlag) {
    trickCards[seat] = card;
    dryRunIndex = static_cast<int16_t>(place);
    dryRunReason = static_cast<int16_t>(reason);
    return true;
  }
  // This has to happen before the card leaves the hand, since both MayAnnounce tests look for two
  // copies in it. The Sau is tested first, and one card can set just one of the two holders.
  if (reason != kPersonReason) {
    if (MayAnnounceSau(seat) && card == kKaroAs) sauHolder = static_cast<int16_t>(seat);
    else if (MayAnnounceSupersau(seat) && card == SupersauCard()) supersauHolder = static_cast<int16_t>(seat);
  }
  LogPlayedCard(seat, card, reason);
  // The place still refers to the hand before removal, and playedMasks does not yet contain this
  // card, so the step must stay ahead of RemoveCardAt and RecordTrickCard.
  NoteCardPlace(seat, card, place);
  RemoveCardAt(seats[seat].hand, place);
  UncountCard(seats[seat], card);
  RecordTrickCard(seat, card, place);
  UpdatePartyKnowledgeAfterCard(seat);
  AfterCardPlayed(seat);
  return true;
}

// Finds the first place holding this card and plays it from there; with two copies in hand the one
// further forward goes.
bool TrickBrain::PlayCardCode(int seat, Card card, int reason) {
  if (!ValidSeat(seat) || card == 0) return false;
  const int places = CardsPerHand() < kHandPlaces ? CardsPerHand() : kHandPlaces;
  for (int i = 0; i < places; ++i)
    if (seats[seat].hand[i] == card) return PlayCard(seat, i, reason);
  return false;
}

bool TrickBrain::MayPlayCard(int seat, Card card) const {
  if (!ValidSeat(seat) || card == 0) return false;
  const int places = CardsPerHand() < kHandPlaces ? CardsPerHand() : kHandPlaces;
  bool held = false;
  for (int i = 0; i < places; ++i) held = held || seats[seat].hand[i] == card;
  if (!held) return false;
  // The leader and a seat that cannot follow are free to play any card they hold.
  if (seat == leader || !CanFollowLead(seat)) return true;
  const int led = EffectiveSuit(static_cast<Card>(trickCards[leader]));
  // Trumps form a suit of their own, so a trump lead asks for a trump whatever suit is printed on
  // the card.
  if (led == kTrumpSuit) return IsTrump(card);
  return EffectiveSuit(card) == led;
}

// Applies the rule of MayPlayCard to the whole hand at once. Card c is bit c - 1, so card 9 is bit
// 8, and two copies of a card share one bit.
uint32_t TrickBrain::PlayableCardBits(int seat) const {
  if (!ValidSeat(seat)) return 0;
  const int places = CardsPerHand() < kHandPlaces ? CardsPerHand() : kHandPlaces;
  const bool any = seat == leader || !CanFollowLead(seat);
  const int led = any ? -1 : EffectiveSuit(static_cast<Card>(trickCards[leader]));
  const uint64_t trumpBits = TrumpCardBits();
  // When the trumps are available as a bit set, the hand can be filtered with masks; otherwise
  // each card is asked singly further down.
  if (trumpBits != kNoTrumpCardBits && led <= kTrumpSuit) {
    const uint32_t trumps = static_cast<uint32_t>(trumpBits);
    // The held cards as bits, then the led suit's or the trumps' among them.
    uint32_t held = 0;
    for (int i = 0; i < places; ++i) {
      // An empty place is 0, and 0 - 1u wraps to a huge number that fails the test, so it adds no
      // bit. The mask on the shift count keeps the shift defined in that case as well.
      const unsigned index = seats[seat].hand[i] - 1u;
      held |= index < 32u ? 1u << (index & 31u) : 0u;
    }
    if (any) return held;
    // Each suit owns eight neighbouring bits: led suit 2 selects bits 16 to 23. Trumps are taken
    // out because a trump of that printed suit does not follow a plain lead.
    return led == kTrumpSuit ? held & trumps : held & ~trumps & (0xFFu << (8 * led));
  }
  uint32_t bits = 0;
  for (int i = 0; i < places; ++i) {
    const Card c = seats[seat].hand[i];
    // Codes above 32 have no bit in the result.
    if (c == 0 || c > 32) continue;
    const bool ok = any || (led == kTrumpSuit ? IsTrump(c) : EffectiveSuit(c) == led);
    if (ok) bits |= 1u << (c - 1);
  }
  return bits;
}

// Appends to the seat's log, whose first word counts the entries. Each entry is two bytes, the
// card and the reason.
void TrickBrain::LogPlayedCard(int seat, Card card, int reason) {
  uint8_t* log = ValidSeat(seat) ? MutableLog(seat) : nullptr;
  if (!logSwitch || !log) return;
  const int n = platform::LoadI16(log, 0);
  // A full log or a negative count drops the entry silently; the play itself goes on.
  if (n < 0 || n > kLogEntries - 1) return;
  uint8_t* entry = log + kLogEntryOffset + 2 * n;
  // The top bit of the byte survives, the card fills bits 1 to 6 and bit 0 is cleared. Card 9 is
  // stored as 18, or as 146 if the top bit was set.
  entry[0] = static_cast<uint8_t>((entry[0] & 0x80) | ((card & 63) << 1));
  entry[1] = static_cast<uint8_t>(reason);
  platform::StoreI16(log, 0, static_cast<int16_t>(n + 1));
  // The index map has twelve words; the last entry that fits is word 11.
  if (n < HandCapacity() && n + 1 < 12) platform::StoreI16(log, kLogIndexOffset + 2 * (n + 1), static_cast<int16_t>(n));
}

bool TrickBrain::PlayedCardInHistory(int seat, Card card, bool mustHaveLed) const {
  // The running trick is left out: in trick 4 the indices 0 to 2 are searched.
  for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t)
    if (history[t].cards[seat] == card && (!mustHaveLed || history[t].leader == seat)) return true;
  return false;
}

bool TrickBrain::PlayedCardEarlier(int seat, Card card) const { return PlayedCardInHistory(seat, card, false); }

// Searches the finished tricks for one where the seat answered a lead with another effective suit.
// Ruffing a plain lead counts as such, and tricks the seat led itself say nothing.
bool TrickBrain::HasShownVoid(int seat) const {
  for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t) {
    const TrickRecord& r = history[t];
    if (r.leader == seat || !ValidSeat(r.leader)) continue;
    const Card led = static_cast<Card>(r.cards[r.leader]);
    const Card own = static_cast<Card>(r.cards[seat]);
    if (led && own && EffectiveSuit(own) != EffectiveSuit(led)) return true;
  }
  return false;
}

bool TrickBrain::PartnerWinsTrick() const {
  // While a Hochzeit is unresolved, its soloist gets true whichever card is winning.
  if (IsUnresolvedHochzeit() && decidingSeat == soloist) return true;
  if (!ValidSeat(decidingSeat)) return false;
  const int w = CurrentTrickWinner(PreviousSeat(decidingSeat));
  // Empty partner slots hold -1, the same value as a missing winner, so the sign test keeps the
  // two from matching.
  return w >= 0 && (w == partners[0] || w == partners[1]);
}

// Asks whether someone behind the deciding seat may belong to the other side. Seats of unknown
// party make this a guess, settled by the last line.
bool TrickBrain::OpponentStillToPlay() const {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  const int n = SeatCount();
  const int position = TrickPosition(d);
  if (position >= n) return false;
  bool anyListed = false;
  for (int16_t o : opponents) anyListed = anyListed || o != -1;
  // With no opponent known yet, whoever plays later is treated as one.
  if (!anyListed) return true;
  bool allPartners = true;
  for (int i = NextSeat(d); i != leader; i = NextSeat(i)) {
    for (int16_t o : opponents)
      if (o == i) return true;
    if (i != partners[0] && i != partners[1]) allPartners = false;
  }
  if (allPartners) return false;
  // Somebody behind is neither a known partner nor a known opponent. From position 2 that counts
  // as no opponent; from the other positions it counts as one while the second opponent slot is
  // empty.
  return position != 2 && opponents[1] == -1;
}

// ---- knowledge of unseen cards ----

void TrickBrain::ResetTimeTells() {
  // The mark for no tell is -1, because 0 is itself a tell: it is later read as a sign that the
  // seat is out of the suit.
  for (auto& seat : tells)
    for (int16_t& t : seat) t = -1;
}

// Returns a tell only when the statistics of that seat are switched on and the deciding seat's
// kind is at least 26; otherwise -1.
int TrickBrain::ThinkingTimeTell(int seat, int suit) const {
  if (!Rules() || !ValidSeat(seat) || !ValidSeat(decidingSeat) || suit < 0 || suit >= kSuitSlots) return -1;
  const int enable = platform::LoadI16(Rules(), platform::DoppelkopfRules::kResponseTimes +
                                                    2 * platform::DoppelkopfRules::kResponseTimeWords * seat);
  if (enable == 0 || seats[decidingSeat].seatKind < 26) return -1;
  return tells[seat][suit];
}

// Stores how likely a seat is void in a suit, in percent. A stored 100 is final and later calls
// leave it alone.
void TrickBrain::SetSuitEstimate(int seat, int value, int suit) {
  if (!ValidSeat(seat) || suit < 0 || suit >= kSuitSlots) return;
  KnowledgeRecord& k = knowledge[seat];
  if (k.voidPercent[suit] == 100) return;
  // Trumps use bit 5 of voidBits, not the bit after the four plain suits.
  if (value == 100) k.voidBits = static_cast<int16_t>(k.voidBits | (suit == kTrumpSuit ? 32 : 1 << suit));
  if (value > 19) {
    // Each estimate above 19 is compared with the true hand: 2 up if the seat still holds the
    // suit, 1 down if it is void. From a counter of 0, three misses in a row give 2, 4 and 6, so
    // the third estimate of 60 is stored as 40.
    k.adjustCounter = static_cast<int16_t>(k.adjustCounter + (seats[seat].counts[suit] == 0 ? -1 : 2));
    if (k.adjustCounter > 5) value -= 20;
  }
  k.voidPercent[suit] = static_cast<int16_t>(value);
}

// Draws conclusions from the card decidingSeat has just played; RecordTrickCard sets that field.
// Top cards come first, then a failure to follow suit, then the count of cards left in the suit.
// The finer signs further down are read only if the seat followed.
void TrickBrain::UpdateKnowledgeAfterCard() {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !ValidSeat(leader)) return;
  const int n = SeatCount();
  const int L = leader;
  const Card leadCard = static_cast<Card>(trickCards[L]);
  const Card x = static_cast<Card>(trickCards[d]);
  if (!leadCard || !x) return;
  const int ledSuit = EffectiveSuit(leadCard);
  const int e = EffectiveSuit(x);
  const GameChoice& g = Game();
  const int family = IsFourPlayerGame();

  InferTopCardsFromTrick(d);

  int s = ledSuit;
  bool followed = true;
  const bool last = TrickPosition(d) == n;
  if (e != ledSuit) {
    const Card w = TrickWinningCard();
    const bool partnerWinning = partners[0] != -1 && IsInPartyTable(partners[0]) && PartnerWinsTrick();
    // The last player threw a plain card on an untrumped plain trick that no known partner was
    // winning. If the trick was worth taking, not ruffing hints at a lack of trumps.
    if (ledSuit != kTrumpSuit && !IsTrump(w) && L != d && seats[d].seatKind > 5 && e != kTrumpSuit &&
        GameHasTrumps() && last && !partnerWinning) {
      const int pts = TrickPoints(false);
      int extra = -1;
      // The threshold depends on the game family; `extra` counts the points above it. In family 1
      // a trick of 16 points gives 2.
      if (family == 0 && pts > 9) extra = pts - 10;
      else if (family == 1 && pts > 13) extra = pts - 14;
      else if (family == 2 && pts > 11) extra = pts - 12;
      if (extra >= 0) {
        const int trumpsPlayed = playedCounts[d][kTrumpSuit];
        bool excused;
        // Few trumps played so far excuse the seat: it may be keeping its trumps, so their absence
        // is not inferred.
        if (family == 0) {
          excused = (g.kind & kSkatKindMask) == kSkatSuit && soloist == d && trumpsPlayed < 5;
        } else if (FourSeatKind(g.kind) == 1) {
          excused = family == 1 ? (trumpsPlayed < 5 && extra < 6) : (trumpsPlayed < 4 && extra < 5);
        } else {
          excused = soloist == d && trumpsPlayed < (SuitSizeInDeck(kTrumpSuit, g.trumpSuit, g.kind) + 1) / 3;
        }
        if (!excused) {
          const int p = knowledge[d].voidPercent[kTrumpSuit];
          if (p != 100) {
            // An estimate of 0 with 2 extra points rises to 0 + 10 + 46 = 56. The cap of 90 keeps
            // an inference below the 100 reserved for proof.
            const int raised = p + 5 * extra + 46;
            SetSuitEstimate(d, raised < 90 ? raised : 90, kTrumpSuit);
          }
        } else {
          const int v = knowledge[d].voidPercent[e];
          // An excused discard may have been a single card: early in the deal, the seat's first
          // card of a suit of which at most two are played. The estimate then rises to 55, never
          // down to it.
          if (PlayedCountOfSuit(e) <= 2 && playedCounts[d][e] == 1 && trickNumber < 5 && v < 55 && v != 100)
            SetSuitEstimate(d, 55, e);
        }
      }
    }
    // Not following suit is proof, hence 100. From here on s is the discarded suit, so the count
    // below deals with that one.
    SetSuitEstimate(d, 100, ledSuit);
    s = e;
    followed = false;
  }

  // Counts the cards of the suit not yet played, whoever holds them. At zero everybody is void,
  // and nothing more can be learnt from it.
  const int remaining = SuitSizeInDeck(s, g.trumpSuit, g.kind) - PlayedCountOfSuit(s);
  if (remaining <= 0) {
    for (int i = 0; i < n; ++i) SetSuitEstimate(i, 100, s);
    return;
  }
  if (remaining <= 2) {
    int candidates[kMaxSeats];
    int count = 0;
    // After the last card of a trick each seat is a candidate for the remaining cards; before
    // that, just those still to play in it.
    if (last) {
      for (int i = 0; i < n; ++i) candidates[count++] = i;
    } else {
      for (int i = NextSeat(d); i != L; i = NextSeat(i)) candidates[count++] = i;
    }
    int k = 0;
    for (int i = 0; i < count; ++i) k += knowledge[candidates[i]].voidPercent[s] != 100;
    // With three possible holders one card left gives 100 - 33 = 67 and two give 100 - 66 = 34.
    // With fewer than two holders fixed low values are used, which also avoids a division by zero.
    const int v = k < 2 ? (remaining == 1 ? 25 : 5) : 100 - remaining * 100 / k;
    for (int i = 0; i < count; ++i) {
      const int value = knowledge[candidates[i]].voidPercent[s];
      // An old estimate stays if it is at least 60 and not below the new one; a weaker one is
      // replaced, even by a smaller value.
      if (value != 100 && (value < 60 || value < v)) SetSuitEstimate(candidates[i], v, s);
    }
  }
  if (!followed) return;

  for (int i = NextSeat(d); i != L; i = NextSeat(i)) {
    if (knowledge[i].voidPercent[s] == 100) continue;
    const int tell = ThinkingTimeTell(i, s);
    // A quick answer, tell 0, marks the suit as probably empty. A slow one lowers the estimate
    // only when five or fewer cards are left.
    if (tell == 0) SetSuitEstimate(i, 60, s);
    else if (tell == 1 && remaining <= 5) SetSuitEstimate(i, 20, s);
  }

  if (InferVoidFromAceOnRuff(d)) return;

  // Signs between the parties: an As answered by an As, a 10 by a 10.
  const int16_t* others = nullptr;
  // partyTable keeps the playing party in entries 0 and 1 and the other side in 2 to 4, so
  // `others` becomes the side opposing d.
  int otherCount = 0;
  if (reList[0] == d || reList[1] == d || reList[2] == d) {
    others = &partyTable[2];
    otherCount = 3;
  } else if (IsInKontraList(d)) {
    others = &partyTable[0];
    otherCount = 2;
  }
  if (others) {
    // A trump from the opposing side gives a seat another reason to play high, so the sign is then
    // ignored.
    bool otherTrumped = false;
    for (int i = 0; i < otherCount; ++i)
      if (ValidSeat(others[i]) && IsTrump(static_cast<Card>(trickCards[others[i]]))) otherTrumped = true;
    if (s != kTrumpSuit && !otherTrumped && d != L) {
      // Giving a second As or 10 to the same card suggests that the seat had nothing smaller in
      // the suit.
      const bool aceOnAce = RankIndex(leadCard) == kRankAs && RankIndex(x) == kRankAs;
      const bool tenOnTen = RankIndex(leadCard) == kRankTen && RankIndex(x) == kRankTen;
      // Without the parties to go by, the sign is used only on the soloist's own lead in a solo,
      // and with lower values than between two known opposing seats.
      if ((g.kind & 0x2001) == 0 || !ArePartiesKnown()) {
        if (IsSoloGame() && L == soloist) {
          if (aceOnAce) SetSuitEstimate(d, 90, s);
          else if (tenOnTen) SetSuitEstimate(d, 80, s);
        }
      } else {
        const bool trumped = IsTrump(TrickWinningCard());
        const bool dRe = IsInPlayingParty(d);
        const bool lRe = IsInPlayingParty(L);
        if (!trumped && dRe != lRe) {
          if (aceOnAce) SetSuitEstimate(d, 95, s);
          else if (tenOnTen) SetSuitEstimate(d, 85, s);
        }
      }
    }
  }

  // Skat: the top trump on a trump lead tells how many trumps are behind it.
  if (family == 0 && ledSuit == kTrumpSuit && e == kTrumpSuit && (last || L == soloist) &&
      CountHigherCardsOut(d, x) == 0) {
    // h counts the trumps still out above the card led. The more there are, the more the forced
    // top trump points to a seat without smaller ones; the limits on `value` keep a higher
    // estimate from being lowered in the two weaker cases.
    const int h = CountHigherCardsOut(d, leadCard);
    const int value = knowledge[d].voidPercent[kTrumpSuit];
    if (h >= 4) SetSuitEstimate(d, 80, kTrumpSuit);
    else if (h == 3 && value <= 64) SetSuitEstimate(d, 65, kTrumpSuit);
    else if (h == 2 && value <= 29 && TrickPoints(false) <= 4) SetSuitEstimate(d, 35, kTrumpSuit);
  }
}

// Sets an upper limit per suit for what the seat can still hold, judged once it has closed the
// trick. Other positions are left out, because the result of the trick is not settled for them.
void TrickBrain::InferTopCardsFromTrick(int seat) {
  if (TrickPosition(seat) != SeatCount()) return;
  const Card x = static_cast<Card>(trickCards[seat]);
  const Card lead = static_cast<Card>(trickCards[leader]);
  if (!x || !lead) return;
  const int e = EffectiveSuit(x);
  const int l = EffectiveSuit(lead);
  const int w = CurrentTrickWinner(seat);
  int16_t* top = knowledge[seat].topCard;
  const int16_t saved = decidingSeat;
  decidingSeat = static_cast<int16_t>(seat);
  if (w == seat && e != kTrumpSuit) {
    top[e] = x;
  } else if (w != seat && e == l) {
    if (e == kTrumpSuit) {
      // In a trump trick of 17 points or more the seat is taken to have nothing above the winning
      // card, or it would have used it.
      if (TrickPoints(false) >= 17) top[e] = TrickWinningCard();
    } else if (IsInKontraList(w) == IsInPlayingParty(seat)) {
      top[e] = x;
    } else {
      top[e] = BestCardOfLedSuit();
    }
  } else if (e != l) {
    // Being void is written as the lowest code of the suit, for suit 2 the code 17, since 0 stands
    // for no entry and would be replaced by the suit's top card below.
    if (l != kTrumpSuit) top[l] = static_cast<int16_t>(l * 8 + 1);
    else top[kTrumpSuit] = LowestTrumpCard(Game().trumpSuit, Game().kind);
  }
  decidingSeat = saved;
  const uint32_t played = PlayedCardBits(IsDoubleDeck());
  for (int s = 0; s < kSuitSlots; ++s) {
    int card = top[s];
    if (card == 0) card = TopCardOfSuit(s);
    if (card <= 0) {
      top[s] = 0;
      continue;
    }
    // The limit itself may be gone already, so it steps down to the next card still in play.
    top[s] = HighestUnplayedIn(static_cast<Card>(card), played);
  }
}

// A plain As that follows suit into a trick already ruffed gives its points away, so the seat
// probably had no smaller card. A true result ends the caller's reading of this card.
bool TrickBrain::InferVoidFromAceOnRuff(int seat) {
  const Card x = static_cast<Card>(trickCards[seat]);
  const Card lead = static_cast<Card>(trickCards[leader]);
  if (!x || !lead || RankIndex(x) != kRankAs || IsTrump(x)) return false;
  if (TrickPosition(seat) < 3 || EffectiveSuit(lead) != RawSuit(x)) return false;
  const int16_t saved = decidingSeat;
  // The winning card is asked for from the view of the seat that played, whichever seat the caller
  // had set.
  decidingSeat = static_cast<int16_t>(seat);
  const Card w = TrickWinningCard();
  decidingSeat = saved;
  if (!IsTrump(w)) return false;
  const int winner = CurrentTrickWinner(PreviousSeat(seat));
  // The sign is used only while neither the leader nor the current winner is in the party lists;
  // otherwise the As could be a gift to a partner.
  if (IsInPartyLists(winner) || IsInPartyLists(leader)) return false;
  SetSuitEstimate(seat, TrickPosition(seat) == SeatCount() ? 40 : 30, RawSuit(x));
  return true;
}

void TrickBrain::InitTopCards(int seat) {
  if (!ValidSeat(seat)) return;
  // A waiting update is settled first; left pending, it could later write over the values set
  // here.
  SettleTopCards();
  InitialTopCards(inference[seat].topCard);
}

// Fills in the highest card of each suit before anything is played; 0 for trumps means the game
// has none or its kind is not listed.
void TrickBrain::InitialTopCards(int16_t* top) const {
  for (int s = 0; s < 4; ++s) top[s] = static_cast<int16_t>(MakeCard(s, kPosAs));
  const GameChoice& g = Game();
  if (IsFourPlayerGame() == 0) {
    top[kTrumpSuit] = (g.kind & kSkatKindMask) == kSkatNull ? 0 : kKreuzBube;
    return;
  }
  switch (FourSeatKind(g.kind)) {
    case 1: case 4: case 0x2000: case 0x20000:
      top[kTrumpSuit] = herzTenRule_ ? kHerzTen : kKreuzDame;
      break;
    case 16: case 64: case 512: case 4096: top[kTrumpSuit] = kKreuzDame; break;
    case 2: top[kTrumpSuit] = g.trumpSuit >= 0 && g.trumpSuit <= 3 ? MakeCard(g.trumpSuit, kPosAs) : 0; break;
    case 8: case 32: case 256: case 1024: top[kTrumpSuit] = kKreuzBube; break;
    case 2048: top[kTrumpSuit] = kKreuzKoenig; break;
    default: top[kTrumpSuit] = 0; break;
  }
}

Card TrickBrain::HighestUnplayedAtOrBelow(Card card) const {
  return HighestUnplayedIn(card, PlayedCardBits(IsDoubleDeck()));
}


// `place` refers to the real hand, which closes up after each card, while the model keeps known
// cards where they were. Hence only unknown places are counted: with model places 0 and 2 known,
// place 1 of the hand is model place 3.
void TrickBrain::AddKnownCard(int seat, Card card, int place) {
  Card* model = inference[seat].modelHand;
  int empty = 0;
  for (int i = 0; i < kHandPlaces; ++i) {
    if (model[i] != 0) continue;
    if (empty == place) {
      model[i] = card;
      return;
    }
    ++empty;
  }
}

void TrickBrain::NoteCardPlace(int seat, Card card, int place) {
  // The top cards are a function of the model hands, the game and the played
  // cards, so a waiting update is simply replaced by this one: the cards
  // played so far are kept for it, the rest is settled by whatever changes
  // the game, the hands or the top cards themselves.
  AddKnownCard(seat, card, place);
  pendingTopCardsPlayed_ = PlayedCardBits(IsDoubleDeck());
  topCardsPending_ = true;
}

// Uses the played cards kept when the update was noted, not those played by now.
void TrickBrain::SettlePendingTopCards() { RefreshModelTopCardsWith(pendingTopCardsPlayed_); }

// Derives upper limits from the sorted hand. Within a suit the cards ascend, so once the cards at
// the upper end are known, what the seat still holds lies below the first card of that known run.
void TrickBrain::ModelTopCardsBeforePlay(int seat, int16_t* top) const {
  InitialTopCards(top);
  const Card* model = inference[seat].modelHand;
  const int lastPlace = (CardsPerHand() < kHandPlaces ? CardsPerHand() : kHandPlaces) - 1;
  // The effective suit of every place, -2 for an unknown one.
  int suits[kHandPlaces];
  for (int i = 0; i <= lastPlace; ++i) suits[i] = model[i] ? EffectiveSuit(model[i]) : -2;
  // At the end of every run of one suit (from place 1 on) the suit's top
  // card is the run's first card; a run from place 0 gives place 1's card.
  int runStart = 0;
  for (int i = 1; i <= lastPlace; ++i) {
    const int suit = suits[i];
    if (suit != suits[i - 1]) runStart = i;
    if (suit == -2) continue;
    // An unknown place after the run could be a higher card of the same suit, so the run gives no
    // limit then. With suits -2, 0, 0, 1 the limits are place 1 for suit 0 and place 3 for suit 1.
    const bool endsRun = i == lastPlace || (suits[i + 1] != -2 && suits[i + 1] != suit);
    if (!endsRun) continue;
    top[suit] = model[runStart == 0 ? 1 : runStart];
  }
  if (model[0]) {
    const int first = suits[0];
    // If the first card of the hand is known, no card of an earlier suit can lie before it, so
    // those suits get a low code: a first card of suit 2 sets 2 and 10.
    for (int s = 0; s < first; ++s) top[s] = static_cast<int16_t>(s * 8 + 2);
  }
}

void TrickBrain::UpdateModelTopCards(int seat) {
  SettleTopCards();
  int16_t* top = inference[seat].topCard;
  ModelTopCardsBeforePlay(seat, top);
  const uint32_t played = PlayedCardBits(IsDoubleDeck());
  // Suits for which TopCardFollowsPlay is false keep the value from before play.
  for (int s = 0; s < kSuitSlots; ++s)
    if (TopCardFollowsPlay(s, top[s])) top[s] = HighestUnplayedIn(static_cast<Card>(top[s]), played);
}

void TrickBrain::RefreshModelTopCards() { RefreshModelTopCardsWith(PlayedCardBits(IsDoubleDeck())); }

void TrickBrain::RefreshModelTopCardsWith(uint32_t played) {
  topCardsPending_ = false;
  // Every seat's top cards are a function of its model hand, the game and
  // the played cards. The model keeps what it last wrote: a seat whose model
  // hand or top cards differ from that (the card just noted, or a copy, a
  // loaded image or a new deal in between) is rebuilt; in every other seat
  // only a top card whose step down meets a card that left play (or came
  // back) since the last update can change.
  TopCardModel& m = topCardModel_;
  const int n = SeatCount();
  const int places = CardsPerHand() < kHandPlaces ? CardsPerHand() : kHandPlaces;
  // Another rule epoch, seat count or hand size makes the kept values useless for each seat, so
  // everything is rebuilt.
  const bool whole = !m.valid || m.epoch != GameRulesEpoch() || m.seats != n || m.places != places;
  // The exclusive or marks cards whose state changed either way, so a card taken back counts as
  // well as one newly played.
  const uint32_t changed = played ^ m.played;
  for (int seat = 0; seat < n; ++seat) {
    InferenceBlock& b = inference[seat];
    int16_t* top = b.topCard;
    if (whole || std::memcmp(m.model[seat], b.modelHand, sizeof b.modelHand) != 0 ||
        std::memcmp(m.written[seat], top, sizeof b.topCard) != 0) {
      ModelTopCardsBeforePlay(seat, m.beforePlay[seat]);
      std::memcpy(m.model[seat], b.modelHand, sizeof b.modelHand);
      for (int s = 0; s < kSuitSlots; ++s) {
        // Stepping down starts from the limit before play, not from the last result; otherwise a
        // card that came back could never raise the top card again.
        const int16_t t = m.beforePlay[seat][s];
        top[s] = TopCardFollowsPlay(s, t) ? HighestUnplayedIn(static_cast<Card>(t), played) : t;
      }
    } else if (changed != 0) {
      for (int s = 0; s < kSuitSlots; ++s) {
        const int16_t t = m.beforePlay[seat][s];
        // Stepping down passes only cards at or below t, so a change among higher cards cannot
        // alter the result.
        if (TopCardFollowsPlay(s, t) && (CardsAtOrBelow(static_cast<Card>(t)) & changed) != 0)
          top[s] = HighestUnplayedIn(static_cast<Card>(t), played);
      }
    }
    // The copy of what was written lets the next call notice when other code has changed the top
    // cards.
    std::memcpy(m.written[seat], top, sizeof b.topCard);
  }
  m.valid = true;
  m.epoch = GameRulesEpoch();
  m.seats = static_cast<int16_t>(n);
  m.places = static_cast<int16_t>(places);
  m.played = played;
}

// The highest card of a suit the seat is thought able to hold. An announced special card goes
// first, then the expert uses the model hands, while others use the limits seen in the tricks.
int TrickBrain::BelievedTopCard(int seat, int suit) const {
  // A bad seat or suit has no top card; never hand on -1 as a card code.
  if (!ValidSeat(seat) || suit < 0 || suit >= kSuitSlots) return 0;
  const bool both = IsDoubleDeck();
  const int copies = both ? 2 : 1;
  auto playedCopies = [&](Card c) { return CopiesInMask(playedMasks[RankIndex(c)], RawSuit(c)); };
  if (suit == kTrumpSuit) {
    // The holder keeps this top card until both copies are played, or the one copy of a single
    // deck.
    if (seat == supersauHolder && playedCopies(SupersauCard()) < copies) return SupersauCard();
    if (seat == sauHolder && playedCopies(kKaroAs) < copies) return kKaroAs;
  }
  if (!expertFlag) {
    int card = knowledge[seat].topCard[suit];
    // A missing limit, or one whose card belongs to another suit in this game, falls back to the
    // top card of the suit.
    if (card == 0 || EffectiveSuit(static_cast<Card>(card)) != suit) card = TopCardOfSuit(suit);
    if (card <= 0) return 0;
    return HighestUnplayedIn(static_cast<Card>(card), PlayedCardBits(both));
  }
  SettleTopCards();
  const int top = inference[seat].topCard[suit];
  if (suit == kTrumpSuit && !SauHolderRecorded() && top == kHerzTen) {
    // If another seat of the playing party has led a Karo As in a finished trick, the Herz 10 is
    // no longer credited to this seat and the next lower trump is returned.
    for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t) {
      const int l = history[t].leader;
      if (ValidSeat(l) && l != seat && history[t].cards[l] == kKaroAs && (reList[0] == l || reList[1] == l))
        return NextLowerCard(kHerzTen);
    }
    return kHerzTen;
  }
  return top;
}

// Exact for the deciding seat and, for an expert, where the model has an exact count. Otherwise
// the tell is passed on, so the answer is 0, 1 or -1 for unknown.
int TrickBrain::EstimatedSuitCount(int seat, int suit) const {
  if (!ValidSeat(seat) || suit < 0 || suit >= kSuitSlots) return -1;
  if (seat == decidingSeat) return seats[seat].counts[suit];
  if (expertFlag && inference[seat].exactCount[suit] != -1) return inference[seat].exactCount[suit];
  return ThinkingTimeTell(seat, suit);
}

// A cautious estimate of how many cards the seat holds, leaning to the low side;
// EstimatedSuitHolding is its counterpart on the high side.
int TrickBrain::EstimatedSuitLength(int seat, int suit) const {
  if (!ValidSeat(seat) || suit < 0 || suit >= kSuitSlots) return 0;
  if (seat == decidingSeat) return seats[seat].counts[suit];
  const int tell = ThinkingTimeTell(seat, suit);
  if (expertFlag) {
    const int minimum = inference[seat].minCount[suit];
    if (minimum != -1 || tell != -1) return minimum > tell ? minimum : tell;
  }
  // A void chance of 35 percent or more is treated as holding nothing, here and when the possible
  // holders are counted.
  if (knowledge[seat].voidPercent[suit] >= 35) return 0;
  const int o = OutstandingCountOfSuit(suit);
  if (o == 0) return 0;
  int k = 0;
  for (int i = 0; i < kMaxSeats; ++i) k += i != decidingSeat && knowledge[i].voidPercent[suit] < 35;
  // The one other seat that may hold the suit must have all the outstanding cards.
  if (k == 1) return o;
  int m;
  float p;
  if (k == 3 && SeatCount() == 4) {
    m = o / 3;
    // Starts from an even share rounded down. With two cards among three seats m is 0, and no
    // chance is looked up.
    p = m > 0 ? SplitPercent(o, m) : 0.0f;
  } else if (k == 2 || k == 3) {
    m = o / 2;
    p = m > 0 ? SplitPercentTwoHands(o, m) : 0.0f;
  } else {
    return 0;
  }
  const int kind = ValidSeat(decidingSeat) ? seats[decidingSeat].seatKind : 0;
  // The chance is cut to whole percent before it meets the style's threshold; if it is not below,
  // the share drops by one, though not under 0.
  if (!BelowStyleThreshold(kind, static_cast<float>(static_cast<int>(p)), 35, 30, 30, 25) && m > 0) --m;
  return m > tell ? m : tell;
}

// Estimates the most cards the seat may hold: an even share plus one, raised by another one when
// the chance that nobody has more is too small for the player's style.
int TrickBrain::EstimatedSuitHolding(int seat, int suit) const {
  if (!ValidSeat(seat) || suit < 0 || suit >= kSuitSlots) return 0;
  if (seat == decidingSeat) return seats[seat].counts[suit];
  if (expertFlag && inference[seat].maxCount[suit] >= 0) return inference[seat].maxCount[suit];
  if (knowledge[seat].voidPercent[suit] >= 35) return 0;
  const int o = OutstandingCountOfSuit(suit);
  if (o == 0) return 0;
  int k = 0;
  for (int i = 0; i < kMaxSeats; ++i) k += i != decidingSeat && knowledge[i].voidPercent[suit] < 35;
  if (k == 1) return o;
  int m;
  float p;
  if (k == 2) {
    // Seven cards between two seats give 7 / 2 + 1 = 4, so the answer is 4 or 5.
    m = o / 2 + 1;
    p = SplitPercentTwoHands(o, m > o ? o : m);
  } else if (k == 3) {
    m = o / 3 + 1;
    p = SplitPercent(o, m > o ? o : m);
  } else {
    return 0;
  }
  const int kind = ValidSeat(decidingSeat) ? seats[decidingSeat].seatKind : 0;
  if (ExceedsStyleThreshold(kind, static_cast<float>(static_cast<int>(p)), 65, 70, 70, 75)) return m;
  // A seat has no more cards than tricks remain, so m is not raised beyond that.
  if (DeciderAtLeastProLongTerm() && m == TricksLeft()) return m;
  return m + 1;
}

bool TrickBrain::LikelyHoldsSuit(int seat, int suit) const {
  if (!ValidSeat(seat) || suit < 0 || suit >= kSuitSlots) return false;
  // Seat kinds up to 10 skip this count and may still believe in a suit that is used up.
  if (ValidSeat(decidingSeat) && seats[decidingSeat].seatKind > 10 && OutstandingCountOfSuit(suit) == 0) return false;
  return knowledge[seat].voidPercent[suit] < 35;
}

// ---- suit evaluations of card play ----

int TrickBrain::CountLowCardsOut(int suit) const {
  if (suit < 0 || suit >= kSuitSlots) return 0;
  const int kind = ValidSeat(decidingSeat) ? seats[decidingSeat].seatKind : 0;
  // Kinds repeat in groups of five styles: kind 7 gives 6 % 5 = 1 and so the limit 35.
  const int style = kind >= 1 ? (kind - 1) % 5 : -1;
  const int limit = (style == 0 || style == 1) ? 35 : 30;
  int n = 0;
  // Counts seats, not cards: those whose void chance lies under the limit, the deciding seat
  // included.
  for (const KnowledgeRecord& k : knowledge) n += k.voidPercent[suit] < limit;
  return n;
}

// The chance in percent that no other seat holds more cards of the suit than the deciding seat has
// tricks in it, so that the suit runs.
float TrickBrain::SuitRunPercent(int s) const {
  const int d = decidingSeat;
  if (!ValidSeat(d) || s < 0 || s >= kSuitSlots) return 0.0f;
  const SuitEvaluation& ev = seats[d].evaluations[s];
  const int n = (Game().kind & 0x4000) ? ev.likelyTricks : ev.sureTricks;
  if (n < 1) return 0.0f;
  const int o = OutstandingCountOfSuit(s);
  int k = 0;
  for (int i = 0; i < kMaxSeats; ++i) k += i != d && knowledge[i].voidPercent[s] < 35;
  if (n < o) {
    // A single other holder has all o cards, more than n, so the suit runs only if n covers the
    // whole own holding.
    if (k == 1) return n == seats[d].counts[s] ? 100.0f : 0.0f;
    if (k == 2) return SplitPercentTwoHands(o, n);
    if (k == 3) return SplitPercent(o, n);
  }
  // Reached when n is at least the number outstanding, or when no other seat is likely to hold the
  // suit.
  return 100.0f;
}

int TrickBrain::PartyAnnouncementLevel(bool re) const {
  int best = -1;
  // The same layout as elsewhere: entries 0 and 1 for the playing party, 2 to 4 for the other
  // side.
  const int from = re ? 0 : 2, to = re ? 1 : 4;
  for (int i = from; i <= to; ++i)
    if (ValidSeat(partyTable[i]) && latestAnnouncement[partyTable[i]] > best) best = latestAnnouncement[partyTable[i]];
  return best;
}

// Looks for strength in this order: an announcement by the own party, a partner's counted trumps,
// a partner's estimated trumps, and last the own hand.
bool TrickBrain::OwnPartyStrongInTrumps() {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  int16_t list[3];
  GetPartyList(seats[d].partyFlag != 0, list);
  for (int16_t s : list) {
    if (!ValidSeat(s)) continue;
    int kind, weight;
    FindAnnouncement(s, &kind, &weight);
    if (kind == -1) continue;
    // An announcement of weight 10 counts only early on: with 12 cards per hand (12 + 4) / 3 is 5,
    // so at least six tricks must be left.
    if (weight != 10 || TricksLeft() > (CardsPerHand() + 4) / 3) return true;
  }
  const int own = seats[d].counts[kTrumpSuit];
  int q = own > 0 ? 1 : 0;
  for (int i = 0; i < SeatCount(); ++i) q += i != d && knowledge[i].voidPercent[kTrumpSuit] < 35;
  if (q == 0) return false;
  const int o = OutstandingCountOfSuit(kTrumpSuit);
  const int t = o + own;
  if (DeciderAtLeastExpert() && own > 0 && o == 0) return true;
  const bool topHeld = DeciderAtLeastProLongTerm() && HoldsTopCardOfSuit(kTrumpSuit);
  const int add = topHeld ? 1 : 2;
  if (topHeld && d != leader && own == 1 && o == 1) return false;
  // The partner must exceed the average share. Ten trumps over four seats give 2, so with the top
  // trump in the own hand 3 are enough, without it 4.
  for (int16_t s : list)
    if (ValidSeat(s) && EstimatedSuitCount(s, kTrumpSuit) >= t / q + add) return true;
  int holdingSum = 0;
  for (int i = 0; i < SeatCount(); ++i) holdingSum += EstimatedSuitHolding(i, kTrumpSuit);
  // High estimates for several seats cannot all be true. They are used only if their sum stays
  // below 1.2 times the trumps left, for ten trumps below 12.
  if (holdingSum < t * 1.2) {
    for (int16_t s : list)
      if (ValidSeat(s) && EstimatedSuitHolding(s, kTrumpSuit) >= t / q + 3) return true;
  }
  return DeciderAtLeastExpert() && o == 1 && own >= 2 && (d == leader || topHeld);
}

// Sorts a card into classes 1 to 3 by its worth in the current game; 0 means the game or the card
// has no class.
int TrickBrain::CardClassForGame(Card x) const {
  const uint32_t k = FourSeatKind(Game().kind);
  const int rank = RankIndex(x);
  const int suit = RawSuit(x);
  switch (k) {
    case 0: case 1: case 4: case 0x2000: case 0x20000:
      // Tested before the ranks, because a Karo As would otherwise end up in class 1.
      if (SauHolderRecorded() && (x == kKaroAs || (SupersauHolderRecorded() && x == SupersauCard()))) return 3;
      if ((x == kHerzTen && herzTenRule_) || rank == kRankDame) return 3;
      return rank == kRankBube ? 2 : 1;
    case 2:
      if (rank == kRank9 || rank == kRankBube) return 1;
      if (rank == kRankDame || rank == kRankKoenig) return 2;
      if (rank == kRankTen || rank == kRankAs) return 3;
      return 1;
    case 8: case 16: case 2048: return suit == kKaro ? 1 : suit == kKreuz ? 3 : 2;
    case 32: case 64: {
      const int trumpRank = k == 32 ? kRankBube : kRankDame;
      if (rank == trumpRank) return suit == kKaro ? 2 : 3;
      return (rank == kRankTen || rank == kRankAs) ? 2 : 1;
    }
    case 256: case 1024: case 512: {
      const int trumpRank = k == 512 ? kRankDame : kRankBube;
      if (rank == trumpRank) return suit == kKaro ? 2 : 3;
      return suit == kKreuz ? 2 : 1;
    }
    case 4096:
      if (rank == kRankBube) return 2;
      if (rank == kRankDame) return 3;
      if (rank == kRankKoenig) return 1;
      platform::Beep(1);
      return 0;
    default: return 0;
  }
}

// Differs from CardClassForGame only in the listed games: the Karo Dame falls to class 2, and the
// Herz and Karo Buben fall to class 1.
int TrickBrain::CardClassAlt(Card x) const {
  const uint32_t k = FourSeatKind(Game().kind);
  if (!(k == 0 || k == 1 || k == 4 || k == 0x2000 || k == 0x20000)) return CardClassForGame(x);
  if (SauHolderRecorded() && (x == kKaroAs || (SupersauHolderRecorded() && x == SupersauCard()))) return 3;
  if (x == kHerzTen && herzTenRule_) return 3;
  if (RankIndex(x) == kRankDame) return RawSuit(x) == kKaro ? 2 : 3;
  if (RankIndex(x) == kRankBube && (RawSuit(x) == kPik || RawSuit(x) == kKreuz)) return 2;
  return 1;
}

bool TrickBrain::HoldsTopCardOfSuit(int suit) const {
  const int d = decidingSeat;
  if (!ValidSeat(d) || suit < 0 || suit >= kSuitSlots || seats[d].counts[suit] == 0) return false;
  const int last = SuitLastIndex(d, suit);
  if (last < 0 || last >= kHandPlaces) return false;
  const Card top = seats[d].hand[last];
  // The last card of the suit is its highest, so if a higher one is out none of the others can be
  // on top either.
  if (CountHigherCardsOut(d, top) != 0) return false;
  const Card w = TrickWinningCard();
  if (!w) return true;
  const int ws = EffectiveSuit(w);
  // Against the trick a trump must not be beaten by the winning card; a plain card must be of its
  // suit and strictly higher.
  if (suit == kTrumpSuit) return ws != kTrumpSuit || !CardBeats(w, top);
  return ws == suit && top > w;
}

bool TrickBrain::SuitLikelyRuns(int s) {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !ValidSeat(leader)) return false;
  const int p1 = partners[0], p2 = partners[1];
  // Unused opponent slots hold -1, so a seat of -1 must not match them.
  auto listedOpponent = [this](int seat) {
    for (int16_t o : opponents)
      if (o == seat && o != -1) return true;
    return false;
  };
  bool r;
  if (s == kTrumpSuit) {
    // Behind the deciding seat, one non-partner with a void chance in trumps under this limit is
    // enough. A trick rich in points or with special points raises the limit, at most to 33.
    int limit = 15;
    if (d != leader && !IsSoloGame()) {
      limit = TrickPoints(false) > 10 ? 23 : 15;
      int flags = 0;
      if (TrickSpecialPoints(&flags)) limit += 10;
    }
    r = false;
    for (int i = NextSeat(d); i != leader; i = NextSeat(i))
      if (i != p1 && i != p2 && std::abs(knowledge[i].voidPercent[kTrumpSuit]) < limit) r = true;
  } else {
    r = true;
    // For a plain suit it is the other way round: one listed opponent behind with a void chance of
    // 15 or more spoils it.
    for (int i = NextSeat(d); i != leader; i = NextSeat(i))
      if (listedOpponent(i) && std::abs(knowledge[i].voidPercent[s]) >= 15) r = false;
  }
  if (!r) return false;
  // Players below expert stop at the estimates; the rest counts cards and seats.
  if (!DeciderAtLeastExpert()) return r;
  const int o = OutstandingCountOfSuit(s);
  if (o < 1) return false;
  const int left = SeatCount() - TrickPosition(d);
  const bool b = s != kTrumpSuit || IsFourPlayerGame() == 1 || seats[d].partyFlag != 0;
  bool partyTest = !b;
  if (!partyTest && IsFourPlayerGame() == 0) {
    const uint32_t kind = Game().kind & kSkatKindMask;
    if (kind == kSkatGrand || kind == kSkatRamsch) {
      if ((d == leader && s == kTrumpSuit) || (soloist != d && EstimatedSuitCount(soloist, s) > 1)) {
        partyTest = true;
      } else if (p1 != -1 && !LikelyHoldsSuit(p1, s)) {
        if (o > 1) return true;
        partyTest = true;
      }
    } else if (s != kTrumpSuit && o == left &&
               seats[d].counts[kTrumpSuit] <= (OutstandingCountOfSuit(kTrumpSuit) + 1) / 2) {
      return true;
    }
  }
  // With no more cards out than seats still to play, the suit may be used up before it runs.
  if (!partyTest && o <= left) return false;
  if (!ArePartiesKnown()) return (b || o > left) ? r : false;
  bool opponentToPlay = false, allCovered = true;
  for (int i = NextSeat(d); i != leader; i = NextSeat(i))
    if (listedOpponent(i)) opponentToPlay = true;
  if (!opponentToPlay) return false;
  for (int16_t opp : opponents) {
    if (opp == -1) continue;
    // An unknown count is -1 and does not clear the opponent; only a count of 0 or having played
    // does.
    if (!(HasPlayedInTrick(opp) || EstimatedSuitCount(opp, s) == 0)) allCovered = false;
  }
  return !allCovered;
}

// Points the deciding seat can hope for from cards still to fall on a plain lead; a trump lead
// gives 0.
int TrickBrain::ExpectedFollowPoints(int seat, bool flag) {
  if (!ValidSeat(seat) || !ValidSeat(leader)) return 0;
  const Card lead = static_cast<Card>(trickCards[leader]);
  if (!lead || IsTrump(lead)) return 0;
  const int l = EffectiveSuit(lead);
  if (SuitLikelyRuns(l)) return OutstandingPointsOfSuit(l, seat);
  if (flag && DeciderAtLeastExpert() && TrickPosition(seat) == 3)
    return knowledge[NextSeat(seat)].voidPercent[l] < 80 ? OutstandingPointsOfSuit(l, seat) : 0;
  if (cardSafe == 0 && OpponentStillToPlay() && TrickPosition(seat) == 3) {
    const int w = CurrentTrickWinner(PreviousSeat(seat));
    if (IsInPartyTable(w) && w != partners[0]) return 10;
  }
  return 0;
}

// Points the seat's party still lacks for its goal, which depends on the announcements of both
// sides. With none in force the playing party needs 121, so 70 points in hand leave 51.
int TrickBrain::PointsNeeded(int seat) {
  const int points = PartyPoints(seat);
  const int a = HighestPartyAnnouncement(true);
  const int k = HighestPartyAnnouncement(false);
  int target;
  if (IsInPlayingParty(seat)) {
    if (a >= 2 && a <= 5) target = (a == 2) ? 91 : (a == 3) ? 61 : (a == 4) ? 31 : 1;
    else if (k >= 2 && k <= 4) target = k == 2 ? 90 : k == 3 ? 60 : 30;
    else if (k == 5) target = 0;
    else target = 121;
  } else {
    // Level 0 on this side with no announcement from the other turns the usual 120 into 121.
    if (k == 0) target = a == -1 ? 121 : 120;
    else if (k >= 2 && k <= 5) target = k == 2 ? 90 : k == 3 ? 60 : k == 4 ? 30 : 1;
    else if (a >= 2 && a <= 4) target = a == 2 ? 90 : a == 3 ? 60 : 30;
    else if (a == 5) target = 0;
    else target = 120;
  }
  const int need = target - points;
  return need < 0 ? 0 : need;
}

int TrickBrain::UnplacedCardCount(int seat) const {
  const SeatRecord& r = seats[seat];
  // Cards in hand that are neither trumps nor sure tricks: 8 tricks left, 4 trumps and 3 sure
  // tricks leave 1.
  int n = TricksLeft() - r.counts[kTrumpSuit];
  for (int s = 0; s < 4; ++s) n -= r.evaluations[s].sureTricks;
  return n;
}

int TrickBrain::FirstSuitCountMismatch(int seat) const {
  const SeatRecord& r = seats[seat];
  // The first plain suit whose cards are not matched by as many sure tricks; -1 if there is none.
  for (int s = 0; s < 4; ++s)
    if (r.counts[s] != r.evaluations[s].sureTricks) return s;
  return -1;
}

// Ranks the card from the top among the seat's trumps, which lie in ascending order. With five
// trumps and the first unbeaten one at index 2 the result is 3; 0 means the card beats them all,
// -1 that it is no trump.
int TrickBrain::TrumpRankInHand(int seat, Card card) const {
  if (!ValidSeat(seat) || !IsTrump(card)) return -1;
  const SeatRecord& r = seats[seat];
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  const int count = r.counts[kTrumpSuit];
  for (int i = 0; i < count && first + i < kHandPlaces; ++i)
    if (!CardBeats(card, r.hand[first + i])) return count - i;
  return 0;
}

// ---- special cards of the four-seat games ----

bool TrickBrain::IsSpecialPointCard(Card card) const {
  if (IsSoloGame()) return false;
  const int trump = Game().trumpSuit;
  if (trump >= 0 && trump <= 3 && card == MakeCard(trump, kPosAs) && (FuchsCaughtCounts() || FuchsLastTrickCounts()))
    return true;
  if (KreuzBubeCaughtCounts() || KreuzBubeLastTrickCounts()) return card == kKreuzBube;
  return false;
}

Card TrickBrain::SpecialTrumpAce(int flags) const {
  const int trump = Game().trumpSuit;
  if (trump < 0 || trump > 3) return 0;
  // Both accepted values have bit 0 set, so flags of 2 alone give no card.
  return ((flags & 3) == 1 || (flags & 3) == 3) ? MakeCard(trump, kPosAs) : Card{0};
}

Card TrickBrain::SpecialKreuzBube(int flags) const {
  // The same pattern two bits higher: bit 3 decides, and 4 alone gives no card.
  return ((flags & 0xc) == 8 || (flags & 0xc) == 0xc) ? kKreuzBube : Card{0};
}

Card TrickBrain::SpecialPointCardFromMask(int flags) const {
  // If both are flagged the trump As wins: flags 9 with a valid trump suit return the As, and the
  // Bube is not reported.
  const Card first = SpecialTrumpAce(flags);
  return first ? first : SpecialKreuzBube(flags);
}

namespace {
bool HoldsBothCopies(const SeatRecord& r, Card c, int places) {
  int n = 0;
  for (int i = 0; i < places && i < kHandPlaces; ++i) n += r.hand[i] == c;
  return n >= 2;
}
}  // namespace

// Needs both Karo Asse still in hand, so it must be asked before the card is removed. A seat that
// does not lead must also be free to play a trump.
bool TrickBrain::MayAnnounceSau(int seat) const {
  if (!SauOptionOn() || IsSoloGame() || !ValidSeat(seat)) return false;
  if (!HoldsBothCopies(seats[seat], kKaroAs, HandCapacity())) return false;
  if (seat == leader) return true;
  const Card lead = static_cast<Card>(trickCards[leader]);
  // On a trump lead that means being able to follow, on a plain lead being unable to. Both are
  // asked for decidingSeat, not for `seat`.
  return IsTrump(lead) ? CanFollowLead(decidingSeat) : !CanFollowLead(decidingSeat);
}

bool TrickBrain::MayAnnounceSupersau(int seat) const {
  // The supersau comes second: without a recorded Sau holder it cannot be announced.
  if (!SupersauOptionOn() || !SauHolderRecorded() || IsSoloGame() || !ValidSeat(seat)) return false;
  if (!HoldsBothCopies(seats[seat], SupersauCard(), HandCapacity())) return false;
  if (seat == leader) return true;
  const Card lead = static_cast<Card>(trickCards[leader]);
  return IsTrump(lead) ? CanFollowLead(decidingSeat) : !CanFollowLead(decidingSeat);
}

}  // namespace brain
