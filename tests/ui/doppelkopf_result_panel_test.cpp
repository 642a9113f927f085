// The texts of the Doppelkopf result panel stand apart: no two of them
// drawn on one line run into each other, also where a seat that made an
// announcement took many card points.
#include <algorithm>

#include <QImage>

#include "doppelkopf_fixture.h"
#include "host/draw.h"

namespace ui_test {
namespace {

class DoppelkopfResultPanel : public DoppelkopfTableTest {
 protected:
  // The deal of `seed` at a medium table played to its end with the person
  // healthy; false when it never reached trick play.
  bool PlayedAGame(uint32_t seed) {
    StartGame(seed);
    OpenTable(ui::kRoomMedium);
    Deal();
    if (view_->phase() == ui::kPhaseBidding) AnswerHealthy();
    if (view_->phase() != ui::kPhasePlaying) return false;
    PlayToTheEnd();
    return true;
  }
};

// The least room between two texts of one line, in pixels.
constexpr int kGap = 3;

TEST_F(DoppelkopfResultPanel, NoTwoTextsOfALineOverlapWhenAnAnnouncerTookManyPoints) {
  bool announcerWithManyPoints = false;
  for (uint32_t seed = 1; seed <= 40 && !announcerWithManyPoints; ++seed) {
    SCOPED_TRACE(seed);
    if (!PlayedAGame(seed)) continue;
    if (HasFailure()) return;
    const doppelkopf::DoppelkopfRulesBrain& b = *game_.Brain();
    for (int i = 0; i < std::min<int>(b.announcementCount, 12); ++i) {
      const int seat = b.announcements[i].words[1];
      if (seat >= 0 && seat < 4 && b.pointsTaken[seat] >= 100) announcerWithManyPoints = true;
    }
    host::RecordDrawnTexts(true);
    Paint();
    std::vector<host::DrawnText> texts;
    for (const host::DrawnText& t : host::DrawnTexts())
      if (t.window == window_ && !t.ink.IsEmpty()) texts.push_back(t);
    host::RecordDrawnTexts(false);
    ASSERT_FALSE(texts.empty());
    for (size_t a = 0; a < texts.size(); ++a)
      for (size_t c = a + 1; c < texts.size(); ++c) {
        const host::Rect& x = texts[a].ink;
        const host::Rect& y = texts[c].ink;
        const bool sameLine = x.top < y.bottom && y.top < x.bottom;
        const bool apart = x.right + kGap <= y.left || y.right + kGap <= x.left;
        EXPECT_TRUE(!sameLine || apart) << "'" << texts[a].text << "' and '" << texts[c].text << "'";
      }
    CloseTable();
  }
  EXPECT_TRUE(announcerWithManyPoints);
}

TEST_F(DoppelkopfResultPanel, EveryScoreLineIsShownWithItsTextAndNoneRunsIntoAnother) {
  // A finished game whose score holds all sixteen kinds of line: each shows
  // its own text (the answers to the announcements among them), one above
  // the other, none cut off and none over the sum.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    if (!PlayedAGame(seed)) continue;
    if (HasFailure()) return;
    doppelkopf::GameScoreRecord& r = game_.record;
    if (r.clearWinner == 0 || game_.Brain()->IsSoloGame()) continue;
    r.lineCount = 16;
    for (int k = 0; k < 16; ++k) {
      r.lines[k][0] = int16_t(k);
      r.lines[k][1] = 1;
    }
    host::RecordDrawnTexts(true);
    Paint();
    std::vector<host::DrawnText> texts;
    for (const host::DrawnText& t : host::DrawnTexts())
      if (t.window == window_ && !t.ink.IsEmpty()) texts.push_back(t);
    host::RecordDrawnTexts(false);
    const char* const expected[16] = {"gewonnen", "gegen die Kreuzdame gewonnen", "unter 90 gespielt",
                                      "unter 60 gespielt", "unter 30 gespielt", "schwarz gespielt", "'Re' angesagt",
                                      "'Kontra' angesagt", "'Keine 90' abgesagt", "'Keine 60' abgesagt",
                                      "'Keine 30' abgesagt", "'Schwarz' abgesagt",
                                      "120 Augen gegen 'keine 90' erreicht", "90 Augen gegen 'keine 60' erreicht",
                                      "60 Augen gegen 'keine 30' erreicht", "30 Augen gegen 'schwarz' erreicht"};
    std::vector<host::Rect> shown;
    for (const char* e : expected) {
      const auto it = std::find_if(texts.begin(), texts.end(), [&](const host::DrawnText& t) { return t.text == e; });
      ASSERT_NE(it, texts.end()) << "no line '" << e << "'";
      shown.push_back(it->ink);
    }
    const auto sum = std::find_if(texts.begin(), texts.end(), [](const host::DrawnText& t) { return t.text == "Summe:"; });
    ASSERT_NE(sum, texts.end());
    shown.push_back(sum->ink);
    for (size_t a = 0; a < shown.size(); ++a)
      for (size_t c = a + 1; c < shown.size(); ++c)
        EXPECT_TRUE(shown[a].bottom <= shown[c].top || shown[c].bottom <= shown[a].top)
            << "'" << (a < 16 ? expected[a] : "Summe:") << "' runs into '" << (c < 16 ? expected[c] : "Summe:") << "' " << shown[a].top << "-" << shown[a].bottom << " / " << shown[c].top << "-" << shown[c].bottom;
    return;
  }
  FAIL() << "no normal game won by one side";
}

// The names in the headline are underlined: two winners of a normal game,
// the soloist of a solo, none when no side won by its announcements. An
// underline is a dark run under the headline longer than any letter.
TEST_F(DoppelkopfResultPanel, TheHeadlineUnderlinesItsPlayerNames) {
  bool normalSeen = false;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    if (!PlayedAGame(seed)) continue;
    if (HasFailure()) return;
    const doppelkopf::GameScoreRecord& r = game_.record;
    const bool solo = game_.Brain()->IsSoloGame();
    const int expected = r.clearWinner == 0 ? 0 : solo ? 1 : 2;
    normalSeen = normalSeen || expected == 2;
    host::RecordDrawnTexts(true);
    Paint();
    host::Rect head;
    for (const host::DrawnText& t : host::DrawnTexts())
      if (t.window == window_ && !view_->resultLines().empty() && t.text == view_->resultLines().front()) head = t.ink;
    host::RecordDrawnTexts(false);
    ASSERT_FALSE(head.IsEmpty()) << "no headline drawn";
    const QImage& image = host::WindowImage(window_);
    int most = 0;
    for (int y = head.top; y <= head.bottom + 4 && y < image.height(); ++y) {
      int runs = 0, run = 0;
      for (int x = head.left - 2; x <= head.right + 2 && x < image.width(); ++x) {
        const bool dark = x >= 0 && qGray(image.pixel(x, y)) < 100;
        run = dark ? run + 1 : 0;
        if (run == 12) ++runs;
      }
      most = std::max(most, runs);
    }
    EXPECT_EQ(most, expected) << view_->resultLines().front();
    CloseTable();
  }
  EXPECT_TRUE(normalSeen);
}

}  // namespace
}  // namespace ui_test
