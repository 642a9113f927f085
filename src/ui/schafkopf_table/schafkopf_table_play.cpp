// The Schafkopf table: the phase machine around the four-player phases, the
// local player's card with the called-ace messages, the computer seats'
// cards, the game line, the result panel, suggestions, giving up and the
// end of a series.
#include <algorithm>
#include <cstdio>

#include "host/dialog.h"
#include "host/menu.h"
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
#include "doppelkopf/doppelkopf_game.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/rooms/reception_panel.h"
#include "ui/rooms/stakes.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/window_controller.h"

namespace ui {

using platform::Preferences;
using schafkopf::SchafkopfGame;

namespace {

// The list number used here both for texts fetched with GetIndString and for alerts; messages
// peculiar to Schafkopf use kSchafkopfList instead.
constexpr int16_t kTableList = 1501;


}  // namespace

// Counterpart of the LoadPanelPictures call in Init.
SchafkopfTableView::~SchafkopfTableView() { ReleasePanelPictures(); }

// The game pointer, combo id, label and pictures are set before the base Init runs, so an override
// reached from there already finds them. With schafGame_ still null, SetPhase for example would
// take its plain four-player branch.
void SchafkopfTableView::Init(SchafkopfGame* game, platform::Preferences* settings, host::WindowId window,
                              void* document, bool restoring, TableView* receptionPanel, bool newGame) {
  schafGame_ = game;
  gameComboId_ = kItemSkGameCombo;
  sayLabel_ = platform::GetIndString(1600, 16);
  LoadPanelPictures();
  FourPlayerTableView::Init(game, settings, window, document, 8, restoring, receptionPanel, newGame);
}

void SchafkopfTableView::StartTable() {
  if (window_ == 0) return;
  for (int i = 0; i < 4; ++i) host::SetItemText(window_, kItemSkSuitFirst + i, SuitName(i));
  if (phase_ != kPhaseReady) ToggleOpenCards(false);
  else InvalidateWindow();
}

// The argument is ignored: both values only repaint the table and the other windows, and no card
// state changes here. StartTable uses it as its repaint outside the ready phase.
void SchafkopfTableView::ToggleOpenCards(bool) {
  InvalidateWindow();
  RedrawWindows(false, false);
}

// A control added to the bidding or declaring rounds has to join this id list, otherwise nothing
// here takes it off the table. The base call runs even without a window.
void SchafkopfTableView::HideGameControls() {
  if (window_ != 0)
    for (int id : {148, 150, 149, 139, 130, 131, 145, 143, 144, 135, 136, 137, 138, 140, 141, 142, 133, 146, 147})
      host::ShowItem(window_, id, false);
  FourPlayerTableView::HideGameControls();
}

// Missing settings count as size 0, which gives a fixed 90 whatever the card width. Size 1
// multiplies before it divides, so the integer result stays close: a width of 69 gives 69 * 16 /
// 23 + 1 = 49. Sizes 2 and 3 step by a full card.
int SchafkopfTableView::CardStep(int cardWidth) {
  switch (settings_ != nullptr ? settings_->RoomSize() : 0) {
    case 0: return 90;
    case 1: return cardWidth * 16 / 23 + 1;
    case 2:
    case 3: return cardWidth;
    default: return 1;
  }
}

// Chooses the control set by the same state words as SetPhase, but starts no round and changes
// neither phase nor state word. State words without a case of their own get the game choice, so a
// new one lands there unless it is added.
void SchafkopfTableView::PlacePhaseControls() {
  if (phase_ == kPhasePlaying) {
    PlaceContinueButton();
    return;
  }
  if (phase_ != kPhaseBidding && phase_ != kPhaseDeclaring) return;
  switch (BiddingStateWord()) {
    case schafkopf::kBidFirstPass: ShowAnnouncementButtons(true); break;
    case schafkopf::kBidSoloQuestion: ShowCompulsorySoloQuestion(true); break;
    case schafkopf::kBidNameGame: ShowCallChoice(); break;
    case schafkopf::kBidSeveral: ShowContinueQuestion(true); break;
    default: ShowGameChoice(); break;
  }
}

// Works in three steps: the first switch prepares the game and the controls while phase_ still
// holds the old phase, the base call then changes the phase, and the second switch runs the rounds
// that depend on the new one. Commands issued inside can lead to a further phase change, so little
// should be done after them.
void SchafkopfTableView::SetPhase(int phase, bool restoring) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr) {
    FourPlayerTableView::SetPhase(phase, restoring);
    return;
  }
  // Draw repaints each seat answer that is not empty, so answers left over from the round before
  // would show up again in the new phase.
  bubbles_.fill({});
  switch (phase) {
    case kPhaseBidding: {
      // Read before the base call overwrites phase_. It tells a deal restored out of a finished
      // game, whose result EndGame has already booked, from one restored during bidding; only the
      // former needs UndoLastGame.
      const int oldPhase = phase_;
      g->NewDeal(restoring);
      if (restoring && oldPhase == kPhaseGameOver) g->UndoLastGame();
      endedEarly_ = 0;
      int seat = -1;
      // A compulsory solo skips the first pass. The base phase is set first, so that the command
      // or the nested SetPhase starts from the bidding phase. For another seat the round is closed
      // at once as if its continue button had been pressed; seat 0 goes on to choose a game alone.
      if (g->CheckCompulsorySolo(seat) && seat >= 0) {
        FourPlayerTableView::SetPhase(kPhaseBidding, restoring);
        platform::NoteAlert(1600, 105, SeatName(seat));
        if (seat != 0) {
          HandleCommand(kItemSkRoundDone);
        } else {
          // Must be set before the nested SetPhase, which picks its controls and its round by the
          // state word.
          g->stateWord = schafkopf::kBidAskLocalGameAlone;
          SetPhase(kPhaseDeclaring, false);
        }
        // The phase may have moved on by now; falling through would set the bidding phase a second
        // time on top of it.
        return;
      }
      if (g->stateWord == schafkopf::kBidFirstPass) ShowAnnouncementButtons(false);
      break;
    }
    case kPhaseDeclaring:
      switch (g->stateWord) {
        case schafkopf::kBidSoloQuestion: ShowCompulsorySoloQuestion(false); break;
        case schafkopf::kBidNameGame: ShowCallChoice(); break;
        case schafkopf::kBidSeveral: ShowContinueQuestion(false); break;
        default: ShowGameChoice(); break;
      }
      break;
    case kPhasePlaying:
      if (restoring) {
        // The person's card lies only in a trick that was played out to its
        // end and waits to be collected; cards of the others alone mean the
        // person is still to play into it.
        continuePending_ = g->Brain() != nullptr && (g->Brain()->trickCards[0] & 0xff) != 0 ? 1 : 0;
      }
      break;
    case kPhaseGameOver:
    case kPhaseSeriesOver:
      // A restored result has been booked before. Running this again would count the game and move
      // the capital twice.
      if (!restoring) {
        g->EndGame();
        // The game's points move the capital by the stake; a capital used
        // up ends the stay in the cemetery instead of the result.
        const int32_t stake = settings_ != nullptr ? settings_->I32(Preferences::kStakePerPoint) : 0;
        // When the stake cannot be settled, the cemetery phase replaces the requested one. The
        // return skips the automatic continue, the redraw of the results window and the closing
        // voice.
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
    default:
      break;
  }
  // From here on phase_ holds the new phase, which drawing code such as DrawGameInfo and Draw
  // tests.
  FourPlayerTableView::SetPhase(phase, restoring);
  switch (phase) {
    case kPhaseBidding:
      if (g->stateWord == schafkopf::kBidFirstPass) {
        ShowAnnouncementButtons(true);
        // The round itself runs in either case; the flag is true only for a fresh deal with the
        // sound setting on. Missing settings count as no sound.
        RunAnnouncementRound(!restoring && settings_ != nullptr && settings_->I32(Preferences::kSound) != 0);
      } else if (g->stateWord == schafkopf::kBidFixedPartners || g->stateWord == schafkopf::kBidUsaRules) {
        // These two kinds of deal have no first pass to ask about, so the round is finished
        // without waiting for a button.
        HandleCommand(kItemSkRoundDone);
      }
      break;
    case kPhaseDeclaring:
      if (g->stateWord == schafkopf::kBidSoloQuestion) {
        RunCompulsorySoloRound(!restoring);
      } else if (g->stateWord == schafkopf::kBidSeveral) {
        // Restored, the question shows the answers without saying them again.
        if (restoring) continueQuestionVoiced_ = 0;
        DrawContinueQuestion();
      } else if (g->stateWord != schafkopf::kBidNameGame) {
        RunGameChoiceRound(!restoring);
      } else {
        for (int s = 0; s < 4; ++s) DrawSeatAnswer(s);
      }
      break;
    case kPhaseGameOver:
    case kPhaseSeriesOver:
      // The results window shows the game just booked.
      RedrawWindows(true, false);
      if (!restoring) PlayGameOverVoice();
      break;
    default:
      break;
  }
}

