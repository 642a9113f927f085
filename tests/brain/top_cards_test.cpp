// The top cards of the model hands are kept incrementally after every card;
// they must always be those a rebuild from scratch gives, whatever happens to
// the played cards in between (the Skat declarer reasons with the skat
// counted as played and puts the masks back afterwards). The highest unplayed
// card, found by a bit scan in plain suits, must be the one reached by
// stepping down card by card.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "brain/brain_image.h"
#include "brain/four_seat_brain.h"
#include "platform/core/rule_records.h"

using namespace brain;

namespace {

struct Random {
  uint32_t state;
  int Next(int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7FFF) % n;
  }
};

// Games of several kinds: normal, suit solos, jack, queen, jack-king and
// king solos, three-rank solo.
const GameChoice kGames[] = {{kKaro, kKindNormal}, {kHerz, 2}, {kPik, 2}, {4, 8},
                             {4, 16},              {4, 256},  {4, 2048}, {4, 4096}};

struct Table {
  FourSeatBrain b;
  std::vector<uint8_t> rules = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  Table(const GameChoice& game, Random& r) {
    b.Initialise();
    b.AttachRules(rules.data());
    b.NewDeal(false);
    b.SetGame(game);
    b.soloist = -1;
    // Two copies of 9, Bube, Dame, Koenig, 10, As in every suit.
    std::vector<Card> deck;
    for (int copy = 0; copy < 2; ++copy)
      for (int suit = 0; suit < 4; ++suit)
        for (int pos = kPos9; pos <= kPosAs; ++pos) deck.push_back(MakeCard(suit, pos));
    for (size_t i = deck.size() - 1; i > 0; --i) std::swap(deck[i], deck[static_cast<size_t>(r.Next(static_cast<int>(i + 1)))]);
    for (int s = 0; s < 4; ++s) {
      for (int i = 0; i < 12; ++i) b.seats[s].hand[i] = deck[static_cast<size_t>(s * 12 + i)];
      b.ArrangeHand(b.seats[s].hand, 12, game.trumpSuit, game.kind, false, false);
      b.seats[s].seatKind = static_cast<int16_t>(1 + r.Next(20));
      b.CountRanksBySuit(b.seats[s]);
      b.AnalyseHand(s, 12, game);
    }
    b.leader = 0;
    b.trickNumber = 1;
  }
  using Tops = std::array<std::array<int16_t, kSuitSlots>, 4>;
  // The top cards as a reader sees them: a waiting update is made first.
  Tops Current() const {
    b.SettleTopCards();
    Tops t{};
    for (int s = 0; s < 4; ++s) std::memcpy(t[s].data(), b.inference[s].topCard, sizeof b.inference[s].topCard);
    return t;
  }
  // Every seat rebuilt from its model hand and the played cards.
  Tops Rebuilt() {
    const Tops kept = Current();
    for (int s = 0; s < 4; ++s) b.UpdateModelTopCards(s);
    const Tops rebuilt = Current();
    for (int s = 0; s < 4; ++s) std::memcpy(b.inference[s].topCard, kept[s].data(), sizeof b.inference[s].topCard);
    return rebuilt;
  }
};

TEST(ModelTopCards, AfterEveryCardTheyAreThoseOfARebuild) {
  Random r{2024};
  int compared = 0;
  for (int deal = 0; deal < 48; ++deal) {
    const GameChoice& game = kGames[deal % std::size(kGames)];
    Table t(game, r);
    for (int trick = 0; trick < 12; ++trick) {
      int seat = t.b.leader;
      for (int k = 0; k < 4; ++k, seat = t.b.NextSeat(seat)) {
        t.b.decidingSeat = static_cast<int16_t>(seat);
        std::vector<Card> legal;
        for (int i = 0; i < 12; ++i) {
          const Card c = t.b.seats[seat].hand[i];
          if (c != 0 && t.b.MayPlayCard(seat, c)) legal.push_back(c);
        }
        ASSERT_FALSE(legal.empty()) << "deal " << deal << " trick " << trick;
        // The top cards are brought up to date as the card is noted, before
        // it is entered into the played masks.
        int16_t before[8];
        std::memcpy(before, t.b.playedMasks, sizeof before);
        ASSERT_TRUE(t.b.PlayCardCode(seat, legal[static_cast<size_t>(r.Next(static_cast<int>(legal.size())))], kPersonReason));
        int16_t after[8];
        std::memcpy(after, t.b.playedMasks, sizeof after);
        std::memcpy(t.b.playedMasks, before, sizeof before);
        const Table::Tops rebuilt = t.Rebuilt();
        std::memcpy(t.b.playedMasks, after, sizeof after);
        ASSERT_EQ(t.Current(), rebuilt) << "deal " << deal << " trick " << trick << " seat " << seat;
        ++compared;
        if (r.Next(3) == 0) {
          // Some cards count as played for a while, then the masks come back.
          int16_t saved[8];
          std::memcpy(saved, t.b.playedMasks, sizeof saved);
          for (int i = 0; i < 3; ++i) t.b.playedMasks[r.Next(8)] |= static_cast<int16_t>(1 << r.Next(8));
          t.b.RefreshModelTopCards();
          ASSERT_EQ(t.Current(), t.Rebuilt()) << "deal " << deal << " with more cards gone";
          std::memcpy(t.b.playedMasks, saved, sizeof saved);
          t.b.RefreshModelTopCards();
          ASSERT_EQ(t.Current(), t.Rebuilt()) << "deal " << deal << " with the masks back";
        }
      }
      const int w = t.b.CurrentTrickWinner(t.b.PreviousSeat(t.b.leader));
      ASSERT_GE(w, 0);
      for (int16_t& c : t.b.trickCards) c = 0;
      t.b.leader = static_cast<int16_t>(w);
      ++t.b.trickNumber;
    }
    // Top cards written from outside (a loaded image, a new game) are
    // replaced by the next update, as a rebuild would.
    t.b.inference[1].topCard[kTrumpSuit] = 0;
    t.b.RefreshModelTopCards();
    EXPECT_EQ(t.Current(), t.Rebuilt());
  }
  EXPECT_EQ(compared, 48 * 48);
}

