// The Schafkopf table: the rounds before play. The play question, the
// compulsory-solo question, the game choice with its outbidding by game
// rank, the call of an As and the continue question; each seat's answer in
// its bubble; the answer buttons, the suit buttons and the keys.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "host/dialog.h"
#include "host/window.h"
#include "platform/core/alerts.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/ports.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"
#include "ui/window_controller.h"

namespace ui {

using platform::Preferences;
using schafkopf::SchafkopfGame;

namespace {

// The rank of each kind bit (bits 1..14) in the bidding.
constexpr int kBitRank[14] = {25, 15, 16, 17, 23, 24, 26, 20, 19, 21, 18, 22, 3, 2};

// The play question is a literal here, while the solo, choice, call and continue questions are
// fetched from string lists on each call.
const char* const kPlayQuestion = "Wollen Sie spielen ?";
// The other questions: list 1600 items 13 and 19, list 1700 items 66 and 65.
std::string SoloQuestion() { return platform::GetIndString(1600, 13); }
std::string ChoiceQuestion() { return platform::GetIndString(1600, 19); }
std::string CallQuestion() { return SchafkopfText(66); }
std::string ContinueQuestion() { return SchafkopfText(65); }
// QuestionText picks this wording instead of kPlayQuestion when RuleSet() is 1, where saying yes
// means a solo.
const char* const kUsaPlayQuestion = "Ein Solo spielen?";
// The top of a panel question's item when it stands in the panel's
// wooden band (its text's baseline lies 14 pixels lower).
constexpr int kPanelBandTextTop = 6;

}  // namespace

// Turns a kind into its place in the bidding, where a lower number is the stronger game. Sie gives
// 1, Tout games 2 to 28, plain games 32 to 58, and 60 stands for no game. The callers start their
// search at 100, so the first bidder is taken even at rank 60.
int SchafkopfGameRank(uint32_t kind) {
  if (kind == 0 || kind == schafkopf::kToutFlag) return 60;
  // "Sie" (all eight trumps) outbids everything; the all-passed game ranks
  // like no game.
  if (kind & schafkopf::kSie) return 1;
  // Tested before the bit search, so a kind carrying this flag is 60 whatever other bits it has;
  // only Sie comes first.
  if (kind & schafkopf::kAllPassedFlag) return 60;
  // The gap of 30 puts the weakest Tout game (28) ahead of the strongest plain one (32).
  const int base = (kind & schafkopf::kToutFlag) ? 0 : 30;
  // Only bits 0 to 14 take part in the ranking; the Tout bit has already done its work through the
  // base. The zero test that follows is also what lets the bit search end.
  const uint32_t bits = kind & 0x7fff & ~schafkopf::kAllPassedFlag;
  if (bits == 0) return 60;
  int n = 0;
  while (((bits >> n) & 1u) == 0) ++n;
  // The lowest set bit decides. Bit 0 has no entry in kBitRank and is the weakest of its group, 58
  // plain or 28 with Tout. Bit 1 reads entry 0, which is 25, and so gives 55 plain or 25 with
  // Tout.
  if (n == 0) return base + 28;
  return n <= 14 ? base + kBitRank[n - 1] : 60;
}

// An item counts as active only when it is both visible and enabled; without a window nothing is.
bool SchafkopfTableView::Active(int id) const {
  return window_ != 0 && host::IsItemVisible(window_, id) && host::IsItemEnabled(window_, id);
}

int SchafkopfTableView::BiddingStateWord() { return schafGame_ != nullptr ? schafGame_->stateWord : 0; }

// Returns the game a seat stands for in the bidding. With no game, no brain or a seat outside 0 to
// 3 the result is a default GameChoice, so callers can rank it without checks of their own.
brain::GameChoice SchafkopfTableView::SeatGame(int seat) const {
  brain::GameChoice c;
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || g->Brain() == nullptr || seat < 0 || seat > 3) return c;
  // A person at seat 0 has the choice in declaredChoice, which HandleCommand fills on confirming;
  // a computer at seat 0 is read from the brain like the other seats.
  c = seat == 0 && !g->IsComputer(0) ? g->declaredChoice : g->Brain()->seats[seat].choice;
  // Without the assessment mark; the Tout bit stays.
  c.kind &= schafkopf::kKindMask | schafkopf::kToutFlag;
  return c;
}

// Tells a pass that pays into the stock from a plain pass, which DrawSeatAnswer needs to choose
// between two texts. The answer alone is not enough, because a paying seat can also be stored as
// kAnswerPass.
bool SchafkopfTableView::SeatPaysStock(int seat) const {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || seat < 0 || seat > 3) return false;
  const int answer = g->BidAnswer(seat);
  if (answer == schafkopf::kAnswerPaysStock) return true;
  if (answer != schafkopf::kAnswerPass || !g->MayStock(seat)) return false;
  // A computer seat that deals, has no game and nobody bid pays into it;
  // the person's "Stock" leaves the pass as the answer, and only the
  // reservation word (set by the paying answer, not by a plain "Weiter")
  // tells it from the plain pass.
  if (g->IsComputer(seat)) return true;
  // HandleCommand stores the paying answer first and then overwrites answers[0] with the pass, so
  // the reservation word is the trace that remains for the person.
  return g->Brain() != nullptr && g->Brain()->reservation[size_t(seat)] == schafkopf::kBidFirstPass;
}

