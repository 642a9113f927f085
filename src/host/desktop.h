// The desktop: opening a web page or a local file with the desktop's
// default handler, the program's desktop shortcut, and the user's folders.
#pragma once

#include <string>
#include <string_view>

#include "host/files.h"

namespace host {

enum class OpenResult { Ok, NotFound, Failed };

// Opens an address ("http://...", "https://...", "mailto:...") or a local
// file (Windows-1252, relative paths from the current folder) with the
// desktop's handler; never through a shell command line. A local file that
// does not exist answers NotFound without asking the desktop.
OpenResult OpenExternal(std::string_view target);

struct DesktopShortcut {
  std::string name;           // file name without ".desktop", also the title
  std::string target;         // the program to start (native path)
  std::string workingFolder;  // native path, may be empty
  std::string comment;
  std::string icon;           // native path or icon name, may be empty
};
// Writes <desktop folder>/<name>.desktop (executable) and answers the result.
FileError CreateDesktopShortcut(const DesktopShortcut& shortcut);

// Native paths, without a trailing '/'.
std::string UserConfigFolder();   // $XDG_CONFIG_HOME/mirvol-skat (created on demand)
std::string UserRuntimeFolder();  // $XDG_RUNTIME_DIR, else the configuration folder
std::string DesktopFolder();      // XDG desktop folder, else $HOME/Desktop
std::string ProgramFolder();      // folder of the running program

}  // namespace host
