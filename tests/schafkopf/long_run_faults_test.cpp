// Faults found by long seeded runs and by saving and opening games at random
// points: each with the smallest state that shows it.
#include <gtest/gtest.h>

#include "game/saved_game.h"
#include "schaf_fixture.h"
#include "schafkopf/saved_schafkopf.h"

using namespace schaftest;

namespace {

std::vector<uint8_t> FileOf(Table& t) {
  game::SavedGameImage image;
  image.gameBlock = 2;
  image.deal.SetGameKind(2);
  CaptureSchafkopfGame(t.game, image.four);
  image.schafkopfRules = t.rules;
  return game::SerializeGameFile(image);
}

// A deal that all four passed (and that is dealt anew) leaves the game
// without a trump suit until the next deal; saved at that moment the file
// must open again and the series go on.
TEST(SchafkopfLongRunFaults, SavedAfterAllFourPassedOpensAgain) {
  int found = 0;
  for (uint32_t seed = 1; seed < 400 && found < 3; ++seed) {
    Table a(seed);
    a.Rule(R::kAllPassedRule, 0);
    if (DealAndBid(a.game) != DealEnd::kVoid) continue;
    ++found;
    SCOPED_TRACE(seed);
    const std::vector<uint8_t> file = FileOf(a);
    game::SavedGameImage image;
    ASSERT_EQ(game::ParseGameFile(file, true, image), game::ReadResult::Ok);
    Table b(1);
    b.rules = image.schafkopfRules;
    b.game.SetSchafRules(b.rules.data());
    ASSERT_TRUE(RestoreSchafkopfGame(b.game, image.four));
    for (Table* t : {&a, &b}) {
      platform::SeedRandom(seed);
      EXPECT_NE(PlayComputerDeal(t->game), DealEnd::kStuck);
    }
    EXPECT_EQ(a.game.ScoreList(), b.game.ScoreList());
  }
  EXPECT_EQ(found, 3) << "no deal that all four passed";
}

}  // namespace
