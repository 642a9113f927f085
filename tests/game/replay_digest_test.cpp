// Seeded deals replay card for card: a few thousand self-play deals over
// every class of computer player are digested (the deck, the situation
// record, the computer player's stored image, Skat block and played-card
// logs, and the booked score row after every deal) and compared with digests
// stored when the tables were first played. Work that is meant to keep the
// computer players' behaviour (speed-ups, refactoring) must leave every digest
// as it is; a change of behaviour shows here and needs its digests renewed
// deliberately, with the reason in the commit.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "brain/brain_image.h"
#include "game/score_sheet.h"
#include "game/self_play.h"
#include "skat_player/skat_brain.h"
#include "skat_player/situation.h"

namespace game {
namespace {

struct Digest {
  uint64_t h = 1469598103934665603ull;  // FNV-1a, 64 bit
  void Add(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
  void Add(int32_t v) {
    uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                    static_cast<uint8_t>(v >> 24)};
    Add(b, 4);
  }
};

void DigestDeal(SkatGame& g, Digest& d) {
  d.Add(g.deck().data(), g.deck().size());
  d.Add(g.situation().data(), static_cast<size_t>(skat_player::kSituationSize));
  std::vector<uint8_t> image(brain::kCoreImageSize + skat_player::kSkatBlockSize + brain::kLogsImageSize);
  brain::WriteCoreImage(*g.brain(), image.data());
  skat_player::WriteSkatBlock(*g.brain(), image.data() + brain::kCoreImageSize);
  brain::WriteLogs(*g.brain(), image.data() + brain::kCoreImageSize + skat_player::kSkatBlockSize);
  d.Add(image.data(), image.size());
  const uint8_t* sheetBlock = g.scoreSheet();
  const int n = sheet::RowCount(sheetBlock);
  d.Add(n);
  if (n > 0) {
    const sheet::ScoreRow row = sheet::ReadRow(sheetBlock, n - 1);
    d.Add(row.gameMask);
    for (int v : row.values) d.Add(v);
    d.Add(row.won);
    d.Add(row.seat);
    d.Add(row.dealer);
    d.Add(row.flags);
  }
}

struct Table {
  std::array<int, 3> kinds;
  uint32_t seed;
  int deals;
  bool seat0Person;
  uint64_t digest;
};

uint64_t PlayTable(const Table& t, std::string& failure) {
  SelfPlayOptions options;
  options.kinds = t.kinds;
  options.seed = t.seed;
  options.seat0Person = t.seat0Person;
  SelfPlay play(options);
  Digest d;
  for (int i = 0; i < t.deals; ++i) {
    if (!play.PlayDeal()) {
      failure = play.failure();
      return 0;
    }
    DigestDeal(play.game(), d);
  }
  return d.h;
}

// Beginners, the optimist and the skat seer; every class with its styles;
// a table with a person in seat 0.
const Table kTables[] = {
    {{1, 6, 7}, 101, 500, false, 0x129b5d7d3f96aefdull},
    {{2, 3, 4}, 102, 300, false, 0xc2ee1fc8b089851aull},
    {{9, 10, 12}, 103, 700, false, 0x4ab3eb1860cbd69aull},
    {{11, 14, 17}, 104, 500, false, 0x5db4331a83c5a527ull},
    {{15, 16, 19}, 105, 400, false, 0x1b758ce4d25d51eeull},
    {{20, 21, 22}, 106, 300, false, 0xd877785b49027ccfull},
    {{25, 26, 27}, 107, 200, false, 0x6c70e89a180188b7ull},
    {{24, 29, 30}, 108, 200, false, 0x3d5230431d539f58ull},
    {{31, 32, 10}, 109, 200, false, 0x0c82c3788bff6378ull},
    {{0, 20, 25}, 110, 300, true, 0x24bd1ab350643ee2ull},
};

TEST(ReplayDigest, SeededDealsReplayCardForCard) {
  for (const Table& t : kTables) {
    std::string failure;
    const uint64_t got = PlayTable(t, failure);
    ASSERT_TRUE(failure.empty()) << failure;
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llxull", static_cast<unsigned long long>(got));
    EXPECT_EQ(got, t.digest) << "kinds " << t.kinds[0] << "," << t.kinds[1] << "," << t.kinds[2] << " seed " << t.seed
                             << ": digest " << text;
  }
}

TEST(ReplayDigest, TheSameSeedPlaysTheSameDealsTwice) {
  const Table t{{10, 20, 30}, 7, 40, false, 0};
  std::string failure;
  const uint64_t a = PlayTable(t, failure);
  const uint64_t b = PlayTable(t, failure);
  ASSERT_TRUE(failure.empty()) << failure;
  EXPECT_EQ(a, b);
  const Table other{{10, 20, 30}, 8, 40, false, 0};
  EXPECT_NE(PlayTable(other, failure), a);
}

}  // namespace
}  // namespace game
