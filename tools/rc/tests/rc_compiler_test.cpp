// The resource compiler's front end: text conversion, the source format and
// the checks that stop the build, and the command-line tool itself.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "rc_compiler.h"
#include "rc_text.h"

namespace {

namespace fs = std::filesystem;
namespace res = host::res;
using skat_rc::Compiler;

// --- UTF-8 to Windows-1252 ---------------------------------------------------

struct EncodeCase {
  const char* utf8;
  // Expected bytes in Windows-1252, one per character.
  std::string cp1252;
};

TEST(RcWindows1252, ConvertsEveryRepresentableCharacter) {
  // From U+00A0 to U+00FF the byte equals the code point, so ö (U+00F6) gives 0xF6. Characters
  // such as € (U+20AC) and Ÿ (U+0178) have larger code points and land in the bytes 0x80 to 0x9F,
  // which therefore need a table.
  const EncodeCase cases[] = {
      {"abc ~", "abc ~"},
      {"ö", "\xF6"},
      {"€", "\x80"},
      {"ß", "\xDF"},
      {"Ä Ü", "\xC4 \xDC"},
      {"…", "\x85"},
      {"„x“", "\x84x\x93"},
      {"Ÿ", "\x9F"},
      {"ž", "\x9E"},
      {"\u00A0", "\xA0"},
      {"ÿ", "\xFF"},
      {"", ""},
  };
  for (const EncodeCase& c : cases) {
    std::string out, error;
    ASSERT_TRUE(skat_rc::Utf8ToWindows1252(c.utf8, out, error)) << c.utf8 << ": " << error;
    EXPECT_EQ(out, c.cp1252) << c.utf8;
  }
}

// Covers two kinds of refusal: text that decodes but has no Windows-1252 byte, where the message
// names the code point, and bytes that do not form valid UTF-8 at all.
TEST(RcWindows1252, RefusesWhatItCannotHold) {
  // The malformed inputs are sequences a careless decoder would accept: C0 AF would give U+002F,
  // ED A0 80 would give U+D800, and F4 90 80 80 would give U+110000.
  const std::pair<const char*, const char*> cases[] = {
      {"Łódź", "character U+0141 cannot be represented in Windows-1252"},
      {"\u0081", "character U+0081 cannot be represented in Windows-1252"},  // unassigned byte
      {"\u0080", "character U+0080 cannot be represented in Windows-1252"},  // C1 control, not the euro
      {"a\U0001F600", "character U+1F600 cannot be represented in Windows-1252"},
      {"\xC3", "text is not valid UTF-8"},              // truncated
      {"\xC0\xAF", "text is not valid UTF-8"},          // overlong
      {"\xED\xA0\x80", "text is not valid UTF-8"},      // surrogate
      {"\xF6", "text is not valid UTF-8"},              // a Windows-1252 byte in the source
      {"\xF4\x90\x80\x80", "text is not valid UTF-8"},  // beyond U+10FFFF
  };
  for (const auto& [input, reason] : cases) {
    std::string out, error;
    EXPECT_FALSE(skat_rc::Utf8ToWindows1252(input, out, error)) << input;
    EXPECT_EQ(error, reason);
  }
}

TEST(RcWindows1252, ByteTableAgreesWithConversionForTheHighRange) {
  EXPECT_EQ(skat_rc::Windows1252Byte(0x20AC), 0x80);
  EXPECT_EQ(skat_rc::Windows1252Byte(0x2122), 0x99);
  EXPECT_EQ(skat_rc::Windows1252Byte(0x0178), 0x9F);
  EXPECT_EQ(skat_rc::Windows1252Byte(0x0141), -1);
  // The argument is a code point, not a byte. Returning 0x80 for U+0080 would confuse it with the
  // euro sign, which owns that byte. The cast makes a failure print a number.
  for (char32_t cp = 0x80; cp < 0xA0; ++cp) EXPECT_EQ(skat_rc::Windows1252Byte(cp), -1) << int(cp);
}

// --- good sources ------------------------------------------------------------

Compiler CompileText(const std::string& text, const std::string& baseDir = ".") {
  // The calls have to come in this order: add the sources, finish, then read the model or the
  // diagnostics. The result of Finish is dropped because callers ask ok() on the returned
  // compiler. Every diagnostic carries the name test.txt, and baseDir is where files named in the
  // source are looked up.
  Compiler c;
  c.AddSource("test.txt", text, baseDir);
  c.Finish();
  return c;
}

// Joins the diagnostics one per line, for use as the message of a failed assertion.
std::string AllDiagnostics(const Compiler& c) {
  std::string out;
  for (const auto& d : c.diagnostics()) out += d.Format() + "\n";
  return out;
}

// The source gives the ids in the order 1262, 904, 5, 16 and the model must hold 5, 16, 904, 1262.
// The lines also mix indentation, a blank line, trailing comments and one CRLF ending, none of
// which may reach the texts.
TEST(RcSource, ReadsStringsWithEscapesAndSortsThem) {
  const Compiler c = CompileText(
      "# comment line\n"
      "string 1262 \"Wollen Sie zur Download-Seite?\"   # trailing comment\n"
      "\n"
      "   string 904 \"Programierungsfehler: ^1\"\n"
      "string 5 \"a\\tb\\nc\\\\d\\\"e # not a comment\"\r\n"
      "string 0x10 \"hex id\"\n");
  ASSERT_TRUE(c.ok()) << AllDiagnostics(c);
  const auto& s = c.model().strings;
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].id, 5);
  // Inside quotes a # is text; it starts a comment only outside them. The escaped quote before it
  // must not end the text.
  EXPECT_EQ(s[0].text, "a\tb\nc\\d\"e # not a comment");
  EXPECT_EQ(s[1].id, 16);
  EXPECT_EQ(s[2].id, 904);
  EXPECT_EQ(s[2].text, "Programierungsfehler: ^1");
  EXPECT_EQ(s[3].id, 1262);
  EXPECT_EQ(s[3].pos.line, 2);
}

