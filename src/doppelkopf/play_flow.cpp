// The game flow of the Doppelkopf computer player: the compulsory solo, the
// fixing of the game, the start of a turn, the computer seat's card through
// the three phases and the dispatch by game kind and side, and the close of
// every trick.
#include "doppelkopf/rules_brain.h"

#include "platform/core/byte_record.h"
#include "platform/core/rule_records.h"
#include "platform/core/system_services.h"
#include "platform/core/ticks.h"

namespace doppelkopf {

using namespace brain;
using platform::DoppelkopfRules;

// ---- normal-game phases (strategy level) ----

bool DoppelkopfStrategyBrain::PlayOpeningPhase() {
  const int seat = Seat();
  // hochzeitWord stays 0 until CloseTrick finds the marrying player's partner and stores the trick
  // number there. From then on this seat plays the opening by the ordinary rules below.
  if (Game().kind == kKindHochzeit && hochzeitWord == 0) return PlayUnclarifiedHochzeit(seat);
  if (seat == leader) return LeadCard();
  if (CanFollowLead(seat)) return FollowOpening(Led());
  return PlayVoid(TrickWinningCard());
}

// The leader is handled before the winning card is read, because an empty trick has none. The seat
// then follows suit if it can, and otherwise trumps or discards through PlayVoid.
bool DoppelkopfStrategyBrain::PlayMiddlePhase() {
  const int seat = Seat();
  if (seat == leader) return LeadCard();
  const Card w = TrickWinningCard();
  if (CanFollowLead(seat)) return FollowMiddle(Led(), w);
  return PlayVoid(w);
}

bool DoppelkopfStrategyBrain::PlayEndPhase() {
  const int seat = Seat();
  if (seat == leader) return LeadLate();
  const Card w = TrickWinningCard();
  if (CanFollowLead(seat)) return FollowLate(Led(), w);
  return PlayVoidLate(w);
}

// ---- game flow ----

void DoppelkopfRulesBrain::AssessHand(int seat) {
  if (!ValidSeat(seat)) return;
  ChooseGame(seat, true);
  SeatRecord& r = seats[seat];
  const uint32_t kind = r.choice.kind & kGameKindBits;
  // A compulsory solo must end as a solo, so no choice, a normal game or a Hochzeit is replaced by
  // a suit solo. A solo that is already chosen is kept.
  if (kind == 0 || kind == kKindNormal || kind == kKindHochzeit) {
    // The longest plain suit under Karo trumps: Damen, Buben and Herz 10s
    // are trumps in every suit solo, so they are not counted.
    const GameChoice karo{kKaro, kKindFarbsolo};
    AnalyseHand(seat, kHandPlaces, karo);
    // bestCount starts at -1 so that a suit with no cards can still win the first comparison. The
    // strict comparison below keeps the earlier suit on a tie: counts of 3, 2, 3 and 1 from Karo
    // upwards give Karo.
    int best = kKaro, bestCount = -1;
    for (int s = kKaro; s <= kKreuz; ++s) {
      int n = 0;
      for (Card c : r.hand)
        if (c && RawSuit(c) == s && Position(c) != kPosDame && Position(c) != kPosBube && c != kHerzTen) ++n;
      if (n > bestCount) best = s, bestCount = n;
    }
    r.choice = GameChoice{best, kKindFarbsolo};
    // The hand was last analysed with Karo as trumps, so it is analysed again for the suit that
    // was found.
    AnalyseHand(seat, kHandPlaces, r.choice);
  }
  // The mark is added last, since the assignment of a fresh GameChoice would wipe it.
  // BeginPlayPhase reads it to give the declarer the lead, and readers of the plain kind mask it
  // off with kGameKindBits.
  r.choice.kind |= kCompulsoryMark;
}

void DoppelkopfRulesBrain::BeginTurn(int seat) {
  if (!ValidSeat(seat)) return;
  decidingSeat = static_cast<int16_t>(seat);
  // Results of an earlier dry run are cleared so that none carries over into this seat's turn.
  dryRunFlag = 0;
  dryRunIndex = -1;
  dryRunReason = -1;
  expertFlag = static_cast<int16_t>(seats[seat].seatKind >= 6);
  EvaluateHand(seats[seat], Game().trumpSuit, Game().kind, seat, true);
  // The announcement clock starts only for seat 0 when it is not played by the computer, its party
  // flag is 0 and one of the two switches is on.
  if (seat == 0 && isComputer[0] == 0 && seats[0].partyFlag == 0 && (AiSwitch19(0) || AiSwitch17(0))) {
    announceClockSeat = -1;
    announceClockStart = platform::TickCount();
  }
}

bool DoppelkopfRulesBrain::ComputerMove(int seat) {
  if (!ValidSeat(seat)) return false;
  decidingSeat = static_cast<int16_t>(seat);
  dryRunFlag = 0;
  UpdatePartyKnowledge(seat);
  bool played = false;
  // An announced Sau or Supersau fixes the card: the holder is recorded first, then the card is
  // played. If that play fails, the phase routines below still choose a card.
  if (ShouldAnnounceSau(seat)) {
    SetSauHolder(seat);
    played = PlayCardIfHeld(seat, kKaroAs);
  } else if (ShouldAnnounceSupersau(seat)) {
    SetSupersauHolder(seat);
    played = PlayCardIfHeld(seat, SupersauCard());
  }
  if (!played) {
    // Tricks 1 to 3 are the opening, the tricks up to and including EndPhaseTrick() the middle,
    // and the rest the end.
    if (trickNumber <= 3) played = PlayOpeningPhase();
    else if (trickNumber <= EndPhaseTrick()) played = PlayMiddlePhase();
    else played = PlayEndPhase();
  }
  dryRunFlag = 0;
  // The table decides, not the return value: a routine that reports success without laying a card
  // counts as failed, and the reverse counts as played. The seat's slot must therefore be 0 before
  // the call, or an old card would pass for a new one.
  played = trickCards[seat] != 0;
  if (!played) {
    // The counter limits the error report to the first failure, while the fallback to the first
    // legal card runs on each one.
    if (++emptyChainCount == 1) ReportInternalError("DoppelkopfBrain: no routine chose a card");
    played = PlayFirstLegalCard(seat);
  }
  moveClockStart = platform::TickCount();
  return played;
}

// Sorts the game into the groups that DispatchPhase plays alike. A solo kind missing from the
// switch becomes kUnknown, so a new kind has to be added here before the computer can play it by
// plan.
SoloGroup DoppelkopfRulesBrain::GroupOfGame() const {
  if (!IsSoloGame()) return SoloGroup::kNone;
  switch (Game().kind & kGameKindBits) {
    case 128:
      return SoloGroup::kFleischloser;
    case kKindFarbsolo:
    case kKindDameBubeKoenigSolo:
      return SoloGroup::kFarbsolo;
    case kKindBubenSolo:
    case kKindDamenSolo:
    case kKindKoenigSolo:
      return SoloGroup::kPicture;
    case kKindReinesFarbsolo:
    case kKindFarbBubenSolo:
    case kKindFarbDamenSolo:
    case kKindBubeKoenigSolo:
    case kKindDameBubenSolo:
    case kKindBubeDamenSolo:
      return SoloGroup::kOther;
    default:
      return SoloGroup::kUnknown;
  }
}

bool DoppelkopfRulesBrain::DispatchPhase(int phase) {
  const SoloGroup group = GroupOfGame();
  if (group == SoloGroup::kNone) {
    // The class name in front is essential. A plain call would reach this class's own
    // PlayOpeningPhase, which calls DispatchPhase again without end.
    if (phase == 0) return DoppelkopfStrategyBrain::PlayOpeningPhase();
    if (phase == 1) return DoppelkopfStrategyBrain::PlayMiddlePhase();
    return DoppelkopfStrategyBrain::PlayEndPhase();
  }
  // Returning false leaves the seat without a card, so ComputerMove goes on to the first legal
  // one.
  if (group == SoloGroup::kUnknown) {
    platform::Beep();
    return false;
  }
  // partyTable[0] holds the soloist in a solo, so this test separates the soloist from the
  // defenders. Only the soloist's play depends on the phase, and phases 0 and 1 share one routine.
  if (Seat() == partyTable[0]) {
    if (group == SoloGroup::kFleischloser) return FleischloserSoloistPlay();
    return phase < 2 ? SoloistPlay() : SoloistPlayLate();
  }
  if (group == SoloGroup::kFleischloser) return FleischloserDefencePlay();
  if (group == SoloGroup::kFarbsolo) return FarbsoloDefencePlay();
  return SoloDefencePlay();
}

bool DoppelkopfRulesBrain::PlayOpeningPhase() { return DispatchPhase(0); }
bool DoppelkopfRulesBrain::PlayMiddlePhase() { return DispatchPhase(1); }
bool DoppelkopfRulesBrain::PlayEndPhase() { return DispatchPhase(2); }

void DoppelkopfRulesBrain::BeginPlayPhase(int declarer, bool chosen, bool analyse) {
  for (int16_t& p : partyTable) p = -1;
  hochzeitSeat = -1;
  soloist = -1;
  GameChoice game{0, kKindNormal};
  // Without a valid declarer who has a real game kind, the deal falls back to the normal game.
  const bool withDeclarer = chosen && ValidSeat(declarer) && (seats[declarer].choice.kind & kGameKindBits) != 0;
  if (withDeclarer) game = seats[declarer].choice;
  SetGame(game);
  // Every hand is sorted and counted for the game (the declarer's too: its
  // hand was last analysed for another candidate).
  for (int s = 0; s < 4; ++s) AnalyseHand(s, kHandPlaces, game);
  const uint32_t kind = game.kind & kGameKindBits;
  if (withDeclarer) {
    partyTable[0] = static_cast<int16_t>(declarer);
    soloist = declarer;
    reSeats[0] = declarer;
    reSeats[1] = -1;
    for (int s = 0; s < 4; ++s) seats[s].partyFlag = static_cast<int16_t>(s == declarer);
    if (kind != kKindHochzeit) {
      // Slot 1 is the partner's place and stays -1 in a solo, while the opponents start at slot 2.
      // Declarer 1 gives the table 1, -1, 0, 2, 3.
      int k = 2;
      for (int s = 0; s < 4; ++s)
        if (s != declarer) partyTable[k++] = static_cast<int16_t>(s);
      const uint8_t* rules = Rules();
      const bool soloistLeads = rules != nullptr && platform::LoadI16(rules, DoppelkopfRules::kSoloistLeads) != 0;
      // Otherwise the leader set before this call keeps the lead.
      if ((game.kind & kCompulsoryMark) || soloistLeads) leader = static_cast<int16_t>(declarer);
    } else {
      hochzeitSeat = declarer;
      hochzeitWord = 0;
    }
  } else {
    // A normal game: the holders of the Kreuz Damen are Re, which each seat
    // knows of itself only; the party table fills as the play shows it.
    int holders[2] = {-1, -1};
    int n = 0;
    for (int s = 0; s < 4; ++s) {
      int own = 0;
      for (Card c : seats[s].hand) own += c == kKreuzDame;
      seats[s].partyFlag = static_cast<int16_t>(own > 0);
      // A seat is entered once for each Kreuz Dame it holds, so seat 2 with both gives 2, 2. The
      // check after the loop turns that into 2, -1, which RevealParties reads as a lone Re player.
      for (int i = 0; i < own && n < 2; ++i) holders[n++] = s;
    }
    if (n == 2 && holders[0] == holders[1]) holders[1] = -1;
    reSeats[0] = holders[0];
    reSeats[1] = holders[1];
  }
  trickNumber = 1;
  for (int s = 0; s < 4; ++s) InitTopCards(s);
  if (kind == 128)
    for (int s = 0; s < 4; ++s) SetSuitEstimate(s, 100, kTrumpSuit);
  // The announcement strengths are stored by the game as play begins.
}

void DoppelkopfRulesBrain::RevealParties() {
  if (IsSoloGame() || !ValidSeat(reSeats[0])) return;
  const uint32_t kind = Game().kind & kGameKindBits;
  // Solo and Hochzeit parties are already entered by BeginPlayPhase and CloseTrick, so only a
  // normal game needs its holders revealed here.
  if (kind != kKindNormal) return;
  if (ValidSeat(reSeats[1])) {
    SetParties(reSeats[0], reSeats[1]);
  } else {
    // One seat held both Kreuz Damen: scored as its solo.
    for (int16_t& p : partyTable) p = -1;
    partyTable[0] = static_cast<int16_t>(reSeats[0]);
  }
}

void DoppelkopfRulesBrain::CloseTrick(bool* partiesChanged) {
  *partiesChanged = false;
  if (!ValidSeat(leader)) return;
  // The seat before the leader plays last, so asking for the winner as of that seat covers the
  // whole trick. The leader must not be changed before this point.
  const int last = PreviousSeat(leader);
  const int winner = CurrentTrickWinner(last);
  if (!ValidSeat(winner)) return;
  ++tricksWon[winner];
  const int points = TrickPoints(true);
  if (!IsSoloGame()) {
    bool allHerz = true;
    for (int s = 0; s < 4; ++s) {
      const Card c = static_cast<Card>(trickCards[s]);
      // An empty slot or a trump spoils the Herz trick, so a Herz card that is trump in this game
      // does not count towards it.
      allHerz = allHerz && c != 0 && !IsTrump(c) && RawSuit(c) == kHerz;
    }
    if (allHerz && RuleOn(DoppelkopfRules::kHerzTrickNotTrumped)) AddSpecialPoint(winner, kHerzTrickNotTrumped);
    if (points >= 40 && RuleOn(DoppelkopfRules::kFortyPointTrick)) AddSpecialPoint(winner, kFortyPointTrick);
    if (trickNumber == CardsPerHand()) {
      if (KreuzBubeLastTrickCounts() && trickCards[winner] == kKreuzBube) AddSpecialPoint(winner, kKreuzBubeLastTrick);
      if (FuchsLastTrickCounts() && !SauHolderRecorded() && trickCards[winner] == kKaroAs)
        AddSpecialPoint(winner, kFuchsLastTrick);
    }
  }
  pointsTaken[winner] = static_cast<int16_t>(pointsTaken[winner] + points);
  // trickNumber still names the trick being closed, so trick 5 goes to history[4]. It is raised
  // only at the end, after the Hochzeit checks have used it.
  const int index = trickNumber - 1;
  if (index >= 0 && index < kMaxTricks) {
    history[index].leader = leader;
    history[index].winner = static_cast<int16_t>(winner);
  }
  leader = static_cast<int16_t>(winner);
  if (IsUnresolvedHochzeit() && ValidSeat(soloist)) {
    const int marrying = soloist;
    if (trickNumber > 3) {
      // No partner in the first three tricks: the marrying player plays alone.
      SetGame(GameChoice{Game().trumpSuit, kKindFarbsolo});
      // The change to a Farbsolo can alter which cards are trumps, so the suit counts of all four
      // hands are made anew.
      for (int s = 0; s < 4; ++s) CountSuitsForGame(seats[s].hand, kHandPlaces, Game().trumpSuit, Game().kind, seats[s].counts);
      SetParties(marrying, -1);
      soloist = marrying;
      hochzeitSeat = -1;
      *partiesChanged = true;
    } else if (winner != marrying) {
      // The first trick won by another seat makes that seat the partner. With marrying player 0
      // and winner 2 the table becomes 0, 2, 1, 3, -1. The winner's party flag turns to Re, and
      // clearing soloist keeps this block from running again.
      hochzeitWord = static_cast<int16_t>(trickNumber);
      partyTable[0] = static_cast<int16_t>(marrying);
      partyTable[1] = static_cast<int16_t>(winner);
      int k = 2;
      for (int s = 0; s < 4; ++s)
        if (s != marrying && s != winner) partyTable[k++] = static_cast<int16_t>(s);
      partyTable[4] = -1;
      seats[winner].partyFlag = 1;
      reSeats[1] = winner;
      soloist = -1;
      hochzeitSeat = -1;
      *partiesChanged = true;
    }
  }
  announce.hesitationSeen = 0;
  announce.partnerHesitationSeen = 0;
  ++trickNumber;
}

}  // namespace doppelkopf
