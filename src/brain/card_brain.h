// The root of the computer-player object: one object per table holds the
// hands, tricks and knowledge of every seat and plays for whichever seat it
// is asked about. CardBrain carries the object's fields and the card rules;
// DecisionBrain and TrickBrain (decision_brain.h, trick_brain.h) add the
// decisions and the trick bookkeeping. The four-seat rules are the defaults;
// the Skat layers (skat_player/skat_brain.h) override what differs.
//
// Construction is two-step: the constructor sets nothing up, Initialise
// (or the game layer's own initialiser) fills the fields once.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "brain/brain_types.h"

namespace brain {

// The solo code one step stronger (direction > 0) or weaker (< 0): 16 -> 8,
// 24 -> 16, 32 -> 24, 8 stays, anything else -> 32; weaker 8 -> 16,
// 16 -> 24, 24 -> 32, anything else -> 0. Direction 0 keeps the code.
int StepSuitGameCode(int code, int direction);

// The computer player's fields in one trivially copyable block, so that a
// whole copy of the object (CardBrain::AssignCore) is one block copy.
struct CardBrainFields {
  // ---- fields 1 to 25: the stored image (brain_image.h) ----
  int16_t dataVersion = 0;
  int16_t logSwitch = 0;
  int16_t spareWords[2] = {};
  int16_t expertFlag = 0;
  InferenceBlock inference[kMaxSeats];
  int16_t reservation[kMaxSeats] = {};
  int16_t announcementCount = 0;
  AnnouncementEntry announcements[12];
  int32_t soloist = 0;
  // (the current GameChoice is field 9; see Game())
  int16_t leader = 0;
  int16_t partyTable[5] = {};
  int16_t decidingSeat = 0;
  int16_t tricksWon[kMaxSeats] = {};
  int16_t pointsTaken[kMaxSeats] = {};
  int16_t trickCards[kMaxSeats] = {};
  int16_t specialCount = 0;
  int16_t specialEntries[14][2] = {};
  int16_t trickNumber = 0;
  int16_t hochzeitWord = 0;
  TrickRecord history[kMaxTricks];
  int16_t playedCounts[kMaxSeats][kSuitSlots] = {};
  int16_t playedMasks[8] = {};
  KnowledgeRecord knowledge[kMaxSeats];
  int16_t latestAnnouncement[kMaxSeats] = {};
  SeatRecord seats[kMaxSeats];
  int16_t tells[kMaxSeats][kSuitSlots] = {};
  FourSeatState fourSeat;
  // The announcement tells and intentions of the four-seat games; stored in
  // the image ahead of the reserved words.
  AnnounceWords announce;
  int16_t reserved[95 - AnnounceWords::kWords] = {};

  // ---- fields 28 to 35: working state, not stored ----
  int16_t partners[2] = {-1, -1};
  int16_t allowance = -1;
  int16_t opponents[3] = {-1, -1, -1};
  int16_t reList[3] = {-1, -1, -1};
  int16_t kontraList[3] = {-1, -1, -1};
  int16_t opponentCount = 0;
  uint8_t cardSafe = 0;
  uint8_t safeInTrick = 0;
  uint32_t announceClockTicks = 0;
  int16_t announceClockSeat = -1;
  uint8_t announceByte = 0;
  uint32_t announceWord = 0;
  uint8_t announceState = 0;
  int16_t dryRunFlag = 0;
  int16_t dryRunIndex = -1;
  int16_t dryRunReason = -1;
  int16_t fourSeatExtra[kMaxSeats] = {};
  int16_t sauHolder = -1;
  int16_t supersauHolder = -1;
  TrickRecord historyBackup[kMaxTricks];
  int16_t lastTimedSeat = -1;
  // The thinking-time clock of the announcements (ticks of 1/60 s): the
  // start of the current turn, the seat it runs for, the last computer move.
  int32_t announceClockStart = 0;
  int32_t moveClockStart = 0;
  // Per seat: 1 computer, 0 person; isComputer is also 1 for the person's
  // seat while a suggestion is computed, computerSeat never is.
  int16_t isComputer[kMaxSeats] = {1, 1, 1, 1};
  int16_t computerSeat[kMaxSeats] = {1, 1, 1, 1};

