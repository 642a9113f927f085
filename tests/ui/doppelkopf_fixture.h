// The Doppelkopf table window over a real Doppelkopf game with the built
// pictures of the four-player tables, and the steps a person takes at it:
// answering the questions, choosing the game, giving back the poverty's
// cards, playing cards and collecting tricks.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "brain/brain_types.h"
#include "doppelkopf/doppelkopf_game.h"
#include "game/card_game.h"
#include "host/dialog.h"
#include "host/headless/headless.h"
#include "host/messages.h"
#include "host/text.h"
#include "host/window.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "ui/doppelkopf_table/doppelkopf_table_view.h"
#include "ui/doppelkopf_table/doppelkopf_table_window.h"
#include "ui/skat_table/skat_table_window.h"
#include "four_player_table_fixture.h"
#include "ui_fixture.h"

namespace ui_test {

using platform::DoppelkopfRules;
using platform::Preferences;

class DoppelkopfTableTest
    : public FourPlayerTableTest<ui::DoppelkopfTableViewWin, doppelkopf::DoppelkopfGame, DoppelkopfRules> {
 protected:
  void SetUp() override {
    FourPlayerTableTest::SetUp();
    // The voices the table gives, with their speaker.
    ui::Services().playSound = [this](int sound, int person) { voices_.push_back({sound, person}); };
  }
  doppelkopf::DoppelkopfGame& TableGame() override { return game_; }
  host::WindowId OpenTableWindow(bool newGame, bool restoring) override {
    return ui::OpenDoppelkopfTableWindow(&game_, &settings_, main_, newGame, restoring);
  }
  ui::DoppelkopfTableViewWin* CurrentTableView() override { return ui::CurrentDoppelkopfTable(); }
  std::string Situation() override { return ", state " + std::to_string(game_.stateWord); }
  void StartGame(uint32_t seed) {
    platform::SeedRandom(seed);
    game_.Start(&settings_, rules_.data(), false, true);
    const uint8_t seats[4] = {0, 1, 1, 1};
    game_.SetComputerSeats(seats);
  }

  int RowCount() { return game_.RowCount(); }
  // Deals with a click on the empty table (phase 0) or "Neu Austeilen".
  void Deal() {
    if (view_->phase() == ui::kPhaseReady) {
      host::headless::Click(window_, {300, 100});
      Dispatch();
    } else {
      Press(ui::kItemFpNextGame);
    }
  }
  // "Gesund", then "Weiter" when it waits.
  void AnswerHealthy() {
    ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
    Press(ui::kItemFpHealthy);
    if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemFpEvaluate)) Press(ui::kItemFpEvaluate);
  }
  // Chooses the row of combo 117 with that choice code (and the suit) and
  // confirms it.
  void ChooseGame(int code, int suit = -1) {
    const host::WindowId combo = host::GetDialogItem(window_, ui::kItemFpGameCombo);
    int row = -1;
    for (int r = 0; r < 19; ++r)
      if (view_->gameChoiceCode(r) == code) row = r;
    ASSERT_GE(row, 0) << "no row for choice " << code;
    host::SetSelection(combo, row);
    host::headless::AcceptEntry(window_, ui::kItemFpGameCombo, row);
    Dispatch();
    if (suit >= 0) Press(ui::kItemFpSuitFirst + suit);
    Press(ui::kItemFpConfirm);
  }
  bool HandHas(int seat, brain::Card card) {
    for (brain::Card c : game_.Brain()->seats[seat].hand)
      if (c == card) return true;
    return false;
  }

  doppelkopf::DoppelkopfGame game_;
  std::vector<std::pair<int, int>> voices_;
};

}  // namespace ui_test
