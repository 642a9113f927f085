// The announcements of the four-seat games: the one table per deal, when a
// seat may announce what, making an announcement, and the tells that the
// timing of a person's announcements and hesitation reveal.
#include <cstring>

#include "brain/decision_brain.h"
#include "platform/core/byte_record.h"
#include "platform/core/rule_records.h"
#include "platform/core/ticks.h"

namespace brain {

namespace {

// The latest number of cards left (in 12-card terms) at which a kind may
// still be announced; -1 for a kind that does not exist.
int LatestMoment(int kind) {
  // These limits assume a deadline base of 1. MakeAnnouncement shifts them by the real base, so
  // with base 3 the limit for keine 90 moves from 10 cards to 10 - 3 + 1 = 8.
  switch (kind) {
    case kAnnKontra: case kAnnRe: return 11;
    case kAnnKeine90: return 10;
    case kAnnKeine60: return 9;
    case kAnnKeine30: return 8;
    case kAnnSchwarz: return 7;
    case kAnnSupra: case kAnnResupra: return 12;
    default: return -1;
  }
}

}  // namespace

// Steps a level by one within 0 to 5: 5 stays 5 going up and 0 stays 0 going down. A value above
// the range is not pulled back at once; 7 stays 7 on a step up and becomes 6 on a step down.
void StepCounter(int16_t* counter, bool up) {
  if (up && *counter < 5) ++*counter;
  else if (!up && *counter > 0) --*counter;
}

const char* AnnouncementText(int kind) {
  // The kind itself is the index, so this order must match the numbers that ReplyStillOpen and
  // NextAnnouncementFor compare with, from 2 for keine 90 to 5 for Schwarz.
  static const char* const kTexts[6] = {"Kontra", "Re", "keine 90", "keine 60", "keine 30", "Schwarz"};
  return kind >= 0 && kind < 6 ? kTexts[kind] : "";
}

// ---- AI parameter words ----

int DecisionBrain::AiWord(int seat, int n) const {
  // Word numbers 0 to 49 run across three arrays: 0 and 1 in optionWords12, 2 to 13 in
  // fourSeatWords, 14 to 49 in optionWords3to38. Word 17, for example, is optionWords3to38[3]. A
  // bad seat or number reads as 0.
  if (!ValidSeat(seat) || n < 0 || n > 49) return 0;
  const SeatRecord& r = seats[seat];
  if (n < 2) return r.optionWords12[n];
  if (n < 14) return r.fourSeatWords[n - 2];
  return r.optionWords3to38[n - 14];
}

// Must split the numbers exactly as AiWord does. The value is narrowed to 16 bits, and a bad seat
// or number is dropped without telling the caller.
void DecisionBrain::SetAiWord(int seat, int n, int value) {
  if (!ValidSeat(seat) || n < 0 || n > 49) return;
  SeatRecord& r = seats[seat];
  const int16_t v = static_cast<int16_t>(value);
  if (n < 2) r.optionWords12[n] = v;
  else if (n < 14) r.fourSeatWords[n - 2] = v;
  else r.optionWords3to38[n - 14] = v;
}

void DecisionBrain::StepLevel(int seat, int n, bool up) {
  int16_t level = static_cast<int16_t>(AiWord(seat, n));
  StepCounter(&level, up);
  SetAiWord(seat, n, level);
}

// ---- deadlines ----

int DecisionBrain::CardsLeftInHand(int seat, int places) const {
  if (!ValidSeat(seat)) return 0;
  if (places > kHandPlaces) places = kHandPlaces;
  int n = 0;
  for (int i = 0; i < places; ++i) n += seats[seat].hand[i] != 0;
  // Without nines a full hand has ten cards, so two are added to stay on the 12-card scale of the
  // deadlines: ten cards count as 12.
  if (WithoutNines() && IsDoubleDeck()) n += 2;
  return n;
}

// Searches finished tricks only. In trick 4, with tricks 1 and 2 won by partyTable[0] and trick 3
// by another seat, the result is 3. If the search finds none, the stored hochzeitWord is the
// answer; 0 means no Hochzeit or one not settled yet.
int DecisionBrain::HochzeitTrick() const {
  if (Game().kind != kKindHochzeit || hochzeitWord == 0) return 0;
  // The first trick that a seat other than the Hochzeit seat won.
  for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t)
    if (history[t].winner != partyTable[0]) return t + 1;
  return hochzeitWord;
}

