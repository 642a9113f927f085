// What the computer players learn from a person's announcements and leads:
// whether the person follows the announcement conventions (a level word per
// convention, stepped up or down after each observation) and the tells that
// follow once a level shows the convention is kept.
#include <algorithm>
#include <cmath>

#include "brain/announce_support.h"

namespace brain {

using namespace announce;

namespace {
// Halves round away from zero, so 22.5 becomes 23.
int Round(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

// Adds to the points already won an estimate of what the hand will still bring: high trumps, ruffs
// in void suits and Asse that should run. decidingSeat is changed for a moment and put back, so
// the method cannot be const.
int DecisionBrain::ExpectedPartyPoints(int seat) {
  if (!ValidSeat(seat)) return 0;
  int v = PartyPoints(seat);
  // The hand's counts, taken in one pass: the copies of each card, the
  // trumps and each plain suit's cards (the hand does not change here).
  uint8_t held[33] = {};
  int trumpsHeld = 0;
  int plainHeld[4] = {};
  for (Card h : seats[seat].hand) {
    if (h == 0) continue;
    if (h <= 32) ++held[h];
    if (IsTrump(h)) ++trumpsHeld;
    else if (RawSuit(h) < 4) ++plainHeld[RawSuit(h)];
  }
  auto heldOf = [&held](Card c) -> int { return c <= 32 ? held[c] : 0; };
  // With fewer than six trumps held and played, the hand adds nothing to the points already won.
  if (trumpsHeld + playedCounts[seat][kTrumpSuit] < 6) return v;
  const int trump = Game().trumpSuit;
  int a10 = 0, aA = 0, aK = 0;
  if (trump >= 0 && trump <= 3) {
    // Counts the trump cards worth carrying home by ruffing. The Herz ten is left out because it
    // is valued on its own below.
    for (Card c : seats[seat].hand) {
      if (!c || RawSuit(c) != trump || c == kHerzTen) continue;
      a10 += Position(c) == kPosTen;
      aA += Position(c) == kPosAs;
      aK += Position(c) == kPosKoenig;
    }
  }
  bool wins = seat == leader;
  const Card lead = LeadCardOf(*this);
  // The previous seat has played and this one has not, so it is this seat's turn and the trick can
  // be judged.
  if (!wins && lead && trickCards[PreviousSeat(seat)] != 0 && trickCards[seat] == 0) {
    // The card helpers called below take no seat and work from decidingSeat. It must be restored
    // on the way out, or the real decision would go on with the wrong hand.
    const int16_t saved = decidingSeat;
    decidingSeat = static_cast<int16_t>(seat);
    const int e = EffectiveSuit(lead);
    const Card w = TrickWinningCard();
    if (e == kTrumpSuit) {
      wins = trumpsHeld > 0 && CanBeatCard(w) && HoldsTopCardOfSuit(kTrumpSuit);
    } else if (e != kHerz && w && EffectiveSuit(w) == e) {
      int inTrick = 0;
      for (int s = 0; s < SeatCount(); ++s) inTrick += trickCards[s] != 0 && EffectiveSuit(trickCards[s]) == e;
      // Cards of the current trick are taken off the played count, so this holds only in the
      // suit's first round. A seat void in the suit but with a trump is taken to win; otherwise it
      // needs the suit's top card.
      if (PlayedCountOfPlainSuit(e) - inTrick <= 0 && CanBeatCard(w))
        wins = plainHeld[e] > 0 || trumpsHeld == 0 ? HoldsTopCardOfSuit(e) : true;
    }
    decidingSeat = saved;
  }
  const int hz = heldOf(kHerzTen);
  for (int i = 0; i < 4; ++i) {
    if (i == trump) {
      const int k = heldOf(kKreuzDame), p = heldOf(MakeCard(kPik, kPosDame));
      if (!herzTenRule_) {
        // Without the Herz ten rule one Kreuz Dame alone brings 17, and one with a Pik Dame brings
        // 12 + 18 = 30.
        v += k == 0 || p == 0 ? 17 * k + 8 * p : 12 * k + 18 * p;
      } else {
        v += 25 * hz;
        // The Herz tens have already brought 25 each, so the Damen count for less beside them. One
        // Herz ten and one Kreuz Dame give 25 + 12 = 37.
        if (k == 0 || p == 0) v += hz == 0 ? 17 * k : 12 * k;
        else v += hz == 0 ? 22 : 17;
      }
      continue;
    }
    const int n = plainHeld[i];
    const int m = PlayedCountOfPlainSuit(i);
    if (n == 0) {
      // The trump is taken before the played count is looked at, so each void suit uses one up and
      // an earlier suit gets the more valuable card.
      const int x = PopHighestCardValue(&aA, &a10, &aK);
      const int base = i == kHerz ? x + 15 : x + 20;
      // A ruff is worth less once the suit has been played. A ten in a suit other than Herz gives
      // 30 * 0.9 = 27 in an untouched suit and 23 after one card.
      if (m == 0) v += Round(base * 0.9f);
      else if (m == 1) v += Round(base * 0.75f);
      else if ((m == 3 || m == 4) && i != kHerz) v += Round((x + 20) * 0.5f);
      continue;
    }
    const Card as = MakeCard(i, kPosAs);
    const int asHeld = heldOf(as);
    // An As is expected to run only early in its suit, and only if no other hand can hold its twin
    // or the seat is about to win the trick.
    if (m < 2 && asHeld > 0 && (Played(*this, as) + asHeld == 2 || wins)) {
      // The outstanding count is also taken from the view of decidingSeat, so the seat is lent to
      // it once more.
      const int16_t saved = decidingSeat;
      decidingSeat = static_cast<int16_t>(seat);
      const int out = OutstandingCountOfSuit(i);
      decidingSeat = saved;
      // No card of the suit left in other hands: the As runs like a third.
      const float f = 3.0f / static_cast<float>(out > 0 ? out : 1);
      // With 15 points of the suit in hand and 6 cards outstanding this is 15 * 0.5 + 11 = 18.5,
      // rounded to 19. Two cards of a suit other than Herz then add 75 percent of that, 14.
      const int q = Round(static_cast<float>(PointsOfSuitInHand(i, seat)) * f + 11);
      // Both tables are indexed by the cards held in the suit. Longer holdings than the tables
      // cover add nothing, as somebody is likely to be void.
      static constexpr float kHerzShare[4] = {0, 0.66f, 0.5f, 0.25f};
      static constexpr float kShare[6] = {0, 0.9f, 0.75f, 0.66f, 0.5f, 0.25f};
      float add = 0;
      if (i == kHerz) add = n <= 3 ? q * kHerzShare[n] : 0;
      else add = n <= 5 ? q * kShare[n] : 0;
      v += Round(add);
    }
  }
  // Some styles judge themselves lower. Integer division drops the fraction: 70 becomes 66 for
  // style 2 and 63 for styles 3 and 4.
  const int style = Style(seats[seat].seatKind);
  if (style == 2) v = v * 95 / 100;
  else if (style == 3 || style == 4) v = v * 90 / 100;
  return v;
}

// Either measure is enough. The strength is the stored word, so StoreAnnouncementStrengths must
// have run for this hand, while the points are worked out anew.
bool DecisionBrain::StrongFor(int seat, int points, float strength) {
  return ExpectedPartyPoints(seat) >= points || AnnouncementStrengthOf(seat) <= strength;
}

// Watches an announcement made in the first trick before the leader has played, by a seat that
// does not lead. Persons are read, and so are computer seats below class 11.
void DecisionBrain::AnnouncementReaction(int seat, int kind) {
  if (!ValidSeat(seat) || (!IsPersonSeat(seat) && seats[seat].seatKind >= 11)) return;
  if (kind != kAnnKontra && kind != kAnnRe) return;
  if (!AiSwitchOn(seat, 21) || trickNumber != 1 || seat == leader || !ValidSeat(leader) || trickCards[leader] != 0)
    return;
  const int hz = Held(*this, seat, kHerzTen);
  // The convention counts as kept with both Herz tens, or with one when the seat plays second.
  // Otherwise the level steps down.
  StepLevel(seat, 22, hz == 2 || (hz == 1 && TrickPosition(seat) == 2));
  if (AiWord(seat, 22) > 2) RecordPersonTell(seat, 10);
}

// Sends each card played to the learner for the kind of game. The kind is compared as a whole
// word, so a game with further bits set teaches nothing here.
void DecisionBrain::AfterCardPlayed(int seat) {
  if (!ValidSeat(seat)) return;
  const uint32_t kind = Game().kind;
  if (kind == kKindNormal) {
    LearnFromAnnouncements(seat);
    // Beyond the announcements, only leads in the first two tricks are read.
    if ((trickNumber != 1 && trickNumber != 2) || seat != leader) return;
    const Card led = static_cast<Card>(trickCards[seat]);
    int latest, weight;
    FindAnnouncement(seat, &latest, &weight);
    if (AiSwitchOn(seat, 31) && OwnParty(seat) == 1 && (led == MakeCard(kPik, kPosDame) || led == kKreuzDame)) {
      // Leading a black Dame as Re should show that no other hand has a Herz ten. The level is
      // stepped either way, but the tell also needs Re as the seat's latest announcement.
      StepLevel(seat, 32, Played(*this, kHerzTen) + Held(*this, seat, kHerzTen) == 2);
      if (AiWord(seat, 32) > 2 && latest == kAnnRe) RecordPersonTell(seat, 5);
    }
    if (AiSwitchOn(seat, 34) && led == kHerzTen) {
      StepLevel(seat, 35, OwnParty(seat) == 1);
      if (AiWord(seat, 35) >= 3 && latest == kAnnRe) RecordPersonTell(seat, 4);
    }
    return;
  }
  if (kind == 128) {
    LearnFleischloserDiscards(seat);
    return;
  }
  // Once the Hochzeit has its trick on record, the ordinary announcement conventions apply; until
  // then its own are read.
  if (kind == kKindHochzeit) {
    if (HochzeitTrick() != 0) LearnFromAnnouncements(seat);
    else LearnHochzeitConventions(seat);
  }
}

// Reads leads and discards while the Hochzeit is unsettled. Each step here goes up: a card that
// does not fit a convention leaves the level alone.
void DecisionBrain::LearnHochzeitConventions(int seat) {
  const int declarer = partyTable[0];
  const Card lead = LeadCardOf(*this);
  const Card own = static_cast<Card>(trickCards[seat]);
  if (!lead || !own) return;
  const bool herzTenAccounted = Played(*this, kHerzTen) + Held(*this, seat, kHerzTen) == 2;
  const Card pikDame = MakeCard(kPik, kPosDame), herzDame = MakeCard(kHerz, kPosDame);
  // Trick numbers start at 1 and the history at 0, so the previous trick lies at trickNumber - 2.
  // In the first trick there is none, and the pointer stays null.
  const TrickRecord* before = trickNumber >= 2 && trickNumber - 2 < kMaxTricks ? &history[trickNumber - 2] : nullptr;
  const Card karoTen = MakeCard(kKaro, kPosTen);
  const bool karoLead = lead == karoTen || lead == kKaroAs;
  if (AiSwitchOn(seat, 37) && seat == leader) {
    if (karoLead && seat != declarer && herzTenAccounted) StepLevel(seat, 38, true);
    // The declarer put a Karo ten or As on another seat's lead and now leads trump: read as an
    // answer to that seat.
    if (seat == declarer && trickNumber >= 2 && IsTrump(lead) && before != nullptr && before->leader != seat) {
      const Card answered = static_cast<Card>(before->cards[seat]);
      if (answered == karoTen || answered == kKaroAs) StepLevel(seat, 39, true);
    }
  }
  if (AiSwitchOn(seat, 40) && seat == leader) {
    if (lead == pikDame && herzTenAccounted) StepLevel(seat, 41, true);
    if (lead == herzDame && herzTenAccounted && Played(*this, pikDame) + Held(*this, seat, pikDame) == 2)
      StepLevel(seat, 41, true);
  }
  // The seat discards on the declarer's plain lead. The card has already left the hand, so a count
  // of zero means it was the last of its suit.
  if (AiSwitchOn(seat, 42) && seat != leader && leader == declarer && TrumpsHeldAndPlayed(*this, seat) > 7 &&
      !IsTrump(lead) && !IsTrump(own) && RawSuit(own) != RawSuit(lead) && PlainHeld(*this, seat, RawSuit(own)) == 0)
    StepLevel(seat, 43, true);
  if (AiSwitchOn(seat, 44) && trickNumber >= 2 && seat == declarer && seat == leader && IsTrump(lead) &&
      before != nullptr && before->leader == seat && before->cards[seat] == kHerzTen &&
      TrumpsHeldAndPlayed(*this, seat) > 7)
    StepLevel(seat, 45, true);
}

// Works in two phases kept in word 11. Words 2 to 5 hold a signal for each suit, words 6 to 9 its
// certainty and word 10 a count of lower repeats, all carried from one card to the next.
void DecisionBrain::LearnFleischloserDiscards(int seat) {
  // The seat indexes the played counts below; an invalid one has no words.
  if (!ValidSeat(seat) || !AiSwitchOn(seat, 0)) return;
  const Card lead = LeadCardOf(*this);
  const Card own = static_cast<Card>(trickCards[seat]);
  if (!lead || !own) return;
  const int soloistSeat = partyTable[0];
  if (seat == leader) {
    // Only early leads count, up to trick 5 with 12 cards a hand.
    if (seat != soloistSeat && trickNumber <= CardsPerHand() / 3 + 1) {
      // The suit lengths as they were before the lead.
      int length[4];
      for (int i = 0; i < 4; ++i) length[i] = PlainHeld(*this, seat, i) + (i == RawSuit(own) ? 1 : 0);
      const int longest = *std::max_element(length, length + 4);
      // A suit that ties for the longest counts as the longest.
      StepLevel(seat, 12, length[RawSuit(own)] == longest);
    }
    return;
  }
  if (leader != soloistSeat || RawSuit(own) == RawSuit(lead)) return;
  const int f = RawSuit(own);
  // The latest earlier trick the soloist led: a repeat when the seat
  // discarded in the same suit then.
  Card then = 0;
  bool repeat = false;
  // Stops at the most recent trick the soloist led, whatever it shows, so a matching discard
  // further back is not a repeat.
  for (int t = trickNumber - 2; t >= 0; --t) {
    if (t >= kMaxTricks || history[t].leader != soloistSeat) continue;
    const Card c = static_cast<Card>(history[t].cards[seat]);
    const Card led = static_cast<Card>(history[t].cards[soloistSeat]);
    repeat = c != 0 && led != 0 && RawSuit(c) != RawSuit(led) && RawSuit(c) == f;
    if (repeat) then = c;
    break;
  }
  auto signal = [&](int suit) { return AiWord(seat, 2 + suit); };
  auto certainty = [&](int suit) { return AiWord(seat, 6 + suit); };
  auto set = [&](int suit, int sig, int cert) {
    SetAiWord(seat, 2 + suit, sig);
    SetAiWord(seat, 6 + suit, cert);
  };
  const bool lowerNow = repeat && own < then;
  if (AiWord(seat, 11) == 0) {
    // A signal set by an earlier discard becomes firm here. The first discard of a suit gives
    // signal 1 with certainty 50, and the next one raises that to 100.
    for (int i = 0; i < 4; ++i)
      if (signal(i) == 1) SetAiWord(seat, 6 + i, 100);
    if (!repeat) {
      if (certainty(f) == 0) set(f, signal(f) + 1, 50);
      else if (certainty(f) == 100) SetAiWord(seat, 11, 1);
      return;
    }
    SetAiWord(seat, 11, 1);
    if (lowerNow) {
      int signalled = 0;
      for (int i = 0; i < 4; ++i) signalled += signal(i) != 0;
      // A lower second discard takes back the suit's signal. If exactly two suits are signalled,
      // those not signalled gain one, leaving out this suit and the one led.
      if (signalled == 2) {
        for (int i = 0; i < 4; ++i)
          if (i != f && i != RawSuit(lead) && signal(i) == 0) set(i, 1, 100);
      } else {
        SetAiWord(seat, 10, AiWord(seat, 10) + 1);
      }
    }
    set(f, 0, 0);
    // The signals so far against the seat's own holding of Asse.
    for (int i = 0; i < 4; ++i) {
      const int asse = Held(*this, seat, MakeCard(i, kPosAs));
      const int seen = PlainHeld(*this, seat, i) + playedCounts[seat][i];
      // The reading fails on a signal without an As, or on a single As left unsignalled although
      // more than two cards of the suit were held or played. One such suit is enough to step the
      // level down.
      if ((asse == 0 && signal(i) != 0) || (asse == 1 && signal(i) == 0 && seen > 2)) {
        StepLevel(seat, 1, false);
        return;
      }
    }
    StepLevel(seat, 1, true);
    return;
  }
  bool anySignal = false;
  for (int i = 0; i < 4; ++i) anySignal = anySignal || signal(i) != 0;
  // In the second phase a discard is read only while nothing has been signalled or counted, or if
  // its suit stands at 200, the mark of a lower repeat.
  if (!((!anySignal && AiWord(seat, 10) == 0) || certainty(f) == 200)) return;
  if (!repeat) {
    if (certainty(f) == 200) SetAiWord(seat, 6 + f, 100);
    return;
  }
  if (!lowerNow) return;
  set(f, 1, 200);
  SetAiWord(seat, 10, AiWord(seat, 10) + 1);
  // The second lower repeat signals each suit in which the seat is not known to be void. The count
  // starts again, so two more are needed for another round.
  if (AiWord(seat, 10) >= 2) {
    for (int i = 0; i < 4; ++i)
      if ((knowledge[seat].voidBits & (1 << i)) == 0) set(i, 1, 100);
    SetAiWord(seat, 10, 0);
  }
  StepLevel(seat, 1, true);
}

// Looks for the person's own announcement in this trick and takes one of three paths: made without
// hesitation, made after one, or not found. The last is for Re seats only and can also step down a
// partner who did not answer.
void DecisionBrain::LearnFromAnnouncements(int seat) {
  if (!IsPersonSeat(seat) || announcementCount == 0) return;
  // At most 12 entries are read, however high the count runs.
  const int count = announcementCount < 12 ? announcementCount : 12;
  const bool re = OwnParty(seat) == 1;
  const Card lead = LeadCardOf(*this);
  const bool trumpLed = lead && IsTrump(lead);
  // After a Hochzeit settled in trick 2, the first trick of play is trick 3.
  const bool firstTrickOfPlay = trickNumber - HochzeitTrick() == 1;
  const AnnouncementEntry* mine = nullptr;
  for (int i = 0; i < count; ++i) {
    const AnnouncementEntry& e = announcements[i];
    // Accepts kinds up to Re said by this seat in this trick. If several fit, the latest entry
    // stands.
    if (e.words[1] == seat && e.words[4] == trickNumber && e.words[0] <= kAnnRe && e.words[2] == 1) mine = &e;
  }
  // The seat winning the trick so far, and whether it stops the reading:
  // a winner without trump while the seat could follow shows nothing.
  auto winnerShowsNothing = [&](int* w) {
    *w = CurrentTrickWinner(seat);
    // An invalid winner stops the reading as well.
    return !ValidSeat(*w) || (!IsTrump(static_cast<Card>(trickCards[*w])) && lead &&
                              PlainHeld(*this, seat, EffectiveSuit(lead)) > 0);
  };
  // The partner reading of the waiting conventions: the seat that took
  // over the trick (w, or the next seat holding the led suit's As) learns
  // whether it answers such a signal.
  auto readPartner = [&](int w, int level, bool side, auto strong, int p, bool ownForTrump) {
    const Card wc = static_cast<Card>(trickCards[w]);
    // A trump winner settles the reading at once, on its own side only. ownForTrump sends the
    // result to the announcing seat instead of the winner.
    if (IsTrump(wc)) {
      if (OwnParty(w) == (side ? 1 : 0)) StepLevel(ownForTrump ? seat : w, level, strong(w) && w == p);
      return;
    }
    // A plain winner below the As may still be overtaken, so it is read only when the seat played
    // last.
    if (Position(wc) != kPosAs && TrickPosition(seat) != 4) return;
    if (OwnParty(w) == (side ? 1 : 0)) {
      StepLevel(w, level, strong(w) && w == p);
      return;
    }
    // The winner belongs to the other side, so the next seat with the As of the led suit is tried.
    // The seat after that counts only if it holds both Asse and the announcer played second.
    const int n = NextSeat(seat);
    const Card as = MakeCard(EffectiveSuit(lead), kPosAs);
    if (Held(*this, n, as) > 0) {
      if (OwnParty(n) == (side ? 1 : 0)) StepLevel(n, level, strong(n) && n == p);
      return;
    }
    const int after = NextSeat(n);
    if (TrickPosition(seat) == 2 && Held(*this, after, as) == 2 && OwnParty(after) == (side ? 1 : 0))
      StepLevel(after, level, strong(after) && after == p);
  };
  const bool partnerSaid = PartnerAnnouncement(seat) != -1;
  if (mine != nullptr && !announce.hesitationSeen) {
    // Masking the two low bits accepts the values 4 to 7 alike.
    if (AiSwitchOn(seat, 15) && firstTrickOfPlay && (mine->words[3] & ~3) == 4) {
      StepLevel(seat, 16, StrongFor(seat, 75, 3.5f));
      if (AiWord(seat, 16) > 2) RecordPersonTell(seat, 2);
    }
    if (!re || seat == leader) return;
    // A Re announcement with the own card that shows no waiting: the
    // waiting conventions the code names are not kept.
    const int code = AnnouncementConventionCode(seat, AnnouncementStrengthOf(seat), false);
    if (AiSwitchOn(seat, 23) && code == 9) StepLevel(seat, 24, false);
    // Only one of the three levels is stepped: 28 in the second trick whatever was led, else 27
    // for a trump lead and 26 for a plain one.
    if (AiSwitchOn(seat, 25) && code == 8) StepLevel(seat, trickNumber == 2 ? 28 : trumpLed ? 27 : 26, false);
    return;
  }
  // From here on an announcement found was preceded by a hesitation, as the branch above returns
  // for the others.
  if (mine != nullptr && !re) {
    if (!AiSwitchOn(seat, 19) || seat == leader || !lead || trumpLed) return;
    int w;
    if (winnerShowsNothing(&w)) return;
    StepLevel(seat, 20, StrongFor(seat, 60, 4.0f));
    if (AiWord(seat, 20) > 2) RecordPersonTell(seat, 3);
    // Without a partner's announcement p is -1, which matches no seat, so the partner reading can
    // then only step down.
    const int p = partnerSaid ? partyTable[2] : -1;
    readPartner(w, 20, false, [&](int s) { return StrongFor(s, 60, 4.0f); }, p, false);
    return;
  }
  if (mine != nullptr && re) {
    if (!AiSwitchOn(seat, 23) || !firstTrickOfPlay || seat == leader || !lead || trumpLed) return;
    int w;
    if (winnerShowsNothing(&w)) return;
    StepLevel(seat, 24, StrongFor(seat, 80, 3.5f));
    if (AiWord(seat, 24) > 2) RecordPersonTell(seat, 9);
    if (!AiSwitchOn(w, 23)) return;
    const int p = partnerSaid ? partyTable[1] : -1;
    // Strength is not asked for on the Re side: the level rises exactly when the seat read is the
    // known partner.
    readPartner(w, 24, true, [](int) { return true; }, p, true);
    return;
  }
  if (!re || !AiSwitchOn(seat, 25)) return;
  bool reEntry = false, mineAtSecond = Game().kind == kKindHochzeit;
  for (int i = 0; i < count; ++i) {
    const AnnouncementEntry& e = announcements[i];
    reEntry = reEntry || e.words[0] == kAnnRe;
    // An own Re found here has a third word other than 1, since one with 1 would have set mine and
    // returned above. In a Hochzeit the flag is set from the start.
    if (e.words[0] == kAnnRe && e.words[1] == seat && e.words[4] == trickNumber && (e.words[3] & ~3) == 8)
      mineAtSecond = true;
  }
  const int level = trickNumber == 2 ? 28 : trumpLed ? 27 : 26;
  if (TrickPosition(seat) == 2 && firstTrickOfPlay && !announce.partnerHesitationSeen) {
    // A strong Re seat in second place that showed no hesitation has passed over the convention,
    // so its level goes down.
    if ((!reEntry || mineAtSecond) && StrongFor(seat, 75, 3.5f)) StepLevel(seat, trumpLed ? 27 : 26, false);
    return;
  }
  if (!mineAtSecond) return;
  StepLevel(seat, level, StrongFor(seat, 75, 3.5f));
  if (AiWord(seat, level) > 2) RecordPersonTell(seat, 8);
  // The partner who would have had to answer: unless another Re seat bid
  // keine 90, the first other Re seat that knows the convention and was
  // strong enough to answer has its level stepped down.
  for (int i = 0; i < count; ++i) {
    const AnnouncementEntry& e = announcements[i];
    if (e.words[0] == kAnnKeine90 && e.words[1] != seat && OwnParty(e.words[1]) == 1) return;
  }
  for (int s = 0; s < SeatCount(); ++s) {
    if (s == seat || OwnParty(s) != 1) continue;
    // The first other Re seat ends the search either way: if it does not know the convention or
    // was too weak, no later seat is blamed in its place.
    if (!AiSwitchOn(s, 25) || !StrongFor(s, 60, 4.0f)) return;
    StepLevel(s, level, false);
    return;
  }
}

}  // namespace brain
