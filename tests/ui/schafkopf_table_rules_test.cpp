// The Schafkopf table under each of its rules, played through the window by
// simulated input: fixed partners, the USA rules with their call panel, the
// compulsory solo with its note and its question round, Betteln, the deal
// that all four pass in each variant the rules allow, the Tout and "Sie"
// that end at the first lost trick, and a series played to its end.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "schafkopf_table_fixture.h"

namespace ui_test {
namespace {

using namespace schafkopf;

class SchafkopfRuleTable : public SchafkopfTableTest {
 protected:
  // Tricks won by the seats outside the playing party.
  int OtherSideTricks() {
    int n = 0;
    for (int s = 0; s < 4; ++s)
      if (game_->Brain()->seats[s].partyFlag == 0) n += game_->TricksWon(s);
    return n;
  }
  int TricksPlayed() {
    int n = 0;
    for (int s = 0; s < 4; ++s) n += game_->TricksWon(s);
    return n;
  }
  // Deals with new seeds until the person and every computer seat pass.
  bool DealUntilAllPass() {
    for (uint32_t seed = 1; seed < 400; ++seed) {
      StartGame(seed);
      OpenTable(ui::kRoomMedium);
      Deal();
      if (!Active(ui::kItemSkPass)) continue;
      bool others = true;
      for (int s = 1; s < 4; ++s) others = others && game_->BidAnswer(s) != kAnswerWantsToPlay;
      if (!others) continue;
      // The seats after the person answer when the person has passed.
      Press(ui::kItemSkPass);
      int passed = 0;
      for (int s = 0; s < 4; ++s) passed += game_->BidAnswer(s) == kAnswerPass;
      if (passed == 4) return true;
    }
    return false;
  }
};

TEST_F(SchafkopfRuleTable, UnderFixedPartnersTheEichelOberPlaysWithTheSeatOpposite) {
  SetRule(SchafkopfRules::kRuleSet, 0);
  for (uint32_t seed : {2u, 5u, 9u}) {
    SCOPED_TRACE(seed);
    StartGame(seed);
    OpenTable(ui::kRoomMedium);
    Deal();
    // No question: the cards are played at once.
    ASSERT_EQ(Phase(), ui::kPhasePlaying);
    EXPECT_FALSE(host::IsItemVisible(window_, ui::kItemSkPlay));
    EXPECT_EQ(MaskedKind(), kRufspiel);
    int holder = -1;
    for (int s = 0; s < 4 && holder < 0; ++s)
      if (game_->Brain()->SeatHoldsCard(s, kEichelOber)) holder = s;
    ASSERT_GE(holder, 0);
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(game_->Brain()->seats[s].partyFlag != 0, s == holder || s == (holder + 2) % 4) << s;
    PlayToTheEnd();
    if (HasFailure()) return;
    ExpectBookedRow();
    const std::string a = view_->SeatName(holder), b = view_->SeatName((holder + 2) % 4);
    const std::string c = view_->SeatName((holder + 1) % 4), d = view_->SeatName((holder + 3) % 4);
    EXPECT_TRUE(ResultSays("Gewonnen haben " + a + " und " + b) || ResultSays("Gewonnen haben " + b + " und " + a) ||
                ResultSays("Gewonnen haben " + c + " und " + d) || ResultSays("Gewonnen haben " + d + " und " + c) ||
                ResultSays("Niemand hat gewonnen. Jede Partei hatte 60 Augen."))
        << ResultText();
    // Partners book alike.
    EXPECT_EQ(BookedValue(holder), BookedValue((holder + 2) % 4));
    EXPECT_EQ(BookedValue((holder + 1) % 4), BookedValue((holder + 3) % 4));
  }
}


// Under the USA rules the holder of both partner cards gets the call panel
// with "no partner" and "Hochzeit" beside the As; each answer is played out.
struct UsaCase {
  const char* name;
  int item;  // 0: call the first callable As
  uint32_t kind;
};

class SchafkopfUsaRules : public SchafkopfRuleTable, public ::testing::WithParamInterface<UsaCase> {};

TEST_P(SchafkopfUsaRules, ThePartnerCardHolderAnswersTheCallPanel) {
  SetRule(SchafkopfRules::kRuleSet, 1);
  SetRule(SchafkopfRules::kPartnerCardFallback, 0);
  SetRule(SchafkopfRules::kPartnerCardNoCall, 1);
  const UsaCase& c = GetParam();
  bool found = false;
  for (uint32_t seed = 1; seed < 600 && !found; ++seed) {
    StartGame(seed);
    OpenTable(ui::kRoomMedium);
    Deal();
    if (Phase() != ui::kPhaseDeclaring || State() != kBidNameGame) {
      // Anyone else holding a partner card: the cards are played at once.
      ASSERT_EQ(Phase(), ui::kPhasePlaying) << seed;
      continue;
    }
    found = true;
  }
  ASSERT_TRUE(found) << "no deal gives the person both partner cards";
  EXPECT_TRUE(game_->Brain()->SeatHoldsCard(0, game_->Brain()->PartnerCard(0)));
  EXPECT_TRUE(game_->Brain()->SeatHoldsCard(0, game_->Brain()->PartnerCard(1)));
  EXPECT_EQ(view_->QuestionText(), "Ich rufe folgendes As:");
  ASSERT_TRUE(Active(ui::kItemSkNoPartner));
  ASSERT_TRUE(Active(ui::kItemSkHochzeit));
  if (c.item != 0) {
    Press(c.item);
  } else {
    const int suit = FirstActiveSuit();
    if (suit < 0) GTEST_SKIP() << "no callable As in this deal";
    Press(ui::kItemSkSuitFirst + suit);
    Press(ui::kItemSkConfirm);
    EXPECT_EQ(game_->Brain()->called.suit, suit);
  }
  ASSERT_EQ(Phase(), ui::kPhasePlaying);
  EXPECT_EQ(MaskedKind(), c.kind);
  if (c.item == ui::kItemSkHochzeit) { EXPECT_EQ(game_->Brain()->soloist, 0); }
  PlayToTheEnd();
  if (HasFailure()) return;
  ExpectBookedRow();
  EXPECT_FALSE(view_->resultLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, SchafkopfUsaRules,
                         ::testing::Values(UsaCase{"NoPartner", ui::kItemSkNoPartner, kRufspiel},
                                           UsaCase{"Hochzeit", ui::kItemSkHochzeit, kPartnerCardGame},
                                           UsaCase{"CallsAnAs", 0, kRufspiel}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchafkopfRuleTable, UnderUsaRulesWithTheFallbackThePlayQuestionAsksForASolo) {
  SetRule(SchafkopfRules::kRuleSet, 1);
  SetRule(SchafkopfRules::kPartnerCardFallback, 1);
  int stopped = 0, asked = 0;
  for (uint32_t seed = 1; seed < 200 && (stopped < 2 || asked < 2); ++seed) {
    SCOPED_TRACE(seed);
    StartGame(seed);
    OpenTable(ui::kRoomMedium);
    Deal();
    int wants = -1;
    for (int i = 0; i < 4 && wants < 0; ++i) {
      const int s = (game_->SeatAfterDealer() + i) % 4;
      if (game_->BidAnswer(s) == kAnswerWantsToPlay) wants = s;
    }
    if (wants > 0) {
      // A computer seat's "Ich spiele" ends the question at once: the seats
      // after it are not asked, the person is not asked at all.
      ++stopped;
      EXPECT_FALSE(Phase() == ui::kPhaseBidding && State() == kBidFirstPass);
      EXPECT_EQ(game_->BidAnswer(0), kAnswerNotAsked);
      for (int s = (wants + 1) % 4; s != game_->SeatAfterDealer(); s = (s + 1) % 4)
        EXPECT_EQ(game_->BidAnswer(s), kAnswerNotAsked) << s;
    } else {
      ++asked;
      ASSERT_EQ(Phase(), ui::kPhaseBidding);
      EXPECT_EQ(view_->QuestionText(), "Ein Solo spielen?");
      // The person's own "Ich spiele" ends it as well.
      Press(ui::kItemSkPlay);
      EXPECT_NE(State(), kBidFirstPass);
      for (int s = 1; s != game_->SeatAfterDealer() && s < 4; ++s) EXPECT_EQ(game_->BidAnswer(s), kAnswerNotAsked) << s;
    }
    AnswerPassing();
    if (Phase() == ui::kPhasePlaying) PlayToTheEnd();
    if (HasFailure()) return;
    ASSERT_EQ(Phase(), ui::kPhaseGameOver);
    ExpectBookedRow();
  }
  EXPECT_GE(stopped, 1);
  EXPECT_GE(asked, 1);
}

// The deal that all four pass, in each variant of the rules.
struct AllPassedCase {
  const char* name;
  int16_t rule;
  const char* result;  // the start of the result's first line
};

class SchafkopfAllPassed : public SchafkopfRuleTable, public ::testing::WithParamInterface<AllPassedCase> {};

TEST_P(SchafkopfAllPassed, TheDealEndsAsTheRuleSays) {
  const AllPassedCase& c = GetParam();
  SetRule(SchafkopfRules::kAllPassedRule, c.rule);
  ASSERT_TRUE(DealUntilAllPass()) << "no deal that all four pass";
  if (Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
  switch (c.rule) {
    case 0:
      ASSERT_EQ(Phase(), ui::kPhaseGameOver);
      EXPECT_EQ(TricksPlayed(), 0);
      break;
    case 1: {
      // The first holder of the Eichel Ober plays a Rufspiel.
      int holder = -1;
      for (int s = 0; s < 4 && holder < 0; ++s)
        if (game_->Brain()->SeatHoldsCard(s, kEichelOber)) holder = s;
      if (holder == 0 && Phase() == ui::kPhaseDeclaring) {
        ASSERT_EQ(State(), kBidNameGame);
        const int suit = FirstActiveSuit();
        ASSERT_GE(suit, 0);
        Press(ui::kItemSkSuitFirst + suit);
        Press(ui::kItemSkConfirm);
      }
      ASSERT_EQ(Phase(), ui::kPhasePlaying);
      EXPECT_EQ(MaskedKind(), kRufspiel);
      EXPECT_EQ(game_->Brain()->partyTable[0], holder);
      break;
    }
    default:
      ASSERT_EQ(Phase(), ui::kPhasePlaying);
      EXPECT_NE(Kind() & kAllPassedFlag, 0u);
      break;
  }
  if (Phase() == ui::kPhasePlaying) PlayToTheEnd();
  if (HasFailure()) return;
  ExpectBookedRow();
  ASSERT_FALSE(view_->resultLines().empty());
  EXPECT_EQ(view_->resultLines()[0].rfind(c.result, 0), 0u) << ResultText();
  if (c.rule >= 2) { EXPECT_TRUE(ResultSays(c.rule == 2 ? " mit einem Ramsch." : " mit einem Leaster.")) << ResultText(); }
}

INSTANTIATE_TEST_SUITE_P(Rules, SchafkopfAllPassed,
                         ::testing::Values(AllPassedCase{"Redeal", 0, "Niemand wollte spielen. Es wird neu ausgeteilt."},
                                           AllPassedCase{"EichelOberPlays", 1, "Gewonnen ha"},
                                           AllPassedCase{"Ramsch", 2, "Verloren hat "},
                                           AllPassedCase{"Leaster", 3, "Gewonnen hat "}),
                         [](const auto& info) { return std::string(info.param.name); });

// The games that end early: Betteln at the declarer's first trick, a Tout
// and "Sie" at the first trick of the other side.
struct EarlyEndCase {
  const char* name;
  int code;
  int suit;
  uint32_t kind;
};

class SchafkopfEarlyEnd : public SchafkopfRuleTable, public ::testing::WithParamInterface<EarlyEndCase> {};

TEST_P(SchafkopfEarlyEnd, TheGameEndsAtTheDecidingTrick) {
  const EarlyEndCase& c = GetParam();
  SetRule32(SchafkopfRules::kChoosableGameKinds, 0x1F1F | kBetteln);
  for (uint32_t firstSeed : {1u, 60u}) {
    SCOPED_TRACE(firstSeed);
    DealUntilAloneToName(false, ui::kRoomMedium, firstSeed);
    if (HasFailure()) return;
    ChooseGame(c.code, c.suit);
    ASSERT_EQ(Phase(), ui::kPhasePlaying);
    EXPECT_EQ(Kind() & (kKindMask | kToutFlag), c.kind);
    EXPECT_EQ(game_->Brain()->soloist, 0);
    PlayToTheEnd();
    if (HasFailure()) return;
    ExpectBookedRow();
    const int tricks = TricksPlayed();
    bool won = false;
    if (c.kind == kBetteln) {
      // Ended at the person's first trick, or all eight passed without one.
      EXPECT_LE(game_->TricksWon(0), 1);
      if (game_->TricksWon(0) == 0) { EXPECT_EQ(tricks, 8); }
      EXPECT_FALSE(ResultSays("Augen: ")) << ResultText();
      won = game_->TricksWon(0) == 0;
    } else {
      EXPECT_LE(OtherSideTricks(), 1);
      if (OtherSideTricks() == 0) { EXPECT_EQ(tricks, 8); }
      won = OtherSideTricks() == 0;
    }
    EXPECT_TRUE(ResultSays((won ? "Gewonnen hat " : "Verloren hat ") + view_->SeatName(0))) << ResultText();
    EXPECT_EQ(BookedValue(0) > 0, won);
  }
}

INSTANTIATE_TEST_SUITE_P(Games, SchafkopfEarlyEnd,
                         ::testing::Values(EarlyEndCase{"Betteln", 26, -1, kBetteln},
                                           EarlyEndCase{"FarbsoloTout", 4, 1, kFarbsolo | kToutFlag},
                                           EarlyEndCase{"WenzTout", 5, -1, kWenz | kToutFlag},
                                           EarlyEndCase{"Sie", 3, -1, kSie}),
                         [](const auto& info) { return std::string(info.param.name); });


// The compulsory solo: when the series' last games are reached, the next
// seat that has not played its solo must play one; a note names it.
TEST_F(SchafkopfRuleTable, ACompulsorySoloIsAnnouncedAndPlayedByTheNamedSeat) {
  SetRule(SchafkopfRules::kCompulsorySoloRule, 1);
  SetRule(SchafkopfRules::kCompulsorySoloCount, 1);
  SetRule32(SchafkopfRules::kEndRule, 8);
  SetRule32(SchafkopfRules::kGameCount, 3);
  bool person = false, computer = false;
  for (uint32_t seed = 1; seed < 60 && !(person && computer); ++seed) {
    SCOPED_TRACE(seed);
    StartGame(seed);
    OpenTable(ui::kRoomMedium);
    boxTexts_.clear();
    Deal();
    const int forced = game_->SeatAfterDealer();
    ASSERT_EQ(boxTexts_.size(), 1u);
    EXPECT_EQ(boxTexts_[0].rfind("Jetzt wird ein Zwangssolo gespielt. Es spielt: " +
                                     host::Cp1252ToUtf8(view_->SeatName(forced)),
                                 0),
              0u)
        << boxTexts_[0];
    if (forced == 0) {
      if (person) continue;
      person = true;
      // No play question: the person names the solo.
      ASSERT_EQ(Phase(), ui::kPhaseDeclaring);
      EXPECT_EQ(view_->QuestionText(), "Was spielen Sie?");
      EXPECT_LT(RowOf(2), 0) << "a Rufspiel is offered for a compulsory solo";
      ChooseGame(16);
      ASSERT_EQ(Phase(), ui::kPhasePlaying);
      EXPECT_EQ(MaskedKind(), kWenz);
    } else {
      if (computer) continue;
      computer = true;
      ASSERT_EQ(Phase(), ui::kPhasePlaying);
    }
    EXPECT_TRUE(game_->Brain()->IsSoloGame()) << MaskedKind();
    EXPECT_EQ(game_->Brain()->partyTable[0], forced);
    EXPECT_EQ(game_->solosPlayed[forced], 1);
    PlayToTheEnd();
    if (HasFailure()) return;
    ExpectBookedRow();
  }
  EXPECT_TRUE(person);
  EXPECT_TRUE(computer);
}

// Under the compulsory-solo rule, when several seats want to play, the
// solo question follows: "Ja" plays the compulsory solo, "Nein" does not.
struct SoloQuestionCase {
  const char* name;
  int item;
};

class SchafkopfSoloQuestion : public SchafkopfRuleTable, public ::testing::WithParamInterface<SoloQuestionCase> {};

TEST_P(SchafkopfSoloQuestion, ThePersonsAnswerDecidesTheGame) {
  SetRule(SchafkopfRules::kCompulsorySoloRule, 1);
  bool found = false;
  for (uint32_t seed = 1; seed < 600 && !found; ++seed) {
    StartGame(seed);
    OpenTable(ui::kRoomMedium);
    Deal();
    if (!Active(ui::kItemSkPlay)) continue;
    Press(ui::kItemSkPlay);
    if (Phase() == ui::kPhaseBidding && Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
    found = Phase() == ui::kPhaseDeclaring && State() == kBidSoloQuestion;
  }
  ASSERT_TRUE(found) << "no deal in which another seat also wants to play";
  EXPECT_EQ(view_->QuestionText(), "Spielen Sie ein Pflichtsolo?");
  ASSERT_TRUE(Active(GetParam().item));
  Press(GetParam().item);
  // A later seat's "Ja" ends the bidding for every other seat.
  bool laterYes = false;
  for (int s = 1; s < 4; ++s) laterYes = laterYes || game_->BidAnswer(s) == kAnswerFinal;
  EXPECT_EQ(game_->BidAnswer(0), laterYes                                ? kAnswerPass
                                 : GetParam().item == ui::kItemSkSoloYes ? kAnswerFinal
                                                                         : kAnswerSoloYes);
  EXPECT_FALSE(Active(ui::kItemSkSoloYes));
  Press(ui::kItemSkSoloDone);
  if (GetParam().item == ui::kItemSkSoloYes) {
    // The person names the compulsory solo.
    ASSERT_EQ(Phase(), ui::kPhaseDeclaring);
    ASSERT_EQ(State(), kBidAskLocalGameAlone);
    ChooseGame(16);
    ASSERT_EQ(Phase(), ui::kPhasePlaying);
    EXPECT_EQ(MaskedKind(), kWenz);
    EXPECT_EQ(game_->Brain()->partyTable[0], 0);
  } else {
    AnswerPassing();
  }
  if (Phase() == ui::kPhasePlaying) PlayToTheEnd();
  if (HasFailure()) return;
  ExpectBookedRow();
}

INSTANTIATE_TEST_SUITE_P(Answers, SchafkopfSoloQuestion,
                         ::testing::Values(SoloQuestionCase{"Ja", ui::kItemSkSoloYes},
                                           SoloQuestionCase{"Nein", ui::kItemSkSoloNo}),
                         [](const auto& info) { return std::string(info.param.name); });

// A series to its end: the target of points reached, the note, the final
// standing and, outside the rooms, the end of the program.
TEST_F(SchafkopfRuleTable, ASeriesEndsWhenASeatReachesTheTarget) {
  SetRule32(SchafkopfRules::kEndRule, 4);
  SetRule32(SchafkopfRules::kTargetPoints, 300);
  StartGame(7);
  OpenTable(ui::kRoomMedium);
  int deals = 0;
  for (; deals < 60 && platform::QuitRequest == 0; ++deals) {
    if (deals == 0) Deal();
    else Press(ui::kItemFpNextGame);
    if (platform::QuitRequest != 0) break;
    AnswerPassing();
    if (Phase() == ui::kPhasePlaying) PlayToTheEnd();
    if (HasFailure()) return;
    ASSERT_EQ(Phase(), ui::kPhaseGameOver);
    ExpectBookedRow(deals + 1);
  }
  ASSERT_NE(platform::QuitRequest, 0) << "no seat reached the target in " << deals << " deals";
  platform::QuitRequest = 0;
  int best = 0;
  for (int s = 0; s < 4; ++s) best = std::max(best, int(game_->Total(s)));
  EXPECT_GE(best, 300);
  EXPECT_GE(deals, 2);
  EXPECT_FALSE(host::IsItemEnabled(window_, ui::kItemFpNextGame));
  EXPECT_EQ(Phase(), ui::kPhaseGameOver);
  // The rows of the series: each game once.
  EXPECT_EQ(game_->RowCount(), deals);
}


// A card the rules forbid: refused with the stop message and kept in the
// hand, or, under the rule that a wrong card loses, the game ends at once.
struct WrongCardCase {
  const char* name;
  int16_t loses;
};

class SchafkopfWrongCard : public SchafkopfRuleTable, public ::testing::WithParamInterface<WrongCardCase> {
 protected:
  int IllegalPlace() {
    uint8_t hand[12] = {};
    game_->GetHand(hand, 0);
    for (int i = 0; i < 8; ++i)
      if (hand[i] != 0 && !game_->Brain()->MayPlayCard(0, hand[i])) return i + 1;
    return 0;
  }
};

TEST_P(SchafkopfWrongCard, TheCardIsRefusedOrTheGameIsLost) {
  SetRule(SchafkopfRules::kWrongCardLoses, GetParam().loses);
  int place = 0;
  for (uint32_t firstSeed = 1; firstSeed < 200 && place == 0; firstSeed += 7) {
    DealUntilAloneToName(false, ui::kRoomMedium, firstSeed);
    if (HasFailure()) return;
    ChooseGame(16);
    ASSERT_EQ(Phase(), ui::kPhasePlaying);
    for (int steps = 0; steps < 20 && Phase() == ui::kPhasePlaying && place == 0; ++steps) {
      if (!view_->continuePending() && game_->TrickLeader() != 0) place = IllegalPlace();
      if (place == 0) PlayStep();
      if (HasFailure()) return;
    }
  }
  ASSERT_GT(place, 0) << "the person never held a card it may not play";
  uint8_t before[12] = {};
  game_->GetHand(before, 0);
  const int rows = game_->RowCount();
  boxTexts_.clear();
  const host::Rect r = view_->cardRect(place - 1);
  host::headless::DoubleClick(window_, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  Dispatch();
  ASSERT_FALSE(boxTexts_.empty());
  uint8_t after[12] = {};
  game_->GetHand(after, 0);
  if (GetParam().loses == 0) {
    EXPECT_EQ(boxTexts_[0], "Diese Karte kann nicht ausgespielt werden. Sie m\xC3\xBCssen bedienen!");
    EXPECT_EQ(std::memcmp(before, after, 12), 0);
    EXPECT_EQ(Phase(), ui::kPhasePlaying);
    EXPECT_EQ(game_->RowCount(), rows);
    PlayToTheEnd();
    if (HasFailure()) return;
  } else {
    EXPECT_EQ(boxTexts_[0].rfind("Weil Sie nicht bedient haben", 0), 0u) << boxTexts_[0];
    EXPECT_EQ(Phase(), ui::kPhaseGameOver);
    EXPECT_TRUE(view_->endedEarly());
    // The person's solo is lost.
    EXPECT_LT(BookedValue(0), 0);
  }
  ExpectBookedRow(rows + 1);
}

INSTANTIATE_TEST_SUITE_P(Rules, SchafkopfWrongCard,
                         ::testing::Values(WrongCardCase{"Refused", 0}, WrongCardCase{"Loses", 1}),
                         [](const auto& info) { return std::string(info.param.name); });


// The timer moves the play time on and the clock shows it while a deal is
// played, without waiting for the table's next full paint.
TEST_F(SchafkopfRuleTable, TheClockShowsThePlayTimeAndMovesWithTheTimer) {
  StartGame(3);
  OpenTable(ui::kRoomMedium);
  Deal();
  view_->OnTimer(0, 0);
  const int32_t start = view_->PlayingSeconds();
  backend_->AdvanceClock(7000);
  host::RecordDrawnTexts(true);
  view_->OnTimer(0, 0);
  std::vector<std::string> drawn;
  for (const host::DrawnText& t : host::DrawnTexts()) {
    if (t.window != window_) continue;
    std::string text = t.text;
    text.erase(0, text.find_first_not_of(' '));
    drawn.push_back(text);
  }
  host::RecordDrawnTexts(false);
  EXPECT_EQ(view_->PlayingSeconds(), start + 7);
  const std::string clock = "0:" + std::string(start + 7 < 10 ? "0" : "") + std::to_string(start + 7);
  std::string all;
  for (const std::string& d : drawn) all += "[" + d + "]";
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), clock), drawn.end()) << "the clock does not show " << clock << ": " << all;
}

}  // namespace
}  // namespace ui_test
