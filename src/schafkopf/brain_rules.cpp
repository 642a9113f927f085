// The Schafkopf card rules of the computer player: trumps and card order of
// every game kind, trick winner, suit sizes, points needed, the called ace
// with its play rules, the parties as the cards fall, and doubling.
#include <cstring>

#include "platform/core/byte_record.h"
#include "schafkopf/schafkopf_brain.h"

namespace schafkopf {

using namespace brain;

namespace {

// Flags such as kAllPassedFlag are tested on the full kind. Comparisons with a game kind need the
// masked value, since a set flag would make them fail.
constexpr uint32_t Masked(uint32_t kind) { return kind & kKindMask; }

// Kinds whose trump suit's own cards are trumps.
bool KindHasTrumpSuit(uint32_t k) {
  // Kind 0 is what NewDeal sets before a game is chosen; it shares the trump suit rule of the
  // Rufspiel.
  switch (k) {
    case 0: case kRufspiel: case kReinesFarbsolo: case kFarbsolo: case kFarbWenz: case kFarbGeier:
    case kPartnerCardGame: case kSie: return true;
    default: return false;
  }
}

// Betteln order within a suit, lowest first: 7, 8, 9, 10, Unter, Ober,
// Koenig, As.
int BettelRank(Card c) {
  // The ten at index 6 drops to rank 3, so Unter, Ober and Koenig each move up by one.
  static constexpr int8_t kByPosition[8] = {0, 1, 2, 4, 5, 6, 3, 7};
  return kByPosition[PositionIndex(c)];
}

}  // namespace

// ---- rules record ----

int SchafkopfBrainBase::RuleWord(int offset) const {
  // Offsets are in bytes. Without a rules record the word reads as 0, so callers need no null
  // test.
  return schafRules_ != nullptr ? platform::LoadI16(schafRules_, static_cast<size_t>(offset)) : 0;
}

bool SchafkopfBrainBase::CompulsorySoloRule() const { return (RuleWord(34) & 0xff) != 0; }
bool SchafkopfBrainBase::FuchsCaughtCounts() const { return schafRules_ != nullptr && schafRules_[710] != 0; }
int SchafkopfBrainBase::EvaluatorRuleSwitch() const { return RuleWord(36); }
bool SchafkopfBrainBase::DeciderAtLeastExpert() const {
  return ValidSeat(decidingSeat) && seats[decidingSeat].seatKind > 5;
}
bool SchafkopfBrainBase::DeciderAtLeastProLongTerm() const {
  return ValidSeat(decidingSeat) && seats[decidingSeat].seatKind > 15;
}

// ---- life cycle ----

void SchafkopfBrainBase::InitialiseWithRules(const uint8_t* rules) {
  // The pointer is kept and the record is not copied, so the record must outlive its use here. It
  // is stored first so that a rule read during Initialise would find the new record.
  schafRules_ = rules;
  Initialise();
  reservedWord = 0;
  callRecordCount = 4;
  stockCounter = 0;
  for (SeatCallRecord& r : callRecords) std::memset(r.reserved, 0, sizeof r.reserved);
  std::memset(reservedWords, 0, sizeof reservedWords);
}

void SchafkopfBrainBase::NewDeal(bool keepHistory) {
  FourSeatBrain::NewDeal(keepHistory);
  reservedWord = 0;
  allPassedMarker = static_cast<int16_t>(RuleWord(50));
  SetGame(GameChoice{RuleTrumpSuit(), 0});
  laufende = 0;
  soloist = -1;
  for (int i = 0; i < callRecordCount && i < 5; ++i) {
    callRecords[i].call.suit = -1;
    callRecords[i].call.rank = -1;
    callRecords[i].word = 0;
  }
  for (SeatRecord& r : seats) r.fourSeatWord = 0;
  for (int16_t& p : pendingAnnouncement) p = -1;
  refusedMoves = lastResortCards = 0;
}

// ---- card rules ----

bool SchafkopfBrainBase::LeadsFirst(int seat) const {
  return FourSeatBrain::LeadsFirst(seat) || (ValidSeat(seat) && TrickPosition(seat) == callRecordCount);
}

// Betteln has its own order because there the ten ranks below the Unter and no card is trump. Both
// sorts leave empty places in front, which the compact step relies on.
void SchafkopfBrainBase::ArrangeHand(Card* hand, int count, int trumpSuit, uint32_t kind, bool herzBeforePik,
                                     bool trumpSuitWithTrumps, bool compact) {
  if (count > kHandPlaces) count = kHandPlaces;
  if (count <= 0) return;
  if (Masked(kind) == kBetteln && !(kind & kAllPassedFlag)) {
    bool held[33] = {};
    for (int i = 0; i < count; ++i)
      if (IsValidCard(hand[i])) held[hand[i]] = true;
    Card sorted[kHandPlaces] = {};
    // Cards are laid from the last place downwards, highest first: eight cards in 12 places land
    // in places 4 to 11.
    int index = count - 1;
    static constexpr int kFromTop[8] = {kPosAs, kPosKoenig, kPosDame, kPosBube, kPosTen, kPos9, kPos8, kPos7};
    auto placeSuit = [&](int suit) {
      for (int pos : kFromTop) {
        const Card c = MakeCard(suit, pos);
        if (held[c] && index >= 0) sorted[index--] = c;
      }
    };
    placeSuit(kEichel);
    if (!herzBeforePik) placeSuit(kHerz);
    placeSuit(kGras);
    if (herzBeforePik) placeSuit(kHerz);
    placeSuit(kSchellen);
    std::memcpy(hand, sorted, static_cast<size_t>(count));
  } else {
    FourSeatBrain::ArrangeHand(hand, count, trumpSuit, kind, herzBeforePik, trumpSuitWithTrumps, compact);
  }
  // The sort fills the array from its end; a hand of 8 cards (or fewer, once
  // cards were played) in 12 places moves to the front.
  if (compact && count == kHandPlaces && hand[3] == 0) {
    // With eight cards first becomes 4, and they move to places 0 to 7. In an empty hand it
    // reaches kHandPlaces and nothing moves.
    int first = 0;
    while (first < kHandPlaces && hand[first] == 0) ++first;
    if (first < kHandPlaces) {
      std::memmove(hand, hand + first, static_cast<size_t>(kHandPlaces - first));
      std::memset(hand + (kHandPlaces - first), 0, static_cast<size_t>(first));
    }
  }
}

// In Betteln b wins just when it has the suit of a and a higher rank, so a must be the card played
// earlier. Different suits, or a zero among the cards, give a.
Card SchafkopfBrainBase::HigherCard(Card a, Card b) const {
  const uint32_t k = Game().kind;
  if (Masked(k) == kBetteln && !(k & kAllPassedFlag)) {
    if (a && b && RawSuit(a) == RawSuit(b) && BettelRank(b) > BettelRank(a)) return b;
    return a;
  }
  return FourSeatBrain::HigherCard(a, b);
}

// The result 0 says that the game has no trumps, -1 that the suit number is unknown.
int SchafkopfBrainBase::TopCardOfSuit(int suit) const {
  if (suit >= 0 && suit <= 3) return MakeCard(suit, kPosAs);
  if (suit != kTrumpSuit) return -1;
  const RankList& ranks = currentRanks_;
  if (ranks.count > 0) return MakeCard(kEichel, ranks.ranks[0] == kRankAs ? kPosAs : ranks.ranks[0]);
  const int t = Game().trumpSuit;
  if (KindHasTrumpSuit(Masked(Game().kind)) && t >= 0 && t <= 3) return MakeCard(t, kPosAs);
  return 0;
}

// Where a suit is trump, its seven is the lowest trump; otherwise it is the Schellen card of the
// weakest trump rank. So kGeierWenz ends with the Unter and kWenzGeier with the Ober.
Card SchafkopfBrainBase::LowestTrumpCard(int trumpSuit, uint32_t kind) const {
  const bool suitOk = trumpSuit >= 0 && trumpSuit <= 3;
  if (kind & kAllPassedFlag) kind = kRufspiel;
  switch (Masked(kind)) {
    case kRufspiel: case kReinesFarbsolo: case kFarbsolo: case kFarbWenz: case kFarbGeier: case kPartnerCardGame:
    case kSie: return suitOk ? MakeCard(trumpSuit, kPos7) : 0;
    case kWenz: case kGeierWenz: return MakeCard(kSchellen, kPosBube);
    case kGeier: case kWenzGeier: return MakeCard(kSchellen, kPosDame);
    case kWenzKoenig: case kKoenigSolo: case kGeierWenzKoenig: return MakeCard(kSchellen, kPosKoenig);
    default: return 0;
  }
}

Card SchafkopfBrainBase::LowestCardOfSuit(int trumpSuit, uint32_t kind, int suit) const {
  if (suit == trumpSuit || suit == kTrumpSuit) return LowestTrumpCard(trumpSuit, kind);
  if (suit < 0 || suit > 3) return 0;
  return MakeCard(suit, kPos7);
}

// The sizes must add up to 32 cards. A Rufspiel has 4 Ober + 4 Unter + 6 = 14 trumps and three
// suits of 6. One trump rank gives 4 + 4 x 7, a rank with a suit 11 + 3 x 7, two ranks 8 + 4 x 6,
// three ranks 12 + 4 x 5.
int SchafkopfBrainBase::SuitSizeInDeck(int suit, int trumpSuit, uint32_t kind) const {
  if (kind & kAllPassedFlag) kind = Masked(kind) == 0 ? 0 : kRufspiel;
  const uint32_t k = Masked(kind);
  const bool trump = suit == kTrumpSuit || (KindHasTrumpSuit(k) && suit == trumpSuit);
  switch (k) {
    case 0: case kRufspiel: case kFarbsolo: case kPartnerCardGame: case kSie: return trump ? 14 : 6;
    case kReinesFarbsolo: return 8;
    case kWenz: case kGeier: case kKoenigSolo: return trump ? 4 : 7;
    case kFarbWenz: case kFarbGeier: return trump ? 11 : 7;
    case kWenzKoenig: case kGeierWenz: case kWenzGeier: return trump ? 8 : 6;
    case kGeierWenzKoenig: return trump ? 12 : 5;
    default: return suit == kTrumpSuit ? 0 : 8;
  }
}

bool SchafkopfBrainBase::IsKindPredicate(uint32_t kind) const {
  const uint32_t k = Masked(kind);
  return (kind & kAllPassedFlag) != 0 || (kind & kSie) != 0 || (k >= 2 && k <= 8191);
}

bool SchafkopfBrainBase::IsSoloGame() const { return IsKindPredicate(Game().kind); }

bool SchafkopfBrainBase::IsUnresolvedHochzeit() const {
  return Game().kind == kPartnerCardGame && hochzeitWord == 0;
}

// In Betteln a card takes the trick just by beating the best so far in the same suit. A led ten
// (rank 3) loses to the Unter (rank 4) of its suit, while an As of another suit changes nothing.
// Seats after last are not looked at.
int SchafkopfBrainBase::CurrentTrickWinner(int last) const {
  const uint32_t k = Game().kind;
  if (Masked(k) != kBetteln || (k & kAllPassedFlag)) return FourSeatBrain::CurrentTrickWinner(last);
  if (!ValidSeat(leader)) return -1;
  if (last == leader) return leader;
  Card best = static_cast<Card>(trickCards[leader]);
  int winner = leader;
  for (int i = NextSeat(leader), step = 1; step < 4; i = NextSeat(i), ++step) {
    const Card x = static_cast<Card>(trickCards[i]);
    if (x && best && RawSuit(x) == RawSuit(best) && BettelRank(x) > BettelRank(best)) {
      best = x;
      winner = i;
    }
    if (i == last) break;
  }
  return winner;
}

int SchafkopfBrainBase::CardClassForGame(Card card) const {
  if (!IsValidCard(card)) return 1;
  const int pos = Position(card);
  uint32_t k = Masked(Game().kind);
  if (Game().kind & kAllPassedFlag) k = kRufspiel;
  switch (k) {
    case 0: case kRufspiel: case kFarbsolo: case kSie: return pos == kPosDame ? 3 : pos == kPosBube ? 2 : 1;
    case kReinesFarbsolo:
      if (pos <= kPos9) return 1;
      return pos == kPosAs || pos == kPosTen ? 3 : 2;
    case kFarbWenz:
      if (pos == kPosBube) return 3;
      return pos <= kPos9 ? 1 : 2;
    case kFarbGeier:
      if (pos == kPosDame) return 3;
      return pos <= kPos9 ? 1 : 2;
    default: return FourSeatBrain::CardClassForGame(card);
  }
}

// The playing party needs 61 of 120 points and the others 60, so an even split goes to the others.
// With 45 points the party still needs 16; from 61 on the result is 0. In a tout or kSie game the
// party needs 120, and the others get a flat 1 whatever they hold.
int SchafkopfBrainBase::PointsNeeded(int seat) {
  if (!ValidSeat(seat)) return 0;
  const uint32_t k = Game().kind;
  const bool toutOrSie = (k & kToutFlag) || Masked(k) == kSie;
  if (!IsInPlayingParty(seat) && toutOrSie) return 1;
  const int target = IsInPlayingParty(seat) ? (toutOrSie ? 120 : 61) : 60;
  const int need = target - PartyPoints(seat);
  return need < 0 ? 0 : need;
}

// ---- hands ----

bool SchafkopfBrainBase::HoldsCardCode(int seat, Card card) const {
  // Code 0 marks an empty place, so searching for it would match a free place in the hand.
  if (!ValidSeat(seat) || card == 0) return false;
  for (int i = 0; i < 8; ++i)
    if (seats[seat].hand[i] == card) return true;
  return false;
}

bool SchafkopfBrainBase::SeatHoldsCard(int seat, Card card) const { return HoldsCardCode(seat, card); }

int SchafkopfBrainBase::HeldOfSuit(int seat, int suit) const {
  return ValidSeat(seat) && suit >= 0 && suit < kSuitSlots ? seats[seat].counts[suit] : 0;
}

// The seat is not checked here or in UnterCount: HoldsAllOberAndUnter checks it first, and the
// Decide methods pass MayDoubleNow before DoublingDecision counts.
int SchafkopfBrainBase::OberCount(int seat) const {
  int n = 0;
  for (int i = 0; i < 8; ++i) n += seats[seat].hand[i] != 0 && Position(seats[seat].hand[i]) == kPosDame;
  return n;
}

int SchafkopfBrainBase::UnterCount(int seat) const {
  int n = 0;
  for (int i = 0; i < 8; ++i) n += seats[seat].hand[i] != 0 && Position(seats[seat].hand[i]) == kPosBube;
  return n;
}

bool SchafkopfBrainBase::HoldsAllOberAndUnter(int seat) const {
  return ValidSeat(seat) && OberCount(seat) + UnterCount(seat) == 8;
}

// ---- Laufende ----

int SchafkopfBrainBase::CountLaufende(int seat, int calledSuit) const {
  // Top trumps held without a gap count positive, missing ones negative. In a Rufspiel, a party
  // with the Eichel and Gras Ober but not the Herz Ober gets 2; one whose highest trump is the
  // Herz Ober gets -2.
  if (!ValidSeat(seat)) return 0;
  int partner = -1;
  if (calledSuit >= 0 && calledSuit <= 3) {
    const Card as = MakeCard(calledSuit, kPosAs);
    // The partner is found in the real hands, not from what the play has shown. With calledSuit
    // outside 0 to 3 the seat counts alone.
    for (int s = 0; s < 4; ++s)
      if (s != seat && HoldsCardCode(s, as)) partner = s;
  }
  auto partyHolds = [&](Card c) { return HoldsCardCode(seat, c) || (partner >= 0 && HoldsCardCode(partner, c)); };
  const uint32_t kind = Game().kind;
  const RankList ranks = TrumpRanksForKind(kind);
  // The top trumps in order: the rank trumps, then the trump suit's own cards.
  Card order[14];
  int n = 0;
  for (int i = 0; i < ranks.count; ++i)
    for (int suit = kEichel; suit >= kSchellen; --suit)
      order[n++] = MakeCard(suit, ranks.ranks[i] == kRankAs ? kPosAs : ranks.ranks[i]);
  const uint32_t k = Masked(kind);
  const bool intoSuit = k == kRufspiel || k == kReinesFarbsolo || k == kFarbsolo || k == kFarbWenz ||
                        k == kFarbGeier || k == kSie;
  const int t = Game().trumpSuit;
  if (intoSuit && t >= 0 && t <= 3) {
    for (int pos = kPosAs; pos >= kPos7; --pos) {
      const Card c = MakeCard(t, pos);
      // Ober and Unter of the trump suit may already be listed as rank trumps; adding them again
      // would stretch the run.
      if (!ranks.Contains(RankIndex(c)) && n < 14) order[n++] = c;
    }
  }
  int with = 0;
  while (with < n && partyHolds(order[with])) ++with;
  if (with > 0) return with;
  int without = 0;
  while (without < n && !partyHolds(order[without])) ++without;
  return -without;
}

// ---- calling ----

bool SchafkopfBrainBase::CallableSuits(int seat, int16_t list[4], int16_t* fallback) const {
  // A list entry holds its own suit number when that suit may be called and -1 otherwise.
  const int trump = RuleTrumpSuit();
  bool any = false;
  for (int i = 0; i < 4; ++i) list[i] = -1;
  if (!ValidSeat(seat)) return false;
  // With this rule word set the hand does not matter, and even a suit whose As the seat holds is
  // offered. fallback stays unwritten on this path, so the caller has to preset it.
  if (RuleWord(698) != 0) {
    for (int i = 0; i < 4; ++i)
      if (i != trump) list[i] = static_cast<int16_t>(i), any = true;
    return any;
  }
  // The called suit's cards in the Rufspiel: the suit without Ober and Unter.
  auto holdsOfSuit = [&](int suit) {
    for (int i = 0; i < 8; ++i) {
      const Card c = seats[seat].hand[i];
      if (c && RawSuit(c) == suit && Position(c) != kPosDame && Position(c) != kPosBube) return true;
    }
    return false;
  };
  for (int i = 0; i < 4; ++i) {
    if (i == trump) continue;
    if (holdsOfSuit(i) && !HoldsCardCode(seat, MakeCard(i, kPosAs))) list[i] = static_cast<int16_t>(i), any = true;
  }
  if (fallback) *fallback = 0;
  // When no suit passes the normal test, this rule also admits suits the seat has no card of, as
  // long as it does not hold their As.
  if (!any && RuleWord(54) != 0) {
    for (int i = 0; i < 4; ++i)
      if (i != trump && !HoldsCardCode(seat, MakeCard(i, kPosAs))) list[i] = static_cast<int16_t>(i), any = true;
    if (fallback) *fallback = 1;
  }
  return any;
}

// The shortest callable suit wins, and on a tie the lower suit number stays because the comparison
// is strict. With three callable Eichel cards and one Gras, Gras is called.
bool SchafkopfBrainBase::ChooseCalledSuit(int seat, CalledCard* out) const {
  int16_t list[4];
  int16_t fallback = 0;
  if (!CallableSuits(seat, list, &fallback)) return false;
  int best = -1, bestCount = 99;
  for (int i = 0; i < 4; ++i) {
    if (list[i] < 0) continue;
    int n = 0;
    for (int p = 0; p < 8; ++p) {
      const Card c = seats[seat].hand[p];
      n += c && RawSuit(c) == i && Position(c) != kPosDame && Position(c) != kPosBube;
    }
    if (n < bestCount) best = i, bestCount = n;
  }
  if (best < 0) return false;
  if (out) {
    out->suit = static_cast<int16_t>(best);
    out->asNotHeld = HoldsCardCode(seat, MakeCard(best, kPosAs)) ? 0 : 1;
    out->rank = 8;
  }
  return true;
}

Card SchafkopfBrainBase::CalledCardCode() const {
  if (called.suit < 0 || called.suit > 3 || called.rank < 1 || called.rank > 8) return 0;
  return MakeCard(called.suit, called.rank);
}

bool SchafkopfBrainBase::HoldsCalledCard(int seat) const {
  if (!IsRufspiel() || !ValidSeat(seat)) return false;
  if (called.suit < 0 || called.suit > 3) return false;
  // Rank 8 selects the As mask, other ranks the ten. A suit takes two bits, so suit 2 is tested at
  // bit 4.
  const int slot = called.rank == 8 ? kMaskAs : kMaskTen;
  return (seats[seat].rankMasks[slot] >> (2 * called.suit)) & 1;
}

// trickNumber counts from 1 and history from 0, so the loop leaves out the running trick: in trick
// 3 it searches entries 0 and 1. In the last trick the answer is true regardless, which lifts the
// bans that depend on it.
bool SchafkopfBrainBase::SuitLedBefore(int suit) const {
  if (trickNumber >= CardsPerHand()) return true;
  for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t) {
    const int l = history[t].leader;
    if (!ValidSeat(l)) continue;
    const Card c = static_cast<Card>(history[t].cards[l]);
    if (c && EffectiveSuit(c) == suit) return true;
  }
  return false;
}

