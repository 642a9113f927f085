// The Schafkopf table's voices, its keyboard table and the continue
// question with the automatic continue, at the table window on the headless
// backend with a sound sink that records every line and its speaker.
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/dialog.h"
#include "host/draw.h"
#include "host/headless/headless.h"
#include "host/text.h"
#include "host/window.h"
#include "media/library_file.h"
#include "media/picture_set.h"
#include "media/sound_player.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"
#include "ui/schafkopf_table/schafkopf_table_window.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using platform::Preferences;
using platform::SchafkopfRules;
using namespace schafkopf;

struct Voice {
  int sound;
  int seat;
  bool operator==(const Voice& o) const { return sound == o.sound && seat == o.seat; }
};

std::ostream& operator<<(std::ostream& os, const Voice& v) { return os << v.sound << "@" << v.seat; }

// The noises and greetings of the table, not the seats' speech.
bool IsNoise(int sound) { return sound == 1500 || sound == 1501 || sound == 1503 || sound == 1507 || sound == 1509; }

class SchafkopfVoiceTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    pictures_ = std::make_unique<media::PictureSetWin>();
    pictures_->SetFourPlayerGame(true);
    pictures_->SetFolders({DataDir(), {}, {}, {}});
    ASSERT_TRUE(pictures_->LoadDeckLibraries(&settings_)) << "no picture library in " << DataDir();
    ASSERT_TRUE(pictures_->SelectDesign(0));
    platform::SetCardDesignCatalog(pictures_->Catalog());
    settings_.ReloadPictures();
    settings_.SetI16(Preferences::kRoomPictures, 1);
    settings_.SetI16(Preferences::kAutoContinue, 0);
    settings_.SetI16(Preferences::kPlayPauseTenths, 0);
    settings_.SetI16(Preferences::kOneClickPlay, 0);
    settings_.SetI16(Preferences::kAnimations, 0);
    settings_.SetI32(Preferences::kSound, 1);
    savedRooms_ = platform::RoomsMode;
    platform::RoomsMode = 0;
    savedGerman_ = media::GermanSuitsFlag;
    media::GermanSuitsFlag = 0;
    SchafkopfRules::SetDefaults(rules_.data());
    platform::DoppelkopfRules::SetDefaults(doko_.data());
    ui::Services().playSound = [this](int sound, int person) {
      if (!IsNoise(sound)) voices_.push_back({sound, person});
    };
    if (backend_ != nullptr)
      backend_->SetMessageBoxHandler([](const host::MessageBoxRequest& r) {
        return r.buttons == host::Buttons::YesNo || r.buttons == host::Buttons::YesNoCancel ? host::Answer::Yes
                                                                                            : host::Answer::Ok;
      });
  }
  void TearDown() override {
    CloseTable();
    ui::Services() = ui::TableServices{};
    ui::WindowCommands() = ui::TableWindowCommands{};
    platform::RoomsMode = savedRooms_;
    media::GermanSuitsFlag = savedGerman_;
    UiTest::TearDown();
  }
  void StartGame(uint32_t seed) {
    game_ = std::make_unique<SchafkopfGame>();
    platform::SeedRandom(seed);
    game_->Start(&settings_, rules_.data(), doko_.data(), false);
    const uint8_t seats[4] = {0, 1, 1, 1};
    game_->SetComputerSeats(seats);
  }
  void OpenTable(bool restoring = false) {
    CloseTable();
    SetRoomSize(ui::kRoomMedium);
    window_ = ui::OpenSchafkopfTableWindow(game_.get(), &settings_, main_, !restoring, restoring);
    ASSERT_NE(window_, 0u);
    view_ = ui::CurrentSchafkopfTable();
    ASSERT_NE(view_, nullptr);
    Dispatch();
  }
  void CloseTable() {
    if (window_ != 0 && host::IsWindow(window_)) {
      host::DestroyWindow(window_);
      ui::WindowController* view = ui::WindowObjectTable[ui::kSlotTable];
      ui::WindowObjectTable[ui::kSlotTable] = nullptr;
      ui::WindowTable[ui::kSlotTable] = 0;
      delete view;
    }
    ui::TableWindow = 0;
    window_ = 0;
    view_ = nullptr;
  }
  void Dispatch() { host::headless::DispatchPending(); }
  bool Active(int id) { return host::IsItemVisible(window_, id) && host::IsItemEnabled(window_, id); }
  void Press(int id) {
    ASSERT_TRUE(Active(id)) << "item " << id << " is not active";
    host::headless::ClickItem(window_, id);
    Dispatch();
  }
  // A key typed at the table window, as the keyboard delivers it.
  void Type(char c) {
    host::SetFocus(window_);
    const uint16_t key = c == '\r' ? host::kKeyReturn : c == '+' ? 0xBB : c == '-' ? 0xBD
                                                     : uint16_t(std::toupper(uint8_t(c)));
    host::headless::PressKey(key, c);
    Dispatch();
  }
  void Snapshot(const std::string& name) {
    host::InvalidateRect(window_, nullptr, true);
    host::UpdateWindow(window_);
    host::SaveWindowPng(window_, SnapshotPath(name));
  }
  void Deal() {
    host::headless::Click(window_, {300, 100});
    Dispatch();
  }
  // Opens the table with `seed` and deals: true when the person is asked
  // to play.
  bool DealSeed(uint32_t seed) {
    StartGame(seed);
    OpenTable();
    voices_.clear();
    Deal();
    return view_->phase() == ui::kPhaseBidding && game_->stateWord == kBidFirstPass && Active(ui::kItemSkPlay);
  }
  int Leader() { return game_->SeatAfterDealer(); }
  // The rows of the combo box and the selected one.
  int Rows() { return host::EntryCount(host::GetDialogItem(window_, ui::kItemSkGameCombo)); }
  int Selected() { return host::GetSelection(host::GetDialogItem(window_, ui::kItemSkGameCombo)); }
  bool Checked(int suit) { return host::GetItemCheck(window_, ui::kItemSkSuitFirst + suit) != 0; }
  // Answers "Weiter" and closes the play question: true when the deal then
  // stands at the continue question.
  bool PassToContinueQuestion() {
    Press(ui::kItemSkPass);
    if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
    return view_->phase() == ui::kPhaseDeclaring && game_->stateWord == kBidSeveral;
  }
  // A deal in which the person passes and at least two computer seats want
  // to play: the table stands at the continue question.
  void DealUntilContinueQuestion() {
    for (uint32_t seed = 1; seed < 600; ++seed) {
      if (!DealSeed(seed)) continue;
      if (PassToContinueQuestion()) return;
    }
    FAIL() << "no deal with the continue question";
  }
  std::vector<Voice> Spoken(int from = 0) { return {voices_.begin() + from, voices_.end()}; }

  std::vector<uint8_t> rules_ = std::vector<uint8_t>(SchafkopfRules::kSize, 0);
  std::vector<uint8_t> doko_ = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  std::unique_ptr<SchafkopfGame> game_;
  host::WindowId window_ = 0;
  ui::SchafkopfTableViewWin* view_ = nullptr;
  std::vector<Voice> voices_;
  uint8_t savedRooms_ = 0;
  uint8_t savedGerman_ = 0;
};

