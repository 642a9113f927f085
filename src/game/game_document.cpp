/*
 * Ties the running games to one saved-game file: the recorded games report each step of a deal to
 * the document, which stores it in its deal record, and a save turns that record and the linked
 * objects into file bytes. The stream is open only while a file is being read or written.
 * fileOpen_ and filePath_ therefore describe the file the document owns, not the state of the
 * stream, and the open and save paths take care to restore them when an attempt fails. Bind has to
 * come first, since it links the objects and clears the deal.
 */
#include "game/game_document.h"

#include <algorithm>
#include <cstring>

#include "platform/core/byte_record.h"
#include "platform/core/durable_file.h"
#include "platform/core/globals.h"
#include "platform/core/rule_records.h"
#include "platform/core/system_services.h"

namespace game {

// During destruction the call binds to this class's Close, so an override in a derived class does
// not run.
GameDocument::~GameDocument() { Close(); }

int16_t GameDocument::Close() {
  // Also reached from inside the stream when an open fails.
  const int16_t result = IsOpen() ? FileStream::Close() : int16_t(platform::kFileOk);
  // Cleared even when the stream was already closed. filePath_ stays, but Title shows "..." from
  // here on because it looks at the flag first.
  fileOpen_ = 0;
  return result;
}

void GameDocument::Bind(CardGame* skat, CardGame* doppelkopf, CardGame* schafkopf, Settings* settings) {
  Initialize();
  if (IsOpen()) FileStream::Close();
  fileOpen_ = 0;
  filePath_.clear();
  version_ = kGameFileVersion;
  skatGame_ = skat;
  doppelkopfGame_ = doppelkopf;
  schafkopfGame_ = schafkopf;
  settings_ = settings;
  deal_.Reset();
  // Reset carries the previous game kind over, so "none" can only be set after it.
  deal_.SetGameKind(-1);
  scoreSheetHandle_ = nullptr;
  spareByte_ = 0;
}

// One call switches both games away from the program's own records. A null pointer then means that
// game has no rules: CaptureGame stores zeros for it and ApplyRules leaves it out.
void GameDocument::SetRuleRecords(uint8_t* doppelkopf, uint8_t* schafkopf) {
  ownRuleRecords_ = false;
  doppelkopfRules_ = doppelkopf;
  schafkopfRules_ = schafkopf;
}

uint8_t* GameDocument::doppelkopfRules() const {
  return ownRuleRecords_ ? platform::DoppelkopfRulesRecord() : doppelkopfRules_;
}

uint8_t* GameDocument::schafkopfRules() const {
  return ownRuleRecords_ ? platform::SchafkopfRulesRecord() : schafkopfRules_;
}

std::string GameDocument::Title() const { return fileOpen_ != 0 ? filePath_ : std::string("..."); }

// Opens nothing: it makes the path the document's own, so that the next SaveAs writes there
// without asking the hook.
void GameDocument::AdoptFile(const std::string& path) {
  filePath_ = path;
  CopyPath(path.c_str());
  fileOpen_ = 1;
}

void GameDocument::ForgetFile() {
  Close();
  filePath_.clear();
}

bool GameDocument::ReadFile(const std::string& path, bool withSettings) {
  if (!OpenPath(path.c_str(), platform::FileAccess::Read)) {
    // OpenPath was given the refused path, so the stream's path is set back to the document's own
    // file.
    CopyPath(filePath_.c_str());
    ReportReadFailure(ReadResult::NotOpen);
    return false;
  }
  const bool ok = ReadGameFile(*this, withSettings);
  // The base Close is called directly, because the document's Close would clear fileOpen_ and a
  // refused file would cost the document the file it already had.
  FileStream::Close();
  if (ok) AdoptFile(path);
  else CopyPath(filePath_.c_str());
  return ok;
}

bool GameDocument::WriteFileReplacing(const std::string& path) {
  const uint8_t hadFile = fileOpen_;
  if (IsOpen()) FileStream::Close();
  // The complete file is built in memory before the disk is touched. The stream is closed first,
  // so the replacement does not meet the document's own open file.
  const std::vector<uint8_t> bytes = SerializeGameFile(CaptureGame(*this));
  systemError_ = platform::ReplaceFileDurably(path, bytes);
  SetLastResult(platform::FileOperation::Write,
                systemError_ == host::FileError::None ? int16_t(platform::kFileOk) : int16_t(platform::kFileWriteFailed));
  CopyPath(path.c_str());
  fileOpen_ = hadFile;
  return systemError_ == host::FileError::None;
}

// The table phase goes in before the capture because it is part of the stored deal record; it
// stays set even when no path is given or the write fails. A path from the hook is adopted only
// after a successful write.
bool GameDocument::SaveAs(int tablePhase, int /*flag*/) {
  deal_.SetTablePhase(tablePhase);
  const std::string path = fileOpen_ != 0 ? filePath_ : PlatformSave();
  if (path.empty()) return false;
  if (!WriteFileReplacing(path)) return false;
  AdoptFile(path);
  return true;
}

bool GameDocument::Open(int /*flag*/) {
  const std::string path = PlatformOpen();
  if (path.empty()) return false;
  return OpenPath(path.c_str(), platform::FileAccess::Read);
}

// Leaves fileOpen_ as it was. A failing open inside the stream can reach the document's Close,
// which clears the flag, so the old value is put back at the end whatever the outcome.
bool GameDocument::OpenPath(const char* path, platform::FileAccess access) {
  const uint8_t hadFile = fileOpen_;
  if (IsOpen()) FileStream::Close();
  OpenExisting(path, access);
  OpenIfClosed(0, access == platform::FileAccess::Write ? platform::kOpenedForWriting : platform::kOpenedForReading);
  fileOpen_ = hadFile;
  return IsOpen();
}

void GameDocument::SetDealFromRecord(const uint8_t* compact, bool withState) {
  deal_.SetFromCompact(compact, withState);
}

// The block size alone tells the two layouts apart: three entries take 2 + 3 * 15 = 47 bytes
// before and 2 + 3 * 16 = 50 after. A null list, or one too short for a count word, counts as
// done. The pairings are counted in either case, also for a list that already has the new size.
bool GameDocument::UpgradePlayerList(platform::Handle* list) {
  if (list == nullptr || *list == nullptr) return true;
  const int32_t size = platform::GetHandleSize(*list);
  if (size < 2) return true;
  const int count = std::max<int>(0, platform::LoadI16(*list, 0));
  const uint8_t* pairings = pairingListForUpgrade && !pairingListForUpgrade->empty() ? pairingListForUpgrade->data() : nullptr;
  if (size != 2 + 16 * count) {
    // Entries of 15 bytes (as far as the block holds them) become 16 bytes.
    const int old = std::min(count, (size - 2) / 15);
    // The old bytes are copied aside because the resized block is zeroed before the entries are
    // filled in again.
    std::vector<uint8_t> from(*list, *list + size);
    platform::Handle resized = platform::SetHandleSize(*list, 2 + 16 * count);
    if (resized == nullptr) {
      platform::RequestQuit();
      return false;
    }
    *list = resized;
    // Entries the old block was too short to hold thus end up as zeros.
    std::memset(*list + 2, 0, static_cast<size_t>(16 * count));
    // From the last entry to the first: bytes 0-1 stay, a cleared count
    // word goes in at 2, old byte 2 is dropped and old bytes 3-14 move to
    // 4-15.
    for (int i = old - 1; i >= 0; --i) {
      // Entry 1 moves from offset 17 to offset 18.
      const uint8_t* o = from.data() + 2 + 15 * i;
      uint8_t* n = *list + 2 + 16 * i;
      n[0] = o[0];
      n[1] = o[1];
      platform::StoreI16(n, 2, 0);
      std::memcpy(n + 4, o + 3, 12);
    }
  }
  if (pairings != nullptr) {
    const int pairingCount = std::max<int>(0, platform::LoadI16(pairings, 0));
    // The stored count is not relied on alone: the loop also stops at the last pairing that fits
    // the block.
    const size_t available = (pairingListForUpgrade->size() - 2) / CompetitionData::kPairingSize;
    for (int p = 0; p < pairingCount && static_cast<size_t>(p) < available; ++p) {
      const uint8_t* rec = pairings + 2 + CompetitionData::kPairingSize * p;
      if ((rec[10] & 1) == 0) continue;
      for (int k = 0; k < 3; ++k) {
        const int player = platform::LoadI16(rec, static_cast<size_t>(2 + 2 * k));
        for (int e = 0; e < count; ++e) {
          uint8_t* entry = *list + 2 + 16 * e;
          // Only the low byte of the player word is compared. Each of the three seats adds one to
          // each entry with that byte, so a player's word ends up as the number of flagged
          // pairings he sits in, on top of what it held.
          if (entry[1] == static_cast<uint8_t>(player)) {
            platform::StoreI16(entry, 2, static_cast<int16_t>(platform::LoadI16(entry, 2) + 1));
          }
        }
      }
    }
  }
  return true;
}

void GameDocument::CopyRecordFrom(const GameDocument& other) {
  // Copies the handle, not the sheet: both documents then refer to the same block.
  scoreSheetHandle_ = other.scoreSheetHandle_;
  deal_ = other.deal_;
}

// The bytes are read into a local buffer first, so on a refused size or a short read *value stays
// untouched.
bool GameDocument::ReadSwappedValue(void* value, int size) {
  if (size != 2 && size != 4) return false;
  uint8_t b[4] = {};
  int32_t done = 0;
  Read(b, size, &done);
  if (done != size) return false;
  std::reverse(b, b + size);
  std::memcpy(value, b, static_cast<size_t>(size));
  return true;
}

// With total 4 and size 2, two bytes are kept and two dropped. A total no larger than size drops
// nothing.
bool GameDocument::ReadSwappedValueSkip(void* value, int total, int size) {
  if (!ReadSwappedValue(value, size)) return false;
  for (int left = total - size; left > 0; --left) {
    uint8_t drop = 0;
    int32_t done = 0;
    Read(&drop, 1, &done);
    if (done != 1) return false;
  }
  return true;
}

bool GameDocument::ReadSwappedHandle(platform::Handle* handle) {
  int32_t length = 0;
  if (!ReadSwappedValue(&length, 4)) {
    platform::Beep(1);
    return false;
  }
  if (length < 0) return false;
  if (length == 0) {
    platform::DisposeHandle(*handle);
    *handle = nullptr;
    return true;
  }
  // The existing block is resized where possible; otherwise it is given up for a new one. On a
  // short read *handle already holds the new block with incomplete contents, so a caller must look
  // at the result before using it.
  platform::Handle block = *handle != nullptr ? platform::SetHandleSize(*handle, length) : nullptr;
  if (block == nullptr) {
    platform::DisposeHandle(*handle);
    *handle = nullptr;
    block = platform::NewHandle(length);
    if (block == nullptr) return false;
  }
  *handle = block;
  int32_t done = 0;
  Read(block, length, &done);
  return done == length;
}

// ---------------------------------------------------------------- recorded games

bool RecordedSkatGame::AttachDocument(Settings* settings, GameDocument* document, int flag) {
  // Linked before Start, so that an override reached from Start already records into this
  // document. The score sheet is handed over after it.
  document_ = document;
  const bool started = Start(settings, true);
  attachFlag_ = flag;
  if (document_ != nullptr) document_->SetScoreSheet(scoreSheet());
  return started;
}

// The base deals first, so deck() is the new deck when it is recorded. The document's game kind
// must already be set, as it decides how many cards are copied.
bool RecordedSkatGame::NewDeal(bool repeat) {
  const bool result = SkatGame::NewDeal(repeat);
  if (document_ != nullptr) {
    document_->SetDeal(deck().data());
    document_->SetDealState(0);
  }
  return result;
}

void RecordedSkatGame::SetDeclarer(int seat, int handCode) {
  SkatGame::SetDeclarer(seat, handCode);
  if (document_ != nullptr) {
    document_->SetDeclarer(seat);
    document_->SetBids(bidLimit(0), bidLimit(1), bidLimit(2));
  }
}

bool RecordedSkatGame::AnnounceGame(int card1, int card2, int mask) {
  const bool result = SkatGame::AnnounceGame(card1, card2, mask);
  if (document_ != nullptr) {
    document_->SetGameMask(mask);
    // The record holds the skat in situation order, so both card codes are converted on the way
    // in.
    document_->SetSkat(CardToSituationOrder(static_cast<uint8_t>(card1)),
                       CardToSituationOrder(static_cast<uint8_t>(card2)));
  }
  return result;
}

void RecordedSkatGame::BeginPlay() {
  SkatGame::BeginPlay();
  if (document_ != nullptr) document_->SetDealState(1);
}

void RecordedSkatGame::EndTrick() {
  if (!hasSituation()) {
    SkatGame::EndTrick();
    return;
  }
  // The number and the cards are copied out before the base class finishes the trick and the
  // situation moves on. The winner is read afterwards: whoever takes a trick leads the next one,
  // so the new leader is the seat to record.
  const int number = situation().trickNumber;
  uint8_t cards[3];
  for (int s = 0; s < 3; ++s) cards[s] = situation().trickCard[static_cast<size_t>(s)];
  SkatGame::EndTrick();
  if (document_ != nullptr) document_->AddTrick(number, cards, situation().leader);
}

void RecordedSkatGame::GetTitle(std::string& out) {
  out = document_ != nullptr ? document_->Title() : std::string("...");
}

void RecordedDoppelkopfGame::AttachDocument(Settings* settings, GameDocument* document) {
  document_ = document;
  Init(settings);
}

void RecordedDoppelkopfGame::GetTitle(std::string& out) {
  out = document_ != nullptr ? document_->Title() : std::string("...");
}

void RecordedSchafkopfGame::AttachDocument(Settings* settings, GameDocument* document) {
  document_ = document;
  Init(settings);
}

void RecordedSchafkopfGame::GetTitle(std::string& out) {
  out = document_ != nullptr ? document_->Title() : std::string("...");
}

}  // namespace game
