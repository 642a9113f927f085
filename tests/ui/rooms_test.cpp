// The money and the body of the rooms world: the stake of one game in
// every mode, the needs meter on the virtual clock, the restaurant's
// purchases, and the room dialogs driven headless through their templates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "dialog_test_support.h"
#include "ui_fixture.h"
#include "host/draw.h"
#include "host/text.h"
#include "league/counting.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "ui/rooms/needs_meter.h"
#include "ui/rooms/reception_panel.h"
#include "ui/rooms/room_dialogs.h"
#include "ui/rooms/stakes.h"
#include "ui/table_view.h"

namespace {

using dialog_test::DialogTest;
using dialog_test::Step;
using host::WindowId;
using platform::Preferences;
using ::testing::ElementsAre;

// Expected texts are written here as UTF-8 literals, while the dialogs, messages and restaurant
// tables hold Windows-1252, so a literal with umlauts has to pass through here before a byte
// comparison can match.
std::string Cp(std::string_view utf8) { return host::Utf8ToCp1252(utf8); }

// A table in a room whose stake may be paid per point.
class RoomTable : public ui::TableView {
 public:
  // Room and per-point switch are plain members, so a test can change them on view_ between two
  // calls without building a new table.
  int room = 2;
  bool perPoint = false;
  int GetRoom() override { return room; }
  bool IsStakePerPoint() override { return perPoint; }
};

// Base of the room tests. It wires the global contexts (room dialogs, reception hooks, table
// services, card catalogue) to this fixture's own records and unhooks them again in TearDown,
// because those globals outlive the fixture object.
class RoomsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    platform::RoomsMode = 1;
    LoadLibraries();
    // End rule 1 is one of the rules under which a normal game has a stake to show: the possible
    // win is twice the stake. Under end rule 3 the same calculation answers -2.
    settings_.SetI32(Preferences::kSeriesEnd, 1);
    // The currency name lives in the Schafkopf record whichever game is played. Amounts such as "
    // 100.00 Taler" in the dialogs and the notes about missing money are expected with this name.
    std::strcpy(reinterpret_cast<char*>(schafkopf_.data() + platform::SchafkopfRules::kCurrencyName), "Taler");
    ui::RoomDialogContext& rooms = ui::RoomDialogs();
    // The context is emptied before it is filled, so that a field not set below, such as gameKind,
    // starts from its default and not from an earlier test.
    rooms = ui::RoomDialogContext{};
    rooms.settings = &settings_;
    rooms.doppelkopfRules = doppelkopf_.data();
    rooms.schafkopfRules = schafkopf_.data();
    rooms.owner = main_;
    // The hook notes the clip number instead of showing a film, and clips_ then holds the order of
    // play. It captures this, so it may not stay installed after the fixture is gone.
    ui::Services().playMovie = [this](WindowId, int clip, int, int, int, int, int) {
      clips_.push_back(clip);
      return true;
    };
    view_.Init(nullptr, &settings_, main_, nullptr, false);
  }
  // The hooks go first because their lambdas point into this fixture. The base class is torn down
  // last, mirroring SetUp.
  void TearDown() override {
    ui::RoomDialogs() = ui::RoomDialogContext{};
    ui::ReceptionHooks() = ui::ReceptionServices{};
    ui::Services() = ui::TableServices{};
    platform::RoomsMode = 0;
    if (pictures_) {
      // The catalogue is a bare pointer into pictures_, so it is withdrawn before the set that
      // owns it is destroyed. The other order would leave the global pointing at freed memory.
      platform::SetCardDesignCatalog(nullptr);
      pictures_.reset();
    }
    DialogTest::TearDown();
  }
  // The picture library the build made (the meter's frame and the rooms'
  // pictures come from it).
  void LoadLibraries() {
    // The set is kept in a member and not in a local, since the catalogue handed out below must
    // stay valid for the whole test.
    pictures_ = std::make_unique<media::PictureSetWin>();
    pictures_->SetFolders({ui_test::DataDir(), {}, {}, {}});
    ASSERT_TRUE(pictures_->LoadDeckLibraries(&settings_));
    platform::SetCardDesignCatalog(pictures_->Catalog());
  }
  std::unique_ptr<media::PictureSetWin> pictures_;
  // Capital is split in two fields: whole tenths, and one further digit for the hundredths.
  // SetCapital(60, 1) is 6.01 and SetCapital(99989, 9) is 9998.99.
  void SetCapital(int32_t tenths, int16_t hundredths = 0) {
    settings_.SetI32(Preferences::kCapitalTenths, tenths);
    settings_.SetI16(Preferences::kCapitalHundredths, hundredths);
  }

  RoomTable view_;
  std::vector<int> clips_;
};

// ---- The stake of one game ---------------------------------------------------

struct StakeCase {
  // Label printed when the row fails. It has no part in the calculation.
  const char* what;
  // The play modes used by the rows: 1 normal, 2 league, 4 learning, 8 cup.
  int mode;
  int room;
  int32_t stake;
  // In a league the stake is multiplied by the number of opponents: 10 with 9 players gives 10 x 8
  // = 80, and with 2 players the factor is 1, which leaves the rounding rows easy to follow.
  int players;    // league
  // A cup pays stake x 3 x 2^(days - 1), of which the room grants a share. 100 over 3 days is 1200
  // in full: a quarter (300) in room 2, half (600) in room 5, two thirds (800) in rooms 7 and 8.
  int matchDays;  // cup
  int seriesEnd;  // normal mode
  // The soul multiplies the stake by five before the modifiers are applied: 80 becomes 400, and a
  // 10 % modifier then makes it 440.
  bool soul;
  // Bit i switches on the room's percentage number i. In room 8 the first three are 0 %, so 0x7 |
  // 0x8 adds just the 10 % of the fourth: 800 x 5 = 4000, then 4400.
  int bits;
  bool perPoint;
  // Fractions are dropped, even .5 and above: 25 plus 10 % is 27.5 and counts as 27. Modifiers
  // compound instead of adding up: 5 % and then 25 % on 100 give 105 and 131.25, so 131, where a
  // plain sum would give 130.
  int32_t expected;
};

class EffectiveStakes : public RoomsTest, public ::testing::WithParamInterface<StakeCase> {};

// Everything but the stake itself reaches EffectiveStake through the view and the settings record,
// so each row first writes the full set of inputs and no value of SetUp shows through.
TEST_P(EffectiveStakes, FollowModeRoomSoulAndModifiers) {
  const StakeCase c = GetParam();
  view_.room = c.room;
  view_.perPoint = c.perPoint;
  settings_.SetI16(Preferences::kPlayMode, int16_t(c.mode));
  settings_.SetI16(Preferences::kLeaguePlayers, int16_t(c.players));
  settings_.SetI32(Preferences::kMatchDays, c.matchDays);
  settings_.SetI32(Preferences::kSeriesEnd, c.seriesEnd);
  settings_.SetI16(ui::kSoulFlagOffset, c.soul ? 1 : 0);
  settings_.SetI16(ui::kModifierBitsOffset, int16_t(c.bits));
  const std::array<int16_t, 7> percents = ui::RoomModifierPercents(c.room);
  // The seven percentages lie one after another as 16-bit values, hence the step of two bytes.
  // They are taken from the row's room, so that a modifier bit meets the percentage that room
  // offers.
  for (int i = 0; i < 7; ++i) settings_.SetI16(ui::kModifierPercentsOffset + 2 * i, percents[size_t(i)]);
  EXPECT_EQ(view_.EffectiveStake(0, c.stake), c.expected) << c.what;
}

