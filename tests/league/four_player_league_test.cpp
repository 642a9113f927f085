// The competition for the four-seat games: four-player match days, the
// strengths of the computer participants, the ranking of four seats, the
// end of a four-player series, and a Doppelkopf league round played out by
// simulation and booked into the standings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "doppelkopf/doppelkopf_game.h"
#include "doppelkopf/headless_deal.h"
#include "league/four_player_simulation.h"
#include "league_fixture.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"

namespace league {
namespace {

using platform::DoppelkopfRules;
using testing::LeagueFixture;
namespace sl = doppelkopf::score_list;

// A competition of Doppelkopf among computer participants.
struct DoppelkopfLeague : LeagueFixture {
  std::vector<uint8_t> rules = std::vector<uint8_t>(DoppelkopfRules::kSize, 0);
  explicit DoppelkopfLeague(int16_t mode, int participants = 8, int games = 4, uint32_t seed = 5)
      : LeagueFixture(mode, participants, games, seed) {
    DoppelkopfRules::SetDefaults(rules.data());
    server->Start(nullptr, &prefs, rules.data(), nullptr, nullptr);
    server->SetGameKind(1);
  }
};

TEST(FourPlayerLeague, RankingOfFourSeats) {
  struct Case {
    int32_t totals[4];
    int16_t places[4];
  };
  const std::vector<Case> cases = {
      {{10, 30, 30, -5}, {1, 3, 2, 0}},
      {{0, 0, 0, 0}, {3, 2, 1, 0}},
      {{-8, 4, 12, -8}, {1, 2, 3, 0}},
      {{7, 6, 5, 4}, {3, 2, 1, 0}},
  };
  DoppelkopfLeague f(kModeLeague);
  for (const Case& c : cases) {
    int16_t places[4];
    f.server->RankSeats(c.totals, places);
    EXPECT_EQ(std::vector<int16_t>(places, places + 4), std::vector<int16_t>(c.places, c.places + 4))
        << c.totals[0] << " " << c.totals[1] << " " << c.totals[2] << " " << c.totals[3];
  }
}

TEST(FourPlayerLeague, MatchDaysCountFourPlayerCombinations) {
  DoppelkopfLeague f(kModeLeague);
  struct Case {
    int participants, pairings, days;
  };
  for (const Case& c : {Case{8, 70, 35}, Case{4, 1, 1}, Case{6, 15, 15}, Case{12, 495, 165}, Case{3, 0, 0}}) {
    int pairings = -1;
    EXPECT_EQ(f.server->MatchDayCount(c.participants, pairings), c.days) << c.participants;
    EXPECT_EQ(pairings, c.pairings) << c.participants;
  }
  // A Skat competition keeps its tables of three.
  f.server->SetGameKind(0);
  int pairings = -1;
  EXPECT_EQ(f.server->MatchDayCount(9, pairings), CountMatchDays(9, pairings));
}

// No game kind chosen (-1, also as the byte 255): the tables have four
// seats, and the match days are counted over four-player combinations like
// them, so that a league is built whole instead of overrunning the count
// of three-player combinations.
TEST(FourPlayerLeague, WithoutAGameKindTheMatchDaysFollowTheTablesOfFour) {
  for (int kind : {-1, 255}) {
    SCOPED_TRACE(kind);
    DoppelkopfLeague f(kModeLeague, 8);
    GameServer& s = *f.server;
    f.server->SetGameKind(kind);
    EXPECT_EQ(int8_t(s.gameKind()), -1);
    int four = 0;
    const int days = FourPlayerMatchDays(8, four);
    int pairings = -1;
    EXPECT_EQ(f.server->MatchDayCount(8, pairings), days);
    EXPECT_EQ(pairings, four);
    s.ResetForMode();
    ASSERT_TRUE(s.BuildLeaguePairings());
    EXPECT_EQ(s.tablesPerDay(), 2);
    EXPECT_EQ(s.matchDays(), days);
    ASSERT_EQ(s.pairings()->count(), four);
    // Every match day holds its two tables of four.
    std::map<int, int> tables;
    for (int i = 0; i < four; ++i) {
      ++tables[s.pairings()->MatchDay(i)];
      EXPECT_GE(s.pairings()->Player(i, 3), 0) << "a pairing of three";
    }
    for (int d = 1; d <= days; ++d) EXPECT_EQ(tables[d], 2) << "match day " << d;
  }
}

// The pairing count is a 16-bit number: a league whose four-player
// combinations do not fit it (C(32,4) = 35960; C(40,4) = 91390 wraps to a
// positive 25854) is refused with no pairings instead of being generated
// past its list.
TEST(FourPlayerLeague, ALeagueWhosePairingsDoNotFitTheCountIsRefused) {
  EXPECT_LE(CountQuadruples(kLargestFourSeatLeague), INT16_MAX);
  EXPECT_GT(CountQuadruples(kLargestFourSeatLeague + 1), INT16_MAX);
  for (int n : {32, 40, 50}) {
    DoppelkopfLeague f(kModeLeague, n);
    GameServer& s = *f.server;
    s.ResetForMode();
    EXPECT_EQ(s.participants(), n);
    EXPECT_FALSE(s.BuildLeaguePairings()) << n;
    EXPECT_EQ(s.pairingCount(), 0) << n;
    EXPECT_EQ(s.matchDays(), 0) << n;
    ASSERT_NE(s.pairings(), nullptr);
    EXPECT_EQ(s.pairings()->count(), 0) << n;
  }
  // A league that fits is built in full.
  DoppelkopfLeague f(kModeLeague, 12);
  f.server->ResetForMode();
  EXPECT_TRUE(f.server->BuildLeaguePairings());
  EXPECT_EQ(f.server->pairingCount(), CountQuadruples(12));
  EXPECT_EQ(f.server->pairings()->count(), CountQuadruples(12));
}

TEST(FourPlayerLeague, StrengthsOfTheComputerParticipants) {
  DoppelkopfLeague f(kModeLeague);
  uint8_t rec[player::kSize] = {};
  // Only bit 14 allowed: every draw gives kind 19.
  for (int i = 0; i < 20; ++i) {
    f.server->ChooseComputerStrength(false, i, 1u << 14, rec);
    EXPECT_EQ(rec[player::kKind], 19);
  }
  // Bits 0 and 25: kinds 1 and 32 only, both drawn.
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    f.server->ChooseComputerStrength(false, i, 1u | (1u << 25), rec);
    seen.insert(rec[player::kKind]);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 32}));
  // Fixed by the index: forced, opened with Shift, or no kind allowed.
  const int doppelkopf[24] = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 19, 21, 22, 23, 24, 26, 27, 28, 29};
  for (int i = 0; i < 30; ++i) {
    f.server->ChooseComputerStrength(true, i, 1u, rec);
    EXPECT_EQ(rec[player::kKind], doppelkopf[i % 24]) << i;
    f.server->ChooseComputerStrength(false, i, 1u << 5, rec);
    EXPECT_EQ(rec[player::kKind], doppelkopf[i % 24]) << i;
  }
  f.server->SetOpenedWithShift(true);
  f.server->ChooseComputerStrength(false, 30, 1u, rec);
  EXPECT_EQ(rec[player::kKind], doppelkopf[30 % 24]);
  f.server->SetOpenedWithShift(false);
  f.server->SetGameKind(2);
  const int schafkopf[16] = {1, 2, 3, 4, 6, 7, 8, 9, 16, 17, 18, 19, 26, 27, 28, 29};
  for (int i = 0; i < 20; ++i) {
    f.server->ChooseComputerStrength(true, i, 1u, rec);
    EXPECT_EQ(rec[player::kKind], schafkopf[i % 16]) << i;
  }
}

