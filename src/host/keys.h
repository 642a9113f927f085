// Key codes, mouse key flags and the keyboard state.
#pragma once

#include <cstdint>

namespace host {

// Key codes of kMsgKeyDown / kMsgKeyUp and of accelerator entries with
// kAccelVirtualKey. Letters and digits use their upper-case ASCII code.
enum : uint16_t {
  kKeyBack = 0x08,
  kKeyTab = 0x09,
  kKeyReturn = 0x0D,
  kKeyShift = 0x10,
  kKeyControl = 0x11,
  kKeyAlt = 0x12,
  kKeyPause = 0x13,
  kKeyEscape = 0x1B,
  kKeySpace = 0x20,
  kKeyPageUp = 0x21,
  kKeyPageDown = 0x22,
  kKeyEnd = 0x23,
  kKeyHome = 0x24,
  kKeyLeft = 0x25,
  kKeyUp = 0x26,
  kKeyRight = 0x27,
  kKeyDown = 0x28,
  kKeyInsert = 0x2D,
  kKeyDelete = 0x2E,
  kKey0 = 0x30,  // .. kKey0 + 9
  kKeyA = 0x41,  // .. kKeyA + 25
  kKeyF1 = 0x70, // .. kKeyF1 + 11 (F12)
  kKeyF2, kKeyF3, kKeyF4, kKeyF5, kKeyF6, kKeyF7, kKeyF8, kKeyF9, kKeyF10, kKeyF11, kKeyF12,
  // The character keys beside letters and digits: "+", ",", "-", "." and
  // one code for every other one (its character comes with kMsgChar).
  kKeyPlus = 0xBB,
  kKeyComma = 0xBC,
  kKeyMinus = 0xBD,
  kKeyPeriod = 0xBE,
  kKeyOtherCharacter = 0xDF,
};

// Mouse key flags in wParam of mouse messages.
enum : uint16_t {
  kMouseLeft = 0x01,
  kMouseRight = 0x02,
  kMouseShift = 0x04,
  kMouseControl = 0x08,
  kMouseMiddle = 0x10,
};

// Whether the key is held now (as the host last saw it: key messages of
// any window update the state before they are queued).
bool IsKeyDown(uint16_t key);

}  // namespace host
