#include <QImage>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/score_sheet.h"
#include "host/draw.h"
#include "host/text.h"
#include "skat_player/bid_values.h"
#include "table_fixture.h"

namespace ui_test {
namespace {

using platform::Preferences;

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

bool ContainsPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// How many pixels of the card picture show unchanged at (x, y).
int MatchingPixels(const QImage& window, const QImage& card, int x, int y) {
  int same = 0;
  for (int j = 0; j < card.height(); j += 3) {
    for (int i = 0; i < card.width(); i += 3) {
      if (qAlpha(card.pixel(i, j)) == 255 && window.pixel(x + i, y + j) == card.pixel(i, j)) ++same;
    }
  }
  return same;
}

int Samples(const QImage& card) { return ((card.width() + 2) / 3) * ((card.height() + 2) / 3); }

class TableDrawing : public TableTest, public ::testing::WithParamInterface<int> {};

// A suit game in its fourth trick with two cards on the table, in every
// room size: the hand, the trick and the seats' hands are where the view
// says they are.
TEST_P(TableDrawing, APlayedTrickShowsHandTrickAndTable) {
  const int roomSize = GetParam();
  ASSERT_TRUE(Declare(game::kKindSuit));
  PlayTricks(3, 2);
  OpenTable(roomSize);
  view_->SetPhase(ui::kPhasePlaying, true);
  view_->badge()->SetLeader(game_.situation().leader, false);
  view_->badge()->PointTo(game::NextSeat(game::NextSeat(game_.situation().leader)), false);
  host::ShowItem(window_, ui::kItemContinue, true);
  Paint();
  const QImage image = host::WindowImage(window_);
  Snapshot("ui_table_play_size" + std::to_string(roomSize) + ".png");

  // Every card of the local hand is drawn at its place.
  uint8_t hand[10] = {};
  game_.GetHand(hand, 0);
  int shown = 0;
  for (int i = 0; i < 10; ++i) {
    const int card = hand[i];
    if (card < 1 || card > 32) continue;
    const host::Rect place = view_->handRect(i);
    platform::Picture* picture = place.Width() >= 112 || roomSize == ui::kRoomSmall ? settings_.CardPicture(card)
                                                                                   : settings_.SmallCardPicture(card);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(MatchingPixels(image, picture->image, place.left, place.top), Samples(picture->image) * 9 / 10) << i;
    ++shown;
  }
  // Three tricks are played, and the local card of the fourth when it lies
  // in the trick.
  int own = 0;
  game_.GetTrickCard(0, own);
  EXPECT_EQ(shown, own != 0 ? 6 : 7);
  // The two cards of the trick lie on their seats' places.
  int onTable = 0;
  for (int seat = 0; seat < 3; ++seat) {
    int card = 0;
    game_.GetTrickCard(seat, card);
    if (card < 1 || card > 32) continue;
    const host::Rect place = view_->trickPlace(seat);
    platform::Picture* picture = settings_.SmallCardPicture(card);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(MatchingPixels(image, picture->image, place.left, place.top), Samples(picture->image) * 9 / 10) << seat;
    ++onTable;
  }
  EXPECT_EQ(onTable, 2);
}

// A seat's trick pile lies beside it exactly when that seat won a trick:
// the winners are taken from the leader after each trick, and a trick won
// by one defender shows no pile beside the other.
TEST_P(TableDrawing, EachSeatsTrickPileShowsOnceThatSeatWonATrick) {
  const int roomSize = GetParam();
  ASSERT_TRUE(Declare(game::kKindSuit));
  OpenTable(roomSize);
  const int declarer = game_.situation().declarer;
  bool won[3] = {};
  bool defenderAloneChecked = false;
  for (int trick = 0; trick < 10 && !game_.IsGameOver(); ++trick) {
    PlayTricks(1, 0);
    won[game_.situation().leader] = true;
    view_->SetPhase(ui::kPhasePlaying, true);
    Paint();
    const QImage image = host::WindowImage(window_);
    static constexpr int kPile[3] = {0, 1, 3};
    for (int seat = 0; seat < 3; ++seat) {
      platform::Picture* pile = view_->ElementPicture(kPile[seat]);
      ASSERT_NE(pile, nullptr);
      host::Rect place;
      view_->GetElementRect(kPile[seat], place);
      const int same = MatchingPixels(image, pile->image, place.left, place.top);
      const int samples = MatchingPixels(pile->image, pile->image, 0, 0);
      if (won[seat]) {
        EXPECT_GT(same, samples * 9 / 10) << "trick " << trick + 1 << " seat " << seat;
      } else {
        EXPECT_LT(same, samples / 2) << "trick " << trick + 1 << " seat " << seat;
      }
    }
    const int a = game::NextSeat(declarer), b = game::NextSeat(a);
    if (won[a] != won[b]) defenderAloneChecked = true;
  }
  EXPECT_TRUE(defenderAloneChecked);
}

INSTANTIATE_TEST_SUITE_P(RoomSizes, TableDrawing, ::testing::Values(0, 1, 2, 3));

class TableControls : public TableTest, public ::testing::WithParamInterface<int> {};

// The controls of the auction and of the declaration, shown together in
// every room size: each lies inside the window and no two overlap.
TEST_P(TableControls, LieInsideTheWindowWithoutOverlapping) {
  const int roomSize = GetParam();
  OpenTable(roomSize);
  game_.NewDeal(false);
  const auto show = [this](std::initializer_list<int> ids, int phase, const std::string& name) {
    view_->HideGameControls();
    view_->SetPhase(phase, false);
    for (int id : ids) host::ShowItem(window_, id, true);
    Paint();
    Snapshot(name);
    const host::Rect client = host::GetClientRect(window_);
    std::vector<host::Rect> rects;
    for (int id : ids) {
      const host::Rect r = host::GetItemRect(window_, id);
      EXPECT_EQ(r.Intersect(client), r) << id;
      for (const host::Rect& other : rects) EXPECT_FALSE(r.Intersects(other)) << id;
      // Nor do they cover the hand.
      for (int i = 0; i < 10; ++i) EXPECT_FALSE(r.Intersects(view_->handRect(i))) << id << " place " << i;
      rects.push_back(r);
    }
  };
  // In the auction the skat's buttons stand (greyed) beside the controls
  // of the bidder ("Höher" with the bid list) or of the answerer ("Habe
  // ich"), which share their place.
  show({ui::kItemBidList, ui::kItemHigher, ui::kItemPass, ui::kItemTakeSkat, ui::kItemLeaveSkat}, ui::kPhaseBidding,
       "ui_table_bidding_size" + std::to_string(roomSize) + ".png");
  show({ui::kItemHold, ui::kItemPass, ui::kItemTakeSkat, ui::kItemLeaveSkat}, ui::kPhaseBidding,
       "ui_table_answering_size" + std::to_string(roomSize) + ".png");
  show({ui::kItemTakeSkat, ui::kItemLeaveSkat}, ui::kPhaseDeclaring,
       "ui_table_skat_size" + std::to_string(roomSize) + ".png");
  show({ui::kItemGameList, ui::kItemHand, ui::kItemOuvert, ui::kItemSchneider, ui::kItemSchwarz, ui::kItemDiscard},
       ui::kPhaseDeclaring, "ui_table_declaring_size" + std::to_string(roomSize) + ".png");
  // The declaration controls lie on their panel.
  const host::Rect panel = view_->DeclarationPanelRect();
  for (int id : {ui::kItemGameList, ui::kItemHand, ui::kItemSchwarz, ui::kItemDiscard}) {
    const host::Rect r = host::GetItemRect(window_, id);
    EXPECT_EQ(r.Intersect(panel), r) << id;
  }
}

INSTANTIATE_TEST_SUITE_P(RoomSizes, TableControls, ::testing::Values(0, 1, 2, 3));

// The announcement boxes lie on the dark declaration panel, whose labels
// are written in white: a ticked box still shows a dark tick in its white
// square, an unticked one none, in every room size.
TEST_P(TableControls, ATickedAnnouncementShowsItsTickOnTheDarkPanel) {
  const int roomSize = GetParam();
  OpenTable(roomSize);
  game_.NewDeal(false);
  view_->HideGameControls();
  view_->SetPhase(ui::kPhaseDeclaring, false);
  for (int id : {ui::kItemHand, ui::kItemOuvert, ui::kItemSchneider, ui::kItemSchwarz}) {
    host::ShowItem(window_, id, true);
    host::EnableItem(window_, id, id != ui::kItemHand);
  }
  host::SetItemCheck(window_, ui::kItemHand, 1);
  host::SetItemCheck(window_, ui::kItemOuvert, 0);
  host::SetItemCheck(window_, ui::kItemSchneider, 1);
  host::SetItemCheck(window_, ui::kItemSchwarz, 0);
  Paint();
  const QImage image = host::RenderWindow(window_).convertToFormat(QImage::Format_RGB32);
  const host::Point origin = host::ClientToScreen(window_, {0, 0});
  // Dark pixels inside the square at the item's left, its frame left out.
  const auto darkInBox = [&](int id) {
    const host::Rect item = host::GetWindowRect(host::GetDialogItem(window_, id)).Offset(-origin.x, -origin.y);
    const int box = std::min(13, item.Height());
    const int top = item.top + (item.Height() - box) / 2;
    int dark = 0;
    for (int y = top + 2; y < top + box - 2; ++y) {
      for (int x = item.left + 2; x < item.left + box - 2; ++x) {
        const QRgb c = image.pixel(x, y);
        if (qRed(c) + qGreen(c) + qBlue(c) < 3 * 160) ++dark;
      }
    }
    return dark;
  };
  EXPECT_GE(darkInBox(ui::kItemSchneider), 8);
  EXPECT_GE(darkInBox(ui::kItemHand), 8);  // greyed, and still seen
  EXPECT_EQ(darkInBox(ui::kItemOuvert), 0);
  EXPECT_EQ(darkInBox(ui::kItemSchwarz), 0);
}

// Both opponents' bubbles show a bid alike, in every room size: the same
// lines in the same size (on the large tables the right bubble is as wide
// as the left one and holds the bid in one line).
TEST_P(TableControls, BothOpponentsSayTheirBidInTheSameBubble) {
  const int roomSize = GetParam();
  OpenTable(roomSize);
  game_.NewDeal(false);
  view_->SetPhase(ui::kPhaseBidding, true);
  view_->ShowSeatBidValue(22, 1);
  view_->ShowSeatBidValue(22, 2);
  host::RecordDrawnTexts(true);
  Paint();
  host::RecordDrawnTexts(false);
  const std::string said = host::Utf8ToCp1252("Ich sage: 22");
  std::map<std::string, std::vector<host::Rect>> lines;
  for (const host::DrawnText& t : host::DrawnTexts()) {
    if (t.window == window_ && !t.text.empty() && said.find(t.text) != std::string::npos) lines[t.text].push_back(t.ink);
  }
  ASSERT_FALSE(lines.empty());
  for (const auto& [text, inks] : lines) {
    ASSERT_EQ(inks.size(), 2u) << text;
    EXPECT_EQ(inks[0].Height(), inks[1].Height()) << text;
    EXPECT_EQ(inks[0].Width(), inks[1].Width()) << text;
  }
  if (roomSize >= ui::kRoomLarge) { EXPECT_EQ(lines.count(said), 1u); }
}

// Each opponent's bubble grows from its place away from the person who
// speaks: the left one's keeps its place's left edge, the right one's its
// right edge, so neither reaches into the speaker's head.
TEST_P(TableControls, TheOpponentsBubblesKeepClearOfTheirSpeakers) {
  const int roomSize = GetParam();
  OpenTable(roomSize);
  game_.NewDeal(false);
  view_->SetPhase(ui::kPhaseBidding, true);
  Paint();
  const QImage before = host::WindowImage(window_);
  const host::Rect status = view_->StatusRect();
  for (int seat : {1, 2}) {
    SCOPED_TRACE("seat " + std::to_string(seat));
    view_->ShowSeatBidValue(22, seat);
    Paint();
    const QImage after = host::WindowImage(window_);
    // What the bubble changed in the seat's half of the table.
    const int half = before.width() / 2;
    host::Rect changed{before.width(), before.height(), -1, -1};
    for (int y = 0; y < status.top; ++y)
      for (int x = seat == 1 ? 0 : half; x < (seat == 1 ? half : before.width()); ++x)
        if (before.pixel(x, y) != after.pixel(x, y))
          changed = {std::min(changed.left, x), std::min(changed.top, y), std::max(changed.right, x + 1), std::max(changed.bottom, y + 1)};
    ASSERT_LT(changed.left, changed.right) << "no bubble drawn";
    host::Rect place;
    view_->GetElementRect(view_->BidSpeechElement(seat), place);
    if (seat == 1) EXPECT_GE(changed.left, place.left) << "the bubble starts at " << changed.left << ", its place at " << place.left;
    else EXPECT_LE(changed.right, place.right) << "the bubble ends at " << changed.right << ", its place at " << place.right;
    Snapshot("ui_table_bubble_seat" + std::to_string(seat) + "_size" + std::to_string(roomSize) + ".png");
  }
}

// The question of the declaration heads its panel: inside the panel,
// above the game list, readable on the wood.
TEST_P(TableControls, TheDeclarationQuestionHeadsItsPanel) {
  const int roomSize = GetParam();
  ASSERT_TRUE(Declare(game::kKindSuit));
  OpenTable(roomSize);
  view_->HideGameControls();
  view_->SetPhase(ui::kPhaseDeclaring, true);
  for (int id : {ui::kItemGameList, ui::kItemHand, ui::kItemOuvert, ui::kItemSchneider, ui::kItemSchwarz}) {
    host::ShowItem(window_, id, true);
  }
  host::RecordDrawnTexts(true);
  Paint();
  host::RecordDrawnTexts(false);
  const host::Rect panel = view_->DeclarationPanelRect();
  const host::Rect combo = host::GetItemRect(window_, ui::kItemGameList);
  int found = 0;
  for (const host::DrawnText& t : host::DrawnTexts()) {
    if (t.window != window_ || t.text != "Was spielen Sie?") continue;
    ++found;
    EXPECT_EQ(t.ink.Intersect(panel), t.ink);
    EXPECT_LE(t.ink.bottom, combo.top);
    EXPECT_LE(t.poorContrast * 10, t.samples) << "hard to read on its background";
  }
  EXPECT_EQ(found, 1);
}

TEST_F(TableTest, TheReadyTableShowsTheRoomAndNoCardsInTheTrick) {
  OpenTable(0);
  game_.NewDeal(false);
  Paint();
  const QImage image = host::WindowImage(window_);
  Snapshot("ui_table_ready_size0.png");
  // The scene of the room fills the table area.
  const platform::Picture* background = view_->BackgroundPicture();
  ASSERT_NE(background, nullptr);
  EXPECT_GT(MatchingPixels(image, background->image.copy(0, 0, 200, 120), 0, 0), Samples(background->image.copy(0, 0, 200, 120)) * 9 / 10);
}

// At a pairing's end the settlement panel adds its note; it lies clear of
// the result, the booking and every other line of the panel.
TEST_F(TableTest, ThePairingsEndNoteLiesClearOfTheSettlementsLines) {
  const std::string note = "Letztes Spiel dieser Paarung ist erreicht !";
  for (int kind : {game::kKindSuit, game::kKindGrand, game::kKindNull}) {
    SCOPED_TRACE(kind);
    OpenTable(0);
    ASSERT_TRUE(Declare(kind));
    PlayToTheEnd();
    view_->SetPhase(ui::kPhaseGameOver, true);
    view_->setSeriesEnded(true);
    host::RecordDrawnTexts(true);
    Paint();
    const std::vector<host::DrawnText> texts = host::DrawnTexts();
    host::RecordDrawnTexts(false);
    view_->setSeriesEnded(false);
    const host::DrawnText* shown = nullptr;
    for (const host::DrawnText& t : texts)
      if (t.window == window_ && t.text == note) shown = &t;
    ASSERT_NE(shown, nullptr);
    int others = 0;
    for (const host::DrawnText& t : texts) {
      if (t.window != window_ || &t == shown || t.ink.IsEmpty()) continue;
      ++others;
      EXPECT_FALSE(shown->ink.Intersects(t.ink)) << "'" << t.text << "' at " << t.ink.left << "," << t.ink.top << "," << t.ink.right << "," << t.ink.bottom << " note " << shown->ink.left << "," << shown->ink.top << "," << shown->ink.right << "," << shown->ink.bottom;
    }
    EXPECT_GE(others, 3);
    Snapshot("ui_table_settlement_pairing_end_" + std::to_string(kind) + ".png");
  }
}

// After a game the settlement panel explains the value and the booking.
TEST_F(TableTest, TheSettlementOfASuitGameNamesBaseValueFactorsAndBooking) {
  OpenTable(0);  // a new table starts a new score sheet
  ASSERT_TRUE(Declare(game::kKindSuit));
  PlayToTheEnd();
  view_->SetPhase(ui::kPhaseGameOver, true);
  host::ShowItem(window_, ui::kItemNewDeal, true);
  Paint();
  Snapshot("ui_table_settlement_suit.png");
  const std::vector<std::string>& lines = view_->settlementLines();
  int mask = 0;
  game_.GetGameMask(mask);
  const int suit = (mask & 1) ? 0 : (mask & 2) ? 1 : (mask & 4) ? 2 : 3;
  const char* bases[4] = {"9 (Karo)", "10 (Herz)", "11 (Pik)", "12 (Kreuz)"};
  EXPECT_TRUE(Contains(lines, std::string("Grundwert: ") + bases[suit]));
  EXPECT_TRUE(Contains(lines, "Reizwert: " + std::to_string(game_.currentBid())));
  EXPECT_TRUE(Contains(lines, "Skat:"));
  EXPECT_TRUE(Contains(lines, "Berechnung: "));
  const auto& sit = game_.situation();
  EXPECT_TRUE(Contains(lines, std::string(sit.withTopJack ? "mit " : "ohne ") + std::to_string(sit.matadors) + " Spiel"));
  EXPECT_TRUE(Contains(lines, "Punkte: " + std::to_string(game_.LastGameValue())));
  EXPECT_TRUE(Contains(lines, "Es werden folgende Punkte gebucht: " + std::to_string(game_.LastGameValue())));
  EXPECT_TRUE(ContainsPrefix(lines, game_.GetDeclarer() == 0 ? "Sie haben" : ""));
  EXPECT_TRUE(Contains(lines, "verloren:") != game_.LastGameWon());
}

class TableSettlement : public TableTest, public ::testing::WithParamInterface<int> {
 protected:
  // The finished game's panel painted, with the texts it drew.
  std::vector<host::DrawnText> PaintTheSettlement() {
    view_->SetPhase(ui::kPhaseGameOver, true);
    host::ShowItem(window_, ui::kItemNewDeal, true);
    host::RecordDrawnTexts(true);
    Paint();
    std::vector<host::DrawnText> texts = host::DrawnTexts();
    host::RecordDrawnTexts(false);
    return texts;
  }
};

// Where the gold ribbon of the calculation lies in the painted window: it
// hangs beside "Berechnung: " (the text ends where the ribbon begins).
host::Rect FindRibbon(const QImage& window, const QImage& ribbon, const host::Rect& heading) {
  host::Rect best;
  int bestSame = 0;
  for (int y = heading.top - 24; y <= heading.bottom + 12; ++y) {
    for (int x = heading.right - 8; x <= heading.right + 12; ++x) {
      if (x < 0 || y < 0 || x + ribbon.width() > window.width() || y + ribbon.height() > window.height()) continue;
      const int same = MatchingPixels(window, ribbon, x, y);
      if (same > bestSame) bestSame = same, best = host::Rect::FromSize(x, y, ribbon.width(), ribbon.height());
    }
  }
  return bestSame * 2 > Samples(ribbon) ? best : host::Rect{};
}

// The calculation's lines of a suit or Grand game stand below its ribbon,
// readable, in every room size: the ribbon hides none of them.
TEST_P(TableSettlement, TheCalculationsRibbonCoversNoLine) {
  const int roomSize = GetParam();
  for (uint8_t kind : {game::kKindSuit, game::kKindGrand}) {
    SCOPED_TRACE(kind);
    OpenTable(roomSize);
    ASSERT_TRUE(Declare(kind));
    PlayToTheEnd();
    const std::vector<host::DrawnText> texts = PaintTheSettlement();
    Snapshot("ui_table_settlement_ribbon_size" + std::to_string(roomSize) + "_" + std::to_string(kind) + ".png");
    const QImage image = host::WindowImage(window_);
    platform::Picture* ribbon = platform::GetPicture(3007);
    ASSERT_NE(ribbon, nullptr);
    const QImage ribbonImage = ribbon->image;
    platform::ReleaseResource(ribbon, 2);
    const host::DrawnText* heading = nullptr;
    for (const host::DrawnText& t : texts)
      if (t.window == window_ && t.text == "Berechnung: ") heading = &t;
    ASSERT_NE(heading, nullptr);
    const host::Rect where = FindRibbon(image, ribbonImage, heading->ink);
    ASSERT_FALSE(where.IsEmpty()) << "the ribbon is not drawn whole beside the heading";
    // Every line of the calculation lies clear of the ribbon, and at
    // least the matadors' line is there.
    int lines = 0;
    bool past = false;
    for (const host::DrawnText& t : texts) {
      if (t.window != window_) continue;
      if (&t == heading) {
        past = true;
        continue;
      }
      if (!past || t.ink.IsEmpty() || t.ink.right < where.left) continue;
      if (t.text.rfind("Punkte: ", 0) == 0) break;
      ++lines;
      EXPECT_FALSE(t.ink.Intersects(where)) << "'" << t.text << "' at " << t.ink.top << ".." << t.ink.bottom << ", ribbon "
                                            << where.top << ".." << where.bottom;
    }
    EXPECT_GE(lines, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(RoomSizes, TableSettlement, ::testing::Values(0, 1, 2, 3));

TEST_F(TableTest, GrandOuvertWithBase36ShowsItsBaseAndNoOuvertLine) {
  OpenTable(0);
  ASSERT_TRUE(Declare(game::kKindGrand));
  PlayToTheEnd();
  settings_.SetI16(Preferences::kGrandOuvertBase, 36);
  game_.situation().work.gameFlags |= game::kFlagOuvert | game::kFlagHand;
  view_->SetPhase(ui::kPhaseGameOver, true);
  Paint();
  const std::vector<std::string>& lines = view_->settlementLines();
  EXPECT_TRUE(Contains(lines, "Grundwert: 36 (Grand ouvert)"));
  EXPECT_FALSE(Contains(lines, "Offen"));
  EXPECT_TRUE(Contains(lines, "Hand"));
  // With base 24 the Ouvert counts as a level of its own.
  settings_.SetI16(Preferences::kGrandOuvertBase, 24);
  Paint();
  EXPECT_TRUE(Contains(view_->settlementLines(), "Grundwert: 24 (Grand ouvert)"));
  EXPECT_TRUE(Contains(view_->settlementLines(), "Offen"));
}

// A lost Hand game whose booked value differs from the value scoring left
// in the declarer's record shows the level recomputed from the booking.
TEST_F(TableTest, ALostHandGameShowsTheLevelOfTheBookedValue) {
  OpenTable(0);
  ASSERT_TRUE(Declare(game::kKindSuit));
  PlayToTheEnd();
  auto& sit = game_.situation();
  sit.work.gameFlags |= game::kFlagHand;
  const int declarer = game_.GetDeclarer();
  // The recorded game: 24 points at a multiplier of 2 (12 per level).
  sit.Seat(declarer).bidLimit = skat_player::PackBidValue(24);
  sit.Seat(declarer).multiplier = 2;
  uint8_t* sheet = static_cast<uint8_t*>(game_.scoreSheet());
  const int last = game::sheet::RowCount(sheet) - 1;
  ASSERT_GE(last, 0);
  game::sheet::ScoreRow row = game::sheet::ReadRow(sheet, last);
  row.won = 0;
  row.values = {0, 0, 0};
  row.values[size_t(declarer)] = -72;
  game::sheet::WriteRow(sheet, last, row);
  ASSERT_EQ(game_.LastGameValue(), -72);
  view_->SetPhase(ui::kPhaseGameOver, true);
  Paint();
  const std::vector<std::string>& lines = view_->settlementLines();
  ASSERT_TRUE(Contains(lines, "verloren:"));
  // -72 / (24 / 2) = -6
  const auto it = std::find(lines.begin(), lines.end(), "verloren:");
  ASSERT_NE(it + 1, lines.end());
  EXPECT_EQ(*(it + 1), "-6");
}

// Deals until everybody passes, which is played as Ramsch.
bool DealRamsch(game::SkatGame& game) {
  game.SetComputerSeats(true, true, true);
  for (int tries = 0; tries < 400; ++tries) {
    game.NewDeal(false);
    const game::AuctionResult a = game::RunAuction(game, [](const game::AuctionTurn&) { return 0; });
    if (game::FinishAuction(game, a) == game::DealOutcome::kRamsch) return true;
  }
  return false;
}

// A Ramsch settlement marks the seats that took no trick; in every room
// size the mark stays inside the panel, clear of the points beside it.
TEST_P(TableSettlement, TheNoTrickMarkOfARamschStaysInsideThePanel) {
  const int roomSize = GetParam();
  OpenTable(roomSize);
  ASSERT_TRUE(DealRamsch(game_));
  PlayToTheEnd();
  // Both opponents took no trick (only the drawing reads the flags).
  game_.situation().tookTrick[1] = 0;
  game_.situation().tookTrick[2] = 0;
  const std::vector<host::DrawnText> texts = PaintTheSettlement();
  Snapshot("ui_table_settlement_ramsch_no_trick_size" + std::to_string(roomSize) + ".png");
  platform::Picture* panel = platform::GetPicture(1504);
  ASSERT_NE(panel, nullptr);
  host::Rect R;
  view_->BottomCenterRect(panel, R);
  platform::ReleaseResource(panel, 2);
  int marks = 0;
  for (const host::DrawnText& mark : texts) {
    if (mark.window != window_ || mark.text != "(kein Stich)") continue;
    ++marks;
    EXPECT_LE(mark.ink.right, R.right - 8) << "the mark ends at " << mark.ink.right << ", the panel at " << R.right;
    EXPECT_GE(mark.ink.left, R.left);
    // Nothing on its own line runs into it (the lines lie closer than
    // the ink of their parentheses is tall).
    for (const host::DrawnText& t : texts) {
      const int middle = (t.ink.top + t.ink.bottom) / 2;
      if (t.window != window_ || &t == &mark || t.ink.IsEmpty() || middle < mark.ink.top || middle >= mark.ink.bottom) continue;
      EXPECT_FALSE(mark.ink.Intersects(t.ink)) << "'(kein Stich)' runs into '" << t.text << "'";
    }
  }
  EXPECT_EQ(marks, 2);
}

TEST_F(TableTest, ALostRamschNamesBothLosers) {
  OpenTable(0);
  ASSERT_TRUE(DealRamsch(game_));
  PlayToTheEnd();
  uint8_t* sheet = static_cast<uint8_t*>(game_.scoreSheet());
  const int last = game::sheet::RowCount(sheet) - 1;
  ASSERT_GE(last, 0);
  game::sheet::ScoreRow row = game::sheet::ReadRow(sheet, last);
  row.won = 0;
  row.values = {0, -30, -30};
  game::sheet::WriteRow(sheet, last, row);
  game_.situation().declarer = 1;
  view_->SetPhase(ui::kPhaseGameOver, true);
  Paint();
  Snapshot("ui_table_settlement_ramsch.png");
  const std::vector<std::string>& lines = view_->settlementLines();
  char one[257] = {};
  char two[257] = {};
  game_.GetPlayerName(one, 1);
  game_.GetPlayerName(two, 2);
  EXPECT_TRUE(Contains(lines, std::string(one) + " & " + two + " haben verloren.")) << lines.size();
  EXPECT_TRUE(Contains(lines, "Skat"));
  EXPECT_TRUE(Contains(lines, "Grundwert: Ramsch"));
}

TEST_F(TableTest, DealingPhaseDrawsOnlyTheCommonParts) {
  ASSERT_TRUE(Declare(game::kKindSuit));
  OpenTable(0);
  view_->SetPhase(ui::kPhaseDealing, false);
  Paint();
  const QImage image = host::WindowImage(window_);
  // No hand: the hand places stay white.
  const host::Rect place = view_->handRect(2);
  EXPECT_EQ(image.pixel(place.left + 50, place.top + 50), qRgb(255, 255, 255));
  EXPECT_TRUE(view_->settlementLines().empty());
}

}  // namespace
}  // namespace ui_test
