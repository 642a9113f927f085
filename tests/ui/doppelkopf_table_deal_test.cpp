// Whole Doppelkopf deals at the table window, played by simulated input on
// the headless backend: the person answers the questions, names a game,
// gives back a poverty's cards and plays every card; each deal ends at the
// result panel with the row the game booked.
#include "doppelkopf_fixture.h"

namespace ui_test {
namespace {

using namespace brain;

class DoppelkopfDeal : public DoppelkopfTableTest {};

TEST_F(DoppelkopfDeal, ANormalGameRunsFromTheDealToTheResultPanel) {
  StartGame(11);
  OpenTable(ui::kRoomMedium);
  ASSERT_EQ(view_->phase(), ui::kPhaseReady);
  Deal();
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  EXPECT_TRUE(Active(ui::kItemFpHealthy));
  EXPECT_TRUE(Active(ui::kItemFpReservation));
  Snapshot("ui_doko_deal_questions.png");
  AnswerHealthy();
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  Snapshot("ui_doko_deal_play.png");
  PlayToTheEnd();
  ASSERT_EQ(RowCount(), 1);
  Snapshot("ui_doko_deal_result.png");
  // The panel names the points and the winners the row books.
  const uint8_t* row = game_.Row(0);
  const int w0 = platform::LoadI16(row, doppelkopf::score_list::kWinners);
  ASSERT_GE(w0, 0);
  int sum = 0;
  for (int s = 0; s < 4; ++s) sum += platform::LoadI16(row, doppelkopf::score_list::kValues + 2 * s);
  EXPECT_EQ(sum, 0);
  bool named = false;
  for (const std::string& line : view_->resultLines()) named = named || line.find(view_->SeatName(w0)) != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_TRUE(Active(ui::kItemFpNextGame));
}

}  // namespace
}  // namespace ui_test
