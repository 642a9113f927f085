// The Schafkopf computer player: one object per Schafkopf table that holds
// the hands, tricks and party knowledge of all four seats and plays for the
// seat it is asked about. The class chain follows the levels of the player:
//   SchafkopfBrainBase    the Schafkopf card rules (32 cards, Ober and Unter
//                         as trumps, the solo kinds, Betteln), the called
//                         ace and its play rules, parties, doubling, hand
//                         rating and the choice of game, the small moves
//   SchafkopfBrainRules   the shared helpers of Betteln and the all-passed
//                         game and the all-passed card choice
//   SchafkopfBrainLayer3  playing under a card in Betteln
//   SchafkopfBrainTactics the card choice in the Rufspiel
//   SchafkopfBrain        game flow, play dispatch and scoring
// Only SchafkopfBrain is instantiated.
#pragma once

#include <cstdint>

#include "brain/four_seat_brain.h"
#include "four_player/score_record.h"

namespace schafkopf {

using brain::Card;
using brain::GameChoice;
using doppelkopf::GameScoreRecord;

// Game kinds (the kind word masked with kKindMask) and the flags beside them.
inline constexpr uint32_t kKindMask = 0x23fff;
inline constexpr uint32_t kRufspiel = 1;
inline constexpr uint32_t kReinesFarbsolo = 2;
inline constexpr uint32_t kFarbsolo = 4;
inline constexpr uint32_t kWenz = 8;
inline constexpr uint32_t kGeier = 16;
inline constexpr uint32_t kFarbWenz = 32;
inline constexpr uint32_t kFarbGeier = 64;
inline constexpr uint32_t kBetteln = 128;
inline constexpr uint32_t kWenzKoenig = 256;
inline constexpr uint32_t kGeierWenz = 512;
inline constexpr uint32_t kWenzGeier = 1024;
inline constexpr uint32_t kKoenigSolo = 2048;
inline constexpr uint32_t kGeierWenzKoenig = 4096;
inline constexpr uint32_t kPartnerCardGame = 0x2000;  // USA rules: one seat holds both partner cards
inline constexpr uint32_t kSie = 0x20000;
inline constexpr uint32_t kAssessedFlag = 0x4000;   // hand assessed / the declarer leads
inline constexpr uint32_t kAllPassedFlag = 0x8000;  // all four seats passed
inline constexpr uint32_t kToutFlag = 0x10000;      // Tout added to a solo

// Schafkopf card codes: the core codes with Schellen = Karo, Herz, Gras =
// Pik, Eichel = Kreuz and Unter = Bube, Ober = Dame.
inline constexpr int kSchellen = 0;
inline constexpr int kGras = 2;
inline constexpr int kEichel = 3;
inline constexpr Card kEichelOber = 29;
inline constexpr Card kGrasOber = 21;
inline constexpr Card kHerzOber = 13;
inline constexpr Card kSchellenOber = 5;

// Score-line kinds of a Schafkopf game.
enum LineKind : int16_t {
  kLineBase = 0,
  kLineTout = 1,
  kLineSie = 2,
  kLineSchneider = 4,
  kLineSchwarz = 5,
  kLineRe = 6,
  kLineKontra = 7,
  kLineLaufende = 8,
  kLineStock = 9,  // + 512 x seat; 521 when all passed
  kLineDurchmarsch = 10,
  kLineJungfrau = 11,
  kLineRamschLost = 12,
  kLineLeasterWon = 13,
  kLineSupra = 14,
  kLineResupra = 15,
  kLineSpecialPoints = 16,
  kLineBock = 17,
};

// Announcement kinds of the doubling.
inline constexpr int kKontra = 0;
inline constexpr int kRe = 1;
inline constexpr int kSupra = 8;
inline constexpr int kResupra = 9;

// Answers of MayPlayRuleCode.
enum PlayRuleCode : int {
  kPlayRefused = 0,
  kPlayAllowed = 1,
  kMustPlayCalledAce = 2,
  kDeclarerMayNotLeadCalledSuit = 3,
  kCalledAceNotThrownOff = 4,
  kDeclarerKeepsLastCalledCard = 5,
};

// Reason codes of the Schafkopf moves.
inline constexpr int kReasonLowestCard = 9;
inline constexpr int kReasonThrowRank = 25;
inline constexpr int kReasonThrowFull = 26;
inline constexpr int kReasonTrumpValue = 29;
inline constexpr int kReasonSignalParty = 34;
inline constexpr int kReasonThrowFirst = 35;
inline constexpr int kReasonSacrificeTrump = 42;
inline constexpr int kReasonSecondLowest = 44;
inline constexpr int kReasonSmallTrump = 45;
inline constexpr int kReasonLoneSafeSuit = 46;
inline constexpr int kReasonGiveLeadAway = 47;
inline constexpr int kReasonHigherNoGap = 48;
inline constexpr int kReasonCalledAce = 49;
inline constexpr int kReasonRunAway = 50;
inline constexpr int kReasonLastResort = 31;

// The called card of a Rufspiel: suit (-1 none), the As-not-held flag and
// the rank (8 = As).
struct CalledCard {
  int16_t suit = -1;
  int16_t asNotHeld = 0;
  int16_t rank = 8;
  bool operator==(const CalledCard&) const = default;
};

struct SeatCallRecord {
  CalledCard call;
  int16_t word = 0;
  int16_t reserved[20] = {};
};

inline constexpr int kPlayStateBytes = 356;
inline constexpr int kRatingCount = 26;

class SchafkopfBrainBase : public brain::FourSeatBrain {
 public:
  SchafkopfBrainBase() { FixTableShape(4, 8, false); }

