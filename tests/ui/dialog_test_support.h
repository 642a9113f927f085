// A headless host with a main window and the settings and rule records,
// and a script of steps that act on the modal dialog on top while its loop
// waits for input (each step runs when the loop has nothing else to do).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/dialog.h"
#include "host/draw.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "platform/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/ports.h"
#include "ui/window_controller.h"

namespace dialog_test {

inline std::string SnapshotPath(const std::string& name) {
  const char* dir = std::getenv("SKAT_SNAPSHOT_DIR");
  return std::string(dir != nullptr && *dir != '\0' ? dir : ".") + "/" + name;
}

// The topmost visible dialog, 0 when none is open.
inline host::WindowId TopDialog() {
  const std::vector<host::WindowId> windows = host::GetTopLevelWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (host::IsDialog(*it) && host::IsVisible(*it)) return *it;
  }
  return 0;
}

using Step = std::function<void(host::WindowId dialog)>;

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &host::headless::Start({});
    host::WindowClass c;
    c.name = "DialogTestMain";
    c.proc = [](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
      return host::DefaultWindowProc(w, m, wp, lp);
    };
    host::RegisterClass(c);
    main_ = host::CreateWindow("DialogTestMain", "Skat", host::kWsOverlapped | host::kWsVisible,
                               host::Rect::FromSize(0, 0, 630, 480));
    ASSERT_NE(main_, 0u);
    platform::InitGraphics(main_);
    platform::SetAlertOwner(main_);
    ui::MainWindow = main_;
    host::SetActiveWindow(main_);
    settings_.SetDefaults();
    platform::DoppelkopfRules::SetDefaults(doppelkopf_.data());
    platform::SchafkopfRules::SetDefaults(schafkopf_.data());
    platform::RoomsMode = 0;
    platform::EnglishBuild = 0;
    backend_->SetIdleHandler([this] { return NextStep(); });
  }
  void TearDown() override {
    ui::MainWindow = 0;
    platform::ExitGraphics();
    host::headless::Stop();
  }

  // The steps the next modal dialogs will see, in order.
  void Script(std::vector<Step> steps) {
    steps_ = std::move(steps);
    next_ = 0;
  }
  size_t stepsDone() const { return next_; }

  // Common steps.
  static Step Click(int id) {
    return [id](host::WindowId d) { host::headless::ClickItem(d, id); };
  }
  static Step Type(int id, std::string text) {
    return [id, text](host::WindowId d) { host::headless::TypeIntoItem(d, id, text); };
  }
  static Step Choose(int id, int index) {
    return [id, index](host::WindowId d) { host::headless::AcceptEntry(d, id, index); };
  }
  // Looks at the dialog; posts nothing itself, so the step that follows
  // runs at once.
  Step Look(std::function<void(host::WindowId)> look) {
    return [this, look](host::WindowId d) {
      look(d);
      lookedLast_ = true;
    };
  }
  Step Snapshot(const std::string& name) {
    return Look([name](host::WindowId d) { EXPECT_TRUE(host::SaveWindowPng(d, SnapshotPath(name))) << name; });
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : backend_->messageBoxes()) texts.push_back(box.request.text);
    return texts;
  }

  std::vector<uint8_t> SettingsBytes() const {
    return {settings_.Bytes(), settings_.Bytes() + platform::Preferences::kRecordSize};
  }

  host::headless::HeadlessBackend* backend_ = nullptr;
  host::WindowId main_ = 0;
  platform::PreferencesWin settings_;
  std::vector<uint8_t> doppelkopf_ = std::vector<uint8_t>(platform::DoppelkopfRules::kSize);
  std::vector<uint8_t> schafkopf_ = std::vector<uint8_t>(platform::SchafkopfRules::kSize);

 private:
  bool NextStep() {
    // Steps that only look run back to back until one posts input.
    while (next_ < steps_.size()) {
      const host::WindowId dialog = TopDialog();
      if (dialog == 0) return false;
      lookedLast_ = false;
      steps_[next_++](dialog);
      if (!lookedLast_) return true;
    }
    return false;
  }

  std::vector<Step> steps_;
  size_t next_ = 0;
  bool lookedLast_ = false;
};

}  // namespace dialog_test
