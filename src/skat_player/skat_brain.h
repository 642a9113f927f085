// The Skat computer player: the Skat layers of the computer-player object.
// One SkatBrain per Skat table holds the hands, tricks and knowledge of all
// three seats and plays for whichever seat it is asked about.
//
// Typical use by the Skat game:
//   SkatBrain brain;                      // construct, then initialise once
//   brain.InitSkat(settingsBytes);        // settings record, may be null
//   brain.AttachRules(doppelkopfRules);   // optional rule record
//   brain.NewDeal(false);                 // before every deal
//   copy the dealt cards into brain.seats[s].hand, set brain.seats[s].seatKind
//   brain.StartSkatGame(game, declarer, skat1, skat2);
//   brain.leader = firstLeader;
//   per card: brain.BeginTurn(seat); brain.MayPlayCard(seat, card);
//             brain.PlayCardCode(seat, card, reason);
//   after the third card: brain.CurrentTrickWinner(...), brain.EndTrick();
//   settlement: brain.PointsNeeded(seat).
#pragma once

#include <cstddef>
#include <cstdint>

#include "brain/trick_brain.h"

namespace skat_player {

using brain::Card;
using brain::GameChoice;
using brain::SeatRecord;
using brain::SuitEvaluation;

// Level 1: the Skat rules over the core.
class SkatBrainBase : public brain::TrickBrain {
 public:
  // Three seats of ten cards from a single deck, at every Skat table.
  SkatBrainBase() { FixTableShape(3, 10, false); }
  ~SkatBrainBase() override;

  // ---- core operations with Skat answers ----
  bool WithoutNines() const override { return false; }
  bool CompulsorySoloRule() const override { return false; }
  bool KreuzBubeCaughtCounts() const override { return false; }
  bool FuchsCaughtCounts() const override { return false; }
  bool SecondHerzTenWins() const override { return false; }
  bool KreuzBubeLastTrickCounts() const override { return false; }
  bool FuchsLastTrickCounts() const override { return false; }
  int EvaluatorRuleSwitch() const override { return 0; }
  void NewDeal(bool keepHistory) override;
  int HandCapacity() const override { return 12; }
  int LowestRankInDeck() const override { return 1; }
  int EndPhaseTrick() const override { return 8; }
  bool LeadsFirst(int seat) const override;
  int IsFourPlayerGame() const override { return 0; }
  int MaskBitsPerSuit() const override { return 2; }
  brain::RankList TrumpRanksForKind(uint32_t kind) const override;
  void ArrangeHand(Card* hand, int count, int trumpSuit, uint32_t kind, bool herzBeforePik, bool trumpSuitWithTrumps,
                   bool compact = false) override;
  bool HerzTenIsTrump(const GameChoice&) const override { return false; }
  int TopCardOfSuit(int suit) const override;
  Card LowestTrumpCard(int trumpSuit, uint32_t kind) const override;
  Card LowestCardOfSuit(int trumpSuit, uint32_t kind, int suit) const override;
  int SuitSizeInDeck(int suit, int trumpSuit, uint32_t kind) const override;
  void SureTricksInSuit(const Card* cards, int count, const int16_t* playedMasks, SuitEvaluation& out,
                        const SeatRecord& record, int trumpSuit, uint32_t kind, int seat) override;
  void CountTrumpTricks(int seat, int* sure, int* likely, int* own, int* draws) override;
  // The card points the trump tricks should bring in (the trump evaluation's
  // point estimate). A Grand's and a Ramsch's trumps are the four Buben, so
  // they take the Buben the others hold and no trump As or 10.
  int EstimateTrumpPoints(int likely, int trumpCount, int draws, int seat) override;
  bool IsKindPredicate(uint32_t kind) const override { return (kind & brain::kSkatRamsch) == 0; }
  bool AfterInitialise() override { return true; }
  void LoadRuleScripts() override;
  void FreeRuleScripts() override;
  void AnnouncementTiming(int) override {}
  void AfterCardPlayed(int) override {}
  void UpdatePartyKnowledgeAfterCard(int) override {}
  void ApplyPlayConvention(int, int*, int*) override {}
  bool IsSoloGame() const override { return (Game().kind & brain::kSkatRamsch) == 0; }
  bool IsUnresolvedHochzeit() const override { return false; }
  int OutstandingCountOfSuit(int suit) const override;
  int SelectRuleScript(int) override { return -1; }
  int CurrentBid() const override { return currentBid; }
  // The card points the seat's side still needs (0 or more).
  int PointsNeeded(int seat) override;
  bool PlayCard(int seat, int place, int reason) override;
  int CardClassForGame(Card card) const override;
  int TrumpPlanThreshold() const override { return 9; }
  bool TrickSpecialPoints(int*) override { return false; }
  bool TrickWorthTaking() override { return false; }
  bool IsSpecialPointCard(Card) const override { return false; }
  int HeldSpecialPointFlags(int) const override { return 0; }
  bool SpecialCardInDanger() const override { return false; }
  Card SpecialTrumpAce(int) const override { return 0; }
  Card SpecialKreuzBube(int) const override { return 0; }
  Card SpecialPointCardFromMask(int) const override { return 0; }
  bool MayAnnounceSau(int) const override { return false; }
  bool MayAnnounceSupersau(int) const override { return false; }

