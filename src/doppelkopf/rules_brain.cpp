#include "doppelkopf/rules_brain.h"

#include "platform/core/rule_records.h"

namespace doppelkopf {

using platform::DoppelkopfRules;
using namespace brain;

namespace {
constexpr Card kKreuzDameCard = kKreuzDame;
}

bool DoppelkopfRulesBrain::RuleOn(int offset) const {
  const uint8_t* r = Rules();
  return r != nullptr && platform::LoadI16(r, offset) != 0;
}

int DoppelkopfRulesBrain::TrumpCount(int seat, const GameChoice& game) {
  const GameChoice saved = Game();
  SetGame(game);
  int n = 0;
  for (Card c : seats[seat].hand)
    if (c != 0 && IsTrump(c)) ++n;
  SetGame(saved);
  return n;
}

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
  if (specialCount >= 14) return;
  specialEntries[specialCount][0] = static_cast<int16_t>(seat);
  specialEntries[specialCount][1] = static_cast<int16_t>(kind);
  ++specialCount;
}

// ---- stand-in reservations ----

void DoppelkopfRulesBrain::ChooseGame(int seat, bool compulsory) {
  if (!ValidSeat(seat)) return;
  SeatRecord& r = seats[seat];
  int damen = 0, buben = 0, kreuzDamen = 0;
  for (Card c : r.hand) {
    if (c == 0) continue;
    damen += Position(c) == kPosDame;
    buben += Position(c) == kPosBube;
    kreuzDamen += c == kKreuzDameCard;
  }
  if (compulsory) {
    // The suit with most cards becomes trump of a Farbsolo.
    int best = 3, bestCount = -1;
    for (int s = 0; s < 4; ++s) {
      int n = 0;
      for (Card c : r.hand)
        if (c != 0 && RawSuit(c) == s && Position(c) != kPosDame && Position(c) != kPosBube) ++n;
      if (n > bestCount) best = s, bestCount = n;
    }
    r.choice = GameChoice{best, kKindFarbsolo | kCompulsoryMark};
    return;
  }
  if (damen + buben >= 7) {
    r.choice = GameChoice{4, kKindDameBubenSolo};
    return;
  }
  if (kreuzDamen == 2) {
    r.choice = GameChoice{0, kKindHochzeit};
    return;
  }
  if (PovertyCheck(seat)) {
    r.choice = GameChoice{0, kKindNormal | kPovertyFlag};
    return;
  }
  if (RuleOn(DoppelkopfRules::kThrowInRule)) {
    int nines = 0, kings = 0;
    for (Card c : r.hand) {
      if (c == 0) continue;
      nines += Position(c) == kPos9;
      kings += Position(c) == kPosKoenig;
    }
    const uint8_t* rules = Rules();
    const int needNines = platform::LoadI16(rules, DoppelkopfRules::kThrowInNines);
    const int needKings = platform::LoadI16(rules, DoppelkopfRules::kThrowInKings);
    if ((needNines > 0 && nines >= needNines) || (needKings > 0 && kings >= needKings)) {
      r.choice = GameChoice{0, kThrowInFlag};
      return;
    }
  }
  r.choice = GameChoice{0, kKindNormal};
}

bool DoppelkopfRulesBrain::PovertyCheck(int seat) const {
  if (!ValidSeat(seat) || !RuleOn(DoppelkopfRules::kPovertyRule)) return false;
  const uint8_t* rules = Rules();
  int limit = platform::LoadI16(rules, DoppelkopfRules::kPovertyTrumpLimit);
  if (limit <= 0) limit = 3;
  auto* self = const_cast<DoppelkopfRulesBrain*>(this);
  return self->TrumpCount(seat, GameChoice{0, kKindNormal}) <= limit;
}

int DoppelkopfRulesBrain::GivePovertyCards(int seat, uint8_t* flags) const {
  auto* self = const_cast<DoppelkopfRulesBrain*>(this);
  const int n = self->TrumpCount(seat, GameChoice{0, kKindNormal});
  if (flags) flags[seat] = 1;
  return n < 3 ? 3 : n;
}

bool DoppelkopfRulesBrain::WillTakePoverty(int seat, int count) const {
  auto* self = const_cast<DoppelkopfRulesBrain*>(this);
  return ValidSeat(seat) && self->TrumpCount(seat, GameChoice{0, kKindNormal}) >= 7;
}

