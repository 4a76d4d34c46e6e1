/*
 * The settings screen works over numbered items. Open loads its five pictures, copies the settings
 * it can change, and lays the items out with ConfigItems. Hover and Press find the item or arrow
 * under the mouse and pass clicks to Click, or to the font chooser while it is open. Draw lights
 * each setting's current choice over the back picture. Finish either puts the copies back (cancel)
 * or stores the screen state, and then always writes the settings out and saves. hover_ holds the
 * item id plus one (0 none) and arrow_ holds 1 left, 2 right or 0.
 */
#include "screens/config_screen.h"

#include <algorithm>

#include "app/engine.h"
#include "app/focus.h"
#include "app/load_settings.h"
#include "app/menu_items.h"
#include "app/new_game.h"
#include "audio/sound.h"
#include "screens/panel.h"
#include "screens/save_data.h"
#include "screens/screen_mode.h"
#include "script/variable_access.h"
#include "text/message_window.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

constexpr int kOpeningTransition = 1;

using platform::kMouseLeft;
using platform::kMouseRight;
using namespace cfg_item;

constexpr int kArrowStep = 16;
// Frame counts this down, and Hover does nothing while it is above zero, so a resized window does
// not hover or drag whatever now lies under the pointer.
constexpr int kModePause = 10;  // frames without hover after a display-mode change

// These are the sliders whose arrows come from layout.arrows: the five volumes, window opacity,
// auto speed and text speed.
bool WithArrowsA(int id) { return (id >= kVolumes && id <= kVolumes + 4) || id == kWindowOpacity || id == kAutoSpeed || id == kTextSpeed; }
// The three tint sliders and the character volumes are sliders too, but ConfigItems never gives
// the tint sliders arrows.
bool IsSlider(int id) {
  return WithArrowsA(id) || (id >= kTint && id <= kTint + 2) || (id >= kCharacterVolumes && id < kCharacterTests);
}

// Item kinds: 0 absent, 1 plain, 2 slider with arrows, 3 character slider with extended arrows, 4
// slider without arrows. A rectangle that is not present leaves the default item, which Hover,
// Draw and FocusItems skip.
ConfigItem FromRect(const ConfigRect& rect) {
  ConfigItem item;
  if (!rect.Present()) return item;
  item.x1 = rect.x1, item.y1 = rect.y1, item.x2 = rect.x2, item.y2 = rect.y2;
  item.kind = 1;
  return item;
}

// The arrow rectangle (1 left, 2 right) of a slider, as x, y, w, h.
struct Box {
  int x, y, w, h;
  // A zero width never contains a point, so the empty box ArrowBox returns for arrowless items is
  // never hit. The right and bottom edges are excluded.
  bool Contains(int px, int py) const { return w > 0 && px >= x && px < x + w && py >= y && py < y + h; }
};
// The arrow offsets are relative to the item's top-left corner. The size is shared by all sliders
// that use the same arrow layout.
Box ArrowBox(const Engine& engine, const ConfigItem& item, int which) {
  const ConfigScreenLayout& layout = engine.config.configScreen;
  if (item.kind != 2 && item.kind != 3) return {0, 0, 0, 0};
  const ArrowLayout& arrows = item.kind == 2 ? layout.arrows : layout.extendedArrows;
  const ConfigPoint& at = which == 1 ? arrows.left : arrows.right;
  return {item.x1 + at.x, item.y1 + at.y, arrows.size.width, arrows.size.height};
}

// Stopping and replaying the current piece starts it from the beginning under the current music
// switch.
void RestartMusic(Engine& engine) {
  const int piece = SVar(engine, svar::kCurrentMusic);
  PlayBgm(engine, 0);
  PlayBgm(engine, piece);
}

}  // namespace

