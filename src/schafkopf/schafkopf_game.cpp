/*
 * Runs a Schafkopf table around one SchafkopfBrain, which holds hands, tricks and parties, while
 * this class keeps the deck, the bidding, the score list and the statistics. Start creates the
 * brain and NewDeal fills the deck and loads the hands. During the bidding SetReservationAnswer
 * fills answers and ReservationResult moves stateWord on, until ResolveBidding sets gameSettled
 * and hands the game to the brain. Then ComputerMove and PlayHumanCard place cards, EndOfTrick
 * closes each trick and EndGame scores and books the result. Hints and the statistics probe work
 * on a copy of the brain, so the running game stays untouched.
 */
#include "schafkopf/schafkopf_game.h"

#include <cstring>

#include <vector>

#include "brain/brain_image.h"
#include "doppelkopf/doppelkopf_game.h"
#include "four_player/saved_four_player.h"
#include "game/settings_access.h"
#include "platform/core/preferences.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"

namespace schafkopf {

using platform::LoadI16;
using platform::SchafkopfRules;
using platform::StoreI16;
using namespace doppelkopf::score_list;
using namespace brain;

namespace {
// Not an owner: the brain belongs to a SchafkopfGame, whose Start sets this pointer and whose
// destructor clears it.
SchafkopfBrain* gCurrentBrain = nullptr;
// Drops the flag bits so that kinds can be compared as numbers: 0x4001, a Rufspiel with
// kAssessedFlag, becomes 1.
constexpr uint32_t Masked(uint32_t kind) { return kind & kKindMask; }

// Statistics counters of the Schafkopf rules record.
constexpr int kStatGames = 384, kStatGamesWon = 388, kStatSolos = 392, kStatSolosWon = 396, kStatOwnSolos = 400,
              kStatWonKontra = 404, kStatWonRe = 408, kStatTricksSolo = 412, kStatTricksOther = 416,
              kStatPointsSolo = 420, kStatPointsOther = 424, kStatSeries = SchafkopfGame::kStatSeriesByPlace, kStatValueSum = 688,
              kStatProbeTricksSolo = 672, kStatProbeTricksOther = 676, kStatProbePointsSolo = 680,
              kStatProbePointsOther = 684;
}  // namespace

SchafkopfBrain* CurrentSchafkopfBrain() { return gCurrentBrain; }
void SetCurrentSchafkopfBrain(SchafkopfBrain* brain) { gCurrentBrain = brain; }

SchafkopfGame::~SchafkopfGame() {
  // Another game may have made its own brain the current one since, so the pointer is cleared only
  // while it still names the brain that is about to go.
  if (gCurrentBrain == brain_.get()) gCurrentBrain = nullptr;
}

// ---- set-up ----

void SchafkopfGame::Start(game::Settings* settings, uint8_t* schafRules, uint8_t* dokoRules, bool counts) {
  // Both rule records are kept as pointers, not copied, so the buffers must outlive this game;
  // statistics are also written through schafRules_.
  schafRules_ = schafRules;
  dokoRules_ = dokoRules;
  brain_ = std::make_unique<SchafkopfBrain>();
  brain_->InitialiseWithRules(schafRules);
  brain_->AttachRules(dokoRules);
  // Set right after the new brain is in place, because a second Start destroys the brain the
  // pointer named before.
  gCurrentBrain = brain_.get();
  stateWord = kBidStart;
  resultSeat = -1;
  InitGame(settings, counts, 8);
  std::memset(reservedB, 0, sizeof reservedB);
  for (int16_t& a : answers) a = kAnswerPass;
}

// The brain reads rule words through its own pointer, so both must be switched together or bidding
// and play would follow different records.
void SchafkopfGame::SetSchafRules(uint8_t* rules) {
  schafRules_ = rules;
  if (brain_) brain_->SetSchafRules(rules);
}

bool SchafkopfGame::StatisticsCount() const {
  return countsStatistics && settings_ != nullptr && schafRules_ != nullptr &&
         game::SettingI16(*settings_, game::pref::kStatisticsOn) != 0;
}

bool SchafkopfGame::IsStakeGame() { return IsStakeGameUnder(schafRules_ != nullptr, Rules()); }

// Returns false only in a stake game whose capital has dropped below zero; in the other cases play
// may go on. With onTotal the total of seat 0 counts and the seat argument is ignored, otherwise
// the seat's value in the last row. Example: -12 points at a stake of 5 give -60, so 60 is
// subtracted. A missing row or a seat outside 0 to 3 leaves the points at 0 and the capital
// unchanged.
bool SchafkopfGame::SettleStake(int seat, int32_t amount, bool onTotal) {
  if (settings_ == nullptr || game::SettingI16(*settings_, game::pref::kRoomsMode) != 2) return true;
  if (IsStakeGame()) {
    int32_t points = 0;
    if (onTotal) {
      points = Total(0);
    } else if (const uint8_t* row = Row(RowCount() - 1); row != nullptr && seat >= 0 && seat < 4) {
      points = LoadI16(row, kValues + 2 * seat);
    }
    const int32_t value = points * game::SettingI32(*settings_, game::pref::kStakePerPoint);
    if (value < 0) settings_->SubtractCapital(-value);
    else if (value > 0) settings_->AddCapital(value);
    return settings_->Capital() >= 0;
  }
  // Outside stake games the amount is due only when the session is over, or in play modes 2 and 8
  // as soon as resultSeat is set. Even then it is paid only for seat 0 and only if resultSeat is
  // 1.
  if (!doppelkopf::SessionOverFor(scoreList, 2)) {
    const int mode = game::SettingI16(*settings_, game::pref::kPlayMode);
    const bool competition = mode == 2 || mode == 8;
    if (!(competition && resultSeat != -1)) return true;
  }
  if (seat == 0 && resultSeat == 1) settings_->AddCapital(amount);
  return true;
}

// ---- the deal ----

bool SchafkopfGame::NewDeal(bool repeat) {
  if (!brain_) return false;
  // The rule set picks the state the bidding starts in; without a rules record rule set 2 is
  // assumed, as it is in ReservationResult and ResolveBidding.
  switch (schafRules_ ? Rules().RuleSet() : 2) {
    case 0: stateWord = kBidFixedPartners; break;
    case 1: stateWord = Rules().PartnerCardFallback() ? kBidFirstPass : kBidUsaRules; break;
    default: stateWord = kBidFirstPass; break;
  }
  highestBidder = -1;
  std::memset(answers, 0, sizeof answers);
  std::memset(chosen, 0, sizeof chosen);
  waitingForPerson = 0;
  resultSeat = -1;
  record = GameScoreRecord{};
  std::memset(deck, 0, sizeof deck);
  // Lays the cards out in order before they are mixed: each seat owns 12 places and uses the first
  // 8, so seat 1 gets codes 9 to 16 in places 12 to 19.
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < 8; ++k) deck[12 * s + k] = static_cast<uint8_t>(8 * s + k + 1);
  brain_->NewDeal(repeat);
  brain_->sauHolder = sauHolder;
  brain_->supersauHolder = supersauHolder;
  // End rule 8 is a series with a fixed number of games; -1 tells the brain that no such number
  // exists.
  if (schafRules_ && Rules().EndRule() == 8) {
    brain_->agreedGames = Rules().GameCount();
    brain_->gamesPlayed = gamesDealt;
  } else {
    brain_->agreedGames = -1;
  }
  FourPlayerGame::NextDeal(repeat);
  // Must run before LoadHands, which copies the seat kinds into the brain along with the cards and
  // the solo counts.
  PrepareBrain();
  LoadHands(schafRules_ ? Rules().CompulsorySoloCount() : 0, schafRules_ && Rules().CompulsorySoloRule() != 0);
  return true;
}

