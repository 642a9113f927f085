// How the Skat table paints itself: the full repaint by phase, the header
// with the game counter and the local seat's role, the game line, the
// hand, the skat and trick places with the seats' moods, and the
// settlement panel of a finished game.
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/score_sheet.h"
#include "game/skat_codes.h"
#include "game/skat_game.h"
#include "host/draw.h"
#include "host/window.h"
#include "media/picture_set.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/string_list.h"
#include "platform/core/ticks.h"
#include "platform/ports.h"
#include "platform/resources.h"
#include "skat_player/skat_brain.h"
#include "ui/rooms/reception_panel.h"
#include "ui/skat_table/skat_table_view.h"

namespace ui {

using platform::Preferences;

namespace {

// Turns the state of the Skat game into the picture of the table. Draw lays down the background,
// the decoration, the header, the clock and the information panel and then adds what the phase
// calls for, so later parts cover earlier ones. DrawHand records the visible part of each card in
// drawnHandRects_, and DrawCardItem uses those rectangles for clipping. The settlement panel
// overlaps the status bar, which is why both DrawText and the header counter ask where it lies.
// The texts written to the two panels are also kept in playerInfoLines_ and settlementLines_.
constexpr int16_t kTableList = 1501;
constexpr int16_t kLabelList = 1503;
constexpr int16_t kCounterList = 1600;
constexpr int16_t kRoomList = 1400;
// The settlement panel's frame and corner marks: texts keep this far from
// its right edge.
constexpr int kSettlementBorder = 16;

host::Rect Bounds(const platform::Picture* picture) {
  host::Rect r;
  platform::GetPictureRect(picture, &r);
  return r;
}

// False when the mask names no game; the settlement then leaves out the base value and the
// calculation.
bool AnyGame(int mask) {
  return (mask & (game::kMaskSuits | game::kMaskGrand | game::kMaskAnyNull | game::kMaskRamsch)) != 0;
}

// Bits 0 to 3 stand for the suits, and the lowest one set wins: a mask with bit 2 gives 2, which
// is Pik in the settlement's table. Without a suit bit the answer is -1.
int SuitOf(int mask) {
  for (int s = 0; s < 4; ++s) {
    if (mask & (1 << s)) return s;
  }
  return -1;
}

// The card points of a card in deck order (7, 8, 9, 10, Bube, Dame, König, As).
int SkatCardPoints(int card) {
  static constexpr int kPoints[9] = {0, 0, 0, 0, 10, 2, 3, 4, 11};
  if (card < 1 || card > 32) return 0;
  // Card 13 gives 12 % 8 + 1 = 5, a Bube with 2 points; card 32 gives 8, an As with 11. Index 0 is
  // not reached. A suit adds up to 30 and the deck to 120, the sum on which the settlement relies.
  return kPoints[(card - 1) % 8 + 1];
}

}  // namespace

// --- Small helpers ------------------------------------------------------------

// The settlement panel, while it shows: it lies over the status bar.
static bool ShowsSettlement(int phase) { return phase == kPhaseGameOver || phase == kPhaseSeriesOver; }

void SkatTableView::DrawText(int x, int y, const std::string& text) {
  platform::PenMoveTo(int16_t(x), int16_t(y));
  host::Rect panel;
  // The panel rectangle stays empty unless the settlement shows. Text at a point on the status bar
  // is then written the status bar's way, while text on the panel that covers the bar is written
  // like other text.
  if (ShowsSettlement(phase_) && settlementPicture_ != nullptr) BottomCenterRect(settlementPicture_, panel);
  if (OnStatusBar(x, y) && !panel.Contains(host::Point{x, y})) {
    DrawStatusTextAtPen(text);
  } else {
    platform::DrawStringAtPen(text.c_str());
  }
}

void SkatTableView::DrawTextRight(int right, int y, const std::string& text) {
  // The width is measured with the font set at this moment, so callers have to choose font, size
  // and face beforehand.
  DrawText(right - platform::StringWidth(text), y, text);
}

std::string SkatTableView::SeatName(int seat) {
  if (skatGame_ == nullptr || seat < 0 || seat > 2) return {};
  // One byte more than the name field, so that a name filling the whole field still ends in a
  // zero.
  char name[game::kNameFieldSize + 1] = {};
  skatGame_->GetPlayerName(name, seat);
  name[game::kNameFieldSize] = '\0';
  std::string text(name, strnlen(name, game::kNameFieldSize));
  // A local player without a name of their own is addressed as "Sie".
  if (text.empty() && seat == 0) text = "Sie";
  return text;
}

// Gives the index into the game names. The Null forms have indices of their own, while suits use 0
// to 3, or 18 to 21 with German suits: Herz is 1 or 19. Ramsch is tested last, and -1 means that
// there is no game to name.
int SkatTableView::GameNameIndex() {
  if (skatGame_ == nullptr) return -1;
  int mask = 0;
  skatGame_->GetGameMask(mask);
  if (mask & game::kMaskNull) return 5;
  if (mask & game::kMaskNullHand) return 6;
  if (mask & game::kMaskNullOuvert) return 7;
  if (mask & game::kMaskNullOuvertHand) return 8;
  if (mask & game::kMaskGrand) return 4;
  const int suit = SuitOf(mask);
  if (suit >= 0) return media::GermanSuitsFlag != 0 ? 18 + suit : suit;
  if (mask & game::kMaskRamsch) return 16;
  return -1;
}

// --- The player panel -------------------------------------------------------------

namespace {

// Whether a card (deck order) is a trump of the game word.
bool IsTrumpOf(int card, int mask) {
  if (card < 1 || card > 32 || (mask & game::kMaskAnyNull) != 0) return false;
  if ((card - 1) % 8 + 1 == game::kDeckJackPosition) return true;
  // In a suit game the trumps are the eight cards of the suit and the Buben of the other suits.
  // Cards 9 to 16 belong to suit 1, since (9 - 1) / 8 and (16 - 1) / 8 both give 1.
  const int suit = SuitOf(mask);
  return suit >= 0 && (card - 1) / 8 == suit;
}

int TrumpsInGame(int mask) {
  if ((mask & game::kMaskAnyNull) != 0) return 0;
  // Eight cards of the suit, its own Bube among them, and the three other Buben make 11. Grand and
  // Ramsch have just the four Buben.
  if (SuitOf(mask) >= 0) return 11;
  return (mask & (game::kMaskGrand | game::kMaskRamsch)) != 0 ? 4 : 0;
}

}  // namespace

// Builds the panel's text from top to bottom; lines that do not apply are left out, so the count
// varies and the panel is sized from it. The capital lines must remain the last two, because
// DrawPlayerInfo finds them by counting from the end.
std::vector<std::string> SkatTableView::PlayerInfoLines(int seat) {
  std::vector<std::string> lines;
  if (skatGame_ == nullptr || seat < 0 || seat > 2) return lines;
  game::SkatGame& g = *skatGame_;
  const int room = GetRoom();
  const bool rooms = platform::RoomsMode != 0 && room >= 1;
  // Outside the rooms everything is shown. In the rooms the bid is visible up to room 5 and the
  // points up to room 3, so room 4 shows a bid but dashes for the points.
  const bool showBids = !rooms || room <= 5;
  const bool showPoints = !rooms || room <= 3;
  const std::string none = "---";
  auto item = [](int index) { return platform::GetIndString(kCounterList, int16_t(index)); };
  int mask = 0;
  g.GetGameMask(mask);
  const bool playing = phase_ == kPhasePlaying || phase_ == kPhaseGameOver || phase_ == kPhaseSeriesOver;
  const bool hasSituation = g.hasSituation();
  const int declarer = hasSituation && playing ? g.GetDeclarer() : -1;

  lines.push_back(SeatName(seat));
  // The bid word: the person's last bid or hold, a computer seat's limit.
  const int bid = g.bidLimit(seat);
  // 18 is the lowest bid in Skat; a smaller value means that there is no bid to show.
  lines.push_back(speech_[4] + (showBids && bid >= 18 ? NumberText(bid) : none));
  // The card points so far; the declarer's side counts the skat it laid away.
  int points = 0;
  int partner = -1;
  if (hasSituation && playing) {
    const skat_player::SkatSituation& sit = g.situation();
    const skat_player::SkatBrain* b = g.brain();
    // For the local declarer the points come from the situation, which keeps them by side; for the
    // other cases they come from the brain's count by seat.
    if ((mask & game::kMaskRamsch) == 0 && seat == declarer && seat == 0) points = sit.points[0];
    else if (b != nullptr) points = b->pointsTaken[seat];
    if ((mask & (game::kMaskSuits | game::kMaskGrand)) != 0 && declarer >= 0 && seat != declarer) {
      // The three seat numbers add up to 3, so the other defender is what remains: seat 1 against
      // declarer 0 gives 3 - 1 - 0 = 2.
      partner = 3 - seat - declarer;
    }
  }
  lines.push_back(item(185) + (showPoints ? NumberText(points) : none));
  if (partner >= 0) {
    const skat_player::SkatBrain* b = g.brain();
    lines.push_back(item(188) + (showPoints && b != nullptr ? NumberText(b->pointsTaken[partner]) : none));
  }
  const uint8_t* sheet = static_cast<const uint8_t*>(g.scoreSheet());
  int32_t total = 0;
  if (sheet != nullptr) {
    const bool rating = settings_ != nullptr && settings_->I32(Preferences::kPerformanceRating) != 0;
    total = rating ? game::sheet::Rating(sheet, seat) : game::sheet::Total(sheet, seat);
  }
  lines.push_back(item(186) + NumberText(total));
  std::string strength;
  StrengthName(strength, g.seatKind(seat));
  lines.push_back(item(187) + strength);
  if (phase_ == kPhasePlaying) {
    if (seat == declarer && (mask & game::kMaskRamsch) == 0) lines.push_back(platform::EnglishBuild != 0 ? "*S*" : "ESP");
    const int trumps = TrumpsInGame(mask);
    if (trumps > 0) {
      // Counts the trumps still in the three hands or lying in the current trick; the rest count
      // as gone. With 11 trumps, 6 in the hands and 1 in the trick, the line reads 4/11. A trump
      // in the skat is in neither place and so counts among the gone ones.
      int left = 0;
      for (int s = 0; s < 3; ++s) {
        uint8_t hand[10] = {};
        g.GetHand(hand, s);
        for (uint8_t card : hand) left += IsTrumpOf(card, mask) ? 1 : 0;
        int trick = 0;
        g.GetTrickCard(s, trick);
        left += IsTrumpOf(trick, mask) ? 1 : 0;
      }
      char text[40];
      std::snprintf(text, sizeof text, "  %hd/%hd", int16_t(std::max(0, trumps - left)), int16_t(trumps));
      lines.push_back(item(189) + (showPoints ? std::string(text) : none));
    }
  }
  if (seat == 0 && platform::RoomsMode != 0 && settings_ != nullptr) {
    char text[80];
    const auto* panel = dynamic_cast<const ::ui::ReceptionPanel*>(ReceptionPanel());
    const std::string currency = panel != nullptr ? panel->CurrencyName() : std::string();
    std::snprintf(text, sizeof text, "%8.2f %s", settings_->Capital(), currency.c_str());
    lines.push_back(platform::GetIndString(kRoomList, 158) + text);
    // The stake is kept in hundredths, so 250 is shown as 2.50.
    std::snprintf(text, sizeof text, "%8.2f", settings_->I32(Preferences::kStakePerPoint) / 100.0);
    lines.push_back(platform::GetIndString(kRoomList, 38) + text);
  }
  return lines;
}

host::Rect SkatTableView::PlayerInfoRect(int seat, int lines) {
  host::Rect element;
  GetElementRect(seat == 0 ? 4 : seat == 1 ? 5 : 7, element);
  host::Rect area;
  GetTableAreaRect(area);
  if (element.IsEmpty() || area.IsEmpty()) return {};
  const int width = 190;
  // 20 pixels above the first baseline, 15 for each line and 12 below: 8 lines make 152.
  const int height = 20 + 15 * lines + 12;
  // Low at the seat's side of the table, clear of the faces and the speech
  // bubbles; the person's panel stands above its own place.
  host::Rect r;
  if (seat == 1) r = host::Rect::FromSize(element.left, element.bottom - height, width, height);
  else if (seat == 2) r = host::Rect::FromSize(element.right - width, element.bottom - height, width, height);
  else r = host::Rect::FromSize(element.left, element.top - height, width, height);
  // Keep the panel on the table.
  const int dx = r.right > area.right ? area.right - r.right : r.left < area.left ? area.left - r.left : 0;
  // The panel is moved, not shrunk. An overrun at the bottom is dealt with first, and the top is
  // looked at only if there is none; the horizontal shift works the same way with right and left.
  const int dy = r.bottom > area.bottom ? area.bottom - r.bottom : r.top < area.top ? area.top - r.top : 0;
  return r.Offset(dx, dy);
}

void SkatTableView::DrawPlayerInfo() {
  DrawHandMarker();
  // Emptied before the early returns, so that no lines remain from a panel that is no longer
  // shown.
  playerInfoLines_.clear();
  if (markerShown_ == 0 || window_ == 0 || skatGame_ == nullptr) return;
  if (phase_ == kPhaseReception || phase_ == kPhaseCemetery || phase_ == kPhaseDealing) return;
  // Table elements 4, 5 and 7 belong to seats 0, 1 and 2, the reverse of the choice in
  // PlayerInfoRect. The marker on another element brings up no panel.
  const int seat = markerPosition_ == 4 ? 0 : markerPosition_ == 5 ? 1 : markerPosition_ == 7 ? 2 : -1;
  if (seat < 0) return;
  std::vector<std::string> lines = PlayerInfoLines(seat);
  const bool capital = seat == 0 && platform::RoomsMode != 0;
  // With the capital block the panel is sized for one line more, which makes room for the extra
  // gap in front of the block.
  const host::Rect r = PlayerInfoRect(seat, int(lines.size()) + (capital ? 1 : 0));
  if (r.IsEmpty()) return;
  EraseArea(r);
  platform::FrameRectPen(r);
  platform::SetTextFont(3);
  platform::SetTextSize(10);
  platform::SetTextFace(0);
  const int x = r.left + 14;
  int y = r.top + 20;
  const size_t capitalLine = capital ? lines.size() - 2 : lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == capitalLine) y += 5;  // 20 pixels before the capital block
    platform::PenMoveTo(int16_t(x), int16_t(y));
    platform::DrawStringAtPen(lines[i].c_str());
    y += 15;
  }
  playerInfoLines_ = std::move(lines);
  // The dealer's and the forehand's pictures in the lower right corner.
  const int dealer = skatGame_->dealer();
  platform::Picture* mark = seat == dealer ? picture3041_ : seat == game::NextSeat(dealer) ? picture3040_ : nullptr;
  if (mark != nullptr) {
    const host::Rect m = Bounds(mark);
    // The picture's own left and top are taken off along with its size, so its lower right corner
    // ends 7 pixels inside the panel wherever its stored bounds begin.
    platform::DrawPictureAt(mark, m.Offset(r.right - 7 - m.Width() - m.left, r.bottom - 7 - m.Height() - m.top));
  }
  DrawHandMarker();
}

