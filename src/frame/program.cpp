#include "frame/program.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <memory>
#include <string>

#include "frame/competition.h"
#include "frame/document_commands.h"
#include "frame/doppelkopf_link.h"
#include "frame/schafkopf_link.h"
#include "frame/environment.h"
#include "frame/media_objects.h"
#include "frame/table_link.h"
#include "frame/web_pages.h"
#include "frame/window_table.h"
#include "game/card_game.h"
#include "game/skat_game.h"
#include "host/draw.h"
#include "host/files.h"
#include "host/instance_lock.h"
#include "host/keys.h"
#include "host/loop.h"
#include "host/menu.h"
#include "host/message_box.h"
#include "host/resource_types.h"
#include "host/window.h"
#include "platform/core/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/settings_file.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/core/ticks.h"
#include "platform/ports.h"
#include "media/picture_set.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/rooms/reception_panel.h"
#include "ui/dialogs/settings_dialogs.h"
#include "ui/rooms/stakes.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/window_controller.h"

namespace frame {

uint8_t QuickTimeStarted = 0;
uint8_t GameFlags[3] = {0, 0, 0};
host::WindowId RememberedTopWindow = 0;
ExitReason LastExitReason = ExitReason::Normal;
uint8_t EndingBySignal = 0;

GameDocumentWin* GameDocument = nullptr;
game::SkatGame* SkatGameObject = nullptr;
game::CardGame* DoppelkopfGameObject = nullptr;
game::CardGame* SchafkopfGameObject = nullptr;

namespace {

using platform::Preferences;
using ui::MainMenu;
using ui::MainWindow;

std::unique_ptr<host::InstanceLock> instanceLock;
TableProc tableProc;
TimerStep tableTimerStep;
// Set once the orderly end asked for from outside has been started.
bool terminationStarted = false;

constexpr int kMovieQuestion = 1262;

// What the settings dialogs of the menu edit and call back into.
ui::SettingsContext MenuSettingsContext() {
  ui::SettingsContext context;
  context.settings = platform::ProgramSettings();
  context.doppelkopfRules = platform::DoppelkopfRulesRecord();
  context.schafkopfRules = platform::SchafkopfRulesRecord();
  context.designs = PictureSet;
  context.mainWindow = MainWindow;
  context.applyDisplayChange = [] { ApplySettingsChange(true, true, true, false); };
  context.openManualPage = [](host::WindowId dialog, int page) { OpenManualPage(dialog, 1, page); };
  return context;
}

// The rules dialog of the menu, for the program's game kind.
void RunMenuRulesDialog(host::WindowId window) { RunRulesDialog(window, CurrentGameKind(), 0); }
constexpr int kDataResourceEnglish = 999;

Preferences* Settings() { return platform::ProgramSettings(); }

int16_t Setting(int offset) {
  const Preferences* settings = Settings();
  return settings != nullptr ? settings->I16(offset) : 0;
}


bool HasDataResource(int id) {
  for (const host::res::DataEntry& entry : host::res::ProgramResources().data) {
    if (entry.id == id) return true;
  }
  return false;
}

void ShowInFront() {
  if (MainWindow == 0) return;
  host::ShowWindow(MainWindow, host::Show::Show);
  host::BringToTop(MainWindow);
  host::SetActiveWindow(MainWindow);
}

void OpenPage(std::string_view german, std::string_view english) {
  OpenWebPage(platform::EnglishBuild != 0 ? english : german);
}

}  // namespace

const host::res::MenuTemplate* FindMenuTemplate(std::string_view name) {
  for (const host::res::MenuTemplate& menu : host::res::ProgramResources().menus) {
    if (menu.name.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(menu.name[i])) ==
             std::tolower(static_cast<unsigned char>(name[i]));
    }
    if (same) return &menu;
  }
  return nullptr;
}

const host::res::AcceleratorTable* FindAcceleratorTable(int id) {
  for (const host::res::AcceleratorTable& table : host::res::ProgramResources().accelerators) {
    if (table.id == id) return &table;
  }
  return nullptr;
}

int CurrentGameKind() {
  if (GameFlags[0] != 0) return 0;
  if (GameFlags[1] != 0) return 1;
  return 2;
}

void SetTableProc(TableProc proc) { tableProc = std::move(proc); }
bool HasTableProc() { return static_cast<bool>(tableProc); }
void SetTableTimerStep(TimerStep step) { tableTimerStep = std::move(step); }

