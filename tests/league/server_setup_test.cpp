// The competition object: creation, mode switching, the end of a series,
// players and clients, and the set-up of league pairings and cup draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "league_fixture.h"
#include "platform/core/string_list.h"

namespace league {
namespace {

using testing::LeagueFixture;

// Collects the first seats of pairing i as a set, so seat order does not matter when pairings are
// compared. A player seated twice would shrink the set, which the league test uses as its check
// for three different players.
std::set<int> PlayersOf(const PairingList& list, int i, int seats = 3) {
  std::set<int> s;
  for (int k = 0; k < seats; ++k) s.insert(list.Player(i, k));
  return s;
}

// ResetForMode is not called here, so these are the values left by start-up alone: no pairings, no
// standings, and a player list that already holds four bytes although it has no players.
TEST(ServerObject, InitTakesTheModeAndStartsEmpty) {
  LeagueFixture f(kModeLearning);
  GameServer& s = *f.server;
  EXPECT_EQ(s.mode(), kModeSingle);  // learning is kept as normal play
  EXPECT_EQ(s.matchDay(), 1);
  EXPECT_EQ(s.matchDays(), 1);
  EXPECT_EQ(s.clientLimit(), 1);
  EXPECT_EQ(s.ownPlayer(), -1);
  EXPECT_EQ(s.gamesPerPairing(), 3);
  EXPECT_EQ(s.pairings(), nullptr);
  EXPECT_EQ(s.standings(), nullptr);
  EXPECT_EQ(s.players().bytes().size(), 4u);
  EXPECT_EQ(s.players().total(), 0);
  EXPECT_EQ(s.seatsPerTable(), 3);
}

// Each block builds its own fixture, so nothing set up for one mode can leak into the next.
TEST(ServerObject, ResetForModeByMode) {
  {
    LeagueFixture f(kModeSingle);
    f.server->ResetForMode();
    ASSERT_NE(f.server->pairings(), nullptr);
    ASSERT_EQ(f.server->pairings()->count(), 1);
    EXPECT_EQ(f.server->pairings()->MatchDay(0), 1);
    EXPECT_EQ(PlayersOf(*f.server->pairings(), 0), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(f.server->clientLimit(), 3);
    EXPECT_EQ(f.server->matchDays(), 1);
  }
  {
    LeagueFixture f(kModeLearning);
    f.server->ResetForMode();
    // Before the reset the same setting was reported as kModeSingle, as the test above shows. Code
    // that asks for the mode therefore gets a different answer before and after ResetForMode.
    EXPECT_EQ(f.server->mode(), kModeLearning);  // stored as the settings say
    EXPECT_EQ(f.server->clientLimit(), 1);
    EXPECT_EQ(f.server->pairings(), nullptr);
  }
  {
    LeagueFixture f(kModeLeague, 6);
    f.server->ResetForMode();
    EXPECT_EQ(f.server->clientLimit(), 6);
    EXPECT_EQ(f.server->matchDays(), 10);  // computed, not the settings' 28
    EXPECT_EQ(f.server->participants(), 6);
  }
}

TEST(ServerObject, GameKindSetsTheSeatsPerTable) {
  LeagueFixture f(kModeSingle);
  LeagueServer fresh;
  fresh.Start(nullptr, &f.prefs, nullptr, nullptr, nullptr);
  EXPECT_EQ(fresh.gameKind(), 0);
  f.server->SetGameKind(1);
  EXPECT_EQ(f.server->seatsPerTable(), 4);
  EXPECT_EQ(f.server->gameKind(), 1);
  // 0xFF comes back as -1, its low eight bits read as a signed number.
  f.server->SetGameKind(0xFF);
  EXPECT_EQ(f.server->gameKind(), -1);
  f.server->SetGameKind(0);
  EXPECT_EQ(f.server->seatsPerTable(), 3);
}

// Builds a zeroed score sheet with the given row count and fills one set of sums only, either the
// totals or the ratings. The other set and the rows themselves stay zero, so a test can tell which
// of them an end rule reads.
std::vector<uint8_t> Sheet(int32_t t0, int32_t t1, int32_t t2, int rows, bool ratings = false) {
  std::vector<uint8_t> b(static_cast<size_t>(game::sheet::kEmptySize + game::sheet::kRowSize * rows), 0);
  game::sheet::SetRowCount(b.data(), rows);
  const int32_t t[3] = {t0, t1, t2};
  for (int s = 0; s < 3; ++s) {
    if (ratings) game::sheet::AddRating(b.data(), s, t[s]);
    else game::sheet::AddTotal(b.data(), s, t[s]);
  }
  return b;
}

TEST(ServerObject, SeriesEndRules) {
  struct Case {
    int rule;
    int32_t t0, t1, t2;
    int rows;
    bool over;
  };
  // Each rule is tried on both sides of its limit. Rule 2 ends the series once a total is below
  // -500: -500 plays on, -501 ends it, even after one row. Rule 4 ends it at 600, not at 599, and
  // rule 8 at 30 rows, not at 29. Rules 1 and 0 play on whatever the totals and rows given here.
  const Case cases[] = {
      {2, 0, -500, 10, 5, false}, {2, 0, -501, 10, 5, true},  {2, -700, 0, 0, 1, true},
      {4, 599, 0, 0, 5, false},   {4, 0, 0, 600, 5, true},    {8, 0, 0, 0, 29, false},
      {8, 0, 0, 0, 30, true},     {1, -900, 900, 0, 99, false}, {0, -900, 900, 0, 99, false},
  };
  LeagueFixture f(kModeSingle);
  for (const Case& c : cases) {
    // The rule is changed on a server that is already running, so the end check has to read the
    // setting at each call and not keep a copy from start-up.
    f.prefs.SetI32(platform::Preferences::kSeriesEnd, c.rule);
    const std::vector<uint8_t> sheet = Sheet(c.t0, c.t1, c.t2, c.rows);
    EXPECT_EQ(f.server->IsSessionOver(sheet.data()), c.over) << c.rule << " " << c.t0 << " " << c.t1 << " " << c.rows;
    // The result must match even when the deciding total is not in column 0, as with -501 in
    // column 1 or 600 in column 2. The second argument does not narrow the check to one column.
    EXPECT_EQ(f.server->IsSessionOverFor(sheet.data(), 0), c.over);
  }
  // A null sheet counts as a series that is still running.
  EXPECT_FALSE(f.server->IsSessionOver(static_cast<const uint8_t*>(nullptr)));
  // The second counting reads the rating totals.
  f.prefs.SetI32(platform::Preferences::kSeriesEnd, 4);
  f.prefs.SetI32(platform::Preferences::kPerformanceRating, 1);
  // 700 is above the limit of rule 4, but it stands in the ordinary totals, which no longer count.
  // The next line puts the same 700 in the ratings and the series ends.
  EXPECT_FALSE(f.server->IsSessionOver(Sheet(700, 0, 0, 3).data()));
  EXPECT_TRUE(f.server->IsSessionOver(Sheet(700, 0, 0, 3, true).data()));
  // Outside normal play the series never ends here.
  f.server->setMode(kModeLeague);
  // This is the sheet that has just ended the series, so the mode alone makes the difference.
  EXPECT_FALSE(f.server->IsSessionOver(Sheet(700, 0, 0, 3, true).data()));
  EXPECT_FALSE(f.server->IsSessionOverFor(Sheet(700, 0, 0, 3, true).data(), 1));
}

// The four-player check takes its limit as the second argument instead of having it built in. With
// rule 4 the best total, 250, reaches a limit of 250 but not 251. With rule 8 the last argument,
// the row count, is compared: 3 rows meet a limit of 3 but not 4.
TEST(ServerObject, FourPlayerEndRules) {
  const int32_t totals[4] = {10, 250, -40, 0};
  EXPECT_TRUE(LeagueServer::FourPlayerSessionOver(4, 250, totals, 3));
  EXPECT_FALSE(LeagueServer::FourPlayerSessionOver(4, 251, totals, 3));
  EXPECT_TRUE(LeagueServer::FourPlayerSessionOver(8, 3, totals, 3));
  EXPECT_FALSE(LeagueServer::FourPlayerSessionOver(8, 4, totals, 3));
  EXPECT_FALSE(LeagueServer::FourPlayerSessionOver(1, 0, totals, 99));
}

// ---------------------------------------------------------------- league pairings

struct LeagueCase {
  int n;
  // Number of ways to choose three of n players, n(n-1)(n-2)/6. For n = 7 that is 7*6*5/6 = 35.
  int pairings;
  // Full match days only: the pairings divided by the n/3 tables of a day, rounded down. For n = 7
  // that is 35/2 = 17.
  int days;
  // What the full days cannot hold. For n = 7, 17 days of 2 tables take 34 of the 35 pairings and
  // one is left over.
  int unplaced;
};

class LeaguePairings : public ::testing::TestWithParam<LeagueCase> {};

TEST_P(LeaguePairings, EveryTripleOnceSpreadOverTheDays) {
  const LeagueCase c = GetParam();
  LeagueFixture f(kModeLeague, c.n);
  f.server->ResetForMode();
  const PairingList& list = *f.server->pairings();
  ASSERT_EQ(list.count(), c.pairings);
  EXPECT_EQ(f.server->matchDays(), c.days);
  EXPECT_EQ(f.server->pairingCount(), c.pairings);
  EXPECT_EQ(f.server->tablesPerDay(), c.n / 3);
  std::set<std::set<int>> triples;
  std::map<int, int> perDay;
  int unplaced = 0;
  for (int i = 0; i < list.count(); ++i) {
    triples.insert(PlayersOf(list, i));
    // League tables have three seats, and the unused fourth one must read -1.
    EXPECT_EQ(list.Player(i, 3), -1);
    if (i > 0) {
      EXPECT_LE(list.MatchDay(i - 1), list.MatchDay(i));  // sorted by day
    }
    // Day 0 marks a pairing that found no place. Because the list is sorted by day, such pairings
    // come first, so index 0 is not necessarily on day 1.
    if (list.MatchDay(i) == 0) ++unplaced;
    else ++perDay[list.MatchDay(i)];
  }
  // Two pairings with the same players in another seat order would fall together in this set and
  // make it smaller than the list.
  EXPECT_EQ(static_cast<int>(triples.size()), c.pairings);  // each combination once
  for (const auto& t : triples) EXPECT_EQ(t.size(), 3u);
  EXPECT_EQ(unplaced, c.unplaced);
  EXPECT_EQ(static_cast<int>(perDay.size()), c.days);
  for (const auto& [day, count] : perDay) EXPECT_EQ(count, c.n / 3) << "day " << day;
  // Standings: one per participant, in player order.
  ASSERT_NE(f.server->standings(), nullptr);
  ASSERT_EQ(f.server->standings()->count(), c.n);
  for (int i = 0; i < c.n; ++i) EXPECT_EQ(f.server->standings()->Player(i), i);
}

// With 6, 9 and 12 participants everybody plays each day. With 4 and 7 one player sits out each
// day, and 7 is the case that leaves a pairing over.
INSTANTIATE_TEST_SUITE_P(Counts, LeaguePairings,
                         ::testing::Values(LeagueCase{4, 4, 4, 0}, LeagueCase{6, 20, 10, 0}, LeagueCase{7, 35, 17, 1},
                                           LeagueCase{9, 84, 28, 0}, LeagueCase{12, 220, 55, 0}));

TEST(LeaguePairingsNine, FirstDayIsThreeDisjointTables) {
  LeagueFixture f(kModeLeague, 9);
  f.server->ResetForMode();
  const PairingList& list = *f.server->pairings();
  // Filled in list order, so the checks below fix the order of the tables within the day as well
  // as who sits at them.
  std::vector<std::set<int>> day1;
  for (int i = 0; i < list.count(); ++i) {
    if (list.MatchDay(i) == 1) day1.push_back(PlayersOf(list, i));
  }
  ASSERT_EQ(day1.size(), 3u);
  EXPECT_EQ(day1[0], (std::set<int>{0, 1, 2}));
  EXPECT_EQ(day1[1], (std::set<int>{3, 4, 5}));
  EXPECT_EQ(day1[2], (std::set<int>{6, 7, 8}));
}

// ---------------------------------------------------------------- players and clients

TEST(Players, LeagueOfNineWithTheUserAsTheOnlyHuman) {
  LeagueFixture f(kModeLeague, 9);
  GameServer& s = *f.server;
  // Only the address matters: it stands in for a window.
  int window = 0;
  s.ResetForMode();
  // The user has to connect between the reset and the start. StartCompetition then fills the eight
  // remaining places with computer players; the test without a window shows that all nine become
  // computers otherwise.
  ASSERT_TRUE(s.ConnectWindow(&window, true));
  EXPECT_EQ(s.ownPlayer(), 0);
  s.StartCompetition(true);
  const PlayerList& p = s.players();
  EXPECT_EQ(p.humans(), 1);
  EXPECT_EQ(p.total(), 9);
  EXPECT_EQ(p.Name(0), "Anna");
  EXPECT_EQ(p.Kind(0), player::kHumanKind);
  // Kinds allowed by the league mask (the settings' default).
  const uint32_t mask = static_cast<uint32_t>(f.prefs.I32(platform::Preferences::kLeagueKinds));
  // Maps a player kind to the mask bits that permit it. Some kinds have several, and one set bit
  // is enough: kind 24 is allowed by bit 0 or bit 18.
  const std::map<int, std::vector<int>> kindBits = {{24, {0, 18}}, {25, {1, 4, 5, 19}}, {26, {2, 20}}, {27, {3, 21}},
                                                    {9, {6}},      {10, {7}},           {11, {8}},     {12, {9}},
                                                    {14, {10}},    {15, {11}},          {16, {12}},    {17, {13}},
                                                    {19, {14}},    {20, {15}},          {21, {16}},    {22, {17}},
                                                    {29, {22}},    {30, {23}},          {31, {24}},    {32, {25}}};
  for (int i = 1; i < 9; ++i) {
    EXPECT_EQ(p.Index(i), i);
    // Names are shifted by one against the player index: player 1 bears name 2, player 8 name 9.
    EXPECT_EQ(std::string(p.Name(i)), s.GetPlayerName(i + 1));
    const auto it = kindBits.find(p.Kind(i));
    ASSERT_NE(it, kindBits.end()) << int(p.Kind(i));
    bool allowed = false;
    for (int bit : it->second) allowed = allowed || (mask & (1u << bit));
    EXPECT_TRUE(allowed) << int(p.Kind(i));
  }
  // The user's day-1 table is open and dealt; the computers' pairings are marked.
  ASSERT_EQ(s.tableCount(), 1);
  EXPECT_EQ(s.table(0)->players[0], 0);
  EXPECT_EQ(s.table(0)->state, kTableBidding);
  EXPECT_EQ(s.table(0)->computer[0], 0);
  EXPECT_EQ(s.table(0)->computer[1], 1);
  const PairingList& list = *s.pairings();
  for (int i = 0; i < list.count(); ++i) {
    const bool human = PlayersOf(list, i).count(0) != 0;
    // All three computer flags are set exactly when player 0 is not at the table. One human seat
    // is enough to keep a pairing from being marked as computers only.
    EXPECT_EQ(list.ComputerSeat(i, 0) && list.ComputerSeat(i, 1) && list.ComputerSeat(i, 2), !human);
  }
}

TEST(Players, WithoutAWindowTheKindsAreFixed) {
  LeagueFixture f(kModeLeague, 9);
  f.prefs.SetI32(platform::Preferences::kLeagueKinds, 0x03C3C03E);  // bit 0 clear
  f.server->ResetForMode();
  f.server->StartCompetition(true);
  const PlayerList& p = f.server->players();
  ASSERT_EQ(p.total(), 9);
  EXPECT_EQ(p.humans(), 0);
  // Here the kinds do not follow the mask bit by bit. By the table in the test above, kind 14
  // belongs to bit 10, which is clear in this mask, and still player 0 gets it.
  EXPECT_EQ(p.Kind(0), 14);
  EXPECT_EQ(p.Kind(1), 15);
  EXPECT_EQ(p.Kind(8), 9);
  EXPECT_EQ(f.server->tableCount(), 0);  // computer pairings are simulated, never opened
  f.prefs.SetI32(platform::Preferences::kLeagueKinds, 0x03C3C03F);
  LeagueFixture g(kModeLeague, 9);
  g.server->ResetForMode();
  g.server->StartCompetition(true);
  EXPECT_EQ(g.server->players().Kind(0), 9);
  EXPECT_EQ(g.server->players().Kind(8), 19);
}

TEST(Players, ConnectingTwiceWithoutForceRegistersOneClient) {
  LeagueFixture f(kModeLeague, 9);
  int window = 0;
  f.server->ResetForMode();
  f.server->ConnectWindow(&window, true);
  EXPECT_EQ(f.server->ClientCount(), 1);
  // Without force, a window that is already connected is not registered again. With force, as
  // below, the registration is tried once more and ends in the duplicate notice.
  f.server->ConnectWindow(&window, false);
  EXPECT_EQ(f.server->ClientCount(), 1);
  f.server->ConnectWindow(&window, true);  // the same name is refused as a duplicate
  EXPECT_EQ(f.server->ClientCount(), 1);
  EXPECT_TRUE(f.HasNotice(87));
  // A null window disconnects the user and puts the own player back to -1, the value of a fresh
  // server.
  f.server->ConnectWindow(nullptr, false);
  EXPECT_EQ(f.server->ownPlayer(), -1);
  EXPECT_EQ(f.server->window(), nullptr);
}

TEST(Players, ConnectResults) {
  LeagueFixture f(kModeSingle);
  GameServer& s = *f.server;
  s.ResetForMode();  // client limit 3
  // AddClient writes the number of the newly accepted player here.
  int p = -1;
  // The flag lives outside the server object, so the test sets it back to 1 before going on.
  ServerModeFlag = 0;
  EXPECT_EQ(s.AddClient("Xaver", p, false, 9, false), kConnectNotServing);
  ServerModeFlag = 1;
  f.prefs.SetI16(platform::Preferences::kRoomsModeWord, 2);
  EXPECT_EQ(s.AddClient("Xaver", p, false, 9, false), kConnectOk);
  EXPECT_EQ(p, 0);
  EXPECT_EQ(s.AddClient("Xaver", p, false, 9, false), kConnectDuplicate);
  EXPECT_EQ(s.AddClient("Yvonne", p, false, 10, false), kConnectOk);
  EXPECT_EQ(p, 1);
  // Two of three places are taken at this point, so the refusal can only come from the closed
  // registration and not from the limit.
  s.setRegistrationClosed(1);
  EXPECT_EQ(s.AddClient("Zora", p, false, 11, false), kConnectStarted);
  s.setRegistrationClosed(0);
  EXPECT_EQ(s.AddClient("Zora", p, false, 11, false), kConnectOk);
  // The name is new and registration is open again, which leaves the limit of three as the reason.
  EXPECT_EQ(s.AddClient("Quentin", p, false, 12, false), kConnectFull);
  EXPECT_EQ(s.players().humans(), 3);
  s.RemoveClient(1);
  EXPECT_EQ(s.ClientCount(), 2);
  EXPECT_EQ(s.FindClient(1), -1);
  // FindClient turns a player number into a position in the client list. Removing player 1 closes
  // the gap, so player 2 moves up to position 1. Positions must not be kept across a removal.
  EXPECT_EQ(s.FindClient(2), 1);
}

TEST(Players, NamesByIndex) {
  LeagueFixture f(kModeSingle);
  EXPECT_EQ(f.server->GetPlayerName(0), "Anna");
  EXPECT_EQ(f.server->GetPlayerName(2), "Carla");
  LeagueFixture g(kModeLeague);
  EXPECT_EQ(g.server->GetPlayerName(0), "Anna");
  const std::string fromList = platform::GetIndString(1500, 2);
  // The string list may have no such entry, in which case the server must make up the name from
  // the index.
  EXPECT_EQ(g.server->GetPlayerName(2), fromList.empty() ? "Spieler 2" : fromList);
}

// ---------------------------------------------------------------- cup draw

TEST(CupDraw, TwentyFourParticipantsMakeEightTables) {
  LeagueFixture f(kModeCup, 24);
  f.server->ResetForMode();
  const PairingList& list = *f.server->pairings();
  ASSERT_EQ(list.count(), 8);
  EXPECT_EQ(f.server->tablesPerDay(), 8);
  std::set<int> all;
  for (int i = 0; i < 8; ++i) {
    // In the cup every drawn table carries day 0, the value that means unplaced in a league.
    EXPECT_EQ(list.MatchDay(i), 0);
    for (int s = 0; s < 3; ++s) all.insert(list.Player(i, s));
  }
  // Eight tables of three make 24 insertions. If 24 different numbers come out and they run from 0
  // to 23, each participant was drawn exactly once.
  EXPECT_EQ(all.size(), 24u);
  EXPECT_EQ(*all.begin(), 0);
  EXPECT_EQ(*all.rbegin(), 23);
  ASSERT_NE(f.server->qualified(), nullptr);
  EXPECT_EQ(f.server->qualified()->count(), 0);
}

TEST(Transport, BaseIsUnavailableNullDoesNothing) {
  Transport base;
  NullTransport null;
  // Any non-null value will do: it shows that the failed request really sets the handle to null.
  platform::Handle h = reinterpret_cast<platform::Handle>(&base);
  EXPECT_EQ(base.Leave(0), -1);
  EXPECT_EQ(base.RequestData(0, 1, 0, h), -1);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(null.Leave(0), 0);
  EXPECT_EQ(null.DeliverCard(5, 1, 7), 0);
  int16_t result = 3, seat = 2;
  EXPECT_EQ(null.Connect(result, seat, "a", "b"), 0);
}

TEST(Requests, NullOutsideServerMode) {
  LeagueFixture f(kModeLeague);
  f.server->ResetForMode();
  ServerModeFlag = 0;
  EXPECT_EQ(f.server->RequestPlayers(), nullptr);
  EXPECT_EQ(f.server->RequestStandings(), nullptr);
  EXPECT_EQ(f.server->RequestMatchDayTable(1), nullptr);
  EXPECT_EQ(f.server->RequestServerRules(), nullptr);
  ServerModeFlag = 1;
  // The caller owns the returned handle and has to dispose of it, as the end of this test does.
  platform::Handle rules = f.server->RequestServerRules();
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(platform::GetHandleSize(rules), rules::kSize);
  EXPECT_EQ(platform::LoadI16(rules, rules::kMode), kModeLeague);
  EXPECT_EQ(platform::LoadI16(rules, rules::kMatchDay), 1);
  // Nine participants give 84 pairings at three tables a day, hence 28 days.
  EXPECT_EQ(platform::LoadI16(rules, rules::kMatchDays), 28);
  EXPECT_EQ(platform::LoadI16(rules, rules::kPairings), 84);
  EXPECT_EQ(platform::LoadI16(rules, rules::kParticipants2), 9);
  platform::DisposeHandle(rules);
}

}  // namespace
}  // namespace league
