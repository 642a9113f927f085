/*
 * Drives the Doppelkopf game object through a deal's reservation phase and checks the state,
 * parties and booked scores that come out. Most tests plant a choice per seat with Deal, which
 * also has the seats asked, and then call ReservationResult, which sets stateWord. Where a
 * question is still open, an answer or a poverty taker is supplied and ReservationResult is called
 * again. ResolveReservations then turns the outcome into the game to be played, and EndGame, in
 * some tests after GiveUp, books it as a score row. The tests share no game state, since a fresh
 * Table is built for each case.
 */
#include <gtest/gtest.h>

#include "doko_fixture.h"

using namespace dokotest;
using namespace doppelkopf;
using brain::GameChoice;

namespace {

constexpr uint32_t kNormal = 1;
constexpr uint32_t kCompulsory = 4 | kCompulsoryMark;
constexpr uint32_t kLust = 16;  // Damensolo
constexpr uint32_t kHochzeit = 0x2000;
constexpr uint32_t kPoverty = 1 | kPovertyFlag;
constexpr uint32_t kThrowIn = kThrowInFlag;

// A deal at which seat 0 leads (the dealer is seat 3) and every seat's
// choice is given.
void Deal(Table& t, const uint32_t (&kinds)[4]) {
  DoppelkopfGame& g = t.game;
  g.NewDeal(false);
  // NewDeal can move the dealer, so the fixed value has to be written after it. With dealer 3 the
  // lead falls to seat (3 + 1) % 4 = 0, and "earlier" in the tests below therefore means a lower
  // seat number.
  g.dealer = 3;
  g.LoadHands(0, false);
  for (int s = 0; s < 4; ++s) {
    g.chosen[s] = 1;
    // Only the lust solo carries a 4 in the first field. The compulsory solo has its 4 inside the
    // kind word, together with the mark, and leaves the first field 0.
    g.Brain()->seats[s].choice = GameChoice{kinds[s] == kLust ? 4 : 0, kinds[s]};
  }
  // A second loop, so that all four choices are in place before the first seat is asked.
  for (int s = 0; s < 4; ++s) g.AskReservation(s);
}

// One row of planted choices, indexed by seat, with the outcome expected from them. A declarer of
// -1 covers normal games as well as Hochzeit, poverty and throw-in.
struct Case {
  const char* name;
  uint32_t kinds[4];
  int16_t state;           // after ReservationResult
  int reservationSeat;     // seat whose reservation word is set, -1 none
  int16_t reservationWord;
  int declarer;            // soloist after ResolveReservations, -1 none
};

}  // namespace

TEST(DoppelkopfReservations, ComputerSeatsByPriority) {
  // The reservation word tells which kind won: 2 compulsory solo, 4 lust solo, 8 Hochzeit, 32
  // poverty, 64 throw-in. In the second row seat 1 has a lust solo and seat 2 a compulsory one;
  // seat 2 wins with word 2 although seat 1 comes first.
  const Case cases[] = {
      {"all healthy", {kNormal, kNormal, kNormal, kNormal}, kStateSettled, -1, 0, -1},
      {"compulsory solo beats an earlier lust solo", {kNormal, kLust, kCompulsory, kNormal}, kStateSettled, 2, 2, 2},
      {"lust solo beats an earlier Hochzeit", {kHochzeit, kNormal, kNormal, kLust}, kStateSettled, 3, 4, 3},
      {"first of Hochzeit and poverty", {kNormal, kPoverty, kHochzeit, kNormal}, kStatePoverty, 1, 32, -1},
      {"Hochzeit before poverty", {kNormal, kHochzeit, kPoverty, kNormal}, kStateSettled, 1, 8, -1},
      {"throw-in before poverty", {kNormal, kThrowIn, kPoverty, kNormal}, kStateThrowIn, 1, 64, -1},
  };
  for (const Case& c : cases) {
    Table t;
    Deal(t, c.kinds);
    DoppelkopfGame& g = t.game;
    EXPECT_EQ(g.ReservationResult(0), 0) << c.name;
    EXPECT_EQ(g.stateWord, c.state) << c.name;
    // Just the winning seat keeps a word. A reservation that lost, such as seat 1's lust solo in
    // the second row, must read 0.
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(g.Brain()->reservation[s], s == c.reservationSeat ? c.reservationWord : 0) << c.name << " seat " << s;
    if (c.state == kStatePoverty) {
      EXPECT_EQ(g.poorSeat, c.reservationSeat) << c.name;
      // A poverty still waits for the other seats to answer, so there is nothing to resolve yet.
      continue;
    }
    if (c.state == kStateThrowIn) { EXPECT_EQ(g.throwInSeat, c.reservationSeat) << c.name; }
    g.ResolveReservations();
    EXPECT_EQ(g.gameSettled, 1);
    if (c.declarer >= 0) {
      EXPECT_EQ(g.Brain()->soloist, c.declarer) << c.name;
      EXPECT_EQ(g.solosPlayed[c.declarer], 1) << c.name;
      EXPECT_TRUE(g.Brain()->IsSoloGame()) << c.name;
    } else if (c.state == kStateSettled) {
      // Reached by the healthy and the Hochzeit rows: both are settled, but neither may count as a
      // solo.
      EXPECT_FALSE(g.Brain()->IsSoloGame()) << c.name;
    }
  }
}

