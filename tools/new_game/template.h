// The game "tova-tool new" writes: a small, complete source folder that "tova-tool build" turns
// into a playable game (a background, two speakers, a choice and an ending).
#pragma once
#include <string>
#include <vector>

namespace tova::tool::new_game {

struct TemplateFile {
  const char* path;  // inside the game source folder
  const char* text;
};

const std::vector<TemplateFile>& TemplateFiles();

// Draws the placeholder pictures into folder (PNG files named as the scripts use them). False
// when a file cannot be written.
bool WritePlaceholderArt(const std::string& folder);

}  // namespace tova::tool::new_game