TEST(FourPlayerLeague, EndOfAFourPlayerSeries) {
  struct Case {
    const char* name;
    int16_t mode;
    int32_t endRule, limit;
    int32_t totals[4];
    int32_t rows;
    bool over;
  };
  const std::vector<Case> cases = {
      {"target reached", kModeSingle, 4, 100, {100, -40, -30, -30}, 9, true},
      {"target not reached", kModeSingle, 4, 100, {99, -40, -30, -29}, 9, false},
      {"league ignores the target", kModeLeague, 4, 100, {300, -100, -100, -100}, 9, false},
      {"game count reached", kModeSingle, 8, 24, {0, 0, 0, 0}, 24, true},
      {"game count not reached", kModeSingle, 8, 24, {50, 0, 0, -50}, 23, false},
      {"no end rule", kModeSingle, 1, 0, {500, 0, 0, -500}, 400, false},
  };
  for (const Case& c : cases) {
    DoppelkopfLeague f(c.mode);
    DoppelkopfRules r(f.rules.data());
    r.SetI32(DoppelkopfRules::kEndRule, c.endRule);
    r.SetI32(c.endRule == 8 ? DoppelkopfRules::kGameCount : DoppelkopfRules::kTargetPoints, c.limit);
    std::vector<uint8_t> list = FourPlayerResultList(c.totals);
    platform::StoreI32(list.data(), sl::kCount, c.rows);
    EXPECT_EQ(f.server->IsSessionOverFor(list.data(), 1), c.over) << c.name;
    // The Doppelkopf game asks the same through the installed check.
    GameServer* before = ServerInstance;
    ServerInstance = f.server.get();
    EXPECT_EQ(doppelkopf::SessionOverFor(list, 1), c.over) << c.name;
    ServerInstance = before;
  }
}

