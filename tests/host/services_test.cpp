// Message boxes, file dialogs, files, the settings store, the instance
// lock, the desktop, waves and movies, text conversion.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <QBuffer>
#include <QPainter>

#include "host/movie_file.h"
#include "host_fixture.h"

using namespace host;
namespace fs = std::filesystem;

namespace {

// Gives one test a folder of its own and removes it with its contents when the test ends. Declare
// it before stores, locks or files that live in it, so that they are destroyed first.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X's in place, so the buffer must be writable; afterwards pattern
    // holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "host_test_XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // Only joins text with a forward slash: the name may contain subfolders, and nothing is created
  // on disk.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string Read(const std::string& path) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
  // empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A wave file of `ms` milliseconds of silence (8 kHz, 8 bits, mono).
void WriteWave(const std::string& path, uint32_t ms) {
  // 8000 one-byte samples a second make 8 bytes a millisecond, so 300 ms give 2400 bytes.
  uint32_t data = 8 * ms;
  // RIFF numbers are little-endian, lowest byte first: 8000 (0x1F40) is written as 40 1F 00 00.
  auto u32 = [](std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i))); };
  auto u16 = [](std::string& s, uint16_t v) { s.push_back(char(v)); s.push_back(char(v >> 8)); };
  std::string w = "RIFF";
  // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
  // the data chunk's header, then the samples. With 300 ms that is 2436.
  u32(w, 36 + data);
  w += "WAVEfmt ";
  u32(w, 16);
  // Format 1 is plain PCM; the next 1 is the number of channels.
  u16(w, 1);
  u16(w, 1);
  u32(w, 8000);
  // Bytes per second, equal to the sample rate only because one mono 8-bit sample is one byte.
  // This field and the block size below must change along with the format.
  u32(w, 8000);
  u16(w, 1);
  u16(w, 8);
  w += "data";
  u32(w, data);
  // 8-bit PCM is unsigned, so silence lies at the midpoint 0x80 and not at zero.
  w.append(data, char(0x80));
  // The temporary stream is closed at the end of the statement, so the file is complete when the
  // function returns.
  std::ofstream(path, std::ios::binary) << w;
}

}  // namespace

TEST_F(HostTest, MessageBoxesAnswerFromTheScriptAndAreRecorded) {
  WindowId owner = MakeWindow();
  // Queued answers are used up before the handler is asked: the first two boxes take these, the
  // third finds the queue empty and reaches the handler.
  backend_->QueueAnswer(Answer::Cancel);
  backend_->QueueAnswer(Answer::No);
  bool ownerDisabled = false;
  backend_->SetMessageBoxHandler([&](const MessageBoxRequest&) {
    // The handler runs while the box is open, the one moment at which the disabled owner can be
    // observed. Once the box has returned, the owner must be enabled again.
    ownerDisabled = !IsEnabled(owner);
    return Answer::Cancel;
  });
  EXPECT_EQ(MessageBox(owner, "Soll das aktuelle Spiel gespeichert werden?", "", Buttons::OkCancel, Icon::Question), Answer::Cancel);
  // The handler would say Cancel here, so No shows that the queue takes precedence.
  EXPECT_EQ(MessageBox(0, "Wirklich?", "Frage", Buttons::YesNoCancel, Icon::Question), Answer::No);
  EXPECT_EQ(MessageBox(owner, "Hinweis", "Hinweis", Buttons::YesNoCancel, Icon::Information), Answer::Cancel);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsEnabled(owner));
  // An answer outside the buttons becomes the box's first button.
  backend_->SetMessageBoxHandler([](const MessageBoxRequest&) { return Answer::No; });
  EXPECT_EQ(MessageBox(owner, "x", "Stop", Buttons::Ok, Icon::Stop), Answer::Ok);
  EXPECT_EQ(MessageBox(owner, "x", "Stop", Buttons::OkCancel, Icon::Stop), Answer::Ok);
  const auto& boxes = backend_->messageBoxes();
  // Boxes answered from the queue and boxes answered by the handler are recorded alike: three
  // above and two with the answer that did not fit.
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[0].request.owner, owner);
  EXPECT_EQ(boxes[0].request.buttons, Buttons::OkCancel);
  EXPECT_EQ(boxes[0].request.icon, Icon::Question);
  EXPECT_EQ(boxes[1].request.caption, "Frage");
  EXPECT_EQ(boxes[1].request.owner, 0u);
  Beep();
  Beep();
  EXPECT_EQ(backend_->beeps(), 2);
}

