// What the seats learn from a scripted deal (void probabilities and the suit
// counts read from the places the cards left the sorted hands), the style
// thresholds, the points a party still needs, and the card-safety answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "brain/four_seat_brain.h"
#include "platform/core/rule_records.h"
#include "test_cards.h"

using namespace brain;
using testcards::Cards;
using testcards::Cd;

namespace {

// The brain with its remembered suit counts open to the tests.
struct ProbedBrain : FourSeatBrain {
  using TrickBrain::CountsMemoFor;
  using TrickBrain::CurrentCountsRules;
  using TrickBrain::ReadExactCounts;
  using TrickBrain::ReadMaximumCounts;
  using TrickBrain::ReadMinimumCounts;
  using TrickBrain::SeatCountsMemo;
  using TrickBrain::CountsRules;
};

struct ScriptedDeal {
  ProbedBrain b;
  std::vector<uint8_t> rules = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  ScriptedDeal() {
    b.Initialise();
    b.AttachRules(rules.data());
    b.NewDeal(false);
    const GameChoice game{kKaro, kKindNormal};
    b.SetGame(game);
    b.soloist = -1;
    const std::vector<Card> hands[4] = {
        Cards({"XD", "H9", "KA", "PA", "H10", "XA", "K9", "HK", "PB", "X9", "P9", "KD"}),
        Cards({"XD", "HA", "K10", "PK", "H10", "X10", "KK", "HK", "PD", "XK", "P10", "HB"}),
        Cards({"PD", "HA", "KA", "PA", "HD", "XA", "K9", "H9", "XB", "X9", "P9", "KB"}),
        Cards({"KD", "KB", "K10", "PK", "HD", "X10", "KK", "XB", "HB", "XK", "P10", "PB"}),
    };
    for (int s = 0; s < 4; ++s) {
      for (int i = 0; i < 12; ++i) b.seats[s].hand[i] = hands[s][i];
      b.seats[s].seatKind = 7;
      b.CountRanksBySuit(b.seats[s]);
      b.AnalyseHand(s, 12, game);
    }
    b.seats[0].partyFlag = b.seats[1].partyFlag = 1;
    b.leader = 0;
    b.trickNumber = 1;
  }
  void Play(int seat, const char* card) {
    b.decidingSeat = static_cast<int16_t>(seat);
    ASSERT_TRUE(b.MayPlayCard(seat, Cd(card))) << card;
    ASSERT_TRUE(b.PlayCardCode(seat, Cd(card), kPersonReason)) << card;
  }
  void EndTrick() {
    const int w = b.CurrentTrickWinner(b.PreviousSeat(b.leader));
    b.history[b.trickNumber - 1].winner = static_cast<int16_t>(w);
    b.pointsTaken[w] = static_cast<int16_t>(b.pointsTaken[w] + b.TrickPoints(true));
    for (int16_t& c : b.trickCards) c = 0;
    b.leader = static_cast<int16_t>(w);
    ++b.trickNumber;
  }
};

}  // namespace

TEST(KnowledgeAfterDeal, VoidsAndCountsFromTheScriptedTricks) {
  ScriptedDeal d;
  d.Play(0, "HK");
  d.Play(1, "HA");
  d.Play(2, "H9");
  d.Play(3, "XK");  // seat 3 holds no Herz
  d.EndTrick();
  EXPECT_EQ(d.b.leader, 1);
  EXPECT_EQ(d.b.knowledge[3].voidPercent[kHerz], 100);
  EXPECT_NE(d.b.knowledge[3].voidBits & (1 << kHerz), 0);
  d.b.SetSuitEstimate(3, 20, kHerz);
  EXPECT_EQ(d.b.knowledge[3].voidPercent[kHerz], 100) << "a proven void is never lowered";
  EXPECT_TRUE(d.b.ProbablyVoid(3, kHerz));
  EXPECT_FALSE(d.b.ProbablyVoid(0, kHerz));

  d.Play(1, "PK");
  d.Play(2, "P9");
  d.Play(3, "P10");
  d.Play(0, "P9");
  d.EndTrick();
  for (int s = 0; s < 4; ++s) EXPECT_LT(d.b.knowledge[s].voidPercent[kPik], 100) << s;

  d.b.decidingSeat = 2;  // an expert observer, not of the long-term class
  d.b.UpdateSuitInferences();
  // Seat 0 played its Herz Koenig from place 1 and a Pik from place 2: one
  // Herz card (the 9 at place 0) is still held.
  EXPECT_EQ(d.b.inference[0].exactCount[kHerz], 1);
  EXPECT_EQ(d.b.inference[0].minCount[kHerz], 1);
  EXPECT_EQ(d.b.inference[0].maxCount[kHerz], 1);
  EXPECT_EQ(d.b.inference[0].exactCount[kHerz], d.b.seats[0].counts[kHerz]);
  EXPECT_EQ(d.b.inference[1].exactCount[kHerz], 1);
  EXPECT_EQ(d.b.inference[1].exactCount[kHerz], d.b.seats[1].counts[kHerz]);
  // Seat 2 played from places 0 and 2: the place between could be either suit.
  EXPECT_EQ(d.b.inference[2].exactCount[kHerz], -1);
  EXPECT_EQ(d.b.inference[2].maxCount[kHerz], -1);
  // An expert observer reads the inferred count.
  d.b.expertFlag = 1;
  EXPECT_EQ(d.b.EstimatedSuitCount(0, kHerz), 1);
}

