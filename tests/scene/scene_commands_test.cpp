// Scene commands from compiled scripts through the interpreter to the scene.
#include "scene/scene_layers.h"
#include "scene_fixture.h"
#include "support/script_source.h"
#include "script/interpreter.h"
#include "script/script_slots.h"

namespace tova::test {
namespace {

class SceneCommandTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    for (int i = 0; i < 15; ++i) S(svar::kPositions + i) = 10 + i;
    for (const char* name : {"A", "B", "C", "STAR"}) AddPicture(name, {4, 8, 1, 2, 3, 255});
    engine().state.gameMode = kModeStory;
  }

  // Loads the (ASCII) source as the story script.
  void Load(const std::string& source) {
    ASSERT_TRUE(LoadStorySource(engine(), source));
  }
  // One step of the interpreter, with the rerun flag it left.
  uint8_t Step(int* rerun = nullptr) {
    engine().state.rerunScript = 0;
    const uint8_t result = StepScript(engine());
    if (rerun != nullptr) *rerun = engine().state.rerunScript;
    return result;
  }
};

// A background with transition 0 lets the slice go on (Step returns 0), while transition 5 ends it
// (returns 1). A transition is still started for type 0, as the recorded list {0, 5} shows.
TEST_F(SceneCommandTest, BackgroundEndsTheSliceOnlyWithATransition) {
  Load("@BG S000,0\n@BG S00F,5\n@BGKEEP S0F0\n");
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(engine().scene.background.name, "S000");
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(transitions(), (std::vector<int>{0, 5}));
  EXPECT_EQ(Step(), 1);  // an empty transition field means 1
  EXPECT_EQ(transitions().back(), 1);
}

// With G62 set, transition 7 is recorded as 4, but transition 0 stays 0: only real transitions are
// replaced by the quick one.
TEST_F(SceneCommandTest, FastEffectsTurnTransitionsIntoTheQuickOne) {
  engine().vars.g[62] = 1;
  Load("@BG S000,7\n@BG S000,0\n");
  Step();
  Step();
  EXPECT_EQ(transitions(), (std::vector<int>{4, 0}));
}

// The lineup count of 2 from @SPR A,B survives @BGKEEP and drops to 0 only after @BG.
TEST_F(SceneCommandTest, BackgroundClearsTheLineupButBgKeepDoesNot) {
  Load("@SPR A,B\n@BGKEEP S000,0\n@BG S000,0\n");
  Step();
  EXPECT_EQ(engine().scene.lineupCount, 2);
  Step();
  EXPECT_EQ(engine().scene.lineupCount, 2);
  Step();
  EXPECT_EQ(engine().scene.lineupCount, 0);
}

TEST_F(SceneCommandTest, BackgroundsAndLineupsHideTheSpeakersName) {
  Load("@BG S000,0\n@BGKEEP S000,0\n@SPR A\n@CLRS 0\n");
  // Each of the first three commands is checked after the flag is set to 1 again, so each one must
  // clear it on its own.
  for (int command = 0; command < 3; ++command) {
    engine().window.nameFlag = 1;
    Step();
    EXPECT_EQ(engine().window.nameFlag, 0) << "command " << command;
  }
  engine().window.nameFlag = 1;
  Step();  // clearing characters keeps the speaker
  EXPECT_EQ(engine().window.nameFlag, 1);
}

TEST_F(SceneCommandTest, SpriteLineupWithKeptSlotAndTransition) {
  // In the second @SPR, "-" keeps what slot 1 held (B), C and A trade places, and the last field,
  // 8, is the transition.
  Load("@SPR A,B,C\n@SPR C,-,A,8\n");
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(engine().scene.slots[1].centreX, 14);
  Step();
  EXPECT_EQ(engine().scene.slots[0].name, "C");
  EXPECT_EQ(engine().scene.slots[1].name, "B");
  EXPECT_EQ(engine().scene.slots[2].name, "A");
  EXPECT_EQ(transitions().back(), 8);
}

TEST_F(SceneCommandTest, FreeCharactersRerun) {
  // @CHAR switches the lineup to free placement and asks for a rerun. @DEL_CHAR 3 empties only
  // slot 3, and @DEL_CHAR -1 ends free placement (count 0) with another rerun.
  Load("@CHAR 3,A,20,2\n@POS_SPR 3,30,0,0\n@TRANS_SPR 3,100\n@ZOOM_SPR 3,150,0\n@DEL_CHAR 3\n@DEL_CHAR -1\n");
  int rerun = 0;
  EXPECT_EQ(Step(&rerun), 0);
  EXPECT_EQ(rerun, 1);
  EXPECT_EQ(engine().scene.lineupCount, kFreePlacement);
  Step(&rerun);
  // The slot's x is the given 30 less 2.
  EXPECT_EQ(engine().scene.slots[3].x, 30 - 2);
  Step();
  EXPECT_EQ(engine().scene.slots[3].freeAlpha, 100);
  Step();
  EXPECT_EQ(engine().scene.slots[3].zoom, 150);
  Step();
  EXPECT_TRUE(engine().scene.slots[3].name.empty());
  EXPECT_EQ(engine().scene.lineupCount, kFreePlacement);
  Step(&rerun);
  EXPECT_EQ(rerun, 1);
  EXPECT_EQ(engine().scene.lineupCount, 0);
}

