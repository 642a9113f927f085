/*
 * Checks the settings record as raw words at fixed byte offsets, and the behaviour built on it:
 * defaults, capital arithmetic, pauses, repairs after loading and the choice of card pictures. The
 * fixture installs a fake picture provider and a fake design catalog, then fills a fresh settings
 * object with defaults. Tests overwrite single words, call one operation and read words or
 * pictures back. ScreenRect and RoomsMode are globals that the settings read, so they are set
 * before the call that depends on them and put back afterwards. A last test covers the rectangle
 * and point helpers.
 */
#include "platform/core/preferences.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <algorithm>

#include "platform/core/globals.h"

namespace platform {

// Pictures of the fake provider: only their id matters.
struct Picture {
  int id;
};

namespace {

// Hands out a new picture for each request and keeps it in live until it is released, so the size
// of live shows what the settings still hold. An id listed in missing gives null, which plays the
// part of a picture that is not there.
class FakePictures : public PictureProvider {
 public:
  std::set<int> missing;
  std::map<const Picture*, std::unique_ptr<Picture>> live;
  int released = 0;

  Picture* GetPicture(int16_t id) override {
    if (missing.count(id) != 0) return nullptr;
    auto p = std::make_unique<Picture>(Picture{id});
    Picture* raw = p.get();
    live[raw] = std::move(p);
    return raw;
  }
  void ReleasePicture(Picture* picture) override {
    ++released;
    live.erase(picture);
  }
  // The added 1 keeps the height above zero for ids ending in 00: 1100 is 110 wide and 1 high,
  // 1032 is 103 wide and 33 high.
  Rect PictureBounds(const Picture* picture) override {
    // Width and height tell the picture apart: id / 10 wide, id % 100 high.
    return Rect{0, 0, picture->id / 10, picture->id % 100 + 1};
  }
};

// Stands in for the card designs; a test changes the answers through the public fields. selected
// starts at -1, which no valid design number produces, since the index passed is the number less
// 1.
class FakeCatalog : public CardDesignCatalog {
 public:
  int count = 3;
  int selected = -1;
  bool big = true;
  bool allSizes = true;
  int DesignCount() override { return count; }
  void SelectDesign(int index) override { selected = index; }
  bool HasBigCards() override { return big; }
  bool HasAllSizes() override { return allSizes; }
};

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen must be set before SetDefaults, which derives the room size from its width; 1024
    // gives room size 2.
    ScreenRect = Rect{0, 0, 1024, 768};
    SetPictureProvider(&pictures_);
    SetCardDesignCatalog(&catalog_);
    prefs_ = std::make_unique<PreferencesWin>();
    prefs_->SetDefaults();
  }
  void TearDown() override {
    // The settings go first, while the provider is still installed, so that pictures released on
    // destruction can still reach it.
    prefs_.reset();
    SetPictureProvider(nullptr);
    SetCardDesignCatalog(nullptr);
    // These globals outlive the fixture and would otherwise leak into the next test.
    RoomsMode = 0;
    ScreenRect = Rect{};
  }
  FakePictures pictures_;
  FakeCatalog catalog_;
  std::unique_ptr<Preferences> prefs_;
};

// One expected word of the record: its byte offset, its width of 2 or 4 bytes and its value.
struct Field {
  int offset;
  int width;
  int32_t value;
};

