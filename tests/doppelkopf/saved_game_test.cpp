#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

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

bool SameReadings(const DoppelkopfBrain& a, const DoppelkopfBrain& b) {
  return std::memcmp(a.partnerShownTrump, b.partnerShownTrump, sizeof a.partnerShownTrump) == 0 &&
         std::memcmp(a.partnerShownCertainty, b.partnerShownCertainty, sizeof a.partnerShownCertainty) == 0 &&
         std::memcmp(a.overtrumpShown, b.overtrumpShown, sizeof a.overtrumpShown) == 0;
}

bool AnyReading(const DoppelkopfBrain& b) {
  for (int s = 0; s < 4; ++s)
    if (b.partnerShownTrump[s][0] != 0 || b.partnerShownCertainty[s] != 0 || b.overtrumpShown[s][0] != 0) return true;
  return false;
}

}  // namespace

// The party readings a seat takes after each trick (what a trump showed,
// how sure that is, the last overtrump) steer its later cards; a game
// opened in the middle of play must hold the same readings, or a seat
// chooses another card a few tricks on.
TEST(DoppelkopfSavedGame, PartyReadingsAreKeptAcrossSaveAndOpen) {
  using R = platform::DoppelkopfRules;
  static const int kKinds[][4] = {{22, 28, 4, 16}, {29, 24, 18, 12}, {27, 21, 17, 6}};
  int withReadings = 0, cases = 0;
  for (const auto& kinds : kKinds) {
    for (uint32_t seed : {11u, 12u, 22u, 33u, 44u, 55u}) {
      for (int cards : {8, 13, 22, 31}) {
        Table a(seed);
        a.SetRule(R::kWithoutNines, seed % 2 == 0);
        for (int s = 0; s < 4; ++s) a.game.SetSeatKind(kinds[s], s);
        PlayComputerDeal(a.game);
        if (DealAndReserve(a.game) != DealEnd::kPlayed) continue;
        if (FinishComputerDeal(a.game, nullptr, cards) != DealEnd::kPaused) continue;
        const std::vector<uint8_t> file = FileOf(a);
        Table b(seed);
        ASSERT_TRUE(Open(file, b));
        const std::string where = "kinds " + std::to_string(kinds[0]) + " seed " + std::to_string(seed) + " cards " +
                                  std::to_string(cards);
        EXPECT_TRUE(SameReadings(*a.game.Brain(), *b.game.Brain())) << where;
        withReadings += AnyReading(*a.game.Brain());
        ++cases;
        EXPECT_EQ(FileOf(b), file) << where;
        for (Table* t : {&a, &b}) {
          platform::SeedRandom(seed * 13);
          EXPECT_EQ(FinishComputerDeal(t->game), DealEnd::kPlayed) << where;
          EXPECT_NE(PlayComputerDeal(t->game), DealEnd::kStuck) << where;
        }
        EXPECT_EQ(a.game.ScoreList(), b.game.ScoreList()) << where;
      }
    }
  }
  // The cases above must include saves that carry readings at all.
  EXPECT_GE(withReadings, 8) << "of " << cases;
}

