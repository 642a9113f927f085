// The Skat table as the own seat of a competition table: the competition
// server deals, passes on the other seats' bids, declarations and cards
// and books the results; the view shows them in its own game and reports
// the local player's steps back to the server.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/score_sheet.h"
#include "game/skat_game.h"
#include "league/game_server.h"
#include "host/dialog.h"
#include "host/window.h"
#include "platform/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/core/text_utils.h"
#include "platform/ports.h"
#include "ui/rooms/room_dialogs.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/window_controller.h"

namespace ui {

namespace {

constexpr int16_t kTableList = 1501;

league::GameServer* Server() { return league::ServerInstance; }

// Forwards the server's news to the view.
class SeatLinkImpl final : public league::SeatWindow {
 public:
  explicit SeatLinkImpl(SkatTableView& view) : view_(view) {}
  ~SeatLinkImpl() override {
    if (Server() != nullptr && Server()->seatWindow() == this) Server()->AttachSeatWindow(nullptr);
  }
  void OnSeatDeal(const league::SeatDeal& deal) override { view_.ReceiveDeal(deal); }
  void OnSeatBid(int seat, int value) override { view_.OnSeatBid(seat, value); }
  void OnSeatAnswer(int seat, bool passed) override { view_.OnSeatAnswer(seat, passed ? 1 : 0); }
  void OnSeatDeclared(int mask, int card1, int card2, int declarer) override {
    view_.OnSeatDeclared(mask, card1, card2, declarer);
  }
  void OnSeatCard(int seat, int card) override { view_.OnSeatCard(seat, card); }
  void OnTrickTaken(int leader) override { view_.OnTrickTaken(leader); }
  void OnTrickContinue() override { view_.OnTrickContinue(); }
  void OnGameResult(const std::array<int32_t, 8>& values) override { view_.OnGameResult(values.data()); }
  void OnSeriesEnd() override { view_.OnSeriesEnd(); }
  void OnSeatKontra(int seat) override { view_.OnSeatKontra(seat); }
  void OnSeatGiveUp(int seat, int flag) override { view_.OnSeatGiveUp(seat, flag); }
  void OnSeatClaim(bool unsafe, int seat) override { view_.OnSeatClaim(unsafe, seat); }
  void OnConnectionEnded(int seat) override { view_.OnCompetitionEnded(seat); }
  void OnCompetitionNotice(int code) override { view_.OnCompetitionNotice(code); }