// ---- trick play ------------------------------------------------------------------

void SchafkopfTableView::GetTrickCards(int cards[4], int& leader) {
  schafkopf::SchafkopfBrain* b = schafGame_ != nullptr ? schafGame_->Brain() : nullptr;
  // Only the low byte of an entry is the card, and 0 means that the seat has not played. Without a
  // brain the trick reads as empty with leader 0, so callers need no check of their own.
  for (int s = 0; s < 4; ++s) cards[s] = b != nullptr ? b->trickCards[s] & 0xff : 0;
  leader = b != nullptr ? b->leader & 3 : 0;
}

// Both references carry the caller's last seen values and are brought up to date here, so each
// change is handled once. With known at 1 and the count now at 3, the last two doublings are
// voiced. A changed partner is not voiced but repaints the table, since the game line names the
// partner. The caller must have made sure that game and brain exist.
void SchafkopfTableView::AfterCards(int& known, int& partnerKnown) {
  schafkopf::SchafkopfBrain& b = *schafGame_->Brain();
  const int partner = b.partyTable[1];
  if (b.announcementCount != known || partner != partnerKnown) {
    // The doublings made with the last cards are said aloud.
    if (b.announcementCount > known) VoiceAnnouncements(b.announcementCount - known);
    known = b.announcementCount;
    partnerKnown = partner;
    InvalidateTableArea();
  }
}