// Three results are no ordinary products. The capped cup would be 10000000 x 3 x 512 before the
// room's share and stops at 2147483637, ten below the largest 32-bit value. End rule 3 answers -2
// in spite of soul and modifier. Learning and per-point play answer 0, as no fixed sum is at stake
// for the game.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectiveStakes,
    ::testing::Values(
        StakeCase{"league of 9", 2, 2, 10, 9, 0, 1, false, 0, false, 80},
        StakeCase{"league with soul", 2, 2, 10, 9, 0, 1, true, 0, false, 400},
        StakeCase{"league, soul, 10 % discard", 2, 2, 10, 9, 0, 1, true, 0x1, false, 440},
        StakeCase{"an exact half goes down", 2, 2, 5, 2, 0, 1, false, 0x1, false, 5},
        StakeCase{"27.5 goes down", 2, 2, 25, 2, 0, 1, false, 0x1, false, 27},
        StakeCase{"55.2 goes down", 2, 2, 46, 2, 0, 1, false, 0x4, false, 55},
        StakeCase{"modifiers in turn", 2, 5, 100, 2, 0, 1, false, 0x1 | 0x10, false, 131},
        StakeCase{"cup room 2", 8, 2, 100, 0, 3, 1, false, 0, false, 300},
        StakeCase{"cup room 3", 8, 3, 10, 0, 3, 1, false, 0, false, 30},
        StakeCase{"cup room 7", 8, 7, 100, 0, 3, 1, false, 0, false, 800},
        StakeCase{"cup room 5", 8, 5, 100, 0, 3, 1, false, 0, false, 600},
        StakeCase{"cup room 8 with soul and house rules", 8, 8, 100, 0, 3, 1, true, 0x7 | 0x8, false, 4400},
        StakeCase{"cup capped", 8, 4, 10000000, 0, 10, 1, false, 0, false, 2147483637},
        StakeCase{"normal, end rule 1", 1, 4, 250, 0, 0, 1, false, 0, false, 500},
        StakeCase{"normal, end rule 8", 1, 4, 250, 0, 0, 8, false, 0, false, 500},
        StakeCase{"normal, end rule 3", 1, 4, 250, 0, 0, 3, true, 0x1, false, -2},
        StakeCase{"learning", 4, 1, 250, 0, 0, 1, true, 0x1, false, 0},
        StakeCase{"per point, league", 2, 6, 10, 9, 0, 1, true, 0x1, true, 0},
        StakeCase{"per point, normal", 1, 6, 10, 0, 0, 1, false, 0, true, 0}));

TEST_F(RoomsTest, RoomPercentagesAndFewestGames) {
  // The order of the percentages matters: the position is the bit number in the modifier field,
  // and the entrance dialog lists them from item 139 on.
  EXPECT_THAT(ui::RoomModifierPercents(3), ElementsAre(10, 10, 20, 25, 25, 25, 25));
  EXPECT_THAT(ui::RoomModifierPercents(6), ElementsAre(5, 5, 5, 15, 25, 25, 25));
  EXPECT_THAT(ui::RoomModifierPercents(8), ElementsAre(0, 0, 0, 10, 20, 20, 20));
  EXPECT_THAT(ui::RoomModifierPercents(1), ElementsAre(0, 0, 0, 0, 0, 0, 0));

  // A fixed-length series shorter than the room's minimum is raised with
  // note 760; a long one and another end rule stay.
  settings_.SetI32(Preferences::kSeriesEnd, 8);
  settings_.SetI32(Preferences::kSeriesGames, 4);
  // The third argument is the kind of game. With 0 the count in the settings is examined: 4 games
  // in room 7 become that room's minimum of 15.
  ui::EnforceRoomGameCount(settings_, 7, 0, doppelkopf_.data(), schafkopf_.data());
  EXPECT_EQ(settings_.I32(Preferences::kSeriesGames), 15);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0],
            Cp("Wir sind hier nicht beim Würfeln. Die eingestellte Spiele sind zu wenige. Ich stelle die Anzahl auf: 15"));
  // The 15 games from the step before already satisfy room 2, so nothing is raised. The rule
  // records may be null here because kind 0 does not need them.
  ui::EnforceRoomGameCount(settings_, 2, 0, nullptr, nullptr);
  EXPECT_EQ(settings_.I32(Preferences::kSeriesGames), 15);
  // End rule 4 does not end the series by a fixed number of games, so even a count of 1 is left
  // alone.
  settings_.SetI32(Preferences::kSeriesEnd, 4);
  settings_.SetI32(Preferences::kSeriesGames, 1);
  ui::EnforceRoomGameCount(settings_, 5, 0, nullptr, nullptr);
  EXPECT_EQ(settings_.I32(Preferences::kSeriesGames), 1);
  // The four-player games keep their own count.
  platform::DoppelkopfRules dk(doppelkopf_.data());
  // The view writes straight into the doppelkopf_ buffer, the same bytes that are passed to the
  // call below.
  dk.SetI32(platform::DoppelkopfRules::kEndRule, 8);
  dk.SetI32(platform::DoppelkopfRules::kGameCount, 5);
  // Kind 1 takes end rule and count from the Doppelkopf record: room 5 raises 5 games to 8 there.
  ui::EnforceRoomGameCount(settings_, 5, 1, doppelkopf_.data(), schafkopf_.data());
  EXPECT_EQ(dk.GameCount(), 8);
  // Two notes in all, one for each raised count. The two calls in between must therefore have been
  // silent.
  EXPECT_EQ(MessageTexts().size(), 2u);
}

TEST_F(RoomsTest, AStayStartsWithRandomValuesAndEndsWithoutDailyNeeds) {
  // A fixed seed makes the 50 draws repeatable, so a value outside its range fails in every run
  // and not just now and then.
  platform::SeedRandom(11);
  for (int run = 0; run < 50; ++run) {
    ui::RandomiseStayStart(settings_);
    EXPECT_GE(settings_.CapitalTenths(), 300);
    EXPECT_LT(settings_.CapitalTenths(), 500);
    // The hundredths digit is not random. Together with the tenths a stay starts with 30.01 to
    // 49.91.
    EXPECT_EQ(settings_.CapitalHundredths(), 1);
    EXPECT_GE(settings_.I16(Preferences::kDrinkLevel), 200);
    EXPECT_LT(settings_.I16(Preferences::kDrinkLevel), 300);
    EXPECT_GE(settings_.I16(Preferences::kFoodLevel), 2000);
    EXPECT_LT(settings_.I16(Preferences::kFoodLevel), 2600);
    EXPECT_GE(settings_.I16(Preferences::kDrinkPerDay), 2000);
    EXPECT_LT(settings_.I16(Preferences::kDrinkPerDay), 2600);
    EXPECT_GE(settings_.I16(Preferences::kFoodPerDay), 2000);
    EXPECT_LT(settings_.I16(Preferences::kFoodPerDay), 3000);
    EXPECT_TRUE(ui::StayRunning(settings_));
  }
  // A stay counts as running through its daily needs, and ending it clears them. That is why
  // StayRunning turns false while the capital may remain.
  ui::EndStay(&settings_);
  EXPECT_FALSE(ui::StayRunning(settings_));
}

TEST_F(RoomsTest, NumbersAndStakeTexts) {
  EXPECT_EQ(ui::GroupedNumber(0), "0");
  EXPECT_EQ(ui::GroupedNumber(999), "999");
  // Groups of three are counted from the right and parted by a blank. The blanks have to be taken
  // out again before such a text can be read as a number.
  EXPECT_EQ(ui::GroupedNumber(1000), "1 000");
  EXPECT_EQ(ui::GroupedNumber(20050), "20 050");
  EXPECT_EQ(ui::GroupedNumber(1234567), "1 234 567");
  EXPECT_EQ(ui::GroupedNumber(-2), "-2");
  EXPECT_EQ(ui::GroupedNumber(2147483647), "2 147 483 647");
  double v = 0;
  // The comma is accepted as the decimal sign, and blanks around the number are ignored. An empty
  // text or letters after the digits make the whole input invalid instead of yielding the part
  // that could be read.
  EXPECT_TRUE(ui::ParseStake("1,25", v));
  EXPECT_DOUBLE_EQ(v, 1.25);
  EXPECT_TRUE(ui::ParseStake(" 65 ", v));
  EXPECT_DOUBLE_EQ(v, 65);
  EXPECT_FALSE(ui::ParseStake("", v));
  EXPECT_FALSE(ui::ParseStake("12a", v));
  // Each limit belongs to the higher picture: 49999.99 still gives 1490, 50000.0 already 1491.
  // 9999 is the fare itself, the smallest sum with which the flight is shown.
  EXPECT_EQ(ui::ReturnFlightPicture(9999.0), 1490);
  EXPECT_EQ(ui::ReturnFlightPicture(49999.99), 1490);
  EXPECT_EQ(ui::ReturnFlightPicture(50000.0), 1491);
  EXPECT_EQ(ui::ReturnFlightPicture(300000.0), 1492);
  EXPECT_EQ(ui::ReturnFlightPicture(1000000.0), 1493);
  EXPECT_EQ(ui::ReturnFlightPicture(5000000.0), 1494);
}

