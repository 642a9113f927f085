// The running tables and their state machine, the own seat's actions and
// the deliveries to the seats.
#include <algorithm>
#include <cstring>

#include "game/auction.h"
#include "game/card_game.h"
#include "game/score_sheet.h"
#include "game/skat_codes.h"
#include "game/skat_game.h"
#include "league/game_server.h"
#include "platform/core/preferences.h"
#include "platform/core/ticks.h"

namespace league {

namespace {
// Keys read from settings_. All but kPrefSeriesEnd go through I16; that one is read with
// Setting32.
constexpr int kPrefRamsch = 1564;
constexpr int kPrefSeriesEnd = 1612;
constexpr int kPrefAutoSave = 1656;
constexpr int kPrefAutoSaveMinutes = 1658;
constexpr int kPrefServerFlag = 1654;

// Seats run 0, 1, 2 and back to 0, so this fits three-seat tables and nothing with a fourth seat.
int Next(int seat) { return (seat + 1) % 3; }
}  // namespace

// The sheet carries no length argument, so its size is asked of the memory block that holds it.
// The result is a copy and outlives the game, which CloseTable relies on when it deletes the game
// after taking the sheet.
std::vector<uint8_t> GameServer::SheetBytes(const game::SkatGame& g) {
  const uint8_t* sheet = g.scoreSheet();
  if (sheet == nullptr) return {};
  const int32_t size = platform::GetHandleSize(sheet);
  if (size <= 0) return {};
  return std::vector<uint8_t>(sheet, sheet + size);
}

// A four-seat table keeps its score list in fourGame and has no Skat game. A table with neither
// yields an empty sheet, which SheetRowCount counts as 0 rows.
std::vector<uint8_t> GameServer::SheetBytes(const ServerTable& t) {
  if (t.fourGame) return t.fourGame->ScoreList();
  return t.game != nullptr ? SheetBytes(*t.game) : std::vector<uint8_t>();
}

// The two table kinds have different sheet heads, so the table decides how the bytes are read. The
// size is checked before the count is loaded: an empty or cut-off sheet counts as 0 rows.
int GameServer::SheetRowCount(const ServerTable& t, const std::vector<uint8_t>& sheet) {
  if (t.fourGame) {
    return sheet.size() >= static_cast<size_t>(doppelkopf::score_list::kHeadBytes)
               ? platform::LoadI32(sheet.data(), doppelkopf::score_list::kCount)
               : 0;
  }
  return sheet.size() >= static_cast<size_t>(game::sheet::kHeadSize) ? game::sheet::RowCount(sheet.data()) : 0;
}

// Compares addresses without looking into the table, so it can be asked about a pointer whose
// table may be gone. StepGameEnd and Idle use it that way: -1 means the table was removed while a
// delivery was running.
int GameServer::TableIndexOf(const ServerTable* table) const {
  for (size_t i = 0; i < tables_.size(); ++i) {
    if (tables_[i].get() == table) return static_cast<int>(i);
  }
  return -1;
}

// Computer seats are skipped, so a table without humans passes at once. The same holds for
// AllReady and AllDone.
bool GameServer::AllSeen(const ServerTable& t) const {
  for (int s = 0; s < 3; ++s) {
    if (HumanSeat(t, s) && t.trickSeen[static_cast<size_t>(s)] == 0) return false;
  }
  return true;
}

bool GameServer::AllReady(const ServerTable& t) const {
  for (int s = 0; s < 3; ++s) {
    if (HumanSeat(t, s) && t.ready[static_cast<size_t>(s)] == 0) return false;
  }
  return true;
}

// The done flags come from MarkSeatDone. Until each human at the table has one, StepFinished keeps
// the finished table standing.
bool GameServer::AllDone(const ServerTable& t) const {
  for (int s = 0; s < 3; ++s) {
    if (HumanSeat(t, s) && t.done[static_cast<size_t>(s)] == 0) return false;
  }
  return true;
}

// The raw pointer passes to the table that takes it; CloseTable and ClearTables delete it.
game::SkatGame* GameServer::NewTableGame() {
  auto* g = new game::SkatGame();
  if (gameRandom_) g->SetRandomSource(gameRandom_);
  g->Start(settings_, false);
  return g;
}

// Seats a three-player pairing but sends nothing to the seats. The table stays in kTableOpened,
// which StepTable ignores, until the caller runs SendDeal on it. pairings_ must be set and
// pairingIndex must lie in it.
bool GameServer::OpenTable(int p0, int p1, int p2, std::vector<uint8_t>& freeFlags, int pairingIndex) {
  const int players[3] = {p0, p1, p2};
  for (int p : players) {
    // A player who is not connected keeps the free flag and can be seated at further tables in the
    // same pass, while a connected player is used up by this one.
    if (IsPlayerConnected(p) && p < static_cast<int>(freeFlags.size())) freeFlags[static_cast<size_t>(p)] = 0;
  }
  auto t = std::make_unique<ServerTable>();
  t->game = NewTableGame();
  for (int s = 0; s < 3; ++s) {
    t->players[static_cast<size_t>(s)] = static_cast<int16_t>(players[s]);
    const int r = FindPlayer(players[s]);
    if (r >= 0) t->game->SetSeatKind(players_.Kind(r), s);
  }
  // The fourth place is unused here. Lookups by player stop at seat 2 unless fourGame is set, so
  // this 0 is not mistaken for player 0.
  t->players[3] = 0;
  t->pairing = static_cast<int16_t>(pairingIndex);
  for (int s = 0; s < 3; ++s) {
    t->computer[static_cast<size_t>(s)] = pairings_->ComputerSeat(pairingIndex, s) ? 1 : 0;
  }
  // The seats are known before the first deal, so that every computer seat
  // has its bid limit.
  t->game->SetComputerSeats(t->computer[0] != 0, t->computer[1] != 0, t->computer[2] != 0);
  const std::vector<uint8_t>& result = pairings_->result(pairingIndex);
  // A pairing interrupted after some games goes on with its old sheet, so the rows already booked
  // count towards gamesPerPairing. The size test comes first because RowCount reads the head.
  if (static_cast<int>(result.size()) >= game::sheet::kHeadSize && game::sheet::RowCount(result.data()) >= 1) {
    t->game->AdoptScoreSheet(result.data(), static_cast<int32_t>(result.size()));
  }
  t->game->NewDeal(false);
  t->state = kTableOpened;
  tables_.push_back(std::move(t));
  ListsChanged(1);
  return true;
}

// Opens tables for connected players who are free, but does not deal: new tables are appended, and
// the caller deals from the old table count on. The argument does not restrict who gets a table;
// it only selects who is told that no pairing was found, with -1 for everyone.
void GameServer::StartFreeTables(int player) {
  if (!pairings_) return;
  const int limit = std::max<int>(clientLimit(), players_.total());
  std::vector<uint8_t> freeFlags(static_cast<size_t>(std::max(limit, 1)), 0);
  // Players from humans() on start free, those below it start busy until a client is found for
  // them. With 2 humans and a limit of 4 the flags are 0, 0, 1, 1; a client for player 1 makes
  // them 0, 1, 1, 1.
  for (int i = 0; i < limit; ++i) freeFlags[static_cast<size_t>(i)] = i >= players_.humans() ? 1 : 0;
  for (const Client& c : clients_) {
    if (c.player >= 0 && c.player < limit) freeFlags[static_cast<size_t>(c.player)] = 1;
  }
  for (const auto& t : tables_) {
    for (int s = 0; s < 3; ++s) {
      const int p = t->players[static_cast<size_t>(s)];
      // A human still playing is busy again. One whose done flag is set may start the next pairing
      // although the old table has not closed yet.
      if (HumanSeat(*t, s) && t->done[static_cast<size_t>(s)] == 0 && p >= 0 && p < limit) {
        freeFlags[static_cast<size_t>(p)] = 0;
      }
    }
  }
  auto isFree = [&](int p) { return p >= 0 && p < limit && freeFlags[static_cast<size_t>(p)] != 0; };
  // A pairing whose table still stands may not have its result in the list yet, so Finished alone
  // would let it be opened a second time.
  auto heldByTable = [&](int i) {
    for (const auto& t : tables_) {
      if (t->pairing == i) return true;
    }
    return false;
  };
  // Opens at most one table, the first unfinished pairing that contains this player and has all
  // its seats free. Opening clears the flags of the connected players, so the loops below skip a
  // client who was just seated as somebody's opponent.
  auto tryOpen = [&](int clientPlayer, bool dayLimit) {
    PairingList& list = *pairings_;
    for (int i = 0; i < list.count(); ++i) {
      const int day = list.MatchDay(i);
      // The search stops at the first pairing of a later match day instead of skipping it, so the
      // list has to be in match-day order for the limit to find everything due.
      if (dayLimit && day > matchDay()) break;
      if (list.Finished(i) || heldByTable(i)) continue;
      // Pairings that no match day took are never played in a league.
      if (mode() == kModeLeague && day == 0) continue;
      bool contains = false;
      bool allFree = true;
      for (int s = 0; s < seatsPerTable_; ++s) {
        const int p = list.Player(i, s);
        if (p == clientPlayer) contains = true;
        if (!isFree(p)) allFree = false;
      }
      if (!contains || !allFree) continue;
      if (seatsPerTable_ == 4) OpenFourPlayerTable(i, freeFlags);
      else OpenTable(list.Player(i, 0), list.Player(i, 1), list.Player(i, 2), freeFlags, i);
      return;
    }
  };
  // The loops run over a copy, so a change to clients_ while tables are opened or players are
  // refused cannot invalidate them. The first pass takes pairings up to the current match day, the
  // second lets those still free play ahead.
  const std::vector<Client> clients = clients_;
  for (const Client& c : clients) {
    if (isFree(c.player)) tryOpen(c.player, true);
  }
  for (const Client& c : clients) {
    if (isFree(c.player)) tryOpen(c.player, false);
  }
  // Whoever is still free here found no table in either pass.
  for (const Client& c : clients) {
    if (isFree(c.player) && (player == -1 || player == c.player)) RefuseNewPairing(c.player);
  }
}

void GameServer::DealTables(int first) {
  // first is the table count taken before StartFreeTables, so exactly the tables added since then
  // are dealt.
  for (int i = std::max(first, 0); i < tableCount(); ++i) SendDeal(*tables_[static_cast<size_t>(i)], true);
}

// Resets what belongs to one deal. On a three-seat table trickSeen starts at 1, because no trick
// is lying there yet and StepTricks would otherwise wait for an acknowledgement before the first
// card. waiting at 0 lets StepBidding begin.
void GameServer::MarkTableDealt(ServerTable& t) {
  t.done.fill(0);
  t.passed.fill(0);
  t.ready.fill(0);
  t.trickSeen.fill(seatsPerTable_ == 4 ? 0 : 1);
  t.state = kTableBidding;
  t.gaveUp = 0;
  t.passedOut = 0;
  t.resultSeat = -1;
  t.resultBooked = 0;
  t.waiting = 0;
}

// The cards must have been dealt before: DeliverDeal reads them from the game's deck.
void GameServer::SendDeal(ServerTable& t, bool newPairing) {
  MarkTableDealt(t);
  // A four-seat table's deal goes to the persons' table windows, which
  // play it with their own games.
  if (t.game == nullptr) {
    if (!t.fourGame) return;
    for (int s = 0; s < 4; ++s) {
      if (HumanSeat(t, s)) DeliverFourSeatDeal(t, s, newPairing);
    }
    return;
  }
  // The humans are counted before the first delivery, since each seat's deal says whether it goes
  // to the only human.
  int humans = 0;
  for (int s = 0; s < 3; ++s) humans += HumanSeat(t, s) ? 1 : 0;
  for (int s = 0; s < 3; ++s) {
    if (HumanSeat(t, s)) DeliverDeal(t, s, newPairing, humans == 1);
  }
}

// The deck holds ten cards for each seat in order, then the skat at 30 and 31. The hands are
// turned to the receiver's view: for seat 2, own is cards 20 to 29, next is 0 to 9 and third is 10
// to 19.
void GameServer::DeliverDeal(ServerTable& t, int seat, bool newPairing, bool onlyHuman) {
  const game::SkatGame& g = *t.game;
  SeatDeal deal;
  const auto& deck = g.deck();
  for (int c = 0; c < 10; ++c) {
    deal.own[static_cast<size_t>(c)] = deck[static_cast<size_t>(10 * seat + c)];
    deal.next[static_cast<size_t>(c)] = deck[static_cast<size_t>(10 * Next(seat) + c)];
    deal.third[static_cast<size_t>(c)] = deck[static_cast<size_t>(10 * Next(Next(seat)) + c)];
  }
  deal.skat1 = deck[30];
  deal.skat2 = deck[31];
  // The low four bits hold the dealer as the receiver sees him, the higher bits are flags. For
  // seat 1 with dealer 0 that is 2; a new pairing makes it 0x22, and a sole human 0xA2.
  deal.flags = RelativeSeat(seat, g.dealer()) & 0x0F;
  if (newPairing) deal.flags |= 0x20;
  if (repechageRunning() != 0) deal.flags |= 0x40;
  if (onlyHuman) deal.flags |= 128;
  const std::string name1 = NameOfPlayer(t.players[static_cast<size_t>(Next(seat))]);
  const std::string name2 = NameOfPlayer(t.players[static_cast<size_t>(Next(Next(seat)))]);
  deal.names = {name1, name2};
  deal.matchDay = pairings_ && t.pairing >= 0 ? pairings_->MatchDay(t.pairing) : 0;
  deal.gamesPlayed = g.scoreSheet() != nullptr ? game::sheet::RowCount(g.scoreSheet()) : 0;
  const int player = t.players[static_cast<size_t>(seat)];
  // The own player is served by a direct call to the window, other players through the transport.
  // The deliveries further down split the same way, and without a window the own player's news is
  // dropped.
  if (player == ownPlayer_) {
    if (seatWindow_ != nullptr) seatWindow_->OnSeatDeal(deal);
  } else {
    transport_->DeliverDeal(ClientConnection(player), deal.own.data(), deal.next.data(), deal.third.data(),
                            deal.skat1, deal.skat2, deal.flags, name1.c_str(), name2.c_str(), deal.matchDay,
                            deal.gamesPlayed);
  }
}

// Searches from the newest table back. A player who is done with one table can already sit at the
// next while the old one still stands, and the newer one is meant.
int GameServer::FindTableOfPlayer(int player) const {
  for (int i = tableCount() - 1; i >= 0; --i) {
    const ServerTable& t = *tables_[static_cast<size_t>(i)];
    for (int s = 0; s < (t.fourGame ? 4 : 3); ++s) {
      if (t.players[static_cast<size_t>(s)] == player) return i;
    }
  }
  return -1;
}

// Uses the same newest table as FindTableOfPlayer, so a table index and a seat asked for one after
// the other belong together.
int GameServer::SeatOfPlayer(int player) const {
  const int i = FindTableOfPlayer(player);
  if (i < 0) return -1;
  const ServerTable& t = *tables_[static_cast<size_t>(i)];
  for (int s = 0; s < (t.fourGame ? 4 : 3); ++s) {
    if (t.players[static_cast<size_t>(s)] == player) return s;
  }
  return -1;
}

// The player must sit at this table: seat 2 is taken without a comparison when seats 0, 1 and 3 do
// not match. OnSeatRequest keeps to this by passing the index from FindTableOfPlayer.
void GameServer::MarkSeatDone(int table, int player) {
  if (table < 0 || table >= tableCount()) return;
  ServerTable& t = *tables_[static_cast<size_t>(table)];
  int seat = t.players[0] == player ? 0 : (t.players[1] == player ? 1 : 2);
  if (t.fourGame && t.players[3] == player) seat = 3;
  t.done[static_cast<size_t>(seat)] = 1;
}

void GameServer::CloseTable(int index) {
  if (index < 0 || index >= tableCount()) return;
  // A table in the middle of its own step or of a bid's deliveries must not be deleted under the
  // running code. The wish is noted, and Idle or OnBid carries it out once the table is no longer
  // busy.
  if (tables_[static_cast<size_t>(index)].get() == busyTable_) {
    closeAfterStep_ = busyTable_;
    return;
  }
  resultsChanged_ = 1;
  ServerTable& t = *tables_[static_cast<size_t>(index)];
  std::vector<uint8_t> sheet = SheetBytes(t);
  // Only a sheet with at least one row replaces the stored result. A table closed before its first
  // game was booked leaves the pairing as it was.
  if (pairings_ && t.pairing >= 0 && t.pairing < pairings_->count() && SheetRowCount(t, sheet) > 0) {
    pairings_->SetResult(t.pairing, std::move(sheet));
  }
  delete t.game;
  // This has to come before the erase, which destroys t; a mark left behind would point to a table
  // that no longer exists.
  if (closeAfterStep_ == &t) closeAfterStep_ = nullptr;
  tables_.erase(tables_.begin() + index);
  // The tables behind the closed one move down by one. With nextTable_ at 3 and table 1 closed,
  // the next in turn is now at 2.
  if (nextTable_ > index) --nextTable_;
  ListsChanged(1);
}

bool GameServer::CloseFinishedTables() {
  // Runs backwards because CloseTable erases the entry and shifts those behind it. A busy table
  // stays in the list and is only marked.
  for (int i = tableCount() - 1; i >= 0; --i) {
    const ServerTable& t = *tables_[static_cast<size_t>(i)];
    if (pairings_ && t.pairing >= 0 && t.pairing < pairings_->count() && pairings_->Finished(t.pairing)) CloseTable(i);
  }
  // A finished table asked for while it takes its own step (its last game's
  // end reaching the own window, which leaves the competition) closes as
  // soon as that step returns: it no longer counts as running.
  int running = tableCount();
  if (closeAfterStep_ != nullptr && TableIndexOf(closeAfterStep_) >= 0) --running;
  return running > 0;
}

// Unlike CloseTable this stores no sheets and does not spare a busy table. A step can therefore
// return to find its own table gone, which is why callers ask TableIndexOf before touching it
// again.
void GameServer::ClearTables() {
  // The games go with their tables: nothing else owns them.
  for (auto& t : tables_) delete t->game;
  tables_.clear();
  nextTable_ = 0;
  // A close held back for a table that is gone is void.
  closeAfterStep_ = nullptr;
}

void GameServer::CloseAllTables() {
  ClearTables();
  ClearClients();
  ownPlayer_ = -1;
  window_ = nullptr;
}

// ---------------------------------------------------------------- the state machine

bool GameServer::StepTable(ServerTable& t) {
  // A deal runs from bidding through declaration and play to the game end, then back to bidding or
  // on to finished; a deal passed by all can skip play. Steps do nothing while waiting is 1, and
  // the calls from the seats (OnBid, OnCardPlayed and so on) set it back to 0. A true result,
  // possible only from a finished table, asks Idle to close it.
  switch (t.state) {
    case kTableBidding: StepBidding(t); return false;
    case kTableDeclaration: StepDeclaration(t); return false;
    case kTablePlay: StepTricks(t); return false;
    case kTableGameEnd: StepGameEnd(t); return false;
    case kTableFinished: return StepFinished(t);
    default: return false;
  }
}

// The seat spoken about is turned to the receiver's view. Computer seats receive nothing, so
// callers need not check who sits there.
void GameServer::DeliverBidToSeat(ServerTable& t, int seat, int aboutSeat, int code) {
  if (!HumanSeat(t, seat)) return;
  DeliverBid(t.players[static_cast<size_t>(seat)], RelativeSeat(seat, aboutSeat), code);
}

namespace {

// The auction's listener and bidder from the dealer and the passed flags:
// forehand listens to middlehand first, the one left listens to the
// rearhand. Not live when fewer than two seats are left.
struct AuctionPair {
  int listener;
  int bidder;
  bool live;
};

// With dealer 0 and nobody passed, seat 1 listens and seat 2 bids. Once seat 2 has passed, seat 0
// bids to seat 1; if seat 1 has passed instead, seat 2 listens and seat 0 bids. With seats 1 and 2
// both out, live is false.
AuctionPair AuctionPairOf(const ServerTable& t, int dealer) {
  auto passed = [&](int s) { return t.passed[static_cast<size_t>(s)] != 0; };
  AuctionPair a{Next(dealer), 0, true};
  if (passed(a.listener)) {
    a.listener = Next(a.listener);
    a.live = !passed(a.listener);
  }
  a.bidder = Next(a.listener);
  if (passed(a.bidder)) {
    a.bidder = Next(a.bidder);
    a.live = a.live && !passed(a.bidder);
  }
  if (a.bidder == a.listener) a.live = false;
  return a;
}

}  // namespace

// Gives the seat that this one is bidding with, in either role. The seat itself is returned when
// it is the last one left, and -1 when it has passed, is not part of the current pair or the table
// is not bidding. OnBid uses this to reject words out of turn.
int GameServer::BiddingPartner(const ServerTable& t, int seat) const {
  if (t.game == nullptr || t.state != kTableBidding || seat < 0 || seat > 2) return -1;
  if (t.passed[static_cast<size_t>(seat)] != 0) return -1;
  int left = 0;
  for (int s = 0; s < 3; ++s) left += t.passed[static_cast<size_t>(s)] == 0 ? 1 : 0;
  if (left == 1) return seat;
  const AuctionPair a = AuctionPairOf(t, t.game->dealer());
  if (!a.live) return -1;
  if (seat == a.listener) return a.bidder;
  if (seat == a.bidder) return a.listener;
  return -1;
}

void GameServer::StepBidding(ServerTable& t) {
  if (t.waiting != 0) return;
  // Waiting is assumed first; the branches that can go on without a human's word set it back to 0.
  t.waiting = 1;
  game::SkatGame& g = *t.game;
  auto passed = [&](int s) { return t.passed[static_cast<size_t>(s)] != 0; };
  const AuctionPair pair = AuctionPairOf(t, g.dealer());
  const int listener = pair.listener;
  const int bidder = pair.bidder;
  const bool live = pair.live;
  const int third = 3 - listener - bidder;
  if (live && !HumanSeat(t, bidder)) {
    // A computer bids the next value as long as its limit reaches it. At a current bid of 20 with
    // 22 as the next value, a limit of 22 bids and a limit of 20 passes. A next value of 0 means
    // there is none, which also ends its bidding.
    int v = game::NextBidValue(g.currentBid());
    if (g.bidLimit(bidder) <= g.currentBid() || v == 0 || v > g.bidLimit(bidder)) {
      t.passed[static_cast<size_t>(bidder)] = 1;
      v = kBidBidderPass;
      t.waiting = 0;
    } else {
      g.setCurrentBid(v);
    }
    // After a pass v holds the pass code, so the same call tells the third seat either the bid or
    // the pass.
    DeliverBidToSeat(t, third, bidder, v);
    if (v == kBidBidderPass) DeliverBidToSeat(t, listener, bidder, v);
    if (v != kBidBidderPass) {
      // A computer listener answers in the same step, and holding or passing both let the auction
      // go on. A human listener is sent the bid, and waiting stays 1 until OnBid brings the
      // answer.
      if (!HumanSeat(t, listener)) {
        if (g.bidLimit(listener) >= v) {
          DeliverBidToSeat(t, third, listener, kBidHold);
        } else {
          t.passed[static_cast<size_t>(listener)] = 1;
          DeliverBidToSeat(t, third, listener, kBidListenerPass);
        }
        t.waiting = 0;
      } else {
        DeliverBid(t.players[static_cast<size_t>(listener)], RelativeSeat(listener, bidder), v);
      }
    }
  }
  // The outcome from the three passed flags.
  int declarer = -2;  // -2: go on
  // The one seat that has not passed becomes declarer, -1 means all have passed. If seats 0 and 2
  // are out, the declarer is 1; with only seat 0 out, two seats are left and the result is -2.
  const bool p0 = passed(0), p1 = passed(1), p2 = passed(2);
  if (p1 && p2) declarer = p0 ? -1 : 0;
  else if (p1 && !p2) declarer = p0 ? 2 : -2;
  else if (!p1) declarer = (p0 && p2) ? 1 : -2;
  if (declarer >= 0) {
    const int r = declarer;
    const int bid = g.bidLimit(r);
    const bool human = HumanSeat(t, r);
    // A computer left over with a limit below 18 passes as well, which makes it a deal without a
    // bid.
    if (!human && bid < 18) {
      for (int s = 0; s < 3; ++s) DeliverBidToSeat(t, s, r, kBidListenerPass);
      t.passed[static_cast<size_t>(r)] = 1;
      declarer = -1;
    } else if (human && (bid < 18 || g.currentBid() < 18)) {
      return;  // the human decides whether to play
    } else {
      // This applies to a computer left over before anyone has bid: it takes the game at 18. A
      // human in that position has already returned above.
      if (g.currentBid() < 18) g.setCurrentBid(18);
      for (int s = 0; s < 3; ++s) {
        if (s != r) DeliverBidToSeat(t, s, r, g.currentBid());
      }
      t.waiting = 0;
    }
  }
  if (declarer == -2) return;
  t.waiting = 0;
  g.SetDeclarer(declarer, 0);
  t.state = kTableDeclaration;
}

// Handles three cases: a human declarer, for whom the table waits until OnGameDeclared; a deal
// without a bid, played as Ramsch or passed out; and a computer declarer, who announces at once.
void GameServer::StepDeclaration(ServerTable& t) {
  if (t.waiting != 0) return;
  game::SkatGame& g = *t.game;
  const bool noBid = g.currentBid() < 18;
  int d = g.situation().declarer;
  if (noBid) d = -1;
  if (d >= 0 && d <= 2 && HumanSeat(t, d) && g.gameAnnounced() == 0) {
    for (int s = 0; s < 3; ++s) {
      // The game is not known yet, so the others get mask 0 and cards -1, which tells them who the
      // declarer is and nothing more.
      if (s != d && HumanSeat(t, s)) DeliverDeclaration(t.players[static_cast<size_t>(s)], 0, -1, -1, d, s);
    }
    t.waiting = 1;
    return;
  }
  if (noBid) {
    // Without settings, or with the setting at 0, a deal nobody bid on goes straight to
    // StepGameEnd, which books it as passed.
    if (settings_ == nullptr || settings_->I16(kPrefRamsch) == 0) {
      t.passedOut = 1;
      t.state = kTableGameEnd;
      return;
    }
    uint8_t s1 = 0, s2 = 0;
    g.GetSkatBytes(s1, s2);
    g.SetDeclarer(-1, 0);
    g.AnnounceGame(s1, s2, game::kMaskRamsch);
  } else if (g.gameAnnounced() == 0) {
    uint8_t s1 = 0, s2 = 0;
    g.GetSkatBytes(s1, s2);
    // If the announcement fails, the computer gives the game up. Adding 200 to the seat marks this
    // for StepGameEnd: declarer 1 is stored as 201 and still scored as given up.
    if (!g.AnnounceGame(s1, s2, -1)) {
      for (int s = 0; s < 3; ++s) {
        if (s != d && HumanSeat(t, s)) DeliverDeclaration(t.players[static_cast<size_t>(s)], 0, -1, -1, d, s);
      }
      t.gaveUp = 1;
      t.resultSeat = static_cast<int16_t>(d + 200);
      t.state = kTableGameEnd;
      t.waiting = 0;
      return;
    }
  }
  int mask = 0;
  g.GetGameMask(mask);
  int c1 = 0, c2 = 0;
  g.GetSkatCards(c1, c2);
  const int declarer = noBid ? 0 : d;
  if (noBid && HumanSeat(t, 0)) DeliverDeclaration(t.players[0], mask, c1, c2, declarer, 0);
  for (int k = 1; k <= 2; ++k) {
    const int s = (declarer + k) % 3;
    if (HumanSeat(t, s)) DeliverDeclaration(t.players[static_cast<size_t>(s)], mask, c1, c2, declarer, s);
  }
  t.state = kTablePlay;
  t.gaveUp = 0;
  t.waiting = 0;
  g.StartTrick(true);
}

void GameServer::StepTricks(ServerTable& t) {
  if (t.waiting != 0) return;
  // While the nested loop runs, the table with the own human seat stands still. waiting is left at
  // 0, so the next call after the loop has ended goes on by itself.
  if (nestedLoop_ && nestedLoop_() && ownPlayer_ >= 0) {
    for (int s = 0; s < 3; ++s) {
      if (t.players[static_cast<size_t>(s)] == ownPlayer_ && HumanSeat(t, s)) return;
    }
  }
  t.waiting = 1;
  // The last trick has to be acknowledged by every human before the next card falls. OnTrickSeen
  // clears waiting so that this is checked again.
  if (!AllSeen(t)) return;
  game::SkatGame& g = *t.game;
  int seat = g.situation().leader;
  // Cards already on the table are skipped, so the trick resumes where a human interrupted it. If
  // seat 1 leads as a computer and seat 2 is human, the first call plays seat 1 and returns; after
  // OnCardPlayed the next one passes over both and plays seat 0.
  for (int k = 0; k < 3; ++k, seat = Next(seat)) {
    int card = 0;
    g.GetTrickCard(seat, card);
    if (card != 0) continue;
    if (HumanSeat(t, seat)) return;  // the card comes through OnCardPlayed
    g.PlayComputerSeatNext(seat);
    g.GetTrickCard(seat, card);
    for (int j = 1; j <= 2; ++j) {
      const int r = (seat + j) % 3;
      if (HumanSeat(t, r)) DeliverCard(t.players[static_cast<size_t>(r)], seat, card, r);
    }
  }
  // From here on leader is the seat that took the trick. It is reported as the taker and leads the
  // next one.
  g.EndTrick();
  bool anyHuman = false;
  for (int s = 0; s < 3; ++s) {
    t.trickSeen[static_cast<size_t>(s)] = 0;
    if (HumanSeat(t, s)) {
      anyHuman = true;
      DeliverTrickTaken(t.players[static_cast<size_t>(s)], g.situation().leader, s);
    }
  }
  // A table of computers goes on by itself; a human's acknowledgement of
  // the trick releases the others.
  t.waiting = anyHuman ? 1 : 0;
  if (g.IsGameOver()) {
    t.state = kTableGameEnd;
  } else {
    g.StartTrick(true);
  }
}

// This is entered several times for one game: until the last trick is seen, until the players are
// ready, and then to deal again or finish. resultBooked keeps the game from being scored twice.
void GameServer::StepGameEnd(ServerTable& t) {
  if (t.waiting != 0) return;
  game::SkatGame& g = *t.game;
  // A passed deal has no trick to look at and no result to confirm, so all flags are set and the
  // table moves on without waiting for anyone.
  if (t.passedOut != 0 && t.resultBooked == 0) {
    g.BookPassedGame();
    t.resultBooked = 1;
    t.trickSeen.fill(1);
    t.ready.fill(1);
  }
  if (!AllSeen(t)) {
    t.waiting = 1;
    return;
  }
  if (t.resultBooked == 0) {
    // A result seat of 200 or more means the game was given up, as stored by StepDeclaration and
    // OnGiveUp.
    g.ScoreGame(t.resultSeat >= 200, g.finishedByClaim());
    t.resultBooked = 1;
    const uint8_t* sheet = g.scoreSheet();
    const int rows = sheet != nullptr ? game::sheet::RowCount(sheet) : 0;
    const int d = g.situation().declarer;
    int32_t value = 0;
    if (rows > 0 && d >= 0 && d <= 2) {
      // The result is the declarer's column in the row just booked. With the setting at 2, a won
      // game is instead read from the next seat's column with the sign turned: -24 there is
      // reported as 24.
      const game::sheet::ScoreRow row = game::sheet::ReadRow(sheet, rows - 1);
      value = row.values[static_cast<size_t>(d)];
      if (Setting32(kPrefSeriesEnd) == 2 && row.won != 0) value = -row.values[static_cast<size_t>(Next(d))];
    }
    const auto& sit = g.situation();
    for (int s = 0; s < 3; ++s) {
      if (!HumanSeat(t, s)) continue;
      // The order of these values is what the receivers read by position. The first is the
      // declarer's seat from the receiver's view, so the list is built anew for each seat.
      const std::array<int32_t, 8> values = {RelativeSeat(s, d), value, sit.withTopJack, sit.schneiderReached,
                                             sit.schwarzReached, sit.matadors, sit.grandCounts24,
                                             g.doublingGamesLeft()};
      DeliverGameResult(t.players[static_cast<size_t>(s)], values);
    }
  }
  // The result has been delivered; OnReadyForNextGame sets the flags and wakes the table, and the
  // scoring above is then skipped.
  if (!AllReady(t)) {
    t.waiting = 1;
    return;
  }
  const uint8_t* sheet = g.scoreSheet();
  const int rows = sheet != nullptr ? game::sheet::RowCount(sheet) : 0;
  // The row count includes rows adopted from an earlier sheet. With 3 games per pairing, 2 rows
  // lead to another deal and 3 end the pairing. Modes not named here go on without an end.
  bool goOn = true;
  if (mode() == kModeSingle) goOn = !IsSessionOver(sheet);
  else if (mode() == kModeLeague || mode() == kModeCup) goOn = rows < gamesPerPairing();
  if (goOn) {
    t.state = kTableBidding;
    t.waiting = 0;
    // The new cards must be in the deck before SendDeal copies the hands out of it.
    g.NewDeal(false);
    SendDeal(t, false);
    return;
  }
  t.state = kTableFinished;
  bool anyHuman = false;
  for (int s = 0; s < 3; ++s) anyHuman = anyHuman || HumanSeat(t, s);
  // With humans present the finished table stays until they are done with it; a table of computers
  // closes at its next step.
  t.waiting = anyHuman ? 1 : 0;
  BookTableResult(t);
  resultsChanged_ = 1;
  for (int s = 0; s < 3; ++s) {
    if (!HumanSeat(t, s)) continue;
    DeliverSeriesEnd(t.players[static_cast<size_t>(s)]);
    // The own window may leave the competition at the series' end, and
    // every table goes with it: this one is then no more.
    if (TableIndexOf(&t) < 0) return;
  }
}

// OnSeatRequest clears waiting and marks the seat done; when the last human has done so, this
// returns true. Until then waiting goes back to 1. A table without humans passes AllDone at once.
bool GameServer::StepFinished(ServerTable& t) {
  if (t.waiting == 0 && AllDone(t)) return true;
  t.waiting = 1;
  return false;
}

// Gives at most two tables one step each per call, in turn from nextTable_, so that many tables do
// not hold up the caller. A call that starts an autosave steps no table.
void GameServer::Idle() {
  if (players_.total() == 0) return;
  // A game served to more than one client, or with the second server word,
  // always has something to save.
  if (clients_.size() > 1 || (settings_ != nullptr && settings_->I16(kPrefServerFlag) != 0)) MarkGameChanged();
  if (settings_ != nullptr && settings_->I16(kPrefAutoSave) != 0) {
    const int32_t now = Seconds();
    int minutes = settings_->I16(kPrefAutoSaveMinutes);
    if (minutes <= 0) minutes = 20;
    // The division drops the remainder and the comparison is strict, so a setting of 20 saves once
    // 21 full minutes are over: 1259 seconds give 20 and do not save, 1260 give 21 and do.
    if ((now - lastAutosave_) / 60 > minutes) {
      lastAutosave_ = now;
      if (saveHook_) saveHook_();
      return;
    }
  }
  for (int step = 0; step < 2; ++step) {
    // Wrapping round uses up one of the two steps. With a single table, one call can therefore
    // reset the index and then step table 0.
    if (nextTable_ >= tableCount()) {
      nextTable_ = 0;
      continue;
    }
    const int index = nextTable_;
    ServerTable* t = tables_[static_cast<size_t>(index)].get();
    // Idle can be entered again while a table is delivering. That table is passed over, because
    // its step has not finished.
    if (busyTable_ == t) {
      ++nextTable_;
      continue;
    }
    // While a sound plays the own seat's table waits (the window shows the
    // table's news only once the sound is over).
    if (window_ != nullptr && soundPlaying_ && soundPlaying_() && OwnPlayerAt(*t)) {
      ++nextTable_;
      continue;
    }
    // The outer table is put back after the step, so nested calls each protect their own table
    // from being closed too early.
    const ServerTable* outer = busyTable_;
    busyTable_ = t;
    const bool close = StepTable(*t);
    busyTable_ = outer;
    // The step may have closed tables, this one included. t is only compared by address here, and
    // the index is looked up again because earlier entries may be gone.
    const int now = TableIndexOf(t);
    if (now < 0) continue;
    // Only this table's own held-back close: one asked for an outer table
    // waits for that table's step.
    const bool held = closeAfterStep_ == t;
    if (held) closeAfterStep_ = nullptr;
    if (close || held) {
      CloseTable(now);
    } else {
      // Goes on from the index found after the step; using the old one could skip a table if one
      // before it was closed.
      nextTable_ = static_cast<int16_t>(now + 1);
    }
  }
}

// ---------------------------------------------------------------- seats

int GameServer::AbsoluteSeat(int viewer, int relative) {
  // Adding 3 and taking the remainder again keeps a negative relative seat in range. Viewer 2
  // looking at relative seat 2 means seat 1, and relative seat -1 from viewer 0 is seat 2.
  if (viewer < 0 || viewer > 2) return -1;
  return ((viewer + relative) % 3 + 3) % 3;
}

// The inverse of AbsoluteSeat: 0 is the viewer, 1 the next seat, 2 the one after. Viewer 2 sees
// seat 0 as 1, since -2 becomes 1.
int GameServer::RelativeSeat(int viewer, int seat) {
  if (viewer < 0 || viewer > 2) return -1;
  return ((seat - viewer) % 3 + 3) % 3;
}

// A human's word in the auction. kBidHold, kBidListenerPass and kBidBidderPass are answers,
// anything above kBidBidderPass is a bid value. A computer partner replies within this call;
// otherwise StepBidding carries the auction on.
void GameServer::OnBid(int player, int relativeSeat, int code) {
  if (code < kBidHold) return;
  const int ti = FindTableOfPlayer(player);
  const int s = SeatOfPlayer(player);
  if (ti < 0 || s < 0) return;
  ServerTable& t = *tables_[static_cast<size_t>(ti)];
  if (t.game == nullptr) return;  // not a Skat table
  game::SkatGame& g = *t.game;
  const int p = AbsoluteSeat(s, relativeSeat);
  // Only the seat whose turn it is speaks, and only to the seat it bids
  // with: a word out of turn (a pass before the seat is asked, a bid to a
  // seat that has passed) would mark the wrong seat and stop the auction.
  const int partner = BiddingPartner(t, s);
  if (partner < 0 || (partner != s && partner != p)) return;
  // The three seats add up to 3. When the seat names itself this gives no real third seat, for
  // example 3 for seat 0 or seat 1 itself for seat 1, and the check before the last deliveries
  // catches both.
  const int third = 3 - s - p;
  t.waiting = 0;
  const ServerTable* outer = busyTable_;
  // Marks the table as busy during the deliveries, so that a close they cause is held back and t
  // stays valid to the end.
  busyTable_ = &t;
  int answer = 0;
  // The last seat left plays at 18 (or passes) without a partner: the seat
  // it names has passed already and says nothing more.
  const bool alone = partner == s;
  if (!alone && p != s && !HumanSeat(t, p)) {
    // The human held, so the computer is the bidder and must raise or pass. If it raises, the
    // human has to speak again and the table waits.
    if (code == kBidHold) {
      const int v = game::NextBidValue(g.currentBid());
      if (v != 0 && g.bidLimit(p) > g.currentBid() && v <= g.bidLimit(p)) {
        g.setCurrentBid(v);
        g.setBidLimit(s, v);
        answer = v;
        t.waiting = 1;
      } else {
        answer = kBidBidderPass;
        t.passed[static_cast<size_t>(p)] = 1;
        // A human's bid limit is not calculated but records the value reached. StepBidding
        // compares it with 18 when this seat is the last one left.
        g.setBidLimit(s, g.currentBid());
      }
      DeliverBidToSeat(t, s, p, answer);
    } else if (code == kBidListenerPass || code == kBidBidderPass) {
      t.passed[static_cast<size_t>(s)] = 1;
    } else {
      // The human named a value, so the computer is the listener and holds if its limit reaches
      // it.
      if (g.bidLimit(p) >= code) {
        answer = kBidHold;
      } else {
        answer = kBidListenerPass;
        t.passed[static_cast<size_t>(p)] = 1;
      }
      DeliverBidToSeat(t, s, p, answer);
      g.setBidLimit(s, code);
    }
  } else {
    // Either the partner is human and will answer with its own call, or this is the last seat
    // left. The word is noted and passed on, nothing is answered here.
    if (code == kBidListenerPass || code == kBidBidderPass) t.passed[static_cast<size_t>(s)] = 1;
    else if (code > kBidBidderPass) g.setBidLimit(s, code);
    if (p != s) DeliverBidToSeat(t, p, s, code);
  }
  if (code > kBidBidderPass) g.setCurrentBid(code);
  if (third >= 0 && third <= 2 && third != s && third != p) {
    // The third seat hears the human's word first and the computer's reply after it, in the order
    // they were spoken.
    DeliverBidToSeat(t, third, s, code);
    if (answer != 0) DeliverBidToSeat(t, third, p, answer);
  }
  // Restored before the check below, since CloseTable would hold the close back again for a busy
  // table. If this call came from within the table's own step, the close is left to Idle.
  busyTable_ = outer;
  // A close asked for this table while the answer was delivered.
  if (closeAfterStep_ == &t && busyTable_ != &t) {
    closeAfterStep_ = nullptr;
    CloseTable(TableIndexOf(&t));
  }
}

void GameServer::OnGameDeclared(int player, int mask, int card1, int card2) {
  const int ti = FindTableOfPlayer(player);
  const int s = SeatOfPlayer(player);
  if (ti < 0 || s < 0) return;
  ServerTable& t = *tables_[static_cast<size_t>(ti)];
  if (t.game == nullptr) return;  // not a Skat table
  game::SkatGame& g = *t.game;
  // A first card of 0 stands for a game played without taking up the skat. The two skat cards are
  // then fetched from the game, since the announcement needs them in any case.
  const bool hand = card1 == 0;
  g.SetDeclarer(s, hand ? 1 : 0);
  if (hand) {
    uint8_t s1 = 0, s2 = 0;
    g.GetSkatBytes(s1, s2);
    card1 = s1;
    card2 = s2;
  }
  g.AnnounceGame(card1, card2, mask);
  int announced = 0;
  // The mask is read back after the announcement, so the other seats get what the game recorded,
  // not what the player sent.
  g.GetGameMask(announced);
  for (int k = 1; k <= 2; ++k) {
    const int r = (s + k) % 3;
    if (HumanSeat(t, r)) DeliverDeclaration(t.players[static_cast<size_t>(r)], announced, card1, card2, s, r);
  }
  t.waiting = 0;
  t.gaveUp = 0;
  t.state = kTablePlay;
  g.StartTrick(true);
}

// Plays and passes on this one card. The seats after it and the end of the trick are handled by
// StepTricks once waiting is 0.
void GameServer::OnCardPlayed(int player, int card) {
  const int ti = FindTableOfPlayer(player);
  const int s = SeatOfPlayer(player);
  if (ti < 0 || s < 0) return;
  ServerTable& t = *tables_[static_cast<size_t>(ti)];
  if (t.game == nullptr) return;  // not a Skat table
  t.waiting = 0;
  t.game->PlaySeatCard(card, s);
  for (int k = 1; k <= 2; ++k) {
    const int r = (s + k) % 3;
    if (HumanSeat(t, r)) DeliverCard(t.players[static_cast<size_t>(r)], s, card, r);
  }
}

void GameServer::OnTrickSeen(int player) {
  const int ti = FindTableOfPlayer(player);
  const int s = SeatOfPlayer(player);
  if (ti < 0 || s < 0) return;
  ServerTable& t = *tables_[static_cast<size_t>(ti)];
  t.waiting = 0;
  t.trickSeen[static_cast<size_t>(s)] = 1;
  // The humans are released together, when the last of them has acknowledged the trick.
  if (AllSeen(t)) {
    for (int r = 0; r < 3; ++r) {
      if (HumanSeat(t, r)) DeliverTrickContinue(t.players[static_cast<size_t>(r)]);
    }
  }
}

void GameServer::OnReadyForNextGame(int player) {
  const int ti = FindTableOfPlayer(player);
  const int s = SeatOfPlayer(player);
  if (ti < 0 || s < 0) return;
  ServerTable& t = *tables_[static_cast<size_t>(ti)];
  t.waiting = 0;
  t.ready[static_cast<size_t>(s)] = 1;
}

void GameServer::OnGiveUp(int player, bool wrongCard) {
  const int ti = FindTableOfPlayer(player);
  const int s = SeatOfPlayer(player);
  if (ti < 0 || s < 0) return;
  ServerTable& t = *tables_[static_cast<size_t>(ti)];
  if (t.game == nullptr) return;  // not a Skat table
  game::SkatGame& g = *t.game;
  // Giving up before a game was announced makes the seat that gives up the declarer, so that the
  // result has someone to be booked for.
  if (g.gameAnnounced() == 0) g.SetDeclarer(s, 0);
  if (!g.IsGameOver()) {
    t.resultSeat = static_cast<int16_t>(s);
    if (wrongCard) {
      g.FinishByClaim(s);
    } else if (g.ClaimRest(s, 0)) {
      t.resultSeat = static_cast<int16_t>(t.resultSeat + 200);
    }
  }
  t.state = kTableGameEnd;
  t.waiting = 0;
  // Nobody will acknowledge the broken-off trick any more, and StepGameEnd would wait for it if
  // these flags stayed at 0.
  t.trickSeen[static_cast<size_t>(s)] = 1;
  for (int r = 0; r < 3; ++r) {
    if (r == s || !HumanSeat(t, r)) continue;
    t.trickSeen[static_cast<size_t>(r)] = 1;
    DeliverGiveUp(t.players[static_cast<size_t>(r)], s, r, wrongCard ? 1 : 0);
  }
}

void GameServer::OnSeatLeft(int player) {
  // Before the competition runs, or with no table open, there is nothing to break up and the
  // player is just taken off the client list.
  if (registrationClosed() == 0 || tables_.empty()) {
    RemoveClient(player);
    return;
  }
  const int ti = FindTableOfPlayer(player);
  const int s = SeatOfPlayer(player);
  if (ti >= 0 && s >= 0) {
    ServerTable& t = *tables_[static_cast<size_t>(ti)];
    // An unfinished table cannot go on without this seat, so the other humans are told and removed
    // too. At a finished table they keep their places.
    if (t.state != kTableFinished) {
      for (int r = 0; r < 3; ++r) {
        if (r == s || !HumanSeat(t, r)) continue;
        const int other = t.players[static_cast<size_t>(r)];
        DeliverConnectionEnded(other, s, r);
        RemoveClient(other);
      }
    }
    // An open game is brought to an end before the table is closed and its sheet taken over.
    if (t.game != nullptr && !t.game->IsGameOver() && t.state == kTablePlay) t.game->ClaimRest(s, 0);
    if (mode() == kModeSingle && t.state != kTableFinished) BookTableResult(t);
    CloseTable(ti);
  }
  RemoveClient(player);
}

void GameServer::RelayKontra(int player, int table) {
  if (table < 0 || table >= tableCount()) return;
  ServerTable& t = *tables_[static_cast<size_t>(table)];
  const int s = SeatOfPlayer(player);
  if (s < 0 || t.game == nullptr) return;
  t.game->AnnounceKontra(s);
  for (int r = 0; r < 3; ++r) {
    if (r != s && HumanSeat(t, r)) DeliverMessage(t.players[static_cast<size_t>(r)], 5, RelativeSeat(r, s));
  }
}

void GameServer::RelayClaim(int player, int table, int value) {
  if (table < 0 || table >= tableCount()) return;
  ServerTable& t = *tables_[static_cast<size_t>(table)];
  const int s = SeatOfPlayer(player);
  if (s < 0 || t.game == nullptr) return;
  t.game->StoreGameSummary(value, s);
  for (int r = 0; r < 3; ++r) {
    if (r != s && HumanSeat(t, r)) {
      // The claim is in the low byte and the claiming seat, as the receiver sees it, in the next
      // one: value 1 from relative seat 2 is sent as 0x201. OnServerMessage takes it apart again.
      DeliverMessage(t.players[static_cast<size_t>(r)], 1, (value & 0xFF) | (RelativeSeat(r, s) << 8));
    }
  }
  // A value of 0 ends the game: the rest goes to the seat after the claimant. The flags are set so
  // that StepGameEnd scores it without waiting for the open trick.
  if (value == 0) {
    const int after = Next(s);
    t.resultSeat = static_cast<int16_t>(after);
    if (t.state == kTablePlay) t.game->ClaimRest(after, 0);
    t.resultBooked = 0;
    t.state = kTableGameEnd;
    t.waiting = 0;
    t.trickSeen.fill(1);
  }
}

void GameServer::RefuseNewPairing(int player) {
  // The own player gets just the notice. Going through DeliverMessage would also call the window's
  // OnCompetitionNotice.
  if (player == ownPlayer_) Notice(mode() == kModeCup ? 174 : 108);
  else DeliverMessage(player, 2, 108);
}

void GameServer::OnSeatRequest(int player, int kind, int32_t data, bool cancellable) {
  const int ti = FindTableOfPlayer(player);
  switch (kind) {
    case 1:
      RelayClaim(player, ti, data);
      break;
    // The player is finished with the table. Any data other than 1 stops there; 1 also asks for
    // the next pairing.
    case 3: {
      if (ti >= 0) {
        tables_[static_cast<size_t>(ti)]->waiting = 0;
        MarkSeatDone(ti, player);
      }
      if (registrationClosed() == 0 || data != 1) break;
      if (mode() == kModeSingle) {
        // The table is closed here and not left to Idle, because the new competition below starts
        // only when no table is left.
        if (ti >= 0 && StepFinished(*tables_[static_cast<size_t>(ti)])) CloseTable(ti);
        if (tables_.empty()) {
          ResetForMode();
          StartCompetition(true);
          break;
        }
      }
      const int before = tableCount();
      StartFreeTables(player);
      DealTables(before);
      break;
    }
    case 4:
      ChangeMatchDay(player, cancellable);
      break;
    case 5:
      RelayKontra(player, ti);
      break;
    case 6:
      // From a table the message goes to its human seats; from a player without one it goes to all
      // human players.
      if (ti >= 0) {
        const ServerTable& t = *tables_[static_cast<size_t>(ti)];
        for (int r = 0; r < 3; ++r) {
          if (HumanSeat(t, r)) DeliverMessage(t.players[static_cast<size_t>(r)], 6, data);
        }
      } else {
        for (int h = 0; h < players_.humans(); ++h) DeliverMessage(players_.Index(h), 6, data);
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- deliveries

void GameServer::DeliverBid(int player, int relativeSeat, int code) {
  if (player == ownPlayer_) {
    if (seatWindow_ == nullptr) return;
    // The window separates answers from bids. A hold and a listener's pass are answers, while a
    // bidder's pass arrives through OnSeatBid with its code in place of a value.
    if (code == kBidHold) seatWindow_->OnSeatAnswer(relativeSeat, false);
    else if (code == kBidListenerPass) seatWindow_->OnSeatAnswer(relativeSeat, true);
    else seatWindow_->OnSeatBid(relativeSeat, code);
  } else {
    transport_->DeliverBid(ClientConnection(player), relativeSeat, code);
  }
}

void GameServer::DeliverGiveUp(int player, int seat, int receiverSeat, int flag) {
  const int rel = RelativeSeat(receiverSeat, seat);
  if (player == ownPlayer_) {
    if (seatWindow_ != nullptr) seatWindow_->OnSeatGiveUp(rel, flag);
  } else {
    transport_->DeliverGiveUp(ClientConnection(player), rel, flag);
  }
}

void GameServer::DeliverConnectionEnded(int player, int seat, int receiverSeat) {
  const int rel = seat < 0 ? -1 : RelativeSeat(receiverSeat, seat);
  if (player == ownPlayer_) {
    if (seatWindow_ != nullptr) seatWindow_->OnConnectionEnded(rel);
    // The own seat is given up only when the message names a seat. After that the senders below do
    // nothing, as they check ownPlayer_ first.
    if (rel >= 0) ownPlayer_ = -1;
  } else {
    transport_->DeliverConnectionEnded(ClientConnection(player), rel);
  }
}

void GameServer::DeliverGameResult(int player, const std::array<int32_t, 8>& values) {
  if (player == ownPlayer_) {
    if (seatWindow_ != nullptr) seatWindow_->OnGameResult(values);
  } else {
    transport_->DeliverGameResult(ClientConnection(player), values.data());
  }
}

void GameServer::DeliverSeriesEnd(int player) {
  resultsChanged_ = 1;
  if (player == ownPlayer_) {
    if (seatWindow_ != nullptr) seatWindow_->OnSeriesEnd();
  } else {
    transport_->DeliverSeriesEnd(ClientConnection(player));
  }
}

void GameServer::DeliverTrickTaken(int player, int leader, int receiverSeat) {
  const int rel = RelativeSeat(receiverSeat, leader);
  if (player == ownPlayer_) {
    if (seatWindow_ != nullptr) seatWindow_->OnTrickTaken(rel);
  } else {
    transport_->DeliverTrickTaken(ClientConnection(player), rel);
  }
}

void GameServer::DeliverDeclaration(int player, int mask, int card1, int card2, int declarer, int receiverSeat) {
  // No declarer must stay -1. The seat calculation would turn it into a real seat, 2 for a
  // receiver at seat 0.
  const int rel = declarer < 0 ? -1 : RelativeSeat(receiverSeat, declarer);
  if (player == ownPlayer_) {
    if (seatWindow_ != nullptr) seatWindow_->OnSeatDeclared(mask, card1, card2, rel);
  } else {
    transport_->DeliverDeclaration(ClientConnection(player), mask, card1, card2, rel);
  }
}

void GameServer::DeliverCard(int player, int seat, int card, int receiverSeat) {
  const int rel = RelativeSeat(receiverSeat, seat);
  if (player == ownPlayer_) {
    if (seatWindow_ != nullptr) seatWindow_->OnSeatCard(rel, card);
  } else {
    transport_->DeliverCard(ClientConnection(player), rel, card);
  }
}

void GameServer::DeliverTrickContinue(int player) {
  if (player == ownPlayer_) {
    if (seatWindow_ != nullptr) seatWindow_->OnTrickContinue();
  } else {
    transport_->DeliverTrickContinue(ClientConnection(player));
  }
}

void GameServer::DeliverMessage(int player, int kind, int32_t data) {
  // The own player's message goes into the handler directly, without the transport.
  if (player == ownPlayer_) OnServerMessage(kind, data);
  else transport_->DeliverMessage(ClientConnection(player), kind, data);
}

void GameServer::OnServerMessage(int kind, int32_t data) {
  switch (kind) {
    case 1:
      if (seatWindow_ != nullptr) seatWindow_->OnSeatClaim((data & 0xFF) == 1, (data >> 8) & 0xFF);
      break;
    case 2: {
      const int code = data;
      // Codes 133 and 134 show no notice, but the window is told of them like any other.
      if (code != 133 && code != 134) Notice(code);
      if (seatWindow_ != nullptr) seatWindow_->OnCompetitionNotice(code);
      break;
    }
    case 5:
      if (seatWindow_ != nullptr) seatWindow_->OnSeatKontra(data);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- the own seat's senders

void GameServer::SendGiveUp(int wrongCard) {
  // The senders share one pattern: without an own player nothing happens, the serving side calls
  // its own handler directly, and a client sends the same request over the transport.
  if (ownPlayer_ < 0) return;
  if (IsServing()) OnGiveUp(ownPlayer_, wrongCard != 0);
  else transport_->GiveUp(ownPlayer_, wrongCard != 0);
}

void GameServer::SendLeave() {
  if (ownPlayer_ < 0) return;
  if (IsServing() || (settings_ != nullptr && settings_->I16(1652) != 0)) {
    OnSeatLeft(ownPlayer_);
  } else {
    // A client that leaves takes its own rules back before it signs off.
    RestoreOwnRules();
    transport_->Leave(ownPlayer_);
  }
}

void GameServer::SendBid(int seat, int value) {
  if (ownPlayer_ < 0) return;
  if (IsServing()) OnBid(ownPlayer_, seat, value);
  else transport_->Bid(ownPlayer_, seat, value);
}

void GameServer::SendBidNextValue(int seat) {
  if (ownPlayer_ < 0) return;
  // Holding the partner's bid is also how a listener asks for the next value: OnBid makes a
  // computer bidder raise or pass in reply.
  if (IsServing()) OnBid(ownPlayer_, seat, kBidHold);
  else transport_->Bid(ownPlayer_, seat, kBidHold);
}

void GameServer::SendBidPass(int seat, int asListener) {
  if (ownPlayer_ < 0) return;
  const int code = asListener != 0 ? kBidListenerPass : kBidBidderPass;
  if (IsServing()) OnBid(ownPlayer_, seat, code);
  else transport_->Bid(ownPlayer_, seat, code);
}

void GameServer::SendGameDeclaration(int mask, int card1, int card2) {
  if (ownPlayer_ < 0) return;
  if (IsServing()) OnGameDeclared(ownPlayer_, mask, card1, card2);
  else transport_->Declare(ownPlayer_, mask, card1, card2);
}

void GameServer::SendCardPlayed(int card) {
  if (ownPlayer_ < 0) return;
  if (IsServing()) OnCardPlayed(ownPlayer_, card);
  else transport_->PlayCard(ownPlayer_, card);
}

void GameServer::SendTrickSeen() {
  if (ownPlayer_ < 0) return;
  if (IsServing()) OnTrickSeen(ownPlayer_);
  else transport_->TrickSeen(ownPlayer_);
}

void GameServer::SendReadyForNextGame() {
  if (ownPlayer_ < 0) return;
  if (IsServing()) OnReadyForNextGame(ownPlayer_);
  else transport_->ReadyForNextGame(ownPlayer_);
}

void GameServer::SendSeatRequest(int kind, int32_t data) {
  if (ownPlayer_ < 0) return;
  // Only a request from the serving side's own seat is marked as cancellable here; OnSeatRequest
  // hands this on to ChangeMatchDay.
  if (IsServing()) OnSeatRequest(ownPlayer_, kind, data, true);
  else transport_->SeatRequest(ownPlayer_, kind, data);
}

}  // namespace league
