// Card safety: whether the trick a card now wins stays with the deciding
// seat's side, whether a card is safe within the trick, and the smaller
// questions the move library asks before it commits a card. Every test picks
// its threshold by the deciding seat's style.
#include <cmath>
#include <cstdlib>

#include "brain/trick_brain.h"

namespace brain {

namespace {

// Answers the questions asked before a card is committed: who is likely to take the trick, how
// sure a suit is, and whether trumps are under control. The answers come from the shared game
// state, chiefly decidingSeat, leader, the partner and opponent lists, the cards in the trick and
// the void percentages, so these must be up to date before a call. Small queries feed the two
// large decision trees, IsCardSafe and IsCardSafeInTrick, which branch on trick position, then on
// trump or plain suit. Many limits come in fours, from which the threshold helpers pick by seat
// kind.
constexpr uint32_t FourSeatKind(uint32_t kind) { return kind & kGameKindBits; }

int HeldCopies(const SeatRecord& r, Card c) {
  return c != 0 ? HandPlacesHolding(r.hand, c) : 0;
}

int PlayedCopiesOf(const int16_t* masks, Card c) {
  // Each rank has a mask with two bits per suit. Both bits set means two copies played, either one
  // alone means one.
  const int bits = (masks[RankIndex(c)] >> (2 * RawSuit(c))) & 3;
  return bits == 3 ? 2 : bits != 0 ? 1 : 0;
}

}  // namespace

int TrickBrain::DeciderKind() const { return ValidSeat(decidingSeat) ? seats[decidingSeat].seatKind : 0; }

int TrickBrain::VoidPercent(int seat, int suit) const {
  // Bad arguments give 0, which the tests below read as a seat that surely has the suit.
  if (!ValidSeat(seat) || suit < 0 || suit >= kSuitSlots) return 0;
  return knowledge[seat].voidPercent[suit];
}

bool TrickBrain::IsListedOpponent(int seat) const {
  // An unused list entry can be -1, so a negative seat has to be turned away or it would match
  // one.
  if (seat < 0) return false;
  for (int16_t o : opponents)
    if (o == seat) return true;
  return false;
}

bool TrickBrain::IsPartnerSeat(int seat) const { return seat >= 0 && (seat == partners[0] || seat == partners[1]); }

bool TrickBrain::SkatSuitGame() const {
  return IsFourPlayerGame() == 0 && (Game().kind & kSkatKindMask) == kSkatSuit;
}

bool TrickBrain::SkatGrandGame() const {
  return IsFourPlayerGame() == 0 && (Game().kind & kSkatKindMask) == kSkatGrand;
}

bool TrickBrain::HoldsCard(int seat, Card c) const { return ValidSeat(seat) && HeldCopies(seats[seat], c) > 0; }

int TrickBrain::HeldCount(int seat, Card c) const { return ValidSeat(seat) ? HeldCopies(seats[seat], c) : 0; }

int TrickBrain::PlayedCopies(Card c) const { return IsValidCard(c) ? PlayedCopiesOf(playedMasks, c) : 0; }

// Card a lies below card b of the same effective suit.
bool TrickBrain::RanksBelow(Card a, Card b) const {
  if (!IsValidCard(a) || !IsValidCard(b) || a == b) return false;
  if (IsTrump(a) || IsTrump(b)) return CardBeats(b, a);
  // Plain cards are compared by number alone, so the caller must pass two cards of one suit.
  return a < b;
}

// The position rules of the four-seat table; a three-seat table uses those
// of positions 3 and 4 for its second and third seat.
int TrickBrain::SafetyPosition() const {
  int p = TrickPosition(decidingSeat);
  if (SeatCount() == 3 && p > 1) ++p;
  return p;
}

// Gives 0 or -1, and the callers use it with both signs: IsCardSafe adds it in one place, where 3
// becomes 2, and subtracts it in another, where 2 becomes 3.
int TrickBrain::AnnouncementAllowance(int seat) const {
  int kind, weight;
  FindAnnouncement(seat, &kind, &weight);
  return (kind == -1 || weight == 10) ? 0 : -1;
}

bool TrickBrain::PartnerStillToPlay() const {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !ValidSeat(leader)) return false;
  // Walks from the seat after the decider up to the leader, which covers those who have yet to
  // play. The step limit ends the walk even if the leader is not met.
  for (int i = NextSeat(d), step = 0; i != leader && step < SeatCount(); i = NextSeat(i), ++step)
    if (IsPartnerSeat(i)) return true;
  return false;
}

bool TrickBrain::MayStillRuff(int seat) const {
  // One trump still out is not enough; at least two are needed besides a void chance of 50 or
  // less.
  return GameHasTrumps() && VoidPercent(seat, kTrumpSuit) <= 50 && OutstandingCountOfSuit(kTrumpSuit) > 1;
}

bool TrickBrain::BestTrumpInTrick(Card* card) const {
  // A trump that wins the trick is also its highest trump. The card is written even when the
  // answer is false, and is then a plain winner or 0.
  const Card w = TrickWinningCard();
  *card = w;
  return w != 0 && IsTrump(w);
}

bool TrickBrain::OpponentsBestTrumpInTrick(bool party, Card* card) const {
  const int16_t* list = party ? reList : kontraList;
  Card best = 0;
  for (int i = 0; i < 3; ++i) {
    const int s = list[i];
    // Seats that have not played are skipped, since their trickCards entry does not belong to this
    // trick yet.
    if (!ValidSeat(s) || !HasPlayedInTrick(s)) continue;
    const Card c = static_cast<Card>(trickCards[s]);
    if (c && IsTrump(c)) best = best ? HigherCard(best, c) : c;
  }
  *card = best;
  return best != 0;
}