intptr_t PassToTable(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!tableProc) return 0;
  return tableProc(ui::TableWindow, message, wParam, lParam);
}

void InstallQuitSignals() { host::InstallTerminationSignals(); }

bool TakeSignalQuit() {
  if (!host::TerminationRequested() || terminationStarted) return false;
  terminationStarted = true;
  return true;
}

// --- Entry ------------------------------------------------------------------

bool AcquireInstanceLock() {
  errno = 0;
  instanceLock = std::make_unique<host::InstanceLock>(kInstanceLockName);
  const int error = errno;
  switch (instanceLock->result()) {
    case host::InstanceLock::Result::Acquired:
      return true;
    case host::InstanceLock::Result::HeldElsewhere:
      LastExitReason = ExitReason::SecondInstance;
      break;
    case host::InstanceLock::Result::Failed:
      LastExitReason = ExitReason::LockFailed;
      ShowSystemError(error != 0 ? error : EIO);
      break;
  }
  instanceLock.reset();
  return false;
}

void ReleaseInstanceLock() { instanceLock.reset(); }

const host::res::AcceleratorTable* LoadAccelerators() {
  ui::MainAccelerators = FindAcceleratorTable(kAcceleratorTable);
  if (ui::MainAccelerators == nullptr) {
    host::MessageBox(0, "Game: Load Accel failure!", "Error", host::Buttons::Ok, host::Icon::Stop);
  }
  return ui::MainAccelerators;
}

int RunMessageLoop() {
  host::Message message;
  while (host::GetMessage(&message)) {
    host::ProcessMessage(message, ui::MainAccelerators, MainWindow);
  }
  return host::QuitExitCode();
}

int WinMain() {
  LastExitReason = ExitReason::Normal;
  GameFlags[0] = 1;
  if (!AcquireInstanceLock()) return 1;
  if (!InitializeApp(kMainWindowTitle) || platform::QuitRequested()) {
    // Nothing of this run is worth keeping, and a settings file that could
    // not be read must stay as it is: the pending quit request is not
    // carried out by the quit command while the box shows.
    ui::Quitting = 1;
    if (MainWindow != 0) host::KillTimer(MainWindow, kMainTimerId);
    host::MessageBox(0, "Skat: InitializeApp failure!", "Error", host::Buttons::Ok, host::Icon::Stop);
    LastExitReason = ExitReason::InitFailed;
    ShutDownProgram();
    ReleaseInstanceLock();
    return 0;
  }
  LoadAccelerators();
  RunMessageLoop();
  if (QuickTimeStarted != 0) StopQuickTime();
  ShutDownProgram();
  ReleaseInstanceLock();
  return 1;
}

bool InitializeApp(const char* title) {
  EndingBySignal = 0;
  host::WindowClass windowClass;
  windowClass.name = kMainWindowClass;
  windowClass.proc = MainWindowProc;
  windowClass.style = host::kClassDoubleClicks;
  windowClass.background = host::kWhite;
  if (!host::RegisterClass(windowClass)) return false;

  platform::RoomsMode = 1;
  if (const host::res::MenuTemplate* menu = FindMenuTemplate(kMainMenuName)) {
    MainMenu = host::CreateMenu(*menu);
  }
  RememberedTopWindow = 0;  // no other program's windows are ours to restore

  MainWindow = host::CreateWindow(kMainWindowClass, title, host::kWsOverlapped,
                                  host::Rect::FromSize(1, 1, kMainWidth, kMainHeight), 0, MainMenu);
  if (MainWindow == 0) return false;
  platform::SetAlertOwner(MainWindow);
  host::SetTerminationTarget(MainWindow);

  platform::SetCurrentPort(MainWindow);
  host::SetTimer(MainWindow, kMainTimerId, kMainTimerMs);
  host::SetFocus(MainWindow);

  ProbeEnvironment();
  StartUpSequence();
  if (platform::QuitRequested()) return false;
  // A quit carried out during the start-up's dialogs is an orderly end: the
  // message loop then ends at once.
  if (QuitCarriedOut()) return true;

  UpdateMenus();
  QuickTimeStarted = StartQuickTime() ? 1 : 0;
  if (QuickTimeStarted == 0) {
    const std::string text(platform::FindStringResource(kMovieQuestion));
    if (host::MessageBox(0, text, "Mirvol`s Kartenspiele", host::Buttons::OkCancel,
                         host::Icon::Question) == host::Answer::Ok) {
      OpenPage(pages::kMovieLibraryDownload, pages::kMovieLibraryDownloadEnglish);
    }
  }
  return true;
}

