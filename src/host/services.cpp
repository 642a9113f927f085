// Message boxes, beeps, file dialogs, the desktop, the settings store and
// the single-instance lock.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QUrl>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/desktop.h"
#include "host/instance_lock.h"
#include "host/internal.h"
#include "host/loop.h"
#include "host/message_box.h"
#include "host/settings.h"
#include "host/text.h"

namespace host {
using namespace detail;

namespace {
// Counts one more nested wait in the shared state for as long as the guard lives. The destructor
// takes it back, so the depth is right again even when the backend call is left by an exception.
struct LoopDepthGuard {
  LoopDepthGuard() { ++S().loopDepth; }
  ~LoopDepthGuard() { --S().loopDepth; }
};
// A box of the backend is open: keys typed meanwhile are its own.
struct BackendBoxGuard {
  BackendBoxGuard() { ++S().openBackendBoxes; }
  ~BackendBoxGuard() { --S().openBackendBoxes; }
};
}  // namespace

// Runs a modal box: the owner's top-level window is disabled while the backend shows the box and
// gets its earlier state back afterwards. Without a backend nobody can be asked, so the agreeing
// answer comes back at once: Ok for Ok and OkCancel, Yes for YesNo and YesNoCancel.
Answer MessageBox(WindowId owner, std::string_view text, std::string_view caption, Buttons buttons, Icon icon) {
  if (!B()) return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
  // Nobody is asked any more once the program is to end.
  if (TerminationRequested()) return TerminationAnswer(buttons);
  MessageBoxRequest r;
  // An owner that is no longer known becomes 0, "no window", so the backend is not handed a stale
  // id.
  r.owner = Find(owner) ? owner : 0;
  r.text = std::string(text);
  r.caption = std::string(caption);
  r.buttons = buttons;
  r.icon = icon;
  WindowId top = GetTopLevel(r.owner);
  // The state is remembered because boxes can nest. A window already disabled by an outer box must
  // still be disabled when the inner one closes.
  bool wasEnabled = top && IsEnabled(top);
  if (top) EnableWindow(top, false);
  Answer a;
  {
    LoopDepthGuard guard;
    BackendBoxGuard box;
    a = B()->ShowMessageBox(r);
  }
  // Messages may be handled while the box is open and the window may be gone by now, so it is
  // looked up again before it is touched.
  if (top && IsWindow(top)) EnableWindow(top, wasEnabled);
  // The end of the program may have been requested while the box was open; that outranks whatever
  // the box answered.
  if (TerminationRequested()) return TerminationAnswer(buttons);
  // Keep the answer within the buttons offered.
  switch (buttons) {
    case Buttons::Ok: a = Answer::Ok; break;
    case Buttons::OkCancel: if (a != Answer::Cancel) a = Answer::Ok; break;
    case Buttons::YesNo: if (a != Answer::No) a = Answer::Yes; break;
    // Only Ok needs mapping here, since Yes, No and Cancel are all on offer.
    case Buttons::YesNoCancel: if (a == Answer::Ok) a = Answer::Yes; break;
  }
  return a;
}

void Beep() {
  if (B()) B()->Beep();
}

// Shared body of both file dialogs, with the same disabling and guards as MessageBox. No backend,
// a cancelled dialog, an empty path and a requested program end all come back as nullopt, so
// callers have one case to test.
static std::optional<std::string> RunFileDialog(const FileDialogRequest& request, bool save) {
  if (!B() || TerminationRequested()) return std::nullopt;
  WindowId top = GetTopLevel(request.owner);
  bool wasEnabled = top && IsEnabled(top);
  if (top) EnableWindow(top, false);
  std::optional<std::string> answer;
  {
    LoopDepthGuard guard;
    BackendBoxGuard box;
    answer = B()->ShowFileDialog(request, save);
  }
  if (top && IsWindow(top)) EnableWindow(top, wasEnabled);
  if (answer && answer->empty()) answer.reset();
  if (TerminationRequested()) answer.reset();
  if (answer) {
    for (char& c : *answer) {
      if (c == '\\') c = '/';
    }
    if (save && !request.defaultExtension.empty()) {
      // Only the part after the last slash is searched for a dot, so a dot in a folder name does
      // not count. With the extension "txt", "/home/a.b/liste" becomes "/home/a.b/liste.txt",
      // while "/home/a/liste.old" stays as typed.
      size_t slash = answer->rfind('/');
      std::string name = answer->substr(slash == std::string::npos ? 0 : slash + 1);
      if (name.find('.') == std::string::npos) *answer += "." + request.defaultExtension;
    }
  }
  return answer;
}

std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) { return RunFileDialog(request, false); }
std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) { return RunFileDialog(request, true); }