// With the rule at 1 the poverty is dropped and a normal game follows; with 0 the deal ends there
// and is booked without points.
TEST(DoppelkopfReservations, NobodyTakesThePoverty) {
  for (int16_t playOn : {1, 0}) {
    Table t;
    t.SetRule(platform::DoppelkopfRules::kPovertyNobodyTakes, playOn);
    const uint32_t kinds[4] = {kNormal, kPoverty, kNormal, kNormal};
    Deal(t, kinds);
    DoppelkopfGame& g = t.game;
    g.ReservationResult(0);
    ASSERT_EQ(g.stateWord, kStatePoverty);
    // Seat 1 is the poor seat, so the question goes to the other three.
    for (int s : {0, 2, 3}) g.answers[s] = kAnswerNo;
    EXPECT_EQ(g.ReservationResult(0), 3);
    if (playOn) {
      EXPECT_EQ(g.poorSeat, -1);
      // The refusals are cleared along with the poor seat, so that they don't linger as answers in
      // the game that is played on.
      for (int16_t a : g.answers) EXPECT_EQ(a, 0);
      g.ResolveReservations();
      EXPECT_EQ(g.stateWord, kStateSettled);
      EXPECT_EQ(g.Brain()->Game().kind, 1u);
    } else {
      EXPECT_EQ(g.poorSeat, 1);
      g.ResolveReservations();
      EXPECT_EQ(g.Brain()->Game().kind, kPovertyFlag);
      g.EndGame();
      ASSERT_EQ(g.RowCount(), 1);
      // The poor seat is booked as winner although the row is worth 0 for everyone. The win count
      // is thus the trace by which the undo below can be checked.
      EXPECT_EQ(t.RowWinner(0, 0), 1);
      for (int s = 0; s < 4; ++s) EXPECT_EQ(t.RowValue(0, s), 0);
      EXPECT_EQ(g.GamesWon(1), 1);
      g.UndoLastGame();
      for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(g.GamesWon(s), 0);
        EXPECT_EQ(g.GamesLost(s), 0);
      }
    }
  }
}

TEST(DoppelkopfReservations, PovertyTakenMakesThePartiesAndMovesTheTrumps) {
  Table t;
  const uint32_t kinds[4] = {kNormal, kPoverty, kNormal, kNormal};
  Deal(t, kinds);
  DoppelkopfGame& g = t.game;
  g.ReservationResult(0);
  g.SetPovertyTaker(3);
  // The result is 2 when a taker was found, against 3 when all refused and 0 when the choices were
  // first evaluated.
  EXPECT_EQ(g.ReservationResult(0), 2);
  brain::Card back[12] = {};
  int taker = -1;
  g.ExchangePovertyCards(back, taker);
  EXPECT_EQ(taker, 3);
  g.ResolveReservations();
  int re[2];
  g.GetReSeats(re);
  // The Re side is the poor seat and its taker, listed here in ascending seat order.
  EXPECT_EQ(re[0], 1);
  EXPECT_EQ(re[1], 3);
  EXPECT_TRUE(g.Brain()->Game().kind & kPovertyFlag);
  // Seat s owns deck slots 12 * s to 12 * s + 11, and 0 is an empty slot. The total of 48 shows
  // that the exchange lost no card, the count per seat that no hand was left short or overfull.
  int cards = 0;
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < 12; ++i) cards += g.deck[12 * s + i] != 0;
  EXPECT_EQ(cards, 48);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(std::count_if(g.deck + 12 * s, g.deck + 12 * s + 12, [](uint8_t c) { return c != 0; }), 12);
}

