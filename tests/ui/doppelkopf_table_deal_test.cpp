// Whole Doppelkopf deals at the table window, played by simulated input on
// the headless backend: the person answers the questions, names a game,
// gives back a poverty's cards and plays every card; each deal ends at the
// result panel with the row the game booked.
#include "doppelkopf_fixture.h"

namespace ui_test {
namespace {

using namespace brain;

class DoppelkopfDeal : public DoppelkopfTableTest {};

TEST_F(DoppelkopfDeal, ANormalGameRunsFromTheDealToTheResultPanel) {
  StartGame(11);
  OpenTable(ui::kRoomMedium);
  ASSERT_EQ(view_->phase(), ui::kPhaseReady);
  const int beepsAtStart = backend_->beeps();
  Deal();
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  EXPECT_TRUE(Active(ui::kItemFpHealthy));
  EXPECT_TRUE(Active(ui::kItemFpReservation));
  Snapshot("ui_doko_deal_questions.png");
  AnswerHealthy();
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  Snapshot("ui_doko_deal_play.png");
  PlayToTheEnd();
  ASSERT_EQ(RowCount(), 1);
  Snapshot("ui_doko_deal_result.png");
  // The panel names the points and the winners the row books.
  const uint8_t* row = game_.Row(0);
  const int w0 = platform::LoadI16(row, doppelkopf::score_list::kWinners);
  ASSERT_GE(w0, 0);
  int sum = 0;
  for (int s = 0; s < 4; ++s) sum += platform::LoadI16(row, doppelkopf::score_list::kValues + 2 * s);
  EXPECT_EQ(sum, 0);
  bool named = false;
  for (const std::string& line : view_->resultLines()) named = named || line.find(view_->SeatName(w0)) != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_TRUE(Active(ui::kItemFpNextGame));
  // Nothing along the way was refused or missing.
  EXPECT_EQ(backend_->beeps(), beepsAtStart);
  EXPECT_TRUE(boxTexts_.empty()) << boxTexts_.front();
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

using namespace brain;

class DoppelkopfPaths : public DoppelkopfTableTest {
 protected:
  // Deals (the menu's "Neu austeilen" does the same) until the person's
  // hand fits.
  template <class Fits>
  void DealUntil(Fits fits, int tries = 400) {
    Deal();
    for (int i = 0; i < tries && !fits(); ++i) view_->SetPhase(ui::kPhaseBidding, false);
    ASSERT_TRUE(fits()) << "no fitting deal";
  }
  uint32_t RowKind() { return platform::LoadU32(game_.Row(RowCount() - 1), doppelkopf::score_list::kKind); }
  int RowSum() {
    int sum = 0;
    for (int s = 0; s < 4; ++s) sum += platform::LoadI16(game_.Row(RowCount() - 1), doppelkopf::score_list::kValues + 2 * s);
    return sum;
  }
  // Whether the result panel, drawn now, wrote the text.
  bool ResultSays(const std::string& text) {
    Paint();
    for (const std::string& line : view_->resultLines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // After "Vorbehalt", "Weiter": true when the game-choice panel shows.
  bool ReservationLeadsToTheChoice() {
    Press(ui::kItemFpReservation);
    if (HasFailure()) return false;
    if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemFpEvaluate)) Press(ui::kItemFpEvaluate);
    return view_->phase() == ui::kPhaseDeclaring && game_.stateWord >= doppelkopf::kStateNameReservation;
  }
};

TEST_F(DoppelkopfPaths, AHochzeitIsChosenInThePanelAndBooked) {
  StartGame(21);
  OpenTable(ui::kRoomMedium);
  // A hand with both Kreuz Damen and no computer seat with a reservation.
  Deal();
  bool ok = false;
  for (int i = 0; i < 400 && !ok; ++i) {
    if (game_.HoldsBothKreuzDamen(0)) {
      ok = ReservationLeadsToTheChoice();
      if (HasFailure()) return;
    }
    if (!ok) view_->SetPhase(ui::kPhaseBidding, false);
  }
  ASSERT_TRUE(ok);
  EXPECT_EQ(view_->gameChoiceCode(1), ui::kChoiceHochzeit);
  Snapshot("ui_doko_hochzeit_choice.png");
  ChooseGame(ui::kChoiceHochzeit);
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  EXPECT_EQ(game_.Brain()->Game().kind & kGameKindBits, kKindHochzeit);
  PlayToTheEnd();
  ASSERT_EQ(RowCount(), 1);
  // The row books the game the table showed (a Hochzeit, or a solo when no
  // partner was found), and the panel names the winners.
  const uint32_t kind = RowKind() & kGameKindBits;
  EXPECT_TRUE(kind == kKindHochzeit || kind == kKindFarbsolo) << kind;
  EXPECT_EQ(RowSum(), 0);
  EXPECT_FALSE(view_->resultLines().empty());
}

TEST_F(DoppelkopfPaths, ASuitSoloNeedsItsSuitAndIsPlayedAndBookedAsASolo) {
  StartGame(5);
  OpenTable(ui::kRoomMedium);
  Deal();
  bool ok = false;
  for (int i = 0; i < 200 && !ok; ++i) {
    ok = !game_.HoldsBothKreuzDamen(0) && ReservationLeadsToTheChoice();
    if (HasFailure()) return;
    if (!ok) view_->SetPhase(ui::kPhaseBidding, false);
  }
  ASSERT_TRUE(ok);
  // Without a suit the choice is refused with a beep and the panel stays.
  const int beeps = backend_->beeps();
  const host::WindowId combo = host::GetDialogItem(window_, ui::kItemFpGameCombo);
  int row = -1;
  for (int r = 0; r < 19; ++r)
    if (view_->gameChoiceCode(r) == ui::kChoiceFarbsolo) row = r;
  ASSERT_GE(row, 0);
  host::SetSelection(combo, row);
  host::headless::AcceptEntry(window_, ui::kItemFpGameCombo, row);
  Dispatch();
  EXPECT_TRUE(Active(ui::kItemFpSuitFirst + 3));
  Press(ui::kItemFpConfirm);
  EXPECT_GT(backend_->beeps(), beeps);
  EXPECT_EQ(view_->phase(), ui::kPhaseDeclaring);
  Snapshot("ui_doko_solo_choice.png");
  ChooseGame(ui::kChoiceFarbsolo, 3);
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  EXPECT_EQ(game_.Brain()->Game().kind & kGameKindBits, kKindFarbsolo);
  EXPECT_EQ(game_.Brain()->Game().trumpSuit, 3);
  EXPECT_EQ(game_.Brain()->soloist, 0);
  PlayToTheEnd();
  ASSERT_EQ(RowCount(), 1);
  EXPECT_EQ(RowKind() & kGameKindBits, kKindFarbsolo);
  EXPECT_EQ(RowSum(), 0);
  // A solo counts three times for the soloist.
  const int own = platform::LoadI16(game_.Row(0), doppelkopf::score_list::kValues);
  const int other = platform::LoadI16(game_.Row(0), doppelkopf::score_list::kValues + 2);
  EXPECT_EQ(own, -3 * other);
  EXPECT_TRUE(ResultSays(ui::DoppelkopfTableView().GameKindText(kKindFarbsolo, 3)) || ResultSays("Kreuz"));
}

TEST_F(DoppelkopfPaths, ThePersonTakesAPovertyAndGivesBackChosenCards) {
  SetRule(DoppelkopfRules::kPovertyRule, 1);
  SetRule(DoppelkopfRules::kPovertyTrumpLimit, 3);
  StartGame(3);
  OpenTable(ui::kRoomMedium);
  Deal();
  bool asked = false;
  for (int i = 0; i < 600 && !asked; ++i) {
    if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemFpHealthy)) {
      Press(ui::kItemFpHealthy);
      if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemFpEvaluate)) Press(ui::kItemFpEvaluate);
    }
    asked = view_->phase() == ui::kPhaseDeclaring && game_.stateWord == doppelkopf::kStatePoverty && Active(ui::kItemFpYes);
    if (!asked) view_->SetPhase(ui::kPhaseBidding, false);
  }
  ASSERT_TRUE(asked);
  Snapshot("ui_doko_poverty_question.png");
  const int poor = game_.poorSeat;
  ASSERT_GE(poor, 1);
  Press(ui::kItemFpYes);
  ASSERT_EQ(view_->phase(), ui::kPhase6);
  Card given[4] = {};
  const int n = game_.PovertyGivenCards(given);
  ASSERT_GT(n, 0);
  EXPECT_FALSE(Active(ui::kItemFpEvaluate2));
  // A received card is refused (beep) while plain cards are left.
  const int beeps = backend_->beeps();
  host::headless::Click(window_, Center(view_->exchangeRect(0)));
  Dispatch();
  EXPECT_GT(backend_->beeps(), beeps);
  // The person chooses the plain cards to give back, then trumps of the
  // own hand.
  uint8_t hand[12] = {};
  game_.GetHand(hand, 0);
  std::vector<Card> returned;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 12 && int(returned.size()) < n; ++i) {
      if (hand[i] == 0 || game_.Brain()->IsTrump(hand[i]) != (pass == 1)) continue;
      const int before = backend_->beeps();
      host::headless::Click(window_, Center(view_->cardRect(i)));
      Dispatch();
      ASSERT_EQ(backend_->beeps(), before) << "card " << int(hand[i]) << " refused";
      returned.push_back(hand[i]);
    }
  }
  ASSERT_EQ(int(returned.size()), n);
  EXPECT_TRUE(Active(ui::kItemFpEvaluate2));
  Snapshot("ui_doko_poverty_exchange.png");
  Press(ui::kItemFpEvaluate2);
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  // The person now holds the given cards, the poor seat the returned ones;
  // every hand still holds twelve cards.
  for (int g = 0; g < n; ++g) EXPECT_TRUE(HandHas(0, given[g]));
  for (Card c : returned) EXPECT_TRUE(HandHas(poor, c));
  // (The seats before the person have played their first card.)
  int counts[4] = {};
  game_.GetSeatCardCounts(counts);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(counts[s] + (game_.PlayedCardOf(s) != 0 ? 1 : 0), 12) << s;
  EXPECT_NE(game_.Brain()->Game().kind & doppelkopf::kPovertyFlag, 0u);
  PlayToTheEnd();
  ASSERT_EQ(RowCount(), 1);
  EXPECT_EQ(RowSum(), 0);
}

