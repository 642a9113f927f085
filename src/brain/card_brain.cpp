/*
 * Holds the card knowledge of a computer player: deal state, trump rules of the current game, hand
 * sorting and a trick estimate per suit. Setting a game works out the trump ranks and then a table
 * of trumps and next-lower cards, which later questions read instead of computing again. Rating a
 * hand depends on order: the hand is sorted first, its suits are counted next, and the rating then
 * cuts the sorted hand into suits by those counts. Changes to the game settle a waiting top-card
 * update first and move an epoch on, by which dependent caches notice the change.
 */
#include "brain/card_brain.h"

#include <bit>
#include <cstring>

#include "brain/split_percent.h"
#include "platform/core/byte_record.h"
#include "platform/core/memory.h"
#include "platform/core/rule_records.h"
#include "platform/core/system_services.h"

namespace brain {
namespace {

using platform::DoppelkopfRules;

// Card code of a rank index in a suit (rank index 0 is the As).
constexpr Card CardOfRank(int suit, int rankIndex) {
  // The As has rank index 0 but position 8. Without the special case Herz As would come out as 1 x
  // 8 + 0 = 8, which is the code of Karo As.
  return MakeCard(suit, rankIndex == kRankAs ? kPosAs : rankIndex);
}

constexpr uint32_t FourSeatKind(uint32_t kind) { return kind & kGameKindBits; }

// Four-seat kinds whose trump suit's own cards are trumps.
bool FourSeatKindHasTrumpSuit(uint32_t k) {
  switch (k) {
    case 0: case 1: case 2: case 4: case 32: case 64: case 0x2000: case 0x20000: return true;
    default: return false;
  }
}

// The list has four places and nothing here checks the bound, so a caller may pass at most four
// ranks, highest first.
RankList MakeRanks(std::initializer_list<int> ranks) {
  RankList list;
  for (int r : ranks) list.ranks[list.count++] = static_cast<int8_t>(r);
  return list;
}

}  // namespace

CardBrain::~CardBrain() { DisposeLogs(); }

// Each pointer is set to null after its block is released, so the call can be repeated: Destroy
// runs it, and the destructor runs it again on the same object.
void CardBrain::DisposeLogs() {
  for (uint8_t*& log : logs_) {
    if (log) platform::DisposeHandle(log);
    log = nullptr;
  }
}

// Makes the block on first use and answers the same one afterwards. The result is null for a seat
// outside 0..3 and when the allocation gives nothing, so callers have to test it.
uint8_t* CardBrain::EnsureLog(int seat) {
  if (seat < 0 || seat >= kMaxSeats) return nullptr;
  if (!logs_[seat]) logs_[seat] = platform::NewHandle(kLogBytes);
  return logs_[seat];
}

void CardBrain::Destroy() {
  DisposeLogs();
  FreeRuleScripts();
}

// ---- rule queries ----

bool CardBrain::WithoutNines() const {
  // Without an attached rule record this and the following queries answer false or 0. Some options
  // are 16-bit words and others single bytes, so the way of reading has to match the field.
  return rules_ && platform::LoadI16(rules_, DoppelkopfRules::kWithoutNines) != 0;
}
bool CardBrain::CompulsorySoloRule() const { return rules_ && rules_[DoppelkopfRules::kCompulsorySoloRule] != 0; }
int CardBrain::CompulsorySoloCount() const {
  return rules_ ? platform::LoadI16(rules_, DoppelkopfRules::kCompulsorySoloCount) : 0;
}
bool CardBrain::KreuzBubeCaughtCounts() const { return rules_ && rules_[DoppelkopfRules::kKreuzBubeCaught] != 0; }
bool CardBrain::FuchsCaughtCounts() const { return rules_ && rules_[DoppelkopfRules::kFuchsCaught] != 0; }
bool CardBrain::SecondHerzTenWins() const { return rules_ && rules_[DoppelkopfRules::kSecondHerzTenWins] != 0; }
bool CardBrain::KreuzBubeLastTrickCounts() const {
  return rules_ && rules_[DoppelkopfRules::kKreuzBubeLastTrick] != 0;
}
bool CardBrain::FuchsLastTrickCounts() const { return rules_ && rules_[DoppelkopfRules::kKaroAsLastTrick] != 0; }
int CardBrain::EvaluatorRuleSwitch() const {
  return rules_ ? platform::LoadI16(rules_, DoppelkopfRules::kSoloistLeads) : 0;
}
bool CardBrain::SauOptionOn() const { return rules_ && platform::LoadI16(rules_, DoppelkopfRules::kSauOption) != 0; }
bool CardBrain::SupersauOptionOn() const {
  return rules_ && platform::LoadI16(rules_, DoppelkopfRules::kSupersauOption) != 0;
}
Card CardBrain::SupersauCard() const {
  // Code 3 is Karo 9. It stands in both when no rules are attached and when the record holds a
  // number outside 1..32, so the result is a real card in either case.
  if (!rules_) return 3;
  const int card = platform::LoadI16(rules_, DoppelkopfRules::kSupersauCard);
  return IsValidCard(card) ? static_cast<Card>(card) : Card{3};
}

// The level tests cut the seat kinds in steps of five: kind 6 is the first to pass here, kind 11
// the first in the announce test and kind 16 the first in the long-term test. An invalid deciding
// seat fails them.
bool CardBrain::DeciderAtLeastExpert() const { return ValidSeat(decidingSeat) && seats[decidingSeat].seatKind > 5; }
bool CardBrain::DeciderAtLeastExpertAnnounce() const {
  return ValidSeat(decidingSeat) && seats[decidingSeat].seatKind > 10;
}
bool CardBrain::SeatAtLeastExpertAnnounce(const SeatRecord& seat) const { return seat.seatKind > 10; }
bool CardBrain::DeciderAtLeastProLongTerm() const {
  return ValidSeat(decidingSeat) && seats[decidingSeat].seatKind > 15;
}
bool CardBrain::SeatAtLeastProLongTerm(const SeatRecord& seat) const { return seat.seatKind > 15; }

int CardBrain::EndPhaseTrick() const { return WithoutNines() ? 6 : 9; }

// Any one of three conditions is enough. With the rule switch on, the answer is true whatever seat
// is asked about.
bool CardBrain::LeadsFirst(int seat) const {
  return (ValidSeat(seat) && seats[seat].leadFlag != 0) || seat == leader || EvaluatorRuleSwitch() != 0;
}

// ---- life cycle ----

void CardBrain::Initialise() {
  // Runs before the assignments below, so that the values set here are the ones that remain.
  Initialize();
  dataVersion = 104;
  hochzeitWord = 0;
  logSwitch = 1;
  spareWords[0] = 0;
  spareWords[1] = -1;
  expertFlag = 0;
  dryRunFlag = 0;
  dryRunIndex = -1;
  dryRunReason = -1;
  // Blocks from an earlier initialisation are released before the loop stores new pointers over
  // them; otherwise they would leak.
  DisposeLogs();
  for (int s = 0; s < kMaxSeats; ++s) {
    // A log that cannot be allocated stays empty: the seat keeps no log.
    if (logSwitch) logs_[s] = platform::NewHandle(kLogBytes);
    inference[s].words[0] = inference[s].words[1] = 0;
    fourSeatExtra[s] = -1;
    seats[s].ruleIndex = -1;
  }
  partners[0] = partners[1] = -1;
  for (int i = 0; i < 3; ++i) opponents[i] = reList[i] = kontraList[i] = -1;
  opponentCount = 0;
  cardSafe = 0;
  safeInTrick = 1;
  lastTimedSeat = -1;
  // Every announcement word zero, the -1 defaults of the seat words too
  // (the words are plain int16_t, so clearing the bytes is sound).
  std::memset(static_cast<void*>(&announce), 0, sizeof announce);
  std::memset(reserved, 0, sizeof reserved);
  const int16_t tail[7] = {0, 0, 0, -1, -1, 0, 0};
  // Fills words 1 to 7 and leaves word 0 as it is. The two -1 values land in words 4 and 5, the
  // same places NewDeal gives them.
  for (int i = 0; i < 7; ++i) fourSeat.words[i + 1] = tail[i];
  for (SeatRecord& r : seats) {
    r.parameterSource = 0;
    r.wordAfterSource = 0;
    std::memset(r.optionWords12, 0, sizeof r.optionWords12);
    std::memset(r.fourSeatWords, 0, sizeof r.fourSeatWords);
    std::memset(r.optionWords3to38, 0, sizeof r.optionWords3to38);
    r.lastWord = -1;
  }
  // The trump ranks and tables are in place before AfterInitialise runs.
  RefreshGameRules();
  AfterInitialise();
}

void CardBrain::NewDeal(bool keepHistory) {
  // Has to come before the resets below: a waiting top-card update belongs to the old game and the
  // old played cards, which are about to be cleared.
  SettleTopCards();
  // The backup is taken before the history is emptied further down. Without keepHistory the backup
  // is emptied too, so no tricks of an older deal remain in it.
  for (int i = 0; i < kMaxTricks; ++i) historyBackup[i] = keepHistory ? history[i] : TrickRecord{};
  std::memset(reservation, 0, sizeof reservation);
  announcementCount = 0;
  for (AnnouncementEntry& e : announcements) e = {};
  soloist = 0;
  leader = 0;
  decidingSeat = 0;
  std::memset(tricksWon, 0, sizeof tricksWon);
  std::memset(pointsTaken, 0, sizeof pointsTaken);
  std::memset(trickCards, 0, sizeof trickCards);
  specialCount = 0;
  std::memset(specialEntries, 0, sizeof specialEntries);
  trickNumber = 0;
  for (TrickRecord& t : history) t = {};
  std::memset(playedCounts, 0, sizeof playedCounts);
  std::memset(playedMasks, 0, sizeof playedMasks);
  for (KnowledgeRecord& k : knowledge) k = {};
  std::memset(latestAnnouncement, 0, sizeof latestAnnouncement);
  std::memset(tells, 0, sizeof tells);
  // Zeroes the whole four-seat state, the solosPlayed counters included. The fields that start at
  // -1 are written afterwards, so this line must stay ahead of them.
  fourSeat = {};

  for (int16_t& p : partyTable) p = -1;
  hochzeitWord = 0;
  // A deal starts with Karo as trump suit and kind 1 until SetGame is called with another choice.
  // The call also refreshes the rule tables.
  SetGame(GameChoice{0, 1});
  const int16_t words[8] = {0, 0, 0, 0, -1, -1, 0, 0};
  std::memcpy(fourSeat.words, words, sizeof words);
  ResetTimeTells();
  announceClockTicks = 0;
  announceClockSeat = -1;
  announceByte = 0;
  announceWord = 0;
  announceState = 0;
  // The announcement words belong to the four-seat games; the Skat layers
  // keep them zero as stored.
  if (IsFourPlayerGame() != 0) announce = AnnounceWords{};
  else std::memset(static_cast<void*>(&announce), 0, sizeof announce);
  announceClockStart = 0;
  moveClockStart = 0;

  for (int s = 0; s < kMaxSeats; ++s) {
    InferenceBlock& b = inference[s];
    std::memset(b.modelHand, 0, sizeof b.modelHand);
    for (int e = 0; e < kSuitSlots; ++e) b.minCount[e] = b.maxCount[e] = b.exactCount[e] = -1;
    // The highest card code of each plain suit, its As: 8, 16, 24 and 32 for Karo to Kreuz. The
    // trump slot starts at 0, no card.
    const int16_t tops[5] = {8, 16, 24, 32, 0};
    std::memcpy(b.topCard, tops, sizeof tops);

    SeatRecord& r = seats[s];
    std::memset(r.hand, 0, sizeof r.hand);
    std::memset(r.counts, 0, sizeof r.counts);
    std::memset(r.rankMasks, 0, sizeof r.rankMasks);
    std::memset(r.rankCounts, 0, sizeof r.rankCounts);
    r.seatKind = 0;
    r.choice = {};
    r.partyFlag = 0;
    r.fourSeatWord = 0;
    r.leadFlag = 0;
    for (SuitEvaluation& e : r.evaluations) e = {};
    std::memset(r.fourSeatEvaluation, 0, sizeof r.fourSeatEvaluation);
    for (int o = 0; o < kMaxSeats; ++o) r.opinions[o] = o == s ? 100 : 0;
    // Clears 26 of the 266 bytes. Entry bytes of an earlier deal stay in the block, so a reader
    // has to go by the count and not by the entries' contents.
    if (logSwitch && logs_[s]) std::memset(logs_[s], 0, kLogEntryOffset);  // count and index words
    r.ruleIndex = -1;
    for (int16_t& m : r.ruleSuitMap) m = -1;
    // Only words 0 to 9 are cleared. Words 10 and 11 keep their values from one deal to the next;
    // Initialise is where all twelve become zero.
    for (int i = 0; i < 10; ++i) r.fourSeatWords[i] = 0;
    r.lastWord = -1;
    fourSeat.perSeatWord[s] = 0;
    // Five groups of four fill words 0 to 19 and the six words after the loop fill 20 to 25. The
    // -1 marks end up at the even words 0 to 18 and at 20 and 24.
    for (int g = 0; g < 5; ++g) {
      const int16_t group[4] = {-1, 0, -1, 0};
      std::memcpy(&fourSeat.perSeatBlock[s][g * 4], group, sizeof group);
    }
    const int16_t rest[6] = {-1, 0, 0, 0, -1, 0};
    std::memcpy(&fourSeat.perSeatBlock[s][20], rest, sizeof rest);
    std::memset(fourSeat.perSeatBytes[s], 0, 6);
  }
}

// Only the pointer is kept, so the record must outlive this object and any copy AssignCore makes
// from it. The seat parameters, however, are copied into the seat records here; a later edit of
// the record reaches them only when InitSeatParameters runs again.
void CardBrain::AttachRules(const uint8_t* ruleRecord) {
  SettleTopCards();
  rules_ = ruleRecord;
  for (int s = 0; s < kMaxSeats; ++s) InitSeatParameters(s);
  RefreshGameRules();
}

// Kinds 11 to 15 and those from 21 up pass, while 16 to 20 do not. The seat is used as an index
// without a check, so it must be 0..3.
bool CardBrain::UsesAnnouncementOptions(int seat) const {
  const int k = seats[seat].seatKind;
  return (k >= 11 && k <= 15) || k > 20;
}

void CardBrain::InitSeatParameters(int seat) {
  SeatRecord& r = seats[seat];
  int16_t words[38] = {};
  // Source 0 takes the 38 words from the rule record, or leaves them all zero when none is
  // attached. Any other source builds them from the fixed pattern and the seat's kind.
  if (r.parameterSource == 0) {
    // The order is not ascending: 626 and 628 come before 622 and 624, so word 7 is read from
    // offset 622. The pattern of the other branch has its 'r' at index 7 as well, so both sources
    // agree on that word. The next 29 words follow from offset 630 without gaps.
    static constexpr int kOffsets[9] = {612, 614, 616, 618, 620, 626, 628, 622, 624};
    if (rules_) {
      for (int i = 0; i < 9; ++i) words[i] = platform::LoadI16(rules_, kOffsets[i]);
      for (int i = 0; i < 29; ++i) words[9 + i] = platform::LoadI16(rules_, 630 + 2 * i);
    }
  } else {
    const int16_t u = UsesAnnouncementOptions(seat) ? 1 : 0;
    const int16_t w622 = rules_ ? platform::LoadI16(rules_, 622) : 0;
    // 'u' marks an announcement option, 'r' the rule record's word 622.
    static constexpr char kPattern[] = "u55u5u5r5u5u5u555u5u55u55u55u5u5u5u5u5";
    static_assert(sizeof kPattern - 1 == 38);
    for (int i = 0; i < 38; ++i)
      words[i] = kPattern[i] == 'u' ? u : kPattern[i] == 'r' ? w622 : int16_t{5};
  }
  // The 38 words are split between two arrays: 0 and 1 go here, 2 to 37 into the second array from
  // its start, so word 7 becomes optionWords3to38[5].
  r.optionWords12[0] = words[0];
  r.optionWords12[1] = words[1];
  for (int i = 0; i < 36; ++i) r.optionWords3to38[i] = words[2 + i];
}

namespace {
// A log's bytes in 16-byte pieces: the block string copy the compiler makes
// of a fixed 266-byte memcpy starts up slower than these moves take, and a
// brain copy before every decision copies four logs.
void CopyLogBytes(uint8_t* destination, const uint8_t* source) {
  constexpr int kPieces = kLogBytes / 16;
  // 266 bytes make 16 whole pieces, 256 bytes, and a tail of 10. The tail is copied as the block's
  // last 16 bytes, 250 to 265, so six bytes are written twice with the same values.
  constexpr int kTail = kLogBytes - 16 * kPieces;
  static_assert(kTail <= 16);
  typedef uint8_t Piece __attribute__((vector_size(16)));
  Piece pieces[kPieces];
#pragma GCC unroll 16
  for (int i = 0; i < kPieces; ++i) std::memcpy(&pieces[i], source + 16 * i, 16);
#pragma GCC unroll 16
  for (int i = 0; i < kPieces; ++i) std::memcpy(destination + 16 * i, &pieces[i], 16);
  if constexpr (kTail > 0) {
    // The last 16 bytes, overlapping the pieces before.
    Piece last;
    std::memcpy(&last, source + kLogBytes - 16, 16);
    std::memcpy(destination + kLogBytes - 16, &last, 16);
  }
}
}  // namespace

void CardBrain::AssignCore(const CardBrain& source) {
  // Every model hand and top card is replaced; a waiting update of the
  // source's top cards comes along with them.
  DiscardPendingTopCards();
  // The current game's kept rules (trump ranks, Herz 10 rule, tables) are
  // functions of the game alone: a copy of the same game keeps them.
  const bool sameGame = tables_ != nullptr && tables_->game == source.game_ && game_ == source.game_;
  // Copies the base-class fields only; the log pointers are not part of this assignment and are
  // handled below. The comparison above has to come first, because game_ is overwritten two lines
  // further on.
  static_cast<CardBrainFields&>(*this) = source;
  rules_ = source.rules_;
  game_ = source.game_;
  // The logs: this object keeps (or makes) its own blocks and takes the
  // source's contents; the two objects never share a block.
  for (int s = 0; s < kMaxSeats; ++s) {
    if (!source.logs_[s]) {
      // A source without a log leaves this object's block allocated but empty, so no stale entries
      // survive the copy and the block can be used again by the next one.
      if (logs_[s]) std::memset(logs_[s], 0, kLogBytes);
      continue;
    }
    if (!logs_[s]) logs_[s] = platform::NewHandle(kLogBytes);
    if (logs_[s]) CopyLogBytes(logs_[s], source.logs_[s]);
  }
  // Every cache keyed by the rules epoch was made from this object's old
  // state: the epoch moves on either way.
  if (sameGame) ++gameRulesEpoch_;
  else RefreshGameRules();
  // These are set last. RefreshGameRules calls SettleTopCards, so a pending mark copied earlier
  // would be settled there instead of staying pending as it is in the source.
  topCardsPending_ = source.topCardsPending_;
  pendingTopCardsPlayed_ = source.pendingTopCardsPlayed_;
}

// ---- card rules ----

void CardBrain::SetGame(const GameChoice& game) {
  // Comes before game_ changes, so that a waiting update is still worked out under the game it was
  // recorded for.
  SettleTopCards();
  game_ = game;
  RefreshGameRules();
}

void CardBrain::RefreshGameRules() {
  SettleTopCards();
  // The ranks, their bit set and the Herz 10 rule have to be current before a table is built,
  // because ComputeIsTrump and ComputeNextLowerCard read them.
  currentRanks_ = TrumpRanksForKind(game_.kind);
  currentRankBits_ = 0;
  for (int i = 0; i < currentRanks_.count && i < 4; ++i)
    if (currentRanks_.ranks[i] >= 0 && currentRanks_.ranks[i] < 8) currentRankBits_ |= static_cast<uint8_t>(1u << currentRanks_.ranks[i]);
  herzTenRule_ = HerzTenIsTrump(game_);
  // The card rules of a game never change while it runs: the trump test and
  // the step down in an effective suit are asked for constantly, so they are
  // worked out once per game. They depend on the game alone (the layer's
  // trump ranks and Herz 10 rule are functions of it).
  // A game is kept once: the current table still standing for the game is
  // the one the search would find.
  if (tables_ != nullptr && tables_->game == game_) {
    // The epoch moves on even though the table is kept, since callers also use this function to
    // make caches keyed by the epoch invalid.
    ++gameRulesEpoch_;
    return;
  }
  tables_ = nullptr;
  for (int i = 0; i < keptTableCount_; ++i) {
    if (keptTables_[i].game == game_) {
      tables_ = &keptTables_[i];
      break;
    }
  }
  if (tables_ == nullptr) {
    // The slots are used in turn: once all are taken, a new game overwrites the slot whose turn it
    // is, and a game that comes back later is computed afresh.
    GameTables& t = keptTables_[nextKeptTable_];
    nextKeptTable_ = (nextKeptTable_ + 1) % kKeptGameTables;
    if (keptTableCount_ < kKeptGameTables) ++keptTableCount_;
    t.game = game_;
    uint32_t trumps = 0;
    for (int c = 1; c <= 32; ++c)
      if (ComputeIsTrump(static_cast<Card>(c))) trumps |= 1u << (c - 1);
    t.trumpMask = trumps;
    for (int c = 1; c <= 32; ++c)
      t.effectiveSuit[c - 1] = static_cast<int8_t>((trumps >> (c - 1)) & 1u ? kTrumpSuit : RawSuit(static_cast<Card>(c)));
    for (int c = 0; c <= 32; ++c) t.nextLower[c] = static_cast<int8_t>(ComputeNextLowerCard(static_cast<Card>(c)));
    for (int c = 0; c <= 32; ++c) {
      uint32_t bits = 0;
      // Collects the card itself and each card reached by stepping down. The walk ends at -1,
      // which is no valid card; the guard ends it if the steps should ever run in a circle.
      for (int x = c, guard = 0; IsValidCard(x) && guard <= 32; x = t.nextLower[x], ++guard) bits |= 1u << (x - 1);
      t.atOrBelow[c] = bits;
    }
    // A bit stays set only if each step down from the card goes to a smaller code. With Karo
    // trumps in the normal game, Karo As steps 8, 7, 6 and so on and qualifies, but Karo Bube (4)
    // steps to Karo As (8) and does not. The last card of the walk is kept as bottom.
    t.descendingBelow = 0;
    for (int c = 1; c <= 32; ++c) {
      bool descending = true;
      int x = c, guard = 0;
      for (; guard < 32; ++guard) {
        const int next = t.nextLower[x];
        if (next <= 0) break;
        if (next >= x) descending = false;
        x = next;
      }
      t.bottom[c] = static_cast<int8_t>(x);
      if (descending && guard < 32) t.descendingBelow |= 1u << (c - 1);
    }
    // The trump ranks' lanes of the played masks, laid out by the same
    // copy as the played masks themselves.
    static_assert(sizeof playedMasks == 2 * sizeof(uint64_t));
    unsigned trumpRanks = 0;
    // The lane form counts each rank once. A rank listed twice or out of range would make it
    // differ from the list, so the flag then sends PlayedTrumpRankBits to its loop.
    t.trumpRankLanesExact = true;
    for (int i = 0; i < currentRanks_.count; ++i) {
      const int rank = currentRanks_.ranks[i];
      if (rank < 0 || rank > 7 || ((trumpRanks >> rank) & 1u) != 0) t.trumpRankLanesExact = false;
      else trumpRanks |= 1u << rank;
    }
    int16_t lanes[8];
    // One 16-bit lane per rank index. 0xFF keeps the low byte, which holds two copy bits for each
    // of the four suits.
    for (int r = 0; r < 8; ++r) lanes[r] = ((trumpRanks >> r) & 1u) != 0 ? 0xFF : 0;
    std::memcpy(t.trumpRankLanes, lanes, sizeof lanes);
    // The table becomes current only when it is completely filled; until then tables_ is null and
    // no half-built entry can be reached through it.
    tables_ = &t;
  }
  ++gameRulesEpoch_;
}

// Works out the same set as the table's atOrBelow, but from the current rules on each call. An
// invalid code gives an empty set.
uint32_t CardBrain::ComputeCardsAtOrBelow(Card code) const {
  uint32_t bits = 0;
  for (int x = code, guard = 0; IsValidCard(x) && guard <= 32; x = ComputeNextLowerCard(static_cast<Card>(x)), ++guard)
    bits |= 1u << (x - 1);
  return bits;
}

namespace {
// The suits' bits 0, 2, 4, 6 of a played mask spread to the card bits 0, 8,
// 16 and 24 (position 1 of each suit).
struct SuitSpread {
  // The index has bits only at 0, 2, 4 and 6, so 0x55 is the largest and 0x56 entries are enough.
  // Index 4, the Herz bit, gives 4 << 6 = 256, which is bit 8, the Herz 7.
  uint32_t bits[0x56] = {};
  constexpr SuitSpread() {
    for (uint32_t out = 0; out < 0x56; ++out)
      bits[out] = (out & 1u) | ((out & 4u) << 6) | ((out & 16u) << 12) | ((out & 64u) << 18);
  }
};
constexpr SuitSpread kSuitSpread{};
}  // namespace

namespace {
// The set bits of both words.
int BitsInWords(uint64_t a, uint64_t b) {
  auto perByte = [](uint64_t x) {
    x = (x & 0x5555555555555555ull) + ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    return (x & 0x0F0F0F0F0F0F0F0Full) + ((x >> 4) & 0x0F0F0F0F0F0F0F0Full);  // 0 to 8 a byte
  };
  // Sixteen bytes of at most 8 bits each make at most 128, so the multiplication can gather the
  // total in the top byte without overflow.
  const uint64_t sum = perByte(a) + perByte(b);  // 0 to 16 a byte
  return static_cast<int>((sum * 0x0101010101010101ull) >> 56);
}
}  // namespace

int CardBrain::PlayedTrumpRankBits() const {
  // Both paths count played copies, one bit per copy. The first masks all lanes at once, the
  // second adds up rank by rank.
  if (tables_ != nullptr && tables_->trumpRankLanesExact) {
    uint64_t w[2];
    PlayedMaskWords(w);
    return BitsInWords(w[0] & tables_->trumpRankLanes[0], w[1] & tables_->trumpRankLanes[1]);
  }
  int n = 0;
  for (int i = 0; i < currentRanks_.count; ++i)
    n += BitCount16(static_cast<uint8_t>(playedMasks[currentRanks_.ranks[i]]));
  return n;
}

// Turns the played masks, which are ordered by rank, into one bit per card code. One played Herz
// As sets bit 2 in the mask of rank 0; the spread moves it to bit 8, and the shift by 7 for
// position 8 gives bit 15, the bit of card 16. With bothCopies a card counts only once its two
// bits are set.
uint32_t CardBrain::PlayedCardBits(bool bothCopies) const {
  uint32_t bits = 0;
  for (int r = 0; r < 8; ++r) {
    const uint32_t m = static_cast<uint16_t>(playedMasks[r]);
    // Two bits per suit: any set is one copy played, both set two.
    const uint32_t out = (bothCopies ? (m & (m >> 1)) : (m | (m >> 1))) & 0x55u;
    const int position = r == kRankAs ? kPosAs : r;  // rank index 0 is the As
    bits |= kSuitSpread.bits[out] << (position - 1);
  }
  return bits;
}

// Follows the order of the current game, so a step can lead from one suit into another. An invalid
// code comes back unchanged.
Card CardBrain::StepDownToUnplayed(Card code, uint32_t played) const {
  if (!IsValidCard(code)) return code;
  Card card = code;
  for (int guard = 0; guard < 32 && ((played >> (card - 1)) & 1u) != 0; ++guard) {
    const int next = NextLowerCard(card);
    // When everything down to the bottom has been played, the last card is returned although it is
    // played as well. Callers that need an unplayed card must test the result.
    if (next <= 0) break;
    card = static_cast<Card>(next);
  }
  return card;
}

float CardBrain::SplitPercent(int n, int m) const { return SplitPercentThree(n, m); }

// Uses the listed value where there is one and otherwise falls back to the ordinary split
// percentage for the same n and m.
float CardBrain::SplitPercentThreeHands(int n, int m) const {
  bool listed = false;
  const float value = SplitPercentThreeHandsListed(n, m, &listed);
  return listed ? value : SplitPercent(n, m);
}

float CardBrain::SplitPercentTwoHands(int n, int m) const { return SplitPercentTwo(n, m); }

int CardBrain::CountBits(int value, int mask) const {
  return BitCount16(static_cast<uint16_t>(value & mask));
}

// Bits 2 and 3 of flags are the pair Herz has in a rank mask. Both set add 2, bit 2 alone adds 1
// and bit 3 alone adds nothing: flags 0xc with two bits left in value and mask gives 4.
int CardBrain::CountCardsByMask(int flags, int value, int mask) const {
  int n = CountBits(value, mask);
  if ((flags & 0xc) == 0xc) n += 2;
  else if (flags & 4) n += 1;
  return n;
}

// The order inside each list is the order of strength, and HigherCard, ComputeNextLowerCard and
// ArrangeHand rely on it. Kinds 512 and 1024 hold the same two ranks and differ only in which
// comes first. Kinds without an entry have no trump ranks.
RankList CardBrain::TrumpRanksForKind(uint32_t kind) const {
  switch (FourSeatKind(kind)) {
    case 0: case 1: case 4: case 512: case 0x2000: case 0x20000: return MakeRanks({kRankDame, kRankBube});
    case 8: case 32: return MakeRanks({kRankBube});
    case 16: case 64: return MakeRanks({kRankDame});
    case 256: return MakeRanks({kRankBube, kRankKoenig});
    case 1024: return MakeRanks({kRankBube, kRankDame});
    case 2048: return MakeRanks({kRankKoenig});
    case 4096: return MakeRanks({kRankDame, kRankBube, kRankKoenig});
    default: return RankList{};
  }
}

bool CardBrain::RankIndexInList(Card code, const RankList& list) const { return list.Contains(RankIndex(code)); }

bool CardBrain::ComputeIsTrump(Card code) const {
  // Must come first: RankIndex(0) is 0, the index of the As, so an empty place could otherwise
  // pass as a card.
  if (code == 0) return false;
  if (RawSuit(code) == game_.trumpSuit) return true;
  if (code == kHerzTen && herzTenRule_) return true;
  return CurrentTrumpRank(RankIndex(code));
}

bool CardBrain::HerzTenIsTrump(const GameChoice& game) const {
  switch (FourSeatKind(game.kind)) {
    case 0: case 1: case 4: case 0x2000: return true;
    default: return false;
  }
}

// Compares in falling order of strength: trump against plain, the Sau cards, Herz 10, the trump
// ranks, then the code. On a tie a is answered, so a should be the card that was played earlier.
Card CardBrain::HigherCard(Card a, Card b) const {
  const bool aFirst = static_cast<int8_t>(a) >= static_cast<int8_t>(b);
  const bool aTrump = IsTrump(a);
  const bool bTrump = IsTrump(b);
  // Two plain cards are compared by code alone and their suits are not looked at. The answer tells
  // who takes a trick only if both cards belong to one suit.
  if (!bTrump) return (aTrump || aFirst) ? a : b;
  if (!aTrump) return b;
  if (SauHolderRecorded()) {
    if (SupersauHolderRecorded()) {
      const Card super = SupersauCard();
      if (b == super) return b;
      if (a == super) return a;
    }
    if (b == kKaroAs) return b;
    if (a == kKaroAs) return a;
  }
  if (herzTenRule_) {
    if (a == kHerzTen) return a;
    if (b == kHerzTen) return b;
  }
  // The first rank in the list that either card has decides. If both have it, the higher suit
  // wins, as Pik Bube (20) does over Herz Bube (12).
  for (int i = 0; i < currentRanks_.count; ++i) {
    const int r = currentRanks_.ranks[i];
    const bool ha = RankIndex(a) == r;
    const bool hb = RankIndex(b) == r;
    if (ha && hb) return aFirst ? a : b;
    if (ha) return a;
    if (hb) return b;
  }
  // What is left are the trump suit's own cards, whose codes already rise in order of strength:
  // Koenig 6, 10 7, As 8 in Karo.
  return aFirst ? a : b;
}

// For two equal cards a is taken as the one played first and wins. Herz 10 is the exception when
// it is trump and the rules let the second one win.
bool CardBrain::CardBeats(Card a, Card b) const {
  if (a != b) return HigherCard(a, b) == a;
  if (a == kHerzTen && herzTenRule_) return !SecondHerzTenWins();
  return true;
}

// For a plain suit this is the As, which no trump-rank list contains. An unknown suit beeps and
// gives -1, while a game without an entry for its trumps gives 0.
int CardBrain::TopCardOfSuit(int suit) const {
  if (suit >= 0 && suit <= 3) return MakeCard(suit, kPosAs);
  if (suit != kTrumpSuit) {
    platform::Beep(1);
    return -1;
  }
  switch (FourSeatKind(game_.kind)) {
    case 1: case 4: case 0x2000: return kHerzTen;
    case 2: return game_.trumpSuit >= 0 && game_.trumpSuit <= 3 ? MakeCard(game_.trumpSuit, kPosAs) : 0;
    case 8: case 32: case 256: case 1024: return kKreuzBube;
    case 16: case 64: case 512: case 4096: case 0x20000: return kKreuzDame;
    case 2048: return kKreuzKoenig;
    default: return 0;
  }
}

Card CardBrain::LowestTrumpCard(int trumpSuit, uint32_t kind) const {
  const bool noNines = WithoutNines();
  const int low = noNines ? kPosKoenig : kPos9;
  const bool suitOk = trumpSuit >= 0 && trumpSuit <= 3;
  switch (FourSeatKind(kind)) {
    case 1: case 0x2000: case 0x20000: return MakeCard(kKaro, low);
    case 2: case 4: case 32: case 64: return suitOk ? MakeCard(trumpSuit, low) : 0;
    case 8: case 512: return kKaroBube;
    case 16: case 1024: return MakeCard(kKaro, kPosDame);
    case 256: case 2048: case 4096: return MakeCard(kKaro, kPosKoenig);
    default: return 0;
  }
}

Card CardBrain::LowestCardOfSuit(int trumpSuit, uint32_t kind, int suit) const {
  if (suit == trumpSuit || suit == kTrumpSuit) return LowestTrumpCard(trumpSuit, kind);
  if (suit < 0 || suit > 3) return 0;
  if (!WithoutNines()) return MakeCard(suit, kPos9);
  // Without nines the lowest plain card is the first position from Bube upwards that is not a
  // trump rank in this kind. With Dame and Bube as trumps it is the Koenig; with Dame, Bube and
  // Koenig as trumps it is the 10.
  switch (FourSeatKind(kind)) {
    case 1: case 4: case 512: case 1024: case 0x2000: case 0x20000: return MakeCard(suit, kPosKoenig);
    case 2: case 16: case 64: case 2048: return MakeCard(suit, kPosBube);
    case 8: case 32: case 256: return MakeCard(suit, kPosDame);
    case 4096: return MakeCard(suit, kPosTen);
    default: return MakeCard(suit, kPosBube);
  }
}

int CardBrain::SuitSizeInDeck(int suit, int trumpSuit, uint32_t kind) const {
  const bool noNines = WithoutNines();
  const bool trump = suit == kTrumpSuit || suit == trumpSuit;
  const bool herz = suit == kHerz;
  auto pick = [noNines](int with, int without) { return noNines ? without : with; };
  switch (FourSeatKind(kind)) {
    case 0: case 1: case 4: case 0x2000:
      // Both copies are counted. With Karo as trump suit there are 8 Damen, 8 Buben, 2 Herz 10 and
      // 8 other Karo cards, 26 in all. With Herz as trump suit the two Herz 10 are already among
      // the suit's cards, which gives 24. Dropping the nines takes two from each suit.
      if (trump) return trumpSuit == kHerz ? pick(24, 22) : pick(26, 24);
      return herz ? pick(6, 4) : pick(8, 6);
    case 2: return pick(12, 10);
    case 8: case 16: case 2048: return trump ? 8 : pick(10, 8);
    case 32: case 64: return trump ? pick(18, 16) : pick(10, 8);
    case 256: case 512: case 1024: return trump ? 16 : pick(8, 6);
    case 4096: return trump ? 24 : pick(6, 4);
    default: return trump ? 0 : 12;
  }
}

int CardBrain::ComputeNextLowerCard(Card x) const {
  if (x == 0) return -1;
  const int lowest = LowestRankInDeck();
  const int trumpSuit = game_.trumpSuit;
  // The same kind word is read in two ways: outside the four-player games only the Skat suit game
  // has a trump suit, in them the kind's own list decides and kind 0 does not count.
  const bool trumpSuitGame =
      trumpSuit >= 0 && trumpSuit <= 3 &&
      (IsFourPlayerGame() == 0 ? (game_.kind & kSkatKindMask) == kSkatSuit
                               : FourSeatKind(game_.kind) != 0 && FourSeatKindHasTrumpSuit(FourSeatKind(game_.kind)));
  auto listed = [this](Card c) { return CurrentTrumpRank(RankIndex(c)); };
  // A plain suit skips all trumps. Inside the trump suit that test would skip every card, so there
  // only the trump ranks and a trump Herz 10 are left out, as they stand higher in the order.
  auto stepDownInSuit = [&](Card c, bool skipTrumps) -> int {
    const int suit = RawSuit(c);
    for (int pos = Position(c) - 1; pos >= lowest; --pos) {
      const Card n = MakeCard(suit, pos);
      if (skipTrumps ? IsTrump(n) : (listed(n) || (n == kHerzTen && herzTenRule_))) continue;
      return n;
    }
    return -1;
  };
  if (!IsTrump(x)) return stepDownInSuit(x, true);
  const int count = currentRanks_.count;
  // Herz 10 heads the trumps. In the normal game with Karo trumps the walk runs 15, then the Damen
  // 29, 21, 13, 5, the Buben 28, 20, 12, 4, and then Karo As 8, 7, 6 and on down.
  if (x == kHerzTen && herzTenRule_) {
    if (count > 0) return CardOfRank(kKreuz, currentRanks_.ranks[0]);
    return trumpSuitGame ? MakeCard(trumpSuit, kPosAs) : -1;
  }
  if (listed(x)) {
    int i = 0;
    while (i < count && currentRanks_.ranks[i] != RankIndex(x)) ++i;
    // Within a trump rank the next card is the same rank one suit lower. After Karo the walk goes
    // on with the Kreuz card of the next rank, and after the last rank with the trump suit's own
    // cards.
    if (RawSuit(x) > kKaro) return CardOfRank(RawSuit(x) - 1, RankIndex(x));
    if (i + 1 < count) return CardOfRank(kKreuz, currentRanks_.ranks[i + 1]);
    if (!trumpSuitGame) return -1;
    const Card as = MakeCard(trumpSuit, kPosAs);
    return listed(as) ? stepDownInSuit(as, false) : as;
  }
  return stepDownInSuit(x, false);
}

// Rewrites the hand in rising order, lowest card first and strongest trump last, by filling it
// from the end. Codes outside 1..32 are dropped, and when fewer cards are held than places are
// filled, the empty places gather at the front.
void CardBrain::ArrangeHand(Card* hand, int count, int trumpSuit, uint32_t kind, bool herzBeforePik,
                            bool trumpSuitWithTrumps, bool compact) {
  if (count > kHandPlaces) count = kHandPlaces;
  if (count <= 0) return;
  // The held copies as two bit sets (bit c-1: a first, a second copy of card
  // c still to be placed); a hand with a third copy of a code takes the
  // counting form below.
  uint32_t once = 0, twice = 0, third = 0;
  for (int i = 0; i < count; ++i) {
    if (!IsValidCard(hand[i])) continue;
    const uint32_t bit = 1u << (hand[i] - 1);
    // The three updates must stay in this order, each reading the next one's state before this
    // copy is added. A third copy of a code is noticed because its bit is already in twice.
    third |= twice & bit;
    twice |= once & bit;
    once |= bit;
  }
  if (third != 0) {
    ArrangeHandByCopies(hand, count, trumpSuit, kind, herzBeforePik, trumpSuitWithTrumps);
    return;
  }
  Card sorted[kHandPlaces] = {};
  // Without nines the last two places are left empty, so count has to include them: a count of 12
  // starts at place 9 and leaves room for ten cards.
  int index = WithoutNines() ? count - 3 : count - 1;
  // Places every held copy of c from the top down; once the places run out
  // nothing more is placed.
  auto place = [&](Card c) {
    const uint32_t bit = 1u << (c - 1);
    if ((once & bit) == 0 || index < 0) return;
    sorted[index--] = c;
    if ((twice & bit) != 0 && index >= 0) sorted[index--] = c;
    // A placed card is taken out of the sets, so a card that went in as a trump is not placed
    // again when its own suit comes up.
    once &= ~bit;
    twice &= ~bit;
  };
  const RankList ranks = TrumpRanksForKind(kind);
  const uint32_t k = FourSeatKind(kind);
  if (SauHolderRecorded()) {
    if (SupersauHolderRecorded()) place(SupersauCard());
    place(kKaroAs);
  }
  const bool herzTen = HerzTenIsTrump(GameChoice{trumpSuit, kind});
  if (herzTen && (k == 0 || k == 1 || k == 4 || k == 32 || k == 64 || k == 0x2000 || k == 0x20000)) place(kHerzTen);
  for (int i = 0; i < ranks.count; ++i)
    for (int suit = kKreuz; suit >= kKaro; --suit) place(CardOfRank(suit, ranks.ranks[i]));
  const int lowest = LowestRankInDeck();
  // A suit from its As down to the lowest position: the cards still held in
  // it, highest code first (codes rise with the position within a suit).
  auto placeSuit = [&](int suit) {
    if (suit < 0 || suit > 3 || lowest > kPosAs) return;
    const int from = lowest < kPos7 ? kPos7 : lowest;
    // Keeps the suit's byte and cuts off the positions below the lowest one. For Herz from
    // position 3 the bits 10 to 15 remain, cards 11 to 16.
    uint32_t open = once & (0xFFu << (8 * suit)) & ~((1u << (8 * suit + from - 1)) - 1u);
    while (open != 0) {
      const int bit = 31 - std::countl_zero(open);
      open &= ~(1u << bit);
      place(static_cast<Card>(bit + 1));
    }
  };
  // Putting the trump suit in here sets its cards directly below the trump ranks. Its turn among
  // the plain suits then finds nothing left to place.
  if (trumpSuitWithTrumps && FourSeatKindHasTrumpSuit(k)) placeSuit(trumpSuit);
  placeSuit(kKreuz);
  if (!herzBeforePik) placeSuit(kHerz);
  placeSuit(kPik);
  if (herzBeforePik) placeSuit(kHerz);
  placeSuit(kKaro);
  std::memcpy(hand, sorted, static_cast<size_t>(count));
}

// The same order for any number of copies of a code.
void CardBrain::ArrangeHandByCopies(Card* hand, int count, int trumpSuit, uint32_t kind, bool herzBeforePik,
                                    bool trumpSuitWithTrumps) {
  // Counters take the place of the two bit sets, so three or more copies of a code fit. The order
  // of placing must stay the same as in ArrangeHand, or a hand would be sorted differently just
  // because of its copies.
  int copies[33] = {};
  uint32_t held = 0;  // bit c-1: copies of card c are still to be placed
  for (int i = 0; i < count; ++i) {
    if (!IsValidCard(hand[i])) continue;
    ++copies[hand[i]];
    held |= 1u << (hand[i] - 1);
  }
  Card sorted[kHandPlaces] = {};
  int index = WithoutNines() ? count - 3 : count - 1;
  auto place = [&](Card c) {
    while (copies[c] > 0 && index >= 0) {
      sorted[index--] = c;
      --copies[c];
    }
    // The bit goes only when the last copy has been placed. If the places ran out first, the card
    // stays marked, but index is then below 0 and nothing more is stored.
    if (copies[c] == 0) held &= ~(1u << (c - 1));
  };
  const RankList ranks = TrumpRanksForKind(kind);
  const uint32_t k = FourSeatKind(kind);
  if (SauHolderRecorded()) {
    if (SupersauHolderRecorded()) place(SupersauCard());
    place(kKaroAs);
  }
  const bool herzTen = HerzTenIsTrump(GameChoice{trumpSuit, kind});
  if (herzTen && (k == 0 || k == 1 || k == 4 || k == 32 || k == 64 || k == 0x2000 || k == 0x20000)) place(kHerzTen);
  for (int i = 0; i < ranks.count; ++i)
    for (int suit = kKreuz; suit >= kKaro; --suit) place(CardOfRank(suit, ranks.ranks[i]));
  const int lowest = LowestRankInDeck();
  // A suit from its As down to the lowest position: the cards still held in
  // it, highest code first (codes rise with the position within a suit).
  auto placeSuit = [&](int suit) {
    if (suit < 0 || suit > 3 || lowest > kPosAs) return;
    const int from = lowest < kPos7 ? kPos7 : lowest;
    uint32_t open = held & (0xFFu << (8 * suit)) & ~((1u << (8 * suit + from - 1)) - 1u);
    while (open != 0) {
      const int bit = 31 - std::countl_zero(open);
      open &= ~(1u << bit);
      place(static_cast<Card>(bit + 1));
    }
  };
  if (trumpSuitWithTrumps && FourSeatKindHasTrumpSuit(k)) placeSuit(trumpSuit);
  placeSuit(kKreuz);
  if (!herzBeforePik) placeSuit(kHerz);
  placeSuit(kPik);
  if (herzBeforePik) placeSuit(kHerz);
  placeSuit(kKaro);
  std::memcpy(hand, sorted, static_cast<size_t>(count));
}

void CardBrain::CountSuitsForGame(const Card* hand, int count, int trumpSuit, uint32_t kind, int16_t* counts) const {
  for (int e = 0; e < kSuitSlots; ++e) counts[e] = 0;
  // Worked out from the arguments and not from the current game's table, so a hand can be counted
  // for a game that is only being considered. Dame and Bube give the rank bits 0x30, which become
  // 0x18 in each suit's byte: positions 4 and 5.
  const unsigned rankBits = TrumpRanksForKind(kind).Bits();
  const bool herzTen = HerzTenIsTrump(GameChoice{trumpSuit, kind});
  const bool trumpSuitCounts = IsFourPlayerGame() == 0
                                   ? (kind & kSkatKindMask) == kSkatSuit
                                   : (FourSeatKind(kind) != 0 && FourSeatKindHasTrumpSuit(FourSeatKind(kind)));
  // The trumps as card bits (bit c-1 for card c): rank index r is bit r - 1
  // of each suit's byte, the As (rank 0) its bit 7.
  uint32_t trumps = (((rankBits >> 1) | (rankBits << 7)) & 0xFFu) * 0x01010101u;
  if (herzTen) trumps |= 1u << (kHerzTen - 1);
  if (trumpSuitCounts && trumpSuit >= kKaro && trumpSuit <= kKreuz) trumps |= 0xFFu << (8 * trumpSuit);
  for (int i = 0; i < count && i < kHandPlaces; ++i) {
    const Card c = hand[i];
    if (!IsValidCard(c)) continue;
    ++counts[((trumps >> (c - 1)) & 1u) != 0 ? kTrumpSuit : RawSuit(c)];
  }
}

void CardBrain::AnalyseHand(int seat, int count, const GameChoice& game) {
  if (!ValidSeat(seat)) return;
  SeatRecord& r = seats[seat];
  // Both order flags matter to the steps after this one. Together they give Karo, Herz, Pik,
  // Kreuz, trumps from the front, the order of the count slots, and EvaluateHand finds each suit
  // by adding up those counts.
  ArrangeHand(r.hand, count, game.trumpSuit, game.kind, true, true, true);
  CountSuitsForGame(r.hand, count, game.trumpSuit, game.kind, r.counts);
  EvaluateHand(r, game.trumpSuit, game.kind, seat, true);
}

void CardBrain::RankCopyMask(const Card* hand, int places, int rankIndex, int16_t* mask, int16_t* count) const {
  *mask = 0;
  *count = 0;
  for (int i = 0; i < places && i < kHandPlaces; ++i) {
    const Card c = hand[i];
    if (!IsValidCard(c) || RankIndex(c) != rankIndex) continue;
    // Two bits per suit: the first copy sets the lower one, the second the upper one. Two Pik 10
    // give 0x10 and then 0x30.
    const int bit = 1 << (2 * RawSuit(c));
    *mask = static_cast<int16_t>(*mask | ((*mask & bit) ? bit << 1 : bit));
    ++*count;
  }
}

// Only the record's masks and counts are written. SuitTricksBySplit reads the mask of the 10, so
// the masks must belong to the hand that is being rated.
void CardBrain::CountRanksBySuit(SeatRecord& record) const {
  // RankCopyMask for the five slots (As, 10, Dame, Bube, Koenig) in one pass
  // over the hand: each slot sees its own cards in hand order as before.
  int masks[5] = {};
  int16_t counts[5] = {};
  const int places = HandCapacity();
  for (int i = 0; i < places && i < kHandPlaces; ++i) {
    const Card c = record.hand[i];
    if (!IsValidCard(c)) continue;
    const int slot = MaskSlotOfRank(RankIndex(c));
    if (slot < 0) continue;
    const int bit = 1 << (2 * RawSuit(c));
    masks[slot] |= (masks[slot] & bit) ? bit << 1 : bit;
    ++counts[slot];
  }
  for (int i = 0; i < 5; ++i) {
    record.rankMasks[i] = static_cast<int16_t>(masks[i]);
    record.rankCounts[i] = counts[i];
  }
}

namespace {
int CopiesInMask(int mask, int suit) {
  // Either bit alone stands for one copy, so a mask in which only the upper bit of the pair is set
  // still counts as 1.
  const int bits = (mask >> (2 * suit)) & 3;
  return bits == 3 ? 2 : bits != 0 ? 1 : 0;
}
}  // namespace

// The masks are indexed by rank, 0 to 7. Trumps are put together from three groups that must not
// overlap: the trump suit, Herz 10, and the trump ranks of the other suits. A plain suit leaves
// out whatever the trumps have claimed.
int CardBrain::CountSuitInRankMasks(int suit, const int16_t* masks, int trumpSuit, uint32_t kind) const {
  const RankList ranks = TrumpRanksForKind(kind);
  const bool herzTen = HerzTenIsTrump(GameChoice{trumpSuit, kind});
  int n = 0;
  if (suit == trumpSuit || suit == kTrumpSuit) {
    if (trumpSuit >= 0 && trumpSuit <= 3)
      for (int r = 0; r < 8; ++r) n += CopiesInMask(masks[r], trumpSuit);
    // With Herz as trump suit the loop above has already counted the Herz 10, so it must not be
    // added twice.
    if (herzTen && trumpSuit != kHerz) n += CopiesInMask(masks[kRankTen], kHerz);
    for (int s = 0; s < 4; ++s) {
      if (s == trumpSuit) continue;
      for (int i = 0; i < ranks.count; ++i) n += CopiesInMask(masks[ranks.ranks[i]], s);
    }
    return n;
  }
  if (suit < 0 || suit > 3) return 0;
  for (int r = 0; r < 8; ++r) {
    if (ranks.Contains(r)) continue;
    if (herzTen && suit == kHerz && r == kRankTen) continue;
    n += CopiesInMask(masks[r], suit);
  }
  return n;
}

int CardBrain::CountPlayedInSuit(int suit, const int16_t* masks, int trumpSuit, uint32_t kind) const {
  return CountSuitInRankMasks(suit, masks, trumpSuit, kind);
}

// Adds up the lengths of the suits before this one. That is the right place only if the hand is
// sorted in slot order and its counts are current.
int CardBrain::SuitFirstIndex(int seat, int suit) const {
  int n = 0;
  for (int e = 0; e < suit && e < kSuitSlots; ++e) n += seats[seat].counts[e];
  return n;
}

// For a suit the seat does not hold, this is one less than the first index. With counts 2, 0, 3,
// suit 2 runs from 2 to 4, while suit 1 gives first 2 and last 1, so a loop over it does nothing.
int CardBrain::SuitLastIndex(int seat, int suit) const { return SuitFirstIndex(seat, suit + 1) - 1; }

// Takes the tried card back out of the trick as well as ending the trial. The trial's index and
// reason are left as they are.
void CardBrain::EndDryRun(int seat) {
  dryRunFlag = 0;
  if (ValidSeat(seat)) trickCards[seat] = 0;
}

// ---- hand evaluation by suit ----

void CardBrain::EvaluateHand(SeatRecord& record, int trumpSuit, uint32_t kind, int seat, bool withTrumps) {
  int start = 0;
  for (int s = 0; s < 4; ++s) {
    int count = record.counts[s];
    // Counts that do not fit the hand are cut down, so that a suit's slice never reaches past the
    // twelve places.
    if (start + count > kHandPlaces) count = kHandPlaces - start;
    if (count < 0) count = 0;
    SureTricksInSuit(&record.hand[start], count, playedMasks, record.evaluations[s], record, trumpSuit, kind, seat);
    start += count;
  }
  SuitEvaluation& t = record.evaluations[kTrumpSuit];
  if (withTrumps) {
    int sure = 0, likely = 0, third = 0, fourth = 0;
    CountTrumpTricks(seat, &sure, &likely, &third, &fourth);
    t.sureTricks = static_cast<int16_t>(sure);
    t.likelyTricks = static_cast<int16_t>(likely);
    const int estimate = EstimateTrumpPoints(likely, record.counts[kTrumpSuit], fourth, seat);
    // For trumps both full-trick fields hold the same points estimate, not a number of tricks.
    // SumSuitEvaluations therefore divides them by 10.
    t.sureFullTricks = t.likelyFullTricks = static_cast<int16_t>(estimate);
  } else {
    t = {};
  }
}

void CardBrain::SureTricksInSuit(const Card* cards, int count, const int16_t* masks, SuitEvaluation& out,
                                 const SeatRecord& record, int trumpSuit, uint32_t kind, int seat) {
  // Cleared first, so that the early returns for an empty suit, an empty place or the trump suit
  // leave a rating of zero.
  out = {};
  if (count <= 0 || !IsValidCard(cards[0])) return;
  const int suit = RawSuit(cards[0]);
  if (suit == trumpSuit) return;
  // The trump ranks are a function of the game kind: the current game's are kept.
  const unsigned rankBits = kind == game_.kind ? currentRankBits_ : TrumpRanksForKind(kind).Bits();
  const bool twoDecks = IsDoubleDeck();
  // With two decks both copy bits must be set before a card counts as fully played; with one deck
  // only the lower bit is looked at.
  const int copyMask = twoDecks ? (3 << (2 * suit)) : (1 << (2 * suit));
  auto allPlayed = [&](Card c) { return (masks[RankIndex(c)] & copyMask) == copyMask; };
  auto nonePlayed = [&](Card c) { return (masks[RankIndex(c)] & copyMask) == 0; };
  int sure = 0, sureFull = 0, likely = 0, likelyFull = 0;
  int expected = 7;  // position index of the As
  bool stopped = false;
  int i = count - 1;
  // Walks the suit from the top, comparing the highest card not yet used with the highest position
  // not yet accounted for. Each held top card adds tricks until a higher card is still out
  // elsewhere.
  while (i >= 0 && expected >= 0) {
    const Card card = cards[i];
    if (RankInBits(rankBits, RankIndex(card))) {
      --i;
      continue;
    }
    const Card expectedCard = MakeCard(suit, expected + 1);
    // Positions whose rank is a trump do not belong to the plain suit. In the normal game the walk
    // goes from Koenig straight to the 9.
    if (RankInBits(rankBits, RankIndex(expectedCard))) {
      --expected;
      continue;
    }
    if (PositionIndex(card) != expected) {
      // A missing higher card does no harm once all its copies have been played, and the held card
      // is then compared with the next position.
      if (allPlayed(expectedCard)) {
        --expected;
        continue;
      }
      stopped = true;
      break;
    }
    const bool full = expected == 7 || expected == 6;
    if (twoDecks && i > 0 && cards[i - 1] == card) {
      sure += 2;
      likely += 2;
      if (full) sureFull += 2, likelyFull += 2;
      i -= 2;
    } else {
      likely += 1;
      if (full) likelyFull += 1;
      // A single copy is likely to win, but it is not counted as sure when it is the lowest card
      // here and fewer than two sure tricks precede it. A lone As in a two-deck game therefore
      // gives 1 likely and 0 sure tricks.
      if (!(twoDecks && i == 0 && sure < 2)) {
        sure += 1;
        if (full) sureFull += 1;
      }
      --i;
      // The other copy is still in another hand, so the cards below can be beaten and the walk
      // ends. Had one copy been played already, this card would be the last and the walk would go
      // on.
      if (twoDecks && nonePlayed(expectedCard)) {
        stopped = true;
        break;
      }
    }
    --expected;
  }
  if (stopped && sure > 0) {
    const int tenCopies = twoDecks ? 2 : 1;
    const int tensHere = CopiesInMask(masks[kRankTen], suit);
    // Scaled so that 2 means all copies of the 10 are gone, for one deck as for two.
    const int tensPlayed = tensHere >= tenCopies ? 2 : tensHere > 0 ? 1 : 0;
    // Cards of the suit in the other hands: of 8 Kreuz in the normal game, with none played and 3
    // held, 5 are outstanding.
    const int outstanding =
        SuitSizeInDeck(suit, trumpSuit, kind) - CountPlayedInSuit(suit, masks, trumpSuit, kind) - count;
    sure = SuitTricksBySplit(sure, outstanding, count, record, suit);
    // Reads sure after the split estimate has replaced it. With one 10 played, two full tricks and
    // sure raised to 3, the full tricks become 3 as well.
    if (tensPlayed + sureFull == 3 && sure > sureFull) ++sureFull;
    likely = SuitTricksBySplit(likely, outstanding, count, record, suit);
    if (tensPlayed + likelyFull == 3 && likely > likelyFull) ++likelyFull;
  }
  // With the rule switch on, the likely figures replace the sure ones, so both pairs come out
  // equal.
  if (EvaluatorRuleSwitch() != 0) {
    sure = likely;
    sureFull = likelyFull;
  }
  out.sureTricks = static_cast<int16_t>(sure);
  out.sureFullTricks = static_cast<int16_t>(sureFull);
  out.likelyTricks = static_cast<int16_t>(likely);
  out.likelyFullTricks = static_cast<int16_t>(likelyFull);
}

// Decides whether the cards below the t top tricks win too. The answer is length when the suit is
// expected to run, otherwise t, or 2 in one case with a single top trick.
int CardBrain::SuitTricksBySplit(int t, int n, int length, const SeatRecord& record, int suit) {
  // If no more cards are outstanding than tricks already won, the other hands are empty in the
  // suit after those rounds and the rest of the cards win as well.
  if (t >= n || length <= t) return length;
  if (game_.kind != 0) {
    const int low = CountLowCardsOut(suit);
    if (low == 1) return length;
    if (low == 2) return t;
  }
  if (t == 0) return 0;
  const int copyMask = IsDoubleDeck() ? (3 << (2 * suit)) : (1 << (2 * suit));
  const int kind = record.seatKind;
  const bool fourSeats = SeatCount() == 4;
  if (t == 1) {
    // With one top trick, no 10 of the suit held and at least as many cards out as there are
    // seats, the suit is not expected to run.
    if (n >= SeatCount() && (record.rankMasks[kMaskTen] & copyMask) == 0) return 1;
    const float p = fourSeats ? SplitPercent(n, 1) : SplitPercentTwoHands(n, 1);
    if (ExceedsStyleThreshold(kind, p, 57, 60, 65, 70)) return length;
    // A failed split test leaves 1 unless the seat holds every copy of the 10 and at least five
    // cards of the suit; only then are 2 tricks counted.
    if ((record.rankMasks[kMaskTen] & copyMask) != copyMask) return 1;
    if (length - 1 < 4) return 1;
    return 2;
  }
  const float p = fourSeats ? SplitPercent(n, t) : SplitPercentTwoHands(n, t);
  if (ExceedsStyleThreshold(kind, p, 60, 65, 70, 75)) return length;
  // A second chance with the three-hand percentage and stricter limits. Seat kinds that are
  // multiples of 5 pass neither test and keep t.
  const float q = SplitPercentThreeHands(n, t);
  if (ExceedsStyleThreshold(kind, q, 75, 80, 85, 90)) return length;
  return t;
}

}  // namespace brain
