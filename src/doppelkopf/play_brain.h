// The playing levels of the Doppelkopf computer player, on top of the core's
// four-seat brain:
//   DoppelkopfBrainLayer1   the soloist's card play, the convention switches
//                           and the legal-card guard of every computed card
//   DoppelkopfBrainLayer2   (nothing of its own)
//   DoppelkopfBrainLayer3   the two late trump plans, empty at this level
//   DoppelkopfStrategyBrain leads, following, void play and the trump plans
//                           of the normal game, the defence against solos
//                           and the Fleischloser with its discard plan
// The rules level (rules_brain.h) adds the game flow and the dispatch by
// game kind; DoppelkopfBrain (doppelkopf_brain.h) the Profi conventions.
//
// Every card-choosing routine plays at most one card for the deciding seat
// through the core's moves and answers whether it played.
#pragma once

#include <cstdint>

#include "brain/four_seat_brain.h"

namespace doppelkopf {

using brain::Card;
using brain::GameChoice;

// Reason codes of the cards the Doppelkopf routines play themselves.
inline constexpr int kReasonSureCard = 16;
inline constexpr int kReasonWantedValue = 35;
inline constexpr int kReasonSacrifice = 42;
inline constexpr int kReasonLowForPartner = 51;
inline constexpr int kReasonStrategy = 52;
inline constexpr int kReasonFuchsForPartner = 53;
inline constexpr int kReasonEssener = 59;
// The card a seat plays when every routine passed (or named a card it may
// not play): its first legal card, with a code of its own.
inline constexpr int kReasonFallback = 60;

// Card codes the routines name.
inline constexpr Card kCardKaroZehn = 7;
inline constexpr Card kCardKaroDame = 5;
inline constexpr Card kCardPikDame = 21;

class DoppelkopfBrainLayer1 : public brain::FourSeatBrain {
 public:
  DoppelkopfBrainLayer1() { FixTableShape(4, 0, true); }

  // ---- new virtual operation ----
  // The soloist cannot follow in the end phase.
  virtual bool PlayWhenVoidLate(Card w);

  // ---- the soloist (the seat in PartyTable[0] of a solo) ----
  bool FleischloserSoloistPlay();
  bool FleischloserSoloistLead();
  bool FleischloserSoloistFollow(Card w);
  bool SoloistCannotFollow(Card w);
  bool SoloistPlay();
  bool SoloistPlayLate();
  bool SoloistLead();
  bool SoloistLeadLate();
  bool SoloistFollow(Card w);
  bool SoloistFollowLate(Card w);
  bool SoloistVoid(Card w);

  // ---- convention switches (the seat's AI parameter words, pairs n and
  // n + 1) ----
  bool AiSwitch0(int seat) const { return AiSwitch(seat, 0); }
  bool AiSwitch17(int seat) const { return AiSwitch(seat, 17); }
  bool AiSwitch19(int seat) const { return AiSwitch(seat, 19); }
  bool AiSwitch31(int seat) const { return AiSwitch(seat, 31); }
  bool AiSwitch34(int seat) const { return AiSwitch(seat, 34); }
  bool AiSwitch37(int seat) const { return AiSwitch(seat, 37); }
  bool AiSwitch37And39(int seat) const { return AiSwitch(seat, 37) && AiWord(seat, 39) > 2; }
  bool AiSwitch40(int seat) const { return AiSwitch(seat, 40); }
  bool AiSwitch44(int seat) const { return AiSwitch(seat, 44); }
  bool AiSwitch46(int seat) const { return AiSwitch(seat, 46); }
  bool AiSwitch48(int seat) const { return AiSwitch(seat, 48); }

  // Set once the poverty cards have been exchanged in this deal.
  bool povertyExchanged = false;

  // A computed card the seat may not play is refused (the routine then
  // passes and the chain goes on); the fault is reported once per object.
  bool PlayCard(int seat, int place, int reason) override;
  // The seat's first legal card, when every routine passed.
  bool PlayFirstLegalCard(int seat);
  int refusedCardCount = 0;
  int emptyChainCount = 0;