TEST_F(DoppelkopfPaths, ThePersonAnnouncesReAndTheTableShowsIt) {
  StartGame(8);
  OpenTable(ui::kRoomMedium);
  Deal();
  // A normal game in which the person is Re (holds one Kreuz Dame).
  bool ok = false;
  for (int i = 0; i < 200 && !ok; ++i) {
    if (!game_.HoldsBothKreuzDamen(0) && HandHas(0, kKreuzDame)) {
      AnswerHealthy();
      ok = view_->phase() == ui::kPhasePlaying && game_.Brain()->seats[0].partyFlag != 0 && !game_.Brain()->IsSoloGame();
    }
    if (!ok) view_->SetPhase(ui::kPhaseBidding, false);
  }
  ASSERT_TRUE(ok);
  // Kontra is not the person's to say: refused with a warning.
  const size_t boxes = boxTexts_.size();
  ui::DoppelkopfTableProc(window_, host::kMsgCommand, host::MakeWParam(uint16_t(ui::kCmdFpAnnounceFirst), 0), 0);
  Dispatch();
  ASSERT_GT(boxTexts_.size(), boxes);
  EXPECT_NE(boxTexts_.back().find("nicht ansagen"), std::string::npos);
  ui::DoppelkopfTableProc(window_, host::kMsgCommand, host::MakeWParam(uint16_t(ui::kCmdFpAnnounceFirst + 1), 0), 0);
  Dispatch();
  ASSERT_GE(game_.Brain()->announcementCount, 1);
  EXPECT_EQ(game_.Brain()->announcements[0].words[0], 1);
  EXPECT_EQ(game_.Brain()->announcements[0].words[1], 0);
  Snapshot("ui_doko_announced_re.png");
  PlayToTheEnd();
  ASSERT_EQ(RowCount(), 1);
  EXPECT_TRUE(ResultSays("Re"));
}

