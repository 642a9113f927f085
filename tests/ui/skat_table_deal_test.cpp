// Whole deals at the Skat table window, played by simulated input on the
// headless backend: the clicks, keys and menu commands a person would use,
// from the deal to the settlement.
#include <algorithm>
#include <string>
#include <vector>

#include "game/score_sheet.h"
#include "host/headless/headless.h"
#include "host/keys.h"
#include "host/menu.h"
#include "platform/core/globals.h"
#include "skat_player/bid_values.h"
#include "table_fixture.h"

namespace ui_test {
namespace {

using platform::Preferences;

class TableDeal : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    platform::RoomsMode = 0;
    settings_.SetI16(Preferences::kAutoContinue, 0);
    settings_.SetI16(Preferences::kPlayPauseTenths, 0);
    game_.SetComputerSeats(false, true, true);
  }
  void Open(int roomSize = 0) {
    OpenTable(roomSize);
    ASSERT_EQ(view_->phase(), ui::kPhaseReady);
  }
  void Dispatch() { host::headless::DispatchPending(); }
  bool Active(int id) { return host::IsItemVisible(window_, id) && host::IsItemEnabled(window_, id); }
  void Press(int id) {
    host::headless::ClickItem(window_, id);
    Dispatch();
  }
  host::Point Center(const host::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // The hand place (0..9) that shows the card, -1 for none.
  int PlaceOf(int card) {
    uint8_t hand[10] = {};
    game_.GetHand(hand, 0);
    for (int i = 0; i < 10; ++i) {
      if (hand[i] == card) return i;
    }
    return -1;
  }
  // A menu command as the main window passes it to the table.
  void Menu(int id) {
    ui::SkatTableProc(window_, host::kMsgCommand, host::MakeWParam(uint16_t(id), 0), 0);
    Dispatch();
  }
  int OwnLimit() { return game_.UnpackBidValue(game_.situation().Seat(0).bidLimit); }
  int NextValue() {
    for (int16_t v : skat_player::LiveBidList().values) {
      if (v > game_.currentBid()) return v;
    }
    return 0;
  }
  // One step of the auction with the buttons: bid or hold while the own
  // limit allows it (never, with `passes`), take the game when won.
  void BidStep(bool passes, bool hand) {
    if (Active(ui::kItemTakeSkat)) {
      Press(hand ? ui::kItemLeaveSkat : ui::kItemTakeSkat);
      return;
    }
    const int limit = passes ? 0 : OwnLimit();
    if (Active(ui::kItemHigher) && NextValue() != 0 && NextValue() <= limit) {
      Press(ui::kItemHigher);
    } else if (Active(ui::kItemHold) && game_.currentBid() <= limit) {
      Press(ui::kItemHold);
    } else if (Active(ui::kItemPass)) {
      Press(ui::kItemPass);
    } else {
      FAIL() << "no bid control is active in the auction";
    }
  }
  // The declaration through the suggestion ("Vorschlag") and "Drücken".
  void DeclareBySuggestion() {
    Menu(ui::kCmdSuggest);
    Press(Active(ui::kItemDiscard) ? ui::kItemDiscard : ui::kItemBegin);
  }
  // A card of the trick play: the suggested card, double-clicked.
  void PlayStep() {
    if (view_->continuePending()) {
      Press(ui::kItemContinue);
      return;
    }
    const int card = game_.SuggestCard();
    const int place = PlaceOf(card);
    ASSERT_GE(place, 0) << card;
    host::headless::DoubleClick(window_, Center(view_->handRect(place)));
    Dispatch();
  }
  // Plays the deal in the window until the settlement shows.
  void PlayDeal(bool passes, bool hand = false) {
    for (int steps = 0; steps < 400 && view_->phase() != ui::kPhaseGameOver; ++steps) {
      switch (view_->phase()) {
        case ui::kPhaseBidding: BidStep(passes, hand); break;
        case ui::kPhaseDeclaring: DeclareBySuggestion(); break;
        case ui::kPhasePlaying: PlayStep(); break;
        default: FAIL() << "phase " << int(view_->phase());
      }
      if (HasFailure()) return;
    }
    ASSERT_EQ(view_->phase(), ui::kPhaseGameOver);
  }
  int Rows() { return game::sheet::RowCount(static_cast<const uint8_t*>(game_.scoreSheet())); }
  bool Shows(const std::string& text) {
    const auto& lines = view_->settlementLines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
};

TEST_F(TableDeal, AClickOnTheTableDealsAndTheComputersPlayTheDealOut) {
  Open();
  host::headless::Click(window_, {400, 150});
  Dispatch();
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  EXPECT_EQ(game_.gamesDealt(), 1);
  PlayDeal(true);
  Paint();
  ASSERT_GE(Rows(), 1);
  EXPECT_TRUE(Shows("Es werden folgende Punkte gebucht: " + std::to_string(game_.LastGameValue())));
  EXPECT_TRUE(Active(ui::kItemNewDeal));
  // "Neuausteilen" deals the next game.
  Press(ui::kItemNewDeal);
  EXPECT_EQ(view_->phase(), ui::kPhaseBidding);
  EXPECT_EQ(game_.gamesDealt(), 2);
}

TEST_F(TableDeal, ThePersonBidsDeclaresAndPlaysAGame) {
  Open();
  bool declared = false;
  for (int deal = 0; deal < 40 && !declared; ++deal) {
    Press(ui::kItemNewDeal);
    if (view_->phase() != ui::kPhaseBidding) {
      host::headless::Click(window_, {400, 150});
      Dispatch();
    }
    PlayDeal(false);
    if (HasFailure()) return;
    declared = game_.GetDeclarer() == 0 && game_.currentBid() >= 18;
  }
  ASSERT_TRUE(declared);
  Paint();
  Snapshot("ui_table_deal_settlement.png");
  EXPECT_TRUE(Shows("Es werden folgende Punkte gebucht: " + std::to_string(game_.LastGameValue())));
}

}  // namespace
}  // namespace ui_test
