// The engine configuration record read from "_CONFIG.TVA" and the per-user values.
#pragma once
#include <string>

namespace tova {

struct GameConfig {
  std::string gameName;
  std::string windowTitle;
  int screenWidth = 640;
  int screenHeight = 480;
  int windowSizing = 0;
};

}  // namespace tova
