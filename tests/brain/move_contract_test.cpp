// The move contract, checked for every move of the library over a table of
// seeded four-seat positions: a move either plays exactly one card of its
// seat (the card leaves the hand, the log grows by one entry with one of the
// move's reason codes, the seat's trick word holds the card), or it changes
// nothing at all (the stored image and the logs are byte for byte the same).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "brain/brain_image.h"
#include "brain/four_seat_brain.h"
#include "platform/core/byte_record.h"
#include "platform/core/rule_records.h"

using namespace brain;

namespace {

// Playing up to a position uses 4 * tricks + cards random cards, so {tricks 5, cards 3} puts 23 of
// the 48 cards on the table. Keep tricks at 11 or below and cards at 3 or below: at 11 and 3 the
// deciding seat holds its last card, and anything beyond that leaves it none to play.
struct Fixture {
  uint32_t seed;
  GameChoice game;
  int tricks;  // completed tricks before the position
  int cards;   // cards already in the current trick
};

// A seeded Doppelkopf deal played out to a position with legal random cards.
class Table {
 public:
  // Builds the whole position in one pass: rules, deal, parties, then random play through
  // PlayRandom and EndTrick, and last the deciding seat and the card to beat. The rule record
  // starts as zeros, so a rule that is not set below stays 0.
  explicit Table(const Fixture& p) : rules_(platform::DoppelkopfRules::kSize, 0) {
    // This one generator feeds the rules, the shuffle, the seat kinds, the soloist, the leader and
    // the cards played. Adding, removing or moving a draw therefore changes everything drawn after
    // it, and with it which moves get to play in the fixtures.
    std::mt19937 rng(p.seed);
    // Rule switches vary with the seed: the special points, the second Herz
    // 10 and the Sau options.
    using R = platform::DoppelkopfRules;
    const int switches[] = {R::kFuchsCaught, R::kKaroAsLastTrick, R::kKreuzBubeLastTrick, R::kKreuzBubeCaught,
                            R::kSecondHerzTenWins};
    for (int offset : switches)
      rules_[offset] = static_cast<uint8_t>(rng() % 2);
    // Unlike the one-byte switches above, this option is a 16-bit value and is written through
    // StoreI16.
    platform::StoreI16(rules_.data(), platform::DoppelkopfRules::kSauOption, static_cast<int16_t>(rng() % 2));
    b.Initialise();
    b.AttachRules(rules_.data());
    b.NewDeal(false);
    b.SetGame(p.game);
    std::vector<Card> deck;
    // Four suits, six positions and two copies give 48 cards, exactly 12 for each seat. Both
    // copies get the same card value, so later code can't tell them apart.
    for (int s = 0; s < 4; ++s)
      for (int pos : {kPos9, kPosBube, kPosDame, kPosKoenig, kPosTen, kPosAs})
        for (int copy = 0; copy < 2; ++copy) deck.push_back(MakeCard(s, pos));
    // The standard fixes the output of mt19937 but not how std::shuffle uses it, so the same seed
    // can give another deal under another standard library.
    std::shuffle(deck.begin(), deck.end(), rng);
    // Of these 24 kinds, the 4 below 5 leave expertFlag off further down and the other 20 switch
    // it on, so both settings turn up across the seeds.
    static constexpr int16_t kKinds[] = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 19, 21, 22, 23, 24, 26, 27, 28, 29};
    // Seat s takes deck entries s * 12 to s * 12 + 11, so seat 2 gets 24 to 35. The counting and
    // the analysis come after the inner loop because they work on the hand it has just filled.
    for (int s = 0; s < 4; ++s) {
      for (int i = 0; i < 12; ++i) b.seats[s].hand[i] = deck[s * 12 + i];
      b.seats[s].seatKind = kKinds[rng() % (sizeof kKinds / sizeof kKinds[0])];
      b.CountRanksBySuit(b.seats[s]);
      b.AnalyseHand(s, 12, p.game);
    }
    const bool solo = b.IsSoloGame();
    // The generator is drawn from only in a solo game. Otherwise the soloist is -1 and the next
    // draw, the leader, comes one step earlier in the sequence.
    b.soloist = solo ? static_cast<int32_t>(rng() % 4) : -1;
    // In a solo only the soloist is flagged. In other games the flag goes to whoever was dealt a
    // Kreuz Dame, which is two seats, or just one if both copies landed in the same hand. This has
    // to run before any card is played, while the hands are still full.
    for (int s = 0; s < 4; ++s) {
      bool re = false;
      for (Card c : b.seats[s].hand) re = re || c == kKreuzDame;
      b.seats[s].partyFlag = solo ? (s == b.soloist) : re;
    }
    if (solo) {
      b.partyTable[0] = static_cast<int16_t>(b.soloist);
      // Slot 0 holds the soloist and the others follow from slot 2 in seat order, with slot 1 left
      // alone. Soloist 2 gives slot 0 = 2, slot 2 = 0, slot 3 = 1 and slot 4 = 3.
      int j = 2;
      for (int s = 0; s < 4; ++s)
        if (s != b.soloist) b.partyTable[j++] = static_cast<int16_t>(s);
    }
    b.leader = static_cast<int16_t>(rng() % 4);
    // Trick numbers count from 1, while EndTrick files its winner under trickNumber - 1.
    b.trickNumber = 1;
    for (int t = 0; t < p.tricks; ++t) {
      for (int k = 0; k < 4; ++k) PlayRandom(rng);
      EndTrick();
    }
    // These cards stay on the table with no EndTrick after them, so the position stops in the
    // middle of a trick, or at a fresh lead when cards is 0.
    for (int k = 0; k < p.cards; ++k) PlayRandom(rng);
    // Seats play in rising order from the leader, modulo 4: with leader 3 and 3 cards played, seat
    // 2 is next.
    seat = (b.leader + p.cards) % 4;
    b.decidingSeat = static_cast<int16_t>(seat);
    b.expertFlag = b.seats[seat].seatKind > 5;
    b.UpdatePartyKnowledge(seat);
    // Set again after UpdatePartyKnowledge so that the moves find the right deciding seat whatever
    // that call leaves in the field. PlayRandom does the same.
    b.decidingSeat = static_cast<int16_t>(seat);
    // This becomes the card argument of the moves that have to beat something. When
    // TrickWinningCard returns 0, the result of LowestTrumpCard takes its place, so those moves
    // can be tried on a lead as well.
    best = b.TrickWinningCard();
    if (!best) best = b.LowestTrumpCard(b.Game().trumpSuit, b.Game().kind);
  }

