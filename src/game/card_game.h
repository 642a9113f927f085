// The abstract base of every game object. It fixes the order of the 57
// operations that all card games share, so that the table views, the game
// document and the server mode can drive any game through the same
// operations, and gives each an empty default. It implements only the link to
// the settings record, the seat names, the window title and two mode tests.
#pragma once

#include <cstdint>
#include <string>

#include "game/settings_access.h"

namespace game {

// Program-wide flag set by the remote-seat code while a network table is
// connected and cleared when the connection ends or the table closes.
extern uint8_t NetworkTableFlag;

// Program-wide: the local player sits at a table of the competition server.
extern uint8_t ServerTableActive;

inline constexpr int kNameFieldSize = 256;
inline constexpr int kNamedSeats = 6;

class CardGame {
 public:
  CardGame() = default;
  CardGame(const CardGame&) = delete;
  CardGame& operator=(const CardGame&) = delete;

  // Root operations.
  virtual void Initialize() {}
  virtual ~CardGame() = default;
  virtual void Ignore() {}

  // Keeps the settings link and clears the clock mark.
  virtual void Init(Settings* settings);
  // Copies the seat's whole 256-byte name field into `out` (seats 0..5); a
  // seat above 5 raises the internal alert and leaves `out` untouched.
  virtual void GetPlayerName(char* out, int seat);
  virtual void GetPlayerNameC(char* out, int seat);
  // Store a name: length-prefixed, or terminated text.
  virtual void SetPlayerNameP(const uint8_t* name, int seat);
  virtual void SetPlayerName(const char* name, int seat);
  virtual void GetTitle(std::string& out);
  virtual bool IsStakeGame();

  virtual bool NewDeal(bool repeat) { return true; }
  virtual void SetDeclarer(int seat, int handCode) {}
  virtual bool AnnounceGame(int card1, int card2, int mask) { return false; }
  virtual void BeginPlay() {}
  virtual void SetSeatKind(int kind, int seat) {}
  virtual void InitFromPreferences(Settings* settings) {}
  virtual void ResetDeck() {}
  virtual void Shuffle() {}
  virtual void GetDealer(int& seat) {}
  virtual void NextDealer() {}
  virtual int UnusedAnswerZero() { return 0; }
  virtual void UnusedDoNothing() {}
  virtual int GetDeclarer() { return 0; }
  virtual bool DeclarerSaysRe() { return false; }
  virtual bool ComputerSaysKontra(int seat) { return false; }
  virtual bool IsHandGame() { return false; }
  virtual void GetHand(uint8_t* out10, int seat) {}
  virtual int TricksPlayed() { return -1; }
  virtual bool IsGameOver() { return false; }
  virtual void DeclarerCard(int seat, int flag) {}
  virtual void DefenderCard(int seat, int flag) {}
  virtual bool PlayComputerSeat(int seat) { return false; }
  virtual bool PlayComputerSeatNext(int seat) { return false; }
  // True while a network table is connected, the settings' server mode is
  // on, or the local player sits at a table of the competition server.
  virtual bool IsServerMode();
  virtual void ClearTrick() {}
  virtual bool ContinueTrick(int& flag) {
    flag = 0;
    return true;
  }
  virtual bool PlayHumanCard(int card) { return false; }
  virtual int UnusedAnswerZero2() { return 0; }
  virtual void PlaySeatCard(int card, int seat) {}
  virtual bool LocalSeatLeadsNext() { return false; }
  virtual void EndTrick() {}
  virtual int SuggestCard() { return -1; }
  virtual bool UnusedAnswerFalse() { return false; }
  virtual int LastGameValue() { return -1; }
  virtual bool LastGameWon() { return false; }
  virtual bool ClaimRest(int seat, int flag) { return false; }
  virtual bool FinishByClaim(int seat) { return false; }
  virtual void StoreGameSummary(int ignored, int seat) {}
  virtual void BookResult(int seat, int value) {}
  virtual void CountPoints(bool givenUp, bool keepFlags) {}
  virtual void GameValueOrOverbid() {}
  virtual void ScoreGame(bool givenUp, bool byClaim) {}
  virtual void BookPassedGame() {}
  virtual void ResetScoreSheet() {}
  virtual void AddScoreRow(int seat, int value, int addToRow) {}
  virtual void BookScore(int seat, int value, int addToRow) {}
  virtual int DeclarerGameValue() { return -1; }

  Settings* settings() const { return settings_; }
  int32_t clockMark() const { return clockMark_; }
  void setClockMark(int32_t mark) { clockMark_ = mark; }

 protected:
  Settings* settings_ = nullptr;
  int32_t clockMark_ = 0;
};

}  // namespace game
