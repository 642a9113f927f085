// The character movies: clip names and places, masks, the list of running
// clips with its limits, the talking clips, the end of the dealing scene
// and the clip wait. The clips are small files the tests make; the
// headless movie player plays any file with the box and length it is told.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/draw.h"
#include "host/files.h"
#include "host/loop.h"
#include "host/window.h"
#include "media/movies.h"
#include "media/sound_player.h"
#include "media/sound_player_context.h"
#include "media_test_support.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"

namespace media {
namespace {

using media::testing::ScratchFolder;
using platform::Preferences;

// Table elements: element e has its top-left corner at (10 e, 3 e).
host::Rect ElementOf(int e) { return host::Rect::FromSize(10 * e, 3 * e, 40, 40); }

// Clip names use backslashes, which are ordinary characters in a POSIX file name. Without the
// change, the folders of a clip would become part of one long file name.
std::string Native(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// Runs each test against a headless host with one active table window, a movie list that looks in
// a scratch folder, and context hooks that record their calls in the members below instead of
// drawing. Time stands still unless a test moves it with Advance or a wait runs messages, and a
// clip's end is noticed when the list's Idle runs.
class MovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host comes first, since the window class, the window and the movie player all belong to
    // it.
    backend_ = &host::headless::Start();
    host::RegisterClass({"MovieTestTable", host::DefaultWindowProc});
    window_ = host::CreateWindow("MovieTestTable", "", host::kWsVisible | host::kWsCaption,
                                 host::Rect::FromSize(0, 0, 800, 600));
    // Clips are refused while a window other than the program's own is active, so the table window
    // must be made active here.
    host::SetActiveWindow(window_);
    settings_.SetI16(kAnimationsSwitch, 1);
    MediaContext& c = Context();
    // Starts from an empty context, so that hooks this fixture does not set are unset and not left
    // from an earlier test.
    c = MediaContext{};
    c.mainWindow = [this] { return window_; };
    c.tableWindow = [this] { return window_; };
    c.hasTableView = [] { return true; };
    c.roomBackground = [this] { return room_; };
    c.elementRect = [](int e) { return std::optional<host::Rect>(ElementOf(e)); };
    // Returns at once and lets no time pass. A test in which the code waits for a clip to end has
    // to move the clock in onDelay_, or the wait would never see a change.
    c.delay = [this](int32_t ticks) {
      delays_.push_back(ticks);
      if (onDelay_) onDelay_();
    };
    c.delayNesting = [this](int step) { nesting_.push_back(step); };
    c.redrawTable = [this](host::WindowId, const host::Rect& r) { redrawn_.push_back(r); };
    c.endDealingScene = [this](host::WindowId, const host::Rect& r) { dealingEnded_.push_back(r); };
    c.drawReceptionBackdrop = [this](host::WindowId) { ++backdrops_; };
    LibraryFolders folders;
    folders.installFolder = folder_.Path();
    // The list gets a pointer to settings_, not a snapshot: tests switch animations and suppress
    // flags after this call and expect the next clip to follow them.
    CreateMovieList(&settings_, folders);
    StartQuickTime();
  }
  // The list goes first, while its hooks and the host still exist. The hooks capture this fixture,
  // so the context must be emptied before the fixture dies. The globals are reset because they
  // would otherwise carry over into the next test.
  void TearDown() override {
    DestroyMovieList();
    DestroySoundPlayer();
    Context() = MediaContext{};
    SoundWaitDepth = 0;
    platform::EnglishBuild = 0;
    host::headless::Stop();
  }

  // Makes the clip file of `code` and tells the player its box and length.
  std::string MakeClip(int code, int lengthMs, int position = 0) {
    // Uses the same name builder as the list, with the current screen class, so the file lies
    // where PlayMovie will look. A test that changes the class or room must do so before this
    // call. The position must match the one later played, as it selects the room folder.
    const MovieName name = BuildMovieName(code, position, settings_.I16(kScreenClass), false);
    const std::filesystem::path path = folder_.Path() / "film" / Native(name.path);
    std::filesystem::create_directories(path.parent_path());
    // The content is of no interest, only that the file exists. The stream is a temporary and is
    // closed at the end of the statement.
    std::ofstream(path) << "clip";
    // Box and length are registered under the exact path string; the box is always 60 by 40 at the
    // origin.
    backend_->SetMovieInfo(path.string(), host::Rect::FromSize(0, 0, 60, 40), uint32_t(lengthMs));
    return path.string();
  }
  MovieList& List() { return *ProgramMovieList; }
  // Moves only the clock. Tests call Idle afterwards to let the list cut, remove and repaint
  // clips.
  void Advance(uint32_t ms) { backend_->AdvanceClock(ms); }