// ---- Needs -------------------------------------------------------------------------

class NeedsTest : public RoomsTest {
 protected:
  void SetUp() override {
    RoomsTest::SetUp();
    // With animations on, a day has 2160000 ticks. The rates in the tests are chosen for it: 2160
    // a day is exactly 0.001 a tick.
    settings_.SetI16(Preferences::kAnimations, 1);
    ui::ReceptionHooks().showBodyAndSoulWarning = [this](int room, bool hungry) {
      warnings_.push_back({room, hungry});
      // The meter has to mark the warning as open before it calls the hook, since timer ticks can
      // come in while the dialog is up.
      EXPECT_TRUE(meter_.warningOpen());
    };
    ui::ReceptionHooks().showCemetery = [this](int cause) { cemeteries_.push_back(cause); };
  }
  // The values go into the settings first because Init takes the meter's levels from there.
  // Calling Start again in the same test gives the meter a fresh state.
  void Start(int16_t drink, int16_t food, int16_t drinkPerDay, int16_t foodPerDay) {
    settings_.SetI16(Preferences::kDrinkLevel, drink);
    settings_.SetI16(Preferences::kFoodLevel, food);
    settings_.SetI16(Preferences::kDrinkPerDay, drinkPerDay);
    settings_.SetI16(Preferences::kFoodPerDay, foodPerDay);
    meter_.Init(&settings_, main_);
  }
  // Runs one decay and returns whether a bar moved by at least a pixel. Inside this fixture the
  // name hides dialog_test::Step, the type of a script step.
  bool Step(int32_t now, int room) {
    bool changed = false;
    meter_.Decay(now, changed, room);
    return changed;
  }

  ui::NeedsMeter meter_;
  std::vector<std::pair<int, bool>> warnings_;
  std::vector<int> cemeteries_;
};

TEST_F(NeedsTest, LevelsRunDownWithTheTicksPlayed) {
  int writes = 0;
  // Replaces the saving of the settings file by a counter, which shows when the meter asks for a
  // write.
  ui::Services().writeSettings = [&writes] {
    ++writes;
    return true;
  };
  Start(1000, 3000, 2160, 4320);
  // 120 pixels stand for 3000 ml or 6000 kcal, so one pixel is 25 ml or 50 kcal. The pixel figures
  // in the tests below follow from this.
  ASSERT_EQ(meter_.BarHeight(), 120);
  EXPECT_FALSE(Step(5000, 2));  // the first tick only starts the clock
  EXPECT_DOUBLE_EQ(meter_.drink(), 1000.0);
  // 7400 - 5000 is exactly 2400 ticks and still too few. The clock is not moved by such a call, so
  // the next one counts from 5000 again.
  EXPECT_FALSE(Step(7400, 2));  // not more than 2400 ticks later
  EXPECT_DOUBLE_EQ(meter_.drink(), 1000.0);
  // 2401 ticks at 2160 ml a day of 2160000 ticks: 2.401 ml.
  EXPECT_TRUE(Step(7401, 2));  // the drink bar drops from 40 to 39 pixels
  EXPECT_DOUBLE_EQ(meter_.drink(), 1000.0 - 2.401);
  EXPECT_DOUBLE_EQ(meter_.food(), 3000.0 - 4.802);
  // The settings keep whole numbers and drop the fraction (997.599 becomes 997), while the meter
  // goes on with the exact value. Small steps are thus not lost to rounding.
  EXPECT_EQ(settings_.I16(Preferences::kDrinkLevel), 997);
  EXPECT_EQ(settings_.I16(Preferences::kFoodLevel), 2995);
  EXPECT_EQ(meter_.lastDecayTick(), 7401);
  EXPECT_EQ(writes, 1);  // the bar moved: the settings file is written
  // The next step counts from there; without animations a day is shorter.
  settings_.SetI16(Preferences::kAnimations, 0);
  // 15120 ticks now cost 21.6 ml at 2160 ml a day, so the day has 1512000 ticks, seven tenths of
  // the animated one.
  Step(7401 + 15120, 2);
  EXPECT_NEAR(meter_.drink(), 1000.0 - 2.401 - 21.6, 1e-9);
  EXPECT_TRUE(warnings_.empty());
  EXPECT_TRUE(cemeteries_.empty());
}

TEST_F(NeedsTest, ALowBarWarnsOncePerRoom) {
  // 0.001 ml a tick: 30 ml (1.2 pixels) a step of 30000 ticks.
  Start(200, 6000, 2160, 0);
  Step(1, 2);
  Step(30001, 2);   // 170 ml, 6.8 pixels
  Step(60001, 2);   // 140 ml, 5.6 pixels
  EXPECT_TRUE(warnings_.empty());
  // The warning limit lies between the 5.6 pixels of the step before and the 4.4 reached here.
  Step(90001, 2);   // 110 ml, 4.4 pixels: thirsty
  Step(120001, 2);  // 80 ml: the same room warns no more
  EXPECT_THAT(warnings_, ElementsAre(std::pair{2, false}));
  // The change of room makes the warning due again, although the bar has been low all along.
  Step(150001, 3);  // 50 ml in another room
  EXPECT_THAT(warnings_, ElementsAre(std::pair{2, false}, std::pair{3, false}));
  // warnedRoom holds the room of the latest warning, and the open mark has been taken back after
  // the hook returned.
  EXPECT_EQ(meter_.warnedRoom(), 3);
  EXPECT_FALSE(meter_.warningOpen());
  EXPECT_TRUE(cemeteries_.empty());
  EXPECT_FALSE(meter_.dead());
}

TEST_F(NeedsTest, TicksPassingWhileTheWarningShowsCountOnce) {
  Start(200, 6000, 2160, 0);  // 0.001 ml a tick
  // Takes the place of the recording hook from SetUp. The nested Step runs inside the outer Decay,
  // as a timer message would while a modal dialog is open.
  ui::ReceptionHooks().showBodyAndSoulWarning = [this](int, bool) {
    // The timer goes on while the warning is open.
    Step(100001, 2);
  };
  Step(1, 2);
  // The outer call counts up to tick 90001, the nested one on to 100001. If the outer call set the
  // clock back to its own tick after the warning, the next step would count 10000 ticks twice and
  // 70 ml would be left instead of 80.
  Step(90001, 2);  // 110 ml: the warning opens
  Step(120001, 2);
  EXPECT_NEAR(meter_.drink(), 200.0 - 120.0, 1e-9);
}

TEST_F(NeedsTest, HungerIsTheFoodBarRunningLow) {
  // No drink need and a full drink bar, so just the food bar can fall.
  Start(3000, 300, 0, 21600);  // 0.01 kcal a tick
  Step(1, 4);
  Step(6001, 4);  // 240 kcal: 4.8 pixels
  EXPECT_THAT(warnings_, ElementsAre(std::pair{4, true}));
}

