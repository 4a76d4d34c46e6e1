// The window's icon: the game folder's "ICON.PNG" when the author ships one, else the engine's
// own, drawn here.
#pragma once
#include <cstdint>
#include <vector>

namespace tova {

struct Engine;

struct IconPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgra;  // pitch = width * 4
};

inline constexpr const char* kIconFile = "ICON.PNG";
inline constexpr int kMaxIconSide = 512;  // larger pictures are not icons; the engine's own is used

// The engine's icon, size x size: a speech balloon on a rounded square.
IconPicture DefaultWindowIcon(int size);

// The icon of the game: "ICON.PNG" of the current folder when it decodes and is at most
// kMaxIconSide on each side, else DefaultWindowIcon(32).
IconPicture GameWindowIcon();

// Sets the game's icon on the window.
void ApplyWindowIcon(Engine& engine);

}  // namespace tova
