/*
 * Checks which source a picture comes from by giving the sources different plain colours and
 * reading one pixel back. The fixture writes small design and picture libraries into a scratch
 * folder and registers a program module with a few pictures of its own; a PictureSetWin then loads
 * the libraries from those folders. A test writes its files first, makes the set, calls
 * LoadDeckLibraries and only then selects designs or asks for pictures. Outcomes show up in the
 * set itself, in globals of the resource layer, in the quit request and in the message boxes the
 * headless host records, so the fixture resets the globals around the tests.
 */
#include "media/picture_set.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "media_test_support.h"
#include "platform/core/globals.h"
#include "platform/resources.h"

namespace media {
namespace {

// A colour as the routed pictures are compared: without the alpha byte.
constexpr QRgb Rgb(int r, int g, int b) { return QRgb((r << 16) | (g << 8) | b); }

// An absent optional leaves the string out of the file, while an empty one is written as an empty
// string. The tests need both, since the two cases can take different paths in the set.
struct DesignSpec {
  std::string file;
  std::optional<std::string> name;    // string 2620
  std::optional<std::string> german;  // string 2621
  std::optional<std::string> kind;    // string 2622
  QColor color;
};

// GoogleTest builds a new fixture for each test, so folder, host and program module start fresh.
// The platform globals outlive the fixture and have to be reset by hand.
class PictureSetTest : public ::testing::Test {
 protected:
  // The folders are created before anything is written, because the file streams do not create
  // directories. The program's pictures have colours that the design and picture libraries do not
  // use, so a wrong source shows at once.
  void SetUp() override {
    platform::QuitRequest = 0;
    platform::EnglishBuild = 0;
    GermanSuitsFlag = 0;
    std::filesystem::create_directories(install());
    std::filesystem::create_directories(program());
    program_.Add(1001, testing::Png(4, 4, QColor(0, 200, 0)));    // a face the designs lack
    program_.Add(1035, testing::Png(4, 4, QColor(0, 0, 255)));    // own card-area picture
    // One step of blue away from 1035, so that mixing up the two card-area pictures is noticed as
    // well.
    program_.Add(2040, testing::Png(4, 4, QColor(0, 0, 254)));
    program_.Add(3007, testing::Png(4, 4, QColor(255, 255, 0)));  // trick picture
    program_.Add(1500, testing::Png(4, 4, QColor(1, 1, 1)));      // must never be used
    platform::SetProgramModule(&program_);
  }
  // The program module is a member of the fixture, so the global pointer to it must be cleared
  // here, before the member is destroyed.
  void TearDown() override {
    platform::SetProgramModule(nullptr);
    platform::SetDeckLibrary(nullptr);
    platform::SetPictureLibrary(nullptr);
    platform::QuitRequest = 0;
    platform::EnglishBuild = 0;
  }

  std::filesystem::path install() const { return dir_.Path() / "install"; }
  std::filesystem::path program() const { return dir_.Path() / "program"; }

  // Writes one design library into the install folder, with all its pictures in the one colour of
  // the spec. That colour is how Routed later recognises the design.
  void WriteDesign(const DesignSpec& d) {
    LibraryWriter w(kLibraryDeck);
    if (d.name) w.AddStringUtf8(kDesignNameString, *d.name);
    if (d.german) w.AddStringUtf8(kDesignGermanString, *d.german);
    if (d.kind) w.AddStringUtf8(kDesignKindString, *d.kind);
    // Five blocks of 33 ids: 1000 to 1032, 1100 to 1132 and so on up to 2200 to 2232. Leaving out
    // 1001 makes the design incomplete, so that the program's own 1001 has a case to step in.
    for (int base : {1000, 1100, 1200, 2000, 2200})
      for (int k = 0; k <= 32; ++k)
        if (base + k != 1001) w.AddBitmap(base + k, testing::Png(2, 2, d.color));
    w.AddBitmap(1035, testing::Png(2, 2, d.color));  // routed to the program all the same
    std::string error;
    // A failed ASSERT returns from this helper only; the calling test runs on and fails at its own
    // checks.
    ASSERT_TRUE(w.WriteFile(install() / d.file, &error)) << error;
  }