bool TrickBrain::HoldsTrumpAceOrTen() const {
  const int d = decidingSeat;
  const int t = Game().trumpSuit;
  if (!ValidSeat(d) || t < 0 || t > 3) return false;
  bool trumpSuitGame;
  if (IsFourPlayerGame() == 0) {
    trumpSuitGame = SkatSuitGame();
  } else {
    switch (FourSeatKind(Game().kind)) {
      case 1: case 2: case 4: case 32: case 64: case 0x2000: case 0x20000: trumpSuitGame = true; break;
      default: trumpSuitGame = false; break;
    }
  }
  return trumpSuitGame && (HoldsCard(d, MakeCard(t, kPosAs)) || HoldsCard(d, MakeCard(t, kPosTen)));
}

bool TrickBrain::PlainCardsAllFull(int seat) const {
  if (!ValidSeat(seat) || IsSoloGame()) return false;
  // Keeps a hand without plain cards from passing as one whose plain cards are all tens and aces.
  bool any = false;
  for (Card c : seats[seat].hand) {
    if (!c || IsTrump(c)) continue;
    any = true;
    if (RankIndex(c) != kRankTen && RankIndex(c) != kRankAs) return false;
  }
  return any;
}

bool TrickBrain::HasManyHighTrumps(int seat) const {
  if (!ValidSeat(seat) || seats[seat].seatKind <= 5 || IsSoloGame()) return false;
  int q = 0, g = 0;
  // Counts over the hands of all seats: q is the seat's own share of class 3 trumps, g that of the
  // others.
  for (int s = 0; s < SeatCount(); ++s)
    for (Card c : seats[s].hand) {
      if (!c || !IsTrump(c) || CardClassForGame(c) != 3) continue;
      if (s == seat) ++q;
      else ++g;
    }
  if (q < 2) return false;
  const int kind = DeciderKind();
  const int style = kind >= 1 ? (kind - 1) % 5 : -1;
  // The division drops the remainder. With q = 2 and g = 8, 8 / 3 is 2, which passes for styles 0
  // and 1 but fails the strict test of the others.
  return (style == 0 || style == 1) ? g / 3 <= q : g / 3 < q;
}

bool TrickBrain::PartyAnnouncedHigh(int seat) const {
  // The grade tested is that of the deciding seat, while the announcement belongs to the party of
  // the seat passed in.
  if (!ValidSeat(seat) || !DeciderAtLeastProLongTerm()) return false;
  const int level = HighestPartyAnnouncement(seats[seat].partyFlag != 0);
  return level >= 2 && level <= 5;
}

int TrickBrain::OrdinaryTrumpCount() const {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return 0;
  int n = seats[d].counts[kTrumpSuit];
  if (IsSoloGame()) return n;
  const int t = Game().trumpSuit;
  // Trumps tied to a special are not counted as ordinary while that special is in play. Six trumps
  // with one trump ace and one Kreuz Bube leave four when both kinds of special count.
  if (t >= 0 && t <= 3 && (FuchsCaughtCounts() || FuchsLastTrickCounts())) n -= HeldCount(d, MakeCard(t, kPosAs));
  if (KreuzBubeCaughtCounts() || KreuzBubeLastTrickCounts()) n -= HeldCount(d, kKreuzBube);
  return n < 0 ? 0 : n;
}

bool TrickBrain::OnlyTrumpsLeft() const {
  const int d = decidingSeat;
  // The left side is the number of cards still in hand: with 12 cards per hand, trick 9 leaves 12
  // + 1 - 9 = 4, so four trumps are needed.
  return ValidSeat(d) && CardsPerHand() + 1 - trickNumber <= seats[d].counts[kTrumpSuit];
}

bool TrickBrain::HerzTenSafeFromSecond(int seat, Card x) {
  // Answers true wherever the rule cannot matter: for another card, when the second Herz Ten does
  // not win, or once one has been played.
  if (x != kHerzTen || !SecondHerzTenWins() || IsCardPlayed(kHerzTen, false) || !ValidSeat(seat)) return true;
  if (TrickPosition(seat) == SeatCount() || HeldCount(seat, kHerzTen) >= 2) return true;
  for (int i = NextSeat(seat), step = 0; i != leader && step < SeatCount(); i = NextSeat(i), ++step) {
    if (IsPartnerSeat(i)) continue;
    const int top = BelievedTopCard(i, kTrumpSuit);
    // A believed top card of 0 is treated like the Herz Ten itself, so lack of knowledge counts
    // against the card.
    if (top == kHerzTen || top == 0) return false;
  }
  return true;
}