TEST(RcSource, SkipsAByteOrderMarkAndConvertsBareMenuNames) {
  // The three leading bytes are the UTF-8 byte order mark. If it were kept, the first word would
  // not be recognised as `string`.
  const Compiler c = CompileText("\xEF\xBB\xBFstring 1 \"a\"\nmenu D\xC3\xB6komen\xC3\xBC\nend\n");
  ASSERT_TRUE(c.ok()) << AllDiagnostics(c);
  ASSERT_EQ(c.model().strings.size(), 1u);
  ASSERT_EQ(c.model().menus.size(), 1u);
  // An unquoted name goes through the same conversion as quoted text: the pair C3 B6 becomes F6
  // and C3 BC becomes FC.
  EXPECT_EQ(c.model().menus[0].name, "D\xF6komen\xFC");
}

TEST(RcSource, ReadsDialogsWithItemsStylesAndFont) {
  const Compiler c = CompileText(
      "dialog 1553 1 2 250 100 titlebar sysmenu\n"
      "  caption \"Spielergebnisse\"\n"
      "  font \"MS Sans Serif\" 8\n"
      "  defpushbutton 1 \"&Ok\" 144 118 40 14 tabstop\n"
      "  pushbutton 232 \"&Löschen\" 209 118 40 14\n"
      "  static -1 \"\" 0 0 10 10 hidden center\n"
      "  static -1 \"x\" 0 0 10 10\n"
      "  edit 5 \"\" 0 0 10 10 password readonly multiline border vscroll\n"
      "  combobox 6 \"\" 0 0 10 10 dropdownlist\n"
      "  radiobutton 7 \"r\" 0 0 10 10 autocheck group\n"
      "  listbox 8 \"\" 0 0 10 10\n"
      "  groupbox 9 \"g\" 0 0 10 10\n"
      "  picture 10 \"\" 0 0 10 10 0x300000\n"
      "  scrollbar 11 \"\" 0 0 10 10 horizontal disabled\n"
      "  checkbox 12 \"c\" 0 0 10 10 right\n"
      "end\n"
      "dialog 2 0 0 10 10 child\n"
      "end\n"
      "dialog 2000 0 0 10 10 titlebar sizingframe hscroll vscroll minmaxbox dblclicks\n"
      "end\n");
  ASSERT_TRUE(c.ok()) << AllDiagnostics(c);
  const auto& dialogs = c.model().dialogs;
  ASSERT_EQ(dialogs.size(), 3u);
  // Dialogs are sorted by id, so the source order 1553, 2, 2000 becomes 2, 1553, 2000 and the last
  // one is at index 2.
  EXPECT_EQ(dialogs[2].style, res::kStyleCaption | res::kStyleSizingFrame | res::kStyleHScroll |
                                  res::kStyleVerticalScroll | res::kStyleMinMaxBox | res::kStyleDoubleClicks);
  EXPECT_EQ(dialogs[0].id, 2);
  EXPECT_EQ(dialogs[0].style, res::kStyleChild);
  EXPECT_TRUE(dialogs[0].items.empty());
  EXPECT_EQ(dialogs[0].font, "");
  const auto& d = dialogs[1];
  EXPECT_EQ(d.caption, "Spielergebnisse");
  EXPECT_EQ(d.style, res::kStyleCaption | res::kStyleSystemMenu);
  EXPECT_EQ(d.x, 1);
  EXPECT_EQ(d.y, 2);
  EXPECT_EQ(d.cx, 250);
  EXPECT_EQ(d.cy, 100);
  EXPECT_EQ(d.font, "MS Sans Serif");
  EXPECT_EQ(d.pointSize, 8);
  // Items keep their source order, unlike the dialogs themselves; the loop below compares them by
  // position.
  ASSERT_EQ(d.items.size(), 12u);

  struct Expected {
    int id;
    res::ItemKind kind;
    uint32_t style;
  };
  // Items are visible unless `hidden` is given, which is why the first static has only the centre
  // style. The id -1 may occur more than once in a dialog, while other ids may not. A bare number
  // among the style words is combined with the named bits, as the picture's 0x300000 shows.
  const Expected expected[] = {
      {1, res::ItemKind::DefaultPushButton, res::kStyleVisible | res::kStyleTabStop},
      {232, res::ItemKind::PushButton, res::kStyleVisible},
      {-1, res::ItemKind::StaticText, res::kStyleAlignCenter},
      {-1, res::ItemKind::StaticText, res::kStyleVisible},
      {5, res::ItemKind::EditField,
       res::kStyleVisible | res::kStylePassword | res::kStyleReadOnly | res::kStyleMultiLine | res::kStyleBorder |
           res::kStyleVerticalScroll},
      {6, res::ItemKind::ComboBox, res::kStyleVisible | res::kStyleDropDownList},
      {7, res::ItemKind::RadioButton, res::kStyleVisible | res::kStyleAutoCheck | res::kStyleGroup},
      {8, res::ItemKind::ListBox, res::kStyleVisible},
      {9, res::ItemKind::GroupBox, res::kStyleVisible},
      {10, res::ItemKind::Picture, res::kStyleVisible | 0x300000u},
      {11, res::ItemKind::ScrollBar, res::kStyleVisible | res::kStyleHorizontal | res::kStyleDisabled},
      {12, res::ItemKind::CheckBox, res::kStyleVisible | res::kStyleAlignRight},
  };
  size_t i = 0;
  for (const Expected& e : expected) {
    // The index is advanced here, so the messages below count the items from 1.
    const auto& item = d.items[i++];
    EXPECT_EQ(item.id, e.id) << "item " << i;
    EXPECT_EQ(item.kind, e.kind) << "item " << i;
    EXPECT_EQ(item.style, e.style) << "item " << i;
  }
  EXPECT_EQ(d.items[1].text, "&L\xF6schen");
  EXPECT_EQ(d.items[0].x, 144);
  EXPECT_EQ(d.items[0].y, 118);
  EXPECT_EQ(d.items[0].cx, 40);
  EXPECT_EQ(d.items[0].cy, 14);
}

