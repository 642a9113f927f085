#include "game/auction.h"

namespace game {
namespace {

struct AuctionState {
  SkatGame& game;
  const HumanBidder& human;
  std::array<bool, 3> passed{};
  int bids = 0;
};

int PlayerAnswer(AuctionState& st, int seat, AuctionRole role) {
  AuctionTurn turn;
  turn.seat = seat;
  turn.role = role;
  turn.currentBid = st.game.currentBid();
  turn.nextValue = NextBidValue(st.game.currentBid());
  return st.human ? st.human(turn) : 0;
}

// The value a person's answer names, normalised to a value of the list.
int BidOfAnswer(int answer, int current) {
  const int next = NextBidValue(current);
  if (next == 0) return 0;
  if (answer <= next) return next;
  // Not in the list: the first list value at or above it.
  int v = next;
  while (v != 0 && v < answer) v = NextBidValue(v);
  return v == 0 ? next : v;
}

// One pairing: `bidder` names values to `answerer` until one of them passes.
// Answers the seat that stays in.
int Pairing(AuctionState& st, int bidder, int answerer) {
  SkatGame& g = st.game;
  for (;;) {
    // The bidder names a value or passes.
    int value = 0;
    if (g.isComputerSeat(bidder)) {
      const int next = NextBidValue(g.currentBid());
      if (next != 0 && next <= g.bidLimit(bidder)) value = next;
    } else {
      const int answer = PlayerAnswer(st, bidder, AuctionRole::kBidder);
      if (answer != 0) value = BidOfAnswer(answer, g.currentBid());
      if (value != 0) g.setBidLimit(bidder, value);  // a person's last bid
    }
    if (value == 0) {
      st.passed[static_cast<size_t>(bidder)] = true;
      return answerer;
    }
    g.setCurrentBid(value);
    ++st.bids;
    // The answerer holds or passes.
    bool holds = false;
    if (g.isComputerSeat(answerer)) {
      holds = value <= g.bidLimit(answerer);
    } else {
      holds = PlayerAnswer(st, answerer, AuctionRole::kAnswerer) != 0;
      if (holds) g.setBidLimit(answerer, value);
    }
    if (!holds) {
      st.passed[static_cast<size_t>(answerer)] = true;
      return bidder;
    }
  }
}

}  // namespace

int NextBidValue(int bid) {
  for (const int16_t v : bridge::LiveBidList()) {
    if (v > bid) return v;
  }
  return 0;
}

AuctionResult RunAuction(SkatGame& game, const HumanBidder& human) {
  AuctionState st{game, human};
  const int dealer = game.dealer();
  const int forehand = NextSeat(dealer);
  const int middlehand = NextSeat(forehand);
  game.setCurrentBid(17);
  for (int s = 0; s < 3; ++s) {
    if (!game.isComputerSeat(s)) game.setBidLimit(s, 0);
  }

  const int survivor = Pairing(st, middlehand, forehand);
  const int winner = Pairing(st, dealer, survivor);

  AuctionResult result;
  result.winner = winner;
  if (game.currentBid() < 18) {
    // The seat left over won without anybody bidding: it plays at 18 or
    // passes too.
    bool takes = false;
    if (game.isComputerSeat(winner)) {
      takes = game.bidLimit(winner) >= 18;
    } else {
      takes = PlayerAnswer(st, winner, AuctionRole::kAlone) != 0;
    }
    if (takes) {
      game.setCurrentBid(18);
    } else {
      result.winner = -1;
    }
  }
  result.bid = game.currentBid();
  result.bidsSpoken = st.bids;
  return result;
}

DealOutcome FinishAuction(SkatGame& game, const AuctionResult& result, const LocalDeclaration& local) {
  uint8_t skat1 = 0, skat2 = 0;
  game.GetSkatBytes(skat1, skat2);

  if (result.winner < 0 || game.currentBid() < 18) {
    game.setCurrentBid(17);
    const bool ramsch = game.settings() != nullptr && SettingI16(*game.settings(), pref::kRamsch) != 0;
    if (ramsch) {
      game.SetDeclarer(-1, 0);
      game.AnnounceGame(skat1, skat2, kMaskRamsch);
      return DealOutcome::kRamsch;
    }
    game.BookPassedGame();
    game.NewDeal(false);
    return DealOutcome::kRedeal;
  }

  const int d = result.winner;
  if (game.isComputerSeat(d)) {
    game.SetDeclarer(d, 0);
    return game.AnnounceGame(skat1, skat2, -1) ? DealOutcome::kDeclared : DealOutcome::kGivenUp;
  }

  // A person declares: the suggestion fills what the caller left open.
  game.SetDeclarer(d, local.hand ? 1 : 0);
  int mask = local.mask;
  int card1 = local.card1;
  int card2 = local.card2;
  if (mask == -1 || (!local.hand && (card1 == 0 || card2 == 0))) {
    int c1 = 0, c2 = 0;
    int suggested = mask;
    game.SuggestDeclaration(c1, c2, suggested);
    if (mask == -1) mask = suggested;
    if (card1 == 0 || card2 == 0) {
      card1 = c1;
      card2 = c2;
    }
  }
  if (local.hand) {
    card1 = skat1;
    card2 = skat2;
    if (mask == kMaskNull) mask = kMaskNullHand;
    if (mask == kMaskNullOuvert) mask = kMaskNullOuvertHand;
    if ((mask & kMaskAnyNull) == 0) mask |= kMaskHand;
  }
  return game.AnnounceGame(card1, card2, mask) ? DealOutcome::kDeclared : DealOutcome::kGivenUp;
}

}  // namespace game