TEST_F(HostTest, FileDialogsAnswerFromTheScript) {
  FileDialogRequest r;
  r.title = "Spiel sichern";
  r.filters = {{"Skat-Spiele", "*.skt"}, {"Alle Dateien", "*.*"}};
  r.defaultExtension = "skt";
  // The answer has backslashes and no extension; the dialog hands back forward slashes and adds
  // the default extension.
  backend_->QueueFileAnswer(std::string("C:\\Spiele\\partie"));
  // An empty optional in the script stands for a dialog the user cancelled.
  backend_->QueueFileAnswer(std::nullopt);
  EXPECT_EQ(SaveFileDialog(r), std::optional<std::string>("C:/Spiele/partie.skt"));
  EXPECT_EQ(OpenFileDialog(r), std::nullopt);
  EXPECT_EQ(OpenFileDialog(r), std::nullopt);  // no script left: cancelled
  ASSERT_EQ(backend_->fileDialogs().size(), 3u);
  EXPECT_TRUE(backend_->fileDialogs()[0].save);
  EXPECT_EQ(backend_->fileDialogs()[0].request.filters[0].patterns, "*.skt");
}

TEST(HostFiles, ErrorsTellNotFoundAndAccessDeniedFromOthers) {
  TempDir dir;
  File f;
  // The same File object goes through each failed open, so the check at the end also shows that
  // none of them left it open.
  EXPECT_EQ(f.Open(dir / "missing.prf", FileMode::Read), FileError::NotFound);
  // Write mode creates a missing file but not the folders above it.
  EXPECT_EQ(f.Open(dir / "no/such/folder/x", FileMode::Write), FileError::NotFound);
  EXPECT_EQ(f.Open(dir.path(), FileMode::Read), FileError::AccessDenied);  // a folder is no file
  EXPECT_EQ(DeleteFile(dir / "missing"), FileError::NotFound);
  EXPECT_EQ(DeleteFile(dir.path()), FileError::AccessDenied);
  // Permission to replace the target does not matter when the source is missing.
  EXPECT_EQ(RenameFile(dir / "missing", dir / "other", true), FileError::NotFound);
  EXPECT_EQ(CreateFolder(dir.path()), FileError::Exists);
  // Root may read a file whatever its permission bits are, so the locked file proves something
  // only for other users.
  if (::geteuid() != 0) {
    std::ofstream(dir / "locked") << "x";
    ::chmod((dir / "locked").c_str(), 0);
    EXPECT_EQ(f.Open(dir / "locked", FileMode::Read), FileError::AccessDenied);
  }
  EXPECT_FALSE(f.IsOpen());
}

