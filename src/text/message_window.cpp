/*
 * Loads, lays out and fades the message window. InitWindow releases every picture, loads the quick
 * buttons, window parts, name plate, backlog parts and choice buttons (building fallbacks where
 * needed), then forces a mode change and clears the page. SetWindowMode writes the mode's layout
 * into the S variables that text placement reads, such as pitch and characters per line, and
 * recreates the text layer at the S188×S189 size. OpenWindow and CloseWindow set up a fade whose
 * step count comes from the refresh rate, and StepWindowFade advances it once per call and returns
 * the alphas.
 */
#include "text/message_window.h"

#include <cstdio>

#include "app/engine.h"
#include "text/default_button.h"
#include "text/face.h"
#include "text/glyph_list.h"
#include "text/message_text.h"
#include "script/system_vars.h"
#include "text/name_plate.h"
#include "text/quick_buttons.h"
#include "text/text_commands.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

constexpr const char* kBacklogPartNames[kBacklogParts] = {
    "sys_bl_bar", "sys_bl_cur", "sys_bl_up1", "sys_bl_up2", "sys_bl_down1", "sys_bl_down2", "sys_bl_vr1", "sys_bl_vr2",
};

// The display refresh rate the fades count in (S16); the engine's own value stands in for 0.
int RefreshRate(const Engine& engine) {
  int hz = SVar(engine, svar::kRefreshHz);
  // Example: with S16 = 0 and no engine rate, the fades count in 60.
  return hz > 0 ? hz : (engine.state.displayRefreshHz > 0 ? engine.state.displayRefreshHz : 60);
}

// The text layout of a mode, recomputed from the text area when the auto-layout option is on.
TextLayout EffectiveLayout(const Engine& engine, const TextLayout& configured) {
  TextLayout layout = configured;
  if (engine.config.autoLayout != 0) {
    // Example: a text area 600 wide with pitch.x 24 gives 600/24 − 1 = 24 characters; height 130
    // with pitch.y 30 gives (130 − 10)/30 = 4 lines. A zero pitch keeps the configured value.
    if (layout.pitch.x != 0) layout.charsPerLine = layout.textArea.width / layout.pitch.x - 1;
    if (layout.pitch.y != 0) layout.lines = (layout.textArea.height - 10) / layout.pitch.y;
  }
  return layout;
}

void LoadQuickButtons(Engine& engine) {
  static const char kFaces[3] = {'A', 'B', 'C'};
  for (int n = 1; n <= kQuickButtons; ++n) {
    QuickButton& button = engine.window.buttons[n - 1];
    char name[16];
    // For n = 1 the name is "SYS_QB01A"; index 8 is its final letter, which the loop below swaps
    // for B and C.
    std::snprintf(name, sizeof name, "SYS_QB%02dA", n);
    button.faces[0] = LoadWindowPicture(engine, name);
    // Without face A the button is marked absent, and its B and C faces are never loaded.
    if (!button.faces[0].Loaded()) {
      button.state = kButtonAbsent;
      continue;
    }
    for (int f = 1; f < 3; ++f) {
      name[8] = kFaces[f];
      button.faces[f] = LoadWindowPicture(engine, name);
    }
    button.state = kButtonNormal;
    button.zoom = 0;
  }
}

void ReleaseAllPictures(Engine& engine) {
  WindowState& window = engine.window;
  for (WindowPicture* picture : {&window.window, &window.window2, &window.faceFrame, &window.namePlate,
                                 &window.clickWait, &window.winParts, &window.choiceButton,
                                 &window.choiceButtonHover, &window.textLayer, &window.nameText}) {
    ReleaseWindowPicture(engine, *picture);
  }
  for (WindowPicture& part : window.backlogParts) ReleaseWindowPicture(engine, part);
  for (QuickButton& button : window.buttons) {
    for (WindowPicture& face : button.faces) ReleaseWindowPicture(engine, face);
    // Resetting the button clears its state and zoom along with the released faces.
    button = QuickButton{};
  }
}

