// The character clips the build draws: every name the movie list builds
// opens as a clip, clips play to their end on the headless host and leave
// the window as the program drew it, the file format refuses damage, and a
// contact sheet of each kind of clip lies under the snapshot folder.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "host/draw.h"
#include "host/headless/headless.h"
#include "host/loop.h"
#include "host/movie.h"
#include "host/movie_file.h"
#include "host/window.h"
#include "media/movies.h"
#include "media_test_support.h"
#include "ui/table_layout.h"

namespace media {
namespace {

namespace fs = std::filesystem;

const fs::path kFilm = fs::path(SKAT_TEST_BINARY_DIR) / "data" / "film";

// The movie list's name (Windows-1252, '\' separated) as a file below the
// built film folder.
fs::path FileOf(const std::string& name) {
  std::string native;
  for (unsigned char c : name) {
    if (c == '\\') {
      native += '/';
    } else if (c >= 0x80) {
      native += char(0xC0 | (c >> 6));  // Latin-1 letters of the names
      native += char(0x80 | (c & 0x3F));
    } else {
      native += char(c);
    }
  }
  return kFilm / native;
}

class BuiltMovies : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &host::headless::Start();
    host::RegisterClass({"BuiltMoviesTable", [this](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) {
                           if (m == host::kMsgMovieDone) done_.push_back({w, m, wp, lp, 0});
                           return host::DefaultWindowProc(w, m, wp, lp);
                         }});
    window_ = host::CreateWindow("BuiltMoviesTable", "", host::kWsVisible | host::kWsCaption,
                                 host::Rect::FromSize(0, 0, 900, 600));
    host::headless::DispatchPending();  // the first paint
  }
  void TearDown() override { host::headless::Stop(); }

  host::headless::HeadlessBackend* backend_ = nullptr;
  host::WindowId window_ = 0;
  std::vector<host::Message> done_;
};

TEST_F(BuiltMovies, EveryNameOfEveryCodeSizeAndRoomOpensAsAClip) {
  std::set<std::string> checked;
  int opened = 0;
  for (bool english : {false, true}) {
    for (int screenClass = 0; screenClass <= 3; ++screenClass) {
      for (int position = -1; position <= 6; ++position) {
        for (int code = 0; code <= kLastMovieCode; ++code) {
          const std::string name = BuildMovieName(code, position, screenClass, english).path;
          ASSERT_FALSE(name.empty()) << code;
          if (!checked.insert(name).second) continue;
          const fs::path file = FileOf(name);
          ASSERT_TRUE(fs::exists(file)) << name;
          // The host's paths are in the program's own encoding, as the
          // movie list gives them.
          std::string programPath = kFilm.string() + "/" + name;
          for (char& c : programPath) {
            if (c == '\\') c = '/';
          }
          const host::MovieId movie = host::OpenMovie(programPath);
          ASSERT_NE(movie, 0u) << name;
          const host::Rect box = host::MovieBox(movie);
          EXPECT_GT(box.Width(), 0) << name;
          EXPECT_GT(box.Height(), 0) << name;
          host::MovieFileData data;
          ASSERT_TRUE(host::ReadMovieFile(file.string(), &data)) << name;
          // Long enough to be seen, short enough not to hold up the game.
          EXPECT_GE(data.LengthMs(), 500u) << name;
          EXPECT_LE(data.LengthMs(), 6000u) << name;
          EXPECT_TRUE(host::DisposeMovie(movie));
          ++opened;
        }
      }
    }
  }
  // 238 table names per size folder (the largest class has its own folder),
  // 20 reception clips, two room-dialog clips and the cemetery's five in two
  // languages.
  EXPECT_EQ(opened, 4 * 238 + 20 + 2 + 10);
}

TEST_F(BuiltMovies, TheDataStaysSmall) {
  uintmax_t total = 0;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kFilm)) {
    if (!entry.is_regular_file()) continue;
    total += entry.file_size();
    ++files;
  }
  EXPECT_GE(files, 741);
  EXPECT_LT(total, 30u * 1000 * 1000);
}