TEST(HostFiles, ReadWriteSeekSetLengthRenameAndWindowsPaths) {
  TempDir dir;
  // A host path with a Windows separator at its end: both kinds of slash must work within one
  // name.
  std::string winPath = dir.path() + "\\Spiel.skt";
  File f;
  ASSERT_EQ(f.Open(winPath, FileMode::Write), FileError::None);
  size_t done = 0;
  EXPECT_EQ(f.Write("abcdefghij", 10, &done), FileError::None);
  EXPECT_EQ(done, 10u);
  EXPECT_EQ(f.Close(), FileError::None);
  EXPECT_EQ(Read(dir / "Spiel.skt"), "abcdefghij");
  // Names are found without regard to case, as on the original file system.
  ASSERT_EQ(f.Open(dir.path() + "\\SPIEL.SKT", FileMode::ReadWrite), FileError::None);
  // Seek returns the new position. From 6 only four of the ten bytes are left for the read that
  // follows.
  EXPECT_EQ(f.Seek(6), 6);
  char buffer[10] = {};
  EXPECT_EQ(f.Read(buffer, 10, &done), FileError::None);
  EXPECT_EQ(done, 4u);  // fewer at the end of the file
  EXPECT_EQ(std::string(buffer, 4), "ghij");
  // The read left the position at 10. Cutting the file to 3 bytes also moves the position to 3, so
  // the next write continues right after "abc".
  EXPECT_EQ(f.SetLength(3), FileError::None);
  EXPECT_EQ(f.Size(), 3);
  EXPECT_EQ(f.Position(), 3);
  EXPECT_EQ(f.Write("XY", 2, &done), FileError::None);
  f.Close();
  EXPECT_EQ(Read(dir / "Spiel.skt"), "abcXY");
  // WriteExisting keeps the contents, Write truncates.
  ASSERT_EQ(f.Open(winPath, FileMode::WriteExisting), FileError::None);
  f.Write("Z", 1, &done);
  f.Close();
  EXPECT_EQ(Read(dir / "Spiel.skt"), "ZbcXY");
  EXPECT_EQ(f.Open(dir / "new.skt", FileMode::WriteExisting), FileError::NotFound);
  std::ofstream(dir / "other.skt") << "old";
  // The last argument decides whether an existing target may be replaced; after the refusal the
  // source must still be there for the second try.
  EXPECT_EQ(RenameFile(winPath, dir / "other.skt", false), FileError::Exists);
  EXPECT_EQ(RenameFile(winPath, dir / "other.skt", true), FileError::None);
  EXPECT_EQ(Read(dir / "other.skt"), "ZbcXY");
  EXPECT_FALSE(FileExists(winPath));
  EXPECT_EQ(CopyFile(dir / "other.skt", dir / "copy.skt", false), FileError::None);
  EXPECT_EQ(CopyFile(dir / "other.skt", dir / "copy.skt", false), FileError::Exists);
  EXPECT_EQ(DeleteFile(dir / "copy.skt"), FileError::None);
  // Windows-1252 names become UTF-8 names on disk.
  ASSERT_EQ(WriteWholeFile(dir / "Kopfsch\xFCtteln.sor", "m"), FileError::None);
  EXPECT_TRUE(fs::exists(dir.path() + "/Kopfsch\xC3\xBCtteln.sor"));
  std::string back;
  // 0xDC is the capital form of 0xFC, so ignoring case has to cover umlauts as well as ASCII
  // letters.
  EXPECT_EQ(ReadWholeFile(dir / "KOPFSCH\xDCTTELN.SOR", &back), FileError::None);
  EXPECT_EQ(back, "m");
}

TEST(HostSettings, ValuesByKeyAndNameSurviveTheFile) {
  TempDir dir;
  // The folder conf does not exist yet; Save has to create it.
  std::string path = dir / "conf/settings.ini";
  {
    SettingsStore s(path);
    EXPECT_FALSE(s.Get("SOFTWARE\\Mirvol\\Skat", "pfad").has_value());
    s.Set("SOFTWARE\\Mirvol\\Skat", "pfad", "C:\\Programme\\Skat");
    s.Set("SOFTWARE\\Mirvol\\Skat", "german", "yes");
    // Characters that could be mistaken for the file's own syntax: an equals sign in the name, and
    // a line break, brackets and a final backslash in the value. The byte 0xE4 lies outside ASCII.
    s.Set("Odd", "a=b", "line 1\nline [2] = \xE4\\");
    ASSERT_TRUE(s.Save());
  }
  // A second store on the same path sees only what Save wrote, not the memory of the first one.
  SettingsStore again(path);
  EXPECT_EQ(again.Get("software\\mirvol\\skat", "PFAD"), std::optional<std::string>("C:\\Programme\\Skat"));
  EXPECT_EQ(again.Get("SOFTWARE\\Mirvol\\Skat", "german"), std::optional<std::string>("yes"));
  EXPECT_EQ(again.Get("Odd", "a=b"), std::optional<std::string>("line 1\nline [2] = \xE4\\"));
  EXPECT_TRUE(again.Remove("Odd", "a=b"));
  // Remove tells whether there was a value to remove. The key itself outlasts its last value, as
  // the next check shows.
  EXPECT_FALSE(again.Remove("Odd", "a=b"));
  EXPECT_TRUE(again.HasKey("ODD"));
  // A damaged file keeps what can be read.
  std::ofstream(path) << "garbage\n[K]\nname=value\nno equals sign\n[broken\nx=1\n";
  ASSERT_TRUE(again.Reload());
  EXPECT_EQ(again.Get("K", "name"), std::optional<std::string>("value"));
  EXPECT_FALSE(again.Get("K", "x").has_value());
  // Saving into a folder that cannot be made fails.
  SettingsStore bad(dir / "file/inside/settings.ini");
  // A plain file now takes the name the settings path needs for a folder, so the folder below it
  // cannot be created.
  std::ofstream(dir / "file") << "x";
  bad.Set("a", "b", "c");
  EXPECT_FALSE(bad.Save());
}

