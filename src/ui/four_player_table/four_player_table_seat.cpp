// The Doppelkopf and Schafkopf tables as the own seat of a competition's
// four-seat table: the competition server deals each game of the pairing
// (its table's game shuffles, the deal is turned to the person's seat), the
// table's own game plays it against its computer seats with the seat kinds
// both games take from the rules, and the end of every game goes back with
// the table's score list, which the server books. "Neu Austeilen" tells the
// server that the person is ready for the next game; after the pairing's
// last game the person asks for the next pairing from the menu.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "four_player/four_player_game.h"
#include "host/dialog.h"
#include "host/window.h"
#include "league/game_server.h"
#include "league/seat_window.h"
#include "platform/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/ports.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/window_controller.h"

namespace ui {

namespace {

constexpr int16_t kTableList = 1501;

league::GameServer* Server() { return league::ServerInstance; }

// Forwards the server's news to the view. A four-seat table gets no bids,
// declarations, cards or tricks: its own game plays the deal.
class FourSeatLink final : public league::SeatWindow {
 public:
  explicit FourSeatLink(FourPlayerTableView& view) : view_(view) {}
  ~FourSeatLink() override {
    if (Server() != nullptr && Server()->seatWindow() == this) Server()->AttachSeatWindow(nullptr);
  }
  void OnSeatDeal(const league::SeatDeal&) override {}
  void OnSeatBid(int, int) override {}
  void OnSeatAnswer(int, bool) override {}
  void OnSeatDeclared(int, int, int, int) override {}
  void OnSeatCard(int, int) override {}
  void OnTrickTaken(int) override {}
  void OnTrickContinue() override {}
  void OnGameResult(const std::array<int32_t, 8>&) override {}
  void OnSeriesEnd() override { view_.OnCompetitionSeriesEnd(); }
  void OnSeatKontra(int) override {}
  void OnSeatGiveUp(int, int) override {}
  void OnSeatClaim(bool, int) override {}
  void OnConnectionEnded(int seat) override { view_.OnCompetitionEnded(seat); }
  void OnCompetitionNotice(int code) override { view_.OnCompetitionNotice(code); }
  void OnSeatCommand(int seat, int code, int stateWord) override { view_.OnSeatCommand(seat, code, stateWord); }
  void OnFourSeatDeal(const league::FourSeatDeal& deal) override { view_.ReceiveFourSeatDeal(deal); }
  bool PlaysFourSeatDeals() const override { return true; }
  bool ContinuesFourSeatDeal(const league::FourSeatDeal& deal) override {
    return view_.ContinueRestoredFourSeatDeal(deal);
  }

 private:
  FourPlayerTableView& view_;
};

// Runs a delivery with the table window as the current port.
class PortScope {
 public:
  explicit PortScope(host::WindowId window) : previous_(platform::CurrentPortWindow()) {
    if (window != 0) platform::SetCurrentPort(window);
  }
  ~PortScope() {
    if (previous_ != 0 && host::IsWindow(previous_)) platform::SetCurrentPort(previous_);
  }

