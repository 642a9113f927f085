/*
 * Runs the settings dialogs without a user: a test queues steps with Script and calls a Run
 * function, and the steps click, type and look inside the dialog while that call is running. The
 * outcome is read from the result (1 for OK, 0 for cancel), the settings bytes, the recorded
 * messages and the number of steps done. After a click that opens a second dialog, the steps go to
 * that one until it closes. Settings, rule records and callbacks reach the dialogs through a
 * context the fixture fills, while globals such as the entered room influence them besides.
 * Conversions are tested without windows.
 */
#include "ui/dialogs/settings_dialogs.h"

#include <gmock/gmock.h>
#include <limits>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "dialog_test_support.h"
#include "host/text.h"
#include "league/game_server.h"
#include "media/picture_set.h"
#include "platform/core/settings_file.h"
#include "platform/core/string_list.h"

namespace {

using dialog_test::DialogTest;
using dialog_test::Step;
using host::WindowId;
using platform::Preferences;
using ::testing::ElementsAre;

// The literals here are UTF-8, while the dialogs and settings keep Windows-1252 with one byte for
// each character. Typed and expected texts with umlauts have to pass through this, or "ä" would
// count as two characters.
std::string Cp(std::string_view utf8) { return host::Utf8ToCp1252(utf8); }

// The settings' view of the designs: two of them, selections recorded.
class TwoDesigns : public platform::CardDesignCatalog {
 public:
  int DesignCount() override { return 2; }
  void SelectDesign(int index) override { selected.push_back(index); }
  bool HasBigCards() override { return true; }
  bool HasAllSizes() override { return true; }
  std::vector<int> selected;
};

// A design set with named designs and no libraries behind them.
class NamedDesigns : public media::CardDeckSet {
 public:
  explicit NamedDesigns(std::initializer_list<const char*> names) {
    for (const char* name : names) AddDesign(name, 10);
  }
  // Counts the call and still passes it on, so a test can check both how often a design was
  // selected and which one is selected now.
  bool SelectDesign(int index) override {
    ++selections;
    return CardDeckSet::SelectDesign(index);
  }
  int selections = 0;
};

// Connects a settings context to the fixture's own records and replaces the program's callbacks by
// recorders. The records belong to the fixture and the context holds pointers into them, so a test
// can change a record before a dialog runs and read it back afterwards.
class SettingsDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    context_.settings = &settings_;
    context_.doppelkopfRules = doppelkopf_.data();
    context_.schafkopfRules = schafkopf_.data();
    context_.mainWindow = main_;
    context_.applyDisplayChange = [this] { ++applied_; };
    context_.openManualPage = [this](WindowId, int page) { manualPages_.push_back(page); };
    // Notes the master sound switch at the moment of the call. The sound dialog turns it on just
    // for a sample, so reading it after the dialog has closed would miss that.
    context_.playSound = [this](int16_t id, int person) {
      sounds_.push_back({id, person, settings_.I32(Preferences::kSound)});
    };
    // Player 1 speaks with a woman's voice, player 2 with a man's, as the
    // voice notes expect.
    settings_.SetI32(Preferences::kVoices + 4, 2);
    // Voices are 32-bit entries, so + 12 is entry 3. The second opponent's voice is kept there and
    // not in entry 2, unlike the seat kinds, where that opponent is at + 8.
    settings_.SetI32(Preferences::kVoices + 12, 6);
    // The program names the user when it reads its settings.
    settings_.SetPlayerName(0, "Spieler");
    // Some tests enter room 7 or 8, which shortens the strength lists; each test has to start from
    // room 0 again.
    ui::EnteredRoom = 0;
    // A value that neither OK (1) nor cancel (0) leaves behind. If it is still 7 after a call, no
    // dialog has reported a result.
    ui::DialogResultFlag = 7;
    media::GermanSuitsFlag = 0;
  }
  void TearDown() override {
    // A test may have registered a catalog that lives on its own stack, so the global pointer must
    // be cleared before the next test.
    platform::SetCardDesignCatalog(nullptr);
    media::GermanSuitsFlag = 0;
    DialogTest::TearDown();
  }

  // One recorded playSound call: its arguments and the master switch as it stood during the call.
  struct Sound {
    int16_t id;
    int person;
    int32_t masterDuringCall;
  };
  ui::SettingsContext context_;
  int applied_ = 0;
  std::vector<int> manualPages_;
  std::vector<Sound> sounds_;
  // Passed by reference to RunRulesSettings, which sets it to 1 when choosing a league or cup has
  // switched the server mode on.
  uint8_t modeChanged_ = 0;
};

// Turns a check into a script step. It counts in stepsDone() like a click, so comparing that
// number also proves that the check has run.
Step Expect(std::function<void(WindowId)> check) {
  return [check](WindowId d) { check(d); };
}

// ---- Conversions --------------------------------------------------------

TEST(SettingsConversions, StrengthsAndKindsRoundTrip) {
  // Seat kinds from 9 to 32 without 13, 18, 23 and 28 leave 20 values, as do suggestion kinds from
  // 6 to 29 without 10, 15, 20 and 25. Converting there and back for each strength shows that no
  // two strengths share a kind.
  for (int k = 0; k < ui::kStrengthCount; ++k) {
    const int32_t seat = ui::SeatKindOfStrength(k);
    const int16_t suggest = ui::SuggestKindOfStrength(k);
    EXPECT_GE(seat, 9);
    EXPECT_LE(seat, 32);
    EXPECT_NE(seat % 5, 3) << seat;  // 13, 18, 23, 28 are skipped
    EXPECT_EQ(ui::StrengthOfSeatKind(seat), k);
    EXPECT_GE(suggest, 6);
    EXPECT_LE(suggest, 29);
    EXPECT_NE(suggest % 5, 0) << suggest;  // 10, 15, 20, 25 are skipped
    EXPECT_EQ(ui::StrengthOfSuggestKind(suggest), k);
  }
  // Counting in fours past the gaps gives 9 to 12, 14 to 17 and 19 to 22 for strengths 0 to 11, so
  // strength 12 is 24.
  EXPECT_EQ(ui::SeatKindOfStrength(12), 24);
}

TEST(SettingsConversions, VoicesSkipNumberFour) {
  // List entries are numbered without a gap but voices are not: entry 2 is voice 3 and entry 3 is
  // voice 5. Storing the entry number plus one would be wrong from entry 3 on.
  const int32_t voices[] = {1, 2, 3, 5, 6, 7};
  for (int e = 0; e < 6; ++e) {
    EXPECT_EQ(ui::VoiceOfEntry(e), voices[e]);
    EXPECT_EQ(ui::EntryOfVoice(voices[e]), e);
  }
}

TEST(SettingsConversions, RoomsHideTheWeakestStrengths) {
  // Indexed by room: the value is the first strength offered there. Rooms 5 and 6 leave out
  // strengths 0 to 3, rooms 7 and 8 leave out 0 to 11, and the other rooms offer the full list.
  const int expected[] = {0, 0, 0, 0, 0, 4, 4, 12, 12, 0};
  for (int room = 0; room <= 9; ++room) EXPECT_EQ(ui::StrengthListStartForRoom(room), expected[room]) << room;
}

TEST(SettingsConversions, NumberEditsAcceptOnlyWholeNumbersInRange) {
  struct Case {
    const char* text;
    bool sign;
    bool ok;
    int32_t value;
  };
  // Blanks around a number are accepted, but a blank between sign and digits is not. "-3" depends
  // on whether a sign is allowed. 32767 and 32768 lie on either side of the upper limit, and the
  // last text overflows any 32-bit number.
  const Case cases[] = {{"12", false, true, 12},   {" 7 ", false, true, 7},  {"-3", false, false, 0},
                        {"-3", true, true, -3},    {"+4", true, true, 4},    {"", false, false, 0},
                        {"1a", false, false, 0},   {"a1", true, false, 0},   {"- 2", true, false, 0},
                        {"32767", false, true, 32767}, {"32768", false, false, 0},
                        {"99999999999999999999", true, false, 0}};
  for (const Case& c : cases) {
    // Differs from each expected value, so a parser that reports success without storing a number
    // is noticed. After a refusal the value is not looked at.
    int32_t value = -99;
    EXPECT_EQ(ui::ParseItemNumber(c.text, c.sign, c.sign ? -100000 : 0, 32767, value), c.ok) << c.text;
    if (c.ok) { EXPECT_EQ(value, c.value) << c.text; }
  }
}

TEST(SettingsConversions, ClampedNumbersRefuseOnlyNonNumbers) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  // A number too large for 32 bits is still a number here and stops at the limit: 2147483648 gives
  // 2147483647. Only a text that isn't a number at all is refused, so a caller can tell "out of
  // range" from "not a number".
  const Case cases[] = {{"12", true, 12},
                        {" -7 ", true, -7},
                        {"99999999999999999999", true, std::numeric_limits<int32_t>::max()},
                        {"-99999999999999999999", true, std::numeric_limits<int32_t>::min()},
                        {"2147483648", true, std::numeric_limits<int32_t>::max()},
                        {"", false, 0},
                        {"abc", false, 0},
                        {"12x", false, 0},
                        {"-", false, 0}};
  for (const Case& c : cases) {
    int32_t value = -99;
    EXPECT_EQ(ui::ParseClampedNumber(c.text, value), c.ok) << c.text;
    if (c.ok) { EXPECT_EQ(value, c.value) << c.text; }
  }
}