bool SchafkopfBrainBase::IsPartnerCardSolo(int seat) const {
  if (RuleSet() != 1 || !ValidSeat(seat)) return false;
  const GameChoice& c = seats[seat].choice;
  if (Masked(c.kind) != kFarbsolo) return false;
  if (!SeatHoldsCard(seat, PartnerCard(0)) || !SeatHoldsCard(seat, PartnerCard(1))) return false;
  return c.trumpSuit == RuleTrumpSuit();
}

bool SchafkopfBrainBase::IsOpponentOfCaller(int seat) const {
  return RuleSet() == 2 && ValidSeat(seat) && seats[seat].partyFlag == 0;
}

// Answers 10 when the declarer has led the called suit and the called card is still held by this
// seat or one after it, before the turn comes back to the leader. It looks into the real hands and
// stops once the parties are known.
int SchafkopfBrainBase::CalledCardStillBehind(int seat) const {
  if (!IsRufspiel() || RuleWord(94) != 0 || ArePartiesKnown() || !ValidSeat(seat) || !ValidSeat(leader)) return 0;
  const Card lead = static_cast<Card>(trickCards[leader]);
  if (!lead || EffectiveSuit(lead) != called.suit || !IsDeclarer(leader)) return 0;
  const Card c = CalledCardCode();
  for (int s = seat; s != leader; s = NextSeat(s))
    if (HoldsCardCode(s, c)) return 10;
  return 0;
}