void SchafkopfTableView::ContinuePlay() {
  FourPlayerTableView::ContinuePlay();
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || g->Brain() == nullptr) return;
  schafkopf::SchafkopfBrain& b = *g->Brain();
  // Taken after the base call and before the computer seats play, so AfterCards reports only what
  // their cards bring about.
  int known = b.announcementCount;
  int partner = b.partyTable[1];
  int seat = g->TrickLeader();
  // Each step that has not yet reached seat 0 is followed by drawing one seat's card, counted on
  // from the trick leader: with leader 2, seats 2 and 3 are drawn. The guard ends the loop after
  // eight steps even if the game never reports the local seat.
  for (int guard = 0; guard < 8 && !g->PlayToLocalSeat(); ++guard) {
    const int card = g->PlayedCardOf(seat);
    if (card != 0) DrawSeatCard(seat, card, true, true);
    AfterCards(known, partner);
    seat = (seat + 1) % 4;
  }
  b.BeginTurn(0);
  ResetIdleTimer();
}

// The result is true only when the card was accepted. A refused card returns false with redraw
// left true, while a wrong card that loses the game returns false with redraw cleared, because
// SetPhase has already changed the whole table. GameChanged is set even for a refused card.
bool SchafkopfTableView::PlayCard(int card, bool& redraw, bool) {
  redraw = true;
  GameChanged = 1;
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || g->Brain() == nullptr) return false;
  schafkopf::SchafkopfBrain& b = *g->Brain();
  // Partner and soloist are kept from before the card, since playing it can settle either of them;
  // the comparison further down then repaints the table area.
  const int partnerBefore = b.partyTable[1];
  const int32_t soloistBefore = b.soloist;
  const int r = g->PlayHumanCard(card, 0);
  if (r != schafkopf::kPlayAllowed) {
    const bool rooms = platform::RoomsMode != 0;
    // A wrong card loses by the rules record, or by bit 0 of the room's modifiers, which counts
    // only in rooms mode. DoublingOffered reads bit 1 of the same word.
    const bool loses = g->Rules().I16(platform::SchafkopfRules::kWrongCardLoses) != 0 ||
                       (rooms && settings_ != nullptr && (settings_->I16(kModifierBitsOffset) & 1) != 0);
    if (loses) {
      // Seat 0 in either entry of the party table means the person belongs to the known playing
      // party, which selects the other sound.
      if (Services().playSound) Services().playSound(b.partyTable[0] == 0 || b.partyTable[1] == 0 ? 1515 : 1502, 0);
      platform::NoteAlert(kTableList, 75);
      // The giving up has to be recorded before the phase changes, because SetPhase books the
      // result through EndGame.
      g->GiveUp(0);
      endedEarly_ = 1;
      SetPhase(kPhaseGameOver, false);
      redraw = false;
      return false;
    }
    // The game goes on and the person may choose another card. Refusals without a text of their
    // own get the general message.
    switch (r) {
      case schafkopf::kMustPlayCalledAce: platform::StopAlert(kSchafkopfList, 102); break;
      case schafkopf::kDeclarerMayNotLeadCalledSuit: platform::StopAlert(kSchafkopfList, 103); break;
      case schafkopf::kCalledAceNotThrownOff: platform::StopAlert(kSchafkopfList, 104); break;
      case schafkopf::kDeclarerKeepsLastCalledCard: platform::StopAlert(kSchafkopfList, 107); break;
      default: platform::StopAlert(kTableList, 31); break;
    }
    return false;
  }
  if (b.partyTable[1] != partnerBefore || (soloistBefore == -1 && b.soloist != -1)) InvalidateTableArea();
  DrawSeatCard(0, card, true, true);
  int known = b.announcementCount;
  int partner = b.partyTable[1];
  // decidingSeat is read after the step, so it names the seat whose card is to be drawn. The guard
  // bounds the loop as in ContinuePlay.
  for (int guard = 0; guard < 8 && !g->ContinueTrickStep(); ++guard) {
    const int seat = b.decidingSeat;
    const int c = g->PlayedCardOf(seat);
    // The first flag is false only for the seat just before the leader, which plays the last card
    // of the trick: with leader 2 that is seat 1, since (1 + 1) % 4 is 2.
    if (c != 0) DrawSeatCard(seat, c, (seat + 1) % 4 != b.leader, true);
    AfterCards(known, partner);
  }
  if (window_ != 0) host::EnableItem(window_, kItemFpContinue, true);
  // The full trick now waits to be collected. SetPhase derives the same flag again when a game is
  // restored.
  continuePending_ = 1;
  StartAutoContinue();
  RedrawWindows(false, false);
  ResetIdleTimer();
  return true;
}

