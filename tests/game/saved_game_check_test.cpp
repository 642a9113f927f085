// The checks of a saved game's values: every file the program writes, in
// any state of a deal, passes them; a file with one value out of its range
// or one model disagreeing with another is refused as damaged, names the
// damaged part and changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "brain/brain_image.h"
#include "game/saved_game_check.h"
#include "host/files.h"
#include "platform/core/byte_record.h"
#include "saved_game_support.h"

namespace game {
namespace {

namespace im = brain::image;
using testing::DocumentFixture;
using testing::GameState;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Captures the running game and answers the part the checks refuse.
FilePart PartRefused(DocumentFixture& f) {
  // The round trip stays in memory: the captured game is serialized and parsed straight back, so a
  // refusal means the checks and the writer disagree about a state the program can reach.
  SavedGameImage back;
  FilePart part = FilePart::None;
  // The false is the Shift argument of a read; the settings tests in saved_game_test.cpp show what
  // it changes.
  const ReadResult r = ParseGameFile(SerializeGameFile(CaptureGame(f.document)), false, back, &part);
  if (r == ReadResult::Ok) return FilePart::None;
  // The failure is recorded here, where the check's own detail text is at hand; the caller's
  // assertion then adds the stage of the deal.
  ADD_FAILURE() << LastCheckDetail();
  // A refusal that names no part is reported as Header. Returning None would look like acceptance
  // to the callers, which compare against None.
  return part == FilePart::None ? FilePart::Header : part;
}

// Walks 40 seeds through three deals each and saves at every stage, since the checks must hold
// between any two steps and not just after a finished trick. The ASSERT macros end the whole test
// at the first refusal, and the seed trace and the stage text tell where it was.
TEST(SavedGameChecks, EveryStateOfEveryDealIsAccepted) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    DocumentFixture f(seed);
    ASSERT_TRUE(f.started);
    // Before the first deal there are no hands and no declarer, so the checks must accept the
    // start values too.
    ASSERT_EQ(PartRefused(f), FilePart::None) << "before the first deal";
    for (int deal = 0; deal < 3; ++deal) {
      f.game.NewDeal(false);
      ASSERT_EQ(PartRefused(f), FilePart::None) << "dealt";
      const AuctionResult a = RunAuction(f.game, [](const AuctionTurn&) { return 0; });
      ASSERT_EQ(PartRefused(f), FilePart::None) << "bid";
      // A deal without a declared game has no play phase. It moves on to the next deal in the same
      // fixture, so a later save may also carry what that deal left behind.
      if (FinishAuction(f.game, a) != DealOutcome::kDeclared) continue;
      ASSERT_EQ(PartRefused(f), FilePart::None) << "declared";
      f.game.BeginPlay();
      // Ten tricks use up the 30 cards of three ten-card hands; a game that is over earlier leaves
      // the loop sooner.
      for (int t = 0; t < 10 && !f.game.IsGameOver(); ++t) {
        f.game.StartTrick(true);
        int seat = f.game.situation().leader;
        // The turn goes round from the leader: with leader 2 the seats are 2, 0, 1.
        for (int k = 0; k < 3; ++k, seat = (seat + 1) % 3) {
          f.game.PlayComputerSeat(seat);
          // Saving after each card covers tricks with one, two and three cards on the table, where
          // the hands hold different numbers of cards.
          ASSERT_EQ(PartRefused(f), FilePart::None) << "trick " << t << " card " << k;
        }
        f.game.EndTrick();
        ASSERT_EQ(PartRefused(f), FilePart::None) << "after trick " << t;
      }
      // Scoring is saved as a stage of its own because the next NewDeal replaces the finished
      // deal.
      f.game.ScoreGame(false, false);
      ASSERT_EQ(PartRefused(f), FilePart::None) << "scored";
    }
  }
}

