// Trick play of the Skat game: a person's card, a remote seat's card and the
// computer seats' cards, each entered into the trick, the situation record
// and the SkatBrain; the end of a trick, the end of the game, claims and
// giving up, the card suggestion and the statistics probe. Also the steps
// that keep the SkatBrain in step with the situation record.
#include <algorithm>
#include <cstring>

#include "game/internal_fault.h"
#include "game/skat_claim.h"
#include "game/skat_game.h"
#include "platform/core/preferences.h"
#include "platform/core/system_services.h"
#include "skat_player/game_value.h"
#include "skat_player/situation_play.h"
#include "skat_player/situation_primitives.h"
#include "skat_player/skat_brain.h"

namespace game {
namespace sp = skat_player;

namespace {

// Plays the tricks of a deal and keeps three views of it in step: the situation record, the
// SkatBrain and the deck. A card is put into the current trick, taken from the seat's working copy
// (work for the declarer, work2 for a computer defender), written back to the seat's record and
// then noted in the SkatBrain. EndTrick finds the winner, books the points and moves the trick
// number on. Card numbers come in deck, situation and core order, so each crossing between the
// views needs its conversion. Suggestions and the statistics probe play for real on this state and
// then restore it from copies.
constexpr int kReasonPersonCard = 32;

// Statistics counters of the settings record.
namespace stat {
// Each group holds three 32-bit counters in the order declarer, defender, partner.
// CountTrickStatistics reaches them as base + 0, + 4 and + 8, so the groups must keep this order
// and spacing.
constexpr int kTricksAsDeclarer = 2612;
constexpr int kTricksAsDefender = 2616;
constexpr int kTricksOfPartner = 2620;
constexpr int kPointsAsDeclarer = 2624;
constexpr int kPointsAsDefender = 2628;
constexpr int kPointsOfPartner = 2632;
// Only the start of each probe group is named: tricks lie at 2872, 2876 and 2880, points at 2884,
// 2888 and 2892.
constexpr int kProbeTricks = 2872;  // the same three counts, as the computer would have taken them
constexpr int kProbePoints = 2884;
}  // namespace stat

// Rejects the 0 of an empty slot as well as numbers above 32, so that neither reaches a card
// conversion or a suit shift.
bool IsCard(int c) { return c >= 1 && c <= 32; }

}  // namespace

// ------------------------------------------------------------------ the SkatBrain in step

void SkatGame::LoadSeatIntoBrain(int seat) {
  if (!brain_ || !situation_ || seat < 0 || seat > 2) return;
  sp::SkatBrain& b = *brain_;
  const sp::SkatSeatRecord& record = situation_->Seat(seat);
  for (int i = 0; i < sp::kCardSlots; ++i) {
    // Converted without asking for the game kind, because NewDeal has just filled the records in
    // deck order. LoadWorkIntoBrain and StartPlayInBrain run on hands that are in this order only
    // for Null.
    const uint8_t c = CardToSituationOrder(record.cards[static_cast<size_t>(i)]);
    b.seats[seat].hand[i] = IsCard(c) ? SituationToCoreCard(c) : 0;
  }
  b.seats[seat].seatKind = static_cast<int16_t>(CoreSeatKind(seatKind_[static_cast<size_t>(seat)]));
  // The counts are derived from the hand, so they are taken after its slots and again whenever a
  // hand is reloaded.
  b.CountRanksBySuit(b.seats[seat]);
}

// Copies the working hand into one SkatBrain record. Mode 1 also passes the leader on, mode 2 the
// declared game with an analysis of the hand; other modes load the hand alone. Seat 3 is accepted
// as a further record beside the three players.
void SkatGame::LoadWorkIntoBrain(int mode, int seat) {
  if (!brain_ || !situation_ || seat < 0 || seat > 3) return;
  sp::SkatBrain& b = *brain_;
  sp::SkatSituation& sit = *situation_;
  const sp::SkatSeatRecord& w = sit.work;
  for (int i = 0; i < sp::kCardSlots; ++i) {
    uint8_t c = w.cards[static_cast<size_t>(i)];
    if (sit.kind == kKindNull) c = sp::FromNullOrder(c);
    b.seats[seat].hand[i] = IsCard(c) ? SituationToCoreCard(c) : 0;
  }
  if (seat == 3) {
    // seatKind_ has entries for seats 0..2 only, so the extra record takes its kind from the
    // working record's style.
    b.seats[3].seatKind = w.style;
  } else {
    b.seats[seat].seatKind = static_cast<int16_t>(CoreSeatKind(seatKind_[static_cast<size_t>(seat)]));
  }
  b.CountRanksBySuit(b.seats[seat]);
  if (mode == 1) b.leader = sit.leader;
  if (mode == 2) {
    brain::GameChoice choice;
    choice.trumpSuit = w.trumpSuit <= 3 ? w.trumpSuit : sp::kCoreNoTrump;
    uint32_t word = w.gameFlags & ~static_cast<uint32_t>(kFlagNullChosen);
    if (w.gameFlags & kFlagNullPossible) {
      // The Null variant is a small number in the situation record but a bit in the SkatBrain's
      // word: 1 becomes 0x80, 2 becomes 0x100 and 3 becomes 0x200. The mask with 3 keeps the index
      // inside the table.
      static constexpr uint32_t kVariant[4] = {0, 0x80, 0x100, 0x200};
      word |= kVariant[w.nullVariant & 3];
    }
    choice.kind = word;
    // The full word is stored as the seat's choice; the narrowed copy made below serves the
    // analysis alone.
    b.seats[seat].choice = choice;
    // The hand is analysed for the kind part of the word; a word naming Null
    // beside a suit game or Grand is analysed without the Null bit.
    brain::GameChoice analysed = choice;
    analysed.kind = word & sp::kWordKindMask;
    if ((analysed.kind & sp::kWordNull) && (analysed.kind & (sp::kWordSuit | sp::kWordGrand))) {
      analysed.kind &= ~sp::kWordNull;
    }
    b.AnalyseHand(seat, sp::kCardSlots, analysed);
  }
}

void SkatGame::ReadBrainDecision(int mode, int seat) {
  if (!brain_ || !situation_ || mode != 1 || seat < 0 || seat > 3) return;
  sp::SkatSeatRecord& w = situation_->work;
  const brain::SeatRecord& r = brain_->seats[seat];
  // The record has one byte for the flags, so bits from 0x100 upwards of the kind word do not
  // reach it.
  w.gameFlags = static_cast<uint8_t>(r.choice.kind & 0xFF);
  w.trumpCount = static_cast<uint8_t>(std::clamp<int>(r.counts[brain::kTrumpSuit], 0, 255));
  // The trump marks of an earlier trump suit are cleared before the new one is set.
  // MarkTrumpAceTen gets no suit as an argument, so w.trumpSuit has to be written before the call.
  w.aceMask &= static_cast<uint8_t>(~sp::kTrumpMaskBit);
  w.tenMask &= static_cast<uint8_t>(~sp::kTrumpMaskBit);
  if ((r.choice.kind & sp::kWordSuit) && r.choice.trumpSuit >= 0 && r.choice.trumpSuit <= 3) {
    w.trumpSuit = static_cast<uint8_t>(r.choice.trumpSuit);
    sp::MarkTrumpAceTen(*situation_);
  } else {
    w.trumpSuit = sp::kNoTrumpSuit;
  }
}

// Rebuilds the SkatBrain's hands, leader and empty trick from the situation record and then starts
// the declared game in it. card1 and card2 are in deck order, and a number that is no card is
// passed on as 0.
void SkatGame::StartPlayInBrain(int card1, int card2) {
  if (!brain_ || !situation_) return;
  sp::SkatBrain& b = *brain_;
  sp::SkatSituation& sit = *situation_;
  b.leader = sit.leader;
  b.trickNumber = 0;
  for (int16_t& c : b.trickCards) c = 0;
  const bool null = sit.kind == kKindNull;
  for (int seat = 0; seat < 3; ++seat) {
    const sp::SkatSeatRecord& record = sit.Seat(seat);
    for (int i = 0; i < 10; ++i) {
      uint8_t c = record.HandCard(i);
      if (null) c = sp::FromNullOrder(c);
      b.seats[seat].hand[i] = IsCard(c) ? SituationToCoreCard(c) : 0;
    }
    // Slots 10 and 11 are beyond the ten playing cards; clearing them keeps skat cards loaded
    // earlier from counting as part of a hand.
    b.seats[seat].hand[10] = 0;
    b.seats[seat].hand[11] = 0;
    b.seats[seat].seatKind = static_cast<int16_t>(CoreSeatKind(seatKind_[static_cast<size_t>(seat)]));
  }
  const sp::SkatSeatRecord& w = sit.work;
  brain::GameChoice choice;
  choice.trumpSuit = sp::kCoreNoTrump;
  uint32_t word = 0;
  if (sit.kind == kKindRamsch) {
    word = sp::kWordRamsch;
  } else if (null) {
    static constexpr uint32_t kVariant[4] = {0, 0x80, 0x100, 0x200};
    word = sp::kWordNull | kVariant[w.nullVariant & 3];
  } else {
    word = sit.kind == kKindGrand ? sp::kWordGrand : sp::kWordSuit;
    // Only the four announcement flags are taken over, because the kind itself comes from
    // sit.kind. A Grand played from the hand thus gives kWordGrand with kFlagHand, and its trump
    // suit stays kCoreNoTrump.
    word |= w.gameFlags & (kFlagHand | kFlagSchneider | kFlagSchwarz | kFlagOuvert);
    if (sit.kind == kKindSuit && w.trumpSuit <= 3) choice.trumpSuit = w.trumpSuit;
  }
  choice.kind = word;
  b.skatPoints = sit.points[0];
  auto core = [](int deckCard) -> brain::Card {
    const uint8_t c = CardToSituationOrder(static_cast<uint8_t>(deckCard));
    return IsCard(c) ? SituationToCoreCard(c) : 0;
  };
  b.StartSkatGame(choice, sit.kind == kKindRamsch ? -1 : sit.declarer, core(card1), core(card2));
}

bool SkatGame::BrainMove(int seat, bool asDeclarer) {
  if (!brain_ || !situation_) return false;
  sp::SkatSituation& sit = *situation_;
  sp::SkatBrain& b = *brain_;
  // The copy is taken before BeginTurn, since both that call and the choice change the SkatBrain.
  // Each failure below returns to this state, so the situation routines can choose as if nothing
  // had been tried.
  SaveBrain();
  b.BeginTurn(seat);
  if (!b.ComputerMove(seat) || b.trickCards[seat] == 0) {
    RestoreBrain();
    return false;
  }
  const uint8_t card = CoreToSituationCard(static_cast<uint8_t>(b.trickCards[seat]));
  sp::SkatSeatRecord& record = asDeclarer ? sit.work : sit.work2;
  // The SkatBrain names a card while PlayWorkCard wants a slot, so the card is converted to
  // situation order and looked up in the working hand.
  int slot = -1;
  for (int i = 0; i < sp::kCardSlots && slot < 0; ++i) {
    if (record.cards[static_cast<size_t>(i)] == card) slot = i;
  }
  if (slot < 0) {
    // The strong player named a card the seat does not hold: report it once
    // and let the situation routines play instead, with the SkatBrain as it
    // was before its choice.
    if (wrongTransfers_++ == 0) ReportWrongTransfer(card);
    RestoreBrain();
    return false;
  }
  sp::PlayWorkCard(sit, record, slot);
  return true;
}

void SkatGame::SaveBrain() {
  if (!brain_) return;
  // The copy is created once and then reused. It must stay apart from probeBrain_: a suggestion or
  // probe keeps its own starting state there while the BrainMove calls inside it overwrite this
  // one.
  if (!scratchBrain_) scratchBrain_ = bridge::NewBrain(settings_);
  if (scratchBrain_) bridge::CopyBrain(*scratchBrain_, *brain_);
}

void SkatGame::RestoreBrain() {
  if (brain_ && scratchBrain_) bridge::CopyBrain(*brain_, *scratchBrain_);
}

// Copies the auction, Kontra, game and counting fields and the SkatBrain. The decks, the last
// trick and the situation record of the other game stay as they are.
void SkatGame::CopyStateTo(SkatGame& other) {
  other.dealer_ = dealer_;
  other.bidLimit_ = bidLimit_;
  other.currentBid_ = currentBid_;
  other.kontra_ = kontra_;
  other.re_ = re_;
  other.gameAnnounced_ = gameAnnounced_;
  other.gameMask_ = gameMask_;
  other.gamesDealt_ = gamesDealt_;
  other.lastLeader_ = lastLeader_;
  other.previousLeader_ = previousLeader_;
  other.doublingGamesLeft_ = doublingGamesLeft_;
  // The member-wise copy gives the other object its own logs, so the two
  // never share them.
  if (brain_ && other.brain_) bridge::CopyBrain(*other.brain_, *brain_);
}

// The answer is not indexed by seat: seat 2 is in out[3], and out[2] holds a fixed 12. The
// SkatBrain's hands are counted when there is one, otherwise the situation record's.
void SkatGame::GetCardsLeft(int16_t out[4]) {
  auto left = [this](int seat) -> int16_t {
    int16_t n = 0;
    if (brain_) {
      for (int i = 0; i < 10; ++i) n = static_cast<int16_t>(n + (brain_->seats[seat].hand[i] != 0));
    } else if (situation_) {
      for (int i = 0; i < 10; ++i) n = static_cast<int16_t>(n + (situation_->Seat(seat).HandCard(i) != 0));
    }
    return n;
  };
  out[0] = left(0);
  out[1] = left(1);
  out[2] = 12;
  out[3] = left(2);
}

// ------------------------------------------------------------------ simple reads

int SkatGame::TricksPlayed() { return situation_ ? situation_->trickNumber : 0; }

bool SkatGame::SeatTookTrick(int seat) const {
  if (seat < 0 || seat > 2 || !situation_) return false;
  const sp::SkatSituation& sit = *situation_;
  // Ramsch books by seat (a claim credits the claiming seat there too).
  if (sit.kind == kKindRamsch) return sit.tookTrick[static_cast<size_t>(seat)] != 0;
  if (brain_) return brain_->tricksWon[seat] > 0;
  // Without a SkatBrain only the side is known, so a defender is also credited with a trick that
  // its partner won.
  return sit.tookTrick[seat == sit.declarer ? 0 : 1] != 0;
}

bool SkatGame::IsGameOver() {
  if (!situation_) return true;
  const sp::SkatSituation& sit = *situation_;
  // Tricks are numbered from 1 and EndTrick counts on after booking, so the tenth trick leaves 11.
  // EndTrick also sets 11 to stop a deal early. Null ends with the declarer's first trick.
  if (sit.trickNumber > 10) return true;
  if (sit.kind == kKindNull && sit.tookTrick[0] != 0) return true;
  return (gameMask_ & kMaskOuvert) != 0 && sit.points[1] > 0;
}

void SkatGame::GetTrickCard(int seat, int& card) {
  card = 0;
  if (!situation_ || seat < 0 || seat > 2) return;
  card = CardToDeckOrder(situation_->trickCard[static_cast<size_t>(seat)]);
}

void SkatGame::GetLastTrick(int& c0, int& c1, int& c2) {
  c0 = lastTrick_[0];
  c1 = lastTrick_[1];
  c2 = lastTrick_[2];
}

void SkatGame::ClearTrick() {
  if (situation_) {
    situation_->trickCard.fill(0);
    situation_->trickCardNull.fill(0);
  }
  if (brain_) {
    // NoteCardInBrain ignores a seat whose trick card is already set, so leftovers here would keep
    // the next trick's cards out of the SkatBrain.
    for (int s = 0; s < 3; ++s) brain_->trickCards[s] = 0;
  }
}

void SkatGame::StartTrick(bool clear) {
  if (!situation_) return;
  situation_->claimDepth = 0;
  if (countsStatistics_ != 0 && settings_ != nullptr && SettingI16(*settings_, pref::kStatisticsOn) != 0) {
    TrickStatisticsProbe();
  }
  // Reset for the first trick only: NoteNullLead fills this once per deal, and later tricks must
  // still find the value.
  if (situation_->kind == kKindNull && situation_->trickNumber == 1) situation_->nullFirstLeadSuit = sp::kNoNullLead;
  if (clear) ClearTrick();
}

bool SkatGame::ContinueTrick(int& flag) {
  flag = 0;
  StartTrick(true);
  if (IsServerMode() || !situation_) return true;
  // Plays the computer seats that come before seat 0. With leader 1 that is seat 1 and then seat
  // 2, but seat 2 waits when seat 1 is not a computer. With leader 0 nothing is played, and
  // PlayHumanCard lets the others follow.
  switch (situation_->leader) {
    case 1:
      PlayComputerSeatNext(1);
      if (isComputerSeat(1)) PlayComputerSeatNext(2);
      break;
    case 2:
      PlayComputerSeatNext(2);
      break;
    default:
      break;
  }
  return true;
}

int SkatGame::CurrentTrickWinner() {
  if (!situation_) return 0;
  const int leader = situation_->leader;
  // The SkatBrain is asked from the seat before the leader, which is the last to play in a full
  // trick: seat 0 when seat 1 led. Without a SkatBrain the leader is taken as the winner.
  if (brain_) return brain_->CurrentTrickWinner(PreviousSeat(leader));
  return leader;
}

bool SkatGame::LocalSeatLeadsNext() {
  if (!situation_) return false;
  const sp::SkatSituation saved = *situation_;
  const bool local = CurrentTrickWinner() == 0;
  *situation_ = saved;
  return local;
}

void SkatGame::NoteNullLead(int card) {
  if (!situation_) return;
  sp::SkatSituation& sit = *situation_;
  if (sit.kind != kKindNull || sit.leader != 0 || sit.declarer == 0) return;
  // Remembers the suit of seat 0's first lead against another seat's Null. Deck order has eight
  // cards per suit, so card 20 gives (20 - 1) >> 3 = 2. A suit already noted is kept.
  if (sit.nullFirstLeadSuit == sp::kNoNullLead && IsCard(card)) sit.nullFirstLeadSuit = static_cast<uint8_t>((card - 1) >> 3);
}

// ------------------------------------------------------------------ entering cards

void SkatGame::KeepCountsInStep(sp::SkatSeatRecord& work, const sp::SkatSeatRecord& seatRecord, uint8_t card) {
  if (!IsCard(card)) return;
  const uint8_t bit = static_cast<uint8_t>(1u << sp::SituationSuit(card));
  const int rank = card & 7;
  const bool trumpSuit = work.trumpSuit <= 3 && sp::SituationSuit(card) == work.trumpSuit;
  if (rank == sp::kSitBube && work.jackCount == seatRecord.jackCount && work.jackCount > 0) {
    --work.jackCount;
    work.jackMask &= static_cast<uint8_t>(~bit);
  } else if (rank == sp::kSitTen && work.tenCount == seatRecord.tenCount && work.tenCount > 0) {
    --work.tenCount;
    // A ten of the trump suit carries a second mark for trump, which has to go together with its
    // suit bit.
    work.tenMask &= static_cast<uint8_t>(~(bit | (trumpSuit ? sp::kTrumpMaskBit : 0)));
  } else if (rank == sp::kSitAs && work.aceCount == seatRecord.aceCount && work.aceCount > 0) {
    --work.aceCount;
    work.aceMask &= static_cast<uint8_t>(~(bit | (trumpSuit ? sp::kTrumpMaskBit : 0)));
  }
}

void SkatGame::NoteCardInBrain(int seat, uint8_t situationCard, const char* faultTag) {
  if (!brain_ || !IsCard(situationCard)) return;
  sp::SkatBrain& b = *brain_;
  // When BrainMove chose the card, the SkatBrain has already played it; entering it again would
  // play it twice.
  if (b.trickCards[seat] != 0) return;
  b.BeginTurn(seat);
  b.dryRunFlag = 0;
  if (!b.PlayCardCode(seat, SituationToCoreCard(situationCard), kReasonPersonCard) && faultTag != nullptr) {
    ReportInternalFault(faultTag);
  }
}

// Steps shared by a person's card and a remote seat's card; the legality test
// has been made by the caller.
void SkatGame::EnterCard(int seat, uint8_t c, uint8_t deckCard, bool remote) {
  sp::SkatSituation& sit = *situation_;
  const bool null = sit.kind == kKindNull;
  // Set first, because NoteVoidSuit is given no seat and can find it only in the record.
  sit.currentSeat = static_cast<uint8_t>(seat);
  sp::NoteVoidSuit(sit);
  const bool declarer = sit.declarer == seat && sit.kind != kKindRamsch;
  const sp::SkatSeatRecord keptWork = sit.work;
  // RemoveWorkCard works on sit.work, so another seat borrows that record for the removal. The
  // declarer's copy is put back after the result has been stored in the seat's own record; the
  // other way round the played card would be lost.
  if (!declarer) sit.work = sit.Seat(seat);
  if (!null) KeepCountsInStep(sit.work, sit.Seat(seat), c);
  // In Null the hands are kept in deck order, so the search must use that number and not the
  // situation number.
  const uint8_t inHand = null ? deckCard : c;
  for (int slot = 0; slot < sp::kCardSlots; ++slot) {
    if (sit.work.cards[static_cast<size_t>(slot)] != inHand) continue;
    // argCard changes its meaning between the two calls: RemoveWorkCard reads it as a slot,
    // MarkCardGone as a card.
    sit.argCard = static_cast<uint8_t>(slot);
    sit.argSide = static_cast<uint8_t>(sp::SituationSuit(inHand));
    sp::RemoveWorkCard(sit);
    sit.argCard = inHand;
    sp::MarkCardGone(sit);
    break;
  }
  NoteNullLead(deckCard);
  sit.Seat(seat) = sit.work;
  if (!declarer) sit.work = keptWork;
  // Only a card played at this table is struck from deck_; for a remote seat the deck stays
  // untouched.
  if (!remote) {
    for (int i = 0; i < 10; ++i) {
      uint8_t& place = deck_[static_cast<size_t>(10 * seat + i)];
      if (place == deckCard) place = 0;
    }
  }
  NoteCardInBrain(seat, c, remote ? "Human card OOP Netz" : "Human card OOP");
}

bool SkatGame::PlayHumanCard(int card) {
  if (!situation_ || !IsCard(card)) return false;
  sp::SkatSituation& sit = *situation_;
  const uint8_t c = CardToSituationOrder(static_cast<uint8_t>(card));
  bool allowed;
  if (brain_) {
    allowed = brain_->MayPlayCard(0, SituationToCoreCard(c));
  } else {
    const uint8_t seat = sit.currentSeat;
    // The situation test judges the seat in currentSeat, so seat 0 is put there for the question
    // and the former seat is restored whatever the answer.
    sit.currentSeat = 0;
    allowed = sp::SituationMayPlay(sit, sit.Seat(0), sit.kind == kKindNull ? static_cast<uint8_t>(card) : c);
    sit.currentSeat = seat;
  }
  if (!allowed) return false;
  // Both forms of the trick card are set after the legality test and before EnterCard, which
  // expects a trick that already shows the card.
  sit.trickCard[0] = c;
  sit.trickCardNull[0] = static_cast<uint8_t>(card);
  EnterCard(0, c, static_cast<uint8_t>(card), false);
  if (!IsServerMode()) {
    // Plays the seats that follow seat 0 in this trick: 1 and 2 when seat 0 led, only 1 when seat
    // 2 led. When seat 1 led, seat 0 was last and nobody is left.
    switch (sit.leader) {
      case 0:
        PlayComputerSeatNext(1);
        if (isComputerSeat(1)) PlayComputerSeatNext(2);
        break;
      case 2:
        PlayComputerSeatNext(1);
        break;
      default:
        break;
    }
  }
  return true;
}

void SkatGame::PlaySeatCard(int card, int seat) {
  if (!situation_ || !IsCard(card) || seat < 0 || seat > 2) return;
  sp::SkatSituation& sit = *situation_;
  const uint8_t c = CardToSituationOrder(static_cast<uint8_t>(card));
  sit.trickCard[static_cast<size_t>(seat)] = c;
  sit.trickCardNull[static_cast<size_t>(seat)] = static_cast<uint8_t>(card);
  // An illegal card is reported but entered all the same; unlike PlayHumanCard, this path does not
  // refuse it.
  if (brain_ && !brain_->MayPlayCard(seat, SituationToCoreCard(c))) ReportInternalFault("Richtige Karte");
  EnterCard(seat, c, static_cast<uint8_t>(card), true);
}

// ------------------------------------------------------------------ computer seats

bool SkatGame::PlayComputerSeat(int seat) {
  if (seat < 0 || seat > 2 || !isComputerSeat(seat) || !situation_) return false;
  const sp::SkatSituation& sit = *situation_;
  if (sit.declarer != seat || sit.kind == kKindRamsch) DefenderCard(seat, 0);
  else DeclarerCard(seat, 0);
  return true;
}

bool SkatGame::PlayComputerSeatNext(int seat) {
  if (seat < 0 || seat > 2 || !isComputerSeat(seat) || !situation_) return false;
  const sp::SkatSituation& sit = *situation_;
  // Ramsch has no declarer, so each seat plays through DefenderCard there, whatever sit.declarer
  // holds. DeclarerCard reports a fault if it is called for Ramsch.
  if (sit.declarer != seat || sit.kind == kKindRamsch) DefenderCard(seat, 1);
  else DeclarerCard(seat, 1);
  return true;
}

// Chooses and plays the seat's card by the game kind and the seat's player
// kind; the record of the seat is in `work` (declarer) or `work2`.
void SkatGame::ChooseComputerCard(int seat, bool asDeclarer, bool firstFlag) {
  sp::SkatSituation& sit = *situation_;
  const int k = seatKind_[static_cast<size_t>(seat)];
  const uint8_t kind = sit.kind;
  bool played = false;
  if (kind == kKindRamsch) {
    // Ramsch asks for kind 24 or higher before the SkatBrain plays. A refused move leaves played
    // false, and the Ramsch routine chooses instead.
    if (k >= 24) played = BrainMove(seat, false);
    if (!played) sp::PlayRamschCard(sit);
    return;
  }
  if (kind == kKindNull) {
    if (asDeclarer) sp::PlayNullAsDeclarer(sit);
    else sp::PlayNullAsDefender(sit);
    return;
  }
  // From kind 19 the SkatBrain plays suit games and Grand, except for a Grand defender called with
  // flag 0. Kind 20 therefore uses it in a suit game but not in Ramsch, and Null never gets this
  // far.
  const bool strong = k >= 19 && !(kind == kKindGrand && !asDeclarer && firstFlag);
  if (strong) played = BrainMove(seat, asDeclarer);
  if (played) return;
  // Kinds below 9 have no card play of their own: they play with the
  // weakest situation routines, so that no deal can hang.
  if (kind == kKindGrand) {
    if (asDeclarer) sp::PlayGrandAsDeclarer(sit);
    else sp::PlayGrandAsDefender(sit);
  } else {
    if (asDeclarer) sp::PlaySuitGameAsDeclarer(sit);
    else sp::PlaySuitGameAsDefender(sit);
  }
}

void SkatGame::DeclarerCard(int seat, int flag) {
  if (!situation_) return;
  sp::SkatSituation& sit = *situation_;
  // Flag 0 plays the seat after the given one, any other flag the given seat itself: seat 1 with
  // flag 0 means seat 2.
  const int s = flag == 0 ? NextSeat(seat) : seat;
  if (s < 0 || s > 2) return;
  sit.work = sit.Seat(s);
  sit.currentSeat = static_cast<uint8_t>(s);
  if (sit.kind == kKindRamsch) {
    ReportInternalFault("Ramsch 1");
    return;
  }
  ChooseComputerCard(s, true, flag == 0);
  uint8_t& trick = sit.trickCard[static_cast<size_t>(s)];
  if (trick == 0) {
    // No routine played: the first legal card keeps the deal going.
    const int i = sp::FirstLegalHandIndex(sit, sit.work);
    if (i >= 0) {
      if (sit.kind == kKindNull) sp::PlayNullCard(sit, i, s);
      else sp::PlayHandCard(sit, sit.work, i);
    }
  }
  // The Null routines record their card in trickCardNull, so the situation form is derived from it
  // before the SkatBrain is told.
  if (sit.kind == kKindNull) {
    trick = sp::FromNullOrder(sit.trickCardNull[static_cast<size_t>(s)]);
  } else {
    KeepCountsInStep(sit.work, sit.Seat(s), trick);
  }
  NoteCardInBrain(s, trick, "ESP card OOP");
  // Stored last, because KeepCountsInStep needs the seat's record from before the card for its
  // comparison.
  sit.Seat(s) = sit.work;
}

namespace {

// The situation seen one seat down: seat k's entries move to k - 1 (entry k
// takes entry k + 1's value), and the leader and declarer with them. The
// routines of a defender's second-position call work on this view.
void RenumberOneSeatDown(sp::SkatSituation& sit) {
  // Trick cards {5, 9, 0} become {9, 0, 5}, so seat 1's card 9 stands at 0. The seats' own records
  // do not move, which is why DefenderCard goes on using the real seat number for them.
  auto rotate = [](std::array<uint8_t, 3>& a) { a = {a[1], a[2], a[0]}; };
  rotate(sit.trickCard);
  rotate(sit.voidMask);
  rotate(sit.trickCardNull);
  sit.leader = static_cast<uint8_t>(PreviousSeat(sp::SkatSituation::ValidSeat(sit.leader)));
  sit.declarer = static_cast<uint8_t>(PreviousSeat(sp::SkatSituation::ValidSeat(sit.declarer)));
}

// The exact inverse: {9, 0, 5} becomes {5, 9, 0} again. An array added to one of the two rotations
// has to be added to the other.
void RenumberOneSeatUp(sp::SkatSituation& sit) {
  auto rotate = [](std::array<uint8_t, 3>& a) { a = {a[2], a[0], a[1]}; };
  rotate(sit.trickCard);
  rotate(sit.voidMask);
  rotate(sit.trickCardNull);
  sit.leader = static_cast<uint8_t>(NextSeat(sp::SkatSituation::ValidSeat(sit.leader)));
  sit.declarer = static_cast<uint8_t>(NextSeat(sp::SkatSituation::ValidSeat(sit.declarer)));
}

// The claim check the defenders' routines may ask while a defender of the
// game chooses its card: the table is shown to it as the game stands (not
// renumbered), and everything is put back afterwards.
struct DefenderClaimContext {
  SkatGame* game;
  bool renumbered;
  int seat;
};

bool CheckDeclarerClaim(void* context, int* code) {
  const auto* c = static_cast<const DefenderClaimContext*>(context);
  sp::SkatSituation& sit = c->game->situation();
  const sp::SkatSituation asSeen = sit;
  if (c->renumbered) RenumberOneSeatUp(sit);
  sit.currentSeat = static_cast<uint8_t>(c->seat);
  const bool safe = CanClaimRest(*c->game, code);
  sit = asSeen;
  return safe;
}

}  // namespace

void SkatGame::DefenderCard(int seat, int flag) {
  if (!situation_) return;
  sp::SkatSituation& sit = *situation_;
  const int s = flag == 0 ? NextSeat(seat) : seat;
  if (s < 0 || s > 2) return;
  // The defender is worked on in work2, which leaves the declarer's hand and game in work for the
  // routines to read.
  sit.work2 = sit.Seat(s);
  // With flag 1 the routines see the table renumbered one seat down: the
  // seat plays as its previous seat. The other seats' trick cards are kept
  // and put back afterwards.
  const bool renumbered = flag != 0;
  const auto keptTrick = sit.trickCard;
  const auto keptTrickNull = sit.trickCardNull;
  const int me = renumbered ? PreviousSeat(s) : s;
  if (renumbered) RenumberOneSeatDown(sit);
  sit.currentSeat = static_cast<uint8_t>(me);
  {
    // The check is registered for this block alone. It has to end before the table is turned back,
    // because the context still says that it is renumbered.
    DefenderClaimContext context{this, renumbered, s};
    sp::ScopedDeclarerClaimCheck claimCheck({&CheckDeclarerClaim, &context});
    ChooseComputerCard(s, false, flag == 0);
  }
  if (sit.trickCard[static_cast<size_t>(me)] == 0) {
    const int i = sp::FirstLegalHandIndex(sit, sit.work2);
    if (i >= 0) sp::PlayHandCard(sit, sit.work2, i);
  }
  // Must run while the card still stands at the renumbered place and before work2 replaces the
  // seat's record, which serves as the comparison.
  if (sit.kind != kKindNull) KeepCountsInStep(sit.work2, sit.Seat(s), sit.trickCard[static_cast<size_t>(me)]);
  if (renumbered) {
    RenumberOneSeatUp(sit);
    sit.currentSeat = static_cast<uint8_t>(s);
    for (int other = 0; other < 3; ++other) {
      if (other == s) continue;
      sit.trickCard[static_cast<size_t>(other)] = keptTrick[static_cast<size_t>(other)];
      sit.trickCardNull[static_cast<size_t>(other)] = keptTrickNull[static_cast<size_t>(other)];
    }
  }
  sit.Seat(s) = sit.work2;
  NoteCardInBrain(s, sit.trickCard[static_cast<size_t>(s)], flag == 1 ? "Human card" : nullptr);
}

// ------------------------------------------------------------------ end of a trick

void SkatGame::CountTrickStatistics(int winner, int points, int base) {
  if (settings_ == nullptr) return;
  const sp::SkatSituation& sit = *situation_;
  const bool zeroDeclares = sit.declarer == 0 && sit.kind != kKindRamsch;
  const bool counted = sit.kind != kKindNull && sit.kind != kKindRamsch;
  auto add = [this](int offset, int v) { SetSettingI32(*settings_, offset, platform::SaturatingAdd(SettingI32(*settings_, offset), v)); };
  const int tricks = base == 0 ? stat::kTricksAsDeclarer : stat::kProbeTricks;
  const int sums = base == 0 ? stat::kPointsAsDeclarer : stat::kProbePoints;
  if (winner == 0) {
    // Seat 0's own trick goes to the declarer or defender counter, and the branch below counts its
    // partner's. If seat 2 declares and seat 1 wins 14 points in a suit game, the counter at 2620
    // rises by 1 and that at 2632 by 14. Null and Ramsch count tricks but no points.
    add(tricks + (zeroDeclares ? 0 : 4), 1);
    if (counted) add(sums + (zeroDeclares ? 0 : 4), points);
  } else if (!zeroDeclares && sit.kind != kKindRamsch && winner != sit.declarer) {
    add(tricks + 8, 1);
    if (counted) add(sums + 8, points);
  }
}

void SkatGame::EndTrick() {
  if (!situation_) return;
  sp::SkatSituation& sit = *situation_;
  for (int s = 0; s < 3; ++s) lastTrick_[static_cast<size_t>(s)] = CardToDeckOrder(sit.trickCard[static_cast<size_t>(s)]);
  // Read before the winner replaces the leader further down.
  previousLeader_ = sit.leader;
  const bool stats = countsStatistics_ != 0 && settings_ != nullptr && SettingI16(*settings_, pref::kStatisticsOn) != 0;

  // The computer player names the winner as it closes the trick (the
  // question before it would give the same answer).
  int winner = sit.leader;
  if (brain_) {
    brain_->EndTrick();
    winner = brain_->leader;
  }
  // A winner outside 0..2 would index past the seats, so the old leader is kept in that case.
  if (winner < 0 || winner > 2) winner = sit.leader;
  sit.leader = static_cast<uint8_t>(winner);
  sit.argCount = 2;
  // BookTrickPoints takes its target from argSide: the seat itself in Ramsch, otherwise 0 for the
  // declarer and 1 for the defenders.
  sit.argSide = static_cast<uint8_t>(sit.kind == kKindRamsch ? winner : (winner == sit.declarer ? 0 : 1));
  const int points = sp::BookTrickPoints(sit);
  if (!IsServerMode()) lastLeader_ = static_cast<int16_t>(winner);
  ++sit.trickNumber;
  if (stats) CountTrickStatistics(winner, points, 0);

  // After StoreGameSummary the noted seat has to win each further trick. When another seat wins
  // one, the deal ends at once. In Ramsch the points that were still out go to the noted seat;
  // otherwise the declarer falls back to its stored points and the defenders get the rest, so 45
  // stored gives 45 to 75.
  if (summaryValid_ != 0 && sit.kind != kKindNull && winner != summarySeat_) {
    sit.trickNumber = 11;
    if (sit.kind == kKindRamsch) {
      const int s = sp::SkatSituation::ValidSeat(summarySeat_);
      sit.points[static_cast<size_t>(s)] = static_cast<uint8_t>(std::min(255, sit.points[static_cast<size_t>(s)] + summaryPointsOut_));
      sit.tookTrick[static_cast<size_t>(s)] = 1;
    } else {
      sit.points[0] = static_cast<uint8_t>(std::clamp<int>(summaryDeclarerPoints_, 0, 120));
      sit.points[1] = static_cast<uint8_t>(120 - sit.points[0]);
      sit.tookTrick[1] = 1;
    }
  }
}

void SkatGame::EndTrickWithLeader(int seat) {
  EndTrick();
  if (!situation_ || seat < 0 || seat > 2) return;
  // Runs after EndTrick, which would overwrite the leader. Only the next lead changes; the points
  // stay with the winner that EndTrick found.
  situation_->leader = static_cast<uint8_t>(seat);
  if (brain_) brain_->leader = static_cast<int16_t>(seat);
  lastLeader_ = static_cast<int16_t>(seat);
}

// ------------------------------------------------------------------ suggestion and probe

int SkatGame::SuggestCard() {
  if (!situation_) return 0;
  sp::SkatSituation& sit = *situation_;
  // With Shift held: seat 0's card of the current trick as the computer
  // player recorded it, when it holds one.
  if (shiftHeld_ && shiftHeld_() && brain_) {
    // The history starts at 0 while tricks are numbered from 1, so before the first trick the
    // index is -1 and the normal suggestion follows.
    const int index = brain_->trickNumber - 1;
    if (index >= 0 && index < brain::kMaxTricks) {
      const int recorded = brain_->history[index].cards[0];
      if (IsCard(recorded)) return CardToDeckOrder(CoreToSituationCard(static_cast<uint8_t>(recorded)));
    }
  }
  const sp::SkatSituation saved = sit;
  const uint8_t seat0 = computerSeat_[0];
  const int transfers = wrongTransfers_;
  sit.currentSeat = 0;
  // PlayComputerSeatNext refuses a seat that is not a computer's, so seat 0 becomes one for the
  // trial.
  computerSeat_[0] = 1;
  if (!probeBrain_) probeBrain_ = bridge::NewBrain(settings_);
  if (brain_ && probeBrain_) bridge::CopyBrain(*probeBrain_, *brain_);
  PlayComputerSeatNext(0);
  if (brain_ && probeBrain_) bridge::CopyBrain(*brain_, *probeBrain_);
  computerSeat_[0] = seat0;
  wrongTransfers_ = transfers;
  const uint8_t card = sit.trickCard[0];
  // The suggested card is read out just before this, since restoring the record removes it from
  // the trick. deck_ needs no copy because the computer seats' path does not write to it.
  sit = saved;
  return CardToDeckOrder(card);
}

void SkatGame::TrickStatisticsProbe() {
  if (!situation_ || !brain_) return;
  sp::SkatSituation& sit = *situation_;
  const sp::SkatSituation saved = sit;
  const auto seats = computerSeat_;
  const int transfers = wrongTransfers_;
  if (!probeBrain_) probeBrain_ = bridge::NewBrain(settings_);
  // Without a copy the trial trick could not be undone in the SkatBrain, so no probe is made.
  if (!probeBrain_) {
    platform::Beep(1);
    return;
  }
  bridge::CopyBrain(*probeBrain_, *brain_);
  computerSeat_ = {1, 1, 1};
  ClearTrick();
  int seat = sit.leader;
  // Plays a whole trial trick from the current leader on. The winner has to be asked before
  // sit.leader changes, because CurrentTrickWinner works from the leader.
  for (int k = 0; k < 3; ++k, seat = NextSeat(seat)) PlayComputerSeatNext(seat);
  const int winner = CurrentTrickWinner();
  sit.leader = static_cast<uint8_t>(winner);
  sit.argCount = 2;
  sit.argSide = static_cast<uint8_t>(sit.kind == kKindRamsch ? winner : (winner == sit.declarer ? 0 : 1));
  const int points = sp::BookTrickPoints(sit);
  CountTrickStatistics(winner, points, 1);
  // The counters in the settings are the result that stays; the SkatBrain, the computer seats, the
  // fault count and the situation record all go back.
  bridge::CopyBrain(*brain_, *probeBrain_);
  computerSeat_ = seats;
  wrongTransfers_ = transfers;
  sit = saved;
}

// ------------------------------------------------------------------ claims and giving up

void SkatGame::StoreGameSummary(int ignored, int seat) {
  (void)ignored;
  if (!situation_) return;
  sp::SkatSituation& sit = *situation_;
  summaryValid_ = 1;
  summaryDeclarerPoints_ = sit.points[0];
  // The points not yet won: with 40 and 30 booked, 50 are out. In Ramsch each seat has its own
  // sum, so the third is subtracted too.
  int out = 120 - sit.points[0] - sit.points[1];
  if (sit.kind == kKindRamsch) out -= sit.points[2];
  summaryPointsOut_ = static_cast<int16_t>(out);
  summarySeat_ = static_cast<int16_t>(seat);
  // The flags are noted before they are changed a few lines below, so the summary keeps the game
  // as it was announced.
  summaryFlags_ = sit.work.gameFlags;
  summaryNullVariant_ = sit.work.nullVariant;
  if (sit.kind != kKindNull) sit.work.gameFlags |= 0x70;
  else sit.work.nullVariant |= kNullOuvert;
}

bool SkatGame::ClaimRest(int seat, int flag) {
  if (!situation_) return false;
  sp::SkatSituation& sit = *situation_;
  if (sit.kind == kKindRamsch) {
    // With a summary in force the points go to its seat, whoever is named in the call.
    const int receiver = summaryValid_ != 0 ? sp::SkatSituation::ValidSeat(summarySeat_) : sp::SkatSituation::ValidSeat(seat);
    const int out = std::max(0, 120 - sit.points[0] - sit.points[1] - sit.points[2]);
    sit.points[static_cast<size_t>(receiver)] = static_cast<uint8_t>(std::min(255, sit.points[static_cast<size_t>(receiver)] + out));
    sit.tookTrick[static_cast<size_t>(receiver)] = 1;
    static constexpr int kOthers[3][2] = {{1, 2}, {0, 2}, {1, 0}};
    const int a = kOthers[receiver][0], b = kOthers[receiver][1];
    // If neither other seat had a trick, one of them is marked, so that the receiver does not
    // appear to have won them all. For receiver 1 that is seat 0.
    if (sit.tookTrick[static_cast<size_t>(a)] == 0 && sit.tookTrick[static_cast<size_t>(b)] == 0) {
      sit.tookTrick[static_cast<size_t>(a)] = 1;
    }
    return false;
  }
  if (seat == sit.declarer) {
    if (flag != 0) sit.points[0] = 0;
    sit.tookTrick[1] = 1;
    return true;
  }
  if (sit.kind == kKindNull) return false;
  // A seat other than the declarer leaves the rest to the declarer: with 35 points for the
  // defenders it gets 120 - 35 = 85, or all 120 when flag is set.
  sit.points[0] = static_cast<uint8_t>(flag != 0 ? 120 : std::max(0, 120 - sit.points[1]));
  sit.tookTrick[0] = 1;
  return false;
}

bool SkatGame::FinishByClaim(int seat) {
  if (!situation_) return false;
  sp::SkatSituation& sit = *situation_;
  sit.trickNumber = 10;
  finishedByClaim_ = 1;
  if (seat == sit.declarer) return ClaimRest(seat, 0);
  // Taken before ClaimRest, which raises points[0] to everything that is left; the steps below
  // start from what the declarer had really won.
  int p = sit.points[0];
  const bool result = ClaimRest(seat, 0);
  if (sit.kind == kKindRamsch || sit.kind == kKindNull) return result;
  const uint8_t flags = sit.work.gameFlags;
  if (p < 120 && (flags & kFlagSchwarz) == 0) {
    if (p < 90 && (flags & kFlagSchneider) == 0) {
      // 61 is the smallest winning score. A declarer with 50 points and no Schneider announced is
      // lifted to 61 with Schneider not reached, while one with 95 keeps them and counts as having
      // reached it.
      p = std::max(p, 61);
      sit.schneiderReached = 0;
    } else {
      sit.schneiderReached = 1;
    }
    sit.schwarzReached = 0;
    sit.tookTrick[1] = 1;
  } else {
    sit.schneiderReached = 1;
    sit.schwarzReached = sit.tookTrick[1] == 0 ? 1 : 0;
  }
  sit.points[0] = static_cast<uint8_t>(p);
  // The declarer gets as much as its bid needs: Schneider, then Schwarz.
  const sp::SkatSeatRecord keptWork = sit.work;
  auto enough = [&] {
    // CountPoints leaves the game's value in work.bidLimit and its verdict in argFlag, and both
    // are tested. As it writes to work, the record is copied before and put back after the trials.
    CountPoints(false, true);
    return UnpackBidValue(sit.work.bidLimit) >= currentBid_ && sit.argFlag != 0;
  };
  if (!enough()) {
    // 91 leaves the defenders 29 points, which is Schneider. A Clubs game worth 24 against a bid
    // of 36 becomes 36 this way and is enough. Otherwise the declarer gets 120 and Schwarz, for
    // which the defenders' trick mark must be cleared; that last step is not tested again.
    sit.points[0] = 91;
    sit.schneiderReached = 1;
    sit.schwarzReached = 0;
    if (!enough()) {
      sit.points[0] = 120;
      sit.schneiderReached = 1;
      sit.schwarzReached = 1;
      sit.tookTrick[1] = 0;
    }
  }
  sit.work = keptWork;
  return result;
}

}  // namespace game
