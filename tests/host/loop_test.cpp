// The queue, timers on the virtual clock, nested loops and quitting.
#include "host_fixture.h"

using namespace host;

// Checks the order, timing and routing of messages by running the loop against a virtual clock, so
// that waits can be compared to the millisecond. Tests create windows, where needed drain the
// start-up messages and clear seen_, then post messages or simulate input and pump the queue.
// Functions put into handler_ count messages, start nested loops or post the quit that ends the
// main loop. The outcome is read from the recorded messages, the handlers' counters and the return
// values of the loops.
TEST_F(HostTest, TimerFiresEveryIntervalOnTheVirtualClock) {
  WindowId w = MakeWindow();
  headless::DispatchPending();
  seen_.clear();
  uint32_t start = NowMs();
  ASSERT_TRUE(SetTimer(w, 7, 400));
  ASSERT_TRUE(RunLoopFor(1000));
  auto ticks = Of(kMsgTimer);
  // Ticks fall at 400 and 800 ms; the next one would be due at 1200, after the loop has ended at
  // 1000.
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_EQ(ticks[0].wParam, 7u);
  EXPECT_EQ(ticks[0].time - start, 400u);
  EXPECT_EQ(ticks[1].time - start, 800u);
  EXPECT_EQ(NowMs() - start, 1000u);
  EXPECT_TRUE(KillTimer(w, 7));
  // KillTimer tells whether the timer existed, so killing it a second time returns false.
  EXPECT_FALSE(KillTimer(w, 7));
}

TEST_F(HostTest, NestedLoopInsideATimerRunsOtherMessagesAndReturns) {
  WindowId w = MakeWindow();
  SetTimer(w, 1, 400);
  int depthSeen = 0;
  int ticksInside = 0;
  bool nested = false;
  handler_ = [&](WindowId, uint32_t m, uintptr_t id, intptr_t, intptr_t*) {
    if (m == kMsgTimer && id == 1) {
      // The same timer keeps firing inside the nested loop. The flag tells those inner ticks from
      // the outer one and keeps the handler from nesting again.
      if (nested) {
        ++ticksInside;
        depthSeen = LoopDepth();
        return true;
      }
      nested = true;
      // A wait of 1000 ms that keeps the messages flowing, as a delay does.
      EXPECT_TRUE(RunLoopFor(1000));
      nested = false;
      // Posted after the inner loop has run its full time, so this quit ends RunMainLoop and
      // supplies its result of 3.
      PostQuitMessage(3);
      return true;
    }
    return false;
  };
  EXPECT_EQ(RunMainLoop(), 3);
  EXPECT_EQ(ticksInside, 2);  // at +800 and +1200 of the first tick's time
  // Read while RunLoopFor runs inside RunMainLoop: two loops are on the stack, yet the depth is 1,
  // so the outermost one does not count.
  EXPECT_EQ(depthSeen, 1);
  EXPECT_FALSE(QuitPending());
}

TEST_F(HostTest, QuitEndsNestedLoopAndStaysPendingForTheOuterOne) {
  WindowId w = MakeWindow();
  bool innerResult = true;
  handler_ = [&](WindowId, uint32_t m, uintptr_t, intptr_t, intptr_t*) {
    if (m == kMsgUser) {
      // Queued before the inner loop starts, so that the inner loop dispatches it and the quit is
      // posted from within that loop.
      PostMessage(w, kMsgUser + 1);
      // The condition never holds, so the loop can only be cut short, which it reports as false.
      // innerResult starts as true to make that visible.
      innerResult = RunLoopUntil([] { return false; });
      return true;
    }
    if (m == kMsgUser + 1) {
      PostQuitMessage(5);
      return true;
    }
    return false;
  };
  PostMessage(w, kMsgUser);
  // The outer loop still returns 5, so the inner loop ended on the quit without using it up.
  EXPECT_EQ(RunMainLoop(), 5);
  EXPECT_FALSE(innerResult);
}

TEST_F(HostTest, RunLoopUntilChecksTheConditionBetweenMessages) {
  WindowId w = MakeWindow();
  headless::DispatchPending();  // the first paint
  int count = 0;
  handler_ = [&](WindowId, uint32_t m, uintptr_t, intptr_t, intptr_t*) {
    if (m == kMsgUser) ++count;
    return m == kMsgUser;
  };
  for (int i = 0; i < 5; ++i) PostMessage(w, kMsgUser);
  // The third message makes the condition true and the loop stops there, leaving two of the five
  // in the queue for the DispatchPending below, which returns how many it handled.
  EXPECT_TRUE(RunLoopUntil([&] { return count == 3; }));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(headless::DispatchPending(), 2);
  EXPECT_EQ(count, 5);
}

