// A Doppelkopf league inside the whole program: entering a room with the
// league chosen at the Doppelkopf table gives the competition tables of
// four with the table as the person's seat; the pairing's games are dealt
// there, "Nächste Paarung..." from the menu asks for the next one, and a
// league saved at the table opens again with the pairing dealt anew.
#include <algorithm>
#include <functional>
#include <string>

#include "doppelkopf/doppelkopf_game.h"
#include "frame/document_commands.h"
#include "frame/doppelkopf_link.h"
#include "frame/program.h"
#include "host/menu.h"
#include "league/game_server.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "ui/doppelkopf_table/doppelkopf_table_view.h"
#include "ui/doppelkopf_table/doppelkopf_table_window.h"
#include "ui/rooms/reception_panel.h"
#include "ui/skat_table/skat_table_window.h"
#include "four_player_program_fixture.h"

namespace ui_test {
namespace {

using platform::Preferences;

class FourSeatLeagueInProgram
    : public FourPlayerInProgramTest<ui::DoppelkopfTableViewWin, doppelkopf::DoppelkopfGame> {
 protected:
  void MoreSettings(Preferences& s) override {
    s.SetI16(Preferences::kLeaguePlayers, 5);
    s.SetI16(Preferences::kGamesPerPairing, 2);
  }
  ui::DoppelkopfTableViewWin* view() override { return ui::CurrentDoppelkopfTable(); }
  doppelkopf::DoppelkopfGame& game() override { return *frame::ProgramDoppelkopfGame(); }
  league::GameServer& server() { return *league::ServerInstance; }
  void SaveInTheDealAndOpen(int phase, int trick);
  // At the reception: Doppelkopf ticked (the table changes over when the
  // learning room is entered), then a room entered with "Liga" chosen, as
  // the entrance dialog's "Eintritt" does.
  void EnterLeague() {
    EnterLearningRoomWith(268);
    if (HasFatalFailure()) return;
    ASSERT_NE(panel(), nullptr);
    platform::ProgramSettings()->SetI16(Preferences::kPlayMode, ui::kModeLeague);
    panel()->EnterRoom(4);
    Dispatch();
  }
  // The person's step in the phase the table shows; the timer's tick steps
  // the competition.
  void Step() {
    frame::OnTimerTick();
    switch (view()->phase()) {
      case ui::kPhaseBidding:
        for (int id : {ui::kItemFpHealthy, ui::kItemFpEvaluate})
          if (Active(id)) return Press(id);
        break;
      case ui::kPhaseDeclaring:
        for (int id : {ui::kItemFpNo, ui::kItemFpEvaluate2, ui::kItemFpConfirm})
          if (Active(id)) return Press(id);
        break;
      case ui::kPhase6:
        if (Active(ui::kItemFpEvaluate2)) Press(ui::kItemFpEvaluate2);
        break;
      case ui::kPhasePlaying: {
        if (view()->continuePending()) return Press(ui::kItemFpContinue);
        const int place = LegalPlace();
        if (place == 0) return;
        const host::Rect r = view()->cardRect(place - 1);
        host::headless::DoubleClick(table(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        Dispatch();
        break;
      }
      case ui::kPhaseGameOver:
        if (!view()->seriesEnded() && Active(ui::kItemFpNextGame)) Press(ui::kItemFpNextGame);
        break;
      default:
        break;
    }
  }
  bool PlayUntil(const std::function<bool()>& stop, int steps = 3000) {
    for (int i = 0; i < steps && !stop() && !HasFailure(); ++i) Step();
    return stop();
  }
  int OwnPairing() {
    const int ti = server().FindTableOfPlayer(server().ownPlayer());
    return ti >= 0 ? server().table(ti)->pairing : -1;
  }
};

TEST_F(FourSeatLeagueInProgram, ThePersonsPairingIsDealtAtTheDoppelkopfTable) {
  EnterLeague();
  ASSERT_NE(league::ServerInstance, nullptr);
  EXPECT_EQ(server().gameKind(), 1);
  EXPECT_EQ(server().seatsPerTable(), 4);
  EXPECT_EQ(server().ownPlayer(), 0);
  EXPECT_EQ(server().seatWindow(), view()->SeatLink());
  ASSERT_EQ(view()->phase(), ui::kPhaseBidding) << "the pairing's first game reaches the table";
  const int first = OwnPairing();
  ASSERT_GE(first, 0);
  view()->UpdateMenus();
  EXPECT_FALSE(host::IsMenuItemEnabled(ui::MainMenu, 709)) << "not while the pairing runs";
  // Both games of the pairing, then its end.
  ASSERT_TRUE(PlayUntil([&] { return view()->seriesEnded(); })) << int(view()->phase());
  EXPECT_TRUE(server().pairings()->Finished(first));
  EXPECT_EQ(game().RowCount(), 2);
  // The menu asks for the next pairing; without one this match day, the
  // change of match day deals it.
  view()->UpdateMenus();
  EXPECT_TRUE(host::IsMenuItemEnabled(ui::MainMenu, 709));
  EXPECT_TRUE(host::IsMenuItemEnabled(ui::MainMenu, 710));
  frame::DoMenuCommand(ui::MainWindow, 709, 0);
  Dispatch();
  if (view()->seriesEnded()) {
    backend().QueueAnswer(host::Answer::Ok);
    frame::DoMenuCommand(ui::MainWindow, 710, 0);
    Dispatch();
  }
  EXPECT_FALSE(view()->seriesEnded());
  EXPECT_EQ(view()->phase(), ui::kPhaseBidding);
  EXPECT_NE(OwnPairing(), first);
  EXPECT_EQ(game().RowCount(), 0) << "a new pairing starts an empty list";
}

TEST_F(FourSeatLeagueInProgram, ALeagueSavedAtTheTableOpensWithThePairingDealtAgain) {
  EnterLeague();
  ASSERT_EQ(view()->phase(), ui::kPhaseBidding);
  const int pairing = OwnPairing();
  // The first game played, then saved.
  ASSERT_TRUE(PlayUntil([&] { return view()->phase() == ui::kPhaseGameOver; }));
  ASSERT_EQ(game().RowCount(), 1);
  const frame_test::fs::path path = games_ / "Liga.dat";
  backend().QueueFileAnswer(path.string());
  ASSERT_TRUE(frame::SaveGameAs());
  // Opened again: the table is the seat again and shows the pairing's
  // next game with the first one on its list.
  backend().QueueAnswer(host::Answer::No);
  backend().QueueFileAnswer(path.string());
  frame::DoMenuCommand(ui::MainWindow, frame::kCmdOpen, 0);
  Dispatch();
  ASSERT_NE(view(), nullptr);
  ASSERT_NE(league::ServerInstance, nullptr);
  EXPECT_EQ(server().seatsPerTable(), 4);
  EXPECT_EQ(server().seatWindow(), view()->SeatLink());
  EXPECT_EQ(OwnPairing(), pairing);
  EXPECT_EQ(view()->phase(), ui::kPhaseBidding);
  EXPECT_EQ(game().RowCount(), 1);
  ASSERT_TRUE(PlayUntil([&] { return view()->seriesEnded(); }));
  EXPECT_TRUE(server().pairings()->Finished(pairing));
  EXPECT_EQ(game().RowCount(), 2);
}

// Saved while a deal is under way and opened again: the table goes on with
// that deal, the same cards in the person's hand and the same trick,
// instead of dealing the game anew; the pairing then ends after its two
// games as before.
void FourSeatLeagueInProgram::SaveInTheDealAndOpen(int phase, int trick) {
  EnterLeague();
  ASSERT_TRUE(PlayUntil([&] {
    return view()->phase() == phase && game().Brain()->trickNumber == trick && !view()->continuePending() &&
           (phase != ui::kPhaseBidding || Active(ui::kItemFpHealthy));
  }));
  const int pairing = OwnPairing();
  const int rows = game().RowCount();
  uint8_t before[12] = {};
  game().GetHand(before, 0);
  std::sort(before, before + 12);
  const frame_test::fs::path path = games_ / "Mitten.dat";
  backend().QueueFileAnswer(path.string());
  ASSERT_TRUE(frame::SaveGameAs());
  // The deal is played on before the file is opened again.
  ASSERT_TRUE(PlayUntil([&] { return view()->phase() == ui::kPhaseGameOver; }));
  backend().QueueAnswer(host::Answer::No);
  backend().QueueFileAnswer(path.string());
  frame::DoMenuCommand(ui::MainWindow, frame::kCmdOpen, 0);
  Dispatch();
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(view()->phase(), phase);
  EXPECT_EQ(game().Brain()->trickNumber, trick);
  uint8_t after[12] = {};
  game().GetHand(after, 0);
  std::sort(after, after + 12);
  EXPECT_TRUE(std::equal(before, before + 12, after)) << "another hand";
  EXPECT_EQ(OwnPairing(), pairing);
  EXPECT_EQ(game().RowCount(), rows);
  ASSERT_TRUE(PlayUntil([&] { return view()->seriesEnded(); }));
  EXPECT_TRUE(server().pairings()->Finished(pairing));
  EXPECT_EQ(game().RowCount(), 2);
  EXPECT_EQ(server().pairings()->result(pairing).size(), game().ScoreList().size());
}

TEST_F(FourSeatLeagueInProgram, SavedAtTheReservationQuestionItGoesOnWithThatDeal) {
  SaveInTheDealAndOpen(ui::kPhaseBidding, 0);
}

TEST_F(FourSeatLeagueInProgram, SavedInTrickPlayItGoesOnWithThatDeal) { SaveInTheDealAndOpen(ui::kPhasePlaying, 3); }

}  // namespace
}  // namespace ui_test