void SchafkopfGame::Shuffle() {
  // Every hand holds its 8 cards in its first 8 of 12 places; the empty
  // places are skipped, so they stay empty.
  doppelkopf::ShuffleCardPlaces(deck, doppelkopf::kDeckPlaces);
  // PlayHumanCard empties places in deck as cards are played, so the full deal is kept separately
  // here.
  std::memcpy(savedDeck, deck, sizeof deck);
}

void SchafkopfGame::PrepareBrain() {
  if (!brain_) return;
  bool allComputers = true;
  for (uint8_t c : computerSeats) allComputers = allComputers && c != 0;
  // A table of four computer seats keeps the kinds it has; as soon as one person sits there, the
  // defaults of the rules record are applied.
  if (!allComputers && schafRules_)
    for (int i = 0; i < 4; ++i) SetSeatKind(Rules().DefaultSeatKind(i), i);
}

// Copies the deal into the brain and clears what the last deal left there: choices, call records,
// the called card and the all-passed marker. The deck, seat kinds, dealer and solo counts must be
// final before this call.
void SchafkopfGame::LoadHands(int compulsoryCount, bool compulsoryRule) {
  trickClosed = 1;
  brain_->leader = static_cast<int16_t>(SeatAfterDealer());
  for (int s = 0; s < 4; ++s) {
    SeatRecord& r = brain_->seats[s];
    std::memcpy(r.hand, deck + 12 * s, 12);
    r.seatKind = seatKinds[s];
    // Kind 0 means that no game has been chosen yet; ResolveBidding turns a winning choice still
    // at 0 into a Rufspiel.
    r.choice = GameChoice{brain_->RuleTrumpSuit(), 0};
    brain_->AnalyseHand(s, kHandPlaces, brain_->Game());
    brain_->CountRanksBySuit(r);
    brain_->fourSeat.solosPlayed[s] = solosPlayed[s];
    // Set while the seat still owes a compulsory solo: with one required, a seat at 0 solos gets 1
    // and a seat at 1 gets 0.
    r.leadFlag = static_cast<int16_t>(compulsoryRule && solosPlayed[s] < compulsoryCount);
  }
  declaredChoice = GameChoice{0, 0};
  for (SeatCallRecord& c : brain_->callRecords) {
    c.call = CalledCard{};
    c.word = 0;
    std::memset(c.reserved, 0, sizeof c.reserved);
  }
  brain_->called = CalledCard{};
  brain_->allPassedMarker = 0;
  brain_->callRecordCount = 4;
}

// ---- the bidding ----

int SchafkopfGame::AnswerCount(int answer) const {
  int n = 0;
  for (int16_t a : answers) n += a == answer;
  return n;
}

// A seat that has not been asked yet counts as not passed, so the number is meaningful only once
// the seats have answered.
int SchafkopfGame::NotPassedCount() const { return 4 - AnswerCount(kAnswerPass); }

// Names the seat that must play a solo now, or leaves a negative seat and returns false.
// forcedSolo is cleared first in either case, since EndGame and PrepareRedeal later use it to
// decide whether the dealer is moved.
bool SchafkopfGame::CheckCompulsorySolo(int& seat) {
  forcedSolo = 0;
  seat = CompulsorySoloSeatUnder(schafRules_ != nullptr, Rules());
  if (seat < 0) return false;
  brain_->reservation[seat] = 2;
  answers[seat] = kAnswerWantsToPlay;
  // The other three seats pass without being asked; for seat 2 these are 3, 0 and 1.
  for (int k = 1; k < 4; ++k) answers[(seat + k) % 4] = kAnswerPass;
  highestBidder = seat;
  if (IsComputer(seat)) {
    // A computer seat that must play a solo plays its best one, or a
    // Farbsolo in its longest suit; it leads (0x4000).
    SetTrickLeader(SeatAfterDealer());
    brain_->AssessHand(seat);
    // Marks the choice as made, or AskReservation would run ChooseGame and replace the solo just
    // assessed.
    chosen[seat] = 1;
  }
  forcedSolo = 1;
  return true;
}

// Returns the kind word of the seat's game, 0 for none. A computer seat chooses on the first call,
// and in the first pass its answer is entered here too, so asking has side effects on answers and
// highestBidder.
uint32_t SchafkopfGame::AskReservation(int seat) {
  if (seat < 0 || seat > 3) return 0;
  SeatRecord& r = brain_->seats[seat];
  // The chosen flag limits ChooseGame to one run per deal; SeatGameAndCall clears it to force a
  // new choice.
  if (!chosen[seat]) {
    SetTrickLeader(SeatAfterDealer());
    if (IsComputer(seat)) brain_->ChooseGame(seat, false);
    chosen[seat] = 1;
  }
  // A person's reply is derived from the dialogue's answers. 4 and 0x4004 both mask to 4, which is
  // above kRufspiel, so CanOutbid sees a bid that can be something higher although the game has
  // not been named yet.
  if (!IsComputer(seat) && !gameSettled) {
    switch (stateWord) {
      case kBidFirstPass: return answers[seat] == kAnswerWantsToPlay ? 4 : 0;
      case kBidSoloQuestion: return answers[seat] == kAnswerSoloYes ? 4 : 0x4004;
      case kBidAskLocalGame: case kBidAskLocalGameAlone:
        r.choice.trumpSuit = declaredChoice.trumpSuit;
        return answers[seat] == kAnswerNamed ? declaredChoice.kind : 0;
      default: return 0;
    }
  }
  // The kAnswerNotAsked test keeps a later call from overwriting the answer given once.
  if (IsComputer(seat) && answers[seat] == kAnswerNotAsked && stateWord == kBidFirstPass) {
    const uint32_t k = Masked(r.choice.kind);
    int answer = kAnswerPass;
    // A Rufspiel is offered only while nobody has bid. A higher kind is bid over an earlier bidder
    // as well, except where IsPartnerCardSolo holds, which leaves the answer at a pass.
    if (k == kRufspiel) answer = highestBidder < 0 ? kAnswerWantsToPlay : kAnswerPass;
    else if (k > kRufspiel && !brain_->IsPartnerCardSolo(seat)) answer = kAnswerWantsToPlay;
    SetReservationAnswer(seat, answer);
  }
  return r.choice.kind;
}

// Enters an answer and its consequences. Only the first seat that wants to play becomes
// highestBidder; a later one has to go through TakeOverBid.
void SchafkopfGame::SetReservationAnswer(int seat, int answer) {
  if (seat < 0 || seat > 3) return;
  if (answer == kAnswerPaysStock) ++brain_->stockCounter;
  answers[seat] = static_cast<int16_t>(answer);
  if (IsComputer(seat)) chosen[seat] = 1;
  // A pass leaves highestBidder and the seat's reservation entry alone.
  if (answer == kAnswerPass) return;
  if (answer == kAnswerWantsToPlay && highestBidder < 0) highestBidder = seat;
  // Records the bidding state in which the seat spoke; kAnswerSoloYes is left out so that the
  // entry of the earlier state survives.
  if (answer != kAnswerSoloYes) brain_->reservation[seat] = static_cast<int16_t>(stateWord);
  // A final answer ends the contest: the other three seats are set to pass, whatever they said
  // before.
  if (answer == kAnswerFinal)
    for (int s = 0; s < 4; ++s)
      if (s != seat) answers[s] = kAnswerPass;
}

