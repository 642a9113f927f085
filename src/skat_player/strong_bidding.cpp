// Bid limit and game choice of the strong computer seats.
#include "skat_player/strong_bidding.h"

#include <optional>

#include "skat_player/bid_values.h"
#include "skat_player/game_value.h"
#include "skat_player/situation_primitives.h"
#include "skat_player/skat_brain.h"

namespace skat_player {

namespace {

constexpr uint32_t kNullVariantWord[4] = {0, kWordNullHand, kWordNullOuvert, kWordNullOuvertHand};

bool ValidSuit(int s) { return s >= 0 && s <= 3; }

int NonJackCards(const SkatSeatRecord& w, int suit) {
  int n = 0;
  for (uint8_t c : w.cards)
    if (IsSituationCard(c) && !IsSituationJack(c) && SituationSuit(c) == suit) ++n;
  return n;
}

// After the skat was taken up: a Null plan loses its Hand bit, any other
// plan keeps only its kind bits. Answers whether the Null plan was Null
// Ouvert Hand.
bool ReducePlan(SkatSeatRecord& w) {
  if (w.gameFlags & kGameNullChosen) {
    const bool ouvertHand = w.nullVariant == kNullOuvertHandVariant;
    w.nullVariant &= static_cast<uint8_t>(~kNullHandVariant);
    return ouvertHand;
  }
  w.gameFlags &= 7;
  return false;
}

// The laid-away cards are out of play and count for the declarer.
void LayAwaySkat(SkatSituation& sit, bool null) {
  SkatSeatRecord& w = sit.work;
  for (int i = 0; i < kSkatSlots; ++i) {
    const SituationCard card = w.cards[static_cast<size_t>(i)];
    sit.argCard = card;
    MarkCardGone(sit);
    sit.trickCard[static_cast<size_t>(i)] = null ? FromNullOrder(card) : card;
  }
  sit.trickCard[2] = 0;
  sit.argCount = 1;
  sit.argSide = 0;
  BookTrickPoints(sit);
}

// The seat that won the auction and finds no game worth the bid on its
// twelve cards plays a suit game (else the Grand) that reaches the bid
// rather than giving up: a given-up game is lost at once, a played one may
// still be won.
bool TakeGameAtBid(SkatSituation& sit, const SituationTable& table, SkatBrain& brain, int playerKind, int seat,
                       int bidValue) {
  LoadWorkIntoStrongBrain(sit, brain, 1, seat, playerKind);
  if (brain.GameAtBid(seat, bidValue) == 0) return false;
  ReadStrongBrainDecision(sit, brain, seat);
  ReducePlan(sit.work);
  StrongSeatGameValue(sit, table, brain, seat, playerKind);
  return sit.work.bidLimit >= sit.bid;
}

}  // namespace

void LoadWorkIntoStrongBrain(SkatSituation& sit, SkatBrain& brain, int mode, int seat, int playerKind) {
  if (seat < 0 || seat > 2) return;
  brain::SeatRecord& r = brain.seats[seat];
  const SkatSeatRecord& w = sit.work;
  for (int i = 0; i < kCardSlots; ++i) {
    const uint8_t c = w.cards[static_cast<size_t>(i)];
    r.hand[i] = IsSituationCard(c) ? SituationToCoreCard(c) : 0;
  }
  r.seatKind = static_cast<int16_t>(CoreSeatKind(playerKind));
  brain.CountRanksBySuit(r);
  if (mode == 1) brain.leader = sit.leader;
  if (mode == 2) {
    brain::GameChoice choice;
    choice.trumpSuit = ValidSuit(w.trumpSuit) ? w.trumpSuit : kCoreNoTrump;
    uint32_t word = w.gameFlags & ~static_cast<uint32_t>(kGameNullChosen);
    if (w.gameFlags & kGameNullPlayable) word |= kNullVariantWord[w.nullVariant & 3];
    choice.kind = word;
    r.choice = choice;
    uint32_t kind = word & kWordKindMask;
    if ((kind & kWordNull) && (kind & (kWordSuit | kWordGrand))) kind &= ~kWordNull;
    if (!(kind & kWordSuit)) choice.trumpSuit = kCoreNoTrump;
    brain.AnalyseHand(seat, brain::kHandPlaces, brain::GameChoice{choice.trumpSuit, kind});
    r.choice = brain::GameChoice{ValidSuit(w.trumpSuit) ? w.trumpSuit : kCoreNoTrump, word};
  }
}

void ReadStrongBrainDecision(SkatSituation& sit, SkatBrain& brain, int seat) {
  if (seat < 0 || seat > 2) return;
  SkatSeatRecord& w = sit.work;
  const brain::SeatRecord& r = brain.seats[seat];
  w.gameFlags = static_cast<uint8_t>(r.choice.kind & 0xFF);
  w.trumpCount = static_cast<uint8_t>(r.counts[brain::kTrumpSuit] < 0 ? 0 : r.counts[brain::kTrumpSuit]);
  w.aceMask &= static_cast<uint8_t>(~kTrumpMaskBit);
  w.tenMask &= static_cast<uint8_t>(~kTrumpMaskBit);
  if ((r.choice.kind & kWordSuit) && ValidSuit(r.choice.trumpSuit)) {
    w.trumpSuit = static_cast<uint8_t>(r.choice.trumpSuit);
    MarkTrumpAceTen(sit);
  } else {
    w.trumpSuit = kNoTrumpSuit;
  }
}

uint8_t StrongSeatGameValue(SkatSituation& sit, const SituationTable& table, SkatBrain& brain, int seat,
                            int playerKind) {
  if (seat < 0 || seat > 2) return 0;
  LoadWorkIntoStrongBrain(sit, brain, 2, seat, playerKind);
  const uint32_t before = brain.seats[seat].choice.kind;
  int level = 0;
  int matadors = 0;
  const int value = brain.SeatGameValue(seat, level, matadors, true);
  if (brain.seats[seat].choice.kind != before) {
    // The word named two games and was settled: the work flags follow it.
    const uint8_t nullBits = sit.work.gameFlags & kGameNullChosen;
    ReadStrongBrainDecision(sit, brain, seat);
    if (brain.seats[seat].choice.kind & kWordNullBits) sit.work.gameFlags |= nullBits;
  }
  SkatSeatRecord& w = sit.work;
  if ((w.gameFlags & kGameGrand) && !(w.gameFlags & kGameSuit)) w.trumpSuit = kNoTrumpSuit;
  w.bidLimit = PackBidValue(value);
  w.multiplier = static_cast<uint8_t>(level < 0 ? 0 : level);
  sit.matadors = static_cast<uint8_t>(matadors < 0 ? 0 : matadors);
  (void)table;
  return w.bidLimit;
}

uint8_t EspEvaluateBidLimit(SkatSituation& sit, const SituationTable& table, SkatBrain& brain, bool ramschOn,
                            int playerKind, int seat) {
  if (seat < 0 || seat > 2) return 0;
  SkatSeatRecord& w = sit.work;
  DeriveWorkState(sit);
  LoadWorkIntoStrongBrain(sit, brain, 1, seat, playerKind);
  uint8_t only18 = 0;
  {
    // The game value analyses the hand for the game the evaluation picked.
    SkatBrain::AnalysisScope keep(brain);
    brain.EvaluateBid(seat, brain.seats[seat], false, false, ramschOn, &only18, 17, true);
    ReadStrongBrainDecision(sit, brain, seat);
    EvaluateNull(sit, table.dealer, seat);
    StrongSeatGameValue(sit, table, brain, seat, playerKind);
  }
  if (w.gameFlags & kGameNullPlayable) w.gameFlags |= kGameNullChosen;
  if (only18 && !(w.gameFlags & kGameNullChosen)) w.bidLimit = 18;
  return w.gameFlags;
}

uint8_t EspDeclareGame(SkatSituation& sit, const SituationTable& table, SkatBrain& brain, bool ramschOn,
                       int playerKind, int seat) {
  SkatSeatRecord& w = sit.work;
  sit.handCode = kHandCodeNormal;

  // 1. A Hand game planned at the bidding is declared without the skat.
  if (DeclarePlannedHandGame(sit)) return sit.kind;

  // 2. The plan of the bidding.
  const uint8_t planFlags = w.gameFlags;
  const uint8_t planTrump = w.trumpSuit;
  const uint8_t planStyle = w.style;
  const uint8_t planLimit = w.bidLimit;
  const int bid = sit.bid;
  const int bidValue = UnpackBidValue(sit.bid, table.rules.grandOuvertBase);

  // 3. to 7. choose the game without playing a card: the analyses of the
  // twelve cards are kept throughout (the game values of the later steps
  // analyse the hand for games the evaluation analysed already).
  std::optional<SkatBrain::AnalysisScope> keep;
  keep.emplace(brain);

  // 3. and 4. Evaluated again with the skat.
  EspEvaluateBidLimit(sit, table, brain, ramschOn, playerKind, seat);
  ReconsiderNullOuvert(sit, table, playerKind, bid);
  const bool wasOuvertHand = ReducePlan(w);
  StrongSeatGameValue(sit, table, brain, seat, playerKind);
  if (bid <= 46 && wasOuvertHand) {
    w.bidLimit = 46;
    w.gameFlags = kGameNullChosen | (w.gameFlags & kGameNullPlayable);
    w.nullVariant = kNullOuvertVariant;
  }

  // 5. A bolder evaluation that knows the bid reached.
  if (w.bidLimit < bid) {
    LoadWorkIntoStrongBrain(sit, brain, 1, seat, playerKind);
    uint8_t only18 = 0;
    brain.EvaluateBid(seat, brain.seats[seat], false, true, ramschOn, &only18, bidValue, true);
    ReadStrongBrainDecision(sit, brain, seat);
    ReducePlan(w);
    StrongSeatGameValue(sit, table, brain, seat, playerKind);
  }

  // 6. Announcements traded for Hand and Ouvert levels.
  if (w.bidLimit < bid) {
    const uint8_t before = w.gameFlags;
    if (w.gameFlags & kGameSchwarz) w.gameFlags = static_cast<uint8_t>((w.gameFlags & 0x5F) | 0x48);
    else if (w.gameFlags & kGameSchneider) w.gameFlags = static_cast<uint8_t>((w.gameFlags & 0x6F) | 0x08);
    if (w.gameFlags != before) StrongSeatGameValue(sit, table, brain, seat, playerKind);
  }

  // 7. Still short of the bid.
  bool declaredNull = false;
  if (w.bidLimit < bid) {
    if ((planFlags & kGameNullChosen) && bid <= 23 && planStyle <= 3) {
      w.gameFlags = planFlags;
      w.nullVariant = kNullPlainVariant;
      declaredNull = true;
    } else if ((planFlags & kGameNullChosen) && bid <= 46 && planStyle <= 2) {
      w.gameFlags = planFlags;
      w.nullVariant = kNullOuvertVariant;
      declaredNull = true;
    } else if (planLimit < 19) {
      if (!TakeGameAtBid(sit, table, brain, playerKind, seat, bidValue)) {
        sit.kind = kSkatKindNone;
        sit.handCode = kHandCodeOverbid;
        return sit.kind;
      }
    } else {
      for (int style = planStyle - 1; style >= 1 && w.bidLimit < bid; --style) {
        w.style = static_cast<uint8_t>(style);
        EvaluateBidLimit(sit, table, ramschOn, playerKind, seat);
        ReducePlan(w);
        StrongSeatGameValue(sit, table, brain, seat, playerKind);
      }
      w.style = planStyle;
      if (w.bidLimit < bid) {
        w.gameFlags = planFlags;
        w.trumpSuit = planTrump;
        CountSuitsAcesTens(sit);
        CountJacks(sit);
        PickLongestSuitAsTrump(sit);
        const int candidate = ValidSuit(planTrump) ? NonJackCards(w, planTrump) + w.jackCount : w.jackCount;
        const bool keepCurrent = (planFlags & kGameSuit) && planLimit == kNoGameValue && w.trumpCount > candidate;
        if (!keepCurrent) {
          w.trumpSuit = planTrump;
          w.trumpCount = static_cast<uint8_t>(candidate);
        }
        w.aceMask &= static_cast<uint8_t>(~kTrumpMaskBit);
        w.tenMask &= static_cast<uint8_t>(~kTrumpMaskBit);
        if (ValidSuit(w.trumpSuit)) MarkTrumpAceTen(sit);
        ReducePlan(w);
        StrongSeatGameValue(sit, table, brain, seat, playerKind);
        if (w.bidLimit < bid && !TakeGameAtBid(sit, table, brain, playerKind, seat, bidValue)) {
          sit.kind = kSkatKindNone;
          sit.handCode = kHandCodeOverbid;
          return sit.kind;
        }
      }
    }
  }

  keep.reset();

  // 8. The discard, by the game declared.
  const bool null = declaredNull || (w.gameFlags & kGameNullChosen) != 0;
  if (null) {
    sit.kind = kSkatKindNull;
    WorkHandToNullOrder(sit);
    SortWorkHand(sit);
    if (playerKind < 9) DiscardForNullSimple(sit);
    else DiscardForNull(sit);
  } else if (w.gameFlags & kGameSuit) {
    sit.kind = kSkatKindSuit;
    DiscardForSuitGame(sit, playerKind);
  } else {
    sit.kind = kSkatKindGrand;
    DiscardForGrand(sit, playerKind);
  }
  // 9. The laid-away cards.
  LayAwaySkat(sit, null);
  return sit.kind;
}

}  // namespace skat_player