  FourSeatBrain b;
  int seat = 0;
  Card best = 0;

 private:
  // Plays one card for the seat whose turn it is, worked out from the leader and Played. It picks
  // evenly among the hand slots that are filled and pass MayPlayCard, so a card held twice is
  // twice as likely. The log entry gets kPersonReason, which no move may use according to
  // AnyReason.
  void PlayRandom(std::mt19937& rng) {
    const int s = (b.leader + Played()) % 4;
    b.decidingSeat = static_cast<int16_t>(s);
    b.UpdatePartyKnowledge(s);
    b.decidingSeat = static_cast<int16_t>(s);
    std::vector<Card> legal;
    for (int i = 0; i < 12; ++i) {
      const Card c = b.seats[s].hand[i];
      if (c && b.MayPlayCard(s, c)) legal.push_back(c);
    }
    // A failing ASSERT only leaves this helper, and the constructor carries on. The test therefore
    // checks HasFatalFailure once the table is built.
    ASSERT_FALSE(legal.empty());
    ASSERT_TRUE(b.PlayCardCode(s, legal[rng() % legal.size()], kPersonReason));
  }
  // trickCards is indexed by seat and 0 means not played yet, so counting the filled words gives
  // the number of cards in the trick, whoever led.
  int Played() const {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += b.trickCards[i] != 0;
    return n;
  }
  // Closes a full trick. The winner is asked for with the seat before the leader, which played the
  // fourth card. Winner and points are settled before the trick words are zeroed; the zeroing then
  // makes Played return 0, so the next card comes from the new leader.
  void EndTrick() {
    const int w = b.CurrentTrickWinner(b.PreviousSeat(b.leader));
    b.history[b.trickNumber - 1].winner = static_cast<int16_t>(w);
    ++b.tricksWon[w];
    b.pointsTaken[w] = static_cast<int16_t>(b.pointsTaken[w] + b.TrickPoints(true));
    for (int16_t& c : b.trickCards) c = 0;
    b.leader = static_cast<int16_t>(w);
    // Raised last, because the history entry above still needs the number of the trick just
    // finished.
    ++b.trickNumber;
  }
  // The brain is given a raw pointer into this buffer. It is never resized after construction, so
  // the pointer stays valid as long as the Table lives.
  std::vector<uint8_t> rules_;
};

