// The Doppelkopf player panel (the badge of a seat clicked) names the
// seat's strength by the four-player names, and a kind the league's draw
// gives but the four-player numbering leaves unnamed as the league table
// names it.
#include <string>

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

}  // namespace
}  // namespace ui_test
