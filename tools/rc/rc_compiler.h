// The resource compiler's front end: reads resource sources (the format of
// docs/resources.md), checks them and collects the resources in a Model.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rc_model.h"

namespace skat_rc {

struct Diagnostic {
  std::string file;
  int line = 0;  // 0: the message concerns the whole file
  std::string reason;

  // "file:line: reason" (or "file: reason" without a line).
  std::string Format() const;
};

class Compiler {
 public:
  // Parses one source text. `file` names it in messages; relative paths of
  // bitmaps and data files are resolved against `baseDir`.
  void AddSource(const std::string& file, std::string_view content, const std::string& baseDir);

  // Reads and parses a source file; its own folder is the base folder.
  void AddFile(const std::string& path);

  // Puts the tables in their final order (strings, bitmaps and every other
  // table sorted by id). Returns true when no error was found.
  bool Finish();

  const Model& model() const { return model_; }
  const std::vector<Diagnostic>& diagnostics() const { return diagnostics_; }
  bool ok() const { return diagnostics_.empty(); }

  // Every file that was read: the sources and the files they reference.
  const std::vector<std::string>& dependencies() const { return dependencies_; }

 private:
  friend class SourceParser;

  Model model_;
  std::vector<Diagnostic> diagnostics_;
  std::vector<std::string> dependencies_;

  // First definition of each id, for the duplicate checks across files.
  std::map<int, SourcePos> stringIds_;
  std::map<int, SourcePos> dialogIds_;
  std::map<std::string, SourcePos> menuNames_;  // lower-cased
  std::map<int, SourcePos> acceleratorIds_;
  std::map<int, SourcePos> bitmapIds_;
  std::map<std::pair<uint32_t, int>, SourcePos> dataIds_;
};

}  // namespace skat_rc
