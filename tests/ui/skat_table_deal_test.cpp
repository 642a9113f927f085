// Whole deals at the Skat table window, played by simulated input on the
// headless backend: the clicks, keys and menu commands a person would use,
// from the deal to the settlement.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/score_sheet.h"
#include "host/draw.h"
#include "host/headless/headless.h"
#include "host/keys.h"
#include "host/menu.h"
#include "host/resource_types.h"
#include "platform/core/globals.h"
#include "platform/core/ticks.h"
#include "host/loop.h"
#include "skat_player/bid_values.h"
#include "skat_player/skat_brain.h"
#include "host/text.h"
#include "table_fixture.h"
#include "ui/rooms/reception_panel.h"

namespace ui_test {
namespace {

using platform::Preferences;

class TableDeal : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    savedRooms_ = platform::RoomsMode;
    platform::RoomsMode = 0;
    settings_.SetI16(Preferences::kAutoContinue, 0);
    settings_.SetI16(Preferences::kPlayPauseTenths, 0);
    settings_.SetI16(Preferences::kOneClickPlay, 0);
    game_.SetComputerSeats(false, true, true);
  }
  void TearDown() override {
    ui::ReceptionHooks() = ui::ReceptionServices{};
    TableTest::TearDown();
    ui::WindowTable[ui::kSlotReception] = 0;
    ui::WindowObjectTable[ui::kSlotReception] = nullptr;
    platform::RoomsMode = savedRooms_;
  }
  uint8_t savedRooms_ = 0;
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
  // Whether a message box showed the text (Windows-1252 bytes) since `from`.
  bool BoxShown(const std::string& text, size_t from = 0) {
    const auto& boxes = backend_->messageBoxes();
    for (size_t i = from; i < boxes.size(); ++i) {
      if (boxes[i].request.text == host::Utf8ToCp1252(text)) return true;
    }
    return false;
  }
  size_t Boxes() { return backend_->messageBoxes().size(); }
  // Deals with the button or a click until the person is to play as the
  // declarer (`wantDeclarer`) or as a defender.
  void DealUntilPlay(bool wantDeclarer, bool hand = false) {
    for (int deal = 0; deal < 60; ++deal) {
      if (view_->phase() == ui::kPhaseGameOver) Press(ui::kItemNewDeal);
      else if (view_->phase() == ui::kPhaseReady) host::headless::Click(window_, {400, 150}), Dispatch();
      for (int steps = 0; steps < 60 && view_->phase() == ui::kPhaseBidding; ++steps) BidStep(!wantDeclarer, hand);
      if (view_->phase() == ui::kPhaseDeclaring) DeclareBySuggestion();
      if (view_->phase() == ui::kPhasePlaying && (game_.GetDeclarer() == 0) == wantDeclarer &&
          game_.situation().kind != game::kKindRamsch) {
        return;
      }
      PlayDeal(true);
      if (HasFailure()) return;
    }
    FAIL() << "no such deal";
  }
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


// The declaration refuses a game without a choice or without two cards
// marked, and the play refuses a card that does not follow suit; each
// refusal shows its text and leaves the phase as it was.
TEST_F(TableDeal, RefusalsShowTheirTextAndChangeNothing) {
  Open();
  bool declaring = false;
  for (int deal = 0; deal < 60 && !declaring; ++deal) {
    if (view_->phase() == ui::kPhaseGameOver) Press(ui::kItemNewDeal);
    else if (view_->phase() == ui::kPhaseReady) host::headless::Click(window_, {400, 150}), Dispatch();
    for (int steps = 0; steps < 60 && view_->phase() == ui::kPhaseBidding; ++steps) BidStep(false, false);
    declaring = view_->phase() == ui::kPhaseDeclaring;
    if (!declaring) PlayDeal(true);
    if (HasFailure()) return;
  }
  ASSERT_TRUE(declaring);
  EXPECT_EQ(view_->HitTest(Center(view_->skatPlace(0)).x, Center(view_->skatPlace(0)).y), 11);
  size_t from = Boxes();
  Press(ui::kItemDiscard);
  EXPECT_TRUE(BoxShown("Sie haben vergessen anzugeben, was Sie spielen wollen!", from));
  EXPECT_EQ(view_->phase(), ui::kPhaseDeclaring);
  host::headless::AcceptEntry(window_, ui::kItemGameList, 5);  // Grand
  Dispatch();
  from = Boxes();
  Press(ui::kItemDiscard);
  EXPECT_TRUE(BoxShown("Sie müssen noch zwei Karten zum Drücken auswählen.", from));
  EXPECT_EQ(view_->phase(), ui::kPhaseDeclaring);
  // Two skat cards marked by double clicks, then a third replaces both.
  host::headless::DoubleClick(window_, Center(view_->skatPlace(0)));
  Dispatch();
  host::headless::DoubleClick(window_, Center(view_->skatPlace(1)));
  Dispatch();
  EXPECT_NE(view_->markedSkatCard(0), 0);
  EXPECT_NE(view_->markedSkatCard(1), 0);
  host::headless::DoubleClick(window_, Center(view_->handRect(0)));
  Dispatch();
  uint8_t hand[10] = {};
  game_.GetHand(hand, 0);
  EXPECT_EQ(view_->markedSkatCard(0), hand[0]);
  EXPECT_EQ(view_->markedSkatCard(1), 0);
  host::headless::DoubleClick(window_, Center(view_->skatPlace(0)));
  Dispatch();
  Press(ui::kItemDiscard);
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  int mask = 0;
  game_.GetGameMask(mask);
  EXPECT_EQ(mask & game::kMaskGrand, game::kMaskGrand);
  // A card that does not follow suit is refused.
  for (int tricks = 0; tricks < 10 && view_->phase() == ui::kPhasePlaying; ++tricks) {
    int led = 0;
    const int leader = game_.situation().leader;
    if (leader != 0 && !view_->continuePending()) game_.GetTrickCard(leader, led);
    if (led != 0) {
      game_.GetHand(hand, 0);
      for (int i = 0; i < 10; ++i) {
        const int card = hand[i];
        if (card < 1 || card > 32 || card == game_.SuggestCard()) continue;
        // A card the brain refuses: try it through the window.
        if (!game_.brain()->MayPlayCard(0, game::SkatGame::SituationToCoreCard(game::SkatGame::CardToSituationOrder(uint8_t(card))))) {
          from = Boxes();
          host::headless::DoubleClick(window_, Center(view_->handRect(i)));
          Dispatch();
          EXPECT_TRUE(BoxShown("Diese Karte kann nicht ausgespielt werden. Sie müssen bedienen!", from));
          EXPECT_EQ(PlaceOf(card), i);
          EXPECT_FALSE(view_->continuePending());
          return;
        }
      }
    }
    PlayStep();
    if (view_->continuePending()) PlayStep();
  }
  GTEST_SKIP() << "every card of this game could follow";
}

// A deal that everybody passes: without Ramsch it is booked and dealt
// anew; with Ramsch it is played out and settled.
TEST_F(TableDeal, AnAllPassedDealIsDealtAgainOrPlayedAsRamsch) {
  Open();
  for (bool ramsch : {false, true}) {
    settings_.SetI16(Preferences::kRamsch, ramsch ? 1 : 0);
    bool seen = false;
    for (int deal = 0; deal < 200 && !seen; ++deal) {
      if (view_->phase() == ui::kPhaseGameOver) Press(ui::kItemNewDeal);
      else if (view_->phase() == ui::kPhaseReady) host::headless::Click(window_, {400, 150}), Dispatch();
      const size_t from = Boxes();
      const int dealt = game_.gamesDealt();
      const int rows = Rows();
      for (int steps = 0; steps < 60 && view_->phase() == ui::kPhaseBidding && game_.gamesDealt() == dealt; ++steps) {
        BidStep(true, false);
      }
      if (BoxShown("Alle Spieler haben gepaßt. Es wird neu ausgeteilt!", from)) {
        EXPECT_FALSE(ramsch);
        EXPECT_EQ(view_->phase(), ui::kPhaseBidding);
        EXPECT_EQ(game_.gamesDealt(), dealt + 1);
        ASSERT_EQ(Rows(), rows + 1);
        const game::sheet::ScoreRow row = game::sheet::ReadRow(static_cast<const uint8_t*>(game_.scoreSheet()), Rows() - 1);
        EXPECT_EQ(row.gameMask, int16_t(game::kMaskAllPassed));
        seen = true;
      } else if (view_->phase() == ui::kPhasePlaying && game_.situation().kind == game::kKindRamsch) {
        EXPECT_TRUE(ramsch);
        PlayDeal(true);
        Paint();
        EXPECT_TRUE(Shows("Grundwert: Ramsch"));
        EXPECT_EQ(Rows(), rows + 1);
        Snapshot("ui_table_deal_ramsch.png");
        seen = true;
      } else if (view_->phase() != ui::kPhaseBidding) {
        PlayDeal(true);
      }
      if (HasFailure()) return;
    }
    EXPECT_TRUE(seen) << ramsch;
  }
}

// Kontra of the person against a computer declarer when it is timely;
// said too late it loses the game at once.
// The bid list shows the bid the person answers to; the table started again
// (a restored game, changed settings) refills it and keeps showing that bid,
// not its empty first entry "***".
TEST_F(TableDeal, TheBidListKeepsShowingTheCurrentBidWhenTheTableStartsAgain) {
  Open();
  const host::WindowId combo = host::GetDialogItem(window_, ui::kItemBidList);
  ASSERT_NE(combo, 0u);
  bool seen = false;
  for (int deal = 0; deal < 40 && !seen; ++deal) {
    if (view_->phase() == ui::kPhaseGameOver) Press(ui::kItemNewDeal);
    else if (view_->phase() == ui::kPhaseReady) host::headless::Click(window_, {400, 150}), Dispatch();
    for (int steps = 0; steps < 60 && view_->phase() == ui::kPhaseBidding && !seen; ++steps) {
      if (Active(ui::kItemBidList) && game_.currentBid() >= 18) {
        seen = true;
        break;
      }
      BidStep(false, false);
    }
    if (!seen) PlayDeal(true);
    if (HasFailure()) return;
  }
  ASSERT_TRUE(seen) << "the person never bid over a value";
  const std::string bid = std::to_string(game_.currentBid());
  EXPECT_EQ(host::EntryText(combo, host::GetSelection(combo)), bid);
  view_->StartTable();
  Dispatch();
  ASSERT_GE(host::GetSelection(combo), 0);
  EXPECT_EQ(host::EntryText(combo, host::GetSelection(combo)), bid);
  // And the bid is still answered from there: "Höher" bids the next value.
  const int next = NextValue();
  Press(ui::kItemHigher);
  EXPECT_GE(game_.currentBid(), next);
}

TEST_F(TableDeal, KontraWhenTimelyAndTooLate) {
  settings_.SetI16(Preferences::kKontraAlways, 1);
  Open();
  DealUntilPlay(false);
  if (HasFailure()) return;
  ASSERT_TRUE(view_->IsKontraTimely());
  Menu(ui::kCmdKontraRe);
  EXPECT_EQ(game_.kontra(), 1);
  EXPECT_EQ(game_.kontraSeat(), 0);
  Paint();
  Snapshot("ui_table_deal_kontra.png");
  PlayDeal(true);
  Paint();
  EXPECT_TRUE(Shows("Kontra:"));
  EXPECT_TRUE(Shows("Es werden folgende Punkte gebucht: " + std::to_string(game_.LastGameValue())));

  Press(ui::kItemNewDeal);
  DealUntilPlay(false);
  if (HasFailure()) return;
  for (int cards = 0; cards < 12 && game_.situation().trickNumber <= 2 && view_->phase() == ui::kPhasePlaying; ++cards) {
    PlayStep();
  }
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  EXPECT_FALSE(view_->IsKontraTimely());
  const size_t from = Boxes();
  Menu(ui::kCmdKontraRe);
  EXPECT_TRUE(BoxShown("Ihre Ansage haben Sie zum falschen Zeitpunkt getan. Sie haben verloren!", from));
  EXPECT_EQ(view_->phase(), ui::kPhaseGameOver);
  EXPECT_TRUE(view_->givenUp() || game_.LastGameWon());
}

// Claiming the rest as the declarer, and giving up.
TEST_F(TableDeal, AClaimAndAGiveUpEndAtTheSettlement) {
  Open();
  DealUntilPlay(true);
  if (HasFailure()) return;
  while (view_->phase() == ui::kPhasePlaying && game_.situation().trickNumber < 9) PlayStep();
  if (view_->phase() == ui::kPhasePlaying) {
    while (view_->phase() == ui::kPhasePlaying && !(view_->continuePending() || game_.situation().leader == 0)) PlayStep();
  }
  if (view_->phase() == ui::kPhasePlaying) {
    const size_t from = Boxes();
    const int rows = Rows();
    Menu(ui::kCmdClaim);
    EXPECT_TRUE(BoxShown("Sind Ihre restlichen Karten wirklich sicher?", from));
    if (view_->phase() == ui::kPhaseGameOver) {
      EXPECT_TRUE(game_.finishedByClaim());
      EXPECT_EQ(Rows(), rows + 1);
      Paint();
      EXPECT_TRUE(Shows("Es werden folgende Punkte gebucht: " + std::to_string(game_.LastGameValue())));
    } else {
      // Not safe: the play goes on.
      EXPECT_EQ(view_->phase(), ui::kPhasePlaying);
      EXPECT_EQ(Rows(), rows);
      PlayDeal(true);
    }
  }
  if (HasFailure()) return;
  Press(ui::kItemNewDeal);
  DealUntilPlay(true);
  if (HasFailure()) return;
  const int rows = Rows();
  backend_->QueueAnswer(host::Answer::Cancel);
  Menu(ui::kCmdGiveUp);
  EXPECT_EQ(view_->phase(), ui::kPhasePlaying);
  Menu(ui::kCmdGiveUp);
  ASSERT_EQ(view_->phase(), ui::kPhaseGameOver);
  EXPECT_EQ(Rows(), rows + 1);
  EXPECT_FALSE(game_.LastGameWon());
  EXPECT_LT(game_.LastGameValue(), 0);
}

// Another seat giving up, with "bei Aufgabe Kartenanzeige" on, shows the
// declarer's cards in their window; without it no window opens.
TEST_F(TableDeal, AnotherSeatGivingUpShowsTheDeclarersCards) {
  for (const bool show : {false, true}) {
    SCOPED_TRACE(show);
    Open();
    settings_.SetI16(platform::Preferences::kShowCardsOnGiveUp, show ? 1 : 0);
    DealUntilPlay(false);
    if (HasFailure()) return;
    const int declarer = game_.GetDeclarer();
    const int giver = declarer == 1 ? 2 : 1;
    const size_t from = Boxes();
    char name[256] = {};
    game_.GetPlayerNameC(name, giver);
    view_->GiveUp(giver, 0, 0);
    EXPECT_TRUE(BoxShown("Herr/Frau " + host::Cp1252ToUtf8(name) + " gibt auf!", from));
    EXPECT_EQ(view_->phase(), ui::kPhaseGameOver);
    const int slot = declarer == 1 ? ui::kSlotOpenCards1 : declarer == 2 ? ui::kSlotOpenCards2 : ui::kSlotOpenCards3;
    EXPECT_EQ(ui::WindowTable[size_t(slot)] != 0, show);
    CloseTable();
  }
}

// When a trick is closed only the trick places are drawn again; a computer
// seat that won keeps its card until it gathers the trick in.
TEST_F(TableDeal, ClosingATrickRedrawsOnlyTheTrickPlaces) {
  Open();
  bool seen[3] = {false, false, false};
  for (int deal = 0; deal < 20 && !(seen[0] && (seen[1] || seen[2])); ++deal) {
    DealUntilPlay(false);
    if (HasFailure()) return;
    while (view_->phase() == ui::kPhasePlaying && !view_->continuePending()) PlayStep();
    if (view_->phase() != ui::kPhasePlaying) continue;
    Paint();  // nothing left to draw
    view_->OnTrickDone();
    const int winner = game_.situation().leader;
    host::Rect dirty;
    ASSERT_TRUE(host::GetUpdateRect(window_, &dirty));
    host::Rect area;
    view_->GetTableAreaRect(area);
    EXPECT_LT(dirty.Width() * dirty.Height(), area.Width() * area.Height());
    for (int seat = 0; seat < 3; ++seat) {
      const bool kept = seat == winner && winner != 0;
      EXPECT_EQ(dirty.Contains(Center(view_->TrickCardRect(seat))), !kept) << "seat " << seat << " winner " << winner;
    }
    seen[winner] = true;
    Menu(ui::kCmdDealNow);  // a new deal puts the table right again
  }
  EXPECT_TRUE(seen[0] || seen[1] || seen[2]);
}

// The play clock is the game's: it is kept in the game (and so in a saved
// game) and an opened game's table goes on from it instead of from 0.
TEST_F(TableDeal, ThePlayClockGoesOnWithTheGame) {
  Open();
  host::headless::Click(window_, {300, 100});
  Dispatch();
  backend_->AdvanceClock(5000);
  view_->OnTimer(platform::TickCount(), 0);
  const int32_t played = view_->playSeconds();
  EXPECT_GE(played, 4);
  EXPECT_EQ(game_.playSeconds(), played);
  CloseTable();
  game_.setPlaySeconds(played + 100);  // as a saved game brings it
  window_ = ui::OpenSkatTableWindow(&game_, &settings_, main_, false, true);
  ASSERT_NE(window_, 0u);
  view_ = ui::CurrentSkatTable();
  ASSERT_NE(view_, nullptr);
  EXPECT_EQ(view_->playSeconds(), played + 100);
  // A new game starts at 0 again.
  CloseTable();
  window_ = ui::OpenSkatTableWindow(&game_, &settings_, main_, true, false);
  view_ = ui::CurrentSkatTable();
  ASSERT_NE(view_, nullptr);
  EXPECT_EQ(view_->playSeconds(), 0);
  EXPECT_EQ(game_.playSeconds(), 0);
}

// A declarer who gives up keeps the points it has taken: the result line
// names them, not the cards still unplayed.
TEST_F(TableDeal, AGivenUpGameNamesTheDeclarersOwnPoints) {
  Open();
  for (int round = 0; round < 3; ++round) {
    DealUntilPlay(true);
    if (HasFailure()) return;
    while (view_->phase() == ui::kPhasePlaying && game_.situation().trickNumber < 3 + round) PlayStep();
    if (view_->phase() != ui::kPhasePlaying) {
      Press(ui::kItemNewDeal);
      continue;
    }
    const int taken = game_.situation().points[0];  // tricks and the skat laid away
    Menu(ui::kCmdGiveUp);
    ASSERT_EQ(view_->phase(), ui::kPhaseGameOver);
    Paint();
    EXPECT_LT(game_.LastGameValue(), 0);
    EXPECT_TRUE(Shows("Sie haben verloren mit " + std::to_string(taken) + " Augen.")) << taken;
    Press(ui::kItemNewDeal);
  }
}

// After "Restkarten sicher" the calculation shows every step the booked value
// counts: its last level times the base value is what is booked.
TEST_F(TableDeal, AClaimedGameShowsTheStepsItIsBookedWith) {
  Open();
  int checked = 0;
  int schneider = 0;
  for (int deal = 0; deal < 30 && (checked < 4 || schneider == 0); ++deal) {
    DealUntilPlay(true);
    if (HasFailure()) return;
    while (view_->phase() == ui::kPhasePlaying &&
           (game_.situation().trickNumber < 6 || !(view_->continuePending() || game_.situation().leader == 0))) {
      PlayStep();
    }
    if (view_->phase() == ui::kPhasePlaying) Menu(ui::kCmdClaim);
    if (view_->phase() == ui::kPhasePlaying) PlayDeal(true);
    if (HasFailure()) return;
    int mask = 0;
    game_.GetGameMask(mask);
    const bool valued = (mask & (game::kMaskSuits | game::kMaskGrand)) != 0;
    if (!game_.finishedByClaim() || !game_.LastGameWon() || !valued) {
      Press(ui::kItemNewDeal);
      continue;
    }
    Paint();
    const auto& lines = view_->settlementLines();
    int base = 0;
    int level = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind("Grundwert: ", 0) == 0) base = std::atoi(lines[i].c_str() + 11);
      if (lines[i].rfind("Punkte: ", 0) == 0 && i >= 1) level = std::atoi(lines[i - 1].c_str());
    }
    EXPECT_EQ(base * level, game_.LastGameValue()) << "base " << base << " level " << level;
    ++checked;
    if (std::find(lines.begin(), lines.end(), "Schneider") != lines.end()) ++schneider;
    Press(ui::kItemNewDeal);
  }
  EXPECT_GE(checked, 1);
  EXPECT_GE(schneider, 1);
}

