// Per-user values, kept where a Windows program would use the registry: one INI file per key
// under $XDG_CONFIG_HOME/tova/ (or ~/.config/tova/), sections and named values inside it.
// Integers are stored as decimal text; strings are stored byte for byte (Shift-JIS kept intact,
// with escapes for bytes that would break the line format). Every write replaces the file
// atomically.
#pragma once
#include <optional>
#include <string>

namespace tova::platform {

class SettingsStore {
 public:
  // root: the folder that holds the per-key files.
  explicit SettingsStore(std::string root);
  // $XDG_CONFIG_HOME/tova, or $HOME/.config/tova.
  static std::string DefaultRoot();

  // key is the registry-style path such as "Software\\Kestrelworks"; section and name as given.
  std::optional<int> ReadInt(const std::string& key, const std::string& section, const std::string& name) const;
  std::optional<std::string> ReadString(const std::string& key, const std::string& section,
                                        const std::string& name) const;
  int ReadInt(const std::string& key, const std::string& section, const std::string& name, int fallback) const {
    return ReadInt(key, section, name).value_or(fallback);
  }
  std::string ReadString(const std::string& key, const std::string& section, const std::string& name,
                         const std::string& fallback) const {
    return ReadString(key, section, name).value_or(fallback);
  }

  bool WriteInt(const std::string& key, const std::string& section, const std::string& name, int value);
  bool WriteString(const std::string& key, const std::string& section, const std::string& name,
                   const std::string& value);

  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

}  // namespace tova::platform