// ---- the game's voice line -------------------------------------------------------

TEST(SchafkopfGameVoice, EachGameKindSpeaksItsLineByTheNamesOfTheSuits) {
  struct Case {
    uint32_t kind;
    int suit;
    int called;
    bool german;
    int voice;
  };
  const Case cases[] = {
      // The Rufspiel names its called As; without one the plain line.
      {kRufspiel, 1, 2, false, 1772},
      {kRufspiel, 1, 3, true, 1781},
      {kRufspiel, 1, -1, false, 1605},
      {kRufspiel | kToutFlag, 1, 0, false, 0},
      // Suit games add the trump suit; the German plain Farbsolo speaks the
      // "Schellen-Solo" lines.
      {kFarbsolo, 1, -1, false, 1608},
      {kFarbsolo | kToutFlag, 1, -1, false, 1708},
      {kFarbsolo | kToutFlag, 2, -1, true, 1713},
      {kFarbsolo, 0, -1, true, 1611},
      {kFarbsolo, 4, -1, false, 0},
      {kReinesFarbsolo, 3, -1, false, 1657},
      {kReinesFarbsolo | kToutFlag, 0, -1, false, 1744},
      {kReinesFarbsolo, 2, -1, true, 1750},
      {kReinesFarbsolo | kToutFlag, 2, -1, true, 1750},
      {kFarbWenz, 2, -1, false, 1619},
      {kFarbWenz | kToutFlag, 0, -1, true, 1721},
      {kFarbGeier, 3, -1, true, 1761},
      {kFarbGeier | kToutFlag, 1, -1, false, 1726},
      // The games without a suit.
      {kWenz, 4, -1, false, 1615},
      {kWenz | kToutFlag, 4, -1, false, 1715},
      {kWenz | kToutFlag, 4, -1, true, 1738},
      {kWenz, 4, -1, true, 1752},
      {kGeier, 4, -1, true, 1753},
      {kWenzKoenig, 4, -1, false, 1634},
      {kGeierWenz | kToutFlag, 4, -1, true, 1741},
      {kWenzGeier, 4, -1, true, 1764},
      {kKoenigSolo | kToutFlag, 4, -1, false, 1736},
      {kKoenigSolo | kToutFlag, 4, -1, true, 1637},
      {kGeierWenzKoenig, 4, -1, false, 1638},
      {kBetteln, 4, -1, true, 1704},
      {kBetteln | kToutFlag, 4, -1, false, 0},
      {kPartnerCardGame, 4, -1, false, 1639},
      // "Sie" is a Tout by nature.
      {kSie, 4, -1, false, 1705},
      {kSie, 4, -1, true, 1705},
      {0, 4, -1, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::SchafkopfGameVoice(c.kind, c.suit, c.called, c.german), c.voice)
        << std::hex << c.kind << std::dec << " suit " << c.suit << " called " << c.called << " german " << c.german;
}

TEST(SchafkopfGameVoice, TheBuiltSoundLibrarySpeaksEveryLineOfTheTableInEveryVoice) {
  const std::filesystem::path data = DataDir();
  if (!std::filesystem::exists(data / "Sounds.dll")) GTEST_SKIP() << "built without espeak-ng";
  std::string error;
  const auto library = media::LibraryFile::Open(data / "Sounds.dll", &error);
  ASSERT_NE(library, nullptr) << error;
  // Every game line, the answers, the doublings, the games after all
  // passed and the variants the player picks for some of them.
  std::set<int> lines = {1700, 1701, 1702, 1703, 1782, 1640, 1641, 1530, 1531, 1784,
                         1785, 1786, 1533, 1563, 1789, 1606};
  std::vector<uint32_t> kinds = {kSie};
  for (uint32_t bit = 1; bit <= kPartnerCardGame; bit <<= 1) kinds.push_back(bit);
  for (uint32_t kind : kinds)
    for (uint32_t tout : {0u, kToutFlag})
      for (int suit = 0; suit <= 4; ++suit)
        for (int called = -1; called < 4; ++called)
          for (bool german : {false, true})
            if (const int v = ui::SchafkopfGameVoice(kind | tout, suit, called, german); v != 0) lines.insert(v);
  EXPECT_GT(lines.size(), 80u);
  for (int v : lines)
    for (int slot = 0; slot < media::kVoiceSlots; ++slot) {
      const int id = v + media::VoiceBase(slot, false) - 1000;
      EXPECT_TRUE(library->String(id).has_value()) << "line " << v << " voice slot " << slot;
    }
}

// ---- the seats' answers -----------------------------------------------------------

TEST_F(SchafkopfVoiceTest, ThePlayQuestionsAnswersSpeakAsTheirBubblesRead) {
  // Over several deals: the computer seats before the person speak in
  // turn from the leader, each the line of what its bubble says.
  int spoken = 0;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    if (!DealSeed(seed)) continue;
    std::vector<Voice> expected;
    for (int seat = Leader(); seat != 0; seat = (seat + 1) % 4) {
      const std::string& bubble = view_->seatBubble(seat);
      bool earlier = false;
      for (int s = Leader(); s != seat; s = (s + 1) % 4) earlier |= game_->BidAnswer(s) == kAnswerWantsToPlay;
      const int line = bubble == "Weiter" ? 1700 : bubble == "Stock" ? 1782 : earlier ? 1702 : 1701;
      ASSERT_TRUE(bubble == "Weiter" || bubble == "Stock" || bubble == "Ich spiele") << seed << " seat " << seat;
      expected.push_back({line, seat});
    }
    EXPECT_EQ(Spoken(), expected) << "seed " << seed;
    spoken += int(expected.size());
    // When another seat deals, the round waits after the person's answer
    // and the seats after it have spoken as their bubbles read.
    int dealer = 0;
    game_->GetDealer(dealer);
    const size_t before = voices_.size();
    Press(ui::kItemSkPass);
    if (dealer == 0) continue;
    ASSERT_TRUE(view_->phase() == ui::kPhaseBidding && game_->stateWord == kBidFirstPass) << seed;
    std::vector<Voice> after;
    for (int seat = 1; seat != Leader() && seat < 4; ++seat) {
      const std::string& bubble = view_->seatBubble(seat);
      bool earlier = false;
      for (int s = Leader(); s != seat; s = (s + 1) % 4) earlier |= game_->BidAnswer(s) == kAnswerWantsToPlay;
      after.push_back({bubble == "Weiter" ? 1700 : bubble == "Stock" ? 1782 : earlier ? 1702 : 1701, seat});
    }
    EXPECT_EQ(Spoken(int(before)), after) << "seed " << seed;
    spoken += int(after.size());
  }
  EXPECT_GT(spoken, 0) << "no deal in which a computer seat answered before the person";
}