bool TrickBrain::TrickIsSureFor(bool partySide, bool opponentSide) const {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !ValidSeat(leader)) return false;
  const Card w = TrickWinningCard();
  if (!w) return false;
  int n = 0;
  for (int i = leader, step = 0; i != d && step < SeatCount(); i = NextSeat(i), ++step) {
    const Card c = static_cast<Card>(trickCards[i]);
    // Counts the copies of the winning card up to this seat. Of two equal cards the first normally
    // wins, so n == 1 marks the seat that holds the trick.
    if (c == w) ++n;
    // The party form also accepts the seat stored in allowance, besides the listed partners.
    const bool side = opponentSide ? IsListedOpponent(i) : (IsPartnerSeat(i) || (partySide && i == allowance));
    if (!side || c != w) continue;
    if (TrickPosition(d) == SeatCount()) return n == 1;
    if (CountHigherCardsOut(d, w) == 0) {
      // Where the second Herz Ten beats the first, a single one is not sure yet, but the second
      // is; without that rule it is the other way round.
      if (w == kHerzTen && herzTenRule_) return n == 1 ? !SecondHerzTenWins() : SecondHerzTenWins();
      if (n == 1) return true;
    }
  }
  return false;
}

bool TrickBrain::PartnerTrickIsSure() const {
  // The soloist of an unresolved Hochzeit gets a yes before the trick is looked at, even if no
  // card lies in it.
  if (IsUnresolvedHochzeit() && decidingSeat == soloist) return true;
  return TrickIsSureFor(false, false);
}

bool TrickBrain::PartyTrickIsSure() const {
  if (IsUnresolvedHochzeit() && decidingSeat == soloist) return true;
  return TrickIsSureFor(true, false);
}

bool TrickBrain::OpponentTrickIsSure() const { return TrickIsSureFor(false, true); }

bool TrickBrain::PartnerIdentified() {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  if (!IsSoloGame()) {
    int16_t list[3];
    GetPartyList(seats[d].partyFlag != 0, list);
    const int before = PreviousSeat(d);
    // Knowing two members of the party is not enough: neither may sit directly before the decider.
    return list[0] != -1 && list[1] != -1 && list[0] != before && list[1] != before;
  }
  if (d == soloist) return false;
  if (SeatCount() == 3) return NextSeat(d) == soloist;
  // At four seats this holds when the soloist plays one or two places after the decider, and fails
  // when he sits directly before.
  return NextSeat(d) == soloist || NextSeat(NextSeat(d)) == soloist;
}

bool TrickBrain::EstimatesBelow(int s, int limit) const {
  if (s < 0 || s >= kSuitSlots) return false;
  bool answer;
  // For trumps a single seat outside the partners below the limit is enough; for a plain suit each
  // listed opponent must be below it, and an empty list passes.
  if (s == kTrumpSuit) {
    answer = false;
    for (int i = 0; i < SeatCount(); ++i)
      if (!IsPartnerSeat(i) && std::abs(VoidPercent(i, kTrumpSuit)) < limit) answer = true;
  } else {
    answer = true;
    for (int16_t o : opponents)
      if (ValidSeat(o) && std::abs(VoidPercent(o, s)) >= limit) answer = false;
  }
  if (!answer || !DeciderAtLeastExpert()) return answer;
  // The count estimates can only take back a yes. For trumps all opponents must be estimated at
  // none, for a plain suit one such opponent is enough.
  bool anyListed = false, allNone = true, someNone = false;
  for (int16_t o : opponents) {
    if (!ValidSeat(o)) continue;
    anyListed = true;
    const bool none = EstimatedSuitCount(o, s) == 0;
    allNone = allNone && none;
    someNone = someNone || none;
  }
  if (s == kTrumpSuit && anyListed && allNone) return false;
  if (s != kTrumpSuit && someNone) return false;
  return true;
}

bool TrickBrain::CanEstablishSuit(int s) const {
  const int d = decidingSeat;
  if (!ValidSeat(d) || s < 0 || s >= kSuitSlots || seats[d].counts[s] < 2) return false;
  // The second highest card of the suit; the count of at least two checked above keeps this index
  // inside the suit. If nothing higher is out, it is already high and there is nothing to
  // establish.
  const Card second = seats[d].hand[SuitLastIndex(d, s) - 1];
  if (CountHigherCardsOut(d, second) == 0) return false;
  if (OutstandingCountOfSuit(kTrumpSuit) == 0) return true;
  const int kind = DeciderKind();
  bool allTrumpVoid = true;
  for (int16_t o : opponents)
    if (ValidSeat(o) && !ExceedsStyleThreshold(kind, VoidPercent(o, kTrumpSuit), 40, 50, 60, 70)) allTrumpVoid = false;
  if (allTrumpVoid) return true;
  bool allShort = true, any = false;
  for (int16_t o : opponents) {
    if (!ValidSeat(o)) continue;
    any = true;
    // Marks opponents likely to be void in the suit but to hold trumps. When all are like that,
    // they would ruff the suit and the answer is no.
    if (!(ExceedsStyleThreshold(kind, VoidPercent(o, s), 40, 50, 60, 70) && VoidPercent(o, kTrumpSuit) < 20))
      allShort = false;
  }
  if (any && allShort) return false;
  // Seats still to play can each take a card of the suit out now, so they are deducted. At
  // position 2 that is 4 - 2 = 2, and seven cards must be out.
  return OutstandingCountOfSuit(s) - (4 - TrickPosition(d)) >= 5;
}