// Converts the pause setting to the unit Delay takes: a setting of 5 gives 30. Without settings it
// is 0, and the callers then skip the delay altogether.
int SchafkopfTableView::RoundPause() const {
  return settings_ != nullptr ? settings_->U16(Preferences::kPlayPauseTenths) * 6 : 0;
}

// ---- the seats' answers -------------------------------------------------------

void SchafkopfTableView::DrawSeatAnswer(int seat) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || seat < 0 || seat > 3) return;
  std::string text;
  // Elements 32 to 35 are the seats' bubbles for short answers; a named game switches to 36 to 39
  // further down.
  int element = seat + 32;
  const int answer = g->BidAnswer(seat);
  switch (g->stateWord) {
    case schafkopf::kBidFirstPass:
      // A seat not yet asked leaves the text empty, which also clears what its bubble held before.
      if (answer == schafkopf::kAnswerNotAsked) break;
      if (answer == schafkopf::kAnswerPass || answer == schafkopf::kAnswerPaysStock)
        text = SchafkopfText(SeatPaysStock(seat) ? 93 : 6);
      else
        text = SchafkopfText(1);
      break;
    // Here kAnswerFinal is the acceptance and kAnswerSoloYes the refusal, the same pairing
    // HandleCommand uses for the Yes and No buttons. Other answers leave the bubble empty.
    case schafkopf::kBidSoloQuestion:
      if (answer == schafkopf::kAnswerFinal) text = platform::GetIndString(1600, 6);
      else if (answer == schafkopf::kAnswerSoloYes) text = platform::GetIndString(1600, 7);
      break;
    default:
      if (answer == schafkopf::kAnswerGivesUp) {
        text = SchafkopfText(5);
      } else if (answer == schafkopf::kAnswerNamed || (answer == schafkopf::kAnswerWantsToPlay && seat != 0)) {
        // For seat 0 the game is shown only while its answer is kAnswerNamed; the other seats show
        // theirs as soon as they want to play.
        const brain::GameChoice c = seat == 0 ? g->declaredChoice : g->Brain()->seats[seat].choice;
        if (seat != 0 || answer == schafkopf::kAnswerNamed) {
          text = GameKindText(c.kind, c.trumpSuit);  // with its Tout bit
          element = seat + 36;
        }
      }
      break;
  }
  // Stored before the window test and even when empty, so the kept text follows the answers
  // although nothing is drawn in those cases.
  bubbles_[size_t(seat)] = text;
  if (window_ == 0 || text.empty()) return;
  host::Rect bubble;
  DrawElementPicture(element, bubble);
  DrawBubbleText(element, text);
}

// ---- the play question -----------------------------------------------------------

void SchafkopfTableView::ShowAnnouncementButtons(bool enable) {
  if (window_ == 0) return;
  host::Rect panel;
  // The offset is measured once, before anything moves, so the whole group keeps its layout. With
  // the panel's corner at (100, 200) and the question at (20, 30), the items move by (89, 179) and
  // the question lands 9 pixels inside the panel.
  QuestionPanelRect(panel);
  const host::Rect q = host::GetItemRect(window_, kItemSkPlayQuestion);
  const int dx = panel.left + 9 - q.left, dy = panel.top + 9 - q.top;
  for (int id : {148, 130, 131, 145, 141}) host::MoveItem(window_, id, host::GetItemRect(window_, id).Offset(dx, dy));
  // Passing true does not enable anything; it only leaves the buttons in the state they already
  // have.
  if (!enable)
    for (int id : {130, 131, 141, 145}) host::EnableItem(window_, id, false);
  for (int id : {130, 131, 141}) host::ShowItem(window_, id, true);
  host::ShowItem(window_, kItemSkStock, schafGame_ != nullptr && schafGame_->Rules().StockRule() != 0);
  // Kind 0 means that there is no earlier game to outbid yet.
  FillGameCombo(0);
}

// First half of the play question: the computer seats answer from the leader on until the person's
// turn comes. The person's button then leads through HandleCommand to FinishAnnouncementRound for
// the rest. With leader 2, seats 2 and 3 answer here, then the person at 0, and seat 1 in the
// second half.
void SchafkopfTableView::RunAnnouncementRound(bool voice) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr) return;
  const int p = RoundPause();
  if (p > 0) Delay(p);
  const int leader = g->SeatAfterDealer();
  g->SetTrickLeader(leader);
  for (int i = 0; i < 4; ++i) {
    const int seat = (leader + i) % 4;
    if (!g->IsComputer(seat)) break;
    g->AskReservation(seat);
    DrawSeatAnswer(seat);
    if (voice) VoiceSeatAnswer(seat);
    // UsaSoloSaid has already ended the round when it returns true, so the answer buttons below
    // must not be enabled any more.
    if (UsaSoloSaid(seat)) return;
    // Pauses only when another computer seat follows, so the person does not wait for the buttons
    // after the last answer.
    if (p > 0 && i < 3 && g->IsComputer((seat + 1) % 4)) Delay(p);
  }
  if (window_ != 0) {
    host::EnableItem(window_, kItemSkPass, true);
    host::EnableItem(window_, kItemSkPlay, true);
    host::EnableItem(window_, kItemSkStock, g->MayStock(0));
  }
}