// Gives the trick from which deadlines count. A larger base lets a seat announce with fewer cards:
// Re needs 11 cards with base 1 but 9 with base 3.
int DecisionBrain::DeadlineBase(bool* settling) const {
  if (settling) *settling = false;
  const int h = HochzeitTrick();
  if (h != 0) return h;
  if (Game().kind == kKindHochzeit && ValidSeat(leader)) {
    bool full = true;
    for (int s = 0; s < SeatCount(); ++s) full = full && trickCards[s] != 0;
    // The trick is complete while hochzeitWord is still 0, so its winner is worked out from the
    // table, up to the seat that played last. The flag tells callers that the parties are being
    // decided by this very trick.
    if (full && CurrentTrickWinner(PreviousSeat(leader)) != partyTable[0]) {
      if (settling) *settling = true;
      return trickNumber > 1 ? trickNumber : 1;
    }
  }
  return 1;
}

bool DecisionBrain::ReplyStillOpen(int seat, int n) const {
  // Comparing with 0 asks for the other side's highest announcement. A reply stays open one card
  // past the deadline of what it answers: keine 90 is due at 10 cards and can be answered at 9,
  // Schwarz is due at 7 and can be answered at 6.
  const int b = HighestPartyAnnouncement(OwnParty(seat) == 0);
  if (b == -1) return false;
  switch (n) {
    case 10: case 11: case 12: return true;
    case 9: return b >= 2;
    case 8: return b >= 3;
    case 7: return b >= 4;
    case 6: return b == 5;
    default: return false;
  }
}

// Tests the deadline alone; MayAnnounce decides whether the side may still say this kind. The
// last-moment flag can be set although the answer is false, so both have to be read together, as
// IsLastMomentFor does.
bool DecisionBrain::AnnouncementPossibleNow(int seat, int kind, bool* lastMoment) {
  if (lastMoment) *lastMoment = false;
  if (!ValidSeat(seat)) return false;
  const int left = CardsLeftInHand(seat, HandCapacity());
  bool settling = false;
  const int h = DeadlineBase(&settling);
  if (lastMoment && !settling && seat == decidingSeat && HasNotPlayedYet(seat)) {
    switch (kind) {
      // Kontra and Re use <= because an open reply can extend their limit to still fewer cards.
      // The other kinds have one exact last count: with base 1, keine 90 is at its last moment
      // with 10 cards.
      case kAnnKontra: case kAnnRe: *lastMoment = left <= 12 - h; break;
      case kAnnKeine90: *lastMoment = left == 11 - h; break;
      case kAnnKeine60: *lastMoment = left == 10 - h; break;
      case kAnnKeine30: *lastMoment = left == 9 - h; break;
      case kAnnSchwarz: *lastMoment = left == 8 - h; break;
      default: break;
    }
  }
  switch (kind) {
    case kAnnKontra: case kAnnRe: return left + h - 1 >= 11 || ReplyStillOpen(seat, left + h - 1);
    case kAnnKeine90: return left >= 11 - h;
    case kAnnKeine60: return left >= 10 - h;
    case kAnnKeine30: return left >= 9 - h;
    case kAnnSchwarz: return left >= 8 - h;
    default: return false;
  }
}

bool DecisionBrain::IsLastMomentFor(int seat, int kind) {
  bool last = false;
  return AnnouncementPossibleNow(seat, kind, &last) && last;
}

// A side has to say its own Re or Kontra first; until then no other kind passes. After that a kind
// must be higher than what the side has announced: once keine 90 (2) is made, it is refused a
// second time, while keine 30 (4) passes even without keine 60.
bool DecisionBrain::MayAnnounce(int side, int kind) const {
  const int own = side == 1 ? kAnnRe : kAnnKontra;
  auto onSide = [&](int seat) {
    if (seat < 0) return false;
    if (side == 1) return partyTable[0] == seat || partyTable[1] == seat;
    return partyTable[2] == seat || partyTable[3] == seat || partyTable[4] == seat;
  };
  const int count = announcementCount < 12 ? announcementCount : 12;
  bool said = false;
  for (int i = 0; i < count; ++i)
    said = said || (announcements[i].words[0] == own && onSide(announcements[i].words[1]));
  if (!said) return kind == own;
  for (int i = 0; i < count; ++i) {
    const int s = announcements[i].words[1];
    const bool sideSeat = side == 1 ? onSide(s) : (s >= 0 && partyTable[0] != s && partyTable[1] != s);
    if (sideSeat && announcements[i].words[0] >= kind) return false;
  }
  return true;
}

