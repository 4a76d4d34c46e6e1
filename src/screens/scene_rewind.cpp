/*
 * Steps the game screen back through the backlog's parallel lists of text, scene, sprite and voice
 * records, then restores the present. Open snapshots the present into present_ and shows the
 * newest entry. Step moves pos_ and calls ShowEntry, which rebuilds the page, background, wide
 * view, line-up and name plate from one entry's records. Close puts the snapshot back. Press and
 * Wheel only turn input into Step or Close.
 */
#include "screens/scene_rewind.h"

#include <algorithm>
#include <vector>

#include "app/engine.h"
#include "app/menu_items.h"
#include "audio/sound.h"
#include "platform/platform.h"
#include "scene/scene_layers.h"
#include "scene/scene_pictures.h"
#include "scene/scroll.h"
#include "scene/transition_state.h"
#include "screens/backlog_lists.h"
#include "script/system_vars.h"
#include "text/message_text.h"
#include "text/name_plate.h"

namespace tova {

namespace {

// A backlog record's fields (split at ",") or a page's lines (split at "\n").
std::vector<std::string> Split(const std::string& text, char separator) {
  // Always returns at least one piece: "" gives one empty piece, and "a,b," gives "a", "b" and "".
  // Callers read [0] without a size check.
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return pieces;
    start = end + 1;
  }
}

// Reads an optional minus and then leading digits, stopping at anything else: "12x" reads 12, and
// "" or "-" read 0. The clamp keeps value * 10 inside int.
int Number(const std::string& field) {
  int value = 0;
  bool negative = false;
  size_t i = 0;
  if (!field.empty() && field[0] == '-') {
    negative = true;
    i = 1;
  }
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = std::min(value * 10 + (field[i] - '0'), 100000000);
  }
  return negative ? -value : value;
}

// The wide view asked for: a zoom arms it when it is off; no zoom releases one that is on.
void AskWideView(Engine& engine, bool zoomed) {
  int32_t& mode = SVar(engine, svar::kWideMode);
  if (zoomed && mode == 0) mode = 1;
  if (!zoomed && mode != 0) mode = 3;
}

// The line-up of slots 0..4 from names, shown at once.
void ShowSprites(Engine& engine, const std::string* names, int count) {
  SceneState& scene = engine.scene;
  // A free placement is cleared before the line-up takes over, since the line-up names only slots
  // 0..4.
  if (scene.lineupCount == kFreePlacement) ClearCharacters(engine, -1);
  for (int q = 0; q < kLineupSlots; ++q) scene.slots[q].name = q < count ? names[q] : std::string();
  scene.lineupCount = std::clamp(count, 0, kLineupSlots);
  SetLineup(engine, kTransitionQuick);
}

}  // namespace

void SceneRewindScreen::Open(Engine& engine, int /*variant*/) {
  EngineState& state = engine.state;
  // Outside the modes kModeStory..kModeClickMap, or with an empty backlog, nothing changes.
  if (state.gameMode < kModeStory || state.gameMode > kModeClickMap) return;
  if (engine.text.backlog.text.empty()) return;
  if (engine.text.typingState != kTypingIdle) FlushLine(engine);
  const SceneState& scene = engine.scene;
  present_.colour = engine.text.colour;
  present_.background = scene.background.name;
  present_.speaker = engine.text.backlog.speaker;
  present_.voiceList = engine.text.backlog.voiceList;
  present_.lineupCount = scene.lineupCount;
  for (int q = 0; q < kLineupSlots; ++q) present_.sprites[q] = scene.slots[q].name;
  present_.wideMode = SVar(engine, svar::kWideMode);
  present_.wideZoom = SVar(engine, svar::kWideZoom);
  present_.wideCentreX = SVar(engine, svar::kWideCentreX);
  present_.wideCentreY = SVar(engine, svar::kWideCentreY);
  present_.sprLine = scene.sprLine;
  present_.scroll = ShownScrollView(engine);
  SVar(engine, svar::kWindowShown) = 1;
  UpdateMenuItems(engine, 3);
  state.systemScreen = kScreenHistory;
  pos_ = 1;
  ShowEntry(engine);
}

