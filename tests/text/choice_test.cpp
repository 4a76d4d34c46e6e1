// Choices: the button column's layout and its defaults, hover with the pointer sound, the left
// and right click answers, what ending a choice resets, and how the buttons are drawn.
#include <gtest/gtest.h>

#include "text/choice_fixture.h"

namespace tova::test {
namespace {

struct LayoutCase {
  const char* name;
  int centreY, leftX, gap;  // configured; 0 = filled in
  int windowShown;          // S14
  int tops[3];
  int left;
};

TEST_F(ChoiceFixture, ColumnLayoutAndItsDefaults) {
  const LayoutCase cases[] = {
      // h = 40, gap 20 around 300: (h + gap) * 3 / 2 = 90 above the centre.
      {"configured", 300, 50, 20, 1, {210, 270, 330}, 50},
      {"gap_default", 300, 50, 0, 1, {210, 270, 330}, 50},
      // Window at y 330 shown: centre 165; hidden: half the screen, 240. Left: (640 - 200) / 2.
      {"centre_window", 0, 0, 10, 1, {90, 140, 190}, 220},
      {"centre_screen", 0, 0, 10, 0, {165, 215, 265}, 220},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine->choices = ChoiceState{};
    engine->config.choiceLayout[0] = c.centreY;
    engine->config.choiceLayout[1] = c.leftX;
    engine->config.panelLayout[4] = c.gap;
    engine->config.windowPosition = {20, 330};
    engine->vars.s[14] = c.windowShown;
    Offer({"a", "b", "c"});
    OpenChoices(*engine);
    ASSERT_EQ(engine->state.gameMode, kModeChoice);
    ASSERT_EQ(engine->choices.count, 3);
    for (int i = 0; i < 3; ++i) {
      const ChoiceButton& b = engine->choices.buttons[i];
      EXPECT_EQ(b.y1, c.tops[i]) << i;
      EXPECT_EQ(b.y2, c.tops[i] + 40) << i;
      EXPECT_EQ(b.x1, c.left) << i;
      EXPECT_EQ(b.x2, c.left + 200) << i;
    }
    EndChoices(*engine);
  }
}

TEST_F(ChoiceFixture, FilledInLayoutIsKeptForLaterChoices) {
  engine->config.windowPosition = {20, 330};
  engine->vars.s[14] = 1;
  Offer({"a"});
  OpenChoices(*engine);
  EXPECT_EQ(engine->choices.buttons[0].y1, 165 - 30);
  EndChoices(*engine);
  engine->vars.s[14] = 0;  // the window hidden now: the centre stays where it was filled in
  OpenChoices(*engine);
  EXPECT_EQ(engine->choices.buttons[0].y1, 165 - 30);
}

TEST_F(ChoiceFixture, HoverFindsTheButtonAndSoundsOnlyOnAChangeToOne) {
  engine->config.choiceLayout[0] = 300;
  engine->config.choiceLayout[1] = 50;
  Offer({"a", "b", "c"});
  OpenChoices(*engine);
  struct Step {
    int x, y, hovered;
  };
  // Edges: x1 and y1 inside, x2 and y2 outside.
  const Step steps[] = {{50, 210, 1}, {249, 249, 1}, {250, 215, 0}, {100, 250, 0},
                        {100, 270, 2}, {100, 275, 2}, {100, 369, 3}, {100, 370, 0}};
  for (const Step& s : steps) {
    MoveTo(s.x, s.y);
    EXPECT_EQ(engine->choices.hovered, s.hovered) << s.x << "," << s.y;
  }
  EXPECT_EQ(PlayedSounds(), (std::vector<int>{4, 4, 4}));
}

TEST_F(ChoiceFixture, LeftClickTakesTheHoveredChoice) {
  engine->config.choiceLayout[0] = 300;
  engine->config.choiceLayout[1] = 50;
  Offer({"a", "b", "c"});
  const int imagesBefore = platform.renderer().SoftImageCount();
  OpenChoices(*engine);
  EXPECT_EQ(platform.renderer().SoftImageCount(), imagesBefore + 6);  // normal and hover text each

  ClickChoice(*engine, 1);  // nothing hovered: nothing happens
  EXPECT_EQ(engine->state.gameMode, kModeChoice);
  MoveTo(60, 280);
  PlayedSounds().clear();
  ClickChoice(*engine, 1);
  EXPECT_EQ(PlayedSounds(), (std::vector<int>{3}));
  EXPECT_EQ(Position(), 200u);
  EXPECT_EQ(engine->state.gameMode, kModeStory);
  EXPECT_FALSE(ChoiceOpen(*engine));
  EXPECT_EQ(engine->choices.count, 0);
  EXPECT_EQ(engine->choices.hovered, 0);
  EXPECT_EQ(PageClears(), 1);
  EXPECT_EQ(platform.renderer().SoftImageCount(), imagesBefore);
}

TEST_F(ChoiceFixture, RightClickTakesTheCancelCaseOnlyWhenThereIsOne) {
  Offer({"a", "b"}, 777);
  OpenChoices(*engine);
  MoveTo(engine->choices.buttons[0].x1, engine->choices.buttons[0].y1);
  ClickChoice(*engine, 2);  // the right button wins over a hovered choice
  EXPECT_EQ(Position(), 777u);
  EXPECT_EQ(engine->state.gameMode, kModeStory);
  EXPECT_EQ(engine->script.cancelTarget, 0);

  engine->script.slots[0].position = 5;
  Offer({"a", "b"});
  OpenChoices(*engine);
  ClickChoice(*engine, 2);
  EXPECT_EQ(engine->state.gameMode, kModeChoice);
  EXPECT_EQ(Position(), 5u);
  EXPECT_TRUE(ChoiceOpen(*engine));
}

TEST_F(ChoiceFixture, SkipModeStopsAfterAChoiceUnlessKept) {
  for (int keep : {0, 1}) {
    SCOPED_TRACE(keep);
    engine->vars.g[55] = keep;
    engine->state.skipMode = 1;
    Offer({"a"});
    OpenChoices(*engine);
    MoveTo(engine->choices.buttons[0].x1, engine->choices.buttons[0].y1);
    ClickChoice(*engine, 1);
    EXPECT_EQ(engine->state.skipMode, keep);
  }
}

TEST_F(ChoiceFixture, NoOfferedCaseLeavesTheBlockInsteadOfWaiting) {
  Offer({});
  OpenChoices(*engine);
  EXPECT_EQ(engine->state.gameMode, kModeStory);
  EXPECT_EQ(Position(), 900u);
  EXPECT_FALSE(ChoiceOpen(*engine));
}

TEST_F(ChoiceFixture, ButtonsDrawWithTheHoverPictureAndTextColour) {
  engine->config.choiceLayout[0] = 240;
  engine->config.choiceLayout[1] = 100;
  engine->config.panelLayout[5] = 10;  // text top inside the button
  // One full-width character (pitch 13 + 4: 17 pixels wide) centred in 200: its cell at x 91..103.
  Offer({"\x82\xa0", "\x82\xa0"});
  OpenChoices(*engine);
  engine->state.mouseX = 105;  // button 1: y 180..219; button 2: 240..279
  engine->state.mouseY = 245;
  platform.renderer().Clear();
  DrawChoices(*engine);  // the hover follows the pointer as the frame is drawn
  EXPECT_EQ(engine->choices.hovered, 2);
  EXPECT_EQ(ScreenAt(105, 185), 0xC80000u);            // button picture
  EXPECT_EQ(ScreenAt(100 + 95, 180 + 15), 0x0000FFu);  // normal text colour
  EXPECT_EQ(ScreenAt(105, 245), 0x00C800u);            // hover picture
  EXPECT_EQ(ScreenAt(100 + 95, 240 + 15), 0xFFFF00u);  // hovered text colour
  EXPECT_EQ(ScreenAt(100 + 50, 240 + 15), 0x00C800u);  // beside the text
}

TEST_F(ChoiceFixture, TextTopZeroIsTheButtonsTopEdge) {
  // The configured text top is used as it is, 0 too: the 21-pixel cell stands at rows 0..20 of
  // the 40-pixel button, not centred at rows 9..29.
  engine->config.choiceLayout[0] = 240;
  engine->config.choiceLayout[1] = 100;
  engine->config.panelLayout[5] = 0;
  Offer({"\x82\xa0"});
  OpenChoices(*engine);
  engine->state.mouseX = engine->state.mouseY = 0;
  platform.renderer().Clear();
  DrawChoices(*engine);  // the button: y 210..249
  EXPECT_EQ(ScreenAt(100 + 95, 210 + 3), 0x0000FFu);   // text
  EXPECT_EQ(ScreenAt(100 + 95, 210 + 27), 0xC80000u);  // button picture below the text
}

TEST_F(ChoiceFixture, WithoutAHoverPictureTheButtonPictureStays) {
  ReleaseWindowPicture(*engine, engine->window.choiceButtonHover);
  engine->config.choiceLayout[0] = 240;
  engine->config.choiceLayout[1] = 100;
  Offer({"a"});
  OpenChoices(*engine);
  engine->state.mouseX = 101;
  engine->state.mouseY = 221;
  platform.renderer().Clear();
  DrawChoices(*engine);
  EXPECT_EQ(engine->choices.hovered, 1);
  EXPECT_EQ(ScreenAt(101, 221), 0xC80000u);
}

TEST_F(ChoiceFixture, TextWiderThanTheButtonIsNotDrawn) {
  engine->config.choiceLayout[0] = 240;
  engine->config.choiceLayout[1] = 100;
  engine->config.panelLayout[5] = 10;
  // 24 full-width characters at 17 / 2 per column: 408 pixels, wider than 200.
  std::string wide;
  for (int i = 0; i < 24; ++i) wide += "\x82\xa0";
  Offer({wide});
  OpenChoices(*engine);
  platform.renderer().Clear();
  DrawChoices(*engine);
  for (int x = 100; x < 300; x += 7) ASSERT_EQ(ScreenAt(x, 235), 0xC80000u) << x;
}

TEST_F(ChoiceFixture, RebuiltTextGraphicsLeaveOtherOwnersHandlesAlone) {
  engine->config.choiceLayout[0] = 240;
  engine->config.choiceLayout[1] = 100;
  engine->config.panelLayout[5] = 10;
  Offer({"\x82\xa0"});
  OpenChoices(*engine);
  platform::Renderer& renderer = platform.renderer();
  renderer.DeleteAllGraphics();
  const int other = renderer.MakeGraphic(engine->window.choiceButton.image);  // may reuse an old handle
  engine->window.choiceButton.graphic = other;
  RebuildChoiceGraphics(*engine);
  int w = 0, h = 0;
  EXPECT_TRUE(renderer.GraphicSize(other, w, h) && w == 200 && h == 40);
  renderer.Clear();
  DrawChoices(*engine);
  EXPECT_EQ(ScreenAt(100 + 95, 210 + 15), 0x0000FFu);
  EXPECT_EQ(ScreenAt(105, 215), 0xC80000u);
}

}  // namespace
}  // namespace tova::test
