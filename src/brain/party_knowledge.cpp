// What the seats of a four-seat table conclude about the party of the seat
// that has just played a card, and the points a party still needs.
#include <cstring>

#include "brain/trick_brain.h"

namespace brain {
namespace {

// Each suit takes two bits of the mask. For suit 2, mask 0x30 gives bits 3 and so 2 copies, while
// 0x20 gives bits 2 and still counts as 1.
int CopiesInMask(int mask, int suit) {
  const int bits = (mask >> (2 * suit)) & 3;
  return bits == 3 ? 2 : bits != 0 ? 1 : 0;
}

constexpr Card kPikDame = 21;

}  // namespace

// Numbers 1 and 2 live in one array and 3 to 38 in the other, so 38 reads index 35. An invalid
// seat or number yields 0.
int TrickBrain::OptionWord(int seat, int n) const {
  if (!ValidSeat(seat) || n < 1 || n > 38) return 0;
  const SeatRecord& r = seats[seat];
  return n <= 2 ? r.optionWords12[n - 1] : r.optionWords3to38[n - 3];
}

// Rewrites the chosen place and its reason only when the seat is about to play a Pik Dame, also
// holds a Kreuz Dame and its party is still open. On every other path both stay as they were.
void TrickBrain::ApplyPlayConvention(int seat, int* place, int* reason) {
  if (!ValidSeat(seat) || *place < 0 || *place >= kHandPlaces) return;
  const SeatRecord& r = seats[seat];
  if (r.hand[*place] != kPikDame || ArePartiesKnown() || IsInPartyTable(seat)) return;
  if (!IsTrump(kPikDame) || !IsTrump(kKreuzDame)) return;
  bool holdsKreuzDame = false;
  // Adds played copies to those in hand. A sum of 2 means no other seat can still hold a Pik Dame,
  // and the trick limit below then does not apply.
  int pikDamen = CopiesInMask(playedMasks[kRankDame], kPik);
  for (Card c : r.hand) {
    holdsKreuzDame = holdsKreuzDame || c == kKreuzDame;
    pikDamen += c == kPikDame;
  }
  if (!holdsKreuzDame) return;
  if (pikDamen != 2 && trickNumber >= EndPhaseTrick() - 2) return;
  // Show the Kreuz Dame instead of the Pik Dame.
  int next = *place + 1;
  // Steps over a second Pik Dame. The search looks at most two places ahead, so it relies on the
  // hand order putting the Kreuz Dame right behind the Pik Damen.
  if (next < kHandPlaces && r.hand[next] != kKreuzDame) ++next;
  if (next >= kHandPlaces || r.hand[next] != kKreuzDame) return;
  *reason = 34;
  *place = next;
}

// Expects p's card to be in trickCards already. The inference methods run in order until one
// returns true, so reordering them changes which reading of a card wins. InferPartyFromEarlyLead
// alone can shift opinions and still return false.
void TrickBrain::UpdatePartyKnowledgeAfterCard(int p) {
  if (!ValidSeat(p)) return;
  const Card x = static_cast<Card>(trickCards[p]);
  // A seat that plays both Kreuz Damen plays a silent solo, but only while
  // its partner is open: in a poverty game the poor seat may get both back
  // from the taker and still plays with it.
  if (x == kKreuzDame && partyTable[0] == p && partyTable[1] == -1 && soloist == -1 &&
      Game().kind != kKindHochzeit && (Game().kind & 0x8000) == 0) {
    // Starts at 1 for the card just played, because the loop covers finished tricks only: in trick
    // 5 it reads history[0] to history[3].
    int damen = 1;
    for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t) damen += history[t].cards[p] == kKreuzDame;
    if (damen >= 2) {
      // A silent solo: the seat holds both Kreuz Damen.
      soloist = p;
      // The soloist stays in slot 0 and the opponents fill slots 2 to 4: with p = 1 these receive
      // 0, 2 and 3.
      int j = 2;
      for (int s = 0; s < SeatCount() && j <= 4; ++s)
        if (s != p) partyTable[j++] = static_cast<int16_t>(s);
      SetGame(GameChoice{kKaro, kKindFarbsolo});
      specialCount = 0;
    }
  }
  if (IsInPartyTable(p)) return;
  if (InferPartyFromSpecialCard(p) || InferPartyFromKreuzDame(p) || InferPartyFromEarlyLead(p) ||
      InferPartyFromHerzTen(p) || InferPartyFromSmear(p) || InferPartyFromRuff(p) || InferPartyFromTrumping(p) ||
      InferPartyFromFuchsLead(p) || InferPartyFromEarlierSmear(p))
    return;
}

