#include "build_cache.h"

#include "platform/files.h"
#include "platform/user_folders.h"
#include "sha256.h"

namespace tova::tool {

std::string BuildCache::DefaultFolder() { return platform::CacheHome() + "/tova/build"; }

std::string BuildCache::Key(const std::string& recipe, const std::vector<uint8_t>& input) {
  Sha256 hash;
  hash.Add(recipe);
  hash.Add(std::string(1, '\0'));
  hash.Add(input.data(), input.size());
  return hash.HexDigest();
}

// Entries are spread over 256 folders by the key's first two digits.
std::string BuildCache::PathOf(const std::string& key) const { return folder_ + "/" + key.substr(0, 2) + "/" + key; }

namespace {

// An entry is the output followed by the 64 hex digits of its own SHA-256, so that a damaged
// entry is taken for a missing one.
constexpr size_t kCheckSize = 64;

std::string DigestOf(const uint8_t* data, size_t size) {
  Sha256 hash;
  hash.Add(data, size);
  return hash.HexDigest();
}

}  // namespace

std::optional<std::vector<uint8_t>> BuildCache::Find(const std::string& key) const {
  if (!enabled()) return std::nullopt;
  std::optional<std::vector<uint8_t>> entry = platform::ReadWholeFile(PathOf(key));
  if (!entry || entry->size() < kCheckSize) return std::nullopt;
  const size_t size = entry->size() - kCheckSize;
  if (DigestOf(entry->data(), size) != std::string(entry->begin() + static_cast<ptrdiff_t>(size), entry->end())) {
    return std::nullopt;
  }
  entry->resize(size);
  return entry;
}

void BuildCache::Store(const std::string& key, const std::vector<uint8_t>& output) const {
  if (!enabled()) return;
  if (!platform::MakePrivateFolders(folder_ + "/" + key.substr(0, 2))) return;
  std::vector<uint8_t> entry = output;
  const std::string check = DigestOf(output.data(), output.size());
  entry.insert(entry.end(), check.begin(), check.end());
  platform::WriteFileAtomic(PathOf(key), entry, platform::FileAccess::Private);
}

}  // namespace tova::tool
