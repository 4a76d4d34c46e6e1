// Input routing: the poll order, the key table, clicks and the wheel over message text, window
// sizing, dropped files, the window menu and its greyed items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input.h"
#include "app/menu_items.h"
#include "app/menu_texts.h"
#include "platform/keymap.h"
#include "text/message_text.h"
#include "support/fake_screen.h"
#include "text/text_fixture.h"

namespace tova::test {
namespace {

// Builds on TextFixture: SetUp replaces the engine's input callbacks and installs fake screens so
// each routed event appends a name to log, and the tests assert on what reached it.
struct InputTest : TextFixture {
  // What the routed events reached, in order.
  std::vector<std::string> log;
  std::vector<std::string>& Log() { return log; }
  // The callbacks are function-and-pointer pairs, so the fixture passes itself as the pointer and
  // this helper casts it back.
  static std::vector<std::string>& LogOf(void* test) { return static_cast<InputTest*>(test)->log; }

  void SetUp() override {
    TextFixture::SetUp();
    InputCalls& c = engine->inputCalls;
    c.quickSave = {[](void* t, Engine&) { LogOf(t).push_back("quickSave"); return true; }, this};
    c.stopVoice = {[](void* t, Engine&) { LogOf(t).push_back("stopVoice"); }, this};
    c.runScriptFromStart = {[](void* t, Engine&, const std::string& name) {
                              LogOf(t).push_back("run " + name);
                              return true;
                            },
                            this};
    ScreenTable& screens = engine->screens;
    // The history, backlog and config screens log their own name when opened; the panel overlay
    // logs and takes the press.
    for (auto [screen, name] : {std::pair{kScreenHistory, "history"}, std::pair{kScreenBacklog, "backlog"},
                                std::pair{kScreenConfig, "config"}}) {
      InstallFake(screens.systemScreens[screen]).onOpen = [this, name = std::string(name)](Engine&, int) {
        log.push_back(name);
      };
    }
    InstallFake(screens.overlays[kOverlayPanel]).onPress = [this](Engine&, int) {
      log.push_back("panel");
      return true;
    };
    FakeScreen& menu = InstallFake(screens.overlays[kOverlaySystemMenu]);
    // The system menu logs the button number and returns false, letting the press fall through to
    // later handlers; menu1 and menu2 in the logs come from here.
    menu.onPress = [this](Engine&, int b) {
      log.push_back("menu" + std::to_string(b));
      return false;
    };
    menu.showing = false;  // the system menu takes presses first but is not open
    engine->vars.g[63] = 1;  // clicks keep the voice: keeps the logs short
  }