TEST_F(SchafkopfVoiceTest, UnderUsaRulesTheFirstSeatThatWantsASoloEndsThePlayQuestion) {
  platform::StoreI16(rules_.data(), SchafkopfRules::kRuleSet, 1);
  ASSERT_NE(platform::LoadI16(rules_.data(), SchafkopfRules::kPartnerCardFallback), 0);
  for (uint32_t seed = 1; seed < 400; ++seed) {
    StartGame(seed);
    OpenTable();
    voices_.clear();
    Deal();
    // The first computer seat before the person that says "Ich spiele".
    int player = -1;
    for (int seat = Leader(); seat != 0 && player < 0; seat = (seat + 1) % 4)
      if (game_->BidAnswer(seat) == kAnswerWantsToPlay) player = seat;
    if (player < 0) continue;
    // Nobody after it was asked, the person neither; its "Ich spiele" was
    // the last answer said.
    for (int seat = (player + 1) % 4; seat != Leader(); seat = (seat + 1) % 4)
      EXPECT_EQ(game_->BidAnswer(seat), kAnswerNotAsked) << "seed " << seed << " seat " << seat;
    EXPECT_FALSE(view_->phase() == ui::kPhaseBidding && Active(ui::kItemSkPlay)) << seed;
    std::vector<Voice> answers;
    for (const Voice& v : voices_)
      if (v.sound >= 1700 && v.sound <= 1702) answers.push_back(v);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), (Voice{1701, player})) << seed;
    return;
  }
  FAIL() << "no deal in which a computer seat before the person wants a solo";
}