 protected:
  int Seat() const { return decidingSeat; }
  int Trumps(int seat) const { return seats[seat].counts[brain::kTrumpSuit]; }
  Card Led() const { return ValidSeat(leader) ? static_cast<Card>(trickCards[leader]) : Card{0}; }
  int LedSuit() const { return EffectiveSuit(Led()); }
  bool Played(int seat) const { return trickCards[seat] != 0; }
  // The place of a card in the seat's hand, -1 when it is not held.
  int PlaceOf(int seat, Card card) const;
  Card FirstCard(int seat) const;
  Card SecondCard(int seat) const;
};

class DoppelkopfBrainLayer2 : public DoppelkopfBrainLayer1 {};

class DoppelkopfBrainLayer3 : public DoppelkopfBrainLayer2 {
 public:
  virtual bool TrumpPlanTwoTricks(int seat, Card w, bool follow) { return false; }
  virtual bool TrumpPlanLate(int seat, Card w, bool follow) { return false; }
};

class DoppelkopfStrategyBrain : public DoppelkopfBrainLayer3 {
 public:
  // ---- new virtual operations ----
  virtual bool PlayUnclarifiedHochzeit(int seat);
  virtual bool LeadCard();
  virtual bool PlayOpeningPhase();
  virtual bool PlayMiddlePhase();
  virtual bool PlayEndPhase();

  // ---- overrides: the late trump plans ----
  bool PlayWhenVoidLate(Card w) override;
  bool TrumpPlanTwoTricks(int seat, Card w, bool follow) override;
  bool TrumpPlanLate(int seat, Card w, bool follow) override;

  // ---- leads of the normal game ----
  bool LeadLate();
  bool PlaySafeTrump(int seat, Card card);
  bool LeadSingletonForPartner(int seat);

  // ---- following suit ----
  bool FollowOpening(Card led);
  bool FollowMiddle(Card led, Card w);
  bool FollowLate(Card led, Card w);
  bool FollowSuitCommon(Card led, Card w);
  bool FollowPlainSuit(Card led);
  bool FollowTrumpLead(Card led);
  bool FollowTrumpOpponentsAfter(Card w);
  bool FollowTrumpOpponentWins(Card w);
  bool FollowTrumpPartnerWins(Card w, bool notLast);

  // ---- void play ----
  bool PlayVoid(Card w);
  bool PlayVoidLate(Card w);

  // ---- trump-plan helpers ----
  bool PlayTwoTrumpsLate(int seat, Card w, bool follow);
  bool SaveFullTrump(int seat, Card w);
  bool KeepKreuzBubeForLastTrick(int seat);

  // ---- defence against solos ----
  bool SoloDefencePlay();
  bool FarbsoloDefencePlay();
  bool SoloDefenceLead();
  bool FarbsoloDefenceFollow(Card led, Card w);
  bool FarbsoloDefenceVoid(Card w);

  // ---- defence against a Fleischloser ----
  bool FleischloserDefencePlay();
  bool FleischloserDefenceLead();
  bool FleischloserDefenceVoid(Card w);
  void BuildEssenerPlan(int seat);
  void AceCopies(int seat, int aces[4], int* singles) const;
  void DiscardableCounts(int seat, int avail[4], bool strict) const;
  int ChooseSignalPair(int seat, const int avail[4], const int aces[4], int singles, bool strict, Card pair[2]) const;
  int EssenerPlanLastGroup(int seat) const;
  void ReviseEssenerPlan(int seat);
  bool PlayPlanDiscard(int seat, Card w);
  bool SpecialDiscards(int seat);

  // The Essener discard plan of a seat: six cards in playing order, 0 ends
  // it, 255 marks an entry already used. It lives in the core's per-seat
  // bytes of the four-seat state, which every new deal clears and the brain
  // image stores, so that a game opened again goes on with its plans.
  static constexpr uint8_t kPlanUsed = 255;
  uint8_t* EssenerPlan(int seat) { return fourSeat.perSeatBytes[seat]; }
  const uint8_t* EssenerPlan(int seat) const { return fourSeat.perSeatBytes[seat]; }

 protected:
  // A move asked under the dry-run flag: the card, place and reason it
  // chose, nothing played.
  struct DryRunChoice {
    bool chosen = false;
    Card card = 0;
    int place = -1;
    int reason = -1;
  };
  template <typename Move>
  DryRunChoice DryRunMove(int seat, Move move) {
    DryRunChoice r;
    BeginDryRun();
    r.chosen = move();
    if (r.chosen) {
      r.card = static_cast<Card>(trickCards[seat]);
      r.place = dryRunIndex;
      r.reason = dryRunReason;
    }
    EndDryRun(seat);
    dryRunFlag = 0;
    trickCards[seat] = 0;
    return r;
  }
  // The seat's mark set by the reactions to announcements; none yet, so the
  // discard plan is always revised.
  virtual int ReactionMark(int seat) const { return 0; }
  // The seat's card of a suit counted from its lowest (k = 0).
  Card NthOfSuit(int seat, int suit, int k) const;
  // The follow-up announcement decision after a partner's announcement:
  // announced at once at its last moment, else kept as the seat's promise.
  virtual void AnnounceFurtherDefault(int seat, bool flag) { AnnounceFurther(seat, flag); }
};

}  // namespace doppelkopf
