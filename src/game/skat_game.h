// The model of one Skat table with three seats: the deck and the deal, the
// dealer, the bids, the declared game, Kontra and Re, the score sheet and the
// link to the two computer players (the situation record and the SkatBrain).
// The table view drives it through its virtual operations; the computer
// players read and write the situation record it owns.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "game/card_game.h"
#include "game/skat_bridge.h"
#include "game/skat_codes.h"
#include "platform/core/memory.h"
#include "skat_player/game_value.h"
#include "skat_player/situation.h"
#include "skat_player/situation_primitives.h"

namespace game {

// The 160 bytes of the game that the saved game stores.
inline constexpr int kGameBytesSize = 160;

// Random source with 15-bit results (0..32767). The program uses the
// toolbox's generator; tests inject their own.
using RandomSource = std::function<int()>;

class SkatGame : public CardGame {
 public:
  SkatGame();
  ~SkatGame() override;

  // ---- the CardGame operations in their slots
  bool NewDeal(bool repeat) override;
  void SetDeclarer(int seat, int handCode) override;
  bool AnnounceGame(int card1, int card2, int mask) override;
  void BeginPlay() override {}
  void SetSeatKind(int kind, int seat) override;
  void InitFromPreferences(Settings* settings) override;
  void ResetDeck() override;
  void Shuffle() override;
  void GetDealer(int& seat) override { seat = dealer_; }
  void NextDealer() override;
  int GetDeclarer() override;
  bool DeclarerSaysRe() override;
  bool ComputerSaysKontra(int seat) override;
  bool IsHandGame() override;
  void GetHand(uint8_t* out10, int seat) override;
  void ResetScoreSheet() override;

  // ---- operations SkatGame adds
  // Creates the situation record and the computer player and sets the
  // defaults. False only when the situation record cannot be allocated (the
  // orderly quit is then requested).
  virtual bool Start(Settings* settings, bool countsStatistics);
  virtual void CopyStateTo(SkatGame& other);
  virtual void SetComputerSeats(bool seat0, bool seat1, bool seat2);
  virtual void GetCardsLeft(int16_t out[4]);
  virtual void GetSkat(int16_t& card1, int16_t& card2);
  virtual void GetSkatBytes(uint8_t& card1, uint8_t& card2);
  virtual void GetGameMask(int& mask);
  virtual void AnswerOne(int& value) { value = 1; }

  // ---- auction, skat and declaration
  void EvaluateBids();
  void SuggestDeclaration(int& card1, int& card2, int& mask);
  void AnnounceKontra(int seat);
  bool IsGivenUp();
  void GetSkatCards(int& card1, int& card2);
  void TakeSkat(int card1, int card2);
  // Sorts and counts the declarer's ten playing cards in the work copy (its
  // trumps by the declared game); the skat slots are cleared.
  void CountDeclarerHand();
  void ComputerDeclares(int seat, int card1, int card2);
  void ClearGoneCards();

  // ---- display orders of a seat's hand
  void FetchHand(int seat);
  void SortHandForDisplay(int seat);

  // ---- trick play (skat_play.cpp)
  int TricksPlayed() override;
  bool IsGameOver() override;
  void DeclarerCard(int seat, int flag) override;
  void DefenderCard(int seat, int flag) override;
  bool PlayComputerSeat(int seat) override;
  bool PlayComputerSeatNext(int seat) override;
  void ClearTrick() override;
  bool ContinueTrick(int& flag) override;
  bool PlayHumanCard(int card) override;
  void PlaySeatCard(int card, int seat) override;
  bool LocalSeatLeadsNext() override;
  void EndTrick() override;
  int SuggestCard() override;
  bool ClaimRest(int seat, int flag) override;
  bool FinishByClaim(int seat) override;
  void StoreGameSummary(int ignored, int seat) override;
  // The seat's card in the current trick, deck order (0 = none).
  void GetTrickCard(int seat, int& card);
  void GetLastTrick(int& c0, int& c1, int& c2);
  void StartTrick(bool clear);
  void EndTrickWithLeader(int seat);
  void NoteNullLead(int card);
  void TrickStatisticsProbe();
  // The seat whose card wins the current trick so far (the SkatBrain's rule).
  int CurrentTrickWinner();
  // Whether the seat itself has won a trick of this deal. The situation's
  // took-a-trick flags are kept by side outside Ramsch (declarer,
  // defenders); the SkatBrain counts the tricks of each seat.
  bool SeatTookTrick(int seat) const;

  // ---- scoring, stake settlement and the score sheet (skat_scoring.cpp)
  void CountPoints(bool givenUp, bool keepFlags) override;
  void GameValueOrOverbid() override;
  void ScoreGame(bool givenUp, bool byClaim) override;
  void BookPassedGame() override;
  void AddScoreRow(int seat, int value, int addToRow) override;
  void BookScore(int seat, int value, int addToRow) override;
  int DeclarerGameValue() override;
  int LastGameValue() override;
  bool LastGameWon() override;
  void BookResult(int seat, int value) override;
  void ComputeDeclarerGameValue();
  void SetResultSeat(int seat) { resultSeat_ = static_cast<int16_t>(seat); }
  void RecordGameStatistics(int seat, int value);
  // Undoes the last AddScoreRow exactly (see RemoveLastScoreRow).
  void RemoveLastRow();
  // Puts a stored score sheet in place (a saved game's block). False, and
  // the sheet unchanged, when the size is not 62 + 22 x its row count.
  bool AdoptScoreSheet(const uint8_t* bytes, int32_t size);

