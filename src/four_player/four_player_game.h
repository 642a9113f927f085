// The common game object of the four-seat card games: the deck of 48
// places, the dealer, the four seats, the trick-step driver, the series
// counters and the score list. Cards in hands, tricks and every decision are
// the computer-player object's, which the concrete game creates.
#pragma once

#include <cstdint>
#include <vector>

#include "game/card_game.h"
#include "game/settings_access.h"

namespace brain {
class CardBrain;
}
namespace platform {
class RecordView;
}

namespace doppelkopf {

inline constexpr int kDeckPlaces = 48;

// The four-player deal's shuffle over the first n of the deck's places: 650
// swaps of two places drawn from the program's random sequence, a drawn empty
// place giving way to the next card place (round the end); a deck without a
// card is left alone.
void ShuffleCardPlaces(uint8_t* deck, int n);

inline constexpr uint8_t kUndealt = 33;
inline constexpr int kBlockABytes = 204;

// The score list of a four-player table: a head and fixed-size rows,
// little-endian, persisted whole. The block keeps room for one row more
// than it holds.
namespace score_list {
inline constexpr int kHeadBytes = 36;
inline constexpr int kRowBytes = 188;
inline constexpr int kFreshBytes = kHeadBytes + kRowBytes;
// Head.
inline constexpr int kCount = 0;      // i32
inline constexpr int kTotals = 4;     // 4 x i32
inline constexpr int kWon = 20;       // 4 x i16
inline constexpr int kLost = 28;      // 4 x i16
// Row.
inline constexpr int kTrump = 0;        // i32
inline constexpr int kKind = 4;         // u32
inline constexpr int kSeatKinds = 8;    // 4 x u8
inline constexpr int kPoints = 12;
inline constexpr int kClearWinner = 14;
inline constexpr int kBock = 16;
inline constexpr int kValues = 18;      // 4 x i16
inline constexpr int kWinners = 26;     // 3 x i16
inline constexpr int kDealer = 32;
inline constexpr int kSeatPoints = 34;  // 4 x i16
inline constexpr int kSpecialCount = 42;
inline constexpr int kSpecials = 44;    // 14 x (seat, kind)
inline constexpr int kSummary = 100;    // 3 x i16
inline constexpr int kLineCount = 106;
inline constexpr int kLines = 108;      // 20 x (kind, value)
}  // namespace score_list

class FourPlayerGame : public game::CardGame {
 public:
  ~FourPlayerGame() override = default;

  // ---- CardGame operations replaced here ----
  virtual void NextDeal(bool repeat);
  void SetSeatKind(int kind, int seat) override;
  void ClearTrick() override;
  // Whether the local seat won the trick on the table (and so leads next).
  bool LocalSeatLeadsNext() override;
  virtual void StartSeries();
  void Shuffle() override;
  void GetDealer(int& seat) override { seat = dealer; }
  void NextDealer() override;
  void GetHand(uint8_t* out, int seat) override;
  bool IsGameOver() override { return TrickNumber() > cardsPerHand; }
  virtual bool PlayLocalCard(int card, int seat) { return true; }
  int LastGameValue() override;
  bool LastGameWon() override;
  virtual void SetNotice(bool flag, int seat);
  void BookResult(int seat, int value) override;
  virtual bool ResetScoreList();

  // ---- operations added here ----
  virtual void InitGame(game::Settings* settings, bool countsStatistics, int cardsPerHand);
  virtual bool TargetReached() { return false; }
  virtual bool TimeLimitReached(bool& compulsoryFollow) {
    compulsoryFollow = false;
    return false;
  }
  virtual void ApplyRules() {}
  virtual void SetComputerSeats(const uint8_t flags[4]);
  virtual bool IsDoppelkopf() const { return true; }
  virtual void ClearReservationState();
  // Sorts the seat's hand for the current game, trumps first.
  virtual void SortHand(int seat);
  virtual int TrickNumber() { return 0; }
  virtual void GetSeatKind(int& out, int seat) { out = seatKinds[seat & 3]; }
  virtual int PlayedCardOf(int seat) { return 0; }
  virtual void GetReSeats(int out[2]) {}
  virtual void LoadHands(int compulsoryCount, bool compulsoryRule) { trickClosed = 1; }
  virtual int TricksWon(int seat) { return -1; }
  virtual void RecordTrickStatistics() {}
  virtual bool ComputerPlays(int seat);
  virtual bool ComputerMove(int seat) { return false; }
  virtual int TakePlayedCard(int seat);
  virtual void RecordThinkingTime(int seat, int milliseconds) {}
  virtual void StartTrick(bool clear);
  // Lets the computer seats before seat 0 play, one seat a call; true when
  // seat 0 is to play. announced: a computer seat announced (or showed that
  // it waits) before its card in this step; rollback: an announcement came
  // with the seat's card, so the table shows it only after the card.
  virtual bool PlayToLocalSeat(bool& announced, bool& rollback);
  bool PlayToLocalSeat() {
    bool announced = false, rollback = false;
    return PlayToLocalSeat(announced, rollback);
  }
  virtual bool ContinueTrickStep() { return false; }
  // After seat 0's card: the next seat plays (one a call); true when the
  // trick is full. The flags as for PlayToLocalSeat.
  bool ContinueTrick(bool& announced, bool& rollback);
  using game::CardGame::ContinueTrick;
  virtual void CloseTrickWithLeader(int seat);
  virtual void EndOfTrick(bool& partiesChanged) {
    trickClosed = 1;
    partiesChanged = false;
  }
  // The cards of the trick before the current one once the game is
  // settled; zeros otherwise.
  virtual void GetLastTrick(int cards[4]);
  virtual void RemoveLastScoreRow();
  virtual void ReplaceScoreList(std::vector<uint8_t> list);
  // The concrete game's computer player, whose card core keeps the hands,
  // the trick and the played tricks; null before the game started.
  virtual brain::CardBrain* CoreBrain() const { return nullptr; }
  // The trick leader (the concrete game's brain keeps it).
  virtual int TrickLeader() { return 0; }
  // Whether the local seat (0) is the one to play into the trick now: its
  // card is not in the trick, and every seat from the trick's leader on
  // has played before it (seat 0 follows seat 3).
  bool LocalSeatToPlay();
  virtual void SetTrickLeader(int seat) {}