TEST_F(DoppelkopfPaths, AComputerSeatsAnnouncementIsVoicedAndShownWithItsSeat) {
  StartGame(31);
  OpenTable(ui::kRoomMedium);
  // Normal games until a computer seat announces.
  int seat = -1;
  for (int deal = 0; deal < 60 && seat < 0; ++deal) {
    if (deal == 0) Deal();
    else Press(ui::kItemFpNextGame);
    if (view_->phase() == ui::kPhaseBidding) AnswerHealthy();
    if (view_->phase() != ui::kPhasePlaying) continue;
    voices_.clear();
    for (int steps = 0; steps < 60 && view_->phase() == ui::kPhasePlaying && seat < 0; ++steps) {
      PlayStep();
      for (int i = 0; i < std::min<int>(game_.Brain()->announcementCount, 12); ++i)
        if (game_.Brain()->announcements[i].words[1] != 0) seat = game_.Brain()->announcements[i].words[1];
    }
    if (seat < 0) PlayToTheEnd();
  }
  ASSERT_GE(seat, 1) << "no computer seat announced";
  const int kind = game_.Brain()->announcements[0].words[0];
  // Its voice (Kontra 1530, Re 1531, ...) was spoken by that seat.
  bool voiced = false;
  for (const auto& [sound, person] : voices_)
    voiced = voiced || (person == seat && sound >= 1524 && sound <= 1602 && sound != 1503);
  EXPECT_TRUE(voiced);
  Snapshot("ui_doko_computer_announced.png");
  PlayToTheEnd();
  // The player table of the result names it in the seat's row.
  EXPECT_TRUE(ResultSays(kind == 0 ? "Kontra" : "Re"));
}

