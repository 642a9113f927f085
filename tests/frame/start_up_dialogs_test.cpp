// The dialogs of the start-up: the operating hints (unless switched off)
// and, in rooms mode, the intro, shown after the table window opened; and
// a quit asked for while one of them shows ends the program at once.
#include <csignal>
#include <string>
#include <vector>

#include "frame/program.h"
#include "frame_fixture.h"
#include "host/dialog.h"
#include "host/loop.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/settings_file.h"
#include "platform/core/string_list.h"
#include "ui/table_view.h"

namespace frame_test {
namespace {

using platform::Preferences;
using Answerer = StartUpDialogAnswerer;

// Writes a settings file of the defaults with the two start-up options.
void WriteSettings(const fs::path& file, bool hintsOff, bool rooms) {
  WriteSettingsFile(file, [&](Preferences& settings) {
    settings.SetI16(Preferences::kNoHintsAtStart, hintsOff ? 1 : 0);
    settings.SetI16(Preferences::kRoomsModeWord, rooms ? 2 : 1);
  });
}

struct DialogCase {
  bool hintsOff;
  bool rooms;
  std::vector<std::string> shown;
};

void PrintTo(const DialogCase& c, std::ostream* out) {
  *out << (c.hintsOff ? "hints off" : "hints on") << (c.rooms ? ", rooms" : ", no rooms");
}

class StartUpDialogs : public ProgramTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(StartUpDialogs, FollowTheTableWindowAsTheSettingsSay) {
  const DialogCase c = GetParam();
  WriteSettings(folders_.settingsFile(), c.hintsOff, c.rooms);
  // What the start-up has done when a dialog shows.
  // What the start-up has done when a dialog shows; and the dialog stays
  // the active window, in front of the main window, while the table
  // behind it repaints.
  std::vector<bool> tableOpen, inFront;
  dialogs_->SetAction([&](host::WindowId dialog, const std::string&) {
    tableOpen.push_back(ui::TableWindow != 0 && host::IsVisible(ui::TableWindow));
    if (ui::TableWindow != 0) {
      host::InvalidateRect(ui::TableWindow, nullptr, true);
      host::UpdateWindow(ui::TableWindow);
    }
    inFront.push_back(host::GetActiveWindow() == dialog);
    host::headless::ClickItem(dialog, 1);
  });
  StartProgram();
  EXPECT_EQ(dialogs_->answered(), c.shown);
  EXPECT_EQ(tableOpen, std::vector<bool>(c.shown.size(), true));
  EXPECT_EQ(inFront, std::vector<bool>(c.shown.size(), true));
  EXPECT_EQ(platform::RoomsMode, c.rooms ? 1 : 0);
  // The start-up goes on to its end: the table waits for the first deal
  // (at the reception in rooms mode), and no quit is pending.
  EXPECT_TRUE(host::IsWindow(ui::MainWindow));
  EXPECT_FALSE(host::QuitPending());
  ASSERT_NE(ui::TableWindow, 0u);
  if (c.rooms) {
    ASSERT_NE(ui::WindowObjectTable[ui::kSlotReception], nullptr);
    EXPECT_EQ(ui::WindowObjectTable[ui::kSlotReception]->selectedItem(), -1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StartUpDialogs,
    ::testing::Values(DialogCase{false, true, {Answerer::kHints, Answerer::kIntro}},
                      DialogCase{true, true, {Answerer::kIntro}},
                      DialogCase{false, false, {Answerer::kHints}},
                      DialogCase{true, false, {}}));

TEST_F(ProgramTest, OkWithTheCheckBoxSwitchesTheHintsOffForTheNextStart) {
  WriteSettings(folders_.settingsFile(), false, false);
  dialogs_->SetAction([](host::WindowId dialog, const std::string&) {
    host::headless::ClickItem(dialog, 201);
    host::headless::ClickItem(dialog, 1);
  });
  StartProgram();
  ASSERT_EQ(dialogs_->answered(), std::vector<std::string>{Answerer::kHints});
  EXPECT_EQ(platform::ProgramSettings()->I16(Preferences::kNoHintsAtStart), 1);
}

// How a quit reaches the program while a start-up dialog shows.
enum class QuitBy { Signal, CloseBox, Request };

struct QuitCase {
  const char* dialog;  // the caption of the dialog that is open
  QuitBy by;
};

void PrintTo(const QuitCase& c, std::ostream* out) {
  static const char* const kBy[] = {"SIGTERM", "close box", "quit request"};
  *out << c.dialog << ", " << kBy[int(c.by)];
}

class QuitDuringStartUpDialog : public ProgramTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitDuringStartUpDialog, EndsTheProgramWithinASecondAndWritesTheSettings) {
  const QuitCase c = GetParam();
  WriteSettings(folders_.settingsFile(), false, true);
  const std::string settingsBefore = ReadFile(folders_.settingsFile());
  frame::InstallQuitSignals();
  // The table is at the reception: no game runs, so the close box asks
  // nothing (an answer waits in case it did).
  backend().QueueAnswer(host::Answer::No);
  uint32_t askedAt = 0;
  dialogs_->SetAction([&](host::WindowId dialog, const std::string& caption) {
    if (caption != c.dialog) {
      host::headless::ClickItem(dialog, 1);
      return;
    }
    askedAt = host::NowMs();
    switch (c.by) {
      case QuitBy::Signal: std::raise(SIGTERM); break;
      case QuitBy::CloseBox: host::headless::CloseWindow(ui::MainWindow); break;
      case QuitBy::Request: platform::RequestQuit(); break;
    }
  });

  EXPECT_EQ(frame::WinMain(), 1);
  std::signal(SIGTERM, SIG_DFL);
  EXPECT_EQ(frame::LastExitReason, frame::ExitReason::Normal);
  ASSERT_NE(askedAt, 0u) << "the dialog did not show";
  EXPECT_LT(host::NowMs() - askedAt, 1000u);
  EXPECT_FALSE(host::IsWindow(ui::MainWindow));
  // Nothing of the start-up came after the dialog: the intro did not
  // follow the hints, and the movie-library question was not asked.
  EXPECT_EQ(dialogs_->answered().back(), c.dialog);
  std::vector<std::string> texts;
  for (const auto& box : backend().messageBoxes()) texts.push_back(box.request.text);
  if (c.by == QuitBy::CloseBox || c.by == QuitBy::Signal) {
    // Nothing to save at the reception; and after a signal nobody is there
    // to answer a question.
    EXPECT_TRUE(texts.empty()) << texts.front();
  }
  // The settings are written as at every orderly end.
  const std::string settingsAfter = ReadFile(folders_.settingsFile());
  EXPECT_EQ(settingsAfter.size(), size_t(platform::kSettingsFileSize));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, QuitDuringStartUpDialog,
    ::testing::Values(QuitCase{Answerer::kHints, QuitBy::Signal}, QuitCase{Answerer::kHints, QuitBy::CloseBox},
                      QuitCase{Answerer::kHints, QuitBy::Request}, QuitCase{Answerer::kIntro, QuitBy::Signal},
                      QuitCase{Answerer::kIntro, QuitBy::CloseBox}, QuitCase{Answerer::kIntro, QuitBy::Request}));

}  // namespace
}  // namespace frame_test
