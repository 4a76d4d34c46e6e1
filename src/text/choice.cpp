/*
 * Builds, shows and answers the buttons of a script choice block. OpenChoices reads the current
 * block's texts from the script state, renders each into a normal and a hover picture, lays the
 * buttons out as a column around centreY and switches to choice mode. DrawChoices, HoverChoice and
 * ClickChoice then act each frame and on each click, and EndChoices frees the pictures. The layout
 * taken from the configuration stays in ChoiceState from one choice to the next, and hover and
 * click also serve click-map regions through the same hovered index.
 */
#include "text/choice.h"

#include <algorithm>

#include "app/engine.h"
#include "screens/save_data.h"
#include "scene/blend_onto.h"
#include "script/interpreter.h"
#include "script/script_slots.h"
#include "text/click_map.h"
#include "text/draw_string.h"
#include "script/system_vars.h"
#include "text/name_plate.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

constexpr int kDefaultGap = 20;
constexpr int kSoundDecide = 3;
constexpr int kSoundPointer = 4;

// The configured column, with its zeros filled in from the screen on the way; kept once taken.
void TakeLayout(Engine& engine, int buttonWidth) {
  ChoiceState& choices = engine.choices;
  const GameConfig& config = engine.config;
  // The configured values are copied only once; a zero is then replaced from the screen and
  // stored, so later calls keep the filled value.
  if (!choices.layoutTaken) {
    choices.centreY = config.choiceLayout[0];
    choices.leftX = config.choiceLayout[1];
    choices.gap = config.panelLayout[4];
    choices.layoutTaken = true;
  }
  if (choices.centreY == 0) {
    // With the message window shown, the column centres halfway to the window's y position: a y of
    // 480 gives 240.
    choices.centreY = SVar(engine, svar::kWindowShown) != 0 ? config.windowPosition.y / 2 : engine.state.screenHeight / 2;
  }
  // Centres the button horizontally: a 1280-wide screen and a 400-wide button give 440.
  if (choices.leftX == 0) choices.leftX = (engine.state.screenWidth - buttonWidth) / 2;
  if (choices.gap == 0) choices.gap = kDefaultGap;
}

// Where the text stands inside a button: the configured top, 0 being the button's top edge.
int TextTop(const Engine& engine) { return engine.config.panelLayout[5]; }

// Column pitch of the choice text: a message cell and four pixels.
int TextPitch(const Engine& engine) {
  const int cell = engine.text.fontSet.cellWidth;
  // Without a cell width, the pitch falls back to the configured font size plus 16.
  return cell > 0 ? cell + 4 : engine.config.messageFontSize + 16;
}

// A button-size picture with one choice text drawn centred in a colour.
WindowPicture MakeTextPicture(Engine& engine, const std::string& text, int width, int height, int top, int pitch,
                              uint32_t colour) {
  WindowPicture picture;
  // A zero-size button or a failed image returns early, before any graphic is made.
  if (width <= 0 || height <= 0) return picture;
  platform::Renderer& renderer = engine.platform->renderer();
  picture.image = renderer.CreateSoftImage(width, height, true);
  if (picture.image < 0) return picture;
  picture.width = width;
  picture.height = height;
  renderer.FillSoftImage(picture.image, 0, 0, 0, 0);
  DrawStringCentred(engine, text, top, pitch, picture.image, colour);
  picture.graphic = renderer.MakeGraphic(picture.image);
  return picture;
}

void ReleaseButtons(Engine& engine) {
  for (ChoiceButton& button : engine.choices.buttons) {
    ReleaseWindowPicture(engine, button.normalText);
    ReleaseWindowPicture(engine, button.hoverText);
    // Every slot is reset, not only the first count, so no old rectangle or picture survives.
    button = ChoiceButton{};
  }
}

// The entry under the pointer: 1-based, 0 for none.
template <typename Entry>
int EntryAt(const Engine& engine, const Entry* entries, int count) {
  const int x = engine.state.mouseX, y = engine.state.mouseY;
  for (int i = 0; i < count; ++i) {
    const Entry& e = entries[i];
    // The rectangles are half-open: x2 and y2 lie just outside.
    if (e.x1 <= x && x < e.x2 && e.y1 <= y && y < e.y2) return i + 1;
  }
  return 0;
}

}  // namespace

void AutoSaveBeforeChoice(Engine& engine) { AutoSave(engine); }

void OpenChoices(Engine& engine) {
  ScriptState& script = engine.script;
  ChoiceState& choices = engine.choices;
  const int depth = script.blockDepth;
  // Texts beyond kMaxChoices are not shown.
  const int n = std::min(script.choiceCount[depth], kMaxChoices);
  if (n <= 0) {
    // Nothing to choose from: the story goes on after the block instead of waiting for good.
    MoveStory(engine, static_cast<uint32_t>(script.blockExit[depth]));
    return;
  }
  // The name plate stays only when nameFlag is 1.
  if (engine.window.nameFlag != 1) ClearNamePlate(engine);
  AutoSaveBeforeChoice(engine);
  engine.scene.calls.startTransition(engine, 2);

  const WindowPicture& button = engine.window.choiceButton;
  const int w = button.width, h = button.height;
  // TakeLayout needs the button width to centre the column.
  TakeLayout(engine, w);
  const int top = TextTop(engine);
  const int pitch = TextPitch(engine);
  const uint32_t normal = static_cast<uint32_t>(SVar(engine, svar::kChoiceColour));
  const uint32_t hover = static_cast<uint32_t>(SVar(engine, svar::kChoiceHoverColour));
  // The old pictures are released before new ones are made in the same slots.
  ReleaseButtons(engine);
  for (int i = 0; i < n; ++i) {
    ChoiceButton& b = choices.buttons[i];
    const std::string& text = script.choiceText[depth][i];
    b.normalText = MakeTextPicture(engine, text, w, h, top, pitch, normal);
    b.hoverText = MakeTextPicture(engine, text, w, h, top, pitch, hover);
    // The n pitches, trailing gap included, are centred on centreY: with n 3, h 40, gap 20 and
    // centreY 300, the offset is 60 * 3 / 2 = 90, and the buttons start at 210, 270 and 330.
    b.y1 = choices.centreY + i * (h + choices.gap) - (h + choices.gap) * n / 2;
    b.y2 = b.y1 + h;
    b.x1 = choices.leftX;
    b.x2 = b.x1 + w;
  }
  choices.count = n;
  choices.hovered = 0;
  choices.open = true;
  // HoverChoice and ClickChoice act on the buttons only in this mode.
  engine.state.gameMode = kModeChoice;
}