// Reloads the picture of the normal window and its optional layers.
void LoadNormalWindowPictures(Engine& engine) {
  WindowState& window = engine.window;
  ReleaseWindowPicture(engine, window.window);
  ReleaseWindowPicture(engine, window.window2);
  ReleaseWindowPicture(engine, window.faceFrame);
  window.window = LoadWindowPicture(engine, "sys_tw");
  // The tint is applied to the freshly loaded sys_tw before the other layers; it touches only
  // window.window.
  TintWindow(engine);
  window.window2 = LoadWindowPicture(engine, "sys_tw2");
  window.faceFrame = LoadWindowPicture(engine, "sys_tw_face");
}

void RecreateTextLayer(Engine& engine) {
  WindowState& window = engine.window;
  ReleaseWindowPicture(engine, window.textLayer);
  int width = SVar(engine, svar::kTextWidth);
  int height = SVar(engine, svar::kTextHeight);
  platform::Renderer& renderer = engine.platform->renderer();
  window.textLayer.image = renderer.CreateSoftImage(width, height, true);
  // The size fields are set only when creation succeeded.
  if (window.textLayer.image >= 0) {
    window.textLayer.width = width;
    window.textLayer.height = height;
  }
}

}  // namespace

void InitWindow(Engine& engine) {
  WindowState& window = engine.window;
  const GameConfig& config = engine.config;
  InstallMessageCalls(engine);
  ReleaseAllPictures(engine);
  LoadQuickButtons(engine);
  window.winParts = LoadWindowPicture(engine, "win_parts");
  // Without a win_parts picture, a filled 48×48 picture is built instead, so the default choice
  // button below always has a source.
  if (!window.winParts.Loaded()) window.winParts = MakeFilledPicture(engine, 48, 48, 64, 64, 64, 128);
  if (config.clickWaitFrames != 0) {
    window.clickWait = LoadWindowPicture(engine, "sys_clickw");
    // Example: a strip 192 wide with 4 frames gives frames 48 wide. With 0 frames no picture is
    // loaded and the division is skipped.
    window.clickFrameWidth = window.clickWait.width / config.clickWaitFrames;
  }
  window.clickFrame = 0;
  window.clickTick = 0;
  window.namePlate = LoadWindowPicture(engine, "sys_np");
  for (int i = 0; i < kBacklogParts; ++i) window.backlogParts[i] = LoadWindowPicture(engine, kBacklogPartNames[i]);
  window.choiceButton = LoadWindowPicture(engine, "sys_sel");
  if (!window.choiceButton.Loaded()) {
    int image = BuildDefaultButton(engine, window.winParts.image, kDefaultButtonWidth, kDefaultButtonHeight);
    if (image >= 0) {
      window.choiceButton.image = image;
      window.choiceButton.width = kDefaultButtonWidth;
      window.choiceButton.height = kDefaultButtonHeight;
      RemakeGraphic(engine, window.choiceButton);
    }
  }
  window.choiceButtonHover = LoadWindowPicture(engine, "sys_sel2");
  CreateNameTextImage(engine);
  UpdateTextSpeed(engine);
  // SetWindowMode returns early when the mode equals S803, so -1 makes it do the full work here.
  SVar(engine, svar::kWindowMode) = -1;
  SetWindowMode(engine, kWindowNormal);
  // The page is cleared after the mode is set, so the text layer it clears is the one just
  // recreated.
  ClearPage(engine);
}

