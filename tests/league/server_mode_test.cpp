// The server mode of the competition: joining a remote server (the client
// path behind the transport), giving back the person's own rules, leaving a
// league or cup table, and the timer step's autosave and waits.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league_fixture.h"
#include "platform/core/globals.h"
#include "platform/core/memory.h"

namespace league {
namespace {

using platform::Preferences;
using testing::LeagueFixture;
using testing::PatientSeat;

// A transport that answers the join as told and hands out a rules record.
class ScriptedTransport : public NullTransport {
 public:
  // Each test sets these before joining; Connect hands them out unchanged.
  int16_t status = 0;
  int16_t result = 0;
  int16_t seat = 0;
  std::vector<uint8_t> rules;
  int leaves = 0;
  // Result and seat are filled in even when the status reports a failure, so a case can combine an
  // error status with a refusal reason.
  int16_t Connect(int16_t& outResult, int16_t& outSeat, const char*, const char*) override {
    outResult = result;
    outSeat = seat;
    return status;
  }
  int16_t RequestData(int, int kind, int, platform::Handle& out) override {
    out = nullptr;
    // Only kind 1 is answered with the record. Anything else, or an empty script, returns status 0
    // with a null handle, which is success without data.
    if (kind != 1 || rules.empty()) return 0;
    out = platform::NewHandle(int32_t(rules.size()));
    std::memcpy(out, rules.data(), rules.size());
    return 0;
  }
  int16_t Leave(int) override {
    ++leaves;
    return 0;
  }
};

// The rule words a join adopts and a leave gives back, with the person's
// own values.
struct OwnRules {
  // Of fills these by position, so the order here and in its braces must stay the same; bock is
  // the one 32-bit value.
  int16_t mode, ramsch, grand, kontra, participants, games;
  int32_t bock;
  static OwnRules Of(const Preferences& p) {
    return {p.I16(1560), p.I16(1564), p.I16(1566), p.I16(1568), p.I16(1592), p.I16(1594), p.I32(1628)};
  }
  bool operator==(const OwnRules&) const = default;
};

class ServerMode : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nonzero values, so that a server record full of zeros visibly replaces them and a restore
    // can be told from a reset.
    f_.prefs.SetI16(1564, 1);
    f_.prefs.SetI16(1566, 1);
    f_.prefs.SetI16(1568, 1);
    f_.prefs.SetI32(1628, 2);
    own_ = OwnRules::Of(f_.prefs);
    auto transport = std::make_unique<ScriptedTransport>();
    // The raw pointer is taken before the move; from then on the server owns the transport and the
    // test only steers it.
    transport_ = transport.get();
    f_.server->SetTransport(std::move(transport));
    platform::SettingsChanged = 0;
  }
  // These globals and the hook outlive the fixture. The hook captures locals of a test by
  // reference, so it must not survive that test.
  void TearDown() override {
    RemoteClientFlag = 0;
    game::ServerTableActive = 0;
    platform::SettingsChanged = 0;
    SetQuestionHook({});
  }
  LeagueFixture f_{kModeLeague, 6, 2};
  ScriptedTransport* transport_ = nullptr;
  OwnRules own_{};
};

