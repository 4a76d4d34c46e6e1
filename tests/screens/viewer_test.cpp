// The viewer driven as the player and the script drive it: the catalogue's flag numbers and the
// unlock rule, locked scenes, recollections and their return, the picture display, the music
// room, the wheel, and saving switched off after leaving.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/input.h"
#include "app/menu_texts.h"
#include "archive/load_script_image.h"
#include "scene/scene_layers.h"
#include "scene/transition.h"
#include "screens/viewer_calls.h"
#include "screens/viewer_screen.h"
#include "script/interpreter.h"
#include "script/script_slots.h"
#include "support/headless_engine.h"
#include "support/script_source.h"

namespace tova::test {
namespace {

// Galleries (view 1, two pages), scenes (view 2), music (view 3) on a 640 x 480 screen.
// "\x81\xAA" is the up-scroll mark.
std::string ViewSource(bool plate2) {
  return std::string(
             "#RULE_VIEWER\n"
             ":VIEW_0\n"
             "{\n"
             "M1:0,440,50,480\n"
             "M2:60,440,110,480\n"
             "}\n"
             ":VIEW_1\n"
             "{\n"
             "TYPE:0\n"
             "GRA:BASE,LIT\n"
             "THM_SIZE:100,60\n"
             "PLATE:LOCK\n") +
         (plate2 ? "PLATE2:HALF\n" : "") +
         "1:10,10\n"
         "2:120,10\n"
         "3:230,10\n"
         "NEXT:520,440,570,480\n"
         "EXIT:580,440,640,480\n"
         "PER_NUM:DIGITS\n"
         "PER_POS:500,10\n"
         "SET:2\n"
         "}\n"
         "{\n"
         "1:TH_A,CG_A1,CG_A2,CG_A3\n"
         "2:TH_B,CG_B1\n"
         "3:TH_C,\x81\xAA" "CG_TALL\n"
         "}\n"
         "{\n"
         "1:TH_D,CG_D1\n"
         "}\n"
         ":VIEW_2\n"
         "{\n"
         "TYPE:1\n"
         "THM_SIZE:100,60\n"
         "PLATE:LOCK\n"
         "1:10,10\n"
         "2:120,10\n"
         "EXIT:580,440,640,480\n"
         "SET:1\n"
         "}\n"
         "{\n"
         "1:5,SCENE.START,first,TH_A\n"
         "2:6,SCENE,second,TH_B\n"
         "}\n"
         ":VIEW_3\n"
         "{\n"
         "TYPE:3\n"
         "THM_SIZE:100,60\n"
         "PLATE2:HALF\n"
         "MUSIC:9\n"
         "1:10,10\n"
         "2:120,10\n"
         "NEXT:520,440,570,480\n"
         "PREV:460,440,510,480\n"
         "PLAY:400,440,450,480\n"
         "EXIT:580,440,640,480\n"
         "SET:1\n"
         "}\n"
         "{\n"
         "1:1\n"
         "2:2\n"
         "}\n"
         ":VIEW_4\n"
         "{\n"
         "TYPE:4\n"
         "GRA:BG1,one,BG2,two\n"
         "CHARA:ANNA,Anna,BEN,Ben\n"
         "SEL_X:10,60,300,40\n"
         "SEL_Y:100,40\n"
         "HIDE:580,0,640,40\n"
         "SET:2\n"
         "}\n"
         "{\n"
         "BODY:A_BODY1,one,A_BODY_MISSING,missing,A_BODY2,two\n"
         "FACE:A_FACE1,one\n"
         "}\n"
         "{\n"
         "BODY:B_BODY1,one\n"
         "FACE:B_FACE1,one\n"
         "}\n";
}

// The story: it opens a view and goes on after it; the scene ends by jumping away.
constexpr const char* kStory = "!V1=1\n@VIEWER 1\n!V1=2\n@SAVECTRL 0\n!V1=3\n@STOP\n";
constexpr const char* kScene = "!V2=1\n:START\n!V2=2\n@STOP\n@JMP ELSEWHERE\n";

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(WithPlate2()); }
  virtual bool WithPlate2() const { return false; }

