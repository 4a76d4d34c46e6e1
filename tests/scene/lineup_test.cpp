// Line-up, free placement, slides and objects.
#include "app/definitions.h"
#include "scene/compose.h"
#include "scene/scene_layers.h"
#include "scene_fixture.h"

namespace tova::test {
namespace {

// SetUp gives the fifteen position variables the values 20 to 34, so each centre shows which
// position it came from. It also adds A, B and C, which differ in width, height and colour.
class LineupTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    for (int i = 0; i < 15; ++i) S(svar::kPositions + i) = 20 + i;  // easy to recognise
    AddPicture("A", {10, 20, 1, 1, 1, 255});
    AddPicture("B", {12, 30, 2, 2, 2, 255});
    AddPicture("C", {14, 40, 3, 3, 3, 255});
  }
  void Lineup(std::vector<std::string> names, int transition = -1) {
    ShowLineup(engine(), static_cast<int>(names.size()), names.data(), transition);
  }
  const CharSlot& slot(int i) { return engine().scene.slots[i]; }
};

// Three names take positions 3 to 5, giving centres 23 to 25. x is the centre minus half the
// width, so A, 10 wide, gets 18. y puts the picture's bottom on the screen's bottom.
TEST_F(LineupTest, ThreeNamesTakePositionsThreeToFive) {
  Lineup({"A", "B", "C"});
  EXPECT_EQ(engine().scene.lineupCount, 3);
  EXPECT_EQ(slot(0).centreX, 23);
  EXPECT_EQ(slot(1).centreX, 24);
  EXPECT_EQ(slot(2).centreX, 25);
  EXPECT_EQ(slot(0).x, 23 - 5);
  EXPECT_EQ(slot(1).y, kHeight - 30);  // bottom aligned
  EXPECT_EQ(slot(2).layerCount, 1);
}

// "-" keeps slot 1's B with its layer and centre, while "" empties slot 2 to zero layers.
TEST_F(LineupTest, DashKeepsAndEmptyClears) {
  Lineup({"A", "B", "C"});
  Lineup({"C", "-", ""});
  EXPECT_EQ(slot(0).name, "C");
  EXPECT_EQ(slot(1).name, "B");
  EXPECT_EQ(slot(1).layerCount, 1);
  EXPECT_EQ(slot(2).layerCount, 0);
  EXPECT_EQ(slot(1).centreX, 24);
}

TEST_F(LineupTest, AnchorModes) {
  struct Case {
    int mode, baseline, hang, y;
  };
  // Mode 0 aligns A's bottom with the screen, giving kHeight - 20. Mode 1 puts its top at 0. Mode
  // 2 hangs it 50% of its 20-pixel height above the 40-pixel baseline, so y = 40 - 10.
  const Case cases[] = {{0, 0, 0, kHeight - 20}, {1, 0, 0, 0}, {2, 40, 50, 40 - 10}};
  for (const Case& c : cases) {
    engine().config.characterAnchorMode = c.mode;
    engine().config.baselinePixels = c.baseline;
    engine().config.hangPercent = c.hang;
    Lineup({"A"});
    EXPECT_EQ(slot(0).y, c.y) << "mode " << c.mode;
  }
}

TEST_F(LineupTest, DefinitionPlacesBodyAndParts) {
  AddPicture("P1", {2, 2, 9, 0, 0, 255});
  // This stores a definition for "#A_SMILE": body A offset by (3, -2), part P1 at (4, 5), and a
  // part with no picture.
  ExpandDefinitions(engine(), {"#RULE_SPR2", "#A_SMILE", "A,3,-2", "P1,4,5", "MISSINGPART"}, DefinitionKind::Characters);
  // The lower-case name still finds "#A_SMILE". A single name takes position 1, centre 21.
  Lineup({"#a_smile", "#NOBODY"});
  EXPECT_EQ(slot(0).x, 21 + 3 - 5);
  EXPECT_EQ(slot(0).y, kHeight - 20 - 2);
  // Three layers count the missing part too, even though its entry stays -1.
  EXPECT_EQ(slot(0).layerCount, 3);
  ASSERT_GE(slot(0).entry[1], 0);
  EXPECT_EQ(engine().scene.caches.parts[slot(0).entry[1]].x, 4);
  EXPECT_EQ(slot(0).entry[2], -1);
  // The missing part is named in the author's log; the unknown definition as before.
  ASSERT_EQ(errors().size(), 2u);
  EXPECT_NE(errors()[0].find("MISSINGPART"), std::string::npos);
  EXPECT_NE(errors()[1].find("GRA:#NOBODY がない"), std::string::npos);
  ComposeFrame(engine());
  // The part is drawn at the slot's origin plus its own offset.
  EXPECT_EQ(Pixel(slot(0).x + 4, slot(0).y + 5), 0xFF000009u);
}

