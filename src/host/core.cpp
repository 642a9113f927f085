// The core: window tree, geometry, activation and focus, timers,
// invalid regions, the message queue and the loops.
#include <fcntl.h>
#include <unistd.h>

#include <QPainter>
#include <algorithm>
#include <csignal>
#include <cctype>
#include <cstring>

#include "host/draw.h"
#include "host/internal.h"
#include "host/keys.h"
#include "host/loop.h"
#include "host/menu.h"

namespace host {
namespace detail {

bool NoCaseLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

State& S() {
  static State state;
  return state;
}

Win* Find(WindowId window) {
  if (window == 0) return nullptr;
  auto& windows = S().windows;
  auto it = windows.find(window);
  return it == windows.end() ? nullptr : it->second.get();
}

Backend* B() { return S().backend.get(); }

Decorations DecorationsOf(uint32_t style, bool withMenu) {
  const SystemMetrics& m = S().metrics;
  Decorations d;
  int fx = 0, fy = 0;
  if (style & kWsSizingFrame) {
    fx = m.sizingFrameWidth;
    fy = m.sizingFrameHeight;
  } else if (style & (kWsDialogFrame | kWsCaption)) {
    fx = m.dialogFrameWidth;
    fy = m.dialogFrameHeight;
  } else if (style & kWsBorder) {
    fx = m.borderWidth;
    fy = m.borderHeight;
  }
  d.left = d.right = fx;
  d.top = d.bottom = fy;
  if (style & kWsCaption) d.top += m.captionHeight;
  if (withMenu) d.top += m.menuHeight;
  if (style & kWsVScroll) d.right += m.vScrollWidth;
  if (style & kWsHScroll) d.bottom += m.hScrollHeight;
  return d;
}

// A window's own scroll bar shows only while its range is not empty, as on
// the desktop: a window whose content fits has no bar, and its client area
// takes the bar's place.
static bool OwnBarShown(const Win& w, ScrollBar bar) {
  const uint32_t bit = bar == ScrollBar::Horizontal ? kWsHScroll : kWsVScroll;
  const ScrollInfo& info = bar == ScrollBar::Horizontal ? w.hScroll : w.vScroll;
  return (w.style & bit) != 0 && info.maximum > info.minimum;
}

Decorations DecorationsOf(const Win& w) {
  uint32_t style = w.style;
  if (!OwnBarShown(w, ScrollBar::Vertical)) style &= ~kWsVScroll;
  if (!OwnBarShown(w, ScrollBar::Horizontal)) style &= ~kWsHScroll;
  return DecorationsOf(style, w.menu != 0 && !(w.style & kWsChild));
}

Point ClientOriginScreen(const Win& w) {
  Decorations d = DecorationsOf(w);
  Point p{w.rect.left + d.left, w.rect.top + d.top};
  if (w.style & kWsChild) {
    if (Win* parent = Find(w.parent)) {
      Point o = ClientOriginScreen(*parent);
      p.x += o.x;
      p.y += o.y;
    }
  }
  return p;
}

static Rect ClientOf(const Win& w) {
  Decorations d = DecorationsOf(w);
  int width = std::max(0, w.rect.Width() - d.left - d.right);
  int height = std::max(0, w.rect.Height() - d.top - d.bottom);
  return {0, 0, width, height};
}

QImage& ImageOf(Win& w) {
  Rect c = ClientOf(w);
  int width = std::max(1, c.Width());
  int height = std::max(1, c.Height());
  if (!w.image) {
    w.image = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
    w.image->fill(QColor(w.background.red, w.background.green, w.background.blue));
  } else if (w.image->width() != width || w.image->height() != height) {
    auto image = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
    image->fill(QColor(w.background.red, w.background.green, w.background.blue));
    QPainter p(image.get());
    p.drawImage(0, 0, *w.image);
    p.end();
    w.image = std::move(image);
  }
  return *w.image;
}

void Notify(WindowId window, uint32_t what) {
  if (Backend* b = B()) b->WindowChanged(window, what);
}

intptr_t CallProc(WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  Win* w = Find(window);
  if (!w || !w->proc) return 0;
  std::shared_ptr<const WindowProc> proc = w->proc;  // the window may go during the call
  return (*proc)(window, message, wParam, lParam);
}

static void ActivateInternal(WindowId window);

WindowId CreateWindowInternal(std::string_view className, std::shared_ptr<const WindowProc> proc,
                              std::string_view title, uint32_t style, const Rect& rect,
                              WindowId parent, MenuId menu, intptr_t param,
                              std::unique_ptr<DialogData> dialog, std::unique_ptr<ItemData> item) {
  State& s = S();
  if ((style & kWsChild) && !Find(parent)) return 0;
  if (parent && !Find(parent)) return 0;
  auto w = std::make_unique<Win>();
  WindowId id = s.nextWindow++;
  w->id = id;
  w->className = std::string(className);
  w->proc = std::move(proc);
  auto cls = s.classes.find(w->className);
  if (cls != s.classes.end()) {
    w->classStyle = cls->second.style;
    w->background = cls->second.background;
  }
  w->style = style & ~kWsVisible;
  w->enabled = !(style & kWsDisabled);
  if (style & kWsChild) {
    w->parent = parent;
  } else {
    w->owner = parent;
  }
  w->rect = rect;
  w->text = std::string(title);
  w->dialog = std::move(dialog);
  w->item = std::move(item);
  if (!(style & kWsChild) && menu) {
    w->menu = menu;
  }
  Win* raw = w.get();
  s.windows.emplace(id, std::move(w));
  if (raw->style & kWsChild) {
    Find(parent)->children.push_back(id);
  } else {
    s.topLevels.push_back(id);
  }
  if (raw->menu) {
    if (auto it = s.menus.find(raw->menu); it != s.menus.end()) it->second->window = id;
  }
  raw->invalid = Region(ToQRect(ClientOf(*raw)));
  raw->erase = true;
  if (Backend* b = B()) b->WindowCreated(id);
  if (!raw->item) {
    if (CallProc(id, kMsgCreate, 0, param) == -1) {
      DestroyWindow(id);
      return 0;
    }
    Win* again = Find(id);
    if (!again) return 0;
    Rect c = ClientOf(*again);
    CallProc(id, kMsgSize, kSizeRestored, PackPoint(c.Width(), c.Height()));
    again = Find(id);
    if (!again) return 0;
    Point o = ClientOriginScreen(*again);
    CallProc(id, kMsgMove, 0, PackPoint(o.x, o.y));
  }
  if ((style & kWsVisible) && Find(id)) ShowWindow(id, Show::Show);
  return Find(id) ? id : 0;
}

static void ActivateInternal(WindowId window) {
  State& s = S();
  if (s.active == window) return;
  WindowId old = s.active;
  s.active = window;
  if (Find(old)) {
    CallProc(old, kMsgActivate, 0, window);
    Notify(old, kChangeActive);
  }
  if (Find(window)) {
    CallProc(window, kMsgActivate, 1, old);
    Notify(window, kChangeActive);
    if (!(s.focus && (s.focus == window || IsChildOf(s.focus, window)))) SetFocus(window);
  }
}

static bool Reached(uint32_t now, uint32_t due) { return int32_t(now - due) >= 0; }

static void RunDueScheduled() {
  State& s = S();
  if (s.scheduled.empty() || !B()) return;
  uint32_t now = B()->NowMs();
  for (;;) {
    auto it = std::min_element(s.scheduled.begin(), s.scheduled.end(), [](const Scheduled& a, const Scheduled& b) {
      if (a.due != b.due) return int32_t(a.due - b.due) < 0;
      return a.order < b.order;
    });
    if (it == s.scheduled.end() || !Reached(now, it->due)) return;
    std::function<void()> f = std::move(it->function);
    s.scheduled.erase(it);
    f();
  }
}

static std::optional<uint32_t> NextDue() {
  State& s = S();
  std::optional<uint32_t> next;
  auto consider = [&](uint32_t due) {
    if (!next || int32_t(due - *next) < 0) next = due;
  };
  for (const Timer& t : s.timers) consider(t.due);
  for (const Scheduled& e : s.scheduled) consider(e.due);
  return next;
}

static WindowId FindPaintWindow() {
  State& s = S();
  // Top-level windows in z-order, each with its children, so a picture
  // builds up from behind.
  std::function<WindowId(WindowId)> visit = [&](WindowId id) -> WindowId {
    Win* w = Find(id);
    if (!w || !w->shown || w->minimized) return 0;
    if (!w->invalid.isEmpty() && !w->item) return id;
    for (WindowId c : w->children) {
      if (WindowId r = visit(c)) return r;
    }
    return 0;
  };
  for (WindowId t : s.topLevels) {
    if (WindowId r = visit(t)) return r;
  }
  return 0;
}

// 1 message, 0 none (or deadline), -1 quit.
static int NextMessage(Message* out, bool wait, std::optional<uint32_t> deadline, bool remove) {
  State& s = S();
  for (;;) {
    RunDueScheduled();
    uint32_t now = B() ? B()->NowMs() : 0;
    // A termination is told to its window at once, in whatever loop runs.
    if (TerminationRequested() && !s.terminationNoticed && s.terminationTarget != 0 && Find(s.terminationTarget)) {
      if (remove) s.terminationNoticed = true;
      *out = Message{s.terminationTarget, kMsgNull, 0, 0, now};
      return 1;
    }
    if (!s.queue.empty()) {
      *out = s.queue.front();
      if (remove) s.queue.pop_front();
      return 1;
    }
    if (s.quit) {
      *out = Message{0, kMsgQuit, uintptr_t(intptr_t(s.quitCode)), 0, now};
      return -1;
    }
    if (WindowId w = FindPaintWindow()) {
      *out = Message{w, kMsgPaint, 0, 0, now};
      return 1;
    }
    for (Timer& t : s.timers) {
      if (Reached(now, t.due)) {
        *out = Message{t.window, kMsgTimer, t.id, 0, now};
        if (remove) t.due = now + std::max<uint32_t>(1, t.interval);
        return 1;
      }
    }
    if (!wait || !B()) return 0;
    if (deadline && Reached(now, *deadline)) return 0;
    ShowLiftedMovies();
    std::optional<uint32_t> next = NextDue();
    if (deadline && (!next || int32_t(*deadline - *next) < 0)) next = deadline;
    B()->Wait(next);
  }
}

}  // namespace detail

using namespace detail;

// ---- start ----

void Start(std::unique_ptr<Backend> backend) {
  Shutdown();
  S().backend = std::move(backend);
}

void Shutdown() {
  State& s = S();
  // Backends drop their widgets first; no window procedures run.
  if (s.backend) {
    std::vector<WindowId> ids;
    for (auto& [id, w] : s.windows) ids.push_back(id);
    std::sort(ids.rbegin(), ids.rend());
    for (WindowId id : ids) s.backend->WindowDestroyed(id);
  }
  s.movies.clear();
  s.movieTickDue = false;
  s.windows.clear();
  s.topLevels.clear();
  s.queue.clear();
  s.timers.clear();
  s.scheduled.clear();
  s.menus.clear();
  s.classes.clear();
  s.classProcs.clear();
  s.quit = false;
  s.quitCode = 0;
  ClearTermination();
  s.terminationTarget = 0;
  s.active = s.focus = 0;
  s.appActive = true;
  s.keysDown.clear();
  s.openBackendBoxes = 0;
  s.keysHeldBack.clear();
  s.loopDepth = 0;
  s.wave = {};
  s.metrics = SystemMetrics{};
  s.backend.reset();
}

bool IsStarted() { return S().backend != nullptr; }

Backend& GetBackend() { return *S().backend; }

// ---- classes and windows ----

bool RegisterClass(const WindowClass& windowClass) {
  State& s = S();
  if (!windowClass.proc || windowClass.name.empty()) return false;
  if (s.classes.count(windowClass.name)) return false;
  s.classes.emplace(windowClass.name, windowClass);
  s.classProcs.emplace(windowClass.name, std::make_shared<const WindowProc>(windowClass.proc));
  return true;
}

WindowId CreateWindow(std::string_view className, std::string_view title, uint32_t style,
                      const Rect& rect, WindowId parent, MenuId menu, intptr_t param) {
  State& s = S();
  auto it = s.classProcs.find(std::string(className));
  if (it == s.classProcs.end()) return 0;
  return CreateWindowInternal(it->first, it->second, title, style, rect, parent, menu, param, nullptr, nullptr);
}

bool IsWindow(WindowId window) { return Find(window) != nullptr; }

static void DestroyTree(WindowId id) {
  State& s = S();
  Win* w = Find(id);
  if (!w || w->destroying) return;
  w->destroying = true;
  // Owned top-level windows go first.
  std::vector<WindowId> owned;
  for (WindowId t : s.topLevels) {
    if (Win* o = Find(t); o && o->owner == id) owned.push_back(t);
  }
  for (WindowId o : owned) DestroyTree(o);
  if (s.focus && (s.focus == id || IsChildOf(s.focus, id))) s.focus = 0;
  CallProc(id, kMsgDestroy, 0, 0);
  w = Find(id);
  if (!w) return;
  std::vector<WindowId> children = w->children;
  for (auto c = children.rbegin(); c != children.rend(); ++c) DestroyTree(*c);
  w = Find(id);
  if (!w) return;
  s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(), [id](const Timer& t) { return t.window == id; }),
                 s.timers.end());
  ReleaseWindowMovies(id);
  ReleaseWindowMenu(id);
  if (Backend* b = B()) b->WindowDestroyed(id);
  if (w->parent) {
    if (Win* p = Find(w->parent)) {
      auto& ch = p->children;
      ch.erase(std::remove(ch.begin(), ch.end(), id), ch.end());
    }
  } else {
    s.topLevels.erase(std::remove(s.topLevels.begin(), s.topLevels.end(), id), s.topLevels.end());
  }
  WindowId owner = w->owner;
  bool wasActive = s.active == id;
  s.windows.erase(id);
  if (wasActive) {
    s.active = 0;
    WindowId next = 0;
    if (Win* o = Find(owner); o && o->shown) {
      next = owner;
    } else {
      for (auto t = s.topLevels.rbegin(); t != s.topLevels.rend(); ++t) {
        if (Win* c = Find(*t); c && c->shown && !c->minimized) {
          next = *t;
          break;
        }
      }
    }
    if (next) ActivateInternal(next);
  }
}

