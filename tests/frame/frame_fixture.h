// A private set of folders for one test (lock, settings store, program
// data, user data), the headless host, and the program started in it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>
#include <string>

#include "frame/program.h"
#include "frame/table_link.h"
#include "host/dialog.h"
#include "host/headless/headless.h"
#include "host/window.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/settings_file.h"
#include "ui/window_controller.h"

namespace frame_test {

namespace fs = std::filesystem;

class Folders {
 public:
  Folders() {
    char pattern[] = "/tmp/skat-frame-XXXXXX";
    root_ = mkdtemp(pattern);
    for (const char* sub : {"run", "config/mirvol-skat", "data", "share", "home"}) fs::create_directories(root_ / sub);
    fs::permissions(root_ / "run", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "share").c_str(), 1);
    setenv("HOME", (root_ / "home").c_str(), 1);
    setenv("SKAT_DATA_DIR", (root_ / "data").c_str(), 1);
    // The card designs and the picture library the build made (not the
    // settings file a run of the program may have left there).
    if (const char* build = std::getenv("SKAT_BINARY_DIR")) {
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(fs::path(build) / "data", ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".dll") fs::create_symlink(entry.path(), data() / entry.path().filename(), ec);
      }
      // The wave files the sound library names.
      fs::create_directory_symlink(fs::path(build) / "data" / "Sounds", data() / "Sounds", ec);
    }
  }
  ~Folders() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }
  fs::path data() const { return root_ / "data"; }
  // The settings file lies in the user's configuration folder.
  fs::path settingsFile() const { return root_ / "config" / "mirvol-skat" / "skat.prf"; }

 private:
  fs::path root_;
};

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes a settings file of the defaults, changed by `change`, with the
// default rule records of the other two games.
inline void WriteSettingsFile(const fs::path& file, const std::function<void(platform::Preferences&)>& change) {
  platform::PreferencesWin settings;
  settings.SetDefaults();
  change(settings);
  std::vector<uint8_t> bytes(settings.StoredBytes(), settings.StoredBytes() + platform::Preferences::kStoredSize);
  std::vector<uint8_t> doppelkopf(platform::DoppelkopfRules::kSize);
  std::vector<uint8_t> schafkopf(platform::SchafkopfRules::kSize);
  platform::DoppelkopfRules::SetDefaults(doppelkopf.data());
  platform::SchafkopfRules::SetDefaults(schafkopf.data());
  bytes.insert(bytes.end(), doppelkopf.begin(), doppelkopf.end());
  bytes.insert(bytes.end(), schafkopf.begin(), schafkopf.end());
  ASSERT_EQ(bytes.size(), size_t(platform::kSettingsFileSize));
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The modal dialogs of the start-up (the operating hints and the intro)
// answered as a person would: a helper window looks for them every 50 ms
// and presses the button given (OK by default). It records the captions
// of the dialogs it answered, in order.
class StartUpDialogAnswerer {
 public:
  static constexpr const char* kHints = "Hinweise zur Bedienung";
  static constexpr const char* kIntro = "Intro";

  StartUpDialogAnswerer() {
    host::WindowClass c;
    c.name = "StartUpDialogAnswerer";
    c.proc = [](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
      if (m == host::kMsgTimer && current_ != nullptr) current_->Look();
      return host::DefaultWindowProc(w, m, wp, lp);
    };
    host::RegisterClass(c);
    window_ = host::CreateWindow("StartUpDialogAnswerer", "", 0, host::Rect::FromSize(0, 0, 10, 10));
    current_ = this;
    host::SetTimer(window_, 1, 50);
  }
  ~StartUpDialogAnswerer() { Stop(); }
  void Stop() {
    if (current_ == this) current_ = nullptr;
    if (window_ != 0 && host::IsWindow(window_)) host::DestroyWindow(window_);
    window_ = 0;
  }
  // What a dialog gets instead of OK: a function of the dialog (which may
  // do anything, or nothing to leave the dialog open).
  void SetAction(std::function<void(host::WindowId dialog, const std::string& caption)> action) {
    action_ = std::move(action);
  }
  const std::vector<std::string>& answered() const { return answered_; }

 private:
  void Look() {
    for (host::WindowId w : host::GetTopLevelWindows()) {
      if (!host::IsDialog(w) || !host::IsVisible(w) || w == last_) continue;
      const std::string caption = host::GetWindowText(w);
      if (caption != kHints && caption != kIntro) continue;
      last_ = w;
      answered_.push_back(caption);
      if (action_) {
        action_(w, caption);
      } else {
        host::headless::ClickItem(w, 1);
      }
      return;
    }
  }
  static inline StartUpDialogAnswerer* current_ = nullptr;
  host::WindowId window_ = 0;
  host::WindowId last_ = 0;
  std::function<void(host::WindowId, const std::string&)> action_;
  std::vector<std::string> answered_;
};

// Starts the host headless and, unless told otherwise, the program with
// its table window, as the program's own entry does.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &host::headless::Start();
    frame::GameFlags[0] = 1;
    frame::SetSkatTableWindowEnabled(true);
    dialogs_ = std::make_unique<StartUpDialogAnswerer>();
  }
  void TearDown() override {
    dialogs_.reset();
    frame::ShutDownProgram();
    host::headless::Stop();
  }
  // The start-up with its dialogs answered; then the answerer stops.
  void StartProgram() {
    ASSERT_TRUE(frame::InitializeApp(frame::kMainWindowTitle));
    ASSERT_NE(frame::LoadAccelerators(), nullptr);
    dialogs_->Stop();
    backend_->ClearRecordings();
  }
  // Takes and handles messages until the condition holds (at most `limit`).
  bool RunUntil(const std::function<bool()>& done, int limit = 200) {
    for (int i = 0; i < limit && !done(); ++i) {
      host::Message message;
      if (!host::GetMessage(&message)) return done();
      host::ProcessMessage(message, ui::MainAccelerators, ui::MainWindow);
    }
    return done();
  }
  host::headless::HeadlessBackend& backend() { return *backend_; }

  Folders folders_;
  host::headless::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<StartUpDialogAnswerer> dialogs_;
};

}  // namespace frame_test
