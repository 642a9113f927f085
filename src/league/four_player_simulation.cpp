// The competition for the four-seat games: match days over four-player
// combinations, the strengths of the computer participants, the ranking of
// four seats, the end of a four-player series, and the simulation of the
// pairings without a person, which plays whole Doppelkopf games among four
// or Schafkopf computer seats on one game object per game.
#include "league/four_player_simulation.h"

#include <memory>
#include <type_traits>

#include "doppelkopf/doppelkopf_game.h"
#include "schafkopf/schafkopf_game.h"
#include "game/settings_access.h"
#include "league/counting.h"
#include "platform/core/alerts.h"
#include "platform/core/byte_record.h"
#include "platform/core/rule_records.h"
#include "platform/core/system_services.h"

namespace league {

using doppelkopf::DoppelkopfGame;
namespace sl = doppelkopf::score_list;

namespace {

constexpr int kPrefSeatKinds = 1572;

// The random strength buckets of the four-seat games: r = 0..30 -> the bit
// of the allowed-kinds mask and the player kind.
struct FourSeatBucket {
  int bit;
  int kind;
};
constexpr FourSeatBucket kFourSeatBuckets[31] = {
    {0, 1},   {0, 1},   {1, 2},   {1, 2},   {2, 3},   {2, 3},   {3, 4},   {1, 2},   {1, 2},   {1, 2},   {1, 2},
    {1, 2},   {0, 1},   {17, 22}, {16, 21}, {16, 21}, {15, 20}, {15, 20}, {15, 20}, {14, 19}, {14, 19}, {14, 19},
    {25, 32}, {24, 31}, {24, 31}, {23, 30}, {23, 30}, {23, 30}, {22, 29}, {22, 29}, {22, 29},
};
constexpr int kFixedDoppelkopfKinds[24] = {1,  2,  3,  4,  6,  7,  8,  9,  11, 12, 13, 14,
                                           16, 17, 18, 19, 21, 22, 23, 24, 26, 27, 28, 29};
constexpr int kFixedSchafkopfKinds[16] = {1, 2, 3, 4, 6, 7, 8, 9, 16, 17, 18, 19, 26, 27, 28, 29};

constexpr uint32_t BucketMask() {
  uint32_t m = 0;
  for (const FourSeatBucket& b : kFourSeatBuckets) m |= 1u << b.bit;
  return m;
}

// The simulation game of the latest call. Each call makes its own, so a run
// depends only on the random seed and on what it is given, not on the calls
// before or on where their settings and rules lived.
std::unique_ptr<DoppelkopfGame>& SimulationGame() {
  static std::unique_ptr<DoppelkopfGame> game;
  return game;
}

std::unique_ptr<schafkopf::SchafkopfGame>& SchafkopfSimulationGame() {
  static std::unique_ptr<schafkopf::SchafkopfGame> game;
  return game;
}

// Plays the tricks of a settled deal and ends the game: the game kind 0x8000
// alone (a Doppelkopf poverty, a Schafkopf deal all passed) is no game to
// play.
template <class Game>
void PlayOut(Game& g) {
  brain::FourSeatBrain& b = *g.Brain();
  if (b.Game().kind == doppelkopf::kPovertyFlag) platform::DebugMessage(" wrong spielart :", 1);
  if (b.trickNumber != 1) platform::DebugMessage(" no InitPlayCards :", 1);
  static constexpr const char* kWrongCard[4] = {" wrong card sp 0 :", " wrong card sp 1 :", " wrong card sp 2 :",
                                                " wrong card sp 3 :"};
  const int tricks = b.CardsPerHand();
  for (int t = 1; t <= tricks; ++t) {
    // Betteln, Tout and "Sie" end as soon as the declarer's side fails; the
    // table stops there too.
    if constexpr (std::is_same_v<Game, schafkopf::SchafkopfGame>) {
      if (g.IsGameOver()) break;
    }
    if (b.trickNumber != t) platform::Beep(1);
    g.StartTrick(true);
    const int leader = g.TrickLeader();
    for (int i = 0; i < 4; ++i) {
      const int seat = (leader + i) % 4;
      g.ComputerPlays(seat);
      g.TakePlayedCard(seat);
      g.RecordThinkingTime(seat, -1);
    }
    for (int s = 0; s < 4; ++s) {
      const int card = b.trickCards[s];
      if (card < 1 || card > 32) platform::DebugMessage(kWrongCard[s], card);
    }
    bool changed = false;
    g.EndOfTrick(changed);
  }
  g.EndGame();
}

}  // namespace

namespace {

// The Schafkopf side of the simulation: each deal is bid by the four
// computer seats and played out; a deal all four pass is dropped.
void SimulateSchafkopfGames(game::Settings* settings, uint8_t* dokoRules, uint8_t* schafRules, const int kinds[4],
                            int n, int32_t totals[4]) {
  std::unique_ptr<schafkopf::SchafkopfGame>& slot = SchafkopfSimulationGame();
  {
    // Every call starts on a fresh game: nothing of the pairings before
    // (dealer, running solos, the brain's memory) may decide this one.
    // The brain of the table's game stays the one the table views read.
    schafkopf::SchafkopfBrain* tableBrain = schafkopf::CurrentSchafkopfBrain();
    slot.reset();
    slot = std::make_unique<schafkopf::SchafkopfGame>();
    slot->Start(settings, schafRules, dokoRules, false);
    schafkopf::SetCurrentSchafkopfBrain(tableBrain);
  }
  schafkopf::SchafkopfGame& g = *slot;
  g.appendRows = 0;
  g.countsStatistics = 0;
  const uint8_t computers[4] = {1, 1, 1, 1};
  g.SetComputerSeats(computers);
  for (int s = 0; s < 4; ++s) g.SetSeatKind(kinds[s], s);
  for (int i = 0; i < n; ++i) {
    g.NewDeal(false);
    g.answers[0] = 0;
    int forced = -1;
    g.CheckCompulsorySolo(forced);
    int dealer = 0;
    g.GetDealer(dealer);
    for (int k = 1; k <= 4; ++k) g.AskReservation((dealer + k) % 4);
    g.ResolveComputerBids();
    g.ReservationResult(0);
    g.declaredChoice = g.Brain()->seats[0].choice;
    const bool settled = g.ResolveBidding();
    if (!settled || (g.Brain()->Game().kind & doppelkopf::kPovertyFlag) != 0) {
      if (i % 1000 == 1) platform::Beep(1);
      continue;
    }
    PlayOut(g);
    if (i % 1000 == 1) platform::Beep(1);
  }
  for (int s = 0; s < 4; ++s) totals[s] += g.Total(s);
}

}  // namespace

bool SimulateFourPlayerGames(game::Settings* settings, uint8_t* dokoRules, uint8_t* schafRules, int gameKind, int s0,
                             int s1, int s2, int s3, int n, int32_t totals[4], bool cancellable) {
  (void)cancellable;  // a simulation is never cancelled in this build
  if (gameKind == 2) {
    if (schafRules == nullptr || dokoRules == nullptr) return true;
    const int kinds[4] = {s0, s1, s2, s3};
    SimulateSchafkopfGames(settings, dokoRules, schafRules, kinds, n, totals);
    return true;
  }
  if (gameKind != 1 || dokoRules == nullptr) return true;
  std::unique_ptr<DoppelkopfGame>& slot = SimulationGame();
  {
    // Every call starts on a fresh game (see the Schafkopf side above).
    doppelkopf::DoppelkopfRulesBrain* tableBrain = doppelkopf::CurrentDoppelkopfBrain();
    slot.reset();
    slot = std::make_unique<DoppelkopfGame>();
    slot->Start(settings, dokoRules, false, true);
    doppelkopf::SetCurrentDoppelkopfBrain(tableBrain);
  }
  DoppelkopfGame& g = *slot;
  g.appendRows = 0;
  g.countsStatistics = 0;
  const uint8_t computers[4] = {1, 1, 1, 1};
  g.SetComputerSeats(computers);
  const int kinds[4] = {s0, s1, s2, s3};
  for (int s = 0; s < 4; ++s) g.SetSeatKind(kinds[s], s);
  const platform::DoppelkopfRules rules(dokoRules);
  for (int i = 0; i < n; ++i) {
    g.NewDeal(false);
    g.answers[0] = 0;
    int dealer = 0;
    g.GetDealer(dealer);
    for (int k = 1; k <= 4; ++k) g.AskReservation((dealer + k) % 4);
    g.ReservationResult(0);
    switch (g.stateWord) {
      case doppelkopf::kStateSettled:
        g.ResolveReservations();
        PlayOut(g);
        break;
      case doppelkopf::kStateLustQuestion:
      case doppelkopf::kStateNameReservation:
        platform::Beep(1);
        g.ResolveReservations();
        PlayOut(g);
        break;
      case doppelkopf::kStatePoverty: {
        int taker = -1;
        g.FindPovertyTaker(taker);
        const int r = g.ReservationResult(0);
        if (r == 2) {
          brain::Card returned[12] = {};
          g.ExchangePovertyCards(returned, taker);
          g.ResolveReservations();
          PlayOut(g);
        } else if (r == 3) {
          if (rules.PovertyNobodyTakes() == 1) {
            g.ResolveReservations();
            PlayOut(g);
          } else {
            g.EndGame();
          }
        } else {
          PlayOut(g);
        }
        break;
      }
      case doppelkopf::kStateThrowIn:
        g.ResolveReservations();
        g.EndGame();
        break;
      default:
        platform::Beep(1);
        platform::DebugMessage(" wrong commando :", 1);
        break;
    }
    if (i % 1000 == 1) platform::Beep(1);
  }
  for (int s = 0; s < 4; ++s) totals[s] += g.Total(s);
  return true;
}

int FourSeatComputerKind(int gameKind, bool fixed, int index, uint32_t mask, const RandomSource& random) {
  const bool anyAllowed = (mask & BucketMask()) != 0;
  // Without an allowed kind the draw would never end: the fixed kinds stand in.
  if (!fixed && anyAllowed && random) {
    for (;;) {
      const FourSeatBucket& b = kFourSeatBuckets[random() % 31];
      if (mask & (1u << b.bit)) return b.kind;
    }
  }
  const int i = index < 0 ? 0 : index;
  return gameKind == 2 ? kFixedSchafkopfKinds[i % 16] : kFixedDoppelkopfKinds[i % 24];
}

void RankFourSeats(const int32_t totals[4], int16_t places[4]) {
  for (int s = 0; s < 4; ++s) {
    int above = 0;
    for (int o = 0; o < 4; ++o)
      if (totals[o] > totals[s] || (totals[o] == totals[s] && o < s)) ++above;
    places[s] = static_cast<int16_t>(3 - above);
  }
}

std::vector<uint8_t> FourPlayerResultList(const int32_t totals[4]) {
  std::vector<uint8_t> list(sl::kFreshBytes, 0);
  for (int s = 0; s < 4; ++s) platform::StoreI32(list.data(), sl::kTotals + 4 * s, totals[s]);
  return list;
}

bool FourPlayerSeriesOver(const uint8_t* scoreList, size_t size, const uint8_t* rules, int gameKind) {
  if (rules == nullptr || scoreList == nullptr || size < static_cast<size_t>(sl::kHeadBytes)) return false;
  int32_t rule = 0, games = 0, target = 0;
  if (gameKind == 1) {
    const platform::DoppelkopfRules r(const_cast<uint8_t*>(rules));
    rule = r.EndRule();
    games = r.GameCount();
    target = static_cast<int32_t>(r.TargetPoints());
  } else if (gameKind == 2) {
    const platform::SchafkopfRules r(const_cast<uint8_t*>(rules));
    rule = r.EndRule();
    games = r.GameCount();
    target = r.TargetPoints();
  } else {
    return false;
  }
  int32_t totals[4];
  for (int s = 0; s < 4; ++s) totals[s] = platform::LoadI32(scoreList, sl::kTotals + 4 * s);
  const int32_t rows = platform::LoadI32(scoreList, sl::kCount);
  return LeagueServer::FourPlayerSessionOver(rule, rule == 8 ? games : target, totals, rows);
}

// ---------------------------------------------------------------- LeagueServer

int LeagueServer::MatchDayCount(int n, int& pairings) {
  // Counted over the combinations the tables seat: four seats for
  // Doppelkopf and Schafkopf, and for a kind not chosen yet (-1), which
  // SetGameKind also gives tables of four; a league counted over triples
  // there would not match its tables.
  if (seatsPerTable_ == 4) return FourPlayerMatchDays(n, pairings);
  return GameServer::MatchDayCount(n, pairings);
}

void LeagueServer::ChooseComputerStrength(bool force, int index, uint32_t mask, uint8_t* rec) {
  const int kind = static_cast<int8_t>(gameKind());
  if (kind != 1 && kind != 2) {
    GameServer::ChooseComputerStrength(force, index, mask, rec);
    return;
  }
  int chosen;
  if (mode() == kModeSingle) chosen = Setting32(kPrefSeatKinds + 4 * index) & 0xff;
  else chosen = FourSeatComputerKind(kind, force || openedWithShift_, index, mask, random_);
  rec[player::kKind] = static_cast<uint8_t>(chosen);
}

void LeagueServer::RankSeats(const int32_t totals[4], int16_t places[4]) {
  if (seatsPerTable_ == 4) RankFourSeats(totals, places);
  else GameServer::RankSeats(totals, places);
}

bool LeagueServer::SimulateGames(const std::array<int, 4>& kinds, int n, int32_t totalsA[4], int32_t totalsB[4],
                                 bool cancellable) {
  const int kind = static_cast<int8_t>(gameKind());
  if (kind != 1 && kind != 2) return GameServer::SimulateGames(kinds, n, totalsA, totalsB, cancellable);
  const bool done = SimulateFourPlayerGames(settings_, static_cast<uint8_t*>(const_cast<void*>(dokoRules_)),
                                            static_cast<uint8_t*>(const_cast<void*>(schafRules_)), kind, kinds[0],
                                            kinds[1], kinds[2], kinds[3], n, totalsA, cancellable);
  for (int s = 0; s < 4; ++s) totalsB[s] = totalsA[s];
  return done;
}

}  // namespace league