  // ---- core operations replaced by the Schafkopf rules ----
  bool WithoutNines() const override { return false; }
  bool CompulsorySoloRule() const override;
  bool KreuzBubeCaughtCounts() const override { return false; }
  bool FuchsCaughtCounts() const override;
  bool SecondHerzTenWins() const override { return false; }
  bool KreuzBubeLastTrickCounts() const override { return false; }
  bool FuchsLastTrickCounts() const override { return false; }
  int EvaluatorRuleSwitch() const override;
  bool DeciderAtLeastExpert() const override;
  bool DeciderAtLeastProLongTerm() const override;
  void NewDeal(bool keepHistory) override;
  int HandCapacity() const override { return 8; }
  int LowestRankInDeck() const override { return 1; }
  int EndPhaseTrick() const override { return 5; }
  bool LeadsFirst(int seat) const override;
  int IsFourPlayerGame() const override { return 2; }
  int ScalePointThreshold(int points) const override { return points / 2 + 1; }
  void ArrangeHand(Card* hand, int count, int trumpSuit, uint32_t kind, bool herzBeforePik, bool trumpSuitWithTrumps,
                   bool compact = false) override;
  bool HerzTenIsTrump(const GameChoice&) const override { return false; }
  Card HigherCard(Card a, Card b) const override;
  int TopCardOfSuit(int suit) const override;
  Card LowestTrumpCard(int trumpSuit, uint32_t kind) const override;
  Card LowestCardOfSuit(int trumpSuit, uint32_t kind, int suit) const override;
  int SuitSizeInDeck(int suit, int trumpSuit, uint32_t kind) const override;
  bool IsKindPredicate(uint32_t kind) const override;
  int CurrentTrickWinner(int lastSeat) const override;
  bool AfterInitialise() override { return true; }
  void LoadRuleScripts() override {}
  void FreeRuleScripts() override {}
  void AnnouncementTiming(int) override {}
  void AfterCardPlayed(int) override {}
  bool IsCardSafe(Card card, bool flag) override;
  bool IsSoloGame() const override;
  bool IsUnresolvedHochzeit() const override;
  int SelectRuleScript(int) override { return -1; }
  void UpdatePartyKnowledgeAfterCard(int seat) override;
  int PointsNeeded(int seat) override;
  bool MayDiscard(Card card) const override;
  bool MayPlayCard(int seat, Card card) const override { return MayPlayRuleCode(seat, card) == kPlayAllowed; }
  int CardClassForGame(Card card) const override;
  bool SuitLikelyRuns(int suit) override;
  bool PlayedCardEarlier(int seat, Card card) const override;
  int TrumpPlanThreshold() const override { return 9; }
  void ApplyPlayConvention(int seat, int* place, int* reason) override;
  bool SignalPartyWithWeakHand(int seat) override;
  bool FollowWithTrumpOrWanted(int seat, Card card) override;
  bool DiscardFullLeastLikelyToRun(int seat) override;
  Card SpecialKreuzBube(int) const override { return 0; }
  bool MayAnnounceSau(int) const override { return false; }
  bool MayAnnounceSupersau(int) const override { return false; }
  int SubstituteCard(int seat, Card card, int* place, Card winning) override;
  int SubstituteTrump(int seat, Card card, Card winning) override;
  // Every computer card passes the play rules: a move whose card the rules
  // refuse plays nothing, so the next move of the chain is tried.
  bool PlayCard(int seat, int place, int reason) override;