// ---- folders ----

static std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

static std::string Home() {
  std::string h = Env("HOME");
  return h.empty() ? std::string("/tmp") : h;
}

// Errors are dropped on purpose of the signature: a folder that could not be made shows when a
// file in it is opened or written.
static void MakeFolders(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
}

// A relative XDG_CONFIG_HOME is ignored like an unset one, as the result would otherwise depend on
// the current directory. The folder is created on the way, so calling this has an effect on disk.
std::string UserConfigFolder() {
  std::string base = Env("XDG_CONFIG_HOME");
  if (base.empty() || base[0] != '/') base = Home() + "/.config";
  std::string folder = base + "/mirvol-skat";
  MakeFolders(folder);
  return folder;
}

// The runtime folder is taken only when it is an absolute path to an existing folder this process
// may write to. Otherwise the configuration folder serves, which UserConfigFolder creates.
std::string UserRuntimeFolder() {
  std::string run = Env("XDG_RUNTIME_DIR");
  struct stat st;
  if (!run.empty() && run[0] == '/' && ::stat(run.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
      ::access(run.c_str(), W_OK) == 0) {
    return run;
  }
  return UserConfigFolder();
}

// Tries the environment first, then the desktop line of user-dirs.dirs, then "Desktop" in the home
// folder. The folder is neither created nor tested for existence here.
std::string DesktopFolder() {
  std::string desktop = Env("XDG_DESKTOP_DIR");
  if (!desktop.empty() && desktop[0] == '/') return desktop;
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty() || config[0] != '/') config = Home() + "/.config";
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_DESKTOP_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // The file is read as plain text and no shell expands it, so a leading $HOME is replaced by
    // hand: "$HOME/Schreibtisch" with the home "/home/a" gives "/home/a/Schreibtisch". A result
    // that is not absolute is passed over and the search goes on.
    if (v.rfind("$HOME", 0) == 0) v = Home() + v.substr(5);
    if (!v.empty() && v[0] == '/') return v;
  }
  return Home() + "/Desktop";
}

std::string ProgramFolder() {
  char buffer[4096];
  // readlink writes no terminating zero, so the string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, size_t(n));
  size_t slash = path.rfind('/');
  // "/opt/skat/skat" gives "/opt/skat". A program directly in the root has its slash at 0 and
  // gives "/", not an empty string.
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// ---- the desktop ----

static bool HasScheme(std::string_view t, std::string_view scheme) {
  if (t.size() < scheme.size()) return false;
  return EqualNoCase(t.substr(0, scheme.size()), scheme);
}

// Turns the target into an encoded URL and hands it to the backend. Web and mail addresses go
// through QUrl; anything else counts as a local path and must exist, or NotFound comes back
// without a message box.
OpenResult OpenExternal(std::string_view target) {
  if (!B() || target.empty()) return OpenResult::Failed;
  // The bytes are read as unsigned so that letters from 0x80 up are not negative and taken for
  // control characters.
  for (unsigned char c : target) {
    if (c < 0x20 || c == 0x7F) return OpenResult::Failed;  // no control characters in a command target
  }
  std::string url;
  if (HasScheme(target, "http://") || HasScheme(target, "https://") || HasScheme(target, "mailto:")) {
    QUrl u(QString::fromUtf8(Cp1252ToUtf8(target)), QUrl::TolerantMode);
    if (!u.isValid()) return OpenResult::Failed;
    url = u.toString(QUrl::FullyEncoded).toStdString();
  } else {
    std::string local(target);
    if (HasScheme(local, "file://")) local = local.substr(7);
    std::string native = NativePath(local);
    if (!FileExists(local) && !FolderExists(local)) return OpenResult::NotFound;
    QString absolute = QDir::current().absoluteFilePath(QString::fromStdString(native));
    url = QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded).toStdString();
  }
  const bool page = url.rfind("file:", 0) != 0;
  OpenResult result = B()->OpenExternal(url);
  if (result == OpenResult::Failed) {
    // The desktop has nothing that shows it: the user is told why nothing opens.
    std::string text = page ? "Kein Webbrowser gefunden: Die Seite\n" : "Kein Programm gefunden, das die Datei\n";
    text += target;
    // The literal is split after \xF6 because a hex escape takes in every hex digit that follows,
    // and the two f's would become part of it.
    text += page ? "\nkann nicht angezeigt werden." : "\n\xF6" "ffnen kann.";
    MessageBox(GetActiveWindow(), text, "Mirvol`s Skat", Buttons::Ok, Icon::Warning);
  }
  return result;
}

