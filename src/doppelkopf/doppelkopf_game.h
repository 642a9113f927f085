// The game object of a Doppelkopf table: the deal of the 48-card (or
// 40-card) deck, the reservation phase, trick play with announcements, the
// end of the game with its score row, Bock games, stakes and statistics.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "four_player/four_player_game.h"
#include "doppelkopf/doppelkopf_brain.h"
#include "platform/core/rule_records.h"

namespace doppelkopf {

inline constexpr int kBlockBBytes = 164;

// stateWord values of the reservation dialogue.
enum ReservationState : int16_t {
  kStateStart = 0,
  kStateAskReservation = 1,
  kStateCompulsoryQuestion = 2,
  kStateLustQuestion = 4,
  kStateSettled = 16,
  kStatePoverty = 32,
  kStateThrowIn = 64,
  kStateNameReservation = 128,
};

// Answers of the reservation dialogue.
enum ReservationAnswerCode : int16_t { kAnswerNone = 0, kAnswerReservation = 1, kAnswerYes = 2, kAnswerNo = 3 };

class DoppelkopfGame : public FourPlayerGame {
 public:
  DoppelkopfGame() = default;
  ~DoppelkopfGame() override;

  // ---- operations filled here ----
  bool IsStakeGame() override;
  bool NewDeal(bool repeat) override;
  int TrickLeader() override;
  void SetTrickLeader(int seat) override;
  bool IsGameOver() override;
  virtual bool CheckCompulsorySolo(int& seat);
  virtual void GiveUp(int seat);
  virtual bool AbandonGame(int seat, bool asSolo);
  virtual void EndGame();
  bool TargetReached() override;
  bool TimeLimitReached(bool& compulsoryFollow) override;
  void ApplyRules() override;
  void SetComputerSeats(const uint8_t flags[4]) override;
  int TrickNumber() override;
  int PlayedCardOf(int seat) override;
  void GetReSeats(int out[2]) override;
  void LoadHands(int compulsoryCount, bool compulsoryRule) override;
  virtual void SeatGameChoice(int seat, GameChoice& out);
  virtual bool Announce(int kind);
  virtual void ResolveReservations();
  int TricksWon(int seat) override;
  virtual void GetSeatCardCounts(int out[4]);
  bool ComputerMove(int seat) override;
  void RecordThinkingTime(int seat, int milliseconds) override;
  bool ContinueTrickStep() override;
  void EndOfTrick(bool& partiesChanged) override;
  virtual void UndoLastGame();

  // ---- operations added here ----
  virtual void Start(game::Settings* settings, uint8_t* rules, bool countsStatistics, bool makeBrain);
  virtual void PrepareBrain();
  virtual void SetReservationAnswer(int seat, int answer);
  virtual int ReservationAnswer(int seat);
  virtual bool WillTakePoverty(int seat, int count);
  virtual int CountReservations();
  virtual int ReservationResult(int seat);
  virtual void FindPovertyTaker(int& seat);
  virtual void SetPovertyTaker(int seat);
  virtual bool MayDeclarePoverty(int seat);
  virtual void ExchangePovertyCards(Card* cards, int& taker);
  virtual bool HasAnswered(int seat);
  virtual uint32_t AskReservation(int seat);
  virtual void SetLocalGameChoice(const GameChoice& choice);
  virtual bool AnnouncedThisTrick(int seat);

  // ---- announcements ----
  // The next kind the seat may announce (for the announcement button): false
  // and -1 when none. A kind the seat's side has already made is passed
  // over for the next one the seat may still make.
  virtual bool NextPossibleAnnouncement(int seat, int& kind);
  // The last two announcements were made in one trick by partners.
  virtual bool AnnouncedTogether();
  // Asks the computer seats from the trick's leader on (skipping skipSeat)
  // whether one announces now; text gets the announcement line to show
  // ("Re", "Re, keine 90", ...), empty when nobody announced.
  virtual void AskComputerAnnouncements(std::string& text, int skipSeat);
  // The timer's look at a person who thinks before the card: answers
  // whether a hesitation was seen; announced is set when a computer seat
  // announced in answer to it.
  virtual bool PollAnnouncementTiming(bool& announced);
  virtual void SetSauHolder(int seat);
  virtual void SetSupersauHolder(int seat);
  // Whether the seat may announce the Sau now (code 8: on request, even
  // when the computer would not).
  virtual bool MayAnnounceSau(int seat, int code);
  // Whether the seat may announce the Supersau with the card; first is set
  // when the Sau has to be announced before it.
  virtual bool MayAnnounceSupersau(int seat, int card, bool& first);
  // The announcement lines of the last computer turn: before its card and
  // after it (the classes with announcement options).
  const std::string& AnnouncementLine(int which) const { return announcementLines_[which & 1]; }
  // The seat of the latest announcement, -1 none.
  int LatestAnnouncingSeat() const;
  // A computer seat shows the waiting signal (it hesitates before its card).
  bool SeatWaits(int seat) const { return seat >= 0 && seat < 4 && waitSignal_[seat]; }
  // The announcement the computer player would make now for the local
  // seat (kind -1 for none) and, for a seat of kind 10 or above, the tell
  // value it carries (the moment code of a Re or Kontra, the answer code
  // of a keine 90). The brain is left as it was.
  virtual bool SuggestAnnouncement(int& kind, int& tell);
  // The card the computer would play for seat 0 now (0 none) with the
  // announcement it would make (kind -1 none) and its tell value as for
  // SuggestAnnouncement; the game is left exactly as it was.
  virtual int SuggestCard(int& kind, int& tell);
  virtual void CountWonTrick();
  virtual int PlayHumanCard(int card, int seat, bool secondCopy);
  virtual void PrepareRedeal(int seat, bool completed);
  virtual void FillScoreRow(uint8_t* row, GameScoreRecord& record);
  virtual void BookGameResult(GameScoreRecord& record);
  virtual void AppendScoreRow(GameScoreRecord& record);
  virtual void ResetStatistics();
  virtual bool HoldsBothKreuzDamen(int seat);
  virtual bool HasPlayedCompulsorySolo(int seat);