// Checks the seat, the side's earlier announcements and the kind, but not the deadline;
// AnnouncementPossibleNow answers that. A false return leaves the state unchanged. With 12 entries
// already in the list, the announcement still takes effect and returns true but is not recorded.
bool DecisionBrain::MakeAnnouncement(int seat, int kind) {
  if (!ValidSeat(seat)) return false;
  const int left = CardsLeftInHand(seat, 12);
  if (!MayAnnounce(OwnParty(seat), kind)) return false;
  const int g = LatestMoment(kind);
  if (g < 0) return false;
  // The party has to be assigned before DeadlineBase runs below, since that reads the party table.
  if (kind == kAnnKontra || kind == kAnnSupra) AssignParty(seat, false);
  else if (kind == kAnnRe || kind == kAnnResupra) AssignParty(seat, true);
  else AssignParty(seat, OwnParty(seat) == 1);

  const int h = DeadlineBase(nullptr);
  int lying = 0;
  for (int s = 0; s < SeatCount(); ++s) lying += trickCards[s] != 0;
  // The position is a multiple of 4, which leaves the two low bits of words[3] for the moment, 1
  // (last moment) or 2. With two cards lying at the last moment the word is 12 + 1 = 13.
  const int position = lying >= 4 ? 32 : 4 * (lying + 1);
  const int moment = left <= g - h + 1 && seat == decidingSeat ? 1 : 2;
  if (announcementCount < 12) {
    AnnouncementEntry& e = announcements[announcementCount++];
    e.words[0] = static_cast<int16_t>(kind);
    e.words[1] = static_cast<int16_t>(seat);
    // Is 1 when the seat has not yet played to the current trick: in trick 1 it holds 12 cards
    // before its card, not 11, and 11 afterwards. ReSideFollowUpTell relies on this.
    e.words[2] = static_cast<int16_t>(left != 12 - trickNumber ? 1 : 0);
    e.words[3] = static_cast<int16_t>(moment + position);
    e.words[4] = trickNumber;
  }
  // Starts the clock that AnnouncementTiming measures hesitation from, and ties it to this seat.
  announceClockStart = platform::TickCount();
  announceClockSeat = static_cast<int16_t>(seat);

  if (!UsesAnnouncementOptions(seat)) {
    if (kind == kAnnKontra) announce.kontraSideTell = static_cast<int16_t>(moment == 1 ? 1 : 2);
    if (kind == kAnnRe) announce.reSideTell = static_cast<int16_t>(moment == 1 ? 1 : 2);
  }
  AnnouncementReaction(seat, kind);
  if (IsPersonSeat(seat)) {
    if (kind == kAnnRe && moment == 1) announce.reSideTell = 1;
    else if (kind == kAnnKontra && moment == 1) announce.kontraSideTell = 1;
    else if ((kind == kAnnKontra || kind == kAnnRe) && AiWord(seat, 14) != 0 && moment == 2) announce.reSideTell = 2;
    if (kind == kAnnKeine90 && seat != decidingSeat && OwnParty(seat) == 1) {
      if (moment == 1) announce.keine90Tell = 3;
      else announce.keine90Tell = static_cast<int16_t>(partyTable[0] == seat || partyTable[0] == decidingSeat ? 1 : 2);
    }
  }
  return true;
}

