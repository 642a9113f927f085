// The resource compiler's output: the test fixture is compiled by skat_rc at
// build time into rc_fixture::FixtureResources(); these tests read the
// generated tables back through the host types.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/resource_types.h"
#include "rc_emit.h"

namespace rc_fixture {
// Declared by hand because the definition is in the generated source. Namespace, name and
// signature must match what skat_rc writes, or the test does not link.
const host::res::Bundle& FixtureResources();
}

namespace {

namespace res = host::res;

// Reads a fixture file as raw bytes. A file that cannot be opened gives an empty vector, not an
// error.
std::vector<uint8_t> FixtureFile(const char* name) {
  std::ifstream in(std::string(SKAT_RC_FIXTURE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RcOutput, StringsAreSortedAndHeldAsWindows1252) {
  const auto& strings = rc_fixture::FixtureResources().strings;
  ASSERT_EQ(strings.size(), 4u);
  EXPECT_EQ(strings[0].id, 3);
  EXPECT_EQ(strings[1].id, 4);
  EXPECT_EQ(strings[2].id, 10);
  EXPECT_EQ(strings[3].id, 20);
  // Written with \x escapes because the table holds Windows-1252, not the UTF-8 of the source: 80
  // is the euro sign, 84 and 93 are the German quotation marks. The literal is split before the e,
  // which would otherwise be read as a hexadecimal digit.
  EXPECT_EQ(strings[0].text, std::string_view("Gr\xF6\xDF" "e: 5 \x80\t\x84gut\x93 \"q\" \\"));
  // An escaped byte followed by a digit must not swallow the digit.
  EXPECT_EQ(strings[1].text, std::string_view("\xF6" "1\x80" "2"));
  // An empty text still gets its own entry and is not dropped.
  EXPECT_TRUE(strings[2].text.empty());
  EXPECT_EQ(strings[3].text, "zwanzig");
}

TEST(RcOutput, DialogsKeepEveryField) {
  const auto& dialogs = rc_fixture::FixtureResources().dialogs;
  ASSERT_EQ(dialogs.size(), 2u);
  // The dialog without caption and items comes first because 7 is less than 42. It checks that
  // empty parts come out as empty ranges.
  EXPECT_EQ(dialogs[0].id, 7);
  EXPECT_TRUE(dialogs[0].items.empty());
  EXPECT_TRUE(dialogs[0].caption.empty());
  const res::DialogTemplate& d = dialogs[1];
  EXPECT_EQ(d.id, 42);
  EXPECT_EQ(d.caption, std::string_view("Einstellungen f\xFCr Spieler"));
  EXPECT_EQ(d.style, res::kStyleCaption | res::kStyleSystemMenu | res::kStyleModalFrame);
  EXPECT_EQ(d.x, 10);
  EXPECT_EQ(d.y, 20);
  EXPECT_EQ(d.cx, 200);
  EXPECT_EQ(d.cy, 100);
  EXPECT_EQ(d.font, "MS Sans Serif");
  EXPECT_EQ(d.pointSize, 8);
  ASSERT_EQ(d.items.size(), 6u);
  const res::DialogItem& ok = d.items[0];
  EXPECT_EQ(ok.id, 1);
  EXPECT_EQ(ok.kind, res::ItemKind::DefaultPushButton);
  EXPECT_EQ(ok.text, "&Ok");
  EXPECT_EQ(ok.style, res::kStyleVisible | res::kStyleTabStop);
  EXPECT_EQ(ok.x, 144);
  EXPECT_EQ(ok.y, 118);
  EXPECT_EQ(ok.cx, 40);
  EXPECT_EQ(ok.cy, 14);
  EXPECT_EQ(d.items[1].kind, res::ItemKind::CheckBox);
  EXPECT_EQ(d.items[1].text, std::string_view("mit &Sound/T\xF6ne"));
  EXPECT_EQ(d.items[1].style, res::kStyleVisible | res::kStyleAutoCheck | res::kStyleTabStop | res::kStyleGroup);
  EXPECT_EQ(d.items[2].id, -1);
  EXPECT_EQ(d.items[2].style, res::kStyleVisible | res::kStyleAlignRight);
  // `hidden` takes away the visible bit that items otherwise have, and nothing else is set here.
  EXPECT_EQ(d.items[3].style, 0u);  // hidden
  EXPECT_EQ(d.items[4].kind, res::ItemKind::ScrollBar);
  EXPECT_EQ(d.items[4].style, res::kStyleVisible | res::kStyleHorizontal | res::kStyleDisabled);
  EXPECT_EQ(d.items[5].kind, res::ItemKind::Picture);
  // The number is a raw style value from the source, combined with the default visible bit.
  EXPECT_EQ(d.items[5].style, res::kStyleVisible | 0x100000u);
}

TEST(RcOutput, MenusNestWithTheirFlags) {
  const auto& menus = rc_fixture::FixtureResources().menus;
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].name, "Testmenu");
  const auto& top = menus[0].entries;
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].text, "&Datei");
  EXPECT_EQ(top[0].flags, res::kMenuPopup);
  ASSERT_EQ(top[0].children.size(), 3u);
  EXPECT_EQ(top[0].children[0].text, "&Neu...\tCtrl+N");
  EXPECT_EQ(top[0].children[0].commandId, 1001);
  EXPECT_EQ(top[0].children[1].flags, res::kMenuSeparator);
  EXPECT_TRUE(top[0].children[1].text.empty());
  const res::MenuEntry& more = top[0].children[2];
  // Reached through the children of a child, so the generated tables must link more than one level
  // of nesting.
  EXPECT_EQ(more.flags, res::kMenuPopup | res::kMenuGrayed);
  ASSERT_EQ(more.children.size(), 1u);
  EXPECT_EQ(more.children[0].commandId, 5);
  EXPECT_EQ(more.children[0].flags, res::kMenuChecked);
  EXPECT_TRUE(more.children[0].children.empty());
  EXPECT_EQ(top[1].commandId, 9);
  EXPECT_EQ(top[1].flags, res::kMenuGrayed | res::kMenuChecked);
}