  // ---- operations added by the base level ----
  bool SeatAtLeastExpert(int seat) const { return ValidSeat(seat) && seats[seat].seatKind > 5; }
  void InitialiseWithRules(const uint8_t* schafRules);
  int EvaluateBetteln(int seat, bool flag);
  bool EvaluateRufspiel(int seat, CalledCard* call);
  bool HoldsAllOberAndUnter(int seat) const;
  Card CardOfRuleTrumpSuit(int rank) const { return static_cast<Card>(rank + 8 * RuleTrumpSuit()); }
  bool OnCalledCardPlayed(int seat);
  bool OnPartnerCardPlayed(int seat);
  int CountTensWithoutAce(int seat, const GameChoice& candidate) const;
  int CountLaufende(int seat, int calledSuit) const;
  bool CallableSuits(int seat, int16_t list[4], int16_t* fallback) const;
  bool ChooseCalledSuit(int seat, CalledCard* out) const;
  bool MayDoubleNow(int seat) const;
  void IgnoreHint() {}
  int StoredGameRating(int seat, int suit, uint32_t kind) const;
  // Clears every rating but the seat's one of the given game, which becomes
  // `rating` (what opening a saved game brings back).
  void SetOnlyGameRating(int seat, int suit, uint32_t kind, int rating);
  bool DecideRe(int seat, int* kind);
  bool DecideResupra(int seat, int* kind);
  bool DecideKontra(int seat, int* kind);
  bool DecideSupra(int seat, int* kind);
  bool IsDeclarer(int seat) const { return seat >= 0 && seat == partyTable[0]; }
  bool SuitLedBefore(int suit) const;
  bool IsPartnerCardSolo(int seat) const;
  bool HoldsCalledCard(int seat) const;
  bool LeadSingletonToVoid(int seat);
  bool LeadBySequenceOrHighCard(int seat);
  bool DeclarerLeadsCalledSuit(int seat);
  bool TakeTrickWithCard(int seat, Card card);
  bool PlayHighTrumpSuitCard(int seat, Card card);
  bool SeatHoldsCard(int seat, Card card) const;
  bool HoldsGuardedTen(int seat, Card card) const;
  bool IsOpponentOfCaller(int seat) const;
  int CalledCardStillBehind(int seat) const;

  // The play-rule code of a card for a seat (PlayRuleCode).
  int MayPlayRuleCode(int seat, Card card) const;
  // Choice of game of a seat: its GameChoice (and call record for a
  // Rufspiel). flag: the seat's own turn asks, which makes it bolder.
  void ChooseGame(int seat, bool flag);
  // The core's choice of game is the Schafkopf one for this player.
  void ChooseGame(int seat, brain::SeatRecord&, int flag) override { ChooseGame(seat, flag != 0); }
  // Doubling: whether the seat may double now, its decision, and the entry
  // in the announcement table.
  // (the out flag of the last moment is always cleared: a doubling has no
  // deadline beyond the seat's first card).
  bool AnnouncementPossibleNow(int seat, int kind, bool* lastMoment = nullptr) override;
  // The seat's doubling when it decides to double (wait is cleared).
  bool DecideAnnouncement(int seat, bool* wait) override;
  bool MakeAnnouncement(int seat, int kind) override;