  ScratchFolder folder_;
  // Not owned: it comes from Start in SetUp and must not be used after Stop in TearDown.
  host::headless::HeadlessBackend* backend_ = nullptr;
  host::WindowId window_ = 0;
  Preferences settings_;
  // Returned by the roomBackground hook and used as the position of a clip: 0 stands for folder
  // R1.
  int room_ = 0;
  // Ticks asked for by each call of the delay hook, in order.
  std::vector<int32_t> delays_;
  // Optional; when set, it runs inside each delay and stands for what happens during the wait.
  std::function<void()> onDelay_;
  // Steps passed to delayNesting; a wait that counts adds 1 at its start and -1 at its end.
  std::vector<int> nesting_;
  std::vector<host::Rect> redrawn_;
  std::vector<host::Rect> dealingEnded_;
  int backdrops_ = 0;
};

// ------------------------------------------------------------------ names

struct NameCase {
  int code;
  int position;
  int screenClass;
  const char* path;
  int element;  // -1: a named clip, point given below
  int pointV = 0;
  int pointH = 0;
};

// The cases include positions on both sides of the valid rooms: 5 is the last one and gives R6,
// while 6 and -1 give R1. The reception clips, from code 43 on, have no room in their path.
TEST_F(MovieTest, ClipNamesFollowSceneSizeRoomAndCode) {
  const NameCase cases[] = {
      {0, 0, 0, "Person4\\G792\\R1\\MiLDaR1.sor", 9},
      {1, 1, 0, "Person4\\G792\\R2\\MiRDaR2.sor", 10},
      {3, 2, 1, "Person3\\G636\\R3\\MiLDaR3S.sor", 9},
      {4, 3, 2, "Person4\\G1016\\R1\\VeIchRAD.sor", 12},
      {7, 5, 3, "Person4\\G1272\\R6\\Ve3PeR6D.sor", 15},
      {14, 6, 0, "Beide\\G792\\R1\\Au3PeR1.sor", 22},  // position 6 is no room: room 1
      {15, 1, 0, "Person3\\G792\\R1\\AuIchRAS.sor", 19},
      {16, 1, 0, "Person3\\G792\\R2\\Au1PeR2S.sor", 20},
      {19, 1, 0, "Beide\\G792\\R2\\Red3PeR2.sor", 25},
      {22, 4, 1, "Beide\\G636\\R5\\Kop3PeR5.sor", 28},
      {23, 0, 0, "Person3\\G792\\R1\\SAu1P1R1.sor", 29},
      {29, 2, 1, "Person4\\G636\\R3\\Aus1P2R3.sor", 29},
      {36, 4, 0, "Beide\\G792\\R5\\Aus3P3R5.sor", 31},
      {40, -1, 0, "Person4\\G792\\R1\\Aus2P6R1.sor", 30},
      {42, 0, 2, "Beide\\G1016\\R1\\Ass3P6R1.sor", 31},
      {43, 0, 1, "Vorraum\\G636\\Reden.sor", -1, 33, 131},
      {44, 0, 0, "Vorraum\\G792\\Reden Ende.sor", -1, 25, 183},
      {46, 0, 2, "Vorraum\\G1016\\Skelett.sor", -1, 36, 0},
      {47, 0, 3, "Vorraum\\G1272\\Schauen.sor", -1, 36, 183},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code);
    const MovieName name = BuildMovieName(c.code, c.position, c.screenClass, false);
    EXPECT_EQ(name.path, c.path);
    // The largest class falls back on the large clips where its own are missing.
    if (c.screenClass == 3) {
      EXPECT_EQ(name.fallbackPath, BuildMovieName(c.code, c.position, 2, false).path);
    } else {
      EXPECT_TRUE(name.fallbackPath.empty());
    }
    if (c.element >= 0) {
      // pointV is the vertical coordinate and pointH the horizontal one. For element 9 the hook
      // gives left 90 and top 27, so pointV is 27 and pointH is 90.
      EXPECT_EQ(name.pointV, ElementOf(c.element).top);
      EXPECT_EQ(name.pointH, ElementOf(c.element).left);
    } else {
      EXPECT_EQ(name.pointV, c.pointV);
      EXPECT_EQ(name.pointH, c.pointH);
    }
  }
}

