// What the competition tells the own seat's table window. The Skat table
// view implements this interface and registers itself with
// GameServer::AttachSeatWindow; until one is attached the server keeps the
// news to itself (the table's game on the server stays authoritative). Seat
// numbers are relative to the own seat: 0 itself, 1 the next seat, 2 the one
// after.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace league {

// A deal as the own seat sees it.
struct SeatDeal {
  std::array<uint8_t, 10> own{};    // deck-order card codes
  std::array<uint8_t, 10> next{};
  std::array<uint8_t, 10> third{};
  uint8_t skat1 = 0;
  uint8_t skat2 = 0;
  int flags = 0;  // dealer in bits 0..3, 0x20 new pairing, 0x40 repechage, 128 only human
  std::array<std::string_view, 2> names{};  // relative seats 1 and 2
  int matchDay = 0;
  int gamesPlayed = 0;
};

// A deal of a four-seat table (Doppelkopf, Schafkopf) as the own seat sees
// it: the 48 deck places turned so that places 0..11 are the own seat's,
// 12..23 the next seat's and so on.
struct FourSeatDeal {
  std::array<uint8_t, 48> deck{};
  int dealer = 0;  // relative to the own seat
  bool newPairing = false;
  bool repechage = false;
  std::array<std::string, 3> names{};  // relative seats 1..3
  int matchDay = 0;
  int gamesPlayed = 0;
  // The pairing's score list so far, turned to the own seat (empty for a
  // pairing without games).
  std::vector<uint8_t> scoreList;
};

class SeatWindow {
 public:
  virtual ~SeatWindow() = default;
  virtual void OnSeatDeal(const SeatDeal& deal) = 0;
  virtual void OnSeatBid(int seat, int value) = 0;
  virtual void OnSeatAnswer(int seat, bool passed) = 0;
  virtual void OnSeatDeclared(int mask, int card1, int card2, int declarer) = 0;
  virtual void OnSeatCard(int seat, int card) = 0;
  virtual void OnTrickTaken(int leader) = 0;
  virtual void OnTrickContinue() = 0;
  // declarer, game value, five result bytes, doubling rounds.
  virtual void OnGameResult(const std::array<int32_t, 8>& values) = 0;
  virtual void OnSeriesEnd() = 0;
  virtual void OnSeatKontra(int seat) = 0;
  virtual void OnSeatGiveUp(int seat, int flag) = 0;
  virtual void OnSeatClaim(bool unsafe, int seat) = 0;
  virtual void OnConnectionEnded(int seat) = 0;
  // A notice of string list 1501 (already shown by the server) or the end
  // of the competition (code 133 cup winner, 134 league winner).
  virtual void OnCompetitionNotice(int code) = 0;
  // Four-seat tables (Doppelkopf): another seat's answer in the reservation
  // dialogue of state `stateWord` (seat -1 with code 65: every seat has
  // answered). A Skat table never gets one.
  virtual void OnSeatCommand(int seat, int code, int stateWord) {}
  // Four-seat tables: the next deal of the pairing. A window that plays the
  // deal with its own game (PlaysFourSeatDeals) reports the game's end
  // with GameServer::SendFourSeatGameEnd; the server then asks no
  // reservation questions of the table itself.
  virtual void OnFourSeatDeal(const FourSeatDeal& deal) {}
  virtual bool PlaysFourSeatDeals() const { return false; }
  // Four-seat tables, when a saved competition is opened again: the deal
  // the server would hand out now. A window whose opened game holds a deal
  // of that pairing under way (the same other players, as many games on its
  // list) goes on with it and answers true; the server then deals nothing.
  virtual bool ContinuesFourSeatDeal(const FourSeatDeal& deal) { return false; }
};

}  // namespace league
