// Whole Schafkopf deals at the table window, played by simulated input on
// the headless backend: the person answers the play question, names a game
// in the combo box, calls an As and plays every card; each deal ends at the
// result panel with the row the game booked. Snapshots of the phases.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "schafkopf_table_fixture.h"
#include "ui/rooms/stakes.h"

namespace ui_test {
namespace {

class SchafkopfTable : public SchafkopfTableTest {};

TEST(SchafkopfGameRank, LowerRankOutbidsAndToutOutranksEveryPlainGame) {
  struct Case {
    uint32_t kind;
    int rank;
  };
  const Case cases[] = {
      {0, 60},           {schafkopf::kToutFlag, 60},
      {schafkopf::kRufspiel, 58},  {schafkopf::kWenz, 46},
      {schafkopf::kWenzGeier, 51}, {schafkopf::kFarbsolo, 45},
      {schafkopf::kBetteln, 56},   {schafkopf::kFarbsolo | schafkopf::kToutFlag, 15},
      {schafkopf::kReinesFarbsolo, 55}, {schafkopf::kGeierWenzKoenig, 52},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::SchafkopfGameRank(c.kind), c.rank) << c.kind;
  for (uint32_t bit = 2; bit <= 4096; bit <<= 1)
    EXPECT_LT(ui::SchafkopfGameRank(bit | schafkopf::kToutFlag), 30) << bit;
}

TEST_F(SchafkopfTable, TheComboOffersTheGamesByRankUnderTheCalledAceRules) {
  DealUntilAloneToName(true);
  // Nothing named: "***", the Rufspiel, "Sie", nine Tout rows and nine solo
  // rows, no Betteln (its kind bit is not among the defaults).
  EXPECT_EQ(view_->gameChoiceCode(0), -1);
  EXPECT_GE(RowOf(2), 0);
  EXPECT_LT(RowOf(26), 0);
  view_->FillGameCombo(schafkopf::kWenz);
  // After a Wenz only the stronger Farbsolo and, with Tout, "Sie" and the Touts.
  EXPECT_LT(RowOf(2), 0);
  EXPECT_GE(RowOf(15), 0);
  EXPECT_LT(RowOf(16), 0);
  view_->FillGameCombo(schafkopf::kWenzGeier);
  for (int code = 15; code <= 20; ++code) EXPECT_GE(RowOf(code), 0) << code;
  EXPECT_LT(RowOf(21), 0);
}

TEST_F(SchafkopfTable, ARufspielRunsFromThePlayQuestionToTheResultPanel) {
  DealUntilAloneToName(true);
  Snapshot("ui_schaf_game_choice.png");
  const int beeps = backend_->beeps();
  ChooseGame(2);
  ASSERT_EQ(view_->phase(), ui::kPhaseDeclaring);
  ASSERT_EQ(State(), schafkopf::kBidNameGame);
  // Without a suit the call is refused with a beep.
  Press(ui::kItemSkConfirm);
  EXPECT_EQ(backend_->beeps(), beeps + 1);
  int suit = -1;
  for (int i = 0; i < 4 && suit < 0; ++i)
    if (Active(ui::kItemSkSuitFirst + i)) suit = i;
  ASSERT_GE(suit, 0);
  Snapshot("ui_schaf_call.png");
  Press(ui::kItemSkSuitFirst + suit);
  Press(ui::kItemSkConfirm);
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  EXPECT_EQ(game_->Brain()->Game().kind & schafkopf::kKindMask, schafkopf::kRufspiel);
  EXPECT_EQ(game_->Brain()->called.suit, suit);
  EXPECT_EQ(game_->Brain()->partyTable[0], 0);
  Snapshot("ui_schaf_play.png");
  PlayToTheEnd();
  if (HasFailure()) return;
  Snapshot("ui_schaf_result_rufspiel.png");
  ExpectBookedRow();
  EXPECT_TRUE(ResultSays("Gewonnen haben ") || ResultSays("Niemand hat gewonnen"));
}

TEST_F(SchafkopfTable, AWenzOfThePersonEndsAtTheResultPanel) {
  DealUntilAloneToName(false);
  ChooseGame(16);
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  EXPECT_EQ(game_->Brain()->Game().kind & schafkopf::kKindMask, schafkopf::kWenz);
  EXPECT_EQ(game_->Brain()->partyTable[0], 0);
  PlayToTheEnd();
  if (HasFailure()) return;
  Snapshot("ui_schaf_result_wenz.png");
  ExpectBookedRow();
  EXPECT_TRUE(ResultSays("Gewonnen hat " + view_->SeatName(0)) || ResultSays("Verloren hat " + view_->SeatName(0)));
  // The won or lost solo books the person's value with the winners' sign.
  const int value = platform::LoadI16(game_->Row(0), doppelkopf::score_list::kValues);
  EXPECT_NE(value, 0);
}

TEST_F(SchafkopfTable, ThePersonPassingEveryDealReachesTheResultPanel) {
  // Whatever the computer seats do after the person says "Weiter": a game
  // of theirs is played out, or all passed and the deal is booked void.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    StartGame(seed);
    OpenTable(ui::kRoomMedium);
    Deal();
    if (seed == 1) Snapshot("ui_schaf_play_question.png");
    ASSERT_TRUE(Active(ui::kItemSkPass)) << seed;
    Press(ui::kItemSkPass);
    for (int guard = 0; guard < 4 && view_->phase() != ui::kPhasePlaying && view_->phase() != ui::kPhaseGameOver;
         ++guard) {
      if (Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
      else if (Active(ui::kItemSkGiveUpBid)) Press(ui::kItemSkGiveUpBid);
    }
    if (view_->phase() == ui::kPhasePlaying) PlayToTheEnd();
    if (HasFailure()) return;
    ASSERT_EQ(view_->phase(), ui::kPhaseGameOver) << seed;
    ExpectBookedRow();
    EXPECT_FALSE(view_->resultLines().empty());
  }
}

TEST_F(SchafkopfTable, InARoomTheGamesPointsMoveTheCapitalByTheStake) {
  // A stake game (end rule 1) in rooms mode: after the deal the capital
  // moves by the person's booked points times the stake per point.
  platform::StoreI32(rules_.data(), SchafkopfRules::kEndRule, 1);
  settings_.SetI16(Preferences::kRoomsModeWord, 2);
  settings_.SetI32(Preferences::kStakePerPoint, 50);
  settings_.AddCapital(100000);
  double before = 0;
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    StartGame(seed);
    OpenTable(ui::kRoomMedium);
    view_->SetRoom(2);
    before = settings_.Capital();
    Deal();
    ASSERT_TRUE(Active(ui::kItemSkPass)) << seed;
    Press(ui::kItemSkPass);
    for (int guard = 0; guard < 4 && view_->phase() != ui::kPhasePlaying && view_->phase() != ui::kPhaseGameOver;
         ++guard) {
      if (Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
      else if (Active(ui::kItemSkGiveUpBid)) Press(ui::kItemSkGiveUpBid);
    }
    if (view_->phase() == ui::kPhasePlaying) PlayToTheEnd();
    if (HasFailure()) return;
    ASSERT_EQ(game_->RowCount(), 1) << seed;
    const int own = platform::LoadI16(game_->Row(0), doppelkopf::score_list::kValues);
    if (own == 0) continue;
    EXPECT_EQ(view_->phase(), ui::kPhaseGameOver);
    EXPECT_NEAR(settings_.Capital() - before, own * 50 / 100.0, 1e-6) << seed;
    return;
  }
  FAIL() << "no deal booked points for the person";
}

// "Zur Rezeption" and "Restaurant" act in the rooms only; the statistics
// and the score sheet open at the table either way.
TEST_F(SchafkopfTable, TheReceptionAndTheRestaurantAreOfferedInTheRoomsOnly) {
  const host::res::MenuTemplate* menu = ui_test::ProgramMenuTemplate("Schafkopfmenu");
  ASSERT_NE(menu, nullptr);
  ui::MainMenu = host::CreateMenu(*menu);
  auto on = [](int id) { return host::IsMenuItemEnabled(ui::MainMenu, id); };
  StartGame(3);
  OpenTable(ui::kRoomMedium);
  Deal();
  for (int rooms : {0, 1}) {
    SCOPED_TRACE(rooms);
    platform::RoomsMode = uint8_t(rooms);
    view_->UpdateMenus();
    EXPECT_EQ(on(ui::kCmdFpReception), rooms != 0);
    EXPECT_EQ(on(ui::kCmdFpRestaurant), rooms != 0);
    EXPECT_TRUE(on(ui::kCmdFpStatistics));
    EXPECT_TRUE(on(ui::kCmdFpScoreSheet));
  }
  platform::RoomsMode = 0;
  CloseTable();
  host::DestroyMenu(ui::MainMenu);
  ui::MainMenu = 0;
}

// In a room whose modifier punishes an announcement at the wrong time the
// menu offers every doubling through trick play, while "Nächste Ansage"
// still names the one that is open; the soul flag alone changes nothing.
TEST_F(SchafkopfTable, ARoomThatPunishesAWrongDoublingOffersThemAllInTrickPlay) {
  const host::res::MenuTemplate* menu = ui_test::ProgramMenuTemplate("Schafkopfmenu");
  ASSERT_NE(menu, nullptr);
  ui::MainMenu = host::CreateMenu(*menu);
  platform::StoreI16(rules_.data(), SchafkopfRules::kKontraAllowed, 1);
  platform::StoreI16(rules_.data(), SchafkopfRules::kSupraAllowed, 1);
  auto on = [](int id) { return host::IsMenuItemEnabled(ui::MainMenu, id); };
  bool found = false;
  for (uint32_t seed = 1; seed <= 30 && !found; ++seed) {
    StartGame(seed);
    OpenTable(ui::kRoomMedium);
    Deal();
    for (int guard = 0; guard < 8 && view_->phase() != ui::kPhasePlaying && view_->phase() != ui::kPhaseGameOver;
         ++guard) {
      if (Active(ui::kItemSkPass)) Press(ui::kItemSkPass);
      else if (Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
      else if (Active(ui::kItemSkGiveUpBid)) Press(ui::kItemSkGiveUpBid);
    }
    if (HasFailure()) break;
    if (view_->phase() != ui::kPhasePlaying) continue;
    found = true;
    platform::RoomsMode = 1;
    struct Case {
      int16_t soul, bits;
      bool all;
    };
    for (const Case& c : {Case{1, 0, false}, Case{0, 0x2, true}}) {
      SCOPED_TRACE(c.bits);
      settings_.SetI16(ui::kSoulFlagOffset, c.soul);
      settings_.SetI16(ui::kModifierBitsOffset, c.bits);
      view_->UpdateMenus();
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(on(1301 + k), c.all || view_->MayAnnounceDoubling(k)) << k;
      EXPECT_EQ(on(ui::kCmdFpNextAnnouncement), view_->NextDoubling() >= 0);
      if (view_->NextDoubling() >= 0) EXPECT_TRUE(view_->MayAnnounceDoubling(view_->NextDoubling()));
    }
    platform::RoomsMode = 0;
    settings_.SetI16(ui::kSoulFlagOffset, 0);
    settings_.SetI16(ui::kModifierBitsOffset, 0);
  }
  CloseTable();
  host::DestroyMenu(ui::MainMenu);
  ui::MainMenu = 0;
  EXPECT_TRUE(found) << "no deal reached trick play";
}

TEST_F(SchafkopfTable, TheAnnouncementMenuOffersTheDoublingAndMakesIt) {
  const host::res::MenuTemplate* menu = ui_test::ProgramMenuTemplate("Schafkopfmenu");
  ASSERT_NE(menu, nullptr);
  ui::MainMenu = host::CreateMenu(*menu);
  platform::StoreI16(rules_.data(), SchafkopfRules::kKontraAllowed, 1);
  platform::StoreI16(rules_.data(), SchafkopfRules::kSupraAllowed, 1);
  auto on = [](int id) { return host::IsMenuItemEnabled(ui::MainMenu, id); };
  // A computer seat's game in which nobody doubled yet: the person, an
  // opponent holding all cards, may say Kontra and nothing else.
  bool found = false;
  for (uint32_t seed = 1; seed <= 30 && !found; ++seed) {
    StartGame(seed);
    OpenTable(ui::kRoomMedium);
    Deal();
    if (!Active(ui::kItemSkPass)) continue;
    Press(ui::kItemSkPass);
    for (int guard = 0; guard < 4 && view_->phase() != ui::kPhasePlaying && view_->phase() != ui::kPhaseGameOver;
         ++guard) {
      if (Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
      else if (Active(ui::kItemSkGiveUpBid)) Press(ui::kItemSkGiveUpBid);
    }
    if (HasFailure()) break;
    const schafkopf::SchafkopfBrain* b = game_->Brain();
    if (view_->phase() != ui::kPhasePlaying || b->announcementCount != 0 || !b->MayDoubleNow(0) ||
        b->IsDeclarer(0) || b->HoldsCalledCard(0))
      continue;
    found = true;
    view_->UpdateMenus();
    EXPECT_EQ(host::GetMenuItemText(ui::MainMenu, 1301).value_or(""), "&Kontra");
    EXPECT_EQ(host::GetMenuItemText(ui::MainMenu, 1303).value_or(""), "S&upra");
    EXPECT_EQ(host::GetMenuItemText(ui::MainMenu, 1304).value_or(""), "Res&upra");
    // The Doppelkopf announcements and solo previews are not in this menu.
    for (int id : {1305, 1306, 1308, 1309, int(ui::kCmdFpPreviewFirst), int(ui::kCmdFpPreviewLast)})
      EXPECT_FALSE(host::GetMenuItemText(ui::MainMenu, id).has_value()) << id;
    EXPECT_TRUE(on(1301));
    EXPECT_TRUE(on(ui::kCmdFpNextAnnouncement));
    for (int id : {1302, 1303, 1304}) EXPECT_FALSE(on(id)) << id;
    // F5 (the next doubling) says Kontra.
    host::SendMessage(window_, host::kMsgCommand, ui::kCmdFpNextAnnouncement, 0);
    Dispatch();
    ASSERT_GE(b->announcementCount, 1);
    EXPECT_EQ(b->announcements[0].words[0], schafkopf::kKontra);
    EXPECT_EQ(b->announcements[0].words[1], 0);
    view_->UpdateMenus();
    // Once said, Kontra is gone and Re belongs to the playing party.
    for (int id : {1301, 1302, int(ui::kCmdFpNextAnnouncement)}) EXPECT_FALSE(on(id)) << id;
    // A doubling asked for when it is not open is refused with a message.
    boxTexts_.clear();
    host::SendMessage(window_, host::kMsgCommand, 1301, 0);
    Dispatch();
    EXPECT_EQ(b->announcementCount, 1);
    EXPECT_TRUE(BoxShown("Tut mir leid. Dies k\xC3\xB6nnen Sie nicht ansagen!"));
  }
  CloseTable();
  host::DestroyMenu(ui::MainMenu);
  ui::MainMenu = 0;
  EXPECT_TRUE(found) << "no computer game without doubling in which the person defends";
}

TEST_F(SchafkopfTable, ABubblesTextStaysInsideTheBubbleAtEverySeat) {
  // The longest game texts in the narrow bubbles (the right-hand seat's
  // among them) are made smaller or broken onto two lines, never drawn
  // past the bubble's left or right edge, nor past the picture that shows
  // the bubble. The seats' answers (bubbles 32..35 and 36..39) and the game
  // names (36..39, where the table shows them) also stay inside its height.
  StartGame(1);
  const std::string answers[] = {"Weiter", "Ich spiele", "Gut", "Stock"};
  const std::string games[] = {"Farbsolo Schellen Tout", "Reines Farbsolo Schellen Tout", "reines Farbsolo (Gras)",
                               "Geier-Wenz-K\xF6nig Tout"};
  for (int roomSize : {ui::kRoomSmall, ui::kRoomMedium, ui::kRoomLarge, ui::kRoomHuge}) {
    OpenTable(roomSize);
    for (int element = 32; element <= 39; ++element) {
      host::Rect r;
      view_->GetElementRect(element, r);
      // The bubble as it is drawn: its picture at the element's top left.
      host::Rect shown = r;
      if (const platform::Picture* picture = view_->ElementPicture(element)) {
        host::Rect bounds;
        platform::GetPictureRect(picture, &bounds);
        shown.right = shown.left + bounds.Width();
        shown.bottom = shown.top + bounds.Height();
      }
      auto check = [&](const std::string& text, bool height) {
        SCOPED_TRACE(std::to_string(element) + " '" + text + "' size " + std::to_string(roomSize));
        host::RecordDrawnTexts(true);
        view_->DrawBubbleText(element, text);
        std::string drawn;
        std::vector<host::Rect> inks;
        for (const host::DrawnText& t : host::DrawnTexts()) {
          if (t.window != window_) continue;
          drawn += t.text;
          // The lines of one text lie apart.
          for (const host::Rect& other : inks) EXPECT_FALSE(t.ink.Intersects(other)) << t.text;
          inks.push_back(t.ink);
          EXPECT_GE(t.ink.left, std::max(r.left, shown.left)) << t.text;
          EXPECT_LE(t.ink.right, std::min(r.right, shown.right)) << t.text;
          if (height) {
            EXPECT_GE(t.ink.top, shown.top) << t.text;
            EXPECT_LE(t.ink.bottom, shown.bottom) << t.text;
          }
        }
        host::RecordDrawnTexts(false);
        // Nothing of the text is lost by the break.
        std::string expected = text;
        expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
        drawn.erase(std::remove(drawn.begin(), drawn.end(), ' '), drawn.end());
        EXPECT_EQ(drawn, expected);
      };
      for (const std::string& text : answers) check(text, true);
      for (const std::string& text : games) check(text, element >= 36);
    }
  }
}

TEST_F(SchafkopfTable, ThePersonWhoDealsAndAloneWantsToPlayGetsTheWholeGameChoice) {
  // The person deals (the seat after it starts), the three others say
  // "Weiter", the person "Ich spiele": the game choice comes at once with
  // its combo box and its confirm button, in every room size.
  int found = 0;
  for (int roomSize : {ui::kRoomSmall, ui::kRoomMedium, ui::kRoomLarge}) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      StartGame(seed);
      OpenTable(roomSize);
      game_->dealer = 3;  // the next deal is the person's
      Deal();
      ASSERT_EQ(game_->dealer, 0);
      if (!Active(ui::kItemSkPlay)) continue;
      bool othersPass = true;
      for (int s = 1; s < 4; ++s) othersPass = othersPass && game_->BidAnswer(s) == schafkopf::kAnswerPass;
      if (!othersPass) continue;
      Press(ui::kItemSkPlay);
      if (HasFailure()) return;
      ASSERT_EQ(Phase(), ui::kPhaseDeclaring) << seed;
      ASSERT_EQ(State(), schafkopf::kBidAskLocalGameAlone) << seed;
      EXPECT_TRUE(Active(ui::kItemSkGameCombo)) << seed;
      EXPECT_TRUE(Active(ui::kItemSkConfirm)) << seed;
      // The button lies inside the window, clear of the combo box.
      const host::Rect client = host::GetClientRect(window_);
      const host::Rect confirm = host::GetItemRect(window_, ui::kItemSkConfirm);
      EXPECT_TRUE(client.Contains({confirm.left, confirm.top}) && client.Contains({confirm.right - 1, confirm.bottom - 1}))
          << seed;
      EXPECT_FALSE(confirm.Intersects(host::GetItemRect(window_, ui::kItemSkGameCombo))) << seed;
      ++found;
      break;
    }
  }
  EXPECT_EQ(found, 3);
}

}  // namespace
}  // namespace ui_test
