/*
 * Keeps the state of a four-player card table and the steps that do not depend on the game's own
 * rules: series and deals, shuffling, the course of a trick, the score list and the bytes of block
 * A. StartSeries resets the table, NextDeal fills the hands, and a played card goes through
 * ComputerPlays into the trick and through TakePlayedCard out of the deck. The trick cards and the
 * chosen game belong to the brain behind CoreBrain(), which may be null. The score list is one
 * byte vector with a head, the rows and a spare empty row.
 */
#include "four_player/four_player_game.h"

#include <algorithm>
#include <cstring>

#include "brain/card_brain.h"
#include "platform/core/byte_record.h"
#include "platform/core/rule_records.h"
#include "platform/core/random.h"
#include "platform/core/ticks.h"

namespace doppelkopf {

using namespace score_list;
using platform::LoadI16;
using platform::LoadI32;
using platform::StoreI16;
using platform::StoreI32;

void FourPlayerGame::InitGame(game::Settings* settings, bool counts, int perHand) {
  Init(settings);
  // Has to be set before StartSeries, which uses it to decide how many deck places to fill.
  cardsPerHand = static_cast<int16_t>(perHand);
  countsStatistics = counts ? 1 : 0;
  playSeconds = 0;
  scoreList.clear();
  appendRows = 1;
  room = 0;
  StartSeries();
  std::memset(reservedWords, 0, sizeof reservedWords);
}

void FourPlayerGame::StartSeries() {
  for (int i = 0; i < 4 * cardsPerHand && i < kDeckPlaces; ++i) deck[i] = kUndealt;
  // NextDeal moves the dealer on before it shuffles, so the first dealer is the seat after the one
  // drawn: a 3 here makes seat 0 deal first.
  dealer = static_cast<int16_t>(platform::Random() % 4);
  trickClosed = bockGames = noticeGiven = 0;
  reservedA[0] = reservedA[1] = 0;
  noticeSeat = -1;
  ClearReservationState();
  std::memset(solosPlayed, 0, sizeof solosPlayed);
  gamesDealt = 0;
  reservedFlags[0] = reservedFlags[1] = 0;
  // Seat 0 is the person, the others are computers. A caller who wants other seats must set them
  // after this call.
  const uint8_t seats[4] = {0, 1, 1, 1};
  SetComputerSeats(seats);
  ResetScoreList();
  ApplyRules();
}

void FourPlayerGame::ClearReservationState() {
  poorSeat = povertyTaker = throwInSeat = sauHolder = supersauHolder = -1;
  povertyCardCount = 0;
  std::memset(povertyFlags, 0, sizeof povertyFlags);
}

// Deals in one of three ways. A repeat lays out the saved deck again with the same dealer and game
// count. A delivered deal counts as a new game but keeps the dealer that came with it. Otherwise
// the dealer moves on and the deck is shuffled. Hands are sorted at the end in every case, while
// savedDeck keeps the order as dealt.
void FourPlayerGame::NextDeal(bool repeat) {
  resultDelivered = gaveUp = 0;
  noticeGiven = 0;
  reservedA[0] = reservedA[1] = 0;
  noticeSeat = -1;
  ClearReservationState();
  gameSettled = 0;
  if (repeat) {
    std::memcpy(deck, savedDeck, sizeof deck);
  } else if (dealDelivered != 0) {
    // A delivered deal is used once; unless another arrives, the next call shuffles.
    dealDelivered = 0;
    ++gamesDealt;
    std::memcpy(deck, savedDeck, sizeof deck);
  } else {
    ++gamesDealt;
    NextDealer();
    Shuffle();
  }
  lastTrickWinner = lastTrickLeader = -1;
  for (int s = 0; s < 4; ++s) SortHand(s);
}

namespace {
template <int N>
void SwapRandomPlaces(uint8_t* deck, const uint8_t* next, int n) {
  // N is the common count known to the compiler (its remainder then costs a
  // multiplication), 0 any other.
  // The 1,300 draws are taken one after the other with the generator's
  // state in a register, each pair as its swap uses it.
  constexpr int kSwaps = 650;
  // Works on a local copy of the generator's state, so nothing else may draw until it is written
  // back after the loop.
  uint32_t state = platform::RandomState();
  for (int k = 0; k < kSwaps; ++k) {
    // Two separate statements fix which draw belongs to which place; joining them in one call
    // would leave the order open and could change seeded results. Equal places are allowed and
    // swap nothing.
    const int i = next[platform::NextRandom(state) % (N != 0 ? N : n)];
    const int j = next[platform::NextRandom(state) % (N != 0 ? N : n)];
    std::swap(deck[i], deck[j]);
  }
  platform::SeedRandom(state);
}
}  // namespace

// Exchanges cards among the first n places, with n held between 1 and kDeckPlaces. Places holding
// 0 stay empty and take no part.
void ShuffleCardPlaces(uint8_t* deck, int n) {
  n = std::clamp(n, 1, kDeckPlaces);
  // A deck without a single card has nothing to exchange; the search for a
  // card place would never end.
  bool anyCard = false;
  for (int i = 0; i < n; ++i) anyCard = anyCard || deck[i] != 0;
  if (!anyCard) return;
  // A swap moves two cards, so the empty places stay where they are: the
  // step from a drawn place to the next card place (round the end) is the
  // same for the whole shuffle.
  uint8_t next[kDeckPlaces];
  int card = 0;
  // Walking backwards, the first pass finds the lowest card place, which the second needs for
  // empty places at the end. With 7, 0, 9, 0 in the deck the first pass ends at place 0; the
  // second then gives places 3, 2, 1, 0 the targets 0, 2, 2, 0.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = n - 1; i >= 0; --i) {
      if (deck[i] != 0) card = i;
      if (pass == 1) next[i] = static_cast<uint8_t>(card);
    }
  }
  if (n == kDeckPlaces) SwapRandomPlaces<kDeckPlaces>(deck, next, n);
  else if (n == 40) SwapRandomPlaces<40>(deck, next, n);
  else SwapRandomPlaces<0>(deck, next, n);
}