// Moves the bid to another seat and makes the old bidder pass; without an earlier bid it does
// nothing. If the seat already is the bidder, its pass is overwritten at once by the new answer.
void SchafkopfGame::TakeOverBid(int seat) {
  if (highestBidder < 0 || seat < 0 || seat > 3) return;
  answers[highestBidder] = kAnswerPass;
  // Has to be set here, because SetReservationAnswer fills highestBidder only while it is
  // negative.
  highestBidder = seat;
  SetReservationAnswer(seat, kAnswerWantsToPlay);
}

// False when at most one seat is still in. The highest bidder gets true; another seat gets true
// only if the first bidder's game ranks above a Rufspiel. The check asks that bidder through
// AskReservation, which can trigger its choice.
bool SchafkopfGame::CanOutbid(int seat) {
  if (NotPassedCount() <= 1) return false;
  if (seat == highestBidder) return true;
  return Masked(AskReservation(FirstBidder())) > kRufspiel;
}

// Only the last seat in turn, the one before SeatAfterDealer, may do this, and only if nobody has
// bid and its own game kind is still 0.
bool SchafkopfGame::MayStock(int seat) {
  if (highestBidder >= 0 || !schafRules_ || Rules().StockRule() == 0 || seat < 0 || seat > 3) return false;
  return (seat + 1) % 4 == SeatAfterDealer() && Masked(SeatKind(seat)) == 0;
}

// Searches from the trick leader onwards, so with leader 2 the order is 2, 3, 0, 1. If no seat has
// a bid standing, the leader itself is returned and callers still get a seat to work with.
int SchafkopfGame::FirstBidder() {
  const int l = TrickLeader();
  for (int i = 0; i < 4; ++i) {
    const int s = (l + i) % 4;
    const int a = answers[s];
    if (a != kAnswerNotAsked && a != kAnswerPass && a != kAnswerSoloYes && a != kAnswerGivesUp) return s;
  }
  return l;
}

bool SchafkopfGame::HasAnswered(int seat) {
  if (seat < 0 || seat > 3) return false;
  // AskReservation sets chosen for a person in the first pass already, so in the later question
  // states only the answer itself shows whether the person has replied.
  if (!IsComputer(seat)) {
    if (stateWord == kBidSoloQuestion) return answers[seat] == kAnswerFinal || answers[seat] == kAnswerSoloYes;
    if (stateWord == kBidAskLocalGame || stateWord == kBidAskLocalGameAlone)
      return answers[seat] == kAnswerWantsToPlay || answers[seat] == kAnswerGivesUp;
  }
  return chosen[seat] != 0;
}

// Finds the holders of the two partner cards and makes them the declaring side. Two different
// holders need no call; one seat with both either calls a suit or plays alone as kPartnerCardGame.
void SchafkopfGame::UsaRulesStep() {
  const Card p1card = brain_->PartnerCard(0), p2card = brain_->PartnerCard(1);
  int p1 = -1, p2 = -1;
  for (int s = 0; s < 4; ++s) {
    if (p1 < 0 && brain_->SeatHoldsCard(s, p1card)) p1 = s;
    if (p2 < 0 && brain_->SeatHoldsCard(s, p2card)) p2 = s;
  }
  // The computer seats choose their games first, as the holder's choice is replaced by the table
  // game further down.
  for (int i = 1; i <= 4; ++i) AskReservation((dealer + i) % 4);
  const GameChoice table{brain_->RuleTrumpSuit(), kRufspiel};
  brain_->SetGame(table);
  stateWord = kBidFinished;
  if (p1 < 0) return;
  const bool solo = brain_->IsPartnerCardSolo(p1);
  brain_->seats[p1].choice = table;
  // A computer seat with both cards and a solo of its own skips the call; a person always goes
  // through it.
  if (p1 == p2 && (!solo || !IsComputer(p1))) {
    int16_t list[4];
    int16_t fallback = 0;
    if (brain_->CallableSuits(p1, list, &fallback) && Rules().PartnerCardNoCall() == 0) {
      brain_->partyTable[0] = static_cast<int16_t>(p1);
      SetReservationAnswer(p1, kAnswerWantsToPlay);
      declaredChoice = table;
      CalledCard call;
      if (!brain_->ChooseCalledSuit(p1, &call)) {
        // No suit could be chosen: the call record is marked with 2 and the bidding ends without a
        // called card.
        brain_->callRecords[p1].word = 2;
        stateWord = kBidFinished;
      } else {
        brain_->callRecords[p1].call = call;
        // A person still has to name the call in the dialogue, while a computer's call is
        // complete.
        stateWord = IsComputer(p1) ? kBidFinished : kBidNameGame;
      }
    } else {
      declaredChoice = table;
      if (IsComputer(p1)) {
        SetReservationAnswer(p1, kAnswerWantsToPlay);
        brain_->SetGame(GameChoice{table.trumpSuit, kPartnerCardGame});
        brain_->seats[p1].choice = brain_->Game();
        brain_->soloist = p1;
        stateWord = kBidFinished;
      } else {
        stateWord = kBidNameGame;
      }
    }
  }
  // With both cards in one hand only that seat gets the flag and stands against three.
  for (int s = 0; s < 4; ++s) brain_->seats[s].partyFlag = static_cast<int16_t>(s == p1 || s == p2);
}

