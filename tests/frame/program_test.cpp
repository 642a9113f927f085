/*
 * Drives the program's frame from start-up to quitting on a headless host and checks what a user
 * or the system would notice. A test starts the program through the fixture, InitializeApp or
 * WinMain, acts through menu choices, posted messages, keys, raised signals or direct calls, and
 * then reads the backend's recordings, the ui globals and the settings file. Answers to message
 * boxes and file dialogs are queued, or a handler set, before the step that raises the question.
 * The window tables, settings and hooks are global, so hooks that capture a test's locals are
 * taken out again before the test ends.
 */
#include <csignal>
#include <cstring>
#include <ostream>
#include <set>

#include "frame/document_commands.h"
#include "frame/environment.h"
#include "frame_fixture.h"
#include "frame/media_objects.h"
#include "frame/window_table.h"
#include "host/instance_lock.h"
#include "host/keys.h"
#include "host/loop.h"
#include "host/menu.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/settings_file.h"
#include "platform/core/string_list.h"
#include "host/sound.h"
#include "media/library_file.h"
#include "media/picture_set.h"
#include "media/sound_player_context.h"
#include "ui/rooms/reception_panel.h"
#include "ui/table_view.h"

namespace frame_test {
namespace {

using platform::Preferences;

// The length of a complete settings file. Tests use it as the sign that quitting wrote the file.
// The part that mirrors the settings in memory is just the first Preferences::kStoredSize bytes.
constexpr size_t kSettingsFileSize = 5556;

// The test's own lock plays the first instance and is held until the end of the scope, so WinMain
// finds the name taken. The missing window and settings file show that it gives up before it
// creates either.
TEST_F(ProgramTest, SecondInstanceEndsAtOnceWithoutAMessage) {
  dialogs_->Stop();
  host::InstanceLock first(frame::kInstanceLockName);
  ASSERT_TRUE(first.held());

  EXPECT_EQ(frame::WinMain(), 1);
  EXPECT_EQ(frame::LastExitReason, frame::ExitReason::SecondInstance);
  EXPECT_TRUE(backend().messageBoxes().empty());
  EXPECT_TRUE(host::GetTopLevelWindows().empty());
  EXPECT_FALSE(fs::exists(folders_.settingsFile()));
}

TEST_F(ProgramTest, StartUpShowsTheMainWindowWithItsMenuAndTimer) {
  ASSERT_TRUE(frame::AcquireInstanceLock());
  StartProgram();
  ASSERT_NE(ui::MainWindow, 0u);
  EXPECT_EQ(host::GetWindowText(ui::MainWindow), "Mirvol`s Skat 5.34");
  EXPECT_EQ(host::GetClassName(ui::MainWindow), "DokoClass");
  // Made at (1, 1), then sized to hold the table window.
  const host::Rect outer = host::GetWindowRect(ui::MainWindow);
  EXPECT_EQ(outer.left, 1);
  EXPECT_EQ(outer.top, 1);
  ASSERT_NE(ui::TableWindow, 0u);
  const host::Rect table = host::GetClientRect(ui::TableWindow);
  const host::Rect client = host::GetClientRect(ui::MainWindow);
  // The comparison is "at least", because the main window has to hold the table window but may
  // leave room around it.
  EXPECT_GE(client.Width(), table.Width());
  EXPECT_GE(client.Height(), table.Height());
  EXPECT_TRUE(host::IsVisible(ui::MainWindow));
  EXPECT_TRUE(host::IsVisible(ui::TableWindow));
  EXPECT_EQ(host::GetWindowMenu(ui::MainWindow), ui::MainMenu);
  EXPECT_TRUE(host::HasMenuItem(ui::MainMenu, frame::kCmdQuit));
  // A game is open (at the reception once the table exists): "Neu" waits.
  EXPECT_EQ(ui::GameOpen, 1);
  EXPECT_FALSE(host::IsMenuItemEnabled(ui::MainMenu, frame::kCmdNew));
  EXPECT_TRUE(host::IsMenuItemEnabled(ui::MainMenu, frame::kCmdOpen));
  EXPECT_FALSE(host::IsMenuItemEnabled(ui::MainMenu, 706));

  // The 400 ms timer reaches the main window.
  std::vector<uint32_t> times;
  host::Message message;
  // Messages go through the same accelerator and dispatch step as in normal running, so the timer
  // message is delivered to the window as well as counted. Two ticks are needed because the check
  // is on the gap between them; the moment of the first one alone says nothing about the interval.
  while (times.size() < 2) {
    ASSERT_TRUE(host::GetMessage(&message));
    host::ProcessMessage(message, ui::MainAccelerators, ui::MainWindow);
    if (message.message == host::kMsgTimer && message.window == ui::MainWindow) {
      EXPECT_EQ(message.wParam, frame::kMainTimerId);
      times.push_back(host::NowMs());
    }
  }
  EXPECT_EQ(times[1] - times[0], frame::kMainTimerMs);
  frame::ReleaseInstanceLock();
}

TEST_F(ProgramTest, StartUpTakesInOnlyTheCardDesignInUse) {
  ASSERT_TRUE(frame::AcquireInstanceLock());
  // The list of fully read libraries may already hold names from earlier tests in this process.
  // Remembering its length lets the loop below look at just the names this start-up added.
  const size_t before = media::LibraryFile::FullyReadNames().size();
  StartProgram();
  ASSERT_NE(frame::PictureSet, nullptr);
  ASSERT_GT(frame::PictureSet->DesignCount(), 1);
  const std::vector<std::string> all = media::LibraryFile::FullyReadNames();
  // Libraries that may be read in whole without being a card design; what remains after leaving
  // them out must be the one design in use.
  const std::set<std::string> others = {"town3per.dll", "town4per.dll", "Sounds.dll"};
  std::vector<std::string> designs;
  for (size_t i = before; i < all.size(); ++i)
    if (others.count(all[i]) == 0) designs.push_back(all[i]);
  // One design library in whole, and the selected design's pictures come
  // from it.
  ASSERT_EQ(designs.size(), 1u);
  const int selected = frame::PictureSet->SelectedDesign();
  ASSERT_NE(frame::PictureSet->DeckModule(selected), nullptr);
  EXPECT_EQ(frame::PictureSet->DeckModule(selected)->File().Name(), designs[0]);
  // Asking for the selected design's module above must not have read a further library, so the
  // list still has its earlier length.
  EXPECT_EQ(media::LibraryFile::FullyReadNames().size(), all.size());
  frame::ReleaseInstanceLock();
}

// Takes the movie player away for one test.
struct NoMoviePlayer {
  // The switch is global and InitializeApp is what reacts to it, so the object has to be made
  // before the start-up under test.
  NoMoviePlayer() { media::SetMoviePlayerAvailable(false); }
  // Giving the player back in the destructor also covers a test that leaves early at a failed
  // ASSERT; otherwise the tests after it would start without a movie player.
  ~NoMoviePlayer() { media::SetMoviePlayerAvailable(true); }
};

TEST_F(ProgramTest, WorkingMoviePlayerStartsWithoutAQuestion) {
  ASSERT_TRUE(frame::InitializeApp(frame::kMainWindowTitle));
  EXPECT_EQ(frame::QuickTimeStarted, 1);
  const std::string question(platform::FindStringResource(1262));
  // The start-up may show other boxes, so the texts are compared instead of expecting no box at
  // all.
  for (const auto& box : backend().messageBoxes()) EXPECT_NE(box.request.text, question);
  ASSERT_NE(frame::Movies, nullptr);
  EXPECT_EQ(frame::Movies->count(), 0);
}

// Goes through ui::Services(), the way a table asks for a sound, and not straight to the player,
// so the test covers the link between the two as well. Without the voice library in the data
// folder it is skipped, not failed.
TEST_F(ProgramTest, TablesReachTheVoicesOfTheSoundLibrary) {
  if (!fs::exists(folders_.data() / "Sounds.dll")) GTEST_SKIP() << "built without voices";
  StartProgram();
  ASSERT_NE(frame::SoundPlayer, nullptr);
  ASSERT_TRUE(frame::SoundPlayer->voicesAvailable());
  Preferences* settings = platform::ProgramSettings();
  // Sound in general and the switch for this one event are both turned on before the request, and
  // animations are turned off, so that the outcome does not hang on the defaults.
  settings->SetI32(Preferences::kSound, 1);
  settings->SetI16(1678, 1);  // "Spiel gewonnen"
  settings->SetI16(Preferences::kAnimations, 0);
  ASSERT_TRUE(static_cast<bool>(ui::Services().playSound));
  ui::Services().playSound(1505, 0);
  ASSERT_EQ(backend().sounds().size(), 1u);
  // Only the folder and the start of the file name are compared; the rest of the name is left
  // open.
  EXPECT_NE(backend().sounds()[0].path.find("/Sounds/11"), std::string::npos);
  EXPECT_GT(backend().sounds()[0].lengthMs, 100u);
  EXPECT_TRUE(backend().messageBoxes().empty());
  EXPECT_EQ(media::Context().tableWindow(), ui::WindowTable[ui::kSlotTable]);
  ui::Services().stopSound();
  EXPECT_FALSE(host::IsWavePlaying());
}

TEST_F(ProgramTest, MissingMovieLibraryIsOfferedForDownloadAndTheProgramGoesOn) {
  NoMoviePlayer noPlayer;
  const std::string question(platform::FindStringResource(1262));
  // The handler picks the answer by the text of the box, because other boxes can come up during
  // the start-up. Cancel goes to the download question alone and the others get Ok, so a queued
  // answer cannot be used up by the wrong box.
  backend().SetMessageBoxHandler([&](const host::MessageBoxRequest& request) {
    return request.text == question ? host::Answer::Cancel : host::Answer::Ok;
  });
  ASSERT_TRUE(frame::InitializeApp(frame::kMainWindowTitle));
  // The question is the start-up's last box.
  ASSERT_FALSE(backend().messageBoxes().empty());
  const auto& box = backend().messageBoxes().back();
  EXPECT_EQ(box.request.caption, "Mirvol`s Kartenspiele");
  EXPECT_EQ(box.request.text, platform::FindStringResource(1262));
  EXPECT_EQ(box.request.buttons, host::Buttons::OkCancel);
  EXPECT_EQ(box.request.icon, host::Icon::Question);
  // Cancel opens no page, records the player as not started and still leaves a working main
  // window: InitializeApp counts this as a success.
  EXPECT_TRUE(backend().openedTargets().empty());
  EXPECT_EQ(frame::QuickTimeStarted, 0);
  EXPECT_TRUE(host::IsWindow(ui::MainWindow));
}

TEST_F(ProgramTest, OkToTheMovieLibraryQuestionOpensTheDownloadPage) {
  NoMoviePlayer noPlayer;
  const std::string question(platform::FindStringResource(1262));
  backend().SetMessageBoxHandler([&](const host::MessageBoxRequest& request) {
    // The reverse of the test above: Ok goes just to the download question. Any other box gets
    // Cancel, so the single opened target must come from this answer.
    return request.text == question ? host::Answer::Ok : host::Answer::Cancel;
  });
  ASSERT_TRUE(frame::InitializeApp(frame::kMainWindowTitle));
  ASSERT_EQ(backend().openedTargets().size(), 1u);
  EXPECT_EQ(backend().openedTargets()[0].rfind("https://", 0), 0u);
}

TEST_F(ProgramTest, EmptySettingsFileStartsWithTheDefaults) {
  { std::ofstream(folders_.settingsFile(), std::ios::binary); }
  StartProgram();
  const Preferences* settings = platform::ProgramSettings();
  ASSERT_NE(settings, nullptr);
  // Rooms mode 2 by default: the table opens at the reception.
  EXPECT_EQ(settings->I16(Preferences::kRoomsModeWord), 2);
  EXPECT_EQ(platform::RoomsMode, 1);
  EXPECT_EQ(settings->I32(Preferences::kMarkerOffset), Preferences::kMarker);
  EXPECT_EQ(settings->PlayMode(), 1);
  // Fresh settings hold no stay (no daily needs): the reception begins one
  // with a drawn start capital of 30.01 to 49.91.
  EXPECT_GE(settings->CapitalTenths(), 300);
  // The upper bound is exclusive and the hundredths are fixed at 1: 300 tenths and 1 hundredth
  // make 30.01, 499 tenths and 1 hundredth make 49.91.
  EXPECT_LT(settings->CapitalTenths(), 500);
  EXPECT_EQ(settings->CapitalHundredths(), 1);
  EXPECT_NE(settings->I16(Preferences::kDrinkPerDay), 0);
  EXPECT_EQ(settings->PlayerName(0), platform::kDefaultPlayerName);

  // Quitting writes the whole file.
  backend().QueueAnswer(host::Answer::No);
  ASSERT_TRUE(frame::ConfirmQuit(ui::MainWindow));
  const std::string bytes = ReadFile(folders_.settingsFile());
  ASSERT_EQ(bytes.size(), kSettingsFileSize);
  // The file is compared with the settings object still in memory, over the stored part only; the
  // file's full length was checked just before.
  EXPECT_EQ(0, std::memcmp(bytes.data(), settings->StoredBytes(), Preferences::kStoredSize));
}

// On a fresh home the program writes its settings into the user's
// configuration folder and nothing at all into its own folder.
TEST_F(ProgramTest, AFreshHomeGetsFreshSettingsAndTheProgramFolderStaysUntouched) {
  // Collects the paths of a folder and its subfolders. Comparing the sets from before and after
  // the run shows a file that was added, removed or renamed.
  auto entries = [](const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder)) names.insert(e.path().string());
    return names;
  };
  const std::set<std::string> before = entries(folders_.data());
  ASSERT_TRUE(frame::AcquireInstanceLock());
  StartProgram();
  EXPECT_EQ(platform::ProgramSettings()->PlayerName(0), platform::kDefaultPlayerName);
  backend().QueueAnswer(host::Answer::No);  // no save of the table's game
  ASSERT_TRUE(frame::ConfirmQuit(ui::MainWindow));
  EXPECT_EQ(ReadFile(folders_.settingsFile()).size(), kSettingsFileSize);
  EXPECT_EQ(entries(folders_.data()), before);
}