namespace {

void PlayTwoTricks(ScriptedDeal& d) {
  d.Play(0, "HK");
  d.Play(1, "HA");
  d.Play(2, "H9");
  d.Play(3, "XK");
  d.EndTrick();
  d.Play(1, "PK");
  d.Play(2, "P9");
  d.Play(3, "P10");
  d.Play(0, "P9");
  d.EndTrick();
}

std::vector<int16_t> InferredCounts(const FourSeatBrain& b) {
  std::vector<int16_t> all;
  for (const InferenceBlock& i : b.inference) {
    all.insert(all.end(), std::begin(i.exactCount), std::end(i.exactCount));
    all.insert(all.end(), std::begin(i.minCount), std::end(i.minCount));
    all.insert(all.end(), std::begin(i.maxCount), std::end(i.maxCount));
  }
  return all;
}

}  // namespace

// The counts are asked for before every move and remembered per seat: after
// any change of what they are read from (model hands, void percentages, the
// deciding seat and its class, the played Asse and trumps, the game), what a
// seat remembers and would use must be what reading its model gives now.
TEST(KnowledgeAfterDeal, RememberedCountsFollowEveryChangeOfTheirInputs) {
  struct Step {
    int what, seat, index, value;
  };
  auto apply = [](FourSeatBrain& b, const Step& s) {
    switch (s.what) {
      case 0: b.seats[s.seat].seatKind = static_cast<int16_t>(s.value % 2 ? 20 : 7); break;
      case 1: b.decidingSeat = static_cast<int16_t>(s.seat); break;
      case 2: {
        static constexpr int16_t kPercents[] = {0, 59, 60, 99, 100, -40, 120};
        b.knowledge[s.seat].voidPercent[s.index % kSuitSlots] = kPercents[s.value % 7];
        break;
      }
      case 3: b.inference[s.seat].modelHand[s.index % kHandPlaces] = static_cast<Card>(s.value % 33); break;
      case 4: {
        // An As, or a card of the lowest trump's rank or any other.
        const int rank = s.value % 3 == 0 ? kRankAs : s.value % 3 == 1 ? RankIndex(b.LowestTrumpCard(b.Game().trumpSuit, b.Game().kind)) : s.index % 8;
        b.playedMasks[rank] ^= static_cast<int16_t>(1 << (s.seat * 2 + s.value % 2));
        break;
      }
      default: {
        const uint32_t kinds[3] = {kKindNormal, kKindFarbsolo, kKindBubenSolo};
        b.SetGame(GameChoice{s.seat, kinds[s.value % 3]});
        break;
      }
    }
  };
  std::mt19937 rng(35);
  ScriptedDeal d;
  PlayTwoTricks(d);
  d.b.decidingSeat = 2;
  d.b.UpdateSuitInferences();
  int used = 0, changed = 0;
  for (int n = 0; n < 600; ++n) {
    const Step step{static_cast<int>(rng() % 6), static_cast<int>(rng() % 4), static_cast<int>(rng() % 12),
                    static_cast<int>(rng() % 99)};
    apply(d.b, step);
    const ProbedBrain::CountsRules rules = d.b.CurrentCountsRules();
    for (int seat = 0; seat < 4; ++seat) {
      const ProbedBrain::SeatCountsMemo& m = d.b.CountsMemoFor(seat, rules);
      int16_t now[kSuitSlots];
      if (m.haveExact) {
        d.b.ReadExactCounts(seat, now);
        ASSERT_TRUE(std::equal(now, now + kSuitSlots, m.exact)) << "step " << n << " kind " << step.what;
        ++used;
      }
      if (m.haveMinimum) {
        d.b.ReadMinimumCounts(seat, now);
        ASSERT_TRUE(std::equal(now, now + kSuitSlots, m.minimum)) << "step " << n << " kind " << step.what;
      }
      if (m.haveMaximum) {
        d.b.ReadMaximumCounts(seat, now);
        ASSERT_TRUE(std::equal(now, now + kSuitSlots, m.maximum)) << "step " << n << " kind " << step.what;
      }
    }
    const std::vector<int16_t> before = InferredCounts(d.b);
    d.b.UpdateSuitInferences();
    changed += InferredCounts(d.b) != before;
  }
  // Enough remembered answers were used, and enough steps changed the
  // counts, for the comparison to mean something.
  EXPECT_GT(used, 600);
  EXPECT_GT(changed, 150);
}