TEST(SettingsConversions, SuggestedGameTexts) {
  struct Case {
    uint16_t word;
    const char* text;
  };
  // The word is a set of bits: 0x30 is Grand (0x10) with Hand (0x20), and 0x22 is Herz (0x2) with
  // Hand. 0x3 has the bits of two suits and therefore names no game.
  const Case cases[] = {{0x1, "Karo"},       {0x8, "Kreuz"},         {0x10, "Grand"},
                        {0x30, "Grand Hand"}, {0x200, "Null"},        {0x1000, "Null Ouvert Hand"},
                        {0x22, "Herz Hand"},  {0x3, ""},              {0x0, ""},
                        {0x8200, "Null"}};  // bits outside the game mask are ignored
  for (const Case& c : cases) EXPECT_EQ(ui::SuggestedGameText(c.word), c.text) << std::hex << c.word;
}

// ---- Display ------------------------------------------------------------

TEST_F(SettingsDialogTest, DisplayShowsTheSettingsAndCancelChangesNothing) {
  // The names are given in Windows-1252 directly. The escape \xF6 ends before the "s", because
  // that is no hexadecimal digit.
  NamedDesigns designs({"Franz\xF6sisch", "Deutsch", "Turnier"});
  context_.designs = &designs;
  settings_.SetI16(Preferences::kRoomSize, 2);
  settings_.SetI16(Preferences::kAnimations, 0);
  settings_.SetI16(Preferences::kMovieSuppress, 2);
  // The stored design counts from 1 and the list entries from 0, so design 2 must show as
  // selection 1.
  settings_.SetI16(Preferences::kCardDesign, 2);
  settings_.SetI16(Preferences::kSortCards, 1);
  settings_.SetI16(Preferences::kSortSide, 0);
  settings_.SetI16(Preferences::kPlayPauseTenths, 12);
  settings_.SetI16(Preferences::kAutoContinuePause, 30);
  settings_.SetI16(Preferences::kOneClickPlay, 0);
  platform::SchafkopfRules(schafkopf_.data()).SetCurrencyName("Taler");
  // Every control touched by the script differs from its stored value, so comparing all bytes
  // shows whether cancel let something through. The currency is checked separately because it is
  // kept in the Schafkopf record.
  const auto before = SettingsBytes();
  Script({Expect([](WindowId d) {
            EXPECT_EQ(host::GetItemCheck(d, 252), 1);
            EXPECT_EQ(host::GetItemCheck(d, 250) + host::GetItemCheck(d, 251), 0);
            EXPECT_EQ(host::GetItemCheck(d, 257), 0);
            EXPECT_FALSE(host::IsItemEnabled(d, 258));  // only with the animations
            EXPECT_EQ(host::GetItemCheck(d, 259), 1);
            EXPECT_EQ(host::GetSelection(host::GetDialogItem(d, 202)), 1);
            EXPECT_EQ(host::EntryCount(host::GetDialogItem(d, 202)), 3);
            EXPECT_EQ(host::GetItemCheck(d, 205), 1);
            EXPECT_EQ(host::GetItemText(d, 216), "12");
            EXPECT_EQ(host::GetItemText(d, 217), "30");
            EXPECT_EQ(host::GetItemCheck(d, 302), 1);
            EXPECT_EQ(host::GetItemText(d, 261), "Taler");
            EXPECT_EQ(host::GetItemText(d, 300), "- Karo:");
          }),
          Click(250), Click(257), Type(216, "99"), Choose(202, 0), Type(261, "Euro"), Click(2)});
  EXPECT_EQ(ui::RunDisplaySettings(main_, context_), 0);
  EXPECT_EQ(stepsDone(), 7u);
  EXPECT_EQ(SettingsBytes(), before);
  EXPECT_EQ(platform::SchafkopfRules(schafkopf_.data()).CurrencyName(), "Taler");
  // Cancel writes 0 over the 7 from SetUp, so the flag shows that the dialog ran and was not
  // confirmed.
  EXPECT_EQ(ui::DialogResultFlag, 0);
  EXPECT_EQ(designs.selections, 0);
  EXPECT_EQ(applied_, 0);
}

TEST_F(SettingsDialogTest, DisplayOkStoresEveryControl) {
  NamedDesigns designs({"Franz\xF6sisch", "Deutsch"});
  TwoDesigns catalog;
  platform::SetCardDesignCatalog(&catalog);
  context_.designs = &designs;
  settings_.SetI16(Preferences::kCardDesign, 1);
  settings_.SetI16(Preferences::kAnimations, 1);
  settings_.SetI16(Preferences::kSortCards, 1);
  settings_.SetI32(Preferences::kSuitOrder, 0);
  settings_.SetI16(Preferences::kRoomsModeWord, 1);
  // The boxes are clicked once each, so the results below depend on the values set before. The
  // blank in " 8" has to be dropped when the pause is read.
  Script({Click(252), Click(259), Click(260), Choose(202, 1), Click(208), Click(211), Click(207),
          Type(216, "15"), Type(217, " 8"), Click(301), Click(303), Click(256), Type(261, "Euro"), Click(1)});
  EXPECT_EQ(ui::RunDisplaySettings(main_, context_), 1);
  EXPECT_EQ(settings_.I16(Preferences::kRoomSize), 2);
  // Only the two low bits are compared; the rest of the word is left out of the check.
  EXPECT_EQ(settings_.I16(Preferences::kMovieSuppress) & 3, 2);
  EXPECT_EQ(settings_.I16(Preferences::kRoomsModeWord), 2);
  EXPECT_EQ(platform::RoomsMode, 1);
  // List entry 1 is stored as design 2, while the design set and the catalog are both given the
  // index 1.
  EXPECT_EQ(settings_.I16(Preferences::kCardDesign), 2);
  EXPECT_EQ(designs.SelectedDesign(), 1);
  EXPECT_THAT(catalog.selected, ElementsAre(1)) << "the settings reload the pictures of the new design";
  EXPECT_EQ(settings_.I32(Preferences::kSuitOrder), 1);
  EXPECT_EQ(settings_.I16(Preferences::kJacksInLine), 0);
  EXPECT_EQ(settings_.I16(Preferences::kDiamondsLeft), 0);
  EXPECT_EQ(settings_.I16(Preferences::kPlayPauseTenths), 15);
  EXPECT_EQ(settings_.I16(Preferences::kAutoContinuePause), 8);
  EXPECT_EQ(settings_.I16(Preferences::kOneClickPlay), 1);
  EXPECT_EQ(settings_.I16(Preferences::kTaskbarReduce), 1);
  EXPECT_EQ(platform::SchafkopfRules(schafkopf_.data()).CurrencyName(), "Euro");
  EXPECT_EQ(applied_, 1);
  EXPECT_EQ(ui::DialogResultFlag, 1);
}

TEST_F(SettingsDialogTest, DisplayRefusesAPauseThatIsNoUnsignedNumberButKeepsTheOtherChanges) {
  // The pauses are unsigned words: 65535 tenths at the most.
  for (const char* bad : {"abc", "-1", "", "65536", "70000", "1.5"}) {
    settings_.SetI16(Preferences::kPlayPauseTenths, 5);
    settings_.SetI16(Preferences::kAutoContinuePause, 6);
    // Click(215) toggles this switch. Without the reset, the second round would turn it off again
    // and the check for 1 would fail.
    settings_.SetI16(Preferences::kStatisticsOn, 0);
    bool stillOpen = false;
    // The first OK is refused for field 216 and the second for field 217; the third finds both
    // corrected and closes the dialog. The Look step sits between the first refusal and the
    // correction to show that the dialog is still there.
    Script({Click(215), Type(216, bad), Click(1), Look([&](WindowId d) { stillOpen = d != 0; }),
            Type(216, "9"), Type(217, bad), Click(1), Type(217, "4"), Click(1)});
    EXPECT_EQ(ui::RunDisplaySettings(main_, context_), 1) << bad;
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(stepsDone(), 9u) << bad;
    EXPECT_EQ(settings_.I16(Preferences::kStatisticsOn), 1);
    EXPECT_EQ(settings_.I16(Preferences::kPlayPauseTenths), 9);
    EXPECT_EQ(settings_.I16(Preferences::kAutoContinuePause), 4);
    // For an empty field the message quotes two blanks. It appears twice because each of the two
    // pause fields is refused once.
    const std::string message = Cp("Die Wartepause '" + std::string(*bad ? bad : "  ") +
                                   "' muß eine ganze Zahl von 0 bis 65535 (Zehntelsekunden) sein.");
    EXPECT_THAT(MessageTexts(), ElementsAre(message, message)) << bad;
    backend_->ClearRecordings();
  }
}

TEST_F(SettingsDialogTest, DisplayTakesTheLongestPauseItsWordsHold) {
  // Both numbers are above 32767 and would turn negative in a signed 16-bit value, so the results
  // are read back with U16.
  Script({Type(216, "65535"), Type(217, "32768"), Click(1)});
  EXPECT_EQ(ui::RunDisplaySettings(main_, context_), 1);
  EXPECT_EQ(settings_.U16(Preferences::kPlayPauseTenths), 65535);
  EXPECT_EQ(settings_.U16(Preferences::kAutoContinuePause), 32768);
}

// A long pause from the settings file is shown as it is and taken back
// unchanged: OK must not be refused for the dialog's own text.
TEST_F(SettingsDialogTest, DisplayShowsALongStoredPauseAndOkKeepsIt) {
  // Read as a signed word, 40000 would show as -25536 and 65535 as -1, and OK would then refuse a
  // text that the dialog itself had filled in.
  settings_.SetU16(Preferences::kPlayPauseTenths, 40000);
  settings_.SetU16(Preferences::kAutoContinuePause, 65535);
  std::string shown[2];
  Script({Look([&](WindowId d) {
            shown[0] = host::GetItemText(d, 216);
            shown[1] = host::GetItemText(d, 217);
          }),
          Click(1)});
  EXPECT_EQ(ui::RunDisplaySettings(main_, context_), 1);
  EXPECT_EQ(shown[0], "40000");
  EXPECT_EQ(shown[1], "65535");
  EXPECT_EQ(settings_.U16(Preferences::kPlayPauseTenths), 40000);
  EXPECT_EQ(settings_.U16(Preferences::kAutoContinuePause), 65535);
}

