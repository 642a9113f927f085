/*
 * Checks the skat code helpers with literal values, without building a game. One table of game
 * words and their situation forms is run through the conversion in both directions, so each row
 * tests a pair of functions against each other. The remaining tests fix the special cases of that
 * conversion, the wrap of the three seats, and the style, name and validity of player kinds.
 */
#include <gtest/gtest.h>

#include "game/skat_codes.h"

namespace game {
namespace {

// One row: the game word, then flags, null variant and trump suit. Suits count 0 to 3 from Karo to
// Kreuz, so Pik has 2.
struct MaskCase {
  uint16_t mask;
  SituationGame game;
};

// Every kind of game word and its situation form.
const MaskCase kMaskCases[] = {
    {kMaskKaro, {kFlagSuit, 0, 0}},
    {kMaskHerz | kMaskHand, {kFlagSuit | kFlagHand, 0, 1}},
    {kMaskPik | kMaskHand | kMaskSchneider, {kFlagSuit | kFlagHand | kFlagSchneider, 0, 2}},
    {kMaskKreuz | kMaskHand | kMaskSchneider | kMaskSchwarz | kMaskOuvert,
     {kFlagSuit | kFlagHand | kFlagSchneider | kFlagSchwarz | kFlagOuvert, 0, 3}},
    {kMaskGrand, {kFlagGrand, 0, 0}},
    {kMaskGrand | kMaskHand, {kFlagGrand | kFlagHand, 0, 0}},
    {kMaskNull, {kFlagNullChosen | kFlagNullPossible, kNullPlain, 0}},
    {kMaskNullHand, {kFlagNullChosen | kFlagNullPossible, kNullHand, 0}},
    {kMaskNullOuvert, {kFlagNullChosen | kFlagNullPossible, kNullOuvert, 0}},
    {kMaskNullOuvertHand, {kFlagNullChosen | kFlagNullPossible, kNullOuvertHand, 0}},
};

TEST(GameKindMask, ConvertsBothWays) {
  for (const MaskCase& c : kMaskCases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(FromGameKindMask(c.mask), c.game);
    EXPECT_EQ(ToGameKindMask(c.game.flags, c.game.nullVariant, c.game.trumpSuit, false), c.mask);
  }
}

// A true last argument acts like the hand flag: Pik without kFlagHand still gains kMaskHand, while
// a Null game changes its variant instead.
TEST(GameKindMask, HandArgumentTurnsNullIntoItsHandVariant) {
  EXPECT_EQ(ToGameKindMask(kFlagNullChosen, kNullPlain, 0, true), kMaskNullHand);
  EXPECT_EQ(ToGameKindMask(kFlagNullChosen, kNullOuvert, 0, true), kMaskNullOuvertHand);
  EXPECT_EQ(ToGameKindMask(kFlagSuit, 0, 2, true), kMaskPik | kMaskHand);
}

TEST(GameKindMask, BadTrumpSuitKeepsTheBitsSetSoFar) {
  EXPECT_EQ(ToGameKindMask(kFlagSuit | kFlagHand, 0, 5, false), kMaskHand);
}

// Null is tested ahead of suit when both flags are set, and no flag at all means Ramsch.
TEST(GameKindMask, KindFromFlags) {
  EXPECT_EQ(KindFromFlags(kFlagNullChosen | kFlagSuit), kKindNull);
  EXPECT_EQ(KindFromFlags(kFlagGrand | kFlagHand), kKindGrand);
  EXPECT_EQ(KindFromFlags(kFlagSuit), kKindSuit);
  EXPECT_EQ(KindFromFlags(kFlagNullPossible), kKindNull);
  EXPECT_EQ(KindFromFlags(0), kKindRamsch);
}

TEST(Seats, WrapBothWays) {
  EXPECT_EQ(NextSeat(0), 1);
  EXPECT_EQ(NextSeat(2), 0);
  EXPECT_EQ(PreviousSeat(0), 2);
  EXPECT_EQ(PreviousSeat(1), 0);
}

struct KindCase {
  int kind;
  int style;
  const char* name;
};

TEST(PlayerKinds, StylesAndNames) {
  const KindCase cases[] = {
      {1, 1, "Leicht.(Anf)"}, {4, 4, "Sehr V.(Anf)"}, {5, 5, ""},         {6, 2, "Optim."},
      {7, 2, "Jack"},         {8, 8, ""},             {9, 1, "Leicht.(Heim)"}, {12, 4, "Sehr V.(Heim)"},
      {13, 13, ""},           {15, 2, "Normal(Fort)"}, {19, 1, "Leicht.(E)"}, {23, 23, ""},
      {26, 3, "Vors.(P-S)"},  {28, 28, ""},           {32, 4, "Sehr V.(P)"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // A kind without a name comes back as its own style, as 13 does.
    EXPECT_EQ(PlayerKindStyle(c.kind, 0), c.style);
    EXPECT_EQ(PlayerKindName(c.kind), c.name);
    EXPECT_EQ(IsValidComputerKind(c.kind), *c.name != '\0');
  }
  EXPECT_EQ(PlayerKindName(33), "");
  // Item numbers skip nameless kinds: from 19 to 32 is thirteen kinds but only eleven items, since
  // 23 and 28 have none.
  EXPECT_EQ(PlayerKindNameItem(19), 60);
  EXPECT_EQ(PlayerKindNameItem(32), 71);
}

TEST(PlayerKinds, LocalPlayerTakesTheSettingsSeatKind) {
  EXPECT_EQ(PlayerKindStyle(0, 7), 2);  // above 4: less 5
  EXPECT_EQ(PlayerKindStyle(0, 3), 3);
}

}  // namespace
}  // namespace game