void DoppelkopfRulesBrain::ExchangePoverty(int poorSeat, int taker, Card* returned) {
  if (!ValidSeat(poorSeat) || !ValidSeat(taker) || poorSeat == taker) return;
  const GameChoice saved = Game();
  SetGame(GameChoice{0, kKindNormal});
  Card* poor = seats[poorSeat].hand;
  Card* rich = seats[taker].hand;
  // The poor seat hands over its trumps, topped up with its lowest plain
  // cards to three; the taker gives back as many of its lowest plain cards
  // (trumps when it has no plain card left).
  int given = 0;
  Card moved[kHandPlaces] = {};
  for (int i = 0; i < kHandPlaces; ++i)
    if (poor[i] != 0 && IsTrump(poor[i])) moved[given++] = poor[i], poor[i] = 0;
  for (int i = kHandPlaces - 1; i >= 0 && given < 3; --i)
    if (poor[i] != 0) moved[given++] = poor[i], poor[i] = 0;
  int back = 0;
  for (int pass = 0; pass < 2 && back < given; ++pass)
    for (int i = kHandPlaces - 1; i >= 0 && back < given; --i)
      if (rich[i] != 0 && (pass == 1 || !IsTrump(rich[i]))) {
        if (returned) returned[back] = rich[i];
        for (int j = 0; j < kHandPlaces; ++j)
          if (poor[j] == 0) {
            poor[j] = rich[i];
            break;
          }
        rich[i] = 0;
        ++back;
      }
  for (int g = 0; g < given; ++g)
    for (int j = 0; j < kHandPlaces; ++j)
      if (rich[j] == 0) {
        rich[j] = moved[g];
        break;
      }
  SetGame(saved);
  for (int s : {poorSeat, taker}) {
    AnalyseHand(s, kHandPlaces, Game());
    CountRanksBySuit(seats[s]);
  }
  povertyExchanged = true;
}

// ---- scoring ----

void DoppelkopfRulesBrain::AddScoreLine(void* record, int kind, int value) {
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

void DoppelkopfRulesBrain::CreditCaughtSpecialPoints() {
  if (IsSoloGame()) return;
  for (const TrickRecord& t : history) {
    const int w = t.winner;
    bool played = false;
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
  if (p >= 151) self->AddScoreLine(&r, kLineUnder90, 1);
  if (p >= 181) self->AddScoreLine(&r, kLineUnder60, 1);
  if (p >= 211) self->AddScoreLine(&r, kLineUnder30, 1);
  if (p >= 240) {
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
  for (int i = 2; i <= opponentsKind && i <= 5; ++i)
    if (p >= kLevel[i]) self->AddScoreLine(&r, i + 10, 1);
}

void DoppelkopfRulesBrain::AddSpecialPointBalance(GameScoreRecord& r) const {
  if (IsSoloGame()) return;
  int balance = 0;
  for (int i = 0; i < specialCount && i < 14; ++i) {
    const int s = specialEntries[i][0];
    balance += (s == r.winners[0] || s == r.winners[1] || s == r.winners[2]) ? 1 : -1;
  }
  const_cast<DoppelkopfRulesBrain*>(this)->AddScoreLine(&r, kLineSpecialPoints, balance);
}

void DoppelkopfRulesBrain::ScoreGame(void* record) {
  auto& r = *static_cast<GameScoreRecord*>(record);
  RevealParties();
  const uint32_t kind = Game().kind;
  if (kind == kThrowInFlag || kind == kPovertyFlag) {
    r.lineCount = 0;
    r.clearWinner = 1;
    r.points = 0;
    r.total = 0;
    return;
  }
  if (partyTable[2] == -1 || partyTable[3] == -1) {
    soloist = partyTable[0];
    SetParties(partyTable[0], -1);
    SetGame(GameChoice{0, kKindFarbsolo});
    specialCount = 0;
  }
  CreditCaughtSpecialPoints();
  int rePoints = ValidSeat(partyTable[0]) ? pointsTaken[partyTable[0]] : 0;
  if (ValidSeat(partyTable[1])) rePoints += pointsTaken[partyTable[1]];
  const int re = HighestPartyAnnouncement(true);
  const int ko = HighestPartyAnnouncement(false);
  static constexpr int kTarget[6] = {0, 121, 151, 181, 211, 240};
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
  r.lineCount = chosen.lineCount;
  for (int i = 0; i < 3; ++i) r.winners[i] = chosen.winners[i];
  for (int i = 0; i < kMaxScoreLines; ++i) r.lines[i][0] = chosen.lines[i][0], r.lines[i][1] = chosen.lines[i][1];
  r.points = chosen.points;
  r.total = chosen.total;
}

}  // namespace doppelkopf
