// The scene rewind: the game screen steps back through the backlog, each entry bringing back its
// page, background, line-up, wide view and voice, and leaving puts the present back.
#include <gtest/gtest.h>

#include "app/engine.h"
#include "platform/platform.h"
#include "scene/scene_layers.h"
#include "scene/scene_state.h"
#include "screens/backlog_lists.h"
#include "screens/scene_rewind.h"
#include "script/system_vars.h"
#include "support/headless_engine.h"

namespace tova::test {
namespace {

class SceneRewindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.Start(640, 480));
    for (const char* name : {"BG_OLD", "BG_MID", "BG_NOW"}) run.pictures().Add(name, SolidPicture(640, 480, 9, 9, 9));
    for (const char* name : {"CA", "CB", "CC"}) run.pictures().Add(name, SolidPicture(100, 300, 0, 0, 255));
    Engine& e = run.engine();
    SVar(e, svar::kPlayContext) = 1;
    SVar(e, svar::kTextColour0 + 5) = 0x00FF00FF;
    e.state.gameMode = kModeStory;
    // The older entry: a line-up of two after an SPR on line 12, voiced; the newer one: no one.
    BacklogLists& lists = e.text.backlog;
    lists.speaker = "SAKI";
    lists.voiceList = "V_OLD";
    AddBacklogEntry(lists, "old page", "BG_OLD", "CA,CB,12");
    AddBacklogEntry(lists, "middle page", "BG_MID,512,100,200", "");
    // The present: BG_NOW with CC alone, a page in its own colour, a speaker not yet filed.
    SetBackground(e, "BG_NOW", -1);
    e.scene.slots[0].name = "CC";
    e.scene.lineupCount = 1;
    e.scene.sprLine = 40;
    e.text.colour = 0xFFFFFFFF;
    e.text.pageLines = {"present page"};
    lists.speaker = "MIO";
    lists.voiceList = "V_NOW";
  }

  SceneRewindScreen& Rewind() {
    return *static_cast<SceneRewindScreen*>(SystemScreenOf(run.engine(), kScreenHistory));
  }

  HeadlessEngine run;
};

TEST_F(SceneRewindTest, StepsBackThroughEntriesAndLeavingRestoresThePresent) {
  Engine& e = run.engine();
  ASSERT_TRUE(OpenSystemScreen(e, kScreenHistory));
  SceneRewindScreen& rewind = Rewind();
  EXPECT_EQ(e.state.systemScreen, kScreenHistory);
  EXPECT_EQ(rewind.pos(), 1);
  // The newest entry: its background in the wide view at its zoom, nobody on stage, the page in
  // the rewind's colour.
  EXPECT_EQ(e.scene.background.name, "BG_MID");
  EXPECT_NE(SVar(e, svar::kWideMode), 0);
  EXPECT_EQ(SVar(e, svar::kWideZoom), 512);
  EXPECT_EQ(e.scene.lineupCount, 0);
  EXPECT_EQ(e.text.colour, 0x00FF00FFu);

  const size_t errorsBefore = run.errors().size();
  EXPECT_TRUE(rewind.Wheel(e, 1));  // away from the player: older
  EXPECT_EQ(rewind.pos(), 2);
  EXPECT_EQ(e.scene.background.name, "BG_OLD");
  EXPECT_EQ(SVar(e, svar::kWideMode), 0) << "an entry without a zoom releases the wide view";
  ASSERT_EQ(e.scene.lineupCount, 2);
  EXPECT_EQ(e.scene.slots[0].name, "CA");
  EXPECT_EQ(e.scene.slots[1].name, "CB");
  EXPECT_EQ(e.scene.sprLine, 12);
  // Its voice plays again: no voice archive here, so the look-up of V_OLD is what shows it.
  ASSERT_GT(run.errors().size(), errorsBefore);
  EXPECT_NE(run.errors().back().find("V_OLD"), std::string::npos) << run.errors().back();

  rewind.Wheel(e, 1);  // there is nothing older
  EXPECT_EQ(rewind.pos(), 2);
  rewind.Press(e, platform::kMouseLeft);  // a click: newer
  EXPECT_EQ(rewind.pos(), 1);
  EXPECT_EQ(e.scene.background.name, "BG_MID");
  rewind.Wheel(e, -1);  // newer than the newest: back to the present
  EXPECT_EQ(e.state.systemScreen, kScreenNone);
  EXPECT_EQ(e.scene.background.name, "BG_NOW");
  EXPECT_EQ(SVar(e, svar::kWideMode), 0);
  ASSERT_EQ(e.scene.lineupCount, 1);
  EXPECT_EQ(e.scene.slots[0].name, "CC");
  EXPECT_EQ(e.scene.sprLine, 40);
  EXPECT_EQ(e.text.colour, 0xFFFFFFFFu);
  // The present message's own backlog fields were not taken over by the rewound speakers.
  EXPECT_EQ(e.text.backlog.speaker, "MIO");
  EXPECT_EQ(e.text.backlog.voiceList, "V_NOW");
  EXPECT_EQ(e.text.backlog.text.size(), 2u);
}

TEST_F(SceneRewindTest, RightClickLeavesAtOnce) {
  Engine& e = run.engine();
  ASSERT_TRUE(OpenSystemScreen(e, kScreenHistory));
  Rewind().Wheel(e, 1);
  EXPECT_TRUE(Rewind().Press(e, platform::kMouseRight));
  EXPECT_EQ(e.state.systemScreen, kScreenNone);
  EXPECT_EQ(e.scene.background.name, "BG_NOW");
}

TEST_F(SceneRewindTest, OpensOnlyInPlayWithSomethingToGoBackTo) {
  Engine& e = run.engine();
  e.state.gameMode = kModeIdle;
  OpenSystemScreen(e, kScreenHistory);
  EXPECT_EQ(e.state.systemScreen, kScreenNone);
  e.state.gameMode = kModeStory;
  ClearBacklog(e.text.backlog);
  OpenSystemScreen(e, kScreenHistory);
  EXPECT_EQ(e.state.systemScreen, kScreenNone);
  EXPECT_EQ(e.scene.background.name, "BG_NOW");
}

}  // namespace
}  // namespace tova::test
