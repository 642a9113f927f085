// The game flow of the Schafkopf computer player: assessing a hand, the
// start of play with its parties, a computer seat's turn with the dispatch
// of its card choice, the close of every trick, and the scoring of a game.
#include <cstring>

#include "platform/core/byte_record.h"
#include "platform/core/system_services.h"
#include "schafkopf/schafkopf_brain.h"

namespace schafkopf {

using namespace brain;

namespace {
// Flag bits such as kAllPassedFlag, kToutFlag and kAssessedFlag are tested on the raw kind;
// comparisons with a game constant go through this mask first.
constexpr uint32_t Masked(uint32_t kind) { return kind & kKindMask; }

// A kind must be listed here or in IsRankSoloKind, or be kBetteln, to reach a solo routine.
// Otherwise PlayEarly, PlayMiddle and PlayLate beep and return false, and ComputerMove falls back
// on PlayLastResort.
bool IsSuitSoloKind(uint32_t k) {
  switch (k) {
    case kReinesFarbsolo: case kFarbsolo: case kFarbWenz: case kFarbGeier: case kWenzKoenig: case kGeierWenz:
    case kWenzGeier: case kGeierWenzKoenig: case kSie: return true;
    default: return false;
  }
}
bool IsRankSoloKind(uint32_t k) { return k == kWenz || k == kGeier || k == kKoenigSolo; }
}  // namespace

// ---- game flow ----

void SchafkopfBrain::AssessHand(int seat) {
  if (!ValidSeat(seat)) return;
  ChooseGame(seat, true);
  SeatRecord& r = seats[seat];
  const uint32_t k = Masked(r.choice.kind);
  // A hand with no game of its own, or only a partner game, is turned into a Farbsolo in its
  // longest suit, so the assessment ends in a solo.
  if (k == 0 || k == kRufspiel || k == kPartnerCardGame) {
    // The trial below overwrites the current game, which the analysis works with; it is put back
    // before the method returns.
    const GameChoice saved = Game();
    const GameChoice probe{kSchellen, kFarbsolo};
    SetGame(probe);
    AnalyseHand(seat, kHandPlaces, probe);
    int best = kSchellen;
    // Under the probe the trump count includes Ober and Unter, so they are taken off to get the
    // plain Schellen length. Six trumps with two Ober and one Unter leave 3; another suit needs at
    // least 4 to replace Schellen, as a tie keeps it.
    int bestLength = r.counts[kTrumpSuit] - OberCount(seat) - UnterCount(seat);
    for (int s = 1; s < 4; ++s)
      if (r.counts[s] > bestLength) best = s, bestLength = r.counts[s];
    r.choice = GameChoice{best, kFarbsolo};
    // The hand is analysed again because the figures in the seat record still belong to the
    // Schellen probe.
    SetGame(r.choice);
    AnalyseHand(seat, kHandPlaces, r.choice);
    SetGame(saved);
  }
  // Set last, since the comparisons above need the kind as ChooseGame left it.
  // BeginPlayPhaseWithPartner gives the declarer the lead when it finds this flag in the game.
  r.choice.kind |= kAssessedFlag;
}

// Prepares the state the card choice reads: the deciding seat, no dry run, expert play for seat
// kinds above 5, and a fresh evaluation of the hand under the current game.
void SchafkopfBrain::BeginTurn(int seat) {
  if (!ValidSeat(seat)) return;
  decidingSeat = static_cast<int16_t>(seat);
  dryRunFlag = 0;
  expertFlag = static_cast<int16_t>(seats[seat].seatKind > 5);
  EvaluateHand(seats[seat], Game().trumpSuit, Game().kind, seat, true);
}

bool SchafkopfBrain::PlayLastResort(int seat) {
  // No move of the chain found a card the rules allow: the lowest legal card
  // keeps the game going.
  const int places = CardsPerHand();
  // Places are tried in hand order and empty ones (0) are skipped. The result is false only when
  // no place yields a legal card or PlayCard itself refuses.
  for (int i = 0; i < places; ++i) {
    const Card c = seats[seat].hand[i];
    if (c && MayPlayCard(seat, c)) {
      ++lastResortCards;
      return FourSeatBrain::PlayCard(seat, i, kReasonLastResort);
    }
  }
  return false;
}

// Picks the routine by the stage of the game. Tricks 1 to 3 are early; from trick 4 on, the late
// routine takes over once the trick number exceeds EndPhaseTrick(). If that returns 5, trick 5 is
// still middle and trick 6 is late.
bool SchafkopfBrain::ComputerMove(int seat) {
  if (!ValidSeat(seat)) return false;
  UpdatePartyKnowledge(seat);
  decidingSeat = static_cast<int16_t>(seat);
  dryRunFlag = 0;
  bool played;
  if (trickNumber > 3) {
    played = EndPhaseTrick() < trickNumber ? PlayLate(seat) : PlayMiddle(seat);
  } else {
    // The rule script runs only for a seat that follows to a trick, and before PlayEarly.
    if (seat != leader) RunRuleScript(seat);
    played = PlayEarly(seat);
  }
  dryRunFlag = 0;
  // A true result is not enough: the trick must also hold a card for this seat, or the fallback
  // plays one.
  if (!played || trickCards[seat] == 0) played = PlayLastResort(seat);
  return played;
}

// Partner games go to the base class; solo games are split by kind and by side. The all-passed
// flag is tested before IsDeclarer, so such a game never reaches the declarer and opponent
// branches.
bool SchafkopfBrain::PlayEarly(int seat) {
  if (!IsSoloGame()) return SchafkopfBrainTactics::PlayEarly(seat);
  const uint32_t k = Masked(Game().kind);
  if (Game().kind & kAllPassedFlag) return PlayAllPassed();
  if (IsDeclarer(seat)) {
    if (k == kBetteln) return PlayBettelDeclarer();
    if (IsSuitSoloKind(k) || IsRankSoloKind(k)) return PlaySoloDeclarer();
  } else {
    if (k == kBetteln) return PlayBettelOpponent();
    if (IsSuitSoloKind(k) || IsRankSoloKind(k)) return PlaySoloOpponent();
  }
  platform::Beep(1);
  return false;
}

// Differs from PlayEarly only in the base-class call and the all-passed routine; Betteln and the
// solos use the same routines in both stages.
bool SchafkopfBrain::PlayMiddle(int seat) {
  if (!IsSoloGame()) return SchafkopfBrainTactics::PlayMiddle(seat);
  const uint32_t k = Masked(Game().kind);
  if (Game().kind & kAllPassedFlag) return PlayAllPassedMiddle();
  if (IsDeclarer(seat)) {
    if (k == kBetteln) return PlayBettelDeclarer();
    if (IsSuitSoloKind(k) || IsRankSoloKind(k)) return PlaySoloDeclarer();
  } else {
    if (k == kBetteln) return PlayBettelOpponent();
    if (IsSuitSoloKind(k) || IsRankSoloKind(k)) return PlaySoloOpponent();
  }
  platform::Beep(1);
  return false;
}

// Among the solo routines only the all-passed one and the solo declarer's have a late form;
// Betteln and the solo opponents keep theirs through the whole game.
bool SchafkopfBrain::PlayLate(int seat) {
  if (!IsSoloGame()) return SchafkopfBrainTactics::PlayLate(seat);
  const uint32_t k = Masked(Game().kind);
  if (Game().kind & kAllPassedFlag) return PlayAllPassedLate();
  if (IsDeclarer(seat)) {
    if (k == kBetteln) return PlayBettelDeclarer();
    if (IsSuitSoloKind(k) || IsRankSoloKind(k)) return PlaySoloDeclarerLate();
  } else {
    if (k == kBetteln) return PlayBettelOpponent();
    if (IsSuitSoloKind(k) || IsRankSoloKind(k)) return PlaySoloOpponent();
  }
  platform::Beep(1);
  return false;
}

// Sets up parties, Laufende and per-seat knowledge before the first card. A declared game with a
// valid declarer has a soloist; otherwise soloist is -1 and the partner argument names the playing
// party's known member.
void SchafkopfBrain::BeginPlayPhaseWithPartner(int declarer, bool declared, bool analyseDeclarer, int partner) {
  const GameChoice game = Game();
  if (declared && ValidSeat(declarer)) {
    for (int s = 0; s < 4; ++s)
      if (s != declarer || analyseDeclarer) AnalyseHand(s, kHandPlaces, game);
    partyTable[0] = static_cast<int16_t>(declarer);
    soloist = declarer;
    // The partner is still open here, so only entry 0 of the party table is set. CloseTrick fills
    // in the rest once the Hochzeit is settled.
    if (Masked(game.kind) == kPartnerCardGame) {
      AnalyseHand(declarer, kHandPlaces, game);
      hochzeitWord = 0;
    } else {
      // Entry 1 is the partner, -1 for a solo, and the opponents follow from entry 2. Declarer 2
      // gives 2, -1, 0, 1, 3.
      partyTable[1] = -1;
      int k = 2;
      for (int s = 0; s < 4; ++s) {
        seats[s].partyFlag = static_cast<int16_t>(s == declarer);
        if (s != declarer && k < 5) partyTable[k++] = static_cast<int16_t>(s);
      }
      if (Masked(game.kind) == kBetteln)
        for (int s = 0; s < 4; ++s) knowledge[s].voidPercent[kTrumpSuit] = 100;
      // Cleared before the count, because CountLaufende is given the called suit.
      called.suit = -1;
      laufende = static_cast<int16_t>(CountLaufende(soloist, called.suit));
      // Without the flag or the rule, the leader set earlier stays.
      if ((game.kind & kAssessedFlag) || RuleWord(36) != 0) leader = static_cast<int16_t>(declarer);
    }
  } else {
    soloist = -1;
    for (int s = 0; s < 4; ++s) AnalyseHand(s, kHandPlaces, game);
    if (!ValidSeat(partner)) {
      laufende = 0;
    } else {
      // Both the named seat and the holder of the called card get the party flag. The named seat
      // also goes into entry 0, which ScoreGame later takes as the declarer.
      laufende = static_cast<int16_t>(CountLaufende(partner, called.suit));
      const Card c = CalledCardCode();
      for (int s = 0; s < 4; ++s) seats[s].partyFlag = static_cast<int16_t>(s == partner || (c && HoldsCard(s, c)));
      partyTable[0] = static_cast<int16_t>(partner);
    }
  }
  for (int s = 0; s < 4; ++s) CountRanksBySuit(seats[s]);
  // Tricks count from 1; CloseTrick and CollectSpecialPoints subtract 1 to index the history.
  trickNumber = 1;
  for (int s = 0; s < 4; ++s) InitTopCards(s);
}

// Books the finished trick and passes the lead to its winner. It sets changed only when a Hochzeit
// turns into another game. With an invalid leader or winner it returns before booking anything,
// and the trick number stays.
void SchafkopfBrain::CloseTrick(bool* changed) {
  *changed = false;
  if (!ValidSeat(leader)) return;
  // The seat before the leader played last, so the winner is judged over the whole trick.
  const int last = PreviousSeat(leader);
  const int winner = CurrentTrickWinner(last);
  if (!ValidSeat(winner)) return;
  ++tricksWon[winner];
  const int points = TrickPoints(true);
  const Card lead = static_cast<Card>(trickCards[leader]);
  // In a Rufspiel a lead in the called suit reveals the parties, unless rule word 94 is set. This
  // must run while leader still names the seat that led.
  if (!ArePartiesKnown() && IsRufspiel() && lead && EffectiveSuit(lead) == called.suit && RuleWord(94) == 0) {
    for (int s = 0; s < 4; ++s) AssignParty(s, seats[s].partyFlag != 0);
    for (int s = 0; s < 4; ++s) CertainOpinionsAbout(s);
  }
  pointsTaken[winner] = static_cast<int16_t>(pointsTaken[winner] + points);
  const int index = trickNumber - 1;
  if (index >= 0 && index < kMaxTricks) {
    history[index].leader = leader;
    history[index].winner = static_cast<int16_t>(winner);
  }
  // Overwritten only now, as the lead card and the history entry above need the old leader.
  leader = static_cast<int16_t>(winner);
  if (IsUnresolvedHochzeit()) {
    // The first of tricks 1 to 3 won by another seat makes that seat the partner, and play goes on
    // as a Rufspiel. Soloist 1 and winner 3 give the party table 1, 3, 0, 2, -1. If the soloist
    // wins trick 1 or 2, nothing is decided yet.
    if (trickNumber <= 3 && winner != soloist) {
      hochzeitWord = static_cast<int16_t>(trickNumber);
      // Copied because soloist is set to -1 below, as a partner game has none.
      const int sol = soloist;
      SetGame(GameChoice{Game().trumpSuit, kRufspiel});
      partyTable[0] = static_cast<int16_t>(sol);
      partyTable[1] = static_cast<int16_t>(winner);
      int k = 2;
      for (int s = 0; s < 4; ++s)
        if (s != sol && s != winner && k < 4) partyTable[k++] = static_cast<int16_t>(s);
      partyTable[4] = -1;
      for (int s = 0; s < 4; ++s) seats[s].partyFlag = static_cast<int16_t>(s == sol || s == winner);
      soloist = -1;
      *changed = true;
    } else if (trickNumber >= 3) {
      // Nobody joined the soloist in the first three tricks: a Farbsolo.
      hochzeitWord = static_cast<int16_t>(trickNumber);
      MakeSoloOf(soloist, Game().trumpSuit, kFarbsolo);
      *changed = true;
    }
  }
  // Advanced last: the history index and the Hochzeit limits above use the number of the trick
  // just closed.
  ++trickNumber;
}

// ---- scoring ----

void SchafkopfBrain::AddScoreLine(void* record, int kind, int value) {
  auto* r = static_cast<GameScoreRecord*>(record);
  // A null record or a full one drops the line silently.
  if (r == nullptr || r->lineCount < 0 || r->lineCount >= doppelkopf::kMaxScoreLines) return;
  r->lines[r->lineCount][0] = static_cast<int16_t>(kind);
  r->lines[r->lineCount][1] = static_cast<int16_t>(value);
  ++r->lineCount;
}

bool SchafkopfBrain::SpecialPointsScored() const { return RuleWord(92) != 0 || RuleWord(94) != 0 || FuchsCaughtCounts(); }

int SchafkopfBrain::GameTariff() const {
  const uint32_t kind = Game().kind;
  // Tested first, because the masked kind below no longer shows the flag.
  if (kind & kAllPassedFlag) return RuleWord(376);
  switch (Masked(kind)) {
    case kRufspiel: return RuleWord(358);
    case kBetteln: return RuleWord(370);
    case kSie: return RuleWord(372);
    default: return RuleWord(364);
  }
}

int SchafkopfBrain::SchneiderTariff() const { return IsSoloGame() ? RuleWord(366) : RuleWord(360); }
int SchafkopfBrain::SchwarzTariff() const { return IsSoloGame() ? RuleWord(368) : RuleWord(362); }

int SchafkopfBrain::RowTotal(const GameScoreRecord& row) const {
  int total = 0;
  // Stock lines carry a seat times 512 above the line kind, so only the low byte is compared. They
  // stay out of the total and hence out of the doublings.
  for (int i = 0; i < row.lineCount && i < doppelkopf::kMaxScoreLines; ++i)
    if ((row.lines[i][0] & 0xff) != kLineStock) total += row.lines[i][1];
  return total;
}

// Takes the card points of the winning side and needs row.winners filled in. The playing party
// needs 91 for Schneider; its opponents need 90, which leaves the party 30.
void SchafkopfBrain::AddSchneiderSchwarz(GameScoreRecord& row, int points, bool won) {
  const uint32_t kind = Game().kind;
  if (Masked(kind) == kBetteln || Masked(kind) == kSie || (kind & kToutFlag)) return;
  if (points >= (won ? 91 : 90)) AddScoreLine(&row, kLineSchneider, SchneiderTariff());
  // All 120 points do not prove Schwarz, since a trick may be worth nothing; so no seat outside
  // the winners may have taken one.
  if (points > 119) {
    bool outsiderWon = false;
    for (int s = 0; s < 4; ++s) {
      const bool named = row.winners[0] == s || row.winners[1] == s || row.winners[2] == s;
      outsiderWon = outsiderWon || (!named && tricksWon[s] > 0);
    }
    if (!outsiderWon) AddScoreLine(&row, kLineSchwarz, SchwarzTariff());
  }
}

void SchafkopfBrain::CollectSpecialPoints() {
  if (IsSoloGame() || !FuchsCaughtCounts()) return;
  const Card as = CardOfRuleTrumpSuit(kPosAs);
  // CloseTrick has already advanced trickNumber, so trickNumber - 1 tricks are complete.
  for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t) {
    const int w = history[t].winner;
    if (!ValidSeat(w)) continue;
    for (int s = 0; s < 4; ++s) {
      if (s == w || history[t].cards[s] != as) continue;
      // A catch within one party earns nothing.
      if ((seats[s].partyFlag != 0) == (seats[w].partyFlag != 0)) continue;
      if (specialCount < 14) {
        specialEntries[specialCount][0] = static_cast<int16_t>(w);
        specialEntries[specialCount][1] = 1;
        ++specialCount;
      }
    }
  }
}