// Each item is built from its layout rectangle. Voice groups without a label are skipped, and so
// are the four selectors of a group whose switch variable is 0. Character sliders come only with
// an extended layout, and the arrow kinds are settled last.
std::array<ConfigItem, kConfigItems> ConfigItems(const Engine& engine) {
  const ConfigScreenLayout& layout = engine.config.configScreen;
  std::array<ConfigItem, kConfigItems> items{};
  for (int id = 0; id < ConfigScreenLayout::kControls; ++id) {
    if (id >= kVoiceGroups && id < kVoiceGroups + 16 && layout.labels[id - kVoiceGroups].empty()) continue;
    // Selectors come four to a group, so id kSelectors + 9 belongs to group 2.
    if (id >= kSelectors && id < kSelectors + 16 && layout.groupSwitch[(id - kSelectors) / 4] == 0) continue;
    items[static_cast<size_t>(id)] = FromRect(layout.rects[id]);
  }
  // Up to 32 character sliders share one slider size, and each test button sits at a fixed offset
  // from its slider.
  if (layout.extended != 0) {
    for (int k = 0; k < 32; ++k) {
      if (layout.extendedLabels[k].empty()) continue;
      const ConfigPoint at = layout.extendedPositions[k];
      items[static_cast<size_t>(kCharacterVolumes + k)] = {at.x, at.y, at.x + layout.extendedSlider.width,
                                                           at.y + layout.extendedSlider.height, 1};
      if (layout.extendedButtonOn) {
        const int x = at.x + layout.extendedButtonOffset.x, y = at.y + layout.extendedButtonOffset.y;
        items[static_cast<size_t>(kCharacterTests + k)] = {x, y, x + layout.extendedButtonSize.width,
                                                           y + layout.extendedButtonSize.height, 1};
      }
    }
  }
  // Sliders take their arrows when the game lays them out.
  for (int id = 0; id < kConfigItems; ++id) {
    ConfigItem& item = items[static_cast<size_t>(id)];
    if (item.kind == 0 || !IsSlider(id)) continue;
    if (WithArrowsA(id)) {
      // A layout without arrow width still leaves a slider, kind 4, so clicks and drags set its
      // value directly.
      item.kind = layout.arrows.size.width != 0 ? 2 : 4;
    } else if (id >= kCharacterVolumes) {
      item.kind = layout.extendedArrows.size.width != 0 ? 3 : 4;
    } else {
      item.kind = 4;
    }
  }
  return items;
}

// The knob is centred on the mouse. For example, x1 100, x2 356 and knob 16 give a span of 240,
// and mouse 228 gives (228 - 100 - 8) * 255 / 240 = 127. Left of 108 gives 0, and 348 or more
// gives 255. A span of zero or less gives 255 and never divides.
int SliderValue(const ConfigItem& item, int knobWidth, int mouseX) {
  if (mouseX < item.x1 + knobWidth / 2) return 0;
  if (mouseX >= item.x2 - knobWidth / 2) return 255;
  const int span = item.x2 - item.x1 - knobWidth;
  return span <= 0 ? 255 : (mouseX - item.x1 - knobWidth / 2) * 255 / span;
}

void ConfigScreen::Open(Engine& engine, int noTransition) {
  EngineState& state = engine.state;
  // A second Open while the screen is shown changes nothing. Any system screen other than the
  // hidden window also blocks opening.
  if (open_) return;
  if (state.systemScreen == kScreenWindowHidden) {
    OpenWindow(engine, 500);
    state.systemScreen = kScreenNone;
  }
  if (state.systemScreen != kScreenNone) return;
  state.autoMode = 0;
  // The game's last frame cross-fades into the screen (transition 1: 8 frames).
  if (noTransition == 0) engine.scene.calls.startTransition(engine, kOpeningTransition);
  engine.inputCalls.playSystemSound(engine, 5);
  back_ = LoadWindowPicture(engine, "sys_cfg1");
  lit_ = LoadWindowPicture(engine, "sys_cfg2");
  knob_ = LoadWindowPicture(engine, "sys_cfg3");
  hoverSheet_ = LoadWindowPicture(engine, "sys_cfg4");
  // The sample picture is a game's own; the screen only keeps it loaded while open.
  sample_ = LoadWindowPicture(engine, "sys_cfg_sample");
  // The selectors show what the scripts' variables hold now.
  for (int g = 0; g < 4; ++g) {
    const int id = engine.config.configScreen.groupSwitch[g];
    // A group switch holds a script variable id. Its value is shown through the selector global,
    // and Finish writes it back.
    if (id != 0) GVar(engine, gvar::kOptionSelectors + g) = ReadVariable(engine, id);
  }
  // Cancel puts back everything the screen can change: the settings from the character voice
  // volumes to the sound switches, and the message font.
  for (size_t i = 0; i < snapshot_.size(); ++i) snapshot_[i] = engine.vars.g[kSnapshotFirst + i];
  // The font kept here is what cancel restores with RestoreMessageFont.
  fontAtOpening_ = KeepMessageFont(engine);
  snapshotScreenState_ = state.screenState;
  items_ = ConfigItems(engine);
  // The hover is worked out afresh by the Hover call at the end, so the first frame already lights
  // the item under the pointer.
  hover_ = arrow_ = pause_ = 0;
  open_ = true;
  state.systemScreen = kScreenConfig;
  UpdateMenuItems(engine, 3);
  Hover(engine);
}