TEST(FourPlayerLeague, SimulatedGamesAddZeroSumTotals) {
  DoppelkopfLeague f(kModeLeague);
  // The game at the person's table: its brain stays the one the table
  // views find.
  doppelkopf::DoppelkopfGame table;
  table.Start(&f.prefs, f.rules.data(), false, true);
  int32_t a[4] = {0, 0, 0, 0}, b[4] = {9, 9, 9, 9};
  ASSERT_TRUE(f.server->SimulateGames({6, 11, 16, 21}, 0, a, b, false));
  EXPECT_EQ(std::vector<int32_t>(a, a + 4), std::vector<int32_t>(4, 0));
  platform::SeedRandom(77);
  ASSERT_TRUE(f.server->SimulateGames({6, 11, 16, 21}, 40, a, b, false));
  EXPECT_EQ(a[0] + a[1] + a[2] + a[3], 0);
  EXPECT_TRUE(a[0] != 0 || a[1] != 0 || a[2] != 0);
  EXPECT_EQ(std::vector<int32_t>(a, a + 4), std::vector<int32_t>(b, b + 4));
  // The same seed plays the same games and adds to what the totals hold;
  // the statistics of the rules record are not touched.
  int32_t again[4] = {1, 2, 3, 4}, scratch[4] = {};
  platform::SeedRandom(77);
  ASSERT_TRUE(f.server->SimulateGames({6, 11, 16, 21}, 40, again, scratch, false));
  for (int s = 0; s < 4; ++s) EXPECT_EQ(again[s], a[s] + s + 1) << s;
  EXPECT_EQ(DoppelkopfRules(f.rules.data()).I32(DoppelkopfRules::kStatGames), 0);
  EXPECT_EQ(doppelkopf::CurrentDoppelkopfBrain(), table.Brain());
  EXPECT_TRUE(f.faults.empty());
}

// A simulation depends on its seed and its seats alone: the pairings played
// before on the same settings and rules (dealer, Bock games, compulsory
// solos left behind) change nothing.
TEST(FourPlayerLeague, ASeededSimulationIgnoresTheSimulationsBefore) {
  DoppelkopfLeague f(kModeLeague);
  auto play = [&](uint32_t seed, std::array<int, 4> kinds, int n) {
    int32_t a[4] = {}, b[4] = {};
    platform::SeedRandom(seed);
    EXPECT_TRUE(f.server->SimulateGames(kinds, n, a, b, false));
    return std::vector<int32_t>(a, a + 4);
  };
  const std::vector<int32_t> first = play(19, {6, 11, 16, 21}, 3);
  EXPECT_NE(first, std::vector<int32_t>(4, 0));
  for (int n : {1, 2, 5}) {
    play(23 + n, {1, 2, 3, 4}, n);
    EXPECT_EQ(play(19, {6, 11, 16, 21}, 3), first) << n;
  }
  EXPECT_TRUE(f.faults.empty());
}

TEST(FourPlayerLeague, ALeagueRoundOfComputersIsSimulatedAndBooked) {
  auto run = [](uint32_t seed) {
    DoppelkopfLeague f(kModeLeague, 8, 4, seed);
    platform::SeedRandom(seed);
    GameServer& s = *f.server;
    s.ResetForMode();
    s.StartCompetition(true);
    EXPECT_EQ(s.seatsPerTable(), 4);
    EXPECT_EQ(s.matchDays(), 35);
    EXPECT_TRUE(s.PlayMissingPairings(1, -1, false));
    const PairingList& list = *s.pairings();
    std::map<int, int32_t> totalOf;
    std::map<int, int> placeOf;
    int finished = 0;
    for (int i = 0; i < list.count(); ++i) {
      EXPECT_EQ(list.Finished(i), list.MatchDay(i) == 1) << i;
      if (!list.Finished(i)) continue;
      ++finished;
      const std::vector<uint8_t>& result = list.result(i);
      EXPECT_EQ(result.size(), static_cast<size_t>(sl::kFreshBytes)) << i;
      int32_t totals[4];
      int32_t sum = 0;
      std::multiset<int> places;
      for (int k = 0; k < 4; ++k) {
        totals[k] = platform::LoadI32(result.data(), sl::kTotals + 4 * k);
        sum += totals[k];
        places.insert(list.PlaceA(i, k));
      }
      EXPECT_EQ(sum, 0) << i;
      EXPECT_EQ(places, (std::multiset<int>{0, 1, 2, 3})) << i;
      int16_t expected[4];
      RankFourSeats(totals, expected);
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(list.PlaceA(i, k), expected[k]) << i << " " << k;
        totalOf[list.Player(i, k)] += totals[k];
        placeOf[list.Player(i, k)] += expected[k];
      }
    }
    EXPECT_EQ(finished, 2);
    // Every participant played once; the standings hold what the pairings
    // booked, sorted by places and then totals.
    const StandingList& st = *s.standings();
    EXPECT_EQ(static_cast<int>(totalOf.size()), 8);
    for (int i = 0; i < st.count(); ++i) {
      const int p = st.Player(i);
      EXPECT_EQ(st.Pairings(i), 1) << p;
      EXPECT_EQ(st.PointsA(i), placeOf[p]) << p;
      EXPECT_EQ(st.PointsB(i), placeOf[p]) << p;
      EXPECT_EQ(st.TotalA(i), totalOf[p]) << p;
      EXPECT_EQ(st.Position(i), i + 1);
      if (i > 0) {
        EXPECT_TRUE(st.PointsA(i - 1) > st.PointsA(i) ||
                    (st.PointsA(i - 1) == st.PointsA(i) && st.TotalA(i - 1) >= st.TotalA(i)))
            << i;
      }
    }
    EXPECT_TRUE(f.faults.empty());
    return st.bytes();
  };
  const std::vector<uint8_t> a = run(11);
  EXPECT_EQ(a, run(11));  // seeded: the same standings again
}