// A game put back into the play phase with the person's card already in the
// trick has "Weiter" at once and plays on to the settlement.
TEST_F(TableDeal, AStoredTrickComesBackAndPlaysOn) {
  Open();
  DealUntilPlay(false);
  if (HasFailure()) return;
  // Two tricks and the person's card of the third.
  while (view_->phase() == ui::kPhasePlaying && (game_.situation().trickNumber < 3 || !view_->continuePending())) {
    PlayStep();
    if (HasFailure()) return;
  }
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  int own = 0;
  game_.GetTrickCard(0, own);
  ASSERT_NE(own, 0);
  // A new table window is put into the stored phase of the same game.
  CloseTable();
  OpenTable(0);
  view_->SetPhase(ui::kPhasePlaying, true);
  EXPECT_TRUE(view_->continuePending());
  EXPECT_TRUE(host::IsItemEnabled(window_, ui::kItemContinue));
  EXPECT_EQ(view_->selectedItem(), own);
  PlayDeal(true);
  EXPECT_EQ(view_->phase(), ui::kPhaseGameOver);
  EXPECT_EQ(Rows(), 1);
}

// In the learning mode the same cards can be played again: the booked row
// is taken back and the deal comes again from the same dealer.
TEST_F(TableDeal, ReplayInLearningModeDealsTheSameCards) {
  settings_.SetI16(Preferences::kPlayMode, ui::kModeLearning);
  Open();
  host::headless::Click(window_, {400, 150});
  Dispatch();
  uint8_t first[10] = {};
  game_.GetHand(first, 0);
  std::vector<uint8_t> dealt(first, first + 10);
  std::sort(dealt.begin(), dealt.end());
  const int dealer = game_.dealer();
  PlayDeal(true);
  const int rows = Rows();
  Menu(ui::kCmdReplay);
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  EXPECT_EQ(Rows(), rows - 1);
  EXPECT_EQ(game_.dealer(), dealer);
  uint8_t again[10] = {};
  game_.GetHand(again, 0);
  std::vector<uint8_t> redealt(again, again + 10);
  std::sort(redealt.begin(), redealt.end());
  EXPECT_EQ(redealt, dealt);
}

