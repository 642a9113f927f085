// Results and standings, the change of match day and the cup rounds with
// their repechage, the simulation of pairings without a human, and the
// information tables of the result windows.
#include <algorithm>
#include <cstring>

#include "game/auction.h"
#include "game/score_sheet.h"
#include "game/skat_game.h"
#include "league/four_player_simulation.h"
#include "league/game_server.h"
#include "platform/core/preferences.h"

namespace league {

namespace {

// A sheet too short to hold its head, which includes the empty sheet of a pairing without a
// result, counts as 0, and so does the fourth seat, since a Skat sheet has three columns. With
// second set the rating is read instead of the plain total.
int32_t SheetTotal(const std::vector<uint8_t>& sheet, int seat, bool second) {
  if (static_cast<int>(sheet.size()) < game::sheet::kHeadSize || seat > 2) return 0;
  return second ? game::sheet::Rating(sheet.data(), seat) : game::sheet::Total(sheet.data(), seat);
}

// A seat's total of a pairing's result: the Skat sheet, or at tables of four
// the four-player score list (which has one total per seat).
int32_t ResultTotal(const std::vector<uint8_t>& sheet, int seat, bool second, int seats) {
  // At tables of four the second flag has no effect, because the score list holds a single total
  // per seat. A list shorter than its head gives 0, so pairings without a result can be asked as
  // well.
  if (seats != 4) return SheetTotal(sheet, seat, second);
  if (sheet.size() < static_cast<size_t>(doppelkopf::score_list::kHeadBytes) || seat < 0 || seat > 3) return 0;
  return platform::LoadI32(sheet.data(), static_cast<size_t>(doppelkopf::score_list::kTotals + 4 * seat));
}
}  // namespace

// ---------------------------------------------------------------- results and standings

void GameServer::RankSeats(const int32_t totals[4], int16_t places[4]) {
  // Just three totals are ranked, so the fourth place is set to 0 here and callers can copy all
  // four places without a check.
  RankThreeValues(totals, places);
  places[3] = 0;
}

// Adds one pairing to the player's row: one more pairing, the places as points, and the totals.
// The values are added, not replaced, so a result must come here once only. A player without a row
// is passed over, and the order and positions are stale until SortStandings runs.
void GameServer::AddToStanding(int player, int placeA, int placeB, int32_t totalA, int32_t totalB) {
  if (!standings_) return;
  for (int i = 0; i < standings_->count(); ++i) {
    if (standings_->Player(i) != player) continue;
    uint8_t* r = standings_->record(i);
    platform::StoreI16(r, standing::kPairings, static_cast<int16_t>(platform::LoadI16(r, standing::kPairings) + 1));
    platform::StoreI16(r, standing::kPointsA, static_cast<int16_t>(platform::LoadI16(r, standing::kPointsA) + placeA));
    platform::StoreI16(r, standing::kPointsB, static_cast<int16_t>(platform::LoadI16(r, standing::kPointsB) + placeB));
    platform::StoreI32(r, standing::kTotalA, platform::LoadI32(r, standing::kTotalA) + totalA);
    platform::StoreI32(r, standing::kTotalB, platform::LoadI32(r, standing::kTotalB) + totalB);
    return;
  }
}

// Sorts highest first by the points of the counting in force and breaks ties by the total of the
// same counting: 5 points with 120 stand above 5 points with 100. Players equal in both still get
// different positions, and their order among themselves may change, since the exchange sort is not
// stable.
void GameServer::SortStandings() {
  if (!standings_) return;
  StandingList& list = *standings_;
  const bool second = SecondCounting();
  auto less = [&](int i, int j) {
    const int pi = second ? list.PointsB(i) : list.PointsA(i);
    const int pj = second ? list.PointsB(j) : list.PointsA(j);
    if (pi != pj) return pi < pj;
    const int32_t ti = second ? list.TotalB(i) : list.TotalA(i);
    const int32_t tj = second ? list.TotalB(j) : list.TotalA(j);
    return ti < tj;
  };
  const int n = list.count();
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (less(i, j)) {
        // Whole records change places, so a player's index, points and totals stay together. The
        // positions travel along too and are wrong until the loop below renumbers them from 1.
        uint8_t tmp[standing::kSize];
        std::memcpy(tmp, list.record(i), standing::kSize);
        std::memcpy(list.record(i), list.record(j), standing::kSize);
        std::memcpy(list.record(j), tmp, standing::kSize);
      }
    }
  }
  for (int i = 0; i < n; ++i) list.record(i)[standing::kPosition] = static_cast<uint8_t>(i + 1);
}

