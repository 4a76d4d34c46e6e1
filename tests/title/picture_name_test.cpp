// The game's picture-name hook: installed at start-up, it upper-cases every name, and the
// background, the line-up and the face each ask it with their own kind before loading.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/engine.h"
#include "scene/picture_name.h"
#include "scene/scene_layers.h"
#include "support/headless_engine.h"
#include "text/face.h"
#include "title/title_hooks.h"

namespace tova::test {
namespace {

TEST(PictureNameHookTest, StartUpInstallsTheHookThatUpperCases) {
  HeadlessEngine run;
  ASSERT_TRUE(run.Start(1280, 720));
  SetUpMapAndDictionary(run.engine());
  for (int kind : {kPictureKindBackground, kPictureKindLineup, kPictureKindFace}) {
    EXPECT_EQ(PictureName(run.engine(), kind, "bg_Room2"), "BG_ROOM2");
  }
}

// A hook that records what it was asked and sends every name to "P_" + its upper-cased form.
struct Recorder {
  std::vector<std::pair<int, std::string>> asked;
  static std::string Hook(void* self, Engine& engine, int kind, const std::string& name) {
    static_cast<Recorder*>(self)->asked.emplace_back(kind, name);
    return "P_" + PictureNameHook(engine, kind, name);
  }
};

TEST(PictureNameHookTest, BackgroundLineupAndFaceLoadTheNameTheHookGives) {
  HeadlessEngine run;
  ASSERT_TRUE(run.Start(1280, 720));
  Engine& e = run.engine();
  for (const char* name : {"P_ROOM", "P_GIRL", "P_SMILE"}) run.pictures().Add(name, SolidPicture(64, 64, 1, 2, 3));
  Recorder recorder;
  e.scene.calls.pictureName = {Recorder::Hook, &recorder};
  SetBackground(e, "room", -1);
  e.scene.slots[0].name = "girl";
  e.scene.lineupCount = 1;
  SetLineup(e, -1);
  SetFace(e, "smile", -1);
  const std::vector<std::pair<int, std::string>> expected = {
      {kPictureKindBackground, "room"}, {kPictureKindLineup, "girl"}, {kPictureKindFace, "smile"}};
  EXPECT_EQ(recorder.asked, expected);
  for (const char* name : {"P_ROOM", "P_GIRL", "P_SMILE"}) EXPECT_GE(run.pictures().loads(name), 1) << name;
}

}  // namespace
}  // namespace tova::test