TEST_F(LineupTest, SpriteLineupClearsFreeCharacters) {
  PlaceCharacter(engine(), 7, "A", 30, 0);
  PlaceCharacter(engine(), 8, "B", 40, 0);
  EXPECT_EQ(engine().scene.lineupCount, kFreePlacement);
  // This confirms slot 7 had a cached body before the line-up.
  const int bodyOfSeven = slot(7).entry[0];
  ASSERT_GE(bodyOfSeven, 0);
  Lineup({"C"});
  EXPECT_EQ(engine().scene.lineupCount, 1);
  EXPECT_EQ(slot(0).name, "C");
  EXPECT_EQ(slot(7).name, "A");  // names stay
  // The free characters' graphics were cleared with the caches, so none of them is drawn.
  ComposeFrame(engine());
  // Slot 7's centre was 30, and the pixel there is now the cleared black.
  EXPECT_EQ(Pixel(30, kHeight - 1), 0xFF000000u);
}

TEST_F(LineupTest, CharactersPlacedAfterACleanedLineupAreTheOnlyOnesShown) {
  Lineup({"A", "B", "C"});
  // -1 clears every character along with its cache entries.
  ClearCharacters(engine(), -1);
  PlaceCharacter(engine(), 4, "A", 50, 0);
  // The old slots' cache indices went with the cache; none of them draws the new body.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(slot(i).entry[0], -1);
  ComposeFrame(engine());
  EXPECT_EQ(Pixel(50, kHeight - 1), 0xFF010101u);
  EXPECT_EQ(Pixel(23, kHeight - 1), 0xFF000000u);
}

TEST_F(LineupTest, FreePlacementAndRemoval) {
  PlaceCharacter(engine(), 3, "B", 20, -4);
  // For a free placement, x is the given centre minus half of B's 12-pixel width. y is the given
  // offset added to the bottom-aligned position.
  EXPECT_EQ(slot(3).x, 20 - 6);
  EXPECT_EQ(slot(3).y, -4 + kHeight - 30);
  PlaceCharacter(engine(), 40, "A", 0, 0);  // beyond the slots: nothing
  PlaceCharacter(engine(), 5, "NONE", 0, 0);  // failed load: nothing
  EXPECT_TRUE(slot(5).name.empty());
  // Moving replaces both values, so the earlier -4 offset is gone.
  MoveCharacter(engine(), 3, 30, 0);
  EXPECT_EQ(slot(3).x, 30 - 6);
  EXPECT_EQ(slot(3).y, kHeight - 30);
  ComposeFrame(engine());
  EXPECT_EQ(Pixel(30, kHeight - 1), 0xFF020202u);
  SetSlotZoom(engine(), 3, 200);
  ComposeFrame(engine());
  EXPECT_EQ(Pixel(30 - 12, kHeight - 1), 0xFF020202u);  // twice as wide around the centre
  RemoveCharacter(engine(), 3);
  ComposeFrame(engine());
  EXPECT_EQ(Pixel(30, kHeight - 1), 0xFF000000u);
  PlaceCharacter(engine(), 1, "A", 10, 0);
  // 255 removes every character and resets the line-up count to 0.
  RemoveCharacter(engine(), 255);
  EXPECT_EQ(engine().scene.lineupCount, 0);
  EXPECT_TRUE(slot(1).name.empty());
  RemoveCharacter(engine(), 77);  // out of range: ignored
}

