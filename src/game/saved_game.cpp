/*
 * Converts between a running game, an in-memory image and the bytes of a saved-game file. Saving
 * runs CaptureGame and then SerializeGameFile; loading runs ParseGameFile and then ApplyGameImage.
 * Parsing and serialising walk the same fixed sequence of items: version, deal record, tagged game
 * block, competition and settings. Since the layout has no index, a change to one side needs the
 * same change on the other. Parsing fills a private image and hands it over only when it is sound,
 * so the running game is not touched by a file that fails to parse.
 */
#include "game/saved_game.h"

#include <algorithm>
#include <cstring>

#include "brain/brain_image.h"
#include "game/byte_swap.h"
#include "game/game_document.h"
#include "game/saved_game_check.h"
#include "game/score_sheet.h"
#include "game/skat_codes.h"
#include "game/skat_game.h"
#include "platform/core/alerts.h"
#include "platform/core/byte_record.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/string_list.h"
#include "skat_player/situation.h"
#include "skat_player/skat_brain.h"

namespace game {

namespace {

using platform::LoadI16;
using platform::LoadI32;
using platform::Preferences;

// Turns 0x00000072 (114) into 0x72000000 and back again; applying it twice gives the original
// value.
constexpr uint32_t Reversed32(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

constexpr int kSettingsNormalBytes = 2586;       // record bytes 8..2593
constexpr int kSettingsWholeBytes = 3528;        // record bytes 8..3535
constexpr int kSettingsWholeBigEndian = 2888;    // record bytes 8..2895
constexpr int kSettingsShortComplete = 2392;     // files of an earlier layout
constexpr int kSettingsKeptWord = Preferences::kSavedGameKeeps;
constexpr int kGrandOuvertBase = Preferences::kGrandOuvertBase;
// Computer-player images from older files are raised to this data version once their play state
// has been sized.
constexpr int kDataVersionNow = 104;
// 64 MiB. ReadGameFile checks it before allocating a buffer of the file's size.
constexpr size_t kLargestFile = 64u << 20;

// The reader decides by the first character alone; the remaining bytes are written but not
// compared. The digit is one higher than the game block number: '1' stands for block 0.
const uint8_t kSkatTag[kGameTagSize] = {'1', 'S', 'k', 'a', 't', ' ', ' ', 0};
const uint8_t kDoppelkopfTag[kGameTagSize] = {'2', 'D', 'o', 'p', 'p', 'e', 'l', 0};
const uint8_t kSchafkopfTag[kGameTagSize] = {'3', 'S', 'c', 'h', 'a', 'f', ' ', 0};

// Sequential reading of the file's items.
class Reader {
 public:
  // Keeps only a view of the data, so the file's bytes must outlive the reader.
  Reader(std::span<const uint8_t> data, bool bigEndian) : data_(data), bigEndian_(bigEndian) {}

  bool Take(void* out, size_t n) {
    // pos_ never passes the end, so the subtraction cannot wrap. Comparing with what is left also
    // avoids an overflow that pos_ + n could have. A failed Take moves nothing.
    if (data_.size() - pos_ < n) return false;
    if (n > 0) std::memcpy(out, data_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  // A 32-bit number in the file's byte order.
  bool Number32(int32_t& out) {
    uint8_t b[4];
    if (!Take(b, 4)) return false;
    uint32_t v = platform::LoadU32(b, 0);
    if (bigEndian_) v = Reversed32(v);
    out = static_cast<int32_t>(v);
    return true;
  }
  // A handle item: its length, then that many bytes. A length that is
  // negative or runs past the file's end is a damaged (or cut) item.
  ReadResult Handle(std::vector<uint8_t>& out) {
    int32_t length = 0;
    if (!Number32(length)) return ReadResult::Truncated;
    // Tested before the cast below, which would turn a negative length into a huge unsigned one.
    if (length < 0) return ReadResult::Damaged;
    if (static_cast<size_t>(length) > data_.size() - pos_) return ReadResult::Truncated;
    out.assign(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
               data_.begin() + static_cast<std::ptrdiff_t>(pos_ + static_cast<size_t>(length)));
    pos_ += static_cast<size_t>(length);
    return ReadResult::Ok;
  }
  size_t Left() const { return data_.size() - pos_; }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool bigEndian_;
};

// The counterpart of Reader. Only numbers, including the lengths of handle items, are put into the
// file's byte order; blocks given to Put go out exactly as they are held.
class Writer {
 public:
  explicit Writer(bool bigEndian) : bigEndian_(bigEndian) {}
  // Grown and copied into rather than inserted: with link-time
  // optimisation GCC 12 takes the range insert into the empty vector for
  // a write into a region of size 0.
  void Put(const void* data, size_t n) {
    if (n == 0) return;
    const size_t at = out_.size();
    out_.resize(at + n);
    std::memcpy(out_.data() + at, data, n);
  }
  void Number32(int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    if (bigEndian_) v = Reversed32(v);
    uint8_t b[4];
    platform::StoreU32(b, 0, v);
    Put(b, 4);
  }
  void Handle(const std::vector<uint8_t>& block) {
    Number32(static_cast<int32_t>(block.size()));
    Put(block.data(), block.size());
  }
  std::vector<uint8_t>& bytes() { return out_; }

 private:
  std::vector<uint8_t> out_;
  bool bigEndian_;
};

// Leaves the enclosing function on the first failure, so it works only in functions that return a
// ReadResult. The do/while makes it a single statement, which lets it stand as the body of a loop
// without braces.
#define SG_TRY(expr)                          \
  do {                                        \
    const ReadResult result_ = (expr);        \
    if (result_ != ReadResult::Ok) return result_; \
  } while (0)

ReadResult TakeFixed(Reader& in, void* out, size_t n) { return in.Take(out, n) ? ReadResult::Ok : ReadResult::Truncated; }

// A played-card log: missing (length 0) or one whole log.
ReadResult TakeLog(Reader& in, std::vector<uint8_t>& log) {
  SG_TRY(in.Handle(log));
  if (!log.empty() && log.size() != static_cast<size_t>(kPlayedCardLogBytes)) return ReadResult::Damaged;
  return ReadResult::Ok;
}

// The image is followed by exactly four logs, each with its own length, so a missing log still
// takes up four bytes in the file.
ReadResult TakeBrainState(Reader& in, std::array<uint8_t, kBrainImageBytes>& brain,
                          std::array<std::vector<uint8_t>, 4>& logs) {
  SG_TRY(TakeFixed(in, brain.data(), brain.size()));
  for (auto& log : logs) SG_TRY(TakeLog(in, log));
  return ReadResult::Ok;
}

// The four-player block behind its tag (and, for Doppelkopf, its rules).
ReadResult TakeFourPlayerBlock(Reader& in, SavedGameImage& image, bool withRules) {
  SG_TRY(in.Handle(image.four.scoreList));
  if (withRules) {
    image.doppelkopfRules.resize(kDoppelkopfRulesBytes);
    SG_TRY(TakeFixed(in, image.doppelkopfRules.data(), image.doppelkopfRules.size()));
  }
  // Only two stretches of the object are stored, bytes 12-215 and 232-395. The bytes around them
  // are not in the file and keep the image's initial values.
  SG_TRY(TakeFixed(in, image.four.object.data() + 12, 204));
  SG_TRY(TakeFixed(in, image.four.object.data() + 232, 164));
  return TakeBrainState(in, image.four.brain, image.four.logs);
}

// part is moved on before each item is read, so a failure reports the item that was being read at
// that moment.
ReadResult TakeSkatBlock(Reader& in, SavedGameImage& image, FilePart& part) {
  part = FilePart::ScoreSheet;
  SG_TRY(in.Handle(image.scoreSheet));
  part = FilePart::Situation;
  SG_TRY(TakeFixed(in, image.situation.data(), image.situation.size()));
  part = FilePart::GameBytes;
  SG_TRY(TakeFixed(in, image.gameBytes.data(), image.gameBytes.size()));
  part = FilePart::ComputerPlayer;
  SG_TRY(TakeBrainState(in, image.brain, image.logs));
  // The play state follows the computer player's data version.
  const int dataVersion = LoadI16(image.brain.data(), 0);
  // A little-endian file with data version 102 has no play state, one with 103 has a block two
  // bytes short, and later ones have the full block. In a big-endian file the version word is
  // still in foreign byte order here, so the full block is taken and the word is set after the
  // swap in ParseItems.
  if (image.bigEndian) {
    image.playStateBytes = kSkatPlayStateBytes;
  } else if (dataVersion < 103) {
    image.playStateBytes = 0;
    platform::StoreI16(image.brain.data(), 0, kDataVersionNow);
  } else if (dataVersion == 103) {
    image.playStateBytes = kSkatPlayStateBytes - 2;
    platform::StoreI16(image.brain.data(), 0, kDataVersionNow);
  } else {
    image.playStateBytes = kSkatPlayStateBytes;
  }
  // A short block fills only the front of the array. playStateBytes records how much is real, and
  // ApplyGameImage relies on it.
  return TakeFixed(in, image.playState.data(), static_cast<size_t>(image.playStateBytes));
}

ReadResult TakePairings(Reader& in, bool bigEndian, std::vector<uint8_t>& list,
                        std::vector<std::vector<uint8_t>>& sheets) {
  SG_TRY(in.Handle(list));
  int count = 0;
  if (!list.empty()) {
    if (list.size() < 2) return ReadResult::Damaged;
    // The count is needed at once, because it says how many sheets follow. It is therefore put
    // into host order here, ahead of the general swap at the end of ParseItems.
    if (bigEndian) std::swap(list[0], list[1]);
    count = LoadI16(list.data(), 0);
    // A block longer than its count needs is accepted; a shorter one is refused before sheets are
    // allocated for it. An empty list means no sheets follow.
    if (count < 0 || list.size() < 2 + static_cast<size_t>(count) * CompetitionData::kPairingSize) {
      return ReadResult::Damaged;
    }
  }
  sheets.assign(static_cast<size_t>(count), {});
  for (auto& sheet : sheets) SG_TRY(in.Handle(sheet));
  return ReadResult::Ok;
}

// A list of `record`-byte entries behind a head of `head` bytes whose first
// word is the count: the count must fit the block.
bool ListFits(const std::vector<uint8_t>& list, size_t head, size_t record, bool bigEndian) {
  if (list.empty()) return true;
  if (list.size() < head) return false;
  // These lists are still in file order when they are checked, so the count is put together from
  // its bytes without changing them: in a big-endian file, 00 03 means 3.
  const int count = bigEndian ? static_cast<int16_t>((list[0] << 8) | list[1]) : LoadI16(list.data(), 0);
  return count >= 0 && list.size() >= head + static_cast<size_t>(count) * record;
}

// The Skat score sheet must be a whole sheet: 62 + 22 bytes a row.
ReadResult CheckScoreSheet(std::vector<uint8_t>& sheet, bool empty) {
  if (sheet.empty()) return ReadResult::Ok;
  if (sheet.size() < static_cast<size_t>(sheet::kEmptySize)) return ReadResult::Damaged;
  // Whatever rows the file carried are cut off, leaving a bare sheet with row count 0. The caller
  // asks for this in files of version 113 and in big-endian files of version 112.
  if (empty) {
    sheet.resize(sheet::kEmptySize);
    sheet::SetRowCount(sheet.data(), 0);
    return ReadResult::Ok;
  }
  const int32_t n = sheet::RowCount(sheet.data());
  // The size must match exactly: three rows need 62 + 3 * 22 = 128 bytes, and 129 are refused.
  if (n < 0 || sheet.size() != static_cast<size_t>(sheet::kEmptySize) + static_cast<size_t>(sheet::kRowSize) * static_cast<size_t>(n)) {
    return ReadResult::Damaged;
  }
  return ReadResult::Ok;
}

// Card bytes and seats of the Skat game bytes that the game indexes with:
// cards 1..32, 0 for none and 33 for an empty place.
bool SkatGameBytesSound(const std::array<uint8_t, 160>& g) {
  // The first 64 bytes are card places. The word right behind them is the dealer, who must be one
  // of seats 0 to 2.
  for (int i = 0; i < 64; ++i) {
    if (g[static_cast<size_t>(i)] > kEmptyPlace) return false;
  }
  const int dealer = LoadI16(g.data(), 64);
  return dealer >= 0 && dealer <= 2;
}

}  // namespace

// block starts at kBlockStart of the full record, so offsets into that record are reduced by that
// amount.
int16_t CompetitionData::mode() const {
  return LoadI16(block.data(), static_cast<size_t>(kModeOffset - kBlockStart));
}

void CompetitionData::setMode(int16_t value) {
  platform::StoreI16(block.data(), static_cast<size_t>(kModeOffset - kBlockStart), value);
}

namespace {

// Parses the items of a file into `image`, noting in `part` the item being
// read, so that a failure names it.
ReadResult ParseItems(std::span<const uint8_t> file, bool withSettings, SavedGameImage& image, FilePart& part) {
  image.wholeSettings = withSettings;
  part = FilePart::Header;
  if (file.size() < 4) return ReadResult::Truncated;
  const int32_t word = LoadI32(file.data(), 0);
  bool emptySheet = false;
  // The version word also reveals the byte order: 114 written big-endian reads as 0x72000000.
  // Version 110 is refused in both orders, with separate results so that the user gets a fitting
  // message.
  switch (word) {
    case 114: image.version = 114; break;
    case 113: image.version = 113; emptySheet = true; break;
    case 112: image.version = 112; break;
    case 0x72000000: image.version = 114; image.bigEndian = true; break;
    case 0x71000000: image.version = 113; image.bigEndian = true; emptySheet = true; break;
    case 0x70000000: image.version = 112; image.bigEndian = true; emptySheet = true; break;
    case 0x6E000000: return ReadResult::BigEndianOldVersion;
    case 110: return ReadResult::OldVersion;
    default: return ReadResult::UnknownVersion;
  }
  Reader in(file.subspan(4), image.bigEndian);

  // The deal record and the game block of its kind.
  part = FilePart::DealRecord;
  SG_TRY(TakeFixed(in, image.deal.bytes(), DealRecord::kSize));
  SG_TRY(TakeFixed(in, image.tag.data(), image.tag.size()));
  switch (image.tag[0]) {
    case '1': image.gameBlock = 0; SG_TRY(TakeSkatBlock(in, image, part)); break;
    case '2':
      image.gameBlock = 1;
      part = FilePart::FourPlayerGame;
      SG_TRY(TakeFourPlayerBlock(in, image, true));
      break;
    case '3':
      image.gameBlock = 2;
      part = FilePart::FourPlayerGame;
      SG_TRY(TakeFourPlayerBlock(in, image, false));
      // Here the rules come after the common four-player block, whereas for Doppelkopf they sit
      // inside it, right behind the score list. The same difference appears in SerializeGameFile.
      image.schafkopfRules.resize(kSchafkopfRulesBytes);
      SG_TRY(TakeFixed(in, image.schafkopfRules.data(), image.schafkopfRules.size()));
      SG_TRY(TakeFixed(in, image.four.schafkopf.data(), image.four.schafkopf.size()));
      SG_TRY(TakeFixed(in, image.four.playState.data(), image.four.playState.size()));
      break;
    case 0: image.gameBlock = -1; break;  // a document without a game
    default: return ReadResult::Damaged;
  }

  // The competition block and its lists.
  part = FilePart::Competition;
  CompetitionData& c = image.competition;
  // Version 112 stores only a part of the block. It is read to its usual place within the full
  // block, so the accessors work unchanged, and competitionBytes tells ApplyGameImage which part
  // is real.
  if (image.version < 113) {
    image.competitionBytes = CompetitionData::kShortBlockSize;
    SG_TRY(TakeFixed(in, c.block.data() + (CompetitionData::kShortBlockStart - CompetitionData::kBlockStart),
                     CompetitionData::kShortBlockSize));
  } else {
    SG_TRY(TakeFixed(in, c.block.data(), c.block.size()));
  }
  SG_TRY(TakePairings(in, image.bigEndian, c.pairings, c.pairingSheets));
  SG_TRY(in.Handle(c.players));
  SG_TRY(in.Handle(c.standings));
  SG_TRY(in.Handle(c.repechage));
  SG_TRY(TakePairings(in, image.bigEndian, c.pairings2, c.pairingSheets2));
  // Checked before anything is swapped, so that SwapGameFile later works on lists whose counts fit
  // their blocks.
  if (!ListFits(c.players, 4, CompetitionData::kPlayerSize, image.bigEndian) ||
      !ListFits(c.standings, 2, CompetitionData::kStandingSize, image.bigEndian) ||
      !ListFits(c.repechage, 2, 2, image.bigEndian)) {
    return ReadResult::Damaged;
  }

  // The settings block, when it carries its marker.
  part = FilePart::Settings;
  int32_t marker = 0;
  if (!in.Number32(marker)) return ReadResult::Truncated;
  // Number32 has already turned the marker into host order. Without a match the rest of the file
  // is ignored and the document's settings block is not overwritten.
  if (marker == Preferences::kMarker) {
    platform::StoreI32(image.settings.data(), Preferences::kMarkerOffset, marker);
    const int want = withSettings ? (image.bigEndian ? kSettingsWholeBigEndian : kSettingsWholeBytes)
                                  : kSettingsNormalBytes;
    // More bytes than wanted are fine and the rest is left unread: when 3528 remain and only the
    // normal part is wanted, 2586 are taken. Fewer are accepted only when exactly 2392 remain, so
    // 2500 count as truncated.
    const int got = static_cast<int>(std::min<size_t>(in.Left(), static_cast<size_t>(want)));
    if (got != want && got != kSettingsShortComplete) return ReadResult::Truncated;
    // got never exceeds what is left, so this read cannot fail.
    in.Take(image.settings.data() + 8, static_cast<size_t>(got));
    image.settingsBytes = got;
  }

  // The swap waits until the whole file has been taken apart, and comes before the checks below,
  // which read their numbers in host order. The data version is set only now, because
  // TakeSkatBlock left it alone for these files.
  if (image.bigEndian) {
    swap::SwapGameFile(image, image.gameBlock);
    if (image.gameBlock == 0) platform::StoreI16(image.brain.data(), 0, kDataVersionNow);
  }

  // Whole structures only.
  if (image.gameBlock == 0) {
    part = FilePart::ScoreSheet;
    SG_TRY(CheckScoreSheet(image.scoreSheet, emptySheet));
    part = FilePart::GameBytes;
    if (!SkatGameBytesSound(image.gameBytes)) return ReadResult::Damaged;
  } else if (image.gameBlock > 0) {
    part = FilePart::FourPlayerGame;
    auto& list = image.four.scoreList;
    // An empty list is allowed; any other must hold at least 36 bytes. Where sheets are to start
    // empty, its first 32-bit value is zeroed and the block keeps its size.
    if (!list.empty() && list.size() < 36) return ReadResult::Damaged;
    if (emptySheet && !list.empty()) platform::StoreI32(list.data(), 0, 0);
  }
  part = FilePart::None;
  return ReadResult::Ok;
}

}  // namespace

// Checks the layout only: item lengths, counts and the few ranges ParseItems looks at. The
// contents are not put through CheckGameImage. On failure out keeps its old value and damaged
// names the item.
ReadResult ParseGameFileLayout(std::span<const uint8_t> file, bool withSettings, SavedGameImage& out,
                               FilePart* damaged) {
  SavedGameImage image;
  FilePart part = FilePart::None;
  const ReadResult result = ParseItems(file, withSettings, image, part);
  if (damaged != nullptr) *damaged = result == ReadResult::Ok ? FilePart::None : part;
  if (result == ReadResult::Ok) out = std::move(image);
  return result;
}

ReadResult ParseGameFile(std::span<const uint8_t> file, bool withSettings, SavedGameImage& out, FilePart* damaged) {
  SavedGameImage image;
  FilePart part = FilePart::None;
  ReadResult result = ParseItems(file, withSettings, image, part);
  if (result == ReadResult::Ok) {
    // Runs only on an image whose layout has already passed. A part it objects to makes the file
    // Damaged, and out then stays unchanged just as after a layout failure.
    part = CheckGameImage(image);
    if (part != FilePart::None) result = ReadResult::Damaged;
  }
  if (damaged != nullptr) *damaged = result == ReadResult::Ok ? FilePart::None : part;
  if (result == ReadResult::Ok) out = std::move(image);
  return result;
}

// Writes the items in the order ParseItems takes them. The sizes kept in the image
// (playStateBytes, competitionBytes, settingsBytes) decide how much of each block goes out, so
// they must agree with the version and the data version stored beside them.
std::vector<uint8_t> SerializeGameFile(const SavedGameImage& image) {
  Writer w(image.bigEndian);
  w.Number32(image.version);
  w.Put(image.deal.bytes(), DealRecord::kSize);
  // Shared by both four-player games. Rules are passed only for Doppelkopf, where they belong
  // between the score list and the object; Schafkopf writes its own afterwards.
  auto putFourPlayer = [&](const FourPlayerData& f, const std::vector<uint8_t>* rules) {
    w.Handle(f.scoreList);
    if (rules) w.Put(rules->data(), rules->size());
    w.Put(f.object.data() + 12, 204);
    w.Put(f.object.data() + 232, 164);
    w.Put(f.brain.data(), f.brain.size());
    for (const auto& log : f.logs) w.Handle(log);
  };
  switch (image.gameBlock) {
    case 0:
      w.Put(kSkatTag, kGameTagSize);
      w.Handle(image.scoreSheet);
      w.Put(image.situation.data(), image.situation.size());
      w.Put(image.gameBytes.data(), image.gameBytes.size());
      w.Put(image.brain.data(), image.brain.size());
      for (const auto& log : image.logs) w.Handle(log);
      w.Put(image.playState.data(), static_cast<size_t>(image.playStateBytes));
      break;
    case 1:
      w.Put(kDoppelkopfTag, kGameTagSize);
      putFourPlayer(image.four, &image.doppelkopfRules);
      break;
    case 2:
      w.Put(kSchafkopfTag, kGameTagSize);
      putFourPlayer(image.four, nullptr);
      w.Put(image.schafkopfRules.data(), image.schafkopfRules.size());
      w.Put(image.four.schafkopf.data(), image.four.schafkopf.size());
      w.Put(image.four.playState.data(), image.four.playState.size());
      break;
    default: {
      // A document without a game still gets a full tag of zeros. The reader takes the zero first
      // byte as block -1 and goes straight on to the competition.
      const uint8_t none[kGameTagSize] = {};
      w.Put(none, kGameTagSize);
      break;
    }
  }
  const CompetitionData& c = image.competition;
  if (image.competitionBytes == CompetitionData::kBlockSize) {
    w.Put(c.block.data(), c.block.size());
  } else {
    w.Put(c.block.data() + (CompetitionData::kShortBlockStart - CompetitionData::kBlockStart),
          CompetitionData::kShortBlockSize);
  }
  w.Handle(c.pairings);
  // The file has no separate number of sheets: the reader derives it from the count inside
  // pairings. pairingSheets must therefore have exactly that many elements, or each later item
  // would be read from the wrong place.
  for (const auto& sheet : c.pairingSheets) w.Handle(sheet);
  w.Handle(c.players);
  w.Handle(c.standings);
  w.Handle(c.repechage);
  w.Handle(c.pairings2);
  for (const auto& sheet : c.pairingSheets2) w.Handle(sheet);
  // The reader accepts the settings bytes only behind the right marker, so it is written from the
  // record itself, followed by settingsBytes bytes from offset 8 on.
  w.Number32(LoadI32(image.settings.data(), Preferences::kMarkerOffset));
  w.Put(image.settings.data() + 8, static_cast<size_t>(image.settingsBytes));
  return std::move(w.bytes());
}

namespace {

// Returns a copy, so the image stays as it is when the game later changes or resizes the block. A
// null handle gives an empty vector, which is stored as length 0.
std::vector<uint8_t> HandleBytes(platform::Handle h) {
  if (h == nullptr) return {};
  const int32_t size = platform::GetHandleSize(h);
  return std::vector<uint8_t>(h, h + std::max(0, size));
}

void CaptureLogs(const brain::CardBrain& brain, std::array<std::vector<uint8_t>, 4>& logs) {
  for (int s = 0; s < 4; ++s) {
    const uint8_t* log = brain.Log(s);
    logs[static_cast<size_t>(s)] = log ? std::vector<uint8_t>(log, log + kPlayedCardLogBytes) : std::vector<uint8_t>{};
  }
}

// A log missing from the file does not remove the one the brain has; it is zeroed instead, so
// cards of the previous game do not linger. A seat without a log stays without one.
void ApplyLogs(brain::CardBrain& brain, const std::array<std::vector<uint8_t>, 4>& logs) {
  for (int s = 0; s < 4; ++s) {
    const auto& log = logs[static_cast<size_t>(s)];
    if (!log.empty()) {
      if (uint8_t* own = brain.EnsureLog(s)) std::memcpy(own, log.data(), kPlayedCardLogBytes);
    } else if (uint8_t* own = brain.MutableLog(s)) {
      std::memset(own, 0, kPlayedCardLogBytes);
    }
  }
}

// Copies a rule record from a file over the program's, keeping the part the
// program keeps (unless the whole record is taken), then marks it current.
void ApplyRules(uint8_t* record, const std::vector<uint8_t>& fromFile,
                std::initializer_list<std::pair<int, int>> kept, bool whole) {
  if (record == nullptr || fromFile.empty()) return;
  // The program's record must be at least as long as the file's. Its old contents are saved first,
  // because the kept ranges are copied back from them after the overwrite.
  std::vector<uint8_t> saved(record, record + fromFile.size());
  std::memcpy(record, fromFile.data(), fromFile.size());
  if (!whole) {
    // The ranges exclude their end: {104, 408} keeps the 304 bytes from 104 to 407.
    for (const auto& [from, to] : kept) std::memcpy(record + from, saved.data() + from, static_cast<size_t>(to - from));
  }
  platform::StoreI16(record, 0, 1);
}

}  // namespace

SavedGameImage CaptureGame(GameDocument& document) {
  SavedGameImage image;
  image.deal = document.deal();
  image.gameBlock = document.gameKind();
  // Any other kind is stored as a document without a game, so the tag and the blocks written
  // always belong together.
  if (image.gameBlock < 0 || image.gameBlock > 2) image.gameBlock = -1;
  if (image.gameBlock == 0) {
    // Without a Skat game or a situation the image remains a Skat image, with its blocks at their
    // initial values.
    if (SkatGame* skat = document.skat(); skat != nullptr && skat->hasSituation()) {
      image.scoreSheet = HandleBytes(skat->scoreSheet());
      skat_player::ToBytes(skat->situation(), image.situation);
      skat->WriteGameBytes(image.gameBytes.data());
      if (skat_player::SkatBrain* brain = skat->brain()) {
        brain::WriteCoreImage(*brain, image.brain.data());
        CaptureLogs(*brain, image.logs);
        skat_player::WriteSkatBlock(*brain, image.playState.data());
      }
    }
  } else if (image.gameBlock == 1) {
    image.four = document.doppelkopfData();
    const uint8_t* rules = document.doppelkopfRules();
    image.doppelkopfRules = rules ? std::vector<uint8_t>(rules, rules + kDoppelkopfRulesBytes)
                                  : std::vector<uint8_t>(kDoppelkopfRulesBytes, 0);
  } else if (image.gameBlock == 2) {
    image.four = document.schafkopfData();
    const uint8_t* rules = document.schafkopfRules();
    image.schafkopfRules = rules ? std::vector<uint8_t>(rules, rules + kSchafkopfRulesBytes)
                                 : std::vector<uint8_t>(kSchafkopfRulesBytes, 0);
  }
  // Must run before the competition is copied on the next line, since the callback brings the
  // document's pairing sheets up to date and the image would otherwise carry old ones.
  if (document.collectTableResults) document.collectTableResults(document);
  image.competition = document.competition();
  if (Settings* settings = document.settings()) {
    std::memcpy(image.settings.data(), settings->Bytes(), image.settings.size());
    image.settingsBytes = kSettingsWholeBytes;
  }
  return image;
}

ReadResult ApplyGameImage(GameDocument& document, const SavedGameImage& image) {
  SkatGame* skat = document.skat();
  // Tested before the first assignment, so a Skat file that cannot be continued here leaves the
  // document as it was. The code below relies on the situation and the brain being present.
  if (image.gameBlock == 0 && (skat == nullptr || !skat->hasSituation() || skat->brain() == nullptr)) {
    return ReadResult::NoGameObject;
  }
  document.deal() = image.deal;
  // The tag decides the kind when there is a game block, even if the stored deal record says
  // otherwise. With block -1 the record's own word is kept.
  if (image.gameBlock >= 0) document.deal().SetGameKind(image.gameBlock);

  if (image.gameBlock == 0) {
    if (image.scoreSheet.empty()) skat->ResetScoreSheet();
    else skat->AdoptScoreSheet(image.scoreSheet.data(), static_cast<int32_t>(image.scoreSheet.size()));
    // The game may hold its sheet in a different block after the reset or the adoption, so the
    // document's handle is fetched anew.
    document.SetScoreSheet(skat->scoreSheet());
    skat->situation() = skat_player::FromBytes(image.situation);
    skat->ReadGameBytes(image.gameBytes.data());
    skat_player::SkatBrain& brain = *skat->brain();
    brain::ReadCoreImage(brain, image.brain.data());
    ApplyLogs(brain, image.logs);
    if (image.playStateBytes > 0) {
      // The stored bytes are laid over the brain's current block, and the result is read back. For
      // a file of data version 103 the two bytes it lacks thus keep their present values instead
      // of becoming zero.
      std::array<uint8_t, kSkatPlayStateBytes> block{};
      skat_player::WriteSkatBlock(brain, block.data());
      std::memcpy(block.data(), image.playState.data(), static_cast<size_t>(image.playStateBytes));
      skat_player::ReadSkatBlock(brain, block.data());
    }
  } else if (image.gameBlock == 1) {
    document.doppelkopfData() = image.four;
    ApplyRules(document.doppelkopfRules(), image.doppelkopfRules, {{104, 408}, {608, 612}}, image.wholeSettings);
  } else if (image.gameBlock == 2) {
    document.schafkopfData() = image.four;
    ApplyRules(document.schafkopfRules(), image.schafkopfRules, {{384, 696}}, image.wholeSettings);
  }

  CompetitionData& c = document.competition();
  if (image.competitionBytes == CompetitionData::kBlockSize) {
    c.block = image.competition.block;
  } else {
    // Only the stored part is replaced. The rest of the document's competition block keeps what it
    // had before the file was opened.
    const size_t at = CompetitionData::kShortBlockStart - CompetitionData::kBlockStart;
    std::memcpy(c.block.data() + at, image.competition.block.data() + at, CompetitionData::kShortBlockSize);
  }
  c.pairings = image.competition.pairings;
  c.pairingSheets = image.competition.pairingSheets;
  c.players = image.competition.players;
  c.standings = image.competition.standings;
  c.repechage = image.competition.repechage;
  c.pairings2 = image.competition.pairings2;
  c.pairingSheets2 = image.competition.pairingSheets2;

  if (Settings* settings = document.settings()) {
    if (image.settingsBytes > 0) {
      // This one word belongs to the running program and not to the file, so it is taken out
      // before the copy and put back after it. Only settingsBytes bytes are overwritten, which
      // leaves the tail of the settings alone after a shorter block.
      const int16_t kept = settings->I16(kSettingsKeptWord);
      std::memcpy(settings->Bytes() + 8, image.settings.data() + 8, static_cast<size_t>(image.settingsBytes));
      settings->SetI16(kSettingsKeptWord, kept);
    }
    // Applies even when the file brought no settings: a zero base value is replaced by 36.
    if (settings->I16(kGrandOuvertBase) == 0) settings->SetI16(kGrandOuvertBase, 36);
  }
  return ReadResult::Ok;
}

// Writes through the already open stream from offset 0. The length is set afterwards, so that a
// longer previous file leaves no old bytes behind the new end.
bool WriteGameFile(GameDocument& document) {
  const std::vector<uint8_t> bytes = SerializeGameFile(CaptureGame(document));
  if (document.WriteExactlyAt(0, bytes.data(), static_cast<int32_t>(bytes.size())) != platform::kFileOk) return false;
  return document.SetLength(static_cast<int32_t>(bytes.size())) == platform::kFileOk;
}

bool ReadGameFile(GameDocument& document, bool withSettings) {
  // Reset at the start and set again only after success, so after a failure it does not describe
  // the refused file.
  document.bigEndianFile = false;
  ReadResult result = ReadResult::NotOpen;
  FilePart part = FilePart::None;
  SavedGameImage image;
  const int32_t size = document.Seek(2, 0);
  // The size is checked before the buffer is allocated. An open file that is too large, or whose
  // size cannot be found, counts as damaged; if the bytes cannot be read, the result stays
  // NotOpen.
  if (document.IsOpen() && size >= 0 && static_cast<size_t>(size) <= kLargestFile) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (document.ReadExactlyAt(0, bytes.data(), size) == platform::kFileOk) {
      result = ParseGameFile(bytes, withSettings, image, &part);
    }
  } else if (document.IsOpen()) {
    result = ReadResult::Damaged;
  }
  // Nothing reaches the document before the parse has succeeded. Applying can still end in
  // NoGameObject, which is reported in the same way.
  if (result == ReadResult::Ok) result = ApplyGameImage(document, image);
  if (result != ReadResult::Ok) {
    ReportReadFailure(result, part);
    return false;
  }
  document.bigEndianFile = image.bigEndian;
  return true;
}

namespace {

// The program's text of a string id, or the given text when the string
// table has none.
std::string TextOr(int id, std::string_view fallback) {
  const std::string_view text = platform::FindStringResource(id);
  return std::string(text.empty() ? fallback : text);
}

}  // namespace

// Gives the message in German with one byte per umlaut, as in \xDF for the sharp s. Only truncated
// and damaged files name a part, and Ok gives an empty text.
std::string ReadFailureText(ReadResult result, FilePart part) {
  switch (result) {
    case ReadResult::Ok:
      return {};
    case ReadResult::BigEndianOldVersion:
      return TextOr(1181, "Diese Spieldatei mu\xDF zuerst auf dem anderen System konvertiert werden!");
    case ReadResult::OldVersion:
      return TextOr(1676, "Diese Dokument mu\xDF konvertiert werden!");
    case ReadResult::UnknownVersion:
      return TextOr(1644, "Tut mir leid, diese Datenstrukturen kenne ich nicht. Ich mu\xDF Skat leider beenden!");
    case ReadResult::NotOpen:
      return "Die Spieldatei l\xE4\xDFt sich nicht lesen.";
    case ReadResult::NoGameObject:
      return "Das Spiel dieser Datei kann hier nicht fortgesetzt werden.";
    case ReadResult::Truncated:
    case ReadResult::Damaged: {
      // The letter d after \xE4 is written as \x64, because a hexadecimal escape runs on through
      // each following hex digit and would swallow it.
      std::string text =
          "Die Spieldatei ist besch\xE4\x64igt oder unvollst\xE4ndig. Sie wurde nicht geladen; "
          "das laufende Spiel bleibt, wie es war.";
      if (part != FilePart::None) {
        // The literal is split here for the same reason: joined, the d would become part of the
        // escape.
        text += "\nBesch\xE4" "digter Teil: ";
        text += FilePartName(part);
      }
      return text;
    }
  }
  return {};
}

// The alert comes first, then the request to quit, which follows only for an old or unknown
// version. After the other failures, including the old big-endian version, the program goes on.
void ReportReadFailure(ReadResult result, FilePart part) {
  if (result == ReadResult::Ok) return;
  platform::StopAlertText(ReadFailureText(result, part));
  if (result == ReadResult::OldVersion || result == ReadResult::UnknownVersion) platform::RequestQuit();
}

}  // namespace game
