/*
 * Draws the message window's layers each frame and composes the window onto a CPU picture.
 * DrawMessageWindow steps the window fade once per call, then draws the window, the glyphs, the
 * face, the face frame, the second layer, the name plate and the quick buttons. Each layer is
 * drawn at the fade's window or text alpha. DrawClickWait advances and draws the click-wait strip.
 * RefreshTextLayer remakes the text layer's graphic only when the page is marked dirty.
 * BlendMessageWindow puts the window, plate and face onto a soft image without glyphs or buttons.
 * Screen drawing adds the letterbox offset to system-variable positions; blending does not.
 */
#include "text/window_draw.h"

#include "app/engine.h"
#include "scene/picture_cache.h"
#include "scene/blend_onto.h"
#include "script/system_vars.h"
#include "text/message_window.h"
#include "text/quick_buttons.h"

namespace tova {

namespace {

using platform::BlendMode;

void DrawFace(Engine& engine, int x0, int y0) {
  const WindowState& window = engine.window;
  // faceShown 0 draws nothing, 1 only the base, and 2 or more also the part, offset by
  // partDx/partDy from the base.
  if (window.faceShown == 0) return;
  platform::Renderer& renderer = engine.platform->renderer();
  renderer.DrawGraphic(window.faceBase.graphic, x0 + window.faceX, y0 + window.faceY, true);
  if (window.faceShown >= 2) {
    renderer.DrawGraphic(window.facePart.graphic, x0 + window.faceX + window.partDx, y0 + window.faceY + window.partDy,
                         true);
  }
}

void DrawNamePlate(Engine& engine, int wx, int wy, int textAlpha) {
  const WindowState& window = engine.window;
  if (window.nameFlag == 0) return;
  platform::Renderer& renderer = engine.platform->renderer();
  const GameConfig& config = engine.config;
  // With a plate, the plate is drawn at the window opacity and the name at the text alpha, offset
  // from the plate. Without one, only the name is drawn, offset from the window's corner.
  if (config.noNamePlate == 0) {
    int px = wx + SVar(engine, svar::kPlateX), py = wy + SVar(engine, svar::kPlateY);
    renderer.SetBlendMode(BlendMode::Alpha, GVar(engine, gvar::kWindowOpacity));
    renderer.DrawGraphic(window.namePlate.graphic, px, py, true);
    renderer.SetBlendMode(BlendMode::Alpha, textAlpha);
    renderer.DrawGraphic(window.nameText.graphic, px + config.nameTextOffset.x, py + config.nameTextOffset.y, true);
  } else {
    renderer.SetBlendMode(BlendMode::Alpha, textAlpha);
    renderer.DrawGraphic(window.nameText.graphic, wx + config.nameTextOffset.x, wy + config.nameTextOffset.y, true);
  }
}

}  // namespace

void DrawMessageWindow(Engine& engine) {
  if (engine.state.systemScreen == kScreenBacklog) return;
  // The fade steps before the visibility check, so a fade still running (steps not 0) is drawn
  // even while the shown flag is 0. While the backlog is open, the fade does not advance.
  WindowAlphas alphas = StepWindowFade(engine);
  WindowState& window = engine.window;
  if (SVar(engine, svar::kWindowShown) == 0 && window.steps == 0) return;
  platform::Renderer& renderer = engine.platform->renderer();
  const int lbx = engine.state.letterboxX, lby = engine.state.letterboxY;
  const int wx = lbx + SVar(engine, svar::kWindowX), wy = lby + SVar(engine, svar::kWindowY);
  // Full-text mode draws no frame: the window picture, face frame and second layer are skipped,
  // but glyphs, face, plate and buttons still appear.
  const bool framed = SVar(engine, svar::kWindowMode) != kWindowFullText;
  if (framed) {
    renderer.SetBlendMode(BlendMode::Alpha, alphas.window);
    renderer.DrawGraphic(window.window.graphic, wx, wy, true);
  }
  renderer.SetBlendMode(BlendMode::Alpha, alphas.text);
  const int tx = wx + SVar(engine, svar::kTextOffsetX), ty = wy + SVar(engine, svar::kTextOffsetY);
  const GlyphList& glyphs = engine.text.glyphs;
  // Glyph positions are relative to the text area, which is the window position plus the text
  // offset.
  for (int i = 0; i < glyphs.count; ++i) {
    renderer.DrawGraphic(glyphs.entries[i].graphic, tx + glyphs.entries[i].x, ty + glyphs.entries[i].y, true);
  }
  // The face is placed from the letterbox corner plus the scene's shake offset, not from the
  // window position, so it moves with the shake while the window stays put.
  DrawFace(engine, lbx + engine.scene.shakeX, lby + engine.scene.shakeY);
  if (framed) {
    if (window.faceShown != 0) renderer.DrawGraphic(window.faceFrame.graphic, wx, wy, true);
    renderer.DrawGraphic(window.window2.graphic, wx, wy, true);
  }
  DrawNamePlate(engine, wx, wy, alphas.text);
  renderer.SetBlendMode(BlendMode::Alpha, alphas.text);
  // The buttons follow skip and auto mode every frame, however those were switched.
  RefreshButtons(engine);
  DrawButtons(engine, 0);
  // The blend mode is left opaque so that later drawing in the frame is not faded by the window's
  // alphas.
  renderer.SetBlendMode(BlendMode::Alpha, 255);
}

void DrawClickWait(Engine& engine) {
  const EngineState& state = engine.state;
  WindowState& window = engine.window;
  const GameConfig& config = engine.config;
  platform::Renderer& renderer = engine.platform->renderer();
  renderer.SetBlendMode(BlendMode::Alpha, 255);
  // The icon neither animates nor draws outside story play with no system screen open, while
  // nothing is awaited, while skipping, or without frames or a loaded strip. The opaque blend mode
  // is still set first.
  if (state.systemScreen != kScreenNone || state.gameMode != kModeStory || state.waitState == kWaitNone ||
      state.skipMode || config.clickWaitFrames == 0 || !window.clickWait.Loaded()) {
    return;
  }
  // clickTick counts calls, and every clickWaitTicks calls the frame advances and wraps. With 4
  // ticks and 6 frames, frame 5 shows for four calls and is followed by frame 0.
  window.clickTick += 1;
  if (window.clickTick >= config.clickWaitTicks) {
    window.clickTick = 0;
    window.clickFrame += 1;
    if (window.clickFrame >= config.clickWaitFrames) window.clickFrame = 0;
  }
  int x = state.letterboxX + SVar(engine, svar::kWindowX);
  int y = state.letterboxY + SVar(engine, svar::kWindowY);
  // The normal window uses the configured icon position; every other mode uses the end-text
  // position from the system variables.
  if (SVar(engine, svar::kWindowMode) == kWindowNormal) {
    x += config.clickWaitPosition.x;
    y += config.clickWaitPosition.y;
  } else {
    x += SVar(engine, svar::kEndTextX);
    y += SVar(engine, svar::kEndTextY);
  }
  // The strip is cut horizontally: frame k is the clickFrameWidth-wide slice starting at x = k ×
  // clickFrameWidth, at the strip's full height.
  renderer.DrawGraphicRect(window.clickWait.graphic, window.clickFrame * window.clickFrameWidth, 0,
                           window.clickFrameWidth, window.clickWait.height, x, y, true);
}

void RefreshTextLayer(Engine& engine) {
  if (!engine.text.dirty) return;
  WindowPicture& layer = engine.window.textLayer;
  platform::Renderer& renderer = engine.platform->renderer();
  // Only the graphic is remade; the layer's soft image is kept. A layer without an image ends with
  // graphic -1, and dirty is cleared so nothing is redone until the page changes again.
  if (layer.graphic >= 0) renderer.DeleteGraphic(layer.graphic);
  layer.graphic = layer.image >= 0 ? renderer.MakeGraphic(layer.image) : -1;
  engine.text.dirty = false;
}

void BlendMessageWindow(Engine& engine, int image) {
  const WindowState& window = engine.window;
  const GameConfig& config = engine.config;
  // No letterbox offset is added: positions are in the target image's own coordinates.
  const int wx = SVar(engine, svar::kWindowX), wy = SVar(engine, svar::kWindowY);
  // The window picture goes in only when the shown flag is exactly 1 and the mode is not full
  // text.
  if (SVar(engine, svar::kWindowShown) == 1 && SVar(engine, svar::kWindowMode) != kWindowFullText) {
    BlendOnto(engine, image, wx, wy, window.window.image);
  }
  if (window.nameFlag != 0) {
    if (config.noNamePlate == 0) {
      int px = wx + SVar(engine, svar::kPlateX), py = wy + SVar(engine, svar::kPlateY);
      BlendOnto(engine, image, px, py, window.namePlate.image);
      BlendOnto(engine, image, px + config.nameTextOffset.x, py + config.nameTextOffset.y, window.nameText.image);
    } else {
      BlendOnto(engine, image, wx + config.nameTextOffset.x, wy + config.nameTextOffset.y, window.nameText.image);
    }
  }
  // The face's pictures belong to the picture cache, which may have let them go since they were
  // shown: they are fetched again by name, as the scene's layers are.
  if (window.faceShown != 0 && !window.faceBasePicture.empty()) {
    // A name the cache no longer yields is skipped, and the part is fetched only for faceShown 2
    // or more with a part name set.
    const PictureRef base = GetPicture(engine, window.faceBasePicture);
    if (base.ok()) BlendOnto(engine, image, window.faceX, window.faceY, base.image);
    const bool withPart = window.faceShown >= 2 && !window.facePartPicture.empty();
    const PictureRef part = withPart ? GetPicture(engine, window.facePartPicture) : PictureRef{};
    if (part.ok()) BlendOnto(engine, image, window.faceX + window.partDx, window.faceY + window.partDy, part.image);
  }
}

}  // namespace tova
