/*
 * Carries a four-seat Doppelkopf deal from the pack through reservations and tricks to the booked
 * score, leaving rule questions and card choice to the brain it owns. NewDeal fills deck and
 * LoadHands copies it into the brain's seats, so hands exist on both sides and a change to one
 * must be carried over to the other. ReservationResult moves stateWord through the dialogue until
 * ResolveReservations fixes the game and the parties. PlayHumanCard and ComputerMove then play the
 * cards, EndOfTrick closes each trick, and EndGame scores the deal, books it and prepares Bock
 * games and the dealer. The no-seat value is -1, because 0 is the local player's seat.
 */
#include "doppelkopf/doppelkopf_game.h"

#include <algorithm>

#include <cstring>

#include "brain/brain_image.h"
#include "brain/brain_types.h"
#include "four_player/saved_four_player.h"
#include "game/settings_access.h"
#include "platform/core/byte_record.h"

namespace doppelkopf {

using platform::DoppelkopfRules;
using platform::LoadI16;
using platform::StoreI16;
using namespace score_list;
using namespace brain;

namespace {
// Not an owner: it points at the brain held by the game that last made one, or at whatever
// SetCurrentDoppelkopfBrain was given.
DoppelkopfRulesBrain* gCurrentBrain = nullptr;

// Compares the whole word, so a flag bit at or above kKindHochzeit makes it false. Mask with
// kGameKindBits first where such a flag may be set.
constexpr bool IsLustSoloKind(uint32_t k) { return k > 1 && k < kKindHochzeit; }

// What a computer seat weighs beside its hand when it chooses its
// reservation: how far the series has come and the answers given so far.
void HandOverReservationState(DoppelkopfRulesBrain& brain, const DoppelkopfGame& game) {
  // The null test has to come before Rules() is read. Under any end rule other than 8 the brain
  // gets -1 instead of a number of games.
  const bool gameLimit = game.RulesBytes() != nullptr && game.Rules().EndRule() == 8;
  brain.gamesInRound = static_cast<int16_t>(gameLimit ? game.Rules().GameCount() : -1);
  // One less than gamesDealt and never below 0: a gamesDealt of 3 gives 2, while 0 stays 0.
  brain.gamesPlayed = static_cast<int16_t>(game.gamesDealt > 0 ? game.gamesDealt - 1 : 0);
  for (int s = 0; s < 4; ++s) brain.reservationAnswers[s] = game.answers[s];
}
}  // namespace

DoppelkopfRulesBrain* CurrentDoppelkopfBrain() { return gCurrentBrain; }
void SetCurrentDoppelkopfBrain(DoppelkopfRulesBrain* brain) { gCurrentBrain = brain; }

DoppelkopfGame::~DoppelkopfGame() {
  // The program-wide slot must not keep pointing at a brain that is gone.
  if (gCurrentBrain == brain_.get()) gCurrentBrain = nullptr;
  // Comes after the comparison, because reset() leaves get() null and the slot could no longer be
  // matched with this brain.
  brain_.reset();
}

// The rules block is kept as a pointer and shared with the brain, so the caller must keep it alive
// as long as the game. Without makeBrain, brain_ stays as it was, possibly null. NewDeal then
// returns false, but methods such as AskReservation use the brain unchecked and need one.
void DoppelkopfGame::Start(game::Settings* settings, uint8_t* rules, bool counts, bool makeBrain) {
  rules_ = rules;
  if (makeBrain) {
    brain_ = std::make_unique<DoppelkopfBrain>();
    brain_->Initialise();
    brain_->AttachRules(rules);
    gCurrentBrain = brain_.get();
  }
  stateWord = kStateStart;
  resultSeat = -1;
  InitGame(settings, counts, 12);
  std::memset(reservedB, 0, sizeof reservedB);
}

void DoppelkopfGame::ApplyRules() {
  if (!brain_) return;
  brain_->AttachRules(rules_);
  PrepareBrain();
}

// The order of the tests matters: settings_ is dereferenced only once it is known not to be null.
bool DoppelkopfGame::StatisticsCount() const {
  return countsStatistics && settings_ != nullptr && game::SettingI16(*settings_, game::pref::kStatisticsOn) != 0;
}

bool DoppelkopfGame::IsSolo() const { return brain_ && brain_->IsSoloGame(); }

// The mask folds a number onto a seat instead of refusing it: 5 reads seat 1 and -1 reads seat 3.
uint32_t DoppelkopfGame::SeatKindBits(int seat) const { return brain_->seats[seat & 3].choice.kind; }

// Rules() is evaluated even when no rules are set, so the first argument tells the shared helper
// whether there are any.
bool DoppelkopfGame::IsStakeGame() { return IsStakeGameUnder(rules_ != nullptr, Rules()); }

// Returns false without a brain and changes nothing. The pack is laid out before the base class's
// NextDeal, and LoadHands reads deck only after it, so these steps must keep their order.
bool DoppelkopfGame::NewDeal(bool repeat) {
  if (!brain_) return false;
  resultSeat = -1;
  stateWord = kStateAskReservation;
  waitingForPerson = 0;
  record = GameScoreRecord{};
  std::memset(answers, 0, sizeof answers);
  std::memset(chosen, 0, sizeof chosen);
  sauHolder = supersauHolder = -1;
  const bool withoutNines = rules_ && Rules().I16(DoppelkopfRules::kWithoutNines) != 0;
  // Card codes run in blocks of eight for each suit. Suit 1 gives 11 to 16 with nines; without
  // them it gives 12 to 16 and a 0 in the sixth place, so one copy of the pack fills 24 places
  // either way.
  for (int s = 0; s < 4; ++s) {
    for (int k = 0; k < 6; ++k) {
      if (withoutNines) deck[6 * s + k] = k < 5 ? static_cast<uint8_t>(8 * s + 4 + k) : 0;
      else deck[6 * s + k] = static_cast<uint8_t>(8 * s + 3 + k);
    }
  }
  // Each card exists twice, so the second half of the 48 places repeats the first.
  std::memcpy(deck + 24, deck, 24);
  brain_->NewDeal(repeat);
  brain_->sauHolder = sauHolder;
  brain_->supersauHolder = supersauHolder;
  brain_->reSeats[0] = brain_->reSeats[1] = -1;
  brain_->hochzeitSeat = -1;
  brain_->povertyExchanged = false;
  FourPlayerGame::NextDeal(repeat);
  PrepareBrain();
  LoadHands(rules_ ? Rules().CompulsorySoloCount() : 0, rules_ && Rules().CompulsorySoloRule() != 0);
  return true;
}

// With at least one person at the table the seat kinds go back to the defaults in the rules. A
// table of computers only, or one without rules, keeps the kinds already set.
void DoppelkopfGame::PrepareBrain() {
  if (!brain_) return;
  bool allComputers = true;
  for (uint8_t c : computerSeats) allComputers = allComputers && c != 0;
  if (!allComputers && rules_)
    for (int i = 0; i < 4; ++i) SetSeatKind(Rules().DefaultSeatKind(i), i);
  brain_->sauHolder = sauHolder;
  brain_->supersauHolder = supersauHolder;
  SyncComputerFlags();
}

// Hands the dealt cards to the brain and has each hand rated. The cards must be copied before
// AnalyseHand and CountRanksBySuit work on them, and the old choice is cleared so that nothing of
// the last deal remains in it.
void DoppelkopfGame::LoadHands(int compulsoryCount, bool compulsoryRule) {
  trickClosed = 1;
  brain_->leader = static_cast<int16_t>(SeatAfterDealer());
  for (int s = 0; s < 4; ++s) {
    SeatRecord& r = brain_->seats[s];
    // Each seat owns twelve consecutive places of deck; seat 2 has 24 to 35.
    std::memcpy(r.hand, deck + 12 * s, 12);
    r.seatKind = seatKinds[s];
    r.choice = GameChoice{0, 0};
    brain_->AnalyseHand(s, kHandPlaces, brain_->Game());
    brain_->CountRanksBySuit(r);
    brain_->fourSeat.solosPlayed[s] = solosPlayed[s];
    // Marks a seat that still owes a compulsory solo. With a count of 1, a seat without a solo
    // gets 1 and a seat that has played one gets 0. SetLocalGameChoice reads the mark for seat 0.
    r.leadFlag = static_cast<int16_t>(compulsoryRule && solosPlayed[s] < compulsoryCount);
  }
  SyncComputerFlags();
  for (bool& w : waitSignal_) w = false;
  announcementLines_[0].clear();
  announcementLines_[1].clear();
}

// The base class stores the flags first, since the sync reads them from computerSeats.
void DoppelkopfGame::SetComputerSeats(const uint8_t flags[4]) {
  FourPlayerGame::SetComputerSeats(flags);
  SyncComputerFlags();
}

void DoppelkopfGame::SyncComputerFlags() {
  if (!brain_) return;
  for (int s = 0; s < 4; ++s) {
    // Reduced to exactly 0 or 1 because it is compared with parameterSource below. Otherwise a
    // change from one non-zero flag to another would look like a new player and rebuild the
    // convention words.
    const int16_t computer = computerSeats[s] != 0 ? 1 : 0;
    brain_->isComputer[s] = brain_->computerSeat[s] = computer;
    // A computer seat's convention words follow its seat kind, a person's
    // are the conventions declared in the rules (and what was learned of
    // them): they are made afresh only when who plays the seat changes.
    if (brain_->seats[s].parameterSource != computer) {
      brain_->seats[s].parameterSource = computer;
      brain_->InitSeatParameters(s);
    }
  }
}

// ---- reservations ----

bool DoppelkopfGame::CheckCompulsorySolo(int& seat) {
  // Cleared before the search, so leaving without a seat also ends an earlier forced solo. EndGame
  // and PrepareRedeal read it and skip their dealer correction for a solo that was forced.
  forcedSolo = 0;
  seat = CompulsorySoloSeatUnder(rules_ != nullptr, Rules());
  if (seat < 0) return false;
  // The value 2 is what ResolveReservations looks for when it searches a person's seat for a
  // compulsory solo.
  brain_->reservation[seat] = 2;
  answers[seat] = kAnswerReservation;
  // Only a computer picks its solo here. Setting chosen keeps AskReservation from rating the hand
  // again and replacing that pick.
  if (IsComputer(seat)) {
    HandOverReservationState(*brain_, *this);
    brain_->AssessHand(seat);
    chosen[seat] = 1;
  }
  forcedSolo = 1;
  return true;
}

// Rates a hand once per deal, with chosen as the marker, and returns what the seat has to offer. A
// computer seat, or any seat once the game is settled, gives its real kind; a person before that
// gives only a kind derived from the reservation code.
uint32_t DoppelkopfGame::AskReservation(int seat) {
  if (seat < 0 || seat > 3) return 0;
  if (!chosen[seat]) {
    // Every seat's hand is rated, the person's too: its choice is what the
    // suggestion shows and what tells whether the person may throw in.
    SetTrickLeader(SeatAfterDealer());
    HandOverReservationState(*brain_, *this);
    brain_->ChooseGame(seat, false);
    chosen[seat] = 1;
  }
  if (gameSettled || IsComputer(seat)) {
    // Done on each call, even when the rating is already there, so a computer with a kind above 1
    // is entered as having a reservation again after the answers were cleared.
    if (IsComputer(seat) && SeatKindBits(seat) > 1) answers[seat] = kAnswerReservation;
    return SeatKindBits(seat);
  }
  switch (brain_->reservation[seat]) {
    // The person has a reservation that is not named yet, so a solo stands for it. Once a
    // compulsory or Lust question has been answered with no, a solo is ruled out and Hochzeit
    // stands for it instead.
    case 1:
      return (stateWord == kStateCompulsoryQuestion || stateWord == kStateLustQuestion) && answers[seat] == kAnswerNo
                 ? kKindHochzeit
                 : kKindFarbsolo;
    case 2: return kCompulsoryMark;
    case 4: return kKindFarbsolo;
    default: return 0;
  }
}

// The reservation code is taken from the current stateWord, so the same answer leaves a different
// code in each question. Store the answer before ReservationResult moves the state on. Answers 0
// and 3 leave the code alone.
void DoppelkopfGame::SetReservationAnswer(int seat, int answer) {
  if (seat < 0 || seat > 3) return;
  answers[seat] = static_cast<int16_t>(answer);
  if (IsComputer(seat)) chosen[seat] = 1;
  if (answer != 0 && answer != 3) brain_->reservation[seat] = static_cast<int16_t>(stateWord & 0xff);
}

// The poor seat reads as 0 because it is the one being helped and has no answer to give in the
// poverty question.
int DoppelkopfGame::ReservationAnswer(int seat) {
  if (seat < 0 || seat > 3) return 0;
  return seat == poorSeat ? 0 : answers[seat];
}

int DoppelkopfGame::CountReservations() {
  int n = 0;
  for (int16_t a : answers) n += a != 0;
  return n;
}

// Asking also records the reply, which is how ReservationResult later finds the taker and
// HasAnswered sees a refusal.
bool DoppelkopfGame::WillTakePoverty(int seat, int count) {
  const bool takes = brain_->WillTakePoverty(seat, count);
  answers[seat & 3] = takes ? kAnswerYes : kAnswerNo;
  return takes;
}

// Any seat but 0, including -1 for nobody, closes the question for the local player with a no. A
// negative taker is what ResolveReservations reads as a void deal.
void DoppelkopfGame::SetPovertyTaker(int seat) {
  povertyTaker = static_cast<int16_t>(seat);
  if (seat != 0) answers[0] = kAnswerNo;
  if (seat >= 0 && seat < 4) answers[seat] = kAnswerYes;
}

bool DoppelkopfGame::MayDeclarePoverty(int seat) { return brain_->PovertyCheck(seat); }

bool DoppelkopfGame::HasPlayedCompulsorySolo(int seat) {
  return CompulsorySolosPlayedUnder(rules_ != nullptr, Rules(), seat);
}

// Counts what the brain's hand holds now, so a Kreuz Dame that has left the hand no longer counts.
// The pack has two of them, so 2 is the most there can be.
bool DoppelkopfGame::HoldsBothKreuzDamen(int seat) {
  if (seat < 0 || seat > 3) return false;
  int n = 0;
  for (Card c : brain_->seats[seat].hand) n += c == kKreuzDame;
  return n == 2;
}

void DoppelkopfGame::GetReSeats(int out[2]) {
  out[0] = brain_->reSeats[0];
  out[1] = brain_->reSeats[1];
}

bool DoppelkopfGame::HasAnswered(int seat) {
  if (seat < 0 || seat > 3) return false;
  // In these two questions a computer has answered as soon as its game is chosen, while a person
  // must have said yes or no; an earlier reservation answer is not enough.
  if (stateWord == kStateCompulsoryQuestion || stateWord == kStateLustQuestion) {
    if (IsComputer(seat)) return chosen[seat] != 0;
    return answers[seat] == kAnswerYes || answers[seat] == kAnswerNo;
  }
  // In the poverty question a seat that declined has answered too.
  if (stateWord == kStatePoverty)
    return seat == poorSeat || answers[seat] == kAnswerYes || answers[seat] == kAnswerNo;
  return chosen[seat] != 0;
}

// An existing rating is reused, but chosen is cleared afterwards, so the next AskReservation for
// this seat rates the hand anew.
void DoppelkopfGame::SeatGameChoice(int seat, GameChoice& out) {
  AskReservation(seat);
  chosen[seat & 3] = 0;
  out = brain_->seats[seat & 3].choice;
}

// A local player who still owes a compulsory solo gets the compulsory mark added to the choice. A
// Hochzeit stays unmarked, since it is no solo yet.
void DoppelkopfGame::SetLocalGameChoice(const GameChoice& choice) {
  GameChoice c = choice;
  if (brain_->seats[0].leadFlag && c.kind != kKindHochzeit) c.kind |= kCompulsoryMark;
  brain_->seats[0].choice = c;
}

// Finds the computer reservation that counts, in three passes that each begin at the seat after
// the dealer: compulsory solo, Lust solo, then the rest. If the first seat has a Lust solo and the
// third a compulsory one, the third wins in the first pass. Within the last pass Hochzeit, poverty
// and throw-in rank equally and the earlier seat wins.
void DoppelkopfGame::EvaluateComputerReservations() {
  stateWord = kStateSettled;
  const int first = SeatAfterDealer();
  for (int i = 0; i < 4; ++i) {
    const int s = (first + i) % 4;
    if (IsComputer(s) && (SeatKindBits(s) & kCompulsoryMark)) {
      brain_->reservation[s] = 2;
      return;
    }
  }
  for (int i = 0; i < 4; ++i) {
    const int s = (first + i) % 4;
    // No mask is needed here, because a computer with the compulsory mark has already ended the
    // search in the pass above.
    if (IsComputer(s) && IsLustSoloKind(SeatKindBits(s))) {
      brain_->reservation[s] = 4;
      return;
    }
  }
  for (int i = 0; i < 4; ++i) {
    const int s = (first + i) % 4;
    if (!IsComputer(s)) continue;
    const uint32_t k = SeatKindBits(s);
    if (k == kKindHochzeit) {
      brain_->reservation[s] = 8;
      return;
    }
    if (k & kPovertyFlag) {
      // From here the deal waits for a taker. The number of cards given is kept because
      // FindPovertyTaker passes it to each seat it asks.
      stateWord = kStatePoverty;
      poorSeat = static_cast<int16_t>(s);
      povertyCardCount = static_cast<int16_t>(brain_->GivePovertyCards(s, povertyFlags));
      brain_->reservation[s] = 32;
      // The old answers spoke of reservations. Left in place, they would be read as replies to the
      // question of who takes the poverty.
      std::memset(answers, 0, sizeof answers);
      brain_->SetGame(GameChoice{0, kKindNormal});
      return;
    }
    if (k & kThrowInFlag) {
      stateWord = kStateThrowIn;
      throwInSeat = static_cast<int16_t>(s);
      brain_->reservation[s] = 64;
      return;
    }
  }
}

// Moves the dialogue one step on after an answer of this seat. A return of 0 means that stateWord
// tells what comes next. The poverty search returns 1 when a person takes the cards, 2 when a
// computer does and 3 when nobody has agreed.
int DoppelkopfGame::ReservationResult(int seat) {
  if (seat < 0 || seat > 3) return 0;
  const int a = answers[seat] & 0xff;
  const bool povertySearch = stateWord == kStatePoverty && (IsComputer(seat) || a != 0);
  if (!povertySearch) {
    // With no answer from a person, or with a computer's seat, there is nothing to ask, so the
    // computers' own reservations decide at once.
    if (a == 0 || IsComputer(seat)) {
      EvaluateComputerReservations();
      return 0;
    }
    if (a == 1 || a == 3) {
      switch (stateWord) {
        case kStateStart: stateWord = kStateAskReservation; break;
        case kStateAskReservation: {
          int withReservation = 0;
          for (int16_t x : answers) withReservation += x == 1;
          // With fewer than two reservations nobody competes: answer 1 goes on to naming the game
          // and answer 3 settles it. From two on, their ranks must be compared, starting with the
          // compulsory question if that rule is on and otherwise with the Lust question.
          if (withReservation < 2) stateWord = a == 1 ? kStateNameReservation : kStateSettled;
          else stateWord = rules_ && Rules().CompulsorySoloRule() ? kStateCompulsoryQuestion : kStateLustQuestion;
          break;
        }
        case kStateCompulsoryQuestion: {
          bool computerCompulsory = false;
          for (int s = 0; s < 4; ++s) computerCompulsory |= IsComputer(s) && (SeatKindBits(s) & kCompulsoryMark);
          if (!computerCompulsory) {
            // No computer outranks the seat with a compulsory solo. It still has its reservation,
            // so the answer returns to that before the next question.
            answers[seat] = kAnswerReservation;
            stateWord = kStateLustQuestion;
          } else {
            stateWord = kStateSettled;
          }
          break;
        }
        case kStateLustQuestion: {
          const int first = SeatAfterDealer();
          bool personPassed = false;
          // Walks from the seat after the dealer, so the earlier seat has precedence. A computer
          // game that meets the predicate ends the dialogue, unless a person who answered 1 comes
          // first and breaks off the walk.
          for (int i = 0; i < 4; ++i) {
            const int s = (first + i) % 4;
            if (IsComputer(s)) {
              const uint32_t k = SeatKindBits(s);
              if (brain_->IsKindPredicate(k)) {
                if (k == kThrowInFlag && !personPassed) {
                  // The seat's answer is hidden only while the computers are evaluated and put
                  // back afterwards, whatever state that leaves.
                  const int16_t saved = answers[s];
                  answers[s] = 0;
                  EvaluateComputerReservations();
                  answers[s] = saved;
                } else {
                  stateWord = kStateSettled;
                }
                return 0;
              }
            } else {
              if (answers[s] == 1) break;
              personPassed = true;
            }
          }
          // No solo stood in the way, so the lower reservations are compared in the same seat
          // order. A computer with Hochzeit, poverty or throw-in ahead of the first person wins;
          // otherwise the person is asked to name the game, and only that answer is kept.
          for (int i = 0; i < 4; ++i) {
            const int s = (first + i) % 4;
            if (!IsComputer(s)) {
              std::memset(answers, 0, sizeof answers);
              answers[seat] = kAnswerReservation;
              stateWord = kStateNameReservation;
              return 0;
            }
            const uint32_t k = SeatKindBits(s);
            if (k == kKindHochzeit || (k & (kPovertyFlag | kThrowInFlag))) {
              EvaluateComputerReservations();
              return 0;
            }
          }
          break;
        }
        default:
          // An answer the dialogue does not expect here is refused and
          // changes nothing.
          break;
      }
      return 0;
    }
    // Any other answer of a person raises the state by 128, so a state of 1 would become 129 and
    // the old number can still be recovered.
    stateWord = static_cast<int16_t>(stateWord + 128);
    return 0;
  }
  // The poverty search.
  const int first = SeatAfterDealer();
  // The first yes in playing order wins, even if a later seat agreed as well.
  for (int i = 0; i < 4; ++i) {
    const int s = (first + i) % 4;
    if (answers[s] == kAnswerYes) {
      povertyTaker = static_cast<int16_t>(s);
      return IsComputer(s) ? 2 : 1;
    }
  }
  // With this rule value the deal goes on as a normal game. Once the answers and poorSeat are
  // cleared, the first branch of ResolveReservations applies; with poorSeat still set it would
  // take the poverty branch and void the deal.
  if (rules_ && Rules().I16(DoppelkopfRules::kPovertyNobodyTakes) == 1) {
    std::memset(answers, 0, sizeof answers);
    poorSeat = -1;
  }
  return 3;
}

// Asks the computers in turn from the leader and stops at the first that agrees; seat stays -1 if
// none does. Persons are passed over, and each refusal is on record through WillTakePoverty.
void DoppelkopfGame::FindPovertyTaker(int& seat) {
  seat = -1;
  for (int i = 0; i < 4; ++i) {
    const int s = (brain_->leader + i) % 4;
    if (s == poorSeat || !IsComputer(s)) continue;
    if (WillTakePoverty(s, povertyCardCount)) {
      SetPovertyTaker(s);
      seat = s;
      return;
    }
  }
}

void DoppelkopfGame::ExchangePovertyCards(Card* cards, int& taker) {
  brain_->ExchangePoverty(poorSeat, povertyTaker, cards);
  taker = povertyTaker;
  // The exchange changed only the brain's hands, so both seats are copied back into deck and
  // sorted again. A seat number out of range is skipped.
  for (int s : {static_cast<int>(poorSeat), static_cast<int>(povertyTaker)}) {
    if (s < 0 || s > 3) continue;
    std::memcpy(deck + 12 * s, brain_->seats[s].hand, 12);
    SortHand(s);
  }
}

// Turns the outcome of the dialogue into a game with its parties. There are four ways through: a
// normal game, a throw-in, a poverty and a declared reservation. The throw-in and the void poverty
// start no play phase, and stateWord keeps their state for FillScoreRow.
void DoppelkopfGame::ResolveReservations() {
  gameSettled = 1;
  bool anyAnswer = false;
  for (int16_t a : answers) anyAnswer = anyAnswer || a != 0;
  if (!anyAnswer && stateWord != kStateThrowIn && !(stateWord == kStatePoverty && poorSeat >= 0)) {
    stateWord = kStateSettled;
    brain_->BeginPlayPhase(-1, false, false);
  } else if (stateWord == kStateThrowIn) {
    brain_->SetGame(GameChoice{0, kThrowInFlag});
  } else if (stateWord == kStatePoverty) {
    if (povertyTaker < 0) {
      // Nobody took the poverty: the deal is void.
      brain_->SetGame(GameChoice{0, kPovertyFlag});
      return;
    }
    stateWord = kStateSettled;
    brain_->BeginPlayPhase(-1, false, false);
    // Read back after BeginPlayPhase and only extended, so the poverty flag joins the game set up
    // there instead of replacing it.
    GameChoice g = brain_->Game();
    g.kind |= kPovertyFlag;
    brain_->SetGame(g);
    brain_->reSeats[0] = poorSeat;
    brain_->reSeats[1] = povertyTaker;
    // The Re side fills places 0 and 1 and the Kontra side follows from 2. With poor seat 1 and
    // taker 3 the table reads 1, 3, 0, 2.
    brain_->partyTable[0] = poorSeat;
    brain_->partyTable[1] = povertyTaker;
    int k = 2;
    for (int s = 0; s < 4; ++s) {
      brain_->seats[s].partyFlag = static_cast<int16_t>(s == poorSeat || s == povertyTaker);
      if (s != poorSeat && s != povertyTaker) brain_->partyTable[k++] = static_cast<int16_t>(s);
    }
    for (int s : {static_cast<int>(poorSeat), static_cast<int>(povertyTaker)})
      std::memcpy(deck + 12 * s, brain_->seats[s].hand, 12);
    // What the table knows from the exchange: the poor seat gave all its
    // trumps (and holds none unless trumps came back, which is said aloud),
    // the taker holds few plain cards.
    if (brain_->seats[poorSeat].counts[kTrumpSuit] == 0) brain_->SetSuitEstimate(poorSeat, 100, kTrumpSuit);
    for (int suit = 0; suit < 4; ++suit) brain_->SetSuitEstimate(povertyTaker, 23, suit);
  } else {
    // Looks for the declarer by rank, each pass running only if the one before found nobody: a
    // person's solo, a computer's compulsory solo, a computer's Lust solo, then any seat with an
    // answer. Each pass starts at the leader, so the earlier seat wins among equals.
    const int first = (brain_->leader) & 3;
    int declarer = -1;
    for (int i = 0; i < 4 && declarer < 0; ++i) {
      const int s = (first + i) % 4;
      if (!IsComputer(s) && (brain_->reservation[s] == 2 || brain_->reservation[s] == 4)) declarer = s;
    }
    for (int i = 0; i < 4 && declarer < 0; ++i) {
      const int s = (first + i) % 4;
      if (IsComputer(s) && (SeatKindBits(s) & kCompulsoryMark)) declarer = s, ++solosPlayed[s];
    }
    for (int i = 0; i < 4 && declarer < 0; ++i) {
      const int s = (first + i) % 4;
      if (IsComputer(s) && IsLustSoloKind(SeatKindBits(s))) declarer = s, ++solosPlayed[s];
    }
    for (int i = 0; i < 4 && declarer < 0; ++i) {
      const int s = (first + i) % 4;
      if (answers[s] != 0) declarer = s;
    }
    // A reservation was recorded but no seat can be found for it. The error is reported and a
    // normal game is played, so the deal can still go on.
    if (declarer < 0) {
      ReportInternalError("Solo Err");
      brain_->BeginPlayPhase(-1, false, false);
    } else {
      // Counts a person's solo; the computer passes above have already counted theirs. The mask
      // removes the compulsory mark, which could hide the solo kind. A Hochzeit is not counted
      // here, but in EndOfTrick if it ends as a solo.
      if (!IsComputer(declarer) && IsLustSoloKind(SeatKindBits(declarer) & kGameKindBits)) ++solosPlayed[declarer];
      brain_->BeginPlayPhase(declarer, true, !IsComputer(declarer));
    }
    stateWord = kStateSettled;
  }
  // Every seat's announcement strength as play begins.
  if (stateWord == kStateSettled) brain_->StoreAnnouncementStrengths();
  for (int s = 0; s < 4; ++s) SortHand(s);
}

// ---- trick play ----

int DoppelkopfGame::TrickLeader() { return brain_->leader; }
void DoppelkopfGame::SetTrickLeader(int seat) { brain_->leader = static_cast<int16_t>(seat); }
int DoppelkopfGame::TrickNumber() { return brain_->trickNumber; }
int DoppelkopfGame::PlayedCardOf(int seat) { return seat >= 0 && seat < 4 ? brain_->trickCards[seat] : 0; }
int DoppelkopfGame::TricksWon(int seat) { return seat >= 0 && seat < 4 ? brain_->tricksWon[seat] : -1; }

// The game is over when the trick number passes the number of cards in a hand: at 13 with twelve
// cards, at 11 with the ten cards of a game without nines.
bool DoppelkopfGame::IsGameOver() {
  const bool withoutNines = rules_ && Rules().I16(DoppelkopfRules::kWithoutNines) != 0;
  return TrickNumber() > (withoutNines ? cardsPerHand - 2 : cardsPerHand);
}

void DoppelkopfGame::GetSeatCardCounts(int out[4]) {
  // The brain's hands hold only cards: without nines the two empty places of
  // a hand are not counted in the first place.
  for (int s = 0; s < 4; ++s) {
    int n = 0;
    for (Card c : brain_->seats[s].hand) n += c != 0;
    out[s] = n;
  }
}

// Returns 1 when the card was played, 2 when the rules forbid it and 0 on failure. The brain plays
// the card first; only then is it removed from deck, so a refused card leaves the hand complete.
int DoppelkopfGame::PlayHumanCard(int card, int seat, bool secondCopy) {
  if (seat < 0 || seat > 3) return 0;
  brain_->decidingSeat = static_cast<int16_t>(seat);
  if (!brain_->MayPlayCard(seat, static_cast<Card>(card))) {
    // Emptied so that the refused card does not stand as this seat's card in the trick.
    brain_->trickCards[seat] = 0;
    return 2;
  }
  const int32_t soloistBefore = brain_->soloist;
  brain_->dryRunFlag = 0;
  // The person's seat is the deciding seat now: its rule script (matched in
  // the first trick), party lists and card-safety flags are brought up to
  // date before the card, as for a computer seat's move.
  if (brain_->trickNumber == 1) brain_->RunRuleScript(seat);
  brain_->UpdatePartyKnowledge(seat);
  if (!brain_->PlayCardCode(seat, static_cast<Card>(card), kPersonReason)) {
    ReportInternalError("Human card");
    return 0;
  }
  // A card can reveal that somebody plays alone. The solo is counted only when the soloist changes
  // from -1 to a seat, so later cards do not count it again.
  if (soloistBefore == -1 && brain_->soloist >= 0 && brain_->soloist < 4) ++solosPlayed[brain_->soloist];
  // A seat may hold both copies of a card. With copies in places 3 and 7, secondCopy passes over 3
  // and clears 7, so the copy that was picked is the one that disappears.
  bool skipFirst = secondCopy;
  for (int i = 0; i < 12; ++i) {
    if (deck[12 * seat + i] != card) continue;
    if (skipFirst) {
      skipFirst = false;
      continue;
    }
    deck[12 * seat + i] = 0;
    break;
  }
  return PlayLocalCard(card, seat) ? 1 : 0;
}

// May need two calls for one card. The first can return false after an announcement, with
// waitingForPerson set and no card played; the next call then skips the announcement round and
// plays.
bool DoppelkopfGame::ComputerMove(int seat) {
  if (seat < 0 || seat > 3) return false;
  if (!waitingForPerson) {
    brain_->BeginTurn(seat);
    waitSignal_[seat] = false;
    AskComputerAnnouncements(announcementLines_[0], -1);
    announcementLines_[1].clear();
    // The step announced when a seat said something before this card, or
    // when the seat to play signals that it waits (a silent request).
    stepAnnounced_ = !announcementLines_[0].empty() || waitSignal_[seat];
    bool all = true;
    for (uint8_t c : computerSeats) all = all && c != 0;
    // A person who signalled strength by waiting gets to see the answer
    // before the card: the table shows the line and asks again.
    const AnnounceWords& t = brain_->announce;
    const bool personTell = t.reSideTell == 8 || t.reSideTell == 9 || t.kontraSideTell == 3;
    if (!announcementLines_[0].empty() && IsComputer(seat) && !all && personTell) {
      waitingForPerson = 1;
      return false;
    }
  }
  const int32_t soloistBefore = brain_->soloist;
  const int countBefore = brain_->announcementCount;
  const bool played = brain_->ComputerMove(seat);
  // A convention lead can announce as it plays: said with the card.
  if (brain_->announcementCount != countBefore) stepRollback_ = true;
  if (soloistBefore == -1 && brain_->soloist >= 0 && brain_->soloist < 4) ++solosPlayed[brain_->soloist];
  if (played && brain_->UsesAnnouncementOptions(seat)) {
    // A seat that has just announced along with its card is left out of the round that follows.
    const int skip = brain_->announcementCount > countBefore ? LatestAnnouncingSeat() : -1;
    // The seat's waiting signal belongs to the time before its card; the
    // question after the card does not take it back.
    const bool waited = waitSignal_[seat];
    AskComputerAnnouncements(announcementLines_[1], skip);
    waitSignal_[seat] = waitSignal_[seat] || waited;
    // Said after the card: the table shows it once the card lies.
    stepRollback_ = stepRollback_ || !announcementLines_[1].empty();
  }
  // The move may have changed a holder inside the brain. The setters bring the game's own copy
  // into line and sort the hands again.
  if (brain_->sauHolder != sauHolder) SetSauHolder(brain_->sauHolder);
  if (brain_->supersauHolder != supersauHolder) SetSupersauHolder(brain_->supersauHolder);
  waitingForPerson = 0;
  return played;
}

// Returns true once the turn has come round to the leader and the trick is full, and also in
// server mode, where nothing is done here. While a computer waits for the person, the seat is not
// advanced, so the same seat is asked again.
bool DoppelkopfGame::ContinueTrickStep() {
  if (IsServerMode()) return true;
  if (!waitingForPerson) brain_->decidingSeat = static_cast<int16_t>((brain_->decidingSeat + 1) % 4);
  const int seat = brain_->decidingSeat;
  if (seat != brain_->leader) {
    if (ComputerPlays(seat)) {
      TakePlayedCard(seat);
      RecordThinkingTime(seat, -1);
    }
    return false;
  }
  return true;
}

void DoppelkopfGame::RecordThinkingTime(int seat, int ms) {
  // The leader is left out, as it has no suit to follow, and so is the first trick.
  if (seat < 0 || seat > 3 || seat == brain_->leader || brain_->trickNumber <= 1) return;
  const Card card = static_cast<Card>(brain_->trickCards[seat]);
  if (card == 0) return;
  const int suit = brain_->EffectiveSuit(card);
  // A negative time stands for one that was not measured: 3000 is used if the seat still has cards
  // of the suit, 1000 if it has none.
  if (ms < 0) ms = brain_->seats[seat].counts[suit] > 0 ? 3000 : 1000;
  brain_->RecordResponseTime(seat, ms, suit);
}

void DoppelkopfGame::EndOfTrick(bool& partiesChanged) {
  FourPlayerGame::EndOfTrick(partiesChanged);
  // Saved before CloseTrick, which puts the winner in the same field; the two party readings below
  // need both seats.
  lastTrickLeader = brain_->leader;
  bool settled = false;
  brain_->CloseTrick(&settled);
  partiesChanged = settled;
  // A Hochzeit that found no partner became the marrying player's solo.
  if (settled && brain_->soloist >= 0 && brain_->soloist < 4) ++solosPlayed[brain_->soloist];
  lastTrickWinner = brain_->leader;
  // Both readings look at the cards of the closed trick, so they must run before the next trick
  // overwrites them.
  brain_->InferPartiesAfterTrick(lastTrickLeader, lastTrickWinner);
  brain_->RecordOvertrump(lastTrickLeader, lastTrickWinner);
  if (StatisticsCount() && lastTrickWinner == 0) CountWonTrick();
}

bool DoppelkopfGame::Announce(int kind) {
  // Kinds 6 and 7 name the Sau and Supersau holder and bypass the announcement checks. Whether
  // they are allowed is answered by MayAnnounceSau and MayAnnounceSupersau, which have to be asked
  // beforehand.
  if (kind == 6) {
    SetSauHolder(0);
    return true;
  }
  if (kind == 7) {
    SetSupersauHolder(0);
    return true;
  }
  // The local player's announcement: checked against the deadlines and
  // what the side has already said, then entered like any other.
  if (!brain_->AnnouncementPossibleNow(0, kind)) return false;
  return brain_->MakeAnnouncement(0, kind);
}

bool DoppelkopfGame::NextPossibleAnnouncement(int seat, int& kind) {
  kind = -1;
  if (seat < 0 || seat > 3) return false;
  int next = -1;
  if (!brain_->NextPossibleAnnouncement(seat, &next)) return false;
  // The lowest kind the deadlines leave open may already be said by the
  // side (Re at twelve cards, then keine 90 is what is left to say).
  const int side = brain_->OwnParty(seat);
  // Kinds 0 and 1 are alternatives for the two sides, so the step from either goes to 2 and then
  // on by one. Starting at 1, the loop tries 1, 2, 3, 4 and 5.
  for (int k = next; k >= 0 && k <= 5; k = k < 2 ? 2 : k + 1) {
    if (brain_->MayAnnounce(side, k) && brain_->AnnouncementPossibleNow(seat, k)) {
      kind = k;
      return true;
    }
    // The side has not said its basic announcement and can no longer do so in time, so the higher
    // ones that build on it are closed too.
    if (k < 2 && brain_->MayAnnounce(side, k)) break;
  }
  return false;
}

// True when the last two entries were made in the same trick by seats of the same party. The count
// is capped at 12 before it is used as an index.
bool DoppelkopfGame::AnnouncedTogether() {
  const int n = brain_->announcementCount < 12 ? brain_->announcementCount : 12;
  if (n < 2) return false;
  const AnnouncementEntry& a = brain_->announcements[n - 2];
  const AnnouncementEntry& b = brain_->announcements[n - 1];
  if (a.words[4] != b.words[4]) return false;
  const int sa = a.words[1] & 3, sb = b.words[1] & 3;
  return brain_->seats[sa].partyFlag == brain_->seats[sb].partyFlag;
}

int DoppelkopfGame::LatestAnnouncingSeat() const {
  const int n = brain_->announcementCount < 12 ? brain_->announcementCount : 12;
  return n > 0 ? brain_->announcements[n - 1].words[1] : -1;
}

std::string DoppelkopfGame::AnnouncementsSince(int count) const {
  std::string text;
  const int n = brain_->announcementCount < 12 ? brain_->announcementCount : 12;
  for (int i = count; i < n; ++i) {
    if (!text.empty()) text += ", ";
    text += AnnouncementText(brain_->announcements[i].words[0]);
  }
  return text;
}

// Asks the computers in order from the leader and stops at the first that speaks, so one call
// brings the words of one seat at most. Seats after it are not asked and keep their earlier
// waiting signal.
void DoppelkopfGame::AskComputerAnnouncements(std::string& text, int skipSeat) {
  text.clear();
  if (!gameSettled || brain_->trickNumber < 1 || IsGameOver()) return;
  const int lead = brain_->leader & 3;
  for (int i = 0; i < 4; ++i) {
    const int s = (lead + i) % 4;
    if (s == skipSeat || !IsComputer(s)) continue;
    // Taken anew before each seat is asked, so the text holds just the entries that this decision
    // added.
    const int before = brain_->announcementCount;
    bool wait = false;
    const bool announced = brain_->DecideAnnouncement(s, &wait);
    waitSignal_[s] = wait;
    if (announced) {
      text = AnnouncementsSince(before);
      return;
    }
  }
}

// Watches a person who is to play and has not laid a card. Once the hesitation is noted, later
// polls only report it, so the computers get one chance to react and announced is true on that
// poll alone.
bool DoppelkopfGame::PollAnnouncementTiming(bool& announced) {
  announced = false;
  const int seat = brain_->decidingSeat;
  if (seat < 0 || seat > 3 || IsComputer(seat) || brain_->trickCards[seat] != 0) return false;
  if (!brain_->announce.hesitationSeen) {
    brain_->AnnouncementTiming(seat);
    if (brain_->announce.hesitationSeen) {
      const int before = brain_->announcementCount;
      std::string scratch;
      AskComputerAnnouncements(scratch, seat);
      announced = brain_->announcementCount != before;
    }
  }
  return brain_->announce.hesitationSeen != 0;
}

bool DoppelkopfGame::SuggestAnnouncement(int& kind, int& tell) {
  kind = -1;
  tell = 0;
  if (!gameSettled || brain_->trickNumber < 1 || IsGameOver()) return false;
  DoppelkopfRulesBrain& b = *brain_;
  // The brain's stored state, and the working fields an announcement
  // decision moves (the thinking-time clock, the deciding seat).
  std::vector<uint8_t> image(brain::kCoreImageSize);
  brain::WriteCoreImage(b, image.data());
  const int32_t clockStart = b.announceClockStart;
  const int16_t clockSeat = b.announceClockSeat;
  const int16_t deciding = b.decidingSeat;
  const int16_t computer = b.isComputer[0];
  const int count = b.announcementCount;

  b.decidingSeat = 0;
  // Makes the brain treat the local player as a computer for the length of this one decision.
  b.isComputer[0] = 1;
  b.announce.hesitationSeen = 0;
  bool wait = false;
  b.DecideAnnouncement(0, &wait);
  const int n = b.announcementCount < 12 ? b.announcementCount : 12;
  // Only entries added by the trial and made by seat 0 count. If there are several, the last one
  // is suggested.
  for (int i = count; i < n; ++i) {
    if (b.announcements[i].words[1] != 0) continue;
    kind = b.announcements[i].words[0];
  }
  if (kind != -1 && b.seats[0].seatKind > 9) {
    const bool re = b.seats[0].partyFlag != 0;
    if (kind == brain::kAnnKontra) tell = b.announce.kontraSideTell;
    else if (kind == brain::kAnnRe) tell = b.announce.reSideTell;
    else if (kind == brain::kAnnKeine90) tell = re ? b.announce.keine90Tell : b.announce.kontraKeine90Tell;
  }

  // Without this step the trial would remain as a real announcement of the local player.
  brain::ReadCoreImage(b, image.data());
  b.announceClockStart = clockStart;
  b.announceClockSeat = clockSeat;
  b.decidingSeat = deciding;
  b.isComputer[0] = computer;
  return kind != -1;
}

// Sets the game's copy and the brain's copy together, since ComputerMove takes a difference
// between them as a new holder. All four hands are sorted again afterwards.
void DoppelkopfGame::SetSauHolder(int seat) {
  sauHolder = static_cast<int16_t>(seat);
  brain_->SetSauHolder(seat);
  for (int s = 0; s < 4; ++s) SortHand(s);
}

void DoppelkopfGame::SetSupersauHolder(int seat) {
  supersauHolder = static_cast<int16_t>(seat);
  brain_->SetSupersauHolder(seat);
  for (int s = 0; s < 4; ++s) SortHand(s);
}

bool DoppelkopfGame::MayAnnounceSau(int seat, int code) {
  if (!rules_ || Rules().I16(DoppelkopfRules::kSauOption) == 0 || !brain_->MayAnnounceSau(seat)) return false;
  // Code 8 overrides the brain's advice, but not the rule and permission tests above.
  return brain_->ShouldAnnounceSau(seat) || code == 8;
}

bool DoppelkopfGame::MayAnnounceSupersau(int seat, int card, bool& first) {
  first = false;
  const int supersauCard = rules_ ? Rules().SupersauCard() : 0;
  if (brain_->MayAnnounceSau(seat) && card == supersauCard) {
    first = true;
    // This card would make the seat Sau holder and allow the Supersau as well. The seat is entered
    // as holder just for the question, and the old one is put back whatever the answer. The flag
    // first is set in either case.
    const int16_t saved = brain_->sauHolder;
    brain_->sauHolder = static_cast<int16_t>(seat);
    const bool may = brain_->MayAnnounceSupersau(seat);
    brain_->sauHolder = saved;
    return may;
  }
  if (rules_ && Rules().I16(DoppelkopfRules::kSupersauOption) != 0 && brain_->MayAnnounceSupersau(seat))
    return brain_->ShouldAnnounceSupersau(seat) || card != supersauCard;
  return false;
}

bool DoppelkopfGame::AnnouncedThisTrick(int seat) {
  // Runs backwards from the newest entry and stops at the first one from another trick, since
  // entries are added in the order they are said.
  for (int i = brain_->announcementCount - 1; i >= 0 && i < 12; --i) {
    if (brain_->announcements[i].words[4] != brain_->trickNumber) break;
    if (brain_->announcements[i].words[1] == seat) return true;
  }
  return false;
}

void DoppelkopfGame::GiveUp(int seat) {
  brain_->trickNumber = 12;
  gaveUp = 1;
  AbandonGame(seat, false);
}

// Prepares the score of a game broken off. With asSolo the deal becomes a solo of this seat with
// no tricks taken by anyone; otherwise the points still out go to the other party. Returns false
// only for a seat out of range.
bool DoppelkopfGame::AbandonGame(int seat, bool asSolo) {
  if (seat < 0 || seat > 3) return false;
  if (asSolo) {
    brain_->SetGame(GameChoice{3, kKindFarbsolo});
    brain_->soloist = seat;
    // The soloist stands alone in the Re half, with -1 in the second place, and the opponents
    // follow from place 2. Seat 1 gives 1, -1, 0, 2, 3.
    brain_->partyTable[0] = static_cast<int16_t>(seat);
    brain_->partyTable[1] = -1;
    int k = 2;
    for (int s = 0; s < 4; ++s) {
      brain_->seats[s].partyFlag = s == seat;
      if (s != seat) brain_->partyTable[k++] = static_cast<int16_t>(s);
    }
    std::memset(brain_->tricksWon, 0, sizeof brain_->tricksWon);
    std::memset(brain_->pointsTaken, 0, sizeof brain_->pointsTaken);
    return true;
  }
  // The pack holds 240 points. If the seats have taken 70, 50, 30 and 20, the rest is 70.
  int rest = 240;
  for (int16_t p : brain_->pointsTaken) rest -= p;
  if (brain_->Game().kind == kKindHochzeit && !brain_->ArePartiesKnown()) {
    // No partner has been found yet, so the marrying seat plays alone. If that seat gives up, the
    // next seat takes the rest for the opponents; if another gives up, the marrying seat takes it.
    const int h = brain_->partyTable[0] >= 0 ? brain_->partyTable[0] : seat;
    const int w = h == seat ? (h + 1) % 4 : h;
    brain_->tricksWon[w] = 1;
    brain_->pointsTaken[w] = static_cast<int16_t>(brain_->pointsTaken[w] + rest);
    brain_->SetGame(GameChoice{0, kKindFarbsolo});
    brain_->soloist = h;
    brain_->hochzeitSeat = -1;
    ++solosPlayed[h];
    return true;
  }
  // A silent solo: in a normal game whose second Re seat is still open,
  // the holder of both Kreuz Damen (or the first Re seat holding the one
  // not yet played) is the soloist of the game given up.
  if (!brain_->IsSoloGame() && brain_->partyTable[1] == -1 && !brain_->povertyExchanged) {
    int solo = -1;
    if (!brain_->IsCardPlayed(kKreuzDame, false)) {
      for (int s = 0; s < 4 && solo < 0; ++s)
        if (HoldsBothKreuzDamen(s)) solo = s;
    } else {
      // One Kreuz Dame is already played, and the first entry of the party table is the Re seat
      // known from it. If that seat still holds the second one, it has no partner.
      const int first = brain_->partyTable[0];
      if (first >= 0 && first < 4 && !brain_->IsCardPlayed(kKreuzDame, true))
        for (Card c : brain_->seats[first].hand)
          if (c == kKreuzDame) solo = first;
    }
    if (solo >= 0) {
      brain_->SetGame(GameChoice{0, kKindFarbsolo});
      brain_->soloist = solo;
      if (brain_->partyTable[0] < 0) brain_->partyTable[0] = static_cast<int16_t>(solo);
      ++solosPlayed[solo];
    }
  }
  const bool re = brain_->seats[seat].partyFlag != 0;
  for (int s = 0; s < 4; ++s) {
    // Gives the rest to the first seat of the other party in seat order. One seat is enough, as
    // partners' points belong to the same side.
    if ((brain_->seats[s].partyFlag != 0) == re) continue;
    brain_->tricksWon[s] = 1;
    brain_->pointsTaken[s] = static_cast<int16_t>(brain_->pointsTaken[s] + rest);
    break;
  }
  // The scoring reads the parties from the party table: Re seats first,
  // then the Kontra seats, each in seat order.
  for (int i = 0; i < 5; ++i) brain_->partyTable[i] = -1;
  // Re fills places 0 and 1, Kontra places from 2. Re seats 1 and 2 give 1, 2, 0, 3, -1; a soloist
  // at seat 3 gives 3, -1, 0, 1, 2.
  int re0 = 0, kontra = 2;
  for (int s = 0; s < 4; ++s) {
    if (brain_->seats[s].partyFlag != 0) {
      if (re0 < 2) brain_->partyTable[re0++] = static_cast<int16_t>(s);
    } else if (kontra < 5) {
      brain_->partyTable[kontra++] = static_cast<int16_t>(s);
    }
  }
  return true;
}

// ---- end of the game ----

void DoppelkopfGame::EndGame() {
  brain_->ScoreGame(&record);
  // The seat that threw in is entered as winner on purpose: FillScoreRow makes the total -1 or 0,
  // so any loss is booked to that seat. UndoLastGame depends on this.
  if (brain_->Game().kind == kThrowInFlag) record.winners[0] = throwInSeat;
  const bool solo = IsSolo();
  // A Bock game counts double. A total of 3 is added as a line of its own and the total becomes 6.
  if (bockGames > 0) {
    brain_->AddScoreLine(&record, kLineBock, record.total);
    record.total = static_cast<int16_t>(record.total * 2);
  }
  AppendScoreRow(record);
  // Counted down only after the row is written, because FillScoreRow marks the row as a Bock game
  // while the counter is above 0.
  if (bockGames > 0) --bockGames;
  const uint32_t triggers = rules_ ? Rules().BockTriggers() : 0;
  if (triggers > 0) {
    bool start = false;
    // Each bit of the trigger word switches on one reason for new Bock games: 2 for a Schwarz
    // line, 4 for a lost solo, 0x10 for a Kontra that was announced and won or was met by Re, and
    // 0x20 for a trick made up entirely of Herz.
    for (int i = 0; i < record.lineCount && i < kMaxScoreLines; ++i)
      start = start || ((triggers & 2) && record.lines[i][0] == kLineSchwarz);
    if ((triggers & 4) && solo && brain_->soloist != record.winners[0]) start = true;
    const bool kontraAnnounced = brain_->HighestPartyAnnouncement(false) != -1;
    const bool reAnnounced = brain_->HighestPartyAnnouncement(true) != -1;
    const bool firstWinnerRe = record.winners[0] >= 0 &&
                               (record.winners[0] == brain_->partyTable[0] || record.winners[0] == brain_->partyTable[1]);
    if ((triggers & 0x10) && kontraAnnounced && !firstWinnerRe) start = true;
    if ((triggers & 0x10) && kontraAnnounced && reAnnounced) start = true;
    if (triggers & 0x20) {
      for (const TrickRecord& t : brain_->history) {
        // Places of the history without a trick hold four zeros and are passed over.
        if (t.cards[0] == 0 && t.cards[1] == 0 && t.cards[2] == 0 && t.cards[3] == 0) continue;
        bool allHerz = true;
        for (int16_t c : t.cards) allHerz = allHerz && c != 0 && brain_->EffectiveSuit(static_cast<Card>(c)) == kHerz;
        start = start || allHerz;
      }
    }
    // The counter is set, not increased: with 2 Bock games left and a rule value of 4, a trigger
    // leaves 4.
    if (start) bockGames = Rules().BockGames();
  }
  if (StatisticsCount()) {
    auto add = [&](int offset, int32_t d) { Rules().SetI32(offset, platform::SaturatingAdd(Rules().I32(offset), d)); };
    add(DoppelkopfRules::kStatGames, 1);
    // The row is read after AppendScoreRow, because booking the result is what fills in its
    // values. The first value belongs to seat 0.
    const uint8_t* row = Row(RowCount() - 1);
    if (row) add(DoppelkopfRules::kStatValueSum, LoadI16(row, kValues));
    const bool ownSolo = solo && brain_->soloist == 0;
    if (solo) add(DoppelkopfRules::kStatSolos, 1);
    if (ownSolo) add(DoppelkopfRules::kStatOwnSolos, 1);
    if (record.winners[0] == 0 || record.winners[1] == 0 || record.winners[2] == 0) {
      add(brain_->seats[0].partyFlag ? DoppelkopfRules::kStatWonRe : DoppelkopfRules::kStatWonKontra, 1);
      add(DoppelkopfRules::kStatGamesWon, 1);
      if (ownSolo) add(DoppelkopfRules::kStatSolosWon, 1);
    }
  }
  // After such a solo the dealer moves back one seat, from 2 to 1 for example, so that the usual
  // step forward lands on the same dealer again. A forced solo is left out.
  if (!forcedSolo && solo &&
      ((brain_->Game().kind & kCompulsoryMark) || (rules_ && Rules().I16(DoppelkopfRules::kSoloistLeads) != 0)))
    dealer = static_cast<int16_t>((dealer + 3) % 4);
}

// The row is filled first because that may correct the total and the winners in r, which
// BookGameResult then uses. With appendRows off the result is still booked, only without a row.
void DoppelkopfGame::AppendScoreRow(GameScoreRecord& r) {
  uint8_t row[kRowBytes] = {};
  FillScoreRow(row, r);
  if (appendRows) AppendRow(row);
  BookGameResult(r);
}

// Writes the deal into one row of the score list. For a void poverty and a throw-in it also
// rewrites r and the brain's game and returns early, so the caller must go on with the changed r.
void DoppelkopfGame::FillScoreRow(uint8_t* row, GameScoreRecord& r) {
  std::memset(row, 0, kRowBytes);
  for (int s = 0; s < 4; ++s) {
    row[kSeatKinds + s] = static_cast<uint8_t>(brain_->seats[s].seatKind);
    StoreI16(row, kSeatPoints + 2 * s, brain_->pointsTaken[s]);
  }
  StoreI16(row, kSummary, 0);
  StoreI16(row, kSummary + 2, -2);
  StoreI16(row, kSummary + 4, 0);
  StoreI16(row, kDealer, dealer);
  auto winners = [&](int a, int b, int c) {
    StoreI16(row, kWinners, static_cast<int16_t>(a));
    StoreI16(row, kWinners + 2, static_cast<int16_t>(b));
    StoreI16(row, kWinners + 4, static_cast<int16_t>(c));
  };
  if (stateWord == kStatePoverty) {
    winners(poorSeat, -1, -1);
    platform::StoreU32(row, kKind, kPovertyFlag);
    brain_->SetGame(GameChoice{brain_->Game().trumpSuit, kPovertyFlag});
    r.total = 0;
    r.lineCount = 0;
    r.clearWinner = 1;
    r.winners[0] = poorSeat;
    r.winners[1] = r.winners[2] = -1;
    return;
  }
  if (stateWord == kStateThrowIn) {
    int w[3], n = 0;
    // The row names the three other seats as winners, so a throw-in by seat 2 gives 0, 1, 3, while
    // r still names the seat that threw in.
    for (int s = 0; s < 4; ++s)
      if (s != throwInSeat && n < 3) w[n++] = s;
    winners(w[0], w[1], w[2]);
    platform::StoreU32(row, kKind, kThrowInFlag);
    brain_->SetGame(GameChoice{brain_->Game().trumpSuit, kThrowInFlag});
    r.total = static_cast<int16_t>(rules_ && Rules().I16(DoppelkopfRules::kThrowInScore) ? -1 : 0);
    r.lineCount = 0;
    r.clearWinner = 1;
    brain_->soloist = throwInSeat;
    return;
  }
  winners(r.winners[0], r.winners[1], r.winners[2]);
  // Capped at 14 entries of four bytes, two words each, so that entry 3 begins 12 bytes into the
  // block.
  const int specials = brain_->specialCount < 14 ? brain_->specialCount : 14;
  StoreI16(row, kSpecialCount, static_cast<int16_t>(specials));
  for (int i = 0; i < specials; ++i) {
    StoreI16(row, kSpecials + 4 * i, brain_->specialEntries[i][0]);
    StoreI16(row, kSpecials + 4 * i + 2, brain_->specialEntries[i][1]);
  }
  platform::StoreI32(row, kTrump, brain_->Game().trumpSuit);
  platform::StoreU32(row, kKind, brain_->Game().kind);
  StoreI16(row, kBock, bockGames > 0 ? 1 : 0);
  StoreI16(row, kClearWinner, r.clearWinner);
  StoreI16(row, kPoints, r.points);
  const int lines = r.lineCount < kMaxScoreLines ? r.lineCount : kMaxScoreLines;
  StoreI16(row, kLineCount, static_cast<int16_t>(lines));
  for (int i = 0; i < lines; ++i) {
    StoreI16(row, kLines + 4 * i, r.lines[i][0]);
    StoreI16(row, kLines + 4 * i + 2, r.lines[i][1]);
  }
}

void DoppelkopfGame::BookGameResult(GameScoreRecord& r) {
  if (scoreList.size() < kHeadBytes) ResetScoreList();
  const int v = r.total;
  const bool triple = IsSolo();
  const bool soloistWon = r.winners[0] == brain_->soloist;
  // Fetched after the row was appended, so the last row is the one for this game; it is null when
  // no rows are kept.
  uint8_t* row = appendRows ? MutableRow(RowCount() - 1) : nullptr;
  BookWinnerValues(row, r.winners, v, triple, soloistWon);
}

void DoppelkopfGame::UndoLastGame() {
  const uint8_t* row = Row(RowCount() - 1);
  if (!row) return;
  bool isWinner[4];
  RowWinners(row, isWinner);
  // A throw-in lists the three other seats as its winners, but the seat that
  // threw in was booked as the winner: take back what was booked.
  if (platform::LoadU32(row, kKind) == kThrowInFlag)
    for (bool& w : isWinner) w = !w;
  for (int s = 0; s < 4; ++s) {
    // Takes back exactly the value stored for the seat, so the undo holds even if the rules have
    // changed since.
    AddTotal(s, -LoadI16(row, kValues + 2 * s));
    if (isWinner[s]) AddWon(s, -1);
    else AddLost(s, -1);
  }
  // Comes last, since row still points at the entry that is removed here.
  RemoveLastScoreRow();
}

void DoppelkopfGame::PrepareRedeal(int, bool completed) {
  const uint32_t kind = brain_->Game().kind;
  // The deal will be played again, so its solo must not count towards the compulsory ones. A
  // throw-in is left out, as no solo was counted for it.
  if (IsSolo() && brain_->trickNumber != 0 && kind != kThrowInFlag && brain_->soloist >= 0 && brain_->soloist < 4)
    --solosPlayed[brain_->soloist];
  const bool soloistLeads = rules_ && Rules().I16(DoppelkopfRules::kSoloistLeads) != 0;
  // The solo case uses the same conditions as the end of EndGame and takes back the dealer's step
  // from there. After a throw-in the deal moves on in any case.
  if (kind == kThrowInFlag || (!forcedSolo && completed && IsSolo() && ((kind & kCompulsoryMark) || soloistLeads)))
    NextDealer();
  if (completed && bockGames >= 0 && rules_ && Rules().RedealBockRule()) {
    // Counts one Bock game more and falls back to 0 at the limit. With a limit of 4, 1 becomes 2,
    // while 4 would become 5 and so turns to 0.
    ++bockGames;
    if (bockGames >= Rules().BockGames()) bockGames = 0;
  }
  brain_->sauHolder = brain_->supersauHolder = -1;
  sauHolder = supersauHolder = -1;
}

bool DoppelkopfGame::TargetReached() { return TargetReachedUnder(rules_ != nullptr, Rules()); }

bool DoppelkopfGame::TimeLimitReached(bool& compulsoryFollow) {
  return TimeLimitReachedUnder(rules_ != nullptr, Rules(), compulsoryFollow);
}

void DoppelkopfGame::CountWonTrick() {
  CountWonTrickInto(Rules(), DoppelkopfRules::kStatTricksSolo, DoppelkopfRules::kStatTricksOther,
                    DoppelkopfRules::kStatTrickPointsSolo, DoppelkopfRules::kStatTrickPointsOther);
}

void DoppelkopfGame::ResetStatistics() {
  if (rules_) Rules().ClearStatistics();
}

// Takes over a deck laid out by hand. All checks come before the first change, so a refused deck
// leaves dealer, leader and savedDeck as they were.
bool DoppelkopfGame::TakeLaidOutDeck(const uint8_t places[kDeckPlaces], int firstLeader) {
  if (!brain_ || firstLeader < 0 || firstLeader > 3) return false;
  const bool withoutNines = rules_ && Rules().I16(DoppelkopfRules::kWithoutNines) != 0;
  const int perHand = withoutNines ? 10 : 12;
  const int lowest = withoutNines ? 4 : 3;  // the core's order: 9 = 3, then Bube, Dame, König, 10, As
  int copies[33] = {};
  for (int s = 0; s < 4; ++s) {
    int held = 0;
    for (int i = 0; i < 12; ++i) {
      const uint8_t c = places[12 * s + i];
      if (c == 0) continue;
      // The rank is the place within the suit's block of eight: card 12 has rank 4 and card 11
      // rank 3, so 11 is refused when the game has no nines.
      if (c > 32 || (c - 1) % 8 + 1 < lowest) return false;
      ++copies[c];
      ++held;
    }
    if (held != perHand) return false;
  }
  // Each permitted card must be there exactly twice, which makes 48 cards with nines and 40
  // without.
  for (int c = 1; c <= 32; ++c)
    if ((c - 1) % 8 + 1 >= lowest && copies[c] != 2) return false;
  std::memcpy(savedDeck, places, sizeof savedDeck);
  // The dealer sits one place before the first leader: leader 0 gives dealer 3.
  dealer = static_cast<int16_t>((firstLeader + 3) % 4);
  SetTrickLeader(firstLeader);
  return true;
}

// Rebuilds, after a stored game was loaded, the working fields that follow from the restored ones.
// It needs the game, party table, seats and holders in place already.
void DoppelkopfGame::AfterRestore() {
  DoppelkopfRulesBrain& b = *brain_;
  const uint32_t kind = b.Game().kind;
  b.reSeats[0] = gameSettled ? b.partyTable[0] : -1;
  b.reSeats[1] = gameSettled ? b.partyTable[1] : -1;
  // The mask keeps the poverty flag in the comparison, so a poverty does not pass for a normal
  // game and keeps its two Re seats from the party table.
  if (gameSettled && (kind & (kGameKindBits | kPovertyFlag)) == kKindNormal) {
    // A normal game: the Re seats are the holders of the Kreuz Damen, each
    // of which knows its own party; the party table shows only what the
    // play has revealed so far.
    b.reSeats[0] = b.reSeats[1] = -1;
    for (int s = 0, n = 0; s < 4; ++s)
      if (b.seats[s].partyFlag != 0 && n < 2) b.reSeats[n++] = s;
  }
  // The marrying seat is restored only while hochzeitWord is 0; otherwise the field stays at -1.
  b.hochzeitSeat = gameSettled && kind == kKindHochzeit && b.hochzeitWord == 0 ? b.partyTable[0] : -1;
  b.povertyExchanged = gameSettled && (kind & kPovertyFlag) != 0;
  b.sauHolder = sauHolder;
  b.supersauHolder = supersauHolder;
  // A seat with a stored choice counts as rated, so AskReservation does not choose a new game over
  // the restored one.
  for (int s = 0; s < 4; ++s) chosen[s] = b.seats[s].choice.kind != 0;
  SyncComputerFlags();
}

// ---- game block B ----

void DoppelkopfGame::WriteBlockB(uint8_t* out) const {
  // The whole block is cleared first, so bytes that the head does not fill are written as zeros.
  std::memset(out, 0, kBlockBBytes);
  WriteBlockBHead(out, stateWord, record, answers);
}

void DoppelkopfGame::ReadBlockB(const uint8_t* in) { ReadBlockBHead(in, stateWord, record, answers); }

}  // namespace doppelkopf
