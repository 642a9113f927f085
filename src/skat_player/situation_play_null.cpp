// The card of a computer seat in a Null game, for the declarer (who must take
// no trick) and for the defenders (who try to make it take one). The work
// copies hold Null order: 7, 8, 9, 10, Bube, Dame, Koenig, As.
#include <algorithm>

#include "skat_player/situation_play_internal.h"

namespace skat_player {
namespace {

using namespace play;

// Null rank 1 (7) .. 8 (As) of a card in Null order.
int NullRank(SituationCard c) { return c == 0 ? 0 : ((c - 1) & 7) + 1; }
// These are the values NullRank returns; the Bube has rank 5 and no constant here.
constexpr int kN7 = 1, kN8 = 2, kN9 = 3, kN10 = 4, kNDame = 6, kNKoenig = 7, kNAs = 8;

// Read-only questions about one seat's hand, the cards gone and the trick. It holds references, so
// the situation and the record must outlive it. The declarer uses it with work and goneA, a
// defender with work2 and goneB.
class NullSeat {
 public:
  NullSeat(SkatSituation& sit, SkatSeatRecord& rec, bool useA) : sit_(sit), rec_(rec), useA_(useA) {}

  // An index outside the hand reads as 0, which NullRank turns into rank 0. Callers can therefore
  // ask for a neighbour such as lo + 1 or t - 2 without a bounds check.
  SituationCard card(int i) const { return i >= 0 && i < kHandSlots ? rec_.HandCard(i) : 0; }
  // Gives the lowest hand index of the suit, or -1 when it is empty. This is also the lowest rank
  // only while the hand is sorted in Null order, a condition that low(s) + 1 and top(s) - 1 in the
  // callers depend on too.
  int low(int s) const {
    for (int i = 0; i < kHandSlots; ++i) {
      if (card(i) != 0 && SuitOf(card(i)) == s) return i;
    }
    return -1;
  }
  int top(int s) const {
    for (int i = kHandSlots - 1; i >= 0; --i) {
      if (card(i) != 0 && SuitOf(card(i)) == s) return i;
    }
    return -1;
  }
  // Counted from the cards themselves, so it stays right even when suitCount has not been
  // refreshed.
  int len(int s) const {
    int n = 0;
    for (int i = 0; i < kHandSlots; ++i) n += card(i) != 0 && SuitOf(card(i)) == s;
    return n;
  }
  int rankAt(int i) const { return NullRank(card(i)); }
  bool holdsRank(int s, int r) const {
    for (int i = 0; i < kHandSlots; ++i) {
      if (card(i) != 0 && SuitOf(card(i)) == s && NullRank(card(i)) == r) return true;
    }
    return false;
  }
  // The As has rank 8, and 8 & 7 is 0, so it is looked up in entry 0. MarkCardGone books it there
  // as well, because it indexes with the low three bits of the card code.
  bool gone(int s, int r) const {
    const auto& g = useA_ ? sit_.goneA : sit_.goneB;
    return s >= 0 && s < 4 && ((g[r & 7] >> s) & 1);
  }
  int goneIn(int s) const { return CountGoneInSuit(sit_, useA_, s); }
  int me() const { return sit_.currentSeat; }
  // 0 leads, 1 is second, 2 is last. With leader 2 and current seat 0 this is (0 - 2 + 3) % 3 = 1.
  int position() const { return (sit_.currentSeat - sit_.leader + 3) % 3; }
  SituationCard led() const { return sit_.trickCardNull[SkatSituation::ValidSeat(sit_.leader)]; }
  SituationCard cardOf(int seat) const { return sit_.trickCardNull[SkatSituation::ValidSeat(seat)]; }
  bool voidIn(int seat, int s) const { return s >= 0 && s < 8 && ((sit_.voidMask[SkatSituation::ValidSeat(seat)] >> s) & 1); }

  SkatSituation& sit_;
  SkatSeatRecord& rec_;
  bool useA_;
};

// ------------------------------------------------------------------ declarer

class NullDeclarer {
 public:
  explicit NullDeclarer(SkatSituation& sit) : n_(sit, sit.work, true) {}

