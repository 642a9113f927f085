// The program's dealings with the system outside its own windows and
// files: where it lives and keeps its data, the install path in the
// settings store, the manual and web pages, the desktop shortcut, the
// copying of the character movies and the boxes that show a system error.
//
// Paths are native (UTF-8, '/' separators); folders end with '/'.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/types.h"

namespace frame {

struct Environment {
  // There are no CD drives on this system: both roots stay empty.
  std::string cdRoot;
  std::string secondCdRoot;
  // The old platform flags; none applies here.
  bool win32s = false, win9x = false, winNt = false, winXp = false, win2000 = false;
  bool longFileNames = true;
  std::string programPath;    // the running program file
  std::string programFolder;  // the folder that holds the program's data
  std::string installFolder;  // from the settings store, else the program folder
};
extern Environment Env;

// The settings-store key and value names of the install path and language.
inline constexpr std::string_view kInstallKey = "SOFTWARE\\Mirvol\\Skat";
inline constexpr std::string_view kInstallPathValue = "pfad";
inline constexpr std::string_view kEnglishValue = "english";
inline constexpr std::string_view kGermanValue = "german";

// Where the program's data lies: $SKAT_DATA_DIR when set, else the first of
// <program dir>/../share/mirvol-skat, <program dir>/../data (the build's
// data folder) and the program's
// own folder that exists.
std::string FindProgramDataFolder();

// Fills Env: program path and folder, no CD drives, the install folder.
void ProbeEnvironment();
// No CD drives here: both roots empty, false.
bool FindCdDrives(std::string& first, std::string& second);

// Reads "pfad"; without it the program folder. A stored path that points
// elsewhere is offered for correction (question 1274).
bool ReadInstallPath(std::string& folder);
// Stores the folder (without its trailing '/') as "pfad", with the
// language value when asked; false when the store cannot be written.
bool WriteInstallPath(std::string_view folder, bool english, bool withLanguage);
// Appends the name of the edition's data folder and a '/'.
void AppendDataFolder(std::string& path);

// The program never writes into its own folders: what it writes lies in
// the user's folders by the XDG conventions, wherever the program lies.
// The user's data folder: $XDG_DATA_HOME/mirvol-skat (else
// ~/.local/share/mirvol-skat), created on demand; saved games by default
// and the copied movies ("film/") live here.
std::string UserDataFolder();
// The settings file's folder: $XDG_CONFIG_HOME/mirvol-skat (else
// ~/.config/mirvol-skat), created on demand.
std::string SettingsFolder();
// The folder for the files the program writes (saved games): the user's
// data folder.
std::string WritableFilesFolder();
bool IsFolderWritable(const std::string& folder);
// Where the game file dialogs open: the folder of the last game file
// chosen (kept in the settings store) while it exists, else the user's
// data folder, else the home folder.
// passedOver, when given, is set to the data folder and the system's reason
// when that folder cannot be used (missing, not a folder, not readable or
// writable) and the home folder stands in.
std::string GameFilesFolder(std::string* passedOver = nullptr);
void RememberGameFile(const std::string& path);
// Earlier versions kept the settings file in the program's folder: when
// the user's settings folder has none yet, a settings file of that name
// found there (the data folder or the program file's folder) is copied
// over once. Answers whether one was taken over.
bool TakeOverOldSettingsFile(std::string_view fileName);

// The system's text for an error number in a box captioned "GetLastError"
// (nothing for 0); the last error in a box captioned "Fehler/Error".
void ShowSystemError(int code);
void ShowLastError();
std::string SystemErrorText(int code);

// Kind 2 the order page, any other the manual; a missing local page
// opens the on-line manual instead.
void OpenManualPage(host::WindowId window, int ignored, int kind);
// Opens a web page with the desktop's browser.
void OpenWebPage(std::string_view address);

// Question 1287; OK creates the shortcut.
void AskCreateShortcut();
// A .desktop file named after the program in the desktop folder; failure
// shows stop alert 1286. Answers whether it was written.
bool CreateDesktopShortcut(const std::string& folder, const std::string& target);
bool FindDesktopFolder(std::string& path);

// Question 1267; OK installs the movies.
void AskInstallMovies();
bool InstallMovies();
// One entry of a movie list: up to two folder parts before ':' and the file.
struct MovieName {
  const char* name;
};
// Copies the listed files from the CD root's "film/" into the user's
// data folder's "film/" below folder and sizeFolder (either may be empty). A
// denied access or an existing file goes on with the next file; any other
// failure shows the system error and answers false.
bool CopyMovieFiles(std::span<const MovieName> list, std::string_view folder,
                    std::string_view sizeFolder, const std::string& sourceRoot);
// The length of the installation's lists: 0 room 1 both sexes, 1 room 1
// three-player table, 2 scene movies, 3 rooms 2 to 6 both sexes, 4 rooms 2
// to 6 three-player table, 5 room 1 four-player table, 6 rooms 2 to 6
// four-player table.
size_t MovieListLength(int list);

}  // namespace frame
