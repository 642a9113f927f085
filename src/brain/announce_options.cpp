// The announcement decisions of the computer classes with announcement
// options: the moment of an announcement chosen by convention (before the
// first card, with the own card, at the last moment, or by waiting), the
// answers to a person partner's tells, the promises made with a convention
// lead, and raising keine 90 to keine 60 and keine 30 step by step.
#include "brain/announce_support.h"

namespace brain {

using namespace announce;

namespace {

// The figures of the seat's hand that every routine here reads.
struct SeatFigures {
  int T = 0;    // trumps held plus trumps played
  int hz = 0;   // Herz Zehnen held
  int D = 0;    // Damen held
  int A = 0;    // Asse held
  int B = 0;    // Buben held
  int hpk = 0;  // Herz, Pik and Kreuz Damen held
  float st = 0;  // announcement strength (lower is stronger)
  int s = 0;     // expected party points
};

// Runs a query with another seat as the deciding seat.
class AsDecider {
 public:
  // The constructor overwrites decidingSeat and the destructor puts the old value back, so every
  // way out of the scope restores it. Copying is disabled because a second object would restore
  // the seat a second time.
  AsDecider(DecisionBrain& b, int seat) : b_(b), saved_(b.decidingSeat) { b.decidingSeat = static_cast<int16_t>(seat); }
  ~AsDecider() { b_.decidingSeat = saved_; }
  AsDecider(const AsDecider&) = delete;
  AsDecider& operator=(const AsDecider&) = delete;