TEST_F(PreferencesTest, DefaultsLandAtTheirOffsets) {
  const Field fields[] = {
      {4, 4, 107},     {1558, 2, 2},    {1560, 2, 1},    {1562, 2, 0},    {1564, 2, 1},
      {1566, 2, 1},    {1568, 4, 1},    {1572, 4, 0},    {1576, 4, 25},   {1580, 4, 24},
      {1588, 2, 26},   {1590, 2, 1},    {1592, 2, 9},    {1594, 2, 15},   {1600, 4, 0},
      {1604, 4, 28},   {1612, 4, 1},    {1616, 4, -501}, {1620, 4, 30},   {1624, 4, 600},
      {1628, 4, 0},    {1632, 2, 3},    {1634, 2, 1},    {1644, 2, 1},    {1646, 2, 1},
      {1648, 2, 5},    {1658, 2, 20},   {1660, 4, 0},    {1664, 2, 1},    {1698, 2, 1},
      {1700, 2, 1},    {1702, 2, 1},    {1704, 2, 1},    {1706, 2, 1},    {1708, 2, 1},
      {1710, 2, 10},   {1712, 2, 0},    {1714, 2, 20},   {1716, 4, 0},    {1720, 4, 1},
      {1724, 4, 2},    {1728, 4, 5},    {1732, 4, 1},    {1740, 4, 1},    {1744, 4, 0x03C3C03F},
      {1748, 4, 0x03C3C03F},            {1756, 2, 0},    {1780, 2, 36},   {1782, 2, 0},
      {1788, 2, 1},    {1792, 4, 1000}, {1796, 2, 2000}, {1798, 2, 2500}, {1808, 4, 0},
      {1830, 2, 0},    {1832, 2, 2},    {1836, 2, 0},    {1838, 2, 1},    {1840, 2, 1},
      {1842, 2, 100},  {1844, 2, 0},    {1864, 2, 0},
  };
  for (const Field& f : fields) {
    // Two-byte words are read as signed and widened, so one comparison serves both widths.
    const int32_t v = f.width == 2 ? prefs_->I16(f.offset) : prefs_->I32(f.offset);
    EXPECT_EQ(v, f.value) << "offset " << f.offset;
  }
  // The 13 characters are compared without relying on a terminator; they fill offsets 1544 to
  // 1556, just before the first word of the block at 1558.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(prefs_->Bytes() + 1544), 13), "4682phnaldb-+");
  EXPECT_EQ(prefs_->PlayerName(0), "");
  EXPECT_FALSE(prefs_->PlayerName(1).empty());
  EXPECT_EQ(prefs_->Placement(39), Rect{});
}

TEST_F(PreferencesTest, RoomSizeFollowsTheScreenWidth) {
  // The pairs sit on both sides of each limit: up to 649 gives size 1, 650 to 841 gives 0, and
  // from 842 on it is 2.
  const std::pair<int, int16_t> cases[] = {{640, 1}, {649, 1}, {650, 0}, {800, 0}, {841, 0}, {842, 2}, {1024, 2}};
  for (const auto& [width, size] : cases) {
    ScreenRect = Rect{0, 0, width, 600};
    // The width is only looked at here, so the defaults must be set anew for each case.
    prefs_->SetDefaults();
    EXPECT_EQ(prefs_->RoomSize(), size) << width;
    EXPECT_EQ(prefs_->IsSmallScreen(), size == 1);
  }
}

// The capital is kept as a count of tenths plus one hundredths digit, and the amounts are in
// hundredths. The digit must stay within 0 to 9, so each result carries into or borrows from the
// tenths. Taking 100 from 5 tenths is 0.50 - 1.00 = -0.50, stored as -5 and 0.
TEST_F(PreferencesTest, CapitalArithmeticCarriesAndBorrows) {
  struct Case {
    int32_t tenths;
    int16_t hundredths;
    bool add;
    int32_t n;
    int32_t wantTenths;
    int16_t wantHundredths;
  };
  const Case cases[] = {
      {1000, 9, true, 15, 1002, 4},   // 100.09 + 0.15 = 100.24
      {1000, 1, false, 3, 999, 8},    // 100.01 - 0.03
      {1000, 0, true, 250, 1025, 0},
      {5, 0, false, 100, -5, 0},
      {0, 5, false, 5, 0, 0},
      {10, 3, true, -4, 9, 9},        // a negative amount borrows too
      {10, 8, false, -4, 11, 2},      // and a negative one taken away carries
  };
  for (const Case& c : cases) {
    prefs_->SetI32(Preferences::kCapitalTenths, c.tenths);
    prefs_->SetI16(Preferences::kCapitalHundredths, c.hundredths);
    if (c.add) prefs_->AddCapital(c.n); else prefs_->SubtractCapital(c.n);
    EXPECT_EQ(prefs_->CapitalTenths(), c.wantTenths) << c.tenths << (c.add ? " + " : " - ") << c.n;
    EXPECT_EQ(prefs_->CapitalHundredths(), c.wantHundredths) << c.tenths << " " << c.n;
  }
}