// Counts from the winners' side: a catch by a winner adds one tariff, one by a loser takes one
// off. The winners must therefore be entered before this call.
void SchafkopfBrain::AddSpecialPointsLine(GameScoreRecord& row) {
  if (IsSoloGame() || specialCount == 0) return;
  int n = 0;
  for (int i = 0; i < specialCount && i < 14; ++i) {
    const int s = specialEntries[i][0];
    n += s == row.winners[0] || s == row.winners[1] || s == row.winners[2] ? 1 : -1;
  }
  AddScoreLine(&row, kLineSpecialPoints, GameTariff() * n);
}

// Each line repeats the total so far, so each announcement doubles the game and the lines must be
// added in turn. A total of 20 with Kontra and Re gains 20, then 40, and ends at 80.
void SchafkopfBrain::AddDoublings(GameScoreRecord& row, int reSide, int kontraSide) {
  if (kontraSide >= kKontra) AddScoreLine(&row, kLineKontra, RowTotal(row));
  if (reSide >= kRe) AddScoreLine(&row, kLineRe, RowTotal(row));
  if (kontraSide >= kSupra) AddScoreLine(&row, kLineSupra, RowTotal(row));
  if (reSide >= kResupra) AddScoreLine(&row, kLineResupra, RowTotal(row));
}