TEST_F(NeedsTest, DeathComesAtSevenTenthsAndOnlyOnce) {
  // 0.0001 ml a tick: 0.25 ml in 2500 ticks, exact in binary.
  Start(1, 6000, 216, 0);
  settings_.SetI32(Preferences::kCapitalTenths, 500);
  Step(1, 2);
  // 0.75 and 0.5 lie on either side of the limit of 0.7, so the first step must leave the player
  // alive and the second must not.
  Step(2501, 2);
  EXPECT_DOUBLE_EQ(meter_.drink(), 0.75);
  EXPECT_FALSE(meter_.dead());
  EXPECT_TRUE(cemeteries_.empty());
  Step(5001, 2);
  EXPECT_DOUBLE_EQ(meter_.drink(), 0.5);
  EXPECT_TRUE(meter_.dead());
  EXPECT_TRUE(meter_.deathHandled());
  EXPECT_THAT(cemeteries_, ElementsAre(ui::kCauseStarved));
  // Further ticks, even in another room, must not open the cemetery again.
  Step(7501, 2);
  Step(10001, 3);
  EXPECT_THAT(cemeteries_, ElementsAre(ui::kCauseStarved));
  // The stay is over: the daily needs are gone, the capital stays.
  EXPECT_FALSE(ui::StayRunning(settings_));
  EXPECT_EQ(settings_.CapitalTenths(), 500);
}

TEST_F(NeedsTest, BuyingCostsTheTenthsOfThePriceAndFillsUpToTheCaps) {
  Start(2800, 5900, 2000, 2000);
  SetCapital(20, 5);
  // Exactly the price: the tenths are spent, the hundredths digit stays.
  EXPECT_TRUE(meter_.Buy(200, 500, 335));
  EXPECT_EQ(settings_.CapitalTenths(), 0);
  EXPECT_EQ(settings_.CapitalHundredths(), 5);
  EXPECT_DOUBLE_EQ(meter_.drink(), 3000.0);
  EXPECT_DOUBLE_EQ(meter_.food(), 6000.0);
  EXPECT_EQ(settings_.I16(Preferences::kDrinkLevel), 3000);
  EXPECT_EQ(settings_.I16(Preferences::kFoodLevel), 6000);
  // One tenth short: nothing changes.
  Start(100, 100, 2000, 2000);
  SetCapital(19, 9);
  // The whole record is compared, so a refused purchase that changed a level, the capital or
  // anything else in it would be noticed.
  const std::vector<uint8_t> before = SettingsBytes();
  EXPECT_FALSE(meter_.Buy(200, 500, 335));
  EXPECT_EQ(SettingsBytes(), before);
  EXPECT_DOUBLE_EQ(meter_.drink(), 100.0);
}

TEST_F(NeedsTest, TheBarsAreDrawnInTheirColours) {
  Start(3000, 600, 0, 0);  // drink full (blue), food at 12 pixels (red)
  // The height of 134 leaves room for the 120 pixel bars above a foot of 7 pixels, from which base
  // is worked out below.
  const host::Rect area = host::Rect::FromSize(100, 100, 25, 134);
  meter_.DrawBars(area);
  const QImage image = host::RenderWindow(main_);
  // Qt returns the pixel with its alpha byte on top. The mask leaves red, green and blue, the form
  // the meter's colours are compared in.
  auto colour = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
  const int base = area.bottom - 7;
  EXPECT_EQ(colour(area.left + 16, base - 1), ui::NeedsMeter::kBlue.Rgb());
  EXPECT_EQ(colour(area.left + 16, base - 119), ui::NeedsMeter::kBlue.Rgb());
  EXPECT_EQ(colour(area.left + 8, base - 1), ui::NeedsMeter::kRed.Rgb());
  EXPECT_EQ(colour(area.left + 8, base - 12), ui::NeedsMeter::kRed.Rgb());
  // 600 kcal are 12 pixels, so the rows base - 1 to base - 12 are red and the row above them is
  // not.
  EXPECT_NE(colour(area.left + 8, base - 13), ui::NeedsMeter::kRed.Rgb());
  Start(3000, 1500, 0, 0);  // 30 pixels: green again
  meter_.DrawBars(area);
  // The image taken earlier is a snapshot, so the window has to be rendered again after each
  // DrawBars.
  EXPECT_EQ(host::RenderWindow(main_).pixel(area.left + 8, base - 1) & 0xFFFFFF, ui::NeedsMeter::kGreen.Rgb());
  Start(3000, 1000, 0, 0);  // 20 pixels: orange
  meter_.DrawBars(area);
  EXPECT_EQ(host::RenderWindow(main_).pixel(area.left + 8, base - 1) & 0xFFFFFF, ui::NeedsMeter::kOrange.Rgb());
}

TEST_F(RoomsTest, TheRestaurantNamesBecomeWindows1252) {
  ui::ConvertRestaurantNames();
  // Row 0 of both lists stands for no choice. Entries are addressed by their position, which is
  // also the row number in the restaurant dialog.
  EXPECT_STREQ(ui::RestaurantDrinks()[0].name, "***");
  EXPECT_STREQ(ui::RestaurantMeals()[0].name, "***");
  EXPECT_EQ(std::string(ui::RestaurantDrinks()[22].name), Cp("Vitaminstoß"));
  EXPECT_EQ(std::string(ui::RestaurantMeals()[8].name), Cp("2 Käsebrötchen"));
  EXPECT_EQ(std::string(ui::RestaurantMeals()[45].name), Cp("Bauernfrühstück"));
  EXPECT_EQ(ui::RestaurantMeals()[48].priceCents, 500);
  EXPECT_EQ(ui::RestaurantDrinks()[18].ml, 1000);
  EXPECT_EQ(std::string(ui::RestaurantDrinks()[17].recipe), "");
  EXPECT_NE(std::string(ui::RestaurantDrinks()[25].recipe), "");
  // A writable array, because the conversion replaces the characters in place. The plain x at the
  // end shows that ASCII passes through unchanged.
  char text[] = "\x80\x85\x86\x8A\x9A\x9F\xA7x";
  ui::ConvertMacRomanText(text);
  EXPECT_EQ(std::string(text), Cp("ÄÖÜäöüßx"));
}

// ---- Dialogs -----------------------------------------------------------------------

TEST_F(RoomsTest, TheEntranceOfAnAffordableRoomTakesTheStake) {
  SetCapital(1000);  // 100.00
  settings_.SetI32(Preferences::kSeriesEnd, 1);
  // The boxes 127, 129 and 128 choose normal play, league and cup, and 161 is the soul. Room 2
  // offers normal play alone, so item 132 for the number of games is hidden too.
  Script({Look([](WindowId d) {
            EXPECT_EQ(host::GetItemCheck(d, 127), 1);
            EXPECT_FALSE(host::IsItemEnabled(d, 129));
            EXPECT_FALSE(host::IsItemEnabled(d, 128));
            EXPECT_FALSE(host::IsItemEnabled(d, 161));
            EXPECT_FALSE(host::IsItemVisible(d, 132));
            EXPECT_EQ(host::GetItemText(d, 139), "10 %");
            EXPECT_EQ(host::GetItemText(d, 146), "25 %");
            EXPECT_EQ(host::GetItemText(d, 123), "30");
            EXPECT_EQ(host::GetItemText(d, 125), "100");
            // The stake offered is the middle of the room's range, (30 + 100) / 2 = 65. The
            // possible win in item 155 is twice that, 130. Box 138 adds 10 % (143), and a typed 80
            // gives 160 and with the 10 % 176.
            EXPECT_EQ(host::GetItemText(d, 136), "65");
            EXPECT_EQ(host::GetItemText(d, 160), "(Gewinn)");
            EXPECT_EQ(host::GetItemText(d, 155), "130");
            EXPECT_EQ(host::GetItemText(d, 121), "  100.00 Taler");
          }),
          Snapshot("ui_room_entrance.png"), Click(138),
          Look([](WindowId d) { EXPECT_EQ(host::GetItemText(d, 155), "143"); }), Type(136, "80"),
          Look([](WindowId d) { EXPECT_EQ(host::GetItemText(d, 155), "176"); }), Click(1)});
  // The dialog returns 1 for entering, 0 for going back and -1 when the visit ends in the
  // cemetery.
  EXPECT_EQ(ui::ShowEntranceDialog(2, &view_), 1);
  // The stake is stored in hundredths, so 80 becomes 8000.
  EXPECT_EQ(settings_.I32(Preferences::kStakePerPoint), 8000);
  // A modifier is recorded twice: as a bit for the stake and as the rule that is played by. Both
  // have to agree.
  EXPECT_EQ(settings_.I16(ui::kModifierBitsOffset), ui::kModDiscardedLost);
  EXPECT_EQ(settings_.I16(Preferences::kDiscardedLost), 1);
  EXPECT_EQ(settings_.PlayMode(), ui::kModeNormal);
}