// ---- play rules ----

int SchafkopfBrainBase::MayPlayRuleCode(int seat, Card k) const {
  // The checks run from the general rule to the called-suit rules, and the first that applies
  // gives the code.
  if (!FourSeatBrain::MayPlayCard(seat, k)) return kPlayRefused;
  if (!IsRufspiel()) return kPlayAllowed;
  const int e = EffectiveSuit(k);
  const int cs = called.suit;
  const int l = leader;
  if (RuleWord(708) != 0 && IsDeclarer(seat) && seat == l && e == cs && !SuitLedBefore(cs))
    return kDeclarerMayNotLeadCalledSuit;
  if (RuleWord(94) != 0 || e != cs) return kPlayAllowed;
  const Card calledCard = CalledCardCode();
  // Until the called suit has been led in an earlier trick, the called card may not be discarded
  // by a seat that cannot follow the lead.
  if (seat != l && k == calledCard && !CanFollowLead(seat) && !PlayedCardEarlier(seat, k))
    return kCalledAceNotThrownOff;
  const Card lead = ValidSeat(l) ? static_cast<Card>(trickCards[l]) : Card{0};
  // The declarer must also keep a last card of the called suit until that suit has been led; rule
  // set 2 drops this.
  if (seat != l && RuleSet() != 2 && IsDeclarer(seat) && lead && EffectiveSuit(lead) != e && !SuitLedBefore(e) &&
      HeldOfSuit(seat, e) == 1)
    return kDeclarerKeepsLastCalledCard;
  // After this line the seat either leads the called suit or follows to it.
  if (seat != l && (!lead || EffectiveSuit(lead) != cs)) return kPlayAllowed;
  const int held = HeldOfSuit(seat, e);
  if (held == 1) return kPlayAllowed;
  // Under rule set 2 a holder with four or more cards of the suit may play a low one. With three,
  // the last line still demands the called card.
  if (held >= 4 && RuleSet() == 2) return kPlayAllowed;
  if (k == calledCard) return kPlayAllowed;
  return HoldsCalledCard(seat) ? kMustPlayCalledAce : kPlayAllowed;
}