void ConfigScreen::Close(Engine& engine) {
  // Closing from outside counts as cancel.
  if (open_) Finish(engine, true);
}

void ConfigScreen::Finish(Engine& engine, bool cancel) {
  if (!open_) return;
  // The chooser is closed first so none of its pictures outlive the screen.
  chooser_.Close(engine, true);
  open_ = false;
  for (WindowPicture* picture : {&back_, &lit_, &knob_, &hoverSheet_, &sample_}) ReleaseWindowPicture(engine, *picture);
  EngineState& state = engine.state;
  state.systemScreen = kScreenNone;
  UpdateMenuItems(engine, 0);
  if (cancel) {
    engine.inputCalls.playSystemSound(engine, 2);
    // The switch is read before the restore, so the music restarts only when cancelling actually
    // flips it.
    const bool musicWasOff = GVar(engine, gvar::kMusicOff) != 0;
    for (size_t i = 0; i < snapshot_.size(); ++i) engine.vars.g[kSnapshotFirst + i] = snapshot_[i];
    RestoreMessageFont(engine, fontAtOpening_);
    TintWindow(engine);
    if (musicWasOff != (GVar(engine, gvar::kMusicOff) != 0)) RestartMusic(engine);
    engine.inputCalls.setScreenMode(engine, snapshotScreenState_);
  } else {
    engine.inputCalls.playSystemSound(engine, 3);
    // Only OK stores the screen mode; cancel has just put the opening mode back.
    WriteRegistryInt(engine, "CFG_SCR", state.screenState);
  }
  // Both paths store the inactive-sound setting and the selector variables, recompute text speed
  // and volumes, silence test sounds and save.
  WriteRegistryInt(engine, "SOUND_GLOBAL", GVar(engine, gvar::kSoundWhenInactive));
  for (int g = 0; g < 4; ++g) {
    const int id = engine.config.configScreen.groupSwitch[g];
    if (id != 0) WriteVariable(engine, id, GVar(engine, gvar::kOptionSelectors + g));
  }
  engine.text.speed = TextSpeedFromSettings(engine);
  ApplyVolumes(engine);
  engine.inputCalls.stopVoice(engine);
  engine.inputCalls.stopEffect(engine);
  SaveGame(engine, 0);
}

// Only the settings go back to defaults. The screen stays open, the screen mode is untouched, and
// Cancel can still restore the copy taken at opening.
void ConfigScreen::Defaults(Engine& engine) {
  RestoreDefaultMessageFont(engine);
  int32_t* g = engine.vars.g;
  SeedOptionVariables(engine.config, engine.vars);
  g[gvar::kSoundWhenInactive] = engine.config.soundWhenInactive;
  for (int n : {gvar::kInstantText, gvar::kFastEffects, gvar::kPictureCacheSaving, 68}) g[n] = 0;
  for (int k = 0; k < 4; ++k) g[gvar::kMusicOff + k] = 0;
  for (int k = 0; k < 16; ++k) g[gvar::kVoiceGroupMutes + k] = 0;
  for (int k = 0; k < 4; ++k) g[gvar::kOptionSelectors + k] = 0;
  for (int k = 0; k < 5; ++k) g[gvar::kMasterVolume + k] = engine.config.defaultVolumes[k];
  for (int k = 0; k < gvar::kCharacterVolumeCount; ++k) g[gvar::kCharacterVolumes + k] = engine.config.voiceVolumes[k];
  TintWindow(engine);
  ApplyVolumes(engine);
}