TEST_F(DoppelkopfPaths, EveryGameKindsTextStaysInsideEverySeatsBubble) {
  // The longest texts the Doppelkopf bubbles show (a suit solo's name with
  // its suit) are made smaller or broken at blanks, never drawn past a
  // bubble's left or right edge, and nothing of them is lost.
  StartGame(3);
  std::vector<std::string> texts;
  for (int room : {ui::kRoomMedium, ui::kRoomLarge}) {
    OpenTable(room);
    if (texts.empty()) {
      for (uint32_t bit = 1; bit <= 8192; bit <<= 1)
        for (int suit = 0; suit < 4; ++suit) {
          const std::string text = view_->GameKindText(bit, suit);
          if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
        }
      ASSERT_GE(texts.size(), 10u);
    }
    for (int element = 32; element <= 39; ++element) {
      host::Rect r;
      view_->GetElementRect(element, r);
      for (const std::string& text : texts) {
        host::RecordDrawnTexts(true);
        view_->DrawBubbleText(element, text);
        std::string drawn;
        for (const host::DrawnText& t : host::DrawnTexts()) {
          if (t.window != window_) continue;
          drawn += t.text;
          EXPECT_GE(t.ink.left, r.left) << element << " '" << text << "' room " << room;
          EXPECT_LE(t.ink.right, r.right) << element << " '" << text << "' room " << room;
        }
        host::RecordDrawnTexts(false);
        std::string expected = text;
        expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
        drawn.erase(std::remove(drawn.begin(), drawn.end(), ' '), drawn.end());
        EXPECT_EQ(drawn, expected) << element;
      }
    }
  }
}

