// Solo rating of the four-seat reservations: the code scale and its step,
// the raters of the rank solos, the Fleischloser and the suit solos, and the
// compulsory-solo pressure test. A rater first sorts and rates the hand for
// its candidate, then grades the trump holding by a table (some rows are
// final), and finally moves the code by the cards that will be lost.
#include <cstdint>

#include "brain/card_brain.h"

namespace brain {
namespace {

// A copy mask gives each suit two bits, with Kreuz in bits 6 and 7, Pik in 4 and 5 and Herz in 2
// and 3. Each constant widens the one before by a suit.
constexpr int kSuitBitsKreuz = 0xc0;
constexpr int kSuitBitsKreuzPik = 0xf0;
constexpr int kSuitBitsKreuzPikHerz = 0xfc;

// Copies (0..2) of a rank in one suit from a two-bits-per-suit copy mask.
int Copies(int mask, int suit) {
  // A pair value of 1 or 2 means one copy, whichever of the two it is, and 3 means both.
  const int bits = (mask >> (2 * suit)) & 3;
  return bits == 3 ? 2 : bits != 0 ? 1 : 0;
}
int Kr(int mask) { return Copies(mask, kKreuz); }
// The sums are cumulative: Kp covers Kreuz and Pik and reaches 4, Kph adds Herz and reaches 6.
// With 3 cards of a rank, Kph below 3 therefore means that at least one is Karo.
int Kp(int mask) { return Kr(mask) + Copies(mask, kPik); }
int Kph(int mask) { return Kp(mask) + Copies(mask, kHerz); }

// 0 Leichtsinnig, 1 Normal, 2 Vorsichtig, 3 Sehr vorsichtig, 4 the fifth
// kind of each class (no thresholds).
int Style(int seatKind) { return ((seatKind - 1) % 5 + 5) % 5; }
// Styles repeat every five seat kinds, so kinds 1, 2, 6, 7, 11 and 12 are careless. Kind 0 gives a
// remainder of -1, which the added 5 turns into style 4.
bool CarelessStyle(int seatKind) { return Style(seatKind) <= 1; }

// The loser adjustment shared by most raters: losers from `fewest` to 0
// step the code up, 1 keeps it, 2 steps it down, any other count keeps only
// a strong code, as 32.
int AdjustByLosers(int code, int losers, int fewest) {
  // A caller that passes -1 as fewest also accepts one trick more than there are cards left: code
  // 24 with losers at -1 becomes 16.
  if (losers >= fewest && losers <= 0) return StepSuitGameCode(code, 1);
  if (losers == 1) return code;
  if (losers == 2) return StepSuitGameCode(code, -1);
  return (code == 8 || code == 16) ? 32 : 0;
}

}  // namespace

// The scale runs from 8, the strongest, through 16 and 24 to 32, the weakest, with 0 for no game,
// so a smaller nonzero number is the better code. A direction of 0 returns the code as it is.
int StepSuitGameCode(int code, int direction) {
  if (direction > 0) {
    switch (code) {
      case 8: case 16: return 8;
      case 24: return 16;
      case 32: return 24;
      // Stepping up from 0 yields 32. The raters rely on this to give a leading seat a game that
      // their table had turned down.
      default: return 32;
    }
  }
  if (direction < 0) {
    switch (code) {
      case 8: return 16;
      case 16: return 24;
      case 24: return 32;
      // Code 32 has nothing weaker below it, so a step down ends in 0, as it does for 0 itself.
      default: return 0;
    }
  }
  return code;
}

// The raters read the counts, rank masks and evaluations from record right after this call, so
// candidate.trumpSuit and candidate.kind must be set before it. The results belong to that one
// candidate, and rating another one needs a new call.
void CardBrain::AnalyseForCandidate(SeatRecord& record, int seat, const GameChoice& candidate) {
  ArrangeHand(record.hand, kHandPlaces, candidate.trumpSuit, candidate.kind, true, true, true);
  CountSuitsForGame(record.hand, kHandPlaces, candidate.trumpSuit, candidate.kind, record.counts);
  CountRanksBySuit(record);
  EvaluateHand(record, candidate.trumpSuit, candidate.kind, seat, false);
}

namespace {

// The tricks a rater counts: the likely ones for a seat that leads the
// first trick, else the sure ones.
int RatedTricks(const SeatRecord& record, bool leads) {
  const SuitEvaluation sum = SumSuitEvaluations(record.evaluations);
  return leads ? sum.likelyTricks : sum.sureTricks;
}

}  // namespace

// ---- rank solos ----

int CardBrain::EvaluateSoloA(int mask, int n, SeatRecord& record, GameChoice& candidate, int flag, int seat) {
  AnalyseForCandidate(record, seat, candidate);
  // The hand has been analysed by now, so record is refreshed even when the rating stops here.
  if (n < 3) return 0;
  const int kind = record.seatKind;
  const int kreuz = Kr(mask);
  const int pik = Copies(mask, kPik);
  // This is the number of tricks credited to the trump rank itself. It stays 0 for holdings that
  // no branch covers, such as a hand with no Kreuz copy, or both Kreuz with n at 3 and no Pik.
  int e = 0;
  if (kreuz == 2 && pik == 0) {
    if (n >= 4) e = ExceedsStyleThreshold(kind, SplitPercent(8 - n, 2), 70, 75, 75, 80) ? 3 : 2;
  } else if (kreuz == 2) {
    e = n <= 4 ? 3 : n;
  } else if (kreuz == 1 && n == 3) {
    if (pik == 2) e = ExceedsStyleThreshold(kind, SplitPercent(5, 2), 60, 65, 65, 70) ? 2 : 1;
  } else if (kreuz == 1) {
    // The argument 8 - n is the number of cards of the trump rank held by the other seats. If the
    // split passes the style's threshold, nearly all own trumps count: n = 6 with one Pik gives 5,
    // otherwise 2.
    const bool trusted = ExceedsStyleThreshold(kind, SplitPercent(8 - n, 2), 75, 80, 80, 85);
    if (pik == 2) e = trusted ? n - 1 : 2;
    else if (pik == 1) e = trusted ? (n >= 5 ? n - 1 : n - 2) : 2;
    else e = n == 4 ? 1 : n - 2;
  }
  const bool leads = LeadsFirst(seat);
  // Without nines 2 is added, so that one set of grades serves both decks: 8 counted tricks become
  // 10 and give code 16.
  const int total = e + RatedTricks(record, leads) + (WithoutNines() ? 2 : 0);
  if (total == 11 || total == 12) return 8;
  if (total == 10) return 16;
  if (total == 9) return 24;
  if (total == 8 && e >= 3 && CarelessStyle(kind)) return 32;
  // Code 40 lies outside the 8 to 32 scale and needs both the lead and a nonzero flag. A total of
  // 9 has already returned 24, so a 7, or an 8 that the line above refused, can end here.
  if (leads && total >= 7 && e >= 2 && flag != 0) return 40;
  return 0;
}

int CardBrain::EvaluateSoloB(int highMask, int h, int lowMask, int l, SeatRecord& record, GameChoice& candidate,
                             int flag, int seat) {
  AnalyseForCandidate(record, seat, candidate);
  const int t = h + l;
  // Only the Kreuz and Pik copies of the lower rank enter the table, while the higher rank is
  // looked at suit by suit.
  const int k = Kp(lowMask);
  const int kr = Kr(highMask);
  const int pik = Copies(highMask, kPik);
  const int herz = Copies(highMask, kHerz);
  const int karo = Copies(highMask, kKaro);
  const bool leads = LeadsFirst(seat);
  int code = 0;
  if (t < 6) return 0;
  // Ten or more trumps are graded by number alone. These returns come before the table, so neither
  // flag nor the loser count changes them.
  if (t == 10) return 16;
  if (t == 11 || t == 12) return 8;
  if (t > 12) return 0;
  if (t == 6) {
    // Six trumps are enough only for the leading seat with both Kreuz and both Pik of the higher
    // rank. A style that is not careless wants a Herz copy as well.
    code = leads && kr == 2 && pik == 2 && (CarelessStyle(record.seatKind) || herz >= 1) ? 32 : 0;
  } else if (t == 7) {
    switch (h) {
      case 4: code = leads && kr >= 1 && karo == 0 && Kr(lowMask) >= 1 ? 32 : 0; break;
      case 5: code = kr == 2 && pik >= 1 && k >= 1 ? 24 : 0; break;
      case 6: code = kr == 2 ? 24 : 0; break;
      case 7: code = kr >= 1 ? 24 : 0; break;
      default: code = 0; break;
    }
  } else if (t == 8) {
    switch (h) {
      case 4:
        if (k >= 2 && kr >= 1 && pik == 2) code = 32;
        else if (k >= 2 && kr == 2 && pik >= 1) code = 24;
        break;
      case 5:
        if (kr >= 1 && pik == 2 && k >= 1) code = 32;
        else if (kr == 2 && pik >= 1 && k >= 1) code = 24;
        else if (pik == 2 && herz == 2 && k >= 2) code = 32;
        else if (kr >= 1 && pik >= 1 && herz >= 1) code = 32;
        break;
      case 6:
        if (kr >= 1 && pik == 2) code = 32;
        else if (kr == 2 && pik >= 1) code = 24;
        else if (k >= 1) code = 32;
        break;
      case 7: case 8: code = 16; break;
      default: break;
    }
  } else {  // t == 9
    switch (h) {
      case 3:
        if ((kr == 2 && pik >= 1) || (kr == 2 && k >= 3)) code = 24;
        else if (kr >= 1 && k >= 3) code = 32;
        else if (pik == 2 && herz >= 1 && k >= 3) code = 32;
        break;
      case 4:
        if ((kr >= 1 && pik == 2 && k >= 3) || (kr == 2 && pik >= 1)) code = 24;
        else if (kr >= 1 && k >= 3) code = 32;
        else if (pik == 2 && herz >= 1 && k >= 3) code = 32;
        break;
      case 5:
        if (kr >= 1 && pik == 2 && k >= 1) code = 32;
        else if (kr == 2 && pik >= 1 && k >= 1) code = 24;
        else if (pik == 2 && herz == 2) code = 32;
        break;
      case 6: code = kr >= 1 && pik >= 1 ? 24 : 32; break;
      case 7: case 8: case 9: code = 16; break;
      default: break;
    }
  }
  // With flag set, the table's code is the answer and side cards are ignored. A code of 0 still
  // goes on, since the loser count can raise it.
  if (flag != 0 && code != 0) return code;
  const int tricks = RatedTricks(record, leads);
  if (!leads && code == 0) return 0;
  // 0x55 selects the lower bit of each suit's pair, so two copies in one suit count once. A
  // leading hand without a table code needs three such bits to go on.
  if (code == 0 && CountBits(record.rankMasks[kMaskAs], 0x55) < 3) return 0;
  // Every trump is taken as a trick here. With 12 cards, t = 8 and 2 side tricks, 2 losers remain
  // and the code stays. This scale allows one loser more than AdjustByLosers: 1 still steps up,
  // and a code of 0 then becomes 32.
  const int losers = CardsPerHand() - t - tricks;
  if (losers <= 1) return StepSuitGameCode(code, 1);
  if (losers == 2) return code;
  if (losers == 3) return StepSuitGameCode(code, -1);
  if (losers == 4) return (code == 8 || code == 16) ? 32 : 0;
  return 0;
}

int CardBrain::EvaluateSoloC(SeatRecord& record, GameChoice& candidate, int flag, int seat) {
  AnalyseForCandidate(record, seat, candidate);
  const int d = record.rankCounts[kMaskDame];
  const int b = record.rankCounts[kMaskBube];
  const int t = d + b + record.rankCounts[kMaskKoenig];
  const int dm = record.rankMasks[kMaskDame];
  const int bm = record.rankMasks[kMaskBube];
  int code = 0;
  if (t < 9) return 0;
  // Twelve trumps fill the whole hand, so there are no side cards to lose and each row returns its
  // code directly. Fewer than three Damen give 0 even then.
  if (t == 12) {
    switch (d) {
      case 3:
        if ((Kp(dm) >= 3 && (Kp(bm) >= 2 || b >= 5)) || (Kr(dm) == 2 && b >= 6)) return 24;
        if (b >= 7) return 32;
        if (Kph(dm) < 3) return 0;
        return Kph(bm) >= 5 ? 32 : 0;
      case 4:
        if (Kp(dm) >= 3 && Kp(bm) >= 3) return 16;
        if (Kp(dm) >= 3 && b >= 3) return 24;
        if (Kp(dm) >= 2 && Kph(bm) >= 4) return 24;
        if (Kp(dm) >= 1 && Kph(bm) >= 5) return 24;
        if (Kp(bm) >= 3) return 24;
        return b >= 3 ? 32 : 0;
      case 5: return Kr(dm) == 0 ? 16 : 8;
      case 6: case 7: case 8: return 8;
      default: return 0;
    }
  }
  if (t > 12) return 0;
  // t is 9, 10 or 11.
  if (d == 4 && t == 9) {
    code = (Kp(dm) >= 3 && Kp(bm) >= 3) || (Kph(dm) >= 4 && Kph(bm) >= 4) ? 32 : 0;
  } else if (d == 5 && t == 9) {
    if (Kp(dm) >= 3 && Kp(bm) >= 3) code = 24;
    else if (Kph(dm) >= 5 && b >= 4) code = 32;
  } else if (d == 3 && t >= 10) {
    if (Kp(dm) >= 3 && (Kph(bm) >= 4 || b >= 5)) code = 24;
    else if (Kph(dm) >= 3 && b >= 5) code = 32;
  } else if (d == 4) {
    code = (Kp(dm) >= 3 && Kp(bm) >= 3) || (Kph(dm) >= 4 && Kph(bm) >= 4) ? 24 : 0;
  } else if (d == 5 && t == 10) {
    if ((Kp(dm) >= 3 && Kp(bm) >= 2) || Kr(bm) >= 1) code = 24;
    else if (Kph(bm) >= 3 || b >= 4) code = 32;
  } else if (d == 5) {
    if (Kp(dm) >= 3 && Kp(bm) >= 2) code = 16;
    else if (Kr(bm) >= 1) code = 24;
    else if (Kph(bm) >= 3 || b >= 4) code = 32;
  } else if (d == 6) {
    code = 16;
  } else if ((d == 7 || d == 8) && t <= 10) {
    // Up to ten trumps this code can still be lowered by side losers, while with eleven the next
    // row returns 8 as final.
    code = 8;
  } else if (d == 7 || d == 8) {
    return 8;
  } else {
    // This return is final, unlike a code of 0 from the rows above, which a leading seat may still
    // turn into 32 if it has no losers.
    return 0;
  }
  if (flag != 0 && code != 0) return code;
  const bool leads = LeadsFirst(seat);
  const int tricks = RatedTricks(record, leads);
  if (!leads && code == 0) return 0;
  return AdjustByLosers(code, CardsPerHand() - t - tricks, 0);
}

// ---- Fleischloser ----

int CardBrain::ProposeGameKind(SeatRecord& record, GameChoice& candidate, int flag, int seat) {
  // Unlike the solo raters, this method does not analyse the hand. The counts, As mask and
  // evaluations in record must already be those for this game.
  const SuitEvaluation sum = SumSuitEvaluations(record.evaluations);
  const int asse = record.rankMasks[kMaskAs];
  int controlled = 0;
  int uncontrolled = -1;
  bool longWithoutBothAsse = false;
  for (int s = 0; s < 4; ++s) {
    const int a = Copies(asse, s);
    // A suit is controlled by both As, or by one As with at least one more card. A lone As does
    // not count, nor does an empty suit.
    if (a == 2 || (a == 1 && record.counts[s] > 1)) ++controlled;
    else uncontrolled = s;
    if (record.counts[s] > 5 && a < 2) longWithoutBothAsse = true;
  }
  auto grade = [](int x, int f) {
    // The full tricks f decide only at 7 and 8 tricks: 8 tricks with f = 7 give 24, with f = 6
    // nothing, while 9 tricks give 16 whatever f is.
    if (x == 7) return f >= 8 ? 32 : 0;
    if (x == 8) return f >= 7 ? 24 : 0;
    if (x == 9) return 16;
    if (x >= 10 && x <= 12) return 8;
    return 0;
  };
  if (LeadsFirst(seat)) {
    // A suit of six or more cards without both As limits the leader to 32 at best, and only with
    // three controlled suits. If all four are controlled, the normal grades apply.
    if (controlled != 4 && longWithoutBothAsse) {
      if (controlled < 3) return 0;
      return sum.likelyTricks >= 9 || (sum.likelyTricks == 8 && sum.likelyFullTricks >= 7) ? 32 : 0;
    }
    return grade(sum.likelyTricks, sum.likelyFullTricks);
  }
  // With exactly three controlled suits, uncontrolled names the one that is left. Ten sure tricks
  // then earn 24, provided that suit holds at least two cards.
  if (controlled == 3 && sum.sureTricks >= 10 && uncontrolled >= 0 && record.counts[uncontrolled] >= 2) return 24;
  if (controlled != 4) return 0;
  return grade(sum.sureTricks, sum.sureFullTricks);
}

// ---- compulsory-solo pressure ----

bool CardBrain::MustPlayCompulsorySolo(const SeatRecord& record, int seat) const {
  if (record.seatKind < 16) return false;
  const int owed = CompulsorySoloCount();
  const int played = ValidSeat(seat) ? fourSeat.solosPlayed[seat] : 0;
  if (played >= owed) return false;
  // A series without a game limit (or with none to count) never presses.
  if (!CompulsorySoloRule() || gamesInRound <= 0) return false;
  if (record.leadFlag == 0 && EvaluatorRuleSwitch() == 0) return false;
  const int missing = owed - played;
  // With 48 games and 2 solos missing, the limit is 48 - 24 = 24, so pressure starts once 25 games
  // are played. A single missing solo is left to the next test.
  if (missing > 1 && gamesInRound - 12 * missing < gamesPlayed) return true;
  // The casts keep the fraction that integer division would drop, and gamesInRound is above 0
  // after the earlier check. With 48 games, 24 played leave 0.5 and no pressure, 25 played leave
  // about 0.479 and press.
  if (static_cast<float>(gamesInRound - gamesPlayed) / static_cast<float>(gamesInRound) <= 0.49f) return true;
  if (TrickPosition(seat) < 3 || record.leadFlag == 0) return false;
  int withReservation = 0;
  const int first = ValidSeat(leader) ? leader : 0;
  // The loop counts the answers of 1 from the leader up to, but not including, this seat. The
  // guard ends it after one full round at the latest.
  for (int s = first, guard = 0; s != seat && guard < SeatCount(); s = NextSeat(s), ++guard)
    withReservation += reservationAnswers[s] == 1;
  if (withReservation != 1) return false;
  const bool bit2 = (compulsoryCheckMask & 4) != 0;
  const bool bit3 = (compulsoryCheckMask & 8) != 0;
  if (bit2 && bit3) return false;
  if (!bit2 && !bit3) return true;
  // Exactly one of the two bits is set here, and either has the same effect: the seat is pressed
  // only if the single reservation came from a seat after the first.
  return reservationAnswers[first] != 1;
}

// ---- suit solos ----

int CardBrain::EvaluateSoloD(SeatRecord& record, GameChoice& candidate, int flag, int seat) {
  AnalyseForCandidate(record, seat, candidate);
  const int nines = WithoutNines() ? 1 : 0;
  const int herzShort = (!HerzTenIsTrump(candidate) || candidate.trumpSuit == kHerz) ? 1 : 0;
  // Decks without nines and games with fewer Herz trumps have fewer trumps in all, so each case
  // adds one and a single table serves them. Nine counted trumps are rated as 10 with one
  // correction and as 11 with both.
  const int tp = record.counts[kTrumpSuit] + nines + herzShort;
  const bool upper = record.seatKind >= 11;
  const int tens = record.rankMasks[kMaskTen];
  const int dm = record.rankMasks[kMaskDame];
  const int bm = record.rankMasks[kMaskBube];
  const int h = Copies(tens, kHerz);
  // Herz tens count together with the Damen as high trumps, which is why the rows go up to 2 + 8 =
  // 10.
  const int dh = record.rankCounts[kMaskDame] + h;
  const int b = record.rankCounts[kMaskBube];
  const int htKr = CountCardsByMask(tens, dm, kSuitBitsKreuz);
  const int htKp = CountCardsByMask(tens, dm, kSuitBitsKreuzPik);
  const int htKph = CountCardsByMask(tens, dm, kSuitBitsKreuzPikHerz);
  const bool bothPikDamen = Copies(dm, kPik) == 2;
  // As a lambda, the compulsory-solo test runs only when a row reaches it, which happens just for
  // seat kinds from 11 up with tp at 11.
  auto pressure = [&] { return MustPlayCompulsorySolo(record, seat); };
  int code = 0;
  if (tp < 9) return 0;
  if (tp > 14) return 0;
  if (tp == 9) {
    code = htKph >= 6 && Kp(bm) >= 2 ? 32 : 0;
  } else if (tp == 10 && !upper && dh == 5) {
    code = htKp >= 5 && Kp(bm) >= 3 ? 32 : 0;
  } else if (tp == 10 && !upper && dh == 6) {
    // The tests are tried in order. Five in htKp with both Pik Damen but fewer than two black
    // Buben matches neither of the next two, and is then judged by htKph and the number of Buben.
    if (htKp == 6) code = b == 0 ? 32 : 24;
    else if (htKp == 5 && bothPikDamen && Kp(bm) >= 2) code = 24;
    else if (htKp == 5 && !bothPikDamen) code = b <= 1 ? 32 : 24;
    else if (htKph < 6 || (Kp(bm) < 2 && b < 3)) code = 0;
    else code = h == 2 ? 24 : 32;
  } else if (tp == 10 && !upper && dh == 7) {
    if (htKph >= 7 && b >= 1) code = 16;
    else if (htKr >= 3 && b >= 1) code = 24;
    else if (Kp(bm) >= 2) code = 32;
  } else if (tp == 10 && upper && dh == 6) {
    if (htKp == 6) code = b == 0 ? 32 : 24;
    else if (htKp < 5) code = 0;
    else if (bothPikDamen) code = Kp(bm) >= 3 ? 24 : 0;
    else code = b <= 3 ? 32 : 24;
  } else if (tp == 10 && upper && dh == 7) {
    if (htKph >= 7 && b >= 1) code = 24;
    else if (htKr >= 3 && b >= 1) code = 24;
    else if (Kp(bm) >= 2) code = 32;
  } else if (tp <= 11 && dh >= 8 && dh <= 10) {
    code = 16;
  } else if (tp == 11 && !upper && dh == 5) {
    if (!(htKp >= 4 && Kp(bm) >= 2)) return 0;
    code = 32;
  } else if (tp == 11 && !upper && dh == 6) {
    if ((htKp >= 5 && Kp(bm) >= 2) || (htKph >= 6 && Kp(bm) >= 3)) code = 24;
    else if (Kph(bm) >= 4) code = 32;
  } else if (tp == 11 && !upper && dh == 7) {
    if (htKph >= 7) code = 16;
    else if (htKr >= 3) code = 24;
    else if (htKr == 2) code = b >= 1 ? 24 : 32;
    else code = 32;
  } else if (tp == 11 && upper && dh == 5) {
    // Pressure lowers the bar in this row. With both Herz tens and dh = 5 there are three Damen,
    // and it is then enough that none of them is Karo.
    const int damenKph = Kph(dm);
    if (htKp >= 5 && Kp(bm) >= 3) {
      code = 32;
    } else if (pressure() && damenKph >= 3 &&
               (h == 2 || (h == 1 && (damenKph >= 5 || Kp(dm) >= 3 || (Copies(dm, kKaro) >= 1 && Kph(bm) >= 3))))) {
      code = 32;
    } else {
      return 0;
    }
  } else if (tp == 11 && upper && dh == 6) {
    if ((htKp >= 5 && Kp(bm) >= 3) || (htKph >= 6 && Kp(bm) >= 3)) code = 24;
    else if (Kph(bm) >= 5) code = 32;
    else if (pressure() && (h == 2 || (h == 1 && Kp(dm) >= 2))) code = 32;
  } else if (tp == 11 && upper && dh == 7) {
    if (htKph >= 7 || htKr >= 3) code = 24;
    else if (htKr == 2 && b >= 3) code = 32;
    else if (pressure()) code = 32;
  } else if (tp >= 12 && dh == 4) {
    // From twelve corrected trumps on, every row returns directly, so the loser count at the end
    // applies only to tp 9 to 11.
    return htKr == 4 ? 24 : 0;
  } else if (tp >= 12 && dh == 5) {
    if (htKr == 4) return 24;
    if (Kp(bm) < 2) return 0;
    if (!upper) return htKp >= 4 || htKph >= 5 ? 32 : 0;
    return htKp >= 5 ? 32 : 0;
  } else if (tp >= 12 && dh == 6) {
    if (htKp >= 5 && Kp(bm) >= 2) return 24;
    if (!upper) {
      if (htKph >= 6 && Kr(bm) >= 1) return 24;
      return Kph(bm) >= 3 ? 32 : 0;
    }
    if (htKph < 6) return 0;
    return Kr(bm) >= 1 ? 24 : 0;
  } else if (tp >= 12 && dh == 7) {
    return htKr <= 2 ? 24 : 16;
  } else if (tp >= 12 && dh >= 8 && dh <= 10) {
    return 16;
  } else {
    return 0;
  }
  if (flag != 0 && code != 0) return code;
  // Here a 0 is final for the leading seat too; no loser count can revive it.
  if (code == 0) return 0;
  const int tricks = RatedTricks(record, LeadsFirst(seat));
  // The nines correction is taken out again because CardsPerHand counts real cards, but the Herz
  // correction stays in. Ten trumps with it make tp 11, and 2 side tricks then give 12 - 11 - 2 =
  // -1, which the floor of -1 still steps up.
  const int losers = CardsPerHand() - (tp - nines) - tricks;
  return AdjustByLosers(code, losers, -1);
}

int CardBrain::EvaluateSoloE(SeatRecord& record, GameChoice& candidate, int flag, int seat) {
  AnalyseForCandidate(record, seat, candidate);
  const int trumps = record.counts[kTrumpSuit];
  const bool noNines = WithoutNines();
  const int tp = trumps + (noNines ? 1 : 0);
  const int suit = candidate.trumpSuit;
  // A trump suit outside 0 to 3 would be no valid shift for Copies, so both counts are then 0.
  const int a = suit >= 0 && suit <= 3 ? Copies(record.rankMasks[kMaskAs], suit) : 0;
  const int z = suit >= 0 && suit <= 3 ? Copies(record.rankMasks[kMaskTen], suit) : 0;
  int code = 0;
  if (tp < 5) return 0;
  // Without nines the added one means that only four real trumps are held.
  if (tp == 5 && noNines) return 0;
  if (tp == 10) return 16;
  if (tp == 11 || tp == 12) return 8;
  if (tp > 12) return 0;
  if (tp == 5 || tp == 6) {
    // Both As without a Ten give 24 if the loser count is still to follow, but 16 when flag makes
    // the table's code final.
    if (a == 2) code = (flag == 0 && z == 0) ? 24 : 16;
    else if (a == 1) code = z >= 1 ? 24 : 32;
    else code = 32;
  } else if (tp == 7) {
    if (a == 2) code = z >= 1 ? 8 : 16;
    else if (a == 1) code = z >= 1 ? 24 : 32;
    else code = 32;
  } else {  // 8, 9
    code = a == 0 ? 24 : 16;
  }
  if (flag != 0 && code != 0) return code;
  const bool leads = LeadsFirst(seat);
  const int tricks = RatedTricks(record, leads);
  if (!leads && code == 0) return 0;
  // The real trump count is used, not tp, because the correction for missing nines is no card in
  // the hand.
  const int losers = CardsPerHand() - trumps - tricks;
  if (losers >= -1 && losers <= 0) return StepSuitGameCode(code, 1);
  if (losers == 1) return code;
  if (losers == 2) return StepSuitGameCode(code, -1);
  if (losers == 3) return (code == 0 || code == 32) ? 0 : 16;
  return 0;
}

int CardBrain::EvaluateSoloF(int mask, int n, SeatRecord& record, GameChoice& candidate, int flag, int seat) {
  AnalyseForCandidate(record, seat, candidate);
  const int trumps = record.counts[kTrumpSuit];
  const int tp = trumps + (WithoutNines() ? 1 : 0);
  int code = 0;
  if (tp < 7) return 0;
  // Eleven and twelve corrected trumps are settled before the switch, and their codes are not
  // adjusted by losers.
  if (tp == 11) {
    if (Kph(mask) >= 4 || Kr(mask) >= 1) return 8;
    if (Kph(mask) >= 3) return 16;
    return n >= 3 ? 24 : 32;
  }
  if (tp == 12) {
    if (Kph(mask) >= 4) return 8;
    return n <= 4 ? 24 : 16;
  }
  if (tp > 12) return 0;
  switch (tp) {
    case 7:
      // A code of 0 and a return of 0 differ in this switch: after code = 0 a leading seat without
      // losers can still reach 32, while too small an n ends the rating at once.
      if (n == 4 || n == 5) code = Kp(mask) >= 3 ? 32 : 0;
      else if (n >= 6) code = 32;
      else return 0;
      break;
    case 8:
      if (n >= 3 && n <= 5) code = Kp(mask) >= 3 ? 32 : 0;
      else if (n >= 6) code = 24;
      else return 0;
      break;
    case 9:
      // One copy each in Kreuz, Pik and Herz makes Kp 2 and Kph 3, which gives 32. Both Kreuz, or
      // three in Kreuz and Pik together, give 24.
      if (n == 3 || n == 4) code = (Kr(mask) == 2 || Kp(mask) >= 3) ? 24 : Kph(mask) >= 3 ? 32 : 0;
      else if (n >= 5) code = 24;
      else return 0;
      break;
    default:  // 10
      // With only two, both must be Kreuz or Pik; one in Herz or Karo leaves the code at 0.
      if (n == 2) code = Kp(mask) >= 2 ? 32 : 0;
      else if (n == 3) code = Kph(mask) >= 3 ? 32 : 0;
      else if (n == 4) code = Kph(mask) >= 3 ? 24 : 0;
      else if (n >= 5) code = 24;
      else return 0;
      break;
  }
  if (flag != 0 && code != 0) return code;
  const bool leads = LeadsFirst(seat);
  const int tricks = RatedTricks(record, leads);
  if (!leads && code == 0) return 0;
  return AdjustByLosers(code, CardsPerHand() - trumps - tricks, 0);
}

}  // namespace brain
