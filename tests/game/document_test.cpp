// The game document's deal record and its recording by the Skat game, the
// compact record of the competition, the conversion of old player lists and
// the byte-reversing readers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/core/byte_record.h"
#include "saved_game_support.h"

namespace game {
namespace {

using platform::LoadI16;
using testing::DocumentFixture;
using testing::TempFolder;
using testing::WriteBytes;

// Bind has to wipe what was set before it, while the deal state survives. The bids 18 and 20 and
// the cards 1, 2, 3 of trick 4 are put in first so that leftovers would show up as non-zero bytes.
TEST(DealRecordTest, BindingLeavesAnEmptyRecordButKeepsTheDealState) {
  DocumentFixture f;
  f.document.SetDealState(1);
  f.document.SetBids(18, 20, 0);
  const uint8_t cards[3] = {1, 2, 3};
  f.document.AddTrick(4, cards, 2);
  f.document.Bind(&f.game, &f.doppelkopf, &f.schafkopf, &f.prefs);
  const DealRecord& d = f.document.deal();
  EXPECT_EQ(d.dealState(), 1);
  EXPECT_EQ(d.declarer(), -1);
  EXPECT_EQ(d.tablePhase(), -1);
  EXPECT_EQ(d.gameKind(), -1);
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(d.trickWinner(n), -1);
  for (int i = 0; i < 60; ++i) {
    // The declarer is -1 here, which fills both bytes of its word with 255, so bytes 56 and 57
    // cannot pass the zero check.
    if (i != 56 && i != 57) { EXPECT_EQ(d.bytes()[i], 0) << i; }  // all but the declarer word
  }
  for (int i = 60; i < 108; ++i) EXPECT_EQ(d.bytes()[i], 0) << i;
  EXPECT_EQ(f.document.Title(), "...");
}

TEST(DealRecordTest, SkatAndFourPlayerDealsClearTheirTricks) {
  std::vector<uint8_t> deck(48);
  for (int i = 0; i < 48; ++i) deck[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
  const uint8_t cards[3] = {7, 8, 9};
  struct Case {
    int kind;
    int cardsCopied;
    int tricksCleared;
  };
  // SetDeal goes by the game kind set before it. Kind 0 takes 32 cards and clears ten tricks,
  // kinds 1 and 2 take 48 cards and clear twelve.
  for (const Case c : {Case{0, 32, 10}, Case{1, 48, 12}, Case{2, 48, 12}}) {
    SCOPED_TRACE(c.kind);
    DealRecord d;
    d.Reset();
    d.SetGameKind(c.kind);
    // All twelve tricks are filled, even for kind 0, so that the ones SetDeal does not clear can
    // be seen. After a kind 0 deal tricks 11 and 12 still hold card 7.
    for (int n = 1; n <= 12; ++n) d.AddTrick(n, cards, n % 3);
    d.SetDeal(deck.data());
    // The source has 48 cards in each case. For kind 0 the places 32 to 47 must stay at the 0 that
    // Reset left, not take the values 33 to 48.
    for (int i = 0; i < 48; ++i) EXPECT_EQ(d.deckCard(i), i < c.cardsCopied ? i + 1 : 0) << i;
    for (int n = 1; n <= 12; ++n) {
      EXPECT_EQ(d.trickCard(n, 0), n <= c.tricksCleared ? 0 : 7) << n;
      EXPECT_EQ(d.trickWinner(n), n % 3) << n;  // the winners stay
    }
  }
  // Twelve tricks of a four-player deal leave the table phase alone.
  DealRecord four;
  four.Reset();
  four.SetGameKind(1);
  four.SetTablePhase(5);
  for (int n = 1; n <= 12; ++n) four.AddTrick(n, cards, n % 4);
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(four.trickWinner(n), n % 4);
  EXPECT_EQ(four.tablePhase(), 5);
  // The game kind is taken as a signed byte: 255 is "none".
  four.SetGameKind(255);
  EXPECT_EQ(four.gameKind(), -1);
  // A trick number outside 1..12 changes nothing.
  DealRecord d;
  // The record is compared with its own copy, so its starting content does not matter and no Reset
  // is needed.
  const DealRecord before = d;
  d.AddTrick(0, cards, 1);
  d.AddTrick(13, cards, 1);
  EXPECT_EQ(d, before);
}

TEST(DealRecordTest, TheCompactRecordFillsTheDeal) {
  std::vector<uint8_t> compact(DealRecord::kCompactSize, 0);
  // The deck runs downwards from 32 to 1, so a copy that numbers the places itself instead of
  // reading them would fail.
  for (int i = 0; i < 32; ++i) compact[static_cast<size_t>(i)] = static_cast<uint8_t>(32 - i);
  platform::StoreI16(compact.data(), 32, 0x0040);
  platform::StoreI16(compact.data(), 34, 18);
  platform::StoreI16(compact.data(), 36, 23);
  platform::StoreI16(compact.data(), 38, 0);
  platform::StoreI16(compact.data(), 40, 1);
  compact[42] = 11;
  compact[43] = 12;
  for (int n = 0; n < 10; ++n) {
    // Three bytes for each of ten tricks fill offsets 44 to 73, just before the table phase at 74.
    // The last card of trick 10 (n = 9, s = 2) lies at 44 + 27 + 2 = 73 and is 9 * 3 + 2 + 1 = 30.
    for (int s = 0; s < 3; ++s) compact[static_cast<size_t>(44 + 3 * n + s)] = static_cast<uint8_t>(n * 3 + s + 1);
  }
  platform::StoreI16(compact.data(), 74, 3);
  compact[76] = 1;
  for (bool withState : {false, true}) {
    DealRecord d;
    d.SetFromCompact(compact.data(), withState);
    EXPECT_EQ(d.deckCard(0), 32);
    EXPECT_EQ(d.gameMask(), 0x40);
    EXPECT_EQ(d.bid(1), 23);
    EXPECT_EQ(d.declarer(), 1);
    EXPECT_EQ(d.skatCard(1), 12);
    EXPECT_EQ(d.trickCard(10, 2), 30);
    EXPECT_EQ(d.trickCard(1, 0), 1);
    // The compact record filled above has no trick winners, so they read as -1 even though the
    // cards of the tricks are there.
    EXPECT_EQ(d.trickWinner(10), -1);
    EXPECT_EQ(d.tablePhase(), 3);
    // Byte 76 of the compact record is taken over only when the caller asks for the state.
    // Otherwise the deal state is 0.
    EXPECT_EQ(d.dealState(), withState ? 1 : 0);
  }
}

TEST(DealRecordTest, AComputerDeclarerRecordsMaskMinusOneAndTheDealtSkat) {
  DocumentFixture f;
  ASSERT_TRUE(f.PlayInto(0));
  const DealRecord& d = f.document.deal();
  if (f.game.situation().kind == kKindRamsch) GTEST_SKIP() << "the deal became Ramsch";
  EXPECT_EQ(d.gameMask(), -1);
  // The skat is recorded in situation order, while the saved deck is in deck order, so the cards
  // are converted before comparing.
  EXPECT_EQ(d.skatCard(0), SkatGame::CardToSituationOrder(f.game.savedDeck()[30]));
  EXPECT_EQ(d.skatCard(1), SkatGame::CardToSituationOrder(f.game.savedDeck()[31]));
  // The recorded bids are the limits of the seats, not the bids reached in the auction.
  EXPECT_EQ(d.bid(0), f.game.bidLimit(0));
  EXPECT_EQ(d.bid(2), f.game.bidLimit(2));
}

TEST(DealRecordTest, ANewDealClearsTheTricksOfTheLastOne) {
  DocumentFixture f;
  ASSERT_TRUE(f.PlayInto(10));
  // Without a played card in the record, the check for cleared tricks below would pass without
  // proving anything.
  ASSERT_NE(f.document.deal().trickCard(1, 0), 0);
  f.game.NewDeal(false);
  const DealRecord& d = f.document.deal();
  EXPECT_EQ(d.dealState(), 0);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(d.trickCard(n, 0), 0) << n;
  for (int i = 0; i < 32; ++i) EXPECT_EQ(d.deckCard(i), f.game.savedDeck()[static_cast<size_t>(i)]);
}

TEST(GameDocumentTest, SaveAsUnderANewNameLeavesTheOldDocumentAlone) {
  TempFolder folder;
  DocumentFixture f;
  ASSERT_TRUE(f.PlayInto(2));
  f.document.AdoptFile(folder.File("alt.dat"));
  ASSERT_TRUE(f.document.SaveAs(3, 0));
  testing::PathDocument other;
  other.Bind(&f.game, &f.doppelkopf, &f.schafkopf, &f.prefs);
  // The copy must come after Bind, because Bind empties the record.
  other.CopyRecordFrom(f.document);
  EXPECT_EQ(other.deal(), f.document.deal());
  // The dialog is cancelled: nothing is written, both keep their state.
  EXPECT_FALSE(other.SaveAs(3, 0));
  EXPECT_EQ(f.document.Title(), folder.File("alt.dat"));
  EXPECT_FALSE(std::filesystem::exists(folder.File("neu.dat")));
  other.savePath = folder.File("neu.dat");
  ASSERT_TRUE(other.SaveAs(3, 0));
  // Both documents hold the same deal and game, so the two files must agree byte for byte.
  EXPECT_EQ(testing::ReadBytes(folder.File("neu.dat")), testing::ReadBytes(folder.File("alt.dat")));
  // The game reports the title of the document it is linked to, so the new name appears only after
  // relinking.
  f.game.RelinkDocument(&other);
  std::string title;
  f.game.GetTitle(title);
  EXPECT_EQ(title, folder.File("neu.dat"));
}

TEST(GameDocumentTest, ReadingWithoutAnOpenFileFails) {
  DocumentFixture f;
  ASSERT_TRUE(f.PlayInto(1));
  const testing::GameState before = testing::GameState::Of(f.game, f.document);
  EXPECT_FALSE(ReadGameFile(f.document, false));
  EXPECT_EQ(testing::GameState::Of(f.game, f.document), before);
}

TEST(GameDocumentTest, OldPlayerListsGetCountWords) {
  DocumentFixture f;
  // Two 15-byte entries.
  platform::Handle list = platform::NewHandle(2 + 2 * 15);
  platform::StoreI16(list, 0, 2);
  for (int e = 0; e < 2; ++e) {
    uint8_t* entry = list + 2 + 15 * e;
    // The entries hold 0x10 to 0x1E and 0x20 to 0x2E, so each byte shows which entry and place it
    // came from once it has moved.
    for (int i = 0; i < 15; ++i) entry[i] = static_cast<uint8_t>(0x10 * (e + 1) + i);
    entry[1] = static_cast<uint8_t>(e + 4);  // the player byte
  }
  // One finished pairing (flag bit 0) of players 4, 9 and 5; one open one of 4.
  std::vector<uint8_t> pairings(2 + 2 * 25, 0);
  platform::StoreI16(pairings.data(), 0, 2);
  platform::StoreI16(pairings.data(), 2 + 2, 4);
  platform::StoreI16(pairings.data(), 2 + 4, 9);
  platform::StoreI16(pairings.data(), 2 + 6, 5);
  // Only the first pairing gets the flag. Player 4 is also in the second, open one and must still
  // end with a count of 1, not 2.
  pairings[2 + 10] = 1;
  platform::StoreI16(pairings.data(), 2 + 25 + 2, 4);
  f.document.pairingListForUpgrade = &pairings;
  // The list grows from 2 + 2 * 15 = 32 to 2 + 2 * 16 = 34 bytes. The call gets the address of the
  // handle, so entry pointers taken before it should not be used afterwards.
  ASSERT_TRUE(f.document.UpgradePlayerList(&list));
  ASSERT_EQ(platform::GetHandleSize(list), 2 + 2 * 16);
  for (int e = 0; e < 2; ++e) {
    const uint8_t* entry = list + 2 + 16 * e;
    EXPECT_EQ(entry[0], 0x10 * (e + 1));
    EXPECT_EQ(entry[1], e + 4);
    EXPECT_EQ(LoadI16(entry, 2), 1);  // each played one finished pairing
    // The count word takes bytes 2 and 3. Old bytes 3 to 14 move up by one to 4 to 15, and old
    // byte 2 is not carried over.
    for (int i = 3; i < 15; ++i) EXPECT_EQ(entry[i + 1], 0x10 * (e + 1) + i) << e << " " << i;
  }
  platform::DisposeHandle(list);
}

TEST(GameDocumentTest, SwappedReadersReverseTheBytes) {
  TempFolder folder;
  const std::string path = folder.File("be.bin");
  WriteBytes(path, {0x12, 0x34, 0x00, 0x00, 0x01, 0x02, 0xAA, 0xBB, 0x00, 0x00, 0x00, 0x03, 7, 8, 9, 0x00, 0x00, 0x00, 0x00, 0x00});
  DocumentFixture f;
  ASSERT_TRUE(f.document.OpenPath(path.c_str(), platform::FileAccess::Read));
  uint16_t word = 0;
  ASSERT_TRUE(f.document.ReadSwappedValue(&word, 2));
  EXPECT_EQ(word, 0x1234);
  uint32_t value = 0;
  // Six bytes are consumed but only the first two are stored, which leaves the file at offset 8,
  // where the length of the first block begins.
  ASSERT_TRUE(f.document.ReadSwappedValueSkip(&word, 6, 2));  // 00 00, then drops 01 02 AA BB
  EXPECT_EQ(word, 0);
  platform::Handle h = platform::NewHandle(1);
  // A four-byte length, 00 00 00 03, comes before the data. Only the length is reversed: the bytes
  // 7, 8, 9 keep their file order.
  ASSERT_TRUE(f.document.ReadSwappedHandle(&h));
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(platform::GetHandleSize(h), 3);
  EXPECT_EQ(h[0], 7);
  EXPECT_EQ(h[2], 9);
  ASSERT_TRUE(f.document.ReadSwappedHandle(&h));  // length 0: no block
  EXPECT_EQ(h, nullptr);
  EXPECT_FALSE(f.document.ReadSwappedValue(&value, 4));  // one byte left
  f.document.Close();
}

}  // namespace
}  // namespace game
