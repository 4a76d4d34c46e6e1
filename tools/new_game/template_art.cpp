// Placeholder pictures for a new game: flat shapes in clear colours, sized as the template's
// configuration expects, so that every name the scripts use resolves from the first build.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/png.h"
#include "tools/new_game/template.h"

namespace tova::tool::new_game {

namespace {

struct Picture {
  int width;
  int height;
  std::vector<uint8_t> bgra;

  Picture(int w, int h) : width(w), height(h), bgra(static_cast<size_t>(w) * h * 4, 0) {}

  void Put(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &bgra[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = argb & 0xFF;
    p[1] = (argb >> 8) & 0xFF;
    p[2] = (argb >> 16) & 0xFF;
    p[3] = argb >> 24;
  }
  void Box(int x1, int y1, int x2, int y2, uint32_t argb) {
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) Put(x, y, argb);
  }
  void Disc(int cx, int cy, int r, uint32_t argb) {
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Put(x, y, argb);
  }
  bool Write(const std::string& path, bool alpha) const { return platform::WritePngFile(path, width, height, bgra.data(), alpha); }
};

Picture Room() {
  Picture p(1280, 720);
  p.Box(0, 0, 1280, 480, 0xFFB8D8F0);    // wall
  p.Box(0, 480, 1280, 720, 0xFF8A6A4A);  // floor
  p.Box(160, 120, 520, 380, 0xFF5A8AC8);  // window
  p.Box(330, 120, 350, 380, 0xFFF0F0F0);
  return p;
}

Picture Lamp() {
  Picture p(120, 300);
  p.Box(55, 60, 65, 300, 0xFF404040);
  p.Disc(60, 50, 45, 0xFFFFE080);
  return p;
}

// A standing figure: body and head in the character's colour.
Picture Figure(uint32_t colour) {
  Picture p(400, 600);
  p.Box(110, 220, 290, 600, colour);
  p.Disc(200, 130, 90, 0xFFF2D2B6);
  return p;
}

Picture Face(uint32_t colour) {
  Picture p(160, 160);
  p.Disc(80, 80, 70, 0xFFF2D2B6);
  p.Box(20, 10, 140, 40, colour);
  p.Disc(55, 80, 8, 0xFF202020);
  p.Disc(105, 80, 8, 0xFF202020);
  return p;
}

Picture Frame(int w, int h, uint32_t fill, uint32_t edge) {
  Picture p(w, h);
  p.Box(0, 0, w, h, edge);
  p.Box(4, 4, w - 4, h - 4, fill);
  return p;
}

Picture ClickWait() {
  Picture p(32 * 8, 32);
  for (int frame = 0; frame < 8; ++frame) p.Disc(frame * 32 + 16, 16, 4 + frame % 4 * 2, 0xFFFFFFFF);
  return p;
}

}  // namespace

bool WritePlaceholderArt(const std::string& folder) {
  const struct {
    const char* name;
    Picture picture;
    bool alpha;
  } pictures[] = {
      {"BG_ROOM", Room(), false},
      {"LAMP", Lamp(), true},
      {"CHR_A", Figure(0xFFE07070), true},
      {"CHR_B", Figure(0xFF7070E0), true},
      {"FACE_A", Face(0xFFE07070), true},
      {"FACE_B", Face(0xFF7070E0), true},
      {"sys_tw", Frame(1280, 220, 0xC0202840, 0xE0A0B0D0), true},
      {"sys_np", Frame(280, 52, 0xE0304060, 0xF0A0B0D0), true},
      {"sys_sel", Frame(500, 40, 0xD0304060, 0xF0A0B0D0), true},
      {"sys_sel2", Frame(500, 40, 0xF0F0F0FF, 0xF0A0B0D0), true},
      {"sys_clickw", ClickWait(), true},
  };
  for (const auto& entry : pictures) {
    if (!entry.picture.Write(folder + "/" + entry.name + ".png", entry.alpha)) return false;
  }
  return true;
}

}  // namespace tova::tool::new_game
