// The backend interface and the host's start. One backend is chosen at
// start: host/qt (the program) or host/headless (tests, self-play). The
// host core owns every state; a backend presents it, waits for input and
// supplies the services that need a desktop.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/desktop.h"
#include "host/draw.h"
#include "host/files.h"
#include "host/message_box.h"
#include "host/sound.h"
#include "host/types.h"
#include "host/window.h"

namespace host {

// What changed about a window (flags of Backend::WindowChanged).
enum : uint32_t {
  kChangeGeometry = 1u << 0,
  kChangeVisibility = 1u << 1,
  kChangeText = 1u << 2,
  kChangeEnabled = 1u << 3,
  kChangeZOrder = 1u << 4,
  kChangeItemState = 1u << 5,  // check, entries, selection, scroll range and position
  kChangeMenu = 1u << 6,       // another menu bar
  kChangeFocus = 1u << 7,
  kChangeActive = 1u << 8,
  kChangeMinimized = 1u << 9,
};

struct MessageBoxRequest {
  WindowId owner = 0;
  std::string text;     // Windows-1252
  std::string caption;  // Windows-1252
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
};

// One open movie of a backend.
class MovieClip {
 public:
  virtual ~MovieClip() = default;
  virtual Rect Box() const = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual void Rewind() = 0;
  virtual bool Done() const = 0;
  virtual int32_t Time() const = 0;  // 1/600 s
  // The current frame; false when there is none yet.
  virtual bool Frame(QImage* out) = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;

  virtual uint32_t NowMs() = 0;
  // Waits until input may have arrived or, with a deadline, until the
  // clock reaches it. The headless backend moves its clock instead.
  virtual void Wait(std::optional<uint32_t> deadlineMs) = 0;

  // Presentation.
  virtual void WindowCreated(WindowId) {}
  virtual void WindowDestroyed(WindowId) {}
  virtual void WindowChanged(WindowId, uint32_t /*what*/) {}
  virtual void WindowDrawn(WindowId, const Rect& /*client area*/) {}
  virtual void MenuChanged(MenuId) {}

  // Services.
  virtual Answer ShowMessageBox(const MessageBoxRequest& request) = 0;
  virtual std::optional<std::string> ShowFileDialog(const FileDialogRequest& request, bool save) = 0;
  virtual void Beep() = 0;
  // `target` is a URL; local files come as "file://" URLs of native paths.
  virtual OpenResult OpenExternal(const std::string& target) = 0;
  virtual FileError CreateShortcut(const DesktopShortcut& shortcut) = 0;

  // Waves: the core keeps which sound is current and posts kMsgSoundDone;
  // the backend calls detail::WaveFinished(playNumber) when a notify
  // sound has ended by itself. A sound without notify plays to its end
  // before PlayWave returns.
  virtual WaveStatus PlayWave(const std::string& nativePath, bool notify, uint32_t playNumber) = 0;
  virtual void StopWave() = 0;

  virtual std::unique_ptr<MovieClip> OpenMovie(const std::string& nativePath, std::string* error) = 0;
};

// Starts the host with a backend: all earlier state is dropped.
void Start(std::unique_ptr<Backend> backend);
// Drops every window, menu, timer and queued message and the backend.
void Shutdown();
bool IsStarted();
Backend& GetBackend();

// The backends' side of the core.
namespace detail {

// User input as the backends report it. Input is queued, never handled
// inside the backend's own event handling.
void InputMouse(WindowId target, uint32_t message, Point client, uint16_t keyFlags);
// The deepest visible, enabled child of `window` that takes the mouse at
// the client point (static texts, group boxes, pictures and disabled
// items let it through to their parent). `local` gets the point in that
// window's client coordinates.
WindowId HitTest(WindowId window, Point client, Point* local);
// A key typed at one of the host's windows; `repeat` marks the auto-repeat
// presses of a key held down.
void InputKey(bool down, uint16_t key, char character, bool dead, bool repeat = false);
// A key typed at a window of the backend's own (a message box, a file
// dialog, a menu): tracked for the key state, and held back from the
// host's windows until it is released.
void InputKeyOutside(bool down, uint16_t key);
// A key that has just closed something (a modal dialog's Return or
// Escape): its repeats and release do not reach the window behind.
void HoldKeyBack(uint16_t key);
void SetKeyState(uint16_t key, bool down);
void InputActivateApp(bool active);
void InputClose(WindowId window);
void InputWindowMoved(WindowId window, Point screenTopLeft);
// The user gave a window with a sizing frame a new client size.
void InputWindowResized(WindowId window, int clientWidth, int clientHeight);

// Actions on dialog items (posted as kMsgControlInput to the item).
enum : uint16_t {
  kControlClick = 1,       // button, check box, radio button
  kControlHighlight = 2,   // combo / list: value = index now current
  kControlAccept = 3,      // combo: value = index accepted
  kControlCancel = 4,      // combo: closed without accepting
  kControlScroll = 5,      // scroll bar: value = MakeWParam(code, position)
  kControlEditChanged = 6, // edit field: its text was set by the backend
  kControlDoubleClick = 7, // list: value = index
};
void InputControl(WindowId item, uint16_t action, intptr_t value);
// Sends kMsgInitMenu to the menu's window (before a menu opens).
void MenuOpening(MenuId menu);

void WaveFinished(uint32_t playNumber);
// Moves playing movies on to their current frames (nothing else runs): for
// a backend that waits inside a call, as for a sound played to its end.
void AdvanceMovies();
// Length of a RIFF wave file from its header; 0 when it is none.
uint32_t WaveFileLengthMs(const std::string& nativePath);
// Runs the function when the clock reaches the time (headless events).
void ScheduleAt(uint32_t dueMs, std::function<void()> function);

void SetMetrics(const SystemMetrics& metrics);
void SetApplicationActive(bool active);

// Presentation data.
const QImage& BackingImage(WindowId window);
bool IsItem(WindowId window);
uint32_t ItemStyle(WindowId item);  // template style bits
// The text colour set by SetItemTextColor; false when the item has none.
bool ItemTextColor(WindowId item, Color& color);
Brush DialogBackground(WindowId dialog);  // asks kMsgCtlColorDialog
bool ItemTransparent(WindowId item);  // static items let the mouse through
// Draws a dialog item's picture (the one RenderWindow shows) into `rect`
// of the painter. Static texts and group boxes ask their dialog for its
// colours, so this runs in the program's own context, never inside a
// backend's event handling.
void DrawItemPicture(QPainter& painter, WindowId item, const Rect& rect);
// The font dialog items are drawn with.
QFont ItemFont();

}  // namespace detail
}  // namespace host