int TrickBrain::SureCardsInSuit(int seat, int s) {
  if (!ValidSeat(seat) || s < 0 || s >= kSuitSlots) return 0;
  const SeatRecord& r = seats[seat];
  const int first = SuitFirstIndex(seat, s);
  const int allowed = allowance < 0 ? 0 : allowance;
  bool anyOpponent = false;
  for (int16_t o : opponents) anyOpponent = anyOpponent || ValidSeat(o);
  int count = 0;
  // Goes from the highest card down and stops at the first one an opponent may beat.
  for (int i = first + r.counts[s] - 1; i >= first && i >= 0 && i < kHandPlaces; --i) {
    const Card c = r.hand[i];
    // A Herz Ten with nothing higher out can still fall to the second one, unless the seat plays
    // fourth or both copies are played or held here.
    const bool guardedTen = c == kHerzTen && herzTenRule_ && SecondHerzTenWins() && TrickPosition(seat) != 4 &&
                            PlayedCopies(kHerzTen) + HeldCount(seat, kHerzTen) < 2;
    if (CountHigherCardsOut(seat, c) <= allowed && !guardedTen) {
      ++count;
      continue;
    }
    if (!anyOpponent) break;
    bool stop = false;
    for (int16_t o : opponents) {
      if (!ValidSeat(o)) continue;
      const int holding = EstimatedSuitHolding(o, s);
      // -1 means there is no estimate for this opponent, which ends the count just as a known
      // higher card does.
      if (holding == -1) {
        stop = true;
        break;
      }
      if (holding >= 1) {
        const int top = BelievedTopCard(o, s);
        if (top > 0 && RanksBelow(c, static_cast<Card>(top))) {
          stop = true;
          break;
        }
      }
    }
    if (stop) break;
    // The card counts only if the first partner is believed to hold the suit, or if there is no
    // partner and the parties are known. Otherwise it is passed over and the lower cards are still
    // tried.
    if ((partners[0] != -1 && EstimatedSuitHolding(partners[0], s) >= 1) || (partners[0] == -1 && ArePartiesKnown()))
      ++count;
  }
  if (count == 0 && s == kTrumpSuit) {
    // A seat that announced both keeps its Karo Asse below its Supersau cards.
    if (supersauHolder == seat) count += HeldCount(seat, SupersauCard());
    if (sauHolder == seat && (supersauHolder == -1 || supersauHolder == seat)) count += HeldCount(seat, kKaroAs);
  }
  return count;
}

bool TrickBrain::OpponentMayOvertrump(Card x, int n) const {
  for (int16_t o : opponents) {
    if (!ValidSeat(o) || EstimatedSuitHolding(o, kTrumpSuit) <= n) continue;
    // The first opponent believed to hold more than n trumps settles the answer, because h does
    // not depend on the opponent. With n = 1 and h = 2 it is yes; with n = 2 and h = 3 it is no,
    // since 3 is not above n + 1.
    const int h = CountHigherCardsOut(decidingSeat, x);
    if (h <= n) return false;
    return h < 3 ? true : h > n + 1;
  }
  return false;
}

bool TrickBrain::CanWinWithBossCard(int s, Card card) const {
  const int d = decidingSeat;
  if (!ValidSeat(d) || s < 0 || s >= kSuitSlots) return false;
  const SeatRecord& r = seats[d];
  const int first = SuitFirstIndex(d, s);
  for (int i = first; i < first + r.counts[s] && i < kHandPlaces; ++i) {
    const Card c = r.hand[i];
    // Among trumps an equal card passes, in a plain suit the card must be strictly higher.
    const bool beats = s == kTrumpSuit ? !CardBeats(card, c) : c > card;
    // The first card that beats the given one decides alone; higher cards in the hand are not
    // tried after it.
    if (beats) return CountHigherCardsOut(d, c) == 0;
  }
  return false;
}

int TrickBrain::CountOpponentsVoidLikely(int seat, int s, int* opponentTotal) const {
  const int kind = ValidSeat(seat) ? seats[seat].seatKind : 0;
  int n = 0, listed = 0;
  for (int16_t o : opponents) {
    if (!ValidSeat(o)) continue;
    ++listed;
    // The limits follow the kind of the seat passed in, not that of the decider. An invalid seat
    // counts as kind 0.
    if (ExceedsStyleThreshold(kind, VoidPercent(o, s), 45, 50, 55, 65)) ++n;
  }
  if (opponentTotal) *opponentTotal = listed;
  return n;
}