// Brings the seat's cards to the 12-card scale with the deadline base added, then asks
// NextAnnouncementFor or takes the kept answer. In a Hochzeit whose parties are still open it
// returns false.
bool DecisionBrain::NextPossibleAnnouncement(int seat, int* kind) {
  *kind = -1;
  if (!ValidSeat(seat)) return false;
  int n = CardsLeftInHand(seat, 12);
  bool re = OwnParty(seat) == 1;
  if (Game().kind == kKindHochzeit) {
    const int h = HochzeitTrick();
    if (h != 0) {
      n += h - 1;
    } else {
      bool settling = false;
      DeadlineBase(&settling);
      if (!settling) return false;
      n += trickNumber - 1;
      // The seat winning this trick joins the Re side, though the party table may not show it yet.
      if (CurrentTrickWinner(PreviousSeat(leader)) == seat) re = true;
    }
  }
  // Outside six to ten cards, and before anybody announced, the answer
  // costs less than the comparison with the kept one.
  const int count = announcementCount < 12 ? announcementCount : 12;
  if (n < 6 || n > 10 || count <= 0) return NextAnnouncementFor(seat, n, re, kind);
  // The kept answer holds only while all its inputs are equal. Anything further that
  // NextAnnouncementFor comes to depend on must join this comparison and the storing below, or an
  // outdated answer comes back.
  NextAnnouncementMemo& m = nextAnnouncementMemo_[seat];
  const bool ownParty = OwnParty(seat) == 1;
  if (m.valid && m.cardsLeft == n && m.re == re && m.ownParty == ownParty && m.count == announcementCount &&
      std::memcmp(m.partyTable, partyTable, sizeof m.partyTable) == 0 &&
      std::memcmp(m.list, announcements, count * sizeof(AnnouncementEntry)) == 0) {
    *kind = m.kind;
    return m.answer;
  }
  const bool answer = NextAnnouncementFor(seat, n, re, kind);
  m.valid = true;
  m.answer = answer;
  m.kind = static_cast<int8_t>(*kind);
  m.cardsLeft = static_cast<int8_t>(n);
  m.re = re;
  m.ownParty = ownParty;
  m.count = announcementCount;
  std::memcpy(m.partyTable, partyTable, sizeof m.partyTable);
  std::memcpy(m.list, announcements, count * sizeof(AnnouncementEntry));
  return answer;
}

// The deadlines' part of the next possible announcement, for a seat with `n`
// cards left (in 12-card terms) on the side `re`: what it reads besides
// these are the seat's own side, the party table and the announcements.
bool DecisionBrain::NextAnnouncementFor(int seat, int n, bool re, int* kind) const {
  *kind = -1;
  // The card count picks the kind, and the side's earlier announcements decide whether it is open:
  // at 9 cards keine 60 needs keine 90 or higher. Announcements already made are not filtered out;
  // MayAnnounce does that. On a false return the kind may still hold a value, so read it only
  // after true.
  const int own = re ? kAnnRe : kAnnKontra;
  auto reply = [&] {
    if (!ReplyStillOpen(seat, n)) return false;
    *kind = OwnParty(seat) == 1 ? kAnnRe : kAnnKontra;
    return true;
  };
  // The side's highest announcement only decides between seven and ten
  // cards; it is read there alone (most questions come later in the game).
  auto highest = [&] { return HighestPartyAnnouncement(re); };
  switch (n) {
    case 11: case 12: *kind = own; return true;
    case 10: {
      *kind = kAnnKeine90;
      const int b = highest();
      if (b >= 2 || b == own) return true;
      return reply();
    }
    case 9:
      *kind = kAnnKeine60;
      if (highest() >= 2) return true;
      return reply();
    case 8:
      *kind = kAnnKeine30;
      if (highest() >= 3) return true;
      return reply();
    case 7:
      *kind = kAnnSchwarz;
      if (highest() >= 4) return true;
      return reply();
    case 6:
      *kind = -1;
      return reply();
    default: *kind = -1; return false;
  }
}

// The seat's newest entry decides: if it belongs to an earlier trick, the result is -1.
int DecisionBrain::AnnouncementThisTrick(int seat) const {
  const int count = announcementCount < 12 ? announcementCount : 12;
  for (int i = count - 1; i >= 0; --i)
    if (announcements[i].words[1] == seat) return announcements[i].words[4] == trickNumber ? announcements[i].words[0] : -1;
  return -1;
}

void DecisionBrain::RecordPersonTell(int seat, int value) {
  if (!IsPersonSeat(seat)) return;
  if (OwnParty(seat) == 1) {
    announce.reSideTell = static_cast<int16_t>(value);
    return;
  }
  // Only values with a low bit set name the seat: 3 stores it, while 12 has both low bits clear
  // and leaves the former seat in place.
  if ((value & 3) != 0) announce.tellSeat = announce.tellSeatFirst = static_cast<int16_t>(seat);
  announce.kontraSideTell = static_cast<int16_t>(value);
}

// ---- thinking-time tells ----