  // The hand ratings (8 strongest .. 40, 0 not to be played).
  int EvaluateSoloA(int seat, const GameChoice& candidate, bool flag);
  int EvaluateSoloB(int seat, const GameChoice& candidate, bool flag);
  int EvaluateSoloC(int seat, const GameChoice& candidate, bool flag);
  int EvaluateSoloD(int seat, const GameChoice& candidate, bool flag);
  int EvaluateSoloE(int seat, const GameChoice& candidate, bool flag);
  int EvaluateSoloF(int seat, const GameChoice& candidate, bool flag);

  // Rules record words.
  const uint8_t* SchafRules() const { return schafRules_; }
  void SetSchafRules(const uint8_t* rules) { schafRules_ = rules; }
  int RuleWord(int offset) const;
  int RuleSet() const { return RuleWord(22); }
  int RuleTrumpSuit() const { return RuleWord(52) & 0xff; }
  Card PartnerCard(int n) const { return static_cast<Card>(RuleWord(n == 0 ? 700 : 702)); }

  // The called card as a card code, 0 when none.
  Card CalledCardCode() const;
  bool IsRufspiel() const { return (Game().kind & kKindMask) == kRufspiel && !(Game().kind & kAllPassedFlag); }

  // The 356-byte play state of the saved game.
  void WritePlayState(uint8_t* out) const;
  void ReadPlayState(const uint8_t* in);

  // ---- Schafkopf state (stored) ----
  int16_t reservedWord = 0;
  int16_t allPassedMarker = 0;
  int16_t callRecordCount = 4;
  CalledCard called;
  int16_t laufende = 0;
  SeatCallRecord callRecords[5];
  int16_t stockCounter = 0;
  // The first of the 50 reserved words (byte 256 of the play state) holds
  // the declarer's rating of the game being played (see ratings below); the
  // other 49 follow it.
  int16_t reservedWords[49] = {};

  // ---- working state (not stored) ----
  // The ratings of every candidate game of the bidding. Only the declarer's
  // rating of the game played is read once the cards are out (the solo
  // player's doubling decision); the play state keeps that one.
  int16_t ratings[4][kRatingCount] = {};
  int16_t farbsoloCounts[4][4][5] = {};  // per seat, per suit: counts per effective suit
  int16_t pendingAnnouncement[4] = {-1, -1, -1, -1};
  int32_t agreedGames = -1;  // games of the series when they are fixed, -1 otherwise
  int32_t gamesPlayed = 0;
  // Cards that the rules refused during the last computer turn, and turns
  // that ended with the last-resort card.
  uint32_t refusedMoves = 0;
  uint32_t lastResortCards = 0;

 protected:
  int Style(int seat) const;
  bool Bold(int seat) const { return Style(seat) <= 2; }
  bool SeatLeads(int seat) const { return LeadsFirst(seat); }
  bool LeadFlagOrRule(int seat) const;
  int SumSure(int seat) const;
  int SumSureLeading(int seat) const;
  int RatingCommonLastStep(int seat, int r, int trumps, bool flag, bool isB, bool isD);
  void PrepareCandidate(int seat, const GameChoice& candidate);
  Card CardInTrick(int seat) const { return ValidSeat(seat) ? static_cast<Card>(trickCards[seat]) : Card{0}; }
  bool HoldsCardCode(int seat, Card card) const;
  int HeldOfSuit(int seat, int suit) const;
  bool PartyFlag(int seat) const { return ValidSeat(seat) && seats[seat].partyFlag != 0; }
  void MakeSoloOf(int seat, int trumpSuit, uint32_t kind);
  void CertainOpinionsAbout(int seat);
  void AssignPartyOpenly(int seat, bool re);
  int DoublingDecision(int seat, bool reSide, bool higher);
  int OberCount(int seat) const;
  int UnterCount(int seat) const;

