#include "league/game_server.h"

#include "platform/core/preferences.h"
#include "platform/core/byte_record.h"

namespace league {

GameServer* ServerInstance = nullptr;

namespace {
constexpr int kPrefPlayMode = 1560;
constexpr int kPrefLeaguePlayers = 1592;
constexpr int kPrefGamesPerPairing = 1594;
constexpr int kPrefMatchDays = 1604;
constexpr int kPrefSecondCounting = 1600;
constexpr int kPrefSeriesEnd = 1612;
constexpr int kPrefLowerLimit = 1616;
constexpr int kPrefGameLimit = 1620;
constexpr int kPrefTarget = 1624;

// Score sheet head: i32 row count, i32[3] first totals, i16[3] won,
// i16[3] lost, i32[3] second totals.
constexpr int kSheetRows = 0;
constexpr int kSheetTotals = 4;
constexpr int kSheetSecondTotals = 28;
constexpr int kSheetHead = 40;
}  // namespace

GameServer::~GameServer() {
  if (players_ != nullptr) platform::DisposeHandle(players_);
  if (ServerInstance == this) ServerInstance = nullptr;
}

void GameServer::Init(game::SkatGame* skatGame, game::Settings* settings, void* window) {
  skatGame_ = skatGame;
  settings_ = settings;
  window_ = window;
  registrationClosed_ = 0;
  matchDay_ = 1;
  matchDays_ = 1;
  clientLimit_ = 1;
  ownSeat_ = -1;
  infoValue_ = 0;
  participants_ = 0;
  mode_ = settings_ != nullptr ? settings_->I16(kPrefPlayMode) : static_cast<int16_t>(kModeSingle);
  if (mode_ == kModeLearning) mode_ = kModeSingle;
  gamesPerPairing_ = settings_ != nullptr ? settings_->I16(kPrefGamesPerPairing) : 0;
  if (players_ == nullptr) players_ = platform::NewHandle(4);
}

void GameServer::ClearPlayers() {
  if (players_ == nullptr) return;
  platform::Handle resized = platform::SetHandleSize(players_, 4);
  if (resized != nullptr) players_ = resized;
  platform::StoreI16(players_, 0, 0);
  platform::StoreI16(players_, 2, 0);
}

void GameServer::ResetForMode() {
  matchDay_ = 1;
  pairingFinished_ = false;
  if (settings_ != nullptr) {
    matchDays_ = settings_->I16(kPrefMatchDays);
    participants_ = settings_->I16(kPrefLeaguePlayers);
    gamesPerPairing_ = settings_->I16(kPrefGamesPerPairing);
    mode_ = settings_->I16(kPrefPlayMode);
  }
  switch (mode_) {
    case kModeSingle:
      clientLimit_ = 3;
      matchDays_ = 1;
      break;
    case kModeLeague: {
      clientLimit_ = participants_;
      int tables = 0;
      matchDays_ = static_cast<int16_t>(CountMatchDays(participants_, tables));
      break;
    }
    case kModeCup:
      clientLimit_ = participants_;
      matchDay_ = 1;
      break;
    default:
      clientLimit_ = 1;
      break;
  }
}

void GameServer::Shutdown() {
  infoValue_ = 0;
  registrationClosed_ = 0;
}

void GameServer::CloseAllTables() {
  ownSeat_ = -1;
  window_ = nullptr;
}

bool GameServer::IsSessionOver(platform::Handle scoreSheet) {
  if (mode_ != kModeSingle || settings_ == nullptr || scoreSheet == nullptr) return false;
  if (platform::GetHandleSize(scoreSheet) < kSheetHead) return false;
  const bool second = settings_->I32(kPrefSecondCounting) != 0;
  auto total = [&](int seat) {
    return platform::LoadI32(scoreSheet, static_cast<size_t>((second ? kSheetSecondTotals : kSheetTotals) + 4 * seat));
  };
  switch (settings_->I32(kPrefSeriesEnd)) {
    case 2: {
      const int32_t limit = settings_->I32(kPrefLowerLimit);
      for (int s = 0; s < 3; ++s) {
        if (limit >= total(s)) return true;
      }
      return false;
    }
    case 4: {
      const int32_t target = settings_->I32(kPrefTarget);
      for (int s = 0; s < 3; ++s) {
        if (total(s) >= target) return true;
      }
      return false;
    }
    case 8:
      return platform::LoadI32(scoreSheet, kSheetRows) >= settings_->I32(kPrefGameLimit);
    default:
      return false;
  }
}

void GameServer::SetSessionInfo(int32_t value, int16_t word) {
  infoValue_ = value;
  infoWord_ = word;
}

void GameServer::StartCompetition(bool on) { registrationClosed_ = 1; }
void GameServer::CollectTableResults() {}
bool GameServer::CloseFinishedTables() { return false; }
void GameServer::Idle() {}

bool GameServer::ConnectWindow(void* window, bool force) {
  if (window == nullptr) ownSeat_ = -1;
  window_ = window;
  return true;
}

void GameServer::DealTables(int first) {}
void GameServer::StartFreeTables(int player) {}
void GameServer::OnServerMessage(int kind, const char* data) {}
platform::Handle GameServer::RequestCupTable(int extra) { return nullptr; }
platform::Handle GameServer::RequestMatchDayTable(int matchDay) { return nullptr; }
platform::Handle GameServer::RequestPlayers() { return nullptr; }
platform::Handle GameServer::RequestScoreSheet() { return nullptr; }
platform::Handle GameServer::RequestServerRules() { return nullptr; }
platform::Handle GameServer::RequestStandings() { return nullptr; }
void GameServer::SendBid(int seat, int value) {}
void GameServer::SendBidNextValue(int seat) {}
void GameServer::SendBidPass(int seat, int flag) {}
void GameServer::SendCardPlayed(int card) {}
void GameServer::SendGameDeclaration(int mask, int card1, int card2) {}
void GameServer::SendGiveUp(int flag) {}
void GameServer::SendReadyForNextGame() {}
void GameServer::SendSeatRequest(int kind, int data) {}
void GameServer::SendTrickSeen() {}

GameServer* CreateGameServer(game::SkatGame* skatGame, game::Settings* settings) {
  auto* server = new GameServer();
  ServerInstance = server;
  server->Init(skatGame, settings, nullptr);
  return server;
}

void RankThreeValues(const int32_t values[3], uint8_t ranks[3]) {
  for (int i = 0; i < 3; ++i) {
    int rank = 0;
    for (int j = 0; j < 3; ++j) {
      if (j == i) continue;
      if (values[i] > values[j] || (values[i] == values[j] && i < j)) ++rank;
    }
    ranks[i] = static_cast<uint8_t>(rank);
  }
}

int CountMatchDays(int players, int& tables) {
  if (players <= 2) {
    tables = 0;
    return 0;
  }
  tables = players * (players - 1) * (players - 2) / 6;
  return tables / (players / 3);
}

}  // namespace league