TEST_F(SettingsDialogTest, DisplayApplyKeepsTheDialogOpenAndCancelKeepsWhatWasApplied) {
  settings_.SetI16(Preferences::kRoomSize, 0);
  // Button 214 applies without closing: room size 1 from box 250 is stored and applied at once.
  // The later click on 252 is dropped by cancel, which doesn't undo what was applied, so the size
  // stays 1 and the count stays 1 although the result is 0.
  Script({Click(250), Click(214), Look([this](WindowId d) {
            EXPECT_EQ(applied_, 1);
            EXPECT_TRUE(host::IsWindow(d));
          }),
          Click(252), Click(2)});
  EXPECT_EQ(ui::RunDisplaySettings(main_, context_), 0);
  EXPECT_EQ(settings_.I16(Preferences::kRoomSize), 1);
  EXPECT_EQ(applied_, 1);
}

TEST_F(SettingsDialogTest, DisplayLabelsTheGermanSuitsAndFixesTheDesignInRoomsWithThatRule) {
  media::GermanSuitsFlag = 1;
  platform::RoomsMode = 1;
  // With this bit set, RoomsMode on and German suits in use, the design list 202 must be locked.
  // The labels change to the German suit names at the same time.
  settings_.SetI16(1814, 0x10);
  Script({Expect([](WindowId d) {
            EXPECT_EQ(host::GetItemText(d, 300), "- Schelle:");
            EXPECT_EQ(host::GetItemText(d, 208), Cp("Folge: Eicheln Grün..."));
            EXPECT_FALSE(host::IsItemEnabled(d, 202));
          }),
          Click(2)});
  EXPECT_EQ(ui::RunDisplaySettings(main_, context_), 0);
  EXPECT_EQ(stepsDone(), 2u);
}

TEST_F(SettingsDialogTest, SortingSwitchesItsOptions) {
  settings_.SetI16(Preferences::kSortCards, 1);
  // Sorting starts switched on, so the first click on 203 turns it off and must disable its
  // options; the second must enable them again.
  Script({Click(203), Expect([](WindowId d) {
            for (int id : {204, 205, 206, 207, 208, 210, 211, 212, 213}) EXPECT_FALSE(host::IsItemEnabled(d, id)) << id;
          }),
          Click(203), Expect([](WindowId d) { EXPECT_TRUE(host::IsItemEnabled(d, 212)); }), Click(2)});
  ui::RunDisplaySettings(main_, context_);
  EXPECT_EQ(stepsDone(), 5u);
}

// ---- Keyboard -----------------------------------------------------------

TEST_F(SettingsDialogTest, KeyboardShowsOneCharacterPerEditAndStoresAnEmptyOneAsZero) {
  char defaults[13];
  platform::CopyDefaultKeyTable(defaults);
  // The 13 keys are written straight into the settings record. Edits 201 to 213 show bytes 0 to 12
  // of the table, so edit 205 belongs to keys[4].
  std::memcpy(settings_.Bytes() + Preferences::kKeyTable, defaults, 13);
  Script({Expect([](WindowId d) {
            EXPECT_EQ(host::GetItemText(d, 201), "4");
            EXPECT_EQ(host::GetItemText(d, 205), "p");
            EXPECT_EQ(host::GetItemText(d, 213), "+");
          }),
          Type(205, ""), Type(206, "x"), Click(1)});
  EXPECT_EQ(ui::RunKeyboardSettings(main_, context_), 1);
  const uint8_t* keys = settings_.Bytes() + Preferences::kKeyTable;
  // An emptied edit stores a zero byte and must not keep the old "p".
  EXPECT_EQ(keys[4], 0);
  EXPECT_EQ(keys[5], 'x');
  EXPECT_EQ(keys[0], '4');
  EXPECT_EQ(ui::DialogResultFlag, 1);
}

TEST_F(SettingsDialogTest, KeyboardRefusesTwoCharactersAndStoresNothing) {
  const auto before = SettingsBytes();
  // Edit 201 holds a valid "q", but the two characters in 207 refuse the whole dialog. Nothing may
  // be stored until all edits have passed, otherwise the "q" would remain after cancel.
  Script({Type(201, "q"), Type(207, "nn"), Click(1), Click(2)});
  EXPECT_EQ(ui::RunKeyboardSettings(main_, context_), 0);
  EXPECT_EQ(stepsDone(), 4u);
  EXPECT_THAT(MessageTexts(), ElementsAre(Cp("Sie dürfen maximal 1 Zeichen eingeben!")));
  EXPECT_EQ(SettingsBytes(), before);
}

// A key is one Windows-1252 character, umlauts included; a blank beside
// it is a second character.
TEST_F(SettingsDialogTest, KeyboardTakesOneCharacterOfAnyLetter) {
  struct Case {
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {{"ä", true}, {"ß", true}, {"Ö", true}, {"p ", false}, {" p", false}, {"äö", false}};
  for (const Case& c : cases) {
    backend_->ClearRecordings();
    const auto before = SettingsBytes();
    std::vector<Step> steps = {Type(208, Cp(c.typed)), Click(1)};
    // An accepted OK closes the dialog; only a refused one leaves it open and needs the extra
    // cancel.
    if (!c.accepted) steps.push_back(Click(2));
    Script(steps);
    EXPECT_EQ(ui::RunKeyboardSettings(main_, context_), c.accepted ? 1 : 0) << c.typed;
    if (c.accepted) {
      EXPECT_TRUE(MessageTexts().empty()) << c.typed;
      // Both sides are compared as char. The table holds unsigned bytes, and where char is signed
      // a letter such as "ä" (0xE4) would otherwise compare as 228 against -28.
      EXPECT_EQ(char(settings_.Bytes()[Preferences::kKeyTable + 7]), Cp(c.typed)[0]) << c.typed;
    } else {
      EXPECT_THAT(MessageTexts(), ElementsAre(Cp("Sie dürfen maximal 1 Zeichen eingeben!"))) << c.typed;
      EXPECT_EQ(SettingsBytes(), before) << c.typed;
    }
  }
}

TEST_F(SettingsDialogTest, KeyboardDefaultFillsTheDefaultTableAndHelpOpensItsPage) {
  // Fills the table with a value unlike the defaults, so the comparison at the end fails if button
  // 200 misses a key. Button 400 must open manual page 154 and leave the dialog open for the OK
  // that follows.
  std::memset(settings_.Bytes() + Preferences::kKeyTable, 'z', 13);
  Script({Click(200), Click(400), Click(1)});
  EXPECT_EQ(ui::RunKeyboardSettings(main_, context_), 1);
  char defaults[13];
  platform::CopyDefaultKeyTable(defaults);
  EXPECT_EQ(std::memcmp(settings_.Bytes() + Preferences::kKeyTable, defaults, 13), 0);
  EXPECT_THAT(manualPages_, ElementsAre(154));
}

// ---- Rules --------------------------------------------------------------

TEST_F(SettingsDialogTest, RulesShowNamesVoicesAndStrengthsAndCancelChangesNothing) {
  settings_.SetPlayerName(0, "Anna");
  settings_.SetPlayerName(1, "Berta");
  settings_.SetPlayerName(2, "Carl");
  settings_.SetI32(Preferences::kVoices, 2);
  settings_.SetI32(Preferences::kVoices + 4, 3);
  settings_.SetI32(Preferences::kVoices + 12, 6);
  settings_.SetI32(Preferences::kSeatKinds + 4, ui::SeatKindOfStrength(5));
  settings_.SetI32(Preferences::kSeatKinds + 8, ui::SeatKindOfStrength(19));
  settings_.SetI16(Preferences::kSuggestKind, ui::SuggestKindOfStrength(7));
  settings_.SetI16(Preferences::kPlayMode, 1);
  const auto before = SettingsBytes();
  Script({Expect([](WindowId d) {
            EXPECT_EQ(host::GetItemText(d, 232), "Anna");
            EXPECT_EQ(host::GetItemText(d, 221), "Berta");
            EXPECT_EQ(host::GetItemCheck(d, 231), 1);
            // Voice 3 is entry 2, but voice 6 is entry 4, because number 4 has no entry. Entry 3,
            // "1.Mann", is therefore voice 5.
            EXPECT_EQ(host::GetSelection(host::GetDialogItem(d, 222)), 2);
            EXPECT_EQ(host::GetSelection(host::GetDialogItem(d, 225)), 4);
            EXPECT_EQ(host::EntryCount(host::GetDialogItem(d, 223)), 20);
            EXPECT_EQ(host::GetSelection(host::GetDialogItem(d, 223)), 5);
            EXPECT_EQ(host::GetSelection(host::GetDialogItem(d, 226)), 19);
            EXPECT_EQ(host::GetSelection(host::GetDialogItem(d, 233)), 7);
            EXPECT_EQ(host::EntryText(host::GetDialogItem(d, 222), 3), "1.Mann");
            EXPECT_EQ(host::GetItemCheck(d, 217), 1);
            // In an ordinary game the player count and the button for the kinds are locked; they
            // belong to league and cup.
            EXPECT_FALSE(host::IsItemEnabled(d, 228));
            EXPECT_FALSE(host::IsItemEnabled(d, 227));
          }),
          Type(232, "Zora"), Click(203), Click(219), Choose(223, 0), Click(2)});
  EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), 0);
  EXPECT_EQ(stepsDone(), 6u);
  EXPECT_EQ(SettingsBytes(), before);
  EXPECT_EQ(ui::DialogResultFlag, 0);
}

