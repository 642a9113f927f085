// The running tables of the four-seat games: opening a Doppelkopf or
// Schafkopf table for a pairing with a person, the server's side of the reservation questions
// (the computer seats' answers go to the persons' table windows, the
// persons' answers come back as seat commands), and the booking of a
// finished four-player table into the standings.
#include <memory>

#include "doppelkopf/doppelkopf_game.h"
#include "schafkopf/schafkopf_game.h"
#include "league/four_player_simulation.h"
#include "league/game_server.h"
#include "platform/core/byte_record.h"
#include "platform/core/rule_records.h"
#include "platform/core/system_services.h"

namespace league {

using doppelkopf::DoppelkopfGame;
namespace sl = doppelkopf::score_list;

namespace {

// Seat command codes of the four-seat tables.
enum : int {
  kCommandConfirm = '@',
  kCommandAllAnswered = 65,    // 'A', with seat -1
  kCommandHochzeit = 66,       // 'B'
  kCommandPoorSeat = 67,       // 'C'
  kCommandNoAnswerYet = 68,    // 'D'
  kCommandNoReservation = 69,  // 'E'
};

DoppelkopfGame* DokoGame(ServerTable& t) { return dynamic_cast<DoppelkopfGame*>(t.fourGame.get()); }

// The code a computer seat answers with in the reservation state.
int ComputerAnswer(DoppelkopfGame& g, int seat) {
  const uint32_t kind = g.Brain()->seats[seat].choice.kind;
  switch (g.stateWord) {
    case doppelkopf::kStateAskReservation: return static_cast<int>(g.AskReservation(seat));
    case doppelkopf::kStateCompulsoryQuestion:
      if (kind > 1) return (kind & doppelkopf::kCompulsoryMark) ? 2 : 3;
      return kCommandNoReservation;
    case doppelkopf::kStateLustQuestion:
      if (kind > 1) return (kind & 0x1ffe) ? 2 : 3;
      return kCommandNoReservation;
    case 8: return (kind & 0x2000) && seat != 0 ? kCommandHochzeit : kCommandNoReservation;
    case doppelkopf::kStatePoverty: {
      if (seat == g.poorSeat) return kCommandPoorSeat;
      const int answer = g.ReservationAnswer(seat);
      return answer == 2 || answer == 3 ? answer : kCommandNoAnswerYet;
    }
    default: return kCommandNoReservation;
  }
}

}  // namespace

bool LeagueServer::OpenFourPlayerTable(int pairingIndex, std::vector<uint8_t>& freeFlags) {
  if (!pairings_ || pairingIndex < 0 || pairingIndex >= pairings_->count()) return false;
  const int kind = static_cast<int8_t>(gameKind());
  if ((kind != 1 && kind != 2) || dokoRules_ == nullptr || (kind == 2 && schafRules_ == nullptr)) return false;
  const PairingList& list = *pairings_;
  for (int s = 0; s < 4; ++s) {
    const int p = list.Player(pairingIndex, s);
    if (p >= 0 && p < players_.humans() && p < static_cast<int>(freeFlags.size())) freeFlags[static_cast<size_t>(p)] = 0;
  }
  auto t = std::make_unique<ServerTable>();
  std::unique_ptr<doppelkopf::FourPlayerGame> game;
  uint8_t* dokoRules = static_cast<uint8_t*>(const_cast<void*>(dokoRules_));
  // The brain the table window reads stays the window's game's.
  if (kind == 1) {
    auto doko = std::make_unique<DoppelkopfGame>();
    doppelkopf::DoppelkopfRulesBrain* windowBrain = doppelkopf::CurrentDoppelkopfBrain();
    doko->Start(settings_, dokoRules, false, true);
    doppelkopf::SetCurrentDoppelkopfBrain(windowBrain);
    game = std::move(doko);
  } else {
    auto schaf = std::make_unique<schafkopf::SchafkopfGame>();
    schafkopf::SchafkopfBrain* windowBrain = schafkopf::CurrentSchafkopfBrain();
    schaf->Start(settings_, static_cast<uint8_t*>(const_cast<void*>(schafRules_)), dokoRules, false);
    schafkopf::SetCurrentSchafkopfBrain(windowBrain);
    game = std::move(schaf);
  }
  for (int s = 0; s < 4; ++s) {
    const int r = FindPlayer(list.Player(pairingIndex, s));
    if (r >= 0) game->SetSeatKind(players_.Kind(r), s);
  }
  game->NewDeal(false);
  for (int s = 0; s < 4; ++s) {
    t->players[static_cast<size_t>(s)] = list.Player(pairingIndex, s);
    t->computer[static_cast<size_t>(s)] = list.ComputerSeat(pairingIndex, s) ? 1 : 0;
  }
  t->pairing = static_cast<int16_t>(pairingIndex);
  // The pairing's games so far continue.
  const std::vector<uint8_t>& result = list.result(pairingIndex);
  if (result.size() >= static_cast<size_t>(sl::kHeadBytes) && platform::LoadI32(result.data(), sl::kCount) >= 1)
    game->ReplaceScoreList(result);
  game->SetComputerSeats(t->computer.data());
  t->fourGame = std::move(game);
  t->state = kTableOpened;
  tables_.push_back(std::move(t));
  ListsChanged(1);
  return true;
}

bool LeagueServer::StepTable(ServerTable& t) {
  if (!t.fourGame) return GameServer::StepTable(t);
  if (DokoGame(t) != nullptr && t.state == kTableBidding && ReserveStep(t) >= -1) {
    // SetDeclarer is empty for the four-seat games.
    t.state = kTableDeclaration;
  }
  return false;
}

int LeagueServer::ReserveStep(ServerTable& t) {
  DoppelkopfGame* g = DokoGame(t);
  if (g == nullptr) return -2;
  if (t.waiting != 0) return -2;
  t.waiting = 1;
  for (int j = 0; j < 4; ++j) {
    if (t.passed[static_cast<size_t>(j)] != 0) continue;
    if (t.computer[static_cast<size_t>(j)] == 0) return -2;  // the person's answer comes as a seat command
    const int code = ComputerAnswer(*g, j);
    t.passed[static_cast<size_t>(j)] = 1;
    for (int r = 0; r < 4; ++r)
      if (t.computer[static_cast<size_t>(r)] == 0) DeliverSeatCommand(t.players[static_cast<size_t>(r)], j, code, g->stateWord);
  }
  for (int r = 0; r < 4; ++r) {
    if (t.computer[static_cast<size_t>(r)] == 0) {
      t.trickSeen[static_cast<size_t>(r)] = 0;
      DeliverSeatCommand(t.players[static_cast<size_t>(r)], -1, kCommandAllAnswered, g->stateWord);
    } else {
      t.trickSeen[static_cast<size_t>(r)] = 1;
    }
  }
  return -1;
}

void LeagueServer::HandleDokoSeatCommand(int player, int code) {
  const int ti = FindTableOfPlayer(player);
  if (ti < 0) return;
  ServerTable& t = *tables_[static_cast<size_t>(ti)];
  DoppelkopfGame* g = DokoGame(t);
  const int seat = SeatOfPlayer(player);
  if (g == nullptr || seat < 0) return;
  t.waiting = 0;
  if (code >= 0 && code < 4) {
    t.passed[static_cast<size_t>(seat)] = 1;
    return;
  }
  if (code != kCommandConfirm) return;
  const int r = g->ReservationResult(0);
  switch (g->stateWord) {
    case doppelkopf::kStateSettled:
    case doppelkopf::kStateThrowIn:
      g->ResolveReservations();
      break;
    case doppelkopf::kStatePoverty:
      if (r == 2) {
        brain::Card returned[12] = {};
        int taker = -1;
        g->ExchangePovertyCards(returned, taker);
        g->Brain()->povertyExchanged = true;
        g->ResolveReservations();
      } else if (r == 3 && platform::DoppelkopfRules(g->RulesBytes()).PovertyNobodyTakes() == 1) {
        g->ResolveReservations();
      }
      break;
    default:
      break;
  }
  t.trickSeen[static_cast<size_t>(seat)] = 1;
  bool all = true;
  for (int s = 0; s < seatsPerTable_ && s < 4; ++s)
    all = all && (t.computer[static_cast<size_t>(s)] != 0 || t.trickSeen[static_cast<size_t>(s)] != 0);
  if (!all) return;
  for (int s = 0; s < 4; ++s)
    if (t.computer[static_cast<size_t>(s)] == 0) DeliverTrickContinue(t.players[static_cast<size_t>(s)]);
}

void LeagueServer::SendDokoSeatCommand(int code) {
  if (IsServing()) HandleDokoSeatCommand(ownPlayer_, code);
  else platform::Beep(1);
}

void LeagueServer::DeliverSeatCommand(int player, int seat, int code, int stateWord) {
  // The transport carries no seat commands: only the own seat gets them.
  if (player == ownPlayer_) LocalSeatCommand(seat, code, stateWord);
  else platform::Beep(1);
}

void LeagueServer::LocalSeatCommand(int seat, int code, int stateWord) {
  if (static_cast<int8_t>(gameKind()) != 1 || seatWindow_ == nullptr) return;
  seatWindow_->OnSeatCommand(seat, code, stateWord);
}

void LeagueServer::BookTableResult(ServerTable& t) {
  if (!t.fourGame) {
    GameServer::BookTableResult(t);
    return;
  }
  std::vector<uint8_t> list = t.fourGame->ScoreList();
  int32_t totals[4] = {};
  for (int s = 0; s < 4; ++s) totals[s] = t.fourGame->Total(s);
  int16_t places[4] = {0, 0, 0, 0};
  if (mode() == kModeLeague || mode() == kModeCup) RankSeats(totals, places);
  if (mode() == kModeLeague) {
    for (int s = 0; s < 4; ++s)
      AddToStanding(t.players[static_cast<size_t>(s)], places[s], places[s], totals[s], totals[s]);
    SortStandings();
  }
  resultsChanged_ = 1;
  if (!pairings_ || t.pairing < 0 || t.pairing >= pairings_->count()) return;
  // The list becomes the pairing's result; the game keeps none.
  pairings_->SetResult(t.pairing, std::move(list));
  t.fourGame->ResetScoreList();
  uint8_t* rec = pairings_->record(t.pairing);
  rec[pairing::kFlags] |= pairing::kFinished;
  for (int s = 0; s < 4; ++s) {
    rec[pairing::kPlacesA + s] = static_cast<uint8_t>(places[s]);
    rec[pairing::kPlacesB + s] = static_cast<uint8_t>(places[s]);
  }
}

void CopyServerTable(ServerTable& d, const ServerTable& s) {
  d.game = s.game;
  d.players = s.players;
  d.pairing = s.pairing;
  d.computer = s.computer;
  d.ready = s.ready;
  d.trickSeen = s.trickSeen;
  d.passed = s.passed;
  d.done = s.done;
  d.gaveUp = s.gaveUp;
  d.resultSeat = s.resultSeat;
  d.passedOut = s.passedOut;
  d.waiting = s.waiting;
  d.state = s.state;
}

}  // namespace league
