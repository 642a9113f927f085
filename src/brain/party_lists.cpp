// The deciding seat's view of the parties: before every move of the
// four-seat games its partner, opponent, Re and Kontra lists are rebuilt from
// the party table and its opinions, and the card-safety flags and the
// partner's trump gap are refreshed for the move about to be chosen.
#include "brain/trick_brain.h"
#include "platform/core/random.h"

namespace brain {

void TrickBrain::NewDeal(bool keepHistory) {
  CardBrain::NewDeal(keepHistory);
  // Zero means no trump shown. A leftover card would make PartnerTrumpGap count from the previous
  // deal.
  for (auto& shown : partnerShownTrump) shown[0] = shown[1] = 0;
}

int TrickBrain::TotalPointsTaken() const {
  int n = 0;
  for (int s = 0; s < kMaxSeats; ++s) n += pointsTaken[s];
  return n;
}

void TrickBrain::UpdatePartyKnowledge(int seat) { UpdatePartyKnowledge(seat, true); }

// Borrows decidingSeat while the lists are built and restores it before the suit and safety
// checks, which therefore run under the caller's value.
void TrickBrain::UpdatePartyKnowledge(int seat, bool forMove) {
  if (!ValidSeat(seat)) return;
  const int16_t saved = decidingSeat;
  decidingSeat = static_cast<int16_t>(seat);
  // Each side's list is built once: the partners are the own side's list
  // without the seat, the opponents the other side's list.
  GetPartyList(true, reList);
  GetPartyList(false, kontraList);
  const bool ownRe = seats[seat].partyFlag != 0;
  const int16_t* ownList = ownRe ? reList : kontraList;
  const int16_t* otherList = ownRe ? kontraList : reList;
  partners[0] = partners[1] = -1;
  // Empty entries are -1 and may be copied as they are: for seat 2, the list {0, 2, -1} gives
  // partners 0 and -1.
  for (int i = 0, j = 0; i < 3 && j < 2; ++i)
    if (ownList[i] != seat) partners[j++] = ownList[i];
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    opponents[i] = otherList[i];
    count += otherList[i] != -1;
  }
  opponentCount = static_cast<int16_t>(count);
  if (seats[seat].seatKind >= 26 && soloist == -1) {
    // Drawn on each call, before the trick test, so the trick from which the lists follow the real
    // party flags varies between 7 and 9.
    const int r = platform::Random();
    if (trickNumber >= 7 + r % 3) {
      const int own = seats[seat].partyFlag != 0;
      int np = 0, no = 0, nr = 0, nk = 0;
      for (int s = 0; s < SeatCount(); ++s) {
        const bool re = seats[s].partyFlag != 0;
        if (s != seat) {
          if (re == (own != 0)) {
            if (np < 2) partners[np++] = static_cast<int16_t>(s);
          } else if (no < 3) {
            opponents[no++] = static_cast<int16_t>(s);
          }
        }
        if (re) {
          if (nr < 3) reList[nr++] = static_cast<int16_t>(s);
        } else if (nk < 3) {
          kontraList[nk++] = static_cast<int16_t>(s);
        }
      }
    }
  }
  decidingSeat = saved;
  UpdateSuitInferences();
  // Without a move to choose, cardSafe, safeInTrick and allowance keep their earlier values.
  if (!forMove) {
    RecordLatestAnnouncements();
    return;
  }
  const Card best = TrickWinningCard();
  const Card lead = ValidSeat(leader) ? static_cast<Card>(trickCards[leader]) : Card{0};
  Card examined;
  // Examines the winning card while it follows the led suit. Once another suit has taken the lead,
  // the led card is examined instead. An empty trick leaves cardSafe false.
  if (best == 0 || !lead || EffectiveSuit(best) == EffectiveSuit(lead)) {
    cardSafe = best != 0 && IsCardSafe(best, false);
    examined = best;
  } else {
    cardSafe = IsCardSafe(lead, true);
    examined = lead;
  }
  safeInTrick = IsCardSafeInTrick(examined);
  RecordLatestAnnouncements();
  // Must follow the list rebuild, because the gap is measured for partners[0].
  allowance = PartnerTrumpGap(seat);
}

void TrickBrain::RecordLatestAnnouncements() {
  for (int i = 0; i < kMaxSeats; ++i) {
    int kind, weight;
    FindAnnouncement(i, &kind, &weight);
    latestAnnouncement[i] = static_cast<int16_t>(kind);
  }
}

// Estimates how many higher trumps stand above the one a Re seat's partner has shown; -1 is the
// starting value when nothing applies.
int TrickBrain::PartnerTrumpGap(int seat) const {
  if (!DeciderAtLeastProLongTerm() || !IsDoubleDeck()) return -1;
  int gap = -1;
  const int p = partners[0];
  const bool re = seats[seat].partyFlag != 0;
  if (ValidSeat(p) && !IsSoloGame() && partnerShownTrump[p][0] != 0 && re) {
    const Card a = static_cast<Card>(partnerShownTrump[p][0]);
    // If a second trump was shown or the first is already played, counting starts one card lower.
    // Otherwise the count above it is raised by 1.
    if (partnerShownTrump[p][1] != 0 || IsCardPlayed(a, false)) {
      const int lower = NextLowerCard(a);
      gap = CountHigherCardsOut(seat, lower > 0 ? static_cast<Card>(lower) : a);
    } else {
      gap = CountHigherCardsOut(seat, a) + 1;
    }
    if (herzTenRule_) gap -= HeldCount(seat, kHerzTen);
    // Takes off the seat's own higher Damen. With a = 21 and a gap of 4, one held Herz Ten under
    // its rule and one Kreuz Dame leave 2.
    if (a == 21) gap -= HeldCount(seat, kKreuzDame);
    else if (a == 13) gap -= HeldCount(seat, 21) + HeldCount(seat, kKreuzDame);
    else if (a == 5) gap -= HeldCount(seat, 13) + HeldCount(seat, 21) + HeldCount(seat, kKreuzDame);
  }
  // In a Hochzeit, the Re seat that is not in slot 0 gets a gap of 2 once both Herz Tens are
  // played or in its own hand.
  if (gap == -1 && Game().kind == kKindHochzeit && re && partyTable[0] != seat &&
      PlayedCopies(kHerzTen) + HeldCount(seat, kHerzTen) == 2)
    gap = 2;
  return gap;
}

}  // namespace brain
