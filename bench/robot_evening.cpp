// robot-evening: the robot guest plays a long evening in the real program
// (headless, on the virtual clock) through the program's own controls: a
// whole league season with more participants, or a whole cup, from the
// reception to the competition's end. Prints the games and pairings the
// guest played, its actions, the virtual time, and wall and CPU time.
//
//   robot-evening [--mode league|cup] [--players N] [--size N] [--games G]
//                 [--seed S] [--room R] [--kind skat|doko|schaf] [--rooms-off]
//                 [--careful]
//
// --careful  at the four-seat tables the guest answers plainly and plays
//            the card the table's computer player would play for it
// --players  the league's or cup's participants (the settings' word)
// --size     "Spieler:" of a league (defaults to --players), "Spieltage:"
//            (the rounds) of a cup
// --games    "Spiele pro Paarung:" (4 at least)
//
// Exit status 1 when the guest's watchdog or a check failed; the failure
// names the window, the phase and what was enabled.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_clock.h"
#include "host/headless/headless.h"
#include "league/game_server.h"
#include "platform/core/preferences.h"
#include "robot_guest.h"
#include "ui/table_view.h"

namespace {

struct Args {
  std::string mode = "league";
  int players = 12;
  int size = 0;
  int games = 4;
  uint32_t seed = 1;
  int room = 4;
  int kind = 0;
  bool rooms = true;
  bool careful = false;
};

bool Parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    auto number = [&](auto& out) {
      if (v == nullptr) return false;
      out = static_cast<std::remove_reference_t<decltype(out)>>(std::strtol(v, nullptr, 10));
      ++i;
      return true;
    };
    if (k == "--mode" && v != nullptr) {
      a.mode = v;
      ++i;
    } else if (k == "--kind" && v != nullptr) {
      a.kind = std::strcmp(v, "doko") == 0 ? 1 : std::strcmp(v, "schaf") == 0 ? 2 : 0;
      ++i;
    } else if (k == "--rooms-off") {
      a.rooms = false;
    } else if (k == "--careful") {
      a.careful = true;
    } else if (!((k == "--players" && number(a.players)) || (k == "--size" && number(a.size)) ||
                 (k == "--games" && number(a.games)) || (k == "--seed" && number(a.seed)) ||
                 (k == "--room" && number(a.room)))) {
      std::fprintf(stderr, "unknown or incomplete argument %s\n", k.c_str());
      return false;
    }
  }
  if (a.mode != "league" && a.mode != "cup") return false;
  if (a.size <= 0) a.size = a.mode == "league" ? a.players : 3;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!Parse(argc, argv, a)) {
    std::fprintf(stderr,
                 "usage: robot-evening [--mode league|cup] [--players N] [--size N] [--games G] [--seed S] "
                 "[--room R] [--kind skat|doko|schaf] [--rooms-off] [--careful]\n");
    return 2;
  }
#ifdef SKAT_BUILD_DIR
  // The card designs and pictures of the build (the tests get them from ctest).
  setenv("SKAT_BINARY_DIR", SKAT_BUILD_DIR, 0);
#endif
  const bool cup = a.mode == "cup";
  robot::Options o;
  o.seed = a.seed;
  o.rooms = a.rooms;
  o.gameKind = a.kind;
  o.carefulFourSeatPlay = a.careful;
  o.capital = 5000000.0;
  o.limitMs = 48u * 60 * 60 * 1000;
  const int players = a.players;
  o.settings = [players](platform::Preferences& s) { s.SetI16(platform::Preferences::kLeaguePlayers, int16_t(players)); };
  std::printf("mode: %s\nkind: %d\nplayers: %d\nsize: %d\ngames_per_pairing: %d\nseed: %u\n", a.mode.c_str(),
              a.kind, a.players, a.size, a.games, a.seed);

  const bench::Clock clock;
  robot::Guest guest(o);
  if (!guest.Start()) {
    std::fprintf(stderr, "the program did not start: %s\n", guest.failure().c_str());
    return 1;
  }
  guest.WantRoom({.room = a.room, .mode = cup ? 8 : 2, .size = a.size, .games = a.games});
  guest.LookAtResults(true);
  bool ok = guest.RunUntil([&] { return guest.inCompetition(); }, "the competition's table") &&
            guest.RunUntil([&] { return guest.seasonOver(); }, "the competition's end");
  int matchDays = 0;
  if (league::ServerInstance != nullptr) matchDays = league::ServerInstance->matchDay();
  if (ok && a.rooms) {
    ok = guest.RunUntil([&] { return guest.phase() == ui::kPhaseReception; }, "the reception");
  }
  const double wall = clock.WallSeconds();
  const double cpu = clock.CpuSeconds();
  std::printf("finished: %s\n", ok ? "yes" : "no");
  std::printf("match_days_or_rounds: %d\n", matchDays);
  std::printf("games_seen: %d\npairings_asked: %d\nresult_looks: %d\nactions: %d\n", guest.gamesSeen(),
              guest.pairingsSeen(), guest.resultLooks(), guest.actions());
  std::printf("virtual_seconds: %.1f\n", guest.backend().NowMs() / 1000.0);
  std::printf("capital: %.2f\n", guest.capital());
  bench::PrintRates("", "game", guest.gamesSeen(), wall, cpu);
  if (!ok) {
    std::fprintf(stderr, "%s\n", guest.failure().c_str());
    return 1;
  }
  return 0;
}
