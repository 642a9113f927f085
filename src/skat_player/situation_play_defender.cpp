// A defender's card in a suit game or a Grand: drawing or saving trumps,
// cashing aces, giving points to a trick the partner wins (smearing) and
// keeping the declarer from its points, from the defender's own cards, the
// cards gone, the trick in progress and the voids shown.
#include "skat_player/situation_play_internal.h"

namespace skat_player {
namespace {

using namespace play;

// Picks one card for a defender. Play sends a lead to Lead and the rest to Follow, which hands
// over to FollowTrumps, FollowSuit or Void. These judge who is winning or may still win the trick,
// then overtake, ruff, give points through Smear, or throw a cheap card through FreeCard and its
// end, Fallback. Done guards the final legal card.
class Defender {
 public:
  // The hand comes from `work2`, but the trump suit comes from `work`, the declarer's record,
  // which names the game.
  explicit Defender(SkatSituation& sit) : m_{sit, sit.work2, false, sit.work.trumpSuit} {}

  void Play() {
    if (m_.position() == 0) Lead();
    else Follow();
    if (!Done()) m_.playAnyLegal();
  }

 private:
  SkatSituation& sit() { return m_.sit; }
  const SkatSituation& sit() const { return m_.sit; }
  bool suitGame() const { return m_.trumpGame(); }
  int declarer() const { return sit().declarer; }
  // The three seats add up to 3, and for 0..2 `declarer ^ 3` equals 3 - declarer. With declarer 1
  // and own seat 0 this gives 2 - 0 = 2.
  int partner() const { return (declarer() ^ 3) - m_.me(); }
  // Becomes false as soon as the defenders have a trick, because stopping the announcement is then
  // no longer the aim.
  bool announced() const { return (sit().work.gameFlags & (kGameSchwarz | kGameOuvert)) != 0 && sit().tookTrick[1] == 0; }
  bool declarerNext() const { return m_.nextSeat() == declarer(); }
  // This and the partner's card are 0 until that seat has played to the trick.
  SituationCard declarerCard() const { return sit().trickCard[SkatSituation::ValidSeat(declarer())]; }
  SituationCard partnerCard() const { return sit().trickCard[SkatSituation::ValidSeat(partner())]; }
  bool Done() const { return sit().trickCard[SkatSituation::ValidSeat(m_.me())] != 0; }
  bool Play(int i) { return i >= 0 && m_.playSafe(i); }
  bool PlayLowestJack() { return m_.jacks() > 0 && Play(m_.lowestJack()); }
  // Sure tricks from the top of a suit: held cards while every higher one is
  // held or gone.
  int SureTricksInSuit(int s) const {
    // As held, 10 gone, Koenig held and Dame outstanding gives 2: gone ranks are passed over, the
    // first outstanding one ends the count.
    int n = 0;
    for (int r = kSitAs; r >= kSit7; --r) {
      if (m_.holdsRank(s, r)) ++n;
      else if (!m_.gone(s, r)) break;
    }
    return n;
  }
  int SureTopJacks() const {
    int n = 0;
    for (int j = 3; j >= 0; --j) {
      if (m_.holdsJack(j)) ++n;
      else if (!m_.jackGone(j)) break;
    }
    return n;
  }
  bool jackMissing() const {
    for (int j = 3; j >= 0; --j) {
      if (!m_.holdsJack(j) && !m_.jackGone(j)) return true;
    }
    return false;
  }

  void Lead();
  bool CashTop(int s);
  bool LeadShortSuit(int n, bool leadBlankTen);
  void Follow();
  void FollowTrumps(SituationCard c1);
  void FollowSuit(int s);
  void Void(int s);
  void VoidSecond(int s);
  void LowCardRule(SituationCard c1);
  void Ruff();
  void TrumpIn();
  void OvertakeJack(SituationCard d);
  void Smear();
  void FreeCard();
  void Fallback();
  void PlayHigh(int index);
  void PlayLowTrump();
  void SecondOnPartnerTrump();
  void SecondOnDeclarerTrump();
  void DeclarerWinningLast(SituationCard d);
  bool TakeWithAce(int s);
  bool PlayHighCardOfSuit(int s, bool force);
  bool PlayRank(bool checkTen, int rank, bool plain);
  bool PromisesTrick(int s) const;
  bool SmearTrumpTop();

