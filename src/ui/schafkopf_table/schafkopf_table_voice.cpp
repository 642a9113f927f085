// The Schafkopf table's voices: each seat's answer to the play question and
// to the compulsory-solo question, "Gut" or the game a seat names in the
// game choice, the doublings during play and the game named at the start
// of play. The lines come from the sound library (tools/voices).
#include <cstdint>

#include "media/picture_set.h"
#include "platform/core/rule_records.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"

namespace ui {

using schafkopf::SchafkopfGame;

namespace {

// The lines of the play question and the game choice.
constexpr int kVoicePass = 1700;        // "Weiter."
constexpr int kVoicePlay = 1701;        // "Ich spiele."
constexpr int kVoicePlayToo = 1702;     // "Ich spiele auch."
constexpr int kVoiceGood = 1703;        // "Gut."
constexpr int kVoiceStock = 1782;       // "Stock."
constexpr int kVoiceYes = 1640;         // "Ja."
constexpr int kVoiceNo = 1641;          // "Nein."
constexpr int kVoiceRamsch = 1533;
constexpr int kVoiceLeaster = 1789;

void Say(int voice, int seat) {
  if (voice != 0 && Services().playSound) Services().playSound(voice, seat);
}

bool SuitOk(int suit) { return suit >= 0 && suit < 4; }

}  // namespace

int SchafkopfGameVoice(uint32_t kind, int suit, int calledSuit, bool german) {
  using namespace schafkopf;
  // "Sie" is always played as a Tout; its kind word carries no Tout bit.
  if (kind & kSie) return 1705;
  const bool tout = (kind & kToutFlag) != 0;
  const int s = SuitOk(suit) ? suit : -1;
  // Per kind: French Tout, French, German Tout, German; 0 none. A suit
  // game adds the trump suit to its line (none without a suit).
  struct Lines {
    uint32_t kind;
    int lines[4];
    bool bySuit;
  };
  static constexpr Lines kTable[] = {
      {kReinesFarbsolo, {1744, 1654, 1748, 1748}, true},
      // The German Farbsolo without Tout speaks the Doppelkopf table's
      // "Schellen-Solo" lines.
      {kFarbsolo, {1707, 1607, 1711, 1611}, true},
      {kWenz, {1715, 1615, 1738, 1752}, false},
      {kGeier, {1716, 1616, 1739, 1753}, false},
      {kFarbWenz, {1717, 1617, 1721, 1754}, true},
      {kFarbGeier, {1725, 1625, 1729, 1758}, true},
      {kBetteln, {0, 1704, 0, 1704}, false},
      {kWenzKoenig, {1733, 1634, 1740, 1762}, false},
      {kGeierWenz, {1734, 1635, 1741, 1763}, false},
      {kWenzGeier, {1735, 1636, 1742, 1764}, false},
      {kKoenigSolo, {1736, 1637, 1637, 1637}, false},
      {kGeierWenzKoenig, {1737, 1638, 1743, 1765}, false},
      {kPartnerCardGame, {0, 1639, 0, 1639}, false},
  };
  const uint32_t k = kind & kKindMask;
  if (k == kRufspiel) {
    if (tout) return 0;
    if (!SuitOk(calledSuit)) return 1605;
    return (german ? 1778 : 1770) + calledSuit;
  }
  for (const Lines& l : kTable) {
    if (l.kind != k) continue;
    const int line = l.lines[(german ? 2 : 0) + (tout ? 0 : 1)];
    if (line == 0) return 0;
    if (!l.bySuit) return line;
    return s < 0 ? 0 : line + s;
  }
  return 0;
}

void SchafkopfTableView::VoiceSeatAnswer(int seat) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || seat < 0 || seat > 3) return;
  const int answer = g->BidAnswer(seat);
  if (answer == schafkopf::kAnswerNotAsked) return;
  if (answer != schafkopf::kAnswerWantsToPlay) {
    Say(SeatPaysStock(seat) ? kVoiceStock : kVoicePass, seat);
    return;
  }
  // "Ich spiele auch" when a seat before it (from the leader) wants to
  // play as well.
  const int leader = g->SeatAfterDealer();
  bool earlier = false;
  for (int s = leader; s != seat; s = (s + 1) % 4)
    if (g->BidAnswer(s) == schafkopf::kAnswerWantsToPlay) earlier = true;
  Say(earlier ? kVoicePlayToo : kVoicePlay, seat);
}