TEST_F(PreferencesTest, CapitalAddsBothPartsAsTheyAre) {
  prefs_->SetI32(Preferences::kCapitalTenths, 1234);
  prefs_->SetI16(Preferences::kCapitalHundredths, 5);
  EXPECT_DOUBLE_EQ(prefs_->Capital(), 123.45);
  prefs_->SetI32(Preferences::kCapitalTenths, -10);
  // The digit is added as a positive part even to negative tenths: -1.0 + 0.05 = -0.95.
  EXPECT_DOUBLE_EQ(prefs_->Capital(), -0.95);
}

TEST_F(PreferencesTest, PlayPauseIsShortenedWhileSoundIsOn) {
  prefs_->SetI16(Preferences::kPlayPauseTenths, 12);
  EXPECT_EQ(prefs_->PlayPause(1640), 12);
  prefs_->SetI32(Preferences::kSound, 1);
  // With sound on, 1640 leaves a quarter of the pause, 12 / 4 = 3, while 1604 and 1503 leave a
  // third, 12 / 3 = 4; 1000 is not shortened.
  EXPECT_EQ(prefs_->PlayPause(1640), 3);
  EXPECT_EQ(prefs_->PlayPause(1604), 4);
  EXPECT_EQ(prefs_->PlayPause(1503), 4);
  EXPECT_EQ(prefs_->PlayPause(1000), 12);
  // Switching off this category gives 1503 its full pause back, although sound as a whole is still
  // on.
  prefs_->SetI16(Preferences::kSoundCategories + 8, 0);  // no card-playing sounds
  EXPECT_EQ(prefs_->PlayPause(1503), 12);
  prefs_->SetI16(Preferences::kPlayPauseTenths, 10);
  // SizeValue shortens in the same way, and the division drops the remainder: 10 / 4 = 2.
  EXPECT_EQ(prefs_->SizeValue(1640), 2);
}

// The pause word is unsigned: a long pause in the upper half of the word
// stays a long pause instead of turning negative (no pause at all).
TEST_F(PreferencesTest, PlayPauseReadsItsWordUnsigned) {
  // 32767 and 32768 lie on either side of the sign bit; read as signed, 32768 would become -32768.
  // With sound on, 65535 must give 16383 for 1640 and 21845 for 1604.
  for (int tenths : {0, 32767, 32768, 40000, 65535}) {
    prefs_->SetU16(Preferences::kPlayPauseTenths, uint16_t(tenths));
    prefs_->SetI32(Preferences::kSound, 0);
    EXPECT_EQ(prefs_->PlayPause(1640), tenths);
    prefs_->SetI32(Preferences::kSound, 1);
    EXPECT_EQ(prefs_->PlayPause(1640), tenths / 4);
    EXPECT_EQ(prefs_->SizeValue(1604), tenths / 3);
  }
}

TEST_F(PreferencesTest, ClearStatisticsKeepsEverythingElse) {
  // Fills the 75 four-byte words from 2596 to 2892. The word at 2896 is the first one past the
  // range and must keep its 17.
  for (int off = 2596; off < 2896; off += 4) prefs_->SetI32(off, 9);
  prefs_->SetI32(1776, 44);
  prefs_->SetI16(1702, 0);
  prefs_->SetI32(2896, 17);
  prefs_->ClearStatistics();
  for (int off = 2596; off < 2896; off += 4) ASSERT_EQ(prefs_->I32(off), 0) << off;
  EXPECT_EQ(prefs_->I32(1776), 0);
  // Clearing also reaches two words outside the range: 1776 becomes 0 and 1702 goes back to its
  // default of 1.
  EXPECT_EQ(prefs_->I16(1702), 1);
  EXPECT_EQ(prefs_->I32(2896), 17);
}