TEST(HostInstanceLock, ASecondHolderIsRefusedUntilTheFirstReleases) {
  TempDir dir;
  InstanceLock first("Mirvol`s Skat 2.2002", dir.path());
  ASSERT_TRUE(first.held());
  // The backquote in the program's name must not get into the name of the lock file.
  EXPECT_EQ(first.path().find('`'), std::string::npos);
  // The refusal also holds between two objects of one process, which is what lets the test run
  // without starting a second program.
  InstanceLock second("Mirvol`s Skat 2.2002", dir.path());
  EXPECT_EQ(second.result(), InstanceLock::Result::HeldElsewhere);
  // Another name is another lock, so different programs do not shut each other out.
  InstanceLock other("Mirvol`s Talvo", dir.path());
  EXPECT_TRUE(other.held());
  first.Release();
  InstanceLock third("Mirvol`s Skat 2.2002", dir.path());
  EXPECT_TRUE(third.held());
  // A missing folder is reported as a failure of its own and not as a lock held by somebody else.
  InstanceLock nowhere("x", dir / "missing/folder");
  EXPECT_EQ(nowhere.result(), InstanceLock::Result::Failed);
}

TEST_F(HostTest, PagesAndLocalFilesOpenThroughTheDesktopAndShortcutsAreWritten) {
  TempDir dir;
  EXPECT_EQ(OpenExternal("https://www.example.org/skat/update.htm"), OpenResult::Ok);
  EXPECT_EQ(OpenExternal(dir.path() + "\\handbuch.htm"), OpenResult::NotFound);
  std::ofstream(dir / "handbuch.htm") << "<html></html>";
  // The name is matched without regard to case, and the target recorded below carries the spelling
  // found on disk.
  EXPECT_EQ(OpenExternal(dir.path() + "\\HANDBUCH.HTM"), OpenResult::Ok);
  // An address with a line break is refused before it reaches the desktop: only the two successful
  // calls are recorded.
  EXPECT_EQ(OpenExternal("https://example.org/a\nb"), OpenResult::Failed);
  const auto& opened = backend_->openedTargets();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], "https://www.example.org/skat/update.htm");
  EXPECT_EQ(opened[1], "file://" + dir.path() + "/handbuch.htm");

  // Nothing on the desktop that shows a page or file: the user is told why.
  EXPECT_TRUE(backend_->messageBoxes().empty());
  backend_->SetOpenResult(OpenResult::Failed);
  EXPECT_EQ(OpenExternal("https://www.example.org/skat/"), OpenResult::Failed);
  EXPECT_EQ(OpenExternal(dir.path() + "/handbuch.htm"), OpenResult::Failed);
  ASSERT_EQ(backend_->messageBoxes().size(), 2u);
  // rfind with start 0 can match only at the very beginning, so comparing it with 0 tests for a
  // prefix.
  EXPECT_EQ(backend_->messageBoxes()[0].request.text.rfind("Kein Webbrowser gefunden", 0), 0u);
  EXPECT_NE(backend_->messageBoxes()[0].request.text.find("https://www.example.org/skat/"), std::string::npos);
  EXPECT_EQ(backend_->messageBoxes()[1].request.text.rfind("Kein Programm gefunden", 0), 0u);
  backend_->SetOpenResult(OpenResult::Ok);

  // The quotes in the command are there to exercise the escaping of the Exec line.
  DesktopShortcut s{"Skat", "/opt/skat/bin/skat \"x\"", "/opt/skat", "Mirvol`s Skat", ""};
  EXPECT_EQ(CreateDesktopShortcut(s), FileError::None);
  ASSERT_EQ(backend_->shortcuts().size(), 1u);
  EXPECT_FALSE(fs::exists(dir / "Skat.desktop"));  // only recorded
  backend_->SetShortcutFolder(dir.path());
  EXPECT_EQ(CreateDesktopShortcut(s), FileError::None);
  std::string entry = Read(dir / "Skat.desktop");
  EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
  EXPECT_NE(entry.find("Name=Skat\n"), std::string::npos);
  // In the file the whole command stands in quotes and each inner quote has two backslashes before
  // it: one level for quoting the argument, one for escaping the string value in the desktop
  // entry.
  EXPECT_NE(entry.find("Exec=\"/opt/skat/bin/skat \\\\\"x\\\\\"\"\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Path=/opt/skat\n"), std::string::npos);
  // The shortcut folder is not created when it is missing.
  backend_->SetShortcutFolder(dir / "missing");
  EXPECT_EQ(CreateDesktopShortcut(s), FileError::NotFound);
}