TEST_F(HostTest, QueuedMessagesComeBeforePaintAndPaintBeforeTimers) {
  WindowId w = MakeWindow();
  headless::DispatchPending();
  SetTimer(w, 1, 10);
  // Moves past the timer's 10 ms before anything is fetched. Timer, paint and posted message are
  // then all ready at once, and as they were set up in the reverse of the expected order, the
  // result shows priority and not arrival.
  backend_->AdvanceClock(20);
  InvalidateRect(w);
  PostMessage(w, kMsgUser);
  std::vector<uint32_t> order;
  Message m;
  for (int i = 0; i < 3 && GetMessage(&m); ++i) {
    order.push_back(m.message);
    DispatchMessage(m);
  }
  EXPECT_EQ(order, (std::vector<uint32_t>{kMsgUser, kMsgPaint, kMsgTimer}));
}

TEST_F(HostTest, ALoopWithNothingToWaitForEndsInsteadOfHanging) {
  MakeWindow();
  // With no message, timer or idle handler left, nothing could ever wake the loop. The backend
  // ends it with an exit code of its own and marks itself as starved.
  EXPECT_EQ(RunMainLoop(), headless::HeadlessBackend::kStarvedExitCode);
  EXPECT_TRUE(backend_->starved());
}

TEST_F(HostTest, IdleHandlerFeedsTheLoop) {
  WindowId w = MakeWindow();
  int fed = 0;
  // Runs when the loop has nothing else to do. The first three calls post one message each, the
  // fourth posts the quit, so the loop ends normally and not by starving.
  backend_->SetIdleHandler([&] {
    if (fed == 3) {
      PostQuitMessage(0);
    } else {
      ++fed;
      PostMessage(w, kMsgUser);
    }
    return true;
  });
  EXPECT_EQ(RunMainLoop(), 0);
  EXPECT_EQ(Of(kMsgUser).size(), 3u);
  EXPECT_FALSE(backend_->starved());
}

TEST_F(HostTest, AnIdleHandlerThatPostsNothingCannotHangTheLoop) {
  MakeWindow();
  int calls = 0;
  backend_->SetIdleHandler([&] {
    ++calls;
    return true;
  });
  EXPECT_EQ(RunMainLoop(), headless::HeadlessBackend::kStarvedExitCode);
  EXPECT_TRUE(backend_->starved());
  // The handler gets more than one chance before the loop gives up; the exact number is left open.
  EXPECT_GT(calls, 1);
}

TEST_F(HostTest, GetMessageUntilStopsAtTheDeadline) {
  MakeWindow();
  headless::DispatchPending();
  uint32_t start = NowMs();
  Message m;
  // The result is 0 when the deadline comes without a message. Waiting moves the virtual clock
  // exactly to start + 250 and no further.
  EXPECT_EQ(GetMessageUntil(&m, start + 250), 0);
  EXPECT_EQ(NowMs(), start + 250);
}

TEST_F(HostTest, CharactersComeFromTranslatedKeyDownsAndKeyStateIsKept) {
  WindowId w = MakeWindow();
  SetFocus(w);
  headless::DispatchPending();
  seen_.clear();
  // Changes the key state without a message: the two key downs counted below come from PressKey
  // and TypeDeadKey, and the first of them is A.
  headless::HoldKey(kKeyShift, true);
  headless::PressKey(kKeyA, 'A');
  headless::TypeDeadKey('^');
  headless::DispatchPending();
  EXPECT_TRUE(IsKeyDown(kKeyShift));
  EXPECT_FALSE(IsKeyDown(kKeyA));
  ASSERT_EQ(Of(kMsgKeyDown).size(), 2u);
  EXPECT_EQ(Of(kMsgKeyDown)[0].wParam, kKeyA);
  ASSERT_EQ(Of(kMsgChar).size(), 1u);
  EXPECT_EQ(Of(kMsgChar)[0].wParam, uintptr_t('A'));
  ASSERT_EQ(Of(kMsgDeadChar).size(), 1u);
  EXPECT_EQ(Of(kMsgDeadChar)[0].wParam, uintptr_t('^'));
}

