// String lists: a text is named by a list id and a 1-based index, which map
// onto an id of the compiled string table. Texts are Windows-1252 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host::res {
struct Bundle;
}

namespace platform {

// Longest text GetIndString delivers (plus its terminator).
inline constexpr size_t kIndStringMax = 253;

// The string-table id of item `index` of list `list` (16-bit arithmetic).
int16_t StringListMap(int16_t list, int16_t index);

// The resources the string services read: the program's own by default; a
// test may install its own bundle (null restores the program's).
void SetStringResources(const host::res::Bundle* bundle);
const host::res::Bundle* StringResources();

// The string-table text of that id, empty when there is none.
std::string_view FindStringResource(int id);

// Loads the text of list item (list, index) into buffer as a terminated text
// of at most 253 characters; an unknown text leaves an empty buffer. The
// buffer must hold at least 254 bytes.
void GetIndString(char* buffer, int16_t list, int16_t index);
std::string GetIndString(int16_t list, int16_t index);

}  // namespace platform