TEST_F(SceneCommandTest, ObjectsAndTheirFieldsFromVariables) {
  engine().vars.v[10] = 33;
  // "V10" is read from the variable V10 (33), not taken as text. The fourth field of the second
  // @OBJ sets the alpha, and @OBJ_DEL is seen as the layer field going back to 0.
  Load("@OBJ_SET 2,STAR,5,6,9\n@OBJ 2,V10,7\n@OBJ 2,1,2,128\n@OBJ_DEL 2\n");
  int rerun = 0;
  Step(&rerun);
  EXPECT_EQ(rerun, 1);
  EXPECT_EQ(ObjectField(engine(), 2, kObjectLayer), 2);
  Step();
  EXPECT_EQ(ObjectField(engine(), 2, kObjectX), 33);
  EXPECT_EQ(ObjectField(engine(), 2, kObjectY), 7);
  Step();
  EXPECT_EQ(ObjectField(engine(), 2, kObjectAlpha), 128);
  Step();
  EXPECT_EQ(ObjectField(engine(), 2, kObjectLayer), 0);
}

TEST_F(SceneCommandTest, BringAndClearAndOverlay) {
  // @BRING 1,2 enlarges slots 0 and 1 (zoom 320 and 384) and counts 2. @BRING FAST returns slot 1
  // to 256 and clears the mode. @CLRB and @OVR each start the transition they name.
  Load("@SPR A,B\n@BRING 1,2\n@BRING FAST\n@CLRB 3\n@OVR S0005,2\n");
  Step();
  Step();
  EXPECT_EQ(engine().scene.slots[0].zoom, 320);
  EXPECT_EQ(engine().scene.slots[1].zoom, 384);
  EXPECT_EQ(S(svar::kBringCount), 2);
  Step();
  EXPECT_EQ(engine().scene.slots[1].zoom, 256);
  EXPECT_EQ(engine().scene.bringMode, 0);
  Step();
  EXPECT_EQ(engine().scene.lineupCount, 0);
  EXPECT_EQ(transitions().back(), 3);
  Step();
  EXPECT_EQ(engine().scene.overlay.name, "S0005");
  EXPECT_EQ(transitions().back(), 2);
}

TEST_F(SceneCommandTest, WideViewArmsAndPans) {
  AddPicture("VISTA", {kWidth * 2, kHeight * 2, 9, 9, 9, 255});
  S(svar::kRefreshHz) = 60;
  // The first @BGZOOM arms wide mode 1 and asks for a rerun, and the wide @BG moves it to 2. The
  // pan then runs without a rerun; at 60 Hz its 320 gives 20 steps.
  Load("@BGZOOM 1000,0,0,0\n@BG VISTA,0\n@BGZOOM 1000,320,10,10\n");
  int rerun = 0;
  EXPECT_EQ(Step(&rerun), 0);
  EXPECT_EQ(rerun, 1);
  EXPECT_EQ(S(svar::kWideMode), 1);
  Step();
  EXPECT_EQ(S(svar::kWideMode), 2);
  Step(&rerun);
  EXPECT_EQ(rerun, 0);
  EXPECT_EQ(S(svar::kWideSteps), 20);
}

TEST_F(SceneCommandTest, SlidesBlockAndEndTheSlice) {
  // Static so the captureless lambda can reach it without a capture. It is reset because a static
  // outlives the test.
  static int frames = 0;
  frames = 0;
  engine().calls.composeFrame = [](Engine&) { frames += 1; };
  Load("@SPR A\n@IN_SPR 0,160,-40,0\n@OUT_SPR 0,32,0,0\n@OBJ_SET 1,STAR,0,0\n@OBJ_MOV 1,64,20,20,0\n");
  Step();
  // @IN_SPR and @OUT_SPR block while they compose 10 and 2 frames and end the slice. The @OBJ_MOV
  // runs 4 frames but returns 0, leaving object 1 at its target x of 20.
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(frames, 12);
  EXPECT_EQ(S(svar::kLineupAlpha), 0);
  Step();
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(frames, 16);
  EXPECT_EQ(ObjectField(engine(), 1, kObjectX), 20);
}

}  // namespace
}  // namespace tova::test
