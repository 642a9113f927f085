// The Schafkopf table window over a real Schafkopf game (the four-player
// table fixture for this game), and the steps a person takes at it:
// answering the play question, naming a game in the combo box, calling an
// As, answering the solo question, playing cards and collecting tricks.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/dialog.h"
#include "host/draw.h"
#include "host/headless/headless.h"
#include "host/loop.h"
#include "host/menu.h"
#include "host/messages.h"
#include "host/text.h"
#include "host/window.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"
#include "ui/schafkopf_table/schafkopf_table_window.h"
#include "ui/skat_table/skat_table_window.h"
#include "four_player_table_fixture.h"
#include "ui_fixture.h"

namespace ui_test {

using platform::Preferences;
using platform::SchafkopfRules;

class SchafkopfTableTest
    : public FourPlayerTableTest<ui::SchafkopfTableViewWin, schafkopf::SchafkopfGame, SchafkopfRules, 8> {
 protected:
  void SetUp() override {
    FourPlayerTableTest::SetUp();
    platform::DoppelkopfRules::SetDefaults(doko_.data());
  }
  schafkopf::SchafkopfGame& TableGame() override { return *game_; }
  host::WindowId OpenTableWindow(bool newGame, bool restoring) override {
    return ui::OpenSchafkopfTableWindow(game_.get(), &settings_, main_, newGame, restoring);
  }
  ui::SchafkopfTableViewWin* CurrentTableView() override { return ui::CurrentSchafkopfTable(); }
  std::string Situation() override { return ", state " + std::to_string(State()); }
  void StartGame(uint32_t seed) {
    game_ = std::make_unique<schafkopf::SchafkopfGame>();
    platform::SeedRandom(seed);
    game_->Start(&settings_, rules_.data(), doko_.data(), false);
    const uint8_t seats[4] = {0, 1, 1, 1};
    game_->SetComputerSeats(seats);
  }
  void Deal() {
    host::headless::Click(window_, {300, 100});
    Dispatch();
  }
  int State() { return game_ != nullptr ? game_->stateWord : -1; }
  int Phase() { return view_ != nullptr ? view_->phase() : -1; }
  uint32_t Kind() { return game_->Brain()->Game().kind; }
  uint32_t MaskedKind() { return Kind() & schafkopf::kKindMask; }
  // The row of the combo box with that game code, or -1.
  int RowOf(int code) {
    // The codes behind the combo's rows stay from an earlier filling.
    const int rows = host::EntryCount(host::GetDialogItem(window_, ui::kItemSkGameCombo));
    for (int r = 0; r < rows; ++r)
      if (view_->gameChoiceCode(r) == code) return r;
    return -1;
  }
  void ChooseGame(int code, int suit = -1) {
    const int row = RowOf(code);
    ASSERT_GE(row, 0) << "no row for game " << code;
    host::SetSelection(host::GetDialogItem(window_, ui::kItemSkGameCombo), row);
    host::headless::AcceptEntry(window_, ui::kItemSkGameCombo, row);
    Dispatch();
    if (suit >= 0) Press(ui::kItemSkSuitFirst + suit);
    Press(ui::kItemSkConfirm);
  }
  // The first suit whose radio button is enabled, or -1.
  int FirstActiveSuit() {
    for (int i = 0; i < 4; ++i)
      if (Active(ui::kItemSkSuitFirst + i)) return i;
    return -1;
  }
  // The person's answers while the table asks: "Weiter" to the play
  // question, "Nein" to the solo question, giving up in the game choice,
  // the first callable As, and continue after each round; returns once the
  // cards are played or the deal is over.
  void AnswerPassing() {
    for (int guard = 0; guard < 12 && (Phase() == ui::kPhaseBidding || Phase() == ui::kPhaseDeclaring); ++guard) {
      if (Active(ui::kItemSkPass)) Press(ui::kItemSkPass);
      else if (Active(ui::kItemSkSoloNo)) Press(ui::kItemSkSoloNo);
      else if (Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
      else if (Active(ui::kItemSkSoloDone)) Press(ui::kItemSkSoloDone);
      else if (Active(ui::kItemSkGiveUpBid)) Press(ui::kItemSkGiveUpBid);
      else if (State() == schafkopf::kBidNameGame && FirstActiveSuit() >= 0) {
        Press(ui::kItemSkSuitFirst + FirstActiveSuit());
        Press(ui::kItemSkConfirm);
      } else if (Active(ui::kItemSkNoPartner)) Press(ui::kItemSkNoPartner);
      else if (Active(ui::kItemSkConfirm)) ChooseGame(15, 0);
      else FAIL() << "no answer at phase " << Phase() << " state " << State();
      if (HasFailure()) return;
    }
  }
  // Opens tables with new seeds until the person, saying "Ich spiele", is
  // the only seat that wants to play and may name any game.
  void DealUntilAloneToName(bool mustCall, int roomSize = ui::kRoomMedium, uint32_t firstSeed = 1) {
    for (uint32_t seed = firstSeed; seed < firstSeed + 300; ++seed) {
      StartGame(seed);
      OpenTable(roomSize);
      Deal();
      ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
      if (!Active(ui::kItemSkPlay)) continue;
      Press(ui::kItemSkPlay);
      if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
      if (view_->phase() != ui::kPhaseDeclaring || State() != schafkopf::kBidAskLocalGameAlone) continue;
      if (mustCall && RowOf(2) < 0) continue;
      return;
    }
    FAIL() << "no deal in which the person alone wants to play";
  }
  // The seats' values of the last booked row sum to zero; `rows` rows are
  // booked.
  void ExpectBookedRow(int rows = 1) {
    ASSERT_EQ(game_->RowCount(), rows);
    const uint8_t* row = game_->Row(rows - 1);
    int sum = 0;
    for (int s = 0; s < 4; ++s) sum += platform::LoadI16(row, doppelkopf::score_list::kValues + 2 * s);
    EXPECT_EQ(sum, 0);
    EXPECT_TRUE(Active(ui::kItemFpNextGame));
  }
  int BookedValue(int seat, int row = -1) {
    if (row < 0) row = game_->RowCount() - 1;
    return platform::LoadI16(game_->Row(row), doppelkopf::score_list::kValues + 2 * seat);
  }
  bool ResultSays(const std::string& text) {
    for (const std::string& line : view_->resultLines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::string ResultText() {
    std::string all;
    for (const std::string& line : view_->resultLines()) all += line + " | ";
    return all;
  }

  std::vector<uint8_t> doko_ = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  std::unique_ptr<schafkopf::SchafkopfGame> game_;
};

}  // namespace ui_test