  void Start(bool plate2) {
    ASSERT_TRUE(run.Start(640, 480));
    Engine& e = run.engine();
    e.script.calls.fetchScript = {Fetch, this};
    scripts["_VIEW"] = CompileSource(ViewSource(plate2));
    scripts["STORY"] = CompileSource(kStory);
    scripts["SCENE"] = CompileSource(kScene);
    for (const char* name : {"BASE", "LIT", "LOCK", "HALF", "TH_A", "TH_B", "TH_C", "TH_D", "S000"}) {
      run.pictures().Add(name, SolidPicture(100, 60, 40, 40, 40));
    }
    run.pictures().Add("DIGITS", SolidPicture(10, 100, 255, 255, 255));
    for (const char* name : {"CG_A1", "CG_A2", "CG_A3", "CG_B1", "CG_D1"}) {
      run.pictures().Add(name, SolidPicture(640, 480, 0, 0, 200));
    }
    run.pictures().Add("CG_TALL", SolidPicture(640, 600, 0, 200, 0));
    for (const char* name : {"BG1", "BG2", "A_BODY1", "A_BODY2", "A_FACE1", "B_BODY1", "B_FACE1"}) {
      run.pictures().Add(name, SolidPicture(200, 300, 90, 90, 90));
    }
    InstallViewerCalls(e);
    LoadViewCatalogue(e);
    viewer = ViewerOf(e);
    ASSERT_NE(viewer, nullptr);
    e.state.gameMode = kModeStory;
    PlayContext(e) = 0;  // as on the title screen, where the extras are
    ASSERT_TRUE(JumpToScript(e, "STORY", false));
  }

  static std::optional<ScriptImage> Fetch(void* self, Engine&, const std::string& name) {
    auto& scripts = static_cast<ViewerTest*>(self)->scripts;
    auto found = scripts.find(name);
    if (found == scripts.end()) return std::nullopt;
    ScriptImage image;
    image.bytes = found->second;
    image.length = image.bytes.size();
    image.bytes.resize(image.length + 256, 0);
    return image;
  }

  // One step of the story, once the transition the last scene change started has ended (the
  // transition holds the script, and a click would only end it).
  void Step() {
    EndTransition(run.engine());
    StepScript(run.engine());
  }
  void StepUntilViewer() {
    for (int i = 0; i < 10 && run.engine().state.gameMode != kModeViewer; ++i) Step();
    ASSERT_EQ(run.engine().state.gameMode, kModeViewer) << ::testing::PrintToString(run.errors());
  }
  void Open(int view) {
    StepUntilViewer();
    if (view != 1) viewer->OpenView(run.engine(), view);
    EndTransition(run.engine());
  }
  // The player's pointer and buttons, through the input router.
  void MoveTo(int x, int y) {
    run.engine().state.mouseX = x;
    run.engine().state.mouseY = y;
    MouseMove(run.engine());
  }
  void Click(int x, int y, int buttons = platform::kMouseLeft) {
    EndTransition(run.engine());
    MoveTo(x, y);
    ButtonPress(run.engine(), buttons);
  }
  bool Seen(const char* name) {
    return ViewerFlag(run.engine().save.viewerFlags.data(), viewer->catalogue().Find(name));
  }

  HeadlessEngine run;
  std::map<std::string, std::vector<uint8_t>> scripts;
  ViewerScreen* viewer = nullptr;
};

TEST_F(ViewerTest, CatalogueNumbersEveryGalleryPictureAndEveryScene) {
  const ViewCatalogue& c = viewer->catalogue();
  EXPECT_TRUE(c.thumbnailOnly);  // "GRA" in the gallery's header: field 0 is the thumbnail only
  const std::vector<std::string> pictures{"CG_A1", "CG_A2", "CG_A3", "CG_B1", "CG_TALL", "CG_D1"};
  EXPECT_EQ(c.pictures, pictures);  // the scroll mark is not part of the name
  EXPECT_EQ(c.Find("cg_tall"), 4);
  EXPECT_EQ(c.Find("\x81\xAA" "CG_TALL"), 4);
  EXPECT_EQ(c.Find("TH_A"), -1);
  ASSERT_EQ(c.scenes.size(), 2u);
  EXPECT_EQ(c.scenes[0].flag, 5);
  EXPECT_EQ(c.scenes[0].label, "SCENE.START");
}

TEST_F(ViewerTest, PicturesShownInTheGameUnlockTheirItems) {
  Engine& e = run.engine();
  // Shown as a background, and named by GRA_ENTRY; an unknown name changes nothing.
  SetBackground(e, "CG_A2", -1);
  scripts["STORY"] = CompileSource("@GRA_ENTRY cg_d1\n@GRA_ENTRY NOT_LISTED\n@VIEWER 1\n");
  ASSERT_TRUE(JumpToScript(e, "STORY", false));
  StepUntilViewer();
  const auto& page = viewer->items().pages;
  ASSERT_EQ(page.size(), 2u);
  // Without PLATE2 one seen picture completes its item: every picture of it is unlocked.
  EXPECT_EQ(page[0][1].state, kItemUnlocked);
  EXPECT_TRUE(Seen("CG_A1") && Seen("CG_A3"));
  EXPECT_EQ(page[0][2].state, kItemLocked);
  EXPECT_EQ(page[0][3].state, kItemLocked);
  EXPECT_EQ(page[0][4].state, kItemAbsent);
  EXPECT_EQ(page[1][1].state, kItemUnlocked);
  EXPECT_EQ(viewer->items().seen, 4);
  EXPECT_EQ(viewer->items().total, 6);
}

