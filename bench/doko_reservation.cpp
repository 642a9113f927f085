// doko-reservation: Google Benchmark of a computer seat's reservation (the
// rating of every allowed solo and the choice among them) and of the
// poverty exchange, over seeded hands.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "doppelkopf/rules_brain.h"
#include "platform/core/byte_record.h"
#include "platform/core/rule_records.h"

namespace {

using namespace brain;
using R = platform::DoppelkopfRules;

struct Table {
  std::vector<uint8_t> rules = std::vector<uint8_t>(R::kSize, 0);
  doppelkopf::DoppelkopfRulesBrain brain;
  std::vector<std::vector<Card>> deals;

  explicit Table(int32_t soloKinds) {
    R::SetDefaults(rules.data());
    platform::StoreI32(rules.data(), R::kSoloKinds, soloKinds);
    platform::StoreI16(rules.data(), R::kPovertyRule, 1);
    platform::StoreI16(rules.data(), R::kThrowInRule, 1);
    brain.Initialise();
    brain.AttachRules(rules.data());
    brain.NewDeal(false);
    std::mt19937 random(7);
    std::vector<Card> deck;
    for (int s = 0; s < 4; ++s)
      for (int p = kPos9; p <= kPosAs; ++p) deck.insert(deck.end(), 2, MakeCard(s, p));
    for (int i = 0; i < 256; ++i) {
      std::shuffle(deck.begin(), deck.end(), random);
      deals.push_back(deck);
    }
  }
  void Deal(size_t index) {
    const std::vector<Card>& deck = deals[index % deals.size()];
    for (int seat = 0; seat < 4; ++seat) {
      SeatRecord& r = brain.seats[seat];
      std::copy(deck.begin() + 12 * seat, deck.begin() + 12 * seat + 12, r.hand);
      r.seatKind = static_cast<int16_t>(26 + seat);
      brain.AnalyseHand(seat, kHandPlaces, brain.Game());
      brain.CountRanksBySuit(r);
    }
  }
};

// Four seats choose their reservations for one deal.
void ReservationOfADeal(benchmark::State& state) {
  Table t(static_cast<int32_t>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    t.Deal(i++);
    for (int seat = 0; seat < 4; ++seat) t.brain.ChooseGame(seat, false);
    benchmark::DoNotOptimize(t.brain.seats[3].choice);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(ReservationOfADeal)->Arg(157)->Arg(0x1ffe);

// A poverty exchange between two seats of a deal.
void PovertyExchange(benchmark::State& state) {
  Table t(157);
  size_t i = 0;
  int trumps = 0;
  for (auto _ : state) {
    t.Deal(i++);
    t.brain.DecisionBrain::ExchangePoverty(0, 1, &trumps);
    benchmark::DoNotOptimize(trumps);
  }
}
BENCHMARK(PovertyExchange);

}  // namespace

BENCHMARK_MAIN();
