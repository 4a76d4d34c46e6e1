// Rule pictures and the procedural masks.
#include "scene/rule_mask.h"

#include <algorithm>
#include <cstring>

#include "app/engine.h"
#include "scene/transition.h"
#include "scene/scene_pictures.h"
#include "scene/scene_vars.h"
#include "script/script_error.h"

namespace tova {

namespace {

constexpr int kBandSize = 40;  // boxes of the diagonal mask

TransitionState& Transition(Engine& engine) { return engine.scene.transition; }

// The rule image and graphic are forgotten.
void DropRule(Engine& engine) {
  TransitionState& t = Transition(engine);
  DropGraphic(engine, t.ruleGraphic);
  DropSoftImage(engine, t.ruleImage);
  t.ruleGraphicOfImage = false;
}

// Writes grey levels into an 8-bit image of w x h (pitch w).
struct MaskCanvas {
  uint8_t* pixels;
  int width;
  int height;

  // Rows out of range are ignored, so FillMask can write mirrored rows without checking the
  // bounds.
  void Row(int y, int value) {
    if (y >= 0 && y < height) std::memset(pixels + static_cast<size_t>(y) * width, value, width);
  }
  void Column(int x, int value) {
    if (x < 0 || x >= width) return;
    for (int y = 0; y < height; ++y) pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(value);
  }
  // The box (x1, y1)-(x2, y2), x2 and y2 exclusive, clipped to the image.
  void Box(int x1, int y1, int x2, int y2, int value) {
    x1 = std::max(x1, 0), y1 = std::max(y1, 0);
    x2 = std::min(x2, width), y2 = std::min(y2, height);
    for (int y = y1; y < y2; ++y) {
      if (x2 > x1) std::memset(pixels + static_cast<size_t>(y) * width + x1, value, x2 - x1);
    }
  }
};

// The low 8 bits of the engine's random generator.
int RandomLevel(Engine& engine) { return engine.random.Next() & 0xFF; }

// Each kind writes grey levels from 0 to 255 that set the order in which the wipe reaches each
// area. The random kinds take one value from engine.random for each pixel, box or row, which moves
// the generator on.
void FillMask(Engine& engine, MaskCanvas& m, int kind) {
  const int w = m.width, h = m.height;
  switch (kind) {
    case kMaskRowsFromEdges:
      // The loop runs over the whole height, so when h is even each row is written once. Even rows
      // get row * 255 / h, and odd rows get (h - 1 - row) * 255 / h. For h = 480, rows 0 and 479
      // get 0, and row 1 gets 253.
      for (int i = 0; i < h; i += 2) {
        m.Row(i, i * 255 / h);
        m.Row(h - 1 - i, i * 255 / h);
      }
      break;
    case kMaskColumnsFromEdges:
      // Columns are interleaved in the same way. Column writes the whole height each time, so the
      // loop makes about w * h writes.
      for (int i = 0; i < w; i += 2) {
        m.Column(i, i * 255 / w);
        m.Column(w - 1 - i, i * 255 / w);
      }
      break;
    case kMaskNoise:
      for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) m.pixels[i] = static_cast<uint8_t>(RandomLevel(engine));
      break;
    case kMaskSquares4:
    case kMaskSquares16:
    case kMaskSquares64: {
      // Box clips the squares at the right and bottom edges, so a partial square still gets one
      // level.
      const int side = kind == kMaskSquares4 ? 4 : kind == kMaskSquares16 ? 16 : 64;
      for (int y = 0; y < h; y += side) {
        for (int x = 0; x < w; x += side) m.Box(x, y, x + side, y + side, RandomLevel(engine));
      }
      break;
    }
    case kMaskRandomRows:
    case kMaskRandomRows2:
      for (int y = 0; y < h; ++y) m.Row(y, RandomLevel(engine));
      break;
    case kMaskDiagonal: {
      // A 640 x 480 screen gives n = (640 + 480) / 40 = 28. The box at grid column i - j and grid
      // row j lies on anti-diagonal i and gets level i * 255 / 28. Boxes that fall past the right
      // edge are clipped away.
      const int n = (w + h) / kBandSize;
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < h / kBandSize && j <= i; ++j) {
          const int x = (i - j) * kBandSize, y = j * kBandSize;
          m.Box(x, y, x + kBandSize, y + kBandSize, i * 255 / n);
        }
      }
      break;
    }
    case kMaskLeftToRight: {
      // Strips of w / 255 pixels; on a screen narrower than 255 pixels, strips of one pixel.
      const int s = std::max(w / 255, 1);
      // Each strip takes its level from its left edge. With w = 640, s is 2, and the strip at x =
      // 320 gets 320 * 255 / 640 = 127.
      for (int x = 0; x < w; x += s) m.Box(x, 0, x + s, h, x * 255 / w);
      break;
    }
    default:
      break;  // an unknown kind leaves the mask cleared
  }
}

}  // namespace