  // Pictures are stored under the requested id plus 10000, so 11500 answers a request for 1500,
  // and 21403 is the English counterpart of 11403. The colours differ by single steps, which lets
  // one pixel tell neighbouring entries apart. Both library names get the same pictures; tests
  // distinguish them by file name.
  void WritePictureLibrary(const std::filesystem::path& folder, const std::string& name = "town3per.dll") {
    LibraryWriter w(kLibraryPictures);
    w.AddBitmap(11500, testing::Png(3, 3, QColor(255, 0, 255)));
    w.AddBitmap(10950, testing::Png(3, 3, QColor(255, 0, 254)));
    w.AddBitmap(11300, testing::Png(3, 3, QColor(255, 0, 253)));
    w.AddBitmap(11999, testing::Png(3, 3, QColor(255, 0, 252)));
    w.AddBitmap(11403, testing::Png(3, 3, QColor(200, 0, 0)));
    w.AddBitmap(21403, testing::Png(3, 3, QColor(201, 0, 0)));
    std::string error;
    ASSERT_TRUE(w.WriteFile(folder / name, &error)) << error;
  }

  // Makes a file that exists but cannot be opened as a library, which the set treats differently
  // from a missing one: it records a refusal. An existing file of that name is overwritten.
  void WriteGarbage(const std::filesystem::path& path) {
    std::ofstream(path, std::ios::binary) << "MZ this is not one of our libraries";
  }

  // The folders go in as install, program, CD and a fourth; the last two stay empty here. Nothing
  // is loaded yet, so a test can still choose the number of seats before it calls
  // LoadDeckLibraries.
  std::unique_ptr<PictureSetWin> MakeSet(std::vector<std::string> names) {
    auto set = std::make_unique<PictureSetWin>();
    set->SetFolders({install(), program(), {}, {}});
    set->SetDesignFileNames(std::move(names));
    return set;
  }

  // The colour of the routed picture, or nullopt when there is none.
  std::optional<QRgb> Routed(PictureSetWin& set, int id) {
    // One pixel is enough because the test pictures have a single colour. The mask drops the alpha
    // byte, which Rgb leaves at zero, so the two values compare equal. The colour is copied out
    // before the picture is released.
    platform::Picture* picture = set.GetPicture(id);
    if (picture == nullptr) return std::nullopt;
    const QRgb rgb = picture->image.pixel(0, 0) & 0xFFFFFF;
    platform::ReleaseResource(picture, 2);
    return rgb;
  }

  // Returns a copy of the records so far; a test has to call it again after a further action.
  std::vector<host::headless::MessageBoxRecord> Boxes() { return host_.backend().messageBoxes(); }