// Advances the bidding by one step as seen from the given seat. The outcome is the new stateWord;
// the returned number is 0 on every path.
int SchafkopfGame::ReservationResult(int seat) {
  if (seat < 0 || seat > 3) return 0;
  const int rule = schafRules_ ? Rules().RuleSet() : 2;
  const int allPassed = schafRules_ ? Rules().AllPassedRule() : 0;
  switch (stateWord) {
    case kBidStart: stateWord = kBidFirstPass; break;
    case kBidFirstPass:
      if (AnswerCount(kAnswerPass) == 4) {
        // On a server the state stays kBidFirstPass and the decision is not taken here.
        if (IsServerMode()) break;
        if (rule == 1) {
          stateWord = kBidUsaRules;
          return ReservationResult(seat);
        }
        // Only all-passed rule 1 forces a game at this point; for the others the bidding ends and
        // ResolveBidding deals with the four passes.
        if (allPassed != 1) {
          stateWord = kBidFinished;
          break;
        }
        // The first holder of an Eichel Ober (from seat 0) must play a Rufspiel.
        int holder = -1;
        // The deal contains every code from 1 to 32, so this loop finds a holder and the seat
        // index used below is valid.
        for (int s = 0; s < 4 && holder < 0; ++s)
          if (brain_->SeatHoldsCard(s, kEichelOber)) holder = s;
        const GameChoice table{brain_->RuleTrumpSuit(), kRufspiel};
        brain_->SetGame(table);
        brain_->seats[holder].choice = table;
        brain_->partyTable[0] = static_cast<int16_t>(holder);
        // Replaces the holder's pass, so ResolveBidding no longer counts four passes and
        // FirstBidder finds this seat.
        answers[holder] = kAnswerWantsToPlay;
        highestBidder = holder;
        CalledCard call;
        if (brain_->ChooseCalledSuit(holder, &call)) {
          brain_->callRecords[holder].call = call;
          if (!IsComputer(holder)) {
            declaredChoice = table;
            stateWord = kBidNameGame;
            break;
          }
        } else {
          brain_->callRecords[holder].word = 0;
        }
        stateWord = kBidFinished;
      } else if (AnswerCount(kAnswerWantsToPlay) >= 2) {
        // With several bidders the compulsory solo rule asks the solo question first; otherwise a
        // seat that is among the bidders is asked for its game and one that is not goes to
        // kBidSeveral.
        stateWord = schafRules_ && Rules().CompulsorySoloRule() ? kBidSoloQuestion
                    : answers[seat] == kAnswerWantsToPlay     ? kBidAskLocalGame
                                                              : kBidSeveral;
      } else {
        if (forcedSolo || rule == 1) brain_->soloist = FirstBidder();
        stateWord = answers[seat] == kAnswerWantsToPlay ? kBidAskLocalGameAlone : kBidFinished;
      }
      break;
    case kBidSoloQuestion: {
      int first = -1;
      // Looks for the first seat after the dealer that is still in, since an earlier seat has
      // precedence among those that remain.
      for (int i = 0; i < 4 && first < 0; ++i) {
        const int s = (SeatAfterDealer() + i) % 4;
        if (answers[s] != kAnswerPass) first = s;
      }
      const bool anyFinal = AnswerCount(kAnswerFinal) > 0;
      // Seat 0 names its game alone if it comes first and has answered finally. Without any final
      // answer it depends on how many seats are left; a final answer elsewhere finishes the
      // bidding.
      if (first == 0 && answers[0] == kAnswerFinal) stateWord = kBidAskLocalGameAlone;
      else if (!anyFinal && NotPassedCount() > 1) stateWord = answers[seat] != kAnswerPass ? kBidAskLocalGame : kBidSeveral;
      else if (!anyFinal && answers[seat] != kAnswerPass) stateWord = kBidAskLocalGameAlone;
      else stateWord = kBidFinished;
      break;
    }
    case kBidNameGame: case kBidSeveral: case kBidFinished: case kBidFixedPartners: stateWord = kBidFinished; break;
    case kBidAskLocalGame:
      if (rule == 1) brain_->soloist = FirstBidder();
      stateWord = FirstBidder() == 0 && !brain_->IsKindPredicate(declaredChoice.kind) ? kBidNameGame : kBidFinished;
      break;
    case kBidAskLocalGameAlone:
      // A Rufspiel goes on to kBidNameGame, where the call follows; other kinds are complete and
      // finish the bidding.
      stateWord = Masked(declaredChoice.kind) == kRufspiel ? kBidNameGame : kBidFinished;
      break;
    case kBidUsaRules: UsaRulesStep(); break;
    default:
      // A state the dialogue never asks in: the bidding is over.
      stateWord = kBidFinished;
      break;
  }
  return 0;
}

// Settles a contest of at least two bidders: the first computer seat from the leader whose kind
// satisfies IsKindPredicate takes over the bid, and the other seats that want to play pass. If
// there is none, the answers stay as they are.
void SchafkopfGame::ResolveComputerBids() {
  if (AnswerCount(kAnswerWantsToPlay) < 2) return;
  const int l = TrickLeader();
  for (int i = 0; i < 4; ++i) {
    const int s = (l + i) % 4;
    if (answers[s] != kAnswerWantsToPlay || !IsComputer(s)) continue;
    // The assessed flag is only a mark beside the kind and is removed for the test.
    if (brain_->IsKindPredicate(SeatKind(s) & ~kAssessedFlag)) {
      if (s != highestBidder) TakeOverBid(s);
      for (int k = 0; k < 4; ++k)
        if (k != s && answers[k] == kAnswerWantsToPlay) answers[k] = kAnswerPass;
      return;
    }
  }
}

// Fills the party table as declarer, partner, the two others in seat order and -1 at the end, and
// sets the flags to match. Declarer 1 with partner 3 gives 1, 3, 0, 2, -1.
void SchafkopfGame::SetParties(int declarer, int partner) {
  SchafkopfBrain& b = *brain_;
  b.partyTable[0] = static_cast<int16_t>(declarer);
  b.partyTable[1] = static_cast<int16_t>(partner);
  int k = 2;
  for (int s = 0; s < 4; ++s) {
    b.seats[s].partyFlag = static_cast<int16_t>(s == declarer || s == partner);
    // With no separate partner three seats qualify as others; the bound on k keeps the third from
    // running into the end mark at index 4.
    if (s != declarer && s != partner && k < 4) b.partyTable[k++] = static_cast<int16_t>(s);
  }
  b.partyTable[4] = -1;
}

// Turns the answers into the game to be played and starts the play phase. False means that all
// passed and no game takes place; the brain then holds only kAllPassedFlag with trump 255.
bool SchafkopfGame::ResolveBidding() {
  SchafkopfBrain& b = *brain_;
  gameSettled = 1;
  const int rule = schafRules_ ? Rules().RuleSet() : 2;
  const int trump = b.RuleTrumpSuit();
  const int allPassed = schafRules_ ? Rules().AllPassedRule() : 0;
  if (AnswerCount(kAnswerPass) == 4 && rule == 2) {
    b.allPassedMarker = 1;
    if (allPassed == 0) {
      b.SetGame(GameChoice{255, kAllPassedFlag});
      return false;
    }
    // All-passed rules 2 and 3 play on without a declarer: no seat has the party flag and no
    // partner is handed over.
    if (allPassed == 2 || allPassed == 3) {
      b.SetGame(GameChoice{trump, kAllPassedFlag | kRufspiel});
      for (int s = 0; s < 4; ++s) b.seats[s].partyFlag = 0;
      b.BeginPlayPhaseWithPartner(-1, false, false, -1);
      for (int s = 0; s < 4; ++s) SortHand(s);
      return true;
    }
  }
  if (rule == 0) {
    stateWord = kBidAskLocalGameAlone;
    for (int i = 1; i <= 4; ++i) AskReservation((dealer + i) % 4);
    b.SetGame(GameChoice{trump, kRufspiel});
    // With fixed partners the holder of the Eichel Ober and the seat opposite play together:
    // holder 3 has partner 1.
    int s = 0;
    while (s < 4 && !b.SeatHoldsCard(s, kEichelOber)) ++s;
    if (s > 3) s = 0;
    SetParties(s, (s + 2) % 4);
    b.called = CalledCard{};
    b.BeginPlayPhaseWithPartner(-1, false, false, s);
    // Entered again after the play phase has begun, so that the fixed pairs stand whatever that
    // call stored about the parties.
    SetParties(s, (s + 2) % 4);
  } else if (rule == 1) {
    stateWord = kBidAskLocalGameAlone;
    if (Masked(b.Game().kind) == kPartnerCardGame && b.soloist >= 0) {
      b.partyTable[0] = static_cast<int16_t>(b.soloist);
      const int s = b.soloist;
      b.BeginPlayPhaseWithPartner(s, true, !IsComputer(s), -1);
    } else {
      const int s = b.soloist;
      if (s < 0 || s > 3) {
        const int first = b.partyTable[0];
        b.SetGame(GameChoice{trump, kRufspiel});
        if (first >= 0 && first < 4) {
          b.called = b.callRecords[first].call;
          b.BeginPlayPhaseWithPartner(-1, false, false, first);
        } else {
          b.called = CalledCard{};
          b.BeginPlayPhaseWithPartner(-1, false, false, -1);
        }
      } else {
        b.partyTable[0] = static_cast<int16_t>(s);
        b.called = b.callRecords[s].call;
        // The game a person at seat 0 named is in declaredChoice; a computer's game is in its seat
        // record.
        const GameChoice g = s == 0 && !IsComputer(0) ? declaredChoice : b.seats[s].choice;
        b.SetGame(g);
        ++solosPlayed[s];
        b.BeginPlayPhaseWithPartner(s, true, !IsComputer(s), -1);
      }
    }
  } else {
    const int c = FirstBidder();
    b.partyTable[0] = static_cast<int16_t>(c);
    b.called = b.callRecords[c].call;
    GameChoice g = c == 0 && !IsComputer(0) ? declaredChoice : b.seats[c].choice;
    // A winner without a named kind plays a Rufspiel, so the play phase does not start with kind
    // 0.
    if (Masked(g.kind) == 0) g = GameChoice{trump, kRufspiel};
    b.SetGame(g);
    if (b.IsKindPredicate(g.kind)) {
      const uint32_t k = Masked(g.kind);
      // The range takes in the solo kinds from 2 to 4096. kPartnerCardGame (8192) and kSie
      // (0x20000) lie above it and do not count as a solo played.
      if (k >= 2 && k <= 8191) ++solosPlayed[c];
      b.BeginPlayPhaseWithPartner(c, true, !IsComputer(c), -1);
    } else {
      stateWord = kBidAskLocalGameAlone;
      b.BeginPlayPhaseWithPartner(-1, false, false, c);
    }
  }
  for (int s = 0; s < 4; ++s) SortHand(s);
  return true;
}