  const uint8_t* schafRules_ = nullptr;
};

// Shared helpers of Betteln and the all-passed game.
class SchafkopfBrainRules : public SchafkopfBrainBase {
 public:
  struct TrumpTable {
    int16_t lowerOut[12] = {};
    int16_t higherOut[12] = {};
    int16_t count = 0;
    int16_t firstIndex = 0;
  };
  struct SuitRatings {
    float rating[5] = {};
    int16_t index[5] = {-1, -1, -1, -1, -1};
  };

  virtual int HigherCardsOut(int seat, Card card) const;
  virtual int LowerCardsOut(int seat, Card card) const;
  virtual int SafeLowCount(int seat, int suit);
  virtual int OutstandingMinusVoids(int seat, int suit) const;
  virtual void FillTrumpTable(int seat, TrumpTable& table) const;
  virtual bool LeadTrumpIfFew(int seat, bool second, const TrumpTable& table);
  virtual bool LeadLoneSafeSuit(int seat, const SuitRatings& ratings);
  virtual bool LeadByRating(int seat, const SuitRatings& ratings);
  virtual bool PlaySuitByRunOut(int seat, int suit, Card best);
  virtual bool PlayHighestBelow(int seat, int suit, Card best);
  virtual int CountUnguardedLow(int seat, int suit) const;
  virtual int SumUnguardedLow(int seat) const;
  virtual float RateSuit(int seat, int suit, int16_t* index, const TrumpTable& table) const;
  virtual bool LeadAllPassed(int seat);
  virtual bool FollowAllPassed(int seat, Card lead);
  virtual bool ThrowRankToVoid(int seat, int rank);
  virtual bool DiscardAvoidingTricks(int seat, Card best);
  virtual bool PlayAllPassed();
  virtual bool PlayAllPassedMiddle() { return PlayAllPassed(); }
  virtual bool PlayAllPassedLate() { return PlayAllPassed(); }

 protected:
  void RateAll(int seat, SuitRatings& out, const TrumpTable& table) const;
  bool VoidByEstimate(int judge, int seat, int suit) const;
  Card NthOfSuit(int seat, int suit, int n) const;  // n-th lowest card of the seat's suit, 0 none
  bool PlayTrumpChoiceOverSuits(int seat);
  bool DiscardTrumpStep(int seat, Card best);
};

class SchafkopfBrainLayer3 : public SchafkopfBrainRules {
 public:
  virtual bool PlayUnderOrLowest(int seat, Card best);
};

// The card choice in the Rufspiel and in the partner-card game.
class SchafkopfBrainTactics : public SchafkopfBrainLayer3 {
 public:
  virtual bool PlayOpenHochzeit(int seat);
  virtual bool LeadNormal();
  virtual bool LeadNormalLate();
  virtual bool PlayTwoCardsLeft(int seat, Card best);
  virtual bool FollowTrumpWithTwoTrumps(int seat, Card best, bool trumpLedOnly);
  virtual bool FollowTrumpWithThreeTrumps(int seat, Card best, bool trumpLedOnly);
  virtual bool FollowPlainSuit(Card lead);
  virtual bool FollowNormal(Card lead, Card best);
  virtual bool FollowNormalMiddle(Card lead, Card best);
  virtual bool FollowNormalLate(Card lead, Card best);
  virtual bool CannotFollowLate(Card best);
  virtual bool PlayEarly(int seat);
  virtual bool PlayMiddle(int seat);
  virtual bool PlayLate(int seat);

  // Void in the led suit (the normal game and the opponents of a solo).
  bool CannotFollow(Card best);
  bool TrumpInWhenVoid(Card best, bool hasTrumps, int points, int position);
  bool DiscardWhenVoid(Card best);

