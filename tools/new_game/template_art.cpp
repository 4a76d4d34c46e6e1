// The pictures of a new game, drawn here so that every name the scripts and the system screens
// use resolves from the first build: a room, two characters with faces, the message window, the
// title screen, the save and load screen, the configuration screen, the backlog and the question
// panel. Flat shapes in clear colours with the words in the installed Japanese gothic face; an
// author replaces them picture by picture, keeping each name and size.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/png.h"
#include "platform/sjis.h"
#include "tools/new_game/template.h"
#include "tools/new_game/template_layout.h"

namespace tova::tool::new_game {

namespace {

struct Picture {
  int width;
  int height;
  std::vector<uint8_t> bgra;

  Picture(int w, int h, uint32_t argb = 0) : width(w), height(h), bgra(static_cast<size_t>(w) * h * 4, 0) {
    if (argb) Box(0, 0, w, h, argb);
  }

  // Paints one pixel "source over" with a coverage 0..255.
  void Put(int x, int y, uint32_t argb, int coverage = 255) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &bgra[(static_cast<size_t>(y) * width + x) * 4];
    const int a = static_cast<int>(argb >> 24) * coverage / 255;
    const int keep = 255 - a;
    const int outA = a + p[3] * keep / 255;
    if (outA == 0) return;
    for (int k = 0; k < 3; ++k) {
      const int src = (argb >> (8 * k)) & 0xFF;
      p[k] = static_cast<uint8_t>((src * a + p[k] * p[3] * keep / 255) / outA);
    }
    p[3] = static_cast<uint8_t>(outA);
  }
  void Box(int x1, int y1, int x2, int y2, uint32_t argb) {
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) Put(x, y, argb);
  }
  // A box with rounded corners of radius r.
  void Round(int x1, int y1, int x2, int y2, int r, uint32_t argb) {
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) {
        const int dx = x < x1 + r ? x1 + r - x : x >= x2 - r ? x - (x2 - r - 1) : 0;
        const int dy = y < y1 + r ? y1 + r - y : y >= y2 - r ? y - (y2 - r - 1) : 0;
        if (dx * dx + dy * dy <= r * r) Put(x, y, argb);
      }
    }
  }
  // A rounded box with an edge of another colour.
  void Button(int x1, int y1, int x2, int y2, uint32_t fill, uint32_t edge) {
    Round(x1, y1, x2, y2, 10, edge);
    Round(x1 + 2, y1 + 2, x2 - 2, y2 - 2, 8, fill);
  }
  // A vertical gradient from top to bottom colour.
  void Gradient(int x1, int y1, int x2, int y2, uint32_t top, uint32_t bottom) {
    for (int y = y1; y < y2; ++y) {
      const int t = (y - y1) * 255 / std::max(1, y2 - y1 - 1);
      uint32_t c = 0;
      for (int k = 0; k < 4; ++k) {
        const int a = (top >> (8 * k)) & 0xFF, b = (bottom >> (8 * k)) & 0xFF;
        c |= static_cast<uint32_t>(a + (b - a) * t / 255) << (8 * k);
      }
      Box(x1, y, x2, y + 1, c);
    }
  }
  void Disc(int cx, int cy, int r, uint32_t argb) {
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Put(x, y, argb);
  }
  void Copy(const Picture& from) { bgra = from.bgra; }
  bool Write(const std::string& path, bool alpha) const { return platform::WritePngFile(path, width, height, bgra.data(), alpha); }
};

