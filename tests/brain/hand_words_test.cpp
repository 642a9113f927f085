#include <gtest/gtest.h>

#include "brain/brain_types.h"

using namespace brain;

namespace {

// The plain loops the word counts stand for.
int HoldingByLoop(const Card* h, Card c) {
  int n = 0;
  for (int i = 0; i < kHandPlaces; ++i) n += h[i] == c;
  return n;
}
int PositionByLoop(const Card* h, int position) {
  int n = 0;
  for (int i = 0; i < kHandPlaces; ++i) n += h[i] != 0 && Position(h[i]) == position;
  return n;
}

void ExpectLikeLoops(const Card* h, const char* what) {
  for (int c = 0; c <= 255; ++c)
    ASSERT_EQ(HandPlacesHolding(h, static_cast<Card>(c)), HoldingByLoop(h, static_cast<Card>(c))) << what << " card " << c;
  for (int p = -1; p <= 9; ++p) ASSERT_EQ(HandCardsOfPosition(h, p), PositionByLoop(h, p)) << what << " position " << p;
}

}  // namespace

TEST(HandWords, CountsAgreeWithThePlainLoops) {
  // Bytes around the lane borders (0x7f, 0x80, 0xff), both copies side by
  // side, a card in the last place only, and the empty and the full hand.
  const struct {
    const char* what;
    Card hand[kHandPlaces];
  } table[] = {
      {"empty", {}},
      {"full", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"last place only", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32}},
      {"first of the back word", {0, 0, 0, 0, 0, 0, 0, 0, 29, 0, 0, 0}},
      {"copies and gaps", {29, 29, 0, 15, 15, 0, 8, 16, 24, 32, 0, 28}},
      {"lane borders", {0x7f, 0x80, 0xff, 0x01, 0x81, 0x00, 0xfe, 0x7e, 0x80, 0x7f, 0xff, 0x01}},
      {"one card everywhere", {13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13}},
  };
  for (const auto& row : table) ExpectLikeLoops(row.hand, row.what);
}

TEST(HandWords, CountsAgreeOnDealtHands) {
  uint32_t state = 7;
  for (int round = 0; round < 300; ++round) {
    Card h[kHandPlaces];
    for (Card& c : h) {
      state = state * 1103515245u + 12345u;
      const int r = static_cast<int>((state >> 16) % 40);
      c = static_cast<Card>(r > 32 ? 0 : r);
    }
    ExpectLikeLoops(h, "dealt");
  }
}
