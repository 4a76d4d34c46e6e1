// The scene rewind (system screen 3): the game screen itself steps back through the backlog one
// message at a time. The message window shows the earlier page, the background and the line-up
// return to what they were then, and the voice plays again; leaving puts the present back.
#pragma once
#include <cstdint>
#include <string>

#include "app/screen.h"
#include "scene/scene_state.h"
#include "scene/scroll.h"

namespace tova {

class SceneRewindScreen : public Screen {
 public:
  const char* Name() const override { return "scene rewind"; }
  // Opens on the newest entry, in story play, choices and click maps only, and only when the
  // backlog holds an entry to go back to.
  void Open(Engine& engine, int variant) override;
  // Leaves: the present scene, page, speaker and wide view come back.
  void Close(Engine& engine) override;
  // Left click: one entry newer (leaving from the newest); right click: leaves at once.
  bool Press(Engine& engine, int buttons) override;
  bool Hover(Engine&) override { return true; }
  // Away from the player (the wheel, Page Up): one entry older; towards: one newer.
  bool Wheel(Engine& engine, int notches) override;

  int pos() const { return pos_; }  // 1 = the newest entry
  // Steps one entry older (direction > 0) or newer (< 0); newer than the newest leaves.
  void Step(Engine& engine, int direction);

 private:
  // The present the rewind leaves and returns to.
  struct Present {
    uint32_t colour = 0;
    std::string background;
    std::string speaker;
    std::string voiceList;
    std::string sprites[kLineupSlots];
    int lineupCount = 0;
    int wideMode = 0, wideZoom = 0, wideCentreX = 0, wideCentreY = 0;
    int sprLine = 0;
    ScrollView scroll;      // a scroll's last view shown as the background (no name: none)
  };

  void ShowEntry(Engine& engine);

  Present present_;
  int pos_ = 1;
};

}  // namespace tova