TEST_F(ProgramTest, ASettingsFileLeftInTheProgramFolderIsTakenOver) {
  // Settings of an earlier run with another capital, kept in the program's folder.
  {
    // This first run produces a real settings file with a capital that differs from what a fresh
    // start would draw (300 to 499 tenths), so finding 4321 later can only come from the file.
    StartProgram();
    platform::ProgramSettings()->SetI32(Preferences::kCapitalTenths, 4321);
    backend().QueueAnswer(host::Answer::No);  // no save of the table's game
    ASSERT_TRUE(frame::ConfirmQuit(ui::MainWindow));
    // The program is shut down before its host is stopped, and then a new host is started. The
    // fixture's backend pointer and its dialog answerer belong to the old host and are both
    // replaced, or the second StartProgram would run with stale ones.
    frame::ShutDownProgram();
    host::headless::Stop();
    backend_ = &host::headless::Start();
    dialogs_ = std::make_unique<StartUpDialogAnswerer>();
  }
  // Renaming moves the file, so the user's configuration folder holds no settings when the second
  // start begins. That is why the file's presence there at the end proves that the program put it
  // back.
  fs::rename(folders_.settingsFile(), folders_.data() / "skat.prf");
  StartProgram();
  EXPECT_EQ(platform::ProgramSettings()->CapitalTenths(), 4321);
  EXPECT_TRUE(fs::exists(folders_.settingsFile()));
}