TEST_F(MovieTest, RoomAndCemeteryClipsSitBelowTheDialogFrame) {
  const host::SystemMetrics& m = host::Metrics();
  // These clips have fixed points counted from inside the frame, and the name builder adds frame
  // and caption. Taking the sums from the host's metrics keeps the test independent of their
  // actual sizes.
  const int down = m.borderHeight + m.dialogFrameHeight + m.captionHeight;
  MovieName fist = BuildMovieName(48, 0, 0, false);
  EXPECT_EQ(fist.path, "faust.sor");
  EXPECT_EQ(fist.pointV, 9 + down);
  EXPECT_EQ(fist.pointH, 317 + m.dialogFrameWidth);
  MovieName shake = BuildMovieName(49, 0, 2, false);
  // The name is kept in Windows-1252, with ü as the single byte 0xFC. It has to be converted
  // before it can name a file on disk.
  EXPECT_EQ(shake.path, "Kopfsch\xFC" "tteln.sor");
  EXPECT_EQ(shake.pointV, 32 + down);
  EXPECT_EQ(BuildMovieName(50, 0, 0, false).path, "HarryMovie.sor");
  // The last argument selects the English clip, which has its own file name.
  EXPECT_EQ(BuildMovieName(54, 0, 0, true).path, "PleiteMovieEng.sor");
  // Its own horizontal offset is 0, so only the frame's width remains.
  EXPECT_EQ(BuildMovieName(52, 0, 1, false).pointH, m.dialogFrameWidth);
}

TEST_F(MovieTest, CodesOutsideTheTablesHaveNoClip) {
  // The valid codes are 0 to 54; -1 and 55 lie directly beside that range.
  for (int code : {-1, 55, 200}) EXPECT_TRUE(BuildMovieName(code, 0, 0, false).path.empty()) << code;
  EXPECT_FALSE(List().Start(window_, 55, 0, -1, -1, false, false));
}

// ------------------------------------------------------------------ masks

struct MaskCase {
  const char* name;
  int code;
  int gameKind;
  int screenClass;
  std::vector<host::Rect> visible;
};

// Takes right and bottom edges, unlike Rect::FromSize, which takes width and height.
host::Rect LTRB(int l, int t, int r, int b) { return host::Rect{l, t, r, b}; }

TEST_F(MovieTest, MasksKeepClipsOffTheirNeighbours) {
  // A box 200 wide and 100 high at (100, 50).
  const host::Rect box = LTRB(100, 50, 300, 150);
  // Two rectangles describe the box minus one corner. In the first case the corner from (100, 50)
  // to (150, 120) is left out, 50 wide and 70 high; on the other screen class it is 90 wide. The
  // card play cases lose the upper right corner, 60 high, starting 100, 145 or 120 from the left
  // edge depending on the screen class. Code 15 is masked for game kind 0 but not for kind 1.
  const MaskCase cases[] = {
      {"host, small screen", 2, 0, 1, {LTRB(150, 50, 300, 150), LTRB(100, 120, 150, 150)}},
      {"host, other screens", 2, 0, 0, {LTRB(190, 50, 300, 150), LTRB(100, 120, 190, 150)}},
      {"end of the dealing scene", 14, 0, 2, {LTRB(105, 50, 300, 100), LTRB(100, 100, 300, 150)}},
      {"own cards, Skat on the small screen", 15, 0, 1, {LTRB(100, 50, 197, 62), LTRB(100, 63, 300, 150)}},
      {"own cards elsewhere", 15, 1, 1, {}},
      {"card play, medium screen", 24, 0, 0, {LTRB(100, 50, 200, 150), LTRB(200, 110, 300, 150)}},
      {"card play, small screen", 29, 0, 1, {LTRB(100, 50, 245, 150), LTRB(245, 110, 300, 150)}},
      {"card play, large screen", 39, 0, 3, {LTRB(100, 50, 220, 150), LTRB(220, 110, 300, 150)}},
      {"talking", 17, 0, 0, {}},
      {"reception", 43, 0, 0, {}},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceMovieByAction(box, c.code, c.gameKind, c.screenClass), c.visible);
  }
}

// ------------------------------------------------------------------ the list

