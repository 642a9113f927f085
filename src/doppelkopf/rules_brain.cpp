/*
 * Keeps the party table, passes reservation and poverty questions on to DecisionBrain, and turns a
 * finished deal into a GameScoreRecord. ScoreGame drives the scoring: it settles the parties,
 * credits caught cards, compares both sides' points with their announcements and writes the lines
 * of the side that won. The helpers read partyTable and the record's winners, so both must be set
 * before they run. All lines pass through AddScoreLine, and the total is their sum.
 */
#include "doppelkopf/rules_brain.h"

#include <cstring>

#include "platform/core/rule_records.h"

namespace doppelkopf {

using platform::DoppelkopfRules;
using namespace brain;

namespace {
constexpr Card kKreuzDameCard = kKreuzDame;
}

// The offset is a byte position of a 16-bit value in the rule record. Without a record every rule
// reads as off.
bool DoppelkopfRulesBrain::RuleOn(int offset) const {
  const uint8_t* r = Rules();
  return r != nullptr && platform::LoadI16(r, offset) != 0;
}

int DoppelkopfRulesBrain::TrumpCount(int seat, const GameChoice& game) {
  // IsTrump judges by the current game, so the asked game is set for the count and the old one
  // restored afterwards.
  const GameChoice saved = Game();
  SetGame(game);
  int n = 0;
  for (Card c : seats[seat].hand)
    if (c != 0 && IsTrump(c)) ++n;
  SetGame(saved);
  return n;
}

// Slots 0 and 1 hold Re, the rest the other side in seat order, padded with -1. Seats 1 and 3 give
// 1, 3, 0, 2, -1; a lone seat 2 gives 2, -1, 0, 1, 3.
void DoppelkopfRulesBrain::SetParties(int re1, int re2) {
  partyTable[0] = static_cast<int16_t>(re1);
  partyTable[1] = static_cast<int16_t>(re2);
  int k = 2;
  for (int s = 0; s < 4; ++s) {
    seats[s].partyFlag = static_cast<int16_t>(s == re1 || s == re2 ? 1 : 0);
    if (s != re1 && s != re2 && k < 5) partyTable[k++] = static_cast<int16_t>(s);
  }
  while (k < 5) partyTable[k++] = -1;
}

void DoppelkopfRulesBrain::AddSpecialPoint(int seat, int kind) {
  // The list holds 14 entries; further points are dropped.
  if (specialCount >= 14) return;
  specialEntries[specialCount][0] = static_cast<int16_t>(seat);
  specialEntries[specialCount][1] = static_cast<int16_t>(kind);
  ++specialCount;
}

// ---- reservations ----

void DoppelkopfRulesBrain::ChooseGame(int seat, bool compulsory) {
  if (!ValidSeat(seat)) return;
  // A compulsory solo that rates no solo is made one by AssessHand.
  DecisionBrain::ChooseGame(seat, seats[seat], compulsory ? 1 : 0);
}

bool DoppelkopfRulesBrain::PovertyCheck(int seat) const {
  // The core's method is not const and may write to the brain, so this must not be called on a
  // brain defined as const. The same holds for the two wrappers below.
  return const_cast<DoppelkopfRulesBrain*>(this)->DecisionBrain::PovertyCheck(seat);
}

int DoppelkopfRulesBrain::GivePovertyCards(int seat, uint8_t* cards) const {
  Card given[4] = {};
  const int n = const_cast<DoppelkopfRulesBrain*>(this)->DecisionBrain::GivePovertyCards(seat, given);
  // The buffer needs room for four cards, as the zeros after the last trump are copied too. A null
  // pointer asks for the count alone.
  if (cards) std::memcpy(cards, given, sizeof given);
  return n;
}

bool DoppelkopfRulesBrain::WillTakePoverty(int seat, int count) const {
  return const_cast<DoppelkopfRulesBrain*>(this)->DecisionBrain::WillTakePoverty(seat, count);
}

void DoppelkopfRulesBrain::ExchangePoverty(int poorSeat, int taker, Card* returned) {
  if (!ValidSeat(poorSeat) || !ValidSeat(taker) || poorSeat == taker) return;
  Card before[kHandPlaces];
  // The copy must be taken before the core moves the cards, since the returned ones are found by
  // comparing both hands.
  std::memcpy(before, seats[poorSeat].hand, sizeof before);
  int trumps = 0;
  DecisionBrain::ExchangePoverty(poorSeat, taker, &trumps);
  povertyTrumpsReturned = trumps;
  // The cards given back are those the poor seat holds now and did not
  // hold before (copy by copy).
  if (returned) {
    // Indexed by card value, so IsValidCard has to pass nothing above 32.
    int held[33] = {};
    for (Card c : before)
      if (IsValidCard(c)) ++held[c];
    int n = 0;
    for (Card c : seats[poorSeat].hand) {
      if (!IsValidCard(c)) continue;
      // A copy held before cancels one held now: one copy before and two after report a single
      // returned card. Entries past the last one found are left untouched.
      if (held[c] > 0) --held[c];
      else if (n < 4) returned[n++] = c;
    }
  }
  povertyExchanged = true;
}

// ---- scoring ----

void DoppelkopfRulesBrain::AddScoreLine(void* record, int kind, int value) {
  // The caller must pass a GameScoreRecord; the void pointer carries no check.
  auto& r = *static_cast<GameScoreRecord*>(record);
  // The record holds 20 lines; a further line is dropped rather than
  // written past the record.
  if (r.lineCount < 0 || r.lineCount >= kMaxScoreLines) return;
  r.lines[r.lineCount][0] = static_cast<int16_t>(kind);
  r.lines[r.lineCount][1] = static_cast<int16_t>(value);
  ++r.lineCount;
}

int DoppelkopfRulesBrain::SumLines(const GameScoreRecord& r) const {
  int sum = 0;
  for (int i = 0; i < r.lineCount && i < kMaxScoreLines; ++i) sum += r.lines[i][1];
  return sum;
}

// Compares the parties of winner and player through IsRe, so partyTable must be final. Entries are
// appended on each call, so scoring a deal twice would count them twice unless specialCount is
// reset between.
void DoppelkopfRulesBrain::CreditCaughtSpecialPoints() {
  if (IsSoloGame()) return;
  for (const TrickRecord& t : history) {
    const int w = t.winner;
    bool played = false;
    // A record with four zero cards is a trick that was not played.
    for (int16_t c : t.cards) played = played || c != 0;
    if (!played || !ValidSeat(w)) continue;
    for (int j = 0; j < 4; ++j)
      if (RuleOn(DoppelkopfRules::kKreuzBubeCaught) && t.cards[j] == kKreuzBube && j != w && IsRe(w) != IsRe(j))
        AddSpecialPoint(w, kKreuzBubeCaught);
    for (int j = 0; j < 4; ++j)
      if (RuleOn(DoppelkopfRules::kFuchsCaught) && t.cards[j] == kKaroAs && j != w && IsRe(w) != IsRe(j))
        AddSpecialPoint(w, kFuchsCaught);
  }
}

void DoppelkopfRulesBrain::AddPointLevelLines(GameScoreRecord& r, int p) const {
  auto* self = const_cast<DoppelkopfRulesBrain*>(this);
  // The levels add up. The deck has 240 points, so 151 leaves the others 89; a side with 185 gets
  // the first two lines.
  if (p >= 151) self->AddScoreLine(&r, kLineUnder90, 1);
  if (p >= 181) self->AddScoreLine(&r, kLineUnder60, 1);
  if (p >= 211) self->AddScoreLine(&r, kLineUnder30, 1);
  if (p >= 240) {
    // All 240 points are not enough, since the others may have won a trick worth nothing. Their
    // trick counts decide.
    bool othersTookNone = true;
    for (int s = 0; s < 4; ++s) {
      const bool winner = s == r.winners[0] || s == r.winners[1] || s == r.winners[2];
      if (!winner && tricksWon[s] != 0) othersTookNone = false;
    }
    if (othersTookNone) self->AddScoreLine(&r, kLineSchwarz, 1);
  }
}

void DoppelkopfRulesBrain::AddAgainstAnnouncementLines(GameScoreRecord& r, int opponentsKind, int p) const {
  static constexpr int kLevel[6] = {0, 0, 120, 90, 60, 30};
  auto* self = const_cast<DoppelkopfRulesBrain*>(this);
  // Each level the other side announced and missed adds a line of kind 12 to 15. If it went up to
  // 3 and this side has 100 points, level 2 fails (120) and level 3 counts (90), giving one line.
  for (int i = 2; i <= opponentsKind && i <= 5; ++i)
    if (p >= kLevel[i]) self->AddScoreLine(&r, i + 10, 1);
}

void DoppelkopfRulesBrain::AddSpecialPointBalance(GameScoreRecord& r) const {
  if (IsSoloGame()) return;
  int balance = 0;
  for (int i = 0; i < specialCount && i < 14; ++i) {
    const int s = specialEntries[i][0];
    // Every entry weighs the same whatever its kind: two for the winners and one against give 1.
    // The line is written even at 0.
    balance += (s == r.winners[0] || s == r.winners[1] || s == r.winners[2]) ? 1 : -1;
  }
  const_cast<DoppelkopfRulesBrain*>(this)->AddScoreLine(&r, kLineSpecialPoints, balance);
}

void DoppelkopfRulesBrain::ScoreGame(void* record) {
  auto& r = *static_cast<GameScoreRecord*>(record);
  // Comes first because everything below reads the party table.
  RevealParties();
  const uint32_t kind = Game().kind;
  if (kind == kThrowInFlag || kind == kPovertyFlag) {
    r.lineCount = 0;
    r.clearWinner = 1;
    r.points = 0;
    r.total = 0;
    return;
  }
  // With a gap among the opposing seats the deal is scored as a solo of partyTable[0]: the other
  // three seats become opponents and special points are cleared.
  if (partyTable[2] == -1 || partyTable[3] == -1) {
    soloist = partyTable[0];
    SetParties(partyTable[0], -1);
    SetGame(GameChoice{0, kKindFarbsolo});
    specialCount = 0;
  }
  CreditCaughtSpecialPoints();
  // In a solo partyTable[1] is -1 and adds nothing.
  int rePoints = ValidSeat(partyTable[0]) ? pointsTaken[partyTable[0]] : 0;
  if (ValidSeat(partyTable[1])) rePoints += pointsTaken[partyTable[1]];
  const int re = HighestPartyAnnouncement(true);
  const int ko = HighestPartyAnnouncement(false);
  static constexpr int kTarget[6] = {0, 121, 151, 181, 211, 240};
  // Without an announcement of its own Re needs 121, but 120 is enough once Kontra has announced.
  // An even split therefore goes to Kontra in a silent game.
  int reTarget = re >= 1 && re <= 5 ? kTarget[re] : (ko == -1 ? 121 : 120);
  r.lineCount = 0;
  r.clearWinner = 1;
  const bool solo = IsSoloGame();
  int own = -1, opponents = -1, points = 0;
  bool reWins = false, kontraWins = false;
  if (rePoints >= reTarget) {
    reWins = true;
  } else {
    int koTarget = 120;
    if (ko == 0) koTarget = re == -1 ? 121 : 120;
    else if (ko >= 2 && ko <= 5) koTarget = kTarget[ko];
    // Once Re misses its target, Kontra wins unless it broke a higher announcement. With ko at 2
    // and 145 points it misses 151, and Re wins with its 95 if re is at most 1. Otherwise neither
    // side wins.
    if (240 - rePoints >= koTarget || ko <= 0) kontraWins = true;
    else if (re <= 1) reWins = true;
  }
  if (reWins) {
    r.winners[0] = partyTable[0];
    r.winners[1] = partyTable[1];
    r.winners[2] = -1;
    AddScoreLine(&r, kLineWon, 1);
    if (re >= 1) AddScoreLine(&r, kLineReAnnounced, 2);
    if (ko >= 0) AddScoreLine(&r, kLineKontraAnnounced, 2);
    own = re, opponents = ko, points = rePoints;
  } else if (kontraWins) {
    r.winners[0] = partyTable[2];
    r.winners[1] = partyTable[3];
    r.winners[2] = partyTable[4];
    AddScoreLine(&r, kLineWon, 1);
    if (!solo) AddScoreLine(&r, kLineAgainstKreuzDamen, 1);
    if (ko >= 0) AddScoreLine(&r, kLineKontraAnnounced, 2);
    if (re >= 1) AddScoreLine(&r, kLineReAnnounced, 2);
    own = ko, opponents = re, points = 240 - rePoints;
  }
  if (reWins || kontraWins) {
    AddPointLevelLines(r, points);
    // Announcement 2 maps to line kind 8, so an announcement of 4 adds kinds 8, 9 and 10. The
    // lower levels count with it, and both sides' announcements go to the winner.
    for (int i = 2; i <= own; ++i) AddScoreLine(&r, i + 6, 1);
    for (int i = 2; i <= opponents; ++i) AddScoreLine(&r, i + 6, 1);
    AddAgainstAnnouncementLines(r, opponents, points);
    AddSpecialPointBalance(r);
    r.points = static_cast<int16_t>(points);
    r.total = static_cast<int16_t>(SumLines(r));
    return;
  }
  // Neither side reached its announcements: the side with the larger line
  // total is shown, Kontra on a tie.
  r.clearWinner = 0;
  auto side = [&](bool reSide) {
    GameScoreRecord x;
    x.clearWinner = 0;
    // The winners are set before the lines are added, because the Schwarz and special-point
    // helpers look them up to tell the sides apart.
    if (reSide) x.winners[0] = partyTable[0], x.winners[1] = partyTable[1], x.winners[2] = -1;
    else x.winners[0] = partyTable[2], x.winners[1] = partyTable[3], x.winners[2] = partyTable[4];
    const int p = reSide ? rePoints : 240 - rePoints;
    AddScoreLine(&x, kLineWon, 1);
    if (re >= 1) AddScoreLine(&x, kLineReAnnounced, 2);
    if (ko >= 0) AddScoreLine(&x, kLineKontraAnnounced, 2);
    AddPointLevelLines(x, p);
    if (solo) {
      for (int i = 2; i <= re; ++i) AddScoreLine(&x, i + 6, 1);
      for (int i = 2; i <= ko; ++i) AddScoreLine(&x, i + 6, 1);
    }
    AddAgainstAnnouncementLines(x, reSide ? ko : re, p);
    AddSpecialPointBalance(x);
    x.points = static_cast<int16_t>(p);
    x.total = static_cast<int16_t>(SumLines(x));
    return x;
  };
  const GameScoreRecord a = side(true), b = side(false);
  const GameScoreRecord& chosen = SumLines(a) > SumLines(b) ? a : b;
  // Here the winners name the side shown, not a victor, as clearWinner stays 0.
  r.lineCount = chosen.lineCount;
  for (int i = 0; i < 3; ++i) r.winners[i] = chosen.winners[i];
  for (int i = 0; i < kMaxScoreLines; ++i) r.lines[i][0] = chosen.lines[i][0], r.lines[i][1] = chosen.lines[i][1];
  r.points = chosen.points;
  r.total = chosen.total;
}

}  // namespace doppelkopf
