// What the build made from a source file (a packed picture, an Ogg voice), kept under a name made
// from the SHA-256 of the recipe and the file's bytes. A rebuild that finds a file unchanged takes
// the earlier result instead of encoding it again. The recipe names the encoder and its settings;
// its version goes up whenever the encoder's output changes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tova::tool {

class BuildCache {
 public:
  // No folder: nothing is kept and nothing found.
  explicit BuildCache(std::string folder = "") : folder_(std::move(folder)) {}

  // $XDG_CACHE_HOME/tova/build (or ~/.cache/tova/build).
  static std::string DefaultFolder();

  static std::string Key(const std::string& recipe, const std::vector<uint8_t>& input);

  std::optional<std::vector<uint8_t>> Find(const std::string& key) const;
  // A failure to store is not an error: the build goes on without the cache.
  void Store(const std::string& key, const std::vector<uint8_t>& output) const;

  bool enabled() const { return !folder_.empty(); }
  const std::string& folder() const { return folder_; }

 private:
  std::string PathOf(const std::string& key) const;
  std::string folder_;
};

}  // namespace tova::tool