TEST(ViewerItemsTest, APartlySeenItemStaysPartlyUnlockedWithPlate2) {
  struct Case {
    bool plate2;
    int state;
    bool othersUnlocked;
  };
  for (const Case c : {Case{false, kItemUnlocked, true}, Case{true, kItemPartly, false}}) {
    ViewCatalogue catalogue = ReadViewCatalogue({"TYPE:0", "GRA:B,F", "SET:1", "}", "1:T,P1,P2", "}"});
    ViewLayout layout;
    layout.hasPlate2 = c.plate2;
    layout.pages.resize(1);
    layout.pages[0].items[1] = {"T", "P1", "P2"};
    uint8_t flags[kViewerFlagCount / 8] = {};
    SetViewerFlag(flags, catalogue.Find("P2"));
    const ViewItems items = BuildItemStates(layout, catalogue, flags, {});
    EXPECT_EQ(items.pages[0][1].state, c.state) << c.plate2;
    EXPECT_EQ(ViewerFlag(flags, catalogue.Find("P1")), c.othersUnlocked) << c.plate2;
  }
}

TEST_F(ViewerTest, ALockedSceneIsNotHoveredNorClickedAnOpenOneIsReplayedAndReturnsToTheList) {
  Engine& e = run.engine();
  e.vars.e[5] = true;  // scene 1 seen; scene 2 (flag 6) not
  Open(2);
  const uint32_t returnPosition = e.script.slots[kStorySlot].position;
  MoveTo(150, 30);
  EXPECT_EQ(viewer->hover(), 0);
  Click(150, 30);
  EXPECT_EQ(e.state.gameMode, kModeViewer);
  EXPECT_EQ(PlayContext(e), 0);

  e.text.backlog.text = {"a line"};
  e.platform->menu().Add("", menu_text::kExit);
  Click(40, 30);
  EXPECT_EQ(e.state.gameMode, kModeStory);
  EXPECT_EQ(PlayContext(e), 2);
  EXPECT_TRUE(e.text.backlog.text.empty());
  EXPECT_EQ(e.script.slots[kStorySlot].name, "SCENE");
  EXPECT_NE(e.platform->menu().Find(menu_text::kEndRecollection), nullptr);
  Step();  // at the label: V2 = 2, the part before it never runs
  EXPECT_EQ(e.vars.v[2], 2);

  // The scene's jump ends it: the viewer's list again, the story where the viewer opened.
  MoveStory(e, static_cast<uint32_t>(LabelOffset(e.script.slots[kStorySlot], "START")));
  for (int i = 0; i < 5 && e.state.gameMode != kModeViewer; ++i) Step();
  EXPECT_EQ(e.state.gameMode, kModeViewer);
  EXPECT_EQ(PlayContext(e), 0);
  EXPECT_EQ(e.script.slots[kStorySlot].name, "STORY");
  EXPECT_EQ(e.script.slots[kStorySlot].position, returnPosition);
  EXPECT_EQ(viewer->layout().type, kViewScenes);
  EXPECT_EQ(e.platform->menu().Find(menu_text::kEndRecollection), nullptr);
}

TEST_F(ViewerTest, LeavingGoesOnWithTheScriptWithoutSavingUntilSaveCtrl) {
  Engine& e = run.engine();
  PlayContext(e) = 1;
  Open(1);
  EXPECT_EQ(e.vars.v[1], 1);
  Click(600, 460);  // exit
  EXPECT_EQ(e.state.gameMode, kModeStory);
  EXPECT_EQ(PlayContext(e), 0);
  EXPECT_EQ(SVar(e, svar::kSaveControl), 2);
  Step();
  EXPECT_EQ(e.vars.v[1], 2);
  EXPECT_EQ(SVar(e, svar::kSaveControl), 2);  // still no saving or loading
  Step();
  EXPECT_EQ(SVar(e, svar::kSaveControl), 0);  // until the script says so

  // A right click leaves as well.
  ASSERT_TRUE(JumpToScript(e, "STORY", false));
  StepUntilViewer();
  Click(300, 300, platform::kMouseRight);
  EXPECT_EQ(e.state.gameMode, kModeStory);
  EXPECT_EQ(SVar(e, svar::kSaveControl), 2);
}

