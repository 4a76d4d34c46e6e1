// The message window's pictures: the window, the name plate, the click-wait icon strip, the
// quick buttons 1..10 and 16 (panic) in their three states with their words, and face portraits for the window cut from the
// characters' bodies and faces (so AddCharacters must run first).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art.h"
#include "shapes.h"
#include "text.h"

namespace demo_art {

namespace {

constexpr double kPi = 3.14159265358979323846;

const Canvas* Find(const std::vector<Picture>& pictures, const std::string& name) {
  for (const Picture& p : pictures) {
    if (p.name == name) return &p.canvas;
  }
  return nullptr;
}

// A dark, slightly translucent panel with a light rim and a soft top highlight.
Canvas Window(int width, int height) {
  Canvas c(width, height);
  const Box all{0, 0, static_cast<double>(width), static_cast<double>(height)};
  Shape panel = RoundedBox({12, 10, width - 12.0, height - 8.0}, 22);
  c.Fill(Grow(panel, 3), all, Hex(0xD8E4FF, 0.55));
  c.Fill(panel, all, Linear({0, 10}, {0, height - 8.0}, {{0, Hex(0x1E2A4A, 0.86)}, {1, Hex(0x0E1426, 0.92)}}));
  c.Fill(RoundedBox({26, 18, width - 26.0, 50}, 14), all,
         Linear({0, 18}, {0, 50}, {{0, Hex(0xFFFFFF, 0.10)}, {1, Hex(0xFFFFFF, 0.0)}}));
  // A fine line above the quick buttons.
  c.Fill(RoundedBox({40, height - 42.0, width - 40.0, height - 41.0}, 0.5), all, Hex(0xB8C8F0, 0.35));
  return c;
}

Canvas NamePlate() {
  Canvas c(280, 52);
  const Box all{0, 0, 280, 52};
  Shape plate = RoundedBox({4, 4, 276, 48}, 20);
  c.Fill(Grow(plate, 2), all, Hex(0xFFE8A0, 0.8));
  c.Fill(plate, all, Linear({0, 4}, {280, 48}, {{0, Hex(0x3A2E5C, 0.95)}, {1, Hex(0x1E2A4A, 0.95)}}));
  return c;
}

// Eight frames of a small arrow bobbing down and back, 32 x 32 each.
Canvas ClickWait(int frames) {
  Canvas c(32 * frames, 32);
  const Box all{0, 0, 32.0 * frames, 32};
  for (int f = 0; f < frames; ++f) {
    const double x = 32.0 * f + 16;
    const double y = 13 + 4 * std::sin(f * 2 * kPi / frames);
    Shape arrow = Polygon({{x - 9, y - 5}, {x + 9, y - 5}, {x, y + 7}});
    c.Fill(Grow(arrow, 2), all, Hex(0x101830, 0.6));
    c.Fill(arrow, all, Linear({0, y - 5}, {0, y + 7}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFD060)}}));
    c.Fill(RoundedBox({x - 8, 26, x + 8, 28}, 1), all, Hex(0xFFFFFF, 0.25 + 0.2 * std::cos(f * 2 * kPi / frames)));
  }
  return c;
}

// The word on quick button n.
const char* QuickWord(int n) {
  switch (n) {
    case 1: return "スキップ";
    case 2: return "消す";
    case 3: return "履歴";
    case 4: return "オート";
    case 5: return "Ｑセーブ";
    case 6: return "Ｑロード";
    case 7: return "セーブ";
    case 8: return "ロード";
    case 9: return "設定";
    case 16: return "退避";
    default: return "音声";
  }
}

// Quick button n in a state: 0 normal, 1 under the mouse, 2 active (skip or auto running).
Canvas QuickButton(int n, int state) {
  Canvas c(64, 24);
  const Box all{0, 0, 64, 24};
  const uint32_t fills[3][2] = {{0x2C3A66, 0x1A2444}, {0x5A78C8, 0x3A56A0}, {0xE8A23A, 0xC0701C}};
  Shape pill = RoundedBox({1, 1, 63, 23}, 11);
  c.Fill(pill, all, Linear({0, 1}, {0, 23}, {{0, Hex(fills[state][0], 0.92)}, {1, Hex(fills[state][1], 0.92)}}));
  c.Fill(Subtract(pill, RoundedBox({2.2, 2.2, 61.8, 21.8}, 10)), all, Hex(0xDDE6FF, state == 0 ? 0.45 : 0.85));
  const char* word = QuickWord(n);
  const int size = std::string(word).size() > 9 ? 13 : 14;
  DrawTextIn(c, word, {0, 0, 64, 24}, size, state == 0 ? Hex(0xE0E8FF) : Hex(0xFFFFFF), true);
  return c;
}

