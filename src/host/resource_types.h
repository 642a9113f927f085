// Compiled program resources: the shapes that the resource compiler
// (tools/rc) emits as constant tables and that the host and the toolbox
// services read. Texts are Windows-1252 bytes, as the program keeps them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace host::res {

struct StringEntry {
  int id;
  std::string_view text;  // Windows-1252
};

enum class ItemKind : uint8_t {
  PushButton,
  DefaultPushButton,
  CheckBox,
  RadioButton,
  StaticText,
  EditField,
  ComboBox,
  ListBox,
  GroupBox,
  Picture,  // owner-drawn picture area
  ScrollBar,
};

// Style bits of dialogs and items; free bits stay reserved for later kinds.
enum : uint32_t {
  kStyleVisible = 1u << 0,
  kStyleDisabled = 1u << 1,
  kStyleTabStop = 1u << 2,
  kStyleGroup = 1u << 3,
  kStyleBorder = 1u << 4,
  kStyleVerticalScroll = 1u << 5,
  kStyleHorizontal = 1u << 6,   // scroll bar: horizontal (default vertical)
  kStyleAlignRight = 1u << 7,   // static text alignment
  kStyleAlignCenter = 1u << 8,
  kStyleAutoCheck = 1u << 9,    // check boxes and radio buttons toggle themselves
  kStyleDropDownList = 1u << 10,  // combo box without an edit part
  kStyleMultiLine = 1u << 11,
  kStylePassword = 1u << 12,
  kStyleReadOnly = 1u << 13,
  kStyleCaption = 1u << 16,     // dialog: title bar
  kStyleSystemMenu = 1u << 17,  // dialog: close box
  kStyleModalFrame = 1u << 18,
  kStyleChild = 1u << 19,       // dialog lives inside its parent window
  kStyleSizingFrame = 1u << 20, // dialog: the user may resize it
  kStyleHScroll = 1u << 21,     // dialog: its own horizontal scroll bar
  kStyleMinMaxBox = 1u << 22,   // dialog: minimise and maximise boxes
  kStyleDoubleClicks = 1u << 23,  // dialog: gets double-click messages
};

struct DialogItem {
  int id;
  ItemKind kind;
  std::string_view text;  // Windows-1252
  uint32_t style;
  int16_t x, y, cx, cy;   // dialog units
};

struct DialogTemplate {
  int id;
  std::string_view caption;  // Windows-1252
  uint32_t style;
  int16_t x, y, cx, cy;      // dialog units
  std::string_view font;     // face name; empty: the default dialog font
  int16_t pointSize;
  std::span<const DialogItem> items;
};

enum : uint8_t {
  kMenuPopup = 1u << 0,
  kMenuSeparator = 1u << 1,
  kMenuGrayed = 1u << 2,
  kMenuChecked = 1u << 3,
};

struct MenuEntry {
  std::string_view text;  // Windows-1252, '&' marks the mnemonic, '\t' the shortcut
  int commandId;          // 0 for popups and separators
  uint8_t flags;
  std::span<const MenuEntry> children;  // a popup's entries
};

struct MenuTemplate {
  std::string_view name;  // compared without regard to case
  std::span<const MenuEntry> entries;
};

enum : uint8_t {
  kAccelVirtualKey = 1u << 0,  // key is a host key code, else a character code
  kAccelShift = 1u << 1,
  kAccelControl = 1u << 2,
  kAccelAlt = 1u << 3,
};

struct AcceleratorEntry {
  uint8_t flags;
  uint16_t key;
  int commandId;
};

struct AcceleratorTable {
  int id;
  std::span<const AcceleratorEntry> entries;
};

struct BitmapEntry {
  int id;
  std::span<const uint8_t> png;  // encoded picture
};

struct DataEntry {
  uint32_t type;  // four-character type, first character in the high byte
  int id;
  std::span<const uint8_t> bytes;
};

struct Bundle {
  std::span<const StringEntry> strings;  // sorted by id
  std::span<const DialogTemplate> dialogs;
  std::span<const MenuTemplate> menus;
  std::span<const AcceleratorTable> accelerators;
  std::span<const BitmapEntry> bitmaps;  // sorted by id
  std::span<const DataEntry> data;
};

// The program's compiled resources (defined by the generated resource source).
const Bundle& ProgramResources();

}  // namespace host::res