  // A deal given from outside (the competition's table): the next NewDeal
  // lays out these 48 places with this dealer instead of shuffling.
  void TakeDeliveredDeal(const uint8_t places[kDeckPlaces], int dealerSeat);
  // A table that plays the competition's deals with its own computer seats
  // is no server-mode table: its game plays every seat.
  bool IsServerMode() override { return playsDeliveredDeals == 0 && game::CardGame::IsServerMode(); }

  bool HasBockRounds() const { return bockGames > 0; }
  // The seat after the dealer, who is asked first.
  int SeatAfterDealer() const { return (dealer + 1) % 4; }
  void SetRoom(int r) { room = static_cast<int16_t>(r); }
  // Brings playSeconds up to date.
  void AddElapsedSeconds();

  // Game block A, 204 bytes.
  void WriteBlockA(uint8_t* out);
  void ReadBlockA(const uint8_t* in);

  // Score list access.
  const std::vector<uint8_t>& ScoreList() const { return scoreList; }
  int RowCount() const;
  int32_t Total(int seat) const;
  int16_t GamesWon(int seat) const;
  int16_t GamesLost(int seat) const;
  const uint8_t* Row(int index) const;

  // ---- fields of game block A ----
  uint8_t savedDeck[kDeckPlaces] = {};
  uint8_t deck[kDeckPlaces] = {};
  uint32_t playSeconds = 0;
  int16_t seatKinds[4] = {};
  int16_t dealer = 0;
  int16_t gameSettled = 0;
  int16_t gamesDealt = 0;
  int16_t trickClosed = 0;
  int16_t lastTrickWinner = -1;
  int16_t lastTrickLeader = -1;
  int16_t solosPlayed[4] = {};
  int16_t bockGames = 0;
  int16_t noticeGiven = 0;
  int16_t noticeSeat = -1;
  int16_t reservedA[3] = {};
  int16_t forcedSolo = 0;
  int16_t poorSeat = -1;
  int16_t povertyCardCount = 0;
  uint8_t povertyFlags[4] = {};  // the poor seat's trumps as given, 0 beyond them
  int16_t povertyTaker = -1;
  int16_t throwInSeat = -1;
  int16_t sauHolder = -1;
  int16_t supersauHolder = -1;
  int16_t waitingForPerson = 0;
  int16_t room = 0;
  int16_t resultSeat = -1;
  int16_t reservedWords[20] = {};

  // ---- fields kept in memory only ----
  int16_t cardsPerHand = 12;
  std::vector<uint8_t> scoreList;
  uint8_t computerSeats[4] = {0, 1, 1, 1};
  uint8_t appendRows = 1;
  uint8_t reservedFlags[2] = {};
  uint8_t gaveUp = 0;
  uint8_t countsStatistics = 0;
  uint8_t resultDelivered = 0;
  uint8_t dealDelivered = 0;
  uint8_t playsDeliveredDeals = 0;