// ---- drawing ---------------------------------------------------------------------

void SchafkopfTableView::Draw(const host::Rect& rect) {
  // The order is the layering: the hand pictures go over the base drawing and the seat answers
  // over both.
  FourPlayerTableView::Draw(rect);
  DrawHandPictures();
  if (phase_ == kPhaseBidding || phase_ == kPhaseDeclaring) {
    for (int s = 0; s < 4; ++s)
      if (!bubbles_[size_t(s)].empty()) DrawSeatAnswer(s);
  }
}

// Draws nothing, as DrawGameInfo paints the question together with its panel.
void SchafkopfTableView::DrawQuestionTexts() {}

void SchafkopfTableView::DrawGameInfo() {
  if (window_ == 0 || schafGame_ == nullptr) return;
  // Without a question nothing is drawn here, the game counter included. A missing panel picture
  // only drops the background, and the text still appears.
  const std::string text = QuestionText();
  if (text.empty()) return;
  host::Rect panel;
  const int state = schafGame_->stateWord;
  // The choice panel serves every declaring state except the two plain questions. OnTimer makes
  // the same distinction to find the panel that covers the clock, so both must change together.
  const bool choice = phase_ == kPhaseDeclaring && state != schafkopf::kBidSoloQuestion && state != schafkopf::kBidSeveral;
  if (choice) {
    ChoicePanelRect(panel);
    if (choicePanelPicture_ != nullptr) platform::DrawPictureAt(choicePanelPicture_, panel);
  } else {
    QuestionPanelRect(panel);
    if (questionPanelPicture_ != nullptr) platform::DrawPictureAt(questionPanelPicture_, panel);
  }
  const int item = choice ? kItemSkChoiceText : state == schafkopf::kBidSoloQuestion ? kItemSkSoloQuestion
                                                                                     : kItemSkPlayQuestion;
  const host::Rect r = host::GetItemRect(window_, item);
  platform::SetTextFont(3);
  platform::SetTextSize(12);
  platform::SetTextFace(1);
  DrawColoredText(r.left + 2, r.top + 14, text, host::Color{0xFA, 0xE6, 0xAA});
  platform::SetTextFace(0);
  DrawGameCounter();
}