TEST_F(ViewerTest, TheWheelDoesNothing) {
  Engine& e = run.engine();
  SetBackground(e, "CG_A1", -1);
  Open(1);
  MoveTo(40, 30);
  const int hover = viewer->hover();
  for (int notches : {-3, 2}) {
    e.state.wheelNotches = notches;
    EXPECT_TRUE(WheelTurn(e));  // taken, so the story does not move either
    EXPECT_EQ(e.state.gameMode, kModeViewer);
    EXPECT_EQ(viewer->page(), 0);
    EXPECT_EQ(viewer->hover(), hover);
    EXPECT_EQ(e.state.systemScreen, kScreenNone);
  }
}

TEST_F(ViewerTest, ThePictureDisplayShowsTheSeenPicturesOnePerClick) {
  Engine& e = run.engine();
  SetBackground(e, "CG_TALL", -1);
  Open(1);
  Click(250, 30);  // item 3: the tall picture with the up-scroll mark
  ASSERT_TRUE(viewer->displayOpen());
  // It zooms out of the slot for 16 frames, then starts bottom-aligned and moves down 4 a frame.
  for (int i = 0; i < kZoomFrames; ++i) viewer->Frame(e);
  EXPECT_EQ(viewer->display().y(), 480 - 600);
  viewer->Frame(e);
  EXPECT_EQ(viewer->display().y(), 480 - 600 + 4);
  for (int i = 0; i < 40; ++i) viewer->Frame(e);
  EXPECT_EQ(viewer->display().y(), 0);  // it stops with the top edge at the top
  Click(250, 30);
  EXPECT_FALSE(viewer->displayOpen());  // the last picture: closed
  EXPECT_EQ(e.state.gameMode, kModeViewer);
}

class ViewerPlate2Test : public ViewerTest {
 protected:
  bool WithPlate2() const override { return true; }
};

TEST_F(ViewerPlate2Test, ThePictureDisplaySkipsPicturesNotSeen) {
  Engine& e = run.engine();
  // Item 1 with CG_A1 and CG_A3 of its three pictures seen shows those two.
  SetViewerFlag(e.save.viewerFlags.data(), viewer->catalogue().Find("CG_A1"));
  SetViewerFlag(e.save.viewerFlags.data(), viewer->catalogue().Find("CG_A3"));
  Open(1);
  EXPECT_EQ(viewer->items().pages[0][1].state, kItemPartly);
  EXPECT_FALSE(Seen("CG_A2"));
  Click(40, 30);
  ASSERT_TRUE(viewer->displayOpen());
  EXPECT_EQ(viewer->display().index(), 0u);
  Click(40, 30);
  EXPECT_EQ(viewer->display().index(), 1u);  // the second picture shown is CG_A3
  Click(40, 30);
  EXPECT_FALSE(viewer->displayOpen());
  Click(40, 30);
  ASSERT_TRUE(viewer->displayOpen());
  Click(40, 30, platform::kMouseRight);  // a right click closes the display, not the viewer
  EXPECT_FALSE(viewer->displayOpen());
  EXPECT_EQ(e.state.gameMode, kModeViewer);
}

TEST_F(ViewerTest, PagesTurnAndWrap) {
  Open(1);
  Click(540, 460);
  EXPECT_EQ(viewer->page(), 1);
  Click(540, 460);
  EXPECT_EQ(viewer->page(), 0);
  Click(20, 460);  // view switch M1 ... M2 opens the scene list
  EXPECT_EQ(viewer->layout().type, kViewGallery);
  Click(80, 460);
  EXPECT_EQ(viewer->layout().type, kViewScenes);
}

TEST_F(ViewerTest, TheMusicRoomStepsThroughItsPiecesWrapping) {
  Open(3);
  Click(150, 30);  // piece 2
  EXPECT_EQ(viewer->track(), 2);
  Click(540, 460);  // next: past the highest, the first
  EXPECT_EQ(viewer->track(), 1);
  Click(480, 460);  // previous: before the first, the highest
  EXPECT_EQ(viewer->track(), 2);
}

TEST_F(ViewerTest, TheCharacterViewerStepsItsRowsAndPassesOverMissingPictures) {
  Open(4);
  using Looks = std::array<int, 4>;
  EXPECT_EQ(viewer->looks(), (Looks{0, 0, 0, 0}));
  // Rows from y 100, 40 high: character, body, face, background; arrows at x 10 and 300.
  Click(320, 150);  // next body: the second has no picture, the third is shown
  EXPECT_EQ(viewer->looks(), (Looks{0, 2, 0, 0}));
  Click(20, 230);  // previous background: wraps to the last
  EXPECT_EQ(viewer->looks(), (Looks{0, 2, 0, 1}));
  Click(320, 110);  // next character: its own bodies and faces from the first
  EXPECT_EQ(viewer->looks(), (Looks{1, 0, 0, 1}));
  EXPECT_EQ(viewer->page(), 1);
  EXPECT_EQ(run.errors().size(), 0u);
}

}  // namespace
}  // namespace tova::test