// Treats a catchable card played under another seat's winning card as a gift to that seat, w. If
// p's own card is winning there is no gift, and later methods may still read the card.
bool TrickBrain::InferPartyFromSpecialCard(int p) {
  const Card x = static_cast<Card>(trickCards[p]);
  const int trump = Game().trumpSuit;
  const Card trumpAs = trump >= 0 && trump <= 3 ? MakeCard(trump, kPosAs) : Card{0};
  const bool special = (x == kKreuzBube && KreuzBubeCaughtCounts()) ||
                       ((x == kKaroAs || x == trumpAs) && (x != trumpAs || FuchsCaughtCounts()));
  if (!special) return false;
  const int w = CurrentTrickWinner(p);
  if (w < 0 || w == p) return false;
  // Unless p plays last, the gift counts only when no higher card is still out, since w might
  // otherwise lose the trick.
  if (TrickPosition(p) != 4 && CountHigherCardsOut(p, static_cast<Card>(trickCards[w])) != 0) return false;
  const bool listed = IsInPartyLists(w);
  const bool wRe = IsInPlayingParty(w);
  for (int s = 0; s < SeatCount(); ++s) {
    if (s == p) continue;
    int delta;
    // With two seats a side, a seat that shares w's known party already fills it, so p cannot
    // belong there too: hence -200. The other side gets the milder -70, because p probably plays
    // with w.
    if (s == w) delta = 75;
    else if (listed) delta = ((seats[s].partyFlag != 0) == wRe) ? -200 : -70;
    else delta = -45;
    AdjustOpinion(s, p, delta);
  }
  return true;
}

bool TrickBrain::InferPartyFromKreuzDame(int p) {
  if (trickCards[p] != kKreuzDame) return false;
  // When the party cannot be entered as a fact, opinions are set outright. A positive value means
  // that s counts p on its own side, so Re seats get 100 and the others -100.
  if (!AssignParty(p, true)) {
    for (int s = 0; s < SeatCount(); ++s)
      if (s != p) SetOpinion(s, p, seats[s].partyFlag ? 100 : -100);
  }
  return true;
}

bool TrickBrain::InferPartyFromEarlyLead(int p) {
  if (p != leader || (trickNumber != 1 && trickNumber != 2) || seats[p].seatKind < 16) return false;
  const Card x = static_cast<Card>(trickCards[p]);
  // The delta is given from the Re side and mirrored for Kontra: 60 raises Re seats by 60 and
  // lowers Kontra seats by 60. Seats with the option off keep their opinion.
  auto adjustAll = [&](int option, int reDelta) {
    for (int s = 0; s < SeatCount(); ++s)
      if (s != p && OptionSwitch(s, option)) AdjustOpinion(s, p, seats[s].partyFlag ? reDelta : -reDelta);
  };
  if (x == kPikDame || x == kKreuzDame) {
    if (!OptionSwitch(p, 20)) return false;
    adjustAll(20, 60);
    return true;
  }
  if (x == kHerzTen) {
    if (!OptionSwitch(p, 23)) return false;
    adjustAll(23, 80);
    return true;
  }
  // Any other lead counts as a Kontra sign if the noted seat has option 8 on. The note is cleared
  // after one use, and the false result lets later methods examine the same card.
  const int noted = fourSeat.words[5];
  if (noted != -1) {
    if (OptionSwitch(noted, 8)) adjustAll(8, -80);
    fourSeat.words[5] = -1;
  }
  return false;
}

