/*
 * Fills the windows around a four-player table for Doppelkopf and Schafkopf: last trick, open
 * hand, played cards, score sheet, statistics, card hints and match-day table. The views hold a
 * general game pointer and cast it to the game class they need when they are asked, so a game of
 * another type leaves them blank or at a default. Cards come from the brain in rank order and pass
 * through Natural() where the card pictures of the inherited views need them. The score sheets
 * read packed rows through the offsets in score_list, and both statistics views share one routine
 * that finds the Schafkopf counters a fixed distance further on. Ratings are cached behind
 * recompute_, which also decides whether a statistics view refreshes its items.
 */
#include "ui/info_windows/four_player_windows.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "brain/brain_types.h"
#include "brain/card.h"
#include "doppelkopf/doppelkopf_game.h"
#include "schafkopf/schafkopf_game.h"
#include "host/draw.h"
#include "host/text.h"
#include "host/dialog.h"
#include "host/window.h"
#include "league/game_server.h"
#include "league/records.h"
#include "media/picture_set.h"
#include "platform/core/alerts.h"
#include "platform/core/byte_record.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/string_list.h"
#include "platform/core/text_utils.h"
#include "platform/ports.h"
#include "ui/info_windows/info_window_support.h"

namespace ui {

using platform::DoppelkopfRules;
using platform::Preferences;
namespace sl = doppelkopf::score_list;

namespace {

// Text face bits, combined with OR: a bold and italic number is 1 | 2 = 3, and kPlain adds
// nothing.
constexpr int16_t kPlain = 0;
constexpr int16_t kBold = 1;
constexpr int16_t kItalic = 2;

// The English build keeps the French names and letters even when the German picture flag is set.
bool GermanSuits() { return media::GermanSuitsFlag != 0 && platform::EnglishBuild == 0; }

// The literals here are UTF-8 while the windows take code page 1252, so names with umlauts such as
// "Grün" or "König" have to pass through this before they are joined with other text.
std::string Cp(const char* utf8) { return host::Utf8ToCp1252(utf8); }

// Suits run 0..3 in the order of the tables, which is also the order (card - 1) / 8 yields.
// Another number gives an empty string, so a game without a trump suit can be passed in.
std::string SuitName(int suit, bool german) {
  static const char* const kFrench[4] = {"Karo", "Herz", "Pik", "Kreuz"};
  static const char* const kGerman[4] = {"Schellen", "Rot", "Grün", "Eicheln"};
  if (suit < 0 || suit > 3) return {};
  return Cp(german ? kGerman[suit] : kFrench[suit]);
}

// The natural-order code of a four-player card (rank order), 0 for none.
int Natural(int card) { return card > 0 && card <= 32 ? brain::ToNaturalOrder(static_cast<brain::Card>(card)) : 0; }

}  // namespace

// --- Game names -----------------------------------------------------------------

std::string DoppelkopfGameName(uint32_t kind, int trumpSuit, bool german) {
  // These two are compared as whole values, before the mask below; combined with other bits they
  // do not match here.
  if (kind == doppelkopf::kPovertyFlag || kind == doppelkopf::kThrowInFlag) return "Kein Spiel";
  struct Name {
    uint32_t kind;
    const char* french;
    const char* german;
    bool withSuit;
  };
  static const Name kNames[] = {
      {1, "Normalspiel", "Normalspiel", false},
      {4, "-Solo", "-Solo", true},
      {8, "Buben-Solo", "Unter-Solo", false},
      {16, "Damen-Solo", "Ober-Solo", false},
      {32, "-Buben-Solo", "-Unter-Solo", true},
      {64, "-Damen-Solo", "-Ober-Solo", true},
      {128, "Fleischloser", "Fleischloser", false},
      {256, "Bube-König-Solo", "Unter-König-Solo", false},
      {512, "Dame-Buben-Solo", "Ober-Unter-Solo", false},
      {1024, "Bube-Damen-Solo", "Unter-Ober-Solo", false},
      {2048, "König-Solo", "König-Solo", false},
      {4096, "Dame-Bube-König-Solo", "Ober-Unter-König-Solo", false},
      {8192, "Hochzeit", "Hochzeit", false},
  };
  // The mask keeps bits 0 to 13 and bit 17 and drops the others. For example 0x4008 becomes 8 and
  // is named "Buben-Solo" with French cards.
  uint32_t k = kind & 0x23fff;
  // A kind without a game bit counts as the normal game.
  if (k == 0) k = 1;
  // Kind 2 puts the suit between two pieces of text, which the table's withSuit form (suit first,
  // then text) can't express.
  if (k == 2) return Cp("reines ") + SuitName(trumpSuit, german) + Cp("-Solo");
  for (const Name& n : kNames) {
    // The match is on the whole masked value, not on single bits, so two game bits set together
    // find no row and end in the empty string below.
    if (n.kind != k) continue;
    const std::string text = Cp(german ? n.german : n.french);
    return n.withSuit ? SuitName(trumpSuit, german) + text : text;
  }
  return {};
}

// --- Last trick ------------------------------------------------------------------

doppelkopf::FourPlayerGame* FourPlayerLastTrickView::four() const {
  return dynamic_cast<doppelkopf::FourPlayerGame*>(game_);
}

// The result is indexed by seat, not by order of play. The array is cleared first, so without a
// four-player game the caller sees four empty places rather than old contents.
void FourPlayerLastTrickView::GetTrickCards(std::array<int16_t, 4>& cards) {
  cards.fill(0);
  doppelkopf::FourPlayerGame* g = four();
  if (g == nullptr) return;
  int trick[4] = {};
  g->GetLastTrick(trick);
  for (int s = 0; s < 4; ++s) cards[size_t(s)] = int16_t(Natural(trick[s]));
}

// An all-zero trick is how the game reports that none has been closed yet. lastTrickLeader is
// handed out only after that test, so callers can take -1 as "nothing to show".
int FourPlayerLastTrickView::TrickLeader() {
  doppelkopf::FourPlayerGame* g = four();
  if (g == nullptr) return -1;
  int trick[4] = {};
  g->GetLastTrick(trick);
  if (trick[0] == 0 && trick[1] == 0 && trick[2] == 0 && trick[3] == 0) return -1;
  return g->lastTrickLeader;
}

// Leans on TrickLeader() for the test that a trick exists, so leader and winner are either both
// reported from the game or both -1.
int FourPlayerLastTrickView::TrickWinner() {
  return TrickLeader() >= 0 && four() != nullptr ? four()->lastTrickWinner : -1;
}

// The four-player games play from the leader to the seat after it, so the
// seat after the leader played second and the seat before it last.
const char* FourPlayerLastTrickView::FourSeatPlayOrderMark(int seat, int leader) {
  // Wraps round the table modulo 4. With leader 3, seat 0 is (3 + 1) % 4 and played second, seat 2
  // is (3 + 3) % 4 and played last, and seat 1 is left as third. The leader must be 0..3, since -1
  // would still produce marks.
  if (seat == leader) return "1.";
  if (seat == (leader + 1) % 4) return "2.";
  if (seat == (leader + 3) % 4) return "4.";
  return "3.";
}

void FourPlayerLastTrickView::DrawPlayOrder(int seat, int leader) {
  platform::DrawStringAtPen(FourSeatPlayOrderMark(seat, leader));
}

// --- Open cards --------------------------------------------------------------------

doppelkopf::FourPlayerGame* FourPlayerOpenCardsView::four() const {
  return dynamic_cast<doppelkopf::FourPlayerGame*>(game_);
}

void FourPlayerOpenCardsView::InitFour(game::CardGame* game, int seat, platform::Preferences* settings,
                                       host::WindowId window) {
  // The attach comes before four() is asked for the hand size, because four() casts game_.
  Attach(game, settings, window, nullptr);
  seat_ = int16_t(seat);
  // Twelve places in Doppelkopf, eight in Schafkopf.
  doppelkopf::FourPlayerGame* g = four();
  // A hand size outside 1..12 falls back to 12, the length of the buffers that Hand() and Draw()
  // use. Raising the limit means enlarging those too.
  cardCount_ = g != nullptr && g->cardsPerHand > 0 && g->cardsPerHand <= 12 ? g->cardsPerHand : 12;
}

// Fills all twelve places whatever the hand size; places without a card stay 0. The caller's
// buffer is cleared before the checks, so an unsuitable game or seat gives an empty hand.
void FourPlayerOpenCardsView::Hand(uint8_t out[12]) {
  std::memset(out, 0, 12);
  doppelkopf::FourPlayerGame* g = four();
  if (g == nullptr || seat_ < 0 || seat_ > 3) return;
  uint8_t hand[12] = {};
  g->GetHand(hand, seat_);
  // The undealt marker is turned into 0 before the conversion, so it shows as an empty place like
  // a card already played.
  for (int i = 0; i < 12; ++i) out[i] = uint8_t(Natural(hand[i] == doppelkopf::kUndealt ? 0 : hand[i]));
}

// The hand is fetched again at each paint, so nothing needs to be told when a card is played. The
// count is clamped to 12 because the local buffer ends there, even if cardCount_ was changed after
// InitFour().
void FourPlayerOpenCardsView::Draw(const host::Rect&) {
  if (four() == nullptr || settings_ == nullptr || seat_ < 0 || seat_ > 3) return;
  uint8_t hand[12] = {};
  Hand(hand);
  DrawHandCards(hand, cardCount_ > 12 ? 12 : cardCount_);
}

// --- All played cards ------------------------------------------------------------------

doppelkopf::DoppelkopfGame* DoppelkopfPlayedCardsView::doko() const {
  return dynamic_cast<doppelkopf::DoppelkopfGame*>(game_);
}

// Headings follow the rank order from the 9 upwards, so k - 1 must match the column that
// CopyPosition() computes. For k = 2 the text is " J" in the English build, " U" with German suits
// and " B" otherwise.
std::string DoppelkopfPlayedCardsView::DoppelkopfColumnHeading(int k) {
  if (k < 1 || k > 6) return {};
  const bool english = platform::EnglishBuild != 0;
  const bool german = GermanSuits();
  const char* jack = english ? " J" : german ? " U" : " B";
  const char* queen = english ? " Q" : german ? " O" : " D";
  const char* ace = english ? "Ace" : "As";
  const char* const headings[6] = {" 9", jack, queen, " K", "10", ace};
  return headings[k - 1];
}

void DoppelkopfPlayedCardsView::DrawColumnHeadings(const host::Rect& rect) {
  DrawSuitLabels(rect);
  for (int k = 1; k <= 6; ++k) info::TextAt(rect.left + ColumnX(k), rect.top + 10, DoppelkopfColumnHeading(k));
  // Each line stands at the left edge of a column, 3 pixels before the place where CopyPosition()
  // starts the first copy's number.
  for (int k = 0; k < 6; ++k)
    info::LineFromTo(rect.left + 55 + kColumn * k, rect.top, rect.left + 55 + kColumn * k, rect.bottom - 1);
}

// Gives the start of the baseline for a trick number. Card 11 has column ((11 - 1) & 7) - 2 = 0
// and suit 10 / 8 = 1, so its first copy goes to left + 58, top + 48 and its second 17 pixels
// further right.
host::Point DoppelkopfPlayedCardsView::CopyPosition(int card, int copy, const host::Rect& rect) const {
  if (card <= 0 || card > 32) return {-1, -1};
  // Rank order 7, 8, 9, Bube, Dame, König, 10, As: the columns start at 9.
  const int column = ((card - 1) & 7) - 2;
  // The 7 and 8 of a suit come out as columns -2 and -1. They have no place in this grid, and x =
  // -1 tells Draw() to skip them.
  if (column < 0) return {-1, -1};
  const int suit = (card - 1) / 8;
  return {rect.left + 58 + kColumn * column + (copy != 0 ? 17 : 0), rect.top + 28 + 20 * suit};
}

// Lists the played cards trick by trick and, within a trick, by seat 0..3. It returns 0 until the
// game is settled, so the grid stays empty before then.
int DoppelkopfPlayedCardsView::Entries(Entry out[48]) {
  doppelkopf::DoppelkopfGame* g = doko();
  if (g == nullptr || g->Brain() == nullptr || !g->gameSettled) return 0;
  const brain::FourSeatBrain& b = *g->Brain();
  int n = 0;
  // trickNumber counts from 1 and names the trick in progress. At 3, t = 0 and 1 are read from the
  // history and t = 2 from the cards on the table.
  const int current = b.trickNumber;
  for (int t = 0; t < current && t < brain::kMaxTricks && n < 48; ++t) {
    const bool closed = t + 1 < current;
    for (int s = 0; s < 4 && n < 48; ++s) {
      // The running trick is not yet read from the history, so its cards come from trickCards.
      // Seats that have not played hold 0 there and are skipped by the next line.
      const int card = closed ? b.history[t].cards[s] : b.trickCards[s];
      if (card <= 0 || card > 32) continue;
      // A winner is marked only in a closed trick; the test of closed comes first so that the
      // history is not consulted for the running one.
      out[n++] = Entry{card, t + 1, s, closed && b.history[t].winner == s};
    }
  }
  return n;
}

// The grid is erased and redrawn from the brain at each paint. Text colour and face belong to the
// shared drawing context, so both are put back at the end.
void DoppelkopfPlayedCardsView::Draw(const host::Rect& rect) {
  EraseArea(rect);
  DrawColumnHeadings(rect);
  Entry entries[48];
  const int n = Entries(entries);
  // Each seat writes in its own colour; the local player's numbers are bold
  // and the trick's winner's italic.
  static const host::Color kSeatColours[4] = {{0, 0, 0}, {0, 0, 190}, {180, 0, 0}, {0, 120, 0}};
  platform::DrawContext* dc = platform::GetCurrentDC();
  // The context can be null, in which case the numbers are still written but no colour is set or
  // restored.
  const host::Color before = dc != nullptr ? dc->textColor() : host::kBlack;
  // Indexed directly by card 1..32, a range Entries() has already enforced. When both copies fall
  // in one trick, the lower seat number comes first in the list and gets the left place.
  bool copyUsed[33] = {};
  // Cards in the order they fell: the first copy played takes the left
  // place of its column.
  for (int i = 0; i < n; ++i) {
    const Entry& e = entries[i];
    const host::Point at = CopyPosition(e.card, copyUsed[e.card] ? 1 : 0, rect);
    copyUsed[e.card] = true;
    if (at.x < 0) continue;
    if (dc != nullptr) dc->SetTextColor(kSeatColours[e.seat & 3]);
    // The seat and the won trick are independent bits: the local player's winning card is bold and
    // italic, another seat's losing card plain.
    platform::SetTextFace(int16_t((e.seat == 0 ? kBold : kPlain) | (e.tookTrick ? kItalic : kPlain)));
    info::TextAt(at.x, at.y, platform::NumberToText(e.trick));
  }
  if (dc != nullptr) dc->SetTextColor(before);
  platform::SetTextFace(kPlain);
}

// --- Score sheet ---------------------------------------------------------------------

doppelkopf::FourPlayerGame* DoppelkopfScoreSheetView::four() const {
  return dynamic_cast<doppelkopf::FourPlayerGame*>(game_);
}

// Brings the sheet up to date before it is shown. A list received from the server replaces the
// game's own; without a server or an answer the list is reset instead.
void DoppelkopfScoreSheetView::Refresh() {
  doppelkopf::FourPlayerGame* g = four();
  if (g == nullptr) return;
  platform::Handle received = league::ServerInstance != nullptr ? league::ServerInstance->RequestScoreSheet() : nullptr;
  if (received == nullptr) {
    g->ResetScoreList();
    return;
  }
  // The handle is itself the address of the data, so the bytes can be read without a further
  // dereference.
  const auto* bytes = static_cast<const uint8_t*>(received);
  // The bytes are copied into a vector first, because the handle belongs to this method and is
  // released on the next line.
  g->ReplaceScoreList(std::vector<uint8_t>(bytes, bytes + platform::GetHandleSize(received)));
  platform::DisposeHandle(received);
}

int DoppelkopfScoreSheetView::RowCount() {
  doppelkopf::FourPlayerGame* g = four();
  return g != nullptr ? g->RowCount() : 0;
}

// An index without a row gives an empty text, so callers need not check the range themselves.
std::string DoppelkopfScoreSheetView::RowGameText(int i) {
  doppelkopf::FourPlayerGame* g = four();
  const uint8_t* row = g != nullptr ? g->Row(i) : nullptr;
  if (row == nullptr) return {};
  std::string text =
      DoppelkopfGameName(platform::LoadU32(row, sl::kKind), platform::LoadI32(row, sl::kTrump), GermanSuits());
  // The Bock word adds its mark after the name: a Bock round's normal game reads "Normalspiel
  // (B)".
  if (platform::LoadI16(row, sl::kBock) != 0) text += " (B)";
  return text;
}

// The star marks a seat found in one of the row's three winner words, and the number in
// parentheses is that seat's points. A marked seat with 130 points reads "*, (130)", an unmarked
// one "(130)".
std::string DoppelkopfScoreSheetView::RowPlayerText(int i, int p) {
  doppelkopf::FourPlayerGame* g = four();
  const uint8_t* row = g != nullptr ? g->Row(i) : nullptr;
  if (row == nullptr || p < 0 || p > 3) return {};
  bool marked = false;
  for (int w = 0; w < 3; ++w) marked = marked || platform::LoadI16(row, sl::kWinners + 2 * w) == p;
  std::string text = marked ? "*, " : "";
  text.append("(").append(platform::NumberToText(platform::LoadI16(row, sl::kSeatPoints + 2 * p))).append(")");
  return text;
}

// Draws the headings, the visible rows and a footer with the totals. Column positions are in sheet
// coordinates and have the horizontal scroll shift s subtracted, while the row and footer rules
// span the visible width.
void DoppelkopfScoreSheetView::Draw(const host::Rect&) {
  doppelkopf::FourPlayerGame* g = four();
  if (g == nullptr) return;
  const host::WindowId savedPort = platform::CurrentPortWindow();
  // While printing or with redirected drawing the current port is already the target and must not
  // be switched to the window.
  if (printing_ == 0 && window_ != 0 && !platform::IsDrawingRedirected()) platform::SetCurrentPort(window_);
  const int margin = BottomMargin();
  host::Rect r;
  BeginRows(margin, r);
  const int right = r.right;
  const int bottom = r.bottom;
  const int s = Shift();
  platform::SetTextFont(3);
  platform::SetTextSize(9);
  const int n = RowCount();
  constexpr int kFirstColumn = 220;
  info::TextAt(5 - s, 13, platform::GetIndString(1501, 35));
  info::LineFromTo(32 - s, 0, 32 - s, bottom);
  info::TextAt(37 - s, 13, platform::GetIndString(1501, 34));
  for (int p = 0; p < 4; ++p) {
    // Player columns are 110 wide and start at 220, 330, 440 and 550. The rows and the footer
    // repeat this formula and have to change with it.
    const int c = kFirstColumn + 110 * p;
    const std::string name = info::PlayerNameOf(game_, p);
    info::TextAt(c + (110 - platform::StringWidth(name)) / 2 - s, 13, name);
    info::LineFromTo(c - s, 0, c - s, bottom);
  }
  info::LineFromTo(0, 18, right, 18);
  int y = 30;
  // Stops at the footer's edge, so a partly scrolled list costs only its visible rows. A negative
  // first row draws none.
  for (int i = FirstRow(); i >= 0 && y < bottom - margin && i < n; ++i, y += 15) {
    const uint8_t* row = g->Row(i);
    // From row 1000 on the number has four digits and starts 3 pixels further left, to stay clear
    // of the rule at 32.
    info::TextAt((i >= 999 ? 2 : 5) - s, y, platform::NumberToText(i + 1));
    info::TextAt(37 - s, y, RowGameText(i));
    // The running total after this row: the list's total less the rows after it.
    for (int p = 0; p < 4; ++p) {
      const int c = kFirstColumn + 110 * p;
      int32_t total = g->Total(p);
      // Works backwards from the final total. With a total of 50 and later rows of 3 and -1, this
      // row shows 50 - 3 + 1 = 48. The last row therefore agrees with the footer.
      for (int k = i + 1; k < n; ++k) total -= platform::LoadI16(g->Row(k), sl::kValues + 2 * p);
      info::TextAt(c + 4 - s, y, RowPlayerText(i, p));
      const int16_t value = platform::LoadI16(row, sl::kValues + 2 * p);
      // The cell reads row value, then running total, such as "(3) 48".
      std::string cell = std::string("(").append(platform::NumberToText(value)) + ") " + platform::NumberToText(total);
      // An extra value of the row (first summary word set) for this player
      // (seat word p) or for every player (-1), such as the Stock.
      const int16_t extraSeat = platform::LoadI16(row, sl::kSummary + 2);
      // The summary holds three words: a set flag, the seat and the value. An extra value of 2
      // goes in front, giving "(2) (3) 48"; seat -1 puts it into all four columns.
      if (platform::LoadI16(row, sl::kSummary) != 0 && (extraSeat == p || extraSeat == -1))
        cell = std::string("(").append(platform::NumberToText(platform::LoadI16(row, sl::kSummary + 4))) + ") " + cell;
      info::TextRightAt(c + 105 - s, y, cell);
    }
  }
  info::LineFromTo(0, bottom - margin, right, bottom - margin);
  for (int p = 0; p < 4; ++p)
    info::TextRightAt(kFirstColumn + 110 * p + 105 - s, bottom - margin + 13, platform::NumberToText(g->Total(p)));
  // Closes what BeginRows() opened and has to come before the port is restored.
  EndRows();
  // The earlier port may belong to a window closed in the meantime, so it is checked before it is
  // made current again.
  if (savedPort != 0 && host::IsWindow(savedPort) && !platform::IsDrawingRedirected()) platform::SetCurrentPort(savedPort);
}

// --- Statistics --------------------------------------------------------------------------

float DoppelkopfStrengthRating(const uint8_t* rules) {
  // 100 is the rating when there is nothing to compare: no record, or all four probe counts still
  // 0.
  if (rules == nullptr) return 100.0f;
  // Reads a 32-bit counter at a byte offset of the record and makes it a float, so the divisions
  // below keep their fractions.
  auto R = [&](int offset) { return float(platform::LoadI32(rules, size_t(offset))); };
  const float c1 = R(392), c2 = R(396), c3 = R(400), c4 = R(404);
  if (c1 == 0 && c2 == 0 && c3 == 0 && c4 == 0) return 100.0f;
  // Each ratio of a real count to the probe's count; a probe count of 0
  // leaves its ratio out (it would divide by zero).
  auto ratio = [](float real, float probe) { return probe != 0 ? real / probe : 1.0f; };
  float q;
  // A ratio with a probe count of 0 is 1, so these shorter products equal the full one; they just
  // name the cases where one pair of counts was never filled.
  if (c4 == 0 && c2 == 0) q = ratio(R(132), c1) * ratio(R(140), c3);
  else if (c3 == 0 && c1 == 0) q = ratio(R(136), c2) * ratio(R(144), c4);
  else q = ratio(R(132), c1) * ratio(R(136), c2) * ratio(R(140), c3) * ratio(R(144), c4);
  // Only a tenth of the deviation from the probe counts: q = 1.2 gives a factor of 1.02, q = 0.5
  // gives 0.95.
  const float s = 1.0f + (q - 1.0f) / 10.0f;
  // Ten points when the second counter is half the first. With 100 and 60 the result is 10 * 120 /
  // 100 = 12.
  float w = R(104) == 0 ? 10.0f : 10.0f * (2.0f * R(108) / R(104));
  // With R(104) = 100 and R(608) = 20 this adds 50 * 220 / 200 = 55. At R(608) = 0 the formula
  // would also come to 50; the separate case keeps an empty record from dividing by zero.
  w = R(608) == 0 ? w + 50.0f : w + 50.0f * (R(608) + 2.0f * R(104)) / (2.0f * R(104));
  float b = w * s;
  // This and the next two terms add weighted shares, each with a fixed value while its group's
  // total is 0 and can't be a divisor. They are added after the scaling by s, so the probe ratios
  // don't affect them.
  b += R(148) == 0 ? 6.0f : (2.0f * R(156) + 4.0f * R(152)) / ((2.0f / 3.0f) * R(148));
  b += R(168) == 0 ? 14.0f : (4.66f * R(176) + 9.33f * R(172)) / (R(168) / 3.0f);
  b += R(188) == 0 ? 20.0f
                   : (6.0f * R(196) + 9.0f * R(192) + 3.0f * R(200) + 1.5f * R(204) + 0.5f * R(212)) / (0.2f * R(188));
  return b;
}

void DoppelkopfStatisticsView::InitRecord(game::CardGame* game, uint8_t* rules, platform::Preferences* settings,
                                          host::WindowId window) {
  StatisticsView::Init(game, settings, window);
  rules_ = rules;
  // The dialog is the Skat one: its labels of the declarer and of the
  // three-player series name the soloist and the four-player series here.
  static const char* const kLabels[][2] = {
      {"- der Spiele des ESP:", "- der eigenen Soli:"},
      {"- der gewonnenen als ESP:", "- der gewonnenen Soli:"},
      {"- als Solist (ESP):", "- als Solist:"},
      {"3-Personen-Spiel-Ergebnisse", "4-Personen-Spiel-Ergebnisse"},
  };
  if (window != 0) {
    for (host::WindowId child : host::GetChildren(window)) {
      // Only children with the id -1, the labels without an id of their own, are candidates. The
      // value items keep their texts.
      if (host::GetItemId(child) != -1) continue;
      // Labels are recognised by their exact wording. A replaced text is not in the left column of
      // the table, so a second pass changes nothing.
      const std::string text = host::GetWindowText(child);
      for (const auto& label : kLabels)
        if (text == label[0]) host::SetWindowText(child, label[1]);
    }
  }
  // Fills the items straight away. The empty rectangle does no harm, as Draw() ignores its
  // argument.
  Draw({});
}

// Calculates once and then answers from rating_ until recompute_ is set again. As it clears the
// flag that Draw() tests, calling it before Draw() makes that Draw() skip the items.
float DoppelkopfStatisticsView::Rating() {
  if (recompute_ == 0) return rating_;
  recompute_ = 0;
  rating_ = DoppelkopfStrengthRating(rules_);
  return rating_;
}

void DoppelkopfStatisticsView::Command(int id) {
  if (id != 2) {
    StatisticsView::Command(id);
    return;
  }
  // Command 2 clears the statistics, which can't be undone from here, so the user has to confirm
  // first.
  if (!platform::AskOkCancel(1503, 18)) return;
  // With a running game the reset goes through the game; otherwise the record is cleared directly.
  if (auto* g = dynamic_cast<doppelkopf::DoppelkopfGame*>(game_)) g->ResetStatistics();
  else if (rules_ != nullptr) DoppelkopfRules(rules_).ClearStatistics();
  // Has to be set before Draw(), which otherwise returns at once and leaves the old numbers in the
  // dialog.
  recompute_ = 1;
  Draw({});
  InvalidateWindow();
}

namespace {

// The dialog's value items from a four-player statistics record: games, won
// games, own solos, solos won, tricks and points as soloist and otherwise,
// the first group of the series by place (series, places 1..3), the four
// probe counters in parentheses, and the rating. The Schafkopf record keeps
// the same counters `shift` bytes further on.
void FillStatisticsItems(host::WindowId window, const uint8_t* rules, int shift, float rating) {
  struct Item {
    int item, offset;
  };
  // Pairs of dialog item and byte offset in the Doppelkopf record. The places of the series are
  // consecutive 32-bit counters, hence the steps of 4.
  static constexpr Item kCounters[] = {
      {200, DoppelkopfRules::kStatGames},        {201, DoppelkopfRules::kStatGamesWon},
      {202, DoppelkopfRules::kStatOwnSolos},     {203, DoppelkopfRules::kStatSolosWon},
      {204, DoppelkopfRules::kStatTricksSolo},   {205, DoppelkopfRules::kStatTricksOther},
      {206, DoppelkopfRules::kStatTrickPointsSolo}, {207, DoppelkopfRules::kStatTrickPointsOther},
      {209, DoppelkopfRules::kStatSeriesByPlace}, {210, DoppelkopfRules::kStatSeriesByPlace + 4},
      {211, DoppelkopfRules::kStatSeriesByPlace + 8}, {212, DoppelkopfRules::kStatSeriesByPlace + 12},
  };
  static constexpr Item kProbes[] = {
      {223, DoppelkopfRules::kStatProbeTricksSolo},
      {224, DoppelkopfRules::kStatProbeTricksOther},
      {225, DoppelkopfRules::kStatProbePointsSolo},
      {226, DoppelkopfRules::kStatProbePointsOther},
  };
  // Large enough for any 32-bit number with sign and parentheses, 13 characters and the
  // terminator.
  char text[32];
  for (const Item& c : kCounters) {
    // The shift is added to each offset, so one table serves both records; this holds as long as
    // their counters keep the same order and spacing.
    std::snprintf(text, sizeof text, "%ld", long(platform::LoadI32(rules, size_t(c.offset + shift))));
    host::SetItemText(window, c.item, text);
  }
  for (const Item& c : kProbes) {
    std::snprintf(text, sizeof text, "(%ld)", long(platform::LoadI32(rules, size_t(c.offset + shift))));
    host::SetItemText(window, c.item, text);
  }
  // The conversion to an integer drops the fraction instead of rounding: 76.9 is shown as 76.
  std::snprintf(text, sizeof text, "%ld", long(int32_t(rating)));
  host::SetItemText(window, 208, text);
}

// Where the Schafkopf record keeps the counters of the Doppelkopf record.
constexpr int kSchafkopfStatisticsShift =
    int(platform::SchafkopfRules::kStatistics) - int(DoppelkopfRules::kStatistics);

}  // namespace

// Writes dialog items rather than painting, so it runs only when the numbers are due. The flag is
// tested here and cleared inside Rating(), which is why the rating is fetched after the test.
void DoppelkopfStatisticsView::Draw(const host::Rect&) {
  if (recompute_ == 0 || rules_ == nullptr || window_ == 0) return;
  const float rating = Rating();
  FillStatisticsItems(window_, rules_, 0, rating);
}

// --- Card hints ---------------------------------------------------------------------------

void CardHintsView::InitHints(game::CardGame* game, platform::Preferences* settings, host::WindowId dialog) {
  Attach(game, settings, dialog, nullptr);
  const host::WindowId players = host::GetDialogItem(dialog, 201);
  if (players != 0) {
    host::ClearEntries(players);
    // Entries are added in seat order, which lets Command() use the list position as the seat.
    for (int s = 0; s < 4; ++s) host::AddEntry(players, info::PlayerNameOf(game, s));
    host::SetSelection(players, 0);
  }
  // Matches the selection just made in the list. FillTricks() reads seat_ and goes on to show the
  // first hint.
  seat_ = 0;
  FillTricks();
}

// Decodes the seat's log afresh at each call. Without a brain, a valid seat or a log the result is
// empty, which the callers show as a blank card and reason.
std::vector<CardHintsView::Hint> CardHintsView::Hints(int seat) const {
  std::vector<Hint> out;
  // Both four-player games keep a played-card log per seat in their brain.
  const brain::FourSeatBrain* b = nullptr;
  if (auto* doko = dynamic_cast<doppelkopf::DoppelkopfGame*>(game_)) b = doko->Brain();
  else if (auto* schaf = dynamic_cast<schafkopf::SchafkopfGame*>(game_)) b = schaf->Brain();
  if (b == nullptr || seat < 0 || seat > 3) return out;
  const uint8_t* log = b->Log(seat);
  if (log == nullptr) return out;
  // The log starts with a 16-bit count. The loop also stops at kLogEntries, so a larger count does
  // not lead past the entries.
  const int n = platform::LoadI16(log, 0);
  for (int i = 0; i < n && i < brain::kLogEntries; ++i) {
    const uint8_t* entry = log + brain::kLogEntryOffset + 2 * i;
    // An entry has two bytes: the card in bits 1 to 6 of the first and the reason in the second. A
    // first byte of 23 gives (23 >> 1) & 63 = 11.
    const int card = (entry[0] >> 1) & 63;
    if (card < 1 || card > 32) continue;
    // The trick number is the log position, not the position in the result: if entry 2 is skipped,
    // the second hint still says trick 3.
    out.push_back(Hint{i + 1, Natural(card), entry[1]});
  }
  return out;
}

// A reason without a text in the string list shows its bare number instead of an empty field.
std::string CardHintsView::ReasonText(int reason) {
  std::string text = platform::GetIndString(1601, int16_t(reason));
  return text.empty() ? platform::NumberToText(reason) : text;
}

void CardHintsView::FillTricks() {
  const host::WindowId tricks = window_ != 0 ? host::GetDialogItem(window_, 203) : 0;
  if (tricks != 0) {
    host::ClearEntries(tricks);
    // The list gets its entries in the order of Hints(), so a selected position can be passed to
    // ShowHint() as an index even when trick numbers have gaps.
    for (const Hint& h : Hints(seat_)) {
      char text[16];
      std::snprintf(text, sizeof text, "%hd", short(h.trick));
      host::AddEntry(tricks, text);
    }
    host::SetSelection(tricks, 0);
  }
  // Also runs for an empty list, where it clears the card and reason of the seat shown before.
  ShowHint(0);
}

void CardHintsView::ShowHint(int index) {
  const std::vector<Hint> hints = Hints(seat_);
  // No selection arrives as a negative index. The hints are read anew here, so the index is
  // checked against the present list, not the one that filled the box.
  const bool known = index >= 0 && index < int(hints.size());
  card_ = known ? hints[size_t(index)].card : 0;
  if (window_ != 0) host::SetItemText(window_, 204, known ? ReasonText(hints[size_t(index)].reason) : std::string());
  Draw({});
}

void CardHintsView::Command(int id) {
  if (window_ == 0) return;
  if (id == 201) {
    const int s = host::GetSelection(host::GetDialogItem(window_, 201));
    // Without a valid selection the hints of seat 0 are shown.
    seat_ = s >= 0 && s < 4 ? s : 0;
    FillTricks();
  } else if (id == 203) {
    ShowHint(host::GetSelection(host::GetDialogItem(window_, 203)));
  }
}

void CardHintsView::Draw(const host::Rect&) {
  // The picture item 205 is transparent: the card is drawn on the dialog
  // within the item's rectangle.
  if (window_ == 0 || settings_ == nullptr || host::GetDialogItem(window_, 205) == 0) return;
  const host::WindowId saved = platform::CurrentPortWindow();
  if (!platform::IsDrawingRedirected()) platform::SetCurrentPort(window_);
  const host::Rect area = host::GetItemRect(window_, 205);
  // Erases even when there is no card, so the picture of the hint before disappears.
  platform::EraseRect(area);
  if (card_ != 0) {
    const host::Rect card = settings_->CardPictureRect();
    // Centres the card in the item: a card 70 wide in an area of 100 starts 15 pixels in. A card
    // larger than the area gets a negative offset and overlaps it on both sides.
    const int x = area.left + (area.Width() - card.Width()) / 2;
    const int y = area.top + (area.Height() - card.Height()) / 2;
    DrawCardItem(card_, host::Rect::FromSize(x, y, card.Width(), card.Height()));
  }
  host::InvalidateRect(window_, &area, false);
  if (saved != 0 && host::IsWindow(saved) && !platform::IsDrawingRedirected()) platform::SetCurrentPort(saved);
}

// --- League table and match-day results --------------------------------------------------

int FourPlayerStrengthNameItem(int kind, bool doppelkopf) {
  // Kinds come in groups of five, of which the first four have names. For Doppelkopf kind 7 is
  // group 1, style 1 and gives 144 + 4 + 1 = 149; kind 5 has style 4 and gives 0.
  const int group = (kind - 1) / 5;  // 1-4 -> 0, 6-9 -> 1, ...
  const int style = (kind - 1) % 5;  // 0..3, 4 has no name
  // The range test must stand before group is used as an index: it limits group to 0..5, the size
  // of kBase. Kind 0 would have style -1.
  if (kind < 1 || kind > 29 || style == 4) return 0;
  // Schafkopf has no names for groups 2 and 4; the zeros in kBase at these places are not reached.
  if (!doppelkopf && group != 0 && group != 1 && group != 3 && group != 5) return 0;
  if (doppelkopf) return 144 + 4 * group + style;
  // Schafkopf: kinds 1-4, 6-9 -> 144..151; 16-19, 26-29 -> 160..167.
  static constexpr int kBase[6] = {144, 148, 0, 160, 0, 164};
  // Schafkopf kind 17 is group 3, style 1, so 160 + 1 = 161, and kind 26 starts the last group at
  // 164.
  return kBase[group] + style;
}

// Same lookup, but with -1 for "no name", where FourPlayerStrengthNameItem() uses 0.
int DoppelkopfPlayerKindNameIndex(int kind) {
  const int item = FourPlayerStrengthNameItem(kind, true);
  return item != 0 ? item : -1;
}

void FourPlayerLeagueTableView::StrengthName(std::string& out, int kind) {
  const int item = FourPlayerStrengthNameItem(kind, doppelkopf_);
  out = item != 0 ? platform::GetIndString(1600, int16_t(item)) : std::string();
}

void FourPlayerMatchDayView::Draw(const host::Rect&) {
  host::Rect r;
  BeginRows(0, r);
  // Replaces the rectangle from BeginRows() with the content's, which the loop and the heading
  // rule then use.
  GetContentRect(r);
  const int s = Shift();
  platform::SetTextFont(3);
  platform::SetTextSize(10);
  info::TextAt(30 - s, 34, platform::GetIndString(1501, 117));
  info::TextAt(405 - s, 34, platform::GetIndString(1501, 118));
  info::TextAt(455 - s, 34, platform::GetIndString(1501, 119));
  info::LineFromTo(r.left, 36, r.right - 15, 36);
  const uint8_t* table = static_cast<const uint8_t*>(table_);
  const int rows = RowCount();
  int y = 49;
  // Headings are drawn even without a table; the null test only keeps the rows out.
  for (int i = FirstRow(); table != nullptr && i >= 0 && y < r.bottom && i < rows; ++i, y += 15) {
    // Rows have a fixed size and follow a header, so the address is plain arithmetic and relies on
    // RowCount() matching the table.
    const uint8_t* row = table + league::matchday::kHeadSize + league::matchday::kRowSize * i;
    std::string names[4];
    int32_t points[4], matchPoints[4];
    for (int k = 0; k < 4; ++k) {
      const uint8_t* name = row + league::matchday::kNames + league::matchday::kNameSize * k;
      // A name that fills its field has no terminator, so the length is limited to the field size.
      names[k] = std::string(reinterpret_cast<const char*>(name), strnlen(reinterpret_cast<const char*>(name), size_t(league::matchday::kNameSize)));
      points[k] = platform::LoadI32(row, size_t(league::matchday::kTotalsA + 4 * k));
      // Match points are single bytes, unlike the 32-bit points above them.
      matchPoints[k] = row[league::matchday::kPlacesA + k];
    }
    info::TextAt(4 - s, y, platform::NumberToText(i + 1));
    info::TextAt(30 - s, y, FourPlayerMatchDayNames(names, points));
    const int state = row[league::matchday::kStatus];
    // State 1 and state 2 have their own texts; any other value, 0 included, takes string 121.
    info::TextAt(405 - s, y, platform::GetIndString(1501, int16_t(state == 1 ? 120 : state == 2 ? 122 : 121)));
    info::TextAt(455 - s, y, FourPlayerMatchDayPoints(matchPoints));
  }
  // Puts font 0 in size 12 back for whatever is drawn next in this port.
  platform::SetTextFont(0);
  platform::SetTextSize(12);
  EndRows();
}

std::string FourPlayerMatchDayNames(const std::string names[4], const int32_t points[4]) {
  char text[256];
  // Very long names are cut at the end of the buffer, which may cost the last seat's points but
  // does not overrun it.
  std::snprintf(text, sizeof text, "%s (%ld) - %s (%ld) - %s (%ld) - %s (%ld)", names[0].c_str(), long(points[0]),
                names[1].c_str(), long(points[1]), names[2].c_str(), long(points[2]), names[3].c_str(),
                long(points[3]));
  return text;
}

std::string FourPlayerMatchDayPoints(const int32_t matchPoints[4]) {
  char text[64];
  std::snprintf(text, sizeof text, "%hd:%hd:%hd:%hd", short(matchPoints[0]), short(matchPoints[1]),
                short(matchPoints[2]), short(matchPoints[3]));
  return text;
}

// --- Schafkopf ---------------------------------------------------------------------------

std::string SchafkopfGameName(uint32_t kind, int trumpSuit, bool german, int allPassedRule, bool usaRules) {
  // Tested first, because for a deal that everybody passed the name depends on the rule, not on
  // the other bits: 2 is "Ramsch", 3 is "Leaster", the rest "Kein Spiel".
  if (kind & 0x8000) return allPassedRule == 2 ? "Ramsch" : allPassedRule == 3 ? "Leaster" : "Kein Spiel";
  const uint32_t k = kind & 0x23fff;
  // The Tout bit lies outside the mask above, so it doesn't disturb the name lookup and is added
  // at the end. Kind 0x10008 with German cards reads "Wenz Tout".
  const bool tout = (kind & 0x10000) != 0;
  // Hochzeit and Sie return at once and so never carry the Tout suffix.
  if (k == 0x2000) return "Hochzeit";
  if (k == 0x20000) return "Sie";
  struct Name {
    uint32_t kind;
    const char* french;
    const char* german;
    bool withSuit;
  };
  // The French deck names the Unter "Bube" and the Ober "Dame".
  static const Name kNames[] = {
      {1, "Rufspiel", "Rufspiel", false},
      {4, "-Solo", "-Solo", true},
      {8, "Buben-Solo", "Wenz", false},
      {16, "Damen-Solo", "Geier", false},
      {32, "-Buben-Solo", "-Wenz", true},
      {64, "-Damen-Solo", "-Geier", true},
      {128, "Betteln", "Betteln", false},
      {256, "Bube-König-Solo", "Wenz-König", false},
      {512, "Dame-Buben-Solo", "Geier-Wenz", false},
      {1024, "Bube-Damen-Solo", "Wenz-Geier", false},
      {2048, "König-Solo", "König-Solo", false},
      {4096, "Dame-Bube-König-Solo", "Geier-Wenz-König", false},
  };
  std::string text;
  // Kind 0 stays without a name here, whereas DoppelkopfGameName() treats it as the normal game.
  // Under the USA rules kind 1 has a name of its own.
  if (k == 0 || (k == 1 && usaRules)) {
    text = k == 0 ? "" : "2-Karten-Partei";
  } else if (k == 2) {
    text = Cp("reines ") + SuitName(trumpSuit, german) + "-Solo";
  } else {
    for (const Name& n : kNames) {
      if (n.kind != k) continue;
      const std::string name = Cp(german ? n.german : n.french);
      text = n.withSuit ? SuitName(trumpSuit, german) + name : name;
    }
  }
  // The test for an empty text prevents a lone " Tout" when the kind is unknown.
  if (!text.empty() && tout) text += " Tout";
  return text;
}

schafkopf::SchafkopfGame* SchafkopfPlayedCardsView::schaf() const {
  return dynamic_cast<schafkopf::SchafkopfGame*>(game_);
}

// Eight columns from the 7 upwards, in the same order as the rank in CardPosition(); the two must
// stay in step.
std::string SchafkopfPlayedCardsView::SchafkopfColumnHeading(int k) {
  if (k < 1 || k > 8) return {};
  const bool english = platform::EnglishBuild != 0;
  const bool german = GermanSuits();
  const char* jack = english ? " J" : german ? " U" : " B";
  const char* queen = english ? " Q" : german ? " O" : " D";
  const char* ace = english ? "Ace" : "As";
  const char* const headings[8] = {" 7", " 8", " 9", jack, queen, " K", "10", ace};
  return headings[k - 1];
}

void SchafkopfPlayedCardsView::DrawColumnHeadings(const host::Rect& rect) {
  DrawSuitLabels(rect);
  for (int k = 1; k <= 8; ++k) info::TextAt(rect.left + ColumnX(k), rect.top + 10, SchafkopfColumnHeading(k));
  for (int k = 0; k < 8; ++k)
    info::LineFromTo(rect.left + 55 + ColumnWidth() * k, rect.top, rect.left + 55 + ColumnWidth() * k,
                     rect.bottom - 1);
}

// Card 13 has rank 12 & 7 = 4 and suit 12 / 8 = 1. With columns 30 wide its number starts at left
// + 182, top + 48, under the Ober heading.
host::Point SchafkopfPlayedCardsView::CardPosition(int card, const host::Rect& rect) {
  if (card <= 0 || card > 32) return {-1, -1};
  // Rank order 7, 8, 9, Unter, Ober, König, 10, As within each suit.
  const int rank = (card - 1) & 7;
  const int suit = (card - 1) / 8;
  return {rect.left + ColumnWidth() * rank + 62, rect.top + 28 + 20 * suit};
}

void SchafkopfPlayedCardsView::Draw(const host::Rect& rect) {
  EraseArea(rect);
  DrawColumnHeadings(rect);
  schafkopf::SchafkopfGame* g = schaf();
  // The empty grid is already drawn by now, so before the game is settled the window shows
  // headings without numbers.
  if (g == nullptr || g->Brain() == nullptr || !g->gameSettled) return;
  // Each card exists once in this deck, so one trick and one seat per card are enough. Both arrays
  // are indexed by card 1..32 and leave place 0 unused.
  int16_t trick[33], seat[33];
  g->PlayedCardTable(trick, seat);
  const brain::FourSeatBrain& b = *g->Brain();
  // Each seat writes in its own colour; the local player's numbers are bold
  // and the trick's winner's italic.
  static const host::Color kSeatColours[4] = {{0, 0, 0}, {0, 0, 190}, {180, 0, 0}, {0, 120, 0}};
  platform::DrawContext* dc = platform::GetCurrentDC();
  const host::Color before = dc != nullptr ? dc->textColor() : host::kBlack;
  for (int card = 1; card <= 32; ++card) {
    if (trick[card] <= 0 || seat[card] < 0) continue;
    const host::Point at = CardPosition(card, rect);
    const int t = trick[card] - 1;
    // Only closed tricks have a winner. The comparison with trickNumber comes first and keeps the
    // running trick from being looked up in the history.
    const bool took = t + 1 < b.trickNumber && b.history[t].winner == seat[card];
    if (dc != nullptr) dc->SetTextColor(kSeatColours[seat[card] & 3]);
    platform::SetTextFace(int16_t((seat[card] == 0 ? kBold : kPlain) | (took ? kItalic : kPlain)));
    info::TextAt(at.x, at.y, platform::NumberToText(trick[card]));
  }
  if (dc != nullptr) dc->SetTextColor(before);
  platform::SetTextFace(kPlain);
}

std::string SchafkopfScoreSheetView::RowGameText(int i) {
  auto* g = dynamic_cast<schafkopf::SchafkopfGame*>(four());
  const uint8_t* row = g != nullptr ? g->Row(i) : nullptr;
  if (row == nullptr) return {};
  // The rules are asked only when their bytes exist; without them the name falls back to rule 0
  // and the non-USA form.
  const uint8_t* bytes = g->SchafRulesBytes();
  const int allPassed = bytes != nullptr ? g->Rules().AllPassedRule() : 0;
  const bool usa = bytes != nullptr && g->Rules().RuleSet() == 1;
  std::string text = SchafkopfGameName(platform::LoadU32(row, sl::kKind), platform::LoadI32(row, sl::kTrump),
                                       GermanSuits(), allPassed, usa);
  // Outside the rooms the sheet's values are in the rules' currency.
  if (bytes != nullptr && platform::RoomsMode == 0) {
    // The currency comes after the name and before the Bock mark, and an empty currency name adds
    // no parentheses.
    const std::string currency(g->Rules().CurrencyName());
    if (!currency.empty()) text += " (" + currency + ")";
  }
  if (platform::LoadI16(row, sl::kBock) != 0) text += " (B)";
  return text;
}

float SchafkopfStrengthRating(const uint8_t* rules) {
  // Same structure as DoppelkopfStrengthRating(), with this record's offsets and two differences:
  // a weaker damping and a correction from a second pair of counters.
  if (rules == nullptr) return 100.0f;
  auto R = [&](int offset) { return float(platform::LoadI32(rules, size_t(offset))); };
  const float c1 = R(672), c2 = R(676), c3 = R(680), c4 = R(684);
  if (c1 == 0 && c2 == 0 && c3 == 0 && c4 == 0) return 100.0f;
  // A probe count of 0 leaves its ratio out (it would divide by zero).
  auto ratio = [](float real, float probe) { return probe != 0 ? real / probe : 1.0f; };
  float q;
  if (c4 == 0 && c2 == 0) q = ratio(R(412), c1) * ratio(R(420), c3);
  else if (c3 == 0 && c1 == 0) q = ratio(R(416), c2) * ratio(R(424), c4);
  else q = ratio(R(412), c1) * ratio(R(416), c2) * ratio(R(420), c3) * ratio(R(424), c4);
  // An eighth of the deviation counts here instead of a tenth: q = 1.2 gives 1.025.
  const float s = 1.0f + (q - 1.0f) / 8.0f;
  float w = R(384) == 0 ? 10.0f : 10.0f * (2.0f * R(388) / R(384));
  // The neutral share is a quarter. With 40 and 20, u = 4 * 20 / 40 = 2 and w grows by a third; if
  // either counter is 0 the step is left out, so w is not reduced.
  if (R(392) != 0 && R(396) != 0) {
    const float u = 4.0f * R(396) / R(392);
    w *= 1.0f + (u - 1.0f) / 3.0f;
  }
  // The value booked, in units of the Rufspiel tariff; without games or
  // without a tariff the average 50 stands in.
  const int32_t tariff = platform::LoadI16(rules, platform::SchafkopfRules::kTariffs);
  const int32_t games = platform::LoadI32(rules, 384);
  // Both values become divisors below, so either being 0 has to be caught here.
  if (tariff == 0 || games == 0) {
    w += 50.0f;
  } else {
    const float t = float(tariff);
    // The booked value is divided by the tariff in integers, so 55 at a tariff of 10 counts as 5;
    // the rest is calculated in floats.
    w += 50.0f * (float(platform::LoadI32(rules, 688) / tariff) + t * R(384)) / (t * R(384));
  }
  float b = w * s;
  b += R(428) == 0 ? 6.0f : (2.0f * R(436) + 4.0f * R(432)) / ((2.0f / 3.0f) * R(428));
  b += R(448) == 0 ? 14.0f : (4.66f * R(456) + 9.33f * R(452)) / (R(448) / 3.0f);
  b += R(468) == 0 ? 20.0f
                   : (6.0f * R(476) + 9.0f * R(472) + 3.0f * R(480) + 1.5f * R(484) + 0.5f * R(492)) / (0.2f * R(468));
  return b;
}

// Overridden so that the Schafkopf formula and offsets are used; the handling of recompute_ is the
// same as in the Doppelkopf view.
float SchafkopfStatisticsView::Rating() {
  if (recompute_ == 0) return rating_;
  recompute_ = 0;
  rating_ = SchafkopfStrengthRating(rules_);
  return rating_;
}

void SchafkopfStatisticsView::Command(int id) {
  if (id != 2) {
    StatisticsView::Command(id);
    return;
  }
  if (!platform::AskOkCancel(1503, 18)) return;
  // The fallback needs the Schafkopf wrapper, because the counters lie elsewhere in this record
  // than in the Doppelkopf one.
  if (auto* g = dynamic_cast<schafkopf::SchafkopfGame*>(game_)) g->ResetStatistics();
  else if (rules_ != nullptr) platform::SchafkopfRules(rules_).ClearStatistics();
  recompute_ = 1;
  Draw({});
  InvalidateWindow();
}

void SchafkopfStatisticsView::Draw(const host::Rect&) {
  if (recompute_ == 0 || rules_ == nullptr || window_ == 0) return;
  const float rating = Rating();
  // The shift turns the Doppelkopf offsets of the shared table into those of this record.
  FillStatisticsItems(window_, rules_, kSchafkopfStatisticsShift, rating);
}

}  // namespace ui
