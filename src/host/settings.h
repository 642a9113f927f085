// The settings store that takes the registry's place: a small text file
// in the user's configuration folder holding named values under named
// keys (both compared without regard to case, as registry names are).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class SettingsStore {
 public:
  // The store of the file at `path` (native path); the file is read now
  // when it exists. An unreadable or damaged line is skipped.
  explicit SettingsStore(std::string path = DefaultPath());

  // <user configuration folder>/settings.ini
  static std::string DefaultPath();

  std::optional<std::string> Get(std::string_view key, std::string_view name) const;
  void Set(std::string_view key, std::string_view name, std::string_view value);
  bool Remove(std::string_view key, std::string_view name);
  bool HasKey(std::string_view key) const;
  // Every value as (key, name, value), keys and names in their order.
  struct Entry {
    std::string key, name, value;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> Entries() const;
  // Writes the file (through a temporary file and a rename); false when
  // that fails.
  bool Save() const;
  bool Reload();
  const std::string& path() const { return path_; }

 private:
  struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::string path_;
  // key -> (name -> value); the map keeps the names as first written
  std::map<std::string, std::map<std::string, std::string, NoCase>, NoCase> keys_;
};

}  // namespace host