bool TrickBrain::InferPartyFromHerzTen(int p) {
  if (trickCards[p] != kHerzTen) return false;
  int h = -1;
  bool kreuzDame = false;
  // Walks only the seats that played before p; the step limit ends the loop even if p is never
  // reached.
  for (int i = leader, step = 0; step < SeatCount() && i != p; i = NextSeat(i), ++step) {
    if (trickCards[i] == kHerzTen) h = i;
    if (trickCards[i] == kKreuzDame) kreuzDame = true;
  }
  const int n = SeatCount();
  if (kreuzDame && h == -1) {
    for (int s = 0; s < n; ++s)
      if (s != p) SetOpinion(s, p, seats[s].partyFlag ? -70 : 70);
  }
  if (h != -1 && SecondHerzTenWins() && IsInPartyTable(h)) {
    const bool hRe = IsInPlayingParty(h);
    for (int s = 0; s < n; ++s)
      if (s != p) SetOpinion(s, p, ((seats[s].partyFlag != 0) == hRe) ? -100 : 80);
  }
  // Comes on top of either case above. After an earlier Kreuz Dame a Re seat is set to -70 and
  // then lowered by another 40.
  for (int s = 0; s < n; ++s)
    if (s != p) AdjustOpinion(s, p, seats[s].partyFlag ? -40 : 40);
  return true;
}

// Reads a plain discard from another suit as points given to the winner. It must be a Ten or As,
// unless p plays last on at least 20 points, when any such discard counts.
bool TrickBrain::InferPartyFromSmear(int p) {
  const Card x = static_cast<Card>(trickCards[p]);
  const Card lead = static_cast<Card>(trickCards[leader]);
  const int pos = TrickPosition(p);
  const int pts = TrickPoints(false);
  const bool late = pos == 4 && pts >= 20;
  const bool full = RankIndex(x) == kRankTen || RankIndex(x) == kRankAs;
  if (!(full || late) || p == leader || IsTrump(x) || !lead || EffectiveSuit(x) == EffectiveSuit(lead)) return false;
  // The bonus e grows with certainty. Last position with 22 points gives 17 + 9 = 26, so the
  // winner's opinion rises by 45 + 26 = 71.
  int e = pos == 4 ? 17 : (OutstandingCountOfSuit(EffectiveSuit(lead)) > 6 - pos ? 7 : 0);
  if (late) e += pts < 25 ? 9 : 15;
  const int w = CurrentTrickWinner(p);
  const bool inTable = IsInPartyTable(w);
  const bool wRe = IsInPlayingParty(w);
  for (int s = 0; s < SeatCount(); ++s) {
    if (s == p) continue;
    int delta;
    if (s == w) delta = 45 + e;
    else if (inTable) delta = ((seats[s].partyFlag != 0) == wRe) ? -55 - e : -45 - e;
    else delta = -30 - e;
    AdjustOpinion(s, p, delta);
  }
  return true;
}

