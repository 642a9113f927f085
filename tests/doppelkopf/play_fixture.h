#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "doppelkopf/doppelkopf_brain.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"

namespace dokoplay {

using namespace doppelkopf;
using brain::Card;
using brain::GameChoice;

// Cards by name: suit D (Karo), H (Herz), S (Pik), C (Kreuz), then the rank
// 9, J (Bube), Q (Dame), K, T (10), A; "CQ" is the Kreuz Dame.
inline Card C(const std::string& name) {
  static const std::string kSuits = "DHSC";
  const int suit = static_cast<int>(kSuits.find(name.at(0)));
  int position = 0;
  switch (name.at(1)) {
    case '9': position = brain::kPos9; break;
    case 'J': position = brain::kPosBube; break;
    case 'Q': position = brain::kPosDame; break;
    case 'K': position = brain::kPosKoenig; break;
    case 'T': position = brain::kPosTen; break;
    case 'A': position = brain::kPosAs; break;
  }
  EXPECT_TRUE(suit >= 0 && position > 0) << name;
  return brain::MakeCard(suit, position);
}

inline std::vector<Card> Cards(const std::string& names) {
  std::vector<Card> out;
  std::istringstream in(names);
  std::string n;
  while (in >> n) out.push_back(C(n));
  return out;
}

// One computer-player object at a table with the default rules; the hands,
// the game and the tricks are set by each test.
struct Board {
  std::vector<uint8_t> rules = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  DoppelkopfBrain b;

  explicit Board(int kind = 6) {
    platform::DoppelkopfRules::SetDefaults(rules.data());
    platform::SeedRandom(1);
    b.Initialise();
    b.AttachRules(rules.data());
    b.NewDeal(false);
    b.logSwitch = 1;
    for (int s = 0; s < 4; ++s) {
      Kind(s, kind);
      b.EnsureLog(s);
    }
  }
  // The reason code of the seat's last card, from its played-card log.
  int LastReason(int seat) const {
    const uint8_t* log = b.Log(seat);
    const int n = log ? platform::LoadI16(log, 0) : 0;
    return n > 0 ? log[brain::kLogEntryOffset + 2 * (n - 1) + 1] : -1;
  }
  void Rule(int offset, int16_t value) { platform::StoreI16(rules.data(), offset, value); }
  // A computer seat of the kind (its convention words by the kind).
  void Kind(int seat, int kind) {
    b.seats[seat].seatKind = static_cast<int16_t>(kind);
    b.seats[seat].parameterSource = 1;
    b.InitSeatParameters(seat);
  }
  // The four hands (up to 12 cards each).
  void Hands(const std::string& h0, const std::string& h1, const std::string& h2, const std::string& h3) {
    const std::string* hands[4] = {&h0, &h1, &h2, &h3};
    for (int s = 0; s < 4; ++s) {
      brain::SeatRecord& r = b.seats[s];
      for (Card& c : r.hand) c = 0;
      const std::vector<Card> cards = Cards(*hands[s]);
      for (size_t i = 0; i < cards.size() && i < 12; ++i) r.hand[i] = cards[i];
      b.CountRanksBySuit(r);
    }
  }
  // Fixes the game: a normal game (declarer -1) or the declarer's choice.
  void Start(int leader, int declarer = -1, GameChoice choice = GameChoice{0, brain::kKindNormal}) {
    b.leader = static_cast<int16_t>(leader);
    if (declarer >= 0) b.seats[declarer].choice = choice;
    b.BeginPlayPhase(declarer, declarer >= 0, true);
    // A hand of fewer than 12 cards stands as it would in the middle of a
    // deal: its cards from the first place on.
    for (auto& r : b.seats) {
      Card packed[12] = {};
      int n = 0;
      for (Card c : r.hand)
        if (c) packed[n++] = c;
      std::copy(packed, packed + 12, r.hand);
      b.CountRanksBySuit(r);
    }
  }
  // A card played by a person (no rule applies to it).
  void Play(int seat, const std::string& card) {
    ASSERT_TRUE(b.PlayCardCode(seat, C(card), brain::kPersonReason)) << seat << " " << card;
  }
  // Plays a whole trick from the leader on and closes it.
  void Trick(const std::string& cards) {
    const std::vector<Card> c = Cards(cards);
    ASSERT_EQ(c.size(), 4u);
    const int first = b.leader;
    for (int i = 0; i < 4; ++i)
      ASSERT_TRUE(b.PlayCardCode((first + i) % 4, c[i], brain::kPersonReason)) << cards;
    Close();
  }
  bool Close() {
    bool changed = false;
    const int first = b.leader;
    b.CloseTrick(&changed);
    b.InferPartiesAfterTrick(first, b.leader);
    b.RecordOvertrump(first, b.leader);
    for (int16_t& t : b.trickCards) t = 0;
    return changed;
  }
  // The computer's card for the seat.
  Card Move(int seat) {
    b.BeginTurn(seat);
    EXPECT_TRUE(b.ComputerMove(seat)) << seat;
    return static_cast<Card>(b.trickCards[seat]);
  }
  // Every card that no hand holds counts as played (a late position set up
  // without its earlier tricks); the points taken so far go to `points`.
  void OthersPlayed(const int points[4]) {
    int held[33] = {};
    for (const auto& r : b.seats)
      for (Card c : r.hand)
        if (c) ++held[c];
    for (int16_t& m : b.playedMasks) m = 0;
    for (int s = 0; s < 4; ++s)
      for (int p = brain::kPos9; p <= brain::kPosAs; ++p) {
        const Card c = brain::MakeCard(s, p);
        const int played = 2 - held[c];
        int16_t& mask = b.playedMasks[brain::RankIndex(c)];
        if (played >= 1) mask = static_cast<int16_t>(mask | (1 << (2 * s)));
        if (played >= 2) mask = static_cast<int16_t>(mask | (2 << (2 * s)));
      }
    for (int s = 0; s < 4; ++s) b.pointsTaken[s] = static_cast<int16_t>(points[s]);
  }
};

}  // namespace dokoplay
