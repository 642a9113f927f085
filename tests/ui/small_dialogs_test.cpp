/*
 * Runs the small dialogs and question boxes from opening to result. A dialog call returns only
 * after its dialog has closed, so the clicks and checks are queued with Script, and the answers to
 * message boxes with QueueAnswer, before the call. The fixture redirects sounds and seat requests
 * into lists and a counter. It does so through global hooks and pointers, which have to be put
 * back after each test.
 */
#include "ui/dialogs/small_dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialog_test_support.h"
#include "game/card_game.h"
#include "host/text.h"
#include "league/game_server.h"

namespace {

using dialog_test::DialogTest;
using dialog_test::Step;
using host::WindowId;
using platform::Preferences;
using ::testing::ElementsAre;

// Expected texts are written in UTF-8 here, while the program's texts use code page 1252. Plain
// ASCII is the same in both; umlauts would not be.
std::string Cp(std::string_view utf8) { return host::Utf8ToCp1252(utf8); }

// The competition object as far as the pairing request reaches it.
class RecordingServer : public league::GameServer {
 public:
  // Only noted down as kind and data; the base version is not called.
  void SendSeatRequest(int kind, int32_t data) override { requests.push_back({kind, data}); }
  std::vector<std::pair<int, int32_t>> requests;
};

class SmallDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Both callbacks write into this fixture, so they must be removed before it goes away.
    ui::SetDialogSoundRoute([this](int16_t id, int person) { played_.push_back({id, person}); },
                            [this] { ++stops_; });
    // The global server pointer is remembered so that TearDown can restore exactly what was there.
    previousServer_ = league::ServerInstance;
    league::ServerInstance = &server_;
  }
  void TearDown() override {
    league::ServerInstance = previousServer_;
    // A test may have put a local view into this slot. That object is already gone here, so the
    // pointer is cleared before the base fixture takes down the rest.
    ui::WindowObjectTable[ui::kSlotTable] = nullptr;
    ui::SetDialogSoundRoute({}, {});
    DialogTest::TearDown();
  }

  // Sound id and person, in the order played; the dialogs tested here pass -1 as the person.
  std::vector<std::pair<int16_t, int>> played_;
  int stops_ = 0;
  RecordingServer server_;
  league::GameServer* previousServer_ = nullptr;
};

TEST_F(SmallDialogTest, EndDialogPlaysTheSoundOfItsKindAndShowsTheNames) {
  // Kinds 2 and 4 share sound 1513, while 8 and 1 have their own.
  for (auto [kind, sound] : {std::pair{8, 1508}, std::pair{1, 1505}, std::pair{2, 1513}, std::pair{4, 1513}}) {
    played_.clear();
    Script({Look([](WindowId d) {
              EXPECT_EQ(host::GetItemText(d, 201), "Anna");
              EXPECT_EQ(host::GetItemText(d, 202), "Berta");
              EXPECT_EQ(host::GetItemText(d, 203), "Carl");
            }),
            Click(1)});
    EXPECT_EQ(ui::ShowEndDialog("Anna", "Berta", "Carl", kind), 1);
    // Two steps done means that the name check really ran and was not skipped by an early close.
    EXPECT_EQ(stepsDone(), 2u);
    EXPECT_THAT(played_, ElementsAre(std::pair<int16_t, int>{int16_t(sound), -1})) << kind;
  }
  // Closing the window instead of pressing the button gives 0, not 1.
  Script({[](WindowId d) { host::headless::CloseWindow(d); }});
  EXPECT_EQ(ui::ShowEndDialog("A", "B", "C", 1), 0);
}

TEST_F(SmallDialogTest, EndDialogCutsLongNamesToSixtyThreeCharacters) {
  const std::string longName(100, 'x');
  Script({Click(1)});
  ui::ShowEndDialog(longName, "", "Carl", 1);
  // The names stay readable after the dialog has closed. Of 100 characters 63 are kept; shorter
  // and empty names come back unchanged.
  EXPECT_EQ(ui::EndDialogName(0), std::string(63, 'x'));
  EXPECT_EQ(ui::EndDialogName(1), "");
  EXPECT_EQ(ui::EndDialogName(2), "Carl");
}

TEST_F(SmallDialogTest, SwitchedOffHintsShowNoDialog) {
  settings_.SetI16(Preferences::kNoHintsAtStart, 1);
  bool opened = false;
  // The step serves only as a detector: it would run if a dialog opened in spite of the setting.
  Script({Look([&](WindowId) { opened = true; })});
  EXPECT_FALSE(ui::ShowOperatingHints(settings_));
  EXPECT_FALSE(opened);
}

