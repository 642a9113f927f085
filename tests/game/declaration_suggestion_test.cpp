// The declaration suggestion for a person who took up the skat: the game and
// the two cards it proposes for a hand laid out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game_fixture.h"

namespace game {
namespace {

using testing::GameFixture;

// A card in the game's deck order: suit (Karo, Herz, Pik, Kreuz) x 8 plus the
// position 1..8 of 7, 8, 9, 10, Bube, Dame, Koenig, As.
enum Rank { k7 = 1, k8, k9, k10, kBube, kDame, kKoenig, kAs };
constexpr uint8_t Card(int suit, Rank rank) { return static_cast<uint8_t>(suit * 8 + rank); }
constexpr int kKaro = 0, kHerz = 1, kPik = 2, kKreuz = 3;

// Seat 0 gets `ten`, the skat `skat`, the other seats the rest in order.
std::array<uint8_t, 32> Deal(const std::array<uint8_t, 10>& ten, const std::array<uint8_t, 2>& skat) {
  std::array<uint8_t, 32> deck{};
  std::copy(ten.begin(), ten.end(), deck.begin());
  size_t next = 10;
  for (int code = 1; code <= 32; ++code) {
    const auto c = static_cast<uint8_t>(code);
    if (std::count(ten.begin(), ten.end(), c) || c == skat[0] || c == skat[1]) continue;
    deck[next++] = c;
  }
  deck[30] = skat[0];
  deck[31] = skat[1];
  return deck;
}

// Pik D K 10 A, Herz A, Kreuz A D 8, Karo Bube, Herz Bube; the skat brings
// Kreuz 10 and Herz Dame. The suggestion plays Grand (three aces, two tens,
// two jacks) and lays away the Herz Dame and the Kreuz As: a four-card suit
// with the 10 as its third card gives its As to the skat. That banks 11 sure
// points; self-play of the same deals with the As kept and a low card laid
// away instead won fewer Grands with one jack or none and no more with two
// (see src/skat_player/README.md), so the suggestion stays as it is.
TEST(DeclarationSuggestion, AGrandWithTwoLowJacksBanksTheAsOfAFourCardSuit) {
  const std::array<uint8_t, 10> ten = {Card(kPik, kDame),  Card(kPik, kKoenig), Card(kPik, k10),
                                       Card(kPik, kAs),    Card(kHerz, kAs),    Card(kKreuz, kAs),
                                       Card(kKreuz, kDame), Card(kKreuz, k8),   Card(kKaro, kBube),
                                       Card(kHerz, kBube)};
  const auto deck = Deal(ten, {Card(kKreuz, k10), Card(kHerz, kDame)});
  // The "Vorschlag" kind of the settings (26, the default, names player kind
  // 29 of the strong computer player; 16 names kind 19) and one kind the
  // situation routines declare for (7 names kind 10); every dealer, so the
  // person sits in each position.
  for (const int suggestKind : {26, 16, 7}) {
    for (int dealer = 0; dealer < 3; ++dealer) {
      SCOPED_TRACE(::testing::Message() << "suggestion kind " << suggestKind << " dealer " << dealer);
      GameFixture f;
      f.prefs.SetI16(pref::kSuggestKind, static_cast<int16_t>(suggestKind));
      f.game.InitFromPreferences(&f.prefs);
      f.game.SetComputerSeats(false, true, true);
      f.game.SetDealToRepeat(deck, dealer);
      f.game.NewDeal(true);
      ASSERT_EQ(f.game.deck(), deck);
      f.game.setCurrentBid(18);
      f.game.SetDeclarer(0, 0);
      int card1 = 0, card2 = 0, mask = -1;
      f.game.SuggestDeclaration(card1, card2, mask);
      EXPECT_EQ(mask, kMaskGrand);
      const std::array<int, 2> laid = {std::min(card1, card2), std::max(card1, card2)};
      EXPECT_EQ(laid, (std::array<int, 2>{Card(kHerz, kDame), Card(kKreuz, kAs)}));
      // Asked for the cards of a Grand chosen by the person: the same two.
      card1 = card2 = 0;
      mask = kMaskGrand;
      f.game.SuggestDeclaration(card1, card2, mask);
      EXPECT_EQ((std::array<int, 2>{std::min(card1, card2), std::max(card1, card2)}), laid);
    }
  }
}

}  // namespace
}  // namespace game
