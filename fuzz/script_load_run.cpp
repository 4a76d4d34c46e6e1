// Fuzz target: a compiled script file is loaded and then run for a bounded number of steps on a
// small headless screen. Jumps and calls to any name load the same bytes again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/engine.h"
#include "archive/load_script_image.h"
#include "platform/headless.h"
#include "script/interpreter.h"
#include "script/script_slots.h"

namespace {

const uint8_t* g_data = nullptr;
size_t g_size = 0;

std::optional<tova::ScriptImage> FetchSame(tova::Engine&, const std::string&) {
  tova::ScriptImage image;
  image.bytes.assign(g_data, g_data + g_size);
  image.length = g_size;
  image.readFlagBase = 0;
  return image;
}

tova::FrameCalls QuietCalls() {
  tova::FrameCalls calls = tova::DefaultFrameCalls();
  auto nothing = [](tova::Engine&) {};
  auto no = [](tova::Engine&) { return false; };
  calls.pollInput = no;
  calls.updateAudio = calls.refreshButtons = calls.updateText = calls.clearPage = nothing;
  calls.voicePlaying = calls.effectPlaying = no;
  calls.composeFrame = calls.clearSceneTransients = calls.stopAllSound = nothing;
  calls.resetMessageWindow = calls.endRecollection = nothing;
  return calls;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_data = data;
  g_size = size;
  tova::platform::HeadlessPlatform platform;
  tova::platform::WindowSetup setup;
  setup.width = 64;
  setup.height = 48;
  if (!platform.Init(setup)) return 0;
  auto engine = std::make_unique<tova::Engine>();
  engine->platform = &platform;
  engine->state.screenWidth = setup.width;
  engine->state.screenHeight = setup.height;
  engine->calls = QuietCalls();
  engine->screens = tova::ScreenTable{};
  engine->script.calls.fetchScript = FetchSame;
  if (!tova::LoadScriptBytes(*engine, tova::kStorySlot, "FUZZ", data, size, 0)) return 0;
  engine->state.gameMode = tova::kModeStory;
  for (int i = 0; i < 4000 && engine->state.gameMode == tova::kModeStory; ++i) {
    engine->state.waitState = tova::kWaitNone;
    engine->state.presentationLock = tova::PresentationLock::kNone;
    tova::StepScript(*engine);
  }
  // A choice left open: take its first offer or its cancel, then run on a little.
  if (engine->state.gameMode == tova::kModeChoice || engine->state.gameMode == tova::kModeClickMap) {
    if (!tova::TakeChoice(*engine, 0)) tova::TakeCancel(*engine);
    for (int i = 0; i < 200 && engine->state.gameMode == tova::kModeStory; ++i) tova::StepScript(*engine);
  }
  return 0;
}