void ConfigScreen::Frame(Engine&) {
  if (pause_ > 0) --pause_;
}

// This returns a pointer into the globals for slider ids only. nullptr marks every other item, and
// Slide, FocusItems and FocusStep use it to leave them alone.
int* ConfigScreen::SliderVariable(Engine& engine, int id) const {
  int32_t* g = engine.vars.g;
  if (id >= kVolumes && id < kVolumes + 5) return &g[gvar::kMasterVolume + id - kVolumes];
  if (id == kWindowOpacity) return &g[gvar::kWindowOpacity];
  if (id == kAutoSpeed) return &g[gvar::kAutoSpeed];
  if (id == kTextSpeed) return &g[gvar::kTextSpeed];
  if (id == kTint) return &g[gvar::kWindowTintR];
  if (id == kTint + 1) return &g[gvar::kWindowTintG];
  if (id == kTint + 2) return &g[gvar::kWindowTintB];
  if (id >= kCharacterVolumes && id < kCharacterTests) return &g[gvar::kCharacterVolumes + id - kCharacterVolumes];
  return nullptr;
}

// Volumes apply at once so a drag is heard, and tints repaint the window. Opacity and speeds need
// nothing here.
void ConfigScreen::AfterSlide(Engine& engine, int id) {
  if ((id >= kVolumes && id < kVolumes + 5) || (id >= kCharacterVolumes && id < kCharacterTests)) ApplyVolumes(engine);
  if (id >= kTint && id < kTint + 3) TintWindow(engine);
}

// The hovered slider takes the value under the mouse, or one step on its arrow.
void ConfigScreen::Slide(Engine& engine, int id) {
  int* value = SliderVariable(engine, id);
  if (value == nullptr) return;
  // An arrow step is clamped to 0..255: 250 stepped right becomes 255, not 266.
  if (arrow_ == 1) {
    *value = std::max(0, *value - kArrowStep);
  } else if (arrow_ == 2) {
    *value = std::min(255, *value + kArrowStep);
  } else {
    *value = SliderValue(items_[static_cast<size_t>(id)], knob_.width, engine.state.mouseX);
  }
  AfterSlide(engine, id);
}

// This always returns true. Lower ids win where items overlap, since the loop stops at the first
// hit. An arrow is tested before the item's body, so a point on an arrow lights the arrow.
bool ConfigScreen::Hover(Engine& engine) {
  if (chooser_.open()) {
    chooser_.Hover(engine);
    return true;
  }
  if (!open_ || pause_ > 0) return true;
  const int x = engine.state.mouseX, y = engine.state.mouseY;
  hover_ = arrow_ = 0;
  for (int id = 0; id < kConfigItems && hover_ == 0; ++id) {
    const ConfigItem& item = items_[static_cast<size_t>(id)];
    if (item.kind == 0) continue;
    for (int which = 1; which <= 2; ++which) {
      if (ArrowBox(engine, item, which).Contains(x, y)) {
        hover_ = id + 1;
        arrow_ = which;
      }
    }
    if (hover_ == 0 && item.Contains(x, y)) hover_ = id + 1;
  }
  // A held left button drags the hovered slider.
  if (hover_ != 0 && arrow_ == 0 && (engine.state.mouseButtons & kMouseLeft) != 0 && IsSlider(hover_ - 1)) {
    Slide(engine, hover_ - 1);
  }
  return true;
}