// Checks whether this seat's answer ends the play question early, and if so ends it. A true result
// means that the phase may already have changed, so the caller has to return at once without
// touching the round.
bool SchafkopfTableView::UsaSoloSaid(int seat) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || g->SchafRulesBytes() == nullptr || g->Rules().RuleSet() != 1 ||
      g->stateWord != schafkopf::kBidFirstPass || g->BidAnswer(seat) != schafkopf::kAnswerWantsToPlay)
    return false;
  // Under USA rules the first seat that wants a solo plays it: the question
  // ends without the later seats.
  if (window_ != 0)
    for (int id : {130, 131, 145}) host::EnableItem(window_, id, false);
  // Longer than RoundPause for the same setting: 5 gives 50 here instead of 30, which leaves the
  // deciding answer on view before the table changes.
  const int pause = settings_ != nullptr ? settings_->U16(Preferences::kPlayPauseTenths) * 10 : 0;
  if (pause > 0) Delay(pause);
  HandleCommand(kItemSkRoundDone);
  return true;
}

// Second half of the play question, run after the person's answer. It asks the seats that follow
// the person and stops before the leader, who was asked in RunAnnouncementRound.
void SchafkopfTableView::FinishAnnouncementRound() {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr) return;
  const int leader = g->SeatAfterDealer();
  const int p = RoundPause();
  // With leader 1 the loop is empty, since seats 1 to 3 have all answered; with leader 0 it runs
  // through 1, 2 and 3.
  for (int seat = 1; seat != leader && seat < 4; ++seat) {
    g->AskReservation(seat);
    DrawSeatAnswer(seat);
    VoiceSeatAnswer(seat);
    if (UsaSoloSaid(seat)) return;
    if (p > 0 && (seat + 1) % 4 != leader) Delay(p);
  }
  if (window_ != 0) {
    for (int id : {130, 131, 145}) host::EnableItem(window_, id, false);
    // The done button is enabled only after the last seat has spoken, because its command
    // evaluates the answers in EndRound.
    host::EnableItem(window_, kItemSkRoundDone, true);
  }
  int dealer = 0;
  g->GetDealer(dealer);
  // When the local seat deals, its answer closes the round.
  if (dealer == 0 && g->stateWord == schafkopf::kBidFirstPass) HandleCommand(kItemSkRoundDone);
}

// ---- the compulsory-solo question -------------------------------------------------

void SchafkopfTableView::ShowCompulsorySoloQuestion(bool enable) {
  HideGameControls();
  if (window_ == 0 || schafGame_ == nullptr) return;
  host::Rect panel;
  QuestionPanelRect(panel);
  const host::Rect q = host::GetItemRect(window_, kItemSkSoloQuestion);
  // This group is aligned to the panel's right edge, 9 pixels in, unlike the play question, which
  // sits at the left.
  const int dx = panel.right - 9 - q.right, dy = panel.top + 9 - q.top;
  for (int id : {150, 143, 144, 142}) host::MoveItem(window_, id, host::GetItemRect(window_, id).Offset(dx, dy));
  if (!enable) {
    // Someone who has already played the compulsory solo, or who has passed, gets the question
    // with both answers disabled.
    const bool closed = schafGame_->HasPlayedCompulsorySolo(0) || schafGame_->BidAnswer(0) == schafkopf::kAnswerPass;
    host::EnableItem(window_, kItemSkSoloYes, !closed);
    host::EnableItem(window_, kItemSkSoloNo, !closed);
    host::EnableItem(window_, kItemSkSoloDone, false);
  }
  for (int id : {143, 144, 142}) host::ShowItem(window_, id, true);
}

