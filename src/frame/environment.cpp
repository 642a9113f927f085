/*
 * Works out where the program's data, settings, saved games and movies live, and does the file
 * jobs that rest on those folders: checking the install path, taking over old settings, making a
 * desktop shortcut, opening the manual and copying the movies. ProbeEnvironment fills the shared
 * Env, which the other jobs then read, so it has to run before them. The folder functions hand
 * back paths with a trailing slash, so callers append names directly. The install path and the
 * last game folder go through one shared settings store. Failures show a message, fall back to
 * another folder or are reported through the result.
 */
#include "frame/environment.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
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
#include "media/movies.h"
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

// An empty path stays empty; adding a slash would turn "no folder" into the file system's root.
std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// Keeps at least one character, so "/" remains the root instead of becoming an empty path.
std::string WithoutSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The error_code overload does not throw, so a path that cannot be examined simply counts as no
// folder.
bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// Linux keeps a link to the running executable under /proc/self/exe. The result is empty when that
// link cannot be read, and callers have to allow for that.
std::string RunningProgramPath() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

// Drive letters of Windows-style paths compare without regard to case;
// other paths are compared as they are.
std::string NormalizeDrive(std::string path) {
  // "c:/skat/" becomes "C:/skat/"; a path such as "/opt/skat/" has no colon in second place and
  // passes through untouched.
  if (path.size() >= 2 && path[1] == ':' && path[0] >= 'a' && path[0] <= 'z') path[0] = char(path[0] - 'a' + 'A');
  return path;
}

// Made on first use, so it does not depend on the order in which global objects are constructed.
// Every reader and writer in this file shares this one store.
host::SettingsStore& Store() {
  static host::SettingsStore store;
  return store;
}

}  // namespace

// Tries the places in order: the SKAT_DATA_DIR variable, taken as given without checking that it
// exists, then share/mirvol-skat and data beside the program's own folder, and last the program's
// folder itself. A program at /usr/bin/skat is therefore looked up in /usr/share/mirvol-skat/,
// then /usr/data/, then /usr/bin/.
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

// No drive is ever found here: both roots come back empty, which makes InstallMovies take the
// program's own data folder as its source.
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
  // Has to come last: ReadInstallPath compares the stored path with Env.programFolder and falls
  // back to it.
  ReadInstallPath(Env.installFolder);
}

