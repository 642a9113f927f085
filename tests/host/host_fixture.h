// A headless host per test and a window class that records its messages.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "host/host.h"

// Starts a headless host before each test, stops it afterwards, and registers a window class whose
// procedure logs each message. The log entry comes first, then handler_ may answer, and what it
// declines goes to the default procedure. Tests open windows of that class through MakeWindow and
// read the log back through Of.
struct Seen {
  host::WindowId window;
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
  uint32_t time;
};

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &host::headless::Start();
    host::WindowClass c;
    c.name = "Recorder";
    c.style = host::kClassDoubleClicks;
    c.background = host::Color{0xEF, 0xEF, 0xEF};
    c.proc = [this](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
      seen_.push_back({w, m, wp, lp, host::NowMs()});
      if (handler_) {
        // Stays 0 unless the handler writes it, so a handler that just returns true answers the
        // message with 0.
        intptr_t r = 0;
        if (handler_(w, m, wp, lp, &r)) return r;
      }
      return host::DefaultWindowProc(w, m, wp, lp);
    };
    ASSERT_TRUE(host::RegisterClass(c));
  }
  void TearDown() override { host::headless::Stop(); }

  host::WindowId MakeWindow(host::Rect rect = host::Rect::FromSize(10, 20, 300, 200),
                            uint32_t style = host::kWsOverlapped | host::kWsVisible, host::WindowId parent = 0) {
    return host::CreateWindow("Recorder", "Test", style, rect, parent);
  }

  // Copies the matches in arrival order, so a result survives a later clear of seen_.
  std::vector<Seen> Of(uint32_t message) const {
    std::vector<Seen> out;
    for (const Seen& s : seen_) {
      if (s.message == message) out.push_back(s);
    }
    return out;
  }

  static std::string SnapshotPath(const std::string& name) {
    const char* dir = std::getenv("SKAT_SNAPSHOT_DIR");
    // An unset and an empty variable both fall back to the compiled-in directory.
    std::string base = dir && *dir ? dir : SKAT_DEFAULT_SNAPSHOT_DIR;
    return base + "/" + name;
  }

  host::headless::HeadlessBackend* backend_ = nullptr;
  std::vector<Seen> seen_;
  // Answers a message itself when it returns true.
  std::function<bool(host::WindowId, uint32_t, uintptr_t, intptr_t, intptr_t*)> handler_;
};