  // Picks one of three methods, then checks whether a card reached the table. A method may end
  // without playing when its index is -1, so the last test needs this seat's trickCardNull entry
  // to be 0 on entry.
  void Play() {
    const int pos = n_.position();
    if (pos == 0) {
      Lead();
    } else {
      const SituationCard c = n_.led();
      const int s = SuitOf(c);
      if (n_.len(s) > 0) Follow(c, s);
      else Discard();
    }
    if (n_.sit_.trickCardNull[SkatSituation::ValidSeat(n_.me())] == 0) {
      PlayAt(FirstLegalHandIndex(n_.sit_, n_.rec_));
    }
  }

 private:
  // An illegal choice is replaced by the first legal card, so the choosing methods need not test
  // the rules. A negative index plays nothing and leaves the move to the check at the end of Play.
  void PlayAt(int i) {
    if (i < 0) return;
    if (!SituationMayPlay(n_.sit_, n_.rec_, n_.card(i))) i = FirstLegalHandIndex(n_.sit_, n_.rec_);
    if (i >= 0) PlayNullCard(n_.sit_, i, n_.me());
  }
  void Lead();
  void Follow(SituationCard c, int s);
  void Discard();
  NullSeat n_;
};

// A list of patterns in falling order of preference, where the first match is played. Moving a
// block changes the play, since one hand can match several of them.
void NullDeclarer::Lead() {
  for (int s = 0; s < 4; ++s) {
    if (n_.len(s) == 1 && n_.rankAt(n_.low(s)) == kN8) return PlayAt(n_.low(s));
  }
  for (int s = 0; s < 4; ++s) {
    // In a sorted hand low + 1 is the second card of the suit. From 8 and 9 the 9 is led and the 8
    // is kept for a later round.
    if (n_.len(s) == 2 && n_.rankAt(n_.low(s)) == kN8 && n_.rankAt(n_.low(s) + 1) == kN9) {
      return PlayAt(n_.low(s) + 1);
    }
  }
  for (int s = 0; s < 4; ++s) {
    const int l = n_.len(s);
    if (l < 5) continue;
    // g counts the cards of the suit that are gone or held here, so 8 - g are still elsewhere.
    // With five held and two gone, g is 7 and one card is outside.
    const int g = n_.goneIn(s) + l;
    const int lo = n_.low(s);
    // Nobody else can follow such a suit, so leading it would take the trick for certain.
    if (g >= 8) continue;
    if (g == 7) return PlayAt(lo);
    // The more cards are outside, the more low cards are asked for. With two outside the second
    // lowest must be the 8, which makes the lowest the 7; with three or more the 9 is needed too.
    if (g == 6 && n_.rankAt(lo + 1) == kN8) return PlayAt(lo);
    if (g <= 5 && n_.rankAt(lo + 1) == kN8 && n_.rankAt(lo + 2) <= kN9) return PlayAt(lo);
  }
  for (int s = 0; s < 4; ++s) {
    if (n_.len(s) == 1 && n_.rankAt(n_.low(s)) == kN7) return PlayAt(n_.low(s));
  }
  for (int s = 0; s < 4; ++s) {
    if (n_.len(s) != 4) continue;
    const int t = n_.top(s);
    // In a suit of four, t - 2 being the 8 means the lowest is the 7. From 7, 8, 10, Koenig the 8
    // is led and the 7 stays as the card that cannot take a trick.
    if (n_.rankAt(t) <= kNKoenig && n_.rankAt(t - 1) <= kN10 && n_.rankAt(t - 2) == kN8) return PlayAt(t - 2);
  }
  for (int s = 0; s < 4; ++s) {
    if (n_.len(s) != 3) continue;
    const int t = n_.top(s);
    // The same idea with three cards: 7, 8 and then 9 or 10 lead the 8.
    if (n_.rankAt(t) <= kN10 && n_.rankAt(t - 1) == kN8) return PlayAt(t - 1);
  }
  for (int s = 0; s < 4; ++s) {
    if (n_.len(s) == 2 && n_.rankAt(n_.top(s)) == kN8) return PlayAt(n_.top(s));
  }
  int best = -1;
  for (int s = 0; s < 4; ++s) {
    // Without a pattern the shortest suit is led from the bottom. The strict comparison keeps the
    // lower suit number on a tie.
    if (n_.len(s) > 0 && (best < 0 || n_.len(s) < n_.len(best))) best = s;
  }
  if (best >= 0) PlayAt(n_.low(best));
}

// Sheds the highest card that still stays under the trick. For the last seat c becomes the higher
// of the two cards on the table, but a second card of another suit is ignored because it cannot
// win in Null.
void NullDeclarer::Follow(SituationCard c, int s) {
  if (n_.position() == 2) {
    const SituationCard c2 = n_.cardOf(SituationNextSeat(n_.sit_.leader));
    if (c2 != 0 && SuitOf(c2) == s && NullRank(c2) > NullRank(c)) c = c2;
  }
  // Going down from the top, the first card below c is the highest one that loses. With 10 led,
  // Dame second and 7, 9, As in hand, the 9 goes.
  for (int i = n_.top(s); i >= 0 && i >= n_.low(s); --i) {
    if (n_.rankAt(i) < NullRank(c)) return PlayAt(i);
  }
  // No card is low enough here, so the lowest is played; in second position the last seat may
  // still go over it.
  PlayAt(n_.low(s));
}

// Looks for the weakest short suit and throws its highest card. Each suit is walked from the 7
// upwards, setting own cards against the ranks still held elsewhere. Suits of five or more are
// passed over, and if no suit counts as unsafe the highest card of the whole hand goes.
void NullDeclarer::Discard() {
  int chosen = -1;
  for (int s = 0; s < 4; ++s) {
    const int l = n_.len(s);
    if (l == 0 || l > 4) continue;
    int mine = 0, theirs = 0;
    bool unsafe = false;
    for (int r = kN7; r <= kNDame && mine < l; ++r) {
      if (n_.gone(s, r)) continue;
      if (n_.holdsRank(s, r)) {
        ++mine;
      } else {
        ++theirs;
        // A lower rank outside before the first own card exposes the suit at once. With 7 and As
        // held and nothing gone, the 7 gives mine 1, the 8 theirs 1 and the 9 theirs 2, so the
        // suit is unsafe. With 7, 9, 10 the walk ends at mine 3 against theirs 1.
        if (mine == 0 || (l >= 2 && theirs > mine)) {
          unsafe = true;
          break;
        }
      }
    }
    if (mine < l && !unsafe && l >= 1) {
      // Cards above the Dame are never safe on their own.
      unsafe = n_.rankAt(n_.top(s)) > kNDame && theirs >= mine;
    }
    // The shortest unsafe suit wins, because it can be emptied soonest; on a tie the lower suit
    // number stays.
    if (unsafe && (chosen < 0 || l < n_.len(chosen))) chosen = s;
  }
  if (chosen >= 0) return PlayAt(n_.top(chosen));
  int highest = -1;
  for (int i = 0; i < kHandSlots; ++i) {
    if (n_.card(i) != 0 && (highest < 0 || n_.rankAt(i) > n_.rankAt(highest))) highest = i;
  }
  PlayAt(highest);
}

// ------------------------------------------------------------------ defenders

class NullDefender {
 public:
  explicit NullDefender(SkatSituation& sit) : n_(sit, sit.work2, false) {}

