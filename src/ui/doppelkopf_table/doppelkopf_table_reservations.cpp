// The Doppelkopf table before the first card: the reservation question,
// the compulsory-solo and lust-solo questions with every seat's answer and
// voice, the poverty question and the person's card exchange (phase 6),
// the throw-in, and the game-choice panel; the buttons, keys and mouse
// buttons of these phases.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "brain/brain_types.h"
#include "doppelkopf/doppelkopf_game.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/window.h"
#include "media/picture_set.h"
#include "platform/core/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/ports.h"
#include "platform/resources.h"
#include "ui/doppelkopf_table/doppelkopf_table_view.h"
#include "ui/rooms/reception_panel.h"

namespace ui {

using platform::Preferences;
using namespace brain;
using doppelkopf::DoppelkopfGame;

namespace {

// Carries the table from a fresh deal to the start of play, or straight to the end of the game.
// SetPhase prepares controls, lets the base class enter the phase, then runs the round of answers
// that the game's stateWord asks for. Computer seats answer in turn from the leader until the
// person's seat; the person's button then starts the matching Finish round for the seats still
// left. Evaluate reads stateWord again and picks the next question, the card exchange, play or the
// end. Commands check the phase, so a step that comes too late does nothing.
constexpr int16_t kTableList = 1501;
constexpr int16_t kDokoList = 1600;

// The choice codes and the game they stand for ("radio": the suit comes
// from the radio buttons, -1 the choice is refused).
struct ChoiceKind {
  int16_t code;
  uint32_t kind;
  int suit;  // 0..4, -2 from the radio buttons
};
// Links the codes in the combo box to the game's kind bits. Codes 3, 4, 7 and 8 carry suit -2 and
// need a checked radio button; UpdateSuitButtons names the same four codes, so both places must
// change together.
constexpr ChoiceKind kChoiceKinds[] = {
    {2, kKindHochzeit, 0}, {3, 4, -2},    {4, 2, -2},       {5, 8, 4},        {6, 16, 4},        {7, 32, -2},
    {8, 64, -2},           {9, 128, 4},   {10, 256, 4},     {11, 512, 4},     {12, 1024, 4},     {13, 2048, 4},
    {14, 4096, 4},         {15, 0x10000, 4}, {16, 0x8000, 4},
};

// Gives null for a code that is not in the table, such as the -1 of the combo's first row;
// ReadGameChoice turns that into a refusal.
const ChoiceKind* FindChoice(int code) {
  for (const ChoiceKind& c : kChoiceKinds)
    if (c.code == code) return &c;
  return nullptr;
}

// Takes the pointer by reference and clears it, so a second call on the same member does nothing.
void Release(platform::Picture*& picture) {
  if (picture != nullptr) platform::ReleaseResource(picture, 2);
  picture = nullptr;
}

}  // namespace

DoppelkopfTableView::~DoppelkopfTableView() {
  Release(specialPointsPicture_);
  Release(playersPicture_);
  Release(scorePicture_);
  Release(scoreRoomPicture_);
}

// Needs a window and an item that is both visible and enabled. The keyboard helpers rely on this,
// so hiding or disabling a button also switches off its key.
bool DoppelkopfTableView::IsActive(int id) {
  return window_ != 0 && host::IsItemVisible(window_, id) && host::IsItemEnabled(window_, id);
}

// Picks the text list by the German suit flag: suit 2 gives entry 163 of the table list when it is
// set, otherwise entry 10 of the Doppelkopf list. A suit outside 0 to 3 gives an empty string.
std::string DoppelkopfTableView::SuitName(int suit) {
  if (suit < 0 || suit > 3) return {};
  if (media::GermanSuitsFlag != 0) return platform::GetIndString(kTableList, int16_t(161 + suit));
  return platform::GetIndString(kDokoList, int16_t(8 + suit));
}

// Sets this class's own members before handing over to the base Init, so they are already filled
// in if that call lays out or draws the table. The four pictures loaded here are released in the
// destructor.
void DoppelkopfTableView::Init(DoppelkopfGame* game, platform::Preferences* settings, host::WindowId window,
                               void* document, bool restoring, TableView* receptionPanel, bool newGame) {
  gameComboId_ = kItemFpGameCombo;
  sayLabel_ = platform::GetIndString(kDokoList, 16);
  specialPointsPicture_ = platform::GetPicture(3104);
  playersPicture_ = platform::GetPicture(3105);
  scorePicture_ = platform::GetPicture(3106);
  scoreRoomPicture_ = platform::GetPicture(3108);
  endedEarly_ = 0;
  FourPlayerTableView::Init(game, settings, window, document, 12, restoring, receptionPanel, newGame);
}

void DoppelkopfTableView::SetItemTexts() {
  if (window_ == 0) return;
  for (int s = 0; s < 4; ++s) host::SetItemText(window_, kItemFpSuitFirst + s, SuitName(s));
}

// Applies the rules first, so the layout and the sorted hands follow the current settings. Outside
// the ready phase ResortHands does the repainting; in the ready phase there are no hands to sort
// and the whole area is redrawn instead.
void DoppelkopfTableView::StartTable() {
  if (fourGame_ != nullptr) fourGame_->ApplyRules();
  SetItemTexts();
  if (Services().stopAllMovies) Services().stopAllMovies();
  LoadTablePictures();
  LayoutControls(true);
  if (TableView* panel = TableView::ReceptionPanel()) panel->LayoutControls(false);
  if (phase_ != kPhaseReady) {
    ResortHands();
  } else {
    InvalidateArea(true);
    RedrawWindows(true, true);
  }
  UpdateHook();
}

void DoppelkopfTableView::ResortHands() {
  if (fourGame_ == nullptr || fourGame_->Brain() == nullptr) return;
  for (int s = 0; s < 4; ++s) fourGame_->SortHand(s);
  InvalidateWindow();
  RedrawWindows(false, false);
}

// Lays four places for the poverty cards side by side, 5 pixels apart, starting inside the trick
// area of seat 2. HitTest and DrawExchangeCards both use these rectangles, so what is drawn and
// what can be clicked stay together.
void DoppelkopfTableView::LayoutControls(bool relayout) {
  FourPlayerTableView::LayoutControls(relayout);
  host::Rect top;
  SeatTrickRect(top, 2);
  host::Rect r = top.Offset(10, 30);
  for (int i = 0; i < 4; ++i) {
    exchangeRects_[size_t(i)] = r;
    r = r.Offset(r.Width() + 5, 0);
  }
}

// Works out the distance between neighbouring cards of the hand. With cards 72 wide the limit is 8
// * 72 / 9 + 3 = 67: the medium room keeps its 59, while the 80 of the large rooms exceeds the
// limit and becomes 36, half a card. The reduced mode takes off 2 more, giving 34.
int DoppelkopfTableView::CardStep(int width) {
  const bool reduced = settings_ != nullptr && settings_->I16(Preferences::kRoomsModeWord) >= 2;
  int step = 1;
  switch (RoomSize()) {
    case kRoomMedium: step = 59; break;
    case kRoomSmall: step = 8 * width / 9 + 3; break;
    case kRoomLarge:
    case kRoomHuge: step = 80; break;
    default: return 1;
  }
  // The step of the one-row hand: the overlapping cards share the width.
  if (step > 8 * width / 9 + 3 || RoomSize() == kRoomSmall) step = std::min(step, width / 2);
  return reduced ? step - 2 : step;
}

// ---- phases ----------------------------------------------------------------

void DoppelkopfTableView::SetPhase(int phase, bool restoring) {
  DoppelkopfGame* g = fourGame_;
  if (g == nullptr || g->Brain() == nullptr) {
    FourPlayerTableView::SetPhase(phase, restoring);
    return;
  }
  doppelkopf::DoppelkopfRulesBrain& b = *g->Brain();
  const int from = phase_;
  switch (phase) {
    case kPhaseBidding: {
      // Restoring a bidding phase out of a finished game takes that game back before the new deal,
      // so it does not stay booked.
      if (restoring && from == kPhaseGameOver) g->UndoLastGame();
      g->NewDeal(restoring);
      endedEarly_ = 0;
      continuePending_ = 0;
      int seat = -1;
      // A seat that has to play its compulsory solo now skips the reservation question. Seat 0
      // goes straight to the game-choice panel; for another seat the evaluation is triggered at
      // once. The base SetPhase comes first because the Evaluate command is accepted only in the
      // bidding, declaring and exchange phases.
      if (g->CheckCompulsorySolo(seat) && seat >= 0) {
        g->stateWord = seat == 0 ? doppelkopf::kStateNameReservation : doppelkopf::kStateStart;
        FourPlayerTableView::SetPhase(kPhaseBidding, restoring);
        platform::NoteAlert(kDokoList, 105, SeatName(seat));
        if (seat == 0) {
          ShowGameChoice(false);
          SetPhase(kPhaseDeclaring, false);
        } else {
          HandleCommand(kItemFpEvaluate);
        }
        return;
      }
      if (window_ != 0) host::SetSelection(host::GetDialogItem(window_, gameComboId_), 0);
      // With animations on, the buttons are only placed and enabled here and stay hidden; they are
      // shown after the base call, just before the computer seats start to answer.
      if (g->stateWord == doppelkopf::kStateAskReservation) ShowReservationButtons(!Setting(Preferences::kAnimations));
      break;
    }
    case kPhaseDeclaring:
      switch (g->stateWord) {
        case doppelkopf::kStateCompulsoryQuestion: ShowCompulsorySoloQuestion(); break;
        case doppelkopf::kStateLustQuestion: ShowLustSoloQuestion(); break;
        case 8: break;
        case doppelkopf::kStatePoverty: ShowPovertyQuestion(); break;
        // The marriage entry is offered only if the person announced a reservation and holds both
        // Kreuz Damen.
        default: ShowGameChoice(g->answers[0] == 1 && g->HoldsBothKreuzDamen(0)); break;
      }
      break;
    case kPhasePlaying:
      // A restored game may stand in the middle of a trick; a card in the first trick slot brings
      // back the pending continue step.
      if (restoring) continuePending_ = b.trickCards[0] != 0 ? 1 : 0;
      knownSau_ = g->sauHolder;
      knownSupersau_ = g->supersauHolder;
      break;
    case kPhaseGameOver:
    case kPhaseSeriesOver:
      // A restored end of game must not be booked or paid a second time, so ending the game and
      // settling the stake are left out then.
      if (!restoring) {
        continuePending_ = 0;
        g->EndGame();
        // The stake of the game moves between the table and the capital;
        // a capital below zero ends the stay in the cemetery.
        const int32_t stake = settings_ != nullptr ? settings_->I32(Preferences::kStakePerPoint) : 0;
        // If the stake cannot be settled, the cemetery phase replaces the game-over phase. The
        // early return keeps the normal end, with its redraw and voice, from running as well.
        if (!g->SettleStake(0, EffectiveStake(0, stake), false)) {
          if (ReceptionHooks().showCemetery) ReceptionHooks().showCemetery(5);
          HideGameControls();
          FourPlayerTableView::SetPhase(kPhaseCemetery, false);
          InvalidateWindow();
          return;
        }
      }
      StartAutoContinue();
      break;
    case kPhase6:
      // -1 marks a free slot; marks left from an earlier exchange would otherwise count as chosen
      // cards.
      exchangeChoice_.fill(-1);
      HideGameControls();
      PlaceYesNoButtons();
      if (window_ != 0) {
        host::ShowItem(window_, kItemFpEvaluate2, true);
        // Comes after PlaceYesNoButtons, which disables items 110 to 112. With no poverty cards
        // there is nothing to choose, so the button is usable at once; otherwise PlayCardAt
        // enables it when the selection is complete.
        host::EnableItem(window_, kItemFpEvaluate2, g->povertyCardCount == 0);
      }
      break;
    default:
      break;
  }
  FourPlayerTableView::SetPhase(phase, restoring);
  switch (phase) {
    case kPhaseBidding:
      if (window_ != 0 && Setting(Preferences::kAnimations)) {
        for (int id : {kItemFpReservation, kItemFpHealthy, kItemFpEvaluate}) host::ShowItem(window_, id, true);
      }
      if (g->stateWord == doppelkopf::kStateAskReservation) RunReservationRound(!restoring);
      break;
    case kPhaseDeclaring:
      // Reads stateWord again after the base call, so the round that runs fits the state as it is
      // now. When a game is restored the rounds run without voices.
      if (g->stateWord == doppelkopf::kStateCompulsoryQuestion) RunCompulsorySoloRound(!restoring);
      else if (g->stateWord == doppelkopf::kStateLustQuestion) RunLustSoloRound(!restoring);
      else if (g->stateWord == doppelkopf::kStatePoverty) RunPovertyRound(!restoring);
      break;
    case kPhaseGameOver:
    case kPhaseSeriesOver:
      InvalidateArea(true);
      // The results window too: the game just booked is its newest row.
      RedrawWindows(true, true);
      // A thrown-in game was never played and a restored one has had its ending, so neither gets
      // the closing voice.
      if (!restoring && b.Game().kind != doppelkopf::kThrowInFlag) PlayGameOverVoice();
      break;
    default:
      break;
  }
}

void DoppelkopfTableView::HideGameControls() {
  if (window_ != 0) {
    for (int id : {113, 103, 104, 117, 102, 101, 112, 111, 105, 106, 107, 108, 109, 100, 110})
      host::ShowItem(window_, id, false);
  }
  FourPlayerTableView::HideGameControls();
}

// Puts the controls of the current phase back in place by running the same routines that first
// showed them, so the positions are worked out from the present panel rectangles. State 8 has no
// controls of its own here.
void DoppelkopfTableView::PlacePhaseControls() {
  if (fourGame_ == nullptr) return;
  if (phase_ == kPhasePlaying) {
    PlaceContinueButton();
  } else if (phase_ == kPhaseBidding || phase_ == kPhaseDeclaring) {
    switch (fourGame_->stateWord) {
      case doppelkopf::kStateAskReservation: ShowReservationButtons(true); break;
      case doppelkopf::kStateCompulsoryQuestion: ShowCompulsorySoloQuestion(); break;
      case doppelkopf::kStateLustQuestion: ShowLustSoloQuestion(); break;
      case 8: break;
      case doppelkopf::kStatePoverty: ShowPovertyQuestion(); break;
      default:
        if (fourGame_->stateWord >= doppelkopf::kStateNameReservation)
          ShowGameChoice(fourGame_->answers[0] == 1 && fourGame_->HoldsBothKreuzDamen(0));
        break;
    }
  } else if (phase_ == kPhase6) {
    PlaceYesNoButtons();
    if (window_ != 0) host::ShowItem(window_, kItemFpEvaluate2, true);
  }
}

// ---- the answer passes -------------------------------------------------------

namespace {
// The setting counts tenths of a second and the factor 6 turns them into sixtieths: 15 tenths
// become a delay of 90. Without settings there is no pause.
int Pause(const Preferences* s) { return s != nullptr ? s->U16(Preferences::kPlayPauseTenths) * 6 : 0; }
int VoicePause(const Preferences* s, int id) { return s != nullptr ? s->SizeValue(int16_t(id)) * 6 : 0; }
}  // namespace

// Lets the computer seats answer in playing order, beginning with the leader, and stops at the
// first seat that is not a computer. With leader 2 and the person at seat 0, seats 2 and 3 answer
// here; seat 1 follows in FinishReservationRound after the person's answer.
void DoppelkopfTableView::RunReservationRound(bool voice) {
  DoppelkopfGame* g = fourGame_;
  Delay(Pause(settings_));
  const int leader = g->Brain()->leader & 3;
  for (int i = 0; i < 4; ++i) {
    const int seat = (leader + i) % 4;
    if (!g->computerSeats[seat]) break;
    DrawSeatAnswer(seat);
    if (voice) VoiceReservation(seat);
    const int next = (seat + 1) % 4;
    // Waits only when another computer seat speaks next; before the person's turn there is no
    // delay.
    if (i < 3 && g->computerSeats[next]) Delay(VoicePause(settings_, 1604));
  }
}

// Takes the seats that sit between the person and the leader. With leader 3 these are seats 1 and
// 2; with leader 0 all three others; with leader 1 none, because they have all answered before the
// person.
void DoppelkopfTableView::FinishReservationRound() {
  DoppelkopfGame* g = fourGame_;
  const int leader = g->Brain()->leader & 3;
  for (int seat = 1; seat != leader && seat < 4; ++seat) {
    DrawSeatAnswer(seat);
    VoiceReservation(seat);
    if (seat + 1 != leader && seat + 1 < 4) Delay(VoicePause(settings_, 1604));
  }
  if (window_ != 0) {
    host::EnableItem(window_, kItemFpHealthy, false);
    host::EnableItem(window_, kItemFpReservation, false);
  }
  int dealer = 0;
  g->GetDealer(dealer);
  // If seat 0 is the dealer the evaluation follows at once. Otherwise only the button is enabled,
  // and the person or the automatic continue moves the table on.
  if (dealer != 0) {
    if (window_ != 0) host::EnableItem(window_, kItemFpEvaluate, true);
  } else {
    HandleCommand(kItemFpEvaluate);
  }
}

// Stores the person's answer to the first question as 1 or 0, shows it, then lets the remaining
// seats speak. While the table is still waiting, the click is turned down with an alert and
// nothing is stored. The automatic continue starts last, once the round has settled which button
// is active.
void DoppelkopfTableView::AnswerReservation(bool reservation) {
  if (Waiting()) {
    platform::NoteAlert(kDokoList, 104);
    InvalidateWindow();
    return;
  }
  if (window_ != 0) {
    host::EnableItem(window_, kItemFpHealthy, false);
    host::EnableItem(window_, kItemFpReservation, false);
  }
  fourGame_->SetReservationAnswer(0, reservation ? 1 : 0);
  DrawSeatAnswer(0);
  FinishReservationRound();
  StartAutoContinue();
}

// Asks the computer seats from the leader on whether they play their compulsory solo, and stops at
// the person or at the first seat whose answer carries the compulsory mark. A result of 0 or 1
// means the seat has nothing to say here, so no voice pause follows it.
void DoppelkopfTableView::RunCompulsorySoloRound(bool voice) {
  DoppelkopfGame* g = fourGame_;
  Delay(Pause(settings_));
  const int leader = g->Brain()->leader & 3;
  for (int i = 0; i < 4; ++i) {
    const int seat = (leader + i) % 4;
    if (!g->computerSeats[seat]) break;
    const uint32_t k = g->AskReservation(seat);
    DrawSeatAnswer(seat);
    if (voice) VoiceCompulsorySolo(seat);
    if (k > 1 && i < 3 && g->computerSeats[(seat + 1) % 4]) Delay(VoicePause(settings_, 1640));
    // The bubble and the voice come before the evaluation, because that moves the table to another
    // phase. The return is needed for the same reason: going on would question seats about a state
    // that is already over.
    if (k & doppelkopf::kCompulsoryMark) {
      HandleCommand(kItemFpEvaluate);
      return;
    }
  }
}

// Covers the seats after the person, up to the leader. Unlike the first half it does not evaluate
// when a seat claims the solo; all of these seats answer, and then the continue button is enabled.
void DoppelkopfTableView::FinishCompulsorySoloRound() {
  DoppelkopfGame* g = fourGame_;
  if (window_ != 0) {
    host::EnableItem(window_, kItemFpNo, false);
    host::EnableItem(window_, kItemFpYes, false);
  }
  Delay(Pause(settings_));
  const int leader = g->Brain()->leader & 3;
  for (int seat = 1; seat != leader && seat < 4; ++seat) {
    g->AskReservation(seat);
    DrawSeatAnswer(seat);
    VoiceCompulsorySolo(seat);
    if (seat + 1 != leader && seat + 1 < 4) Delay(VoicePause(settings_, 1640));
  }
  if (window_ != 0) host::EnableItem(window_, kItemFpEvaluate2, true);
}

// Follows the same course as the compulsory round but ends on a different test.
void DoppelkopfTableView::RunLustSoloRound(bool voice) {
  DoppelkopfGame* g = fourGame_;
  Delay(Pause(settings_));
  const int leader = g->Brain()->leader & 3;
  for (int i = 0; i < 4; ++i) {
    const int seat = (leader + i) % 4;
    if (!g->computerSeats[seat]) break;
    const uint32_t k = g->AskReservation(seat);
    DrawSeatAnswer(seat);
    if (voice) VoiceLustSolo(seat);
    if (k > 1 && i < 3 && g->computerSeats[(seat + 1) % 4]) Delay(VoicePause(settings_, 1640));
    // The kinds between 2 and the marriage bit are solos, and the first one settles the question.
    // Marriage and the higher kinds only count as a reservation for something else, so the round
    // goes on past them.
    if (k > 1 && k < kKindHochzeit) {
      HandleCommand(kItemFpEvaluate);
      return;
    }
  }
}

void DoppelkopfTableView::FinishLustSoloRound() {
  DoppelkopfGame* g = fourGame_;
  Delay(Pause(settings_));
  const int leader = g->Brain()->leader & 3;
  for (int seat = 1; seat != leader && seat < 4; ++seat) {
    g->AskReservation(seat);
    DrawSeatAnswer(seat);
    VoiceLustSolo(seat);
    if (seat + 1 != leader && seat + 1 < 4) Delay(VoicePause(settings_, 1640));
  }
  if (window_ != 0) {
    host::EnableItem(window_, kItemFpNo, false);
    host::EnableItem(window_, kItemFpYes, false);
    host::EnableItem(window_, kItemFpEvaluate2, true);
  }
}

// Offers the poverty to the computer seats in playing order until one takes it or the person's
// turn comes. The poor seat is not asked; it only shows its bubble and plays its sound. Without a
// taker the method leaves the buttons alone, so the person can still answer.
void DoppelkopfTableView::RunPovertyRound(bool voice) {
  DoppelkopfGame* g = fourGame_;
  Delay(Pause(settings_));
  const int leader = g->Brain()->leader & 3;
  bool taken = false;
  for (int i = 0; i < 4 && !taken; ++i) {
    const int seat = (leader + i) % 4;
    if (!g->computerSeats[seat]) break;
    if (seat == g->poorSeat) {
      DrawSeatAnswer(seat);
      if (voice && Services().playSound) Services().playSound(1648, seat);
    } else {
      if (g->WillTakePoverty(seat, g->povertyCardCount)) {
        g->SetPovertyTaker(seat);
        taken = true;
        // Once a seat has taken the cards the person has nothing left to decide, so both answer
        // buttons go off.
        if (window_ != 0) {
          host::EnableItem(window_, kItemFpNo, false);
          host::EnableItem(window_, kItemFpYes, false);
        }
      }
      DrawSeatAnswer(seat);
      if (voice && Services().playSound) Services().playSound(taken ? 1640 : 1641, seat);
    }
    if (!taken && i < 3 && g->computerSeats[(seat + 1) % 4]) Delay(Pause(settings_));
  }
  if (!taken) return;
  if (Setting(Preferences::kAutoContinue)) {
    Delay(settings_->U16(Preferences::kAutoContinuePause) * 3);
    // The phase is looked at again after the delay, so the evaluation is skipped if play has
    // already begun by then.
    if (phase_ != kPhasePlaying) HandleCommand(kItemFpEvaluate);
  } else if (window_ != 0) {
    host::ShowItem(window_, kItemFpEvaluate2, true);
    host::EnableItem(window_, kItemFpEvaluate2, true);
  }
}

// Asks the seats after the person, leaving out the poor one. The first taker triggers the
// evaluation at once and ends the round, so later seats are not asked. If nobody takes the cards,
// the continue button is enabled and Evaluate decides what follows.
void DoppelkopfTableView::FinishPovertyRound() {
  DoppelkopfGame* g = fourGame_;
  Delay(Pause(settings_));
  const int leader = g->Brain()->leader & 3;
  for (int seat = 1; seat != leader && seat < 4; ++seat) {
    if (seat == g->poorSeat) continue;
    const bool takes = g->WillTakePoverty(seat, g->povertyCardCount);
    if (takes) g->SetPovertyTaker(seat);
    DrawSeatAnswer(seat);
    if (Services().playSound) Services().playSound(takes ? 1640 : 1641, seat);
    if (takes) {
      HandleCommand(kItemFpEvaluate);
      return;
    }
    if (seat + 1 != leader && seat + 1 < 4) Delay(Pause(settings_));
  }
  if (window_ != 0) {
    host::EnableItem(window_, kItemFpNo, false);
    host::EnableItem(window_, kItemFpYes, false);
    host::EnableItem(window_, kItemFpEvaluate2, true);
  }
}

// Serves the compulsory, lust-solo and poverty questions alike. A yes is evaluated at once,
// without asking the seats after the person. A no is drawn and hands over to the Finish round that
// belongs to stateWord. Both buttons are disabled before that, so the question cannot be answered
// twice during the pauses.
void DoppelkopfTableView::AnswerSecondQuestion(bool yes) {
  if (Waiting()) {
    platform::NoteAlert(kDokoList, 104);
    return;
  }
  if (window_ != 0) {
    host::EnableItem(window_, kItemFpNo, false);
    host::EnableItem(window_, kItemFpYes, false);
  }
  DoppelkopfGame* g = fourGame_;
  if (yes) {
    g->SetReservationAnswer(0, doppelkopf::kAnswerYes);
    HandleCommand(kItemFpEvaluate);
  } else {
    g->SetReservationAnswer(0, doppelkopf::kAnswerNo);
    DrawSeatAnswer(0);
    switch (g->stateWord) {
      case doppelkopf::kStateCompulsoryQuestion: FinishCompulsorySoloRound(); break;
      case doppelkopf::kStateLustQuestion: FinishLustSoloRound(); break;
      case doppelkopf::kStatePoverty: FinishPovertyRound(); break;
      default: break;
    }
  }
  StartAutoContinue();
}

// ---- the evaluation ----------------------------------------------------------

void DoppelkopfTableView::NotePovertyTaken(int taker, int count, bool withCount) {
  const bool woman = settings_ != nullptr && settings_->Voice(taker) < 4;
  const std::string name = SeatName(taker);
  if (withCount) {
    platform::NoteAlertTwoParams(kDokoList, int16_t(woman ? 113 : 114), name, std::to_string(count));
  } else {
    platform::NoteAlert(kDokoList, int16_t(woman ? 115 : 116), name);
  }
}

// The common way into play. The reservations are resolved before the phase changes, so that
// SetPhase reads the holders of the settled game.
void DoppelkopfTableView::StartPlay() {
  fourGame_->ResolveReservations();
  InvalidateWindow();
  ClearContinueCheck();
  SetPhase(kPhasePlaying, false);
}

// The turning point after each round. In the exchange phase the button means that the person's
// cards are ready, so stateWord is not consulted there.
void DoppelkopfTableView::Evaluate() {
  StopAutoContinue();
  DoppelkopfGame* g = fourGame_;
  if (phase_ == kPhase6) {
    FinishExchange();
    return;
  }
  // The result is fetched before stateWord is read, so any change the call makes to the state
  // already counts in the switch below.
  const int r = g->ReservationResult(0);
  switch (g->stateWord) {
    case doppelkopf::kStateSettled: StartPlay(); break;
    case doppelkopf::kStatePoverty:
      // Result 0 asks the poverty question, 1 opens the person's own card exchange, and 2 lets the
      // game exchange the cards for the taker. Any other result means nobody took the poverty.
      if (r == 0) {
        SetPhase(kPhaseDeclaring, false);
      } else if (r == 1) {
        SetPhase(kPhase6, false);
      } else if (r == 2) {
        Card cards[12] = {};
        int taker = -1;
        g->ExchangePovertyCards(cards, taker);
        int trumps = 0;
        // Empty places in the array are 0 and must be left out before the trump test; the sum is
        // the number named in the alert.
        for (Card c : cards) trumps += c != 0 && g->Brain()->IsTrump(c);
        if (taker >= 0) NotePovertyTaken(taker, trumps, true);
        g->Brain()->povertyExchanged = true;
        StartPlay();
      } else {
        // The rule value 1 lets the hand be played although nobody took the poverty. With any
        // other value, or without rules, the game ends here unplayed.
        const bool played = g->RulesBytes() != nullptr &&
                            platform::DoppelkopfRules(g->RulesBytes()).I16(platform::DoppelkopfRules::kPovertyNobodyTakes) == 1;
        if (played) {
          StartPlay();
        } else {
          g->ResolveReservations();
          SetPhase(kPhaseGameOver, false);
        }
      }
      break;
    case doppelkopf::kStateThrowIn:
      // With more than one reservation an extra alert comes first. The one naming the seat appears
      // only with animations on. The game then ends without a card being played.
      if (g->CountReservations() > 1) platform::NoteAlert(kDokoList, 126);
      if (Setting(Preferences::kAnimations)) platform::NoteAlert(kDokoList, 110, SeatName(g->throwInSeat));
      g->ResolveReservations();
      SetPhase(kPhaseGameOver, false);
      break;
    default:
      SetPhase(kPhaseDeclaring, false);
      break;
  }
}

// ---- the game-choice panel ---------------------------------------------------

void DoppelkopfTableView::FillGameCombo(bool marriage) {
  gameChoiceCodes_.fill(-1);
  if (window_ == 0 || fourGame_ == nullptr) return;
  const host::WindowId combo = host::GetDialogItem(window_, gameComboId_);
  host::ClearEntries(combo);
  int rows = 0;
  auto add = [&](int code) {
    // Keeps the row index within bounds; further entries are dropped.
    if (rows >= 19) return;
    // Codes 5 to 14 have a second set of names for German suits: code 7 reads string 2727 instead
    // of 2707. If a string is missing, the bare number is shown.
    const bool german = media::GermanSuitsFlag != 0 && code >= 5 && code <= 14;
    std::string text(platform::FindStringResource(int16_t((german ? 2720 : 2700) + code)));
    if (text.empty()) text = std::to_string(code);
    host::AddEntry(combo, text);
    gameChoiceCodes_[size_t(rows++)] = int16_t(code);
  };
  add(-1);
  const uint32_t kind = fourGame_->Brain()->Game().kind;
  const int32_t solos = fourGame_->RulesBytes() != nullptr ? platform::DoppelkopfRules(fourGame_->RulesBytes()).I32(platform::DoppelkopfRules::kSoloKinds) : 0;
  if (marriage && fourGame_->HoldsBothKreuzDamen(0)) add(kChoiceHochzeit);
  if (solos & 4) add(kChoiceFarbsolo);
  if (solos & 2) add(kChoiceReinesFarbsolo);
  int code = 5;
  // Walks the rule bits and the codes together: bit 8 is code 5, 16 is 6, and so on up to 4096 as
  // code 14. At bit 8192 the code would be 15, which the limit keeps out, since 15 is not a solo
  // here.
  for (uint32_t bit = 8; bit <= 8192; bit <<= 1, ++code)
    if ((uint32_t(solos) & bit) != 0 && code <= 14) add(code);
  const bool poverty = (kind & doppelkopf::kPovertyFlag) != 0;
  const bool throwIn = fourGame_->RulesBytes() != nullptr &&
                       platform::DoppelkopfRules(fourGame_->RulesBytes()).I16(platform::DoppelkopfRules::kThrowInRule) != 0 &&
                       (fourGame_->Brain()->seats[0].choice.kind & doppelkopf::kThrowInFlag) != 0;
  // Neither a throw-in nor a second poverty is offered while the current game already carries the
  // poverty flag.
  if (throwIn && !poverty) add(kChoiceThrowIn);
  if (fourGame_->MayDeclarePoverty(0) && !poverty) add(kChoicePoverty);
}

// Refills the list, hides the controls of the previous question and moves the group onto the
// choice panel. The radio buttons are cleared so that no suit from an earlier game is taken over.
void DoppelkopfTableView::ShowGameChoice(bool marriage) {
  FillGameCombo(marriage);
  HideGameControls();
  if (window_ == 0) return;
  host::Rect panel;
  ChoicePanelRect(panel);
  const host::Rect combo = host::GetItemRect(window_, gameComboId_);
  // The shift is measured from where the combo stands now, and the same dx and dy go to the whole
  // group, so the spacing between its items is kept. A combo at left 290 and a panel at left 300
  // give dx = 20.
  const int dx = panel.left + 10 - combo.left;
  // The combo box's rectangle reaches down over its open list; its field is
  // one text line high.
  const int fieldHeight = 22;
  const int dy = panel.bottom - 9 - fieldHeight - combo.top;
  // Item 104 is moved with the group but not shown; the question's text is painted by
  // DrawGameChoiceQuestion.
  for (int id : {104, 117, 109, 105, 106, 107, 108}) host::MoveItem(window_, id, host::GetItemRect(window_, id).Offset(dx, dy));
  for (int id : {117, 109, 105, 106, 107, 108}) host::ShowItem(window_, id, true);
  for (int id = 105; id <= 108; ++id) host::SetItemCheck(window_, id, 0);
  // Row 0 carries the code -1 and cannot be confirmed, so the first real game in row 1 is
  // preselected, and the suit buttons are set to match it.
  host::SetSelection(host::GetDialogItem(window_, gameComboId_), 1);
  UpdateSuitButtons(1);
  InvalidateArea(false);
}

void DoppelkopfTableView::DrawGameChoiceQuestion() {
  host::Rect panel;
  ChoicePanelRect(panel);
  if (choicePanelPicture_ != nullptr) platform::DrawPictureAt(choicePanelPicture_, panel);
  if (window_ == 0) return;
  platform::SetTextFont(3);
  platform::SetTextSize(12);
  platform::SetTextFace(1);
  // The question stands on the panel's wood band.
  const std::string text = platform::GetIndString(kDokoList, 19);
  DrawColoredText(panel.left + (panel.Width() - platform::StringWidth(text)) / 2, panel.top + 22, text,
                  host::Color{0xFA, 0xE6, 0xAA});
  // The text face is shared drawing state and is set back so that later text is not drawn in this
  // style.
  platform::SetTextFace(0);
}

// Enables the suit buttons only for games that need a suit. For the others the checks are removed
// too, so a suit picked earlier does not come back when the selection changes again.
void DoppelkopfTableView::UpdateSuitButtons(int row) {
  if (window_ == 0) return;
  const int code = gameChoiceCode(row);
  const bool suits = code == 3 || code == 4 || code == 7 || code == 8;
  for (int id = 105; id <= 108; ++id) {
    host::EnableItem(window_, id, suits);
    if (!suits) host::SetItemCheck(window_, id, 0);
  }
}

// Turns the selected row into a game and returns false if the row has no game or a needed suit is
// not checked. Code 5 gives suit 4 and kind 8 without looking at the radio buttons; code 3 with
// the third button checked gives suit 2 and kind 4.
bool DoppelkopfTableView::ReadGameChoice(GameChoice& out) {
  if (window_ == 0) return false;
  const int row = host::GetSelection(host::GetDialogItem(window_, gameComboId_));
  const ChoiceKind* c = FindChoice(gameChoiceCode(row));
  if (c == nullptr) return false;
  int suit = c->suit;
  if (suit == -2) {
    suit = -1;
    for (int s = 0; s < 4; ++s)
      if (host::GetItemCheck(window_, 105 + s) != 0) suit = s;
    if (suit < 0) return false;
  }
  out = GameChoice{suit, c->kind};
  return true;
}

// Closes the panel with one of three outcomes: a throw-in ends the game, a poverty looks for a
// taker among the other seats, and any other choice starts play. An incomplete choice only beeps
// and leaves the panel open.
void DoppelkopfTableView::ConfirmGameChoice() {
  GameChoice choice;
  if (!ReadGameChoice(choice)) {
    platform::Beep(1);
    return;
  }
  DoppelkopfGame* g = fourGame_;
  doppelkopf::DoppelkopfRulesBrain& b = *g->Brain();
  if (choice.kind == doppelkopf::kThrowInFlag) {
    g->SetLocalGameChoice(choice);
    b.SetGame(choice);
    g->stateWord = doppelkopf::kStateThrowIn;
    g->throwInSeat = 0;
    g->ResolveReservations();
    SetPhase(kPhaseGameOver, false);
    return;
  }
  g->SetLocalGameChoice(choice);
  if (choice.kind == doppelkopf::kPovertyFlag) {
    g->poorSeat = 0;
    // Trumps are counted as in the normal game, not in the chosen one, because that is the game
    // played once the poverty is taken.
    g->povertyCardCount = int16_t(b.TrumpCount(0, GameChoice{0, kKindNormal}));
    int taker = -1;
    g->FindPovertyTaker(taker);
    g->stateWord = doppelkopf::kStatePoverty;
    if (taker >= 0) {
      // IsTrump judges by the current game, so the normal game must be set before the exchanged
      // cards are counted below.
      b.SetGame(GameChoice{0, kKindNormal});
      Card cards[12] = {};
      g->ExchangePovertyCards(cards, taker);
      int trumps = 0;
      for (Card c : cards) trumps += c != 0 && b.IsTrump(c);
      // If no trump was among the exchanged cards, the alert without a number is used.
      NotePovertyTaken(taker, trumps, trumps > 0);
      b.povertyExchanged = true;
      StartPlay();
    } else {
      platform::NoteAlert(kDokoList, 118);
      const bool played = g->RulesBytes() != nullptr &&
                          platform::DoppelkopfRules(g->RulesBytes()).I16(platform::DoppelkopfRules::kPovertyNobodyTakes) == 1;
      if (played) {
        b.povertyExchanged = true;
        StartPlay();
      } else {
        // Only when the hand is not played is the poverty itself entered as the game, so that
        // resolving and ending work on the person's declaration.
        b.SetGame(choice);
        g->ResolveReservations();
        SetPhase(kPhaseGameOver, false);
      }
    }
    return;
  }
  StartPlay();
}

// ---- questions and answers on the table ------------------------------------

void DoppelkopfTableView::ShowReservationButtons(bool show) {
  if (window_ == 0) return;
  host::Rect panel;
  QuestionPanelRect(panel);
  const host::Rect q = host::GetItemRect(window_, kItemFpQuestion);
  const int dx = panel.left + 9 - q.left, dy = panel.top + 9 - q.top;
  // Item 103 moves along although it is not shown below.
  for (int id : {103, 102, 101, 100}) host::MoveItem(window_, id, host::GetItemRect(window_, id).Offset(dx, dy));
  host::EnableItem(window_, kItemFpHealthy, true);
  host::EnableItem(window_, kItemFpReservation, true);
  host::EnableItem(window_, kItemFpEvaluate, false);
  if (show)
    for (int id : {102, 101, 100}) host::ShowItem(window_, id, true);
}

// Aligns the group to the right edge of the panel, using the second question item as its anchor.
// All three buttons end up disabled, so each caller has to enable what it needs afterwards.
void DoppelkopfTableView::PlaceYesNoButtons() {
  if (window_ == 0) return;
  host::Rect panel;
  QuestionPanelRect(panel);
  const host::Rect q = host::GetItemRect(window_, kItemFpQuestion2);
  const int dx = panel.right - 9 - q.right, dy = panel.top + 9 - q.top;
  for (int id : {113, 112, 111, 110}) host::MoveItem(window_, id, host::GetItemRect(window_, id).Offset(dx, dy));
  for (int id : {110, 111, 112}) host::EnableItem(window_, id, false);
}

// Yes is available only as long as the person has not yet played the compulsory solo. The
// lust-solo and poverty questions call this method first and then change the enabled state to suit
// themselves.
void DoppelkopfTableView::ShowCompulsorySoloQuestion() {
  HideGameControls();
  PlaceYesNoButtons();
  if (window_ == 0) return;
  host::EnableItem(window_, kItemFpYes, !fourGame_->HasPlayedCompulsorySolo(0));
  host::EnableItem(window_, kItemFpNo, true);
  for (int id : {112, 111, 110}) host::ShowItem(window_, id, true);
  InvalidateTableArea();
}

void DoppelkopfTableView::ShowLustSoloQuestion() {
  ShowCompulsorySoloQuestion();
  if (window_ == 0) return;
  host::EnableItem(window_, kItemFpYes, true);
  const bool throwIn = (fourGame_->Brain()->seats[0].choice.kind & doppelkopf::kThrowInFlag) != 0;
  // Refusing a solo is possible only if the reservation has another ground: both Kreuz Damen, a
  // hand that may be thrown in, or a poverty. Without one, the person can only answer yes.
  host::EnableItem(window_, kItemFpNo, fourGame_->HoldsBothKreuzDamen(0) || throwIn || fourGame_->MayDeclarePoverty(0));
}

void DoppelkopfTableView::ShowPovertyQuestion() {
  ShowCompulsorySoloQuestion();
  if (window_ != 0) host::EnableItem(window_, kItemFpYes, true);
}


// Draws at the rectangle of a dialog item, so the text follows when the buttons are moved to
// another panel position.
void DoppelkopfTableView::DrawPanelText(int item, const std::string& text, int dx) {
  const host::Rect r = host::GetItemRect(window_, item);
  platform::SetTextFont(3);
  platform::SetTextSize(12);
  platform::SetTextFace(1);
  DrawColoredText(r.left + 2 + dx, r.top + 14, text, host::Color{0xFA, 0xE6, 0xAA});
  platform::SetTextFace(0);
}

void DoppelkopfTableView::DrawReservationQuestion() {
  host::Rect panel;
  QuestionPanelRect(panel);
  if (questionPanelPicture_ != nullptr) platform::DrawPictureAt(questionPanelPicture_, panel);
  if (window_ != 0) DrawPanelText(kItemFpQuestion, platform::GetIndString(kDokoList, 12), 0);
}

void DoppelkopfTableView::DrawCompulsorySoloQuestion() {
  host::Rect panel;
  QuestionPanelRect(panel);
  if (questionPanelPicture_ != nullptr) platform::DrawPictureAt(questionPanelPicture_, panel);
  if (window_ != 0) DrawPanelText(kItemFpQuestion2, platform::GetIndString(kDokoList, 13), 0);
}

void DoppelkopfTableView::DrawLustSoloQuestion() {
  host::Rect panel;
  QuestionPanelRect(panel);
  if (questionPanelPicture_ != nullptr) platform::DrawPictureAt(questionPanelPicture_, panel);
  if (window_ != 0) DrawPanelText(kItemFpQuestion2, platform::GetIndString(kDokoList, 14), 0);
}

void DoppelkopfTableView::DrawPovertyQuestion() {
  host::Rect panel;
  QuestionPanelRect(panel);
  if (questionPanelPicture_ != nullptr) platform::DrawPictureAt(questionPanelPicture_, panel);
  if (window_ != 0) DrawPanelText(kItemFpQuestion2, platform::GetIndString(kDokoList, 109), 2);
}

// Chooses text and bubble for one seat from stateWord and that seat's answer. If there is nothing
// to say the text stays empty and no bubble is drawn, so callers need not check first.
void DoppelkopfTableView::DrawSeatAnswer(int seat) {
  DoppelkopfGame* g = fourGame_;
  if (g == nullptr || seat < 0 || seat > 3 || window_ == 0) return;
  std::string text;
  int element = seat + 32;
  const int answer = g->ReservationAnswer(seat);
  switch (g->stateWord) {
    case doppelkopf::kStateAskReservation:
      text = platform::GetIndString(kDokoList, g->AskReservation(seat) > 1 ? 4 : 5);
      break;
    case doppelkopf::kStateCompulsoryQuestion: {
      // The person's stored answer is put into the same form as a computer's reply: 2 becomes
      // 0x4000 and shows text 6, 3 becomes 2 and shows text 7. No answer becomes 0 and draws
      // nothing.
      const uint32_t w = g->computerSeats[seat] ? g->AskReservation(seat) : uint32_t(answer == 2 ? 0x4000 : answer == 3 ? 2 : 0);
      if (w > 1) text = platform::GetIndString(kDokoList, (w & 0x4000) ? 6 : 7);
      break;
    }
    case doppelkopf::kStateLustQuestion: {
      const uint32_t w = g->computerSeats[seat] ? g->AskReservation(seat) : uint32_t(answer == 2 ? 4 : answer == 3 ? 0x2000 : 0);
      // The mask 0x1ffe covers the solo bits. A stored 2 becomes 4, lies inside it and shows text
      // 6; a stored 3 becomes 0x2000, lies outside and shows text 7.
      if (w > 1) text = platform::GetIndString(kDokoList, (w & 0x1ffe) ? 6 : 7);
      break;
    }
    case 8:
      // Only the other seats announce a marriage here, and the longer text always takes a wide
      // bubble.
      if (seat != 0 && (g->AskReservation(seat) & kKindHochzeit)) {
        text = platform::GetIndString(kDokoList, 17);
        element = seat + 36;
      }
      break;
    case doppelkopf::kStatePoverty:
      if (seat == g->poorSeat) {
        text = platform::GetIndString(kDokoList, 112);
        element = seat + 36;
      } else if (answer == 2 || answer == 3) {
        text = platform::GetIndString(kDokoList, answer == 2 ? 6 : 7);
      }
      break;
    default:
      break;
  }
  if (text.empty()) return;
  // The large rooms speak in the wide bubbles (elements 36-39).
  const int shown = RoomSize() >= kRoomLarge && element < 36 ? element + 4 : element;
  host::Rect bubble;
  DrawElementPicture(shown, bubble);
  DrawBubbleText(shown, text, true);
}

// Plays the sound that matches the bubble from DrawSeatAnswer. The idle timer is reset on both
// sides, so time spent on the sound does not count as idleness.
void DoppelkopfTableView::VoiceReservation(int seat) {
  if (!Services().playSound) return;
  ResetIdleTimer();
  Services().playSound(fourGame_->AskReservation(seat) > 1 ? 1604 : 1603, seat);
  ResetIdleTimer();
}

// A seat with nothing to declare, a result of 0 or 1, stays silent, just as it gets no bubble.
void DoppelkopfTableView::VoiceCompulsorySolo(int seat) {
  if (!Services().playSound) return;
  const uint32_t w = fourGame_->AskReservation(seat);
  if (w <= 1) return;
  ResetIdleTimer();
  Services().playSound((w & 0x4000) ? 1640 : 1641, seat);
  ResetIdleTimer();
}

void DoppelkopfTableView::VoiceLustSolo(int seat) {
  if (!Services().playSound) return;
  const uint32_t w = fourGame_->AskReservation(seat);
  if (w <= 1) return;
  ResetIdleTimer();
  // Marriage and the two highest kinds sound like a no, because they are reservations but not
  // solos; the solo kinds get the yes.
  Services().playSound((w & (0x2000 | 0x8000 | 0x10000)) ? 1641 : 1640, seat);
  ResetIdleTimer();
}

// ---- phase 6: the person's poverty exchange --------------------------------

int DoppelkopfTableView::ReceivedCards(Card out[4]) { return fourGame_->PovertyGivenCards(out); }

// Counts the person's cards that are not trump in the normal game. The current game is swapped for
// that and put back before returning; leaving it out would change the game for everything that
// follows.
int DoppelkopfTableView::NonTrumpCount() {
  uint8_t hand[12] = {};
  LocalHand(hand);
  doppelkopf::DoppelkopfRulesBrain& b = *fourGame_->Brain();
  const GameChoice saved = b.Game();
  b.SetGame(GameChoice{0, kKindNormal});
  int n = 0;
  for (uint8_t c : hand) n += c != 0 && !b.IsTrump(c);
  b.SetGame(saved);
  return n;
}

// The base class goes first, so a hit it reports wins. In the exchange phase the received cards
// then get the codes 13 to 16, directly after the twelve places of the hand.
int DoppelkopfTableView::HitTest(int x, int y) {
  const int code = FourPlayerTableView::HitTest(x, y);
  if (code != 0 || phase_ != kPhase6) return code;
  Card received[4] = {};
  const int n = ReceivedCards(received);
  for (int i = 0; i < n; ++i)
    if (exchangeRects_[size_t(i)].Contains(host::Point{x, y})) return 13 + i;
  return 0;
}

// In the exchange phase a click marks a card to be given back instead of playing it. A second
// click on a marked card takes the mark off. Exactly as many cards must be marked as were
// received, and the continue button follows that number.
void DoppelkopfTableView::PlayCardAt(int x, int y, int place, bool play) {
  if (phase_ != kPhase6) {
    FourPlayerTableView::PlayCardAt(x, y, place, play);
    return;
  }
  if (Waiting() || fourGame_ == nullptr) return;
  uint8_t hand[12] = {};
  LocalHand(hand);
  Card received[4] = {};
  const int n = ReceivedCards(received);
  const int index = place - 1;  // 0..11 own places, 12..15 received cards
  if (index < 0 || index >= 12 + n) return;
  if (index < 12 && hand[index] == 0) return;
  for (int16_t& c : exchangeChoice_) {
    if (c == index) {
      c = -1;
      // With one mark removed the selection is no longer complete, so the exchange cannot be
      // confirmed until another card is chosen.
      if (window_ != 0) host::EnableItem(window_, kItemFpEvaluate2, false);
      InvalidateWindow();
      return;
    }
  }
  int chosen = 0;
  for (int16_t c : exchangeChoice_) chosen += c >= 0;
  if (chosen >= n) {
    platform::Beep(1);
    return;
  }
  doppelkopf::DoppelkopfRulesBrain& b = *fourGame_->Brain();
  const GameChoice saved = b.Game();
  // Only the trump test needs the normal game; the saved one is restored right after it.
  b.SetGame(GameChoice{0, kKindNormal});
  const Card card = index < 12 ? hand[index] : received[index - 12];
  const bool trump = b.IsTrump(card);
  b.SetGame(saved);
  // The person's own non-trumps must go first. With three cards to return and two non-trumps in
  // hand, the first two picks must be those, and only the third may be a trump or one of the
  // received cards.
  if (chosen < NonTrumpCount() && (index >= 12 || trump)) {
    platform::Beep(1);
    return;
  }
  // Takes the first free slot, which may be a gap left by a card that was taken back.
  for (int16_t& c : exchangeChoice_) {
    if (c < 0) {
      c = int16_t(index);
      break;
    }
  }
  ++chosen;
  if (chosen == n && window_ != 0) host::EnableItem(window_, kItemFpEvaluate2, true);
  InvalidateWindow();
}

// Paints the received cards in their places and crosses out each marked one. With no poverty cards
// only a different line of text is shown.
void DoppelkopfTableView::DrawExchangeCards() {
  if (fourGame_ == nullptr || window_ == 0) return;
  const host::Rect status = StatusRect();
  const int size = RoomSize();
  const int m = size == kRoomMedium ? 6 : size == kRoomSmall ? 4 : 8;
  // "Weiter" stands on the question panel.
  host::Rect panel;
  QuestionPanelRect(panel);
  if (questionPanelPicture_ != nullptr) platform::DrawPictureAt(questionPanelPicture_, panel);
  SetLabelFont();
  if (fourGame_->povertyCardCount == 0) {
    DrawTextAt(10, status.bottom - m, platform::GetIndString(kDokoList, 130));
    return;
  }
  DrawTextAt(10, status.bottom - m, platform::GetIndString(kDokoList, 120));
  Card received[4] = {};
  const int n = ReceivedCards(received);
  for (int i = 0; i < n; ++i) DrawCardItem(received[i], exchangeRects_[size_t(i)]);
  host::DrawContext& dc = host::GetDrawContext(window_);
  for (int16_t c : exchangeChoice_) {
    if (c < 0) continue;
    // Numbers below 12 point into the hand, the others into the received cards: 13 is the second
    // exchange place.
    const host::Rect r = c < 12 ? cardRects_[size_t(c)] : exchangeRects_[size_t(c - 12)];
    const host::Rect in{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    dc.SetPen(host::Pen{2, host::Color{200, 0, 0}});
    dc.MoveTo(in.left, in.top);
    dc.LineTo(in.right, in.bottom);
    dc.MoveTo(in.right, in.top);
    dc.LineTo(in.left, in.bottom);
    dc.SetPen(host::Pen{});
  }
}

// Turns the marked places back into cards and hands them to the game. exchangeChoice_ holds
// places, not cards, so the hand's order between the click and this call decides which cards are
// meant. If the number is wrong or the game refuses the cards, it beeps and the phase stays as it
// is.
void DoppelkopfTableView::FinishExchange() {
  uint8_t hand[12] = {};
  LocalHand(hand);
  Card received[4] = {};
  const int n = ReceivedCards(received);
  Card returned[4] = {};
  int k = 0;
  for (int16_t c : exchangeChoice_) {
    if (c < 0 || k >= 4) continue;
    returned[k++] = c < 12 ? hand[c] : received[c - 12];
  }
  if (k != n || !fourGame_->ExchangeChosenPovertyCards(returned, k)) {
    platform::Beep(1);
    return;
  }
  fourGame_->Brain()->povertyExchanged = true;
  StartPlay();
}

// ---- buttons, keys and mouse buttons -----------------------------------------

int DoppelkopfTableView::CommandForKey(int key) {
  if ((key >= 100 && key <= 102) || (key >= 105 && key <= 112) || key == 117) return key;
  return FourPlayerTableView::CommandForKey(key);
}

// Each command is tied to the phases in which it makes sense. The rounds and the automatic
// continue send commands after pauses, and one that arrives when play has begun is ignored here.
void DoppelkopfTableView::HandleCommand(int id) {
  if (fourGame_ == nullptr || fourGame_->Brain() == nullptr) {
    FourPlayerTableView::HandleCommand(id);
    return;
  }
  switch (id) {
    case kItemFpEvaluate:
    case kItemFpEvaluate2:
      if (phase_ == kPhaseBidding || phase_ == kPhaseDeclaring || phase_ == kPhase6) Evaluate();
      break;
    case kItemFpHealthy:
    case kItemFpReservation:
      if (phase_ == kPhaseBidding && fourGame_->stateWord == doppelkopf::kStateAskReservation)
        AnswerReservation(id == kItemFpReservation);
      break;
    case kItemFpYes:
    case kItemFpNo:
      if (phase_ == kPhaseDeclaring) AnswerSecondQuestion(id == kItemFpYes);
      break;
    case kItemFpConfirm:
      if (phase_ == kPhaseDeclaring || phase_ == kPhaseBidding) ConfirmGameChoice();
      break;
    // Makes the four items behave as a radio group: the chosen one is checked and the rest
    // cleared, so ReadGameChoice finds at most one suit.
    case 105:
    case 106:
    case 107:
    case 108:
      if (window_ != 0)
        for (int s = 105; s <= 108; ++s) host::SetItemCheck(window_, s, s == id ? 1 : 0);
      break;
    case kItemFpGameCombo:
      if (window_ != 0) UpdateSuitButtons(host::GetSelection(host::GetDialogItem(window_, gameComboId_)));
      break;
    default:
      FourPlayerTableView::HandleCommand(id);
      break;
  }
}

// With an entry of 0 or more the key must equal the one in the rules' key table; key 0 never
// matches, so an empty entry triggers nothing. A negative entry skips this test and is used for
// Enter and the default buttons. The result tells the caller whether the button was really
// pressed.
bool DoppelkopfTableView::KeyPressesButton(int key, int entry, int id) {
  if (entry >= 0) {
    const uint8_t* rules = fourGame_ != nullptr ? fourGame_->RulesBytes() : nullptr;
    if (rules == nullptr || key == 0 || rules[platform::DoppelkopfRules::kKeyTable + entry] != key) return false;
  }
  if (!IsActive(id)) return false;
  Command(id);
  return true;
}

// Works only while the suit button is active, so the suit keys have no effect on games without a
// choice of suit.
bool DoppelkopfTableView::KeyTogglesCheck(int key, int entry, int id) {
  const uint8_t* rules = fourGame_ != nullptr ? fourGame_->RulesBytes() : nullptr;
  if (rules == nullptr || key == 0 || rules[platform::DoppelkopfRules::kKeyTable + entry] != key || !IsActive(id))
    return false;
  host::SetItemCheck(window_, id, host::GetItemCheck(window_, id) != 0 ? 0 : 1);
  HandleCommand(id);
  return true;
}

bool DoppelkopfTableView::KeyStepsCombo(int key, int entry, int combo, bool down) {
  const uint8_t* rules = fourGame_ != nullptr ? fourGame_->RulesBytes() : nullptr;
  if (rules == nullptr || key == 0 || rules[platform::DoppelkopfRules::kKeyTable + entry] != key || !IsActive(combo))
    return false;
  const host::WindowId item = host::GetDialogItem(window_, combo);
  // Stops at both ends instead of wrapping: with six entries row 5 stays 5 going down and row 0
  // stays 0 going up. The inner maximum keeps the upper bound at 0 for an empty list, since clamp
  // needs bounds in order.
  const int row = std::clamp(host::GetSelection(item) + (down ? 1 : -1), 0, std::max(0, host::EntryCount(item) - 1));
  host::SetSelection(item, row);
  UpdateSuitButtons(row);
  return true;
}

// Tries the answer button first and the continue button second. This works because a disabled
// button reports false, so after the person has answered the same key moves the table on.
void DoppelkopfTableView::DefaultButton() {
  if (fourGame_ == nullptr) return;
  const int state = fourGame_->stateWord;
  if (phase_ == kPhaseBidding && state == doppelkopf::kStateAskReservation) {
    if (!KeyPressesButton(0, -1, kItemFpReservation)) KeyPressesButton(0, -1, kItemFpEvaluate);
  } else if (phase_ == kPhaseDeclaring) {
    if (state == 2 || state == 4 || state == 32) {
      if (!KeyPressesButton(0, -1, kItemFpYes)) KeyPressesButton(0, -1, kItemFpEvaluate2);
    } else if (state != 8) {
      KeyPressesButton(0, -1, kItemFpConfirm);
    }
  } else if (phase_ == kPhase6) {
    KeyPressesButton(0, -1, kItemFpEvaluate2);
  } else if (phase_ == kPhasePlaying || phase_ == kPhaseGameOver) {
    FourPlayerTableView::DefaultButton();
  }
}

// Cancel stands for the declining answer: healthy in the reservation round, no in the yes-or-no
// questions. In other states it does nothing.
void DoppelkopfTableView::CancelButton() {
  if (fourGame_ == nullptr) return;
  const int state = fourGame_->stateWord;
  if (phase_ == kPhaseBidding && state == doppelkopf::kStateAskReservation) KeyPressesButton(0, -1, kItemFpHealthy);
  else if (phase_ == kPhaseDeclaring && (state == 2 || state == 4 || state == 32)) KeyPressesButton(0, -1, kItemFpNo);
}

// Tries the keys that fit the current question and stops at the first that takes effect, so one
// key triggers only one action. Configured keys are tested before Enter, which has the code 3 or
// 13. Whatever is not used here goes on to the base class.
void DoppelkopfTableView::Key(int key) {
  if (fourGame_ == nullptr) {
    FourPlayerTableView::Key(key);
    return;
  }
  const int state = fourGame_->stateWord;
  const bool enter = key == 3 || key == 13;
  if (phase_ == kPhaseBidding && state == doppelkopf::kStateAskReservation) {
    if (KeyPressesButton(key, 4, kItemFpReservation) || KeyPressesButton(key, 5, kItemFpHealthy) ||
        KeyPressesButton(key, 9, kItemFpEvaluate) || (enter && KeyPressesButton(key, -1, kItemFpEvaluate)))
      return;
  } else if (phase_ == kPhaseDeclaring && (state == 2 || state == 4 || state == 32)) {
    if (KeyPressesButton(key, 6, kItemFpYes) || KeyPressesButton(key, 7, kItemFpNo) ||
        KeyPressesButton(key, 9, kItemFpEvaluate2) || (enter && KeyPressesButton(key, -1, kItemFpEvaluate2)))
      return;
  } else if (phase_ == kPhaseDeclaring && state != 8) {
    for (int s = 0; s < 4; ++s)
      if (KeyTogglesCheck(key, 10 + s, 105 + s)) return;
    if (KeyPressesButton(key, 8, kItemFpConfirm) || (enter && KeyPressesButton(key, -1, kItemFpConfirm))) return;
    // Entry 16 moves the selection down and entry 15 up.
    if (KeyStepsCombo(key, 16, gameComboId_, true) || KeyStepsCombo(key, 15, gameComboId_, false)) return;
  } else if (phase_ == kPhase6) {
    if (KeyPressesButton(key, 9, kItemFpEvaluate2) || (enter && KeyPressesButton(key, -1, kItemFpEvaluate2))) return;
  }
  FourPlayerTableView::Key(key);
}

// The kind names the question the answer belongs to. If it differs from the current stateWord this
// is only logged, and the answer is still processed. Code 65 is not an answer but enables the
// button that continues the round.
void DoppelkopfTableView::OnSeatCommand(int seat, int code, int kind) {
  // The competition's deliveries of another seat's answer: this table has
  // no remote seats, so the answers are applied as they come.
  if (fourGame_ == nullptr) return;
  if (kind != fourGame_->stateWord) platform::DebugMessage(" backQuest :", kind);
  if (kind == 1) {
    if (seat >= 0 && seat <= 3) {
      // In the reservation round a code above 1 means a reservation, the same threshold as for the
      // computer seats.
      fourGame_->SetReservationAnswer(seat, code > 1 ? 1 : 0);
      DrawSeatAnswer(seat);
    } else if (seat == -1 && code == 65 && window_ != 0) {
      host::EnableItem(window_, kItemFpEvaluate, true);
    }
  } else if (kind == 2 || kind == 4) {
    if (code == 65) {
      if (window_ != 0) host::EnableItem(window_, kind == 2 ? kItemFpEvaluate2 : kItemFpEvaluate, true);
    } else {
      // For the second questions the answer is stored as 2 for yes and 3 for no, the values
      // DrawSeatAnswer looks for.
      fourGame_->SetReservationAnswer(seat, code == 2 ? 2 : 3);
    }
  }
}

}  // namespace ui
