// The phases of the Skat table and the auction run by the view: entering a
// phase rearranges the controls and starts the game's next step; the
// auction decides who bids to whom, lets the computer seats bid and answer
// by their limits, shows every spoken bid over its seat and finds the
// winner.
#include <algorithm>

#include "game/score_sheet.h"
#include "game/skat_codes.h"
#include "game/skat_game.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/window.h"
#include "platform/alerts.h"
#include "platform/core/system_services.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/string_list.h"
#include "platform/ports.h"
#include "platform/resources.h"
#include "skat_player/bid_values.h"
#include "ui/rooms/reception_panel.h"
#include "league/game_server.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"

namespace ui {

using platform::Preferences;

namespace {

constexpr int16_t kTableList = 1501;
constexpr int16_t kLabelList = 1503;
constexpr int16_t kCounterList = 1600;

// Speech elements of the seats in the table layout.
constexpr int kSpeechElement[3] = {32, 33, 35};

// The baseline of the question in the declaration panel's title band (the
// band's 26 pixels from 4 pixels below the picture's top).
constexpr int kDeclarationQuestionBaseline = 22;

// A value that is not in the list gives 0, the same result as the first entry, so a caller cannot
// tell the two apart. The combo selections rely on this when nothing has been bid yet.
int ListPosition(int value) {
  const skat_player::BidList& list = skat_player::LiveBidList();
  for (int k = 0; k < list.length && k < int(list.values.size()); ++k) {
    if (list.values[size_t(k)] == value) return k;
  }
  return 0;
}

// The position is clamped to 0..length-1, so stepping past the end yields the highest listed bid
// and a negative position the first one.
int ListValue(int position) {
  const skat_player::BidList& list = skat_player::LiveBidList();
  position = std::clamp(position, 0, std::max(0, list.length - 1));
  return list.values[size_t(position)];
}

// Returns the first entry above the bid, which is the smallest one only because the list ascends.
// 0 means that no higher bid exists, and ComputerRaises has to test for it before bidding.
int NextListValue(int bid) {
  const skat_player::BidList& list = skat_player::LiveBidList();
  for (int k = 0; k < list.length && k < int(list.values.size()); ++k) {
    if (list.values[size_t(k)] > bid) return list.values[size_t(k)];
  }
  return 0;
}

}  // namespace

// --- Small pieces -----------------------------------------------------------------

std::vector<int> SkatTableView::GameComboEntries(bool hand, int bid) {
  // Entries 0 to 5 stay for every bid. The Null games sit at 6 to 9 and have fixed values in Skat
  // (23, 35, 46 and 59), so each is offered only while the bid does not exceed its value.
  std::vector<int> entries{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Removes by the entry's value and not by its place in the vector, so the calls below may come
  // in any order.
  auto remove = [&entries](int index) { entries.erase(std::remove(entries.begin(), entries.end(), index), entries.end()); };
  // A hand game can only be one of the two hand Nulls. At bid 36, for instance, entry 7 (worth 35)
  // goes and entry 9 (worth 59) stays, leaving 0 to 5 and 9.
  if (hand) {
    if (bid > 59) remove(9);
    remove(8);
    if (bid > 35) remove(7);
    remove(6);
  } else {
    // With the skat picked up the hand Nulls 7 and 9 go at once. A bid of 24 also removes entry 6
    // (worth 23), which leaves 0 to 5 and 8.
    remove(9);
    if (bid > 46) remove(8);
    remove(7);
    if (bid > 23) remove(6);
  }
  return entries;
}

// Large rooms use the wide bubbles, four elements further on: seats 0, 1 and 2 get 36, 37 and 39
// instead of 32, 33 and 35. An out-of-range seat is clamped to the nearest valid one.
int SkatTableView::BidSpeechElement(int seat) const {
  const int element = kSpeechElement[std::clamp(seat, 0, 2)];
  return RoomSize() >= kRoomLarge ? element + 4 : element;
}

// Gives the element's own picture except for the right seat's wide bubble. If that one is narrower
// than the other wide bubble, a mirrored copy of the wide one takes its place. The copy belongs to
// rightBubble_, so the returned pointer must not be kept once the source picture changes.
const platform::Picture* SkatTableView::SpeechPicture(int element) {
  constexpr int kWideBubble = 36, kRightWideBubble = 39;
  const platform::Picture* own = ElementPicture(element);
  if (element != kRightWideBubble) return own;
  const platform::Picture* wide = ElementPicture(kWideBubble);
  if (wide == nullptr || own == nullptr || own->image.width() >= wide->image.width()) return own;
  // The mirrored image is built once and kept. Comparing the source pointer rebuilds it when
  // ElementPicture starts to deliver a different wide picture.
  if (rightBubbleSource_ != wide || rightBubble_ == nullptr) {
    rightBubble_ = std::make_shared<platform::Picture>(platform::Picture{wide->image.mirrored(true, false)});
    rightBubbleSource_ = wide;
  }
  return rightBubble_.get();
}

host::Rect SkatTableView::SpeechPictureRect(int element, const platform::Picture* picture) {
  host::Rect place;
  GetElementRect(element, place);
  host::Rect bounds;
  platform::GetPictureRect(picture, &bounds);
  // The right seat's wide bubble has its tail on the right, towards the
  // person: it keeps the place's right edge and grows to the left, clear
  // of the person's head.
  if (element == 39 && place.right > place.left)
    return bounds.Offset(place.right - bounds.right, place.top - bounds.top);
  return bounds.Offset(place.left - bounds.left, place.top - bounds.top);
}

// The picture may reach beyond its element, above all the mirrored bubble that grows to the left.
// Invalidating the element alone would leave parts of an old bubble on the table, so the union of
// both rectangles is returned. An empty element stays empty.
host::Rect SkatTableView::SpeechArea(int element) {
  host::Rect r;
  GetElementRect(element, r);
  if (r.IsEmpty()) return r;
  if (const platform::Picture* bubble = SpeechPicture(element)) {
    const host::Rect drawn = SpeechPictureRect(element, bubble);
    r = {std::min(r.left, drawn.left), std::min(r.top, drawn.top), std::max(r.right, drawn.right),
         std::max(r.bottom, drawn.bottom)};
  }
  return r;
}

void SkatTableView::DrawSpeechBubble(int element, const std::string& text) {
  if (text.empty()) return;
  host::Rect bubble;
  if (const platform::Picture* picture = SpeechPicture(element)) {
    GetElementRect(element, bubble);
    // Other than -1, a bottom edge of 0 or less suppresses the picture. The bubble is then emptied
    // so that the fallback below takes over.
    if (bubble.bottom > 0 || bubble.bottom == -1) {
      bubble = SpeechPictureRect(element, picture);
      platform::DrawPictureAt(picture, bubble);
    } else {
      bubble = {};
    }
  }
  // Without its picture the text stands where the bubble would be.
  if (bubble.IsEmpty()) GetElementRect(element, bubble);
  DrawBubbleTextIn(bubble, text);
}

// Nothing is painted here: the text is stored in seatSpeech_ and the seat's area is invalidated,
// and DrawBiddingArea draws the bubble at the next repaint. The text is kept even when there is no
// window yet.
void SkatTableView::DrawSeatSpeech(int seat, const std::string& text) {
  if (seat < 0 || seat > 2) return;
  // With speech off (the silent start of the auction) nothing is said, and
  // nothing is kept to show later either.
  if (speechOn_ == 0) return;
  seatSpeech_[size_t(seat)] = text;
  if (window_ == 0) return;
  const host::Rect r = SpeechArea(BidSpeechElement(seat));
  if (!r.IsEmpty()) host::InvalidateRect(window_, &r, true);
}

// Only announces the bid; the caller must have set it in the game first, because the status line
// is redrawn from currentBid().
void SkatTableView::ShowSeatBidValue(int value, int seat) {
  DrawSeatSpeech(seat, speech_[0] + " " + NumberText(value));
  // The bid line in the status bar ("Reizwert: ") follows the new bid.
  if (speechOn_ != 0 && window_ != 0) {
    const host::Rect status = StatusRect();
    if (!status.IsEmpty()) host::InvalidateRect(window_, &status, true);
  }
  // The sound number is derived from the bid itself, so a bid of 18 plays sound 1018.
  if (speechOn_ != 0 && Services().playSound) Services().playSound(1000 + value, seat);
}

void SkatTableView::ShowSeatPass(int seat) {
  // Set before the speech check inside DrawSeatSpeech, so a pass during the silent start still
  // counts in EvaluateAuction. The seat must be 0 to 2, since it indexes the array unchecked.
  passed_[size_t(seat)] = 1;
  DrawSeatSpeech(seat, speech_[2]);
  if (speechOn_ != 0 && Services().playSound) Services().playSound(1517, seat);
}

// Unlike a bid or a pass, this plays no sound. The callers play 1516 themselves, so that the
// silent opening answer can go without it.
void SkatTableView::ShowSeatHold(int seat) {
  DrawSeatSpeech(seat, speech_[3]);
}

// Rebuilds a seat's words from the state of the auction instead of from what was last said, and
// only stores them; the rectangle is not used. Unlike DrawSeatSpeech it writes even while speech
// is off.
void SkatTableView::DrawSeatBid(const host::Rect&, int seat) {
  if (skatGame_ == nullptr) return;
  const int dealer = skatGame_->dealer();
  const int forehand = game::NextSeat(dealer);
  const int middlehand = game::NextSeat(forehand);
  const int bid = skatGame_->currentBid();
  std::string text;
  if (passed_[size_t(seat)] != 0) {
    text = speech_[2];
  } else if (seat == dealer && rearhandWaiting_[size_t(dealer)] != 0) {
    text.clear();
  } else if (seat == dealer || (seat == middlehand && passed_[size_t(forehand)] == 0)) {
    if (bid >= 18 && skatGame_->bidLimit(seat) >= bid) text = speech_[0] + " " + NumberText(bid);
  } else {
    // What remains is the seat that answers: the forehand, or the middlehand that has outlasted
    // it. It holds only when a real bid of 18 or more lies within its limit.
    text = bid > 17 && skatGame_->bidLimit(seat) >= bid ? speech_[3] : speech_[1];
  }
  seatSpeech_[size_t(seat)] = text;
}

// The text must be recomputed before the area is invalidated, because the repaint shows whatever
// seatSpeech_ holds.
void SkatTableView::RedrawSeatBid(int seat) {
  const host::Rect r = SpeechArea(BidSpeechElement(seat));
  DrawSeatBid(r, seat);
  if (window_ != 0 && !r.IsEmpty()) host::InvalidateRect(window_, &r, true);
}

void SkatTableView::DrawBidLine() {
  if (phase_ == kPhasePlaying || skatGame_ == nullptr || window_ == 0) return;
  const host::Rect status = StatusRect();
  if (status.IsEmpty()) return;
  SetLabelFont();
  const int bid = skatGame_->currentBid();
  DrawText(status.left + 7, status.bottom - (TextBaselineOffset() + 4),
           speech_[4] + (bid < 18 ? std::string("---") : NumberText(bid)));
}

void SkatTableView::RedrawBiddingArea() {
  // Does nothing while the cards are being dealt, when SetPhase keeps biddingDrawing_ at 0. Only
  // seats 1 and 2 are recomputed; the local seat keeps the words stored for it.
  if (biddingDrawing_ == 0 || window_ == 0) return;
  for (int seat = 1; seat <= 2; ++seat) RedrawSeatBid(seat);
  InvalidateTableArea();
}

void SkatTableView::DrawBiddingArea() {
  if (window_ == 0) return;
  host::Rect skatPlace;
  DrawElementPicture(8, skatPlace);
  // Element 8 above is drawn during the deal as well; bubbles, bid line and the Bockrunde text
  // have to wait until the auction begins.
  if (biddingDrawing_ == 0) return;
  if (speechOn_ != 0) {
    for (int seat = 0; seat < 3; ++seat) {
      if (!seatSpeech_[size_t(seat)].empty()) DrawSpeechBubble(BidSpeechElement(seat), seatSpeech_[size_t(seat)]);
    }
  }
  DrawBidLine();
  if (skatGame_ != nullptr && skatGame_->doublingGamesLeft() >= 1 && !headerRect_.IsEmpty()) {
    SetLabelFont();
    const int size = RoomSize();
    const int up = size == kRoomMedium ? 6 : size == kRoomSmall ? 4 : 8;
    const host::Rect status = StatusRect();
    const int room = GetRoom();
    // The text moves with the room. On a status bar 600 wide starting at 0, rooms 6 to 8 put it at
    // 600 / 2 - 30 = 270 and the others at 600 * 2 / 3 - 40 = 360.
    const int x = room >= 6 && room <= 8 ? status.left + status.Width() / 2 - 30 : status.left + status.Width() * 2 / 3 - 40;
    DrawText(x, status.bottom - up, BockrundeText);
  }
}

void SkatTableView::DrawDeclarationArea() {
  if (window_ == 0 || skatGame_ == nullptr) return;
  const std::string label = platform::GetIndString(kCounterList, 19);
  // The question heads the declaration panel, above the game list, centred
  // in the wooden band of the panel's picture and written in its light
  // colour.
  const host::Rect panel = DeclarationPanelRect();
  if (!panel.IsEmpty()) {
    SetLargeLabelFont();
    if (platform::DrawContext* dc = platform::GetCurrentDC()) {
      // The draw context is shared with later drawing, so its text colour is saved here and put
      // back after the question.
      const host::Color before = dc->textColor();
      dc->SetTextColor(host::Color{0xFA, 0xE6, 0xAA});
      const int x = panel.left + (panel.Width() - platform::StringWidth(label)) / 2;
      platform::PenMoveTo(int16_t(x), int16_t(panel.top + kDeclarationQuestionBaseline));
      platform::DrawStringAtPen(label.c_str());
      dc->SetTextColor(before);
    }
  }
  SetLabelFont();
  // In a hand game the skat stays face down, so its cards are only read and drawn when it was
  // picked up.
  if (!skatGame_->IsHandGame()) {
    uint8_t c1 = 0, c2 = 0;
    skatGame_->GetSkatBytes(c1, c2);
    for (int i = 0; i < 2; ++i) {
      const int card = i == 0 ? c1 : c2;
      // Card numbers run from 1 to 32. Any other byte means there is no card to show, and the
      // place is erased so that an earlier card does not remain.
      if (card >= 1 && card <= 32) DrawCardItem(card, skatPlaces_[size_t(i)]);
      else EraseArea(skatPlaces_[size_t(i)]);
    }
  }
  DrawBidLine();
}

// --- The local bid controls ---------------------------------------------------------

void SkatTableView::ShowBidControls() {
  // The flag makes the switch happen once. AdvanceBidding calls this at every turn, and without
  // the check each call would set the list back to the current bid.
  if (bidModePending_ == 0) return;
  bidModePending_ = 0;
  if (window_ != 0) {
    host::ShowItem(window_, kItemBidList, true);
    host::ShowItem(window_, kItemPass, true);
    host::ShowItem(window_, kItemHigher, true);
    // Bidding and answering share the pass button. Hold belongs to answering only, just as the
    // list and the higher button belong to bidding only.
    host::ShowItem(window_, kItemHold, false);
    if (const host::WindowId combo = host::GetDialogItem(window_, kItemBidList)) {
      host::SetSelection(combo, skatGame_ != nullptr ? ListPosition(skatGame_->currentBid()) : 0);
    }
  }
  UpdateBidControlsEnabled();
}

void SkatTableView::ShowAnswerControls() {
  if (answerModePending_ == 0) return;
  answerModePending_ = 0;
  if (window_ != 0) {
    host::ShowItem(window_, kItemBidList, false);
    host::ShowItem(window_, kItemHigher, false);
    host::ShowItem(window_, kItemPass, true);
    host::ShowItem(window_, kItemHold, true);
  }
  UpdateBidControlsEnabled();
}

// The argument is inverted: true disables the controls and false enables them.
void SkatTableView::EnableBidControls(bool disable) {
  // Outside server mode the controls follow UpdateBidControlsEnabled alone.
  if (skatGame_ == nullptr || !skatGame_->IsServerMode() || window_ == 0) return;
  const bool enable = !disable;
  // A local seat that has passed is out of the auction, so its controls must not be opened again.
  if (enable && passed_[0] != 0) return;
  if (bidControlLock_) return;
  // The pass button stands for all four controls. If it is already in the wanted state nothing is
  // switched, and the lock set here makes later calls return at the check above.
  if (host::IsItemEnabled(window_, kItemPass) == enable) {
    bidControlLock_ = true;
    return;
  }
  for (int id : {kItemBidList, kItemPass, kItemHigher, kItemHold}) host::EnableItem(window_, id, enable);
  if (enable) {
    if (const host::WindowId combo = host::GetDialogItem(window_, kItemBidList)) {
      host::SetSelection(combo, ListPosition(skatGame_->currentBid()));
    }
  }
}

// Decides from the dealer, the stage of the auction and the bidding mode whether the local seat
// may speak. rearhandWaiting_ of the dealer is set during the first pairing and cleared when the
// rearhand enters.
void SkatTableView::UpdateBidControlsEnabled() {
  if (skatGame_ == nullptr || window_ == 0) return;
  const int dealer = skatGame_->dealer();
  bool speaks = false;
  if (rearhandWaiting_[size_t(dealer)] != 0) {
    // In the first pairing dealer 1 makes the local seat middlehand, which bids, and dealer 2
    // makes it forehand, which answers. With dealer 0 the other two seats bid first and the local
    // seat waits.
    speaks = dealer == 1 || (dealer == 2 && !externalBidding_);
  } else {
    // The local forehand or middlehand left in the auction answers the
    // rearhand. Outside server mode its bid comes at once; at a competition
    // table the local seat waits for it (its delivery opens the controls).
    speaks = dealer != 0 && !externalBidding_ && !skatGame_->IsServerMode();
    // The local rearhand bids to the survivor of the first pairing.
    if (dealer == 0 && !skatGame_->IsServerMode()) speaks = true;
    // At a competition table the local rearhand bids to the survivor
    // itself; the server waits for it.
    if (dealer == 0 && skatGame_->IsServerMode()) speaks = true;
  }
  // This comes last because it overrules every case above.
  if (passed_[0] != 0) speaks = false;
  for (int id : {kItemBidList, kItemPass, kItemHigher, kItemHold}) host::EnableItem(window_, id, speaks);
}

void SkatTableView::ChooseLocalBidControls() {
  if (skatGame_ == nullptr) return;
  const int dealer = skatGame_->dealer();
  // The local seat bids as middlehand in the first pairing and as rearhand
  // in the second; it answers otherwise.
  if ((dealer == 1 && rearhandWaiting_[size_t(dealer)] != 0) || dealer == 0) ShowBidControls();
  else ShowAnswerControls();
}

// --- The auction --------------------------------------------------------------------

int SkatTableView::AdvanceBidding(int answer) {
  if (skatGame_ == nullptr) return -2;
  game::SkatGame& g = *skatGame_;
  const int dealer = g.dealer();
  const bool server = g.IsServerMode();
  const bool start = answer == 2;
  const bool bids = answer == 1 || answer >= 18;
  const bool passes = answer == 0;
  if (passes) passed_[0] = 1;

  // First pairing. The dealer's number fixes the local seat's role: 0 is rearhand, 1 middlehand
  // and 2 forehand.
  if (rearhandWaiting_[size_t(dealer)] != 0) {
    switch (dealer) {
      case 0:
        if (start) {
          // The local seat is rearhand, so seat 2 as middlehand and seat 1 as forehand settle the
          // first pairing in one go. At a server table the call only disables the controls, and
          // the rearhand therefore stays waiting.
          BidBetweenComputers(2, 1);
          if (!server) rearhandWaiting_[0] = 0;
          ShowBidControls();
        }
        break;
      case 1:
        ShowBidControls();
        if (start || bids) {
          // The local middlehand bids to seat 2. At the start the marker 2 is passed on, which
          // SeatAnswersBid turns into 17, so that a forehand with too low a limit can drop out at
          // once.
          SeatAnswersBid(2, start ? 2 : answer == 1 ? g.currentBid() : answer);
          if (passed_[2] != 0) {
            // The forehand is out, so the second pairing starts: the local seat changes from
            // bidding to answering and the rearhand, seat 1, makes its first bid. The flag must be
            // cleared before the redraw, because DrawSeatBid leaves a waiting rearhand silent.
            rearhandWaiting_[1] = 0;
            ShowAnswerControls();
            RedrawBiddingArea();
            if (!server) ComputerRaises(1);
          }
        } else if (passes) {
          rearhandWaiting_[1] = 0;
          RedrawBiddingArea();
          // With the local seat out, the rearhand bids against the forehand and the loop plays
          // their pairing to its end.
          BidBetweenComputers(1, 2);
        }
        break;
      case 2:
        ShowAnswerControls();
        if (start || bids) {
          // Here the local seat is forehand. Seat 1 either raises or passes, and its pass lets the
          // rearhand, seat 2, take over within the same step.
          if (!server) ComputerRaises(1);
          if (passed_[1] != 0) {
            rearhandWaiting_[2] = 0;
            RedrawBiddingArea();
            if (!server) ComputerRaises(2);
          }
        } else if (passes) {
          rearhandWaiting_[2] = 0;
          RedrawBiddingArea();
          BidBetweenComputers(2, 1);
        }
        break;
      default:
        break;
    }
  } else if (dealer == 0) {
    ShowBidControls();
    if (bids) {
      // Exactly one of the other seats should be left after the first pairing; if seat 1 has
      // passed, it is seat 2.
      const int survivor = passed_[1] != 0 ? 2 : 1;
      SeatAnswersBid(survivor, answer == 1 ? g.currentBid() : answer);
    }
  } else {
    ShowAnswerControls();
    if ((bids || start) && !server && passed_[size_t(dealer)] == 0) ComputerRaises(dealer);
  }
  UpdateBidControlsEnabled();
  return EvaluateAuction();
}

// Plays a whole pairing between two computer seats, moving through the bid list in at most ten
// steps until the answerer passes or the bidder reaches its limit. At a server table it decides
// nothing and only disables the local controls.
void SkatTableView::BidBetweenComputers(int bidder, int answerer) {
  if (skatGame_ == nullptr) return;
  game::SkatGame& g = *skatGame_;
  if (g.IsServerMode()) {
    EnableBidControls(true);
    return;
  }
  // Speech comes on here because SetPhase opens the auction with it off, and the bids of this
  // pairing are meant to be heard.
  speechOn_ = 1;
  if (g.currentBid() >= g.bidLimit(bidder)) {
    ShowSeatPass(bidder);
    return;
  }
  int ic = ListPosition(g.currentBid());
  const int ib = ListPosition(g.bidLimit(bidder));
  const int ia = ListPosition(g.bidLimit(answerer));
  // The distance is counted in list positions, not points. If it is 0 or negative, the loop is
  // skipped and the bidder drops out below.
  int n = std::min(ib - ic, 10);
  while (n > 0) {
    // The remaining distance is spread over the remaining steps. From position 0 to 12 the ten
    // steps give 1, 2, 3, 4, 5, 6, 7, 8, 10 and 12; the last one divides by 1 and so lands exactly
    // on the limit.
    ic = ic + (ib - ic) / n;
    // A wide step must not carry the bid further past the answerer's limit than needed. With the
    // limit at position 1 and a step to 3, the bid is drawn back to 2, the first value the
    // answerer cannot hold.
    if (ia < ic - 1) ic = ia + 1;
    const int value = ListValue(ic);
    g.setCurrentBid(value);
    ShowSeatBidValue(value, bidder);
    if (g.bidLimit(answerer) < value) {
      ShowSeatPass(answerer);
      return;
    }
    ShowSeatHold(answerer);
    if (Services().playSound) Services().playSound(1516, answerer);
    Delay(40);
    --n;
  }
  // The bidder has reached its limit: it drops out without a word.
  passed_[size_t(bidder)] = 1;
  // The flag alone ends the pairing. The sound and the redraw follow only when the sound setting
  // is on.
  if (settings_ != nullptr && settings_->I32(Preferences::kSound) != 0) {
    if (Services().playSound) Services().playSound(1517, bidder);
    InvalidateTableArea();
  }
}

// Bids the next listed value if it lies within the seat's limit, otherwise passes. With a limit of
// 20 the seat goes from 18 to 20 and passes when the bid already stands at 20.
void SkatTableView::ComputerRaises(int seat) {
  if (skatGame_ == nullptr) return;
  game::SkatGame& g = *skatGame_;
  speechOn_ = 1;
  const int next = NextListValue(g.currentBid());
  if (g.currentBid() < g.bidLimit(seat) && next != 0 && next <= g.bidLimit(seat)) {
    g.setCurrentBid(next);
    ShowSeatBidValue(next, seat);
  } else {
    ShowSeatPass(seat);
  }
}

void SkatTableView::SeatAnswersBid(int seat, int value) {
  if (skatGame_ == nullptr) return;
  game::SkatGame& g = *skatGame_;
  // 17 stands for "nothing bid yet". The start marker 2 is lifted to it, while real bids from 18
  // pass through unchanged.
  g.setCurrentBid(value < 17 ? 17 : value);
  if (g.IsServerMode()) {
    // The start marker is no bid; a real value goes to the server.
    if (value >= 18 && league::ServerInstance != nullptr) league::ServerInstance->SendBid(seat, value);
    // The server decides the answer, so no limit is consulted here and passed_ stays as it is.
    return;
  }
  // A bid equal to the limit is still held; only a higher one makes the seat pass.
  if (g.bidLimit(seat) < g.currentBid()) {
    ShowSeatPass(seat);
    if (!(window_ != 0 && host::IsItemVisible(window_, kItemPass) && host::IsItemEnabled(window_, kItemPass))) {
      EnableBidControls(false);
    }
  } else {
    ShowSeatHold(seat);
    // Testing for 3 or more keeps the start marker 2 without a sound, even when speech is on.
    if (value >= 3 && speechOn_ != 0 && Services().playSound) Services().playSound(1516, seat);
  }
}

// Derives the state of the auction from the three pass flags. It ends when at most one seat is
// left; as long as two are in, the result is -2. Besides judging, it also adjusts the bid and the
// controls for the winner.
int SkatTableView::EvaluateAuction() {
  const bool p0 = passed_[0] != 0;
  const bool p1 = passed_[1] != 0;
  const bool p2 = passed_[2] != 0;
  int result = -2;
  if (p1 && p2) result = p0 ? -1 : 0;
  else if (p1 && p0) result = 2;
  else if (!p1 && p2 && p0) result = 1;
  if (skatGame_ == nullptr) return result;
  game::SkatGame& g = *skatGame_;
  const bool server = g.IsServerMode();
  // A computer seat can be left over without anyone having bid. It then plays at 18, the lowest
  // bid, if its limit allows that, and otherwise counts as passed.
  if (!server && (result == 1 || result == 2) && g.currentBid() == 17) {
    if (g.bidLimit(result) < 18) passed_[size_t(result)] = 1;
    else g.setCurrentBid(18);
  }
  InvalidateTableArea();
  if (result == 0) {
    if (window_ != 0) {
      host::ShowItem(window_, kItemBidList, false);
      host::ShowItem(window_, kItemHigher, false);
      host::ShowItem(window_, kItemHold, false);
      // Once a real bid stands, the local winner is bound to play and the pass button disappears.
      // At 17 nobody has bid, so the seat may still pass, which ends the auction with -1.
      if (g.currentBid() > 17) {
        host::ShowItem(window_, kItemPass, false);
      } else {
        host::ShowItem(window_, kItemPass, true);
        host::EnableItem(window_, kItemPass, true);
      }
      host::EnableItem(window_, kItemTakeSkat, true);
      host::EnableItem(window_, kItemLeaveSkat, true);
    }
  } else if (result != -2) {
    if (window_ != 0) {
      for (int id : {kItemBidList, kItemHigher, kItemHold, kItemPass}) host::EnableItem(window_, id, false);
    }
    // The bid can still be below 18 here only if seat 2's limit did not reach 18 above. The result
    // becomes -1 so that the caller sees a deal that everyone has passed.
    if (result == 2 && g.currentBid() < 18 && !server) {
      speechOn_ = 1;
      DrawSeatSpeech(2, speech_[0]);
      passed_[2] = 1;
      DrawSeatSpeech(2, speech_[2]);
      if (Services().playSound) Services().playSound(1549, 2);
      result = -1;
    }
    Delay(100);
  }
  return result;
}

void SkatTableView::TakeGame(bool hand) {
  if (skatGame_ == nullptr || phase_ != kPhaseBidding) return;
  // The skat can be taken or left only by the local seat as sole survivor; otherwise there is just
  // a beep and the state stays unchanged.
  if (!(passed_[1] != 0 && passed_[2] != 0 && passed_[0] == 0)) {
    platform::Beep(1);
    return;
  }
  if (skatGame_->currentBid() < 18) {
    skatGame_->setCurrentBid(18);
    // Nobody bid: a competition table learns that the local seat plays at
    // 18 (its server waits for that word before it names the declarer).
    if (skatGame_->IsServerMode() && league::ServerInstance != nullptr) league::ServerInstance->SendBid(1, 18);
  }
  // The declarer and the hand code must be set before the phase changes, because entering the
  // declaration asks IsHandGame() which buttons and Null entries to show.
  skatGame_->SetDeclarer(0, hand ? game::kHandCodeHand : game::kHandCodeNormal);
  SetPhase(kPhaseDeclaring, false);
}

// --- The voices of a declared game ------------------------------------------------------

void SkatTableView::AnnounceGame() {
  if (skatGame_ == nullptr || !Services().playSound) return;
  game::SkatGame& g = *skatGame_;
  const skat_player::SkatSituation& sit = g.situation();
  const int declarer = g.GetDeclarer();
  auto say = [](int sound, int person) { Services().playSound(sound, person); };
  int mask = 0;
  g.GetGameMask(mask);
  if (sit.kind == game::kKindNull) {
    // The low two bits choose one of four voices, 1526 to 1529. Null allows none of the
    // announcements below, hence the early return.
    say(1526 + std::clamp<int>(sit.Seat(declarer).nullVariant & 3, 0, 3), declarer);
    return;
  }
  if (sit.kind == game::kKindRamsch) {
    // Ramsch has no declarer, so the voice is given -1 instead of a seat.
    say(1533, -1);
    return;
  }
  if (sit.kind == game::kKindGrand) {
    say(1532, declarer);
  } else {
    // The first of the three low bits that is set names the suit, and the fourth suit is assumed
    // when none is. A mask with only bit 4 gives 2 and thus sound 1520.
    const int suit = (mask & 1) ? 0 : (mask & 2) ? 1 : (mask & 4) ? 2 : 3;
    say(1518 + suit, declarer);
  }
  // Schneider, Schwarz and Ouvert are spoken only after Hand, as they can be announced only in a
  // hand game.
  if (mask & game::kMaskHand) {
    say(1522, declarer);
    if (mask & game::kMaskSchneider) say(1523, declarer);
    if (mask & game::kMaskSchwarz) say(1524, declarer);
    if (mask & game::kMaskOuvert) say(1525, declarer);
  }
  if (g.kontra() != 0) {
    if (g.kontraSeat() != 0) Delay(50);
    say(1530, g.kontraSeat());
  }
  if (g.re() != 0) {
    Delay(50);
    say(1531, declarer);
  }
  if (settings_ != nullptr && settings_->I32(Preferences::kSound) != 0) Delay(33);
}

// --- Entering a phase --------------------------------------------------------------------

void SkatTableView::SetPhase(int phase, bool restoring) {
  const host::WindowId previousPort = platform::CurrentPortWindow();
  if (window_ != 0) platform::SetCurrentPort(window_);
  host::Rect area;
  GetTableAreaRect(area);
  const int previous = phase_;
  phase_ = uint8_t(phase);
  GameChanged = 1;
  ::ui::ReceptionPanel* panel = dynamic_cast<::ui::ReceptionPanel*>(TableView::ReceptionPanel());
  if (restoring && panel != nullptr) {
    panel->HideControls();
    if (phase != kPhaseReception) setNeedsMeter(panel->meter());
  }
  if (FullSizeOwnCards() && phase != kPhaseReception) LayoutCardRects();
  OnPhaseChange(phase, restoring);
  game::SkatGame* g = skatGame_;
  const bool sound = settings_ != nullptr && settings_->I32(Preferences::kSound) != 0;
  const bool animations = settings_ != nullptr && settings_->I16(Preferences::kAnimations) != 0;

  switch (phase) {
    case kPhaseReady:
      if (!restoring && g != nullptr) {
        if (Services().playSound) Services().playSound(1500, -1);
        g->ResetDeck();
      }
      HideGameControls();
      if (window_ != 0) {
        host::ShowItem(window_, kItemNewDeal, false);
        host::EnableItem(window_, kItemNewDeal, true);
      }
      if (panel != nullptr && !restoring) panel->HideControls();
      seatSpeech_ = {};
      InvalidateWindow();
      break;

    case kPhaseBidding: {
      if (g == nullptr) break;
      // Stays 0 until the cards are dealt, so that neither bubbles nor the bid line appear over
      // the dealing scene.
      biddingDrawing_ = 0;
      if (window_ != 0) {
        host::ShowItem(window_, kItemNewDeal, false);
        if (const host::WindowId combo = host::GetDialogItem(window_, kItemBidList)) host::SetSelection(combo, 0);
      }
      ResetForDeal();
      // The needs meter's place is cleared before the cards come.
      if (!restoring && needsMeter_ != nullptr && window_ != 0) needsMeter_->ClearInTable(host::GetClientRect(window_));
      seatSpeech_ = {};
      bockrunde_ = g->doublingGamesLeft() > 0 ? 1 : 0;
      // A competition deal is dealt exactly as the server delivered it.
      g->NewDeal(restoring || serverDeal_);
      // The window is in its own phase while the scene runs; kPhaseBidding returns below, before
      // the auction makes its first step.
      phase_ = kPhaseDealing;
      // The cards are dealt on the bare table: what the last game left on it
      // (the settlement, the tricks) goes before the dealing scene's clips.
      if (previous != kPhaseReady && window_ != 0) {
        host::InvalidateRect(window_, nullptr, true);
        // Repaints at once instead of at the next paint message, which would come too late for the
        // scene.
        host::UpdateWindow(window_);
      }
      if (!restoring) PlayDealingScene(g->dealer());
      phase_ = kPhaseBidding;
      biddingDrawing_ = 1;
      // Going back from a finished game to its auction means it will be scored again, so its last
      // row is taken off the sheet first.
      if (restoring && previous == kPhaseGameOver) game::RemoveLastScoreRow(*g);
      g->setBidLimit(0, 0);
      // Opens the first pairing. It has to follow NewDeal, so that dealer() is the one of this
      // deal, and precede AdvanceBidding, which branches on the flag.
      rearhandWaiting_[size_t(g->dealer())] = 1;
      sortedDisplay_ = 0;
      ToggleOpenCards(true);
      if (window_ != 0) {
        host::ShowItem(window_, kItemTakeSkat, true);
        host::ShowItem(window_, kItemLeaveSkat, true);
        host::EnableItem(window_, kItemTakeSkat, false);
        host::EnableItem(window_, kItemLeaveSkat, false);
        for (int id : {kItemBidList, kItemPass, kItemHigher, kItemHold}) host::EnableItem(window_, id, true);
      }
      InvalidateWindow();
      if (!animations) {
        DrawSeatSpeech(g->dealer(), platform::GetIndString(kLabelList, 72));
        if (!sound && g->dealer() != 1 && settings_ != nullptr) {
          // With neither animation nor sound to fill the time, a pause follows the setting: 10
          // tenths give 10 * 6 + 30 = 90.
          Delay(settings_->U16(Preferences::kPlayPauseTenths) * 6 + 30);
        }
      }
      // The opening answer at 17 is no real bid and stays unheard. BidBetweenComputers and
      // ComputerRaises switch speech on themselves, so genuine bids within this step are still
      // shown.
      speechOn_ = 0;
      AdvanceBidding(2);
      speechOn_ = 1;
      break;
    }

    case kPhaseDeclaring: {
      cardClicksAllowed_ = 1;
      if (g != nullptr) bockrunde_ = g->doublingGamesLeft() > 0 ? 1 : 0;
      seatSpeech_ = {};
      ClearSelection();
      ClearDiscardChoice(false);
      if (window_ != 0) {
        for (int id : {kItemTakeSkat, kItemLeaveSkat, kItemPass, kItemHigher, kItemHold, kItemBidList}) {
          host::ShowItem(window_, id, false);
        }
        for (int id : {kItemHand, kItemOuvert, kItemSchneider, kItemSchwarz, kItemGameList}) host::ShowItem(window_, id, true);
        for (int id : {kItemOuvert, kItemSchneider, kItemSchwarz}) host::SetItemCheck(window_, id, 0);
        // The Hand box only displays the choice already made in TakeGame, so it cannot be changed
        // here.
        host::EnableItem(window_, kItemHand, false);
      }
      continuePending_ = 0;
      // The list has to be filled before entries are removed below, since the indexes refer to the
      // full list of ten.
      FillGameCombo();
      const bool hand = g != nullptr && g->IsHandGame();
      if (window_ != 0) {
        host::ShowItem(window_, kItemBegin, hand);
        host::ShowItem(window_, kItemDiscard, !hand);
        host::EnableItem(window_, kItemBegin, true);
        host::EnableItem(window_, kItemDiscard, true);
        host::SetItemCheck(window_, kItemHand, hand ? 1 : 0);
        if (const host::WindowId combo = host::GetDialogItem(window_, kItemGameList)) {
          // The Null entries the bid excludes, highest index first.
          const std::vector<int> kept = GameComboEntries(hand, g != nullptr ? g->currentBid() : 18);
          // Going downwards keeps the lower indexes valid: removing 6 first would move the old
          // entry 7 to 6, and the next removal would hit the wrong game.
          for (int index = 9; index >= 6; --index) {
            if (std::find(kept.begin(), kept.end(), index) == kept.end()) host::RemoveEntry(combo, index);
          }
          host::SetSelection(combo, 0);
        }
        // Ouvert, Schneider and Schwarz can be announced only when the skat was left untouched.
        for (int id : {kItemOuvert, kItemSchneider, kItemSchwarz}) host::EnableItem(window_, id, hand);
      }
      InvalidateWindow();
      break;
    }

    case kPhasePlaying:
      EnterPlay(restoring);
      break;

    case kPhaseGameOver:
    case kPhaseSeriesOver: {
      HideGameControls();
      bool cemetery = false;
      if (g != nullptr) {
        // The server leads on to the next deal, so the button is disabled and nothing is scored or
        // continued locally.
        if (!restoring && g->IsServerMode()) {
          bidControlLock_ = true;
          if (window_ != 0) host::EnableItem(window_, kItemNewDeal, false);
          StopAutoContinue();
        } else if (!restoring) {
          bidControlLock_ = false;
          // Scoring comes first: SeriesOver and the settlement of the stakes below work on the
          // game as scored.
          g->ScoreGame(givenUp_ != 0, g->finishedByClaim());
          const int32_t stakePerPoint = settings_ != nullptr ? settings_->I32(Preferences::kStakePerPoint) : 0;
          const int32_t stake = EffectiveStake(0, stakePerPoint);
          const bool over = SeriesOver();
          // If the stakes cannot be settled, the table moves on to the cemetery phase from within
          // this one. The flag then skips the remaining steps, which would put the New Deal button
          // over that scene.
          if (!game::SettleSkatStakes(*g, 0, stake, over)) {
            if (ReceptionHooks().showCemetery) ReceptionHooks().showCemetery(5);
            HideGameControls();
            SetPhase(kPhaseCemetery, false);
            cemetery = true;
          }
          StartAutoContinue();
        } else {
          StartAutoContinue();
        }
      }
      if (cemetery) break;
      if (sound) InvalidateTableArea(); else InvalidateWindow();
      RedrawWindows(true, false);
      if (!restoring && g != nullptr && !g->IsServerMode()) PlayGameOverVoice();
      if (window_ != 0) {
        host::Rect panelRect;
        BottomCenterRect(settlementPicture_, panelRect);
        const host::Rect b = ItemRect(kItemNewDeal);
        // The button is centred in the settlement panel, 12 pixels above its lower edge. A panel
        // from x = 100 with width 300 and a button 80 wide give 100 + 110 = 210.
        host::MoveItem(window_, kItemNewDeal,
                       host::Rect::FromSize(panelRect.left + (panelRect.Width() - b.Width()) / 2,
                                            panelRect.bottom - 12 - b.Height(), b.Width(), b.Height()));
        host::ShowItem(window_, kItemNewDeal, true);
        if (!(g != nullptr && g->IsServerMode() && !restoring)) host::EnableItem(window_, kItemNewDeal, true);
      }
      InvalidateWindow();
      break;
    }

    case kPhaseReception:
      tableActive_ = 1;
      HideGameControls();
      if (panel != nullptr) panel->ShowControls();
      InvalidateWindow();
      break;

    default:
      InvalidateWindow();
      break;
  }

  if (phase_ != kPhaseReception && window_ != 0 && (FullSizeOwnCards() || RoomSize() != kRoomSmall)) {
    host::Rect content;
    GetContentRect(content);
    host::Rect band{content.left, handRects_[4].top, content.right, content.bottom + 1};
    host::InvalidateRect(window_, &band, true);
  }
  if (previousPort != 0 && host::IsWindow(previousPort)) platform::SetCurrentPort(previousPort);
  // A list chosen from with the mouse keeps the focus; once the phase hid
  // it, the keys go back to the table at once (not only at the next idle
  // reminder), so that the cursor keys and Return reach the cards.
  if (window_ != 0 && MainWindow != 0) {
    const host::WindowId focus = host::GetFocus();
    if (focus != 0 && host::IsChildOf(focus, window_) && (!host::IsVisible(focus) || !host::IsEnabled(focus)))
      host::SetFocus(MainWindow);
  }
  if (WindowCommands().updateMenus) WindowCommands().updateMenus(); else UpdateMenus();
}

// Starts the first trick, or rebuilds the table for a restored game. It can also leave the phase
// again, when a passed deal is dealt anew or a computer declarer has to give up.
void SkatTableView::EnterPlay(bool restoring) {
  game::SkatGame* g = skatGame_;
  dirtyRects_.clear();
  HideGameControls();
  cardAppearance_.fill(0);
  cardClicksAllowed_ = 1;
  seatSpeech_ = {};
  if (g == nullptr) return;
  const bool sound = settings_ != nullptr && settings_->I32(Preferences::kSound) != 0;
  const bool animations = settings_ != nullptr && settings_->I16(Preferences::kAnimations) != 0;
  const bool ramschRule = settings_ != nullptr && settings_->I16(Preferences::kRamsch) != 0;

  // This applies only without the Ramsch rule; with it, the same unbid deal goes on below and is
  // played as Ramsch.
  if (!restoring && g->currentBid() == 17 && !ramschRule) {
    // All passed with nothing bid: the deal is booked and dealt anew.
    g->BookPassedGame();
    InvalidateWindow();
    if (g->IsServerMode()) {
      platform::StopAlert(kTableList, 55);
      return;
    }
    platform::NoteAlert(kTableList, 55);
    // Asked after the booking, because the passed deal may have been the last one of the series.
    const bool over = SeriesOver();
    SetPhase(over ? kPhaseGameOver : kPhaseBidding, false);
    return;
  }

  if (window_ != 0) {
    host::ShowItem(window_, kItemContinue, true);
    host::EnableItem(window_, kItemContinue, false);
  }
  const int declarer = g->GetDeclarer();
  if (!restoring) {
    continuePending_ = 0;
    uint8_t s1 = 0, s2 = 0;
    g->GetSkatBytes(s1, s2);
    // Ramsch has to be checked before the declarer, since nobody has won an auction; -1 removes
    // any declarer.
    if (g->currentBid() < 18) {
      // Nobody bid and the deal is played as Ramsch.
      g->SetDeclarer(-1, game::kHandCodeNormal);
      g->AnnounceGame(s1, s2, game::kMaskRamsch);
    } else if (declarer == 0 && !g->isComputerSeat(0)) {
      const int mask = ReadDeclaration();
      const bool hand = g->IsHandGame();
      // A hand game puts away the untouched skat, any other the two cards the player marked. They
      // are read here before ClearDiscardChoice further down.
      g->AnnounceGame(hand ? s1 : markedSkat_[0], hand ? s2 : markedSkat_[1], mask);
      if (g->IsServerMode() && league::ServerInstance != nullptr) {
        int announced = mask;
        // The mask is read back from the game, so the server receives what the game has registered
        // and not just the state of the boxes. In a hand game both cards go out as 0, as the
        // declarer has not seen them.
        g->GetGameMask(announced);
        league::ServerInstance->SendGameDeclaration(announced, hand ? 0 : markedSkat_[0], hand ? 0 : markedSkat_[1]);
      }
    } else if (!g->IsServerMode()) {
      // A mask of -1 leaves the choice of game to the computer seat. At a server table this branch
      // is skipped for other declarers.
      if (!g->AnnounceGame(s1, s2, -1)) {
        // The computer declarer finds no game that reaches the bid.
        if (Services().playSound) Services().playSound(1565, declarer);
        platform::NoteAlert(kTableList, 32, SeatName(declarer));
        // Must be set before the phase changes, because the scoring on entering kPhaseGameOver
        // reads it.
        givenUp_ = 1;
        InvalidateWindow();
        if (settings_ != nullptr && settings_->I16(Preferences::kShowCardsOnGiveUp) != 0 && WindowCommands().command) {
          WindowCommands().command(813 + declarer);
        }
        SetPhase(kPhaseGameOver, false);
        return;
      }
    }
    ClearDiscardChoice(false);
    if (badge_) {
      // The forehand, the seat after the dealer, leads the first trick.
      badge_->SetLeader(game::NextSeat(g->dealer()), false);
      badge_->ShowMarker(true, false);
    }
    g->ClearTrick();
    int mask = 0;
    g->GetGameMask(mask);
    if (mask & game::kMaskAnyNull) sortedDisplay_ = 0;
    ToggleOpenCards(false);
    // Read again because the Ramsch branch may have set the declarer to -1 since the first
    // reading.
    const int d = g->GetDeclarer();
    // In an open game the cards of a computer declarer are laid out by command 814 for seat 1 and
    // 815 for seat 2. The local player's own cards need no such step.
    if ((mask & (game::kMaskOuvert | game::kMaskNullOuvert | game::kMaskNullOuvertHand)) != 0 && (d == 1 || d == 2) &&
        WindowCommands().command) {
      WindowCommands().command(813 + d);
    }
    // The game is announced with sound on, in any Ramsch, and with animations on when another seat
    // declares. The local player already knows a game declared a moment ago.
    if ((d != 0 && animations && (mask & game::kMaskRamsch) == 0) || sound || (mask & game::kMaskRamsch) != 0) {
      AnnounceGame();
    }
    InvalidateWindow();
    StartNextTrick(false);
  } else {
    ClearDiscardChoice(false);
    int own = 0;
    g->GetTrickCard(0, own);
    // A card of the local seat already in the trick means that the saved game was waiting for
    // Continue. The button and the automatic continuation are then set up again, instead of
    // starting a new trick.
    continuePending_ = own != 0 ? 1 : 0;
    if (own != 0) selectedItem_ = int16_t(own);
    if (window_ != 0) host::EnableItem(window_, kItemContinue, continuePending_ != 0);
    if (continuePending_ != 0) StartAutoContinue();
    if (badge_) {
      // A leader outside the three seats falls back to seat 0, so that the marker always has a
      // valid place.
      badge_->SetLeader(g->situation().leader <= 2 ? g->situation().leader : 0, false);
      badge_->ShowMarker(true, false);
    }
    int mask = 0;
    g->GetGameMask(mask);
    if (mask & game::kMaskAnyNull) sortedDisplay_ = 0;
    ToggleOpenCards(false);
    if (continuePending_ == 0) cardAppearance_.fill(1);
    InvalidateWindow();
  }
  if (g != nullptr) bockrunde_ = g->doublingGamesLeft() > 0 ? 1 : 0;
  dirtyRects_.clear();
}

}  // namespace ui
