// The Schafkopf table inside the whole program: the reception's card-game
// choice opens the Schafkopf table when a room is entered, and a Schafkopf
// game saved at the table in each phase (the play question, the game
// choice, the call of an As, the continue question, the middle of a trick,
// the result) opens at its table in that phase
// through the frame's own commands and plays on to the result panel.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frame/document_commands.h"
#include "frame/program.h"
#include "frame/window_table.h"
#include "frame/schafkopf_link.h"
#include "host/draw.h"
#include "host/menu.h"
#include "platform/core/byte_record.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/rooms/reception_panel.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"
#include "ui/schafkopf_table/schafkopf_table_window.h"
#include "ui/skat_table/skat_table_window.h"
#include "four_player_program_fixture.h"

namespace ui_test {
namespace {

using platform::Preferences;
using namespace schafkopf;

class SchafkopfInProgram : public FourPlayerInProgramTest<ui::SchafkopfTableViewWin, SchafkopfGame, 8> {
 protected:
  ui::SchafkopfTableViewWin* view() override { return ui::CurrentSchafkopfTable(); }
  SchafkopfGame& game() override { return *frame::ProgramSchafkopfGame(); }
  // At the reception: Schafkopf ticked, the learning room entered.
  void EnterSchafkopfRoom() { EnterLearningRoomAsThePerson(269); }
  void Deal() {
    host::headless::Click(table(), {300, 100});
    Dispatch();
  }
  // One step of a person who passes every question, calls the first
  // callable As and plays the first legal card.
  void Step() {
    const int state = game().stateWord;
    switch (view()->phase()) {
      case ui::kPhaseBidding:
        Press(Active(ui::kItemSkPass) ? ui::kItemSkPass : ui::kItemSkRoundDone);
        break;
      case ui::kPhaseDeclaring:
        if (state == kBidNameGame) {
          for (int i = 0; i < 4; ++i)
            if (Active(ui::kItemSkSuitFirst + i)) {
              Press(ui::kItemSkSuitFirst + i);
              break;
            }
          Press(ui::kItemSkConfirm);
        } else if (Active(ui::kItemSkSoloNo)) {
          Press(ui::kItemSkSoloNo);
        } else if (Active(ui::kItemSkRoundDone)) {
          Press(ui::kItemSkRoundDone);
        } else if (Active(ui::kItemSkSoloDone)) {
          Press(ui::kItemSkSoloDone);
        } else if (Active(ui::kItemSkGiveUpBid)) {
          Press(ui::kItemSkGiveUpBid);
        } else {
          // Alone in the game choice: a Rufspiel when the combo offers one,
          // else the first game of the combo.
          const host::WindowId combo = host::GetDialogItem(table(), ui::kItemSkGameCombo);
          int row = -1;
          for (int r = 0; r < host::EntryCount(combo) && row < 0; ++r)
            if (view()->gameChoiceCode(r) == 2) row = r;
          for (int r = 0; r < host::EntryCount(combo) && row < 0; ++r)
            if (view()->gameChoiceCode(r) >= 16 && view()->gameChoiceCode(r) <= 22) row = r;
          ASSERT_GE(row, 0);
          host::SetSelection(combo, row);
          host::headless::AcceptEntry(table(), ui::kItemSkGameCombo, row);
          Dispatch();
          Press(ui::kItemSkConfirm);
        }
        break;
      case ui::kPhasePlaying: {
        if (view()->continuePending()) {
          Press(ui::kItemFpContinue);
          break;
        }
        const int place = LegalPlace();
        ASSERT_GT(place, 0);
        const host::Rect r = view()->cardRect(place - 1);
        host::headless::DoubleClick(table(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        Dispatch();
        break;
      }
      default: FAIL() << "phase " << int(view()->phase());
    }
  }
  void PlayUntil(const std::function<bool()>& stop) {
    for (int i = 0; i < 200 && !stop() && view()->phase() != ui::kPhaseGameOver && !HasFailure(); ++i) Step();
  }
  // Deals until the person, alone with "Ich spiele", names a Rufspiel and
  // stands at the call of an As (or, with `atChoice`, before naming it).
  bool ReachTheCall(bool atChoice = false) {
    for (int deal = 0; deal < 60; ++deal) {
      if (deal > 0) {
        PlayUntil([] { return false; });
        if (HasFailure()) return false;
        Press(ui::kItemFpNextGame);
      } else {
        Deal();
      }
      if (!Active(ui::kItemSkPlay)) continue;
      Press(ui::kItemSkPlay);
      if (view()->phase() == ui::kPhaseBidding && Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
      if (view()->phase() != ui::kPhaseDeclaring || game().stateWord != kBidAskLocalGameAlone) continue;
      const host::WindowId combo = host::GetDialogItem(table(), ui::kItemSkGameCombo);
      int row = -1;
      for (int r = 0; r < host::EntryCount(combo); ++r)
        if (view()->gameChoiceCode(r) == 2) row = r;
      if (row < 0) continue;
      if (atChoice) return true;
      host::SetSelection(combo, row);
      host::headless::AcceptEntry(table(), ui::kItemSkGameCombo, row);
      Dispatch();
      Press(ui::kItemSkConfirm);
      if (view()->phase() == ui::kPhaseDeclaring && game().stateWord == kBidNameGame) return true;
    }
    return false;
  }
  // Deals until the person passes and two computer seats want to play: the
  // continue question.
  bool ReachTheContinueQuestion() {
    for (int deal = 0; deal < 80; ++deal) {
      if (deal > 0) {
        PlayUntil([] { return false; });
        if (HasFailure()) return false;
        Press(ui::kItemFpNextGame);
      } else {
        Deal();
      }
      if (!Active(ui::kItemSkPass)) continue;
      Press(ui::kItemSkPass);
      if (view()->phase() == ui::kPhaseBidding && Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
      if (view()->phase() == ui::kPhaseDeclaring && game().stateWord == kBidSeveral) return true;
    }
    return false;
  }
};

TEST_F(SchafkopfInProgram, TheReceptionsChoiceOpensTheSchafkopfTableInTheRoom) {
  ASSERT_NE(ui::CurrentSkatTable(), nullptr);
  EnterSchafkopfRoom();
  EXPECT_EQ(view()->GetRoom(), 1);
  EXPECT_EQ(frame::CurrentGameKind(), 2);
  Deal();
  ASSERT_EQ(view()->phase(), ui::kPhaseBidding);
  PlayUntil([] { return false; });
  ASSERT_EQ(view()->phase(), ui::kPhaseGameOver);
  EXPECT_EQ(game().RowCount(), 1);
  // Back at the reception the card game stays ticked.
  frame::DoMenuCommand(ui::MainWindow, ui::kCmdFpReception, 0);
  Dispatch();
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(view()->phase(), ui::kPhaseReception);
  EXPECT_EQ(host::GetItemCheck(panel()->panelDialog(), 269), 1);
}

TEST_F(SchafkopfInProgram, InTheLastTwoRoomsLeavingASeriesWithStakesPerGameBeforeItsEndIsDeath) {
  // Stakes per game (a fixed number of games) in room 7: the player is
  // bound to the series; leaving before its last game ends in the
  // cemetery, leaving after it at the reception.
  EnterSchafkopfRoom();
  platform::SchafkopfRules rules(platform::SchafkopfRulesRecord());
  rules.SetI32(platform::SchafkopfRules::kEndRule, 8);
  rules.SetI32(platform::SchafkopfRules::kGameCount, 1);
  view()->SetRoom(7);
  ASSERT_FALSE(view()->IsStakePerPoint());
  rules.SetI32(platform::SchafkopfRules::kGameCount, 20);
  backend().QueueAnswer(host::Answer::Ok);
  // The cemetery's scene is only noted here.
  const auto cemetery = ui::ReceptionHooks().showCemetery;
  std::vector<int> causes;
  ui::ReceptionHooks().showCemetery = [&](int cause) { causes.push_back(cause); };
  view()->LeaveTable();
  Dispatch();
  ui::ReceptionHooks().showCemetery = cemetery;
  EXPECT_EQ(view()->phase(), ui::kPhaseCemetery);
  EXPECT_EQ(causes, std::vector<int>{4});
}

TEST_F(SchafkopfInProgram, InTheLastTwoRoomsTheSeriesPlayedToItsEndLeavesForTheReception) {
  EnterSchafkopfRoom();
  platform::SchafkopfRules again(platform::SchafkopfRulesRecord());
  again.SetI32(platform::SchafkopfRules::kEndRule, 8);
  again.SetI32(platform::SchafkopfRules::kGameCount, 1);
  Deal();
  PlayUntil([] { return false; });
  ASSERT_EQ(view()->phase(), ui::kPhaseGameOver);
  view()->SetRoom(7);
  ASSERT_TRUE(view()->SeriesOver());
  const auto cemetery = ui::ReceptionHooks().showCemetery;
  std::vector<int> causes;
  ui::ReceptionHooks().showCemetery = [&](int cause) { causes.push_back(cause); };
  view()->LeaveTable();
  Dispatch();
  ui::ReceptionHooks().showCemetery = cemetery;
  EXPECT_EQ(view()->phase(), ui::kPhaseReception);
  EXPECT_TRUE(causes.empty());
}

TEST_F(SchafkopfInProgram, TheResultsWindowShowsTheGameAsSoonAsItIsBooked) {
  EnterSchafkopfRoom();
  frame::DoMenuCommand(ui::MainWindow, ui::kCmdFpScoreSheet, 0);
  Dispatch();
  const host::WindowId results = ui::WindowTable[ui::kSlotResults];
  ASSERT_NE(results, 0u) << "no results window";
  Deal();
  PlayUntil([&] { return view()->phase() == ui::kPhasePlaying && game().TrickNumber() == 8 && view()->continuePending(); });
  ASSERT_EQ(view()->phase(), ui::kPhasePlaying);
  host::RecordDrawnTexts(true);
  Press(ui::kItemFpContinue);
  ASSERT_EQ(view()->phase(), ui::kPhaseGameOver);
  int drawn = 0;
  for (const host::DrawnText& t : host::DrawnTexts()) drawn += t.window == results;
  host::RecordDrawnTexts(false);
  EXPECT_EQ(game().RowCount(), 1);
  EXPECT_GT(drawn, 0) << "the results window was not drawn again when the game was booked";
}

// Where a case saves: the table is brought there by `reach`.
struct SavedPhase {
  const char* name;
  int phase;
  int state;  // the bidding state saved in the rounds before play
  bool midTrick = false;  // saved in play with the others' cards in the trick and the person to play
};

class SchafkopfSavedInProgram : public SchafkopfInProgram, public ::testing::WithParamInterface<SavedPhase> {};

TEST_P(SchafkopfSavedInProgram, ASavedGameOpensAtItsTableInItsPhaseAndPlaysOn) {
  const SavedPhase& c = GetParam();
  EnterSchafkopfRoom();
  switch (c.phase) {
    case ui::kPhaseBidding: Deal(); break;
    case ui::kPhaseDeclaring:
      if (c.state == kBidSeveral) ASSERT_TRUE(ReachTheContinueQuestion()) << "no deal for the continue question";
      else ASSERT_TRUE(ReachTheCall(c.state == kBidAskLocalGameAlone)) << "the person never named a Rufspiel";
      ASSERT_EQ(game().stateWord, c.state);
      break;
    case ui::kPhasePlaying:
      Deal();
      if (c.midTrick) {
        PlayUntil([&] {
          if (view()->phase() != ui::kPhasePlaying || view()->continuePending() || game().TrickNumber() < 2) return false;
          for (int s = 1; s < 4; ++s)
            if (game().PlayedCardOf(s) != 0) return true;
          return false;
        });
      } else {
        PlayUntil([&] { return view()->phase() == ui::kPhasePlaying && game().TrickNumber() == 4 && view()->continuePending(); });
      }
      break;
    default:
      Deal();
      PlayUntil([] { return false; });
      break;
  }
  if (HasFailure()) return;
  ASSERT_EQ(view()->phase(), c.phase);
  const int state = game().stateWord;
  const int trick = game().TrickNumber();
  const bool pending = view()->continuePending();
  const int rows = game().RowCount();
  const uint32_t kind = game().Brain()->Game().kind;
  int answers[4];
  for (int s = 0; s < 4; ++s) answers[s] = game().BidAnswer(s);
  uint8_t hand[12] = {};
  game().GetHand(hand, 0);
  int totals[4];
  for (int s = 0; s < 4; ++s) totals[s] = game().Total(s);
  const frame_test::fs::path path = SaveAs(std::string("Schaf_") + c.name + ".dat");
  // Meanwhile the deal is played out (and the next one dealt); the file
  // brings the stored moment back.
  PlayUntil([] { return false; });
  ASSERT_EQ(view()->phase(), ui::kPhaseGameOver);
  Press(ui::kItemFpNextGame);
  Open(path);
  ASSERT_NE(view(), nullptr) << "no Schafkopf table after opening";
  EXPECT_EQ(frame::CurrentGameKind(), 2);
  ASSERT_EQ(view()->phase(), c.phase);
  EXPECT_EQ(game().RowCount(), rows);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(game().Total(s), totals[s]) << s;
  uint8_t after[12] = {};
  game().GetHand(after, 0);
  // The same cards (the table sorts the hand again when it starts).
  std::sort(hand, hand + 12);
  std::sort(after, after + 12);
  EXPECT_EQ(std::memcmp(hand, after, 12), 0);
  switch (c.phase) {
    case ui::kPhaseBidding:
      EXPECT_EQ(game().stateWord, kBidFirstPass);
      EXPECT_TRUE(Active(ui::kItemSkPlay));
      EXPECT_TRUE(Active(ui::kItemSkPass));
      break;
    case ui::kPhaseDeclaring: {
      EXPECT_EQ(game().stateWord, state);
      if (state == kBidSeveral) {
        // The question again, the others' games in their bubbles.
        EXPECT_EQ(view()->QuestionText(), "Kann es weitergehen?");
        EXPECT_TRUE(Active(ui::kItemSkRoundDone));
        for (int s = 0; s < 4; ++s) {
          EXPECT_EQ(game().BidAnswer(s), answers[s]) << s;
          if (answers[s] == kAnswerWantsToPlay) { EXPECT_FALSE(view()->seatBubble(s).empty()) << s; }
        }
        break;
      }
      if (state == kBidAskLocalGameAlone) {
        // The game choice again, with the Rufspiel among its rows.
        EXPECT_EQ(view()->QuestionText(), "Was spielen Sie?");
        EXPECT_TRUE(Active(ui::kItemSkGameCombo));
        EXPECT_TRUE(Active(ui::kItemSkConfirm));
        bool rufspiel = false;
        for (int r = 0; r < host::EntryCount(host::GetDialogItem(table(), ui::kItemSkGameCombo)); ++r)
          rufspiel = rufspiel || view()->gameChoiceCode(r) == 2;
        EXPECT_TRUE(rufspiel);
        break;
      }
      EXPECT_EQ(view()->QuestionText(), "Ich rufe folgendes As:");
      int callable = 0;
      for (int i = 0; i < 4; ++i) callable += Active(ui::kItemSkSuitFirst + i);
      EXPECT_GT(callable, 0);
      EXPECT_TRUE(Active(ui::kItemSkConfirm));
      break;
    }
    case ui::kPhasePlaying:
      EXPECT_EQ(game().TrickNumber(), trick);
      EXPECT_EQ(view()->continuePending(), pending);
      EXPECT_EQ(game().Brain()->Game().kind, kind);
      // With the trick still waiting for the person, "Weiter" stays off and
      // a card of the hand may be played into it.
      if (c.midTrick) {
        EXPECT_FALSE(pending);
        EXPECT_FALSE(Active(ui::kItemFpContinue));
        EXPECT_GT(LegalPlace(), 0);
      }
      break;
    default:
      EXPECT_FALSE(view()->resultLines().empty());
      EXPECT_TRUE(Active(ui::kItemFpNextGame));
      return;
  }
  PlayUntil([] { return false; });
  if (HasFailure()) return;
  ASSERT_EQ(view()->phase(), ui::kPhaseGameOver);
  EXPECT_EQ(game().RowCount(), rows + 1);
  // Every card reached a trick: the tricks hold all 120 card points.
  if (c.phase == ui::kPhasePlaying) {
    EXPECT_EQ(game().Brain()->TotalPointsTaken(), 120);
  }
  if (c.state == kBidNameGame) {
    EXPECT_EQ(game().Brain()->Game().kind & kKindMask, kRufspiel);
  }
}

INSTANTIATE_TEST_SUITE_P(Phases, SchafkopfSavedInProgram,
                         ::testing::Values(SavedPhase{"questions", ui::kPhaseBidding, kBidFirstPass},
                                           SavedPhase{"choice", ui::kPhaseDeclaring, kBidAskLocalGameAlone},
                                           SavedPhase{"call", ui::kPhaseDeclaring, kBidNameGame},
                                           SavedPhase{"continue", ui::kPhaseDeclaring, kBidSeveral},
                                           SavedPhase{"play", ui::kPhasePlaying, kBidFinished},
                                           SavedPhase{"turn", ui::kPhasePlaying, kBidFinished, true},
                                           SavedPhase{"result", ui::kPhaseGameOver, kBidFinished}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the table closed the Schafkopf menu keeps only the own statistics
// among the windows; it has no room-flag item (only the Doppelkopf table
// flips that flag).
TEST_F(SchafkopfInProgram, WithoutATableOnlyTheStatisticsWindowStaysOpen) {
  EnterSchafkopfRoom();
  frame::UpdateMenus();
  EXPECT_FALSE(host::HasMenuItem(ui::MainMenu, ui::kCmdFpRoomFlag));
  backend().QueueAnswer(host::Answer::No);
  ASSERT_TRUE(frame::CloseAllWindows(true));
  ASSERT_EQ(ui::WindowObjectTable[ui::kSlotTable], nullptr);
  ASSERT_TRUE(host::HasMenuItem(ui::MainMenu, ui::kCmdFpStatistics)) << "not the Schafkopf menu";
  frame::UpdateFourPlayerMenus(true);
  EXPECT_FALSE(host::IsMenuItemEnabled(ui::MainMenu, frame::kCmdNew));
  EXPECT_TRUE(host::IsMenuItemEnabled(ui::MainMenu, ui::kCmdFpStatistics));
  for (int id : {int(ui::kCmdFpLastTrick), int(ui::kCmdFpPlayedCards), int(ui::kCmdFpScoreSheet), 1412, 1413, 1414})
    EXPECT_FALSE(host::IsMenuItemEnabled(ui::MainMenu, id)) << id;
}

// The cup and the score pad beside the hand belong to the table: the
// reception shown after leaving the Schafkopf table has none.
TEST_F(SchafkopfInProgram, TheReceptionShowsNoCupBesideAHand) {
  // A room size with space for the cup beside the hand.
  platform::ProgramSettings()->SetI16(Preferences::kRoomSize, ui::kRoomLarge);
  EnterSchafkopfRoom();
  Deal();
  view()->Draw(host::Rect{});
  ASSERT_FALSE(view()->cupRect().IsEmpty()) << "no cup at the table";
  view()->LeaveTable();
  Dispatch();
  ASSERT_EQ(view()->phase(), ui::kPhaseReception);
  view()->Draw(host::Rect{});
  EXPECT_TRUE(view()->cupRect().IsEmpty()) << "the cup was drawn over the reception";
  EXPECT_TRUE(view()->padRect().IsEmpty()) << "the pad was drawn over the reception";
}

}  // namespace
}  // namespace ui_test