  // Members are destroyed in reverse order, so the host outlives the scratch folder and the
  // program module.
  testing::HeadlessHost host_;
  testing::ScratchFolder dir_;
  testing::TestProgramModule program_;
};

// Files that cannot be used take no number: b.dll stands third in the list but becomes design 1,
// and c.dll, the fifth, becomes design 2.
TEST_F(PictureSetTest, DesignsAreNumberedDenselyInListOrder) {
  WriteDesign({"a.dll", "Erstes", {}, "0", QColor(10, 0, 0)});
  WriteDesign({"b.dll", "Zweites", {}, "1", QColor(20, 0, 0)});
  WriteDesign({"c.dll", "Drittes", {}, "2", QColor(30, 0, 0)});
  WriteGarbage(install() / "broken.dll");
  WritePictureLibrary(install());
  auto set = MakeSet({"a.dll", "missing.dll", "b.dll", "broken.dll", "c.dll"});

  // Two unusable design files do not make the result false; the picture library was found and
  // three designs remain.
  EXPECT_TRUE(set->LoadDeckLibraries(nullptr));
  ASSERT_EQ(set->DesignCount(), 3);
  // Each design's kind equals its expected index, so a shifted numbering would show in the kinds
  // as well as in the names.
  const char* names[] = {"Erstes", "Zweites", "Drittes"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(set->DesignName(i), names[i]);
    EXPECT_EQ(set->DesignKind(i), i);
  }
  // The first design is selected without any call to SelectDesign.
  EXPECT_EQ(set->SelectedDesign(), 0);
  // The damaged file is skipped like a missing one, its fault on record.
  ASSERT_EQ(set->Refusals().size(), 1u);
  EXPECT_NE(set->Refusals()[0].find("broken.dll"), std::string::npos);
  // Skipped designs raise neither a message nor a quit request as long as some design is left.
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(platform::QuitRequested());

  // The stored design number 3 means the third design found, "c.dll".
  ASSERT_TRUE(set->SelectDesign(3 - 1));
  EXPECT_EQ(Routed(*set, 1000), Rgb(30, 0, 0));
}

// A kind string counts only if it holds a number, blanks around it allowed: " 7 " gives 7, while
// an empty string, "zwei" and an absent string all give -1.
TEST_F(PictureSetTest, DesignStringsGiveNameAndKindWithTheirDefaults) {
  struct Case {
    std::optional<std::string> name, kind;
    std::string wantName;
    int wantKind;
  };
  // The last name goes in as UTF-8 and comes back with one byte per character, cut to 33. The cut
  // follows the conversion: the two-byte ü counts once, so "Kart" still fits whole. Cut at 33
  // bytes before converting, it would lose the final t.
  const Case cases[] = {
      {"Turnierbild", "4", "Turnierbild", 4},
      {{}, "2", "", 2},                    // no 2620: empty name
      {"Ohne Art", {}, "Ohne Art", -1},     // no 2622: kind -1
      {"Leer", "", "Leer", -1},
      {"Unsinn", "zwei", "Unsinn", -1},
      {"Blanks", " 7 ", "Blanks", 7},
      {"Ein sehr langer Name für ein Kartenblatt", "1", "Ein sehr langer Name f\xFCr ein Kart", 1},
  };
  std::vector<std::string> files;
  // Yields d0.dll to d6.dll, so the index of a case is also the index of its design.
  for (size_t i = 0; i < std::size(cases); ++i) {
    files.push_back(std::string("d").append(std::to_string(i)) + ".dll");
    WriteDesign({files.back(), cases[i].name, {}, cases[i].kind, QColor(40, 0, int(i))});
  }
  WritePictureLibrary(install());
  auto set = MakeSet(files);
  set->LoadDeckLibraries(nullptr);
  // Were one file skipped, the later designs would move down and be compared with the wrong case,
  // hence the stop here.
  ASSERT_EQ(set->DesignCount(), int(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(set->DesignName(int(i)), cases[i].wantName) << i;
    EXPECT_EQ(set->DesignKind(int(i)), cases[i].wantKind) << i;
  }
  EXPECT_EQ(set->DesignName(6).size(), 33u);
}

// Design 1 is selected first, not the initial 0, so that a refused index which reset the selection
// would be noticed.
TEST_F(PictureSetTest, SelectDesignOutsideTheListChangesNothing) {
  WriteDesign({"a.dll", "A", {}, "0", QColor(10, 0, 0)});
  WriteDesign({"b.dll", "B", {}, "0", QColor(20, 0, 0)});
  WritePictureLibrary(install());
  auto set = MakeSet({"a.dll", "b.dll"});
  set->LoadDeckLibraries(nullptr);
  ASSERT_TRUE(set->SelectDesign(1));
  // 2 is the first index past the two designs and -1 lies just below the list; the larger ones are
  // well outside.
  for (int index : {2, -1, 28, 1000}) {
    EXPECT_FALSE(set->SelectDesign(index)) << index;
    EXPECT_EQ(set->SelectedDesign(), 1) << index;
  }
  // The same answers through the settings object's view of the set.
  platform::CardDesignCatalog* catalog = set->Catalog();
  EXPECT_EQ(catalog->DesignCount(), 2);
  // The catalogue acts on the same selection as the set, so a choice made through one is seen
  // through the other.
  catalog->SelectDesign(0);
  EXPECT_EQ(set->SelectedDesign(), 0);
  EXPECT_TRUE(catalog->HasBigCards());
  EXPECT_TRUE(catalog->HasAllSizes());
}

// The mark is string 2621, and it must be present and not empty: leer.dll carries it as an empty
// string and still counts as French.
TEST_F(PictureSetTest, AGermanDesignSetsTheGermanSuitsFlag) {
  WriteDesign({"franz.dll", "Französisch", {}, "0", QColor(10, 0, 0)});
  WriteDesign({"deutsch.dll", "Deutsch", "Deutsches Blatt", "0", QColor(20, 0, 0)});
  WriteDesign({"leer.dll", "Leere Marke", "", "0", QColor(30, 0, 0)});
  WritePictureLibrary(install());
  auto set = MakeSet({"franz.dll", "deutsch.dll", "leer.dll"});
  set->LoadDeckLibraries(nullptr);
  const bool want[] = {false, true, false};
  // The flag is preset to the opposite of the expected answer. A call that left it alone would
  // therefore fail in each of the three rounds.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(set->SelectDesign(i));
    GermanSuitsFlag = want[i] ? 0 : 1;  // the answer must overwrite whatever was there
    EXPECT_EQ(set->HasGermanSuits(), want[i]) << i;
    EXPECT_EQ(GermanSuitsFlag, want[i] ? 1 : 0) << i;
  }
}

// Two designs that differ in colour, one picture library and the program module answer the
// requests, and the colour returned names the one that served.
TEST_F(PictureSetTest, PictureIdsAreRoutedToDeckPictureLibraryAndProgram) {
  WriteDesign({"rot.dll", "Rot", {}, "0", QColor(200, 0, 0)});
  WriteDesign({"blau.dll", "Blau", {}, "0", QColor(0, 0, 200)});
  WritePictureLibrary(install());
  auto set = MakeSet({"rot.dll", "blau.dll"});
  ASSERT_TRUE(set->LoadDeckLibraries(nullptr));

  struct Case {
    int id;
    std::optional<QRgb> want;
  };
  // 1300 and 1999 check the two ends of the block that goes to the picture library. For 1500 the
  // program has a picture too, so its colour (1, 1, 1) would reveal a wrong route.
  const Case cases[] = {
      {1000, Rgb(200, 0, 0)},   // the back, from the selected design
      {1032, Rgb(200, 0, 0)},
      {2232, Rgb(200, 0, 0)},
      {1001, Rgb(0, 200, 0)},   // the design lacks it: the program's own
      {1035, Rgb(0, 0, 255)},   // always the program's, though the design has one
      {2040, Rgb(0, 0, 254)},
      {1500, Rgb(255, 0, 255)}, // picture library under id + 10000
      {950, Rgb(255, 0, 254)},
      {1300, Rgb(255, 0, 253)},
      {1999, Rgb(255, 0, 252)},
      {1403, Rgb(200, 0, 0)},
      {3007, Rgb(255, 255, 0)}, // any other id: the program's own
      {1600, std::nullopt},      // nobody has it
      {3008, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Routed(*set, c.id), c.want) << c.id;

  // Another design becomes the source of the card pictures.
  ASSERT_TRUE(set->SelectDesign(1));
  // Changing the design moves the card pictures only; 1500 still comes from the picture library.
  EXPECT_EQ(Routed(*set, 1000), Rgb(0, 0, 200));
  EXPECT_EQ(Routed(*set, 1500), Rgb(255, 0, 255));

  // A missing picture is reported as an internal fault.
  bool reported = false;
  // The requests for 1600 and 3008 found nothing; one box with this text among the recorded ones
  // is enough.
  for (const auto& box : Boxes()) reported |= box.request.text.find("Pict fehlt") != std::string::npos;
  EXPECT_TRUE(reported);
}

// The switch is turned on after loading, so the language must be looked at when the picture is
// requested. Red 201 instead of 200 tells the English entry from the German one.
TEST_F(PictureSetTest, TheEnglishBuildReadsTheEnglishPictures) {
  WriteDesign({"a.dll", "A", {}, "0", QColor(10, 0, 0)});
  WritePictureLibrary(install());
  auto set = MakeSet({"a.dll"});
  set->LoadDeckLibraries(nullptr);
  platform::EnglishBuild = 1;
  EXPECT_EQ(Routed(*set, 1403), Rgb(201, 0, 0));  // 1403 + 10000 + 10000
}

// Neither file in the list exists. The message names the install folder as searched for designs,
// but not the program folder, which is searched for the picture library only.
TEST_F(PictureSetTest, WithoutAnyDesignTheProgramAsksForTheCdAndQuits) {
  WritePictureLibrary(install());
  auto set = MakeSet({"franz.dll", "bayeris.dll"});
  set->LoadDeckLibraries(nullptr);
  EXPECT_EQ(set->DesignCount(), 0);
  EXPECT_TRUE(platform::QuitRequested());
  ASSERT_EQ(Boxes().size(), 1u);
  // The text of the message list, and where the program looked.
  EXPECT_EQ(Boxes()[0].request.text,
            "Bitte die CD-ROM einlegen. Ich kann kein Kartenset finden.\nGesucht in " + install().string());
  EXPECT_EQ(Boxes()[0].request.caption, "Stop");
  // The picture library is loaded all the same.
  EXPECT_NE(set->PictureModule(), nullptr);
  // With an empty design list the question still has an answer, namely no.
  EXPECT_FALSE(set->HasGermanSuits());
}

// The first round has no picture library at all, the second a file that is no library. Message,
// quit request and result are the same; only the refusal list tells the two apart.
TEST_F(PictureSetTest, WithoutThePictureLibraryTheProgramSaysSoAndQuits) {
  WriteDesign({"a.dll", "A", {}, "0", QColor(10, 0, 0)});
  for (bool damaged : {false, true}) {
    // The first round leaves the quit request raised, so without this reset the second would prove
    // nothing.
    platform::QuitRequest = 0;
    if (damaged) WriteGarbage(install() / "town3per.dll");
    auto set = MakeSet({"a.dll"});
    // The host keeps the boxes of the first round, so the check is for one more than before.
    const size_t before = Boxes().size();
    EXPECT_FALSE(set->LoadDeckLibraries(nullptr)) << damaged;
    EXPECT_EQ(set->PictureModule(), nullptr);
    EXPECT_EQ(platform::PictureLibrary(), nullptr);
    EXPECT_TRUE(platform::QuitRequested()) << damaged;
    ASSERT_EQ(Boxes().size(), before + 1);
    EXPECT_EQ(Boxes().back().request.text,
              "Es kann die Bildbibiothek 'town...dll' nicht gefunden werden. Bitte in den Spielordner kopieren.\n"
              "Gesucht: town3per.dll in " +
                  install().string() + "; " + program().string());
    EXPECT_EQ(set->Refusals().size(), damaged ? 1u : 0u);
  }
}

// The names of the library files taken in whole since `before` such reads.
std::vector<std::string> ReadSince(size_t before) {
  // The list of full reads grows over the whole process, other tests included, so callers note its
  // length first and look only at what follows. `before` must not exceed the present length, or
  // the range would be invalid.
  const std::vector<std::string> all = LibraryFile::FullyReadNames();
  return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
}

// The install folder holds only the design here; the picture library is found because the program
// folder is searched after it.
TEST_F(PictureSetTest, ThePictureLibraryIsAlsoFoundInTheProgramFolder) {
  WriteDesign({"a.dll", "A", {}, "0", QColor(10, 0, 0)});
  WritePictureLibrary(program(), "town3per.dll");
  WritePictureLibrary(program(), "town4per.dll");
  auto set = MakeSet({"a.dll"});
  EXPECT_TRUE(set->LoadDeckLibraries(nullptr));
  EXPECT_EQ(set->PictureModule()->File().Name(), "town3per.dll");
  EXPECT_EQ(platform::PictureLibrary(), set->PictureModule());

  auto four = MakeSet({"a.dll"});
  // Has to precede loading, because the number of seats decides between town3per.dll and
  // town4per.dll.
  four->SetFourPlayerGame(true);
  EXPECT_TRUE(four->LoadDeckLibraries(nullptr));
  EXPECT_EQ(four->PictureModule()->File().Name(), "town4per.dll");
}

TEST_F(PictureSetTest, ThePictureLibraryIsReadAgainOnlyForTheOtherNumberOfSeats) {
  WriteDesign({"a.dll", "A", {}, "0", QColor(10, 0, 0)});
  WritePictureLibrary(install(), "town3per.dll");
  WritePictureLibrary(install(), "town4per.dll");
  auto set = MakeSet({"a.dll"});
  const size_t before = LibraryFile::FullyReadNames().size();
  ASSERT_TRUE(set->LoadDeckLibraries(nullptr));
  // Kept to show by its address that the next call returns the very same module and not a fresh
  // copy.
  const LibraryModule* three = set->PictureModule();
  // The start switches to the Skat table's library once more: nothing is read.
  set->SetFourPlayerGame(false);
  EXPECT_EQ(set->LoadPictureLibrary(), three);
  EXPECT_EQ(platform::PictureLibrary(), three);
  EXPECT_EQ(ReadSince(before), std::vector<std::string>{"town3per.dll"});
  // The four-player library replaces it, and back again reads the Skat one.
  set->SetFourPlayerGame(true);
  // From here the address no longer helps, so the file name and the list of reads tell which
  // library is in force.
  ASSERT_NE(set->LoadPictureLibrary(), nullptr);
  EXPECT_EQ(set->PictureModule()->File().Name(), "town4per.dll");
  EXPECT_EQ(platform::PictureLibrary(), set->PictureModule());
  set->SetFourPlayerGame(false);
  ASSERT_NE(set->LoadPictureLibrary(), nullptr);
  EXPECT_EQ(set->PictureModule()->File().Name(), "town3per.dll");
  // The third entry shows that the Skat library is not kept while the four-player one is in use;
  // switching back costs another read.
  EXPECT_EQ(ReadSince(before), (std::vector<std::string>{"town3per.dll", "town4per.dll", "town3per.dll"}));
  // A library that has gone leaves none in force.
  std::filesystem::remove(install() / "town4per.dll");
  set->SetFourPlayerGame(true);
  // The Skat library was in force until now, and a failed switch must not leave it there for the
  // four-player table.
  EXPECT_EQ(set->LoadPictureLibrary(), nullptr);
  EXPECT_EQ(platform::PictureLibrary(), nullptr);
}

// No file exists here, so both searches fail and each message has to list the places it tried. The
// CD is searched in its "extensin" subfolder, and the folder is named even though it does not
// exist.
TEST_F(PictureSetTest, TheMessagesNameTheCdFolderSearchedToo) {
  const std::filesystem::path cd = dir_.Path() / "cd";
  auto set = std::make_unique<PictureSetWin>();
  set->SetFolders({install(), program(), cd, {}});
  set->SetDesignFileNames({"a.dll"});
  set->SetFourPlayerGame(true);
  EXPECT_FALSE(set->LoadDeckLibraries(nullptr));
  // The designs are reported first, the picture library second.
  ASSERT_EQ(Boxes().size(), 2u);
  const std::string folders = install().string() + "; " + (cd / "extensin").string();
  // Compares only what follows the first line break. Without a break, find gives npos, adding 1
  // wraps to 0, and the whole text is compared, which then fails as it should.
  EXPECT_EQ(Boxes()[0].request.text.substr(Boxes()[0].request.text.find('\n') + 1), "Gesucht in " + folders);
  EXPECT_EQ(Boxes()[1].request.text.substr(Boxes()[1].request.text.find('\n') + 1),
            "Gesucht: town4per.dll in " + install().string() + "; " + program().string() + "; " +
                (cd / "extensin").string());
}

TEST_F(PictureSetTest, DesignsComeFromTheCdWhenTheInstallFolderLacksThem) {
  const std::filesystem::path cd = dir_.Path() / "cd";
  std::filesystem::create_directories(cd / "extensin");
  WriteDesign({"a.dll", "A", {}, "0", QColor(10, 0, 0)});
  // WriteDesign writes to the install folder only, so the file is moved afterwards; that also
  // leaves the install folder without it.
  std::filesystem::rename(install() / "a.dll", cd / "extensin" / "a.dll");
  WritePictureLibrary(install());
  auto set = std::make_unique<PictureSetWin>();
  set->SetFolders({install(), program(), cd, {}});
  set->SetDesignFileNames({"a.dll"});
  set->LoadDeckLibraries(nullptr);
  EXPECT_EQ(set->DesignCount(), 1);
}

// A card is requested first so that a deck library is really in force; otherwise the null pointers
// after FreeLibraries would show nothing.
TEST_F(PictureSetTest, FreeLibrariesLeavesTheResourceLayerWithoutThem) {
  WriteDesign({"a.dll", "A", {}, "0", QColor(10, 0, 0)});
  WritePictureLibrary(install());
  auto set = MakeSet({"a.dll"});
  set->LoadDeckLibraries(nullptr);
  EXPECT_EQ(Routed(*set, 1000), Rgb(10, 0, 0));
  ASSERT_NE(platform::DeckLibrary(), nullptr);
  set->FreeLibraries();
  EXPECT_EQ(platform::DeckLibrary(), nullptr);
  EXPECT_EQ(platform::PictureLibrary(), nullptr);
  EXPECT_EQ(set->DeckModule(0), nullptr);
}

TEST_F(PictureSetTest, TheProgramsOwnListNamesTheDesignFiles) {
  // Without a list of its own the set reads strings 2600, 2601, ... of the
  // program's string table; the first of them is "franz.dll".
  WriteDesign({"franz.dll", "Französisch", {}, "0", QColor(10, 0, 0)});
  WritePictureLibrary(install());
  // Built by hand, because MakeSet would give the set a list of its own. The further names in the
  // string table have no file here and are skipped, which leaves one design.
  PictureSetWin set;
  set.SetFolders({install(), program(), {}, {}});
  set.LoadDeckLibraries(nullptr);
  EXPECT_EQ(set.DesignCount(), 1);
  EXPECT_EQ(set.DesignName(0), "Franz\xF6sisch");
}

// Opening a design's catalogue and reading its file whole are counted separately, which shows that
// the start reads three catalogues but no design's pictures.
TEST_F(PictureSetTest, OnlyTheDesignInUseIsTakenInTheOthersWhenChosen) {
  WriteDesign({"a.dll", "Erstes", {}, "0", QColor(10, 0, 0)});
  WriteDesign({"b.dll", "Zweites", "Deutsch", "1", QColor(20, 0, 0)});
  WriteDesign({"c.dll", "Drittes", {}, "2", QColor(30, 0, 0)});
  WritePictureLibrary(install());
  auto set = MakeSet({"a.dll", "b.dll", "c.dll"});
  const size_t before = LibraryFile::FullyReadNames().size();
  const int cataloguesBefore = LibraryFile::CatalogueReads();

  // Start-up: every design's name, kind and suit mark, but only the picture
  // library in whole.
  ASSERT_TRUE(set->LoadDeckLibraries(nullptr));
  EXPECT_EQ(ReadSince(before), std::vector<std::string>{"town3per.dll"});
  // One catalogue read for each of the three designs, and none for the picture library.
  EXPECT_EQ(LibraryFile::CatalogueReads() - cataloguesBefore, 3);
  ASSERT_EQ(set->DesignCount(), 3);
  EXPECT_EQ(set->DesignName(1), "Zweites");
  EXPECT_EQ(set->DesignKind(2), 2);

  // The stored design is selected: that one is read, once.
  ASSERT_TRUE(set->SelectDesign(1));
  EXPECT_TRUE(set->HasGermanSuits());
  EXPECT_EQ(Routed(*set, 1000), Rgb(20, 0, 0));
  EXPECT_EQ(Routed(*set, 2005), Rgb(20, 0, 0));
  EXPECT_EQ(ReadSince(before), (std::vector<std::string>{"town3per.dll", "b.dll"}));

  // Another design is read when it is chosen; going back reads nothing.
  ASSERT_TRUE(set->SelectDesign(2));
  EXPECT_FALSE(set->HasGermanSuits());
  EXPECT_EQ(Routed(*set, 1000), Rgb(30, 0, 0));
  ASSERT_TRUE(set->SelectDesign(1));
  EXPECT_EQ(Routed(*set, 1000), Rgb(20, 0, 0));
  // Each design appears once, in the order of first use; the return to b.dll adds no entry, so a
  // design stays in memory once read.
  EXPECT_EQ(ReadSince(before), (std::vector<std::string>{"town3per.dll", "b.dll", "c.dll"}));
  EXPECT_TRUE(set->Refusals().empty());
}

// Loading looks only at the catalogue, so the damage remains unnoticed until the design is
// selected and its file is read whole.
TEST_F(PictureSetTest, ADesignWhosePicturesAreDamagedShowsTheProgramsOwnCards) {
  WriteDesign({"a.dll", "Erstes", {}, "0", QColor(10, 0, 0)});
  WriteDesign({"b.dll", "Zweites", {}, "1", QColor(20, 0, 0)});
  WritePictureLibrary(install());
  // A flipped byte in the pictures: the header and directory are sound, the
  // checksum is not.
  {
    // Opened for reading and writing without truncation, so only the last byte changes. Reading it
    // moves the position past it, so the second seek is needed to write to the same place. The
    // enclosing block closes the file before the set opens it.
    std::fstream f(install() / "b.dll", std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(-1, std::ios::end);
    const char last = static_cast<char>(f.get());
    f.seekp(-1, std::ios::end);
    f.put(static_cast<char>(last ^ 1));
  }
  auto set = MakeSet({"a.dll", "b.dll"});
  ASSERT_TRUE(set->LoadDeckLibraries(nullptr));
  ASSERT_EQ(set->DesignCount(), 2);
  EXPECT_EQ(set->DesignName(1), "Zweites");
  EXPECT_TRUE(set->Refusals().empty());

  // Selecting succeeds all the same; the damage shows as a null module and a recorded refusal.
  ASSERT_TRUE(set->SelectDesign(1));
  EXPECT_EQ(set->DeckModule(1), nullptr);
  ASSERT_EQ(set->Refusals().size(), 1u);
  EXPECT_NE(set->Refusals()[0].find("checksum"), std::string::npos);
  // The program's own face of card 1 (a picture it has not is reported by
  // the resource layer), and no second attempt at the file.
  EXPECT_EQ(Routed(*set, 1001), Rgb(0, 200, 0));
  // The program module has no 1000, and the other design's picture does not stand in for it.
  EXPECT_EQ(Routed(*set, 1000), std::nullopt);
  EXPECT_EQ(set->Refusals().size(), 1u);
  // The sound design is still there.
  ASSERT_TRUE(set->SelectDesign(0));
  EXPECT_EQ(Routed(*set, 1000), Rgb(10, 0, 0));
}

}  // namespace
}  // namespace media