TEST_F(SmallDialogTest, HintsCanBeSwitchedOffWithOk) {
  struct Case {
    std::vector<Step> steps;
    int16_t stored;
  };
  // Ticking box 201 and leaving with button 1 stores 1. Button 1 alone stores 0, and so does
  // ticking the box but leaving with button 2, because the tick is then dropped.
  const Case cases[] = {{{Click(201), Click(1)}, 1}, {{Click(1)}, 0}, {{Click(201), Click(2)}, 0}};
  for (const Case& c : cases) {
    // The first case leaves 1 behind, which would keep the dialog from opening in the next one.
    settings_.SetI16(Preferences::kNoHintsAtStart, 0);
    Script(c.steps);
    EXPECT_TRUE(ui::ShowOperatingHints(settings_));
    EXPECT_EQ(stepsDone(), c.steps.size());
    EXPECT_EQ(settings_.I16(Preferences::kNoHintsAtStart), c.stored);
  }
}

TEST_F(SmallDialogTest, IntroClosesByItselfAfterEightySecondsAndStopsTheGreeting) {
  const uint32_t start = host::NowMs();
  // With no steps queued, nothing but the intro's own timer can close it.
  Script({});
  EXPECT_EQ(ui::ShowIntro(), 1);
  EXPECT_GE(host::NowMs() - start, 80000u);
  EXPECT_LT(host::NowMs() - start, 81000u);
  EXPECT_THAT(played_, ElementsAre(std::pair<int16_t, int>{1500, -1}));
  EXPECT_EQ(stops_, 1);
}

TEST_F(SmallDialogTest, AClickAnywhereInTheIntroClosesItAtOnce) {
  // The intro's own timer is due long before the loop idles, so the click
  // comes from a timer of a helper window a moment after the intro opened.
  static bool right = false;
  host::WindowClass c;
  c.name = "IntroClicker";
  c.proc = [](WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
    if (m != host::kMsgTimer) return host::DefaultWindowProc(w, m, wp, lp);
    // Stopped first, so that each round gets a single click.
    host::KillTimer(w, 7);
    const WindowId d = dialog_test::TopDialog();
    // The click lands 20 pixels inside item 200, so it meets the picture and not the bare dialog.
    const host::Rect picture = host::GetItemRect(d, 200);
    const host::Point p{picture.left + 20, picture.top + 20};
    if (right) {
      host::headless::RightClick(d, p);
    } else {
      host::headless::Click(d, p);
    }
    return 0;
  };
  host::RegisterClass(c);
  const WindowId clicker = host::CreateWindow("IntroClicker", "", host::kWsOverlapped, host::Rect::FromSize(0, 0, 10, 10));
  for (bool r : {false, true}) {
    right = r;
    played_.clear();
    const uint32_t start = host::NowMs();
    // Set before the intro opens, because ShowIntro does not return until it is closed. The click
    // comes after 500 ms, so the intro must end within 1000 ms and not after 80 seconds.
    host::SetTimer(clicker, 7, 500);
    EXPECT_EQ(ui::ShowIntro(), 1);
    EXPECT_LT(host::NowMs() - start, 1000u) << r;
    EXPECT_EQ(played_.size(), 1u);
  }
  // Not cleared between the rounds: one stop for the left click and one for the right.
  EXPECT_EQ(stops_, 2);
}

TEST_F(SmallDialogTest, UpgradeNoticeOpensThePagesAndCanBeSkipped) {
  settings_.SetI16(Preferences::kUpgradeSkip, 2);
  // The three page buttons leave the dialog open, which the look after them confirms. Button 200
  // before button 1 is what turns the stored 2 into 6.
  Script({Click(201), Click(202), Click(203), Look([](WindowId d) { EXPECT_TRUE(host::IsWindow(d)); }), Click(200),
          Click(1)});
  EXPECT_EQ(ui::ShowUpgradeNotice(settings_), 0);
  EXPECT_EQ(settings_.I16(Preferences::kUpgradeSkip), 6);
  EXPECT_THAT(backend_->openedTargets(),
              ElementsAre(std::string(ui::dialog_pages::kComparison), std::string(ui::dialog_pages::kClub),
                          std::string(ui::dialog_pages::kHome)));
  // Set back to 2, since the first run left 6. Without button 200 the value must stay as it is.
  settings_.SetI16(Preferences::kUpgradeSkip, 2);
  Script({Click(1)});
  ui::ShowUpgradeNotice(settings_);
  EXPECT_EQ(settings_.I16(Preferences::kUpgradeSkip), 2);
}

TEST_F(SmallDialogTest, StrengthComparisonOpensTheOnlineAndTheLocalComparison) {
  // A writable array, because mkdtemp replaces the X characters in place with the folder's unique
  // ending.
  char pattern[] = "/tmp/skat-dialogs-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  std::filesystem::create_directories(folder / "content");
  // The stream is a temporary and closes at the end of this line, so the page is complete on disk
  // before the dialog opens.
  std::ofstream(folder / "content" / "vergleich.html") << "<html></html>";
  Script({Click(203), Click(204), Look([](WindowId d) { EXPECT_TRUE(host::IsWindow(d)); }), Click(1)});
  EXPECT_EQ(ui::ShowStrengthComparison(folder.string()), 1);
  EXPECT_EQ(stepsDone(), 4u);
  const auto& opened = backend_->openedTargets();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], ui::dialog_pages::kComparison);
  // Only the end of the target is compared, because the folder's name differs from run to run.
  EXPECT_NE(opened[1].find("content/vergleich.html"), std::string::npos) << opened[1];
  std::filesystem::remove_all(folder);
}

