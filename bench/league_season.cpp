// league-season: a whole league season (or cup) among computer players,
// simulated headless by the competition object, with the games per second.
//
//   league-season [--mode league|cup] [--players N] [--games G] [--seed S]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/self_play.h"
#include "league/game_server.h"
#include "platform/core/preferences.h"

namespace {

class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  int operator()() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

}  // namespace

int main(int argc, char** argv) {
  std::string mode = "league";
  int players = 18;
  int games = 36;
  uint32_t seed = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--mode") == 0) mode = argv[i + 1];
    else if (std::strcmp(argv[i], "--players") == 0) players = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--games") == 0) games = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seed") == 0) seed = uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
  }
  const bool cup = mode == "cup";
  platform::Preferences prefs;
  prefs.SetDefaults();
  game::SetSelfPlayRules(prefs);
  prefs.SetI16(platform::Preferences::kPlayMode, cup ? league::kModeCup : league::kModeLeague);
  prefs.SetI16(platform::Preferences::kLeaguePlayers, int16_t(players));
  prefs.SetI16(platform::Preferences::kGamesPerPairing, int16_t(games));
  prefs.SetI32(platform::Preferences::kMatchDays, 99);
  league::SetNoticeHook([](int, int, std::string_view) {});
  league::ServerModeFlag = 1;
  Lcg draws(seed), deals(seed * 7 + 1);
  league::LeagueServer server;
  server.SetRandomSource([&] { return draws(); });
  server.SetGameRandomSource([&] { return deals(); });
  server.Start(nullptr, &prefs, nullptr, nullptr, nullptr);
  server.SetGameKind(0);
  server.ResetForMode();
  server.StartCompetition(true);

  const auto start = std::chrono::steady_clock::now();
  long pairings = 0;
  int changes = 0;
  for (; changes < 200; ++changes) {
    const int day = server.matchDay();
    const int participants = server.participants();
    if (server.pairings() != nullptr) pairings += server.pairings()->count();
    server.OnSeatRequest(-2, 4, 0, false);
    if (!cup && server.matchDay() > server.matchDays()) break;
    if (cup && participants <= 3) break;
    if (server.matchDay() == day && server.participants() == participants && server.repechageRunning() == 0) break;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double played = cup ? double(pairings) * games : double(server.pairingCount()) * games;
  std::printf("%s of %d players, %d games per pairing: %d changes, %.0f games in %.2f s, %.0f games/s\n",
              mode.c_str(), players, games, changes + 1, played, seconds, seconds > 0 ? played / seconds : 0.0);
  league::ServerModeFlag = 0;
  return 0;
}