// Books a Skat table's final sheet in two places: the standings (league only) and the pairing's
// own record. Because AddToStanding accumulates, a second call for the same table would count the
// pairing twice.
void GameServer::BookTableResult(ServerTable& t) {
  std::vector<uint8_t> sheet = SheetBytes(*t.game);
  int16_t placesA[4] = {0, 0, 0, 0};
  int16_t placesB[4] = {0, 0, 0, 0};
  int32_t totalsA[4] = {0, 0, 0, 0};
  int32_t totalsB[4] = {0, 0, 0, 0};
  // The totals are read before the sheet is moved into the pairing list further down, as the local
  // copy must not be used after that.
  for (int s = 0; s < 3; ++s) {
    totalsA[s] = SheetTotal(sheet, s, false);
    totalsB[s] = SheetTotal(sheet, s, true);
  }
  // In other modes the places stay 0 and only the sheet and the finished mark are kept.
  if (mode() == kModeLeague || mode() == kModeCup) {
    RankSeats(totalsA, placesA);
    RankSeats(totalsB, placesB);
  }
  if (mode() == kModeLeague) {
    for (int s = 0; s < 3; ++s) {
      AddToStanding(t.players[static_cast<size_t>(s)], placesA[s], placesB[s], totalsA[s], totalsB[s]);
    }
    SortStandings();
  }
  // Set before the early return below, so the match-day table is rebuilt even when the table has
  // no valid pairing to write to.
  resultsChanged_ = 1;
  if (!pairings_ || t.pairing < 0 || t.pairing >= pairings_->count()) return;
  pairings_->SetResult(t.pairing, std::move(sheet));
  uint8_t* rec = pairings_->record(t.pairing);
  // The bit is added with OR because the same byte carries the computer seats in bits 1 to 4.
  rec[pairing::kFlags] |= pairing::kFinished;
  for (int s = 0; s < 4; ++s) {
    rec[pairing::kPlacesA + s] = static_cast<uint8_t>(placesA[s]);
    rec[pairing::kPlacesB + s] = static_cast<uint8_t>(placesB[s]);
  }
}

// Copies the running sheets of the open tables into their pairings without ranking anything or
// touching the standings. That makes it harmless to repeat, unlike BookTableResult.
void GameServer::CollectTableResults() {
  if (!pairings_) return;
  for (const auto& t : tables_) {
    std::vector<uint8_t> sheet = SheetBytes(*t);
    const int rows = SheetRowCount(*t, sheet);
    // A table without a played game is skipped, so its empty sheet does not overwrite a result the
    // pairing may already hold.
    if (rows < 1) continue;
    if (t->pairing < 0 || t->pairing >= pairings_->count()) continue;
    pairings_->SetResult(t->pairing, std::move(sheet));
    // Only a booked table's pairing is finished: one whose last game is
    // played but not yet booked (the table waits for the seats' "ready")
    // still lacks its places and standings, which the reopened table books.
    if (t->state == kTableFinished) pairings_->record(t->pairing)[pairing::kFlags] |= pairing::kFinished;
  }
}

// A seat counts as human when its player is connected. The fourth index is looked at only at
// tables of four, since at tables of three it names no player.
bool GameServer::PairingHasHuman(const PairingList& list, int i) const {
  for (int s = 0; s < 3; ++s) {
    if (IsPlayerConnected(list.Player(i, s))) return true;
  }
  return seatsPerTable_ == 4 && IsPlayerConnected(list.Player(i, 3));
}

// Answers whether the match day may change, and tidies up finished tables on the way. An
// unfinished pairing with a connected player gives false at once, before any table is touched;
// pairings of computer players alone do not hold the change up, because PlayMissingPairings can
// play them.
bool GameServer::CheckPairingEnd(bool onlyCurrentDay, int player, int table) {
  if (pairings_) {
    for (int i = 0; i < pairings_->count(); ++i) {
      if (pairings_->Finished(i)) continue;
      if (onlyCurrentDay && pairings_->MatchDay(i) != matchDay()) continue;
      for (int s = 0; s < seatsPerTable_ && s < 4; ++s) {
        if (IsPlayerConnected(pairings_->Player(i, s))) return false;
      }
    }
  }
  // The player who asks for the change is thereby ready, so his seat at a finished table is marked
  // done first and he is spared the notice sent to the others below.
  if (table >= 0 && table < tableCount() && tables_[static_cast<size_t>(table)]->state == kTableFinished) {
    tables_[static_cast<size_t>(table)]->waiting = 0;
    MarkSeatDone(table, player);
  }
  bool result = true;
  // Counting down keeps the indices still to be visited valid when CloseTable takes a table out of
  // the list.
  for (int i = tableCount() - 1; i >= 0; --i) {
    ServerTable& t = *tables_[static_cast<size_t>(i)];
    if (t.state == kTableFinished) {
      if (!AllDone(t)) {
        // Human seats that have not confirmed yet are marked done on their behalf and told so with
        // notice 172, so that one idle player cannot hold up the whole competition.
        for (int s = 0; s < 3; ++s) {
          if (!HumanSeat(t, s) || t.done[static_cast<size_t>(s)] != 0) continue;
          t.done[static_cast<size_t>(s)] = 1;
          DeliverMessage(t.players[static_cast<size_t>(s)], 2, 172);
        }
        t.waiting = 0;
      }
      t.waiting = 0;
      if (AllDone(t)) CloseTable(i);
      else InternalNotice("Paarend 10");
    } else if (mode() != kModeLeague) {
      // Outside the league a table that is still playing blocks the change. The loop goes on
      // nevertheless, so the remaining finished tables are closed in the same call.
      result = false;
    }
  }
  return result;
}

