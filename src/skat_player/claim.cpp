// The check of a claim of the remaining tricks.
#include "skat_player/claim.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "skat_player/situation_primitives.h"
#include "skat_player/skat_brain.h"

namespace skat_player {

namespace {

constexpr uint8_t kFullEffortFlags = kGameSchneider | kGameSchwarz | kGameOuvert;
// Lent by FinishCurrentTrick to seats whose own player kind is above 18.
constexpr int kSimulationKind = 15;

uint8_t SuitBit(int suit) { return static_cast<uint8_t>(1 << suit); }

// The record's hand cards of the suit without its jack, highest first.
std::vector<SituationCard> NonJacksHighFirst(const SkatSeatRecord& record, int suit) {
  std::vector<SituationCard> cards;
  for (int i = 0; i < kCardSlots - kSkatSlots; ++i) {
    const SituationCard c = record.HandCard(i);
    if (IsSituationCard(c) && !IsSituationJack(c) && SituationSuit(c) == suit) cards.push_back(c);
  }
  // Within one suit the low three bits rank the cards, since the jacks have already been left out.
  std::sort(cards.begin(), cards.end(), [](SituationCard a, SituationCard b) { return (a & 7) > (b & 7); });
  return cards;
}

// Null order: the record's cards of the suit, lowest first.
std::vector<SituationCard> NullCardsLowFirst(const SkatSeatRecord& record, int suit) {
  std::vector<SituationCard> cards;
  for (int i = 0; i < kCardSlots - kSkatSlots; ++i) {
    const SituationCard c = record.HandCard(i);
    if (IsSituationCard(c) && SituationSuit(c) == suit) cards.push_back(c);
  }
  // Sorted by the whole code: in Null order the As is position 8, whose low three bits are 0 and
  // would put it in front of the 7.
  std::sort(cards.begin(), cards.end());
  return cards;
}

int JacksHeld(const SkatSeatRecord& record) {
  int n = 0;
  for (int i = 0; i < kCardSlots - kSkatSlots; ++i) n += IsSituationJack(record.HandCard(i));
  return n;
}

bool HoldsCard(const SkatSeatRecord& record, SituationCard card) {
  for (int i = 0; i < kCardSlots - kSkatSlots; ++i)
    if (record.HandCard(i) == card) return true;
  return false;
}

// Everything a simulation changes, kept aside and put back afterwards.
class SavedGame {
 public:
  // The situation is copied here, so a simulation must create this object before its first change.
  explicit SavedGame(ClaimHost& host) : host_(host), situation_(host.Situation()) {
    for (int s = 0; s < kSituationSeats; ++s) {
      computer_[s] = host.IsComputerSeat(s);
      kind_[s] = host.PlayerKind(s);
    }
    if (SkatBrain* live = host.Brain()) {
      // A failed allocation leaves `brain_` empty instead of throwing; callers find out through
      // BrainSaved.
      brain_.reset(new (std::nothrow) SkatBrain());
      if (brain_) brain_->Assign(*live);
    }
  }
  // Runs on every return from a simulation, so its result has to be read before this object goes
  // out of scope.
  ~SavedGame() {
    for (int s = 0; s < kSituationSeats; ++s) {
      host_.SetComputerSeat(s, computer_[s]);
      host_.SetPlayerKind(s, kind_[s]);
    }
    if (brain_ && host_.Brain()) host_.Brain()->Assign(*brain_);
    CopySkatSituation(host_.Situation(), situation_);
  }
  SavedGame(const SavedGame&) = delete;
  SavedGame& operator=(const SavedGame&) = delete;
  // Must be true before CompleteTrick is called, which uses the host's brain without testing it.
  bool BrainSaved() const { return brain_ != nullptr && host_.Brain() != nullptr; }

