// The auction at the model level, without any window: who bids to whom, the
// computer seats' answers from their bid limits, and the outcome. The table
// view runs the same rule with its speech and buttons; tests and the
// self-play run it here.
//
// The rule of the table: a bidding computer seat raises to the next value of
// the live bid list while that value is within its limit; an answering
// computer seat holds while the bid is within its limit. Middlehand bids to
// forehand first, then rearhand (the dealer) bids to the survivor; the holder
// wins a tie. A person's seat answers through a callback.
#pragma once

#include <functional>

#include "game/skat_game.h"

namespace game {

enum class AuctionRole {
  kBidder,    // names a value to the answerer
  kAnswerer,  // holds or passes
  kAlone,     // won with nothing bid: takes the game at 18 or passes
};

struct AuctionTurn {
  int seat = 0;
  AuctionRole role = AuctionRole::kBidder;
  int currentBid = 17;  // the bid reached so far
  int nextValue = 18;   // the next value of the live list (0 at its end)
};

// A person's answer: 0 passes; a bidder gives the value it bids (a value
// below the next one, or not in the list, counts as the next value); an
// answerer or a seat left alone gives any other number to hold or play.
using HumanBidder = std::function<int(const AuctionTurn&)>;

struct AuctionResult {
  int winner = -1;       // seat 0..2, -1 when all passed
  int bid = 17;          // the bid reached (17: nothing bid)
  int bidsSpoken = 0;    // values named during the auction
  bool allPassed() const { return bid < 18; }
};

// The next value of the live bid list after `bid`, 0 when there is none.
int NextBidValue(int bid);

// Runs the whole auction of the current deal on `game` (its dealer, bid
// limits and current bid) and writes the bid reached into the game. Seats
// that are not computer seats ask `human`; without a callback they pass.
AuctionResult RunAuction(SkatGame& game, const HumanBidder& human = {});

// What became of the deal after the auction.
enum class DealOutcome {
  kDeclared,  // a game was announced; trick play can start
  kGivenUp,   // the computer declarer found no game reaching the bid
  kRamsch,    // all passed, played as Ramsch
  kRedeal,    // all passed without Ramsch: booked as passed, dealt again
};

// The person's choices when seat 0 declares.
struct LocalDeclaration {
  bool hand = false;   // "Liegenlassen": play without taking up the skat
  int mask = -1;       // the game word; -1 takes the computer's suggestion
  int card1 = 0;       // the two cards laid away (deck order); 0 takes the
  int card2 = 0;       // suggestion's cards
};

// Closes the auction and declares: the declarer of record, the skat, the
// game and Kontra; an all-passed deal becomes Ramsch or is dealt anew.
DealOutcome FinishAuction(SkatGame& game, const AuctionResult& result,
                          const LocalDeclaration& local = {});

}  // namespace game
