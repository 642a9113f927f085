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

// Announcement kinds of the four-seat games.
inline constexpr int kAnnKontra = 0;
inline constexpr int kAnnRe = 1;
inline constexpr int kAnnKeine90 = 2;
inline constexpr int kAnnKeine60 = 3;
inline constexpr int kAnnKeine30 = 4;
inline constexpr int kAnnSchwarz = 5;
inline constexpr int kAnnSupra = 8;
inline constexpr int kAnnResupra = 9;

// The kind becomes the wished one, or -1 when the next possible kind lies
// above it.
inline void ChooseAnnouncementKind(int* kind, int next, int wished) { *kind = next > wished ? -1 : wished; }

// Moves a counter one step within 0..5.
void StepCounter(int16_t* counter, bool up);

// The display text of an announcement kind 0..5 ("Kontra", "Re", "keine 90",
// ...); empty for any other kind.
const char* AnnouncementText(int kind);

class DecisionBrain : public CardBrain {
 public:
  // ---- virtual operations (slots 70 to 94) ----
  virtual void UpdateSuitInferences() {}                  // 70
  virtual Card TrickWinningCard() const;                  // 72
  virtual Card BestCardOfLedSuit() const;                 // 73
  // 74: cards left among the seat's first n places, in 12-card terms.
  virtual int CardsLeftInHand(int seat, int places) const;
  // 75: the seat may announce the kind now; *lastMoment (when given) tells
  // whether this is its latest moment for it.
  virtual bool AnnouncementPossibleNow(int seat, int kind, bool* lastMoment = nullptr);
  virtual bool MayAnnounce(int side, int kind) const;     // 76: side 1 Re, 0 Kontra
  virtual bool MakeAnnouncement(int seat, int kind);      // 77
  virtual bool NextPossibleAnnouncement(int seat, int* kind);  // 78
  virtual void AnnouncementTiming(int seat);              // 79
  virtual void AnnouncementReaction(int seat, int kind);  // 80
  virtual void AfterCardPlayed(int seat);                 // 81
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
  // 91: asks a computer seat whether it announces now; *wait is set when
  // the seat shall hesitate before its card (the waiting convention).
  virtual bool DecideAnnouncement(int seat, bool* wait);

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
  bool CanFollowLead(int seat) const {
    if (!ValidSeat(seat) || !ValidSeat(leader)) return false;
    const Card lead = static_cast<Card>(trickCards[leader]);
    return lead != 0 && seats[seat].counts[EffectiveSuit(lead)] > 0;
  }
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

  // ---- announcements: table, deadlines and tells ----
  bool ReplyStillOpen(int seat, int cardsLeft) const;
  int AnnouncementThisTrick(int seat) const;
  void RecordPersonTell(int seat, int value);
  // The trick in which a Hochzeit found its partner, 0 while it is open (and
  // in every other game).
  int HochzeitTrick() const;
  // The deadline base: the Hochzeit's settling trick, else 1. *settling is
  // set when the full current trick settles an open Hochzeit right now.
  int DeadlineBase(bool* settling) const;
  // The seat's own party: 1 Re, 0 Kontra.
  int OwnParty(int seat) const { return ValidSeat(seat) && seats[seat].partyFlag != 0 ? 1 : 0; }
  bool IsPersonSeat(int seat) const { return ValidSeat(seat) && isComputer[seat] == 0; }
  bool PovertyExchanged() const { return (Game().kind & 0x8000) != 0; }
  // The seat has not put a card into the current trick yet.
  bool HasNotPlayedYet(int seat) const { return ValidSeat(seat) && trickCards[seat] == 0; }
  bool IsLastMomentFor(int seat, int kind);
  void ReSideFollowUpTell(int seat);

  // ---- AI parameter words and the conventions ----
  // Word n (0..49) of the seat's fifty AI parameter words.
  int AiWord(int seat, int n) const;
  void SetAiWord(int seat, int n, int value);
  // Convention n: word n non-zero and its level, word n + 1, above 2.
  bool AiSwitch(int seat, int n) const { return AiWord(seat, n) != 0 && AiWord(seat, n + 1) > 2; }
  bool AiSwitchOn(int seat, int n) const { return AiWord(seat, n) != 0; }
  // Moves a level word one step within 0..5.
  void StepLevel(int seat, int n, bool up);

  // ---- announcement decisions ----
  bool DecideReBasic(int seat, int* kind);
  bool DecideKontraBasic(int seat, int* kind);
  bool DecideSoloist(int seat, int* kind);
  bool DecideAgainstSolo(int seat, int* kind);
  bool AnnounceAtLastMoment(int seat, int* kind, bool now);
  // Makes the announcement, the side's Re or Kontra first when a bid below
  // the other side's points comes before it.
  bool AnnounceWithParty(int seat, int kind);
  bool BackPartnerAnnouncement(int seat, int e, int th, bool* now);
  bool OtherSideBidDown(int seat);
  float AnnouncementStrengthEstimate(int seat, bool later) const;
  float AnnouncementStrengthOf(int seat) const;
  // Stores every seat's AnnouncementStrength when play begins.
  void StoreAnnouncementStrengths();
  struct HandFigures {
    int next = -1;  // the next possible kind
    int st = 0, lt = 0, th = 0, lo = 0;  // sure, likely trump tricks, trumps held, longest other
    int s = 0, l = 0, e = 0;            // sure, likely tricks, points of the sure tricks
    int x = 0;                          // remaining tricks that are not sure
    int p = 0;                          // the seat's party points
    int q4 = 0;                         // the deck's trumps / 4
  };
  bool ComputeHandFigures(int seat, HandFigures* f, bool likelyWhenLeading = false);

