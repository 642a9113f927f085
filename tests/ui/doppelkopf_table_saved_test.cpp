// A Doppelkopf game saved at the table in each phase and opened again: the
// table comes back in the stored phase with the stored hand and plays on
// to the result panel.
#include <cstring>

#include "doppelkopf/saved_doppelkopf.h"
#include "doppelkopf_fixture.h"

namespace ui_test {
namespace {

using namespace brain;

struct SavedPhase {
  const char* name;
  int phase;
};

class DoppelkopfSaved : public DoppelkopfTableTest, public ::testing::WithParamInterface<SavedPhase> {
 protected:
  // Brings the table to the phase of the case.
  void Reach(int phase) {
    Deal();
    if (phase == ui::kPhaseBidding) return;
    if (phase == ui::kPhaseDeclaring) {
      for (int i = 0; i < 200; ++i) {
        if (!game_.HoldsBothKreuzDamen(0) && Active(ui::kItemFpReservation)) {
          Press(ui::kItemFpReservation);
          if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemFpEvaluate)) Press(ui::kItemFpEvaluate);
          if (view_->phase() == ui::kPhaseDeclaring && game_.stateWord >= doppelkopf::kStateNameReservation) return;
        }
        view_->SetPhase(ui::kPhaseBidding, false);
      }
      FAIL() << "no game choice";
    }
    if (phase == ui::kPhase6) {
      for (int i = 0; i < 600; ++i) {
        view_->SetPhase(ui::kPhaseBidding, false);
        if (Active(ui::kItemFpHealthy)) Press(ui::kItemFpHealthy);
        if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemFpEvaluate)) Press(ui::kItemFpEvaluate);
        if (view_->phase() == ui::kPhaseDeclaring && game_.stateWord == doppelkopf::kStatePoverty && Active(ui::kItemFpYes))
          Press(ui::kItemFpYes);
        if (view_->phase() == ui::kPhase6) return;
      }
      FAIL() << "no poverty for the person";
    }
    AnswerHealthy();
    if (phase == ui::kPhasePlaying) {
      // Into the fifth trick, with the person's card in a full trick.
      for (int steps = 0; steps < 9; ++steps) PlayStep();
      return;
    }
    PlayToTheEnd();
  }
  // Plays from wherever the table stands to the result panel.
  void Finish() {
    for (int i = 0; i < 200 && view_->phase() != ui::kPhaseGameOver; ++i) {
      switch (view_->phase()) {
        case ui::kPhaseBidding:
          if (Active(ui::kItemFpHealthy)) Press(ui::kItemFpHealthy);
          else Press(ui::kItemFpEvaluate);
          break;
        case ui::kPhaseDeclaring: ChooseGame(ui::kChoiceFarbsolo, 0); break;
        case ui::kPhase6: {
          // Give back the received cards themselves.
          for (int k = 0; k < 4 && !Active(ui::kItemFpEvaluate2); ++k) {
            uint8_t hand[12] = {};
            game_.GetHand(hand, 0);
            for (int p = 0; p < 12 && !Active(ui::kItemFpEvaluate2); ++p) {
              host::headless::Click(window_, Center(view_->cardRect(p)));
              Dispatch();
            }
          }
          Press(ui::kItemFpEvaluate2);
          break;
        }
        case ui::kPhasePlaying: PlayStep(); break;
        default: FAIL() << "phase " << int(view_->phase());
      }
      if (HasFailure()) return;
    }
    ASSERT_EQ(view_->phase(), ui::kPhaseGameOver);
  }
};

TEST_P(DoppelkopfSaved, TheTableOpensInTheStoredPhaseAndPlaysOn) {
  SetRule(DoppelkopfRules::kPovertyRule, 1);
  StartGame(17);
  OpenTable(ui::kRoomMedium);
  Reach(GetParam().phase);
  if (HasFailure()) return;
  ASSERT_EQ(view_->phase(), GetParam().phase);
  Snapshot(std::string("ui_doko_saved_") + GetParam().name + "_before.png");
  const bool pending = view_->continuePending();
  // What a save stores: the game and the table's phase.
  game::FourPlayerData stored;
  doppelkopf::CaptureDoppelkopfGame(game_, stored);
  const int phase = view_->phase();
  uint8_t hand[12] = {};
  game_.GetHand(hand, 0);
  const int rows = RowCount();
  CloseTable();
  // A new program: a fresh game takes the stored state, the table opens.
  game_.Start(&settings_, rules_.data(), false, true);
  const uint8_t seats[4] = {0, 1, 1, 1};
  game_.SetComputerSeats(seats);
  ASSERT_TRUE(doppelkopf::RestoreDoppelkopfGame(game_, stored));
  OpenTable(ui::kRoomMedium, true);
  view_->SetPhase(phase, true);
  Dispatch();
  ASSERT_EQ(view_->phase(), phase);
  uint8_t after[12] = {};
  game_.GetHand(after, 0);
  if (phase != ui::kPhaseBidding) { EXPECT_EQ(std::memcmp(hand, after, 12), 0); }
  if (phase == ui::kPhasePlaying) { EXPECT_EQ(view_->continuePending(), pending); }
  Snapshot(std::string("ui_doko_saved_") + GetParam().name + "_after.png");
  if (phase == ui::kPhaseGameOver) {
    EXPECT_EQ(RowCount(), rows);
    EXPECT_FALSE(view_->resultLines().empty());
    return;
  }
  Finish();
  EXPECT_EQ(RowCount(), rows + 1);
}

INSTANTIATE_TEST_SUITE_P(Phases, DoppelkopfSaved,
                         ::testing::Values(SavedPhase{"questions", ui::kPhaseBidding},
                                           SavedPhase{"choice", ui::kPhaseDeclaring},
                                           SavedPhase{"play", ui::kPhasePlaying},
                                           SavedPhase{"result", ui::kPhaseGameOver},
                                           SavedPhase{"exchange", ui::kPhase6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui_test