// Each `end` closes the innermost open block: the first one ends "Mehr", the second "&Spiel" and
// the last the menu. Item 1202 is therefore a sibling of "&Spiel", not a child.
TEST(RcSource, ReadsNestedMenusWithFlags) {
  const Compiler c = CompileText(
      "menu \"Dokomenu\"\n"
      "  popup \"&Spiel\"\n"
      "    item 701 \"&Vorschlag\\tCtrl+H\"\n"
      "    separator\n"
      "    popup \"Mehr\" grayed\n"
      "      item 702 \"&Grandsortierung\" checked\n"
      "    end\n"
      "  end\n"
      "  item 1202 \"Klein\" grayed checked\n"
      "end\n");
  ASSERT_TRUE(c.ok()) << AllDiagnostics(c);
  ASSERT_EQ(c.model().menus.size(), 1u);
  const auto& m = c.model().menus[0];
  EXPECT_EQ(m.name, "Dokomenu");
  ASSERT_EQ(m.entries.size(), 2u);
  const auto& spiel = m.entries[0];
  EXPECT_EQ(spiel.flags, res::kMenuPopup);
  EXPECT_EQ(spiel.commandId, 0);
  ASSERT_EQ(spiel.children.size(), 3u);
  EXPECT_EQ(spiel.children[0].text, "&Vorschlag\tCtrl+H");
  EXPECT_EQ(spiel.children[0].commandId, 701);
  EXPECT_EQ(spiel.children[0].flags, 0);
  EXPECT_EQ(spiel.children[1].flags, res::kMenuSeparator);
  // Flag words are added to the popup bit and do not replace it.
  EXPECT_EQ(spiel.children[2].flags, res::kMenuPopup | res::kMenuGrayed);
  ASSERT_EQ(spiel.children[2].children.size(), 1u);
  EXPECT_EQ(spiel.children[2].children[0].flags, res::kMenuChecked);
  EXPECT_EQ(m.entries[1].commandId, 1202);
  EXPECT_EQ(m.entries[1].flags, res::kMenuGrayed | res::kMenuChecked);
}

