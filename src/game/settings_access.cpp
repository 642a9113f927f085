/*
 * Passes typed reads and writes straight to the settings record by offset, and reaches name fields
 * as pointers into its raw bytes.
 */
#include "game/settings_access.h"

#include "platform/core/preferences.h"

namespace game {

int16_t SettingI16(const Settings& s, int offset) { return s.I16(offset); }
int32_t SettingI32(const Settings& s, int offset) { return s.I32(offset); }
void SetSettingI16(Settings& s, int offset, int16_t value) { s.SetI16(offset, value); }
void SetSettingI32(Settings& s, int offset, int32_t value) { s.SetI32(offset, value); }

const uint8_t* SettingNameField(const Settings& s, int seat) {
  // The seat must be 0..5: seat 5 starts at 8 + 256 * 5 = 1288, while 6 would give 1544 and
  // overlap kPlayMode at 1560.
  return s.Bytes() + pref::kNames + 256 * seat;
}
uint8_t* SettingNameField(Settings& s, int seat) { return s.Bytes() + pref::kNames + 256 * seat; }

}  // namespace game