 private:
  SkatTableView& view_;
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

}  // namespace

league::SeatWindow* SkatTableView::SeatLink() {
  if (!seatLink_) seatLink_ = std::make_unique<SeatLinkImpl>(*this);
  return seatLink_.get();
}

void SkatTableView::ReceiveDeal(const league::SeatDeal& deal) {
  if (skatGame_ == nullptr) return;
  PortScope port(window_);
  game::SkatGame& g = *skatGame_;
  const bool newPairing = (deal.flags & 0x20) != 0;
  if (newPairing && Server() != nullptr && Server()->mode() == league::kModeLeague) {
    competitionMatchDay_ = deal.matchDay;
    setMatchDay(int16_t(deal.matchDay));
  }
  // The local controls follow the deliveries of this table's server, which
  // answers for the computer seats itself, so the bidding is never left to
  // a remote table.
  SetExternalBidding(false);
  if (newPairing) {
    // A pairing that already has games (a saved competition opened again)
    // keeps them on the table's sheet, seen from the local seat; a fresh
    // pairing starts an empty one.
    bool adopted = false;
    if (deal.gamesPlayed > 0 && Server() != nullptr) {
      const std::vector<uint8_t> sheet = Server()->GetScoreSheet(Server()->ownPlayer());
      adopted = !sheet.empty() && g.AdoptScoreSheet(sheet.data(), int32_t(sheet.size()));
    }
    if (!adopted) g.ResetScoreSheet();
    seriesEnded_ = 0;
    RedrawWindows(true, false);
  }
  std::array<uint8_t, 32>& deck = g.savedDeck();
  for (size_t c = 0; c < 10; ++c) {
    deck[c] = deal.own[c];
    deck[10 + c] = deal.next[c];
    deck[20 + c] = deal.third[c];
  }
  deck[30] = deal.skat1;
  deck[31] = deal.skat2;
  g.setDealer(deal.flags & 15);
  for (int seat = 1; seat <= 2; ++seat) {
    const std::string name(deal.names[size_t(seat - 1)]);
    g.SetPlayerName(name.c_str(), seat);
  }
  if (newPairing) endShown_ = false;
  givenUp_ = 0;
  continuePending_ = 0;
  cardClicksAllowed_ = 1;
  bidControlLock_ = false;
  // SetPhase deals the saved deck again instead of shuffling.
  serverDeal_ = true;
  UpdateTitle();
  SetPhase(kPhaseBidding, false);
  serverDeal_ = false;
  // The skat-free bid words of the delivered deal.
  for (int seat = 0; seat < 3; ++seat) g.setBidLimit(seat, 0);
  g.setCurrentBid(17);
}

void SkatTableView::ContinueRestoredDeal() {
  if (skatGame_ == nullptr) return;
  PortScope port(window_);
  givenUp_ = 0;
  continuePending_ = 0;
  cardClicksAllowed_ = 1;
  bidControlLock_ = false;
  SetExternalBidding(false);
  UpdateTitle();
  SetPhase(kPhasePlaying, true);
  InvalidateWindow();
}

// --- Auction ---------------------------------------------------------------------------------

bool SkatTableView::LocalSeatDeclares() const {
  return phase_ == kPhaseDeclaring && skatGame_ != nullptr && skatGame_->GetDeclarer() == 0;
}

void SkatTableView::OnSeatBid(int seat, int value) {
  if (skatGame_ == nullptr || seat < 1 || seat > 2) return;
  // The answer to the local seat's report of an unbid game changes nothing.
  if (LocalSeatDeclares()) return;
  PortScope port(window_);
  game::SkatGame& g = *skatGame_;
  speechOn_ = 1;
  const int dealer = g.dealer();
  const bool waitingRearhand = dealer == 0 && rearhandWaiting_[0] != 0;
  if (value > 17) {
    g.setCurrentBid(value);
    ShowSeatBidValue(value, seat);  // says the value with its own voice
    DrawBidLine();
    if (passed_[0] != 0 || waitingRearhand) Delay(30);
    if (!externalBidding_) {
      bidControlLock_ = false;
      // The controls of the answer are shown first (showing them sets
      // their state), then opened for the bid that came.
      ChooseLocalBidControls();
      const bool passActive =
          window_ != 0 && host::IsItemVisible(window_, kItemPass) && host::IsItemEnabled(window_, kItemPass);
      if (!waitingRearhand && !passActive) EnableBidControls(false);
      EvaluateAuction();
    }
    return;
  }
  // A value of 17 or less: the bidder passes.
  passed_[size_t(seat)] = 1;
  DrawSeatSpeech(seat, speech_[2]);
  if (Services().playSound) Services().playSound(1549, seat);
  rearhandWaiting_[size_t(dealer)] = 0;
  bidControlLock_ = false;
  UpdateBidControlsEnabled();
  if (game::NextSeat(seat) == dealer) {
    RedrawBiddingArea();
  } else if (seat == 2 && dealer == 2 && g.currentBid() < 18) {
    AdvanceBidding(2);
  }
  if (!externalBidding_) {
    ChooseLocalBidControls();
    // The local seat won ("Aufnehmen" or "Liegenlassen"), or bids on.
    if (EvaluateAuction() == -2) EnableWhileLocalSpeaks();
  }
}

void SkatTableView::OnSeatAnswer(int seat, int passed) {
  if (skatGame_ == nullptr || seat < 1 || seat > 2) return;
  if (LocalSeatDeclares()) return;
  PortScope port(window_);
  game::SkatGame& g = *skatGame_;
  speechOn_ = 1;
  const int dealer = g.dealer();
  if (passed != 0) {
    DrawSeatSpeech(seat, speech_[2]);
    if (Services().playSound) Services().playSound(1517, seat);
    passed_[size_t(seat)] = 1;
    bidControlLock_ = false;
    rearhandWaiting_[size_t(dealer)] = 0;
    RedrawBiddingArea();
    UpdateBidControlsEnabled();
    if (!externalBidding_) {
      ChooseLocalBidControls();
      if (EvaluateAuction() == -2) EnableWhileLocalSpeaks();
    }
    return;
  }
  ShowSeatHold(seat);
  if (Services().playSound) Services().playSound(1516, seat);
  const bool waitingRearhand = dealer == 0 && rearhandWaiting_[0] != 0;
  if (passed_[0] != 0 || waitingRearhand) {
    Delay(30);
    RedrawSeatBid(seat);
  }
  if (!externalBidding_) {
    bidControlLock_ = false;
    const bool passActive =
        window_ != 0 && host::IsItemVisible(window_, kItemPass) && host::IsItemEnabled(window_, kItemPass);
    if (!waitingRearhand && !passActive) EnableBidControls(false);
  }
}

void SkatTableView::EnableWhileLocalSpeaks() {
  // After a pass in the first pairing the local rearhand (the dealer) bids
  // to the survivor: its controls open even where the first pairing's rule
  // keeps them closed. A local forehand or middlehand still in the auction
  // waits instead for the rearhand's bid, which opens them.
  if (passed_[0] != 0 || skatGame_ == nullptr || skatGame_->dealer() != 0) return;
  bidControlLock_ = false;
  EnableBidControls(false);
}

int SkatTableView::HoldTarget() {
  if (skatGame_ == nullptr) return 0;
  const int dealer = skatGame_->dealer();
  // Middlehand bids to the local forehand in the first pairing (dealer 2),
  // the rearhand (the dealer) in the second.
  return (dealer == 2 && rearhandWaiting_[2] != 0) ? 1 : dealer;
}

std::pair<int, int> SkatTableView::PassTarget() {
  if (skatGame_ == nullptr) return {0, 0};
  const int dealer = skatGame_->dealer();
  const bool firstPairing = rearhandWaiting_[size_t(dealer)] != 0;
  if (firstPairing && dealer == 1) return {2, 0};  // the local middlehand stops bidding
  if (firstPairing && dealer == 2) return {1, 1};  // the local forehand does not hold
  if (dealer != 0) return {dealer, 1};             // the local seat answers the rearhand
  return {passed_[1] != 0 ? 2 : 1, 0};             // the local rearhand stops bidding
}

void SkatTableView::OnSeatDeclared(int mask, int card1, int card2, int seat) {
  if (skatGame_ == nullptr) return;
  PortScope port(window_);
  game::SkatGame& g = *skatGame_;
  g.SetDeclarer(seat, game::kHandCodeNormal);
  if (card1 == -1) {
    // Only the declarer is named; the declaration follows. The declarer's
    // bubble says who plays ("Herr/Frau ^1 ist der Einzelspieler.") while
    // it decides, without stopping the table with a box.
    platform::Beep(1);
    if (seat >= 1 && seat <= 2) {
      std::string note = platform::GetIndString(kTableList, 100);
      platform::SubstituteParam('1', note, SeatName(seat));
      speechOn_ = 1;
      DrawSeatSpeech(seat, note);
    }
    return;
  }
  if (mask == 0) {
    // The declarer found no game that reaches the bid.
    platform::NoteAlert(kTableList, 32, SeatName(seat));
    givenUp_ = 1;
    InvalidateWindow();
    SetPhase(kPhaseGameOver, false);
    return;
  }
  g.AnnounceGame(card1, card2, mask);
  SetPhase(kPhasePlaying, false);
}

// --- Card play ----------------------------------------------------------------------------------

bool SkatTableView::LocalSeatsTurn() {
  if (skatGame_ == nullptr || !skatGame_->IsServerMode() || !skatGame_->hasSituation()) return true;
  if (cardClicksAllowed_ == 0) return false;
  game::SkatGame& g = *skatGame_;
  int own = 0;
  g.GetTrickCard(0, own);
  if (own != 0) return false;
  for (int seat = g.situation().leader; seat != 0 && seat <= 2; seat = game::NextSeat(seat)) {
    int card = 0;
    g.GetTrickCard(seat, card);
    if (card == 0) return false;
  }
  return true;
}

void SkatTableView::OnSeatCard(int seat, int card) {
  if (skatGame_ == nullptr || seat < 1 || seat > 2) return;
  PortScope port(window_);
  skatGame_->PlaySeatCard(card, seat);
  DrawTricks(true);
  if (badge_) badge_->PointTo(game::NextSeat(seat), false);
  InvalidateWindow();
}

void SkatTableView::OnTrickTaken(int leader) {
  if (skatGame_ == nullptr) return;
  PortScope port(window_);
  skatGame_->EndTrickWithLeader(leader);
  if (window_ != 0) host::EnableItem(window_, kItemContinue, true);
  continuePending_ = 1;
  StartAutoContinue();
  cardClicksAllowed_ = 0;
  if (badge_) badge_->SetLeader(leader, false);
  InvalidateTableArea();
}

void SkatTableView::OnTrickContinue() {
  cardClicksAllowed_ = 1;
  if (badge_ && phase_ != kPhaseGameOver) badge_->ShowMarker(true, false);
}

// --- End of a game and of the pairing -------------------------------------------------------------

void SkatTableView::OnGameResult(const int32_t values[8]) {
  if (skatGame_ == nullptr) return;
  PortScope port(window_);
  game::SkatGame& g = *skatGame_;
  const int declarer = values[0];
  g.BookResult(declarer, values[1]);
  g.setDoublingGamesLeft(values[7]);
  if (g.hasSituation()) {
    skat_player::SkatSituation& sit = g.situation();
    if (declarer >= 0 && declarer <= 2) sit.declarer = uint8_t(declarer);
    sit.withTopJack = uint8_t(values[2]);
    sit.schneiderReached = uint8_t(values[3]);
    sit.schwarzReached = uint8_t(values[4]);
    sit.matadors = uint8_t(values[5]);
    sit.grandCounts24 = uint8_t(values[6]);
  }
  if (phase_ != kPhaseGameOver) {
    // The result came before the last trick was acknowledged here.
    continuePending_ = 0;
    phase_ = kPhaseGameOver;
    HideGameControls();
  }
  bidControlLock_ = false;
  if (window_ != 0) {
    host::ShowItem(window_, kItemNewDeal, true);
    host::EnableItem(window_, kItemNewDeal, true);
  }
  InvalidateWindow();
  StartAutoContinue();
  PlayGameOverVoice();
  RedrawWindows(true, false);
}

void SkatTableView::OnSeriesEnd() {
  PortScope port(window_);
  seriesEnded_ = 1;
  // A saved game opened after the pairing's last game ends the pairing
  // before any deal reached the window: the sheet of the pairing's games
  // is the table's, seen from the local seat.
  if (skatGame_ != nullptr && Server() != nullptr) {
    const uint8_t* own = skatGame_->scoreSheet();
    if (own == nullptr || game::sheet::RowCount(own) == 0) {
      const std::vector<uint8_t> sheet = Server()->GetScoreSheet(Server()->ownPlayer());
      if (!sheet.empty()) skatGame_->AdoptScoreSheet(sheet.data(), int32_t(sheet.size()));
    }
  }
  if (skatGame_ != nullptr) skatGame_->BeginPlay();
  const int mode = Server() != nullptr ? int(Server()->mode()) : int(league::kModeSingle);
  if (mode == league::kModeSingle) {
    ShowFinalStanding();
  } else if (mode == league::kModeCup && Server() != nullptr && Server()->participants() <= 3) {
    Server()->OnServerMessage(2, 133);
  } else {
    platform::StopAlert(kTableList, 104);
  }
  RedrawWindows(true, true);
  InvalidateWindow();
}

void SkatTableView::OnSeatGiveUp(int seat, int flag) {
  PortScope port(window_);
  GiveUp(seat, flag, 0);
}

void SkatTableView::OnSeatClaim(bool unsafe, int seat) {
  PortScope port(window_);
  ClaimRest(unsafe ? 1 : 0, seat);
}

void SkatTableView::OnCompetitionNotice(int code) {
  if (code == 108 || code == 174) {
    if (Services().playSound) Services().playSound(1510, -1);
    return;
  }
  if (code != 133 && code != 134) return;
  league::GameServer* server = Server();
  // The winner is known: the end dialog shows once, however often the
  // change of match day is asked for afterwards.
  if (server == nullptr || endShown_) return;
  endShown_ = true;
  PortScope port(window_);
  const int own = server->ownPlayer();
  if (code == 134) {
    std::array<std::string, 3> names;
    int place = 255;
    if (const league::StandingList* standings = server->GetStandings(own)) {
      for (int i = 0; i < standings->count(); ++i) {
        const int position = standings->Position(i);
        if (position >= 1 && position <= 3) names[size_t(position - 1)] = server->NameOfPlayer(standings->Player(i));
        if (standings->Player(i) == own) place = position - 1;
      }
    }
    // The season's end was counted into the statistics by the competition.
    SetResultSeat(place);
    lastEndDialog_ = 134;
    ShowEndDialog(names[0], names[1], names[2], 2);
  } else {
    // The cup's final table: its three players ranked by their places.
    std::array<std::string, 3> names;
    int ranks[3] = {0, 0, 0};
    int seat = 255;
    const league::PairingList* final = server->pairings();
    if (final != nullptr && final->count() > 0) {
      const bool second = settings_ != nullptr && settings_->I32(platform::Preferences::kPerformanceRating) != 0;
      for (int k = 0; k < 3; ++k) {
        names[size_t(k)] = server->NameOfPlayer(final->Player(0, k));
        ranks[k] = second ? final->PlaceB(0, k) : final->PlaceA(0, k);
        if (final->Player(0, k) == own) seat = k;
      }
    }
    if (settings_ != nullptr) game::CountResultStatistic(*settings_, ranks, seat, 8);
    SetResultSeat(seat);
    lastEndDialog_ = 133;
    ShowEndDialogRanked(ranks, names[0], names[1], names[2], 8);
  }
  RedrawWindows(true, true);
  if (platform::RoomsMode != 0) LeaveTable();
}

void SkatTableView::OnCompetitionEnded(int seat) {
  if (seat >= 0) platform::NoteAlert(kTableList, 102, SeatName(seat));
  else platform::StopAlert(kTableList, 103);
}

}  // namespace ui
