/*
 * Wraps one host file in a stream that remembers its path, its mode and the result of the last
 * recorded operation. Open stores the path, and Create, Delete and OpenIfClosed work from that
 * stored copy. Transfers go through Read and Write, which call the host and record a code; the
 * "Exactly" forms add a check for short transfers and the "At" forms a seek from the start.
 * ReadHandle and WriteHandle build length-prefixed blocks on these calls. The swaps of
 * SwappingFileStream are not applied by any transfer here.
 */
#include "platform/core/file_stream.h"

#include <cstring>

#include "platform/core/alerts.h"
#include "platform/core/byte_record.h"
#include "platform/core/system_services.h"

namespace platform {
namespace {

// Unknown method numbers count from the start, just as 0 does.
host::SeekFrom SeekMethod(int16_t method) {
  switch (method) {
    case 1: return host::SeekFrom::Current;
    case 2: return host::SeekFrom::End;
    default: return host::SeekFrom::Start;
  }
}

void ReportNotOpen() { InternalFault("File not open"); }

}  // namespace

FileStream::FileStream() = default;
FileStream::~FileStream() = default;

void FileStream::Initialize() {}
void FileStream::Destroy() {}
void FileStream::Ignore() {}
int16_t FileStream::Spare3() { return 0; }

int16_t FileStream::OpenFile(const char* path, FileAccess access) { return Open(path, 0, access); }

// Mode 2 matters only together with write access, where Open then insists on an existing file
// instead of creating or truncating one.
int16_t FileStream::OpenExisting(const char* path, FileAccess access) { return Open(path, 2, access); }

int16_t FileStream::OpenForReading(const char* path, uint8_t mode, int32_t) {
  return Open(path, mode, FileAccess::Read);
}

// Keeps at most 255 characters, so a 300-character path loses its last 45. A null path becomes the
// empty path.
void FileStream::CopyPath(const char* path) {
  const size_t length = path == nullptr ? 0 : strnlen(path, kPathSize - 1);
  if (length > 0) std::memcpy(path_, path, length);
  path_[length] = '\0';
}

int16_t FileStream::Open(const char* path, uint8_t mode, FileAccess access, int16_t) {
  CopyPath(path);
  SetLastResult(FileOperation::Open, kFileOk);
  // Cleared before the attempt, so that a failed open leaves the stream marked as not open. busy_
  // likewise stays at 3 unless the open succeeds.
  openMode_ = kNotOpen;
  busy_ = 3;
  if (file_.IsOpen()) file_.Close();  // a stream holds one file at a time

  host::FileMode hostMode = host::FileMode::Read;
  switch (access) {
    case FileAccess::Read: hostMode = host::FileMode::Read; break;
    case FileAccess::Write:
      hostMode = mode == 2 ? host::FileMode::WriteExisting : host::FileMode::Write;
      break;
    case FileAccess::ReadWrite: hostMode = host::FileMode::ReadWrite; break;
  }
  systemError_ = file_.Open(path_, hostMode);
  // Close does not touch systemError_, so the reason for the failed open can still be read from
  // LastSystemError although the result code is that of the close.
  if (systemError_ != host::FileError::None || !file_.IsOpen()) {
    opened_ = false;
    return Close();  // records (Close, -3)
  }
  opened_ = true;
  // ReadWrite access is recorded as opened for reading. Create relies on this to reopen such a
  // stream with both accesses.
  openMode_ = access == FileAccess::Write ? kOpenedForWriting : kOpenedForReading;
  busy_ = 0;
  return lastResult_;
}

// Empties or creates the file at the stored path and leaves it open; both parameters are ignored.
// The mode left by the last open decides whether the new file is write-only or can also be read.
int16_t FileStream::Create(uint32_t, uint32_t) {
  if (file_.IsOpen()) file_.Close();
  if (openMode_ == kOpenedForWriting) {
    systemError_ = file_.Open(path_, host::FileMode::Write);
  } else {
    systemError_ = file_.Open(path_, host::FileMode::ReadWriteCreate);
    // This open is not relied on to discard old contents, so the file is emptied explicitly.
    if (systemError_ == host::FileError::None) systemError_ = file_.SetLength(0);
  }
  const bool ok = systemError_ == host::FileError::None && file_.IsOpen();
  // Reached when the open worked but the emptying failed; the file must not stay open after a
  // reported failure.
  if (!ok && file_.IsOpen()) file_.Close();
  SetLastResult(FileOperation::Create, ok ? kFileOk : kFileOpenFailed);
  return lastResult_;
}

void FileStream::Spare9(int32_t, int32_t, int32_t, int32_t) { Beep(1); }

// Works from the stored path alone and leaves file_ and openMode_ as they are.
int16_t FileStream::Delete() {
  systemError_ = host::DeleteFile(path_);
  SetLastResult(FileOperation::Delete,
                systemError_ == host::FileError::None ? kFileOk : kFileDeleteFailed);
  return lastResult_;
}

void FileStream::SetLastResult(FileOperation operation, int16_t result) {
  lastOperation_ = operation;
  lastResult_ = result;
}

void FileStream::SetFileType(uint32_t) {}
void FileStream::SetFileCreator(uint32_t) {}
void FileStream::Spare14() {}

int16_t FileStream::OpenIfClosed(int16_t kind, uint8_t mode) {
  if (openMode_ != kNotOpen) return lastResult_;
  openMode_ = mode;
  // A path containing ".dll" in lower case is not opened: openMode_ and busy_ change, but the last
  // result stays as it was.
  if (std::strstr(path_, ".dll") == nullptr) {
    if (kind == 2) {
      SetLastResult(FileOperation::OpenIfClosed, kFileKindRefused);
      return lastResult_;
    }
    if (file_.IsOpen()) file_.Close();
    if (mode == kOpenedForWriting) {
      systemError_ = file_.Open(path_, host::FileMode::ReadWriteCreate);
    } else {
      systemError_ = file_.Open(path_, host::FileMode::Read);
      // Only a missing file leads to the second attempt, in the mode that may create it. Other
      // errors, such as refused access, are kept and reported.
      if (systemError_ == host::FileError::NotFound) {
        systemError_ = file_.Open(path_, host::FileMode::ReadWriteCreate);
      }
    }
    const bool ok = systemError_ == host::FileError::None && file_.IsOpen();
    SetLastResult(FileOperation::OpenIfClosed, ok ? kFileOk : kFileOpenFailed);
  }
  busy_ = 0;
  return lastResult_;
}

// Closing a stream that has no open file counts as a failure, which Open uses to report its own.
int16_t FileStream::Close() {
  const bool ok = file_.IsOpen() && file_.Close() == host::FileError::None;
  SetLastResult(FileOperation::Close, ok ? kFileOk : kFileCloseFailed);
  return lastResult_;
}

void FileStream::Spare17() {}
void FileStream::UseResources() {}
void FileStream::EndUseResources() {}
void FileStream::Spare20() {}
void FileStream::Spare21() {}
void FileStream::Spare22() {}
void FileStream::Spare23() {}
void FileStream::Spare24() {}

// A transfer that ends early without a host error still records kFileOk, so callers must compare
// `done` with `count` or use ReadExactly. A negative count, or a null buffer with a count above 0,
// fails without reaching the host and sets `done` to 0.
int16_t FileStream::Read(void* buffer, int32_t count, int32_t* done) {
  if (openMode_ == kNotOpen) ReportNotOpen();
  size_t moved = 0;
  bool ok = false;
  if (count >= 0 && (buffer != nullptr || count == 0) && file_.IsOpen()) {
    ok = file_.Read(buffer, static_cast<size_t>(count), &moved) == host::FileError::None;
  }
  if (done != nullptr) *done = static_cast<int32_t>(moved);
  SetLastResult(FileOperation::Read, ok ? kFileOk : kFileReadFailed);
  return lastResult_;
}

int16_t FileStream::ReadExactly(void* buffer, int32_t count) {
  int32_t done = 0;
  Read(buffer, count, &done);
  // Only a successful read is turned into a short one: 2 of 4 bytes give -1100, while a host error
  // keeps -5. The field is set directly, so an override of SetLastResult does not see this code.
  if (lastResult_ == kFileOk && done < count) lastResult_ = kFileShortRead;
  return lastResult_;
}

int16_t FileStream::ReadAt(int32_t offset, void* buffer, int32_t count, int32_t* done) {
  Seek(0, offset);
  return Read(buffer, count, done);
}

int16_t FileStream::ReadExactlyAt(int32_t offset, void* buffer, int32_t count) {
  Seek(0, offset);
  return ReadExactly(buffer, count);
}

int16_t FileStream::Write(const void* buffer, int32_t count, int32_t* done) {
  if (openMode_ == kNotOpen) ReportNotOpen();
  size_t moved = 0;
  bool ok = false;
  if (count >= 0 && (buffer != nullptr || count == 0) && file_.IsOpen()) {
    ok = file_.Write(buffer, static_cast<size_t>(count), &moved) == host::FileError::None;
  }
  if (done != nullptr) *done = static_cast<int32_t>(moved);
  SetLastResult(FileOperation::Write, ok ? kFileOk : kFileWriteFailed);
  return lastResult_;
}

int16_t FileStream::WriteExactly(const void* buffer, int32_t count) {
  int32_t done = 0;
  Write(buffer, count, &done);
  if (lastResult_ == kFileOk && done < count) lastResult_ = kFileShortWrite;
  return lastResult_;
}

int16_t FileStream::WriteAt(int32_t offset, const void* buffer, int32_t count, int32_t* done) {
  Seek(0, offset);
  return Write(buffer, count, done);
}

int16_t FileStream::WriteExactlyAt(int32_t offset, const void* buffer, int32_t count) {
  Seek(0, offset);
  return WriteExactly(buffer, count);
}

// Moves the position to the new length before changing the size, so that shrinking does not leave
// it beyond the end: at position 500, a length of 100 first seeks to 100. A failed seek leaves the
// size alone.
int16_t FileStream::SetLength(int32_t length) {
  bool ok = false;
  if (length >= 0 && file_.IsOpen() && Seek(0, length) >= 0) {
    ok = file_.SetLength(length) == host::FileError::None;
  }
  SetLastResult(FileOperation::SetLength, ok ? kFileOk : kFileSetLengthFailed);
  return lastResult_;
}

int16_t FileStream::Spare34() { return -1; }

int32_t FileStream::Seek(int16_t method, int32_t distance) {
  if (!file_.IsOpen()) return -1;
  return static_cast<int32_t>(file_.Seek(distance, SeekMethod(method)));
}

int16_t FileStream::Spare36() { return 0; }

// A block of 3 bytes takes 7 in the file: 03 00 00 00, then the data. An empty block is stored
// like a null handle, so ReadHandle brings both back as null.
bool FileStream::WriteHandle(const void* handle) {
  const int32_t size = handle == nullptr ? 0 : GetHandleSize(handle);
  uint8_t length[4];
  StoreI32(length, 0, size);
  if (WriteExactly(length, 4) != kFileOk) return false;
  if (size == 0) return true;
  return WriteExactly(handle, size) == kFileOk;
}

bool FileStream::ReadHandle(Handle* handle) {
  uint8_t lengthBytes[4] = {};
  int32_t done = 0;
  // The count is checked as well because Read accepts a short transfer.
  if (Read(lengthBytes, 4, &done) != kFileOk || done < 4) {
    Beep(1);
    return false;
  }
  const int32_t length = LoadI32(lengthBytes, 0);
  if (length == 0) {
    if (*handle != nullptr) DisposeHandle(*handle);
    *handle = nullptr;
    return true;
  }
  // A length beyond the rest of the file is a damaged file: refuse it
  // instead of allocating what the bytes claim.
  const int64_t left = file_.IsOpen() ? file_.Size() - file_.Position() : 0;
  // With 200 bytes left, a stored length of 1000 is refused here, before the caller's block has
  // been touched.
  if (length < 0 || length > left) {
    SetLastResult(FileOperation::Read, kFileShortRead);
    return false;
  }
  Handle block = nullptr;
  if (*handle != nullptr) {
    block = SetHandleSize(*handle, length);
    if (block == nullptr) {
      // The old contents are about to be overwritten anyway, so a block that cannot be resized is
      // given up for a new one. Clearing the caller's pointer keeps it from pointing at the
      // disposed block if the new allocation fails too.
      DisposeHandle(*handle);
      *handle = nullptr;
      block = NewHandle(length);
    }
  } else {
    block = NewHandle(length);
  }
  if (block == nullptr) return false;
  *handle = block;
  // If the data comes up short, the block still belongs to the caller through *handle, only partly
  // filled.
  return ReadExactly(block, length) == kFileOk;
}

// Reverses the four bytes: 0x12345678 becomes 0x78563412.
uint32_t SwappingFileStream::Swap32(uint32_t v) const {
  return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

uint16_t SwappingFileStream::Swap16(uint16_t v) const {
  // The shift is done in int, so 0x1234 first gives 0x123412; the cast drops the upper part and
  // leaves 0x3412.
  return static_cast<uint16_t>((v >> 8) | (v << 8));
}

}  // namespace platform
