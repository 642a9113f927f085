// The choice of game of a computer seat on concrete hands: which game each
// playing style announces, and what the raters make of a few telling hands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schaf_fixture.h"

using namespace schaftest;

namespace {

// Seat kinds of class 3 in the four playing styles.
constexpr int kLeichtsinnig = 16, kNormal = 17, kVorsichtig = 18, kSehrVorsichtig = 19;

struct ChoiceCase {
  const char* name;
  std::vector<Card> hand;
  std::vector<int> seatKinds;
  uint32_t kind;  // the chosen kind (masked), 0 = the seat passes
  int suit;       // trump suit of a suit solo; ignored otherwise
  bool tout;
};

// Seat 2 chooses while seat 0 leads the first trick, so seat 2 neither leads
// nor plays last to it.
brain::GameChoice Choose(Table& t, const std::vector<Card>& hand, int seatKind) {
  t.Game(H, 0);
  for (int s = 0; s < 4; ++s) t.game.SetSeatKind(seatKind, s);
  t.B().leader = 0;
  t.Hand(2, hand);
  t.B().ChooseGame(2, false);
  return t.B().seats[2].choice;
}

TEST(SchafkopfGameChoice, EachStyleAnnouncesTheGameItsHandCarries) {
  const std::vector<int> all = {kLeichtsinnig, kNormal, kVorsichtig, kSehrVorsichtig, 2, 27};
  const std::vector<ChoiceCase> cases = {
      {"two top Ober and three Herz: a Rufspiel",
       {C(E, O), C(G, O), C(H, U), C(H, A), C(H, k9), C(S, k7), C(G, k8), C(E, K)}, all, kRufspiel, H, false},
      {"two top Unter and a long Schellen suit: a Wenz",
       {C(E, U), C(G, U), C(S, A), C(S, Z), C(S, K), C(S, k9), C(E, A), C(H, k7)}, all, kWenz, -1, false},
      {"three top Ober and Eichel As, 10, Koenig: a Geier",
       {C(E, O), C(G, O), C(H, O), C(E, A), C(E, Z), C(G, A), C(G, K), C(H, k7)}, all, kGeier, -1, false},
      // The Ober, Unter and Herz As and 10 are counted once: as trumps.
      // Counted again as sure tricks they would make a Geier Tout of it.
      {"three Ober, two Unter and Herz As, 10: a Farbsolo in Herz",
       {C(E, O), C(G, O), C(S, O), C(H, U), C(S, U), C(H, A), C(H, Z), C(H, k7)}, all, kFarbsolo, H, false},
      {"five Schellen with As and 10 and two side Aces: a reines Farbsolo",
       {C(S, A), C(S, Z), C(S, K), C(S, k9), C(S, k8), C(E, A), C(G, A), C(H, k7)}, all, kReinesFarbsolo, S, false},
      {"all four Ober and Herz As, 10, Koenig: a Farbsolo Tout",
       {C(E, O), C(G, O), C(H, O), C(S, O), C(H, A), C(H, Z), C(H, K), C(E, A)}, all, kFarbsolo, H, true},
      {"two trumps and no As: the seat passes",
       {C(S, k7), C(S, k8), C(G, k9), C(G, K), C(E, k8), C(E, K), C(H, k7), C(H, U)}, all, 0, -1, false},
      // Four Schellen without As or 10 beside two losers.
      {"a thin reines Farbsolo is passed",
       {C(S, K), C(S, k9), C(S, k8), C(S, k7), C(E, A), C(G, A), C(H, k7), C(H, U)}, all, 0, -1, false},
      // Rated 32: the bold styles play it, the careful ones call an As.
      {"three low Ober and the Herz As, bold: a Farbsolo in Herz",
       {C(G, O), C(H, O), C(S, O), C(H, U), C(H, A), C(H, k9), C(E, A), C(S, k7)},
       {kLeichtsinnig, kNormal, 1, 2, 27}, kFarbsolo, H, false},
      {"the same hand, careful: a Rufspiel",
       {C(G, O), C(H, O), C(S, O), C(H, U), C(H, A), C(H, k9), C(E, A), C(S, k7)},
       {kVorsichtig, kSehrVorsichtig, 3, 4, 28}, kRufspiel, H, false},
  };
  for (const ChoiceCase& c : cases) {
    for (int seatKind : c.seatKinds) {
      SCOPED_TRACE(std::string(c.name) + ", seat kind " + std::to_string(seatKind));
      Table t;
      const brain::GameChoice g = Choose(t, c.hand, seatKind);
      EXPECT_EQ(g.kind & kKindMask, c.kind);
      const bool suitGame = c.kind == kFarbsolo || c.kind == kReinesFarbsolo || c.kind == kRufspiel;
      if (suitGame) {
        EXPECT_EQ(g.trumpSuit, c.suit);
      }
      EXPECT_EQ((g.kind & kToutFlag) != 0, c.tout);
      if (c.kind == kRufspiel) {
        EXPECT_GE(t.B().callRecords[2].call.suit, 0);
      }
    }
  }
}

struct RatingCase {
  const char* name;
  std::vector<Card> hand;
  int suit;
  uint32_t kind;
  int rating;
};

// Ratings of single candidates for a Normal seat that does not lead.
TEST(SchafkopfGameChoice, RatingsCountEveryTrumpOnceAndEveryLoser) {
  const std::vector<RatingCase> cases = {
      // Six trumps, the Eichel As and the Schellen 7: one loser.
      {"Farbsolo, three low Ober, one loser", {C(G, O), C(H, O), C(S, O), C(H, U), C(H, A), C(H, k9), C(E, A), C(S, k7)},
       H, kFarbsolo, 32},
      // Geier with the three top Ober (three tricks) and Herz As, 10 with two
      // more Herz (four tricks): seven in all, a 16. The Unter are plain
      // cards here and add nothing.
      {"Geier, three Ober beside Herz As, 10", {C(E, O), C(G, O), C(S, O), C(H, U), C(S, U), C(H, A), C(H, Z), C(H, k7)},
       -1, kGeier, 16},
      // Four trumps with As and 10, two side Aces, two losers: a step weaker
      // than the trump table's 16.
      {"reines Farbsolo, As and 10, two losers", {C(S, A), C(S, Z), C(S, k8), C(S, k7), C(E, A), C(G, A), C(H, k7), C(H, U)},
       S, kReinesFarbsolo, 24},
      {"reines Farbsolo, no As or 10, two losers", {C(S, K), C(S, k9), C(S, k8), C(S, k7), C(E, A), C(G, A), C(H, k7), C(H, U)},
       S, kReinesFarbsolo, 0},
      // Five trumps with the As alone (24 in the table), three losers with a
      // long side suit: two steps weaker.
      {"reines Farbsolo, As only, three losers", {C(S, A), C(S, K), C(S, k9), C(S, k8), C(S, k7), C(E, k7), C(E, k8), C(E, k9)},
       S, kReinesFarbsolo, 0},
      {"reines Farbsolo, As and 10, three losers", {C(S, A), C(S, Z), C(S, k8), C(S, k7), C(E, A), C(E, k7), C(E, k8), C(G, k9)},
       S, kReinesFarbsolo, 32},
  };
  for (const RatingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    Choose(t, c.hand, kNormal);
    EXPECT_EQ(t.B().StoredGameRating(2, c.suit, c.kind), c.rating);
  }
}

}  // namespace
