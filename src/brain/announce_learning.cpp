// What the computer players learn from a person's announcements and leads:
// whether the person follows the announcement conventions (a level word per
// convention, stepped up or down after each observation) and the tells that
// follow once a level shows the convention is kept.
#include <cmath>

#include "brain/announce_support.h"

namespace brain {

using namespace announce;

namespace {
int Round(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

int DecisionBrain::ExpectedPartyPoints(int seat) {
  if (!ValidSeat(seat)) return 0;
  int v = PartyPoints(seat);
  if (TrumpsHeldAndPlayed(*this, seat) < 6) return v;
  const int trump = Game().trumpSuit;
  int a10 = 0, aA = 0, aK = 0;
  if (trump >= 0 && trump <= 3) {
    for (Card c : seats[seat].hand) {
      if (!c || RawSuit(c) != trump || c == kHerzTen) continue;
      a10 += Position(c) == kPosTen;
      aA += Position(c) == kPosAs;
      aK += Position(c) == kPosKoenig;
    }
  }
  bool wins = seat == leader;
  const Card lead = LeadCardOf(*this);
  if (!wins && lead && trickCards[PreviousSeat(seat)] != 0 && trickCards[seat] == 0) {
    const int16_t saved = decidingSeat;
    decidingSeat = static_cast<int16_t>(seat);
    const int e = EffectiveSuit(lead);
    const Card w = TrickWinningCard();
    if (e == kTrumpSuit) {
      wins = TrumpsHeld(*this, seat) > 0 && CanBeatCard(w) && HoldsTopCardOfSuit(kTrumpSuit);
    } else if (e != kHerz && w && EffectiveSuit(w) == e) {
      int inTrick = 0;
      for (int s = 0; s < SeatCount(); ++s) inTrick += trickCards[s] != 0 && EffectiveSuit(trickCards[s]) == e;
      if (PlayedCountOfPlainSuit(e) - inTrick <= 0 && CanBeatCard(w))
        wins = PlainHeld(*this, seat, e) > 0 || TrumpsHeld(*this, seat) == 0 ? HoldsTopCardOfSuit(e) : true;
    }
    decidingSeat = saved;
  }
  const int hz = Held(*this, seat, kHerzTen);
  for (int i = 0; i < 4; ++i) {
    if (i == trump) {
      const int k = Held(*this, seat, kKreuzDame), p = Held(*this, seat, MakeCard(kPik, kPosDame));
      if (!herzTenRule_) {
        v += k == 0 || p == 0 ? 17 * k + 8 * p : 12 * k + 18 * p;
      } else {
        v += 25 * hz;
        if (k == 0 || p == 0) v += hz == 0 ? 17 * k : 12 * k;
        else v += hz == 0 ? 22 : 17;
      }
      continue;
    }
    const int n = PlainHeld(*this, seat, i);
    const int m = PlayedCountOfPlainSuit(i);
    if (n == 0) {
      const int x = PopHighestCardValue(&aA, &a10, &aK);
      const int base = i == kHerz ? x + 15 : x + 20;
      if (m == 0) v += Round(base * 0.9f);
      else if (m == 1) v += Round(base * 0.75f);
      else if ((m == 3 || m == 4) && i != kHerz) v += Round((x + 20) * 0.5f);
      continue;
    }
    const Card as = MakeCard(i, kPosAs);
    const int asHeld = Held(*this, seat, as);
    if (m < 2 && asHeld > 0 && (Played(*this, as) + asHeld == 2 || wins)) {
      const int16_t saved = decidingSeat;
      decidingSeat = static_cast<int16_t>(seat);
      const int out = OutstandingCountOfSuit(i);
      decidingSeat = saved;
      // No card of the suit left in other hands: the As runs like a third.
      const float f = 3.0f / static_cast<float>(out > 0 ? out : 1);
      const int q = Round(static_cast<float>(PointsOfSuitInHand(i, seat)) * f + 11);
      static constexpr float kHerzShare[4] = {0, 0.66f, 0.5f, 0.25f};
      static constexpr float kShare[6] = {0, 0.9f, 0.75f, 0.66f, 0.5f, 0.25f};
      float add = 0;
      if (i == kHerz) add = n <= 3 ? q * kHerzShare[n] : 0;
      else add = n <= 5 ? q * kShare[n] : 0;
      v += Round(add);
    }
  }
  const int style = Style(seats[seat].seatKind);
  if (style == 2) v = v * 95 / 100;
  else if (style == 3 || style == 4) v = v * 90 / 100;
  return v;
}

bool DecisionBrain::StrongFor(int seat, int points, float strength) {
  return ExpectedPartyPoints(seat) >= points || AnnouncementStrengthOf(seat) <= strength;
}

void DecisionBrain::AnnouncementReaction(int seat, int kind) {
  if (!ValidSeat(seat) || (!IsPersonSeat(seat) && seats[seat].seatKind >= 11)) return;
  if (kind != kAnnKontra && kind != kAnnRe) return;
  if (!AiSwitchOn(seat, 21) || trickNumber != 1 || seat == leader || !ValidSeat(leader) || trickCards[leader] != 0)
    return;
  const int hz = Held(*this, seat, kHerzTen);
  StepLevel(seat, 22, hz == 2 || (hz == 1 && TrickPosition(seat) == 2));
  if (AiWord(seat, 22) > 2) RecordPersonTell(seat, 10);
}

void DecisionBrain::AfterCardPlayed(int seat) {
  if (!ValidSeat(seat)) return;
  const uint32_t kind = Game().kind;
  if (kind == kKindNormal) {
    LearnFromAnnouncements(seat);
    if ((trickNumber != 1 && trickNumber != 2) || seat != leader) return;
    const Card led = static_cast<Card>(trickCards[seat]);
    int latest, weight;
    FindAnnouncement(seat, &latest, &weight);
    if (AiSwitchOn(seat, 31) && OwnParty(seat) == 1 && (led == MakeCard(kPik, kPosDame) || led == kKreuzDame)) {
      StepLevel(seat, 32, Played(*this, kHerzTen) + Held(*this, seat, kHerzTen) == 2);
      if (AiWord(seat, 32) > 2 && latest == kAnnRe) RecordPersonTell(seat, 5);
    }
    if (AiSwitchOn(seat, 34) && led == kHerzTen) {
      StepLevel(seat, 35, OwnParty(seat) == 1);
      if (AiWord(seat, 35) >= 3 && latest == kAnnRe) RecordPersonTell(seat, 4);
    }
    return;
  }
  if (kind == kKindHochzeit && HochzeitTrick() != 0) LearnFromAnnouncements(seat);
}

void DecisionBrain::LearnFromAnnouncements(int seat) {
  if (!IsPersonSeat(seat) || announcementCount == 0) return;
  const int count = announcementCount < 12 ? announcementCount : 12;
  const bool re = OwnParty(seat) == 1;
  const Card lead = LeadCardOf(*this);
  const bool trumpLed = lead && IsTrump(lead);
  const bool firstTrickOfPlay = trickNumber - HochzeitTrick() == 1;
  const AnnouncementEntry* mine = nullptr;
  for (int i = 0; i < count; ++i) {
    const AnnouncementEntry& e = announcements[i];
    if (e.words[1] == seat && e.words[4] == trickNumber && e.words[0] <= kAnnRe && e.words[2] == 1) mine = &e;
  }
  // The seat winning the trick so far, and whether it stops the reading:
  // a winner without trump while the seat could follow shows nothing.
  auto winnerShowsNothing = [&](int* w) {
    *w = CurrentTrickWinner(seat);
    return !ValidSeat(*w) || (!IsTrump(static_cast<Card>(trickCards[*w])) && lead &&
                              PlainHeld(*this, seat, EffectiveSuit(lead)) > 0);
  };
  if (mine != nullptr && !announce.hesitationSeen) {
    if (AiSwitchOn(seat, 15) && firstTrickOfPlay && (mine->words[3] & ~3) == 4) {
      StepLevel(seat, 16, StrongFor(seat, 75, 3.5f));
      if (AiWord(seat, 16) > 2) RecordPersonTell(seat, 2);
    }
    return;
  }
  if (mine != nullptr && !re) {
    if (!AiSwitchOn(seat, 19) || seat == leader || !lead || trumpLed) return;
    int w;
    if (winnerShowsNothing(&w)) return;
    StepLevel(seat, 20, StrongFor(seat, 60, 4.0f));
    if (AiWord(seat, 20) > 2) RecordPersonTell(seat, 3);
    return;
  }
  if (mine != nullptr && re) {
    if (!AiSwitchOn(seat, 23) || !firstTrickOfPlay || seat == leader || !lead || trumpLed) return;
    int w;
    if (winnerShowsNothing(&w)) return;
    StepLevel(seat, 24, StrongFor(seat, 80, 3.5f));
    if (AiWord(seat, 24) > 2) RecordPersonTell(seat, 9);
    return;
  }
  if (!re || !AiSwitchOn(seat, 25)) return;
  bool reEntry = false, mineAtSecond = Game().kind == kKindHochzeit;
  for (int i = 0; i < count; ++i) {
    const AnnouncementEntry& e = announcements[i];
    reEntry = reEntry || e.words[0] == kAnnRe;
    if (e.words[0] == kAnnRe && e.words[1] == seat && e.words[4] == trickNumber && (e.words[3] & ~3) == 8)
      mineAtSecond = true;
  }
  const int level = trickNumber == 2 ? 28 : trumpLed ? 27 : 26;
  if (TrickPosition(seat) == 2 && firstTrickOfPlay && !announce.partnerHesitationSeen) {
    if ((!reEntry || mineAtSecond) && StrongFor(seat, 75, 3.5f)) StepLevel(seat, trumpLed ? 27 : 26, false);
    return;
  }
  if (!mineAtSecond) return;
  StepLevel(seat, level, StrongFor(seat, 75, 3.5f));
  if (AiWord(seat, level) > 2) RecordPersonTell(seat, 8);
}

}  // namespace brain