TEST_F(PreferencesTest, AfterLoadRepairsDesignNumberAndLeagueMode) {
  struct Case {
    int16_t design;
    int16_t mode;
    int16_t server;
    uint8_t rooms;
    int16_t wantDesign;
    int16_t wantMode;
  };
  // The fake catalog has three designs, so 0, 4 and -1 fall back to design 1. Modes 2 and 8 fall
  // back to 1 when neither server mode nor RoomsMode is set; either one keeps them, as the third
  // and fourth cases show. Modes 1 and 4 stay without them.
  const Case cases[] = {
      {0, 2, 0, 0, 1, 1}, {4, 8, 0, 0, 1, 1}, {3, 2, 1, 0, 3, 2},
      {2, 8, 0, 1, 2, 8}, {1, 4, 0, 0, 1, 4}, {-1, 1, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    prefs_->SetI16(Preferences::kCardDesign, c.design);
    prefs_->SetI16(Preferences::kPlayMode, c.mode);
    prefs_->SetI16(Preferences::kServerMode, c.server);
    RoomsMode = c.rooms;
    prefs_->AfterLoad();
    EXPECT_EQ(prefs_->I16(Preferences::kCardDesign), c.wantDesign) << c.design;
    // Design numbers count from 1 in the record but from 0 in the catalog.
    EXPECT_EQ(catalog_.selected, c.wantDesign - 1);
    EXPECT_EQ(prefs_->PlayMode(), c.wantMode) << c.mode;
  }
}

// Words a damaged record may hold that the program cannot use go back to
// their defaults on loading; every other byte of the record stays.
TEST_F(PreferencesTest, AfterLoadRepairsWordsTheProgramCannotUseAndKeepsTheRest) {
  struct Case {
    int offset;
    int16_t stored;
    int16_t want;
  };
  // Room sizes 0 and 3 are kept, while 4 and -1 return to 2, the default for the 1024-wide screen.
  // The grand ouvert base may be 24, 30 or 36, and other values become 36. The last two words end
  // as 0 whatever was stored.
  const Case cases[] = {
      {Preferences::kRoomSize, 0, 0},          {Preferences::kRoomSize, 3, 3},
      {Preferences::kRoomSize, 4, 2},          {Preferences::kRoomSize, -1, 2},
      {Preferences::kGrandOuvertBase, 24, 24}, {Preferences::kGrandOuvertBase, 30, 30},
      {Preferences::kGrandOuvertBase, 36, 36}, {Preferences::kGrandOuvertBase, 0, 36},
      {Preferences::kGrandOuvertBase, 35, 36}, {Preferences::kNeedsReserved, 0, 0},
      {Preferences::kNeedsReserved, 1, 0},     {Preferences::kNeedsReserved, -2, 0},
      {Preferences::kServerFlag, 0, 0},        {Preferences::kServerFlag, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "word " << c.offset << " = " << c.stored);
    prefs_->SetDefaults();
    // Recognisable values in the name, the capital and the statistics would show a repair that
    // resets too much.
    prefs_->SetPlayerName(0, "Ilse");
    prefs_->SetI32(Preferences::kCapitalTenths, 123456);
    prefs_->SetI32(Preferences::kSkatStatistics + 8, 99);
    prefs_->SetI16(c.offset, c.stored);
    // The copy is taken after the bad word is stored but before the repair, so it holds the record
    // exactly as loaded.
    std::vector<uint8_t> before(prefs_->StoredBytes(), prefs_->StoredBytes() + Preferences::kStoredSize);
    prefs_->AfterLoad();
    EXPECT_EQ(prefs_->I16(c.offset), c.want);
    // Only the word under test is patched in the copy, after which all stored bytes must match.
    // The offset is reduced because the copy starts at kStoredOffset, not at the start of the
    // object.
    platform::StoreI16(before.data(), c.offset - Preferences::kStoredOffset, c.want);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), prefs_->StoredBytes())) << "other bytes changed";
  }
}