// True means that this restriction no longer binds the card, not that the card was played: it
// belongs to another suit, or the called suit was led before. The seat has no influence.
bool SchafkopfBrainBase::PlayedCardEarlier(int, Card card) const {
  if (!IsValidCard(card) || called.suit < 0) return true;
  if (EffectiveSuit(card) != called.suit) return true;
  return SuitLedBefore(called.suit) || trickNumber >= CardsPerHand();
}

bool SchafkopfBrainBase::MayDiscard(Card card) const {
  if (trickNumber >= CardsPerHand() || !IsValidCard(card)) return true;
  if (Position(card) != kPosAs || EffectiveSuit(card) != called.suit) return true;
  return SuitLedBefore(called.suit);
}

bool SchafkopfBrainBase::SuitLikelyRuns(int suit) {
  const int d = decidingSeat;
  if (ValidSeat(d) && TrickPosition(d) <= 3 && seats[d].partyFlag == 0 && suit == called.suit && called.suit >= 0 &&
      NextSeat(d) == partyTable[0] && PlayedCountOfSuit(suit) <= TrickPosition(d))
    return true;
  return FourSeatBrain::SuitLikelyRuns(suit);
}

bool SchafkopfBrainBase::PlayCard(int seat, int place, int reason) {
  if (reason == kPersonReason) return FourSeatBrain::PlayCard(seat, place, reason);
  if (!ValidSeat(seat)) return false;
  // Find the card the move ends with (conventions and substitutes included)
  // without playing it, then test it against the play rules.
  const int16_t outerDry = dryRunFlag;
  // The trial run writes into trickCards and the dry-run fields. These must be put back before
  // MayPlayCard, because the play rules read the trick and a leader's own trial card would pass
  // for the lead.
  const int16_t savedIndex = dryRunIndex, savedReason = dryRunReason;
  const int16_t savedTrick = trickCards[seat];
  dryRunFlag = 1;
  const bool found = FourSeatBrain::PlayCard(seat, place, reason);
  const Card card = static_cast<Card>(trickCards[seat]);
  const int16_t chosenIndex = dryRunIndex, chosenReason = dryRunReason;
  dryRunFlag = outerDry;
  trickCards[seat] = savedTrick;
  dryRunIndex = savedIndex;
  dryRunReason = savedReason;
  if (!found) return false;
  if (!MayPlayCard(seat, card)) {
    ++refusedMoves;
    return false;
  }
  // A caller already in a dry run gets the trial's result written back instead of a played card.
  if (outerDry) {
    trickCards[seat] = card;
    dryRunIndex = chosenIndex;
    dryRunReason = chosenReason;
    return true;
  }
  // With the state restored, the base method makes the choice again and now plays the card.
  return FourSeatBrain::PlayCard(seat, place, reason);
}

