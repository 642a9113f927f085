// The saved-game file: the byte layout of every item, the round trip of a
// game in progress, the earlier versions, files from a big-endian machine,
// and files that are cut short or damaged, which must change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/byte_swap.h"
#include "platform/core/byte_record.h"
#include "saved_game_support.h"

namespace game {
namespace {

using platform::LoadI16;
using platform::LoadI32;
using platform::Preferences;
using testing::DocumentFixture;
using testing::GameState;
using testing::PathDocument;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// A hand-made Skat image whose fields all hold distinct values (not a
// game that could be played on: the layout tests read it without the
// checks of the values).
SavedGameImage DistinctImage() {
  SavedGameImage im;
  // Block 0 is Skat; 1 and 2 are Doppelkopf and Schafkopf.
  im.gameBlock = 0;
  im.deal.Reset();
  im.deal.SetGameKind(0);
  // The bytes 1 to 32 give each place of the deck its own value, so a shifted copy is noticed.
  for (int i = 0; i < 32; ++i) im.deal.bytes()[i] = static_cast<uint8_t>(i + 1);
  im.deal.SetGameMask(0x1234);
  im.deal.SetBids(18, 20, 22);
  im.deal.SetDeclarer(2);
  im.deal.SetSkat(5, 6);
  const uint8_t cards[3] = {9, 10, 11};
  // Trick numbers start at 1. Trick 3 therefore puts its cards at byte 60 + 2 * 4 = 68 of the
  // record and its winner at 108 + 2 * 2 = 112, as the layout test checks.
  im.deal.AddTrick(3, cards, 1);
  im.deal.SetTablePhase(3);
  im.deal.SetDealState(1);
  // A sheet without rows has 62 bytes: 40 bytes of head and one spare row of 22. One row adds
  // another 22 bytes and makes 84.
  im.scoreSheet.assign(62 + 22, 0);
  // The row count has to match the length above, since the parser compares the two.
  platform::StoreI32(im.scoreSheet.data(), 0, 1);
  platform::StoreI32(im.scoreSheet.data(), 4, -48);
  platform::StoreI16(im.scoreSheet.data(), 40, 0x0402);
  for (size_t i = 0; i < im.situation.size(); ++i) im.situation[i] = static_cast<uint8_t>(i * 7);
  // The first 64 bytes hold card places and stay within 0 to 32; the rest gets values from 0x80
  // upward, so the two areas cannot be mistaken for each other.
  for (size_t i = 0; i < im.gameBytes.size(); ++i) im.gameBytes[i] = static_cast<uint8_t>(i < 64 ? i % 33 : 0x40 + i);
  // Written after the fill, which would otherwise overwrite it.
  platform::StoreI16(im.gameBytes.data(), 64, 1);
  platform::StoreI32(im.gameBytes.data(), 116, 3600);
  for (size_t i = 0; i < im.brain.size(); ++i) im.brain[i] = static_cast<uint8_t>(i * 13 + 5);
  platform::StoreI16(im.brain.data(), 0, 104);
  // Only seat 1 has a log, so the file holds empty and filled log items next to each other.
  im.logs[1].assign(kPlayedCardLogBytes, 0x77);
  for (size_t i = 0; i < im.playState.size(); ++i) im.playState[i] = static_cast<uint8_t>(0xA0 + i);
  // The 132 bytes run from 100 to 231 without wrapping, so each value appears once.
  for (size_t i = 0; i < im.competition.block.size(); ++i) im.competition.block[i] = static_cast<uint8_t>(i + 100);
  // A 16-bit count followed by one pairing of 25 bytes.
  im.competition.pairings.assign(2 + 25, 0);
  platform::StoreI16(im.competition.pairings.data(), 0, 1);
  platform::StoreI16(im.competition.pairings.data(), 2, 4);  // match day
  // Each pairing has a sheet of its own, so the number of sheets must equal the count in the list.
  im.competition.pairingSheets = {std::vector<uint8_t>(62, 0x11)};
  // The fill value would read as a huge row count; 0 rows is what fits the 62 bytes.
  platform::StoreI32(im.competition.pairingSheets[0].data(), 0, 0);
  im.competition.players.assign(4 + 36, 0);
  platform::StoreI16(im.competition.players.data(), 0, 1);
  platform::StoreI16(im.competition.players.data(), 2, 1);
  platform::StoreI16(im.competition.players.data(), 4, 9);
  // The standings are a 16-bit count and one entry of 16 bytes. The number below is stored at byte
  // 8 of that entry.
  im.competition.standings.assign(2 + 16, 0);
  platform::StoreI16(im.competition.standings.data(), 0, 1);
  platform::StoreI32(im.competition.standings.data(), 2 + 8, 1234567);
  // Two entries of 2 bytes after the count; the 300 goes into the second, at byte 4.
  im.competition.repechage.assign(2 + 4, 0);
  platform::StoreI16(im.competition.repechage.data(), 0, 2);
  platform::StoreI16(im.competition.repechage.data(), 4, 300);
  platform::StoreI32(im.settings.data(), Preferences::kMarkerOffset, Preferences::kMarker);
  // The loop starts at 8 because the marker takes bytes 4 to 7. The two named fields are set after
  // it so that the fill does not overwrite them.
  for (size_t i = 8; i < im.settings.size(); ++i) im.settings[i] = static_cast<uint8_t>(i * 3);
  platform::StoreI16(im.settings.data(), Preferences::kGrandOuvertBase, 30);
  platform::StoreI32(im.settings.data(), Preferences::kCapitalTenths, 987654);
  // The bytes after the marker: 4 + 3528 gives the 3532 bytes of the whole block.
  im.settingsBytes = 3528;
  im.wholeSettings = true;
  return im;
}

// The numbers are written out on purpose instead of using the program's constants: changing a
// constant would otherwise change the test with it, while files already saved keep the old layout.
// The offset at moves through the file item by item, so a wrong size shows up in all items behind
// it.
TEST(SavedGameLayout, EveryItemLandsAtItsOffset) {
  const SavedGameImage im = DistinctImage();
  const std::vector<uint8_t> f = SerializeGameFile(im);
  const uint8_t* b = f.data();
  EXPECT_EQ(LoadI32(b, 0), 114);
  // The deal record from byte 4.
  EXPECT_EQ(b[4 + 0], 1);
  EXPECT_EQ(b[4 + 31], 32);
  EXPECT_EQ(LoadI16(b, 4 + 48), 0x1234);
  EXPECT_EQ(LoadI16(b, 4 + 50), 18);
  EXPECT_EQ(LoadI16(b, 4 + 54), 22);
  EXPECT_EQ(LoadI16(b, 4 + 56), 2);
  EXPECT_EQ(b[4 + 58], 5);
  EXPECT_EQ(b[4 + 59], 6);
  EXPECT_EQ(b[4 + 60 + 8], 9);
  EXPECT_EQ(b[4 + 60 + 10], 11);
  EXPECT_EQ(LoadI16(b, 4 + 108 + 4), 1);
  // Trick 1 was never added, and a trick without a winner holds -1, not 0, because 0 is a seat.
  EXPECT_EQ(LoadI16(b, 4 + 108), -1);
  EXPECT_EQ(LoadI16(b, 4 + 132), 3);
  EXPECT_EQ(LoadI16(b, 4 + 134), 1);
  EXPECT_EQ(LoadI16(b, 4 + 136), 0);
  // The Skat block from byte 142.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 142), 8), std::string("1Skat  \0", 8));
  // The tag at byte 142 takes 8 bytes. The sheet's length stands at 150 and its data at 154.
  size_t at = 150;
  EXPECT_EQ(LoadI32(b, at), 84);
  EXPECT_EQ(LoadI32(b, at + 4), 1);
  EXPECT_EQ(LoadI32(b, at + 8), -48);
  EXPECT_EQ(LoadI16(b, at + 4 + 40), 0x0402);
  // Steps over the length word and the 84 bytes of the sheet, to byte 238.
  at += 4 + 84;
  EXPECT_EQ(0, std::memcmp(b + at, im.situation.data(), 250));
  at += 250;
  EXPECT_EQ(LoadI32(b, at + 116), 3600);
  EXPECT_EQ(LoadI16(b, at + 64), 1);
  at += 160;
  EXPECT_EQ(0, std::memcmp(b + at, im.brain.data(), 2556));
  at += 2556;
  // An empty log is still written, as a length of 0 with nothing after it.
  EXPECT_EQ(LoadI32(b, at), 0);                      // seat 0 keeps no log
  EXPECT_EQ(LoadI32(b, at + 4), 266);                // seat 1 does
  EXPECT_EQ(b[at + 8], 0x77);
  // Four log items: the empty one of seat 0, the length and 266 bytes of seat 1, and two more
  // empty ones, 282 bytes together.
  at += 4 + 4 + 266 + 4 + 4;
  EXPECT_EQ(b[at], 0xA0);
  // The fill wraps at 256: 160 + 239 = 399 is stored as 143.
  EXPECT_EQ(b[at + 239], static_cast<uint8_t>(0xA0 + 239));
  at += 240;
  // Competition block (bytes 53..184), then the lists.
  EXPECT_EQ(b[at], 100);
  EXPECT_EQ(b[at + 131], 231);
  at += 132;
  // 27 is the count word and one pairing of 25 bytes.
  EXPECT_EQ(LoadI32(b, at), 27);
  EXPECT_EQ(LoadI16(b, at + 4), 1);
  EXPECT_EQ(LoadI16(b, at + 6), 4);
  at += 4 + 27;
  // The sheets of the pairings follow their list directly and come before the players.
  EXPECT_EQ(LoadI32(b, at), 62);  // the pairing's own sheet
  at += 4 + 62;
  EXPECT_EQ(LoadI32(b, at), 40);
  EXPECT_EQ(LoadI16(b, at + 4 + 4), 9);
  at += 4 + 40;
  EXPECT_EQ(LoadI32(b, at), 18);
  EXPECT_EQ(LoadI32(b, at + 4 + 10), 1234567);
  at += 4 + 18;
  EXPECT_EQ(LoadI32(b, at), 6);
  EXPECT_EQ(LoadI16(b, at + 8), 300);
  at += 4 + 6;
  EXPECT_EQ(LoadI32(b, at), 0);  // no second pairing list
  at += 4;
  // The settings block: bytes 4..3535 of the record.
  EXPECT_EQ(LoadI32(b, at), 107);
  // The block begins with byte 4 of the settings record, so at - 4 is where byte 0 would be and
  // the record's own offsets can be used unchanged.
  EXPECT_EQ(LoadI16(b, at - 4 + Preferences::kGrandOuvertBase), 30);
  EXPECT_EQ(LoadI32(b, at - 4 + Preferences::kCapitalTenths), 987654);
  // Nothing follows the settings. For this image they start at byte 4035 and the file ends at
  // 7567.
  EXPECT_EQ(f.size(), at + 3532);
}

TEST(SavedGameLayout, ParsingTheBytesGivesTheImageBack) {
  const SavedGameImage im = DistinctImage();
  SavedGameImage back;
  // The layout parser is used because the made-up values would not pass the checks of a playable
  // game. The true asks for the whole settings block, statistics included.
  ASSERT_EQ(ParseGameFileLayout(SerializeGameFile(im), true, back), ReadResult::Ok);
  // Comparing the serialized forms covers the items that have no comparison of their own here.
  EXPECT_EQ(SerializeGameFile(back), SerializeGameFile(im));
  EXPECT_EQ(back.competition, im.competition);
  EXPECT_EQ(back.logs, im.logs);
}

TEST(SavedGameLayout, CapturedGameBytesAndSettingsSitAtTheirOffsets) {
  DocumentFixture f;
  ASSERT_TRUE(f.started);
  ASSERT_TRUE(f.PlayInto(2));
  const std::vector<uint8_t> bytes = SerializeGameFile(CaptureGame(f.document));
  uint8_t gameBytes[kGameBytesSize];
  f.game.WriteGameBytes(gameBytes);
  // The sheet's length is read from the file, since the sheet of a real game is not of a fixed
  // size; all the later offsets depend on it.
  const int32_t sheetLength = LoadI32(bytes.data(), 150);
  ASSERT_EQ(sheetLength, platform::GetHandleSize(f.game.scoreSheet()));
  // The length word, the sheet and the 250 bytes of the situation come before the game bytes.
  const size_t gameAt = 150 + 4 + static_cast<size_t>(sheetLength) + 250;
  EXPECT_EQ(0, std::memcmp(bytes.data() + gameAt, gameBytes, kGameBytesSize));
  // The settings block is the last item, so it is found by counting back from the end.
  EXPECT_EQ(0, std::memcmp(bytes.data() + bytes.size() - 3532, f.prefs.Bytes() + 4, 3532));
  EXPECT_EQ(LoadI16(bytes.data(), 4 + DealRecord::kDealState), 1);
  EXPECT_EQ(LoadI16(bytes.data(), 4 + DealRecord::kDeclarer), f.game.situation().declarer);
}

TEST(SavedGameRoundTrip, AGameInProgressComesBackExactly) {
  TempFolder folder;
  DocumentFixture f;
  ASSERT_TRUE(f.started);
  ASSERT_TRUE(f.PlayInto(4));
  // An unusual value, so that its return after the read can only come from the file.
  f.prefs.SetI32(Preferences::kCapitalTenths, 4321);
  // Taken before the save and compared by its situation only, because saving itself writes the
  // table phase into the deal record.
  const GameState saved = GameState::Of(f.game, f.document);
  const std::string path = folder.File("Skat.dat");
  PathDocument* doc = nullptr;
  (void)doc;
  f.document.AdoptFile(path);  // a later Save writes into the same path
  ASSERT_TRUE(f.document.SaveAs(3, 0));
  EXPECT_EQ(f.document.deal().tablePhase(), 3);
  // This is the state the file describes, so the full comparison after reading uses it.
  const GameState atSave = GameState::Of(f.game, f.document);

  // Play on and change the settings; the file brings everything back.
  ASSERT_TRUE(f.PlayInto(6));
  f.prefs.SetI32(Preferences::kCapitalTenths, 1);
  // Makes sure that the game really moved on; otherwise a read that did nothing would pass.
  ASSERT_NE(GameState::Of(f.game, f.document), atSave);
  ASSERT_TRUE(f.document.ReadFile(path, false));
  EXPECT_EQ(GameState::Of(f.game, f.document), atSave);
  EXPECT_EQ(saved.situation, atSave.situation);
  EXPECT_EQ(f.prefs.I32(Preferences::kCapitalTenths), 4321);
  EXPECT_EQ(f.document.Title(), path);
}

TEST(SavedGameRoundTrip, AGameBeforeItsFirstDealIsReadBack) {
  DocumentFixture f;
  // The layout of an empty deck has to survive both the value checks and the copy back into the
  // game.
  f.game.ResetDeck();  // every place empty, as at start-up
  SavedGameImage back;
  ASSERT_EQ(ParseGameFile(SerializeGameFile(CaptureGame(f.document)), false, back), ReadResult::Ok);
  ASSERT_EQ(ApplyGameImage(f.document, back), ReadResult::Ok);
  EXPECT_EQ(f.game.deck()[0], kEmptyPlace);
}

TEST(SavedGameRoundTrip, TheDealRecordFollowsThePlay) {
  DocumentFixture f;
  // The game may end before ten tricks, so the expectations below follow the number really played.
  ASSERT_TRUE(f.PlayInto(10));
  const DealRecord& d = f.document.deal();
  EXPECT_EQ(d.dealState(), 1);
  EXPECT_EQ(d.declarer(), f.game.situation().declarer);
  // The deck as it was dealt (the game's own deck is sorted for display).
  for (int i = 0; i < 32; ++i) EXPECT_EQ(d.deckCard(i), f.game.savedDeck()[static_cast<size_t>(i)]);
  // The game's count runs one ahead of the finished tricks, so a value of 8 means seven recorded
  // ones.
  const int tricks = f.game.TricksPlayed() - 1;
  ASSERT_GE(tricks, 1);
  // The record has room for 12 tricks, more than the ten a Skat game can fill. The unused places
  // must keep their -1.
  for (int n = 1; n <= 12; ++n) {
    if (n <= std::min(tricks, 10)) {
      EXPECT_GE(d.trickWinner(n), 0) << n;
      EXPECT_NE(d.trickCard(n, 0), 0) << n;
    } else {
      EXPECT_EQ(d.trickWinner(n), -1) << n;
    }
  }
  // The last trick's cards are the ones the game keeps as its last trick.
  const int last = std::min(tricks, 10);
  for (int s = 0; s < 3; ++s) {
    // The record and the game store cards in different codes, so the recorded card is converted
    // before the two are compared.
    EXPECT_EQ(SkatGame::CardToDeckOrder(static_cast<uint8_t>(d.trickCard(last, s))), f.game.lastTrick()[static_cast<size_t>(s)]);
  }
}

TEST(SavedGameRoundTrip, SavingIntoAnExistingFileReplacesItOnlyWhenComplete) {
  TempFolder folder;
  DocumentFixture f;
  ASSERT_TRUE(f.PlayInto(1));
  const std::string path = folder.File("Skat.dat");
  const std::vector<uint8_t> old = {1, 2, 3, 4};
  // Four bytes that are no saved game at all: if they are still there, the old file was not
  // touched.
  WriteBytes(path, old);
  // The temporary file cannot be made (a folder of its name is in the way).
  std::filesystem::create_directory(path + ".tmp");
  f.document.AdoptFile(path);
  // The new file is built under the .tmp name first. With a folder in its place that step fails,
  // and the target has not been opened yet.
  EXPECT_FALSE(f.document.SaveAs(0, 0));
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(f.document.Title(), path);
  // With the obstacle removed the same call must work, so the refusal above came from the
  // temporary file alone.
  std::filesystem::remove(path + ".tmp");
  EXPECT_TRUE(f.document.SaveAs(0, 0));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  SavedGameImage back;
  EXPECT_EQ(ParseGameFile(ReadBytes(path), false, back), ReadResult::Ok);
}

TEST(SavedGameDocument, SaveAsAsksItsHookAndKeepsTheFile) {
  TempFolder folder;
  DocumentFixture f;
  PathDocument doc;
  doc.Bind(&f.game, &f.doppelkopf, &f.schafkopf, &f.prefs);
  // This second document shares the game with the fixture's own document but needs the current
  // deal record for its save.
  doc.CopyRecordFrom(f.document);
  std::string title;
  EXPECT_EQ(doc.Title(), "...");
  // The hook returns an empty path, which counts as a cancelled dialog: false, and no file becomes
  // the open one.
  EXPECT_FALSE(doc.SaveAs(0, 0));  // the hook names no file: nothing saved
  EXPECT_FALSE(doc.fileOpen());
  doc.savePath = folder.File("neu.dat");
  ASSERT_TRUE(doc.SaveAs(0, 0));
  EXPECT_TRUE(doc.fileOpen());
  EXPECT_EQ(doc.Title(), doc.savePath);
  // The game asks the document it was attached to, which is the fixture's, so saving through
  // another document must not change this title.
  f.game.GetTitle(title);
  EXPECT_EQ(title, "...");  // the game's own document has no file
  doc.Close();
  EXPECT_EQ(doc.Title(), "...");
}

// ---------------------------------------------------------------- versions

TEST(SavedGameVersions, EarlierVersionsAreRead) {
  // One image is written in the form of each version and read back, so the differences below come
  // from the version alone.
  SavedGameImage im = DistinctImage();
  struct Case {
    int32_t version;
    bool sheetEmptied;
    bool shortCompetition;
  };
  // Version 113 loses the rows of its sheet, and version 112 has the short competition block but
  // keeps its rows. The two rules do not build on each other.
  for (const Case c : {Case{114, false, false}, Case{113, true, false}, Case{112, false, true}}) {
    SCOPED_TRACE(c.version);
    SavedGameImage v = im;
    v.version = c.version;
    v.competitionBytes = c.shortCompetition ? CompetitionData::kShortBlockSize : CompetitionData::kBlockSize;
    SavedGameImage back;
    ASSERT_EQ(ParseGameFileLayout(SerializeGameFile(v), true, back), ReadResult::Ok);
    if (c.sheetEmptied) {
      // 62 bytes is the sheet without rows; its count is reset to 0 to match, while the totals in
      // the head are kept.
      EXPECT_EQ(back.scoreSheet.size(), 62u);
      EXPECT_EQ(LoadI32(back.scoreSheet.data(), 0), 0);
      EXPECT_EQ(LoadI32(back.scoreSheet.data(), 4), -48);  // the totals stay
    } else {
      EXPECT_EQ(back.scoreSheet, im.scoreSheet);
    }
    EXPECT_EQ(back.competitionBytes, v.competitionBytes);
    // The block starts at byte 53 of its structure and the short form at byte 157, so index 104 is
    // the first byte that both forms carry.
    EXPECT_EQ(back.competition.block[157 - 53], im.competition.block[157 - 53]);
    // The short form does not contain the head, so the parser leaves it at 0; a different test
    // shows what applying it does.
    EXPECT_EQ(back.competition.block[0], c.shortCompetition ? 0 : im.competition.block[0]);
  }
}

TEST(SavedGameVersions, AVersion112FileKeepsTheCompetitionHeadOfTheProgram) {
  DocumentFixture f;
  // The fill marks what the program had before the read, so each byte shows whether it came from
  // the file.
  f.document.competition().block.fill(0x5A);
  SavedGameImage v = DistinctImage();
  v.version = 112;
  v.competitionBytes = CompetitionData::kShortBlockSize;
  SavedGameImage back;
  ASSERT_EQ(ParseGameFileLayout(SerializeGameFile(v), false, back), ReadResult::Ok);
  ASSERT_EQ(ApplyGameImage(f.document, back), ReadResult::Ok);
  EXPECT_EQ(f.document.competition().block[0], 0x5A);
  // Byte 156 is the last one the short block does not bring, and byte 157 the first one it does;
  // together the two lines pin the border.
  EXPECT_EQ(f.document.competition().block[156 - 53], 0x5A);
  EXPECT_EQ(f.document.competition().block[157 - 53], v.competition.block[157 - 53]);
}

TEST(SavedGameVersions, OldAndUnknownVersionsAreRefused) {
  struct Case {
    uint32_t word;
    ReadResult result;
    bool quits;
  };
  // 0x6E000000 is 110 with its bytes reversed, the same old version from a big-endian machine. It
  // is recognized as such and does not ask the program to quit, while the native 110 and the
  // unknown numbers do.
  for (const Case c : {Case{110, ReadResult::OldVersion, true}, Case{0x6E000000, ReadResult::BigEndianOldVersion, false},
                       Case{115, ReadResult::UnknownVersion, true}, Case{0x12345678, ReadResult::UnknownVersion, true}}) {
    SCOPED_TRACE(c.word);
    TempFolder folder;
    DocumentFixture f;
    ASSERT_TRUE(f.PlayInto(1));
    std::vector<uint8_t> file = SerializeGameFile(CaptureGame(f.document));
    // Only the version word is replaced; the rest stays a good file, so nothing else can cause the
    // refusal.
    platform::StoreU32(file.data(), 0, c.word);
    WriteBytes(folder.File("a.dat"), file);
    const GameState before = GameState::Of(f.game, f.document);
    // The request is a global, so it is cleared before the read and again afterwards, or one case
    // would decide the result of the next.
    platform::QuitRequest = 0;
    SavedGameImage image;
    EXPECT_EQ(ParseGameFile(file, false, image), c.result);
    EXPECT_FALSE(f.document.ReadFile(folder.File("a.dat"), false));
    EXPECT_EQ(platform::QuitRequested(), c.quits);
    platform::QuitRequest = 0;
    EXPECT_EQ(GameState::Of(f.game, f.document), before);
  }
}

// ---------------------------------------------------------------- big-endian files

// The file the big-endian machine writes for an image: every number of
// every structure reversed, the pairing lists' counts and the lengths too.
std::vector<uint8_t> BigEndianFile(SavedGameImage im) {
  // The image is passed by value, so the caller's copy keeps its native bytes for the comparison.
  swap::SwapGameFile(im, im.gameBlock);
  for (auto* list : {&im.competition.pairings, &im.competition.pairings2}) {
    // SwapGameFile does not reverse these counts, so it is done here. An empty list has no count
    // to turn.
    if (list->size() >= 2) std::swap((*list)[0], (*list)[1]);
  }
  // The flag makes the serializer write its own words, such as the version, in reversed order.
  im.bigEndian = true;
  return SerializeGameFile(im);
}

TEST(SavedGameBigEndian, AConvertedFileReadsAsTheNativeOne) {
  SavedGameImage im = DistinctImage();
  im.wholeSettings = false;  // opened without Shift
  const std::vector<uint8_t> file = BigEndianFile(im);
  // 0x72 is 114, so the current version appears with its bytes reversed.
  EXPECT_EQ(platform::LoadU32(file.data(), 0), 0x72000000u);
  SavedGameImage back;
  // A big-endian file carries the statistics only up to the placements.
  ASSERT_EQ(ParseGameFileLayout(file, false, back), ReadResult::Ok);
  EXPECT_TRUE(back.bigEndian);
  EXPECT_EQ(LoadI32(back.gameBytes.data(), 116), 3600);
  EXPECT_EQ(back.gameBytes, im.gameBytes);
  EXPECT_EQ(back.scoreSheet, im.scoreSheet);
  EXPECT_EQ(back.brain, im.brain);
  EXPECT_EQ(back.logs, im.logs);
  EXPECT_EQ(back.playState, im.playState);
  EXPECT_EQ(back.deal, im.deal);
  EXPECT_EQ(back.competition, im.competition);
  // Without Shift the read stops at the statistics: 2586 bytes after the marker instead of 3528.
  EXPECT_EQ(back.settingsBytes, 2586);
  // The comparison starts at byte 8 of the record, behind the marker, and covers exactly the bytes
  // that were read.
  EXPECT_EQ(0, std::memcmp(back.settings.data() + 8, im.settings.data() + 8, 2586));
}

TEST(SavedGameBigEndian, ConvertingTwiceGivesTheStoredBytesBack) {
  // Each kind of game has its own structures, so the conversion is run through once for each.
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    SavedGameImage im = DistinctImage();
    im.wholeSettings = false;  // opened without Shift
    im.gameBlock = kind;
    for (size_t i = 0; i < im.four.brain.size(); ++i) im.four.brain[i] = static_cast<uint8_t>(i * 5);
    // The fill leaves out the first 12 bytes and sets bytes 216 to 231 to 0.
    for (size_t i = 12; i < im.four.object.size(); ++i) im.four.object[i] = (i >= 216 && i < 232) ? 0 : static_cast<uint8_t>(i);
    // The conversion turns a negative play time into 0, which a second pass could not undo. 3600
    // is positive in both byte orders: reversed it reads 0x100E0000.
    platform::StoreI32(im.four.object.data(), 108, 3600);
    // 36 bytes of head, one row of 188 and the spare row behind it, to go with the count of 1.
    im.four.scoreList.assign(36 + 188 * 2, 0);
    platform::StoreI32(im.four.scoreList.data(), 0, 1);
    // Starts behind the row count, which the parser needs to agree with the length.
    for (size_t i = 4; i < im.four.scoreList.size(); ++i) im.four.scoreList[i] = static_cast<uint8_t>(i * 11);
    im.four.logs[2].assign(kPlayedCardLogBytes, 0);
    im.four.logs[2][30] = 0x21;
    im.doppelkopfRules.assign(kDoppelkopfRulesBytes, 0);
    for (size_t i = 0; i < im.doppelkopfRules.size(); ++i) im.doppelkopfRules[i] = static_cast<uint8_t>(i * 3);
    im.schafkopfRules.assign(kSchafkopfRulesBytes, 0);
    for (size_t i = 0; i < im.schafkopfRules.size(); ++i) im.schafkopfRules[i] = static_cast<uint8_t>(i * 7);
    for (size_t i = 0; i < im.four.playState.size(); ++i) im.four.playState[i] = static_cast<uint8_t>(i);
    SavedGameImage twice = im;
    swap::SwapGameFile(twice, kind);
    // One pass has to change the file; a conversion that did nothing would also pass the
    // comparison after two.
    EXPECT_NE(SerializeGameFile(twice), SerializeGameFile(im));
    swap::SwapGameFile(twice, kind);
    EXPECT_EQ(SerializeGameFile(twice), SerializeGameFile(im));
    // And the reader takes the converted file back to the native image.
    SavedGameImage back;
    ASSERT_EQ(ParseGameFileLayout(BigEndianFile(im), false, back), ReadResult::Ok);
    if (kind == 0) {
      // A Skat file carries no four-player data, so what was put into the image is not written and
      // comes back as the default.
      EXPECT_EQ(back.four, FourPlayerData{});
    } else {
      EXPECT_EQ(back.four.scoreList, im.four.scoreList);
      EXPECT_EQ(back.four.object, im.four.object);
      EXPECT_EQ(back.four.brain, im.four.brain);
      EXPECT_EQ(back.four.logs, im.four.logs);
      // A file holds just the rule record of its own game; the other one stays empty after the
      // read.
      EXPECT_EQ(back.doppelkopfRules, kind == 1 ? im.doppelkopfRules : std::vector<uint8_t>{});
      EXPECT_EQ(back.schafkopfRules, kind == 2 ? im.schafkopfRules : std::vector<uint8_t>{});
      // These two items exist in Schafkopf files only, so Doppelkopf is not compared.
      if (kind == 2) {
        EXPECT_EQ(back.four.schafkopf, im.four.schafkopf);
        EXPECT_EQ(back.four.playState, im.four.playState);
      }
    }
  }
}

TEST(SavedGameBigEndian, FieldsAreConvertedInTheirWidth) {
  // The spare row behind the last row is converted with the others.
  std::vector<uint8_t> sheet(62, 0);
  platform::StoreU16(sheet.data(), 40, 0x0102);
  platform::StoreU16(sheet.data(), 41, 0x0000);
  sheet[40] = 0x01;
  sheet[41] = 0x02;
  sheet[48] = 0x03;
  sheet[49] = 0x04;
  sheet[46] = 0x05;  // a kind byte: stays
  // With a row count of 0 the 62 bytes hold the head and the spare row, which starts at byte 40.
  swap::SwapScoreSheet(sheet);
  EXPECT_EQ(sheet[40], 0x02);
  EXPECT_EQ(sheet[41], 0x01);
  // Bytes 48 and 49 trade places as one 16-bit number, while the single byte at 46 in the same row
  // must not move.
  EXPECT_EQ(sheet[48], 0x04);
  EXPECT_EQ(sheet[46], 0x05);
  // A negative play time of a four-player game becomes 0.
  std::vector<uint8_t> object(396, 0);
  // Before the conversion this reads as 128. Reversed it becomes 0x80000000, which is negative as
  // a signed number and so ends as 0.
  object[108] = 0x80;  // read back big-endian: negative
  swap::SwapFourPlayerGame(object);
  EXPECT_EQ(LoadI32(object.data(), 108), 0);
  // A short buffer is never overrun.
  std::vector<uint8_t> tiny(3, 0xEE);
  swap::SwapBrainCore(tiny);
  swap::SwapScoreSheet(tiny);
  EXPECT_EQ(tiny, std::vector<uint8_t>(3, 0xEE));
}

TEST(SavedGameBigEndian, AFileWithoutSettingsKeepsTheCurrentOnes) {
  DocumentFixture f;
  ASSERT_TRUE(f.PlayInto(1));
  SavedGameImage im = CaptureGame(f.document);
  // A cleared marker together with a byte count of 0 describes a file that was saved without
  // settings.
  platform::StoreI32(im.settings.data(), Preferences::kMarkerOffset, 0);
  im.settingsBytes = 0;
  const std::vector<uint8_t> before(f.prefs.Bytes(), f.prefs.Bytes() + Preferences::kRecordSize);
  SavedGameImage back;
  ASSERT_EQ(ParseGameFile(BigEndianFile(im), false, back), ReadResult::Ok);
  ASSERT_EQ(ApplyGameImage(f.document, back), ReadResult::Ok);
  // The whole record is compared, so not even the marker may be taken over from the file.
  EXPECT_EQ(std::vector<uint8_t>(f.prefs.Bytes(), f.prefs.Bytes() + Preferences::kRecordSize), before);
}

// ---------------------------------------------------------------- settings block

TEST(SavedGameSettings, StatisticsComeFromTheFileOnlyWithShift) {
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift);
    DocumentFixture f;
    ASSERT_TRUE(f.PlayInto(1));
    // The image is captured with 11 and 24, then the program is changed to 99 and 36, so each
    // result shows which side it came from.
    f.prefs.SetI32(Preferences::kSkatStatistics, 11);
    f.prefs.SetI16(Preferences::kGrandOuvertBase, 24);
    SavedGameImage im = CaptureGame(f.document);
    f.prefs.SetI32(Preferences::kSkatStatistics, 99);
    f.prefs.SetI16(Preferences::kGrandOuvertBase, 36);
    // Set after the capture, so the 5 exists only in the program. It must survive the read with
    // and without Shift.
    f.prefs.SetI16(Preferences::kSavedGameKeeps, 5);
    SavedGameImage back;
    ASSERT_EQ(ParseGameFile(SerializeGameFile(im), shift, back), ReadResult::Ok);
    ASSERT_EQ(ApplyGameImage(f.document, back), ReadResult::Ok);
    EXPECT_EQ(f.prefs.I16(Preferences::kGrandOuvertBase), 24);
    // With Shift the file's 11 replaces the 99; without it the running statistics stay.
    EXPECT_EQ(f.prefs.I32(Preferences::kSkatStatistics), shift ? 11 : 99);
    EXPECT_EQ(f.prefs.I16(Preferences::kSavedGameKeeps), 5);
  }
}