TEST_F(LineupTest, ReplaceFreeCharactersRestoresFromStoredPlaces) {
  PlaceCharacter(engine(), 2, "A", 11, 3);
  PlaceCharacter(engine(), 9, "C", 40, 0);
  MoveCharacter(engine(), 9, 45, 1);
  CharSlot before = slot(9);
  // Emptying the caches leaves the slots' stored places and names for ReplaceFreeCharacters to
  // rebuild from.
  engine().scene.caches = GraphicCaches{};
  ReplaceFreeCharacters(engine());
  EXPECT_EQ(slot(9).x, before.x);
  EXPECT_EQ(slot(9).y, before.y);
  EXPECT_GE(slot(2).entry[0], 0);
  // Slot 0 was never placed, so it stays without a body.
  EXPECT_EQ(slot(0).entry[0], -1);
}

// A clock that only the test moves.
class ClockPlatform : public platform::HeadlessPlatform {
 public:
  // Time passes only through SleepMs, so the tests control it fully.
  int64_t NowMs() override { return now; }
  void SleepMs(int ms) override { now += ms; }
  int64_t now = 0;
};

class SlideTest : public LineupTest {
 protected:
  std::unique_ptr<platform::HeadlessPlatform> MakePlatform() override { return std::make_unique<ClockPlatform>(); }
  void SetUp() override {
    LineupTest::SetUp();
    // The hook is a plain function, so current_ lets the static CountFrame reach the fixture.
    engine().calls.composeFrame = &SlideTest::CountFrame;
    frames_ = 0;
    lagMs_ = 0;
    current_ = this;
  }
  static void CountFrame(Engine& engine) {
    current_->frames_ += 1;
    // The alpha variable holds 256ths, so dividing gives 0 to 255.
    current_->alphas_.push_back(engine.vars.s[svar::kLineupAlpha] / 256);
    // Each counted frame costs lag + 1 ms on the test clock.
    engine.platform->SleepMs(current_->lagMs_ + 1);
  }
  int frames_ = 0;
  int lagMs_ = 0;
  std::vector<int> alphas_;
  static inline SlideTest* current_ = nullptr;
};

TEST_F(SlideTest, InSlideFrameCounts) {
  struct Case {
    int skip, lagMs, frames;
  };
  // 160 ms: 10 frames, 2 while skipping; 40 ms of work per frame lags 2 frames, so every
  // frame covers three steps (0, 3, 6, 9).
  const Case cases[] = {{0, 0, 10}, {1, 0, 2}, {0, 40, 4}};
  for (const Case& c : cases) {
    Lineup({"A"});
    engine().state.skipMode = c.skip;
    lagMs_ = c.lagMs;
    frames_ = 0;
    alphas_.clear();
    AnimateLineupSlot(engine(), 0, 0, 160, -50, 8);
    EXPECT_EQ(frames_, c.frames) << "skip " << c.skip << " lag " << c.lagMs;
    EXPECT_EQ(S(svar::kLineupOffsetX), 0);
    // However many frames ran, the slide ends at offset 0 and full alpha in 256ths.
    EXPECT_EQ(S(svar::kLineupAlpha), 255 * 256);
  }
  // Alphas of the plain run rise (l + 1) * 255 / frames.
  engine().state.skipMode = 0;
  lagMs_ = 0;
  alphas_.clear();
  AnimateLineupSlot(engine(), 0, 0, 64, 0, 0);
  // 64 ms gives four frames, with alphas 1 x 255 / 4 = 63 up to 255.
  EXPECT_EQ(alphas_, (std::vector<int>{63, 127, 191, 255}));
}

TEST_F(SlideTest, OutAndMoveEndAtTheirTargets) {
  Lineup({"A", "B"});
  // This slides slot 1 out over 48 ms and ends at zero alpha with the offset at its target.
  AnimateLineupSlot(engine(), 1, 1, 48, 30, 0);
  EXPECT_EQ(S(svar::kLineupAlpha + 1), 0);
  EXPECT_EQ(S(svar::kLineupOffsetX + 1), 30 * 256);
  AnimateLineupSlot(engine(), 2, 0, 0, -7, 2);  // no frames: straight to the target
  // The 48 ms slide gave three frames, and the zero-time move added none.
  EXPECT_EQ(frames_, 3);
  EXPECT_EQ(S(svar::kLineupOffsetX), -7 * 256);
  EXPECT_EQ(S(svar::kLineupAlpha), 255 * 256);
  AnimateLineupSlot(engine(), 0, 5, 160, 1, 1);  // slot beyond the line-up: nothing at all
  EXPECT_EQ(frames_, 3);
}

