// The staff roll (game mode 7): the script's text lines become credit lines that rise from the
// foot of the screen, fading in and out, over one or two cross-fading background pictures, while
// the music plays once. ROLLMODE starts and ends it; each message line adds a credit line when
// the roll is ready for one; BG and GRA change its picture; SLEEP stops the lines.
#pragma once
#include <string>
#include <vector>

#include "app/screen.h"
#include "script/record.h"
#include "text/window_state.h"

namespace tova {

class StaffRollScreen : public Screen {
 public:
  const char* Name() const override { return "staff roll"; }
  void Close(Engine& engine) override;
  // The dispatcher's step: the script runs once while the roll is ready for a line, then the
  // lines move.
  void Frame(Engine& engine) override;
  bool Press(Engine& engine, int buttons) override;
  ScreenLayer Layer() const override { return ScreenLayer::kWholeFrame; }
  void Draw(Engine& engine) override;
  void RebuildGraphics(Engine& engine) override;

  void Start(Engine& engine, int centreX, int intervalMs, int lineHeight);
  void AddLine(Engine& engine, const std::string& sjisText);
  void SetBackground(Engine& engine, const std::string& name);
  void Pause() { paused_ = true; }
  void End(Engine& engine);
  // One iteration of the roll's clock (a frame's worth at the display rate).
  void Iterate(Engine& engine);

  // What tests and the demo's checks look at.
  bool ready() const { return ready_; }
  int ending() const { return ending_; }
  struct Line {
    WindowPicture picture;  // no graphic: an empty slot (or a blank line)
    int x = 0;
    int y = 0;
    int opacity = 0;
  };
  const std::vector<Line>& lines() const { return lines_; }

 private:
  struct Backdrop {
    WindowPicture picture;
    int opacity = 0;
  };
  void ReleaseAll(Engine& engine);
  void Finish(Engine& engine);
  int NextFreeSlot();

  int centreX_ = 0;
  int intervalMs_ = 0;
  int lineHeight_ = 40;
  std::vector<Line> lines_;
  int nextSlot_ = 0;
  Backdrop layers_[2];
  int currentLayer_ = 0;
  int elapsed_ = 0;  // tenths of a millisecond since the last line was allowed
  bool ready_ = false;
  bool speedUp_ = false;
  bool paused_ = false;
  int ending_ = 0;  // frames since ROLLMODE 0, 0 while the roll runs
};

// ROLLMODE: stops the voice; a non-zero mode starts the roll (centre x, interval in ms, line
// height), zero ends it.
StepEnd HandleRollMode(Engine& engine, Record& rec);

// Connects the interpreter's message lines, SLEEP and the background commands to the roll.
void InstallStaffRollCalls(Engine& engine);

}  // namespace tova