  // ---- announcement decisions with announcement options ----
  // tA: the moment code of the announcement (0 none, 1 at the last moment,
  // 2 before the partner's card, 3 and 12 by waiting, 8 and 9 with the own
  // card, 10 before the first lead, 11 with the first lead); tB: the answer
  // code to a partner's tell (0 no, 1 now, 2 when the partner's card or the
  // fourth seat's turn allows, 3 at the last moment, 4 answering a silent
  // Kontra request).
  bool DecideReWithOptions(int seat, int* kind, int* tA, int* tB);
  bool DecideKontraWithOptions(int seat, int* kind, int* tA, int* tB);
  // The moment code a seat's hand and strength (lower is stronger) call for.
  int AnnouncementConventionCode(int seat, float strength, bool flag);
  // The same; after a poverty exchange the codes 8..11 become 2.
  int ConventionCodeAfterPoverty(int seat, float strength, bool flag);
  bool IsConventionMomentNow(int seat, int code);
  // 12 or 3 when the seat shall ask for Kontra by waiting, else `fallback`.
  int KontraWaitCode(int seat, int fallback) const;
  // Whether the seat answers its side's tell (ReSideTell or KontraSideTell)
  // with an announcement; *answer gets the answer code.
  bool AnswerPartnerTell(int seat, int* answer, int tell);
  // Whether an answer code means announcing the kind now.
  bool AnswerMoment(int seat, int kind, int answer);
  // The next kind (3..5) a Re seat raises to from its side's highest kind
  // h (2..4), -1 for none.
  int RaiseLevel(int seat, int h);
  int RaiseWithPartnerLead(int seat, int h);
  // A seat promising more with a convention lead: the kind is announced at
  // once at its last moment, otherwise kept as the seat's promise.
  void AnnounceFurther(int seat, bool flag);
  // The plain suits (not the trump suit) the seat holds and those with an As
  // among them; both -1 outside the normal game.
  void CountSideSuits(int seat, int* suits, int* withAs) const;
  // Card points taken by the known Kontra seats of the party table.
  int KontraSidePoints() const;
  // Rebuilds the deciding seat's party lists for the seat (the trick level
  // supplies the body).
  virtual void RefreshPartyKnowledge(int seat) {}

  // The card points the seat's party can expect: taken so far plus what its
  // high trumps, voids and guarded Asse should bring.
  int ExpectedPartyPoints(int seat);
  // strong-75 and its siblings of the learning: expected points of at least
  // `points`, or a strength estimate of at most `strength`.
  bool StrongFor(int seat, int points, float strength);

  // ---- learning from announcements ----
  void LearnFromAnnouncements(int seat);
  // In a Hochzeit before its partner is found: the leads and discards that
  // show the Hochzeit conventions (words 37 to 45).
  void LearnHochzeitConventions(int seat);
  // Against a Fleischloser: which suits a seat's discards show (the discard
  // statistics in words 2 to 12, the level in word 1).
  void LearnFleischloserDiscards(int seat);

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
  // The trump draws the trump-trick count expects: the fewest of the `out`
  // trumps the others hold that split well enough for the seat's style (a
  // function of its arguments alone, kept once worked out).
  int TrumpDraws(int out, bool bigDeck, int seatKind);
  int8_t trumpDraws_[2][16][64] = {};  // draws + 1; 0 while not worked out
  // The played trumps and the trick's winning card so far are asked for
  // many times between two changes of what they read; the last answer is
  // kept with its inputs. Everything else they read (the trump ranks, the
  // Herz 10 rule, the card order) changes only with the game's rules, which
  // bump GameRulesEpoch.
  Card ComputeTrickWinningCard() const;
  int CountPlayedTrumps() const;
  struct PlayedTrumpsMemo {
    bool valid = false;
    uint32_t epoch = 0;
    uint64_t masks[2] = {};
    int count = 0;
  };
  struct TrickWinnerMemo {
    bool valid = false;
    uint32_t epoch = 0;
    uint64_t cards = 0;  // trickCards of all seats
    int16_t leader = 0;
    int16_t decidingSeat = 0;
    int16_t sauHolder = 0;
    int16_t supersauHolder = 0;
    Card card = 0;
  };
  mutable PlayedTrumpsMemo playedTrumpsMemo_;
  mutable TrickWinnerMemo trickWinnerMemo_;
  // The next possible announcement is asked eight times a card for every
  // seat, and most answers repeat the last: each seat's last answer is kept
  // with everything the deadlines and the side's announcements read (the
  // cards left, the seat's side, the party table and the announcement list
  // itself, compared in full: an undo can rewrite the list at the same count).
  struct NextAnnouncementMemo {
    bool valid = false;
    bool answer = false;
    int8_t kind = -1;
    int8_t cardsLeft = 0;
    bool re = false;
    bool ownParty = false;
    int16_t count = 0;
    int16_t partyTable[5] = {};
    AnnouncementEntry list[12] = {};
  };
  NextAnnouncementMemo nextAnnouncementMemo_[kMaxSeats];
  bool NextAnnouncementFor(int seat, int n, bool re, int* kind) const;
  bool EvaluateScriptCondition(int seat, const uint8_t* code, int* position);
  bool InterpretScript(int seat, const uint8_t* code, int* position, Card* card);
  bool PlayedCardInHistoryOf(int seat, Card card) const;
  Card ScriptTrumpLead(int seat);
};

}  // namespace brain