// Moves the competition one step on. In the cup a step is either from the regular round to its
// repechage or from the repechage to the next round, and both happen in one call when no human
// sits in the repechage. In the league it is one match day. The asking player gets the notices.
void GameServer::ChangeMatchDay(int player, bool cancellable) {
  auto message = [&](int code) { DeliverMessage(player, 2, code); };
  if (mode() == kModeCup) {
    // The cup waits for all unfinished pairings with a connected player, whatever their match day,
    // hence the false.
    if (!CheckPairingEnd(false, player, FindTableOfPlayer(player))) {
      message(105);
      return;
    }
    MarkGameChanged();
    // No more players than seats means this was the final. If nobody connected sat in it, it is
    // played out now so that there is a winner to announce; no further round is drawn.
    if (participants() <= seatsPerTable_) {
      if (pairings_ && pairings_->count() > 0 && !PairingHasHuman(*pairings_, 0)) {
        PlayMissingPairings(matchDay(), player, cancellable);
      }
      message(133);
      return;
    }
    if (repechageRunning() == 0) {
      if (player != ownPlayer_) message(132);
      // A false answer ends the request before StartRepechage has moved the round aside, so the
      // same request can be made again.
      if (!PlayMissingPairings(matchDay(), player, cancellable)) return;
      // True means a human has to play in the repechage, so its tables are opened and the change
      // ends here. Otherwise control runs on below, where the repechage is simulated and the next
      // round drawn in the same call.
      if (StartRepechage()) {
        StartCompetition(true);
        return;
      }
      message(154);
      // The finished round has already been moved to previousRound_, so the simulation that
      // follows is no longer offered for cancelling.
      cancellable = false;
    }
  }
  if (dayChangeRunning_ != 0) {
    message(131);
    return;
  }
  if (!CheckPairingEnd(true, player, FindTableOfPlayer(player))) {
    message(105);
    return;
  }
  MarkGameChanged();
  resultsChanged_ = 1;
  if (player != ownPlayer_) message(106);
  if (mode() == kModeCup) {
    setMatchDay(matchDay() + 1);
    if (!PlayMissingPairings(matchDay(), player, cancellable)) {
      // The day was raised before the repechage was played, so it is taken back when the
      // simulation does not complete. The repechage flag stays set, and a new request resumes at
      // this point.
      setMatchDay(matchDay() - 1);
      return;
    }
    // Must follow the simulation, since it picks the qualifiers by the places in the repechage
    // pairings, and must precede StartCompetition, since it draws the new round's tables.
    FinishRepechage();
    StartCompetition(true);
  } else if (mode() == kModeLeague) {
    // One match day per request: its computer pairings are played out, then
    // the next day begins.
    if (matchDay() <= matchDays()) {
      if (!PlayMissingPairings(matchDay(), player, cancellable)) return;
      // With 10 match days the last change raises the day from 10 to 11. A day above the limit is
      // what marks the season as over, and the condition above then keeps it at 11.
      setMatchDay(matchDay() + 1);
      // The season ends with this change, and only this one: asking again
      // afterwards repeats the winner's notice without counting again.
      if (matchDay() > matchDays()) CountSeasonEnd();
    }
    if (matchDay() > matchDays()) {
      message(134);
    } else {
      // The table count from before the start lets DealTables begin with the newly opened tables
      // and leave alone those already in play.
      const int before = tableCount();
      StartFreeTables(-1);
      DealTables(before);
    }
  }
  // Reached after a league change, the winner's notice included, and after a new cup round. The
  // returns above for the cup final and for a repechage with humans skip it.
  OnMatchDayChanged();
}

