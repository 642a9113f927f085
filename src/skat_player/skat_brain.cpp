/*
 * Supplies the Skat card order, trick estimates and point targets that the core trick-taking logic
 * asks for through its virtual methods, and runs a Skat game from declaration to trick end.
 * StartSkatGame stores the declarer in partyTable[0], which the estimates, PointsNeeded and the
 * gone-card masks then read through Declarer(). Each turn needs BeginTurn first, because it sets
 * decidingSeat and clears the dry-run flag. PlayCard then leaves the card in trickCards, where
 * EndTrick finds the winner and makes that seat the next leader. The last two functions move the
 * stored Skat fields to and from a byte block.
 */
#include "skat_player/skat_brain.h"

#include <cstring>

#include "platform/core/byte_record.h"
#include "platform/core/memory.h"
#include "platform/core/system_services.h"

namespace skat_player {

using namespace brain;

namespace {

// Comparisons with == need this masked kind; PointsNeeded reads the raw word instead, since it
// looks for the Schneider and Schwarz bits.
constexpr uint32_t SkatKind(uint32_t kind) { return kind & kSkatKindMask; }

// Rule scripts of resource type 'LIB ' (ids 1000, 1010, 1030, 1040). This
// build carries none, so the program-wide handles stay empty.
platform::Handle g_ruleScripts[4] = {};

// Settings offset of the Schneider boundary ("90 Augen" / "91 Augen").
constexpr size_t kSchneiderLimitOffset = 1756;

}  // namespace

SkatBrainBase::~SkatBrainBase() = default;

// ---- life cycle ----

void SkatBrainBase::InitSkat(const uint8_t* settingsRecord) {
  // Only the pointer is kept, so the record must outlive this object and any object later assigned
  // from it.
  settings = settingsRecord;
  Initialise();
  seatCount = 3;
  skatPoints = 0;
  currentBid = 0;
  std::memset(counters, 0, sizeof counters);
  std::memset(skatReserved, 0, sizeof skatReserved);
}

void SkatBrainBase::NewDeal(bool keepHistory) { TrickBrain::NewDeal(keepHistory); }

void SkatBrainBase::LoadRuleScripts() {
  // Nothing to load: no rule-script resource exists in this build.
}

// Handles are nulled after disposal because the array is shared by the whole program: a second
// call, or one from another brain, finds nothing to dispose of.
void SkatBrainBase::FreeRuleScripts() {
  for (platform::Handle& h : g_ruleScripts) {
    if (h) platform::DisposeHandle(h);
    h = nullptr;
  }
  TrickBrain::FreeRuleScripts();
}

// A field added to SkatBrainBase must be added here too, or copies keep their old value. The
// settings record itself is shared, not duplicated.
void SkatBrainBase::AssignSkat(const SkatBrainBase& source) {
  AssignDecision(source);
  seatCount = source.seatCount;
  std::memcpy(goneMasks, source.goneMasks, sizeof goneMasks);
  std::memcpy(counters, source.counters, sizeof counters);
  skatPoints = source.skatPoints;
  currentBid = source.currentBid;
  std::memcpy(skatReserved, source.skatReserved, sizeof skatReserved);
  settings = source.settings;
  std::memcpy(declarerSavedMasks, source.declarerSavedMasks, sizeof declarerSavedMasks);
}

// Without a settings record the answer is 0, which PointsNeeded treats as the 90-point boundary.
int SkatBrainBase::SchneiderBoundary() const {
  return settings ? platform::LoadI16(settings, kSchneiderLimitOffset) : 0;
}

// ---- card rules ----

bool SkatBrainBase::LeadsFirst(int seat) const {
  return TrickBrain::LeadsFirst(seat) || TrickPosition(seat) == SeatCount();
}

// Lists only ranks that are trump in all four suits. The further trumps of a suit game come from
// its trump suit and are not in this list; Null gets an empty one.
RankList SkatBrainBase::TrumpRanksForKind(uint32_t kind) const {
  RankList list;
  const uint32_t k = SkatKind(kind);
  if (k == kSkatNull) return list;
  if (k & (kSkatSuit | kSkatGrand | kSkatRamsch)) {
    list.ranks[0] = kRankBube;
    list.count = 1;
  }
  return list;
}

void SkatBrainBase::ArrangeHand(Card* hand, int count, int trumpSuit, uint32_t kind, bool herzBeforePik,
                                bool trumpSuitWithTrumps, bool compact) {
  sauHolder = -1;
  supersauHolder = -1;
  // The core is told not to compact, because the gap is closed below by a rule of its own.
  TrickBrain::ArrangeHand(hand, count, trumpSuit, SkatKind(kind), herzBeforePik, trumpSuitWithTrumps, false);
  if (compact && count > 1 && hand[1] == 0) {
    // Close the gap at the front (two places for a ten-card hand in twelve).
    int first = 0;
    const int places = count < kHandPlaces ? count : kHandPlaces;
    while (first < places && hand[first] == 0) ++first;
    // With ten cards in places 2 to 11, first is 2: the cards move to places 0 to 9, and places 10
    // and 11 become 0. Reading at or ahead of the place being written keeps a card from being
    // overwritten before it has moved.
    for (int i = 0; i < places; ++i) hand[i] = i + first < places ? hand[i + first] : Card{0};
  }
}

// 0 means the suit has no cards in this game (trumps in Null), while -1 reports an invalid suit
// number.
int SkatBrainBase::TopCardOfSuit(int suit) const {
  if (suit >= 0 && suit <= 3) return MakeCard(suit, kPosAs);
  if (suit == kTrumpSuit) return SkatKind(Game().kind) == kSkatNull ? 0 : kKreuzBube;
  platform::Beep(1);
  return -1;
}

// Answers 0 when there is no trump: in Null, or in a suit game whose trumpSuit is outside 0 to 3.
Card SkatBrainBase::LowestTrumpCard(int trumpSuit, uint32_t kind) const {
  const uint32_t k = SkatKind(kind);
  if (k == kSkatSuit && trumpSuit >= 0 && trumpSuit <= 3) return MakeCard(trumpSuit, kPos7);
  if (k == kSkatGrand || k == kSkatRamsch) return kKaroBube;
  return 0;
}

Card SkatBrainBase::LowestCardOfSuit(int trumpSuit, uint32_t kind, int suit) const {
  if (suit == trumpSuit || suit == kTrumpSuit) return LowestTrumpCard(trumpSuit, kind);
  if (suit < 0 || suit > 3) return 0;
  return MakeCard(suit, kPos7);
}

// The sizes must add up to 32 cards: 11 + 3 * 7 in a suit game, 4 * 8 in Null, 4 + 4 * 7
// otherwise. In a suit game the trump suit and kTrumpSuit both name the same 11 cards, so a sum
// must take only one of them.
int SkatBrainBase::SuitSizeInDeck(int suit, int trumpSuit, uint32_t kind) const {
  switch (SkatKind(kind)) {
    case kSkatSuit: return (suit == trumpSuit || suit == kTrumpSuit) ? 11 : 7;
    case kSkatNull: return suit == kTrumpSuit ? 0 : 8;
    default: return suit == kTrumpSuit ? 4 : 7;
  }
}

void SkatBrainBase::SureTricksInSuit(const Card* cards, int count, const int16_t* masks, SuitEvaluation& out,
                                     const SeatRecord& record, int trumpSuit, uint32_t kind, int seat) {
  const int declarer = Declarer();
  // This shortcut serves a defender's record during play, once decidingSeat is set. Only cards[0]
  // is examined, so the cards must all belong to one suit.
  if (record.partyFlag == 0 && count > 0 && decidingSeat != -1 && ValidSeat(declarer) && IsValidCard(cards[0])) {
    const int suit = EffectiveSuit(cards[0]);
    if (suit < kTrumpSuit && knowledge[declarer].voidPercent[suit] == 100) {
      out = {};
      // With the declarer certainly void in this plain suit, every card held counts: three cards
      // give 3 sure and 3 likely tricks.
      out.sureTricks = out.likelyTricks = static_cast<int16_t>(count);
      return;
    }
  }
  TrickBrain::SureTricksInSuit(cards, count, masks, out, record, trumpSuit, kind, seat);
}

void SkatBrainBase::CountTrumpTricks(int seat, int* sure, int* likely, int* own, int* draws) {
  TrickBrain::CountTrumpTricks(seat, sure, likely, own, draws);
  if (!ValidSeat(seat) || seats[seat].seatKind <= 15) return;
  const uint32_t k = SkatKind(Game().kind);
  if (k != kSkatGrand && k != kSkatRamsch) return;
  // Only *sure is adjusted, and only for seat kinds above 15. With three Buben a core answer other
  // than 1 stands.
  const int buben = seats[seat].rankCounts[kMaskBube];
  if (buben == 4) *sure = 4;
  else if (buben == 3 && *sure == 1) *sure = 3;
}

int SkatBrainBase::EstimateTrumpPoints(int likely, int trumpCount, int draws, int seat) {
  const uint32_t k = SkatKind(Game().kind);
  if (k != kSkatGrand && k != kSkatRamsch) return TrickBrain::EstimateTrumpPoints(likely, trumpCount, draws, seat);
  // The suit game's estimate without its trump Asse and Zehner: two points
  // for each Bube the others hold that the trump tricks can catch.
  int others = 4 - trumpCount - PlayedTrumpCount();
  if (others < 0) others = 0;
  // Integer division makes this bite only when likely is 0 and at least three Buben are out, which
  // brings the estimate to 0. With one Bube held, none played and likely 1, others stays 3 and the
  // result is 6 points.
  if (likely < others / 3) others = 3 * likely;
  // When the trumps are drawn with trumps to spare, the estimate is the
  // seat's own trump Asse and Zehner, of which these games have none.
  const bool solo = IsSoloGame();
  // IsSoloGame is true for a Grand and false for Ramsch, so with one draw a Grand needs four
  // trumps here, but Ramsch only two.
  if (draws >= likely && (solo ? trumpCount > draws + 2 : trumpCount > draws) &&
      draws / 3 < (solo ? likely + 2 : likely))
    return 0;
  return 2 * others;
}

int SkatBrainBase::OutstandingCountOfSuit(int suit) const {
  if (ValidSeat(decidingSeat)) {
    const int before = PreviousSeat(decidingSeat);
    const int after = NextSeat(decidingSeat);
    // Cards not yet seen in such a suit cannot be in an opponent's hand, so the core's count is
    // bypassed.
    if (knowledge[before].voidPercent[suit] == 100 && knowledge[after].voidPercent[suit] == 100) return 0;
  }
  return TrickBrain::OutstandingCountOfSuit(suit);
}

int SkatBrainBase::CardClassForGame(Card card) const {
  const int rank = RankIndex(card);
  const int suit = RawSuit(card);
  switch (SkatKind(Game().kind)) {
    case kSkatSuit:
      // Suits ascend from Karo to Kreuz, so the Buben of Pik and Kreuz get 3, those of Herz and
      // Karo 2.
      if (rank == kRankBube) return suit >= kPik ? 3 : 2;
      return 1;
    case kSkatNull: return TrickBrain::CardClassForGame(card);
    default:
      if (rank == kRankBube) return suit == kKaro ? 1 : suit == kKreuz ? 3 : 2;
      return 3;
  }
}

int SkatBrainBase::SuitsHeld(int seat) const {
  if (!ValidSeat(seat)) return 0;
  int n = 0;
  for (int s = 0; s < 4; ++s) n += seats[seat].counts[s] > 0;
  return n;
}

// ---- points needed ----

int SkatBrainBase::PointsNeeded(int seat) {
  if (!ValidSeat(seat)) return 0;
  const uint32_t word = Game().kind;
  const bool declarerSide = seat == Declarer();
  int points = PartyPoints(seat);
  int target;
  if (declarerSide) {
    // The skat counts for the declarer: 40 points in tricks and 11 in the skat leave 10 of the 61
    // to win.
    points += skatPoints;
    // Schwarz is tested first, so a word carrying both bits gets the stricter target.
    if (word & kSkatSchwarz) target = 120;
    else if (word & kSkatSchneider) target = SchneiderBoundary() == 1 ? 91 : 90;
    else target = 61;
  } else {
    // Against an announced Schwarz the defenders need one trick, whatever they hold.
    if (word & kSkatSchwarz) return 1;
    // Each pair of targets adds up to 121, one more than the deck holds, so exactly one side can
    // reach its own: 61 and 60, 90 and 31, or 91 and 30. Change them only in pairs.
    if (word & kSkatSchneider) target = SchneiderBoundary() == 1 ? 30 : 31;
    else target = 60;
  }
  const int need = target - points;
  return need < 0 ? 0 : need;
}

// ---- card play ----

void SkatBrainBase::NoteGoneCard(Card card, int seat) {
  if (!IsValidCard(card)) return;
  // Masks use two bits per suit, as MaskBitsPerSuit says, and the lower one is set here: suit 2
  // gives 1 << 4, or 16.
  const int bit = 1 << (2 * RawSuit(card));
  goneMasks[RankIndex(card)] = static_cast<int16_t>(goneMasks[RankIndex(card)] | bit);
  if (seat == Declarer())
    declarerSavedMasks[RankIndex(card)] = static_cast<int16_t>(declarerSavedMasks[RankIndex(card)] | bit);
}

bool SkatBrainBase::PlayCard(int seat, int place, int reason) {
  const bool dryRun = dryRunFlag != 0;
  // A refused card returns before anything is marked as gone.
  if (!TrickBrain::PlayCard(seat, place, reason)) return false;
  // A dry run only chooses: the card is not out of play yet.
  if (!dryRun) NoteGoneCard(static_cast<Card>(trickCards[seat]), seat);
  return true;
}

// ---- the final class ----

void SkatBrain::StartSkatGame(const GameChoice& game, int declarer, Card skat1, Card skat2) {
  SetGame(game);
  soloist = declarer;
  // Must precede the NoteGoneCard calls, which compare against Declarer() to put the skat into
  // declarerSavedMasks as well.
  partyTable[0] = static_cast<int16_t>(declarer);
  announcementCount = 0;
  for (int16_t& r : reservation) r = 0;
  if (ValidSeat(declarer)) reservation[declarer] = 4;
  decidingSeat = -1;
  std::memset(goneMasks, 0, sizeof goneMasks);
  std::memset(declarerSavedMasks, 0, sizeof declarerSavedMasks);
  if (SkatKind(game.kind) != kSkatNull) {
    NoteGoneCard(skat1, declarer);
    NoteGoneCard(skat2, declarer);
  }
  // Defenders fill slots 2 and 3 in seat order: declarer 1 gives seats 0 and 2. If declarer is no
  // seat, all three qualify and the limit stops after seats 0 and 1.
  int defender = 2;
  for (int s = 0; s < 3; ++s) {
    CountRanksBySuit(seats[s]);
    // Set before AnalyseHand, because SureTricksInSuit depends on the party flag.
    seats[s].partyFlag = s == declarer ? 1 : 0;
    if (s != declarer && defender <= 3) partyTable[defender++] = static_cast<int16_t>(s);
    AnalyseHand(s, kHandPlaces, game);
  }
  for (int s = 0; s < 3; ++s) InitTopCards(s);
  // Tricks count from 1; EndTrick subtracts 1 for the history index.
  if (trickNumber == 0) trickNumber = 1;
}

int SkatBrain::CurrentTrickWinner(int lastSeat) const {
  if (lastSeat == leader) return leader;
  if (SkatKind(Game().kind) != kSkatNull) return TrickBrain::CurrentTrickWinner(lastSeat);
  if (!ValidSeat(leader)) return -1;
  const Card led = static_cast<Card>(trickCards[leader]);
  Card best = led;
  int winner = leader;
  for (int i = NextSeat(leader), step = 1; step < 3; i = NextSeat(i), ++step) {
    const Card x = static_cast<Card>(trickCards[i]);
    // Null has no trumps and its own rank order, hence NullRank and the led-suit test; a discard
    // from another suit cannot win.
    if (x && led && RawSuit(x) == RawSuit(led) && NullRank(x) > NullRank(best)) {
      best = x;
      winner = i;
    }
    if (i == lastSeat) break;
  }
  return winner;
}

void SkatBrain::BeginTurn(int seat) {
  decidingSeat = static_cast<int16_t>(seat);
  dryRunFlag = 0;
  sauHolder = -1;
  supersauHolder = -1;
  expertFlag = ValidSeat(seat) && seats[seat].seatKind > 5 ? 1 : 0;
}

void SkatBrain::EndTrick() {
  if (!ValidSeat(leader)) return;
  // The seat before the leader plays third, so this covers the whole trick. It must run before
  // leader is overwritten.
  const int winner = CurrentTrickWinner(PreviousSeat(leader));
  ++tricksWon[winner];
  pointsTaken[winner] = static_cast<int16_t>(pointsTaken[winner] + TrickPoints(true));
  const int index = trickNumber - 1;
  if (index >= 0 && index < kMaxTricks) history[index].winner = static_cast<int16_t>(winner);
  leader = static_cast<int16_t>(winner);
  ++trickNumber;
}

void SkatBrain::Assign(const SkatBrain& source) {
  if (&source != this) AssignSkat(source);
}

// ---- stored block ----

void WriteSkatBlock(const SkatBrainBase& b, uint8_t* block) {
  using platform::StoreI16;
  // The fields fill 120 words, 240 bytes. The settings pointer and declarerSavedMasks are not
  // stored, so ReadSkatBlock leaves them as they were.
  StoreI16(block, skat_block::kSeatCount, b.seatCount);
  for (int i = 0; i < 8; ++i) StoreI16(block, skat_block::kGoneMasks + 2 * i, b.goneMasks[i]);
  // Each seat takes 40 bytes: the last counter of seat 2 lies at 18 + 80 + 38 = 136, just before
  // skatPoints at 138.
  for (int s = 0; s < 3; ++s)
    for (int i = 0; i < 20; ++i) StoreI16(block, skat_block::kCounters + 40 * s + 2 * i, b.counters[s][i]);
  StoreI16(block, skat_block::kSkatPoints, b.skatPoints);
  StoreI16(block, skat_block::kCurrentBid, b.currentBid);
  for (int i = 0; i < 49; ++i) StoreI16(block, skat_block::kReserved + 2 * i, b.skatReserved[i]);
}

void ReadSkatBlock(SkatBrainBase& b, const uint8_t* block) {
  using platform::LoadI16;
  b.seatCount = LoadI16(block, skat_block::kSeatCount);
  for (int i = 0; i < 8; ++i) b.goneMasks[i] = LoadI16(block, skat_block::kGoneMasks + 2 * i);
  for (int s = 0; s < 3; ++s)
    for (int i = 0; i < 20; ++i) b.counters[s][i] = LoadI16(block, skat_block::kCounters + 40 * s + 2 * i);
  b.skatPoints = LoadI16(block, skat_block::kSkatPoints);
  b.currentBid = LoadI16(block, skat_block::kCurrentBid);
  for (int i = 0; i < 49; ++i) b.skatReserved[i] = LoadI16(block, skat_block::kReserved + 2 * i);
}

}  // namespace skat_player