  // ---- series and reservation state the four-seat game hands over before
  // a seat chooses its reservation (not stored) ----
  int16_t gamesPlayed = 0;      // games of the series before this deal
  int16_t gamesInRound = -1;    // games of the series, -1 without a limit
  int16_t reservationAnswers[kMaxSeats] = {};  // the game's answers 0..3
  int16_t compulsoryCheckMask = 0;             // bits 2 and 3 are read
};
static_assert(std::is_trivially_copyable_v<CardBrainFields>);

class CardBrain : public CardBrainFields {
 public:
  CardBrain() = default;
  CardBrain(const CardBrain&) = delete;
  CardBrain& operator=(const CardBrain&) = delete;
  virtual ~CardBrain();

  // ---- virtual operations in slot order (slots 0 to 69) ----
  virtual void Initialize() {}                    // 0: root initialisation
  virtual void Destroy();                         // 1: frees the logs and rule scripts
  virtual void Ignore() {}                        // 2
  virtual bool WithoutNines() const;              // 3
  virtual bool CompulsorySoloRule() const;        // 4
  virtual int CompulsorySoloCount() const;        // 5
  virtual bool KreuzBubeCaughtCounts() const;     // 6
  virtual bool FuchsCaughtCounts() const;         // 7
  virtual bool SecondHerzTenWins() const;         // 8
  virtual bool KreuzBubeLastTrickCounts() const;  // 9
  virtual bool FuchsLastTrickCounts() const;      // 10
  virtual int EvaluatorRuleSwitch() const;        // 11
  virtual bool DeciderAtLeastExpert() const;              // 12
  virtual bool DeciderAtLeastExpertAnnounce() const;      // 13
  virtual bool SeatAtLeastExpertAnnounce(const SeatRecord& seat) const;  // 14
  virtual bool DeciderAtLeastProLongTerm() const;         // 15
  virtual bool SeatAtLeastProLongTerm(const SeatRecord& seat) const;     // 16
  virtual void Initialise();                      // 17
  virtual void ResetTimeTells() {}                // 18
  virtual void NewDeal(bool keepHistory);         // 19
  virtual int HandCapacity() const { return 12; }  // 20
  // 21: not dispatched virtually; a game layer that fixes the hand size
  // says so once with FixTableShape.
  int CardsPerHand() const { return fixedCardsPerHand_ > 0 ? fixedCardsPerHand_ : CardsPerHandByRules(); }
  virtual int LowestRankInDeck() const { return 3; }  // 22: position of the lowest card
  virtual int EndPhaseTrick() const;              // 23
  virtual bool LeadsFirst(int seat) const;        // 24
  virtual int IsFourPlayerGame() const { return 1; }  // 25: 0 Skat, 1 Doppelkopf, 2 Schafkopf
  int SeatCount() const { return seatCount_; }  // 26: not dispatched virtually (see FixTableShape)
  virtual int MaskBitsPerSuit() const { return 2; }  // 27
  virtual int ScalePointThreshold(int points) const { return points; }  // 28
  virtual float SplitPercentDefault(int, int, int, int) const { return -1.0f; }  // 29
  virtual float SplitPercent(int n, int m) const;            // 30
  virtual float SplitPercentThreeHands(int n, int m) const;  // 31
  virtual float SplitPercentTwoHands(int n, int m) const;    // 32
  virtual int CountBits(int value, int mask) const;          // 33
  virtual int CountCardsByMask(int flags, int value, int mask) const;  // 34
  virtual RankList TrumpRanksForKind(uint32_t kind) const;   // 35
  // 36: sorts a hand in place, lowest card first. `compact` is the Skat
  // layers' request to close a gap left by two skat cards at the front.
  virtual void ArrangeHand(Card* hand, int count, int trumpSuit, uint32_t kind, bool herzBeforePik,
                           bool trumpSuitWithTrumps, bool compact = false);
  virtual void AnalyseHand(int seat, int count, const GameChoice& game);  // 37
  virtual bool RankIndexInList(Card code, const RankList& list) const;     // 38
  // 39: not dispatched virtually; a lookup in the current game's trump
  // table (see RefreshGameRules).
  bool IsTrump(Card code) const {
    const unsigned index = code - 1u;
    if (index < 32u && tables_ != nullptr) return (tables_->trumpMask >> index) & 1u;
    return ComputeIsTrump(code);
  }
  // The current game's trumps as card bits (bit c-1 for card c), or
  // kNoTrumpCardBits before any game's rules are set.
  static constexpr uint64_t kNoTrumpCardBits = ~0ull;
  uint64_t TrumpCardBits() const { return tables_ != nullptr ? tables_->trumpMask : kNoTrumpCardBits; }
  virtual bool HerzTenIsTrump(const GameChoice& game) const;               // 40
  virtual Card HigherCard(Card a, Card b) const;                           // 41
  virtual int TopCardOfSuit(int suit) const;                               // 42: -1 on a bad suit
  virtual Card LowestTrumpCard(int trumpSuit, uint32_t kind) const;        // 43
  virtual Card LowestCardOfSuit(int trumpSuit, uint32_t kind, int suit) const;  // 44
  bool IsDoubleDeck() const { return doubleDeck_; }  // 45: not dispatched virtually (see FixTableShape)
  virtual int SuitSizeInDeck(int suit, int trumpSuit, uint32_t kind) const;  // 46
  virtual int CountPossibleVoids(const int16_t* counts, int excludedSuit, int seat) const { return 0; }  // 47
  // 49: sure and likely tricks of one plain suit of a hand.
  virtual void SureTricksInSuit(const Card* cards, int count, const int16_t* playedMasks, SuitEvaluation& out,
                                const SeatRecord& record, int trumpSuit, uint32_t kind, int seat);
  virtual int CountLowCardsOut(int suit) const { return -1; }  // 50
  virtual void CountTrumpTricks(int seat, int* sure, int* likely, int* own, int* draws) {}  // 51
  virtual int EstimateTrumpPoints(int likely, int trumpCount, int draws, int seat) { return 0; }  // 52
  virtual bool IsKindPredicate(uint32_t kind) const { return false; }  // 60
  virtual int TrickPoints(bool all) const { return 0; }                // 61
  virtual int TrickPosition(int seat) const { return -1; }             // 62
  virtual bool LeadTrumpSuitValue(int seat, bool flag) { return false; }  // 63 (move library)
  virtual int CurrentTrickWinner(int lastSeat) const { return -1; }    // 64
  virtual bool AfterInitialise() { return false; }                     // 65
  virtual void LoadRuleScripts() {}                                    // 66
  virtual void FreeRuleScripts() {}                                    // 67
  // 68, 69: not dispatched virtually; the neighbours around the table of
  // the seat count a game layer fixes (three or four seats).
  int NextSeat(int seat) const { return seatCount_ == 3 ? (seat + 1) % 3 : (seat + 1) % 4; }
  int PreviousSeat(int seat) const { return seatCount_ == 3 ? (seat + 2) % 3 : (seat + 3) % 4; }