TEST_F(MovieTest, StartPlacesTheClipAtItsElement) {
  const std::string path = MakeClip(19, 2000, 2);
  // After window, code and position come the sound id, the person, whether the clip stops with its
  // sound, and whether the call waits for the clip's end. -1 means no sound or no person.
  ASSERT_TRUE(PlayMovie(window_, 19, 2, -1, -1, false, false));
  ASSERT_EQ(List().count(), 1);
  const MovieEntry& e = List().entry(0);
  // Element 25 lies at (250, 75), so the clip covers (250, 75) to (310, 115); the size comes from
  // the file's own box.
  EXPECT_EQ(e.rect, host::Rect::FromSize(ElementOf(25).left, ElementOf(25).top, 60, 40));
  EXPECT_EQ(e.kind, kTableClip);
  EXPECT_EQ(e.code, 19);
  ASSERT_EQ(backend_->movies().size(), 1u);
  EXPECT_EQ(backend_->movies()[0].path, path);
  EXPECT_TRUE(MovieIdle(0, 0));
  EXPECT_EQ(KindOfCode(45), kReceptionClip);
  EXPECT_EQ(KindOfCode(50), kOtherClip);
}

// The doorman's clips play over his picture in the entrance dialog: centred
// on the area given, wherever the clip's box begins, in the window's client
// picture; with the animations off they are refused like their fixed-point
// kind.
TEST_F(MovieTest, ADialogsClipIsCentredOnTheAreaItIsPlayedOver) {
  struct Case {
    int code;
    host::Rect box;
    host::Rect area;
  };
  // The second box begins at (430, 55) to show that its origin does not matter. In the first case
  // the area's centre is (668, 60), which puts the 84 by 84 clip at (626, 18). In the third the
  // clip is 110 wide, more than the area's 96, and starts at 613, 7 to the left of it.
  for (const Case& c : {Case{49, host::Rect::FromSize(0, 0, 84, 84), host::Rect::FromSize(620, 12, 96, 96)},
                        Case{49, host::Rect::FromSize(430, 55, 84, 84), host::Rect::FromSize(300, 40, 96, 96)},
                        Case{48, host::Rect::FromSize(320, 32, 110, 96), host::Rect::FromSize(620, 12, 96, 96)}}) {
    SCOPED_TRACE(c.code);
    // The file as the program's folder holds it (a UTF-8 name for "ü").
    const MovieName name = BuildMovieName(c.code, 0, 0, false);
    // MakeClip would not do here: it changes only the slashes and would leave the 0xFC byte in the
    // file name.
    const std::string path = host::NativePath((folder_.Path() / "film").string() + "/" + name.path);
    std::filesystem::create_directories(folder_.Path() / "film");
    std::ofstream(path) << "clip";
    backend_->SetMovieInfo(path, c.box, 2000);
    ASSERT_TRUE(PlayMovieOver(window_, c.code, c.area, false));
    ASSERT_EQ(List().count(), 1);
    const host::Rect r = List().entry(0).rect;
    EXPECT_EQ(r.Width(), c.box.Width());
    EXPECT_EQ(r.Height(), c.box.Height());
    // All widths and heights used here are even, so halving loses nothing and the centres can be
    // compared exactly.
    EXPECT_EQ(r.left + r.Width() / 2, c.area.left + c.area.Width() / 2);
    EXPECT_EQ(r.top + r.Height() / 2, c.area.top + c.area.Height() / 2);
    // Empties the list for the next round, which expects its clip to be the only one.
    EXPECT_TRUE(StopAllMovies());
  }
  settings_.SetI16(kAnimationsSwitch, 0);
  EXPECT_FALSE(PlayMovieOver(window_, 49, host::Rect::FromSize(620, 12, 96, 96), false));
  EXPECT_EQ(List().count(), 0);
}

TEST_F(MovieTest, MissingFileIsRefused) {
  // No file was made for this code. The refusal must leave neither a list entry nor a movie in the
  // player.
  EXPECT_FALSE(PlayMovie(window_, 17, 0, -1, 1, true, false));
  EXPECT_EQ(List().count(), 0);
  EXPECT_TRUE(backend_->movies().empty());
}

