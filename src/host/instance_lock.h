// A named lock that only one running program holds: a lock file taken
// with flock in the user's runtime folder (else the configuration folder).
// The lock ends with the holder's process, also when it crashes.
#pragma once

#include <string>
#include <string_view>

namespace host {

class InstanceLock {
 public:
  enum class Result { Acquired, HeldElsewhere, Failed };

  // Tries to take the lock `name` (any text; made into a safe file name).
  // `folder` empty: the default folder.
  explicit InstanceLock(std::string_view name, std::string folder = {});
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Result result() const { return result_; }
  bool held() const { return result_ == Result::Acquired; }
  void Release();
  const std::string& path() const { return path_; }

  static std::string DefaultFolder();

 private:
  int fd_ = -1;
  Result result_ = Result::Failed;
  std::string path_;
};

}  // namespace host