// ---- parties during play ----

void SchafkopfBrainBase::CertainOpinionsAbout(int seat) {
  for (int i = 0; i < 4; ++i) SetOpinion(i, seat, seats[i].partyFlag == seats[seat].partyFlag ? 100 : -100);
}

// The party table holds the declarer, an empty partner place and the three others: for seat 2 that
// is 2, -1, 0, 1, 3.
void SchafkopfBrainBase::MakeSoloOf(int seat, int trumpSuit, uint32_t kind) {
  SetGame(GameChoice{trumpSuit, kind});
  soloist = seat;
  partyTable[0] = static_cast<int16_t>(seat);
  partyTable[1] = -1;
  int k = 2;
  for (int s = 0; s < 4; ++s) {
    seats[s].partyFlag = static_cast<int16_t>(s == seat);
    if (s != seat && k < 5) partyTable[k++] = static_cast<int16_t>(s);
  }
  // Another kind or trump suit moves cards between suits and trumps, so counts from the earlier
  // game would be wrong.
  for (int s = 0; s < 4; ++s) CountSuitsForGame(seats[s].hand, 8, trumpSuit, kind, seats[s].counts);
}

void SchafkopfBrainBase::UpdatePartyKnowledgeAfterCard(int seat) {
  if (!ValidSeat(seat)) return;
  if (!ArePartiesKnown() && IsRufspiel() && RuleWord(94) == 0 && ValidSeat(leader)) {
    const Card lead = static_cast<Card>(trickCards[leader]);
    // When the called suit is led and the declarer plays last, the third card settles the parties:
    // the three possible partners have then played. The sides come from the real flags.
    if (lead && EffectiveSuit(lead) == called.suit && TrickPosition(seat) == 3 && NextSeat(seat) == partyTable[0]) {
      for (int s = 0; s < 4; ++s) AssignParty(s, seats[s].partyFlag != 0);
      for (int s = 0; s < 4; ++s) CertainOpinionsAbout(s);
    }
  }
  // Certain evidence comes first. The guesses below run just for a seat whose side is still open,
  // and stop at the first success.
  if (OnPartnerCardPlayed(seat) || OnCalledCardPlayed(seat) || IsInPartyTable(seat)) return;
  if (InferPartyFromSmear(seat) || InferPartyFromTrumping(seat)) return;
  InferPartyFromEarlierSmear(seat);
}

