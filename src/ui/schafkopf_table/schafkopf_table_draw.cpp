// What the Schafkopf table shows besides the rounds and the tricks: the
// names of the game kinds (string list 1700), the suit names, the result
// panel with its score, players' and special-points tables, the pictures
// beside the hand and the suggestions of every phase.
#include <algorithm>
#include <cstdio>
#include <string>

#include "host/message_box.h"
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
#include "schafkopf/schafkopf_game.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"

namespace ui {

using platform::Preferences;
using schafkopf::SchafkopfGame;

namespace {

constexpr int16_t kTableList = 1501;
constexpr int16_t kFourPlayerList = 1600;

// A null picture leaves the default rectangle; the result tables test for an empty one and then
// use a fixed size.
host::Rect Bounds(const platform::Picture* picture) {
  host::Rect r;
  if (picture != nullptr) platform::GetPictureRect(picture, &r);
  return r;
}

// Takes the pointer by reference so that the member becomes null: a second release does nothing,
// and the next load fetches the picture again.
void Release(platform::Picture*& picture) {
  if (picture != nullptr) platform::ReleaseResource(picture, 2);
  picture = nullptr;
}

std::string FourPlayerText(int item) { return platform::GetIndString(kFourPlayerList, int16_t(item)); }

bool GermanSuits() { return media::GermanSuitsFlag != 0; }

}  // namespace

std::string SchafkopfText(int item) { return platform::GetIndString(kSchafkopfList, int16_t(item)); }

// ---- pictures ---------------------------------------------------------------------

void SchafkopfTableView::LoadPanelPictures() {
  // Only null members are loaded, so redrawing the result panel does not fetch the pictures again,
  // while a failed load is tried anew.
  if (specialPointsPicture_ == nullptr) specialPointsPicture_ = platform::GetPicture(3204);
  if (playersPicture_ == nullptr) playersPicture_ = platform::GetPicture(3205);
  if (scorePicture_ == nullptr) scorePicture_ = platform::GetPicture(3206);
}

void SchafkopfTableView::ReleasePanelPictures() {
  Release(specialPointsPicture_);
  Release(playersPicture_);
  Release(scorePicture_);
}

void SchafkopfTableView::DrawHandPictures() {
  // Cleared before any early return, so afterwards a rectangle is set only for a picture this call
  // has drawn.
  cupRect_ = padRect_ = host::Rect{};
  // At the reception and in the cemetery the panel covers the table.
  if (window_ == 0 || phase_ == kPhaseGameOver || phase_ == kPhaseReception || phase_ == kPhaseCemetery ||
      handSize_ <= 0)
    return;
  if (settings_ != nullptr && settings_->I16(Preferences::kTinyCards) != 0) return;
  // The cup stands in the free room left of the hand, the score pad in the
  // free room right of it; a room too small for a picture leaves it out.
  host::Rect content;
  GetContentRect(content);
  host::Rect hand;
  HandArea(hand);
  if (subclassPicture1_ == nullptr) subclassPicture1_ = platform::GetPicture(3210);
  if (subclassPicture1_ != nullptr) {
    const host::Rect b = Bounds(subclassPicture1_);
    // The gap must exceed the picture's width by 8 pixels. With a gap of 100 and a width of 60, 68
    // is enough and the cup is centred with 20 on each side. Subtracting b.left and b.top cancels
    // the picture's own origin.
    if (hand.left - content.left >= b.Width() + 8) {
      cupRect_ = b.Offset(content.left + (hand.left - content.left - b.Width()) / 2 - b.left, hand.top + 10 - b.top);
      platform::DrawPictureAt(subclassPicture1_, cupRect_);
    }
  }
  const int state = schafGame_ != nullptr ? schafGame_->stateWord : 0;
  const bool choiceOpen = RoomSize() == kRoomLarge && phase_ == kPhaseDeclaring &&
                          (state == schafkopf::kBidNameGame || state == schafkopf::kBidAskLocalGame ||
                           state == schafkopf::kBidAskLocalGameAlone);
  // In the large size the pad is left out while the game choice is open; in the other sizes it may
  // still find room beside the choice panel below.
  if (choiceOpen) return;
  if (subclassPicture2_ == nullptr) subclassPicture2_ = platform::GetPicture(3211);
  if (subclassPicture2_ != nullptr) {
    const host::Rect b = Bounds(subclassPicture2_);
    // The panel of the current question or of the game choice.
    host::Rect panel;
    const bool choicePanel = phase_ == kPhaseDeclaring && (state == schafkopf::kBidNameGame ||
                                                           state == schafkopf::kBidAskLocalGame ||
                                                           state == schafkopf::kBidAskLocalGameAlone);
    if (choicePanel) ChoicePanelRect(panel);
    else QuestionPanelRect(panel);
    const bool panelShown = phase_ == kPhaseBidding || phase_ == kPhaseDeclaring;
    // The free room ends at the panel only if the panel starts right of the hand. With hand.right
    // 400, panel.left 500 and a pad 80 wide, the 100 pixels satisfy the needed 88 and the pad runs
    // from 410 to 490.
    const int right = panelShown && panel.left > hand.right ? panel.left : content.right;
    if (right - hand.right >= b.Width() + 8) {
      const host::Rect at =
          b.Offset(hand.right + (right - hand.right - b.Width()) / 2 - b.left, hand.top + 10 - b.top);
      // Needed for a panel that starts at or left of the hand's right edge: the room was then
      // measured to the window's edge, and the pad could land on the panel. padRect_ stays empty
      // in that case.
      if (!(panelShown && at.Intersects(panel))) {
        padRect_ = at;
        platform::DrawPictureAt(subclassPicture2_, at);
      }
    }
  }
}

// ---- game names -------------------------------------------------------------------

std::string SchafkopfTableView::SuitName(int suit) const {
  // A suit outside 0 to 3 gives an empty text, so callers can join the result without a check of
  // their own.
  if (suit < 0 || suit > 3) return {};
  if (GermanSuits()) return platform::GetIndString(kTableList, int16_t(161 + suit));
  return FourPlayerText(8 + suit);
}

// Returns an item number for SchafkopfText, or 0 when there is no name. suitFlag tells the caller
// that the name may need the trump suit joined to it; GameKindText sorts out the exceptions.
int SchafkopfTableView::GameKindTextIndex(uint32_t kind, bool& suitFlag) {
  using namespace schafkopf;
  suitFlag = true;
  const int allPassed = schafGame_ != nullptr ? schafGame_->Rules().AllPassedRule() : 0;
  // The flag is tested before the kind bits, so a passed-out deal never reaches the switch. Under
  // rules other than 2 and 3 it has no name.
  if (kind & kAllPassedFlag) return allPassed == 2 ? 94 : allPassed == 3 ? 95 : 0;
  if ((kind & kKindMask) == kPartnerCardGame) return 100;
  suitFlag = false;
  // The names lie in blocks of 14: German suits skip two blocks and a Tout one more. A Farbsolo
  // Tout with German suits is 28 + 14 + 10 = 52.
  int base = GermanSuits() ? 28 : 0;
  if (kind & kToutFlag) base += 14;
  const uint32_t k = kind & kKindMask;
  // Tested as a bit ahead of the switch, which compares whole values and would miss it in
  // combination with other kind bits.
  if (k & kSie) return base + 21;
  switch (k) {
    case 0: return 6;
    case kRufspiel:
      // Item 96 ignores the base, so this name is the same for both suit styles and for a Tout.
      // GameKindText recognises it by that number and adds no called suit.
      return schafGame_ != nullptr && schafGame_->Rules().RuleSet() == 1 ? 96 : base + 8;
    case kReinesFarbsolo: suitFlag = true; return base + 9;
    case kFarbsolo: suitFlag = true; return base + 10;
    case kFarbWenz: suitFlag = true; return base + 13;
    case kFarbGeier: suitFlag = true; return base + 14;
    case kWenz: return base + 11;
    case kGeier: return base + 12;
    case kBetteln: return base + 15;
    case kWenzKoenig: return base + 16;
    case kGeierWenz: return base + 17;
    case kWenzGeier: return base + 18;
    case kKoenigSolo: return base + 19;
    case kGeierWenzKoenig: return base + 20;
    default:
      // An unknown combination of bits is made audible and yields 0, which GameKindText turns into
      // an empty name.
      platform::Beep(5);
      return 0;
  }
}

std::string SchafkopfTableView::GameKindText(uint32_t kind, int suit, int calledSuit) {
  bool suitFlag = false;
  const int index = GameKindTextIndex(kind, suitFlag);
  if (index == 0) return {};
  const std::string name = SchafkopfText(index);
  const uint32_t k = kind & schafkopf::kKindMask;
  if (suitFlag) {
    // Both report suitFlag as true, yet their names are complete without a suit.
    if ((kind & schafkopf::kAllPassedFlag) || k == schafkopf::kPartnerCardGame) return name;
    // "reines " + suit + "-Solo" ("-Tout"); the other suit games put the
    // suit in front of their name ("Herz" "-Solo", "Grün" "-Wenz-Solo").
    if (k == schafkopf::kReinesFarbsolo) return name + SuitName(suit) + SchafkopfText(index + 1);
    return SuitName(suit) + name;
  }
  // Only a Rufspiel with a called suit of 0 to 3 gets an addition. With German suits the suit name
  // follows after a blank; otherwise one of the items 87 to 90 is appended as it stands.
  if (k == schafkopf::kRufspiel && index != 96 && calledSuit >= 0 && calledSuit < 4)
    return GermanSuits() ? name + " " + SuitName(calledSuit) : name + SchafkopfText(87 + calledSuit);
  return name;
}

// ---- the result panel -------------------------------------------------------------

void SchafkopfTableView::DrawResultPanel(host::Rect& rect) {
  // The base panel is drawn first because everything below is written on top of it. resultLines_
  // is then emptied and collects the texts of this drawing in order.
  FourPlayerTableView::DrawResultPanel(rect);
  resultLines_.clear();
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || g->Brain() == nullptr || window_ == 0) return;
  LoadPanelPictures();
  schafkopf::SchafkopfBrain& b = *g->Brain();
  const doppelkopf::GameScoreRecord& r = g->record;
  // Draws a text at the pen position and records it. Empty texts are neither drawn nor recorded,
  // so optional parts need no test by the caller.
  auto put = [&](int x, int y, const std::string& text) {
    if (text.empty()) return;
    platform::PenMoveTo(int16_t(x), int16_t(y));
    platform::DrawStringAtPen(text.c_str());
    resultLines_.push_back(text);
  };
  // The width is measured in the current font, so font and size must be set before the call.
  auto putRight = [&](int right, int y, const std::string& text) { put(right - platform::StringWidth(text), y, text); };
  auto seatValid = [](int s) { return s >= 0 && s < 4; };