TEST_F(MovieTest, AFifthClipIsRefused) {
  MakeClip(20, 5000);
  // The same clip may run several times at once; each start takes its own place in the list.
  for (int i = 0; i < kMaxMovies; ++i) ASSERT_TRUE(PlayMovie(window_, 20, 0, -1, -1, false, false));
  EXPECT_FALSE(PlayMovie(window_, 20, 0, -1, -1, false, false));
  EXPECT_EQ(List().count(), kMaxMovies);
  EXPECT_TRUE(StopAllMovies());
  EXPECT_EQ(List().count(), 0);
  // The result tells whether there was a clip to stop, so a second call on the empty list gives
  // false.
  EXPECT_FALSE(StopAllMovies());
}

TEST_F(MovieTest, AnInactiveProgramOrAMissingPlayerPlaysNothing) {
  MakeClip(20, 5000);
  // Another program's window is active.
  const host::WindowId other = host::CreateWindow("MovieTestTable", "", host::kWsVisible,
                                                  host::Rect::FromSize(0, 0, 50, 50));
  // The mainWindow hook still names window_, so another active window means that the program is
  // not in front.
  host::SetActiveWindow(other);
  ASSERT_EQ(host::GetActiveWindow(), other);
  EXPECT_FALSE(PlayMovie(window_, 20, 0, -1, -1, false, false));
  host::SetActiveWindow(window_);
  EXPECT_FALSE(PlayMovie(0, 20, 0, -1, -1, false, false));
  SetMoviePlayerAvailable(false);
  EXPECT_FALSE(StartQuickTime());
  EXPECT_FALSE(PlayMovie(window_, 20, 0, -1, -1, false, false));
  SetMoviePlayerAvailable(true);
  EXPECT_TRUE(StartQuickTime());
  // The same call now succeeds, which shows that the refusals above came from their conditions and
  // not from the clip.
  EXPECT_TRUE(PlayMovie(window_, 20, 0, -1, -1, false, false));
}

TEST_F(MovieTest, AnimationsOffLeaveOnlyTheCemeteryClips) {
  settings_.SetI16(kAnimationsSwitch, 0);
  // One code from each group that the switch turns off: a talking table clip, a reception clip and
  // a fixed-point clip.
  for (int code : {17, 43, 48}) {
    MakeClip(code, 1000);
    EXPECT_FALSE(PlayMovie(window_, code, 0, -1, -1, false, false)) << code;
  }
  for (int code = 50; code <= 54; ++code) {
    MakeClip(code, 1000);
    EXPECT_TRUE(PlayMovie(window_, code, 0, -1, -1, false, false)) << code;
    // Five codes are tried, one more than the list holds, so each clip must make room for the
    // next.
    List().StopAll();
  }
}

TEST_F(MovieTest, SuppressFlagsRefuseDealingAndCardPlayClips) {
  struct Case {
    int16_t flags;
    int code;
    bool plays;
  } cases[] = {
      {kSuppressDealing, 0, false},  {kSuppressDealing, 16, false}, {kSuppressDealing, 17, true},
      {kSuppressCardPlay, 23, true}, {kSuppressCardPlay, 24, false}, {kSuppressCardPlay, 41, false},
      {kSuppressCardPlay, 42, true}, {3, 2, false},                  {3, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << c.flags << " code " << c.code);
    settings_.SetI16(kMovieSuppress, c.flags);
    MakeClip(c.code, 1000);
    EXPECT_EQ(PlayMovie(window_, c.code, 0, -1, -1, false, false), c.plays);
    List().StopAll();
  }
}

TEST_F(MovieTest, TalkingClipIsCutAfterTimeSixHundredUnlessAVoicePauseRuns) {
  MakeClip(17, 5000);
  ASSERT_TRUE(PlayMovie(window_, 17, 0, 1516, 1, true, false));
  // Movie time runs at 600 units a second, so 1100 ms give 660, just past the limit of 600, while
  // the clip itself would last until 3000.
  Advance(1100);  // movie time 660
  // A voice pause in progress keeps the clip alive even past the limit; once the depth is back at
  // 0, the next Idle removes it.
  SoundWaitDepth = 1;
  EXPECT_TRUE(List().Idle());
  EXPECT_EQ(List().count(), 1);
  SoundWaitDepth = 0;
  // Idle returns whether clips are still running, so removing the last one gives false.
  EXPECT_FALSE(List().Idle());
  EXPECT_EQ(List().count(), 0);
  // A talking clip is redrawn away.
  ASSERT_EQ(redrawn_.size(), 1u);
  EXPECT_EQ(redrawn_[0], host::Rect::FromSize(ElementOf(23).left, ElementOf(23).top, 60, 40));
}