void DecisionBrain::ReSideFollowUpTell(int seat) {
  // Refines a tell of 2 into 9 or 8 and leaves other values alone. It stays 2 if neither condition
  // below holds.
  if (announce.reSideTell != 2) return;
  const Card lead = ValidSeat(leader) ? static_cast<Card>(trickCards[leader]) : Card{0};
  bool latestBeforeCard = false;
  const int count = announcementCount < 12 ? announcementCount : 12;
  if (count > 0) {
    const AnnouncementEntry& e = announcements[count - 1];
    latestBeforeCard = e.words[1] == seat && e.words[2] == 1;
  }
  if (seat != leader && lead && !IsTrump(lead) && latestBeforeCard && AiSwitch(seat, 23)) {
    announce.reSideTell = 9;
  } else if (AiWord(seat, 25) != 0 && (AiWord(seat, 26) > 2 || AiWord(seat, 27) > 2 || AiWord(seat, 28) > 2)) {
    announce.reSideTell = 8;
  }
}

void DecisionBrain::AnnouncementTiming(int seat) {
  if (!ValidSeat(seat) || IsSoloGame() || IsUnresolvedHochzeit()) return;
  auto stopClock = [this] {
    announceClockStart = 0;
    moveClockStart = 0;
    announceClockSeat = -1;
  };
  // A clock started by another seat's announcement says nothing about this one, so it is stopped
  // and both hesitation flags are cleared.
  if (announceClockSeat != -1 && announceClockSeat != seat) {
    stopClock();
    announce.hesitationSeen = 0;
    announce.partnerHesitationSeen = 0;
    return;
  }
  const bool re = OwnParty(seat) == 1;
  if (!IsPersonSeat(seat)) {
    // A seat not played by a person takes its hesitation flags from the tells stored for its side,
    // the codes that the branches for persons below write. A flag once set is kept.
    if (!announce.hesitationSeen) {
      if (re) {
        const int t = announce.reSideTell;
        announce.hesitationSeen = t == 8 || t == 9 || t == 11;
        announce.partnerHesitationSeen = t == 8;
      } else {
        announce.hesitationSeen = announce.kontraSideTell == 3 || announce.kontraSideTell == 12;
      }
    }
    return;
  }
  // Kontra and Re share one deadline, so asking for Re serves both sides.
  if (trickNumber > 4 || HighestPartyAnnouncement(re) >= 2 || !AnnouncementPossibleNow(seat, kAnnRe)) return;
  const int w = Rules() ? platform::DoppelkopfRules(const_cast<uint8_t*>(Rules())).AnnouncementWaitTime() : 20;
  const int32_t now = platform::TickCount();
  const int elapsed = (now - announceClockStart) / 6;
  // With a wait time of 20 this covers 18 to 59 units of six ticks; shorter is normal play, longer
  // no longer counts as hesitation.
  const bool hesitated = elapsed >= w * 9 / 10 && elapsed < w * 3;
  // Has to read the flag of the earlier call before the next line overwrites it.
  if (announce.hesitationSeen && !hesitated) announce.reSideTell = 2;
  announce.hesitationSeen = hesitated;
  if (hesitated && re) {
    if (announceClockSeat == seat) {
      if (TrickPosition(seat) == 2) {
        const int e = (announceClockStart - moveClockStart) / 6;
        // Here the time between the move clock and the announcement counts: with a wait time of
        // 20, from 16 to 99 units. Switch 19 accepts it at any length.
        announce.partnerHesitationSeen = AiSwitch(seat, 19) || (e >= w * 8 / 10 && e < w * 5);
        if (announce.partnerHesitationSeen) ReSideFollowUpTell(seat);
        else announce.reSideTell = 8;
      } else {
        announce.partnerHesitationSeen = 0;
        if (AiSwitch(seat, 17) && seat == leader) announce.reSideTell = 11;
        if (announce.reSideTell == 2) ReSideFollowUpTell(seat);
      }
    }
    // Stopping the clock keeps the same hesitation from being judged again on the next call.
    stopClock();
  } else if (hesitated) {
    // A Kontra hesitation is noted only while the Re side has announced nothing beyond Re. The
    // leader leaves 12 and another seat 3, the two values the Kontra branch above looks for.
    if (HighestPartyAnnouncement(true) <= 1) {
      if (AiSwitch(seat, 17) && seat == leader) {
        announce.tellSeat = static_cast<int16_t>(seat);
        announce.kontraSideTell = 12;
      } else if (AiSwitch(seat, 19) && seat != leader) {
        announce.tellSeat = static_cast<int16_t>(seat);
        announce.kontraSideTell = 3;
      }
    }
    stopClock();
  } else if (seat == leader && trickCards[seat] == kHerzTen && AiSwitch(seat, 17) && AiSwitch(seat, 34)) {
    announce.kontraSideTell = static_cast<int16_t>(re ? 11 : 12);
  }
}

}  // namespace brain
