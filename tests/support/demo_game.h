// A private copy of the demo game folder for one end-to-end run, so that no run sees the save
// data or settings an earlier run left behind.
#pragma once
#include <string>
#include <vector>

#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {

// Copies the files of build/demo-game (not its folders, so no save data, and not its glyph
// table) into a fresh folder. The glyph table takes the engine a while to build, so it is
// shared: a copy links to the one under build/e2e-glyphs/ when there is one, and a run that had
// to build its own offers it there when the copy goes.
class DemoGame {
 public:
  DemoGame();
  ~DemoGame();
  DemoGame(const DemoGame&) = delete;
  DemoGame& operator=(const DemoGame&) = delete;

  bool ok() const { return ok_; }  // false when the demo game is not built
  const std::string& path() const { return path_; }

 private:
  TempFolder folder_;
  std::string path_;
  bool ok_ = false;
};

// Plays a fresh copy of the demo game: writes the input script to out/input.txt and runs
// "tova-tool play COPY --frames FRAMES --input out/input.txt EXTRA...".
ProcessResult PlayDemo(const TempFolder& out, const std::string& input, int frames,
                       const std::vector<std::string>& extra = {});

}  // namespace tova::test
