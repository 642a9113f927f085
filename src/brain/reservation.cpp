// The reservation of a four-seat computer seat: the rating of every solo the
// rules allow, the poverty and throw-in marks, the choice among them by the
// seat's style, and the card exchange of a poverty.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "brain/decision_brain.h"
#include "platform/core/byte_record.h"
#include "platform/core/rule_records.h"

namespace brain {
namespace {

using platform::DoppelkopfRules;

constexpr uint32_t kPovertyMark = 0x8000;
constexpr uint32_t kThrowInMark = 0x10000;
constexpr uint32_t kCompulsorySoloMark = 0x4000;
constexpr int kHochzeitCandidate = kHochzeitCandidateIndex;

// The rule bit of `SoloKinds` that enables each candidate (0: none).
constexpr uint32_t kCandidateRuleBit[kCandidateCount] = {
    0,     4,     4,     4,     4,     8,     0x10,  0x20,   0x20,   0x20,   0x20,   0x40,   0x40,
    0x40,  0x40,  2,     2,     2,     2,     0x80,  0x100,  0x200,  0x400,  0x800,  0x1000, 0};

// Evaluation order: first the rank solos, the Fleischloser and the Karo
// suit solos (the last of them leaves the hand in the normal game's trump
// layout for the poverty test), then the other suits.
constexpr int kFirstRound[] = {6, 5, 23, 20, 21, 22, 24, 19, 15, 1};
constexpr int kSecondRound[] = {7, 11, 16, 4, 8, 12, 17, 2, 9, 13, 18, 3, 10, 14};

int Copies(int mask, int suit) {
  const int bits = (mask >> (2 * suit)) & 3;
  return bits == 3 ? 2 : bits != 0 ? 1 : 0;
}

int Style(int seatKind) { return ((seatKind - 1) % 5 + 5) % 5; }

// Trumps of the normal game: every Dame and Bube, the Karo suit and the
// Herz 10.
bool NormalGameTrump(Card c) {
  return IsValidCard(c) && (Position(c) == kPosDame || Position(c) == kPosBube || RawSuit(c) == kKaro || c == kHerzTen);
}

}  // namespace

GameChoice DecisionBrain::ReservationCandidate(int index) {
  // The Farb-Buben and Farb-Damen candidates go through the suits in the
  // order in which they are rated beside the suit solos: Herz, Pik, Kreuz,
  // then Karo.
  static constexpr int kColourRankSuits[4] = {kHerz, kPik, kKreuz, kKaro};
  static constexpr int kFarbsoloSuits[4] = {kKaro, kPik, kKreuz, kHerz};
  if (index >= 1 && index <= 4) return GameChoice{kFarbsoloSuits[index - 1], kKindFarbsolo};
  if (index >= 7 && index <= 10) return GameChoice{kColourRankSuits[index - 7], kKindFarbBubenSolo};
  if (index >= 11 && index <= 14) return GameChoice{kColourRankSuits[index - 11], kKindFarbDamenSolo};
  if (index >= 15 && index <= 18) return GameChoice{index - 15, kKindReinesFarbsolo};
  switch (index) {
    case 5: return GameChoice{4, kKindBubenSolo};
    case 6: return GameChoice{4, kKindDamenSolo};
    case 19: return GameChoice{4, 128};
    case 20: return GameChoice{4, kKindBubeKoenigSolo};
    case 21: return GameChoice{4, kKindDameBubenSolo};
    case 22: return GameChoice{4, kKindBubeDamenSolo};
    case 23: return GameChoice{4, kKindKoenigSolo};
    case 24: return GameChoice{4, kKindDameBubeKoenigSolo};
    case 25: return GameChoice{0, kKindHochzeit};
    default: return GameChoice{4, 0};
  }
}

void DecisionBrain::ChooseGame(int seat, SeatRecord& record, int flag) {
  if (!ValidSeat(seat)) return;
  decidingSeat = -1;
  record.choice = GameChoice{0, kKindNormal};
  AnalyseForCandidate(record, seat, GameChoice{0, kKindNormal});
  const uint32_t allowed = Rules() ? static_cast<uint32_t>(platform::LoadI32(Rules(), DoppelkopfRules::kSoloKinds)) : 0;
  int16_t* codes = &record.fourSeatEvaluation[kCandidateCodeWord];
  GameChoice candidates[kCandidateCount];
  for (int i = 0; i < kCandidateCount; ++i) {
    candidates[i] = ReservationCandidate(i);
    codes[i] = 0;
  }
  auto evaluate = [&](int i) {
    const bool enabled = (allowed & kCandidateRuleBit[i]) != 0;
    // The Karo Farbsolo is always rated for the layout it leaves.
    if (!enabled && i != 1) return;
    const int masks[5] = {record.rankMasks[kMaskAs], record.rankMasks[kMaskTen], record.rankMasks[kMaskDame],
                          record.rankMasks[kMaskBube], record.rankMasks[kMaskKoenig]};
    const int buben = record.rankCounts[kMaskBube];
    const int damen = record.rankCounts[kMaskDame];
    const int koenige = record.rankCounts[kMaskKoenig];
    GameChoice& c = candidates[i];
    int code = 0;
    if (i >= 1 && i <= 4) code = EvaluateSoloD(record, c, flag, seat);
    else if (i == 5) code = EvaluateSoloA(masks[kMaskBube], buben, record, c, flag, seat);
    else if (i == 6) code = EvaluateSoloA(masks[kMaskDame], damen, record, c, flag, seat);
    else if (i >= 7 && i <= 10) code = EvaluateSoloF(masks[kMaskBube], buben, record, c, flag, seat);
    else if (i >= 11 && i <= 14) code = EvaluateSoloF(masks[kMaskDame], damen, record, c, flag, seat);
    else if (i >= 15 && i <= 18) code = EvaluateSoloE(record, c, flag, seat);
    else if (i == 19) code = ProposeGameKind(record, c, flag, seat);
    else if (i == 20) code = EvaluateSoloB(masks[kMaskBube], buben, masks[kMaskKoenig], koenige, record, c, flag, seat);
    else if (i == 21) code = EvaluateSoloB(masks[kMaskDame], damen, masks[kMaskBube], buben, record, c, flag, seat);
    else if (i == 22) code = EvaluateSoloB(masks[kMaskBube], buben, masks[kMaskDame], damen, record, c, flag, seat);
    else if (i == 23) code = EvaluateSoloA(masks[kMaskKoenig], koenige, record, c, flag, seat);
    else if (i == 24) code = EvaluateSoloC(record, c, flag, seat);
    codes[i] = static_cast<int16_t>(enabled ? code : 0);
  };
  // The Karo Farbsolo is rated last in the first round, and its layout is
  // what the seat keeps when it chooses no solo: its analysis (the hand's
  // order, suit and rank counts, suit ratings) is kept for that end instead
  // of being worked out again.
  static_assert(kFirstRound[std::size(kFirstRound) - 1] == 1);
  // The ratings after it only rearrange the hand and read the brain.
  for (int i : kFirstRound) evaluate(i);
  const SeatRecord karo = record;
  if (IsPoor(seat)) record.choice.kind |= kPovertyMark;
  if (WantsThrowIn(seat)) record.choice.kind |= kThrowInMark;
  for (int i : kSecondRound) evaluate(i);
  codes[kHochzeitCandidate] = static_cast<int16_t>(Copies(record.rankMasks[kMaskDame], kKreuz) == 2 ? 32 : 0);
  record.fourSeatEvaluation[kChoiceMadeWord] = 1;
  record.partyFlag = static_cast<int16_t>(Copies(record.rankMasks[kMaskDame], kKreuz) >= 1 ? 1 : 0);

  const int chosen = SelectReservationCandidate(record, flag);
  if (chosen < 0) {
    std::memcpy(record.hand, karo.hand, sizeof karo.hand);
    std::memcpy(record.counts, karo.counts, sizeof karo.counts);
    std::memcpy(record.rankMasks, karo.rankMasks, sizeof karo.rankMasks);
    std::memcpy(record.rankCounts, karo.rankCounts, sizeof karo.rankCounts);
    std::copy(std::begin(karo.evaluations), std::end(karo.evaluations), record.evaluations);
    return;
  }
  const GameChoice taken = candidates[chosen];
  AnalyseForCandidate(record, seat, taken);
  record.choice = taken;
  if (record.leadFlag != 0 && taken.kind != kKindHochzeit) record.choice.kind |= kCompulsorySoloMark;
}

int DecisionBrain::SelectReservationCandidate(const SeatRecord& record, int flag) const {
  const int16_t* codes = &record.fourSeatEvaluation[kCandidateCodeWord];
  const int style = Style(record.seatKind);
  // A careful seat still owing its compulsory solo takes a code-32 solo
  // once little of the series is left.
  auto compulsoryCase = [&] {
    if (!CompulsorySoloRule() || gamesInRound <= 0) return false;
    if (record.leadFlag == 0 && EvaluatorRuleSwitch() == 0) return false;
    const float left = static_cast<float>(gamesInRound - gamesPlayed) / static_cast<float>(gamesInRound);
    return (style == 2 && left <= 0.5f) || (style == 3 && left <= 0.25f);
  };
  for (int v = 8; v <= 40; v += 8) {
    for (int i = 0; i < kCandidateCount; ++i) {
      if ((codes[i] & 0xf8) != v) continue;
      if (flag != 0 || style <= 1 || v != 32 || i == kHochzeitCandidate || compulsoryCase()) return i;
    }
  }
  return -1;
}

// ---- poverty ----

int DecisionBrain::PovertyLimit() const {
  if (!Rules()) return 0;
  const int limit = platform::LoadI16(Rules(), DoppelkopfRules::kPovertyTrumpLimit);
  // The exchange carries at most four cards.
  return limit < 0 ? 0 : limit > 4 ? 4 : limit;
}

bool DecisionBrain::PovertyCheck(int seat) {
  if (!ValidSeat(seat) || !Rules() || platform::LoadI16(Rules(), DoppelkopfRules::kPovertyRule) == 0) return false;
  SeatRecord& r = seats[seat];
  int trumps = r.counts[kTrumpSuit];
  if (IsKindPredicate(r.choice.kind)) {
    const SeatRecord kept = r;
    AnalyseForCandidate(r, seat, GameChoice{0, kKindNormal});
    trumps = r.counts[kTrumpSuit];
    r = kept;
  }
  return trumps <= PovertyLimit();
}

int DecisionBrain::GivePovertyCards(int seat, Card* cards) {
  if (!ValidSeat(seat)) return 0;
  const SeatRecord& r = seats[seat];
  const int trumps = r.counts[kTrumpSuit];
  const int limit = PovertyLimit();
  const int last = CardsPerHand() - 1;
  for (int i = 0; i < limit; ++i) cards[i] = (i < trumps && last - i >= 0) ? r.hand[last - i] : Card{0};
  return trumps;
}

bool DecisionBrain::WillTakePoverty(int seat, int offered) {
  if (!ValidSeat(seat)) return false;
  SeatRecord& r = seats[seat];
  const int16_t kind = r.seatKind;
  r.seatKind = 1;
  GameChoice karo{kKaro, kKindFarbsolo};
  const int code = EvaluateSoloD(r, karo, 1, seat);
  r.seatKind = kind;
  if (code != 0) return true;
  const int trumps = r.counts[kTrumpSuit];
  if (trumps + offered < 10) return false;
  const int herzTens = Copies(r.rankMasks[kMaskTen], kHerz);
  if (herzTens + r.rankCounts[kMaskDame] >= 7) return true;
  const int highDamen = Copies(r.rankMasks[kMaskDame], kHerz) + Copies(r.rankMasks[kMaskDame], kPik) +
                        Copies(r.rankMasks[kMaskDame], kKreuz);
  if (herzTens + highDamen >= 5) return true;
  return trumps + offered >= 11;
}

void DecisionBrain::ExchangePoverty(int poorSeat, int taker, int* returnedTrumps) {
  if (returnedTrumps) *returnedTrumps = 0;
  if (!ValidSeat(poorSeat) || !ValidSeat(taker) || poorSeat == taker) return;
  const GameChoice& own = seats[poorSeat].choice;
  if (IsKindPredicate(own.kind) || (own.kind & kGameKindBits) == 0)
    AnalyseForCandidate(seats[poorSeat], poorSeat, GameChoice{0, kKindNormal});
  Card given[4] = {};
  const int n = GivePovertyCards(poorSeat, given);
  ReturnPovertyCards(poorSeat, given, n, taker, returnedTrumps);
}

void DecisionBrain::ReturnPovertyCards(int poorSeat, const Card* given, int n, int taker, int* returnedTrumps) {
  int trumpsBack = 0;
  if (returnedTrumps) *returnedTrumps = 0;
  if (!ValidSeat(poorSeat) || !ValidSeat(taker) || poorSeat == taker) return;
  // The given cards are all the poor seat's trumps: an exchange that would
  // leave some of them behind (a seat that is not poor) changes nothing.
  if (n < 0 || n > PovertyLimit() || n != seats[poorSeat].counts[kTrumpSuit]) return;
  const int places = CardsPerHand();
  Card hand[kHandPlaces];
  std::memcpy(hand, seats[taker].hand, sizeof hand);
  Card returned[4] = {};
  int left = n;
  const int firstTrump = SuitFirstIndex(taker, kTrumpSuit);
  for (int rank = kPosAs; rank >= LowestRankInDeck() && left > 0; --rank) {
    for (int p = 0; p < firstTrump && p < places && left > 0; ++p) {
      const Card c = hand[p];
      if (!IsValidCard(c) || NormalGameTrump(c) || Position(c) != rank) continue;
      returned[--left] = c;
      hand[p] = given[left];
    }
  }
  for (int p = firstTrump; p < places && left > 0; ++p) {
    const Card c = hand[p];
    if (!NormalGameTrump(c) || Position(c) == kPosTen || Position(c) == kPosAs) continue;
    returned[--left] = c;
    hand[p] = given[left];
    ++trumpsBack;
  }
  if (left > 0) return;  // not enough cards to give back: nothing moves
  std::memcpy(seats[taker].hand, hand, sizeof hand);
  SeatRecord& poor = seats[poorSeat];
  const int poorFirst = SuitFirstIndex(poorSeat, kTrumpSuit);
  for (int i = 0; i < n && poorFirst + i < kHandPlaces; ++i) poor.hand[poorFirst + i] = returned[i];
  for (int s : {poorSeat, taker}) {
    CountRanksBySuit(seats[s]);
    AnalyseHand(s, kHandPlaces, Game());
  }
  if (returnedTrumps) *returnedTrumps = trumpsBack;
}

bool DecisionBrain::ExchangeChosenPovertyCards(int poorSeat, const Card* given, int n, int taker,
                                               const Card* returned) {
  if (!ValidSeat(poorSeat) || !ValidSeat(taker) || poorSeat == taker || n < 0 || n > 4) return false;
  const int places = CardsPerHand();
  bool givenPaired[4] = {}, returnedPaired[4] = {};
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      if (!returnedPaired[i] && IsValidCard(given[j]) && returned[i] == given[j]) {
        givenPaired[j] = returnedPaired[i] = true;
        break;
      }
  Card hand[kHandPlaces];
  std::memcpy(hand, seats[taker].hand, sizeof hand);
  bool replaced[kHandPlaces] = {};
  int nextGiven = 0;
  for (int i = 0; i < n; ++i) {
    if (returnedPaired[i]) continue;
    int place = -1;
    for (int p = 0; p < places && place < 0; ++p)
      if (!replaced[p] && IsValidCard(returned[i]) && hand[p] == returned[i]) place = p;
    while (nextGiven < n && givenPaired[nextGiven]) ++nextGiven;
    // A card to give back that the taker does not hold, or no received
    // card left for its place: the choice is refused.
    if (place < 0 || nextGiven >= n || !IsValidCard(given[nextGiven])) return false;
    hand[place] = given[nextGiven++];
    replaced[place] = true;
  }
  std::memcpy(seats[taker].hand, hand, sizeof hand);
  for (int i = 0; i < n && places - 1 - i >= 0; ++i) seats[poorSeat].hand[places - 1 - i] = returned[i];
  for (int s : {poorSeat, taker}) {
    CountRanksBySuit(seats[s]);
    AnalyseHand(s, kHandPlaces, Game());
  }
  return true;
}

// ---- throw-in ----

bool DecisionBrain::ThrowInCheck(int seat) const {
  if (!ValidSeat(seat) || !Rules() || platform::LoadI16(Rules(), DoppelkopfRules::kThrowInRule) == 0) return false;
  const SeatRecord& r = seats[seat];
  int nines = 0;
  for (Card c : r.hand) nines += IsValidCard(c) && Position(c) == kPos9;
  const int kings = r.rankCounts[kMaskKoenig];
  const int needKings = platform::LoadI16(Rules(), DoppelkopfRules::kThrowInKings);
  const int needNines = platform::LoadI16(Rules(), DoppelkopfRules::kThrowInNines);
  if (platform::LoadI16(Rules(), DoppelkopfRules::kThrowInNeedsBoth) == 1)
    return kings >= needKings && nines >= needNines;
  return kings >= needKings || nines >= needNines;
}

}  // namespace brain