TEST_F(SchafkopfVoiceTest, EachAnswerHasItsLine) {
  // Answers set from the leader on, the line each seat speaks for them.
  platform::StoreI16(rules_.data(), SchafkopfRules::kStockRule, 1);
  struct Case {
    int answers[4];  // from the leader on
    int speaker;     // places after the leader
    int line;
  };
  const Case cases[] = {
      {{kAnswerWantsToPlay, kAnswerWantsToPlay, kAnswerPass, kAnswerPass}, 0, 1701},
      {{kAnswerWantsToPlay, kAnswerWantsToPlay, kAnswerPass, kAnswerPass}, 1, 1702},
      {{kAnswerPass, kAnswerPass, kAnswerWantsToPlay, kAnswerPass}, 2, 1701},
      {{kAnswerPass, kAnswerPass, kAnswerWantsToPlay, kAnswerPass}, 1, 1700},
      {{kAnswerPass, kAnswerPass, kAnswerPass, kAnswerPaysStock}, 3, 1782},
  };
  bool dealt = false;
  for (uint32_t seed = 1; seed < 20 && !dealt; ++seed) dealt = DealSeed(seed);
  ASSERT_TRUE(dealt);
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) game_->answers[(Leader() + i) % 4] = int16_t(c.answers[i]);
    const int seat = (Leader() + c.speaker) % 4;
    voices_.clear();
    view_->VoiceSeatAnswer(seat);
    EXPECT_EQ(Spoken(), (std::vector<Voice>{{c.line, seat}})) << "speaker " << c.speaker;
  }
  // The compulsory-solo question: "Ja" for a solo, "Nein" otherwise,
  // nothing from a seat that passed.
  const struct {
    int answer;
    std::vector<Voice> heard;
  } solo[] = {{kAnswerFinal, {{1640, 2}}}, {kAnswerSoloYes, {{1641, 2}}}, {kAnswerPass, {}}};
  for (const auto& c : solo) {
    game_->answers[2] = int16_t(c.answer);
    voices_.clear();
    view_->VoiceCompulsorySolo(2);
    EXPECT_EQ(Spoken(), c.heard) << c.answer;
  }
  // The game choice: "Gut", nothing for a pass, else the named game.
  game_->Brain()->seats[3].choice = brain::GameChoice{2, kFarbsolo | kAssessedFlag};
  const struct {
    int answer;
    std::vector<Voice> heard;
  } choice[] = {{kAnswerGivesUp, {{1703, 3}}}, {kAnswerPass, {}}, {kAnswerWantsToPlay, {{1609, 3}}}};
  for (const auto& c : choice) {
    voices_.clear();
    view_->VoiceSeatChoice(3, c.answer);
    EXPECT_EQ(Spoken(), c.heard) << c.answer;
  }
}