// Words: UTF-8 text in the gothic face the engine also uses, its top-left at x, y (centred on cx
// when centre is set). A machine without a Japanese face draws the pictures without words.
void Text(Picture& p, const std::string& utf8, int x, int y, int size, uint32_t argb, bool centre = false) {
  static std::vector<std::pair<int, std::unique_ptr<platform::FontFace>>> faces;
  platform::FontFace* face = nullptr;
  for (auto& [s, f] : faces) {
    if (s == size) face = f.get();
  }
  if (!face) {
    // "ＭＳ ゴシック" in Shift-JIS.
    faces.push_back({size, platform::FontFace::Open("\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e", size, true)});
    face = faces.back().second.get();
  }
  if (!face) return;
  const std::string sjis = platform::Utf8ToSjis(utf8).value_or("");
  std::vector<uint32_t> codes;
  for (size_t i = 0; i < sjis.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(sjis[i]);
    if (((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && i + 1 < sjis.size()) {
      codes.push_back(b << 8 | static_cast<uint8_t>(sjis[++i]));
    } else {
      codes.push_back(b);
    }
  }
  int width = 0;
  for (uint32_t code : codes) width += code > 0xFF ? size : size / 2;
  int pen = centre ? x - width / 2 : x;
  const int baseline = y + face->Ascent();
  for (uint32_t code : codes) {
    platform::GlyphImage g;
    if (face->RenderOutline(code, g)) {
      for (int gy = 0; gy < g.height; ++gy) {
        for (int gx = 0; gx < g.width; ++gx) {
          const int v = g.pixels[gy * g.pitch + gx];
          if (v) p.Put(pen + g.originX + gx, baseline - g.originY + gy, argb, v * 255 / 64);
        }
      }
    }
    pen += code > 0xFF ? size : size / 2;
  }
}

void TextIn(Picture& p, const std::string& utf8, const Rect& r, int size, uint32_t argb) {
  Text(p, utf8, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2 - size * 58 / 100, size, argb, true);
}

// Colours of the whole game: night blue panels, pale blue edges, warm light for what is lit.
constexpr uint32_t kPanel = 0xE0182440, kEdge = 0xF0A0B0D0, kInk = 0xFFF0F4FF, kLitFill = 0xFFFFE08A, kLitInk = 0xFF3A2410;
constexpr uint32_t kHoverFill = 0xFF5060A0;

Picture Room() {
  Picture p(1280, 720);
  p.Gradient(0, 0, 1280, 480, 0xFFC8E0F4, 0xFFA8C8E8);  // wall
  p.Gradient(0, 480, 1280, 720, 0xFF9A7A5A, 0xFF6A4A30);  // floor
  p.Box(160, 120, 520, 380, 0xFFE8F0F8);  // window frame
  p.Gradient(172, 132, 508, 368, 0xFF5A9AE0, 0xFFB0D8F8);
  p.Box(334, 132, 346, 368, 0xFFE8F0F8);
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
  p.Round(110, 220, 290, 600, 40, colour);
  p.Disc(200, 130, 90, 0xFFF2D2B6);
  p.Round(110, 40, 290, 110, 30, colour);
  p.Disc(170, 135, 9, 0xFF202020);
  p.Disc(230, 135, 9, 0xFF202020);
  return p;
}

Picture Face(uint32_t colour) {
  Picture p(160, 160);
  p.Disc(80, 80, 70, 0xFFF2D2B6);
  p.Round(20, 10, 140, 44, 16, colour);
  p.Disc(55, 84, 8, 0xFF202020);
  p.Disc(105, 84, 8, 0xFF202020);
  return p;
}

Picture Frame(int w, int h, uint32_t fill, uint32_t edge) {
  Picture p(w, h);
  p.Round(0, 0, w, h, 12, edge);
  p.Round(4, 4, w - 4, h - 4, 9, fill);
  return p;
}

Picture ClickWait() {
  Picture p(32 * 8, 32);
  for (int frame = 0; frame < 8; ++frame) p.Disc(frame * 32 + 16, 16, 4 + frame % 4 * 2, 0xFFFFFFFF);
  return p;
}

// The title: the room under the game's name, the words in a column on the right; lit, every word
// in its lit look (the click map cuts out the one under the pointer).
Picture Title(bool lit) {
  Picture p = Room();
  p.Round(60, 70, 760, 230, 30, 0xB0182440);
  Text(p, "わたしのゲーム", 100, 100, 72, 0xFFFFF6D8);
  Text(p, "tova-tool new で作ったゲーム", 104, 186, 24, 0xFFD0DCF8);
  for (int i = 0; i < kTitleItems; ++i) {
    const Rect r = TitleItem(i);
    if (lit) p.Button(r.x1, r.y1, r.x2, r.y2, kLitFill, 0xFFFFF6D8);
    else p.Button(r.x1, r.y1, r.x2, r.y2, kPanel, kEdge);
    TextIn(p, kTitleWords[i], r, 28, lit ? kLitInk : kInk);
  }
  return p;
}

// The save and load screen. The background holds every tab and button in its plain look, the
// lit and hover sheets the same places lit (the engine cuts out what it needs).
enum class Look { Plain, Lit, Hover };

void DrawSaveButtons(Picture& p, Look look) {
  const uint32_t fill = look == Look::Plain ? kPanel : look == Look::Lit ? kLitFill : kHoverFill;
  const uint32_t ink = look == Look::Lit ? kLitInk : kInk;
  for (const SaveButton& b : SaveButtons()) {
    p.Button(b.rect.x1, b.rect.y1, b.rect.x2, b.rect.y2, fill, kEdge);
    TextIn(p, b.word, b.rect, b.rect.y2 - b.rect.y1 >= 50 ? 22 : 20, ink);
  }
}

Picture SaveBackground(bool save) {
  Picture p(1280, 720, 0xD00C1428);
  Text(p, save ? "セーブ" : "ロード", 40, 36, 40, save ? 0xFFFFC8C0 : 0xFFC8FFC8);
  Text(p, save ? "保存する場所をクリック" : "続きから遊ぶ記録をクリック", 40, 84, 16, 0xFFB8C4E8);
  DrawSaveButtons(p, Look::Plain);
  return p;
}

Picture SaveSheet(Look look) {
  Picture p(1280, 720);
  DrawSaveButtons(p, look);
  return p;
}

Picture SlotFrame(bool hover) {
  Picture p(kSlotWidth, kSlotHeight);
  p.Round(0, 0, kSlotWidth, kSlotHeight, 10, hover ? 0xFFFFE08A : kEdge);
  p.Round(3, 3, kSlotWidth - 3, kSlotHeight - 3, 8, hover ? 0xF0304070 : 0xF0182440);
  p.Box(9, 11, 141, 89, 0xFF0A1020);  // the thumbnail's well
  return p;
}

Picture LatestMarker() {
  Picture p(60, 26);
  p.Round(0, 0, 60, 26, 8, 0xFFFFD060);
  Text(p, "最新", 30, 3, 18, kLitInk, true);
  return p;
}

// The question panel and its buttons: はい, いいえ, ＯＫ, plain and lit.
Picture Panel() { return Frame(520, 200, 0xF0182440, kEdge); }

Picture PanelButton(const char* word, bool lit) {
  Picture p(112, 40);
  p.Button(0, 0, 112, 40, lit ? kLitFill : 0xFF2A3860, kEdge);
  TextIn(p, word, {0, 0, 112, 40}, 20, lit ? kLitInk : kInk);
  return p;
}

// The configuration screen: the background with every word, the lit sheet (the state each item
// is in), the hover sheet and the sliders' knob.
Picture ConfigSheet(Look look) {
  Picture p(1280, 720);
  p.Gradient(0, 0, 1280, 720, 0xFF141C34, 0xFF0A0E1C);
  p.Round(30, 80, 1250, 620, 24, 0x80304070);
  Text(p, "設定", 40, 20, 40, 0xFFFFF6D8);
  for (const ConfigLabel& label : ConfigLabels()) Text(p, label.word, label.x, label.y, 22, kInk);
  const uint32_t fill = look == Look::Plain ? 0xFF2A3860 : look == Look::Lit ? 0xFF7A6AD0 : kHoverFill;
  for (const ConfigItem& item : ConfigItems()) {
    const Rect& r = item.rect;
    if (item.slider) {
      const int mid = (r.y1 + r.y2) / 2;
      p.Round(r.x1 + 4, mid - 4, r.x2 - 4, mid + 4, 4, look == Look::Hover ? 0xFFFFE08A : 0xFF56669A);
      for (int side = 0; side < 2; ++side) {
        const int x = r.x1 + (side == 0 ? kArrowLeft : kArrowRight);
        p.Button(x, r.y1, x + kArrowWidth, r.y1 + kArrowHeight, fill, kEdge);
        TextIn(p, side == 0 ? "－" : "＋", {x, r.y1, x + kArrowWidth, r.y1 + kArrowHeight}, 18, kInk);
      }
    } else {
      p.Button(r.x1, r.y1, r.x2, r.y2, fill, look == Look::Hover ? 0xFFFFE08A : kEdge);
      TextIn(p, item.word, r, 20, kInk);
    }
  }
  return p;
}

Picture Knob() {
  Picture p(20, 30);
  p.Round(1, 0, 19, 30, 6, 0xFF101830);
  p.Round(3, 2, 17, 28, 5, 0xFFF0F4FF);
  return p;
}

// The backlog: a dark sheet, its scroll bar, thumb, arrows and the voice-replay mark.
Picture BacklogBase() {
  Picture p(1280, 720, 0xE00A1020);
  Text(p, "これまでの会話（右クリックで戻る）", 40, 24, 24, 0xFFD0DCF8);
  return p;
}

Picture BacklogArrow(bool up, bool lit) {
  Picture p(40, 40);
  p.Button(0, 0, 40, 40, lit ? kLitFill : kPanel, kEdge);
  TextIn(p, up ? "▲" : "▼", {0, 0, 40, 40}, 20, lit ? kLitInk : kInk);
  return p;
}

Picture Speaker(bool lit) {
  Picture p(40, 36);
  p.Button(0, 0, 40, 36, lit ? kLitFill : kPanel, kEdge);
  TextIn(p, "♪", {0, 0, 40, 36}, 20, lit ? kLitInk : kInk);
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
      {"TITLE_BG", Title(false), false},
      {"TITLE_HI", Title(true), false},
      {"sys_tw", Frame(1280, 220, 0xC0202840, kEdge), true},
      {"sys_np", Frame(280, 52, 0xE0304060, kEdge), true},
      {"sys_sel", Frame(500, 52, 0xD0304060, kEdge), true},
      {"sys_sel2", Frame(500, 52, kLitFill, 0xFFFFF6D8), true},
      {"sys_clickw", ClickWait(), true},
      {"sys_sv1", SaveBackground(true), true},
      {"sys_ld1", SaveBackground(false), true},
      {"sys_sv2", SaveSheet(Look::Lit), true},
      {"sys_ld2", SaveSheet(Look::Lit), true},
      {"sys_sv_on", SaveSheet(Look::Hover), true},
      {"sys_ld_on", SaveSheet(Look::Hover), true},
      {"sys_sv3", SlotFrame(false), true},
      {"sys_sv4", SlotFrame(true), true},
      {"sys_sv_latest", LatestMarker(), true},
      {"sys_panel", Panel(), true},
      {"sys_panel_y1", PanelButton("はい", false), true},
      {"sys_panel_y2", PanelButton("はい", true), true},
      {"sys_panel_n1", PanelButton("いいえ", false), true},
      {"sys_panel_n2", PanelButton("いいえ", true), true},
      {"sys_panel_o1", PanelButton("ＯＫ", false), true},
      {"sys_panel_o2", PanelButton("ＯＫ", true), true},
      {"sys_cfg1", ConfigSheet(Look::Plain), false},
      {"sys_cfg2", ConfigSheet(Look::Lit), false},
      {"sys_cfg3", Knob(), true},
      {"sys_cfg4", ConfigSheet(Look::Hover), false},
      {"sys_bl_base", BacklogBase(), true},
      {"sys_bl_bar", Frame(40, 480, 0xC0182440, kEdge), true},
      {"sys_bl_cur", Frame(40, 60, 0xFFD0DCF8, kEdge), true},
      {"sys_bl_up1", BacklogArrow(true, false), true},
      {"sys_bl_up2", BacklogArrow(true, true), true},
      {"sys_bl_down1", BacklogArrow(false, false), true},
      {"sys_bl_down2", BacklogArrow(false, true), true},
      {"sys_bl_vr1", Speaker(false), true},
      {"sys_bl_vr2", Speaker(true), true},
  };
  for (const auto& entry : pictures) {
    if (!entry.picture.Write(folder + "/" + entry.name + ".png", entry.alpha)) return false;
  }
  return true;
}

}  // namespace tova::tool::new_game