TEST_F(SlideTest, ObjectSlides) {
  AddPicture("STAR", {4, 4, 0, 0, 255, 255});
  SetObject(engine(), 4, "STAR", 10, 10);
  // 64 ms gives four frames, the same as a line-up slide.
  AnimateObject(engine(), 0, 4, 64, 50, 20);  // in: from (50, 20) back to (10, 10)
  EXPECT_EQ(frames_, 4);
  EXPECT_EQ(ObjectField(engine(), 4, kObjectX), 10);
  EXPECT_EQ(ObjectField(engine(), 4, kObjectAlpha), 255);
  engine().vars.g[62] = 1;  // fast effects: ms / 64
  AnimateObject(engine(), 1, 4, 128, 0, 0);
  // With fast effects on, 128 ms becomes 2 frames, for six in all.
  EXPECT_EQ(frames_, 6);
  EXPECT_EQ(ObjectField(engine(), 4, kObjectAlpha), 0);
  AnimateObject(engine(), 2, 40, 128, 0, 0);  // index beyond the objects: nothing
  EXPECT_EQ(frames_, 6);
}

TEST_F(LineupTest, ObjectsSetDeleteAndFields) {
  AddPicture("STAR", {4, 4, 0, 0, 255, 255});
  SetObject(engine(), 2, "STAR", 5, 6);
  EXPECT_EQ(ObjectField(engine(), 2, kObjectLayer), 2);
  EXPECT_EQ(ObjectField(engine(), 2, kObjectAlpha), 255);
  const int values[] = {7, 8, 128};
  // The third value lands in the alpha field.
  SetObjectFields(engine(), 2, values, 3);
  EXPECT_EQ(ObjectField(engine(), 2, kObjectX), 7);
  EXPECT_EQ(ObjectField(engine(), 2, kObjectAlpha), 128);
  SetObject(engine(), 32, "STAR", 0, 0);
  SetObjectFields(engine(), 40, values, 3);
  DeleteObject(engine(), 33);
  // Each object takes eight variables from kObjects, so this checks the block where an object 32
  // would sit.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(S(svar::kObjects + 32 * 8 + i), 0) << "nothing past object 31";
  DeleteObject(engine(), 2);
  EXPECT_EQ(ObjectField(engine(), 2, kObjectLayer), 0);
  EXPECT_EQ(engine().scene.objects[2].graphic, -1);
}

TEST_F(LineupTest, BringAndSlotValues) {
  const int values[] = {1, -1, 2};
  // Each value steps the zoom by 64 from 256: 1 gives 320 and -1 gives 192.
  BringSlots(engine(), 0, 3, values);
  EXPECT_EQ(slot(0).zoom, 320);
  EXPECT_EQ(slot(1).zoom, 192);
  EXPECT_EQ(S(svar::kBringCount), 3);
  // With mode 1 and no values, the zooms of the first five slots are back at 256.
  BringSlots(engine(), 1, 0, values);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(slot(i).zoom, 256);
}

TEST_F(LineupTest, SlotAlphaDrawsAFreeCharacterThroughAndIgnoresSlotsPastTheLast) {
  AddPicture("WHITE", {10, 20, 255, 255, 255, 255});
  PlaceCharacter(engine(), 39, "WHITE", 40, 0);  // the last slot
  SetSlotAlpha(engine(), 39, 128);
  SetSlotAlpha(engine(), 40, 10);  // no such slot: nothing changes
  ComposeFrame(engine());
  // 255 x 128 / 255 = 128 gives 0x80 in each channel.
  EXPECT_EQ(Pixel(40, kHeight - 1), 0xFF808080u);  // white over black at 128 / 255
  SetSlotAlpha(engine(), 39, 255);
  ComposeFrame(engine());
  EXPECT_EQ(Pixel(40, kHeight - 1), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace tova::test
