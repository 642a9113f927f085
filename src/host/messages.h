// Message kinds, their parameters and the message record of the queue.
#pragma once

#include <cstdint>

#include "host/types.h"

namespace host {

// Parameters are given as (wParam; lParam). "packed" = PackPoint(x, y).
enum : uint32_t {
  kMsgNull = 0,
  kMsgCreate,         // (0; user parameter of CreateWindow). Sent, not posted.
  kMsgDestroy,        // (0; 0). Sent to the window before its children go.
  kMsgMove,           // (0; packed screen position of the client area's top-left)
  kMsgSize,           // (kSizeRestored/kSizeMinimized/kSizeMaximized; packed client width, height)
  kMsgPaint,          // (0; 0). Made by the host from the window's invalid region.
  kMsgClose,          // (0; 0). The default handling destroys the window.
  kMsgCommand,        // (MakeWParam(id, notification); control window or 0).
                      //   notification 0 = menu, 1 = accelerator; controls: see below
  kMsgTimer,          // (timer id; 0)
  kMsgActivateApp,    // (1 activated / 0 deactivated; 0)
  kMsgActivate,       // (1 active / 0 inactive; the other window)
  kMsgSetFocus,       // (window that lost the focus; 0)
  kMsgKillFocus,      // (window that gets the focus; 0)
  kMsgKeyDown,        // (key code, keys.h; KeyParam(repeat, character, dead))
  kMsgKeyUp,          // (key code; 0)
  kMsgChar,           // (Windows-1252 character; repeat count). Made by TranslateMessage.
  kMsgDeadChar,       // (Windows-1252 accent character; 0)
  kMsgMouseMove,      // (mouse key flags, keys.h; packed client position)
  kMsgLButtonDown,    // likewise
  kMsgLButtonUp,
  kMsgLButtonDblClk,  // only for classes with kClassDoubleClicks; else a second down
  kMsgRButtonDown,
  kMsgRButtonUp,
  kMsgRButtonDblClk,
  kMsgMButtonDown,
  kMsgMButtonUp,
  kMsgMButtonDblClk,
  kMsgInitMenu,       // (MenuId; 0). Sent before a menu opens or an accelerator acts.
  kMsgInitDialog,     // (first item; user parameter). Answer nonzero to focus the first item.
  kMsgHScroll,        // (MakeWParam(scroll code, position); scroll-bar item or 0 for the
  kMsgVScroll,        //   window's own bar)
  kMsgCtlColorDialog, // (0; 0) -> brush code (draw.h BrushCode) for the dialog background
  kMsgCtlColorStatic, // (0; item) -> brush code for a static item's background
  kMsgEraseBackground,// (0; 0) -> nonzero when the window erased itself
  kMsgSoundDone,      // (kSoundFinished/kSoundStopped/kSoundFailed; play number)
  kMsgMovieDone,      // (movie id; 0)
  kMsgQuit,           // (exit code; 0). Never dispatched: GetMessage answers false.
  kMsgControlInput,   // internal: user input on a dialog item (kControl... action; value)
  kMsgUser = 0x400,   // the program's own messages start here
};

// kMsgSize kinds.
enum : uint16_t { kSizeRestored = 0, kSizeMinimized = 1, kSizeMaximized = 2 };

// Command notifications of dialog items (high word of wParam).
enum : uint16_t {
  kNotifyMenu = 0,
  kNotifyAccelerator = 1,
  kButtonClicked = 0,
  kComboSelChange = 1,   // the highlighted (current) entry changed
  kComboDblClk = 2,
  kComboDropDown = 7,
  kComboCloseUp = 8,
  kComboSelEndOk = 9,    // the user accepted the selection
  kComboSelEndCancel = 10,
  kListSelChange = 1,
  kListDblClk = 2,
  kEditChange = 0x300,
};

// Scroll codes (low word of wParam of kMsgHScroll / kMsgVScroll).
enum : uint16_t {
  kScrollLineUp = 0,
  kScrollLineDown = 1,
  kScrollPageUp = 2,
  kScrollPageDown = 3,
  kScrollThumbPosition = 4,
  kScrollThumbTrack = 5,
  kScrollTop = 6,
  kScrollBottom = 7,
  kScrollEnd = 8,
};

// kMsgSoundDone reasons.
enum : uint16_t { kSoundFinished = 1, kSoundStopped = 2, kSoundFailed = 3 };

// lParam of kMsgKeyDown: the repeat count, and the character the key
// types (Windows-1252, 0 none), which TranslateMessage turns into
// kMsgChar (or kMsgDeadChar for an accent key).
constexpr intptr_t KeyParam(int repeat, char character, bool dead) {
  return intptr_t(uint32_t(uint16_t(repeat)) | (uint32_t(uint8_t(character)) << 16) |
                  (dead ? (1u << 24) : 0u));
}
constexpr char KeyParamCharacter(intptr_t lParam) { return char(uint8_t(uint32_t(lParam) >> 16)); }
constexpr bool KeyParamDead(intptr_t lParam) { return (uint32_t(lParam) >> 24) & 1u; }

struct Message {
  WindowId window = 0;
  uint32_t message = kMsgNull;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  uint32_t time = 0;  // NowMs() when it was queued or made
};

}  // namespace host