TEST_F(SchafkopfVoiceTest, TheGameIsNamedByTheRulesAndTheSuitNames) {
  platform::StoreI16(rules_.data(), SchafkopfRules::kAllPassedRule, 2);
  ASSERT_TRUE(DealSeed(1) || DealSeed(2));
  struct Case {
    int ruleSet;
    int allPassed;
    bool german;
    int seat;
    uint32_t kind;
    int suit;
    std::vector<Voice> heard;
  };
  const Case cases[] = {
      {2, 0, false, 1, kWenz | kToutFlag, 4, {{1715, 1}}},
      {2, 0, true, 1, kWenz | kToutFlag, 4, {{1738, 1}}},
      {1, 0, true, 3, kFarbGeier, 0, {{1758, 3}}},
      // Under fixed partners nobody names a game.
      {0, 0, false, 2, kFarbsolo, 1, {}},
      // After all passed the table says the Ramsch or the Leaster.
      {2, 2, false, -1, kAllPassedFlag | kRufspiel, 1, {{1533, -1}}},
      {2, 3, false, -1, kAllPassedFlag | kRufspiel, 1, {{1789, -1}}},
      {2, 1, false, -1, kAllPassedFlag | kRufspiel, 1, {}},
  };
  for (const Case& c : cases) {
    platform::StoreI16(rules_.data(), SchafkopfRules::kRuleSet, int16_t(c.ruleSet));
    platform::StoreI16(rules_.data(), SchafkopfRules::kAllPassedRule, int16_t(c.allPassed));
    media::GermanSuitsFlag = c.german ? 1 : 0;
    voices_.clear();
    view_->VoiceGame(c.seat, c.suit, c.kind);
    EXPECT_EQ(Spoken(), c.heard) << std::hex << c.kind << std::dec << " rule set " << c.ruleSet;
  }
}

TEST_F(SchafkopfVoiceTest, TheDoublingsAreSaidByTheirSeats) {
  ASSERT_TRUE(DealSeed(1) || DealSeed(2));
  SchafkopfBrain& b = *game_->Brain();
  const int kinds[4] = {kKontra, kRe, kSupra, kResupra};
  b.announcementCount = 4;
  for (int i = 0; i < 4; ++i) {
    b.announcements[i].words[0] = int16_t(kinds[i]);
    b.announcements[i].words[1] = int16_t((i + 1) % 4);
  }
  const struct {
    int count;
    std::vector<Voice> heard;
  } cases[] = {
      {1, {{1786, 0}}},
      {2, {{1784, 3}, {1786, 0}}},
      {4, {{1530, 1}, {1531, 2}, {1784, 3}, {1786, 0}}},
      {0, {}},
  };
  for (const auto& c : cases) {
    voices_.clear();
    view_->VoiceAnnouncements(c.count);
    EXPECT_EQ(Spoken(), c.heard) << c.count;
  }
}

// ---- the keyboard table -------------------------------------------------------------

TEST_F(SchafkopfVoiceTest, TheKeysOfTheRulesRecordAnswerThePlayQuestion) {
  // The play key moved from "s" to "x" in the rules record: "s" does
  // nothing now, "x" says "Ich spiele"; in another deal the pass key
  // "n" says "Weiter" and Return closes the round.
  rules_[SchafkopfRules::kKeyTable + 4] = 'x';
  bool dealt = false;
  for (uint32_t seed = 1; seed < 20 && !dealt; ++seed) dealt = DealSeed(seed);
  ASSERT_TRUE(dealt);
  Type('s');
  EXPECT_EQ(game_->BidAnswer(0), kAnswerNotAsked);
  EXPECT_TRUE(Active(ui::kItemSkPlay));
  Type('x');
  EXPECT_NE(game_->BidAnswer(0), kAnswerNotAsked);
  EXPECT_EQ(view_->seatBubble(0), "Ich spiele");

  for (uint32_t seed = 1; seed < 40; ++seed) {
    if (!DealSeed(seed)) continue;
    int dealer = 0;
    game_->GetDealer(dealer);
    if (dealer == 0) continue;
    // Return before the person answered: the round cannot close yet.
    Type('\r');
    EXPECT_EQ(game_->BidAnswer(0), kAnswerNotAsked);
    Type('n');
    EXPECT_EQ(view_->seatBubble(0), "Weiter");
    ASSERT_TRUE(Active(ui::kItemSkRoundDone));
    Type('\r');
    EXPECT_FALSE(view_->phase() == ui::kPhaseBidding && game_->stateWord == kBidFirstPass);
    return;
  }
  FAIL() << "no deal in which another seat deals";
}