// Modifier and key names are read without regard to case, and a letter pressed with a modifier is
// stored in upper case: `Shift+Alt+Control+x` gives 'X'. The `char` form stores the code as
// written with flags 0, so "q" stays 'q'. Command 12 appears under two keys, which is allowed
// because only the key has to be unique.
TEST(RcSource, ReadsAcceleratorKeys) {
  const Compiler c = CompileText(
      "accelerators 100\n"
      "  Ctrl+N 1001\n"
      "  ctrl+7 808\n"
      "  F1 1501\n"
      "  F12 12\n"
      "  Esc 1505\n"
      "  Shift+Alt+Control+x 9\n"
      "  char 17 1008\n"
      "  char \"q\" 10\n"
      "  End 11\n"
      "  Enter 12\n"
      "end\n");
  ASSERT_TRUE(c.ok()) << AllDiagnostics(c);
  ASSERT_EQ(c.model().accelerators.size(), 1u);
  const auto& table = c.model().accelerators[0];
  EXPECT_EQ(table.id, 100);
  struct Expected {
    uint8_t flags;
    uint16_t key;
    int command;
  };
  const uint8_t vk = res::kAccelVirtualKey;
  // Combining the flags with | yields an int, hence the casts back to one byte. Function keys
  // count up from 0x70 for F1, so F12 is 0x70 + 11 = 0x7B.
  const Expected expected[] = {
      {uint8_t(vk | res::kAccelControl), 'N', 1001},
      {uint8_t(vk | res::kAccelControl), '7', 808},
      {vk, 0x70, 1501},
      {vk, 0x7B, 12},
      {vk, 0x1B, 1505},
      {uint8_t(vk | res::kAccelShift | res::kAccelAlt | res::kAccelControl), 'X', 9},
      {0, 17, 1008},
      {0, 'q', 10},
      {vk, 0x23, 11},
      {vk, 0x0D, 12},
  };
  // Fatal, so the indexed loop below cannot run past the end of a shorter table.
  ASSERT_EQ(table.entries.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(table.entries[i].flags, expected[i].flags) << "entry " << i;
    EXPECT_EQ(table.entries[i].key, expected[i].key) << "entry " << i;
    EXPECT_EQ(table.entries[i].commandId, expected[i].command) << "entry " << i;
  }
}