TEST_F(SmallDialogTest, NextPairingAsksOutsideTheRooms) {
  struct Case {
    host::Answer answer;
    int result;
    std::vector<std::pair<int, int32_t>> requests;
  };
  // Yes and No both succeed and differ only in the data sent, 1 or 0. Cancel gives 0 and sends
  // nothing.
  const Case cases[] = {{host::Answer::Yes, 1, {{3, 1}}}, {host::Answer::No, 1, {{3, 0}}}, {host::Answer::Cancel, 0, {}}};
  for (const Case& c : cases) {
    server_.requests.clear();
    // Drops the question of the previous round, so that exactly one text is expected each time.
    backend_->ClearRecordings();
    backend_->QueueAnswer(c.answer);
    EXPECT_EQ(ui::RequestNextPairing(false), c.result);
    EXPECT_EQ(server_.requests, c.requests);
    EXPECT_THAT(MessageTexts(),
                ElementsAre(Cp("Wollen Sie sofort eine neue Paarung (ja) oder wollen Sie noch warten (Nein)?")));
  }
}

TEST_F(SmallDialogTest, InRoomsModeTheNextPairingIsRequestedWithoutAQuestion) {
  platform::RoomsMode = 1;
  EXPECT_EQ(ui::RequestNextPairing(false), 1);
  EXPECT_TRUE(backend_->messageBoxes().empty());
  // The same request as after a Yes, with no answer queued because no question may appear.
  EXPECT_EQ(server_.requests, (std::vector<std::pair<int, int32_t>>{{3, 1}}));
}

// A table view that records what the pairing request does to it.
class ScoreGame : public game::CardGame {
 public:
  // Counted only; the sheet itself is left alone.
  void ResetScoreSheet() override { ++resets; }
  int resets = 0;
};

class RecordingView : public ui::WindowController {
 public:
  void EraseArea(const host::Rect& rect) override { erased.push_back(rect); }
  void Draw(const host::Rect& rect) override { drawn.push_back(rect); }
  std::vector<host::Rect> erased, drawn;
};

TEST_F(SmallDialogTest, NextPairingResetsTheScoreSheetAndRedrawsACompetitionTable) {
  platform::RoomsMode = 1;
  ScoreGame game;
  RecordingView view;
  const WindowId table = host::CreateWindow("DialogTestMain", "Tisch", host::kWsOverlapped | host::kWsVisible,
                                            host::Rect::FromSize(0, 0, 300, 200));
  view.Attach(&game, &settings_, table, nullptr);
  ui::WindowObjectTable[ui::kSlotTable] = &view;
  // Another window is made current first, so that the last check can tell whether the request
  // restored it after drawing on the table.
  platform::SetCurrentPort(main_);
  // Both rounds reset the sheet, which makes two resets in all, but only the competition round
  // erases and redraws, once each.
  for (bool competition : {false, true}) {
    view.erased.clear();
    view.drawn.clear();
    EXPECT_EQ(ui::RequestNextPairing(competition), 1);
    EXPECT_EQ(view.erased.size(), competition ? 1u : 0u);
    EXPECT_EQ(view.drawn.size(), competition ? 1u : 0u);
    if (competition) { EXPECT_EQ(view.drawn[0], host::GetClientRect(table)); }
  }
  EXPECT_EQ(game.resets, 2);
  EXPECT_EQ(platform::CurrentPortWindow(), main_) << "the port goes back to what it was";
}

TEST_F(SmallDialogTest, NextMatchDayIsConfirmedWithOk) {
  backend_->QueueAnswer(host::Answer::Ok);
  EXPECT_TRUE(ui::AskNextMatchDay());
  backend_->QueueAnswer(host::Answer::Cancel);
  EXPECT_FALSE(ui::AskNextMatchDay());
  // Both questions are recorded; the first one stands for the text.
  EXPECT_EQ(MessageTexts().at(0), "Soll der Spieltag wirklich gewechselt werden?");
}

TEST_F(SmallDialogTest, SnapshotsOfTheSmallDialogs) {
  // With a stored 1 the hints would not open and there would be nothing to picture.
  settings_.SetI16(Preferences::kNoHintsAtStart, 0);
  Script({Snapshot("ui_dialog_1557_series_end.png"), Click(1)});
  ui::ShowEndDialog("Anna", "Berta", "Carl", 1);
  Script({Snapshot("ui_dialog_1006_hints.png"), Click(1)});
  ui::ShowOperatingHints(settings_);
  Script({Snapshot("ui_dialog_1014_upgrade.png"), Click(1)});
  ui::ShowUpgradeNotice(settings_);
  Script({Snapshot("ui_dialog_1005_intro.png"), Click(1)});
  ui::ShowIntro();
  Script({Snapshot("ui_dialog_1011_comparison.png"), Click(1)});
  ui::ShowStrengthComparison("/opt/skat/");
  // The count starts again with each Script, so this covers the last dialog only.
  EXPECT_EQ(stepsDone(), 2u);
}

}  // namespace