TEST_F(ProgramTest, SettingsFileOfAWrongLengthEndsTheStartUp) {
  { std::ofstream(folders_.settingsFile(), std::ios::binary) << std::string(100, 'x'); }
  // A file that is neither empty nor of the right length is refused. The start-up fails and raises
  // a quit request, and the file keeps its 100 bytes instead of being overwritten with defaults.
  EXPECT_FALSE(frame::InitializeApp(frame::kMainWindowTitle));
  EXPECT_TRUE(platform::QuitRequested());
  EXPECT_EQ(ReadFile(folders_.settingsFile()), std::string(100, 'x'));
}

// The table window the start-up opened, with a changed game in it (the
// table stands in its auction, so that a game runs).
class WithTableWindow : public ProgramTest {
 protected:
  // Call it after StartProgram, since it looks up the table that the start-up opened. It checks
  // that the global handle, the window slot and the object slot agree before it changes the game's
  // state.
  void OpenTable() {
    ASSERT_NE(ui::TableWindow, 0u);
    ASSERT_EQ(ui::WindowTable[ui::kSlotTable], ui::TableWindow);
    ASSERT_NE(ui::WindowObjectTable[ui::kSlotTable], nullptr);
    auto* view = dynamic_cast<ui::TableView*>(ui::WindowObjectTable[ui::kSlotTable]);
    ASSERT_NE(view, nullptr);
    view->SetPhaseByte(ui::kPhaseBidding);
    // Open and changed is the state from which the tests below expect the question whether to
    // save.
    ui::GameOpen = 1;
    ui::GameChanged = 1;
  }
};