  // ---- operations added by the Skat layers (slots 184 to 191) ----
  // 184: keeps the settings record (the Preferences bytes, not owned; may
  // be null) and initialises the object once.
  virtual void InitSkat(const uint8_t* settings);
  virtual int SuitsHeld(int seat) const;  // 185: plain suits with at least one card
  virtual float HandStrength(const SeatRecord& record) { return 0.0f; }  // 186 (bid evaluation)
  // 187 (bid evaluation): the game word a seat may bid, 0 for none.
  virtual uint32_t EvaluateBid(int seat, const SeatRecord& record, bool a, bool b, bool c, uint8_t* out, int bid,
                               bool retry) {
    return 0;
  }
  virtual bool QueryHook(int) { return true; }                 // 188
  virtual Card MapCardCode(Card card) const { return card; }   // 189
  virtual void NotifyHook(int) {}                              // 190
  virtual bool ChooseByDistribution(int seat, bool flag) { return false; }  // 191 (card play)

  // Marks a card as out of play for the declarer's view.
  void NoteGoneCard(Card card, int seat);
  int Declarer() const { return partyTable[0]; }
  // The Schneider boundary of the settings: 1 = 91 points, else 90.
  int SchneiderBoundary() const;

  // ---- Skat fields (fields 1 to 6 are the stored 240-byte block) ----
  int16_t seatCount = 3;
  int16_t goneMasks[8] = {};
  int16_t counters[3][20] = {};
  int16_t skatPoints = 0;
  int16_t currentBid = 0;
  int16_t skatReserved[49] = {};
  const uint8_t* settings = nullptr;
  int16_t declarerSavedMasks[8] = {};

 protected:
  void AssignSkat(const SkatBrainBase& source);
};

// Level 2.
class SkatBrainPlayer : public SkatBrainBase {
 public:
  // 192 (declarer play): true when a trump was led.
  virtual bool DecideTrumpLead(int seat, int* trumpsOut, bool* ownSideStrong) { return false; }
};

// Level 3: defender tactics (193 to 198).
class SkatBrainTactics : public SkatBrainPlayer {
 public:
  virtual bool LeadEarly() { return false; }
  virtual bool LeadLate() { return false; }
  virtual bool GrandDefenderLead() { return false; }
  virtual bool GrandDefenderFollow(Card led, Card best) { return false; }
  virtual bool TrumpWhenVoid(Card best, bool holdsTrumps, int trickPoints, int count) { return false; }
  virtual bool PlayWhenVoid(Card best) { return false; }
};

// Level 4.
class SkatBrainTactics2 : public SkatBrainTactics {};

// Level 5: card play by game phase (199 to 201).
class SkatBrainNullPlay : public SkatBrainTactics2 {
 public:
  virtual bool ChooseCardEarly(int seat) { return false; }
  virtual bool ChooseCardMiddle(int seat) { return false; }
  virtual bool ChooseCardLate(int seat) { return false; }
};

// Level 6: the final class.
class SkatBrain : public SkatBrainNullPlay {
 public:
  // 202: play begins with the declared game.
  virtual void StartSkatGame(const GameChoice& game, int declarer, Card skat1, Card skat2);

  int CurrentTrickWinner(int lastSeat) const override;  // 64
  void BeginTurn(int seat) override;                   // 175
  void EndTrick() override;                            // 178

  // Member-wise copy of a whole Skat object; the copy keeps its own logs.
  void Assign(const SkatBrain& source);