bool StartUpSequence() {
  // 1. The settings file, in the user's settings folder (one left in the
  // program's folder by an earlier version is taken over first).
  TakeOverOldSettingsFile(platform::SettingsFileName(uint8_t(CurrentGameKind())));
  platform::SetSettingsLocation(host::ProgramPath(SettingsFolder()), uint8_t(CurrentGameKind()));
  if (!platform::ReadSettingsFile()) {
    platform::RequestQuit();
    return false;
  }
  Preferences* settings = Settings();
  // 3. comes before 2: the conversion is the German build's only and reads
  // EnglishBuild.
  platform::EnglishBuild = HasDataResource(kDataResourceEnglish) ? 1 : 0;
  // 2.
  ui::ConvertRestaurantNames();
  // 4.
  CreateMediaObjects(settings);
  if (platform::QuitRequested()) return false;
  // 5.
  if (settings->I16(Preferences::kRoomsModeWord) == 0) settings->SetI16(Preferences::kRoomsModeWord, 2);
  platform::RoomsMode = settings->I16(Preferences::kRoomsModeWord) == 2 ? 1 : 0;
  // 6. The game document, then the three games.
  GameDocument = new GameDocumentWin;
  auto* skat = new game::RecordedSkatGame;
  auto* doppelkopf = new DocumentDoppelkopfGame;
  auto* schafkopf = new DocumentSchafkopfGame;
  SkatGameObject = skat;
  DoppelkopfGameObject = doppelkopf;
  SchafkopfGameObject = schafkopf;
  // 7. The games record their deals into the document.
  GameDocument->Bind(SkatGameObject, DoppelkopfGameObject, SchafkopfGameObject, settings);
  skat->AttachDocument(settings, GameDocument, 0);
  doppelkopf->AttachDocument(settings, GameDocument, platform::DoppelkopfRulesRecord());
  schafkopf->AttachDocument(settings, GameDocument);
  // 8.
  SelectStoredCardDesign(settings);
  // 9.
  settings->AfterLoad();
  SkatGameObject->InitFromPreferences(settings);
  // 10.
  ui::TableGameKind = 1;
  ShowInFront();
  // 11. 12.
  CreateCompetition(SkatGameObject, settings);
  CreateSoundPlayer(settings);
  // 13.
  if (platform::QuitRequested()) return false;
  // 14.
  StartUpHook();
  game::ServerTableActive = settings->I16(Preferences::kServerMode) != 0 ? 1 : 0;
  CompetitionSetServerMode(game::ServerTableActive != 0);
  // 15. 16.
  StartNewGame(true, true);
  ShowInFront();
  // 17. The operating hints, and in rooms mode the intro. Their loops give
  // the main window its timer, so a quit asked for while one of them shows
  // (a signal, the close box, a fatal condition) is carried out at once; it
  // closes the dialog with the main window, and the start-up ends there.
  if (!QuitCarriedOut()) ui::ShowOperatingHints(*settings);
  if (!QuitCarriedOut() && platform::RoomsMode != 0) ui::ShowIntro();
  if (QuitCarriedOut()) return true;
  // 18.
  ShowInFront();
  if (ui::WindowTable[ui::kSlotReception] != 0) ResetReceptionPanel(0);
  // 19.
  UpdatePlayerMenuItems();
  return !platform::QuitRequested();
}

bool QuitCarriedOut() { return MainWindow == 0 || !host::IsWindow(MainWindow); }

void ResetReceptionPanel(int value) {
  ui::WindowController* panel = ui::WindowObjectTable[ui::kSlotReception];
  if (panel == nullptr) return;
  // The panel's state shows in its controls; what a reset to 0 leaves
  // behind is a panel without a selected entry.
  if (value == 0) panel->ClearSelection();
}

void ShutDownProgram() {
  terminationStarted = false;
  host::KillTimer(MainWindow, kMainTimerId);
  // The table's view points at the games and media objects: it goes first.
  CloseSkatTableAtShutDown();
  DestroyCompetition();
  DestroyMediaObjects();
  delete GameDocument;
  GameDocument = nullptr;
  delete SkatGameObject;
  SkatGameObject = nullptr;
  delete DoppelkopfGameObject;
  DoppelkopfGameObject = nullptr;
  delete SchafkopfGameObject;
  SchafkopfGameObject = nullptr;
  if (MainWindow != 0 && host::IsWindow(MainWindow)) host::DestroyWindow(MainWindow);
  MainWindow = 0;
  // The other game's menu, when the table changed the main window's menu.
  ForgetGameKindMenus();
  if (MainMenu != 0) host::DestroyMenu(MainMenu);
  MainMenu = 0;
}

