// What the Doppelkopf table shows: the names of the game kinds and the
// soloist's voice, the game line and the other lines of the status bar,
// the player panel, the pictures beside the hand, the result panel with its
// three tables, giving up, the end of a series and the play-time clock.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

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
#include "ui/dialogs/small_dialogs.h"
#include "ui/info_windows/four_player_windows.h"

namespace ui {

using platform::Preferences;
using namespace brain;
using doppelkopf::DoppelkopfGame;

namespace {

// Text() reads kDokoList, the status label and the alerts use kTableList, and the capital and
// stake lines of the player panel come from kRoomList.
constexpr int16_t kTableList = 1501;
constexpr int16_t kDokoList = 1600;
constexpr int16_t kRoomList = 1400;

// A null picture leaves the rectangle default constructed. The result panel tests the outcome with
// IsEmpty() and then lays out its tables with fixed sizes instead.
host::Rect Bounds(const platform::Picture* picture) {
  host::Rect r;
  if (picture != nullptr) platform::GetPictureRect(picture, &r);
  return r;
}

std::string Text(int item) { return platform::GetIndString(kDokoList, int16_t(item)); }

}  // namespace

// ---- game names --------------------------------------------------------------

int DoppelkopfTableView::GameKindTextIndex(uint32_t kind, bool& withSuit) {
  // Cleared before the first return, so the caller gets a defined value on every path, including
  // the unknown kind.
  withSuit = false;
  // Compared with the whole word before any masking: poverty and throw-in match only when no other
  // bit is set, and both share one text that has no German variant.
  if (kind == doppelkopf::kPovertyFlag || kind == doppelkopf::kThrowInFlag) return 122;
  const bool german = media::GermanSuitsFlag != 0;
  int item = 0;
  // Each kind is a single bit and 0 counts as kind 1. Two bits set together match no case, so they
  // end in the beep and the 0 that callers must treat as "no text".
  switch (kind & kGameKindBits) {
    case 0:
    case 1: item = 22; break;
    case 2: item = 23; withSuit = true; break;
    case 4: item = 24; withSuit = true; break;
    case 8: item = 25; break;
    case 16: item = 26; break;
    case 32: item = 27; withSuit = true; break;
    case 64: item = 28; withSuit = true; break;
    case 128: item = 29; break;
    case 256: item = 30; break;
    case 512: item = 31; break;
    case 1024: item = 32; break;
    case 2048: item = 33; break;
    case 4096: item = 34; break;
    case 8192: item = 35; break;
    default:
      platform::Beep(5);
      return 0;
  }
  // The texts for German suits repeat the block 22 to 35 in the same order 14 items further on, so
  // kind 8 gives 25 or 39. A new kind needs its text in both blocks.
  return german ? item + 14 : item;
}

std::string DoppelkopfTableView::GameKindText(uint32_t kind, int suit) {
  bool withSuit = false;
  const int item = GameKindTextIndex(kind, withSuit);
  if (item == 0) return {};
  // Here the suit name stands between two texts; for the other suit kinds it comes first and one
  // text follows.
  if ((kind & kGameKindBits) == 2) return Text(item) + SuitName(suit) + Text(24);
  if (withSuit) return SuitName(suit) + Text(item);
  return Text(item);
}

void DoppelkopfTableView::VoiceGameKind() {
  DoppelkopfGame* g = fourGame_;
  if (g == nullptr || g->Brain() == nullptr || !Services().playSound) return;
  doppelkopf::DoppelkopfRulesBrain& b = *g->Brain();
  const int soloist = b.soloist;
  // Seat 0 is the local player, whose game is not spoken. The test also drops the -1 that stands
  // for no soloist.
  if (soloist < 1 || soloist > 3) return;
  const GameChoice game = b.Game();
  const bool german = media::GermanSuitsFlag != 0;
  // Voices of the suit games lie in runs of eight, four for one suit set and then four for the
  // German one. Kind 32 with trump suit 2 gives 1619, or 1623 with German suits.
  const int e = game.trumpSuit + (german ? 4 : 0);
  int voice = 0;
  switch (game.kind & kGameKindBits) {
    case 0:
    case 1: voice = 1605; break;
    case 2: voice = 1654 + e; break;
    case 4: voice = 1607 + e; break;
    case 8: voice = german ? 1642 : 1615; break;
    case 16: voice = german ? 1643 : 1616; break;
    case 32: voice = 1617 + e; break;
    case 64: voice = 1625 + e; break;
    case 128: voice = 1633; break;
    case 256: voice = german ? 1644 : 1634; break;
    case 512: voice = german ? 1645 : 1635; break;
    case 1024: voice = german ? 1646 : 1636; break;
    case 2048: voice = 1637; break;
    case 4096: voice = german ? 1647 : 1638; break;
    case 8192: voice = 1639; break;
    default: return;
  }
  ResetIdleTimer();
  // The normal game's voice is passed with -1 in place of a seat; all the others name the soloist.
  Services().playSound(voice, voice == 1605 ? -1 : soloist);
  ResetIdleTimer();
}

// ---- the status bar ------------------------------------------------------------

void DoppelkopfTableView::DrawGameKind(int, int) {
  DoppelkopfGame* g = fourGame_;
  if (g == nullptr || g->Brain() == nullptr || window_ == 0) return;
  doppelkopf::DoppelkopfRulesBrain& b = *g->Brain();
  const host::Rect status = StatusRect();
  if (status.IsEmpty()) return;
  SetLabelFont();
  const int size = RoomSize();
  const int m = size == kRoomMedium ? 6 : size == kRoomSmall ? 4 : 8;
  const int y = status.bottom - m;
  DrawTextAt(status.left + 7, y, platform::GetIndString(kTableList, 34) + ":");
  const GameChoice game = b.Game();
  bool withSuit = false;
  GameKindTextIndex(game.kind, withSuit);
  std::string line = " ";
  // The symbol replaces the leading blank only when the suits are not German, the kind has a suit,
  // that suit is 0 to 3 and its picture is loaded. Otherwise the line follows the label as plain
  // text.
  if (media::GermanSuitsFlag == 0 && withSuit && game.trumpSuit >= 0 && game.trumpSuit < 4 &&
      suitPictures_[size_t(game.trumpSuit)] != nullptr) {
    const int px = platform::PenLocation().x + 10;
    const platform::Picture* pic = suitPictures_[size_t(game.trumpSuit)];
    // Within this block b is the picture's rectangle and hides the brain of the same name.
    const host::Rect b = Bounds(pic);
    // Subtracting the picture's own left and top makes bounds that don't start at zero land
    // correctly. A picture 16 high in a bar 24 high sits 4 px below the bar's top.
    platform::DrawPictureAt(pic, b.Offset(px - b.left, status.top + (status.Height() - b.Height()) / 2 - b.top));
    // The text goes on behind the symbol.
    platform::PenMoveTo(int16_t(px + b.Width() + 2), int16_t(y));
    line.clear();
  }
  line += GameKindText(game.kind, game.trumpSuit);
  const uint32_t kind = game.kind & kGameKindBits;
  // For these games the playing party is named in brackets. The second seat is added only if it is
  // a real seat and differs from the first, so a lone player is not listed twice.
  if (kind == kKindHochzeit || (game.kind & doppelkopf::kPovertyFlag) || b.IsSoloGame()) {
    line += " (" + SeatName(b.partyTable[0]);
    if (b.partyTable[1] >= 0 && b.partyTable[1] <= 3 && b.partyTable[1] != b.partyTable[0])
      line += ";" + SeatName(b.partyTable[1]);
    line += ")";
  }
  // The announcements, newest first, one per seat.
  bool named[4] = {};
  const int count = std::min<int>(b.announcementCount, 12);
  // Once both sides have announced, a level from kind 2 upwards no longer shows whose it is, so R
  // or K is added to it below. Kinds 0 and 1 name the side themselves.
  const bool bothSides = b.HighestPartyAnnouncement(true) != -1 && b.HighestPartyAnnouncement(false) != -1;
  for (int i = count - 1; i >= 0; --i) {
    const int seat = b.announcements[i].words[1];
    // words[1] is the seat and words[0] the kind. Going backwards and skipping seats already named
    // leaves the latest announcement of each seat.
    if (seat < 0 || seat > 3 || named[seat]) continue;
    named[seat] = true;
    const int k = b.announcements[i].words[0];
    line += ", " + AnnouncementText(k);
    if (k >= 2 && bothSides) line += std::string("(") + (b.seats[seat].partyFlag ? "R" : "K") + ")";
    line += " (" + SeatName(seat) + ")";
  }
  if (g->bockGames > 0) line += ", " + Text(57);
  if (g->sauHolder >= 0) line += ", " + Text(124) + "(" + SeatName(g->sauHolder) + ")";
  if (g->supersauHolder >= 0) line += ", " + Text(125) + "(" + SeatName(g->supersauHolder) + ")";
  if (g->noticeGiven) line += ", " + Text(g->noticeSeat == 0 ? 58 : 59);
  // The pen stands behind the label or behind the suit symbol, depending on the branch above, so
  // the line must start from the pen and not from a fixed x.
  DrawTextAt(platform::PenLocation().x, y, line);
  DrawGameCounter();
  // The soloist's bubble belongs to the start of the game: trick 1 at the latest, no dirty
  // rectangles, and a seat from 1 to 3, as the local player has no bubble here.
  if (b.trickNumber <= 1 && dirtyRects().empty() && (b.IsSoloGame() || kind == kKindHochzeit) && b.soloist > 0 &&
      b.soloist <= 3)
  {
    host::Rect bubble;
    DrawElementPicture(b.soloist + 36, bubble);
    DrawBubbleText(b.soloist + 36, GameKindText(game.kind, game.trumpSuit));
  }
  platform::SetTextFont(0);
  platform::SetTextSize(12);
}

// The header is drawn before the game line so that the line ends up on top. Play calls this
// whenever announcements, Sau or Supersau change the text.
void DoppelkopfTableView::RedrawGameLine() {
  DrawHeader();
  DrawGameKind(0, 0);
}

void DoppelkopfTableView::DrawBockRounds() {
  if (fourGame_ == nullptr || fourGame_->bockGames <= 0) return;
  const host::Rect status = StatusRect();
  SetLabelFont();
  const int size = RoomSize();
  const int m = size == kRoomMedium ? 6 : size == kRoomSmall ? 4 : 8;
  // This is the same spot at which DrawGameKind puts its label, so the two are alternatives for
  // the bar and would overprint each other if drawn together.
  DrawTextAt(status.left + 7, status.bottom - m, Text(123));
}

void DoppelkopfTableView::DrawGameInfo() {
  DoppelkopfGame* g = fourGame_;
  if (g == nullptr || g->Brain() == nullptr) return;
  platform::SetTextFont(3);
  platform::SetTextSize(11);
  switch (g->stateWord) {
    case doppelkopf::kStateAskReservation: DrawReservationQuestion(); break;
    case doppelkopf::kStateCompulsoryQuestion: DrawCompulsorySoloQuestion(); break;
    case doppelkopf::kStateLustQuestion: DrawLustSoloQuestion(); break;
    case doppelkopf::kStatePoverty:
      DrawPovertyQuestion();
      DrawSeatAnswer(g->poorSeat);
      break;
    default:
      // States with a question of their own are handled above; any other state from
      // kStateNameReservation upwards shows the choice of game.
      if (g->stateWord >= doppelkopf::kStateNameReservation) DrawGameChoiceQuestion();
      break;
  }
  const int leader = g->Brain()->leader & 3;
  for (int i = 0; i < 4; ++i) {
    const int seat = (leader + i) % 4;
    // Answers are taken in turn from the leader, so the first seat without one ends the loop. With
    // leader 2 the order is 2, 3, 0, 1.
    if (!g->HasAnswered(seat)) break;
    DrawSeatAnswer(seat);
  }
  DrawGameCounter();
}

// ---- the player panel -----------------------------------------------------------

void DoppelkopfTableView::StrengthName(std::string& out, int kind) {
  // Item 0 means the kind has no name; out is then emptied, so no earlier text survives in it.
  const int item = FourPlayerLeagueStrengthItem(kind, true);
  out = item != 0 ? Text(item) : std::string();
}

void DoppelkopfTableView::DrawPlayerInfo() {
  // Runs ahead of the checks, so the marker is brought up to date even when there is no game or no
  // panel to draw.
  DrawHandMarker();
  DoppelkopfGame* g = fourGame_;
  if (g == nullptr || g->Brain() == nullptr || window_ == 0) return;
  const int p = markerSeat();
  if (markerShown_ == 0 || p < 0 || p > 3) return;
  host::Rect rect;
  GetElementRect(4 + p, rect);
  if (rect.IsEmpty()) return;
  doppelkopf::DoppelkopfRulesBrain& b = *g->Brain();
  platform::SetTextFont(3);
  platform::SetTextSize(10);
  // In rooms 4 to 8 the points taken, the partners' sum and the trump count appear as dashes.
  // Solos played, the total and the strength stay visible.
  const bool hidden = GetRoom() >= 4 && GetRoom() <= 8;
  std::vector<std::pair<std::string, int>> lines;
  auto line = [&](const std::string& text, int step) { lines.emplace_back(text, step); };
  line(SeatName(p), 15);
  line(Text(99) + NumberText(g->solosPlayed[p]), 15);
  line(Text(185) + (hidden ? std::string("---") : NumberText(b.pointsTaken[p])), 15);
  if (p != b.soloist) {
    // Prefilled with -1 so that entries PartnersOf leaves alone are skipped in the sum. The
    // soloist plays alone and gets no such line.
    int16_t partners[4] = {-1, -1, -1, -1};
    b.PartnersOf(partners, p);
    int sum = 0;
    for (int16_t s : partners)
      if (s >= 0 && s < 4) sum += b.pointsTaken[s];
    line(Text(188) + (hidden ? std::string("---") : NumberText(sum)), 15);
  }
  line(Text(186) + NumberText(g->Total(p)), 15);
  std::string strength;
  StrengthName(strength, g->seatKinds[p]);
  line(Text(187) + strength, 15);
  if (phase_ == kPhasePlaying) {
    const GameChoice game = b.Game();
    const int trumps = b.SuitSizeInDeck(4, game.trumpSuit, game.kind);
    if (trumps > 0) {
      char text[40];
      std::snprintf(text, sizeof text, "  %d/%d", b.PlayedTrumpCount(), trumps);
      line(Text(189) + (hidden ? std::string("---") : std::string(text)), 20);
    }
  }
  if (p == 0 && platform::RoomsMode != 0 && settings_ != nullptr) {
    char text[80];
    std::snprintf(text, sizeof text, "%8.2f", settings_->Capital());
    line(platform::GetIndString(kRoomList, 158) + text, 15);
    // The stake is kept in hundredths: a stored 250 is shown as 2.50.
    std::snprintf(text, sizeof text, "%8.2f", settings_->I32(Preferences::kStakePerPoint) / 100.0);
    line(platform::GetIndString(kRoomList, 38) + text, 15);
  }
  // The dealer's and the forehand's markers in the panel's corner.
  int dealer = 0;
  g->GetDealer(dealer);
  // The forehand is the seat after the dealer, wrapping from 3 to 0. The other two seats pass a
  // null marker.
  platform::Picture* marker = p == dealer ? picture3041_ : p == (dealer + 1) % 4 ? picture3040_ : nullptr;
  DrawPlayerPanel(rect, lines, marker);
}

// ---- pictures beside the hand ----------------------------------------------------

void DoppelkopfTableView::DrawTableExtras() {
  if (window_ == 0) return;
  host::Rect content;
  GetContentRect(content);
  // With the hand in one row there is no place for the pictures; the strip to the right of the
  // last card is erased instead. The index needs a hand size of at least 1.
  if (oneRowHand()) {
    const host::Rect last = cardRects_[size_t(handSize_ - 1)];
    EraseArea({last.right, last.top, content.right, content.bottom});
    return;
  }
  if (RoomSize() != kRoomLarge) return;
  // Loaded on first use and kept in the member, so later repaints don't fetch it again; the second
  // picture below works the same way.
  if (subclassPicture1_ == nullptr) subclassPicture1_ = platform::GetPicture(3210);
  const host::Rect first = cardRects_[0];
  if (subclassPicture1_ != nullptr) {
    const host::Rect b = Bounds(subclassPicture1_);
    // Centred between the window's left edge and the first card: with the card at 100 and a
    // picture 60 wide, it starts at 20.
    platform::DrawPictureAt(subclassPicture1_, b.Offset((first.left - b.Width()) / 2 - b.left, first.top + 30 - b.top));
  }
  const host::Rect sixth = cardRects_[5];
  const bool gameChoice = phase_ == kPhaseDeclaring && fourGame_ != nullptr && fourGame_->stateWord >= 128;
  // The right-hand picture is left out while bidding and declaring, except for declaring states
  // from 128 upwards.
  if ((phase_ != kPhaseBidding && phase_ != kPhaseDeclaring) || gameChoice) {
    if (subclassPicture2_ == nullptr) subclassPicture2_ = platform::GetPicture(3211);
    if (subclassPicture2_ != nullptr) {
      const host::Rect b = Bounds(subclassPicture2_);
      platform::DrawPictureAt(subclassPicture2_, b.Offset(sixth.right + 45 - b.left, first.top + 30 - b.top));
    }
  }
}

// ---- the result panel -------------------------------------------------------------

void DoppelkopfTableView::DrawResultPanel(host::Rect& rect) {
  // The base class draws first and takes rect by reference, so all positions below must be worked
  // out after this call.
  FourPlayerTableView::DrawResultPanel(rect);
  // Emptied before the checks, so an early return doesn't leave the lines of an earlier result
  // behind.
  resultLines_.clear();
  DoppelkopfGame* g = fourGame_;
  if (g == nullptr || g->Brain() == nullptr || window_ == 0) return;
  doppelkopf::DoppelkopfRulesBrain& b = *g->Brain();
  const doppelkopf::GameScoreRecord& r = g->record;
  // Draws a text and records it in resultLines_, in drawing order. Text drawn past this helper
  // would be missing there; empty text is neither drawn nor recorded.
  auto put = [&](int x, int y, const std::string& text) {
    if (text.empty()) return;
    platform::PenMoveTo(int16_t(x), int16_t(y));
    platform::DrawStringAtPen(text.c_str());
    resultLines_.push_back(text);
  };
  platform::SetTextFont(0);
  platform::SetTextSize(12);
  const uint32_t kind = b.Game().kind;
  const int x0 = rect.left + 120;
  std::string head;
  std::string second;
  // The player names of the headline are underlined (not in the one-line
  // headlines of a poverty nobody took or a throw-in): where each starts in
  // the headline and how long it is.
  std::vector<std::pair<size_t, size_t>> names;
  // Notes where the name starts before appending it, so it must be called exactly when head has
  // been built up to that point. Names added to head directly get no underline.
  auto name = [&](int seat) {
    const std::string n = SeatName(seat);
    names.emplace_back(head.size(), n.size());
    head += n;
  };
  if (r.clearWinner != 0) {
    int points = r.points;
    if (kind == doppelkopf::kPovertyFlag) {
      head = Text(70) + " " + SeatName(g->poorSeat) + Text(117);
    } else if (kind == doppelkopf::kThrowInFlag) {
      head = Text(70) + " " + SeatName(r.winners[0]) + Text(119);
    } else if (b.IsSoloGame()) {
      const bool won = r.winners[0] == b.soloist;
      head = Text(won ? 63 : 62);
      name(b.partyTable[0]);
      head += Text(64) + GameKindText(kind, b.Game().trumpSuit) + ".";
      // The record holds the winning side's points, but the line is about the soloist. Of the 240
      // points in the pack, opponents winning with 150 leave the soloist 90.
      points = won ? r.points : 240 - r.points;
      second = Text(98) + NumberText(points);
    } else {
      head = Text(65);
      name(r.winners[0]);
      head += Text(66);
      name(r.winners[1]);
      head += ".";
      second = Text(98) + NumberText(points);
    }
  } else {
    head = Text(68);
    second = Text(69) + SeatName(r.winners[0]);
    // winners[2] is written before winners[1] so that the joining text comes before the last name.
    // Winners 0, 3 and 2 are listed as 0, 2, 3; negative entries are left out.
    if (r.winners[2] >= 0) second += ", " + SeatName(r.winners[2]);
    if (r.winners[1] >= 0) second += Text(66) + SeatName(r.winners[1]);
    second += ".";
  }
  put(x0, rect.top + 22, head);
  // Offsets are turned into pixels by measuring the text before each name, so this must run while
  // the headline's font is still set, ahead of the switch to the small one below.
  for (const auto& [at, length] : names) {
    if (length == 0) continue;
    const int left = x0 + platform::StringWidth(std::string_view(head).substr(0, at));
    const int width = platform::StringWidth(std::string_view(head).substr(at, length));
    platform::PenMoveTo(int16_t(left), int16_t(rect.top + 24));
    platform::PenLineTo(int16_t(left + width - 1), int16_t(rect.top + 24));
  }
  put(x0, rect.top + 42, second);

  platform::SetTextFont(3);
  platform::SetTextSize(10);
  // The score table.
  // The taller table of the room pictures would reach into the headline
  // of the result panel: the score table is the same in every room.
  const bool roomPictures = false;
  platform::Picture* tp = roomPictures ? scoreRoomPicture_ : scorePicture_;
  // Without a picture the table keeps a size of 250 by 185, so its texts still have their places
  // and the player table can still line up with its top.
  const host::Rect tb = Bounds(tp).IsEmpty() ? host::Rect{0, 0, 250, 185} : Bounds(tp);
  // Anchored to the lower right corner, 11 px in and 35 px up: with rect.right at 600 and a width
  // of 250, the table starts at 339.
  const host::Rect t = tb.Offset(rect.right - 11 - tb.Width() - tb.left, rect.bottom - 35 - tb.Height() - tb.top);
  if (tp != nullptr) platform::DrawPictureAt(tp, t);
  put(t.left + 7, t.top + 14, Text(79));
  put(t.right - 35, t.top + 14, Text(80));
  const int lines = std::min<int>(r.lineCount, doppelkopf::kMaxScoreLines);
  // Eleven lines fit above the sum at 13 px; a longer score closes up its
  // lines with a smaller text (and the sum moves below the last of them)
  // so that every line stays shown.
  const int step = lines > 11 ? std::min(13, 177 / lines) : 13;
  // Twelve lines still get the full 13 px step and text size 9; fifteen get 177 / 15 = 11 px and
  // size 7.
  if (lines > 11) platform::SetTextSize(int16_t(std::min(9, step - 4)));
  for (int i = 0; i < lines; ++i) {
    const int y = t.top + 28 + step * i;
    const int lk = r.lines[i][0];
    // Line kinds index the texts from 81 on. The Bock line lies outside that scheme and shows a
    // doubling sign instead of a value.
    put(t.left + 7, y, lk == doppelkopf::kLineBock ? Text(123) : Text(81 + lk));
    put(t.left + 213, y, lk == doppelkopf::kLineBock ? std::string("2 *") : NumberText(r.lines[i][1]));
  }
  platform::SetTextSize(10);
  // Eleven lines put the sum at 28 + 130 + 14 = 172, just its fixed place. Twelve move it down to
  // 185, while fewer leave it at 172.
  const int sumY = std::max(t.top + (roomPictures ? 211 : 172), t.top + 28 + step * (lines - 1) + 14);
  put(t.left + 100, sumY, platform::GetIndString(kDokoList, 250));
  put(t.left + 213, sumY, NumberText(r.total));

  // The player table.
  const host::Rect pb = Bounds(playersPicture_).IsEmpty() ? host::Rect{0, 0, 330, 80} : Bounds(playersPicture_);
  const host::Rect p = pb.Offset(rect.left + 11 - pb.left, t.top - pb.top);
  if (playersPicture_ != nullptr) platform::DrawPictureAt(playersPicture_, p);
  put(p.left + 7, p.top + 14, Text(70));
  put(p.left + (platform::EnglishBuild != 0 ? 149 : 162), p.top + 14, Text(71));
  put(p.right - 90, p.top + 14, Text(72));
  for (int s = 0; s < 4; ++s) {
    const int y = p.top + 13 * (s + 1) + 15;
    put(p.left + 7, y, SeatName(s));
    const std::string points = NumberText(b.pointsTaken[s]);
    put(p.left + 171, y, points);
    // The announcements start behind a three-digit number of points.
    const int announcementX = std::max(p.right - 147, p.left + 171 + platform::StringWidth(points) + 6);
    const int count = std::min<int>(b.announcementCount, 12);
    for (int i = 0; i < count; ++i) {
      // The seat's first entry decides how its side is written, and the break below then ends the
      // search, so each seat gets one text at most.
      if (b.announcements[i].words[1] != s) continue;
      const int k = b.announcements[i].words[0];
      // A side that was really said stands plain. If the seat began with a level, its side is only
      // implied and goes in brackets, followed by the level found below.
      std::string text = k <= 1 ? AnnouncementText(k) : std::string("(").append(AnnouncementText(b.seats[s].partyFlag ? 1 : 0)) + ")";
      int newest = -1, weight = 0;
      b.FindAnnouncement(s, &newest, &weight);
      if (newest >= 2 && newest <= 5) text += ", " + AnnouncementText(newest);
      put(announcementX, y, text);
      break;
    }
  }

  // The special points.
  const host::Rect sb = Bounds(specialPointsPicture_).IsEmpty() ? host::Rect{0, 0, 330, 100} : Bounds(specialPointsPicture_);
  const host::Rect sp = sb.Offset(rect.left + 11 - sb.left, rect.bottom - 35 - sb.Height() - sb.top);
  if (specialPointsPicture_ != nullptr) platform::DrawPictureAt(specialPointsPicture_, sp);
  put(sp.left + 7, sp.top + 14, Text(97));
  put(sp.right - 137, sp.top + 14, Text(73));
  // Pairs of label text and the code looked for in specialEntries, in display order. The codes are
  // compared for equality, not tested as bits.
  static constexpr int kRows[6][2] = {{74, 16}, {75, 1}, {76, 2}, {77, 8}, {78, 4}, {121, 32}};
  for (int row = 0; row < 6; ++row) {
    const int y = sp.top + 13 * (row + 1) + 15;
    // The longer labels are made smaller to keep out of the next column.
    const std::string label = Text(kRows[row][0]);
    const int room = sp.right - 149 - (sp.left + 7) - 4;
    // Goes down one size at a time and stops at 6 even if the label is still too wide. With a
    // table 330 wide the label has 170 px.
    for (int size = 10; size > 6 && platform::StringWidth(label) > room; --size) platform::SetTextSize(int16_t(size - 1));
    put(sp.left + 7, y, label);
    // Back to the normal size before the names, which would otherwise take on the size of a
    // shrunken label.
    platform::SetTextSize(10);
    std::string names;
    for (int s = 0; s < 4; ++s) {
      // A flag and not a count: a seat with the same special point several times is named once in
      // the row.
      bool has = false;
      for (int i = 0; i < std::min<int>(b.specialCount, 14); ++i)
        has = has || (b.specialEntries[i][0] == s && b.specialEntries[i][1] == kRows[row][1]);
      if (has) names += (names.empty() ? "" : ", ") + SeatName(s);
    }
    put(sp.right - 149, y, names);
  }
  platform::SetTextFont(0);
  platform::SetTextSize(12);
}

// ---- giving up, the end of a series, the clock ----------------------------------

void DoppelkopfTableView::GiveUp(int seat, int wrongCard, int asSolo) {
  DoppelkopfGame* g = fourGame_;
  if (g == nullptr || g->Brain() == nullptr) return;
  // Only the local player is asked, and Cancel leaves the game untouched. With asSolo set there is
  // no question, which is how Announce ends the game after a wrong announcement.
  if (seat == 0 && !asSolo && !platform::AskOkCancel(kTableList, 9)) return;
  endedEarly_ = 1;
  // During trick play the game itself decides whether this counts as ended early; in other phases
  // the 1 set above stands.
  if (phase_ == kPhasePlaying) endedEarly_ = g->AbandonGame(seat, asSolo != 0) ? 1 : 0;
  if (seat != 0) platform::NoteAlert(kTableList, int16_t(wrongCard ? 136 : 96), SeatName(seat));
  SetPhase(kPhaseGameOver, false);
}

void DoppelkopfTableView::ShowFinalStanding() {
  DoppelkopfGame* g = fourGame_;
  if (g == nullptr) return;
  int order[4] = {0, 1, 2, 3};
  // The stable sort keeps tied seats in seat order: totals of 10, 25, 25 and 5 give 1, 2, 0, 3.
  std::stable_sort(order, order + 4, [g](int a, int b) { return g->Total(a) > g->Total(b); });
  // The series goes into the statistics with the person's place.
  const int place = doppelkopf::RecordGameStatistics(settings_, g->RulesBytes(), order, 0, 1, true);
  // The place counts from 0 and a negative one means none, so the result seat runs from 1, with 0
  // for no place.
  SetResultSeat(place >= 0 ? place + 1 : 0);
  ShowEndDialog(SeatName(order[0]), SeatName(order[1]), SeatName(order[2]), 1);
}

void DoppelkopfTableView::OnTimer(int32_t now, int flag) {
  // Counted before any test of phase or window, so the time also runs on while the clock itself is
  // not drawn.
  if (fourGame_ != nullptr) fourGame_->AddElapsedSeconds();
  if (phase_ == kPhaseReception) {
    if (auto* panel = dynamic_cast<ui::ReceptionPanel*>(TableView::ReceptionPanel())) panel->DrawPlayingTime();
  }
  FourPlayerTableView::OnTimer(now, flag);
  if (phase_ != kPhaseReception && phase_ != kPhaseCemetery && window_ != 0) {
    const host::Rect status = StatusRect();
    if (!status.IsEmpty()) {
      // The timer can fire while another window is being drawn to, so the current port is saved
      // here and put back at the end, provided that window still exists.
      const host::WindowId previous = platform::CurrentPortWindow();
      platform::SetCurrentPort(window_);
      const host::Rect weiter = host::GetItemRect(window_, kItemFpContinue);
      // Keeps the clock clear of the continue button: a visible button 80 wide gives an inset of
      // 86, a hidden one 6.
      const int inset = host::IsItemVisible(window_, kItemFpContinue) ? std::max(0, weiter.Width()) + 6 : 6;
      const host::Rect clock{status.left, status.top, status.right - inset, status.bottom};
      // The result panel reaches over the status bar in the small rooms;
      // the clock stays under it then.
      host::Rect panel;
      if (phase_ == kPhaseGameOver) BottomCenterRect(resultPanelPicture_, panel);
      // The clock's box at the right end of the bar, as wide as its text.
      platform::SetTextFont(3);
      platform::SetTextSize(10);
      // At least as wide as five characters of clock text and wider for longer times. It is
      // measured in the font set just above, so the two must stay in this order.
      const int width = std::max<int>(platform::StringWidth("00:00"), platform::StringWidth(ClockText(PlayingSeconds()))) + 8;
      const host::Rect clockBox{clock.right - 3 - width, clock.top, clock.right - 3, clock.bottom};
      if (!clockBox.Intersects(panel)) DrawClock(PlayingSeconds(), clock);
      if (previous != 0 && host::IsWindow(previous)) platform::SetCurrentPort(previous);
    }
  }
}

void DoppelkopfTableView::PrepareReplay() {
  // The second argument tells the game whether the deal being replayed had already ended.
  if (fourGame_ != nullptr && fourGame_->Brain() != nullptr) fourGame_->PrepareRedeal(0, phase_ == kPhaseGameOver);
}

}  // namespace ui
