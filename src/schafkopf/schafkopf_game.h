// The game object of a Schafkopf table: four seats, 32 cards, eight tricks.
// It builds on the four-player game base (deck places, dealer, trick steps,
// score list) and adds the Schafkopf deal, the bidding ("Ich spiele",
// "Weiter", the solo question, the call of an As), the three rule sets
// (fixed partners, USA rules with partner cards, called ace), the deal that
// all four pass (redeal, Ramsch, Leaster or a forced Rufspiel), the early
// end of Betteln, Tout and "Sie", the Stock, Bock games and the booking of
// each game into the score list.
#pragma once

#include <cstdint>
#include <memory>

#include "four_player/four_player_game.h"
#include "platform/core/rule_records.h"
#include "schafkopf/schafkopf_brain.h"

namespace schafkopf {

inline constexpr int kBlockBBytes = 164;
inline constexpr int kBlockSBytes = 12;

// stateWord values of the bidding dialogue.
enum BiddingState : int16_t {
  kBidStart = 0,
  kBidFirstPass = 1,
  kBidSoloQuestion = 2,
  kBidNameGame = 4,
  kBidAskLocalGame = 8,
  kBidAskLocalGameAlone = 16,
  kBidSeveral = 32,
  kBidFinished = 64,
  kBidFixedPartners = 128,
  kBidUsaRules = 256,
};

// Answers of the bidding.
enum BidAnswerCode : int16_t {
  kAnswerNotAsked = 0,
  kAnswerPass = 1,
  kAnswerWantsToPlay = 2,
  kAnswerPaysStock = 3,
  kAnswerSoloYes = 4,
  kAnswerGivesUp = 8,
  kAnswerNamed = 16,
  kAnswerFinal = 128,
};

class SchafkopfGame : public doppelkopf::FourPlayerGame {
 public:
  SchafkopfGame() = default;
  ~SchafkopfGame() override;

  // ---- set-up ----
  virtual void Start(game::Settings* settings, uint8_t* schafRules, uint8_t* dokoRules, bool countsStatistics);
  virtual void SetSchafRules(uint8_t* rules);

  // ---- the deal ----
  bool NewDeal(bool repeat) override;
  void Shuffle() override;
  virtual void PrepareBrain();
  void LoadHands(int compulsoryCount, bool compulsoryRule) override;
  bool IsDoppelkopf() const override { return false; }
  bool IsStakeGame() override;

  // ---- the bidding ----
  virtual bool CheckCompulsorySolo(int& seat);
  virtual uint32_t AskReservation(int seat);
  virtual void SetReservationAnswer(int seat, int answer);
  virtual int BidAnswer(int seat) { return seat >= 0 && seat < 4 ? answers[seat] : 0; }
  virtual void TakeOverBid(int seat);
  virtual bool CanOutbid(int seat);
  virtual bool MayStock(int seat);
  virtual int FirstBidder();
  virtual bool HasAnswered(int seat);
  virtual int ReservationResult(int seat);
  virtual bool ResolveBidding();
  virtual void SeatGameAndCall(int seat, GameChoice& choice, CalledCard& call);
  virtual bool CallableSuits(int seat, int16_t list[4], int16_t* fallback);
  virtual bool ChooseCall(int seat, CalledCard& call);
  virtual void SetSeatCall(int seat, const CalledCard& call);
  virtual bool SpecialPointsScored() const { return brain_->SpecialPointsScored(); }
  // The bids of a table without a person: when several seats want to play,
  // the first seat (from the leader) that wants a solo takes the bid.
  void ResolveComputerBids();

  // ---- trick play ----
  int TrickLeader() override { return brain_->leader; }
  void SetTrickLeader(int seat) override { brain_->leader = static_cast<int16_t>(seat); }
  int TrickNumber() override { return brain_->trickNumber; }
  int PlayedCardOf(int seat) override { return seat >= 0 && seat < 4 ? brain_->trickCards[seat] : 0; }
  int TricksWon(int seat) override { return seat >= 0 && seat < 4 ? brain_->tricksWon[seat] : -1; }
  bool IsGameOver() override;
  bool ComputerMove(int seat) override;
  // The local player's card: the play-rule code (PlayRuleCode); 1 when the
  // card was played.
  virtual int PlayHumanCard(int card, int seat);
  bool PlayLocalCard(int card, int seat) override { return PlayHumanCard(card, seat) == kPlayAllowed; }
  virtual bool Announce(int kind);
  // The card the computer player would play for the local player now (0
  // when the local player is not to play), chosen on a copy of the brain so
  // that the game is not touched.
  int SuggestCard() override;
  // The game the computer player would choose for the local player's hand
  // (and its call for a Rufspiel), chosen on a copy of the brain; false
  // once the game is settled.
  virtual bool SuggestGame(GameChoice& choice, CalledCard& call);
  // The computer seats' doublings before they play; true when a seat that
  // may still double was asked.
  bool AskComputerAnnouncements();
  void EndOfTrick(bool& partiesChanged) override;
  // One step of the trick after the local player's card: the next seat's
  // computer card; true once the trick is back at its leader.
  bool ContinueTrickStep() override;
  virtual void GiveUp(int seat);
  virtual bool AbandonGame(int seat);

