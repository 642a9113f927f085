// The display orders of a seat's hand: the ten places of the deck refreshed
// from the seat's current cards, ordered by the screen settings.
#include <algorithm>
#include <vector>

#include "game/skat_game.h"
#include "skat_player/situation_primitives.h"

namespace game {
namespace sp = skat_player;

namespace {

using Places = std::array<uint8_t, 10>;

int DeckSuit(uint8_t card) { return (card - 1) >> 3; }
bool IsCard(uint8_t card) { return card >= 1 && card <= 32; }
bool IsDeckJack(uint8_t card) { return IsCard(card) && ((card - 1) & 7) + 1 == kDeckJackPosition; }

// Runs of cards of one suit between `first` and `last` (exclusive).
std::vector<std::pair<int, int>> SuitBlocks(const Places& p, int first, int last) {
  std::vector<std::pair<int, int>> blocks;
  int i = first;
  while (i < last) {
    if (!IsCard(p[static_cast<size_t>(i)])) {
      ++i;
      continue;
    }
    int j = i + 1;
    while (j < last && IsCard(p[static_cast<size_t>(j)]) &&
           DeckSuit(p[static_cast<size_t>(j)]) == DeckSuit(p[static_cast<size_t>(i)])) {
      ++j;
    }
    blocks.emplace_back(i, j);
    i = j;
  }
  return blocks;
}

// Mirrors the order of the suit blocks in [first, last); each block keeps
// its inner order and empty places keep their positions.
void MirrorBlocks(Places& p, int first, int last) {
  const auto blocks = SuitBlocks(p, first, last);
  if (blocks.size() < 2) return;
  std::vector<uint8_t> cards;
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    for (int k = it->first; k < it->second; ++k) cards.push_back(p[static_cast<size_t>(k)]);
  }
  const int start = blocks.front().first;
  const int end = blocks.back().second;
  size_t n = 0;
  for (int k = start; k < end; ++k) {
    if (IsCard(p[static_cast<size_t>(k)])) p[static_cast<size_t>(k)] = cards[n++];
  }
}

// Puts the cards of the suits in `order` one block after the other into the
// first `count` places (the rest are left alone).
void LayOutSuits(Places& p, int count, const int (&order)[4]) {
  std::vector<uint8_t> cards;
  for (int suit : order) {
    for (int k = 0; k < count; ++k) {
      const uint8_t c = p[static_cast<size_t>(k)];
      if (IsCard(c) && DeckSuit(c) == suit) cards.push_back(c);
    }
  }
  for (size_t k = 0; k < cards.size(); ++k) p[k] = cards[k];
}

int CountSuit(const Places& p, int count, int suit) {
  int n = 0;
  for (int k = 0; k < count; ++k) {
    if (IsCard(p[static_cast<size_t>(k)]) && DeckSuit(p[static_cast<size_t>(k)]) == suit) ++n;
  }
  return n;
}

// Colours alternate: the Pik block goes in front of the Herz block when the
// seat holds both (and fewer than 8 of each).
void SwapHerzPik(Places& p, int count) {
  const int herz = CountSuit(p, count, 1);
  const int pik = CountSuit(p, count, 2);
  if (herz == 0 || pik == 0 || herz >= 8 || pik >= 8) return;
  const int order[4] = {0, 2, 1, 3};
  LayOutSuits(p, count, order);
}

int TrumpSuitOfMask(int mask) {
  for (int s = 0; s < 4; ++s) {
    if (mask & (1 << s)) return s;
  }
  return -1;
}

}  // namespace

void SkatGame::FetchHand(int seat) {
  if (!situation_ || seat < 0 || seat > 2) return;
  if (seat == 0 && SettingOr(pref::kSortOwnHand, 1) == 0) return;
  sp::SkatSituation& sit = *situation_;
  const sp::SkatSeatRecord savedWork = sit.work;
  sit.work = sit.Seat(seat);
  const bool nullAnnounced = sit.kind == kKindNull && gameAnnounced_ != 0;

  Places p{};
  int count = 0;
  for (int i = 0; i < 10; ++i) {
    uint8_t c = sit.work.HandCard(i);
    if (!nullAnnounced) c = CardToDeckOrder(c);
    if (IsCard(c)) p[static_cast<size_t>(count++)] = c;
  }
  std::sort(p.begin(), p.begin() + count);  // deck order: Karo 7 .. Kreuz As

  if (SettingOr(pref::kNaturalSuitOrder, 0) == 0) SwapHerzPik(p, count);

  const bool left = SettingOr(pref::kSortLeft, 0) != 0;
  const bool karoLeft = SettingOr(pref::kKaroLeft, 1) != 0;
  if (left) std::reverse(p.begin(), p.end());
  if (left == karoLeft) MirrorBlocks(p, 0, 10);

  for (int i = 0; i < 10; ++i) deck_[static_cast<size_t>(10 * seat + i)] = IsCard(p[static_cast<size_t>(i)]) ? p[static_cast<size_t>(i)] : 0;
  sit.work = savedWork;
}

