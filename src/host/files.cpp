// Files over POSIX calls, with Windows-style paths taken as the program
// writes them.
#include "host/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <vector>

#include "host/text.h"

namespace host {

namespace {

// Gives the program file access over POSIX descriptors, taking Windows-1252 paths with backslashes
// and any letter case. Paths go through NativePath, which finds the name as it is really spelled
// on disk, before they reach a system call. File owns one descriptor, with -1 for closed, and the
// whole-file and copy helpers are built on it. The durable replacement uses raw calls in a fixed
// order: write a temporary file, sync it, rename it, sync the folder. Failures come back as
// FileError values mapped from errno.
FileError FromErrno(int e) {
  switch (e) {
    case 0: return FileError::None;
    case ENOENT:
    case ENOTDIR: return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return FileError::AccessDenied;
    case EEXIST:
    case ENOTEMPTY: return FileError::Exists;
    default: return FileError::Other;
  }
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool Exists(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

// Finds `name` in `folder` without regard to case; empty when absent.
std::string FindNoCase(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  QString wanted = QString::fromUtf8(name.c_str());
  std::string found;
  while (dirent* e = ::readdir(dir)) {
    // The first match in folder order wins; if several names differ only in case, which one that
    // is depends on the file system.
    if (QString::fromUtf8(e->d_name).compare(wanted, Qt::CaseInsensitive) == 0) {
      // Copied out at once, because the entry belongs to the directory stream and is gone after
      // closedir.
      found = e->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

std::string NativePath(std::string_view path) {
  std::string p = Cp1252ToUtf8(path);
  for (char& c : p) {
    // Safe to do byte by byte after the conversion, since the bytes of multi-byte UTF-8 characters
    // are all 0x80 or above.
    if (c == '\\') c = '/';
  }
  // An exact match is taken first, so the slower search by folder runs only for names that are not
  // found as written.
  if (p.empty() || Exists(p)) return p;
  // Look the names up one by one without regard to case.
  bool absolute = p[0] == '/';
  std::vector<std::string> parts;
  size_t start = absolute ? 1 : 0;
  // Running up to and including the end keeps empty parts, so doubled and trailing slashes
  // survive: "/a//b/" splits into "a", "", "b", "" and is joined back the same.
  while (start <= p.size()) {
    size_t slash = p.find('/', start);
    if (slash == std::string::npos) slash = p.size();
    parts.push_back(p.substr(start, slash - start));
    start = slash + 1;
  }
  std::string current = absolute ? "/" : "";
  // Set at the first name with no match; from there on the rest is kept as written. With a folder
  // "data" on disk, "Data\New.txt" becomes "data/New.txt", which lets a new file be created in the
  // existing folder.
  bool lost = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string next = part;
    if (!lost && !part.empty() && part != "." && part != "..") {
      std::string candidate = current + part;
      if (!Exists(candidate)) {
        std::string match = FindNoCase(current.empty() ? "." : current, part);
        if (!match.empty()) {
          next = match;
        } else {
          lost = true;
        }
      }
    }
    current += next;
    if (i + 1 < parts.size()) current += "/";
  }
  return current;
}

std::string ProgramPath(std::string_view nativePath) { return Utf8ToCp1252(nativePath); }

File::~File() { Close(); }

// The source is set to -1 so that its destructor does not close the descriptor that has moved
// here.
File::File(File&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // Closes the descriptor held so far, which would otherwise leak; the self-check above keeps an
    // object from closing its own file.
    Close();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

FileError File::Open(std::string_view path, FileMode mode) {
  Close();
  path_ = NativePath(path);
  // Keeps the descriptor from being passed on to programs started by this one.
  int flags = O_CLOEXEC;
  switch (mode) {
    case FileMode::Read: flags |= O_RDONLY; break;
    case FileMode::Write: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    // Neither creates nor shortens the file: old bytes past the written part remain.
    case FileMode::WriteExisting: flags |= O_WRONLY; break;
    case FileMode::ReadWrite: flags |= O_RDWR; break;
    case FileMode::ReadWriteCreate: flags |= O_RDWR | O_CREAT; break;
  }
  fd_ = ::open(path_.c_str(), flags, 0644);
  if (fd_ < 0) return FromErrno(errno);
  struct stat st;
  // POSIX lets a folder be opened for reading, so it is refused here with the same error that
  // opening it for writing gives.
  if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return FileError::AccessDenied;
  }
  return FileError::None;
}

// Repeats until the count is reached or the file ends, as a single read may return less. Reaching
// the end is not an error: asking for 100 bytes with 40 left gives None and *done = 40. After a
// failure, *done tells how many bytes did arrive.
FileError File::Read(void* buffer, size_t count, size_t* done) {
  if (done) *done = 0;
  if (fd_ < 0) return FileError::Other;
  size_t total = 0;
  while (total < count) {
    ssize_t n = ::read(fd_, static_cast<char*>(buffer) + total, count - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (done) *done = total;
      return FromErrno(errno);
    }
    if (n == 0) break;
    total += size_t(n);
  }
  if (done) *done = total;
  return FileError::None;
}

FileError File::Write(const void* buffer, size_t count, size_t* done) {
  if (done) *done = 0;
  if (fd_ < 0) return FileError::Other;
  size_t total = 0;
  while (total < count) {
    ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + total, count - total);
    if (n < 0) {
      // A signal interrupted the call before it wrote anything, so it is simply repeated.
      if (errno == EINTR) continue;
      if (done) *done = total;
      return FromErrno(errno) == FileError::None ? FileError::Other : FromErrno(errno);
    }
    total += size_t(n);
  }
  if (done) *done = total;
  return FileError::None;
}

int64_t File::Seek(int64_t offset, SeekFrom from) {
  if (fd_ < 0) return -1;
  int whence = from == SeekFrom::Start ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
  off_t r = ::lseek(fd_, off_t(offset), whence);
  return r < 0 ? -1 : int64_t(r);
}

// Seeking by 0 from the current place reports the position without moving it.
int64_t File::Position() const {
  if (fd_ < 0) return -1;
  off_t r = ::lseek(fd_, 0, SEEK_CUR);
  return r < 0 ? -1 : int64_t(r);
}

int64_t File::Size() const {
  if (fd_ < 0) return -1;
  struct stat st;
  return ::fstat(fd_, &st) == 0 ? int64_t(st.st_size) : -1;
}

// Cuts the file or extends it with zero bytes, and leaves the position at the new end. The file
// must be open for writing.
FileError File::SetLength(int64_t length) {
  if (fd_ < 0 || length < 0) return FileError::Other;
  if (::ftruncate(fd_, off_t(length)) != 0) return FromErrno(errno) == FileError::None ? FileError::Other : FromErrno(errno);
  ::lseek(fd_, off_t(length), SEEK_SET);
  return FileError::None;
}

FileError File::Flush() {
  if (fd_ < 0) return FileError::Other;
  return ::fsync(fd_) == 0 ? FileError::None : FileError::Other;
}

FileError File::Close() {
  if (fd_ < 0) return FileError::None;
  int r = ::close(fd_);
  // Cleared even when close fails: the number may already belong to another file, so closing it a
  // second time could hit that one. Closing a closed file gives None.
  fd_ = -1;
  return r == 0 ? FileError::None : FileError::Other;
}

bool FileExists(std::string_view path) {
  struct stat st;
  std::string p = NativePath(path);
  // stat follows links, so a link to a regular file counts as a file, while folders and devices do
  // not.
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(std::string_view path) {
  struct stat st;
  std::string p = NativePath(path);
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileError DeleteFile(std::string_view path) {
  std::string p = NativePath(path);
  struct stat st;
  // lstat looks at the link itself, so a link to a folder is removed like a file, while a real
  // folder is refused.
  if (::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return FileError::AccessDenied;
  return ::unlink(p.c_str()) == 0 ? FileError::None : FromErrno(errno);
}

FileError RenameFile(std::string_view from, std::string_view to, bool replace) {
  std::string a = NativePath(from);
  std::string b = NativePath(to);
  if (!Exists(a)) return FileError::NotFound;
  // rename replaces an existing target without asking, so the check has to come first.
  if (!replace && Exists(b)) return FileError::Exists;
  return ::rename(a.c_str(), b.c_str()) == 0 ? FileError::None : FromErrno(errno);
}

FileError CopyFile(std::string_view from, std::string_view to, bool overwrite) {
  File in;
  // The source is opened before the target, so a missing source does not empty an existing target.
  if (FileError e = in.Open(from, FileMode::Read); e != FileError::None) return e;
  std::string target = NativePath(to);
  if (!overwrite && Exists(target)) return FileError::Exists;
  File out;
  if (FileError e = out.Open(to, FileMode::Write); e != FileError::None) return e;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    size_t n = 0;
    if (FileError e = in.Read(buffer.data(), buffer.size(), &n); e != FileError::None) return e;
    if (n == 0) break;
    size_t written = 0;
    if (FileError e = out.Write(buffer.data(), n, &written); e != FileError::None) return e;
  }
  // Closed explicitly because the destructor would drop an error that shows up only on closing.
  return out.Close();
}

FileError CreateFolder(std::string_view path) {
  std::string p = NativePath(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  // Creates just the last level; a missing parent gives NotFound, and a name already taken gives
  // Exists.
  if (::mkdir(p.c_str(), 0755) == 0) return FileError::None;
  return FromErrno(errno);
}

FileError ReadWholeFile(std::string_view path, std::string* out) {
  File f;
  if (FileError e = f.Open(path, FileMode::Read); e != FileError::None) return e;
  int64_t size = f.Size();
  out->assign(size_t(std::max<int64_t>(0, size)), '\0');
  size_t n = 0;
  FileError e = f.Read(out->data(), out->size(), &n);
  // Trims to what was really read, in case the file shrank after its size was taken. On a read
  // error the part that arrived stays in the string; if opening fails, the string is untouched.
  out->resize(n);
  return e;
}

FileError WriteWholeFile(std::string_view path, std::string_view bytes) {
  File f;
  if (FileError e = f.Open(path, FileMode::Write); e != FileError::None) return e;
  size_t n = 0;
  if (FileError e = f.Write(bytes.data(), bytes.size(), &n); e != FileError::None) return e;
  return f.Close();
}

namespace {
// Called after each successful folder sync with the folder's path; null means nobody is told.
FolderSyncObserver folderSyncObserver = nullptr;
}  // namespace

void SetFolderSyncObserver(FolderSyncObserver observer) { folderSyncObserver = observer; }

// Makes new or renamed entries in a folder lasting, which syncing the file alone does not promise.
// The path is used as given, without the NativePath lookup.
FileError SyncFolder(const std::string& nativeFolder) {
  const std::string folder = nativeFolder.empty() ? std::string(".") : nativeFolder;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno);
  // File systems that cannot sync a folder say so with EINVAL; their
  // entries are as safe as they get.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  // Kept before close, which may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (!synced) return FromErrno(error) == FileError::None ? FileError::Other : FromErrno(error);
  if (folderSyncObserver != nullptr) folderSyncObserver(folder);
  return FileError::None;
}

FileError ReplaceNativeFileDurably(const std::string& nativePath, std::string_view bytes) {
  // Lies beside the target, since rename works only within one file system.
  const std::string temporary = nativePath + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FromErrno(errno) == FileError::None ? FileError::Other : FromErrno(errno);
  FileError result = FileError::None;
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      result = n < 0 && FromErrno(errno) != FileError::None ? FromErrno(errno) : FileError::Other;
      break;
    }
    sent += size_t(n);
  }
  // The contents must be on disk before the rename; otherwise a crash could leave the new name on
  // an incomplete file. Up to the rename the old file is untouched, so a failure costs just the
  // temporary.
  if (result == FileError::None && ::fsync(fd) != 0) result = FileError::Other;
  if (::close(fd) != 0 && result == FileError::None) result = FileError::Other;
  if (result == FileError::None && ::rename(temporary.c_str(), nativePath.c_str()) != 0) {
    result = FromErrno(errno) == FileError::None ? FileError::Other : FromErrno(errno);
  }
  if (result != FileError::None) {
    ::unlink(temporary.c_str());
    return result;
  }
  const size_t slash = nativePath.rfind('/');
  // The folder part of "dir/a" is "dir", of "/a" it is "/", and a bare name uses ".". If this sync
  // fails an error is returned, though the new contents are already in place.
  return SyncFolder(slash == std::string::npos ? std::string(".") : nativePath.substr(0, slash == 0 ? 1 : slash));
}

FileError ReplaceFileDurably(std::string_view path, std::string_view bytes) {
  return ReplaceNativeFileDurably(NativePath(path), bytes);
}

}  // namespace host
