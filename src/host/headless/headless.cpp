// The headless backend.
#include "host/headless/headless.h"

#include <QGuiApplication>
#include <cstdlib>
#include <fstream>

#include "host/dialog.h"
#include "host/draw.h"
#include "host/keys.h"
#include "host/loop.h"
#include "host/menu.h"
#include "host/movie.h"

namespace host::headless {

namespace {

// A clip with no film behind it: its position comes from the backend's virtual clock, so it moves
// on only when that clock does. elapsed_ holds the milliseconds of finished runs and startedAt_
// the clock value at which the current run began. The backend pointer is not owned and has to
// outlive the clip.
class HeadlessClip : public MovieClip {
 public:
  HeadlessClip(HeadlessBackend* backend, Rect box, uint32_t lengthMs)
      : backend_(backend), box_(box), length_(lengthMs) {}
  Rect Box() const override { return box_; }
  void Start() override {
    // A second Start during a run must leave startedAt_ alone, or the time played since the first
    // one would be lost.
    if (!playing_) {
      playing_ = true;
      startedAt_ = backend_->NowMs();
    }
  }
  void Stop() override {
    if (playing_) {
      // Read before playing_ is cleared, because Elapsed() leaves out the current run once the
      // clip counts as stopped.
      elapsed_ = Elapsed();
      playing_ = false;
    }
  }
  void Rewind() override {
    elapsed_ = 0;
    startedAt_ = backend_->NowMs();
  }
  bool Done() const override { return Elapsed() >= length_; }
  int32_t Time() const override {
    // The time stops at the clip's length, and the 64-bit product keeps milliseconds times scale
    // from overflowing: 2500 ms into a 2000 ms clip gives 2 * kMovieTimeScale.
    return int32_t(uint64_t(std::min(Elapsed(), length_)) * kMovieTimeScale / 1000);
  }
  bool Frame(QImage* out) override {
    if (frame_.isNull()) {
      // At least one pixel each way, since a QImage without area is null and could not be filled.
      frame_ = QImage(std::max(1, box_.Width()), std::max(1, box_.Height()), QImage::Format_RGB32);
    }
    // A plain picture whose shade follows the time, enough to see a clip run.
    int shade = 80 + int(Time() % 120);
    // The shade stays between 80 and 199; a Time() of 250 gives 80 + 10 = 90. QImage detaches on
    // writing, so a frame handed out earlier keeps its own shade.
    frame_.fill(QColor(shade, 60, 120));
    *out = frame_;
    return true;
  }

 private:
  // Started at 1000, stopped at 1500, started again at 3000 and asked at 3200, this gives 500 +
  // 200 = 700. The unsigned difference stays right when the clock wraps.
  uint32_t Elapsed() const { return playing_ ? elapsed_ + (backend_->NowMs() - startedAt_) : elapsed_; }
  HeadlessBackend* backend_;
  Rect box_;
  uint32_t length_;
  bool playing_ = false;
  uint32_t startedAt_ = 0;
  uint32_t elapsed_ = 0;
  QImage frame_;
};

// Not owned: the host holds the backend. Valid only between Start and Stop.
HeadlessBackend* g_backend = nullptr;

}  // namespace

HeadlessBackend::HeadlessBackend(const Options& options) : options_(options), clock_(options.startMs) {}

// Never sleeps. With a deadline the clock jumps there at once; without one the idle handler may
// supply work, and failing that a quit message ends the loop.
void HeadlessBackend::Wait(std::optional<uint32_t> deadlineMs) {
  if (deadlineMs) {
    // The signed difference orders times across the 32-bit wrap and keeps the clock from running
    // backwards: at clock 1000 a deadline of 900 gives -100 and changes nothing.
    if (int32_t(*deadlineMs - clock_) > 0) clock_ = *deadlineMs;
    return;
  }
  if (idle_ && idle_()) {
    // A handler that says it posted something but never does would keep
    // the loop spinning; after many empty rounds it counts as starved.
    Message m;
    // Peeks without removing, so the message is still there for the loop that called Wait.
    if (PeekMessage(&m, false) || QuitPending()) {
      emptyIdleRounds_ = 0;
      return;
    }
    // The first 99999 fruitless rounds in a row go back to the loop; the next one falls through to
    // the quit.
    if (++emptyIdleRounds_ < 100000) return;
  }
  emptyIdleRounds_ = 0;
  // Stays set for the backend's life; ClearRecordings does not reset it.
  starved_ = true;
  PostQuitMessage(kStarvedExitCode);
}

void HeadlessBackend::AdvanceClock(uint32_t ms) {
  // The clock moves in one step before anything runs: advancing 500 from 1000, an event due at
  // 1200 already sees 1500.
  clock_ += ms;
  Message m;
  PeekMessage(&m, false);  // runs the scheduled events that fell due
}

Answer HeadlessBackend::ShowMessageBox(const MessageBoxRequest& request) {
  Answer a;
  // Queued answers come before the handler, and are not checked against the buttons the box
  // offers.
  if (!answers_.empty()) {
    a = answers_.front();
    answers_.pop_front();
  } else if (boxHandler_) {
    a = boxHandler_(request);
  } else {
    a = request.buttons == Buttons::Ok || request.buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
  }
  // Recorded after the handler returns, so a handler looking at messageBoxes() does not find its
  // own box yet.
  boxes_.push_back({request, a});
  return a;
}

std::optional<std::string> HeadlessBackend::ShowFileDialog(const FileDialogRequest& request, bool save) {
  std::optional<std::string> a;
  // A queued empty optional cancels this one dialog while later answers stay in line.
  if (!fileAnswers_.empty()) {
    a = fileAnswers_.front();
    fileAnswers_.pop_front();
  }
  fileDialogs_.push_back({request, save, a});
  return a;
}

OpenResult HeadlessBackend::OpenExternal(const std::string& target) {
  opened_.push_back(target);
  return openResult_;
}

}  // namespace host::headless

