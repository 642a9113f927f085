// The resource compiler's back end: writes the checked resources as one C++
// source of constant tables and the function that hands them out.
#pragma once

#include <string>
#include <vector>

#include "rc_model.h"

namespace skat_rc {

struct EmitOptions {
  // Qualified name of the generated function returning the bundle.
  std::string function = "host::res::ProgramResources";
  // Named in the header comment of the generated file.
  std::vector<std::string> sources;
};

// A C++ string literal (with quotes) holding exactly these bytes.
std::string CppStringLiteral(const std::string& bytes);

std::string EmitCpp(const Model& model, const EmitOptions& options);

}  // namespace skat_rc