TEST_F(RoomsTest, AStakeAboveTheCapitalIsCutToIt) {
  SetCapital(505);  // 50.50 in a room of 30 - 100
  // 99 is within the room's range but above the capital. It is lowered without a note and the
  // entry still succeeds.
  Script({Type(136, "99"), Click(1)});
  EXPECT_EQ(ui::ShowEntranceDialog(2, &view_), 1);
  EXPECT_EQ(settings_.I32(Preferences::kStakePerPoint), 5050);
}

TEST_F(RoomsTest, AStakeOutsideTheRangeKeepsTheDialogOpen) {
  SetCapital(100000);
  Script({Type(136, "29"), Click(1), Type(136, "abc"), Click(1), Click(2)});
  EXPECT_EQ(ui::ShowEntranceDialog(2, &view_), 0);
  // All five steps ran, so the dialog was still open after each refusal. Otherwise the later steps
  // would have found nothing to act on.
  EXPECT_EQ(stepsDone(), 5u);
  const std::string refused =
      Cp("Ihr Einsatz liegt nicht in dem erlaubten Rahmen. Er muß in dem obigen Rahmen liegen.");
  EXPECT_THAT(MessageTexts(), ElementsAre(refused, refused));
}

// Room 5 opens with a league and stakes of 500 to 2500 per game won.
TEST_F(RoomsTest, TheEntranceAnswersEveryFieldThatIsNoNumberInItsRange) {
  SetCapital(100000);
  // The texts are compared byte for byte, including the two blanks in the league's message.
  const std::string pairing = Cp("Es dürfen maximal 1000 Runden (mindestens 4) gespielt werden!");
  const std::string league = Cp("Bei einer Liga dürfen maximal 50 Personen  (mindestens 4) mitspielen!");
  const std::string stake =
      Cp("Ihr Einsatz liegt nicht in dem erlaubten Rahmen. Er muß in dem obigen Rahmen liegen.");
  struct Case {
    const char* games;
    const char* players;
    const char* stake;
    std::string message;  // empty: accepted
  };
  // The odd inputs each aim at one way of reading numbers: 65536 would become 0 if cut to 16 bits,
  // 1e999 exceeds a double, and nan makes every comparison false and could slip past a plain range
  // check.
  const Case cases[] = {
      {" 10 ", " 12 ", " 600 ", ""},     {"zehn", "12", "600", pairing},   {"", "12", "600", pairing},
      {"10", "12 Leute", "600", league}, {"10", "-5", "600", league},      {"10", "65536", "600", league},
      {"10", "12", "", stake},           {"10", "12", "inf", stake},       {"10", "12", "nan", stake},
      {"10", "12", "1e999", stake},      {"10", "12", "600 Taler", stake},
  };
  for (const Case& c : cases) {
    // The recorded messages are cleared for each case, because otherwise the notes of earlier
    // cases would still be in the list.
    backend_->ClearRecordings();
    // 7 and 5 are values that no case types, so they show whether the dialog has written its
    // fields.
    settings_.SetI32(Preferences::kStakePerPoint, 7);
    settings_.SetI16(Preferences::kGamesPerPairing, 5);
    const bool accepted = c.message.empty();
    std::vector<Step> steps = {Type(132, c.games), Type(134, c.players), Type(136, c.stake), Click(1)};
    // A refusal leaves the dialog open, and the script needs one more click to close it.
    if (!accepted) steps.push_back(Click(2));
    Script(steps);
    EXPECT_EQ(ui::ShowEntranceDialog(5, &view_), accepted ? 1 : 0) << c.games << "/" << c.players << "/" << c.stake;
    if (accepted) {
      EXPECT_TRUE(MessageTexts().empty());
      EXPECT_EQ(settings_.I16(Preferences::kGamesPerPairing), 10);
      EXPECT_EQ(settings_.I16(Preferences::kLeaguePlayers), 12);
      EXPECT_EQ(settings_.I32(Preferences::kStakePerPoint), 60000);
    } else {
      EXPECT_THAT(MessageTexts(), ElementsAre(c.message)) << c.games << "/" << c.players << "/" << c.stake;
      EXPECT_EQ(settings_.I32(Preferences::kStakePerPoint), 7);
      // The series is taken before the stake is looked at.
      if (c.message != stake) {
        // Checked for the refusals of games and players alone: when the stake is refused, the
        // number of games has already been stored.
        EXPECT_EQ(settings_.I16(Preferences::kGamesPerPairing), 5);
      }
    }
  }
}

TEST_F(RoomsTest, APerPointStakeStartsInTheMiddleOfItsRange) {
  SetCapital(100000);
  view_.perPoint = true;
  Script({Look([](WindowId d) {
            EXPECT_EQ(host::GetItemText(d, 123), "    0.50");
            EXPECT_EQ(host::GetItemText(d, 125), "    2.00");
            // The middle of 0.50 and 2.00. Per-point play has no fixed win, so the field for it
            // shows 0, the value EffectiveStake gives.
            EXPECT_EQ(host::GetItemText(d, 136), "1.25");
            EXPECT_EQ(host::GetItemText(d, 160), "(pro Punkt)");
            EXPECT_EQ(host::GetItemText(d, 155), "0");
            EXPECT_TRUE(host::IsItemEnabled(d, 161));
          }),
          Type(132, "10"), Type(134, "6"), Type(136, "1,5"), Click(1)});
  EXPECT_EQ(ui::ShowEntranceDialog(5, &view_), 1);
  // The typed 1,5 is read with its comma and stored as 150 hundredths.
  EXPECT_EQ(settings_.I32(Preferences::kStakePerPoint), 150);
}

