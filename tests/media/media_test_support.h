// Shared helpers of the media tests: scratch folders, small pictures, a
// program module of our own and the headless host.
#pragma once

#include <unistd.h>

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "platform/resources.h"

namespace media::testing {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("skat_media_" + std::to_string(::getpid()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path File(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A plain picture of one colour, PNG encoded.
inline std::vector<uint8_t> Png(int w, int h, QColor color) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(color);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The program's own bitmaps for a test.
class TestProgramModule final : public platform::ResourceModule {
 public:
  void Add(int id, std::vector<uint8_t> png) { bitmaps_[id] = std::move(png); }
  std::span<const uint8_t> FindBitmap(int id) const override {
    auto it = bitmaps_.find(id);
    return it == bitmaps_.end() ? std::span<const uint8_t>() : std::span<const uint8_t>(it->second);
  }
  std::span<const uint8_t> FindData(uint32_t, int) const override { return {}; }

 private:
  std::map<int, std::vector<uint8_t>> bitmaps_;
};

class HeadlessHost {
 public:
  HeadlessHost() : backend_(&host::headless::Start({})) {}
  ~HeadlessHost() { host::headless::Stop(); }
  host::headless::HeadlessBackend& backend() { return *backend_; }

 private:
  host::headless::HeadlessBackend* backend_;
};

// The folders of the build; the environment of the test run names them, the
// build's own values stand in when it does not.
inline std::string FromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value ? value : fallback;
}

inline std::filesystem::path SnapshotDir() {
  std::filesystem::path path = FromEnvironment("SKAT_SNAPSHOT_DIR", SKAT_TEST_SNAPSHOT_DIR);
  std::filesystem::create_directories(path);
  return path;
}

inline std::filesystem::path DataDir() {
  return std::filesystem::path(FromEnvironment("SKAT_BINARY_DIR", SKAT_TEST_BINARY_DIR)) / "data";
}

inline std::filesystem::path SourceDir() { return FromEnvironment("SKAT_SOURCE_DIR", SKAT_TEST_SOURCE_DIR); }

}  // namespace media::testing
