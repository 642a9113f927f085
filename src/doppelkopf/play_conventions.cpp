// The conventions of the Profi classes: the Re seat's Dame lead (with or
// without announcing), the Hochzeit help and clarification leads, the party
// reading after every trick, and the Fleischloser judgement.
#include <cstring>

#include "doppelkopf/doppelkopf_brain.h"

namespace doppelkopf {

using namespace brain;

void DoppelkopfBrain::NewDeal(bool keepHistory) {
  // The base class resets its own state first. The overtrump table has to be cleared as well,
  // because RecordOvertrump takes a non-zero entry as already recorded and would ignore the seat
  // for the whole new deal.
  DoppelkopfRulesBrain::NewDeal(keepHistory);
  std::memset(partnerShownCertainty, 0, sizeof partnerShownCertainty);
  std::memset(overtrumpShown, 0, sizeof overtrumpShown);
}

// ---- leads ----

bool DoppelkopfBrain::LeadCard() {
  // The order is the rule script, then the early Dame lead or the answers to announcements, then
  // an all-trump hand, and last the strategy level's lead. A move that answers false has played
  // nothing, so the next one may try.
  const int seat = Seat();
  const Card r = RunRuleScript(seat);
  if (r && PlayCardCode(seat, r, kReasonStrategy)) return true;
  if (!(seats[seat].partyFlag == 1 && DeciderAtLeastProLongTerm())) return DoppelkopfStrategyBrain::LeadCard();
  const int T = Trumps(seat);
  int ownKind = -1, weight = 0;
  FindAnnouncement(seat, &ownKind, &weight);
  int own = -1, partnerStrength = -1;
  bool strengthKnown = false;
  if (ownKind == -1) {
    // This branch needs an unannounced party, trick 1 or 2, at least five trumps and both Herz
    // Zehn. The tests on the Asse below decide only about announcing; the Dame is led either way.
    if (trickNumber <= 2 && T >= 5 && HighestPartyAnnouncement(true) == -1 && HeldCount(seat, kHerzTen) == 2) {
      auto aces = [&](int suit) { return RankCopies(seat, kMaskAs, suit); };
      const int redBlackAces = aces(kHerz) + aces(kPik) + aces(kKreuz);
      const int blackAces = aces(kPik) + aces(kKreuz);
      // Eight trumps are enough alone, while five to seven need plain Asse too. With five trumps,
      // two Kreuz Asse and one Pik As give blackAces = 3 and decide; with a Herz As instead of the
      // Pik As the counts are 3 and 2, and the seat stays silent.
      bool decide = T >= 8;
      if (T == 5) {
        decide = redBlackAces >= 4 || blackAces >= 3;
      } else if (T == 6) {
        const bool voidSide =
            seats[seat].counts[kHerz] == 0 || seats[seat].counts[kPik] == 0 || seats[seat].counts[kKreuz] == 0;
        // With a void side suit, two Asse of any of the three suits will do, or at most three
        // unplaced cards. Without a void the two Asse must both be black, unless there are four in
        // all.
        if (redBlackAces >= 4) decide = true;
        else if (voidSide) decide = UnplacedCardCount(seat) <= 3 || redBlackAces >= 2;
        else decide = blackAces >= 2;
      } else if (T == 7) {
        if (redBlackAces >= 4) decide = true;
        else if (seats[seat].counts[kHerz] <= 1 && redBlackAces >= 2) decide = true;
        else decide = blackAces >= 2;
      }
      bool announced = false;
      if (decide && AnnouncementPossibleNow(seat, 1)) announced = MakeAnnouncement(seat, 1);
      // Pik Dame is led only when the announcement was really made just now; in every other case
      // it is Kreuz Dame. FindConventionLead later looks for either Dame in the first two tricks.
      const Card dame = announced && HoldsCard(seat, kCardPikDame) ? kCardPikDame : kKreuzDame;
      if (PlayCardCode(seat, dame, kReasonSureCard)) return true;
    }
  } else {
    const int marrying = soloist;
    // Help for the marrying seat, up to trick 4. Played and held copies must add up to 2, for
    // example one played and one in hand, which proves that no other seat still holds a Herz Zehn.
    if ((Game().kind & kGameKindBits) == kKindHochzeit && seat != marrying && trickNumber <= 4 &&
        PlayedCopies(kHerzTen) + HeldCount(seat, kHerzTen) == 2 && ValidSeat(marrying)) {
      // The switches asked are those of the marrying seat, since it has to understand the lead.
      // When the Karo As case applies but the card is refused, Pik Dame is not tried.
      if (HoldsCard(seat, kKaroAs) && AiSwitch37And39(marrying)) {
        if (PlayCardCode(seat, kKaroAs, kReasonStrategy)) return true;
      } else if (HoldsCard(seat, kCardPikDame) && AiSwitch40(marrying) && PlayCardCode(seat, kCardPikDame, kReasonStrategy)) {
        return true;
      }
    }
    const int p = PartnerAnnouncement(seat);
    if (p != -1) {
      CountTrumpStrength(seat, partners[0], &own, &partnerStrength);
      strengthKnown = true;
      if (own > partnerStrength) {
        int sure = 0, likely = 0, held = 0, draws = 0;
        CountTrumpTricks(seat, &sure, &likely, &held, &draws);
        // If both partners' strength covers the draws counted, the highest trump is led. With 3
        // and 2 against 5 draws that holds; with 6 draws only a partner announcement of 3 or more
        // still leads to a trump here.
        if (own + partnerStrength >= draws) {
          AnnounceFurtherDefault(seat, false);
          if (SuitLikelyRuns(kTrumpSuit) && PlayHighestCard(seat, kTrumpSuit)) return true;
        } else if (p >= 3) {
          AnnounceFurtherDefault(seat, false);
          if (SuitLikelyRuns(kTrumpSuit)) {
            // Level 4, announced by the partner or by the seat itself, changes the lead from a
            // valued trump to the lowest card.
            const bool keine30 = p == 4 || latestAnnouncement[seat] == 4;
            if (keine30 ? PlayLowestCard(seat) : LeadTrumpSuitValue(seat, true)) return true;
          }
        }
      } else if (p == 3) {
        const int firstKontra = partyTable[2];
        // Two cases hold back: no strength of its own while the seat in partyTable[2] has more
        // than 2 points, or a strength of 1 with Kreuz Dame in hand. The planned announcement is
        // then cleared and no trump is led from here.
        const bool hold = (own == 0 && ValidSeat(firstKontra) && pointsTaken[firstKontra] > 2) ||
                          (own == 1 && HoldsCard(seat, kKreuzDame));
        if (hold) {
          announce.planned[seat] = -1;
        } else {
          AnnounceFurtherDefault(seat, false);
          if (SuitLikelyRuns(kTrumpSuit) && LeadTrumpSuitValue(seat, true)) return true;
        }
      }
    }
  }
  // As many trumps as tricks left means the hand is all trump. With four trumps, own strength 3
  // leaves one weak card and the highest is led; strength 2 leaves two and the seat passes on. The
  // strengths are counted here only if the partner branch has not done so.
  if (T > 0 && T == TricksLeft()) {
    if (!strengthKnown) CountTrumpStrength(seat, partners[0], &own, &partnerStrength);
    if (partnerStrength == 0 && own >= 2 && T - own <= 1 && PlayHighestCard(seat, kTrumpSuit)) return true;
  }
  return DoppelkopfStrategyBrain::LeadCard();
}

// Only the leader asks the rule script. After that there are three cases: another seat helping the
// marrying seat, the marrying seat leading, and the marrying seat following. Whatever they leave
// undecided goes to the strategy level.
bool DoppelkopfBrain::PlayUnclarifiedHochzeit(int seat) {
  const Card r = seat == leader ? RunRuleScript(seat) : Card{0};
  if (r && PlayCardCode(seat, r, kReasonStrategy)) return true;
  const int marrying = soloist;
  if (!SecondHerzTenWins() && DeciderAtLeastProLongTerm() && ValidSeat(marrying)) {
    // A Karo As or Pik Dame led in trick 1 or 2 (trick numbers 1-based).
    auto ledEarly = [&](Card card) {
      // The history index starts at 0 and the trick number at 1, so finished tricks end at
      // trickNumber - 2. In trick 2 only history[0] may be read.
      for (int t = 0; t < 2 && t < trickNumber - 1; ++t)
        if (history[t].cards[history[t].leader] == card) return true;
      return false;
    };
    if (seat != marrying) {
      if (seat == leader && trickNumber <= 2) {
        if (HeldCount(seat, kHerzTen) == 2) {
          if (HoldsCard(seat, kKaroAs) && AiSwitch37And39(marrying)) {
            if (PlayCardCode(seat, kKaroAs, kReasonStrategy)) return true;
          } else if (HoldsCard(seat, kCardPikDame) && AiSwitch40(marrying) &&
                     PlayCardCode(seat, kCardPikDame, kReasonStrategy)) {
            return true;
          }
        }
      } else if (seat != leader) {
        // True when the marrying seat led trick t and won it with a black Dame. Indexes of
        // unfinished tricks are turned away before the history is read.
        auto ledAndWonWithDame = [&](int t) {
          if (t < 0 || t >= trickNumber - 1) return false;
          const TrickRecord& h = history[t];
          const Card c = static_cast<Card>(h.cards[marrying]);
          return h.leader == marrying && h.winner == marrying && (c == kKreuzDame || c == kCardPikDame);
        };
        const Card w = TrickWinningCard();
        // Reacts to a repeated trump lead of the marrying seat. Its Dame win in trick 1 counts
        // from then on, but one in trick 2 counts only during trick 3. Pik Dame in hand is the
        // condition, yet the card played is the seat's highest trump.
        if (HoldsCard(seat, kCardPikDame) && AiSwitch48(leader) && leader == marrying && IsTrump(Led()) &&
            trickNumber >= 2 && (ledAndWonWithDame(0) || (trickNumber == 3 && ledAndWonWithDame(1))) &&
            CanBeatCard(w) && PlayHighestCard(seat, kTrumpSuit))
          return true;
      }
    } else if (seat == leader) {
      bool done = false;
      // An early Karo As lead is answered with a trump, and this is checked in any later trick
      // too; the Herz Zehn answer below ends after trick 2.
      if (trickNumber > 1 && ledEarly(kKaroAs) && AiSwitch37And39(seat) && LeadTrumpSuitValue(seat, true)) return true;
      if (trickNumber < 3) {
        if (ledEarly(kHerzTen) && LeadTrumpSuitValue(seat, true)) return true;
        const int tens = HeldCount(seat, kHerzTen);
        // Trumps held plus trumps already played, so that a trump spent in trick 1 does not change
        // the case in trick 2: six held and one played still count as seven.
        const int S = Trumps(seat) + playedCounts[seat][kTrumpSuit];
        // Without a Herz Zehn a plain As comes first. Below seven trumps the seat then tries its
        // plain-suit moves, from seven on the Fuchs and sure-card moves as well, and a trump lead
        // is the last resort in both.
        if (tens == 0) {
          done = PlayPlainAce(seat, false);
          if (!done && S < 7) done = PlaySafestSuitCard(seat, false) || DiscardFullLeastLikelyToRun(seat);
          if (!done && S >= 7)
            done = PlayFuchsForPartner(seat) || PlaySafestSuitCard(seat, false) || PlaySureCard(seat, false) ||
                   LeadSuitPartnerCanTrump(seat);
          if (!done) done = LeadTrumpSuitValue(seat, true);
        } else if (tens == 1) {
          done = PlayPlainAce(seat, true) || (S >= 7 && PlayCardIfHeld(seat, kHerzTen));
        } else if (S >= 6) {
          done = trickNumber == 1 ? PlayCardIfHeld(seat, kKreuzDame)
                                  : (PlayPlainAce(seat, true) || LeadTrumpSuitValue(seat, true));
        }
      }
      if (done) return true;
    } else {
      const Card w = TrickWinningCard();
      // When a Karo As is led and can be beaten, the last seat first tries to take the trick
      // through TryTakeTrick; if that passes, or others still play, the highest trump goes in.
      if (Led() == kKaroAs && AiSwitch37And39(seat) && CanBeatCard(w)) {
        if (TrickPosition(seat) == 4 && TryTakeTrick(seat, w, true)) return true;
        if (PlayHighestCard(seat, kTrumpSuit)) return true;
      }
    }
    // A card of this seat already on the table ends the routine, so the strategy level cannot add
    // a second one.
    if (Played(seat)) return true;
  }
  return DoppelkopfStrategyBrain::PlayUnclarifiedHochzeit(seat);
}

// ---- party reading after each trick ----

int DoppelkopfBrain::FindConventionLead(int* foxSeat) const {
  *foxSeat = -1;
  // Returns the leader of the first of the two opening tricks that began with a convention card,
  // or -1. The lead counts only if the leader's own switch for that card is on, and solos have no
  // such reading.
  if (IsSoloGame()) return -1;
  for (int t = 0; t < 2 && t < trickNumber - 1; ++t) {
    const TrickRecord& h = history[t];
    const int L = h.leader;
    if (!ValidSeat(L)) continue;
    const Card led = static_cast<Card>(h.cards[L]);
    if ((led == kHerzTen && AiSwitch34(L)) || ((led == kKreuzDame || led == kCardPikDame) && AiSwitch31(L))) {
      // Goes through the other three seats in playing order and stops at the first Karo As. The
      // leader's own card is not looked at, and foxSeat stays -1 when no Karo As fell or catching
      // it does not count.
      if (FuchsCaughtCounts())
        for (int i = 1; i <= 3; ++i) {
          const int s = (L + i) % 4;
          if (h.cards[s] == kKaroAs) {
            *foxSeat = s;
            break;
          }
        }
      return L;
    }
  }
  return -1;
}

// Notes in partnerShownTrump and partnerShownCertainty what a finished trick tells about a hand.
// It reads trickCards, so it must run before they are cleared. In a Hochzeit the leader's switches
// open the reading, otherwise the winner's switch 31; solos and tricks after the sixth give none.
void DoppelkopfBrain::InferPartiesAfterTrick(int leaderSeat, int winnerSeat) {
  if (!ValidSeat(leaderSeat) || !ValidSeat(winnerSeat)) return;
  const bool hochzeit = (Game().kind & kGameKindBits) == kKindHochzeit;
  if (hochzeit) {
    if (!(AiSwitch37And39(leaderSeat) || AiSwitch40(leaderSeat) || AiSwitch44(leaderSeat) ||
          AiSwitch46(leaderSeat) || AiSwitch48(leaderSeat)))
      return;
  } else if (!AiSwitch31(winnerSeat)) {
    return;
  }
  if (trickNumber > 6 || IsSoloGame()) return;
  const Card led = static_cast<Card>(trickCards[leaderSeat]);
  const Card won = static_cast<Card>(trickCards[winnerSeat]);
  const int lastSeat = PreviousSeat(leaderSeat);
  if (hochzeit) {
    if (AiSwitch37(leaderSeat) && led == kKaroAs) {
      partnerShownTrump[leaderSeat][0] = kHerzTen;
      partnerShownTrump[leaderSeat][1] = static_cast<int16_t>(HeldCount(leaderSeat, kHerzTen) == 2);
      partnerShownCertainty[leaderSeat] = 100;
      const int marrying = partyTable[0];
      if (ValidSeat(marrying)) {
        const Card recorded = static_cast<Card>(partnerShownTrump[marrying][0]);
        // An entry is replaced only if it is empty or weaker than Kreuz Dame, so a recorded Herz
        // Zehn stays.
        if (recorded == 0 || CardBeats(kKreuzDame, recorded)) {
          partnerShownTrump[marrying][0] = kKreuzDame;
          partnerShownTrump[marrying][1] = static_cast<int16_t>(HeldCount(marrying, kHerzTen) == 2);
          partnerShownCertainty[marrying] = 100;
        }
      }
    }
    // The trick that settled the Hochzeit tells what its winner, the new
    // partner, holds.
    if (leaderSeat != winnerSeat && hochzeitWord == trickNumber - 1 && won != kHerzTen) {
      partnerShownCertainty[winnerSeat] = 100;
      // For a winner in the last place the entry is Herz Zehn with 0, or Pik Dame with 1 if that
      // card won while a Herz Zehn is held. An earlier winner is entered with the winning card
      // itself.
      if (winnerSeat == lastSeat) {
        const bool pik = won == kCardPikDame && HoldsCard(winnerSeat, kHerzTen);
        partnerShownTrump[winnerSeat][0] = pik ? kCardPikDame : kHerzTen;
        partnerShownTrump[winnerSeat][1] = pik ? 1 : 0;
      } else {
        partnerShownTrump[winnerSeat][0] = won;
        partnerShownTrump[winnerSeat][1] = 0;
      }
    }
  }
  if (seats[winnerSeat].partyFlag != 1) return;
  int x, y;
  // With both Re seats known the pair is read from the table. Otherwise a convention lead must
  // supply the missing seat.
  if (partyTable[1] != -1) {
    x = partyTable[0];
    y = partyTable[1];
  } else {
    if (partyTable[0] == -1) return;
    int fox = -1;
    const int L = FindConventionLead(&fox);
    if (L == -1) return;
    // If the convention leader is the one known Re seat, the partner is the seat that gave the
    // Karo As. With partyTable[0] = 2, a lead by 2 and the As from 0 make the pair 2 and 0, while
    // a lead by 1 makes it 1 and 2.
    if (L == partyTable[0]) {
      if (fox == -1) return;
      x = L;
      y = fox;
    } else {
      x = L;
      y = partyTable[0];
    }
  }
  auto inPair = [&](int s) { return s == x || s == y; };
  // A win from the last place is left out, as are plain-suit leads and tricks in which leader or
  // winner is outside the pair.
  if (!inPair(leaderSeat) || !inPair(winnerSeat) || winnerSeat == lastSeat || !IsTrump(led)) return;
  partnerShownTrump[winnerSeat][0] = won;
  partnerShownTrump[winnerSeat][1] = 0;
  // The points are tested first: a trick of 14 gives 85 whatever card won it, while one of exactly
  // 12 gives 75 for a Dame and 65 for other cards.
  partnerShownCertainty[winnerSeat] = TrickPoints(true) > 12 ? 85 : Position(won) == kPosDame ? 75 : 65;
}

// Keeps, for the seat that played last, the first trick of the deal in which it won a trump lead
// with a far higher card than it needed: the best card before it and the card it used.
void DoppelkopfBrain::RecordOvertrump(int leaderSeat, int winnerSeat) {
  if (!ValidSeat(leaderSeat) || !ValidSeat(winnerSeat)) return;
  const int last = PreviousSeat(leaderSeat);
  const Card led = static_cast<Card>(trickCards[leaderSeat]);
  if (overtrumpShown[last][0] != 0 || !led || !IsTrump(led) || winnerSeat != last) return;
  Card best = led;
  for (int i = 1; i <= 2; ++i) {
    const Card c = static_cast<Card>(trickCards[(leaderSeat + i) % 4]);
    if (c && !CardBeats(best, c)) best = c;
  }
  const Card lastCard = static_cast<Card>(trickCards[last]);
  const int observer = ValidSeat(decidingSeat) ? decidingSeat : last;
  // Both cards are measured by how many higher ones are still out. With 9 above the best card so
  // far and 3 above the winning one the gap of 6 is reached and the pair is stored; with 8 and 3
  // it is not.
  if (CountHigherCardsOut(observer, best) >= CountHigherCardsOut(observer, lastCard) + 6) {
    overtrumpShown[last][0] = best;
    overtrumpShown[last][1] = lastCard;
  }
}

// ---- the Fleischloser judgement ----

bool DoppelkopfBrain::LongSuitTest(const SeatRecord& record, bool flag, int* length, int* suit) const {
  // Finds the longest suit and judges whether its top cards can carry a Fleischloser. Between
  // equal suits the lower number wins, and length and suit are filled in even when the answer is
  // false.
  int best = 0, count = -1;
  for (int s = 0; s < 4; ++s)
    if (record.counts[s] > count) best = s, count = record.counts[s];
  *length = count;
  *suit = best;
  auto copies = [&](int slot) {
    // Each suit has two bits in a rank mask, one per copy. For suit 2 the shift is 4, and the
    // value 3 means both copies.
    const int bits = (record.rankMasks[slot] >> (2 * best)) & 3;
    return bits == 3 ? 2 : bits != 0 ? 1 : 0;
  };
  const int aces = copies(kMaskAs), tens = copies(kMaskTen), kings = copies(kMaskKoenig);
  // Folds the seat kind into five styles, 0 to 4: kind 16 gives style 0 and kind 19 style 3, which
  // several cases below treat more strictly.
  const int style = (record.seatKind - 1) % 5;
  switch (count) {
    case 11:
    case 12:
      return true;
    case 10:
      return aces >= 1;
    case 9:
      return aces == 2 || (aces == 1 && (flag || tens == 2 || (tens == 1 && style != 3)));
    case 8:
      return (flag && aces >= 1) || (aces == 2 && (tens >= 1 || style != 3));
    case 7:
    case 6: {
      if (aces != 2) return false;
      if (tens == 0) return flag;
      if (tens == 2) return true;
      // With both Asse and one Zehn, seven cards pass at styles 0 to 2 but six cards only at 0 and
      // 1. Beyond that limit two Könige are enough, or one König unless the style is 3.
      const int loose = count == 7 ? 2 : 1;
      return flag || style <= loose || kings == 2 || (kings == 1 && style != 3);
    }
    case 5:
      if (aces != 2) return false;
      if (tens == 0) return flag;
      if (tens == 2) return true;
      // Five cards are the tightest case: style 0 passes, styles 1 and 2 need a König, and 3 and 4
      // pass only with the flag.
      return flag || (style <= 2 && (style == 0 || kings >= 1));
    default:
      return false;
  }
}

// Adds up the points of the side cards that may be lost. A Zehn is left out where its suit
// promises two likely tricks: Zehn, König and Bube of a suit count 16 points, or 6 once the Zehn
// is spared.
int DoppelkopfBrain::SideLoserPoints(const SeatRecord& record, int suit, int* tens, int* kings) const {
  *tens = *kings = 0;
  int points = 0;
  for (Card c : record.hand) {
    if (!c || RawSuit(c) == suit || Position(c) == kPosAs) continue;
    if (Position(c) == kPosTen && record.evaluations[RawSuit(c)].likelyTricks >= 2) continue;
    points += CardPoints(c);
    *tens += Position(c) == kPosTen;
    *kings += Position(c) == kPosKoenig;
  }
  return points;
}

int DoppelkopfBrain::ProposeGameKind(SeatRecord& record, GameChoice& choice, int flag, int seat) {
  // The hand is analysed for the Fleischloser under that game; the table's
  // game is put back afterwards, since the reservation rates its other
  // candidates after this one.
  const GameChoice tableGame = Game();
  SetGame(choice);
  AnalyseForCandidate(record, seat, choice);
  SetGame(tableGame);
  auto base = [&] { return CardBrain::ProposeGameKind(record, choice, flag, seat); };
  int length = 0, suit = 0;
  // The tests run from left to right, so length and suit are set whenever the code goes on. A hand
  // that fails any of them, or a seat that does not lead first, gets the core's own proposal.
  if (record.seatKind < 16 || !LongSuitTest(record, flag != 0, &length, &suit) || !LeadsFirst(seat)) return base();
  int acesOutside = 0;
  for (int s = 0; s < 4; ++s) {
    if (s == suit) continue;
    const int bits = (record.rankMasks[kMaskAs] >> (2 * s)) & 3;
    acesOutside += bits == 3 ? 2 : bits != 0 ? 1 : 0;
  }
  const bool pressure = MustPlayCompulsorySolo(record, seat);
  int tens = 0, kings = 0;
  const int loser = SideLoserPoints(record, suit, &tens, &kings);
  // The shorter the long suit, the more Asse outside it are needed. With seven cards and one As
  // outside, 0 loser points give 8, a lone König's 4 give 24, and 9 or more go to the core unless
  // a compulsory solo is due, which raises the limit to 37.
  switch (length) {
    case 9:
    case 10:
    case 11:
    case 12:
      return 8;
    case 8:
      if (acesOutside >= 1) return 8;
      if (loser <= 2) return 32;
      if (pressure && loser <= 32) return 32;
      return base();
    case 7:
      if (acesOutside >= 2) return 16;
      if (acesOutside == 1) {
        if (loser <= 0) return 8;
        if (loser <= 8) return 24;
        if (pressure && loser <= 37) return 24;
      }
      return base();
    case 6:
      if (acesOutside >= 3) return 16;
      if (acesOutside == 2) {
        if (loser <= 7) return 8;
        if (tens == 1 && loser <= 13) return 8;
        if (loser <= 12) return 24;
        if (pressure && loser <= 42) return 24;
      }
      return base();
    case 5:
      if (acesOutside >= 4) return 16;
      if (acesOutside == 3) {
        if (loser <= 14) return 8;
        // Each Zehn among the losers lifts the limit by 6. With two of them it is 26, so 26 points
        // still give 8 and 27 give 24.
        if (tens >= 1 && tens <= 3) return loser <= 14 + 6 * tens ? 8 : 24;
        return 24;
      }
      return base();
    default:
      return base();
  }
}

}  // namespace doppelkopf