TEST_F(HostTest, WaveEndsPostADoneMessageAlsoWhenStoppedOrReplaced) {
  TempDir dir;
  WriteWave(dir / "gruss.wav", 300);
  WriteWave(dir / "mischen.wav", 1000);
  WindowId table = MakeWindow();
  // Delivers the messages left from creating the window, then empties the record, so that the
  // checks see only what the sounds cause.
  headless::DispatchPending();
  seen_.clear();
  uint32_t start = NowMs();
  WaveStatus a = PlayWave(dir.path() + "\\gruss.wav", table, true);
  ASSERT_EQ(a.result, WaveResult::Ok);
  EXPECT_TRUE(IsWavePlaying());
  ASSERT_TRUE(RunLoopUntil([&] { return !Of(kMsgSoundDone).empty(); }));
  EXPECT_EQ(NowMs() - start, 300u);  // the length of the file, on the virtual clock
  EXPECT_EQ(Of(kMsgSoundDone)[0].wParam, kSoundFinished);
  // The play number in lParam lets the receiver tell which of several plays has ended.
  EXPECT_EQ(Of(kMsgSoundDone)[0].lParam, intptr_t(a.playNumber));
  EXPECT_FALSE(IsWavePlaying());
  seen_.clear();
  WaveStatus b = PlayWave(dir / "mischen.wav", table, true);
  // Starting c ends b at once, and its message says stopped and not finished. StopWave then does
  // the same to c.
  WaveStatus c = PlayWave(dir / "gruss.wav", table, true);  // replaces b
  StopWave();
  // Longer than both files, so a late message for a sound already stopped would show up as a third
  // entry.
  RunLoopFor(2000);
  auto done = Of(kMsgSoundDone);
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].lParam, intptr_t(b.playNumber));
  EXPECT_EQ(done[0].wParam, kSoundStopped);
  EXPECT_EQ(done[1].lParam, intptr_t(c.playNumber));
  EXPECT_EQ(done[1].wParam, kSoundStopped);
  // Sounds are recorded in the order they were started; index 1 is b.
  EXPECT_TRUE(backend_->sounds()[1].stopped);
  // Without notify the call returns after the sound; no message.
  seen_.clear();
  uint32_t before = NowMs();
  EXPECT_EQ(PlayWave(dir / "gruss.wav", table, false).result, WaveResult::Ok);
  EXPECT_EQ(NowMs() - before, 300u);
  // A wave that cannot be found gives only the result, even with notify set: the record is still
  // empty after another second.
  EXPECT_EQ(PlayWave(dir / "missing.wav", table, true).result, WaveResult::NotFound);
  RunLoopFor(1000);
  EXPECT_TRUE(Of(kMsgSoundDone).empty());
}