// The parameter chooses how the user quits: 0 takes the menu command, 1 closes the window.
class QuitWithCancel : public WithTableWindow, public ::testing::WithParamInterface<int> {};

TEST_P(QuitWithCancel, KeepsTheProgramRunningButHasWrittenTheSettings) {
  StartProgram();
  OpenTable();
  // Rules out a full-length file left by the start-up, so that the same length at the end shows it
  // was the quit attempt that wrote it.
  ASSERT_FALSE(fs::exists(folders_.settingsFile()) && ReadFile(folders_.settingsFile()).size() == kSettingsFileSize);
  backend().QueueAnswer(host::Answer::Cancel);
  if (GetParam() == 0) {
    host::headless::ChooseMenu(ui::MainWindow, frame::kCmdQuit);
  } else {
    host::headless::CloseWindow(ui::MainWindow);
  }
  ASSERT_TRUE(RunUntil([&] { return !backend().messageBoxes().empty(); }));
  // RunUntil returns as soon as the box is recorded. Handling the remaining messages gives a
  // wrongly continued quit the chance to destroy the windows before they are checked.
  host::headless::DispatchPending();

  const auto& box = backend().messageBoxes().back();
  EXPECT_EQ(box.request.text, platform::FindStringResource(1251));
  EXPECT_EQ(box.request.buttons, host::Buttons::YesNoCancel);
  EXPECT_EQ(box.answer, host::Answer::Cancel);
  EXPECT_TRUE(host::IsWindow(ui::MainWindow));
  EXPECT_TRUE(host::IsWindow(ui::TableWindow));
  EXPECT_EQ(ui::GameOpen, 1);
  // The settings are written although the answer was Cancel, so the write does not depend on the
  // program really ending.
  EXPECT_EQ(ReadFile(folders_.settingsFile()).size(), kSettingsFileSize);
  EXPECT_FALSE(host::QuitPending());
}

INSTANTIATE_TEST_SUITE_P(MenuAndCloseBox, QuitWithCancel, ::testing::Values(0, 1));

TEST_F(WithTableWindow, QuitAnsweredNoClosesEverythingAndEndsTheLoop) {
  StartProgram();
  OpenTable();
  backend().QueueAnswer(host::Answer::No);
  host::headless::ChooseMenu(ui::MainWindow, frame::kCmdQuit);
  ASSERT_TRUE(RunUntil([] { return !host::IsWindow(ui::MainWindow); }));
  // Closing must clear both places that hold the table's handle, the global and the slot, as other
  // code reads either one.
  EXPECT_EQ(ui::TableWindow, 0u);
  EXPECT_EQ(ui::WindowTable[ui::kSlotTable], 0u);
  EXPECT_TRUE(host::QuitPending());
  EXPECT_EQ(ReadFile(folders_.settingsFile()).size(), kSettingsFileSize);
}

// "Mahlzeit" of the table's menu opens the restaurant, which buys for the
// reception's needs meter, and the capital line shows what is left.
// The restaurant's waiter: on every tick of its timer it takes one step in
// the open restaurant dialog (a beer, then OK).
int gRestaurantSteps = 0;
// Works as a small state machine on gRestaurantSteps: 0 orders, 1 confirms, 2 does nothing more. A
// tick that finds no visible restaurant dialog leaves the counter alone, so it does not matter how
// long the dialog takes to appear. Timer messages still go on to the default handling.
intptr_t RestaurantWaiterProc(host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) {
  if (m == host::kMsgTimer && gRestaurantSteps < 2) {
    for (host::WindowId d : host::GetTopLevelWindows()) {
      if (!host::IsDialog(d) || !host::IsVisible(d) || host::GetWindowText(d) != "Restaurant") continue;
      // The step is counted before its action runs, so a tick that arrives while the action is
      // under way would move on to OK and not order a second beer.
      if (gRestaurantSteps++ == 0) {
        host::headless::AcceptEntry(d, 212, 3);  // a beer, 4.00
      } else {
        host::headless::ClickItem(d, 1);
      }
      break;
    }
  }
  return host::DefaultWindowProc(w, m, wp, lp);
}