void SchafkopfTableView::SeriesEndRule(int& endRule, int& gameCount) {
  // Cleared first, so that a table without rules reports 0 for both values.
  endRule = gameCount = 0;
  if (schafGame_ == nullptr || schafGame_->SchafRulesBytes() == nullptr) return;
  const platform::SchafkopfRules rules = schafGame_->Rules();
  endRule = rules.EndRule();
  gameCount = int(rules.GameCount());
}

// Builds the game line from left to right, using the pen position to join the pieces: label,
// optional trump symbol, then the text. Both arguments are ignored. The finished text is also kept
// in gameLine_.
void SchafkopfTableView::DrawGameKind(int, int) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || g->Brain() == nullptr || window_ == 0) return;
  schafkopf::SchafkopfBrain& b = *g->Brain();
  const host::Rect status = StatusRect();
  if (status.IsEmpty()) return;
  auto seatValid = [](int s) { return s >= 0 && s < 4; };
  SetLabelFont();
  const int size = RoomSize();
  const int m = size == kRoomMedium ? 6 : size == kRoomSmall ? 4 : 8;
  const int y = status.bottom - m;
  DrawTextAt(status.left + 7, y, platform::GetIndString(kTableList, 34) + ":");
  const brain::GameChoice game = b.Game();
  // The mask strips flags such as kAllPassedFlag, so that the comparisons below see the bare kind;
  // the texts still get the full value.
  const uint32_t kind = game.kind & schafkopf::kKindMask;
  bool suitFlag = false;
  // Called only for the flag it fills in; the index it returns is not used.
  GameKindTextIndex(game.kind, suitFlag);
  const bool suitGame = suitFlag && !(game.kind & schafkopf::kAllPassedFlag) && kind != schafkopf::kPartnerCardGame;
  std::string line = " ";
  // With French suit names the trump suit shows as its symbol.
  if (media::GermanSuitsFlag == 0 && suitGame && game.trumpSuit >= 0 && game.trumpSuit < 4 &&
      suitPictures_[size_t(game.trumpSuit)] != nullptr) {
    const platform::Picture* pic = suitPictures_[size_t(game.trumpSuit)];
    host::Rect pr;
    platform::GetPictureRect(pic, &pr);
    const int px = platform::PenLocation().x + 10;
    // The offsets turn the picture's own origin into the target place and centre it in the status
    // bar: a picture 12 high in a bar 20 high starts 4 below the top.
    platform::DrawPictureAt(pic, pr.Offset(px - pr.left, status.top + (status.Height() - pr.Height()) / 2 - pr.top));
    platform::PenMoveTo(int16_t(px + pr.Width() + 2), int16_t(y));
    // The symbol already brings its own gap, so the leading space is dropped.
    line.clear();
  }
  platform::SetTextSize(9);
  line += GameKindText(game.kind, game.trumpSuit);
  const int declarer = b.partyTable[0];
  const int partner = b.partyTable[1];
  const int ruleSet = g->Rules().RuleSet();
  const bool called = b.called.suit >= 0 && b.called.suit < 4;
  if ((kind == schafkopf::kRufspiel && (ruleSet == 1 || ruleSet == 2)) || kind == schafkopf::kPartnerCardGame) {
    if (seatValid(declarer)) line += " (" + SeatName(declarer) + ")";
    if (called) line += ", " + SchafkopfText(67) + SuitName(b.called.suit) + SchafkopfText(68);
    // The partner stays out of the line until the party table holds a valid seat. AfterCards
    // repaints when that entry changes, which is how the name appears during play.
    if (seatValid(partner) && partner != declarer) line += " (" + SeatName(partner) + ")";
  } else if (b.IsSoloGame() && seatValid(declarer)) {
    line += " (" + SeatName(declarer) + ")";
  }
  // The doublings of the deal, Bock and the claimed rest.
  const int count = std::min<int>(b.announcementCount, 12);
  // At most twelve entries are read, whatever the count says. The second word of an entry is the
  // seat and the first the kind; a kind that is none of the three tested gets the last text.
  for (int i = 0; i < count; ++i) {
    const int seat = b.announcements[i].words[1];
    const int k = b.announcements[i].words[0];
    const std::string text = k == schafkopf::kKontra ? platform::GetIndString(1600, 51)
                             : k == schafkopf::kRe   ? platform::GetIndString(1600, 52)
                             : k == schafkopf::kSupra ? SchafkopfText(97)
                                                      : SchafkopfText(98);
    line += ", " + text;
    if (seatValid(seat)) line += " (" + SeatName(seat) + ")";
  }
  if (g->bockGames > 0) line += ", " + platform::GetIndString(1600, 57);
  if (g->noticeGiven) line += ", " + platform::GetIndString(1600, g->noticeSeat == 0 ? 58 : 59);
  DrawTextAt(platform::PenLocation().x, y, line);
  gameLine_ = line;
  DrawGameCounter();
  // In the first trick the declarer says what is played.
  if (b.trickNumber <= 1 && dirtyRects().empty()) {
    host::Rect bubble;
    // Seat 0 gets no bubble in either branch. The element number is the seat plus a base: seat 2
    // speaks through 38 for a solo or partner-card game and through 34 when naming the called
    // suit.
    if ((b.IsSoloGame() || kind == schafkopf::kPartnerCardGame) && seatValid(b.soloist) && b.soloist != 0) {
      DrawElementPicture(b.soloist + 36, bubble);
      DrawBubbleText(b.soloist + 36, GameKindText(game.kind, game.trumpSuit));
    } else if (!b.IsSoloGame() && called && seatValid(declarer) && declarer != 0) {
      DrawElementPicture(declarer + 32, bubble);
      DrawBubbleText(declarer + 32, SchafkopfText(67) + SuitName(b.called.suit) + SchafkopfText(68));
    }
  }
  // Puts back font 0 and size 12, as the line was drawn in size 9.
  platform::SetTextFont(0);
  platform::SetTextSize(12);
}

