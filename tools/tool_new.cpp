// tova-tool new: writes a small, complete game source folder to start from.
//   new GAME_DIR
// The folder gets the configuration text, the scripts (a title screen, a short story with a
// voiced line, music, an effect, a choice and an ending, and the data scripts), the pictures of
// every screen and the sounds; then
//   tova-tool build GAME_DIR OUT_DIR
// makes it a playable game. Each new game gets its own registry key (the folder's name and a
// suffix from the clock and the system's randomness), so that games made from the template never
// share a save folder. An existing file is never overwritten.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "platform/files.h"
#include "tool.h"
#include "tools/new_game/template.h"

namespace tova::tool {

namespace {

std::string FolderName(const std::string& dir) {
  std::string name = dir;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The game's name in its configuration: the folder's name when it is plain printable ASCII that
// fits the field, else "my game".
std::string GameName(const std::string& folder) {
  if (folder.empty() || folder.size() > 60) return "my game";
  for (char c : folder) {
    if (c < 0x20 || c > 0x7E || c == '#') return "my game";
  }
  return folder;
}

unsigned KeySeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  std::random_device random;
  return static_cast<unsigned>(ticks) ^ static_cast<unsigned>(ticks >> 32) ^ random();
}

}  // namespace

int RunNew(const Args& args) {
  if (args.size() != 1 || args[0].rfind("-", 0) == 0) {
    std::fprintf(stderr, "usage: tova-tool new GAME_DIR\n");
    return 2;
  }
  const std::string& dir = args[0];
  for (const new_game::TemplateFile& file : new_game::TemplateFiles()) {
    if (platform::FileExists(dir + "/" + file.path)) return Failure(dir + "/" + file.path, "exists already; nothing was written");
  }
  for (const char* sub : {"", "/scripts", "/pictures", "/music", "/voice", "/effect"}) {
    if (!platform::MakeDirectory(dir + sub)) return Failure(dir + sub, "cannot be created");
  }
  const std::string folder = FolderName(dir);
  const std::string key = new_game::RegistryKeyFor(folder, KeySeed());
  for (const new_game::TemplateFile& file : new_game::TemplateFiles()) {
    const std::string path = dir + "/" + file.path;
    const std::string text = new_game::FillTemplate(file.text, GameName(folder), key);
    if (!platform::WriteFileAtomic(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                   platform::FileAccess::Shared)) {
      return Failure(path, "cannot be written");
    }
  }
  if (!new_game::WritePlaceholderArt(dir + "/pictures")) return Failure(dir + "/pictures", "cannot be written");
  if (!new_game::WriteTemplateSounds(dir)) return Failure(dir, "sounds cannot be written");
  std::printf("%s: a new game (registry key %s). Build it with: tova-tool build %s OUT_DIR\n", dir.c_str(), key.c_str(),
              dir.c_str());
  return 0;
}

}  // namespace tova::tool