TEST_F(HostTest, MovieDrawsIntoItsWindowWithinItsMaskAndReportsItsEnd) {
  TempDir dir;
  std::ofstream(dir / "faust.sor") << "clip";
  // The file's contents are no movie; the size and the length of 1500 ms come from the backend.
  // The file itself is still needed for OpenMovie to find it.
  backend_->SetMovieInfo(dir / "faust.sor", Rect::FromSize(0, 0, 40, 30), 1500);
  WindowId w = MakeWindow();
  headless::DispatchPending();
  seen_.clear();
  // 0 is the id that means no movie.
  EXPECT_EQ(OpenMovie(dir / "missing.sor"), 0u);
  MovieId m = OpenMovie(dir.path() + "\\FAUST.SOR");
  ASSERT_NE(m, 0u);
  EXPECT_EQ(MovieBox(m), Rect::FromSize(0, 0, 40, 30));
  Rect place = Rect::FromSize(10, 10, 40, 30);
  // The mask covers x 10 to 29 of a place that reaches to 49. The point at x 40 therefore lies
  // inside the movie but must keep the background.
  ASSERT_TRUE(PlaceMovie(m, w, place, {Rect::FromSize(10, 10, 20, 30)}));
  StartMovie(m);
  RunLoopFor(600);
  EXPECT_EQ(MovieTime(m), 360);  // 0.6 s in 1/600 s
  StepMovie(m);
  QRgb background = qRgb(0xEF, 0xEF, 0xEF);
  EXPECT_NE(WindowImage(w).pixel(15, 15), background);  // inside the mask
  EXPECT_EQ(WindowImage(w).pixel(40, 15), background);  // masked out
  EXPECT_FALSE(IsMovieDone(m));
  // 600 and 1000 ms together pass the end at 1500.
  RunLoopFor(1000);
  StepMovie(m);
  // The second step past the end must not post the message again; exactly one is expected below.
  StepMovie(m);
  EXPECT_TRUE(IsMovieDone(m));
  headless::DispatchPending();
  ASSERT_EQ(Of(kMsgMovieDone).size(), 1u);
  EXPECT_EQ(Of(kMsgMovieDone)[0].wParam, m);
  EXPECT_TRUE(DisposeMovie(m));
  // A disposed id is no longer accepted.
  EXPECT_FALSE(StepMovie(m));
}

// A clip of our own: `frames` frames of 100 ms, frame k a square of the
// colour at (4 k, 0) on a transparent ground.
std::string OwnClip(int frames, QColor color) {
  MovieFileData data;
  data.width = 40;
  data.height = 20;
  for (int k = 0; k < frames; ++k) {
    QImage square(8, 8, QImage::Format_ARGB32);
    square.fill(color);
    // The square is encoded as PNG in memory, since the movie format takes encoded pictures. Its
    // size is passed explicitly because PNG data contains zero bytes.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    data.frames.push_back({100, true, {{int16_t(4 * k), 0, std::string(png.constData(), size_t(png.size()))}}});
  }
  return EncodeMovie(data);
}

