// Fixtures of the strong players' tests: cards by name, a SkatBrain with a
// dealt table, and a probe that stands in for the core's moves.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brain/card.h"
#include "skat_player/skat_brain.h"
#include "skat_player/skat_core_moves.h"

namespace strong_test {

using brain::Card;

// Cards by name: suit letter K Karo, H Herz, P Pik, X Kreuz; rank 7, 8, 9,
// 10, B, D, K, A. Core order codes.
inline Card Cd(std::string_view name) {
  using namespace brain;
  const int suit = name[0] == 'K' ? kKaro : name[0] == 'H' ? kHerz : name[0] == 'P' ? kPik : kKreuz;
  const std::string_view r = name.substr(1);
  const int pos = r == "7" ? kPos7 : r == "8" ? kPos8 : r == "9" ? kPos9 : r == "10" ? kPosTen
                : r == "B" ? kPosBube : r == "D" ? kPosDame : r == "K" ? kPosKoenig : kPosAs;
  return MakeCard(suit, pos);
}
inline std::vector<Card> Cards(std::initializer_list<std::string_view> names) {
  std::vector<Card> out;
  for (auto n : names) out.push_back(Cd(n));
  return out;
}

// Puts the cards into the seat's record (as the Skat game does before a bid
// evaluation) with the core seat kind.
inline void LoadSeat(skat_player::SkatBrain& b, int seat, const std::vector<Card>& cards, int seatKind) {
  for (Card& c : b.seats[seat].hand) c = 0;
  for (size_t i = 0; i < cards.size() && i < brain::kHandPlaces; ++i) b.seats[seat].hand[i] = cards[i];
  b.seats[seat].seatKind = static_cast<int16_t>(seatKind);
  b.CountRanksBySuit(b.seats[seat]);
}

// Records every call into the core's moves while installed; answers -1 (go
// on to the core) unless a test sets an answer for a move by name.
struct MoveRecorder {
  struct Answer {
    std::string name;
    int value;
  };
  std::vector<skat_player::moves::MoveCall> calls;
  std::vector<Answer> answers;
  static MoveRecorder*& Active() {
    static MoveRecorder* active = nullptr;
    return active;
  }
  static int Probe(void*, const skat_player::moves::MoveCall& call) {
    MoveRecorder* r = Active();
    if (!r) return -1;
    r->calls.push_back(call);
    for (const Answer& a : r->answers)
      if (a.name == call.name) return a.value;
    return -1;
  }
  MoveRecorder() {
    Active() = this;
    skat_player::moves::ActiveProbe() = &MoveRecorder::Probe;
  }
  ~MoveRecorder() {
    skat_player::moves::ActiveProbe() = nullptr;
    Active() = nullptr;
  }
  bool Called(std::string_view name) const {
    for (const auto& c : calls)
      if (name == c.name) return true;
    return false;
  }
  // Index of the first call of the move, -1 when never called.
  int FirstCall(std::string_view name) const {
    for (size_t i = 0; i < calls.size(); ++i)
      if (name == calls[i].name) return static_cast<int>(i);
    return -1;
  }
};

// The reason code of a card played by a person.
constexpr int kPersonCard = 32;

// Three hands and a started game. Every card that is in no hand and not in
// the skat counts as played in an earlier trick.
struct DealtTable {
  skat_player::SkatBrain b;
  std::vector<uint8_t> settings = std::vector<uint8_t>(5556, 0);

  DealtTable(brain::GameChoice game, int declarer, const std::vector<Card> (&hands)[3], int seatKind, int trick,
             std::vector<Card> skat = {}) {
    b.InitSkat(settings.data());
    b.NewDeal(false);
    for (int s = 0; s < 3; ++s) LoadSeat(b, s, hands[s], seatKind);
    b.StartSkatGame(game, declarer, skat.size() > 0 ? skat[0] : Card{0}, skat.size() > 1 ? skat[1] : Card{0});
    for (int c = 1; c <= 32; ++c) {
      bool out = false;
      for (int s = 0; s < 3; ++s) out = out || b.HoldsCard(s, static_cast<Card>(c));
      for (Card k : skat) out = out || k == c;
      if (!out) MarkPlayed(static_cast<Card>(c));
    }
    b.trickNumber = static_cast<int16_t>(trick);
    b.leader = 0;
  }
  void MarkPlayed(Card c) {
    const int bit = 1 << (2 * brain::RawSuit(c));
    const int rank = brain::RankIndex(c);
    b.playedMasks[rank] = static_cast<int16_t>(b.playedMasks[rank] | bit);
    b.goneMasks[rank] = static_cast<int16_t>(b.goneMasks[rank] | bit);
  }
  void Lead(int seat) { b.leader = static_cast<int16_t>(seat); }
  void Play(int seat, std::string_view card) {
    b.BeginTurn(seat);
    ASSERT_TRUE(b.PlayCardCode(seat, Cd(card), kPersonCard)) << card;
  }
  // A whole earlier trick from the leader on; the winner leads next.
  void PlayTrick(int leaderSeat, const std::vector<std::string_view>& cards) {
    PlayFrom(leaderSeat, cards);
    b.EndTrick();
  }
  // The cards of the current trick so far, from the leader on; answers the
  // seat to play next.
  int PlayFrom(int leaderSeat, const std::vector<std::string_view>& cards) {
    Lead(leaderSeat);
    int seat = leaderSeat;
    for (std::string_view c : cards) {
      Play(seat, c);
      seat = (seat + 1) % 3;
    }
    return seat;
  }
  // The seat is about to choose a card, as the computer move prepares it:
  // its turn begun, its hand evaluated, its view of the parties and of the
  // trick's best card brought up to date.
  void Decide(int seat) {
    b.BeginTurn(seat);
    b.decidingSeat = static_cast<int16_t>(seat);
    b.dryRunFlag = 0;
    b.EvaluateHand(b.seats[seat], b.Game().trumpSuit, b.Game().kind, seat, true);
    skat_player::moves::UpdatePartyKnowledge(b, seat);
    const Card best = b.TrickWinningCard();
    b.cardSafe = best ? static_cast<uint8_t>(b.IsCardSafe(best, false)) : 0;
    b.safeInTrick = best ? static_cast<uint8_t>(b.IsCardSafeInTrick(best)) : 0;
  }
  int LastReason(int seat) const {
    const uint8_t* log = b.Log(seat);
    const int n = log[0] | (log[1] << 8);
    return n > 0 ? log[brain::kLogEntryOffset + 2 * (n - 1) + 1] : -1;
  }
};

}  // namespace strong_test