// --- The full repaint -----------------------------------------------------------

void SkatTableView::Draw(const host::Rect& rect) {
  // In these two phases the reception panel paints the window, and nothing of the table may be
  // drawn over it.
  if (phase_ == kPhaseReception || phase_ == kPhaseCemetery) {
    if (TableView* panel = ReceptionPanel()) panel->Draw(rect);
    return;
  }
  if (window_ == 0) return;
  DrawSkatArea(false);
  DrawHandDecoration();
  platform::SetTextFont(3);
  platform::SetTextSize(10);
  TableView::Draw(rect);
  DrawHeader();
  // The clock is brought up to date before it is drawn, so a repaint shows the current seconds.
  AdvancePlayClock();
  const host::Rect status = StatusRect();
  // The clock sits left of "Weiter", which reaches into the status bar.
  if (!status.IsEmpty()) DrawClock(playSeconds_, {status.left, status.top, status.right - ClockInset(), status.bottom});
  DrawPlayerInfo();
  // The hand stays all zeros when the game has no situation, and DrawHand then wipes the ten
  // places instead of drawing cards.
  uint8_t hand[10] = {};
  if (skatGame_ != nullptr && skatGame_->hasSituation()) {
    if (sortedDisplay_ != 0) skatGame_->SortHandForDisplay(0); else skatGame_->FetchHand(0);
    skatGame_->GetHand(hand, 0);
  }
  if (badge_ && phase_ == kPhasePlaying && !status.IsEmpty()) badge_->Draw(status.left + 6, status.top - 24);
  switch (phase_) {
    case kPhaseReady:
      TableView::Draw(rect);
      DrawStatusLine();
      DrawHand(hand);
      break;
    case kPhaseBidding:
      DrawBiddingArea();
      DrawHand(hand);
      break;
    case kPhaseDeclaring:
      if (declarationPicture_ != nullptr) platform::DrawPictureAt(declarationPicture_, DeclarationPanelRect());
      DrawDeclarationArea();
      DrawHand(hand);
      break;
    case kPhasePlaying:
      TableView::Draw(rect);
      DrawGameLine(-1, -1);
      DrawTricks(false);
      DrawHand(hand);
      break;
    case kPhaseGameOver:
    case kPhaseSeriesOver:
      TableView::Draw(rect);
      DrawSettlement();
      break;
    // While dealing, the method leaves here without regrouping the controls.
    case kPhaseDealing:
      return;
    default:
      break;
  }
  RegroupControls();
}