bool DestroyWindow(WindowId window) {
  if (!Find(window)) return false;
  DestroyTree(window);
  return true;
}

intptr_t DefaultWindowProc(WindowId window, uint32_t message, uintptr_t, intptr_t) {
  switch (message) {
    case kMsgClose:
      DestroyWindow(window);
      return 0;
    case kMsgPaint:
      // Painting nothing still erases and validates, as the system does.
      BeginPaint(window);
      EndPaint(window);
      return 0;
    default:
      return 0;
  }
}

WindowId GetParent(WindowId window) {
  Win* w = Find(window);
  return w ? w->parent : 0;
}

WindowId GetOwner(WindowId window) {
  Win* w = Find(window);
  return w ? w->owner : 0;
}

WindowId GetTopLevel(WindowId window) {
  Win* w = Find(window);
  while (w && w->parent) w = Find(w->parent);
  return w ? w->id : 0;
}

bool IsChildOf(WindowId window, WindowId ancestor) {
  Win* w = Find(window);
  while (w && w->parent) {
    if (w->parent == ancestor) return true;
    w = Find(w->parent);
  }
  return false;
}

std::vector<WindowId> GetChildren(WindowId window) {
  Win* w = Find(window);
  return w ? w->children : std::vector<WindowId>{};
}

std::vector<WindowId> GetTopLevelWindows() { return S().topLevels; }

