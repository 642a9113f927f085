// The Schafkopf table's result panel with its score, players' and
// special-points tables, the suggestions of the bidding rounds and the game
// names of string list 1700. Deals are laid out card by card and played
// through the table window on the headless backend by simulated input.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/dialog.h"
#include "host/draw.h"
#include "host/headless/headless.h"
#include "host/loop.h"
#include "host/messages.h"
#include "host/text.h"
#include "host/window.h"
#include "media/picture_set.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "platform/core/string_list.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/rooms/needs_meter.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"
#include "ui/schafkopf_table/schafkopf_table_window.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using platform::Preferences;
using platform::SchafkopfRules;
namespace sl = doppelkopf::score_list;

// Card codes: suit (0 Schellen, 1 Herz, 2 Gras, 3 Eichel) x 8 + rank (1 = 7,
// 2 = 8, 3 = 9, 4 = Unter, 5 = Ober, 6 = Koenig, 7 = 10, 8 = As).
constexpr uint8_t C(int suit, int rank) { return uint8_t(8 * suit + rank); }
// Suit numbers for C: C(E, O) is 8 * 3 + 5 = 29. They also serve as offsets beyond the cards, as
// in Text(1600, 8 + S) for a suit name or kItemSkSuitFirst + callSuit for a suit button.
constexpr int S = 0, H = 1, G = 2, E = 3;
// Ranks start at 1, so the codes run from 1 (C(S, k7)) to 32 (C(E, A)) and 0 is no card. DealHands
// relies on this when it leaves unused places at 0.
constexpr int k7 = 1, k8 = 2, k9 = 3, U = 4, O = 5, K = 6, Z = 7, A = 8;
using Hands = std::vector<std::vector<uint8_t>>;

// The person (seat 0) holds the four Ober, the Eichel Unter and two Herz:
// with the Gras Unter of the partner (the Schellen As) the party holds the
// six highest trumps. The Herz As is the only trump of seat 2.
const Hands kRufspielHands = {
    {C(E, O), C(G, O), C(H, O), C(S, O), C(E, U), C(H, Z), C(H, K), C(S, k7)},
    {C(G, U), C(H, k9), C(S, A), C(S, k9), C(G, A), C(G, k9), C(E, Z), C(E, k8)},
    {C(H, A), C(S, Z), C(S, k8), C(G, Z), C(G, K), C(E, A), C(E, k7), C(G, k7)},
    {C(H, U), C(S, U), C(H, k8), C(H, k7), C(S, K), C(G, k8), C(E, K), C(E, k9)},
};
// Four Unter and two As with their tens: a Wenz the person wins.
const Hands kStrongWenzHands = {
    {C(E, U), C(G, U), C(H, U), C(S, U), C(E, A), C(E, Z), C(G, A), C(G, Z)},
    {C(E, O), C(S, O), C(H, A), C(H, k9), C(S, K), C(S, k8), C(G, k9), C(E, k8)},
    {C(G, O), C(H, Z), C(H, k8), C(S, A), C(S, k9), C(G, K), C(G, k7), C(E, k9)},
    {C(H, O), C(H, K), C(H, k7), C(S, Z), C(S, k7), C(G, k8), C(E, K), C(E, k7)},
};
// One Unter and small cards: a Wenz the person loses.
const Hands kWeakWenzHands = {
    {C(S, U), C(H, k7), C(H, k8), C(S, k7), C(S, k8), C(G, k7), C(G, k8), C(E, k9)},
    {C(E, U), C(S, O), C(G, O), C(H, A), C(H, k9), C(G, Z), C(E, k8), C(E, k7)},
    {C(G, U), C(H, O), C(S, A), C(S, k9), C(G, K), C(G, k9), C(E, K), C(H, K)},
    {C(H, U), C(E, O), C(S, K), C(H, Z), C(S, Z), C(G, A), C(E, A), C(E, Z)},
};

// Every seat one Ober and one Unter, no long trumps: nobody wants a game.
const Hands kAllPassHands = {
    {C(E, O), C(S, U), C(H, k7), C(H, A), C(S, A), C(G, k7), C(E, k7), C(E, k8)},
    {C(G, O), C(H, U), C(H, k8), C(G, A), C(G, Z), C(S, k7), C(E, k9), C(E, K)},
    {C(H, O), C(G, U), C(H, k9), C(E, A), C(E, Z), C(S, k8), C(G, k8), C(G, k9)},
    {C(S, O), C(E, U), C(H, K), C(H, Z), C(S, Z), C(S, k9), C(S, K), C(G, K)},
};

