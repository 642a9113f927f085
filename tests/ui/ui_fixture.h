// A headless host with a main window, the settings record, and on demand
// the card designs and the picture library the build made, so that the
// table views draw with their real pictures.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "host/headless/headless.h"
#include "host/host.h"
#include "media/picture_set.h"
#include "platform/core/card_pictures.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/ports.h"
#include "platform/resources.h"
#include "ui/window_controller.h"

namespace ui_test {

inline std::string DataDir() {
  const char* build = std::getenv("SKAT_BINARY_DIR");
  return std::string(build != nullptr ? build : ".") + "/data";
}

inline std::string SnapshotPath(const std::string& name) {
  const char* dir = std::getenv("SKAT_SNAPSHOT_DIR");
  return std::string(dir != nullptr && *dir != '\0' ? dir : ".") + "/" + name;
}

class UiTest : public ::testing::Test {
 protected:
  // The host the test runs on: headless, unless a test shows the real thing.
  virtual void StartHost() { backend_ = &host::headless::Start({}); }
  virtual void StopHost() { host::headless::Stop(); }

  void SetUp() override {
    StartHost();
    host::WindowClass c;
    c.name = "UiTestMain";
    c.proc = [](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
      return host::DefaultWindowProc(w, m, wp, lp);
    };
    host::RegisterClass(c);
    main_ = host::CreateWindow("UiTestMain", "Skat", host::kWsOverlapped | host::kWsVisible,
                               host::Rect::FromSize(0, 0, 1300, 1000));
    ASSERT_NE(main_, 0u);
    platform::InitGraphics(main_);
    ui::MainWindow = main_;
    host::SetActiveWindow(main_);
    settings_.SetDefaults();
    platform::SetProgramSettings(&settings_);
    platform::QuitRequest = 0;
  }
  void TearDown() override {
    settings_.FreeCardPictures();
    platform::SetProgramSettings(nullptr);
    if (pictures_) {
      platform::SetCardDesignCatalog(nullptr);
      pictures_.reset();
    }
    ui::MainWindow = 0;
    platform::ExitGraphics();
    StopHost();
  }
  // The built card designs (the first, French one) and the picture library.
  void LoadLibraries() {
    pictures_ = std::make_unique<media::PictureSetWin>();
    pictures_->SetFolders({DataDir(), {}, {}, {}});
    ASSERT_TRUE(pictures_->LoadDeckLibraries(&settings_)) << "no picture library in " << DataDir();
    ASSERT_TRUE(pictures_->SelectDesign(0));
    platform::SetCardDesignCatalog(pictures_->Catalog());
    settings_.ReloadPictures();
  }
  void SetRoomSize(int size) {
    settings_.SetI16(platform::Preferences::kRoomSize, int16_t(size));
    if (pictures_) settings_.ReloadPictures();
  }
  // A plain child window of the main window with a client of that size.
  host::WindowId MakeChild(int width, int height) {
    host::WindowClass c;
    c.name = "UiTestChild";
    c.proc = [](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
      return host::DefaultWindowProc(w, m, wp, lp);
    };
    host::RegisterClass(c);
    const host::WindowId w = host::CreateWindow("UiTestChild", "", host::kWsChild | host::kWsVisible,
                                                host::Rect::FromSize(0, 0, width, height), main_);
    platform::SetCurrentPort(w);
    return w;
  }

  host::headless::HeadlessBackend* backend_ = nullptr;
  host::WindowId main_ = 0;
  platform::PreferencesWin settings_;
  std::unique_ptr<media::PictureSetWin> pictures_;
};

// The program's menu template of the given name, or nullptr.
inline const host::res::MenuTemplate* ProgramMenuTemplate(std::string_view name) {
  for (const host::res::MenuTemplate& m : host::res::ProgramResources().menus)
    if (m.name == name) return &m;
  return nullptr;
}

}  // namespace ui_test