TEST_F(BuiltMovies, AClipPlaysToItsEndPostsItsCompletionAndLeavesTheWindowAsDrawn) {
  // The left person talking at the medium table: a clip with transparent
  // parts played over what the program drew.
  const fs::path file = FileOf(BuildMovieName(17, 0, 0, false).path);
  const host::MovieId movie = host::OpenMovie(file.string());
  ASSERT_NE(movie, 0u);
  const host::Rect box = host::MovieBox(movie);
  host::DrawContext& dc = host::GetDrawContext(window_);
  dc.FillRect(host::Rect::FromSize(0, 0, 900, 600), host::Color{20, 120, 60});
  const host::Rect place = box.Offset(40, 30);
  ASSERT_TRUE(host::PlaceMovie(movie, window_, place));
  ASSERT_TRUE(host::StartMovie(movie));
  const QImage before = host::WindowImage(window_).copy();

  // The host moves the clip on by itself while any loop waits.
  host::RunLoopFor(300);
  const QImage during = host::WindowImage(window_).copy();
  EXPECT_NE(during.copy(host::ToQRect(place)), before.copy(host::ToQRect(place)));
  // What the program draws meanwhile lands beneath the clip.
  dc.FillRect(host::Rect::FromSize(place.left, place.top, 6, 6), host::Color{200, 30, 30});

  for (int guard = 0; guard < 200 && !host::IsMovieDone(movie); ++guard) host::RunLoopFor(100);
  ASSERT_TRUE(host::IsMovieDone(movie));
  host::RunLoopFor(50);
  ASSERT_EQ(done_.size(), 1u);
  EXPECT_EQ(done_[0].wParam, movie);
  EXPECT_EQ(done_[0].window, window_);
  host::MovieFileData data;
  ASSERT_TRUE(host::ReadMovieFile(file.string(), &data));
  EXPECT_EQ(host::MovieTime(movie), int32_t(data.LengthMs() * host::kMovieTimeScale / 1000));

  // Gone again: the program's picture, with its own later drawing, and no
  // trace of the clip.
  ASSERT_TRUE(host::DisposeMovie(movie));
  const QImage after = host::WindowImage(window_);
  EXPECT_EQ(after.pixel(place.left + 2, place.top + 2), qRgb(200, 30, 30));
  EXPECT_EQ(after.pixel(place.right - 3, place.bottom - 3), qRgb(20, 120, 60));
  EXPECT_EQ(after.copy(host::ToQRect(place)).copy(10, 10, place.Width() - 10, place.Height() - 10),
            before.copy(host::ToQRect(place)).copy(10, 10, place.Width() - 10, place.Height() - 10));
}

struct DamageCase {
  const char* what;
  std::string bytes;
};

// The computer seats' card-play clips land the card exactly on the trick
// place where the table then draws it face up, at every screen class: the
// table's trick places (seat 1 left, seat 2 right) come from its first
// place per room size and the small card's size, the clip's placement
// point from the table element the movie list uses.
TEST(BuiltCardPlayClips, TheCardLandsOnTheTablesTrickPlaceAtEverySize) {
  struct Case {
    int screenClass;
    int code;  // 23: seat 1 (left), 26: seat 2 (right)
    int element;
    int firstLeft, firstTop;  // seat 1's trick place
    int cardW, cardH;
    int step2Extra;
  };
  const Case cases[] = {
      {0, 23, 29, 236, 144, 100, 88, 10}, {0, 26, 31, 236, 144, 100, 88, 10},
      {1, 23, 29, 222, 129, 62, 54, 10},  {1, 26, 31, 222, 129, 62, 54, 10},
      {2, 23, 29, 340, 280, 100, 88, 7},  {2, 26, 31, 340, 280, 100, 88, 7},
      {3, 23, 29, 340, 170, 100, 88, 10}, {3, 26, 31, 340, 170, 100, 88, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("class " + std::to_string(c.screenClass) + " code " + std::to_string(c.code));
    const int step = c.cardW - c.cardW / 6 + 10, step2 = c.cardW - c.cardW / 6 + c.step2Extra;
    const QRect place = c.code == 23 ? QRect(c.firstLeft, c.firstTop, c.cardW, c.cardH)
                                     : QRect(c.firstLeft + step + step2, c.firstTop, c.cardW, c.cardH);
    const host::Rect element = ui::LayoutRectFor(c.element, c.screenClass);
    host::MovieFileData data;
    std::string error;
    ASSERT_TRUE(host::ReadMovieFile(FileOf(BuildMovieName(c.code, 0, c.screenClass, false).path).string(), &data, &error))
        << error;
    // Play the frames through and find the one where the card lies whole:
    // the card turns over about its own centre, so the landed card is the
    // largest one centred where the last visible one is.
    uint32_t now = 0;
    host::OwnMovieClip clip(data, [&] { return now; });
    const host::Rect box = clip.Box();
    clip.Start();
    std::vector<QRect> shown;
    bool emptyAtEnd = false;
    for (now = 0; now <= data.LengthMs() + 10; now += 10) {
      QImage frame;
      ASSERT_TRUE(clip.Frame(&frame));
      QRect opaque;
      for (int y = 0; y < frame.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
          if (qAlpha(line[x]) > 128) opaque |= QRect(x, y, 1, 1);
        }
      }
      if (!opaque.isNull()) shown.push_back(opaque);
      emptyAtEnd = opaque.isNull();
    }
    ASSERT_FALSE(shown.empty());
    const QPoint centre = shown.back().center();
    QRect landed;
    for (const QRect& r : shown) {
      if ((r.center() - centre).manhattanLength() <= 1 && r.width() * r.height() > landed.width() * landed.height()) landed = r;
    }
    // In the table window's coordinates.
    landed.translate(element.left + box.left, element.top + box.top);
    EXPECT_LE(std::abs(landed.left() - place.left()), 1) << landed.left() << " vs " << place.left();
    EXPECT_LE(std::abs(landed.top() - place.top()), 1) << landed.top() << " vs " << place.top();
    EXPECT_LE(std::abs(landed.right() - place.right()), 1);
    EXPECT_LE(std::abs(landed.bottom() - place.bottom()), 1);
    // The card turns over and leaves the place to the table's face-up card.
    EXPECT_TRUE(emptyAtEnd);
  }
}