namespace {

// What a reader says for an item: its name, and a slider's value.
std::string ItemWords(int id) {
  // These English names are the fallback; SystemWords looks up a key of the form "CONFIG_<id>"
  // first.
  if (id >= kWindow && id <= kWindow + 2) {
    constexpr const char* kModes[3] = {"window", "full screen", "maximised"};
    return kModes[id - kWindow];
  }
  if (id >= kVolumes && id < kVolumes + 5) return "volume " + std::to_string(id - kVolumes + 1);
  if (id >= kSoundOff && id < kSoundOff + 4) return "sound off " + std::to_string(id - kSoundOff + 1);
  switch (id) {
    case kVoiceTest: return "voice test";
    case kWindowOpacity: return "window opacity";
    case kFontChooser: return "font";
    case kOk: return "OK";
    case kCancel: return "cancel";
    case kDefaults: return "defaults";
    case kToTitle: return "title";
    case kToExit: return "exit";
    case kAutoSpeed: return "auto speed";
    case kTextSpeed: return "text speed";
    case kEffectTest: return "effect test";
    case kLoopEffectTest: return "loop effect test";
    default: break;
  }
  if (id >= kTint && id < kTint + 3) return "window colour " + std::to_string(id - kTint + 1);
  if (id >= kCharacterVolumes && id < kCharacterTests) return "character volume " + std::to_string(id - kCharacterVolumes + 1);
  return "item " + std::to_string(id);
}

}  // namespace

// The laid-out items in their numbering order; while the font chooser is open, its own.
void ConfigScreen::FocusItems(Engine& engine, FocusList& list) {
  if (!open_) return;
  if (chooser_.open()) return chooser_.FocusItems(engine, list);
  for (int id = 0; id < kConfigItems; ++id) {
    const ConfigItem& item = items_[static_cast<size_t>(id)];
    if (item.kind == 0) continue;
    std::string words = SystemWords(engine, "CONFIG_" + std::to_string(id), ItemWords(id));
    // A slider's value is appended, so auto speed at 128 reads "auto speed 128" when no system
    // words replace the name.
    if (const int* value = SliderVariable(engine, id)) words += " " + std::to_string(*value);
    list.Add(item.x1, item.y1, item.x2, item.y2, std::move(words));
  }
}

// Left and Right step the focused slider (the focus stands the pointer on it, so it is the
// hovered item) as its arrows do.
bool ConfigScreen::FocusStep(Engine& engine, int, int direction) {
  if (!open_ || chooser_.open() || hover_ == 0) return false;
  const int id = hover_ - 1;
  if (!IsSlider(id) || SliderVariable(engine, id) == nullptr) return false;
  // The hovered arrow is restored after the step, so a key step does not change which arrow Draw
  // lights.
  const int keptArrow = arrow_;
  arrow_ = direction < 0 ? 1 : 2;
  Slide(engine, id);
  arrow_ = keptArrow;
  engine.inputCalls.playSystemSound(engine, 1);
  return true;
}

bool ConfigScreen::Press(Engine& engine, int buttons) {
  if (!open_) return true;
  if (chooser_.open()) {
    chooser_.Press(engine, buttons);
    // The chooser may have closed on this press, and the screen's hover is then stale.
    if (!chooser_.open()) Hover(engine);  // the screen's own hover again
    return true;
  }
  if ((buttons & kMouseRight) != 0) {
    Finish(engine, true);
    return true;
  }
  if ((buttons & kMouseLeft) == 0) return true;
  // The hover is recomputed from the mouse at the moment of the press, even while a pause is
  // running.
  Hover(engine);
  if (hover_ == 0) return true;
  const int id = hover_ - 1;
  // OK and Cancel get their own sounds in Finish, and the voice test plays its voice instead.
  if (id < 87 && id != kVoiceTest && id != kOk && id != kCancel) engine.inputCalls.playSystemSound(engine, 1);
  Click(engine, id);
  return true;
}

