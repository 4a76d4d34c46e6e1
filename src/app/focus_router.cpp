// The focus router: moves the keyboard and controller focus among the owning screen's items and
// chooses them through the pointer the screens already read.
#include <unordered_map>

#include "app/engine.h"
#include "app/focus.h"
#include "app/input.h"
#include "app/speech.h"
#include "platform/keymap.h"
#include "platform/platform.h"
#include "text/quick_buttons.h"

namespace tova {

namespace {

using namespace platform;

bool IsArrow(int key) { return key == kKeyUp || key == kKeyDown || key == kKeyLeft || key == kKeyRight; }
bool IsChoose(int key) { return key == kKeyReturn || key == kKeyNumpadEnter || key == kKeySpace; }

bool AltHeld(const Engine& engine) {
  const uint8_t* keys = engine.input.keys[engine.input.current];
  return keys[kKeyLeftAlt] != 0 || keys[kKeyRightAlt] != 0;
}

// The item under the pointer, or -1.
int ItemUnderPointer(const Engine& engine, const FocusList& list) {
  const int x = engine.state.mouseX, y = engine.state.mouseY;
  for (int i = 0; i < list.count; ++i) {
    const FocusItem& item = list.items[static_cast<size_t>(i)];
    if (item.x1 <= x && x < item.x2 && item.y1 <= y && y < item.y2) return i;
  }
  return -1;
}

// Stands the pointer on the item, so that the screen hovers it as it would for the mouse.
void StandOn(Engine& engine, const FocusItem& item) {
  FocusState& focus = FocusOf(engine);
  focus.x = (item.x1 + item.x2) / 2;
  focus.y = (item.y1 + item.y2) / 2;
  engine.state.mouseX = focus.x;
  engine.state.mouseY = focus.y;
  MouseMove(engine);
}

void MoveFocus(Engine& engine, const void* owner, const FocusList& list, int index) {
  FocusState& focus = FocusOf(engine);
  if (!focus.active) {
    focus.rawX = engine.input.rawMouseX;
    focus.rawY = engine.input.rawMouseY;
  }
  focus.active = true;
  focus.frame = engine.state.frameCount;
  focus.owner = owner;
  focus.index = index;
  const FocusItem& item = list.items[static_cast<size_t>(index)];
  StandOn(engine, item);
  SpeakText(engine, item.words);
}

}  // namespace

// One focus per engine, kept beside it: the state lives as long as the program, and an entry
// left by an engine that is gone is told apart by its frame and pointer checks.
FocusState& FocusOf(const Engine& engine) {
  static std::unordered_map<const Engine*, FocusState> states;
  return states[&engine];
}

void FocusList::Add(int x1, int y1, int x2, int y2, std::string words) {
  if (x2 <= x1 || y2 <= y1 || count >= kMaxFocusItems) return;
  items[static_cast<size_t>(count++)] = FocusItem{x1, y1, x2, y2, std::move(words)};
}

Screen* FocusOwner(Engine& engine) {
  const EngineState& state = engine.state;
  if (state.dialogActive != 0) return Overlay(engine, kOverlayPanel);
  if (OverlayShowing(engine, kOverlaySystemMenu) && state.gameMode >= kModeStory && state.gameMode <= kModeViewer) {
    return Overlay(engine, kOverlaySystemMenu);
  }
  if (state.systemScreen != kScreenNone) return SystemScreenOf(engine, state.systemScreen);
  return ModeScreenOf(engine, state.gameMode);
}

// The story's own items: the message window's quick buttons, reached with Left and Right (Up and
// Down keep turning the story like the wheel).
bool StoryFocus(const Engine& engine) {
  const EngineState& state = engine.state;
  return state.gameMode == kModeStory && state.systemScreen == kScreenNone && state.dialogActive == 0 &&
         !OverlayShowing(const_cast<Engine&>(engine), kOverlaySystemMenu);
}

// Where Up and Down keep turning the wheel (the story, the backlog's scroll) and only Left and
// Right move the focus.
bool ArrowsTurnWheel(const Engine& engine) {
  return StoryFocus(engine) || (engine.state.systemScreen == kScreenBacklog && engine.state.dialogActive == 0);
}

// Who owns the focus now: a screen, or the story (its window's buttons); null for none.
const void* FocusIdentity(Engine& engine) {
  if (StoryFocus(engine)) return &engine.window;
  return FocusOwner(engine);
}

void CollectItems(Engine& engine, FocusList& list) {
  list.count = 0;
  if (StoryFocus(engine)) {
    QuickButtonFocusItems(engine, list);
  } else if (Screen* owner = FocusOwner(engine)) {
    ScreenFocusItems(engine, owner, list);
  }
}

bool FocusKeyDown(Engine& engine, int key) {
  if (!IsArrow(key) && !IsChoose(key)) return false;
  const void* owner = FocusIdentity(engine);
  if (owner == nullptr) return false;
  FocusState& focus = FocusOf(engine);
  if (ArrowsTurnWheel(engine) && (key == kKeyUp || key == kKeyDown)) {
    // The story's Up and Down turn it as the wheel does (the backlog's scroll it), and give the
    // pointer back, so that Return reads on again instead of pressing the focused button.
    focus.active = false;
    return false;
  }
  if (StoryFocus(engine) && !focus.active && IsChoose(key)) return false;
  FocusList list;
  CollectItems(engine, list);
  if (list.count == 0) return false;
  const bool onItem = focus.active && focus.owner == owner && focus.index < list.count &&
                      engine.state.frameCount >= focus.frame;

  if (IsChoose(key)) {
    if (!onItem || AltHeld(engine)) return false;  // Alt+Return stays the full-screen key
    StandOn(engine, list.items[static_cast<size_t>(focus.index)]);
    focus.chooseHeld = true;
    ButtonPress(engine, kMouseLeft);
    return true;
  }

  const int step = key == kKeyUp || key == kKeyLeft ? -1 : 1;
  Screen* screen = FocusOwner(engine);
  if (onItem && !StoryFocus(engine) && screen != nullptr && (key == kKeyLeft || key == kKeyRight) &&
      ScreenFocusStep(engine, screen, focus.index, step)) {
    // A slider stepped: the screen redraws it; say the item again with its new value.
    CollectItems(engine, list);
    if (focus.index < list.count) SpeakText(engine, list.items[static_cast<size_t>(focus.index)].words);
    return true;
  }
  int next;
  if (onItem) {
    next = (focus.index + step + list.count) % list.count;
  } else {
    // The first move starts from the item under the pointer, else from the first item, as if
    // the focus had been there: Down then Return takes the second.
    const int under = ItemUnderPointer(engine, list);
    next = ((under >= 0 ? under : 0) + step + list.count) % list.count;
  }
  MoveFocus(engine, owner, list, next);
  return true;
}

bool FocusKeyUp(Engine& engine, int key) {
  FocusState& focus = FocusOf(engine);
  if (!IsChoose(key) || !focus.chooseHeld) return false;
  focus.chooseHeld = false;
  ButtonRelease(engine, kMouseLeft);
  return true;
}

bool FocusHoldsPointer(Engine& engine, int rawX, int rawY, int& x, int& y) {
  FocusState& focus = FocusOf(engine);
  if (!focus.active) return false;
  if (engine.state.frameCount < focus.frame || rawX != focus.rawX || rawY != focus.rawY || FocusIdentity(engine) != focus.owner) {
    focus.active = false;
    focus.owner = nullptr;
    return false;
  }
  x = focus.x;
  y = focus.y;
  return true;
}

}  // namespace tova