  platform::SetTextFont(0);
  platform::SetTextSize(12);
  const uint32_t kind = b.Game().kind;
  const uint32_t k = kind & schafkopf::kKindMask;
  const int ruleSet = g->Rules().RuleSet();
  const int allPassedRule = g->Rules().AllPassedRule();
  const bool allPassed = (kind & schafkopf::kAllPassedFlag) != 0;
  // Nobody played when the record has no lines, or when all passed under a rule that does not play
  // such a deal on (only 2 and 3 do).
  const bool nobody = r.lineCount == 0 || (allPassed && allPassedRule != 2 && allPassedRule != 3);
  std::string head;
  std::string points;
  if (nobody) {
    head = "Niemand wollte spielen. Es wird neu ausgeteilt.";
  } else if (allPassed) {
    bool durchmarsch = false;
    for (int i = 0; i < std::min<int>(r.lineCount, doppelkopf::kMaxScoreLines); ++i)
      durchmarsch = durchmarsch || r.lines[i][0] == schafkopf::kLineDurchmarsch;
    // Item 63 is the wording for a winner and 62 for a loser, as in the solo branch below. Under
    // rule 2 the seat in winners[0] is therefore named as the loser, unless a Durchmarsch line
    // turns it into a winner.
    head = FourPlayerText(allPassedRule == 2 && !durchmarsch ? 62 : 63) + SeatName(r.winners[0]) + FourPlayerText(64) +
           (durchmarsch ? SchafkopfText(79) : GameKindText(kind, b.Game().trumpSuit)) + ".";
  } else if (b.IsSoloGame() && k != schafkopf::kPartnerCardGame) {
    // The first seat of the party table is preferred; the brain's soloist stands in when that
    // entry is no valid seat.
    int soloist = b.partyTable[0];
    if (!seatValid(soloist)) soloist = b.soloist;
    const bool won = seatValid(soloist) && r.winners[0] == soloist;
    const int own = seatValid(soloist) ? b.pointsTaken[soloist] : 0;
    head = FourPlayerText(won ? 63 : 62) + SeatName(soloist) + FourPlayerText(64) +
           GameKindText(kind, b.Game().trumpSuit) + ".";
    // Shows the points of the winning side out of the 120 in the deck: a soloist who loses with 45
    // gives 75. Betteln shows no points.
    if (k != schafkopf::kBetteln) points = FourPlayerText(98) + NumberText(won ? own : 120 - own);
  } else {
    // An invalid second winner is skipped, so a side of one seat is summed correctly.
    int sum = 0;
    for (int i = 0; i < 2; ++i)
      if (seatValid(r.winners[i])) sum += b.pointsTaken[r.winners[i]];
    // Under rule set 0 an even split of 60 to 60 is a draw; the other rule sets go on to name the
    // winners from the record.
    if (ruleSet == 0 && sum == 60) {
      head = "Niemand hat gewonnen. Jede Partei hatte 60 Augen.";
    } else {
      head = FourPlayerText(65) + SeatName(r.winners[0]);
      if (seatValid(r.winners[1])) head += FourPlayerText(66) + SeatName(r.winners[1]);
      head += ".";
      points = FourPlayerText(98) + NumberText(sum);
    }
  }
  put(rect.left + 120, rect.top + 42, head);
  put(rect.left + 120, rect.top + 62, points);
  // The tables are left out. The font is still 0 at size 12, the same state the end of the method
  // restores.
  if (nobody) return;