// A game in its second trick, saved into a file.
struct SavedMidGame {
  // Builds the game, its file and the offset of the situation. EXPECT is used because the ASSERT
  // macros return from the function, which a constructor does not allow.
  SavedMidGame() {
    EXPECT_TRUE(f.PlayInto(1));
    file = SerializeGameFile(CaptureGame(f.document));
    EXPECT_EQ(ParseGameFile(file, false, image), ReadResult::Ok);
    // Adds up what stands before the situation: the version word, the deal record, the game tag,
    // the sheet's length word and the sheet. With a sheet of 84 bytes this is 4 + 138 + 8 + 4 + 84
    // = 238. The sheet's length varies, so the offset is taken from the parsed image.
    skatBlock = 4 + DealRecord::kSize + kGameTagSize + 4 + image.scoreSheet.size();
  }
  size_t Situation() const { return skatBlock; }
  // The situation takes 250 bytes and the game bytes after it 160, so for a situation at 238 the
  // game bytes start at 488 and the computer player at 648. A change of either size in the file
  // format must be repeated here.
  size_t GameBytes() const { return skatBlock + 250; }
  size_t Brain() const { return GameBytes() + 160; }
  // The seat records follow each other at a fixed distance, counted from the start of the computer
  // player's image.
  size_t BrainSeat(int seat) const { return Brain() + im::kSeats + brain::kSeatRecordSize * static_cast<size_t>(seat); }

  DocumentFixture f;
  // The intact bytes. The tests damage a copy and leave this one as the reference.
  std::vector<uint8_t> file;
  SavedGameImage image;
  size_t skatBlock = 0;
};

// Follows one damaged card all the way: refused by the parser, refused by the document without
// touching the running game, and named in the message for the user.
TEST(SavedGameChecks, AComputerPlayerHandCardMadeInvalidIsRefusedAndChangesNothing) {
  SavedMidGame saved;
  // The first seat whose stored hand holds the card 0x05.
  size_t at = 0;
  // Offset 0 serves as "not found": the version word stands there, so no hand place can have it.
  for (int s = 0; s < 3 && at == 0; ++s) {
    for (int i = 0; i < brain::kHandPlaces; ++i) {
      if (saved.file[saved.BrainSeat(s) + static_cast<size_t>(i)] == 0x05) at = saved.BrainSeat(s) + static_cast<size_t>(i);
    }
  }
  // This depends on the deal of the default seed: the card must still be in a hand after one
  // trick. If dealing or play changes, this line fails first and another card has to be picked.
  ASSERT_NE(at, 0u) << "no seat holds the card 0x05";
  std::vector<uint8_t> bad = saved.file;
  bad[at] = 0xFF;
  SavedGameImage out;
  FilePart part = FilePart::None;
  EXPECT_EQ(ParseGameFile(bad, false, out, &part), ReadResult::Damaged);
  EXPECT_EQ(part, FilePart::ComputerPlayer);

  // Through the document: refused, and the running game stays as it was.
  TempFolder folder;
  WriteBytes(folder.File("bad.dat"), bad);
  // The state is taken after the file is written and right before the read, so the comparison
  // below covers the read alone.
  const GameState before = GameState::Of(saved.f.game, saved.f.document);
  EXPECT_FALSE(saved.f.document.ReadFile(folder.File("bad.dat"), false));
  EXPECT_EQ(GameState::Of(saved.f.game, saved.f.document), before);

  // The message has a general line and then the damaged part, so the test compares just what
  // follows the first line break.
  const std::string text = ReadFailureText(ReadResult::Damaged, part);
  const size_t newline = text.find('\n');
  ASSERT_NE(newline, std::string::npos);
  // The text is Latin-1, where E4 is the a-umlaut. The literal is split because a hex escape takes
  // in every hex digit that follows, and the d of the next syllable is one.
  EXPECT_EQ(text.substr(newline + 1), "Besch\xE4" "digter Teil: die Daten der Computerspieler");
}