TEST_F(WithTableWindow, TheRestaurantOfTheTableMenuFeedsThePlayer) {
  StartProgram();
  Preferences* settings = platform::ProgramSettings();
  // The start sum is made round so that the price can be read off: 1000 tenths less 40 for the
  // beer at 4.00 leaves 960, which the capital line shows as 96.00.
  settings->SetI32(Preferences::kCapitalTenths, 1000);  // 100.00
  settings->SetI16(Preferences::kCapitalHundredths, 0);
  host::WindowClass waiter;
  waiter.name = "RestaurantWaiter";
  waiter.proc = RestaurantWaiterProc;
  host::RegisterClass(waiter);
  const host::WindowId window = host::CreateWindow("RestaurantWaiter", "", 0, host::Rect::FromSize(0, 0, 10, 10));
  // The counter is global and keeps its value between runs, so it is reset before the timer can
  // deliver a first tick.
  gRestaurantSteps = 0;
  host::SetTimer(window, 1, 50);
  host::headless::ChooseMenu(ui::MainWindow, 713);
  ASSERT_TRUE(RunUntil([settings] { return settings->CapitalTenths() != 1000; }));
  // Destroying the helper window takes away the receiver of the ticks before the results are
  // checked.
  host::DestroyWindow(window);
  EXPECT_EQ(settings->CapitalTenths(), 960);
  EXPECT_EQ(gRestaurantSteps, 2);
  auto* panel = dynamic_cast<ui::ReceptionPanel*>(ui::WindowObjectTable[ui::kSlotReception]);
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(host::GetItemText(panel->panelDialog(), ui::kItemCapitalLine).find("96.00"), std::string::npos);
}

// A helper window that raises the quit request when it gets kMsgUser.
host::WindowId MakeQuitRaiser() {
  host::WindowClass raiser;
  raiser.name = "QuitRaiser";
  raiser.proc = [](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
    if (m == host::kMsgUser) {
      // Only notes the request; the window that receives this message closes nothing itself.
      platform::RequestQuit();
      return 0;
    }
    return host::DefaultWindowProc(w, m, wp, lp);
  };
  host::RegisterClass(raiser);
  return host::CreateWindow("QuitRaiser", "", 0, host::Rect::FromSize(0, 0, 10, 10));
}

TEST_F(ProgramTest, QuitRequestDuringASoundWaitIsCarriedOutAtTheFirstMessageAfterIt) {
  StartProgram();
  const host::WindowId raiser = MakeQuitRaiser();
  ASSERT_NE(raiser, 0u);
  ASSERT_NE(frame::SoundPlayer, nullptr);
  // The message is posted, not handled at once, so the request is raised while WaitAfterSound is
  // taking messages, which is the case under test.
  host::PostMessage(raiser, host::kMsgUser);

  // A one-second pause after a voice: timer ticks reach the main window
  // meanwhile, but the quit waits.
  int ticksSeen = 0;
  frame::SetTableTimerStep([&](int32_t) { ++ticksSeen; });
  ASSERT_NE(ui::WindowObjectTable[ui::kSlotTable], nullptr);
  frame::SoundPlayer->WaitAfterSound(60, 1500, 0);
  EXPECT_GE(ticksSeen, 1);
  // After the wait the nesting count is back at 0 and the request is still open, but quitting has
  // not begun: the pause itself must not destroy the windows its caller is still using.
  EXPECT_EQ(frame::SoundWaitDepth, 0);
  EXPECT_TRUE(host::IsWindow(ui::MainWindow));
  EXPECT_TRUE(platform::QuitRequested());
  EXPECT_EQ(ui::Quitting, 0);

  // The next message of the main window ends the program.
  host::PostMessage(ui::MainWindow, host::kMsgNull);
  host::headless::DispatchPending();
  EXPECT_FALSE(host::IsWindow(ui::MainWindow));
  EXPECT_EQ(ui::Quitting, 1);
  // The request is cleared when it is carried out, so it cannot start a second quit.
  EXPECT_FALSE(platform::QuitRequested());
  EXPECT_EQ(ReadFile(folders_.settingsFile()).size(), kSettingsFileSize);
  // The hook refers to ticksSeen, a local of this test, and has to go before the function returns.
  frame::SetTableTimerStep(nullptr);
}

TEST_F(WithTableWindow, QuitRequestOffersToSaveAndEndsWhateverTheAnswer) {
  StartProgram();
  OpenTable();
  // Cancel is the answer that keeps the program running after the menu command or the close box.
  // After a quit request the question is still put, once, but the same answer no longer stops the
  // end.
  backend().QueueAnswer(host::Answer::Cancel);
  platform::RequestQuit();
  ASSERT_TRUE(RunUntil([] { return !host::IsWindow(ui::MainWindow); }));
  ASSERT_EQ(backend().messageBoxes().size(), 1u);
  EXPECT_EQ(backend().messageBoxes()[0].request.text, platform::FindStringResource(1251));
}