TEST_F(HostTest, KeysGoToTheFocusWindowElseTheActiveOne) {
  WindowId a = MakeWindow();
  WindowId child = MakeWindow(Rect::FromSize(0, 0, 50, 50), kWsChild | kWsVisible, a);
  SetFocus(child);
  headless::PressKey(kKeyF5);
  // Both keys are still queued when the focus goes away, yet F5 reaches the child. The target is
  // therefore fixed at the press, not at the dispatch.
  SetFocus(0);
  headless::PressKey(kKeyF6);
  headless::DispatchPending();
  auto downs = Of(kMsgKeyDown);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].window, child);
  EXPECT_EQ(downs[1].window, a);
}

TEST_F(HostTest, WindowGeometryAgreesWithTheMetrics) {
  const SystemMetrics& m = Metrics();
  WindowId w = MakeWindow(Rect::FromSize(1, 1, 630, 480));
  Rect outer = GetWindowRect(w);
  Rect client = GetClientRect(w);
  EXPECT_EQ(outer, Rect::FromSize(1, 1, 630, 480));
  EXPECT_EQ(client.Width(), 630 - 2 * m.sizingFrameWidth);
  // The frame is taken off at both top and bottom, the caption just once.
  EXPECT_EQ(client.Height(), 480 - 2 * m.sizingFrameHeight - m.captionHeight);
  // Makes the round trip: the client area is moved to its place on the screen, and adding frame
  // and caption must give the outer rectangle again.
  EXPECT_EQ(OuterRectForClient(client.Offset(ClientToScreen(w, {0, 0}).x, ClientToScreen(w, {0, 0}).y),
                               kWsOverlapped, false),
            outer);
  WindowId child = MakeWindow(Rect::FromSize(5, 7, 100, 60), kWsChild | kWsVisible, w);
  // A child is placed from the client corner of its parent, so x is the parent's 1, plus its
  // frame, plus 5.
  EXPECT_EQ(ClientToScreen(child, {0, 0}), (Point{1 + m.sizingFrameWidth + 5, 1 + m.sizingFrameHeight + m.captionHeight + 7}));
  EXPECT_EQ(GetClientRect(child), Rect::FromSize(0, 0, 100, 60));
  EXPECT_EQ(ScreenRect(), Rect::FromSize(0, 0, m.screenWidth, m.screenHeight));
}

TEST_F(HostTest, CreateSendsCreateSizeMoveAndDestroyReachesChildren) {
  WindowId w = MakeWindow(Rect::FromSize(1, 1, 200, 100));
  WindowId c = MakeWindow(Rect::FromSize(0, 0, 20, 20), kWsChild | kWsVisible, w);
  // Guards the three indexed reads below. More entries are expected, since the child records into
  // the same list.
  ASSERT_GE(seen_.size(), 3u);
  EXPECT_EQ(seen_[0].message, kMsgCreate);
  EXPECT_EQ(seen_[1].message, kMsgSize);
  EXPECT_EQ(seen_[2].message, kMsgMove);
  // The move message carries the screen position of the client corner, not the window's own corner
  // at (1, 1).
  EXPECT_EQ(UnpackPoint(seen_[2].lParam), ClientToScreen(w, {0, 0}));
  seen_.clear();
  SetTimer(c, 1, 100);
  EXPECT_TRUE(DestroyWindow(w));
  auto destroyed = Of(kMsgDestroy);
  ASSERT_EQ(destroyed.size(), 2u);
  // The parent gets its destroy message before the child does.
  EXPECT_EQ(destroyed[0].window, w);
  EXPECT_EQ(destroyed[1].window, c);
  EXPECT_FALSE(IsWindow(c));
  // The child's timer went with its window, so there is none left to kill.
  EXPECT_FALSE(KillTimer(c, 1));
}

TEST_F(HostTest, ActivationAndFocusFollowShowAndDestroy) {
  WindowId main = MakeWindow();
  // Without kWsChild the last argument makes main the owner of the new window, not its parent, and
  // the new window takes the activation.
  WindowId popup = host::CreateWindow("Recorder", "Popup", kWsOverlapped | kWsVisible, Rect::FromSize(50, 50, 100, 100), main);
  EXPECT_EQ(GetActiveWindow(), popup);
  EXPECT_EQ(GetOwner(popup), main);
  DestroyWindow(popup);
  EXPECT_EQ(GetActiveWindow(), main);
  ShowWindow(main, Show::Minimize);
  EXPECT_TRUE(IsMinimized(main));
  ASSERT_FALSE(Of(kMsgSize).empty());
  // Takes the latest size message, as creating the windows has already recorded earlier ones.
  EXPECT_EQ(Of(kMsgSize).back().wParam, kSizeMinimized);
}