// The meter is shown when the table is ready and during card play. After a game it is left out in
// the small room size.
void SkatTableView::DrawNeedsMeter() {
  const int size = RoomSize();
  if (phase_ == kPhaseReady || phase_ == kPhasePlaying || (phase_ == kPhaseGameOver && size != kRoomSmall)) {
    TableView::DrawNeedsMeter();
  }
}

// --- Header and game line -----------------------------------------------------

void SkatTableView::DrawHeader() {
  TableView::DrawHeader();
  DrawHeaderCounters();
}

void SkatTableView::DrawHeaderCounters() {
  if (skatGame_ == nullptr || settings_ == nullptr) return;
  const host::Rect status = StatusRect();
  if (status.IsEmpty()) return;
  SetLabelFont();
  std::string text = NumberText(skatGame_->gamesDealt()) + platform::GetIndString(kCounterList, 131);
  // 0 means that no length is known, and the counter then shows the game number without a total.
  int total = 0;
  const int mode = settings_->PlayMode();
  if (mode == kModeLeague || mode == kModeCup) {
    // In a league or cup the number of games comes from the service if one is set, and from the
    // settings otherwise. In the other modes a total appears only if the series ends after a
    // number of games.
    total = Services().gamesPerPairing ? Services().gamesPerPairing() : settings_->I16(Preferences::kGamesPerPairing);
  } else if (settings_->I32(Preferences::kSeriesEnd) == 8) {
    total = settings_->I32(Preferences::kSeriesGames);
  }
  if (total > 0) text += platform::GetIndString(kCounterList, 132) + NumberText(total);
  const int baseline = status.bottom - (TextBaselineOffset() + 4);
  // Where the settlement panel lies over the counter, the panel says it all.
  host::Rect panel;
  if (ShowsSettlement(phase_) && settlementPicture_ != nullptr) BottomCenterRect(settlementPicture_, panel);
  const int right = status.right - StatusLineIndent() - 5;
  // The space of the counter is worked out before drawing, with the label font already set, so
  // that a counter touching the panel can be left out entirely.
  const host::Rect counter{right - platform::StringWidth(text), status.top, right, status.bottom};
  if (!counter.Intersects(panel)) DrawTextRight(right, baseline, text);

  const int room = GetRoom();
  // The role matters while the seats bid and the game is declared. Rooms 6 to 8 do not show it.
  if ((room >= 6 && room <= 8) || (phase_ != kPhaseBidding && phase_ != kPhaseDeclaring)) return;
  const int dealer = skatGame_->dealer();
  const int item = dealer == 0 ? 76 : dealer == 1 ? 75 : 74;
  const std::string role = platform::GetIndString(kLabelList, int16_t(item));
  const int width = platform::StringWidth(role);
  // In a Bockrunde the role is centred on the first third of the bar instead of its middle: on a
  // bar 900 wide, around 300 instead of 450.
  const int x = bockrunde_ != 0 ? status.left + status.Width() / 3 - width / 2
                                : status.left + (status.Width() - width) / 2;
  DrawText(x, baseline, role);
}

