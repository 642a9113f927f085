// The suggestion ("Vorschlag") at the Doppelkopf table: it marks the card
// the computer player would play for the person and changes nothing of the
// game, so that the person can play that card (or any other) afterwards.
#include <array>
#include <cstring>

#include "doppelkopf_fixture.h"

namespace ui_test {
namespace {

using namespace brain;

class DoppelkopfSuggestion : public DoppelkopfTableTest {
 protected:
  void Suggest() {
    ui::DoppelkopfTableProc(window_, host::kMsgCommand, host::MakeWParam(uint16_t(ui::kCmdFpSuggest), 0), 0);
    Dispatch();
  }
  std::array<uint8_t, 12> BrainHand() {
    std::array<uint8_t, 12> out{};
    for (int i = 0; i < 12; ++i) out[size_t(i)] = game_.Brain()->seats[0].hand[i];
    return out;
  }
  std::array<uint8_t, 12> TableHand() {
    std::array<uint8_t, 12> out{};
    game_.GetHand(out.data(), 0);
    return out;
  }
  int Held(const std::array<uint8_t, 12>& hand, int card) {
    int n = 0;
    for (uint8_t c : hand) n += c == card;
    return n;
  }
};

// Whole deals in which the person asks for a suggestion before every card
// and plays it with the Return key: every suggested card is one the person
// may play, asking leaves the person's hand (the game's and the computer
// player's) as it was, and the suggested card is then accepted and played.
TEST_F(DoppelkopfSuggestion, EverySuggestedCardIsLegalLeavesTheHandAloneAndIsPlayedByReturn) {
  for (uint32_t seed : {11u, 5u, 23u}) {
    SCOPED_TRACE(seed);
    StartGame(seed);
    OpenTable(ui::kRoomMedium);
    const int beepsAtStart = backend_->beeps();
    Deal();
    AnswerHealthy();
    ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
    int suggested = 0;
    for (int steps = 0; steps < 60 && view_->phase() == ui::kPhasePlaying; ++steps) {
      if (view_->continuePending()) {
        Press(ui::kItemFpContinue);
        continue;
      }
      const std::array<uint8_t, 12> brainBefore = BrainHand(), tableBefore = TableHand();
      const int trick = game_.TrickNumber();
      Suggest();
      EXPECT_EQ(BrainHand(), brainBefore) << "trick " << trick;
      EXPECT_EQ(TableHand(), tableBefore) << "trick " << trick;
      EXPECT_EQ(game_.Brain()->trickCards[0], 0) << "trick " << trick;
      const int card = view_->selectedItem();
      ASSERT_GT(card, 0) << "no card suggested in trick " << trick;
      EXPECT_TRUE(game_.Brain()->MayPlayCard(0, Card(card))) << "card " << card << " in trick " << trick;
      ++suggested;
      host::SetFocus(window_);
      host::headless::PressKey(host::kKeyReturn, '\r');
      Dispatch();
      ASSERT_EQ(Held(BrainHand(), card), Held(brainBefore, card) - 1) << "card " << card << " in trick " << trick;
      EXPECT_EQ(Held(TableHand(), card), Held(tableBefore, card) - 1) << "card " << card << " in trick " << trick;
      if (HasFailure()) return;
    }
    EXPECT_EQ(view_->phase(), ui::kPhaseGameOver);
    EXPECT_EQ(suggested, 12);
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(backend_->beeps(), beepsAtStart);
    EXPECT_TRUE(boxTexts_.empty()) << boxTexts_.front();
    boxTexts_.clear();
    CloseTable();
  }
}

}  // namespace
}  // namespace ui_test
