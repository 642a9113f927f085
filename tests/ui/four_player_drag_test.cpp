// Dragging a hand card at the Doppelkopf and at the Schafkopf table window,
// by simulated mouse input: a card dropped on the person's trick place is
// played, one dropped anywhere else or never moved is not; with a finished
// trick on the table a drag starts only when the person won that trick.
#include <memory>
#include <vector>

#include "doppelkopf/doppelkopf_game.h"
#include "doppelkopf_fixture.h"
#include "schafkopf_table_fixture.h"
#include "host/headless/headless.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"
#include "ui/schafkopf_table/schafkopf_table_window.h"

namespace ui_test {
namespace {

// The Doppelkopf table with the person answering "Gesund".
class DoppelkopfDrag : public DoppelkopfTableTest {
 protected:
  bool ReachTrickPlay(uint32_t seed) {
    StartGame(seed);
    OpenTable(ui::kRoomMedium);
    Deal();
    if (view_->phase() != ui::kPhaseBidding) return false;
    AnswerHealthy();
    return view_->phase() == ui::kPhasePlaying;
  }
};

// The Schafkopf table with the person passing.
class SchafkopfDrag : public SchafkopfTableTest {
 protected:
  bool ReachTrickPlay(uint32_t seed) {
    StartGame(seed);
    OpenTable(ui::kRoomMedium);
    Deal();
    if (!Active(ui::kItemSkPass)) return false;
    Press(ui::kItemSkPass);
    for (int guard = 0; guard < 4 && view_->phase() == ui::kPhaseBidding; ++guard) {
      if (Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
      else if (Active(ui::kItemSkGiveUpBid)) Press(ui::kItemSkGiveUpBid);
    }
    return view_->phase() == ui::kPhasePlaying;
  }
};

template <class Table>
class FourPlayerDrag : public Table {
 protected:
  // Trick play with the person to play a card, from the first seed that
  // gets there.
  void ReachPersonsTurn() {
    for (uint32_t seed = 1; seed <= 20; ++seed)
      if (this->ReachTrickPlay(seed) && !this->view_->continuePending()) return;
    FAIL() << "no deal reached the person's card";
  }
  int HandCount() {
    uint8_t hand[12] = {};
    this->TableGame().GetHand(hand, 0);
    int n = 0;
    for (uint8_t c : hand) n += c != 0;
    return n;
  }
  // Presses the card at `place`, moves the pointer by the offset (none: no
  // move) and releases it there.
  void Drag(int place, host::Point offset, bool move) {
    const host::Point from = this->Center(this->view_->cardRect(place - 1));
    const host::Point to{from.x + offset.x, from.y + offset.y};
    host::headless::MouseDown(this->window_, from);
    this->Dispatch();
    if (move) {
      host::headless::MouseMove(this->window_, {(from.x + to.x) / 2, (from.y + to.y) / 2});
      host::headless::MouseMove(this->window_, to);
      this->Dispatch();
    }
    host::headless::MouseUp(this->window_, move ? to : from);
    this->Dispatch();
  }
};

using Tables = ::testing::Types<DoppelkopfDrag, SchafkopfDrag>;
TYPED_TEST_SUITE(FourPlayerDrag, Tables);

TYPED_TEST(FourPlayerDrag, OnlyACardDroppedOnThePersonsTrickPlaceIsPlayed) {
  struct Case {
    const char* what;
    int target;  // 0 the own trick place, 1 the window's top left corner, -1 no move
    bool played;
  };
  const Case cases[] = {
      {"never moved", -1, false},
      {"dropped in the top left corner", 1, false},
      {"dropped on the own trick place", 0, true},
  };
  this->ReachPersonsTurn();
  if (this->HasFailure()) return;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(this->view_->phase(), ui::kPhasePlaying);
    ASSERT_FALSE(this->view_->continuePending());
    const int place = this->LegalPlace();
    ASSERT_GT(place, 0);
    uint8_t hand[12] = {};
    this->TableGame().GetHand(hand, 0);
    const int card = hand[place - 1];
    const int before = this->HandCount();
    const host::Rect from = this->view_->cardRect(place - 1);
    const host::Rect trick = this->view_->trickRect(2);
    host::Point offset{0, 0};
    if (c.target == 0) offset = {this->Center(trick).x - this->Center(from).x, this->Center(trick).y - this->Center(from).y};
    if (c.target == 1) offset = {4 - from.left, 4 - from.top};
    // The frame at the target must lie off the trick place for a miss.
    ASSERT_EQ(from.Offset(offset.x, offset.y).Intersects(trick), c.target == 0);
    this->Drag(place, offset, c.target >= 0);
    EXPECT_FALSE(this->view_->dragging());
    EXPECT_EQ(this->HandCount(), c.played ? before - 1 : before);
    EXPECT_EQ(this->TableGame().PlayedCardOf(0), c.played ? card : 0);
  }
}

TYPED_TEST(FourPlayerDrag, WithAFinishedTrickADragStartsOnlyWhenThePersonLeadsNext) {
  // Over whole games: every finished trick is met by a press on a card.
  bool seenLead = false, seenOther = false;
  for (uint32_t seed = 1; seed <= 12 && !(seenLead && seenOther); ++seed) {
    if (!this->ReachTrickPlay(seed)) continue;
    for (int steps = 0; steps < 60 && this->view_->phase() == ui::kPhasePlaying; ++steps) {
      if (!this->view_->continuePending()) {
        this->PlayStep();
        if (this->HasFailure()) return;
        continue;
      }
      const bool leads = this->TableGame().LocalSeatLeadsNext();
      const int place = this->LegalPlace();
      if (place == 0) break;  // the last trick: nothing left to drag
      const host::Point p = this->Center(this->view_->cardRect(place - 1));
      host::headless::MouseDown(this->window_, p);
      this->Dispatch();
      EXPECT_EQ(this->view_->dragging(), leads);
      // The drag clears the trick first; without one the trick stays.
      EXPECT_EQ(this->view_->continuePending(), !leads);
      host::headless::MouseUp(this->window_, p);
      this->Dispatch();
      EXPECT_FALSE(this->view_->dragging());
      (leads ? seenLead : seenOther) = true;
      if (this->view_->continuePending()) this->Press(ui::kItemFpContinue);
    }
  }
  EXPECT_TRUE(seenLead) << "the person won no trick";
  EXPECT_TRUE(seenOther) << "the person won every trick";
}

}  // namespace
}  // namespace ui_test