int SkatTableView::ClockInset() {
  const host::Rect weiter = window_ != 0 ? host::GetItemRect(window_, kItemContinue) : host::Rect{};
  return std::max(0, weiter.Width()) + 6;
}

// Leaves 64 pixels for the clock beside the button. A button 80 wide gives an inset of 86 and an
// indent of 150.
int SkatTableView::StatusLineIndent() { return ClockInset() + 64; }

// A negative coordinate selects the usual place in the status bar; the settlement of a Null game
// passes its own place on the panel. The line is put together from several pieces, each starting
// where the pen stopped after the last, so their order and the font must not change in between.
void SkatTableView::DrawGameLine(int xIn, int yIn) {
  if (skatGame_ == nullptr) return;
  int mask = 0;
  skatGame_->GetGameMask(mask);
  const int index = GameNameIndex();
  if (index < 0 || !AnyGame(mask)) return;
  const host::Rect status = StatusRect();
  const int x = xIn >= 0 ? xIn : status.left + 7;
  const int y = yIn >= 0 ? yIn : status.bottom - (TextBaselineOffset() + 4);
  SetLabelFont();
  DrawText(x, y, "Spielart: ");
  DrawText(platform::PenLocation().x, y, GameName(index));
  if (phase_ == kPhaseGameOver) return;
  const int suit = SuitOf(mask);
  if (suit >= 0 && media::GermanSuitsFlag == 0 && seatPictures_[size_t(suit)] != nullptr) {
    const int px = platform::PenLocation().x + 4;
    platform::DrawPictureAt(seatPictures_[size_t(suit)], Bounds(seatPictures_[size_t(suit)]).Offset(px, status.top + 6));
    // The pen is set to the right edge of the suit picture, so that the text after it does not run
    // into it.
    platform::PenMoveTo(int16_t(px + Bounds(seatPictures_[size_t(suit)]).Width()), int16_t(y));
  }
  std::string line;
  if ((mask & game::kMaskRamsch) == 0) line += " (" + SeatName(skatGame_->GetDeclarer()) + ")";
  // The Null games are left out because their Hand and Ouvert forms already have names of their
  // own.
  if ((mask & game::kMaskAnyNull) == 0 && (mask & game::kMaskHand) != 0) {
    line += ", " + GameNames[12];
    if (mask & game::kMaskSchneider) line += ", " + GameNames[13];
    if (mask & game::kMaskSchwarz) line += ", " + GameNames[14];
    if (mask & game::kMaskOuvert) line += ", " + GameNames[15];
  }
  if (skatGame_->re() != 0) line += ", " + GameNames[11];
  if (skatGame_->kontra() != 0) {
    line += ", " + GameNames[10];
    // The seat that said Kontra is named only as long as no Re has followed.
    if (skatGame_->re() == 0) line += " (" + SeatName(skatGame_->kontraSeat()) + ")";
  }
  if (skatGame_->doublingGamesLeft() > 0) line += ", " + BockrundeText;
  if (skatGame_->finishedByClaim()) {
    line += ", " + restCardLabels_[skatGame_->resultSeat() == 0 ? 0 : 1];
  }
  DrawText(platform::PenLocation().x, y, line);
  // In the first trick a computer declarer says its game over its seat, the
  // seat that said Kontra "Kontra", and after a Re the declarer "Re".
  if (phase_ == kPhasePlaying && dirtyRects_.empty() && skatGame_->hasSituation() &&
      skatGame_->situation().trickNumber == 1 && (mask & game::kMaskRamsch) == 0) {
    const int declarer = skatGame_->GetDeclarer();
    auto say = [this](int seat, const std::string& text) {
      // Seats 1 and 2 have a bubble; for the local seat the call does nothing.
      if (seat == 1 || seat == 2) DrawSpeechBubble(seat == 1 ? 37 : 39, text);
    };
    if (declarer == 1 || declarer == 2) {
      std::string game = GameName(index);
      if ((mask & game::kMaskAnyNull) == 0 && (mask & game::kMaskHand) != 0) {
        game += " " + GameNames[12];
        // The bubble names just the highest announcement, while the game line lists them one after
        // another.
        if (mask & game::kMaskOuvert) game += " " + GameNames[15];
        else if (mask & game::kMaskSchwarz) game += " " + GameNames[14];
        else if (mask & game::kMaskSchneider) game += " " + GameNames[13];
      }
      say(declarer, game);
    }
    if (skatGame_->kontra() != 0) say(skatGame_->kontraSeat(), GameNames[10]);
    // Spoken last and at the same element as the declarer's game, so the "Re" lies over that
    // bubble.
    if (skatGame_->re() != 0) say(declarer, GameNames[11]);
  }
}

// --- Tricks, skat area and hand -------------------------------------------------