// The own seat at a four-player table: records the seat commands and the
// go-ahead for play.
class DokoSeat : public testing::PatientSeat {
 public:
  using PatientSeat::PatientSeat;
  struct Command {
    int seat, code, state;
    bool operator==(const Command&) const = default;
  };
  void OnSeatCommand(int seat, int code, int state) override { commands.push_back({seat, code, state}); }
  void OnTrickContinue() override { ++continues; }
  std::vector<Command> commands;
  int continues = 0;
};

TEST(FourPlayerTables, TheReservationQuestionsOfAPersonsTable) {
  DoppelkopfLeague f(kModeLeague, 4, 4, 9);
  platform::SeedRandom(9);
  DokoSeat seat(*f.server);
  static int window = 0;
  LeagueServer& s = *f.server;
  s.ResetForMode();
  s.ConnectWindow(&window, true);
  s.AttachSeatWindow(&seat);
  // The person sits third at the table.
  PairingList& pairings = *s.pairings();
  ASSERT_EQ(pairings.count(), 1);
  const int first = pairings.Player(0, 0);
  pairings.SetPlayer(0, 0, pairings.Player(0, 2));
  pairings.SetPlayer(0, 2, first);
  s.StartCompetition(true);
  ASSERT_EQ(s.tableCount(), 1);
  ServerTable& t = *s.table(0);
  ASSERT_NE(t.fourGame, nullptr);
  EXPECT_EQ(t.game, nullptr);
  EXPECT_EQ(t.state, kTableBidding);
  const int own = s.SeatOfPlayer(s.ownPlayer());
  ASSERT_EQ(own, 2);
  EXPECT_EQ(t.computer[static_cast<size_t>(own)], 0);
  auto* g = dynamic_cast<doppelkopf::DoppelkopfGame*>(t.fourGame.get());
  ASSERT_NE(g, nullptr);
  const int state = g->stateWord;
  // Until the person answers, only the seats before it are told.
  for (int i = 0; i < 6; ++i) s.Idle();
  ASSERT_EQ(static_cast<int>(seat.commands.size()), own);
  for (int j = 0; j < own; ++j) EXPECT_EQ(seat.commands[static_cast<size_t>(j)].seat, j);
  EXPECT_EQ(t.state, kTableBidding);
  // Seat commands of the Skat table do nothing here.
  s.OnCardPlayed(s.ownPlayer(), 5);
  s.OnGameDeclared(s.ownPlayer(), 0, 0, 0);
  // The person has no reservation: the other seats follow, then "everybody
  // answered", and the table moves on.
  s.SendDokoSeatCommand(0);
  for (int i = 0; i < 6; ++i) s.Idle();
  ASSERT_EQ(seat.commands.size(), 4u);
  for (int j = own; j < 3; ++j) EXPECT_EQ(seat.commands[static_cast<size_t>(j)].seat, j + 1);
  EXPECT_EQ(seat.commands.back(), (DokoSeat::Command{-1, 65, state}));
  for (const DokoSeat::Command& c : seat.commands) EXPECT_EQ(c.state, state);
  EXPECT_EQ(t.state, kTableDeclaration);
  EXPECT_EQ(seat.continues, 0);
  // The person confirms the result: the game is fixed and play goes on.
  s.SendDokoSeatCommand('@');
  EXPECT_EQ(seat.continues, 1);
  EXPECT_EQ(g->gameSettled, 1);
  EXPECT_TRUE(f.faults.empty());

  // The finished table is booked: places and totals into the standings and
  // the list into the pairing.
  const uint8_t computers[4] = {1, 1, 1, 1};
  g->SetComputerSeats(computers);
  for (int k = 0; k < 4; ++k) ASSERT_NE(doppelkopf::PlayComputerDeal(*g), doppelkopf::DealEnd::kStuck);
  int32_t totals[4];
  for (int k = 0; k < 4; ++k) totals[k] = g->Total(k);
  const std::vector<uint8_t> list = g->ScoreList();
  s.BookTableResult(t);
  int16_t places[4];
  RankFourSeats(totals, places);
  const int pairing = t.pairing;
  EXPECT_EQ(s.pairings()->result(pairing), list);
  EXPECT_TRUE(s.pairings()->Finished(pairing));
  const StandingList& st = *s.standings();
  for (int i = 0; i < st.count(); ++i) {
    int k = 0;
    while (k < 4 && t.players[static_cast<size_t>(k)] != st.Player(i)) ++k;
    ASSERT_LT(k, 4);
    EXPECT_EQ(s.pairings()->PlaceA(pairing, k), places[k]);
    EXPECT_EQ(st.PointsA(i), places[k]);
    EXPECT_EQ(st.TotalA(i), totals[k]);
    EXPECT_EQ(st.Position(i), i + 1);
  }
  EXPECT_EQ(g->Total(0), 0);  // the game keeps no list of its own
}

