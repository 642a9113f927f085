// The texts of the Doppelkopf result panel stand apart: no two of them
// drawn on one line run into each other, also where a seat that made an
// announcement took many card points.
#include <algorithm>

#include "doppelkopf_fixture.h"
#include "host/draw.h"

namespace ui_test {
namespace {

class DoppelkopfResultPanel : public DoppelkopfTableTest {};

// The least room between two texts of one line, in pixels.
constexpr int kGap = 3;

TEST_F(DoppelkopfResultPanel, NoTwoTextsOfALineOverlapWhenAnAnnouncerTookManyPoints) {
  bool announcerWithManyPoints = false;
  for (uint32_t seed = 1; seed <= 40 && !announcerWithManyPoints; ++seed) {
    SCOPED_TRACE(seed);
    StartGame(seed);
    OpenTable(ui::kRoomMedium);
    Deal();
    if (view_->phase() == ui::kPhaseBidding) AnswerHealthy();
    if (view_->phase() != ui::kPhasePlaying) continue;
    PlayToTheEnd();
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

}  // namespace
}  // namespace ui_test
