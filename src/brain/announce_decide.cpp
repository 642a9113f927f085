// Whether a computer seat announces now: the routine by game, side and
// class, the hand figures it reads, the check against the trump situation
// and the rule that an announcement waits for its last possible moment.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "brain/announce_support.h"
#include "platform/core/ticks.h"

namespace brain {

using namespace announce;

// Fills f with the figures that the basic and solo routines compare, and returns whether an
// announcement is still open to the seat. For a valid seat the figures are filled in even when the
// answer is no, with next at -1; for an invalid seat f is just cleared. likelyWhenLeading puts
// likely tricks instead of sure ones into s, which carries over into x.
bool DecisionBrain::ComputeHandFigures(int seat, HandFigures* f, bool likelyWhenLeading) {
  *f = HandFigures{};
  if (!ValidSeat(seat)) return false;
  int next = -1;
  const bool any = NextPossibleAnnouncement(seat, &next);
  f->next = any ? next : -1;
  CountTrumpTricks(seat, &f->st, &f->lt, &f->th, &f->lo);
  SeatRecord& r = seats[seat];
  // The hand is evaluated afresh before its evaluations are summed, so the figures belong to the
  // present hand and not to an earlier question.
  EvaluateHand(r, Game().trumpSuit, Game().kind, seat, true);
  const SuitEvaluation sum = SumSuitEvaluations(r.evaluations);
  f->s = likelyWhenLeading ? sum.likelyTricks : sum.sureTricks;
  f->l = sum.likelyTricks;
  f->e = 10 * sum.sureFullTricks;
  // Tricks still to be played, the current one included, less those that s covers. With 12 cards a
  // hand, trick 3 and s at 7 this gives 12 + 1 - 3 - 7 = 3. It falls below zero when s exceeds the
  // tricks left, so callers test the lower bound or leave negatives to a default case.
  f->x = CardsPerHand() + 1 - trickNumber - f->s;
  f->p = PartyPoints(seat);
  // Integer division, so 26 trumps in the deck give 6.
  f->q4 = SuitSizeInDeck(kTrumpSuit, Game().trumpSuit, Game().kind) / 4;
  return any;
}

// The argument of HighestPartyAnnouncement picks the side, true for Re. Comparing the own party
// with 0 therefore asks about the opponents, where AnnounceAtLastMoment compares with 1 to ask
// about its own side. Seat classes up to 5 and games with unknown parties get no for an answer.
bool DecisionBrain::OtherSideBidDown(int seat) {
  if (!ValidSeat(seat) || seats[seat].seatKind <= 5 || !ArePartiesKnown()) return false;
  return HighestPartyAnnouncement(OwnParty(seat) == 0) >= kAnnKeine90;
}

// Clears *now on entry, so the caller's flag is false afterwards even when the answer is no. The
// basic routines pass their bold flag here and have to set it again if they go on to a wish of
// their own.
bool DecisionBrain::BackPartnerAnnouncement(int seat, int e, int th, bool* now) {
  *now = false;
  int16_t partners[2];
  PartnersOf(partners, seat);
  const int partner = partners[0];
  if (!ValidSeat(partner) || IsInPartyTable(seat)) return false;
  int kind, weight;
  FindAnnouncement(partner, &kind, &weight);
  if (kind != kAnnKontra && kind != kAnnRe) return false;
  const int pe = PartyPoints(seat) + e;
  if (weight == 2) {
    // A weight of 2 from a person is not backed, whatever the hand holds.
    if (IsPersonSeat(partner)) return false;
    // The bar is higher for a Re from a partner who uses the options: 70 points or th of 7,
    // against 45 or 5 otherwise. With 50 points and th of 4 the seat backs a Kontra but not such a
    // Re.
    if (UsesAnnouncementOptions(partner) && kind == kAnnRe) {
      if (pe >= 70 || th >= 7) return *now = true;
      return false;
    }
    if (pe >= 45 || th >= 5) return *now = true;
    return false;
  }
  // Weight 10 needs both figures at once, and *now stays false, so the wish still has to pass the
  // caller's later tests and the waiting rule.
  if (weight == 10) return th >= 6 && pe >= (OwnParty(seat) == 1 ? 80 : 70);
  return false;
}

// Turns a wish into a decision for this moment. A wish at its last moment goes through unchanged;
// otherwise it may be replaced by a lower kind whose deadline is now, or put off. now means the
// seat need not wait.
bool DecisionBrain::AnnounceAtLastMoment(int seat, int* kind, bool now) {
  bool last = false;
  if (!AnnouncementPossibleNow(seat, *kind, &last)) {
    *kind = -1;
    return false;
  }
  if (last) return true;
  // Remembers what the seat would say while it holds back. DecideAnnouncement resets this to -1
  // before each new decision.
  announce.pending[seat] = static_cast<int16_t>(*kind);
  int pk = -1;
  // The soloist has no partner to look up, so pk stays -1 for that seat.
  if (seat != soloist) {
    int16_t partners[2];
    PartnersOf(partners, seat);
    if (ValidSeat(partners[0])) {
      int w;
      FindAnnouncement(partners[0], &pk, &w);
    }
  }
  int ok, ow;
  FindAnnouncement(seat, &ok, &ow);
  const int own = OwnParty(seat) == 1 ? kAnnRe : kAnnKontra;
  // Neither the seat nor its partner has spoken: a seat that need not wait begins with its side's
  // Re or Kontra, even if the wish was higher. A keine 90 wish from a Re seat comes out as Re
  // here.
  if (ok == -1 && pk == -1) {
    if (!now) {
      *kind = -1;
      return false;
    }
    *kind = own;
    return true;
  }
  // After an own Re or Kontra of weight 2 the seat adds nothing before the last moment, even with
  // now set.
  if ((ok == kAnnKontra || ok == kAnnRe) && ow == 2) {
    *kind = -1;
    return false;
  }
  const bool sideSilent = HighestPartyAnnouncement(OwnParty(seat) == 1) == -1;
  switch (*kind) {
    // With now false the wish stays in *kind although the answer is no, so callers must go by the
    // result and not by the kind.
    case kAnnKontra: case kAnnRe: return now;
    case kAnnKeine90:
      if (sideSilent && IsLastMomentFor(seat, own)) {
        *kind = own;
        return true;
      }
      return now;
    case kAnnKeine60: case kAnnKeine30: case kAnnSchwarz:
      // Walks down from the kind below the wish to keine 90 and takes the first one about to
      // expire. For a keine 30 wish it tests keine 60, then keine 90. This relies on the kinds
      // being consecutive numbers in rising order.
      for (int k = *kind - 1; k >= kAnnKeine90; --k) {
        if (IsLastMomentFor(seat, k)) {
          *kind = k;
          return true;
        }
      }
      if (sideSilent && IsLastMomentFor(seat, own)) {
        *kind = own;
        return true;
      }
      *kind = -1;
      return false;
    default: *kind = -1; return false;
  }
}

// Works in three stages: a wish from the figures, a test of that wish against lt, th and lo, and
// the waiting rule. The wish comes from x when it lies between 0 and 4, else from the partner's
// announcement, else from points and th. In the first case a th below q4 leaves no wish, and the
// other two sources are not tried.
bool DecisionBrain::DecideReBasic(int seat, int* kind) {
  *kind = -1;
  HandFigures f;
  if (!ComputeHandFigures(seat, &f)) return false;
  bool bold = true;
  int m = 0, k = 0;
  // m and k raise the bars for points and for th. With this bit set the seat needs 95 points or th
  // of 11 instead of 70 or 8; after a low bid by the other side it needs 90 or 10.
  if (Game().kind & 0x8000) {
    bold = false, m = 25, k = 3;
  } else if (OtherSideBidDown(seat)) {
    m = 20, k = 2;
  }
  const int pe = f.p + f.e;
  auto wish = [&](int w) { ChooseAnnouncementKind(kind, f.next, w); };
  if (f.x >= 0 && f.x <= 4) {
    if (f.th >= f.q4) {
      // The fewer tricks are open, the higher the wish, with the points already won choosing
      // between two kinds. With x at 1, 70 points lead to keine 60 and 60 points to keine 90.
      switch (f.x) {
        case 0: wish(f.p > 85 ? kAnnKeine30 : kAnnKeine60); break;
        case 1: wish(f.p > 67 ? kAnnKeine60 : kAnnKeine90); break;
        case 2: case 3: wish(f.p > 45 ? kAnnKeine90 : kAnnRe); break;
        default: wish(kAnnRe); break;
      }
    }
  } else if (BackPartnerAnnouncement(seat, f.e, f.th, &bold)) {
    wish(kAnnKeine90);
  } else if (pe >= m + 70 || f.th >= k + 8) {
    // Strong enough to speak without waiting. With m and k at 0 that is 100 points, or th of 10
    // together with lt of 4.
    if (pe >= m + 100 || (f.th >= 10 && f.lt >= k + 4)) {
      bold = true;
      wish(kAnnRe);
    } else {
      bold = false;
      const int d = HeldOfPosition(*this, seat, kPosDame);
      if (f.th == 9) {
        if (d >= 6 && pe >= 70) {
          bold = true;
          // With th of 9 and at most two Herz tens and Damen together, a seat that does not lead
          // needs more than 21 points.
          wish(kAnnRe);
        } else if (Held(*this, seat, kHerzTen) + d <= 2 && seat != leader) {
          if (pe > 21) wish(kAnnRe);
        } else {
          wish(kAnnRe);
        }
      } else if (f.th == 8) {
        const int pikKreuzBuben = Held(*this, seat, MakeCard(kPik, kPosBube)) + Held(*this, seat, kKreuzBube);
        // A raised bar has already demanded m + 70 points for th of 8, so this line takes those
        // hands. The finer tests below are therefore reached with m and k at 0.
        if (pe > m + 50) wish(kAnnRe);
        else if (herzTenRule_ && Held(*this, seat, kHerzTen) > 0) wish(kAnnRe);
        else if (d <= 3) {
        } else if (!DeciderAtLeastProLongTerm() || d != 4 ||
                   CountPossibleVoids(seats[seat].counts, Game().trumpSuit, seat) != 0) {
          wish(kAnnRe);
        } else if (Held(*this, seat, MakeCard(kKaro, kPosDame)) == 2 || pikKreuzBuben <= 2) {
        } else {
          wish(kAnnRe);
        }
      } else {
        wish(kAnnRe);
      }
    }
  }
  const int h = f.lo / 2;
  bool pass = false;
  // Being bold is enough for Re and keine 90 but not for the higher kinds, which must show it in
  // lt. With lo at 6, a Re that is not bold passes with lt of 3 or th of 4, while keine 30 needs
  // lt of 7.
  switch (*kind) {
    case kAnnKontra: case kAnnRe: pass = bold || f.lt >= h || f.th >= f.lo - 2; break;
    case kAnnKeine90: pass = bold || (f.lt >= h && f.th >= f.lo - 1); break;
    case kAnnKeine60: pass = f.lt >= f.lo; break;
    case kAnnKeine30: pass = f.lt > f.lo; break;
    default: break;
  }
  if (pass) return AnnounceAtLastMoment(seat, kind, bold);
  const int asse = HeldOfPosition(*this, seat, kPosAs);
  // A second chance for a hand that had no wish or failed the test: a Kreuz Dame and both Herz
  // tens carry a Re, but not before its last moment.
  if (seats[seat].seatKind >= 6 && (f.th >= 8 || asse + f.th >= 9) && IsLastMomentFor(seat, kAnnRe) && herzTenRule_ &&
      Held(*this, seat, kKreuzDame) > 0 && Held(*this, seat, kHerzTen) == 2) {
    *kind = kAnnRe;
    return AnnounceAtLastMoment(seat, kind, false);
  }
  *kind = -1;
  return false;
}

// Same three stages as the Re routine, without the raised bars and without the second chance at
// the end. The test differs too: keine 60 needs lt above lo, where the Re side may equal it.
bool DecisionBrain::DecideKontraBasic(int seat, int* kind) {
  *kind = -1;
  HandFigures f;
  if (!ComputeHandFigures(seat, &f)) return false;
  bool bold = true;
  const int pe = f.p + f.e;
  auto wish = [&](int w) { ChooseAnnouncementKind(kind, f.next, w); };
  if (f.x >= 0 && f.x <= 4) {
    if (f.th >= f.q4) {
      switch (f.x) {
        case 0: wish(f.p > 90 ? kAnnKeine30 : kAnnKeine60); break;
        case 1: wish(f.p > 67 ? kAnnKeine60 : kAnnKeine90); break;
        case 2: case 3: wish(f.p > 45 ? kAnnKeine90 : kAnnKontra); break;
        default: wish(kAnnKontra); break;
      }
    }
  } else if (BackPartnerAnnouncement(seat, f.e, f.th, &bold)) {
    wish(kAnnKeine90);
  } else {
    // A Herz ten counts beside the Damen only while the rule that makes it a high trump is on.
    const int v = HeldOfPosition(*this, seat, kPosDame) + (herzTenRule_ ? Held(*this, seat, kHerzTen) : 0);
    if (pe >= 80 || (f.th >= 9 && v >= 4)) {
      wish(kAnnKontra);
      // The backing test above has cleared bold, so it is worked out anew. With 95 points, th of 9
      // and v of 5 the seat wishes Kontra but is not bold.
      bold = pe >= 110 || (f.th >= 10 && f.lt >= 4) || (f.th == 9 && v >= 6 && pe >= 80);
    }
  }
  bool pass = false;
  switch (*kind) {
    case kAnnKontra: case kAnnRe: pass = bold || f.lt >= f.lo / 2 || f.th >= f.lo - 2; break;
    case kAnnKeine90: pass = bold || (f.lt >= f.lo / 2 && f.th >= f.lo - 1); break;
    case kAnnKeine60: case kAnnKeine30: pass = f.lt > f.lo; break;
    default: break;
  }
  if (pass) return AnnounceAtLastMoment(seat, kind, bold);
  *kind = -1;
  return false;
}

// Here s holds likely tricks if the soloist leads and sure tricks otherwise. Points of the other
// side limit the wish, and the final call passes now as false, so a first announcement is held
// until its last moment.
bool DecisionBrain::DecideSoloist(int seat, int* kind) {
  *kind = -1;
  HandFigures f;
  if (!ComputeHandFigures(seat, &f, seat == leader)) return false;
  const bool fleischloser = (Game().kind & kGameKindBits) == 128;
  bool weak = false;
  // A seat that does not lead is rated one lower: th of 8 against lo of 7 counts as 8 - 1 = 7 and
  // is weak. A fleischloser game or any st lifts this.
  if (!fleischloser && f.st == 0) weak = f.th - (seat != leader ? 1 : 0) <= f.lo;
  int q = 0, r = 0;
  if (f.x <= 3) {
    const Card lead = LeadCardOf(*this);
    const bool leads = decidingSeat == leader || !lead;
    const int t = leads || CanBeatCard(lead) ? 0 : TrickPoints(false) + (5 - decidingSeat) * 10;
    // The other seats all play against the soloist, so the next seat's party holds their points.
    r = PartyPoints(NextSeat(seat));
    q = t + r;
  }
  // A hand the reservation rated as a Hochzeit (both Kreuz Damen dealt),
  // also once the soloist has played one of them.
  const bool hz = seats[seat].fourSeatEvaluation[kCandidateCodeWord + kHochzeitCandidateIndex] == 32;
  auto wish = [&](int w) { ChooseAnnouncementKind(kind, f.next, w); };
  switch (f.x) {
    case 0: wish(q <= 29 ? kAnnKeine30 : q <= 59 ? kAnnKeine60 : kAnnKeine90); break;
    case 1:
      // With such a reservation in the first three tricks, more than 14 points lost or st above 0,
      // the most that is wished is keine 90, and only while q is at most 40.
      if ((hz && trickNumber <= 3) || r > 14 || f.st > 0) {
        if (q <= 40) wish(kAnnKeine90);
      } else {
        if (weak) return false;
        wish(q <= 29 ? kAnnKeine60 : kAnnKeine90);
      }
      break;
    case 2:
      if (hz && trickNumber <= 2) wish(kAnnRe);
      else if (weak) return false;
      else if (q <= 29) wish(kAnnKeine90);
      break;
    case 3:
      if (hz && trickNumber <= 1) return false;
      if (q <= 29) wish(kAnnRe);
      break;
    case 4:
      if (f.th - f.lt < 2 || (hz && trickNumber <= 1)) return false;
      wish(kAnnRe);
      break;
    default: return false;
  }
  return AnnounceAtLastMoment(seat, kind, false);
}

bool DecisionBrain::DecideAgainstSolo(int seat, int* kind) {
  *kind = -1;
  int next = -1;
  if (!NextPossibleAnnouncement(seat, &next)) return false;
  int st, lt, th, lo;
  CountTrumpTricks(seat, &st, &lt, &th, &lo);
  // The seat goes on when th exceeds lo, or equals it with lt at most one short. With lo at 5, th
  // of 5 passes with lt of 4 but not with lt of 3.
  if ((th == lo && lt < lo - 1) || (th == lo - 1 && lt != th) || th < lo) return false;
  const int declarer = partyTable[0];
  // Such a thin holding is not announced while the leading soloist's card is still to come, nor
  // once it proves to be a trump.
  if (DeciderAtLeastProLongTerm() && ValidSeat(declarer) && declarer == leader && lt == 0 && th == 1) {
    const Card c = static_cast<Card>(trickCards[declarer]);
    if (c == 0 || IsTrump(c)) return false;
  }
  HandFigures f;
  ComputeHandFigures(seat, &f);
  const bool fleischloser = (Game().kind & kGameKindBits) == 128;
  auto wish = [&](int w) { ChooseAnnouncementKind(kind, f.next, w); };
  switch (f.x) {
    case 0: wish(f.p > 85 ? kAnnKeine30 : kAnnKeine60); break;
    case 1:
      // With many points but fewer likely trump tricks than the soloist's
      // trumps, nothing is wished.
      if (f.p > 67) {
        if (f.lt >= f.lo) wish(kAnnKeine60);
      } else {
        wish(kAnnKeine90);
      }
      break;
    case 2: case 3: wish(f.p > 45 ? kAnnKeine90 : kAnnKontra); break;
    // Takes x of 4 and above, and negative values as well. Outside x of 4 or 5 in a game with
    // trumps, Kontra needs more than 70 points.
    default:
      if (((f.x == 4 || f.x == 5) && !fleischloser) || f.p + f.e > 70) wish(kAnnKontra);
      break;
  }
  bool pass = false;
  switch (*kind) {
    case kAnnKontra: case kAnnRe: pass = f.lt >= f.lo / 2 || f.th >= f.lo - 3; break;
    case kAnnKeine90: pass = f.lt >= f.lo / 2 && f.th >= f.lo - 2; break;
    case kAnnKeine60: pass = f.lt >= f.lo; break;
    case kAnnKeine30: pass = f.lt > f.lo; break;
    default: break;
  }
  if (pass) return AnnounceAtLastMoment(seat, kind, false);
  *kind = -1;
  return false;
}

// ---- the strength estimate ----

float DecisionBrain::AnnouncementStrengthEstimate(int seat, bool later) const {
  // A low estimate means a strong hand, because StrongFor asks for a value at or below its limit.
  // 1000 thus marks a hand as too weak for any such limit.
  if (!ValidSeat(seat)) return 1000.0f;
  if (TrumpsHeldAndPlayed(*this, seat) < 8) return 1000.0f;
  const int hz = Held(*this, seat, kHerzTen);
  // In the first trick the hand needs a minimum of Damen: four without a Herz ten, three with one.
  // At exactly that number the position mask decides as well.
  if (trickNumber <= 1 && !later) {
    const int damen = HeldOfPosition(*this, seat, kPosDame);
    const int mask = PositionMask(*this, seat, kPosDame);
    if (hz == 0 && (damen < 4 || (damen == 4 && mask < 71))) return 1000.0f;
    if (hz > 0 && (damen < 3 || (damen == 3 && mask < 28))) return 1000.0f;
  }
  // Starts the sum of missing strength with the Herz tens neither held nor played. Take a Re seat
  // with one Herz ten and one Kreuz Dame, none played, a Pik Dame and a lone Pik card without its
  // As: 1 + 1 + 0.5 gives 2.5.
  float v = 2.0f - static_cast<float>(hz + Played(*this, kHerzTen));
  const int trump = Game().trumpSuit;
  for (int suit = 0; suit < 4; ++suit) {
    if (suit == trump || suit == kHerz) continue;
    if (PlainHeld(*this, seat, suit) > 0 && Held(*this, seat, MakeCard(suit, kPosAs)) == 0)
      v += later && PlayedCountOfPlainSuit(suit) >= 2 ? 0.5f : 1.0f;
  }
  v += 0.5f * static_cast<float>(2 - Held(*this, seat, kKreuzDame) - Played(*this, kKreuzDame));
  const Card pikDame = MakeCard(kPik, kPosDame);
  // A Re seat is charged half a point once if it holds no Pik Dame; a Kontra seat is charged for
  // each copy neither held nor played.
  if (OwnParty(seat) == 1) {
    if (Held(*this, seat, pikDame) == 0) v += 0.5f;
  } else {
    v += 0.5f * static_cast<float>(2 - Held(*this, seat, pikDame) - Played(*this, pikDame));
  }
  for (int suit = 0; suit < 4; ++suit) {
    if (suit == trump) continue;
    const int n = PlainHeld(*this, seat, suit);
    const int asse = Held(*this, seat, MakeCard(suit, kPosAs));
    if (suit == kHerz) {
      if (n > 0 && asse == 0) v += 0.5f;
    } else if (n == 2 && asse < 2) {
      v += later && PlayedCountOfPlainSuit(suit) >= 2 ? 1.0f : 0.5f;
    }
  }
  // An As led by another seat into a suit the seat holds, the trump As
  // (the Karo As of a normal game) as well.
  const Card lead = LeadCardOf(*this);
  if (lead && leader != seat && Position(lead) == kPosAs &&
      (IsTrump(lead) ? TrumpsHeld(*this, seat) : PlainHeld(*this, seat, EffectiveSuit(lead))) > 0)
    v += 0.5f;
  return v;
}

// Word 13 holds tenths, so a stored 35 reads as 3.5. It is the value from the last
// StoreAnnouncementStrengths, not a fresh estimate.
float DecisionBrain::AnnouncementStrengthOf(int seat) const { return static_cast<float>(AiWord(seat, 13)) / 10.0f; }

void DecisionBrain::StoreAnnouncementStrengths() {
  for (int seat = 0; seat < SeatCount(); ++seat) {
    int v = static_cast<int>(std::trunc(10.0f * AnnouncementStrengthEstimate(seat, false)));
    // The playing style shifts only estimates below 1.0: a stored 5 becomes 4 for styles 0 and 1,
    // and 6 for styles 2 and 3.
    if (v < 10) {
      const int style = Style(seats[seat].seatKind);
      if (style == 0 || style == 1) --v;
      else if (style == 2 || style == 3) ++v;
    }
    SetAiWord(seat, 13, v);
  }
}

// ---- the entry point ----

bool DecisionBrain::DecideAnnouncement(int seat, bool* wait) {
  *wait = false;
  if (!ValidSeat(seat)) return false;
  announce.pending[seat] = -1;
  const uint32_t k = Game().kind & kGameKindBits;
  // In a Hochzeit nothing is announced while the second place of the party table is still empty.
  if (k == kKindHochzeit && partyTable[1] == -1) return false;
  int kind = -1;
  // In this range of kinds the first place of the party table is the soloist and the rest play
  // against that seat.
  if (k > 1 && k <= 0x1000) {
    const bool yes = seat == partyTable[0] ? DecideSoloist(seat, &kind) : DecideAgainstSolo(seat, &kind);
    return yes && AnnounceWithParty(seat, kind);
  }
  const bool re = OwnParty(seat) == 1;
  const int cls = seats[seat].seatKind;
  // Classes 16 to 20 lie between the two ranges and use the basic routines, as do those below 11.
  const bool options = (cls >= 11 && cls <= 15) || cls >= 21;
  if (!options) {
    const bool yes = re ? DecideReBasic(seat, &kind) : DecideKontraBasic(seat, &kind);
    return yes && AnnounceWithParty(seat, kind);
  }
  int tA = 0, tB = 0;
  const bool deciderUnplayed = HasNotPlayedYet(decidingSeat);
  // Most questions end here: no announcement is open to the seat any more.
  // Both options routines then answer no at once and change nothing, so the
  // party lists need no guard.
  int next = -1;
  if (!NextPossibleAnnouncement(seat, &next)) {
    // Even with nothing left to announce, the deciding seat may have to show a wait: the Re said
    // in this trick carried tell 8 and its card is still to be played.
    if (re && announce.reSideTell == 8 && seat == decidingSeat && deciderUnplayed && AnnouncementThisTrick(1) == kAnnRe)
      *wait = true;
    return false;
  }
  // The options routines rebuild the party lists for the asked seat; the
  // deciding seat's card play reads them afterwards, so they are put back.
  struct KeepPartyLists {
    DecisionBrain& b;
    // The copies use the size of these arrays, so they must match the brain's own members in type
    // and length.
    int16_t partners[2], opponents[3], reList[3], kontraList[3], opponentCount, allowance;
    uint8_t cardSafe, safeInTrick;
    // Fixed-size copies: the question is asked eight times a card.
    explicit KeepPartyLists(DecisionBrain& brain) : b(brain) {
      std::memcpy(partners, b.partners, sizeof partners);
      std::memcpy(opponents, b.opponents, sizeof opponents);
      std::memcpy(reList, b.reList, sizeof reList);
      std::memcpy(kontraList, b.kontraList, sizeof kontraList);
      opponentCount = b.opponentCount;
      allowance = b.allowance;
      cardSafe = b.cardSafe;
      safeInTrick = b.safeInTrick;
    }
    // Restoring in the destructor covers every return below, including those after a refused
    // announcement.
    ~KeepPartyLists() {
      std::memcpy(b.partners, partners, sizeof partners);
      std::memcpy(b.opponents, opponents, sizeof opponents);
      std::memcpy(b.reList, reList, sizeof reList);
      std::memcpy(b.kontraList, kontraList, sizeof kontraList);
      b.opponentCount = opponentCount;
      b.allowance = allowance;
      b.cardSafe = cardSafe;
      b.safeInTrick = safeInTrick;
    }
  } keep(*this);
  if (re) {
    if (!DecideReWithOptions(seat, &kind, &tA, &tB)) {
      if (announce.reSideTell == 8 && seat == decidingSeat && deciderUnplayed && AnnouncementThisTrick(1) == kAnnRe)
        *wait = true;
      return false;
    }
    if (kind == kAnnRe) {
      announce.reSideTell = static_cast<int16_t>(tA);
      // Tell 8 asks for a wait from the deciding seat if it is the announcer and has yet to play,
      // or if it has played and leads the trick.
      if (tA == 8 && ((deciderUnplayed && decidingSeat == seat) || (!deciderUnplayed && decidingSeat == leader)))
        *wait = true;
      if (tA == 9 && seat == decidingSeat) *wait = true;
    } else if (kind == kAnnKeine90) {
      announce.keine90Tell = static_cast<int16_t>(tB);
    }
    return AnnounceWithParty(seat, kind);
  }
  if (!DecideKontraWithOptions(seat, &kind, &tA, &tB)) return false;
  if (kind == kAnnKontra) {
    // Tell 4 is noted for keine 90 and the Kontra is made at once; the tell for the Kontra side
    // keeps its old value.
    if (tB == 4) {
      announce.kontraKeine90Tell = 4;
      return AnnounceWithParty(seat, kind);
    }
    announce.kontraSideTell = static_cast<int16_t>(tA);
    // With tells 12 and 3 no Kontra is made. The pause itself is the message, so the clock and the
    // seat are noted and the answer is no. Tell 12 also requires the seat to lead and not to have
    // played.
    if (tA == 12 || tA == 3) {
      const bool signal = tA == 12 ? deciderUnplayed && seat == leader && seat == decidingSeat : seat == decidingSeat;
      if (signal) {
        *wait = true;
        announceClockStart = platform::TickCount();
        announceClockSeat = static_cast<int16_t>(seat);
        announce.tellSeat = static_cast<int16_t>(seat);
      }
      return false;
    }
    return AnnounceWithParty(seat, kind);
  }
  if (kind == kAnnKeine90) announce.kontraKeine90Tell = static_cast<int16_t>(tB);
  return AnnounceWithParty(seat, kind);
}

bool DecisionBrain::AnnounceWithParty(int seat, int kind) {
  if (kind < 0) return false;
  // A decision may reach a kind through the reply case of the next possible
  // announcement (Re/Kontra still open after the other side's bids), which
  // does not open the higher kinds: a kind past its own deadline is not made.
  if (!AnnouncementPossibleNow(seat, kind)) return false;
  // A bid below the other side's points includes the side's own Re or
  // Kontra: a seat whose side has not said it yet says both at once.
  if (kind >= kAnnKeine90 && kind <= kAnnSchwarz) {
    const int own = OwnParty(seat) == 1 ? kAnnRe : kAnnKontra;
    // If the side's own Re or Kontra is open but cannot be made, the lower bid is dropped too. If
    // it is not open, the bid goes ahead alone.
    if (MayAnnounce(OwnParty(seat), own) && !MakeAnnouncement(seat, own)) return false;
  }
  return MakeAnnouncement(seat, kind);
}

}  // namespace brain