  // ---- the bridge to the strong computer player
  void LoadSeatIntoBrain(int seat);
  void LoadWorkIntoBrain(int mode, int seat);
  void ReadBrainDecision(int mode, int seat);
  int ComputeSeatGameValue(int seat);
  void StartPlayInBrain(int card1, int card2);
  // The SkatBrain chooses and plays the seat's card (kinds of the strong
  // players); false when it named none, so that the situation routines play.
  bool BrainMove(int seat, bool asDeclarer);
  static int CoreSeatKind(int playerKind);
  static uint8_t SituationToCoreCard(uint8_t card) { return skat_player::SituationToCoreCard(card); }
  static uint8_t CoreToSituationCard(uint8_t card);

  // ---- card order conversions (deck order <-> situation order)
  // The deck order's suit run (7 8 9 10 B D K A) is the Null order, so
  // both steps are the Null order's.
  static uint8_t CardToSituationOrder(uint8_t card) { return skat_player::FromNullOrder(card); }
  static uint8_t CardToDeckOrder(uint8_t card) { return skat_player::ToNullOrder(card); }

  // Bid value of a packed bid byte under the current "Grand-Ouvert" setting.
  int UnpackBidValue(int packed) const;

  // ---- the 160 saved game bytes
  void WriteGameBytes(uint8_t out[kGameBytesSize]) const;
  void ReadGameBytes(const uint8_t in[kGameBytesSize]);

  // ---- access for the table, the server and the tests
  void SetRandomSource(RandomSource source) {
    random_ = std::move(source);
    ownRandom_ = false;
  }
  // Whether Shift is held (the input latch of the window layers, which this
  // layer cannot read itself); SuggestCard asks it. None: never held.
  void SetShiftHeldQuery(std::function<bool()> query) { shiftHeld_ = std::move(query); }
  // A generator of the game's own, seeded with `state`: the program's 15-bit
  // linear congruential generator (platform/core/random.h) called directly,
  // for seeded self-play and replays that deal many games.
  void SetSeededRandom(uint32_t state) {
    random_ = nullptr;
    ownRandom_ = true;
    randomState_ = state;
  }
  int NextRandom() {
    if (ownRandom_) {
      randomState_ = randomState_ * 1103515245u + 12345u;
      return static_cast<int>((randomState_ >> 16) & 0x7FFF);
    }
    return NextSourceRandom();
  }

  skat_player::SkatSituation& situation() { return *situation_; }
  const skat_player::SkatSituation& situation() const { return *situation_; }
  skat_player::SkatBrain* brain() { return brain_.get(); }
  bool hasSituation() const { return situation_ != nullptr; }

  const std::array<uint8_t, 32>& deck() const { return deck_; }
  std::array<uint8_t, 32>& deck() { return deck_; }
  const std::array<uint8_t, 32>& savedDeck() const { return savedDeck_; }
  // The deck and dealer that the next NewDeal(true) deals again: a deal
  // prepared elsewhere (the self-play seatings give one deal to every
  // seating this way).
  void SetDealToRepeat(const std::array<uint8_t, 32>& deck, int dealer) {
    savedDeck_ = deck;
    dealer_ = static_cast<int16_t>(dealer);
  }
  // The deck a repeated deal starts from (a deal laid out by hand goes here).
  std::array<uint8_t, 32>& savedDeck() { return savedDeck_; }
  int dealer() const { return dealer_; }
  void setDealer(int seat) { dealer_ = static_cast<int16_t>(seat); }
  int bidLimit(int seat) const { return bidLimit_[static_cast<size_t>(seat)]; }
  // The seconds played at this table; stored with a saved game.
  int32_t playSeconds() const { return playSeconds_; }
  void setPlaySeconds(int32_t seconds) { playSeconds_ = seconds; }
  void setBidLimit(int seat, int value) { bidLimit_[static_cast<size_t>(seat)] = static_cast<int16_t>(value); }
  int currentBid() const { return currentBid_; }
  void setCurrentBid(int value) { currentBid_ = static_cast<int16_t>(value); }
  int kontra() const { return kontra_; }
  int re() const { return re_; }
  int kontraSeat() const { return kontraSeat_; }
  int seatStyle(int seat) const { return seatStyle_[static_cast<size_t>(seat)]; }
  int seatKind(int seat) const { return seatKind_[static_cast<size_t>(seat)]; }
  bool isComputerSeat(int seat) const { return computerSeat_[static_cast<size_t>(seat)] != 0; }
  int gameAnnounced() const { return gameAnnounced_; }
  int gameMask() const { return gameMask_; }
  int gamesDealt() const { return gamesDealt_; }
  int lastLeader() const { return lastLeader_; }
  int previousLeader() const { return previousLeader_; }
  int doublingGamesLeft() const { return doublingGamesLeft_; }
  bool declaredInPerson() const { return declaredInPerson_; }
  bool countsStatistics() const { return countsStatistics_ != 0; }
  bool appendRows() const { return appendRows_ != 0; }
  int resultSeat() const { return resultSeat_; }
  platform::Handle scoreSheet() const { return scoreSheet_; }
  const std::array<int16_t, 3>& lastTrick() const { return lastTrick_; }
  int overbidSteps() const { return overbidSteps_; }
  int lastBookedValue() const { return lastBookedValue_; }
  bool finishedByClaim() const { return finishedByClaim_ != 0; }
  bool summaryValid() const { return summaryValid_ != 0; }
  void setKontra(int kontra, int re, int kontraSeat) {
    kontra_ = static_cast<int16_t>(kontra);
    re_ = static_cast<int16_t>(re);
    kontraSeat_ = static_cast<int16_t>(kontraSeat);
  }
  void setDoublingGamesLeft(int n) { doublingGamesLeft_ = static_cast<int16_t>(n); }
  void setGameMask(int mask) { gameMask_ = static_cast<int16_t>(mask); }
  void setAppendRows(bool on) { appendRows_ = on ? 1 : 0; }
  void setSeatStyle(int seat, int style) { seatStyle_[static_cast<size_t>(seat)] = static_cast<int16_t>(style); }
  // Internal faults of the card play reported so far (each kind once per deal).
  int wrongTransfers() const { return wrongTransfers_; }