// Counts the season for the own player only. Positions start at 1 and the statistic's places at 0,
// so the champion is passed on as place 0. It relies on the positions last written by
// SortStandings.
void GameServer::CountSeasonEnd() {
  if (settings_ == nullptr || !standings_ || ownPlayer_ < 0) return;
  int place = -1;
  for (int i = 0; i < standings_->count(); ++i) {
    if (standings_->Player(i) == ownPlayer_) place = standings_->Position(i) - 1;
  }
  if (place < 0) return;
  CountLeaguePlace(place);
}

// Needs settings_ to be set; CountSeasonEnd checks that before it calls.
void GameServer::CountLeaguePlace(int place) { game::CountSkatStatistic(*settings_, place, 2); }

bool GameServer::StartRepechage() {
  SetBlockI16(block::kRepechage, 1);
  previousRound_ = std::move(pairings_);
  // A moved-from optional still holds a value, so without the reset pairings_ would look like an
  // existing, emptied list.
  pairings_.reset();
  return BuildNextCupRound();
}

// The cup moves on by the same rule at tables of three and of four: every
// table winner goes on, the second places and the better half (by total) of
// the places below them play the repechage at tables of the same size, and
// the repechage's qualifiers make up the other half of the next round. At
// tables of three the repechage winner qualifies; at tables of four its
// first two do, so that every round halves the field as well.
int GameServer::RepechageQualifiers() const { return seatsPerTable_ == 4 ? 2 : 1; }

// Eight tables of three (24 players) give 4 repechage tables and 8 + 4 = 12 qualified places;
// eight tables of four (32 players) give 4 tables and 8 + 4 * 2 = 16. The winners are entered now,
// while the places behind them stay open for FinishRepechage. Answers whether a connected player
// sits in the repechage.
bool GameServer::BuildNextCupRound() {
  if (!previousRound_) return false;
  const PairingList& round = *previousRound_;
  const int seats = seatsPerTable_ == 4 ? 4 : 3;
  const int P = round.count();
  const int tables = P / 2;
  const int qualifiers = RepechageQualifiers();
  const bool second = SecondCounting();
  if (!qualified_) qualified_.emplace();
  qualified_->Resize(P + tables * qualifiers);
  std::vector<Candidate> candidates;
  std::vector<Candidate> losers;
  int w = 0;
  for (int i = 0; i < P; ++i) {
    const std::vector<uint8_t>& sheet = round.result(i);
    for (int s = 0; s < seats; ++s) {
      const int place = second ? round.PlaceB(i, s) : round.PlaceA(i, s);
      const Candidate c{round.Player(i, s), ResultTotal(sheet, s, second, seats)};
      // Places count upwards from the bottom: the winner has 2 at a table of three and 3 at a
      // table of four, and the second place is one less.
      if (place == seats - 1) {
        if (w < qualified_->count()) qualified_->Set(w++, c.player);
      } else if (place == seats - 2) {
        candidates.push_back(c);
      } else {
        losers.push_back(c);
      }
    }
  }
  // Highest total first, so the filling below can take its players from the front.
  for (size_t i = 0; i < losers.size(); ++i) {
    for (size_t j = i + 1; j < losers.size(); ++j) {
      if (losers[i].total < losers[j].total) std::swap(losers[i], losers[j]);
    }
  }
  // The repechage tables are filled up with the best of the lower places.
  const int fill = tables * seats - static_cast<int>(candidates.size());
  for (int i = 0; i < fill && i < static_cast<int>(losers.size()); ++i) {
    candidates.push_back(losers[static_cast<size_t>(i)]);
  }
  PairingList next;
  next.Resize(tables);
  bool human = false;
  const int n = static_cast<int>(candidates.size());
  for (int t = 0; t < tables; ++t) {
    ClearPairing(next.record(t));
    uint8_t flags = 0;
    for (int s = 0; s < seats; ++s) {
      const int p = DrawCandidate(candidates.data(), n, random_);
      next.SetPlayer(t, s, p);
      // Seats of players who are not connected get their computer bit; seat 2, for example, sets
      // 0x08.
      if (IsPlayerConnected(p)) human = true;
      else flags |= pairing::ComputerBit(s);
    }
    next.SetFlags(t, flags);
  }
  // previousRound_ keeps the finished round until FinishRepechage, because GetCupTable shows both
  // lists side by side.
  pairings_ = std::move(next);
  SetBlockI16(block::kPairings, static_cast<int16_t>(tables));
  SetBlockI16(block::kTablesPerDay, static_cast<int16_t>(tables));
  resultsChanged_ = 1;
  return human;
}

