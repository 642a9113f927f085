// A Skat game over a settings record with the rule words the game reads,
// and a seeded random source.
#pragma once

#include <cstdint>
#include <memory>

#include "game/skat_game.h"
#include "platform/core/preferences.h"

namespace game::testing {

// A small linear congruential generator with 15-bit results.
class SeededRandom {
 public:
  explicit SeededRandom(uint32_t seed) : state_(seed) {}
  int operator()() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

inline void SetRuleDefaults(platform::Preferences& p) {
  p.SetI16(pref::kPlayMode, 1);
  p.SetI16(pref::kRamsch, 1);
  p.SetI16(pref::kGrandValue, 1);
  p.SetI32(pref::kKontraRe, 1);
  p.SetI32(pref::kSeatKinds + 0, 0);
  p.SetI32(pref::kSeatKinds + 4, 25);
  p.SetI32(pref::kSeatKinds + 8, 24);
  p.SetI16(pref::kSuggestKind, 26);
  p.SetI32(pref::kSeriesEnd, 1);
  p.SetI16(pref::kTrumpsInSuits, 1);
  p.SetI16(pref::kKaroLeft, 1);
  p.SetI16(pref::kSortOwnHand, 1);
  p.SetI16(pref::kGrandOuvertBase, 36);
}

struct GameFixture {
  explicit GameFixture(uint32_t seed = 1) : random(seed) {
    SetRuleDefaults(prefs);
    game.SetRandomSource([this] { return random(); });
    started = game.Start(&prefs, false);
  }
  platform::Preferences prefs;
  SeededRandom random;
  SkatGame game;
  bool started = false;
};

}  // namespace game::testing