void SchafkopfTableView::VoiceCompulsorySolo(int seat) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || seat < 0 || seat > 3) return;
  const int answer = g->BidAnswer(seat);
  if (answer < schafkopf::kAnswerWantsToPlay) return;
  Say(answer == schafkopf::kAnswerFinal ? kVoiceYes : kVoiceNo, seat);
}

void SchafkopfTableView::VoiceAnnouncements(int count) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || g->Brain() == nullptr || count <= 0) return;
  const schafkopf::SchafkopfBrain& b = *g->Brain();
  const int total = b.announcementCount < 12 ? b.announcementCount : 12;
  for (int i = total - count < 0 ? 0 : total - count; i < total; ++i) {
    const int seat = b.announcements[i].words[1];
    switch (b.announcements[i].words[0]) {
      case schafkopf::kKontra: Say(1530, seat); break;
      case schafkopf::kRe: Say(1531, seat); break;
      case schafkopf::kSupra: Say(1784, seat); break;
      case schafkopf::kResupra: Say(1786, seat); break;
      default: break;
    }
  }
}

void SchafkopfTableView::VoiceSeatChoice(int seat, int answer) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || seat < 0 || seat > 3 || answer == schafkopf::kAnswerPass) return;
  if (answer == schafkopf::kAnswerGivesUp) {
    Say(kVoiceGood, seat);
    return;
  }
  const brain::GameChoice c = SeatGame(seat);
  VoiceGame(seat, c.trumpSuit, c.kind);
}

void SchafkopfTableView::VoiceGame(int seat, int suit, uint32_t kind) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr) return;
  const platform::SchafkopfRules rules = g->Rules();
  const bool withRules = g->SchafRulesBytes() != nullptr;
  if (seat < 0) {
    if ((kind & schafkopf::kAllPassedFlag) == 0 || !withRules) return;
    const int rule = rules.AllPassedRule();
    Say(rule == 2 ? kVoiceRamsch : rule == 3 ? kVoiceLeaster : 0, -1);
    return;
  }
  // Under fixed partners nobody names a game aloud.
  if (!withRules || rules.RuleSet() == 0) return;
  int called = -1;
  if ((kind & schafkopf::kKindMask) == schafkopf::kRufspiel && g->Brain() != nullptr) {
    called = g->Brain()->called.suit;
    if (!SuitOk(called)) called = g->Brain()->callRecords[seat & 3].call.suit;
  }
  Say(SchafkopfGameVoice(kind, suit, called, media::GermanSuitsFlag != 0), seat);
}

void SchafkopfTableView::VoiceGameKind() {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || g->Brain() == nullptr) return;
  const schafkopf::SchafkopfBrain& b = *g->Brain();
  const brain::GameChoice game = b.Game();
  int seat = -1;
  if (b.IsSoloGame() && b.soloist >= 0 && b.soloist < 4) {
    seat = b.soloist;
  } else if ((game.kind & schafkopf::kKindMask) == schafkopf::kRufspiel && !(game.kind & schafkopf::kAllPassedFlag) &&
             SuitOk(b.called.suit) && b.partyTable[0] >= 0 && b.partyTable[0] < 4) {
    seat = b.partyTable[0];
  }
  ResetIdleTimer();
  VoiceGame(seat, game.trumpSuit, game.kind);
  ResetIdleTimer();
}

}  // namespace ui