// First half of the compulsory-solo question, with the same split at the person's seat as the play
// question. Seats whose answer is already kAnswerPass are not asked.
void SchafkopfTableView::RunCompulsorySoloRound(bool voice) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr) return;
  const int leader = g->SeatAfterDealer();
  const int p = RoundPause();
  if (p > 0) Delay(p);
  for (int i = 0; i < 4; ++i) {
    const int seat = (leader + i) % 4;
    if (!g->IsComputer(seat)) break;
    if (g->BidAnswer(seat) != schafkopf::kAnswerPass) {
      // The assessment mark in the returned kind decides: with it the seat takes the solo
      // (kAnswerFinal), without it the seat declines (kAnswerSoloYes).
      const uint32_t k = g->AskReservation(seat);
      g->SetReservationAnswer(seat, (k & schafkopf::kAssessedFlag) ? schafkopf::kAnswerFinal : schafkopf::kAnswerSoloYes);
      DrawSeatAnswer(seat);
      if (voice) VoiceCompulsorySolo(seat);
      if (p > 0 && i < 3 && g->IsComputer((seat + 1) % 4)) Delay(p);
      // The first seat to accept settles the question, so the later seats are not asked. EndRound
      // may change the phase, hence the immediate return.
      if (g->BidAnswer(seat) == schafkopf::kAnswerFinal) {
        HandleCommand(kItemSkRoundDone);
        return;
      }
    }
  }
  // A person who has passed has nothing to answer, so the second half starts by itself instead of
  // waiting for a button.
  if (window_ != 0 && g->BidAnswer(0) == schafkopf::kAnswerPass) FinishCompulsorySoloRound();
}

// Second half of the compulsory-solo question, for the seats between the person and the leader. It
// does not end the round itself; it enables the done button, whose command calls EndRound.
void SchafkopfTableView::FinishCompulsorySoloRound() {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr) return;
  if (window_ != 0) {
    host::EnableItem(window_, kItemSkSoloYes, false);
    host::EnableItem(window_, kItemSkSoloNo, false);
  }
  const int leader = g->SeatAfterDealer();
  const int p = RoundPause();
  for (int seat = 1; seat != leader && seat < 4; ++seat) {
    if (g->BidAnswer(seat) == schafkopf::kAnswerPass) continue;
    const uint32_t k = g->AskReservation(seat);
    g->SetReservationAnswer(seat, (k & schafkopf::kAssessedFlag) ? schafkopf::kAnswerFinal : schafkopf::kAnswerSoloYes);
    DrawSeatAnswer(seat);
    VoiceCompulsorySolo(seat);
    if (p > 0 && (seat + 1) % 4 != leader) Delay(p);
  }
  if (window_ != 0) host::EnableItem(window_, kItemSkSoloDone, true);
}

// ---- the game choice and the call -----------------------------------------------

void SchafkopfTableView::ShowGameChoice() {
  // Prepares the panel in which the person names a game. The list is filled against the best game
  // named so far, and the starting state of the suit buttons depends on the rule set.
  if (window_ == 0 || schafGame_ == nullptr) return;
  HideGameControls();
  host::Rect panel;
  ChoicePanelRect(panel);
  const host::Rect c = host::GetItemRect(window_, gameComboId_);
  // The game list is the anchor here: its lower left corner goes 10 pixels in and 9 pixels up from
  // the panel's corner, and the other items follow by the same offset.
  const int dx = panel.left + 10 - c.left, dy = panel.bottom - 9 - c.bottom;
  for (int id : {139, 149, 140, 135, 136, 137, 138, 133})
    host::MoveItem(window_, id, host::GetItemRect(window_, id).Offset(dx, dy));
  for (int id : {139, 140, 135, 136, 137, 138}) host::ShowItem(window_, id, true);
  host::EnableItem(window_, kItemSkConfirm, true);
  for (int id = kItemSkSuitFirst; id < kItemSkSuitFirst + 4; ++id) host::SetItemCheck(window_, id, 0);
  host::EnableItem(window_, kItemSkGiveUpBid, false);
  // The best game named by the seats before the person (from the leader):
  // the person must outbid those; a later seat must outbid the person.
  uint32_t best = 0;
  int bestRank = 100;
  // When the person is the leader the loop does not run, so best stays 0 and there is nothing to
  // outbid.
  for (int s = schafGame_->SeatAfterDealer(); s != 0; s = (s + 1) % 4) {
    const int a = schafGame_->BidAnswer(s);
    if (a != schafkopf::kAnswerWantsToPlay && a != schafkopf::kAnswerNamed) continue;
    const uint32_t k = SeatGame(s).kind;
    if (SchafkopfGameRank(k) < bestRank) bestRank = SchafkopfGameRank(k), best = k;
  }
  FillGameCombo(best);
  host::SetSelection(host::GetDialogItem(window_, gameComboId_), 0);
  host::EnableItem(window_, gameComboId_, true);
  // Under rule set 2 the first row is preselected and the suits stay disabled until a suit game is
  // picked. ReadGameChoice accepts no empty selection under these rules.
  if (schafGame_->Rules().RuleSet() == 2) {
    for (int id = kItemSkSuitFirst; id < kItemSkSuitFirst + 4; ++id) host::EnableItem(window_, id, false);
    host::ShowItem(window_, kItemSkGiveUpBid, true);
    int bidding = 0;
    for (int s = 0; s < 4; ++s) bidding += schafGame_->BidAnswer(s) == schafkopf::kAnswerWantsToPlay;
    // Giving up is offered only while at least two seats still want to play, so one bidder is left
    // afterwards.
    host::EnableItem(window_, kItemSkGiveUpBid, bidding > 1);
  } else {
    // No row is selected here on purpose: ReadGameChoice reads that as code 15, a plain Farbsolo,
    // so pressing a suit button and confirming is enough to name one.
    host::SetSelection(host::GetDialogItem(window_, gameComboId_), -1);
    for (int id = kItemSkSuitFirst; id < kItemSkSuitFirst + 4; ++id) host::EnableItem(window_, id, true);
    host::ShowItem(window_, kItemSkGiveUpBid, false);
  }
  InvalidateWindow();
}