TEST_F(MovieTest, ClipWithoutAVoiceLineRunsToItsEnd) {
  MakeClip(18, 2000);
  // No sound id is given, so the cut at 600 does not apply: the clip survives 1100 ms and ends
  // only when 2100 ms have passed its length of 2000.
  ASSERT_TRUE(PlayMovie(window_, 18, 0, -1, 1, false, false));
  Advance(1100);
  EXPECT_TRUE(List().Idle());
  Advance(1000);
  EXPECT_FALSE(List().Idle());
}

TEST_F(MovieTest, EndOfTheDealingClipStartsTheBiddingWithoutAWaiter) {
  MakeClip(14, 300);
  ASSERT_TRUE(PlayMovie(window_, 14, 0, -1, -1, false, false));
  EXPECT_TRUE(List().Idle());
  EXPECT_TRUE(dealingEnded_.empty());
  Advance(400);
  // The end of clip 14 goes to the endDealingScene hook with the clip's rectangle, in place of the
  // usual table redraw.
  EXPECT_FALSE(List().Idle());
  ASSERT_EQ(dealingEnded_.size(), 1u);
  EXPECT_EQ(dealingEnded_[0].left, ElementOf(22).left);
  EXPECT_TRUE(redrawn_.empty());
}

TEST_F(MovieTest, EarlierDealingClipsAndReceptionClipsRepaintTheirOwnWay) {
  MakeClip(8, 100);
  MakeClip(45, 100);
  ASSERT_TRUE(PlayMovie(window_, 8, 0, -1, -1, false, false));
  ASSERT_TRUE(PlayMovie(window_, 45, 0, -1, -1, false, false));
  Advance(200);
  // Both clips have ended and are removed in the same Idle call. Clip 8 calls neither the redraw
  // nor the dealing hook; clip 45 has the reception backdrop drawn once.
  EXPECT_FALSE(List().Idle());
  EXPECT_TRUE(redrawn_.empty());
  EXPECT_TRUE(dealingEnded_.empty());
  EXPECT_EQ(backdrops_, 1);
}

TEST_F(MovieTest, TheEndOfAVoiceLineRemovesEveryClipBoundToIt) {
  MakeClip(17, 5000);
  MakeClip(18, 5000);
  MakeClip(20, 5000);
  ASSERT_TRUE(PlayMovie(window_, 17, 0, 1516, -1, true, false));
  ASSERT_TRUE(PlayMovie(window_, 18, 0, 1517, -1, true, false));
  ASSERT_TRUE(PlayMovie(window_, 20, 0, 1530, -1, false, false));  // not stopped with its line
  ASSERT_TRUE(PlayMovie(window_, 20, 0, -1, -1, true, false));    // no line at all
  // The number equals neither 1516 nor 1517, yet both clips go. What counts here is that a clip
  // has a sound id and is marked to stop with it; the last two clips each lack one of these.
  StopMoviesForSound(12516);
  ASSERT_EQ(List().count(), 2);
  // The remaining entries move up and keep their order, so indices held across a removal are no
  // longer valid.
  EXPECT_EQ(List().entry(0).soundId, 1530);
  EXPECT_EQ(List().entry(1).soundId, -1);
}

TEST_F(MovieTest, ATalkingClipWaitsWhileTheFirstClipTalks) {
  // The rule that talking clips wait for each other is tested with a sound player present.
  CreateSoundPlayer(&settings_, LibraryFolders{});  // silent, but present
  MakeClip(17, 5000);
  MakeClip(18, 5000);
  ASSERT_TRUE(PlayMovie(window_, 17, 0, -1, 1, false, false));
  // Each wait lets time pass and the clips advance: the first one ends.
  int rounds = 0;
  // The clip lasts 5000 ms and each delay adds 2000. After two rounds it stands at 4000 and still
  // runs; the third reaches 6000, Idle removes it, and the waiting start goes on. This gives the
  // three delays of 60 ticks below.
  onDelay_ = [&] {
    ++rounds;
    Advance(2000);
    List().Idle();
  };
  ASSERT_TRUE(PlayMovie(window_, 18, 0, -1, 2, false, false));
  EXPECT_EQ(delays_, (std::vector<int32_t>{60, 60, 60}));
  EXPECT_EQ(rounds, 3);
  ASSERT_EQ(List().count(), 1);
  EXPECT_EQ(List().entry(0).code, 18);

  // A clip without a person does not wait.
  delays_.clear();
  MakeClip(20, 5000);
  ASSERT_TRUE(PlayMovie(window_, 20, 0, -1, -1, false, false));
  EXPECT_TRUE(delays_.empty());
}