void SkatTableView::DrawTricks(bool animate) {
  // A call that comes while a delay is running, such as the pause in the loop below, returns at
  // once, so the trick is not played out a second time inside the first.
  if (skatGame_ == nullptr || window_ == 0 || DelayDepth > 0) return;
  const skat_player::SkatSituation& sit = skatGame_->situation();
  static constexpr int kPileElement[3] = {0, 1, 3};
  for (int seat = 0; seat < 3; ++seat) {
    if (skatGame_->SeatTookTrick(seat)) {
      host::Rect drawn;
      DrawElementPicture(kPileElement[seat], drawn);
    }
  }
  if (trickPicture_ != nullptr) {
    const host::Rect bounds = Bounds(trickPicture_);
    const int middle = (trickPlaces_[1].left + trickPlaces_[2].right) / 2;
    // The picture is centred between the left edge of place 1 and the right edge of place 2, 6
    // pixels above the cards, and is held at the top of the window when there is too little room.
    const int top = std::max(0, trickPlaces_[1].top - bounds.Height() - 6);
    platform::DrawPictureAt(trickPicture_, bounds.Offset(middle - bounds.Width() / 2, top));
  }
  platform::SetTextFont(3);
  platform::SetTextSize(9);
  int16_t left[4] = {};
  skatGame_->GetCardsLeft(left);
  // The count for seat 2 stands in slot 3, not in slot 2.
  const int16_t cardsLeft[3] = {left[0], left[1], left[3]};
  // The card-play clips: with the animations on and "ohne Kartenausspielen"
  // off, a computer seat's card is brought to the table by its clip (with
  // the card's sound) the first time it is shown in the trick.
  bool movies = animate && settings_ != nullptr && settings_->I16(Preferences::kAnimations) != 0 &&
                (settings_->I16(Preferences::kMovieSuppress) & 2) == 0;
  int seat = sit.leader <= 2 ? sit.leader : 0;
  // The seats are visited in the order of play, starting with the leader, so that clips, pauses
  // and sounds follow one another as the cards fell.
  for (int k = 0; k < 3; ++k, seat = game::NextSeat(seat)) {
    int card = 0;
    skatGame_->GetTrickCard(seat, card);
    if (card <= 0 || card > 32) continue;
    bool clipPlayed = false;
    if (seat != 0 && cardAppearance_[size_t(seat)] != 0) {
      const int n = cardsLeft[seat];
      if (n >= 0 && n <= 3) {
        host::Rect drawn;
        // The picture follows the number of cards left: with 2 cards seat 1 uses element 46 and
        // seat 2 element 48. With more than 3 cards nothing is drawn here.
        DrawElementPicture(seat == 1 ? 40 + 3 * n : 42 + 3 * n, drawn);
      }
      if (movies && cardVoiced_[size_t(seat)] == 0 && Services().playMovie) {
        // By the cards the hand still holds (3 or more: the last clip);
        // seat 2's clip comes one higher once it has taken a trick.
        const int step = 5 * std::clamp<int>(n, 0, 3);
        // The clips are five apart for each card left. Seat 2 with 1 card and a trick already
        // taken gets 26 + 5 + 1 = 32; seat 1 with 1 card gets 28.
        const int code = seat == 1 ? 23 + step : 26 + step + (skatGame_->SeatTookTrick(2) ? 1 : 0);
        clipPlayed = Services().playMovie(window_, code, CurrentRoomBackground(), 1503, seat, 1, 0);
        // A clip that could not be played switches the clips off for the rest of this call, and
        // the pause below takes its place.
        if (!clipPlayed) movies = false;
      }
      // Without a clip the computer's pause, while the trick is played out.
      if (!clipPlayed && animate && seat != sit.leader && settings_ != nullptr) {
        // The setting is in tenths of a second and is multiplied by 6 to give sixtieths: 5 tenths
        // become 30.
        Delay(settings_->U16(Preferences::kPlayPauseTenths) * 6);
      }
    }
    DrawCardItem(card, trickPlaces_[size_t(seat)]);
    if (cardVoiced_[size_t(seat)] == 0) {
      // Marked as heard even when a clip brought the sound, so that later repaints of the same
      // trick stay silent.
      cardVoiced_[size_t(seat)] = 1;
      if (!clipPlayed && Services().playSound) Services().playSound(1503, seat);
    }
  }
}

void SkatTableView::DrawSkatArea(bool clip) {
  host::Rect area;
  GetTableAreaRect(area);
  if (clip && window_ != 0) host::GetDrawContext(window_).SetClipRect(area);
  if (tablePicture_ != nullptr) platform::DrawPictureAt(tablePicture_, Bounds(tablePicture_).Offset(area.left, area.top));
  int16_t counts[4] = {0, 0, 0, 0};
  if (skatGame_ != nullptr && skatGame_->hasSituation()) skatGame_->GetCardsLeft(counts);
  const int16_t moods[4] = {counts[0], counts[1], counts[2], counts[3]};
  DrawMoods({area.left, area.top, area.left + 1272, area.top + 916}, 0, phase_, moods);
  // The largest room size has no scene of its own: the scene's last column
  // and row carry on into the parts of the table area it leaves open.
  const platform::Picture* scene = BackgroundPicture();
  if (window_ != 0 && scene != nullptr && !scene->image.isNull()) {
    const QImage& image = scene->image;
    const int sw = image.width();
    const int sh = image.height();
    host::DrawContext& dc = host::GetDrawContext(window_);
    if (area.Width() > sw) {
      // The last column is copied as a strip one pixel wide and stretched over the gap. With a
      // scene 1272 wide and an area of 1400, it fills 128 pixels.
      dc.DrawImage(area.left + sw, area.top, image.copy(sw - 1, 0, 1, sh).scaled(area.Width() - sw, sh));
    }
    if (area.Height() > sh) {
      dc.DrawImage(area.left, area.top + sh,
                   image.copy(0, sh - 1, sw, 1).scaled(sw, area.Height() - sh));
      if (area.Width() > sw) {
        const QRgb corner = image.pixel(sw - 1, sh - 1);
        dc.FillRect({area.left + sw, area.top + sh, area.right, area.bottom},
                    host::Brush::Solid(host::Color{uint8_t(qRed(corner)), uint8_t(qGreen(corner)), uint8_t(qBlue(corner))}));
      }
    }
  }
  // The clip is set to the whole client area, not to what it was before, so a caller with a
  // narrower clip loses it.
  if (clip && window_ != 0) host::GetDrawContext(window_).SetClipRect(host::GetClientRect(window_));
}

void SkatTableView::DrawHand(const uint8_t hand[10]) {
  const bool full = FullSizeOwnCards();
  const bool toLeft = settings_ != nullptr && settings_->I16(Preferences::kSortSide) != 0;
  const int step = CardSpacing(FullCardRect().Width()) + 1;
  for (int k = 0; k < 10; ++k) {
    // The drawing order follows the sort side, from the right end when the setting is on, while
    // the places themselves stay the same.
    const int i = toLeft ? 9 - k : k;
    host::Rect place = handRects_[size_t(i)];
    if (full) {
      // The neighbour to the right lies over this card's right part.
      host::Rect visible = place;
      // Only a neighbour that is still there hides part of this card. The last card, or one beside
      // a gap, is visible in full, so a gap widens what is drawn of the card to its left.
      if (i < 9 && hand[i + 1] != 0 && hand[i + 1] != game::kEmptyPlace) visible.right = place.left + step;
      drawnHandRects_[size_t(i)] = visible;
    } else {
      drawnHandRects_[size_t(i)] = place;
    }
    int card = hand[i];
    if (card == game::kEmptyPlace) card = 0;
    // While the table waits for "continue" after a trick, the selected card is shown as a gap in
    // the hand.
    if (phase_ == kPhasePlaying && continuePending_ != 0 && card == selectedItem_) card = 0;
    if (card == 0) {
      // With full-size cards just the visible part is wiped, since the rest of the place belongs
      // to the neighbour.
      EraseArea(full ? drawnHandRects_[size_t(i)] : place);
      continue;
    }
    DrawCardItem(card, full ? drawnHandRects_[size_t(i)] : place);
  }
}