void SchafkopfBrain::ScoreGame(void* record) {
  auto* rp = static_cast<GameScoreRecord*>(record);
  if (rp == nullptr) return;
  GameScoreRecord& row = *rp;
  const uint32_t kind = Game().kind;
  const bool toutOrSie = (kind & kToutFlag) || Masked(kind) == kSie;
  // Reset so that scoring again does not pile up entries.
  specialCount = 0;
  CollectSpecialPoints();
  row = GameScoreRecord{};
  row.clearWinner = 1;
  row.spare[0] = 0;
  row.spare[1] = -1;
  row.spare[2] = 0;
  int rowPoints = 0;
  if (kind & kAllPassedFlag) {
    // With this rule an all-passed game feeds the stock: the counter rises and spare[2] holds the
    // payment of one Rufspiel tariff, with -1 for no single seat.
    if (RuleWord(696) != 0) {
      ++stockCounter;
      row.spare[0] = 1;
      row.spare[1] = -1;
      row.spare[2] = static_cast<int16_t>(-RuleWord(358));
      AddScoreLine(&row, kLineStock + 512, row.spare[2]);
    }
    const int rule = RuleWord(50);
    if (rule == 2 || rule == 3) {
      int withTricks = 0, only = -1;
      for (int s = 0; s < 4; ++s)
        if (tricksWon[s] > 0) ++withTricks, only = s;
      const int durchmarsch = static_cast<int>(platform::LoadI32(schafRules_, 380));
      // One seat took all the tricks, which counts as a Durchmarsch instead of a Ramsch or Leaster
      // result.
      if (withTricks == 1) {
        row.winners[0] = static_cast<int16_t>(only);
        AddScoreLine(&row, kLineDurchmarsch, durchmarsch);
      } else {
        row.clearWinner = 0;
        // Ramsch: the most card points lose; Leaster: the fewest win. Ties
        // go to the seat with more tricks (Ramsch) or fewer (Leaster), then
        // to the first seat.
        const bool ramsch = rule == 2;
        int named = -1;
        for (int s = 0; s < 4; ++s) {
          // A seat without a trick cannot win a Leaster.
          if (!ramsch && tricksWon[s] == 0) continue;
          if (named < 0) {
            named = s;
            continue;
          }
          const int dp = pointsTaken[s] - pointsTaken[named];
          const int dt = tricksWon[s] - tricksWon[named];
          // With 40 points each and 2 against 3 tricks, Ramsch names the seat with 3 and Leaster
          // the one with 2.
          const bool better = ramsch ? (dp > 0 || (dp == 0 && dt > 0)) : (dp < 0 || (dp == 0 && dt < 0));
          if (better) named = s;
        }
        // In a Ramsch this entry holds the loser, and the amount below is negative: a tariff of 10
        // gives -30, or 30 for a Leaster.
        row.winners[0] = static_cast<int16_t>(named);
        const int tariff = RuleWord(376);
        AddScoreLine(&row, ramsch ? kLineRamschLost : kLineLeasterWon, ramsch ? -3 * tariff : 3 * tariff);
        int next = 1;
        for (int s = 0; s < 4; ++s) {
          if (tricksWon[s] != 0 || s == named) continue;
          AddScoreLine(&row, kLineJungfrau, ramsch ? -RuleWord(378) : RuleWord(378));
          if (next < 3) row.winners[next++] = static_cast<int16_t>(s);
        }
      }
    }
  } else {
    // The playing party by the true-party flags: the declarer of the party
    // table, or (when the table never named one, as for two partner-card
    // holders) the first seat of the party.
    int declarer = partyTable[0];
    if (!ValidSeat(declarer) || seats[declarer].partyFlag == 0) {
      declarer = -1;
      for (int s = 0; s < 4 && declarer < 0; ++s)
        if (seats[s].partyFlag != 0) declarer = s;
    }
    int partner = -1;
    for (int s = 0; s < 4; ++s)
      if (s != declarer && seats[s].partyFlag != 0 && partner < 0) partner = s;
    const int reSide = HighestPartyAnnouncement(true);
    const int kontraSide = HighestPartyAnnouncement(false);
    if (Masked(kind) == kBetteln) {
      // A single trick loses a Betteln, whatever its points; the three other seats then become the
      // winners.
      const bool lost = ValidSeat(soloist) && tricksWon[soloist] > 0;
      if (lost) {
        int n = 0;
        for (int s = 0; s < 4; ++s)
          if (s != soloist) row.winners[n++] = static_cast<int16_t>(s);
      } else {
        row.winners[0] = static_cast<int16_t>(soloist);
      }
      AddScoreLine(&row, kLineBase, GameTariff());
      AddDoublings(row, reSide, kontraSide);
    } else {
      int partyPoints = ValidSeat(declarer) ? pointsTaken[declarer] : 0;
      if (ValidSeat(partner)) partyPoints += pointsTaken[partner];
      bool won;
      // Tout and Sie are won only if the other side takes no trick. Other games need more than 60
      // points, so 60 loses.
      if (toutOrSie) {
        won = true;
        for (int s = 0; s < 4; ++s)
          if (seats[s].partyFlag == 0 && tricksWon[s] > 0) won = false;
      } else {
        won = partyPoints > 60;
      }
      const int fewest = IsSoloGame() ? RuleWord(694) : RuleWord(692);
      // Normally the count is paid by its size and only from the minimum on: -3 at a rate of 10
      // with a minimum of 3 gives 30. Tout and Sie ignore the minimum and keep the sign.
      auto addLaufende = [&]() {
        if (RuleWord(92) == 0) return;
        const int l = laufende < 0 ? -laufende : laufende;
        if (toutOrSie) AddScoreLine(&row, kLineLaufende, RuleWord(374) * laufende);
        else if (laufende != 0 && l >= fewest) AddScoreLine(&row, kLineLaufende, l * RuleWord(374));
      };
      if (won) {
        row.winners[0] = static_cast<int16_t>(declarer);
        row.winners[1] = static_cast<int16_t>(partner);
        row.winners[2] = -1;
        AddScoreLine(&row, kLineBase, GameTariff());
        addLaufende();
        AddSchneiderSchwarz(row, partyPoints, true);
        rowPoints = partyPoints;
        // Must follow the base, Laufende, Schneider and Schwarz lines, since it doubles what the
        // row holds by then.
        AddDoublings(row, reSide, kontraSide);
        if (IsRufspiel() && stockCounter != 0) {
          row.spare[0] = 1;
          row.spare[1] = static_cast<int16_t>(declarer);
          // Four tariffs for each step of the counter: 2 steps at 20 pay out 160, and the stock is
          // empty again.
          row.spare[2] = static_cast<int16_t>(4 * stockCounter * RuleWord(358));
          AddScoreLine(&row, kLineStock + 512 * declarer, row.spare[2]);
          stockCounter = 0;
        }
      } else {
        int n = 0;
        for (int s = 0; s < 4; ++s)
          if (seats[s].partyFlag == 0 && n < 3) row.winners[n++] = static_cast<int16_t>(s);
        // At 60 points under rule set 0 the party still loses, but the base line is worth 0.
        const bool exactly60 = RuleSet() == 0 && partyPoints == 60;
        AddScoreLine(&row, kLineBase, exactly60 ? 0 : GameTariff());
        addLaufende();
        rowPoints = 120 - partyPoints;
        AddSchneiderSchwarz(row, rowPoints, false);
        AddDoublings(row, reSide, kontraSide);
        if (IsRufspiel() && stockCounter != 0) {
          row.spare[0] = 1;
          row.spare[1] = static_cast<int16_t>(declarer);
          row.spare[2] = static_cast<int16_t>(-4 * stockCounter * RuleWord(358));
          AddScoreLine(&row, kLineStock + 512 * declarer, row.spare[2]);
          // The losing party pays in as much as the stock held, so the counter doubles: 1 step at
          // 20 costs 80 and leaves 2.
          stockCounter = static_cast<int16_t>(stockCounter * 2);
        }
      }
      // Tout adds the total once and so doubles it; Sie adds it three times, turning 40 into 160.
      // Doublings are already included.
      if (kind & kToutFlag) AddScoreLine(&row, kLineTout, RowTotal(row));
      else if (Masked(kind) == kSie) AddScoreLine(&row, kLineSie, 3 * RowTotal(row));
    }
  }
  // Added after the multiplying lines, so special points are not multiplied.
  if (SpecialPointsScored()) AddSpecialPointsLine(row);
  row.points = static_cast<int16_t>(rowPoints);
  row.total = static_cast<int16_t>(RowTotal(row));
}

}  // namespace schafkopf
