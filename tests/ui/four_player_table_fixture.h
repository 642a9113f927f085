// The table-window fixture of both four-player games, over the game kind:
// FourPlayerTableBase sets up what every four-player table test needs
// (the competition tests at the table use it alone, as they switch the
// game kind), FourPlayerTableTest adds the table of one game with its rules
// record at its defaults and the steps a person takes at either table:
// pressing items, playing the first legal card by a double click and
// collecting tricks up to the end of the game. Each game's fixture
// (doppelkopf_fixture.h, schafkopf_table_fixture.h) adds its game and the
// steps of its own rounds.
#pragma once

#include <QImage>

#include <string>
#include <utility>
#include <vector>

#include "host/dialog.h"
#include "host/headless/headless.h"
#include "host/messages.h"
#include "host/text.h"
#include "host/window.h"
#include "platform/core/byte_record.h"
#include "platform/core/globals.h"
#include "platform/resources.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui_fixture.h"

namespace ui_test {

// The control panels' pictures (1506 questions, 1507 game choice) have a
// gold frame round their felt: the felt's columns [left, right) along the
// picture's row `y` (both in panel coordinates); {-1, -1} without a frame.
inline std::pair<int, int> PanelFelt(int pictureId, int y) {
  platform::Picture* picture = platform::GetPicture(int16_t(pictureId));
  if (picture == nullptr) return {-1, -1};
  const QImage image = picture->image;
  platform::ReleaseResource(picture, 2);
  if (y < 0 || y >= image.height()) return {-1, -1};
  const auto gold = [&](int x) {
    const QRgb c = image.pixel(x, y);
    return qRed(c) > 170 && qGreen(c) > 130 && qBlue(c) < 120;
  };
  const int half = image.width() / 2;
  int left = 0;
  while (left < half && !gold(left)) ++left;
  while (left < half && gold(left)) ++left;
  int right = image.width() - 1;
  while (right > half && !gold(right)) --right;
  while (right > half && gold(right)) --right;
  if (left >= half || right <= half) return {-1, -1};
  return {left, right + 1};
}

// An item of a control panel stands on the felt, clear of its gold frame
// on either side.
inline void ExpectOnTheFelt(host::WindowId window, int id, const host::Rect& panel, int pictureId) {
  if (!host::IsItemVisible(window, id)) return;
  const host::Rect r = host::GetItemRect(window, id);
  const auto [left, right] = PanelFelt(pictureId, (r.top + r.bottom) / 2 - panel.top);
  ASSERT_GT(left, 0) << "no felt frame in picture " << pictureId << " beside item " << id;
  EXPECT_TRUE(r.left >= panel.left + left + 2 && r.right <= panel.left + right - 2)
      << "item " << id << " (" << r.left << ".." << r.right << ") on the frame of the felt "
      << panel.left + left << ".." << panel.left + right;
}

// What every four-player table-window test sets up, whichever game the
// table plays: the built pictures of the four-player tables, the settings
// that keep a deal free of pauses, sounds and animations, outside rooms
// mode, the person who answers every box with its first button (the texts
// kept in boxTexts_), and closing the table window again.
class FourPlayerTableBase : public UiTest {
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
    settings_.SetI16(platform::Preferences::kRoomPictures, 1);
    settings_.SetI16(platform::Preferences::kAutoContinue, 0);
    settings_.SetI16(platform::Preferences::kPlayPauseTenths, 0);
    settings_.SetI16(platform::Preferences::kOneClickPlay, 0);
    settings_.SetI16(platform::Preferences::kAnimations, 0);
    settings_.SetI32(platform::Preferences::kSound, 0);
    savedRooms_ = platform::RoomsMode;
    platform::RoomsMode = 0;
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
  // Forgets the view of a closed table.
  virtual void ForgetView() {}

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
    ForgetView();
  }
  void Dispatch() { host::headless::DispatchPending(); }
  bool Active(int id) { return host::IsItemVisible(window_, id) && host::IsItemEnabled(window_, id); }
  host::Point Center(const host::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  void Paint() {
    host::InvalidateRect(window_, nullptr, true);
    host::UpdateWindow(window_);
  }
  void Snapshot(const std::string& name) {
    Paint();
    host::SaveWindowPng(window_, SnapshotPath(name));
  }
  bool BoxShown(const std::string& text) {
    for (const std::string& t : boxTexts_)
      if (t.find(text) != std::string::npos) return true;
    return false;
  }

  host::WindowId window_ = 0;
  std::vector<std::string> boxTexts_;
  uint8_t savedRooms_ = 0;
};

// ViewWin: the table's view class; Game: its game class; Rules: the typed
// view of its rules record; kHandPlaces: the hand places a seat's cards
// lie in.
template <class ViewWin, class Game, class Rules, int kHandPlaces = 12>
class FourPlayerTableTest : public FourPlayerTableBase {
 protected:
  void SetUp() override {
    FourPlayerTableBase::SetUp();
    Rules::SetDefaults(rules_.data());
  }

  // The game the table plays.
  virtual Game& TableGame() = 0;
  // Opens the game's table window over TableGame(); its view.
  virtual host::WindowId OpenTableWindow(bool newGame, bool restoring) = 0;
  virtual ViewWin* CurrentTableView() = 0;
  // What a failed step names beside the phase (the game's dialogue state).
  virtual std::string Situation() { return {}; }

  void SetRule(int offset, int16_t value) { platform::StoreI16(rules_.data(), offset, value); }
  void SetRule32(int offset, int32_t value) { platform::StoreI32(rules_.data(), offset, value); }

  // Opens the table window at the room size, anew or for a restored game.
  void OpenTable(int roomSize, bool restoring = false) {
    CloseTable();
    SetRoomSize(roomSize);
    window_ = OpenTableWindow(!restoring, restoring);
    ASSERT_NE(window_, 0u);
    view_ = CurrentTableView();
    ASSERT_NE(view_, nullptr);
    Dispatch();
  }

  void ForgetView() override { view_ = nullptr; }
  void Press(int id) {
    ASSERT_TRUE(Active(id)) << "item " << id << " is not active (phase "
                            << (view_ != nullptr ? int(view_->phase()) : -1) << Situation() << ")";
    host::headless::ClickItem(window_, id);
    Dispatch();
  }
  // The hand place (1..kHandPlaces) of the first card the person may play,
  // 0 none.
  int LegalPlace() {
    Game& game = TableGame();
    uint8_t hand[12] = {};
    game.GetHand(hand, 0);
    for (int i = 0; i < kHandPlaces; ++i)
      if (hand[i] != 0 && game.Brain()->MayPlayCard(0, hand[i])) return i + 1;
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
    Game& game = TableGame();
    ASSERT_EQ(view_->phase(), ui::kPhaseGameOver)
        << "trick " << game.TrickNumber() << " leader " << game.TrickLeader() << " pending "
        << view_->continuePending() << " cards " << game.PlayedCardOf(0) << "," << game.PlayedCardOf(1) << ","
        << game.PlayedCardOf(2) << "," << game.PlayedCardOf(3) << " legal " << LegalPlace();
  }

  std::vector<uint8_t> rules_ = std::vector<uint8_t>(Rules::kSize, 0);
  ViewWin* view_ = nullptr;
};

}  // namespace ui_test