// The called card names its player as partner. If the declarer plays it, nobody else can be
// partner, and the game turns into a kFarbsolo in the rules' trump suit.
bool SchafkopfBrainBase::OnCalledCardPlayed(int seat) {
  const Card c = CalledCardCode();
  if (!c || CardInTrick(seat) != c || partyTable[1] != -1 || !IsRufspiel()) return false;
  if (IsDeclarer(seat)) {
    MakeSoloOf(seat, RuleTrumpSuit(), kFarbsolo);
    return true;
  }
  AssignPartyOpenly(seat, true);
  return true;
}

void SchafkopfBrainBase::AssignPartyOpenly(int seat, bool re) {
  if (!AssignParty(seat, re)) CertainOpinionsAbout(seat);
  // Once the party table is complete every seat knows both parties.
  if (ArePartiesKnown())
    for (int s = 0; s < 4; ++s) CertainOpinionsAbout(s);
}

bool SchafkopfBrainBase::OnPartnerCardPlayed(int seat) {
  if (partyTable[1] != -1 || RuleSet() != 1 || IsSoloGame()) return false;
  const Card c = CardInTrick(seat);
  if (!c || (c != PartnerCard(0) && c != PartnerCard(1))) return false;
  // Another seat shows itself as partner with one such card. For a declarer without a called suit
  // one card proves nothing; both must be out. Had another seat played one, partyTable[1] would be
  // filled and the method left at its top.
  if (!IsDeclarer(seat) || called.suit >= 0) {
    AssignPartyOpenly(seat, true);
    return true;
  }
  if (IsCardPlayed(PartnerCard(0), false) && IsCardPlayed(PartnerCard(1), false)) {
    MakeSoloOf(seat, RuleTrumpSuit(), kFarbsolo);
    return true;
  }
  return false;
}