// Moves the cards already lying in the deck and creates none, so the deck must be filled
// beforehand. The copy is taken before NextDeal sorts the hands.
void FourPlayerGame::Shuffle() {
  ShuffleCardPlaces(deck, 4 * static_cast<int>(cardsPerHand));
  std::memcpy(savedDeck, deck, sizeof deck);
}

// Stores a deal for the next NextDeal; the cards in play stay as they are, but the dealer changes
// at once. A dealer outside 0 to 3 is moved to the nearest seat.
void FourPlayerGame::TakeDeliveredDeal(const uint8_t places[kDeckPlaces], int dealerSeat) {
  std::memcpy(savedDeck, places, sizeof savedDeck);
  dealer = static_cast<int16_t>(std::clamp(dealerSeat, 0, 3));
  dealDelivered = 1;
  playsDeliveredDeals = 1;
}

void FourPlayerGame::NextDealer() {
  ++dealer;
  if (dealer > 3) dealer = 0;
}

void FourPlayerGame::SetSeatKind(int kind, int seat) {
  if (seat < 0 || seat > 3) return;
  // Kept even without a brain. With one, the kind must be in its seat record before
  // InitSeatParameters runs, as that call is given just the seat.
  seatKinds[seat] = static_cast<int16_t>(kind);
  brain::CardBrain* b = CoreBrain();
  if (b == nullptr) return;
  b->seats[seat].seatKind = static_cast<int16_t>(kind);
  b->InitSeatParameters(seat);
}

void FourPlayerGame::ClearTrick() {
  if (brain::CardBrain* b = CoreBrain()) std::memset(b->trickCards, 0, sizeof b->trickCards);
}

// Asks the brain who holds the trick, counted up to the seat before the leader, which is the last
// to play. With leader 2 the order is 2, 3, 0, 1.
bool FourPlayerGame::LocalSeatLeadsNext() {
  const brain::CardBrain* b = CoreBrain();
  return b != nullptr && b->CurrentTrickWinner(b->PreviousSeat(b->leader)) == 0;
}

