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
  // The held cards of the seat that this class's MayPlayCard allows, as
  // bits 1 << (code - 1), in one pass over the hand (classes that override
  // MayPlayCard must not use it).
  uint32_t PlayableCardBits(int seat) const;
  virtual float SuitRunPercent(int suit) const;               // 105
  virtual int PartyAnnouncementLevel(bool re) const;          // 106
  virtual bool OwnPartyStrongInTrumps();                      // 107
  virtual int CardClassAlt(Card card) const;                  // 108
  virtual int CardClassForGame(Card card) const;              // 109
  virtual bool SuitLikelyRuns(int suit);                      // 110
  virtual bool HerzTenSafeFromSecond(int seat, Card card);    // 111
  virtual bool PlayedCardEarlier(int seat, Card card) const;  // 112
  virtual int TrumpPlanThreshold() const { return 20; }       // 113
  virtual bool MayPlayTrumpAt(int seat, int suit, int first, int offset);  // 114
  virtual bool PlayLowestNotInSelection(int seat, int n, const int16_t* suits, const int16_t* places);   // 115
  virtual bool PlayHighestNotInSelection(int seat, int n, const int16_t* suits, const int16_t* places);  // 116
  virtual bool PlaySafestSuitCard(int seat, bool flag);                 // 117
  // The form without the flag: the flag clear (the Skat layers replace it).
  virtual bool PlaySafestSuitCard(int seat) { return PlaySafestSuitCard(seat, false); }
  virtual void ApplyPlayConvention(int seat, int* place, int* reason);    // 118
  virtual bool PlayMiddleTrump(int seat, bool force, bool fromLowest);  // 119
  // The form without flags: forced, from the highest (the Skat layers replace it).
  virtual bool PlayMiddleTrump(int seat) { return PlayMiddleTrump(seat, true, false); }
  virtual bool SignalPartyWithWeakHand(int seat);                       // 120
  virtual bool PlayFullCard(int seat, int suit);                        // 121
  virtual bool TakeWithSureCard(int seat, int suit, Card card);         // 122
  virtual bool TakeTrickSensibly(int seat, Card card);                  // 123
  virtual bool PlayForPointsNeeded(int seat, int suit, Card card);      // 124
  virtual bool LeadSecondHighestOfSuit(int seat, int suit);             // 125
  virtual bool PlaySpecialPointCardA(int seat, int flags);              // 126
  virtual bool PlaySpecialPointCardB(int seat, int flags, Card card);   // 127
  virtual bool PlaySpecialPointCardC(int seat, Card card, int mask);    // 128
  virtual bool LeadHighTrumpFromTwo(int seat);                          // 129
  virtual bool TryTakeTrick(int seat, Card card, bool worth);           // 130
  virtual bool TryTakeTrickPlain(int seat, Card card);                  // 131
  virtual bool TakeTrickToWin(int seat, Card card);                     // 132
  virtual bool SignalPartyB(int seat, Card card);                       // 133
  virtual bool FollowWithTrumpOrWanted(int seat, Card card);            // 134
  virtual bool FollowWithTwoTrumps(int seat, Card card, bool flag);     // 135
  virtual bool LeadLowBesideAce(int seat, bool flag);                   // 136
  virtual bool LeadLowBesideTen(int seat);                              // 137
  virtual bool GameSpecificCardCheck(int seat, Card card) { return false; }  // 138
  virtual bool ChooseDiscard(int seat, bool flag);                     // 139
  virtual bool DiscardCardValue(int seat, int rank, bool flag);         // 140
  virtual bool DiscardFullLeastLikelyToRun(int seat);                   // 141
  virtual bool GiveFullToPartner(int seat);                             // 142
  virtual bool LeadHighFromChosenSuitsA(int seat, bool flag);           // 143
  virtual bool LeadHighFromChosenSuitsB(int seat, bool flag);           // 144
  virtual bool LeadTacticSequence(int seat);                            // 145
  virtual bool LeadOrDiscardFull(int seat);                             // 146
  virtual bool TakeTrickToCashAces(int seat, Card card);                // 147
  virtual bool ReplayDryRunCard(int seat, Card card);                   // 148
  virtual bool PlayEndgameTrumps(int seat);                             // 149
  virtual bool LeadTrumpFromTwoB(int seat);                             // 150
  virtual bool PlayLastTrumpLate(int seat, Card card);                  // 151
  virtual bool LeadTacticLate(int seat);                                // 152
  virtual bool LeadHighestTrumpIfSafe(int seat);                        // 153
  virtual bool PlayTrumpIfPartnerNotWinning(int seat, Card card);       // 154
  virtual bool CompareTopTrumpsWithPartner();                           // 155
  virtual bool HasFullForPartner(int seat, Card card);                  // 156
  virtual bool LeadSuitPartnerCanTrump(int seat);                       // 157
  virtual bool OverTrumpCheck(int seat, int suit, Card card);           // 158
  // 159: flags of the special points lying in the trick before the deciding
  // seat: 1 Fuchs caught, 8 Kreuz Bube caught, 16 thirty points or more.
  virtual bool TrickSpecialPoints(int* flags);                          // 159
  virtual bool SpecialCardsAccounted(int seat);                         // 160
  virtual bool TrickWorthTaking();                                      // 161
  virtual bool LastTrickSpecialCardsAccounted(int seat);                // 162
  virtual bool IsSpecialPointCard(Card card) const;                     // 163
  // 164: 1 Fuchs caught, 2 Fuchs last trick, 4 Kreuz Bube last trick,
  // 8 Kreuz Bube caught; 0 = no special-point chance.
  virtual int HeldSpecialPointFlags(int seat) const;                    // 164
  virtual bool SpecialCardInDanger() const;                             // 165
  virtual Card SpecialTrumpAce(int flags) const;                        // 166
  virtual Card SpecialKreuzBube(int flags) const;                       // 167
  virtual Card SpecialPointCardFromMask(int flags) const;               // 168
  virtual bool MayAnnounceSau(int seat) const;                          // 169
  virtual bool MayAnnounceSupersau(int seat) const;                     // 170
  virtual int LeadPlanLevel();                                          // 171
  virtual bool BestSuitByRunPercent();                                  // 172
  virtual bool TryBasicLeadMoves();                                     // 173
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
  bool LeadTrumpSuitValue(int seat, bool flag) override;  // 63
  void NewDeal(bool keepHistory) override;                // 19
  void UpdateSuitInferences() override;                   // 70
  bool IsCardSafe(Card card, bool flag) override;         // 83
  bool IsCardSafeInTrick(Card card) override;             // 84
  void CountTrumpStrength(int seat, int partner, int* own, int* partnerCount) override;  // 85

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
  // Rebuilds the seat's top cards from its model hand and the played cards.
  void UpdateModelTopCards(int seat);
  // Brings every seat's top cards up to date with the cards played now: a
  // seat whose model hand (or top cards) changed is rebuilt, in the others
  // only the suits in which cards left play since the last update are
  // looked at. A noted card leaves this to the next reader (SettleTopCards),
  // with the played cards of the moment it was noted.
  void RefreshModelTopCards();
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

  // ---- knowledge of unseen cards: counts read from the model hands ----
  void InferSeatCounts(int seat);
  void InferExactCounts(int seat);
  void InferMinimumCounts(int seat);
  void InferMaximumCounts(int seat);
  // Completes each effective suit whose exact count is inferred for all
  // seats but one from the deck size and the played cards.
  void CompleteExactCounts();
  // count: seats likely to hold the suit (the deciding seat included);
  // any: some listed opponent likely holds it; answers whether all do.
  // count -1 and any true while the parties are not settled.
  bool OpponentsLikelyHoldSuit(int* count, bool* any, int suit) const;
  bool OpponentsVoidInSuit(int* count, bool* any, int suit) const { return OpponentsLikelyHoldSuit(count, any, suit); }
  int CardsAboveKnownTrumps(int seat) const;
  // The seat counts as void: its void bit, or a void probability of 35 or more.
  bool ProbablyVoid(int seat, int suit) const;

  // ---- party lists of the deciding seat (the four-seat games) ----
  // Rebuilds the deciding seat's lists, the card-safety flags, the latest
  // announcements and the partner's trump gap; run before every move.
  void UpdatePartyKnowledge(int seat);
  void UpdatePartyKnowledge(int seat, bool forMove);
  void RecordLatestAnnouncements();
  // The announcement questions' refresh: the lists, the suit inferences and
  // the latest announcements as before a move, without the card-safety flags
  // and the partner's trump gap (only a card choice reads them, and the
  // question puts them back as it found them).
  void RefreshPartyKnowledge(int seat) override { UpdatePartyKnowledge(seat, false); }
  int TotalPointsTaken() const;
  int PartnerTrumpGap(int seat) const;
  // The trump a seat is known to hold or to have shown, and its flag; written
  // by the four-seat party inference after each trick, cleared every deal.
  int16_t partnerShownTrump[kMaxSeats][2] = {};

  // ---- thinking-time statistics ----
  static void ResetResponseTimes(uint8_t* doppelkopfRules);
  void RecordResponseTime(int seat, int32_t milliseconds, int suit);

  // ---- risk and card safety ----
  bool PartnerStillToPlay() const;
  bool PartnerTrickIsSure() const;
  bool PartyTrickIsSure() const;
  bool OpponentTrickIsSure() const;
  bool PartnerIdentified();
  bool EstimatesBelow(int suit, int limit) const;
  bool CanEstablishSuit(int suit) const;
  bool OnlyTrumpsLeft() const;
  int SureCardsInSuit(int seat, int suit);
  bool OpponentMayOvertrump(Card card, int n) const;
  bool CanWinWithBossCard(int suit, Card card) const;
  int CountOpponentsVoidLikely(int seat, int suit, int* opponentTotal) const;
  bool EstimateTrumpControl(bool flag, int suit);
  bool HoldsTrumpAceOrTen() const;
  bool MayStillRuff(int seat) const;
  bool BestTrumpInTrick(Card* card) const;
  bool OpponentsBestTrumpInTrick(bool party, Card* card) const;
  bool PlainCardsAllFull(int seat) const;
  bool HasManyHighTrumps(int seat) const;
  bool PartyAnnouncedHigh(int seat) const;
  int OrdinaryTrumpCount() const;
  bool TrickSafeForParty(int flags, Card card) const;
  bool OpponentsAnnounced() const;
  bool FuchsSpecialOpen(int seat) const;
  bool KreuzBubeSpecialOpen(int seat) const;
  // The flags of HeldSpecialPointFlags when a held special card is in danger.
  int SpecialDangerFlags() const;

  // ---- the move library: every move plays one card and answers true, or
  // changes nothing and answers false ----
  bool PlayHighestCard(int seat, int suit);
  bool PlaySecondHighestCard(int seat, int suit);
  bool PlayTrumpChoice(int seat, int suit);
  bool PlayLowestCard(int seat);
  bool PlaySingleAce(int seat);
  bool PlayCardIfHeld(int seat, Card code);
  bool LeadForPartnerToTrump(int seat);
  bool LeadLowWithoutAceOrTen(int seat);
  bool LeadLowBesideGuardedTen(int seat);
  bool LeadLowBesideAceAndTen(int seat);
  bool LeadLowBesideBothAces(int seat);
  bool PlayLowestNineToKing(int seat);
  bool PlayLowestPlainCard(int seat);
  bool PlayPlainAce(int seat, bool noHerz);
  bool LeadHighForPartner(int seat);
  bool PlaySureCard(int seat, bool flag);
  bool TakeTrickEarly(int seat, Card card);
  bool LeadHighestTrumpForPartner(int seat);
  bool LeadLowestSureTrump(int seat);
  bool LeadTrumpWhenOpponentsShort(int seat);
  bool PlayLastSureTrump(int seat);
  bool LeadTrumpWhenNoOpponents(int seat, bool flag);
  bool EarlyTrumpLead(int seat);
  bool LeadHighTrump(int seat, bool flagA, bool flagB);
  bool TakeWithHighTrumpAbove(int seat, Card card, bool bossAllowed);
  bool TakeWithHighTrumpOrNext(int seat, Card card, bool flag);
  bool TakeWithHighTrump(int seat, Card card);
  bool TakeWithMiddleTrump(int seat, Card card);
  bool TakeWithHighOrMiddleTrump(Card card);
  bool PlaySmallTrumpNoSpecial(int seat, bool allowFull);
  int OpinionOf(int seat, int other) const;
  bool PlayFuchsForPartner(int seat);
  bool TakeWithRichestTrump(int seat, Card card);
  bool PlayByPointsGap(int seat);
  bool PlayDryRunChoice(int seat, Card card);
  bool PreferTrump(int seat, Card card);
  bool ShouldAnnounceSau(int seat);
  bool ShouldAnnounceSupersau(int seat);
  void SetSauHolder(int seat);
  void SetSupersauHolder(int seat);
  bool PlayWantedValue(int seat);
  bool TrumpChoiceByPosition(int seat, int points, int position);
  bool DiscardSingleton(int seat, bool flag);
  bool DiscardLowest(int seat);
  bool PlayLeastLikelyToRun(int seat);
  bool PlayLowestOfSuitWithoutAce(int seat);
  bool PlayLowestOfSuitFromNine(int seat);
  bool PlayLowestOfSuitFromNineB(int seat);
  bool PlayLowestOfSuitFromNineC(int seat);
  bool PlayMostPointsOfSuit(int seat);
  bool RankSuitsByVoids(int seat, bool flag);
  // The plain suits in which no other seat has shown a void; answers their number.
  int ListUnvoidedSuits(int16_t* suits) const;
  // A Doppelkopf strategy value of the discard signals; 0 in the core.
  virtual int SumOtherSeatsValue(int seat, int suit);

 protected:
  // ---- the top cards of the model hands ----
  // The highest card at or below `card`, stepping down while it is in
  // `played` (bit c-1 for card c); the last card reached when all are.
  Card HighestUnplayedIn(Card card, uint32_t played) const { return FirstUnplayedAtOrBelow(card, played); }
  // The top cards of a fresh model (InitTopCards) into `top`.
  void InitialTopCards(int16_t* top) const;
  // The seat's top cards read from its model hand alone, before the played
  // cards are looked at.
  void ModelTopCardsBeforePlay(int seat, int16_t* top) const;
  bool TopCardFollowsPlay(int slot, int top) const { return slot != Game().trumpSuit && top > 0; }
  void SettlePendingTopCards() override;
  void RefreshModelTopCardsWith(uint32_t played);
  struct TopCardModel {
    bool valid = false;
    uint32_t epoch = 0;
    int16_t seats = 0;
    int16_t places = 0;
    uint32_t played = 0;
    Card model[kMaxSeats][kHandPlaces] = {};
    int16_t beforePlay[kMaxSeats][kSuitSlots] = {};
    int16_t written[kMaxSeats][kSuitSlots] = {};
  };
  TopCardModel topCardModel_;

  // ---- the suit counts read from a model hand, remembered per seat ----
  // The exact, minimum and maximum counts of a seat (before the counts are
  // completed across the seats) depend only on what the key holds: its
  // model hand and void percentages, the game's rules, the deciding seat's
  // class and whether each plain As and the lowest trump are out. They are
  // asked for before every move while most seats' models stay as they were,
  // so each seat keeps its last answers with the key they were read under.
  struct CountsRules {
    uint32_t epoch = 0;
    int16_t places = 0;
    int16_t cardsPerHand = 0;
    int16_t playedAces = 0;         // the played mask of the As rank
    int16_t playedLowestTrump = 0;  // the lowest trump is out (a copy of it)
    Card lowestTrump = 0;
    uint8_t flags = 0;              // 1 long-term decider, 2 three seats, 4 not Doppelkopf
    bool operator==(const CountsRules&) const = default;
  };
  struct SeatCountsMemo {
    bool valid = false;
    bool haveExact = false, haveMinimum = false, haveMaximum = false;
    CountsRules rules;
    Card model[kHandPlaces] = {};
    // Of a void percentage the counts read only whether it is 100 or below 60.
    uint8_t voidClass[kSuitSlots] = {};
    int16_t exact[kSuitSlots] = {};
    int16_t minimum[kSuitSlots] = {};
    int16_t maximum[kSuitSlots] = {};  // before the unknown exact counts clear it
  };
  CountsRules CurrentCountsRules() const;
  // The memo of the seat, emptied when its key changed.
  SeatCountsMemo& CountsMemoFor(int seat, const CountsRules& rules);
  void InferSeatCountsWith(int seat, const CountsRules& rules);
  void InferExactCountsWith(int seat, SeatCountsMemo& memo);
  void InferMinimumCountsWith(int seat, SeatCountsMemo& memo);
  void InferMaximumCountsWith(int seat, SeatCountsMemo& memo);
  void ReadExactCounts(int seat, int16_t* exact) const;
  void ReadMinimumCounts(int seat, int16_t* minimum) const;
  void ReadMaximumCounts(int seat, int16_t* maximum) const;
  SeatCountsMemo countsMemo_[kMaxSeats];
  // ---- the suit-count inferences of the seats ----
  // A long-term decider's inference of one seat is a function of that seat's
  // model hand, void readings and suit counts, of the game and its hand size,
  // and of whether the Asse and the lowest trump in that model have been
  // played; the card
  // just played changes one seat's inputs, so the other seats keep the counts
  // read before (before the last step that completes a suit from the other
  // seats' counts, which always runs). Other deciders read the completion
  // seat by seat from the older counts and are not kept.
  struct SuitCountModel {
    bool valid = false;
    uint32_t epoch = 0;
    int16_t seats = 0;
    int16_t places = 0;
    int16_t cardsPerHand = 0;
    Card lowestTrump = 0;
    struct Seat {
      bool valid = false;
      int16_t asse = 0;          // the two played bits of every suit whose As is in the model
      bool lowestTrump = false;  // the model holds the lowest trump
      int16_t played = 0;        // the played copies of those Asse, 0x100 the lowest trump played
      Card model[kHandPlaces] = {};
      int16_t voidPercent[kSuitSlots] = {};
      int16_t counts[kSuitSlots] = {};
      int16_t exactCount[kSuitSlots] = {};
      int16_t minCount[kSuitSlots] = {};
      int16_t maxCount[kSuitSlots] = {};
    } seat[kMaxSeats];
  };
  SuitCountModel suitCountModel_;

  // ---- helpers of the knowledge, safety and move code ----
  int ModelPlaces() const;
  int FirstExpectedSuit() const;
  bool ClosesSuit(Card card) const;
  int DeciderKind() const;
  int VoidPercent(int seat, int suit) const;
  bool IsListedOpponent(int seat) const;
  bool IsPartnerSeat(int seat) const;
  bool SkatSuitGame() const;
  bool SkatGrandGame() const;
  bool HoldsCard(int seat, Card card) const;
  int HeldCount(int seat, Card card) const;
  int PlayedCopies(Card card) const;
  bool RanksBelow(Card a, Card b) const;
  int SafetyPosition() const;
  int AnnouncementAllowance(int seat) const;
  bool TrickIsSureFor(bool partySide, bool opponentSide) const;
  bool IsBoss(int seat, Card card) const;
  Card HandCard(int seat, int place) const;
  int SuitCount(int seat, int suit) const;
  Card LowestOfSuit(int seat, int suit) const;
  Card HighestOfSuit(int seat, int suit) const;
  bool IsPlainSuitOfGame(int suit) const;
  int StyleOf(int seat) const;
  bool PlayPlace(int seat, int place, int reason);
  Card LeadCard() const;
  int RankCopies(int seat, int maskSlot, int suit) const;
  bool PlayLowestOfCandidates(int seat, int n, const int16_t* suits, const int16_t* places);
  int FindTrumpOfRank(int seat, int rank, int mask, bool fromLowest) const;
  Card TrumpSuitAce() const;
  Card DryRunTrumpChoice(int seat, int* place, int* reason);
  bool ShouldAnnounceSauFor(int seat, bool super);
  bool LeadHighFromChosenSuits(int seat, bool flag, bool filter);
};

}  // namespace brain