  // ================= bid evaluation and game values (skat_bid_eval.cpp)
  float HandStrength(const SeatRecord& record) override;  // 186
  // 187: the game word (low 16 bits) the seat's hand would play, or 0; the
  // chosen game choice is left in the seat record. `unused` has no effect,
  // `auctionOver` is set when the game is chosen for the declaration,
  // `ramschOn` when an all-passed deal is played as Ramsch; `only18`
  // receives the minimum-bid flag (play a suit game, bid no higher than 18).
  uint32_t EvaluateBid(int seat, const SeatRecord& record, bool unused, bool auctionOver, bool ramschOn,
                       uint8_t* only18, int bid, bool retry) override;
  // Ratings 8 (best), 16, 24, 32 (weakest), 0 (no game); the word goes into
  // the seat record's game choice.
  int EvaluateSuitGame(int seat, SeatRecord& record, bool auctionOver, bool ramschOn, bool* only18);
  int EvaluateGrand(int seat, SeatRecord& record, bool auctionOver, bool ramschOn, bool* only18);
  void PickAmongWeakSuits(int seat, SeatRecord& record, int lowestSuit);
  // After a won auction whose game the evaluation does not find: the suit
  // game of the seat's cards with the most trumps (then the trump As and 10,
  // then the higher suit) whose value reaches the bid value, else the Grand
  // when it does. Leaves it in the seat record's game choice and answers its
  // word, or 0 when no such game is worth the bid.
  uint32_t GameAtBid(int seat, int bid);
  int MultiplierEstimate(const SeatRecord& record) const;
  int CountMatadors(int seat) const;
  int CautiousMatadors(int seat, int matadors) const;
  int GameValue(int seat, uint32_t word, int& level, int& matadors, bool cautious) const;
  // The value of the seat's candidate word; a word naming Null beside another
  // game keeps the higher of the two and loses the other's bits.
  int SeatGameValue(int seat, int& level, int& matadors, bool cautious);
  // The ratings of the last evaluation per seat: suits Karo..Kreuz, Grand.
  int16_t bidRatings[brain::kMaxSeats][5] = {};

  // The bid evaluation analyses a hand for each game, then again for the
  // game it picks, and the game value analyses it once more. While a scope
  // is open (nothing is played, no seat decides, the rules stay), a seat's
  // analysis of a whole hand is kept with what it was made from: the hand's
  // cards in any order, the game asked for and the current game, the played
  // cards and the seat's rank masks, class and party; the same question
  // takes the kept answer (the sorted hand, the counts, the evaluations).
  void AnalyseHand(int seat, int count, const GameChoice& game) override;  // 37
  // A plain suit's rating in a suit game or the Grand reads the same things
  // in both (the suit's cards, the played cards, the seat's Zehner and
  // class, the low cards out): while a scope is open and no seat decides,
  // each suit's last rating is kept with them, so that the four suit games
  // and the Grand of one bid evaluation rate each plain suit once.
  void SureTricksInSuit(const Card* cards, int count, const int16_t* playedMasks, SuitEvaluation& out,
                        const SeatRecord& record, int trumpSuit, uint32_t kind, int seat) override;
  // The rank masks and counts of the seat's cards, counted once in a bid
  // evaluation (they read the cards in any order; the evaluation's analyses
  // only sort them) and afresh outside one.
  void CountRanksOfCards(int seat, SeatRecord& record);
  class AnalysisScope {
   public:
    explicit AnalysisScope(SkatBrain& b) : b_(b), was_(b.analysisMemo_.open) {
      if (!was_) b_.analysisMemo_ = {};
      b_.analysisMemo_.open = true;
    }
    ~AnalysisScope() { b_.analysisMemo_.open = was_; }
    AnalysisScope(const AnalysisScope&) = delete;
    AnalysisScope& operator=(const AnalysisScope&) = delete;

   private:
    SkatBrain& b_;
    bool was_;
  };

  // ================= card play (skat_play_dispatch.cpp)
  bool ComputerMove(int seat) override;     // 176
  bool ChooseCardEarly(int seat) override;  // 199
  bool ChooseCardMiddle(int seat) override; // 200
  bool ChooseCardLate(int seat) override;   // 201
  // The first legal card of the seat, used when every routine of a chain
  // has played nothing (the fault is reported once per object). Its card is
  // logged with kEmptyChainReason, a code of its own beyond the move
  // library's 1..59, so that the log tells it from a card a rule chose.
  static constexpr int kEmptyChainReason = 60;
  bool PlayFirstLegalCard(int seat);
  // Chains that played nothing so far (each one fell back to the first legal card).
  int emptyChainCount = 0;
  // 102: a computed card (any reason but a person's) that the seat may not
  // play is refused, so that the chain goes on; the fault is reported once.
  bool PlayCard(int seat, int place, int reason) override;
  int refusedCardCount = 0;
  // Null rows of the dispatch (the Skat game asks for no Null card).
  bool NullFollowMiddle(Card led, Card best);