  // Chooses between the open-hand defence and the ordinary one. As with the declarer, the closing
  // test relies on this seat's trickCard entry being 0 before the move.
  void Play() {
    SkatSituation& sit = n_.sit_;
    // This bit selects the defence that reads the declarer's hand straight from sit.work.
    if ((sit.work.nullVariant & 2) != 0) {
      OuvertDefence();
      if (sit.trickCard[SkatSituation::ValidSeat(n_.me())] == 0) PlayAt(FirstLegalHandIndex(sit, n_.rec_));
      return;
    }
    // Null has no trump, so the record's trumpSuit serves as this defender's memory of the suit
    // the defence is leading. It must be cleared in the first trick, or a suit from an earlier use
    // could be continued.
    if (sit.trickNumber == 1) n_.rec_.trumpSuit = kNoNullLead;
    // Lead and Discard change these numbers while searching, so they work on this scratch array
    // and not on the record's suitCount.
    std::array<int, 4> lengths{};
    for (int s = 0; s < 4; ++s) lengths[s] = n_.len(s);
    if (n_.position() == 0) {
      Lead(lengths);
    } else {
      const int s = SuitOf(n_.led());
      if (n_.len(s) > 0) Follow(s);
      else Discard(s, lengths);
    }
    if (sit.trickCard[SkatSituation::ValidSeat(n_.me())] == 0) PlayAt(FirstLegalHandIndex(sit, n_.rec_));
  }