  platform::SetTextFont(3);
  platform::SetTextSize(10);
  // The score table: every line of the game with its value, then the sum.
  const host::Rect tb = Bounds(scorePicture_).IsEmpty() ? host::Rect{0, 0, 252, 185} : Bounds(scorePicture_);
  // Anchored to the panel's lower right corner, 11 pixels in and 35 up. With the fallback size and
  // a panel ending at 640, 480 the table starts at 377, 260.
  const host::Rect t = tb.Offset(rect.right - 11 - tb.Width() - tb.left, rect.bottom - 35 - tb.Height() - tb.top);
  if (scorePicture_ != nullptr) platform::DrawPictureAt(scorePicture_, t);
  put(t.left + 7, t.top + 14, FourPlayerText(79));
  put(t.right - 35, t.top + 14, FourPlayerText(80));
  const int lines = std::min<int>(r.lineCount, doppelkopf::kMaxScoreLines);
  // Eleven lines fit: the last baseline is 13 * 11 + 15 = 158 below the table's top. A twelfth
  // would fall on 171 and run into the sum at 172.
  for (int i = 0; i < lines && i < 11; ++i) {
    const int y = t.top + 13 * (i + 1) + 15;
    const int lineKind = r.lines[i][0] & 0xff;
    const int value = r.lines[i][1];
    // A Bock line shows the factor instead of its stored value; a Stock line shows its value in
    // brackets, set further left than the others.
    if (lineKind == schafkopf::kLineBock) {
      put(t.left + 7, y, FourPlayerText(123));
      putRight(t.left + 233, y, "2 *");
    } else if (lineKind == schafkopf::kLineStock) {
      put(t.left + 7, y, SchafkopfText(69 + lineKind));
      putRight(t.left + 220, y, std::string("(").append(NumberText(value)) + ")");
    } else {
      put(t.left + 7, y, SchafkopfText(69 + lineKind));
      putRight(t.left + 233, y, NumberText(value));
    }
  }
  const std::string currency(g->Rules().CurrencyName());
  put(t.left + 7, t.top + 172, FourPlayerText(250));
  if (!currency.empty()) put(t.left + 100, t.top + 172, currency + ":");
  // The total comes from the record, not from adding the lines shown, so it does not depend on how
  // many of them fit.
  putRight(t.left + 233, t.top + 172, NumberText(r.total));

