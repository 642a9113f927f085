// Second level of the computer-player object: the queries that decisions
// are built from (trick winner so far, counts of cards out, card points),
// the party table and opinions, and the trump-trick count of the hand
// evaluation.
#pragma once

#include "brain/card_brain.h"

namespace brain {

// Takes one from the first non-zero counter of As, 10 and Koenig and
// answers its value (11, 10, 4), or 2 when all three are 0.
int PopHighestCardValue(int* aces, int* tens, int* kings);

class DecisionBrain : public CardBrain {
 public:
  // ---- virtual operations (slots 70 to 94) ----
  virtual void UpdateSuitInferences() {}                  // 70
  virtual Card TrickWinningCard() const;                  // 72
  virtual Card BestCardOfLedSuit() const;                 // 73
  virtual void AnnouncementTiming(int seat) {}            // 79
  virtual void AfterCardPlayed(int seat) {}               // 81
  virtual void PartyEvidence(bool re, int16_t* list);     // 82
  virtual bool IsCardSafe(Card card, bool flag) { return false; }  // 83
  virtual bool IsCardSafeInTrick(Card card) { return false; }      // 84
  virtual void CountTrumpStrength(int seat, int partner, int* own, int* partnerCount) {}  // 85
  virtual bool HoldsTopCardOfSuit(int suit) const { return false; }  // 86
  virtual bool IsSoloGame() const;                        // 87
  virtual bool IsUnresolvedHochzeit() const;              // 88
  virtual int OutstandingCountOfSuit(int suit) const;     // 89
  virtual int OutstandingPointsOfSuit(int rawSuit, int seat) const;  // 90
  // 92: finds the first rule of a loaded script that matches the seat's hand
  // and stores its index and suit map in the seat record.
  virtual bool MatchScriptRule(int seat, int scriptId);
  // 93: the id of the script for the seat (2000, 2001), -1 for none.
  virtual int SelectRuleScript(int seat);
  virtual int CurrentBid() const { return 0; }            // 94

  // Slots of the root that this level supplies.
  int CountPossibleVoids(const int16_t* counts, int excludedSuit, int seat) const override;
  void CountTrumpTricks(int seat, int* sure, int* likely, int* own, int* draws) override;
  int EstimateTrumpPoints(int likely, int trumpCount, int draws, int seat) override;
  bool IsKindPredicate(uint32_t kind) const override;
  int TrickPoints(bool all) const override;
  bool AfterInitialise() override { return true; }
  void LoadRuleScripts() override;  // 66
  void FreeRuleScripts() override;  // 67

  // ---- card queries ----
  static int CardPoints(Card c) { return brain::CardPoints(c); }
  bool CanBeatCard(Card x) const;
  int CountHigherCardsOut(int seat, Card x) const;
  bool CanFollowLead(int seat) const;
  bool IsVoidInLedSuit(int seat) const { return !CanFollowLead(seat); }
  int PlayedCountOfPlainSuit(int rawSuit) const;
  int PlayedTrumpCount() const;
  int PlayedCountOfSuit(int suit) const;
  bool IsCardPlayed(Card code, bool both) const;
  int CountCardsBeforeSuit(const SeatRecord& record, int suit) const;
  // Over the four plain suits, the seat's cards minus the cards of the suit
  // its evaluation places as sure tricks; the seat's plain cards in *total.
  // 0 and a total of 0 for a seat outside the table.
  int PlainCardSurplus(int seat, int* total) const;
  bool GameHasTrumps() const;
  int TrumpRankCount(const SeatRecord& record, uint32_t kind) const;

  // ---- party table and opinions ----
  void AdjustOpinion(int observer, int about, int delta);
  void SetOpinion(int observer, int about, int value);
  bool AssignParty(int seat, bool re);
  bool ArePartiesKnown() const;
  bool IsInPartyTable(int seat) const;
  bool IsInPartyLists(int seat) const;
  bool IsInKontraList(int seat) const;
  bool IsInPlayingParty(int seat) const;  // first two places of the deciding seat's Re list
  void GetPartyList(bool re, int16_t* list);
  void PartnersOf(int16_t* out, int seat) const;
  int PartyPoints(int seat);
  void FindAnnouncement(int seat, int* kind, int* weight) const;
  int HighestPartyAnnouncement(bool re) const;
  int PartnerAnnouncement(int seat) const;

  // ---- rule scripts (brain/rule_script.h) ----
  // The card the seat's matched rule names when it leads; 0 for none.
  Card RunRuleScript(int seat);
  int PointsOfSuitInHand(int suit, int seat) const;

  // 0 normally; raised while PartyEvidence builds the other side's list.
  int16_t partyListGuard = 0;

  // ---- the reservation of a four-seat computer seat (reservation.cpp) ----
  // The solo codes of the 26 candidates, the poverty and throw-in marks and
  // the strongest candidate the seat's style accepts, left in the record's
  // GameChoice. flag 1: the compulsory solo, taken without the caution rule.
  virtual void ChooseGame(int seat, SeatRecord& record, int flag);
  // The candidate games of the reservation by index (0 is no game).
  static GameChoice ReservationCandidate(int index);
  // The candidate the seat takes by the codes in its record: the strongest
  // code first, the lower index on a tie; a code of 32 only for a careless
  // style, the Hochzeit, the compulsory solo (flag 1) or a careful seat that
  // must still play its compulsory solo late in the series. -1 for none.
  int SelectReservationCandidate(const SeatRecord& record, int flag) const;
  // The seat's hand counts at most the rules' trump limit (never more than
  // four, the most the exchange can carry) in the normal game.
  bool PovertyCheck(int seat);
  bool IsPoor(int seat) { return PovertyCheck(seat); }
  // The poor seat's trumps, highest first, into cards[0 .. limit - 1] (0
  // beyond its trumps); answers its trump count.
  int GivePovertyCards(int seat, Card* cards);
  // Whether the computer seat takes a poverty of `offered` trumps.
  bool WillTakePoverty(int seat, int offered);
  // The poor seat's trumps go to the taker, who gives back as many cards,
  // its plain Asse, Zehnen, Koenige first; *returnedTrumps counts the
  // trumps among them.
  void ExchangePoverty(int poorSeat, int taker, int* returnedTrumps);
  void ReturnPovertyCards(int poorSeat, const Card* given, int count, int taker, int* returnedTrumps);
  // The exchange with the cards a person chose to give back. Refused,
  // changing nothing, when a card to give back is neither in the taker's
  // hand nor among the received cards.
  bool ExchangeChosenPovertyCards(int poorSeat, const Card* given, int count, int taker, const Card* returned);
  // The seat holds enough Koenige and nines to throw the hand in.
  bool ThrowInCheck(int seat) const;
  bool WantsThrowIn(int seat) const { return ThrowInCheck(seat); }
  // The poverty trump limit in force: the rule value bounded to 0..4.
  int PovertyLimit() const;

 protected:
  void AssignDecision(const DecisionBrain& source);

 private:
  bool EvaluateScriptCondition(int seat, const uint8_t* code, int* position);
  bool InterpretScript(int seat, const uint8_t* code, int* position, Card* card);
  bool PlayedCardInHistoryOf(int seat, Card card) const;
  Card ScriptTrumpLead(int seat);
};

}  // namespace brain
