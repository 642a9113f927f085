/*
 * Checks the text helpers, the random generator and the string lists against fixed expectations,
 * mostly through tables of cases. Helpers that write into a char array also get arrays too small
 * for the result, which pins down where it is cut. The generator's state and the installed string
 * bundle outlive a single call: a test seeds before it draws, and the bundle is installed before
 * the lookups and taken out at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/resource_types.h"
#include "platform/core/random.h"
#include "platform/core/string_list.h"
#include "platform/core/text_utils.h"

namespace platform {
namespace {

TEST(SubstituteParamTest, ReplacesOnlyTheFirstCaretWithTheDigit) {
  struct Case {
    char digit;
    const char* text;
    const char* param;
    const char* want;
  };
  const Case cases[] = {
      {'1', "Programierungsfehler: ^1", "Wkt 2", "Programierungsfehler: Wkt 2"},
      {'1', "a ^1 b", "", "a    b"},            // empty parameter: two blanks
      {'1', "^2 then ^1", "x", "^2 then ^1"},   // first '^' is not ^1: unchanged
      {'2', "^2 then ^1", "x", "x then ^1"},
      {'1', "no caret", "x", "no caret"},
      {'1', "ends with ^", "x", "ends with ^"},
      {'1', "^1^1", "ab", "ab^1"},
      {'1', "^1", "^1", "^1"},                  // the parameter is not searched again
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    SubstituteParam(c.digit, text, c.param);
    EXPECT_EQ(text, c.want) << c.text;

    // The char array overload must give the same result as the std::string one for the same case.
    char buffer[kTextBufferSize];
    std::strcpy(buffer, c.text);
    SubstituteParam(c.digit, buffer, sizeof buffer, c.param);
    EXPECT_STREQ(buffer, c.want) << c.text;
  }
}

TEST(SubstituteParamTest, ResultIsCutToTheBuffer) {
  std::string text = "x^1y";
  // The result is 'x' and 254 of the 300 'p's, 255 characters in all; the 'y' is lost.
  SubstituteParam('1', text, std::string(300, 'p'));
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text.front(), 'x');

  // Eight bytes hold seven characters and the terminator: "ab" and "12345" fit, '6' and the tail
  // "cd" are dropped.
  char small[8] = "ab^1cd";
  SubstituteParam('1', small, sizeof small, "123456");
  EXPECT_STREQ(small, "ab12345");
}

// TrimBlanks keeps a leading tab but drops tabs and line breaks at the end; RemoveWhiteSpace also
// takes out those inside the text.
TEST(TextUtilsTest, TrimAndRemoveWhiteSpace) {
  const std::pair<const char*, const char*> trims[] = {
      {"  Hans Meier \t\r\n", "Hans Meier"}, {"\tTab", "\tTab"}, {"   ", ""}, {"", ""}, {"a b", "a b"}};
  for (const auto& [in, want] : trims) {
    char buffer[64];
    std::strcpy(buffer, in);
    TrimBlanks(buffer);
    EXPECT_STREQ(buffer, want) << '"' << in << '"';
  }
  char text[] = " a\tb \r\nc ";
  RemoveWhiteSpace(text);
  EXPECT_STREQ(text, "abc");
}

TEST(TextUtilsTest, FindAndAppendRespectTheBuffer) {
  // Room for five characters and the terminator, so 'f' is refused and the text stays as it was.
  char text[6] = "abc";
  EXPECT_EQ(FindChar(text, 'b'), text + 1);
  EXPECT_EQ(FindChar(text, 'z'), nullptr);
  EXPECT_TRUE(AppendChar(text, sizeof text, 'd'));
  EXPECT_TRUE(AppendChar(text, sizeof text, 'e'));
  EXPECT_FALSE(AppendChar(text, sizeof text, 'f'));
  EXPECT_STREQ(text, "abcde");
}

TEST(TextUtilsTest, NumbersAsText) {
  EXPECT_EQ(NumberToText(-501), "-501");
  char buffer[4];
  NumberToText(123456, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "123");
  // Leading blanks and a sign are accepted and reading stops at the first other character. A
  // number too large for int32_t is held at 2147483647 and still counts as success.
  const std::pair<const char*, int32_t> numbers[] = {
      {"42", 42}, {"  -17x", -17}, {"+8", 8}, {"99999999999", 2147483647}};
  for (const auto& [text, want] : numbers) {
    int32_t value = 0;
    EXPECT_TRUE(TextToNumber(text, value)) << text;
    EXPECT_EQ(value, want) << text;
  }
  // Without a number to read, the caller's value must survive.
  int32_t untouched = 5;
  EXPECT_FALSE(TextToNumber("abc", untouched));
  EXPECT_EQ(untouched, 5);
}

TEST(RandomTest, ClassicSequenceFromSeedOne) {
  // The well-known first values of the 15-bit generator seeded with 1.
  SeedRandom(1);
  const int16_t want[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419};
  for (int16_t w : want) EXPECT_EQ(Random(), w);
}

TEST(RandomTest, StaysInRangeAndRepeatsPerSeed) {
  SeedRandom(0xDEADBEEF);
  int16_t first[64];
  for (int16_t& v : first) {
    v = Random();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
  SeedRandom(0xDEADBEEF);
  for (int16_t v : first) EXPECT_EQ(Random(), v);
}

TEST(RandomTest, FillDrawsTheSameValuesAsSingleCalls) {
  // A block of draws continues the sequence exactly where single calls
  // would, and leaves the state where they would: the shuffle draws its
  // numbers in blocks and the seeded deals must not change.
  SeedRandom(77);
  int16_t single[300];
  for (int16_t& v : single) v = Random();
  // The 301st draw; comparing it at the end shows that the fills advanced the state by exactly
  // 300.
  const int16_t after = Random();
  SeedRandom(77);
  int16_t block[300];
  // Uneven pieces of 1, 0 and 299 make up the 300 draws. The empty fill must not draw, or the
  // values after it would shift by one.
  RandomFill(block, 1);
  RandomFill(block + 1, 0);
  RandomFill(block + 1, 299);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(block[i], single[i]) << i;
  EXPECT_EQ(Random(), after);
}

// Each result is a base chosen by the list plus the index: list 192 has base 900, so index 4 gives
// 904. Bases do not rise with the list number: 1500 starts at 1800, 1501 at 1600.
TEST(StringListTest, ListIdsMapOntoStringIds) {
  const std::tuple<int16_t, int16_t, int16_t> cases[] = {
      {192, 4, 904},   {1400, 1, 601},  {1500, 5, 1805}, {1501, 2, 1602}, {1503, 3, 2303},
      {1504, 1, 4501}, {1600, 7, 1007}, {1601, 59, 3059}, {1700, 91, 1391}, {1000, 252, 1252},
      {2750, 3, 2753},
  };
  for (const auto& [list, index, want] : cases) EXPECT_EQ(StringListMap(list, index), want) << list;
}

TEST(StringListTest, GetIndStringReadsTheInstalledBundle) {
  static const std::string longText(300, 'L');
  static const host::res::StringEntry strings[] = {
      {904, "Programierungsfehler: ^1"}, {1252, "Das Spiel konnte nicht gesichert werden."},
      {1391, "Pfennig"}, {2000, longText}};
  host::res::Bundle bundle{};
  bundle.strings = strings;
  SetStringResources(&bundle);
  EXPECT_EQ(GetIndString(192, 4), "Programierungsfehler: ^1");
  EXPECT_EQ(GetIndString(1000, 252), "Das Spiel konnte nicht gesichert werden.");
  EXPECT_EQ(GetIndString(1700, 91), "Pfennig");
  // 1000 + 253 gives id 1253, which the bundle lacks, so the lookup yields an empty string.
  EXPECT_EQ(GetIndString(1000, 253), "");
  char buffer[kIndStringMax + 1];
  // Id 2000 is the 300-character text, which is cut to kIndStringMax; the extra byte holds the
  // terminator.
  GetIndString(buffer, 1000, 1000);
  EXPECT_EQ(std::strlen(buffer), kIndStringMax);
  // The bundle is a local variable, so it must be uninstalled before it goes out of scope.
  SetStringResources(nullptr);
}

}  // namespace
}  // namespace platform