TEST_F(MovieTest, WaitingForAClipRunsMessagesUntilItEnds) {
  // Nothing here calls Advance, so time has to pass inside the wait while it runs messages; the
  // timer supplies one every 100 ms.
  host::SetTimer(window_, 7, 100);
  MakeClip(11, 1000);
  const uint32_t before = host::NowMs();
  ASSERT_TRUE(PlayMovie(window_, 11, 0, -1, -1, false, true));
  EXPECT_GE(host::NowMs() - before, 1000u);
  EXPECT_EQ(List().count(), 0);
  // -1 means that no clip is being waited for. Index, nesting and flag must all be back at rest
  // once the call returns.
  EXPECT_EQ(List().waitIndex(), -1);
  EXPECT_EQ(nesting_, (std::vector<int>{1, -1}));
  EXPECT_EQ(MovieWaitFlag, 0);
}

TEST_F(MovieTest, WaitingForAReceptionClipAloneLeavesSavingAlone) {
  host::SetTimer(window_, 7, 100);
  MakeClip(47, 500);
  ASSERT_TRUE(PlayMovie(window_, 47, 0, -1, -1, false, true));
  EXPECT_EQ(List().count(), 0);
  // Unlike the wait for clip 11 above, this one must not touch delayNesting; the empty list shows
  // that the wait did take place.
  EXPECT_TRUE(nesting_.empty());
}

TEST_F(MovieTest, ClipsDrawIntoTheWindow) {
  MakeClip(21, 2000);
  ASSERT_TRUE(PlayMovie(window_, 21, 0, -1, -1, false, false));
  const host::Rect r = List().entry(0).rect;
  // WindowImage hands out a reference to the live picture. The deep copy keeps the state before
  // the clip draws, without which both sides of the comparison would be the same image.
  const QImage before = host::WindowImage(window_).copy();
  Advance(500);
  List().Idle();
  const QImage& after = host::WindowImage(window_);
  ASSERT_FALSE(after.isNull());
  EXPECT_NE(before.pixel(r.left + 5, r.top + 5), after.pixel(r.left + 5, r.top + 5));
  // A point 5 pixels beyond the lower right corner must stay as it was, so the clip draws only
  // inside its rectangle.
  EXPECT_EQ(before.pixel(r.right + 5, r.bottom + 5), after.pixel(r.right + 5, r.bottom + 5));
  after.save(QString::fromStdString((media::testing::SnapshotDir() / "movie_clip_in_table_window.png").string()));
}

// ------------------------------------------------------------------ talking seats

TEST_F(MovieTest, ASeatsLineBecomesATalkingClipWhenAnimationsAreOn) {
  CreateSoundPlayer(&settings_, LibraryFolders{});
  struct Case {
    int16_t id;
    int person;
    int gameId;
    int code;  // -1: no clip
  } cases[] = {
      {1516, 1, 0, 17}, {1516, 2, 0, 19}, {1516, 2, 1, 18}, {1516, 3, 1, 19},
      {1516, 0, 0, -1}, {1501, 1, 0, -1}, {1503, 2, 0, -1}, {1509, 1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "id " << c.id << " person " << c.person);
    Context().tableGameId = [&c] { return c.gameId; };
    // All three clips exist in each round, so a wrong choice shows up as a wrong code and not as a
    // missing file.
    for (int code : {17, 18, 19}) MakeClip(code, 5000, room_);
    PlaySound(c.id, c.person);
    if (c.code < 0) {
      EXPECT_EQ(List().count(), 0);
    } else {
      ASSERT_EQ(List().count(), 1);
      const MovieEntry& e = List().entry(0);
      EXPECT_EQ(e.code, c.code);
      EXPECT_EQ(e.soundId, c.id);
      EXPECT_EQ(e.person, c.person);
      // A clip started by a voice line is bound to it, so the end of the line can remove it.
      EXPECT_EQ(e.stopWithSound, 1);
      EXPECT_EQ(e.waited, 0);
    }
    // A talking clip left at the head of the list would make the next one wait, and would spoil
    // the counts.
    List().StopAll();
  }
}

}  // namespace
}  // namespace media