FileError CreateDesktopShortcut(const DesktopShortcut& shortcut) {
  if (!B()) return FileError::Other;
  return B()->CreateShortcut(shortcut);
}

namespace detail {

// The text of a desktop entry for the shortcut; values are single lines.
std::string DesktopEntryText(const DesktopShortcut& s) {
  // Line breaks are dropped because each one would end the value and start a new line of the
  // entry.
  auto line = [](const std::string& v) {
    std::string out;
    for (char c : v) {
      if (c == '\n' || c == '\r') continue;
      out.push_back(c);
    }
    return out;
  };
  // The program path quoted for the Exec key: only the characters that
  // the desktop entry format requires are escaped; no shell is involved.
  std::string quoted = "\"";
  for (char c : line(s.target)) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  quoted += "\"";
  // The string level of the format escapes every backslash once more.
  std::string exec;
  // Both levels together: the target a$b is first quoted as "a\$b" and then written as "a\\$b". A
  // reader undoes them in the opposite order, so this pass must come second.
  for (char c : quoted) {
    if (c == '\\') exec.push_back('\\');
    exec.push_back(c);
  }
  std::string t = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  t += "Name=" + line(s.name) + "\n";
  if (!s.comment.empty()) t += "Comment=" + line(s.comment) + "\n";
  t += "Exec=" + exec + "\n";
  if (!s.workingFolder.empty()) t += "Path=" + line(s.workingFolder) + "\n";
  if (!s.icon.empty()) t += "Icon=" + line(s.icon) + "\n";
  t += "Terminal=false\n";
  return t;
}

FileError WriteDesktopEntry(const DesktopShortcut& s, const std::string& folder) {
  std::string name;
  // A slash would point into another folder, so it becomes '_' in the file name; the Name line
  // keeps it.
  for (char c : s.name) name.push_back(c == '/' ? '_' : c);
  if (name.empty()) return FileError::Other;
  std::string path = folder + "/" + name + ".desktop";
  std::string text = DesktopEntryText(s);
  // The mode given here applies only to a new file and is cut by the umask. The fchmod after
  // writing sets 0755 in both cases, also on a file that was there before.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileError::NotFound
                     : errno == EACCES || errno == EPERM || errno == EROFS ? FileError::AccessDenied
                                                                           : FileError::Other;
  ssize_t n = ::write(fd, text.data(), text.size());
  ::fchmod(fd, 0755);
  ::close(fd);
  return n == ssize_t(text.size()) ? FileError::None : FileError::Other;
}

}  // namespace detail

// ---- settings store ----

bool SettingsStore::NoCase::operator()(const std::string& a, const std::string& b) const {
  return NoCaseLess()(a, b);
}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) { Reload(); }

std::string SettingsStore::DefaultPath() { return UserConfigFolder() + "/settings.ini"; }

namespace {

// Keeps each key, name and value on one line. Names also hide '=', '[' and ']', which Reload uses
// to split lines and find headings. The name a=b with the value c=d is written as a\eb=c=d, and
// the first '=' is still the right one to split at.
std::string Escape(std::string_view v, bool name) {
  std::string out;
  for (char c : v) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '=': out += name ? "\\e" : "="; break;
      case '[': out += name ? "\\o" : "["; break;
      case ']': out += name ? "\\c" : "]"; break;
      default: out.push_back(c);
    }
  }
  return Cp1252ToUtf8(out);
}

// Reverses Escape. The character after a backslash is consumed with it, so an escaped backslash
// followed by n gives a backslash and an n, not a line break. A lone backslash at the end is kept.
std::string Unescape(std::string_view v) {
  std::string raw = Utf8ToCp1252(v);
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c != '\\' || i + 1 == raw.size()) {
      out.push_back(c);
      continue;
    }
    char n = raw[++i];
    switch (n) {
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case 'e': out.push_back('='); break;
      case 'o': out.push_back('['); break;
      case 'c': out.push_back(']'); break;
      default: out.push_back(n);
    }
  }
  return out;
}

}  // namespace