// Everything a declining move must leave untouched. The three dry-run fields are held apart from
// the two images so that a change to them counts as well. The arrays start as zeros, so a byte the
// writers might skip can't make two snapshots differ.
struct Snapshot {
  std::array<uint8_t, kCoreImageSize> image{};
  std::array<uint8_t, kLogsImageSize> logs{};
  int16_t dryRun[3] = {};
  bool operator==(const Snapshot& o) const {
    return image == o.image && logs == o.logs && dryRun[0] == o.dryRun[0] && dryRun[1] == o.dryRun[1] &&
           dryRun[2] == o.dryRun[2];
  }
};

// Copies the state out by value, so a snapshot taken before a move is unaffected by what the move
// does to the brain.
Snapshot Take(const FourSeatBrain& b) {
  Snapshot s;
  WriteCoreImage(b, s.image.data());
  WriteLogs(b, s.logs.data());
  s.dryRun[0] = b.dryRunFlag;
  s.dryRun[1] = b.dryRunIndex;
  s.dryRun[2] = b.dryRunReason;
  return s;
}

using Reasons = std::set<int>;
// The codes allowed for PlayTrumpChoice, joined into the lists of other moves that may also end
// with one of them.
const Reasons kChoice = {3, 4, 5, 6, 7, 8, 9, 33};
// Forms the union, with duplicates merged: Join({{29, 1}, kChoice}) allows 1, 3 to 9, 29 and 33.
Reasons Join(std::initializer_list<Reasons> parts) {
  Reasons r;
  for (const Reasons& p : parts) r.insert(p.begin(), p.end());
  return r;
}
// For moves with too many possible endings to list. It is still a check: code 0, a code above 59
// or kPersonReason fails.
Reasons AnyReason() {
  Reasons r;
  for (int i = 1; i <= 59; ++i)
    if (i != kPersonReason) r.insert(i);
  return r;
}

// One row of the table. run returns true if it played a card, and its arguments are the brain, the
// seat to move and the card to beat. The name appears in failure messages and is the key for the
// coverage check at the end of the test.
struct Move {
  const char* name;
  std::function<bool(FourSeatBrain&, int, Card)> run;
  Reasons reasons;
};