std::string GetClassName(WindowId window) {
  Win* w = Find(window);
  return w ? w->className : std::string();
}

uint32_t GetStyle(WindowId window) {
  Win* w = Find(window);
  if (!w) return 0;
  return w->style | (w->shown ? uint32_t(kWsVisible) : 0u) | (w->enabled ? 0u : uint32_t(kWsDisabled));
}

intptr_t SetWindowData(WindowId window, intptr_t value) {
  Win* w = Find(window);
  if (!w) return 0;
  return std::exchange(w->data, value);
}

intptr_t GetWindowData(WindowId window) {
  Win* w = Find(window);
  return w ? w->data : 0;
}

bool SetWindowText(WindowId window, std::string_view text) {
  Win* w = Find(window);
  if (!w) return false;
  if (w->text == text) return true;
  w->text = std::string(text);
  Notify(window, kChangeText);
  return true;
}

std::string GetWindowText(WindowId window) {
  Win* w = Find(window);
  return w ? w->text : std::string();
}

bool ShowWindow(WindowId window, Show how) {
  Win* w = Find(window);
  if (!w) return false;
  bool wasShown = w->shown;
  switch (how) {
    case Show::Hide:
      if (!w->shown) return false;
      w->shown = false;
      Notify(window, kChangeVisibility);
      if (S().active == window) {
        S().active = 0;
        for (auto t = S().topLevels.rbegin(); t != S().topLevels.rend(); ++t) {
          Win* c = Find(*t);
          if (c && c->shown && !c->minimized && *t != window) {
            ActivateInternal(*t);
            break;
          }
        }
      }
      break;
    case Show::Show:
    case Show::ShowNoActivate:
    case Show::Restore: {
      bool wasMinimized = w->minimized;
      w->minimized = false;
      if (!w->shown) {
        w->shown = true;
        w->invalid = Region(ToQRect(GetClientRect(window)));
        w->erase = true;
        Notify(window, kChangeVisibility);
      }
      if (wasMinimized) {
        Notify(window, kChangeMinimized);
        Rect c = GetClientRect(window);
        CallProc(window, kMsgSize, kSizeRestored, PackPoint(c.Width(), c.Height()));
      }
      if (how != Show::ShowNoActivate && !(w->style & kWsChild) && Find(window)) {
        ActivateInternal(window);
      }
      break;
    }
    case Show::Minimize:
      if (!w->minimized) {
        w->minimized = true;
        w->shown = true;
        Notify(window, kChangeMinimized);
        CallProc(window, kMsgSize, kSizeMinimized, 0);
      }
      break;
  }
  return wasShown;
}