TEST_F(ServerMode, TheJoinReportsWhatTheServerAnswered) {
  struct Case {
    const char* name;
    int16_t status, result, seat;
    bool joined;
    int notice;  // 0 none
    int16_t ownPlayer;
    int16_t started;
  };
  // A join succeeds on status 0 with kConnectOk, even at seat -1, which means watching a
  // competition that has already begun. With status -1712 the result still selects the notice (175
  // or 81), while -128 and -3 end without one.
  const Case cases[] = {
      {"a seat", 0, kConnectOk, 2, true, 0, 2, 0},
      {"no seat: the competition runs already", 0, kConnectOk, -1, true, 0, -1, 1},
      {"a refusal", 0, kConnectDuplicate, 1, false, 87, -1, 0},
      {"the version reported by the transport", -1712, kConnectVersion, 1, false, 175, -1, 0},
      {"a refusal reported by the transport", -1712, kConnectStarted, 1, false, 81, -1, 0},
      {"no connection", -128, kConnectOk, 1, false, 0, -1, 0},
      {"another failure", -3, kConnectOk, 1, false, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f_.notices.clear();
    // All cases share one server, so the mark left by the "runs already" case has to be cleared
    // before the next join.
    f_.server->setRegistrationClosed(0);
    transport_->status = c.status;
    transport_->result = c.result;
    transport_->seat = c.seat;
    EXPECT_EQ(f_.server->JoinServer("Anna", ""), c.joined);
    ASSERT_EQ(f_.notices.size(), c.notice != 0 ? 1u : 0u);
    if (c.notice != 0) { EXPECT_EQ(f_.notices[0].item, c.notice); }
    if (c.joined) { EXPECT_EQ(f_.server->ownPlayer(), c.ownPlayer); }
    EXPECT_EQ(f_.server->registrationClosed(), c.started);
    // RemoteClientFlag is 0 throughout this test, so even a successful join must not adopt or save
    // any rules.
    EXPECT_EQ(OwnRules::Of(f_.prefs), own_) << "without a remote server the own rules stay";
  }
}

TEST_F(ServerMode, AClientPlaysByTheServersRulesAndGetsItsOwnBackWhenLeaving) {
  // The server's record differs from the person's values in every compared word: cup for league,
  // 12 participants for 6, 8 games for 2, and zeros for the rest.
  std::vector<uint8_t> rules(rules::kSize, 0);
  platform::StoreI16(rules.data(), rules::kMode, kModeCup);
  for (int i = 0; i < 10; ++i) rules[size_t(rules::kRuleBytes + i)] = 0;  // no Ramsch, Kontra, ...
  platform::StoreI16(rules.data(), rules::kParticipants, 12);
  platform::StoreI16(rules.data(), rules::kGamesPerPairing, 8);
  platform::StoreI16(rules.data(), rules::kMatchDay, 3);
  platform::StoreI16(rules.data(), rules::kMatchDays, 4);
  platform::StoreI16(rules.data(), rules::kPairings, 2);
  platform::StoreI16(rules.data(), rules::kWord1628, 0);
  transport_->rules = rules;
  transport_->seat = 4;
  ServerModeFlag = 0;
  // This flag makes the program a remote client, and it has to be set before the join for the
  // rules to be fetched and adopted.
  RemoteClientFlag = 1;
  GameServer& s = *f_.server;
  ASSERT_TRUE(s.JoinServer("Anna", ""));
  // The person's own rules are now kept aside; the leave below depends on that copy.
  EXPECT_TRUE(s.holdsSavedRules());
  EXPECT_EQ(OwnRules::Of(f_.prefs), (OwnRules{kModeCup, 0, 0, 0, 12, 8, 0}));
  EXPECT_EQ(s.gamesPerPairing(), 8);
  EXPECT_EQ(s.matchDay(), 3);
  EXPECT_EQ(s.matchDays(), 4);
  EXPECT_EQ(s.pairingCount(), 2);
  EXPECT_EQ(s.participants(), 12);
  // Leaving the remote server gives the person's rules back and marks the
  // settings as changed.
  s.SendLeave();
  EXPECT_EQ(transport_->leaves, 1);
  EXPECT_EQ(OwnRules::Of(f_.prefs), own_);
  EXPECT_EQ(platform::SettingsChanged, 1);
  EXPECT_FALSE(s.holdsSavedRules());
}

// The table of a league that this program served, left by the person once
// the program no longer serves it: the leave must not wipe the person's
// rules with a record that no join ever filled.
TEST_F(ServerMode, ALeaveWithoutARemoteServerKeepsThePersonsRules) {
  static int window = 0;
  PatientSeat seat(*f_.server);
  ServerModeFlag = 0;
  // The competition starts as one served by this program, so no join takes place and no rules are
  // saved.
  game::ServerTableActive = 1;
  GameServer& s = *f_.server;
  s.ResetForMode();
  s.ConnectWindow(&window, true);
  s.AttachSeatWindow(&seat);
  s.StartCompetition(true);
  ASSERT_EQ(s.ownPlayer(), 0);
  // Clearing the flag first makes the disconnect on the next line look like a leave from a table
  // that is no longer served here.
  game::ServerTableActive = 0;
  s.ConnectWindow(nullptr, false);
  EXPECT_EQ(OwnRules::Of(f_.prefs), own_);
  EXPECT_EQ(platform::SettingsChanged, 0);
}

TEST_F(ServerMode, LeavingTheTableAsksWhilePairingsRunThenEndsTheServerMode) {
  static int window = 0;
  PatientSeat seat(*f_.server);
  GameServer& s = *f_.server;
  s.ResetForMode();
  s.ConnectWindow(&window, true);
  s.AttachSeatWindow(&seat);
  s.StartCompetition(true);
  ASSERT_EQ(s.tableCount(), 1);
  std::vector<int> asked;
  // List and item are packed into one number: list 1501 with item 135 gives 1501135. Returning
  // false answers No.
  SetQuestionHook([&](int list, int item) {
    asked.push_back(list * 1000 + item);
    return false;
  });
  // Even No leaves: the table closes, the person's client goes, normal play
  // resumes.
  s.LeaveCompetitionTable();
  EXPECT_EQ(asked, std::vector<int>{1501135});
  EXPECT_EQ(s.tableCount(), 0);
  EXPECT_EQ(s.ClientCount(), 0);
  EXPECT_EQ(s.ownPlayer(), -1);
  EXPECT_EQ(s.mode(), kModeSingle);
  EXPECT_EQ(f_.prefs.PlayMode(), kModeSingle);
  EXPECT_EQ(ServerModeFlag, 0);
  // Only the play mode may differ from the person's rules afterwards; every other word must be
  // untouched.
  OwnRules expected = own_;
  expected.mode = kModeSingle;
  EXPECT_EQ(OwnRules::Of(f_.prefs), expected);
  // A second competition takes the person again.
  f_.prefs.SetI16(Preferences::kPlayMode, kModeCup);
  // Leaving cleared both the play mode and this flag, so both are set again before the reset for a
  // second competition.
  ServerModeFlag = 1;
  s.ResetForMode();
  s.ConnectWindow(&window, true);
  EXPECT_EQ(s.ownPlayer(), 0);
  EXPECT_TRUE(f_.notices.empty());
}

TEST_F(ServerMode, LeavingBetweenPairingsAsksNothing) {
  static int window = 0;
  PatientSeat seat(*f_.server);
  GameServer& s = *f_.server;
  s.ResetForMode();
  s.ConnectWindow(&window, true);
  s.AttachSeatWindow(&seat);
  s.StartCompetition(true);
  int asked = 0;
  SetQuestionHook([&](int, int) {
    ++asked;
    return false;
  });
  // The person's pairing is played to its end (and not yet acknowledged).
  for (int i = 0; i < 20000 && seat.seriesEnds == 0; ++i) {
    s.Idle();
    seat.Act();
  }
  ASSERT_EQ(seat.seriesEnds, 1);
  s.LeaveCompetitionTable();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(s.tableCount(), 0);
  EXPECT_EQ(s.ClientCount(), 0);
}

// ---------------------------------------------------------------- the timer step

TEST(ServerIdle, TheAutosaveComesWhenItsMinutesHavePassed) {
  LeagueFixture f(kModeSingle);
  int32_t now = 1000;
  int saves = 0;
  GameServer& s = *f.server;
  // The clock reads the local variable, so the test moves time forward without waiting.
  s.SetSecondsClock([&] { return now; });
  s.SetSaveHook([&] { ++saves; });
  // 1656 switches the autosave on and 1658 holds its interval in minutes.
  f.prefs.SetI16(1656, 1);
  f.prefs.SetI16(1658, 20);
  s.Init(nullptr, &f.prefs, nullptr);  // the autosave's clock starts now
  s.ResetForMode();
  s.StartCompetition(true);
  // The timer step does nothing without players, so the zero saves expected next would mean little
  // if none were there.
  ASSERT_EQ(s.players().total(), 3);
  // From 1000 to 2200 seconds is exactly 20 minutes, which is not enough. The next 60 seconds make
  // it 21 and trigger the save.
  now += 20 * 60;
  s.Idle();
  EXPECT_EQ(saves, 0) << "twenty whole minutes are not more than twenty";
  now += 60;
  s.Idle();
  EXPECT_EQ(saves, 1);
  s.Idle();
  EXPECT_EQ(saves, 1) << "the next one is twenty minutes away";
  f.prefs.SetI16(1656, 0);
  // A full hour is well past the interval, so only the switch can hold the save back.
  now += 3600;
  s.Idle();
  EXPECT_EQ(saves, 1) << "autosave off";
}

TEST(ServerIdle, TheOwnSeatsTableWaitsWhileASoundPlays) {
  LeagueFixture f(kModeLeague, 6, 2);
  static int window = 0;
  PatientSeat seat(*f.server);
  GameServer& s = *f.server;
  s.ResetForMode();
  s.ConnectWindow(&window, true);
  s.AttachSeatWindow(&seat);
  s.StartCompetition(true);
  ASSERT_EQ(s.tableCount(), 1);
  bool sound = true;
  s.SetSoundProbe([&] { return sound; });
  const ServerTable& t = *s.table(0);
  // One sum over everything the seat can be told, so news of any of these kinds shows up as a
  // change.
  auto news = [&] { return seat.bids + seat.answers + seat.declarations + seat.cardsSeen; };
  const uint8_t state = t.state;
  const int before = news();
  for (int i = 0; i < 50; ++i) s.Idle();
  EXPECT_EQ(t.state, state);
  EXPECT_EQ(t.waiting, 0) << "the table was not stepped";
  EXPECT_EQ(news(), before) << "no news while the sound plays";
  sound = false;
  s.Idle();
  // A single step may start a wait, change the state or bring news depending on the deal, so any
  // one of them counts as progress.
  EXPECT_TRUE(t.waiting != 0 || t.state != state || news() != before) << "the table goes on afterwards";
}

TEST(ServerIdle, AServedGameOfSeveralClientsCountsAsChanged) {
  LeagueFixture f(kModeLeague, 6, 2);
  GameServer& s = *f.server;
  int marks = 0;
  s.SetGameChangedHook([&] { ++marks; });
  // The word is already on here, which shows that the lack of players alone stops the step.
  f.prefs.SetI16(1654, 1);
  s.Idle();
  EXPECT_EQ(marks, 0) << "without players the step does nothing";
  f.prefs.SetI16(1654, 0);
  s.ResetForMode();
  int player = -1;
  ASSERT_EQ(s.AddClient("Anna", player, true, 0, true), kConnectOk);
  s.Idle();
  EXPECT_EQ(marks, 0) << "one client";
  // AddClient writes the new index into player, so from here on it names Bert and RemoveClient
  // below takes him out, not Anna.
  ASSERT_EQ(s.AddClient("Bert", player, false, 7, true), kConnectOk);
  s.Idle();
  EXPECT_EQ(marks, 1) << "two clients";
  s.RemoveClient(player);
  ASSERT_EQ(s.ClientCount(), 1);
  s.Idle();
  EXPECT_EQ(marks, 1);
  // With one client left, this word alone is enough to have the game marked as changed.
  f.prefs.SetI16(1654, 1);
  s.Idle();
  EXPECT_EQ(marks, 2) << "the second server word";
}

}  // namespace
}  // namespace league
