// The calls of the Skat game into the situation routines and the SkatBrain.
#include "game/skat_bridge.h"

#include <new>

#include "game/skat_game.h"
#include "skat_player/game_value.h"
#include "skat_player/situation_primitives.h"

#include "skat_player/bid_limits.h"
#include "skat_player/bid_values.h"
#include "skat_player/skat_brain.h"
#include "skat_player/strong_bidding.h"
#include "platform/core/preferences.h"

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
  // The list is program-wide and read by games on several threads: it is
  // written only when it changes, so that starting a game whose settings
  // name the list already in force touches nothing shared.
  sp::BidList wanted;
  if (!sp::SelectBidList(wanted, grandOuvertBase)) return;  // an unknown setting keeps the list
  sp::BidList& live = sp::LiveBidList();
  if (live.length == wanted.length && live.values == wanted.values) return;
  live = wanted;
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

// The strong players bid and choose with the SkatBrain's bid evaluation; a
// game without a SkatBrain falls back to the situation routines.
void EspEvaluateBidLimit(SkatGame& game, sp::SkatSituation& sit, bool ramsch, int kind, int seat) {
  if (sp::SkatBrain* brain = game.brain()) {
    sp::EspEvaluateBidLimit(sit, TableOf(game), *brain, ramsch, kind, seat);
    return;
  }
  EvaluateBidLimit(game, sit, ramsch, kind, seat);
}

void EspDeclareGame(SkatGame& game, sp::SkatSituation& sit, bool ramsch, int kind, int seat) {
  if (sp::SkatBrain* brain = game.brain()) {
    sp::EspDeclareGame(sit, TableOf(game), *brain, ramsch, kind, seat);
    return;
  }
  DeclareGame(game, sit, ramsch, kind, seat);
}

// ------------------------------------------------------------------ the SkatBrain

BrainPtr NewBrain(Settings* settings) {
  auto* brain = new (std::nothrow) sp::SkatBrain();
  if (brain == nullptr) return BrainPtr(nullptr, [](sp::SkatBrain*) {});
  brain->InitSkat(settings != nullptr ? settings->Bytes() : nullptr);
  return BrainPtr(brain, [](sp::SkatBrain* b) { delete b; });
}

void SetBrainSeatKind(sp::SkatBrain& brain, int seat, int coreSeatKind) {
  if (seat < 0 || seat > 3) return;
  brain.seats[seat].seatKind = static_cast<int16_t>(coreSeatKind);
}

// The two computer-flag words of a seat record: the words after the 26
// candidate codes of the four-seat evaluation (the "is a computer" word and
// the computer-seat word, which only a suggestion would tell apart).
constexpr int kIsComputerWord = 26;
constexpr int kComputerSeatWord = 27;

void BrainNewDeal(sp::SkatBrain& brain, bool repeat, const std::array<uint8_t, 3>& computerSeat) {
  brain.NewDeal(repeat);
  brain.sauHolder = -1;
  brain.supersauHolder = -1;
  for (int s = 0; s < 3; ++s) {
    const int16_t flag = computerSeat[static_cast<size_t>(s)] != 0 ? 1 : 0;
    brain.seats[s].fourSeatEvaluation[kIsComputerWord] = flag;
    brain.seats[s].fourSeatEvaluation[kComputerSeatWord] = flag;
  }
  brain.trickNumber = 0;
  brain.leader = 0;
  for (int16_t& c : brain.trickCards) c = 0;
}

void SetBrainBid(sp::SkatBrain& brain, int bid) { brain.currentBid = static_cast<int16_t>(bid); }

void CopyBrain(sp::SkatBrain& destination, const sp::SkatBrain& source) { destination.Assign(source); }

}  // namespace game::bridge

namespace game {

int SkatGame::CoreSeatKind(int playerKind) { return skat_player::CoreSeatKind(playerKind); }
uint8_t SkatGame::CoreToSituationCard(uint8_t card) { return skat_player::CoreToSituationCard(card); }

int SkatGame::ComputeSeatGameValue(int seat) {
  if (!situation_) return 0;
  LoadWorkIntoBrain(2, seat);
  skat_player::GameValueRules rules;
  rules.grandOuvertBase = SettingOr(pref::kGrandOuvertBase, 36);
  rules.grandCounts24 = situation_->grandCounts24 != 0;
  const int kind = seat >= 0 && seat <= 2 ? seatKind_[static_cast<size_t>(seat)] : 0;
  return skat_player::ComputeSeatGameValue(*situation_, rules, kind, true);
}

}  // namespace game
