// The Doppelkopf table in every phase and every room size: the controls of
// each phase lie inside the window and inside their panel, clear of the
// hand, and each picture is saved for a person to look at.
#include "doppelkopf_fixture.h"

namespace ui_test {
namespace {

using namespace brain;

// Runs once per room size: the parameter goes to OpenTable and into each picture's file name. The
// helpers compare item, panel and text rectangles, so a test first brings the table to a phase and
// then calls them on what is shown there.
class DoppelkopfSnapshots : public DoppelkopfTableTest, public ::testing::WithParamInterface<int> {
 protected:
  // An item that is not visible is skipped, so a caller may pass ids that the current state hides.
  // Shared edges count as inside: an item ending at 300 fits an outer rectangle whose right edge
  // is 300.
  void ExpectInside(int id, const host::Rect& outer, const char* what) {
    if (!host::IsItemVisible(window_, id)) return;
    const host::Rect r = host::GetItemRect(window_, id);
    EXPECT_TRUE(r.left >= outer.left && r.top >= outer.top && r.right <= outer.right && r.bottom <= outer.bottom)
        << "item " << id << " (" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ") outside the "
        << what << " (" << outer.left << "," << outer.top << "," << outer.right << "," << outer.bottom << ")";
  }
  void ExpectClearOfTheHand(const host::Rect& r, const char* what) {
    host::Rect hand;
    view_->HandArea(hand);
    EXPECT_FALSE(r.Intersects(hand)) << what << " lies over the hand";
  }
  // The texts of a full paint lie inside the window and none runs into
  // another.
  void ExpectReadableTexts(const std::string& phase) {
    SCOPED_TRACE(phase);
    // Recording is on only around this one paint, so the list holds no texts from earlier phases.
    host::RecordDrawnTexts(true);
    Paint();
    const std::vector<host::DrawnText> texts = host::DrawnTexts();
    host::RecordDrawnTexts(false);
    const host::Rect client = host::GetClientRect(window_);
    // Without this minimum, a paint that drew no text would pass the loops below unchecked.
    EXPECT_GE(texts.size(), 2u);
    for (size_t i = 0; i < texts.size(); ++i) {
      const host::Rect& a = texts[i].ink;
      if (texts[i].window != window_ || a.IsEmpty()) continue;
      EXPECT_TRUE(a.left >= client.left && a.top >= client.top && a.right <= client.right && a.bottom <= client.bottom)
          << texts[i].text;
      // Starting at i + 1 compares each pair once. Equal strings are skipped, so a text drawn
      // twice in the same place is no collision.
      for (size_t j = i + 1; j < texts.size(); ++j) {
        if (texts[j].window != window_ || texts[j].text == texts[i].text) continue;
        EXPECT_FALSE(a.Intersects(texts[j].ink)) << "'" << texts[i].text << "' and '" << texts[j].text << "'";
      }
    }
  }
  // Name("play") at room size 2 gives ui_doko_phase_play_size2.png, so the sizes do not overwrite
  // each other's pictures.
  std::string Name(const std::string& phase) { return "ui_doko_phase_" + phase + "_size" + std::to_string(GetParam()) + ".png"; }
};

// One table goes through the phases in order: ready, questions, choice, play and result, then back
// to bidding for the poverty exchange. The ASSERTs between the parts stop the test where a phase
// was not reached, since the later rectangles would belong to another panel.
TEST_P(DoppelkopfSnapshots, EveryPhaseShowsItsControlsInPlace) {
  SetRule(DoppelkopfRules::kPovertyRule, 1);
  StartGame(3);
  OpenTable(GetParam());
  const host::Rect client = host::GetClientRect(window_);
  Snapshot(Name("ready"));
  Deal();
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  host::Rect panel;
  view_->QuestionPanelRect(panel);
  for (int id : {100, 101, 102}) {
    ExpectInside(id, panel, "question panel");
    ExpectOnTheFelt(window_, id, panel, 1506);
  }
  ExpectClearOfTheHand(panel, "the question panel");
  ExpectReadableTexts("questions");
  Snapshot(Name("questions"));
  // The game-choice panel after "Vorbehalt".
  bool choice = false;
  // Tries bidding up to 200 times until the person, not holding both Kreuz Damen, gets to name a
  // game. The phase alone does not decide it, because kPhaseDeclaring also occurs with
  // kStatePoverty, as the last loop shows; hence the test on stateWord.
  for (int i = 0; i < 200 && !choice; ++i) {
    if (!game_.HoldsBothKreuzDamen(0) && Active(ui::kItemFpReservation)) {
      Press(ui::kItemFpReservation);
      if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemFpEvaluate)) Press(ui::kItemFpEvaluate);
      choice = view_->phase() == ui::kPhaseDeclaring && game_.stateWord >= doppelkopf::kStateNameReservation;
    }
    // Only a failed try goes back to bidding; after a success the choice panel must stay open for
    // the checks below.
    if (!choice) view_->SetPhase(ui::kPhaseBidding, false);
  }
  ASSERT_TRUE(choice);
  view_->ChoicePanelRect(panel);
  for (int id : {105, 106, 107, 108, 109}) ExpectInside(id, panel, "choice panel");
  for (int id : {105, 106, 107, 108}) ExpectOnTheFelt(window_, id, panel, 1507);
  // The combo's field (its rectangle reaches down over the open list).
  const host::Rect combo = host::GetItemRect(window_, ui::kItemFpGameCombo);
  EXPECT_GE(combo.left, panel.left);
  // Only the top 22 pixels of the combo count: with the panel's bottom at 400, its top may be at
  // most 378.
  EXPECT_LE(combo.top + 22, panel.bottom);
  ExpectClearOfTheHand(panel, "the choice panel");
  ExpectReadableTexts("choice");
  Snapshot(Name("choice"));
  ChooseGame(ui::kChoiceFarbsolo, 1);
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  // Half the game: the trick with the person's card lies on the table.
  for (int steps = 0; steps < 13; ++steps) PlayStep();
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  ExpectInside(ui::kItemFpContinue, client, "window");
  // All four places are measured, whether or not a card lies there at this moment.
  for (int i = 0; i < 4; ++i) ExpectClearOfTheHand(view_->trickRect(i), "a trick place");
  ExpectReadableTexts("play");
  Snapshot(Name("play"));
  PlayToTheEnd();
  ExpectInside(ui::kItemFpNextGame, client, "window");
  ExpectReadableTexts("result");
  Snapshot(Name("result"));
  // A poverty the person takes: the exchange.
  bool exchange = false;
  // Bidding is set at the start of each round here, because the first one begins at the result
  // panel. The loop condition ends it before another round could leave the exchange.
  for (int i = 0; i < 600 && !exchange; ++i) {
    view_->SetPhase(ui::kPhaseBidding, false);
    if (Active(ui::kItemFpHealthy)) Press(ui::kItemFpHealthy);
    if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemFpEvaluate)) Press(ui::kItemFpEvaluate);
    // Yes being active means the person is the one asked to take the poverty.
    if (view_->phase() == ui::kPhaseDeclaring && game_.stateWord == doppelkopf::kStatePoverty && Active(ui::kItemFpYes)) {
      host::Rect question;
      view_->QuestionPanelRect(question);
      // These items are measured before Yes is pressed, as the answer moves the table on. If it
      // does not lead to the exchange, a later round saves its picture under the same name.
      for (int id : {110, 111, 112}) {
        ExpectInside(id, question, "question panel");
        ExpectOnTheFelt(window_, id, question, 1506);
      }
      Snapshot(Name("poverty"));
      Press(ui::kItemFpYes);
    }
    exchange = view_->phase() == ui::kPhase6;
  }
  ASSERT_TRUE(exchange);
  for (int i = 0; i < 4; ++i) ExpectClearOfTheHand(view_->exchangeRect(i), "a received card");
  ExpectInside(ui::kItemFpEvaluate2, client, "window");
  ExpectReadableTexts("exchange");
  Snapshot(Name("exchange"));
}

INSTANTIATE_TEST_SUITE_P(RoomSizes, DoppelkopfSnapshots, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace ui_test
