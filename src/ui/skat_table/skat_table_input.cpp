// The Skat table's input: clicks on the hand, the skat and the table
// regions, the card cursor and the keys of every phase, the right and
// middle mouse buttons, the timer with the automatic continue, and the end
// of a trick on the table.
#include <algorithm>
#include <cstdlib>

#include "game/skat_codes.h"
#include "game/skat_game.h"
#include "host/dialog.h"
#include "host/window.h"
#include "media/sound_player.h"
#include "platform/alerts.h"
#include "platform/core/system_services.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/ticks.h"
#include "platform/ports.h"
#include "ui/rooms/needs_meter.h"
#include "ui/rooms/reception_panel.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"

namespace ui {

using platform::Preferences;

namespace {

// First argument of StopAlert for this view; the second number picks the alert, 101 for a card
// played too early and 159 for a new deal at a server table.
constexpr int16_t kTableList = 1501;

// The actions of the 13 user keys, in the order of the settings.
constexpr int kKeyActions[13] = {28, 29, 30, 31, 'p', 'h', 'n', 'a', 'l', 'd', 'b', '-', '+'};
constexpr int kKeyReturn = '\r';
constexpr int kKeyEnter = '\n';
// The longest pause between the two presses of a double click (1/60 s).
constexpr int32_t kDoubleClickTicks = 30;

// Click and Key drop their input while this holds. The reception and cemetery panels still get
// keys, because Key forwards those before it asks.
bool VoicePlaying() { return media::SoundCallDepth > 0; }

}  // namespace

// --- Places --------------------------------------------------------------------------

int SkatTableView::CardAtPlace(int code) {
  if (skatGame_ == nullptr) return 0;
  // The hand is read from the game on each call, so the card behind a place can change after a
  // play. Keep the card, not the place code, wherever something must outlast a play.
  if (code >= 1 && code <= 10) {
    uint8_t hand[10] = {};
    skatGame_->GetHand(hand, 0);
    const int card = hand[code - 1];
    return card >= 1 && card <= 32 ? card : 0;
  }
  // Places 11 and 12 hold cards only while a game with the skat taken up is being declared. In a
  // hand game or another phase they report 0, which makes hit testing and the cursor skip them.
  if ((code == 11 || code == 12) && phase_ == kPhaseDeclaring && !skatGame_->IsHandGame()) {
    uint8_t c1 = 0, c2 = 0;
    skatGame_->GetSkatBytes(c1, c2);
    const int card = code == 11 ? c1 : c2;
    return card >= 1 && card <= 32 ? card : 0;
  }
  return 0;
}

host::Rect SkatTableView::PlaceRect(int code) {
  // With full size own cards the rectangles recorded in drawnHandRects_ count; otherwise it is the
  // same handRects_ that HitTest searches.
  if (code >= 1 && code <= 10) return FullSizeOwnCards() ? drawnHandRects_[size_t(code - 1)] : handRects_[size_t(code - 1)];
  if (code == 11 || code == 12) return skatPlaces_[size_t(code - 11)];
  return {};
}

int SkatTableView::HitTest(int x, int y) {
  if (phase_ == kPhaseReady || phase_ == kPhaseGameOver || phase_ == kPhaseSeriesOver) return 0;
  const host::Point p{x, y};
  if (phase_ == kPhaseDeclaring && skatGame_ != nullptr && !skatGame_->IsHandGame()) {
    // The skat cards lie on the skat place of the table: they come first.
    for (int i = 0; i < 2; ++i) {
      if (skatPlaces_[size_t(i)].Contains(p) && CardAtPlace(11 + i) != 0) return 11 + i;
    }
  }
  // Hand rectangles may overlap, so the search order decides which card gets the click. If a point
  // lies in places 4 and 5, the answer is 4 when the setting is on and 5 when it is off.
  const bool toLeft = settings_ != nullptr && settings_->I16(Preferences::kSortSide) != 0;
  for (int k = 0; k < 10; ++k) {
    const int i = toLeft ? k : 9 - k;
    if (handRects_[size_t(i)].Contains(p) && CardAtPlace(i + 1) != 0) return i + 1;
  }
  return TableView::HitTest(x, y);
}

// --- Clicks -----------------------------------------------------------------------------

void SkatTableView::Click(int x, int y, bool doubleClick) {
  if (VoicePlaying()) return;
  if (phase_ == kPhaseReception || phase_ == kPhaseCemetery) {
    if (TableView* panel = TableView::ReceptionPanel()) panel->Click(x, y, doubleClick);
    return;
  }
  const host::Point p{x, y};
  const int code = HitTest(x, y);
  // This runs before the click is handled, because PlayCardAt may move selectionRect_ and the old
  // place would then keep a stale picture.
  if (window_ != 0 && !selectionRect_.IsEmpty()) host::InvalidateRect(window_, &selectionRect_, true);
  if (code >= 1 && code <= 99) {
    const bool oneClick = settings_ != nullptr && settings_->I16(Preferences::kOneClickPlay) != 0;
    // With the one-click option the first press of a double click has
    // played the card already: its second press must not continue the
    // trick and play the card that has moved into the place.
    const int32_t now = platform::TickCount();
    // Both presses must be close in time and place. After an action at tick 600, a press at 630
    // within 4 pixels is swallowed, while one at 631 counts as new. Resetting actedAt_ makes sure
    // that only one press is swallowed.
    if (oneClick && actedAt_ >= 0 && now - actedAt_ <= kDoubleClickTicks && std::abs(x - actedPoint_.x) <= 4 &&
        std::abs(y - actedPoint_.y) <= 4) {
      actedAt_ = -1;
      return;
    }
    actedAt_ = -1;
    if (doubleClick || oneClick) {
      // State from before the call: only by comparing it afterwards can Click tell whether
      // PlayCardAt did something that a second press must not repeat.
      const int16_t before = selectedItem_;
      const bool pending = continuePending_ != 0;
      const std::array<uint8_t, 2> marks = markedSkat_;
      PlayCardAt(p, code, true);
      // The wait for a continue began with this very press, so the second press of a double click
      // would otherwise continue at once.
      if (continuePending_ != 0 && !pending) actedAt_ = now;
      if (markedSkat_ != marks || (phase_ == kPhaseDeclaring && before != selectedItem_)) actedAt_ = now;
      actedPoint_ = p;
    } else {
      // DragCard takes an index from 0 and adds the 1 back, so place 1 goes over as 0.
      DragCard(p, host::kMsgLButtonDown, code - 1);
    }
    return;
  }
  if (phase_ == kPhaseReady) {
    if (game::ServerTableActive != 0) platform::StopAlert(kTableList, 159);
    else Command(kItemNewDeal);
    return;
  }
  if (window_ != 0) {
    // The loop relies on the item ids from kItemNewDeal to kItemBegin being consecutive. The two
    // lists are left out, so a click inside them goes on to the regions below.
    for (int id = kItemNewDeal; id <= kItemBegin; ++id) {
      if (id == kItemBidList || id == kItemGameList) continue;
      if (host::IsItemVisible(window_, id) && host::GetItemRect(window_, id).Contains(p)) {
        // Only a disabled control lets the click through to the table.
        platform::Beep(1);
        return;
      }
    }
  }
  switch (code) {
    case 100: Command(128); break;
    case 101: Command(124); break;
    case 102: Command(125); break;
    case 104:
      // While declaring, the declaration panel covers part of this region; a click on the panel
      // must not also trigger the region's command.
      if (!(phase_ == kPhaseDeclaring && DeclarationPanelRect().Contains(p))) Command(126);
      break;
    case 106: Command(120); break;
    case 107: Command(121); break;
    case 109: Command(122); break;
    default: break;
  }
}

void SkatTableView::DragCard(host::Point point, uint32_t message, int index) {
  // A click on the card that is already selected acts on it.
  if (message == host::kMsgLButtonDown) PlayCardAt(point, index + 1, CardAtPlace(index + 1) == selectedItem_);
}

// Mouse and keyboard both end here. With play false the call is at first a selection; with play
// true the card may also be marked for the skat or played. The checks run from the general to the
// particular, and each early return leaves the selection as it was.
void SkatTableView::PlayCardAt(host::Point point, int code, bool play) {
  (void)point;
  if (skatGame_ == nullptr) return;
  game::SkatGame& g = *skatGame_;
  if (cardClicksAllowed_ == 0) {
    // Even with card clicks off, a press on a card still continues a finished trick, provided the
    // local seat leads the next one.
    if (continuePending_ != 0 && g.LocalSeatLeadsNext()) Command(kItemContinue);
    return;
  }
  if (DelayDepth > 0) return;
  const bool oneClick = settings_ != nullptr && settings_->I16(Preferences::kOneClickPlay) != 0;
  if (phase_ == kPhasePlaying && continuePending_ == 0) {
    const skat_player::SkatSituation& sit = g.situation();
    int own = 0, c1 = 0, c2 = 0;
    g.GetTrickCard(0, own);
    g.GetTrickCard(1, c1);
    g.GetTrickCard(2, c2);
    // It is too early when the own card already lies there or a seat before the local one has not
    // played. With leader 1 both other cards must be down; with leader 2 only card 2 is needed, so
    // c2 = 7 and c1 = 0 lets the play go on.
    const bool notYet = own != 0 || (sit.leader == 1 && (c1 == 0 || c2 == 0)) || (sit.leader == 2 && c2 == 0);
    if (notYet) {
      // Cursor moves pass play as false and are turned away without an alert.
      if (play) platform::StopAlert(kTableList, 101);
      return;
    }
  }
  if (phase_ != kPhaseDeclaring && phase_ != kPhasePlaying) return;
  if (phase_ == kPhaseDeclaring && g.IsHandGame()) return;
  if (phase_ == kPhaseDeclaring && (code == 11 || code == 12)) {
    const int card = CardAtPlace(code);
    if (card == 0) return;
    // This must be read before SetSelection, which would make the comparison true for a first
    // click as well.
    const bool wasSelected = selectedItem_ == card;
    SetSelection(int16_t(card));
    if ((play && wasSelected) || oneClick) MarkSkatCard(card, PlaceRect(code));
    selectionRect_ = PlaceRect(code);
    InvalidateWindow();
    return;
  }
  if (continuePending_ != 0) {
    if (!g.LocalSeatLeadsNext()) return;
    Command(kItemContinue);
    // The continue command may change the phase or leave the table waiting. Only when play really
    // goes on is the card looked up below, from the hand as it then stands.
    if (phase_ != kPhasePlaying || continuePending_ != 0) return;
  }
  if (code < 1 || code > 10) return;
  const int card = CardAtPlace(code);
  if (card == 0) return;
  // Without a selection the card counts as its own predecessor, so a call with play true acts at
  // once. With card 5 selected, a call for card 17 only moves the selection.
  const int previous = selectedItem_ > 0 ? selectedItem_ : card;
  SetSelection(int16_t(card));
  selectionRect_ = PlaceRect(code);
  const bool acts = (play && previous == card) || oneClick;
  if (!acts) {
    InvalidateWindow();
    return;
  }
  if (phase_ == kPhaseDeclaring) {
    MarkSkatCard(card, PlaceRect(code));
    InvalidateWindow();
    return;
  }
  // One-click play sets acts for cursor moves too; this check keeps an arrow key from playing a
  // card.
  if (!play) {
    InvalidateWindow();
    return;
  }
  bool continuing = true;
  if (PlayCard(card, continuing)) {
    // The card has left the hand, so the selection area follows it to the first trick place and
    // the next invalidation covers that spot.
    selectionRect_ = trickPlaces_[0];
  } else if (continuing) {
    // The refused card stays in the hand, no longer raised.
    ClearSelection();
  }
  InvalidateWindow();
}

void SkatTableView::MarkSkatCard(int card, const host::Rect& rect) {
  // A card that is marked already stays marked once (a double click or a
  // repeated key must not lay the same card away twice).
  if (markedSkat_[0] == card || markedSkat_[1] == card) return;
  // A 0 means a free slot, and each rectangle shares the index of its card. Starting empty, 7 and
  // 9 give {7, 9}; a further 12 gives {12, 0}.
  if (markedSkat_[0] == 0) {
    markedSkat_[0] = uint8_t(card);
    markedSkatRects_[0] = rect;
  } else if (markedSkat_[1] == 0) {
    markedSkat_[1] = uint8_t(card);
    markedSkatRects_[1] = rect;
  } else {
    // A third card starts the choice again with that card.
    markedSkat_ = {uint8_t(card), 0};
    markedSkatRects_ = {rect, host::Rect{}};
  }
  InvalidateWindow();
}

void SkatTableView::SetSelection(int16_t card) {
  // The old area is invalidated here; callers set the new selectionRect_ only after this call, or
  // the old place would not be repainted.
  if (window_ != 0 && !selectionRect_.IsEmpty()) host::InvalidateRect(window_, &selectionRect_, true);
  if (selectedItem_ <= 0) selectionRect_ = {};
  selectedItem_ = card;
}

// --- Keys --------------------------------------------------------------------------------

bool SkatTableView::CommandForKey(int action) {
  // The argument is an index into kKeyActions, not a key code. The answer only tells Key whether
  // the action means something in this phase, and nothing is carried out here.
  if (action < 0 || action > 12) return false;
  const int key = kKeyActions[action];
  auto active = [this](int id) { return window_ != 0 && host::IsItemVisible(window_, id) && host::IsItemEnabled(window_, id); };
  switch (phase_) {
    case kPhaseBidding:
      switch (key) {
        case 'a': return active(kItemTakeSkat);
        case 'h': return active(kItemHold);
        case 'l': return active(kItemLeaveSkat);
        case 'n': return active(kItemHigher);
        case 'p': return active(kItemPass);
        case '+': return active(kItemHigher) || active(kItemHold);
        case '-': return active(kItemPass);
        default: return false;
      }
    case kPhaseDeclaring:
      if (key == '+' || key == '-') return true;
      if (key == 'b') return active(kItemBegin);
      if (key == 'd') return active(kItemDiscard);
      return key >= 28 && key <= 31;
    case kPhasePlaying:
      return key >= 28 && key <= 31;
    case kPhaseGameOver:
    case kPhaseSeriesOver:
      // The same letter raises the bid during bidding and asks for a new deal here.
      return key == 'n';
    default:
      return false;
  }
}

int SkatTableView::CursorIndex() {
  if (phase_ != kPhaseDeclaring && phase_ != kPhasePlaying) return -1;
  if (selectedItem_ <= 0) return -1;
  // The search goes by card because places shift as the hand changes. A selected card that is no
  // longer at a place gives -1, and the cursor starts afresh.
  for (int code = 1; code <= 12; ++code) {
    if (CardAtPlace(code) == selectedItem_) return code;
  }
  return -1;
}

void SkatTableView::CursorRight(bool jump) {
  if (phase_ == kPhasePlaying && continuePending_ != 0) return;
  const int ring = phase_ == kPhaseDeclaring && skatGame_ != nullptr && !skatGame_->IsHandGame() ? 12 : 10;
  int code = CursorIndex();
  // The start lies one step before the first place to try: 10 leads to the first skat card at 11,
  // and 0 leads to hand place 1.
  if (code < 0) code = ring == 12 ? 10 : 0;
  for (int step = 0; step < ring; ++step) {
    // Only the first step jumps; after that the search goes on singly past empty places. In a ring
    // of 10, a jump from 8 gives 13, which wraps to 3, and if 3 is empty 4 is tried.
    code = jump && step == 0 ? code + 5 : code + 1;
    if (code > ring) code -= ring;
    if (CardAtPlace(code) != 0) {
      PlayCardAt({}, code, false);
      return;
    }
  }
}

void SkatTableView::CursorLeft(bool jump) {
  if (phase_ == kPhasePlaying && continuePending_ != 0) return;
  const int ring = phase_ == kPhaseDeclaring && skatGame_ != nullptr && !skatGame_->IsHandGame() ? 12 : 10;
  int code = CursorIndex();
  // Stepping left from these values gives 11 in the ring of 12 and, after wrapping from 0, place
  // 10 in the ring of 10.
  if (code < 0) code = ring == 12 ? 12 : 1;
  for (int step = 0; step < ring; ++step) {
    code = jump && step == 0 ? code - 5 : code - 1;
    if (code < 1) code += ring;
    if (CardAtPlace(code) != 0) {
      PlayCardAt({}, code, false);
      return;
    }
  }
}

void SkatTableView::Key(int codeIn) {
  if (phase_ == kPhaseReception || phase_ == kPhaseCemetery) {
    if (TableView* panel = TableView::ReceptionPanel()) panel->Key(codeIn);
    return;
  }
  if (VoicePlaying()) return;
  int code = codeIn;
  if (settings_ != nullptr) {
    const uint8_t* keys = settings_->Bytes() + Preferences::kKeyTable;
    for (int i = 0; i < 13; ++i) {
      // A 0 byte is an unassigned key. If one key is set for several actions, the first that fits
      // the phase wins; if none fits, the key keeps its own code. The break matters because code
      // has been replaced and could match a later entry.
      if (keys[i] != 0 && code == keys[i] && CommandForKey(i)) {
        code = kKeyActions[i];
        break;
      }
    }
  }
  auto active = [this](int id) { return window_ != 0 && host::IsItemVisible(window_, id) && host::IsItemEnabled(window_, id); };
  const bool enter = code == kKeyReturn || code == kKeyEnter;
  switch (phase_) {
    case kPhaseBidding:
      switch (code) {
        case 'n': if (active(kItemHigher)) Command(kItemHigher); return;
        case 'p': if (active(kItemPass)) Command(kItemPass); return;
        case 'h': if (active(kItemHold)) Command(kItemHold); return;
        case 'a': if (active(kItemTakeSkat)) Command(kItemTakeSkat); return;
        case 'l': if (active(kItemLeaveSkat)) Command(kItemLeaveSkat); return;
        case '+':
          // The active bid list decides the meaning of plus: raise when it is active, otherwise
          // hold. Minus passes only when the list is not active.
          if (active(kItemBidList)) Command(kItemHigher);
          else if (active(kItemHold)) Command(kItemHold);
          return;
        case '-':
          if (!active(kItemBidList) && active(kItemPass)) Command(kItemPass);
          return;
        default: return;
      }
    case kPhaseDeclaring:
      if (enter) {
        if (active(kItemDiscard)) Command(kItemDiscard);
        else if (active(kItemBegin)) Command(kItemBegin);
        return;
      }
      if (code == 'd') {
        if (active(kItemDiscard)) Command(kItemDiscard);
        return;
      }
      if (code == 'b') {
        if (active(kItemBegin)) Command(kItemBegin);
        return;
      }
      if (code == '+') {
        platform::Beep(1);
        return;
      }
      [[fallthrough]];
    case kPhasePlaying:
      // Only the playing phase gets here with Enter, since declaring has handled it above; the
      // arrow codes below serve both phases.
      if (enter) {
        if (continuePending_ != 0) {
          Command(kItemContinue);
        } else {
          const int at = CursorIndex();
          // The place is that of the selected card, so PlayCardAt finds it already selected and
          // acts without a second press.
          if (at > 0) PlayCardAt({}, at, true);
        }
        return;
      }
      switch (code) {
        case 28: CursorLeft(false); return;
        case 29: CursorRight(false); return;
        case 30:
          if (!FullSizeOwnCards()) CursorLeft(true);
          return;
        case 31:
          if (!FullSizeOwnCards()) CursorRight(true);
          return;
        default: return;
      }
    case kPhaseGameOver:
    case kPhaseSeriesOver:
      if ((code == 'n' && active(kItemNewDeal)) || enter) Command(kItemNewDeal);
      return;
    case kPhaseReady:
      if (enter || code == 'n') Command(kItemNewDeal);
      return;
    default:
      return;
  }
}

void SkatTableView::DefaultButton() {
  auto active = [this](int id) { return window_ != 0 && host::IsItemVisible(window_, id) && host::IsItemEnabled(window_, id); };
  switch (phase_) {
    case kPhaseBidding:
      // The order is the priority: the first active button of the three is pressed.
      for (int id : {kItemHigher, kItemHold, kItemTakeSkat}) {
        if (active(id)) {
          Command(id);
          return;
        }
      }
      return;
    case kPhaseDeclaring:
      Command(active(kItemDiscard) ? kItemDiscard : kItemBegin);
      return;
    case kPhasePlaying:
      if (continuePending_ != 0) Command(kItemContinue);
      return;
    case kPhaseGameOver:
    case kPhaseSeriesOver:
      if (active(kItemNewDeal)) Command(kItemNewDeal);
      return;
    default:
      return;
  }
}

void SkatTableView::CancelButton() {
  // The window is checked here once, which is why the helper below does without the test its
  // namesakes make.
  if (phase_ != kPhaseBidding || window_ == 0) return;
  auto active = [this](int id) { return host::IsItemVisible(window_, id) && host::IsItemEnabled(window_, id); };
  if (active(kItemPass)) Command(kItemPass);
  else if (active(kItemLeaveSkat)) Command(kItemLeaveSkat);
}

// --- The timer ---------------------------------------------------------------------------------

void SkatTableView::AdvancePlayClock() {
  if (skatGame_ == nullptr) return;
  // The clock is the game's: it travels in a saved game and goes on from
  // there when the game is opened again.
  int32_t seconds = skatGame_->playSeconds();
  int32_t mark = skatGame_->clockMark();
  platform::AddElapsedSeconds(mark, seconds);
  // Mark and seconds are written back together, so the game never holds a new time beside an old
  // mark.
  skatGame_->setClockMark(mark);
  skatGame_->setPlaySeconds(seconds);
  playSeconds_ = seconds;
}

void SkatTableView::OnTimer(int32_t now, int flag) {
  AdvancePlayClock();
  // Both sides are cut to 16 bits. Past 32767 seconds an uncut value would differ from the stored
  // one on every call and the clock would be redrawn each time.
  const bool changed = int16_t(playSeconds_) != lastDrawnSeconds_;
  lastDrawnSeconds_ = int16_t(playSeconds_);
  if (phase_ == kPhaseReception || phase_ == kPhaseCemetery) {
    auto* panel = dynamic_cast<::ui::ReceptionPanel*>(TableView::ReceptionPanel());
    if (panel != nullptr && phase_ == kPhaseReception && changed) panel->DrawPlayingTime();
    return;
  }
  TableView::OnTimer(now, flag);
  if (changed && window_ != 0) {
    const host::Rect status = StatusRect();
    if (!status.IsEmpty()) {
      // Drawing needs this window as the current port. The former port is put back afterwards, but
      // only if its window still exists.
      const host::WindowId port = platform::CurrentPortWindow();
      platform::SetCurrentPort(window_);
      DrawClock(playSeconds_, {status.left, status.top, status.right - ClockInset(), status.bottom});
      if (port != 0 && host::IsWindow(port)) platform::SetCurrentPort(port);
    }
  }
  if (phase_ == kPhasePlaying) {
    const bool automatic = settings_ != nullptr && settings_->I16(Preferences::kAutoContinue) != 0;
    if (automatic && continuePending_ != 0) {
      // A 0 means that the pause has not begun. It runs on during a delay, and only the continue
      // itself waits until DelayDepth is back at 0.
      if (autoStart_ == 0) autoStart_ = now;
      if (autoStart_ > 0 && DelayDepth == 0) {
        const int pause = settings_->U16(Preferences::kAutoContinuePause);
        // The setting counts in steps of 5 ticks, less 20: a value of 20 gives 80 ticks, so the
        // trick continues from the 81st. Below 4 the limit is negative and the first call already
        // continues.
        if (now - autoStart_ > pause * 5 - 20) {
          // The pause is ended before the command, so that whatever the command sets off does not
          // meet a pause that has already run out.
          StopAutoContinue();
          Command(kItemContinue);
        }
      }
    }
    IdleReminder(now, 1000, 2);
  }
  // Hunger or thirst has ended the stay: the table goes to the cemetery.
  if (needsMeter_ != nullptr && needsMeter_->dead() && phase_ != kPhaseCemetery && phase_ != kPhaseReception) {
    // The controls go before the phase changes. The condition above leaves out the cemetery phase,
    // so later timer calls do not repeat the move.
    HideGameControls();
    SetPhase(kPhaseCemetery, false);
    InvalidateWindow();
  }
}

}  // namespace ui
