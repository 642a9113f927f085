// What the competition tells the own seat's table window. The Skat table
// view implements this interface and registers itself with
// GameServer::AttachSeatWindow; until one is attached the server keeps the
// news to itself (the table's game on the server stays authoritative). Seat
// numbers are relative to the own seat: 0 itself, 1 the next seat, 2 the one
// after.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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
};

}  // namespace league