TEST_F(DoppelkopfPaths, AComputerSeatsAnnouncementSpeaksInItsBubbleAndLeavesTheOtherTrickCardsAlone) {
  for (int room : {ui::kRoomMedium, ui::kRoomLarge}) {
    SCOPED_TRACE(room);
    StartGame(31);
    OpenTable(room);
    // Play until a computer seat has announced during the trick on the table.
    int seat = -1;
    for (int deal = 0; deal < 60 && seat < 0; ++deal) {
      if (deal == 0) Deal();
      else Press(ui::kItemFpNextGame);
      if (view_->phase() == ui::kPhaseBidding) AnswerHealthy();
      for (int steps = 0; steps < 60 && view_->phase() == ui::kPhasePlaying && seat < 0; ++steps) {
        PlayStep();
        for (int s = 1; s < 4 && seat < 0; ++s)
          if (game_.AnnouncedThisTrick(s) && game_.Brain()->trickCards[s] != 0) seat = s;
      }
      if (seat < 0) PlayToTheEnd();
    }
    ASSERT_GE(seat, 1) << "no computer seat announced";
    Snapshot(room >= ui::kRoomLarge ? "ui_doko_bubble_large.png" : "ui_doko_bubble.png");
    const QImage painted = host::WindowImage(window_).copy();
    // The repaint shows the seat's bubble: its picture is drawn at its place.
    const int element = room >= ui::kRoomLarge ? seat + 36 : seat + 32;
    const platform::Picture* picture = view_->ElementPicture(element);
    ASSERT_NE(picture, nullptr);
    host::Rect place;
    view_->GetElementRect(element, place);
    const QImage& bubble = picture->image;
    int same = 0, seen = 0;
    // Its outer rows (the frame, away from the text in the middle).
    for (int y : {1, 2, 3, bubble.height() - 4, bubble.height() - 3}) {
      for (int x = 0; x < bubble.width(); x += 2) {
        const QRgb want = bubble.pixel(x, y);
        if (qAlpha(want) < 255) continue;
        ++seen;
        same += (painted.pixel(place.left + x, place.top + y) & 0xffffff) == (want & 0xffffff);
      }
    }
    ASSERT_GT(seen, 20);
    EXPECT_GE(same * 10, seen * 9) << "the speech bubble is missing: " << same << " of " << seen;
    // Marking the announcement, as the game flow does, draws only on the
    // seat's own trick card and in its bubble: the other seats' trick cards
    // and the rest of the table stay as the repaint showed them.
    view_->DrawAnnouncementMarks(seat, -1, 1);
    const QImage& again = host::WindowImage(window_);
    host::Rect own;
    view_->SeatTrickRect(own, seat);
    host::Rect bubbleRect;
    view_->GetElementRect(seat + 32, bubbleRect);
    int changed = 0;
    for (int y = 0; y < painted.height(); ++y)
      for (int x = 0; x < painted.width(); ++x) {
        if (own.Contains({x, y}) || place.Contains({x, y}) || bubbleRect.Contains({x, y})) continue;
        changed += painted.pixel(x, y) != again.pixel(x, y);
      }
    EXPECT_EQ(changed, 0) << "the mark drew outside its own trick card and bubble";
    for (int other = 0; other < 4; ++other) {
      if (other == seat) continue;
      host::Rect r;
      view_->SeatTrickRect(r, other);
      EXPECT_FALSE(r.Intersects(place)) << "the bubble covers the trick card of seat " << other;
    }
    // A repaint while a seat pauses (a Delay is running) keeps the cards
    // already on the table instead of leaving the cloth where they lie.
    ui::DelayDepth = 1;
    Paint();
    ui::DelayDepth = 0;
    const QImage& paused = host::WindowImage(window_);
    for (int s = 0; s < 4; ++s) {
      if (game_.Brain()->trickCards[s] == 0) continue;
      host::Rect r;
      view_->SeatTrickRect(r, s);
      int differs = 0;
      for (int y = r.top; y < r.bottom; y += 2)
        for (int x = r.left; x < r.right; x += 2) differs += paused.pixel(x, y) != painted.pixel(x, y);
      EXPECT_EQ(differs, 0) << "the trick card of seat " << s << " is lost in a repaint during a pause";
    }
  }
}

TEST_F(DoppelkopfPaths, InARoomTheGamesPointsMoveTheCapitalByTheStake) {
  settings_.SetI16(Preferences::kRoomsModeWord, 2);
  settings_.SetI32(Preferences::kStakePerPoint, 50);
  StartGame(11);
  OpenTable(ui::kRoomMedium);
  view_->SetRoom(2);
  view_->SetPhase(ui::kPhaseReady, false);
  const double before = settings_.Capital();
  Deal();
  AnswerHealthy();
  PlayToTheEnd();
  ASSERT_EQ(RowCount(), 1);
  // Per point of the person's column, the stake (hundredths).
  const int own = platform::LoadI16(game_.Row(0), doppelkopf::score_list::kValues);
  ASSERT_NE(own, 0);
  EXPECT_NEAR(settings_.Capital() - before, own * 50 / 100.0, 1e-6);
}

// The texts the table draws while it paints (Windows-1252, as the seats'
// names).
std::vector<std::string> PaintedTexts(host::WindowId window) {
  host::RecordDrawnTexts(true);
  host::InvalidateRect(window, nullptr, true);
  host::UpdateWindow(window);
  std::vector<std::string> texts;
  for (const host::DrawnText& t : host::DrawnTexts()) texts.push_back(t.text);
  host::RecordDrawnTexts(false);
  return texts;
}

