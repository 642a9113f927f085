// Scoring of finished deals: the booked values and score-sheet rows of won
// and lost suit games, Grand and Null, Hand, Schneider and Schwarz played and
// announced, overbid games, Kontra, Re and doubling games, and Ramsch with
// its variants; Schneider limits, doubling triggers and the stake settlement.
#include <gtest/gtest.h>

#include <cstdint>

#include <algorithm>
#include <vector>

#include "game/score_sheet.h"
#include "game_fixture.h"
#include "skat_player/situation.h"

namespace game {
namespace {

using testing::GameFixture;
namespace sp = skat_player;

// Deck order: suit x 8 + 1..8 for 7, 8, 9, 10, Bube, Dame, Koenig, As.
constexpr uint8_t D(int suit, int pos) { return static_cast<uint8_t>(suit * 8 + pos); }
// Together with the suit these give card numbers 1 to 32: D(kKaro, k7) is 0 * 8 + 1 = 1, D(kKreuz,
// kB) is 3 * 8 + 5 = 29 and D(kKreuz, kA) is 32. No card has the number 0.
constexpr int k7 = 1, k8 = 2, k9 = 3, k10 = 4, kB = 5, kD = 6, kK = 7, kA = 8;
constexpr int kKaro = 0, kHerz = 1, kPik = 2, kKreuz = 3;

// One finished deal and what it must book. The flags, the mask and the hand code are set
// independently of one another, so a new case has to keep them in agreement itself.
struct Case {
  const char* name;
  uint8_t kind;
  uint8_t flags;           // the declarer's game flags
  uint8_t trump;           // trump suit (5 in Grand)
  // The table uses 2 for Null Ouvert and 3 for Null Ouvert Hand; the remaining cases leave it at
  // 0.
  uint8_t nullVariant;
  int gameMask;
  std::vector<uint8_t> declarerCards;  // dealt to the declarer (deck order), at most 10
  // A game won on points but worth less than the bid is lost. Kreuz without 2 is worth 36; bid to
  // 48 it books twice 48, -96. If the same game is lost on points at a bid of 40, it books twice
  // its own value, -72, and is not raised to the next step.
  int bid;
  // The three counts add up to 120 in suit games, Grand, Null and Ramsch alike.
  std::array<int, 3> points;  // declarer, defenders (Ramsch: seats 0, 1, 2)
  std::array<int, 3> tookTrick;
  // Set to 1 in the Hand cases, in addition to the Hand flag of a suit game or Grand.
  int handCode = 0;
  // Kontra, Re and a doubling game double the value once each, so a lost Herz Hand of 40 becomes
  // 40 * 2 * 2 * 2 = 320. The doubling field is the number of such games left; 2 still doubles
  // once.
  int kontra = 0, re = 0, doubling = 0;
  // Decides whether a lost Hand game counts double: the Herz Hand of 40 books -40 without it and
  // -80 with it.
  bool handLostDouble = false;
  int expected = 0;    // value booked to the declarer (Ramsch: see values)
  // Ramsch has no declarer, so the result is given by seat. The seat with the most points loses
  // them, and two tied seats both do. A seat without a trick doubles the loss, 70 to -140, and one
  // that takes all the tricks wins 120 instead.
  std::array<int, 3> values{};  // Ramsch rows: the three booked values
};

// Puts a deal into the state it has after the last trick, without playing it, so that ScoreGame
// can be tested on exact points and tricks.
class ScoredGames : public ::testing::TestWithParam<Case> {
 protected:
  // The order matters: NewDeal starts from a clean situation, then the deck is loaded, and the
  // result of play is written last so that the load cannot replace it.
  void Deal(const Case& c) {
    SkatGame& g = f.game;
    g.NewDeal(false);
    sp::SkatSituation& sit = g.situation();
    // The declarer sits at seat 1 and holds the deck places 10 to 19; seat 0 has 0 to 9 and seat 2
    // has 20 to 29.
    const int d = 1;
    // The declarer's dealt cards first, then every other card from the top
    // down, so that the skat (places 30 and 31) gets low Karo cards and adds
    // no matador.
    std::array<uint8_t, 32> deck{};
    // Indexed directly by card number, hence 33 entries for the numbers 1 to 32.
    std::vector<bool> used(33, false);
    int i = 0;
    for (uint8_t card : c.declarerCards) {
      deck[static_cast<size_t>(10 * d + i++)] = card;
      used[card] = true;
    }
    // Runs down from the highest card and never goes back. As many cards are left as there are
    // places to fill, so the search for an unused card stops before it reaches 0.
    int next = 32;
    for (int place = 0; place < 32; ++place) {
      // Steps over the places already dealt to the declarer. With an empty card list, as in Null
      // and Ramsch, nothing is skipped and the deck is simply 32 down to 1.
      if (place >= 10 * d && place < 10 * d + static_cast<int>(c.declarerCards.size())) continue;
      while (used[static_cast<size_t>(next)]) --next;
      deck[static_cast<size_t>(place)] = static_cast<uint8_t>(next);
      used[static_cast<size_t>(next)] = true;
    }
    // The dealt deck goes in as a saved game would put it.
    uint8_t bytes[kGameBytesSize];
    // The current game fills the whole buffer first, so that the bytes after the deck stay valid
    // when it is read back; the deck takes the first 32.
    g.WriteGameBytes(bytes);
    std::copy(deck.begin(), deck.end(), bytes);
    g.ReadGameBytes(bytes);
    sit.kind = c.kind;
    sit.declarer = static_cast<uint8_t>(d);
    sit.handCode = static_cast<uint8_t>(c.handCode);
    sp::SkatSeatRecord& r = sit.Seat(d);
    r.gameFlags = c.flags;
    r.trumpSuit = c.trump;
    r.nullVariant = c.nullVariant;
    // Place 0 is the declarer's side here, although the declarer sits at seat 1: a won Null has
    // {0, 1, 0} in tookTrick. In Ramsch the same places stand for the seats.
    for (int s = 0; s < 3; ++s) {
      sit.points[static_cast<size_t>(s)] = static_cast<uint8_t>(c.points[static_cast<size_t>(s)]);
      sit.tookTrick[static_cast<size_t>(s)] = static_cast<uint8_t>(c.tookTrick[static_cast<size_t>(s)]);
    }
    // Skat has ten tricks, so 11 is one past the last and the deal is over.
    sit.trickNumber = 11;
    g.setCurrentBid(c.bid);
    g.setGameMask(c.gameMask);
    // Kontra comes from a defender, so it is given to seat 2; -1 says that nobody called it.
    g.setKontra(c.kontra, c.re, c.kontra ? 2 : -1);
    g.setDoublingGamesLeft(c.doubling);
    f.prefs.SetI16(pref::kHandLostDouble, c.handLostDouble ? 1 : 0);
  }