  // The opponents of a solo and following a trump lead.
  bool PlaySoloOpponent();
  bool LeadAgainstSolo();
  bool FollowAgainstSolo(Card lead);
  bool FollowTrump(Card lead);
  bool FollowTrumpWithOpponentsBehind(Card best);
  bool FollowTrumpNoOpponentBehind(Card best);
  bool FollowTrumpPartnerWinning(Card best, bool notLast);

  // The declarer of a solo.
  bool PlaySoloDeclarer();
  bool PlaySoloDeclarerLate();
  bool LeadSolo();
  bool LeadSoloLate();
  bool FollowSolo(Card best);
  bool FollowSoloLate(Card best);
  bool SoloCannotFollow(Card best);
  bool SoloCannotFollowLate(Card best);
  bool SoloistCannotFollow(Card best);

  // Betteln.
  bool PlayBettelDeclarer();
  bool PlayBettelOpponent();
  bool LeadBettel();
  bool LeadAgainstBettel();
  bool FollowAgainstBettel(Card lead);
  bool DiscardAgainstBettel(Card best);

 protected:
  int Decider() const { return decidingSeat; }
  bool Placed() const { return ValidSeat(decidingSeat) && trickCards[decidingSeat] != 0 && dryRunFlag == 0; }
  bool Expert() const { return SeatAtLeastExpert(decidingSeat); }
  int Trumps() const { return ValidSeat(decidingSeat) ? seats[decidingSeat].counts[brain::kTrumpSuit] : 0; }
  Card BestCard() const { return TrickWinningCard(); }
  Card Lead() const { return ValidSeat(leader) ? static_cast<Card>(trickCards[leader]) : Card{0}; }
  bool SafetyFlag() const { return cardSafe != 0; }
  bool SecondSafetyFlag() const { return safeInTrick != 0; }
  int Position() const { return TrickPosition(decidingSeat); }
  bool PartnerWins() const { return PartnerWinsTrick(); }
  bool TrickTrumped() const;
  // A dry run of a move: the card it would play (0 none); the choice stays
  // recorded for ReplayDryRun.
  template <typename Move>
  Card DryRun(Move move);
  bool ReplayDryRun();
};

class SchafkopfBrain : public SchafkopfBrainTactics {
 public:
  // ---- game flow ----
  void AssessHand(int seat) override;
  void BeginTurn(int seat) override;
  bool ComputerMove(int seat) override;
  void BeginPlayPhaseWithPartner(int declarer, bool declared, bool analyseDeclarer, int partner) override;
  // Closes the full trick; changed: the parties of a partner-card game were
  // settled (or it became a solo) in this trick.
  void CloseTrick(bool* changed);
  void EndTrick() override {
    bool changed = false;
    CloseTrick(&changed);
  }
  void AddScoreLine(void* record, int kind, int value) override;
  void ScoreGame(void* record) override;

  bool PlayEarly(int seat) override;
  bool PlayMiddle(int seat) override;
  bool PlayLate(int seat) override;

  bool HoldsCard(int seat, Card card) const { return HoldsCardCode(seat, card); }
  bool SpecialPointsScored() const;

  // Scoring helpers.
  int GameTariff() const;
  int SchneiderTariff() const;
  int SchwarzTariff() const;
  void AddSchneiderSchwarz(GameScoreRecord& row, int points, bool won);
  void AddSpecialPointsLine(GameScoreRecord& row);
  void CollectSpecialPoints();
  int RowTotal(const GameScoreRecord& row) const;

 private:
  bool PlayLastResort(int seat);
  void AddDoublings(GameScoreRecord& row, int reSide, int kontraSide);
};

}  // namespace schafkopf

namespace schafkopf {

template <typename Move>
Card SchafkopfBrainTactics::DryRun(Move move) {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return 0;
  BeginDryRun();
  move();
  const Card c = static_cast<Card>(trickCards[d]);
  EndDryRun(d);
  return c;
}

}  // namespace schafkopf