 private:
  int declarer() const { return n_.sit_.declarer; }
  // Seats 0 to 2 add up to 3, and d ^ 3 equals 3 - d, the sum of both defenders' seats. With
  // declarer 1 and this seat 0 it is (1 ^ 3) - 0 = 2.
  int partner() const { return (declarer() ^ 3) - n_.me(); }
  bool declarerVoid(int s) const { return n_.voidIn(declarer(), s); }
  void PlayAt(int i) {
    if (i < 0) return;
    if (!SituationMayPlay(n_.sit_, n_.rec_, n_.card(i))) i = FirstLegalHandIndex(n_.sit_, n_.rec_);
    if (i >= 0) PlayHandCard(n_.sit_, n_.rec_, i);
  }
  // The declarer's card in this trick (0 when it has not played).
  SituationCard declarerCard() const { return n_.cardOf(declarer()); }
  // A missing card or one of another suit ranks 0, below each real card, so it loses every
  // comparison in the suit.
  int RankInSuit(SituationCard c, int s) const { return c != 0 && SuitOf(c) == s ? NullRank(c) : 0; }

  void Lead(std::array<int, 4>& lengths);
  void Follow(int s);
  void LastCard(int s);
  void AfterPartner(int s);
  void Discard(int s, std::array<int, 4>& lengths);

