// The Schafkopf table in every phase and every room size: the controls of
// each phase lie inside the window and inside their panel, clear of the
// hand, the texts of a paint lie inside the window without running into
// each other, and each picture is saved for a person to look at.
#include <QImage>

#include <string>
#include <vector>

#include "platform/resources.h"
#include "schafkopf_table_fixture.h"

namespace ui_test {
namespace {

using namespace schafkopf;

// The test parameter is the room size given to OpenTable, and it also ends up in the picture
// names. The Expect helpers read the table that is open in window_, so a deal must have brought it
// to the wanted phase first. CheckQuestionPanel and CheckChoicePanel bundle them for the two kinds
// of panel: positions first, then a recorded paint, a timer tick and the saved picture.
class SchafkopfSnapshots : public SchafkopfTableTest, public ::testing::WithParamInterface<int> {
 protected:
  // A hidden item passes unchecked, so a list of ids may name controls that the current phase does
  // not show. Touching the outer edge still counts as inside.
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
  // The visible controls do not lie over each other.
  void ExpectControlsApart(const std::vector<int>& ids) {
    // Starting j at i + 1 compares a pair once and never an item with itself: three visible items
    // give three comparisons.
    for (size_t i = 0; i < ids.size(); ++i) {
      if (!host::IsItemVisible(window_, ids[i])) continue;
      const host::Rect a = host::GetItemRect(window_, ids[i]);
      for (size_t j = i + 1; j < ids.size(); ++j) {
        if (!host::IsItemVisible(window_, ids[j])) continue;
        EXPECT_FALSE(a.Intersects(host::GetItemRect(window_, ids[j]))) << "items " << ids[i] << " and " << ids[j];
      }
    }
  }
  // The texts of a full paint lie inside the window and none runs into
  // another; the question of the phase is among them.
  void ExpectReadableTexts(const std::string& phase, const std::string& question = {},
                           const host::Rect* panel = nullptr) {
    SCOPED_TRACE(phase);
    // Recording is on just for this paint, and the list is copied before it is switched off, so
    // texts drawn earlier or later cannot enter the comparison.
    host::RecordDrawnTexts(true);
    Paint();
    const std::vector<host::DrawnText> texts = host::DrawnTexts();
    host::RecordDrawnTexts(false);
    const host::Rect client = host::GetClientRect(window_);
    // Without a question there is nothing to look for, so the final check starts out satisfied.
    bool asked = question.empty();
    for (size_t i = 0; i < texts.size(); ++i) {
      const host::Rect& a = texts[i].ink;
      if (texts[i].window != window_ || a.IsEmpty()) continue;
      if (!question.empty() && texts[i].text == question) {
        asked = true;
        if (panel != nullptr) {
          EXPECT_TRUE(a.left >= panel->left && a.top >= panel->top && a.right <= panel->right &&
                      a.bottom <= panel->bottom)
              << "the question '" << question << "' runs out of its panel";
        }
      }
      EXPECT_TRUE(a.left >= client.left && a.top >= client.top && a.right <= client.right && a.bottom <= client.bottom)
          << texts[i].text << " (" << a.left << "," << a.top << "," << a.right << "," << a.bottom << ")";
      for (size_t j = i + 1; j < texts.size(); ++j) {
        // Equal strings are not compared with each other, so a text painted twice at the same spot
        // does not count as a collision.
        if (texts[j].window != window_ || texts[j].text == texts[i].text) continue;
        const host::Rect& b = texts[j].ink;
        EXPECT_FALSE(a.Intersects(b)) << "'" << texts[i].text << "' (" << a.left << "," << a.top << "," << a.right
                                      << "," << a.bottom << ") and '" << texts[j].text << "' (" << b.left << ","
                                      << b.top << "," << b.right << "," << b.bottom << ")";
      }
    }
    EXPECT_TRUE(asked) << "the question '" << question << "' is not drawn";
  }
  // What the timer draws (the clock) stays off the panel of the question.
  void ExpectTimerClearOf(const host::Rect& panel, const std::string& phase) {
    SCOPED_TRACE(phase);
    // The clock is moved on two seconds before the tick so that the timer has a new play time to
    // show. A tick that draws nothing passes as well.
    backend_->AdvanceClock(2000);
    host::RecordDrawnTexts(true);
    view_->OnTimer(0, 0);
    const std::vector<host::DrawnText> texts = host::DrawnTexts();
    host::RecordDrawnTexts(false);
    for (const host::DrawnText& t : texts)
      if (t.window == window_) { EXPECT_FALSE(t.ink.Intersects(panel)) << "'" << t.text << "' drawn over the panel"; }
  }
  // Phase "call" at size 2 gives ui_schaf_phase_call_size2.png, so the runs for different sizes do
  // not overwrite each other's pictures.
  std::string Name(const std::string& phase) {
    return "ui_schaf_phase_" + phase + "_size" + std::to_string(GetParam()) + ".png";
  }
  // The controls must lie within the panel and on its felt, while the panel as a whole must keep
  // off the hand. The picture is taken last, after the timer has drawn.
  void CheckQuestionPanel(const std::vector<int>& ids, const std::string& phase, const std::string& question) {
    host::Rect panel;
    view_->QuestionPanelRect(panel);
    for (int id : ids) {
      ExpectInside(id, panel, "question panel");
      ExpectOnTheFelt(window_, id, panel, 1506);
    }
    ExpectControlsApart(ids);
    ExpectClearOfTheHand(panel, "the question panel");
    ExpectReadableTexts(phase, question, &panel);
    ExpectTimerClearOf(panel, phase);
    Snapshot(Name(phase));
  }
  // The question stands in the choice panel's wooden band, wholly above
  // the gold edge of the felt below it.
  void ExpectInTheWoodenBand(const std::string& question) {
    host::Rect panel;
    view_->ChoicePanelRect(panel);
    platform::Picture* picture = platform::GetPicture(1507);
    ASSERT_NE(picture, nullptr);
    // The QImage copy keeps its own reference to the pixel data, so the picture can be released
    // before the scan below reads it.
    const QImage image = picture->image;
    platform::ReleaseResource(picture, 2);
    // The felt's edge: the first gold row down the middle of the panel.
    int edge = -1;
    // The scan runs from the top and stops at the first gold pixel: red 200, green 160, blue 80
    // matches, while a brown of 120, 80, 40 already fails on red. The row found counts from the
    // picture's top, which is why panel.top is added when it is compared with the ink.
    for (int y = 0; y < image.height() && edge < 0; ++y) {
      const QRgb c = image.pixel(image.width() / 2, y);
      if (qRed(c) > 170 && qGreen(c) > 130 && qBlue(c) < 120) edge = y;
    }
    // Row 0 is refused too, since it would leave no band above the felt for the question to stand
    // in.
    ASSERT_GT(edge, 0) << "no felt edge in the panel picture";
    host::RecordDrawnTexts(true);
    Paint();
    const std::vector<host::DrawnText> texts = host::DrawnTexts();
    host::RecordDrawnTexts(false);
    bool drawn = false;
    for (const host::DrawnText& t : texts) {
      if (t.window != window_ || t.text != question) continue;
      drawn = true;
      EXPECT_GT(t.ink.top, panel.top + 2) << "'" << question << "' over the panel's upper rim";
      EXPECT_LT(t.ink.bottom, panel.top + edge) << "'" << question << "' reaches down to the felt's edge at " << panel.top + edge
                                                << " (ink " << t.ink.top << ".." << t.ink.bottom << ")";
    }
    EXPECT_TRUE(drawn);
  }
  void CheckChoicePanel(const std::vector<int>& ids, const std::string& phase, const std::string& question) {
    host::Rect panel;
    view_->ChoicePanelRect(panel);
    for (int id : ids) ExpectInside(id, panel, "choice panel");
    // The combo's field (its rectangle reaches down over the open list).
    if (host::IsItemVisible(window_, ui::kItemSkGameCombo)) {
      const host::Rect combo = host::GetItemRect(window_, ui::kItemSkGameCombo);
      EXPECT_GE(combo.left, panel.left);
      EXPECT_GE(combo.top, panel.top);
      // Just the top 22 pixels of the combo's rectangle have to fit, because the rest belongs to
      // the list when it is open.
      EXPECT_LE(combo.top + 22, panel.bottom);
    }
    // These four items are tested against the felt on both uses of the panel, whatever ids
    // contains.
    for (int id : {135, 136, 137, 138}) ExpectOnTheFelt(window_, id, panel, 1507);
    ExpectControlsApart(ids);
    ExpectClearOfTheHand(panel, "the choice panel");
    ExpectReadableTexts(phase, question, &panel);
    ExpectTimerClearOf(panel, phase);
    Snapshot(Name(phase));
  }
};

TEST_P(SchafkopfSnapshots, EveryPhaseShowsItsControlsInPlace) {
  SetRule32(SchafkopfRules::kChoosableGameKinds, 0x1F1F | kBetteln);
  // Passing true demands a deal whose combo has a row for game 2, which ChooseGame(2) below
  // depends on.
  DealUntilAloneToName(true, GetParam());
  // A fatal assertion inside a helper leaves that helper alone, so the test has to stop itself
  // here.
  if (HasFailure()) return;
  const host::Rect client = host::GetClientRect(window_);
  CheckChoicePanel({139, 140, 135, 136, 137, 138, 133}, "choice", "Was spielen Sie?");
  // No suit is passed, so the choice is confirmed without one and the table goes on to ask for the
  // As.
  ChooseGame(2);
  ASSERT_EQ(State(), kBidNameGame);
  CheckChoicePanel({140, 135, 136, 137, 138, 146, 147}, "call", "Ich rufe folgendes As:");
  ExpectInTheWoodenBand("Ich rufe folgendes As:");
  Press(ui::kItemSkSuitFirst + FirstActiveSuit());
  Press(ui::kItemSkConfirm);
  ASSERT_EQ(Phase(), ui::kPhasePlaying);
  // Half the game: the trick with the person's card lies on the table.
  for (int steps = 0; steps < 7 && Phase() == ui::kPhasePlaying; ++steps) PlayStep();
  // The trick places and the continue button are checked in mid-game, so the steps above must not
  // have finished the deal.
  ASSERT_EQ(Phase(), ui::kPhasePlaying);
  ExpectInside(ui::kItemFpContinue, client, "window");
  for (int i = 0; i < 4; ++i) ExpectClearOfTheHand(view_->trickRect(i), "a trick place");
  ExpectReadableTexts("play");
  Snapshot(Name("play"));
  PlayToTheEnd();
  if (HasFailure()) return;
  ExpectInside(ui::kItemFpNextGame, client, "window");
  ExpectReadableTexts("result");
  Snapshot(Name("result"));
}

TEST_P(SchafkopfSnapshots, TheSoloQuestionAndTheReadyTableInPlace) {
  // The rule is set before StartGame because the game is started with the rules' data.
  SetRule(SchafkopfRules::kCompulsorySoloRule, 1);
  StartGame(3);
  OpenTable(GetParam());
  // The ready table has to be checked and saved before Deal moves it on to the bidding.
  ExpectReadableTexts("ready");
  Snapshot(Name("ready"));
  Deal();
  ASSERT_EQ(Phase(), ui::kPhaseBidding);
  ASSERT_EQ(State(), kBidFirstPass);
  CheckQuestionPanel({148, 130, 131, 145, 141}, "questions", "Wollen Sie spielen ?");
  bool found = false;
  // A new table is opened for each seed, and the loop stops with the matching one still open, so
  // the panel check below runs on that deal.
  for (uint32_t seed = 1; seed < 600 && !found; ++seed) {
    StartGame(seed);
    OpenTable(GetParam());
    Deal();
    if (!Active(ui::kItemSkPlay)) continue;
    Press(ui::kItemSkPlay);
    if (Phase() == ui::kPhaseBidding && Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
    // The solo question comes up when another seat wants to play besides the person, which depends
    // on the cards dealt; hence the search over seeds.
    found = Phase() == ui::kPhaseDeclaring && State() == kBidSoloQuestion;
  }
  ASSERT_TRUE(found);
  CheckQuestionPanel({150, 143, 144, 142}, "solo_question", "Spielen Sie ein Pflichtsolo?");
}

TEST_P(SchafkopfSnapshots, TheContinueQuestionInPlace) {
  // The person passes and two computer seats want to play.
  bool found = false;
  for (uint32_t seed = 1; seed < 600 && !found; ++seed) {
    StartGame(seed);
    OpenTable(GetParam());
    Deal();
    if (!Active(ui::kItemSkPass)) continue;
    Press(ui::kItemSkPass);
    if (Phase() == ui::kPhaseBidding && Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
    // With the person out, this state needs at least two computer seats that want to play, so many
    // deals are passed over.
    found = Phase() == ui::kPhaseDeclaring && State() == kBidSeveral;
  }
  ASSERT_TRUE(found) << "no deal in which two other seats want to play";
  CheckQuestionPanel({148, 130, 131, 141}, "continue_question", "Kann es weitergehen?");
  EXPECT_TRUE(Active(ui::kItemSkRoundDone));
  // Each seat that still bids shows its game.
  int named = 0;
  // An empty bubble adds 0 and a filled one 1. Seat 0 is left out because the person has passed.
  for (int s = 1; s < 4; ++s) named += !view_->seatBubble(s).empty();
  EXPECT_GE(named, 2);
}

// The three tests run once per size, twelve runs in all.
INSTANTIATE_TEST_SUITE_P(RoomSizes, SchafkopfSnapshots, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace ui_test