 private:
  DecisionBrain& b_;
  int16_t saved_;
};

int DamenOfHerzPikKreuz(const DecisionBrain& b, int seat) {
  return Held(b, seat, MakeCard(kHerz, kPosDame)) + Held(b, seat, MakeCard(kPik, kPosDame)) + Held(b, seat, kKreuzDame);
}

// The seat that played the card winning the trick so far, -1 before the lead.
int WinnerSoFar(const DecisionBrain& b) {
  // -1 also covers an invalid leader, so callers may compare the result directly with a seat
  // number.
  if (!b.ValidSeat(b.leader) || b.trickCards[b.leader] == 0) return -1;
  int last = b.leader;
  // Walks from the leader in playing order and stops at the first empty place, so last becomes the
  // seat that played most recently. The winner is then asked for only up to that seat.
  for (int i = b.NextSeat(b.leader), step = 1; step < b.SeatCount(); i = b.NextSeat(i), ++step) {
    if (b.trickCards[i] == 0) break;
    last = i;
  }
  return b.CurrentTrickWinner(last);
}

// The seat's highest card of an effective suit, 0 when it holds none.
Card HighestOfSuit(const DecisionBrain& b, int seat, int suit) {
  if (!b.ValidSeat(seat) || b.seats[seat].counts[suit] == 0) return 0;
  // The highest card is the one at the suit's last index in the hand. An index outside the hand
  // gives 0, the same answer as for a seat void in the suit.
  const int last = b.SuitLastIndex(seat, suit);
  return last >= 0 && last < kHandPlaces ? b.seats[seat].hand[last] : Card{0};
}

// An invalid seat, such as a party place still at -1, counts as having won no trick.
bool WonATrick(const DecisionBrain& b, int seat) { return b.ValidSeat(seat) && b.tricksWon[seat] > 0; }

}  // namespace

// ---- figures and convention codes ----

void DecisionBrain::CountSideSuits(int seat, int* suits, int* withAs) const {
  *suits = *withAs = -1;
  // Both results stay at -1 for an invalid seat or a game kind that fails this test. The Kontra
  // decision reads -1 as fewer than two side suits and finds no matching case for it in its table
  // by Asse.
  if (!ValidSeat(seat) || (Game().kind - 1) % 5 != 0) return;
  *suits = *withAs = 0;
  // Counts the plain suits outside trumps in which the seat still holds a card, and among them
  // those in which it holds the As. A hand with Pik As, Pik König and Kreuz Neun gives 2 suits, 1
  // with an As.
  for (int i = 0; i < 4; ++i) {
    if (i == Game().trumpSuit || PlainHeld(*this, seat, i) == 0) continue;
    ++*suits;
    if (Held(*this, seat, MakeCard(i, kPosAs)) > 0) ++*withAs;
  }
}

// Turns the strength st into a code for the moment of the announcement; 0 means no convention
// applies, and IsConventionMomentNow decides whether a code's moment has come. The Herz Zehn codes
// 10 and 11 are tested before the strength limit, so a hand with eight trumps can get them even
// when st is above 3.5.
int DecisionBrain::AnnouncementConventionCode(int seat, float st, bool flag) {
  if (!ValidSeat(seat)) return 0;
  const Card lead = LeadCardOf(*this);
  const int hz = Held(*this, seat, kHerzTen);
  if (lead == 0 && TrumpsHeld(*this, seat) >= 8) {
    if (hz == 2) return 10;
    if (seat == leader && hz == 1 && Played(*this, kHerzTen) == 0) return 11;
  }
  if (st > 3.5f) return 0;
  const int style = Style(seats[seat].seatKind);
  // The seat's style moves the limits by 0.1. With st 3.45, style 2 gives 3.55, above 3.5, and so
  // code 1, while style 0 gives 3.35 and code 2. Later tests subtract d and so shift the other
  // way.
  const float d = style == 0 || style == 1 ? -0.1f : style == 2 || style == 3 ? 0.1f : 0.0f;
  if (st + d > 3.5f) return 1;
  if (st + d > 3.0f) return 2;
  if (seat == decidingSeat && seat != leader && lead != 0) {
    bool toStep5 = false;
    // A middling hand with fewer than ten trumps leaves this branch for the general tests at the
    // end. With ten or more it stays and counts as one full step stronger: st 2.9 goes on as 1.9.
    if (st - d > 2.5f) {
      if (TrumpsHeld(*this, seat) < 10) toStep5 = true;
      else st -= 1.0f;
    }
    if (!toStep5) {
      const int e = EffectiveSuit(lead);
      // A seat that can follow the led suit gets 8 on a trump lead and 9 on a plain one, or 2
      // while it is still above 2.5.
      if (seats[seat].counts[e] > 0) {
        if (st + d > 2.5f) return 2;
        return e == kTrumpSuit ? 8 : 9;
      }
      const int damen = HeldOfPosition(*this, seat, kPosDame);
      const int damenMask = PositionMask(*this, seat, kPosDame);
      const int bubenMask = PositionMask(*this, seat, kPosBube);
      const bool strong = hz == 0 ? damen > 4 || (damen == 4 && damenMask > 112)
                                  : damen > 3 || (damen == 3 && damenMask > 76 && bubenMask > 48);
      if ((Game().kind & kGameKindBits) != kKindHochzeit) return 9;
      if (strong) return 8;
      return st - d <= 3.0f ? 8 : 2;
    }
  }
  // Reached by the leader, by seats not on turn, before the lead, and by the middling hands sent
  // on from above. Before the lead only a person's seat or the leader gets 8. After it, a seat
  // that can follow gets 2 unless flag is set, and a void seat gets 8.
  if (st - d > 3.0f) return 2;
  if (lead == 0) return IsPersonSeat(seat) || seat == leader ? 8 : 0;
  return seats[seat].counts[EffectiveSuit(lead)] > 0 && !flag ? 2 : 8;
}

int DecisionBrain::ConventionCodeAfterPoverty(int seat, float st, bool flag) {
  const int code = AnnouncementConventionCode(seat, st, flag);
  // After an exchanged poverty the codes 8 to 11 give way to 2, which makes the seat wait for its
  // own turn; the codes 0 and 1 pass unchanged.
  return PovertyExchanged() && code >= 8 && code <= 11 ? 2 : code;
}

bool DecisionBrain::IsConventionMomentNow(int seat, int code) {
  if (!ValidSeat(seat)) return false;
  const bool unplayed = HasNotPlayedYet(seat);
  const bool leaderPlayed = ValidSeat(leader) && trickCards[leader] != 0;
  // Code 1 waits for the last moment of Re or Kontra. Codes 2, 3 and 9 need the seat to be on turn
  // with its card unplayed. Code 8 lets the leader speak before its card and others as soon as the
  // leader's card lies, even after their own. Code 10 is for the leader alone, 11 and 12 for any
  // seat that has not played. Code 0 never has a moment.
  switch (code) {
    case 1: return IsLastMomentFor(seat, OwnParty(seat) == 1 ? kAnnRe : kAnnKontra);
    case 2: case 3: case 9: return seat == decidingSeat && unplayed;
    case 8: return seat == leader ? unplayed : leaderPlayed;
    case 10: return seat == leader && unplayed;
    case 11: case 12: return unplayed;
    default: return false;
  }
}

int DecisionBrain::KontraWaitCode(int seat, int fallback) const {
  // The special codes exist only before the seat's own card: 12 for the leader with switch 17, 3
  // for the seat on turn with switch 19. The Kontra decision passes 1 as fallback and takes any
  // other result as leave to announce without waiting for the last moment.
  if (!HasNotPlayedYet(seat)) return fallback;
  if (AiSwitch(seat, 17) && seat == leader) return 12;
  if (AiSwitch(seat, 19) && seat == decidingSeat) return 3;
  return fallback;
}

// ---- answers to a person partner's tells ----

bool DecisionBrain::AnswerPartnerTell(int seat, int* answer, int tell) {
  *answer = 0;
  // Returns whether the seat answers the tell, and in answer how: 1 at once, 2 at a favourable
  // turn, 3 at the last moment, as AnswerMoment reads them. A refusal leaves answer at 0. Several
  // tells hand over to a simpler one by calling this method again; that ends because tell 1 never
  // calls it and tell 2 calls only tell 1.
  if (!ValidSeat(seat)) return false;
  SeatFigures f;
  f.T = TrumpsHeldAndPlayed(*this, seat);
  f.hz = Held(*this, seat, kHerzTen);
  f.D = HeldOfPosition(*this, seat, kPosDame);
  f.A = HeldOfPosition(*this, seat, kPosAs);
  f.hpk = DamenOfHerzPikKreuz(*this, seat);
  f.st = AnnouncementStrengthOf(seat);
  f.s = ExpectedPartyPoints(seat);
  const int pa = PartnerAnnouncement(seat);
  const bool re = OwnParty(seat) == 1;
  auto yes = [answer](int n) {
    *answer = n;
    return true;
  };
  int firstKind = -1, firstWeight = -1;
  // firstWeight stays -1 when the first Re seat is unknown, so the fallback then uses tell 1; only
  // a weight of 2 leads to tell 2.
  if (ValidSeat(partyTable[0])) FindAnnouncement(partyTable[0], &firstKind, &firstWeight);
  const bool firstEarly = firstWeight == 2;
  auto fallback = [&] { return AnswerPartnerTell(seat, answer, firstEarly ? 2 : 1); };

  switch (tell) {
    case 1: {
      if (PovertyExchanged() && !re) return false;
      if (f.st <= 2.0f && pa != -1) return yes(1);
      int other = 0;
      for (int s = 0; s < SeatCount(); ++s)
        if (s != seat) other += pointsTaken[s];
      // While the other side is silent a strength up to 3.5 is enough if the partner has announced
      // or the other seats hold under 45 points. Once the other side has announced, 2.0 is needed.
      // With st 3.0 and 40 points elsewhere, the seat answers only in the first case.
      if (HighestPartyAnnouncement(!re) == -1) {
        if (f.st <= 3.5f && (pa != -1 || other < 45 || f.st < 2.1f)) return yes(3);
      } else if (f.st <= 2.0f && (pa != -1 || other < 45)) {
        return yes(3);
      }
      RefreshPartyKnowledge(seat);
      int t = f.T;
      // Without a partner announcement the answer rests on high trumps, counted in v. In a
      // Hochzeit where both Herz Zehnen are played or in this hand, all Damen count instead, with
      // one extra for more than ten trumps and one for holding both Zehnen.
      if (pa == -1) {
        int v = f.hpk + f.hz;
        if ((Game().kind & kGameKindBits) == kKindHochzeit && Played(*this, kHerzTen) + f.hz == 2)
          v = f.D + (t > 10 ? 1 : 0) + (f.hz == 2 ? 1 : 0);
        if (t > 9 && v > 2) return yes(3);
        int opp;
        if (ValidSeat(partyTable[2])) {
          opp = PartyPoints(partyTable[2]);
        } else if (ValidSeat(opponents[0])) {
          opp = PartyPoints(opponents[0]);
        } else {
          bool trumpLed = false;
          // Looks through the leads of the finished tricks only, since the current trick is added
          // from its own lead below. The mask keeps the leader index between 0 and 3.
          for (int i = 0; i + 1 < trickNumber && i < kMaxTricks; ++i) {
            const Card c = static_cast<Card>(history[i].cards[history[i].leader & 3]);
            trumpLed = trumpLed || (c != 0 && IsTrump(c));
          }
          const Card lead = LeadCardOf(*this);
          trumpLed = trumpLed || (lead != 0 && IsTrump(lead));
          // With the parties unknown, the points of all other seats stand in for the opponents'
          // points. A seat that is not leading adds 22 as long as no trump has been led.
          opp = other + (seat != leader && !trumpLed ? 22 : 0);
        }
        if (t < 8 || opp > 57) return false;
        // The integer division raises the demand by one for each full 22 points: 40 points need v
        // of 5, and 57 points need 6.
        return v >= opp / 22 + 4 ? yes(3) : false;
      }
      // A Kontra seat values its trumps lower the more the opponents have, the points of the
      // current trick included. Nine trumps against 61 points count as seven, which then need six
      // Herz Zehnen and Damen together instead of none.
      if (!re && ValidSeat(opponents[0])) {
        const int against = PartyPoints(opponents[0]) + TrickPoints(false);
        if (against >= 61) t -= 2;
        else if (against > 40) t -= 1;
      }
      if (t > 8 || (t == 8 && f.hz + f.D > 2)) return yes(3);
      if (t < 6) return false;
      return f.hz + f.D >= 6 ? yes(3) : false;
    }
    case 2: {
      if (!AiSwitch(seat, 15)) return AnswerPartnerTell(seat, answer, 1);
      if (pa == -1) {
        if (f.st <= 2.5f || f.T > 7) {
          // In this branch a hand without a Herz Zehn must make up for it with seven Damen, five
          // of the high ones or a strength of at most 2.0. With a Herz Zehn, six Damen and Zehnen
          // together are enough.
          if (f.hz == 0) {
            if (f.st >= 3.5f && f.st < 1000.0f) return false;
            if (f.D < 7 && f.st > 2.0f && f.hpk < 5) return false;
          } else if (f.D + f.hz < 6 && f.st > 1.5f && (f.st > 2.5f || f.T < 11)) {
            return false;
          }
          return yes(3);
        }
        return f.st > 3.5f && f.s < 96 ? false : yes(3);
      }
      if (f.st <= 2.5f || f.T > 7) {
        if (f.hz == 0 && f.D < 5) {
          if (f.T > 8 || f.hpk > 2) return yes(3);
          return f.T == 8 && f.hz + f.D >= 3 ? yes(3) : false;
        }
        if (f.hz == 0) return yes(1);
        // Here the seat holds a Herz Zehn. One Zehn with three Damen makes four and gives answer
        // 2, with two Damen it gives 3, and from five cards on the answer comes at once.
        if (f.D + f.hz < 5) return yes(f.D + f.hz > 3 ? 2 : 3);
        return yes(1);
      }
      if (f.st <= 3.5f || (f.T > 6 && f.A > 2)) return yes(2);
      if (f.st <= 4.0f || f.s > 75 || (herzTenRule_ && f.hz > 0 && f.T > 6) || f.T > 7) return yes(3);
      if (f.T < 6) return false;
      return f.hz + f.D >= 6 ? yes(3) : false;
    }
    case 4: {
      if (!AiSwitch(seat, 34)) return fallback();
      // The first Re seat does not answer its own side in the usual way: it agrees to the last
      // moment if its announcement had weight 2 and refuses otherwise.
      if (seat == partyTable[0]) return firstEarly ? yes(3) : false;
      if (firstEarly) {
        if (f.hz > 0) return yes(f.T > 3 ? 1 : 2);
        return yes(f.T < 6 ? 3 : 2);
      }
      if (f.st > 3.5f && f.s < 76 && (f.hz == 0 || f.T < 7)) return false;
      return yes(3);
    }
    case 5: {
      if (!AiSwitch(seat, 31)) return fallback();
      if (seat == partyTable[0]) return firstEarly ? yes(3) : false;
      if (firstEarly) {
        if (f.T > 5) return yes(1);
        if (PositionMask(*this, seat, kPosDame) > 15 || f.D > 2) return yes(2);
        if (f.D == 0 && f.A < 2) return false;
        return yes(3);
      }
      if (f.st > 3.5f && f.s < 76 && f.T < 7) return false;
      return yes(3);
    }
    case 8: {
      // The tell counts as understood only when word 25 is set and at least one of the words 26 to
      // 28 has reached 3. Otherwise the general tells decide.
      const bool learned = AiWord(seat, 25) != 0 &&
                           (AiWord(seat, 26) >= 3 || AiWord(seat, 27) >= 3 || AiWord(seat, 28) >= 3);
      if (!learned) return fallback();
      if (pa != kAnnRe) return AnswerPartnerTell(seat, answer, 1);
      if (f.st <= 2.5f || f.T >= 8) return yes(1);
      if (f.st <= 3.5f || (f.T > 6 && f.A > 1)) return yes(2);
      // Refuses only when every figure is weak at once. With the Herz Zehn rule on, a Herz Zehn
      // and six trumps are enough to avoid the refusal.
      if (f.st > 4.0f && f.s < 66 && f.T < 7 && (!herzTenRule_ || f.hz == 0 || f.T < 6)) return false;
      return yes(3);
    }
    case 9: {
      if (pa != kAnnRe) return false;
      if (!AiSwitch(seat, 23)) return fallback();
      if (!re) return false;
      if (decidingSeat != leader && WinnerSoFar(*this) == seat && !HasNotPlayedYet(seat)) return yes(2);
      const Card lead = LeadCardOf(*this);
      if (HasNotPlayedYet(seat) && lead != 0) {
        // CanBeatCard and TrickWinningCard take no seat, so this seat is made the deciding one for
        // them. The change ends with this block.
        AsDecider as(*this, seat);
        const Card w = TrickWinningCard();
        if (w != 0) {
          const int e = EffectiveSuit(lead);
          const SeatRecord& r = seats[seat];
          // The seat is void in the led plain suit, no trump has been played over it so far, and
          // the seat has a trump left, so it can ruff.
          if (EffectiveSuit(w) == e && r.counts[e] == 0 && r.counts[kTrumpSuit] > 0) return yes(2);
          // The other favourable case: the partner sits directly before this seat, the seat can
          // follow and beat the winning card, and no trump still out is higher than its best one.
          const Card top = HighestOfSuit(*this, seat, kTrumpSuit);
          if (ValidSeat(partners[0]) && PreviousSeat(seat) == partners[0] && r.counts[e] > 0 && CanBeatCard(w) &&
              top != 0 && CountHigherCardsOut(seat, top) == 0)
            return yes(2);
        }
      }
      // Relies on the real decidingSeat being back in place; inside the block above this
      // comparison would hold for every seat.
      if (f.T >= 7 && seat == decidingSeat) return yes(1);
      if (f.T < 6) return false;
      return yes(3);
    }
    case 10: return AiSwitch(seat, 21) ? AnswerPartnerTell(seat, answer, 2) : fallback();
    case 11: {
      int own, w;
      FindAnnouncement(seat, &own, &w);
      // A seat with exactly one Herz Zehn that has not announced yet answers at once. The first Re
      // seat is left out.
      if (AiSwitch(seat, 17) && seat != partyTable[0] && own == -1 && f.hz == 1) return yes(1);
      return AnswerPartnerTell(seat, answer, 4);
    }
    case 12: {
      if (!AiSwitch(seat, 17) || seat == partyTable[2] || seat == announce.tellSeat) return false;
      int own, w;
      FindAnnouncement(seat, &own, &w);
      if (own == -1 && f.hz == 1 && TrumpsHeld(*this, seat) > 2) return yes(1);
      return AnswerPartnerTell(seat, answer, 1);
    }
    default: return false;
  }
}

// Says whether an answer from AnswerPartnerTell is due now. 1 is due at once and 3 at the last
// moment; any other value, including the 0 of a refusal, is never due.
bool DecisionBrain::AnswerMoment(int seat, int kind, int answer) {
  if (!ValidSeat(seat)) return false;
  auto atLastMoment = [&] {
    bool last = false;
    if (!AnnouncementPossibleNow(seat, kind, &last)) return false;
    if (last) return true;
    // The announcement is possible but can still wait, so it is marked as pending and refused for
    // now. A later call then finds the last moment.
    announce.pending[seat] = 1;
    return false;
  };
  switch (answer) {
    case 1: return true;
    case 3: return atLastMoment();
    // Favourable for 2 is the turn of the party's first seat before it plays. A Re seat may also
    // speak when it is on turn itself as fourth in the trick. If neither holds, answer 2 behaves
    // like answer 3.
    case 2: {
      if (!AnnouncementPossibleNow(seat, kind)) return false;
      if (OwnParty(seat) == 0) {
        const int first = partyTable[2];
        if (ValidSeat(first) && first != seat && first == decidingSeat && HasNotPlayedYet(first)) return true;
      } else {
        const int first = partyTable[0];
        if (ValidSeat(first) && first != seat) {
          if (first == decidingSeat && HasNotPlayedYet(first)) return true;
          if (seat == decidingSeat && TrickPosition(seat) == 4) return true;
        }
      }
      return atLastMoment();
    }
    default: return false;
  }
}

// ---- promises and raising step by step ----

void DecisionBrain::AnnounceFurther(int seat, bool flag) {
  // Works out how far the party can go and either announces at once or stores the kind as a
  // promise in planned. w stays -1 when the hand does not allow a promise, and an earlier promise
  // then stays as it is.
  int next = -1;
  if (!ValidSeat(seat) || !NextPossibleAnnouncement(seat, &next)) return;
  const int opp = KontraSidePoints();
  int w = -1;
  int total = 0;
  EvaluateHand(seats[seat], Game().trumpSuit, Game().kind, seat, true);
  // With surplus plain cards only level 3 is possible, and only for exactly one such card while
  // the Kontra side has under 30 points. Levels 4 and 5 need a surplus of 0.
  const int n = PlainCardSurplus(seat, &total);
  if (n != 0) {
    if (n == 1 && opp < 30) w = 3;
  } else {
    const int deckTrumps = SuitSizeInDeck(kTrumpSuit, Game().trumpSuit, Game().kind);
    const int held = TrumpsHeld(*this, seat);
    const int out = deckTrumps - PlayedTrumpCount() - held;
    bool weak = false;
    // With more than eight trumps still out, one good trump is not enough. Given 26 trumps in the
    // deck, 4 played and 9 held, 13 are out, and the second highest trump may have at most three
    // higher ones against it. The hand is read from its end, where the highest trumps lie.
    if (out > 8) {
      Card second = 0;
      int seen = 0;
      for (int i = kHandPlaces - 1; i >= 0; --i) {
        const Card c = seats[seat].hand[i];
        if (c != 0 && IsTrump(c) && ++seen == 2) {
          second = c;
          break;
        }
      }
      weak = held < 2 || (second != 0 && CountHigherCardsOut(seat, second) > 3);
    }
    if (!weak) {
      // As long as the first two Kontra seats have no trick, 5 is promised, or 4 when flag is set
      // and total is at least 1. After a trick is lost, 4 needs them at 29 points or fewer.
      if (!WonATrick(*this, partyTable[2]) && !WonATrick(*this, partyTable[3])) w = total < 1 || !flag ? 5 : 4;
      else if (opp <= 29) w = 4;
    }
  }
  if (w < 0) return;
  int kind = -1;
  ChooseAnnouncementKind(&kind, next, w);
  if (kind < 0) return;
  bool last = false;
  if (!AnnouncementPossibleNow(seat, kind, &last)) return;
  // At the last moment the kind must be said now. Before that it is only stored, and
  // DecideReWithOptions keeps the promise when its last moment comes.
  if (last) AnnounceWithParty(seat, kind);
  else announce.planned[seat] = static_cast<int16_t>(kind);
}

// Adds up the seats in places 2 to 4 of the party table. Unknown places add nothing, so 0 can also
// mean that no Kontra seat is known yet; RaiseLevel then counts the opponents list instead.
int DecisionBrain::KontraSidePoints() const {
  int opp = 0;
  for (int i = 2; i <= 4; ++i)
    if (ValidSeat(partyTable[i])) opp += pointsTaken[partyTable[i]];
  return opp;
}

// Returns the level the hand allows together with the partner's trumps, or -1. It needs at least 2
// for o and 1 for p from CountTrumpStrength.
int DecisionBrain::RaiseWithPartnerLead(int seat, int h) {
  const int partner = partners[0];
  if (!ValidSeat(seat) || !ValidSeat(partner)) return -1;
  int o = 0, p = 0;
  CountTrumpStrength(seat, partner, &o, &p);
  if (o <= 1 || p <= 0) return -1;
  int st, lt, th, lo;
  CountTrumpTricks(seat, &st, &lt, &th, &lo);
  const int opp = KontraSidePoints();
  int cards = 0;
  for (Card c : seats[seat].hand) cards += c != 0;
  const int trumps = TrumpsHeld(*this, seat);
  // The hand is all trumps. From h 3 on, with the Kontra side under 30 points, it goes for 5 while
  // that side has no trick and for 4 after one; in all other cases it gives 3.
  if (trumps == cards && lo <= o + p) {
    if (h > 2 && opp < 30) return !WonATrick(*this, partyTable[2]) && !WonATrick(*this, partyTable[3]) ? 5 : 4;
    return 3;
  }
  const Card lead = LeadCardOf(*this);
  // The partner has led a plain As and the seat has a single card that is not a trump. Fewer than
  // four cards of that suit may have been played, and the two Kontra seats must have under 17
  // points together: 10 and 6 pass, 10 and 7 do not.
  if (leader == partner && lead != 0 && !IsTrump(lead) && Position(lead) == kPosAs && trumps == cards - 1 &&
      PlayedCountOfPlainSuit(RawSuit(lead)) < 4 && (lo <= o + p || (lo <= o + p + 1 && lo <= lt))) {
    int twoOpp = 0;
    for (int i = 2; i <= 3; ++i)
      if (ValidSeat(partyTable[i])) twoOpp += pointsTaken[partyTable[i]];
    if (h < 3 && twoOpp < 17) return 3;
  }
  return -1;
}

// Returns the level to aim for, 3 to 5, or -1, where h is the party's present level. It is no mere
// query: through AnnounceFurther it can announce or store a promise, and some paths clear an
// existing one.
int DecisionBrain::RaiseLevel(int seat, int h) {
  if (!ValidSeat(seat)) return -1;
  const int pa = PartnerAnnouncement(seat);
  if (DeciderAtLeastProLongTerm()) {
    RefreshPartyKnowledge(seat);
    int own, weight;
    FindAnnouncement(seat, &own, &weight);
    // Only a seat that has announced itself may make or change promises here.
    if (own != -1) {
      const int partner = partners[0];
      const bool partnerLeads = ValidSeat(partner) && partner == leader;
      const bool partnerRe = ValidSeat(partner) && (partyTable[0] == partner || partyTable[1] == partner);
      if (partnerLeads && pa != -1) {
        int o = 0, p = 0;
        CountTrumpStrength(seat, partner, &o, &p);
        int st, lt, th, lo;
        CountTrumpTricks(seat, &st, &lt, &th, &lo);
        // The seat's own o outweighs p. If lo is covered by both together it promises right away;
        // otherwise it needs a partner announcement above 2, and an o of 1 then withdraws the
        // promise.
        if (p < o) {
          if (lo <= o + p) {
            AnnounceFurther(seat, false);
          } else if (pa > 2) {
            if (o == 1) announce.planned[seat] = -1;
            else AnnounceFurther(seat, th <= lo);
          }
        } else if (pa == 3) {
          if (o >= 2 || (o == 1 && Held(*this, seat, kKreuzDame) == 0)) AnnounceFurther(seat, true);
          else if (o == 1) announce.planned[seat] = -1;
        }
        if (announce.planned[seat] != -1) return announce.planned[seat];
      } else if (partnerLeads || (partnerRe && seat == leader)) {
        const int r = RaiseWithPartnerLead(seat, h);
        if (r != -1) return r;
        if (announce.planned[seat] != -1) return announce.planned[seat];
      }
    }
  }
  const float e = AnnouncementStrengthEstimate(seat, true);
  if (e > 3.0f) return -1;
  int opp = KontraSidePoints();
  bool known = true;
  // No Kontra seat is known yet, so the opponents list is counted afresh. The parties pass as
  // known with two valid opponents, in a solo only if the third place is filled too.
  if (partyTable[2] == -1) {
    opp = 0;
    int n = 0;
    for (int i = 0; i < 3; ++i) {
      if (ValidSeat(opponents[i])) {
        opp += pointsTaken[opponents[i]];
        ++n;
      }
    }
    known = n >= 2 && !(IsSoloGame() && opponents[2] == -1);
  }
  if (known && pa != -1) {
    // Giving up at this level also drops the stored promise, so that it is not announced later on
    // its own.
    auto clear = [&] {
      announce.planned[seat] = -1;
      return -1;
    };
    if (h == 2) {
      if (opp > 44) return -1;
      const float ef = e;
      // The partner's tell sets how strong the hand must be. Tell 2 has a second chance: with ef
      // 1.8, 9 points against and trick 8 of 12, five cards are left, and four trumps among them
      // leave one other card, which is allowed.
      switch (announce.keine90Tell) {
        case 0: return ef <= 0.2f && opp < 25 ? 3 : -1;
        case 1: return opp < 30 || ef <= 0.2f ? 3 : -1;
        case 2: {
          if (ef <= 1.5f && opp < 30) return 3;
          const int tricksLeft = CardsPerHand() - trickNumber + 1;
          return opp <= 9 && ef < 2.1f && tricksLeft - TrumpsHeld(*this, seat) <= 1 ? 3 : -1;
        }
        case 3: return ef <= 0.5f && opp < 30 ? 3 : -1;
        default: return clear();
      }
    }
    if (h == 3) {
      const int t = announce.keine90Tell;
      if (opp < 30 && (e <= 0.2f || (t != 1 && t != 2 && HochzeitTrick() == 0))) return 4;
      return clear();
    }
    if (h == 4) {
      if (e < 0.1f && !WonATrick(*this, partyTable[2]) && !WonATrick(*this, partyTable[3])) return 5;
      return clear();
    }
    return clear();
  }
  // With unknown parties or a silent partner the result is at most 3. The caller ignores it unless
  // that is above the present level.
  return e <= 0.5f && opp < 25 ? 3 : -1;
}

// ---- the two routines ----

bool DecisionBrain::DecideReWithOptions(int seat, int* kind, int* tA, int* tB) {
  *kind = -1;
  *tA = *tB = 0;
  // Works in a fixed order: a stored promise, then the answer to a Re already said, then raising
  // from keine 90 upwards, then the first Re. On true, kind is the announcement to make, with the
  // convention code in tA or the answer in tB. Some paths leave kind set and still return false,
  // so callers must go by the return value.
  int next = -1;
  if (!ValidSeat(seat) || !NextPossibleAnnouncement(seat, &next)) return false;
  auto wish = [&](int w) { ChooseAnnouncementKind(kind, next, w); };
  // For a seat the computer does not play, the first Re below is returned as advice even when its
  // moment has not come.
  const bool suggestion = computerSeat[seat] == 0;

  // A promise made with a convention lead is kept at its last moment.
  if (announce.planned[seat] != -1) {
    int k = -1;
    ChooseAnnouncementKind(&k, next, announce.planned[seat]);
    if (k != -1 && IsLastMomentFor(seat, k)) {
      announce.planned[seat] = -1;
      int16_t mates[2];
      PartnersOf(mates, seat);
      // The partner's promise is dropped together with the seat's own, since the party needs to
      // keep it only once.
      if (ValidSeat(mates[0])) announce.planned[mates[0]] = -1;
      *kind = k;
      return true;
    }
  }

  SeatFigures f;
  f.T = TrumpsHeldAndPlayed(*this, seat);
  f.hz = Held(*this, seat, kHerzTen);
  f.D = HeldOfPosition(*this, seat, kPosDame);
  f.A = HeldOfPosition(*this, seat, kPosAs);
  f.B = HeldOfPosition(*this, seat, kPosBube);
  f.hpk = DamenOfHerzPikKreuz(*this, seat);
  const int pa = PartnerAnnouncement(seat);
  const int h = HighestPartyAnnouncement(true);

  if (h == kAnnRe) {
    int16_t mates[2];
    PartnersOf(mates, seat);
    if (ValidSeat(mates[0]) && seats[mates[0]].seatKind < 11) {
      int pk, pw;
      FindAnnouncement(mates[0], &pk, &pw);
      if (pk == kAnnRe && pw == 2) {
        EvaluateHand(seats[seat], Game().trumpSuit, Game().kind, seat, true);
        // Each sure full trick counts 10, so five give 50 and pass the limit of 45, while four
        // give 40 and need more than four trumps beside them.
        const int ePoints = 10 * SumSuitEvaluations(seats[seat].evaluations).sureFullTricks;
        if (f.T > 4 || ePoints > 45) {
          wish(kAnnKeine90);
          return *kind != -1;
        }
        return false;
      }
    }
    // The tell decides whether to answer and how; AnswerMoment then checks whether that moment is
    // now. Both must agree.
    if (!AnswerPartnerTell(seat, tB, announce.reSideTell) || !AnswerMoment(seat, kAnnKeine90, *tB)) return false;
    wish(kAnnKeine90);
    if (*kind == -1) return false;
    return pa != -1 || IsLastMomentFor(seat, *kind);
  }
  if (h >= kAnnKeine90 && h <= kAnnKeine30) {
    int r = RaiseLevel(seat, h);
    // After an exchanged poverty only the highest result counts, and it is cut to 3, so the party
    // raises at most to that level.
    if (PovertyExchanged()) r = r == 5 ? 3 : -1;
    if (r < 3 || r > 5) return false;
    if (r == h + 1) wish(r);
    else if (r > h + 1) wish(h + 1);
    else return false;
    return *kind != -1 && IsLastMomentFor(seat, *kind);
  }
  if (h != -1) return false;

  // Nothing said by the Re side yet.
  f.st = AnnouncementStrengthOf(seat);
  f.s = ExpectedPartyPoints(seat);
  if (PovertyExchanged()) {
    if (f.T < 11) return false;
    if (!(f.D > 6 || (f.D > 5 && f.hz > 0) || (f.D > 4 && f.hz == 2))) return false;
    if (!IsConventionMomentNow(seat, 1) && !suggestion) return false;
    *tA = 1;
    wish(kAnnRe);
    return *kind != -1;
  }

  // The convention leads and the tests by trumps of the weaker hands.
  auto conventionLeads = [&]() -> int {  // 1 yes, 0 no, -1 go on
    auto ledInGame = [&](auto matches) {
      // Tests the leads of the finished tricks first and then the current one, whichever seat led
      // them.
      for (int i = 0; i + 1 < trickNumber && i < kMaxTricks; ++i)
        if (matches(static_cast<Card>(history[i].cards[history[i].leader & 3]))) return true;
      return matches(LeadCardOf(*this));
    };
    const Card pikDame = MakeCard(kPik, kPosDame);
    const bool damenLead = AiSwitch(seat, 31) && ledInGame([&](Card c) { return c == pikDame || c == kKreuzDame; });
    const bool herzTenLead =
        !damenLead && AiSwitch(seat, 34) && HochzeitTrick() == 0 && ledInGame([](Card c) { return c == kHerzTen; });
    if (damenLead || herzTenLead) {
      // After such a lead more than 65 expected points or more than six trumps are enough for Re.
      // If it can still wait, the seat is marked as pending and the other tests for weaker hands
      // are skipped.
      if (f.s > 65 || f.T > 6) wish(kAnnRe);
      if (*kind == -1) return 0;
      bool last = false;
      if (!AnnouncementPossibleNow(seat, *kind, &last)) return 0;
      if (last) {
        *tA = 1;
        return 1;
      }
      announce.pending[seat] = 1;
      return 0;
    }
    return -1;
  };
  auto codeOneTest = [&] {
    if (!IsConventionMomentNow(seat, 1) && !suggestion) return false;
    *tA = 1;
    wish(kAnnRe);
    return *kind != -1;
  };
  auto weakerHand = [&]() -> bool {
    const int c = conventionLeads();
    if (c >= 0) return c == 1;
    // The base is eight trumps, or seven when the game has fewer than ten cards a hand. A Herz
    // Zehn counts in hz1 only while the Herz Zehn rule is on.
    const int lim = CardsPerHand() < 10 ? 7 : 8;
    const int hz1 = herzTenRule_ ? f.hz : 0;
    const int T = f.T;
    if ((T == lim && f.s > 25) || T > lim) {
      auto twoStep = [&] {
        // With a base of eight, eleven trumps, or ten with a Herz Zehn or three Damen, may speak
        // at the seat's own turn. Other hands, and those that miss that turn, wait for the last
        // moment.
        if ((T > lim + 2 || (T == lim + 2 && (hz1 > 0 || f.D > 2))) && (IsConventionMomentNow(seat, 2) || suggestion)) {
          *tA = 2;
          wish(kAnnRe);
          return *kind != -1;
        }
        return codeOneTest();
      };
      if (T == lim) {
        if (hz1 == 0 && f.D < 4) return false;
        // A bare minimum of trumps with one Herz Zehn and at most one Dame speaks only as fourth
        // in the trick, when the first Re seat is winning it and the hand has two Asse of Herz,
        // Pik and Kreuz.
        if (hz1 == 1 && f.D <= 1) {
          const int first = partyTable[0];
          const int asse = Held(*this, seat, MakeCard(kHerz, kPosAs)) + Held(*this, seat, MakeCard(kPik, kPosAs)) +
                           Held(*this, seat, MakeCard(kKreuz, kPosAs));
          if (!ValidSeat(first) || TrickPosition(seat) != 4 || WinnerSoFar(*this) != first || asse < 2) return false;
          return codeOneTest();
        }
        return twoStep();
      }
      if (T == lim + 1 && hz1 == 0 && f.D < 3 && PositionMask(*this, seat, kPosDame) < 80) return false;
      return twoStep();
    }
    const int P = PartyPoints(seat);
    // Few trumps and few points: the party has under 56 points, and either under 35 or a forecast
    // below 66. Below eight trumps only one hand passes, with seven trumps, both Herz Zehnen, two
    // Damen and a side As.
    if ((f.s < 66 || P < 35) && P < 56) {
      if (T < 8) {
        const bool sideAs = Held(*this, seat, kKaroAs) + Held(*this, seat, MakeCard(kPik, kPosAs)) +
                                Held(*this, seat, MakeCard(kKreuz, kPosAs)) > 0;
        if (T == 7 && hz1 == 2 && f.s >= 60 && f.D >= 2 && sideAs) return codeOneTest();
        return false;
      }
      if (f.D + hz1 < 6 && f.hpk + hz1 < 5) return false;
      return codeOneTest();
    }
    if (hz1 >= 1 && (IsConventionMomentNow(seat, 1) || suggestion)) {
      *tA = 1;
      wish(kAnnRe);
      return *kind != -1;
    }
    if (P < 61) return false;
    return codeOneTest();
  };

  if (f.s < 75) {
    if (f.st <= 3.5f) {
      // If the moment of this code has not come or has passed, the hand still goes through
      // weakerHand, which can announce it by trumps.
      const int code = ConventionCodeAfterPoverty(seat, f.st, false);
      if (IsConventionMomentNow(seat, code) || suggestion) {
        *tA = code;
        wish(kAnnRe);
        announce.pending[seat] = 1;
        return *kind != -1;
      }
    }
    return weakerHand();
  }
  if (f.st <= 3.5f) {
    const int code = ConventionCodeAfterPoverty(seat, f.st, false);
    if (IsConventionMomentNow(seat, code) || suggestion) {
      *tA = code;
      wish(kAnnRe);
      return *kind != -1;
    }
    return weakerHand();
  }
  // A strong hand by its points whose strength estimate is weak.
  if (f.s < 80 && f.T < 7 && f.D + f.hz < 2) return false;
  const int asseHPK = (Held(*this, seat, MakeCard(kHerz, kPosAs)) > 0) + (Held(*this, seat, MakeCard(kPik, kPosAs)) > 0) +
                      (Held(*this, seat, MakeCard(kKreuz, kPosAs)) > 0);
  if (f.T == 6 && f.D + f.hz < 4 && asseHPK < 2) return false;
  // Seven trumps need two high trumps unless the forecast reaches 85. If Kontra has been said,
  // they need four Damen and Zehnen together, or three of them with three Buben.
  if (f.T == 7) {
    if (f.s < 85 && f.hpk + f.hz < 2) return false;
    if (HighestPartyAnnouncement(false) != -1 && (f.D + f.hz < 3 || (f.D + f.hz == 3 && f.B < 3))) return false;
  }
  wish(kAnnRe);
  bool last = false;
  if (*kind == -1 || !AnnouncementPossibleNow(seat, *kind, &last)) return false;
  const Card lead = LeadCardOf(*this);
  // The one case that need not wait: a trump lead in the first trick, a Herz Zehn in hand with
  // none played, four high trumps and exactly one As each of Pik and Kreuz.
  if (trickNumber == 1 && f.hz > 0 && lead != 0 && IsTrump(lead) && Played(*this, kHerzTen) == 0 && f.hpk + f.hz > 3 &&
      Held(*this, seat, MakeCard(kPik, kPosAs)) == 1 && Held(*this, seat, MakeCard(kKreuz, kPosAs)) == 1 &&
      (IsConventionMomentNow(seat, 2) || suggestion)) {
    *tA = 2;
    return true;
  }
  *tA = 1;
  if (last) {
    announce.pending[seat] = 1;
    return true;
  }
  return suggestion;
}

// Follows the same order as the Re decision but without stored promises: the answer to a Kontra
// already said, raising by expected points, the answer to a silent request, and last the first
// Kontra from the hand's own strength.
bool DecisionBrain::DecideKontraWithOptions(int seat, int* kind, int* tA, int* tB) {
  *kind = -1;
  *tA = *tB = 0;
  int next = -1;
  if (!ValidSeat(seat) || !NextPossibleAnnouncement(seat, &next)) return false;
  auto wish = [&](int w) { ChooseAnnouncementKind(kind, next, w); };
  const bool suggestion = computerSeat[seat] == 0;
  const int T = TrumpsHeldAndPlayed(*this, seat);
  const int hz = Held(*this, seat, kHerzTen);
  const int D = HeldOfPosition(*this, seat, kPosDame);
  const int pa = PartnerAnnouncement(seat);
  const int h = HighestPartyAnnouncement(false);

  if (h == kAnnKontra) {
    int16_t mates[2];
    PartnersOf(mates, seat);
    if (ValidSeat(mates[0]) && seats[mates[0]].seatKind < 11) {
      int pk, pw;
      FindAnnouncement(mates[0], &pk, &pw);
      if (pk == kAnnKontra && pw == 2) {
        EvaluateHand(seats[seat], Game().trumpSuit, Game().kind, seat, true);
        const int ePoints = 10 * SumSuitEvaluations(seats[seat].evaluations).sureFullTricks;
        if (T > 4 || ePoints > 45) {
          wish(kAnnKeine90);
          return *kind != -1;
        }
        return false;
      }
    }
    if (!AnswerPartnerTell(seat, tB, announce.kontraSideTell) || !AnswerMoment(seat, kAnnKeine90, *tB)) return false;
    wish(kAnnKeine90);
    if (*kind == -1) return false;
    return pa != -1 || IsLastMomentFor(seat, *kind);
  }
  if (h >= kAnnKeine90) {
    int st, lt, th, lo;
    CountTrumpTricks(seat, &st, &lt, &th, &lo);
    const int s = ExpectedPartyPoints(seat);
    // The forecast must exceed the normal 110 by a margin that depends on the game. With
    // OtherSideBidDown the limit is 130, so a forecast of 125 gives up here.
    const int m = (Game().kind & 0x8000) ? 25 : OtherSideBidDown(seat) ? 20 : 0;
    if (s < m + 110) return false;
    wish(s >= 171 ? kAnnKeine30 : s >= 141 ? kAnnKeine60 : kAnnKeine90);
    // Keine 90 needs lt at half of lo, rounded up, and th at most one below lo: with lo 5, lt must
    // be 3 and th 4. The higher kinds need lt above lo.
    if (*kind == kAnnKeine90 && lt >= (lo + 1) / 2 && th >= lo - 1) return AnnounceAtLastMoment(seat, kind, false);
    if ((*kind == kAnnKeine60 || *kind == kAnnKeine30) && lo < lt) return AnnounceAtLastMoment(seat, kind, false);
    *kind = -1;
    return false;
  }
  if (h != -1) return false;

  // Answering a person partner's silent Kontra request.
  const int tellSeat = announce.tellSeat;
  if (ValidSeat(tellSeat) && tellSeat != seat) {
    bool answers = false;
    if (announce.kontraSideTell == 3 && AiSwitch(seat, 19)) {
      const Card lead = LeadCardOf(*this);
      if (HasNotPlayedYet(seat) && lead != 0) {
        AsDecider as(*this, seat);
        const Card w = TrickWinningCard();
        const int e = EffectiveSuit(lead);
        const SeatRecord& r = seats[seat];
        if (w != 0 && CanBeatCard(w)) {
          if (r.counts[e] == 0) {
            answers = r.counts[kTrumpSuit] > 0;
          } else {
            const Card top = HighestOfSuit(*this, seat, e);
            if (top != 0 && CountHigherCardsOut(seat, top) == 0) {
              // When the second Herz Zehn wins, even the best trump can still be beaten, so only
              // the last seat of the trick counts on it.
              if (SecondHerzTenWins() && e == kTrumpSuit) {
                answers = NextSeat(seat) == leader;
              } else {
                answers = PreviousSeat(seat) == decidingSeat ||
                          (r.counts[e] > 1 && (top == kHerzTen || Held(*this, seat, top) == 2));
              }
            }
          }
        }
      } else if (!HasNotPlayedYet(seat)) {
        // After its own card the seat answers only if that card is winning the trick so far.
        answers = WinnerSoFar(*this) == seat;
      }
    } else if (announce.kontraSideTell == 12) {
      answers = hz > 0;
    }
    if (answers) {
      wish(kAnnKontra);
      if (*kind == -1) return false;
      *tA = announce.kontraSideTell;
      *tB = 4;
      return true;
    }
  }

  const bool leaderPlayed = ValidSeat(leader) && trickCards[leader] != 0;
  // Before the lead every seat may decide; once the leader's card lies, only the seat on turn.
  if (seat != decidingSeat && leaderPlayed) return false;
  const int asse = HeldOfPosition(*this, seat, kPosAs);
  // Seven trumps are the least, and exactly seven also need five Asse.
  if (T < 7 || (T == 7 && asse < 5)) return false;
  const int s = ExpectedPartyPoints(seat);
  bool strong = false;
  bool atOnce = false;
  const bool leads = seat == leader;
  if (s >= 85) {
    strong = D + hz >= 3;
  } else {
    // Unlike D, q leaves out the Kreuz Damen.
    const int q = Held(*this, seat, MakeCard(kHerz, kPosDame)) + Held(*this, seat, MakeCard(kPik, kPosDame)) + hz;
    int n = -1, a = -1;
    CountSideSuits(seat, &n, &a);
    const Card lead = LeadCardOf(*this);
    const bool voidAfterLead = !leads && lead != 0 && seats[seat].counts[EffectiveSuit(lead)] == 0;
    const int reSaid = HighestPartyAnnouncement(true);
    auto reSideCheck = [&](int minDamen) {
      // Once the other side has said Re or keine 90, a hand counted as strong stays so only if the
      // first Re seat's side has at most 39 points and the hand has a Herz Zehn and the required
      // Damen.
      if (strong && (reSaid == kAnnRe || reSaid == kAnnKeine90) &&
          (PartyPoints(partyTable[0]) > 39 || hz == 0 || D < minDamen))
        strong = false;
    };
    if (T == 7 || T == 8) {
      // When the seat leads or is void in the led suit, the number of suits with an As sets the
      // demand. Otherwise the number of side suits does, in the branches below.
      if (leads || voidAfterLead) {
        switch (a) {
          case 0: strong = n < 2 ? hz > 0 && D > 1 : n == 2 && hz > 0 && q > 2; break;
          case 1: strong = n < 2 ? hz > 0 && D > 1 : hz > 0 && D > 3; break;
          case 2: strong = hz == 2 || D >= 4 || (hz > 0 && D > 1); break;
          case 3: strong = hz == 2 || D >= 3 || (hz > 0 && D > 0); break;
          default: break;
        }
      } else if (n == 1) {
        strong = hz == 2 || D >= 3 || (hz > 0 && D > 0);
      } else if (n == 2) {
        strong = T == 7 ? (hz == 2 && D > 3) || (hz > 0 && D > 4) : (hz == 2 && D > 1) || (hz > 0 && D > 2);
      } else if (n == 3 && T == 8) {
        strong = (hz == 2 && q > 4) || (hz > 0 && D > 3);
      }
      reSideCheck(T == 7 ? 5 : 4);
    } else if (T == 9) {
      if (n < 2) {
        strong = q >= 4 || (q == 3 && (hz > 0 || (leads && s >= 50)));
      } else {
        strong = (leads && a > 0 && D + hz > 1) || (hz > 0 && q > 2) || D + hz > 4;
        if (!strong && !leads) {
          // k counts the side suits the seat holds or has played from. Two such suits need four
          // Damen and Zehnen together; five already passed above.
          int k = 0;
          for (int i = 0; i < 4; ++i)
            if (i != Game().trumpSuit && (PlainHeld(*this, seat, i) > 0 || playedCounts[seat][i] > 0)) ++k;
          strong = D + hz >= k + 2;
        }
      }
      reSideCheck(4);
    } else if (T == 10) {
      if (n > 1) strong = (!leads || a < 1) && (hz < 1 || D < 1) ? D >= 4 : true;
      else strong = announcementCount == 0 ? q >= 2 : q >= 4;
    } else {
      strong = true;
      atOnce = true;
    }
  }
  if (!strong) return false;
  wish(kAnnKontra);
  bool last = false;
  if (*kind == -1 || !AnnouncementPossibleNow(seat, *kind, &last)) {
    *kind = -1;
    return false;
  }
  *tA = KontraWaitCode(seat, 1);
  // Announces at the last moment, with eleven or more trumps, or when KontraWaitCode gave a code
  // of its own. In all other cases the seat waits, and only advice for a seat the computer does
  // not play returns true.
  if (last || atOnce || *tA != 1) {
    announce.pending[seat] = 0;
    return true;
  }
  return suggestion;
}

}  // namespace brain
