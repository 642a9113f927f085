#include "frame/environment.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "frame/web_pages.h"
#include "host/desktop.h"
#include "host/files.h"
#include "host/message_box.h"
#include "host/settings.h"
#include "host/text.h"
#include "platform/alerts.h"
#include "platform/core/globals.h"

namespace frame {

Environment Env;

namespace {

namespace fs = std::filesystem;

// Alerts of list 1000: item N is string 1000 + N.
constexpr int16_t kMessageList = 1000;
constexpr int16_t kWrongInstallPath = 274;  // 1274
constexpr int16_t kAskInstallMovies = 267;  // 1267
constexpr int16_t kShortcutFailed = 286;    // 1286
constexpr int16_t kAskShortcut = 287;       // 1287

// The edition's data folder below a CD root.
constexpr std::string_view kEditionDataFolder = "skatdaten";

std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

std::string WithoutSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string RunningProgramPath() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

// Drive letters of Windows-style paths compare without regard to case;
// other paths are compared as they are.
std::string NormalizeDrive(std::string path) {
  if (path.size() >= 2 && path[1] == ':' && path[0] >= 'a' && path[0] <= 'z') path[0] = char(path[0] - 'a' + 'A');
  return path;
}

host::SettingsStore& Store() {
  static host::SettingsStore store;
  return store;
}

}  // namespace

std::string FindProgramDataFolder() {
  if (const char* dir = std::getenv("SKAT_DATA_DIR"); dir != nullptr && *dir != '\0') {
    return WithSlash(dir);
  }
  const std::string program = RunningProgramPath();
  if (program.empty()) return WithSlash(host::ProgramFolder());
  const fs::path bin = fs::path(program).parent_path();
  for (const fs::path& candidate :
       {bin.parent_path() / "share" / "mirvol-skat", bin.parent_path() / "data"}) {
    if (IsFolder(candidate)) return WithSlash(candidate.lexically_normal().string());
  }
  return WithSlash(bin.string());
}

bool FindCdDrives(std::string& first, std::string& second) {
  first.clear();
  second.clear();
  return false;
}

void ProbeEnvironment() {
  FindCdDrives(Env.cdRoot, Env.secondCdRoot);
  Env.win32s = Env.win9x = Env.winNt = Env.winXp = Env.win2000 = false;
  Env.longFileNames = true;
  Env.programPath = RunningProgramPath();
  Env.programFolder = FindProgramDataFolder();
  ReadInstallPath(Env.installFolder);
}

bool ReadInstallPath(std::string& folder) {
  std::optional<std::string> stored = Store().Get(kInstallKey, kInstallPathValue);
  if (!stored || stored->empty()) {
    folder = Env.programFolder;
    return true;
  }
  folder = NormalizeDrive(WithSlash(*stored));
  const std::string programFolder = NormalizeDrive(Env.programFolder);
  if (folder != programFolder) {
    if (platform::AskOkCancel(kMessageList, kWrongInstallPath, "")) {
      folder = Env.programFolder;
      WriteInstallPath(WithoutSlash(folder), false, false);
      folder = WithSlash(folder);
    }
  }
  return true;
}

bool WriteInstallPath(std::string_view folder, bool english, bool withLanguage) {
  host::SettingsStore& store = Store();
  store.Set(kInstallKey, kInstallPathValue, folder);
  if (withLanguage) store.Set(kInstallKey, english ? kEnglishValue : kGermanValue, "yes");
  if (!store.Save()) {
    ShowSystemError(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

void AppendDataFolder(std::string& path) {
  path = WithSlash(path);
  path += kEditionDataFolder;
  path += '/';
}

bool IsFolderWritable(const std::string& folder) {
  if (folder.empty() || !IsFolder(folder)) return false;
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string UserDataFolder() {
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = fs::temp_directory_path();
  }
  const fs::path folder = base / "mirvol-skat";
  std::error_code ec;
  fs::create_directories(folder, ec);
  return WithSlash(folder.string());
}

std::string SettingsFolder() { return WithSlash(host::UserConfigFolder()); }

std::string WritableFilesFolder() { return UserDataFolder(); }

namespace {
constexpr std::string_view kGameFolderValue = "spielordner";

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return WithSlash(home != nullptr && *home == '/' ? home : fs::temp_directory_path().string());
}
}  // namespace

std::string GameFilesFolder() {
  Store().Reload();
  if (std::optional<std::string> last = Store().Get(kInstallKey, kGameFolderValue); last && !last->empty()) {
    if (IsFolder(*last)) return WithSlash(*last);
  }
  const std::string data = UserDataFolder();
  if (IsFolderWritable(data)) return data;
  return HomeFolder();
}

void RememberGameFile(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return;
  const std::string folder = path.substr(0, slash);
  Store().Reload();
  if (Store().Get(kInstallKey, kGameFolderValue) == folder) return;
  Store().Set(kInstallKey, kGameFolderValue, folder);
  Store().Save();  // a folder that is not remembered is no failure
}

bool TakeOverOldSettingsFile(std::string_view fileName) {
  if (fileName.empty()) return false;
  const fs::path target = fs::path(SettingsFolder()) / fs::path(std::string(fileName));
  std::error_code ec;
  if (fs::exists(target, ec)) return false;
  std::vector<fs::path> candidates{fs::path(Env.programFolder) / std::string(fileName)};
  if (!Env.programPath.empty()) candidates.push_back(fs::path(Env.programPath).parent_path() / std::string(fileName));
  for (const fs::path& old : candidates) {
    if (!fs::is_regular_file(old, ec)) continue;
    // Through a temporary name, so that a half-copied file is never taken
    // for the settings.
    fs::path temporary = target;
    temporary += ".neu";
    if (!fs::copy_file(old, temporary, fs::copy_options::overwrite_existing, ec)) continue;
    fs::rename(temporary, target, ec);
    if (ec) {
      fs::remove(temporary, ec);
      continue;
    }
    return true;
  }
  return false;
}

std::string SystemErrorText(int code) {
  return host::Utf8ToCp1252(std::strerror(code));
}

void ShowSystemError(int code) {
  if (code == 0) return;
  host::MessageBox(0, SystemErrorText(code), "GetLastError", host::Buttons::Ok,
                   host::Icon::Information);
}

void ShowLastError() {
  const int code = errno;
  host::MessageBox(0, SystemErrorText(code), "Fehler/Error", host::Buttons::Ok,
                   host::Icon::Information);
}

void OpenWebPage(std::string_view address) { host::OpenExternal(address); }

void OpenManualPage(host::WindowId, int, int kind) {
  const bool english = platform::EnglishBuild != 0;
  const std::string base = host::ProgramPath(Env.programFolder);
  host::OpenResult result = host::OpenResult::NotFound;
  if (kind == 2) {
    const char* page = english ? "contente/bestmace.htm" : "content/bestmac.htm";
    const char* fallback = english ? "manual/contente/bestmace.htm" : "manual/content/bestmac.htm";
    result = host::OpenExternal(base + page);
    if (result == host::OpenResult::NotFound) result = host::OpenExternal(base + fallback);
  } else {
    result = host::OpenExternal(base + (english ? "Book.htm" : "handbuch.htm"));
  }
  if (result == host::OpenResult::NotFound) {
    OpenWebPage(english ? pages::kOnlineManualEnglish : pages::kOnlineManual);
  }
}

bool FindDesktopFolder(std::string& path) {
  path = WithSlash(host::DesktopFolder());
  return !path.empty();
}

void AskCreateShortcut() {
  if (platform::AskOkCancel(kMessageList, kAskShortcut, "")) {
    CreateDesktopShortcut(Env.programFolder, Env.programPath);
  }
}

bool CreateDesktopShortcut(const std::string& folder, const std::string& target) {
  std::string desktop;
  FindDesktopFolder(desktop);
  host::DesktopShortcut link;
  const size_t slash = target.find_last_of('/');
  link.name = slash == std::string::npos ? target : target.substr(slash + 1);
  link.target = target;
  link.workingFolder = WithoutSlash(folder);
  const bool ok = !link.name.empty() && host::CreateDesktopShortcut(link) == host::FileError::None;
  if (!ok) platform::StopAlert(kMessageList, kShortcutFailed, "");
  return ok;
}

// The movies of this edition. None are shipped with this build, so the
// lists are empty; the copying works for any list given.
namespace {
constexpr MovieName kNoMovies[1] = {{nullptr}};
constexpr std::span<const MovieName> kRoom1Both(kNoMovies, 0);
constexpr std::span<const MovieName> kRoom1Table(kNoMovies, 0);
constexpr std::span<const MovieName> kScenes(kNoMovies, 0);
constexpr std::span<const MovieName> kRooms2To6Both(kNoMovies, 0);
constexpr std::span<const MovieName> kRooms2To6Table(kNoMovies, 0);
constexpr std::string_view kSizeFolders[] = {"G636", "G792", "G1016"};

int CodeOf(host::FileError error) {
  switch (error) {
    case host::FileError::None: return 0;
    case host::FileError::NotFound: return ENOENT;
    case host::FileError::AccessDenied: return EACCES;
    case host::FileError::Exists: return EEXIST;
    case host::FileError::Other: break;
  }
  return EIO;
}

// Appends a folder part to both paths and creates it at the destination.
bool AddFolderPart(std::string& source, std::string& destination, std::string_view part) {
  if (part.empty()) return true;
  source += part;
  source += '/';
  destination += part;
  destination += '/';
  const host::FileError made = host::CreateFolder(host::ProgramPath(destination));
  if (made != host::FileError::None && made != host::FileError::Exists) {
    ShowSystemError(CodeOf(made));
    return false;
  }
  return true;
}
}  // namespace

void AskInstallMovies() {
  if (platform::AskOkCancel(kMessageList, kAskInstallMovies, "")) InstallMovies();
}

bool InstallMovies() {
  const std::string film = UserDataFolder() + "film/";
  const host::FileError made = host::CreateFolder(host::ProgramPath(film));
  if (made != host::FileError::None && made != host::FileError::Exists) {
    ShowSystemError(CodeOf(made));
    return false;
  }
  const std::string& source = Env.cdRoot;
  for (std::string_view size : kSizeFolders) {
    if (!CopyMovieFiles(kRoom1Both, "Beide", size, source)) return false;
  }
  for (std::string_view size : kSizeFolders) {
    if (!CopyMovieFiles(kRoom1Table, "Person3", size, source)) return false;
  }
  if (!CopyMovieFiles(kScenes, "", "", source)) return false;
  for (std::string_view size : kSizeFolders) {
    if (!CopyMovieFiles(kRooms2To6Both, "Beide", size, source)) return false;
  }
  for (std::string_view size : kSizeFolders) {
    if (!CopyMovieFiles(kRooms2To6Table, "Person3", size, source)) return false;
  }
  return true;
}

bool CopyMovieFiles(std::span<const MovieName> list, std::string_view folder,
                    std::string_view sizeFolder, const std::string& sourceRoot) {
  std::string source = WithSlash(sourceRoot) + "film/";
  std::string destination = UserDataFolder() + "film/";
  const host::FileError root = host::CreateFolder(host::ProgramPath(destination));
  if (root != host::FileError::None && root != host::FileError::Exists) {
    ShowSystemError(CodeOf(root));
    return false;
  }
  if (!AddFolderPart(source, destination, folder)) return false;
  if (!AddFolderPart(source, destination, sizeFolder)) return false;
  for (const MovieName& entry : list) {
    if (entry.name == nullptr) continue;
    std::string from = source;
    std::string to = destination;
    std::string_view rest = entry.name;
    for (int level = 0; level < 2; ++level) {
      const size_t colon = rest.find(':');
      if (colon == std::string_view::npos) break;
      if (!AddFolderPart(from, to, rest.substr(0, colon))) return false;
      rest.remove_prefix(colon + 1);
    }
    from += rest;
    to += rest;
    const host::FileError copied = host::CopyFile(host::ProgramPath(from), host::ProgramPath(to), true);
    if (copied == host::FileError::None || copied == host::FileError::Exists ||
        copied == host::FileError::AccessDenied) {
      continue;
    }
    ShowSystemError(CodeOf(copied));
    return false;
  }
  return true;
}

}  // namespace frame