TEST(FourPlayerTables, CopyOfATableRecord) {
  ServerTable a;
  a.players = {3, 1, 4, 1};
  a.pairing = 5;
  a.computer = {0, 1, 1, 1};
  a.ready = {1, 0, 1, 0};
  a.trickSeen = {0, 1, 0, 1};
  a.passed = {1, 1, 0, 0};
  a.done = {0, 0, 1, 1};
  a.gaveUp = 1;
  a.resultSeat = 2;
  a.passedOut = 1;
  a.waiting = 1;
  a.state = kTableDeclaration;
  a.fourGame = std::make_unique<doppelkopf::DoppelkopfGame>();
  ServerTable b;
  CopyServerTable(b, a);
  EXPECT_EQ(b.players, a.players);
  EXPECT_EQ(b.pairing, 5);
  EXPECT_EQ(b.computer, a.computer);
  EXPECT_EQ(b.ready, a.ready);
  EXPECT_EQ(b.trickSeen, a.trickSeen);
  EXPECT_EQ(b.passed, a.passed);
  EXPECT_EQ(b.done, a.done);
  EXPECT_EQ(b.gaveUp, 1);
  EXPECT_EQ(b.resultSeat, 2);
  EXPECT_EQ(b.passedOut, 1);
  EXPECT_EQ(b.waiting, 1);
  EXPECT_EQ(b.state, kTableDeclaration);
  EXPECT_EQ(b.fourGame, nullptr);  // the game stays with its table
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// A score list seen from another seat: the per-seat figures move with their
// seats, every seat number the list holds is renamed, and turning back
// gives the list again.
TEST(FourPlayerTables, AScoreListTurnedToASeatAndBack) {
  std::vector<uint8_t> rules(DoppelkopfRules::kSize, 0);
  DoppelkopfRules::SetDefaults(rules.data());
  platform::Preferences prefs;
  prefs.SetDefaults();
  platform::SeedRandom(4);
  doppelkopf::DoppelkopfGame g;
  g.Start(&prefs, rules.data(), false, true);
  const uint8_t computers[4] = {1, 1, 1, 1};
  g.SetComputerSeats(computers);
  while (g.RowCount() < 3) ASSERT_NE(doppelkopf::PlayComputerDeal(g), doppelkopf::DealEnd::kStuck);
  const std::vector<uint8_t> list = g.ScoreList();
  auto i16 = [](const std::vector<uint8_t>& l, size_t at) { return platform::LoadI16(l.data(), at); };
  auto renamed = [](int16_t seat, int shift) {
    return seat >= 0 && seat <= 3 ? int16_t((seat - shift + 4) % 4) : seat;
  };
  for (int shift = 0; shift < 4; ++shift) {
    std::vector<uint8_t> turned = list;
    TurnFourSeatScoreList(turned, shift);
    ASSERT_EQ(turned.size(), list.size());
    for (int k = 0; k < 4; ++k) {
      const int from = (k + shift) % 4;
      EXPECT_EQ(platform::LoadI32(turned.data(), size_t(sl::kTotals + 4 * k)),
                platform::LoadI32(list.data(), size_t(sl::kTotals + 4 * from)));
      EXPECT_EQ(i16(turned, size_t(sl::kWon + 2 * k)), i16(list, size_t(sl::kWon + 2 * from)));
      EXPECT_EQ(i16(turned, size_t(sl::kLost + 2 * k)), i16(list, size_t(sl::kLost + 2 * from)));
    }
    for (int r = 0; r < 3; ++r) {
      const size_t row = size_t(sl::kHeadBytes) + size_t(r) * size_t(sl::kRowBytes);
      for (int k = 0; k < 4; ++k) {
        const int from = (k + shift) % 4;
        EXPECT_EQ(i16(turned, row + size_t(sl::kValues + 2 * k)), i16(list, row + size_t(sl::kValues + 2 * from)));
        EXPECT_EQ(turned[row + size_t(sl::kSeatKinds + k)], list[row + size_t(sl::kSeatKinds + from)]);
      }
      EXPECT_EQ(i16(turned, row + size_t(sl::kDealer)), renamed(i16(list, row + size_t(sl::kDealer)), shift));
      for (int w = 0; w < 3; ++w)
        EXPECT_EQ(i16(turned, row + size_t(sl::kWinners + 2 * w)),
                  renamed(i16(list, row + size_t(sl::kWinners + 2 * w)), shift));
      // The kind of the game and its other words stay.
      EXPECT_EQ(platform::LoadI32(turned.data(), row + size_t(sl::kKind)),
                platform::LoadI32(list.data(), row + size_t(sl::kKind)));
    }
    TurnFourSeatScoreList(turned, (4 - shift) % 4);
    EXPECT_EQ(turned, list) << shift;
  }
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// The own seat's window that plays the four-seat deals with its own game:
// records the deals and the pairing's end.
class PlayingSeat : public testing::PatientSeat {
 public:
  using PatientSeat::PatientSeat;
  void OnSeatCommand(int, int, int) override { ++commands; }
  void OnFourSeatDeal(const FourSeatDeal& deal) override { deals4.push_back(deal); }
  bool PlaysFourSeatDeals() const override { return true; }
  std::vector<FourSeatDeal> deals4;
  int commands = 0;
};

// A finished game's score list of a table of four computer seats.
std::vector<uint8_t> PlayedList(const std::vector<uint8_t>& rules, int games) {
  platform::Preferences prefs;
  prefs.SetDefaults();
  doppelkopf::DoppelkopfGame g;
  g.Start(&prefs, const_cast<uint8_t*>(rules.data()), false, true);
  const uint8_t computers[4] = {1, 1, 1, 1};
  g.SetComputerSeats(computers);
  while (g.RowCount() < games) {
    if (doppelkopf::PlayComputerDeal(g) == doppelkopf::DealEnd::kStuck) return {};
  }
  return g.ScoreList();
}

TEST(FourPlayerTables, AWindowPlayingTheDealsGetsEachGameAndReportsItsEnd) {
  DoppelkopfLeague f(kModeLeague, 4, 2, 9);
  platform::SeedRandom(9);
  LeagueServer& s = *f.server;
  PlayingSeat seat(s);
  static int window = 0;
  s.ResetForMode();
  s.ConnectWindow(&window, true);
  s.AttachSeatWindow(&seat);
  // The person sits second at the table.
  PairingList& pairings = *s.pairings();
  const int first = pairings.Player(0, 0);
  pairings.SetPlayer(0, 0, pairings.Player(0, 1));
  pairings.SetPlayer(0, 1, first);
  s.StartCompetition(true);
  ASSERT_EQ(s.tableCount(), 1);
  ServerTable& t = *s.table(0);
  const int own = s.SeatOfPlayer(s.ownPlayer());
  ASSERT_EQ(own, 1);
  // The deal, turned to the person: its places are the table's from the
  // person's seat on, the dealer and the names likewise.
  ASSERT_EQ(seat.deals4.size(), 1u);
  const FourSeatDeal& d = seat.deals4[0];
  EXPECT_TRUE(d.newPairing);
  EXPECT_EQ(d.gamesPlayed, 0);
  EXPECT_TRUE(d.scoreList.empty());
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 12; ++i) EXPECT_EQ(d.deck[size_t(12 * k + i)], t.fourGame->deck[12 * ((own + k) % 4) + i]);
  EXPECT_EQ(d.dealer, (t.fourGame->dealer - own + 4) % 4);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(d.names[size_t(k - 1)], s.NameOfPlayer(t.players[size_t((own + k) % 4)]));
  // The window asks the questions itself: the server steps none.
  for (int i = 0; i < 6; ++i) s.Idle();
  EXPECT_EQ(seat.commands, 0);
  EXPECT_EQ(t.state, kTableBidding);

  // The first game's end, as the window sees it, with the dealer the game
  // keeps for the next deal.
  std::vector<uint8_t> one = PlayedList(f.rules, 1);
  ASSERT_FALSE(one.empty());
  s.SendFourSeatGameEnd(one, 2);
  EXPECT_EQ(t.state, kTableGameEnd);
  std::vector<uint8_t> expected = one;
  TurnFourSeatScoreList(expected, (4 - own) % 4);
  EXPECT_EQ(t.fourGame->ScoreList(), expected);
  EXPECT_EQ(t.fourGame->dealer, (2 + own) % 4);
  // Not dealt before the person is ready; then the next deal moves on from
  // that dealer.
  for (int i = 0; i < 6; ++i) s.Idle();
  EXPECT_EQ(seat.deals4.size(), 1u);
  s.SendReadyForNextGame();
  for (int i = 0; i < 6; ++i) s.Idle();
  ASSERT_EQ(seat.deals4.size(), 2u);
  EXPECT_FALSE(seat.deals4[1].newPairing);
  EXPECT_EQ(seat.deals4[1].dealer, 3);
  EXPECT_EQ(seat.deals4[1].gamesPlayed, 1);
  EXPECT_EQ(seat.deals4[1].scoreList, one);

  // The pairing's second and last game: booked, and the pairing ends.
  const std::vector<uint8_t> two = PlayedList(f.rules, 2);
  ASSERT_FALSE(two.empty());
  s.SendFourSeatGameEnd(two, 0);
  s.SendReadyForNextGame();
  for (int i = 0; i < 6; ++i) s.Idle();
  EXPECT_EQ(seat.seriesEnds, 1);
  EXPECT_TRUE(s.pairings()->Finished(0));
  std::vector<uint8_t> booked = two;
  TurnFourSeatScoreList(booked, (4 - own) % 4);
  EXPECT_EQ(s.pairings()->result(0), booked);
  // A report that arrives with no game running changes nothing.
  s.SendFourSeatGameEnd(one, 1);
  EXPECT_EQ(s.pairings()->result(0), booked);
  EXPECT_TRUE(f.faults.empty());
}

// The cup's final of four with the person at it: the last game's end
// reaches the person's window inside the table's own step, and the window
// leaves the competition there. The finished final no longer counts as a
// running table (no question about active pairings), and it is closed once
// its step is over; before its end it does count.
class LeavingSeat : public PlayingSeat {
 public:
  explicit LeavingSeat(GameServer& server) : PlayingSeat(server), server_(server) {}
  void OnSeriesEnd() override {
    PlayingSeat::OnSeriesEnd();
    stillRunning = server_.CloseFinishedTables() ? 1 : 0;
  }
  int stillRunning = -1;

 private:
  GameServer& server_;
};

TEST(FourPlayerCup, TheFinalLeftAtItsEndIsNoLongerRunning) {
  DoppelkopfLeague f(kModeCup, 4, 2, 9);
  platform::SeedRandom(9);
  LeagueServer& s = *f.server;
  LeavingSeat seat(s);
  static int window = 0;
  s.ResetForMode();
  s.ConnectWindow(&window, true);
  s.AttachSeatWindow(&seat);
  s.StartCompetition(true);
  ASSERT_EQ(s.participants(), 4);
  ASSERT_EQ(s.tableCount(), 1);
  const std::vector<uint8_t> one = PlayedList(f.rules, 1), two = PlayedList(f.rules, 2);
  ASSERT_FALSE(one.empty());
  ASSERT_FALSE(two.empty());
  s.SendFourSeatGameEnd(one, 2);
  s.SendReadyForNextGame();
  for (int i = 0; i < 6; ++i) s.Idle();
  // In the middle of the final the table runs.
  EXPECT_TRUE(s.CloseFinishedTables());
  EXPECT_EQ(s.tableCount(), 1);
  s.SendFourSeatGameEnd(two, 0);
  s.SendReadyForNextGame();
  for (int i = 0; i < 6 && seat.seriesEnds == 0; ++i) s.Idle();
  ASSERT_EQ(seat.seriesEnds, 1);
  EXPECT_TRUE(s.pairings()->Finished(0));
  EXPECT_EQ(seat.stillRunning, 0);
  EXPECT_EQ(s.tableCount(), 0);
  EXPECT_TRUE(f.faults.empty());
}

// A Doppelkopf cup of sixteen among computer participants, round by round
// to its final table of four: the table winners go on, the second places
// and the better half of the lower places play the repechage at tables of
// four, whose first two go on.
TEST(FourPlayerCup, EveryRoundHalvesTheFieldDownToTheFinal) {
  DoppelkopfLeague f(kModeCup, 16, 2, 7);
  GameServer& s = *f.server;
  s.ResetForMode();
  s.StartCompetition(true);
  auto placeOf = [](const PairingList& list, int i, int k) { return int(list.PlaceA(i, k)); };
  auto totalOf = [](const PairingList& list, int i, int k) {
    return platform::LoadI32(list.result(i).data(), sl::kTotals + 4 * k);
  };
  for (int participants = 16; participants > 4; participants /= 2) {
    SCOPED_TRACE(participants);
    ASSERT_EQ(s.participants(), participants);
    ASSERT_EQ(s.pairings()->count(), participants / 4);
    std::set<int> field;
    for (int i = 0; i < s.pairings()->count(); ++i) {
      for (int k = 0; k < 4; ++k) field.insert(s.pairings()->Player(i, k));
    }
    ASSERT_EQ(int(field.size()), participants) << "every seat of every table is drawn";
    ASSERT_TRUE(s.PlayMissingPairings(s.matchDay(), -1, false));
    std::set<int> winners, seconds;
    std::vector<std::pair<int32_t, int>> lower;  // third and fourth places with their totals
    const PairingList round = *s.pairings();
    for (int i = 0; i < round.count(); ++i) {
      ASSERT_TRUE(round.Finished(i));
      for (int k = 0; k < 4; ++k) {
        const int p = round.Player(i, k);
        if (placeOf(round, i, k) == 3) winners.insert(p);
        else if (placeOf(round, i, k) == 2) seconds.insert(p);
        else lower.push_back({totalOf(round, i, k), p});
      }
    }
    ASSERT_EQ(int(winners.size()), round.count());
    std::stable_sort(lower.begin(), lower.end(), [](auto a, auto b) { return a.first > b.first; });
    EXPECT_FALSE(s.StartRepechage()) << "nobody human plays in it";
    const int tables = round.count() / 2;
    ASSERT_EQ(s.pairings()->count(), tables);
    std::set<int> repechage;
    for (int i = 0; i < tables; ++i) {
      for (int k = 0; k < 4; ++k) repechage.insert(s.pairings()->Player(i, k));
      EXPECT_EQ(s.pairings()->Flags(i) & 0x1E, 0x1E) << "four computer seats";
    }
    ASSERT_EQ(int(repechage.size()), 4 * tables);
    for (int p : seconds) EXPECT_EQ(repechage.count(p), 1u) << "second place " << p;
    for (int p : winners) EXPECT_EQ(repechage.count(p), 0u) << "winner " << p;
    int lowerDrawn = 0;
    for (const auto& [total, p] : lower) {
      if (repechage.count(p) == 0) continue;
      ++lowerDrawn;
      EXPECT_GE(total, lower[size_t(round.count() - 1)].first) << "only the better half of the lower places";
    }
    EXPECT_EQ(lowerDrawn, round.count());
    ASSERT_TRUE(s.PlayMissingPairings(s.matchDay() + 1, -1, false));
    std::set<int> qualifiers;
    for (int i = 0; i < tables; ++i) {
      for (int k = 0; k < 4; ++k) {
        if (placeOf(*s.pairings(), i, k) >= 2) qualifiers.insert(s.pairings()->Player(i, k));
      }
    }
    ASSERT_EQ(int(qualifiers.size()), 2 * tables);
    s.FinishRepechage();
    std::set<int> next;
    for (int i = 0; i < s.pairings()->count(); ++i) {
      for (int k = 0; k < 4; ++k) next.insert(s.pairings()->Player(i, k));
    }
    std::set<int> expected = winners;
    expected.insert(qualifiers.begin(), qualifiers.end());
    EXPECT_EQ(next, expected);
  }
  // The final table of four: the change of round plays it and names the winner.
  ASSERT_EQ(s.participants(), 4);
  ASSERT_EQ(s.pairings()->count(), 1);
  s.OnSeatRequest(-2, 4, 0, false);
  EXPECT_TRUE(s.pairings()->Finished(0));
  EXPECT_TRUE(f.faults.empty());
}

// The same cup through its change requests alone, as the menu asks for them.
TEST(FourPlayerCup, TheChangeRequestsReachTheFinal) {
  DoppelkopfLeague f(kModeCup, 16, 1, 3);
  GameServer& s = *f.server;
  s.ResetForMode();
  s.StartCompetition(true);
  for (int participants : {16, 8}) {
    ASSERT_EQ(s.participants(), participants);
    s.OnSeatRequest(-2, 4, 0, false);  // the round and its repechage
  }
  ASSERT_EQ(s.participants(), 4);
  ASSERT_EQ(s.pairings()->count(), 1);
  std::set<int> final;
  for (int k = 0; k < 4; ++k) final.insert(s.pairings()->Player(0, k));
  EXPECT_EQ(final.size(), 4u);
  EXPECT_EQ(final.count(-1), 0u);
  s.OnSeatRequest(-2, 4, 0, false);
  EXPECT_TRUE(s.pairings()->Finished(0));
  EXPECT_TRUE(f.faults.empty());
}

}  // namespace
}  // namespace league