bool FourPlayerGame::LocalSeatToPlay() {
  if (PlayedCardOf(0) != 0) return false;
  const int leader = TrickLeader();
  // The seats from the leader up to 3 play before seat 0, so each must have a card down. With
  // leader 0 the loop does not run and the answer is true at once.
  for (int seat = leader; seat >= 1 && seat <= 3; ++seat)
    if (PlayedCardOf(seat) == 0) return false;
  return true;
}

// Arranges the seat's 12 deck places by the brain's current game and trump suit, so a hand sorted
// earlier can be out of order once that choice changes. Without a brain the hand stays as it is.
void FourPlayerGame::SortHand(int seat) {
  brain::CardBrain* b = CoreBrain();
  if (b == nullptr || seat < 0 || seat > 3) return;
  brain::Card hand[brain::kHandPlaces];
  std::memcpy(hand, deck + 12 * seat, 12);
  const brain::GameChoice& g = b->Game();
  b->ArrangeHand(hand, brain::kHandPlaces, g.trumpSuit, g.kind, true, true, true);
  std::memcpy(deck + 12 * seat, hand, 12);
}

void FourPlayerGame::CountWonTrickInto(const platform::RecordView& stats, int tricksSolo, int tricksOther,
                                       int pointsSolo, int pointsOther) {
  const brain::CardBrain* b = CoreBrain();
  if (b == nullptr) return;
  const bool soloSeat = b->soloist == 0;
  int points = 0;
  // The trick number already points to the next trick and history counts from 0: at number 5 the
  // trick just won is history[3]. Outside the history the trick still counts, with 0 points.
  const int t = b->trickNumber - 2;
  if (t >= 0 && t < brain::kMaxTricks)
    for (int16_t c : b->history[t].cards) points += brain::CardPoints(static_cast<brain::Card>(c));
  auto add = [&](int offset, int32_t d) { stats.SetI32(offset, platform::SaturatingAdd(stats.I32(offset), d)); };
  add(soloSeat ? tricksSolo : tricksOther, 1);
  add(soloSeat ? pointsSolo : pointsOther, points);
}

// Gives four zeros when there is no finished trick to show, which is the case until the trick
// number reaches 2.
void FourPlayerGame::GetLastTrick(int cards[4]) {
  for (int s = 0; s < 4; ++s) cards[s] = 0;
  const brain::CardBrain* b = CoreBrain();
  if (b == nullptr) return;
  const int t = b->trickNumber;
  if (!gameSettled || t < 2 || t - 2 >= brain::kMaxTricks) return;
  for (int s = 0; s < 4; ++s) cards[s] = b->history[t - 2].cards[s];
}

void FourPlayerGame::GetHand(uint8_t* out, int seat) {
  if (seat < 0 || seat > 3) return;
  // Copies as many places as a hand has cards, 12 at most; a bad seat leaves the caller's buffer
  // untouched.
  std::memcpy(out, deck + 12 * seat, static_cast<size_t>(std::clamp<int>(cardsPerHand, 0, 12)));
}

void FourPlayerGame::SetComputerSeats(const uint8_t flags[4]) { std::memcpy(computerSeats, flags, 4); }

void FourPlayerGame::SetNotice(bool, int seat) {
  noticeGiven = 1;
  noticeSeat = static_cast<int16_t>(seat);
}

void FourPlayerGame::BookResult(int seat, int value) {
  resultDelivered = 1;
  AddScoreRow(seat, value, 0);
}

bool FourPlayerGame::ResetScoreList() {
  scoreList.assign(kFreshBytes, 0);
  return true;
}