bool IsShown(WindowId window) {
  Win* w = Find(window);
  return w && w->shown;
}

bool IsVisible(WindowId window) {
  Win* w = Find(window);
  if (!w) return false;
  while (w) {
    if (!w->shown) return false;
    if (!w->parent) return true;
    w = Find(w->parent);
  }
  return false;
}

bool IsMinimized(WindowId window) {
  Win* w = Find(window);
  return w && w->minimized;
}

bool EnableWindow(WindowId window, bool enable) {
  Win* w = Find(window);
  if (!w) return false;
  bool wasDisabled = !w->enabled;
  if (w->enabled != enable) {
    w->enabled = enable;
    Notify(window, kChangeEnabled);
  }
  return wasDisabled;
}

bool IsEnabled(WindowId window) {
  Win* w = Find(window);
  return w && w->enabled;
}

Rect GetWindowRect(WindowId window) {
  Win* w = Find(window);
  if (!w) return {};
  if (!(w->style & kWsChild)) return w->rect;
  Win* p = Find(w->parent);
  if (!p) return w->rect;
  Point o = ClientOriginScreen(*p);
  return w->rect.Offset(o.x, o.y);
}

Rect GetClientRect(WindowId window) {
  Win* w = Find(window);
  return w ? ClientOf(*w) : Rect{};
}

