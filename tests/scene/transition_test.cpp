// Transitions: how long each type runs, what it draws, when it captures the screen, and what
// ends it early.
#include <algorithm>

#include "app/input.h"
#include "platform/renderer_raster.h"
#include "platform/render_support.h"
#include "scene/rule_mask.h"
#include "transition_fixture.h"

namespace tova::test {
namespace {

constexpr uint32_t kOld = 0x0000F0;  // "S00F": blue 0xF0
constexpr uint32_t kNew = 0xF00000;  // "SF00": red 0xF0

// A cross-fade pixel: the old colour with weight a over the new one.
uint32_t Faded(uint32_t oldRgb, uint32_t newRgb, int a) {
  uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const int o = (oldRgb >> shift) & 0xFF, n = (newRgb >> shift) & 0xFF;
    out |= static_cast<uint32_t>((o * a + n * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

struct TimingCase {
  int type;
  int speed;  // S11
  int lag;    // lag frames of every frame
  int frames;
};

// Screen 64 x 48: blinds of 2 columns or rows, irises up to radius 38.
const TimingCase kTimings[] = {
    {1, 0, 0, 8},   {2, 0, 0, 16},  {2, 0, 2, 6},    {3, 0, 0, 64},   {5, 0, 0, 16},   {7, 0, 0, 64},
    {9, 0, 0, 32},  {10, 0, 0, 64}, {10, 0, 1, 22},  {14, 0, 0, 32},  {14, 1, 0, 16},  {19, 2, 0, 64},
    {24, 3, 0, 128}, {15, 4, 0, 256}, {11, 0, 0, 35}, {13, 1, 0, 12}, {12, 2, 0, 54},  {17, 0, 0, 2},
    {18, 4, 0, 13}, {137, 0, 0, 59}, {128, 0, 0, 6}, {60, 0, 0, 1},
};

TEST_F(TransitionTest, EachTypeRunsItsFramesAndThenReleasesEverything) {
  for (const TimingCase& c : kTimings) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " S11 " << c.speed << " lag " << c.lag);
    S(svar::kTransitionSpeed) = c.speed;
    Change("S00F", "SF00", c.type);
    EXPECT_EQ(engine().state.presentationLock, PresentationLock::kSkippable);
    EXPECT_GE(engine().scene.transition.snapshot, 0);
    EXPECT_EQ(FramesUntilDone(c.lag), c.frames);
    EXPECT_EQ(engine().state.presentationLock, PresentationLock::kNone);
    EXPECT_EQ(engine().scene.transition.snapshot, -1);
    EXPECT_EQ(S(svar::kTransitionSpeed), 0);
    Frame();
    EXPECT_EQ(Rgb(0, 0), kNew);
    EXPECT_EQ(Rgb(width() / 2, height() / 2), kNew);
  }
}

TEST_F(TransitionTest, CrossFadeWeighsTheSnapshotByTheFallingLevel) {
  Change("S00F", "SF00", 2);
  Frame();
  EXPECT_EQ(Rgb(5, 5), Faded(kOld, kNew, 239));  // the first frame already steps
  Frame();
  Frame();
  EXPECT_EQ(Rgb(5, 5), Faded(kOld, kNew, 207));
  FramesUntilDone();
  EXPECT_EQ(Rgb(5, 5), kNew);  // the last frame draws at level 0
}

TEST_F(TransitionTest, TimedFadeLevelIsTheTimeLeftOverTheTotal) {
  Change("S00F", "SF00", 137);  // 1000 ms
  EXPECT_EQ(engine().scene.transition.total, 1000);
  for (int i = 0; i < 10; ++i) Frame();
  // Ten frames of 17 ms leave 830 of the 1000: level 830 x 255 / 1000 = 211.65, drawn as 211.
  EXPECT_EQ(Rgb(1, 1), Faded(kOld, kNew, 211));
}

// The rule wipes against the reference kernel: the new scene with the old one drawn through
// the rule picture (a left-to-right ramp) at the border the counter gives.
struct RuleCase {
  int type;
  int frames;
  int border;
  int range;
};

TEST_F(TransitionTest, RuleWipesMatchTheReferenceRenderer) {
  AddPicture("RAMP", width(), height(), [this](int x, int y) {
    const auto m = static_cast<uint8_t>((x * 255 / (width() - 1) + y) & 0xFF);
    return std::array<uint8_t, 4>{m, m, m, 255};
  });
  // 126: 30 frames of 17 ms leave 490 of the 1000, v = 490 x 255 / 1000 = 124, border 255 - 124.
  const RuleCase cases[] = {{5, 4, 64, 64}, {6, 10, 80, 64}, {8, 5, 80, 1}, {10, 20, 80, 1}, {126, 30, 131, 64}};
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    if (c.type == 126) {
      Change("S00F", "SF00", 0);
      RuleFade(engine(), 1000, "RAMP");
    } else {
      SetRule(engine(), "RAMP");
      Change("S00F", "SF00", c.type);
    }
    for (int i = 0; i < c.frames; ++i) Frame();

    Picture expected = SolidPicture(width(), height(), {0x00, 0x00, 0xF0, 0xFF});
    const Picture old = SolidPicture(width(), height(), {0xF0, 0x00, 0x00, 0xFF});
    Picture rule{width(), height(), std::vector<uint8_t>(static_cast<size_t>(width()) * height() * 4)};
    for (int y = 0; y < height(); ++y) {
      for (int x = 0; x < width(); ++x) {
        const auto m = static_cast<uint8_t>((x * 255 / (width() - 1) + y) & 0xFF);
        SetPixel(rule, x, y, {m, m, m, 255});
      }
    }
    platform::raster::ref::DrawRuled({expected.bgra.data(), width(), height()}, {old.bgra.data(), width(), height()},
                                     {rule.bgra.data(), width(), height()}, 0, 0, c.border, c.range,
                                     {platform::BlendMode::Alpha, 255, false});
    EXPECT_TRUE(FramesEqual("rule_" + std::to_string(c.type), Screen(), expected));
    FramesUntilDone();
  }
}

TEST_F(TransitionTest, BlindsAndIrisesUncoverTheNewSceneWhereTheyShould) {
  struct Probe {
    int type;
    int x, y;
    uint32_t rgb;
  };
  // After one frame: blinds at progress 1, iris 17 at radius 20, iris 18 at radius 38 - 20.
  const Probe probes[] = {
      {11, 30, 10, kOld}, {11, 31, 10, kNew}, {11, 32, 10, kOld}, {11, 63, 47, kOld},
      {13, 33, 10, kOld}, {13, 32, 10, kNew}, {13, 0, 10, kOld},
      {12, 5, 22, kOld},  {12, 5, 23, kNew},  {12, 5, 24, kOld},
      {17, 32, 24, kNew}, {17, 0, 0, kOld},   {17, 63, 47, kOld}, {17, 11, 24, kOld}, {17, 12, 24, kNew},
      {18, 32, 24, kOld}, {18, 0, 0, kNew},   {18, 14, 24, kOld}, {18, 13, 24, kNew},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << "type " << p.type << " at " << p.x << "," << p.y);
    Change("S00F", "SF00", p.type);
    Frame();
    EXPECT_EQ(Rgb(p.x, p.y), p.rgb);
    EndTransition(engine());
  }
}

TEST_F(TransitionTest, AChainOfCommandsInOneFrameShowsOneTransitionFromTheFirstScene) {
  SetBackground(engine(), "S00F", -1);
  Frame();
  engine().state.rerunScript = 0;
  SetBackground(engine(), "S0F0", 0);  // captures; the script goes on at once
  EXPECT_EQ(engine().state.rerunScript, 1);
  EXPECT_FALSE(TransitionRunning(engine()));
  ComposeFrame(engine());  // the back buffer now holds the green scene, not presented
  SetBackground(engine(), "SF00", 5);
  EXPECT_EQ(engine().state.rerunScript, 0);
  const uint8_t* snapshot = renderer().GraphicPixels(engine().scene.transition.snapshot);
  ASSERT_NE(snapshot, nullptr);
  EXPECT_EQ(snapshot[0], 0xF0);  // blue: the scene before the chain
  EXPECT_EQ(snapshot[1], 0x00);

  // Without the chain, a transition captures what the screen shows.
  EndTransition(engine());
  ComposeFrame(engine());
  SetBackground(engine(), "S00F", 5);
  snapshot = renderer().GraphicPixels(engine().scene.transition.snapshot);
  EXPECT_EQ(snapshot[2], 0xF0);  // red
}

TEST_F(TransitionTest, ANewTransitionDuringOneCapturesTheScreenAsItIs) {
  Change("S00F", "SF00", 2);
  Frame();
  Frame();
  const uint32_t midway = Rgb(3, 3);
  SetBackground(engine(), "S0F0", 1);
  EXPECT_EQ(engine().scene.transition.type, 1);
  EXPECT_EQ(engine().scene.transition.counter, 255);
  const uint8_t* snapshot = renderer().GraphicPixels(engine().scene.transition.snapshot);
  EXPECT_EQ((uint32_t{snapshot[2]} << 16) | (uint32_t{snapshot[1]} << 8) | snapshot[0], midway);
}

TEST_F(TransitionTest, SkipFastEffectsAndTheForcingVariableDecideWhetherATransitionRuns) {
  struct Case {
    int skip, fast, forced, type;
    bool runs;
    int lock;
  };
  const Case cases[] = {
      {0, 0, 0, 5, true, 2},  {1, 0, 0, 5, false, 0}, {0, 1, 0, 5, false, 0},
      {1, 1, 1, 5, true, 1},  {0, 0, 1, 2, true, 1},  {0, 0, 0, -1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "skip " << c.skip << " fast " << c.fast << " S3 " << c.forced);
    engine().state.skipMode = c.skip;
    engine().vars.g[62] = c.fast;
    S(svar::kTransitionsForced) = c.forced;
    S(19) = 7;
    StartTransition(engine(), c.type);
    EXPECT_EQ(TransitionRunning(engine()), c.runs);
    EXPECT_EQ(static_cast<int>(engine().state.presentationLock), c.lock);
    EXPECT_EQ(S(19), c.runs ? 0 : 7);
    if (c.runs) EndTransition(engine());
  }
  // Type 4 only ends a chain of captures, whatever the settings.
  engine().state.skipMode = 1;
  engine().state.rerunScript = 1;
  StartTransition(engine(), 4);
  EXPECT_EQ(engine().state.rerunScript, 0);
  EXPECT_FALSE(TransitionRunning(engine()));
}

TEST_F(TransitionTest, AClickEndsASkippableTransitionButNotAForcedOne) {
  engine().state.mouseY = 10;
  Change("S00F", "SF00", 3);
  Frame();
  EXPECT_TRUE(ButtonPress(engine(), platform::kMouseLeft));
  EXPECT_FALSE(TransitionRunning(engine()));
  EXPECT_EQ(engine().state.presentationLock, PresentationLock::kNone);
  EXPECT_EQ(engine().scene.transition.snapshot, -1);
  Frame();
  EXPECT_EQ(Rgb(0, 0), kNew);

  S(svar::kTransitionsForced) = 1;
  Change("SF00", "S00F", 3);
  ButtonPress(engine(), platform::kMouseLeft);
  EXPECT_TRUE(TransitionRunning(engine()));
  EXPECT_EQ(engine().state.presentationLock, PresentationLock::kUnskippable);
}

TEST_F(TransitionTest, WaitTransitionEndRunsFramesUntilTheLockIsGone) {
  Change("S00F", "SF00", 1);
  const int before = engine().state.frameCount;
  WaitTransitionEnd(engine());
  EXPECT_EQ(engine().state.frameCount - before, 8);
  EXPECT_EQ(engine().state.presentationLock, PresentationLock::kNone);
  // A lock that no transition or shake will release does not hang the wait.
  engine().state.presentationLock = PresentationLock::kSkippable;
  WaitTransitionEnd(engine());
  EXPECT_EQ(engine().state.frameCount - before, 8);
}

}  // namespace
}  // namespace tova::test
