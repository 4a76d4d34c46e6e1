// tova-tool new: writes a small, complete game source folder to start from.
//   new GAME_DIR
// The folder gets the configuration text, the scripts (a start script with a background, two
// speakers, a choice and an ending, and the definition files) and placeholder pictures; then
//   tova-tool build GAME_DIR OUT_DIR
// makes it a playable game. An existing file is never overwritten.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "tool.h"
#include "tools/new_game/template.h"

namespace tova::tool {

int RunNew(const Args& args) {
  if (args.size() != 1 || args[0].rfind("-", 0) == 0) {
    std::fprintf(stderr, "usage: tova-tool new GAME_DIR\n");
    return 2;
  }
  const std::string& dir = args[0];
  for (const new_game::TemplateFile& file : new_game::TemplateFiles()) {
    if (platform::FileExists(dir + "/" + file.path)) return Failure(dir + "/" + file.path, "exists already; nothing was written");
  }
  if (!platform::MakeDirectory(dir) || !platform::MakeDirectory(dir + "/scripts") ||
      !platform::MakeDirectory(dir + "/pictures")) {
    return Failure(dir, "cannot be created");
  }
  for (const new_game::TemplateFile& file : new_game::TemplateFiles()) {
    const std::string path = dir + "/" + file.path;
    if (!platform::WriteFileAtomic(path, reinterpret_cast<const uint8_t*>(file.text), std::strlen(file.text),
                                   platform::FileAccess::Shared)) {
      return Failure(path, "cannot be written");
    }
  }
  if (!new_game::WritePlaceholderArt(dir + "/pictures")) return Failure(dir + "/pictures", "cannot be written");
  std::printf("%s: a new game. Build it with: tova-tool build %s OUT_DIR\n", dir.c_str(), dir.c_str());
  return 0;
}

}  // namespace tova::tool
