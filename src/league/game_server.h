// The competition object: the server of every table of the current
// competition (the single table of three in normal play, the tables of a
// league match day or a cup round). This class carries the operations the
// table, the frame and the saved game call; the competition's own working
// (pairings, match days, standings, simulation) fills them in later. Until
// then the Skat game runs outside server mode and these operations keep the
// object's state without playing any table.
#pragma once

#include <cstdint>

#include "game/settings_access.h"
#include "platform/core/memory.h"

namespace game {
class SkatGame;
}

namespace league {

// Play modes of the competition.
enum : int16_t { kModeSingle = 1, kModeLeague = 2, kModeLearning = 4, kModeCup = 8 };

class GameServer {
 public:
  GameServer() = default;
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;
  virtual ~GameServer();

  // Keeps the game, the settings and the window; mode from the settings
  // (learning is kept as normal play); empty lists.
  virtual void Init(game::SkatGame* skatGame, game::Settings* settings, void* window);

  virtual void ClearPlayers();
  virtual void ResetForMode();
  virtual void Shutdown();
  virtual void CloseAllTables();
  // True when the series of three-person play has ended by the settings'
  // end rule, on the table's score sheet.
  virtual bool IsSessionOver(platform::Handle scoreSheet);
  virtual void SetSessionInfo(int32_t value, int16_t word);
  virtual void StartCompetition(bool on);
  virtual void CollectTableResults();
  virtual bool CloseFinishedTables();
  virtual void Idle();
  virtual bool ConnectWindow(void* window, bool force);
  virtual void DealTables(int first);
  virtual void StartFreeTables(int player);
  virtual void OnServerMessage(int kind, const char* data);
  virtual platform::Handle RequestCupTable(int extra);
  virtual platform::Handle RequestMatchDayTable(int matchDay);
  virtual platform::Handle RequestPlayers();
  virtual platform::Handle RequestScoreSheet();
  virtual platform::Handle RequestServerRules();
  virtual platform::Handle RequestStandings();

  // The own seat's actions; the competition answers them itself.
  virtual void SendBid(int seat, int value);
  virtual void SendBidNextValue(int seat);
  virtual void SendBidPass(int seat, int flag);
  virtual void SendCardPlayed(int card);
  virtual void SendGameDeclaration(int mask, int card1, int card2);
  virtual void SendGiveUp(int flag);
  virtual void SendReadyForNextGame();
  virtual void SendSeatRequest(int kind, int data);
  virtual void SendTrickSeen();
  // The operation called when a league or cup is left: answers the object.
  virtual GameServer* LeaveCompetition() { return this; }

  // Fields the table reads.
  int16_t mode() const { return mode_; }
  void setMode(int16_t mode) { mode_ = mode; }
  int16_t matchDay() const { return matchDay_; }
  int16_t matchDays() const { return matchDays_; }
  int16_t gamesPerPairing() const { return gamesPerPairing_; }
  bool pairingFinished() const { return pairingFinished_; }
  int16_t ownSeat() const { return ownSeat_; }
  void* window() const { return window_; }
  int16_t registrationClosed() const { return registrationClosed_; }
  int32_t infoValue() const { return infoValue_; }
  int16_t infoWord() const { return infoWord_; }
  int16_t clientLimit() const { return clientLimit_; }

 protected:
  game::SkatGame* skatGame_ = nullptr;
  game::Settings* settings_ = nullptr;
  void* window_ = nullptr;
  int16_t mode_ = kModeSingle;
  int16_t matchDay_ = 1;
  int16_t matchDays_ = 1;
  int16_t gamesPerPairing_ = 0;
  int16_t participants_ = 0;
  int16_t clientLimit_ = 1;
  int16_t registrationClosed_ = 0;
  int16_t ownSeat_ = -1;
  int32_t infoValue_ = 0;
  int16_t infoWord_ = 0;
  bool pairingFinished_ = false;
  platform::Handle players_ = nullptr;
};

// The program-wide competition object.
extern GameServer* ServerInstance;

// Creates the competition object, stores it in `ServerInstance` before
// starting it, then starts it with the game and the settings.
GameServer* CreateGameServer(game::SkatGame* skatGame, game::Settings* settings);

// out[i] = 2 for the largest of three values, 1 for the middle, 0 for the
// smallest (ties rank the earlier value higher).
void RankThreeValues(const int32_t values[3], uint8_t ranks[3]);

// Match days of a league of that many players; `tables` receives the number
// of three-player combinations.
int CountMatchDays(int players, int& tables);

}  // namespace league
