// "Manuelle Kartenverteilung" at the Doppelkopf and the Schafkopf table
// inside the whole program: opened through the table's menu in the
// learning room, the deal laid out by clicks in the dialog, taken over by
// "OK" and played at the table to its result; an incomplete deal refused
// with its message, a deck that does not hold the game's cards not
// offered, and the menu item only where a deal may be laid out.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "four_player_program_fixture.h"
#include "brain/card.h"
#include "brain/trick_brain.h"
#include "doppelkopf/doppelkopf_game.h"
#include "frame/doppelkopf_link.h"
#include "frame/media_objects.h"
#include "frame/program.h"
#include "frame/schafkopf_link.h"
#include "host/dialog.h"
#include "host/headless/headless.h"
#include "host/menu.h"
#include "host/messages.h"
#include "host/window.h"
#include "media/picture_set.h"
#include "host/text.h"
#include "platform/core/byte_record.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/doppelkopf_table/doppelkopf_table_view.h"
#include "ui/doppelkopf_table/doppelkopf_table_window.h"
#include "ui/info_windows/manual_deal.h"
#include "ui/rooms/reception_panel.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"
#include "ui/schafkopf_table/schafkopf_table_window.h"
#include "ui/skat_table/skat_table_window.h"

namespace ui_test {
namespace {

using platform::Preferences;

constexpr const char* kIncomplete = "Tut mir leid! Sie müssen erst alle Karten verteilen!";

class ManualDealInProgram : public FourPlayerProgramTest {
 protected:
  using Step = std::function<void(host::WindowId)>;