void SkatTableView::DrawCardItem(int item, const host::Rect& rectIn) {
  if (window_ == 0) return;
  host::Rect rect = rectIn;
  host::DrawContext& dc = host::GetDrawContext(window_);
  const int saved = dc.Save();
  for (int i = 0; i < 10; ++i) {
    // DrawHand passes the visible part of a card. It is matched here to its full place, so that
    // the whole picture is drawn but clipped to that part instead of being squeezed into it. This
    // needs drawnHandRects_ to be current.
    if (drawnHandRects_[size_t(i)] == rectIn && FullSizeOwnCards()) {
      rect = handRects_[size_t(i)];
      dc.IntersectClipRect(drawnHandRects_[size_t(i)]);
      break;
    }
  }
  // The size is judged by the shape of the place: 110 by 160 counts as full size because 160 is
  // more than 150, while 70 by 105 does not, because 105 is less than 110.
  if (rect.Height() > rect.Width() + 40) {
    // A full-size card place draws its whole picture.
    setFullSize(true);
  }
  WindowController::DrawCardItem(item, rect);
  setFullSize(false);
  host::Rect area;
  GetTableAreaRect(area);
  // The frame belongs to cards below the table area or to the declaration; the same card lying in
  // the trick gets none.
  if (item >= 1 && item <= 32 && item == selectedItem_ && (rect.top >= area.bottom || phase_ == kPhaseDeclaring)) {
    dc.FrameRect(rect, host::kBlack, 3);
  }
  // In a game that is not played from the Hand, the two cards chosen for the skat get a white
  // strip with the label and a cross from corner to corner. The pen is put back right after the
  // cross.
  if (phase_ == kPhaseDeclaring && skatGame_ != nullptr && !skatGame_->IsHandGame() && item >= 1 && item <= 32 &&
      (item == markedSkat_[0] || item == markedSkat_[1])) {
    SetLabelFont();
    const int width = platform::StringWidth(skatLabel_);
    const host::Rect strip{rect.left + 1, rect.top + 25 - 14, rect.right - 1, rect.top + 25 + 4};
    dc.FillRect(strip, host::Brush::Solid(host::kWhite));
    DrawText(rect.left + (rect.Width() - width) / 2, rect.top + 25, skatLabel_);
    const host::Pen pen = dc.pen();
    dc.SetPen(host::Pen{2, host::kBlack, false});
    dc.MoveTo(rect.left, rect.top);
    dc.LineTo(rect.right, rect.bottom);
    dc.MoveTo(rect.right, rect.top);
    dc.LineTo(rect.left, rect.bottom);
    dc.SetPen(pen);
  }
  dc.Restore(saved);
}

void SkatTableView::DrawHandDecoration() {
  if (window_ == 0) return;
  host::DrawContext& dc = host::GetDrawContext(window_);
  const host::Rect client = host::GetClientRect(window_);
  if (FullSizeOwnCards()) {
    const host::Rect last = handRects_[9];
    // Full-size cards take the row for themselves, so the rest of the window to their right is
    // cleared and neither pad nor cup is drawn.
    dc.FillRect({last.right, last.top, client.right, client.bottom}, host::Brush::Solid(host::kWhite));
    return;
  }
  const int size = RoomSize();
  const host::Rect fifth = handRects_[4];
  const host::Rect first = handRects_[0];
  const bool small = size == kRoomSmall;
  const int dx = small ? 5 : 45;
  const int dy = small ? 10 : 30;
  // The writing pad needs free space to the right of the fifth card, and the phases that leave it
  // depend on the room size.
  const bool pad = (size == kRoomMedium && phase_ == kPhasePlaying) ||
                   (size == kRoomSmall && (phase_ == kPhaseReady || phase_ == kPhasePlaying)) ||
                   (size >= kRoomLarge && phase_ != kPhaseDeclaring);
  if ((size == kRoomSmall && phase_ == kPhaseBidding) || (size >= kRoomLarge && phase_ == kPhaseDeclaring)) {
    // In these phases the space beside the cards is cleared, so that a pad drawn earlier does not
    // remain.
    dc.FillRect({fifth.right, first.top, client.right, client.bottom}, host::Brush::Solid(host::kWhite));
  }
  if (pad && padPicture_ != nullptr) {
    platform::DrawPictureAt(padPicture_, Bounds(padPicture_).Offset(fifth.right + dx, first.top + dy));
  }
  if (size >= kRoomLarge && cupPicture_ != nullptr) {
    // The cup stands centred in the space to the left of the first card.
    const host::Rect b = Bounds(cupPicture_);
    platform::DrawPictureAt(cupPicture_, b.Offset((first.left - b.Width()) / 2, first.top + 30));
  }
}

// --- Settlement -------------------------------------------------------------------

void SkatTableView::DrawSeriesEndNote() {
  int mask = 0;
  if (skatGame_ != nullptr) skatGame_->GetGameMask(mask);
  host::Rect r;
  BottomCenterRect(settlementPicture_, r);
  if (mask & game::kMaskAnyNull) {
    platform::SetTextFont(0);
    platform::SetTextSize(12);
    platform::SetTextFace(0);
  } else {
    platform::SetTextFont(3);
    platform::SetTextSize(12);
    platform::SetTextFace(1);
  }
  const std::string note = "Letztes Spiel dieser Paarung ist erreicht !";
  DrawText(r.left + 130, r.top + 20, note);
  // The note joins the settlement's lines, so DrawSettlement has to clear the list before this
  // runs.
  settlementLines_.push_back(note);
}

