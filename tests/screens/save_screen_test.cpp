// The save and load screen driven as the input router drives it: hover, clicks and the
// confirmation panel's answers, on slot files in a private folder.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/temp_folder.h"
#include "scene/scene_fixture.h"
#include "screens/panel.h"
#include "screens/save_data.h"
#include "screens/save_screen.h"
#include "screens/save_state.h"

namespace tova::test {
namespace {

// Inside these literals "\\N" is a backslash followed by N, which marks a line break. A limit of 0
// means no length limit. At most ten lines are returned: the eleventh case drops "11". Two breaks
// in a row give an empty line.
TEST(SaveScreenTitle, LinesAtBreaksAndTheLengthLimit) {
  struct Case {
    const char* title;
    int limit;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one\\Ntwo", 0, {"one", "two"}},
      {"abcdefgh", 3, {"abc", "def", "gh"}},
      {"ab\x82\xa0" "cd", 3, {"ab", "\x82\xa0" "c", "d"}},  // a double-byte character is not split
      {"a\\N\\Nb", 0, {"a", "", "b"}},
      {"1\\N2\\N3\\N4\\N5\\N6\\N7\\N8\\N9\\N10\\N11", 0, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveLoadScreen::TitleLines(c.title, c.limit), c.lines) << c.title;
}

class SaveScreenTest : public SceneTest {
 protected:
  std::unique_ptr<platform::PrivateTempFolder> temp = platform::PrivateTempFolder::Create();
  SaveLoadScreen* screen = nullptr;
  ConfirmPanel* panel = nullptr;

  // Slot 1 covers x 2 to 21 and y 2 to 11, and slot 2 covers y 12 to 21. Tabs are 5 wide from x 40
  // with a step of 6, so x 41 is page 1 and x 53 is page 3. The move, copy and save-mode buttons
  // contain (45, 32), (45, 38) and (55, 32).
  void SetUp() override {
    SceneTest::SetUp();
    Engine& e = engine();
    e.startup.saveFolder = temp->path();
    SaveScreenLayout& layout = e.config.saveScreen;
    layout.thumbnailSize = {4, 3};
    layout.slotSize = {20, 10};
    layout.firstSlot = {2, 2};
    layout.slotStep = {0, 10};   // one column of slots down the screen
    layout.columns = 1;
    layout.rows = 2;
    layout.pages = 4;
    layout.quickSavePage = 3;
    layout.tabSize = {5, 5};
    layout.firstTab = {40, 0};
    layout.tabStep = {6, 0};
    layout.moveButton = {40, 30, 50, 35};
    layout.copyButton = {40, 36, 50, 41};
    layout.saveModeButton = {52, 30, 60, 35};
    e.state.gameMode = kModeStory;
    PlayContext(e) = 1;
    auto made = std::make_unique<SaveLoadScreen>();
    screen = made.get();
    e.screens.systemScreens[kScreenSaveLoad] = std::move(made);
    auto madePanel = std::make_unique<ConfirmPanel>();
    panel = madePanel.get();
    e.screens.overlays[kOverlayPanel] = std::move(madePanel);
  }
  // Sets the mouse position and calls Hover, as the input router does before a press; Press then
  // acts on the hovered item.
  void At(int x, int y) {
    engine().state.mouseX = x;
    engine().state.mouseY = y;
    screen->Hover(engine());
  }
  void Click(int x, int y) {
    At(x, y);
    screen->Press(engine(), 1);
  }
  // Writes plain text, not a real save. The move, copy and delete tests only need the files to
  // exist and to be compared by content.
  void Put(int slot, const std::string& text) {
    ASSERT_TRUE(platform::WritePrivateFileAtomic(SlotPath(engine().startup.saveFolder, slot), SaveBytes(text.begin(), text.end())));
  }
  std::string Content(int slot) {
    auto bytes = platform::ReadWholeFile(SlotPath(engine().startup.saveFolder, slot));
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
  }
};

// With S0 set, the save screen does not open and no transition starts; the load screen still
// opens, with transition 2.
TEST_F(SaveScreenTest, OpensOnlyWhenAllowed) {
  engine().vars.s[0] = 1;
  OpenSaveScreen(engine());
  EXPECT_EQ(engine().state.systemScreen, kScreenNone);
  EXPECT_TRUE(transitions().empty());
  OpenLoadScreen(engine());
  EXPECT_EQ(engine().state.systemScreen, kScreenSaveLoad);
  EXPECT_EQ(transitions(), std::vector<int>{2}) << "the game cross-fades into the screen";
  EXPECT_FALSE(screen->saveMode());
  At(55, 32);
  EXPECT_NE(screen->hover(), kHoverSaveMode);  // no switch to saving while S0 forbids it
}

TEST_F(SaveScreenTest, SavingToAnEmptySlotAndAskingBeforeOverwriting) {
  OpenSaveScreen(engine());
  Click(5, 5);  // slot 1, empty: saved at once
  EXPECT_TRUE(screen->SlotHasFile(1));
  EXPECT_EQ(SaveStateOf(engine()).latestSlot, 1);
  Click(5, 5);  // now it has a file: the panel asks
  EXPECT_EQ(engine().state.dialogActive, kPanelOverwriteSave);
}

// In load mode an empty slot gives hover 0, yet once a move source is chosen the same slot is
// hovered as kHoverSlot + 1, a target.
TEST_F(SaveScreenTest, LoadModeIgnoresEmptySlotsButNotAsMoveTargets) {
  Put(1, "one");
  OpenLoadScreen(engine());
  At(5, 15);  // slot 2, empty
  EXPECT_EQ(screen->hover(), 0);
  At(5, 5);
  EXPECT_EQ(screen->hover(), kHoverSlot);
  Click(45, 32);  // move
  Click(5, 5);    // source: slot 1
  EXPECT_EQ(screen->subMode(), kSubMoveTarget);
  At(5, 15);
  EXPECT_EQ(screen->hover(), kHoverSlot + 1);
}

TEST_F(SaveScreenTest, MoveOntoAnOccupiedSlotSwapsAndCopyOntoItselfDoesNothing) {
  Put(1, "one");
  Put(2, "two");
  OpenLoadScreen(engine());
  Click(45, 32);
  Click(5, 5);
  Click(5, 15);
  EXPECT_EQ(Content(1), "two");
  EXPECT_EQ(Content(2), "one");
  // A finished move returns to no sub-mode. A copy onto its own slot leaves the screen waiting for
  // a target, with no panel opened.
  EXPECT_EQ(screen->subMode(), kSubNone);
  Click(45, 38);  // copy
  Click(5, 5);
  Click(5, 5);    // onto itself
  EXPECT_EQ(screen->subMode(), kSubCopyTarget);
  EXPECT_EQ(Content(1), "two");
  EXPECT_EQ(engine().state.dialogActive, 0);
}

TEST_F(SaveScreenTest, QuickSavePageTabDoesNotBecomeTheRememberedSavePage) {
  OpenSaveScreen(engine());
  Click(41, 1);   // page 1
  Click(53, 1);   // page 3, the quick-save page
  // page() counts from 0, so 2 is page 3, the quick-save page, where saving opens kPanelCantSave.
  EXPECT_EQ(screen->page(), 2);
  Click(5, 5);
  EXPECT_EQ(engine().state.dialogActive, kPanelCantSave);
  panel->Close(engine());
  screen->Close(engine());
  OpenSaveScreen(engine());
  // The reopened screen is back on page 1, index 0, since the quick-save page was not remembered.
  EXPECT_EQ(screen->page(), 0);
}

TEST_F(SaveScreenTest, DeleteThroughThePanel) {
  Put(2, "two");
  // The panel pictures give the panel and its yes button a size, so yesX() and yesY() fall on that
  // button.
  AddPicture("sys_panel", {40, 20});
  AddPicture("sys_panel_y1", {8, 4});
  OpenLoadScreen(engine());
  At(5, 15);
  ASSERT_EQ(screen->hover(), kHoverSlot + 1);
  // The delete button is set after the screen opened, and the click below still reaches it, so the
  // screen reads the layout when pressed.
  engine().config.saveScreen.deleteButton = {40, 42, 50, 47};
  Click(45, 44);
  EXPECT_EQ(screen->subMode(), kSubDelete);
  Click(5, 15);
  ASSERT_EQ(engine().state.dialogActive, kPanelDelete);
  // The mouse is placed on the yes button and the panel is pressed directly, without a hover step.
  engine().state.mouseX = panel->yesX();
  engine().state.mouseY = panel->yesY();
  panel->Press(engine(), 1);
  EXPECT_EQ(engine().state.dialogActive, 0);
  EXPECT_FALSE(screen->SlotHasFile(2));
  EXPECT_FALSE(platform::FileExists(SlotPath(engine().startup.saveFolder, 2)));
}

}  // namespace
}  // namespace tova::test
