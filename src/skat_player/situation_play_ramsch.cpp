// The card of a seat in Ramsch: every seat plays for itself and tries to
// take as few card points as it can; the jacks are the only trumps.
#include "skat_player/situation_play_internal.h"

namespace skat_player {
namespace {

using namespace play;

// Chooses a card by rule for leading, following a jack, following a suit or discarding, and plays
// it through the Mover. The jack masks have one bit per suit, and a higher bit is a higher jack.
class Ramsch {
 public:
  explicit Ramsch(SkatSituation& sit) : m_{sit, sit.work2, false, kGrandTrump} {}

  void Play() {
    if (m_.position() != 0) {
      const SituationCard c1 = m_.led();
      const int s = SuitOf(c1);
      // Asked before the suit, since a led jack calls for jacks and not for the suit in its code.
      if (IsJack(c1)) {
        if (m_.jacks() > 0) FollowJack();
        else Discard();
      } else if (m_.len(s) > 0) {
        FollowSuit(s, c1);
      } else {
        m_.noteVoid(s);
        Discard();
      }
    } else {
      Lead();
    }
    // Catches the cases in which a rule named no card or the Mover refused it.
    if (m_.sit.trickCard[SkatSituation::ValidSeat(m_.me())] == 0) m_.playAnyLegal();
  }

 private:
  bool PlayAt(int i) { return i >= 0 && m_.playSafe(i); }
  // The jacks in other hands or in the skat: all four bits less those gone and those held. Holding
  // 9 with 2 gone gives 15 & ~11 = 4.
  uint8_t jacksOutMask() const {
    uint8_t goneMask = 0;
    for (int j = 0; j < 4; ++j) {
      if (m_.jackGone(j)) goneMask |= Bit(j);
    }
    return static_cast<uint8_t>(15 & ~(goneMask | m_.jackMask()));
  }

  void Lead();
  void FollowJack();
  void FollowSuit(int s, SituationCard c1);
  void PlayUnder(int s, SituationCard c, bool shortSuit);
  void Discard();