// Fills the open end of the qualified list from the repechage, then turns the competition over to
// the next round. It expects the list as BuildNextCupRound sized it and the repechage places to be
// booked.
void GameServer::FinishRepechage() {
  if (pairings_ && qualified_) {
    const bool second = SecondCounting();
    const int seats = seatsPerTable_ == 4 ? 4 : 3;
    const int qualifiers = RepechageQualifiers();
    // After the winners of the regular round.
    int w = qualified_->count() - qualifiers * pairings_->count();
    // A list shorter than expected starts at 0 instead of writing in front of the first record.
    if (w < 0) w = 0;
    for (int i = 0; i < pairings_->count(); ++i) {
      for (int s = 0; s < seats; ++s) {
        const int place = second ? pairings_->PlaceB(i, s) : pairings_->PlaceA(i, s);
        // The threshold is 3 - 1 = 2 at tables of three, which only the winner reaches, and 4 - 2
        // = 2 at tables of four, which places 2 and 3 reach.
        if (place >= seats - qualifiers && w < qualified_->count()) qualified_->Set(w++, pairings_->Player(i, s));
      }
    }
  }
  previousRound_.reset();
  // The field halves here and not when the repechage starts, so participants() still gives the
  // regular round's size while the repechage runs. The draw comes last, when list, count and flag
  // all describe the new round.
  SetBlockI32(block::kParticipants, participants() / 2);
  SetBlockI16(block::kRepechage, 0);
  DrawCupTables();
}

// ---------------------------------------------------------------- information tables

std::vector<uint8_t> GameServer::GetScoreSheet(int player) const {
  // A player who sits at no table gets an empty sheet.
  const int ti = FindTableOfPlayer(player);
  if (ti < 0) return {};
  const ServerTable& t = *tables_[static_cast<size_t>(ti)];
  // A four-seat table's list is handed as it stands.
  if (t.fourGame) return SheetBytes(t);
  std::vector<uint8_t> sheet = SheetBytes(*t.game);
  // When the table's own sheet has no games yet, the sheet stored with the pairing is shown
  // instead, if there is one.
  if ((sheet.size() < static_cast<size_t>(game::sheet::kHeadSize) || game::sheet::RowCount(sheet.data()) == 0) &&
      pairings_ && t.pairing >= 0 && t.pairing < pairings_->count() && !pairings_->result(t.pairing).empty()) {
    sheet = pairings_->result(t.pairing);
  }
  if (sheet.size() < static_cast<size_t>(game::sheet::kHeadSize)) return sheet;
  // The sheet is turned one seat to the left k times, so the player's own column comes first. For
  // seat 1 the totals 10, 20, 30 become 20, 30, 10. Only the local copy is turned; table and
  // pairing keep their seat order.
  int k = SeatOfPlayer(player);
  const int rows = game::sheet::RowCount(sheet.data());
  uint8_t* b = sheet.data();
  for (; k > 0; --k) {
    auto turn32 = [&](int offset) {
      const int32_t v0 = platform::LoadI32(b, offset), v1 = platform::LoadI32(b, offset + 4),
                    v2 = platform::LoadI32(b, offset + 8);
      platform::StoreI32(b, offset, v1);
      platform::StoreI32(b, offset + 4, v2);
      platform::StoreI32(b, offset + 8, v0);
    };
    auto turn16 = [&](size_t offset) {
      const int16_t v0 = platform::LoadI16(b, offset), v1 = platform::LoadI16(b, offset + 2),
                    v2 = platform::LoadI16(b, offset + 4);
      platform::StoreI16(b, offset, v1);
      platform::StoreI16(b, offset + 2, v2);
      platform::StoreI16(b, offset + 4, v0);
    };
    auto turn8 = [&](size_t offset) {
      const uint8_t v0 = b[offset];
      b[offset] = b[offset + 1];
      b[offset + 1] = b[offset + 2];
      b[offset + 2] = v0;
    };
    // Fields that hold a seat number have to follow the turn: 1 becomes 0, 2 becomes 1 and 0
    // becomes 2. Values outside 0 to 2 name no seat and stay as they are.
    auto previous = [&](size_t offset) {
      const int16_t v = platform::LoadI16(b, offset);
      if (v >= 0 && v <= 2) platform::StoreI16(b, offset, static_cast<int16_t>((v + 2) % 3));
    };
    turn32(game::sheet::kTotals);
    turn16(game::sheet::kWon);
    turn16(game::sheet::kLost);
    turn32(game::sheet::kRatings);
    for (int r = 0; r < rows; ++r) {
      const size_t row = static_cast<size_t>(game::sheet::kHeadSize + game::sheet::kRowSize * r);
      // Stops at the end of the bytes when the head announces more rows than the sheet holds.
      if (row + game::sheet::kRowSize > sheet.size()) break;
      turn8(row + 2);
      turn8(row + 5);
      turn16(row + 8);
      previous(row + 16);
      previous(row + 18);
    }
  }
  return sheet;
}

