// The program's file abstraction: a file with its path, the last operation
// and the result code of that operation. The game document, the sound
// player and the picture sets derive from it; SwappingFileStream adds the
// byte-order conversion for files written on a big-endian machine.
#pragma once

#include <cstdint>

#include "host/files.h"
#include "platform/core/memory.h"

namespace platform {

// Last operation codes.
enum class FileOperation : uint8_t {
  Open = 0,
  OpenIfClosed = 1,
  Close = 2,
  Create = 3,
  Delete = 4,
  Read = 7,
  Write = 8,
  SetLength = 9,
};

// Result codes.
enum : int16_t {
  kFileOk = 0,
  kFileOpenFailed = -2,
  kFileCloseFailed = -3,
  kFileKindRefused = -4,
  kFileReadFailed = -5,
  kFileWriteFailed = -6,
  kFileSetLengthFailed = -7,
  kFileDeleteFailed = -8,
  kFileShortRead = -1100,
  kFileShortWrite = -1101,
};

// Access of an open: reading, writing (create or truncate unless the file
// must exist) or both.
enum class FileAccess : uint8_t { Read = 1, Write = 2, ReadWrite = 3 };

// Open modes: 0 not open, 1 opened for reading, 2 opened for writing.
enum : uint8_t { kNotOpen = 0, kOpenedForReading = 1, kOpenedForWriting = 2 };

class FileStream {
 public:
  static constexpr int kPathSize = 256;

  FileStream();
  virtual ~FileStream();  // does not close the file (Destroy neither)
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // Operations in slot order.
  virtual void Initialize();
  virtual void Destroy();
  virtual void Ignore();
  virtual int16_t Spare3();
  virtual int16_t OpenFile(const char* path, FileAccess access);
  virtual int16_t OpenExisting(const char* path, FileAccess access);
  virtual int16_t OpenForReading(const char* path, uint8_t mode, int32_t folder);
  virtual int16_t Open(const char* path, uint8_t mode, FileAccess access, int16_t share = 1);
  virtual int16_t Create(uint32_t creator, uint32_t fileType);
  virtual void Spare9(int32_t, int32_t, int32_t, int32_t);
  virtual int16_t Delete();
  virtual void SetLastResult(FileOperation operation, int16_t result);
  virtual void SetFileType(uint32_t type);
  virtual void SetFileCreator(uint32_t creator);
  virtual void Spare14();
  virtual int16_t OpenIfClosed(int16_t kind, uint8_t mode);
  virtual int16_t Close();
  virtual void Spare17();
  virtual void UseResources();
  virtual void EndUseResources();
  virtual void Spare20();
  virtual void Spare21();
  virtual void Spare22();
  virtual void Spare23();
  virtual void Spare24();
  virtual int16_t Read(void* buffer, int32_t count, int32_t* done);
  virtual int16_t ReadExactly(void* buffer, int32_t count);
  virtual int16_t ReadAt(int32_t offset, void* buffer, int32_t count, int32_t* done);
  virtual int16_t ReadExactlyAt(int32_t offset, void* buffer, int32_t count);
  virtual int16_t Write(const void* buffer, int32_t count, int32_t* done);
  virtual int16_t WriteExactly(const void* buffer, int32_t count);
  virtual int16_t WriteAt(int32_t offset, const void* buffer, int32_t count, int32_t* done);
  virtual int16_t WriteExactlyAt(int32_t offset, const void* buffer, int32_t count);
  virtual int16_t SetLength(int32_t length);
  virtual int16_t Spare34();
  // Moves the file position (method 0 from the start, 1 from the current
  // position, 2 from the end) and answers it; -1 on failure. Records no
  // result.
  virtual int32_t Seek(int16_t method, int32_t distance);
  virtual int16_t Spare36();

  // A handle as a 4-byte little-endian length and its bytes (a null handle
  // as the length 0 alone); true when every byte went out.
  bool WriteHandle(const void* handle);
  // Reads a handle written by WriteHandle into *handle, reusing or replacing
  // the block there; true when all bytes came.
  bool ReadHandle(Handle* handle);

  const char* Path() const { return path_; }
  FileOperation LastOperation() const { return lastOperation_; }
  int16_t LastResult() const { return lastResult_; }
  uint8_t OpenMode() const { return openMode_; }
  uint8_t Busy() const { return busy_; }
  bool Opened() const { return opened_; }
  bool IsOpen() const { return file_.IsOpen(); }
  // The system error of the last failed open, create or delete.
  host::FileError LastSystemError() const { return systemError_; }

 protected:
  void CopyPath(const char* path);

  char path_[kPathSize] = {};
  host::File file_;
  FileOperation lastOperation_ = FileOperation::Open;
  int16_t lastResult_ = 0;
  uint8_t openMode_ = kNotOpen;
  uint8_t busy_ = 0;
  bool opened_ = false;
  host::FileError systemError_ = host::FileError::None;
};

class SwappingFileStream : public FileStream {
 public:
  virtual uint32_t Swap32(uint32_t value) const;
  virtual uint16_t Swap16(uint16_t value) const;

  bool bigEndianFile = false;
};

}  // namespace platform