TEST_F(SchafkopfVoiceTest, TheKeysStepTheComboToggleTheSuitsAndConfirm) {
  // The person alone wants to play: "+" and "-" move through the games,
  // the suit keys check and uncheck the suit of a suit game, "f" plays it.
  bool found = false;
  for (uint32_t seed = 1; seed < 300 && !found; ++seed) {
    if (!DealSeed(seed)) continue;
    Press(ui::kItemSkPlay);
    if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
    found = view_->phase() == ui::kPhaseDeclaring && game_->stateWord == kBidAskLocalGameAlone;
  }
  ASSERT_TRUE(found) << "no deal in which the person alone wants to play";
  ASSERT_GT(Rows(), 3);
  const int first = Selected();
  Type('+');
  EXPECT_EQ(Selected(), first + 1);
  Type('+');
  EXPECT_EQ(Selected(), first + 2);
  Type('-');
  EXPECT_EQ(Selected(), first + 1);
  // On to the Farbsolo: its suit buttons open.
  int farbsolo = -1;
  for (int r = 0; r < Rows(); ++r)
    if (view_->gameChoiceCode(r) == 15) farbsolo = r;
  ASSERT_GE(farbsolo, 0);
  while (Selected() < farbsolo) Type('+');
  ASSERT_EQ(Selected(), farbsolo);
  ASSERT_TRUE(Active(ui::kItemSkSuitFirst));
  // "h" (Herz) checks, again unchecks; "k" (Schellen) leaves only its suit.
  Type('h');
  EXPECT_TRUE(Checked(1));
  Type('h');
  EXPECT_FALSE(Checked(1));
  Type('h');
  Type('k');
  EXPECT_TRUE(Checked(0));
  EXPECT_FALSE(Checked(1));
  Type('f');
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  EXPECT_EQ(game_->Brain()->Game().kind & kKindMask, kFarbsolo);
  EXPECT_EQ(game_->Brain()->Game().trumpSuit, 0);
}

TEST_F(SchafkopfVoiceTest, TheSeatsAfterThePersonNameTheirGamesOnlyOnceItHasChosen) {
  // The person and computer seats want to play: the seats before the
  // person have said their games; those after it stay silent, without a
  // bubble, until the person names a game, then each speaks once.
  for (uint32_t seed = 1; seed < 600; ++seed) {
    if (!DealSeed(seed)) continue;
    Press(ui::kItemSkPlay);
    if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
    if (view_->phase() != ui::kPhaseDeclaring || game_->stateWord != kBidAskLocalGame) continue;
    std::vector<int> later;
    for (int seat = 1; seat != Leader() && seat < 4; ++seat)
      if (game_->BidAnswer(seat) == kAnswerWantsToPlay) later.push_back(seat);
    if (later.empty()) continue;
    // A game without a suit to name.
    int row = -1;
    for (int r = 0; r < Rows() && row < 0; ++r)
      if (view_->gameChoiceCode(r) >= 16 && view_->gameChoiceCode(r) <= 22) row = r;
    if (row < 0) continue;
    for (int seat : later) {
      EXPECT_EQ(view_->seatBubble(seat), "") << "seed " << seed << " seat " << seat;
      // Its answer to the play question is all it said.
      for (const Voice& v : voices_)
        if (v.seat == seat) { EXPECT_TRUE(v.sound >= 1700 && v.sound <= 1702) << "seed " << seed << " seat " << seat << " said " << v.sound; }
    }
    const size_t before = voices_.size();
    host::SetSelection(host::GetDialogItem(window_, ui::kItemSkGameCombo), row);
    host::headless::AcceptEntry(window_, ui::kItemSkGameCombo, row);
    Dispatch();
    Press(ui::kItemSkConfirm);
    for (int seat : later) {
      int lines = 0;
      for (size_t i = before; i < voices_.size(); ++i)
        lines += voices_[i].seat == seat && (voices_[i].sound < 1700 || voices_[i].sound > 1702);
      EXPECT_GE(lines, 1) << "seed " << seed << " seat " << seat;
    }
    return;
  }
  FAIL() << "no deal in which a seat after the person wants to play too";
}