  // Decides whether the seat's long cards of a suit become tricks.
  virtual int SuitTricksBySplit(int tricks, int outstanding, int length, const SeatRecord& record, int suit);

  // ---- solo rating of the four-seat reservations (solo_rating.cpp) ----
  // Each rater answers a solo code: 0 not to be played, else 8, 16, 24, 32
  // or 40, a smaller code being the stronger recommendation. `flag` is 1
  // when the seat must play a solo now (its compulsory solo). The raters
  // analyse the record's hand for the candidate, which they may adjust.
  // Buben-, Damen- and Koenig-Solo: the trump rank's copy mask and count.
  virtual int EvaluateSoloA(int rankMask, int rankCount, SeatRecord& record, GameChoice& candidate, int flag,
                            int seat);
  // Bube-Koenig-, Dame-Buben- and Bube-Damen-Solo: the higher, then the
  // lower trump rank.
  virtual int EvaluateSoloB(int highMask, int highCount, int lowMask, int lowCount, SeatRecord& record,
                            GameChoice& candidate, int flag, int seat);
  // Dame-Bube-Koenig-Solo.
  virtual int EvaluateSoloC(SeatRecord& record, GameChoice& candidate, int flag, int seat);
  // Fleischloser; reads the suit evaluations the last analysis left.
  virtual int ProposeGameKind(SeatRecord& record, GameChoice& candidate, int flag, int seat);
  // Farbsolo (the normal game's trumps with the candidate's suit).
  virtual int EvaluateSoloD(SeatRecord& record, GameChoice& candidate, int flag, int seat);
  // Reines Farbsolo (only the candidate's suit is trump).
  virtual int EvaluateSoloE(SeatRecord& record, GameChoice& candidate, int flag, int seat);
  // Farb-Buben- and Farb-Damen-Solo: the solo rank's copy mask and count.
  virtual int EvaluateSoloF(int rankMask, int rankCount, SeatRecord& record, GameChoice& candidate, int flag,
                            int seat);
  // Whether a seat of the long-term classes should play its compulsory solo
  // now rather than wait.
  bool MustPlayCompulsorySolo(const SeatRecord& record, int seat) const;
  // Sorts, counts and rates the record's hand for a game without touching
  // the record's GameChoice; the trump record of the evaluation stays zero.
  void AnalyseForCandidate(SeatRecord& record, int seat, const GameChoice& candidate);