TEST_F(RoomsTest, TheSizeOfALeagueOrACupIsChecked) {
  SetCapital(100000);
  const std::string pairing = Cp("Es dürfen maximal 1000 Runden (mindestens 4) gespielt werden!");
  const std::string league = Cp("Bei einer Liga dürfen maximal 50 Personen  (mindestens 4) mitspielen!");
  const std::string cup = Cp("Beim Pokalspiel gibt es mindestens 2 und maximal 10 Spieltage!");
  // Room 5 opens with the league.
  settings_.SetI32(Preferences::kMatchDays, 28);
  Script({Look([](WindowId d) {
            EXPECT_EQ(host::GetItemCheck(d, 129), 1);
            EXPECT_EQ(host::GetItemText(d, 133), "Spieler:");
          }),
          Type(132, "1001"), Click(1), Type(132, "3"), Click(1), Type(132, "1000"), Type(134, "51"), Click(1),
          Type(134, "50"), Click(1)});
  EXPECT_EQ(ui::ShowEntranceDialog(5, &view_), 1);
  // 1001 and 3 fall just outside the 4 to 1000 games and are refused one after the other. With
  // 1000 in place the 51 players are refused next, and 50 are accepted.
  EXPECT_THAT(MessageTexts(), ElementsAre(pairing, pairing, league));
  EXPECT_EQ(settings_.I16(Preferences::kLeaguePlayers), 50);
  EXPECT_EQ(settings_.I16(Preferences::kGamesPerPairing), 1000);
  EXPECT_EQ(settings_.PlayMode(), ui::kModeLeague);

  // Room 7 opens with the cup, the soul and its forced modifiers.
  Script({Look([](WindowId d) {
            EXPECT_EQ(host::GetItemCheck(d, 128), 1);
            EXPECT_EQ(host::GetItemCheck(d, 161), 1);
            for (int id : {138, 140, 142}) {
              // The room forces these three boxes: they are ticked and cannot be changed. They are
              // the first three modifiers, which gives the stored bits 0x7.
              EXPECT_EQ(host::GetItemCheck(d, id), 1) << id;
              EXPECT_FALSE(host::IsItemEnabled(d, id)) << id;
            }
            EXPECT_EQ(host::GetItemCheck(d, 144), 0);
            EXPECT_EQ(host::GetItemText(d, 133), "Spieltage:");
            // The 28 match days the settings start with are more than a cup
            // may have: the field offers the most it may.
            EXPECT_EQ(host::GetItemText(d, 134), "10");
          }),
          Type(132, "10"), Type(134, "11"), Click(1), Type(134, "10"), Click(1)});
  EXPECT_EQ(ui::ShowEntranceDialog(7, &view_), 1);
  // The recordings were not cleared in between, so the three notes from room 5 come first and the
  // cup's note is the only new one.
  EXPECT_THAT(MessageTexts(), ElementsAre(pairing, pairing, league, cup));
  EXPECT_EQ(settings_.I32(Preferences::kMatchDays), 10);
  // A cup works out its field from the match days: 3 x 2^9 = 1536 players for 10 days.
  EXPECT_EQ(settings_.I16(Preferences::kLeaguePlayers), 1536);
  EXPECT_EQ(settings_.PlayMode(), ui::kModeCup);
  EXPECT_EQ(settings_.I16(ui::kSoulFlagOffset), 1);
  EXPECT_EQ(settings_.I16(ui::kModifierBitsOffset), 0x7);
}

// A cup halves its field every round down to one final table: of three
// in Skat, of four in Doppelkopf and Schafkopf.
TEST_F(RoomsTest, TheRoundsOfACupSizeItForTheTablesOfItsGame) {
  SetCapital(100000);
  struct Case {
    int gameKind;
    int players;
  };
  // Three match days mean two halvings before the final: 3 x 2 x 2 = 12 players in Skat and 4 x 2
  // x 2 = 16 in the two games with four at a table.
  for (const Case& c : {Case{0, 12}, Case{1, 16}, Case{2, 16}}) {
    SCOPED_TRACE(c.gameKind);
    ui::RoomDialogs().gameKind = c.gameKind;
    Script({Look([](WindowId d) { EXPECT_EQ(host::GetItemCheck(d, 128), 1) << "the cup"; }), Type(132, "10"),
            Type(134, "3"), Click(1)});
    EXPECT_EQ(ui::ShowEntranceDialog(7, &view_), 1);
    EXPECT_EQ(settings_.I32(Preferences::kMatchDays), 3);
    EXPECT_EQ(settings_.I16(Preferences::kLeaguePlayers), c.players);
    EXPECT_EQ(settings_.PlayMode(), ui::kModeCup);
  }
}

// A league's match days are counted over the tables of its game: triples
// in Skat, four-player combinations in Doppelkopf and Schafkopf. A stored
// size beyond what the game's league takes is offered at its largest.
TEST_F(RoomsTest, TheMatchDaysOfALeagueFollowTheTablesOfItsGame) {
  SetCapital(100000);
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    ui::RoomDialogs().gameKind = kind;
    // Set anew on every pass, as the pass before stored 8. A size of 40 is allowed in Skat but
    // above the limit of the four-player games, which must offer their own maximum.
    settings_.SetI16(Preferences::kLeaguePlayers, 40);
    const std::string offered = kind == 0 ? "40" : std::to_string(league::kLargestFourSeatLeague);
    Script({Look([&](WindowId d) {
              EXPECT_EQ(host::GetItemCheck(d, 129), 1) << "the league";
              EXPECT_EQ(host::GetItemText(d, 134), offered);
            }),
            Type(132, "10"), Type(134, "8"), Click(1)});
    EXPECT_EQ(ui::ShowEntranceDialog(5, &view_), 1);
    int pairings = 0;
    // The expected days come from the league's own counting functions, so this checks that the
    // dialog picks the right one for the kind of game. The pairings are not looked at.
    const int days = kind == 0 ? league::CountMatchDays(8, pairings) : league::FourPlayerMatchDays(8, pairings);
    EXPECT_EQ(settings_.I16(Preferences::kLeaguePlayers), 8);
    EXPECT_EQ(settings_.I32(Preferences::kMatchDays), days);
  }
}

// A league at tables of four takes at most 31 players: the pairings of a
// larger one do not fit their count. Skat keeps its 50.
TEST_F(RoomsTest, AFourSeatLeagueIsRefusedAboveItsLargestSize) {
  SetCapital(100000);
  const std::string tooLarge =
      Cp("Bei einer Liga im Doppelkopf oder Schafkopf dürfen maximal 31 Personen (mindestens 4) mitspielen!");
  struct Case {
    int gameKind;
    const char* players;
    bool accepted;
  };
  // The sizes lie on both sides of the four-seat limit (31 and 32) and at the lowest size. The 50
  // is refused for kind 2 but accepted for kind 0.
  for (const Case& c : {Case{1, "31", true}, Case{1, "32", false}, Case{2, "50", false}, Case{2, "4", true},
                        Case{0, "50", true}}) {
    SCOPED_TRACE(std::to_string(c.gameKind) + "/" + c.players);
    backend_->ClearRecordings();
    // 8 is not typed in any case, so it must still be there after a refusal.
    settings_.SetI16(Preferences::kLeaguePlayers, 8);
    ui::RoomDialogs().gameKind = c.gameKind;
    std::vector<Step> steps = {Type(132, "10"), Type(134, c.players), Click(1)};
    if (!c.accepted) steps.push_back(Click(2));
    Script(steps);
    EXPECT_EQ(ui::ShowEntranceDialog(5, &view_), c.accepted ? 1 : 0);
    if (c.accepted) {
      EXPECT_TRUE(MessageTexts().empty());
      EXPECT_EQ(settings_.I16(Preferences::kLeaguePlayers), std::atoi(c.players));
    } else {
      EXPECT_THAT(MessageTexts(), ElementsAre(tooLarge));
      EXPECT_EQ(settings_.I16(Preferences::kLeaguePlayers), 8);
    }
  }
}

TEST_F(RoomsTest, ThePossibleWinOfACupShowsItsThousands) {
  // 100000.00, enough that the stake of 30000 is not cut down to the capital.
  SetCapital(1000000);
  // Room 8: cup, soul and four modifiers; 10 match days.
  Script({Type(132, "10"), Type(134, "10"), Type(136, "30000"),
          Look([](WindowId d) {
            // 30000 x 3 x 512 = 46 080 000, less a third: 30 720 000;
            // soul x 5 and 10 % for the house rules: 168 960 000.
            EXPECT_EQ(host::GetItemText(d, 155), "168 960 000");
            // Room 8 forces the fourth modifier as well, and this one brings the 10 % in the sum
            // above.
            EXPECT_EQ(host::GetItemCheck(d, 144), 1);
            EXPECT_FALSE(host::IsItemEnabled(d, 144));
          }),
          Click(2)});
  EXPECT_EQ(ui::ShowEntranceDialog(8, &view_), 0);
}