// Like the three getters below, answers 0 while the list is shorter than its head, as it is
// between the clearing in InitGame and the reset in StartSeries. The seat getters do not check
// their seat, which must be 0 to 3.
int FourPlayerGame::RowCount() const {
  return scoreList.size() >= kHeadBytes ? LoadI32(scoreList.data(), kCount) : 0;
}
int32_t FourPlayerGame::Total(int seat) const {
  return scoreList.size() >= kHeadBytes ? LoadI32(scoreList.data(), kTotals + 4 * seat) : 0;
}
int16_t FourPlayerGame::GamesWon(int seat) const {
  return scoreList.size() >= kHeadBytes ? LoadI16(scoreList.data(), kWon + 2 * seat) : 0;
}
int16_t FourPlayerGame::GamesLost(int seat) const {
  return scoreList.size() >= kHeadBytes ? LoadI16(scoreList.data(), kLost + 2 * seat) : 0;
}
// Null for an index without a row, so Row(RowCount() - 1) may be asked of an empty list. The
// pointer leads into scoreList and is no longer valid once the list is resized or replaced.
const uint8_t* FourPlayerGame::Row(int index) const {
  if (index < 0 || index >= RowCount()) return nullptr;
  const size_t at = kHeadBytes + static_cast<size_t>(kRowBytes) * index;
  return at + kRowBytes <= scoreList.size() ? scoreList.data() + at : nullptr;
}
uint8_t* FourPlayerGame::MutableRow(int index) { return const_cast<uint8_t*>(Row(index)); }
// The setters from here on write into the head without testing for it, so the list must already
// have one.
void FourPlayerGame::SetRowCount(int n) { StoreI32(scoreList.data(), kCount, n); }
void FourPlayerGame::AddTotal(int seat, int32_t d) {
  StoreI32(scoreList.data(), kTotals + 4 * seat, Total(seat) + d);
}
void FourPlayerGame::AddWon(int seat, int d) {
  StoreI16(scoreList.data(), kWon + 2 * seat, static_cast<int16_t>(GamesWon(seat) + d));
}
void FourPlayerGame::AddLost(int seat, int d) {
  StoreI16(scoreList.data(), kLost + 2 * seat, static_cast<int16_t>(GamesLost(seat) + d));
}

// Books a game's value for all seats so that the sum is zero. With v = 4 and triple set, a lone
// winner gets 12 and the others lose 4 each; if the lone seat lost, it pays 12 and the three
// winners get 4 each. Without triple each winner gets v and each loser pays v, which balances with
// two winners. Slots outside 0 to 3 are skipped, and a seat may stand in the winners once, since
// each mention is booked. A null row updates just the head.
void FourPlayerGame::BookWinnerValues(uint8_t* row, const int16_t winners[3], int v, bool triple, bool singleWon) {
  bool isWinner[4] = {};
  for (int i = 0; i < 3; ++i) {
    const int s = winners[i];
    if (s < 0 || s > 3) continue;
    isWinner[s] = true;
    AddWon(s, 1);
    const int value = triple && singleWon ? 3 * v : v;
    if (row) StoreI16(row, kValues + 2 * s, static_cast<int16_t>(value));
    AddTotal(s, value);
  }
  for (int s = 0; s < 4; ++s) {
    if (isWinner[s]) continue;
    AddLost(s, 1);
    const int value = triple && !singleWon ? -3 * v : -v;
    if (row) StoreI16(row, kValues + 2 * s, static_cast<int16_t>(value));
    AddTotal(s, value);
  }
}

void FourPlayerGame::RowWinners(const uint8_t* row, bool isWinner[4]) {
  for (int s = 0; s < 4; ++s) isWinner[s] = false;
  for (int i = 0; i < 3; ++i) {
    const int s = LoadI16(row, kWinners + 2 * i);
    if (s >= 0 && s < 4) isWinner[s] = true;
  }
}

bool FourPlayerGame::AppendRow(const uint8_t* row) {
  if (scoreList.size() < kHeadBytes) ResetScoreList();
  const int n = RowCount();
  const size_t at = kHeadBytes + static_cast<size_t>(kRowBytes) * n;
  // The old spare row takes the new data and a zeroed spare follows, the size FourPlayerListsSound
  // expects. Resizing may move the bytes, so the given row must not point into this list.
  scoreList.resize(at + 2 * kRowBytes, 0);
  std::memcpy(scoreList.data() + at, row, kRowBytes);
  SetRowCount(n + 1);
  return true;
}

