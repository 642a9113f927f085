// Fixtures of the strong players' tests: cards by name, a SkatBrain with a
// dealt table, and a probe that stands in for the core's moves.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace strong_test
