/*
 * Exercises how the program finds its folders and settles the install path, and the file,
 * shortcut, manual and movie helpers that build on them. Most tests call ProbeEnvironment first,
 * which fills the global frame::Env from the temporary folders the fixture names in environment
 * variables. The checks then read that global, the files left on disk and what the headless
 * backend recorded. An answer to a message box has to be queued before the call that raises the
 * box.
 */
#include <ostream>

#include <set>

#include "frame/environment.h"
#include "host/movie.h"
#include "media/movies.h"
#include "frame_fixture.h"
#include "host/settings.h"
#include "platform/core/settings_file.h"
#include "platform/core/string_list.h"

namespace frame_test {
namespace {

class EnvironmentTest : public ProgramTest {
 protected:
  // The fixture makes the folder but not this file, so finding the file after a test step means
  // the code under test, or the test itself, wrote it.
  std::string StorePath() const { return (folders_.root() / "config" / "mirvol-skat" / "settings.ini").string(); }
};

TEST_F(EnvironmentTest, ProgramFolderIsTheDataFolderAndThereAreNoCdDrives) {
  frame::ProbeEnvironment();
  // Folders in Env end with a slash while a std::filesystem path's string does not, hence the
  // appended "/" here and in the comparisons below.
  EXPECT_EQ(frame::Env.programFolder, folders_.data().string() + "/");
  EXPECT_TRUE(frame::Env.cdRoot.empty());
  EXPECT_TRUE(frame::Env.secondCdRoot.empty());
  EXPECT_FALSE(frame::Env.programPath.empty());
}

TEST_F(EnvironmentTest, WithoutAStoredPathTheInstallFolderIsTheProgramFolderAndNothingIsWritten) {
  frame::ProbeEnvironment();
  EXPECT_EQ(frame::Env.installFolder, frame::Env.programFolder);
  EXPECT_TRUE(backend().messageBoxes().empty());
  EXPECT_FALSE(std::filesystem::exists(StorePath()));
}

struct StoredPathCase {
  const char* name;
  bool differs;        // the question is asked
  // Queued in the "same" case too, where no box comes up to use it.
  host::Answer answer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoredPathCase; without it a failing case would be printed as raw bytes.
void PrintTo(const StoredPathCase& c, std::ostream* out) { *out << c.name; }

class StoredInstallPath : public EnvironmentTest, public ::testing::WithParamInterface<StoredPathCase> {};

TEST_P(StoredInstallPath, IsKeptOrOfferedForCorrection) {
  const StoredPathCase c = GetParam();
  const std::string program = folders_.data().string();
  // The "elsewhere" folder is never created, so the Cancel case also shows that a stored path is
  // kept when nothing exists there.
  const std::string stored = c.differs ? (folders_.root() / "elsewhere").string() : program;
  {
    // The block ends the store's life before the probe, which has to find the path in the saved
    // file.
    host::SettingsStore store(StorePath());
    store.Set(frame::kInstallKey, frame::kInstallPathValue, stored);
    ASSERT_TRUE(store.Save());
  }
  backend().QueueAnswer(c.answer);
  frame::ProbeEnvironment();

  if (!c.differs) {
    EXPECT_TRUE(backend().messageBoxes().empty());
    EXPECT_EQ(frame::Env.installFolder, program + "/");
    return;
  }
  // ASSERT rather than EXPECT, because the next line indexes element 0 and must not run on an
  // empty list.
  ASSERT_EQ(backend().messageBoxes().size(), 1u);
  EXPECT_EQ(backend().messageBoxes()[0].request.text, platform::FindStringResource(1274));
  // A new store on the same path shows what is in the file after the probe, separately from what
  // Env holds.
  host::SettingsStore after(StorePath());
  // With root/elsewhere stored, Ok turns both Env and the file to root/data; Cancel leaves
  // root/elsewhere in both. The file holds the path without the closing slash.
  if (c.answer == host::Answer::Ok) {
    EXPECT_EQ(frame::Env.installFolder, program + "/");
    EXPECT_EQ(after.Get(frame::kInstallKey, frame::kInstallPathValue), program);
  } else {
    EXPECT_EQ(frame::Env.installFolder, stored + "/");
    EXPECT_EQ(after.Get(frame::kInstallKey, frame::kInstallPathValue), stored);
  }
}

// The names become part of the test names, so they must be unique and use just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StoredInstallPath,
                         ::testing::Values(StoredPathCase{"same", false, host::Answer::Ok},
                                           StoredPathCase{"elsewhere_ok", true, host::Answer::Ok},
                                           StoredPathCase{"elsewhere_cancel", true, host::Answer::Cancel}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnvironmentTest, DriveLettersCompareWithoutRegardToCase) {
  // Set by hand instead of probed, since the comparison needs a path with a drive letter. The
  // stored path below differs in the case of that letter and in the missing closing slash, and
  // neither may raise the question.
  frame::Env.programFolder = "c:/Spiele/Skat/";
  {
    host::SettingsStore store(StorePath());
    store.Set(frame::kInstallKey, frame::kInstallPathValue, "C:/Spiele/Skat");
    ASSERT_TRUE(store.Save());
  }
  std::string folder;
  ASSERT_TRUE(frame::ReadInstallPath(folder));
  EXPECT_TRUE(backend().messageBoxes().empty());
}

TEST_F(EnvironmentTest, WrittenFilesGoToTheUsersFoldersWhereverTheProgramLies) {
  frame::ProbeEnvironment();
  // The program's data folder can be written here, and still nothing goes there.
  ASSERT_TRUE(frame::IsFolderWritable(frame::Env.programFolder));
  const std::string user = (folders_.root() / "share" / "mirvol-skat").string() + "/";
  EXPECT_EQ(frame::WritableFilesFolder(), user);
  EXPECT_EQ(frame::SettingsFolder(), (folders_.root() / "config" / "mirvol-skat").string() + "/");
  EXPECT_EQ(frame::GameFilesFolder(), user);
  // The fixture creates share but not share/mirvol-skat, so one of the calls before this made the
  // folder.
  EXPECT_TRUE(std::filesystem::is_directory(user));

  // Without XDG_DATA_HOME the data folder is below the home folder.
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(frame::UserDataFolder(), (folders_.root() / "home" / ".local" / "share" / "mirvol-skat").string() + "/");
  // The variable belongs to the whole process, so it would otherwise stay unset until the next
  // Folders object sets it.
  setenv("XDG_DATA_HOME", (folders_.root() / "share").c_str(), 1);
}

TEST_F(EnvironmentTest, GameFileDialogsOpenInTheLastFolderUsedWhileItExists) {
  frame::ProbeEnvironment();
  const auto games = folders_.root() / "home" / "Spiele";
  std::filesystem::create_directories(games);
  // Skat.dat itself is never created: what counts afterwards is whether its folder exists.
  frame::RememberGameFile((games / "Skat.dat").string());
  EXPECT_EQ(frame::GameFilesFolder(), games.string() + "/");
  std::filesystem::remove_all(games);
  EXPECT_EQ(frame::GameFilesFolder(), (folders_.root() / "share" / "mirvol-skat").string() + "/");
}

TEST_F(EnvironmentTest, AnOldSettingsFileInTheProgramFolderIsTakenOverOnce) {
  frame::ProbeEnvironment();
  const auto old = folders_.data() / "skat.prf";
  // The temporary stream is destroyed at the end of the statement, which closes the file, so its
  // content is there for the next call.
  std::ofstream(old, std::ios::binary) << "alt";
  EXPECT_TRUE(frame::TakeOverOldSettingsFile("skat.prf"));
  EXPECT_EQ(ReadFile(folders_.settingsFile()), "alt");
  EXPECT_EQ(ReadFile(old), "alt");  // the program's folder is left as it is
  // Once the user has a settings file, the old one is never taken again.
  std::ofstream(old, std::ios::binary) << "noch einmal";
  EXPECT_FALSE(frame::TakeOverOldSettingsFile("skat.prf"));
  EXPECT_EQ(ReadFile(folders_.settingsFile()), "alt");
  // Nothing to take over: nothing is made.
  EXPECT_FALSE(frame::TakeOverOldSettingsFile("talvo.prf"));
  EXPECT_FALSE(std::filesystem::exists(folders_.settingsFile().parent_path() / "talvo.prf"));
}

TEST_F(EnvironmentTest, ShortcutIsNamedAfterTheProgramFile) {
  frame::ProbeEnvironment();
  backend().QueueAnswer(host::Answer::Ok);
  frame::AskCreateShortcut();
  ASSERT_EQ(backend().messageBoxes().size(), 1u);
  EXPECT_EQ(backend().messageBoxes()[0].request.text, platform::FindStringResource(1287));
  ASSERT_EQ(backend().shortcuts().size(), 1u);
  const host::DesktopShortcut& link = backend().shortcuts()[0];
  const std::string program = frame::Env.programPath;
  // For "/usr/bin/skat" the last slash is at 8, so substr(9) gives "skat"; with no slash, npos + 1
  // wraps to 0 and the whole string remains.
  EXPECT_EQ(link.name, program.substr(program.find_last_of('/') + 1));
  EXPECT_EQ(link.target, program);
  EXPECT_EQ(link.workingFolder + "/", frame::Env.programFolder);

  backend().QueueAnswer(host::Answer::Cancel);
  frame::AskCreateShortcut();
  // Recordings add up over a test, so a count still at 1 means Cancel made no second shortcut.
  EXPECT_EQ(backend().shortcuts().size(), 1u);
}

TEST_F(EnvironmentTest, SystemErrorShowsTheSystemsTextAndNothingForZero) {
  frame::ShowSystemError(0);
  EXPECT_TRUE(backend().messageBoxes().empty());
  frame::ShowSystemError(ENOENT);
  ASSERT_EQ(backend().messageBoxes().size(), 1u);
  const auto& box = backend().messageBoxes()[0];
  EXPECT_EQ(box.request.caption, "GetLastError");
  // Compared with the function's own result, as the system's wording is not fixed.
  EXPECT_EQ(box.request.text, frame::SystemErrorText(ENOENT));
  EXPECT_FALSE(box.request.text.empty());
  EXPECT_EQ(box.request.icon, host::Icon::Information);
  EXPECT_EQ(box.request.owner, 0u);
}

TEST_F(EnvironmentTest, ManualOpensTheLocalPageWhenItIsThereElseTheOnlineOne) {
  frame::ProbeEnvironment();
  frame::OpenManualPage(0, 1, 1);
  ASSERT_EQ(backend().openedTargets().size(), 1u);
  // rfind with start position 0 can match at the very beginning or not at all, which makes this a
  // starts-with test.
  EXPECT_EQ(backend().openedTargets()[0].rfind("https://", 0), 0u);

  std::filesystem::create_directories(folders_.data() / "manual" / "content");
  std::ofstream(folders_.data() / "manual" / "content" / "bestmac.htm") << "<html></html>";
  frame::OpenManualPage(0, 1, 2);
  ASSERT_EQ(backend().openedTargets().size(), 2u);
  EXPECT_NE(backend().openedTargets()[1].find("manual/content/bestmac.htm"), std::string::npos);
}

TEST_F(EnvironmentTest, MovieCopyTakesFolderPartsAndGoesOnPastExistingFiles) {
  frame::ProbeEnvironment();
  const auto cd = folders_.root() / "cd";
  std::filesystem::create_directories(cd / "film" / "Beide" / "G636" / "R1");
  std::ofstream(cd / "film" / "Beide" / "G636" / "R1" / "a.sor") << "A";
  std::ofstream(cd / "film" / "Beide" / "G636" / "R1" / "b.sor") << "B";
  // The part before the colon is a folder: "R1:a.sor" with "Beide" and "G636" is read from
  // film/Beide/G636/R1/a.sor below the source and lands at the same relative path in the user's
  // data folder.
  const frame::MovieName list[] = {{"R1:a.sor"}, {"R1:b.sor"}};
  ASSERT_TRUE(frame::CopyMovieFiles(list, "Beide", "G636", cd.string()));
  // The copies go to the user's data folder, never into the program's.
  const auto target = folders_.root() / "share" / "mirvol-skat" / "film" / "Beide" / "G636" / "R1";
  EXPECT_FALSE(std::filesystem::exists(folders_.data() / "film"));
  EXPECT_EQ(ReadFile(target / "a.sor"), "A");
  EXPECT_EQ(ReadFile(target / "b.sor"), "B");
  // Again, onto the copies: nothing fails.
  EXPECT_TRUE(frame::CopyMovieFiles(list, "Beide", "G636", cd.string()));
  // Covers both runs, so neither the first copy nor the repeat raised a box; the failing copy
  // below can therefore expect exactly one.
  EXPECT_TRUE(backend().messageBoxes().empty());

  // A file missing on the source stops with the system's error.
  const frame::MovieName missing[] = {{"R1:c.sor"}};
  EXPECT_FALSE(frame::CopyMovieFiles(missing, "Beide", "G636", cd.string()));
  ASSERT_EQ(backend().messageBoxes().size(), 1u);
  EXPECT_EQ(backend().messageBoxes()[0].request.caption, "GetLastError");
}

TEST_F(EnvironmentTest, TheMovieInstallationCopiesEveryClipTheMovieListNames) {
  // The installation's lists: room 1 both sexes, room 1 three-player table,
  // the scene movies, rooms 2 to 6 both sexes and three-player table, and the
  // four-player table's room 1 and rooms 2 to 6; the scene movies hold the
  // reception's clips of all four size folders.
  const size_t lengths[7] = {14, 10, 32, 70, 40, 19, 85};
  for (int list = 0; list < 7; ++list) EXPECT_EQ(frame::MovieListLength(list), lengths[list]) << list;

  const char* build = std::getenv("SKAT_BINARY_DIR");
  // The fixture tolerates a missing SKAT_BINARY_DIR, but this test needs the built clips and stops
  // here without it.
  ASSERT_NE(build, nullptr);
  std::error_code ec;
  // The link puts the built clips under the program's folder and must exist before the
  // installation runs. Passing ec turns a failure into a readable assertion instead of an
  // exception.
  std::filesystem::create_directory_symlink(std::filesystem::path(build) / "data" / "film", folders_.data() / "film", ec);
  ASSERT_FALSE(ec) << ec.message();
  frame::ProbeEnvironment();
  ASSERT_TRUE(frame::InstallMovies());
  EXPECT_TRUE(backend().messageBoxes().empty());

  // Every name opens from the copy, shared clips too.
  const std::string film = folders_.root().string() + "/share/mirvol-skat/film/";
  // Different combinations can give the same path; the set keeps each one once, so the 984 below
  // counts distinct clips.
  std::set<std::string> names;
  for (int screenClass : {0, 1, 2, 3}) {
    for (int position = 0; position <= 5; ++position) {
      for (int code = 0; code <= media::kLastMovieCode; ++code) {
        names.insert(media::BuildMovieName(code, position, screenClass, false).path);
        names.insert(media::BuildMovieName(code, position, screenClass, true).path);
      }
    }
  }
  EXPECT_EQ(names.size(), 984u);
  for (const std::string& name : names) {
    // The path leads into the user's data folder, not the linked one, so a clip the installation
    // left out fails to open and gives 0. Each movie is disposed of before the next is opened.
    const host::MovieId movie = host::OpenMovie(film + name);
    EXPECT_NE(movie, 0u) << name;
    host::DisposeMovie(movie);
  }
}

}  // namespace
}  // namespace frame_test
