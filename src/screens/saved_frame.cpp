#include "screens/saved_frame.h"

#include <algorithm>

#include "app/engine.h"
#include "audio/sound.h"
#include "audio/sound_state.h"
#include "scene/rebuild_graphics.h"
#include "script/script_slots.h"
#include "script/system_vars.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text/name_plate.h"

namespace tova {

namespace {

// --- One header string per field ------------------------------------------------------------

std::string Encode(const std::string& value) { return value; }
void Decode(const std::string& field, std::string& value) { value = field; }

// The page: its lines joined by "\n"; a non-empty last piece is the last line.
std::string Encode(const std::vector<std::string>& lines) {
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += (i == 0 ? "" : "\n") + lines[i];
  return joined;
}
void Decode(const std::string& field, std::vector<std::string>& lines) {
  lines.clear();
  size_t start = 0;
  for (size_t end = field.find('\n'); end != std::string::npos; end = field.find('\n', start)) {
    lines.push_back(field.substr(start, end - start));
    start = end + 1;
  }
  if (start < field.size()) lines.push_back(field.substr(start));
}

// The scroll: "NAME,D" as the background keeps it. A name without a direction (older saves)
// scrolled upward.
std::string Encode(const ScrollView& scroll) { return ScrollViewName(scroll); }
void Decode(const std::string& field, ScrollView& scroll) {
  scroll = ParseScrollViewName(field);
  if (scroll.name.empty()) scroll = ScrollView{field, kScrollUpward};
}

// The window's look: the CHG_TW picture, then "\n" and the face when one is shown. Older saves
// hold the picture alone.
std::string Encode(const SavedFrame::Look& look) {
  return look.face.empty() ? look.customWindow : look.customWindow + "\n" + look.face;
}
void Decode(const std::string& field, SavedFrame::Look& look) {
  const size_t newline = field.find('\n');
  look.customWindow = field.substr(0, newline);
  look.face = newline == std::string::npos ? std::string() : field.substr(newline + 1);
}

// Each field of the frame beside the header string that carries it, in the header's order.
// Writing and reading both walk this one list.
template <class Header, class Frame, class Visit>
void ForEachField(Header& h, Frame& f, Visit visit) {
  visit(h.background, f.background);
  visit(h.secondLayer, f.secondLayer);
  for (int i = 0; i < kHeaderCharSlots; ++i) visit(h.sprites[i], f.sprites[i]);
  visit(h.speaker, f.speaker);
  visit(h.lastVoice, f.lastVoice);
  visit(h.message, f.page);
  visit(h.loopEffect, f.loopEffect);
  for (int i = 0; i < kHeaderObjects; ++i) visit(h.objects[i], f.objects[i]);
  visit(h.scroll, f.scroll);
  visit(h.windowStyle, f.look);
}

// The colour the page's line was shown in: the read colour for a line read before, when the
// player wants it; a script that keeps no read marks counts its lines as read but shows them in
// the normal colour.
uint32_t WindowTextColour(const Engine& engine) {
  const bool marked = engine.script.slots[kStorySlot].readFlagBase >= 0;
  const bool read = marked && SVar(engine, svar::kLineRead) != 0 && GVar(engine, gvar::kReadColour) != 0;
  return static_cast<uint32_t>(SVar(engine, read ? svar::kReadTextColour : svar::kTextColour0));
}

}  // namespace

void WriteFrame(const SavedFrame& frame, SlotHeader& header) {
  ForEachField(header, frame, [](std::string& field, const auto& value) { field = Encode(value); });
}

SavedFrame ReadFrame(const SlotHeader& header) {
  SavedFrame frame;
  ForEachField(header, frame, [](const std::string& field, auto& value) { Decode(field, value); });
  return frame;
}

SavedFrame CaptureFrame(Engine& engine) {
  SavedFrame f;
  const SceneState& scene = engine.scene;
  f.background = scene.background.name;
  f.secondLayer = scene.overlay.name;
  for (int i = 0; i < kHeaderCharSlots; ++i) f.sprites[i] = scene.slots[i].name;
  for (int i = 0; i < kHeaderObjects; ++i) f.objects[i] = scene.objects[i].name;
  f.scroll = ShownScrollView(engine);
  const WindowState& window = engine.window;
  f.look = {window.customWindowName, window.faceShown != 0 ? window.faceName : std::string()};
  f.page = engine.text.pageLines;
  // The name stays in the window after its plate was taken away; only a plate shown is saved.
  f.speaker = window.nameFlag != 0 ? window.name : std::string();
  f.lastVoice = engine.sound.lastVoiceName;
  f.loopEffect = engine.sound.lastLoopEffectName;
  return f;
}

void ShowFrame(Engine& engine, const SavedFrame& f) {
  SceneState& scene = engine.scene;
  scene.background.name = f.background;
  // The graphics are made again below from the names; a scroll's view from this one.
  scene.background.shownPicture = ScrollViewName(f.scroll);
  scene.overlay.name = f.secondLayer;
  const int count = SVar(engine, svar::kSpriteCount);
  // Free-placement characters keep no position in the file: only a line-up comes back.
  scene.lineupCount = count == kFreePlacement ? 0 : std::clamp(count, 0, kLineupSlots);
  for (int i = 0; i < kCharSlots; ++i) scene.slots[i].name = i < scene.lineupCount ? f.sprites[i] : std::string();
  for (int i = 0; i < kSceneObjects; ++i) scene.objects[i].name = f.objects[i];

  // The window's layout comes back first: the face is placed by it and the text beside the face.
  WindowState& window = engine.window;
  window.customWindowName = f.look.customWindow;
  const int mode = SVar(engine, svar::kWindowMode);
  // The page was typed with the saved characters per line; setting the mode and the face again
  // recomputes it from the window, which may differ by the face or the script's own setting.
  const int charsPerLine = SVar(engine, svar::kCharsPerLine);
  SVar(engine, svar::kWindowMode) = -1;
  SetWindowMode(engine, mode == kWindowFullText || mode == kWindowCustom ? mode : kWindowNormal);
  window.faceName = f.look.face;
  // The scene, its scrolled view and the face are made again from their names.
  RebuildGraphics(engine, true);
  SVar(engine, svar::kCharsPerLine) = charsPerLine;
  engine.sound.lastVoiceName = f.lastVoice;
  RestoreSound(engine, SVar(engine, svar::kCurrentMusic), f.loopEffect);
  engine.text.pageLines = f.page;
  RedrawPage(engine, WindowTextColour(engine), f.page);
  SetNamePlate(engine, f.speaker, static_cast<uint32_t>(SVar(engine, svar::kTextColour0)));
}

}  // namespace tova