TEST_F(SchafkopfVoiceTest, ASeatBeforeThePersonOutbidsAnEarlierOneOnlyWithAStrongerGame) {
  // The game choice with two computer seats before the person that want to
  // play: the later keeps its game only with a strictly lower rank, else it
  // says "Gut"; each says its answer.
  int first = -1, second = -1;
  for (uint32_t seed = 1; seed < 40 && second < 0; ++seed) {
    if (!DealSeed(seed) || Leader() == 3 || Leader() == 0) continue;
    first = Leader();
    second = first + 1;
  }
  ASSERT_GT(second, 0) << "no deal with two seats before the person";
  struct Case {
    uint32_t firstKind, secondKind;
    bool secondKeeps;
  };
  const Case cases[] = {
      {kFarbsolo, kWenz, false},                // 45 against 46
      {kWenz, kFarbsolo, true},                 // 46 against 45
      {kWenz, kWenz, false},                    // the same rank
      {kFarbsolo, kWenz | kToutFlag, true},     // a Tout outranks every plain game
      {kRufspiel, kGeierWenzKoenig, true},      // a solo outbids the Rufspiel
  };
  for (const Case& c : cases) {
    game_->stateWord = kBidAskLocalGame;
    for (int s = 0; s < 4; ++s) game_->answers[s] = kAnswerPass;
    game_->answers[first] = game_->answers[second] = game_->answers[0] = kAnswerWantsToPlay;
    game_->Brain()->seats[first].choice = brain::GameChoice{1, c.firstKind | kAssessedFlag};
    game_->Brain()->seats[second].choice = brain::GameChoice{1, c.secondKind};
    voices_.clear();
    view_->RunGameChoiceRound(true);
    const std::string what = std::to_string(c.firstKind) + " then " + std::to_string(c.secondKind);
    EXPECT_EQ(game_->BidAnswer(first), kAnswerWantsToPlay) << what;
    EXPECT_EQ(game_->BidAnswer(second), c.secondKeeps ? kAnswerWantsToPlay : kAnswerGivesUp) << what;
    EXPECT_EQ(view_->seatBubble(second) == "Gut", !c.secondKeeps) << what;
    ASSERT_EQ(Spoken().size(), 2u) << what;
    EXPECT_EQ(Spoken()[0], (Voice{ui::SchafkopfGameVoice(c.firstKind, 1, -1, false), first})) << what;
    EXPECT_EQ(Spoken()[1].seat, second) << what;
    EXPECT_EQ(Spoken()[1].sound == 1703, !c.secondKeeps) << what;
  }
}

// ---- the continue question and the automatic continue ------------------------------

TEST_F(SchafkopfVoiceTest, TheContinueQuestionLetsTheBiddersOutbidAndSayTheirGames) {
  DealUntilContinueQuestion();
  if (HasFailure()) return;
  EXPECT_EQ(view_->QuestionText(), "Kann es weitergehen?");
  ASSERT_TRUE(Active(ui::kItemSkRoundDone));
  Snapshot("ui_schaf_continue_question.png");
  // One bidder keeps the bid; every other bidder says "Gut"; the game
  // of the one left holds the lowest rank from the leader on.
  int keeper = -1, good = 0;
  for (int seat = 1; seat < 4; ++seat) {
    const int a = game_->BidAnswer(seat);
    if (a == kAnswerGivesUp) {
      ++good;
      EXPECT_EQ(view_->seatBubble(seat), "Gut") << seat;
    } else if (a == kAnswerWantsToPlay || a == kAnswerNamed) {
      EXPECT_EQ(keeper, -1) << "two seats keep the bid";
      keeper = seat;
    }
  }
  ASSERT_GE(keeper, 1);
  EXPECT_GE(good, 1);
  EXPECT_EQ(game_->highestBidder, keeper);
  // The seats that did not pass spoke from the leader on: "Gut" or their game.
  std::vector<Voice> heard;
  for (const Voice& v : voices_)
    if (v.sound == 1703 || (v.sound >= 1604 && v.sound <= 1661) || (v.sound >= 1704 && v.sound <= 1781))
      heard.push_back(v);
  std::vector<int> speakers;
  for (int i = 0; i < 4; ++i) {
    const int seat = (Leader() + i) % 4;
    const int a = game_->BidAnswer(seat);
    if (a == kAnswerGivesUp || a == kAnswerWantsToPlay) speakers.push_back(seat);
  }
  ASSERT_GE(heard.size(), speakers.size());
  heard.erase(heard.begin(), heard.end() - long(speakers.size()));
  for (size_t i = 0; i < speakers.size(); ++i) {
    EXPECT_EQ(heard[i].seat, speakers[i]);
    EXPECT_EQ(heard[i].sound == 1703, speakers[i] != keeper) << "seat " << speakers[i];
  }
  // Return answers the question; the bidder left plays its game.
  const uint32_t kept = game_->Brain()->seats[keeper].choice.kind & kKindMask;
  Type('\r');
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  EXPECT_EQ(game_->Brain()->Game().kind & kKindMask, kept);
}