  // ================= declarer play (skat_declarer_play.cpp)
  bool DecideTrumpLead(int seat, int* trumpsOut, bool* ownSideStrong) override;  // 192
  bool HasNearlySureSuit(int seat, int unplaced);
  bool TrumpLeadWentUnfollowed(int seat) const;
  bool LeadTrumpAboveGap(int seat);
  bool DeclarerLead();
  bool GrandDeclarerLead();
  bool DeclarerFollow(Card led, Card best);
  bool FollowTrumpLead(int seat);
  bool DeclarerFollowLate(Card led, Card best);
  bool DeclarerVoid(Card best);
  bool DeclarerDiscard();
  bool DeclarerVoidLate(Card best);
  bool TwoCardEnding(int seat, Card best, bool late);
  bool DefenderSmear(int seat, Card best, bool late);
  bool TwoTrumpEnding(int seat, Card best, bool late);
  bool ThreeTrumpEnding(int seat, Card best, bool late);

  // ================= defender play (skat_defender_play.cpp)
  bool LeadEarly() override;                                                    // 193
  bool LeadLate() override;                                                     // 194
  bool TrumpWhenVoid(Card best, bool holdsTrumps, int trickPoints, int count) override;  // 197
  bool PlayWhenVoid(Card best) override;                                        // 198
  bool DefenderFollow(Card led, Card best);
  bool DefenderFollowPlain(Card led, Card best);
  bool DefenderFollowLate(Card led, Card best);
  bool DefenderVoidLate(Card best);
  bool DefenderDiscard(Card best);
  bool DefenderFollowTrump(Card led, Card best);
  bool DefenderTrumpBeforeOpponent(Card best);
  bool DefenderTrumpAfterOpponent(Card best);

  // ================= Grand defence (skat_grand_defence.cpp)
  bool GrandDefenderLead() override;                    // 195
  bool GrandDefenderFollow(Card led, Card best) override;  // 196
  bool GrandDefenderFollowPlain(Card led, Card best);
  bool CashBeforeDeclarer(int seat);

  // ================= Ramsch play (skat_ramsch_play.cpp)
  struct RamschSurvey {
    int beatable[5] = {};
    int ducks[5] = {};
    int danger[5] = {};
  };
  RamschSurvey RamschSuitSurvey(int seat) const;
  bool RamschLead();
  bool RamschFollow(Card led, Card best);
  bool RamschFollowTrump(Card best);
  bool RamschVoid(Card best);

  // ================= card-play sub-rules (skat_play_rules.cpp)
  int DeclarerRuffableSuits(int seat, int* suit1, int* suit2);
  bool LeadFromLongSuit(int seat, bool flag, int minimumWithPlayed, int minimumHeld);
  bool GrandLongSuitLead(int seat);
  bool LeadBareTen(int seat);
  bool LeadBareAce(int seat);
  bool ContinueAceSuit(int seat);
  bool ReturnSuitAfterTen(int seat);
  bool ReturnPartnersSuit(int seat);
  bool LeadPartnersVoid(int seat);
  bool LeadLongSuitFromTop(int seat, bool flag);
  bool LeadUnplayedSingleton(int seat);
  bool LeadLowFromShortSuit(int seat);
  bool LeadLowestOutsideSuit(int seat, int excludedSuit);
  bool CashAceTen(int seat);
  bool LeadFullOfNonRunningSuit(int seat);
  bool LeadToVoidSuit(int seat, bool flag);
  bool FollowHoldingAce(int seat, int position, int suit, Card best);
  bool FollowSecondInSuit(int seat, int suit, Card best, bool runs, int trickPoints);
  bool FollowTakeCheaply(int seat, Card led, int position);
  bool FollowUnder(int seat, Card card);
  bool PlayLowestJack(int seat);
  bool LeadFromNonRunningSuit(int seat, bool flag);
  bool CashAceAgainstShortDeclarer(int seat);
  bool ThrowFromShortSuit(int seat, bool flag);
  bool KeepSingletons(int seat);
  bool DiscardLowFromSuit(int seat, int highestPosition);
  bool DiscardBareTen(int seat);
  bool DiscardFromTenSuit(int seat, int highestPosition);
  bool DiscardFromAceSuit(int seat, int highestPosition);
  bool DiscardWithoutTrumps(int seat);
  bool TrumpLedSuitAgain(int seat, int trumpsOut, int trickPoints, bool suitRuns, bool trumpsRun);
  int TimesLed(int seat) const;
  bool GameSpecificCardCheck(int seat, Card highestPosition) override;  // 138