// One damaged value per check: where it sits in the file, what it becomes,
// and the part the message names.
struct Damage {
  const char* what;
  // Receives the saved game for its offsets and the copy to change in place. It must really alter
  // the copy, which the test asserts before parsing.
  std::function<void(const SavedMidGame&, std::vector<uint8_t>&)> apply;
  FilePart part;
};

// Offsets count from the start of the file, not of a part, so callers add the part's own start.
void Put16(std::vector<uint8_t>& f, size_t at, int16_t v) { platform::StoreI16(f.data(), at, v); }

// Deal record rows add 4 for the version word in front of the record; the other rows ask
// SavedMidGame for their start, because the score sheet before them varies in length. Some rows
// set a value out of its range. Others keep each value plausible and break the agreement between
// two places, such as a trick number of 0 while a game is in play. A new row must name the part
// whose check refuses it first.
const Damage kDamages[] = {
    {"deal record: a card twice in the deck", [](const SavedMidGame&, auto& f) { f[4 + 1] = f[4 + 0]; }, FilePart::DealRecord},
    {"deal record: a card code past the deck", [](const SavedMidGame&, auto& f) { f[4 + 3] = 0x40; }, FilePart::DealRecord},
    {"deal record: declarer seat 7", [](const SavedMidGame&, auto& f) { Put16(f, 4 + DealRecord::kDeclarer, 7); }, FilePart::DealRecord},
    {"deal record: trick winner 9", [](const SavedMidGame&, auto& f) { Put16(f, 4 + DealRecord::kWinners, 9); }, FilePart::DealRecord},
    {"deal record: table phase 42", [](const SavedMidGame&, auto& f) { Put16(f, 4 + DealRecord::kTablePhase, 42); }, FilePart::DealRecord},
    {"situation: leader seat 3", [](const SavedMidGame& s, auto& f) { f[s.Situation() + 90] = 3; }, FilePart::Situation},
    {"situation: seat to move 200", [](const SavedMidGame& s, auto& f) { f[s.Situation() + 130] = 200; }, FilePart::Situation},
    {"situation: trick number 99", [](const SavedMidGame& s, auto& f) { f[s.Situation() + 19] = 99; }, FilePart::Situation},
    {"situation: game kind 7", [](const SavedMidGame& s, auto& f) { f[s.Situation() + 17] = 7; }, FilePart::Situation},
    {"situation: a hand card 0xFF", [](const SavedMidGame& s, auto& f) { f[s.Situation() + 148 + 5] = 0xFF; }, FilePart::Situation},
    {"situation: a suit count of 40", [](const SavedMidGame& s, auto& f) { f[s.Situation() + 182 + 12] = 40; }, FilePart::Situation},
    {"situation: a trick card 0x80", [](const SavedMidGame& s, auto& f) { f[s.Situation() + 114] = 0x80; }, FilePart::Situation},
    {"game bytes: dealer 5", [](const SavedMidGame& s, auto& f) { Put16(f, s.GameBytes() + 64, 5); }, FilePart::GameBytes},
    {"game bytes: a card twice in the deck", [](const SavedMidGame& s, auto& f) { f[s.GameBytes() + 33] = f[s.GameBytes() + 32]; }, FilePart::GameBytes},
    {"game bytes: Kontra seat 6", [](const SavedMidGame& s, auto& f) { Put16(f, s.GameBytes() + 114, 6); }, FilePart::GameBytes},
    {"computer player: a suit count of -12280",
     [](const SavedMidGame& s, auto& f) { Put16(f, s.BrainSeat(1) + im::kSeatCounts + 2, -12280); }, FilePart::ComputerPlayer},
    {"computer player: a played count of 300",
     [](const SavedMidGame& s, auto& f) { Put16(f, s.Brain() + im::kPlayedCounts + 2 * 7, 300); }, FilePart::ComputerPlayer},
    {"computer player: trick number 40", [](const SavedMidGame& s, auto& f) { Put16(f, s.Brain() + im::kTrickNumber, 40); }, FilePart::ComputerPlayer},
    {"computer player: leader seat 8", [](const SavedMidGame& s, auto& f) { Put16(f, s.Brain() + im::kLeader, 8); }, FilePart::ComputerPlayer},
    {"computer player: a trick card of the history 0x70",
     [](const SavedMidGame& s, auto& f) { Put16(f, s.Brain() + im::kHistory + 2, 0x70); }, FilePart::ComputerPlayer},
    {"computer player: a special count of 90", [](const SavedMidGame& s, auto& f) { Put16(f, s.Brain() + im::kSpecialCount, 90); }, FilePart::ComputerPlayer},
    {"computer player: trump suit 9", [](const SavedMidGame& s, auto& f) { platform::StoreI32(f.data(), s.Brain() + im::kGameChoice, 9); }, FilePart::ComputerPlayer},
    {"computer player: suit counts that do not match the hand's order",
     [](const SavedMidGame& s, auto& f) {
       // One card moves from the trump count to the Karo count.
       const size_t counts = s.BrainSeat(1) + im::kSeatCounts;
       // The first count gains one and the count eight bytes on loses one, so 3 and 2 become 4 and
       // 1. The sum is unchanged, and a check of the total alone would miss it.
       Put16(f, counts, static_cast<int16_t>(platform::LoadI16(f.data(), counts) + 1));
       Put16(f, counts + 8, static_cast<int16_t>(platform::LoadI16(f.data(), counts + 8) - 1));
     },
     FilePart::ComputerPlayer},
    {"situation: a game in play at trick 0", [](const SavedMidGame& s, auto& f) { f[s.Situation() + 19] = 0; }, FilePart::Situation},
    {"computer player: a hand that differs from the situation",
     [](const SavedMidGame& s, auto& f) {
       // Two seats swap a card in the computer player's image only.
       for (int i = 0; i < brain::kHandPlaces; ++i) {
         for (int j = 0; j < brain::kHandPlaces; ++j) {
           uint8_t& a = f[s.BrainSeat(0) + static_cast<size_t>(i)];
           uint8_t& b = f[s.BrainSeat(1) + static_cast<size_t>(j)];
           // Place value 0 is empty, so both places must hold a card. The two cards differ, since
           // no card is in two hands, and the swap therefore changes the file.
           if (a != 0 && b != 0) {
             std::swap(a, b);
             // One swap is enough. The two hands together still hold the same cards in the same
             // numbers, so just the comparison with the situation can notice it.
             return;
           }
         }
       }
     },
     FilePart::ComputerPlayer},
};