TEST_F(HostTest, CloseMessageDestroysThroughTheDefaultHandling) {
  WindowId w = MakeWindow();
  // handler_ is unset here, so the close message falls through to the default procedure, which
  // destroys the window.
  headless::CloseWindow(w);
  headless::DispatchPending();
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(HostTest, ApplicationActivationIsPostedToTopLevelWindows) {
  WindowId a = MakeWindow();
  headless::ActivateApp(false);
  headless::ActivateApp(false);  // no change, no message
  headless::ActivateApp(true);
  headless::DispatchPending();
  auto acts = Of(kMsgActivateApp);
  ASSERT_EQ(acts.size(), 2u);
  EXPECT_EQ(acts[0].window, a);
  EXPECT_EQ(acts[0].wParam, 0u);
  EXPECT_EQ(acts[1].wParam, 1u);
}

// The key that answers a message box belongs to the box: neither its press
// (whether the box or, with the keyboard taken from it, the window behind
// got it), nor its auto-repeats, nor its release reach the window behind.
// A fresh press afterwards does.
TEST_F(HostTest, TheKeyThatAnswersAMessageBoxNeverReachesTheWindowBehind) {
  struct Case {
    const char* name;
    WindowId owner;  // 0: a box without owner; 1: owned by the window
    bool pressedInBox;  // the box had the keyboard; else the window got the press
  };
  const Case cases[] = {
      {"owned box, key in the box", 1, true},
      {"owned box, keyboard taken by the window", 1, false},
      {"box without owner, key in the box", 0, true},
      {"box without owner, keyboard taken by the window", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowId w = MakeWindow();
    SetFocus(w);
    headless::DispatchPending();
    seen_.clear();
    // Runs while the box is open and plays the user: Return goes down in the box or at the window,
    // then the box is answered.
    backend_->SetMessageBoxHandler([&](const MessageBoxRequest&) {
      if (c.pressedInBox) headless::KeyDownInBox(kKeyReturn);
      else headless::KeyDown(kKeyReturn, '\r');
      return Answer::Ok;
    });
    EXPECT_EQ(MessageBox(c.owner ? w : 0, "Sie sind noch nicht an der Reihe.", "", Buttons::Ok), Answer::Ok);
    // A press that the window got while the box was open would show up here if it were still in
    // the queue.
    headless::DispatchPending();
    // Held a little longer than the box lived, then let go.
    headless::RepeatKey(kKeyReturn, '\r');
    headless::RepeatKey(kKeyReturn, '\r');
    headless::KeyUp(kKeyReturn);
    headless::DispatchPending();
    EXPECT_TRUE(Of(kMsgKeyDown).empty());
    EXPECT_TRUE(Of(kMsgChar).empty());
    EXPECT_TRUE(Of(kMsgKeyUp).empty());
    EXPECT_FALSE(IsKeyDown(kKeyReturn));
    // The next press is the user's own again.
    headless::PressKey(kKeyReturn, '\r');
    headless::DispatchPending();
    ASSERT_EQ(Of(kMsgChar).size(), 1u);
    EXPECT_EQ(Of(kMsgChar)[0].wParam, uintptr_t('\r'));
    EXPECT_EQ(Of(kMsgKeyUp).size(), 1u);
    DestroyWindow(w);
  }
}

// A key typed while the window's top window is disabled (a modal dialog or
// a box holds it) does not reach it, as the mouse does not.
TEST_F(HostTest, KeysDoNotReachADisabledWindow) {
  WindowId w = MakeWindow();
  WindowId child = MakeWindow(Rect::FromSize(0, 0, 50, 50), kWsChild | kWsVisible, w);
  SetFocus(child);
  headless::DispatchPending();
  seen_.clear();
  // Disabling the top window is enough to cut off the child, although the child itself stays
  // enabled and keeps the focus.
  EnableWindow(w, false);
  headless::PressKey(kKeyF5);
  // Enabled again before the queue is pumped, so F5 must have been dropped at the press; had it
  // been queued, it would arrive now along with F6.
  EnableWindow(w, true);
  headless::PressKey(kKeyF6);
  headless::DispatchPending();
  ASSERT_EQ(Of(kMsgKeyDown).size(), 1u);
  EXPECT_EQ(Of(kMsgKeyDown)[0].wParam, kKeyF6);
  EXPECT_EQ(Of(kMsgKeyDown)[0].window, child);
}
