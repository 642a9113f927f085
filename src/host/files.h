// Files. Paths are Windows-1252 texts; '\' is taken as '/', and a path
// that does not exist as written is also looked up without regard to the
// case of its names, as on the program's original file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

enum class FileError {
  None,
  NotFound,      // the file or a folder of its path does not exist
  AccessDenied,  // no permission, or a folder where a file is expected
  Exists,        // the target exists (creating a folder, renaming without replace)
  Other,
};

enum class FileMode {
  Read,           // existing file, reading
  Write,          // created or truncated, writing
  WriteExisting,  // existing file, writing, contents kept
  ReadWrite,      // existing file, reading and writing
  ReadWriteCreate,  // created when missing, contents kept, reading and writing
};

enum class SeekFrom { Start, Current, End };

class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  FileError Open(std::string_view path, FileMode mode);
  bool IsOpen() const { return fd_ >= 0; }
  // `done` receives the bytes moved (fewer at the end of the file).
  FileError Read(void* buffer, size_t count, size_t* done);
  FileError Write(const void* buffer, size_t count, size_t* done);
  // Answers the new position, -1 on failure.
  int64_t Seek(int64_t offset, SeekFrom from = SeekFrom::Start);
  int64_t Position() const;
  int64_t Size() const;
  FileError SetLength(int64_t length);  // the position moves to the new end
  // Forces the written bytes onto the disk, so that a file that replaces
  // another survives a crash right after the replacement.
  FileError Flush();
  FileError Close();
  const std::string& path() const { return path_; }  // native path

 private:
  int fd_ = -1;
  std::string path_;
};

// Native form: Windows-1252 to UTF-8, '\' to '/'; an existing path found
// without regard to case is answered as it exists.
std::string NativePath(std::string_view path);
// Back from a native (UTF-8) path to the program's form.
std::string ProgramPath(std::string_view nativePath);

bool FileExists(std::string_view path);    // a regular file
bool FolderExists(std::string_view path);
FileError DeleteFile(std::string_view path);
// Renames; with replace an existing target is replaced, else Exists.
FileError RenameFile(std::string_view from, std::string_view to, bool replace);
FileError CopyFile(std::string_view from, std::string_view to, bool overwrite);
FileError CreateFolder(std::string_view path);  // Exists when it is there already
FileError ReadWholeFile(std::string_view path, std::string* out);

// Replaces a file's contents so that a crash or a power loss at any moment
// leaves either the old file or the whole new one: the bytes go into
// "<path>.tmp", are forced onto the disk, the temporary file is renamed over
// the file, and the folder is forced onto the disk too, so that the rename
// itself survives. On failure the old file stays as it was and the
// temporary file is removed (a "<path>.tmp" that is not ours, such as a
// folder of that name, is left alone).
FileError ReplaceFileDurably(std::string_view path, std::string_view bytes);
// The same for a native (UTF-8) path.
FileError ReplaceNativeFileDurably(const std::string& nativePath, std::string_view bytes);
// Forces a folder's entries onto the disk.
FileError SyncFolder(const std::string& nativeFolder);
// Called with the native folder after every successful folder sync; for
// tests that check the order of the steps. Null: nothing is called.
using FolderSyncObserver = void (*)(const std::string& nativeFolder);
void SetFolderSyncObserver(FolderSyncObserver observer);
FileError WriteWholeFile(std::string_view path, std::string_view bytes);

}  // namespace host