// ruleName is set only after a load succeeds. ReloadRulePicture and RemakeRuleGraphic later reload
// the rule from that name, and the graphic is made at once from the adopted image.
void SetRule(Engine& engine, const std::string& name) {
  TransitionState& t = Transition(engine);
  DropRule(engine);
  t.ruleName.clear();
  if (name.empty()) return;
  int width = 0, height = 0;
  const int image = LoadPictureDirect(engine, name, width, height);
  if (image < 0) {
    ReportScriptError(engine, kScriptErrorRun, "MASK:", name, " がない");
    return;
  }
  t.ruleName = name;
  t.ruleImage = image;
  MakeRuleGraphicFromImage(engine);
}

void ReloadRulePicture(Engine& engine) {
  // The name is copied, not referenced, because SetRule clears ruleName before it loads.
  const std::string name = Transition(engine).ruleName;
  if (!name.empty()) SetRule(engine, name);
}

void BuildMask(Engine& engine, int kind) {
  TransitionState& t = Transition(engine);
  platform::Renderer& renderer = engine.platform->renderer();
  // Only the image is replaced, and ruleName is kept. With ruleGraphicOfImage false, a rebuild
  // before the mask's graphic is made remakes the graphic from the named rule picture instead.
  DropSoftImage(engine, t.ruleImage);
  t.ruleGraphicOfImage = false;
  const int w = engine.state.screenWidth, h = engine.state.screenHeight;
  t.ruleImage = renderer.CreatePaletteImage(w, h);
  if (t.ruleImage < 0) return;
  // Palette entry i is level i in all four channels, alpha included, so each byte FillMask writes
  // stands for its own grey level.
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<uint8_t>(i);
    renderer.SetPaletteEntry(t.ruleImage, i, v, v, v, v);
  }
  // The canvas writes one byte per pixel with a pitch of w bytes.
  MaskCanvas canvas{renderer.SoftImagePixels(t.ruleImage), w, h};
  FillMask(engine, canvas, kind);
}

void MakeRuleGraphicFromImage(Engine& engine) {
  TransitionState& t = Transition(engine);
  DropGraphic(engine, t.ruleGraphic);
  t.ruleGraphicOfImage = false;
  // With no rule image, the graphic stays -1 and ruleGraphicOfImage stays false.
  if (t.ruleImage < 0) return;
  t.ruleGraphic = engine.platform->renderer().MakeRuleGraphic(t.ruleImage);
  // The flag is true only when the renderer returned a graphic.
  t.ruleGraphicOfImage = t.ruleGraphic >= 0;
}

void RemakeRuleGraphic(Engine& engine) {
  TransitionState& t = Transition(engine);
  // The old number is only reset, not deleted, because every graphic is already gone and the
  // number may now belong to a new graphic.
  t.ruleGraphic = -1;
  if (t.ruleGraphicOfImage) {
    MakeRuleGraphicFromImage(engine);
    return;
  }
  if (t.ruleName.empty()) return;
  int width = 0, height = 0;
  int picture = LoadPictureDirect(engine, t.ruleName, width, height);
  if (picture < 0) return;
  // The loaded picture is used only to make the graphic and is deleted afterwards; the rule image
  // (a mask, in this case) is left as it is.
  t.ruleGraphic = engine.platform->renderer().MakeRuleGraphic(picture);
  DropSoftImage(engine, picture);
}

void RuleFade(Engine& engine, int ms, const std::string& name) {
  // In skip mode nothing changes, not even the rule picture.
  if (engine.state.skipMode) return;
  TransitionState& t = Transition(engine);
  SetRule(engine, name);
  t.type = kTransitionRuleFade;
  t.counter = t.total = ms;
  engine.state.presentationLock = TransitionLock(engine);
}

}  // namespace tova