// A file written before the readings were stored holds zeros there (no
// reading); words that are no card or no certainty are read as no reading
// instead of being used as cards.
TEST(DoppelkopfSavedGame, StoredPartyReadingsOutOfRangeAreNoReading) {
  const size_t at = brain::image::kPartyReadings;
  struct Case {
    const char* name;
    size_t offset;  // bytes after the first reading word
    int16_t value;
  };
  const Case cases[] = {
      {"shown trump no card", 2 * 2, 200},   {"shown trump flag not 0/1", 2 * 3, 5},
      {"certainty negative", 16 + 2 * 1, -3}, {"certainty above 100", 16 + 2 * 2, 250},
      {"overtrump no card", 24 + 2 * 6, 77},  {"overtrump negative card", 24 + 2 * 1, -1},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image(brain::kCoreImageSize, 0);
    // Seat 1's shown trump, certainty and overtrump hold sound values;
    // every case spoils one of them.
    platform::StoreI16(image.data(), at + 4, 9);
    platform::StoreI16(image.data(), at + 6, 1);
    platform::StoreI16(image.data(), at + 16 + 2, 85);
    platform::StoreI16(image.data(), at + 16 + 4, 75);
    platform::StoreI16(image.data(), at + 24 + 2 * 6, 7);
    platform::StoreI16(image.data(), at + 24 + 2 * 7, 11);
    platform::StoreI16(image.data(), at + 24 + 2 * 0, 3);
    platform::StoreI16(image.data(), at + 24 + 2 * 1, 4);
    platform::StoreI16(image.data(), at + c.offset, c.value);
    DoppelkopfBrain b;
    b.ReadPartyReadings(image.data());
    for (int s = 0; s < 4; ++s) {
      EXPECT_GE(b.partnerShownTrump[s][0], 0) << c.name;
      EXPECT_LE(b.partnerShownTrump[s][0], 32) << c.name;
      EXPECT_TRUE(b.partnerShownTrump[s][1] == 0 || b.partnerShownTrump[s][1] == 1) << c.name;
      EXPECT_GE(b.partnerShownCertainty[s], 0) << c.name;
      EXPECT_LE(b.partnerShownCertainty[s], 100) << c.name;
      for (int i = 0; i < 2; ++i) {
        EXPECT_GE(b.overtrumpShown[s][i], 0) << c.name;
        EXPECT_LE(b.overtrumpShown[s][i], 32) << c.name;
      }
    }
    // The sound entries of the other words stay as stored.
    if (c.offset != 4 && c.offset != 6) { EXPECT_EQ(b.partnerShownTrump[1][0], 9) << c.name; }
    if (c.offset != 18) { EXPECT_EQ(b.partnerShownCertainty[1], 85) << c.name; }
    if (c.offset != 24 + 12) { EXPECT_EQ(b.overtrumpShown[3][1], 11) << c.name; }
  }
  // An image with zeros there reads as no reading at all.
  std::vector<uint8_t> zeros(brain::kCoreImageSize, 0);
  DoppelkopfBrain b;
  b.partnerShownCertainty[2] = 65;
  b.overtrumpShown[0][0] = 5;
  b.ReadPartyReadings(zeros.data());
  EXPECT_FALSE(AnyReading(b));
}

namespace {

struct DeciderLists {
  int16_t words[15];
  explicit DeciderLists(const brain::CardBrain& b) {
    int i = 0;
    for (int16_t v : b.partners) words[i++] = v;
    for (int16_t v : b.opponents) words[i++] = v;
    for (int16_t v : b.reList) words[i++] = v;
    for (int16_t v : b.kontraList) words[i++] = v;
    words[i++] = b.opponentCount;
    words[i++] = b.allowance;
    words[i++] = b.cardSafe;
    words[i++] = b.safeInTrick;
  }
  bool operator==(const DeciderLists& o) const { return std::memcmp(words, o.words, sizeof words) == 0; }
  // The reset state: no seat in any list, no gap, no safe card, the trick
  // safe.
  bool Reset() const {
    for (int i = 0; i < 11; ++i)
      if (words[i] != -1) return false;
    return words[11] == 0 && words[12] == -1 && words[13] == 0 && words[14] == 1;
  }
};

}  // namespace

