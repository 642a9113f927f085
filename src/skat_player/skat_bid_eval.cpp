// The strong players' hand evaluation: which game a seat's hand would play,
// how good that game is (ratings 8 best .. 32 weakest, 0 none), the
// minimum-bid flag (a suit game bid no higher than 18), and the game values
// of the seat's candidate word.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/core/byte_record.h"
#include "platform/core/preferences.h"
#include "skat_player/game_value.h"
#include "skat_player/skat_brain.h"

namespace skat_player {

using namespace brain;

namespace {

// The low bits name the game (kSkatSuit, kSkatGrand) and the higher ones what is announced on top:
// 1 | 8 gives 9. EvaluateBid masks the higher bits off before it analyses a hand.
constexpr uint32_t kWordSuitHand = kSkatSuit | kSkatHand;                                    // 9
constexpr uint32_t kWordSuitHandSchneider = kSkatSuit | kSkatHand | kSkatSchneider;          // 25
constexpr uint32_t kWordGrandHand = kSkatGrand | kSkatHand;                                  // 10
constexpr uint32_t kWordGrandHandSchneider = kSkatGrand | kSkatHand | kSkatSchneider;        // 26
constexpr uint32_t kWordGrandOuvert =
    kSkatGrand | kSkatHand | kSkatSchneider | kSkatSchwarz | kSkatOuvert;                   // 122

// Compares card codes exactly. Empty slots hold 0, so asking for card 0 would match any empty
// slot.
bool Holds(const SeatRecord& r, Card c) {
  for (Card h : r.hand)
    if (h == c) return true;
  return false;
}

// Counts occupied slots. Twelve means the skat has been taken up, which the evaluations treat
// differently from a ten-card hand.
int CardsHeld(const SeatRecord& r) {
  int n = 0;
  for (Card h : r.hand) n += h != 0;
  return n;
}

// Cards of a raw suit without its Bube.
int SuitCards(const SeatRecord& r, int suit) {
  // IsValidCard comes first in the test so that an empty slot is never asked for its suit or rank.
  int n = 0;
  for (Card h : r.hand)
    if (IsValidCard(h) && RawSuit(h) == suit && RankIndex(h) != kRankBube) ++n;
  return n;
}

// Answers 0 when the suit is void or holds nothing but its Bube. The code comparison finds the
// lowest rank because only cards of one suit are compared.
Card SuitLowest(const SeatRecord& r, int suit) {
  Card low = 0;
  for (Card h : r.hand)
    if (IsValidCard(h) && RawSuit(h) == suit && RankIndex(h) != kRankBube && (low == 0 || h < low)) low = h;
  return low;
}

// What the evaluations read from an analysed seat record.
struct HandFacts {
  // T is the number of trumps; J, A, Z, D and K count the Buben, Asse, Tens, Damen and Koenige of
  // the whole hand, the trump suit included.
  int T = 0, J = 0, A = 0, Z = 0, D = 0, K = 0;
  // ST and LT are the sure and likely tricks of the trump suit alone. S and SF are sums over the
  // suit evaluations, so S contains ST. N is the number of suits held.
  int ST = 0, LT = 0, S = 0, SF = 0, N = 0;
  // F says that the seat leads to the first trick, H that it holds twelve cards.
  bool F = false, H = false;
  int style = 2;
  int kind = 2;
  bool kreuzBube = false, pikBube = false, herzBube = false, karoBube = false;
};

}  // namespace

// ------------------------------------------------------------------ hand strength

float SkatBrain::HandStrength(const SeatRecord& r) {
  // The strength is a Buben part of 0 to 5 plus a part for each suit counted without its Bube.
  // EvaluateBid compares the sum with 4.5 when no game was found, so changing any weight moves
  // that threshold too.
  const bool kreuz = Holds(r, MakeCard(kKreuz, kPosBube));
  const bool pik = Holds(r, MakeCard(kPik, kPosBube));
  const bool herz = Holds(r, MakeCard(kHerz, kPosBube));
  const bool karo = Holds(r, MakeCard(kKaro, kPosBube));
  const int jacks = kreuz + pik + herz + karo;
  float v = 0.0f;
  // The named patterns must be tested before the plain counts. Kreuz, Pik and Karo give 3.6, while
  // Kreuz, Herz and Karo fall through to the last case and give 0.5 * 3 + 0.5 = 2.0.
  if (jacks == 4) v = 5.0f;
  else if (kreuz && pik && herz) v = 4.0f;
  else if (kreuz && pik && karo) v = 3.6f;
  else if (kreuz && pik && jacks == 2) v = 2.5f;
  else if (jacks == 2) v = 2.0f;
  else if (jacks == 1) v = kreuz ? 1.0f : 0.5f;
  else if (jacks == 3) v = 0.5f * 3 + (kreuz ? 0.5f : 0.0f);  // the two named patterns aside
  // High cards are weighed by the length of their suit. As, 10 and Koenig alone in a suit add 2.5;
  // As, Koenig and 9 add 1.1; a two-card suit adds something only when it is As and 10.
  for (int s = 0; s < 4; ++s) {
    const int n = SuitCards(r, s);
    const bool as = Holds(r, MakeCard(s, kPosAs));
    const bool ten = Holds(r, MakeCard(s, kPosTen));
    const bool koenig = Holds(r, MakeCard(s, kPosKoenig));
    const bool dame = Holds(r, MakeCard(s, kPosDame));
    if (n == 1) {
      if (as) v += 1.0f;
      else if (ten) v += 0.5f;
    } else if (n == 2) {
      if (as && ten) v += 2.0f;
    } else if (n == 3 || n == 4) {
      if (as) {
        if (ten && koenig) v += 2.5f;
        else if (n == 3 && koenig && SuitLowest(r, s) == MakeCard(s, kPos9)) v += 1.1f;
        else if (dame && koenig) v += 1.5f;
        else v += 1.0f;
      } else if (ten) {
        v += (dame && koenig) ? 1.0f : 0.5f;
      }
    } else if (n >= 5) {
      if (as) v += 2.5f;
    }
  }
  return v;
}

// ------------------------------------------------------------------ multiplier and values

int SkatBrain::MultiplierEstimate(const SeatRecord& r) const {
  static constexpr int kSuitsDown[4] = {kKreuz, kPik, kHerz, kKaro};
  // The run is counted from the Kreuz Bube down, either of Buben held or of Buben not held. Kreuz
  // and Pik without Herz give a run of 2 and the answer 3; no Bube at all gives a run of 4 and the
  // answer 5. Trumps below the Buben are not looked at.
  const bool withTop = Holds(r, MakeCard(kKreuz, kPosBube));
  int run = 0;
  for (int s : kSuitsDown) {
    const bool held = Holds(r, MakeCard(s, kPosBube));
    if (held != withTop) break;
    ++run;
  }
  return 1 + run;
}

namespace {
GameValueRules RulesOf(const uint8_t* settings) {
  GameValueRules rules;
  // Without settings the defaults of GameValueRules stand.
  if (settings != nullptr) {
    rules.grandOuvertBase = platform::LoadI16(settings, platform::Preferences::kGrandOuvertBase);
    rules.grandCounts24 = platform::LoadI16(settings, platform::Preferences::kGrandValue) != 0;
  }
  return rules;
}

// The trump suit and word come from the seat's present choice, so a caller that wants the value of
// another suit has to store that choice in the record first, as GameAtBid does.
GameValueSeat ValueSeatOf(const SeatRecord& r) {
  GameValueSeat v;
  // Bounded by both array sizes, so neither the record's slots nor the value seat's places are
  // overrun if one of them changes.
  for (int i = 0; i < kCardSlots && i < kHandPlaces; ++i) v.cards[static_cast<size_t>(i)] = r.hand[i];
  v.trumpSuit = r.choice.trumpSuit;
  v.word = r.choice.kind;
  v.seatKind = r.seatKind;
  v.style = SeatKindStyle(r.seatKind);
  return v;
}
}  // namespace

int SkatBrain::CountMatadors(int seat) const {
  // Index 3 is accepted beside the valid seats here and in most evaluations below, but not in
  // GameAtBid. The qualified call then reaches the free function; unqualified, the name would find
  // this member again.
  if (!ValidSeat(seat) && seat != 3) return 0;
  return skat_player::CountMatadors(ValueSeatOf(seats[seat]));
}

int SkatBrain::CautiousMatadors(int seat, int matadors) const {
  // For a seat outside the record the given count comes back unchanged.
  if (!ValidSeat(seat) && seat != 3) return matadors;
  return skat_player::CautiousMatadors(ValueSeatOf(seats[seat]), matadors);
}

int SkatBrain::GameValue(int seat, uint32_t word, int& level, int& matadors, bool cautious) const {
  // On this early return level and matadors keep whatever the caller put in them.
  if (!ValidSeat(seat) && seat != 3) return kNoGameValue;
  return skat_player::GameValue(ValueSeatOf(seats[seat]), word, level, matadors, cautious, RulesOf(settings));
}

int SkatBrain::SeatGameValue(int seat, int& level, int& matadors, bool cautious) {
  if (seat < 0 || seat >= kMaxSeats) return kNoGameValue;
  GameValueSeat v = ValueSeatOf(seats[seat]);
  const int value = skat_player::SeatGameValue(v, level, matadors, cautious, RulesOf(settings));
  // The calculation works on a copy of the seat, so its word has to be written back by hand. The
  // trump suit and the cards of the record stay as they were.
  seats[seat].choice.kind = v.word;
  return value;
}

// ------------------------------------------------------------------ suit and Grand evaluations

namespace {

// Reads results only, so AnalyseHand and CountRanksOfCards must both have run for the game in
// question; otherwise the trump counts and tricks belong to the game analysed before.
HandFacts FactsOf(const SeatRecord& r, int seat, int leader, int suitsHeld) {
  HandFacts f;
  f.T = r.counts[kTrumpSuit];
  f.J = r.rankCounts[kMaskBube];
  f.A = r.rankCounts[kMaskAs];
  f.Z = r.rankCounts[kMaskTen];
  f.D = r.rankCounts[kMaskDame];
  f.K = r.rankCounts[kMaskKoenig];
  f.ST = r.evaluations[kTrumpSuit].sureTricks;
  f.LT = r.evaluations[kTrumpSuit].likelyTricks;
  // The sum takes in the trump entry as well, which is why EvaluateGrand subtracts ST again when
  // it adds up its tricks.
  const SuitEvaluation sum = SumSuitEvaluations(r.evaluations);
  f.S = sum.sureTricks;
  f.SF = sum.sureFullTricks;
  f.N = suitsHeld;
  f.F = leader == seat;
  f.H = CardsHeld(r) >= 12;
  f.kind = r.seatKind;
  f.style = SeatKindStyle(r.seatKind);
  f.kreuzBube = Holds(r, MakeCard(kKreuz, kPosBube));
  f.pikBube = Holds(r, MakeCard(kPik, kPosBube));
  f.herzBube = Holds(r, MakeCard(kHerz, kPosBube));
  f.karoBube = Holds(r, MakeCard(kKaro, kPosBube));
  return f;
}

}  // namespace

int SkatBrain::EvaluateSuitGame(int seat, SeatRecord& record, bool B, bool R, bool* only18) {
  // The cards judged are those of seats[seat]. The passed record supplies only the trump suit to
  // try and receives the result, and it may be the seat's own record.
  if (!ValidSeat(seat) && seat != 3) return 0;
  SeatRecord& r = seats[seat];
  // A trump suit outside 0..3, such as that of a Grand choice, falls back to Karo.
  const int trump = record.choice.trumpSuit >= 0 && record.choice.trumpSuit <= 3 ? record.choice.trumpSuit : kKaro;
  const GameChoice candidate{trump, kSkatSuit};
  // The choice and the current game are set before the analysis, and the facts are read after it,
  // because counts and trick estimates depend on which cards are trumps.
  r.choice = candidate;
  SetGame(candidate);
  AnalyseHand(seat, kHandPlaces, candidate);
  CountRanksOfCards(seat, r);
  const HandFacts f = FactsOf(r, seat, leader, SuitsHeld(seat));
  const bool trumpAs = Holds(r, MakeCard(trump, kPosAs));
  const bool trump10 = Holds(r, MakeCard(trump, kPosTen));
  const bool trumpK = Holds(r, MakeCard(trump, kPosKoenig));
  const bool kreuzOrPik = f.kreuzBube || f.pikBube;
  // There are two ways to succeed: `word` names a game worth playing, `flag` says that the hand is
  // good for the minimum bid only. If neither is set the suit is rejected with rating 0.
  bool flag = false;
  uint32_t word = 0;
  int rating = 0;
  const int T = f.T, J = f.J, A = f.A, Z = f.Z, D = f.D, K = f.K, ST = f.ST, S = f.S;
  const int style = f.style;
  const int kind = f.kind;
  // Lengths of the plain suits (the trump suit's cards count as trumps).
  int plainLength[4] = {};
  for (int s = 0; s < 4; ++s) plainLength[s] = s == trump ? 0 : r.counts[s];
  // True when each plain suit holds fewer than n cards; void suits pass.
  auto everyPlainBelow = [&](int n) {
    for (int s = 0; s < 4; ++s)
      if (s != trump && plainLength[s] >= n) return false;
    return true;
  };
  constexpr uint32_t kSuit = kSkatSuit;

  // Everything below branches on the trump length first. Eleven is the most a suit game can have,
  // seven cards of the suit and four Buben.
  if (T < 3 || T > 11) {
    // no game
  } else if (T == 3) {
    // Three or four trumps never name a game, they can only raise the minimum-bid flag.
    if (R && kind > 15 && A >= 2 && A + Z >= 4 && J >= 1) flag = true;
  } else if (T == 4) {
    if (R) {
      if (kind <= 15) {
        // Turned round, this asks for a ten-card hand with 3A + 2Z of at least 8, two Buben, and
        // either a sure trump trick, three Asse, or two Asse with two Tens. Two Asse and one Ten
        // just reach it with 3 * 2 + 2 * 1 = 8.
        flag = !(f.H || 3 * A + 2 * Z < 8 || J < 2 || (ST < 1 && A < 3 && (A < 2 || Z < 2)));
      } else {
        // The first group is the same threshold as above without the ten-card condition; the other
        // two are further ways to the flag for kinds above 15.
        flag = (3 * A + 2 * Z > 7 && J > 1 && (ST > 0 || A > 2 || (A > 1 && Z > 1))) || (A >= 3 && Z >= 1) ||
               (kreuzOrPik && Z + D + K >= 4 && (A >= 2 || A + Z >= 3));
      }
    }
  } else if (T == 5) {
    if (ST < 2 && J < 3 && A < 3) {
      if (everyPlainBelow(3) && T - J < 3) {
        if (style == 1) word = kSuit;
        else if (style == 2 && (A == 2 || (A == 1 && !trumpAs)) && Z >= 2 && J == 2 && !f.karoBube) word = kSuit;
      } else {
        // Only hands with fewer than two sure trump tricks, three Buben and three Asse get here,
        // so this means exactly two Asse.
        if (A >= 2) {
          word = kSuit;
        } else if (kind > 15) {
          if (J < 2) {
            // n counts the plain suits with at most one card, void ones included.
            int n = 0;
            for (int s = 0; s < 4; ++s) n += s != trump && plainLength[s] <= 1;
            if (style <= 2 && f.kreuzBube && n == 2) flag = true;
            else if (R && kreuzOrPik && n >= 1 && A >= 1 && A + Z >= 3) flag = true;
          } else if (S < 2) {
            if ((S == 1 && ST >= 1 && A >= 1 && A + Z >= 3) || (ST == 1 && R && A >= 1 && Z + D + K >= 4)) flag = true;
          } else if (f.kreuzBube || !(f.herzBube && f.pikBube)) {
            if (A + Z == 3) flag = true;
            else if (A + Z >= 4) word = kSuit;
          }
        }
        // A last chance on high cards alone, taken only when nothing above has set a word or the
        // flag.
        if (kind > 10 && !flag && word == 0 && ((A >= 1 && Z == 4) || (A + Z >= 4 && J >= 1))) flag = true;
      }
    } else {
      // The stronger five-trump hands. What fails this test is a ten-card hand with three or four
      // Buben, no As and at most one Ten, which gets the flag only if its plain suits are all
      // short.
      if (f.H || J < 3 || A > 0 || Z > 1) word = kSuit;
      else if (everyPlainBelow(3)) flag = true;
    }
    // A five-trump game gets the weakest rating, so PickAmongWeakSuits later has to choose between
    // suits of this class.
    if (word) rating = 32;
  } else if (T == 6) {
    // The one six-trump pattern that is rated 16. Its rating is set here so that the default of 24
    // at the end of the branch leaves it alone.
    if ((J >= 3 || (J == 2 && style == 1)) && trumpAs && S >= 2 && (f.N == 2 || f.H)) {
      word = kSuit;
      rating = 16;
    } else if (S >= 2) {
      word = (S >= 3 && kind > 15 && (J >= 2 || kreuzOrPik)) ? kWordSuitHand : kSuit;
    } else if (J == 0) {
      // Without a Bube the hand needs a style below 3 and an As, and a Ten as well unless the
      // style is 1.
      if (!(style >= 3 || A == 0) && (style == 1 || Z >= 1)) {
        word = kSuit;
        rating = 32;
      }
    } else if (S == 0 && !trumpAs && !trump10 && (ST < 1 || J < 2)) {
      if (style >= 3) {
        // nothing
      } else if (Z >= 3 && ST >= 2) {
        word = kSuit;
      } else if (f.N == 2) {
        if (B || f.H || J != 1 || A != 0 || Z > 1) word = kSuit;
        else flag = true;
      } else if (B && J >= 3 && Z >= 1 && ST >= 2) {
        word = kSuit;
      }
    } else if (Z < 2 && J < 2) {
      // Exactly one Bube is left at this point, since hands without any were handled above.
      if (style != 4) {
        if (Z >= 1 || style == 1) word = kSuit;
        else if (A >= 2) flag = true;
      }
    } else {
      word = (kind > 15 && S >= 1 && ST >= 2 && trumpAs && trump10) ? kWordSuitHand : kSuit;
    }
    // Words that were not given their own rating become 24; the jackless game keeps its 32.
    if (word && rating == 0) rating = 24;
    // Three Buben are worth the minimum bid even when the tests above turned the suit down.
    if (!word && J >= 3) flag = true;
  } else if (T == 7) {
    // From seven trumps on, the hand may be steered from the suit game to a Grand: the long trump
    // suit then serves as a long plain suit beside the Buben. Such a word loses its trump suit at
    // the end of the method.
    if (J < 3 && ST < 2) {
      if (S >= 2 && kind > 15) word = kWordSuitHand;
      else if (style < 4 || f.kreuzBube || S > 0) word = kSuit;
    } else if (!trumpAs) {
      if (A >= 3) word = style <= 2 ? kWordSuitHandSchneider : kWordSuitHand;
      else if ((A >= 1 && trump10 && J >= 3 && f.N < 3) || (J == 4 && A >= 1 && trump10 && trumpK)) word = kSkatGrand;
      else word = kSuit;
    } else if (A == 2) {
      // A counts the trump As too, so two Asse here mean one in a plain suit, and one As in the
      // next branch means none.
      if (trump10) {
        word = (J >= 3 || B || f.F) ? kSkatGrand : kSuit;
      } else if ((f.N < 2 || (f.N < 3 && f.H)) && J >= 3) {
        word = (ST >= 2 && Z >= 1) ? kSkatGrand : kSuit;
      } else if ((f.H && f.N < 4) || f.N < 3) {
        word = (J >= 3 || f.F) ? kSkatGrand : kSuit;
      } else {
        word = kSuit;
      }
    } else if (A == 1) {
      if (trump10 && ((f.H && f.N < 4) || f.N < 3)) word = (J >= 3 || f.F) ? kSkatGrand : kSuit;
      else word = kSuit;
    } else {
      // At least three Asse are left here, the trump As among them.
      word = (B || trump10 || f.F || A == 4 || (kind > 15 && ST >= 2 && trumpK && J == 3)) ? kSkatGrand : kSuit;
    }
    if (word) rating = 16;
  } else if (T == 8) {
    if (J >= 3 && trumpAs) {
      // With eight trumps each path names a game, so the rating below needs no condition.
      word = A >= 2 ? kWordGrandHand : kSkatGrand;
    } else if (J >= 3 && trump10) {
      word = (A >= 1 || (A == 0 && f.kreuzBube && trumpK && f.N <= 2)) ? kSkatGrand : kSuit;
    } else if (J >= 3) {
      if (S >= 2) word = kWordGrandHand;
      else if (S == 0) word = kSuit;
      else word = (J == 4 || (J == 3 && f.F && f.kreuzBube && f.SF == 1 && style <= 2)) ? kSkatGrand : kSuit;
    } else if (!trumpAs) {
      word = (f.F && trump10 && A >= 1 && ST >= 2) ? kSkatGrand : kSuit;
    } else if (!f.F) {
      // A seat that does not lead cannot start on its long suit at once, so the Grand asks for
      // more here than in the leading case below.
      word = (ST >= 2 && style == 1) ? kSkatGrand : kSuit;
    } else {
      word = (ST >= 1 || A >= 2 || ((f.N <= 1 || f.H) && J >= 2)) ? kSkatGrand : kSuit;
    }
    rating = 16;
  } else if (T == 9) {
    if (ST < 2 && J < 3) word = (ST >= 1 && f.F) ? kWordGrandHand : kWordSuitHand;
    else if (!trumpAs) word = J >= 3 ? kSkatGrand : kWordSuitHand;
    else word = (f.F && J <= 3 && trump10) ? kWordGrandHandSchneider : kWordGrandHand;
    rating = 16;
  } else {  // 10 or 11 trumps
    // Grand Ouvert is named only with the Kreuz Bube, the trump As and the lead together; lacking
    // one of them the hand announces Schneider instead.
    word = (f.kreuzBube && trumpAs && f.F) ? kWordGrandOuvert : kWordGrandHandSchneider;
    rating = 8;
  }

  GameChoice result{trump, word};
  // The flag overrides the word. A ten-card hand is entered as Karo whichever suit was tried,
  // because Karo's base value 9 times the lowest multiplier 2 is the 18 the flag stands for. A
  // twelve-card hand keeps the suit tried.
  if (flag) {
    result.kind = kSkatSuit;
    rating = 32;
    if (!f.H) result.trumpSuit = kKaro;
  } else if (word & kSkatGrand) {
    // A Grand has no trump suit of its own, so the suit that led to it must not stay in the
    // choice.
    result.trumpSuit = kTrumpSuit;
  }
  if (word == 0 && !flag) rating = 0;
  r.choice = result;
  // Both records get the same choice, and the comparison of addresses spares a self-assignment.
  if (&record != &r) record.choice = result;
  if (only18) *only18 = flag;
  return rating;
}

int SkatBrain::EvaluateGrand(int seat, SeatRecord& record, bool B, bool R, bool* only18) {
  // A Grand never raises the minimum-bid flag, so it is cleared even for a seat that is turned
  // away.
  if (only18) *only18 = false;
  if (!ValidSeat(seat) && seat != 3) return 0;
  SeatRecord& r = seats[seat];
  const GameChoice grand{kTrumpSuit, kSkatGrand};
  r.choice = grand;
  SetGame(grand);
  AnalyseHand(seat, kHandPlaces, grand);
  CountRanksOfCards(seat, r);
  const HandFacts f = FactsOf(r, seat, leader, SuitsHeld(seat));
  const int J = f.J, A = f.A, ST = f.ST, LT = f.LT, S = f.S, SF = f.SF, N = f.N;
  const int style = f.style;
  const bool F = f.F;
  // These lengths leave the Buben out, since in a Grand they belong to no suit.
  int len[4] = {};
  bool as[4] = {}, ten[4] = {}, koenig[4] = {}, dame[4] = {};
  for (int s = 0; s < 4; ++s) {
    len[s] = SuitCards(r, s);
    as[s] = Holds(r, MakeCard(s, kPosAs));
    ten[s] = Holds(r, MakeCard(s, kPosTen));
    koenig[s] = Holds(r, MakeCard(s, kPosKoenig));
    dame[s] = Holds(r, MakeCard(s, kPosDame));
  }
  // X is SF lowered for long suits when the trumps are thin. With SF = 6, no Bube and As suits of
  // 4, 3 and 3 cards, one comes off for the four-card suit and one for the pair of three-card
  // suits, so X = 4 and misses the mark of 5 used below.
  int X = SF;
  if (SF >= 5 && J < 3 && LT < 2 && A != 4) {
    int threeWithAs = 0;
    for (int s = 0; s < 4; ++s) {
      if (as[s] && len[s] > 3) --X;
      if (as[s] && len[s] == 3) ++threeWithAs;
    }
    if (threeWithAs >= 2) --X;
  }
  // The first suit without its As in suit order, a void suit included, whose length is then 0.
  // With all four Asse the index stays -1, so it must be checked before it is used.
  int acelessSuit = -1;
  for (int s = 0; s < 4 && acelessSuit < 0; ++s)
    if (!as[s]) acelessSuit = s;
  const int acelessLength = acelessSuit < 0 ? 0 : len[acelessSuit];
  // Cards expected to be lost. A suit without its As loses all its cards; As, Koenig and 9 lose 1;
  // As, 9 and 8 lose 2; As with the Ten loses none.
  int losers = 0;
  for (int s = 0; s < 4; ++s) {
    if (len[s] == 0) continue;
    if (!as[s]) losers += len[s];
    else if (len[s] == 1) losers += 0;
    else if (len[s] == 2) losers += ten[s] ? 0 : 1;
    else if (len[s] <= 4) losers += ten[s] ? 0 : koenig[s] ? 1 : 2;
    else losers += ten[s] ? 0 : 1;
  }
  bool singleCardSuit = false;
  for (int s = 0; s < 4; ++s) singleCardSuit = singleCardSuit || len[s] == 1;

  // The key counts the tricks the hand can expect: the likely trump tricks
  // and the sure tricks of the plain suits. S already holds the sure trump
  // tricks (the trump evaluation is summed in with the suits), so they are
  // taken out again; counted twice, a hand of three Buben and one long suit
  // reached the Grand Ouvert band (10 to 12 tricks) with losers in two suits.
  const int key = LT + S - ST;
  uint32_t word = 0;
  int rating = 0;
  // Each band of expected tricks has its own demands, which grow as the key falls. Keys below 4 or
  // above 12 name no game.
  if (key >= 10 && key <= 12) {
    rating = 8;
    // Sure trump tricks are required for the open game; a single one is enough only with the lead
    // and all four Buben.
    if (ST >= 2 || (ST == 1 && F && J == 4)) {
      word = kWordGrandOuvert;
    } else if (F && J == 1) {
      if (X >= 5 || A >= 3) word = kWordGrandHand;
    } else if (J >= 2 || A == 4) {
      if (X >= 5 && J >= 1) {
        word = kWordGrandHandSchneider;
      } else {
        word = kWordGrandHand;
        rating = 16;
      }
    } else if (J == 1 && A >= 3) {
      word = kSkatGrand;
      rating = 24;
    }
  } else if (key == 9) {
    if (J >= 3 || (LT >= 2 && F)) {
      // Some branches set a rating before it is known whether a word follows. The line after the
      // bands takes it back when none does.
      rating = 16;
      word = B ? kWordGrandHandSchneider : kWordGrandHand;
    } else {
      rating = 24;
      if (LT >= 2 || X >= 5 || A == 4 || (A == 3 && J >= 2 && (F || f.kreuzBube))) word = kSkatGrand;
    }
  } else if (key == 8) {
    if (J >= 3 || (LT == 2 && F)) {
      word = kWordGrandHand;
      rating = 16;
    } else {
      rating = 24;
      // Compared with nine expected tricks, two likely trump tricks no longer suffice alone but
      // need three Asse beside them.
      if ((LT >= 2 && A >= 3) || X >= 5 || A == 4 || (A == 3 && J >= 2 && (F || f.kreuzBube))) word = kSkatGrand;
    }
  } else if (key == 7) {
    if (J >= 3 || (LT == 2 && F)) {
      word = kSkatGrand;
      rating = 16;
    } else {
      rating = 24;
      if (X >= 5 || (A == 4 && (LT >= 2 || (LT >= 1 && style <= 2))) || (A == 3 && acelessLength >= 3 && J >= 2))
        word = kSkatGrand;
    }
  } else if (key == 6) {
    rating = 24;
    // The 2 stands for the cards still to be laid away from twelve. Four losers and one likely
    // trump trick give 4 - 2 + 0 = 2 and pass; with no likely trump trick the sum is 3 and fails.
    if (f.H && J >= 3 && losers - 2 + (LT == 0 ? 1 : 0) <= 2) {
      word = kSkatGrand;
    } else if (X >= 5) {
      if (A == 4 || F || J >= 2 || (N <= 3 && J >= 1)) word = kSkatGrand;
    } else if (J >= 3 || (LT >= 2 && F)) {
      // Guarded means that the suit without an As has its Koenig or Dame. Only style 1 does
      // without that guard.
      const bool acelessGuarded = acelessSuit >= 0 && (koenig[acelessSuit] || dame[acelessSuit]);
      if ((A == 4 && LT >= 1 && J >= 3) ||
          (A == 3 && acelessLength >= 3 && LT >= 1 && J >= 3 && (style == 1 || acelessGuarded)))
        word = kSkatGrand;
    }
  } else if (key == 5) {
    rating = 24;
    // This band and the next test SF itself, not the lowered X.
    if (SF >= 5) {
      if (A == 4 || F || J >= 2 || (N <= 3 && J >= 1)) word = kSkatGrand;
    } else if (J >= 3 || (LT >= 2 && F)) {
      if ((A == 4 && LT >= 1 && J >= 3) || (A == 3 && acelessLength >= 4 && LT >= 1 && J >= 3)) word = kSkatGrand;
    }
  } else if (key == 4) {
    rating = 24;
    if (SF >= 4 && J >= 3 && style <= 2 && ((A == 4 && (singleCardSuit || B)) || (A == 3 && acelessLength >= 5)))
      word = kSkatGrand;
  }
  if (word == 0) rating = 0;
  // The choice is stored even when the Grand is rejected; its kind is then 0.
  r.choice = GameChoice{kTrumpSuit, word};
  if (&record != &r) record.choice = r.choice;
  (void)R;
  return rating;
}

void SkatBrain::PickAmongWeakSuits(int seat, SeatRecord& record, int lowestSuit) {
  if (!ValidSeat(seat) && seat != 3) return;
  int16_t* ratings = bidRatings[seat];
  const GameChoice grand{kTrumpSuit, kSkatGrand};
  // Analysed as a Grand, counts[s] leaves the Buben out, so the suits are compared by their own
  // cards. The game and the seat's counts stay set to the Grand afterwards, and the caller has to
  // analyse again for the suit it takes.
  SetGame(grand);
  AnalyseHand(seat, kHandPlaces, grand);
  const SeatRecord& r = seats[seat];
  if (lowestSuit < 0 || lowestSuit > 3) lowestSuit = 0;
  int longest = 0;
  // Masking with 0xF8 drops the low three bits, so 32 to 39 all count as the weak class.
  for (int s = lowestSuit; s < 4; ++s)
    if ((ratings[s] & 0xF8) == 32) longest = std::max(longest, static_cast<int>(r.counts[s]));
  // One candidate is kept per preference class, 0 being the best. As the suits are visited
  // downwards and a filled class is not overwritten, ties go to the higher suit number.
  int classSuit[3] = {-1, -1, -1};
  for (int s = 3; s >= lowestSuit; --s) {
    if ((ratings[s] & 0xF8) != 32) continue;
    const int n = r.counts[s];
    const bool as = Holds(r, MakeCard(s, kPosAs));
    const bool ten = Holds(r, MakeCard(s, kPosTen));
    int c = -1;
    // Up to four cards, only suits of the greatest length compete, and a Ten without its As ranks
    // first: the As suit stays a plain suit where its As can win a trick. From five cards on
    // length no longer decides, and As with Ten ranks first.
    if (n < 4 && n == longest) c = ten && !as ? 0 : (!as && !ten) ? 1 : 2;
    else if (n == 4 && n == longest) c = ten && !as ? 0 : as ? 1 : 2;
    else if (n > 4) c = (as && ten) ? 0 : as ? 1 : 2;
    if (c >= 0 && classSuit[c] < 0) classSuit[c] = s;
  }
  int winner = -1;
  for (int c = 0; c < 3 && winner < 0; ++c) winner = classSuit[c];
  if (winner < 0) return;
  // All other weak suits lose their rating, so EvaluateBid finds a single one at level 32. Suits
  // with better ratings are not touched, and without a winner nothing changes.
  for (int s = 0; s < 4; ++s)
    if (s != winner && (ratings[s] & 0xF8) == 32) ratings[s] = 0;
  (void)record;
}

uint32_t SkatBrain::GameAtBid(int seat, int bid) {
  if (!ValidSeat(seat)) return 0;
  SeatRecord& r = seats[seat];
  // Kept because the loop overwrites the seat's choice for each suit; it is put back when no game
  // reaches the bid.
  const GameChoice before = r.choice;
  int best = -1, bestTrumps = -1, bestTop = -1;
  for (int s = 3; s >= 0; --s) {
    // GameValue reads the trump suit from the record, so the choice has to be stored before the
    // call.
    r.choice = GameChoice{s, kSkatSuit};
    int level = 0, matadors = 0;
    if (GameValue(seat, kSkatSuit, level, matadors, false) < bid) continue;
    // The number of Buben is read from rankCounts, which must already match the seat's cards. Four
    // cards of the suit and two Buben make 6 trumps.
    const int trumps = SuitCards(r, s) + r.rankCounts[kMaskBube];
    const int top = Holds(r, MakeCard(s, kPosAs)) + Holds(r, MakeCard(s, kPosTen));
    // The longest trump suit wins, then the one with more of As and Ten. A full tie keeps the suit
    // seen first, which is the higher one.
    if (trumps > bestTrumps || (trumps == bestTrumps && top > bestTop)) {
      best = s;
      bestTrumps = trumps;
      bestTop = top;
    }
  }
  if (best < 0) {
    // No suit game is worth the bid (a Bube from the skat may have broken an
    // "ohne" run): the Grand, when it is and the seat holds two Buben or
    // more; a Grand with fewer is lost at a value above the bid.
    r.choice = GameChoice{kTrumpSuit, kSkatGrand};
    int level = 0, matadors = 0;
    int buben = 0;
    for (int s = 0; s < 4; ++s) buben += Holds(r, MakeCard(s, kPosBube));
    if (buben >= 2 && GameValue(seat, kSkatGrand, level, matadors, false) >= bid) {
      // The loop only computed values, so the seat is analysed for the game taken before
      // returning; the suit path below does the same.
      SetGame(r.choice);
      AnalyseHand(seat, kHandPlaces, r.choice);
      CountRanksOfCards(seat, r);
      r.choice = GameChoice{kTrumpSuit, kSkatGrand};
      return kSkatGrand;
    }
    r.choice = before;
    return 0;
  }
  const GameChoice choice{best, kSkatSuit};
  SetGame(choice);
  AnalyseHand(seat, kHandPlaces, choice);
  CountRanksOfCards(seat, r);
  r.choice = choice;
  return kSkatSuit;
}

// ------------------------------------------------------------------ kept analyses

void SkatBrain::AnalyseHand(int seat, int count, const GameChoice& game) {
  AnalysisMemo& m = analysisMemo_;
  // Outside a scope, for part of a hand, with a deciding seat (whose class,
  // partner and the declarer's voids the rating reads) or with the Sau
  // holders recorded, the hand is analysed as always.
  if (!m.open || !ValidSeat(seat) || count != kHandPlaces || decidingSeat != -1 || SauHolderRecorded() ||
      SupersauHolderRecorded()) {
    SkatBrainNullPlay::AnalyseHand(seat, count, game);
    return;
  }
  SeatRecord& r = seats[seat];
  // The hand as two bit sets, one bit per card code: the first copy goes into `once`, a second
  // into `twice`. Code 5 held twice sets bit 4 in both. The order of the cards is lost on purpose,
  // so one hand in two orders shares an entry.
  uint32_t once = 0, twice = 0;
  for (Card c : r.hand) {
    if (c == 0) continue;
    // The validity test must come first, because the shift by c - 1 is defined only for codes from
    // 1 to 32.
    if (!IsValidCard(c) || (twice >> (c - 1)) & 1u) {  // no card code, or a third copy
      SkatBrainNullPlay::AnalyseHand(seat, count, game);
      return;
    }
    const uint32_t bit = 1u << (c - 1);
    twice |= once & bit;
    once |= bit;
  }
  // The game in force may differ from the one asked for, so both belong to the key.
  const GameChoice current = Game();
  // Compared in place: the cards and the game asked for tell most entries apart.
  for (int i = 0; i < m.count; ++i) {
    const AnalysisEntry& e = m.entries[i];
    const AnalysisKey& k = e.key;
    if (k.once != once || !(k.asked == game) || k.twice != twice || !(k.current == current) || k.seat != seat ||
        k.seatKind != r.seatKind || k.partyFlag != r.partyFlag ||
        std::memcmp(k.playedMasks, playedMasks, sizeof k.playedMasks) != 0 ||
        std::memcmp(k.rankMasks, r.rankMasks, sizeof k.rankMasks) != 0 ||
        std::memcmp(k.rankCounts, r.rankCounts, sizeof k.rankCounts) != 0)
      continue;
    // A hit has to leave behind everything a full analysis is kept for: the hand in its stored
    // order, counts, evaluations and both holders. A further result of the analysis would have to
    // be added here and to the storing code below.
    std::memcpy(r.hand, e.hand, sizeof r.hand);
    std::memcpy(r.counts, e.counts, sizeof r.counts);
    for (int s = 0; s < kSuitSlots; ++s) r.evaluations[s] = e.evaluations[s];
    sauHolder = e.sauHolder;
    supersauHolder = e.supersauHolder;
    return;
  }
  // The key is what the analysis starts from.
  AnalysisKey key;
  key.once = once;
  key.twice = twice;
  key.seat = static_cast<int16_t>(seat);
  key.seatKind = r.seatKind;
  key.partyFlag = r.partyFlag;
  key.asked = game;
  key.current = current;
  std::memcpy(key.playedMasks, playedMasks, sizeof key.playedMasks);
  std::memcpy(key.rankMasks, r.rankMasks, sizeof key.rankMasks);
  std::memcpy(key.rankCounts, r.rankCounts, sizeof key.rankCounts);
  SkatBrainNullPlay::AnalyseHand(seat, count, game);
  // The entries form a ring. Once all are in use, `next` wraps to 0 and the oldest entry is
  // overwritten, while `count` stays at the array size and bounds the search.
  AnalysisEntry& e = m.entries[m.next];
  m.next = (m.next + 1) % static_cast<int>(std::size(m.entries));
  if (m.count < static_cast<int>(std::size(m.entries))) ++m.count;
  e.key = key;
  std::memcpy(e.hand, r.hand, sizeof e.hand);
  std::memcpy(e.counts, r.counts, sizeof e.counts);
  for (int s = 0; s < kSuitSlots; ++s) e.evaluations[s] = r.evaluations[s];
  e.sauHolder = sauHolder;
  e.supersauHolder = supersauHolder;
}

void SkatBrain::SureTricksInSuit(const Card* cards, int count, const int16_t* masks, SuitEvaluation& out,
                                 const SeatRecord& record, int trumpSuit, uint32_t kind, int seat) {
  AnalysisMemo& m = analysisMemo_;
  const uint32_t k = kind & kSkatKindMask;
  // A deciding seat's rating reads the declarer's voids as well; the trump
  // suit's rating is empty; only the suit game and the Grand share their
  // plain suits (the Buben their only trump rank, seven cards to each suit).
  if (!m.open || decidingSeat != -1 || count <= 0 || count > 8 || !IsValidCard(cards[0]) ||
      (k != kSkatSuit && k != kSkatGrand) || RawSuit(cards[0]) == trumpSuit) {
    SkatBrainBase::SureTricksInSuit(cards, count, masks, out, record, trumpSuit, kind, seat);
    return;
  }
  const int suit = RawSuit(cards[0]);
  // The low cards still out and whether a game is set are not visible in the arguments, so they
  // are fetched here and made part of the key.
  const int16_t lowOut = static_cast<int16_t>(CountLowCardsOut(suit));
  const bool gameSet = Game().kind != 0;
  // Eight cards at one byte each just fill the 64 bits, which is why longer lists were sent to the
  // base method. Codes 3 and 5 in this order pack to 0x0503; another order gives another key.
  uint64_t packed = 0;  // the suit's cards, one byte each
  for (int i = 0; i < count; ++i) packed |= static_cast<uint64_t>(cards[i]) << (8 * i);
  // One entry per suit, so a question with a different key replaces the one before it.
  PlainSuitEntry& e = m.plain[suit];
  // Compared in place: most questions are asked again unchanged.
  if (e.valid && e.key.count == count && e.key.tens == record.rankMasks[kMaskTen] &&
      e.key.seatKind == record.seatKind && e.key.lowOut == lowOut && e.key.gameSet == gameSet &&
      e.key.cards == packed &&
      std::memcmp(e.key.playedMasks, masks, sizeof e.key.playedMasks) == 0) {
    out = e.rating;
    return;
  }
  SkatBrainBase::SureTricksInSuit(cards, count, masks, out, record, trumpSuit, kind, seat);
  e.valid = true;
  e.key.count = static_cast<int16_t>(count);
  e.key.tens = record.rankMasks[kMaskTen];
  e.key.seatKind = record.seatKind;
  e.key.lowOut = lowOut;
  e.key.gameSet = gameSet;
  e.key.cards = packed;
  // `masks` must point to at least as many values as the key holds, both here and in the
  // comparison above.
  std::memcpy(e.key.playedMasks, masks, sizeof e.key.playedMasks);
  e.rating = out;
}

void SkatBrain::CountRanksOfCards(int seat, SeatRecord& record) {
  // Within one bid evaluation the seat's cards change only their order (an
  // analysis sorts them for its game), and the masks read them in any order:
  // once counted, they stand until the evaluation ends.
  if (ranksCountedSeat_ == seat && ValidSeat(seat) && &record == &seats[seat]) return;
  CountRanksBySuit(record);
  // Noted only for the seat's own record and only while an evaluation runs. Code that exchanges
  // cards inside an evaluation would have to reset ranksCountedSeat_ to -1, or the old counts
  // would stay in use.
  if (bidEvaluations_ > 0 && ValidSeat(seat) && &record == &seats[seat]) ranksCountedSeat_ = static_cast<int16_t>(seat);
}

// ------------------------------------------------------------------ the bid evaluation

uint32_t SkatBrain::EvaluateBid(int seat, const SeatRecord& record, bool unused, bool B, bool R, uint8_t* only18,
                                int bid, bool retry) {
  (void)unused;
  if (seat < 0 || seat >= kMaxSeats) return 0;
  SeatRecord& r = seats[seat];
  // A foreign record is copied over the seat's own first, since all evaluations work on
  // seats[seat].
  if (&record != &r) r = record;
  // The record's rank masks are counted afresh once in each evaluation.
  struct Counting {
    SkatBrain& b;
    int16_t was;
    explicit Counting(SkatBrain& brain) : b(brain), was(brain.ranksCountedSeat_) {
      ++b.bidEvaluations_;
      b.ranksCountedSeat_ = -1;
    }
    ~Counting() {
      --b.bidEvaluations_;
      b.ranksCountedSeat_ = b.bidEvaluations_ > 0 ? was : int16_t{-1};
    }
  } counting(*this);
  // Besides its effect on the ratings, this lets AnalyseHand and SureTricksInSuit use their kept
  // results, which they refuse while a deciding seat is set.
  decidingSeat = -1;
  if (only18) *only18 = 0;
  int16_t* ratings = bidRatings[seat];
  GameChoice choices[4];
  bool flags[4] = {};
  int trumps[4] = {};
  for (int s = 0; s < 4; ++s) {
    r.choice = GameChoice{s, kSkatSuit};
    ratings[s] = static_cast<int16_t>(EvaluateSuitGame(seat, r, B, R, &flags[s]));
    // The choice and trump count are saved at once, because the next suit's evaluation overwrites
    // both in the record.
    choices[s] = r.choice;
    trumps[s] = r.counts[kTrumpSuit];
  }
  int held = 0;
  for (Card c : r.hand) held += c != 0;
  const bool H = held >= 12;
  bool grandFlag = false;
  ratings[4] = static_cast<int16_t>(EvaluateGrand(seat, r, B, R, &grandFlag));
  const GameChoice grandChoice = r.choice;
  r.partyFlag = 0;

  // Later evaluations have left the record analysed for another game, so it is analysed once more
  // for the game taken. The analysis gets the bare kind without Hand or Schneider; the full word
  // is stored afterwards and answered.
  auto finish = [&](const GameChoice& choice, bool flag) -> uint32_t {
    SetGame(GameChoice{choice.trumpSuit, choice.kind & kSkatKindMask});
    AnalyseHand(seat, kHandPlaces, GameChoice{choice.trumpSuit, choice.kind & kSkatKindMask});
    CountRanksOfCards(seat, r);
    r.choice = choice;
    if (only18) *only18 = flag ? 1 : 0;
    return choice.kind & 0xFFFF;
  };

  // An accepted Grand goes before every suit game, even one with a better rating.
  if (ratings[4] != 0 && ratings[4] != 32) return finish(grandChoice, false);

  // Suits too cheap for the bid are left out, by the base values 9, 10, 11 and 12 from Karo to
  // Kreuz. With multiplier 2 and a bid of 20, Karo reaches only 18 and the search starts at Herz,
  // index 1.
  int lowest = 0;
  if (B) {
    const int m = MultiplierEstimate(r);
    if (bid > 9 * m && bid <= 10 * m) lowest = 1;
    else if (bid > 10 * m && bid <= 11 * m) lowest = 2;
    else if (bid > 11 * m && bid <= 12 * m) lowest = 3;
  }
  const int style = SeatKindStyle(r.seatKind);
  static constexpr int kLevels[5] = {8, 16, 24, 32, 40};
  for (int level : kLevels) {
    // The weak suits are thinned out only when nothing better was found, because that step changes
    // the ratings and the analysed game.
    if (level == 32) PickAmongWeakSuits(seat, r, lowest);
    // Within a level the higher suit number is met first and wins.
    for (int s = 3; s >= lowest; --s) {
      if ((ratings[s] & 0xF8) != level) continue;
      int pick = s;
      // A ten-card hand with several five-trump suits takes the lowest of them. With trump counts
      // 5, 4, 5, 2 and suit 2 found first, the choice of suit 0 is used instead.
      if (trumps[s] == 5 && style > 1 && !H) {
        for (int lower = 0; lower < s; ++lower)
          if (trumps[lower] == 5) {
            pick = lower;
            break;
          }
      }
      return finish(choices[pick], flags[pick]);
    }
  }

  // A strong hand without a game may still make the minimum bid. The answer is 0 all the same, so
  // a caller has to look at *only18 as well.
  if (!H && HandStrength(r) >= 4.5f) {
    r.choice = GameChoice{kKaro, kSkatSuit};
    if (only18) *only18 = 1;
    return 0;
  }
  // With the skat taken up a game has to be found, so the seat is judged again with its kind
  // lowered step by step until a game appears or the style is down to 1. The inner calls pass
  // retry as false, which keeps the recursion one level deep.
  if (H && retry) {
    const int16_t saved = r.seatKind;
    uint32_t result = 0;
    while (result == 0 && SeatKindStyle(r.seatKind) > 1) {
      r.seatKind = static_cast<int16_t>(r.seatKind - 1);
      result = EvaluateBid(seat, r, false, B, R, only18, bid, false);
    }
    // Only the kind is put back; the choice, the ratings and the analysis of the last attempt stay
    // in place.
    r.seatKind = saved;
    return result;
  }
  return 0;
}

}  // namespace skat_player