  // The players' table: names, card points, the declarer's star and each
  // seat's doubling, named by the side it belongs to.
  const host::Rect pb = Bounds(playersPicture_).IsEmpty() ? host::Rect{0, 0, 340, 78} : Bounds(playersPicture_);
  // Shares its upper edge with the score table, so the two stand side by side.
  const host::Rect p = pb.Offset(rect.left + 11 - pb.left, t.top - pb.top);
  if (playersPicture_ != nullptr) platform::DrawPictureAt(playersPicture_, p);
  put(p.left + 7, p.top + 14, FourPlayerText(70));
  put(p.left + (platform::EnglishBuild != 0 ? 149 : 162), p.top + 14, FourPlayerText(71));
  put(p.right - 90, p.top + 14, FourPlayerText(72));
  // Only a Rufspiel can mark its declarer: under rule set 2 in every case, under rule set 1 only
  // with a called suit, under rule set 0 not at all.
  const bool starDeclarer =
      k == schafkopf::kRufspiel && (ruleSet == 2 || (ruleSet == 1 && b.called.suit >= 0 && b.called.suit < 4));
  for (int s = 0; s < 4; ++s) {
    const int y = p.top + 13 * (s + 1) + 15;
    std::string name = SeatName(s);
    if (starDeclarer && s == b.partyTable[0]) name += " *";
    put(p.left + 7, y, name);
    put(p.left + 171, y, NumberText(b.pointsTaken[s]));
    const int count = std::min<int>(b.announcementCount, 12);
    for (int i = 0; i < count; ++i) {
      if (b.announcements[i].words[1] != s) continue;
      // The first announcement of a seat settles its text, and the break ignores later ones. A
      // seat whose party flag is set gets item 52 even if the announcement itself was not kRe.
      const bool re = b.announcements[i].words[0] == schafkopf::kRe || b.seats[s].partyFlag != 0;
      put(p.right - 90, y, FourPlayerText(re ? 52 : 51));
      break;
    }
  }