 protected:
  int16_t SettingOr(int offset, int16_t fallback) const;
  bool RamschSetting() const;
  bool AutomaticRedealWanted();

  // Saved fields, in their stored order.
  std::array<uint8_t, 32> savedDeck_{};
  std::array<uint8_t, 32> deck_{};
  int16_t dealer_ = 0;
  std::array<int16_t, 3> bidLimit_{};
  int16_t currentBid_ = 0;
  int16_t kontra_ = 0;
  int16_t re_ = 0;
  std::array<int16_t, 3> lastTrick_{};
  std::array<int16_t, 3> seatStyle_{};
  int16_t gameAnnounced_ = 0;
  int16_t gameMask_ = 0;
  int16_t gamesDealt_ = 0;
  int16_t lastLeader_ = -1;
  int16_t previousLeader_ = -1;
  int16_t doublingGamesLeft_ = 0;
  int16_t summaryValid_ = 0;
  int16_t summarySeat_ = -1;
  int16_t summaryPointsOut_ = 0;
  int16_t summaryDeclarerPoints_ = 0;
  int16_t summaryFlags_ = 0;
  int16_t summaryNullVariant_ = 0;
  int16_t kontraSeat_ = -1;
  int32_t playSeconds_ = 0;
  int16_t clearedWord_ = 0;
  int16_t overbidSteps_ = 0;
  int16_t resultSeat_ = -1;
  std::array<uint8_t, 34> keptBytes_{};

  // Run-time fields.
  platform::Handle scoreSheet_ = nullptr;
  std::unique_ptr<skat_player::SkatSituation> situation_;
  bridge::BrainPtr brain_{nullptr, nullptr};
  std::array<uint8_t, 3> computerSeat_{0, 1, 1};
  std::array<uint8_t, 3> seatKind_{};
  uint8_t appendRows_ = 1;
  int16_t lastBookedValue_ = 0;
  uint8_t finishedByClaim_ = 0;
  uint8_t countsStatistics_ = 0;
  uint8_t resultDelivered_ = 0;
  bool declaredInPerson_ = false;
  // The master sort switch of the display order: no dialog control, on.
  bool masterSort_ = true;
  RandomSource random_;
  std::function<bool()> shiftHeld_;
  bool ownRandom_ = false;
  uint32_t randomState_ = 0;
  int NextSourceRandom();

  // Trick play.
  void EnterCard(int seat, uint8_t situationCard, uint8_t deckCard, bool remote);
  void ChooseComputerCard(int seat, bool asDeclarer, bool firstFlag);
  void KeepCountsInStep(skat_player::SkatSeatRecord& work, const skat_player::SkatSeatRecord& seatRecord,
                        uint8_t card);
  void NoteCardInBrain(int seat, uint8_t situationCard, const char* faultTag);
  void CountTrickStatistics(int winner, int points, int base);
  void SaveBrain();
  void RestoreBrain();
  bridge::BrainPtr scratchBrain_{nullptr, nullptr};  // BrainMove's state before its choice
  bridge::BrainPtr probeBrain_{nullptr, nullptr};    // suggestion and statistics probe
  int wrongTransfers_ = 0;
  // The head of the score sheet before the last row, for an exact undo.
  std::array<uint8_t, 40> headBeforeLastRow_{};
  int32_t rowsAtHeadSnapshot_ = -1;
};

}  // namespace game