// The block is the same for all players and is rebuilt only when the match day differs from the
// one stored in it. Another value that changes within the same day shows up only once the cache is
// built anew. The pointer refers to the member, so callers who keep the data must copy it.
const std::vector<uint8_t>* GameServer::GetServerRules(int) {
  if (rulesCache_.empty() || platform::LoadI16(rulesCache_.data(), rules::kMatchDay) != matchDay()) {
    rulesCache_.assign(rules::kSize, 0);
    uint8_t* r = rulesCache_.data();
    platform::StoreI16(r, rules::kMode, mode());
    for (int i = 0; i < 10; ++i) r[rules::kRuleBytes + i] = static_cast<uint8_t>(Setting16(rules::kRuleWords[i]));
    platform::StoreI16(r, rules::kParticipants, static_cast<int16_t>(participants()));
    platform::StoreI16(r, rules::kGamesPerPairing, gamesPerPairing());
    platform::StoreI16(r, rules::kMatchDay, matchDay());
    platform::StoreI16(r, rules::kMatchDays, matchDays());
    platform::StoreI16(r, rules::kPairings, pairingCount());
    platform::StoreI16(r, rules::kParticipants2, static_cast<int16_t>(participants()));
    platform::StoreI16(r, rules::kWord1628, static_cast<int16_t>(Setting32(1628)));
    platform::StoreI16(r, rules::kWord1632, Setting16(1632));
  }
  return &rulesCache_;
}

namespace {
void StoreName(uint8_t* base, size_t offset, std::string_view name) {
  // The whole field is cleared first, so nothing of a longer earlier name can remain behind the
  // new one.
  std::memset(base + offset, 0, 33);
  platform::StoreText(base, offset, 33, name);
}
}  // namespace

// Answers from the cache unless the day differs, a result has changed or the day needs more rows
// than the block holds. Code that changes what the rows show has to set resultsChanged_, or the
// old rows are handed out again.
const std::vector<uint8_t>* GameServer::GetMatchDayTable(int, int day) {
  bool rebuild = false;
  // The room holds the day's tables; a later competition on the same
  // server with more tables a day gets a new block (the old room dropped
  // its rows with an internal-fault box).
  int dayPairings = 0;
  if (pairings_)
    for (int i = 0; i < pairings_->count(); ++i) dayPairings += pairings_->MatchDay(i) == day;
  // The room is worked back from the size: 698 bytes less the head of 6 are 692, which is 4 rows
  // of 173.
  const size_t rowsHeld =
      matchDayCache_.empty() ? 0 : (matchDayCache_.size() - matchday::kHeadSize) / matchday::kRowSize;
  if (matchDayCache_.empty() || rowsHeld < static_cast<size_t>(dayPairings)) {
    const int room = std::max({static_cast<int>(tablesPerDay()), dayPairings, 1});
    matchDayCache_.assign(static_cast<size_t>(matchday::kHeadSize + matchday::kRowSize * room), 0);
    platform::StoreI16(matchDayCache_.data(), matchday::kDays, matchDays());
    platform::StoreI16(matchDayCache_.data(), matchday::kDay, static_cast<int16_t>(day));
    rebuild = true;
  }
  // Taken only after the assign above, which may move the buffer.
  uint8_t* head = matchDayCache_.data();
  if (platform::LoadI16(head, matchday::kDay) != day || resultsChanged_ != 0) rebuild = true;
  if (!rebuild) return &matchDayCache_;
  platform::StoreI16(head, matchday::kDay, static_cast<int16_t>(day));
  platform::StoreI16(head, matchday::kDays, matchDays());
  const int room = static_cast<int>((matchDayCache_.size() - matchday::kHeadSize) / matchday::kRowSize);
  int rows = 0;
  if (pairings_) {
    for (int i = 0; i < pairings_->count(); ++i) {
      if (pairings_->MatchDay(i) != day) continue;
      if (rows >= room) {
        InternalNotice("SpTab 1");
        continue;
      }
      uint8_t* row = head + matchday::kHeadSize + matchday::kRowSize * rows;
      // The block is reused from build to build, so a row is wiped before it is filled. Rows
      // behind the new count keep old bytes, and readers must go by the count in the head.
      std::memset(row, 0, matchday::kRowSize);
      const std::vector<uint8_t>& sheet = pairings_->result(i);
      for (int s = 0; s < 4; ++s) {
        const bool used = s < seatsPerTable_;
        const int p = pairings_->Player(i, s);
        const int r = used ? FindPlayer(p) : -1;
        if (r >= 0) StoreName(row, static_cast<size_t>(matchday::kNames + matchday::kNameSize * s), players_.Name(r));
        platform::StoreI32(row, static_cast<size_t>(matchday::kTotalsA + 4 * s),
                           ResultTotal(sheet, s, false, seatsPerTable_));
        // Only tables of three have a second counting; at tables of four both columns show the
        // same total.
        platform::StoreI32(row, static_cast<size_t>(matchday::kTotalsB + 4 * s),
                           ResultTotal(sheet, s, seatsPerTable_ == 3, seatsPerTable_));
        row[matchday::kPlacesA + s] = pairings_->PlaceA(i, s);
        row[matchday::kPlacesB + s] = pairings_->PlaceB(i, s);
      }
      uint8_t status = kRowOpen;
      // The finished mark goes before an open table, so a pairing already booked reads as played
      // even while its table has not been closed.
      if (pairings_->Finished(i)) status = kRowPlayed;
      else if (std::any_of(tables_.begin(), tables_.end(), [&](const auto& t) { return t->pairing == i; }))
        status = kRowInPlay;
      row[matchday::kStatus] = status;
      ++rows;
    }
  }
  platform::StoreI16(head, matchday::kRows, static_cast<int16_t>(rows));
  resultsChanged_ = 0;
  return &matchDayCache_;
}