// ---- doubling ----

bool SchafkopfBrainBase::MayDoubleNow(int seat) const {
  const uint32_t k = Game().kind;
  if ((k & kAllPassedFlag) || Masked(k) == kPartnerCardGame || RuleWord(26) == 0 || !ValidSeat(seat)) return false;
  int held = 0;
  for (int i = 0; i < 8; ++i) held += seats[seat].hand[i] != 0;
  // A full hand means the seat has not played yet, so its chance to double ends with its own first
  // card.
  return held == CardsPerHand();
}

bool SchafkopfBrainBase::AnnouncementPossibleNow(int seat, int, bool* lastMoment) {
  if (lastMoment) *lastMoment = false;
  return MayDoubleNow(seat);
}

// In a solo the declarer goes by the stored game rating, and the higher step accepts 8 alone.
// Otherwise sure tricks, trumps, Ober and Unter decide.
int SchafkopfBrainBase::DoublingDecision(int seat, bool reSide, bool higher) {
  const uint32_t kind = Game().kind;
  const bool solo = IsSoloGame();
  if (reSide && IsDeclarer(seat) && solo) {
    const int r = StoredGameRating(seat, Game().trumpSuit, Masked(kind));
    if (higher) return r == 8;
    return r == 16 || r == 8;
  }
  int sure = 0, likely = 0, trumps = 0, draws = 0;
  CountTrumpTricks(seat, &sure, &likely, &trumps, &draws);
  trumps = seats[seat].counts[kTrumpSuit];
  // EvaluateHand fills the evaluations that the next line adds up, so the two cannot be swapped.
  EvaluateHand(seats[seat], Game().trumpSuit, kind, seat, true);
  const SuitEvaluation sum = SumSuitEvaluations(seats[seat].evaluations);
  const int s = sum.sureTricks, v = sum.sureFullTricks;
  // These are the tricks to come that are not sure: in trick 1 with five sure tricks, 9 - 1 - 5 =
  // 3.
  const int r = 9 - trickNumber - s;
  // With at most four open tricks, holding more than a quarter of the trumps decides alone. The
  // division drops fractions: 14 / 4 = 3 asks for four trumps, and 4 / 4 = 1 in a Wenz asks for
  // two.
  if (r >= 0 && r <= 4) return trumps > SuitSizeInDeck(kTrumpSuit, Game().trumpSuit, kind) / 4;
  const int o = OberCount(seat), u = UnterCount(seat);
  if (!higher) {
    if (v >= 4) return true;
    // In a solo five or six trumps are not enough here. Otherwise five need two sure full tricks,
    // three Ober, or four Ober and Unter together. The higher step below no longer accepts five
    // and asks more of six and seven.
    switch (trumps) {
      case 5: return !solo && (v >= 2 || o >= 3 || o + u >= 4);
      case 6: return !solo && (v >= 1 || o >= 2 || o + u >= 4);
      case 7: case 8: return true;
      default: return false;
    }
  }
  if (v >= 5) return true;
  switch (trumps) {
    case 6: return !solo && (v >= 2 || o >= 3 || o + u >= 5);
    case 7: return o + u >= 5;
    case 8: return true;
    default: return false;
  }
}

bool SchafkopfBrainBase::DecideRe(int seat, int* kind) {
  *kind = -1;
  if (!MayDoubleNow(seat) || announcementCount < 1 || !DoublingDecision(seat, true, false)) return false;
  *kind = kRe;
  return true;
}

bool SchafkopfBrainBase::DecideResupra(int seat, int* kind) {
  *kind = -1;
  // Rule word 28 permits the second round of doubling, here and in DecideSupra.
  if (!MayDoubleNow(seat) || announcementCount < 1 || RuleWord(28) == 0 || !DoublingDecision(seat, true, true))
    return false;
  *kind = kResupra;
  return true;
}