TEST(SavedGameSettings, GrandOuvertZeroComesBackAs36) {
  DocumentFixture f;
  ASSERT_TRUE(f.PlayInto(1));
  f.prefs.SetI16(Preferences::kGrandOuvertBase, 0);
  SavedGameImage im = CaptureGame(f.document);
  // The program's value is neither 0 nor 36, so the expected 36 can be neither the file's raw
  // value nor a leftover.
  f.prefs.SetI16(Preferences::kGrandOuvertBase, 24);
  SavedGameImage back;
  ASSERT_EQ(ParseGameFile(SerializeGameFile(im), false, back), ReadResult::Ok);
  ASSERT_EQ(ApplyGameImage(f.document, back), ReadResult::Ok);
  EXPECT_EQ(f.prefs.I16(Preferences::kGrandOuvertBase), 36);
}

// ---------------------------------------------------------------- refused files

TEST(SavedGameRefused, ACutFileChangesNothing) {
  TempFolder folder;
  DocumentFixture f;
  ASSERT_TRUE(f.PlayInto(3));
  const std::vector<uint8_t> file = SerializeGameFile(CaptureGame(f.document));
  // The running game is now a different one from the file's, so a partly applied read would show.
  ASSERT_TRUE(f.PlayInto(5));
  f.document.AdoptFile(folder.File("mine.dat"));
  const GameState before = GameState::Of(f.game, f.document);
  const std::vector<uint8_t> settings(f.prefs.Bytes(), f.prefs.Bytes() + Preferences::kRecordSize);
  // GameState does not include the competition, so it is kept and compared on its own.
  const CompetitionData competition = f.document.competition();
  // Cut inside every item: the version, the deal, the tag, the sheet, the
  // game bytes, the computer player, the logs, the lists, the settings.
  for (size_t cut : {size_t{0}, size_t{2}, size_t{100}, size_t{146}, size_t{152}, size_t{500}, size_t{1200},
                     size_t{3000}, size_t{3500}, file.size() - 3600, file.size() - 3000, file.size() - 1000}) {
    // The early cuts lie in known items: 100 in the deal record, 146 in the tag at 142 to 149, and
    // 152 in the sheet's length word. Those counted from the end lie around the settings block of
    // 3532 bytes: 3600 is 68 bytes before it, 3000 is 532 bytes into it.
    SCOPED_TRACE(cut);
    const std::vector<uint8_t> part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
    SavedGameImage image;
    // Even an empty file counts as Truncated, since the version word is missing.
    EXPECT_EQ(ParseGameFile(part, false, image), ReadResult::Truncated);
    WriteBytes(folder.File("cut.dat"), part);
    EXPECT_FALSE(f.document.ReadFile(folder.File("cut.dat"), false));
    EXPECT_EQ(GameState::Of(f.game, f.document), before);
    EXPECT_EQ(std::vector<uint8_t>(f.prefs.Bytes(), f.prefs.Bytes() + Preferences::kRecordSize), settings);
    EXPECT_EQ(f.document.competition(), competition);
    // A refused read must not take over the name of the file either, or a later Save would write
    // into the wrong one.
    EXPECT_EQ(f.document.Title(), folder.File("mine.dat"));
  }
}