void SkatTableView::DrawSettlement() {
  // Cleared before the first return, so the list does not keep the texts of an earlier game.
  settlementLines_.clear();
  if (window_ == 0 || settlementPicture_ == nullptr) return;
  host::Rect R;
  BottomCenterRect(settlementPicture_, R);
  platform::DrawPictureAt(settlementPicture_, R);
  const int h = NormalCardRect().Height();
  const int w = NormalCardRect().Width();
  const int y0 = R.bottom - 2 * h - 27;
  int xr = (R.left + R.right) / 2 + 150;
  platform::SetTextFont(3);
  platform::SetTextSize(12);
  platform::SetTextFace(0);
  auto say = [this](int x, int y, const std::string& text) {
    DrawText(x, y, text);
    settlementLines_.push_back(text);
  };
  auto sayRight = [this](int right, int y, const std::string& text) {
    DrawTextRight(right, y, text);
    settlementLines_.push_back(text);
  };

  // Until the result has arrived, the panel shows a waiting text and no figure of the game is
  // read.
  if (awaitingResult_) {
    const std::string wait = platform::GetIndString(kTableList, 171);
    say(R.left + (R.Width() - platform::StringWidth(wait)) / 2, R.top + 40, wait);
    return;
  }
  if (skatGame_ == nullptr) return;
  game::SkatGame& g = *skatGame_;
  int mask = 0;
  g.GetGameMask(mask);
  const bool isNull = (mask & game::kMaskAnyNull) != 0;
  const bool isRamsch = (mask & game::kMaskRamsch) != 0;
  const bool isGrand = (mask & game::kMaskGrand) != 0;
  const int suit = SuitOf(mask);
  const bool declared = AnyGame(mask);
  const bool ouvert = (mask & game::kMaskOuvert) != 0;
  const bool hand = (mask & game::kMaskHand) != 0;
  const int16_t grandOuvertBase = settings_ != nullptr ? settings_->I16(Preferences::kGrandOuvertBase) : 36;

  // 2. The base value.
  if (!isNull && declared) {
    std::string base;
    if (isRamsch) {
      base = "Ramsch";
    } else if (suit >= 0) {
      static const char* kSuitValues[4] = {"9 (Karo)", "10 (Herz)", "11 (Pik)", "12 (Kreuz)"};
      base = kSuitValues[suit];
    } else if (isGrand && ouvert) {
      // Of the values set for a Grand ouvert, 30 and 24 are taken as they are; anything else
      // counts as 36. With 24 the Ouvert adds a level of its own further down.
      base = NumberText(grandOuvertBase == 30 || grandOuvertBase == 24 ? grandOuvertBase : 36) + " (Grand ouvert)";
    } else if (isGrand) {
      base = settings_ != nullptr && settings_->I16(Preferences::kGrandValue) == 0 ? "20 (Grand)" : "24 (Grand)";
    }
    say(R.left + 70, R.bottom - 42, "Grundwert: " + base);
  }
  // 3. The bid and the skat.
  const int bid = g.currentBid();
  say(R.left + 20, y0, "Reizwert: " + (bid < 18 ? std::string("---") : NumberText(bid)));
  say(R.left + 20, y0 + 28, "Skat:");
  int16_t skat1 = 0;
  int16_t skat2 = 0;
  g.GetSkat(skat1, skat2);
  // The cards take the size of the skat places on the table, or the normal card size while those
  // places have no extent.
  const host::Rect skatRect = host::Rect::FromSize(R.left + 20, y0 + 35, skatPlaces_[0].Width() > 0 ? skatPlaces_[0].Width() : w,
                                                   skatPlaces_[0].Height() > 0 ? skatPlaces_[0].Height() : h);
  DrawCardItem(skat1, skatRect);
  DrawCardItem(skat2, skatRect.Offset(w + 10, 0));

  const skat_player::SkatSituation& sit = g.situation();
  const int declarer = g.GetDeclarer();
  const bool won = g.LastGameWon();
  const int booked = g.LastGameValue();
  // The calculation starts below the booking line at the top of the panel,
  // which reaches across into its column.
  const int yCalc = std::max(y0, R.top + 50 + 17);

  if (isRamsch) {
    xr -= 50;
    // "(kein Stich)" stands right of the points; where it would run past the
    // panel's right border, the whole column moves left as far as needed.
    const std::string noTrick = "(kein Stich)";
    for (int seat = 0; seat < 3; ++seat) {
      if (sit.tookTrick[size_t(seat)] != 0) continue;
      // With a text 70 wide, the column ends at least 16 + 70 + 6 + 132 = 224 pixels before the
      // right edge. One seat without a trick is enough, so the search stops there.
      xr = std::min(xr, R.right - kSettlementBorder - platform::StringWidth(noTrick) - 6 - 132);
      break;
    }
    sayRight(xr, yCalc, "Berechnung: ");
    int sum = 0;
    for (int seat = 0; seat < 3; ++seat) {
      const int y = yCalc + 13 * (seat + 1);
      say(xr + 6, y, SeatName(seat));
      if (sit.tookTrick[size_t(seat)] == 0) say(xr + 6 + 132, y, noTrick);
      // In a Ramsch the points are kept by seat, while in the other games index 0 is the
      // declarer's side and index 1 the defenders'.
      sum += sit.points[size_t(seat)];
      sayRight(xr + 130, y, NumberText(sit.points[size_t(seat)]));
    }
    say(xr + 6, yCalc + 13 * 4, skatLabel_);
    // What the three seats did not take lies in the skat: with 110 points taken, 10 are shown.
    sayRight(xr + 130, yCalc + 13 * 4, NumberText(120 - sum));
    if (bockrunde_ != 0) say(xr + 6, yCalc + 13 * 5, BockrundeText + ": * 2");
  } else if (isNull) {
    sayRight(xr, yCalc, "Berechnung: ");
    DrawGameLine(R.left + 20, R.bottom - 45);
  } else if (declared) {
    const host::Rect ribbon = Bounds(trickPicture_);
    const int ribbonTop = yCalc - 13;
    // Taking off the picture's own left and top places it exactly, wherever its stored bounds
    // begin.
    if (trickPicture_ != nullptr) platform::DrawPictureAt(trickPicture_, ribbon.Offset(xr + 3 - ribbon.left, ribbonTop - ribbon.top));
    platform::SetTextFace(4);
    sayRight(xr, yCalc, "Berechnung: ");
    platform::SetTextFace(0);
    const int levelRight = xr + (ribbon.Width() > 0 ? ribbon.Width() : 150) - 2;
    // The first line comes below the ribbon.
    int y = yCalc;
    bool firstLine = true;
    int level = 0;
    auto line = [&](int indent, const std::string& label, int value) {
      // The first line starts below the ribbon, the following ones 14 pixels further down each.
      // The lines therefore have to be written in the order in which they should stand.
      y = firstLine ? std::max(yCalc + 15, ribbonTop + ribbon.Height() + 12) : y + 14;
      firstLine = false;
      say(xr + 6 + indent, y, label);
      sayRight(levelRight, y, NumberText(value));
    };
    const bool with = sit.withTopJack != 0;
    // The level runs through the whole calculation and is changed inside the calls below. "mit 2"
    // starts at 3; Schneider makes 4, Hand 5, and a Kontra doubles that to 10.
    level = sit.matadors + 1;
    line(0, std::string(with ? "mit " : "ohne ") + NumberText(sit.matadors) + " Spiel", level);
    const bool schneiderAnnounced = (mask & game::kMaskSchneider) != 0;
    const bool schwarzAnnounced = (mask & game::kMaskSchwarz) != 0;
    bool schneiderReached = sit.schneiderReached != 0;
    bool schwarzReached = sit.schwarzReached != 0;
    if (g.finishedByClaim() && givenUp_ == 0) {
      // A claimed game keeps the flags of the tricks played, but its value
      // counts the points the claim gave: show the lines it was valued with.
      const int mark = settings_ != nullptr && settings_->I16(Preferences::kSchneiderLimit) == 1 ? 91 : 90;
      schneiderReached = schneiderReached || sit.points[0] <= 30 || sit.points[0] >= mark;
      schwarzReached = schwarzReached || sit.tookTrick[0] == 0 || sit.tookTrick[1] == 0;
    }
    if (schneiderReached || schneiderAnnounced) {
      line(0, GameNames[13], ++level);
      // Reached and announced are levels of their own. An announcement brings in both even when
      // the reached flag is not set, so a level of 3 becomes 5. Schwarz works the same way.
      if (schneiderAnnounced) line(30, "angesagt", ++level);
    }
    if (schwarzReached || schwarzAnnounced) {
      line(0, GameNames[14], ++level);
      if (schwarzAnnounced) line(30, "angesagt", ++level);
    }
    if (hand) line(0, GameNames[12], ++level);
    if (ouvert && (!isGrand || grandOuvertBase == 24)) line(0, GameNames[15], ++level);
    if (!won && g.overbidSteps() > 0) {
      // After a lost overbid game the missing steps are added before any doubling: level 3 with 2
      // steps gives 5.
      level += g.overbidSteps();
      line(0, platform::GetIndString(kLabelList, 73), level);
    }
    // The doublings come after the added levels and build on one another: 5 becomes 10 with
    // Kontra, 20 with Re and 40 in a Bockrunde.
    if (g.kontra() != 0) line(0, "Kontra:", level *= 2);
    if (g.re() != 0) line(0, "Re:", level *= 2);
    if (bockrunde_ != 0) line(0, BockrundeText, level *= 2);
    if (!won) {
      // A lost game counts double, except that a lost Hand game starts from the simple level and
      // may be changed below.
      int lost = hand ? -level : -2 * level;
      if (hand) {
        const skat_player::SkatSeatRecord& record = sit.Seat(declarer);
        const int gameValue = g.UnpackBidValue(record.bidLimit);
        const int multiplier = record.multiplier;
        // A recorded value that does not divide gives no level of its own.
        const int perLevel = multiplier > 0 ? gameValue / multiplier : 0;
        if (booked != gameValue && perLevel != 0) {
          // The level is worked back from what was booked. A recorded game value of 48 with
          // multiplier 4 gives 12 for each level, and a booking of -96 is then shown as -8. Where
          // the booking equals the game value, the setting for lost Hand games decides.
          lost = booked / perLevel;
        } else if (settings_ != nullptr && settings_->I16(Preferences::kHandLostDouble) != 0) {
          lost = -2 * level;
        }
      }
      line(0, "verloren:", lost);
    }
    say(xr + 6, R.bottom - 42, "Punkte: " + NumberText(booked));
  }

  platform::SetTextFont(3);
  platform::SetTextSize(12);
  platform::SetTextFace(1);
  if (seriesEnded_ != 0) DrawSeriesEndNote();

  // Below the pairing's end note (its line at the top of the panel) the
  // result and the booking move down, so the three lines stay apart; the
  // booking still ends above the calculation's first line.
  const int resultY = R.top + (seriesEnded_ != 0 ? 36 : 30);
  const int bookingY = R.top + (seriesEnded_ != 0 ? 52 : 50);
  const platform::Handle sheetHandle = g.scoreSheet();
  const uint8_t* sheet = static_cast<const uint8_t*>(sheetHandle);
  // Without a row on the score sheet neither a result nor a booking is written.
  if (sheet != nullptr && game::sheet::RowCount(sheet) > 0) {
    if (!declared || (mask & game::kMaskAllPassed) != 0) {
      say(R.left + 130, resultY, platform::GetIndString(kLabelList, 58));
    } else {
      std::string result;
      const bool local = declarer == 0;
      const std::string who = local ? "Sie haben" : SeatName(declarer) + " hat";
      if (won) {
        result = who + (isNull ? " gewonnen." : isRamsch ? " ein Durchmarsch gewonnen." : " gewonnen mit ");
      } else if (isRamsch && !local) {
        // The last row of the sheet tells who lost a Ramsch: the seats with a negative value. Two
        // of them are joined with "&" and get the plural verb; if no value is negative, the
        // declarer is named as the loser.
        const game::sheet::ScoreRow row = game::sheet::ReadRow(sheet, game::sheet::RowCount(sheet) - 1);
        std::string names;
        int losers = 0;
        for (int seat = 0; seat < 3; ++seat) {
          if (row.values[size_t(seat)] >= 0) continue;
          if (losers++ > 0) names += " & ";
          names += seat == 0 ? "Sie" : SeatName(seat);
        }
        if (losers == 0) names = SeatName(declarer), losers = 1;
        result = names + (losers >= 2 ? " haben verloren." : " hat verloren.");
      } else {
        result = who + (isNull || isRamsch ? " verloren." : " verloren mit ");
      }
      if (!isNull && !isRamsch) {
        // The situation keeps the card points by side (0 the declarer, 1 the
        // defenders). A table whose game was booked elsewhere (the
        // competition's) has not counted the skat of a Hand game yet: what
        // the defenders did not take is the declarer's.
        int declarerPoints = sit.points[0];
        if (givenUp_ != 0) {
          // The declarer gave up (or lost by a wrong card): the cards not
          // played are not its points; only a Hand game's skat is.
          if (hand && sit.points[0] + sit.points[1] < 120) declarerPoints += SkatCardPoints(skat1) + SkatCardPoints(skat2);
        } else if (sit.points[0] + sit.points[1] < 120) {
          // With 60 points noted for the declarer and 50 for the defenders, the missing 10 are the
          // skat's, and 120 - 50 = 70 is shown.
          declarerPoints = 120 - sit.points[1];
        }
        result += NumberText(declarerPoints) + " Augen.";
      }
      say(R.left + 110, resultY, result);
    }
    say(R.left + 110, bookingY, "Es werden folgende Punkte gebucht: " + NumberText(booked));
  }
  // Leaves the port with font 0 at size 12 in plain face; the bold face of the result lines would
  // otherwise carry over to later texts.
  platform::SetTextFont(0);
  platform::SetTextSize(12);
  platform::SetTextFace(0);
}

}  // namespace ui
