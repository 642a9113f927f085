// Scoring of a finished Skat deal: card points, Schneider and Schwarz, the
// game value with the overbid rule, the fixed Null values, Ramsch, Kontra,
// Re and runs of doubling games; the booking into the score sheet with its
// exact undo; the player's statistics; the adaptive styles; the stakes.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/internal_fault.h"
#include "game/score_sheet.h"
#include "game/skat_game.h"
#include "platform/core/byte_record.h"
#include "platform/core/memory.h"
#include "platform/core/preferences.h"
#include "skat_player/bid_values.h"
#include "skat_player/game_value.h"
#include "skat_player/situation_primitives.h"

namespace game {
namespace sp = skat_player;

// ------------------------------------------------------------------ sheet accessors

namespace sheet {
namespace {
// Rows follow the head without gaps, so row 0 begins at kHeadSize. The index is not checked here;
// callers derive it from RowCount.
size_t RowOffset(int index) { return static_cast<size_t>(kHeadSize + kRowSize * index); }
}  // namespace

int32_t RowCount(const uint8_t* b) { return platform::LoadI32(b, kRows); }
// Totals and ratings are 32-bit fields, four bytes per seat; the won and lost counters are 16-bit,
// two bytes per seat. The seat must be 0 to 2, since a larger one would land in a neighbouring
// field.
int32_t Total(const uint8_t* b, int seat) { return platform::LoadI32(b, static_cast<size_t>(kTotals + 4 * seat)); }
int16_t Won(const uint8_t* b, int seat) { return platform::LoadI16(b, static_cast<size_t>(kWon + 2 * seat)); }
int16_t Lost(const uint8_t* b, int seat) { return platform::LoadI16(b, static_cast<size_t>(kLost + 2 * seat)); }
int32_t Rating(const uint8_t* b, int seat) { return platform::LoadI32(b, static_cast<size_t>(kRatings + 4 * seat)); }
void SetRowCount(uint8_t* b, int32_t n) { platform::StoreI32(b, kRows, n); }
void AddTotal(uint8_t* b, int seat, int32_t d) {
  platform::StoreI32(b, static_cast<size_t>(kTotals + 4 * seat), Total(b, seat) + d);
}
void AddWon(uint8_t* b, int seat, int16_t d) {
  platform::StoreI16(b, static_cast<size_t>(kWon + 2 * seat), static_cast<int16_t>(Won(b, seat) + d));
}
void AddLost(uint8_t* b, int seat, int16_t d) {
  platform::StoreI16(b, static_cast<size_t>(kLost + 2 * seat), static_cast<int16_t>(Lost(b, seat) + d));
}
void AddRating(uint8_t* b, int seat, int32_t d) {
  platform::StoreI32(b, static_cast<size_t>(kRatings + 4 * seat), Rating(b, seat) + d);
}

// Unpacks one row by fixed byte offsets: mask at 0, kinds at 2 to 4, styles at 5 to 7, values at
// 8, 10 and 12, then won, seat, dealer and flags from 14 to 21. WriteRow uses the same offsets, so
// a change to one must be made in the other, and sheets already saved would no longer match.
ScoreRow ReadRow(const uint8_t* b, int index) {
  const size_t o = RowOffset(index);
  ScoreRow r;
  r.gameMask = platform::LoadI16(b, o);
  for (size_t s = 0; s < 3; ++s) {
    r.kinds[s] = b[o + 2 + s];
    r.styles[s] = b[o + 5 + s];
    r.values[s] = platform::LoadI16(b, o + 8 + 2 * s);
  }
  r.won = platform::LoadI16(b, o + 14);
  r.seat = platform::LoadI16(b, o + 16);
  r.dealer = platform::LoadI16(b, o + 18);
  r.flags = platform::LoadI16(b, o + 20);
  return r;
}

void WriteRow(uint8_t* b, int index, const ScoreRow& r) {
  const size_t o = RowOffset(index);
  platform::StoreI16(b, o, r.gameMask);
  for (size_t s = 0; s < 3; ++s) {
    b[o + 2 + s] = r.kinds[s];
    b[o + 5 + s] = r.styles[s];
    platform::StoreI16(b, o + 8 + 2 * s, r.values[s]);
  }
  platform::StoreI16(b, o + 14, r.won);
  platform::StoreI16(b, o + 16, r.seat);
  platform::StoreI16(b, o + 18, r.dealer);
  platform::StoreI16(b, o + 20, r.flags);
}

}  // namespace sheet

// Both pointers address a row, not a sheet. Stepping back by kHeadSize makes row 0 of the imagined
// sheet fall exactly on the pointer. The source is read completely before anything is written, so
// overlapping rows copy correctly.
void ScoreRowAssign(uint8_t* destination, const uint8_t* source) {
  if (destination == nullptr || source == nullptr || destination == source) return;
  sheet::WriteRow(destination - sheet::kHeadSize, 0, sheet::ReadRow(source - sheet::kHeadSize, 0));
}

namespace {

constexpr int kSeriesBierlachs = 2;

namespace stat {
constexpr int kGames = 2596;
constexpr int kGamesWon = 2600;
constexpr int kAsDeclarer = 2604;
constexpr int kWonAsDeclarer = 2608;
// Each series block begins with a counter of series played, followed by one counter per place.
// Normal and cup have three places, so the normal block covers 2636 to 2648 and the cup block
// starts at 2652.
constexpr int kSeriesNormal = 2636;
constexpr int kSeriesCup = 2652;
constexpr int kSeriesLeague = 2668;
}  // namespace stat

int OtherA(int seat) { return NextSeat(seat); }
int OtherB(int seat) { return NextSeat(NextSeat(seat)); }

// The mask keeps the index inside the table whatever the variant holds; 5, for instance, reads
// entry 1 and gives 35.
int NullValue(int variant) {
  static constexpr int kValues[4] = {23, 35, 46, 59};
  return kValues[variant & 3];
}

}  // namespace

// ------------------------------------------------------------------ the declarer's game value

void SkatGame::ComputeDeclarerGameValue() {
  // Works on the declarer's cards and flags in sit.work, which the caller must have loaded. In
  // these games index 0 of points and tookTrick is the declarer's side and index 1 the opponents'.
  // The results go to work.bidLimit (packed value), work.multiplier (level) and argFlag (won),
  // where GameValueOrOverbid picks them up.
  if (!situation_) return;
  sp::SkatSituation& sit = *situation_;
  sp::GameValueRules rules;
  rules.grandOuvertBase = SettingOr(pref::kGrandOuvertBase, 36);
  rules.grandCounts24 = sit.grandCounts24 != 0;
  const int d = sp::SkatSituation::ValidSeat(sit.declarer);
  sp::GameValueSeat seat = sp::WorkAsGameValueSeat(sit, seatKind_[static_cast<size_t>(d)]);
  int level = 0, matadors = 0;
  const int value = sp::SeatGameValue(seat, level, matadors, false, rules);
  // A game without a level has no base value (and no division by zero).
  const int base = level > 0 ? value / level : 0;
  const uint8_t flags = sit.work.gameFlags;
  const bool schneiderAnnounced = (flags & kFlagSchneider) != 0;
  const bool schwarzAnnounced = (flags & kFlagSchwarz) != 0;
  // Points the declarer needs to make the opponents Schneider: 91 if the setting is 1, otherwise
  // 90.
  const int mark = SettingOr(pref::kSchneiderLimit, 0) == 1 ? 91 : 90;
  const int p = sit.points[0];
  bool won = true;
  // A declarer who is Schneider or Schwarz adds those steps, unless they
  // are already in the level through the announcement: an announced
  // Schneider counts its Schneider step once, whoever ends up Schneider.
  if (sit.tookTrick[0] == 0) {
    // Without a trick the declarer is both Schneider and Schwarz, so up to two steps are added.
    // This test comes before the point tests because 0 points would otherwise count as Schneider
    // alone.
    level += (schneiderAnnounced ? 0 : 1) + (schwarzAnnounced ? 0 : 1);
    won = false;
  } else if (p <= 30) {
    if (!schneiderAnnounced) ++level;
    won = false;
  } else if (p <= 60) {
    won = false;
  } else {
    if (p >= mark && !schneiderAnnounced) ++level;
    if (sit.tookTrick[1] == 0 && !schwarzAnnounced) ++level;
  }
  // An announcement is a condition for winning: with Schneider announced, 85 points lose although
  // they are more than 60.
  if (won && ((schwarzAnnounced && sit.tookTrick[1] != 0) || (schneiderAnnounced && p < mark))) won = false;
  sit.work.bidLimit = bridge::PackBidValue(base * level);
  // The level is stored in one byte, hence the clamp; the value above is computed from the
  // unclamped level.
  sit.work.multiplier = static_cast<uint8_t>(std::clamp(level, 0, 255));
  sit.argFlag = won ? 1 : 0;
}

// Loads the declarer's ten dealt cards and the dealt skat into the work copy
// (situation order, sorted and counted), keeping its game.
static void LoadDealtCards(SkatGame& game, sp::SkatSituation& sit) {
  // The saved deck holds ten cards per seat in seat order and the skat at 30 and 31, so seat 2
  // owns entries 20 to 29. Copying the seat first brings its game flags along; the cards are then
  // replaced by the dealt ones. Sorting and counting must follow the loading because they work on
  // these cards.
  const int d = sp::SkatSituation::ValidSeat(sit.declarer);
  sit.work = sit.Seat(d);
  const auto& dealt = game.savedDeck();
  for (int i = 0; i < 10; ++i) sit.work.HandCard(i) = SkatGame::CardToSituationOrder(dealt[static_cast<size_t>(10 * d + i)]);
  sit.work.cards[0] = SkatGame::CardToSituationOrder(dealt[30]);
  sit.work.cards[1] = SkatGame::CardToSituationOrder(dealt[31]);
  sp::SortWorkHand(sit);
  sp::CountSuitsAcesTens(sit);
  sp::CountJacks(sit);
  if (sit.work.trumpSuit <= 3 && (sit.work.gameFlags & kFlagSuit)) sp::MarkTrumpAceTen(sit);
}

// Recomputes matadors from the dealt cards, then lets ComputeDeclarerGameValue set value, level
// and result. With keepFlags, points and the reached flags stay as they are. With givenUp, the
// value is taken from substitute points, and the real ones are put back afterwards.
void SkatGame::CountPoints(bool givenUp, bool keepFlags) {
  if (!situation_) return;
  sp::SkatSituation& sit = *situation_;
  const uint8_t savedKind = sit.kind;
  LoadDealtCards(*this, sit);
  // The substitution lasts just for the ComputeSeatGameValue call; the real kind is restored
  // straight after it.
  sit.kind = savedKind == kKindNull ? static_cast<uint8_t>(kKindGrand) : savedKind;  // the dealt cards are in situation order
  sp::GameValueRules rules;
  rules.grandOuvertBase = SettingOr(pref::kGrandOuvertBase, 36);
  sp::ComputeSeatGameValue(sit, rules, seatKind_[static_cast<size_t>(sp::SkatSituation::ValidSeat(sit.declarer))], false);
  sit.kind = savedKind;
  sit.withTopJack = (sit.work.jackMask & 8) != 0 ? 8 : 0;
  // The count is lowered by one but not below zero. The lowered number is kept in a local and
  // written back after ComputeDeclarerGameValue, so that it is what the situation holds on return.
  if (sit.matadors > 0) --sit.matadors;
  const uint8_t matadors = sit.matadors;
  const uint8_t points = sit.points[0];
  const uint8_t took = sit.tookTrick[0];
  const int mark = SettingOr(pref::kSchneiderLimit, 0) == 1 ? 91 : 90;
  if (!givenUp) {
    if (!keepFlags) {
      // In a hand game the skat may not be in the point sums yet. The declarer receives what is
      // missing from 120: with 70 against 40 the sum is 110, and the declarer's points become 120
      // - 40 = 80.
      if (sit.points[0] + sit.points[1] + sit.points[2] < 120 && sit.handCode == kHandCodeHand) {
        const int third = sit.kind == kKindRamsch ? sit.points[2] : 0;
        sit.points[0] = static_cast<uint8_t>(std::max(0, 120 - sit.points[1] - third));
        // Marks the declarer as having a trick, so that the test for a trickless declarer in
        // ComputeDeclarerGameValue does not apply.
        if (sit.work.gameFlags & (kFlagSchwarz | kFlagOuvert)) sit.tookTrick[0] = 1;
      }
      // The flag covers both directions: the declarer is Schneider with 30 or fewer, the opponents
      // are once the declarer reaches the mark. The Schwarz flag below is symmetrical in the same
      // way.
      sit.schneiderReached = (sit.points[0] <= 30 || sit.points[0] >= mark) ? 1 : 0;
      sit.schwarzReached = (sit.tookTrick[0] == 0 || sit.tookTrick[1] == 0) ? 1 : 0;
    }
    ComputeDeclarerGameValue();
    sit.matadors = matadors;
    return;
  }
  sit.schneiderReached = 0;
  sit.schwarzReached = 0;
  // For a game given up, 59 stands for lost and 62 for won. Both lie between the Schneider limits,
  // so the points add no step to the level, and the forced trick prevents the Schwarz step against
  // the declarer.
  sit.points[0] = static_cast<uint8_t>(sit.points[0] < 61 ? 59 : 62);
  sit.tookTrick[0] = 1;
  ComputeDeclarerGameValue();
  sit.matadors = matadors;
  // The substitutes served the valuation alone; later steps such as the doubling triggers in
  // ScoreGame read the real points.
  sit.points[0] = points;
  sit.tookTrick[0] = took;
}

int SkatGame::DeclarerGameValue() { return situation_ ? UnpackBidValue(situation_->work.bidLimit) : 0; }

// Relies on the value, level and result left by ComputeDeclarerGameValue, so CountPoints has to
// run first. Losses are booked at twice the value; BookScore then applies the hand rule and the
// doublings.
void SkatGame::GameValueOrOverbid() {
  if (!situation_) return;
  sp::SkatSituation& sit = *situation_;
  const int d = sit.declarer;
  const int v = DeclarerGameValue();
  const int level = sit.work.multiplier;
  const bool won = sit.argFlag != 0;
  if (v < currentBid_) {
    // The game is worth less than the bid. It is raised to the bid if it was won, if even twice
    // the value does not exceed the bid, or if it was a hand game. Otherwise it is an ordinary
    // loss: value 48, bid 50 and lost in play books -96.
    if (won || 2 * v <= currentBid_ || (gameMask_ & kMaskHand) != 0) {
      const int base = level > 0 ? v / level : 0;
      if (base <= 0) {
        // Without a base value the game cannot be raised: it loses the bid.
        BookScore(d, -2 * currentBid_, 0);
        return;
      }
      // Finds the smallest number of extra base steps that reaches the bid. With value 48, base 24
      // and bid 80, one step gives 72 and two give 96, so -192 is booked and overbidSteps_ is 2.
      // The check for a positive base above is what guarantees that the loop ends.
      int k = 1;
      while (v + k * base < currentBid_) ++k;
      overbidSteps_ = static_cast<int16_t>(k);
      BookScore(d, -2 * (v + k * base), 0);
    } else {
      BookScore(d, -2 * v, 0);
    }
  } else if (won) {
    BookScore(d, v, 0);
  } else if ((gameMask_ & kMaskGrand) && (gameMask_ & kMaskOuvert)) {
    // A lost Grand Ouvert is charged from the base setting times the level, not from the computed
    // value.
    BookScore(d, -2 * SettingOr(pref::kGrandOuvertBase, 36) * level, 0);
  } else {
    BookScore(d, -2 * v, 0);
  }
}

// ------------------------------------------------------------------ a finished deal

void SkatGame::ScoreGame(bool givenUp, bool byClaim) {
  // Values and books one finished deal, then updates what depends on the booking: the doubling run
  // first, the adaptive styles last. A deal played out is valued by its kind. One given up is
  // valued as a lost game if a game had been announced or claimed, otherwise by the cheapest game
  // that covers the bid.
  if (!situation_) return;
  sp::SkatSituation& sit = *situation_;
  if (settings_ != nullptr) SetSettingI16(*settings_, pref::kGamesPlayed, static_cast<int16_t>(SettingI16(*settings_, pref::kGamesPlayed) + 1));
  if (sit.kind != kKindRamsch) sit.work = sit.Seat(sp::SkatSituation::ValidSeat(sit.declarer));
  if (summaryValid_ != 0) {
    sit.work.gameFlags = static_cast<uint8_t>(summaryFlags_);
    sit.work.nullVariant = static_cast<uint8_t>(summaryNullVariant_);
  }
  lastTrick_ = {0, 0, 0};
  const int d = sit.declarer;

  if (!givenUp) {
    if (sit.kind == kKindSuit || sit.kind == kKindGrand) {
      CountPoints(false, byClaim);
      GameValueOrOverbid();
    } else if (sit.kind == kKindNull) {
      const int value = NullValue(sit.work.nullVariant);
      // The bid is checked before the tricks: a Null worth 23 at a bid of 24 books -48 even if the
      // declarer took no trick.
      if (value < currentBid_) BookScore(d, -2 * currentBid_, 0);
      else if (sit.tookTrick[0] == 0) BookScore(d, value, 0);
      else BookScore(d, -2 * value, 0);
    } else if (sit.kind == kKindRamsch) {
      // In Ramsch the points and tricks are indexed by seat, not by declarer and opponents.
      const int p0 = sit.points[0], p1 = sit.points[1], p2 = sit.points[2];
      const std::array<int, 3> p{p0, p1, p2};
      const bool zeroPointTrick = SettingOr(pref::kRamschJungfrau, 0) != 0;
      int n = 0;
      // Counts the seats that took something. Depending on the setting, that means having points
      // or having taken any trick; a seat with only a trick worth 0 counts under the second rule
      // alone. Three is the plain case, two doubles the loss, and one means a single seat took
      // everything.
      for (int s = 0; s < 3; ++s) n += zeroPointTrick ? p[static_cast<size_t>(s)] > 0 : sit.tookTrick[static_cast<size_t>(s)] != 0;
      int loser;
      // Picks the seat with the most points. A tie with seat 2 is decided by lastLeader_: with 50,
      // 20 and 50, seat 0 loses if it led last, otherwise seat 2. If seats 0 and 1 tie for the
      // most, seat 1 is taken.
      if (p1 < p0) {
        loser = (p2 < p0 || (p2 == p0 && lastLeader_ == 0)) ? 0 : 2;
      } else {
        loser = (p1 > p2 || (p1 == p2 && lastLeader_ == 1)) ? 1 : 2;
      }
      // Under this setting each seat loses its own points. The loser's booking opens the row and
      // the other two are added to it. A deal in which one seat took everything is left to the
      // other branch, where it wins.
      if (SettingOr(pref::kRamschPointsAsLoss, 0) != 0 && n != 1) {
        sit.declarer = static_cast<uint8_t>(loser);
        const int f = n == 2 ? 2 : 1;
        BookScore(loser, -f * p[static_cast<size_t>(loser)], 0);
        BookScore(OtherA(loser), -f * p[static_cast<size_t>(OtherA(loser))], 1);
        BookScore(OtherB(loser), -f * p[static_cast<size_t>(OtherB(loser))], 1);
        sit.declarer = 255;
      } else {
        // Points not credited to any seat go to the loser: with 50, 40 and 20 the sum is 110, so
        // the loser is charged 60.
        const int v = p[static_cast<size_t>(loser)] + std::max(0, 120 - p0 - p1 - p2);
        sit.declarer = static_cast<uint8_t>(loser);
        if (n <= 1) {
          // One seat took everything, and since it also has the most points, the loser index names
          // it. It is rewarded with 120.
          BookScore(loser, 120, 0);
        } else {
          const int value = n == 2 ? -2 * v : -v;
          BookScore(loser, value, 0);
          for (int other : {OtherA(loser), OtherB(loser)}) {
            // Seats level with the loser are charged the same amount in the same row. The
            // comparison uses the counted points, before the remainder was added.
            if (p[static_cast<size_t>(other)] == p[static_cast<size_t>(loser)]) BookScore(other, value, 1);
          }
        }
      }
    }
  } else if (byClaim || gameAnnounced_ != 0) {
    if (sit.kind == kKindNull) {
      BookScore(d, -2 * NullValue(sit.work.nullVariant), 0);
    } else if (sit.kind == kKindSuit || sit.kind == kKindGrand) {
      CountPoints(true, byClaim);
      GameValueOrOverbid();
    } else {
      BookScore(d, -2 * (120 - sit.points[1] - sit.points[2]), 0);
    }
  } else {
    // Given up before a game was announced. The mask must be set before BookScore, which tests it
    // and passes it on to the row.
    LoadDealtCards(*this, sit);
    if (sit.handCode == kHandCodeHand) gameMask_ = kMaskHand;
    sp::GameValueRules rules;
    rules.grandOuvertBase = SettingOr(pref::kGrandOuvertBase, 36);
    rules.grandCounts24 = sit.grandCounts24 != 0;
    BookScore(d, sp::CheapestGameForBid(sit, rules, currentBid_), 0);
  }

  // The count drops only after booking, so the last game of a run is still doubled. A run started
  // below takes effect from the next deal.
  if (doublingGamesLeft_ > 0) --doublingGamesLeft_;

  // A new run of doubling games.
  const int32_t triggers = settings_ != nullptr ? SettingI32(*settings_, pref::kBockTriggers) : 0;
  // Each bit of the setting enables one trigger. The booked value they test already includes
  // Kontra, Re and doubling, so a Grand worth 72 passes the 119 limit when Kontra was given. The
  // last two triggers apply to Null as well.
  if (triggers != 0 && sit.kind != kKindRamsch) {
    const bool notNull = sit.kind != kKindNull;
    const int p = sit.points[0];
    const bool grand = (gameMask_ & kMaskGrand) != 0;
    bool start = false;
    start |= (triggers & 0x02) && notNull && grand && lastBookedValue_ > 119;
    start |= (triggers & 0x04) && notNull && p == 60;
    start |= (triggers & 0x08) && notNull && lastBookedValue_ >= 0 && grand && (gameMask_ & kMaskHand);
    start |= (triggers & 0x40) && notNull && p <= 30;
    start |= (triggers & 0x80) && notNull && p >= 90;
    start |= (triggers & 0x100) && notNull && lastBookedValue_ < 0 && kontra_ != 0;
    start |= (triggers & 0x10) && kontra_ != 0 && lastBookedValue_ >= 0;
    start |= (triggers & 0x20) && kontra_ != 0 && re_ != 0;
    // The count is replaced, not extended: a trigger with two games left and a setting of 3 leaves
    // three, not five.
    if (start) doublingGamesLeft_ = SettingOr(pref::kBockGames, 3);
  }

  // Adaptive styles.
  const uint8_t* block = scoreSheet_;
  for (int s = 0; s < 3; ++s) {
    const int kind = seatKind_[static_cast<size_t>(s)];
    if ((kind == 6 || kind == 7) && block != nullptr) {
      // Compares the seat's total with the average of the other two, this deal included. Totals of
      // 100, 40 and 20 give a lead of 70 and style 2; one point more would give style 1.
      const int w = sheet::Total(block, s) - (sheet::Total(block, OtherA(s)) + sheet::Total(block, OtherB(s))) / 2;
      int style;
      if (w > 250) style = 2;
      else if (w >= 71) style = 1;
      else if (w >= -119) style = 2;
      else if (w >= -249) style = 3;
      else style = 1;
      seatStyle_[static_cast<size_t>(s)] = static_cast<int16_t>(style);
    } else if (kind == 1) {
      seatStyle_[static_cast<size_t>(s)] = static_cast<int16_t>(doublingGamesLeft_ > 0 ? 2 : 1);
    }
  }
}

// Applies the multipliers, then books. The hand rule halves a loss before the doublings: -96
// becomes -48, and with Kontra -96 again. Callers pass losses already doubled.
void SkatGame::BookScore(int seat, int value, int addToRow) {
  if (value < 0 && (gameMask_ & kMaskHandTest) != 0 && SettingOr(pref::kHandLostDouble, 0) == 0) value /= 2;
  if (kontra_ != 0) value *= 2;
  if (re_ != 0) value *= 2;
  if (doublingGamesLeft_ > 0) value *= 2;
  // Additional seats of the same row are skipped, so a Ramsch deal enters the statistics once.
  if (addToRow == 0) RecordGameStatistics(seat, value);
  lastBookedValue_ = static_cast<int16_t>(value);
  AddScoreRow(seat, value, addToRow);
}

void SkatGame::BookPassedGame() {
  // The mask is stored in the row. Outside Bierlachs, AddScoreRow and RemoveLastRow recognise a
  // passed deal by it and leave the won and lost counters and the rating bonuses alone.
  gameMask_ = static_cast<int16_t>(kMaskAllPassed);
  BookScore(0, 0, 0);
}

// Books a value that is already final: unlike BookScore it applies neither the hand rule nor
// Kontra, Re or doubling.
void SkatGame::BookResult(int seat, int value) {
  resultDelivered_ = 1;
  RecordGameStatistics(seat, value);
  AddScoreRow(seat, value, 0);
  if (value < 0 && situation_ && situation_->kind == kKindNone) {
    sp::SkatSituation& sit = *situation_;
    LoadDealtCards(*this, sit);
    if (sit.handCode == kHandCodeHand) gameMask_ = kMaskHand;
    sp::GameValueRules rules;
    rules.grandOuvertBase = SettingOr(pref::kGrandOuvertBase, 36);
    rules.grandCounts24 = sit.grandCounts24 != 0;
    // The returned value is not used, because the result has been booked above.
    sp::CheapestGameForBid(sit, rules, currentBid_);
  }
}

void SkatGame::RecordGameStatistics(int seat, int value) {
  if (countsStatistics_ == 0 || settings_ == nullptr || SettingI16(*settings_, pref::kStatisticsOn) == 0) return;
  auto add = [this](int offset, int v) { SetSettingI32(*settings_, offset, platform::SaturatingAdd(SettingI32(*settings_, offset), v)); };
  add(stat::kGames, 1);
  // Everything is counted from the view of seat 0. As an opponent it is credited with half the
  // declarer's value, sign reversed: a declarer's -96 adds 48, a win of 48 subtracts 24.
  add(pref::kOwnPointsBalance, seat == 0 ? value : -(value / 2));
  if (seat == 0) {
    add(stat::kAsDeclarer, 1);
    if (value >= 0) {
      add(stat::kWonAsDeclarer, 1);
      add(stat::kGamesWon, 1);
    }
  } else if (value < 0) {
    add(stat::kGamesWon, 1);
  }
}

// ------------------------------------------------------------------ the score sheet

void SkatGame::AddScoreRow(int seat, int value, int addToRow) {
  if (scoreSheet_ == nullptr || seat < 0 || seat > 2) return;
  const int n = sheet::RowCount(scoreSheet_);
  sheet::ScoreRow row;
  const bool newRow = addToRow == 0 || appendRows_ == 0 || n == 0;
  if (newRow) {
    // Keep the head as it was, so that taking this row off again is exact.
    std::memcpy(headBeforeLastRow_.data(), scoreSheet_, headBeforeLastRow_.size());
    // Records the row count for which the saved head is the right one to restore. RemoveLastRow
    // uses the copy only if the count still matches.
    rowsAtHeadSnapshot_ = n + (appendRows_ != 0 ? 1 : 0);
    row.values[static_cast<size_t>(seat)] = static_cast<int16_t>(value);
    for (size_t s = 0; s < 3; ++s) {
      row.kinds[s] = seatKind_[s];
      row.styles[s] = static_cast<uint8_t>(seatStyle_[s]);
    }
    row.won = value > 0 ? 1 : 0;
    row.gameMask = gameMask_;
    row.seat = static_cast<int16_t>(seat);
    row.dealer = dealer_;
    if (kontra_ != 0) row.flags = kontraSeat_ == 1 ? sheet::kFlagKontraSeat1 : kontraSeat_ == 2 ? sheet::kFlagKontraSeat2 : sheet::kFlagKontraSeat0;
    if (re_ != 0) row.flags |= sheet::kFlagRe;
    if (doublingGamesLeft_ > 0) row.flags |= sheet::kFlagDoubling;
  } else {
    // The stored row is read back so that the seats booked earlier keep their values.
    row = sheet::ReadRow(scoreSheet_, n - 1);
    row.values[static_cast<size_t>(seat)] = static_cast<int16_t>(value);
  }
  int index = n - 1;
  if (appendRows_ != 0 && newRow) {
    const int32_t size = sheet::kEmptySize + sheet::kRowSize * (n + 1);
    platform::Handle grown = platform::SetHandleSize(scoreSheet_, size);
    if (grown != nullptr) {
      // Resizing may hand back a different block, so scoreSheet_ is replaced here and the local
      // pointer b is taken only afterwards.
      scoreSheet_ = grown;
      index = n;
      sheet::SetRowCount(scoreSheet_, n + 1);
    } else {
      index = -1;  // the row is not stored; the booking goes on
      // No row was added, so the saved head must not be restored for the older row that is still
      // the last one.
      rowsAtHeadSnapshot_ = -1;
    }
  }
  uint8_t* b = scoreSheet_;
  const bool bierlachs = settings_ != nullptr && SettingI32(*settings_, pref::kSeriesEnd) == kSeriesBierlachs;
  if (bierlachs) {
    // In Bierlachs a win is charged to the other two and the winner's own value stays 0. A win of
    // 48 writes -48 for each of the others and lowers their ratings by 98.
    if (value > 0) {
      sheet::AddWon(b, seat, 1);
      for (int other : {OtherA(seat), OtherB(seat)}) {
        sheet::AddTotal(b, other, -value);
        sheet::AddRating(b, other, -(value + 50));
        row.values[static_cast<size_t>(other)] = static_cast<int16_t>(-value);
      }
      row.values[static_cast<size_t>(seat)] = 0;
    } else {
      sheet::AddLost(b, seat, 1);
      sheet::AddTotal(b, seat, value);
      sheet::AddRating(b, seat, value - 40);
    }
  } else {
    sheet::AddTotal(b, seat, value);
    sheet::AddRating(b, seat, value);
    // The rating adds 50 for a win; a loss costs 50 and gives each opponent 40. A loss of 96 thus
    // moves the rating by -146. Any change here must be mirrored in RemoveLastRow, which reverses
    // these amounts.
    if (gameMask_ != static_cast<int16_t>(kMaskAllPassed)) {
      if (value > 0) {
        sheet::AddWon(b, seat, 1);
        sheet::AddRating(b, seat, 50);
      } else {
        sheet::AddLost(b, seat, 1);
        sheet::AddRating(b, seat, -50);
        sheet::AddRating(b, OtherA(seat), 40);
        sheet::AddRating(b, OtherB(seat), 40);
      }
    }
  }
  if (appendRows_ != 0 && index >= 0) sheet::WriteRow(b, index, row);
}

void SkatGame::RemoveLastRow() {
  if (scoreSheet_ == nullptr) return;
  uint8_t* b = scoreSheet_;
  const int n = sheet::RowCount(b);
  if (n <= 0) return;
  // The head was copied before the first booking of this row, so restoring it takes back all seats
  // booked in the row at once.
  if (rowsAtHeadSnapshot_ == n) {
    std::memcpy(b, headBeforeLastRow_.data(), headBeforeLastRow_.size());
  } else {
    // No snapshot (a sheet read from a saved game): undo from the row.
    const sheet::ScoreRow row = sheet::ReadRow(b, n - 1);
    const int seat = std::clamp<int>(row.seat, 0, 2);
    const bool bierlachs = settings_ != nullptr && SettingI32(*settings_, pref::kSeriesEnd) == kSeriesBierlachs;
    if (bierlachs) {
      if (row.won != 0) {
        sheet::AddWon(b, seat, -1);
        for (int other : {OtherA(seat), OtherB(seat)}) {
          // The winner's own value is 0 in Bierlachs, so the amount is recovered from the seats
          // that were charged.
          const int value = -row.values[static_cast<size_t>(other)];
          sheet::AddTotal(b, other, value);
          sheet::AddRating(b, other, value + 50);
        }
      } else {
        const int value = row.values[static_cast<size_t>(seat)];
        sheet::AddLost(b, seat, -1);
        sheet::AddTotal(b, seat, -value);
        sheet::AddRating(b, seat, -(value - 40));
      }
    } else {
      // Every seat booked in the row (several in Ramsch), the row's seat first.
      for (int k = 0; k < 3; ++k) {
        const int s = (seat + k) % 3;
        const int value = row.values[static_cast<size_t>(s)];
        // For the other seats 0 means they were not booked. The row's own seat is undone even at
        // 0, since its booking changed the counters.
        if (k > 0 && value == 0) continue;
        sheet::AddTotal(b, s, -value);
        sheet::AddRating(b, s, -value);
        if (row.gameMask == static_cast<int16_t>(kMaskAllPassed)) continue;
        if (value > 0) {
          sheet::AddWon(b, s, -1);
          sheet::AddRating(b, s, -50);
        } else {
          sheet::AddLost(b, s, -1);
          sheet::AddRating(b, s, 50);
          sheet::AddRating(b, OtherA(s), -40);
          sheet::AddRating(b, OtherB(s), -40);
        }
      }
    }
  }
  sheet::SetRowCount(b, n - 1);
  platform::Handle shrunk = platform::SetHandleSize(scoreSheet_, sheet::kEmptySize + sheet::kRowSize * (n - 1));
  // If the block cannot be shrunk, the old one stays in use; the row count already excludes the
  // removed row.
  if (shrunk != nullptr) scoreSheet_ = shrunk;
  std::memset(scoreSheet_ + sheet::kHeadSize + sheet::kRowSize * (n - 1), 0, sheet::kSpareSize);
  // The saved head serves for one removal. Taking off a further row goes through the
  // reconstruction from the row.
  rowsAtHeadSnapshot_ = -1;
}

void RemoveLastScoreRow(SkatGame& game) { game.RemoveLastRow(); }

// Takes over a sheet only if its size matches its row count exactly. The checks and the allocation
// come before any change, so a refused sheet leaves the current one in place. The saved head
// belongs to the old sheet and is dropped.
bool SkatGame::AdoptScoreSheet(const uint8_t* bytes, int32_t size) {
  if (bytes == nullptr || size < sheet::kEmptySize) return false;
  const int32_t n = sheet::RowCount(bytes);
  if (n < 0 || size != sheet::kEmptySize + sheet::kRowSize * n) return false;
  platform::Handle block = scoreSheet_ != nullptr ? platform::SetHandleSize(scoreSheet_, size) : platform::NewHandle(size);
  if (block == nullptr) return false;
  scoreSheet_ = block;
  std::memcpy(scoreSheet_, bytes, static_cast<size_t>(size));
  rowsAtHeadSnapshot_ = -1;
  return true;
}

int SkatGame::LastGameValue() {
  if (scoreSheet_ == nullptr) return 0;
  const int n = sheet::RowCount(scoreSheet_);
  if (n <= 0) return 0;
  const sheet::ScoreRow row = sheet::ReadRow(scoreSheet_, n - 1);
  int16_t value = 0;
  // Takes the first seat with a nonzero value, which need not be the seat the row was booked for.
  for (int16_t v : row.values) {
    if (v != 0) {
      value = v;
      break;
    }
  }
  const bool bierlachs = settings_ != nullptr && SettingI32(*settings_, pref::kSeriesEnd) == kSeriesBierlachs;
  // Rows booked in Bierlachs hold no positive values, because a win is written as a loss of the
  // others. The sign therefore does not tell who won; LastGameWon reads the stored flag instead.
  if (value < 0 && bierlachs && SettingOr(pref::kPlayMode, 1) == 1) value = static_cast<int16_t>(-value);
  return value;
}

bool SkatGame::LastGameWon() {
  if (scoreSheet_ == nullptr) return false;
  const int n = sheet::RowCount(scoreSheet_);
  return n > 0 && sheet::ReadRow(scoreSheet_, n - 1).won != 0;
}

// ------------------------------------------------------------------ money and series

bool SettleSkatStakes(SkatGame& game, int seat, int prize, bool seriesOver) {
  Settings* settings = game.settings();
  if (settings == nullptr || SettingI16(*settings, pref::kRoomsMode) != 2) return true;
  if (!game.IsStakeGame()) {
    const int mode = SettingI16(*settings, pref::kPlayMode);
    if (!seriesOver && !((mode == 2 || mode == 8) && game.resultSeat() != -1)) return true;
    if (seat == 0 && game.resultSeat() == 1) settings->AddCapital(prize);
    return true;
  }
  const uint8_t* b = game.scoreSheet();
  if (b == nullptr || sheet::RowCount(b) <= 0) return settings->CapitalTenths() >= 0;
  const sheet::ScoreRow row = sheet::ReadRow(b, sheet::RowCount(b) - 1);
  const int s = std::clamp<int>(row.seat, 0, 2);
  std::array<int, 3> values{row.values[0], row.values[1], row.values[2]};
  // The row stores bare values, so the 50 and 40 point bonuses that AddScoreRow put into the
  // rating are added again for the settlement.
  if (SettingI32(*settings, pref::kPerformanceRating) != 0 && row.gameMask != static_cast<int16_t>(kMaskAllPassed)) {
    if (row.won != 0) {
      values[static_cast<size_t>(s)] += 50;
    } else {
      values[static_cast<size_t>(s)] -= 50;
      values[static_cast<size_t>(OtherA(s))] += 40;
      values[static_cast<size_t>(OtherB(s))] += 40;
    }
  }
  // The row's seat settles with both others, so it moves twice the difference while each of them
  // moves it once. A loss of 96 at a stake of 1 gives d = -96: the row's seat pays 192 and another
  // seat receives 96. With the rating bonuses the difference would be -146 - 40 = -186.
  const int32_t d = (values[static_cast<size_t>(s)] - values[static_cast<size_t>(OtherA(s))]) *
                    SettingI32(*settings, pref::kStakePerPoint);
  if (d < 0) {
    if (seat != s) settings->AddCapital(-d);
    else settings->SubtractCapital(2 * -d);
  } else {
    if (seat != s) settings->SubtractCapital(d);
    else settings->AddCapital(2 * d);
  }
  return settings->CapitalTenths() >= 0;
}

bool GiveUpSkatGame(SkatGame& game, int seat, int exitKind, int tablePhase, int prize, bool seriesOver) {
  if (tablePhase == 0 || tablePhase == 1 || tablePhase > 8) return true;
  const bool stake = game.IsStakeGame();
  // The deal being left has no row yet: it gets its own row before the
  // stakes are settled on the last one. A row already settled (the previous
  // game's) is never touched or charged again.
  switch (exitKind) {
    case 1:
      // Left during the auction: penalty points, booked as a lost game of seat 0.
      if (stake) game.AddScoreRow(0, -200, 0);
      break;
    case 2:
    case 3:
    case 6:
      // Left during the declaration or the play: seat 0 gives the game up,
      // valued as the table's "Aufgabe" values it.
      if (stake) {
        bool givenUp = true;
        if (exitKind != 2) {
          // Except for kind 2, the rest is claimed for seat 0 first, and the answer decides
          // whether ScoreGame treats the deal as given up. FinishByClaim must come before
          // ScoreGame, which is passed finishedByClaim().
          givenUp = game.ClaimRest(0, 0);
          game.FinishByClaim(0);
        }
        game.ScoreGame(givenUp, game.finishedByClaim());
      }
      break;
    case 4:
    case 5:
    case 10:
      // With stakes these exits end here without any settlement; without stakes they go on to the
      // prize rule.
      if (stake) return true;
      break;
    default:
      return true;
  }
  return SettleSkatStakes(game, seat, prize, seriesOver);
}

void CountSkatStatistic(Settings& settings, int index, int kind) {
  if (kind != 2 || index < 0 || SettingI16(settings, pref::kStatisticsOn) == 0) return;
  constexpr int kLeaguePlaces = 6;  // counters 2672..2692
  SetSettingI32(settings, stat::kSeriesLeague, platform::SaturatingAdd(SettingI32(settings, stat::kSeriesLeague), 1));
  // An index past the sixth place still counts as a series played but has no counter of its own.
  // Index 0 maps to offset 2672 and index 5 to 2692.
  if (index >= kLeaguePlaces) return;
  const int offset = stat::kSeriesLeague + 4 + 4 * index;
  SetSettingI32(settings, offset, platform::SaturatingAdd(SettingI32(settings, offset), 1));
}

void CountResultStatistic(Settings& settings, const int placings[3], int seat, int kind) {
  if (placings == nullptr || SettingI16(settings, pref::kStatisticsOn) == 0) return;
  const int base = kind == 8 ? stat::kSeriesCup : kind == 1 ? stat::kSeriesNormal : stat::kSeriesLeague;
  SetSettingI32(settings, base, platform::SaturatingAdd(SettingI32(settings, base), 1));
  if (seat < 0 || seat > 2) return;
  // The highest placing value is the best place: 2 maps to the first counter, 0 to the third. For
  // kind 1 these are offsets 2640 and 2648. Values outside the range are clamped so that they stay
  // within the block.
  const int place = std::clamp(2 - placings[seat], 0, 2);
  const int offset = base + 4 + 4 * place;
  SetSettingI32(settings, offset, platform::SaturatingAdd(SettingI32(settings, offset), 1));
}

void CountSeriesPlacing(SkatGame& game, const int placings[3], int seat, int kind) {
  Settings* settings = game.settings();
  // Unlike in CountResultStatistic, a seat outside 0 to 2 is rejected before the series counter is
  // raised, so nothing is counted for it.
  if (settings == nullptr || placings == nullptr || seat < 0 || seat > 2) return;
  if (SettingI16(*settings, pref::kStatisticsOn) == 0) return;
  const int place = std::clamp(2 - placings[seat], 0, 2);
  const int base = kind == 8 ? stat::kSeriesCup : kind == 1 ? stat::kSeriesNormal : stat::kSeriesLeague;
  SetSettingI32(*settings, base, platform::SaturatingAdd(SettingI32(*settings, base), 1));
  const int offset = base + 4 + 4 * place;
  SetSettingI32(*settings, offset, platform::SaturatingAdd(SettingI32(*settings, offset), 1));
}

}  // namespace game