TEST(MovieFileFormat, RoundTripsAndRefusesDamage) {
  host::MovieFileData clip;
  clip.width = 4;
  clip.height = 3;
  QImage red(2, 2, QImage::Format_ARGB32);
  red.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  red.save(&buffer, "PNG");
  clip.frames.push_back({100, true, {{1, 1, std::string(png.constData(), size_t(png.size()))}}});
  clip.frames.push_back({250, false, {}});
  const std::string bytes = host::EncodeMovie(clip);
  host::MovieFileData back;
  ASSERT_TRUE(host::DecodeMovie(bytes, &back));
  EXPECT_EQ(back.width, 4);
  EXPECT_EQ(back.height, 3);
  ASSERT_EQ(back.frames.size(), 2u);
  EXPECT_EQ(back.LengthMs(), 350u);
  EXPECT_TRUE(back.frames[0].key);
  EXPECT_EQ(back.frames[0].patches[0].png, clip.frames[0].patches[0].png);
  EXPECT_EQ(back.originX, 0);

  // A box that starts left of and above its placement point keeps that
  // offset, also in the player's box; cut short it is refused.
  host::MovieFileData moved = clip;
  moved.originX = -57;
  moved.originY = -3;
  const std::string movedBytes = host::EncodeMovie(moved);
  host::MovieFileData movedBack;
  ASSERT_TRUE(host::DecodeMovie(movedBytes, &movedBack));
  EXPECT_EQ(movedBack.originX, -57);
  EXPECT_EQ(movedBack.originY, -3);
  const host::Rect box = host::OwnMovieClip(movedBack, [] { return 0u; }).Box();
  EXPECT_EQ(box.left, -57);
  EXPECT_EQ(box.top, -3);
  EXPECT_EQ(box.right, -53);
  EXPECT_EQ(box.bottom, 0);
  EXPECT_FALSE(host::DecodeMovie(movedBytes.substr(0, 13), &movedBack));

  const DamageCase cases[] = {
      {"no magic", "XXXX" + bytes.substr(4)},
      {"cut in the header", bytes.substr(0, 9)},
      {"cut in a picture", bytes.substr(0, bytes.size() - 3)},
      {"trailing bytes", bytes + "!"},
      {"zero frames", bytes.substr(0, 10) + std::string(2, '\0')},
  };
  for (const DamageCase& c : cases) {
    host::MovieFileData out;
    std::string error;
    EXPECT_FALSE(host::DecodeMovie(c.bytes, &out, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(MovieFileFormat, AnAliasLeadsToItsClipButNeverOutOfItsFolderTree) {
  testing::ScratchFolder folder;
  host::MovieFileData clip;
  clip.width = 2;
  clip.height = 2;
  clip.frames.push_back({500, true, {}});
  fs::create_directories(folder.Path() / "A" / "R1");
  fs::create_directories(folder.Path() / "B" / "R2");
  std::ofstream(folder.File("A/R1/clip.sor"), std::ios::binary) << host::EncodeMovie(clip);
  std::ofstream(folder.File("B/R2/alias.sor"), std::ios::binary) << host::EncodeMovieAlias("../../A/R1/clip.sor");
  std::ofstream(folder.File("B/R2/absolute.sor"), std::ios::binary)
      << host::EncodeMovieAlias(folder.File("A/R1/clip.sor").string());
  std::ofstream(folder.File("B/R2/loop.sor"), std::ios::binary) << host::EncodeMovieAlias("loop.sor");
  std::ofstream(folder.File("B/R2/missing.sor"), std::ios::binary) << host::EncodeMovieAlias("none.sor");

  host::MovieFileData out;
  EXPECT_TRUE(host::ReadMovieFile(folder.File("B/R2/alias.sor").string(), &out));
  EXPECT_EQ(out.LengthMs(), 500u);
  for (const char* bad : {"B/R2/absolute.sor", "B/R2/loop.sor", "B/R2/missing.sor"}) {
    EXPECT_FALSE(host::ReadMovieFile(folder.File(bad).string(), &out)) << bad;
  }
  EXPECT_TRUE(host::IsOwnMovieFile(folder.File("B/R2/alias.sor").string()));
  std::ofstream(folder.File("other.sor")) << "clip";
  EXPECT_FALSE(host::IsOwnMovieFile(folder.File("other.sor").string()));
}

// ------------------------------------------------------------------ contact sheets

// Up to twelve frames of a clip, each at the start of its frame, over a
// plain ground so that transparent parts show.
QImage ContactSheet(const fs::path& file) {
  host::MovieFileData data;
  if (!host::ReadMovieFile(file.string(), &data)) return QImage();
  uint32_t now = 0;
  host::OwnMovieClip clip(data, [&now] { return now; });
  clip.Start();
  const uint32_t length = data.LengthMs();
  const int shown = 12;
  const int w = data.width, h = data.height;
  const double scale = std::min(1.0, 260.0 / std::max(w, h));
  const int cw = int(w * scale), ch = int(h * scale);
  QImage sheet(4 * (cw + 4) + 4, 3 * (ch + 4) + 4, QImage::Format_RGB32);
  sheet.fill(QColor(70, 70, 76));
  QPainter p(&sheet);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int k = 0; k < shown; ++k) {
    now = uint32_t(uint64_t(length - 1) * k / (shown - 1));
    QImage frame;
    clip.Frame(&frame);
    const QRect cell(4 + (k % 4) * (cw + 4), 4 + (k / 4) * (ch + 4), cw, ch);
    p.fillRect(cell, QColor(40, 120, 70));
    p.drawImage(cell, frame);
  }
  return sheet;
}

TEST(BuiltMovieSheets, EachKindOfClipHasAContactSheet) {
  const struct {
    const char* kind;
    int code;
    int position;
    int screenClass;
  } kinds[] = {{"shuffle", 2, 0, 0},  {"deal", 9, 0, 0},       {"pick_up", 14, 1, 0},
               {"talk", 17, 3, 0},    {"glance", 22, 2, 0},    {"card_play", 23, 0, 0},
               {"card_play_right", 26, 4, 0}, {"reception_talk", 43, 0, 0}, {"reception_cat", 45, 0, 0},
               {"reception_skeleton", 46, 0, 0}, {"reception_guest", 47, 0, 0}, {"fist", 48, 0, 0},
               {"head_shake", 49, 0, 0}, {"cemetery", 51, 0, 0}, {"deal_four_players", 6, 2, 1}};
  const fs::path snapshots(SKAT_TEST_SNAPSHOT_DIR);
  fs::create_directories(snapshots);
  for (const auto& k : kinds) {
    const fs::path file = FileOf(BuildMovieName(k.code, k.position, k.screenClass, false).path);
    const QImage sheet = ContactSheet(file);
    ASSERT_FALSE(sheet.isNull()) << k.kind;
    // A clip that moves: not all of its frames look the same.
    host::MovieFileData data;
    ASSERT_TRUE(host::ReadMovieFile(file.string(), &data));
    uint32_t now = 0;
    host::OwnMovieClip clip(data, [&now] { return now; });
    clip.Start();
    QImage first;
    clip.Frame(&first);
    first = first.copy();
    bool moves = false;
    for (int k = 1; k <= 8 && !moves; ++k) {
      now = data.LengthMs() * uint32_t(k) / 9;
      QImage later;
      clip.Frame(&later);
      moves = later != first;
    }
    EXPECT_TRUE(moves) << k.kind;
    const fs::path out = snapshots / (std::string("media_movie_") + k.kind + ".png");
    ASSERT_TRUE(sheet.save(QString::fromStdString(out.string()))) << k.kind;
  }
}

}  // namespace
}  // namespace media