// --- Main window --------------------------------------------------------------

intptr_t MainWindowProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // An end asked for from outside is carried out at once, even during a
  // voice pause: nobody is asked any more (host::TerminationRequested).
  const bool terminate = TakeSignalQuit();
  if (terminate) {
    EndingBySignal = 1;
    platform::RequestQuit();
  }
  // Not while a message box or file dialog is open: the code that opened
  // it is still running (a table's own set-up, a command of a window) and
  // must not find its window destroyed when the box returns. The request
  // stays pending and is carried out at the first message after the box,
  // in the loop around it.
  if (platform::QuitRequest != 0 && ui::Quitting == 0 && (SoundWaitDepth == 0 || EndingBySignal != 0) &&
      !host::BoxOpen()) {
    platform::QuitRequest = 0;
    ui::Quitting = 1;
    DoMenuCommand(window, kCmdQuit, 0);
    if (!host::IsWindow(window)) return 0;
  }
  switch (message) {
    case host::kMsgCreate:
      platform::InitGraphics(window);
      return 0;
    case host::kMsgDestroy:
      platform::ExitGraphics();
      host::PostQuitMessage(0);
      return 0;
    case host::kMsgMove: {
      const host::Point origin = host::UnpackPoint(lParam);
      ui::WindowObjectTable.originX = origin.x;
      ui::WindowObjectTable.originY = origin.y;
      return 0;
    }
    case host::kMsgPaint:
      host::BeginPaint(window);
      host::EndPaint(window);
      return 0;
    case host::kMsgClose:
      if (ConfirmQuit(window)) host::DestroyWindow(window);
      return 0;
    case host::kMsgCommand:
      return DoMenuCommand(window, host::LowWord(wParam), lParam);
    case host::kMsgTimer:
      if (ui::Quitting == 0) OnTimerTick();
      return 0;
    case host::kMsgActivateApp:
      if (ui::Quitting != 0) return 0;
      return PassToTable(message, wParam, lParam);
    case host::kMsgInitMenu:
      // Without a table the frame keeps the menu itself.
      if (!tableProc) {
        UpdateMenus();
        return 0;
      }
      return PassToTable(message, wParam, lParam);
    case host::kMsgKeyDown:
    case host::kMsgChar:
    case host::kMsgDeadChar:
      return PassToTable(message, wParam, lParam);
    default:
      return host::DefaultWindowProc(window, message, wParam, lParam);
  }
}

