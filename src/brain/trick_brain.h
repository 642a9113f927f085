// Third level of the computer-player object: every card played at the table
// goes through TrickBrain::PlayCard, which takes it out of the hand, records
// it in the trick, the history, the counts, masks and the seat's log, and
// lets the knowledge of unseen cards learn from it. Also the legality test,
// the trick winner, the suit evaluations used in card play and the game-flow
// hooks the games call.
#pragma once

#include "brain/decision_brain.h"

namespace brain {

class TrickBrain : public DecisionBrain {
 public:
  // ---- virtual operations (slots 95 to 183; the move library adds its
  // own moves between 113 and 174) ----
  virtual void UpdatePartyKnowledgeAfterCard(int seat);        // 95
  virtual int ExpectedFollowPoints(int seat, bool flag);      // 96
  virtual int PointsNeeded(int seat);                         // 97
  virtual void RemoveCardAt(Card* hand, int place);           // 98
  virtual void UncountCard(SeatRecord& record, Card card);    // 99
  virtual void RecordTrickCard(int seat, Card card, int place);  // 100
  virtual bool HasPlayedInTrick(int seat) const;              // 101
  // 102: plays the card at the hand place with a reason code. Answers false
  // (and changes nothing) for a place outside the hand or an empty place.
  virtual bool PlayCard(int seat, int place, int reason);
  virtual bool MayDiscard(Card card) const { return true; }   // 103
  virtual bool MayPlayCard(int seat, Card card) const;        // 104
  virtual float SuitRunPercent(int suit) const;               // 105
  virtual int PartyAnnouncementLevel(bool re) const;          // 106
  virtual bool OwnPartyStrongInTrumps();                      // 107
  virtual int CardClassAlt(Card card) const;                  // 108
  virtual int CardClassForGame(Card card) const;              // 109
  virtual bool SuitLikelyRuns(int suit);                      // 110
  virtual bool PlayedCardEarlier(int seat, Card card) const;  // 112
  virtual int TrumpPlanThreshold() const { return 20; }       // 113
  virtual bool PlaySafestSuitCard(int seat) { return false; }           // 117 (move library)
  virtual void ApplyPlayConvention(int seat, int* place, int* reason);    // 118
  virtual bool PlayMiddleTrump(int seat) { return false; }              // 119 (move library)
  virtual bool GameSpecificCardCheck(int seat, Card card) { return false; }  // 138
  virtual bool DiscardFullLeastLikelyToRun(int seat) { return false; }  // 141 (move library)
  virtual bool LeadHighFromChosenSuitsA(int seat, bool flag) { return false; }  // 143 (move library)
  virtual bool LeadTacticSequence(int seat) { return false; }           // 145 (move library)
  virtual bool TrickSpecialPoints(int* flags) { return false; }         // 159
  virtual bool TrickWorthTaking() { return false; }                     // 161
  virtual bool IsSpecialPointCard(Card card) const;                     // 163
  virtual int HeldSpecialPointFlags(int seat) const { return 0; }       // 164
  virtual bool SpecialCardInDanger() const { return false; }            // 165
  virtual Card SpecialTrumpAce(int flags) const;                        // 166
  virtual Card SpecialKreuzBube(int flags) const;                       // 167
  virtual Card SpecialPointCardFromMask(int flags) const;               // 168
  virtual bool MayAnnounceSau(int seat) const;                          // 169
  virtual bool MayAnnounceSupersau(int seat) const;                     // 170
  virtual void AssessHand(int seat) {}                                  // 174
  virtual void BeginTurn(int seat) {}                                   // 175
  virtual bool ComputerMove(int seat) { return false; }                 // 176
  virtual void BeginPlayPhase(int declarer, bool chosen, bool analyse) {}  // 177
  virtual void EndTrick() {}                                            // 178
  virtual void AddScoreLine(void* list, int kind, int value) {}         // 179
  virtual void ScoreGame(void* list) {}                                 // 180
  virtual void BeginPlayPhaseWithPartner(int declarer, bool chosen, bool analyse, int partner) {}  // 181
  virtual int SubstituteCard(int seat, Card card, int* place, Card winning) { return -1; }  // 182
  virtual int SubstituteTrump(int seat, Card card, Card winning) { return -1; }             // 183

  // Slots of the root supplied here.
  void ResetTimeTells() override;
  int CountLowCardsOut(int suit) const override;
  int TrickPosition(int seat) const override;
  int CurrentTrickWinner(int lastSeat) const override;
  bool HoldsTopCardOfSuit(int suit) const override;

  // ---- card play and history ----
  bool PlayCardCode(int seat, Card card, int reason);
  void LogPlayedCard(int seat, Card card, int reason);
  bool PlayedCardInHistory(int seat, Card card, bool mustHaveLed) const;
  bool HasShownVoid(int seat) const;
  bool PartnerWinsTrick() const;

  // ---- knowledge of unseen cards ----
  void SetSuitEstimate(int seat, int value, int suit);
  void UpdateKnowledgeAfterCard();
  void InferTopCardsFromTrick(int seat);
  bool InferVoidFromAceOnRuff(int seat);
  void InitTopCards(int seat);
  Card HighestUnplayedAtOrBelow(Card card) const;
  void NoteCardPlace(int seat, Card card, int place);
  void AddKnownCard(int seat, Card card, int place);
  void UpdateModelTopCards(int seat);
  int BelievedTopCard(int seat, int suit) const;
  int ThinkingTimeTell(int seat, int suit) const;
  int EstimatedSuitCount(int seat, int suit) const;
  int EstimatedSuitLength(int seat, int suit) const;
  int EstimatedSuitHolding(int seat, int suit) const;
  bool LikelyHoldsSuit(int seat, int suit) const;
  int TricksLeft() const { return CardsPerHand() - trickNumber + 1; }

  // ---- party opinions after a card (the four-seat games) ----
  bool InferPartyFromSpecialCard(int p);
  bool InferPartyFromKreuzDame(int p);
  bool InferPartyFromEarlyLead(int p);
  bool InferPartyFromHerzTen(int p);
  bool InferPartyFromSmear(int p);
  bool InferPartyFromRuff(int p);
  bool InferPartyFromTrumping(int p);
  bool InferPartyFromFuchsLead(int p);
  bool InferPartyFromEarlierSmear(int p);
  // Option word n (1..38) of a seat and the switch formed by words n, n+1.
  int OptionWord(int seat, int n) const;
  bool OptionSwitch(int seat, int n) const { return OptionWord(seat, n) != 0 && OptionWord(seat, n + 1) > 2; }

  // ---- suit evaluations of card play ----
  int UnplacedCardCount(int seat) const;
  int FirstSuitCountMismatch(int seat) const;
  int TrumpRankInHand(int seat, Card card) const;
  bool OpponentStillToPlay() const;
};

}  // namespace brain
