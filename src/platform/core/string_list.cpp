/*
 * Maps a list and index to a string-table id, finds that id by binary search in the installed
 * bundle and copies the text out, cut to the fixed limit. The bundle pointer is shared by every
 * lookup and filled on first use, so installing another bundle changes all later results.
 */
#include "platform/core/string_list.h"

#include <algorithm>
#include <cstring>

#include "host/resource_types.h"

namespace platform {
namespace {

const host::res::Bundle* gBundle = nullptr;

[[maybe_unused]] const host::res::Bundle& EmptyBundle() {
  static const host::res::Bundle empty{};
  return empty;
}

}  // namespace

int16_t StringListMap(int16_t list, int16_t index) {
  int base = list;
  // List 1400 with index 3 gives id 603; a list without a case is its own base, so 200 with index
  // 3 gives 203.
  switch (list) {
    case 192: base = 900; break;
    case 1400: base = 600; break;
    case 1500: base = 1800; break;
    case 1501: base = 1600; break;
    case 1503: base = 2300; break;
    case 1504: base = 4500; break;
    case 1600: base = 1000; break;
    case 1601: base = 3000; break;
    case 1700: base = 1300; break;
    default: break;
  }
  return static_cast<int16_t>(static_cast<uint16_t>(base + index));
}

void SetStringResources(const host::res::Bundle* bundle) { gBundle = bundle; }

const host::res::Bundle* StringResources() {
  if (gBundle == nullptr) {
#ifdef SKAT_HAVE_PROGRAM_RESOURCES
    gBundle = &host::res::ProgramResources();
#else
    gBundle = &EmptyBundle();
#endif
  }
  return gBundle;
}

std::string_view FindStringResource(int id) {
  const auto strings = StringResources()->strings;
  // The strings must be sorted by ascending id. The search stops at the first id not below the
  // key, so a gap in the table shows up as a different id.
  auto it = std::lower_bound(strings.begin(), strings.end(), id,
                             [](const host::res::StringEntry& e, int key) { return e.id < key; });
  if (it == strings.end() || it->id != id) return {};
  return it->text;
}

void GetIndString(char* buffer, int16_t list, int16_t index) {
  if (buffer == nullptr) return;
  const std::string_view text = FindStringResource(StringListMap(list, index));
  const size_t length = std::min(text.size(), kIndStringMax);
  if (length > 0) std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

std::string GetIndString(int16_t list, int16_t index) {
  char buffer[kIndStringMax + 1];
  GetIndString(buffer, list, index);
  return buffer;
}

}  // namespace platform
