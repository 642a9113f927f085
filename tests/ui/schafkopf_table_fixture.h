// The Schafkopf table window over a real Schafkopf game with the built
// pictures of the four-player tables, and the steps a person takes at it:
// answering the play question, naming a game in the combo box, calling an
// As, answering the solo question, playing cards and collecting tricks.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/dialog.h"
#include "host/draw.h"
#include "host/headless/headless.h"
#include "host/loop.h"
#include "host/menu.h"
#include "host/messages.h"
#include "host/text.h"
#include "host/window.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"
#include "ui/schafkopf_table/schafkopf_table_window.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui_fixture.h"

namespace ui_test {

using platform::Preferences;
using platform::SchafkopfRules;

class SchafkopfTableTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    pictures_ = std::make_unique<media::PictureSetWin>();
    pictures_->SetFourPlayerGame(true);
    pictures_->SetFolders({DataDir(), {}, {}, {}});
    ASSERT_TRUE(pictures_->LoadDeckLibraries(&settings_)) << "no picture library in " << DataDir();
    ASSERT_TRUE(pictures_->SelectDesign(0));
    platform::SetCardDesignCatalog(pictures_->Catalog());
    settings_.ReloadPictures();
    settings_.SetI16(Preferences::kRoomPictures, 1);
    settings_.SetI16(Preferences::kAutoContinue, 0);
    settings_.SetI16(Preferences::kPlayPauseTenths, 0);
    settings_.SetI16(Preferences::kOneClickPlay, 0);
    settings_.SetI16(Preferences::kAnimations, 0);
    settings_.SetI32(Preferences::kSound, 0);
    savedRooms_ = platform::RoomsMode;
    platform::RoomsMode = 0;
    SchafkopfRules::SetDefaults(rules_.data());
    platform::DoppelkopfRules::SetDefaults(doko_.data());
    if (backend_ != nullptr) backend_->SetMessageBoxHandler([this](const host::MessageBoxRequest& r) {
      boxTexts_.push_back(host::Cp1252ToUtf8(r.text));
      return r.buttons == host::Buttons::YesNo || r.buttons == host::Buttons::YesNoCancel ? host::Answer::Yes
                                                                                          : host::Answer::Ok;
    });
  }
  void TearDown() override {
    CloseTable();
    ui::Services() = ui::TableServices{};
    ui::WindowCommands() = ui::TableWindowCommands{};
    platform::RoomsMode = savedRooms_;
    UiTest::TearDown();
  }
  void SetRule(int offset, int16_t value) { platform::StoreI16(rules_.data(), offset, value); }
  void SetRule32(int offset, int32_t value) { platform::StoreI32(rules_.data(), offset, value); }
  void StartGame(uint32_t seed) {
    game_ = std::make_unique<schafkopf::SchafkopfGame>();
    platform::SeedRandom(seed);
    game_->Start(&settings_, rules_.data(), doko_.data(), false);
    const uint8_t seats[4] = {0, 1, 1, 1};
    game_->SetComputerSeats(seats);
  }
  void OpenTable(int roomSize, bool restoring = false) {
    CloseTable();
    SetRoomSize(roomSize);
    window_ = ui::OpenSchafkopfTableWindow(game_.get(), &settings_, main_, !restoring, restoring);
    ASSERT_NE(window_, 0u);
    view_ = ui::CurrentSchafkopfTable();
    ASSERT_NE(view_, nullptr);
    Dispatch();
  }
  void CloseTable() {
    if (window_ != 0 && host::IsWindow(window_)) {
      host::DestroyWindow(window_);
      ui::WindowController* view = ui::WindowObjectTable[ui::kSlotTable];
      ui::WindowObjectTable[ui::kSlotTable] = nullptr;
      ui::WindowTable[ui::kSlotTable] = 0;
      delete view;
    }
    ui::TableWindow = 0;
    window_ = 0;
    view_ = nullptr;
  }
  void Dispatch() { host::headless::DispatchPending(); }
  bool Active(int id) { return host::IsItemVisible(window_, id) && host::IsItemEnabled(window_, id); }
  void Press(int id) {
    ASSERT_TRUE(Active(id)) << "item " << id << " is not active (phase " << int(view_->phase()) << ", state "
                            << State() << ")";
    host::headless::ClickItem(window_, id);
    Dispatch();
  }
  void Paint() {
    host::InvalidateRect(window_, nullptr, true);
    host::UpdateWindow(window_);
  }
  void Snapshot(const std::string& name) {
    Paint();
    host::SaveWindowPng(window_, SnapshotPath(name));
  }
  void Deal() {
    host::headless::Click(window_, {300, 100});
    Dispatch();
  }
  int State() { return game_ != nullptr ? game_->stateWord : -1; }
  int Phase() { return view_ != nullptr ? view_->phase() : -1; }
  uint32_t Kind() { return game_->Brain()->Game().kind; }
  uint32_t MaskedKind() { return Kind() & schafkopf::kKindMask; }
  // The row of the combo box with that game code, or -1.
  int RowOf(int code) {
    // The codes behind the combo's rows stay from an earlier filling.
    const int rows = host::EntryCount(host::GetDialogItem(window_, ui::kItemSkGameCombo));
    for (int r = 0; r < rows; ++r)
      if (view_->gameChoiceCode(r) == code) return r;
    return -1;
  }
  void ChooseGame(int code, int suit = -1) {
    const int row = RowOf(code);
    ASSERT_GE(row, 0) << "no row for game " << code;
    host::SetSelection(host::GetDialogItem(window_, ui::kItemSkGameCombo), row);
    host::headless::AcceptEntry(window_, ui::kItemSkGameCombo, row);
    Dispatch();
    if (suit >= 0) Press(ui::kItemSkSuitFirst + suit);
    Press(ui::kItemSkConfirm);
  }
  // The first suit whose radio button is enabled, or -1.
  int FirstActiveSuit() {
    for (int i = 0; i < 4; ++i)
      if (Active(ui::kItemSkSuitFirst + i)) return i;
    return -1;
  }
  int LegalPlace() {
    uint8_t hand[12] = {};
    game_->GetHand(hand, 0);
    for (int i = 0; i < 8; ++i)
      if (hand[i] != 0 && game_->Brain()->MayPlayCard(0, hand[i])) return i + 1;
    return 0;
  }
  // One step of trick play: the finished trick collected, or a legal card
  // of the person's played by a double click.
  void PlayStep() {
    if (view_->continuePending()) {
      Press(ui::kItemFpContinue);
      return;
    }
    const int place = LegalPlace();
    ASSERT_GT(place, 0) << "the person holds no card to play";
    const host::Rect r = view_->cardRect(place - 1);
    host::headless::DoubleClick(window_, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    Dispatch();
  }
  void PlayToTheEnd() {
    for (int steps = 0; steps < 40 && view_->phase() == ui::kPhasePlaying; ++steps) {
      PlayStep();
      if (HasFailure()) return;
    }
    ASSERT_EQ(view_->phase(), ui::kPhaseGameOver) << "trick " << game_->TrickNumber();
  }
  // The person's answers while the table asks: "Weiter" to the play
  // question, "Nein" to the solo question, giving up in the game choice,
  // the first callable As, and continue after each round; returns once the
  // cards are played or the deal is over.
  void AnswerPassing() {
    for (int guard = 0; guard < 12 && (Phase() == ui::kPhaseBidding || Phase() == ui::kPhaseDeclaring); ++guard) {
      if (Active(ui::kItemSkPass)) Press(ui::kItemSkPass);
      else if (Active(ui::kItemSkSoloNo)) Press(ui::kItemSkSoloNo);
      else if (Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
      else if (Active(ui::kItemSkSoloDone)) Press(ui::kItemSkSoloDone);
      else if (Active(ui::kItemSkGiveUpBid)) Press(ui::kItemSkGiveUpBid);
      else if (State() == schafkopf::kBidNameGame && FirstActiveSuit() >= 0) {
        Press(ui::kItemSkSuitFirst + FirstActiveSuit());
        Press(ui::kItemSkConfirm);
      } else if (Active(ui::kItemSkNoPartner)) Press(ui::kItemSkNoPartner);
      else if (Active(ui::kItemSkConfirm)) ChooseGame(15, 0);
      else FAIL() << "no answer at phase " << Phase() << " state " << State();
      if (HasFailure()) return;
    }
  }
  // Opens tables with new seeds until the person, saying "Ich spiele", is
  // the only seat that wants to play and may name any game.
  void DealUntilAloneToName(bool mustCall, int roomSize = ui::kRoomMedium, uint32_t firstSeed = 1) {
    for (uint32_t seed = firstSeed; seed < firstSeed + 300; ++seed) {
      StartGame(seed);
      OpenTable(roomSize);
      Deal();
      ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
      if (!Active(ui::kItemSkPlay)) continue;
      Press(ui::kItemSkPlay);
      if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
      if (view_->phase() != ui::kPhaseDeclaring || State() != schafkopf::kBidAskLocalGameAlone) continue;
      if (mustCall && RowOf(2) < 0) continue;
      return;
    }
    FAIL() << "no deal in which the person alone wants to play";
  }
  // The seats' values of the last booked row sum to zero; `rows` rows are
  // booked.
  void ExpectBookedRow(int rows = 1) {
    ASSERT_EQ(game_->RowCount(), rows);
    const uint8_t* row = game_->Row(rows - 1);
    int sum = 0;
    for (int s = 0; s < 4; ++s) sum += platform::LoadI16(row, doppelkopf::score_list::kValues + 2 * s);
    EXPECT_EQ(sum, 0);
    EXPECT_TRUE(Active(ui::kItemFpNextGame));
  }
  int BookedValue(int seat, int row = -1) {
    if (row < 0) row = game_->RowCount() - 1;
    return platform::LoadI16(game_->Row(row), doppelkopf::score_list::kValues + 2 * seat);
  }
  bool ResultSays(const std::string& text) {
    for (const std::string& line : view_->resultLines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::string ResultText() {
    std::string all;
    for (const std::string& line : view_->resultLines()) all += line + " | ";
    return all;
  }
  bool BoxSaid(const std::string& text) {
    for (const std::string& t : boxTexts_)
      if (t.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<uint8_t> rules_ = std::vector<uint8_t>(SchafkopfRules::kSize, 0);
  std::vector<uint8_t> doko_ = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  std::unique_ptr<schafkopf::SchafkopfGame> game_;
  host::WindowId window_ = 0;
  ui::SchafkopfTableViewWin* view_ = nullptr;
  std::vector<std::string> boxTexts_;
  uint8_t savedRooms_ = 0;
};

}  // namespace ui_test
