// The rules level of the Doppelkopf computer player: what the game object
// asks of its brain to run a deal (the start of play with its parties, the
// close of every trick with its winner and special points, the scoring of a
// finished game) and, until the playing levels exist, a plain stand-in for a
// computer seat's choices: its reservation and a legal card.
#pragma once

#include <cstdint>

#include "brain/four_seat_brain.h"

namespace doppelkopf {

using brain::Card;
using brain::GameChoice;

inline constexpr int kMaxScoreLines = 20;

// Score-line kinds of a finished game (the Bock line is added by the game).
enum ScoreLineKind : int16_t {
  kLineWon = 0,
  kLineAgainstKreuzDamen = 1,
  kLineUnder90 = 2,
  kLineUnder60 = 3,
  kLineUnder30 = 4,
  kLineSchwarz = 5,
  kLineReAnnounced = 6,
  kLineKontraAnnounced = 7,
  kLineKeine90Announced = 8,
  kLineSpecialPoints = 16,
  kLineBock = 17,
};

// Special-point kinds in the brain's special-point list.
enum SpecialPointKind : int16_t {
  kFuchsCaught = 1,
  kFuchsLastTrick = 2,
  kKreuzBubeLastTrick = 4,
  kKreuzBubeCaught = 8,
  kFortyPointTrick = 16,
  kHerzTrickNotTrumped = 32,
};

// The score of one game as the brain reckons it.
struct GameScoreRecord {
  int16_t lineCount = 0;
  int16_t winners[3] = {-1, -1, -1};
  int16_t clearWinner = 0;
  int16_t points = 0;
  int16_t total = 0;
  int16_t spare[3] = {};
  int16_t lines[kMaxScoreLines][2] = {};
  bool operator==(const GameScoreRecord&) const = default;
};

// Extra game-kind flags beside the kind bits.
inline constexpr uint32_t kCompulsoryMark = 0x4000;
inline constexpr uint32_t kPovertyFlag = 0x8000;
inline constexpr uint32_t kThrowInFlag = 0x10000;

class DoppelkopfRulesBrain : public brain::FourSeatBrain {
 public:
  DoppelkopfRulesBrain() { FixTableShape(4, 0, true); }

  // Fixes the game: the table's choice becomes the declarer's (a normal game
  // without a declarer) and the parties are entered in the party table.
  void BeginPlayPhase(int declarer, bool chosen, bool analyse) override;
  // Closes the full trick: winner, its points, special points, the Hochzeit
  // partner, the next leader and trick number. hochzeitAlone is set when a
  // Hochzeit found no partner and is now played alone.
  void CloseTrick(bool* hochzeitAlone);
  void EndTrick() override {
    bool alone = false;
    CloseTrick(&alone);
  }
  // Stand-in card choice of a computer seat: the first legal card of its
  // hand, an As or high trump first when it leads.
  bool ComputerMove(int seat) override;
  void AddScoreLine(void* record, int kind, int value) override;
  void ScoreGame(void* record) override;

  // The reservation of a computer seat: its GameChoice in the seat record
  // (compulsory: the seat's compulsory solo, marked with 0x4000).
  void ChooseGame(int seat, bool compulsory);
  // The poverty decisions of the core for the game.
  bool PovertyCheck(int seat) const;
  // The poor seat's trumps into cards[0..3] (0 beyond them); its trump count.
  int GivePovertyCards(int seat, uint8_t* cards) const;
  bool WillTakePoverty(int seat, int count) const;
  // Moves the poor seat's trumps to the taker and as many cards back (its
  // plain Asse, Zehnen, Koenige first); the cards given back go to
  // `returned` (up to four), the number of trumps among them to
  // povertyTrumpsReturned.
  void ExchangePoverty(int poorSeat, int taker, Card* returned);
  int povertyTrumpsReturned = 0;

  // The two Re seats of the game as dealt (holders of the Kreuz Damen, or
  // the parties fixed by a reservation).
  int reSeats[2] = {-1, -1};
  // The Hochzeit seat while its partner is sought, -1 otherwise.
  int hochzeitSeat = -1;
  // Set once a poverty exchange took place.
  bool povertyExchanged = false;

  int TrumpCount(int seat, const GameChoice& game);
  int SumLines(const GameScoreRecord& r) const;

 private:
  void SetParties(int re1, int re2);
  void CreditCaughtSpecialPoints();
  void AddPointLevelLines(GameScoreRecord& r, int points) const;
  void AddAgainstAnnouncementLines(GameScoreRecord& r, int opponentsKind, int points) const;
  void AddSpecialPointBalance(GameScoreRecord& r) const;
  void AddSpecialPoint(int seat, int kind);
  bool IsRe(int seat) const { return seat >= 0 && (partyTable[0] == seat || partyTable[1] == seat); }
  bool RuleOn(int offset) const;
};

}  // namespace doppelkopf