// Works for the trump suit only and uses its stored evaluation, so the hand must have been
// evaluated before. It turns the number m of sure trumps into a percentage and compares that with
// the style's limit.
bool TrickBrain::EstimateTrumpControl(bool flag, int s) {
  const int d = decidingSeat;
  if (s != kTrumpSuit || !ValidSeat(d)) return false;
  int m = seats[d].evaluations[kTrumpSuit].sureTricks;
  const bool expert = DeciderAtLeastExpert();
  if (expert && partners[0] != -1 && trickNumber > CardsPerHand() / 2) {
    int own = 0, partnerCount = 0;
    CountTrumpStrength(d, partners[0], &own, &partnerCount);
    m = own;
  }
  const int out = OutstandingCountOfSuit(kTrumpSuit);
  int listed = 0;
  for (int16_t o : opponents) listed += ValidSeat(o);
  if (m < 1) {
    if (!flag || !expert || listed == 0) return false;
    int value = 0;
    for (int16_t p : partners) {
      if (!ValidSeat(p)) continue;
      const int known = EstimatedSuitCount(p, kTrumpSuit);
      const int length = EstimatedSuitLength(p, kTrumpSuit);
      // Blends the estimated length with a third of the gap to the estimated holding: length 2 and
      // holding 8 give 2 + 6 / 3 = 4.
      const int alt = length + (EstimatedSuitHolding(p, kTrumpSuit) - length) / 3;
      const int v = known > alt ? known : alt;
      if (v > value) value = v;
    }
    // Without a sure trump of its own the decider relies on the strongest partner. With 8 trumps
    // out, value 4 and two opponents, each of them has (8 - 4) / 2 = 2 on average, which is below
    // 4.
    return (out - value) / listed < value;
  }
  if (m > out) return true;
  if (listed == 0) return false;
  int q = 0, r = 0;
  // q counts all other seats likely to hold trumps, r only the opponents among them; q picks the
  // split table.
  for (int i = 0; i < SeatCount(); ++i)
    if (i != d && LikelyHoldsSuit(i, kTrumpSuit)) ++q;
  for (int16_t o : opponents)
    if (ValidSeat(o) && LikelyHoldsSuit(o, kTrumpSuit)) ++r;
  int p;
  if (q == 2) {
    // The two-hand tables end at 24 cards; more cards out use the three-hand ones.
    p = static_cast<int>(out <= 24 ? SplitPercentTwoHands(out, m) : SplitPercent(out, m));
  } else if (q == 3) {
    p = static_cast<int>(SplitPercent(out, m));
  } else if (q == 1) {
    // One holder left who is not an opponent cannot contest the trumps.
    if (r == 0) p = 100;
    else if (!IsSoloGame() || (d == soloist && r > 1)) p = m >= out ? 100 : 0;
    else p = seats[d].counts[kTrumpSuit] >= out ? 100 : 0;
  } else {
    p = 100;
  }
  // A good reserve of likely tricks lifts the chance: with m = 3 at least 5 are needed. The sum
  // may pass 100, which does no harm in a comparison.
  if (m > 1 && seats[d].evaluations[kTrumpSuit].likelyTricks >= m + 2) p += 15;
  bool allHold = true;
  for (int16_t o : opponents)
    if (ValidSeat(o) && !LikelyHoldsSuit(o, kTrumpSuit)) allHold = false;
  const int kind = DeciderKind();
  // The bar is ten points lower for each style when at least one opponent is likely to be out of
  // trumps.
  return allHold ? ExceedsStyleThreshold(kind, p, 65, 70, 70, 75) : ExceedsStyleThreshold(kind, p, 55, 60, 60, 65);
}

