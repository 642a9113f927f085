// Message boxes, the beep and the Open / Save As file dialogs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/types.h"

namespace host {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Stop, Information, Question, Warning };
enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// Shows the box (texts in Windows-1252) and waits for the answer in a
// nested host loop: timers and paint messages of other windows go on.
// The owner (0 none) is disabled meanwhile.
Answer MessageBox(WindowId owner, std::string_view text, std::string_view caption,
                  Buttons buttons, Icon icon = Icon::None);

// One system beep.
void Beep();

struct FileFilter {
  std::string description;  // "Skat-Spiele"
  std::string patterns;     // "*.skt;*.sk2", "*.*"
};

struct FileDialogRequest {
  WindowId owner = 0;
  std::string title;
  std::vector<FileFilter> filters;
  std::string folder;        // start folder (may be empty)
  std::string fileName;      // proposed name (Save As)
  std::string defaultExtension;  // appended to a name typed without one ("skt")
};

// The chosen path (Windows-1252, '/' separators), or nothing on Cancel.
std::optional<std::string> OpenFileDialog(const FileDialogRequest& request);
std::optional<std::string> SaveFileDialog(const FileDialogRequest& request);

}  // namespace host