// The keys alone: the bid keys, the cursor and Return play a whole deal.
TEST_F(TableDeal, TheKeysAlonePlayADeal) {
  Open();
  // The keys reach the table as the main window hands them on.
  host::SetFocus(window_);
  host::headless::PressKey(host::kKeyReturn, '\r');
  Dispatch();
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  for (int steps = 0; steps < 400 && view_->phase() != ui::kPhaseGameOver; ++steps) {
    if (view_->phase() == ui::kPhaseBidding) {
      host::headless::PressKey(uint16_t('P'), 'p');
    } else if (view_->phase() == ui::kPhasePlaying) {
      if (!view_->continuePending()) {
        // The cursor walks to the suggested card.
        const int card = game_.SuggestCard();
        for (int k = 0; k < 12 && view_->selectedItem() != card; ++k) host::headless::PressKey(host::kKeyRight), Dispatch();
        ASSERT_EQ(view_->selectedItem(), card);
      }
      host::headless::PressKey(host::kKeyReturn, '\r');
    } else {
      FAIL() << int(view_->phase());
    }
    Dispatch();
  }
  EXPECT_EQ(view_->phase(), ui::kPhaseGameOver);
  host::headless::PressKey(uint16_t('N'), 'n');
  Dispatch();
  EXPECT_EQ(view_->phase(), ui::kPhaseBidding);
}

// The game list chosen from with the mouse keeps the focus only while it is
// shown: once the game begins the focus is the main window's again at once
// (which hands the keys to the table), and the hidden list takes no arrow.
TEST_F(TableDeal, TheKeysAreTheTablesAgainOnceTheGameListIsGone) {
  Open();
  const host::WindowId list = host::GetDialogItem(window_, ui::kItemGameList);
  int declared = 0;
  for (int deal = 0; deal < 80 && declared < 2; ++deal) {
    if (view_->phase() == ui::kPhaseGameOver) Press(ui::kItemNewDeal);
    else if (view_->phase() == ui::kPhaseReady) host::headless::Click(window_, {400, 150}), Dispatch();
    for (int steps = 0; steps < 60 && view_->phase() == ui::kPhaseBidding; ++steps) BidStep(false, false);
    if (HasFailure()) return;
    if (view_->phase() != ui::kPhaseDeclaring) {
      PlayDeal(true);
      if (HasFailure()) return;
      continue;
    }
    SCOPED_TRACE(declared);
    host::headless::AcceptEntry(window_, ui::kItemGameList, 5);  // Grand
    Dispatch();
    ASSERT_EQ(host::GetFocus(), list);
    if (!game_.IsHandGame()) {
      host::headless::DoubleClick(window_, Center(view_->skatPlace(0)));
      Dispatch();
      host::headless::DoubleClick(window_, Center(view_->skatPlace(1)));
      Dispatch();
    }
    host::headless::PressKey(uint16_t(game_.IsHandGame() ? 'B' : 'D'), game_.IsHandGame() ? 'b' : 'd');
    Dispatch();
    ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
    ++declared;
    EXPECT_EQ(host::GetFocus(), ui::MainWindow) << "the focus stayed on the hidden game list";
    host::headless::PressKey(host::kKeyRight);
    Dispatch();
    EXPECT_EQ(host::GetSelection(list), 5) << "the hidden game list took the arrow";
    PlayDeal(true);
    if (HasFailure()) return;
  }
  EXPECT_EQ(declared, 2) << "the person declared fewer than two games";
}