// Clearing chosen before the call makes a computer seat choose afresh, and clearing it again
// afterwards lets the next AskReservation do the same.
void SchafkopfGame::SeatGameAndCall(int seat, GameChoice& choice, CalledCard& call) {
  if (seat < 0 || seat > 3) return;
  chosen[seat] = 0;
  AskReservation(seat);
  chosen[seat] = 0;
  choice = brain_->seats[seat].choice;
  call = brain_->callRecords[seat].call;
}

bool SchafkopfGame::CallableSuits(int seat, int16_t list[4], int16_t* fallback) {
  if (seat < 0 || seat > 3) return false;
  // The counts in a person's seat record may belong to another trump suit, so the hand is analysed
  // again under the declared game. The brain's own game is put back afterwards; the new analysis
  // stays in the seat record.
  if (!IsComputer(seat) && !(declaredChoice == brain_->seats[seat].choice)) {
    const GameChoice saved = brain_->Game();
    brain_->SetGame(declaredChoice);
    brain_->AnalyseHand(seat, kHandPlaces, declaredChoice);
    brain_->CountRanksBySuit(brain_->seats[seat]);
    brain_->SetGame(saved);
  }
  return brain_->CallableSuits(seat, list, fallback);
}

bool SchafkopfGame::ChooseCall(int seat, CalledCard& call) { return brain_->ChooseCalledSuit(seat, &call); }

void SchafkopfGame::SetSeatCall(int seat, const CalledCard& call) {
  if (seat < 0 || seat > 3) return;
  TakeOverBid(seat);
  brain_->callRecords[seat].call = call;
}

// ---- trick play ----

bool SchafkopfGame::IsGameOver() {
  const SchafkopfBrain& b = *brain_;
  const uint32_t kind = b.Game().kind;
  if (gameSettled && !(kind & kAllPassedFlag)) {
    if (Masked(kind) == kBetteln && b.ValidSeat(b.soloist) && b.tricksWon[b.soloist] > 0) return true;
    if ((kind & kToutFlag) || Masked(kind) == kSie) {
      for (int s = 0; s < 4; ++s)
        if (b.seats[s].partyFlag == 0 && b.tricksWon[s] > 0) return true;
    }
  }
  return TrickNumber() > b.HandCapacity();
}

// Goes round the table again as long as somebody announced, since one doubling can open the next
// to the other side. The result tells whether any seat was asked, because asking changes
// decidingSeat.
bool SchafkopfGame::AskComputerAnnouncements() {
  bool asked = false;
  for (bool any = true; any;) {
    any = false;
    for (int i = 0; i < 4; ++i) {
      const int s = (TrickLeader() + i) % 4;
      if (!IsComputer(s) || !brain_->MayDoubleNow(s)) continue;
      asked = true;
      const int before = brain_->announcementCount;
      brain_->decidingSeat = static_cast<int16_t>(s);
      bool wait = false;
      // Only an entry that really made the table longer counts, so a decision without effect
      // cannot keep the loop running.
      if (brain_->DecideAnnouncement(s, &wait) && brain_->announcementCount > before) any = true;
    }
  }
  return asked;
}

bool SchafkopfGame::ComputerMove(int seat) {
  if (seat < 0 || seat > 3) return false;
  brain_->BeginTurn(seat);
  // A question moves the deciding seat and the hand ratings: the seat's turn
  // begins again after one (without one it would only repeat itself).
  if (AskComputerAnnouncements()) brain_->BeginTurn(seat);
  const int32_t soloistBefore = brain_->soloist;
  const bool played = brain_->ComputerMove(seat);
  // A card can turn the game into a solo when a party question is settled; the change from no
  // soloist to one is counted here once.
  if (soloistBefore == -1 && brain_->soloist >= 0 && brain_->soloist < 4) ++solosPlayed[brain_->soloist];
  waitingForPerson = 0;
  return played;
}

// Answers with a PlayRuleCode, so the caller can tell the person why a card was refused. Nothing
// is played unless the result is kPlayAllowed.
int SchafkopfGame::PlayHumanCard(int card, int seat) {
  if (seat < 0 || seat > 3 || card <= 0 || card > 32) return kPlayRefused;
  brain_->decidingSeat = static_cast<int16_t>(seat);
  const int code = brain_->MayPlayRuleCode(seat, static_cast<Card>(card));
  if (code != kPlayAllowed) return code;
  const int32_t soloistBefore = brain_->soloist;
  // A dry-run mark left from the computer player's trials must be gone, as this card is meant for
  // the table.
  brain_->dryRunFlag = 0;
  if (!brain_->PlayCardCode(seat, static_cast<Card>(card), kPersonReason)) return kPlayRefused;
  if (soloistBefore == -1 && brain_->soloist >= 0 && brain_->soloist < 4) ++solosPlayed[brain_->soloist];
  for (int i = 0; i < 12; ++i)
    if (deck[12 * seat + i] == card) {
      // Empties the card's place in the deck to match the hand; savedDeck still has the full deal.
      deck[12 * seat + i] = 0;
      break;
    }
  return kPlayAllowed;
}

// Copies the brain by writing its stored images and reading them into a new one, with both rule
// records attached first.
std::unique_ptr<SchafkopfBrain> SchafkopfGame::CopyBrain() const {
  auto copy = std::make_unique<SchafkopfBrain>();
  copy->InitialiseWithRules(schafRules_);
  copy->AttachRules(dokoRules_);
  std::vector<uint8_t> image(brain::kCoreImageSize), logs(brain::kLogsImageSize), state(kPlayStateBytes);
  brain::WriteCoreImage(*brain_, image.data());
  brain::WriteLogs(*brain_, logs.data());
  brain_->WritePlayState(state.data());
  brain::ReadCoreImage(*copy, image.data());
  brain::ReadLogs(*copy, logs.data());
  copy->ReadPlayState(state.data());
  // The images do not carry these members in full: the play state has a single rating, and the
  // series counters are working state.
  std::memcpy(copy->ratings, brain_->ratings, sizeof copy->ratings);
  copy->agreedGames = brain_->agreedGames;
  copy->gamesPlayed = brain_->gamesPlayed;
  return copy;
}