 protected:
  // What the series rules of either game's rule record (hasRules: the
  // record exists) decide alike.
  // A stake game: the series ends by stakes, outside league and cup play.
  template <class Rules>
  bool IsStakeGameUnder(bool hasRules, const Rules& rules) const;
  // The series ends at a seat's target total.
  template <class Rules>
  bool TargetReachedUnder(bool hasRules, const Rules& rules) const;
  // The series' play time is up. With compulsory solos not all played the
  // remaining deals are the compulsory ones (compulsoryFollow, forcedSolo).
  template <class Rules>
  bool TimeLimitReachedUnder(bool hasRules, const Rules& rules, bool& compulsoryFollow);
  // Counts the trick the local seat has just won into the statistics words
  // of the rules record: one trick and its card points, on the soloist's
  // words when the local seat plays the solo, else on the others'.
  void CountWonTrickInto(const platform::RecordView& stats, int tricksSolo, int tricksOther, int pointsSolo,
                         int pointsOther);
  // The seat that must play its compulsory solo in this deal: in a series
  // of a fixed game count, once the deals left are only enough for the
  // compulsory solos still owed, the first seat from the one after the
  // dealer that owes one; -1 otherwise.
  template <class Rules>
  int CompulsorySoloSeatUnder(bool hasRules, const Rules& rules) const;
  // The seat played its compulsory solos (or the rules ask for none).
  template <class Rules>
  bool CompulsorySolosPlayedUnder(bool hasRules, const Rules& rules, int seat) const;

  // What the computer move of the current trick step announced; the game's
  // ComputerMove sets them, the two trick-step drivers hand them out.
  bool stepAnnounced_ = false;
  bool stepRollback_ = false;

  uint8_t* MutableRow(int index);
  void SetRowCount(int n);
  void AddTotal(int seat, int32_t delta);
  void AddWon(int seat, int delta);
  void AddLost(int seat, int delta);
  // Books a game's value into the row (when given) and the totals: the
  // listed winners (seats 0..3; others are skipped) gain v, every other seat
  // loses v, and each seat's games won or lost go up by one. In a game one
  // seat played alone (`triple`) the side of the single player's result
  // counts three times: 3v for the winners when the single player won, -3v
  // for the losers when the single player lost.
  void BookWinnerValues(uint8_t* row, const int16_t winners[3], int v, bool triple, bool singleWon);
  // The winners a row lists, as a flag per seat.
  static void RowWinners(const uint8_t* row, bool isWinner[4]);
  // Grows the list by one row; false when that fails.
  bool AppendRow(const uint8_t* row);
};

template <class Rules>
bool FourPlayerGame::IsStakeGameUnder(bool hasRules, const Rules& rules) const {
  if (!hasRules || rules.EndRule() != 1) return false;
  if (settings_ == nullptr) return true;
  const int mode = game::SettingI16(*settings_, game::pref::kPlayMode);
  return mode != 2 && mode != 8;
}

template <class Rules>
bool FourPlayerGame::TargetReachedUnder(bool hasRules, const Rules& rules) const {
  if (!hasRules || rules.EndRule() != 4) return false;
  for (int s = 0; s < 4; ++s)
    if (Total(s) >= static_cast<int32_t>(rules.TargetPoints())) return true;
  return false;
}

template <class Rules>
bool FourPlayerGame::TimeLimitReachedUnder(bool hasRules, const Rules& rules, bool& compulsoryFollow) {
  forcedSolo = 0;
  compulsoryFollow = false;
  if (!hasRules || rules.TimeLimitRule() == 1) return false;
  AddElapsedSeconds();
  // The minutes compare in the record's own type.
  using Minutes = decltype(rules.TimeLimitMinutes());
  if (static_cast<Minutes>(playSeconds / 60) <= rules.TimeLimitMinutes()) return false;
  if (rules.CompulsorySoloRule()) {
    const int n = rules.CompulsorySoloCount();
    int played = 0;
    for (int16_t p : solosPlayed) played += p < n ? p : n;
    if (4 * n + gamesDealt - played - 1 < rules.GameCount())
      gamesDealt = static_cast<int16_t>(rules.GameCount() - 4 * n + played);
    if (played != 4 * n) {
      forcedSolo = 1;
      compulsoryFollow = true;
    }
  }
  return true;
}

template <class Rules>
int FourPlayerGame::CompulsorySoloSeatUnder(bool hasRules, const Rules& rules) const {
  if (!hasRules || !rules.CompulsorySoloRule() || rules.EndRule() != 8) return -1;
  const int n = rules.CompulsorySoloCount();
  if (n <= 0) return -1;
  int played = 0;
  for (int16_t p : solosPlayed) played += p < n ? p : n;
  if (4 * n + gamesDealt - played - 1 < rules.GameCount()) return -1;
  for (int i = 0; i < 4; ++i) {
    const int s = (SeatAfterDealer() + i) % 4;
    if (solosPlayed[s] < n) return s;
  }
  return -1;
}

template <class Rules>
bool FourPlayerGame::CompulsorySolosPlayedUnder(bool hasRules, const Rules& rules, int seat) const {
  if (!hasRules || !rules.CompulsorySoloRule()) return true;
  return solosPlayed[seat & 3] >= rules.CompulsorySoloCount();
}

}  // namespace doppelkopf