Point ClientToScreen(WindowId window, Point p) {
  Win* w = Find(window);
  if (!w) return p;
  Point o = ClientOriginScreen(*w);
  return {p.x + o.x, p.y + o.y};
}

Point ScreenToClient(WindowId window, Point p) {
  Win* w = Find(window);
  if (!w) return p;
  Point o = ClientOriginScreen(*w);
  return {p.x - o.x, p.y - o.y};
}

bool MoveWindow(WindowId window, const Rect& rect, bool repaint) {
  Win* w = Find(window);
  if (!w) return false;
  Rect oldClient = ClientOf(*w);
  Point oldOrigin = ClientOriginScreen(*w);
  w->rect = rect;
  Rect client = ClientOf(*w);
  Point origin = ClientOriginScreen(*w);
  Notify(window, kChangeGeometry);
  if (repaint) {
    w->invalid = Region(ToQRect(client));
    w->erase = true;
  } else if (client.Width() > oldClient.Width() || client.Height() > oldClient.Height()) {
    // Newly uncovered parts still need painting.
    w->invalid += Region(ToQRect(client)).subtracted(Region(ToQRect(oldClient)));
    w->erase = true;
  }
  if (!(origin == oldOrigin)) CallProc(window, kMsgMove, 0, PackPoint(origin.x, origin.y));
  if (Find(window) && !(client == oldClient)) {
    CallProc(window, kMsgSize, kSizeRestored, PackPoint(client.Width(), client.Height()));
  }
  return true;
}

bool SetWindowPosition(WindowId window, int x, int y) {
  Win* w = Find(window);
  if (!w) return false;
  return MoveWindow(window, Rect::FromSize(x, y, w->rect.Width(), w->rect.Height()), false);
}

bool SetWindowSize(WindowId window, int width, int height) {
  Win* w = Find(window);
  if (!w) return false;
  return MoveWindow(window, Rect::FromSize(w->rect.left, w->rect.top, width, height), false);
}

Rect OuterRectForClient(const Rect& client, uint32_t style, bool withMenu) {
  Decorations d = DecorationsOf(style, withMenu && !(style & kWsChild));
  return {client.left - d.left, client.top - d.top, client.right + d.right, client.bottom + d.bottom};
}

bool BringToTop(WindowId window) {
  Win* w = Find(window);
  if (!w) return false;
  std::vector<WindowId>* list = &S().topLevels;
  if (w->parent) list = &Find(w->parent)->children;
  list->erase(std::remove(list->begin(), list->end(), window), list->end());
  list->push_back(window);
  Notify(window, kChangeZOrder);
  if (!w->parent && w->shown) ActivateInternal(window);
  return true;
}

WindowId SetActiveWindow(WindowId window) {
  WindowId old = S().active;
  Win* w = Find(window);
  if (!w) return old;
  ActivateInternal(GetTopLevel(window));
  return old;
}

WindowId GetActiveWindow() { return S().active; }

WindowId SetFocus(WindowId window) {
  State& s = S();
  WindowId old = s.focus;
  if (window && !Find(window)) return old;
  if (old == window) return old;
  s.focus = window;
  if (Find(old)) {
    CallProc(old, kMsgKillFocus, window, 0);
    Notify(old, kChangeFocus);
  }
  if (Find(window)) {
    WindowId top = GetTopLevel(window);
    if (s.active != top) {
      s.focus = window;
      WindowId prev = s.active;
      s.active = top;
      if (Find(prev)) {
        CallProc(prev, kMsgActivate, 0, top);
        Notify(prev, kChangeActive);
      }
      CallProc(top, kMsgActivate, 1, prev);
      Notify(top, kChangeActive);
    }
    CallProc(window, kMsgSetFocus, old, 0);
    Notify(window, kChangeFocus);
  }
  return old;
}

WindowId GetFocus() { return S().focus; }

bool IsApplicationActive() { return S().appActive; }

// ---- timers ----

bool SetTimer(WindowId window, uint32_t id, uint32_t intervalMs) {
  if (!Find(window) || !B()) return false;
  State& s = S();
  uint32_t due = B()->NowMs() + std::max<uint32_t>(1, intervalMs);
  for (Timer& t : s.timers) {
    if (t.window == window && t.id == id) {
      t.interval = intervalMs;
      t.due = due;
      return true;
    }
  }
  s.timers.push_back({window, id, intervalMs, due});
  return true;
}

bool KillTimer(WindowId window, uint32_t id) {
  State& s = S();
  auto it = std::find_if(s.timers.begin(), s.timers.end(),
                         [&](const Timer& t) { return t.window == window && t.id == id; });
  if (it == s.timers.end()) return false;
  s.timers.erase(it);
  return true;
}

// ---- invalid regions ----

bool InvalidateRect(WindowId window, const Rect* rect, bool erase) {
  Win* w = Find(window);
  if (!w) return false;
  Rect client = ClientOf(*w);
  Rect r = rect ? rect->Intersect(client) : client;
  if (!r.IsEmpty()) w->invalid += ToQRect(r);
  if (erase) w->erase = true;
  return true;
}