TEST(DoppelkopfReservations, LocalPlayerDialogue) {
  // The person at seat 0 has a reservation and nobody else: he names it.
  {
    Table t;
    // 0 stands for the person and 1 for a computer player. The seats are assigned before Deal
    // because Deal already asks them for their reservations.
    const uint8_t seats[4] = {0, 1, 1, 1};
    t.game.SetComputerSeats(seats);
    const uint32_t kinds[4] = {kNormal, kNormal, kNormal, kNormal};
    Deal(t, kinds);
    // Seat 0's planted kind is normal; it is this answer that announces the reservation.
    t.game.SetReservationAnswer(0, kAnswerReservation);
    t.game.ReservationResult(0);
    EXPECT_EQ(t.game.stateWord, kStateNameReservation);
  }
  // Two reservations without compulsory solos: the lust-solo question.
  {
    Table t;
    const uint8_t seats[4] = {0, 1, 1, 1};
    t.game.SetComputerSeats(seats);
    const uint32_t kinds[4] = {kNormal, kNormal, kLust, kNormal};
    Deal(t, kinds);
    // The computer seat has already answered while Deal was asking the seats.
    EXPECT_EQ(t.game.answers[2], kAnswerReservation);
    t.game.SetReservationAnswer(0, kAnswerReservation);
    t.game.ReservationResult(0);
    EXPECT_EQ(t.game.stateWord, kStateLustQuestion);
    // He declines: the computer's lust solo settles the game.
    t.game.SetReservationAnswer(0, kAnswerNo);
    t.game.ReservationResult(0);
    EXPECT_EQ(t.game.stateWord, kStateSettled);
    t.game.ResolveReservations();
    EXPECT_EQ(t.game.Brain()->soloist, 2);
  }
  // Healthy: a normal game.
  {
    Table t;
    const uint8_t seats[4] = {0, 1, 1, 1};
    t.game.SetComputerSeats(seats);
    const uint32_t kinds[4] = {kNormal, kNormal, kNormal, kNormal};
    Deal(t, kinds);
    t.game.SetReservationAnswer(0, kAnswerNone);
    t.game.ReservationResult(0);
    EXPECT_EQ(t.game.stateWord, kStateSettled);
  }
}

TEST(DoppelkopfReservations, CompulsorySoloForcedWhenTheDealsRunOut) {
  using R = platform::DoppelkopfRules;
  Table t;
  t.SetRule(R::kCompulsorySoloRule, 1);
  t.SetRule(R::kCompulsorySoloCount, 1);
  t.SetRule32(R::kEndRule, 8);
  t.SetRule32(R::kGameCount, 24);
  DoppelkopfGame& g = t.game;
  g.dealer = 1;
  int seat = -1;
  // Four seats owe one solo each. Counting the current deal, deals 20 to 24 leave five chances for
  // four solos, so nothing is forced; from 21 on there are four for four and every deal must be a
  // solo.
  g.gamesDealt = 20;
  EXPECT_FALSE(g.CheckCompulsorySolo(seat));
  EXPECT_EQ(seat, -1);
  g.gamesDealt = 21;
  EXPECT_TRUE(g.CheckCompulsorySolo(seat));
  // The search starts at the seat after the dealer, 1 + 1 = 2.
  EXPECT_EQ(seat, 2);
  EXPECT_EQ(g.forcedSolo, 1);
  EXPECT_EQ(g.Brain()->reservation[2], 2);
  EXPECT_TRUE(g.Brain()->seats[2].choice.kind & kCompulsoryMark);
  // A seat that has played its solo is passed over.
  g.solosPlayed[2] = 1;
  // Three solos are now owed for the three deals 22 to 24, so the force still applies.
  g.gamesDealt = 22;
  EXPECT_TRUE(g.CheckCompulsorySolo(seat));
  EXPECT_EQ(seat, 3);
}