// Reads trumping over a seat of known party as opposition to it. Without the long-term switch this
// works only in tricks 1 to 4.
bool TrickBrain::InferPartyFromRuff(int p) {
  const bool longTerm = DeciderAtLeastProLongTerm();
  bool late = false;
  if (trickNumber >= 5) {
    if (!longTerm) return false;
    late = true;
  }
  const Card x = static_cast<Card>(trickCards[p]);
  const Card lead = static_cast<Card>(trickCards[leader]);
  if (p == leader || IsInPartyTable(p) || !IsTrump(x) || !lead || IsTrump(lead)) return false;
  const int ledSuit = EffectiveSuit(lead);
  const int n = PlayedCountOfSuit(ledSuit);
  const int pos = TrickPosition(p);
  if (!longTerm) {
    // More cards of the led suit are gone than this trick can account for, so the suit was played
    // before and the ruff says less.
    if (n > pos) return false;
  } else if (pos == 4) {
    if (n > pos) late = true;
  } else {
    if (trickNumber >= CardsPerHand() - 4) return false;
    if (pos == 2 && n > pos) return false;
    if (pos == 3) {
      if (!SuitLikelyRuns(ledSuit) || OutstandingCountOfSuit(ledSuit) < 2) return false;
      if (n > pos) late = true;
    }
  }
  const int v = CurrentTrickWinner(PreviousSeat(p));
  if (v < 0 || !IsInPartyTable(v) || CurrentTrickWinner(p) != p) return false;
  // Only overtaking a card that would otherwise have held is a sign against v.
  if (CountHigherCardsOut(p, static_cast<Card>(trickCards[v])) != 0) return false;
  const int e = pos == 4 ? 17 : (OutstandingCountOfSuit(ledSuit) > 6 - pos ? 7 : 0);
  for (int s = 0; s < SeatCount(); ++s) {
    // Late evidence is weighed only by seats of kind 16 and above.
    if (s == p || (late && seats[s].seatKind < 16)) continue;
    int delta;
    if (s == v) delta = -55 - e;
    else if (seats[s].partyFlag == seats[v].partyFlag) delta = -50 - e;
    else delta = 63 + e;
    AdjustOpinion(s, p, delta);
  }
  return true;
}

bool TrickBrain::InferPartyFromTrumping(int p) {
  const int pos = TrickPosition(p);
  const Card lead = static_cast<Card>(trickCards[leader]);
  const Card x = static_cast<Card>(trickCards[p]);
  if (pos < 3 || !lead || IsTrump(lead) || !IsTrump(x) || IsInPartyTable(p)) return false;
  auto qualifies = [this](int seat) { return IsTrump(static_cast<Card>(trickCards[seat])) && IsInPartyTable(seat); };
  const int second = NextSeat(leader);
  int q = -1;
  // The second seat's trump is taken first; the third seat's matters only when p plays last.
  if (qualifies(second)) q = second;
  else if (pos == 4 && qualifies(NextSeat(second))) q = NextSeat(second);
  if (q < 0 || CardBeats(static_cast<Card>(trickCards[q]), x)) return false;
  for (int s = 0; s < SeatCount(); ++s)
    if (s != p && seats[s].partyFlag != seats[q].partyFlag) AdjustOpinion(s, p, 35);
  return true;
}

// A led Karo As is a mild Re sign while a Kreuz Dame may still be out to protect it.
bool TrickBrain::InferPartyFromFuchsLead(int p) {
  if (p != leader || trickCards[p] != kKaroAs || (Game().kind & kGameKindBits) != kKindNormal) return false;
  if (trickNumber >= EndPhaseTrick() || CopiesInMask(playedMasks[kRankDame], kKreuz) == 2) return false;
  for (int s = 0; s < SeatCount(); ++s)
    if (s != p) AdjustOpinion(s, p, seats[s].partyFlag ? 20 : -20);
  return true;
}

// A low card now shows that p had a choice when it gave a Ten or As of the same suit earlier. The
// oldest such trick is weighed like a special card.
bool TrickBrain::InferPartyFromEarlierSmear(int p) {
  const Card x = static_cast<Card>(trickCards[p]);
  if (RankIndex(x) == kRankTen || RankIndex(x) == kRankAs || p == leader || IsTrump(x)) return false;
  const int suit = EffectiveSuit(x);
  for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t) {
    const TrickRecord& r = history[t];
    const Card c = static_cast<Card>(r.cards[p]);
    if (r.leader == p || !c || (RankIndex(c) != kRankTen && RankIndex(c) != kRankAs) || EffectiveSuit(c) != suit)
      continue;
    const int w = r.winner;
    const bool inTable = IsInPartyTable(w);
    const bool wRe = IsInPlayingParty(w);
    for (int s = 0; s < SeatCount(); ++s) {
      if (s == p) continue;
      int delta;
      if (s == w) delta = 75;
      else if (inTable) delta = ((seats[s].partyFlag != 0) == wRe) ? -200 : -70;
      else delta = -45;
      AdjustOpinion(s, p, delta);
    }
    return true;
  }
  return false;
}

}  // namespace brain