// A brain that takes another's state the way the game layers copy theirs.
struct CopiedBrain : FourSeatBrain {
  void CopyFrom(const FourSeatBrain& source) { AssignDecision(source); }
};

// The update after a card waits for its first reader. Whatever changes the
// game, reads the stored image or writes the top cards in between must find
// them as the update at the time of the card left them: two tables playing
// the same cards, one settled after every card, must agree throughout.
TEST(ModelTopCards, AWaitingUpdateGivesWhatAnUpdateAtTheCardGave) {
  Random r{99};
  std::vector<uint8_t> imageA(kCoreImageSize), imageB(kCoreImageSize);
  int checked = 0;
  for (int deal = 0; deal < 24; ++deal) {
    const GameChoice& game = kGames[deal % std::size(kGames)];
    const GameChoice& other = kGames[(deal + 3) % std::size(kGames)];
    Random deck = r;
    Table a(game, deck);
    deck = r;
    Table b(game, deck);
    r = deck;
    for (int trick = 0; trick < 12; ++trick) {
      int seat = a.b.leader;
      for (int k = 0; k < 4; ++k, seat = a.b.NextSeat(seat)) {
        a.b.decidingSeat = b.b.decidingSeat = static_cast<int16_t>(seat);
        std::vector<Card> legal;
        for (int i = 0; i < 12; ++i) {
          const Card c = a.b.seats[seat].hand[i];
          if (c != 0 && a.b.MayPlayCard(seat, c)) legal.push_back(c);
        }
        ASSERT_FALSE(legal.empty());
        const Card card = legal[static_cast<size_t>(r.Next(static_cast<int>(legal.size())))];
        ASSERT_TRUE(a.b.PlayCardCode(seat, card, kPersonReason));
        ASSERT_TRUE(b.b.PlayCardCode(seat, card, kPersonReason));
        a.b.SettleTopCards();
        switch (r.Next(5)) {
          case 0:  // the stored image, written while the update waits
            WriteCoreImage(a.b, imageA.data());
            WriteCoreImage(b.b, imageB.data());
            ASSERT_EQ(imageA, imageB) << "deal " << deal << " trick " << trick;
            break;
          case 1:  // a change of game, then back
            a.b.SetGame(other);
            b.b.SetGame(other);
            ASSERT_EQ(a.Current(), b.Current()) << "deal " << deal << " trick " << trick;
            a.b.SetGame(game);
            b.b.SetGame(game);
            break;
          case 2:  // a rebuild of one seat from outside
            a.b.UpdateModelTopCards(seat);
            b.b.UpdateModelTopCards(seat);
            break;
          case 3: {  // a copy, which takes the waiting update along
            CopiedBrain copy;
            copy.Initialise();
            copy.CopyFrom(b.b);
            WriteCoreImage(a.b, imageA.data());
            WriteCoreImage(copy, imageB.data());
            ASSERT_EQ(imageA, imageB) << "copy, deal " << deal << " trick " << trick;
            break;
          }
          default:
            break;
        }
        ASSERT_EQ(a.Current(), b.Current()) << "deal " << deal << " trick " << trick << " seat " << seat;
        ++checked;
      }
      const int w = a.b.CurrentTrickWinner(a.b.PreviousSeat(a.b.leader));
      ASSERT_GE(w, 0);
      for (Table* t : {&a, &b}) {
        for (int16_t& c : t->b.trickCards) c = 0;
        t->b.leader = static_cast<int16_t>(w);
        ++t->b.trickNumber;
      }
    }
  }
  EXPECT_EQ(checked, 24 * 48);
}

TEST(ModelTopCards, TheHighestUnplayedCardIsTheOneReachedStepByStep) {
  Random r{7};
  for (const GameChoice& game : kGames) {
    Table t(game, r);
    for (int round = 0; round < 40; ++round) {
      for (int16_t& m : t.b.playedMasks) m = static_cast<int16_t>(r.Next(256));
      for (int both = 0; both < 2; ++both) {
        const uint32_t played = t.b.PlayedCardBits(both != 0);
        for (int c = 1; c <= 32; ++c) {
          EXPECT_EQ(((played >> (c - 1)) & 1u) != 0, t.b.IsCardPlayed(static_cast<Card>(c), both != 0)) << c;
          // Step down while played, as the rule reads.
          Card expected = static_cast<Card>(c);
          for (int guard = 0; guard < 32 && t.b.IsCardPlayed(expected, both != 0); ++guard) {
            const int next = t.b.NextLowerCard(expected);
            if (next <= 0) break;
            expected = static_cast<Card>(next);
          }
          EXPECT_EQ(t.b.FirstUnplayedAtOrBelow(static_cast<Card>(c), played), expected)
              << "game " << game.kind << "/" << game.trumpSuit << " card " << c;
        }
      }
      // The walk in the rule itself uses the deck's copies (two here).
      EXPECT_EQ(t.b.HighestUnplayedAtOrBelow(kHerzTen),
                t.b.FirstUnplayedAtOrBelow(kHerzTen, t.b.PlayedCardBits(true)));
    }
  }
}

}  // namespace