bool SchafkopfBrainBase::DecideKontra(int seat, int* kind) {
  *kind = -1;
  if (!MayDoubleNow(seat) || Masked(Game().kind) == kBetteln || !DoublingDecision(seat, false, false)) return false;
  *kind = kKontra;
  return true;
}

bool SchafkopfBrainBase::DecideSupra(int seat, int* kind) {
  *kind = -1;
  if (!MayDoubleNow(seat) || RuleWord(28) == 0 || !DoublingDecision(seat, false, true)) return false;
  *kind = kSupra;
  return true;
}

bool SchafkopfBrainBase::DecideAnnouncement(int seat, bool* wait) {
  if (wait) *wait = false;
  if (!ValidSeat(seat)) return false;
  pendingAnnouncement[seat] = -1;
  int kind = -1;
  const int n = announcementCount;
  bool yes;
  // The number of announcements fixes the turn: 0 Kontra, 1 Re, 2 Supra, 3 Resupra. Even counts
  // belong to the opponents, odd ones to the declarer's side, and after four nobody can answer.
  if (seats[seat].partyFlag != 0) yes = n == 3 ? DecideResupra(seat, &kind) : n == 1 && DecideRe(seat, &kind);
  else yes = n == 2 ? DecideSupra(seat, &kind) : n == 0 && DecideKontra(seat, &kind);
  return yes && MakeAnnouncement(seat, kind);
}

bool SchafkopfBrainBase::MakeAnnouncement(int seat, int kind) {
  if (!ValidSeat(seat) || announcementCount >= 12) return false;
  AnnouncementEntry& e = announcements[announcementCount++];
  e.words[0] = static_cast<int16_t>(kind);
  e.words[1] = static_cast<int16_t>(seat);
  e.words[2] = trickCards[seat] == 0;
  e.words[3] = 0;
  e.words[4] = trickNumber;
  pendingAnnouncement[seat] = static_cast<int16_t>(kind);
  // A doubling shows the seat's side.
  if (!IsSoloGame()) AssignPartyOpenly(seat, kind == kRe || kind == kResupra);
  return true;
}

// ---- the saved play state ----

void SchafkopfBrainBase::WritePlayState(uint8_t* out) const {
  using platform::StoreI16;
  // ReadPlayState repeats these byte offsets, so both must change together. After 14 bytes of
  // single words come five records of 48 bytes (4 + 20 words), ending at 14 + 5 x 48 = 254.
  std::memset(out, 0, kPlayStateBytes);
  StoreI16(out, 0, reservedWord);
  StoreI16(out, 2, allPassedMarker);
  StoreI16(out, 4, callRecordCount);
  StoreI16(out, 6, called.suit);
  StoreI16(out, 8, called.asNotHeld);
  StoreI16(out, 10, called.rank);
  StoreI16(out, 12, laufende);
  for (int i = 0; i < 5; ++i) {
    const size_t at = 14 + 48 * static_cast<size_t>(i);
    StoreI16(out, at, callRecords[i].call.suit);
    StoreI16(out, at + 2, callRecords[i].call.asNotHeld);
    StoreI16(out, at + 4, callRecords[i].call.rank);
    StoreI16(out, at + 6, callRecords[i].word);
    for (int w = 0; w < 20; ++w) StoreI16(out, at + 8 + 2 * w, callRecords[i].reserved[w]);
  }
  StoreI16(out, 254, stockCounter);
  const int rating = StoredGameRating(partyTable[0], Game().trumpSuit, Masked(Game().kind));
  // A negative rating is stored as 0 and so comes back as 0.
  StoreI16(out, 256, static_cast<int16_t>(rating < 0 ? 0 : rating));
  for (int w = 0; w < 49; ++w) StoreI16(out, 258 + 2 * static_cast<size_t>(w), reservedWords[w]);
}

void SchafkopfBrainBase::ReadPlayState(const uint8_t* in) {
  using platform::LoadI16;
  reservedWord = LoadI16(in, 0);
  allPassedMarker = LoadI16(in, 2);
  callRecordCount = LoadI16(in, 4);
  called.suit = LoadI16(in, 6);
  called.asNotHeld = LoadI16(in, 8);
  called.rank = LoadI16(in, 10);
  laufende = LoadI16(in, 12);
  for (int i = 0; i < 5; ++i) {
    const size_t at = 14 + 48 * static_cast<size_t>(i);
    callRecords[i].call.suit = LoadI16(in, at);
    callRecords[i].call.asNotHeld = LoadI16(in, at + 2);
    callRecords[i].call.rank = LoadI16(in, at + 4);
    callRecords[i].word = LoadI16(in, at + 6);
    for (int w = 0; w < 20; ++w) callRecords[i].reserved[w] = LoadI16(in, at + 8 + 2 * w);
  }
  stockCounter = LoadI16(in, 254);
  for (int w = 0; w < 49; ++w) reservedWords[w] = LoadI16(in, 258 + 2 * static_cast<size_t>(w));
  // The bidding's ratings are gone with the bidding: only the declarer's
  // rating of the game played comes back (this needs the party table and
  // the game, read before the play state).
  SetOnlyGameRating(partyTable[0], Game().trumpSuit, Masked(Game().kind), LoadI16(in, 256));
}

}  // namespace schafkopf
