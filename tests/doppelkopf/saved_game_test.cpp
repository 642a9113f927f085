#include <gtest/gtest.h>

#include "doko_fixture.h"
#include "doppelkopf/saved_doppelkopf.h"
#include "brain/brain_image.h"
#include "game/saved_game.h"

using namespace dokotest;
using namespace doppelkopf;

namespace {

// The saved-game file of a Doppelkopf table as the document writes it.
std::vector<uint8_t> FileOf(Table& t) {
  game::SavedGameImage image;
  image.gameBlock = 1;
  image.deal.SetGameKind(1);
  CaptureDoppelkopfGame(t.game, image.four);
  image.doppelkopfRules = t.rules;
  return game::SerializeGameFile(image);
}

// Opens a file into another table (with its own rules record).
bool Open(const std::vector<uint8_t>& file, Table& into) {
  game::SavedGameImage image;
  if (game::ParseGameFile(file, true, image) != game::ReadResult::Ok) return false;
  if (image.gameBlock != 1 || image.doppelkopfRules.size() != into.rules.size()) return false;
  if (!DoppelkopfDataSound(image.four)) return false;
  into.rules = image.doppelkopfRules;
  into.game.Start(nullptr, into.rules.data(), false, true);
  if (!RestoreDoppelkopfGame(into.game, image.four)) return false;
  // Who plays each seat is the table's to say, as after opening a file.
  const uint8_t all[4] = {1, 1, 1, 1};
  into.game.SetComputerSeats(all);
  return true;
}

}  // namespace

TEST(DoppelkopfSavedGame, SavedInAnyPhaseAndOpenedAgainContinuesExactly) {
  using R = platform::DoppelkopfRules;
  // Stops: after the reservations, after some cards (at a trick's end and
  // in the middle of one), at the end of the game.
  for (int cards : {0, 4, 6, 21, 47, -1}) {
    for (uint32_t seed : {3u, 11u, 29u}) {
      Table a(seed);
      a.SetRule(R::kPovertyRule, 1);
      a.SetRule(R::kFortyPointTrick, 1);
      a.SetRule32(R::kBockTriggers, 0x36);
      for (int d = 0; d < 3; ++d) PlayComputerDeal(a.game);
      if (DealAndReserve(a.game) != DealEnd::kPlayed) continue;
      if (cards >= 0) {
        ASSERT_EQ(FinishComputerDeal(a.game, nullptr, cards), DealEnd::kPaused);
      } else {
        FinishComputerDeal(a.game);
      }
      const std::vector<uint8_t> file = FileOf(a);
      Table b(seed);
      ASSERT_TRUE(Open(file, b)) << cards;
      // Written again, the file is the same to the byte.
      EXPECT_EQ(FileOf(b), file) << "cards " << cards << " seed " << seed;
      // Both tables play on alike: the rest of this deal and two more.
      for (Table* t : {&a, &b}) {
        platform::SeedRandom(seed * 7);
        if (cards >= 0) EXPECT_EQ(FinishComputerDeal(t->game), DealEnd::kPlayed);
        for (int d = 0; d < 2; ++d) EXPECT_NE(PlayComputerDeal(t->game), DealEnd::kStuck);
      }
      EXPECT_EQ(a.game.ScoreList(), b.game.ScoreList()) << "cards " << cards << " seed " << seed;
      // The play time is the wall clock's: the two tables began counting at
      // different moments (the save, the opening), so they count alike from
      // here on.
      for (Table* t : {&a, &b}) t->game.AddElapsedSeconds();
      b.game.playSeconds = a.game.playSeconds;
      EXPECT_EQ(FileOf(a), FileOf(b)) << "cards " << cards << " seed " << seed;
    }
  }
}

