// The declarer's card in a suit game or a Grand: drawing trumps, cashing
// side suits, following, ruffing and discarding, from the declarer's own
// cards, the cards gone and the voids the defenders have shown.
#include "skat_player/situation_play_internal.h"

namespace skat_player {
namespace {

using namespace play;

// Trump census from the declarer's view. A suit game has 11 trumps (four jacks, seven suit cards),
// a Grand only the 4 jacks, and `out` is what remains after the cards gone and those held. Cards
// lying in the skat would count as out too if they are not marked gone.
struct TrumpStatus {
  int gone = 0;
  int mine = 0;
  int out = 0;
};

// Picks one card for the declarer. SuitGamePlay and GrandPlay handle a lead themselves and pass
// every later position to Follow, which splits into following suit, following trumps and being
// void. The helpers hand on to one another until one plays; Done then tells the callers whether
// the last resort, any legal card, is still needed.
class Declarer {
 public:
  // The trump suit is read from the record here, so PlayGrandAsDeclarer must write kNoTrumpSuit
  // before it constructs the object.
  explicit Declarer(SkatSituation& sit) : m_{sit, sit.work, true, sit.work.trumpSuit} {}

  void SuitGamePlay();
  void GrandPlay();

 private:
  bool suitGame() const { return m_.trumpGame(); }
  bool schwarzAnnounced() const { return (m_.sit.work.gameFlags & kGameSchwarz) != 0; }

  // With 2 jacks and 3 trump-suit cards gone and 4 trumps held, a suit game leaves 11 - 5 - 4 = 2
  // out. The clamp keeps an inconsistent record from giving a negative count.
  TrumpStatus CountTrumpStatus() const {
    TrumpStatus st;
    st.gone = m_.jacksGone() + (suitGame() ? m_.goneNoJack(m_.trump) : 0);
    st.mine = m_.trumpsHeld();
    st.out = std::max(0, (suitGame() ? 11 : 4) - st.gone - st.mine);
    return st;
  }
  // Sure top trumps: jacks from the Kreuz down while held or gone, then,
  // with no jack missing, the trump-suit cards from the As down.
  int SureTopTrumps(int* sureSuitCards = nullptr) const {
    int sure = 0;
    bool missing = false;
    // Kreuz held, Pik gone, Herz held and Karo outstanding gives 2; the outstanding Karo then bars
    // the trump-suit cards from counting, since it beats them.
    for (int j = 3; j >= 0; --j) {
      if (m_.holdsJack(j)) {
        ++sure;
      } else if (!m_.jackGone(j)) {
        missing = true;
        break;
      }
    }
    // Counted apart from the jacks because TrumpIn steps down this many hand slots from its top
    // trump-suit card.
    int suitCards = 0;
    if (!missing && suitGame()) {
      for (int r = kSitAs; r >= kSit7; --r) {
        if (m_.holdsRank(m_.trump, r)) {
          ++sure;
          ++suitCards;
        } else if (!m_.gone(m_.trump, r)) {
          break;
        }
      }
    }
    if (sureSuitCards) *sureSuitCards = suitCards;
    return sure;
  }
  bool opponentsShowedTrumpVoid() const {
    const int a = SituationNextSeat(m_.me());
    const int b = SituationNextSeat(a);
    return m_.voidInTrumps(a) || m_.voidInTrumps(b);
  }
  // A card in the seat's trick slot is the sign that this call has played. The slot must be 0 on
  // entry, or the fallbacks would be skipped.
  bool Done() { return m_.sit.trickCard[SkatSituation::ValidSeat(m_.me())] != 0; }
  // A negative index means that no such card is held; it plays nothing and returns false, so the
  // caller can try another rule.
  bool Play(int index) {
    if (index < 0) return false;
    return m_.playSafe(index);
  }
  bool LeadHighestTrump() {
    if (m_.jacks() > 0) return Play(m_.highestJack());
    if (m_.trumpSuitLen() > 0) return Play(m_.top(m_.trump));
    return LeadSideSuit();
  }
  bool PlayLowestJack() {
    if (m_.jacks() > 0) return Play(m_.lowestJack());
    return false;
  }