TEST(DoppelkopfReservations, ThrowInBookingAndItsUndo) {
  for (int16_t score : {1, 0}) {
    Table t;
    t.SetRule(platform::DoppelkopfRules::kThrowInScore, score);
    const uint32_t kinds[4] = {kNormal, kNormal, kThrowIn, kNormal};
    Deal(t, kinds);
    DoppelkopfGame& g = t.game;
    g.ReservationResult(0);
    g.ResolveReservations();
    g.EndGame();
    ASSERT_EQ(g.RowCount(), 1);
    EXPECT_EQ(t.RowWinner(0, 0), 0);
    EXPECT_EQ(t.RowWinner(0, 1), 1);
    EXPECT_EQ(t.RowWinner(0, 2), 3);
    for (int s = 0; s < 4; ++s) {
      // With scoring on, the row reads 1, 1, -3, 1 and adds up to 0; with it off, the row is still
      // booked but holds zeros.
      EXPECT_EQ(t.RowValue(0, s), score ? (s == 2 ? -3 : 1) : 0) << s;
      EXPECT_EQ(g.GamesWon(s), s == 2 ? 1 : 0) << s;
      EXPECT_EQ(g.GamesLost(s), s == 2 ? 0 : 1) << s;
    }
    const std::vector<uint8_t> before(g.ScoreList());
    g.UndoLastGame();
    EXPECT_EQ(g.RowCount(), 0);
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(g.Total(s), 0);
      EXPECT_EQ(g.GamesWon(s), 0) << s;
      EXPECT_EQ(g.GamesLost(s), 0) << s;
    }
    // Comparing the whole list catches bytes of the undone row that the row count and totals would
    // not show.
    EXPECT_EQ(g.ScoreList(), std::vector<uint8_t>(224, 0));
  }
}

TEST(DoppelkopfGiveUp, UnsettledHochzeitGoesToTheHochzeitSeatOrTheNext) {
  for (int givingUp : {1, 2}) {
    Table t;
    const uint32_t kinds[4] = {kNormal, kNormal, kHochzeit, kNormal};
    Deal(t, kinds);
    DoppelkopfGame& g = t.game;
    g.ReservationResult(0);
    g.ResolveReservations();
    ASSERT_EQ(g.Brain()->Game().kind, kHochzeit);
    g.GiveUp(givingUp);
    // The Hochzeit seat 2 gets the cards when seat 1 gives up. When seat 2 itself gives up they go
    // to seat 3, yet seat 2 stays the soloist in both cases.
    const int taker = givingUp == 2 ? 3 : 2;
    EXPECT_EQ(g.Brain()->pointsTaken[taker], 240) << givingUp;
    EXPECT_EQ(g.Brain()->tricksWon[taker], 1) << givingUp;
    EXPECT_TRUE(g.Brain()->IsSoloGame());
    EXPECT_EQ(g.Brain()->soloist, 2);
    EXPECT_EQ(g.solosPlayed[2], 1);
    EXPECT_TRUE(g.IsGameOver() || g.TrickNumber() == 12);
    g.EndGame();
    EXPECT_EQ(g.RowCount(), 1);
    int sum = 0;
    for (int s = 0; s < 4; ++s) sum += t.RowValue(0, s);
    EXPECT_EQ(sum, 0);
  }
}

