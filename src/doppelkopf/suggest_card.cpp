// The suggestion for the local seat's card: the computer player decides on
// a copy of the game (written and read as a saved game is), because a card
// decision changes the deciding brain (it takes the card from the hand,
// logs it and updates what the seat knows of the parties).
#include <vector>

#include "doppelkopf/doppelkopf_game.h"
#include "doppelkopf/saved_doppelkopf.h"
#include "game/saved_game.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"

namespace doppelkopf {

int DoppelkopfGame::SuggestCard() {
  if (!brain_ || !gameSettled || IsGameOver() || brain_->trickCards[0] != 0) return 0;
  game::FourPlayerData data;
  CaptureDoppelkopfGame(*this, data);
  std::vector<uint8_t> rules(platform::DoppelkopfRules::kSize, 0);
  if (rules_ != nullptr) std::copy(rules_, rules_ + rules.size(), rules.begin());
  DoppelkopfRulesBrain* const current = CurrentDoppelkopfBrain();
  const uint32_t randomState = platform::RandomState();
  int card = 0;
  {
    DoppelkopfGame copy;
    copy.Start(nullptr, rules.data(), false, true);
    copy.SetComputerSeats(computerSeats);
    if (RestoreDoppelkopfGame(copy, data)) {
      DoppelkopfBrain& b = *copy.Brain();
      b.BeginTurn(0);
      if (b.ComputerMove(0)) card = b.trickCards[0];
    }
  }
  SetCurrentDoppelkopfBrain(current);
  platform::SeedRandom(randomState);
  return card;
}

}  // namespace doppelkopf
