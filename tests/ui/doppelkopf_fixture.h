// The Doppelkopf table window over a real Doppelkopf game with the built
// pictures of the four-player tables, and the steps a person takes at it:
// answering the questions, choosing the game, giving back the poverty's
// cards, playing cards and collecting tricks.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "brain/brain_types.h"
#include "doppelkopf/doppelkopf_game.h"
#include "game/card_game.h"
#include "host/dialog.h"
#include "host/headless/headless.h"
#include "host/messages.h"
#include "host/text.h"
#include "host/window.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "ui/doppelkopf_table_view.h"
#include "ui/doppelkopf_table_window.h"
#include "ui/skat_table_window.h"
#include "ui_fixture.h"

namespace ui_test {

using platform::DoppelkopfRules;
using platform::Preferences;

class DoppelkopfTableTest : public UiTest {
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
    DoppelkopfRules::SetDefaults(rules_.data());
    // The voices the table gives, with their speaker.
    ui::Services().playSound = [this](int sound, int person) { voices_.push_back({sound, person}); };
    // The person answers every box with its first button.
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
  void StartGame(uint32_t seed) {
    platform::SeedRandom(seed);
    game_.Start(&settings_, rules_.data(), false, true);
    const uint8_t seats[4] = {0, 1, 1, 1};
    game_.SetComputerSeats(seats);
  }
  void SetRule(int offset, int16_t value) { platform::StoreI16(rules_.data(), offset, value); }
  void SetRule32(int offset, int32_t value) { platform::StoreI32(rules_.data(), offset, value); }

  void OpenTable(int roomSize, bool restoring = false) {
    CloseTable();
    SetRoomSize(roomSize);
    window_ = ui::OpenDoppelkopfTableWindow(&game_, &settings_, main_, !restoring, restoring);
    ASSERT_NE(window_, 0u);
    view_ = ui::CurrentDoppelkopfTable();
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
    ASSERT_TRUE(Active(id)) << "item " << id << " is not active";
    host::headless::ClickItem(window_, id);
    Dispatch();
  }
  host::Point Center(const host::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  void Paint() {
    host::InvalidateRect(window_, nullptr, true);
    host::UpdateWindow(window_);
  }
  void Snapshot(const std::string& name) {
    Paint();
    host::SaveWindowPng(window_, SnapshotPath(name));
  }
  int RowCount() { return game_.RowCount(); }
  bool BoxShown(const std::string& text) {
    for (const std::string& t : boxTexts_)
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
  // Deals with a click on the empty table (phase 0) or "Neu Austeilen".
  void Deal() {
    if (view_->phase() == ui::kPhaseReady) {
      host::headless::Click(window_, {300, 100});
      Dispatch();
    } else {
      Press(ui::kItemFpNextGame);
    }
  }
  // The hand place (1..12) of the first card the person may play.
  int LegalPlace() {
    uint8_t hand[12] = {};
    game_.GetHand(hand, 0);
    for (int i = 0; i < 12; ++i)
      if (hand[i] != 0 && game_.Brain()->MayPlayCard(0, hand[i])) return i + 1;
    return 0;
  }
  // One step of trick play: collect the finished trick or play a card by
  // a double click on it.
  void PlayStep() {
    if (view_->continuePending()) {
      Press(ui::kItemFpContinue);
      return;
    }
    const int place = LegalPlace();
    ASSERT_GT(place, 0) << "the person holds no card to play";
    host::headless::DoubleClick(window_, Center(view_->cardRect(place - 1)));
    Dispatch();
  }
  void PlayToTheEnd() {
    for (int steps = 0; steps < 60 && view_->phase() == ui::kPhasePlaying; ++steps) {
      PlayStep();
      if (HasFailure()) return;
    }
    ASSERT_EQ(view_->phase(), ui::kPhaseGameOver)
        << "trick " << game_.TrickNumber() << " leader " << game_.TrickLeader() << " pending "
        << view_->continuePending() << " cards " << game_.PlayedCardOf(0) << "," << game_.PlayedCardOf(1) << ","
        << game_.PlayedCardOf(2) << "," << game_.PlayedCardOf(3) << " legal " << LegalPlace();
  }
  // "Gesund", then "Weiter" when it waits.
  void AnswerHealthy() {
    ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
    Press(ui::kItemFpHealthy);
    if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemFpEvaluate)) Press(ui::kItemFpEvaluate);
  }
  // Chooses the row of combo 117 with that choice code (and the suit) and
  // confirms it.
  void ChooseGame(int code, int suit = -1) {
    const host::WindowId combo = host::GetDialogItem(window_, ui::kItemFpGameCombo);
    int row = -1;
    for (int r = 0; r < 19; ++r)
      if (view_->gameChoiceCode(r) == code) row = r;
    ASSERT_GE(row, 0) << "no row for choice " << code;
    host::SetSelection(combo, row);
    host::headless::AcceptEntry(window_, ui::kItemFpGameCombo, row);
    Dispatch();
    if (suit >= 0) Press(ui::kItemFpSuitFirst + suit);
    Press(ui::kItemFpConfirm);
  }
  bool HandHas(int seat, brain::Card card) {
    for (brain::Card c : game_.Brain()->seats[seat].hand)
      if (c == card) return true;
    return false;
  }

  std::vector<uint8_t> rules_ = std::vector<uint8_t>(DoppelkopfRules::kSize, 0);
  doppelkopf::DoppelkopfGame game_;
  host::WindowId window_ = 0;
  ui::DoppelkopfTableViewWin* view_ = nullptr;
  std::vector<std::string> boxTexts_;
  std::vector<std::pair<int, int>> voices_;
  uint8_t savedRooms_ = 0;
};

}  // namespace ui_test