bool ValidateRect(WindowId window, const Rect* rect) {
  Win* w = Find(window);
  if (!w) return false;
  if (rect) {
    w->invalid -= ToQRect(*rect);
  } else {
    w->invalid = Region();
  }
  if (w->invalid.isEmpty()) w->erase = false;
  return true;
}

bool GetUpdateRect(WindowId window, Rect* out) {
  Win* w = Find(window);
  if (!w || w->invalid.isEmpty()) {
    if (out) *out = {};
    return false;
  }
  if (out) *out = FromQRect(w->invalid.boundingRect());
  return true;
}

void UpdateWindow(WindowId window) {
  Win* w = Find(window);
  if (!w || w->invalid.isEmpty() || !IsVisible(window)) return;
  CallProc(window, kMsgPaint, 0, 0);
  if (Win* again = Find(window)) {
    again->invalid = Region();
    again->erase = false;
  }
}

// ---- scroll bars ----

static ScrollInfo* ScrollOf(WindowId window, ScrollBar bar) {
  Win* w = Find(window);
  if (!w) return nullptr;
  switch (bar) {
    case ScrollBar::Horizontal: return &w->hScroll;
    case ScrollBar::Vertical: return &w->vScroll;
    case ScrollBar::Control: return w->item ? &w->control : nullptr;
  }
  return nullptr;
}

bool SetScrollRange(WindowId window, ScrollBar bar, int minimum, int maximum, bool) {
  ScrollInfo* info = ScrollOf(window, bar);
  if (!info) return false;
  Win* w = Find(window);
  const Rect oldClient = ClientOf(*w);
  info->minimum = std::min(minimum, maximum);
  info->maximum = std::max(minimum, maximum);
  info->position = std::clamp(info->position, info->minimum, info->maximum);
  Notify(window, kChangeItemState);
  // The window's own bar came or went: its client area changed size.
  const Rect client = ClientOf(*w);
  if (!(client == oldClient)) {
    Notify(window, kChangeGeometry);
    w->invalid = Region(ToQRect(client));
    w->erase = true;
    CallProc(window, kMsgSize, kSizeRestored, PackPoint(client.Width(), client.Height()));
  }
  return true;
}

bool IsScrollBarShown(WindowId window, ScrollBar bar) {
  Win* w = Find(window);
  return w != nullptr && bar != ScrollBar::Control && OwnBarShown(*w, bar);
}

bool GetScrollRange(WindowId window, ScrollBar bar, int* minimum, int* maximum) {
  ScrollInfo* info = ScrollOf(window, bar);
  if (!info) return false;
  if (minimum) *minimum = info->minimum;
  if (maximum) *maximum = info->maximum;
  return true;
}

int SetScrollPos(WindowId window, ScrollBar bar, int position, bool) {
  ScrollInfo* info = ScrollOf(window, bar);
  if (!info) return 0;
  int old = info->position;
  info->position = std::clamp(position, info->minimum, info->maximum);
  Notify(window, kChangeItemState);
  return old;
}

int GetScrollPos(WindowId window, ScrollBar bar) {
  ScrollInfo* info = ScrollOf(window, bar);
  return info ? info->position : 0;
}

const SystemMetrics& Metrics() { return S().metrics; }

Rect ScreenRect() { return {0, 0, S().metrics.screenWidth, S().metrics.screenHeight}; }

bool IsKeyDown(uint16_t key) { return S().keysDown.count(key) != 0; }

// ---- queue and loops ----

uint32_t NowMs() { return B() ? B()->NowMs() : 0; }

bool PostMessage(WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (window && !Find(window)) return false;
  S().queue.push_back(Message{window, message, wParam, lParam, NowMs()});
  return true;
}

