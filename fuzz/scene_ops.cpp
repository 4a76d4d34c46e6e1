// Fuzz target: a byte-driven sequence of scene operations (backgrounds, overlays, line-ups, free
// characters, slides, objects, the wide view, S variables the scene reads, composition, the
// scene image and graphic rebuilds) on a small headless screen with made-up pictures.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/definitions.h"
#include "app/engine.h"
#include "platform/headless.h"
#include "scene/compose.h"
#include "scene/picture_cache.h"
#include "scene/rebuild_graphics.h"
#include "scene/scene_layers.h"
#include "scene/scene_vars.h"

namespace {

// Besides the defined pictures and the section headings #D1, #D2 and #P set up below, the list
// holds #MISSING, which no section defines, NONE, which MadeUp refuses, the empty string, and
// other strings, so each call meets names that fail.
const char* const kNames[] = {"A", "B", "WIDE", "TALL", "#D1", "#D2", "#P", "#MISSING", "S0F0", "SZZZ", "S12",
                              "S1234", "SF008", "", "-", "OFF", "NONE", "A,1,2"};
constexpr int kNameCount = sizeof(kNames) / sizeof(kNames[0]);

// Any name but "NONE" is a picture whose size comes from its letters.
std::optional<tova::PictureBuffer> MadeUp(tova::Engine&, const std::string& name) {
  // The empty name fails as well, so a load of either gives no picture.
  if (name == "NONE" || name.empty()) return std::nullopt;
  tova::PictureBuffer picture;
  unsigned hash = 7;
  for (char c : name) hash = hash * 31 + static_cast<unsigned char>(c);
  // Width falls in 1..90 and height in 1..70; for "B", hash is 7*31+66 = 283, giving width 1+13 =
  // 14 and height 1+3 = 4.
  picture.width = 1 + static_cast<int>(hash % 90);
  picture.height = 1 + static_cast<int>((hash / 90) % 70);
  picture.bgra.resize(static_cast<size_t>(picture.width) * picture.height * 4);
  // Every byte, alpha included, takes a pattern from the hash, so pictures differ in content as
  // well as size.
  for (size_t i = 0; i < picture.bgra.size(); ++i) picture.bgra[i] = static_cast<uint8_t>(hash + i * 13);
  return picture;
}

// Reads the input as operands; past its end each read gives 0, so a step cut short still runs with
// full arguments.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool more() const { return at < size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  int Small() { return static_cast<int8_t>(Byte()); }
  // Small is a signed byte, -128..127; Word is a little-endian signed 16-bit value, so bytes 0xFF
  // 0x7F give 32767.
  int Word() { return static_cast<int16_t>(Byte() | (Byte() << 8)); }
  std::string Name() { return kNames[Byte() % kNameCount]; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tova::platform::HeadlessPlatform platform;
  tova::platform::WindowSetup setup;
  setup.width = 64;
  setup.height = 48;
  platform.Init(setup);
  auto engine = std::make_unique<tova::Engine>();
  tova::Engine& e = *engine;
  e.platform = &platform;
  e.state.screenWidth = 64;
  e.state.screenHeight = 48;
  e.state.gameMode = tova::kModeStory;
  // Every picture the scene asks for comes from MadeUp instead of a file.
  e.scene.calls.loadPicture = MadeUp;
  tova::ExpandDefinitions(e, {"#RULE_SPR2", "#D1", "A,3,4", "B,1,1", "TALL", "NONE,2,2", "#D2", "TALL"},
                          tova::DefinitionKind::Characters);
  tova::ExpandDefinitions(e, {"#RULE_BG2", "#P", "WIDE", "A,10,10", "B,-5,40", "NONE", "TALL,60,0", "#D2", "B"},
                          tova::DefinitionKind::Backgrounds);
  // s[70] to s[84] get 0, 4, ..., 56.
  for (int i = 0; i < 15; ++i) e.vars.s[70 + i] = 4 * i;
  Reader in{data, size};
  int steps = 0;
  // At most 400 operations per input keep each run short; each starts with a byte choosing one of
  // the 22 cases.
  while (in.more() && steps++ < 400) {
    switch (in.Byte() % 22) {
      case 0: { std::string name = in.Name(); tova::SetBackground(e, name, in.Small()); break; }
      case 1: { std::string name = in.Name(); tova::SetOverlay(e, name, in.Small()); break; }
      case 2: {
        std::string names[5];
        // Zero to five names, within the five-slot array.
        const int count = in.Byte() % 6;
        for (int i = 0; i < count; ++i) names[i] = in.Name();
        tova::ShowLineup(e, count, names, in.Small());
        break;
      }
      case 3: tova::ClearCharacters(e, in.Small()); break;
      // The slot and the name are read into locals first, so their bytes are taken in a fixed
      // order before the remaining operands.
      case 4: { const int slot = in.Byte(); std::string name = in.Name(); tova::PlaceCharacter(e, slot, name, in.Word(), in.Word()); break; }
      case 5: tova::RemoveCharacter(e, in.Small()); break;
      case 6: { const int slot = in.Byte(); tova::MoveCharacter(e, slot, in.Word(), in.Word()); break; }
      case 7: { const int slot = in.Byte(); tova::SetSlotAlpha(e, slot, in.Word()); tova::SetSlotZoom(e, in.Byte(), in.Word()); break; }
      case 8: { int values[5] = {in.Small(), in.Small(), in.Small(), in.Small(), in.Small()}; tova::BringSlots(e, in.Byte(), in.Byte() % 6, values); break; }
      // The third operand is an even value from 0 to 510.
      case 9: { const int kind = in.Byte() % 4, slot = in.Byte() % 7; tova::AnimateLineupSlot(e, kind, slot, in.Byte() * 2, in.Word(), in.Word()); break; }
      case 10: { const int kind = in.Byte() % 4, index = in.Byte() % 40; tova::AnimateObject(e, kind, index, in.Byte() * 2, in.Word(), in.Word()); break; }
      case 11: { const int index = in.Byte(); std::string name = in.Name(); tova::SetObject(e, index, name, in.Word(), in.Word()); break; }
      case 12: tova::DeleteObject(e, in.Small()); break;
      case 13: { int values[5] = {in.Word(), in.Word(), in.Word(), in.Word(), in.Word()}; tova::SetObjectFields(e, in.Small(), values, in.Byte() % 6); break; }
      case 14: { const int zoom = in.Word(), ms = in.Word(); tova::SetWideBgView(e, zoom, ms, in.Word(), in.Word()); break; }
      case 15: {
        static const int kVars[] = {15, 16, 18, 50, 95, 100, 105, 150, 151, 152, 153, 154, 155, 156, 159, 160, 161, 200, 203, 208};
        const int n = kVars[in.Byte() % (sizeof(kVars) / sizeof(kVars[0]))];
        // One time in four the value is scaled by 65536, so a Word of 3 becomes 196608, reaching
        // values past 16 bits.
        e.vars.s[n] = in.Word() * (in.Byte() % 4 == 0 ? 65536 : 1);
        break;
      }
      case 16: tova::ComposeFrame(e); break;
      case 17: tova::ComposeSceneImage(e); break;
      case 18: tova::RebuildGraphics(e, in.Byte() & 1); break;
      case 19: tova::FlushAndRebuild(e); break;
      case 20: tova::ClearSceneTransients(e); break;
      case 21: { std::string name = in.Name(); tova::GetPicture(e, name); break; }
    }
  }
  // Whatever state the operations leave is composed once more, as a frame and as the scene image.
  tova::ComposeFrame(e);
  tova::ComposeSceneImage(e);
  return 0;
}
