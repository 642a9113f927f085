// A private set of folders for one test (lock, settings store, program
// data, user data), the headless host, and the program started in it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/program.h"
#include "host/headless/headless.h"
#include "host/window.h"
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

// Starts the host headless and, unless told otherwise, the program.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &host::headless::Start();
    frame::GameFlags[0] = 1;
  }
  void TearDown() override {
    frame::ShutDownProgram();
    host::headless::Stop();
  }
  void StartProgram() {
    ASSERT_TRUE(frame::InitializeApp(frame::kMainWindowTitle));
    ASSERT_NE(frame::LoadAccelerators(), nullptr);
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
};

}  // namespace frame_test
