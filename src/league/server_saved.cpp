// The competition's part of a saved game: the 132-byte block and the
// pairing, player, standings, qualified and previous-round lists, each
// pairing list followed by its result sheets.
#include <cstring>

#include "game/saved_game.h"
#include "game/score_sheet.h"
#include "league/game_server.h"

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

}  // namespace league