// Appends one list's pairings to the table in two passes, those with a human first. The human ones
// are limited by the room alone, while computer pairings only fill up to rowWish rows per list:
// with a wish of 10 and 3 human pairings, at most 7 others follow.
void GameServer::FillCupRows(std::vector<uint8_t>& table, const PairingList& list, int flag, int rowWish, int room) {
  uint8_t* head = table.data();
  // The tables' pairing numbers refer to pairings_. For the previous round the same number would
  // mean a different pairing, so the lists are told apart by address and only the current one can
  // show rows in play.
  const bool heldByTables = &list == (pairings_ ? &*pairings_ : nullptr);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < list.count(); ++i) {
      const bool human = PairingHasHuman(list, i);
      if ((pass == 0) != human) continue;
      int count = platform::LoadI16(head, cup::kRows);
      const int mainRows = platform::LoadI16(head, cup::kMainRows);
      // Repechage rows stand behind the main rows, so the main rows are taken off to count this
      // list's own.
      const int fromThisList = flag == 0 ? count : count - mainRows;
      if (pass == 1 && fromThisList >= rowWish) break;
      if (count >= room) {
        InternalNotice("SpTab 1");
        continue;
      }
      uint8_t* row = head + cup::kHeadSize + cup::kRowSize * count;
      std::memset(row, 0, cup::kRowSize);
      row[cup::kList] = static_cast<uint8_t>(flag);
      const std::vector<uint8_t>& sheet = list.result(i);
      for (int s = 0; s < 4; ++s) {
        const bool used = s < seatsPerTable_;
        const int p = list.Player(i, s);
        const int r = used ? FindPlayer(p) : -1;
        if (r >= 0) StoreName(row, static_cast<size_t>(cup::kNames + cup::kNameSize * s), players_.Name(r));
        platform::StoreI32(row, static_cast<size_t>(cup::kTotalsA + 4 * s), ResultTotal(sheet, s, false, seatsPerTable_));
        platform::StoreI32(row, static_cast<size_t>(cup::kTotalsB + 4 * s),
                           ResultTotal(sheet, s, seatsPerTable_ == 3, seatsPerTable_));
        row[cup::kPlacesA + s] = list.PlaceA(i, s);
        row[cup::kPlacesB + s] = list.PlaceB(i, s);
        // The missing fourth seat at tables of three is marked like a computer seat.
        row[cup::kComputer + s] = (!used || !IsPlayerConnected(p)) ? 1 : 0;
      }
      uint8_t status = list.Finished(i) ? kRowPlayed : kRowOpen;
      if (status == kRowOpen && heldByTables) {
        for (const auto& t : tables_) {
          if (t->pairing == i) status = kRowInPlay;
        }
      }
      row[cup::kStatus] = status;
      platform::StoreI16(head, cup::kRows, static_cast<int16_t>(count + 1));
      if (flag == 0) platform::StoreI16(head, cup::kMainRows, static_cast<int16_t>(mainRows + 1));
    }
  }
}