TEST_F(SettingsDialogTest, TheFourPlayerGamesGetANoteAndNoEmptySkatRulesDialog) {
  for (int kind : {1, 2}) {
    // The recorded messages are not cleared between the two kinds, so the new one is found by
    // comparing with the number before the call.
    const size_t boxes = MessageTexts().size();
    const std::vector<uint8_t> before = SettingsBytes();
    EXPECT_EQ(ui::RunRulesSettings(main_, context_, kind, modeChanged_), 0) << kind;
    EXPECT_EQ(stepsDone(), 0u) << "a dialog opened for game kind " << kind;
    ASSERT_EQ(MessageTexts().size(), boxes + 1) << kind;
    EXPECT_NE(MessageTexts().back().find("Doppelkopf und Schafkopf"), std::string::npos) << MessageTexts().back();
    EXPECT_EQ(SettingsBytes(), before);
  }
  // Still the 7 from SetUp: the note for these games comes before any dialog that could report a
  // result.
  EXPECT_EQ(ui::DialogResultFlag, 7);
}

TEST_F(SettingsDialogTest, RulesOkStoresPlayersAndRules) {
  settings_.SetI16(Preferences::kOfficialRules, 0);
  settings_.SetI16(Preferences::kRamsch, 0);
  settings_.SetI16(Preferences::kPlayMode, 1);
  settings_.SetI32(Preferences::kVoices, 5);
  // Box 203 turns Ramsch on and has to be clicked before 204, which is disabled while Ramsch is
  // off. The list choices go by entry: voice entries 0 and 5 are voices 1 and 7, strengths 0 and
  // 19 are seat kinds 9 and 32, and suggestion strength 3 is kind 9.
  Script({Type(232, "Zora"), Type(221, "Xaver"), Click(231), Choose(222, 0), Choose(225, 5), Choose(223, 0),
          Choose(226, 19), Choose(233, 3), Click(203), Click(204), Click(213), Click(216), Click(1)});
  EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), 1);
  EXPECT_EQ(settings_.PlayerName(0), "Zora");
  EXPECT_EQ(settings_.PlayerName(1), "Xaver");
  EXPECT_EQ(settings_.Voice(0), 2);
  EXPECT_EQ(settings_.Voice(1), 1);
  EXPECT_EQ(settings_.Voice(3), 7);
  EXPECT_EQ(settings_.I32(Preferences::kSeatKinds), 0);
  EXPECT_EQ(settings_.I32(Preferences::kSeatKinds + 4), 9);
  EXPECT_EQ(settings_.I32(Preferences::kSeatKinds + 8), 32);
  EXPECT_EQ(settings_.I16(Preferences::kSuggestKind), 9);
  EXPECT_EQ(settings_.I16(Preferences::kRamsch), 1);
  EXPECT_EQ(settings_.I16(Preferences::kRamschJungfrau), 1);
  EXPECT_EQ(settings_.I16(Preferences::kGrandOuvertBase), 30);
  EXPECT_EQ(settings_.I16(Preferences::kSchneiderLimit), 1);
  EXPECT_EQ(ui::DialogResultFlag, 1);
  EXPECT_TRUE(MessageTexts().empty()) << "a female voice for player 1 and a male one for player 2 need no note";
}

TEST_F(SettingsDialogTest, RulesNoteAVoiceThatDoesNotFitThePerson) {
  // Entry 3 is voice 5, a man's voice for player 1, and entry 0 is voice 1, a woman's voice for
  // player 2. Both bring a note but neither refuses the OK, so the voices are stored all the same.
  Script({Choose(222, 3), Choose(225, 0), Click(1)});
  EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), 1);
  const auto texts = MessageTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find(Cp("männliche Stimme einer weiblichen Person")), std::string::npos);
  EXPECT_NE(texts[1].find(Cp("weibliche Stimme einer männlichen Person")), std::string::npos);
  EXPECT_EQ(settings_.Voice(1), 5);
  EXPECT_EQ(settings_.Voice(3), 1);
}

TEST_F(SettingsDialogTest, OfficialRulesFixTheirRules) {
  struct Case {
    int box;
    int16_t grandOuvert;
    int16_t handLostDouble;
    int16_t stored;
  };
  // Two sets of official rules share one dialog and differ in few values: box 201 gives 24 for the
  // Grand Ouvert and is stored as 2, box 200 gives 36 and is stored as 1.
  for (const Case c : {Case{201, 24, 1, 2}, Case{200, 36, 0, 1}}) {
    settings_.SetI16(Preferences::kOfficialRules, 0);
    // Ramsch, Kontra, the Grand value and the table rule start at values the official rules don't
    // allow. The checks below can then show that choosing the official rules changed them and
    // didn't just find them right.
    settings_.SetI16(Preferences::kRamsch, 1);
    settings_.SetI32(Preferences::kKontraRe, 1);
    settings_.SetI16(Preferences::kGrandValue, 0);
    settings_.SetI16(Preferences::kTableRule1, 3);
    Script({Click(c.box), Expect([](WindowId d) {
              for (int id : {202, 203, 206, 208, 210, 213, 216}) EXPECT_FALSE(host::IsItemEnabled(d, id)) << id;
              EXPECT_EQ(host::GetItemCheck(d, 211), 1);
            }),
            Click(1)});
    EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), 1);
    EXPECT_EQ(settings_.I16(Preferences::kOfficialRules), c.stored);
    EXPECT_EQ(settings_.I16(Preferences::kGrandOuvertBase), c.grandOuvert) << c.box;
    EXPECT_EQ(settings_.I16(Preferences::kHandLostDouble), c.handLostDouble) << c.box;
    EXPECT_EQ(settings_.I16(Preferences::kRamsch), 0);
    EXPECT_EQ(settings_.I32(Preferences::kKontraRe), 0);
    EXPECT_EQ(settings_.I32(Preferences::kPerformanceRating), 1);
    EXPECT_EQ(settings_.I16(Preferences::kGrandValue), 1);
    EXPECT_EQ(settings_.I16(Preferences::kSchneiderLimit), 0);
    EXPECT_EQ(settings_.I16(Preferences::kTableRule1), 0);
  }
}

TEST_F(SettingsDialogTest, UncheckingTheOfficialRulesEnablesTheRulesAgain) {
  settings_.SetI16(Preferences::kOfficialRules, 2);
  Script({Expect([](WindowId d) { EXPECT_FALSE(host::IsItemEnabled(d, 203)); }), Click(201),
          Expect([](WindowId d) {
            // A single click on 201 takes back the official rules stored as 2, and the rules they
            // had locked can be edited again.
            for (int id : {202, 203, 206, 208, 210, 214, 216}) EXPECT_TRUE(host::IsItemEnabled(d, id)) << id;
            EXPECT_FALSE(host::IsItemEnabled(d, 204));  // Ramsch is still off
          }),
          Click(1)});
  EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), 1);
  EXPECT_EQ(settings_.I16(Preferences::kOfficialRules), 0);
}

TEST_F(SettingsDialogTest, CupRoundsGiveThePlayerCount) {
  platform::RoomsMode = 1;  // no switch to the server mode in between
  // The number of players is 3 times 2 to the power of rounds - 1: 2 rounds need 3 * 2 = 6
  // players, 5 need 3 * 16 = 48 and 10 need 3 * 512 = 1536. The user types the rounds and the
  // count follows.
  for (auto [rounds, players] : {std::pair{5, 48}, std::pair{10, 1536}, std::pair{2, 6}}) {
    settings_.SetI16(Preferences::kPlayMode, 1);
    Script({Click(220), Type(230, std::to_string(rounds)), Type(229, "8"), Click(1)});
    EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), 1) << rounds;
    EXPECT_EQ(settings_.I16(Preferences::kLeaguePlayers), players) << rounds;
    EXPECT_EQ(settings_.I32(Preferences::kMatchDays), rounds);
    EXPECT_EQ(settings_.PlayMode(), 8);
    EXPECT_EQ(settings_.I32(Preferences::kSeriesEnd), 1);
  }
}

TEST_F(SettingsDialogTest, ClickingCupWithoutAValidRoundCountProposesFourRounds) {
  // 0 is not a possible number of rounds, so choosing the cup must fill in 4, which gives 3 * 8 =
  // 24 players. The player count stays locked because it is computed.
  settings_.SetI32(Preferences::kMatchDays, 0);
  Script({Click(220), Expect([](WindowId d) {
            EXPECT_EQ(host::GetItemText(d, 230), "4");
            EXPECT_EQ(host::GetItemText(d, 228), "24");
            EXPECT_TRUE(host::IsItemEnabled(d, 230));
            EXPECT_FALSE(host::IsItemEnabled(d, 228));
            EXPECT_FALSE(host::IsItemEnabled(d, 221));
          }),
          Click(2)});
  ui::RunRulesSettings(main_, context_, 0, modeChanged_);
  EXPECT_EQ(stepsDone(), 3u);
}