// The party lists of the seat that moved last are read by the other seats'
// announcements before the next move rebuilds them; a game opened in the
// middle of play must hold the same lists, or a seat announces differently.
TEST(DoppelkopfSavedGame, TheLastMoversPartyListsAreKeptAcrossSaveAndOpen) {
  static const int kKinds[][4] = {{22, 28, 4, 16}, {29, 24, 18, 12}, {27, 21, 17, 6}};
  int withLists = 0, cases = 0;
  for (const auto& kinds : kKinds) {
    for (uint32_t seed : {11u, 19u, 23u}) {
      for (int cards : {1, 6, 13, 30}) {
        Table a(seed);
        for (int s = 0; s < 4; ++s) a.game.SetSeatKind(kinds[s], s);
        PlayComputerDeal(a.game);
        if (DealAndReserve(a.game) != DealEnd::kPlayed) continue;
        if (FinishComputerDeal(a.game, nullptr, cards) != DealEnd::kPaused) continue;
        const std::string where = "kinds " + std::to_string(kinds[0]) + " seed " + std::to_string(seed) + " cards " +
                                  std::to_string(cards);
        Table b(seed);
        // The opening table has played a deal of its own first.
        PlayComputerDeal(b.game);
        ASSERT_TRUE(Open(FileOf(a), b)) << where;
        const DeciderLists before(*a.game.Brain());
        EXPECT_TRUE(DeciderLists(*b.game.Brain()) == before) << where;
        withLists += !before.Reset();
        ++cases;
      }
    }
  }
  EXPECT_GE(withLists, cases / 2) << "of " << cases;
}

// Older files hold zeros there, which read as the lists' reset state; a seat
// word outside the seats reads as no seat.
TEST(DoppelkopfSavedGame, StoredPartyListsOfOlderOrDamagedFilesReadAsNoSeat) {
  Table a(5);
  ASSERT_EQ(DealAndReserve(a.game), DealEnd::kPlayed);
  game::FourPlayerData data;
  CaptureDoppelkopfGame(a.game, data);
  std::memset(data.brain.data() + brain::image::kDeciderLists, 0, 2 * brain::image::kDeciderListsWords);
  {
    Table b(1);
    b.game.Brain()->opponents[0] = 2;
    b.game.Brain()->allowance = 3;
    ASSERT_TRUE(RestoreDoppelkopfGame(b.game, data));
    EXPECT_TRUE(DeciderLists(*b.game.Brain()).Reset());
  }
  // Seat words 0 (none), 2 (seat 1), 4 (seat 3), 5 and -7 (no seat).
  const int16_t stored[] = {0, 2, 4, 5, -7};
  const int16_t read[] = {-1, 1, 3, -1, -1};
  for (int i = 0; i < 5; ++i) {
    platform::StoreI16(data.brain.data(), brain::image::kDeciderLists + 2 * 2, stored[i]);  // opponents[0]
    Table b(1);
    ASSERT_TRUE(RestoreDoppelkopfGame(b.game, data));
    EXPECT_EQ(b.game.Brain()->opponents[0], read[i]) << "stored " << stored[i];
  }
}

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
        if (cards >= 0) { EXPECT_EQ(FinishComputerDeal(t->game), DealEnd::kPlayed); }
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