intptr_t SendMessage(WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return CallProc(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  S().quit = true;
  S().quitCode = exitCode;
}

bool QuitPending() { return S().quit; }
int QuitExitCode() { return S().quitCode; }
void ClearQuit() { S().quit = false; }

bool GetMessage(Message* out) { return NextMessage(out, true, std::nullopt, true) == 1; }

bool PeekMessage(Message* out, bool remove) { return NextMessage(out, false, std::nullopt, remove) == 1; }

int GetMessageUntil(Message* out, uint32_t deadlineMs) {
  return NextMessage(out, true, deadlineMs, true);
}

bool TranslateMessage(const Message& message) {
  if (message.message != kMsgKeyDown) return false;
  char c = KeyParamCharacter(message.lParam);
  if (c == 0) return false;
  S().queue.push_back(Message{message.window, KeyParamDead(message.lParam) ? kMsgDeadChar : kMsgChar,
                              uintptr_t(uint8_t(c)), 1, NowMs()});
  return true;
}

intptr_t DispatchMessage(const Message& message) {
  if (message.window == 0 || !Find(message.window)) return 0;
  intptr_t r = CallProc(message.window, message.message, message.wParam, message.lParam);
  if (message.message == kMsgPaint) {
    // A procedure that does not paint must not be asked again and again.
    if (Win* w = Find(message.window)) {
      w->invalid = Region();
      w->erase = false;
    }
  }
  return r;
}

bool TranslateAccelerator(WindowId target, const res::AcceleratorTable* table, const Message& message) {
  if (!table || !Find(target)) return false;
  bool isKey = message.message == kMsgKeyDown;
  bool isChar = message.message == kMsgChar;
  if (!isKey && !isChar) return false;
  bool shift = IsKeyDown(kKeyShift), control = IsKeyDown(kKeyControl), alt = IsKeyDown(kKeyAlt);
  for (const res::AcceleratorEntry& e : table->entries) {
    bool virtualKey = e.flags & res::kAccelVirtualKey;
    if (virtualKey) {
      if (!isKey || message.wParam != e.key) continue;
      if (bool(e.flags & res::kAccelShift) != shift) continue;
      if (bool(e.flags & res::kAccelControl) != control) continue;
      if (bool(e.flags & res::kAccelAlt) != alt) continue;
    } else {
      if (!isChar || message.wParam != e.key) continue;
      if ((e.flags & res::kAccelAlt) && !alt) continue;
    }
    if (!IsEnabled(target)) return false;
    MenuId menu = GetWindowMenu(GetTopLevel(target));
    if (menu && HasMenuItem(menu, e.commandId)) {
      SendMessage(target, kMsgInitMenu, menu, 0);
      if (!IsMenuItemEnabled(menu, e.commandId)) return true;
    }
    SendMessage(target, kMsgCommand, MakeWParam(uint16_t(e.commandId), kNotifyAccelerator), 0);
    return true;
  }
  return false;
}

void ProcessMessage(const Message& message, const res::AcceleratorTable* accelerators, WindowId accelTarget) {
  if (accelerators && accelTarget && TranslateAccelerator(accelTarget, accelerators, message)) return;
  TranslateMessage(message);
  DispatchMessage(message);
}

namespace {
struct DepthGuard {
  DepthGuard() { ++S().loopDepth; }
  ~DepthGuard() { --S().loopDepth; }
};
}  // namespace

bool RunLoopUntil(const std::function<bool()>& done, const res::AcceleratorTable* accelerators,
                  WindowId accelTarget) {
  DepthGuard guard;
  while (!done()) {
    Message m;
    if (!GetMessage(&m)) return false;
    ProcessMessage(m, accelerators, accelTarget);
  }
  return true;
}

bool RunLoopFor(uint32_t milliseconds, const res::AcceleratorTable* accelerators, WindowId accelTarget) {
  DepthGuard guard;
  uint32_t deadline = NowMs() + milliseconds;
  for (;;) {
    Message m;
    int r = GetMessageUntil(&m, deadline);
    if (r == 0) return true;
    if (r < 0) return false;
    ProcessMessage(m, accelerators, accelTarget);
  }
}

int RunMainLoop(const res::AcceleratorTable* accelerators, WindowId accelTarget) {
  Message m;
  while (GetMessage(&m)) ProcessMessage(m, accelerators, accelTarget);
  int code = S().quitCode;
  ClearQuit();
  return code;
}

int LoopDepth() { return S().loopDepth; }

bool BoxOpen() { return S().openBackendBoxes > 0; }

// ---- termination from outside ----

namespace {
volatile std::sig_atomic_t terminationFlag = 0;
int wakePipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  RequestTermination();
}
}  // namespace

void RequestTermination() {
  terminationFlag = 1;
  if (wakePipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);
  }
}

bool TerminationRequested() { return terminationFlag != 0; }

void SetTerminationTarget(WindowId window) {
  S().terminationTarget = window;
  S().terminationNoticed = false;
}

void ClearTermination() {
  terminationFlag = 0;
  S().terminationNoticed = false;
  if (wakePipe[0] >= 0) {
    char buffer[64];
    while (::read(wakePipe[0], buffer, sizeof buffer) > 0) {
    }
  }
}

void InstallTerminationSignals() {
  if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int TerminationWakeFd() { return wakePipe[0]; }

Answer TerminationAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::No;
  }
  return Answer::Cancel;
}

// ---- backend side ----