// Variants of one method with other flags or suits get a row and a name of their own, so failures
// and coverage stay separate. The reasons are an upper limit: an unlisted code fails, but a listed
// code that never turns up goes unnoticed.
std::vector<Move> AllMoves() {
  // Shared by TryTakeTrick, TryTakeTrickPlain and OverTrumpCheck, so a change here affects all
  // three.
  const Reasons take = {29, 30, 39, 1, 19};
  const Reasons any = AnyReason();
  // A few rows call methods without a seat argument, such as TryBasicLeadMoves and
  // BestSuitByRunPercent. The test still expects their card to come from t.seat, the same seat the
  // constructor stored in decidingSeat. PlayCardIfHeld asks for whatever is in hand slot 0, which
  // may be 0 once cards have been played.
  std::vector<Move> m = {
      {"PlayHighestCard", [](FourSeatBrain& b, int s, Card) { return b.PlayHighestCard(s, 2); }, {1}},
      {"PlayHighestCardTrump", [](FourSeatBrain& b, int s, Card) { return b.PlayHighestCard(s, kTrumpSuit); }, {1}},
      {"PlaySecondHighestCard", [](FourSeatBrain& b, int s, Card) { return b.PlaySecondHighestCard(s, 3); }, {2}},
      {"PlayTrumpChoiceTrump", [](FourSeatBrain& b, int s, Card) { return b.PlayTrumpChoice(s, kTrumpSuit); }, kChoice},
      {"PlayTrumpChoicePlain", [](FourSeatBrain& b, int s, Card) { return b.PlayTrumpChoice(s, kHerz); }, kChoice},
      {"PlayLowestCard", [](FourSeatBrain& b, int s, Card) { return b.PlayLowestCard(s); }, {9}},
      {"PlaySingleAce", [](FourSeatBrain& b, int s, Card) { return b.PlaySingleAce(s); }, {10}},
      {"PlayCardIfHeld", [](FourSeatBrain& b, int s, Card) { return b.PlayCardIfHeld(s, b.seats[s].hand[0]); }, {35}},
      {"PlayCardIfHeldMissing", [](FourSeatBrain& b, int s, Card) { return b.PlayCardIfHeld(s, 1); }, {35}},
      {"LeadForPartnerToTrump", [](FourSeatBrain& b, int s, Card) { return b.LeadForPartnerToTrump(s); }, {1}},
      {"LeadLowWithoutAceOrTen", [](FourSeatBrain& b, int s, Card) { return b.LeadLowWithoutAceOrTen(s); }, {11}},
      {"LeadLowBesideGuardedTen", [](FourSeatBrain& b, int s, Card) { return b.LeadLowBesideGuardedTen(s); }, {11}},
      {"LeadLowBesideAceAndTen", [](FourSeatBrain& b, int s, Card) { return b.LeadLowBesideAceAndTen(s); }, {11}},
      {"LeadLowBesideBothAces", [](FourSeatBrain& b, int s, Card) { return b.LeadLowBesideBothAces(s); }, {11}},
      {"PlayLowestNineToKing", [](FourSeatBrain& b, int s, Card) { return b.PlayLowestNineToKing(s); }, {13}},
      {"PlayLowestPlainCard", [](FourSeatBrain& b, int s, Card) { return b.PlayLowestPlainCard(s); }, {14}},
      {"PlayPlainAce", [](FourSeatBrain& b, int s, Card) { return b.PlayPlainAce(s, false); }, {10}},
      {"PlayPlainAceNoHerz", [](FourSeatBrain& b, int s, Card) { return b.PlayPlainAce(s, true); }, {10}},
      {"LeadHighForPartner", [](FourSeatBrain& b, int s, Card) { return b.LeadHighForPartner(s); }, {1}},
      {"PlaySafestSuitCard", [](FourSeatBrain& b, int s, Card) { return b.PlaySafestSuitCard(s, true); }, {15}},
      {"PlaySafestSuitCardPlain", [](FourSeatBrain& b, int s, Card) { return b.PlaySafestSuitCard(s, false); }, {15}},
      {"PlaySureCard", [](FourSeatBrain& b, int s, Card) { return b.PlaySureCard(s, true); }, {16}},
      {"PlaySureCardPlain", [](FourSeatBrain& b, int s, Card) { return b.PlaySureCard(s, false); }, {16}},
      {"TakeTrickEarly", [](FourSeatBrain& b, int s, Card c) { return b.TakeTrickEarly(s, c); }, {1, 2, 39}},
      {"LeadHighestTrumpForPartner", [](FourSeatBrain& b, int s, Card) { return b.LeadHighestTrumpForPartner(s); }, {1}},
      {"LeadLowestSureTrump", [](FourSeatBrain& b, int s, Card) { return b.LeadLowestSureTrump(s); }, {1}},
      {"LeadTrumpWhenOpponentsShort", [](FourSeatBrain& b, int s, Card) { return b.LeadTrumpWhenOpponentsShort(s); },
       {1, 16}},
      {"PlayLastSureTrump", [](FourSeatBrain& b, int s, Card) { return b.PlayLastSureTrump(s); }, {1}},
      {"LeadTrumpWhenNoOpponents", [](FourSeatBrain& b, int s, Card) { return b.LeadTrumpWhenNoOpponents(s, true); },
       kChoice},
      {"PlayMiddleTrump", [](FourSeatBrain& b, int s, Card) { return b.PlayMiddleTrump(s, false, true); }, {27}},
      {"PlayMiddleTrumpForced", [](FourSeatBrain& b, int s, Card) { return b.PlayMiddleTrump(s, true, false); }, {27}},
      {"EarlyTrumpLead", [](FourSeatBrain& b, int s, Card) { return b.EarlyTrumpLead(s); }, {27, 39}},
      {"LeadHighTrump", [](FourSeatBrain& b, int s, Card) { return b.LeadHighTrump(s, false, true); }, {1, 2}},
      {"LeadHighTrumpA", [](FourSeatBrain& b, int s, Card) { return b.LeadHighTrump(s, true, false); }, {1, 2}},
      {"TakeWithHighTrumpAbove", [](FourSeatBrain& b, int s, Card c) { return b.TakeWithHighTrumpAbove(s, c, true); },
       {39}},
      {"TakeWithHighTrumpAboveNoBoss",
       [](FourSeatBrain& b, int s, Card c) { return b.TakeWithHighTrumpAbove(s, c, false); }, {39}},
      {"TakeWithHighTrumpOrNext", [](FourSeatBrain& b, int s, Card c) { return b.TakeWithHighTrumpOrNext(s, c, true); },
       {39}},
      {"TakeWithHighTrumpOrNextPlain",
       [](FourSeatBrain& b, int s, Card c) { return b.TakeWithHighTrumpOrNext(s, c, false); }, {39}},
      {"TakeWithHighTrump", [](FourSeatBrain& b, int s, Card c) { return b.TakeWithHighTrump(s, c); }, {39}},
      {"TakeWithMiddleTrump", [](FourSeatBrain& b, int s, Card c) { return b.TakeWithMiddleTrump(s, c); }, {39, 41}},
      {"TakeWithHighOrMiddleTrump", [](FourSeatBrain& b, int, Card c) { return b.TakeWithHighOrMiddleTrump(c); },
       {39, 41}},
      {"PlaySmallTrumpNoSpecial", [](FourSeatBrain& b, int s, Card) { return b.PlaySmallTrumpNoSpecial(s, false); },
       {38}},
      {"PlayLowestNotInSelection",
       [](FourSeatBrain& b, int s, Card) {
         // The 2 passed in the call is the length of both arrays, so all three must change
         // together.
         const int16_t suits[2] = {0, 1}, places[2] = {0, 1};
         return b.PlayLowestNotInSelection(s, 2, suits, places);
       },
       {11}},
      {"PlayHighestNotInSelection",
       [](FourSeatBrain& b, int s, Card) {
         // Same selection as in the row for the lowest card, so the two differ only in the method
         // and its reason, 12 instead of 11.
         const int16_t suits[2] = {0, 1}, places[2] = {0, 1};
         return b.PlayHighestNotInSelection(s, 2, suits, places);
       },
       {12}},
      {"SignalPartyWithWeakHand", [](FourSeatBrain& b, int s, Card) { return b.SignalPartyWithWeakHand(s); }, {34}},
      {"PlayFuchsForPartner", [](FourSeatBrain& b, int s, Card) { return b.PlayFuchsForPartner(s); }, {43}},
      {"TakeWithRichestTrump", [](FourSeatBrain& b, int s, Card c) { return b.TakeWithRichestTrump(s, c); }, {20}},
      {"PlayFullCard", [](FourSeatBrain& b, int s, Card) { return b.PlayFullCard(s, kPik); }, {17, 18}},
      {"TakeWithSureCard", [](FourSeatBrain& b, int s, Card c) { return b.TakeWithSureCard(s, b.EffectiveSuit(c), c); },
       {19, 39}},
      {"TakeTrickSensibly", [](FourSeatBrain& b, int s, Card c) { return b.TakeTrickSensibly(s, c); },
       Join({{20, 1}, kChoice})},
      {"PlayForPointsNeeded",
       [](FourSeatBrain& b, int s, Card c) { return b.PlayForPointsNeeded(s, b.EffectiveSuit(c), c); },
       Join({{17, 18, 19, 20, 39, 1}, kChoice})},
      {"LeadSecondHighestOfSuit", [](FourSeatBrain& b, int s, Card) { return b.LeadSecondHighestOfSuit(s, kKreuz); },
       {2}},
      {"PlaySpecialPointCardA", [](FourSeatBrain& b, int s, Card) { return b.PlaySpecialPointCardA(s, 0xf); }, {28}},
      {"PlaySpecialPointCardB", [](FourSeatBrain& b, int s, Card c) { return b.PlaySpecialPointCardB(s, 0xf, c); },
       {28}},
      {"PlaySpecialPointCardC", [](FourSeatBrain& b, int s, Card c) { return b.PlaySpecialPointCardC(s, c, 0xf); },
       {28}},
      {"LeadHighTrumpFromTwo", [](FourSeatBrain& b, int s, Card) { return b.LeadHighTrumpFromTwo(s); }, {1}},
      {"LeadTrumpSuitValue", [](FourSeatBrain& b, int s, Card) { return b.LeadTrumpSuitValue(s, true); },
       Join({{29, 1}, kChoice})},
      {"TryTakeTrick", [](FourSeatBrain& b, int s, Card c) { return b.TryTakeTrick(s, c, true); }, take},
      {"TryTakeTrickPlain", [](FourSeatBrain& b, int s, Card c) { return b.TryTakeTrickPlain(s, c); }, take},
      {"TakeTrickToWin", [](FourSeatBrain& b, int s, Card c) { return b.TakeTrickToWin(s, c); }, {31}},
      {"SignalPartyB", [](FourSeatBrain& b, int s, Card c) { return b.SignalPartyB(s, c); }, {34}},
      {"FollowWithTrumpOrWanted", [](FourSeatBrain& b, int s, Card c) { return b.FollowWithTrumpOrWanted(s, c); },
       any},
      {"FollowWithTwoTrumps", [](FourSeatBrain& b, int s, Card c) { return b.FollowWithTwoTrumps(s, c, true); }, any},
      {"PlayByPointsGap", [](FourSeatBrain& b, int s, Card) { return b.PlayByPointsGap(s); }, {25, 26}},
      {"PlayDryRunChoice", [](FourSeatBrain& b, int s, Card c) { return b.PlayDryRunChoice(s, c); }, any},
      {"PreferTrump", [](FourSeatBrain& b, int s, Card c) { return b.PreferTrump(s, c); }, any},
      {"TakeTrickToCashAces", [](FourSeatBrain& b, int s, Card c) { return b.TakeTrickToCashAces(s, c); }, any},
      {"ReplayDryRunCard", [](FourSeatBrain& b, int s, Card c) { return b.ReplayDryRunCard(s, c); }, any},
      {"PlayEndgameTrumps", [](FourSeatBrain& b, int s, Card) { return b.PlayEndgameTrumps(s); },
       Join({{1, 2, 35}, kChoice})},
      {"LeadTrumpFromTwoB", [](FourSeatBrain& b, int s, Card) { return b.LeadTrumpFromTwoB(s); }, Join({{1}, kChoice})},
      {"PlayLastTrumpLate", [](FourSeatBrain& b, int s, Card c) { return b.PlayLastTrumpLate(s, c); }, {34, 36}},
      {"LeadTacticLate", [](FourSeatBrain& b, int s, Card) { return b.LeadTacticLate(s); }, Join({{29, 1}, kChoice})},
      {"LeadHighestTrumpIfSafe", [](FourSeatBrain& b, int s, Card) { return b.LeadHighestTrumpIfSafe(s); }, {1}},
      {"PlayTrumpIfPartnerNotWinning",
       [](FourSeatBrain& b, int s, Card c) { return b.PlayTrumpIfPartnerNotWinning(s, c); }, {1}},
      {"LeadSuitPartnerCanTrump", [](FourSeatBrain& b, int s, Card) { return b.LeadSuitPartnerCanTrump(s); }, {1}},
      {"OverTrumpCheck", [](FourSeatBrain& b, int s, Card c) { return b.OverTrumpCheck(s, kTrumpSuit, c); }, take},
      {"BestSuitByRunPercent", [](FourSeatBrain& b, int, Card) { return b.BestSuitByRunPercent(); }, {1}},
      {"TryBasicLeadMoves", [](FourSeatBrain& b, int, Card) { return b.TryBasicLeadMoves(); }, {11, 13}},
      {"PlayWantedValue", [](FourSeatBrain& b, int s, Card) { return b.PlayWantedValue(s); }, {35}},
      {"TrumpChoiceByPosition",
       [](FourSeatBrain& b, int s, Card) { return b.TrumpChoiceByPosition(s, b.TrickPoints(false), b.TrickPosition(s)); },
       {9}},
      {"DiscardSingleton", [](FourSeatBrain& b, int s, Card) { return b.DiscardSingleton(s, true); }, {11}},
      {"DiscardLowest", [](FourSeatBrain& b, int s, Card) { return b.DiscardLowest(s); }, {21}},
      {"LeadLowBesideAce", [](FourSeatBrain& b, int s, Card) { return b.LeadLowBesideAce(s, true); }, {11}},
      {"PlayLeastLikelyToRun", [](FourSeatBrain& b, int s, Card) { return b.PlayLeastLikelyToRun(s); }, {22}},
      {"LeadLowBesideTen", [](FourSeatBrain& b, int s, Card) { return b.LeadLowBesideTen(s); }, {11}},
      {"PlayLowestOfSuitWithoutAce", [](FourSeatBrain& b, int s, Card) { return b.PlayLowestOfSuitWithoutAce(s); },
       {23}},
      {"PlayLowestOfSuitFromNine", [](FourSeatBrain& b, int s, Card) { return b.PlayLowestOfSuitFromNine(s); }, {24}},
      {"PlayLowestOfSuitFromNineB", [](FourSeatBrain& b, int s, Card) { return b.PlayLowestOfSuitFromNineB(s); }, {24}},
      {"PlayLowestOfSuitFromNineC", [](FourSeatBrain& b, int s, Card) { return b.PlayLowestOfSuitFromNineC(s); }, {24}},
      {"PlayMostPointsOfSuit", [](FourSeatBrain& b, int s, Card) { return b.PlayMostPointsOfSuit(s); }, {58}},
      {"ChooseDiscard", [](FourSeatBrain& b, int s, Card) { return b.ChooseDiscard(s, false); },
       {11, 21, 22, 23, 24}},
      {"DiscardCardValue", [](FourSeatBrain& b, int s, Card) { return b.DiscardCardValue(s, kRankKoenig, true); },
       {25}},
      {"DiscardFullLeastLikelyToRun", [](FourSeatBrain& b, int s, Card) { return b.DiscardFullLeastLikelyToRun(s); },
       {25, 26}},
      {"GiveFullToPartner", [](FourSeatBrain& b, int s, Card) { return b.GiveFullToPartner(s); }, {37, 1, 2}},
      {"LeadHighFromChosenSuitsA", [](FourSeatBrain& b, int s, Card) { return b.LeadHighFromChosenSuitsA(s, true); },
       {12}},
      {"LeadHighFromChosenSuitsB", [](FourSeatBrain& b, int s, Card) { return b.LeadHighFromChosenSuitsB(s, false); },
       {12}},
      {"LeadTacticSequence", [](FourSeatBrain& b, int s, Card) { return b.LeadTacticSequence(s); }, {12, 37, 1, 2}},
      {"LeadOrDiscardFull", [](FourSeatBrain& b, int s, Card) { return b.LeadOrDiscardFull(s); },
       {12, 37, 1, 2, 25, 26}},
      {"RankSuitsByVoids", [](FourSeatBrain& b, int s, Card) { return b.RankSuitsByVoids(s, true); }, {11}},
  };
  return m;
}