TEST_F(SettingsDialogTest, CompetitionSizesAreChecked) {
  platform::RoomsMode = 1;
  struct Case {
    int mode;       // radio
    const char* size;  // 228 for the league, 230 for the cup
    const char* games;
    const char* message;  // empty: accepted
  };
  // The sizes and game counts lie on or just beyond their limits. 4294967298 is 2 to the power of
  // 32 plus 2: cut to 32 bits it would become 2, a valid number of rounds, so the check has to
  // work on the number as typed.
  const Case cases[] = {
      {219, "12", "1000", ""},
      {219, "12", "1001", "Es dürfen maximal 1000 Runden (mindestens 4) gespielt werden!"},
      {219, "12", "3", "Es dürfen maximal 1000 Runden (mindestens 4) gespielt werden!"},
      {219, "51", "10", "Bei einer Liga dürfen maximal 50 Personen  (mindestens 4) mitspielen!"},
      {219, "3", "10", "Bei einer Liga dürfen maximal 50 Personen  (mindestens 4) mitspielen!"},
      {220, "11", "10", "Beim Pokalspiel gibt es mindestens 2 und maximal 10 Spieltage!"},
      {220, "1", "10", "Beim Pokalspiel gibt es mindestens 2 und maximal 10 Spieltage!"},
      // numbers too long for any counter are still numbers out of range
      {219, "99999999999", "10", "Bei einer Liga dürfen maximal 50 Personen  (mindestens 4) mitspielen!"},
      {219, "12", "99999999999", "Es dürfen maximal 1000 Runden (mindestens 4) gespielt werden!"},
      {219, "12", "-99999999999", "Es dürfen maximal 1000 Runden (mindestens 4) gespielt werden!"},
      {220, "4294967298", "10", "Beim Pokalspiel gibt es mindestens 2 und maximal 10 Spieltage!"},
  };
  for (const Case& c : cases) {
    // Play mode 1 and 0 players are unlike anything an accepted competition stores, which makes a
    // partly stored refusal visible below.
    settings_.SetI16(Preferences::kPlayMode, 1);
    settings_.SetI16(Preferences::kLeaguePlayers, 0);
    backend_->ClearRecordings();
    const int sizeItem = c.mode == 219 ? 228 : 230;
    const bool accepted = *c.message == '\0';
    std::vector<Step> steps = {Click(c.mode), Type(sizeItem, c.size), Type(229, c.games), Click(1)};
    if (!accepted) steps.push_back(Click(2));
    Script(steps);
    EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), accepted ? 1 : 0) << c.size << "/" << c.games;
    if (accepted) {
      EXPECT_TRUE(MessageTexts().empty());
      int pairings = 0;
      // The expected numbers can be fixed because the one accepted case is the league of 12 with
      // 1000 games. Its match days are not typed but computed from the number of players.
      EXPECT_EQ(settings_.I16(Preferences::kLeaguePlayers), 12);
      EXPECT_EQ(settings_.I16(Preferences::kGamesPerPairing), 1000);
      EXPECT_EQ(settings_.I32(Preferences::kMatchDays), league::CountMatchDays(12, pairings));
    } else {
      EXPECT_THAT(MessageTexts(), ElementsAre(Cp(c.message))) << c.size << "/" << c.games;
      EXPECT_EQ(settings_.PlayMode(), 1) << "a refused OK stores nothing";
      EXPECT_EQ(settings_.I16(Preferences::kLeaguePlayers), 0);
    }
  }
}

TEST_F(SettingsDialogTest, ANonNumberForTheLeagueBeepsAndKeepsTheDialogOpen) {
  // The test compares with the number of beeps before the dialog and so doesn't depend on earlier
  // ones.
  const int beeps = backend_->beeps();
  Script({Click(219), Type(228, "viele"), Click(1), Click(2)});
  EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), 0);
  EXPECT_EQ(stepsDone(), 4u);
  EXPECT_EQ(backend_->beeps(), beeps + 1);
}

TEST_F(SettingsDialogTest, InRoomSevenTheStyleListsStartAtTheLongTermProfessional) {
  ui::EnteredRoom = 7;
  Script({Expect([](WindowId d) {
            // In room 7 the list starts at strength 12, so 20 - 12 = 8 entries remain. A chosen
            // entry has to be added to that start: entry 0 is strength 12 and is stored as kind
            // 24, not as 9.
            EXPECT_EQ(host::EntryCount(host::GetDialogItem(d, 223)), 8);
            EXPECT_EQ(host::EntryText(host::GetDialogItem(d, 223), 0), "Leichtsinnig (Profi+Langfrist.St.)");
          }),
          Choose(223, 0), Click(1)});
  EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), 1);
  EXPECT_EQ(ui::StrengthListStart, 12);
  EXPECT_EQ(settings_.I32(Preferences::kSeatKinds + 4), 24);
}

TEST_F(SettingsDialogTest, AKindHiddenByTheRoomIsKeptWhenItsListIsLeftAlone) {
  ui::EnteredRoom = 8;
  // Strength 2 lies below the first one offered in room 8, which is 12, so the list can't show it
  // and has no selection. OK must then leave the stored kind alone, as -1 stands for no entry at
  // all.
  settings_.SetI32(Preferences::kSeatKinds + 8, ui::SeatKindOfStrength(2));
  Script({Expect([](WindowId d) { EXPECT_EQ(host::GetSelection(host::GetDialogItem(d, 226)), -1); }), Click(1)});
  EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), 1);
  EXPECT_EQ(settings_.I32(Preferences::kSeatKinds + 8), ui::SeatKindOfStrength(2));
}

TEST_F(SettingsDialogTest, ChoosingLeagueSwitchesToTheServerMode) {
  settings_.SetI16(Preferences::kPlayMode, 1);
  settings_.SetI16(Preferences::kServerMode, 0);
  // The switch to the server mode happens on OK and is reported three ways: in the settings,
  // through modeChanged_ and by a message to the user.
  Script({Click(219), Type(228, "9"), Type(229, "12"), Click(1)});
  EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), 1);
  EXPECT_EQ(modeChanged_, 1);
  EXPECT_EQ(settings_.I16(Preferences::kServerMode), 1);
  EXPECT_EQ(settings_.PlayMode(), 2);
  EXPECT_THAT(MessageTexts(), ElementsAre(Cp("Ein Pokal- oder Ligaspiel ist nur im Servermodus möglich. Es wird umgeschaltet.")));
}

TEST_F(SettingsDialogTest, SetPlayModeFromRulesCases) {
  struct Case {
    int16_t mode;
    int16_t server;
    uint8_t rooms;
    int16_t serverAfter;
    uint8_t flag;
    size_t notes;
  };
  // Read as mode, server mode before, rooms mode, server mode after, flag and number of messages.
  // League (2) and cup (8) switch the server mode on unless the rooms mode is on or it is already
  // set. Mode 4 switches it off with a message but leaves the flag at 0, and mode 1 keeps it as it
  // is.
  const Case cases[] = {{2, 0, 0, 1, 1, 1}, {8, 0, 0, 1, 1, 1}, {8, 0, 1, 0, 0, 0}, {2, 1, 0, 1, 0, 0},
                        {4, 1, 0, 0, 0, 1}, {4, 0, 0, 0, 0, 0}, {1, 1, 0, 1, 0, 0}};
  for (const Case& c : cases) {
    backend_->ClearRecordings();
    settings_.SetI16(Preferences::kServerMode, c.server);
    platform::RoomsMode = c.rooms;
    // Neither 0 nor 1, so the check also shows that the function writes the flag when nothing is
    // switched.
    uint8_t flag = 9;
    ui::SetPlayModeFromRules(settings_, flag, c.mode);
    EXPECT_EQ(settings_.PlayMode(), c.mode);
    EXPECT_EQ(settings_.I16(Preferences::kServerMode), c.serverAfter) << c.mode << "/" << c.server;
    EXPECT_EQ(flag, c.flag) << c.mode << "/" << c.server;
    EXPECT_EQ(backend_->messageBoxes().size(), c.notes) << c.mode << "/" << c.server;
  }
}

TEST_F(SettingsDialogTest, TypeRunsTheKindsDialogOnTheLeagueOrCupMask) {
  // The kinds dialog's OK stores the league mask; the rules dialog's own
  // OK keeps it, its "Abbrechen" puts the mask back as it was.
  for (const int close : {1, 2}) {
    SCOPED_TRACE(close);
    // In the kinds dialog, box 200 stands for bit 6, 203 for bit 9 and 204 for bit 10. The league
    // starts with bits 6 to 8 and the cup with 10 to 12, so the checked boxes tell which of the
    // two masks was opened.
    settings_.SetU32(Preferences::kLeagueKinds, 0x7u << 6);
    settings_.SetU32(Preferences::kCupKinds, 0x7u << 10);
    Script({Click(219), Click(227), Expect([](WindowId d) {
              EXPECT_EQ(host::GetItemCheck(d, 200), 1);
              EXPECT_EQ(host::GetItemCheck(d, 203), 0);
            }),
            Click(203), Click(1), Click(220), Click(227),
            Expect([](WindowId d) { EXPECT_EQ(host::GetItemCheck(d, 204), 1); }), Click(2), Click(close)});
    EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), close == 1 ? 1 : 0);
    EXPECT_EQ(stepsDone(), 10u);
    // Checking box 203 adds bit 9, which turns 0x7 << 6 into 0xF << 6. The cup mask stays the same
    // in both rounds because its kinds dialog was cancelled.
    EXPECT_EQ(settings_.U32(Preferences::kLeagueKinds), close == 1 ? 0xFu << 6 : 0x7u << 6);
    EXPECT_EQ(settings_.U32(Preferences::kCupKinds), 0x7u << 10);
  }
}