  // The special points: who caught the trump As (not in a solo).
  if (!b.IsSoloGame() && g->SpecialPointsScored()) {
    const host::Rect sb =
        Bounds(specialPointsPicture_).IsEmpty() ? host::Rect{0, 0, 340, 36} : Bounds(specialPointsPicture_);
    // Ends 35 pixels above the panel's lower edge, level with the bottom of the score table.
    const host::Rect sp = sb.Offset(rect.left + 11 - sb.left, rect.bottom - 35 - sb.Height() - sb.top);
    if (specialPointsPicture_ != nullptr) platform::DrawPictureAt(specialPointsPicture_, sp);
    put(sp.left + 7, sp.top + 14, FourPlayerText(97));
    put(sp.right - 137, sp.top + 14, FourPlayerText(73));
    put(sp.left + 7, sp.top + 28, SchafkopfText(86));
    std::string names;
    for (int s = 0; s < 4; ++s) {
      // Collapses several matching entries into one flag, so a seat's name appears once however
      // often it scored.
      bool has = false;
      for (int i = 0; i < std::min<int>(b.specialCount, 14); ++i)
        has = has || (b.specialEntries[i][0] == s && b.specialEntries[i][1] == 1);
      if (has) names += (names.empty() ? "" : ", ") + SeatName(s);
    }
    put(sp.right - 149, sp.top + 28, names);
  }
  // Puts back the font and size set at the start, for whatever is drawn next.
  platform::SetTextFont(0);
  platform::SetTextSize(12);
}

// ---- the status bar before play ---------------------------------------------------