int DoMenuCommand(host::WindowId window, int id, intptr_t lParam) {
  switch (id) {
    case kCmdNew:
      // A visit that ended in the cemetery goes on only with a new game:
      // the old table is closed first.
      if (ui::SkatTableViewWin* table = ui::CurrentSkatTable();
          table != nullptr && table->phase() == ui::kPhaseCemetery && !CloseAllWindows(true)) {
        break;
      }
      StartNewGame(true, true);
      break;
    case kCmdOpen:
      StopAllMovies();
      if (host::IsKeyDown(host::kKeyShift)) {
        ui::OpenWithSettings = 1;
        platform::Beep(1);
      }
      OpenGameCommand();
      ui::OpenWithSettings = 0;
      break;
    case kCmdClose:
      CloseAllWindows(true);
      break;
    case kCmdSave:
      StopAllMovies();
      SaveGame();
      break;
    case kCmdSaveAs:
      StopAllMovies();
      SaveGameAs();
      break;
    case kCmdQuit: {
      const bool confirmed = ConfirmQuit(window);
      if ((confirmed || ui::Quitting != 0) && host::IsWindow(MainWindow)) host::DestroyWindow(MainWindow);
      break;
    }
    case kCmdDisplay: {
      StopAllMovies();
      Preferences* settings = platform::ProgramSettings();
      if (settings == nullptr) break;
      const int16_t roomSize = settings->I16(Preferences::kRoomSize);
      const int16_t roomPictures = settings->I16(Preferences::kRoomPictures);
      const int16_t tinyCards = settings->I16(Preferences::kTinyCards);
      const int16_t bigCards = settings->I16(Preferences::kBigOwnCards);
      if (ui::RunDisplaySettings(window, MenuSettingsContext()) == 1) {
        RefreshScoreWindows(true);
        ApplySettingsChange(roomSize != settings->I16(Preferences::kRoomSize) ||
                                roomPictures != settings->I16(Preferences::kRoomPictures),
                            tinyCards != settings->I16(Preferences::kTinyCards),
                            bigCards != settings->I16(Preferences::kBigOwnCards), false);
        // The reception's capital line names the currency, which the dialog may change.
        if (auto* panel = dynamic_cast<ui::ReceptionPanel*>(ui::WindowObjectTable[ui::kSlotReception])) {
          panel->ShowCapital();
        }
      }
      break;
    }
    case kCmdAbout:
      StopAllMovies();
      ui::RunAboutDialog(window);
      break;
    case kCmdKeyboard:
      if (ui::RunKeyboardSettings(window, MenuSettingsContext()) == 1) ApplySettingsChange(false, false, false, false);
      break;
    case kCmdSound:
      if (ui::RunSoundSettings(window, MenuSettingsContext()) == 1) ApplySettingsChange(false, false, false, false);
      break;
    case kCmdRules:
      StopAllMovies();
      RunMenuRulesDialog(window);
      break;
    case kCmdInstallMovies:
      AskInstallMovies();
      break;
    case kCmdShortcut:
      AskCreateShortcut();
      break;
    case kCmdManual:
      OpenManualPage(window, 1, 1);
      break;
    case kCmdOrder:
      OpenManualPage(window, 1, 2);
      break;
    case kCmdPanic:
      StopAllMovies();
      host::ShowWindow(MainWindow, host::Show::Minimize);
      break;
    case kCmdUpdatePage:
      OpenPage(pages::kUpdate, pages::kUpdateEnglish);
      break;
    case kCmdHomePage:
      OpenPage(pages::kHome, pages::kHomeEnglish);
      break;
    case kCmdClubPage:
      OpenPage(pages::kClub, pages::kClubEnglish);
      break;
    case kCmdMovieDownload:
      OpenWebPage(pages::kMovieLibraryDownload);
      break;
    case kCmdStrengthComparison:
      ui::ShowStrengthComparison(Env.programFolder);
      break;
    case kCmdSwitchTableGame:
      RunPendingGameSwitch();
      break;
    case kCmdUnused1006:
    case kCmdUnused1007:
      break;
    default:
      PassToTable(host::kMsgCommand, host::MakeWParam(uint16_t(id), 0), lParam);
      break;
  }
  return 1;
}

void OnTimerTick() {
  MovieIdle(host::GetActiveWindow(), host::kMsgTimer);
  RunDeferredReception();
  if (ui::WindowObjectTable[ui::kSlotTable] != nullptr && tableTimerStep) {
    // The step draws on the table window, not into a redirected context.
    platform::DrawContext* redirected =
        platform::IsDrawingRedirected() ? platform::GetCurrentDC() : nullptr;
    if (redirected != nullptr) platform::EndDrawingToDC();
    tableTimerStep(platform::TickCount());
    if (redirected != nullptr) platform::BeginDrawingToDC(redirected);
  }
  CompetitionIdle();
  if (ui::DeferredSave == 2) SaveGameAs();
  else if (ui::DeferredSave != 0) SaveGame();
}

void RunRulesDialog(host::WindowId window, int gameKind, int) {
  Preferences* settings = platform::ProgramSettings();
  if (settings == nullptr) return;
  const int16_t previousMode = settings->PlayMode();
  uint8_t modeChanged = 0;
  if (ui::RunRulesSettings(window, MenuSettingsContext(), gameKind, modeChanged) == 1) {
    ApplySettingsChange(false, false, false, modeChanged != 0);
    // A cup needs a new game: the league game that is open stays a league game.
    if (ui::GameOpen != 0 && previousMode == 2 && settings->PlayMode() == 8) platform::NoteAlert(1000, 776);
  }
  ui::InvalidateAllWindows();
}