TEST_F(SettingsDialogTest, MoreStoresAtItsOwnOkAndTheRulesCancelPutsItBack) {
  for (const int close : {1, 2}) {
    SCOPED_TRACE(close);
    settings_.SetI32(Preferences::kSeriesEnd, 1);
    settings_.SetU32(Preferences::kBockTriggers, 0);
    settings_.SetI16(Preferences::kBockGames, 0);
    // Button 234 opens the second dialog, and the next five clicks belong to it. Its OK stores at
    // once; the last click then closes the rules dialog, whose cancel must also take back what the
    // second one stored.
    Script({Click(234), Click(214), Click(33), Click(201), Click(203), Click(1), Click(close)});
    EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), close == 1 ? 1 : 0);
    EXPECT_EQ(stepsDone(), 7u);
    EXPECT_EQ(settings_.I32(Preferences::kSeriesEnd), close == 1 ? 8 : 1);
    // Boxes 201 and 203 are bits 0 and 2 of the triggers, hence 1 + 4.
    EXPECT_EQ(settings_.U32(Preferences::kBockTriggers), close == 1 ? 1u + 4u : 0u);
    EXPECT_EQ(settings_.I16(Preferences::kBockGames), close == 1 ? 3 : 0);
  }
}

// ---- Kinds --------------------------------------------------------------

TEST_F(SettingsDialogTest, KindsNeedThreeAndKeepExactlyTheCheckedBits) {
  // Eight bits are set, yet the first OK is refused: the six lowest have no box and don't count,
  // which leaves two kinds. Box 219 adds bit 25 as the third, and the stored mask consists of the
  // checked boxes alone, without the low bits.
  uint32_t mask = 0x3F | (1u << 6) | (1u << 7);
  Script({Click(1), Click(219), Click(1)});
  EXPECT_EQ(ui::RunGameKinds(main_, mask), 1);
  EXPECT_EQ(stepsDone(), 3u);
  EXPECT_THAT(MessageTexts(), ElementsAre(Cp("Sie müssen mindestens 3 Spielarten angeben!")));
  EXPECT_EQ(mask, (1u << 6) | (1u << 7) | (1u << 25));
}

// ---- Extra settings ---------------------------------------------------------

TEST_F(SettingsDialogTest, ExtraSettingsDefaultsAndTheBockWord) {
  // Box 214 comes first because the compulsory solos in 117 go with that way of ending the series.
  // Button 33 fills in the default numbers, and the 5 is typed after it.
  Script({Click(214), Click(117), Click(33), Type(120, "5"), Click(201), Click(203), Click(209), Click(218),
          Click(1)});
  EXPECT_EQ(ui::RunExtraSettings(main_, settings_, 1), 1);
  EXPECT_EQ(settings_.I32(Preferences::kSeriesEnd), 8);
  EXPECT_EQ(settings_.I32(Preferences::kBierlachsPoints), -501);
  EXPECT_EQ(settings_.I32(Preferences::kSeriesTarget), 100);
  EXPECT_EQ(settings_.I32(Preferences::kSeriesGames), 24);
  EXPECT_EQ(settings_.I16(Preferences::kTimeLimit), 2);
  EXPECT_EQ(settings_.I16(Preferences::kTimeLimitMinutes), 100);
  EXPECT_EQ(settings_.I16(Preferences::kCompulsorySolos), 1);
  EXPECT_EQ(settings_.I16(Preferences::kCompulsorySoloCount), 5);
  // Trigger box n is bit n - 201, so 201, 203 and 209 give bits 0, 2 and 8.
  EXPECT_EQ(settings_.U32(Preferences::kBockTriggers), 1u + 4u + 0x100u);
  EXPECT_EQ(settings_.I16(Preferences::kBockGames), 3);
}

TEST_F(SettingsDialogTest, ExtraSettingsCheckTheirNumbersInOrder) {
  struct Case {
    std::vector<std::pair<int, const char*>> edits;
    const char* message;
  };
  // The first case has two wrong numbers and expects a single message, for field 208: checking
  // stops at the first mistake. The solos are compared with the number of games, where 30 are too
  // many for 24.
  const Case cases[] = {
      {{{208, "-1"}, {216, "-2"}}, "Die Zahl '-1' muß positiv (> 0) sein."},
      {{{216, "-2"}}, "Die Zahl '-2' muß positiv (> 0) sein."},
      {{{219, "0"}}, "Die Zahl '0' muß positiv (> 0) sein."},
      {{{120, "30"}, {217, "24"}}, "Sie dürfen nicht mehr Plichtsoli einstellen als Sie überhaupt Spiele spielen wollen."},
      {{{215, "5"}}, "Die Zahl '5' muß negativ (< 0) sein."},
  };
  for (const Case& c : cases) {
    backend_->ClearRecordings();
    const auto before = SettingsBytes();
    // Fills the fields with valid defaults, so the edits of the case are the only reason for a
    // refusal.
    std::vector<Step> steps = {Click(33)};
    for (auto [id, text] : c.edits) steps.push_back(Type(id, text));
    steps.push_back(Click(1));
    steps.push_back(Click(2));
    Script(steps);
    EXPECT_EQ(ui::RunExtraSettings(main_, settings_, 1), 0) << c.message;
    EXPECT_THAT(MessageTexts(), ElementsAre(Cp(c.message)));
    EXPECT_EQ(SettingsBytes(), before);
  }
}

TEST_F(SettingsDialogTest, ExtraSettingsLockTheSeriesInLeagueAndCup) {
  settings_.SetI32(Preferences::kSeriesEnd, 8);
  // The stored series end is the same each time, so the lock must come from the play mode: league
  // (2) and cup (8) lock all these controls, mode 4 leaves them open.
  for (auto [mode, enabled] : {std::pair{2, false}, std::pair{8, false}, std::pair{4, true}}) {
    Script({Expect([enabled](WindowId d) {
              for (int id : {211, 212, 213, 214, 218, 220, 117, 215, 216, 217, 120}) {
                EXPECT_EQ(host::IsItemEnabled(d, id), enabled) << id;
              }
            }),
            Click(2)});
    ui::RunExtraSettings(main_, settings_, mode);
    EXPECT_EQ(stepsDone(), 2u);
  }
}

TEST_F(SettingsDialogTest, ExtraSettingsRadioClearsTheCompulsorySolos) {
  settings_.SetI32(Preferences::kSeriesEnd, 8);
  settings_.SetI16(Preferences::kCompulsorySolos, 1);
  // Changing from the series end stored as 8 to the one of button 212 must both clear and lock box
  // 117. Otherwise OK would store compulsory solos for a series that has none.
  Script({Click(212), Expect([](WindowId d) {
            EXPECT_EQ(host::GetItemCheck(d, 117), 0);
            EXPECT_FALSE(host::IsItemEnabled(d, 117));
          }),
          Click(1)});
  EXPECT_EQ(ui::RunExtraSettings(main_, settings_, 1), 1);
  EXPECT_EQ(settings_.I16(Preferences::kCompulsorySolos), 0);
  EXPECT_EQ(settings_.I32(Preferences::kSeriesEnd), 2);
}

// ---- Sound --------------------------------------------------------------

TEST_F(SettingsDialogTest, SamplesSoundEvenWithTheMasterSwitchOff) {
  settings_.SetI32(Preferences::kSound, 0);
  Script({Click(141), Click(143), Click(146), Click(2)});
  EXPECT_EQ(ui::RunSoundSettings(main_, context_), 0);
  ASSERT_EQ(sounds_.size(), 3u);
  const int16_t ids[] = {1500, 1509, 1504};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sounds_[i].id, ids[i]);
    EXPECT_EQ(sounds_[i].person, -1);
    // The stored switch is 0, but during each call it must be 1, or the sample would be silent.
    // The check at the end makes sure it is put back to 0.
    EXPECT_EQ(sounds_[i].masterDuringCall, 1);
  }
  EXPECT_EQ(settings_.I32(Preferences::kSound), 0);
}

TEST_F(SettingsDialogTest, SoundOkStoresTheSwitchesAndTheDoppelkopfCopies) {
  // Looks at the same bytes the context points to, so it sets the values before the dialog runs
  // and sees what the dialog has written afterwards.
  const platform::RecordView dk(doppelkopf_.data());
  settings_.SetI32(Preferences::kSound, 0);
  settings_.SetI16(1666, 1);
  dk.SetI16(0, 0);
  dk.SetI16(82, 1);
  settings_.SetI16(1668, 1);
  // The values under boxes 203 and 204 start at 1 and each box is clicked once, so both must end
  // at 0, while the master switch goes from 0 to 1.
  Script({Expect([](WindowId d) { EXPECT_EQ(host::GetItemCheck(d, 203), 1); }), Click(200), Click(203), Click(204),
          Click(1)});
  EXPECT_EQ(ui::RunSoundSettings(main_, context_), 1);
  EXPECT_EQ(settings_.I32(Preferences::kSound), 1);
  EXPECT_EQ(dk.I16(78), 1);
  EXPECT_EQ(dk.I16(82), 0);
  EXPECT_EQ(dk.I16(0), 1);
  EXPECT_EQ(settings_.I16(1666), 1) << "the Skat calls switch has no control here";
  EXPECT_EQ(settings_.I16(1668), 0);
}

TEST_F(SettingsDialogTest, SoundCancelChangesNothing) {
  const auto before = SettingsBytes();
  // The Doppelkopf record is kept apart from the settings bytes and needs its own copy to compare
  // with.
  const auto dkBefore = doppelkopf_;
  Script({Click(200), Click(202), Click(210), Click(2)});
  EXPECT_EQ(ui::RunSoundSettings(main_, context_), 0);
  EXPECT_EQ(SettingsBytes(), before);
  EXPECT_EQ(doppelkopf_, dkBefore);
}