// Prepares the panel for calling a suit. The group is first moved as a whole; then the text and
// the confirming button are placed on their own, so those two moves have to come after the loop.
void SchafkopfTableView::ShowCallChoice() {
  if (window_ == 0 || schafGame_ == nullptr) return;
  HideGameControls();
  host::Rect panel;
  ChoicePanelRect(panel);
  const host::Rect t = host::GetItemRect(window_, kItemSkChoiceText);
  const int dx = panel.left + 35 - t.left, dy = panel.top + 20 - t.top;
  for (int id : {149, 140, 135, 136, 137, 138, 146, 147, 139, 133})
    host::MoveItem(window_, id, host::GetItemRect(window_, id).Offset(dx, dy));
  // The call heads the panel in its wooden band: 20 pixels down its text
  // would stand on the band's lower edge, half over the felt.
  const host::Rect question = host::GetItemRect(window_, kItemSkChoiceText);
  host::MoveItem(window_, kItemSkChoiceText, question.Offset(0, panel.top + kPanelBandTextTop - question.top));
  // The confirming button in the panel's lower right corner: beside the
  // suit buttons it would reach past the panel's right edge.
  const host::Rect ok = host::GetItemRect(window_, kItemSkConfirm);
  host::MoveItem(window_, kItemSkConfirm, ok.Offset(panel.right - 10 - ok.right, panel.bottom - 9 - ok.bottom));
  for (int id : {140, 135, 136, 137, 138}) host::ShowItem(window_, id, true);
  int16_t list[4] = {-1, -1, -1, -1};
  int16_t fallback = 0;
  const bool any = schafGame_->CallableSuits(0, list, &fallback);
  const bool usa = schafGame_->Rules().RuleSet() == 1;
  host::ShowItem(window_, kItemSkNoPartner, usa);
  host::EnableItem(window_, kItemSkNoPartner, usa);
  // This button belongs to rule set 1 and appears either when the rules allow it in general or
  // when the person has no callable suit.
  const bool hochzeit = usa && (schafGame_->Rules().I16(platform::SchafkopfRules::kPartnerCardNoCall) != 0 || !any);
  host::ShowItem(window_, kItemSkHochzeit, hochzeit);
  host::EnableItem(window_, kItemSkHochzeit, hochzeit);
  host::EnableItem(window_, kItemSkConfirm, true);
  for (int i = 0; i < 4; ++i) {
    host::SetItemCheck(window_, kItemSkSuitFirst + i, 0);
    // CallableSuits puts a suit into the slot of its own number, so a slot still at -1 leaves its
    // button disabled. A list of {0, -1, 2, -1} enables the first and the third.
    host::EnableItem(window_, kItemSkSuitFirst + i, list[i] == i);
  }
  InvalidateWindow();
}

void SchafkopfTableView::ShowContinueQuestion(bool enable) {
  HideGameControls();
  if (window_ == 0) return;
  host::Rect panel;
  QuestionPanelRect(panel);
  const host::Rect q = host::GetItemRect(window_, kItemSkPlayQuestion);
  const int dx = panel.left + 9 - q.left, dy = panel.top + 9 - q.top;
  for (int id : {148, 130, 131, 141}) host::MoveItem(window_, id, host::GetItemRect(window_, id).Offset(dx, dy));
  // Until the seats have said their games the question cannot be answered.
  host::EnableItem(window_, kItemSkRoundDone, enable);
  host::ShowItem(window_, kItemSkRoundDone, true);
  // Arms one spoken pass of DrawContinueQuestion. That method settles the bids, voices them and
  // then enables the done button again.
  continueQuestionVoiced_ = 1;
  continueQuestionDepth_ = 0;
  // The panel's question and the bubbles change: the play question's
  // answers give way to the games.
  InvalidateWindow();
}

// Draws the seats' bubbles while several want to play. The first call after ShowContinueQuestion
// also settles and voices the bids; later calls only redraw, so a repaint does not repeat the
// speech.
void SchafkopfTableView::DrawContinueQuestion() {
  SchafkopfGame* g = schafGame_;
  // The depth counter turns away a nested call, which could otherwise start the voices again while
  // the flag is still set.
  if (g == nullptr || g->stateWord != schafkopf::kBidSeveral || continueQuestionDepth_ > 0) return;
  ++continueQuestionDepth_;
  const bool voice = continueQuestionVoiced_ != 0;
  // The bidders outbid each other from the leader on; the others say "Gut".
  if (voice) SettleGameChoice();
  const int leader = g->SeatAfterDealer();
  const int p = RoundPause();
  for (int i = 0; i < 4; ++i) {
    const int seat = (leader + i) % 4;
    DrawSeatAnswer(seat);
    const int answer = g->BidAnswer(seat);
    // The bubble is drawn in either case; passes and seats that were not asked are just not
    // spoken.
    if (!voice || answer == schafkopf::kAnswerPass || answer == schafkopf::kAnswerNotAsked) continue;
    VoiceSeatChoice(seat, answer);
    if (p > 0) Delay(p);
  }
  continueQuestionVoiced_ = 0;
  --continueQuestionDepth_;
  if (window_ != 0) host::EnableItem(window_, kItemSkRoundDone, true);
}