TEST(KnowledgeAfterDeal, UpdatePartyKnowledgeRestoresTheDecidingSeatAndFillsTheLists) {
  ScriptedDeal d;
  d.b.partyTable[0] = 0;
  d.b.partyTable[1] = 1;
  d.b.partyTable[2] = 2;
  d.b.partyTable[3] = 3;
  d.b.decidingSeat = 3;
  d.b.UpdatePartyKnowledge(1);
  EXPECT_EQ(d.b.decidingSeat, 3);
  EXPECT_EQ(d.b.partners[0], 0);
  EXPECT_EQ(d.b.opponentCount, 2);
  EXPECT_EQ(d.b.opponents[0], 2);
  EXPECT_EQ(d.b.opponents[1], 3);
  EXPECT_EQ(d.b.reList[0], 0);
  EXPECT_EQ(d.b.reList[1], 1);
  EXPECT_EQ(d.b.kontraList[0], 2);
  EXPECT_EQ(d.b.allowance, -1);
}

TEST(KnowledgeAfterDeal, OpponentsHoldingASuitNeedSettledParties) {
  ScriptedDeal d;
  int count = 0;
  bool any = false;
  EXPECT_FALSE(d.b.OpponentsLikelyHoldSuit(&count, &any, kPik));
  EXPECT_EQ(count, -1);
  EXPECT_TRUE(any);
  for (int i = 0; i < 4; ++i) d.b.partyTable[i] = static_cast<int16_t>(i);
  d.b.decidingSeat = 0;
  d.b.opponents[0] = 2;
  d.b.opponents[1] = 3;
  d.b.knowledge[3].voidPercent[kPik] = 100;
  EXPECT_FALSE(d.b.OpponentsLikelyHoldSuit(&count, &any, kPik));
  EXPECT_EQ(count, 3);  // seat 0 holds Pik, seats 1 and 2 likely do
  EXPECT_TRUE(any);
  d.b.knowledge[3].voidPercent[kPik] = 10;
  EXPECT_TRUE(d.b.OpponentsVoidInSuit(&count, &any, kPik));
}

TEST(KnowledgeAfterDeal, CardsAboveKnownTrumpsReadsTheModelHandFromTheTop) {
  ScriptedDeal d;
  Card* model = d.b.inference[1].modelHand;
  // Two empty places above a known middle trump.
  model[9] = Cd("KK");
  EXPECT_EQ(d.b.CardsAboveKnownTrumps(1), 2);
  // A high trump is passed over; a plain card below it gives the count.
  for (int i = 0; i < 12; ++i) model[i] = 0;
  model[10] = Cd("XD");
  model[5] = Cd("X10");
  EXPECT_EQ(d.b.CardsAboveKnownTrumps(1), 5);
  // A plain card before any trump gives 0, as does an empty model.
  for (int i = 0; i < 12; ++i) model[i] = 0;
  model[8] = Cd("X10");
  EXPECT_EQ(d.b.CardsAboveKnownTrumps(1), 0);
  model[8] = 0;
  EXPECT_EQ(d.b.CardsAboveKnownTrumps(1), 0);
}

