// The Doppelkopf player panel (the badge of a seat clicked) names the
// seat's strength by the four-player names, and a kind the league's draw
// gives but the four-player numbering leaves unnamed as the league table
// names it.
#include <algorithm>
#include <string>

#include <QImage>

#include "doppelkopf_fixture.h"
#include "host/draw.h"
#include "platform/core/string_list.h"
#include "ui/info_windows/four_player_windows.h"

namespace ui_test {
namespace {

class DoppelkopfPlayerPanel : public DoppelkopfTableTest {
 protected:
  // The panel of `seat` drawn with that seat playing `kind`: the text of its
  // strength line, empty when the line is missing.
  std::string StrengthLine(int seat, int kind) {
    game_.seatKinds[seat] = int16_t(kind);
    view_->HideHandMarker();
    view_->HandleCommand(124 + seat);
    host::RecordDrawnTexts(true);
    Paint();
    std::string line;
    for (const host::DrawnText& t : host::DrawnTexts())
      if (t.window == window_ && t.text.rfind(kPrefix, 0) == 0) line = t.text;
    host::RecordDrawnTexts(false);
    return line;
  }
  static constexpr const char* kPrefix = "Spielst\xE4rke: ";
};

TEST_F(DoppelkopfPlayerPanel, NamesTheFourPlayerStrengthAndTheDrawnKindsAsTheLeagueTableDoes) {
  StartGame(3);
  OpenTable(ui::kRoomMedium);
  // Kinds whose Skat names differ from the four-player ones, and the drawn
  // kinds 20 and 30..32, which mean 17 and 27..29.
  struct Case {
    int kind;
    const char* name;
  };
  for (const Case& c : {Case{1, "Leicht."}, Case{12, "Normal(Fort)"}, Case{18, "Vors.(E)"}, Case{20, "Normal(E)"},
                        Case{27, "Normal(P)"}, Case{30, "Normal(P)"}, Case{32, "Sehr V.(P)"}}) {
    for (int seat : {1, 3}) {
      SCOPED_TRACE("kind " + std::to_string(c.kind) + ", seat " + std::to_string(seat));
      EXPECT_EQ(StrengthLine(seat, c.kind), std::string(kPrefix) + c.name);
    }
  }
  // Every kind shows what the league table shows for it.
  for (int kind = 1; kind <= 32; ++kind) {
    const int item = ui::FourPlayerLeagueStrengthItem(kind, true);
    const std::string name = item != 0 ? platform::GetIndString(1600, int16_t(item)) : std::string();
    EXPECT_EQ(StrengthLine(2, kind), kPrefix + name) << "kind " << kind;
  }
}

// Each seat's panel is a white box on the table holding all its lines (they
// stand over the seat's figure and the room's picture otherwise); showing
// another seat's panel takes the first one away, with none of its text left.
TEST_F(DoppelkopfPlayerPanel, IsAReadableBoxOnTheTableThatGoesWhenAnotherSeatsShows) {
  StartGame(3);
  OpenTable(ui::kRoomLarge);
  Deal();
  Paint();
  const QImage before = host::WindowImage(window_).copy();
  host::Rect area;
  view_->GetTableAreaRect(area);
  area.bottom = std::min(area.bottom, view_->StatusRect().top);
  host::Rect previous;
  for (int seat : {2, 1, 3, 0}) {
    SCOPED_TRACE("seat " + std::to_string(seat));
    host::RecordDrawnTexts(true);
    view_->HideHandMarker();  // as a click on the table does first
    view_->HandleCommand(124 + seat);
    Dispatch();
    std::vector<host::DrawnText> texts;
    for (const host::DrawnText& t : host::DrawnTexts())
      if (t.window == window_ && !t.ink.IsEmpty()) texts.push_back(t);
    host::RecordDrawnTexts(false);
    const host::Rect box = view_->panelRect();
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_EQ(box.Intersect(area), box);
    int lines = 0;
    // The panel's lines start 14 pixels inside its box, or right of the
    // seat's arrow where it stands over them.
    const host::Rect arrow = view_->markerRect();
    ASSERT_FALSE(arrow.IsEmpty());
    for (const host::DrawnText& t : texts) {
      if (!t.ink.Intersects(box)) continue;
      EXPECT_FALSE(t.ink.Intersects(arrow)) << "the arrow covers '" << t.text << "'";
      if ((t.ink.left >= box.left + 12 && t.ink.left <= box.left + 17) ||
          (t.ink.left >= arrow.right && t.ink.left <= arrow.right + 6)) {
        ++lines;
        EXPECT_EQ(t.ink.Intersect(box), t.ink) << "'" << t.text << "' runs out of the panel";
      }
    }
    EXPECT_GE(lines, 5);
    const QImage& now = host::WindowImage(window_);
    EXPECT_EQ(now.pixelColor(box.left + 3, box.top + 3), QColor(Qt::white));
    EXPECT_EQ(now.pixelColor(box.right - 4, box.top + 3), QColor(Qt::white));
    // Where the last panel stood and the new one does not, the table is as
    // it was before any panel showed.
    int stale = 0;
    for (int y = previous.top; y < previous.bottom; ++y)
      for (int x = previous.left; x < previous.right; ++x)
        if (!box.Intersects(host::Rect::FromSize(x, y, 1, 1)) && now.pixel(x, y) != before.pixel(x, y)) ++stale;
    EXPECT_EQ(stale, 0) << "the last panel left " << stale << " pixels behind";
    previous = box;
  }
}

}  // namespace
}  // namespace ui_test