// Returns the code of the card the computer player would play for seat 0, or 0 if it is not that
// seat's turn or no card was found.
int SchafkopfGame::SuggestCard() {
  if (!brain_ || !gameSettled || IsGameOver() || !LocalSeatToPlay()) return 0;
  const uint32_t randomState = platform::RandomState();
  std::unique_ptr<SchafkopfBrain> copy = CopyBrain();
  copy->BeginTurn(0);
  const int card = copy->ComputerMove(0) ? copy->trickCards[0] : 0;
  // The copy may draw random numbers; restoring the state keeps a hint from changing how the game
  // continues.
  platform::SeedRandom(randomState);
  return card;
}

bool SchafkopfGame::SuggestGame(GameChoice& choice, CalledCard& call) {
  choice = GameChoice{};
  call = CalledCard{};
  if (!brain_ || gameSettled) return false;
  // The computer player's choice for the local player's hand, made on a
  // copy: the person's own seat record, ratings and call stay as they are.
  const uint32_t randomState = platform::RandomState();
  std::unique_ptr<SchafkopfBrain> copy = CopyBrain();
  copy->ChooseGame(0, false);
  choice = copy->seats[0].choice;
  call = copy->callRecords[0].call;
  platform::SeedRandom(randomState);
  return true;
}

bool SchafkopfGame::Announce(int kind) {
  if (!brain_->AnnouncementPossibleNow(0, kind)) return false;
  return brain_->MakeAnnouncement(0, kind);
}

void SchafkopfGame::EndOfTrick(bool& partiesChanged) {
  FourPlayerGame::EndOfTrick(partiesChanged);
  // Read before CloseTrick, because afterwards leader is the winner of the trick just closed.
  lastTrickLeader = brain_->leader;
  bool changed = false;
  brain_->CloseTrick(&changed);
  partiesChanged = changed;
  // Covers a game that became a solo while the trick was being closed, which ComputerMove and
  // PlayHumanCard cannot see.
  if (changed && brain_->soloist >= 0 && brain_->soloist < 4) ++solosPlayed[brain_->soloist];
  lastTrickWinner = brain_->leader;
  if (StatisticsCount() && lastTrickWinner == 0) CountWonTrick();
}

// Moves on by one seat and returns true when the turn is back at the leader, which means that the
// trick is full. While a person is awaited the seat does not advance.
bool SchafkopfGame::ContinueTrickStep() {
  if (IsServerMode()) return true;
  if (!waitingForPerson) brain_->decidingSeat = static_cast<int16_t>((brain_->decidingSeat + 1) % 4);
  const int seat = brain_->decidingSeat;
  if (seat == brain_->leader) return true;
  if (ComputerPlays(seat)) TakePlayedCard(seat);
  return false;
}

void SchafkopfGame::GiveUp(int seat) {
  // One past the hand capacity, 9, is what IsGameOver takes as the end.
  brain_->trickNumber = static_cast<int16_t>(brain_->HandCapacity() + 1);
  gaveUp = 1;
  AbandonGame(seat);
}

// Gives the points still out, 120 less those taken, to the first seat of the other side, together
// with one trick. With 45 points taken so far that seat gets 75.
bool SchafkopfGame::AbandonGame(int seat) {
  if (seat < 0 || seat > 3) return false;
  SchafkopfBrain& b = *brain_;
  int rest = 120;
  for (int16_t p : b.pointsTaken) rest -= p;
  const bool own = b.seats[seat].partyFlag != 0;
  for (int s = 0; s < 4; ++s) {
    if ((b.seats[s].partyFlag != 0) == own) continue;
    ++b.tricksWon[s];
    b.pointsTaken[s] = static_cast<int16_t>(b.pointsTaken[s] + rest);
    break;
  }
  b.UpdatePartyKnowledge(seat);
  return true;
}

// ---- the end of the game ----

void SchafkopfGame::EndGame() {
  SchafkopfBrain& b = *brain_;
  b.ScoreGame(&record);
  const bool solo = IsSolo();
  if (bockGames > 0) {
    record.total = static_cast<int16_t>(record.total * 2);
    // The line also carries the doubling into BookGameResult, which adds up an all-passed game
    // from its lines and does not read total there.
    b.AddScoreLine(&record, kLineBock, 0);
  }
  // Must come before bockGames is counted down, because FillScoreRow marks the row as a bock game
  // from that counter.
  AppendScoreRow(record);
  // An extra payment: spare[0] says that there is one, spare[1] is the seat or -1 for all four,
  // spare[2] the amount. UndoLastGame takes it back from the stored row.
  if (record.spare[0] != 0) {
    for (int s = 0; s < 4; ++s)
      if (record.spare[1] == -1 || record.spare[1] == s) AddTotal(s, record.spare[2]);
  }
  if (bockGames > 0) --bockGames;
  // The triggers are bits: 2 a Schwarz line, 4 a lost solo, 8 a Kontra won by the side without the
  // party flag, 0x10 both Kontra and Re. A value of 0x12 thus reacts to Schwarz or to a doubled
  // Kontra.
  const uint32_t triggers = schafRules_ ? Rules().BockTriggers() : 0;
  if (triggers != 0 && !(b.Game().kind & kAllPassedFlag)) {
    bool start = false;
    for (int i = 0; i < record.lineCount && i < doppelkopf::kMaxScoreLines; ++i)
      start = start || ((triggers & 2) && record.lines[i][0] == kLineSchwarz);
    const bool soloistLost = b.soloist >= 0 && record.winners[0] != b.soloist;
    if ((triggers & 4) && solo && soloistLost) start = true;
    const bool kontra = b.HighestPartyAnnouncement(false) != -1;
    const bool re = b.HighestPartyAnnouncement(true) != -1;
    const bool firstWinnerRe = record.winners[0] >= 0 && b.seats[record.winners[0]].partyFlag != 0;
    if ((triggers & 8) && kontra && !firstWinnerRe) start = true;
    if ((triggers & 0x10) && kontra && re) start = true;
    // Sets the counter anew and does not add to what is left. It follows the countdown above, so
    // the game just played is not charged to the new series.
    if (start) bockGames = Rules().BockGames();
  }
  if (StatisticsCount()) {
    auto add = [&](int offset, int32_t d) { Rules().SetI32(offset, platform::SaturatingAdd(Rules().I32(offset), d)); };
    add(kStatGames, 1);
    const uint8_t* row = Row(RowCount() - 1);
    if (row) add(kStatValueSum, LoadI16(row, kValues));
    const bool ownSolo = solo && b.soloist == 0;
    if (solo) add(kStatSolos, 1);
    if (ownSolo) add(kStatOwnSolos, 1);
    if (record.winners[0] == 0 || record.winners[1] == 0 || record.winners[2] == 0) {
      add(b.seats[0].partyFlag ? kStatWonRe : kStatWonKontra, 1);
      add(kStatGamesWon, 1);
      if (ownSolo) add(kStatSolosWon, 1);
    }
  }
  // After a solo whose soloist leads, the dealer steps back one seat, from 0 to 3, to offset the
  // usual advance. A forced solo leaves the dealer alone.
  const bool soloistLeads = schafRules_ && Rules().SoloistLeads() != 0;
  if (!forcedSolo && solo && !(b.Game().kind & kAllPassedFlag) && ((b.Game().kind & kAssessedFlag) || soloistLeads))
    dealer = static_cast<int16_t>((dealer + 3) % 4);
}