TEST_F(SchafkopfVoiceTest, TheContinueQuestionShownAgainKeepsItsAnswersSilentAndCanBeAnswered) {
  // The table opened again on a game at the continue question (as after
  // reopening a saved game): the answers stand in the bubbles, nobody says
  // them again, and the question can be answered at once.
  DealUntilContinueQuestion();
  if (HasFailure()) return;
  std::vector<std::string> bubbles;
  for (int s = 0; s < 4; ++s) bubbles.push_back(view_->seatBubble(s));
  OpenTable(true);
  voices_.clear();
  view_->SetPhase(ui::kPhaseDeclaring, true);
  Dispatch();
  EXPECT_EQ(view_->QuestionText(), "Kann es weitergehen?");
  for (int s = 0; s < 4; ++s) EXPECT_EQ(view_->seatBubble(s), bubbles[size_t(s)]) << s;
  EXPECT_TRUE(Spoken().empty()) << Spoken().front();
  ASSERT_TRUE(Active(ui::kItemSkRoundDone));
  Press(ui::kItemSkRoundDone);
  EXPECT_EQ(view_->phase(), ui::kPhasePlaying);
}

TEST_F(SchafkopfVoiceTest, TheAutomaticContinueClosesTheRoundAfterItsPause) {
  // The play question (another seat deals) and the continue question:
  // without the automatic continue the button waits; with it the round
  // moves on once more than pause x 5 - 20 ticks have passed.
  settings_.SetI16(Preferences::kAutoContinuePause, 20);
  const int delay = 20 * 5 - 20;
  auto roundStays = [&](int state) {
    return (view_->phase() == ui::kPhaseBidding || view_->phase() == ui::kPhaseDeclaring) &&
           game_->stateWord == state && Active(ui::kItemSkRoundDone);
  };
  int checked = 0;
  for (uint32_t seed = 1; seed < 40 && checked == 0; ++seed) {
    if (!DealSeed(seed)) continue;
    int dealer = 0;
    game_->GetDealer(dealer);
    if (dealer == 0) continue;
    Press(ui::kItemSkPass);
    ASSERT_TRUE(roundStays(kBidFirstPass)) << seed;
    settings_.SetI16(Preferences::kAutoContinue, 0);
    for (int32_t t : {1000, 1100, 5000}) view_->OnTimer(t, 0);
    EXPECT_TRUE(roundStays(kBidFirstPass)) << "the round moved on without the automatic continue";
    settings_.SetI16(Preferences::kAutoContinue, 1);
    view_->OnTimer(6000, 0);
    view_->OnTimer(6000 + delay, 0);
    EXPECT_TRUE(roundStays(kBidFirstPass)) << "the round moved on before its pause";
    view_->OnTimer(6000 + delay + 1, 0);
    Dispatch();
    EXPECT_FALSE(roundStays(kBidFirstPass));
    ++checked;
  }
  ASSERT_EQ(checked, 1) << "no deal in which another seat deals";
  settings_.SetI16(Preferences::kAutoContinue, 0);
  DealUntilContinueQuestion();
  if (HasFailure()) return;
  settings_.SetI16(Preferences::kAutoContinue, 1);
  view_->OnTimer(10000, 0);
  view_->OnTimer(10000 + delay, 0);
  EXPECT_TRUE(roundStays(kBidSeveral));
  view_->OnTimer(10000 + delay + 1, 0);
  Dispatch();
  EXPECT_EQ(view_->phase(), ui::kPhasePlaying);
}

}  // namespace
}  // namespace ui_test