  Mover m_;
};

void Ramsch::Lead() {
  const int jacks = m_.jacks();
  const uint8_t f = jacksOutMask();
  // If no jack is left outside, leading one would surely take the trick, so the jacks are kept.
  if (jacks > 0 && f != 0) {
    if (jacks == 1) {
      PlayAt(m_.lowestJack());
      return;
    }
    const uint8_t mine = m_.jackMask();
    if (jacks == 2) {
      // The masks share no bit, so the larger number contains the highest jack. f < mine therefore
      // means that this seat holds the top one.
      if (f < mine) {
        if (mine == 9) {
          PlayAt(m_.lowestJack());
          return;
        }
      } else if (m_.jacksGone() > 0) {
        if (f != 1) {
          PlayAt(m_.lowestJack());
          return;
        }
      } else if (mine != 5) {
        // With no jack gone and a higher one outside, mine can be 3, 5 or 6; just the 5 is not led
        // from.
        PlayAt(m_.lowestJack());
        // With f equal to 1 the one jack outside is the lowest, so none of the three held could
        // lose to it.
        return;
      }
    } else if (jacks == 3 && f != 1) {
      PlayAt(m_.lowestJack());
      return;
    }
  }
  // Side suits.
  bool candidate[4] = {};
  for (int s = 0; s < 4; ++s) {
    const int l = m_.len(s);
    // A suit has seven cards besides its jack. When own and gone cards reach seven nobody else can
    // follow, and such a suit is no candidate.
    candidate[s] = l > 0 && m_.goneNoJack(s) + l < 7;
  }
  for (int s = 0; s < 4; ++s) {
    if (!candidate[s] || m_.len(s) != 1 || m_.goneNoJack(s) >= 2) continue;
    // A lone As would probably win its trick, so the suit is struck out for the later passes too.
    if (RankOf(m_.card(m_.low(s))) == kSitAs) {
      candidate[s] = false;
      continue;
    }
    PlayAt(m_.low(s));
    return;
  }
  for (int s = 0; s < 4; ++s) {
    if (!candidate[s] || m_.goneNoJack(s) < 2) continue;
    const int l = m_.len(s);
    const int g = m_.goneNoJack(s);
    if (l == 1) {
      PlayAt(m_.low(s));
      return;
    }
    if (l < 4 || (l > 4 && !m_.holdsJack(s))) {
      const int second = m_.low(s) + 1;
      // With more than one card outside, the second lowest is led if it is below the ten, which
      // keeps the lowest for later.
      if (g + l != 6 && RankOf(m_.card(second)) < kSitTen) PlayAt(second);
      else PlayAt(m_.low(s));
      return;
    }
  }
  for (int s = 0; s < 4; ++s) {
    if (candidate[s]) {
      PlayAt(m_.low(s));
      return;
    }
  }
  if (jacks > 0) PlayAt(m_.lowestJack());
  else m_.playAnyLegal();
}

void Ramsch::FollowJack() {
  const SituationCard c1 = m_.led();
  const uint8_t mine = m_.jackMask();
  // A mask below the led jack's bit means that all own jacks lose to it. With mine 3 and suit 2
  // led, 3 < 4, and the higher of the two can go without winning.
  const bool allBelow = mine < Bit(SuitOf(c1));
  const bool kreuzKaro = (mine & 9) == 9;
  if (m_.jacks() == 2 && m_.jacksGone() != 2 && (allBelow || kreuzKaro || SuitOf(c1) != 2)) {
    PlayAt(m_.highestJack());
  } else {
    PlayAt(m_.lowestJack());
  }
}

// Plays the highest card that stays below c, which sheds the most without taking the trick. If
// there is none, shortSuit selects the lowest card and otherwise the highest.
void Ramsch::PlayUnder(int s, SituationCard c, bool shortSuit) {
  for (int i = m_.top(s); i >= m_.low(s) && i >= 0; --i) {
    if (RankOf(m_.card(i)) < RankOf(c)) {
      PlayAt(i);
      return;
    }
  }
  PlayAt(shortSuit ? m_.low(s) : m_.top(s));
}

void Ramsch::FollowSuit(int s, SituationCard c1) {
  const int l = m_.len(s);
  const int g = m_.goneNoJack(s);
  if (l == 1) {
    PlayAt(m_.low(s));
    return;
  }
  const int t = m_.top(s);
  if (m_.position() == 2) {
    const SituationCard c2 = m_.second();
    // From here on c1 is the card that is winning, so the comparisons below hold for both cards on
    // the table.
    if (!IsJack(c2) && SuitOf(c2) == s && RankOf(c2) > RankOf(c1)) c1 = c2;
    // A jack has trumped the trick, so no card of the suit can win it and the highest can go.
    if (IsJack(c2)) {
      PlayAt(t);
      return;
    }
    if (PointsInCurrentTrick(m_.sit) > 6 || g + l > 6 || m_.voidIn(SituationNextSeat(m_.leader()), s)) {
      PlayUnder(s, c1, g + l > 6);
      return;
    }
    if (RankOf(m_.card(t)) < RankOf(c1)) {
      PlayAt(t);
      return;
    }
    const int lo = m_.low(s);
    const SituationCard L = m_.card(lo);
    if (RankOf(L) < RankOf(c1)) {
      // r starts two ranks above the lowest card and skips ranks that are gone. Just when the next
      // own card has exactly that rank is the lowest played.
      int r = RankOf(L) + 2;
      while (r <= kSitAs && m_.gone(s, r)) ++r;
      PlayAt(r != RankOf(m_.card(lo + 1)) ? lo + 1 : lo);
    } else {
      PlayAt(RankOf(L) < kSitKoenig ? lo + 1 : lo);
    }
    return;
  }
  // Second to play.
  if (IsTenOrAce(c1) || g + l > 5 || m_.voidIn(m_.nextSeat(), s)) {
    PlayUnder(s, c1, g + l > 6);
    return;
  }
  const int lo = m_.low(s);
  // An As is the one card that lets the loop go on; for any other card the pass ends with a play.
  for (int i = t; i >= lo; --i) {
    const SituationCard c = m_.card(i);
    if (RankOf(c) < RankOf(c1)) {
      PlayAt(i);
      return;
    }
    if (RankOf(c) == kSitAs) continue;
    const bool last = i == lo;
    if (last || RankOf(m_.card(i - 1)) + 2 < RankOf(c)) {
      if (l > 3) PlayUnder(s, c1, false);
      else PlayAt((l < 3 || i != t) ? i : i - 1);
    } else {
      const SituationCard below = m_.card(i - 1);
      PlayAt((RankOf(below) < RankOf(c1) || RankOf(c) == kSitTen) ? i - 1 : i);
    }
    return;
  }
  PlayAt(lo);
}

void Ramsch::Discard() {
  bool dangerous[4] = {};
  const uint8_t out = jacksOutMask();
  const int jacksOutCount = __builtin_popcount(out);
  for (int s = 0; s < 4; ++s) {
    const int l = m_.len(s);
    const int g = m_.goneNoJack(s);
    // Nobody else has a card of such a suit, so it cannot be led against this seat.
    if (l == 0 || l + g >= 7) continue;
    const bool singleOut = l + g == 6;
    int lowestFree = kSit7;
    while (lowestFree <= kSitAs && m_.gone(s, lowestFree)) ++lowestFree;
    const int myLow = RankOf(m_.card(m_.low(s)));
    // lowestFree is the lowest rank not gone, own cards included. With 7 and 8 gone it is the 9,
    // so a lowest card of 9 matches, and the next rank matches too if two or more cards are
    // outside.
    if (lowestFree == myLow || (!singleOut && lowestFree + 1 == myLow)) {
      // A jack thrown on a suit lead takes the trick unless a higher jack falls, so this waits
      // until after trick 6 and asks for a cheap trick: last to play with fewer than 8 points, or
      // a low card led.
      const bool mayThrowJack =
          m_.jacks() > 0 && m_.sit.trickNumber > 6 && (m_.jackMask() <= out || m_.jacks() > jacksOutCount) &&
          ((m_.position() == 2 && PointsInCurrentTrick(m_.sit) < 8) ||
           (RankOf(m_.led()) < kSitTen && !IsJack(m_.led()) && m_.gone(s, kSitTen) && m_.gone(s, kSitAs)));
      if (mayThrowJack) {
        PlayAt(m_.highestJack());
        return;
      }
      dangerous[s] = true;
    }
  }
  for (int s = 0; s < 4; ++s) {
    if (dangerous[s]) {
      PlayAt(m_.top(s));
      return;
    }
  }
  // Next come suits of at least two cards that others can still follow, then any suit; a jack goes
  // last of all.
  for (int s = 0; s < 4; ++s) {
    if (m_.len(s) > 1 && m_.len(s) + m_.goneNoJack(s) < 7) {
      PlayAt(m_.top(s));
      return;
    }
  }
  for (int s = 0; s < 4; ++s) {
    if (m_.len(s) > 0) {
      PlayAt(m_.top(s));
      return;
    }
  }
  PlayAt(m_.highestJack());
}

}  // namespace

// The hand is read from sit.work2, whichever seat is to move, so that record must be filled
// beforehand.
void PlayRamschCard(SkatSituation& sit) {
  Ramsch r(sit);
  r.Play();
}

}  // namespace skat_player