void ConfigScreen::Click(Engine& engine, int id) {
  int32_t* g = engine.vars.g;
  const ConfigScreenLayout& layout = engine.config.configScreen;
  if (IsSlider(id)) {
    Slide(engine, id);
    return;
  }
  if (id >= kWindow && id <= kWindow + 2) {
    engine.inputCalls.setScreenMode(engine, id - kWindow);
    pause_ = kModePause;
  } else if (id >= 3 && id <= 10) {
    constexpr int kPairs[4] = {gvar::kInstantText, gvar::kFastEffects, gvar::kClickKeepsVoice, gvar::kPictureCacheSaving};
    // Ids 3 to 10 are four on/off pairs: (id - 3) / 2 picks the setting and (id - 3) % 2 the
    // value, so id 6 sets fast effects to 1.
    g[kPairs[(id - 3) / 2]] = (id - 3) % 2;
  } else if (id >= 11 && id <= 13) {
    g[gvar::kSkipKind] = id - 11;
  } else if (id >= 14 && id <= 18) {
    g[gvar::kRightClickAction] = id - 14;
  } else if (id >= kSoundOff && id < kSoundOff + 4) {
    g[gvar::kMusicOff + id - kSoundOff] ^= 1;
    if (id == kSoundOff) RestartMusic(engine);  // music comes back from the start of its piece
    ApplyVolumes(engine);
  } else if (id == kVoiceTest) {
    // A layout with character labels tests the first label's voice, for example label "A" plays
    // "A_TEST".
    engine.inputCalls.playVoice(engine, layout.extendedLabels[0].empty() ? "CV_TEST" : layout.extendedLabels[0] + "_TEST");
  } else if (id == kFontChooser) {
    chooser_.Open(engine);
  } else if (id == kStoredSwitch) {
    g[68] ^= 1;
  } else if (id >= kVoiceGroups && id < kVoiceGroups + 16) {
    g[gvar::kVoiceGroupMutes + id - kVoiceGroups] ^= 1;
  } else if (id >= kSelectors && id < kSelectors + 16) {
    // Id kSelectors + 6 sets group 1 to choice 2.
    g[gvar::kOptionSelectors + (id - kSelectors) / 4] = (id - kSelectors) % 4;
  } else if (id == kOk || id == 69 || id == 70) {
    Finish(engine, false);
  } else if (id == kCancel) {
    Finish(engine, true);
  } else if (id == kDefaults) {
    Defaults(engine);
  } else if (id == kToTitle || id == kToExit) {
    Finish(engine, false);
    // The settings are kept as with OK and the screen is closed before the panel opens.
    OpenOverlay(engine, kOverlayPanel, id == kToTitle ? kPanelTitle : kPanelExit);
  } else if (id == kSecondVoiceArchive) {
    g[gvar::kSkipVoiceArchive2] ^= 1;
  } else if (id >= 73 && id <= 80) {
    constexpr int kPairs[4] = {gvar::kReadColour, gvar::kKeepSkipAfterChoice, gvar::kWheelBacklog, gvar::kSoundWhenInactive};
    // Ids 73 to 80 use the same pair scheme as ids 3 to 10.
    g[kPairs[(id - 73) / 2]] = (id - 73) % 2;
  } else if (id == kWindowSwitch) {
    g[gvar::kWindowTintOn] ^= 1;
    TintWindow(engine);
  } else if (id == kEffectTest) {
    engine.inputCalls.playEffect(engine, "SE_TEST");
  } else if (id == kLoopEffectTest) {
    // The loop effects' volume, heard through the effect channel.
    const int kept = g[gvar::kEffectVolume];
    g[gvar::kEffectVolume] = g[gvar::kLoopEffectVolume];
    engine.inputCalls.playEffect(engine, "LPSE_TEST");
    // The effect volume is put back right after the call, so only the test uses the loop volume.
    g[gvar::kEffectVolume] = kept;
  } else if (id >= kCharacterTests && id < kCharacterTests + 32) {
    engine.inputCalls.playVoice(engine, layout.extendedLabels[id - kCharacterTests] + "_TEST");
  }
}

// The sheet is laid out like the screen, so the item's rectangle is cut from the sheet and drawn
// in the same place. Absent items, ids out of range and unloaded sheets draw nothing.
void ConfigScreen::DrawCut(Engine& engine, const WindowPicture& sheet, int id) {
  if (id < 0 || id >= kConfigItems || sheet.graphic < 0) return;
  const ConfigItem& item = items_[static_cast<size_t>(id)];
  if (item.kind == 0) return;
  engine.platform->renderer().DrawGraphicRect(sheet.graphic, item.x1, item.y1, item.x2 - item.x1, item.y2 - item.y1,
                                              item.x1, item.y1, true);
}