TEST(SavedGameChecks, EachDamagedValueIsRefusedNamingItsPartAndChangesNothing) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    // Each row gets its own game, so a row that did change something could not disturb the next
    // one.
    SavedMidGame saved;
    std::vector<uint8_t> bad = saved.file;
    d.apply(saved, bad);
    // Guards against a row that writes the value already there: it would test an intact file.
    ASSERT_NE(bad, saved.file);
    SavedGameImage out;
    FilePart part = FilePart::None;
    EXPECT_EQ(ParseGameFile(bad, false, out, &part), ReadResult::Damaged);
    EXPECT_EQ(part, d.part);
    TempFolder folder;
    WriteBytes(folder.File("bad.dat"), bad);
    const GameState before = GameState::Of(saved.f.game, saved.f.document);
    // GameState leaves the settings out, so they are copied and compared on their own.
    const std::vector<uint8_t> settings(saved.f.prefs.Bytes(), saved.f.prefs.Bytes() + platform::Preferences::kRecordSize);
    EXPECT_FALSE(saved.f.document.ReadFile(folder.File("bad.dat"), false));
    EXPECT_EQ(GameState::Of(saved.f.game, saved.f.document), before);
    EXPECT_EQ(0, std::memcmp(settings.data(), saved.f.prefs.Bytes(), settings.size()));
  }
}

