// Calls from the Skat card play into the computer-player core's move
// library and its knowledge queries.
//
// The Skat chains name core moves (the core suit choice, play high, the
// take and discard moves...). Each wrapper here calls the core operation of
// that name when the core offers one with those arguments, and otherwise
// answers "played nothing" (or the given default for a query), so that a
// chain simply goes on with its next attempt. The wrappers are resolved at
// compile time: as soon as a move is declared in the brain headers it is
// called, with no change here.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>

namespace skat_player::moves {

// A look at every call into the core's moves, for tests that drive a chain
// without the whole move library: the probe sees the move's name and its
// arguments (as integers; pointers as 0). It answers -1 to let the call go
// on to the core, otherwise the call's answer (0 false, 1 true, or the
// query's value). Null outside tests.
struct MoveCall {
  const char* name = "";
  int args[4] = {};
  int count = 0;
};
using MoveProbe = int (*)(void* brain, const MoveCall& call);
inline MoveProbe& ActiveProbe() {
  static MoveProbe probe = nullptr;
  return probe;
}

namespace detail {
template <class T>
int ToInt(T value) {
  if constexpr (std::is_pointer_v<T>) return 0;
  else return static_cast<int>(value);
}
template <class B, class... A>
int Probe(B& b, const char* name, A... a) {
  static_assert(sizeof...(A) <= 4, "at most four move arguments");
  MoveProbe p = ActiveProbe();
  if (p == nullptr) return -1;
  MoveCall call;
  call.name = name;
  int values[sizeof...(A) + 1] = {ToInt(a)..., 0};
  for (size_t i = 0; i < sizeof...(A); ++i) call.args[i] = values[i];
  call.count = static_cast<int>(sizeof...(A));
  return p(static_cast<void*>(&b), call);
}
}  // namespace detail

// A move: plays one card and answers true, or plays nothing and answers false.
#define SKAT_CORE_MOVE(Name)                                              \
  template <class B, class... A>                                          \
  bool Name(B& b, A... a) {                                               \
    if (const int probed = detail::Probe(b, #Name, a...); probed >= 0) return probed != 0; \
    if constexpr (requires { { b.Name(a...) } -> std::convertible_to<bool>; }) \
      return static_cast<bool>(b.Name(a...));                             \
    else                                                                  \
      return false;                                                       \
  }

// A query with an answer of type R; `fallback` when the core has none.
#define SKAT_CORE_QUERY(Name)                                             \
  template <class R, class B, class... A>                                 \
  R Name(R fallback, B& b, A... a) {                                      \
    if (const int probed = detail::Probe(b, #Name, a...); probed >= 0) return static_cast<R>(probed); \
    if constexpr (requires { { b.Name(a...) } -> std::convertible_to<R>; }) \
      return static_cast<R>(b.Name(a...));                                \
    else                                                                  \
      return fallback;                                                    \
  }

// An action without an answer.
#define SKAT_CORE_ACTION(Name)                                            \
  template <class B, class... A>                                          \
  void Name(B& b, A... a) {                                               \
    if constexpr (requires { b.Name(a...); }) b.Name(a...);               \
  }

// ---- basic moves
SKAT_CORE_MOVE(PlayTrumpChoice)          // seat, effective suit: the core suit choice
SKAT_CORE_MOVE(PlayHighestCard)          // seat, effective suit: play high
SKAT_CORE_MOVE(PlaySecondHighestCard)    // seat, effective suit
SKAT_CORE_MOVE(PlayLowestNotInSelection) // seat, n, suits, places
SKAT_CORE_MOVE(PlayLowestPlainCard)      // seat
SKAT_CORE_MOVE(PlayPlainAce)             // seat, no-Herz flag
SKAT_CORE_MOVE(PlaySureCard)             // seat, flag
SKAT_CORE_MOVE(LeadTrumpWhenOpponentsShort)  // seat
SKAT_CORE_MOVE(PlayLastSureTrump)        // seat
SKAT_CORE_MOVE(LeadHighTrump)            // seat, flag A, flag B
// ---- taking tricks
SKAT_CORE_MOVE(TakeWithHighTrump)        // seat, card to beat
SKAT_CORE_MOVE(TakeWithMiddleTrump)      // seat, card to beat
SKAT_CORE_MOVE(PlaySmallTrumpNoSpecial)  // seat, allow-full flag
SKAT_CORE_MOVE(TakeWithSureCard)         // seat, suit, card to beat
SKAT_CORE_MOVE(TakeTrickSensibly)        // seat, card to beat
SKAT_CORE_MOVE(PlayForPointsNeeded)      // seat, suit, card to beat
SKAT_CORE_MOVE(LeadSecondHighestOfSuit)  // seat, suit
SKAT_CORE_MOVE(TryTakeTrick)             // seat, card to beat, worth flag
SKAT_CORE_MOVE(TryTakeTrickPlain)        // seat, card to beat
SKAT_CORE_MOVE(TakeTrickToWin)           // seat, card to beat
SKAT_CORE_MOVE(FollowWithTrumpOrWanted)  // seat, card to beat
SKAT_CORE_MOVE(FollowWithTwoTrumps)      // seat, card to beat, flag
SKAT_CORE_MOVE(PlayByPointsGap)          // seat
SKAT_CORE_MOVE(PlayDryRunChoice)         // seat, card to beat
SKAT_CORE_MOVE(PreferTrump)              // seat, card to beat
SKAT_CORE_MOVE(ReplayDryRunCard)         // seat, card to beat
SKAT_CORE_MOVE(PlayTrumpIfPartnerNotWinning)  // seat, card to beat
// ---- late and endgame moves
SKAT_CORE_MOVE(PlayEndgameTrumps)        // seat
SKAT_CORE_MOVE(LeadTrumpFromTwoB)        // seat
SKAT_CORE_MOVE(PlayLastTrumpLate)        // seat, card to beat
SKAT_CORE_MOVE(LeadHighestTrumpIfSafe)   // seat
// ---- discards and leads
SKAT_CORE_MOVE(TryBasicLeadMoves)        // (the deciding seat)
SKAT_CORE_MOVE(TrumpChoiceByPosition)    // seat, trick points, trick position
SKAT_CORE_MOVE(DiscardSingleton)         // seat, flag
SKAT_CORE_MOVE(LeadLowBesideAce)         // seat, flag
SKAT_CORE_MOVE(PlayMostPointsOfSuit)     // seat
SKAT_CORE_MOVE(ChooseDiscard)            // seat, flag
SKAT_CORE_MOVE(PlayLowestOfSuitFromNineB)  // seat
SKAT_CORE_MOVE(DiscardCardValue)         // seat, rank index, flag
SKAT_CORE_MOVE(GiveFullToPartner)        // seat
SKAT_CORE_MOVE(LeadOrDiscardFull)        // seat

// ---- queries
SKAT_CORE_QUERY(CompareTopTrumpsWithPartner)  // ()
SKAT_CORE_QUERY(HasFullForPartner)            // seat, card
SKAT_CORE_QUERY(EstimatesBelow)               // suit, percent
SKAT_CORE_QUERY(OpponentsLikelyHoldSuit)      // suit, out count
SKAT_CORE_QUERY(OpponentsBestTrumpInTrick)    // ()
SKAT_CORE_QUERY(CanEstablishSuit)             // suit
SKAT_CORE_QUERY(EstimateTrumpControl)         // ...
SKAT_CORE_QUERY(CanWinWithBossCard)           // seat, card
SKAT_CORE_QUERY(RunRuleScript)                // seat: a card code or 0
SKAT_CORE_QUERY(IsCardSafe)                   // card, flag
SKAT_CORE_QUERY(IsCardSafeInTrick)            // card

// ---- actions
SKAT_CORE_ACTION(UpdatePartyKnowledge)        // seat

#undef SKAT_CORE_MOVE
#undef SKAT_CORE_QUERY
#undef SKAT_CORE_ACTION

}  // namespace skat_player::moves