// The drawing order sets the layering: back, lit choices, hover, knobs, window switch, and the
// chooser on top of all.
void ConfigScreen::Draw(Engine& engine) {
  if (!open_) return;
  platform::Renderer& renderer = engine.platform->renderer();
  const int32_t* g = engine.vars.g;
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  if (back_.graphic >= 0) renderer.DrawGraphic(back_.graphic, 0, 0, true);
  // The current choice of every setting, lit.
  DrawCut(engine, lit_, kWindow + engine.state.screenState);
  DrawCut(engine, lit_, 3 + g[gvar::kInstantText]);
  DrawCut(engine, lit_, 5 + g[gvar::kFastEffects]);
  DrawCut(engine, lit_, 7 + g[gvar::kClickKeepsVoice]);
  DrawCut(engine, lit_, 9 + g[gvar::kPictureCacheSaving]);
  DrawCut(engine, lit_, 11 + g[gvar::kSkipKind]);
  DrawCut(engine, lit_, 14 + g[gvar::kRightClickAction]);
  for (int k = 0; k < 4; ++k) {
    // A sound switch is lit while its sound is on, that is, while the off variable is 0.
    if (g[gvar::kMusicOff + k] == 0) DrawCut(engine, lit_, kSoundOff + k);
  }
  if (g[68] != 0) DrawCut(engine, lit_, kStoredSwitch);
  for (int k = 0; k < 16; ++k) {
    if (g[gvar::kVoiceGroupMutes + k] == 0) DrawCut(engine, lit_, kVoiceGroups + k);
  }
  for (int s = 0; s < 4; ++s) DrawCut(engine, lit_, kSelectors + 4 * s + g[gvar::kOptionSelectors + s]);
  if (g[gvar::kSkipVoiceArchive2] == 0) DrawCut(engine, lit_, kSecondVoiceArchive);
  DrawCut(engine, lit_, 73 + g[gvar::kReadColour]);
  DrawCut(engine, lit_, 75 + g[gvar::kKeepSkipAfterChoice]);
  DrawCut(engine, lit_, 77 + g[gvar::kWheelBacklog]);
  DrawCut(engine, lit_, 79 + g[gvar::kSoundWhenInactive]);
  // The item under the mouse; a hovered arrow is lit instead.
  if (hover_ != 0) {
    const ConfigItem& item = items_[static_cast<size_t>(hover_ - 1)];
    if (arrow_ != 0) {
      const Box box = ArrowBox(engine, item, arrow_);
      if (lit_.graphic >= 0) renderer.DrawGraphicRect(lit_.graphic, box.x, box.y, box.w, box.h, box.x, box.y, true);
    } else {
      DrawCut(engine, hoverSheet_.graphic >= 0 ? hoverSheet_ : lit_, hover_ - 1);
    }
  }
  // The sliders' knobs.
  if (knob_.graphic >= 0) {
    for (int id = 0; id < kConfigItems; ++id) {
      const ConfigItem& item = items_[static_cast<size_t>(id)];
      // The tint sliders draw no knob.
      if (item.kind == 0 || !IsSlider(id) || (id >= kTint && id < kTint + 3)) continue;
      const int* value = SliderVariable(engine, id);
      // The knob runs over the width less its own: value 255 on a 256-wide item with a 16-wide
      // knob sits at x1 + 239.
      const int x = item.x1 + *value * (item.x2 - item.x1 - knob_.width) / 256;
      renderer.DrawGraphic(knob_.graphic, x, item.y1, true);
    }
  }
  DrawCut(engine, lit_, kWindowSwitch + (g[gvar::kWindowTintOn] != 0 ? 1 : 0));
  chooser_.Draw(engine);
}

void ConfigScreen::RebuildGraphics(Engine& engine) {
  // The pictures are kept, and only their graphics are remade, for the screen and then for the
  // chooser.
  for (WindowPicture* picture : {&back_, &lit_, &knob_, &hoverSheet_, &sample_}) RemakeGraphic(engine, *picture);
  chooser_.RebuildGraphics(engine);
}

}  // namespace tova