TEST(DoppelkopfGiveUp, ASilentSoloIsBookedAsTheSoloOfTheKreuzDamenHolder) {
  // Given up in the first trick of a normal game: when one seat holds both
  // Kreuz Damen the game was its silent solo; otherwise the two holders are
  // Re. Either way the party table names every seat for the scoring.
  bool silent = false, twoHolders = false;
  // The cards depend on the seed, so seeds are tried until both kinds of deal have turned up, and
  // further deals of a kind already seen are skipped.
  for (uint32_t seed = 1; seed <= 200 && !(silent && twoHolders); ++seed) {
    Table t(seed);
    const uint32_t kinds[4] = {kNormal, kNormal, kNormal, kNormal};
    Deal(t, kinds);
    DoppelkopfGame& g = t.game;
    g.ReservationResult(0);
    g.ResolveReservations();
    if (g.Brain()->Game().kind != kNormal) continue;
    int holder = -1;
    for (int s = 0; s < 4; ++s)
      if (g.HoldsBothKreuzDamen(s)) holder = s;
    if ((holder >= 0 && silent) || (holder < 0 && twoHolders)) continue;
    // With a single holder, the seat after it gives up, so the soloist's opponents concede; holder
    // 3, for example, gives seat 0.
    const int givingUp = holder >= 0 ? (holder + 1) % 4 : 0;
    // The expected parties are read before GiveUp changes anything. Unused places stay -1: a
    // silent solo of seat 2 gives Re {2, -1} and Kontra {0, 1, 3}, two holders leave the third
    // Kontra place at -1.
    int re[2] = {-1, -1}, kontra[3] = {-1, -1, -1};
    for (int s = 0, nr = 0, nk = 0; s < 4; ++s) {
      if (g.Brain()->seats[s].partyFlag != 0) re[nr++] = s;
      else kontra[nk++] = s;
    }
    g.GiveUp(givingUp);
    const DoppelkopfRulesBrain& b = *g.Brain();
    // The party table holds Re in entries 0 and 1 and Kontra in entries 2 to 4.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(b.partyTable[i], re[i]) << seed << " Re " << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.partyTable[2 + i], kontra[i]) << seed << " Kontra " << i;
    if (holder >= 0) {
      silent = true;
      EXPECT_TRUE(b.IsSoloGame()) << seed;
      EXPECT_EQ(b.soloist, holder);
      EXPECT_EQ(g.solosPlayed[holder], 1);
      EXPECT_EQ(b.pointsTaken[holder], 240);
    } else {
      twoHolders = true;
      EXPECT_FALSE(b.IsSoloGame()) << seed;
      for (int s = 0; s < 4; ++s) EXPECT_EQ(g.solosPlayed[s], 0) << s;
    }
    g.EndGame();
    ASSERT_EQ(g.RowCount(), 1);
    int sum = 0;
    for (int s = 0; s < 4; ++s) sum += t.RowValue(0, s);
    EXPECT_EQ(sum, 0) << seed;
    // The side that did not give up won.
    const bool zeroIsRe = re[0] == 0 || re[1] == 0;
    // Without a single holder it was seat 0 that gave up, so the winner is looked up in the party
    // seat 0 does not belong to.
    EXPECT_GT(t.RowValue(0, holder >= 0 ? holder : zeroIsRe ? kontra[0] : re[0]), 0) << seed;
  }
  // Without these two checks the test would pass even if no seed had produced one of the two
  // kinds.
  EXPECT_TRUE(silent) << "no deal with one holder of both Kreuz Damen";
  EXPECT_TRUE(twoHolders) << "no deal with two Re seats";
}

TEST(DoppelkopfDealer, SoloistLeadsKeepsTheDealerAfterASolo) {
  for (int16_t leads : {1, 0}) {
    Table t;
    t.SetRule(platform::DoppelkopfRules::kSoloistLeads, leads);
    const uint32_t kinds[4] = {kNormal, kLust, kNormal, kNormal};
    Deal(t, kinds);
    DoppelkopfGame& g = t.game;
    g.ReservationResult(0);
    g.ResolveReservations();
    ASSERT_TRUE(g.Brain()->IsSoloGame());
    EXPECT_EQ(FinishComputerDeal(g), DealEnd::kPlayed);
    g.NewDeal(false);
    // After seat 1's solo the deal stays with seat 3 if the soloist led; otherwise it moves on to
    // (3 + 1) % 4 = 0.
    EXPECT_EQ(g.dealer, leads ? 3 : 0) << leads;
  }
}