// ---- menus, suggestions, giving up ------------------------------------------------

void SchafkopfTableView::GiveUp(int seat, int wrongCard, int noQuestion) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || phase_ != kPhasePlaying) return;
  // Only the person's own giving up is confirmed, and only if the caller has not suppressed the
  // question. Cancel leaves the game untouched.
  if (seat == 0 && !noQuestion && !platform::AskOkCancel(kTableList, 9)) return;
  endedEarly_ = 1;
  // Comes before SetPhase for the same reason as in PlayCard: the phase change books the result.
  g->GiveUp(seat);
  if (seat != 0) platform::NoteAlert(kTableList, wrongCard ? 136 : 96, SeatName(seat));
  SetPhase(kPhaseGameOver, false);
}

void SchafkopfTableView::ShowFinalStanding() {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr) return;
  int order[4] = {0, 1, 2, 3};
  // The stable sort keeps seat order among equal totals, so the person comes first in a tie.
  // Totals of 10, 25, 25 and 3 give the order 1, 2, 0, 3.
  std::stable_sort(order, order + 4, [g](int a, int b) { return g->Total(a) > g->Total(b); });
  // The series goes into the Schafkopf statistics with the person's place.
  const int place = doppelkopf::RecordGameStatistics(
      settings_, nullptr, order, 0, 1, false, [g](int place, int group) { g->CountSchafkopfStatistic(place, group); });
  // The person's final place (1 first, 0 none) settles a competition's prize.
  SetResultSeat(place >= 0 ? place + 1 : 0);
  ShowEndDialog(SeatName(order[0]), SeatName(order[1]), SeatName(order[2]), 2);
}