// The suit counts of a long-term decider are kept seat by seat between
// readings; after every kind of change to what they are read from they must
// equal a reading of the same position on a brain that never read before.
TEST(KnowledgeAfterDeal, KeptSuitCountsEqualAFreshReadingAfterEveryChange) {
  using Step = void (*)(FourSeatBrain&);
  const Step steps[] = {
      [](FourSeatBrain&) {},
      // a model hand gains a place (the seat's own inputs)
      [](FourSeatBrain& b) { b.inference[2].modelHand[3] = b.seats[2].hand[3]; },
      // an As in a model hand is played (another seat's card)
      [](FourSeatBrain& b) { b.playedMasks[kRankAs] = static_cast<int16_t>(b.playedMasks[kRankAs] | 1 << (2 * kPik)); },
      [](FourSeatBrain& b) { b.playedMasks[kRankAs] = static_cast<int16_t>(b.playedMasks[kRankAs] | 1 << (2 * kHerz)); },
      // the lowest trump is played
      [](FourSeatBrain& b) { b.playedMasks[kRank9] = static_cast<int16_t>(b.playedMasks[kRank9] | 1 << (2 * kKaro)); },
      [](FourSeatBrain& b) { b.knowledge[3].voidPercent[kKreuz] = 100; },
      [](FourSeatBrain& b) { --b.seats[1].counts[kHerz]; },
      // the seat's counts come to what its model shows: every count is settled
      [](FourSeatBrain& b) {
        b.InferExactCounts(2);
        int shown = 0;
        for (int16_t e : b.inference[2].exactCount) shown += e > 0 ? e : 0;
        for (int16_t& c : b.seats[2].counts) c = 0;
        b.seats[2].counts[kKaro] = static_cast<int16_t>(shown);
      },
      // other games, the second with the first's lowest trump
      [](FourSeatBrain& b) { b.SetGame(GameChoice{kKaro, 8}); },
      [](FourSeatBrain& b) { b.SetGame(GameChoice{kKaro, 512}); },
      [](FourSeatBrain& b) { b.SetGame(GameChoice{kKaro, kKindNormal}); },
  };
  auto prepare = [](ScriptedDeal& d) {
    for (auto& seat : d.b.seats) seat.seatKind = 20;
    d.b.decidingSeat = 0;
    // Every seat's model: its sorted hand with every third place unknown.
    for (int s = 0; s < 4; ++s)
      for (int i = 0; i < 12; ++i) d.b.inference[s].modelHand[i] = i % 3 == 1 ? Card{0} : d.b.seats[s].hand[i];
  };
  ScriptedDeal kept;
  prepare(kept);
  const int count = static_cast<int>(sizeof steps / sizeof steps[0]);
  for (int k = 0; k < count; ++k) {
    steps[k](kept.b);
    kept.b.UpdateSuitInferences();
    ScriptedDeal fresh;
    prepare(fresh);
    for (int j = 0; j <= k; ++j) steps[j](fresh.b);
    fresh.b.UpdateSuitInferences();
    for (int s = 0; s < 4; ++s)
      for (int e = 0; e < kSuitSlots; ++e) {
        const InferenceBlock& a = kept.b.inference[s];
        const InferenceBlock& f = fresh.b.inference[s];
        EXPECT_EQ(a.exactCount[e], f.exactCount[e]) << "step " << k << " seat " << s << " suit " << e;
        EXPECT_EQ(a.minCount[e], f.minCount[e]) << "step " << k << " seat " << s << " suit " << e;
        EXPECT_EQ(a.maxCount[e], f.maxCount[e]) << "step " << k << " seat " << s << " suit " << e;
      }
  }
}