namespace detail {

void InputMouse(WindowId target, uint32_t message, Point client, uint16_t keyFlags) {
  Win* w = Find(target);
  if (!w) return;
  uint32_t m = message;
  bool dbl = m == kMsgLButtonDblClk || m == kMsgRButtonDblClk || m == kMsgMButtonDblClk;
  if (dbl && !(w->classStyle & kClassDoubleClicks) && !w->item) {
    m = m == kMsgLButtonDblClk ? kMsgLButtonDown : m == kMsgRButtonDblClk ? kMsgRButtonDown : kMsgMButtonDown;
  }
  if (IsKeyDown(kKeyShift)) keyFlags |= kMouseShift;
  if (IsKeyDown(kKeyControl)) keyFlags |= kMouseControl;
  PostMessage(target, m, keyFlags, PackPoint(client.x, client.y));
}

bool ItemTransparent(WindowId item) {
  Win* w = Find(item);
  if (!w || !w->item) return false;
  switch (w->item->kind) {
    case res::ItemKind::StaticText:
    case res::ItemKind::GroupBox:
    case res::ItemKind::Picture:
      return true;
    default:
      return false;
  }
}

WindowId HitTest(WindowId window, Point client, Point* local) {
  Win* w = Find(window);
  if (!w) return 0;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    Win* c = Find(*it);
    if (!c || !c->shown || !c->enabled || !c->rect.Contains(client)) continue;
    if (ItemTransparent(*it)) continue;
    Decorations d = DecorationsOf(*c);
    Point inner{client.x - c->rect.left - d.left, client.y - c->rect.top - d.top};
    return HitTest(*it, inner, local);
  }
  if (local) *local = client;
  return window;
}

void SetKeyState(uint16_t key, bool down) {
  if (down) {
    S().keysDown.insert(key);
  } else {
    S().keysDown.erase(key);
  }
}

void InputKeyOutside(bool down, uint16_t key) {
  SetKeyState(key, down);
  if (down) {
    S().keysHeldBack.insert(key);
  } else {
    S().keysHeldBack.erase(key);
  }
}

void HoldKeyBack(uint16_t key) {
  if (IsKeyDown(key)) S().keysHeldBack.insert(key);
}

void InputKey(bool down, uint16_t key, char character, bool dead, bool repeat) {
  SetKeyState(key, down);
  State& s = S();
  if (s.keysHeldBack.count(key)) {
    // The rest of a key that went elsewhere: only a fresh press counts.
    if (!down) {
      s.keysHeldBack.erase(key);
      return;
    }
    if (repeat) return;
    s.keysHeldBack.erase(key);
  }
  WindowId target = Find(s.focus) ? s.focus : (Find(s.active) ? s.active : 0);
  // While a box is open, or the target's window is disabled (a modal
  // dialog or a box holds it), keys do not reach the window.
  if (s.openBackendBoxes > 0 || (target && !IsEnabled(GetTopLevel(target)))) {
    if (down) s.keysHeldBack.insert(key);
    return;
  }
  if (!target) return;
  if (down) {
    PostMessage(target, kMsgKeyDown, key, KeyParam(1, character, dead));
  } else {
    PostMessage(target, kMsgKeyUp, key, 0);
  }
}

void InputActivateApp(bool active) {
  State& s = S();
  if (s.appActive == active) return;
  s.appActive = active;
  for (WindowId t : s.topLevels) PostMessage(t, kMsgActivateApp, active ? 1 : 0, 0);
}

void SetApplicationActive(bool active) { S().appActive = active; }

void InputClose(WindowId window) {
  if (Find(window)) PostMessage(window, kMsgClose, 0, 0);
}

void InputWindowMoved(WindowId window, Point screenTopLeft) {
  Win* w = Find(window);
  if (!w || (w->style & kWsChild)) return;
  if (w->rect.left == screenTopLeft.x && w->rect.top == screenTopLeft.y) return;
  w->rect = Rect::FromSize(screenTopLeft.x, screenTopLeft.y, w->rect.Width(), w->rect.Height());
  Point o = ClientOriginScreen(*w);
  PostMessage(window, kMsgMove, 0, PackPoint(o.x, o.y));
}

void InputWindowResized(WindowId window, int clientWidth, int clientHeight) {
  Win* w = Find(window);
  if (!w || (w->style & kWsChild) || !(w->style & kWsSizingFrame) || !B()) return;
  // Taken up by the next loop round, like any other input.
  ScheduleAt(B()->NowMs(), [window, clientWidth, clientHeight] {
    Win* win = Find(window);
    if (!win) return;
    const Rect client = ClientOf(*win);
    if (client.Width() == clientWidth && client.Height() == clientHeight) return;
    const Rect outer = OuterRectForClient({0, 0, clientWidth, clientHeight}, win->style, win->menu != 0);
    MoveWindow(window, Rect::FromSize(win->rect.left, win->rect.top, outer.Width(), outer.Height()), true);
  });
}

void InputControl(WindowId item, uint16_t action, intptr_t value) {
  if (Find(item)) PostMessage(item, kMsgControlInput, action, value);
}

void ScheduleAt(uint32_t dueMs, std::function<void()> function) {
  State& s = S();
  s.scheduled.push_back({dueMs, s.scheduleOrder++, std::move(function)});
}

void SetMetrics(const SystemMetrics& metrics) { S().metrics = metrics; }

const QImage& BackingImage(WindowId window) {
  static const QImage empty;
  Win* w = Find(window);
  return w ? ImageOf(*w) : empty;
}

bool IsItem(WindowId window) {
  Win* w = Find(window);
  return w && w->item;
}

uint32_t ItemStyle(WindowId item) {
  Win* w = Find(item);
  return w && w->item ? w->item->style : 0;
}

}  // namespace detail
}  // namespace host
