// A headless host with a main window, for the window services' tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/host.h"
#include "platform/core/globals.h"
#include "platform/core/string_list.h"
#include "platform/ports.h"
#include "test_support.h"

namespace platform::testing {

class WindowTest : public ::testing::Test {
 protected:
  // The class must be registered before MakeWindow, which creates windows by its name, and
  // graphics need the finished main window. A failed assertion here keeps the test body from
  // running.
  void SetUp() override {
    host::WindowClass c;
    c.name = "PlatformTest";
    c.proc = [](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
      return host::DefaultWindowProc(w, m, wp, lp);
    };
    ASSERT_TRUE(host::RegisterClass(c));
    main_ = MakeWindow(host::Rect::FromSize(0, 0, 630, 480));
    ASSERT_NE(main_, 0u);
    InitGraphics(main_);
  }
  void TearDown() override { ExitGraphics(); }

  host::WindowId MakeWindow(host::Rect rect, uint32_t style = host::kWsOverlapped | host::kWsVisible,
                            host::WindowId parent = 0) {
    return host::CreateWindow("PlatformTest", "Fenster", style, rect, parent);
  }

  // Builds the path in SKAT_SNAPSHOT_DIR, or in the current directory if that is unset or empty:
  // "a" becomes "./a".
  static std::string SnapshotPath(const std::string& name) {
    const char* dir = std::getenv("SKAT_SNAPSHOT_DIR");
    return std::string(dir != nullptr && *dir != '\0' ? dir : ".") + "/" + name;
  }

  // As a member, the host exists before SetUp and until after TearDown, so ExitGraphics still runs
  // with it.
  HeadlessHost host_;
  host::WindowId main_ = 0;
};

}  // namespace platform::testing
