// The game side of the auction, the skat and the declaration: the seats' bid
// limits at every deal, the end of the auction, taking up or leaving the
// skat, the declared game, the computers' game choice and discard, Kontra
// and Re, and the suggestion for the local declarer.
#include <cstring>

#include "game/internal_fault.h"
#include "game/skat_game.h"
#include "skat_player/situation_primitives.h"

namespace game {
namespace sp = skat_player;

namespace {

// Converts the twelve slots of the work copy from deck (Null) order to the
// situation order; `withSkat` says whether the skat slots take part.
void WorkFromDeckOrder(sp::SkatSituation& sit, bool withSkat) {
  sit.argFlag = withSkat ? 0 : 2;
  sit.argCount = sp::kWorkCopyMarker;
  sp::WorkHandFromNullOrder(sit);
}

void MarkGone(sp::SkatSituation& sit, uint8_t card) {
  sit.argCard = card;
  sp::MarkCardGone(sit);
}

// Trumps of a seat record in a suit game: the trump suit's cards and the
// jacks, the trump jack once.
int CountTrumps(const sp::SkatSeatRecord& record, int trumpSuit) {
  int trumps = 0;
  for (int i = 0; i < 10; ++i) {
    const uint8_t c = record.HandCard(i);
    if (c == 0) continue;
    if (sp::IsSituationJack(c) || sp::SituationSuit(c) == trumpSuit) ++trumps;
  }
  return trumps;
}

}  // namespace

void SkatGame::EvaluateBids() {
  if (!situation_) return;
  sp::SkatSituation& sit = *situation_;
  gameMask_ = 0;
  sit.leader = static_cast<uint8_t>(NextSeat(dealer_));
  const bool ramsch = RamschSetting();
  for (int seat = 0; seat < 3; ++seat) {
    const size_t s = static_cast<size_t>(seat);
    const int kind = seatKind_[s];
    sit.work = sit.Seat(seat);
    sit.work.style = static_cast<uint8_t>(seatStyle_[s]);
    const bool seesSkat = kind == kKindJack;
    if (seesSkat) {
      sit.work.cards[0] = deck_[30];
      sit.work.cards[1] = deck_[31];
    }
    WorkFromDeckOrder(sit, seesSkat);
    sit.kind = kKindGrand;
    if (kind > 13) {
      bridge::EspEvaluateBidLimit(*this, sit, ramsch, kind, seat);
    } else {
      bridge::EvaluateBidLimit(*this, sit, ramsch, kind, seat);
    }
    if (seesSkat) {
      // The "Jack" bids with knowledge of the skat; the rest of its
      // evaluation is of its own ten cards.
      const uint8_t kept = sit.work.bidLimit;
      sit.work = sit.Seat(seat);
      sit.work.style = static_cast<uint8_t>(seatStyle_[s]);
      WorkFromDeckOrder(sit, false);
      bridge::EvaluateBidLimit(*this, sit, ramsch, kind, seat);
      sit.work.bidLimit = kept;
    }
    sit.Seat(seat) = sit.work;
    bidLimit_[s] = static_cast<int16_t>(UnpackBidValue(sit.work.bidLimit));
  }
}

void SkatGame::SetDeclarer(int seat, int handCode) {
  if (!situation_) return;
  sp::SkatSituation& sit = *situation_;
  sit.kind = kKindNone;
  sit.bid = bridge::PackBidValue(currentBid_);
  if (brain_) bridge::SetBrainBid(*brain_, currentBid_);
  sit.handCode = static_cast<uint8_t>(handCode);
  sit.declarer = static_cast<uint8_t>((seat & 0x8000) != 0 || seat < 0 || seat > 2 ? 0 : seat);
  sit.leader = static_cast<uint8_t>(NextSeat(dealer_));
}

int SkatGame::GetDeclarer() { return situation_ ? situation_->declarer : 0; }

bool SkatGame::IsHandGame() { return situation_ && situation_->handCode == kHandCodeHand; }

bool SkatGame::IsGivenUp() { return situation_ && situation_->handCode == kHandCodeGivenUp; }

void SkatGame::ClearGoneCards() {
  sp::SkatSituation& sit = *situation_;
  sit.jacksGoneA = 0;
  sit.jacksGoneB = 0;
  sit.goneA.fill(0);
  sit.goneB.fill(0);
}

void SkatGame::GetSkatCards(int& card1, int& card2) {
  card1 = deck_[30];
  card2 = deck_[31];
}

bool SkatGame::AnnounceGame(int card1, int card2, int mask) {
  if (!situation_) return false;
  sp::SkatSituation& sit = *situation_;
  const int d = sp::SkatSituation::ValidSeat(sit.declarer);

  ClearGoneCards();
  sit.points[0] = 0;
  sit.work = sit.Seat(d);
  declaredInPerson_ = false;

  if (sit.bid < 18) {
    // Nobody bid: the deal is played as Ramsch.
    mask = kMaskRamsch;
    sit.work.gameFlags = 0;
  } else if (!isComputerSeat(d) || (IsServerMode() && mask >= 0)) {
    // The game comes from a person or from the server.
    sit.handCode = (mask & kMaskHandTest) ? kHandCodeHand : kHandCodeNormal;
    const SituationGame g = FromGameKindMask(static_cast<uint16_t>(mask));
    sit.work.gameFlags = g.flags;
    sit.work.nullVariant = g.nullVariant;
    sit.work.trumpSuit = g.trumpSuit;
    sit.kind = KindFromFlags(sit.work.gameFlags);
    if (sit.handCode == kHandCodeHand) {
      // A Hand game leaves the skat where it lies, as a computer declarer's
      // does: nobody has seen it, its points are counted at the end, and the
      // defenders may not know its cards.
      CountDeclarerHand();
      card1 = 0;
      card2 = 0;
    } else {
      TakeSkat(card1, card2);
    }
    declaredInPerson_ = true;
  } else {
    ComputerDeclares(d, card1, card2);
    if (sit.handCode == kHandCodeGivenUp) {
      gameMask_ = 0;
      return false;
    }
    // The two cards laid away (situation order in the trick slots); in Null
    // the declarer's own cards are in Null order already.
    const bool null = sit.kind == kKindNull;
    card1 = CardToDeckOrder(sit.trickCard[0]);
    card2 = CardToDeckOrder(sit.trickCard[1]);
    if (card1 != 0 && card2 != 0) {
      // As for a person: the deck shows the declarer's ten playing cards and
      // the skat it laid away, so that it stays one whole deck.
      for (int i = 0; i < 10; ++i) {
        const uint8_t c = sit.work.HandCard(i);
        deck_[static_cast<size_t>(10 * d + i)] = null ? c : CardToDeckOrder(c);
      }
      deck_[30] = static_cast<uint8_t>(card1);
      deck_[31] = static_cast<uint8_t>(card2);
    }
    mask = ToGameKindMask(sit.work.gameFlags, sit.work.nullVariant, sit.work.trumpSuit, false);
  }

  gameMask_ = static_cast<int16_t>(mask);
  sit.work.cards[0] = 0;
  sit.work.cards[1] = 0;
  sit.Seat(d) = sit.work;
  sit.kind = KindFromFlags(sit.work.gameFlags);

  // Kontra by the computers.
  if (!IsServerMode() && kontra_ == 0 && settings_ != nullptr &&
      SettingI32(*settings_, pref::kKontraRe) != 0) {
    bool said = false;
    if (d == 0) {
      said = ComputerSaysKontra(1);
      if (!said) said = ComputerSaysKontra(2);
    } else {
      said = ComputerSaysKontra(3 - d);
      if (!said && isComputerSeat(0)) said = ComputerSaysKontra(0);
    }
    kontra_ = said ? 1 : 0;
  }

  // The first trick.
  sit.announcedMarker = 255;
  sit.voidMask.fill(0);
  sit.points[1] = 0;
  sit.points[2] = 0;
  sit.tookTrick.fill(0);
  sit.goneB.fill(0);
  sit.trickNumber = 1;
  sit.Seat(d) = sit.work;

  if (sit.kind == kKindNull) {
    for (int seat = 0; seat < 3; ++seat) {
      if (seat == d && !declaredInPerson_) continue;  // already in Null order
      sit.work = sit.Seat(seat);
      sp::WorkHandToNullOrder(sit);
      sp::SortWorkHand(sit);
      sit.Seat(seat) = sit.work;
    }
  } else if (sit.kind == kKindRamsch) {
    // The dealt skat belongs to nobody.
    MarkGone(sit, CardToSituationOrder(deck_[30]));
    MarkGone(sit, CardToSituationOrder(deck_[31]));
  }

  sit.work = sit.Seat(d);
  for (int seat = 1; seat <= 2; ++seat) {
    sit.Seat(seat).cards[0] = 0;
    sit.Seat(seat).cards[1] = 0;
  }
  gameAnnounced_ = 1;
  StartPlayInBrain(card1, card2);
  return true;
}

void SkatGame::TakeSkat(int card1, int card2) {
  sp::SkatSituation& sit = *situation_;
  const bool null = sit.kind == kKindNull;
  const uint8_t c1 = CardToSituationOrder(static_cast<uint8_t>(card1));
  const uint8_t c2 = CardToSituationOrder(static_cast<uint8_t>(card2));
  MarkGone(sit, null ? static_cast<uint8_t>(card1) : c1);
  MarkGone(sit, null ? static_cast<uint8_t>(card2) : c2);
  sit.trickCard[0] = c1;
  sit.trickCard[1] = c2;

  // The skat's card points count for the declarer.
  sit.argCount = 1;
  sit.argSide = 0;
  sp::BookTrickPoints(sit);

  // The declarer holds twelve cards; the two laid away go into the skat slots.
  sit.work.cards[0] = CardToSituationOrder(deck_[30]);
  sit.work.cards[1] = CardToSituationOrder(deck_[31]);
  for (const uint8_t card : {c1, c2}) {
    int position = 0;
    for (int slot = 0; slot < sp::kCardSlots; ++slot) {
      if (card != 0 && sit.work.cards[static_cast<size_t>(slot)] == card) {
        position = slot + 1;
        break;
      }
    }
    if (position == 0) {
      // A card laid away that the declarer does not hold: refuse it rather
      // than discard another card in its place.
      ReportInternalFault("Skat card");
      continue;
    }
    sit.argCard = static_cast<uint8_t>(position);
    sp::MoveCardToSkat(sit);
  }

  const int d = sp::SkatSituation::ValidSeat(sit.declarer);
  for (int i = 0; i < 10; ++i) {
    deck_[static_cast<size_t>(10 * d + i)] = CardToDeckOrder(sit.work.HandCard(i));
  }
  deck_[30] = static_cast<uint8_t>(card1);
  deck_[31] = static_cast<uint8_t>(card2);

  CountDeclarerHand();
}

void SkatGame::CountDeclarerHand() {
  sp::SkatSituation& sit = *situation_;
  const bool null = sit.kind == kKindNull;
  sit.work.cards[0] = 0;
  sit.work.cards[1] = 0;
  sp::SortWorkHand(sit);
  sp::CountSuitsAcesTens(sit);
  sp::CountJacks(sit);
  if (!null) {
    if (sit.work.gameFlags & kFlagGrand) {
      // A Grand has no trump suit: only the jacks are trumps.
      sit.work.trumpSuit = sp::kNoTrumpSuit;
      sit.work.trumpCount = sit.work.jackCount;
    } else {
      sp::MarkTrumpAceTen(sit);
      const int t = sit.work.trumpSuit;
      if (t >= 0 && t <= 3) {
        const bool holdsTrumpJack = (sit.work.jackMask & (1u << t)) != 0;
        sit.work.trumpCount = static_cast<uint8_t>(sit.work.jackCount + sit.work.suitCount[static_cast<size_t>(t)] -
                                                   (holdsTrumpJack ? 1 : 0));
      }
    }
  }
}

void SkatGame::ComputerDeclares(int seat, int card1, int card2) {
  sp::SkatSituation& sit = *situation_;
  sit.work.cards[0] = CardToSituationOrder(static_cast<uint8_t>(card1));
  sit.work.cards[1] = CardToSituationOrder(static_cast<uint8_t>(card2));
  const int kind = seatKind_[static_cast<size_t>(sp::SkatSituation::ValidSeat(seat))];
  if (kind > 13) {
    bridge::EspDeclareGame(*this, sit, RamschSetting(), kind, seat);
  } else {
    bridge::DeclareGame(*this, sit, RamschSetting(), kind, seat);
  }
}

void SkatGame::SuggestDeclaration(int& card1, int& card2, int& mask) {
  if (!situation_) return;
  sp::SkatSituation& sit = *situation_;
  // The suggestion runs the declarer's routines, which also book the skat,
  // mark cards gone and set the game kind: it works on the record and then
  // puts the whole record back, so that the deal is exactly as before.
  const sp::SkatSituation saved = sit;
  sit.work = sit.Seat(0);
  sit.points[0] = 0;
  const bool hand = sit.handCode == kHandCodeHand;
  if (!hand) {
    sit.work.cards[0] = CardToSituationOrder(deck_[30]);
    sit.work.cards[1] = CardToSituationOrder(deck_[31]);
  }
  const int kind = seatKind_[0];
  bool nullGame = false;
  if (mask == -1) {
    if (!hand) sit.work.gameFlags &= static_cast<uint8_t>(~kFlagHand);
    if (kind > 13) {
      bridge::EspDeclareGame(*this, sit, RamschSetting(), kind, 0);
    } else {
      bridge::DeclareGame(*this, sit, RamschSetting(), kind, 0);
    }
    mask = ToGameKindMask(sit.work.gameFlags, sit.work.nullVariant, sit.work.trumpSuit, hand);
    nullGame = (mask & kMaskAnyNull) != 0;
  } else {
    sit.kind = kKindGrand;
    if (kind > 13) {
      bridge::EspEvaluateBidLimit(*this, sit, RamschSetting(), kind, 0);
    } else {
      bridge::EvaluateBidLimit(*this, sit, RamschSetting(), kind, 0);
    }
    sit.handCode = kHandCodeNormal;
    const SituationGame g = FromGameKindMask(static_cast<uint16_t>(mask));
    sit.work.gameFlags = g.flags;
    sit.work.nullVariant = g.nullVariant;
    sit.work.trumpSuit = g.trumpSuit;
    if (mask & kMaskGrand) {
      bridge::DiscardForGrand(*this, sit, kind);
    } else if (mask & kMaskAnyNull) {
      nullGame = true;
      sp::WorkHandToNullOrder(sit);
      sp::SortWorkHand(sit);
      bridge::DiscardForNullSimple(*this, sit);
    } else {
      bridge::DiscardForSuitGame(*this, sit, kind);
    }
  }
  card1 = nullGame ? sit.work.cards[0] : CardToDeckOrder(sit.work.cards[0]);
  card2 = nullGame ? sit.work.cards[1] : CardToDeckOrder(sit.work.cards[1]);
  sit = saved;
}

bool SkatGame::ComputerSaysKontra(int seat) {
  if (!situation_ || seat < 0 || seat > 2) return false;
  const sp::SkatSituation& sit = *situation_;
  const sp::SkatSeatRecord& record = sit.Seat(seat);
  bool decision = false;
  const bool mayAnnounce =
      record.bidLimit > 17 || (settings_ != nullptr && SettingI16(*settings_, pref::kKontraAlways) != 0);
  if (mayAnnounce && (sit.kind == kKindGrand || sit.kind == kKindSuit)) {
    int aces = 0, tens = 0, jacks = 0;
    for (int i = 0; i < 10; ++i) {
      const uint8_t c = record.HandCard(i);
      if (c == 0) continue;
      const int rank = sp::SituationRankCode(c);
      if (rank == sp::kSitAs) ++aces;
      if (rank == sp::kSitTen) ++tens;
      if (rank == sp::kSitBube) ++jacks;
    }
    if (sit.kind == kKindGrand) {
      decision = aces >= 3 && jacks >= 2 && tens >= 2;
    } else {
      const int trumps = CountTrumps(record, sit.work.trumpSuit);
      decision = trumps >= 7 || (trumps == 6 && aces >= 1);
    }
  }
  kontra_ = decision ? 1 : 0;
  if (decision) kontraSeat_ = static_cast<int16_t>(seat);
  return decision;
}

bool SkatGame::DeclarerSaysRe() {
  if (!situation_) return false;
  const sp::SkatSituation& sit = *situation_;
  re_ = sit.handCode != 0 ||
        (sit.kind == kKindSuit && CountTrumps(sit.work, sit.work.trumpSuit) > 7);
  return re_ != 0;
}

void SkatGame::AnnounceKontra(int seat) {
  if (kontra_ != 0) {
    re_ = 1;
    return;
  }
  kontra_ = 1;
  kontraSeat_ = static_cast<int16_t>(seat);
  if (GetDeclarer() != 0) re_ = DeclarerSaysRe() ? 1 : 0;
}

}  // namespace game
