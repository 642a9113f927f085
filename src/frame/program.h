// The program's entry and top-level control: the single-instance guard,
// the main window with its menu, accelerators and 400 ms timer, the order
// in which the long-lived objects are made, the routing of messages and
// menu commands, the enabling of menu items and the orderly end.
#pragma once

#include <cstdint>
#include <functional>

#include "host/resource_types.h"
#include "host/types.h"

namespace game {
class CardGame;
class SkatGame;
}  // namespace game

namespace frame {

class GameDocumentWin;

inline constexpr const char* kInstanceLockName = "Mirvol`s Skat 2.2002";
inline constexpr const char* kMainWindowTitle = "Mirvol`s Skat 5.34";
inline constexpr const char* kMainWindowClass = "DokoClass";
inline constexpr const char* kMainMenuName = "Dokomenu";
inline constexpr int kAcceleratorTable = 100;
inline constexpr uint32_t kMainTimerId = 0;
inline constexpr uint32_t kMainTimerMs = 400;
inline constexpr int kMainWidth = 630;
inline constexpr int kMainHeight = 480;

// Menu commands the frame handles itself.
enum MenuCommand : int {
  kCmdNew = 1001,
  kCmdOpen = 1002,
  kCmdClose = 1003,
  kCmdSave = 1004,
  kCmdSaveAs = 1005,
  kCmdUnused1006 = 1006,
  kCmdUnused1007 = 1007,
  kCmdQuit = 1008,
  kCmdDisplay = 1101,
  kCmdKeyboard = 1102,
  kCmdRules = 1103,
  kCmdSound = 1104,
  kCmdInstallMovies = 1110,
  kCmdShortcut = 1111,
  kCmdManual = 1501,
  kCmdAbout = 1502,
  kCmdOrder = 1503,
  kCmdPanic = 1505,
  kCmdUpdatePage = 1506,
  kCmdHomePage = 1507,
  kCmdClubPage = 1508,
  kCmdMovieDownload = 1511,
  kCmdStrengthComparison = 1512,
};

// Program-wide state of the frame (the flags the windows share are in
// ui/window_controller.h).
extern uint8_t QuickTimeStarted;
extern uint8_t GameFlags[3];  // Skat, Doppelkopf, Schafkopf; only Skat is set
extern host::WindowId RememberedTopWindow;

// The long-lived objects, made by StartUpSequence in this order.
extern GameDocumentWin* GameDocument;
extern game::SkatGame* SkatGameObject;
extern game::CardGame* DoppelkopfGameObject;
extern game::CardGame* SchafkopfGameObject;

// GameKind: 0 Skat while the Skat flag is set (always in this program).
int CurrentGameKind();
// The menu template of that name in the program's resources, or null.
const host::res::MenuTemplate* FindMenuTemplate(std::string_view name);

// Why the program ended; the process exit code follows from it.
enum class ExitReason { Normal, SecondInstance, LockFailed, InitFailed };
extern ExitReason LastExitReason;

// The whole run: the single-instance lock, InitializeApp, the accelerators,
// the message loop and the orderly end. Answers 1, or 0 when the start-up
// failed (after "Skat: InitializeApp failure!").
int WinMain();
// The pieces of WinMain.
bool AcquireInstanceLock();  // a second instance: false without a message
void ReleaseInstanceLock();
const host::res::AcceleratorTable* LoadAccelerators();
int RunMessageLoop();
const host::res::AcceleratorTable* FindAcceleratorTable(int id);

bool InitializeApp(const char* title);
bool StartUpSequence();
// The main window is gone: a quit was carried out (during the start-up's
// dialogs, for instance) and nothing more is to be started.
bool QuitCarriedOut();
// Sets the reception panel's state; for 0 it has no selected entry.
void ResetReceptionPanel(int value);
intptr_t MainWindowProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);
int DoMenuCommand(host::WindowId window, int id, intptr_t lParam);
void OnTimerTick();
void UpdateMenus();
void UpdateGameMenus(bool force);
// The menus of the Doppelkopf and Schafkopf tables: the room flag's check
// mark, then with force the table's own menu update, or without a table
// the few items that still make sense.
void UpdateFourPlayerMenus(bool force);
void UpdatePlayerMenuItems();
void RestartCompetition(bool full);
void ClearCompetitionInfo();
bool ConfirmQuit(host::WindowId window);

// Releases the long-lived objects and the lock at the end of WinMain.
void ShutDownProgram();

// The table window's dialog procedure for the current game kind, which the
// main window passes keys, activation and menu messages to. Until a table
// exists nobody takes them.
using TableProc = std::function<intptr_t(host::WindowId, uint32_t, uintptr_t, intptr_t)>;
void SetTableProc(TableProc proc);
bool HasTableProc();
// The table view's step on every timer tick (clocks, time limits, the
// automatic continue), given the tick count.
using TimerStep = std::function<void(int32_t ticks)>;
void SetTableTimerStep(TimerStep step);
intptr_t PassToTable(uint32_t message, uintptr_t wParam, intptr_t lParam);

// Hooks that do nothing.
void TableEventHook(int code, int value, int state, void* view, int flag);
void OpenTableHook(int value);
void StartUpHook();
void TableWindowHook();
void EnableMenuItemStub(host::MenuId menu, int id, int flag);

// SIGTERM and SIGINT ask the host for the program's end
// (host::RequestTermination): every wait for the user ends at once, and the
// main window, told at once (host::SetTerminationTarget), carries out the
// quit command, which writes the settings as at every orderly end.
void InstallQuitSignals();
// Whether an end was asked for from outside and not yet started (the first
// call that answers true starts it).
bool TakeSignalQuit();
// Set once a signal's quit request is taken: nobody is there to answer
// the question whether to save the game, so it is not asked.
extern uint8_t EndingBySignal;

}  // namespace frame