// First half of the game choice, for the computer seats that speak before the person. Besides
// drawing and voicing it changes the answers: a seat that cannot outbid is turned into
// kAnswerGivesUp.
void SchafkopfTableView::RunGameChoiceRound(bool voice) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr) return;
  const int leader = g->SeatAfterDealer();
  const int p = RoundPause();
  if (p > 0 && voice) Delay(p);
  // The computer seats before the person name their games aloud, each
  // outbidding the ones before it only with a strictly lower rank (else it
  // says "Gut"); those after the person speak once it has chosen.
  int bestRank = 100;
  for (int i = 0; i < 4; ++i) {
    const int seat = (leader + i) % 4;
    if (!g->IsComputer(seat)) break;
    int answer = g->BidAnswer(seat);
    if (answer == schafkopf::kAnswerPass) continue;
    // An equal rank is not enough. If seat 2 holds rank 47 and seat 3 also 47, seat 3 gives up;
    // with 46 it would stay in, and 46 would become the mark for the next seat.
    if (answer == schafkopf::kAnswerWantsToPlay) {
      const int rank = SchafkopfGameRank(SeatGame(seat).kind);
      if (rank < bestRank) bestRank = rank;
      else g->answers[seat] = int16_t(answer = schafkopf::kAnswerGivesUp);
    }
    DrawSeatAnswer(seat);
    if (voice) {
      VoiceSeatChoice(seat, answer);
      if (p > 0) Delay(p);
    }
  }
  if (window_ != 0) host::EnableItem(window_, kItemSkPass, true);
}

// Translates the selected row and the suit buttons into a game. On false the out value may be
// partly filled, so the caller must not use it; HandleCommand beeps and leaves the panel open.
bool SchafkopfTableView::ReadGameChoice(brain::GameChoice& out) {
  using namespace schafkopf;
  // Suit 4 means that no suit is set, and it stays that way for games that need none.
  out.trumpSuit = 4;
  out.kind = 0;
  if (window_ == 0 || schafGame_ == nullptr) return false;
  const int row = host::GetSelection(host::GetDialogItem(window_, gameComboId_));
  // The row is only a position in the filled list; its game code comes from gameChoiceCodes_. A
  // row beyond the 28 entries gives -1 and is refused by the range test.
  int code = row >= 0 && row < 28 ? gameChoiceCodes_[size_t(row)] : -1;
  if (row < 0) {
    if (schafGame_->Rules().RuleSet() == 2) return false;
    code = 15;
  }
  if (code < 2 || code > 26) return false;
  // The order of this table is tied to the codes: 4 to 14 are the first eleven kinds with Tout, 15
  // to 26 all twelve without it. Code 4 is a Farbsolo with Tout, code 15 a plain one, and the last
  // entry, Betteln, is reached only by 26.
  static constexpr uint32_t kKinds[12] = {kFarbsolo,   kWenz,      kGeier,     kKoenigSolo, kWenzGeier,      kWenzKoenig,
                                          kGeierWenz,  kGeierWenzKoenig, kFarbWenz, kFarbGeier, kReinesFarbsolo, kBetteln};
  if (code == 2) {
    out.kind = kRufspiel;
    // The trump of a Rufspiel comes from the rules, so the suit buttons are not read.
    out.trumpSuit = schafGame_->Rules().I16(platform::SchafkopfRules::kTrumpSuit);
    return true;
  }
  if (code == 3) {
    out.kind = kSie;
    return true;
  }
  const uint32_t kind = code <= 14 ? kKinds[code - 4] | kToutFlag : kKinds[code - 15];
  out.kind = kind;
  // The Tout bit is removed for the comparison, so both forms of a suit game require a pressed
  // suit button.
  const uint32_t plain = kind & ~kToutFlag;
  if (plain == kFarbsolo || plain == kFarbWenz || plain == kFarbGeier || plain == kReinesFarbsolo) {
    out.trumpSuit = 4;
    for (int i = 0; i < 4; ++i)
      if (host::GetItemCheck(window_, kItemSkSuitFirst + i) != 0) out.trumpSuit = i;
    if (out.trumpSuit == 4) return false;
  }
  return true;
}

