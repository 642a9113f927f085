// A competition server over a settings record with the defaults, seeded
// random sources for the draws and the games, recorded notices, and a seat
// window that plays the own seat like a patient person: it always passes in
// the bidding, plays the suggested card, and acknowledges every trick,
// result and series end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/card_game.h"
#include "game/internal_fault.h"
#include "game/score_sheet.h"
#include "game/self_play.h"
#include "game/skat_game.h"
#include "league/game_server.h"
#include "platform/core/preferences.h"

namespace league::testing {

class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  int operator()() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

struct Notice {
  int list;
  int item;
  std::string tag;
};

class LeagueFixture {
 public:
  explicit LeagueFixture(int16_t mode, int participants = 9, int games = 3, uint32_t seed = 5)
      : drawRandom_(seed), gameRandom_(seed * 7 + 1) {
    prefs.SetDefaults();
    game::SetSelfPlayRules(prefs);
    prefs.SetI16(platform::Preferences::kPlayMode, mode);
    prefs.SetI16(platform::Preferences::kLeaguePlayers, static_cast<int16_t>(participants));
    prefs.SetI16(platform::Preferences::kGamesPerPairing, static_cast<int16_t>(games));
    prefs.SetI32(platform::Preferences::kMatchDays, 28);
    prefs.SetPlayerName(0, "Anna");
    prefs.SetPlayerName(1, "Bert");
    prefs.SetPlayerName(2, "Carla");
    SetNoticeHook([this](int list, int item, std::string_view tag) { notices.push_back({list, item, std::string(tag)}); });
    game::SetInternalFaultHook([this](std::string_view tag) { faults.push_back(std::string(tag)); });
    ServerModeFlag = 1;
    server = std::make_unique<LeagueServer>();
    server->SetRandomSource([this] { return drawRandom_(); });
    server->SetGameRandomSource([this] { return gameRandom_(); });
    server->Start(nullptr, &prefs, nullptr, nullptr, nullptr);
    server->SetGameKind(0);
  }
  ~LeagueFixture() {
    server.reset();
    ServerModeFlag = 0;
    SetNoticeHook({});
    game::SetInternalFaultHook({});
  }

  bool HasNotice(int item) const {
    for (const Notice& n : notices) {
      if (n.item == item) return true;
    }
    return false;
  }

  platform::Preferences prefs;
  std::unique_ptr<LeagueServer> server;
  std::vector<Notice> notices;
  std::vector<std::string> faults;

 private:
  Lcg drawRandom_;
  Lcg gameRandom_;
};

// The own seat's window: records what arrives; Act() gives the answers a
// person would give once the server waits for them.
class PatientSeat : public SeatWindow {
 public:
  explicit PatientSeat(GameServer& server) : server_(server) {}

  void OnSeatDeal(const SeatDeal& deal) override {
    ++deals;
    lastDealFlags = deal.flags;
  }
  void OnSeatBid(int, int) override { ++bids; }
  void OnSeatAnswer(int, bool) override { ++answers; }
  void OnSeatDeclared(int, int, int, int) override { ++declarations; }
  void OnSeatCard(int, int card) override {
    ++cardsSeen;
    if (card < 1 || card > 32) ++badCards;
  }
  void OnTrickTaken(int) override {
    ++tricks;
    trickPending_ = true;
  }
  void OnTrickContinue() override {}
  void OnGameResult(const std::array<int32_t, 8>&) override {
    ++results;
    readyPending_ = true;
  }
  void OnSeriesEnd() override {
    ++seriesEnds;
    endPending_ = true;
  }
  void OnSeatKontra(int) override {}
  void OnSeatGiveUp(int, int) override {}
  void OnSeatClaim(bool, int) override {}
  void OnConnectionEnded(int) override {}
  void OnCompetitionNotice(int code) override { notices.push_back(code); }

  // One round of answers to whatever the own seat's table waits for.
  void Act() {
    if (trickPending_) {
      trickPending_ = false;
      server_.SendTrickSeen();
    }
    if (readyPending_) {
      readyPending_ = false;
      server_.SendReadyForNextGame();
    }
    if (endPending_) {
      endPending_ = false;
      server_.SendSeatRequest(3, 0);
      return;
    }
    const int ti = server_.FindTableOfPlayer(server_.ownPlayer());
    if (ti < 0) return;
    ServerTable& t = *server_.table(ti);
    const int seat = server_.SeatOfPlayer(server_.ownPlayer());
    // Passes when it is the seat's turn, to the seat it bids with.
    const int partner = server_.BiddingPartner(t, seat);
    if (t.state == kTableBidding && t.waiting != 0 && partner >= 0) {
      server_.SendBidPass(GameServer::RelativeSeat(seat, partner), 1);
      ++passes;
      return;
    }
    if (t.state == kTablePlay && t.waiting != 0 && seat == 0) {
      game::SkatGame& g = *t.game;
      int s = g.situation().leader;
      for (int k = 0; k < 3; ++k, s = (s + 1) % 3) {
        int card = 0;
        g.GetTrickCard(s, card);
        if (card != 0) continue;
        if (s == seat) {
          server_.SendCardPlayed(g.SuggestCard());
          ++cardsPlayed;
        }
        break;
      }
    }
  }

  int deals = 0, bids = 0, answers = 0, declarations = 0, cardsSeen = 0, badCards = 0, tricks = 0;
  int results = 0, seriesEnds = 0, passes = 0, cardsPlayed = 0, lastDealFlags = 0;
  std::vector<int> notices;

 private:
  GameServer& server_;
  bool trickPending_ = false;
  bool readyPending_ = false;
  bool endPending_ = false;
};

}  // namespace league::testing