  void MoreSettings(Preferences& s) override {
    s.SetPlayerName(0, "Anna");
    s.SetPlayerName(1, "Bert");
    s.SetPlayerName(2, "Carla");
    s.SetPlayerName(3, "Dora");
  }
  void SetUp() override {
    FourPlayerProgramTest::SetUp();
    backend().SetMessageBoxHandler([this](const host::MessageBoxRequest& r) {
      boxes_.push_back(host::Cp1252ToUtf8(r.text));
      return r.buttons == host::Buttons::YesNo || r.buttons == host::Buttons::YesNoCancel ? host::Answer::Yes
                                                                                          : host::Answer::Ok;
    });
    // The person's hand in the modal dialog: a step of the script every
    // 50 ms while the dialog is open (the program's timer keeps the loop
    // from ever running idle).
    host::WindowClass c;
    c.name = "ManualDealPerson";
    c.proc = [](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
      if (m == host::kMsgTimer && current_ != nullptr) current_->NextStep();
      return host::DefaultWindowProc(w, m, wp, lp);
    };
    host::RegisterClass(c);
    person_ = host::CreateWindow("ManualDealPerson", "", 0, host::Rect::FromSize(0, 0, 10, 10));
    current_ = this;
    host::SetTimer(person_, 1, 50);
  }
  void TearDown() override {
    current_ = nullptr;
    if (person_ != 0 && host::IsWindow(person_)) host::DestroyWindow(person_);
    FourPlayerProgramTest::TearDown();
  }
  std::string TableState() override { return " (phase " + std::to_string(int(view()->phase())) + ")"; }
  ui::FourPlayerTableView* view() { return dynamic_cast<ui::FourPlayerTableView*>(ui::WindowObjectTable[ui::kSlotTable]); }
  doppelkopf::FourPlayerGame& game() { return *view()->tableGame(); }
  brain::CardBrain& brain() { return *game().CoreBrain(); }
  // At the reception: the card game ticked (268 Doppelkopf, 269 Schafkopf),
  // the learning room entered.
  void EnterLearningRoom(int gameItem) { EnterLearningRoomAsThePerson(gameItem); }
  void Deal() {
    host::headless::Click(table(), {300, 100});
    Dispatch();
    ASSERT_EQ(view()->phase(), ui::kPhaseBidding);
  }
  bool MenuEnabled(int id) {
    frame::UpdateMenus();
    return host::IsMenuItemEnabled(ui::MainMenu, id);
  }
  // The distribution through the table's menu, with the script's steps.
  void OpenDistribution(std::vector<Step> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    ASSERT_TRUE(host::headless::ChooseMenu(ui::MainWindow, ui::kCmdFpManualDeal)) << "menu 1406 is disabled";
    Dispatch();
    EXPECT_EQ(next_, steps_.size()) << "the dialog closed before the script's end";
    EXPECT_EQ(ui::WindowTable[ui::kSlotManualDeal], 0u);
    EXPECT_EQ(ui::WindowObjectTable[ui::kSlotManualDeal], nullptr);
  }
  static ui::FourPlayerManualDealView* Distribution() {
    return dynamic_cast<ui::FourPlayerManualDealView*>(ui::WindowObjectTable[ui::kSlotManualDeal]);
  }
  static host::Point Centre(const host::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  static Step PressItem(int id) {
    return [id](host::WindowId d) { host::headless::ClickItem(d, id); };
  }
  static Step DoubleClickPool(int i) {
    return [i](host::WindowId d) { host::headless::DoubleClick(d, Centre(Distribution()->poolRect(i))); };
  }
  static Step DoubleClickPlace(int i) {
    return [i](host::WindowId d) { host::headless::DoubleClick(d, Centre(Distribution()->placeRect(i))); };
  }
  static Step ChooseLeader(int seat) {
    return [seat](host::WindowId d) { host::headless::AcceptEntry(d, ui::kDealLeaderList, seat); };
  }
  // "Reset", then the pool suit by suit, each suit's cards in pool order:
  // the places fill in deck order, so seat s gets the cards of suit s.
  static void LayOutBySuits(std::vector<Step>& steps, int perSuit) {
    steps.push_back(PressItem(ui::kDealReset));
    for (int suit = 0; suit < 4; ++suit) {
      steps.push_back(PressItem(ui::kDealKaro + suit));
      for (int k = 0; k < perSuit; ++k) steps.push_back(DoubleClickPool(suit * perSuit + k));
    }
  }
  // The seat's cards as the computer player holds them, sorted.
  std::vector<int> Hand(int seat) {
    std::vector<int> out;
    for (brain::Card c : brain().seats[seat].hand)
      if (c != 0) out.push_back(c);
    std::sort(out.begin(), out.end());
    return out;
  }
  // Each hand's cards of the game's deck, packed as the distribution shows them.
  std::vector<int> PackedDeck(int perHand) {
    std::vector<int> out;
    for (int s = 0; s < 4; ++s) {
      int held = 0;
      for (int i = 0; i < 12; ++i)
        if (game().deck[12 * s + i] != 0) {
          out.push_back(game().deck[12 * s + i]);
          ++held;
        }
      EXPECT_EQ(held, perHand) << "seat " << s;
    }
    return out;
  }
  bool SawBox(const std::string& text) const {
    return std::find(boxes_.begin(), boxes_.end(), text) != boxes_.end();
  }

  std::vector<std::string> boxes_;

  // The person's answer to the questions of the deal.
  virtual void Answer() = 0;
  // Trick play: the finished trick collected, or the first card the person
  // may play double-clicked.
  void PlayCard() {
    if (view()->continuePending()) {
      Press(ui::kItemFpContinue);
      return;
    }
    uint8_t hand[12] = {};
    game().GetHand(hand, 0);
    auto* rules = dynamic_cast<brain::TrickBrain*>(&brain());
    ASSERT_NE(rules, nullptr);
    int place = -1;
    for (int i = 0; i < 12 && place < 0; ++i)
      if (hand[i] != 0 && rules->MayPlayCard(0, hand[i])) place = i;
    ASSERT_GE(place, 0) << "the person holds no card to play";
    host::headless::DoubleClick(table(), Centre(view()->cardRect(place)));
    Dispatch();
  }
  void PlayToTheEnd() {
    for (int i = 0; i < 300 && view()->phase() != ui::kPhaseGameOver && !HasFailure(); ++i) {
      if (view()->phase() == ui::kPhasePlaying) PlayCard();
      else Answer();
    }
    ASSERT_EQ(view()->phase(), ui::kPhaseGameOver);
  }

 private:
  void NextStep() {
    const host::WindowId d = ui::WindowTable[ui::kSlotManualDeal];
    if (d == 0) return;
    if (next_ < steps_.size()) {
      steps_[next_++](d);
    } else {
      ADD_FAILURE() << "the dialog is still open after the script";
      host::headless::ClickItem(d, ui::kDealCancel);
    }
  }
  static inline ManualDealInProgram* current_ = nullptr;
  host::WindowId person_ = 0;
  std::vector<Step> steps_;
  size_t next_ = 0;
};

// ---- Doppelkopf ----------------------------------------------------------------

class DoppelkopfManualDeal : public ManualDealInProgram {
 protected:
  doppelkopf::DoppelkopfGame& doko() { return *frame::ProgramDoppelkopfGame(); }
  // A person who is healthy and says no to every question.
  void Answer() override {
    switch (view()->phase()) {
      case ui::kPhaseBidding: Press(Active(ui::kItemFpHealthy) ? ui::kItemFpHealthy : ui::kItemFpEvaluate); break;
      case ui::kPhaseDeclaring: Press(Active(ui::kItemFpNo) ? ui::kItemFpNo : ui::kItemFpEvaluate2); break;
      default: FAIL() << "phase " << int(view()->phase());
    }
  }
};

TEST_F(DoppelkopfManualDeal, ADealLaidOutByClicksIsPlayedAtTheTable) {
  EnterLearningRoom(268);
  EXPECT_FALSE(MenuEnabled(ui::kCmdFpManualDeal)) << "before the deal";
  Deal();
  EXPECT_TRUE(MenuEnabled(ui::kCmdFpManualDeal)) << "while the reservations are asked";
  const std::vector<int> dealt = PackedDeck(12);
  std::vector<Step> steps;
  steps.push_back([&](host::WindowId d) {
    EXPECT_EQ(host::GetWindowText(d), "Manuelle Kartenverteilung");
    ui::FourPlayerManualDealView* v = Distribution();
    ASSERT_NE(v, nullptr);
    EXPECT_NE(dynamic_cast<ui::DoppelkopfManualDealView*>(v), nullptr);
    EXPECT_EQ(v->cardCount(), 48);
    EXPECT_FALSE(v->wideLayout());
    // The deal in play on the places, the pool empty, the first leader
    // the seat after the dealer.
    for (int i = 0; i < 48; ++i) {
      EXPECT_EQ(v->place(i), dealt[size_t(i)]) << i;
      EXPECT_EQ(v->pool(i), 0) << i;
    }
    EXPECT_EQ(host::GetSelection(host::GetDialogItem(d, ui::kDealLeaderList)), doko().SeatAfterDealer());
    EXPECT_EQ(host::EntryCount(host::GetDialogItem(d, ui::kDealLeaderList)), 4);
  });
  LayOutBySuits(steps, 12);
  steps.push_back([](host::WindowId) {
    ui::FourPlayerManualDealView* v = Distribution();
    EXPECT_TRUE(v->AllDealt());
    // Seat 0 holds the Karo from the nine to the ace twice, seat 3 the Kreuz.
    EXPECT_EQ(v->place(0), brain::MakeCard(brain::kKaro, 3));
    EXPECT_EQ(v->place(6), brain::MakeCard(brain::kKaro, 3));
    EXPECT_EQ(v->place(47), brain::MakeCard(brain::kKreuz, 8));
  });
  steps.push_back(ChooseLeader(2));
  steps.push_back(PressItem(ui::kDealOk));
  OpenDistribution(steps);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  // The table deals the laid-out cards again, with the seat before the
  // chosen first leader as the dealer, and asks for the reservations.
  ASSERT_EQ(view()->phase(), ui::kPhaseBidding);
  int dealer = -1;
  game().GetDealer(dealer);
  EXPECT_EQ(dealer, 1);
  EXPECT_EQ(brain().leader, 2);
  for (int s = 0; s < 4; ++s) {
    std::vector<int> suit;
    for (int k = 0; k < 12; ++k) suit.push_back(brain::MakeCard(s, 3 + k % 6));
    std::sort(suit.begin(), suit.end());
    EXPECT_EQ(Hand(s), suit) << "seat " << s;
  }
  EXPECT_TRUE(Active(ui::kItemFpHealthy));
  PlayToTheEnd();
  ASSERT_EQ(game().RowCount(), 1);
  EXPECT_EQ(platform::LoadI16(game().Row(0), doppelkopf::score_list::kDealer), 1);
  // Once the game is over the deal is no longer laid out by hand.
  EXPECT_FALSE(MenuEnabled(ui::kCmdFpManualDeal));
}

TEST_F(DoppelkopfManualDeal, AnIncompleteDealIsRefusedAndTheDealInPlayStays) {
  EnterLearningRoom(268);
  Deal();
  const std::vector<int> hand = Hand(0);
  uint8_t saved[48];
  std::memcpy(saved, game().savedDeck, sizeof saved);
  int dealer = -1;
  game().GetDealer(dealer);
  // One card of the person's hand back into the pool, then "OK".
  OpenDistribution({DoubleClickPlace(0),
                    [](host::WindowId) {
                      EXPECT_FALSE(Distribution()->AllDealt());
                      EXPECT_NE(Distribution()->pool(0), 0);
                    },
                    PressItem(ui::kDealOk)});
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], kIncomplete);
  EXPECT_EQ(std::memcmp(saved, game().savedDeck, sizeof saved), 0);
  int after = -1;
  game().GetDealer(after);
  EXPECT_EQ(after, dealer);
  EXPECT_EQ(Hand(0), hand);
  EXPECT_EQ(view()->phase(), ui::kPhaseBidding);
  // "Reset" and "OK": refused all the same.
  boxes_.clear();
  OpenDistribution({PressItem(ui::kDealReset), PressItem(ui::kDealOk)});
  EXPECT_TRUE(SawBox(kIncomplete));
  EXPECT_EQ(std::memcmp(saved, game().savedDeck, sizeof saved), 0);
}

TEST_F(DoppelkopfManualDeal, WithoutNinesFortyCardsAreLaidOut) {
  platform::StoreI16(doko().RulesBytes(), platform::DoppelkopfRules::kWithoutNines, 1);
  EnterLearningRoom(268);
  Deal();
  const std::vector<int> dealt = PackedDeck(10);
  std::vector<Step> steps;
  steps.push_back([&](host::WindowId) {
    ui::FourPlayerManualDealView* v = Distribution();
    ASSERT_EQ(v->cardCount(), 40);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(v->place(i), dealt[size_t(i)]) << i;
  });
  steps.push_back(PressItem(ui::kDealReset));
  steps.push_back([](host::WindowId) {
    // Two of each card from the ten to the ace; no nine.
    int copies[33] = {};
    for (int i = 0; i < 40; ++i) ++copies[Distribution()->pool(i)];
    for (int c = 1; c <= 32; ++c) EXPECT_EQ(copies[c], brain::Position(brain::Card(c)) >= 4 ? 2 : 0) << c;
  });
  LayOutBySuits(steps, 10);
  steps.push_back(ChooseLeader(0));
  steps.push_back(PressItem(ui::kDealOk));
  OpenDistribution(steps);
  EXPECT_TRUE(boxes_.empty());
  int dealer = -1;
  game().GetDealer(dealer);
  EXPECT_EQ(dealer, 3);
  for (int s = 0; s < 4; ++s) {
    std::vector<int> suit;
    for (int k = 0; k < 10; ++k) suit.push_back(brain::MakeCard(s, 4 + k % 5));
    std::sort(suit.begin(), suit.end());
    EXPECT_EQ(Hand(s), suit) << "seat " << s;
  }
  PlayToTheEnd();
  EXPECT_EQ(game().RowCount(), 1);
}

// The item is open while the reservations are asked, in the learning room
// or outside the rooms; never in another room, nor at a table that plays
// a competition's deals (the deal is the competition's).
TEST_F(DoppelkopfManualDeal, TheMenuItemOpensOnlyWhereTheDealMayBeLaidOut) {
  EnterLearningRoom(268);
  Deal();
  struct Case {
    uint8_t rooms;
    int room;
    uint8_t competitionDeals;
    bool open;
  };
  const uint8_t rooms = platform::RoomsMode;
  for (const Case& c : {Case{1, 1, 0, true}, Case{1, 2, 0, false}, Case{1, 6, 0, false}, Case{0, 2, 0, true},
                        Case{0, 1, 1, false}, Case{1, 1, 1, false}}) {
    platform::RoomsMode = c.rooms;
    view()->SetRoom(c.room);
    game().playsDeliveredDeals = c.competitionDeals;
    EXPECT_EQ(MenuEnabled(ui::kCmdFpManualDeal), c.open)
        << "rooms " << int(c.rooms) << ", room " << c.room << ", competition " << int(c.competitionDeals);
    // The command itself is refused where the item is grey.
    if (!c.open) {
      frame::DoMenuCommand(ui::MainWindow, ui::kCmdFpManualDeal, 0);
      Dispatch();
      EXPECT_EQ(ui::WindowTable[ui::kSlotManualDeal], 0u);
    }
  }
  platform::RoomsMode = rooms;
  view()->SetRoom(1);
  game().playsDeliveredDeals = 0;
}

// A deck that does not hold the game's cards (here one card three times)
// is not offered on the places: the whole deck lies in the pool, and "OK"
// is refused until it is laid out.
TEST_F(DoppelkopfManualDeal, ADeckThatDoesNotHoldTheGamesCardsIsNotOffered) {
  EnterLearningRoom(268);
  Deal();
  int other = 1;
  while (game().deck[other] == game().deck[0]) ++other;
  game().deck[other] = game().deck[0];
  OpenDistribution({[](host::WindowId) {
                      ui::FourPlayerManualDealView* v = Distribution();
                      for (int i = 0; i < 48; ++i) EXPECT_EQ(v->place(i), 0) << i;
                      int copies[33] = {};
                      for (int i = 0; i < 48; ++i) ++copies[v->pool(i)];
                      for (int c = 1; c <= 32; ++c)
                        EXPECT_EQ(copies[c], brain::Position(brain::Card(c)) >= 3 ? 2 : 0) << c;
                    },
                    PressItem(ui::kDealOk)});
  EXPECT_TRUE(SawBox(kIncomplete));
}

// ---- Schafkopf ----------------------------------------------------------------

class SchafkopfManualDeal : public ManualDealInProgram {
 protected:
  schafkopf::SchafkopfGame& schaf() { return *frame::ProgramSchafkopfGame(); }
  // A person who passes every question and calls the first callable As.
  void Answer() override {
    const int state = schaf().stateWord;
    if (view()->phase() == ui::kPhaseBidding) {
      Press(Active(ui::kItemSkPass) ? ui::kItemSkPass : ui::kItemSkRoundDone);
      return;
    }
    ASSERT_EQ(view()->phase(), ui::kPhaseDeclaring);
    if (state == schafkopf::kBidNameGame) {
      for (int i = 0; i < 4; ++i)
        if (Active(ui::kItemSkSuitFirst + i)) {
          Press(ui::kItemSkSuitFirst + i);
          break;
        }
      Press(ui::kItemSkConfirm);
      return;
    }
    for (int id : {int(ui::kItemSkSoloNo), int(ui::kItemSkRoundDone), int(ui::kItemSkSoloDone),
                   int(ui::kItemSkGiveUpBid), int(ui::kItemSkNoPartner), int(ui::kItemSkConfirm)})
      if (Active(id)) {
        Press(id);
        return;
      }
    FAIL() << "no answer in state " << state;
  }
};

TEST_F(SchafkopfManualDeal, ADealLaidOutByClicksIsPlayedAtTheTable) {
  EnterLearningRoom(269);
  EXPECT_FALSE(MenuEnabled(ui::kCmdFpManualDeal));
  Deal();
  EXPECT_TRUE(MenuEnabled(ui::kCmdFpManualDeal));
  const std::vector<int> dealt = PackedDeck(8);
  std::vector<Step> steps;
  steps.push_back([&](host::WindowId d) {
    ui::FourPlayerManualDealView* v = Distribution();
    ASSERT_NE(dynamic_cast<ui::SchafkopfManualDealView*>(v), nullptr);
    EXPECT_EQ(v->cardCount(), 32);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(v->place(i), dealt[size_t(i)]) << i;
    EXPECT_EQ(host::EntryCount(host::GetDialogItem(d, ui::kDealLeaderList)), 4);
  });
  LayOutBySuits(steps, 8);
  // A card moved from one hand to another empty place and back: the
  // places keep the deck order.
  steps.push_back(DoubleClickPlace(9));
  steps.push_back([](host::WindowId) {
    EXPECT_EQ(Distribution()->place(9), 0);
    EXPECT_EQ(Distribution()->pool(0), 10);
  });
  // The pool shows one suit at a time: the card lies among the Schellen.
  steps.push_back(PressItem(ui::kDealKaro));
  steps.push_back(DoubleClickPool(0));
  steps.push_back(ChooseLeader(1));
  steps.push_back(PressItem(ui::kDealOk));
  OpenDistribution(steps);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  // The table stays open and deals the laid-out cards.
  ASSERT_NE(table(), 0u);
  ASSERT_NE(view(), nullptr);
  ASSERT_EQ(view()->phase(), ui::kPhaseBidding);
  int dealer = -1;
  game().GetDealer(dealer);
  EXPECT_EQ(dealer, 0);
  EXPECT_EQ(brain().leader, 1);
  for (int s = 0; s < 4; ++s) {
    std::vector<int> suit;
    for (int k = 1; k <= 8; ++k) suit.push_back(brain::MakeCard(s, k));
    EXPECT_EQ(Hand(s), suit) << "seat " << s;
  }
  PlayToTheEnd();
  EXPECT_EQ(game().RowCount(), 1);
  EXPECT_FALSE(MenuEnabled(ui::kCmdFpManualDeal));
}

// Under the USA rules the deal may still be laid out in the first trick;
// under the called ace only while the players are asked.
TEST_F(SchafkopfManualDeal, UnderTheUsaRulesTheItemStaysOpenInTheFirstTrick) {
  for (int ruleSet : {1, 2}) {
    SCOPED_TRACE(ruleSet == 1 ? "USA rules" : "called ace");
    platform::StoreI16(schaf().SchafRulesBytes(), platform::SchafkopfRules::kRuleSet, int16_t(ruleSet));
    if (view() == nullptr || view()->phase() == ui::kPhaseReception) EnterLearningRoom(269);
    bool reached = false;
    for (int deal = 0; deal < 30 && !reached && !HasFailure(); ++deal) {
      if (view()->phase() == ui::kPhaseGameOver) Press(ui::kItemFpNextGame);
      else Deal();
      for (int i = 0; i < 40 && view()->phase() != ui::kPhasePlaying && view()->phase() != ui::kPhaseGameOver &&
                      !HasFailure();
           ++i)
        Answer();
      reached = view()->phase() == ui::kPhasePlaying;
      if (!reached) continue;
      EXPECT_EQ(schaf().TrickNumber(), 1);
      EXPECT_EQ(MenuEnabled(ui::kCmdFpManualDeal), ruleSet == 1);
      // Once the first trick is over the deal stays as it is.
      while (schaf().TrickNumber() == 1 && view()->phase() == ui::kPhasePlaying && !HasFailure()) PlayCard();
      EXPECT_FALSE(MenuEnabled(ui::kCmdFpManualDeal));
      PlayToTheEnd();
    }
    ASSERT_TRUE(reached) << "no deal was played";
  }
}

// The suit buttons name the suits of the design on the table: the German
// deck's "Schellen" to "Eicheln", a French deck's "Karo" to "Kreuz" (the
// distribution of both games shares them).
TEST_F(SchafkopfManualDeal, TheSuitButtonsNameTheSuitsOfTheDeckOnTheTable) {
  const std::array<std::string, 4> french = {"Karo", "Herz", "Pik", "Kreuz"};
  const std::array<std::string, 4> german = {"Schellen", "Rot", "Grün", "Eicheln"};
  media::PictureSetWin* designs = frame::PictureSet;
  ASSERT_NE(designs, nullptr);
  int germanDesign = -1;
  int frenchDesign = -1;
  for (int i = 0; i < designs->DesignCount(); ++i) {
    ASSERT_TRUE(designs->SelectDesign(i));
    (designs->HasGermanSuits() ? germanDesign : frenchDesign) = i;
  }
  ASSERT_GE(germanDesign, 0);
  ASSERT_GE(frenchDesign, 0);
  EnterLearningRoom(269);
  Deal();
  for (bool germanDeck : {true, false}) {
    SCOPED_TRACE(germanDeck ? "German deck" : "French deck");
    // The design chosen as the display settings' OK chooses it.
    ASSERT_TRUE(designs->SelectDesign(germanDeck ? germanDesign : frenchDesign));
    std::array<std::string, 4> shown;
    OpenDistribution({[&](host::WindowId d) {
                        for (int s = 0; s < 4; ++s) shown[size_t(s)] = host::Cp1252ToUtf8(host::GetItemText(d, ui::kDealKaro + s));
                      },
                      PressItem(ui::kDealCancel)});
    EXPECT_EQ(shown, germanDeck ? german : french);
  }
}

TEST_F(SchafkopfManualDeal, AnIncompleteDealIsRefused) {
  EnterLearningRoom(269);
  Deal();
  uint8_t saved[48];
  std::memcpy(saved, game().savedDeck, sizeof saved);
  const std::vector<int> hand = Hand(2);
  OpenDistribution({DoubleClickPlace(17), PressItem(ui::kDealOk)});
  EXPECT_TRUE(SawBox(kIncomplete));
  EXPECT_EQ(std::memcmp(saved, game().savedDeck, sizeof saved), 0);
  EXPECT_EQ(Hand(2), hand);
  EXPECT_EQ(view()->phase(), ui::kPhaseBidding);
}

}  // namespace
}  // namespace ui_test
