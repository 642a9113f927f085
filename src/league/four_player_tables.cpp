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
  // Comes from a person's seat once the reservation round is through; besides the answers 0 to 3
  // it is the one code HandleDokoSeatCommand acts on.
  kCommandConfirm = '@',
  kCommandAllAnswered = 65,    // 'A', with seat -1
  kCommandHochzeit = 66,       // 'B'
  kCommandPoorSeat = 67,       // 'C'
  kCommandNoAnswerYet = 68,    // 'D'
  kCommandNoReservation = 69,  // 'E'
};

// Null for a Schafkopf table and for a table without a four-seat game; the callers take null as
// "no reservation round here".
DoppelkopfGame* DokoGame(ServerTable& t) { return dynamic_cast<DoppelkopfGame*>(t.fourGame.get()); }

// The code a computer seat answers with in the reservation state.
int ComputerAnswer(DoppelkopfGame& g, int seat) {
  const uint32_t kind = g.Brain()->seats[seat].choice.kind;
  switch (g.stateWord) {
    case doppelkopf::kStateAskReservation: return static_cast<int>(g.AskReservation(seat));
    case doppelkopf::kStateCompulsoryQuestion:
      // A kind of 0 or 1 counts as no reservation. Above that, the compulsory mark decides between
      // answer 2 and answer 3.
      if (kind > 1) return (kind & doppelkopf::kCompulsoryMark) ? 2 : 3;
      return kCommandNoReservation;
    case doppelkopf::kStateLustQuestion:
      // 0x1ffe covers bits 1 to 12, so a kind of 0x0004 answers 2, while 0x2000 alone answers 3.
      if (kind > 1) return (kind & 0x1ffe) ? 2 : 3;
      return kCommandNoReservation;
    case 8: return (kind & 0x2000) && seat != 0 ? kCommandHochzeit : kCommandNoReservation;
    case doppelkopf::kStatePoverty: {
      if (seat == g.poorSeat) return kCommandPoorSeat;
      const int answer = g.ReservationAnswer(seat);
      // Only 2 and 3 are final answers to the poverty question; whatever else the game returns is
      // reported as not answered yet.
      return answer == 2 || answer == 3 ? answer : kCommandNoAnswerYet;
    }
    default: return kCommandNoReservation;
  }
}

}  // namespace

void LeagueServer::CountLeaguePlace(int place) {
  // The low byte is read as signed, so a kind not chosen yet comes out as -1 and takes the branch
  // of the base class.
  const int kind = static_cast<int8_t>(gameKind());
  if (kind == 1 || kind == 2) CountFourSeatPlace(place, kModeLeague);
  else GameServer::CountLeaguePlace(place);
}

void LeagueServer::CountFourSeatCupPlace(int place) {
  const int kind = static_cast<int8_t>(gameKind());
  // Unlike CountLeaguePlace, this has no base class to pass other game kinds to; they are simply
  // not counted here.
  if (kind == 1 || kind == 2) CountFourSeatPlace(place, kModeCup);
}

void LeagueServer::CountFourSeatPlace(int place, int group) {
  // The rule records are the program's own; their games count their
  // statistics into them, and so does the end of a season or a cup of their
  // game.
  if (settings_ == nullptr) return;
  const int kind = static_cast<int8_t>(gameKind());
  if (kind == 1) {
    doppelkopf::CountSeriesPlace(settings_, static_cast<uint8_t*>(const_cast<void*>(dokoRules_)), place, group);
  } else if (kind == 2) {
    schafkopf::SchafkopfGame::CountSeriesPlace(settings_, static_cast<uint8_t*>(const_cast<void*>(schafRules_)), place,
                                               group);
  }
}