// Six games, six trick counts and three card counts give 108 positions with seeds 11 to 118. Card
// counts 0, 1 and 3 put the seat to move on lead, second and last in the trick.
std::vector<Fixture> Positions() {
  std::vector<Fixture> p;
  // The 4 for the Buben solo lies outside the dealt suits, which run from 0 to 3.
  const GameChoice games[] = {{kKaro, kKindNormal}, {kHerz, kKindFarbsolo}, {kPik, kKindReinesFarbsolo},
                              {kKaro, kKindHochzeit}, {4, kKindBubenSolo}, {kKaro, kKindFarbBubenSolo}};
  uint32_t seed = 11;
  // Seeds follow the loop order, 18 to a game, so the second game starts at seed 29. A value
  // inserted into any of the lists shifts the seeds of the positions after it and so changes their
  // deals; new games are best added at the end.
  for (const GameChoice& g : games)
    for (int tricks : {0, 2, 5, 8, 10, 11})
      for (int cards : {0, 1, 3}) p.push_back({seed++, g, tricks, cards});
  return p;
}

// The first 16-bit word of a seat's log is its number of entries.
int LogCount(const FourSeatBrain& b, int seat) { return platform::LoadI16(b.Log(seat), 0); }

}  // namespace

TEST(MoveContract, EveryMovePlaysOneCardWithItsReasonOrChangesNothing) {
  const std::vector<Move> moves = AllMoves();
  const std::vector<Fixture> positions = Positions();
  // Names of the moves that played at least once. A move that always declines would pass the
  // contract without its playing side being tested, so the check after the loops requires a card
  // from a chosen set of moves.
  std::set<std::string> played;
  for (const Fixture& pos : positions) {
    for (const Move& m : moves) {
      // Rebuilt from its seed for every move, because a move that plays changes the brain. Each
      // move thus starts from the same position, whatever the ones before it did.
      Table t(pos);
      ASSERT_FALSE(::testing::Test::HasFatalFailure());
      const int s = t.seat;
      const Snapshot before = Take(t.b);
      // A copy, since the move may change the seat's hand in place.
      const std::array<Card, 12> hand = std::to_array(t.b.seats[s].hand);
      const int logBefore = LogCount(t.b, s);
      const bool result = m.run(t.b, s, t.best);
      SCOPED_TRACE(std::string(m.name) + " seed " + std::to_string(pos.seed));
      // The comparison covers the whole snapshot, so it also catches a move that changes something
      // while trying its options and then declines.
      if (!result) {
        EXPECT_TRUE(before == Take(t.b)) << "state changed without a card";
        continue;
      }
      played.insert(m.name);
      int held = 0, left = 0;
      Card gone = 0;
      for (Card c : hand) held += c != 0;
      for (Card c : t.b.seats[s].hand) left += c != 0;
      EXPECT_EQ(left, held - 1) << "exactly one card leaves the seat";
      // Finds the played card by comparing how often each value occurs before and after, which
      // works even if the move shifts cards between slots. With a card held twice, playing one
      // copy takes its count from 2 to 1. Empty slots are skipped, and gone stays 0 if no count
      // fell by exactly one.
      for (Card c : hand) {
        int before_n = 0, after_n = 0;
        for (Card x : hand) before_n += x == c;
        for (Card x : t.b.seats[s].hand) after_n += x == c;
        if (c && after_n == before_n - 1) gone = c;
      }
      ASSERT_NE(gone, 0);
      EXPECT_EQ(t.b.trickCards[s], gone);
      // An ASSERT, because the entry read next exists only if the log really grew.
      ASSERT_EQ(LogCount(t.b, s), logBefore + 1);
      // Entries are two bytes each, and the old count is the index of the new one: with 5 entries
      // before the move, it starts 10 bytes after kLogEntryOffset.
      const uint8_t* entry = t.b.Log(s) + kLogEntryOffset + 2 * logBefore;
      // The card sits in bits 1 to 6 of the first byte, so bits 0 and 7 have to be stripped: a
      // byte of 40 or 41 both give card 20.
      EXPECT_EQ((entry[0] >> 1) & 63, gone);
      const int reason = entry[1];
      // The play convention may show the Kreuz Dame instead of the Pik Dame.
      const bool convention = reason == 34 && gone == kKreuzDame;
      EXPECT_TRUE(m.reasons.count(reason) || convention) << "reason " << reason;
      // The snapshot stores the four logs one after another, kLogBytes apart, each starting with
      // its count. A move that plays may add an entry only to its own seat's log.
      for (int other = 0; other < 4; ++other)
        if (other != s) { EXPECT_EQ(LogCount(t.b, other), platform::LoadI16(before.logs.data() + other * kLogBytes, 0)); }
    }
  }
  // The fixtures reach the plain moves of every group.
  for (const char* name : {"PlayHighestCard", "PlayTrumpChoiceTrump", "PlayCardIfHeld", "LeadLowWithoutAceOrTen",
                           "PlayLowestPlainCard", "TakeWithHighTrump", "LeadTrumpSuitValue", "TryTakeTrick",
                           "FollowWithTrumpOrWanted", "ChooseDiscard", "DiscardFullLeastLikelyToRun",
                           "PlayMostPointsOfSuit", "TryBasicLeadMoves", "PlayEndgameTrumps"})
    EXPECT_TRUE(played.count(name)) << name << " never played in the fixtures";
}