TEST(SavedGameChecks, ACutFileNamesThePartItEndsIn) {
  SavedMidGame saved;
  struct Case {
    size_t length;
    FilePart part;
  };
  // The lengths fall inside the part expected: 60 lies in the deal record at bytes 4 to 141, and
  // cutting 3000 bytes off the end leaves 532 of the 3532 bytes of the settings block.
  for (const Case c : {Case{60, FilePart::DealRecord}, Case{saved.Situation() + 10, FilePart::Situation},
                       Case{saved.Brain() + 100, FilePart::ComputerPlayer}, Case{saved.file.size() - 3000, FilePart::Settings}}) {
    SCOPED_TRACE(c.length);
    const std::vector<uint8_t> cut(saved.file.begin(), saved.file.begin() + static_cast<std::ptrdiff_t>(c.length));
    SavedGameImage out;
    FilePart part = FilePart::None;
    // A short file is Truncated and not Damaged, and still names the part where the bytes ran out.
    EXPECT_EQ(ParseGameFile(cut, false, out, &part), ReadResult::Truncated);
    EXPECT_EQ(part, c.part);
  }
}

TEST(SavedGameChecks, TheCompetitionsOwnCheckRefusesItsPart) {
  SavedMidGame saved;
  // The check stays installed after this call, so it has to be taken out again below. The
  // expectations in between are EXPECT, not ASSERT, so that the removal is reached when one fails.
  SetCompetitionCheck([](const CompetitionData&) { return false; });
  SavedGameImage out;
  FilePart part = FilePart::None;
  EXPECT_EQ(ParseGameFile(saved.file, false, out, &part), ReadResult::Damaged);
  EXPECT_EQ(part, FilePart::Competition);
  SetCompetitionCheck(nullptr);
  // The same bytes are accepted once the check is gone, which shows that it alone caused the
  // refusal.
  EXPECT_EQ(ParseGameFile(saved.file, false, out, &part), ReadResult::Ok);
}

// The observer below captures nothing, so what it records and the path it reads are kept at
// namespace scope.
std::vector<std::string> gSyncedFolders;
std::vector<std::vector<uint8_t>> gFileAtSync;
std::string gWatched;

TEST(SavedGameWrite, TheFolderIsSyncedAfterTheSavedGameIsInPlace) {
  TempFolder folder;
  DocumentFixture f;
  ASSERT_TRUE(f.PlayInto(2));
  testing::PathDocument document;
  document.Bind(&f.game, &f.doppelkopf, &f.schafkopf, &f.prefs);
  document.SetGameKind(0);
  document.savePath = folder.File("Skat.dat");
  gWatched = document.savePath;
  // The old content makes the order visible: a sync before the new file is in place would record
  // these three bytes.
  WriteBytes(gWatched, {1, 2, 3});
  host::SetFolderSyncObserver([](const std::string& dir) {
    gSyncedFolders.push_back(dir);
    gFileAtSync.push_back(ReadBytes(gWatched));
  });
  // The result is kept in a variable so that the observer is removed before an ASSERT can leave
  // the test.
  const bool saved = document.SaveAs(3, 0);
  host::SetFolderSyncObserver(nullptr);
  ASSERT_TRUE(saved);
  const std::vector<uint8_t> written = ReadBytes(gWatched);
  ASSERT_EQ(gSyncedFolders.size(), 1u);
  EXPECT_EQ(std::filesystem::path(gSyncedFolders[0]), std::filesystem::path(gWatched).parent_path());
  // What the observer read during the sync equals the final file, so the replacement was already
  // done at that moment.
  EXPECT_EQ(gFileAtSync[0], written);
  SavedGameImage back;
  EXPECT_EQ(ParseGameFile(written, false, back), ReadResult::Ok);
  EXPECT_FALSE(std::filesystem::exists(gWatched + ".tmp"));
}

}  // namespace
}  // namespace game