TEST(DoppelkopfSavedGame, DamagedStateIsRefusedAndChangesNothing) {
  Table a(5);
  PlayComputerDeal(a.game);
  DealAndReserve(a.game);
  FinishComputerDeal(a.game, nullptr, 9);
  game::FourPlayerData good;
  CaptureDoppelkopfGame(a.game, good);
  ASSERT_TRUE(DoppelkopfDataSound(good));

  struct Damage {
    const char* name;
    void (*apply)(game::FourPlayerData&);
  };
  const Damage damages[] = {
      {"poor seat out of range", [](game::FourPlayerData& d) { platform::StoreI16(d.object.data(), kBlockAOffset + 142, 9); }},
      {"poverty card count too large",
       [](game::FourPlayerData& d) { platform::StoreI16(d.object.data(), kBlockAOffset + 144, 400); }},
      {"poverty taker negative", [](game::FourPlayerData& d) { platform::StoreI16(d.object.data(), kBlockAOffset + 150, -7); }},
      {"dealer out of range", [](game::FourPlayerData& d) { platform::StoreI16(d.object.data(), kBlockAOffset + 108, 4); }},
      {"card code in the deck", [](game::FourPlayerData& d) { d.object[kBlockAOffset + 50] = 200; }},
      {"state word unknown", [](game::FourPlayerData& d) { platform::StoreI16(d.object.data(), kBlockBOffset, 3); }},
      {"too many score lines", [](game::FourPlayerData& d) { platform::StoreI16(d.object.data(), kBlockBOffset + 2, 21); }},
      {"score list shorter than its rows", [](game::FourPlayerData& d) { d.scoreList.resize(d.scoreList.size() - 188); }},
      {"row count negative", [](game::FourPlayerData& d) { platform::StoreI32(d.scoreList.data(), 0, -1); }},
      {"trick number beyond the deal", [](game::FourPlayerData& d) { platform::StoreI16(d.brain.data(), 472, 40); }},
      {"special points beyond the list", [](game::FourPlayerData& d) { platform::StoreI16(d.brain.data(), 414, 15); }},
  };
  for (const Damage& damage : damages) {
    game::FourPlayerData bad = good;
    damage.apply(bad);
    EXPECT_FALSE(DoppelkopfDataSound(bad)) << damage.name;
    Table b(5);
    PlayComputerDeal(b.game);
    game::FourPlayerData before;
    CaptureDoppelkopfGame(b.game, before);
    EXPECT_FALSE(RestoreDoppelkopfGame(b.game, bad)) << damage.name;
    game::FourPlayerData after;
    CaptureDoppelkopfGame(b.game, after);
    EXPECT_EQ(after, before) << damage.name;
  }
}

TEST(DoppelkopfSavedGame, ProgramWideBrainSlotFollowsTheGame) {
  {
    Table a;
    EXPECT_EQ(CurrentDoppelkopfBrain(), a.game.Brain());
  }
  EXPECT_EQ(CurrentDoppelkopfBrain(), nullptr);
  Table b;
  {
    Table c;
    EXPECT_EQ(CurrentDoppelkopfBrain(), c.game.Brain());
  }
  EXPECT_EQ(CurrentDoppelkopfBrain(), nullptr);
}

TEST(DoppelkopfSavedGame, FileWithAThirdCopyOfACardIsRefused) {
  Table a(5);
  DealAndReserve(a.game);
  std::vector<uint8_t> file = FileOf(a);
  game::SavedGameImage image;
  ASSERT_EQ(game::ParseGameFile(file, true, image), game::ReadResult::Ok);
  // Seat 1's first card becomes a copy of a card seat 0 already holds twice
  // or, failing that, a third copy of seat 0's first card.
  uint8_t* hands = image.four.brain.data() + brain::image::kSeats;
  const uint8_t card = hands[0];
  int copies = 0;
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < 12; ++i) copies += hands[brain::kSeatRecordSize * s + i] == card;
  ASSERT_EQ(copies, 2);
  for (int s = 1; s < 4; ++s)
    if (hands[brain::kSeatRecordSize * s] != card) {
      hands[brain::kSeatRecordSize * s] = card;
      break;
    }
  game::SavedGameImage out;
  game::FilePart part = game::FilePart::None;
  EXPECT_EQ(game::ParseGameFile(game::SerializeGameFile(image), true, out, &part), game::ReadResult::Damaged);
  EXPECT_EQ(part, game::FilePart::FourPlayerGame);
}