// The played count of a plain suit reads all rank masks at once; against a
// count rank by rank of the copy bits, leaving out the trump ranks (in a
// normal game or an unstated kind: none) and the Herz 10 under its rule,
// over many played sets in games with and without trump ranks.
TEST(KnowledgeAfterDeal, PlayedCountOfPlainSuitCountsEveryCopyOfTheNonTrumpRanks) {
  ScriptedDeal d;
  const GameChoice games[] = {{kKaro, kKindNormal}, {kKaro, 8}, {kKaro, 16}, {kKaro, 512},
                              {kKaro, 128},         {kPik, 2},  {kHerz, 4},  {kKreuz, 1024}};
  uint32_t x = 12345;
  auto next = [&x] { return x = x * 1103515245u + 12345u, x >> 8; };
  for (const GameChoice& g : games) {
    d.b.SetGame(g);
    unsigned skip = 0;
    if ((g.kind & kGameKindBits) != 0) {
      const RankList ranks = d.b.TrumpRanksForKind(g.kind);
      for (int i = 0; i < ranks.count; ++i) skip |= 1u << ranks.ranks[i];
    }
    const bool herzTen = d.b.HerzTenIsTrump(g);
    for (int round = 0; round < 200; ++round) {
      // Every mask pattern, the empty and the full ones included.
      for (int r = 0; r < 8; ++r)
        d.b.playedMasks[r] = static_cast<int16_t>(round == 0 ? 0 : round == 1 ? 0xffff : next() & 0xffff);
      for (int s = 0; s < 4; ++s) {
        int expected = 0;
        for (int r = 0; r < 8; ++r) {
          if ((skip >> r) & 1u || (herzTen && s == kHerz && r == kRankTen)) continue;
          const unsigned bits = (static_cast<uint16_t>(d.b.playedMasks[r]) >> (2 * s)) & 3u;
          expected += (bits & 1u) + (bits >> 1);
        }
        EXPECT_EQ(d.b.PlayedCountOfPlainSuit(s), expected) << "kind " << g.kind << " round " << round << " suit " << s;
      }
    }
  }
}

TEST(StyleThresholds, EveryKindAgainstEqualAndNeighbouringValues) {
  const float t[4] = {10, 20, 30, 40};
  for (int kind = -1; kind <= 31; ++kind) {
    const bool hasStyle = kind >= 1 && kind <= 29 && kind % 5 != 0;
    const float threshold = hasStyle ? t[(kind - 1) % 5] : 25;
    SCOPED_TRACE(kind);
    EXPECT_FALSE(ExceedsStyleThreshold(kind, threshold, t[0], t[1], t[2], t[3]));
    EXPECT_FALSE(BelowStyleThreshold(kind, threshold, t[0], t[1], t[2], t[3]));
    EXPECT_EQ(ExceedsStyleThreshold(kind, threshold + 0.5f, t[0], t[1], t[2], t[3]), hasStyle);
    EXPECT_EQ(BelowStyleThreshold(kind, threshold - 0.5f, t[0], t[1], t[2], t[3]), hasStyle);
    EXPECT_FALSE(ExceedsStyleThreshold(kind, threshold - 0.5f, t[0], t[1], t[2], t[3]));
    EXPECT_FALSE(BelowStyleThreshold(kind, threshold + 0.5f, t[0], t[1], t[2], t[3]));
  }
  EXPECT_FALSE(ExceedsStyleThreshold(5, 99, 1, 1, 1, 1));
  EXPECT_FALSE(BelowStyleThreshold(30, 0, 50, 50, 50, 50));
}

TEST(PointsNeeded, PerAnnouncementOfBothSides) {
  struct Case {
    int reCall, kontraCall;  // announcement kinds, -1 none
    int reNeeds, kontraNeeds;
  };
  const Case cases[] = {
      {-1, -1, 121, 120}, {1, -1, 121, 120}, {-1, 0, 121, 121}, {1, 0, 121, 120}, {2, -1, 91, 90},
      {3, -1, 61, 60},    {4, -1, 31, 30},   {5, -1, 1, 0},     {-1, 2, 90, 90},  {-1, 3, 60, 60},
      {-1, 4, 30, 30},    {-1, 5, 0, 1},     {2, 3, 91, 60},
  };
  for (const Case& c : cases) {
    ScriptedDeal d;
    d.b.partyTable[0] = 0;
    d.b.partyTable[1] = 1;
    d.b.partyTable[2] = 2;
    d.b.partyTable[3] = 3;
    d.b.reList[0] = 0;
    d.b.reList[1] = 1;
    d.b.kontraList[0] = 2;
    d.b.kontraList[1] = 3;
    d.b.pointsTaken[0] = 10;
    d.b.pointsTaken[2] = 5;
    d.b.decidingSeat = 0;
    int n = 0;
    if (c.reCall >= 0) d.b.announcements[n++] = {{static_cast<int16_t>(c.reCall), 0, 0, 0, 1}};
    if (c.kontraCall >= 0) d.b.announcements[n++] = {{static_cast<int16_t>(c.kontraCall), 2, 0, 0, 1}};
    d.b.announcementCount = static_cast<int16_t>(n);
    SCOPED_TRACE(testing::Message() << c.reCall << "/" << c.kontraCall);
    EXPECT_EQ(d.b.PointsNeeded(0), std::max(0, c.reNeeds - 10));
    EXPECT_EQ(d.b.PointsNeeded(2), std::max(0, c.kontraNeeds - 5));
  }
}