// With nothing stored, the program's folder is the answer and nothing is written. A stored path
// that differs from it is put to the user: OK replaces it in the settings and in the result,
// Cancel keeps the stored one. The result is true in each case.
bool ReadInstallPath(std::string& folder) {
  std::optional<std::string> stored = Store().Get(kInstallKey, kInstallPathValue);
  if (!stored || stored->empty()) {
    folder = Env.programFolder;
    return true;
  }
  folder = NormalizeDrive(WithSlash(*stored));
  const std::string programFolder = NormalizeDrive(Env.programFolder);
  // Both sides carry a trailing slash and an upper-case drive letter by now, so "c:/skat" and
  // "C:/skat/" do not count as different.
  if (folder != programFolder) {
    if (platform::AskOkCancel(kMessageList, kWrongInstallPath, "")) {
      folder = Env.programFolder;
      // Stored without the slash; reading adds it again.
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
    // ShowSystemError stays silent on code 0, so EIO stands in when errno holds nothing and the
    // failure still gets a message.
    ShowSystemError(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

// "/media/cd" becomes "/media/cd/skatdaten/", whether or not the slash was there before.
void AppendDataFolder(std::string& path) {
  path = WithSlash(path);
  path += kEditionDataFolder;
  path += '/';
}

bool IsFolderWritable(const std::string& folder) {
  if (folder.empty() || !IsFolder(folder)) return false;
  // Creating a file in a folder needs the search right as well as the write right, hence both
  // bits.
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string UserDataFolder() {
  fs::path base;
  // Only an absolute XDG_DATA_HOME counts; a relative one would make the folder depend on the
  // current directory. Then comes .local/share below HOME, and the temporary folder as the last
  // resort.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = fs::temp_directory_path();
  }
  const fs::path folder = base / "mirvol-skat";
  std::error_code ec;
  // Created on each call if it is not there. An error is not reported, so the returned folder may
  // be missing; GameFilesFolder checks for that itself.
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

// Picks the folder the file dialogs start in: the last one used if it still exists, else the user
// data folder if it can be listed and written, else the home folder. When the user data folder is
// rejected, passedOver receives its path and the reason; otherwise passedOver is left unchanged.
std::string GameFilesFolder(std::string* passedOver) {
  Store().Reload();
  if (std::optional<std::string> last = Store().Get(kInstallKey, kGameFolderValue); last && !last->empty()) {
    if (IsFolder(*last)) return WithSlash(*last);
  }
  const std::string data = UserDataFolder();
  // The dialog must be able to list the folder and write into it.
  errno = 0;
  // AT_EACCESS checks with the effective user, the one that file operations really run under;
  // plain access() would ask for the real user.
  if (!data.empty() && IsFolder(data) && ::faccessat(AT_FDCWD, data.c_str(), R_OK | W_OK | X_OK, AT_EACCESS) == 0)
    return data;
  if (passedOver != nullptr && !data.empty()) {
    // Saved at once, because the file system calls below may change errno. EACCES covers the case
    // where no code was left behind.
    const int denied = errno != 0 ? errno : EACCES;
    fs::path folder = data;
    // The data path ends in a slash and so has no file name part; its parent is the same folder
    // without the slash, which reads better in the message.
    if (!folder.has_filename()) folder = folder.parent_path();
    std::error_code ec;
    // The more telling reason wins: a missing folder first, then something that is not a folder,
    // and only then the refused access.
    const int code = !fs::exists(folder, ec) ? ENOENT : !IsFolder(folder) ? ENOTDIR : denied;
    *passedOver = folder.string() + ": " + SystemErrorText(code);
  }
  return HomeFolder();
}

void RememberGameFile(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // A bare file name has no folder to remember, and a file directly in the root is skipped too, as
  // its folder part would be empty.
  if (slash == std::string::npos || slash == 0) return;
  const std::string folder = path.substr(0, slash);
  Store().Reload();
  // Saves a write when the same folder is used again.
  if (Store().Get(kInstallKey, kGameFolderValue) == folder) return;
  Store().Set(kInstallKey, kGameFolderValue, folder);
  Store().Save();  // a folder that is not remembered is no failure
}

// Copies a settings file from the program's data folder, or else from beside the executable, into
// the settings folder. An existing target is never replaced, so this takes effect at most once per
// file. True only when a file was really taken over.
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
    // Temporary and target lie in the same folder, so the rename swaps the finished file in as one
    // step. If it fails, the temporary is removed and the next candidate is tried.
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
  // Read before anything else is called, since building the message could overwrite errno.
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
    // Only NotFound leads on to the next place; any other failure ends the search, and the online
    // manual is not opened for it.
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
  // The link is named after the last part of the target: "/usr/bin/skat" gives "skat". An empty
  // target gives an empty name, which ends in the alert below without trying to create the link.
  link.name = slash == std::string::npos ? target : target.substr(slash + 1);
  link.target = target;
  link.workingFolder = WithoutSlash(folder);
  const bool ok = !link.name.empty() && host::CreateDesktopShortcut(link) == host::FileError::None;
  if (!ok) platform::StopAlert(kMessageList, kShortcutFailed, "");
  return ok;
}

namespace {

// The movies of this edition, listed from the very names the movie list
// builds (one size folder: the lists are copied for each size). Entries
// are relative to the scene's size folder ("R1:Red1PeR1.sor") or, for the
// scene movies, to the film folder ("Vorraum:G636:Reden.sor").
struct MovieLists {
  std::vector<std::string> names[7];  // in the order of MovieListKind
  std::vector<MovieName> entries[7];
};
// The values index both arrays of MovieLists and are the numbers MovieListLength accepts, 0 to 6;
// a new kind means enlarging the arrays and the loops that run to 7.
enum MovieListKind { kListRoom1Both, kListRoom1Table, kListScenes, kListRooms2To6Both, kListRooms2To6Table,
                     kListRoom1Four, kListRooms2To6Four };

std::string ListEntry(std::string path, size_t skipParts) {
  // Without a backslash left, find gives npos, and npos + 1 wraps to 0, so nothing is erased. With
  // skipParts 2, "Beide\G636\R1\name" becomes "R1:name".
  for (size_t k = 0; k < skipParts; ++k) path.erase(0, path.find('\\') + 1);
  for (char& c : path) {
    if (c == '\\') c = ':';
  }
  return path;
}

// Built once on first call and kept for the rest of the run, so the spans handed out by MovieList
// stay valid.
const MovieLists& EditionMovieLists() {
  static const MovieLists lists = [] {
    MovieLists l;
    // The movie list's names are in the program's encoding; the copy works
    // on the file system's names.
    auto add = [&](int kind, const std::string& programName) {
      const std::string entry = host::Cp1252ToUtf8(programName);
      std::vector<std::string>& v = l.names[kind];
      // Several codes or both languages may give the same name; each is listed once, in the order
      // first met.
      if (std::find(v.begin(), v.end(), entry) == v.end()) v.push_back(entry);
    };
    for (int position = 0; position <= 5; ++position) {
      for (int code = 0; code <= 42; ++code) {
        const std::string path = media::BuildMovieName(code, position, 1, false).path;
        // Clips of one room folder only: "Scene\Size\R<room>\name".
        const std::string roomFolder = "\\R" + std::to_string(position + 1) + "\\";
        // Position 0 belongs to folder R1 and position 5 to R6; a name that lies outside its own
        // room's folder is left out.
        if (path.find(roomFolder) == std::string::npos) continue;
        const std::string scene = path.substr(0, path.find('\\'));
        const bool first = position == 0;
        // Any scene other than "Beide" and "Person3" lands in the four-player lists, which
        // InstallMovies copies from "Person4".
        const int kind = scene == "Beide"     ? (first ? kListRoom1Both : kListRooms2To6Both)
                         : scene == "Person3" ? (first ? kListRoom1Table : kListRooms2To6Table)
                                              : (first ? kListRoom1Four : kListRooms2To6Four);
        add(kind, ListEntry(path, 2));
      }
    }
    for (bool english : {true, false}) {
      for (int code = 50; code <= 54; ++code) add(kListScenes, media::BuildMovieName(code, 0, 1, english).path);
    }
    add(kListScenes, media::BuildMovieName(48, 0, 1, false).path);
    add(kListScenes, media::BuildMovieName(49, 0, 1, false).path);
    // These entries keep their whole path, size folder included, so each of the four screen
    // classes adds its own. The scene list is then copied once with empty folder arguments.
    for (int screenClass : {1, 0, 2, 3}) {
      for (int code = 43; code <= 47; ++code) add(kListScenes, ListEntry(media::BuildMovieName(code, 0, screenClass, false).path, 0));
    }
    for (int kind = 0; kind < 7; ++kind) {
      // The entries point into the strings of names, so this runs only after the lists are
      // complete: a later push_back could move the strings. Returning the struct moves the
      // vectors' storage, which keeps the pointers good.
      for (const std::string& name : l.names[kind]) l.entries[kind].push_back({name.c_str()});
    }
    return l;
  }();
  return lists;
}

std::span<const MovieName> MovieList(MovieListKind kind) { return EditionMovieLists().entries[kind]; }

constexpr std::string_view kSizeFolders[] = {"G636", "G792", "G1016", "G1272"};

// Turns the host's result into an errno value so that ShowSystemError can word it; whatever has no
// counterpart becomes EIO.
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

// Copies the lists one after another into the user's film folder and stops at the first failure;
// what was copied until then stays in place. The room lists run once per size folder.
bool InstallMovies() {
  const std::string film = UserDataFolder() + "film/";
  const host::FileError made = host::CreateFolder(host::ProgramPath(film));
  if (made != host::FileError::None && made != host::FileError::Exists) {
    ShowSystemError(CodeOf(made));
    return false;
  }
  // From the CD when there is one, else from the program's own data, which
  // carries the film folder as the CD would.
  const std::string& source = !Env.cdRoot.empty() ? Env.cdRoot : Env.programFolder;
  for (std::string_view size : kSizeFolders) {
    if (!CopyMovieFiles(MovieList(kListRoom1Both), "Beide", size, source)) return false;
  }
  for (std::string_view size : kSizeFolders) {
    if (!CopyMovieFiles(MovieList(kListRoom1Table), "Person3", size, source)) return false;
  }
  if (!CopyMovieFiles(MovieList(kListScenes), "", "", source)) return false;
  for (std::string_view size : kSizeFolders) {
    if (!CopyMovieFiles(MovieList(kListRooms2To6Both), "Beide", size, source)) return false;
  }
  for (std::string_view size : kSizeFolders) {
    if (!CopyMovieFiles(MovieList(kListRooms2To6Table), "Person3", size, source)) return false;
  }
  // The four-player tables' clips.
  for (std::string_view size : kSizeFolders) {
    if (!CopyMovieFiles(MovieList(kListRoom1Four), "Person4", size, source)) return false;
  }
  for (std::string_view size : kSizeFolders) {
    if (!CopyMovieFiles(MovieList(kListRooms2To6Four), "Person4", size, source)) return false;
  }
  return true;
}

size_t MovieListLength(int list) { return list >= 0 && list < 7 ? MovieList(MovieListKind(list)).size() : 0; }

// Copies one list from the source's film folder to the same place below the user's. The
// destination folders are created level by level before the copy, as each needs its parent.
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
    // At most two folder levels are split off. "Vorraum:G636:Reden.sor" creates Vorraum/ and
    // Vorraum/G636/ and then copies Reden.sor; an entry without a colon goes straight into the
    // list's folder.
    for (int level = 0; level < 2; ++level) {
      const size_t colon = rest.find(':');
      if (colon == std::string_view::npos) break;
      if (!AddFolderPart(from, to, rest.substr(0, colon))) return false;
      rest.remove_prefix(colon + 1);
    }
    from += rest;
    to += rest;
    const host::FileError copied = host::CopyFile(host::ProgramPath(from), host::ProgramPath(to), true);
    // A clip that is already there or is refused does not stop the list, so the copy can be run
    // again over an earlier one. Anything else, a missing source clip included, ends it with a
    // message.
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