// A capital the program cannot show or stake. A hundredths word outside
// its digit becomes 0 whenever the settings are applied. A negative capital
// read from a file (a damaged high word, a stay ended below zero) comes
// back as the default with the stay ended; applying the settings in memory
// (AfterLoad: a design chosen, a deal laid out by hand) keeps it as the
// bookings left it, also below zero in the cemetery. A sound capital and
// its stay stay as they are.
TEST_F(PreferencesTest, AnUnusableCapitalIsRepairedAndANegativeOneOnlyWhenRead) {
  struct Case {
    int32_t tenths;
    int16_t hundredths;
    int16_t digit;  // the hundredths digit once repaired
    int32_t readTenths;
    int16_t readHundredths;
    bool stayKept;  // by the repair of a capital read from a file
  };
  // A stored 0 is valid and keeps the stay, while -1 tenths is already negative. In the last row
  // -65536 + 400 is a capital of 400 tenths whose high word was damaged to 0xFFFF; its digit of 20
  // is out of range as well.
  const Case cases[] = {
      {0, 0, 0, 0, 0, true},
      {0, 9, 9, 0, 9, true},
      {123456, 7, 7, 123456, 7, true},
      {5, 10, 0, 5, 0, true},
      {5, -1, 0, 5, 0, true},
      {5, -32768, 0, 5, 0, true},
      {-1, 0, 0, 1000, 0, false},
      {-10, 5, 5, 1000, 0, false},
      {INT32_MIN + 1000, 3, 3, 1000, 0, false},
      {-65536 + 400, 20, 0, 1000, 0, false},
  };
  // Puts the object into the same state before each of the three checks, as each repair changes
  // it. The food and drink amounts are nonzero so that an ended stay, which zeroes them, can be
  // told from one that was kept.
  const auto set = [&](const Case& c) {
    prefs_->SetDefaults();
    prefs_->SetI16(Preferences::kDrinkPerDay, 2100);
    prefs_->SetI16(Preferences::kFoodPerDay, 2400);
    prefs_->SetI32(Preferences::kCapitalTenths, c.tenths);
    prefs_->SetI16(Preferences::kCapitalHundredths, c.hundredths);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "capital " << c.tenths << " tenths, " << c.hundredths << " hundredths");
    set(c);
    // The return value reports whether a word was changed, so a digit already within 0 to 9 gives
    // false.
    EXPECT_EQ(prefs_->RepairUnusableWords(), c.digit != c.hundredths);
    EXPECT_EQ(prefs_->CapitalTenths(), c.tenths);
    EXPECT_EQ(prefs_->CapitalHundredths(), c.digit);

    set(c);
    prefs_->AfterLoad();
    EXPECT_EQ(prefs_->CapitalTenths(), c.tenths) << "applying the settings moved the capital";
    EXPECT_EQ(prefs_->CapitalHundredths(), c.digit);
    EXPECT_EQ(prefs_->I16(Preferences::kDrinkPerDay), 2100);
    EXPECT_EQ(prefs_->I16(Preferences::kFoodPerDay), 2400);

    set(c);
    prefs_->RepairUnusableWords();
    // Runs after the digit repair and looks at the sign of the tenths alone: -10 tenths with digit
    // 5 is replaced by 1000 and 0, not just cut to zero.
    EXPECT_EQ(prefs_->RepairStoredCapital(), c.tenths < 0);
    EXPECT_EQ(prefs_->CapitalTenths(), c.readTenths);
    EXPECT_EQ(prefs_->CapitalHundredths(), c.readHundredths);
    EXPECT_GE(prefs_->Capital(), 0.0);
    EXPECT_EQ(prefs_->I16(Preferences::kDrinkPerDay), c.stayKept ? 2100 : 0);
    EXPECT_EQ(prefs_->I16(Preferences::kFoodPerDay), c.stayKept ? 2400 : 0);
  }
}

// Room size 1 takes the cards from 1000, the small cards from 1100 and the big ones from 1205 for
// card 5. Room size 0 moves these to 2001, 1001 and 2201 for card 1.
TEST_F(PreferencesTest, LoadCardPicturesPicksIdsByRoomSize) {
  prefs_->SetI16(Preferences::kBigOwnCards, 1);
  prefs_->SetI16(Preferences::kRoomSize, 1);
  ASSERT_TRUE(prefs_->LoadCardPictures());
  EXPECT_EQ(prefs_->CardPictureRect().right, 1001 / 10);
  EXPECT_EQ(prefs_->CardPicture(32)->id, 1032);
  EXPECT_EQ(prefs_->SmallCardPicture(0)->id, 1100);
  EXPECT_EQ(prefs_->BigCardPicture(5)->id, 1205);
  // A set has 33 pictures, numbered 0 to 32, so 33 is out of range and gives null.
  EXPECT_EQ(prefs_->CardPicture(33), nullptr);

  prefs_->ReloadCardPictures(0, false);
  EXPECT_EQ(prefs_->RoomSize(), 0);
  EXPECT_EQ(prefs_->CardPicture(1)->id, 2001);
  EXPECT_EQ(prefs_->SmallCardPicture(1)->id, 1001);
  EXPECT_EQ(prefs_->BigCardPicture(1)->id, 2201);
  // Three sets of 33 and three single pictures make 102. A higher number would mean that the
  // reload kept pictures of the earlier room size.
  EXPECT_EQ(pictures_.live.size(), 3u * 33u + 3u);

  prefs_->FreeCardPictures();
  EXPECT_TRUE(pictures_.live.empty());
  EXPECT_EQ(prefs_->CardPicture(1), nullptr);
}

