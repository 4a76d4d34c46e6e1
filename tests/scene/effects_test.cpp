// Shake, the blocking scroll, and the transition and effect commands from compiled scripts.
#include "app/run_frame.h"
#include "scene/rule_mask.h"
#include "scene/scroll.h"
#include "scene/shake.h"
#include "support/script_source.h"
#include "script/interpreter.h"
#include "script/script_slots.h"
#include "transition_fixture.h"

namespace tova::test {
namespace {

class EffectsTest : public TransitionTest {
 protected:
  // Loads the (ASCII) source as the story script.
  void Load(const std::string& source) {
    ASSERT_TRUE(LoadStorySource(engine(), source));
  }
  uint8_t Step() {
    engine().state.rerunScript = 0;
    return StepScript(engine());
  }
  // A picture whose pixel tells its own row and column: B = row low byte, G = row high byte,
  // R = column / 8.
  void AddCoded(const std::string& name, int w, int h) {
    AddPicture(name, w, h, [](int x, int y) {
      return std::array<uint8_t, 4>{static_cast<uint8_t>(y & 0xFF), static_cast<uint8_t>(y >> 8),
                                    static_cast<uint8_t>(x / 8), 255};
    });
  }
  static uint32_t Coded(int x, int y) { return (uint32_t(x / 8) << 16) | (uint32_t(y >> 8) << 8) | (y & 0xFF); }
};

TEST_F(EffectsTest, HorizontalShakeSwingsAndDecaysOverThreeFramesACount) {
  SetBackground(engine(), "S00F", -1);
  StartShake(engine(), 0, 0, 0);  // horizontal, amplitude 10, 80 ms: 8 counts
  EXPECT_EQ(engine().state.presentationLock, PresentationLock::kUnskippable);
  std::vector<int> xs;
  while (engine().scene.shake.kind != kShakeNone && xs.size() < 100) {
    Frame();
    xs.push_back(engine().scene.shakeX);
    if (xs.size() == 1) {
      EXPECT_EQ(Rgb(9, 5), 0u);  // the scene moved right by 10: the cleared screen shows
      EXPECT_EQ(Rgb(10, 5), 0x0000F0u);
    }
  }
  const std::vector<int> expected{10, 10, 10, -8, -8, -8, 7, 7, 7, -6, -6, -6,
                                  5,  5,  5,  -3, -3, -3, 2, 2, 2, -1, -1, -1};
  EXPECT_EQ(xs, expected);
  EXPECT_EQ(engine().state.presentationLock, PresentationLock::kNone);
  Frame();
  EXPECT_EQ(engine().scene.shakeX, 0);
}

TEST_F(EffectsTest, ShakeKindsAndTimes) {
  struct Case {
    int kind, amplitude, timeMs, skip, frames;
  };
  const Case cases[] = {
      {1, 6, 40, 0, 12},   // vertical, 4 counts
      {2, 20, 100, 0, 30}, // both at random
      {0, 0, 80, 1, 12},   // skip mode: 80 / 20 = 4 counts
      {0, 0, 5, 0, 6},     // a time under one count gives 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " time " << c.timeMs);
    engine().state.skipMode = c.skip;
    StartShake(engine(), c.kind, c.amplitude, c.timeMs);
    int frames = 0, maxX = 0, maxY = 0;
    for (; engine().scene.shake.kind != kShakeNone && frames < 100; ++frames) {
      Frame();
      maxX = std::max(maxX, std::abs(engine().scene.shakeX));
      maxY = std::max(maxY, std::abs(engine().scene.shakeY));
    }
    EXPECT_EQ(frames, c.frames);
    const int amplitude = c.amplitude == 0 ? 10 : c.amplitude;
    EXPECT_EQ(maxX > 0, c.kind != 1);
    EXPECT_EQ(maxY > 0, c.kind != 0);
    EXPECT_LE(std::max(maxX, maxY), amplitude);
  }
}

TEST_F(EffectsTest, ScrollMovesThePictureAcrossTheScreenAndLeavesItsLastViewAsBackground) {
  Start(800, 600);
  AddCoded("TALL", 800, 1800);
  SetBackground(engine(), "S00F", -1);
  std::vector<uint32_t> firstRows;
  engine().afterPresent = [](Engine& e, void* context) {
    const uint8_t* p = e.platform->renderer().BackBufferPixels();
    static_cast<std::vector<uint32_t>*>(context)->push_back((uint32_t{p[1]} << 8) | p[0]);
  };
  engine().afterPresentContext = &firstRows;
  ScrollPicture(engine(), "TALL", kScrollUpward, 3);
  engine().afterPresent = nullptr;
  ASSERT_EQ(firstRows.size(), 150u);  // 1200 pixels at 8 a frame
  EXPECT_EQ(firstRows.front(), 1200u);  // the bottom of the picture on the screen's bottom
  EXPECT_EQ(firstRows.back(), 8u);
  EXPECT_EQ(engine().scene.background.name, "S00F");
  Frame();
  EXPECT_EQ(Rgb(0, 0), Coded(0, 0));  // the picture's top is the background now
  EXPECT_EQ(Rgb(799, 599), Coded(799, 599));
}

TEST_F(EffectsTest, ScrollDirectionsEndOnTheirFarSide) {
  Start(320, 200);
  AddCoded("WIDE", 520, 200);
  AddCoded("HIGH", 320, 330);
  struct Case {
    const char* name;
    int direction, speed, frames;
    int x0, y0;  // the picture pixel that ends at the screen's top-left
  };
  const Case cases[] = {
      {"WIDE", kScrollLeftward, 5, 7, 0, 0},
      {"WIDE", kScrollRightward, 5, 7, 200, 0},
      {"HIGH", kScrollDownward, 9, 5, 0, 130},  // speeds above 5 move 32 pixels
      {"HIGH", kScrollUpward, 0, 130, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " direction " << c.direction);
    const int before = engine().state.frameCount;
    ScrollPicture(engine(), c.name, c.direction, c.speed);
    EXPECT_EQ(engine().state.frameCount - before, c.frames);
    Frame();
    EXPECT_EQ(Rgb(0, 0), Coded(c.x0, c.y0));
    EXPECT_EQ(Rgb(319, 199), Coded(c.x0 + 319, c.y0 + 199));
  }
  const int before = engine().state.frameCount;
  ScrollPicture(engine(), "MISSING", kScrollUpward, 0);
  EXPECT_EQ(engine().state.frameCount, before);
}

TEST_F(EffectsTest, AMouseButtonStopsTheScroll) {
  Start(320, 200);
  AddCoded("HIGH", 320, 1000);
  engine().afterPresent = [](Engine& e, void*) {
    if (e.state.frameCount == 5) {
      platform::InputEvent press;
      press.kind = platform::InputEventKind::Press;
      press.button = platform::kMouseLeft;
      static_cast<platform::HeadlessPlatform*>(e.platform)->ApplyEvent(press);
    }
  };
  ScrollPicture(engine(), "HIGH", kScrollUpward, 0);
  engine().afterPresent = nullptr;
  EXPECT_EQ(engine().state.frameCount, 5);
  Frame();
  EXPECT_EQ(Rgb(0, 0), Coded(0, 0));  // the last view is shown all the same
}

TEST_F(EffectsTest, CommandsReadTheirOperandsAndEndTheSliceAsTheyShould) {
  AddPicture("RAMP", width(), height(), [](int x, int) { return std::array<uint8_t, 4>{uint8_t(x), uint8_t(x), uint8_t(x), 255}; });
  Load("@UPDATE 1000\n@SHAKE 1,266,300\n@MASK RAMP\n@MAKE_MASK 9\n@MFADE 500,RAMP\n@MFADE 500,RAMP\n@MASK\n");
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(engine().scene.transition.type, kTransitionTimedFade);
  EXPECT_EQ(engine().scene.transition.total, 1000);
  EndTransition(engine());

  EXPECT_EQ(Step(), 0);  // the shake's lock ends the slice
  EXPECT_EQ(engine().scene.shake.kind, kShakeVertical);
  EXPECT_EQ(engine().scene.shake.amplitude, 10);  // 266 keeps its low byte
  EXPECT_EQ(engine().scene.shake.count, 4);        // 300 -> 44 ms
  EXPECT_EQ(engine().state.presentationLock, PresentationLock::kUnskippable);
  engine().scene.shake = {};
  engine().state.presentationLock = PresentationLock::kNone;

  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(engine().scene.transition.ruleName, "RAMP");
  EXPECT_EQ(Step(), 0);
  EXPECT_TRUE(renderer().IsPaletteImage(engine().scene.transition.ruleImage));

  engine().state.skipMode = 1;
  EXPECT_EQ(Step(), 0);  // MFADE does nothing while skipping
  EXPECT_FALSE(TransitionRunning(engine()));
  engine().state.skipMode = 0;
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(engine().scene.transition.type, kTransitionRuleFade);
  EXPECT_EQ(engine().scene.transition.counter, 500);
  EXPECT_EQ(engine().state.presentationLock, PresentationLock::kSkippable);
  EndTransition(engine());

  EXPECT_EQ(Step(), 1);
  EXPECT_TRUE(engine().scene.transition.ruleName.empty());
  EXPECT_EQ(engine().scene.transition.ruleGraphic, -1);
}

TEST_F(EffectsTest, AWaitRightAfterASceneCommandWithoutTransitionHoldsTheScript) {
  // The scene command lets the script run on at once; the wait it reaches that way still ends
  // the frame's slice, so the new background shows for the wait's time.
  Load("@BG S00F,0\n@SLEEP 100\n@BG SF00,0\n");
  RunFrame(engine());
  EXPECT_EQ(engine().scene.background.name, "S00F");
  EXPECT_EQ(engine().state.timedWaitMs, 100);
}

TEST_F(EffectsTest, RuleFadeOfNoTimeShowsTheNewSceneInItsFirstFrame) {
  AddPicture("RAMP", width(), height(), [](int x, int) { return std::array<uint8_t, 4>{uint8_t(x), uint8_t(x), uint8_t(x), 255}; });
  Change("S00F", "SF00", 0);
  RuleFade(engine(), 0, "RAMP");
  EXPECT_EQ(FramesUntilDone(), 1);
  EXPECT_EQ(Rgb(0, 0), 0xF00000u);
  EXPECT_EQ(Rgb(63, 0), 0xF00000u);
}

TEST_F(EffectsTest, MovieCommandStopsVoiceAndEffectAndStartsNothingWithoutAMovie) {
  static int stops = 0;
  stops = 0;
  engine().inputCalls.stopVoice = [](Engine&) { ++stops; };
  engine().inputCalls.stopEffect = [](Engine&) { ++stops; };
  Load("@ANIM #OPENING\n");
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(stops, 2);
  EXPECT_EQ(engine().state.presentationLock, PresentationLock::kNone);
  EXPECT_EQ(engine().scene.movie.graphic, -1);
}

}  // namespace
}  // namespace tova::test