  bool Poll() { return PollInput(*engine); }
  // Keys and buttons are set on the fake platform as levels, not events; Poll acts on a key only
  // in the first poll where it is down, as the held S in the first test shows.
  void Key(int code, bool down) { platform.input.keys[code] = down ? 1 : 0; }
  void Buttons(int bits) { platform.input.buttons = bits; }
  // A left click: pressed in one poll, released in the next.
  bool Click() {
    Buttons(platform::kMouseLeft);
    bool taken = Poll();
    Buttons(0);
    Poll();
    // Returns what the press poll reported; the release poll's result is dropped.
    return taken;
  }
  bool Logged(const std::string& what) const {
    for (const std::string& s : log) {
      if (s == what) return true;
    }
    return false;
  }
};

TEST_F(InputTest, LowerKeyCodeWinsAndTheOtherStaysHeld) {
  Key(platform::kKeyA, true);  // 0x1E: auto mode
  Key(platform::kKeyS, true);  // 0x1F: quick save
  EXPECT_TRUE(Poll());
  EXPECT_NE(engine->state.autoMode, 0);
  EXPECT_FALSE(Logged("quickSave"));
  EXPECT_FALSE(Poll());  // S is already recorded as held: it never acts
  EXPECT_FALSE(Logged("quickSave"));
  Key(platform::kKeyA, false);
  Key(platform::kKeyS, false);
  EXPECT_FALSE(Poll());  // releases of these keys are not taken
}

TEST_F(InputTest, DisabledKeysAndDialogsTakeNothing) {
  engine->config.keyDisable[2] = 1;  // A
  Key(platform::kKeyA, true);
  EXPECT_FALSE(Poll());
  EXPECT_EQ(engine->state.autoMode, 0);
  Key(platform::kKeyA, false);
  Poll();

  engine->state.dialogActive = 2;
  Key(platform::kKeyS, true);
  EXPECT_TRUE(Poll());  // taken by the dialog, nothing happens
  EXPECT_FALSE(Logged("quickSave"));
}

TEST_F(InputTest, CtrlSkipsReadTextWhileHeld) {
  engine->vars.s[809] = 0;  // unread
  engine->vars.g[65] = 0;
  Key(platform::kKeyLeftControl, true);
  EXPECT_TRUE(Poll());  // taken, but no skipping over unread text
  EXPECT_EQ(engine->state.skipMode, 0);
  EXPECT_EQ(engine->state.ctrlHeld, 1);
  Key(platform::kKeyLeftControl, false);
  // The release of Ctrl is itself taken, unlike the releases of A and S in the first test.
  EXPECT_TRUE(Poll());

  engine->vars.g[65] = 2;  // skip unread text too
  Key(platform::kKeyRightControl, true);
  Poll();
  EXPECT_EQ(engine->state.skipMode, 1);
  EXPECT_TRUE(Logged("stopVoice"));
  Key(platform::kKeyRightControl, false);
  Poll();
  EXPECT_EQ(engine->state.skipMode, 0);

  engine->vars.g[65] = 0;
  engine->vars.s[809] = 1;  // read
  Key(platform::kKeyLeftControl, true);
  Poll();
  EXPECT_EQ(engine->state.skipMode, 1);
  engine->window.skipAll = 1;  // however skipping was turned on, releasing Ctrl ends it
  Key(platform::kKeyLeftControl, false);
  Poll();
  EXPECT_EQ(engine->state.skipMode, 0);
}

TEST_F(InputTest, ClickCompletesTextAndASecondClickEndsThePage) {
  engine->text.speed = 2;
  engine->state.mouseX = 100;
  engine->state.mouseY = 100;
  platform.input.mouseX = 100;
  platform.input.mouseY = 100;
  StartLine(*engine, Sjis("あいうえおかきくけこ"), 0xFFFFFFFF);
  // At speed 2 only one of the ten glyphs has appeared after StartLine.
  ASSERT_EQ(engine->text.glyphs.count, 1);
  EXPECT_TRUE(Click());
  EXPECT_EQ(engine->text.glyphs.count, 10);  // the whole line, still on the page
  EXPECT_EQ(engine->state.waitState, kWaitNone);
  WaitPage(*engine);  // the script reaches the page wait
  // The second click, now in the page wait, clears the glyphs and moves the finished line to the
  // backlog as one entry.
  EXPECT_TRUE(Click());
  EXPECT_EQ(engine->text.glyphs.count, 0);
  EXPECT_EQ(engine->state.waitState, kWaitNone);
  EXPECT_EQ(engine->text.backlog.text.size(), 1u);

  engine->state.waitState = kWaitLine;
  EXPECT_TRUE(Click());
  EXPECT_EQ(engine->state.waitState, kWaitNone);
  Buttons(platform::kMouseRight);  // the right button does not advance
  engine->state.waitState = kWaitLine;
  EXPECT_FALSE(Poll());
  EXPECT_EQ(engine->state.waitState, kWaitLine);
}

TEST_F(InputTest, ClickLeavesSkipAndAutoFirst) {
  engine->state.skipMode = 1;
  engine->window.skipAll = 1;
  engine->state.waitState = kWaitLine;
  // A click during skip only ends skip and skipAll; a click during auto only ends auto; the third
  // click finally answers the line wait.
  EXPECT_TRUE(Click());
  EXPECT_EQ(engine->state.skipMode, 0);
  EXPECT_EQ(engine->window.skipAll, 0);
  EXPECT_EQ(engine->state.waitState, kWaitLine);  // the click only ended skipping
  engine->state.autoMode = 3;
  EXPECT_TRUE(Click());
  EXPECT_EQ(engine->state.autoMode, 0);
  EXPECT_TRUE(Click());
  EXPECT_EQ(engine->state.waitState, kWaitNone);
}

TEST_F(InputTest, WheelUpWaitsUntilTheTextIsComplete) {
  engine->text.speed = 2;
  StartLine(*engine, Sjis("あいうえお"), 0xFFFFFFFF);
  platform.wheel = 1;
  EXPECT_FALSE(Poll());  // still typing: nothing
  EXPECT_FALSE(Logged("history"));
  FlushLine(*engine);
  platform.wheel = 1;
  EXPECT_TRUE(Poll());
  EXPECT_TRUE(Logged("history"));
  engine->vars.g[56] = 1;  // the wheel opens the backlog screen instead
  platform.wheel = 1;
  EXPECT_TRUE(Poll());
  EXPECT_TRUE(Logged("backlog"));

  WaitPage(*engine);
  platform.wheel = -1;  // towards the player: as a click
  EXPECT_TRUE(Poll());
  EXPECT_EQ(engine->state.waitState, kWaitNone);
  EXPECT_EQ(engine->text.glyphs.count, 0);

  engine->vars.s[1] = 0;  // no game: the wheel is not taken
  platform.wheel = 1;
  EXPECT_FALSE(Poll());
}

TEST_F(InputTest, ArrowKeysTurnTheWheel) {
  FlushLine(*engine);
  Key(platform::kKeyUp, true);
  EXPECT_TRUE(Poll());
  // The Up key counts as two wheel notches upward and opens the history screen as the wheel would.
  EXPECT_EQ(engine->state.wheelNotches, 2);
  EXPECT_TRUE(Logged("history"));
}

TEST_F(InputTest, DialogTakesTheClickBeforeTheGame) {
  engine->state.dialogActive = 2;
  engine->state.waitState = kWaitLine;
  EXPECT_TRUE(Click());
  EXPECT_TRUE(Logged("panel"));
  EXPECT_TRUE(Logged("menu1"));  // the system bar saw it first and left it
  EXPECT_EQ(engine->state.waitState, kWaitLine);
}

TEST_F(InputTest, EscapeActsAsTheRightButton) {
  Key(platform::kKeyEscape, true);
  Poll();
  // Escape reaches the system menu as button 2, the number the right button gives.
  EXPECT_TRUE(Logged("menu2"));
}

TEST_F(InputTest, WTogglesTheMaximisedScreenUnlessDisabled) {
  Key(platform::kKeyW, true);
  EXPECT_TRUE(Poll());
  // W from the window state 0 gives the maximised state 2, and pressed again returns to 0.
  EXPECT_EQ(engine->state.screenState, 2);
  Key(platform::kKeyW, false);
  Poll();
  engine->state.frameCount += kClickGuardFrames;  // keys act again once the switch's guard is over
  Key(platform::kKeyW, true);
  Poll();
  EXPECT_EQ(engine->state.screenState, 0);
  Key(platform::kKeyW, false);
  Poll();
  engine->state.frameCount += kClickGuardFrames;
  // keyDisable[0] covers W: the press is then not taken and the state stays at 0.
  engine->config.keyDisable[0] = 1;
  Key(platform::kKeyW, true);
  EXPECT_FALSE(Poll());
  EXPECT_EQ(engine->state.screenState, 0);
}

TEST_F(InputTest, F11AndAltEnterToggleFullScreenPlainEnterClicks) {
  Key(platform::kKeyF11, true);
  EXPECT_TRUE(Poll());
  // F11 gives the full-screen state 1, and Alt with Enter takes it back to 0.
  EXPECT_EQ(engine->state.screenState, 1);
  Key(platform::kKeyF11, false);
  Poll();
  engine->state.frameCount += kClickGuardFrames;  // keys act again once the switch's guard is over
  Key(platform::kKeyLeftAlt, true);
  Key(platform::kKeyReturn, true);
  Poll();
  EXPECT_EQ(engine->state.screenState, 0);
  Key(platform::kKeyReturn, false);
  Key(platform::kKeyLeftAlt, false);
  Poll();
  engine->state.frameCount += kClickGuardFrames;
  engine->state.waitState = kWaitLine;
  Key(platform::kKeyReturn, true);
  EXPECT_TRUE(Poll());
  EXPECT_EQ(engine->state.screenState, 0);
  EXPECT_EQ(engine->state.waitState, kWaitNone);  // Enter alone is a click
}

TEST_F(InputTest, InactiveWindowReadsNothing) {
  // With the window inactive the held left button is neither taken nor applied to the wait.
  platform.active = false;
  Buttons(platform::kMouseLeft);
  engine->state.waitState = kWaitLine;
  EXPECT_FALSE(Poll());
  EXPECT_EQ(engine->state.waitState, kWaitLine);
}

TEST_F(InputTest, WindowSizingRules) {
  struct Case {
    int sizing;
    double rate;
    double kept;
  };
  // Sizing 0 keeps any dragged scale, 1 snaps both 1.5 and 0.5 back to 1.0, 2 keeps 1.5 but not
  // 0.5; the standard-size item is listed exactly when the kept scale is not 1.0.
  for (Case c : {Case{0, 1.5, 1.5}, Case{0, 0.5, 0.5}, Case{1, 1.5, 1.0}, Case{1, 0.5, 1.0}, Case{2, 1.5, 1.5},
                 Case{2, 0.5, 1.0}}) {
    engine->state.windowScale = 1.0;
    engine->state.standardSizeShown = 0;
    // Clearing the fake menu between cases makes each count reflect only this case's poll.
    platform.menu.clear();
    engine->config.windowSizing = c.sizing;
    platform.scale = c.rate;  // the player drags the frame
    Poll();
    EXPECT_DOUBLE_EQ(engine->state.windowScale, c.kept) << c.sizing << " " << c.rate;
    EXPECT_DOUBLE_EQ(platform.scale, c.kept) << c.sizing << " " << c.rate;
    EXPECT_EQ(platform.menu.count(menu_text::kStandardSize), c.kept != 1.0 ? 1u : 0u);
  }
  // "標準サイズ" puts the window back and leaves the menu.
  platform.chosen.push_back(menu_text::kStandardSize);
  // Choosing the standard size resets the scale on both sides and removes the item, yet this poll
  // reports nothing taken.
  EXPECT_FALSE(Poll());
  EXPECT_DOUBLE_EQ(engine->state.windowScale, 1.0);
  EXPECT_DOUBLE_EQ(platform.scale, 1.0);
  EXPECT_EQ(platform.menu.count(menu_text::kStandardSize), 0u);
}

TEST_F(InputTest, DroppedFileRunsTheScriptOfItsBaseName) {
  // DroppedScriptName strips the folder and the last extension; a name whose only dot leads it,
  // like .hidden, stays whole, and a dot in a folder name is ignored.
  EXPECT_EQ(DroppedScriptName("/home/me/game/CHAPTER2.txt"), "CHAPTER2");
  EXPECT_EQ(DroppedScriptName("plain"), "plain");
  EXPECT_EQ(DroppedScriptName("/a.b/.hidden"), ".hidden");
  engine->state.gameMode = kModeChoice;
  engine->state.waitState = kWaitPage;
  // The log ends with SCENE_B, the first of the two files; the drop also moves choice mode to
  // story mode and clears the page wait.
  platform.dropped = {"/tmp/x/SCENE_B.S", "/tmp/x/OTHER.S"};
  EXPECT_TRUE(Poll());
  EXPECT_EQ(Log().back(), "run SCENE_B");
  EXPECT_EQ(engine->state.gameMode, kModeStory);
  EXPECT_EQ(engine->state.waitState, kWaitNone);
  EXPECT_TRUE(platform.dropped.empty());  // all of them are forgotten
}

TEST_F(InputTest, MenuIsReadOnlyInTheWindowState) {
  platform.chosen.push_back(menu_text::kSettings);
  // In the maximised state 2 the choice stays queued rather than dropped: the same choice acts
  // once the state returns to 0, with nothing pushed again.
  engine->state.screenState = 2;
  EXPECT_FALSE(Poll());
  EXPECT_FALSE(Logged("config"));
  engine->state.screenState = 0;
  EXPECT_TRUE(Poll());
  EXPECT_TRUE(Logged("config"));
}

TEST_F(InputTest, MenuItemsFollowTheSaveControlAndTheKind) {
  // Every item starts enabled, so each case shows what UpdateMenuItems turns off.
  for (const char* item : {menu_text::kSave, menu_text::kLoad, menu_text::kSettings, menu_text::kExit,
                           menu_text::kBackToTitle}) {
    platform.menu[item] = true;
  }
  struct Case {
    int saveControl, kind, screen;
    bool save, load, general;
  };
  // s[0] 1 and kind 1 grey only save; s[0] 2 greys save and load; s[0] 3, kind 3 or system screen
  // 4 grey everything, settings and back-to-title included.
  for (Case c : {Case{0, 0, 0, true, true, true}, Case{1, 0, 0, false, true, true}, Case{0, 1, 0, false, true, true},
                 Case{2, 0, 0, false, false, true}, Case{3, 0, 0, false, false, false},
                 Case{0, 3, 0, false, false, false}, Case{0, 0, 4, false, false, false}}) {
    engine->vars.s[0] = c.saveControl;
    engine->state.systemScreen = c.screen;
    engine->window.hoveredButton = 3;
    UpdateMenuItems(*engine, c.kind);
    EXPECT_EQ(platform.menu[menu_text::kSave], c.save) << c.saveControl << c.kind << c.screen;
    EXPECT_EQ(platform.menu[menu_text::kLoad], c.load) << c.saveControl << c.kind << c.screen;
    EXPECT_EQ(platform.menu[menu_text::kSettings], c.general) << c.saveControl << c.kind << c.screen;
    EXPECT_EQ(platform.menu[menu_text::kBackToTitle], c.general);
    // Each update also clears the hovered button, whatever it was.
    EXPECT_EQ(engine->window.hoveredButton, 0);
  }
}

}  // namespace
}  // namespace tova::test