TEST_F(PreferencesTest, MissingPicturesEndLoadingOrDropBigCards) {
  prefs_->SetI16(Preferences::kBigOwnCards, 1);
  // One missing big card does not fail the load; it only switches big own cards off.
  pictures_.missing = {2210};
  EXPECT_TRUE(prefs_->LoadCardPictures());
  EXPECT_EQ(prefs_->I16(Preferences::kBigOwnCards), 0);

  pictures_.missing = {2005};
  // A missing ordinary card does fail the load, and its place stays null.
  EXPECT_FALSE(prefs_->LoadCardPictures());
  EXPECT_EQ(prefs_->CardPicture(5), nullptr);

  // Without all sizes in the catalog, loading falls back to room size 1, clears the tiny-card
  // setting and takes the cards from 1000.
  catalog_.allSizes = false;
  pictures_.missing.clear();
  prefs_->SetI16(Preferences::kTinyCards, 1);
  EXPECT_TRUE(prefs_->LoadCardPictures());
  EXPECT_EQ(prefs_->RoomSize(), 1);
  EXPECT_EQ(prefs_->I16(Preferences::kTinyCards), 0);
  EXPECT_EQ(prefs_->CardPicture(1)->id, 1001);
}

TEST_F(PreferencesTest, ResetLeagueFieldsFallsBackToNormalPlay) {
  // Modes 1 and 4 survive, while 2 and 8 return to 1.
  const std::pair<int16_t, int16_t> modes[] = {{1, 1}, {2, 1}, {4, 4}, {8, 1}};
  for (const auto& [mode, want] : modes) {
    prefs_->SetI16(Preferences::kPlayMode, mode);
    prefs_->SetI16(1652, 1);
    prefs_->SetI16(1654, 1);
    prefs_->SetI16(1656, 1);
    prefs_->ResetLeagueFields();
    EXPECT_EQ(prefs_->PlayMode(), want);
    // The combined value is zero only if all three words were cleared.
    EXPECT_EQ(prefs_->I16(1652) | prefs_->I16(1654) | prefs_->I16(1656), 0);
  }
}

TEST(GeometryTest, CopyHelpersCopyFieldsInOrder) {
  const Rect src{-3, 4, 50, 60};
  Rect dst{};
  EXPECT_EQ(CopyRect(&dst, &src), &dst);
  EXPECT_EQ(dst, src);
  // Copying a rectangle onto itself must leave it unchanged.
  EXPECT_EQ(CopyRect(&dst, &dst), &dst);
  EXPECT_EQ(dst, src);
  Point p{};
  // SetPoint takes the horizontal value first, whereas PointInRect below takes the vertical one
  // first.
  SetPoint(&p, 7, 9);
  EXPECT_EQ(p.v, 9);
  EXPECT_EQ(p.h, 7);
  Point q{};
  EXPECT_EQ(CopyPoint(&q, &p), &q);
  EXPECT_EQ(q, p);
  // The right and bottom edges lie outside: with bottom 60, a vertical value of 59 is in and 60 is
  // out.
  EXPECT_TRUE(PointInRect(59, 49, src));
  EXPECT_FALSE(PointInRect(60, 49, src));
  Rect out;
  // The overlap takes the larger left and top and the smaller right and bottom, giving 40, 50, 50,
  // 60.
  EXPECT_TRUE(IntersectRects(src, Rect{40, 50, 90, 90}, &out));
  EXPECT_EQ(out, (Rect{40, 50, 50, 60}));
  // Touching at the edge 50 is no overlap, since that column belongs to the second rectangle only.
  EXPECT_FALSE(IntersectRects(src, Rect{50, 0, 90, 90}, &out));
}

}  // namespace
}  // namespace platform
