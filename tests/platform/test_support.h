// Shared helpers of the platform tests: a scratch folder per test and the
// headless host.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "host/headless/headless.h"

namespace platform::testing {

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("skat_platform_" + std::to_string(::getpid()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
    // Others (the unprivileged user of the permission tests) may use it.
    std::filesystem::permissions(path_, std::filesystem::perms::all);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// File permissions do not bind the superuser; the permission tests act as
// the unprivileged user "nobody" for their duration when they run as root.
class ScopedUnprivileged {
 public:
  ScopedUnprivileged() {
    if (::geteuid() == 0 && ::seteuid(65534) == 0) dropped_ = true;
  }
  ~ScopedUnprivileged() {
    if (dropped_) (void)::seteuid(0);
  }
  ScopedUnprivileged(const ScopedUnprivileged&) = delete;
  ScopedUnprivileged& operator=(const ScopedUnprivileged&) = delete;

 private:
  bool dropped_ = false;
};

// Starts the headless host for a test and stops it at the end.
class HeadlessHost {
 public:
  explicit HeadlessHost(const host::headless::Options& options = {})
      : backend_(&host::headless::Start(options)) {}
  ~HeadlessHost() { host::headless::Stop(); }
  host::headless::HeadlessBackend& backend() { return *backend_; }

 private:
  host::headless::HeadlessBackend* backend_;
};

}  // namespace platform::testing