 private:
  ClaimHost& host_;
  SkatSituation situation_;
  bool computer_[kSituationSeats] = {};
  int kind_[kSituationSeats] = {};
  std::unique_ptr<SkatBrain> brain_;
};

// Plays the seats that have not played yet, from the one after the leader;
// closes the trick in the SkatBrain and books it in the situation. Answers
// the winner, -1 when a seat could not play.
int CompleteTrick(ClaimHost& host) {
  // Expects the leader's card to lie already, as the loop starts with the seat after it. Cards
  // that other seats have played are kept, so a half-played trick is simply continued.
  SkatSituation& sit = host.Situation();
  SkatBrain& brain = *host.Brain();
  const int leader = SkatSituation::ValidSeat(sit.leader);
  for (int step = 1, seat = SituationNextSeat(leader); step < kSituationSeats; ++step, seat = SituationNextSeat(seat)) {
    if (sit.trickCard[static_cast<size_t>(seat)] == 0) host.PlayComputerSeatNext(seat);
    if (sit.trickCard[static_cast<size_t>(seat)] == 0) return -1;
  }
  brain.EndTrick();
  // The brain names the winner; a seat number out of range falls back to the old leader, so that
  // `sit.leader` stays a usable index.
  int winner = brain.leader;
  if (winner < 0 || winner >= kSituationSeats) winner = leader;
  sit.leader = static_cast<uint8_t>(winner);
  // Argument bytes for BookTrickPoints, to be set before the call: side 0 is the declarer, 1 the
  // opponents.
  sit.argCount = 2;
  sit.argSide = static_cast<uint8_t>(winner == sit.declarer ? 0 : 1);
  BookTrickPoints(sit);
  ++sit.trickNumber;
  return winner;
}

}  // namespace

// ------------------------------------------------------------------ rules

int SureTopJacks(const SkatSeatRecord& record, const GoneMasks& gone) {
  int n = 0;
  // Walks down from the highest jack. A gone jack is passed over without counting, one held
  // elsewhere ends the run: with jacks 3 and 1 in hand the result is 2 if jack 2 is gone,
  // otherwise 1.
  for (int suit = 3; suit >= 0; --suit) {
    const SituationCard jack = MakeSituationCard(suit, kSitBube);
    if (HoldsCard(record, jack)) ++n;
    else if (!(gone[0] & SuitBit(suit))) break;
  }
  return n;
}

int SureTopTricksInSuit(const SkatSeatRecord& record, const GoneMasks& gone, int suit, int* missingRank) {
  if (missingRank) *missingRank = -1;
  if (suit < 0 || suit > 3) return 0;
  const std::vector<SituationCard> cards = NonJacksHighFirst(record, suit);
  size_t next = 0;
  int count = 0;
  // Same walk for the plain cards of a suit. As and Koenig count 2 when the 10 is gone; while it
  // is still out they count 1 and `missingRank` reports the 10. If the cards run out before a gap,
  // `missingRank` stays -1.
  for (int rank = kSitAs; rank >= kSit7 && next < cards.size(); --rank) {
    if ((cards[next] & 7) == rank) {
      ++count;
      ++next;
    } else if (!(gone[static_cast<size_t>(rank)] & SuitBit(suit))) {
      if (missingRank) *missingRank = rank;
      break;
    }
  }
  return count;
}

bool OpponentHoldsHigh(const SkatSeatRecord& record, int rank, int count, int suit) {
  if (suit < 0 || suit > 3) return false;
  std::vector<SituationCard> cards = NonJacksHighFirst(record, suit);
  // With no more than `count` cards the opponent has to spend them all on the sure tricks and
  // keeps none that could win.
  if (static_cast<int>(cards.size()) <= count) return false;
  std::reverse(cards.begin(), cards.end());  // lowest first
  for (size_t i = static_cast<size_t>(count < 0 ? 0 : count); i < cards.size(); ++i)
    if ((cards[i] & 7) >= rank) return true;
  return false;
}

bool OpponentTrumpsExceed(const SkatSeatRecord& record, int suit, int count) {
  int trumps = JacksHeld(record);
  // A suit outside 0..3 leaves only the jacks to be counted.
  if (suit >= 0 && suit <= 3) trumps += static_cast<int>(NonJacksHighFirst(record, suit).size());
  return trumps > count;
}

namespace {
// The two opponents of the declarer, the seat after the declarer first.
std::array<int, 2> Opponents(const SkatSituation& sit) {
  const int declarer = SkatSituation::ValidSeat(sit.declarer);
  const int first = SituationNextSeat(declarer);
  return {first, SituationNextSeat(first)};
}
}  // namespace

bool IsSuitSafe(const SkatSituation& sit, int suit) {
  if (suit < 0 || suit > 3) return true;
  const std::vector<SituationCard> cards = NonJacksHighFirst(sit.work, suit);
  const int k = static_cast<int>(cards.size());
  if (k == 0) return true;
  const int t = SureTopTricksInSuit(sit.work, sit.goneB, suit, nullptr);
  if (t >= k) return true;
  // An opponent that follows the t sure cards with its lowest ones keeps
  // its highest: any of them above the claimer's next card takes a trick,
  // whether or not it ranks as high as the first card missing from the run.
  const int next = cards[static_cast<size_t>(t)] & 7;
  for (int opponent : Opponents(sit))
    if (OpponentHoldsHigh(sit.Seat(opponent), next + 1, t, suit)) return false;
  return true;
}

bool AreTrumpsSafe(const SkatSituation& sit, bool jacksOnly, int suit) {
  const int j = SureTopJacks(sit.work, sit.goneB);
  if (jacksOnly) {
    // Jacks neither gone nor in the claimer's hand. Each sure jack can draw at least one of them,
    // so the two highest jacks suffice against two outstanding, but the highest alone does not
    // against three. `suit` is not used here.
    const int out = 4 - sit.jacksGoneB - JacksHeld(sit.work);
    return out <= j;
  }
  int total = j;
  // Plain trumps are sure only once all four jacks are accounted for, because an outstanding jack
  // beats even the As of trumps.
  if (j + sit.jacksGoneB == 4) total += SureTopTricksInSuit(sit.work, sit.goneB, suit, nullptr);
  // A sure trump draws one trump from each opponent, so the hands are compared with the total one
  // by one, not added together.
  for (int opponent : Opponents(sit))
    if (OpponentTrumpsExceed(sit.Seat(opponent), suit, total)) return false;
  return true;
}

bool NullOpponentCheck(ClaimHost& host, const SkatSeatRecord& record, int rank, int covered, int suit) {
  const std::vector<SituationCard> cards = NullCardsLowFirst(record, suit);
  // Two cheap tests come before the costly play-out: the opponent must have more cards than the
  // covered ones, and its lowest must not rank above the uncovered gap.
  if (static_cast<int>(cards.size()) <= covered || cards.empty()) return false;
  if ((cards.front() & 7) > rank) return false;
  return PlayOutRemainingTricks(host);
}

bool IsNullSuitSafe(ClaimHost& host, int suit) {
  if (suit < 0 || suit > 3) return true;
  SkatSituation& sit = host.Situation();
  const std::vector<SituationCard> cards = NullCardsLowFirst(sit.work, suit);
  if (cards.empty()) return true;
  size_t next = 0;
  int credit = 0, covered = 0, uncovered = -1;
  // Each card held earns a credit and each lower card still out uses one up. With 7, 9 and Bube
  // the gaps at 8 and 10 are both paid for and the suit is safe. With 8 and 9 the missing 7 finds
  // no credit, so `uncovered` becomes 1 with nothing covered.
  for (int pos = 1; pos <= 8 && next < cards.size(); ++pos) {
    const SituationCard code = static_cast<SituationCard>(suit * 8 + pos);
    if (cards[next] == code) {
      ++credit;
      ++covered;
      ++next;
    } else if (!(sit.goneB[static_cast<size_t>(code & 7)] & SuitBit(suit))) {
      if (credit > 0) {
        --credit;
      } else {
        uncovered = code & 7;
        break;
      }
    }
  }
  if (covered == static_cast<int>(cards.size())) return true;
  for (int opponent : Opponents(sit)) {
    // A copy, because the play-out behind NullOpponentCheck changes the live situation.
    const SkatSeatRecord record = host.Situation().Seat(opponent);
    if (NullOpponentCheck(host, record, uncovered, covered, suit)) return false;
  }
  return true;
}

// ------------------------------------------------------------------ simulations

bool PlayOutRemainingTricks(ClaimHost& host) {
  SkatSituation& sit = host.Situation();
  SavedGame saved(host);
  // Without a saved brain nothing is played, and true makes IsNullSuitSafe treat the suit as
  // unsafe.
  if (!saved.BrainSaved()) return true;
  for (int s = 0; s < kSituationSeats; ++s) host.SetComputerSeat(s, true);
  const int declarer = SkatSituation::ValidSeat(sit.declarer);
  // Set in the work copy and in the declarer's record alike, so that both agree during the
  // play-out.
  sit.work.nullVariant = kNullOuvertVariant;
  sit.Seat(declarer).nullVariant = kNullOuvertVariant;
  if (sit.trickNumber == 1) sit.nullFirstLeadSuit = kNoNullLead;
  bool first = true;
  for (int guard = 0; sit.trickNumber <= 10 && guard < 12; ++guard) {
    const int leader = SkatSituation::ValidSeat(sit.leader);
    // On the first pass a card already led stays on the table and its trick is completed; every
    // later pass clears the table and has the leader play.
    if (!first || sit.trickCard[static_cast<size_t>(leader)] == 0) {
      host.ClearTrick();
      host.PlayComputerSeatNext(leader);
      if (sit.trickCard[static_cast<size_t>(leader)] == 0) break;
    }
    first = false;
    if (CompleteTrick(host) < 0) break;
  }
  // Read before `saved` goes out of scope and puts the old situation back.
  return sit.tookTrick[0] != 0;
}

bool FinishCurrentTrick(ClaimHost& host) {
  SkatSituation& sit = host.Situation();
  const int leader = SkatSituation::ValidSeat(sit.leader);
  int played = 0;
  for (uint8_t c : sit.trickCard) played += c != 0;
  // Nothing to finish when the leader has not played or all three cards lie; this is answered
  // before anything is saved or changed.
  if (sit.trickCard[static_cast<size_t>(leader)] == 0 || played == kSituationSeats) return false;
  SavedGame saved(host);
  // Without a copy to restore nothing may be simulated; the trick is then
  // taken as lost, so that the claim is not confirmed unchecked.
  if (!saved.BrainSaved()) return true;
  for (int s = 0; s < kSituationSeats; ++s) {
    host.SetComputerSeat(s, true);
    if (host.PlayerKind(s) > 18) host.SetPlayerKind(s, kSimulationKind);
  }
  sit.tookTrick[1] = 0;
  sit.tookTrick[2] = 0;
  const int declarer = SkatSituation::ValidSeat(sit.declarer);
  sit.Seat(declarer).gameFlags |= kFullEffortFlags;
  const int winner = CompleteTrick(host);
  return winner >= 0 && winner != declarer;
}

bool CanClaimRest(ClaimHost& host, int* code) {
  SkatSituation& sit = host.Situation();
  if (code) *code = kClaimCodeNone;
  // Counted up for the duration of the check; the guard below takes it back on each of the many
  // returns.
  ++sit.claimDepth;
  struct DepthGuard {
    ClaimHost& host;
    ~DepthGuard() {
      SkatSituation& s = host.Situation();
      if (s.claimDepth > 0) --s.claimDepth;
    }
  } guard{host};

  const int leader = SkatSituation::ValidSeat(sit.leader);
  const int declarer = SkatSituation::ValidSeat(sit.declarer);
  const SituationCard led = sit.trickCard[static_cast<size_t>(leader)];
  if (sit.kind == kSkatKindNull) {
    int played = 0;
    for (uint8_t c : sit.trickCard) played += c != 0;
    if (led != 0 && played < kSituationSeats && host.Brain() != nullptr) {
      bool declarerWins = false;
      {
        SavedGame saved(host);
        if (saved.BrainSaved()) {
          sit.currentSeat = static_cast<uint8_t>(declarer);
          host.SetComputerSeat(declarer, true);
          declarerWins = CompleteTrick(host) == declarer;
        }
      }
      if (declarerWins) return false;
    }
  } else if (FinishCurrentTrick(host)) {
    // The trick under way is lost, so the suit that was led is reported as the reason.
    if (code) *code = IsSituationCard(led) ? SituationSuit(led) : kClaimCodeNone;
    return false;
  }
  const int trump = sit.work.trumpSuit;
  for (int s = 0; s < 4; ++s) {
    bool safe;
    // Null has its own order and its own test. In a Grand all four suits are plain suits; in a
    // suit game the trump suit is judged together with the jacks. The lowest unsafe suit is the
    // one reported.
    if (sit.kind == kSkatKindNull) safe = IsNullSuitSafe(host, s);
    else if (sit.kind == kSkatKindGrand || s != trump) safe = IsSuitSafe(sit, s);
    else safe = AreTrumpsSafe(sit, false, s);
    if (!safe) {
      if (code) *code = s;
      return false;
    }
  }
  // The jacks belong to none of the four suits in a Grand, so they need a check of their own; the
  // 5 is only a filler for the suit that this mode ignores.
  if (sit.kind == kSkatKindGrand && !AreTrumpsSafe(sit, true, 5)) {
    if (code) *code = kClaimCodeJacks;
    return false;
  }
  return true;
}

}  // namespace skat_player
