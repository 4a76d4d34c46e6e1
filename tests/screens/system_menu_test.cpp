// The system menu, the confirmation panel and the screen-mode switch as the input router drives
// them: right clicks, the mouse at the top edge, the window's close button, name entry.
#include <gtest/gtest.h>

#include "app/input.h"
#include "app/main_loop.h"
#include "app/menu_items.h"
#include "app/menu_texts.h"
#include "app/window_menu.h"
#include "platform/input_events.h"
#include "platform/keymap.h"
#include "platform/sjis.h"
#include "scene/scene_fixture.h"
#include "screens/panel.h"
#include "screens/screen_mode.h"
#include "screens/system_menu.h"

namespace tova::test {
namespace {

using platform::kMouseLeft;
using platform::kMouseRight;

std::string Sjis(const char* utf8) { return platform::Utf8ToSjis(utf8).value(); }

class SystemMenuTest : public SceneTest {
 protected:
  SystemMenu* menu = nullptr;
  ConfirmPanel* panel = nullptr;

  void SetUp() override {
    Start(800, 600);
    Engine& e = engine();
    e.state.gameMode = kModeStory;
    PlayContext(e) = 1;
    e.config.saveScreen.quickSavePage = 10;
    AddPicture("sys_panel", {200, 100});
    AddPicture("sys_panel_y1", {40, 20});
    AddPicture("sys_panel_n1", {40, 20});
    AddPicture("sys_panel_o1", {40, 20});
    menu = static_cast<SystemMenu*>(Overlay(e, kOverlaySystemMenu));
    panel = static_cast<ConfirmPanel*>(Overlay(e, kOverlayPanel));
    for (int k = 0; k < 4; ++k) {
      e.vars.strings[10 + k] = Sjis("ななし");
      e.vars.strings[k] = e.vars.strings[10 + k];
    }
  }
  void Move(int x, int y) {
    engine().state.mouseX = x;
    engine().state.mouseY = y;
    MouseMove(engine());
  }
  void Click(int x, int y, int buttons = kMouseLeft) {
    Move(x, y);
    ButtonPress(engine(), buttons);
  }
  // Runs n frames of input and presentation on the headless platform's scripted events.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      PollInput(engine());
      PresentFrame(engine());
    }
  }
  void Events(const std::string& text) {
    platform::InputScript script = platform::ParseInputEvents(text);
    ASSERT_TRUE(script.ok) << script.error;
    headless().SetInputEvents(script.events);
  }
};

TEST_F(SystemMenuTest, RightClickRunsTheChosenAction) {
  struct Case {
    int action;
    int menuKind;
    int systemScreen;
  };
  const Case cases[] = {
      {0, kMenuPopUp, kScreenNone},
      {1, kMenuNone, kScreenWindowHidden},
      {3, kMenuNone, kScreenConfig},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    SetUp();
    S(svar::kWindowShown) = 1;
    GVar(engine(), gvar::kRightClickAction) = c.action;
    Click(100, 100, kMouseRight);
    EXPECT_EQ(menu->kind(), c.menuKind);
    EXPECT_EQ(engine().state.systemScreen, c.systemScreen);
  }
  // Outside a game a right click is not the menu's.
  SetUp();
  PlayContext(engine()) = 0;
  Click(100, 100, kMouseRight);
  EXPECT_EQ(menu->kind(), kMenuNone);
}

