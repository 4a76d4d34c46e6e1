#include "app/main_loop.h"

#include "app/engine.h"
#include "app/run_frame.h"

namespace tova {

int MeasureLag(int64_t elapsedMs) {
  if (elapsedMs < 16) return 0;
  int64_t periods = elapsedMs / 16;
  return periods > 8 ? 0 : static_cast<int>(periods);
}

double WindowFitScale(int windowSizing, int workAreaHeight, int screenHeight) {
  if (windowSizing != 0 || workAreaHeight >= screenHeight + 64) return 1.0;
  return static_cast<double>(workAreaHeight) / static_cast<double>(screenHeight + 64);
}

void PresentFrame(Engine& engine) {
  // Every loop that shows frames comes here (the dispatcher whether or not input took the
  // frame, slides, scrolls, movies), so long sounds never run out of decoded sound.
  if (engine.calls.decodeAudio != nullptr) engine.calls.decodeAudio(engine);
  engine.platform->Present();
  engine.state.frameCount += 1;
  if (engine.afterPresent != nullptr) engine.afterPresent(engine, engine.afterPresentContext);
}

void RunMainLoop(Engine& engine) {
  EngineState& state = engine.state;
  platform::Platform& platform = *engine.platform;
  while (state.quitRequested == 0) {
    state.frameStartMs = platform.NowMs();
    // The window's events are taken in right before the frame reads the input, so a click
    // acts in the frame that follows it rather than one frame later.
    if (platform.ProcessMessages() == -1) break;  // window closed: no frame and no present
    RunFrame(engine);
    state.lagFrames = MeasureLag(platform.NowMs() - state.frameStartMs);
    PresentFrame(engine);
  }
}

}  // namespace tova
