// Windows: classes with a window procedure, the window tree, geometry,
// visibility, activation and focus, timers, invalid regions and the
// scroll bars of windows. All state lives in the host; the backend only
// presents it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/messages.h"
#include "host/types.h"

namespace host {

// Answers the message; the meaning of the answer depends on the message.
using WindowProc = std::function<intptr_t(WindowId, uint32_t message, uintptr_t wParam, intptr_t lParam)>;

// Class styles.
enum : uint32_t {
  kClassDoubleClicks = 1u << 0,  // the class gets kMsg?ButtonDblClk
};

struct WindowClass {
  std::string name;  // compared without regard to case
  WindowProc proc;
  uint32_t style = 0;
  Color background = kWhite;  // erasing fills with it
};

// Registers a class; false when the name is taken or the procedure empty.
bool RegisterClass(const WindowClass& windowClass);

// Window styles.
enum : uint32_t {
  kWsChild = 1u << 0,        // lives in its parent's client area
  kWsVisible = 1u << 1,
  kWsDisabled = 1u << 2,
  kWsCaption = 1u << 3,      // title bar
  kWsSystemMenu = 1u << 4,   // close box
  kWsSizingFrame = 1u << 5,
  kWsDialogFrame = 1u << 6,
  kWsBorder = 1u << 7,       // thin border
  kWsMinimizeBox = 1u << 8,
  kWsMaximizeBox = 1u << 9,
  kWsHScroll = 1u << 10,     // own horizontal scroll bar
  kWsVScroll = 1u << 11,     // own vertical scroll bar
  kWsOverlapped = kWsCaption | kWsSystemMenu | kWsSizingFrame | kWsMinimizeBox | kWsMaximizeBox,
};

// Creates a window of a registered class. `rect` is the outer rectangle:
// in the parent's client coordinates for a child, in screen coordinates
// for a top-level window (then `parent` is its owner, or 0). Sends
// kMsgCreate (lParam = param); a procedure answering -1 to it makes
// creation fail. With kWsVisible the window is shown after creation.
// Answers 0 on failure (unknown class, bad parent).
WindowId CreateWindow(std::string_view className, std::string_view title, uint32_t style,
                      const Rect& rect, WindowId parent = 0, MenuId menu = 0, intptr_t param = 0);

// Sends kMsgDestroy to the window and then to its children (and destroys
// the windows it owns), kills its timers and removes it. False for an
// unknown window.
bool DestroyWindow(WindowId window);
bool IsWindow(WindowId window);

// Default handling: kMsgClose destroys the window; kMsgEraseBackground
// fills the invalid part with the class background; everything else 0.
intptr_t DefaultWindowProc(WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Tree.
WindowId GetParent(WindowId window);  // 0 for a top-level window
WindowId GetOwner(WindowId window);   // owner of a top-level window
WindowId GetTopLevel(WindowId window);  // the window itself or its top-level ancestor
bool IsChildOf(WindowId window, WindowId ancestor);  // at any depth
std::vector<WindowId> GetChildren(WindowId window);  // bottom of the z-order first
std::vector<WindowId> GetTopLevelWindows();          // bottom of the z-order first
std::string GetClassName(WindowId window);
uint32_t GetStyle(WindowId window);

// Free per-window values, like the extra bytes of a window.
intptr_t SetWindowData(WindowId window, intptr_t value);  // answers the old value
intptr_t GetWindowData(WindowId window);

// Title of a top-level window, text of a dialog item (Windows-1252).
bool SetWindowText(WindowId window, std::string_view text);
std::string GetWindowText(WindowId window);

// Visibility and state.
enum class Show { Hide, Show, ShowNoActivate, Minimize, Restore };
bool ShowWindow(WindowId window, Show how);  // answers whether it was visible before
bool IsVisible(WindowId window);    // itself and all its ancestors shown
bool IsShown(WindowId window);      // its own flag
bool IsMinimized(WindowId window);
bool EnableWindow(WindowId window, bool enable);  // answers whether it was disabled before
bool IsEnabled(WindowId window);

// Geometry. Window rectangles are outer rectangles in screen coordinates;
// client rectangles start at (0, 0).
Rect GetWindowRect(WindowId window);
Rect GetClientRect(WindowId window);
Point ClientToScreen(WindowId window, Point p);
Point ScreenToClient(WindowId window, Point p);
// Moves and sizes the window; the rectangle as for CreateWindow. Sends
// kMsgMove and kMsgSize when they change; with repaint the new area is
// invalidated.
bool MoveWindow(WindowId window, const Rect& rect, bool repaint = true);
bool SetWindowPosition(WindowId window, int x, int y);    // keeps the size
bool SetWindowSize(WindowId window, int width, int height);  // keeps the position
// The outer rectangle for a client rectangle with these styles.
Rect OuterRectForClient(const Rect& client, uint32_t style, bool withMenu);

// Z-order, activation, focus.
bool BringToTop(WindowId window);
WindowId SetActiveWindow(WindowId window);  // a top-level window; answers the previous one
WindowId GetActiveWindow();
WindowId SetFocus(WindowId window);  // answers the previous focus window
WindowId GetFocus();

// The application as a whole: active (has the keyboard) or not.
bool IsApplicationActive();

// Timers: kMsgTimer(id) every interval milliseconds, made when the queue
// is empty. Setting an existing id restarts it.
bool SetTimer(WindowId window, uint32_t id, uint32_t intervalMs);
bool KillTimer(WindowId window, uint32_t id);

// Invalid regions (client coordinates; null = the whole client area).
// The host sends kMsgPaint for a visible window with an invalid region
// when the queue is empty.
bool InvalidateRect(WindowId window, const Rect* rect = nullptr, bool erase = true);
bool ValidateRect(WindowId window, const Rect* rect = nullptr);
// The bounding box of the invalid region; false when nothing is invalid.
bool GetUpdateRect(WindowId window, Rect* out);
// Sends kMsgPaint at once when the window has an invalid region.
void UpdateWindow(WindowId window);

// Scroll bars of a window (Horizontal, Vertical) or of a scroll-bar item
// (Control). Positions are clamped to the range. A window's own bar shows
// only while its range is not empty (minimum < maximum); the client area
// grows by the bar's place while it is hidden (kMsgSize tells the window).
enum class ScrollBar { Horizontal, Vertical, Control };
bool IsScrollBarShown(WindowId window, ScrollBar bar);
bool SetScrollRange(WindowId window, ScrollBar bar, int minimum, int maximum, bool redraw = true);
bool GetScrollRange(WindowId window, ScrollBar bar, int* minimum, int* maximum);
int SetScrollPos(WindowId window, ScrollBar bar, int position, bool redraw = true);  // old position
int GetScrollPos(WindowId window, ScrollBar bar);

// System metrics, consistent with OuterRectForClient and GetWindowRect.
struct SystemMetrics {
  int screenWidth = 1280;
  int screenHeight = 1024;
  int captionHeight = 19;
  int borderWidth = 1, borderHeight = 1;
  int dialogFrameWidth = 3, dialogFrameHeight = 3;
  int sizingFrameWidth = 4, sizingFrameHeight = 4;
  int menuHeight = 19;
  int vScrollWidth = 16;   // width of a vertical scroll bar
  int hScrollHeight = 16;  // height of a horizontal scroll bar
  int doubleClickMs = 500;
};
const SystemMetrics& Metrics();
Rect ScreenRect();  // (0, 0, screen width, screen height)

}  // namespace host