namespace host::detail {
FileError WriteDesktopEntry(const DesktopShortcut& s, const std::string& folder);
}

namespace host::headless {

FileError HeadlessBackend::CreateShortcut(const DesktopShortcut& shortcut) {
  // Recorded before writing, so a shortcut whose file could not be written is listed too.
  shortcuts_.push_back(shortcut);
  if (shortcutFolder_.empty()) return FileError::None;
  return host::detail::WriteDesktopEntry(shortcut, shortcutFolder_);
}

WaveStatus HeadlessBackend::PlayWave(const std::string& nativePath, bool notify, uint32_t playNumber) {
  std::ifstream probe(nativePath, std::ios::binary);
  // The file must exist even when SetSoundLength names its path; a failed play leaves no record.
  if (!probe) return {WaveResult::NotFound, "Die angegebene Datei wurde nicht gefunden.", playNumber};
  uint32_t length;
  // A length set by the test wins, even 0; then comes the wave file's own, and the default only
  // when that is 0.
  if (auto it = soundLengths_.find(nativePath); it != soundLengths_.end()) {
    length = it->second;
  } else {
    length = host::detail::WaveFileLengthMs(nativePath);
    if (length == 0) length = options_.defaultSoundMs;
  }
  sounds_.push_back({nativePath, notify, playNumber, clock_, length, false});
  if (!notify) {
    // Only the clock moves here; events that fall due meanwhile wait until the queue is next
    // looked at.
    clock_ += length;  // played to its end before the call returns
    return {WaveResult::Ok, {}, playNumber};
  }
  currentSound_ = int(sounds_.size()) - 1;
  // The number is captured by value because the event runs after this call has returned. StopWave
  // does not withdraw the event, so the number tells which play it belongs to.
  host::detail::ScheduleAt(clock_ + length, [playNumber] { host::detail::WaveFinished(playNumber); });
  return {WaveResult::Ok, {}, playNumber};
}

void HeadlessBackend::StopWave() {
  if (currentSound_ >= 0 && currentSound_ < int(sounds_.size())) {
    SoundRecord& r = sounds_[currentSound_];
    // Only a sound cut short is marked: one started at 1000 for 500 ms is stopped at 1400, but has
    // played out at 1500.
    if (int32_t(clock_ - (r.startMs + r.lengthMs)) < 0) r.stopped = true;
  }
  currentSound_ = -1;
}

// The file is never opened, so any path gives a clip and error stays untouched.
std::unique_ptr<MovieClip> HeadlessBackend::OpenMovie(const std::string& nativePath, std::string* error) {
  movies_.push_back({nativePath, clock_});
  Rect box = Rect::FromSize(0, 0, 160, 120);
  uint32_t length = options_.defaultMovieMs;
  if (auto it = movieInfo_.find(nativePath); it != movieInfo_.end()) {
    box = it->second.box;
    length = it->second.lengthMs;
  }
  (void)error;
  return std::make_unique<HeadlessClip>(this, box, length);
}

// Clears only what was recorded; queued answers, handlers, set lengths and the clock remain.
void HeadlessBackend::ClearRecordings() {
  boxes_.clear();
  fileDialogs_.clear();
  beeps_ = 0;
  opened_.clear();
  shortcuts_.clear();
  sounds_.clear();
  movies_.clear();
  // A kept index would let the next StopWave mark a later, unrelated sound.
  currentSound_ = -1;
}

HeadlessBackend& Start(const Options& options) {
  if (!QGuiApplication::instance()) {
    // Must precede the application object, which picks its platform when constructed. A value
    // already in the environment is respected.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static because QGuiApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "skat";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives for the process
  }
  InitFonts();
  auto backend = std::make_unique<HeadlessBackend>(options);
  // Taken before the move, which leaves the unique_ptr empty.
  HeadlessBackend* raw = backend.get();
  host::Start(std::move(backend));
  SystemMetrics metrics;
  metrics.screenWidth = options.screenWidth;
  metrics.screenHeight = options.screenHeight;
  host::detail::SetMetrics(metrics);
  g_backend = raw;
  return *raw;
}

HeadlessBackend& Get() { return *g_backend; }

void Stop() {
  host::Shutdown();
  g_backend = nullptr;
}

int DispatchPending(const res::AcceleratorTable* accelerators, WindowId accelTarget) {
  int count = 0;
  Message m;
  // Messages posted by the handlers are dispatched and counted in the same call; a quit message
  // ends it uncounted.
  while (PeekMessage(&m, true)) {
    if (m.message == kMsgQuit) break;
    ProcessMessage(m, accelerators, accelTarget);
    ++count;
  }
  return count;
}

// ---- input ----

namespace {

void Mouse(WindowId window, Point p, uint32_t message, uint16_t flags) {
  Point local;
  WindowId target = host::detail::HitTest(window, p, &local);
  // Input is dropped when nothing lies under the point or its top-level window is disabled, as
  // behind a modal dialog.
  if (!target || !IsEnabled(GetTopLevel(target))) return;
  host::detail::InputMouse(target, message, local, flags);
}

WindowId Item(WindowId dialog, int id) { return GetDialogItem(dialog, id); }

}  // namespace

void MouseDown(WindowId window, Point p, bool right) {
  Mouse(window, p, right ? kMsgRButtonDown : kMsgLButtonDown, right ? kMouseRight : kMouseLeft);
}

void MouseUp(WindowId window, Point p, bool right) { Mouse(window, p, right ? kMsgRButtonUp : kMsgLButtonUp, 0); }

void MouseMove(WindowId window, Point p) { Mouse(window, p, kMsgMouseMove, 0); }

void Click(WindowId window, Point p) {
  MouseDown(window, p);
  MouseUp(window, p);
}

void RightClick(WindowId window, Point p) {
  MouseDown(window, p, true);
  MouseUp(window, p, true);
}

void MiddleClick(WindowId window, Point p) {
  Mouse(window, p, kMsgMButtonDown, kMouseMiddle);
  Mouse(window, p, kMsgMButtonUp, 0);
}

void DoubleClick(WindowId window, Point p) {
  Click(window, p);
  // The second press arrives as a double-click message in place of another button down.
  Mouse(window, p, kMsgLButtonDblClk, kMouseLeft);
  Mouse(window, p, kMsgLButtonUp, 0);
}

void PressKey(uint16_t key, char character) {
  KeyDown(key, character);
  KeyUp(key);
}

void KeyDown(uint16_t key, char character) { host::detail::InputKey(true, key, character, false); }

void KeyUp(uint16_t key) { host::detail::InputKey(false, key, 0, false); }

void RepeatKey(uint16_t key, char character) { host::detail::InputKey(true, key, character, false, true); }

void KeyDownInBox(uint16_t key) { host::detail::InputKeyOutside(true, key); }

void TypeDeadKey(char accent) {
  host::detail::InputKey(true, 0xDE, accent, true);
  host::detail::InputKey(false, 0xDE, 0, false);
}

void HoldKey(uint16_t key, bool held) { host::detail::SetKeyState(key, held); }

void ClickItem(WindowId dialog, int id) { host::detail::InputControl(Item(dialog, id), host::detail::kControlClick, 0); }

void HighlightEntry(WindowId dialog, int id, int index) {
  host::detail::InputControl(Item(dialog, id), host::detail::kControlHighlight, index);
}

void AcceptEntry(WindowId dialog, int id, int index) {
  host::detail::InputControl(Item(dialog, id), host::detail::kControlAccept, index);
}

void CancelCombo(WindowId dialog, int id) { host::detail::InputControl(Item(dialog, id), host::detail::kControlCancel, 0); }

void ScrollItem(WindowId dialog, int id, uint16_t code, int position) {
  // Code and position share one value, so the position is cut to 16 bits: 70000 would arrive as
  // 4464.
  host::detail::InputControl(Item(dialog, id), host::detail::kControlScroll, intptr_t(MakeWParam(code, uint16_t(position))));
}

void TypeIntoItem(WindowId dialog, int id, const std::string& text) {
  WindowId item = Item(dialog, id);
  if (!item) return;
  // The text is set first so that a handler of the change notice reads the new one. The notice
  // comes once for the whole text, not per character.
  SetWindowText(item, text);
  host::detail::InputControl(item, host::detail::kControlEditChanged, 0);
}

bool ChooseMenu(WindowId window, int commandId) {
  MenuId menu = GetWindowMenu(window);
  if (!menu) return false;
  // The checks for a held window are the host's own, as for a real menu bar.
  host::detail::MenuOpening(menu);
  // Chosen only after the opening notice, since the program may enable or disable items in answer
  // to it.
  return ChooseMenuItem(menu, commandId);
}

void CloseWindow(WindowId window) { host::detail::InputClose(window); }

void ActivateApp(bool active) { host::detail::InputActivateApp(active); }

}  // namespace host::headless
