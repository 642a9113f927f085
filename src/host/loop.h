// The message queue and message loops: post, send, get, peek, translate
// (also accelerators) and dispatch; nested loops that run until a
// condition or a time; quitting; the millisecond clock.
#pragma once

#include <cstdint>
#include <functional>

#include "host/message_box.h"
#include "host/messages.h"
#include "host/resource_types.h"
#include "host/types.h"

namespace host {

// Milliseconds of the host clock (the virtual clock in the headless
// backend). Wraps after 49 days like the tick count it stands for.
uint32_t NowMs();

// Queues a message for the window (0: a message for the thread, given to
// the caller of GetMessage and not dispatched). False for an unknown window.
bool PostMessage(WindowId window, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
// Calls the window's procedure at once and answers its result (0 for an
// unknown window).
intptr_t SendMessage(WindowId window, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

// Asks the loops to end: GetMessage answers false with this exit code
// once the queued messages are taken.
void PostQuitMessage(int exitCode);
// Whether a quit message is pending, and its code.
bool QuitPending();
int QuitExitCode();

// Takes the next message: queued messages first, then the quit message,
// then paint messages of invalid windows, then due timers; waits (the
// headless backend advances its clock) when there is none. False for the
// quit message (the quit stays pending for outer loops until
// ClearQuit).
bool GetMessage(Message* out);
// As GetMessage without waiting; false when there is nothing. With
// remove false the message stays in the queue (paint and timer messages
// are made again on the next call anyway).
bool PeekMessage(Message* out, bool remove = true);
// Forgets a pending quit (after the outermost loop has taken it).
void ClearQuit();

// Makes kMsgChar / kMsgDeadChar for a key-down that carries a character.
bool TranslateMessage(const Message& message);
// Gives the message to its window's procedure; answers its result.
intptr_t DispatchMessage(const Message& message);

// When the message is a key-down matching an entry of the table, sends
// kMsgInitMenu (when the window has a menu) and then kMsgCommand(id,
// kNotifyAccelerator) to `target` and answers true. A command whose menu
// item is disabled is swallowed (true, no command), as a greyed menu
// item cannot be chosen.
bool TranslateAccelerator(WindowId target, const res::AcceleratorTable* table, const Message& message);

// One round of the standard loop body: accelerators (when given) for
// target, else translate and dispatch.
void ProcessMessage(const Message& message, const res::AcceleratorTable* accelerators = nullptr,
                    WindowId accelTarget = 0);

// Nested loops. They take and process messages until the condition holds
// (checked before every wait) or the time has passed. Answer false when a
// quit message ended them (the quit stays pending for the outer loops).
bool RunLoopUntil(const std::function<bool()>& done,
                  const res::AcceleratorTable* accelerators = nullptr, WindowId accelTarget = 0);
bool RunLoopFor(uint32_t milliseconds, const res::AcceleratorTable* accelerators = nullptr,
                WindowId accelTarget = 0);
// Takes a message like GetMessage, but no later than the deadline (NowMs
// value); answers 1 for a message, 0 when the deadline passed, -1 for quit.
int GetMessageUntil(Message* out, uint32_t deadlineMs);

// The outermost loop; answers the exit code of the quit message.
int RunMainLoop(const res::AcceleratorTable* accelerators = nullptr, WindowId accelTarget = 0);

// The depth of running loops (RunLoop*, modal dialogs, message boxes).
int LoopDepth();

// Whether a message box or a file dialog of the backend is open. Its loop
// still delivers timer and other messages to the windows, while the code
// that opened it (possibly a window's own procedure) waits for its answer.
bool BoxOpen();

// An end of the program asked for from outside: a termination signal, or
// the main window closed while a modal dialog holds it. From then on no
// host service waits for the user: a message box answers at once with its
// answer that does nothing (No, else Cancel, else OK), one that is open
// closes with that answer, modal dialogs and file dialogs end as cancelled.
// The program carries out its orderly end at the next message of its main
// window (see SetTerminationTarget). RequestTermination may be called from
// a signal handler.
void RequestTermination();
bool TerminationRequested();
// The window told of a termination: the next message any loop takes is a
// kMsgNull to it (once), so that it can carry out the end at once.
void SetTerminationTarget(WindowId window);
// Forgets the request (tests that run several programs in one process).
void ClearTermination();
// Makes SIGTERM and SIGINT request the termination, and wakes a waiting
// backend at once (through a pipe whose read end TerminationWakeFd names).
void InstallTerminationSignals();
int TerminationWakeFd();
// The answer a message box gives once the termination is requested.
Answer TerminationAnswer(Buttons buttons);

}  // namespace host