// Reads the called suit from the suit buttons. The other fields get fixed starting values, and the
// result is false while no suit is pressed.
bool SchafkopfTableView::ReadCalledCard(schafkopf::CalledCard& out) {
  out.suit = 4;
  out.asNotHeld = 0;
  out.rank = 8;
  if (window_ == 0) return false;
  for (int i = 0; i < 4; ++i)
    if (host::GetItemCheck(window_, kItemSkSuitFirst + i) != 0) out.suit = int16_t(i);
  return out.suit != 4;
}

void SchafkopfTableView::UpdateSuitButtons(int code) {
  if (window_ == 0) return;
  // These are the codes of the four kinds for which ReadGameChoice demands a suit, with and
  // without Tout; a change to its table has to be repeated here.
  const bool suitGame = code == 4 || (code >= 12 && code <= 15) || (code >= 23 && code <= 25);
  for (int i = 0; i < 4; ++i) {
    host::EnableItem(window_, kItemSkSuitFirst + i, suitGame);
    // The mark is removed as well, so a suit pressed for an earlier selection does not linger on a
    // disabled button.
    if (!suitGame) host::SetItemCheck(window_, kItemSkSuitFirst + i, 0);
  }
}

// Reduces the bidders to one: the strongest game stays and the others become kAnswerGivesUp.
// Starting at the leader gives the earlier seat the advantage on equal ranks. With leader 2 and
// ranks 50, 47 and 47 for seats 2, 3 and 0, seat 3 wins.
void SchafkopfTableView::SettleGameChoice() {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr) return;
  // Every bidder from the leader on; a later one outbids only with a
  // strictly lower rank.
  const int leader = g->SeatAfterDealer();
  int best = -1;
  int bestRank = 100;
  for (int i = 0; i < 4; ++i) {
    const int seat = (leader + i) % 4;
    const int a = g->BidAnswer(seat);
    if (a != schafkopf::kAnswerWantsToPlay && a != schafkopf::kAnswerNamed) continue;
    const int rank = SchafkopfGameRank(SeatGame(seat).kind);
    if (rank < bestRank) best = seat, bestRank = rank;
  }
  // With no bidder left, the answers and highestBidder stay as they were.
  if (best < 0) return;
  for (int s = 0; s < 4; ++s) {
    const int a = g->BidAnswer(s);
    if (s != best && (a == schafkopf::kAnswerWantsToPlay || a == schafkopf::kAnswerNamed))
      g->answers[s] = schafkopf::kAnswerGivesUp;
  }
  g->highestBidder = best;
  if (g->BidAnswer(best) != schafkopf::kAnswerNamed) g->answers[best] = schafkopf::kAnswerWantsToPlay;
  // A winning person goes back from kAnswerNamed to kAnswerWantsToPlay, the answer that also marks
  // a winning computer seat which had not named its game.
  if (best == 0) g->answers[0] = schafkopf::kAnswerWantsToPlay;
  for (int s = 0; s < 4; ++s) DrawSeatAnswer(s);
}

// Second half of the game choice. It only speaks the answers, so SettleGameChoice has to run
// first; otherwise a seat that is outbid would still announce its game.
void SchafkopfTableView::FinishGameChoiceRound() {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr) return;
  // The computer seats after the person, up to the leader, say theirs.
  const int leader = g->SeatAfterDealer();
  const int p = RoundPause();
  for (int seat = 1; seat != leader && seat < 4; ++seat) {
    const int answer = g->BidAnswer(seat);
    if (!g->IsComputer(seat) || answer == schafkopf::kAnswerPass) continue;
    VoiceSeatChoice(seat, answer);
    if (p > 0 && g->stateWord != schafkopf::kBidAskLocalGameAlone) Delay(p);
  }
}

// ---- the end of a round ---------------------------------------------------------

void SchafkopfTableView::EndRound() {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr) return;
  g->ReservationResult(0);
  if (g->stateWord == schafkopf::kBidFinished) {
    g->ResolveComputerBids();
    // ResolveComputerBids runs before this line. A person who is the first bidder keeps the
    // declared choice; otherwise the bidder's choice is copied from the brain before
    // ResolveBidding is called.
    g->declaredChoice = g->FirstBidder() == 0 && !g->IsComputer(0) ? g->declaredChoice
                                                                   : g->Brain()->seats[g->FirstBidder()].choice;
    HideGameControls();
    if (g->ResolveBidding()) SetPhase(kPhasePlaying, false);
    else SetPhase(kPhaseGameOver, false);
    return;
  }
  SetPhase(kPhaseDeclaring, false);
}

// ---- the controls' commands ------------------------------------------------------