// Treats x as the card to be beaten and asks whether a partner who plays after the decider is
// likely to take the trick, by a higher card or by a ruff. The answer is therefore no for the
// soloist, for the leader and when no partner is left to play.
bool TrickBrain::IsCardSafe(Card x, bool flag) {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !ValidSeat(leader) || !IsValidCard(x)) return false;
  const int k = seats[d].seatKind;
  const int S = soloist;
  const int P1 = partners[0], P2 = partners[1];
  // h is the number of higher cards still out as the decider sees it, o below the number of cards
  // out in x's effective suit.
  const int h = CountHigherCardsOut(d, x);
  const int e = EffectiveSuit(x);
  const int o = OutstandingCountOfSuit(e);
  const bool trump = e == kTrumpSuit;
  auto v = [this](int s, int u) { return static_cast<float>(VoidPercent(s, u)); };
  auto T = [this](int s) { return static_cast<float>(VoidPercent(s, kTrumpSuit)); };
  const bool skat = IsFourPlayerGame() == 0;
  const bool expert = DeciderAtLeastExpert();
  const int p = SafetyPosition();
  const int tricksLeft = TricksLeft();

  if (d == S || d == leader || !PartnerStillToPlay()) return false;
  if (flag && P1 != -1 && !IsSoloGame() && h == 0) return false;
  const int style = k >= 1 ? (k - 1) % 5 : -1;

  auto topBeats = [this](int a, int b) {
    // A top card of 0 or less is unknown. A known card beats an unknown one, but an unknown one
    // beats nothing: (20, 0) is true, (0, 20) false.
    return a > 0 && (b <= 0 || CardBeats(static_cast<Card>(a), static_cast<Card>(b)));
  };
  // Without a positive count estimate this asks for more than two trumps out, one more than
  // MayStillRuff does.
  auto step7 = [this](int g) { return g > 0 || OutstandingCountOfSuit(kTrumpSuit) > 2; };

  // Second seat, except where two partners are known and the soloist sits directly before the
  // decider; that case has its own branch below.
  if (p == 2 && !(P2 != -1 && PreviousSeat(d) == S)) {
    if (!ValidSeat(P1)) return false;
    if (P1 == NextSeat(d)) {
      const int M = NextSeat(P1);
      // The partner plays next and M last. The partner must be likely to ruff, and M likely to
      // hold the suit, because a void M could overruff.
      return BelowStyleThreshold(k, v(M, e), 25, 20, 20, 15) && ExceedsStyleThreshold(k, v(P1, e), 65, 75, 75, 80) &&
             BelowStyleThreshold(k, T(P1), 25, 20, 20, 15);
    }
    const int N = NextSeat(d);
    if (trump) {
      if (h == 0 || !BelowStyleThreshold(k, T(P1), 20, 20, 15, 15)) return false;
      return topBeats(BelievedTopCard(P1, kTrumpSuit), BelievedTopCard(N, kTrumpSuit));
    }
    // The partner plays last here, so N comes in between. Without a likely ruff by the partner the
    // rest is not worth testing.
    if (!(ExceedsStyleThreshold(k, v(P1, e), 65, 75, 75, 80) && BelowStyleThreshold(k, T(P1), 20, 15, 15, 10)))
      return false;
    if (BelowStyleThreshold(k, v(N, e), 25, 20, 20, 15) && ExceedsStyleThreshold(k, T(N), 35, 40, 40, 45)) return true;
    if (topBeats(BelievedTopCard(P1, kTrumpSuit), BelievedTopCard(N, kTrumpSuit))) return true;
    int annKind, annWeight;
    FindAnnouncement(P1, &annKind, &annWeight);
    if (annKind != -1) return true;
    // Lets only styles 0 to 2 through to the Hochzeit test: kind 7 gives (7 - 1) % 5 = 1 and goes
    // on, kinds 4, 5, 9 and 10 stop.
    if (style == 3 || style == -1 || k % 5 == 0) return false;
    if ((Game().kind & kKindHochzeit) == 0) return false;
    return seats[d].partyFlag != 0;
  }

  if (p == 2) {
    // Nothing higher is out, so a plain card can only be ruffed, and a trump cannot be beaten at
    // all.
    if (h == 0) {
      if (trump || !DeciderAtLeastProLongTerm()) return false;
      switch (FourSeatKind(Game().kind)) {
        case 2: case 4: case 32: case 64: case 256: case 512: case 1024: case 4096: break;
        default: return false;
      }
      if (o > 1) return false;
      return LikelyHoldsSuit(NextSeat(d), kTrumpSuit) || LikelyHoldsSuit(NextSeat(NextSeat(d)), kTrumpSuit);
    }
    // After the soloist has led and won the first trick with a trump, no partner is counted on to
    // beat a trump in the second.
    if (trickNumber == 2 && trump && ValidSeat(S) && history[0].leader == S && history[0].winner == S &&
        IsTrump(static_cast<Card>(history[0].cards[S])))
      return false;
    const int top1 = ValidSeat(P1) ? BelievedTopCard(P1, e) : 0;
    const int top2 = ValidSeat(P2) ? BelievedTopCard(P2, e) : 0;
    if (h > 1 || (top1 > 0 && RanksBelow(x, static_cast<Card>(top1))) ||
        (top2 > 0 && RanksBelow(x, static_cast<Card>(top2)))) {
      // Early in the deal, a single higher card is not relied on against a costly card of the
      // soloist while more than two of the suit are out.
      if (ValidSeat(S) && x == trickCards[S] && trickNumber <= EndPhaseTrick() && h == 1 && o > 2 && CardPoints(x) >= 10)
        return false;
      // The product is the chance that both partners are void: 60 and 30 give 18 percent. A low
      // value means at least one of them can probably follow suit.
      return ValidSeat(P1) && ValidSeat(P2) && BelowStyleThreshold(k, v(P1, e) * v(P2, e) / 100.0f, 25, 20, 20, 15);
    }
    if (ValidSeat(P1) && ExceedsStyleThreshold(k, v(P1, e), 65, 75, 75, 80) &&
        BelowStyleThreshold(k, T(P1), 25, 20, 20, 15))
      return true;
    return ValidSeat(P2) && ExceedsStyleThreshold(k, v(P2, e), 65, 75, 75, 80) &&
           BelowStyleThreshold(k, T(P2), 25, 20, 20, 15);
  }

  if (p != 3) return false;
  // N plays last, and the test at the top has already established that N is a partner.
  const int N = NextSeat(d);
  enum { kStep5, kStep6 } next = kStep6;
  if (trump) {
    if (IsDoubleDeck() && DeciderAtLeastProLongTerm() && seats[d].partyFlag != 0 && HoldsCard(N, kKreuzDame) &&
        (hochzeitWord != 0 || PartnerAnnouncement(d) > 0) && x != kHerzTen)
      return true;
    if (h == 0) return false;
  } else if (h == 0) {
    next = kStep5;
    // With none of the suit left out, N cannot follow, so only N's trumps matter.
    if (o == 0 && !ExceedsStyleThreshold(k, T(N), 50, 55, 60, 65)) {
      if (!expert) return true;
      if (!skat || !SkatGrandGame()) {
        if (MayStillRuff(N)) return true;
      } else if (MayStillRuff(N)) {
        return step7(EstimatedSuitCount(N, kTrumpSuit));
      }
    }
  }
  if (next == kStep5) {
    // With nothing higher out, N must be likely void in the suit and hold trumps. Experts accept a
    // lower void chance in the last three tricks.
    const bool low = expert && tricksLeft <= 3 ? BelowStyleThreshold(k, v(N, e), 47, 50, 50, 57)
                                                : BelowStyleThreshold(k, v(N, e), 65, 75, 75, 80);
    if (low) return false;
    if (ExceedsStyleThreshold(k, T(N), 25, 30, 30, 35)) return false;
  }

  // Step 6.
  const bool near = v(N, e) < 20 || (skat && trump && o <= tricksLeft);
  // N cannot be counted on to follow suit. That rules out beating a trump, while a plain card may
  // still be ruffed.
  if (!near) {
    if (trump) return false;
    if (!skat || !SkatGrandGame()) return MayStillRuff(N);
    if (!MayStillRuff(N)) return false;
    return step7(EstimatedSuitCount(N, kTrumpSuit));
  }
  if (!trump) {
    Card t = 0;
    if (BestTrumpInTrick(&t)) {
      // A trump already wins the trick, so that trump is the card to beat. The recursion ends
      // there, because a trump does not enter this branch again.
      if (!IsCardSafe(t, true)) return false;
      if (o == 0) return true;
      return !BelowStyleThreshold(k, v(N, e), 30, 25, 25, 20);
    }
    // N cannot follow and may ruff, so the lowest trump stands in for x: the question becomes
    // whether N has a trump to put on it.
    if (o == 0) return GameHasTrumps() && IsCardSafe(LowestTrumpCard(Game().trumpSuit, Game().kind), false);
    if (!IsSoloGame()) return true;
    if (!ValidSeat(S) || x != trickCards[S]) return true;
    if (h == 1 && trickNumber <= EndPhaseTrick() && o > 2 && CardPoints(x) >= 10) return false;
    if (!expert || S == d) return true;
    if (OutstandingCountOfSuit(kTrumpSuit) > 0 && (LikelyHoldsSuit(S, kTrumpSuit) || !LikelyHoldsSuit(P1, kTrumpSuit)))
      return true;
    return CardsPerHand() - trickNumber < (IsFourPlayerGame() == 1 ? 4 : 3);
  }
  if (VoidPercent(N, kTrumpSuit) == 100) return false;
  const int a = AnnouncementAllowance(N);
  const bool nCountKnown = EstimatedSuitCount(N, kTrumpSuit) != -1;
  const int nTop = BelievedTopCard(N, kTrumpSuit);
  const int trumpBase = Game().trumpSuit >= 0 && Game().trumpSuit <= 3 ? 9 + Game().trumpSuit : 12;
  // Divides the bid by the base value and rounds up: a bid of 23 at base 10 gives (23 + 9) / 10 =
  // 3.
  const int m = (CurrentBid() + trumpBase - 1) / trumpBase;
  // A cheap trick, with no trump ace or ten in the decider's hand and no special card in danger,
  // has its own rules; the costly case follows further down.
  if (TrickPoints(false) < ScalePointThreshold(14) && !HoldsTrumpAceOrTen() && !SpecialCardInDanger()) {
    if (!expert || IsSoloGame()) {
      if (SkatSuitGame() && o > 2 && d != S) {
        bool higherBubeOut = false;
        for (Card b : {Card{12}, Card{20}, kKreuzBube})
          if (!IsCardPlayed(b, false) && !HoldsCard(d, b)) higherBubeOut = true;
        if (higherBubeOut && ValidSeat(S)) {
          // Looks for an earlier trick the soloist led and won with the Karo Bube while the
          // decider gave 10 points or more; the same hope is then not repeated.
          for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t)
            if (history[t].leader == S && history[t].winner == S && history[t].cards[S] == kKaroBube &&
                CardPoints(static_cast<Card>(history[t].cards[d])) >= 10)
              return false;
        }
      }
      if (DeciderAtLeastProLongTerm()) {
        if (h > 2 && o > 2) return true;
        if (h > tricksLeft - 1 && seats[d].counts[kTrumpSuit] == 0) return true;
        if (skat && tricksLeft == 3 && h == 1 && o == 2) return true;
      }
      if (!(SkatSuitGame() && o <= 5 && d != S)) return false;
      // Once P1 has shown one of these two cards, m must be at least 3. With only card 12 shown it
      // must be at least 4.
      const bool kreuzOrPik = ValidSeat(P1) && (PlayedCardInHistory(P1, kKreuzBube, false) ||
                                                PlayedCardInHistory(P1, Card{20}, false));
      if (!kreuzOrPik) {
        if (!(ValidSeat(P1) && PlayedCardInHistory(P1, Card{12}, false) && m >= 4)) return false;
      } else if (m < 3) {
        return false;
      }
      return h > 0;
    }
    if (nCountKnown && nTop > 0 && CardBeats(x, static_cast<Card>(nTop))) return false;
    // The allowance lowers the limit here: for the seat whose partyFlag is set it is 3, or 2 after
    // a qualifying announcement by N.
    return h > (seats[d].partyFlag != 0 ? a + 3 : a + 4);
  }
  if (expert && nCountKnown && nTop > 0 && CardBeats(x, static_cast<Card>(nTop))) return false;
  if (skat && IsSoloGame() && ValidSeat(S) && leader == S && VoidPercent(N, kTrumpSuit) == 0) {
    if (h == 1 && seats[d].counts[kTrumpSuit] > 2 && PlayedTrumpCount() < 4) return false;
    if (SkatSuitGame() && d != S && m > 2) {
      const Card pikBube = 20;
      auto led = [this](Card c) {
        for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t)
          if (ValidSeat(history[t].leader) && history[t].cards[history[t].leader] == c) return true;
        return false;
      };
      // The two flags cover a decider who holds exactly one of the two highest Buben while the
      // other has been neither played nor led.
      const bool a1 = HoldsCard(d, pikBube) && !HoldsCard(d, kKreuzBube) && !IsCardPlayed(kKreuzBube, false) &&
                      !led(kKreuzBube);
      const bool a2 = HoldsCard(d, kKreuzBube) && !HoldsCard(d, pikBube) && !IsCardPlayed(pikBube, false) &&
                      !led(pikBube);
      if ((a1 || a2) && h > 0) return true;
    }
    // Counts the decider's trumps since the deal: two played and three held make 5, which is too
    // many for a yes.
    if (playedCounts[d][kTrumpSuit] + seats[d].counts[kTrumpSuit] > 4) return false;
    return h > 0;
  }
  return h > (seats[d].partyFlag != 0 ? 2 : 3) - a;
}