// Entries are checked by index, so they must come out in source order; they are not sorted as
// strings and bitmaps are.
TEST(RcOutput, AcceleratorsKeepOrderFlagsAndKeys) {
  const auto& tables = rc_fixture::FixtureResources().accelerators;
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].id, 100);
  const auto& e = tables[0].entries;
  ASSERT_EQ(e.size(), 8u);
  const uint8_t vk = res::kAccelVirtualKey;
  EXPECT_EQ(e[0].flags, vk | res::kAccelControl);
  EXPECT_EQ(e[0].key, 'N');
  EXPECT_EQ(e[0].commandId, 1001);
  EXPECT_EQ(e[1].flags, vk | res::kAccelControl | res::kAccelShift);
  EXPECT_EQ(e[1].key, 'Z');
  EXPECT_EQ(e[2].flags, vk | res::kAccelAlt);
  // Function keys count up from 0x70 for F1, so F4 is 0x70 + 3.
  EXPECT_EQ(e[2].key, 0x73);  // F4
  EXPECT_EQ(e[3].key, 0x7B);  // F12
  EXPECT_EQ(e[4].key, 0x1B);  // Esc
  // Flags 0 mark a character entry: the key is the character code itself, so 'a' below stays in
  // lower case.
  EXPECT_EQ(e[5].flags, 0);
  EXPECT_EQ(e[5].key, 17);
  EXPECT_EQ(e[5].commandId, 1008);
  EXPECT_EQ(e[6].flags, 0);
  EXPECT_EQ(e[6].key, 'a');
  EXPECT_EQ(e[7].flags, vk);
  EXPECT_EQ(e[7].key, 0x23);  // End
  EXPECT_EQ(e[7].commandId, 15);
}

TEST(RcOutput, BitmapsAreSortedAndHoldTheFileBytes) {
  const auto& bitmaps = rc_fixture::FixtureResources().bitmaps;
  ASSERT_EQ(bitmaps.size(), 2u);
  EXPECT_EQ(bitmaps[0].id, 5);
  EXPECT_EQ(bitmaps[1].id, 77);
  const std::vector<uint8_t> file = FixtureFile("tiny.png");
  // Without this check an unreadable fixture would give an empty vector, and empty bitmaps would
  // then compare equal to it.
  ASSERT_FALSE(file.empty());
  // Both ids refer to the same picture, so each must hold the complete file.
  for (const auto& b : bitmaps) {
    EXPECT_EQ(std::vector<uint8_t>(b.png.begin(), b.png.end()), file) << b.id;
  }
}

TEST(RcOutput, DataEntriesKeepTypeIdAndBytes) {
  const auto& data = rc_fixture::FixtureResources().data;
  ASSERT_EQ(data.size(), 2u);
  // The first character goes into the highest byte, so the value reads PREF from top to bottom.
  // The casts make the shifts work on unsigned 32-bit values.
  EXPECT_EQ(data[0].type, (uint32_t('P') << 24) | (uint32_t('R') << 16) | (uint32_t('E') << 8) | 'F');
  EXPECT_EQ(data[0].id, 1);
  EXPECT_EQ(std::vector<uint8_t>(data[0].bytes.begin(), data[0].bytes.end()), (std::vector<uint8_t>{0x0A, 0x0B, 0xFF}));
  EXPECT_EQ(data[1].type, (uint32_t('S') << 24) | (uint32_t('N') << 16) | (uint32_t('D') << 8) | ' ');
  EXPECT_EQ(data[1].id, 1280);
  // These bytes come from a file, while entry 0 is compared with listed values; both forms must
  // end up in the same kind of table entry.
  EXPECT_EQ(std::vector<uint8_t>(data[1].bytes.begin(), data[1].bytes.end()), FixtureFile("blob.bin"));
}

// Calls the literal writer directly. Octal escapes are padded to three digits, so \x01 becomes
// \001 and \x7F becomes \177. As an octal escape takes at most three digits, F6 followed by the
// digit 1 can be written as \3661 and is read back as two bytes.
TEST(RcOutput, StringLiteralsEscapeWhatCppCannotHoldPlainly) {
  const std::pair<std::string, std::string> cases[] = {
      {"abc", "\"abc\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\t\n", "\"\\t\\n\""},
      {"\xF6" "1", "\"\\3661\""},
      {std::string("\x01\x7F", 2), "\"\\001\\177\""},
  };
  for (const auto& [bytes, literal] : cases) EXPECT_EQ(skat_rc::CppStringLiteral(bytes), literal);
}

}  // namespace