// ---- Bid suggestion and about -------------------------------------------------

TEST_F(SettingsDialogTest, BidSuggestionShowsBidAndGame) {
  struct Case {
    uint16_t word;
    int bid;
    const char* bidText;
    const char* game;
  };
  // 0x21 is Karo (0x1) with Hand (0x20). The lowest bid in Skat is 18, so 17 is shown as a pass,
  // while the game is named all the same.
  for (const Case c : {Case{0x21, 36, "36", "Karo Hand"}, Case{0x10, 17, "Passe", "Grand"}}) {
    Script({Expect([c](WindowId d) {
              EXPECT_EQ(host::GetItemText(d, 200), c.bidText);
              EXPECT_EQ(host::GetItemText(d, 201), c.game);
            }),
            Click(1)});
    EXPECT_EQ(ui::ShowBidSuggestion(main_, c.word, c.bid), 1);
    EXPECT_EQ(stepsDone(), 2u);
  }
}

TEST_F(SettingsDialogTest, AboutShowsTheVersion) {
  Script({Expect([](WindowId d) {
            EXPECT_EQ(host::GetItemText(d, 106), "V5.2");
            EXPECT_EQ(host::GetWindowText(d), Cp("Über Skat"));
          }),
          Click(1)});
  EXPECT_EQ(ui::RunAboutDialog(main_), 1);
  // Closing the window without pressing OK must end the dialog too, with 0 in place of 1.
  Script({[](WindowId d) { host::headless::CloseWindow(d); }});
  EXPECT_EQ(ui::RunAboutDialog(main_), 0);
}

// Every settings dialog opens in the middle of the program's window, wherever
// that window stands, not at its template's place under the menu.
TEST_F(SettingsDialogTest, SettingsDialogsOpenCentredOnTheMainWindow) {
  // Moves the main window away from the screen's corner and gives it another size, so that a
  // dialog placed at a fixed spot or in the screen's middle is unlikely to pass.
  host::SetWindowPosition(main_, 170, 90);
  host::SetWindowSize(main_, 1000, 740);
  const host::Rect outer = host::GetWindowRect(main_);
  std::vector<std::string> seen;
  auto centred = [&](const char* name) {
    // The name is captured by value because the step runs later, when this call has long returned.
    // The other captures are locals of the test and outlive the script.
    return Look([&, name](WindowId d) {
      const host::Rect r = host::GetWindowRect(d);
      // Halving an odd width or height drops half a pixel, so the centres may differ by 1.
      EXPECT_NEAR(r.left + r.Width() / 2, outer.left + outer.Width() / 2, 1) << name;
      EXPECT_NEAR(r.top + r.Height() / 2, outer.top + outer.Height() / 2, 1) << name;
      seen.push_back(name);
    });
  };
  Script({centred("about"), Click(1)});
  ui::RunAboutDialog(main_);
  Script({centred("display"), Click(2)});
  ui::RunDisplaySettings(main_, context_);
  Script({centred("keyboard"), Click(2)});
  ui::RunKeyboardSettings(main_, context_);
  // The league has to be chosen with 219 before 227 is clicked, since that button is locked in an
  // ordinary game. The last two clicks cancel first the kinds and then the rules dialog.
  Script({centred("rules"), Click(234), centred("extra"), Click(2), Click(219), Click(227), centred("kinds"),
          Click(2), Click(2)});
  ui::RunRulesSettings(main_, context_, 0, modeChanged_);
  Script({centred("sound"), Click(2)});
  ui::RunSoundSettings(main_, context_);
  Script({centred("bid suggestion"), Click(1)});
  ui::ShowBidSuggestion(main_, 0x8, 24);
  EXPECT_THAT(seen, ElementsAre("about", "display", "keyboard", "rules", "extra", "kinds", "sound", "bid suggestion"));
}

// ---- Bad input ------------------------------------------------------------

// Names are checked before anything is stored: a refused OK keeps the dialog
// open with a message and leaves the settings as they were.
TEST_F(SettingsDialogTest, RulesRefuseNamesTheTablesCouldNotTellApartOrStore) {
  const std::string missing = "Bitte geben Sie jedem Spieler einen Namen!";
  const std::string tooLong = "Ein Name darf höchstens 255 Zeichen lang sein!";
  auto taken = [](const std::string& name) {
    return "Der Name '" + name + "' ist schon vergeben. Jeder Spieler braucht einen eigenen Namen!";
  };
  struct Case {
    std::string own, first, second, message;
  };
  // Names are compared without the blanks around them and without regard to case, umlauts
  // included, so " Xaver " and "xaver" clash. The message quotes the later of the two names as it
  // was typed.
  const Case cases[] = {
      {"", "Xaver", "Yvonne", missing},
      {"   ", "Xaver", "Yvonne", missing},
      {"Zora", "Xaver", "", missing},
      {"Zora", "Xaver", "Zora", taken("Zora")},
      {"Jürgen", "JÜRGEN", "Yvonne", taken("JÜRGEN")},
      {"Zora", " Xaver ", "xaver", taken("xaver")},
      {std::string(256, 'z'), "Xaver", "Yvonne", tooLong},
      {"Zora", "Xaver", std::string(300, 'y'), tooLong},
  };
  for (const Case& c : cases) {
    backend_->ClearRecordings();
    const auto before = SettingsBytes();
    bool stillOpen = false;
    Script({Type(232, Cp(c.own)), Type(221, Cp(c.first)), Type(224, Cp(c.second)), Click(1),
            Look([&](WindowId d) { stillOpen = host::IsWindow(d); }), Click(2)});
    EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), 0) << c.message;
    EXPECT_TRUE(stillOpen) << c.message;
    EXPECT_THAT(MessageTexts(), ElementsAre(Cp(c.message)));
    EXPECT_EQ(SettingsBytes(), before) << c.message;
  }
}

TEST_F(SettingsDialogTest, RulesStoreNamesWithoutTheirBlanksAndKeepUmlautsAndTheLongestName) {
  struct Case {
    std::string own, first, second;
    std::array<std::string, 3> stored;
  };
  const std::string longest(255, 'n');
  // Blanks and tabs around a name are cut off, but those inside it stay: "Anna Maria" and "Anna
  // Maria" are two different names. 255 characters is the longest name allowed.
  const Case cases[] = {
      {"  Zora ", "\tXaver", "Yvonne  ", {"Zora", "Xaver", "Yvonne"}},
      {"Jürgen Groß", "Ännchen Öhler", "Ülrike Maß", {"Jürgen Groß", "Ännchen Öhler", "Ülrike Maß"}},
      {longest, "Anna Maria", "Anna  Maria", {longest, "Anna Maria", "Anna  Maria"}},
  };
  for (const Case& c : cases) {
    backend_->ClearRecordings();
    Script({Type(232, Cp(c.own)), Type(221, Cp(c.first)), Type(224, Cp(c.second)), Click(1)});
    EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), 1) << c.own;
    EXPECT_TRUE(MessageTexts().empty()) << c.own;
    for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(settings_.PlayerName(seat), Cp(c.stored[size_t(seat)]));
  }
}

// In a league or cup the opponents' names are not edited: they are not
// checked against each other, but the user's name still must differ.
TEST_F(SettingsDialogTest, RulesCheckOnlyTheEditableNamesOfALeague) {
  platform::RoomsMode = 1;
  // Two opponents with the same name would be refused in an ordinary game; here they must not stop
  // the OK. The user's "anna" still clashes with "Anna", as case doesn't count.
  settings_.SetPlayerName(1, "Anna");
  settings_.SetPlayerName(2, "Anna");
  struct Case {
    const char* own;
    int result;
    size_t messages;
  };
  for (const Case& c : {Case{"Zora", 1, 0}, Case{"anna", 0, 1}}) {
    backend_->ClearRecordings();
    settings_.SetPlayerName(0, "Spieler");
    // The final cancel is there for the refused case; an accepted OK has already closed the
    // dialog.
    Script({Click(219), Type(228, "12"), Type(229, "10"), Type(232, c.own), Click(1), Click(2)});
    EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), c.result) << c.own;
    EXPECT_EQ(MessageTexts().size(), c.messages) << c.own;
    EXPECT_EQ(std::string(settings_.PlayerName(0)), std::string(c.result == 1 ? c.own : "Spieler"));
    EXPECT_EQ(settings_.PlayerName(2), "Anna");
  }
}

// A name with umlauts is stored in the settings file as the program keeps
// its texts, comes back when the file is read again and shows in the dialog
// as typed.
TEST_F(SettingsDialogTest, NamesWithUmlautsSurviveTheSettingsFile) {
  // The process number in the folder name keeps test runs that go on at the same time out of each
  // other's files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("skat_names_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The location has to be set before the first read, or the settings would be looked for
  // elsewhere.
  platform::SetSettingsLocation(folder.string(), 0);
  ASSERT_TRUE(platform::ReadSettingsFile());
  // The dialog must work on the program's settings here, because those are what WriteSettingsFile
  // saves, not the fixture's own record.
  context_.settings = platform::ProgramSettings();
  const std::string names[3] = {Cp("Jürgen Groß"), Cp("Ödön Ähre"), Cp("Ümit Çelik")};
  Script({Type(232, names[0]), Type(221, names[1]), Type(224, names[2]), Click(1)});
  EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), 1);
  ASSERT_TRUE(platform::WriteSettingsFile());
  // Throws away the settings and rule records in memory, as if the program had ended, so the
  // second read can take the names only from the file. Clearing the global pointer keeps it from
  // pointing at deleted memory.
  delete platform::ProgramSettings();
  platform::SetProgramSettings(nullptr);
  platform::DisposeRuleRecords();

  ASSERT_TRUE(platform::ReadSettingsFile());
  // The earlier pointer went with the deleted settings and has to be fetched again after each
  // read.
  context_.settings = platform::ProgramSettings();
  for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(context_.settings->PlayerName(seat), names[seat]);
  std::string shown[3];
  Script({Look([&](WindowId d) {
            shown[0] = host::GetItemText(d, 232);
            shown[1] = host::GetItemText(d, 221);
            shown[2] = host::GetItemText(d, 224);
          }),
          Click(2)});
  ui::RunRulesSettings(main_, context_, 0, modeChanged_);
  for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(shown[seat], names[seat]);
  // Stored as Windows-1252: one byte for the "ü".
  EXPECT_EQ(uint8_t(context_.settings->PlayerName(0)[1]), 0xFCu);
  delete platform::ProgramSettings();
  platform::SetProgramSettings(nullptr);
  platform::DisposeRuleRecords();
  std::filesystem::remove_all(folder);
}