bool TrickBrain::IsCardSafeInTrick(Card x) {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !ValidSeat(leader)) return false;
  if (IsUnresolvedHochzeit() && d == soloist) return false;
  // The leader gets a yes before x is checked, so even an invalid card passes here.
  if (d == leader) return true;
  if (!IsValidCard(x)) return false;
  if (TrickPosition(d) == SeatCount()) return false;
  const int p = SafetyPosition();
  if (p == 3 && PartnerStillToPlay()) return false;
  const int k = seats[d].seatKind;
  const int P1 = partners[0], P2 = partners[1];
  auto v = [this](int s, int u) { return static_cast<float>(VoidPercent(s, u)); };
  auto T = [this](int s) { return static_cast<float>(VoidPercent(s, kTrumpSuit)); };
  int e = EffectiveSuit(x);
  if (p == 2) {
    if (P2 != -1 && DeciderAtLeastProLongTerm() && PreviousSeat(d) == soloist) return false;
    if (e == kTrumpSuit || !PartnerWinsTrick() || !PartnerTrickIsSure()) {
      // Yes unless the partner plays next and is likely to ruff while the seat behind follows
      // suit.
      if (P1 != NextSeat(d) || !ValidSeat(P1)) return true;
      const int M = NextSeat(P1);
      return !(BelowStyleThreshold(k, v(M, e), 25, 20, 20, 15) && ExceedsStyleThreshold(k, v(P1, e), 70, 80, 80, 85) &&
               BelowStyleThreshold(k, T(P1), 25, 20, 20, 15));
    }
    // A partner's plain card holds the trick, so the search is for an opponent behind who may be
    // out of the suit and still have trumps.
    for (int i = NextSeat(d), step = 0; i != leader && step < SeatCount(); i = NextSeat(i), ++step)
      if (IsListedOpponent(i) && v(i, e) > 30 && T(i) < 75) return true;
    if (OutstandingCountOfSuit(e) > 0) return false;
    if (!DeciderAtLeastProLongTerm() && SeatCount() == 4) return false;
    for (int i = NextSeat(d), step = 0; i != leader && step < SeatCount(); i = NextSeat(i), ++step)
      if (IsListedOpponent(i) && T(i) <= 34) return true;
    return false;
  }
  if (p != 3) return false;
  const int N = NextSeat(d);
  const Card lead = static_cast<Card>(trickCards[leader]);
  // When the partner wins a trick led in a plain suit, a trump offered as x is set aside and the
  // led card is judged instead. h must be counted after this swap.
  if (e == kTrumpSuit && lead && !IsTrump(lead) && PartnerWinsTrick()) {
    x = lead;
    e = EffectiveSuit(x);
  }
  const int h = CountHigherCardsOut(d, x);
  const bool partnerWins = PartnerWinsTrick();
  if (h == 0 && !partnerWins) return true;
  if (v(N, e) > 20) {
    if (e == kTrumpSuit) return false;
    if (SkatSuitGame() && playedCounts[N][kTrumpSuit] < 4 && T(N) < 95) return true;
    if (DeciderAtLeastProLongTerm() && EstimatedSuitCount(N, kTrumpSuit) > 0) return true;
    return MayStillRuff(N);
  }
  if (e == kTrumpSuit) {
    if (TrickPoints(false) < ScalePointThreshold(14)) return true;
    // Subtracting an allowance of -1 raises the limit, from 2 to 3 or from 1 to 2.
    return h > (seats[d].partyFlag != 0 ? 2 : 1) - AnnouncementAllowance(N);
  }
  if (partnerWins) return h > 0 || OutstandingCountOfSuit(e) < 2;
  Card t = 0;
  // The repeated call gets a trump while no partner wins the trick, so it keeps that card and
  // returns from the trump branch before reaching this line again.
  if (BestTrumpInTrick(&t)) return IsCardSafeInTrick(t);
  if (OutstandingCountOfSuit(e) == 0) {
    if (!GameHasTrumps()) return false;
    return IsCardSafeInTrick(LowestTrumpCard(Game().trumpSuit, Game().kind));
  }
  return true;
}

