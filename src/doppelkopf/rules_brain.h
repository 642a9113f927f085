// The rules level of the Doppelkopf computer player: what the game object
// asks of its brain to run a deal (the compulsory solo of a computer seat,
// the start of play with its parties, the start of every turn, the computer
// seat's card through the phase dispatch by game kind and side, the close
// of every trick with its winner and special points, the scoring of a
// finished game) and a computer seat's reservation through the core's
// choice of game (solo rating, poverty and throw-in).
#pragma once

#include <cstdint>

#include "doppelkopf/play_brain.h"
#include "four_player/score_record.h"

namespace doppelkopf {

using brain::Card;
using brain::GameChoice;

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

// Extra game-kind flags beside the kind bits.
inline constexpr uint32_t kCompulsoryMark = 0x4000;
inline constexpr uint32_t kPovertyFlag = 0x8000;
inline constexpr uint32_t kThrowInFlag = 0x10000;

// Game-kind groups of the phase dispatch.
enum class SoloGroup { kNone, kFleischloser, kFarbsolo, kPicture, kOther, kUnknown };

class DoppelkopfRulesBrain : public DoppelkopfStrategyBrain {
 public:
  DoppelkopfRulesBrain() { FixTableShape(4, 0, true); }

  // ---- game flow ----
  // A computer seat that must play its compulsory solo chooses it: a normal
  // game or Hochzeit of its own choice becomes a Farbsolo in its longest
  // plain suit; the choice is marked so that the seat leads the first trick.
  void AssessHand(int seat) override;
  // The seat is about to act.
  void BeginTurn(int seat) override;
  // Chooses and plays one card for the seat: the Sau and Supersau, else the
  // phase routine for the game kind and the seat's side; a chain that plays
  // nothing leaves the seat with its first legal card.
  bool ComputerMove(int seat) override;
  // Fixes the game: the table's choice becomes the declarer's (a normal game
  // without a declarer); the parties of a solo are entered in the party
  // table, in a normal game each seat only knows its own.
  void BeginPlayPhase(int declarer, bool chosen, bool analyse) override;
  // Closes the full trick: winner, its points, special points, the Hochzeit
  // partner (or its turn into a solo after the fourth trick), the next
  // leader and trick number. partiesChanged is set when the Hochzeit was
  // settled by this trick.
  void CloseTrick(bool* partiesChanged);
  void EndTrick() override {
    bool changed = false;
    CloseTrick(&changed);
  }
  void AddScoreLine(void* record, int kind, int value) override;
  void ScoreGame(void* record) override;

  // ---- phase dispatch by game kind and side ----
  bool PlayOpeningPhase() override;
  bool PlayMiddlePhase() override;
  bool PlayEndPhase() override;
  SoloGroup GroupOfGame() const;

  // The reservation of a computer seat: its GameChoice in the seat record
  // (compulsory: rated without the caution rule; AssessHand makes the
  // compulsory solo of it).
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

  int TrumpCount(int seat, const GameChoice& game);
  int SumLines(const GameScoreRecord& r) const;

 private:
  void SetParties(int re1, int re2);
  // The parties as dealt become public at the end of a normal game: both
  // Kreuz Damen have been played by then.
  void RevealParties();
  bool DispatchPhase(int phase);
  void CreditCaughtSpecialPoints();
  void AddPointLevelLines(GameScoreRecord& r, int points) const;
  void AddAgainstAnnouncementLines(GameScoreRecord& r, int opponentsKind, int points) const;
  void AddSpecialPointBalance(GameScoreRecord& r) const;
  void AddSpecialPoint(int seat, int kind);
  bool IsRe(int seat) const { return seat >= 0 && (partyTable[0] == seat || partyTable[1] == seat); }
  bool RuleOn(int offset) const;
};

}  // namespace doppelkopf