TEST(SavedGameRefused, DamagedItemsAreRefused) {
  DocumentFixture f;
  ASSERT_TRUE(f.PlayInto(2));
  const SavedGameImage good = CaptureGame(f.document);
  const size_t sheetAt = 150;
  const int32_t sheetLength = LoadI32(SerializeGameFile(good).data(), sheetAt);
  // The sheet's length word, the sheet and the 250 bytes of the situation lie in between.
  const size_t gameAt = sheetAt + 4 + static_cast<size_t>(sheetLength) + 250;
  // The logs follow the 160 game bytes and the 2556 bytes of the computer player.
  const size_t logsAt = gameAt + 160 + 2556;
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  // The lambdas refer to the offsets above by reference, so the list must not outlive this test.
  const std::vector<Case> cases = {
      {"unknown game tag", [](std::vector<uint8_t>& b) { b[142] = '7'; }},
      {"sheet rows do not match its length", [&](std::vector<uint8_t>& b) { platform::StoreI32(b.data(), sheetAt + 4, 5); }},
      {"negative sheet length", [&](std::vector<uint8_t>& b) { platform::StoreI32(b.data(), sheetAt, -4); }},
      {"huge sheet length", [&](std::vector<uint8_t>& b) { platform::StoreI32(b.data(), sheetAt, 0x7FFFFFF0); }},
      {"dealer out of range", [&](std::vector<uint8_t>& b) { platform::StoreI16(b.data(), gameAt + 64, 9); }},
      {"card byte out of range", [&](std::vector<uint8_t>& b) { b[gameAt + 40] = 34; }},
      {"log of a wrong size", [&](std::vector<uint8_t>& b) {
         const int32_t first = LoadI32(b.data(), logsAt);
         // Make the first log item claim 10 bytes; the file goes on as if it were.
         if (first == 0) {
           // An empty log has no bytes to shorten, so ten are inserted after the length. The items
           // behind it keep their content, and only the size of the log is wrong.
           platform::StoreI32(b.data(), logsAt, 10);
           b.insert(b.begin() + static_cast<std::ptrdiff_t>(logsAt + 4), 10, uint8_t{0});
         } else {
           platform::StoreI32(b.data(), logsAt, 10);
           // The opposite case: of the 266 bytes the first ten stay and the other 256 are removed,
           // so the length again matches what follows.
           b.erase(b.begin() + static_cast<std::ptrdiff_t>(logsAt + 4 + 10), b.begin() + static_cast<std::ptrdiff_t>(logsAt + 4 + 266));
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = SerializeGameFile(good);
    c.damage(bytes);
    SavedGameImage image;
    const ReadResult r = ParseGameFile(bytes, false, image);
    // Both results are allowed because a false length can be noticed as a bad value or as the file
    // ending too early, depending on where it leads.
    EXPECT_TRUE(r == ReadResult::Damaged || r == ReadResult::Truncated) << static_cast<int>(r);
  }
  // A pairing count larger than its list.
  SavedGameImage im = good;
  im.competition.pairings.assign(2 + 25, 0);
  // The list has room for one pairing, 27 bytes, while 40 pairings would need 2 + 40 * 25 = 1002.
  platform::StoreI16(im.competition.pairings.data(), 0, 40);
  // Forty sheets are supplied so that their number fits the count and just the list's own length
  // contradicts it.
  im.competition.pairingSheets.assign(40, {});
  SavedGameImage image;
  EXPECT_EQ(ParseGameFile(SerializeGameFile(im), false, image), ReadResult::Damaged);
  // A player list whose count runs past its block.
  im = good;
  im.competition.players.assign(4 + 36, 0);
  // Three players of 36 bytes would need 112 bytes with the head, but the block has 40.
  platform::StoreI16(im.competition.players.data(), 0, 3);
  EXPECT_EQ(ParseGameFile(SerializeGameFile(im), false, image), ReadResult::Damaged);
}

TEST(SavedGameRefused, AFileThatCannotBeOpenedChangesNothing) {
  TempFolder folder;
  DocumentFixture f;
  ASSERT_TRUE(f.PlayInto(1));
  const GameState before = GameState::Of(f.game, f.document);
  EXPECT_FALSE(f.document.ReadFile(folder.File("missing.dat"), false));
  EXPECT_EQ(GameState::Of(f.game, f.document), before);
  // The title still shows that no file is open: the name is not taken over before a read succeeds.
  EXPECT_EQ(f.document.Title(), "...");
}

// ---------------------------------------------------------------- four-player files

TEST(SavedGameFourPlayer, DoppelkopfAndSchafkopfFilesAreReadSafely) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    DocumentFixture f;
    // A reference into the document, so the changes below reach the stored data itself.
    FourPlayerData& data = kind == 1 ? f.document.doppelkopfData() : f.document.schafkopfData();
    // The zero bytes give a row count of 0, for which the head and one spare row are the right
    // length.
    data.scoreList.assign(36 + 188, 0);
    // One marked byte in each item is enough to show that the item was saved and came back.
    data.object[100] = 0x42;
    data.brain[7] = 0x43;
    data.logs[3].assign(kPlayedCardLogBytes, 0x44);
    if (kind == 2) {
      data.schafkopf[5] = 0x45;
      data.playState[300] = 0x46;
    }
    // The two rule records get different contents, so taking one for the other would be noticed.
    for (size_t i = 0; i < f.doppelkopfRules.size(); ++i) f.doppelkopfRules[i] = static_cast<uint8_t>(i);
    for (size_t i = 0; i < f.schafkopfRules.size(); ++i) f.schafkopfRules[i] = static_cast<uint8_t>(i + 1);
    // The capture writes the block of the current game, so the kind is set before it.
    f.document.SetGameKind(kind);
    const SavedGameImage im = CaptureGame(f.document);
    // A copy is needed, because data refers to the document and is cleared next.
    const FourPlayerData saved = data;
    const std::vector<uint8_t> dk = f.doppelkopfRules, sk = f.schafkopfRules;
    data = FourPlayerData{};
    // The size stays the same, so the address the document was given for the rules remains valid.
    f.doppelkopfRules.assign(f.doppelkopfRules.size(), 0xEE);
    f.schafkopfRules.assign(f.schafkopfRules.size(), 0xEE);
    // Back to Skat, so that the kind found after the read must come from the file.
    f.document.SetGameKind(0);
    SavedGameImage back;
    ASSERT_EQ(ParseGameFile(SerializeGameFile(im), false, back), ReadResult::Ok);
    ASSERT_EQ(ApplyGameImage(f.document, back), ReadResult::Ok);
    EXPECT_EQ(f.document.gameKind(), kind);
    EXPECT_EQ(data, saved);
    const std::vector<uint8_t>& rules = kind == 1 ? f.doppelkopfRules : f.schafkopfRules;
    const std::vector<uint8_t>& from = kind == 1 ? dk : sk;
    // The program keeps its own part of the rule record without Shift.
    const size_t keptAt = kind == 1 ? 200 : 400;
    // 0xEE is the program's value from before the read; at this place it must win over the file,
    // while byte 20 comes from the file.
    EXPECT_EQ(rules[keptAt], 0xEE);
    EXPECT_EQ(rules[20], from[20]);
    // This 1 comes from neither side: the file's first two bytes are 0, 1 or 1, 2, which read as
    // 256 or 513, and the program had 0xEE in both. The read sets it.
    EXPECT_EQ(LoadI16(rules.data(), 0), 1);
  }
}

}  // namespace
}  // namespace game
