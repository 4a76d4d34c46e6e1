// The configuration screen driven as the input router drives it, on a small layout: sliders with
// and without arrows, the switches, the selectors, OK and cancel.
#include <gtest/gtest.h>

#include <vector>

#include "app/input.h"
#include "archive/archive_set.h"
#include "scene/scene_fixture.h"
#include "screens/config_screen.h"
#include "script/variable_access.h"

namespace tova::test {
namespace {

using platform::kMouseLeft;
using platform::kMouseRight;
using namespace cfg_item;

class ConfigScreenTest : public SceneTest {
 protected:
  ConfigScreen* screen = nullptr;
  std::vector<int> musicStarts;
  int volumeUpdates = 0;

  void SetUp() override {
    Start(800, 600);
    Engine& e = engine();
    e.state.gameMode = kModeStory;
    PlayContext(e) = 1;
    ConfigScreenLayout& layout = e.config.configScreen;
    layout.rects[kWindow + 1] = {100, 10, 150, 30};              // full screen
    layout.rects[kSoundOff] = {10, 10, 50, 30};                  // music off
    layout.rects[kVolumes + 1] = {100, 100, 400, 120};           // music volume
    layout.rects[kTint] = {100, 200, 200, 220};                  // a slider without arrows
    layout.rects[kOk] = {10, 500, 60, 520};
    layout.rects[kCancel] = {70, 500, 120, 520};
    layout.rects[kVoiceGroups] = {10, 300, 50, 320};             // no label: absent
    layout.arrows = {{-30, 0}, {310, 0}, {20, 20}};
    layout.groupSwitch[0] = 1;                                   // V1
    layout.rects[kSelectors + 2] = {300, 400, 340, 420};
    layout.groupSwitch[1] = 0;                                   // no variable: no options
    layout.rects[kSelectors + 5] = {400, 400, 440, 420};
    AddPicture("sys_cfg3", {20, 20});
    e.archives.musicSource = MusicSource::EngineFormat;
    e.sound.ready = true;
    e.sound.stream.start = {&ConfigScreenTest::MusicStarted, this};
    e.sound.stream.applyVolume = {&ConfigScreenTest::Volume, this};
    SVar(e, svar::kCurrentMusic) = 3;
    GVar(e, gvar::kMusicVolume) = 200;
    screen = static_cast<ConfigScreen*>(SystemScreenOf(e, kScreenConfig));
    OpenSystemScreen(e, kScreenConfig);
  }
  static void MusicStarted(void* context, Engine&, int number) { static_cast<ConfigScreenTest*>(context)->musicStarts.push_back(number); }
  static void Volume(void* context, Engine&) { static_cast<ConfigScreenTest*>(context)->volumeUpdates += 1; }

  void Move(int x, int y, int buttons = 0) {
    engine().state.mouseX = x;
    engine().state.mouseY = y;
    engine().state.mouseButtons = buttons;
    MouseMove(engine());
  }
  void Click(int x, int y, int buttons = kMouseLeft) {
    Move(x, y);
    ButtonPress(engine(), buttons);
  }
};

TEST_F(ConfigScreenTest, ItemsExistAsTheLayoutSays) {
  EXPECT_EQ(engine().state.systemScreen, kScreenConfig);
  EXPECT_EQ(transitions(), std::vector<int>{1}) << "the game cross-fades into the screen";
  EXPECT_EQ(screen->item(kVolumes + 1).kind, 2);  // with arrows
  EXPECT_EQ(screen->item(kTint).kind, 4);         // without
  EXPECT_EQ(screen->item(kVoiceGroups).kind, 0);  // a voice group needs its code
  EXPECT_EQ(screen->item(kSelectors + 2).kind, 1);
  EXPECT_EQ(screen->item(kSelectors + 5).kind, 0);  // its selector names no variable
  // The slider value under the mouse, with a 20-pixel knob on 100..400.
  const ConfigItem& slider = screen->item(kVolumes + 1);
  struct Case {
    int x, value;
  };
  for (const Case& c : std::vector<Case>{{109, 0}, {110, 0}, {250, 127}, {389, 254}, {390, 255}}) {
    EXPECT_EQ(SliderValue(slider, 20, c.x), c.value) << c.x;
  }
}

TEST_F(ConfigScreenTest, CancelRestoresTheMusicVolumeAndTheMusicFollows) {
  Move(250, 110, kMouseLeft);  // dragging the music slider
  EXPECT_EQ(GVar(engine(), gvar::kMusicVolume), 127);
  Click(80, 110);  // its left arrow
  EXPECT_EQ(screen->arrow(), 1);
  EXPECT_EQ(GVar(engine(), gvar::kMusicVolume), 111);
  const int updatesBefore = volumeUpdates;
  Click(90, 510);  // cancel
  EXPECT_EQ(engine().state.systemScreen, kScreenNone);
  EXPECT_EQ(GVar(engine(), gvar::kMusicVolume), 200);
  EXPECT_GT(volumeUpdates, updatesBefore);
}

TEST_F(ConfigScreenTest, MusicOffAndOnRestartsThePiece) {
  Click(20, 20);
  EXPECT_EQ(GVar(engine(), gvar::kMusicOff), 1);
  EXPECT_TRUE(musicStarts.empty());  // off: nothing plays
  Click(20, 20);
  EXPECT_EQ(GVar(engine(), gvar::kMusicOff), 0);
  EXPECT_EQ(musicStarts, std::vector<int>{3});  // the same piece, from its beginning
  // Cancel after switching it off brings it back too.
  Click(20, 20);
  Click(10, 10, kMouseRight);
  EXPECT_EQ(GVar(engine(), gvar::kMusicOff), 0);
  EXPECT_EQ(musicStarts, (std::vector<int>{3, 3}));
}

TEST_F(ConfigScreenTest, OkWritesTheSelectorsAndKeepsTheSettings) {
  WriteVariable(engine(), 1, 0);
  Click(310, 410);  // selector 0, option 2
  EXPECT_EQ(GVar(engine(), gvar::kOptionSelectors), 2);
  Click(20, 510);   // OK
  EXPECT_EQ(engine().state.systemScreen, kScreenNone);
  EXPECT_EQ(ReadVariable(engine(), 1), 2);
  EXPECT_EQ(GVar(engine(), gvar::kOptionSelectors), 2);
}

TEST_F(ConfigScreenTest, FullScreenPausesTheScreensInputForTenFrames) {
  Click(120, 20);
  EXPECT_EQ(engine().state.screenState, 1);
  for (int frame = 0; frame < 9; ++frame) screen->Frame(engine());
  Move(250, 110);
  EXPECT_EQ(screen->hovered(), kWindow + 1 + 1);  // still what it was
  screen->Frame(engine());
  Move(251, 110);
  EXPECT_EQ(screen->hovered(), kVolumes + 1 + 1);
}

}  // namespace
}  // namespace tova::test
