// skat_rc: compiles the program's resource sources into one C++ source.
//
//   skat_rc -o OUT.cpp [--depfile OUT.d] [--function ns::Name] SOURCE...
//
// Every error is printed as "file:line: reason" on stderr; any error makes
// the exit code 1 and leaves no output file behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "rc_compiler.h"
#include "rc_emit.h"

namespace {

int Usage() {
  std::cerr << "usage: skat_rc -o OUT.cpp [--depfile OUT.d] [--function ns::Name] SOURCE...\n";
  return 2;
}

// Make-style escaping of a path in a dependency file.
std::string DepPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#' || c == '\\') out.push_back('\\');
    if (c == '$') out.push_back('$');
    out.push_back(c);
  }
  return out;
}

bool WriteFile(const std::string& path, const std::string& content) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << content;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  std::string depfile;
  skat_rc::EmitOptions options;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "-o" || arg == "--depfile" || arg == "--function") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "-o") output = value;
      else if (arg == "--depfile") depfile = value;
      else options.function = value;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      inputs.push_back(arg);
    }
  }
  if (output.empty()) return Usage();

  skat_rc::Compiler compiler;
  for (const std::string& input : inputs) compiler.AddFile(input);
  if (!compiler.Finish()) {
    for (const skat_rc::Diagnostic& d : compiler.diagnostics()) std::cerr << d.Format() << "\n";
    std::error_code ec;
    std::filesystem::remove(output, ec);
    return 1;
  }

  for (const std::string& input : inputs) {
    options.sources.push_back(std::filesystem::path(input).filename().string());
  }
  if (!WriteFile(output, skat_rc::EmitCpp(compiler.model(), options))) {
    std::cerr << output << ": cannot write the output file\n";
    return 1;
  }
  if (!depfile.empty()) {
    std::string deps = DepPath(output) + ":";
    for (const std::string& d : compiler.dependencies()) deps += " \\\n  " + DepPath(d);
    deps += "\n";
    if (!WriteFile(depfile, deps)) {
      std::cerr << depfile << ": cannot write the dependency file\n";
      return 1;
    }
  }
  return 0;
}