// Holding Shift, the table's suggestion names the card the person just laid
// into the running trick, as the computer player recorded it.
TEST_F(TableDeal, WithShiftHeldTheSuggestionIsThePersonsCardOfTheTrick) {
  Open();
  DealUntilPlay(false);
  if (HasFailure()) return;
  for (int steps = 0; steps < 40 && view_->phase() == ui::kPhasePlaying; ++steps) {
    const int before = game_.SuggestCard();
    const int place = PlaceOf(before);
    if (view_->continuePending() || place < 0) {
      PlayStep();
      continue;
    }
    host::headless::DoubleClick(window_, Center(view_->handRect(place)));
    Dispatch();
    if (PlaceOf(before) >= 0) continue;  // not taken: not the person's turn yet
    host::headless::HoldKey(host::kKeyShift, true);
    const int recorded = game_.SuggestCard();
    host::headless::HoldKey(host::kKeyShift, false);
    if (view_->continuePending() || game_.SuggestCard() != recorded) {
      EXPECT_EQ(recorded, before);
      return;
    }
  }
  FAIL() << "the person laid no card into a running trick";
}

// Every phase of a deal the person declares, in every room size, as the
// window shows it.
class TableDealSizes : public TableDeal, public ::testing::WithParamInterface<int> {};

TEST_P(TableDealSizes, EveryPhaseIsSnapshotted) {
  const int size = GetParam();
  const std::string suffix = "_size" + std::to_string(size) + ".png";
  Open(size);
  bool shot[5] = {};
  for (int deal = 0; deal < 60 && !shot[4]; ++deal) {
    if (view_->phase() == ui::kPhaseGameOver) Press(ui::kItemNewDeal);
    else if (view_->phase() == ui::kPhaseReady) host::headless::Click(window_, {300, 100}), Dispatch();
    ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
    if (!shot[1]) {
      Paint();
      Snapshot("ui_table_phase_bidding" + suffix);
      shot[1] = true;
    }
    for (int steps = 0; steps < 60 && view_->phase() == ui::kPhaseBidding; ++steps) BidStep(false, false);
    const bool declaring = view_->phase() == ui::kPhaseDeclaring;
    if (declaring) {
      Menu(ui::kCmdSuggest);
      Paint();
      Snapshot("ui_table_phase_declaration" + suffix);
      Press(Active(ui::kItemDiscard) ? ui::kItemDiscard : ui::kItemBegin);
      ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
      for (int k = 0; k < 4 && !view_->continuePending(); ++k) PlayStep();
      Paint();
      Snapshot("ui_table_phase_play" + suffix);
    }
    PlayDeal(true);
    if (HasFailure()) return;
    if (declaring) {
      Paint();
      Snapshot("ui_table_phase_settlement" + suffix);
      EXPECT_TRUE(Shows("Es werden folgende Punkte gebucht: " + std::to_string(game_.LastGameValue())));
      shot[4] = true;
    }
  }
  EXPECT_TRUE(shot[4]);
}

INSTANTIATE_TEST_SUITE_P(RoomSizes, TableDealSizes, ::testing::Values(0, 1, 2, 3));

// The computer seats speak in bubbles, in the auction and when they name
// their game in the first trick: the bubble's picture stands where the text
// is drawn, and the text stays inside it.
class TableSpeech : public TableDeal, public ::testing::WithParamInterface<int> {
 protected:
  // Whether the window shows the element's bubble picture at its place
  // (its outer rows, away from the text).
  void ExpectBubble(int element) {
    const platform::Picture* picture = view_->ElementPicture(element);
    ASSERT_NE(picture, nullptr) << element;
    host::Rect place;
    view_->GetElementRect(element, place);
    const QImage& painted = host::WindowImage(window_);
    const QImage& bubble = picture->image;
    int same = 0, seen = 0;
    for (int y : {1, 2, bubble.height() - 3, bubble.height() - 2}) {
      for (int x = 0; x < bubble.width(); x += 2) {
        const QRgb want = bubble.pixel(x, y);
        if (qAlpha(want) < 255) continue;
        ++seen;
        same += (painted.pixel(place.left + x, place.top + y) & 0xffffff) == (want & 0xffffff);
      }
    }
    ASSERT_GT(seen, 20) << element;
    EXPECT_GE(same * 10, seen * 9) << "no bubble at element " << element << ": " << same << " of " << seen;
  }
  // Paints the window and checks that some text was drawn inside the area,
  // and none across its edges.
  void ExpectTextInside(const host::Rect& area) {
    host::RecordDrawnTexts(true);
    Paint();
    int inside = 0;
    for (const host::DrawnText& t : host::DrawnTexts()) {
      if (t.window != window_ || t.ink.IsEmpty()) continue;
      const bool touches = t.ink.right > area.left && t.ink.left < area.right && t.ink.bottom > area.top &&
                           t.ink.top < area.bottom;
      if (!touches) continue;
      EXPECT_TRUE(t.ink.left >= area.left && t.ink.right <= area.right && t.ink.top >= area.top &&
                  t.ink.bottom <= area.bottom)
          << "'" << t.text << "' runs past the bubble";
      ++inside;
    }
    host::RecordDrawnTexts(false);
    EXPECT_GT(inside, 0) << "no text in the bubble";
  }
};

TEST_P(TableSpeech, TheComputerSeatsSpeakInBubbles) {
  Open(GetParam());
  host::headless::Click(window_, {300, 100});
  Dispatch();
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  int speaker = -1;
  for (int steps = 0; steps < 60 && speaker < 0 && view_->phase() == ui::kPhaseBidding; ++steps) {
    for (int seat = 1; seat <= 2 && speaker < 0; ++seat)
      if (!view_->seatSpeech(seat).empty()) speaker = seat;
    if (speaker < 0) BidStep(false, false);
  }
  ASSERT_GE(speaker, 1) << "no computer seat spoke in the auction";
  const int element = view_->BidSpeechElement(speaker);
  ExpectTextInside(view_->SpeechArea(element));
  ExpectBubble(element);

  DealUntilPlay(false);
  if (HasFailure()) return;
  ASSERT_EQ(game_.situation().trickNumber, 1);
  const int declarer = game_.GetDeclarer();
  ASSERT_TRUE(declarer == 1 || declarer == 2);
  const int gameElement = declarer == 1 ? 37 : 39;
  ExpectTextInside(view_->SpeechArea(gameElement));
  ExpectBubble(gameElement);
}

INSTANTIATE_TEST_SUITE_P(RoomSizes, TableSpeech, ::testing::Values(0, 1, 2, 3));

// In the rooms: the learning room's table plays a deal, and "Zur Rezeption"
// goes back to the reception.
TEST_F(TableDeal, ARoomsTablePlaysADealAndGoesBackToTheReception) {
  platform::RoomsMode = 1;
  settings_.SetI16(Preferences::kRoomsModeWord, 2);
  CloseTable();
  SetRoomSize(0);
  window_ = ui::OpenSkatTableWithReception(&game_, &settings_, main_, true, false);
  ASSERT_NE(window_, 0u);
  view_ = ui::CurrentSkatTable();
  auto* panel = dynamic_cast<ui::ReceptionPanel*>(ui::WindowObjectTable[ui::kSlotReception]);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(view_->phase(), ui::kPhaseReception);
  host::headless::ClickItem(panel->panelDialog(), ui::kItemFirstRoom);
  Dispatch();
  ASSERT_EQ(view_->phase(), ui::kPhaseReady);
  host::headless::Click(window_, {300, 100});
  Dispatch();
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  PlayDeal(true);
  if (HasFailure()) return;
  EXPECT_GE(Rows(), 1);
  view_->LeaveTable();
  EXPECT_EQ(view_->phase(), ui::kPhaseReception);
  EXPECT_TRUE(panel->controlsShown());
}

