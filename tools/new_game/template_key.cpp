/*
 * Builds a game's registry key from its folder name and a seed, and puts a name and key into a
 * template's @GAME_NAME@ and @REGISTRY_KEY@ marks.
 */
#include <cstdio>
#include <string>

#include "tools/new_game/template.h"

namespace tova::tool::new_game {

std::string RegistryKeyFor(const std::string& folderName, unsigned seed) {
  std::string name;
  for (char c : folderName) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (plain && name.size() < 40) name += c;
  }
  if (name.empty()) name = "game";
  char suffix[16];
  // Seed 255 gives "-000000ff", so "My Game!" becomes "MyGame-000000ff".
  std::snprintf(suffix, sizeof suffix, "-%08x", seed);
  return name + suffix;
}

std::string FillTemplate(const std::string& text, const std::string& gameName, const std::string& registryKey) {
  std::string out = text;
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"@GAME_NAME@", gameName}, {"@REGISTRY_KEY@", registryKey}}) {
    // Searching resumes past the inserted value, so a value holding its own mark is not replaced
    // again.
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size())) out.replace(at, mark.size(), value);
  }
  return out;
}

}  // namespace tova::tool::new_game