  Mover m_;
};

void Defender::Lead() {
  if (!suitGame()) {
    // With all four jacks accounted for, nobody can ruff except with a jack from this hand, so a
    // suit the declarer lacks is led from its top.
    if (m_.jacks() + m_.jacksGone() == 4) {
      for (int s = 0; s < 4; ++s) {
        if (m_.len(s) > 0 && m_.voidIn(declarer(), s)) {
          Play(m_.top(s));
          return;
        }
      }
    } else if (m_.jacks() >= 3 && m_.jacksGone() == 0) {
      Play(m_.highestJack());
      return;
    }
  } else if (!m_.voidInTrumps(declarer()) && m_.trumpsHeld() > 0) {
    const int mine = m_.trumpsHeld();
    // `o` is the number of trumps outside this hand and the gone cards, the partner's included.
    const int o = 11 - m_.goneNoJack(m_.trump) - m_.jacksGone() - mine;
    if (o >= 1 && o <= mine) {
      int sure = SureTopJacks();
      // Trump-suit cards add to the sure trumps only when no jack is outstanding. The run ends at
      // the first rank not held, even if that rank is gone.
      if (!jackMissing() && !m_.holdsJack(m_.trump)) {
        for (int r = kSitAs; r >= kSit7 && m_.holdsRank(m_.trump, r); --r) ++sure;
      }
      // Two sure trumps justify drawing 4, as both others may follow twice. Two outstanding need 2
      // sure ones, since they may lie in one hand.
      if (o <= sure || (o > 2 && o <= 2 * sure)) {
        Play(m_.jacks() > 0 ? m_.highestJack() : m_.top(m_.trump));
        return;
      }
    }
  }
  if (declarerNext()) {
    if (!suitGame()) {
      for (int s = 0; s < 4; ++s) {
        const int t = m_.top(s);
        if (t >= 0 && RankOf(m_.card(t)) == kSitAs) {
          Play(t);
          return;
        }
      }
    }
    // Worth trying only while the declarer has shown no void at all. The first pass takes suits
    // with a sure trick, the second admits the others.
    if (sit().voidMask[SkatSituation::ValidSeat(declarer())] == 0) {
      for (int pass = 0; pass < 2; ++pass) {
        for (int s = 0; s < 4; ++s) {
          if (!m_.sideSuit(s)) continue;
          const int sure = SureTricksInSuit(s);
          if (pass == 0 && sure == 0) continue;
          const int l = m_.len(s);
          // Length counts double: 2 held and 1 gone gives 5 and is skipped, 3 held and none gone
          // gives 6 and is tried.
          if (l == 0 || 2 * l + m_.goneNoJack(s) <= 5) continue;
          if (pass == 1 && sure > 1) {
            const int t = m_.top(s);
            Play(IsTenOrAce(m_.card(t)) && l > 1 ? t - 1 : t);
            return;
          }
          if (CashTop(s)) return;
        }
      }
    }
  } else if (suitGame()) {
    if (LeadShortSuit(1, true) || LeadShortSuit(2, true)) return;
  }
  for (int s = 0; s < 4; ++s) {
    if (!m_.sideSuit(s) || m_.len(s) == 0) continue;
    const int t = m_.top(s);
    // An unbeaten 10 or As is held back when the declarer is void in the suit, as a ruff would win
    // its points.
    if (IsBoss(m_, m_.card(t)) && !(IsTenOrAce(m_.card(t)) && m_.voidIn(declarer(), s))) {
      Play(t);
      return;
    }
  }
  for (int s = 0; s < 4; ++s) {
    if (m_.len(s) == 0) continue;
    const int mineOfSuit = m_.len(s) + (m_.holdsJack(s) ? 1 : 0);
    // Goes on only with a suit the declarer lacks or one nearly used up, the jack counted in. The
    // highest card below the 10 is then led, so few points are at risk.
    if (!m_.voidIn(declarer(), s) && m_.goneInSuit(s) + mineOfSuit <= 6) continue;
    for (int i = m_.top(s); i >= m_.low(s); --i) {
      if (RankOf(m_.card(i)) < kSitTen) {
        Play(i);
        return;
      }
    }
  }
  if (declarerNext()) {
    if (LeadShortSuit(1, false)) return;
  } else if (!suitGame()) {
    if (LeadShortSuit(1, false) || LeadShortSuit(2, false)) return;
  }
  FreeCard();
}

bool Defender::CashTop(int s) {
  const int t = m_.top(s);
  if (t < 0) return false;
  // A 10 under an outstanding As is not led. With three or more cards the lowest goes instead; a
  // shorter suit returns false so that the caller tries the next one.
  if (RankOf(m_.card(t)) == kSitTen && !m_.gone(s, kSitAs)) {
    if (m_.len(s) >= 3) return Play(m_.low(s));
    return false;
  }
  return Play(t);
}

// Looks for a side suit of exactly n cards in which the declarer has shown no void. `leadBlankTen`
// lets a single 10 go even with the As outstanding; from two cards such a 10 always rules the suit
// out.
bool Defender::LeadShortSuit(int n, bool leadBlankTen) {
  for (int s = 0; s < 4; ++s) {
    if (!m_.sideSuit(s) || m_.voidIn(declarer(), s) || m_.len(s) != n) continue;
    const int t = m_.top(s);
    const SituationCard c = m_.card(t);
    const bool unguardedTen = RankOf(c) == kSitTen && !m_.gone(s, kSitAs);
    if (n == 1) {
      if (!unguardedTen || leadBlankTen) return Play(t);
      continue;
    }
    if (RankOf(c) == kSitAs || (RankOf(c) == kSitTen && m_.gone(s, kSitAs)) || IsBoss(m_, c)) return Play(t);
    if (unguardedTen) continue;
    return Play(m_.low(s));
  }
  return false;
}

void Defender::Follow() {
  const SituationCard c1 = m_.led();
  const int s = SuitOf(c1);
  if (IsJack(c1) && !suitGame()) {
    const int jacks = m_.jacks();
    if (jacks == 0) {
      m_.noteVoid(kGrandTrump);
      Void(s);
    } else if (jacks == 2) {
      if (!m_.holdsJack(3)) {
        // Without the Kreuz Bube, a led Kreuz cannot be beaten and costs the lowest jack; against
        // any other jack the higher one is tried.
        Play(SuitOf(c1) == 3 ? m_.lowestJack() : m_.highestJack());
      } else {
        const bool declarerLed = m_.leader() == declarer();
        // Any second jack beats the Karo, so the Kreuz is spent only on a higher jack led by the
        // declarer.
        Play(declarerLed && SuitOf(c1) != 0 ? m_.highestJack() : m_.lowestJack());
      }
    } else {
      Play(m_.highestJack());
    }
    return;
  }
  if (m_.isTrump(c1)) {
    if (m_.trumpsHeld() > 0) {
      FollowTrumps(c1);
    } else {
      m_.noteVoid(m_.trump);
      Void(m_.trump);
    }
    return;
  }
  if (m_.len(s) > 0) {
    FollowSuit(s);
  } else {
    m_.noteVoid(s);
    Void(s);
  }
}

void Defender::FollowTrumps(SituationCard c1) {
  const int t = m_.trump;
  if (m_.trumpSuitLen() == 0) {
    // Only a led Herz or Pik calls for the highest jack. The Karo and plain trumps fall to any
    // jack, and the Kreuz falls to none.
    const bool middleJack = IsJack(c1) && (SuitOf(c1) == 1 || SuitOf(c1) == 2);
    Play(middleJack ? m_.highestJack() : m_.lowestJack());
    return;
  }
  const int index = m_.top(t);
  const SituationCard d = declarerCard();
  const bool declarerLed = m_.leader() == declarer();
  // The partner led and the declarer plays last, so the trick is still open.
  if (declarerNext() && !declarerLed) {
    SecondOnPartnerTrump();
    return;
  }
  if (declarerLed && m_.position() == 2) {
    const SituationCard pc = partnerCard();
    if (!m_.voidInTrumps(partner()) && !IsJack(d)) {
      // The partner is winning, so points can go into the trick. An announced game plays the top
      // card outright, without PlayHigh's step down to the card below.
      if (m_.beats(pc, d)) {
        if (RankOf(m_.card(index)) <= RankOf(d)) PlayLowTrump();
        else if (announced()) Play(index);
        else PlayHigh(index);
        return;
      }
      DeclarerWinningLast(d);
      return;
    }
    if (!m_.voidInTrumps(partner()) && IsJack(d)) {
      if (IsJack(pc) && SuitOf(pc) > SuitOf(d)) {
        PlayHigh(index);
        return;
      }
      DeclarerWinningLast(d);
      return;
    }
    DeclarerWinningLast(d);
    return;
  }
  if (declarerLed) {
    SecondOnDeclarerTrump();
    return;
  }
  // The partner led, the declarer followed, the defender is last.
  if (m_.voidInTrumps(declarer())) {
    PlayLowTrump();
    return;
  }
  const SituationCard pc = partnerCard();
  if (IsJack(d) && IsJack(pc)) {
    if (SuitOf(pc) > SuitOf(d)) PlayHigh(index);
    else PlayLowTrump();
    return;
  }
  if (m_.beats(d, pc)) DeclarerWinningLast(d);
  else PlayHigh(index);
}

// The declarer wins the trump trick so far; the defender plays last.
void Defender::DeclarerWinningLast(SituationCard d) {
  const int index = m_.top(m_.trump);
  if (!IsJack(d)) {
    // Below 7 points no jack is spent. From 7 on the trick is worth taking, first with a higher
    // trump-suit card, then with the lowest jack.
    if (PointsInCurrentTrick(sit()) < 7) {
      PlayHigh(index);
    } else if (index >= 0 && RankOf(m_.card(index)) > RankOf(d)) {
      Play(index);
    } else if (m_.jacks() > 0) {
      Play(m_.lowestJack());
    } else {
      PlayLowTrump();
    }
    return;
  }
  const int hj = m_.highestJack();
  const bool higherJack = hj >= 0 && SuitOf(m_.card(hj)) > SuitOf(d);
  // A higher jack is spent only on 10 points or more: a partner's 10 under the declarer's Herz
  // Bube makes 12. Over the Karo the lowest jack is enough.
  if (PointsInCurrentTrick(sit()) < 10 || !higherJack) {
    PlayLowTrump();
  } else {
    Play(SuitOf(d) == 0 ? m_.lowestJack() : hj);
  }
}

void Defender::PlayHigh(int index) {
  if (index < 0) {
    PlayLowTrump();
    return;
  }
  const SituationCard c = m_.card(index);
  const int s = SuitOf(c);
  // With no jack outstanding, the As, or the 10 once the As is gone, stays the master trump, so
  // the card below it is played and the master kept.
  if (m_.jacksOut() == 0 && IsTenOrAce(c) && m_.len(s) > 1 && (RankOf(c) == kSitAs || m_.gone(s, kSitAs))) {
    const SituationCard below = m_.card(index - 1);
    const SituationCard d = declarerCard();
    // The exception plays the master itself: the overtaking flag is set and the card below, Dame
    // or better, would lose to the declarer's trump. From As and Koenig against the declarer's 10
    // the As goes.
    const bool keep = RankOf(below) < RankOf(d) && SuitOf(d) == s && sit().overtookFlag != 0 && RankOf(below) >= kSitDame;
    if (!keep && SuitOf(below) == s && !IsJack(below)) {
      Play(index - 1);
      return;
    }
  }
  Play(index);
}

void Defender::PlayLowTrump() {
  if (++m_.depth > 8) {
    m_.playAnyLegal();
    return;
  }
  const int t = m_.trump;
  const SituationCard d = declarerCard();
  // The mask 0xE0 covers Schwarz, Ouvert and the chosen Null. Before the defenders' first trick a
  // jack is used whenever it can win. Against the Pik Bube (bit 4) a mask of 8 exceeds it, while
  // Karo and Herz together make only 3.
  if ((sit().work.gameFlags & 0xE0) != 0 && sit().tookTrick[1] == 0 && m_.jacks() > 0 &&
      (!IsJack(d) || m_.jackMask() > Bit(SuitOf(d)))) {
    Play(IsJack(d) ? m_.highestJack() : m_.lowestJack());
    return;
  }
  if (m_.trumpSuitLen() == 0) {
    if (!PlayLowestJack()) m_.playAnyLegal();
    return;
  }
  const int lo = m_.low(t);
  const SituationCard c = m_.card(lo);
  // The lowest trump is a 10 or As, so the choice is between its points and a jack.
  if (IsTenOrAce(c) && m_.jacks() > 0) {
    const int other = partner();
    bool lowOk;
    if (!m_.voidIn(other, t)) {
      // With a partner who may hold trumps, the full card goes only when the single jack held is
      // also the top one, which is then saved.
      lowOk = SureTopJacks() == 1 && m_.jacks() == 1 &&
              (m_.jacksGone() < 2 || (RankOf(c) == kSitTen && !m_.gone(t, kSitAs) && !m_.holdsRank(t, kSitAs)));
    } else {
      // At least one jack is held here, so a sum below 2 means one jack and no sure trump-suit
      // trick.
      const int sum = SureTricksInSuit(t) + m_.jacks();
      lowOk = sum < 2 && (m_.jacks() <= m_.jacksOut() || sum == 1);
    }
    Play(lowOk ? lo : m_.lowestJack());
    return;
  }
  Play(lo);
}

void Defender::SecondOnPartnerTrump() {
  const SituationCard c1 = m_.led();
  const int index = m_.top(m_.trump);
  // Points are added only when the declarer cannot beat the partner's lead: a master trump with no
  // jack outstanding, or a jack with every higher one gone. For the Kreuz Bube the loop below does
  // not run and the test holds at once.
  if (m_.isTrumpSuitCard(c1) && m_.jacksOut() == 0 && IsBoss(m_, c1)) {
    Play(index);
    return;
  }
  if (IsJack(c1)) {
    bool higherGone = true;
    for (int j = SuitOf(c1) + 1; j < 4; ++j) higherGone = higherGone && m_.jackGone(j);
    if (higherGone) {
      Play(index);
      return;
    }
  }
  PlayLowTrump();
}

void Defender::SecondOnDeclarerTrump() {
  const SituationCard d = declarerCard();
  const int t = m_.trump;
  const int index = m_.top(t);
  const SituationCard topCard = m_.card(index);
  if (IsJack(d)) {
    const int hj = m_.highestJack();
    const bool higher = hj >= 0 && SuitOf(m_.card(hj)) > SuitOf(d);
    if (higher) {
      if (SuitOf(d) == 0 && m_.jacks() == 1 && m_.jacksGone() == 1 && IsTenOrAce(topCard)) {
        const int trumps = m_.trumpsHeld();
        // Early in the draw and with few trumps, the 10 or As is played under the Karo Bube and
        // the only jack is kept.
        if (m_.goneNoJack(t) + m_.jacksGone() < 3 &&
            ((trumps < 4 && RankOf(topCard) == kSitTen) || trumps < 3)) {
          Play(index);
        } else {
          Play(m_.lowestJack());
        }
      } else if (SuitOf(d) > 0) {
        Play(hj);
      } else {
        Play(m_.lowestJack());
      }
      return;
    }
    if (IsTenOrAce(topCard)) {
      // No higher jack is held, but after a Karo or Herz lead the partner may still win with one,
      // so the full card is offered. It is kept when three jacks are gone and it is already the
      // master trump.
      if (SuitOf(d) <= 1 && m_.jacksGone() < 4) {
        const bool lowInstead = m_.jacksGone() == 3 && !m_.voidIn(m_.nextSeat(), kGrandTrump) &&
                                (RankOf(topCard) == kSitAs || m_.gone(t, kSitAs));
        Play(lowInstead ? m_.low(t) : index);
      } else {
        PlayLowTrump();
      }
      return;
    }
    Play(m_.low(t));
    return;
  }
  if (m_.jacks() == 0) {
    if (RankOf(topCard) > RankOf(d)) PlayHigh(index);
    else Play(m_.low(t));
    return;
  }
  if (IsTenOrAce(d)) {
    Play(m_.lowestJack());
  } else if (RankOf(topCard) > RankOf(d)) {
    // Must be set before the call, since PlayHigh reads it when deciding whether to hold back its
    // master trump.
    sit().overtookFlag = 1;
    PlayHigh(index);
  } else {
    Play(m_.low(t));
  }
}

// Returns false without playing when its conditions fail, and FollowSuit goes on with its ordinary
// rules. Despite the name, the As itself goes only if no lower card of the suit can stand in for
// it.
bool Defender::TakeWithAce(int s) {
  if ((sit().work.gameFlags & kGameSchwarz) != 0 && sit().tookTrick[1] == 0) return false;
  if (m_.position() < 2) {
    const int total = sit().points[1] + PointsInCurrentTrick(sit());
    // From 49 points the As brings 49 + 11 = 60, which defeats the declarer. Declining here keeps
    // the substitution below from playing a smaller card.
    if (total >= 49 && total <= 59) return false;
  }
  const int t = m_.top(s);
  const int l = m_.len(s);
  if (t < 0 || RankOf(m_.card(t)) != kSitAs || m_.goneInSuit(s) >= 3) return false;
  if (!(l < 3 || (!suitGame() && 2 * m_.jacks() + m_.jacksGone() > 4))) return false;
  const SituationCard below = m_.card(t - 1);
  // From As and Koenig the Koenig goes and the As stays; from As and 10 the As is played.
  if (l > 1 && SuitOf(below) == s && !IsJack(below) && RankOf(below) != kSitTen) return Play(t - 1);
  return Play(t);
}

void Defender::FollowSuit(int s) {
  const int l = m_.len(s);
  const int index = m_.top(s);
  const int lo = m_.low(s);
  if (l == 1) {
    Play(lo);
    return;
  }
  const SituationCard d = declarerCard();
  const SituationCard pc = partnerCard();
  const SituationCard top = m_.card(index);
  const bool declarerLed = m_.leader() == declarer();
  if (m_.voidIn(declarer(), s)) {
    // Once the declarer has thrown a card of another suit the trick belongs to the defenders, so
    // the last seat adds its top card. Otherwise the declarer may ruff, and the lowest goes.
    const bool discarded = d != 0 && !m_.isTrump(d);
    Play(m_.position() == 2 && discarded ? index : lo);
    return;
  }
  if (declarerLed && m_.position() == 1) {
    if (TakeWithAce(s)) return;
    Play(RankOf(top) > RankOf(d) ? index : lo);
    return;
  }
  if (!declarerLed && m_.position() == 2) {
    if (TakeWithAce(s)) return;
    // The declarer must not have ruffed, and either the partner is ahead or the own top card beats
    // the declarer's.
    const bool dLow = !m_.isTrump(d) && (m_.beats(pc, d) || RankOf(d) < RankOf(top));
    Play(dLow ? index : lo);
    return;
  }
  if (declarerLed && m_.position() == 2) {
    if (TakeWithAce(s)) return;
    if (m_.isTrump(pc)) {
      // The partner has ruffed the declarer's As. A held 10 is now the suit's highest card and is
      // kept while other cards of the suit are outstanding. A single card returned earlier, so
      // index - 1 is still in the suit.
      if (IsTenOrAce(top) && RankOf(d) == kSitAs && l + m_.goneNoJack(s) < 6) Play(index - 1);
      else Play(index);
      return;
    }
    const bool partnerLow = m_.voidIn(partner(), s) || SuitOf(pc) != s || RankOf(pc) <= RankOf(d);
    Play(partnerLow && RankOf(top) <= RankOf(d) ? lo : index);
    return;
  }
  // The partner led, the declarer plays last.
  const SituationCard c1 = m_.led();
  // The suit has seven plain cards, so a result of 0 or more means at least one is outside this
  // hand and not gone, and the declarer may have to follow.
  if (6 - l - m_.goneNoJack(s) >= 0 || announced()) {
    for (int r = kSitAs; r >= kSit7; --r) {
      if (m_.holdsRank(s, r)) {
        Play(index);
        return;
      }
      if (m_.gone(s, r)) continue;
      // The highest outstanding rank decides. Under the partner's 10 with the As outstanding the
      // lowest card goes; under the partner's As the outstanding 10 is lower, and the top card is
      // given.
      Play(r <= RankOf(c1) ? index : lo);
      return;
    }
    Play(lo);
    return;
  }
  if (IsTenOrAce(c1) && m_.holdsRank(s, kSitAs)) Play(index);
  else Play(lo);
}

void Defender::Void(int s) {
  if (m_.position() == 1) {
    VoidSecond(s);
    return;
  }
  const int winner = m_.trickWinnerSeat();
  if (winner == partner()) {
    Smear();
    return;
  }
  const SituationCard d = declarerCard();
  if ((!suitGame() || m_.trumpSuitLen() == 0) && m_.jacks() == 0) {
    FreeCard();
    return;
  }
  const int trickPoints = PointsInCurrentTrick(sit());
  // Under 7 points a trump is normally saved, unless an announced game makes any trick decisive.
  if (trickPoints < 7 && !announced()) {
    if (!IsJack(d)) {
      const int ds = SuitOf(d);
      if (suitGame() && ds != m_.trump && trickPoints > 2 && m_.jacks() == 0 && m_.trumpSuitLen() > 2 &&
          m_.goneInSuit(m_.trump) == 0 && m_.jacksGone() == 0) {
        Play(m_.top(m_.trump));
      } else {
        FreeCard();
      }
    } else if (m_.jacks() + sit().trickNumber == 11 && m_.jackMask() <= 7) {
      OvertakeJack(d);
    } else {
      FreeCard();
    }
    return;
  }
  if (!IsJack(d)) {
    if (suitGame()) TrumpIn();
    else if (!PlayLowestJack()) FreeCard();
  } else {
    OvertakeJack(d);
  }
}

void Defender::VoidSecond(int s) {
  const SituationCard c1 = m_.led();
  const int o = m_.nextSeat();
  const bool declarerLed = m_.leader() == declarer();
  if (IsJack(c1)) {
    if (!declarerLed) {
      bool higherGone = false;
      for (int j = SuitOf(c1) + 1; j < 4; ++j) higherGone = higherGone || m_.jackGone(j);
      if (!higherGone) Smear();
      else FreeCard();
    } else if (!announced() && m_.jacksGone() == 1 && m_.jackGone(0)) {
      Smear();
    } else {
      FreeCard();
    }
    return;
  }
  const bool oVoid = m_.voidIn(o, s);
  // The declarer led and the partner, playing last, has shown no void in the suit.
  if (!oVoid && declarerLed) {
    if (IsTenOrAce(c1) || announced()) {
      Ruff();
      return;
    }
    for (int r = RankOf(c1) + 1; r <= kSitAs; ++r) {
      // Any higher card still outstanding may be the partner's, so points are given on that
      // chance.
      if (!m_.gone(s, r)) {
        Smear();
        return;
      }
    }
    if (s == m_.trump) {
      if (m_.jacksGone() == 4) FreeCard();
      else Smear();
    } else if (!suitGame()) {
      // With all seven plain cards gone the partner cannot follow and may win with a jack.
      if (m_.jacksGone() < 4 && m_.goneNoJack(s) == 7) Smear();
      else FreeCard();
    } else {
      const int trumpsGone = m_.goneNoJack(m_.trump) + m_.jacksGone();
      if (trumpsGone <= 9 && m_.goneNoJack(s) == 7 && !m_.voidIn(o, kGrandTrump)) Smear();
      else FreeCard();
    }
    return;
  }
  if (!oVoid && !declarerLed) {
    // More than four cards gone makes a declarer void likely, so LowCardRule decides by the value
    // of the partner's card.
    if (m_.goneNoJack(s) > 4) {
      LowCardRule(c1);
      return;
    }
    // A led trump counts as unbeatable only after all four jacks are gone.
    if (IsBoss(m_, c1) && (s != m_.trump || m_.jacksGone() == 4)) {
      Smear();
      return;
    }
    if (RankOf(c1) == kSitTen || !m_.gone(s, kSitAs) || !m_.gone(s, kSitTen) || announced()) {
      Ruff();
      return;
    }
    FreeCard();
    return;
  }
  if (declarerLed) {
    if (announced()) {
      Ruff();
    } else if (!suitGame()) {
      const bool lowOnly = m_.jacks() == 1 && (m_.holdsJack(0) || m_.holdsJack(1));
      if (m_.jacks() + m_.jacksGone() < 3 && !lowOnly) {
        if (m_.voidIn(declarer(), kGrandTrump)) Ruff();
        else Smear();
      } else {
        Ruff();
      }
    } else if (!m_.voidInTrumps(o)) {
      // The partner can ruff behind the declarer, so this hand gives points and keeps its own
      // trump.
      if (m_.voidIn(declarer(), kGrandTrump)) Ruff();
      else Smear();
    } else {
      Ruff();
    }
    return;
  }
  LowCardRule(c1);
}

void Defender::LowCardRule(SituationCard c1) {
  if (!IsTenOrAce(c1)) {
    for (int r = kSitKoenig; r >= kSit7; --r) {
      // Lets go the highest plain card up to the Koenig, but not one lying directly under an
      // unguarded 10. The last argument switches off the test for an announced game.
      if (PlayRank(true, r, true)) return;
    }
    Fallback();
    return;
  }
  if (m_.jacks() > 0) {
    Play(m_.highestJack());
  } else if (suitGame() && m_.trumpSuitLen() > 0) {
    const int t = m_.top(m_.trump);
    Play(m_.jacksGone() == 4 && IsBoss(m_, m_.card(t)) ? t : m_.low(m_.trump));
  } else {
    FreeCard();
  }
}

void Defender::Ruff() {
  if (!suitGame() || m_.trumpSuitLen() == 0) {
    if (!PlayLowestJack()) FreeCard();
  } else {
    TrumpIn();
  }
}

void Defender::TrumpIn() {
  const int t = m_.trump;
  if (m_.trumpSuitLen() == 0) {
    if (!PlayLowestJack()) FreeCard();
    return;
  }
  const int index = m_.top(t);
  const SituationCard d = declarerCard();
  const bool dTrumpSuit = m_.isTrumpSuitCard(d);
  if (m_.jacksOut() == 0) {
    // Finds the highest trump rank still in play. The declarer's card in this trick counts as in
    // play though it may be marked gone, because it still has to be beaten.
    int r = kSitAs;
    while (r > kSit7 && m_.gone(t, r) && !(dTrumpSuit && r == RankOf(d))) --r;
    if (r == RankOf(m_.card(index))) {
      // Holding the master trump, a low one is enough unless the declarer has already put in a
      // trump-suit card that must be beaten.
      if (declarerNext() || !dTrumpSuit || m_.trumpSuitLen() == 1) Play(m_.low(t));
      else Play(index);
    } else {
      Play(index);
    }
    return;
  }
  if (declarerNext() || !dTrumpSuit || RankOf(m_.card(index)) > RankOf(d)) {
    Play(index);
  } else if (!PlayLowestJack()) {
    FreeCard();
  }
}

void Defender::OvertakeJack(SituationCard d) {
  int found = -1;
  for (int i = 0; i < kHandSlots; ++i) {
    const SituationCard c = m_.card(i);
    if (c != 0 && IsJack(c) && SuitOf(c) > SuitOf(d)) {
      found = i;
      break;
    }
  }
  if (found < 0) {
    FreeCard();
  } else if (SuitOf(m_.card(found)) == 1) {
    Play(m_.lowestJack());
  } else {
    Play(m_.highestJack());
  }
}

// Plays a suit's top card only if it is a 10 or As. `force` lifts the refusal of the trump suit,
// which SmearTrumpTop needs.
bool Defender::PlayHighCardOfSuit(int s, bool force) {
  if (!force && (s == m_.trump || m_.len(s) == 0)) return false;
  const int t = m_.top(s);
  if (t >= 0 && IsTenOrAce(m_.card(t))) return Play(t);
  return false;
}

// Plays the first plain side card of the given rank in hand order and returns false when none
// passes. `checkTen` spares the cover of a weak 10; `plain` drops the tests for an announced game.
bool Defender::PlayRank(bool checkTen, int rank, bool plain) {
  // Against an announced Schwarz (or Ouvert) a card must keep the defenders'
  // hope of a trick; once they have one, a trump top is smeared first.
  const bool schwarzOrMore = (sit().work.gameFlags & (kGameSchwarz | kGameOuvert)) != 0 && !plain;
  if (schwarzOrMore && sit().tookTrick[1] != 0 && SmearTrumpTop()) return true;
  for (int i = 0; i < kHandSlots; ++i) {
    const SituationCard c = m_.card(i);
    if (c == 0 || IsJack(c) || RankOf(c) != rank || (m_.trumpGame() && SuitOf(c) == m_.trump)) continue;
    if (schwarzOrMore && sit().tookTrick[1] == 0 && !PromisesTrick(SuitOf(c))) continue;
    if (checkTen) {
      const int s = SuitOf(c);
      const SituationCard above = m_.card(i + 1);
      // With Herz 9 and 10 held and the As outstanding the 9 is passed over, because playing it
      // would leave the 10 without cover.
      if (above != 0 && SuitOf(above) == s && RankOf(above) == kSitTen && !m_.gone(s, kSitAs) &&
          !m_.holdsRank(s, kSitAs)) {
        continue;
      }
    }
    return Play(i);
  }
  return false;
}

// Whether suit s still promises the defenders a trick: walking its ranks
// from the As down, the defender's own cards are counted off from its top;
// an outstanding rank above its current card fails the suit when
// 2 x len + gone - cards left < 7. Running out of its cards, or reaching a
// rank below the 10, passes.
bool Defender::PromisesTrick(int s) const {
  const int n = m_.len(s);
  const int cardsLeft = m_.handSize();
  int next = m_.top(s);  // the defender's current card, walking down
  int counted = 0;
  for (int r : {kSitAs, kSitTen}) {
    if (counted >= n || next < 0) return true;
    const SituationCard c = m_.card(next);
    if (c != 0 && RankOf(c) == r && SuitOf(c) == s) {
      ++counted;
      --next;
      continue;
    }
    if (m_.gone(s, r)) continue;
    // With 3 held, 2 gone and 6 cards left in hand this is 6 + 2 - 6 = 2, and the suit is refused.
    if (2 * n + m_.goneNoJack(s) - cardsLeft < 7) return false;
  }
  return true;
}

// Smears the top trump-suit card beside the trump jack: only when the
// defender holds the trump jack, its trump-suit cards hold a 10 or As, and
// half the gone jacks plus its trump-suit cards less those full cards come
// to at most 1. Declines in Grand, which has no trump suit.
bool Defender::SmearTrumpTop() {
  if (!suitGame() || !m_.holdsJack(m_.trump)) return false;
  const int n = m_.len(m_.trump);
  int full = 0;
  for (int k = 0; k < n; ++k) full += IsTenOrAce(m_.card(m_.nth(m_.trump, k)));
  if (full == 0) return false;
  // The division drops the remainder: 3 jacks gone count 1, so a lone As passes with 1 + 1 - 1 =
  // 1, while As and 9 give 2 and are refused.
  if (m_.jacksGone() / 2 + n - full > 1) return false;
  return PlayHighCardOfSuit(m_.trump, true);
}

void Defender::Smear() {
  if (++m_.depth > 8) {
    m_.playAnyLegal();
    return;
  }
  const int p = sit().points[1];
  for (int s = 0; s < 4; ++s) {
    if (!m_.sideSuit(s) || m_.len(s) != 1) continue;
    const SituationCard c = m_.card(m_.low(s));
    // A single 10 below an outstanding As has no cover left, so it is brought in before anything
    // else.
    if (RankOf(c) == kSitTen && !m_.gone(s, kSitAs)) {
      Play(m_.low(s));
      return;
    }
  }
  if (suitGame() && m_.trumpSuitLen() > 0) {
    const int t = m_.trump;
    const bool ten = m_.holdsRank(t, kSitTen), ace = m_.holdsRank(t, kSitAs);
    const int others = m_.trumpsHeld() - (ten ? 1 : 0) - (ace ? 1 : 0);
    // The 10 or As is given when fewer other trumps are held than can beat it: one jack and the As
    // outstanding make the limit 2, so a 10 with one other trump goes.
    const int limit = m_.jacksOut() + (!ace && !m_.gone(t, kSitAs) ? 1 : 0);
    // A 10 from 50 points or an As from 49 brings the defenders to 60.
    if ((ten && p >= 50 && p <= 59) || (ace && p >= 49 && p <= 59) || ((ten || ace) && others < limit)) {
      Play(m_.top(t));
      return;
    }
  }
  for (int s = 0; s < 4; ++s) {
    // In a suit the declarer lacks, a 10 or As would be open to a ruff if led later.
    if (m_.voidIn(declarer(), s) && PlayHighCardOfSuit(s, false)) return;
  }
  for (int s = 0; s < 4; ++s) {
    // Seven cards accounted for leave none elsewhere, so a later lead of the suit finds nobody
    // able to follow.
    if (m_.goneNoJack(s) + m_.len(s) > 6 && PlayHighCardOfSuit(s, false)) return;
  }
  for (int s = 0; s < 4; ++s) {
    if (m_.holdsRank(s, kSitTen) && m_.holdsRank(s, kSitAs) && PlayHighCardOfSuit(s, false)) return;
  }
  for (int s = 0; s < 4; ++s) {
    if (m_.holdsRank(s, kSitTen) && !m_.holdsRank(s, kSitAs) && !m_.gone(s, kSitAs) && PlayHighCardOfSuit(s, false)) {
      return;
    }
  }
  bool anyTen = false, anyAce = false;
  for (int s = 0; s < 4; ++s) {
    if (!m_.sideSuit(s)) continue;
    anyTen = anyTen || m_.holdsRank(s, kSitTen);
    anyAce = anyAce || m_.holdsRank(s, kSitAs);
  }
  // The two bands mark where a full card reaches 60 or 90 points: 50 + 10 and 49 + 11, or 80 + 10
  // and 79 + 11.
  if ((anyTen && ((p >= 50 && p <= 59) || (p >= 80 && p <= 89))) ||
      (anyAce && ((p >= 49 && p <= 59) || (p >= 79 && p <= 89)))) {
    if (PlayRank(false, kSitAs, false) || PlayRank(false, kSitTen, false)) return;
  }
  if (!suitGame() && sit().trickNumber <= 8) {
    // Up to trick 8 a Grand gives the Koenig first and keeps As and 10 to the end, as they can
    // still win tricks of their own.
    for (int r : {kSitKoenig, kSitDame, kSit9, kSit8, kSit7, kSitAs, kSitTen}) {
      if (PlayRank(false, r, false)) return;
    }
  } else {
    for (int r = kSitAs; r >= kSit7; --r) {
      if (PlayRank(false, r, false)) return;
    }
  }
  if (!suitGame()) {
    // The tests for an announced game may have refused every side card, so a jack goes next and
    // then the same order with those tests off.
    if (PlayLowestJack()) return;
    for (int r : {kSitKoenig, kSitDame, kSit9, kSit8, kSit7, kSitAs, kSitTen}) {
      if (PlayRank(false, r, true)) return;
    }
    m_.playAnyLegal();
    return;
  }
  // Steps down from the last filled hand slot past the trumps that are sure to win: last slot 5
  // with 2 sure ones gives slot 3. A jack found there is replaced by the lowest jack.
  int k = SureTopJacks();
  if (m_.jacksGone() + k == 4) k += SureTricksInSuit(m_.trump);
  int highest = -1;
  for (int i = kHandSlots - 1; i >= 0 && highest < 0; --i) {
    if (m_.card(i) != 0) highest = i;
  }
  const int i = std::max(0, highest - k);
  if (IsJack(m_.card(i))) Play(m_.lowestJack());
  else Play(i);
}

void Defender::FreeCard() {
  if (++m_.depth > 8) {
    m_.playAnyLegal();
    return;
  }
  // Against an announced game, a hand without jacks or without trump-suit cards skips the cheap
  // discard, so that Fallback can reach its claim check.
  const bool blocked = announced() && (m_.jacks() == 0 || (suitGame() && m_.trumpSuitLen() == 0));
  if (!blocked) {
    for (int r : {kSit7, kSit8, kSit9, kSitDame, kSitKoenig}) {
      // Tries ranks upwards from the 7 and stops at the Koenig, leaving 10 and As to Fallback.
      if (PlayRank(true, r, false)) return;
    }
  }
  Fallback();
}

void Defender::Fallback() {
  if (suitGame() && m_.trumpSuitLen() > 0) {
    Play(m_.low(m_.trump));
    return;
  }
  if (m_.jacks() > 0) {
    Play(m_.lowestJack());
    return;
  }
  for (int s = 0; s < 4; ++s) {
    // No trump is left in this hand. A suit the declarer lacks, or one whose other cards are all
    // gone, needs no further guarding, so its lowest card can go.
    if (m_.len(s) > 0 && (m_.voidIn(declarer(), s) || m_.goneNoJack(s) == 7 - m_.len(s))) {
      Play(m_.low(s));
      return;
    }
  }
  // Against an announced game: keep the suit in which the declarer could
  // not claim the rest, and play the lowest card of another suit held. The
  // check plays the rest out, which asks the defenders again: it runs at
  // most three levels deep.
  const DeclarerClaimCheck& claim = ActiveDeclarerClaimCheck();
  if (announced() && claim.check != nullptr && sit().claimDepth < 4) {
    int unsafe = -1;
    const uint8_t depth = sit().claimDepth;
    const bool canClaim = claim.check(claim.context, &unsafe);
    // Restored because the check plays on through these same routines and could leave another
    // depth behind.
    sit().claimDepth = depth;
    if (!canClaim) {
      for (int s = 0; s < 4; ++s) {
        // When the check names no suit, `unsafe` matches none of 0..3 and the first suit held is
        // used.
        if (s != unsafe && m_.len(s) > 0) {
          Play(m_.low(s));
          return;
        }
      }
    }
  }
  m_.playAnyLegal();
}

}  // namespace

DeclarerClaimCheck& ActiveDeclarerClaimCheck() {
  // Per thread: each simulating thread plays its own game.
  static thread_local DeclarerClaimCheck active;
  return active;
}

void PlaySuitGameAsDefender(SkatSituation& sit) {
  Defender d(sit);
  d.Play();
}

void PlayGrandAsDefender(SkatSituation& sit) {
  // Written to the declarer's record, not to `work2`, and before construction, because the
  // constructor takes the trump suit from there.
  sit.work.trumpSuit = kNoTrumpSuit;
  Defender d(sit);
  d.Play();
}

}  // namespace skat_player
