// The competition's part of a saved game: the 132-byte block and the
// pairing, player, standings, qualified and previous-round lists, each
// pairing list followed by its result sheets.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "brain/brain_image.h"
#include "brain/brain_types.h"
#include "game/saved_game.h"
#include "game/score_sheet.h"
#include "game/skat_game.h"
#include "league/game_server.h"
#include "skat_player/skat_brain.h"

namespace league {

namespace {

void StorePairings(const std::optional<PairingList>& list, std::vector<uint8_t>& bytes,
                   std::vector<std::vector<uint8_t>>& sheets) {
  bytes.clear();
  sheets.clear();
  if (!list) return;
  bytes = list->bytes();
  for (int i = 0; i < list->count(); ++i) sheets.push_back(list->result(i));
}

// A result sheet must hold its head and its rows.
bool SheetFits(const std::vector<uint8_t>& sheet) {
  if (sheet.empty()) return true;
  if (sheet.size() < static_cast<size_t>(game::sheet::kHeadSize)) return false;
  const int32_t rows = game::sheet::RowCount(sheet.data());
  return rows >= 0 &&
         sheet.size() >= static_cast<size_t>(game::sheet::kHeadSize) + static_cast<size_t>(rows) * game::sheet::kRowSize;
}

bool RestorePairings(std::optional<PairingList>& list, const std::vector<uint8_t>& bytes,
                     const std::vector<std::vector<uint8_t>>& sheets) {
  list.reset();
  if (bytes.empty()) return true;
  PairingList restored;
  if (!restored.Assign(bytes)) return false;
  restored.Resize(restored.count());  // one result slot per pairing
  for (int i = 0; i < restored.count(); ++i) {
    const size_t k = static_cast<size_t>(i);
    if (k < sheets.size() && !sheets[k].empty()) {
      if (!SheetFits(sheets[k])) return false;
      restored.SetResult(i, sheets[k]);
    } else {
      restored.SetResult(i, {});
    }
  }
  list = std::move(restored);
  return true;
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// A pairing list whose records name players of the list (or none, -1) and
// whose result sheets hold their rows.
bool PairingsSound(const std::vector<uint8_t>& bytes, const std::vector<std::vector<uint8_t>>& sheets, int players) {
  if (bytes.empty()) return true;
  PairingList list;
  if (!list.Assign(bytes)) return false;
  for (int i = 0; i < list.count(); ++i) {
    for (int seat = 0; seat < 4; ++seat) {
      if (!InRange(list.Player(i, seat), -1, players - 1)) return false;
    }
    for (int seat = 0; seat < 4; ++seat) {
      if (list.PlaceA(i, seat) > 4 || list.PlaceB(i, seat) > 4) return false;
    }
  }
  for (const auto& sheet : sheets) {
    if (!SheetFits(sheet)) return false;
  }
  return true;
}

}  // namespace

bool SavedDataSound(const game::CompetitionData& in) {
  PlayerList players;
  if (!in.players.empty()) {
    if (!players.Assign(in.players)) return false;
    if (!InRange(players.humans(), 0, players.total())) return false;
    for (int i = 0; i < players.total(); ++i) {
      if (players.Kind(i) > 32) return false;
    }
  }
  const int total = in.players.empty() ? 0 : players.total();
  if (!PairingsSound(in.pairings, in.pairingSheets, total)) return false;
  if (!PairingsSound(in.pairings2, in.pairingSheets2, total)) return false;
  if (!in.standings.empty()) {
    StandingList standings;
    if (!standings.Assign(in.standings)) return false;
    for (int i = 0; i < standings.count(); ++i) {
      if (standings.Player(i) >= total || standings.Position(i) > total) return false;
    }
  }
  if (!in.repechage.empty()) {
    IndexList qualified;
    if (!qualified.Assign(in.repechage)) return false;
    for (int i = 0; i < qualified.count(); ++i) {
      if (!InRange(qualified.At(i), -1, total - 1)) return false;
    }
  }
  return true;
}

void GameServer::StoreSavedData(game::CompetitionData& out) {
  CollectTableResults();
  std::memcpy(out.block.data(), block_.data(), block::kSize);
  StorePairings(pairings_, out.pairings, out.pairingSheets);
  out.players = players_.bytes();
  out.standings = standings_ ? standings_->bytes() : std::vector<uint8_t>();
  out.repechage = qualified_ ? qualified_->bytes() : std::vector<uint8_t>();
  StorePairings(previousRound_, out.pairings2, out.pairingSheets2);
}

bool GameServer::RestoreSavedData(const game::CompetitionData& in) {
  std::memcpy(block_.data(), in.block.data(), block::kSize);
  bool ok = RestorePairings(pairings_, in.pairings, in.pairingSheets);
  ok = RestorePairings(previousRound_, in.pairings2, in.pairingSheets2) && ok;
  PlayerList players;
  if (!in.players.empty() && !players.Assign(in.players)) ok = false;
  players_ = std::move(players);
  standings_.reset();
  if (!in.standings.empty()) {
    StandingList st;
    if (st.Assign(in.standings)) standings_ = std::move(st);
    else ok = false;
  }
  qualified_.reset();
  if (!in.repechage.empty()) {
    IndexList q;
    if (q.Assign(in.repechage)) qualified_ = std::move(q);
    else ok = false;
  }
  seatsPerTable_ = gameKind() == 0 || gameKind() == -1 ? 3 : 4;
  resultsChanged_ = 1;
  rulesCache_.clear();
  matchDayCache_.clear();
  cupCache_.clear();
  return ok;
}

bool GameServer::ReopenAfterRestore(void* window, SeatWindow* seat, int storedPhase) {
  CloseAllTables();
  ClearClients();
  window_ = nullptr;
  ConnectWindow(window, true);
  if (seat != nullptr) AttachSeatWindow(seat);
  bool continued = false;
  if (registrationClosed() != 0) {
    StartCompetition(false);
    setRegistrationClosed(1);
    const int before = tableCount();
    StartFreeTables(-1);
    for (int i = std::max(before, 0); i < tableCount(); ++i) {
      ServerTable& t = *tables_[static_cast<size_t>(i)];
      if (FinishCompletePairing(t)) continue;
      if (!continued && (t.fourGame ? ContinueInterruptedFourSeatDeal(t) : ContinueInterruptedDeal(t, storedPhase))) {
        continued = true;
        continue;
      }
      SendDeal(t, true);
    }
  }
  return continued;
}

bool GameServer::FinishCompletePairing(ServerTable& t) {
  if (mode() != kModeLeague && mode() != kModeCup) return false;
  if (SheetRowCount(t, SheetBytes(t)) < gamesPerPairing()) return false;
  // A game saved after the pairing's last game, before the table booked it:
  // the pairing ends now, as it would have at the next "ready", and the
  // person's window hears of its end.
  t.state = kTableFinished;
  const int seats = t.fourGame ? 4 : 3;
  bool anyHuman = false;
  for (int s = 0; s < seats; ++s) anyHuman = anyHuman || HumanSeat(t, s);
  t.waiting = anyHuman ? 1 : 0;
  BookTableResult(t);
  resultsChanged_ = 1;
  for (int s = 0; s < seats; ++s) {
    if (!HumanSeat(t, s)) continue;
    DeliverSeriesEnd(t.players[static_cast<size_t>(s)]);
    if (TableIndexOf(&t) < 0) break;  // the own window left with every table
  }
  return true;
}

namespace {

std::string SeatName(game::SkatGame& g, int seat) {
  char name[256] = {};
  g.GetPlayerNameC(name, seat);
  return std::string(name);
}

// The state of a deal in trick play, copied from one game to another of
// the same orientation: the situation, the game's own bytes, the computer
// player's image, its played-card logs and its Skat block.
bool CopyDealInPlay(game::SkatGame& from, game::SkatGame& to) {
  if (!from.hasSituation() || !to.hasSituation() || from.brain() == nullptr || to.brain() == nullptr) return false;
  std::array<uint8_t, game::kGameBytesSize> bytes{};
  from.WriteGameBytes(bytes.data());
  to.situation() = from.situation();
  to.ReadGameBytes(bytes.data());
  std::vector<uint8_t> image(game::kBrainImageBytes, 0);
  brain::WriteCoreImage(*from.brain(), image.data());
  brain::ReadCoreImage(*to.brain(), image.data());
  for (int s = 0; s < 4; ++s) {
    const uint8_t* log = from.brain()->Log(s);
    if (log == nullptr) continue;
    if (uint8_t* own = to.brain()->EnsureLog(s)) std::memcpy(own, log, brain::kLogBytes);
  }
  std::array<uint8_t, game::kSkatPlayStateBytes> block{};
  skat_player::WriteSkatBlock(*from.brain(), block.data());
  skat_player::ReadSkatBlock(*to.brain(), block.data());
  return true;
}

}  // namespace

bool GameServer::ContinueInterruptedFourSeatDeal(ServerTable& t) {
  if (!t.fourGame || seatWindow_ == nullptr || !seatWindow_->PlaysFourSeatDeals() || ownPlayer_ < 0) return false;
  int seat = -1;
  for (int s = 0; s < 4; ++s) {
    if (!HumanSeat(t, s)) continue;
    if (t.players[static_cast<size_t>(s)] != ownPlayer_) return false;  // another person at the table
    seat = s;
  }
  if (seat < 0 || !seatWindow_->ContinuesFourSeatDeal(MakeFourSeatDeal(t, seat, true))) return false;
  // As a dealt table: it waits for the window's report of the game's end.
  MarkTableDealt(t);
  return true;
}

bool GameServer::ContinueInterruptedDeal(ServerTable& t, int storedPhase) {
  // Only a deal in trick play carries all the table needs in the person's
  // own game: the bidding steps (who passed, whose answer is awaited) and
  // a declaration under way live in the running table alone and are not
  // part of the saved game; such a deal is dealt afresh.
  constexpr int kPhaseTrickPlay = 3;
  if (storedPhase != kPhaseTrickPlay || skatGame_ == nullptr || t.game == nullptr || seatsPerTable_ != 3) return false;
  // The person's game sees the table from its own seat: it is the table's
  // orientation only when the person sits at seat 0.
  if (ownPlayer_ < 0 || t.players[0] != ownPlayer_) return false;
  game::SkatGame& own = *skatGame_;
  // The trick number counts from 1 in play: the tenth trick is still open.
  if (!own.hasSituation() || own.gameAnnounced() == 0 || own.IsGameOver() || own.situation().trickNumber > 10) {
    return false;
  }
  // The same pairing at the same game: the other seats' names and the games
  // booked so far agree.
  for (int s = 1; s <= 2; ++s) {
    const int r = FindPlayer(t.players[static_cast<size_t>(s)]);
    if (r < 0 || SeatName(own, s) != players_.Name(r)) return false;
  }
  const uint8_t* ownSheet = own.scoreSheet();
  const uint8_t* tableSheet = t.game->scoreSheet();
  const int ownRows = ownSheet != nullptr ? game::sheet::RowCount(ownSheet) : 0;
  const int tableRows = tableSheet != nullptr ? game::sheet::RowCount(tableSheet) : 0;
  if (ownRows != tableRows) return false;
  if (!CopyDealInPlay(own, *t.game)) return false;
  // The table's own seats: the players' kinds and who is a computer.
  for (int s = 0; s < 3; ++s) {
    const int r = FindPlayer(t.players[static_cast<size_t>(s)]);
    if (r >= 0) t.game->SetSeatKind(players_.Kind(r), s);
  }
  t.game->SetComputerSeats(t.computer[0] != 0, t.computer[1] != 0, t.computer[2] != 0);
  t.done.fill(0);
  t.ready.fill(0);
  t.trickSeen.fill(1);
  t.passed.fill(0);
  t.gaveUp = 0;
  t.resultSeat = -1;
  t.passedOut = 0;
  t.resultBooked = 0;
  t.waiting = 0;
  t.state = kTablePlay;
  return true;
}

}  // namespace league