void SchafkopfTableView::DrawBockRounds() {
  if (schafGame_ == nullptr || schafGame_->bockGames <= 0 || window_ == 0) return;
  const host::Rect status = StatusRect();
  if (status.IsEmpty()) return;
  SetLabelFont();
  const int size = RoomSize();
  // The distance from the bar's lower edge shrinks with the table: 8 pixels in the large size, 6
  // in the medium and 4 in the small.
  const int m = size == kRoomMedium ? 6 : size == kRoomSmall ? 4 : 8;
  DrawTextAt(status.left + 7, status.bottom - m, FourPlayerText(123));
  platform::SetTextFont(0);
  platform::SetTextSize(12);
}

// ---- the player panel -------------------------------------------------------------

void SchafkopfTableView::DrawPlayerInfo() {
  // Comes before the checks, so the marker is handled even when no game exists or no panel can be
  // drawn.
  DrawHandMarker();
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || g->Brain() == nullptr || window_ == 0) return;
  const int p = markerSeat();
  if (markerShown_ == 0 || p < 0 || p > 3) return;
  host::Rect rect;
  // The panels of seats 0 to 3 are the table elements 4 to 7.
  GetElementRect(4 + p, rect);
  if (rect.IsEmpty()) return;
  schafkopf::SchafkopfBrain& b = *g->Brain();
  playerInfoLines_.clear();
  platform::SetTextFont(3);
  platform::SetTextSize(10);
  // The strong rooms keep the points and trumps to themselves.
  const bool hidden = GetRoom() >= 4 && GetRoom() <= 8;
  // Replaces only the number, so a panel in rooms 4 to 8 keeps the same lines as elsewhere. Solos
  // played and the running total stay visible.
  const std::string placeholder = "---";
  std::vector<std::pair<std::string, int>> lines;
  // Collects the lines for DrawPlayerPanel at the end and keeps a copy of each text in
  // playerInfoLines_.
  auto line = [&](const std::string& text, int step) {
    lines.emplace_back(text, step);
    playerInfoLines_.push_back(text);
  };
  line(SeatName(p), 15);
  line(FourPlayerText(99) + NumberText(g->solosPlayed[p]), 15);
  line(FourPlayerText(185) + (hidden ? placeholder : NumberText(b.pointsTaken[p])), 15);
  if (p != b.soloist) {
    // Slots that PartnersOf leaves at -1 are skipped below, as is the seat itself, so the sum
    // holds the partners' points alone.
    int16_t partners[4] = {-1, -1, -1, -1};
    b.PartnersOf(partners, p);
    int sum = 0;
    for (int16_t s : partners)
      if (s >= 0 && s < 4 && s != p) sum += b.pointsTaken[s];
    line(FourPlayerText(188) + (hidden ? placeholder : NumberText(sum)), 15);
  }
  line(FourPlayerText(186) + NumberText(g->Total(p)), 15);
  if (phase_ == kPhasePlaying && b.IsSoloGame() && p == b.soloist)
    line(platform::EnglishBuild != 0 ? "Sol" : "*S*", 15);
  if (phase_ == kPhasePlaying) {
    const brain::GameChoice game = b.Game();
    // Suit 4 asks for the trumps, beyond the plain suits 0 to 3. A game without trumps gives 0 and
    // gets no line; with 5 of 14 trumps played the text reads 5/14.
    const int trumps = b.SuitSizeInDeck(4, game.trumpSuit, game.kind);
    if (trumps > 0) {
      char text[40];
      std::snprintf(text, sizeof text, "  %d/%d", b.PlayedTrumpCount(), trumps);
      line(FourPlayerText(189) + (hidden ? placeholder : std::string(text)), 20);
    }
  }
  // Money is shown only on seat 0's panel, and only in rooms mode.
  if (p == 0 && platform::RoomsMode != 0 && settings_ != nullptr) {
    char text[300];
    const std::string currency(g->Rules().CurrencyName());
    std::snprintf(text, sizeof text, "%8.2f %s", settings_->Capital(), currency.c_str());
    line(platform::GetIndString(1400, 158) + text, 15);
    // The stake is stored in hundredths: 50 is shown as 0.50.
    std::snprintf(text, sizeof text, "%8.2f", settings_->I32(Preferences::kStakePerPoint) / 100.0);
    line(platform::GetIndString(1400, 38) + text, 15);
  }
  // The dealer's and the next dealer's markers in the panel's corner.
  int dealer = 0;
  g->GetDealer(dealer);
  // The seat after the dealer wraps round, so with dealer 3 the next-dealer marker goes to seat 0.
  // The two remaining seats get none.
  platform::Picture* marker = p == dealer ? picture3041_ : p == (dealer + 1) % 4 ? picture3040_ : nullptr;
  DrawPlayerPanel(rect, lines, marker);
  platform::SetTextFont(0);
  platform::SetTextSize(12);
}

