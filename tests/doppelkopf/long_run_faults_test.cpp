// Faults found by long seeded runs and by saving and opening games at random
// points: each with the smallest state that shows it.
#include <gtest/gtest.h>

#include "doko_fixture.h"
#include "doppelkopf/saved_doppelkopf.h"
#include "game/saved_game.h"

using namespace dokotest;
using namespace doppelkopf;

namespace {

// When the other three seats' counts of a suit are known, the fourth seat's
// count is what is left of the suit; a model that contradicts the cards seen
// must still give a count that fits in a hand. A larger count made the saved
// game unreadable (the file's check refuses counts beyond a hand).
TEST(DoppelkopfLongRunFaults, InferredSuitCountsNeverExceedAHand) {
  for (int nines : {0, 1}) {
    SCOPED_TRACE(nines);
    Table t(4);
    t.SetRule(platform::DoppelkopfRules::kWithoutNines, static_cast<int16_t>(nines));
    t.game.Start(nullptr, t.rules.data(), false, true);
    t.AllComputers();
    ASSERT_EQ(DealAndReserve(t.game), DealEnd::kPlayed);
    DoppelkopfRulesBrain& b = *t.game.Brain();
    // Three seats believed void in every suit: all cards would be the fourth's.
    for (int s = 0; s < 3; ++s)
      for (int suit = 0; suit < brain::kSuitSlots; ++suit) b.inference[s].exactCount[suit] = 0;
    for (int suit = 0; suit < brain::kSuitSlots; ++suit) b.inference[3].exactCount[suit] = -1;
    b.CompleteExactCounts();
    for (int suit = 0; suit < brain::kSuitSlots; ++suit) {
      EXPECT_GE(b.inference[3].exactCount[suit], 0) << suit;
      EXPECT_LE(b.inference[3].exactCount[suit], b.CardsPerHand()) << suit;
    }
    // The game with this model is saved as a file that opens again.
    game::SavedGameImage image;
    image.gameBlock = 1;
    image.deal.SetGameKind(1);
    CaptureDoppelkopfGame(t.game, image.four);
    image.doppelkopfRules = t.rules;
    game::SavedGameImage back;
    EXPECT_EQ(game::ParseGameFile(game::SerializeGameFile(image), true, back), game::ReadResult::Ok);
    EXPECT_TRUE(DoppelkopfDataSound(back.four));
  }
}

}  // namespace
