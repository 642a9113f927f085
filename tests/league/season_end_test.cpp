// The end of a league season in the statistics of the competition's game.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "league_fixture.h"
#include "platform/core/rule_records.h"

namespace league {
namespace {

using platform::DoppelkopfRules;
using platform::Preferences;
using platform::SchafkopfRules;
using testing::LeagueFixture;
using testing::PatientSeat;

// The person's pairings of each match day end (their tables close as
// finished) and the person asks for the change of match day until the
// season is over, then twice more.
void PlaySeasonByHand(GameServer& s) {
  for (int guard = 0; guard < 40 && s.matchDay() <= s.matchDays(); ++guard) {
    for (int ti = s.FindTableOfPlayer(s.ownPlayer()); ti >= 0; ti = s.FindTableOfPlayer(s.ownPlayer())) {
      const int pairing = s.table(ti)->pairing;
      s.CloseTable(ti);
      s.pairings()->SetFlags(pairing, uint8_t(s.pairings()->Flags(pairing) | pairing::kFinished));
    }
    s.SendSeatRequest(4, 0);
  }
  s.SendSeatRequest(4, 0);
  s.SendSeatRequest(4, 0);
}

int OwnPlace(GameServer& s) {
  const StandingList* standings = s.standings();
  for (int i = 0; standings != nullptr && i < standings->count(); ++i) {
    if (standings->Player(i) == s.ownPlayer()) return standings->Position(i) - 1;
  }
  return -1;
}

TEST(SeasonEnd, TheFinalPlaceCountsOnceInTheStatisticsOfTheLeaguesGame) {
  struct Case {
    const char* name;
    int kind;
    int participants;
  };
  for (const Case& c : {Case{"Skat", 0, 4}, Case{"Doppelkopf", 1, 4}, Case{"Schafkopf", 2, 4}}) {
    SCOPED_TRACE(c.name);
    LeagueFixture f(kModeLeague, c.participants, 1);
    f.prefs.SetI16(Preferences::kStatisticsOn, 1);
    f.prefs.ClearStatistics();
    std::vector<uint8_t> doko(DoppelkopfRules::kSize, 0);
    std::vector<uint8_t> schaf(SchafkopfRules::kSize, 0);
    DoppelkopfRules::SetDefaults(doko.data());
    SchafkopfRules::SetDefaults(schaf.data());
    f.server->Start(nullptr, &f.prefs, doko.data(), schaf.data(), nullptr);
    f.server->SetGameKind(c.kind);
    PatientSeat seat(*f.server);
    static int window = 0;
    GameServer& s = *f.server;
    s.ResetForMode();
    s.ConnectWindow(&window, true);
    s.AttachSeatWindow(&seat);
    s.StartCompetition(true);
    ASSERT_EQ(s.ownPlayer(), 0);
    PlaySeasonByHand(s);
    ASSERT_GT(s.matchDay(), s.matchDays());
    EXPECT_GE(std::count(seat.notices.begin(), seat.notices.end(), 134), 3) << "the winner's notice repeats";
    const int place = OwnPlace(s);
    ASSERT_GE(place, 0);
    ASSERT_LT(place, 4);
    auto i32 = [](const std::vector<uint8_t>& record, int offset) { return platform::LoadI32(record.data(), size_t(offset)); };
    // Skat: the league's series at 2668, its places 1..6 from 2672 on.
    const int skatSeries = c.kind == 0 ? 1 : 0;
    EXPECT_EQ(f.prefs.I32(2668), skatSeries);
    for (int p = 0; p < 6; ++p) EXPECT_EQ(f.prefs.I32(2672 + 4 * p), c.kind == 0 && p == place ? 1 : 0) << p;
    // Doppelkopf and Schafkopf: the third group of their series counters.
    for (const auto& [kind, record, base] : {std::tuple{1, &doko, 188}, std::tuple{2, &schaf, 468}}) {
      EXPECT_EQ(i32(*record, base), c.kind == kind ? 1 : 0) << kind;
      for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(i32(*record, base + 4 + 4 * p), c.kind == kind && p == place ? 1 : 0) << kind << " " << p;
      }
    }
  }
}

}  // namespace
}  // namespace league