  void LeadTrumpDecision(int top, int out, int mine, int index, bool allTop);
  void LeadWithoutTrumpDraw(int out, int mine);
  bool LeadSideSuit();
  void Follow();
  void FollowSuit(int s);
  void FollowTrump();
  void CannotFollow();
  bool RuffSecond();
  void TrumpIn();
  bool Overtrump(SituationCard c);
  void PlayLowTrump();
  void PlayHighTrump();
  void PlayTopOrLowest(int s, SituationCard c);
  // Comparing raw codes works only within one suit, where they rise with rank: Herz 9 is 11 and
  // Herz As is 15. FollowSuit calls this after it has checked that both cards are of suit s.
  void PlayToBeat(SituationCard c1, SituationCard c2, int s) { PlayTopOrLowest(s, c1 > c2 ? c1 : c2); }
  bool PlayFirstOfRank(int rank);

  Mover m_;
};

void Declarer::SuitGamePlay() {
  if (m_.position() != 0) {
    Follow();
    return;
  }
  const TrumpStatus st = CountTrumpStatus();
  if (st.out == 0) {
    LeadWithoutTrumpDraw(st.out, st.mine);
    return;
  }
  // Counts the unbeatable jacks from the Kreuz down, passing over gone ones. The first outstanding
  // jack ends the count, and the lowest trump-suit card becomes the candidate lead: Kreuz held and
  // Pik outstanding gives top = 1.
  int top = 0;
  for (int j = 3; j >= 0; --j) {
    if (m_.jackGone(j)) continue;
    if (m_.holdsJack(j)) {
      ++top;
      continue;
    }
    LeadTrumpDecision(top, st.out, st.mine, m_.low(m_.trump), false);
    return;
  }
  // No jack is outstanding any more, so the highest trump-suit card may itself be unbeatable and
  // then adds one to the count.
  const int index = m_.top(m_.trump);
  if (index >= 0 && IsBoss(m_, m_.card(index))) ++top;
  LeadTrumpDecision(top, st.out, st.mine, index, true);
}

// `top` is the number of unbeatable trumps, `index` the trump-suit card proposed for the lead
// (negative when none is held), and `allTop` says that no jack is outstanding. Both callers come
// here only with `out` above 0.
void Declarer::LeadTrumpDecision(int top, int out, int mine, int index, bool allTop) {
  const int jacks = m_.jacks();
  const int jacksGone = m_.jacksGone();
  const bool onlyJacks = m_.trumpSuitLen() == 0;
  const SituationCard atIndex = m_.card(index);
  const bool indexHigh = index >= 0 && IsTenOrAce(atIndex);
  if (!opponentsShowedTrumpVoid()) {
    // While neither defender has shown a void, one lead can draw two trumps, so 2 unbeatable
    // trumps are enough against 4 outstanding.
    if (out <= 2 * top) {
      LeadHighestTrump();
    } else if (jacks < 2 || jacks + jacksGone < 3) {
      if (onlyJacks) {
        // The jack mask has Karo 1, Herz 2, Pik 4, Kreuz 8. A value below 6 with two jacks is Karo
        // with Herz (3) or Karo with Pik (5), too weak to lead from; Herz with Pik (6) is led.
        if (m_.jackMask() < 6 || jacks < 2) LeadWithoutTrumpDraw(out, mine);
        else PlayLowestJack();
      } else if (!indexHigh) {
        if (mine <= out && mine < 3) LeadWithoutTrumpDraw(out, mine);
        else Play(index);
      } else if (jacks < 2) {
        LeadWithoutTrumpDraw(out, mine);
      } else {
        PlayLowestJack();
      }
    } else {
      PlayLowestJack();
    }
    return;
  }
  // One defender is out of trumps, so a lead draws at most one trump, and `top` is compared with
  // `out` itself, not with half of it.
  if (mine < out) {
    LeadWithoutTrumpDraw(out, mine);
  } else if (top >= out) {
    LeadHighestTrump();
  } else if (top >= 1) {
    if (out + 1 < mine) LeadHighestTrump();
    else if ((!onlyJacks && indexHigh) || top + 1 < out) LeadWithoutTrumpDraw(out, mine);
    else LeadHighestTrump();
  } else if (jacks >= 2 && jacks + jacksGone > 2) {
    PlayLowestJack();
  } else if (onlyJacks) {
    if (m_.jackMask() < 6 || jacks < 2) LeadWithoutTrumpDraw(out, mine);
    else PlayLowestJack();
  } else if (indexHigh) {
    if (jacks < 2) LeadWithoutTrumpDraw(out, mine);
    else PlayLowestJack();
  } else if (mine <= out && mine < 3) {
    LeadWithoutTrumpDraw(out, mine);
  } else if (mine - jacks < 2 || !allTop) {
    Play(index);
  } else {
    // Here the top trump-suit card can be beaten, so the card below it is led if that is still a
    // trump-suit card: from Koenig and 9 with the As outstanding, the 9 goes and the Koenig stays.
    const int below = index - 1;
    Play(below >= 0 && m_.isTrumpSuitCard(m_.card(below)) ? below : index);
  }
  if (!Done()) m_.playAnyLegal();
}

void Declarer::LeadWithoutTrumpDraw(int out, int mine) {
  // Trick 7 with 3 trumps held and none out gives 10, and the lowest trump is led. Calls from
  // LeadTrumpDecision arrive with trumps outstanding, so they go on to the side suits.
  if (m_.sit.trickNumber + mine == 10 && out == 0 && mine > 0) {
    PlayLowTrump();
  } else {
    LeadSideSuit();
  }
  if (!Done()) m_.playAnyLegal();
}

// The passes run from certain winners to mere exits, and the first match plays. Trumps come last,
// reached when no side suit is held.
bool Declarer::LeadSideSuit() {
  const bool grand = !suitGame();
  auto topIsCash = [&](int s) {
    const int i = m_.top(s);
    if (i < 0) return false;
    const int r = RankOf(m_.card(i));
    return r == kSitAs || (r == kSitTen && m_.gone(s, kSitAs));
  };
  if (grand) {
    for (int s = 0; s < 4; ++s) {
      // Grand asks for length first. The division drops the remainder: 3 gone and 3 held gives 1 +
      // 3 = 4 and passes, 2 gone and 3 held gives 3 and fails.
      if (m_.goneNoJack(s) / 3 + m_.len(s) > 3 && topIsCash(s)) return Play(m_.top(s));
    }
  }
  for (int s = 0; s < 4; ++s) {
    if (m_.sideSuit(s) && m_.len(s) > 0 && topIsCash(s)) return Play(m_.top(s));
  }
  for (int s = 0; s < 4; ++s) {
    if (m_.sideSuit(s) && m_.len(s) > 0 && IsBoss(m_, m_.card(m_.top(s)))) return Play(m_.top(s));
  }
  if (grand) {
    for (int s = 0; s < 4; ++s) {
      const int g = m_.goneNoJack(s), l = m_.len(s);
      // With 4 held and none gone the second-lowest card is led; with 3 held and 3 gone the sum is
      // 6 and the lowest goes.
      if (l > 0 && g / 3 + l > 3) return Play(g + l < 6 && l > 1 ? m_.low(s) + 1 : m_.low(s));
    }
  }
  if (m_.jacks() > 0 && m_.jacks() == 11 - m_.sit.trickNumber) return Play(m_.highestJack());
  for (int s = 0; s < 4; ++s) {
    if (m_.sideSuit(s) && m_.len(s) > 0 && m_.gone(s, kSitAs)) return Play(m_.low(s));
  }
  for (int s = 3; s >= 0; --s) {
    if (m_.sideSuit(s) && m_.len(s) > 0) return Play(m_.low(s));
  }
  if (m_.trumpSuitLen() > 0) {
    const int i = m_.low(m_.trump);
    // A lone 10 or As of trumps is not exposed while a jack can be led in its place.
    if (IsTenOrAce(m_.card(i)) && m_.jacks() > 0) return Play(m_.highestJack());
    return Play(i);
  }
  if (m_.jacks() > 0) return Play(m_.lowestJack());
  return m_.playAnyLegal();
}

void Declarer::GrandPlay() {
  if (m_.position() != 0) {
    Follow();
    return;
  }
  const int held = m_.jacks();
  const int outJ = m_.jacksOut();
  if (outJ == 0) {
    if (m_.sit.trickNumber + held == 10 && held > 0) PlayLowestJack();
    else LeadSideSuit();
  } else if (held > outJ) {
    Play(m_.highestJack());
  } else if (held == outJ) {
    // With equal numbers, the highest jack still in play must be the declarer's own. The exception
    // is Pik and Herz against Kreuz and Karo: the Pik forces out the Kreuz, after which the Herz
    // beats the Karo.
    int highestNotGone = -1;
    for (int j = 3; j >= 0 && highestNotGone < 0; --j) {
      if (!m_.jackGone(j)) highestNotGone = j;
    }
    if ((highestNotGone >= 0 && m_.holdsJack(highestNotGone)) ||
        (outJ == 2 && m_.holdsJack(2) && m_.holdsJack(1))) {
      Play(m_.highestJack());
    } else {
      LeadSideSuit();
    }
  } else if (outJ == 2 && m_.aces() > 2 && (m_.holdsJack(3) || (m_.holdsJack(2) && m_.jackGone(3)))) {
    Play(m_.highestJack());
  } else {
    LeadSideSuit();
  }
  if (!Done()) m_.playAnyLegal();
}

void Declarer::Follow() {
  const SituationCard c1 = m_.led();
  const int s = SuitOf(c1);
  // Jacks are tested first because their suit names the jack, not the suit that must be followed.
  if (IsJack(c1)) {
    if (!suitGame()) {
      if (m_.jacks() == 0) CannotFollow();
      else FollowTrump();
    } else if (m_.trumpsHeld() == 0) {
      m_.noteVoid(m_.trump);
      CannotFollow();
    } else {
      FollowTrump();
    }
  } else if (m_.len(s) > 0) {
    if (s != m_.trump) FollowSuit(s);
    else FollowTrump();
  } else if (s == m_.trump && m_.jacks() > 0) {
    FollowTrump();
  } else {
    m_.noteVoid(s);
    CannotFollow();
  }
  if (!Done()) m_.playAnyLegal();
}

void Declarer::FollowSuit(int s) {
  const SituationCard c1 = m_.led();
  if (m_.position() == 1) {
    // Walk down from the As: the top card goes when every higher card is gone.
    for (int r = kSitAs; r > RankOf(c1); --r) {
      // Reached only while every higher rank is gone, so a held card here wins against the suit.
      // On a led 9 with the As gone, the 10 is played; with the As outstanding the loop stops and
      // the lowest card goes.
      if (m_.holdsRank(s, r)) {
        Play(m_.top(s));
        return;
      }
      if (!m_.gone(s, r)) break;
    }
    Play(m_.low(s));
    return;
  }
  const SituationCard c2 = m_.second();
  if (m_.isTrump(c2)) {
    Play(m_.low(s));
    return;
  }
  if (SuitOf(c2) != s) {
    const int t = m_.top(s);
    Play(RankOf(m_.card(t)) > RankOf(c1) ? t : m_.low(s));
    return;
  }
  int outTrumps = 0;
  if (suitGame()) {
    // The declarer's own trumps are included in this count. With 5 trumps gone 6 remain, and
    // holding 3 of them (2 x 3 <= 6) means trying to win the trick now.
    outTrumps = 11 - m_.jacksGone() - m_.goneNoJack(m_.trump);
    if (2 * m_.trumpsHeld() <= outTrumps) {
      PlayToBeat(c1, c2, s);
      return;
    }
  } else {
    outTrumps = 4 - m_.jacksGone();
    const int oppJacks = m_.jacksOut();
    if (oppJacks > 0 && oppJacks >= m_.jacks()) {
      PlayToBeat(c1, c2, s);
      return;
    }
  }
  const int l = m_.len(s);
  if (4 - l < outTrumps) {
    PlayToBeat(c1, c2, s);
    return;
  }
  if (l == 1) {
    Play(m_.low(s));
    return;
  }
  // Only a holding with the As and an outstanding 10 goes on from here, because only then can
  // holding back the As still catch the 10.
  if (!m_.holdsRank(s, kSitAs) || m_.holdsRank(s, kSitTen) || m_.gone(s, kSitTen)) {
    PlayToBeat(c1, c2, s);
    return;
  }
  const int total = PointsInCurrentTrick(m_.sit) + m_.sit.points[0];
  // The As is worth 11, so from 50 points on it reaches the 61 that win the game; waiting for the
  // 10 is then pointless. An announced Schwarz needs every trick, so points do not matter there.
  if (!schwarzAnnounced() && total >= 50 && total <= 60) {
    const int ace = m_.top(s);
    Play(RankOf(m_.card(ace)) > RankOf(c2) ? ace : m_.low(s));
    return;
  }
  const int lo = m_.low(s);
  const bool lowBeats = RankOf(m_.card(lo)) > RankOf(c2) && RankOf(m_.card(lo)) > RankOf(c1);
  // From As and 8 against a Koenig in second place, the slot above the lowest is the As, which
  // takes the trick.
  if (!lowBeats && RankOf(c2) >= kSitKoenig && l > 1) Play(lo + 1);
  else Play(lo);
}

void Declarer::FollowTrump() {
  const SituationCard c1 = m_.led();
  if (m_.position() == 2) {
    const SituationCard c2 = m_.second();
    // The higher of the two trumps on the table is the one to beat: jacks compare by suit, and a
    // jack beats any trump-suit card.
    SituationCard toBeat = c1;
    if (IsJack(c1)) {
      if (IsJack(c2) && SuitOf(c2) > SuitOf(c1)) toBeat = c2;
    } else if (IsJack(c2) || (SuitOf(c2) == SuitOf(c1) && RankOf(c2) > RankOf(c1))) {
      toBeat = c2;
    }
    if (!Overtrump(toBeat)) PlayLowTrump();
    return;
  }
  if (m_.isTrumpSuitCard(c1) && IsTenOrAce(c1)) {
    if (m_.jacks() > 0) {
      Play(m_.highestJack());
    } else if (m_.jacksGone() == 4 && m_.trumpSuitLen() > 0 && IsBoss(m_, m_.card(m_.top(m_.trump)))) {
      Play(m_.top(m_.trump));
    } else {
      PlayLowTrump();
    }
    return;
  }
  // A last player without trumps cannot overtrump, so beating the led card settles the trick.
  if (m_.voidInTrumps(m_.nextSeat())) {
    if (!Overtrump(c1)) PlayLowTrump();
  } else {
    PlayLowTrump();
  }
}

// CannotFollow can reach this method and be called from it, so both raise the same depth counter;
// past 8 any legal card ends the exchange.
void Declarer::PlayLowTrump() {
  if (++m_.depth > 8) {
    m_.playAnyLegal();
    return;
  }
  if (suitGame() && m_.trumpSuitLen() > 0) {
    const int i = m_.low(m_.trump);
    const TrumpStatus st = CountTrumpStatus();
    // With no trump outstanding, a jack (2 points) wins as surely as a Dame (3) or better, so the
    // richer card is kept back.
    if (RankOf(m_.card(i)) >= kSitDame && m_.jacks() > 0 && m_.position() != 0 && st.out == 0 && st.mine >= 2) {
      Play(m_.lowestJack());
    } else {
      Play(i);
    }
  } else if (m_.jacks() > 0) {
    Play(m_.lowestJack());
  } else {
    CannotFollow();
  }
}

void Declarer::PlayHighTrump() {
  if (suitGame() && m_.trumpSuitLen() > 0) Play(m_.top(m_.trump));
  else if (m_.jacks() > 0) Play(m_.lowestJack());
  else CannotFollow();
}

// Returns false without playing when the card cannot be beaten, which leaves the choice of a low
// card to the caller.
bool Declarer::Overtrump(SituationCard c) {
  if (IsJack(c)) {
    const int hj = m_.highestJack();
    if (hj >= 0 && SuitOf(m_.card(hj)) > SuitOf(c)) return Play(hj);
    return false;
  }
  if (suitGame() && m_.trumpSuitLen() > 0) {
    const int t = m_.top(m_.trump);
    if (RankOf(m_.card(t)) > RankOf(c)) return Play(t);
  }
  if (m_.jacks() > 0) return Play(m_.lowestJack());
  return false;
}

void Declarer::TrumpIn() {
  if (suitGame() && m_.trumpSuitLen() > 0) {
    int sureSuitCards = 0;
    const int sure = SureTopTrumps(&sureSuitCards);
    const int out = CountTrumpStatus().out;
    // Spends a trump below the unbeatable ones while those are too few to draw the rest: 1 sure
    // against 4 out gives 2 < 4. With As and Dame held and the 10 outstanding, one suit card is
    // sure, so the slot below the As, the Dame, is used.
    const bool test = (!opponentsShowedTrumpVoid() && out > 2) ? 2 * sure < out : sure < out;
    if (test) {
      // The highest trump-suit card below the sure ones.
      const int index = m_.top(m_.trump) - sureSuitCards;
      if (index >= 0 && m_.isTrumpSuitCard(m_.card(index))) {
        Play(index);
        return;
      }
    }
  }
  PlayLowTrump();
}

// Decides on ruffing when another player is still to come. False means that no card was played and
// CannotFollow should look for a discard.
bool Declarer::RuffSecond() {
  if (m_.trumpsHeld() == 0) return false;
  if (schwarzAnnounced()) {
    PlayLowTrump();
    return true;
  }
  const SituationCard c1 = m_.led();
  const int s = SuitOf(c1);
  const int o = m_.nextSeat();
  const int out = CountTrumpStatus().out;
  if (!IsTenOrAce(c1)) {
    const bool highOut = !m_.gone(s, kSitAs) || !m_.gone(s, kSitTen);
    if (highOut && (!m_.voidInTrumps(o) || out == 0)) {
      PlayHighTrump();
      return true;
    }
    if (!highOut && !m_.voidInTrumps(o) && m_.goneNoJack(s) < 6 && out > 0) return false;
    if (suitGame() && (m_.voidInTrumps(o) || out == 0)) {
      TrumpIn();
      return true;
    }
    if (m_.trumpSuitLen() > 0) {
      const int i = m_.low(m_.trump);
      if (IsTenOrAce(m_.card(i)) && m_.jacks() > 0) return Play(m_.lowestJack());
      return Play(i);
    }
    return PlayLowestJack();
  }
  if (!suitGame()) return PlayLowestJack();
  // A last player who can still follow suit must do so and cannot overtrump, so the high trump
  // brings its own points home.
  if (!m_.voidIn(o, s) && m_.goneNoJack(s) < 6) {
    PlayHighTrump();
  } else if (m_.jacks() == 0 || !m_.voidInTrumps(o)) {
    TrumpIn();
  } else {
    Play(m_.highestJack());
  }
  return true;
}

bool Declarer::PlayFirstOfRank(int rank) {
  for (int i = 0; i < kHandSlots; ++i) {
    const SituationCard c = m_.card(i);
    if (c != 0 && !IsJack(c) && RankOf(c) == rank) return Play(i);
  }
  return false;
}

void Declarer::CannotFollow() {
  if (++m_.depth > 8) {
    m_.playAnyLegal();
    return;
  }
  if (m_.position() != 2) {
    if (RuffSecond() && Done()) return;
  }
  bool ruffAllowed = true;
  const int p = PointsInCurrentTrick(m_.sit);
  const bool trumps = m_.trumpsHeld() > 0;
  if (m_.position() == 2) {
    const SituationCard c2 = m_.second();
    if (m_.isTrump(c2)) {
      // A trumped trick is overtrumped only from 10 points up: a led 10 under a trump 7 qualifies.
      // Otherwise ruffing is ruled out, since a lower trump would be lost.
      if ((p > 9 || schwarzAnnounced()) && Overtrump(c2)) return;
      ruffAllowed = false;
    } else if (schwarzAnnounced() && trumps) {
      PlayLowTrump();
      return;
    }
  }
  // Koenig and Dame make 7 points, the least that is ruffed before any discard is considered.
  if (p > 6 && ruffAllowed && trumps) {
    TrumpIn();
    return;
  }
  // Discards.
  for (int s = 0; s < 4; ++s) {
    if (!m_.sideSuit(s) || m_.len(s) != 1) continue;
    const SituationCard c = m_.card(m_.low(s));
    if (RankOf(c) < kSitTen && (!m_.gone(s, kSitAs) || !m_.gone(s, kSitTen))) {
      Play(m_.low(s));
      return;
    }
  }
  for (int s = 0; s < 4; ++s) {
    if (!m_.sideSuit(s) || m_.len(s) != 2) continue;
    if (m_.holdsRank(s, kSitAs) && RankOf(m_.card(m_.low(s))) < kSitKoenig) {
      Play(m_.low(s));
      return;
    }
  }
  for (int s = 0; s < 4; ++s) {
    if (!m_.sideSuit(s)) continue;
    const int l = m_.len(s);
    if ((l >= 4 || (l == 3 && !m_.holdsJack(s))) && !m_.gone(s, kSitAs) &&
        RankOf(m_.card(m_.low(s) + 1)) <= kSitDame) {
      Play(m_.low(s));
      return;
    }
  }
  if (m_.position() == 2 && ruffAllowed && trumps) {
    TrumpIn();
    return;
  }
  for (int s = 0; s < 4; ++s) {
    if (!m_.sideSuit(s) || m_.len(s) == 0) continue;
    if (!IsTenOrAce(m_.card(m_.low(s)))) {
      Play(m_.low(s));
      return;
    }
  }
  if (trumps && ruffAllowed) {
    PlayLowTrump();
    return;
  }
  // Trump-suit cards count here as well, so a low trump goes before a side 10 or As is given up.
  for (int r : {kSit7, kSit8, kSit9, kSitDame, kSitKoenig}) {
    if (PlayFirstOfRank(r)) return;
  }
  m_.playAnyLegal();
}

void Declarer::PlayTopOrLowest(int s, SituationCard c) {
  const int t = m_.top(s);
  if (t >= 0 && RankOf(m_.card(t)) >= RankOf(c)) Play(t);
  else Play(m_.low(s));
}

}  // namespace

void PlaySuitGameAsDeclarer(SkatSituation& sit) {
  Declarer d(sit);
  d.SuitGamePlay();
}

void PlayGrandAsDeclarer(SkatSituation& sit) {
  // Must precede the constructor: a suit left in this byte would make the object treat the Grand
  // as a suit game.
  sit.work.trumpSuit = kNoTrumpSuit;
  Declarer d(sit);
  d.GrandPlay();
}

}  // namespace skat_player