const std::vector<uint8_t>* GameServer::GetCupTable(int, int rowWish) {
  // Each list takes at most the larger of its human pairings and rowWish, and there can be two
  // lists, hence the doubling. With 3 humans and a wish of 8 there is room for 16 rows.
  const int room = std::max(2 * players_.humans(), 2 * rowWish);
  const size_t size = static_cast<size_t>(cup::kHeadSize + cup::kRowSize * room);
  if (cupCache_.size() != size) cupCache_.assign(size, 0);
  uint8_t* head = cupCache_.data();
  // Both counts must start at 0, because FillCupRows reads them back from the head and counts on
  // from there.
  platform::StoreI16(head, cup::kRows, 0);
  platform::StoreI16(head, cup::kMainRows, 0);
  platform::StoreI16(head, cup::kRound, matchDay());
  // While a repechage runs the table lists the finished round first: the
  // head counts that round's pairings, not the repechage's (the server's
  // own count, which its tables go by).
  const bool repechage = repechageRunning() != 0 && previousRound_;
  platform::StoreI16(head, cup::kPairings,
                     repechage ? static_cast<int16_t>(previousRound_->count()) : pairingCount());
  platform::StoreI16(head, cup::kParticipants, static_cast<int16_t>(participants()));
  head[cup::kRepechage] = static_cast<uint8_t>(repechageRunning());
  platform::StoreI16(head, cup::kRoom, static_cast<int16_t>(room));
  if (repechage) {
    // The finished round has to go in first: its row limit is checked against the full count,
    // which would otherwise include the repechage rows.
    FillCupRows(cupCache_, *previousRound_, 0, rowWish, room);
    if (pairings_) FillCupRows(cupCache_, *pairings_, 1, rowWish, room);
  } else if (pairings_) {
    FillCupRows(cupCache_, *pairings_, 0, rowWish, room);
  }
  return &cupCache_;
}

// ---------------------------------------------------------------- requests

namespace {
// The receiver gets a copy of its own, which later rebuilds of the caches cannot change. Null
// stands both for an empty source and for a failed allocation.
platform::Handle CopyToHandle(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  platform::Handle h = platform::NewHandle(static_cast<int32_t>(bytes.size()));
  if (h != nullptr) std::memcpy(h, bytes.data(), bytes.size());
  return h;
}
}  // namespace

// The request kinds a client asks its remote server for.
enum RequestKind : int { kRequestRules = 1, kRequestScoreSheet = 2, kRequestStandings = 3, kRequestMatchDay = 4,
                         kRequestCupTable = 5, kRequestPlayers = 6 };

// Stays null when this program is not a remote client, so the request methods below can answer
// null whenever there is no server to ask.
platform::Handle GameServer::RequestRemote(int kind, int argument) {
  platform::Handle out = nullptr;
  if (RemoteClientFlag != 0) transport_->RequestData(ownPlayer_, kind, argument, out);
  return out;
}

platform::Handle GameServer::RequestPlayers() {
  if (!IsServing()) return RequestRemote(kRequestPlayers, 0);
  return CopyToHandle(GetPlayers(ownPlayer_)->bytes());
}

platform::Handle GameServer::RequestStandings() {
  if (!IsServing()) return RequestRemote(kRequestStandings, 0);
  const StandingList* s = GetStandings(ownPlayer_);
  // Null also when there is no standings list, so a window has to be ready for it while serving
  // too.
  return s != nullptr ? CopyToHandle(s->bytes()) : nullptr;
}

platform::Handle GameServer::RequestScoreSheet() {
  return IsServing() ? CopyToHandle(GetScoreSheet(ownPlayer_)) : RequestRemote(kRequestScoreSheet, 0);
}

platform::Handle GameServer::RequestServerRules() {
  return IsServing() ? CopyToHandle(*GetServerRules(ownPlayer_)) : RequestRemote(kRequestRules, 0);
}

platform::Handle GameServer::RequestMatchDayTable(int matchDay) {
  // The argument travels with the request as the match day; RequestCupTable uses the same slot for
  // its row wish, and the other kinds send 0.
  return IsServing() ? CopyToHandle(*GetMatchDayTable(ownPlayer_, matchDay)) : RequestRemote(kRequestMatchDay, matchDay);
}

platform::Handle GameServer::RequestCupTable(int rowWish) {
  return IsServing() ? CopyToHandle(*GetCupTable(ownPlayer_, rowWish)) : RequestRemote(kRequestCupTable, rowWish);
}

}  // namespace league