  // ================= Skat versions of core tactics (skat_tactics.cpp)
  bool LeadTrumpSuitValue(int seat, bool flag) override;  // 63
  bool PlaySafestSuitCard(int seat) override;             // 117, flag clear
  bool PlaySafestSuitCard(int seat, bool flag) override;  // 117
  using SkatBrainNullPlay::PlayMiddleTrump;
  // 119: the higher (direction false) or lower of the Herz and Karo Bube.
  bool PlayMiddleTrump(int seat, bool conditionFlag, bool direction) override;
  bool DiscardFullLeastLikelyToRun(int seat) override;    // 141
  bool LeadHighFromChosenSuitsA(int seat, bool flag) override;  // 143
  bool LeadTacticSequence(int seat) override;             // 145
  int SubstituteTrump(int seat, Card card, Card best) override;  // 183
  bool ChooseByDistribution(int seat, bool flag) override;      // 191

  // ================= small helpers of the card play (skat_play_rules.cpp)
  // Plain suits: every suit but the trump suit of a suit game.
  bool IsPlainSuit(int suit) const;
  int TrumpSuitOfGame() const;  // 0..3 in a suit game, else -1
  int HeldCount(int seat, int suit) const;
  Card HighestOf(int seat, int suit) const;         // 0 when none
  Card LowestOf(int seat, int suit) const;          // 0 when none
  Card NthHighestOf(int seat, int suit, int n) const;  // n = 0 highest; 0 when none
  Card NthLowestOf(int seat, int suit, int n) const;   // n = 0 lowest; 0 when none
  bool HoldsCard(int seat, Card card) const;
  bool CardGone(Card card) const;  // played (by anyone)
  int TrumpsOut() const;
  int PartnerOf(int seat) const;  // the other defender, -1 for the declarer
  bool IsDeclarerSeat(int seat) const { return seat == Declarer(); }
  bool DeclarerSitsAfter(int seat) const;
  int LedSuit() const;  // the effective suit led, -1 before the lead
  bool PlayReason(int seat, Card card, int reason);
  bool PlayHigh(int seat, int suit);
  bool SuitChoice(int seat, int suit);

 private:
  struct AnalysisKey {
    int16_t seat = 0;
    int16_t seatKind = 0;
    int16_t partyFlag = 0;
    GameChoice asked;
    GameChoice current;
    uint32_t once = 0;   // bit c-1: the hand holds card c
    uint32_t twice = 0;  // bit c-1: it holds two copies
    int16_t playedMasks[8] = {};
    int16_t rankMasks[5] = {};
    int16_t rankCounts[5] = {};
    bool operator==(const AnalysisKey&) const = default;
  };
  struct AnalysisEntry {
    AnalysisKey key;
    Card hand[brain::kHandPlaces] = {};
    int16_t counts[brain::kSuitSlots] = {};
    brain::SuitEvaluation evaluations[brain::kSuitSlots];
    int16_t sauHolder = -1, supersauHolder = -1;
  };
  struct PlainSuitKey {
    int16_t count = 0;
    int16_t tens = 0;      // the record's Zehner mask
    int16_t seatKind = 0;
    int16_t lowOut = 0;    // the low cards out of the suit
    bool gameSet = false;  // a game is set (the split rule asks for the low cards out)
    uint64_t cards = 0;    // the suit's cards (eight at most), one byte each
    int16_t playedMasks[8] = {};
  };
  struct PlainSuitEntry {
    bool valid = false;
    PlainSuitKey key;
    brain::SuitEvaluation rating;
  };
  struct AnalysisMemo {
    bool open = false;
    int count = 0;
    int next = 0;
    AnalysisEntry entries[8];
    PlainSuitEntry plain[4];
  };
  AnalysisMemo analysisMemo_;
  int bidEvaluations_ = 0;         // bid evaluations running (one calls another)
  int16_t ranksCountedSeat_ = -1;  // the seat whose rank masks this evaluation counted
};

// The stored 240-byte Skat block (seat count through the reserved words).
inline constexpr size_t kSkatBlockSize = 240;
namespace skat_block {
inline constexpr size_t kSeatCount = 0;
inline constexpr size_t kGoneMasks = 2;
inline constexpr size_t kCounters = 18;
inline constexpr size_t kSkatPoints = 138;
inline constexpr size_t kCurrentBid = 140;
inline constexpr size_t kReserved = 142;
}  // namespace skat_block
void WriteSkatBlock(const SkatBrainBase& brain, uint8_t* block);
void ReadSkatBlock(SkatBrainBase& brain, const uint8_t* block);

}  // namespace skat_player
