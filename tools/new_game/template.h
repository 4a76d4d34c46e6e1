// The game "tova-tool new" writes: a small, complete source folder that "tova-tool build" turns
// into a playable game (a title screen, a short story with a voiced line, music, an effect, a
// choice and an ending, and every system screen with its pictures).
#pragma once
#include <string>
#include <vector>

namespace tova::tool::new_game {

struct TemplateFile {
  const char* path;  // inside the game source folder
  const char* text;
};

const std::vector<TemplateFile>& TemplateFiles();

// A registry key for a new game: the folder's name reduced to letters, digits, "-" and "_"
// ("game" when nothing is left), cut to 40 bytes, then "-" and eight hex digits of the seed.
std::string RegistryKeyFor(const std::string& folderName, unsigned seed);

// The template's text with "@GAME_NAME@" and "@REGISTRY_KEY@" filled in.
std::string FillTemplate(const std::string& text, const std::string& gameName, const std::string& registryKey);

// Draws the pictures into folder (PNG files named as the scripts and screens use them). False
// when a file cannot be written.
bool WritePlaceholderArt(const std::string& folder);

// Writes the sounds into folder's music/, voice/ and effect/ (made beforehand). False when a file
// cannot be written.
bool WriteTemplateSounds(const std::string& folder);

}  // namespace tova::tool::new_game