// Leaving a stake room in the middle of a deal ("Zur Rezeption") books the
// deal being left as a row of its own and settles that row once: the
// previous game's row and its money stay as they were. During the auction
// the person gets the penalty of 200 points; in the play the game counts as
// given up; after the settlement nothing more is charged.
class TableLeaveRoom : public TableDeal {
 protected:
  void OpenStakeRoom() {
    platform::RoomsMode = 1;
    settings_.SetI16(Preferences::kRoomsModeWord, 2);
    settings_.SetI32(Preferences::kSeriesEnd, 1);   // a stake per point
    settings_.SetI32(Preferences::kStakePerPoint, 10);  // 0.10 a point
    settings_.SetI32(Preferences::kCapitalTenths, 10000);
    settings_.SetI16(Preferences::kCapitalHundredths, 0);
    CloseTable();
    SetRoomSize(0);
    window_ = ui::OpenSkatTableWithReception(&game_, &settings_, main_, true, false);
    ASSERT_NE(window_, 0u);
    view_ = ui::CurrentSkatTable();
    ASSERT_NE(view_, nullptr);
    view_->SetRoom(2);  // Freizeit, as the entrance leaves it
    view_->SetPhase(ui::kPhaseReady, false);
  }
  // The capital in hundredths.
  int64_t Capital() { return int64_t(settings_.CapitalTenths()) * 10 + settings_.CapitalHundredths(); }
  game::sheet::ScoreRow Row(int index) {
    return game::sheet::ReadRow(static_cast<const uint8_t*>(game_.scoreSheet()), index);
  }
  // Plays one whole deal, then leaves the next one in the phase wanted.
  void PlayOneAndLeaveIn(int phase) {
    OpenStakeRoom();
    if (HasFailure()) return;
    host::headless::Click(window_, {300, 100});
    Dispatch();
    PlayDeal(true);
    if (HasFailure()) return;
    ASSERT_EQ(Rows(), 1);
    previous_ = Row(0);
    capital_ = Capital();
    if (phase == ui::kPhaseBidding) {
      Press(ui::kItemNewDeal);
      ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
    } else if (phase == ui::kPhasePlaying) {
      DealUntilPlay(true);
      if (HasFailure()) return;
      previous_ = Row(Rows() - 1);
      capital_ = Capital();
    }
    rows_ = Rows();
    const size_t from = Boxes();
    view_->LeaveTable();
    if (phase != ui::kPhaseGameOver) { EXPECT_GT(Boxes(), from) << "leaving asks first"; }
    EXPECT_EQ(view_->phase(), ui::kPhaseReception);
    // The previous game's row is not touched.
    const game::sheet::ScoreRow before = Row(rows_ - 1);
    EXPECT_EQ(before.values, previous_.values);
    EXPECT_EQ(before.seat, previous_.seat);
    EXPECT_EQ(before.won, previous_.won);
  }
  game::sheet::ScoreRow previous_{};
  int64_t capital_ = 0;
  int rows_ = 0;
};

TEST_F(TableLeaveRoom, DuringTheAuctionThePenaltyIsBookedAndPaidOnce) {
  PlayOneAndLeaveIn(ui::kPhaseBidding);
  if (HasFailure()) return;
  ASSERT_EQ(Rows(), rows_ + 1);
  const game::sheet::ScoreRow penalty = Row(rows_);
  EXPECT_EQ(penalty.seat, 0);
  EXPECT_EQ(penalty.won, 0);
  EXPECT_EQ(penalty.values[0], -200);
  // The person's own lost row costs twice its points at 10 hundredths.
  EXPECT_EQ(Capital(), capital_ - 2 * 200 * 10);
}

// The question asked before leaving in the auction names what the penalty
// points cost, and that is what leaving takes from the capital, with and
// without the performance rating.
TEST_F(TableLeaveRoom, TheAuctionQuestionNamesWhatLeavingCosts) {
  for (bool rating : {false, true}) {
    SCOPED_TRACE(rating ? "with the performance rating" : "without the performance rating");
    settings_.SetI32(Preferences::kPerformanceRating, rating ? 1 : 0);
    PlayOneAndLeaveIn(ui::kPhaseBidding);
    if (HasFailure()) return;
    const int64_t paid = capital_ - Capital();
    EXPECT_EQ(paid, 2 * (rating ? 290 : 200) * 10);
    char amount[32];
    std::snprintf(amount, sizeof amount, "%.2f", double(paid) / 100.0);
    const std::string question = backend_->messageBoxes().back().request.text;
    EXPECT_NE(question.find("200 Strafpunkte"), std::string::npos) << question;
    EXPECT_NE(question.find(std::string("das kostet Sie ") + amount), std::string::npos) << question;
  }
}

TEST_F(TableLeaveRoom, DuringThePlayTheGameIsGivenUpAndPaidOnce) {
  PlayOneAndLeaveIn(ui::kPhasePlaying);
  if (HasFailure()) return;
  ASSERT_EQ(Rows(), rows_ + 1);
  const game::sheet::ScoreRow left = Row(rows_);
  EXPECT_EQ(left.seat, 0);
  EXPECT_EQ(left.won, 0);
  EXPECT_LT(left.values[0], 0);
  EXPECT_EQ(Capital(), capital_ + 2 * int64_t(left.values[0]) * 10);
}

TEST_F(TableLeaveRoom, AfterTheSettlementNothingMoreIsCharged) {
  PlayOneAndLeaveIn(ui::kPhaseGameOver);
  if (HasFailure()) return;
  EXPECT_EQ(Rows(), rows_);
  EXPECT_EQ(Capital(), capital_);
}