void SkatGame::SortHandForDisplay(int seat) {
  if (!situation_ || seat < 0 || seat > 2) return;
  if (seat == 0 && SettingOr(pref::kSortOwnHand, 1) == 0) return;
  sp::SkatSituation& sit = *situation_;
  const sp::SkatSeatRecord savedWork = sit.work;
  sit.work = sit.Seat(seat);
  const bool nullAnnounced = sit.kind == kKindNull && gameAnnounced_ != 0;

  Places p{};
  for (int i = 0; i < 10; ++i) {
    uint8_t c = sit.work.HandCard(i);
    if (!nullAnnounced) c = CardToDeckOrder(c);
    p[static_cast<size_t>(i)] = IsCard(c) ? c : kEmptyPlace;
  }
  // Played cards leave empty places behind the held ones.
  std::stable_partition(p.begin(), p.end(), [](uint8_t c) { return IsCard(c); });
  int held = static_cast<int>(std::count_if(p.begin(), p.end(), IsCard));

  if (masterSort_) {
    const bool jacksInSuits = SettingOr(pref::kJacksInSuits, 0) != 0;
    const bool trumpsInSuits = SettingOr(pref::kTrumpsInSuits, 1) != 0;
    const bool natural = SettingOr(pref::kNaturalSuitOrder, 0) != 0;
    const bool left = SettingOr(pref::kSortLeft, 0) != 0;
    const bool karoLeft = SettingOr(pref::kKaroLeft, 1) != 0;
    const int trump = TrumpSuitOfMask(gameMask_);

    // Jacks out: to the right end of the held cards, in their order.
    int suitCards = held;
    if (!jacksInSuits) {
      std::stable_partition(p.begin(), p.begin() + held, [](uint8_t c) { return !IsDeckJack(c); });
      suitCards = static_cast<int>(std::count_if(p.begin(), p.begin() + held,
                                                 [](uint8_t c) { return !IsDeckJack(c); }));
    }

    bool trumpLayout = false;
    if (!natural) {
      if (!trumpsInSuits && trump >= 0) {
        static constexpr int kLayouts[4][4] = {
            {2, 1, 3, 0}, {2, 0, 3, 1}, {0, 3, 1, 2}, {0, 2, 1, 3}};
        LayOutSuits(p, suitCards, kLayouts[trump]);
        trumpLayout = true;
      } else {
        SwapHerzPik(p, suitCards);
      }
    }
    if (!trumpLayout && !trumpsInSuits && trump >= 0 && trump <= 2) {
      std::stable_partition(p.begin(), p.begin() + suitCards,
                            [trump](uint8_t c) { return DeckSuit(c) != trump; });
    }

    if (left) std::reverse(p.begin(), p.end());
    if (left == karoLeft) {
      // Mirror the suit blocks; moved-out jacks stay where they are, and
      // after the reversal the trump block next to them stays too.
      int first = 0;
      int last = 10;
      if (!jacksInSuits) {
        const int jacks = held - suitCards;
        const int empties = 10 - held;
        if (left) {
          first = empties + jacks;
        } else {
          last = suitCards;
        }
        if (left && !trumpsInSuits) {
          const auto blocks = SuitBlocks(p, first, last);
          if (!blocks.empty()) first = blocks.front().second;
        }
      }
      MirrorBlocks(p, first, last);
    }
  }

  for (int i = 0; i < 10; ++i) {
    const uint8_t c = p[static_cast<size_t>(i)];
    deck_[static_cast<size_t>(10 * seat + i)] = c == kEmptyPlace ? 0 : c;
  }
  sit.work = savedWork;
}

}  // namespace game
