// The calls of the Skat game into the situation routines and the SkatBrain.
#include "game/skat_bridge.h"

#include "game/skat_game.h"
#include "skat_player/game_value.h"
#include "skat_player/situation_primitives.h"

#include "skat_player/bid_limits.h"
#include "skat_player/bid_values.h"
#if __has_include("skat_player/skat_brain.h")
#include "skat_player/skat_brain.h"
#define SKAT_HAVE_SKAT_BRAIN 1
#endif

namespace game::bridge {
namespace sp = skat_player;

namespace {
sp::SituationTable TableOf(SkatGame& game) {
  sp::SituationTable table;
  table.dealer = game.dealer();
  table.rules.grandOuvertBase =
      game.settings() != nullptr ? SettingI16(*game.settings(), pref::kGrandOuvertBase) : 36;
  table.rules.grandCounts24 = game.hasSituation() && game.situation().grandCounts24 != 0;
  return table;
}
}  // namespace

// ------------------------------------------------------------------ bid values

void SelectLiveBidList(int grandOuvertBase) {
  sp::SelectBidList(sp::LiveBidList(), grandOuvertBase);
}

std::span<const int16_t> LiveBidList() {
  const sp::BidList& live = sp::LiveBidList();
  if (live.length <= 0) return {};
  return std::span<const int16_t>(live.values.data(), static_cast<size_t>(live.length));
}

uint8_t PackBidValue(int value) {
  return sp::PackBidValue(value);
}

// ------------------------------------------------------------------ situation routines

void EvaluateBidLimit(SkatGame& game, sp::SkatSituation& sit, bool ramsch, int kind, int seat) {
  sp::EvaluateBidLimit(sit, TableOf(game), ramsch, kind, seat);
}

void DeclareGame(SkatGame& game, sp::SkatSituation& sit, bool ramsch, int kind, int seat) {
  sp::DeclareGame(sit, TableOf(game), ramsch, kind, seat);
}

void DiscardForGrand(SkatGame& game, sp::SkatSituation& sit, int kind) {
  sp::DiscardForGrand(sit, kind);
}

void DiscardForSuitGame(SkatGame& game, sp::SkatSituation& sit, int kind) {
  sp::DiscardForSuitGame(sit, kind);
}

void DiscardForNullSimple(SkatGame& game, sp::SkatSituation& sit) {
  sp::DiscardForNullSimple(sit);
}

// The strong players' own evaluation needs the SkatBrain's bid evaluation;
// until it exists they bid and choose with the situation routines.
void EspEvaluateBidLimit(SkatGame& game, sp::SkatSituation& sit, bool ramsch, int kind, int seat) {
  EvaluateBidLimit(game, sit, ramsch, kind, seat);
}

void EspDeclareGame(SkatGame& game, sp::SkatSituation& sit, bool ramsch, int kind, int seat) {
  DeclareGame(game, sit, ramsch, kind, seat);
}

// ------------------------------------------------------------------ the SkatBrain

BrainPtr NewBrain(Settings* settings) {
  (void)settings;
  return BrainPtr(nullptr, [](sp::SkatBrain*) {});
}

void SetBrainSeatKind(sp::SkatBrain& brain, int seat, int coreSeatKind) {
  (void)brain, (void)seat, (void)coreSeatKind;
}

void BrainNewDeal(sp::SkatBrain& brain, bool repeat, const std::array<uint8_t, 3>& computerSeat) {
  (void)brain, (void)repeat, (void)computerSeat;
}

void SetBrainBid(sp::SkatBrain& brain, int bid) { (void)brain, (void)bid; }

}  // namespace game::bridge

namespace game {

int SkatGame::CoreSeatKind(int playerKind) { return skat_player::CoreSeatKind(playerKind); }
uint8_t SkatGame::SituationToCoreCard(uint8_t card) { return skat_player::SituationToCoreCard(card); }
uint8_t SkatGame::CoreToSituationCard(uint8_t card) { return skat_player::CoreToSituationCard(card); }

void SkatGame::LoadSeatIntoBrain(int seat) { (void)seat; }
void SkatGame::LoadWorkIntoBrain(int mode, int seat) { (void)mode, (void)seat; }
void SkatGame::ReadBrainDecision(int mode, int seat) { (void)mode, (void)seat; }
void SkatGame::StartPlayInBrain(int card1, int card2) { (void)card1, (void)card2; }

int SkatGame::ComputeSeatGameValue(int seat) {
  if (!situation_) return 0;
  LoadWorkIntoBrain(2, seat);
  skat_player::GameValueRules rules;
  rules.grandOuvertBase = SettingOr(pref::kGrandOuvertBase, 36);
  rules.grandCounts24 = situation_->grandCounts24 != 0;
  const int kind = seat >= 0 && seat <= 2 ? seatKind_[static_cast<size_t>(seat)] : 0;
  return skat_player::ComputeSeatGameValue(*situation_, rules, kind, true);
}

void SkatGame::CopyStateTo(SkatGame& other) {
  other.dealer_ = dealer_;
  other.bidLimit_ = bidLimit_;
  other.currentBid_ = currentBid_;
  other.kontra_ = kontra_;
  other.re_ = re_;
  other.gameAnnounced_ = gameAnnounced_;
  other.gameMask_ = gameMask_;
  other.gamesDealt_ = gamesDealt_;
  other.lastLeader_ = lastLeader_;
  other.previousLeader_ = previousLeader_;
  other.doublingGamesLeft_ = doublingGamesLeft_;
}

void SkatGame::GetCardsLeft(int16_t out[4]) {
  // Without the computer player's hands, count the seat records' cards.
  auto left = [this](int seat) -> int16_t {
    if (!situation_) return 0;
    int16_t n = 0;
    for (int i = 0; i < 10; ++i) n = static_cast<int16_t>(n + (situation_->Seat(seat).HandCard(i) != 0));
    return n;
  };
  out[0] = left(0);
  out[1] = left(1);
  out[2] = 12;
  out[3] = left(2);
}

}  // namespace game