void SchafkopfTableView::PrepareReplay() {
  // The second argument tells the game whether the deal to be replayed was already finished.
  if (schafGame_ != nullptr) schafGame_->PrepareRedeal(0, phase_ == kPhaseGameOver);
}

bool SchafkopfTableView::SettleLeaving(int, int32_t) { return schafGame_ == nullptr || schafGame_->SettleGiveUp(); }

// ---- the play time ----------------------------------------------------------------

void SchafkopfTableView::OnTimer(int32_t now, int flag) {
  // Compared with the value after AddElapsedSeconds, so that the clock is redrawn only when the
  // shown second has changed, however often the timer fires.
  const int32_t before = PlayingSeconds();
  if (schafGame_ != nullptr) schafGame_->AddElapsedSeconds();
  if (phase_ == kPhaseReception && PlayingSeconds() != before) {
    if (auto* panel = dynamic_cast<ui::ReceptionPanel*>(TableView::ReceptionPanel())) panel->DrawPlayingTime();
  }
  AutoContinueRound(now);
  FourPlayerTableView::OnTimer(now, flag);
  // Phase and window are tested only now because the automatic continue and the base timer may
  // have changed them.
  if (phase_ == kPhaseReception || phase_ == kPhaseCemetery || window_ == 0 || PlayingSeconds() == before) return;
  const host::Rect status = StatusRect();
  if (status.IsEmpty()) return;
  // A question's panel that lies over the status bar keeps the clock
  // under it.
  if ((phase_ == kPhaseBidding || phase_ == kPhaseDeclaring) && schafGame_ != nullptr && !QuestionText().empty()) {
    const int state = schafGame_->stateWord;
    host::Rect panel;
    if (phase_ == kPhaseDeclaring && state != schafkopf::kBidSoloQuestion && state != schafkopf::kBidSeveral)
      ChoicePanelRect(panel);
    else
      QuestionPanelRect(panel);
    if (panel.Intersects(status)) return;
  }
  // The clock is drawn outside a normal repaint, so the port is switched here and put back
  // afterwards, provided the former window still exists.
  const host::WindowId previous = platform::CurrentPortWindow();
  platform::SetCurrentPort(window_);
  const host::Rect weiter = host::GetItemRect(window_, kItemFpContinue);
  // Keeps the clock clear of the continue button: a visible button 80 wide gives an inset of 86, a
  // hidden one just 6. The lower bound of 0 stops a negative width from widening the clock's area.
  const int inset = host::IsItemVisible(window_, kItemFpContinue) ? std::max(0, weiter.Width()) + 6 : 6;
  DrawClock(PlayingSeconds(), {status.left, status.top, status.right - inset, status.bottom});
  if (previous != 0 && host::IsWindow(previous)) platform::SetCurrentPort(previous);
}

// ---- the doubling menu ----------------------------------------------------------

namespace {

constexpr int kMenuDoublingFirst = 1301;  // 1301..1304 Kontra, Re, Supra, Resupra
// Indexed by level 0..3 in the order of announcing. The menu ids run in the same order, and
// MayAnnounceDoubling compares the level with the number of doublings made, so the order must not
// change.
constexpr int kDoublingKinds[4] = {schafkopf::kKontra, schafkopf::kRe, schafkopf::kSupra, schafkopf::kResupra};

}  // namespace

bool SchafkopfTableView::MayAnnounceDoubling(int level) {
  SchafkopfGame* g = schafGame_;
  if (level < 0 || level > 3 || g == nullptr || g->Brain() == nullptr) return false;
  const schafkopf::SchafkopfBrain& b = *g->Brain();
  const platform::SchafkopfRules rules = g->Rules();
  // One rule switch covers Kontra and Re, the other Supra and Resupra.
  const int ruleOffset = level < 2 ? platform::SchafkopfRules::kKontraAllowed : platform::SchafkopfRules::kSupraAllowed;
  if (g->SchafRulesBytes() == nullptr || rules.I16(ruleOffset) == 0) return false;
  if (phase_ != kPhasePlaying || !b.MayDoubleNow(0)) return false;
  // Kontra and Supra belong to the opponents, Re and Resupra to the
  // playing party; each answers the one before it.
  const bool playing = b.IsDeclarer(0) || b.partyTable[1] == 0 || b.HoldsCalledCard(0);
  const bool wantsPlaying = level == 1 || level == 3;
  // The count of doublings made is also the next level due: after Kontra it is 1, so only Re fits,
  // and only for the playing party. Holding the called card counts as belonging to that party even
  // before the party table names seat 0 as partner.
  return playing == wantsPlaying && b.announcementCount == level;
}