  // ---- the defence against Null Ouvert (the declarer's cards open in work)
  struct SuitCode {
    int index = -1;   // the card the analysis names
    int code = 0x100;
  };
  SuitCode OuvertSuitAnalysis(int s) const;
  void OuvertDefence();
  NullSeat n_;
};

// The declarer's open cards of a suit, lowest first (Null ranks).
static int DeclarerRanks(const SkatSituation& sit, int s, int* out) {
  int n = 0;
  for (int i = 0; i < kHandSlots; ++i) {
    const SituationCard c = sit.work.HandCard(i);
    if (c != 0 && SuitOf(c) == s) out[n++] = NullRank(c);
  }
  std::sort(out, out + n);
  return n;
}

// Weighs one suit with the declarer's hand in view. vw is the declarer's length, vd this seat's,
// and o the cards that are neither gone nor in those two hands. A suit missing from either hand
// keeps the default result without a card.
NullDefender::SuitCode NullDefender::OuvertSuitAnalysis(int s) const {
  const SkatSituation& sit = n_.sit_;
  SuitCode r;
  int declarerRank[8] = {};
  const int vw = DeclarerRanks(sit, s, declarerRank);
  const int vd = n_.len(s);
  if (vd == 0 || vw == 0) return r;
  const int o = std::max(0, 8 - n_.goneIn(s) - vd - vw);
  const int L = n_.low(s), H = n_.top(s);
  auto declarerHolds = [&](int rank) { return std::find(declarerRank, declarerRank + vw, rank) != declarerRank + vw; };
  // Walk up the declarer's cards: each covers itself and lends a credit,
  // every other rank still in play uses one; the first rank without a
  // credit is the lowest free rank.
  int cv = 0, credits = 0, lowestFree = 0;
  // With 7, 9 and Koenig at the declarer and nothing gone, the 7 covers the 8 and the 9 covers the
  // 10. The Bube finds no credit, so lowestFree is 5 and cv is 2.
  for (int rank = 1; rank <= 8 && cv < vw; ++rank) {
    if (declarerHolds(rank)) {
      ++cv;
      ++credits;
    } else if (!n_.gone(s, rank)) {
      if (credits > 0) {
        --credits;
      } else {
        lowestFree = rank;
        break;
      }
    }
  }
  // The declarer's first uncovered card, and the ranks below it still out:
  // those of both defenders (below) and those of the partner alone (k).
  int uncovered = 9;
  // A lowestFree of 0 means that all the declarer's cards were covered, and uncovered stays 9. In
  // the example of 7, 9, Koenig it becomes 7, the Koenig, and below counts the 8, 10, Bube and
  // Dame.
  for (int i = 0; i < vw; ++i) {
    if (lowestFree > 0 && declarerRank[i] > lowestFree) {
      uncovered = declarerRank[i];
      break;
    }
  }
  int below = 0, k = 0;
  for (int rank = 1; rank < uncovered && rank <= 8; ++rank) {
    if (declarerHolds(rank) || n_.gone(s, rank)) continue;
    ++below;
    if (!n_.holdsRank(s, rank)) ++k;
  }
  const int p = partner();
  // True when the seat after the declarer leads, which makes the declarer last to play in this
  // trick.
  const bool afterDeclarerLeads = sit.leader == SituationNextSeat(declarer());
  auto split = [&]() {
    int lowestOutside = 0;
    for (int rank = 1; rank <= 8 && lowestOutside == 0; ++rank) {
      if (!declarerHolds(rank) && !n_.gone(s, rank) && !n_.holdsRank(s, rank)) lowestOutside = rank;
    }
    const int bube = 5;
    // With two cards outside, the lowest of them must be above the Bube to add flag 8; with a
    // single one the Bube itself is enough.
    const bool twelve = (o < 3 && lowestOutside > bube) || (o == 1 && lowestOutside == bube);
    return SuitCode{L, twelve ? 0xc : 4};
  };
  if (vw <= cv) {
    r = {L, 0x100};
  } else if (vd <= cv) {
    if (o <= cv) {
      r = {L, 0x100};
    } else if (!afterDeclarerLeads && vd < o && k >= cv && vd <= below - cv - k) {
      r = {H, 0x40};
    } else {
      r = {H, vd < 3 ? 0x10 : 0x22};
    }
  } else {
    // Compares the cards at the same place in both hands, at the last place both have. With vd 2
    // and vw 3, m is 1 and the second lowest cards are compared; L + m needs the suit to lie
    // together and sorted.
    const int m = std::min(vd, vw) - 1;
    const int declarerM = declarerRank[m];
    const int defenderM = n_.rankAt(L + m);
    if (declarerM <= defenderM && !(n_.rankAt(L) == lowestFree && cv == 0)) {
      if (cv == 0 && vd < vw && vd < o) r = {L, 0xc2};
      else if (vd < 3) r = {H, 0x12};
      else if (afterDeclarerLeads && o < vw && k == o && k <= below - cv - k) r = {H, 2};
      else r = {H, 0x22};
    } else if (o > 0 && !n_.voidIn(p, s)) {
      // Here this seat holds the lowest rank still in play, below all cards the declarer has in
      // the suit.
      if (n_.rankAt(L) == lowestFree && cv == 0) {
        r = (o < vd && o < vw) ? SuitCode{H, 0x42} : split();
      } else if (cv < k || k == o) {
        r = {L, 0x42};
      } else if (SituationNextSeat(n_.me()) != declarer() || k < 1) {
        r = split();
      } else {
        r = {L, 0x40};
      }
    } else {
      r = {L, 0x100};
    }
  }
  // Flag 1 is added to whatever was found. A code of 0x100 becomes 0x101, so the suit remains a
  // fallback suit and is also found by firstWith(1).
  if (o > std::min(vd, vw) || n_.voidIn(p, s)) r.code |= 1;
  return r;
}

// Analyses all four suits first, because leading and discarding compare them with each other. A
// lead and a discard search the codes for flags, while following suit uses the code of the led
// suit or the shared methods AfterPartner and LastCard.
void NullDefender::OuvertDefence() {
  SkatSituation& sit = n_.sit_;
  SuitCode codes[4];
  for (int s = 0; s < 4; ++s) codes[s] = OuvertSuitAnalysis(s);
  const bool leads = n_.position() == 0;
  int declarerRank[8];
  int fallbackSuit = -1;
  for (int s = 0; s < 4; ++s) {
    // Later suits overwrite earlier ones, so the highest suit number that fits is kept. On lead
    // the declarer must hold the suit as well.
    if (codes[s].code >= 0x100 && n_.len(s) > 0 && (!leads || DeclarerRanks(sit, s, declarerRank) > 0)) fallbackSuit = s;
  }
  const int fallback = fallbackSuit >= 0 ? n_.low(fallbackSuit) : 0;
  auto held = [&](int s) { return n_.len(s) > 0; };
  auto firstWith = [&](int bit) {
    for (int s = 0; s < 4; ++s)
      if (held(s) && (codes[s].code & bit) != 0 && codes[s].index >= 0) return s;
    return -1;
  };
  if (leads) {
    const int f = sit.nullFirstLeadSuit;
    // Keeps to the suit stored in the situation, which both defenders see, as long as it still
    // carries 0x40. The f < 4 test also protects the index into codes.
    if (f < 4 && held(f) && (codes[f].code & 0x40) != 0 && codes[f].index >= 0) return PlayAt(codes[f].index);
    if (const int s = firstWith(0x40); s >= 0) {
      sit.nullFirstLeadSuit = static_cast<uint8_t>(s);
      return PlayAt(codes[s].index);
    }
    if (const int s = firstWith(2); s >= 0) {
      sit.nullFirstLeadSuit = static_cast<uint8_t>(s);
      return PlayAt(fallback);
    }
    // The two flags may belong to different suits: 4 is just a condition, and the suit with flag 1
    // is led from the bottom.
    if (firstWith(4) >= 0 && firstWith(1) >= 0) return PlayAt(n_.low(firstWith(1)));
    if (const int s = firstWith(8); s >= 0) return PlayAt(codes[s].index);
    return PlayAt(fallback);
  }
  const int s = SuitOf(n_.led());
  if (held(s)) {
    if (sit.leader != declarer()) return AfterPartner(s);
    if (n_.position() == 2) return LastCard(s);
    const SuitCode c = codes[s];
    // There is no index when the declarer's work hand has no card of the suit left, for instance
    // after it led its last one.
    if (c.index < 0) return PlayAt(n_.low(s));
    if (c.code >= 0x100 || (c.code & 0x40) != 0) return PlayAt(n_.top(s));
    return PlayAt(c.index);
  }
  // Noted before discarding, so that the partner's later analysis, which asks voidIn for this
  // seat, knows the suit is empty.
  sit.voidMask[SkatSituation::ValidSeat(n_.me())] |= Bit(s);
  // 0x10 comes first because the analysis gives it to holdings of one or two cards and 0x20 to
  // longer ones, so the short suit is emptied first.
  for (int bit : {0x10, 0x20}) {
    if (const int v = firstWith(bit); v >= 0) {
      if (fallbackSuit < 0) {
        int highest = -1;
        for (int i = 0; i < kHandSlots; ++i) {
          if (n_.card(i) != 0 && (highest < 0 || n_.rankAt(i) > n_.rankAt(highest))) highest = i;
        }
        return PlayAt(highest);
      }
      return PlayAt(codes[v].index);
    }
  }
  if (const int v = firstWith(0x80); v >= 0) return PlayAt(codes[v].index);
  PlayAt(fallback);
}

// Tries a 7, then the suit already being led, then the shortest suit the declarer is not known to
// lack.
void NullDefender::Lead(std::array<int, 4>& lengths) {
  SkatSituation& sit = n_.sit_;
  const int p = partner();
  for (int s = 0; s < 4; ++s) {
    const int lo = n_.low(s);
    if (lo < 0 || n_.rankAt(lo) != kN7) continue;
    const int o = 8 - n_.goneIn(s) - n_.len(s);
    // A 7 loses to whoever else follows. If the partner is known to be void, the declarer is the
    // one player left who can follow and would have to take the trick.
    if ((!n_.voidIn(p, s) && o == 1) || (n_.voidIn(p, s) && o > 1)) return PlayAt(lo);
  }
  const int f = sit.nullFirstLeadSuit;
  // The situation's suit and this record's copy agree when this defender led it, or took it over
  // in Follow, and no other suit was stored since.
  if (f < 4 && f == n_.rec_.trumpSuit && n_.len(f) > 0 && !declarerVoid(f)) {
    int lo = n_.low(f);
    // From two cards the higher one is led, so that the 7, or an 8 while the 7 is still out, is
    // kept. With 7 and 10 the 10 goes.
    if ((n_.rankAt(lo) == kN7 || (n_.rankAt(lo) == kN8 && !n_.gone(f, kN7))) && n_.len(f) == 2) ++lo;
    return PlayAt(lo);
  }
  for (int tries = 0; tries < 4; ++tries) {
    for (int s = 0; s < 4; ++s) {
      // Empty suits are set to 11 so that they do not win as the shortest. ShortestSuitIndex
      // raises the suit it returned to 11 as well, which is how the next try reaches another one.
      if (lengths[s] == 0) lengths[s] = 11;
    }
    const int s = ShortestSuitIndex(lengths);
    if (n_.len(s) == 0) continue;
    sit.nullFirstLeadSuit = static_cast<uint8_t>(s);
    n_.rec_.trumpSuit = static_cast<uint8_t>(s);
    int lo = n_.low(s);
    const int outside = 8 - n_.goneIn(s) - n_.len(s);
    // With more than two cards outside, the 7 is held back and the next card led.
    if (n_.len(s) > 1 && n_.rankAt(lo) == kN7 && outside > 2) ++lo;
    if (!declarerVoid(s)) return PlayAt(lo);
  }
  // Every suit is one the declarer lacks: any lowest card.
  for (int s = 0; s < 4; ++s) {
    if (n_.len(s) > 0) return PlayAt(n_.low(s));
  }
}

void NullDefender::Follow(int s) {
  // Takes over the suit the defence is leading, so that this defender continues it when it comes
  // to lead.
  n_.rec_.trumpSuit = n_.sit_.nullFirstLeadSuit;
  const bool declarerLed = n_.sit_.leader == declarer();
  if (declarerLed && n_.position() == 2) return LastCard(s);
  if (declarerLed) {
    const int d = RankInSuit(declarerCard(), s);
    const int lo = n_.low(s);
    // This seat is second here and the partner still has to play. A low 7 or 8 is saved by playing
    // the top card, unless the partner is void: then the low card stays under the declarer's. With
    // 7 and Koenig against a 10, the Koenig goes if the partner may still follow.
    if (n_.rankAt(lo) < d) {
      if (n_.rankAt(lo) > kN8) return PlayAt(lo);
      if (!n_.voidIn(partner(), s)) return PlayAt(n_.top(s));
      return PlayAt(lo);
    }
    return PlayAt(n_.top(s));
  }
  AfterPartner(s);
}

// Used once the declarer's card lies on the table. It either ducks under that card or, when the
// declarer cannot take the trick any more, gets rid of the highest card.
void NullDefender::LastCard(int s) {
  const int d = RankInSuit(declarerCard(), s);
  const int pc = RankInSuit(n_.cardOf(partner()), s);
  // The partner is already above the declarer, so a high card costs nothing. d is 0 when the
  // declarer did not follow suit.
  if (!n_.voidIn(partner(), s) && pc != 0 && d <= pc) return PlayAt(n_.top(s));
  // Stay below the declarer's card so that it takes the trick.
  int under = -1;
  // The highest card under the declarer's is taken, so lower ones remain for later. Against a
  // Bube, 8, 10, As give the 10.
  for (int i = n_.top(s); i >= 0 && i >= n_.low(s); --i) {
    if (n_.rankAt(i) < d) {
      under = i;
      break;
    }
  }
  if (under >= 0) return PlayAt(under);
  PlayAt(n_.top(s));
}

// The partner led and the declarer plays last, so this seat decides how high the trick stands. It
// walks up from the led rank and stops at the first own card with a live foreign rank directly
// below it.
void NullDefender::AfterPartner(int s) {
  if (declarerCard() != 0) return LastCard(s);
  const int ledRank = NullRank(n_.led());
  const int lo = n_.low(s);
  for (int i = lo; i >= 0 && i <= n_.top(s); ++i) {
    const int r = n_.rankAt(i);
    if (r < ledRank) continue;
    if (r == ledRank + 1) return PlayAt(i);
    if (!n_.gone(s, r - 1) && !n_.holdsRank(s, r - 1)) {
      // With 8 led and 7, 10 in hand, the 9 is live elsewhere; the 7 is held and fewer than three
      // cards are gone, so the 10 is played. With 9 led and 8, Bube in hand, the live 10 sends
      // play back to the 8.
      if (i == lo || (n_.rankAt(lo) == kN7 && n_.goneIn(s) < 3)) return PlayAt(i);
      return PlayAt(i - 1);
    }
  }
  PlayAt(n_.top(s));
}

// Records the void, then prefers the shortest suit that the declarer may still hold and whose
// lowest card is a 9 or higher. Low cards are what a defender needs to duck with, so suits with a
// 7 or 8 are left for last.
void NullDefender::Discard(int s, std::array<int, 4>& lengths) {
  n_.sit_.voidMask[SkatSituation::ValidSeat(n_.me())] |= Bit(s);
  int chosen = -1;
  for (int tries = 0; tries < 4 && chosen < 0; ++tries) {
    for (int k = 0; k < 4; ++k) {
      if (lengths[k] == 0) lengths[k] = 11;
    }
    const int c = ShortestSuitIndex(lengths);
    if (n_.len(c) == 0) continue;
    if (!declarerVoid(c) && n_.rankAt(n_.low(c)) > kN8) chosen = c;
  }
  if (chosen < 0) {
    for (int k = 0; k < 4 && chosen < 0; ++k) {
      if (n_.len(k) > 0) chosen = k;
    }
  }
  if (chosen < 0) return;
  const int t = n_.top(chosen);
  // Even the top card of the chosen suit is a 7 or 8, so a card above the 9 from any suit goes
  // instead, if there is one.
  if (n_.rankAt(t) <= kN8) {
    for (int i = kHandSlots - 1; i >= 0; --i) {
      if (n_.card(i) != 0 && n_.rankAt(i) > kN9) return PlayAt(i);
    }
  }
  PlayAt(t);
}

}  // namespace

void PlayNullCard(SkatSituation& sit, int handIndex, int seat) {
  if (handIndex < 0 || handIndex >= kHandSlots) return;
  const SituationCard c = sit.work.HandCard(handIndex);
  if (!IsSituationCard(c)) return;
  const int s = SituationSuit(c);
  const int validSeat = SkatSituation::ValidSeat(seat);
  sit.trickCardNull[validSeat] = c;
  sit.trickCard[validSeat] = c;
  // argCard carries two meanings in turn: first the card code for MarkCardGone, then the record
  // slot for RemoveWorkCard. The steps cannot be swapped, and the code must be read before the
  // slots close up.
  sit.argCard = c;
  MarkCardGone(sit);
  sit.argCard = static_cast<uint8_t>(handIndex + kSkatSlots);
  sit.argSide = static_cast<uint8_t>(s);
  RemoveWorkCard(sit);
}

void PlayNullAsDeclarer(SkatSituation& sit) {
  NullDeclarer d(sit);
  d.Play();
}

void PlayNullAsDefender(SkatSituation& sit) {
  NullDefender d(sit);
  d.Play();
}

}  // namespace skat_player