// The computer player's hands must agree with its suit counts, with the
// game's deck and with the running trick: a file where they do not (a
// damaged one) would have a seat read before its hand or find no card to
// play. Each damage is refused as the computer player's part of the file.
TEST(DoppelkopfSavedGame, SeatsOutOfStepWithTheDealAreRefused) {
  namespace im = brain::image;
  Table a(5);
  PlayComputerDeal(a.game);
  ASSERT_EQ(DealAndReserve(a.game), DealEnd::kPlayed);
  ASSERT_EQ(FinishComputerDeal(a.game, nullptr, 6), DealEnd::kPaused);  // two cards on trick 2
  game::FourPlayerData good;
  CaptureDoppelkopfGame(a.game, good);
  ASSERT_EQ(DoppelkopfDataFault(good), game::FilePart::None);
  const int leader = platform::LoadI16(good.brain.data(), im::kLeader);
  ASSERT_NE(platform::LoadI16(good.brain.data(), im::kTrickCards + 2 * leader), 0);
  const int next = (leader + 2) % 4;  // the first seat still to play
  ASSERT_EQ(platform::LoadI16(good.brain.data(), im::kTrickCards + 2 * next), 0);

  auto seat = [](game::FourPlayerData& d, int s) { return d.brain.data() + im::kSeats + brain::kSeatRecordSize * s; };
  auto count = [&](game::FourPlayerData& d, int s, int e) { return platform::LoadI16(seat(d, s), im::kSeatCounts + 2 * e); };
  auto setCount = [&](game::FourPlayerData& d, int s, int e, int n) {
    platform::StoreI16(seat(d, s), im::kSeatCounts + 2 * e, static_cast<int16_t>(n));
  };
  // The seat's last card taken from its hand and from its last counted suit.
  auto dropLast = [&](game::FourPlayerData& d, int s) {
    int held = 0;
    for (int e = 0; e < brain::kSuitSlots; ++e) held += count(d, s, e);
    seat(d, s)[held - 1] = 0;
    for (int e = brain::kSuitSlots - 1; e >= 0; --e)
      if (count(d, s, e) > 0) return setCount(d, s, e, count(d, s, e) - 1);
  };
  struct Damage {
    const char* name;
    std::function<void(game::FourPlayerData&)> apply;
  };
  const std::vector<Damage> damages = {
      {"a suit count one above the hand", [&](game::FourPlayerData& d) { setCount(d, next, 0, count(d, next, 0) + 1); }},
      {"a negative suit count",
       [&](game::FourPlayerData& d) {
         setCount(d, next, 0, count(d, next, 0) - 5);
         setCount(d, next, 4, count(d, next, 4) + 5);
       }},
      {"a gap in the hand",
       [&](game::FourPlayerData& d) {
         std::swap(seat(d, next)[0], seat(d, next)[11]);
       }},
      {"cards swapped between two hands",
       [&](game::FourPlayerData& d) {
         const int other = (next + 1) % 4;
         for (int i = 0; i < 10; ++i)
           if (seat(d, next)[0] != seat(d, other)[i]) return std::swap(seat(d, next)[0], seat(d, other)[i]);
       }},
      {"a card the deck no longer gives", [&](game::FourPlayerData& d) {
         for (int i = 0; i < 12; ++i) d.object[kBlockAOffset + 48 + 12 * next + i] = 0;
       }},
      {"a card of the deck that nobody holds", [&](game::FourPlayerData& d) {
         for (int s = 0; s < 4; ++s) dropLast(d, s);
       }},
      {"a seat to play with a card fewer", [&](game::FourPlayerData& d) { dropLast(d, next); }},
      {"a seat to play without a card", [&](game::FourPlayerData& d) {
         for (int s = 0; s < 4; ++s) {
           for (int e = 0; e < brain::kSuitSlots; ++e) setCount(d, s, e, 0);
           std::memset(seat(d, s), 0, 12);
           std::memset(d.object.data() + kBlockAOffset + 48 + 12 * s, 0, 12);
         }
       }},
      {"the trick led by a seat that has not played",
       [&](game::FourPlayerData& d) { platform::StoreI16(d.brain.data(), im::kLeader, static_cast<int16_t>(next)); }},
  };
  for (const Damage& damage : damages) {
    game::FourPlayerData bad = good;
    damage.apply(bad);
    EXPECT_EQ(DoppelkopfDataFault(bad), game::FilePart::ComputerPlayer) << damage.name;
    Table b(5);
    EXPECT_FALSE(RestoreDoppelkopfGame(b.game, bad)) << damage.name;
  }
  // Between two tricks, and before the game is played, the same state is
  // sound.
  for (int cards : {0, 8}) {
    Table c(5);
    PlayComputerDeal(c.game);
    ASSERT_EQ(DealAndReserve(c.game), DealEnd::kPlayed);
    if (cards > 0) { ASSERT_EQ(FinishComputerDeal(c.game, nullptr, cards), DealEnd::kPaused); }
    game::FourPlayerData state;
    CaptureDoppelkopfGame(c.game, state);
    EXPECT_EQ(DoppelkopfDataFault(state), game::FilePart::None) << cards;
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