namespace {

// The window position and a text layout into the layout variables.
void StoreLayout(Engine& engine, int windowX, int windowY, const TextLayout& layout) {
  SVar(engine, svar::kWindowX) = windowX;
  SVar(engine, svar::kWindowY) = windowY;
  SVar(engine, svar::kTextOffsetX) = layout.textOffset.x;
  SVar(engine, svar::kTextOffsetY) = layout.textOffset.y;
  SVar(engine, svar::kTextWidth) = layout.textArea.width;
  SVar(engine, svar::kTextHeight) = layout.textArea.height;
  SVar(engine, svar::kCharsPerLine) = layout.charsPerLine;
  SVar(engine, svar::kLines) = layout.lines;
  SVar(engine, svar::kPitchX) = layout.pitch.x;
  SVar(engine, svar::kPitchY) = layout.pitch.y;
}

}  // namespace

void SetWindowMode(Engine& engine, int mode) {
  if (mode == SVar(engine, svar::kWindowMode)) return;
  SVar(engine, svar::kWindowMode) = mode;
  WindowState& window = engine.window;
  const GameConfig& config = engine.config;
  // Both layouts are worked out on every call; the custom mode borrows only the normal pitches.
  TextLayout normal = EffectiveLayout(engine, config.normalText);
  TextLayout full = EffectiveLayout(engine, config.fullScreenText);
  switch (mode) {
    case kWindowNormal:
      StoreLayout(engine, config.windowPosition.x, config.windowPosition.y, normal);
      SVar(engine, svar::kPlateX) = config.namePlateOffset.x;
      SVar(engine, svar::kPlateY) = config.namePlateOffset.y;
      window.width = config.windowPictureSize.width;
      window.height = config.windowPictureSize.height;
      LoadNormalWindowPictures(engine);
      if (window.window.Loaded()) {
        window.width = window.window.width;
        window.height = window.window.height;
      }
      break;
    case kWindowFullText:
      StoreLayout(engine, 0, 0, full);
      break;
    // Only the pitches and the picture change here; the window position and text-area variables
    // keep what the command stored.
    default:  // custom: the CHG_TW picture, the position and text area the command stored
      SVar(engine, svar::kPitchX) = normal.pitch.x;
      SVar(engine, svar::kPitchY) = normal.pitch.y;
      ReleaseWindowPicture(engine, window.window);
      window.window = LoadWindowPicture(engine, window.customWindowName);
      window.width = window.window.width;
      window.height = window.window.height;
      break;
  }
  // The backlog uses whatever pitches the chosen mode left in S192 and S193.
  window.backlogPitchX = SVar(engine, svar::kPitchX);
  window.backlogPitchY = SVar(engine, svar::kPitchY);
  if (mode != kWindowFullText) RemakeGraphic(engine, window.window);
  RecreateTextLayer(engine);
}