class QuitSignal : public ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuitSignal, BecomesAQuitRequestHonouredAtTheNextMessage) {
  StartProgram();
  frame::InstallQuitSignals();
  // std::raise returns after the handler has run. That the window is still there afterwards shows
  // that the handler leaves the closing to the message loop.
  ASSERT_EQ(std::raise(GetParam()), 0);
  EXPECT_TRUE(host::IsWindow(ui::MainWindow));
  // The next timer tick at the latest.
  ASSERT_TRUE(RunUntil([] { return !host::IsWindow(ui::MainWindow); }, 10));
  EXPECT_EQ(ui::Quitting, 1);
  EXPECT_TRUE(host::QuitPending());
  EXPECT_EQ(ReadFile(folders_.settingsFile()).size(), kSettingsFileSize);
  // Gives the signal its default effect again, so that the program's handler does not stay
  // installed for later tests.
  std::signal(GetParam(), SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, QuitSignal, ::testing::Values(SIGTERM, SIGINT));

class OpenCommand : public ProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OpenCommand, BeepsOnceBeforeTheFileDialogWhenShiftIsHeld) {
  const bool shift = GetParam();
  StartProgram();
  int beepsAtDialog = -1;
  host::headless::HoldKey(host::kKeyShift, shift);
  // An empty answer stands for a cancelled file dialog, so the test needs no saved game.
  backend().QueueFileAnswer(std::nullopt);
  // The command is called directly and returns after the dialog, so Shift is down throughout and
  // the beeps can be counted right after it.
  frame::DoMenuCommand(ui::MainWindow, frame::kCmdOpen, 0);
  beepsAtDialog = backend().beeps();
  host::headless::HoldKey(host::kKeyShift, false);

  ASSERT_EQ(backend().fileDialogs().size(), 1u);
  EXPECT_FALSE(backend().fileDialogs()[0].save);
  EXPECT_EQ(beepsAtDialog, shift ? 1 : 0);
  // The mark for opening with settings must not outlast the command, even when Shift was held and
  // the dialog was cancelled.
  EXPECT_EQ(ui::OpenWithSettings, 0);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutShift, OpenCommand, ::testing::Bool());

// --- Accelerators -------------------------------------------------------------

const host::res::AcceleratorTable& Table100() {
  // This is also called while the test cases are being generated, outside a test body, where no
  // ASSERT can be used. A missing table therefore becomes an empty one, and
  // HoldsTheProgramsShortcuts reports the absent commands. The empty table is static so that the
  // returned reference stays valid.
  const host::res::AcceleratorTable* table = frame::FindAcceleratorTable(100);
  if (table == nullptr) {
    static const host::res::AcceleratorTable empty{100, {}};
    return empty;
  }
  return *table;
}

std::vector<size_t> AcceleratorIndexes() {
  std::vector<size_t> indexes;
  for (size_t i = 0; i < Table100().entries.size(); ++i) indexes.push_back(i);
  return indexes;
}

class EveryAccelerator : public WithTableWindow, public ::testing::WithParamInterface<size_t> {};

TEST_P(EveryAccelerator, ReachesItsCommand) {
  StartProgram();
  const host::res::AcceleratorEntry entry = Table100().entries[GetParam()];
  SCOPED_TRACE(entry.commandId);

  // A table whose game allows every command: it enables the menu when asked
  // and records the commands that are passed on to it.
  std::vector<int> tableCommands;
  // Stands in for the table's own message handling, so that the state of the game cannot disable a
  // command and the ones passed on can be seen.
  frame::SetTableProc([&](host::WindowId, uint32_t message, uintptr_t wParam, intptr_t) -> intptr_t {
    if (message == host::kMsgInitMenu) {
      for (const auto& e : Table100().entries) host::EnableMenuItem(ui::MainMenu, e.commandId, true);
    } else if (message == host::kMsgCommand) {
      tableCommands.push_back(host::LowWord(wParam));
    }
    return 0;
  });
  ASSERT_NE(ui::WindowObjectTable[ui::kSlotTable], nullptr);
  // Cleared so that the value 1 checked for kCmdNew must come from the command itself.
  ui::GameChanged = 0;
  backend().QueueAnswer(host::Answer::No);  // a save question while quitting

  if (entry.flags & host::res::kAccelVirtualKey) {
    // Each modifier is set from the entry's flags, to held or to released, so a shortcut is tried
    // with exactly the combination it names.
    host::headless::HoldKey(host::kKeyControl, entry.flags & host::res::kAccelControl);
    host::headless::HoldKey(host::kKeyShift, entry.flags & host::res::kAccelShift);
    host::headless::HoldKey(host::kKeyAlt, entry.flags & host::res::kAccelAlt);
    host::headless::KeyDown(entry.key);
  } else {
    // Entries without the virtual-key flag are matched by character, so a character message is
    // posted, to the window with the focus or to the main window if none has it.
    host::PostMessage(host::GetFocus() ? host::GetFocus() : ui::MainWindow, host::kMsgChar, entry.key, 1);
  }
  host::headless::DispatchPending(ui::MainAccelerators, ui::MainWindow);
  host::headless::HoldKey(host::kKeyControl, false);
  host::headless::HoldKey(host::kKeyShift, false);
  host::headless::HoldKey(host::kKeyAlt, false);
  // The replacement captures a local vector, and the checks below can leave the test early, so it
  // is taken out first.
  frame::SetTableProc(nullptr);

  // Commands that the frame carries out itself are checked by their visible effect. The others
  // must have reached the table exactly once, with nothing else beside them.
  switch (entry.commandId) {
    case frame::kCmdNew:
      EXPECT_EQ(ui::GameChanged, 1);
      break;
    case frame::kCmdOpen:
      ASSERT_EQ(backend().fileDialogs().size(), 1u);
      EXPECT_FALSE(backend().fileDialogs()[0].save);
      break;
    case frame::kCmdSave:
      ASSERT_EQ(backend().fileDialogs().size(), 1u);
      EXPECT_TRUE(backend().fileDialogs()[0].save);
      break;
    case frame::kCmdQuit:
      EXPECT_FALSE(host::IsWindow(ui::MainWindow));
      break;
    case frame::kCmdManual:
      // No manual is installed here: the on-line manual opens.
      ASSERT_FALSE(backend().openedTargets().empty());
      EXPECT_NE(backend().openedTargets().back().find("http"), std::string::npos);
      break;
    case frame::kCmdPanic:
      EXPECT_TRUE(host::IsMinimized(ui::MainWindow));
      break;
    default:
      EXPECT_EQ(tableCommands, std::vector<int>{entry.commandId});
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Table100, EveryAccelerator, ::testing::ValuesIn(AcceleratorIndexes()));

// EveryAccelerator makes its cases from the table itself, so a shortcut dropped from the table
// would merely mean one case fewer. This fixed list is what notices the loss.
TEST(AcceleratorTable, HoldsTheProgramsShortcuts) {
  std::set<int> commands;
  for (const auto& e : Table100().entries) commands.insert(e.commandId);
  for (int id : {1001, 1002, 1004, 1008, 701, 703, 704, 705, 707, 713, 802, 803, 804, 805, 814, 815,
                 808, 809, 810, 1501, 1505}) {
    EXPECT_EQ(commands.count(id), 1u) << id;
  }
}

}  // namespace
}  // namespace frame_test