// Returns the first value other than 0 in seat order, sign included: a row of -2, 2, -2, 2 gives
// -2.
int FourPlayerGame::LastGameValue() {
  const uint8_t* row = Row(RowCount() - 1);
  if (!row) return 0;
  for (int s = 0; s < 4; ++s) {
    const int16_t v = LoadI16(row, kValues + 2 * s);
    if (v != 0) return v;
  }
  return 0;
}

bool FourPlayerGame::LastGameWon() {
  const uint8_t* row = Row(RowCount() - 1);
  if (!row) return false;
  for (int i = 0; i < 3; ++i)
    if (LoadI16(row, kWinners + 2 * i) == 0) return true;
  return false;
}

// Takes away the row and lowers the count; the totals and the won and lost counts in the head stay
// as they are.
void FourPlayerGame::RemoveLastScoreRow() {
  const int n = RowCount();
  if (n <= 0) return;
  // n - 1 rows and the spare one, which is left empty as in a list that
  // never held the removed row.
  scoreList.resize(kHeadBytes + static_cast<size_t>(kRowBytes) * n);
  std::fill(scoreList.end() - kRowBytes, scoreList.end(), 0);
  SetRowCount(n - 1);
}

// Takes the bytes as they come; RestoreDoppelkopfGame checks them before calling.
void FourPlayerGame::ReplaceScoreList(std::vector<uint8_t> list) { scoreList = std::move(list); }

// Refuses a person's seat. PlayToLocalSeat follows a true answer with TakePlayedCard, which
// removes the card from the deck places.
bool FourPlayerGame::ComputerPlays(int seat) {
  if (seat < 0 || seat > 3 || !computerSeats[seat]) return false;
  return ComputerMove(seat);
}

int FourPlayerGame::TakePlayedCard(int seat) {
  const int card = PlayedCardOf(seat);
  if (seat < 0 || seat > 3 || card == 0) return card;
  for (int i = 0; i < cardsPerHand && i < 12; ++i)
    if (deck[12 * seat + i] == card) {
      // Stops at the first match, because Doppelkopf has two of every card and the second may be
      // in the same hand.
      deck[12 * seat + i] = 0;
      break;
    }
  return card;
}

void FourPlayerGame::StartTrick(bool clear) {
  if (countsStatistics && settings_ != nullptr) RecordTrickStatistics();
  if (clear) ClearTrick();
}

// Plays at most one card per call, so the caller repeats it until it answers true, meaning no seat
// before seat 0 is left to play. With leader 2 that takes one call each for seats 2 and 3 and a
// third that answers true. Seats after seat 0 are not played here.
bool FourPlayerGame::PlayToLocalSeat(bool& announced, bool& rollback) {
  announced = rollback = false;
  if (trickClosed) {
    StartTrick(true);
    if (IsServerMode()) return true;
  }
  trickClosed = 0;
  const int leader = TrickLeader();
  if (leader == 0) return true;
  int seat = -1;
  for (int s = leader; s <= 3; ++s)
    if (PlayedCardOf(s) == 0) {
      seat = s;
      break;
    }
  if (seat < 0) return true;
  // Cleared before the move, so what is handed out afterwards belongs to this step alone.
  stepAnnounced_ = stepRollback_ = false;
  if (ComputerPlays(seat)) {
    TakePlayedCard(seat);
    RecordThinkingTime(seat, -1);
  }
  announced = stepAnnounced_;
  rollback = stepRollback_;
  return false;
}

bool FourPlayerGame::ContinueTrick(bool& announced, bool& rollback) {
  stepAnnounced_ = stepRollback_ = false;
  const bool full = ContinueTrickStep();
  announced = stepAnnounced_;
  rollback = stepRollback_;
  return full;
}