TEST_F(SystemMenuTest, SaveControlLevelTakesItemsAway) {
  struct Case {
    int level;
    std::vector<bool> popUp;  // items 1..6
    std::vector<bool> bar;
  };
  const Case cases[] = {
      {0, {true, false, true, true, true, true}, {true, true, true, true, true, true}},
      {1, {true, false, true, true, false, true}, {true, true, false, true, true, true}},
      {2, {true, false, true, true, false, false}, {true, true, false, false, true, true}},
      {3, {true, false, true, true, false, false}, {true, true, false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    S(svar::kSaveControl) = c.level;
    Move(10, 10);
    OpenOverlay(engine(), kOverlaySystemMenu, kMenuPopUp);
    for (int item = 1; item <= 6; ++item) EXPECT_EQ(menu->enabled(item), c.popUp[item - 1]) << "pop-up " << item;
    OpenOverlay(engine(), kOverlaySystemMenu, kMenuBar);
    for (int item = 1; item <= 6; ++item) EXPECT_EQ(menu->enabled(item), c.bar[item - 1]) << "bar " << item;
    menu->Close(engine());
  }
  // Skipping is offered over read text, or when unread text may be skipped too.
  S(svar::kLineRead) = 1;
  OpenOverlay(engine(), kOverlaySystemMenu, kMenuPopUp);
  EXPECT_TRUE(menu->enabled(2));
  // Level 3: the window's menu bar greys quitting and the title, the top bar still has them.
  BuildMenuBar(engine(), true);
  UpdateMenuItems(engine(), 0);
  EXPECT_FALSE(headless().menu().Find(menu_text::kExit)->enabled);
  EXPECT_FALSE(headless().menu().Find(menu_text::kBackToTitle)->enabled);
  // Without a quick-save page the pop-up has four items.
  menu->Close(engine());
  engine().config.saveScreen.quickSavePage = 0;
  OpenOverlay(engine(), kOverlaySystemMenu, kMenuPopUp);
  EXPECT_EQ(menu->itemCount(), 4);
}

TEST_F(SystemMenuTest, PopUpStaysOnScreenAndActsOnALeftClickOnly) {
  Click(790, 590, kMouseRight);
  ASSERT_EQ(menu->kind(), kMenuPopUp);
  EXPECT_EQ(menu->left(), 800 - kPopUpWidth);
  EXPECT_EQ(menu->top(), 600 - (6 * kPopUpItemHeight + 2));
  const int autoY = menu->top() + 2 * kPopUpItemHeight + 5;  // item 3, auto
  Move(menu->left() + 10, autoY);
  EXPECT_EQ(menu->hovered(), 3);
  Move(menu->left() + 10, menu->top() + kPopUpItemHeight + 5);  // skip: not offered here
  EXPECT_EQ(menu->hovered(), 0);
  // A right click only closes it.
  Click(menu->left() + 10, autoY, kMouseRight);
  EXPECT_EQ(menu->kind(), kMenuNone);
  EXPECT_EQ(engine().state.autoMode, 0);
  Click(400, 300, kMouseRight);
  Click(menu->left() + 10, menu->top() + 2 * kPopUpItemHeight + 5);
  EXPECT_EQ(menu->kind(), kMenuNone);
  EXPECT_NE(engine().state.autoMode, 0);
}

TEST_F(SystemMenuTest, TopBarFollowsTheMouseOutsideTheWindowState) {
  Move(100, 10);
  EXPECT_EQ(menu->kind(), kMenuNone);  // windowed: the window has its own menu bar
  engine().state.screenState = 1;
  Move(100, 30);
  Move(100, 10);
  ASSERT_EQ(menu->kind(), kMenuBar);
  EXPECT_EQ(menu->hovered(), 1);
  Move(130, 10);
  EXPECT_EQ(menu->hovered(), 2);
  Move(130, 24);
  EXPECT_EQ(menu->kind(), kMenuNone);
  // "ゲーム終了" asks; YES ends the game.
  Move(20, 5);
  Click(20, 5);
  ASSERT_EQ(engine().state.dialogActive, kPanelExit);
  Click(panel->yesX() + 1, panel->yesY() + 1);
  EXPECT_EQ(engine().state.dialogActive, 0);
  EXPECT_EQ(engine().state.quitRequested, 1);
}

TEST_F(SystemMenuTest, PanelButtonsTextAndNotice) {
  engine().config.panelLayout[0] = 4;   // YES moved right
  engine().config.panelLayout[3] = -2;  // NO moved up
  OpenOverlay(engine(), kOverlayPanel, kPanelTitle);
  // Panel 200 x 100 centred at (300, 250); buttons 40 x 20.
  EXPECT_EQ(panel->yesX(), 300 + 50 + 4 - 20);
  EXPECT_EQ(panel->yesY(), 250 + 100 - 20 - 16);
  EXPECT_EQ(panel->noX(), 300 + 150 - 20);
  EXPECT_EQ(panel->noY(), 250 + 100 - 20 - 2 - 16);
  // The menu does not open over a panel; a right click closes the panel without acting.
  Click(100, 100, kMouseRight);
  EXPECT_EQ(menu->kind(), kMenuNone);
  EXPECT_EQ(engine().state.dialogActive, 0);
  EXPECT_EQ(engine().state.quitRequested, 0);

  // The "saved" notice closes itself after 32 frames.
  OpenOverlay(engine(), kOverlayPanel, kPanelSaved);
  for (int n = 1; n < kSavedNoticeFrames; ++n) panel->Draw(engine());
  EXPECT_EQ(engine().state.dialogActive, kPanelSaved);
  panel->Draw(engine());
  EXPECT_EQ(engine().state.dialogActive, 0);
}

TEST_F(SystemMenuTest, NameEntry) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // UTF-8 pieces, then Return
    const char* result;              // the name afterwards; null: the entry is still open
  };
  const Case cases[] = {
      {"empty gives the default", {}, "ななし"},
      {"double-byte taken", {"ハル", "カ"}, "ハルカ"},
      {"single-byte refused", {"Haruka"}, nullptr},
      {"mixed refused", {"ハルka"}, nullptr},
      {"twelve bytes at most", {"あいうえおかきく"}, "あいうえおか"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    panel->AskName(engine(), {}, 1);
    ASSERT_EQ(engine().state.dialogActive, kPanelName);
    for (const std::string& piece : c.typed) panel->TypeText(engine(), piece);
    KeyPress(engine(), platform::kKeyReturn);
    if (c.result == nullptr) {
      EXPECT_EQ(engine().state.dialogActive, kPanelName);
      continue;
    }
    EXPECT_EQ(engine().state.dialogActive, 0);
    EXPECT_EQ(engine().vars.strings[1], Sjis(c.result));
    EXPECT_EQ(S(svar::kNamesChanged), std::string(c.result) != "ななし" ? 1 : 0);
  }
  // Escape resets the name to its default, not to what it was.
  SetUp();
  engine().vars.strings[2] = Sjis("ユキ");
  S(svar::kNamesChanged) = 1;
  panel->AskName(engine(), {}, 2);
  panel->TypeText(engine(), "ミナ");
  KeyPress(engine(), platform::kKeyEscape);
  EXPECT_EQ(engine().state.dialogActive, 0);
  EXPECT_EQ(engine().vars.strings[2], Sjis("ななし"));
  EXPECT_EQ(S(svar::kNamesChanged), 0);
}

TEST_F(SystemMenuTest, CloseButtonAsksDuringPlayAndQuitsOnASecondClose) {
  Events("0 close\n2 close\n");
  Frames(1);
  EXPECT_EQ(engine().state.dialogActive, kPanelExit);
  EXPECT_EQ(engine().state.quitRequested, 0);
  Frames(2);
  EXPECT_EQ(engine().state.quitRequested, 1);
  // Outside play the close button quits at once.
  SetUp();
  PlayContext(engine()) = 0;
  Events("0 close\n");
  Frames(1);
  EXPECT_EQ(engine().state.quitRequested, 1);
  EXPECT_EQ(engine().state.dialogActive, 0);
}

TEST_F(SystemMenuTest, ScreenModeKeepsWhatThePlatformReached) {
  // A full-screen size the display does not offer: the switch is refused and the engine stays
  // in the window, with the window's menu.
  engine().config.fsX = 1234;
  engine().config.fsY = 567;
  BuildMenuBar(engine(), true);
  SwitchScreenMode(engine(), 1);
  EXPECT_EQ(engine().state.screenState, 0);
  EXPECT_NE(headless().menu().Find(menu_text::kExit), nullptr);
  engine().config.fsX = engine().config.fsY = 0;
  SwitchScreenMode(engine(), 1);
  EXPECT_EQ(engine().state.screenState, 1);
  EXPECT_EQ(headless().menu().Find(menu_text::kExit), nullptr);
}

TEST_F(SystemMenuTest, ClicksAreIgnoredForTenFramesAfterAModeChange) {
  engine().state.waitState = kWaitPage;
  SwitchScreenMode(engine(), 2);
  // Presses at frames 5 and 10 (the switch was at frame 0): only the second ends the page.
  Events("4 click 100 100\n9 click 100 100\n");
  Frames(8);
  EXPECT_EQ(engine().state.waitState, kWaitPage);
  Frames(4);
  EXPECT_EQ(engine().state.waitState, kWaitNone);
}

}  // namespace
}  // namespace tova::test