void TintWindow(Engine& engine) {
  if (GVar(engine, gvar::kWindowTintOn) == 0) return;
  WindowPicture& picture = engine.window.window;
  if (!picture.Loaded()) return;
  platform::Renderer& renderer = engine.platform->renderer();
  uint8_t* pixels = renderer.SoftImagePixels(picture.image);
  int pitch = renderer.SoftImagePitch(picture.image);
  uint8_t b = static_cast<uint8_t>(GVar(engine, gvar::kWindowTintB));
  uint8_t g = static_cast<uint8_t>(GVar(engine, gvar::kWindowTintG));
  uint8_t r = static_cast<uint8_t>(GVar(engine, gvar::kWindowTintR));
  // Every pixel's B, G and R bytes are overwritten and byte 3 is kept, so the picture keeps its
  // alpha shape but takes one colour.
  for (int y = 0; y < picture.height; ++y) {
    uint8_t* p = pixels + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < picture.width; ++x, p += 4) {
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
  RemakeGraphic(engine, picture);
}

void OpenWindow(Engine& engine, int n) {
  WindowState& window = engine.window;
  if (SVar(engine, svar::kWindowShown) == 1) return;
  // Example: n = 600 at 60 Hz gives 10 steps; fewer than 2 steps, or skip mode, shows the window
  // at once.
  int steps = n / RefreshRate(engine);
  if (steps < 2 || engine.state.skipMode) {
    ShowWindowNow(engine);
    return;
  }
  window.steps = steps;
  // Integer division can leave the level short of the target; the last step in StepWindowFade sets
  // the target exactly.
  window.delta = (kWindowLevelShown - window.level) / steps;
  window.target = kWindowLevelShown;
}

void CloseWindow(Engine& engine, int n) {
  WindowState& window = engine.window;
  // A fade-in still running is not ignored: a close can reverse it even though S14 is still 0.
  if (SVar(engine, svar::kWindowShown) == 0 && window.steps == 0) return;
  int steps = n / RefreshRate(engine);
  // A close clears S14 at its start, while an open sets it only when the fade ends.
  SVar(engine, svar::kWindowShown) = 0;
  if (steps < 2 || engine.state.skipMode) {
    window.level = 0;
    window.steps = 0;
    return;
  }
  window.steps = steps;
  window.delta = -window.level / steps;
  window.target = 0;
}

void ShowWindowNow(Engine& engine) {
  SVar(engine, svar::kWindowShown) = 1;
  engine.window.level = kWindowLevelShown;
  engine.window.steps = 0;
}

bool WindowFadeRunning(const Engine& engine) { return engine.window.steps > 0; }

WindowAlphas StepWindowFade(Engine& engine) {
  WindowState& window = engine.window;
  int opacity = GVar(engine, gvar::kWindowOpacity);
  // With no fade running, the window uses the full G67 opacity and everything else 255.
  if (window.steps <= 0) return WindowAlphas{opacity, 255};
  window.level += window.delta;
  window.steps -= 1;
  if (window.steps == 0) {
    window.level = window.target;
    if (window.target == kWindowLevelShown) SVar(engine, svar::kWindowShown) = 1;
  }
  // Both alphas scale with the level: for example, a level of 32768 and an opacity of 200 give
  // 32768·200 >> 16 = 100 and 32768 >> 8 = 128.
  return WindowAlphas{window.level * opacity >> 16, window.level >> 8};
}

void ClearTextLayer(Engine& engine) {
  WindowPicture& layer = engine.window.textLayer;
  // All four channels are set to zero, so the layer becomes fully transparent.
  if (layer.Loaded()) engine.platform->renderer().FillSoftImage(layer.image, 0, 0, 0, 0);
}

void ResetMessageWindow(Engine& engine) {
  HideFace(engine);
  SVar(engine, svar::kWindowShown) = 0;
  engine.window.level = 0;
  engine.window.steps = 0;
  SVar(engine, svar::kAutoPreset) = 0;
  // As in InitWindow, -1 makes the normal mode reload its layout and pictures.
  SVar(engine, svar::kWindowMode) = -1;
  SetWindowMode(engine, kWindowNormal);
}

void RebuildWindowGraphics(Engine& engine) {
  // Every graphic is gone already; the old handles may belong to new graphics now.
  auto remake = [&](WindowPicture& picture) {
    // The handle is set to -1 before remaking, so the stale value is not passed into
    // RemakeGraphic.
    picture.graphic = -1;
    RemakeGraphic(engine, picture);
  };
  WindowState& window = engine.window;
  for (WindowPicture* picture : {&window.window, &window.window2, &window.faceFrame, &window.namePlate,
                                 &window.clickWait, &window.winParts, &window.choiceButton,
                                 &window.choiceButtonHover, &window.nameText, &window.panic}) {
    remake(*picture);
  }
  for (WindowPicture& part : window.backlogParts) remake(part);
  for (QuickButton& button : window.buttons) {
    for (WindowPicture& face : button.faces) remake(face);
  }
  // The face pictures only lose their stale handles here and are not remade in this function.
  window.faceBase.graphic = -1;
  window.facePart.graphic = -1;
  // The glyph graphics are made again from their soft images too.
  RebuildGlyphGraphics(engine);
}

}  // namespace tova