TEST_F(SettingsDialogTest, TheCompetitionFieldsAnswerTextsThatAreNoNumbers) {
  platform::RoomsMode = 1;
  const std::string games = "Es dürfen maximal 1000 Runden (mindestens 4) gespielt werden!";
  struct Case {
    int mode;
    const char* size;
    const char* games;
    std::string message;  // empty: accepted
    bool beeps;           // a size that is no number beeps besides
  };
  // A size that isn't a number beeps and also brings the message about its range, while a wrong
  // games field brings the message alone. The last case shows that blanks around both numbers are
  // accepted.
  const Case cases[] = {
      {219, "12", "viele", games, false},
      {219, "12", "", games, false},
      {220, "zehn", "10", "Beim Pokalspiel gibt es mindestens 2 und maximal 10 Spieltage!", true},
      {219, "", "10", "Bei einer Liga dürfen maximal 50 Personen  (mindestens 4) mitspielen!", true},
      {219, " 12 ", " 1000 ", "", false},
  };
  for (const Case& c : cases) {
    backend_->ClearRecordings();
    settings_.SetI16(Preferences::kPlayMode, 1);
    const int beeps = backend_->beeps();
    const auto before = SettingsBytes();
    Script({Click(c.mode), Type(c.mode == 219 ? 228 : 230, c.size), Type(229, c.games), Click(1), Click(2)});
    const bool accepted = c.message.empty();
    EXPECT_EQ(ui::RunRulesSettings(main_, context_, 0, modeChanged_), accepted ? 1 : 0) << c.size << "/" << c.games;
    if (accepted) {
      EXPECT_TRUE(MessageTexts().empty());
      EXPECT_EQ(settings_.I16(Preferences::kLeaguePlayers), 12);
      EXPECT_EQ(settings_.I16(Preferences::kGamesPerPairing), 1000);
      // The checks below are for a refused OK, which must leave every byte as it was.
      continue;
    }
    EXPECT_THAT(MessageTexts(), ElementsAre(Cp(c.message))) << c.size << "/" << c.games;
    EXPECT_EQ(SettingsBytes(), before);
    EXPECT_EQ(backend_->beeps(), beeps + (c.beeps ? 1 : 0)) << c.size;
  }
}

TEST_F(SettingsDialogTest, ExtraSettingsSayWhyANumberIsRefused) {
  struct Case {
    int id;
    const char* text;
    const char* message;
  };
  // The limits depend on the field: 219 and 208 are stored in 16 bits and end at 32767, 216 and
  // 215 in 32 bits. 65536 would become 0 if it were cut to 16 bits. An empty or blank field gets a
  // message of its own, as there is no text to quote.
  const Case cases[] = {
      {219, "abc", "'abc' ist keine ganze Zahl. Bitte geben Sie eine Zahl ein!"},
      {217, "12,5", "'12,5' ist keine ganze Zahl. Bitte geben Sie eine Zahl ein!"},
      {120, "", "Bitte geben Sie eine Zahl ein!"},
      {208, "  ", "Bitte geben Sie eine Zahl ein!"},
      {219, "65536", "Die Zahl '65536' ist zu groß. Erlaubt sind höchstens 32767."},
      {208, "32768", "Die Zahl '32768' ist zu groß. Erlaubt sind höchstens 32767."},
      {216, "99999999999", "Die Zahl '99999999999' ist zu groß. Erlaubt sind höchstens 2147483647."},
      {215, "-2147483649", "Die Zahl '-2147483649' ist zu klein. Erlaubt sind mindestens -2147483648."},
  };
  for (const Case& c : cases) {
    backend_->ClearRecordings();
    const int beeps = backend_->beeps();
    const auto before = SettingsBytes();
    Script({Click(33), Type(c.id, c.text), Click(1), Click(2)});
    EXPECT_EQ(ui::RunExtraSettings(main_, settings_, 1), 0) << c.text;
    EXPECT_THAT(MessageTexts(), ElementsAre(Cp(c.message)));
    // Each refusal beeps exactly once, in addition to its message.
    EXPECT_EQ(backend_->beeps(), beeps + 1) << c.text;
    EXPECT_EQ(SettingsBytes(), before) << c.text;
  }
  // The largest numbers the fields hold are taken.
  Script({Click(33), Type(219, "32767"), Type(217, " 2147483647 "), Click(1)});
  EXPECT_EQ(ui::RunExtraSettings(main_, settings_, 1), 1);
  EXPECT_EQ(settings_.I16(Preferences::kTimeLimitMinutes), 32767);
  EXPECT_EQ(settings_.I32(Preferences::kSeriesGames), 2147483647);
}

TEST_F(SettingsDialogTest, DisplayNeedsACurrencyThatFitsItsField) {
  platform::SchafkopfRules(schafkopf_.data()).SetCurrencyName("Taler");
  struct Case {
    std::string typed;
    const char* message;  // empty: accepted
    std::string stored;
  };
  // The refused cases come first on purpose of the check: they expect the "Taler" set above, which
  // the first accepted case replaces.
  const Case cases[] = {
      {"", "Bitte geben Sie den Namen der Währung ein!", "Taler"},
      {"   ", "Bitte geben Sie den Namen der Währung ein!", "Taler"},
      {std::string(256, 'M'), "Der Name der Währung darf höchstens 255 Zeichen lang sein!", "Taler"},
      {"  Gulden ", "", "Gulden"},
      {"Mark Ø", "", "Mark Ø"},
      {std::string(255, 'M'), "", std::string(255, 'M')},
  };
  for (const Case& c : cases) {
    backend_->ClearRecordings();
    settings_.SetI16(Preferences::kStatisticsOn, 0);
    // The count runs on through all cases, so each one compares with its own starting value.
    const int applied = applied_;
    const bool accepted = *c.message == '\0';
    // "Anwenden" and OK both check the currency; a refused one stores no
    // other control either.
    std::vector<Step> steps = {Click(215), Type(261, Cp(c.typed)), Click(214), Click(1)};
    if (!accepted) steps.push_back(Click(2));
    Script(steps);
    EXPECT_EQ(ui::RunDisplaySettings(main_, context_), accepted ? 1 : 0) << c.typed;
    EXPECT_EQ(platform::SchafkopfRules(schafkopf_.data()).CurrencyName(), Cp(c.stored));
    EXPECT_EQ(settings_.I16(Preferences::kStatisticsOn), accepted ? 1 : 0);
    // An accepted currency is applied twice, by "Anwenden" and again by OK. A refused one is
    // applied by neither and gives the same message twice.
    EXPECT_EQ(applied_, applied + (accepted ? 2 : 0));
    if (accepted) {
      EXPECT_TRUE(MessageTexts().empty());
    } else {
      EXPECT_THAT(MessageTexts(), ElementsAre(Cp(c.message), Cp(c.message)));
    }
  }
}

// ---- Snapshots ------------------------------------------------------------

TEST_F(SettingsDialogTest, SnapshotsOfTheSettingsDialogs) {
  NamedDesigns designs({"Franz\xF6sisch", "Deutsch"});
  context_.designs = &designs;
  settings_.SetPlayerName(0, "Anna");
  settings_.SetPlayerName(1, "Berta");
  settings_.SetPlayerName(2, "Carl");
  Script({Snapshot("ui_dialog_1501_display.png"), Click(2)});
  ui::RunDisplaySettings(main_, context_);
  Script({Snapshot("ui_dialog_1502_keyboard.png"), Click(2)});
  ui::RunKeyboardSettings(main_, context_);
  // The pictures of the two inner dialogs are taken on the way through the rules dialog, in the
  // same run. All of it ends with cancel, so the next dialog starts from the same settings.
  Script({Snapshot("ui_dialog_1504_rules.png"), Click(234), Snapshot("ui_dialog_1503_extra.png"), Click(2),
          Click(219), Click(227), Snapshot("ui_dialog_1410_kinds.png"), Click(2), Click(2)});
  ui::RunRulesSettings(main_, context_, 0, modeChanged_);
  Script({Snapshot("ui_dialog_1505_sound.png"), Click(2)});
  ui::RunSoundSettings(main_, context_);
  Script({Snapshot("ui_dialog_1500_about.png"), Click(1)});
  ui::RunAboutDialog(main_);
  Script({Snapshot("ui_dialog_1411_bid_suggestion.png"), Click(1)});
  ui::ShowBidSuggestion(main_, 0x8, 24);
  // Each Script call starts the count anew, so this covers the two steps of the last dialog.
  EXPECT_EQ(stepsDone(), 2u);
}

}  // namespace