// A click on a seat points the player panel at it: name, bid word, points,
// account, strength, and for the person in the rooms the capital and the
// stake. The rooms 6 to 8 keep the computers' bids and points hidden.
TEST_F(TableLeaveRoom, ThePlayerPanelShowsTheSeatClickedOn) {
  OpenStakeRoom();
  if (HasFailure()) return;
  host::headless::Click(window_, {300, 100});
  Dispatch();
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  auto clickSeat = [this](int element) {
    host::Rect r;
    view_->GetElementRect(element, r);
    ASSERT_FALSE(r.IsEmpty()) << element;
    host::headless::Click(window_, Center(r));
    Dispatch();
    host::RecordDrawnTexts(true);
    Paint();
    host::RecordDrawnTexts(false);
  };
  auto drawn = [this](const std::string& text) {
    for (const host::DrawnText& t : host::DrawnTexts()) {
      if (t.window == window_ && t.text == text) return true;
    }
    return false;
  };
  auto has = [this](const std::string& utf8) {
    const std::string text = host::Utf8ToCp1252(utf8);
    const auto& lines = view_->playerInfoLines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  clickSeat(5);  // seat 1, at the left
  if (HasFailure()) return;
  ASSERT_EQ(view_->markerPosition(), 5);
  const auto& lines = view_->playerInfoLines();
  ASSERT_GE(lines.size(), 5u);
  const int limit = game_.bidLimit(1);
  EXPECT_EQ(lines[1], "Reizwert: " + (limit >= 18 ? std::to_string(limit) : std::string("---")));
  EXPECT_TRUE(has("Augen im Spiel: 0"));
  EXPECT_TRUE(has("Aktueller Kontostand: 0"));
  EXPECT_EQ(lines[4].rfind(host::Utf8ToCp1252("Spielstärke: "), 0), 0u);
  for (const std::string& line : lines) EXPECT_TRUE(drawn(line)) << line;
  EXPECT_FALSE(has("mein Einsatz:    0.10"));
  Snapshot("ui_table_player_panel_left.png");

  clickSeat(4);  // the person
  if (HasFailure()) return;
  ASSERT_EQ(view_->markerPosition(), 4);
  EXPECT_TRUE(has("mein Einsatz:    0.10"));
  ASSERT_GE(view_->playerInfoLines().size(), 2u);
  EXPECT_EQ(view_->playerInfoLines()[view_->playerInfoLines().size() - 2].rfind("Kapital:", 0), 0u);
  for (const std::string& line : view_->playerInfoLines()) EXPECT_TRUE(drawn(line)) << line;
  Snapshot("ui_table_player_panel_own.png");

  view_->SetRoom(7);
  clickSeat(7);  // seat 2, at the right
  if (HasFailure()) return;
  ASSERT_EQ(view_->markerPosition(), 7);
  EXPECT_TRUE(has("Reizwert: ---"));
  EXPECT_TRUE(has("Augen im Spiel: ---"));
}

// "Spielweise..." stays greyed during a game of a stake room unless F9 is
// held: the rules paid for with the entrance are not changed on the way.
TEST_F(TableLeaveRoom, TheRulesOfAStakeRoomChangeOnlyWithF9Held) {
  const host::res::MenuTemplate* menu = ui_test::ProgramMenuTemplate("Dokomenu");
  ASSERT_NE(menu, nullptr);
  ui::MainMenu = host::CreateMenu(*menu);
  auto rules = [this] {
    view_->UpdateMenus();
    return host::IsMenuItemEnabled(ui::MainMenu, 1103);
  };
  OpenStakeRoom();
  host::headless::Click(window_, {300, 100});
  Dispatch();
  EXPECT_EQ(view_->phase(), ui::kPhaseBidding);
  EXPECT_FALSE(rules());
  // The main window hands its key-down messages to the table's procedure.
  host::headless::HoldKey(host::kKeyF9, true);
  host::SendMessage(window_, host::kMsgKeyDown, host::kKeyF9, 0);
  EXPECT_TRUE(rules());
  host::headless::HoldKey(host::kKeyF9, false);
  host::SendMessage(window_, host::kMsgKeyDown, host::kKeyLeft, 0);
  EXPECT_FALSE(rules());
  view_->SetRoom(1);  // Lernen: always
  EXPECT_TRUE(rules());
  view_->SetRoom(2);
  view_->LeaveTable();
  EXPECT_EQ(view_->phase(), ui::kPhaseReception);
  EXPECT_TRUE(rules());
  host::DestroyMenu(ui::MainMenu);
  ui::MainMenu = 0;
}

// The person declares a chosen game through the game list: a suit game, a
// Grand, a Null Ouvert and a Hand game, each played out to the settlement,
// which books what the score sheet's last row holds for the person.
struct ChosenGame {
  const char* name;  // the entry text of the game list; empty: the suggestion
  bool hand;
  int cap;           // the person bids and holds up to this value
};

class TableChosenGame : public TableDeal, public ::testing::WithParamInterface<ChosenGame> {};

TEST_P(TableChosenGame, IsPlayedAndBookedAsTheScoreSheetSays) {
  const ChosenGame c = GetParam();
  Open();
  int played = 0;
  bool won = false;
  bool lost = false;
  for (int deal = 0; deal < 150 && played < 8 && !(won && lost); ++deal) {
    if (view_->phase() == ui::kPhaseGameOver) Press(ui::kItemNewDeal);
    else if (view_->phase() == ui::kPhaseReady) host::headless::Click(window_, {300, 100}), Dispatch();
    for (int steps = 0; steps < 60 && view_->phase() == ui::kPhaseBidding; ++steps) {
      if (Active(ui::kItemTakeSkat)) {
        Press(c.hand ? ui::kItemLeaveSkat : ui::kItemTakeSkat);
      } else if (Active(ui::kItemHigher) && NextValue() != 0 && NextValue() <= c.cap) {
        Press(ui::kItemHigher);
      } else if (Active(ui::kItemHold) && game_.currentBid() <= c.cap) {
        Press(ui::kItemHold);
      } else {
        Press(ui::kItemPass);
      }
    }
    if (view_->phase() != ui::kPhaseDeclaring) {
      PlayDeal(true);
      if (HasFailure()) return;
      continue;
    }
    const host::WindowId combo = host::GetDialogItem(window_, ui::kItemGameList);
    int entry = -1;
    for (int i = 1; i < host::EntryCount(combo); ++i) {
      if (host::EntryText(combo, i) == host::Utf8ToCp1252(c.name)) entry = i;
    }
    if (*c.name != '\0') {
      ASSERT_GE(entry, 1) << c.name << " at " << game_.currentBid();
      host::headless::AcceptEntry(window_, ui::kItemGameList, entry);
      Dispatch();
    }
    Menu(ui::kCmdSuggest);
    if (view_->phase() != ui::kPhaseDeclaring || view_->ReadDeclaration() < 1) {
      // No game the suggestion would play: give it up.
      Menu(ui::kCmdGiveUp);
      ASSERT_EQ(view_->phase(), ui::kPhaseGameOver);
      continue;
    }
    const int mask = view_->ReadDeclaration();
    Press(Active(ui::kItemDiscard) ? ui::kItemDiscard : ui::kItemBegin);
    ASSERT_EQ(view_->phase(), ui::kPhasePlaying) << mask;
    int declared = 0;
    game_.GetGameMask(declared);
    EXPECT_EQ(declared & 0x1FFF, mask & 0x1FFF);
    EXPECT_EQ((declared & (game::kMaskHand | game::kMaskNullHand | game::kMaskNullOuvertHand)) != 0, c.hand);
    PlayDeal(true);
    if (HasFailure()) return;
    Paint();
    const uint8_t* sheet = static_cast<const uint8_t*>(game_.scoreSheet());
    const game::sheet::ScoreRow row = game::sheet::ReadRow(sheet, Rows() - 1);
    EXPECT_EQ(row.values[0], game_.LastGameValue());
    EXPECT_EQ(row.won != 0, game_.LastGameValue() > 0);
    EXPECT_TRUE(Shows("Es werden folgende Punkte gebucht: " + std::to_string(game_.LastGameValue())));
    (game_.LastGameWon() ? won : lost) = true;
    ++played;
  }
  EXPECT_GE(played, 1) << c.name;
  // The seeded deals bring games the person wins and games it loses; a Hand
  // game taken at any hand may be lost every time, so only its booking is
  // checked.
  if (!c.hand) {
    EXPECT_TRUE(won) << c.name;
    EXPECT_TRUE(lost) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Games, TableChosenGame,
                         ::testing::Values(ChosenGame{"Herz", false, 24}, ChosenGame{"Grand", false, 24},
                                           ChosenGame{"Null Ouvert", false, 23}, ChosenGame{"", true, 24}),
                         [](const ::testing::TestParamInfo<ChosenGame>& info) {
                           return std::string(info.param.hand ? "Hand" : info.param.name[0] == 'N' ? "NullOuvert"
                                                                                                   : info.param.name);
                         });

// A Hand game with its announcements, ticked with the mouse on the table's
// own check boxes: "Schwarz" ticks "Schneider", "Offen" ticks both, clearing
// "Schneider" clears the others, and the declared game carries exactly the
// boxes that stay ticked. Without Hand the boxes cannot be ticked at all.
struct HandAnnouncement {
  const char* game;         // entry text of the game list
  std::vector<int> clicks;  // check boxes clicked in this order
  int announced;            // the announcement bits the game is declared with
};

class TableHandAnnouncement : public TableDeal, public ::testing::WithParamInterface<HandAnnouncement> {
 protected:
  // Deals until the person has won the auction; `hand` takes the game with
  // "Liegenlassen", else with "Aufnehmen".
  void DealUntilDeclaring(bool hand) {
    for (int deal = 0; deal < 80; ++deal) {
      if (view_->phase() == ui::kPhaseGameOver) Press(ui::kItemNewDeal);
      else if (view_->phase() == ui::kPhaseReady) host::headless::Click(window_, {300, 100}), Dispatch();
      for (int steps = 0; steps < 60 && view_->phase() == ui::kPhaseBidding; ++steps) {
        if (Active(ui::kItemTakeSkat)) Press(hand ? ui::kItemLeaveSkat : ui::kItemTakeSkat);
        else if (Active(ui::kItemHigher) && NextValue() != 0 && NextValue() <= 30) Press(ui::kItemHigher);
        else if (Active(ui::kItemHold) && game_.currentBid() <= 30) Press(ui::kItemHold);
        else Press(ui::kItemPass);
      }
      if (view_->phase() == ui::kPhaseDeclaring) return;
      PlayDeal(true);
      if (HasFailure()) return;
    }
    FAIL() << "the person never won the auction";
  }
  void ChooseGame(const std::string& name) {
    const host::WindowId combo = host::GetDialogItem(window_, ui::kItemGameList);
    for (int i = 1; i < host::EntryCount(combo); ++i) {
      if (host::EntryText(combo, i) == host::Utf8ToCp1252(name)) {
        host::headless::AcceptEntry(window_, ui::kItemGameList, i);
        Dispatch();
        return;
      }
    }
    FAIL() << name << " is not offered";
  }
  int Checks() {
    int bits = 0;
    if (host::GetItemCheck(window_, ui::kItemSchneider)) bits |= game::kMaskSchneider;
    if (host::GetItemCheck(window_, ui::kItemSchwarz)) bits |= game::kMaskSchwarz;
    if (host::GetItemCheck(window_, ui::kItemOuvert)) bits |= game::kMaskOuvert;
    return bits;
  }
};

TEST_P(TableHandAnnouncement, TheTickedBoxesAreDeclared) {
  const HandAnnouncement c = GetParam();
  constexpr int kAnnouncements = game::kMaskSchneider | game::kMaskSchwarz | game::kMaskOuvert;
  Open();
  DealUntilDeclaring(true);
  if (HasFailure()) return;
  ASSERT_TRUE(game_.IsHandGame());
  EXPECT_TRUE(Active(ui::kItemBegin));
  ChooseGame(c.game);
  if (HasFailure()) return;
  for (int id : c.clicks) {
    ASSERT_TRUE(Active(id)) << id;
    Press(id);
  }
  EXPECT_EQ(Checks(), c.announced);
  EXPECT_EQ(view_->ReadDeclaration() & kAnnouncements, c.announced);
  Press(ui::kItemBegin);
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  int declared = 0;
  game_.GetGameMask(declared);
  EXPECT_EQ(declared & kAnnouncements, c.announced);
  EXPECT_NE(declared & game::kMaskHand, 0);
  // An Ouvert game lays the person's cards open: play still runs to the end.
  PlayDeal(true);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TableHandAnnouncement,
    ::testing::Values(HandAnnouncement{"Herz", {ui::kItemSchneider}, game::kMaskSchneider},
                      HandAnnouncement{"Kreuz", {ui::kItemSchwarz}, game::kMaskSchneider | game::kMaskSchwarz},
                      HandAnnouncement{"Pik", {ui::kItemOuvert},
                                       game::kMaskSchneider | game::kMaskSchwarz | game::kMaskOuvert},
                      HandAnnouncement{"Grand", {ui::kItemOuvert},
                                       game::kMaskSchneider | game::kMaskSchwarz | game::kMaskOuvert},
                      HandAnnouncement{"Karo", {ui::kItemOuvert, ui::kItemSchneider}, 0},
                      HandAnnouncement{"Grand", {ui::kItemSchwarz, ui::kItemSchwarz}, game::kMaskSchneider},
                      HandAnnouncement{"Herz", {ui::kItemSchneider, ui::kItemSchneider}, 0}),
    [](const ::testing::TestParamInfo<HandAnnouncement>& info) {
      return std::string(info.param.game) + "_" + std::to_string(info.index);
    });

TEST_F(TableHandAnnouncement, WithoutHandTheAnnouncementsCannotBeTicked) {
  Open();
  DealUntilDeclaring(false);
  if (HasFailure()) return;
  ChooseGame("Grand");
  if (HasFailure()) return;
  for (int id : {ui::kItemOuvert, ui::kItemSchneider, ui::kItemSchwarz}) {
    EXPECT_TRUE(host::IsItemVisible(window_, id));
    EXPECT_FALSE(host::IsItemEnabled(window_, id));
    Press(id);
  }
  EXPECT_EQ(Checks(), 0);
  EXPECT_EQ(view_->ReadDeclaration(), game::kMaskGrand);
}

// The series ends after its games: "Neuausteilen" shows the final standing
// (the series-end dialog), the table is in the series-over phase, the local
// seat's place is booked, and outside the rooms the program is asked to end.
TEST_F(TableDeal, TheSeriesEndsWithTheFinalStanding) {
  ui::Services().sessionOverForTable = [this] { return Rows() >= 2; };
  Open();
  host::headless::Click(window_, {300, 100});
  Dispatch();
  PlayDeal(true);
  Press(ui::kItemNewDeal);
  PlayDeal(true);
  if (HasFailure()) return;
  ASSERT_EQ(Rows(), 2);
  Press(ui::kItemNewDeal);
  EXPECT_EQ(view_->phase(), ui::kPhaseSeriesOver);
  EXPECT_GE(game_.resultSeat(), 1);
  EXPECT_LE(game_.resultSeat(), 3);
  EXPECT_NE(platform::QuitRequest, 0);
  platform::QuitRequest = 0;
  EXPECT_EQ(game_.gamesDealt(), 2);
}

// A click on a disabled control or outside any place changes nothing (the
// disabled control beeps); the right button presses the phase's default.
TEST_F(TableDeal, DisabledControlsBeepAndTheRightButtonPressesTheDefault) {
  Open();
  host::headless::Click(window_, {300, 100});
  Dispatch();
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  // "Aufnehmen" is shown but disabled during the auction.
  ASSERT_TRUE(host::IsItemVisible(window_, ui::kItemTakeSkat));
  ASSERT_FALSE(host::IsItemEnabled(window_, ui::kItemTakeSkat));
  const int beeps = backend_->beeps();
  const int bid = game_.currentBid();
  host::headless::Click(window_, Center(host::GetItemRect(window_, ui::kItemTakeSkat)));
  Dispatch();
  EXPECT_EQ(backend_->beeps(), beeps + 1);
  EXPECT_EQ(view_->phase(), ui::kPhaseBidding);
  EXPECT_EQ(game_.currentBid(), bid);
  // A card click in the auction does nothing either.
  host::headless::DoubleClick(window_, Center(view_->handRect(0)));
  Dispatch();
  EXPECT_EQ(view_->phase(), ui::kPhaseBidding);
  EXPECT_EQ(view_->selectedItem(), -1);
  PlayDeal(true);
  if (HasFailure()) return;
  const int dealt = game_.gamesDealt();
  host::headless::RightClick(window_, {20, 20});
  Dispatch();
  EXPECT_EQ(view_->phase(), ui::kPhaseBidding);
  EXPECT_EQ(game_.gamesDealt(), dealt + 1);
}

// The game menu follows the phase: the suggestion, "Grandsortierung",
// dealing at once, Kontra, the claim and giving up.
TEST_F(TableDeal, TheGameMenuIsEnabledByPhase) {
  const host::res::MenuTemplate* menu = ui_test::ProgramMenuTemplate("Dokomenu");
  ASSERT_NE(menu, nullptr);
  ui::MainMenu = host::CreateMenu(*menu);
  settings_.SetI16(Preferences::kKontraAlways, 1);
  Open();
  auto on = [](int id) { return host::IsMenuItemEnabled(ui::MainMenu, id); };
  view_->UpdateMenus();
  EXPECT_TRUE(on(ui::kCmdDealNow));
  EXPECT_FALSE(on(ui::kCmdSuggest));
  EXPECT_FALSE(on(ui::kCmdGiveUp));
  EXPECT_FALSE(on(ui::kCmdSortedDisplay));
  DealUntilPlay(false);
  if (HasFailure()) return;
  view_->UpdateMenus();
  EXPECT_FALSE(on(ui::kCmdDealNow));
  EXPECT_TRUE(on(ui::kCmdSuggest));
  EXPECT_TRUE(on(ui::kCmdGiveUp));
  EXPECT_TRUE(on(ui::kCmdKontraRe));
  EXPECT_FALSE(on(ui::kCmdClaim));  // the person defends
  EXPECT_TRUE(on(ui::kCmdSortedDisplay));
  EXPECT_EQ(host::IsMenuItemChecked(ui::MainMenu, ui::kCmdSortedDisplay), view_->sortedDisplay());
  PlayDeal(true);
  view_->UpdateMenus();
  EXPECT_TRUE(on(ui::kCmdDealNow));
  EXPECT_FALSE(on(ui::kCmdSuggest));
  EXPECT_FALSE(on(ui::kCmdKontraRe));
  EXPECT_FALSE(on(ui::kCmdGiveUp));
  host::DestroyMenu(ui::MainMenu);
  ui::MainMenu = 0;
}

// With the automatic continue the table goes on by itself: pause x 5 - 20
// ticks after the first timer tick that follows the trick (with the pause
// 20, 80 ticks). A pause in the upper half of its unsigned word is a long
// pause, not none.
class TableAutoContinue : public TableDeal, public ::testing::WithParamInterface<int> {};

TEST_P(TableAutoContinue, TheAutomaticContinueFiresAfterItsPause) {
  const int pause = GetParam();
  settings_.SetI16(Preferences::kAutoContinue, 1);
  settings_.SetU16(Preferences::kAutoContinuePause, uint16_t(pause));
  Open();
  DealUntilPlay(false);
  if (HasFailure()) return;
  while (!view_->continuePending()) {
    PlayStep();
    if (HasFailure() || view_->phase() != ui::kPhasePlaying) return;
  }
  const int trick = game_.situation().trickNumber;
  view_->OnTimer(1000, 0);  // arms the countdown
  view_->OnTimer(1000 + pause * 5 - 20, 0);
  EXPECT_TRUE(view_->continuePending());
  view_->OnTimer(1000 + pause * 5 - 19, 0);
  EXPECT_FALSE(view_->continuePending());
  EXPECT_TRUE(game_.situation().trickNumber == trick + 1 || view_->phase() == ui::kPhaseGameOver);
}

INSTANTIATE_TEST_SUITE_P(Pauses, TableAutoContinue, ::testing::Values(20, 40000));

// With the one-click option a single click plays; a double click plays one
// card only, also when the person wins the trick and leads the next one.
TEST_F(TableDeal, WithOneClickADoubleClickPlaysOneCard) {
  settings_.SetI16(Preferences::kOneClickPlay, 1);
  Open();
  DealUntilPlay(false);
  if (HasFailure()) return;
  auto held = [this] {
    uint8_t hand[10] = {};
    game_.GetHand(hand, 0);
    return int(std::count_if(hand, hand + 10, [](uint8_t c) { return c >= 1 && c <= 32; }));
  };
  for (int cards = 0; cards < 40 && view_->phase() == ui::kPhasePlaying; ++cards) {
    if (view_->continuePending() && !game_.LocalSeatLeadsNext()) {
      Press(ui::kItemContinue);
      continue;
    }
    const int before = held();
    // While the finished trick lies, the click continues it first.
    if (view_->continuePending()) Press(ui::kItemContinue);
    const int card = game_.SuggestCard();
    const int place = PlaceOf(card);
    ASSERT_GE(place, 0);
    // The two presses of a double click, with a repaint between them (the
    // played card's place is filled by its neighbour).
    const host::Point at = Center(view_->handRect(place));
    host::headless::Click(window_, at);
    Dispatch();
    Paint();
    host::headless::MouseDown(window_, at);
    host::headless::MouseUp(window_, at);
    Dispatch();
    EXPECT_EQ(held(), before - 1) << "card " << cards;
  }
  PlayDeal(true);
}

// The computer seats' cards come with their card-play clips (voiced by the
// clip, the table waiting for it) when the animations are on and "ohne
// Kartenausspielen" is off; otherwise, or when the clip cannot play, the
// table voices the card itself.
TEST_F(TableDeal, TheComputersCardsComeWithTheirClipsWhenTheSettingsAllow) {
  struct Case {
    const char* what;
    int16_t animations;
    int16_t suppress;
    bool clipsPlay;  // what the movie list answers
    bool expectClips;
  };
  const Case cases[] = {
      {"animations on", 1, 0, true, true},
      {"only the dealing suppressed", 1, 1, true, true},
      {"card play suppressed", 1, 2, true, false},
      {"both suppressed", 1, 3, true, false},
      {"animations off", 0, 0, true, false},
      {"no clip file", 1, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    settings_.SetI16(Preferences::kAnimations, c.animations);
    settings_.SetI16(Preferences::kMovieSuppress, c.suppress);
    struct Clip {
      int code, voice, person, wait;
    };
    std::vector<Clip> clips;
    int tried = 0;
    std::vector<int> cardSounds;
    ui::Services().playMovie = [&](host::WindowId, int code, int, int voice, int person, int wait, int) {
      if (code < 23 || code > 42) return false;
      ++tried;
      if (c.clipsPlay) clips.push_back({code, voice, person, wait});
      return c.clipsPlay;
    };
    ui::Services().playSound = [&](int sound, int person) {
      if (sound == 1503) cardSounds.push_back(person);
    };
    host::headless::Click(window_, {400, 150});
    Dispatch();
    PlayDeal(true);
    if (HasFailure()) return;
    const int computerCards = int(std::count_if(cardSounds.begin(), cardSounds.end(), [](int p) { return p != 0; }));
    if (!c.expectClips) {
      EXPECT_TRUE(clips.empty());
      // Without a clip every card is still voiced, by the table.
      EXPECT_GE(computerCards, 10);
      if (c.clipsPlay) { EXPECT_EQ(tried, 0); }
      continue;
    }
    // One clip for each of the computers' cards, and none voiced twice.
    EXPECT_GE(clips.size(), 10u);
    EXPECT_EQ(computerCards, 0);
    for (const Clip& clip : clips) {
      EXPECT_EQ(clip.voice, 1503);
      EXPECT_EQ(clip.wait, 1);
      ASSERT_TRUE(clip.person == 1 || clip.person == 2);
      const std::vector<int> codes = clip.person == 1 ? std::vector<int>{23, 28, 33, 38}
                                                      : std::vector<int>{26, 27, 31, 32, 36, 37, 41, 42};
      EXPECT_NE(std::find(codes.begin(), codes.end(), clip.code), codes.end()) << clip.code;
    }
    // The first cards come from full hands, the last from empty ones.
    EXPECT_TRUE(clips.front().code == 38 || clips.front().code == 41 || clips.front().code == 42);
    EXPECT_TRUE(clips.back().code == 23 || clips.back().code == 26 || clips.back().code == 27);
    ui::Services().playMovie = nullptr;
    ui::Services().playSound = nullptr;
  }
}

// A new deal after a game is dealt on the bare table: when the first clip
// of the dealing scene starts, the settlement of the last game is gone.
TEST_F(TableDeal, TheDealingSceneStartsOnTheBareTable) {
  Open();
  host::headless::Click(window_, {400, 150});
  Dispatch();
  PlayDeal(true);
  if (HasFailure()) return;
  Paint();
  // The settlement's parchment: light, warm pixels on the table.
  auto parchment = [](const QImage& image, const host::Rect& area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; y += 2) {
      for (int x = area.left; x < area.right; x += 2) {
        const QRgb c = image.pixel(x, y);
        if (qRed(c) > 225 && qGreen(c) > 215 && qBlue(c) > 180 && qRed(c) > qBlue(c) + 12) ++n;
      }
    }
    return n;
  };
  host::Rect area;
  view_->GetTableAreaRect(area);
  const int atGameOver = parchment(host::WindowImage(window_), area);
  ASSERT_GT(atGameOver, 500);
  int whenDealt = -1;
  ui::Services().playMovie = [&](host::WindowId, int code, int, int, int, int, int) {
    if (whenDealt < 0 && code >= 2 && code <= 16) {
      EXPECT_EQ(view_->phase(), ui::kPhaseDealing);
      whenDealt = parchment(host::WindowImage(window_), area);
    }
    return false;
  };
  Press(ui::kItemNewDeal);
  ASSERT_GE(whenDealt, 0);
  EXPECT_LT(whenDealt, atGameOver / 20);
  ui::Services().playMovie = nullptr;
}

// The computers' pairing: at most ten bids, jumping in nearly equal steps,
// and never more than one list value above the answerer's limit.
TEST_F(TableDeal, AComputerPairingBidsAtMostTenTimesAndStaysNearTheAnswerersLimit) {
  Open();
  const skat_player::BidList& list = skat_player::LiveBidList();
  struct Case {
    int current, bidder, answerer;  // list positions
    int bids;                       // values the bidder names
    int reached;                    // list position of the bid reached
    bool answererPasses;
  };
  const Case cases[] = {
      {0, 3, 10, 3, 3, false},    // near: step by step, then the bidder passes
      {0, 20, 25, 10, 20, false},  // far: ten bids reach the limit exactly
      {0, 20, 4, 3, 5, true},      // jumps of two, the third cut to the answerer's limit + 1
      {2, 2, 8, 0, 2, false},      // at its limit the bidder passes at once
  };
  for (const Case& c : cases) {
    ASSERT_LT(std::max(c.bidder, c.answerer), list.length);
    game_.NewDeal(false);
    view_->ResetForDeal();
    game_.setCurrentBid(list.values[size_t(c.current)]);
    game_.setBidLimit(1, list.values[size_t(c.bidder)]);
    game_.setBidLimit(2, list.values[size_t(c.answerer)]);
    std::vector<int> spoken;
    ui::Services().playSound = [&](int sound, int person) {
      if (sound > 1000 && sound < 1300 && person == 1) spoken.push_back(sound - 1000);
    };
    view_->BidBetweenComputers(1, 2);
    EXPECT_EQ(int(spoken.size()), c.bids) << c.bidder;
    EXPECT_LE(spoken.size(), 10u);
    EXPECT_EQ(game_.currentBid(), list.values[size_t(c.reached)]) << c.bidder;
    EXPECT_EQ(view_->passed(2), c.answererPasses);
    EXPECT_EQ(view_->passed(1), !c.answererPasses);
    for (size_t i = 1; i < spoken.size(); ++i) EXPECT_GT(spoken[i], spoken[i - 1]);
    // A bidder that has named values up to its limit drops out silently:
    // its bubble keeps its last bid. One already at its limit says it passes.
    if (!c.answererPasses) {
      const std::string pass = host::Utf8ToCp1252("Ich passe!");
      if (c.bids > 0) EXPECT_NE(view_->seatSpeech(1), pass) << c.bidder;
      else EXPECT_EQ(view_->seatSpeech(1), pass) << c.bidder;
    }
  }
}

// Before anybody has bid nothing is held: the silent start step of the
// auction leaves no "Habe ich!" over forehand while the bid line says "---".
TEST_F(TableDeal, NothingIsHeldBeforeAValueIsBid) {
  Open();
  const std::string hold = host::Utf8ToCp1252("Habe ich!");
  int checked = 0;
  for (int deal = 0; deal < 12; ++deal) {
    if (view_->phase() == ui::kPhaseGameOver) Press(ui::kItemNewDeal);
    else if (view_->phase() == ui::kPhaseReady) host::headless::Click(window_, {300, 100}), Dispatch();
    for (int steps = 0; steps < 60 && view_->phase() == ui::kPhaseBidding; ++steps) {
      if (game_.currentBid() < 18) {
        ++checked;
        for (int seat = 0; seat < 3; ++seat) EXPECT_NE(view_->seatSpeech(seat), hold) << "deal " << deal << " seat " << seat;
      }
      BidStep(true, false);
    }
    PlayDeal(true);
    if (HasFailure()) return;
  }
  EXPECT_GT(checked, 0);
}

// A bid delivered for a seat is said with its value's voice alone.
TEST_F(TableDeal, ADeliveredBidIsSaidOnce) {
  Open();
  game_.NewDeal(false);
  view_->ResetForDeal();
  std::vector<int> sounds;
  ui::Services().playSound = [&](int sound, int) { sounds.push_back(sound); };
  view_->OnSeatBid(1, 20);
  EXPECT_EQ(sounds, (std::vector<int>{1020}));
  EXPECT_EQ(game_.currentBid(), 20);
}

// The Null entries of the game list that the bid leaves.
TEST(TableGameList, TheBidRemovesNullEntries) {
  struct Case {
    bool hand;
    int bid;
    std::vector<int> nulls;  // entries 6..9 kept
  };
  const Case cases[] = {
      {false, 18, {6, 8}}, {false, 23, {6, 8}}, {false, 24, {8}}, {false, 46, {8}}, {false, 48, {}},
      {true, 18, {7, 9}},  {true, 35, {7, 9}},  {true, 36, {9}},  {true, 59, {9}},  {true, 60, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> expected{0, 1, 2, 3, 4, 5};
    expected.insert(expected.end(), c.nulls.begin(), c.nulls.end());
    EXPECT_EQ(ui::SkatTableView::GameComboEntries(c.hand, c.bid), expected) << c.hand << " " << c.bid;
  }
}

}  // namespace
}  // namespace ui_test