  // ---- the person as the poverty's taker ----
  // The cards the poor seat hands over (its trumps, topped up with its
  // lowest plain cards to povertyCardCount, at most four), highest first;
  // the count.
  int PovertyGivenCards(Card out[4]);
  // The person has taken the poverty and chosen the cards to give back
  // (`returned`, povertyCardCount of them, from the own hand or among the
  // received cards): the poor seat gets them in place of the cards it
  // handed over, the taker keeps its hand plus the received cards minus the
  // returned ones. False, changing nothing, when the choice does not fit
  // (wrong count, or a card neither held nor received).
  bool ExchangeChosenPovertyCards(const Card* returned, int count);

  // ---- stakes and statistics (stakes_statistics.cpp) ----
  // Moves the stake of the last game (onTotal: of seat 0's running total)
  // between the table and the capital in the rooms mode; in a competition
  // the prize `amount` once the series is over and seat 0 came first. False
  // when the capital has fallen below zero.
  virtual bool SettleStake(int seat, int32_t amount, bool onTotal);
  // The settlement when the local player leaves the table in table phase
  // `phase` of room `room`.
  virtual bool SettleGiveUp(int seat, int phase, int room, int32_t amount);
  // The statistics probe at the start of a trick: the trick the computer
  // would play for every seat, counted for seat 0, and then taken back.
  void RecordTrickStatistics() override;
  virtual void CountTrickForStatistics(int seat);

  // Takes a laid-out deck (each seat's cards in its 12 deck places, 12
  // cards a hand, or 10 without nines) as the next deal: the dealer becomes
  // the seat before the first leader. False, changing nothing, for a deck
  // that does not hold every card of the game's deck twice, or a hand with
  // another number of cards.
  bool TakeLaidOutDeck(const uint8_t places[kDeckPlaces], int firstLeader);

  // Game block B, 164 bytes.
  void WriteBlockB(uint8_t* out) const;
  void ReadBlockB(const uint8_t* in);

  // After stored state was put back: the working state that is not stored
  // is derived from what is.
  void AfterRestore();

  DoppelkopfBrain* Brain() const { return brain_.get(); }
  brain::CardBrain* CoreBrain() const override { return brain_.get(); }
  platform::DoppelkopfRules Rules() const { return platform::DoppelkopfRules(rules_); }
  uint8_t* RulesBytes() const { return rules_; }

  // ---- fields of game block B ----
  int16_t stateWord = 0;
  GameScoreRecord record;
  int16_t answers[4] = {};
  int16_t reservedB[27] = {};

  // Whether each seat has made its choice in this deal.
  int16_t chosen[4] = {};

 private:
  bool IsComputer(int seat) const { return seat >= 0 && seat < 4 && computerSeats[seat] != 0; }
  uint32_t SeatKindBits(int seat) const;
  void EvaluateComputerReservations();
  bool StatisticsCount() const;
  bool IsSolo() const;

  void SyncComputerFlags();
  std::string AnnouncementsSince(int count) const;
  // Runs `body` with the computer seats given, then puts back everything
  // the computer's cards changed (the statistics probe, the suggestion).
  void RunProbe(const uint8_t seats[4], const std::function<void()>& body);

  uint8_t* rules_ = nullptr;
  std::unique_ptr<DoppelkopfBrain> brain_;
  std::string announcementLines_[2];
  bool waitSignal_[4] = {};
};

// The competition's answer whether the series on a four-player score list is
// over (game kind 1 Doppelkopf, 2 Schafkopf). The competition object
// installs it; without one the series is never over by it.
using SessionOverCheck = std::function<bool(const std::vector<uint8_t>& scoreList, int gameKind)>;
void SetSessionOverCheck(SessionOverCheck check);
bool SessionOverFor(const std::vector<uint8_t>& scoreList, int gameKind);

// Counts a finished series into the series statistics: seatsByPlace holds
// the four seats ordered by their final totals (highest first); the place of
// `seat` (0..3, -1 when absent) is counted in the group of `group` (1, 8, any
// other code the third group). Doppelkopf counts in its rules record; the
// Schafkopf game hands its own counter. Only while the settings keep
// statistics. Answers the place of `seat`.
using SeriesPlaceCounter = std::function<void(int place, int group)>;
int RecordGameStatistics(const game::Settings* settings, uint8_t* doppelkopfRules, const int seatsByPlace[4], int seat,
                         int group, bool doppelkopf, const SeriesPlaceCounter& schafkopfCounter = {});
// Counts one finished series of the group into a Doppelkopf rules record,
// with the person's place (0..3; any other place counts only the series).
// Only while the settings keep statistics.
void CountSeriesPlace(const game::Settings* settings, uint8_t* doppelkopfRules, int place, int group);

// The brain of the most recently started Doppelkopf game (null when that
// game is gone), for the table views.
DoppelkopfRulesBrain* CurrentDoppelkopfBrain();
// Puts a brain back into that slot: a game made behind the table's back (the
// competition's simulation) leaves the slot to the table's game.
void SetCurrentDoppelkopfBrain(DoppelkopfRulesBrain* brain);

}  // namespace doppelkopf