TEST(CardSafety, TheSoloistAndTheLeaderAreNeverSafe) {
  ScriptedDeal d;
  d.b.SetGame({kHerz, kKindFarbsolo});
  d.b.soloist = 1;
  d.b.partyTable[0] = 1;
  d.b.decidingSeat = 0;
  d.b.leader = 0;
  EXPECT_FALSE(d.b.IsCardSafe(Cd("PA"), false)) << "the leader";
  d.b.trickCards[0] = Cd("PA");
  d.b.decidingSeat = 1;
  EXPECT_FALSE(d.b.IsCardSafe(Cd("PA"), false)) << "the soloist";
  d.b.decidingSeat = 0;
  EXPECT_TRUE(d.b.IsCardSafeInTrick(Cd("PA"))) << "the leader's card is safe within the trick";
}

TEST(CardSafety, EstimatesAndEstablishing) {
  ScriptedDeal d;
  d.b.decidingSeat = 0;
  d.b.partners[0] = 1;
  d.b.opponents[0] = 2;
  d.b.opponents[1] = 3;
  d.b.knowledge[2].voidPercent[kPik] = 10;
  d.b.knowledge[3].voidPercent[kPik] = 12;
  EXPECT_TRUE(d.b.EstimatesBelow(kPik, 15));
  EXPECT_FALSE(d.b.EstimatesBelow(kPik, 12));
  // Trump: any seat but the partners below the limit.
  d.b.knowledge[0].voidPercent[kTrumpSuit] = 50;
  d.b.knowledge[2].voidPercent[kTrumpSuit] = 50;
  d.b.knowledge[3].voidPercent[kTrumpSuit] = 40;
  EXPECT_TRUE(d.b.EstimatesBelow(kTrumpSuit, 45));
  EXPECT_FALSE(d.b.EstimatesBelow(kTrumpSuit, 40));
  EXPECT_FALSE(d.b.OnlyTrumpsLeft());
  int listed = 0;
  d.b.seats[0].seatKind = 2;  // Normal: threshold 50
  d.b.knowledge[2].voidPercent[kKreuz] = 51;
  d.b.knowledge[3].voidPercent[kKreuz] = 50;
  EXPECT_EQ(d.b.CountOpponentsVoidLikely(0, kKreuz, &listed), 1);
  EXPECT_EQ(listed, 2);
}

// When no trump of the walk is sure, a seat that announced Sau counts its
// Karo Asse and one that announced Supersau its Supersau cards; a seat that
// announced both counts both pairs.
TEST(CardSafety, SauAndSupersauCardsCountWhenNothingElseIsSure) {
  struct Case {
    int sau, supersau, karoAsse, supersauCards;  // how many of each pair count
  } cases[] = {
      {0, 0, 2, 2}, {0, -1, 2, 0}, {0, 1, 0, 0}, {1, 0, 0, 2}, {-1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    FourSeatBrain b;
    b.Initialise();
    b.NewDeal(false);
    const GameChoice game{kKaro, kKindNormal};
    b.SetGame(game);
    // Karo 9 is the Supersau card without a rule record. The Herz Dame on
    // top has higher trumps out, and no opponent is listed: the walk ends
    // at once.
    const std::vector<Card> hand =
        Cards({"K9", "K9", "KA", "KA", "HD", "PA", "P9", "PK", "X9", "XK", "H9", "HK"});
    for (int i = 0; i < 12; ++i) b.seats[0].hand[i] = hand[i];
    b.CountRanksBySuit(b.seats[0]);
    b.AnalyseHand(0, 12, game);
    b.decidingSeat = 0;
    b.leader = 0;
    b.trickNumber = 2;
    b.SetSauHolder(c.sau);
    b.SetSupersauHolder(c.supersau);
    EXPECT_EQ(b.SureCardsInSuit(0, kTrumpSuit), c.karoAsse + c.supersauCards)
        << "Sau " << c.sau << ", Supersau " << c.supersau;
  }
}