 private:
  host::WindowId previous_;
};

bool LeagueOrCup(const league::GameServer& server) {
  return server.mode() == league::kModeLeague || server.mode() == league::kModeCup;
}

}  // namespace

league::SeatWindow* FourPlayerTableView::SeatLink() {
  if (!seatLink_) seatLink_ = std::make_unique<FourSeatLink>(*this);
  return seatLink_.get();
}

bool FourPlayerTableView::CompetitionSeat() const {
  const league::GameServer* server = Server();
  return server != nullptr && seatLink_ && server->seatWindow() == seatLink_.get() && server->ownPlayer() >= 0 &&
         LeagueOrCup(*server);
}

void FourPlayerTableView::ReceiveFourSeatDeal(const league::FourSeatDeal& deal) {
  if (tableGame_ == nullptr) return;
  PortScope port(window_);
  doppelkopf::FourPlayerGame& g = *tableGame_;
  if (deal.newPairing) {
    // The title names the league's match day of the pairing.
    if (Server() != nullptr && Server()->mode() == league::kModeLeague) setMatchDay(int16_t(deal.matchDay));
    // A pairing that already has games (a saved competition opened again)
    // keeps them on the table's list, seen from the local seat.
    if (!deal.scoreList.empty()) g.ReplaceScoreList(deal.scoreList);
    else g.ResetScoreList();
    seriesEnded_ = 0;
    endShown_ = false;
    RedrawWindows(true, false);
  }
  for (int seat = 1; seat <= 3; ++seat) g.SetPlayerName(deal.names[size_t(seat - 1)].c_str(), seat);
  g.TakeDeliveredDeal(deal.deck.data(), deal.dealer);
  continuePending_ = 0;
  if (window_ != 0) host::EnableItem(window_, kItemFpNextGame, true);
  UpdateTitle();
  if (phase_ == kPhaseGameOver || phase_ == kPhaseSeriesOver) {
    host::Rect band;
    HandArea(band);
    EraseArea(band);
  }
  // SetPhase deals: the game lays out the delivered places.
  SetPhase(kPhaseBidding, false);
}

bool FourPlayerTableView::ContinueRestoredFourSeatDeal(const league::FourSeatDeal& deal) {
  const int phase = restoredDealPhase_;
  restoredDealPhase_ = 0;
  // A deal under way: the questions before play, trick play, the poverty
  // exchange.
  if (tableGame_ == nullptr || !(phase == kPhaseBidding || phase == kPhaseDeclaring || phase == kPhasePlaying ||
                                 phase == kPhase6))
    return false;
  doppelkopf::FourPlayerGame& g = *tableGame_;
  // The same pairing at the same game: the other seats and the games booked.
  if (g.RowCount() != deal.gamesPlayed) return false;
  for (int seat = 1; seat <= 3; ++seat) {
    char name[256] = {};
    g.GetPlayerNameC(name, seat);
    if (deal.names[size_t(seat - 1)] != name) return false;
  }
  PortScope port(window_);
  if (Server() != nullptr && Server()->mode() == league::kModeLeague) setMatchDay(int16_t(deal.matchDay));
  seriesEnded_ = 0;
  endShown_ = false;
  // The game goes on as one the competition dealt.
  g.playsDeliveredDeals = 1;
  SetPhase(phase, true);
  UpdateTitle();
  return true;
}

void FourPlayerTableView::ReportGameEndToCompetition() {
  if (tableGame_ == nullptr || !CompetitionSeat()) return;
  int dealer = 0;
  tableGame_->GetDealer(dealer);
  Server()->SendFourSeatGameEnd(tableGame_->ScoreList(), dealer);
}

void FourPlayerTableView::NextGameAtCompetition() {
  if (seriesEnded_ != 0) {
    platform::StopAlert(kTableList, 104);
    return;
  }
  if (phase_ != kPhaseGameOver && phase_ != kPhaseSeriesOver) {
    // Before the pairing's first deal the competition deals on request only.
    if (phase_ == kPhaseReady) platform::StopAlert(kTableList, 159);
    return;
  }
  if (window_ != 0) host::EnableItem(window_, kItemFpNextGame, false);
  Server()->SendReadyForNextGame();
}

void FourPlayerTableView::OnCompetitionSeriesEnd() {
  PortScope port(window_);
  seriesEnded_ = 1;
  league::GameServer* server = Server();
  if (server != nullptr && server->mode() == league::kModeCup && server->participants() <= 4) {
    server->OnServerMessage(2, 133);
  } else {
    platform::StopAlert(kTableList, 104);
  }
  if (window_ != 0) host::EnableItem(window_, kItemFpNextGame, true);
  RedrawWindows(true, true);
  InvalidateWindow();
}

void FourPlayerTableView::OnCompetitionNotice(int code) {
  if (code == 108 || code == 174) {
    if (Services().playSound) Services().playSound(1510, -1);
    return;
  }
  if (code != 133 && code != 134) return;
  league::GameServer* server = Server();
  if (server == nullptr || endShown_) return;
  endShown_ = true;
  PortScope port(window_);
  const int own = server->ownPlayer();
  std::array<std::string, 3> names;
  int place = -1;
  if (code == 134) {
    // The league's final table: its first three.
    if (const league::StandingList* standings = server->GetStandings(own)) {
      for (int i = 0; i < standings->count(); ++i) {
        const int position = standings->Position(i);
        if (position >= 1 && position <= 3) names[size_t(position - 1)] = server->NameOfPlayer(standings->Player(i));
        if (standings->Player(i) == own) place = position - 1;
      }
    }
  } else if (const league::PairingList* final = server->pairings(); final != nullptr && final->count() > 0) {
    // The cup's final table, ranked by its places (3 the winner).
    const bool second = settings_ != nullptr && settings_->I32(platform::Preferences::kPerformanceRating) != 0;
    for (int rank = 0; rank < 3; ++rank) {
      for (int k = 0; k < 4; ++k) {
        const int value = second ? final->PlaceB(0, k) : final->PlaceA(0, k);
        if (value == 3 - rank) names[size_t(rank)] = server->NameOfPlayer(final->Player(0, k));
      }
    }
    for (int k = 0; k < 4; ++k) {
      if (final->Player(0, k) == own) place = 3 - (second ? final->PlaceB(0, k) : final->PlaceA(0, k));
    }
    // As at the Skat table, the cup's end counts into the statistics (the
    // series only, when the person is not at the final).
    server->CountFourSeatCupPlace(place);
  }
  SetResultSeat(place >= 0 ? place + 1 : 0);
  lastEndDialog_ = code;
  ShowEndDialog(names[0], names[1], names[2], code == 133 ? 8 : 2);
  RedrawWindows(true, true);
  if (platform::RoomsMode != 0) LeaveTable();
}

void FourPlayerTableView::OnCompetitionEnded(int seat) {
  if (seat >= 0) platform::NoteAlert(kTableList, 102, SeatName(seat));
  else platform::StopAlert(kTableList, 103);
}

}  // namespace ui