void SchafkopfGame::AppendScoreRow(GameScoreRecord& r) {
  uint8_t row[kRowBytes] = {};
  FillScoreRow(row, r);
  // The row has to be in the list before BookGameResult, which writes the four seat values into
  // the last row.
  if (appendRows) AppendRow(row);
  BookGameResult(r);
}

// Fills everything except the seat values, which stay 0 until BookGameResult. Entry counts are
// limited to the room in the row and the limited number is what gets stored.
void SchafkopfGame::FillScoreRow(uint8_t* row, GameScoreRecord& r) {
  const SchafkopfBrain& b = *brain_;
  std::memset(row, 0, kRowBytes);
  for (int s = 0; s < 4; ++s) {
    row[kSeatKinds + s] = static_cast<uint8_t>(b.seats[s].seatKind);
    StoreI16(row, kSeatPoints + 2 * s, b.pointsTaken[s]);
  }
  StoreI16(row, kDealer, dealer);
  for (int i = 0; i < 3; ++i) StoreI16(row, kWinners + 2 * i, r.winners[i]);
  const int specials = b.specialCount < 14 ? b.specialCount : 14;
  StoreI16(row, kSpecialCount, static_cast<int16_t>(specials));
  for (int i = 0; i < specials; ++i) {
    StoreI16(row, kSpecials + 4 * i, b.specialEntries[i][0]);
    StoreI16(row, kSpecials + 4 * i + 2, b.specialEntries[i][1]);
  }
  platform::StoreI32(row, kTrump, b.Game().trumpSuit);
  platform::StoreU32(row, kKind, b.Game().kind);
  StoreI16(row, kBock, bockGames > 0 ? 1 : 0);
  StoreI16(row, kClearWinner, r.clearWinner);
  StoreI16(row, kPoints, r.points);
  const int lines = r.lineCount < doppelkopf::kMaxScoreLines ? r.lineCount : doppelkopf::kMaxScoreLines;
  StoreI16(row, kLineCount, static_cast<int16_t>(lines));
  for (int i = 0; i < lines; ++i) {
    StoreI16(row, kLines + 4 * i, r.lines[i][0]);
    StoreI16(row, kLines + 4 * i + 2, r.lines[i][1]);
  }
  for (int i = 0; i < 3; ++i) StoreI16(row, kSummary + 2 * i, r.spare[i]);
}

// Distributes the result over the four seats, into the last row if rows are kept and into the
// totals. An all-passed game under rule 2 or 3 is booked line by line, other games from total.
void SchafkopfGame::BookGameResult(GameScoreRecord& r) {
  if (scoreList.size() < static_cast<size_t>(kHeadBytes)) ResetScoreList();
  SchafkopfBrain& b = *brain_;
  uint8_t* row = appendRows ? MutableRow(RowCount() - 1) : nullptr;
  const int rule = schafRules_ ? Rules().AllPassedRule() : 0;
  if ((b.Game().kind & kAllPassedFlag) && (rule == 2 || rule == 3)) {
    int values[4] = {};
    bool bock = false;
    const int first = r.winners[0];
    for (int i = 0; i < r.lineCount && i < doppelkopf::kMaxScoreLines; ++i) {
      const int kind = r.lines[i][0];
      const int v = r.lines[i][1];
      if (kind == kLineBock) {
        bock = true;
        continue;
      }
      // Stock lines carry the seat in their upper bits; the low byte finds them all, as 1033 for
      // seat 2 and 521 both leave 9.
      if ((kind & 0xff) == kLineStock || first < 0 || first > 3) continue;
      if (kind == kLineJungfrau) {
        values[first] += v;
        // Each Jungfrau line credits the first winner, but the other winners are charged only at
        // the first line of a run. Two lines of 10 with winners 0, 1, 2 give 20, -10, -10.
        if (i == 0 || r.lines[i - 1][0] != kLineJungfrau)
          for (int k = 1; k < 3; ++k)
            if (r.winners[k] >= 0 && r.winners[k] < 4) values[r.winners[k]] -= v;
        continue;
      }
      // A line of 10 with a clear winner gives that seat 30 and the others -10 each. Without one,
      // a line of 30 gives the first winner 30 and the others -10; a negative value turns the
      // signs round.
      for (int s = 0; s < 4; ++s) {
        if (r.clearWinner) values[s] += s == first ? 3 * v : -v;
        else values[s] += s == first ? v : -(v / 3);
      }
    }
    for (int s = 0; s < 4; ++s) {
      const int v = bock ? 2 * values[s] : values[s];
      if (row) StoreI16(row, kValues + 2 * s, static_cast<int16_t>(v));
      AddTotal(s, v);
    }
    return;
  }
  const int v = r.total;
  // A Rufspiel without a partner (a forced game that found no As to call)
  // is booked like a solo, so that the row still sums to zero.
  int playing = 0, lone = -1;
  // lone ends up as the last flagged seat and is used only if it was the only one.
  for (int s = 0; s < 4; ++s)
    if (b.seats[s].partyFlag != 0) ++playing, lone = s;
  const bool alone = !IsSolo() && playing == 1;
  const bool triple = IsSolo() || alone;
  const int single = alone ? lone : b.soloist;
  const bool soloistWon = r.winners[0] == single;
  BookWinnerValues(row, r.winners, v, triple, soloistWon);
}

// Reverses the booking of the last row: seat values, won and lost counts, and the extra payment.
void SchafkopfGame::UndoLastGame() {
  const uint8_t* row = Row(RowCount() - 1);
  if (!row) return;
  const uint32_t kind = platform::LoadU32(row, kKind);
  const int rule = schafRules_ ? Rules().AllPassedRule() : 0;
  // Such games were booked without won and lost counts, so these must not be reduced. The test has
  // to match the one in BookGameResult.
  const bool linesBooked = (kind & kAllPassedFlag) && (rule == 2 || rule == 3);
  bool isWinner[4];
  RowWinners(row, isWinner);
  for (int s = 0; s < 4; ++s) {
    AddTotal(s, -LoadI16(row, kValues + 2 * s));
    if (linesBooked) continue;
    if (isWinner[s]) AddWon(s, -1);
    else AddLost(s, -1);
  }
  if (LoadI16(row, kSummary) != 0) {
    const int seat = LoadI16(row, kSummary + 2);
    const int amount = LoadI16(row, kSummary + 4);
    for (int s = 0; s < 4; ++s)
      if (seat == -1 || seat == s) AddTotal(s, -amount);
  }
  // Comes last, since row points into the list that is shortened here.
  RemoveLastScoreRow();
}

// Takes back what the abandoned deal changed: the solo counted for its soloist and, if the game
// had been completed, the dealer step made in EndGame.
void SchafkopfGame::PrepareRedeal(int, bool completed) {
  const SchafkopfBrain& b = *brain_;
  const uint32_t kind = b.Game().kind;
  if (IsSolo() && !(kind & kAllPassedFlag) && b.soloist >= 0 && b.soloist < 4 && solosPlayed[b.soloist] > 0)
    --solosPlayed[b.soloist];
  const bool soloistLeads = schafRules_ && Rules().SoloistLeads() != 0;
  if (!forcedSolo && completed && IsSolo() && ((kind & kAssessedFlag) || soloistLeads)) NextDealer();
}

