// Internal state of the host core, shared by its source files.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/backend.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/messages.h"
#include "host/movie.h"
#include "host/resource_types.h"
#include "host/window.h"

namespace host::detail {

struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const;
};
bool EqualNoCase(std::string_view a, std::string_view b);

struct ScrollInfo {
  int minimum = 0;
  int maximum = 100;
  int position = 0;
};

struct ItemData {
  int id = 0;
  res::ItemKind kind = res::ItemKind::StaticText;
  uint32_t style = 0;
  int check = 0;
  std::vector<std::string> entries;
  int selection = -1;
  bool ownTextColor = false;  // the text is drawn in textColor, not black
  Color textColor = kBlack;
};

struct DialogData {
  std::shared_ptr<const WindowProc> proc;
  bool modal = false;
  bool ended = false;
  int result = 0;
  Point baseUnits{6, 13};
};

struct Win {
  WindowId id = 0;
  std::string className;
  std::shared_ptr<const WindowProc> proc;
  uint32_t classStyle = 0;
  Color background = kWhite;
  uint32_t style = 0;
  WindowId parent = 0;
  WindowId owner = 0;
  std::vector<WindowId> children;  // bottom of the z-order first
  Rect rect;                       // outer; parent client or screen coordinates
  std::string text;
  bool shown = false;
  bool enabled = true;
  bool minimized = false;
  intptr_t data = 0;
  MenuId menu = 0;
  Region invalid;
  bool erase = false;
  std::unique_ptr<QImage> image;
  std::unique_ptr<DrawContext> dc;
  bool painting = false;
  ScrollInfo hScroll, vScroll, control;
  std::unique_ptr<DialogData> dialog;
  std::unique_ptr<ItemData> item;
  bool destroying = false;
};

struct Timer {
  WindowId window;
  uint32_t id;
  uint32_t interval;
  uint32_t due;
};

struct Scheduled {
  uint32_t due;
  uint64_t order;
  std::function<void()> function;
};

struct MenuNode {
  std::string text;
  int commandId = 0;
  bool popup = false, separator = false, enabled = true, checked = false;
  std::vector<MenuNode> children;
};

struct MenuData {
  std::vector<MenuNode> items;
  WindowId window = 0;
  bool destroyed = false;
};

struct MovieData {
  std::unique_ptr<MovieClip> clip;
  WindowId window = 0;
  Rect rect;
  std::vector<Rect> visible;
  bool doneReported = false;
  bool started = false;  // started at least once: it shows a frame
  // While its frame is on the window's picture: what lay beneath it.
  bool shown = false;
  QImage underlay;
  QSize imageSize;  // of the window's picture when the frame was laid on
  int shownFrame = -1;
};

struct State {
  std::unique_ptr<Backend> backend;
  std::map<std::string, WindowClass, NoCaseLess> classes;
  std::map<std::string, std::shared_ptr<const WindowProc>, NoCaseLess> classProcs;
  std::unordered_map<WindowId, std::unique_ptr<Win>> windows;
  std::vector<WindowId> topLevels;  // bottom first
  WindowId nextWindow = 1;
  std::deque<Message> queue;
  bool quit = false;
  WindowId terminationTarget = 0;   // told of a termination by a kMsgNull
  bool terminationNoticed = false;  // that message has been given
  int quitCode = 0;
  std::vector<Timer> timers;
  std::vector<Scheduled> scheduled;
  uint64_t scheduleOrder = 0;
  WindowId active = 0;
  WindowId focus = 0;
  bool appActive = true;
  SystemMetrics metrics;
  std::set<uint16_t> keysDown;
  // Message boxes and file dialogs of the backend that are open now: keys
  // typed meanwhile belong to them, never to the host's windows.
  int openBackendBoxes = 0;
  // Keys that went to a box (or closed one, or a modal dialog): their
  // auto-repeats and their release stay away from the windows behind, so
  // that the key that answered a box does not act again on the table.
  std::set<uint16_t> keysHeldBack;
  int loopDepth = 0;
  std::unordered_map<MenuId, std::unique_ptr<MenuData>> menus;
  MenuId nextMenu = 1;
  uint32_t wavePlayNumber = 0;
  struct {
    bool active = false;
    uint32_t number = 0;
    WindowId window = 0;
  } wave;
  std::unordered_map<MovieId, std::unique_ptr<MovieData>> movies;
  MovieId nextMovie = 1;
  bool movieTickDue = false;  // the host's next movie step is scheduled
};

State& S();
Win* Find(WindowId window);
Backend* B();  // null before Start

// Window internals.
struct Decorations {
  int left = 0, top = 0, right = 0, bottom = 0;
};
Decorations DecorationsOf(uint32_t style, bool withMenu);
Decorations DecorationsOf(const Win& w);
Point ClientOriginScreen(const Win& w);
QImage& ImageOf(Win& w);  // made on first use, client size
void Notify(WindowId window, uint32_t what);
WindowId CreateWindowInternal(std::string_view className, std::shared_ptr<const WindowProc> proc,
                              std::string_view title, uint32_t style, const Rect& rect,
                              WindowId parent, MenuId menu, intptr_t param,
                              std::unique_ptr<DialogData> dialog, std::unique_ptr<ItemData> item);
intptr_t CallProc(WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Items and dialogs (dialog.cpp).
intptr_t ItemProc(WindowId item, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The readability recording of drawn texts (draw.cpp).
bool RecordingDrawnTexts();
void NoteDrawnText(WindowId window, std::string_view text, const QRect& ink, Color color);
// Drops the recorded texts that a picture or fill at `area` hides whole.
void ForgetCoveredTexts(WindowId window, const QRect& area, const QImage* image = nullptr, QPoint source = {});

// Menus (menu.cpp).
void ReleaseWindowMenu(WindowId window);

// Movies (media.cpp).
void ReleaseWindowMovies(WindowId window);
// The program is about to draw into the window: frames of movies come off
// its picture so that the drawing lands on what lies beneath them.
void LiftMovies(WindowId window);
// Lays the frames of lifted movies back on (before the host waits).
void ShowLiftedMovies();

}  // namespace host::detail