// The possible win follows the size typed for the league or cup, but the
// settings take the size only at "Eintritt": "Zurück" leaves them as they
// were.
TEST_F(RoomsTest, TheTypedSeriesSizeMovesThePossibleWinButZurueckKeepsTheStoredSize) {
  SetCapital(1000000);
  struct Case {
    int room;  // 5 opens with the league, 7 with the cup
    const char* smaller;
    const char* larger;
  };
  for (const Case& c : {Case{5, "5", "20"}, Case{7, "2", "6"}}) {
    SCOPED_TRACE(c.room);
    // The stored sizes 9 and 4 differ from every size typed here, so a premature write would show
    // at the end.
    settings_.SetI16(Preferences::kLeaguePlayers, 9);
    settings_.SetI32(Preferences::kMatchDays, 4);
    std::string small, large;
    // The texts are read while the dialog is running and compared after it has closed. The local
    // strings may be captured by reference because ShowEntranceDialog plays the script before it
    // returns.
    Script({Type(132, "10"), Type(134, c.smaller),
            Look([&](WindowId d) { small = host::GetItemText(d, 155); }), Type(134, c.larger),
            Look([&](WindowId d) { large = host::GetItemText(d, 155); }), Click(2)});
    EXPECT_EQ(ui::ShowEntranceDialog(c.room, &view_), 0);
    // The win is grouped in thousands, and the blanks must go first, since std::stol would stop at
    // the first of them.
    auto number = [](std::string text) {
      text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
      return std::stol(text);
    };
    EXPECT_GT(number(small), 0);
    // More opponents or more rounds must raise the win: a league's factor goes from 4 to 19, a
    // cup's field from 6 to 96 players.
    EXPECT_GT(number(large), number(small)) << small << " / " << large;
    EXPECT_EQ(settings_.I16(Preferences::kLeaguePlayers), 9);
    EXPECT_EQ(settings_.I32(Preferences::kMatchDays), 4);
  }
}

// A room looked into and left with "Zurück" changes no setting: not the
// mode its boxes preset or the person ticked, nor the series end, the soul,
// the modifiers or the rules they switch on.
TEST_F(RoomsTest, ZurueckLeavesModeSeriesEndAndRulesAsTheyWere) {
  SetCapital(1000000);
  struct Case {
    int room;
    std::vector<int> clicks;  // before "Zurück"
  };
  // The cases combine a room's own presets with further clicks. Room 7 needs none, because opening
  // it already ticks cup, soul and modifiers.
  for (const Case& c : {Case{4, {129, 138, 144}}, Case{4, {128}}, Case{5, {161, 140}}, Case{7, {}},
                        Case{8, {127}}}) {
    SCOPED_TRACE(c.room);
    // The starting values are written again for every case, so that a setting changed in one case
    // cannot carry over into the next. End rule 8 differs from the 1 that SetUp stores.
    settings_.SetI16(Preferences::kPlayMode, ui::kModeNormal);
    settings_.SetI32(Preferences::kSeriesEnd, 8);
    settings_.SetI16(ui::kSoulFlagOffset, 0);
    settings_.SetI16(ui::kModifierBitsOffset, 0);
    settings_.SetI16(Preferences::kDiscardedLost, 0);
    settings_.SetI32(Preferences::kPerformanceRating, 0);
    std::vector<Step> steps;
    for (int id : c.clicks) steps.push_back(Click(id));
    steps.push_back(Click(2));
    Script(steps);
    EXPECT_EQ(ui::ShowEntranceDialog(c.room, &view_), 0);
    EXPECT_EQ(settings_.PlayMode(), ui::kModeNormal);
    EXPECT_EQ(settings_.I32(Preferences::kSeriesEnd), 8);
    EXPECT_EQ(settings_.I16(ui::kSoulFlagOffset), 0);
    EXPECT_EQ(settings_.I16(ui::kModifierBitsOffset), 0);
    EXPECT_EQ(settings_.I16(Preferences::kDiscardedLost), 0);
    EXPECT_EQ(settings_.I32(Preferences::kPerformanceRating), 0);
  }
}

TEST_F(RoomsTest, WithoutMoneyTheThirdEntranceEndsInTheCemetery) {
  SetCapital(200);  // 20.00 for a room of at least 30
  Script({Click(1),
          Look([this](WindowId) { EXPECT_THAT(clips_, ElementsAre(49)); }), Snapshot("ui_room_entrance_refused.png"),
          Click(1), Click(1)});
  // Two refusals play clip 49 each and keep the dialog open. The third attempt plays 48 and ends
  // the visit with -1, and the capital is not touched.
  EXPECT_EQ(ui::ShowEntranceDialog(2, &view_), -1);
  EXPECT_THAT(clips_, ElementsAre(49, 49, 48));
  EXPECT_EQ(settings_.CapitalTenths(), 200);
}

// The doorman shakes his head, and later hits out, over his own picture at
// the dialog's top right: inside the dialog, on a drawn picture, and clear of
// every control.
TEST_F(RoomsTest, TheDoormansClipsPlayOverHisPictureAndClearOfTheControls) {
  struct Played {
    int clip;
    host::Rect area;
  };
  std::vector<Played> played;
  // With this hook installed the clip comes with a rectangle of the dialog. The older playMovie
  // hook must then stay unused, which the empty clips_ proves at the end.
  ui::Services().playMovieOver = [&](WindowId, int clip, const host::Rect& area) {
    played.push_back({clip, area});
    return true;
  };
  // Used both from within the first look and as a step of its own. It examines the latest clip, so
  // the same check serves each time one has been played.
  auto clearOfTheControls = [&](WindowId d) {
    ASSERT_FALSE(played.empty());
    const host::Rect area = played.back().area;
    const host::Rect client = host::GetClientRect(d);
    EXPECT_TRUE(area.left >= client.left && area.top >= client.top && area.right <= client.right &&
                area.bottom <= client.bottom);
    for (WindowId item : host::GetChildren(d)) {
      // Hidden items still have a rectangle, but nothing of them can be covered.
      if (!host::IsShown(item)) continue;
      const host::Point o = host::ClientToScreen(item, {0, 0});
      const host::Point base = host::ClientToScreen(d, {0, 0});
      // Item and dialog each have their own origin. Taking the difference of their screen
      // positions moves the item's rectangle into the dialog's coordinates, in which the clip's
      // area is given.
      const host::Rect r = host::GetClientRect(item).Offset(o.x - base.x, o.y - base.y);
      // The comparisons are strict, so a clip that merely touches the edge of a control does not
      // count as covering it.
      const bool overlaps = r.left < area.right && area.left < r.right && r.top < area.bottom && area.top < r.bottom;
      EXPECT_FALSE(overlaps) << "clip " << played.back().clip << " over item " << host::GetItemId(item);
    }
  };
  SetCapital(200);  // 20.00 for a room of at least 30
  Script({Click(1), Look([&](WindowId d) {
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].clip, 49);
            clearOfTheControls(d);
            // A picture lies there, not the bare dialog.
            const QImage image = host::RenderWindow(d);
            const host::Rect a = played[0].area;
            // One pixel just inside the area serves as reference. A bare dialog background would
            // be one even colour, while a drawn picture gives many samples in the grid of four
            // pixels that differ from it.
            const QRgb first = image.pixel(a.left + 1, a.top + 1);
            int differing = 0;
            for (int y = a.top; y < a.bottom; y += 4)
              for (int x = a.left; x < a.right; x += 4) differing += image.pixel(x, y) != first;
            EXPECT_GT(differing, 20);
          }),
          Click(1), Look(clearOfTheControls), Click(1)});
  EXPECT_EQ(ui::ShowEntranceDialog(2, &view_), -1);
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[1].clip, 49);
  EXPECT_EQ(played[2].clip, 48);
  // The blow is played over the same picture as the shaking of the head, so both clips get the
  // same rectangle.
  EXPECT_EQ(played[2].area, played[0].area);
  EXPECT_TRUE(clips_.empty()) << "a clip went to its fixed place";
}

TEST_F(RoomsTest, TheCemeteryPlaysTheClipOfEachCause) {
  for (int cause : {1, 2, 3, 4, 5}) {
    clips_.clear();
    Script({Snapshot("ui_room_cemetery_" + std::to_string(cause) + ".png"), Click(1)});
    ui::ShowCemetery(cause);
    EXPECT_EQ(stepsDone(), 2u);
    // This compares the clip played with the function's answer. The fixed numbers after the loop
    // pin that function down: 49 plus the cause.
    EXPECT_THAT(clips_, ElementsAre(ui::CemeteryClip(cause))) << cause;
  }
  EXPECT_EQ(ui::CemeteryClip(1), 50);
  EXPECT_EQ(ui::CemeteryClip(2), 51);
  EXPECT_EQ(ui::CemeteryClip(3), 52);
  EXPECT_EQ(ui::CemeteryClip(4), 53);
  EXPECT_EQ(ui::CemeteryClip(5), 54);
}

