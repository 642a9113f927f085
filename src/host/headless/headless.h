// The headless backend: everything in memory, a virtual clock that jumps
// to the next timer when the queue is empty, scripted answers for message
// boxes and file dialogs, recordings of what would reach the desktop, and
// simulated user input. Cheap enough for whole games in milliseconds.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/loop.h"

namespace host::headless {

struct Options {
  uint32_t startMs = 1000;  // the virtual clock's first value
  int screenWidth = 1280;
  int screenHeight = 1024;
  // Length of a sound whose file gives none (not a readable wave file).
  uint32_t defaultSoundMs = 500;
  uint32_t defaultMovieMs = 2000;
};

struct MessageBoxRecord {
  MessageBoxRequest request;
  Answer answer;
};

struct FileDialogRecord {
  FileDialogRequest request;
  bool save = false;
  std::optional<std::string> answer;
};

struct SoundRecord {
  std::string path;  // native
  bool notify = false;
  uint32_t playNumber = 0;
  uint32_t startMs = 0;
  uint32_t lengthMs = 0;
  bool stopped = false;
};

struct MovieRecord {
  std::string path;  // native
  uint32_t openedMs = 0;
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(const Options& options);
  const char* Name() const override { return "headless"; }

  // Clock.
  uint32_t NowMs() override { return clock_; }
  void Wait(std::optional<uint32_t> deadlineMs) override;
  void AdvanceClock(uint32_t ms);  // runs the scheduled events that fall due

  // Called when a loop would wait for ever (no message, no timer, no
  // event): answer true after posting something. Without a handler, or
  // when it answers false, a quit message with kStarvedExitCode is posted
  // so that a test cannot hang.
  static constexpr int kStarvedExitCode = -999;
  void SetIdleHandler(std::function<bool()> handler) { idle_ = std::move(handler); }
  bool starved() const { return starved_; }

  // Scripted answers, taken in order. Without one a message box answers
  // its first button (Ok or Yes) and a file dialog is cancelled.
  void QueueAnswer(Answer answer) { answers_.push_back(answer); }
  void QueueFileAnswer(std::optional<std::string> path) { fileAnswers_.push_back(std::move(path)); }
  // Answer boxes through a function instead (tests that react to the text).
  void SetMessageBoxHandler(std::function<Answer(const MessageBoxRequest&)> h) { boxHandler_ = std::move(h); }

  // Recordings.
  const std::vector<MessageBoxRecord>& messageBoxes() const { return boxes_; }
  const std::vector<FileDialogRecord>& fileDialogs() const { return fileDialogs_; }
  int beeps() const { return beeps_; }
  const std::vector<std::string>& openedTargets() const { return opened_; }
  const std::vector<DesktopShortcut>& shortcuts() const { return shortcuts_; }
  const std::vector<SoundRecord>& sounds() const { return sounds_; }
  const std::vector<MovieRecord>& movies() const { return movies_; }
  // Shortcuts are only recorded unless a folder is given to write them to.
  void SetShortcutFolder(std::string folder) { shortcutFolder_ = std::move(folder); }
  // What opening a page or file answers (a desktop without a browser: Failed).
  void SetOpenResult(OpenResult result) { openResult_ = result; }
  // Sounds and movies: lengths (ms) and movie boxes by native path.
  void SetSoundLength(const std::string& path, uint32_t ms) { soundLengths_[path] = ms; }
  void SetMovieInfo(const std::string& path, Rect box, uint32_t lengthMs) { movieInfo_[path] = {box, lengthMs}; }
  void ClearRecordings();

  // Backend.
  Answer ShowMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> ShowFileDialog(const FileDialogRequest& request, bool save) override;
  void Beep() override { ++beeps_; }
  OpenResult OpenExternal(const std::string& target) override;
  FileError CreateShortcut(const DesktopShortcut& shortcut) override;
  WaveStatus PlayWave(const std::string& nativePath, bool notify, uint32_t playNumber) override;
  void StopWave() override;
  std::unique_ptr<MovieClip> OpenMovie(const std::string& nativePath, std::string* error) override;

 private:
  Options options_;
  uint32_t clock_;
  bool starved_ = false;
  int emptyIdleRounds_ = 0;
  std::function<bool()> idle_;
  std::deque<Answer> answers_;
  std::deque<std::optional<std::string>> fileAnswers_;
  std::function<Answer(const MessageBoxRequest&)> boxHandler_;
  std::vector<MessageBoxRecord> boxes_;
  std::vector<FileDialogRecord> fileDialogs_;
  int beeps_ = 0;
  std::vector<std::string> opened_;
  std::vector<DesktopShortcut> shortcuts_;
  std::string shortcutFolder_;
  OpenResult openResult_ = OpenResult::Ok;
  std::vector<SoundRecord> sounds_;
  std::vector<MovieRecord> movies_;
  std::map<std::string, uint32_t> soundLengths_;
  struct MovieInfo { Rect box; uint32_t lengthMs; };
  std::map<std::string, MovieInfo> movieInfo_;
  int currentSound_ = -1;  // index into sounds_
};

// Starts the host with a fresh headless backend (creating the offscreen
// QGuiApplication for fonts when there is none) and answers it.
HeadlessBackend& Start(const Options& options = {});
// The running headless backend (the host must have been started by Start).
HeadlessBackend& Get();
void Stop();

// Dispatches every message that is due now, without moving the clock;
// answers how many were dispatched.
int DispatchPending(const res::AcceleratorTable* accelerators = nullptr, WindowId accelTarget = 0);

// Simulated user input: queued like real input, handled by the loops.
// Points are client coordinates of `window`; the host finds the child
// (or dialog item) under the point as a click on the screen would.
void MouseDown(WindowId window, Point p, bool right = false);
void MouseUp(WindowId window, Point p, bool right = false);
void MouseMove(WindowId window, Point p);
void Click(WindowId window, Point p);         // left down and up
void RightClick(WindowId window, Point p);
void MiddleClick(WindowId window, Point p);
void DoubleClick(WindowId window, Point p);
// A key pressed and released; `character` (Windows-1252, 0 none) comes as
// kMsgChar after TranslateMessage.
void PressKey(uint16_t key, char character = 0);
void KeyDown(uint16_t key, char character = 0);
void KeyUp(uint16_t key);
// The auto-repeat press of a key held down.
void RepeatKey(uint16_t key, char character = 0);
// A key pressed at a window of the desktop's own, such as the Return that
// answers a message box (call it from the box's handler).
void KeyDownInBox(uint16_t key);
void TypeDeadKey(char accent);
// Holds Shift / Control for the following input (key state only).
void HoldKey(uint16_t key, bool held);
// Dialog items.
void ClickItem(WindowId dialog, int id);
void HighlightEntry(WindowId dialog, int id, int index);  // combo / list: selection changed
void AcceptEntry(WindowId dialog, int id, int index);     // combo: selection accepted
void CancelCombo(WindowId dialog, int id);
void ScrollItem(WindowId dialog, int id, uint16_t code, int position);
void TypeIntoItem(WindowId dialog, int id, const std::string& text);
// Menus: kMsgInitMenu, then the command when the item is enabled.
bool ChooseMenu(WindowId window, int commandId);
void CloseWindow(WindowId window);  // the close box
void ActivateApp(bool active);

}  // namespace host::headless