namespace frame_test {
namespace {

TEST_F(ProgramTest, FailedStartUpEndsWithTheInitializeAppMessage) {
  const std::string damaged(3532, '\x07');
  { std::ofstream(folders_.settingsFile(), std::ios::binary) << damaged; }
  // A failed start-up returns 0, while a second instance returns 1; LastExitReason names the
  // cause. The damaged file must come through unchanged.
  EXPECT_EQ(frame::WinMain(), 0);
  EXPECT_EQ(ReadFile(folders_.settingsFile()), damaged);
  EXPECT_EQ(frame::LastExitReason, frame::ExitReason::InitFailed);
  ASSERT_FALSE(backend().messageBoxes().empty());
  const auto& box = backend().messageBoxes().back();
  EXPECT_EQ(box.request.text, "Skat: InitializeApp failure!");
  EXPECT_EQ(box.request.caption, "Error");
  // The lock is given back: the next start may run.
  host::InstanceLock next(frame::kInstanceLockName);
  EXPECT_TRUE(next.held());
}

// A competition mode with the expected state of the menu items 710, 808, 809 and 810, in the order
// of the flags.
struct ModeCase {
  int16_t playMode;
  bool nextMatchDay, matchDayResults, leagueTable, cupTable;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << "mode " << c.playMode; }

class GameMenusWithoutATable : public ProgramTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GameMenusWithoutATable, FollowTheCompetitionMode) {
  const ModeCase c = GetParam();
  StartProgram();
  // The table closed (nothing saved), the game menus follow the frame's
  // own rule.
  backend().QueueAnswer(host::Answer::No);
  ASSERT_TRUE(frame::CloseAllWindows(true));
  ASSERT_EQ(ui::WindowObjectTable[ui::kSlotTable], nullptr);
  // The mode is stored before the two update calls, because they derive the menu state from the
  // settings. With mode 2, for example, 710, 808 and 809 come out enabled and 810 disabled; with
  // mode 8 it is 710 and 810.
  platform::ProgramSettings()->SetI16(Preferences::kPlayMode, c.playMode);
  frame::UpdateMenus();
  frame::UpdateGameMenus(true);
  EXPECT_EQ(host::IsMenuItemEnabled(ui::MainMenu, 710), c.nextMatchDay);
  EXPECT_EQ(host::IsMenuItemEnabled(ui::MainMenu, 808), c.matchDayResults);
  EXPECT_EQ(host::IsMenuItemEnabled(ui::MainMenu, 809), c.leagueTable);
  EXPECT_EQ(host::IsMenuItemEnabled(ui::MainMenu, 810), c.cupTable);
  // These items have the same state in the four modes tested, so they are not part of ModeCase.
  for (int id : {801, 803, 804, 805, 814, 815}) EXPECT_FALSE(host::IsMenuItemEnabled(ui::MainMenu, id)) << id;
  EXPECT_TRUE(host::IsMenuItemEnabled(ui::MainMenu, 802));
  EXPECT_FALSE(host::IsMenuItemEnabled(ui::MainMenu, 807));
}

INSTANTIATE_TEST_SUITE_P(Modes, GameMenusWithoutATable,
                         ::testing::Values(ModeCase{1, false, false, false, false},
                                           ModeCase{2, true, true, true, false},
                                           ModeCase{4, false, false, false, false},
                                           ModeCase{8, true, false, false, true}));

TEST_F(ProgramTest, VerySmallCardsOptionChecksItsMenuItem) {
  StartProgram();
  // On comes first and off second, so that removing the check mark is tested as well as setting
  // it.
  for (int16_t on : {1, 0}) {
    platform::ProgramSettings()->SetI16(Preferences::kTinyCards, on);
    frame::UpdateMenus();
    EXPECT_EQ(host::IsMenuItemChecked(ui::MainMenu, 1202), on != 0);
  }
}

TEST_F(ProgramTest, SaveInsideANestedLoopWaitsForTheNextTimerTick) {
  StartProgram();
  ASSERT_NE(ui::WindowObjectTable[ui::kSlotTable], nullptr);
  backend().QueueFileAnswer(std::nullopt);

  // A depth above 0 stands for a pause that is running its own message loop. SaveGame then returns
  // false without a dialog and leaves a note in DeferredSave for the timer.
  ui::DelayDepth = 1;
  EXPECT_FALSE(frame::SaveGame());
  EXPECT_EQ(ui::DeferredSave, 1);
  EXPECT_TRUE(backend().fileDialogs().empty());
  // The pause has to be over before the loop runs, since the tick carries out the noted save only
  // at depth 0.
  ui::DelayDepth = 0;

  ASSERT_TRUE(RunUntil([&] { return !backend().fileDialogs().empty(); }, 20));
  EXPECT_TRUE(backend().fileDialogs()[0].save);
  EXPECT_EQ(ui::DeferredSave, 0);
}

// "Speichern unter" waits in the same way: no file dialog while the table's
// pause runs, one on the next timer tick.
TEST_F(ProgramTest, SaveAsInsideANestedLoopWaitsForTheNextTimerTick) {
  StartProgram();
  ASSERT_NE(ui::WindowObjectTable[ui::kSlotTable], nullptr);
  backend().QueueFileAnswer(std::nullopt);

  ui::DelayDepth = 1;
  EXPECT_FALSE(frame::SaveGameAs());
  // The value 2 marks a deferred "save as", where a plain save leaves 1, so that the tick knows
  // which of the two to make up for.
  EXPECT_EQ(ui::DeferredSave, 2);
  EXPECT_TRUE(backend().fileDialogs().empty());
  ui::DelayDepth = 0;

  ASSERT_TRUE(RunUntil([&] { return !backend().fileDialogs().empty(); }, 20));
  EXPECT_TRUE(backend().fileDialogs()[0].save);
  EXPECT_EQ(ui::DeferredSave, 0);
  EXPECT_EQ(backend().fileDialogs().size(), 1u);
}

TEST_F(ProgramTest, MovesOfTheMainWindowAreRememberedAsItsClientOrigin) {
  StartProgram();
  host::SetWindowPosition(ui::MainWindow, 100, 120);
  host::headless::DispatchPending();
  // The expected point is asked from the host, since the client area begins inside the window's
  // frame and so need not lie at (100, 120).
  const host::Point origin = host::ClientToScreen(ui::MainWindow, {0, 0});
  EXPECT_EQ(ui::WindowObjectTable.originX, origin.x);
  EXPECT_EQ(ui::WindowObjectTable.originY, origin.y);
}

// Opening the table writes the table window's screen corner where the main
// window's client origin is kept.
TEST_F(ProgramTest, OpeningTheTableRemembersItsScreenCorner) {
  StartProgram();
  backend().QueueAnswer(host::Answer::No);  // nothing to save
  frame::DoMenuCommand(ui::MainWindow, frame::kCmdClose, 0);
  host::headless::DispatchPending();
  ASSERT_EQ(ui::TableWindow, 0u);
  host::SetWindowPosition(ui::MainWindow, 300, 200);
  host::headless::DispatchPending();
  // Moving the main window writes these fields too. They are overwritten after that message has
  // been handled, so the values found later must come from opening the table.
  ui::WindowObjectTable.originX = -1;
  ui::WindowObjectTable.originY = -1;

  frame::DoMenuCommand(ui::MainWindow, frame::kCmdNew, 0);
  ASSERT_NE(ui::TableWindow, 0u);
  const host::Rect table = host::GetWindowRect(ui::TableWindow);
  EXPECT_EQ(ui::WindowObjectTable.originX, table.left);
  EXPECT_EQ(ui::WindowObjectTable.originY, table.top);
  EXPECT_GE(table.left, 300);
}

TEST_F(ProgramTest, PanicMinimisesAndPagesOpenInTheBrowser) {
  StartProgram();
  struct PageCase {
    int command;
    const char* part;
  };
  for (const PageCase c : {PageCase{frame::kCmdUpdatePage, "update"}, PageCase{frame::kCmdHomePage, "mirvol"},
                           PageCase{frame::kCmdClubPage, "club"}, PageCase{frame::kCmdMovieDownload, "quicktime"}}) {
    // The recordings are emptied for each command, so that exactly one opened page can be expected
    // every time.
    backend().ClearRecordings();
    frame::DoMenuCommand(ui::MainWindow, c.command, 0);
    ASSERT_EQ(backend().openedTargets().size(), 1u) << c.command;
    EXPECT_NE(backend().openedTargets()[0].find(c.part), std::string::npos) << c.command;
  }
  // Comes last because it minimises the main window that the page commands were sent to.
  frame::DoMenuCommand(ui::MainWindow, frame::kCmdPanic, 0);
  EXPECT_TRUE(host::IsMinimized(ui::MainWindow));
}

}  // namespace
}  // namespace frame_test