bool Painted(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts)
    if (t.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(DoppelkopfPaths, ThePlayerPanelHidesThePointsInTheStrongRooms) {
  StartGame(11);
  OpenTable(ui::kRoomMedium);
  Deal();
  AnswerHealthy();
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  for (int steps = 0; steps < 8; ++steps) PlayStep();
  // The pointing hand at the left seat opens its panel.
  view_->HandleCommand(125);
  std::vector<std::string> texts = PaintedTexts(window_);
  ASSERT_TRUE(Painted(texts, view_->SeatName(1)));
  EXPECT_TRUE(Painted(texts, "Augen im Spiel: " + std::to_string(game_.Brain()->pointsTaken[1])));
  EXPECT_TRUE(Painted(texts, host::Utf8ToCp1252("Trümpfe:")));
  view_->SetRoom(5);
  texts = PaintedTexts(window_);
  EXPECT_TRUE(Painted(texts, "Augen im Spiel: ---"));
  EXPECT_FALSE(Painted(texts, "Augen im Spiel: " + std::to_string(game_.Brain()->pointsTaken[1])));
}

TEST_F(DoppelkopfPaths, TheSeriesEndsWithTheFinalStandingAndThePersonsPlace) {
  // The competition's end rule: two games.
  doppelkopf::SetSessionOverCheck([](const std::vector<uint8_t>& list, int kind) {
    return kind == 1 && list.size() >= size_t(doppelkopf::score_list::kHeadBytes) &&
           platform::LoadI32(list.data(), doppelkopf::score_list::kCount) >= 2;
  });
  StartGame(11);
  OpenTable(ui::kRoomMedium);
  for (int deal = 0; deal < 2; ++deal) {
    Deal();
    AnswerHealthy();
    if (view_->phase() == ui::kPhaseDeclaring) ChooseGame(ui::kChoiceFarbsolo, 0);
    PlayToTheEnd();
    if (HasFailure()) break;
  }
  ASSERT_EQ(RowCount(), 2);
  // "Neu Austeilen" ends the series: the final standing, no new deal, the
  // person's place among the four, and outside the rooms the program ends.
  Press(ui::kItemFpNextGame);
  doppelkopf::SetSessionOverCheck({});
  EXPECT_EQ(view_->phase(), ui::kPhaseGameOver);
  EXPECT_FALSE(host::IsItemEnabled(window_, ui::kItemFpNextGame));
  // Equal totals keep the seat order, the person (seat 0) first.
  int better = 0;
  for (int s = 1; s < 4; ++s) better += game_.Total(s) > game_.Total(0);
  EXPECT_EQ(game_.resultSeat, better + 1);
  EXPECT_NE(platform::QuitRequest, 0);
  platform::QuitRequest = 0;
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

class DoppelkopfHandLayout : public DoppelkopfTableTest {};

// In every room size the whole hand lies inside the window, and a played
// card's place shows the table, not an empty white card frame.
TEST_F(DoppelkopfHandLayout, TheHandFitsTheWindowAndAPlayedPlaceIsEmpty) {
  for (int room : {ui::kRoomSmall, ui::kRoomMedium, ui::kRoomLarge, ui::kRoomHuge}) {
    SCOPED_TRACE(room);
    StartGame(11);
    OpenTable(room);
    Deal();
    AnswerHealthy();
    ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
    // A normal game is named as Doppelkopf players name it.
    if (!game_.Brain()->IsSoloGame()) {
      EXPECT_EQ(ui::DoppelkopfTableView().GameKindText(game_.Brain()->Game().kind, 0), "Normalspiel");
    }
    const host::Rect client = host::GetClientRect(window_);
    for (int i = 0; i < view_->handSize(); ++i) {
      const host::Rect r = view_->cardRect(i);
      EXPECT_TRUE(r.left >= client.left && r.top >= client.top && r.right <= client.right && r.bottom <= client.bottom)
          << "place " << i << " " << r.left << "," << r.top << "," << r.right << "," << r.bottom << " in " << client.right
          << "x" << client.bottom;
    }
    uint8_t before[12] = {};
    game_.GetHand(before, 0);
    PlayStep();
    uint8_t after[12] = {};
    game_.GetHand(after, 0);
    int played = -1;
    for (int i = 0; i < 12; ++i)
      if (before[i] != 0 && after[i] == 0) played = i;
    ASSERT_GE(played, 0);
    Paint();
    const QImage& image = host::WindowImage(window_);
    const host::Rect r = view_->cardRect(played);
    // Nothing is drawn there: its edges are the colour of its middle.
    const QRgb cloth = image.pixel(r.left + r.Width() / 2, r.top + r.Height() / 2);
    int drawn = 0;
    for (int d = 0; d < 3; ++d) {
      for (int x = r.left + 4; x < r.right - 4; x += 3) drawn += image.pixel(x, r.top + d) != cloth;
      for (int y = r.top + 4; y < r.bottom - 4; y += 3) drawn += image.pixel(r.left + d, y) != cloth;
    }
    EXPECT_EQ(drawn, 0) << "an empty card frame is drawn at place " << played;
  }
}

}  // namespace
}  // namespace ui_test