// Loads through AddFile, where no base folder is passed: names inside the source are resolved
// against the folder of the source itself.
TEST(RcSource, ReadsBitmapsAndDataRelativeToTheSourceFolder) {
  Compiler c;
  c.AddFile(std::string(SKAT_RC_FIXTURE_DIR) + "/fixture.txt");
  ASSERT_TRUE(c.Finish()) << AllDiagnostics(c);
  const auto& bitmaps = c.model().bitmaps;
  ASSERT_EQ(bitmaps.size(), 2u);
  EXPECT_EQ(bitmaps[0].id, 5);
  EXPECT_EQ(bitmaps[1].id, 77);
  std::ifstream png(std::string(SKAT_RC_FIXTURE_DIR) + "/tiny.png", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
  // The PNG is carried over unchanged, byte for byte, and not decoded.
  EXPECT_EQ(bitmaps[0].png, bytes);
  const auto& data = c.model().data;
  ASSERT_EQ(data.size(), 2u);
  // The four characters are packed with the first in the highest byte: P, R, E, F are 0x50, 0x52,
  // 0x45, 0x46. The blank in "SND " counts as the fourth character, 0x20.
  EXPECT_EQ(data[0].type, 0x50524546u);  // "PREF"
  EXPECT_EQ(data[0].bytes, (std::vector<uint8_t>{0x0A, 0x0B, 0xFF}));
  EXPECT_EQ(data[1].type, 0x534E4420u);  // "SND "
  EXPECT_EQ(data[1].id, 1280);
  EXPECT_EQ(data[1].bytes, (std::vector<uint8_t>{0, 1, 2, 0xFE, 0xFF}));
  // The source and both referenced files are dependencies of the output.
  const auto& deps = c.dependencies();
  // Compares file names only, so the folder part the compiler puts in front does not matter.
  const auto has = [&](const char* name) {
    return std::any_of(deps.begin(), deps.end(), [&](const std::string& d) { return fs::path(d).filename() == name; });
  };
  EXPECT_TRUE(has("fixture.txt"));
  EXPECT_TRUE(has("tiny.png"));
  EXPECT_TRUE(has("blob.bin"));
}

// --- bad sources ---------------------------------------------------------------

struct ErrorCase {
  // Shown only when the case fails, to tell which one it was.
  const char* name;
  std::string source;
  // Line the first diagnostic must name, counted from 1.
  int line;
  // The message without its "test.txt:LINE: " prefix, which the test adds.
  std::string reason;
};

TEST(RcSource, EachErrorNamesItsLineAndReason) {
  const ErrorCase cases[] = {
      {"unknown statement", "string 1 \"a\"\nstrin 2 \"b\"\n", 2, "unknown statement 'strin'"},
      {"duplicate string", "string 7 \"a\"\n\nstring 7 \"b\"\n", 3,
       "duplicate string id 7 (first defined at test.txt:1)"},
      {"bad number", "string 12x \"a\"\n", 1, "bad number '12x' for string id"},
      {"number out of range", "string 70000 \"a\"\n", 1, "string id 70000 is out of range (0..65535)"},
      {"negative id", "string -1 \"a\"\n", 1, "string id -1 is out of range (0..65535)"},
      {"missing text", "string 1\n", 1, "missing arguments; expected: string ID \"text\""},
      {"unquoted text", "string 1 abc\n", 1, "the string must be a quoted text, not 'abc'"},
      {"extra token", "string 1 \"a\" b\n", 1, "unexpected 'b' at the end of the line"},
      {"bad escape", "string 1 \"a\\qb\"\n", 1, "bad escape '\\q'"},
      {"unterminated text", "string 1 \"abc\n", 1, "unterminated text (missing closing '\"')"},
      {"raw tab in text", "string 1 \"a\tb\"\n", 1, "control character in text (write \\t, \\n or \\r)"},
      {"glued text", "string 1 \"a\"b\n", 1, "missing blank after the closing '\"'"},
      {"not Windows-1252", "string 1 \"ok\"\nstring 2 \"Łódź\"\n", 2,
       "character U+0141 cannot be represented in Windows-1252"},
      {"not UTF-8", "string 1 \"Gr\xF6\xDF" "e\"\n", 1, "text is not valid UTF-8"},
      {"unclosed dialog", "string 1 \"a\"\ndialog 5 0 0 10 10\n  static 1 \"x\" 0 0 1 1\n", 2,
       "'dialog' block is not closed with 'end'"},
      {"unclosed popup", "menu M\n  popup \"P\"\n    item 1 \"x\"\nend\n", 1,
       "'menu' block is not closed with 'end'"},
      {"end without block", "string 1 \"a\"\nend\n", 2, "'end' without an open block"},
      {"unknown item kind", "dialog 5 0 0 10 10\n  button 1 \"x\" 0 0 1 1\nend\n", 2,
       "unknown item kind 'button'"},
      {"unknown style", "dialog 5 0 0 10 10\n  static 1 \"x\" 0 0 1 1 bold\nend\n", 2,
       "unknown style 'bold'"},
      {"unknown dialog style", "dialog 5 0 0 10 10 caption\nend\n", 1, "unknown style 'caption'"},
      {"bad rectangle", "dialog 5 0 0 10 10\n  static 1 \"x\" 0 0 -1 1\nend\n", 2,
       "width -1 is out of range (0..32767)"},
      {"duplicate item", "dialog 5 0 0 10 10\n  static 3 \"x\" 0 0 1 1\n  edit 3 \"\" 0 0 1 1\nend\n", 3,
       "duplicate item id 3 in dialog 5 (first defined at test.txt:2)"},
      {"duplicate dialog", "dialog 5 0 0 10 10\nend\ndialog 5 0 0 10 10\nend\n", 3,
       "duplicate dialog id 5 (first defined at test.txt:1)"},
      {"caption twice", "dialog 5 0 0 10 10\n  caption \"a\"\n  caption \"b\"\nend\n", 3,
       "the dialog's caption is given twice"},
      {"item outside dialog", "static 1 \"x\" 0 0 1 1\n", 1, "'static' is only allowed inside a dialog block"},
      {"menu inside dialog", "dialog 5 0 0 10 10\nmenu X\nend\n", 2,
       "'menu' inside a dialog block (missing 'end'?)"},
      {"unknown menu entry", "menu M\n  entry 1 \"x\"\nend\n", 2,
       "unknown menu entry 'entry' (expected popup, item, separator or end)"},
      {"unknown menu flag", "menu M\n  item 1 \"x\" disabled\nend\n", 2,
       "unknown menu flag 'disabled' (expected grayed or checked)"},
      {"duplicate menu", "menu Dokomenu\nend\nmenu DOKOMENU\nend\n", 3,
       "duplicate menu name 'DOKOMENU' (first defined at test.txt:1)"},
      {"item outside menu", "separator\n", 1, "'separator' is only allowed inside a menu block"},
      {"unknown key", "accelerators 100\n  Ctrl+F13x 1\nend\n", 2, "unknown key 'Ctrl+F13x'"},
      {"unknown modifier", "accelerators 100\n  Hyper+N 1\nend\n", 2, "unknown modifier 'Hyper' in key 'Hyper+N'"},
      {"modifier twice", "accelerators 100\n  Ctrl+ctrl+N 1\nend\n", 2,
       "modifier 'ctrl' given twice in key 'Ctrl+ctrl+N'"},
      {"key out of range", "accelerators 100\n  F13 1\nend\n", 2, "unknown key 'F13'"},
      {"char code out of range", "accelerators 100\n  char 256 1\nend\n", 2,
       "character code 256 is out of range (1..255)"},
      {"duplicate key", "accelerators 100\n  Ctrl+N 1\n  ctrl+n 2\nend\n", 3,
       "duplicate key ctrl+n in accelerator table 100 (first defined at test.txt:2)"},
      {"duplicate table", "accelerators 100\nend\naccelerators 100\nend\n", 3,
       "duplicate accelerator table id 100 (first defined at test.txt:1)"},
      {"missing command", "accelerators 100\n  F2\nend\n", 2,
       "missing arguments; expected: KEY COMMAND (KEY such as Ctrl+N, F2, Esc)"},
      {"missing bitmap", "bitmap 5 \"no-such-file.png\"\n", 1, "cannot read 'no-such-file.png'"},
      {"not a png", "bitmap 5 \"blob.bin\"\n", 1, "'blob.bin' is not a PNG file"},
      {"duplicate bitmap", "bitmap 5 \"tiny.png\"\nbitmap 5 \"tiny.png\"\n", 2,
       "duplicate bitmap id 5 (first defined at test.txt:1)"},
      {"bad data type", "data \"SND\" 1 bytes 00\n", 1, "the data type \"SND\" must be four plain ASCII characters"},
      {"bad data byte", "data \"SND \" 1 bytes 00 1\n", 1, "bad byte '1' (write two hexadecimal digits)"},
      {"duplicate data", "data \"SND \" 1 bytes 00\ndata \"SND \" 1 \"blob.bin\"\n", 2,
       "duplicate data \"SND \" id 1 (first defined at test.txt:1)"},
  };
  for (const ErrorCase& e : cases) {
    // The fixture folder is the base so that tiny.png and blob.bin can be read. The cases for a
    // non-PNG file and a repeated bitmap then fail for the intended reason and not because a file
    // is missing.
    const Compiler c = CompileText(e.source, SKAT_RC_FIXTURE_DIR);
    ASSERT_FALSE(c.ok()) << e.name;
    const std::string expected = "test.txt:" + std::to_string(e.line) + ": " + e.reason;
    // Only the first diagnostic is compared; an error may cause further ones after it.
    EXPECT_EQ(c.diagnostics().front().Format(), expected) << e.name << "\nall:\n" << AllDiagnostics(c);
  }
}

TEST(RcSource, DuplicatesAcrossFilesNameBothPlaces) {
  Compiler c;
  c.AddSource("strings_a.txt", "string 1262 \"a\"\n", ".");
  c.AddSource("strings_b.txt", "\nstring 1262 \"b\"\n", ".");
  EXPECT_FALSE(c.Finish());
  ASSERT_EQ(c.diagnostics().size(), 1u);
  EXPECT_EQ(c.diagnostics()[0].Format(), "strings_b.txt:2: duplicate string id 1262 (first defined at strings_a.txt:1)");
}

TEST(RcSource, ReportsEveryBadLineAndKeepsParsingBlocks) {
  // A bad line inside a block does not end the block: its 'end' still
  // closes it, so the statement after it is read as a top-level line.
  const Compiler c = CompileText(
      "menu M\n"
      "  item x \"a\"\n"
      "  popup \"\xC5\x81\"\n"
      "    item 1 \"b\"\n"
      "  end\n"
      "end\n"
      "string 1 \"ok\"\n"
      "string 2 \"a\\z\"\n");
  ASSERT_EQ(c.diagnostics().size(), 3u) << AllDiagnostics(c);
  EXPECT_EQ(c.diagnostics()[0].line, 2);
  EXPECT_EQ(c.diagnostics()[1].line, 3);
  EXPECT_EQ(c.diagnostics()[2].line, 8);
  // A statement with an error leaves nothing in the model, so string 2 is absent and string 1
  // remains.
  ASSERT_EQ(c.model().strings.size(), 1u);
  EXPECT_EQ(c.model().strings[0].text, "ok");
}

TEST(RcSource, MissingSourceFileIsAnError) {
  Compiler c;
  c.AddFile("/nonexistent/dir/strings.txt");
  EXPECT_FALSE(c.Finish());
  ASSERT_EQ(c.diagnostics().size(), 1u);
  // A file that cannot be read has no line to blame, so the message has only the path.
  EXPECT_EQ(c.diagnostics()[0].Format(), "/nonexistent/dir/strings.txt: cannot read the file");
}

// --- the command-line tool ----------------------------------------------------

class RcTool : public ::testing::Test {
 protected:
  // The process id and the test name keep the folders of tests running in parallel apart. The
  // folder is removed first because an aborted earlier run with the same process id may have left
  // files in it.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("skat_rc_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // googletest calls this after a failed assertion too, so the folder does not stay behind.
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& content) {
    const fs::path p = dir_ / name;
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the tool is started. Binary mode keeps the line ends as given.
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }

  // Returns an empty string when the file cannot be opened, so a missing file and an empty one
  // look the same to the caller.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Runs the tool; returns its exit status, stderr goes to `err`.
  int Run(const std::string& args, std::string& err) {
    const fs::path errFile = dir_ / "stderr.txt";
    // The shell reads this line, so the tool and the stderr file are quoted against blanks in
    // their paths. Callers have to quote the paths inside `args` themselves.
    const std::string command = std::string("\"") + SKAT_RC_TOOL + "\" " + args + " 2> \"" + errFile.string() + "\"";
    const int status = std::system(command.c_str());
    err = Read(errFile);
    // WEXITSTATUS has a meaning only after a normal exit. Anything else becomes -1, which equals
    // none of the statuses the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Scratch folder of the running test, created in SetUp; it also receives stderr.txt from Run.
  fs::path dir_;
};

// One bad file stops the whole run with status 1: no output may appear, although a.txt is correct.
TEST_F(RcTool, BadLineStopsWithFileLineAndReason) {
  const fs::path good = Write("a.txt", "string 1 \"eins\"\n");
  const fs::path bad = Write("b.txt", "string 2 \"zwei\"\n\nstring 3 \"drei \\x\"\n");
  const fs::path out = dir_ / "out.cpp";
  std::string err;
  EXPECT_EQ(Run("-o \"" + out.string() + "\" \"" + good.string() + "\" \"" + bad.string() + "\"", err), 1);
  // The whole of stderr is compared, so the tool may print nothing besides this one diagnostic.
  EXPECT_EQ(err, bad.string() + ":3: bad escape '\\x'\n");
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(RcTool, GoodSourcesGiveOutputAndDependencies) {
  // The picture must lie beside pics.txt, because its name is resolved against the folder of that
  // source.
  fs::copy_file(fs::path(SKAT_RC_FIXTURE_DIR) / "tiny.png", dir_ / "tiny.png");
  const fs::path src = Write("pics.txt", "bitmap 1050 \"tiny.png\"\nstring 1 \"Gr\xC3\xB6\xC3\x9F" "e\"\n");
  const fs::path out = dir_ / "out.cpp";
  const fs::path dep = dir_ / "out.d";
  std::string err;
  ASSERT_EQ(Run("-o \"" + out.string() + "\" --depfile \"" + dep.string() + "\" \"" + src.string() + "\"", err), 0)
      << err;
  EXPECT_EQ(err, "");
  const std::string cpp = Read(out);
  EXPECT_NE(cpp.find("const ::host::res::Bundle& ProgramResources()"), std::string::npos);
  EXPECT_NE(cpp.find("namespace host::res {"), std::string::npos);
  // The bytes are written as octal escapes: ö is F6, octal 366, and ß is DF, octal 337. An octal
  // escape ends after three digits, so the following e stays a letter.
  EXPECT_NE(cpp.find("{1, \"Gr\\366\\337e\"sv}"), std::string::npos);
  const std::string deps = Read(dep);
  // rfind with position 0 matches only at the start, so the dependency file has to begin with the
  // output path as the target of its rule.
  EXPECT_EQ(deps.rfind(out.string() + ":", 0), 0u) << deps;
  EXPECT_NE(deps.find(src.string()), std::string::npos);
  EXPECT_NE(deps.find((dir_ / "tiny.png").string()), std::string::npos);
}

TEST_F(RcTool, RefusesToRunWithoutOutput) {
  std::string err;
  // Status 2 marks wrong usage and is distinct from the 1 given for errors in a source.
  EXPECT_EQ(Run("", err), 2);
  EXPECT_NE(err.find("usage: skat_rc"), std::string::npos);
}

}  // namespace