  GameFixture f{3};
};

TEST_P(ScoredGames, BookTheirValueAndRow) {
  const Case& c = GetParam();
  Deal(c);
  SkatGame& g = f.game;
  g.ScoreGame(false, false);
  const uint8_t* b = g.scoreSheet();
  ASSERT_EQ(sheet::RowCount(b), 1);
  const sheet::ScoreRow row = sheet::ReadRow(b, 0);
  EXPECT_EQ(row.gameMask, static_cast<int16_t>(c.gameMask));
  if (c.kind == sp::kSkatKindRamsch) {
    for (int s = 0; s < 3; ++s) EXPECT_EQ(row.values[static_cast<size_t>(s)], c.values[static_cast<size_t>(s)]) << "seat " << s;
    for (int s = 0; s < 3; ++s) EXPECT_EQ(sheet::Total(b, s), c.values[static_cast<size_t>(s)]);
    // The checks below need a declarer and a single booked value, which a Ramsch row does not
    // have.
    return;
  }
  EXPECT_EQ(row.seat, 1);
  EXPECT_EQ(row.values[1], c.expected);
  // The value goes to the declarer alone; the defenders are not credited in the row.
  EXPECT_EQ(row.values[0], 0);
  EXPECT_EQ(row.won, c.expected > 0 ? 1 : 0);
  EXPECT_EQ(sheet::Total(b, 1), c.expected);
  // The flags are compared as yes or no against the case, so a flag set without cause fails as
  // well as a missing one.
  EXPECT_EQ((row.flags & sheet::kFlagRe) != 0, c.re != 0);
  EXPECT_EQ((row.flags & sheet::kFlagKontraSeat2) != 0, c.kontra != 0);
  EXPECT_EQ((row.flags & sheet::kFlagDoubling) != 0, c.doubling > 0);
}

// Jacks count from Kreuz downwards without a gap. The Pik jack is missing, so this hand is with 1
// despite its three jacks: with 1, game 2, Hand 3, and 24 * 3 = 72, exactly the bid in the first
// case.
const std::vector<uint8_t> kGrandMit1 = {D(kKreuz, kB), D(kHerz, kB), D(kKaro, kB), D(kKreuz, kA), D(kPik, kA),
                                         D(kHerz, kA), D(kKaro, kA), D(kKreuz, k10), D(kPik, k10), D(kHerz, k10)};
// The Kreuz and Pik jacks are missing: without 2, game 3, so 12 * 3 = 36.
const std::vector<uint8_t> kKreuzOhne2 = {D(kHerz, kB), D(kKreuz, kA), D(kKreuz, k10), D(kKreuz, kK), D(kKreuz, kD),
                                          D(kKreuz, k9), D(kPik, kA), D(kHerz, kA), D(kKaro, k7), D(kKaro, k8)};
// Kreuz and Pik jack without the Herz jack: with 2, game 3, Hand 4, so 10 * 4 = 40.
const std::vector<uint8_t> kHerzMit2 = {D(kKreuz, kB), D(kPik, kB), D(kHerz, kA), D(kHerz, k10), D(kHerz, kK),
                                        D(kHerz, k9), D(kPik, k7), D(kPik, k8), D(kKaro, k7), D(kKaro, k8)};
// With 1, game 2, Hand 3, Schneider 4, announced 5, so 12 * 5 = 60 if it is made. Announcing
// Schwarz as well brings two more steps, 12 * 7 = 84.
const std::vector<uint8_t> kKreuzMit1 = {D(kKreuz, kB), D(kKreuz, kA), D(kKreuz, k10), D(kKreuz, kK), D(kKreuz, kD),
                                         D(kKreuz, k9), D(kPik, kA), D(kHerz, kA), D(kKaro, k7), D(kKaro, k8)};
// With 1, game 2; taking every trick adds Schneider and Schwarz, 9 * 4 = 36.
const std::vector<uint8_t> kKaroMit1 = {D(kKreuz, kB), D(kKaro, kA), D(kKaro, k10), D(kKaro, kK), D(kKaro, kD),
                                        D(kKaro, k9), D(kPik, kA), D(kHerz, kA), D(kHerz, k7), D(kHerz, k8)};
// Without 1, game 2. Schneider makes it 11 * 3 = 33 for either side, so a declarer with 25 points
// loses 66, and one without a trick loses 2 * 11 * 4 = 88.
const std::vector<uint8_t> kPikOhne1 = {D(kPik, kB), D(kPik, kA), D(kPik, k10), D(kPik, kK), D(kPik, kD),
                                        D(kPik, k9), D(kKaro, kA), D(kHerz, kA), D(kHerz, k7), D(kHerz, k8)};

constexpr uint8_t kSuit = sp::kGameSuit, kGrand = sp::kGameGrand, kHand = sp::kGameHand;
constexpr uint8_t kSchneider = sp::kGameSchneider, kSchwarz = sp::kGameSchwarz, kOuvert = sp::kGameOuvert;
constexpr uint8_t kNull = sp::kGameNullChosen | sp::kGameNullPlayable;
constexpr uint8_t kSuitKind = sp::kSkatKindSuit, kGrandKind = sp::kSkatKindGrand, kNullKind = sp::kSkatKindNull,
                  kRamschKind = sp::kSkatKindRamsch;

// A missed announcement loses the game even with enough points: Schneider with 75 points, or
// Schwarz with 118 when the defenders took a trick. The announced steps still count in the lost
// value. Grand Ouvert has the base value 36 and reaches step 7 with 1 jack, so it loses 2 * 36 * 7
// = 504. Null has fixed values and no steps, so Null Ouvert at 46 under a bid of 48 loses twice
// the bid, 96.
INSTANTIATE_TEST_SUITE_P(
    Table, ScoredGames,
    ::testing::Values(
        Case{"GrandHandWonAtItsBid", kGrandKind, kGrand | kHand, 5, 0, kMaskGrand | kMaskHand, kGrandMit1, 72,
             {61, 59, 0}, {1, 1, 0}, 1, 0, 0, 0, false, 72},
        Case{"KreuzOhne2LostBelowTheBid", kSuitKind, kSuit, kKreuz, 0, kMaskKreuz, kKreuzOhne2, 40, {55, 65, 0},
             {1, 1, 0}, 0, 0, 0, 0, false, -72},
        Case{"KreuzOhne2WonButOverbid", kSuitKind, kSuit, kKreuz, 0, kMaskKreuz, kKreuzOhne2, 48, {61, 59, 0},
             {1, 1, 0}, 0, 0, 0, 0, false, -96},
        Case{"KreuzOhne2Won", kSuitKind, kSuit, kKreuz, 0, kMaskKreuz, kKreuzOhne2, 36, {70, 50, 0}, {1, 1, 0}, 0,
             0, 0, 0, false, 36},
        Case{"HerzHandLostHalved", kSuitKind, kSuit | kHand, kHerz, 0, kMaskHerz | kMaskHand, kHerzMit2, 40,
             {50, 70, 0}, {1, 1, 0}, 1, 0, 0, 0, false, -40},
        Case{"HerzHandLostCountedDouble", kSuitKind, kSuit | kHand, kHerz, 0, kMaskHerz | kMaskHand, kHerzMit2, 40,
             {50, 70, 0}, {1, 1, 0}, 1, 0, 0, 0, true, -80},
        Case{"HerzHandLostKontraReDoubling", kSuitKind, kSuit | kHand, kHerz, 0, kMaskHerz | kMaskHand, kHerzMit2,
             40, {50, 70, 0}, {1, 1, 0}, 1, 1, 1, 2, false, -320},
        Case{"HerzHandLostKontraReDoublingDouble", kSuitKind, kSuit | kHand, kHerz, 0, kMaskHerz | kMaskHand,
             kHerzMit2, 40, {50, 70, 0}, {1, 1, 0}, 1, 1, 1, 2, true, -640},
        Case{"SchneiderAnnouncedAndMissed", kSuitKind, kSuit | kHand | kSchneider, kKreuz, 0,
             kMaskKreuz | kMaskHand | kMaskSchneider, kKreuzMit1, 48, {75, 45, 0}, {1, 1, 0}, 1, 0, 0, 0, true,
             -2 * 12 * 5},
        Case{"SchneiderAnnouncedAndMade", kSuitKind, kSuit | kHand | kSchneider, kKreuz, 0,
             kMaskKreuz | kMaskHand | kMaskSchneider, kKreuzMit1, 48, {95, 25, 0}, {1, 1, 0}, 1, 0, 0, 0, false,
             12 * 5},
        Case{"SchwarzPlayed", kSuitKind, kSuit, kKaro, 0, kMaskKaro, kKaroMit1, 18, {120, 0, 0}, {1, 0, 0}, 0, 0, 0,
             0, false, 9 * 4},
        Case{"SchneiderPlayed", kSuitKind, kSuit, kPik, 0, kMaskPik, kPikOhne1, 22, {95, 25, 0}, {1, 1, 0}, 0, 0, 0,
             0, false, 11 * 3},
        Case{"DeclarerSchneiderLoses", kSuitKind, kSuit, kPik, 0, kMaskPik, kPikOhne1, 22, {25, 95, 0}, {1, 1, 0},
             0, 0, 0, 0, false, -2 * 11 * 3},
        Case{"DeclarerSchwarzLoses", kSuitKind, kSuit, kPik, 0, kMaskPik, kPikOhne1, 22, {0, 120, 0}, {0, 1, 0}, 0,
             0, 0, 0, false, -2 * 11 * 4},
        Case{"SchwarzAnnouncedButDefendersTookATrick", kSuitKind, kSuit | kHand | kSchneider | kSchwarz, kKreuz, 0,
             kMaskKreuz | kMaskHand | kMaskSchneider | kMaskSchwarz, kKreuzMit1, 48, {118, 2, 0}, {1, 1, 0}, 1, 0,
             0, 0, true, -2 * 12 * 7},
        // The declarer Schneider after announcing it: with 1, game 2, Hand 3,
        // Schneider 4, announced 5; being Schneider adds no sixth step.
        Case{"GrandHandSchneiderAnnouncedDeclarerSchneider", kGrandKind, kGrand | kHand | kSchneider, 5, 0,
             kMaskGrand | kMaskHand | kMaskSchneider, kGrandMit1, 24, {29, 91, 0}, {1, 1, 0}, 1, 0, 0, 0, true,
             -2 * 24 * 5},
        // Schwarz adds its own step on top of the announced Schneider.
        Case{"GrandHandSchneiderAnnouncedDeclarerSchwarz", kGrandKind, kGrand | kHand | kSchneider, 5, 0,
             kMaskGrand | kMaskHand | kMaskSchneider, kGrandMit1, 24, {0, 120, 0}, {0, 1, 0}, 1, 0, 0, 0, true,
             -2 * 24 * 6},
        Case{"SchwarzAnnouncedDeclarerSchwarz", kSuitKind, kSuit | kHand | kSchneider | kSchwarz, kKreuz, 0,
             kMaskKreuz | kMaskHand | kMaskSchneider | kMaskSchwarz, kKreuzMit1, 48, {0, 120, 0}, {0, 1, 0}, 1, 0,
             0, 0, true, -2 * 12 * 7},
        Case{"GrandOuvertLost", kGrandKind, kGrand | kHand | kSchneider | kSchwarz | kOuvert, 5, 0,
             kMaskGrand | kMaskHand | kMaskSchneider | kMaskSchwarz | kMaskOuvert, kGrandMit1, 100, {100, 20, 0},
             {1, 1, 0}, 1, 0, 0, 0, true, -2 * 36 * 7},
        Case{"NullWon", kNullKind, kNull, 5, 0, kMaskNull, {}, 23, {0, 120, 0}, {0, 1, 0}, 0, 0, 0, 0, false, 23},
        Case{"NullLost", kNullKind, kNull, 5, 0, kMaskNull, {}, 23, {10, 110, 0}, {1, 1, 0}, 0, 0, 0, 0, false,
             -46},
        Case{"NullOuvertBelowTheBid", kNullKind, kNull, 5, 2, kMaskNullOuvert, {}, 48, {0, 120, 0}, {0, 1, 0}, 0, 0,
             0, 0, false, -96},
        Case{"NullOuvertHandWonHalvedNothing", kNullKind, kNull, 5, 3, kMaskNullOuvertHand, {}, 59, {0, 120, 0},
             {0, 1, 0}, 1, 0, 0, 0, false, 59},
        Case{"RamschAllTookTricks", kRamschKind, 0, 5, 0, kMaskRamsch, {}, 17, {50, 40, 30}, {1, 1, 1}, 0, 0, 0, 0,
             false, 0, {-50, 0, 0}},
        Case{"RamschLoserGetsTheSkat", kRamschKind, 0, 5, 0, kMaskRamsch, {}, 17, {60, 30, 30}, {1, 1, 1}, 0, 0, 0,
             0, false, 0, {-60, 0, 0}},
        Case{"RamschDurchmarsch", kRamschKind, 0, 5, 0, kMaskRamsch, {}, 17, {0, 0, 120}, {0, 0, 1}, 0, 0, 0, 0,
             false, 0, {0, 0, 120}},
        Case{"RamschJungfrauDoubles", kRamschKind, 0, 5, 0, kMaskRamsch, {}, 17, {70, 50, 0}, {1, 1, 0}, 0, 0, 0,
             0, false, 0, {-140, 0, 0}},
        Case{"RamschTieBooksBothSeats", kRamschKind, 0, 5, 0, kMaskRamsch, {}, 17, {20, 50, 50}, {1, 1, 1}, 0, 0,
             0, 0, false, 0, {0, -50, -50}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Scoring, OverbidGameRecordsItsSteps) {
  GameFixture f{3};
  SkatGame& g = f.game;
  g.NewDeal(false);
  sp::SkatSituation& sit = g.situation();
  sit.kind = sp::kSkatKindSuit;
  sit.declarer = 1;
  // The value is worked out from the working record, so the seat's record is copied first and the
  // numbers are then set in the copy.
  sit.work = sit.Seat(1);
  sit.work.gameFlags = sp::kGameSuit;
  sit.work.multiplier = 3;
  sit.work.bidLimit = 36;
  sit.argFlag = 1;
  g.setCurrentBid(48);
  g.setGameMask(kMaskKreuz);
  g.GameValueOrOverbid();
  // 36 at level 3 makes 12 a step. The bid of 48 needs level 4, one step more, and the overbid
  // game loses 2 * 48 = 96.
  EXPECT_EQ(g.overbidSteps(), 1);
  EXPECT_EQ(g.lastBookedValue(), -96);
}

TEST(Scoring, AGameWithoutALevelLosesTheBidInsteadOfDividingByZero) {
  GameFixture f{3};
  SkatGame& g = f.game;
  g.NewDeal(false);
  sp::SkatSituation& sit = g.situation();
  sit.declarer = 2;
  // The step value is the limit divided by this level, so 0 must be caught before the division.
  // The loss is then twice the bid, 2 * 30 = 60.
  sit.work.multiplier = 0;
  sit.work.bidLimit = 10;
  sit.argFlag = 1;
  g.setCurrentBid(30);
  g.setGameMask(kMaskKaro);
  g.GameValueOrOverbid();
  EXPECT_EQ(g.lastBookedValue(), -60);
}

TEST(Scoring, ErhalteneAugenBooksEverySeatInOneRowAndUndoesExactly) {
  GameFixture f{3};
  f.prefs.SetI16(pref::kRamschPointsAsLoss, 1);
  SkatGame& g = f.game;
  g.NewDeal(false);
  sp::SkatSituation& sit = g.situation();
  sit.kind = sp::kSkatKindRamsch;
  sit.points = {50, 40, 30};
  sit.tookTrick = {1, 1, 1};
  g.setGameMask(kMaskRamsch);
  // Copies the whole empty sheet, not just a pointer to it, since scoring changes the block.
  std::vector<uint8_t> before(g.scoreSheet(), g.scoreSheet() + sheet::kEmptySize);
  g.ScoreGame(false, false);
  const uint8_t* b = g.scoreSheet();
  ASSERT_EQ(sheet::RowCount(b), 1);
  const sheet::ScoreRow row = sheet::ReadRow(b, 0);
  // With this setting all three seats lose their own points, not just the one with the most, and
  // they share a single row. One undo therefore has to take back three bookings.
  EXPECT_EQ(row.values, (std::array<int16_t, 3>{-50, -40, -30}));
  EXPECT_EQ(row.seat, 0);
  // 255 means that there is no declarer; booking seat after seat must not leave one of them behind
  // in the situation.
  EXPECT_EQ(sit.declarer, 255);
  RemoveLastScoreRow(g);
  EXPECT_EQ(std::vector<uint8_t>(g.scoreSheet(), g.scoreSheet() + sheet::kEmptySize), before);
}

struct SchneiderCase {
  int points;
  bool usRule;
  bool schneider;
};

class SchneiderLimit : public ::testing::TestWithParam<SchneiderCase> {};

// With the setting off the declarer makes Schneider at 90 points, with it on at 91. A declarer
// with 30 or fewer is Schneider himself, so 30 counts and 31 does not.
TEST_P(SchneiderLimit, ByTheSetting) {
  GameFixture f{3};
  f.prefs.SetI16(pref::kSchneiderLimit, GetParam().usRule ? 1 : 0);
  SkatGame& g = f.game;
  g.NewDeal(false);
  sp::SkatSituation& sit = g.situation();
  sit.kind = sp::kSkatKindGrand;
  sit.declarer = 0;
  sit.Seat(0).gameFlags = sp::kGameGrand;
  // The copy comes after the flags are set, so that the working record carries the Grand flag too.
  sit.work = sit.Seat(0);
  sit.points = {static_cast<uint8_t>(GetParam().points), static_cast<uint8_t>(120 - GetParam().points), 0};
  // Both sides have a trick, so Schwarz cannot influence the result.
  sit.tookTrick = {1, 1, 0};
  g.CountPoints(false, false);
  EXPECT_EQ(sit.schneiderReached != 0, GetParam().schneider);
}

INSTANTIATE_TEST_SUITE_P(Points, SchneiderLimit,
                         ::testing::Values(SchneiderCase{89, false, false}, SchneiderCase{90, false, true},
                                           SchneiderCase{90, true, false}, SchneiderCase{91, true, true},
                                           SchneiderCase{30, false, true}, SchneiderCase{31, false, false}));

TEST(Scoring, AWonKontraStartsARunOfDoublingGames) {
  GameFixture f{3};
  f.prefs.SetI32(pref::kBockTriggers, 0x10);
  f.prefs.SetI16(pref::kBockGames, 3);
  SkatGame& g = f.game;
  g.NewDeal(false);
  sp::SkatSituation& sit = g.situation();
  sit.kind = sp::kSkatKindNull;
  sit.declarer = 1;
  sit.Seat(1).gameFlags = kNull;
  // The declarer's side took no trick, so the Null is won; Kontra makes it 23 * 2 = 46.
  sit.tookTrick = {0, 1, 0};
  g.setCurrentBid(23);
  g.setGameMask(kMaskNull);
  g.setKontra(1, 0, 2);
  g.ScoreGame(false, false);
  EXPECT_EQ(g.lastBookedValue(), 46);
  // The game that sets off the run does not use up any of it: all three games are still to come.
  EXPECT_EQ(g.doublingGamesLeft(), 3);
  // The next game is booked doubled and marked so.
  g.setKontra(0, 0, -1);
  g.ScoreGame(false, false);
  EXPECT_EQ(g.lastBookedValue(), 46);
  EXPECT_NE(sheet::ReadRow(g.scoreSheet(), 1).flags & sheet::kFlagDoubling, 0);
  EXPECT_EQ(g.doublingGamesLeft(), 2);
}

TEST(Statistics, BookedGamesCountForThePlayer) {
  testing::GameFixture f{3};
  f.prefs.SetI16(pref::kStatisticsOn, 1);
  SkatGame g;
  g.Start(&f.prefs, true);
  g.setGameMask(kMaskHerz);
  // Seat 0 is the local player, so these three calls cover winning alone, winning as a defender
  // and losing as a defender.
  g.BookScore(0, 40, 0);   // won as declarer
  g.BookScore(1, -60, 0);  // the declarer lost: won as a defender
  g.BookScore(2, 30, 0);   // the declarer won: lost as a defender
  EXPECT_EQ(f.prefs.I32(2596), 3);  // games counted
  EXPECT_EQ(f.prefs.I32(2600), 2);  // games won
  EXPECT_EQ(f.prefs.I32(2604), 1);  // as declarer
  EXPECT_EQ(f.prefs.I32(2608), 1);  // won as declarer
  // A defender gets half the value: the declarer's lost 60 brings 30, and the won 30 costs 15. The
  // player's own game counts in full.
  EXPECT_EQ(f.prefs.I32(pref::kOwnPointsBalance), 40 + 30 - 15);
  // A game that does not count leaves the statistics alone.
  testing::GameFixture other{4};
  other.prefs.SetI16(pref::kStatisticsOn, 1);
  other.game.BookScore(0, 40, 0);
  EXPECT_EQ(other.prefs.I32(2596), 0);
}

// Counters and the rating total at the ends of their range (a damaged
// settings file) stay there instead of overflowing.
TEST(Statistics, CountersAtTheirLimitStayThere) {
  testing::GameFixture f{3};
  f.prefs.SetI16(pref::kStatisticsOn, 1);
  f.prefs.SetI32(2596, INT32_MAX);
  f.prefs.SetI32(pref::kOwnPointsBalance, INT32_MIN);
  SkatGame g;
  g.Start(&f.prefs, true);
  g.setGameMask(kMaskHerz);
  // One more game and 40 points less would wrap both numbers around, to the opposite end of their
  // range.
  g.BookScore(0, -40, 0);  // lost as declarer
  EXPECT_EQ(f.prefs.I32(2596), INT32_MAX);
  EXPECT_EQ(f.prefs.I32(pref::kOwnPointsBalance), INT32_MIN);
  EXPECT_EQ(f.prefs.I32(2604), 1);  // the other counters go on
  // Leaves room for 10 points, so that a win of 40 has to stop at the limit partway.
  f.prefs.SetI32(pref::kOwnPointsBalance, INT32_MAX - 10);
  g.BookScore(0, 40, 0);
  EXPECT_EQ(f.prefs.I32(pref::kOwnPointsBalance), INT32_MAX);
}

TEST(Stakes, AWonGameOfTheLocalDeclarerPaysTwiceItsValue) {
  GameFixture f{3};
  f.prefs.SetI16(pref::kRoomsMode, 2);
  f.prefs.SetI32(pref::kStakePerPoint, 10);
  f.prefs.SetI32(pref::kPerformanceRating, 0);
  SkatGame& g = f.game;
  g.setGameMask(kMaskGrand);
  // The settlement is given no value of its own, so the game has to be booked before it is called.
  g.AddScoreRow(0, 48, 0);
  const int32_t tenths = f.prefs.CapitalTenths();
  const int16_t hundredths = f.prefs.CapitalHundredths();
  EXPECT_TRUE(SettleSkatStakes(g, 0, 0));
  // The capital is kept in two parts; tenths * 10 + hundredths joins them into one amount, in 64
  // bits so that the product cannot overflow.
  const int64_t before = static_cast<int64_t>(tenths) * 10 + hundredths;
  const int64_t after = static_cast<int64_t>(f.prefs.CapitalTenths()) * 10 + f.prefs.CapitalHundredths();
  // 48 points at a stake of 10, paid twice: 48 * 10 * 2 = 960.
  EXPECT_EQ(after - before, 960);
}

TEST(Stakes, ALostGameTheLocalPlayerDefendedEarnsItsValue) {
  GameFixture f{3};
  f.prefs.SetI16(pref::kRoomsMode, 2);
  f.prefs.SetI32(pref::kStakePerPoint, 5);
  SkatGame& g = f.game;
  g.setGameMask(kMaskHerz);
  g.AddScoreRow(2, -60, 0);
  const int64_t before = static_cast<int64_t>(f.prefs.CapitalTenths()) * 10 + f.prefs.CapitalHundredths();
  EXPECT_TRUE(SettleSkatStakes(g, 0, 0));
  const int64_t after = static_cast<int64_t>(f.prefs.CapitalTenths()) * 10 + f.prefs.CapitalHundredths();
  // The declarer at seat 2 lost 60, and a defender gets this once, not twice: 60 * 5 = 300.
  EXPECT_EQ(after - before, 300);
}

TEST(Stakes, OutsideTheRoomsNothingMoves) {
  GameFixture f{3};
  f.prefs.SetI16(pref::kRoomsMode, 1);
  f.prefs.SetI32(pref::kStakePerPoint, 10);
  SkatGame& g = f.game;
  g.AddScoreRow(0, 48, 0);
  const int32_t tenths = f.prefs.CapitalTenths();
  // Outside the rooms the call still reports success; it just leaves the capital alone.
  EXPECT_TRUE(SettleSkatStakes(g, 0, 0));
  EXPECT_EQ(f.prefs.CapitalTenths(), tenths);
}

}  // namespace
}  // namespace game