void SceneRewindScreen::ShowEntry(Engine& engine) {
  const BacklogLists& lists = engine.text.backlog;
  const size_t count = lists.text.size();
  if (pos_ < 1 || static_cast<size_t>(pos_) > count) return;
  // entry counts back from the end: with 5 entries, pos_ 1 shows entry 4 and pos_ 5 shows entry 0.
  const size_t entry = count - static_cast<size_t>(pos_);
  const auto colour = static_cast<uint32_t>(SVar(engine, svar::kTextColour0 + 5));
  RedrawPage(engine, colour, Split(lists.text[entry], '\n'));

  // The scene record reads "background,zoom,centreX,centreY". Missing fields count as 0, so a bare
  // name shows that background with the wide view released.
  const std::vector<std::string> scene = Split(lists.scene[entry], ',');
  const int zoom = scene.size() > 1 ? Number(scene[1]) : 0;
  AskWideView(engine, zoom != 0);
  if (zoom != 0) {
    SVar(engine, svar::kWideZoom) = zoom;
    SVar(engine, svar::kWideCentreX) = scene.size() > 2 ? Number(scene[2]) : 0;
    SVar(engine, svar::kWideCentreY) = scene.size() > 3 ? Number(scene[3]) : 0;
  }
  SetBackground(engine, scene[0], kTransitionQuick);

  std::string names[kLineupSlots];
  int named = 0;
  // Fields starting with a digit set sprLine; the others fill names in order, and any past the
  // fifth are dropped. For example, "A,B,3" lines up A and B and sets sprLine to 3.
  if (!lists.sprites[entry].empty()) {
    for (const std::string& field : Split(lists.sprites[entry], ',')) {
      if (!field.empty() && field[0] >= '0' && field[0] <= '9') {
        engine.scene.sprLine = Number(field);
      } else if (named < kLineupSlots) {
        names[named++] = field;
      }
    }
  }
  ShowSprites(engine, names, named);

  // The speaker keeps the present message's backlog fields: the name plate writes them.
  std::string speaker = engine.text.backlog.speaker, voices = engine.text.backlog.voiceList;
  const std::vector<std::string> voice = Split(lists.voices[entry], ',');
  SetNamePlate(engine, voice[0], colour);
  engine.text.backlog.speaker = std::move(speaker);
  engine.text.backlog.voiceList = std::move(voices);
  if (voice.size() > 1 && !voice[1].empty()) PlayVoice(engine, voice[1]);
}

void SceneRewindScreen::Step(Engine& engine, int direction) {
  const int count = static_cast<int>(engine.text.backlog.text.size());
  if (direction > 0) {
    // pos_ grows toward older entries and stops at the oldest; going newer than pos_ 1 closes the
    // screen instead.
    if (pos_ >= count) return;
    pos_ += 1;
  } else {
    if (pos_ <= 1) {
      Close(engine);
      return;
    }
    pos_ -= 1;
  }
  ShowEntry(engine);
}

bool SceneRewindScreen::Press(Engine& engine, int buttons) {
  if ((buttons & platform::kMouseRight) != 0) {
    Close(engine);
  } else if ((buttons & platform::kMouseLeft) != 0) {
    Step(engine, -1);
  }
  return true;
}

bool SceneRewindScreen::Wheel(Engine& engine, int notches) {
  // Only the sign counts, so a turn of several notches still moves one entry.
  if (notches != 0) Step(engine, notches > 0 ? 1 : -1);
  return true;
}

void SceneRewindScreen::Close(Engine& engine) {
  EngineState& state = engine.state;
  // Acts only while the rewind is the open system screen.
  if (state.systemScreen != kScreenHistory) return;
  RedrawPage(engine, present_.colour, engine.text.pageLines);
  SetNamePlate(engine, present_.speaker, present_.colour);
  engine.text.backlog.voiceList = present_.voiceList;
  SVar(engine, svar::kWideZoom) = present_.wideZoom;
  SVar(engine, svar::kWideCentreX) = present_.wideCentreX;
  SVar(engine, svar::kWideCentreY) = present_.wideCentreY;
  // Wide modes 1 and 2 count as on.
  AskWideView(engine, present_.wideMode == 1 || present_.wideMode == 2);
  SetBackground(engine, present_.background, kTransitionQuick);
  // A scrolled view is no named picture: it comes back as it was.
  if (!present_.scroll.name.empty()) ShowScrollEnd(engine, present_.scroll);
  if (present_.lineupCount == kFreePlacement) {
    // Free placement keeps every slot's name and place; the rewind only borrowed slots 0..4.
    for (int q = 0; q < kLineupSlots; ++q) engine.scene.slots[q].name = present_.sprites[q];
    ReplaceFreeCharacters(engine);
  } else {
    ShowSprites(engine, present_.sprites, present_.lineupCount);
  }
  engine.scene.sprLine = present_.sprLine;
  state.skipMode = 0;
  state.systemScreen = kScreenNone;
  UpdateMenuItems(engine, 0);
}

}  // namespace tova