// ---- suggestions ------------------------------------------------------------------

std::string SchafkopfTableView::SuggestionText() {
  // An empty result means there is nothing to suggest, and Suggest then opens no message box.
  SchafkopfGame* g = schafGame_;
  if (g == nullptr || g->Brain() == nullptr) return {};
  brain::GameChoice choice;
  schafkopf::CalledCard call;
  if (!g->SuggestGame(choice, call)) return {};
  const uint32_t k = choice.kind & schafkopf::kKindMask;
  if (phase_ == kPhaseBidding) {
    // While bidding, the answer is only whether to play: item 1 says yes, item 2 no. The game
    // itself is named in the declaring phase, by the last line of this method.
    if (k == 0) return SchafkopfText(2);
    if (k != schafkopf::kRufspiel) return SchafkopfText(1);
    // A Rufspiel is worth saying only when no seat before the person has
    // already said "Ich spiele".
    const int leader = g->SeatAfterDealer();
    for (int i = 0; i < 4; ++i) {
      // Walks the seats in bidding order up to the person. With dealer 2 and the person on seat 0,
      // only seat 3 is asked; had it wanted to play, the suggestion would be to pass.
      const int seat = (leader + i) % 4;
      if (!g->IsComputer(seat)) return SchafkopfText(1);
      if (g->BidAnswer(seat) == schafkopf::kAnswerWantsToPlay) return SchafkopfText(2);
    }
    // Reached only when all four seats are computers and none of them wants to play.
    return SchafkopfText(1);
  }
  // Passing -1 for every game but a Rufspiel keeps a leftover called suit out of the name.
  return GameKindText(choice.kind, choice.trumpSuit, k == schafkopf::kRufspiel ? call.suit : -1);
}

void SchafkopfTableView::Suggest() {
  SchafkopfGame* g = schafGame_;
  // Nothing while a wait runs, as at the Doppelkopf table: the computers
  // are playing on (the person's card may already lie in the trick, and
  // then there is no card to suggest, which is no internal fault).
  if (Waiting() || g == nullptr || g->Brain() == nullptr || g->IsServerMode()) return;
  TableView::Suggest();
  if (phase_ == kPhaseBidding || phase_ == kPhaseDeclaring) {
    const std::string text = SuggestionText();
    if (text.empty()) return;
    // Stored before the message box opens, so the text is already available while the box waits
    // for its answer.
    lastSuggestion_ = text;
    host::MessageBox(window_, platform::GetIndString(kTableList, 34) + ": " + text, "Vorschlag", host::Buttons::Ok,
                     host::Icon::Information);
    return;
  }
  if (phase_ != kPhasePlaying) return;
  // Before the seats ahead of the person have played (a trick not yet
  // begun) no card is the person's to play: a beep, no suggestion.
  if (!g->LocalSeatToPlay()) {
    platform::Beep();
    return;
  }
  // Card 0 means that no card was found. As the person is known to be on turn here, this is
  // reported as an error and not just with a beep.
  const int card = g->SuggestCard();
  if (card == 0) {
    platform::Beep(1);
    platform::StopAlert(192, 4, "Vorschlag-Karten Err");
    return;
  }
  SetSelection(int16_t(card));
  uint8_t hand[12] = {};
  LocalHand(hand);
  // hand and cardRects_ share one index, which is how the card finds its place on the table. The
  // search stops at the first match, so only one card is redrawn as selected.
  for (int i = 0; i < handSize_; ++i)
    if (hand[i] == card) {
      selectedRect_ = cardRects_[size_t(i)];
      DrawCardItem(card, selectedRect_);
      break;
    }
}

}  // namespace ui