// Sets up the table in a fixed order: start the game, set the seat kinds, deal, take over earlier
// results, then hand the game to the table and the table to the list. The checks at the top return
// false before anything is changed, the free flags included.
bool LeagueServer::OpenFourPlayerTable(int pairingIndex, std::vector<uint8_t>& freeFlags) {
  if (!pairings_ || pairingIndex < 0 || pairingIndex >= pairings_->count()) return false;
  const int kind = static_cast<int8_t>(gameKind());
  // The Doppelkopf rules are needed for both kinds, because the Schafkopf game is started with
  // them as well.
  if ((kind != 1 && kind != 2) || dokoRules_ == nullptr || (kind == 2 && schafRules_ == nullptr)) return false;
  const PairingList& list = *pairings_;
  for (int s = 0; s < 4; ++s) {
    const int p = list.Player(pairingIndex, s);
    // Only persons have a free flag to clear; their player numbers lie below humans(). Computer
    // participants are passed over.
    if (p >= 0 && p < players_.humans() && p < static_cast<int>(freeFlags.size())) freeFlags[static_cast<size_t>(p)] = 0;
  }
  auto t = std::make_unique<ServerTable>();
  std::unique_ptr<doppelkopf::FourPlayerGame> game;
  uint8_t* dokoRules = static_cast<uint8_t*>(const_cast<void*>(dokoRules_));
  // The brain the table window reads stays the window's game's.
  if (kind == 1) {
    auto doko = std::make_unique<DoppelkopfGame>();
    // Read before Start and put back after it, so whatever Start makes the current brain lasts
    // only for that call. The Schafkopf branch does the same.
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
    // A player that is not found leaves the seat with the kind the game started with. The kinds
    // are set before the deal, as in the simulation.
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
  // A result too short for its head, or one without rows, is not taken over; the new game then
  // keeps its own list.
  if (result.size() >= static_cast<size_t>(sl::kHeadBytes) && platform::LoadI32(result.data(), sl::kCount) >= 1)
    game->ReplaceScoreList(result);
  // Needs the computer flags filled in above, and has to come before the move below, which leaves
  // `game` empty.
  game->SetComputerSeats(t->computer.data());
  t->fourGame = std::move(game);
  t->state = kTableOpened;
  tables_.push_back(std::move(t));
  ListsChanged(1);
  return true;
}

// Moves a four-seat table on by at most one state per call. True comes only from a finished table
// that nobody is still looking at; false means the table stays. A Schafkopf table does nothing in
// the bidding state and leaves it when OnFourSeatGameEnd reports the played game.
bool LeagueServer::StepTable(ServerTable& t) {
  if (!t.fourGame) return GameServer::StepTable(t);
  switch (t.state) {
    case kTableBidding:
      // A window that plays the deal itself asks the reservation questions
      // of its own game (the same deck and seat kinds give the same
      // answers); the table waits for the game's end.
      if (OwnWindowPlaysTable(t)) return false;
      // ReserveStep gives -2 while an answer is outstanding and -1 once all four seats have
      // answered, so only the latter moves the table on.
      if (DokoGame(t) != nullptr && ReserveStep(t) >= -1) {
        // SetDeclarer is empty for the four-seat games.
        t.state = kTableDeclaration;
      }
      return false;
    case kTableGameEnd:
      StepFourSeatGameEnd(t);
      return false;
    case kTableFinished: {
      bool allDone = true;
      // Computer seats never hold the table back. With four of them allDone holds at once, and
      // StepFourSeatGameEnd has left waiting at 0, so the next step returns true.
      for (int s = 0; s < 4; ++s) allDone = allDone && (!HumanSeat(t, s) || t.done[static_cast<size_t>(s)] != 0);
      if (t.waiting == 0 && allDone) return true;
      t.waiting = 1;
      return false;
    }
    default:
      return false;
  }
}

bool LeagueServer::OwnWindowPlaysTable(const ServerTable& t) const {
  if (seatWindow_ == nullptr || !seatWindow_->PlaysFourSeatDeals() || ownPlayer_ < 0) return false;
  for (int s = 0; s < 4; ++s) {
    // The player number alone is not enough: the seat must also be held by a person for the window
    // to play the deal.
    if (t.players[static_cast<size_t>(s)] == ownPlayer_ && HumanSeat(t, s)) return true;
  }
  return false;
}

// Waits until every person has reported ready, then either deals the pairing's next game or books
// the pairing and tells the persons that the series is over.
void LeagueServer::StepFourSeatGameEnd(ServerTable& t) {
  for (int s = 0; s < 4; ++s) {
    if (HumanSeat(t, s) && t.ready[static_cast<size_t>(s)] == 0) {
      t.waiting = 1;
      return;
    }
  }
  t.waiting = 0;
  const int rows = t.fourGame->RowCount();
  // The rows of the score list are the games played. With four games per pairing, 1 to 3 rows lead
  // to another deal and the fourth ends the series.
  if (rows < gamesPerPairing()) {
    // The pairing's next game: the server deals, the windows play it.
    t.fourGame->NewDeal(false);
    SendDeal(t, false);
    return;
  }
  t.state = kTableFinished;
  bool anyHuman = false;
  for (int s = 0; s < 4; ++s) anyHuman = anyHuman || HumanSeat(t, s);
  t.waiting = anyHuman ? 1 : 0;
  // Booked before the series end is delivered, so a window that looks at the standings or the
  // pairing on that message finds the result in place.
  BookTableResult(t);
  resultsChanged_ = 1;
  for (int s = 0; s < 4; ++s) {
    if (!HumanSeat(t, s)) continue;
    DeliverSeriesEnd(t.players[static_cast<size_t>(s)]);
    // The delivery can remove this table. Its address is therefore looked up again before the loop
    // reads t for the next seat; without that the reference could be dead.
    if (TableIndexOf(&t) < 0) return;  // the own window left with every table
  }
}

// Collects the answers in seat order and can be resumed. With a person on seat 2 only, the first
// call answers for seats 0 and 1 and stops with waiting at 1. The person's command sets passed[2]
// and clears waiting; the next call answers for seat 3, announces the end of the round and returns
// -1.
int LeagueServer::ReserveStep(ServerTable& t) {
  DoppelkopfGame* g = DokoGame(t);
  if (g == nullptr) return -2;
  if (t.waiting != 0) return -2;
  t.waiting = 1;
  for (int j = 0; j < 4; ++j) {
    if (t.passed[static_cast<size_t>(j)] != 0) continue;
    if (t.computer[static_cast<size_t>(j)] == 0) return -2;  // the person's answer comes as a seat command
    const int code = ComputerAnswer(*g, j);
    // Marked before the command goes out, so a window that reacts within the call already finds
    // this seat answered.
    t.passed[static_cast<size_t>(j)] = 1;
    for (int r = 0; r < 4; ++r)
      if (t.computer[static_cast<size_t>(r)] == 0) DeliverSeatCommand(t.players[static_cast<size_t>(r)], j, code, g->stateWord);
  }
  for (int r = 0; r < 4; ++r) {
    if (t.computer[static_cast<size_t>(r)] == 0) {
      // In this round trickSeen holds the confirmations: persons start at 0 and computer seats
      // count as confirmed. It is cleared before the command is sent, because a confirmation
      // arriving within that call would otherwise be wiped out.
      t.trickSeen[static_cast<size_t>(r)] = 0;
      DeliverSeatCommand(t.players[static_cast<size_t>(r)], -1, kCommandAllAnswered, g->stateWord);
    } else {
      t.trickSeen[static_cast<size_t>(r)] = 1;
    }
  }
  return -1;
}

// Takes two sorts of command from a person: an answer (0 to 3), which lets ReserveStep go on, and
// the confirmation, which settles the reservations on the server's game and releases the table
// once all persons have confirmed.
void LeagueServer::HandleDokoSeatCommand(int player, int code) {
  const int ti = FindTableOfPlayer(player);
  if (ti < 0) return;
  ServerTable& t = *tables_[static_cast<size_t>(ti)];
  DoppelkopfGame* g = DokoGame(t);
  const int seat = SeatOfPlayer(player);
  if (g == nullptr || seat < 0) return;
  // Lifts the block that ReserveStep set; while waiting is 1 that method returns without asking
  // the next seat.
  t.waiting = 0;
  if (code >= 0 && code < 4) {
    t.passed[static_cast<size_t>(seat)] = 1;
    return;
  }
  if (code != kCommandConfirm) return;
  // Called before the state word is looked at, in the same order as in the simulation; its result
  // is needed only for a poverty.
  const int r = g->ReservationResult(0);
  switch (g->stateWord) {
    case doppelkopf::kStateSettled:
    case doppelkopf::kStateThrowIn:
      g->ResolveReservations();
      break;
    case doppelkopf::kStatePoverty:
      // 2 means the poverty was taken: the cards change hands before the reservations are
      // resolved. 3 means nobody took it, and the deal is resolved only if the rule
      // PovertyNobodyTakes is 1.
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
  // With persons on seats 0 and 2, the first confirmation ends at the return below; the second one
  // sends the continue message to both. The bound of 4 keeps the index within the seat flags.
  for (int s = 0; s < seatsPerTable_ && s < 4; ++s)
    all = all && (t.computer[static_cast<size_t>(s)] != 0 || t.trickSeen[static_cast<size_t>(s)] != 0);
  if (!all) return;
  for (int s = 0; s < 4; ++s)
    if (t.computer[static_cast<size_t>(s)] == 0) DeliverTrickContinue(t.players[static_cast<size_t>(s)]);
}

void LeagueServer::SendDokoSeatCommand(int code) {
  // Only the serving program holds the tables, so the command is handled directly there; elsewhere
  // a beep is all that happens.
  if (IsServing()) HandleDokoSeatCommand(ownPlayer_, code);
  else platform::Beep(1);
}

void LeagueServer::DeliverSeatCommand(int player, int seat, int code, int stateWord) {
  // The transport carries no seat commands: only the own seat gets them.
  if (player == ownPlayer_) LocalSeatCommand(seat, code, stateWord);
  else platform::Beep(1);
}

void LeagueServer::LocalSeatCommand(int seat, int code, int stateWord) {
  // Only Doppelkopf has this exchange of reservation commands; for another kind, or without a
  // window, the command is dropped silently.
  if (static_cast<int8_t>(gameKind()) != 1 || seatWindow_ == nullptr) return;
  seatWindow_->OnSeatCommand(seat, code, stateWord);
}

void LeagueServer::BookTableResult(ServerTable& t) {
  if (!t.fourGame) {
    GameServer::BookTableResult(t);
    return;
  }
  // A separate copy, so it outlives the reset of the game's list further down. The totals are read
  // before that reset too.
  std::vector<uint8_t> list = t.fourGame->ScoreList();
  int32_t totals[4] = {};
  for (int s = 0; s < 4; ++s) totals[s] = t.fourGame->Total(s);
  int16_t places[4] = {0, 0, 0, 0};
  // In other modes all places stay 0. At a table of four, totals of 120, 80, 120, -20 give places
  // 3, 1, 2, 0, the tie going to the lower seat.
  if (mode() == kModeLeague || mode() == kModeCup) RankSeats(totals, places);
  if (mode() == kModeLeague) {
    // A four-seat pairing has one result, so place and total are passed twice, just as both place
    // fields of the record get the same values below. Sorting waits until all four are added.
    for (int s = 0; s < 4; ++s)
      AddToStanding(t.players[static_cast<size_t>(s)], places[s], places[s], totals[s], totals[s]);
    SortStandings();
  }
  resultsChanged_ = 1;
  // A table without a valid pairing has its standings booked by now, but there is no record to
  // store the result in.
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

// ---------------------------------------------------------------- the own seat's window

FourSeatDeal GameServer::MakeFourSeatDeal(const ServerTable& t, int seat, bool newPairing) const {
  const doppelkopf::FourPlayerGame& g = *t.fourGame;
  FourSeatDeal deal;
  // Turns the table so that the receiver sits at position 0. For seat 2 the hands come from table
  // seats 2, 3, 0, 1, and the names are those of 3, 0, 1.
  for (int k = 0; k < 4; ++k) {
    const int from = (seat + k) % 4;
    for (int i = 0; i < 12; ++i) deal.deck[static_cast<size_t>(12 * k + i)] = g.deck[12 * from + i];
    if (k > 0) deal.names[static_cast<size_t>(k - 1)] = NameOfPlayer(t.players[static_cast<size_t>(from)]);
  }
  // The dealer turns the same way: dealer 1 seen from seat 2 is (1 - 2 + 4) % 4 = 3.
  deal.dealer = (g.dealer - seat + 4) % 4;
  deal.newPairing = newPairing;
  deal.repechage = repechageRunning() != 0;
  deal.matchDay = pairings_ && t.pairing >= 0 ? pairings_->MatchDay(t.pairing) : 0;
  deal.gamesPlayed = g.RowCount();
  if (deal.gamesPlayed > 0) {
    deal.scoreList = g.ScoreList();
    TurnFourSeatScoreList(deal.scoreList, seat);
  }
  return deal;
}

void GameServer::DeliverFourSeatDeal(ServerTable& t, int seat, bool newPairing) {
  if (!t.fourGame || seat < 0 || seat > 3) return;
  const FourSeatDeal deal = MakeFourSeatDeal(t, seat, newPairing);
  const int player = t.players[static_cast<size_t>(seat)];
  // The transport carries no four-seat deals: only the own seat gets them.
  if (player == ownPlayer_ && seatWindow_ != nullptr) seatWindow_->OnFourSeatDeal(deal);
}

void GameServer::OnFourSeatGameEnd(int player, const std::vector<uint8_t>& scoreList, int dealer) {
  const int ti = FindTableOfPlayer(player);
  const int seat = SeatOfPlayer(player);
  if (ti < 0 || seat < 0) return;
  ServerTable& t = *tables_[static_cast<size_t>(ti)];
  // Accepts a game end only while the deal is being played. The state changes below, so a second
  // report of the same game is dropped.
  if (!t.fourGame || t.state != kTableBidding) return;
  if (scoreList.size() < static_cast<size_t>(sl::kHeadBytes)) return;
  const int32_t rows = platform::LoadI32(scoreList.data(), sl::kCount);
  // The negative count is tested first, because cast to size_t it would turn into a huge number. A
  // list longer than its rows need is accepted.
  if (rows < 0 || scoreList.size() < static_cast<size_t>(sl::kHeadBytes) + static_cast<size_t>(rows) * sl::kRowBytes) return;
  std::vector<uint8_t> list = scoreList;
  // Back from the player's view to the table's seats.
  TurnFourSeatScoreList(list, (4 - seat) % 4);
  t.fourGame->ReplaceScoreList(std::move(list));
  // Undoes the turn made in MakeFourSeatDeal: view dealer 3 from seat 2 is (3 + 2) % 4 = 1. A
  // number outside 0 to 3 keeps the table's dealer.
  if (dealer >= 0 && dealer <= 3) t.fourGame->dealer = static_cast<int16_t>((dealer + seat) % 4);
  t.state = kTableGameEnd;
  // Each person has to report ready anew before StepFourSeatGameEnd deals or finishes.
  t.ready.fill(0);
  t.waiting = 0;
  resultsChanged_ = 1;
}

void GameServer::SendFourSeatGameEnd(const std::vector<uint8_t>& scoreList, int dealer) {
  if (ownPlayer_ < 0) return;
  if (IsServing()) OnFourSeatGameEnd(ownPlayer_, scoreList, dealer);
  else platform::Beep(1);
}

void TurnFourSeatScoreList(std::vector<uint8_t>& list, int shift) {
  // Brings any shift into 0 to 3, negative ones included: -1 becomes 3.
  shift = ((shift % 4) + 4) % 4;
  if (shift == 0 || list.size() < static_cast<size_t>(sl::kHeadBytes)) return;
  // The columns are read from a copy, since writing seat 0 first would destroy what a later seat
  // still has to read.
  const std::vector<uint8_t> in = list;
  uint8_t* out = list.data();
  auto from = [&](int k) { return (k + shift) % 4; };
  // Columns and stored seat numbers turn in opposite directions. With shift 1, new column 0 takes
  // old column 1, so a stored seat 1 must become 0. Values outside 0 to 3 name no seat and stay as
  // they are.
  auto rename = [&](int16_t s) { return s >= 0 && s <= 3 ? static_cast<int16_t>((s - shift + 4) % 4) : s; };
  for (int k = 0; k < 4; ++k) {
    platform::StoreI32(out, static_cast<size_t>(sl::kTotals + 4 * k), platform::LoadI32(in.data(), static_cast<size_t>(sl::kTotals + 4 * from(k))));
    platform::StoreI16(out, static_cast<size_t>(sl::kWon + 2 * k), platform::LoadI16(in.data(), static_cast<size_t>(sl::kWon + 2 * from(k))));
    platform::StoreI16(out, static_cast<size_t>(sl::kLost + 2 * k), platform::LoadI16(in.data(), static_cast<size_t>(sl::kLost + 2 * from(k))));
  }
  // Only whole rows are turned; leftover bytes at the end, like the row fields not written below,
  // keep their content.
  const size_t rows = (list.size() - static_cast<size_t>(sl::kHeadBytes)) / static_cast<size_t>(sl::kRowBytes);
  for (size_t r = 0; r < rows; ++r) {
    const size_t base = static_cast<size_t>(sl::kHeadBytes) + r * static_cast<size_t>(sl::kRowBytes);
    const uint8_t* a = in.data() + base;
    uint8_t* b = out + base;
    for (int k = 0; k < 4; ++k) {
      b[sl::kSeatKinds + k] = a[sl::kSeatKinds + from(k)];
      platform::StoreI16(b, static_cast<size_t>(sl::kValues + 2 * k), platform::LoadI16(a, static_cast<size_t>(sl::kValues + 2 * from(k))));
      platform::StoreI16(b, static_cast<size_t>(sl::kSeatPoints + 2 * k), platform::LoadI16(a, static_cast<size_t>(sl::kSeatPoints + 2 * from(k))));
    }
    for (int i = 0; i < 3; ++i)
      platform::StoreI16(b, static_cast<size_t>(sl::kWinners + 2 * i), rename(platform::LoadI16(a, static_cast<size_t>(sl::kWinners + 2 * i))));
    platform::StoreI16(b, sl::kDealer, rename(platform::LoadI16(a, sl::kDealer)));
    // The entries lie 4 bytes apart and only the first 16 bits of each hold a seat; the other two
    // bytes are not touched.
    for (int i = 0; i < 14; ++i)
      platform::StoreI16(b, static_cast<size_t>(sl::kSpecials + 4 * i), rename(platform::LoadI16(a, static_cast<size_t>(sl::kSpecials + 4 * i))));
    platform::StoreI16(b, sl::kSummary + 2, rename(platform::LoadI16(a, sl::kSummary + 2)));
  }
}

// Copies the table's state field by field but not fourGame, so d keeps the game it had. A field
// added to ServerTable has to be added here by hand.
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