// The given seat is set after EndOfTrick, so it replaces whatever leader closing the trick has
// produced.
void FourPlayerGame::CloseTrickWithLeader(int seat) {
  bool scratch = false;
  EndOfTrick(scratch);
  SetTrickLeader(seat);
  lastTrickWinner = static_cast<int16_t>(seat);
}

// A mark of 0 means the clock has not started, so the first call just sets it. With the mark at
// 100 and the time at 130, 30 seconds are added; a clock that went back adds nothing.
void FourPlayerGame::AddElapsedSeconds() {
  const int32_t now = platform::GetSeconds();
  if (clockMark_ != 0 && now > clockMark_) playSeconds += static_cast<uint32_t>(now - clockMark_);
  clockMark_ = now;
}

// Brings the play time up to date first, which is why writing changes the game. Bytes without a
// field, such as 134 to 139, are left at zero.
void FourPlayerGame::WriteBlockA(uint8_t* out) {
  AddElapsedSeconds();
  std::memset(out, 0, kBlockABytes);
  std::memcpy(out, savedDeck, 48);
  std::memcpy(out + 48, deck, 48);
  platform::StoreU32(out, 96, playSeconds);
  for (int s = 0; s < 4; ++s) StoreI16(out, 100 + 2 * s, seatKinds[s]);
  StoreI16(out, 108, dealer);
  StoreI16(out, 110, gameSettled);
  StoreI16(out, 112, gamesDealt);
  StoreI16(out, 114, trickClosed);
  StoreI16(out, 116, lastTrickWinner);
  StoreI16(out, 118, lastTrickLeader);
  for (int s = 0; s < 4; ++s) StoreI16(out, 120 + 2 * s, solosPlayed[s]);
  StoreI16(out, 128, bockGames);
  StoreI16(out, 130, noticeGiven);
  StoreI16(out, 132, noticeSeat);
  StoreI16(out, 140, forcedSolo);
  StoreI16(out, 142, poorSeat);
  StoreI16(out, 144, povertyCardCount);
  std::memcpy(out + 146, povertyFlags, 4);
  StoreI16(out, 150, povertyTaker);
  StoreI16(out, 152, throwInSeat);
  StoreI16(out, 154, sauHolder);
  StoreI16(out, 156, supersauHolder);
  StoreI16(out, 158, waitingForPerson);
  StoreI16(out, 160, room);
  StoreI16(out, 162, resultSeat);
}

// Reads the offsets WriteBlockA uses, without range checks. The hand size is not in the block, so
// the game must already be set up with the right one. Seat kinds go into the game alone; the
// brain's seat records are not touched here.
void FourPlayerGame::ReadBlockA(const uint8_t* in) {
  std::memcpy(savedDeck, in, 48);
  std::memcpy(deck, in + 48, 48);
  playSeconds = platform::LoadU32(in, 96);
  for (int s = 0; s < 4; ++s) seatKinds[s] = LoadI16(in, 100 + 2 * s);
  dealer = LoadI16(in, 108);
  gameSettled = LoadI16(in, 110);
  gamesDealt = LoadI16(in, 112);
  trickClosed = LoadI16(in, 114);
  lastTrickWinner = LoadI16(in, 116);
  lastTrickLeader = LoadI16(in, 118);
  for (int s = 0; s < 4; ++s) solosPlayed[s] = LoadI16(in, 120 + 2 * s);
  bockGames = LoadI16(in, 128);
  noticeGiven = LoadI16(in, 130);
  noticeSeat = LoadI16(in, 132);
  forcedSolo = LoadI16(in, 140);
  poorSeat = LoadI16(in, 142);
  povertyCardCount = LoadI16(in, 144);
  std::memcpy(povertyFlags, in + 146, 4);
  povertyTaker = LoadI16(in, 150);
  throwInSeat = LoadI16(in, 152);
  sauHolder = LoadI16(in, 154);
  supersauHolder = LoadI16(in, 156);
  waitingForPerson = LoadI16(in, 158);
  room = LoadI16(in, 160);
  resultSeat = LoadI16(in, 162);
}

}  // namespace doppelkopf
