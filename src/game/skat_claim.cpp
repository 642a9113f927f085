/*
 * Lets the claim check of skat_player run directly on a live game: an adapter passes the
 * simulation's requests on to the SkatGame, and the entry function builds that adapter on the
 * stack for a single call.
 */
#include "game/skat_claim.h"

#include "game/skat_game.h"
#include "skat_player/skat_brain.h"

namespace game {

namespace {

class GameClaimHost : public skat_player::ClaimHost {
 public:
  explicit GameClaimHost(SkatGame& game) : game_(game) {}
  skat_player::SkatSituation& Situation() override { return game_.situation(); }
  skat_player::SkatBrain* Brain() override { return game_.brain(); }
  bool PlayComputerSeatNext(int seat) override { return game_.PlayComputerSeatNext(seat); }
  void ClearTrick() override { game_.ClearTrick(); }
  bool IsComputerSeat(int seat) const override { return seat >= 0 && seat <= 2 && game_.isComputerSeat(seat); }
  void SetComputerSeat(int seat, bool computer) override {
    if (seat < 0 || seat > 2) return;
    // SetComputerSeats takes all three seats at once, so the other two flags are read first and
    // passed back unchanged.
    bool flags[3] = {game_.isComputerSeat(0), game_.isComputerSeat(1), game_.isComputerSeat(2)};
    flags[seat] = computer;
    game_.SetComputerSeats(flags[0], flags[1], flags[2]);
  }
  int PlayerKind(int seat) const override { return seat >= 0 && seat <= 2 ? game_.seatKind(seat) : 0; }
  void SetPlayerKind(int seat, int kind) override {
    if (seat >= 0 && seat <= 2 && game_.seatKind(seat) != kind) game_.SetSeatKind(kind, seat);
  }

 private:
  SkatGame& game_;
};

}  // namespace

bool CanClaimRest(SkatGame& game, int* code) {
  // Set before the early return, so that a game without a situation gives false with a defined
  // code.
  if (code) *code = skat_player::kClaimCodeNone;
  if (!game.hasSituation()) return false;
  GameClaimHost host(game);
  return skat_player::CanClaimRest(host, code);
}

}  // namespace game