bool TrickBrain::TrickSafeForParty(int flags, Card card) const {
  (void)flags;
  (void)card;
  return PartnerWinsTrick() && !OpponentStillToPlay();
}

bool TrickBrain::OpponentsAnnounced() const {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  // The comparison with 0 turns the flag round, so the highest announcement of the other party is
  // fetched; a negative level means none.
  return HighestPartyAnnouncement(seats[d].partyFlag == 0) >= 0;
}

bool TrickBrain::FuchsSpecialOpen(int seat) const {
  (void)seat;
  const int t = Game().trumpSuit;
  if (IsSoloGame() || t < 0 || t > 3 || !(FuchsCaughtCounts() || FuchsLastTrickCounts())) return false;
  return !IsCardPlayed(MakeCard(t, kPosAs), IsDoubleDeck());
}

bool TrickBrain::KreuzBubeSpecialOpen(int seat) const {
  (void)seat;
  if (IsSoloGame() || !(KreuzBubeCaughtCounts() || KreuzBubeLastTrickCounts())) return false;
  return !IsCardPlayed(kKreuzBube, IsDoubleDeck());
}

int DecisionBrain::PointsOfSuitInHand(int suit, int seat) const {
  if (!ValidSeat(seat)) return 0;
  int points = 0;
  for (Card c : seats[seat].hand)
    if (c && EffectiveSuit(c) == suit) points += CardPoints(c);
  return points;
}

}  // namespace brain