  // ---- the end of the game ----
  virtual void EndGame();
  virtual void FillScoreRow(uint8_t* row, GameScoreRecord& record);
  virtual void BookGameResult(GameScoreRecord& record);
  virtual void AppendScoreRow(GameScoreRecord& record);
  virtual void UndoLastGame();
  virtual void PrepareRedeal(int seat, bool completed);
  bool TargetReached() override;
  bool TimeLimitReached(bool& compulsoryFollow) override;
  virtual void ResetStatistics();
  virtual void CountWonTrick();
  // The statistics probe at the start of a trick: what the computer player
  // would have won for the local player, counted apart from the tricks the
  // local player really won.
  void RecordTrickStatistics() override;
  virtual void CountTrickForStatistics(int seat, int points);
  virtual bool HasPlayedCompulsorySolo(int seat);
  // Leaving the table books nothing.
  virtual bool SettleGiveUp() { return true; }
  // The settlement of the game just booked in rooms mode: in a stake game
  // the person's points of the last row (or the running total with onTotal)
  // times the stake per point move the capital; false when the capital is
  // then used up. Otherwise, at the end of a league or cup session that the
  // person won, amount is paid out.
  virtual bool SettleStake(int seat, int32_t amount, bool onTotal);
  void CountSchafkopfStatistic(int place, int group);
  // The same count into a Schafkopf rules record: one finished series of the
  // group (1, 8, any other code the third group) with the person's place
  // (0..3; any other place counts only the series), while the settings keep
  // statistics.
  static void CountSeriesPlace(const game::Settings* settings, uint8_t* schafkopfRules, int place, int group);
  // Where those counts live in the rules record: three groups of five i32
  // (the series, then the places 0..3).
  static constexpr int kStatSeriesByPlace = 428;

  // ---- for the information windows and the manual deal ----
  // For every card code 1..32 the trick (1..8) in which it fell and the seat
  // that played it; 0 and -1 for a card not played yet.
  void PlayedCardTable(int16_t trick[33], int16_t seat[33]) const;
  // Takes a laid-out deck (32 cards in the first 8 of each seat's 12 places)
  // as the next deal: the dealer becomes the seat before the first leader.
  // False, changing nothing, for a deck that does not hold every card once
  // in those places.
  bool TakeLaidOutDeck(const uint8_t places[doppelkopf::kDeckPlaces], int firstLeader);

  // ---- stored blocks ----
  void WriteBlockB(uint8_t* out) const;
  void ReadBlockB(const uint8_t* in);
  void WriteBlockS(uint8_t* out) const;
  void ReadBlockS(const uint8_t* in);
  void AfterRestore();

  SchafkopfBrain* Brain() const { return brain_.get(); }
  brain::CardBrain* CoreBrain() const override { return brain_.get(); }
  platform::SchafkopfRules Rules() const { return platform::SchafkopfRules(schafRules_); }
  uint8_t* SchafRulesBytes() const { return schafRules_; }
  bool IsComputer(int seat) const { return seat >= 0 && seat < 4 && computerSeats[seat] != 0; }

  // ---- block B ----
  int16_t stateWord = 0;
  GameScoreRecord record;
  int16_t answers[4] = {};
  int16_t reservedB[27] = {};
  // ---- block S ----
  int32_t highestBidder = -1;
  GameChoice declaredChoice;

  // Whether each seat has made its choice in this deal (not stored).
  int16_t chosen[4] = {};

 private:
  bool StatisticsCount() const;
  // A copy of the brain with every record of this deal, for looking ahead
  // without touching the game.
  std::unique_ptr<SchafkopfBrain> CopyBrain() const;
  bool IsSolo() const { return brain_ && brain_->IsSoloGame(); }
  int AnswerCount(int answer) const;
  int NotPassedCount() const;
  uint32_t SeatKind(int seat) const { return brain_->seats[seat & 3].choice.kind; }
  void SetParties(int declarer, int partner);
  void UsaRulesStep();

  uint8_t* schafRules_ = nullptr;
  uint8_t* dokoRules_ = nullptr;
  std::unique_ptr<SchafkopfBrain> brain_;
};

// The brain of the most recently started Schafkopf game (null once that game
// is gone), for the table views.
SchafkopfBrain* CurrentSchafkopfBrain();
// Puts a brain back into that slot: a game started for the competition's
// simulation or a server table leaves the slot to the table's game.
void SetCurrentSchafkopfBrain(SchafkopfBrain* brain);

}  // namespace schafkopf
