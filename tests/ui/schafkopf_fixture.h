// A table of game kind 2 over a Schafkopf game of four computer seats, in
// window slot 0 where the information windows look for their table, with
// the built pictures.
#pragma once

#include <vector>

#include "four_player_fixture.h"
#include "info_fixture.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "schafkopf/headless_deal.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/info_windows/info_window_support.h"
#include "ui/table_view.h"

namespace ui_test {

using platform::SchafkopfRules;
using schafkopf::DealEnd;

using SchafkopfTable = FourSeatTable<2>;

class SchafkopfWindowsTest : public FourSeatWindowsTest<schafkopf::SchafkopfGame, 2> {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    settings_.SetPlayerName(3, "Dora");
    platform::DoppelkopfRules::SetDefaults(dokoRules_.data());
    SchafkopfRules::SetDefaults(schafRules_.data());
    platform::SeedRandom(11);
    schaf_.Start(&settings_, schafRules_.data(), dokoRules_.data(), true);
    AttachTable();
  }
  schafkopf::SchafkopfGame& TableGame() override { return schaf_; }
  DealEnd DealToPlay() override { return schafkopf::DealAndBid(schaf_); }

  std::vector<uint8_t> dokoRules_ = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  std::vector<uint8_t> schafRules_ = std::vector<uint8_t>(SchafkopfRules::kSize, 0);
  schafkopf::SchafkopfGame schaf_;
};

}  // namespace ui_test