// Fixture that owns the rule records, the game and the table window of a test. The usual path is
// OpenTable, DealHands, then SayIchSpieleAndName or single presses, then PlayToTheEnd, after which
// the panel lines in the view are compared with the score row in the game. The helpers assert
// inside themselves, which ends just the helper, so a test asks HasFatalFailure or HasFailure
// before it goes on.
class SchafkopfPanelTest : public UiTest {
 protected:
  // Pictures come first: the design catalogue is published before the settings reload their
  // pictures, and a data directory without a picture library ends the setup. Pauses, animations
  // and sound are then set to 0, so that a dispatch of pending messages is enough to reach the
  // next state.
  void SetUp() override {
    UiTest::SetUp();
    pictures_ = std::make_unique<media::PictureSetWin>();
    pictures_->SetFourPlayerGame(true);
    pictures_->SetFolders({DataDir(), {}, {}, {}});
    ASSERT_TRUE(pictures_->LoadDeckLibraries(&settings_)) << "no picture library in " << DataDir();
    ASSERT_TRUE(pictures_->SelectDesign(0));
    platform::SetCardDesignCatalog(pictures_->Catalog());
    settings_.ReloadPictures();
    settings_.SetI16(Preferences::kRoomPictures, 1);
    // With automatic continuing off the table waits for "Weiter" after a trick, which PlaySteps
    // answers. With one-click play off a card is played by the double click sent there.
    settings_.SetI16(Preferences::kAutoContinue, 0);
    settings_.SetI16(Preferences::kPlayPauseTenths, 0);
    settings_.SetI16(Preferences::kOneClickPlay, 0);
    settings_.SetI16(Preferences::kAnimations, 0);
    settings_.SetI32(Preferences::kSound, 0);
    // Both flags are process-wide and some tests overwrite the suit flag, so the values found here
    // are put back in TearDown.
    savedRooms_ = platform::RoomsMode;
    savedGerman_ = media::GermanSuitsFlag;
    platform::RoomsMode = 0;
    SchafkopfRules::SetDefaults(rules_.data());
    platform::DoppelkopfRules::SetDefaults(doko_.data());
    // Message boxes are answered with Ok at once, so no test blocks on one. Their texts are kept
    // in UTF-8, which is why expected texts go through Cp1252ToUtf8 before they are compared with
    // boxTexts_.
    if (backend_ != nullptr) backend_->SetMessageBoxHandler([this](const host::MessageBoxRequest& r) {
      boxTexts_.push_back(host::Cp1252ToUtf8(r.text));
      return host::Answer::Ok;
    });
  }
  // The table is closed first, while the game, the pictures and the services it was opened with
  // still exist. The global service and command tables are emptied after that.
  void TearDown() override {
    CloseTable();
    ui::Services() = ui::TableServices{};
    ui::WindowCommands() = ui::TableWindowCommands{};
    platform::RoomsMode = savedRooms_;
    media::GermanSuitsFlag = savedGerman_;
    UiTest::TearDown();
  }
  // Writes two bytes. Rules held in a single byte, such as kTrumpAsCaughtScores, are set directly
  // in rules_ so that the byte behind them is not overwritten.
  void Rule(int offset, int16_t value) { platform::StoreI16(rules_.data(), size_t(offset), value); }
  // May be called repeatedly in one test: the previous window is closed before its game is
  // replaced. Rules changed earlier in the test stay in rules_, because only SetUp and some tests
  // restore the defaults.
  void OpenTable(int roomSize = ui::kRoomMedium, bool countsStatistics = false) {
    CloseTable();
    game_ = std::make_unique<schafkopf::SchafkopfGame>();
    // A fixed seed makes whatever the computer seats draw from the random generator the same on
    // each run.
    platform::SeedRandom(7);
    game_->Start(&settings_, rules_.data(), doko_.data(), countsStatistics);
    // Seat 0 is the person and is driven by simulated input; the 1 marks seats 1 to 3 as computer
    // players.
    const uint8_t seats[4] = {0, 1, 1, 1};
    game_->SetComputerSeats(seats);
    SetRoomSize(roomSize);
    window_ = ui::OpenSchafkopfTableWindow(game_.get(), &settings_, main_, true, false);
    ASSERT_NE(window_, 0u);
    view_ = ui::CurrentSchafkopfTable();
    ASSERT_NE(view_, nullptr);
    Dispatch();
  }
  // Does nothing harmful when no table is open, so OpenTable and TearDown both call it
  // unconditionally. The window is destroyed before its controller is deleted, and the
  // controller's slot is cleared before the delete so that no lookup finds a dead object.
  void CloseTable() {
    if (window_ != 0 && host::IsWindow(window_)) {
      host::DestroyWindow(window_);
      ui::WindowController* view = ui::WindowObjectTable[ui::kSlotTable];
      ui::WindowObjectTable[ui::kSlotTable] = nullptr;
      ui::WindowTable[ui::kSlotTable] = 0;
      delete view;
    }
    ui::TableWindow = 0;
    window_ = 0;
    view_ = nullptr;
  }
  // Deals the laid-out hands, the person leading the first trick.
  void DealHands(const Hands& hands) {
    // The deck has 12 places for each of the 4 seats, whatever the number of cards dealt. With
    // eight cards seat 2 fills places 24 to 31, and places 32 to 35 stay 0.
    uint8_t places[48] = {};
    for (int s = 0; s < 4; ++s)
      for (size_t i = 0; i < hands[size_t(s)].size(); ++i) places[12 * s + int(i)] = hands[size_t(s)][i];
    ASSERT_TRUE(game_->TakeLaidOutDeck(places, 0));
    // The laid-out deck goes straight into the game, so the view is put into the bidding phase by
    // hand. The check after the dispatch makes sure the bidding has not already run on.
    view_->SetPhase(ui::kPhaseBidding, true);
    Dispatch();
    ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  }
  void Dispatch() { host::headless::DispatchPending(); }
  // A button counts as usable when it is both visible and enabled. Press demands this, and the
  // bidding helpers use it to see whether a round waits for its confirmation.
  bool Active(int id) { return host::IsItemVisible(window_, id) && host::IsItemEnabled(window_, id); }
  // Runs the pending messages after the click, so the caller can look at the new phase or state
  // immediately.
  void Press(int id) {
    ASSERT_TRUE(Active(id)) << "item " << id << " is not active";
    host::headless::ClickItem(window_, id);
    Dispatch();
  }
  void Snapshot(const std::string& name) {
    // The whole window is repainted first, so the picture shows the current state and not an
    // earlier painting.
    host::InvalidateRect(window_, nullptr, true);
    host::UpdateWindow(window_);
    host::SaveWindowPng(window_, SnapshotPath(name));
  }
  // Translates a game code into its row in the combo box, since the two numbers need not agree.
  // Returns -1 when the current list does not offer the game, which ChooseGame reports as a
  // failure.
  int RowOf(int code) {
    const int rows = host::EntryCount(host::GetDialogItem(window_, ui::kItemSkGameCombo));
    for (int r = 0; r < rows; ++r)
      if (view_->gameChoiceCode(r) == code) return r;
    return -1;
  }
  void ChooseGame(int code) {
    const int row = RowOf(code);
    ASSERT_GE(row, 0) << "no row for game " << code;
    // The row is selected and then accepted as a user would do it, and only then confirmed. For a
    // game that needs a called suit this confirmation leads to the suit question and not yet to
    // play.
    host::SetSelection(host::GetDialogItem(window_, ui::kItemSkGameCombo), row);
    host::headless::AcceptEntry(window_, ui::kItemSkGameCombo, row);
    Dispatch();
    Press(ui::kItemSkConfirm);
  }
  // The person says "Ich spiele" and, alone in the bidding, names a game.
  void SayIchSpieleAndName(int code, int callSuit = -1) {
    Press(ui::kItemSkPlay);
    // When the round still waits after the person's answer it has to be closed with its own
    // button. When the bidding has already moved on the button is skipped, as Press would fail on
    // it.
    if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
    ASSERT_EQ(view_->phase(), ui::kPhaseDeclaring);
    ASSERT_EQ(game_->stateWord, schafkopf::kBidAskLocalGameAlone) << "another seat also wants to play";
    ChooseGame(code);
    // A callSuit of -1 stands for a game without a called As. For a Rufspiel the state must have
    // moved to kBidNameGame before the suit button is pressed, and the choice takes a second
    // confirmation.
    if (callSuit >= 0) {
      ASSERT_EQ(game_->stateWord, schafkopf::kBidNameGame);
      Press(ui::kItemSkSuitFirst + callSuit);
      Press(ui::kItemSkConfirm);
    }
    ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  }
  // Plays the person's cards, each time the first legal one of the hand as
  // it was dealt, until the result panel.
  void PlayToTheEnd(const std::vector<uint8_t>& preference) {
    // Eight tricks need eight cards and at most eight presses of "Weiter", so 16 steps. The limit
    // of 40 leaves room and still ends the loop if the table gets stuck; the phase check then
    // reports the trick reached.
    PlaySteps(preference, 40);
    if (HasFailure()) return;
    ASSERT_EQ(view_->phase(), ui::kPhaseGameOver) << "trick " << game_->TrickNumber();
  }
  // At most `count` steps of the person: a card or "Weiter" after a trick.
  void PlaySteps(const std::vector<uint8_t>& preference, int count) {
    // Ends early when the phase leaves play, so a caller may pass a count larger than the game
    // needs. A pending "Weiter" uses up a step just as a card does.
    for (int steps = 0; steps < count && view_->phase() == ui::kPhasePlaying; ++steps) {
      if (view_->continuePending()) {
        Press(ui::kItemFpContinue);
        continue;
      }
      uint8_t hand[12] = {};
      game_->GetHand(hand, 0);
      // Place in the hand counted from 1, with 0 for nothing found yet. The zero also ends both
      // searches at the first hit, which makes the order of the preference list decide among the
      // legal cards.
      int place = 0;
      for (uint8_t card : preference) {
        for (int i = 0; i < 8 && place == 0; ++i)
          if (hand[i] == card && game_->Brain()->MayPlayCard(0, card)) place = i + 1;
        if (place != 0) break;
      }
      ASSERT_GT(place, 0) << "the person holds no card to play";
      // cardRect counts from 0, hence place - 1. The click goes to the middle of that rectangle.
      const host::Rect r = view_->cardRect(place - 1);
      host::headless::DoubleClick(window_, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      Dispatch();
      if (HasFailure()) return;
    }
  }
  const std::vector<std::string>& Lines() { return view_->resultLines(); }
  // The index of the first panel line equal to text from `from` on, or -1.
  int LineIndex(const std::string& text, int from = 0) {
    const std::vector<std::string>& lines = Lines();
    for (int i = from; i < int(lines.size()); ++i)
      if (lines[size_t(i)] == text) return i;
    return -1;
  }
  // Reads from the last booked row, so at least one game must have been booked at this table. The
  // offset is in bytes.
  int16_t RowWord(int offset) { return platform::LoadI16(game_->Row(game_->RowCount() - 1), size_t(offset)); }
  int LineCount() { return RowWord(sl::kLineCount); }
  int LineKind(int i) { return RowWord(sl::kLines + 4 * i); }
  int LineValue(int i) { return RowWord(sl::kLines + 4 * i + 2); }
  // Compares the low byte of the kind word and returns the value of the first match. A missing
  // line gives 0, the same as a line worth 0, so callers that expect a line compare with a value
  // other than 0.
  int LineValueOf(int kind) {
    for (int i = 0; i < LineCount(); ++i)
      if ((LineKind(i) & 0xff) == kind) return LineValue(i);
    return 0;
  }
  std::string Text(int list, int item) { return platform::GetIndString(int16_t(list), int16_t(item)); }

  // The panel against the row the game booked: the score table shows each
  // booked line with its text and value and the sum of the lines, the
  // players' table each seat's booked card points.
  void ExpectPanelShowsTheBookedRow() {
    ASSERT_EQ(view_->phase(), ui::kPhaseGameOver);
    // The table must be freshly opened: exactly one game may have been booked, as the row checked
    // is the last one.
    ASSERT_EQ(game_->RowCount(), 1);
    const int heading = LineIndex(Text(1600, 80));  // "Anz."
    ASSERT_GE(heading, 0) << "no score table";
    // Walks the flat list, where a score line takes two entries, its text and its value. Three
    // booked lines thus move it six entries beyond the first one after the heading.
    int at = heading + 1;
    int sum = 0;
    ASSERT_GT(LineCount(), 0);
    for (int i = 0; i < LineCount(); ++i) {
      const int kind = LineKind(i) & 0xff;
      // The text of a line is item 69 + kind of list 1700, so kind 4 reads item 73. The Bock line
      // takes its text from list 1600 instead.
      const std::string text = kind == schafkopf::kLineBock ? Text(1600, 123) : Text(1700, 69 + kind);
      ASSERT_FALSE(text.empty()) << "line kind " << kind;
      ASSERT_LT(at + 1, int(Lines().size()));
      EXPECT_EQ(Lines()[size_t(at)], text) << "line " << i;
      // The stock is shown in brackets and left out of the sum. Lines of 20, 10 and a stock of 5
      // would show "(5)" and a sum of 30.
      const std::string value = kind == schafkopf::kLineStock ? "(" + std::to_string(LineValue(i)) + ")"
                                                               : std::to_string(LineValue(i));
      EXPECT_EQ(Lines()[size_t(at + 1)], value) << "line " << i;
      at += 2;
      if (kind != schafkopf::kLineStock) sum += LineValue(i);
    }
    const int sumAt = LineIndex(Text(1600, 250), at);
    // Searching from the entry after the last line and demanding that very index proves that the
    // panel shows no line beyond the booked ones.
    ASSERT_EQ(sumAt, at) << "the sum follows the lines";
    EXPECT_EQ(Lines()[size_t(sumAt + 1)], std::string(game_->Rules().CurrencyName()) + ":");
    EXPECT_EQ(Lines()[size_t(sumAt + 2)], std::to_string(sum));
    // The lines have to add up to the total in the game's own record as well, not just to the sum
    // printed on the panel.
    EXPECT_EQ(sum, game_->record.total);
    // The players' table: name and the booked card points of each seat.
    const int players = LineIndex(Text(1600, 72), sumAt);  // "Ansagen"
    ASSERT_GE(players, 0) << "no players' table";
    int total = 0;
    for (int s = 0, i = players + 1; s < 4; ++s) {
      ASSERT_LT(i + 1, int(Lines().size()));
      // Tests a prefix and not equality, because the declarer's name can be followed by " *".
      EXPECT_EQ(Lines()[size_t(i)].rfind(view_->SeatName(s), 0), 0u) << Lines()[size_t(i)];
      EXPECT_EQ(Lines()[size_t(i + 1)], std::to_string(RowWord(sl::kSeatPoints + 2 * s))) << "seat " << s;
      total += RowWord(sl::kSeatPoints + 2 * s);
      i += 2;
    }
    // A suit holds 11 + 10 + 4 + 3 + 2 = 30 card points, the four suits 120. A seat left out or a
    // trick booked twice breaks this sum.
    EXPECT_EQ(total, 120);
  }

  // The game is started with pointers into both records. They are declared before game_, so they
  // are destroyed after it.
  std::vector<uint8_t> rules_ = std::vector<uint8_t>(SchafkopfRules::kSize, 0);
  std::vector<uint8_t> doko_ = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  std::unique_ptr<schafkopf::SchafkopfGame> game_;
  host::WindowId window_ = 0;
  // Borrowed from the open table; CloseTable deletes the controller through the window object
  // table and resets this pointer.
  ui::SchafkopfTableViewWin* view_ = nullptr;
  std::vector<std::string> boxTexts_;
  uint8_t savedRooms_ = 0;
  uint8_t savedGerman_ = 0;
};

TEST_F(SchafkopfPanelTest, ARufspielWithLaufendeShowsItsLinesTheStarAndTheCaughtTrumpAs) {
  Rule(SchafkopfRules::kLaufendeScored, 1);
  rules_[SchafkopfRules::kTrumpAsCaughtScores] = 1;
  OpenTable();
  DealHands(kRufspielHands);
  if (HasFatalFailure()) return;
  // Code 2 is the Rufspiel row and S the called suit, so the As of Schellen at seat 1 decides the
  // partner.
  SayIchSpieleAndName(2, S);
  if (HasFatalFailure()) return;
  EXPECT_EQ(game_->Brain()->partyTable[0], 0);
  // The game line names the declarer and the call.
  const std::string suit = media::GermanSuitsFlag != 0 ? Text(1501, 161 + S) : Text(1600, 8 + S);
  // Built from the lists with the suit names in use, so the test holds for French and German
  // pictures alike.
  const std::string call = Text(1700, 67) + suit + Text(1700, 68);
  Snapshot("ui_schaf_play_game_line.png");
  // Taken before the first card: the line may name the declarer and the call but not yet the
  // partner.
  EXPECT_EQ(view_->gameLine(), " " + Text(1700, 8) + " (" + view_->SeatName(0) + "), " + call);
  PlayToTheEnd(kRufspielHands[0]);
  if (HasFailure()) return;
  // Once the called As fell the partner is named after the call.
  EXPECT_EQ(view_->gameLine(), " " + Text(1700, 8) + " (" + view_->SeatName(0) + "), " + call + " (" +
                                   view_->SeatName(1) + ")");
  Snapshot("ui_schaf_result_panel_rufspiel.png");
  ExpectPanelShowsTheBookedRow();
  // The party held the six highest trumps: six Laufende at the tariff.
  const int tariff = platform::LoadI16(rules_.data(), 374);
  // The person has the four Ober and the Eichel Unter, seat 1 the Gras Unter. The next trump, the
  // Herz Unter, is at seat 3, so the unbroken run is 4 + 1 + 1 = 6.
  EXPECT_EQ(LineValueOf(schafkopf::kLineLaufende), 6 * tariff);
  EXPECT_GE(LineIndex("Laufende bei Tout/Sie"), 0);
  // Won by the person and the holder of the called As.
  const std::string head = Text(1600, 65) + view_->SeatName(0) + Text(1600, 66) + view_->SeatName(1) + ".";
  EXPECT_EQ(Lines().at(0), head);
  // Seat points are words, so seat 1 stands two bytes after seat 0. The panel gives the points of
  // the two partners together.
  EXPECT_EQ(Lines().at(1), Text(1600, 98) + std::to_string(RowWord(sl::kSeatPoints) + RowWord(sl::kSeatPoints + 2)));
  // The declarer of the called-ace Rufspiel carries the star.
  EXPECT_GE(LineIndex(view_->SeatName(0) + " *"), 0);
  EXPECT_LT(LineIndex(view_->SeatName(1) + " *"), 0);
  // The Herz As of seat 2 fell under an Ober of the person's party.
  ASSERT_TRUE(game_->SpecialPointsScored());
  // The person leads the Eichel Ober, first in the preference list. Seat 2 has to follow with its
  // single trump, so the Herz As falls in the first trick and is credited to seat 0, whose name
  // follows the text.
  const int special = LineIndex("Trumpf-As (Fuchs) gefangen");
  ASSERT_GE(special, 0);
  EXPECT_EQ(Lines().at(size_t(special + 1)), view_->SeatName(0));
  EXPECT_EQ(LineValueOf(schafkopf::kLineSpecialPoints), platform::LoadI16(rules_.data(), 358));
}

TEST_F(SchafkopfPanelTest, AWonAndALostWenzShowTheSoloistsHeadlineAndNoSpecialPoints) {
  struct Case {
    const char* name;
    const Hands* hands;
    bool won;
  };
  // The strong hand holds all four trumps of a Wenz and the two highest cards of two suits. Led in
  // the order listed it takes all eight tricks and 120 points, so the won case does not hang on
  // the computer's play.
  const Case cases[] = {{"won", &kStrongWenzHands, true}, {"lost", &kWeakWenzHands, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rule is switched on although a solo is played, so that the missing special-points table
    // below comes from the kind of game and not from the rule.
    rules_[SchafkopfRules::kTrumpAsCaughtScores] = 1;
    OpenTable();
    DealHands(*c.hands);
    if (HasFatalFailure()) return;
    // Code 16 is the Wenz. It calls no suit, so the confirmation in ChooseGame starts play.
    SayIchSpieleAndName(16);
    if (HasFatalFailure()) return;
    PlayToTheEnd((*c.hands)[0]);
    if (HasFailure()) return;
    Snapshot(std::string("ui_schaf_result_panel_wenz_") + c.name + ".png");
    ExpectPanelShowsTheBookedRow();
    const int own = RowWord(sl::kSeatPoints);
    // A soloist needs more than half of the 120 points: 61 win, 60 lose. A hand that turned out
    // otherwise would make the checks below meaningless, so the test stops here.
    ASSERT_EQ(own > 60, c.won) << "the fixture's Wenz was meant to be " << c.name;
    const std::string wenz = view_->GameKindText(schafkopf::kWenz, 0);
    EXPECT_EQ(wenz, Text(1700, media::GermanSuitsFlag != 0 ? 39 : 11));
    EXPECT_EQ(Lines().at(0), Text(1600, c.won ? 63 : 62) + view_->SeatName(0) + Text(1600, 64) + wenz + ".");
    // The points are the soloist's when he won, the others' when he lost.
    EXPECT_EQ(Lines().at(1), Text(1600, 98) + std::to_string(c.won ? own : 120 - own));
    // The solo is booked three times for the soloist, once for each other.
    EXPECT_EQ(RowWord(sl::kValues), (c.won ? 3 : -3) * game_->record.total);
    for (int s = 1; s < 4; ++s) EXPECT_EQ(RowWord(sl::kValues + 2 * s), (c.won ? -1 : 1) * game_->record.total);
    EXPECT_EQ(LineValueOf(schafkopf::kLineBase), platform::LoadI16(rules_.data(), 364));
    EXPECT_LT(LineIndex(Text(1600, 97)), 0) << "no special points in a solo";
    EXPECT_LT(LineIndex(view_->SeatName(0) + " *"), 0) << "no star in a solo";
  }
}

TEST_F(SchafkopfPanelTest, AllPassedARamschNamesItsLoserAndARedealShowsNoTables) {
  platform::StoreU32(rules_.data(), SchafkopfRules::kChoosableGameKinds, 0);
  // Rule 2 plays the Ramsch after four passes, rule 0 deals again. Both runs share the hands and
  // the presses up to the end of the bidding.
  for (int16_t rule : {int16_t(2), int16_t(0)}) {
    SCOPED_TRACE(rule);
    Rule(SchafkopfRules::kAllPassedRule, rule);
    OpenTable();
    DealHands(kAllPassHands);
    if (HasFatalFailure()) return;
    Press(ui::kItemSkPass);
    // The number of rounds to confirm depends on how the bidding goes, so the button is pressed
    // whenever it is usable, at most four times. The loop ends once play or the result has been
    // reached.
    for (int guard = 0; guard < 4 && view_->phase() != ui::kPhasePlaying && view_->phase() != ui::kPhaseGameOver;
         ++guard)
      if (Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
    // Makes sure the deal really was passed out; a bid by a computer seat would lead to another
    // game and spoil what follows.
    for (int s = 0; s < 4; ++s) ASSERT_EQ(game_->BidAnswer(s), schafkopf::kAnswerPass) << "seat " << s << " bid";
    if (rule == 0) {
      ASSERT_EQ(view_->phase(), ui::kPhaseGameOver);
      EXPECT_EQ(Lines().at(0), "Niemand wollte spielen. Es wird neu ausgeteilt.");
      EXPECT_EQ(Lines().size(), 1u) << "no tables when nobody played";
      continue;
    }
    ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
    PlayToTheEnd(kAllPassHands[0]);
    if (HasFailure()) return;
    Snapshot("ui_schaf_result_panel_ramsch.png");
    ExpectPanelShowsTheBookedRow();
    // In a Ramsch this word holds the seat the headline names: the loser with item 62, or with a
    // Durchmarsch the player who made it, with item 63.
    const int loser = RowWord(sl::kWinners);
    ASSERT_GE(loser, 0);
    const bool durchmarsch = LineValueOf(schafkopf::kLineDurchmarsch) != 0;
    EXPECT_EQ(Lines().at(0), Text(1600, durchmarsch ? 63 : 62) + view_->SeatName(loser) + Text(1600, 64) +
                                 (durchmarsch ? Text(1700, 79) : Text(1700, 94)) + ".");
    // No points line: the score table follows the headline.
    EXPECT_EQ(Lines().at(1), Text(1600, 79));
  }
}

TEST_F(SchafkopfPanelTest, SuggestionsInTheBiddingRoundsLeaveTheGameAsItWas) {
  struct Case {
    const char* name;
    const Hands* hands;
    int item;  // of list 1700
  };
  const Case cases[] = {{"a Wenz hand", &kStrongWenzHands, 1}, {"a weak hand", &kWeakWenzHands, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenTable();
    DealHands(*c.hands);
    if (HasFatalFailure()) return;
    const schafkopf::SchafkopfBrain& b = *game_->Brain();
    // A byte-for-byte copy of the person's seat record. It catches a change in any field, such as
    // an evaluation of the hand left behind by the suggestion.
    std::vector<uint8_t> before(sizeof b.seats[0]);
    std::memcpy(before.data(), &b.seats[0], before.size());
    const int state = game_->stateWord;
    boxTexts_.clear();
    // Sent as a command message, so the suggestion takes the same route as one asked for by the
    // user, up to the message box.
    host::SendMessage(window_, host::kMsgCommand, host::MakeWParam(uint16_t(ui::kCmdFpSuggest), 0), 0);
    Dispatch();
    ASSERT_EQ(boxTexts_.size(), 1u);
    const std::string says = Text(1700, c.item);
    EXPECT_EQ(boxTexts_[0], host::Cp1252ToUtf8(Text(1501, 34) + ": " + says));
    EXPECT_EQ(view_->lastSuggestion(), says);
    EXPECT_EQ(std::memcmp(before.data(), &b.seats[0], before.size()), 0) << "the person's seat record changed";
    EXPECT_EQ(game_->stateWord, state);
    // Giving advice must not count as the person's answer; the question has to stay open.
    EXPECT_EQ(game_->BidAnswer(0), schafkopf::kAnswerNotAsked);
  }
  // In the game choice the suggestion names the game: a Wenz for the four
  // Unter (its Tout form when the computer would play it Tout).
  OpenTable();
  DealHands(kStrongWenzHands);
  if (HasFatalFailure()) return;
  Press(ui::kItemSkPlay);
  if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
  ASSERT_EQ(view_->phase(), ui::kPhaseDeclaring);
  brain::GameChoice choice;
  schafkopf::CalledCard call;
  ASSERT_TRUE(game_->SuggestGame(choice, call));
  // The mask keeps the low fourteen bits, the kind itself, and drops flags such as Tout, which is
  // looked at separately below.
  EXPECT_EQ(choice.kind & 0x3fff, schafkopf::kWenz);
  const bool tout = (choice.kind & schafkopf::kToutFlag) != 0;
  const int base = media::GermanSuitsFlag != 0 ? 28 : 0;
  // Item 11 is the plain Wenz. Tout adds 14 and German names add 28, so the four possible items
  // are 11, 25, 39 and 53.
  const std::string expected = Text(1700, base + (tout ? 14 : 0) + 11);
  EXPECT_EQ(view_->SuggestionText(), expected);
  boxTexts_.clear();
  host::SendMessage(window_, host::kMsgCommand, host::MakeWParam(uint16_t(ui::kCmdFpSuggest), 0), 0);
  Dispatch();
  ASSERT_EQ(boxTexts_.size(), 1u);
  EXPECT_EQ(boxTexts_[0], host::Cp1252ToUtf8(Text(1501, 34) + ": " + expected));
  EXPECT_EQ(view_->phase(), ui::kPhaseDeclaring);
}

TEST_F(SchafkopfPanelTest, TheQuestionAndChoicePanelsStayClearOfTheNeedsMeter) {
  for (int size : {ui::kRoomSmall, ui::kRoomMedium, ui::kRoomLarge}) {
    SCOPED_TRACE(size);
    OpenTable(size);
    ui::NeedsMeter meter;
    meter.Init(&settings_, window_);
    view_->setNeedsMeter(&meter);
    DealHands(kStrongWenzHands);
    if (HasFatalFailure()) return;
    const host::Rect frame = meter.FrameRect(host::GetClientRect(window_));
    // An empty frame would intersect nothing and let the checks below pass without testing
    // anything.
    ASSERT_FALSE(frame.IsEmpty()) << "no frame picture of the needs meter";
    host::Rect question, choice;
    view_->QuestionPanelRect(question);
    view_->ChoicePanelRect(choice);
    EXPECT_FALSE(question.Intersects(frame));
    EXPECT_FALSE(choice.Intersects(frame));
    // The buttons of the play question stand on the panel, clear of it too.
    for (int id : {ui::kItemSkPlay, ui::kItemSkPass, ui::kItemSkRoundDone})
      EXPECT_FALSE(host::GetItemRect(window_, id).Intersects(frame)) << "item " << id;
    if (size == ui::kRoomLarge) Snapshot("ui_schaf_play_question_needs_meter.png");
    // The meter is local to this pass of the loop, so the view has to let go of it before the next
    // OpenTable closes the table.
    view_->setNeedsMeter(nullptr);
  }
}

TEST_F(SchafkopfPanelTest, ThePlayerPanelShowsTheSeatsFiguresAndHidesThemInTheStrongRooms) {
  OpenTable();
  DealHands(kStrongWenzHands);
  if (HasFatalFailure()) return;
  SayIchSpieleAndName(16);
  if (HasFatalFailure()) return;
  // Steps include "Weiter", so four of them give about two tricks, enough for points and trumps to
  // have been counted while the game is still running.
  PlaySteps(kStrongWenzHands[0], 4);
  if (HasFailure()) return;
  const schafkopf::SchafkopfBrain& b = *game_->Brain();
  // The pointing hand at the left seat and then at the person's own.
  struct Case {
    int command, seat;
  };
  // Command 125 points at seat 1 and command 124 at the person's own seat. One is an opponent and
  // the other the soloist, whose panels differ.
  for (const Case& c : {Case{125, 1}, Case{124, 0}}) {
    SCOPED_TRACE(c.seat);
    view_->SetRoom(2);
    view_->HandleCommand(c.command);
    if (c.seat == 1) Snapshot("ui_schaf_player_panel.png");
    // A copy, since the repaint after the change of room replaces the lines in the view.
    const std::vector<std::string> lines = view_->playerInfoLines();
    ASSERT_FALSE(lines.empty());
    auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
    EXPECT_EQ(lines[0], view_->SeatName(c.seat));
    EXPECT_TRUE(has(Text(1600, 99) + std::to_string(game_->solosPlayed[c.seat])));
    EXPECT_TRUE(has(Text(1600, 185) + std::to_string(b.pointsTaken[c.seat])));
    EXPECT_TRUE(has(Text(1600, 186) + std::to_string(game_->Total(c.seat))));
    // Only the opponents of the soloist have partners' points; the soloist
    // carries the solo marker.
    bool partnerLine = false, trumpLine = false;
    for (const std::string& l : lines) {
      // Both lines continue with a figure after their label, so only the beginning is compared.
      partnerLine = partnerLine || l.rfind(Text(1600, 188), 0) == 0;
      trumpLine = trumpLine || l.rfind(Text(1600, 189), 0) == 0;
    }
    EXPECT_EQ(partnerLine, c.seat != 0);
    EXPECT_EQ(has("*S*"), c.seat == 0);
    EXPECT_TRUE(trumpLine);
    // In room 2 the figures are visible, in room 5 they are not: the label of the points taken
    // stays and "---" stands in place of the number.
    view_->SetRoom(5);
    host::InvalidateRect(window_, nullptr, true);
    host::UpdateWindow(window_);
    EXPECT_TRUE(std::find(view_->playerInfoLines().begin(), view_->playerInfoLines().end(),
                          Text(1600, 185) + "---") != view_->playerInfoLines().end());
  }
}

TEST_F(SchafkopfPanelTest, PendingBockDealsShowInTheStatusBarAndTheGameLine) {
  OpenTable();
  game_->bockGames = 2;
  DealHands(kStrongWenzHands);
  if (HasFatalFailure()) return;
  // Repaints the window while texts are being recorded and looks for an exact match. Texts drawn
  // by other windows are ignored, and recording is switched off again before returning.
  auto painted = [&](const std::string& text) {
    host::RecordDrawnTexts(true);
    host::InvalidateRect(window_, nullptr, true);
    host::UpdateWindow(window_);
    bool found = false;
    for (const host::DrawnText& t : host::DrawnTexts()) found = found || (t.window == window_ && t.text == text);
    host::RecordDrawnTexts(false);
    return found;
  };
  // During the bidding the pending Bock deals are announced by a painted text of their own. Once
  // the game is named that text is gone and the game line ends in the Bock remark.
  EXPECT_TRUE(painted(Text(1600, 123)));
  SayIchSpieleAndName(16);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(painted(Text(1600, 123)));
  const std::string bock = ", " + Text(1600, 57);
  // Checked first because the subtraction below is unsigned and would wrap around for a shorter
  // line.
  ASSERT_GE(view_->gameLine().size(), bock.size());
  EXPECT_EQ(view_->gameLine().substr(view_->gameLine().size() - bock.size()), bock);
  // Without Bock deals neither shows.
  game_->bockGames = 0;
  EXPECT_FALSE(painted(Text(1600, 123)));
  EXPECT_EQ(view_->gameLine().find(bock), std::string::npos);
}

TEST_F(SchafkopfPanelTest, TheEndOfASeriesCountsThePersonsPlaceInTheSchafkopfStatistics) {
  struct Case {
    const char* name;
    int totals[4];
    int place;  // of the person, 0 first
  };
  // In the second case 50 and 20 lie above the person's -10, which gives place 2 counted from 0,
  // the third place.
  const Case cases[] = {{"first", {90, 10, -40, -60}, 0}, {"third", {-10, 50, 20, -60}, 2}};
  settings_.SetI16(Preferences::kStatisticsOn, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases count into the same record, so without clearing it the second would find the
    // series and the place of the first.
    SchafkopfRules(rules_.data()).ClearStatistics();
    OpenTable(ui::kRoomMedium, true);
    // A score list of just the head, without any rows. The totals are stored in it directly as
    // 32-bit values, so no series has to be played.
    std::vector<uint8_t> list(sl::kHeadBytes, 0);
    for (int s = 0; s < 4; ++s) platform::StoreI32(list.data(), size_t(sl::kTotals + 4 * s), c.totals[s]);
    game_->ReplaceScoreList(list);
    for (int s = 0; s < 4; ++s) ASSERT_EQ(game_->Total(s), c.totals[s]);
    view_->ShowFinalStanding();
    Dispatch();
    auto stat = [&](int offset) { return platform::LoadI32(rules_.data(), size_t(offset)); };
    EXPECT_EQ(stat(428), 1) << "the series of group 1";
    // Four counters of four bytes, one for each place. Third place must raise the one at 432 + 4 *
    // 2 = 440 and leave the other three at 0.
    for (int place = 0; place < 4; ++place) EXPECT_EQ(stat(432 + 4 * place), place == c.place ? 1 : 0) << place;
    EXPECT_EQ(stat(448), 0) << "no cup series";
    // The person's final place (1 first) is what a competition prize is paid by.
    EXPECT_EQ(game_->resultSeat, c.place + 1);
    // This flag is global, so it is reset for the next case and for the tests that follow.
    platform::QuitRequest = 0;
  }
}

TEST_F(SchafkopfPanelTest, ASeatsBubbleNamesItsToutGame) {
  OpenTable();
  DealHands(kStrongWenzHands);
  if (HasFatalFailure()) return;
  media::GermanSuitsFlag = 0;
  // The bidding state, the answer and the choice of seat 1 are set by hand, since no dealt hand
  // guarantees that a computer seat bids a Tout.
  game_->stateWord = schafkopf::kBidAskLocalGame;
  game_->answers[1] = schafkopf::kAnswerWantsToPlay;
  struct Case {
    uint32_t kind;
    int item;
  };
  // Item 25 is 14 + 11, the Tout form of the Wenz in the French names, and item 11 the plain form.
  // Running Tout first shows that the bubble is replaced by the second drawing.
  for (const Case& c : {Case{schafkopf::kWenz | schafkopf::kToutFlag, 25}, Case{schafkopf::kWenz, 11}}) {
    game_->Brain()->seats[1].choice = brain::GameChoice{0, c.kind};
    view_->DrawSeatAnswer(1);
    EXPECT_EQ(view_->seatBubble(1), Text(1700, c.item));
  }
}

TEST_F(SchafkopfPanelTest, TheCupAndTheScorePadStayClearOfTheHandAndThePanels) {
  int cups = 0, pads = 0;
  for (int size : {ui::kRoomSmall, ui::kRoomMedium, ui::kRoomLarge}) {
    SCOPED_TRACE(size);
    OpenTable(size);
    DealHands(kStrongWenzHands);
    if (HasFatalFailure()) return;
    // Run in three phases of each room size. It repaints first, because the places of the cup and
    // the pad are read as they stand after painting.
    auto check = [&](const char* phase) {
      SCOPED_TRACE(phase);
      host::InvalidateRect(window_, nullptr, true);
      host::UpdateWindow(window_);
      const host::Rect client = host::GetClientRect(window_);
      host::Rect question, choice;
      view_->QuestionPanelRect(question);
      view_->ChoicePanelRect(choice);
      for (const host::Rect& r : {view_->cupRect(), view_->padRect()}) {
        // An empty rectangle means that the piece is not shown in this layout, so there is nothing
        // to collide with.
        if (r.IsEmpty()) continue;
        // The part inside the client area equals the rectangle exactly when nothing of it sticks
        // out.
        EXPECT_EQ(r.Intersect(client), r) << "outside the window";
        for (int i = 0; i < 8; ++i) EXPECT_FALSE(r.Intersects(view_->cardRect(i))) << "over card " << i;
        // The two panels belong to different phases, so each is tested just in its own.
        if (view_->phase() == ui::kPhaseBidding) { EXPECT_FALSE(r.Intersects(question)); }
        if (view_->phase() == ui::kPhaseDeclaring) { EXPECT_FALSE(r.Intersects(choice)); }
      }
      cups += !view_->cupRect().IsEmpty();
      pads += !view_->padRect().IsEmpty();
    };
    check("play question");
    Press(ui::kItemSkPlay);
    if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
    ASSERT_EQ(view_->phase(), ui::kPhaseDeclaring);
    check("game choice");
    ChooseGame(16);
    ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
    check("play");
  }
  // Because empty rectangles are skipped, the test could pass without ever seeing a cup or a pad.
  // The counters demand at least one of each.
  EXPECT_GT(cups, 0);
  EXPECT_GT(pads, 0);
}

TEST_F(SchafkopfPanelTest, TheGameComboRowsComeFromList2750) {
  OpenTable();
  DealHands(kStrongWenzHands);
  if (HasFatalFailure()) return;
  Press(ui::kItemSkPlay);
  if (view_->phase() == ui::kPhaseBidding && Active(ui::kItemSkRoundDone)) Press(ui::kItemSkRoundDone);
  ASSERT_EQ(view_->phase(), ui::kPhaseDeclaring);
  const host::WindowId combo = host::GetDialogItem(window_, ui::kItemSkGameCombo);
  for (bool german : {false, true}) {
    SCOPED_TRACE(german);
    media::GermanSuitsFlag = german ? 1 : 0;
    // The rows have to be filled again after the flag has changed, as the texts are put into the
    // combo box at this moment.
    view_->FillGameCombo(0);
    const int rows = host::EntryCount(combo);
    ASSERT_GT(rows, 10);
    for (int r = 0; r < rows; ++r) {
      const int code = view_->gameChoiceCode(r);
      const std::string text = host::EntryText(combo, r);
      // The German texts lie 30 items after the French ones: code 16 reads item 16 or item 46.
      // Codes below 1 share item 1.
      EXPECT_EQ(text, Text(2750, std::max(code, 1) + (german ? 30 : 0))) << "row " << r;
      EXPECT_FALSE(text.empty()) << "row " << r;
      // The German names say Wenz and Geier where the French say Buben and Damen.
      EXPECT_EQ(text.find(german ? "Buben" : "Wenz"), std::string::npos) << text;
    }
    EXPECT_EQ(host::Cp1252ToUtf8(host::EntryText(combo, RowOf(16))), german ? "Wenzsolo" : "Bubensolo");
  }
}

TEST_F(SchafkopfPanelTest, TheGameNamesComeFromList1700) {
  OpenTable();
  // A called suit of -1 means that none is given; the name then carries no call.
  struct Case {
    uint32_t kind;
    int suit;
    int called;
    bool german;
    const char* name;
  };
  // The names the Parts give the game kinds, with French and German suit
  // names; the called suit follows the Rufspiel.
  const Case cases[] = {
      {schafkopf::kRufspiel, 1, -1, false, "Rufspiel"},
      {schafkopf::kRufspiel, 1, 0, false, "Rufspiel (Rufe Karo)"},
      {schafkopf::kRufspiel, 1, 3, false, "Rufspiel (Rufe Kreuz)"},
      {schafkopf::kRufspiel, 1, 2, true, "Rufspiel Grün"},
      {schafkopf::kFarbsolo, 1, -1, false, "Herz-Solo"},
      {schafkopf::kFarbsolo, 3, -1, true, "Eicheln-Solo"},
      {schafkopf::kFarbsolo | schafkopf::kToutFlag, 0, -1, false, "Karo-Tout"},
      {schafkopf::kReinesFarbsolo, 1, -1, true, "reines Rot-Solo"},
      {schafkopf::kReinesFarbsolo | schafkopf::kToutFlag, 2, -1, false, "reines Pik-Tout"},
      {schafkopf::kFarbWenz, 2, -1, true, "Grün-Wenz-Solo"},
      {schafkopf::kFarbGeier, 0, -1, false, "Karo-Damen-Solo"},
      {schafkopf::kWenz, 0, -1, false, "Buben-Solo"},
      {schafkopf::kWenz, 0, -1, true, "Wenz"},
      {schafkopf::kGeier | schafkopf::kToutFlag, 0, -1, true, "Geier-Tout"},
      {schafkopf::kBetteln, 0, -1, false, "Betteln"},
      {schafkopf::kWenzGeier, 0, -1, false, "Bube-Damen-Solo"},
      {schafkopf::kGeierWenzKoenig, 0, -1, true, "Geier-Wenz-König"},
      {schafkopf::kKoenigSolo | 0x4000, 0, -1, false, "König-Solo"},
      {schafkopf::kSie, 0, -1, false, "Sie"},
      {schafkopf::kPartnerCardGame, 0, -1, false, "Hochzeit"},
      {0, 0, -1, false, "Weiter"},
  };
  for (const Case& c : cases) {
    media::GermanSuitsFlag = c.german ? 1 : 0;
    EXPECT_EQ(host::Cp1252ToUtf8(view_->GameKindText(c.kind, c.suit, c.called)), c.name) << c.kind;
  }
  // The all-passed game by its rule, and the Rufspiel of the USA rules.
  struct RuleCase {
    int offset;
    int16_t value;
    uint32_t kind;
    const char* name;
  };
  // The same flag of an all-passed game gives different names, or an empty one, depending on the
  // rule in force. In the last case the rule set renames an ordinary Rufspiel.
  const RuleCase rules[] = {
      {SchafkopfRules::kAllPassedRule, 2, schafkopf::kAllPassedFlag | schafkopf::kRufspiel, "Ramsch"},
      {SchafkopfRules::kAllPassedRule, 3, schafkopf::kAllPassedFlag, "Leaster"},
      {SchafkopfRules::kAllPassedRule, 0, schafkopf::kAllPassedFlag, ""},
      {SchafkopfRules::kRuleSet, 1, schafkopf::kRufspiel, "2-Karten-Partei"},
  };
  media::GermanSuitsFlag = 0;
  for (const RuleCase& c : rules) {
    // Starts each case from the defaults, so a rule written for the one before does not carry
    // over. The table is already open, and the names are expected to follow the changed record.
    SchafkopfRules::SetDefaults(rules_.data());
    Rule(c.offset, c.value);
    EXPECT_EQ(host::Cp1252ToUtf8(view_->GameKindText(c.kind, 0)), c.name) << c.kind;
  }
  // Every item of the list the table reads exists.
  std::vector<int> items = {1, 2, 5, 6, 65, 66, 67, 68, 86, 87, 88, 89, 90, 91, 93, 94, 95, 96, 97, 98, 100,
                            102, 103, 104, 107};
  // Score-line texts at 69 + kind, as ExpectPanelShowsTheBookedRow reads them: 69 and 73 to 85.
  for (int kind : {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) items.push_back(69 + kind);
  // Four blocks of fourteen game names, plain and Tout in French and then in German: 8 to 21, 22
  // to 35, 36 to 49 and 50 to 63, without a gap.
  for (int base : {0, 14, 28, 42})
    for (int i = 8; i <= 21; ++i) items.push_back(base + i);
  for (int item : items) EXPECT_FALSE(Text(1700, item).empty()) << "list 1700 item " << item;
}

}  // namespace
}  // namespace ui_test