void SchafkopfTableView::HandleCommand(int id) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr) return;
  switch (id) {
    case kItemSkPlay:
    case kItemSkPass:
    case kItemSkStock: {
      // The three answers are disabled first, so a second click during the pauses of the following
      // round cannot answer again.
      if (window_ != 0)
        for (int i : {130, 131, 145}) host::EnableItem(window_, i, false);
      if (id == kItemSkPlay) g->SetReservationAnswer(0, schafkopf::kAnswerWantsToPlay);
      else if (id == kItemSkPass) g->SetReservationAnswer(0, schafkopf::kAnswerPass);
      else g->SetReservationAnswer(0, schafkopf::kAnswerPaysStock), g->answers[0] = schafkopf::kAnswerPass;
      g->chosen[0] = 1;
      DrawSeatAnswer(0);
      StopAutoContinue();
      // The answer is stored and drawn before this test, because UsaSoloSaid reads it. On true the
      // round is over and the later seats must not be asked.
      if (id == kItemSkPlay && UsaSoloSaid(0)) return;
      FinishAnnouncementRound();
      return;
    }
    case kItemSkGiveUpBid:
      if (window_ != 0) host::EnableItem(window_, kItemSkGiveUpBid, false);
      g->answers[0] = schafkopf::kAnswerGivesUp;
      DrawSeatAnswer(0);
      SettleGameChoice();
      FinishGameChoiceRound();
      break;
    case kItemSkSuitFirst:
    case kItemSkSuitFirst + 1:
    case kItemSkSuitFirst + 2:
    case kItemSkSuitFirst + 3:
      // The four suit buttons work as one group: pressing one clears the other three.
      if (window_ != 0)
        for (int i = 0; i < 4; ++i)
          host::SetItemCheck(window_, kItemSkSuitFirst + i, kItemSkSuitFirst + i == id ? 1 : 0);
      return;
    case kItemSkGameCombo:
      if (window_ != 0) UpdateSuitButtons(host::GetSelection(host::GetDialogItem(window_, gameComboId_)) + 1);
      return;
    case kItemSkConfirm: {
      // The confirming button serves two questions. In this state it takes the called suit; in the
      // others it takes the game.
      if (g->stateWord == schafkopf::kBidNameGame) {
        schafkopf::CalledCard call;
        if (!ReadCalledCard(call)) {
          platform::Beep(1);
          return;
        }
        g->SetSeatCall(0, call);
        g->Brain()->partyTable[0] = 0;
        break;
      }
      // Someone who has given up has no game to read, so confirming simply ends the round.
      if (g->BidAnswer(0) == schafkopf::kAnswerGivesUp) break;
      brain::GameChoice choice;
      if (!ReadGameChoice(choice)) {
        platform::Beep(1);
        return;
      }
      // The choice goes to both places, since SeatGame reads declaredChoice for a person while the
      // brain keeps its own entry for seat 0.
      g->declaredChoice = choice;
      g->Brain()->seats[0].choice = choice;
      g->answers[0] = schafkopf::kAnswerNamed;
      if (g->highestBidder < 0) g->highestBidder = 0;
      DrawSeatAnswer(0);
      // The person's game is compared with the others only now, so the answer just set to
      // kAnswerNamed can still turn into kAnswerGivesUp.
      SettleGameChoice();
      FinishGameChoiceRound();
      break;
    }
    case kItemSkRoundDone:
    case kItemSkSoloDone:
      EndRound();
      return;
    case kItemSkSoloYes:
    case kItemSkSoloNo:
      if (window_ != 0) {
        host::EnableItem(window_, kItemSkSoloYes, false);
        host::EnableItem(window_, kItemSkSoloNo, false);
      }
      // The acceptance is stored as kAnswerFinal and the refusal as kAnswerSoloYes, matching what
      // the computer seats get.
      g->SetReservationAnswer(0, id == kItemSkSoloYes ? schafkopf::kAnswerFinal : schafkopf::kAnswerSoloYes);
      DrawSeatAnswer(0);
      FinishCompulsorySoloRound();
      return;
    case kItemSkNoPartner:
      // Stores -1 in the entry that a called suit sets to 0, then ends the round without a call.
      g->Brain()->partyTable[0] = -1;
      break;
    case kItemSkHochzeit:
      // The trump suit of the current game is kept and only the kind is replaced; seat 0 becomes
      // the soloist.
      g->Brain()->SetGame(brain::GameChoice{g->Brain()->Game().trumpSuit, schafkopf::kPartnerCardGame});
      g->Brain()->soloist = 0;
      break;
    default:
      FourPlayerTableView::HandleCommand(id);
      return;
  }
  EndRound();
}

// Chooses the panel's question from the phase and the state word. An empty result means no
// question, which holds for phases other than bidding and declaring, and for bidding states other
// than the first pass.
std::string SchafkopfTableView::QuestionText() const {
  if (schafGame_ == nullptr) return {};
  if (phase_ == kPhaseBidding && schafGame_->stateWord == schafkopf::kBidFirstPass)
    return schafGame_->Rules().RuleSet() == 1 ? kUsaPlayQuestion : kPlayQuestion;
  if (phase_ != kPhaseDeclaring) return {};
  switch (schafGame_->stateWord) {
    case schafkopf::kBidSoloQuestion: return SoloQuestion();
    case schafkopf::kBidNameGame: return CallQuestion();
    case schafkopf::kBidSeveral: return ContinueQuestion();
    default: return ChoiceQuestion();
  }
}

}  // namespace ui