// A head-and-shoulders portrait for the window: the body's head with one of the faces.
bool Portrait(const std::vector<Picture>& pictures, const std::string& chr, int mood, Canvas& out) {
  const Canvas* body = Find(pictures, "chr_" + chr + "_body");
  const Canvas* face = Find(pictures, "chr_" + chr + "_f" + std::to_string(mood));
  if (body == nullptr || face == nullptr) return false;
  Canvas whole = *body;
  whole.Draw(*face, 140, 140);
  out.Draw(whole, -120, -40);
  return true;
}

// The panic picture: a plain spreadsheet, the kind of screen a player would rather be seen with.
Canvas PanicScreen(int width, int height) {
  Canvas c(width, height, Hex(0xFFFFFF));
  const Box all{0, 0, static_cast<double>(width), static_cast<double>(height)};
  c.Fill(RoundedBox({0, 0, static_cast<double>(width), 56}, 0), all, Hex(0x217346));
  c.Fill(RoundedBox({0, 56, static_cast<double>(width), 96}, 0), all, Hex(0xF3F3F3));
  for (int i = 0; i < 6; ++i) c.Fill(RoundedBox({16.0 + i * 90, 18, 86.0 + i * 90, 38}, 4), all, Hex(0xFFFFFF, 0.85));
  const double top = 96, rowH = 24, colW = 110, left = 48;
  for (double y = top; y < height; y += rowH) c.Fill(RoundedBox({0, y, static_cast<double>(width), y + 1}, 0), all, Hex(0xD4D4D4));
  for (double x = left; x < width; x += colW) c.Fill(RoundedBox({x, top, x + 1, static_cast<double>(height)}, 0), all, Hex(0xD4D4D4));
  c.Fill(RoundedBox({0, top, left, static_cast<double>(height)}, 0), all, Hex(0xEDEDED, 0.9));
  // Figures in the cells: short grey bars of varying length.
  Sequence random(20010401);
  for (double y = top + 7; y + 10 < height; y += rowH) {
    for (double x = left + 10; x + colW < width; x += colW) {
      if (random.Next() < 0.35) continue;
      const double w = random.Range(20, colW - 24);
      c.Fill(RoundedBox({x + colW - 20 - w, y, x + colW - 20, y + 9}, 2), all, Hex(0x6A6A6A, 0.8));
    }
  }
  return c;
}

}  // namespace

bool WritePanicBitmap(const std::string& path, int width, int height) {
  const Canvas canvas = PanicScreen(width, height);
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const uint32_t pixelBytes = static_cast<uint32_t>(rowBytes) * height;
  std::vector<uint8_t> file(54 + pixelBytes, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  file[26] = 1;
  file[28] = 24;
  put32(34, pixelBytes);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = file.data() + 54 + static_cast<size_t>(height - 1 - y) * rowBytes;  // bottom-up
    for (int x = 0; x < width; ++x) {
      const Colour c = canvas.At(x, y);
      auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
      row[x * 3] = byte(c.b);
      row[x * 3 + 1] = byte(c.g);
      row[x * 3 + 2] = byte(c.r);
    }
  }
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  return std::fclose(out) == 0 && ok;
}

void AddWindowParts(std::vector<Picture>& out) {
  out.push_back({"sys_tw", Window(1280, 220), true});
  out.push_back({"sys_np", NamePlate(), true});
  out.push_back({"sys_clickw", ClickWait(8), true});
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16}) {
    char name[16];
    for (int state = 0; state < 3; ++state) {
      std::snprintf(name, sizeof name, "sys_qb%02d%c", n, "abc"[state]);
      out.push_back({name, QuickButton(n, state), true});
    }
  }
  const struct {
    const char* chr;
    int mood;
  } faces[] = {{"a", 1}, {"a", 2}, {"a", 3}, {"a", 4}, {"b", 1}, {"b", 3}, {"b", 4}, {"c", 1}, {"c", 2}};
  for (const auto& f : faces) {
    Canvas portrait(200, 240);
    if (Portrait(out, f.chr, f.mood, portrait)) {
      out.push_back({std::string("face_") + f.chr + std::to_string(f.mood), portrait, true});
    }
  }
}

}  // namespace demo_art