bool SchafkopfTableView::DoublingOffered(int level) {
  if (level < 0 || level > 3) return false;
  // With the room's "falscher Ansagezeitpunkt" every doubling stays on
  // offer through trick play (the game still decides whether it is taken);
  // outside trick play there is nothing to double.
  if (platform::RoomsMode != 0 && settings_ != nullptr && (settings_->I16(kModifierBitsOffset) & 2) != 0)
    return phase_ == kPhasePlaying && schafGame_ != nullptr && schafGame_->Brain() != nullptr;
  return MayAnnounceDoubling(level);
}

bool SchafkopfTableView::AnnounceDoubling(int level) {
  // A yes from DoublingOffered implies that game and brain exist, hence no null check below. If
  // the game then refuses, nothing is marked as changed.
  if (!DoublingOffered(level)) return false;
  if (!schafGame_->Announce(kDoublingKinds[level])) return false;
  GameChanged = 1;
  InvalidateTableArea();
  UpdateMenus();
  return true;
}

int SchafkopfTableView::NextDoubling() {
  // At most one level can qualify, since the number of doublings made must equal it. The strict
  // test is used here, so the room modifier that widens DoublingOffered has no effect.
  for (int level = 0; level < 4; ++level)
    if (MayAnnounceDoubling(level)) return level;
  return -1;
}

bool SchafkopfTableView::ManualDealOpen() {
  if (schafGame_ == nullptr || schafGame_->SchafRulesBytes() == nullptr) return false;
  // Under rule set 1 the manual deal stays open into the first trick; otherwise it closes with the
  // bidding. ManualDealAtThisTable has the last word in both cases.
  const bool firstTrickUsa = phase_ == kPhasePlaying && schafGame_->Brain() != nullptr &&
                             schafGame_->TrickNumber() <= 1 && schafGame_->Rules().RuleSet() == 1;
  return (phase_ == kPhaseBidding || firstTrickUsa) && ManualDealAtThisTable();
}

void SchafkopfTableView::UpdateMenus() {
  // The base runs first because the lines below overrule some of the states it sets.
  FourPlayerTableView::UpdateMenus();
  if (MainMenu == 0) return;
  // At the reception and in the cemetery no game is on the table: its
  // suggestion, replay, windows and the manual deal have nothing to act on
  // (the base counts both phases as a running game).
  if (phase_ == kPhaseReception || phase_ == kPhaseCemetery) {
    for (int id : {1201, 1202, 1204, 1205, 1206, 1207, 1208, 1403, 1404, 1406, 1407, 1408, 1409, 1410, 1411, 1412, 1413,
                   1414})
      host::EnableMenuItem(MainMenu, id, false);
  }
  // The reception and the restaurant are the rooms' (and nothing of them is
  // left in the cemetery); the statistics and the score sheet open always
  // but there.
  const bool cemetery = phase_ == kPhaseCemetery;
  for (int id : {int(kCmdFpReception), int(kCmdFpRestaurant)})
    host::EnableMenuItem(MainMenu, id, !cemetery && platform::RoomsMode != 0);
  for (int id : {int(kCmdFpStatistics), int(kCmdFpScoreSheet)}) host::EnableMenuItem(MainMenu, id, !cemetery);
  for (int k = 0; k < 4; ++k) host::EnableMenuItem(MainMenu, kMenuDoublingFirst + k, !cemetery && DoublingOffered(k));
  // Follows the strict test, unlike the four entries above. With the room modifier set, those can
  // be enabled while this one is grey.
  host::EnableMenuItem(MainMenu, kCmdFpNextAnnouncement, !cemetery && NextDoubling() >= 0);
}

}  // namespace ui