TEST_F(RoomsTest, BodyAndSoulWarnsOnlyInTheGentleRooms) {
  Script({Look([](WindowId d) { EXPECT_EQ(host::GetItemText(d, 200), "Sie haben Hunger !"); }),
          Snapshot("ui_room_body_and_soul.png"), Click(1)});
  ui::ShowBodyAndSoulWarning(2, true);
  EXPECT_EQ(stepsDone(), 3u);
  Script({Look([](WindowId d) { EXPECT_EQ(host::GetItemText(d, 200), "Sie haben Durst !"); }), Click(2)});
  ui::ShowBodyAndSoulWarning(0, false);
  EXPECT_EQ(stepsDone(), 2u);
  // In these rooms no dialog opens at all, so the scripted click is never used and no step is
  // counted.
  for (int room : {5, 6, 7, 8}) {
    Script({Click(1)});
    ui::ShowBodyAndSoulWarning(room, true);
    EXPECT_EQ(stepsDone(), 0u) << room;
  }
}

TEST_F(RoomsTest, TheRestaurantSellsWhatTheCapitalCanPay) {
  ui::ConvertRestaurantNames();
  settings_.SetI16(Preferences::kDrinkLevel, 100);
  settings_.SetI16(Preferences::kFoodLevel, 1000);
  settings_.SetI16(Preferences::kDrinkPerDay, 2200);
  settings_.SetI16(Preferences::kFoodPerDay, 2500);
  ui::NeedsMeter meter;
  meter.Init(&settings_, main_);
  // Drink is paid before food. After the beer 2.01 are left, too little for the meal, although
  // 6.01 would have covered the meal alone.
  SetCapital(60, 1);  // 6.01: the beer (4.00) but not the meal (5.00) after it
  Script({Look([](WindowId d) {
            // The rows are counted with the empty first one, so the last drink is row 25 and the
            // last meal row 48.
            EXPECT_EQ(host::EntryCount(host::GetDialogItem(d, 212)), 26);
            EXPECT_EQ(host::EntryCount(host::GetDialogItem(d, 213)), 49);
            EXPECT_EQ(host::GetItemText(d, 209), "    6.01 Taler");
            EXPECT_EQ(host::GetItemText(d, 210), "1000 (2500 kcal)");
            EXPECT_EQ(host::GetItemText(d, 211), "100 (2200 ml)");
            EXPECT_EQ(host::GetItemText(d, 202), "0.00 Taler");
          }),
          Choose(212, 3),
          Look([](WindowId d) {
            EXPECT_EQ(host::GetItemText(d, 202), "4.00 Taler");
            EXPECT_EQ(host::GetItemText(d, 203), "210");
            EXPECT_EQ(host::GetItemText(d, 204), "500");
          }),
          Choose(212, 25), Look([](WindowId d) { EXPECT_NE(host::GetItemText(d, 208), ""); }), Choose(212, 3),
          Choose(213, 2),
          Look([](WindowId d) {
            EXPECT_EQ(host::GetItemText(d, 205), "5.00 Taler");
            EXPECT_EQ(host::GetItemText(d, 206), "557");
          }),
          Snapshot("ui_room_restaurant.png"), Click(1)});
  EXPECT_TRUE(ui::ShowRestaurant(&meter));
  EXPECT_EQ(settings_.CapitalTenths(), 20);
  EXPECT_EQ(settings_.CapitalHundredths(), 1);
  EXPECT_EQ(settings_.I16(Preferences::kDrinkLevel), 600);
  // The 210 kcal come from the beer, which feeds as well as quenches. The 557 of the unpaid meal
  // must not appear.
  EXPECT_EQ(settings_.I16(Preferences::kFoodLevel), 1210);
  // "Abbrechen" buys nothing.
  Script({Choose(212, 1), Click(2)});
  // Leaving with "Abbrechen" also returns true, so the result does not tell whether anything was
  // bought. The capital does.
  EXPECT_TRUE(ui::ShowRestaurant(&meter));
  EXPECT_EQ(settings_.CapitalTenths(), 20);
}

// What the capital cannot pay is not served, and a note says so; what it
// can pay is served all the same.
TEST_F(RoomsTest, TheRestaurantNamesEachPurchaseTheCapitalCannotPay) {
  ui::ConvertRestaurantNames();
  struct Case {
    int32_t tenths;
    int drink;  // 3 "Bier" 4.00
    int meal;   // 2 "2 Cheeseburger" 5.00
    std::vector<std::string> notes;
    int32_t tenthsAfter;
  };
  // The first row pays the beer (60 - 40 = 20) and then lacks money for the meal. With 30 both are
  // refused and nothing is spent, and 90 covers both exactly. Row 0 in both lists costs nothing
  // and gives no note.
  const Case cases[] = {
      {60, 3, 2, {"Ihr Geld reicht nicht für 2 Cheeseburger (5.00 Taler)."}, 20},
      {30, 3, 2, {"Ihr Geld reicht nicht für Bier (4.00 Taler).", "Ihr Geld reicht nicht für 2 Cheeseburger (5.00 Taler)."}, 30},
      {90, 3, 2, {}, 0},
      {10, 0, 0, {}, 10},
  };
  for (const Case& c : cases) {
    backend_->ClearRecordings();
    // A new meter for each case takes its levels from the settings as the case before left them.
    // Just the notes and the capital are judged here.
    ui::NeedsMeter meter;
    meter.Init(&settings_, main_);
    SetCapital(c.tenths, 0);
    Script({Choose(212, c.drink), Choose(213, c.meal), Click(1)});
    EXPECT_TRUE(ui::ShowRestaurant(&meter));
    std::vector<std::string> expected;
    for (const std::string& note : c.notes) expected.push_back(Cp(note));
    EXPECT_EQ(MessageTexts(), expected) << c.tenths;
    EXPECT_EQ(settings_.CapitalTenths(), c.tenthsAfter) << c.tenths;
  }
}

TEST_F(RoomsTest, TheEndOfASeriesNamesTheBestFirst) {
  Script({Look([](WindowId d) {
            EXPECT_EQ(host::GetItemText(d, 201), "Berta");
            EXPECT_EQ(host::GetItemText(d, 202), "Carl");
            EXPECT_EQ(host::GetItemText(d, 203), "Anna");
          }),
          Click(1)});
  // Each number belongs to the player at the same place, and the highest is the best: Berta with
  // 2, Carl with 1, Anna with 0. It is not a list of player numbers in order of finish.
  const int ranks[3] = {0, 2, 1};
  EXPECT_EQ(ui::ShowEndDialogRanked(ranks, "Anna", "Berta", "Carl", 1), 1);
  EXPECT_EQ(stepsDone(), 2u);
}

TEST_F(RoomsTest, TheFlightHomeNeedsTheFare) {
  // One hundredth below the fare of 9999. The flight is refused with a note and no dialog is
  // opened, so no script is needed.
  SetCapital(99989, 9);  // 9998.99
  EXPECT_FALSE(ui::ShowReturnFlight(settings_.Capital()));
  EXPECT_THAT(MessageTexts(), ElementsAre(Cp("Ihr Geld reicht noch nicht für den Rückflug. Sie benötigen: 9999 Taler")));
  // Exactly 9999.00, which is already enough: the limit is inclusive.
  SetCapital(99990);
  Script({Snapshot("ui_room_return_flight.png"), Click(1)});
  EXPECT_TRUE(ui::ShowReturnFlight(settings_.Capital()));
  EXPECT_EQ(stepsDone(), 2u);
}

}  // namespace