// Replaces everything in memory, so values set but not saved are lost. When the file cannot be
// opened the store is left empty and false comes back.
bool SettingsStore::Reload() {
  keys_.clear();
  std::ifstream in(path_, std::ios::binary);
  if (!in) return false;
  std::string line;
  std::string key;
  bool inKey = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.front() == '[') {
      if (line.back() != ']') {
        // Values below a damaged heading must not land under the key before it, so they are
        // skipped until the next good heading.
        inKey = false;
        continue;
      }
      key = Unescape(std::string_view(line).substr(1, line.size() - 2));
      // Creates the key even when no value follows, so that HasKey finds it.
      keys_[key];
      inKey = true;
      continue;
    }
    size_t eq = line.find('=');
    if (!inKey || eq == std::string::npos) continue;
    // A name that occurs twice under a key keeps its last value.
    keys_[key][Unescape(std::string_view(line).substr(0, eq))] = Unescape(std::string_view(line).substr(eq + 1));
  }
  return true;
}

std::optional<std::string> SettingsStore::Get(std::string_view key, std::string_view name) const {
  auto k = keys_.find(std::string(key));
  if (k == keys_.end()) return std::nullopt;
  auto v = k->second.find(std::string(name));
  if (v == k->second.end()) return std::nullopt;
  return v->second;
}

void SettingsStore::Set(std::string_view key, std::string_view name, std::string_view value) {
  keys_[std::string(key)][std::string(name)] = std::string(value);
}

// Only the value goes. A key left without values stays, so HasKey still finds it and Save still
// writes its heading.
bool SettingsStore::Remove(std::string_view key, std::string_view name) {
  auto k = keys_.find(std::string(key));
  if (k == keys_.end()) return false;
  return k->second.erase(std::string(name)) > 0;
}

bool SettingsStore::HasKey(std::string_view key) const { return keys_.count(std::string(key)) != 0; }

std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
  std::vector<Entry> entries;
  for (const auto& [key, values] : keys_) {
    for (const auto& [name, value] : values) entries.push_back({key, name, value});
  }
  return entries;
}

// Builds the whole text first and then replaces the file in one step.
bool SettingsStore::Save() const {
  std::ostringstream out;
  for (const auto& [key, values] : keys_) {
    out << '[' << Escape(key, true) << "]\n";
    for (const auto& [name, value] : values) out << Escape(name, true) << '=' << Escape(value, false) << '\n';
  }
  std::string text = out.str();
  size_t slash = path_.rfind('/');
  if (slash != std::string::npos && slash > 0) MakeFolders(path_.substr(0, slash));
  return ReplaceNativeFileDurably(path_, text) == FileError::None;
}

// ---- single-instance lock ----

std::string InstanceLock::DefaultFolder() { return UserRuntimeFolder(); }

InstanceLock::InstanceLock(std::string_view name, std::string folder) {
  if (folder.empty()) folder = DefaultFolder();
  std::string file = "mirvol-skat-";
  // Characters unfit for a file name become '_': "Tisch 1/a" gives "Tisch_1_a". Names that differ
  // only in such characters share one lock.
  for (unsigned char c : name) file.push_back(std::isalnum(c) || c == '.' || c == '-' ? char(c) : '_');
  path_ = folder + "/" + file + ".lock";
  // Opened without O_TRUNC, because the file may belong to a running holder whose process id must
  // stay readable. O_CLOEXEC keeps started programs from inheriting the descriptor and with it the
  // lock.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    result_ = Result::Failed;
    return;
  }
  // Does not wait: EWOULDBLOCK means another holder has the lock. The lock belongs to the open
  // file, not to its existence, so a file left over from a crash does not block the next start.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    result_ = errno == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    ::close(fd_);
    fd_ = -1;
    return;
  }
  // The process id is information only; failing to write it does not affect the lock.
  std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0) {
    ssize_t ignored = ::write(fd_, pid.data(), pid.size());
    (void)ignored;
  }
  result_ = Result::Acquired;
}

InstanceLock::~InstanceLock() { Release(); }

// May be called repeatedly, since fd_ is -1 after the first time. The lock file stays in place;
// HeldElsewhere is kept as the result, but Acquired is withdrawn.
void InstanceLock::Release() {
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
  }
  if (result_ == Result::Acquired) result_ = Result::Failed;
}

}  // namespace host
