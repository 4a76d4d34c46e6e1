/*
 * Finds the per-user folders from environment variables, the password database and user-dirs.dirs,
 * and makes or checks folders. Each environment value passes through AbsoluteVariable, so an
 * unset, empty or relative one counts as absent and the home-based fallback is used instead.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files.h"

namespace tova::platform {

namespace {

std::optional<std::string> AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return std::string(value);
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string HomeFolder() {
  if (auto home = AbsoluteVariable("HOME")) return *home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
  return "/";
}

std::string DataHome() { return AbsoluteVariable("XDG_DATA_HOME").value_or(HomeFolder() + "/.local/share"); }

std::string CacheHome() { return AbsoluteVariable("XDG_CACHE_HOME").value_or(HomeFolder() + "/.cache"); }

std::optional<std::string> PicturesFolderFromUserDirs(const std::string& text, const std::string& home) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line = TrimBlanks(std::string_view(text).substr(start, end - start));
    // On the last line end equals size, so start moves past it and the loop ends.
    start = end + 1;
    constexpr std::string_view kName = "XDG_PICTURES_DIR=";
    if (line.substr(0, kName.size()) != kName) continue;
    std::string_view value = line.substr(kName.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Values with a quote inside are skipped; later XDG_PICTURES_DIR lines are still tried and the
    // first usable one wins.
    if (value.find('"') != std::string_view::npos) continue;
    constexpr std::string_view kHome = "$HOME";
    // "$HOME" counts only as a whole word: with home "/home/u", "$HOME/Bilder" gives
    // "/home/u/Bilder", while "$HOMEX" falls through and, not starting with '/', is skipped.
    if (value.substr(0, kHome.size()) == kHome && (value.size() == kHome.size() || value[kHome.size()] == '/')) {
      return home + std::string(value.substr(kHome.size()));
    }
    if (!value.empty() && value.front() == '/') return std::string(value);
  }
  return std::nullopt;
}

std::string PicturesFolder() {
  if (auto pictures = AbsoluteVariable("XDG_PICTURES_DIR")) return *pictures;
  const std::string home = HomeFolder();
  const std::string config = AbsoluteVariable("XDG_CONFIG_HOME").value_or(home + "/.config");
  // The file is small; a huge one is not a user-dirs file.
  if (auto bytes = ReadFileHead(config + "/user-dirs.dirs", 64 * 1024)) {
    if (auto folder = PicturesFolderFromUserDirs(std::string(bytes->begin(), bytes->end()), home)) return *folder;
  }
  return home + "/Pictures";
}

bool MakePrivateFolders(const std::string& path) {
  if (path.empty()) return false;
  // The search starts at 1, so "/a/b" makes "/a" then "/a/b"; the last pass uses the whole path.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    // EEXIST is accepted even when the entry is not a folder; the IsDirectory check afterwards
    // catches that. Parents that already exist keep their mode.
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return IsDirectory(path);
}

bool FolderWritable(const std::string& path) {
  return IsDirectory(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string FolderNameForKey(const std::string& key) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (size_t i = 0; i < key.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(key[i]);
    // A dot is kept except in first place, and '%' is itself escaped, so ".." becomes "%2E." and
    // '/' becomes "%2F".
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || (c == '.' && i > 0);
    if (plain) {
      name += static_cast<char>(c);
    } else {
      name += '%';
      name += kHex[c >> 4];
      name += kHex[c & 15];
    }
  }
  return name.empty() ? "_" : name;
}

}  // namespace tova::platform