void UpdateMenus() {
  if (MainMenu == 0) return;
  host::EnableMenuItem(MainMenu, kCmdNew, ui::GameOpen == 0);
  host::EnableMenuItem(MainMenu, kCmdOpen, true);
  if (CurrentGameKind() == 0) {
    const bool status = CompetitionShowsStatusWindow();
    host::EnableMenuItem(MainMenu, 811, status);
    host::CheckMenuItem(MainMenu, 811, status);
    host::EnableMenuItem(MainMenu, 706, false);
    host::EnableMenuItem(MainMenu, 802, true);
    host::EnableMenuItem(MainMenu, 807, false);
  }
  host::CheckMenuItem(MainMenu, 1202, Setting(Preferences::kTinyCards) != 0);
  if (CurrentGameKind() != 0) UpdateFourPlayerMenus(ui::GameOpen != 0);
  else UpdateGameMenus(ui::GameOpen != 0);
}

void UpdateFourPlayerMenus(bool force) {
  if (MainMenu == 0) return;
  const bool schafkopf = CurrentGameKind() == 2;
  // The check mark shows the game's stored room flag (the Doppelkopf table
  // flips it with the item).
  const platform::RecordView rules(schafkopf ? platform::SchafkopfRulesRecord() : platform::DoppelkopfRulesRecord());
  if (rules) {
    host::CheckMenuItem(MainMenu, ui::kCmdFpRoomFlag,
                        rules.I16(schafkopf ? int(platform::SchafkopfRules::kRoomState)
                                            : int(platform::DoppelkopfRules::kRoomState)) != 0);
  }
  if (!force) return;
  if (ui::WindowController* view = ui::WindowObjectTable[ui::kSlotTable]) {
    view->UpdateMenus();
    return;
  }
  host::EnableMenuItem(MainMenu, kCmdNew,
                       game::ServerTableActive != 0 && Setting(Preferences::kServerFlag) == 0);
  // Without a table only the own statistics open. Both four-player menus
  // carry the window items under the same ids (1401..1405).
  for (int item = 1401; item <= 1405; ++item) host::EnableMenuItem(MainMenu, item, item == 1402);
  for (int item : {1412, 1413, 1414}) host::EnableMenuItem(MainMenu, item, false);
}

void UpdateGameMenus(bool force) {
  if (!force || MainMenu == 0) return;
  if (ui::WindowController* view = ui::WindowObjectTable[ui::kSlotTable]) {
    view->UpdateMenus();
    return;
  }
  host::EnableMenuItem(MainMenu, kCmdNew,
                       game::ServerTableActive != 0 && Setting(Preferences::kServerFlag) == 0);
  for (int item : {801, 803, 804, 805, 814, 815}) host::EnableMenuItem(MainMenu, item, false);
  const int mode = game::ServerTableActive != 0 ? CompetitionMode() : Setting(Preferences::kPlayMode);
  const bool league = mode == 2;
  const bool cup = mode == 8;
  host::EnableMenuItem(MainMenu, 710, league || cup);
  host::EnableMenuItem(MainMenu, 808, league);
  host::EnableMenuItem(MainMenu, 809, league);
  host::EnableMenuItem(MainMenu, 810, cup);
}

void UpdatePlayerMenuItems() {
  const Preferences* settings = Settings();
  if (MainMenu == 0 || settings == nullptr) return;
  static constexpr const char* kSuffixes[] = {"...\tCtrl+5", "...\tCtrl+6", "...\tCtrl+7"};
  const int count = ui::TableGameKind != 0 ? 3 : 2;
  for (int i = 0; i < count; ++i) {
    std::string text(settings->PlayerName(i + 1));
    text += kSuffixes[i];
    host::SetMenuItemText(MainMenu, 1412 + i, text);
  }
}

void RestartCompetition(bool full) {
  if (!(Setting(Preferences::kServerMode) != 0 ||
        (platform::RoomsMode != 0 && game::ServerTableActive != 0))) {
    return;
  }
  CompetitionSetSessionInfo(0, 3);
  if (full) {
    CompetitionResetForMode();
    // The table's title names the competition's match day.
    if (CompetitionHasOwnPlayer()) {
      if (ui::WindowController* table = ui::WindowObjectTable[ui::kSlotTable]) table->UpdateTitle();
    }
    CompetitionStart(true);
  }
  FetchServerSnapshot();
}

void ClearCompetitionInfo() { CompetitionClearInfoValue(); }

bool ConfirmQuit(host::WindowId) {
  StopAllMovies();
  const bool closed = CloseAllWindows(true);
  platform::WriteSettingsFile();
  return closed;
}

void TableEventHook(int, int, int, void*, int) {}
void OpenTableHook(int) {}
void StartUpHook() {}
void TableWindowHook() {}
void EnableMenuItemStub(host::MenuId, int, int) {}

}  // namespace frame