bool SchafkopfGame::TargetReached() { return TargetReachedUnder(schafRules_ != nullptr, Rules()); }

bool SchafkopfGame::TimeLimitReached(bool& compulsoryFollow) {
  return TimeLimitReachedUnder(schafRules_ != nullptr, Rules(), compulsoryFollow);
}

bool SchafkopfGame::HasPlayedCompulsorySolo(int seat) {
  return CompulsorySolosPlayedUnder(schafRules_ != nullptr, Rules(), seat);
}

void SchafkopfGame::ResetStatistics() {
  if (schafRules_) Rules().ClearStatistics();
}

void SchafkopfGame::CountWonTrick() {
  CountWonTrickInto(Rules(), kStatTricksSolo, kStatTricksOther, kStatPointsSolo, kStatPointsOther);
}

void SchafkopfGame::RecordTrickStatistics() {
  if (!brain_ || !StatisticsCount() || !gameSettled || IsGameOver()) return;
  // The probe: the four cards of the coming trick as the computer players
  // would play them for every seat, on a copy of the brain, so that the
  // game itself (hands, tricks, parties, doublings, the random sequence)
  // stays exactly as it was.
  const uint32_t randomState = platform::RandomState();
  std::unique_ptr<SchafkopfBrain> copy = CopyBrain();
  // The cards of the last trick may still lie there, and the probe has to start from an empty
  // table.
  std::memset(copy->trickCards, 0, sizeof copy->trickCards);
  copy->logSwitch = 0;
  const int leader = copy->leader;
  bool complete = true;
  for (int i = 0; i < 4 && complete; ++i) {
    const int seat = (leader + i) % 4;
    copy->BeginTurn(seat);
    complete = copy->ComputerMove(seat) && copy->trickCards[seat] != 0;
  }
  // The winner is judged from the last seat to play, the one before the leader: with leader 2 that
  // is seat 1. An incomplete trick is not counted.
  if (complete) CountTrickForStatistics(copy->CurrentTrickWinner(copy->PreviousSeat(leader)), copy->TrickPoints(true));
  platform::SeedRandom(randomState);
}

// Only tricks that fall to seat 0 are counted, separately for games in which it is the soloist.
void SchafkopfGame::CountTrickForStatistics(int seat, int points) {
  if (seat != 0 || !schafRules_ || !brain_) return;
  const bool soloSeat = brain_->soloist == 0;
  auto add = [&](int offset, int32_t d) { Rules().SetI32(offset, platform::SaturatingAdd(Rules().I32(offset), d)); };
  add(soloSeat ? kStatProbeTricksSolo : kStatProbeTricksOther, 1);
  add(soloSeat ? kStatProbePointsSolo : kStatProbePointsOther, points);
}

void SchafkopfGame::CountSchafkopfStatistic(int place, int group) {
  if (!StatisticsCount()) return;
  CountSeriesPlace(settings_, schafRules_, place, group);
}

void SchafkopfGame::CountSeriesPlace(const game::Settings* settings, uint8_t* schafkopfRules, int place, int group) {
  if (settings == nullptr || schafkopfRules == nullptr || game::SettingI16(*settings, game::pref::kStatisticsOn) == 0) {
    return;
  }
  const platform::SchafkopfRules rules(schafkopfRules);
  // Each group has 20 bytes: a series counter and four place counters. Group 8 with place 2 raises
  // the values at 20 and at 32 from kStatSeries; a place outside 0 to 3 raises only the series
  // counter.
  const int base = kStatSeries + 20 * (group == 1 ? 0 : group == 8 ? 1 : 2);
  rules.SetI32(base, platform::SaturatingAdd(rules.I32(base), 1));
  if (place >= 0 && place < 4) rules.SetI32(base + 4 + 4 * place, platform::SaturatingAdd(rules.I32(base + 4 + 4 * place), 1));
}

// ---- for the information windows and the manual deal ----

void SchafkopfGame::PlayedCardTable(int16_t trick[33], int16_t seat[33]) const {
  for (int c = 0; c <= 32; ++c) trick[c] = 0, seat[c] = -1;
  const SchafkopfBrain& b = *brain_;
  // Bounded by the capacity too, because the trick number is 9 once the game has ended.
  for (int t = 0; t < b.HandCapacity() && t < b.trickNumber; ++t)
    for (int s = 0; s < 4; ++s) {
      const int c = b.history[t].cards[s];
      if (c >= 1 && c <= 32) trick[c] = static_cast<int16_t>(t + 1), seat[c] = static_cast<int16_t>(s);
    }
}

// Accepts a deal laid out by hand only if each seat has 8 cards followed by 4 empty places. As 32
// codes between 1 and 32 without a repeat are required, the deck is then complete. Nothing is
// changed on refusal.
bool SchafkopfGame::TakeLaidOutDeck(const uint8_t places[doppelkopf::kDeckPlaces], int firstLeader) {
  if (firstLeader < 0 || firstLeader > 3) return false;
  bool seen[33] = {};
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < 12; ++i) {
      const uint8_t c = places[12 * s + i];
      if (i >= 8) {
        if (c != 0) return false;
        continue;
      }
      if (c < 1 || c > 32 || seen[c]) return false;
      seen[c] = true;
    }
  std::memcpy(savedDeck, places, sizeof savedDeck);
  // The dealer sits one seat before the first leader: leader 0 means dealer 3.
  dealer = static_cast<int16_t>((firstLeader + 3) % 4);
  return true;
}

// ---- stored blocks ----

void SchafkopfGame::WriteBlockB(uint8_t* out) const {
  // Clears the whole block first, so bytes that no field covers are stored as zero.
  std::memset(out, 0, kBlockBBytes);
  doppelkopf::WriteBlockBHead(out, stateWord, record, answers);
  for (int i = 0; i < 27; ++i) StoreI16(out, 110 + 2 * i, reservedB[i]);
}

void SchafkopfGame::ReadBlockB(const uint8_t* in) {
  doppelkopf::ReadBlockBHead(in, stateWord, record, answers);
  for (int i = 0; i < 27; ++i) reservedB[i] = LoadI16(in, 110 + 2 * i);
}

// Three words of 4 bytes: highest bidder, trump suit and kind of the declared game. ReadBlockS has
// to use the same offsets.
void SchafkopfGame::WriteBlockS(uint8_t* out) const {
  platform::StoreI32(out, 0, highestBidder);
  platform::StoreI32(out, 4, declaredChoice.trumpSuit);
  platform::StoreU32(out, 8, declaredChoice.kind);
}

void SchafkopfGame::ReadBlockS(const uint8_t* in) {
  highestBidder = platform::LoadI32(in, 0);
  declaredChoice.trumpSuit = platform::LoadI32(in, 4);
  declaredChoice.kind = platform::LoadU32(in, 8);
}

void SchafkopfGame::AfterRestore() {
  // The blocks written here do not contain chosen, so it is rebuilt: a settled game counts every
  // seat as having chosen, an open bidding only those that have answered.
  for (int s = 0; s < 4; ++s) chosen[s] = gameSettled || answers[s] != kAnswerNotAsked;
  brain_->SetSchafRules(schafRules_);
}

}  // namespace schafkopf
