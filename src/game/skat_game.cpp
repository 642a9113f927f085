// SkatGame: creation, the settings it takes over, the seats' player kinds,
// the deck, shuffling, dealing and the dealer's rotation.
#include "game/skat_game.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "game/skat_bridge.h"
#include "platform/core/globals.h"
#include "platform/core/random.h"
#include "skat_player/bid_values.h"

namespace game {

SkatGame::SkatGame() { deck_.fill(kEmptyPlace); }

SkatGame::~SkatGame() {
  if (scoreSheet_ != nullptr) platform::DisposeHandle(scoreSheet_);
  scoreSheet_ = nullptr;
}

// The mask folds the result of either source into 0..32767: an injected source that returns -1
// yields 32767, so callers get no negative number.
int SkatGame::NextSourceRandom() {
  if (random_) return random_() & 0x7FFF;
  return platform::Random() & 0x7FFF;
}

int16_t SkatGame::SettingOr(int offset, int16_t fallback) const {
  return settings_ != nullptr ? SettingI16(*settings_, offset) : fallback;
}

bool SkatGame::RamschSetting() const { return SettingOr(pref::kRamsch, 1) != 0; }

bool SkatGame::Start(Settings* settings, bool countsStatistics) {
  Init(settings);
  playSeconds_ = 0;
  appendRows_ = 1;
  countsStatistics_ = countsStatistics ? 1 : 0;
  ResetDeck();

  situation_.reset(new (std::nothrow) skat_player::SkatSituation(skat_player::EmptySituation()));
  if (situation_ == nullptr) {
    platform::RequestQuit();
    return false;
  }
  // Must come before InitFromPreferences, since SetSeatKind passes a kind on to the SkatBrain only
  // when there is one.
  brain_ = bridge::NewBrain(settings);

  // Freed first so that ResetScoreSheet takes its allocation branch and a second Start carries
  // over no rows.
  if (scoreSheet_ != nullptr) platform::DisposeHandle(scoreSheet_);
  scoreSheet_ = nullptr;
  ResetScoreSheet();

  InitFromPreferences(settings);

  gameAnnounced_ = 0;
  gamesDealt_ = 0;
  lastLeader_ = -1;
  previousLeader_ = -1;
  kontraSeat_ = -1;
  computerSeat_ = {0, 1, 1};
  doublingGamesLeft_ = 0;
  lastBookedValue_ = 0;
  finishedByClaim_ = 0;
  clearedWord_ = 0;
  resultSeat_ = -1;
  return true;
}

void SkatGame::InitFromPreferences(Settings* settings) {
  settings_ = settings;
  if (settings_ == nullptr) return;
  int seat0 = SettingI16(*settings_, pref::kSuggestKind);
  // The setting skips three numbers that the player kinds have: 5 stays 5, but 6 becomes 9 and 7
  // becomes 10.
  if (seat0 >= 6) seat0 += 3;
  SetSeatKind(seat0, 0);
  SetSeatKind(SettingI32(*settings_, pref::kSeatKinds + 4), 1);
  SetSeatKind(SettingI32(*settings_, pref::kSeatKinds + 8), 2);
  if (situation_) situation_->grandCounts24 = SettingI16(*settings_, pref::kGrandValue) != 0;
  bridge::SelectLiveBidList(SettingI16(*settings_, pref::kGrandOuvertBase));
}

void SkatGame::SetSeatKind(int kind, int seat) {
  if (seat < 0 || seat > 2) return;
  const size_t s = static_cast<size_t>(seat);
  seatKind_[s] = static_cast<uint8_t>(kind);
  if (brain_) bridge::SetBrainSeatKind(*brain_, seat, CoreSeatKind(kind));
  const int settings0 = settings_ != nullptr ? SettingI32(*settings_, pref::kSeatKinds) : 0;
  seatStyle_[s] = static_cast<int16_t>(PlayerKindStyle(kind, settings0));
  // Once a game is announced the style also lives in the situation record, and the declarer's a
  // second time in work, so a change during play has to reach both copies.
  if (gameAnnounced_ != 0 && situation_) {
    if (situation_->declarer == seat) situation_->work.style = static_cast<uint8_t>(seatStyle_[s]);
    situation_->Seat(seat).style = static_cast<uint8_t>(seatStyle_[s]);
  }
}

void SkatGame::SetComputerSeats(bool seat0, bool seat1, bool seat2) {
  computerSeat_ = {static_cast<uint8_t>(seat0), static_cast<uint8_t>(seat1),
                   static_cast<uint8_t>(seat2)};
}

void SkatGame::ResetDeck() {
  deck_.fill(kEmptyPlace);
  // NewDeal(false) moves the dealer on before dealing, so a draw of 2 here makes seat 0 the first
  // dealer.
  dealer_ = static_cast<int16_t>(std::abs(NextRandom() % 3));
  summaryValid_ = 0;
  summaryDeclarerPoints_ = 0;
  summaryPointsOut_ = 0;
  overbidSteps_ = 0;
  summarySeat_ = -1;
}

void SkatGame::Shuffle() {
  if (ownRandom_) {
    // The same draws as NextRandom, two per swap. The eight states of four
    // swaps are each reached from the state before them in one step
    // (s_j = a^j s + c (a^(j-1) + ... + 1)), so that only one
    // multiplication in eight waits for the one before it.
    struct Steps {
      uint32_t mul[9] = {};
      uint32_t add[9] = {};
      constexpr Steps() {
        constexpr uint32_t a = 1103515245u, c = 12345u;
        mul[0] = 1;
        for (int j = 1; j <= 8; ++j) {
          mul[j] = mul[j - 1] * a;
          add[j] = add[j - 1] * a + c;
        }
      }
    };
    static constexpr Steps kSteps{};
    static_assert(600 % 4 == 0);
    uint32_t state = randomState_;
    uint8_t* deck = deck_.data();
    // Bits 16..20 of the state are the low five bits of NextRandom's result, so this names the
    // same place as NextRandom() & 31.
    auto place = [&](int j) { return ((state * kSteps.mul[j] + kSteps.add[j]) >> 16) & 31; };
    for (int k = 0; k < 600; k += 4) {
      const uint32_t p1 = place(1), p2 = place(2), p3 = place(3), p4 = place(4);
      const uint32_t p5 = place(5), p6 = place(6), p7 = place(7), p8 = place(8);
      // Moves eight draws on for the next four swaps; 150 rounds use 1200 draws, as many as the
      // plain loop below.
      state = state * kSteps.mul[8] + kSteps.add[8];
      // The swaps keep this order because one place may occur in several of them.
      std::swap(deck[p1], deck[p2]);
      std::swap(deck[p3], deck[p4]);
      std::swap(deck[p5], deck[p6]);
      std::swap(deck[p7], deck[p8]);
    }
    randomState_ = state;
    savedDeck_ = deck_;
    return;
  }
  for (int k = 0; k < 600; ++k) {
    const size_t i = static_cast<size_t>(NextRandom() & 31);
    const size_t j = static_cast<size_t>(NextRandom() & 31);
    std::swap(deck_[i], deck_[j]);
  }
  savedDeck_ = deck_;
}

void SkatGame::NextDealer() { dealer_ = static_cast<int16_t>(dealer_ >= 2 ? 0 : dealer_ + 1); }

bool SkatGame::NewDeal(bool repeat) {
  // A redeal by the same dealer loops here instead of recursing.
  for (;;) {
    resultDelivered_ = 0;
    finishedByClaim_ = 0;
    summaryValid_ = 0;
    summaryDeclarerPoints_ = 0;
    summaryPointsOut_ = 0;
    summarySeat_ = -1;
    kontraSeat_ = -1;
    resultSeat_ = -1;
    overbidSteps_ = 0;

    // Starting from the sorted deck makes a fresh deal depend on the random state alone, and
    // numbering from 1 leaves 0 free for a played card.
    for (int i = 0; i < 32; ++i) deck_[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    bidLimit_ = {0, 0, 0};
    lastTrick_ = {0, 0, 0};
    kontra_ = 0;
    re_ = 0;
    // One below 18, the lowest bid in Skat; AutomaticRedealWanted likewise reads a bid limit of 17
    // as a pass.
    currentBid_ = 17;
    gameAnnounced_ = 0;
    declaredInPerson_ = false;

    if (repeat) {
      deck_ = savedDeck_;
      if (IsServerMode()) ++gamesDealt_;
    } else {
      ++gamesDealt_;
      NextDealer();
      Shuffle();
    }

    if (situation_) {
      skat_player::ClearForNewDeal(*situation_, false);
      for (int seat = 0; seat < 3; ++seat) {
        skat_player::SkatSeatRecord& record = situation_->Seat(seat);
        // The cards go in as deck order, seat 1 taking places 10..19; LoadSeatIntoBrain converts
        // them afterwards.
        for (int c = 0; c < 10; ++c) record.HandCard(c) = deck_[static_cast<size_t>(10 * seat + c)];
      }
    }

    if (brain_) {
      bridge::BrainNewDeal(*brain_, repeat, computerSeat_);
      for (int seat = 0; seat < 3; ++seat) LoadSeatIntoBrain(seat);
    }

    if (situation_) {
      situation_->grandCounts24 = SettingOr(pref::kGrandValue, 1) != 0;
      EvaluateBids();
    }

    if (!repeat && AutomaticRedealWanted()) {
      // Takes back the step NextDealer will make in the next round: dealer 2 becomes 1 and then 2
      // again, and the redeal is not counted as another game.
      dealer_ = static_cast<int16_t>(PreviousSeat(dealer_));
      --gamesDealt_;
      continue;
    }
    break;
  }
  lastLeader_ = -1;
  previousLeader_ = -1;
  return true;
}

bool SkatGame::AutomaticRedealWanted() {
  if (!situation_) return false;
  bool anyComputer = false;
  bool allPass = true;
  for (int seat = 0; seat < 3; ++seat) {
    if (!isComputerSeat(seat)) continue;
    anyComputer = true;
    if (situation_->Seat(seat).bidLimit != 17) allPass = false;
  }
  if (!anyComputer) return false;
  // Of the 256 possible draws 162 exceed 93 and 120 exceed 135, so with Ramsch on a passed deal is
  // redealt more often.
  const int threshold = RamschSetting() ? 93 : 135;
  // The random draw happens before the hands are looked at, as at the table.
  const bool draw = (NextRandom() & 255) > threshold;
  return draw && allPass;
}

void SkatGame::GetHand(uint8_t* out10, int seat) {
  if (out10 == nullptr || seat < 0 || seat > 2) return;
  for (int c = 0; c < 10; ++c) out10[c] = deck_[static_cast<size_t>(10 * seat + c)];
}

void SkatGame::GetSkat(int16_t& card1, int16_t& card2) {
  card1 = deck_[30];
  card2 = deck_[31];
}

void SkatGame::GetSkatBytes(uint8_t& card1, uint8_t& card2) {
  card1 = deck_[30];
  card2 = deck_[31];
}

void SkatGame::GetGameMask(int& mask) {
  if (!situation_) {
    mask = 0;
    return;
  }
  if (situation_->kind == kKindRamsch) {
    mask = kMaskRamsch;
    return;
  }
  const skat_player::SkatSeatRecord& work = situation_->work;
  mask = ToGameKindMask(work.gameFlags, work.nullVariant, work.trumpSuit, false);
}

void SkatGame::ResetScoreSheet() {
  constexpr int kHeadSize = 62;
  if (scoreSheet_ == nullptr) {
    scoreSheet_ = platform::NewHandle(kHeadSize);
    if (scoreSheet_ == nullptr) {
      platform::RequestQuit();
      return;
    }
  } else {
    // Cutting the sheet back to its 62-byte head drops the rows; after a null result the old
    // handle stays in use.
    platform::Handle resized = platform::SetHandleSize(scoreSheet_, kHeadSize);
    if (resized != nullptr) scoreSheet_ = resized;
    std::memset(scoreSheet_, 0, kHeadSize);
  }
  gamesDealt_ = 0;
  doublingGamesLeft_ = 0;
}

int SkatGame::UnpackBidValue(int packed) const {
  return skat_player::UnpackBidValue(static_cast<uint8_t>(packed), SettingOr(pref::kGrandOuvertBase, 36));
}

}  // namespace game
