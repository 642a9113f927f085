// What the resource compiler reads from its sources: the program's
// resources in memory, texts already converted to Windows-1252, each with
// the place it came from so that later checks can point at it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/resource_types.h"

namespace skat_rc {

struct SourcePos {
  std::string file;
  int line = 0;
};

struct StringRes {
  int id = 0;
  std::string text;  // Windows-1252
  SourcePos pos;
};

struct DialogItemRes {
  int id = 0;
  host::res::ItemKind kind = host::res::ItemKind::StaticText;
  std::string text;  // Windows-1252
  uint32_t style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  SourcePos pos;
};

struct DialogRes {
  int id = 0;
  std::string caption;  // Windows-1252
  uint32_t style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string font;  // empty: the default dialog font
  int pointSize = 0;
  std::vector<DialogItemRes> items;
  SourcePos pos;
};

struct MenuEntryRes {
  std::string text;  // Windows-1252
  int commandId = 0;
  uint8_t flags = 0;
  std::vector<MenuEntryRes> children;
  SourcePos pos;
};

struct MenuRes {
  std::string name;  // Windows-1252
  std::vector<MenuEntryRes> entries;
  SourcePos pos;
};

struct AcceleratorRes {
  uint8_t flags = 0;
  uint16_t key = 0;
  int commandId = 0;
  SourcePos pos;
};

struct AcceleratorTableRes {
  int id = 0;
  std::vector<AcceleratorRes> entries;
  SourcePos pos;
};

struct BitmapRes {
  int id = 0;
  std::string path;  // the file the bytes came from
  std::vector<uint8_t> png;
  SourcePos pos;
};

struct DataRes {
  uint32_t type = 0;  // first character in the high byte
  int id = 0;
  std::string path;  // empty for bytes written inline
  std::vector<uint8_t> bytes;
  SourcePos pos;
};

struct Model {
  std::vector<StringRes> strings;
  std::vector<DialogRes> dialogs;
  std::vector<MenuRes> menus;
  std::vector<AcceleratorTableRes> accelerators;
  std::vector<BitmapRes> bitmaps;
  std::vector<DataRes> data;
};

}  // namespace skat_rc