void EndChoices(Engine& engine) {
  ChoiceState& choices = engine.choices;
  // A zero cancelTarget stops ClickChoice from taking a right click as a cancel.
  engine.script.cancelTarget = 0;
  ReleaseButtons(engine);
  choices.count = 0;
  choices.hovered = 0;
  choices.open = false;
  // Skipping ends at a choice unless kKeepSkipAfterChoice is set.
  if (GVar(engine, gvar::kKeepSkipAfterChoice) == 0) engine.state.skipMode = 0;
  engine.calls.clearPage(engine);
}

void HoverChoice(Engine& engine) {
  ChoiceState& choices = engine.choices;
  int entry = 0;
  if (engine.state.gameMode == kModeChoice) entry = EntryAt(engine, choices.buttons, choices.count);
  if (engine.state.gameMode == kModeClickMap) entry = EntryAt(engine, choices.regions, choices.regionCount);
  // The pointer sound plays only on entering a different entry, not on leaving one or resting on
  // it.
  if (entry != choices.hovered && entry != 0) engine.inputCalls.playSystemSound(engine, kSoundPointer);
  choices.hovered = entry;
}

void ClickChoice(Engine& engine, int buttons) {
  const int mode = engine.state.gameMode;
  if (mode != kModeChoice && mode != kModeClickMap) return;
  bool answered = false;
  // A right click (bit 2) cancels only when a cancel target is set; otherwise a left click (bit 1)
  // answers the hovered entry, passed as a 0-based index.
  if ((buttons & 2) != 0 && engine.script.cancelTarget != 0) {
    answered = TakeCancel(engine);
  } else if ((buttons & 1) != 0 && engine.choices.hovered != 0) {
    engine.inputCalls.playSystemSound(engine, kSoundDecide);
    answered = TakeChoice(engine, engine.choices.hovered - 1);
  }
  // When neither call answers, the mode and its screen stay as they are.
  if (!answered) return;
  // The screen of the mode the click came from is closed before the story resumes.
  if (Screen* screen = ModeScreenOf(engine, mode)) screen->Close(engine);
  engine.state.gameMode = kModeStory;
}

bool ChoiceOpen(Engine& engine) { return engine.choices.open; }

void DrawChoices(Engine& engine) {
  // The pointer may rest while the buttons appear under it: the hover follows every frame.
  HoverChoice(engine);
  const ChoiceState& choices = engine.choices;
  const WindowState& window = engine.window;
  platform::Renderer& renderer = engine.platform->renderer();
  const int lbx = engine.state.letterboxX, lby = engine.state.letterboxY;
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  for (int i = 0; i < choices.count; ++i) {
    const ChoiceButton& b = choices.buttons[i];
    const bool hovered = choices.hovered == i + 1;
    // The hover frame is used only when its graphic exists; otherwise the normal frame is drawn.
    const int frame = hovered && window.choiceButtonHover.graphic >= 0 ? window.choiceButtonHover.graphic
                                                                       : window.choiceButton.graphic;
    renderer.DrawGraphic(frame, lbx + b.x1, lby + b.y1, true);
    renderer.DrawGraphic(hovered ? b.hoverText.graphic : b.normalText.graphic, lbx + b.x1, lby + b.y1, true);
  }
}

// Paints the buttons in their normal state into an image, from the images rather than the graphics
// and without the letterbox offsets that DrawChoices adds.
void BlendChoices(Engine& engine, int image) {
  const ChoiceState& choices = engine.choices;
  for (int i = 0; i < choices.count; ++i) {
    const ChoiceButton& b = choices.buttons[i];
    if (engine.window.choiceButton.image >= 0) BlendOnto(engine, image, b.x1, b.y1, engine.window.choiceButton.image);
    if (b.normalText.image >= 0) BlendOnto(engine, image, b.x1, b.y1, b.normalText.image);
  }
}

void RebuildChoiceGraphics(Engine& engine) {
  // Every graphic is gone already; the old handles may belong to new graphics now.
  for (int i = 0; i < engine.choices.count; ++i) {
    for (WindowPicture* picture : {&engine.choices.buttons[i].normalText, &engine.choices.buttons[i].hoverText}) {
      picture->graphic = -1;
      RemakeGraphic(engine, *picture);
    }
  }
}

void InstallChoiceCalls(Engine& engine) {
  // Both callbacks ignore their int argument; the click map is opened by name.
  engine.script.calls.openChoice = [](Engine& e, int) { OpenChoices(e); };
  engine.script.calls.openClickMap = [](Engine& e, int, const std::string& name) { OpenClickMap(e, name); };
}

}  // namespace tova