  // ---- operations without a slot ----
  // Attaches the rule record (not owned) and fills every seat's option words.
  void AttachRules(const uint8_t* ruleRecord);
  const uint8_t* Rules() const { return rules_; }
  void InitSeatParameters(int seat);
  bool UsesAnnouncementOptions(int seat) const;

  // The current game; every card rule reads it. Set it through SetGame so
  // that the cached trump ranks follow.
  const GameChoice& Game() const { return game_; }
  void SetGame(const GameChoice& game);

  bool CardBeats(Card a, Card b) const;  // a, played earlier, stays ahead of b
  int EffectiveSuit(Card code) const {
    // The current game's table holds IsTrump(code) ? kTrumpSuit : RawSuit(code).
    const unsigned index = code - 1u;
    if (index < 32u && tables_ != nullptr) return tables_->effectiveSuit[index];
    return ComputeIsTrump(code) ? kTrumpSuit : RawSuit(code);
  }
  // -1 at the bottom of the effective suit; a lookup in the current game's
  // table.
  int NextLowerCard(Card code) const {
    if (code <= 32 && tables_ != nullptr) return tables_->nextLower[code];
    return ComputeNextLowerCard(code);
  }
  // The cards that have left play (every copy of them), bit c-1 for card c,
  // read from the played masks.
  uint32_t PlayedCardBits(bool bothCopies) const;
  // The played masks as two words of four 16-bit lanes (ranks 0-3, 4-7).
  void PlayedMaskWords(uint64_t words[2]) const { std::memcpy(words, playedMasks, sizeof playedMasks); }
  // The set bits of the trump ranks' played masks (every suit's copies).
  int PlayedTrumpRankBits() const;
  // The cards met stepping down from a card by NextLowerCard, the card
  // itself included (bit c-1 for card c).
  uint32_t CardsAtOrBelow(Card code) const {
    if (code <= 32 && tables_ != nullptr) return tables_->atOrBelow[code];
    return ComputeCardsAtOrBelow(code);
  }
  // The first card at or below `code` (stepping down by NextLowerCard) that
  // is not in `played` (bit c-1 for card c); the last card reached when all
  // are, `code` itself when it is no card.
  Card FirstUnplayedAtOrBelow(Card code, uint32_t played) const {
    if (IsValidCard(code) && tables_ != nullptr && ((tables_->descendingBelow >> (code - 1)) & 1u) != 0) {
      const uint32_t open = tables_->atOrBelow[code] & ~played;
      return open != 0 ? static_cast<Card>(32 - std::countl_zero(open)) : static_cast<Card>(tables_->bottom[code]);
    }
    return StepDownToUnplayed(code, played);
  }
  void CountSuitsForGame(const Card* hand, int count, int trumpSuit, uint32_t kind, int16_t* counts) const;
  void CountRanksBySuit(SeatRecord& record) const;
  void RankCopyMask(const Card* hand, int places, int rankIndex, int16_t* mask, int16_t* count) const;
  int CountSuitInRankMasks(int suit, const int16_t* masks, int trumpSuit, uint32_t kind) const;
  int CountPlayedInSuit(int suit, const int16_t* masks, int trumpSuit, uint32_t kind) const;
  int SuitFirstIndex(int seat, int suit) const;
  int SuitLastIndex(int seat, int suit) const;
  void BeginDryRun() { dryRunFlag = 1; }
  void EndDryRun(int seat);
  void EvaluateHand(SeatRecord& record, int trumpSuit, uint32_t kind, int seat, bool withTrumps);

  // The top cards of the model hands (inference[].topCard) are brought up
  // to date lazily after a card is noted: whatever reads or overwrites them
  // outside the trick layer calls this first. It changes no other field and
  // leaves them as an update at the time of the card would have.
  void SettleTopCards() const {
    if (topCardsPending_) const_cast<CardBrain*>(this)->SettlePendingTopCards();
  }
  // For a writer that replaces every model hand and every top card: the
  // waiting update would be overwritten anyway.
  void DiscardPendingTopCards() { topCardsPending_ = false; }

  // Special-card rules of the attached record.
  bool SauOptionOn() const;
  bool SupersauOptionOn() const;
  Card SupersauCard() const;  // Karo 9 without a rule record

