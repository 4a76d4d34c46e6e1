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
  // The file that holds a key's values; empty when the key is empty.
  std::string FileOf(const std::string& key) const;

 private:
  std::string root_;
};

// The pieces of the store, open to tests and fuzzing.
//
// File name of a key: "\\" becomes "_", ASCII letters, digits and "-" stay, a Shift-JIS key
// becomes UTF-8 when it converts both ways, every other byte is written as %XX; then ".ini".
// Distinct keys give distinct names, and no name can leave the folder. Empty key: empty name.
std::string SettingsFileName(const std::string& key);
// The raw text of a value in INI text: the first "name=value" line of the first matching
// section (section and value names compared without regard to ASCII case), unescaped.
// Malformed lines are skipped; any input is safe.
std::optional<std::string> FindIniValue(const std::string& text, const std::string& section,
                                        const std::string& name);
// INI text with one value set: the first matching line is replaced, or a line is added at the
// end of the section, or a new section is appended. Every other line is kept as it was.
std::string SetIniValue(const std::string& text, const std::string& section, const std::string& name,
                        const std::string& value);

}  // namespace tova::platform
