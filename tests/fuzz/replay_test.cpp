// Replays a fuzz target's corpus and every input that ever made it fail, as
// an ordinary test: the sanitizers of the test build catch a regression
// without fuzzing for long.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void Replay(const std::vector<fs::path>& files) {
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
  }
}

fs::path Folder(const char* kind) {
  const char* source = std::getenv("SKAT_SOURCE_DIR");
  return fs::path(source != nullptr ? source : ".") / "tests" / "fuzz" / kind / SKAT_FUZZ_TARGET;
}

TEST(SKAT_FUZZ_SUITE, TheCorpusRunsCleanly) {
  const std::vector<fs::path> files = Inputs(Folder("corpus"));
  ASSERT_FALSE(files.empty()) << "no corpus in " << Folder("corpus");
  Replay(files);
}

TEST(SKAT_FUZZ_SUITE, EveryInputThatEverFailedRunsCleanly) { Replay(Inputs(Folder("failures"))); }

}  // namespace