  bool SauHolderRecorded() const { return sauHolder != -1; }
  bool SupersauHolderRecorded() const { return supersauHolder != -1; }
  bool ValidSeat(int seat) const { return seat >= 0 && seat < SeatCount(); }

  // The played-card log of a seat: null when the seat keeps none.
  const uint8_t* Log(int seat) const { return logs_[seat]; }
  uint8_t* MutableLog(int seat) { return logs_[seat]; }
  bool HasOwnLog(int seat) const { return logs_[seat] != nullptr; }
  // The seat's log, made (zero-filled) when the seat has none yet; null when
  // it cannot be allocated.
  uint8_t* EnsureLog(int seat);

 protected:
  // Copy of the core fields (the field block at once; the logs' contents are
  // copied into this object's own logs, ownership is never shared).
  void AssignCore(const CardBrain& source);
  void RefreshGameRules();
  void DisposeLogs();
  // The seat count and hand size of a game layer whose table never varies;
  // called from its constructor.
  void FixTableShape(int seats, int cardsPerHand, bool doubleDeck) {
    SettleTopCards();
    seatCount_ = static_cast<int16_t>(seats);
    fixedCardsPerHand_ = static_cast<int16_t>(cardsPerHand);
    doubleDeck_ = doubleDeck;
  }
  // Counts every change of the current game's rules; caches that depend on
  // the game compare it.
  uint32_t GameRulesEpoch() const { return gameRulesEpoch_; }

  // The cached trump ranks and Herz 10 rule of the current game, and the
  // trump ranks as a set (bit r for rank index r; the first four listed).
  RankList currentRanks_;
  bool herzTenRule_ = false;
  uint8_t currentRankBits_ = 0;
  // currentRanks_.Contains(rank) as a bit test: the card-rating loops ask it
  // for nearly every card they look at.
  bool CurrentTrumpRank(int rank) const { return RankInBits(currentRankBits_, rank); }

  // Set while the model hands' top cards wait for their update; the trick
  // layer's override makes it (not dispatched through the slot table).
  virtual void SettlePendingTopCards() { topCardsPending_ = false; }
  bool topCardsPending_ = false;
  uint32_t pendingTopCardsPlayed_ = 0;  // the played cards when the waiting update was due

 private:
  int CardsPerHandByRules() const { return WithoutNines() ? 10 : 12; }
  // ArrangeHand's order for a hand with three or more copies of a code.
  void ArrangeHandByCopies(Card* hand, int count, int trumpSuit, uint32_t kind, bool herzBeforePik,
                           bool trumpSuitWithTrumps);
  bool ComputeIsTrump(Card code) const;
  int ComputeNextLowerCard(Card code) const;
  uint32_t ComputeCardsAtOrBelow(Card code) const;
  Card StepDownToUnplayed(Card code, uint32_t played) const;


  // A game's trump cards (bit c-1 for card c), the next lower card of every
  // card code and the cards at or below it. RefreshGameRules makes them for
  // the current game; the last games' tables are kept, since the bid
  // evaluation moves between a handful of games all the time (the Schafkopf
  // choice of game between some twenty).
  struct GameTables {
    GameChoice game;
    uint32_t trumpMask = 0;
    int8_t effectiveSuit[32] = {};  // of card index+1
    int8_t nextLower[33] = {};
    uint32_t atOrBelow[33] = {};
    // Bit c-1: the steps down from card c go to ever lower card codes (a
    // plain suit), so the first one not played is the highest such bit.
    uint32_t descendingBelow = 0;
    int8_t bottom[33] = {};  // the last card reached stepping down
    // The low byte of every trump rank's lane of the played masks read as
    // two 64-bit words (PlayedMaskWords); trumpRankLanesExact is false when
    // the rank list names a rank twice or one out of range.
    uint64_t trumpRankLanes[2] = {};
    bool trumpRankLanesExact = true;
  };
  static constexpr int kKeptGameTables = 32;
  GameTables keptTables_[kKeptGameTables];
  int keptTableCount_ = 0;
  int nextKeptTable_ = 0;
  const GameTables* tables_ = nullptr;
  uint32_t gameRulesEpoch_ = 0;
  int16_t seatCount_ = 4;
  int16_t fixedCardsPerHand_ = 0;
  bool doubleDeck_ = true;

 private:
  GameChoice game_;
  const uint8_t* rules_ = nullptr;
  uint8_t* logs_[kMaxSeats] = {};
};

}  // namespace brain