// Two transparent clips overlap; the program draws while they run; the
// host moves them on by itself. Each frame shows over what the program
// drew, and once both are gone the window holds exactly the program's
// picture.
TEST_F(HostTest, OwnClipsMoveOnByThemselvesOverlapAndLeaveOnlyTheProgramsDrawing) {
  TempDir dir;
  std::ofstream(dir / "a.sor", std::ios::binary) << OwnClip(5, Qt::red);
  std::ofstream(dir / "b.sor", std::ios::binary) << OwnClip(3, Qt::blue);
  WindowId w = MakeWindow();
  headless::DispatchPending();
  DrawContext& dc = GetDrawContext(w);
  dc.FillRect(Rect::FromSize(0, 0, 300, 200), Color{10, 90, 40});
  // A deep copy, so that later drawing in the window cannot change the picture kept for the final
  // comparison.
  const QImage start = WindowImage(w).copy();

  MovieId a = OpenMovie(dir / "a.sor");
  MovieId b = OpenMovie(dir / "b.sor");
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_EQ(MovieBox(a), Rect::FromSize(0, 0, 40, 20));
  ASSERT_TRUE(PlaceMovie(a, w, Rect::FromSize(20, 20, 40, 20)));
  // The places overlap from x 24 to 59. b is placed last and lies on top.
  ASSERT_TRUE(PlaceMovie(b, w, Rect::FromSize(24, 20, 40, 20)));
  StartMovie(a);
  StartMovie(b);
  RunLoopFor(150);  // frame 1 of both: a's square at x 24, b's on top of it
  EXPECT_EQ(WindowImage(w).pixel(30, 22), qRgb(0, 0, 255));
  EXPECT_EQ(WindowImage(w).pixel(22, 22), qRgb(10, 90, 40));  // a's frame 0 is gone

  // The program draws across both clips: its drawing lands beneath them.
  dc.FillRect(Rect::FromSize(0, 26, 300, 4), Color{200, 200, 0});
  RunLoopFor(100);  // frame 2: a at x 28, b at x 32
  const QImage during = WindowImage(w);
  EXPECT_EQ(during.pixel(34, 22), qRgb(0, 0, 255));
  EXPECT_EQ(during.pixel(34, 27), qRgb(0, 0, 255));
  EXPECT_EQ(during.pixel(29, 27), qRgb(255, 0, 0));
  EXPECT_EQ(during.pixel(26, 27), qRgb(200, 200, 0));
  EXPECT_EQ(during.pixel(26, 22), qRgb(10, 90, 40));

  // b ends first and stays on its last frame until it is disposed.
  RunLoopFor(300);
  EXPECT_TRUE(IsMovieDone(b));
  EXPECT_EQ(WindowImage(w).pixel(34, 22), qRgb(0, 0, 255));
  EXPECT_TRUE(DisposeMovie(b));
  // Beneath it: the ground, and a's last frame (x 36 to 43).
  EXPECT_EQ(WindowImage(w).pixel(34, 22), qRgb(10, 90, 40));
  EXPECT_EQ(WindowImage(w).pixel(38, 22), qRgb(255, 0, 0));
  EXPECT_TRUE(DisposeMovie(a));
  // Built from the picture before the clips plus the program's one later drawing; any trace left
  // by a clip makes the comparison fail.
  QImage expected = start.copy();
  {
    QPainter p(&expected);
    p.fillRect(QRect(0, 26, 300, 4), QColor(200, 200, 0));
  }
  EXPECT_EQ(WindowImage(w), expected);
}

TEST(HostText, Windows1252RoundTripsThroughUtf8) {
  // The literal is split after \xDF because the following e would otherwise be read as another hex
  // digit.
  const std::string cp = "Gr\xFC\xDF" "e \x80 \x84" "Kontra\x93 \xC4\xD6\xDC";
  std::string utf8 = Cp1252ToUtf8(cp);
  EXPECT_EQ(utf8, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xE2\x80\x9EKontra\xE2\x80\x9C \xC3\x84\xC3\x96\xC3\x9C");
  EXPECT_EQ(Utf8ToCp1252(utf8), cp);
  // One character without a counterpart becomes one question mark, however many UTF-8 bytes it
  // has.
  EXPECT_EQ(Utf8ToCp1252("\xE2\x86\x92 x"), "? x");   // an arrow has no Windows-1252 form
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");             // a cut sequence
}

TEST(HostText, OnlyTextsWithAWindows1252FormFit) {
  struct Case {
    const char* utf8;
    bool fits;
  };
  // Question marks in the text itself must pass, so looking for a '?' in the converted text would
  // not be enough to decide.
  const Case cases[] = {{"", true},
                        {"J\xC3\xBCrgen Gro\xC3\x9F", true},    // umlauts and sharp s
                        {"Wie? So?", true},                      // question marks of its own
                        {"5 \xE2\x82\xAC", true},                 // the euro sign is 0x80
                        {"\xC5\x81ukasz", false},                 // L with stroke
                        {"Wie? \xE2\x86\x92", false},             // an arrow beside a '?'
                        {"\xF0\x9F\x98\x80", false},              // an emoji
                        {"a\xC3", false}};                        // a cut sequence
  for (const Case& c : cases) EXPECT_EQ(FitsCp1252(c.utf8), c.fits) << c.utf8;
}
