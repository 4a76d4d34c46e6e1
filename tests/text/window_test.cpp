// The message window: fades, layout modes, tint, the default choice button, faces, the name
// plate, quick buttons and their commands, and the panic screen.
#include <gtest/gtest.h>

#include "app/definitions.h"
#include "platform/files.h"
#include "support/frame_check.h"
#include "text/default_button.h"
#include "text/face.h"
#include "scene/picture_cache.h"
#include "text/message_window.h"
#include "text/name_plate.h"
#include "text/panic_screen.h"
#include "text/quick_buttons.h"
#include "text/sys_command.h"
#include "text/text_fixture.h"
#include "text/window_draw.h"
#include "text/window_pictures.h"

namespace tova::test {
namespace {

// Overlays the fixture with a normal and a full-screen layout and a window picture of 600 x 150,
// deliberately not the configured 600 x 140, so tests can tell which size wins. The window starts
// hidden (s[14] = 0), so opening it can be seen to set the variable.
struct WindowTest : TextFixture {
  void SetUp() override {
    TextFixture::SetUp();
    GameConfig& c = engine->config;
    c.normalText.pitch = {24, 30};
    c.normalText.charsPerLine = 20;
    c.normalText.lines = 4;
    c.normalText.textArea = {480, 120};
    c.normalText.textOffset = {40, 20};
    c.windowPosition = {20, 330};
    c.windowPictureSize = {600, 140};
    c.namePlateOffset = {10, -30};
    c.fullScreenText.pitch = {26, 32};
    c.fullScreenText.charsPerLine = 22;
    c.fullScreenText.lines = 12;
    c.fullScreenText.textArea = {600, 440};
    c.fullScreenText.textOffset = {20, 20};
    c.nameTextSize = {200, 30};
    engine->vars.s[14] = 0;
    // The alpha of 200 is what the tint test expects to survive in the tinted pixels.
    TestPictures()["SYS_TW"] = SolidPicture(600, 150, 10, 20, 30, 200);
  }
  // Reads a system variable by number, to keep the expectations short.
  int S(int n) const { return engine->vars.s[n]; }
};

TEST_F(WindowTest, OpenFadesOverTheGivenTimeAtTheRefreshRate) {
  InitWindow(*engine);
  OpenWindow(*engine, 60);  // one step at 60 Hz: shown at once
  EXPECT_EQ(S(14), 1);
  EXPECT_EQ(engine->window.level, kWindowLevelShown);
  EXPECT_FALSE(WindowFadeRunning(*engine));

  CloseWindow(*engine, 600);  // ten steps
  EXPECT_EQ(S(14), 0);
  EXPECT_TRUE(WindowFadeRunning(*engine));
  CloseWindow(*engine, 600);  // a fade running counts as shown: it starts over from here
  // Ten steps finish the restarted close fade, leaving the level at 0 and no fade running.
  for (int i = 0; i < 10; ++i) StepWindowFade(*engine);
  EXPECT_EQ(engine->window.level, 0);
  EXPECT_FALSE(WindowFadeRunning(*engine));

  // Opening over ten steps: the text alpha must rise strictly on each of the first nine steps.
  OpenWindow(*engine, 600);
  int last = -1;
  for (int i = 0; i < 9; ++i) {
    WindowAlphas a = StepWindowFade(*engine);
    EXPECT_GT(a.text, last);
    last = a.text;
    EXPECT_EQ(S(14), 0) << i;  // shown only when the fade ends
  }
  // The tenth step ends the fade at full alpha, and only now is s[14] set.
  WindowAlphas end = StepWindowFade(*engine);
  EXPECT_EQ(S(14), 1);
  EXPECT_EQ(end.text, 255);
  EXPECT_EQ(engine->window.level, kWindowLevelShown);

  // Closes fully first, so that the skip case below opens from a hidden window.
  CloseWindow(*engine, 600);
  for (int i = 0; i < 10; ++i) StepWindowFade(*engine);
  engine->state.skipMode = 1;  // skipping shows at once
  OpenWindow(*engine, 600);
  EXPECT_EQ(S(14), 1);
}

// In normal mode the layout variables copy the config: window position (20, 330) into 184/185,
// text offset x 40 into 186, 20 characters into 190, pitch x 24 into 192 and name plate y -30 into
// 195.
TEST_F(WindowTest, ModesSetTheLayoutVariables) {
  InitWindow(*engine);
  EXPECT_EQ(S(803), kWindowNormal);
  EXPECT_EQ(S(184), 20);
  EXPECT_EQ(S(185), 330);
  EXPECT_EQ(S(186), 40);
  EXPECT_EQ(S(190), 20);
  EXPECT_EQ(S(192), 24);
  EXPECT_EQ(S(195), -30);
  EXPECT_EQ(engine->window.height, 150);  // the picture's size wins over the configured one
  EXPECT_EQ(engine->window.textLayer.width, 480);

  // Full-text mode puts the window at the origin and takes the full-screen layout: 22 characters,
  // pitch y 32 and a text layer 440 high.
  SetWindowMode(*engine, kWindowFullText);
  EXPECT_EQ(S(184), 0);
  EXPECT_EQ(S(185), 0);
  EXPECT_EQ(S(190), 22);
  EXPECT_EQ(S(193), 32);
  EXPECT_EQ(engine->window.textLayer.height, 440);

  // If the mode were applied again, s[190] would go back to 22; keeping 5 shows that a repeated
  // mode is skipped.
  engine->vars.s[190] = 5;
  SetWindowMode(*engine, kWindowFullText);  // the same mode: nothing
  EXPECT_EQ(S(190), 5);

  // Custom mode loads the picture named by customWindowName. The width follows that picture (300),
  // while the pitch stays that of the normal layout.
  TestPictures()["MY_TW"] = SolidPicture(300, 90, 1, 2, 3);
  engine->window.customWindowName = "MY_TW";
  SetWindowMode(*engine, kWindowCustom);
  EXPECT_EQ(engine->window.width, 300);
  EXPECT_EQ(S(192), 24);  // the normal pitch

  // With autoLayout set, the counts are derived from the text area rather than copied from the
  // config.
  engine->config.autoLayout = 1;
  SetWindowMode(*engine, kWindowNormal);
  EXPECT_EQ(S(190), 19);  // 480 pixels of text at pitch 24, less one
  EXPECT_EQ(S(191), 3);   // (120 - 10) / 30 = 3.67 whole lines
}

// g[49] turns the tint on, and g[46..48] give blue, green and red in the graphic's byte order. The
// first pixel takes those colours but keeps the picture's alpha of 200.
TEST_F(WindowTest, TintGivesTheWindowAFlatColourAndKeepsItsShape) {
  engine->vars.g[49] = 1;
  engine->vars.g[46] = 7;   // blue
  engine->vars.g[47] = 8;   // green
  engine->vars.g[48] = 9;   // red
  InitWindow(*engine);
  auto& renderer = platform.renderer();
  // A null pointer here would mean InitWindow made no window graphic.
  const uint8_t* p = renderer.GraphicPixels(engine->window.window.graphic);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 7);
  EXPECT_EQ(p[1], 8);
  EXPECT_EQ(p[2], 9);
  EXPECT_EQ(p[3], 200);
}

TEST_F(WindowTest, DefaultButtonIsTiledFromTheFrameParts) {
  // Each pixel of the parts picture names itself: blue = x, green = y.
  PictureBuffer parts = SolidPicture(48, 48, 0, 0, 1);
  // The button's pixels then reveal where in the parts picture each one was copied from.
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      parts.bgra[(y * 48 + x) * 4] = static_cast<uint8_t>(x);
      parts.bgra[(y * 48 + x) * 4 + 1] = static_cast<uint8_t>(y);
    }
  }
  TestPictures()["WIN_PARTS"] = parts;
  WindowPicture loaded = LoadWindowPicture(*engine, "win_parts");
  // Returns a soft image handle, or a negative value if the button could not be built.
  int button = BuildDefaultButton(*engine, loaded.image, kDefaultButtonWidth, kDefaultButtonHeight);
  ASSERT_GE(button, 0);
  auto& renderer = platform.renderer();
  const uint8_t* pixels = renderer.SoftImagePixels(button);
  int pitch = renderer.SoftImagePitch(button);
  // Gives the parts-picture coordinates that the button pixel at (x, y) was copied from.
  auto source = [&](int x, int y) {
    const uint8_t* q = pixels + y * pitch + x * 4;
    return std::pair<int, int>(q[0], q[1]);
  };
  using P = std::pair<int, int>;
  EXPECT_EQ(source(20, 18), P(12, 10));   // centre: the 16 x 16 square at (8, 8)
  EXPECT_EQ(source(20, 5), P(20, 5));     // top edge
  EXPECT_EQ(source(40, 5), P(24, 5));     // the next top-edge copy starts one third further
  EXPECT_EQ(source(20, 30), P(20, 38));   // bottom edge
  EXPECT_EQ(source(5, 20), P(5, 20));     // left edge
  EXPECT_EQ(source(2, 2), P(2, 2));       // corners
  // The far right of the button, at x 490, still maps into the picture's right columns (38), at
  // the top and at the bottom.
  EXPECT_EQ(source(490, 5), P(38, 5));
  EXPECT_EQ(source(490, 30), P(38, 38));
  EXPECT_EQ(source(5, 30), P(5, 38));
}

// No WIN_PARTS picture is registered, yet a 48-wide parts image and a choice button of the default
// size are still made.
TEST_F(WindowTest, MissingPartsGiveAGreyButton) {
  InitWindow(*engine);
  const WindowState& w = engine->window;
  EXPECT_EQ(w.winParts.width, 48);
  EXPECT_EQ(w.choiceButton.width, kDefaultButtonWidth);
  EXPECT_EQ(w.choiceButton.height, kDefaultButtonHeight);
}

TEST_F(WindowTest, SecondFaceReplacesTheFirstAndAnEmptyNameHidesIt) {
  // The transition hook is a captureless lambda, so the count lives in a static and is reset for
  // each run.
  static int transitions = 0;
  transitions = 0;
  engine->inputCalls.startTransition = [](Engine&, int) { ++transitions; };
  // With anchor x 1 the face is centred on x 30. faceNarrowText shrinks the text columns beside
  // the face.
  engine->config.faceBase = {30, -10};
  engine->config.faceAnchorX = 1;
  engine->config.faceNarrowText = 1;
  InitWindow(*engine);
  TestPictures()["FACE_A"] = SolidPicture(100, 120, 1, 1, 1);
  TestPictures()["FACE_B"] = SolidPicture(80, 90, 2, 2, 2);
  auto& renderer = platform.renderer();
  // Counting graphics shows whether replacing a face frees the old face's graphic rather than
  // adding one.
  int graphicsBefore = renderer.GraphicCount();
  // SetFace returns 0 on success, and each face shown runs one transition.
  EXPECT_EQ(SetFace(*engine, "face_a", 4), 0);
  EXPECT_EQ(SetFace(*engine, "face_b", 4), 0);
  EXPECT_EQ(transitions, 2);
  EXPECT_EQ(renderer.GraphicCount(), graphicsBefore + 1);  // the first face's graphic is gone
  const WindowState& w = engine->window;
  EXPECT_EQ(w.faceName, "FACE_B");
  EXPECT_EQ(w.faceShown, 1);
  EXPECT_EQ(w.faceX, -10);                    // 80 wide, centred on the configured x of 30
  EXPECT_EQ(w.faceY, 380);                    // bottom on the window's bottom edge (330 + 150) less 10
  EXPECT_EQ(w.faceWidth, 80);
  EXPECT_EQ(S(190), 15);                      // the text narrows beside the face: 400 / 24 = 16.67, less one

  // An empty name hides the face, frees its graphic and restores the text width, all without a
  // transition.
  EXPECT_EQ(SetFace(*engine, "", 4), 0);
  EXPECT_EQ(transitions, 2);  // hiding runs no transition
  EXPECT_EQ(w.faceShown, 0);
  EXPECT_EQ(renderer.GraphicCount(), graphicsBefore);
  EXPECT_EQ(S(190), 19);  // and the text gets its width back
}

TEST_F(WindowTest, ThumbnailFaceIsFetchedAgainAfterTheCacheLetItGo) {
  // The picture cache lets the face go and its soft image handle serves another picture; the
  // thumbnail blend still draws the face, found again by its name.
  engine->config.faceBase = {0, 0};
  InitWindow(*engine);
  TestPictures()["FACE_A"] = SolidPicture(40, 40, 0, 0, 200);  // red
  TestPictures()["OTHER"] = SolidPicture(40, 40, 200, 0, 0);   // blue
  ASSERT_EQ(SetFace(*engine, "face_a", 4), 0);
  const WindowState& w = engine->window;
  GetPicture(*engine, "");       // the cache lets every picture go
  GetPicture(*engine, "OTHER");  // and another takes the freed handle
  auto& renderer = platform.renderer();
  // A 640 x 480 target filled with opaque black, onto which the window and face are blended.
  const int image = renderer.CreateSoftImage(640, 480, true);
  renderer.FillSoftImage(image, 0, 0, 0, 255);
  BlendMessageWindow(*engine, image);
  // Samples 20 pixels inside the 40 x 40 face. Byte 2 is red and byte 0 is blue, so a blue pixel
  // would mean the freed handle's new picture was drawn.
  const uint8_t* pixel = renderer.SoftImagePixels(image) + (w.faceY + 20) * renderer.SoftImagePitch(image) + (w.faceX + 20) * 4;
  EXPECT_NEAR(pixel[2], 200, 2);  // red: the face (the blend rounds)
  EXPECT_EQ(pixel[0], 0);
}

TEST_F(WindowTest, DefinedFaceTakesItsOffsetsAndPart) {
  InitWindow(*engine);
  engine->config.faceBase = {10, 5};
  TestPictures()["F_BASE"] = SolidPicture(60, 70, 1, 1, 1);
  TestPictures()["F_PART"] = SolidPicture(10, 10, 1, 1, 1);
  DefinitionList& list = engine->definitions.characters;
  list.lines = {"#SMILE", "F_BASE,4,-6", "F_PART,3,2", "#OTHER", "X"};
  list.openers = {{"#SMILE", 0}, {"#OTHER", 3}};
  // The lowercase name still finds the "#SMILE" opener. A defined face reports faceShown 2,
  // against 1 for a plain picture.
  EXPECT_EQ(SetFace(*engine, "#smile", -1), 0);
  const WindowState& w = engine->window;
  EXPECT_EQ(w.faceShown, 2);
  EXPECT_EQ(w.faceX, 10 + 4);
  // The window bottom is 330 + 150 = 480; adding base y 5 and offset -6, less the 70-pixel height,
  // gives 409.
  EXPECT_EQ(w.faceY, 330 + 150 + 5 - 6 - 70);
  EXPECT_EQ(w.partDx, 3);
  EXPECT_EQ(w.partDy, 2);
  // An unknown definition returns 1 and hides the face.
  EXPECT_EQ(SetFace(*engine, "#missing", -1), 1);
  EXPECT_EQ(w.faceShown, 0);
}

TEST_F(WindowTest, NamePlateCentresTheName) {
  // A solid font (255) gives every glyph cell full alpha, so the first opaque column marks where
  // the name begins.
  engine->text.fontSet = BlankFontSet(255);
  engine->config.centreSpeakerName = 1;
  InitWindow(*engine);
  SetNamePlate(*engine, "AB", 0xFFFFFFFF);
  EXPECT_EQ(engine->window.nameFlag, 1);
  EXPECT_EQ(engine->text.backlog.speaker, "AB");
  auto& renderer = platform.renderer();
  const uint8_t* p = renderer.SoftImagePixels(engine->window.nameText.image);
  int pitch = renderer.SoftImagePitch(engine->window.nameText.image);
  // With a plate 200 wide: 100 - 12 - 12 = 76. Column 75 must be transparent and column 76 opaque
  // on row 5.
  int x0 = 200 / 2 - 2 * 24 / 4 - 24 / 2;  // 76
  EXPECT_EQ(p[5 * pitch + (x0 - 1) * 4 + 3], 0);
  EXPECT_EQ(p[5 * pitch + x0 * 4 + 3], 255);

  // The name flag moves from 1 to 2 on ClearPage, and to 0 only when StartLine begins the next
  // line.
  ClearPage(*engine);  // the name stays until the next line starts
  EXPECT_EQ(engine->window.nameFlag, 2);
  StartLine(*engine, Sjis("あ"), 0xFFFFFFFF);
  EXPECT_EQ(engine->window.nameFlag, 0);
}

// Four quick buttons, each with three 40 x 20 pictures A/B/C, placed at (100n, 10) relative to the
// window, with a 20 % zoom limit. s[14] is set after InitWindow because WindowTest starts hidden,
// and a hidden window takes no clicks.
struct ButtonTest : WindowTest {
  void SetUp() override {
    WindowTest::SetUp();
    for (int n = 1; n <= 4; ++n) {
      std::string base = "SYS_QB0" + std::to_string(n);
      TestPictures()[base + "A"] = SolidPicture(40, 20, 1, 1, 1);
      TestPictures()[base + "B"] = SolidPicture(40, 20, 2, 2, 2);
      TestPictures()[base + "C"] = SolidPicture(40, 20, 3, 3, 3);
      engine->config.quickButtons[n - 1] = {100 * n, 10};
    }
    engine->config.quickButtonZoomLimit = 20;
    InitWindow(*engine);
    engine->vars.s[14] = 1;
  }
  // Moves the mouse and refreshes the button states, as a frame would.
  void Hover(int x, int y) {
    engine->state.mouseX = x;
    engine->state.mouseY = y;
    RefreshButtons(*engine);
  }
};

TEST_F(ButtonTest, HoveredButtonZoomsToTheLimitInTwoFrames) {
  // The zoom steps 0 → 10 → 20 while hovered and holds at the limit; once unhovered it eases back
  // by 5.
  EXPECT_EQ(NextButtonZoom(0, true, 20), 10);
  EXPECT_EQ(NextButtonZoom(10, true, 20), 20);
  EXPECT_EQ(NextButtonZoom(20, true, 20), 20);
  EXPECT_EQ(NextButtonZoom(20, false, 20), 15);
  // A 20 % zoom turns 40 x 20 into 48 x 24, kept centred on 100 + 40 / 2 = 120.
  ButtonRect r = ZoomedButtonRect(100, 10, 40, 20, 20);
  EXPECT_EQ(r.x2 - r.x1, 48);  // 120 %
  EXPECT_EQ(r.y2 - r.y1, 24);
  EXPECT_EQ((r.x1 + r.x2) / 2, 120);  // about the centre

  // The window at (20, 330) plus button 2's offset (200, 10) gives (220, 340), so (225, 345) lies
  // inside.
  Hover(20 + 200 + 5, 330 + 10 + 5);  // over button 2 (window-relative positions)
  EXPECT_EQ(engine->window.hoveredButton, 2);
  EXPECT_EQ(engine->window.buttons[1].state, kButtonHover);
  // Two frames reach the limit, as the steps above show; the unhovered button 1 stays at zoom 0.
  DrawButtons(*engine, 0);
  DrawButtons(*engine, 0);
  EXPECT_EQ(engine->window.buttons[1].zoom, 20);
  EXPECT_EQ(engine->window.buttons[0].zoom, 0);
}

TEST_F(ButtonTest, DrawnWindowLightsTheSkipButtonHoweverSkipStarted) {
  engine->state.skipMode = 1;  // as the Ctrl key sets it, without a button refresh
  DrawMessageWindow(*engine);
  EXPECT_EQ(engine->window.buttons[0].state, kButtonActive);
  engine->state.skipMode = 0;
  DrawMessageWindow(*engine);
  EXPECT_EQ(engine->window.buttons[0].state, kButtonNormal);
}

TEST_F(ButtonTest, SkipButtonIsNotOfferedOverUnreadText) {
  // Skip kind 0 over unread text (s[809] = 0): the skip button cannot be hovered.
  engine->vars.g[65] = 0;
  engine->vars.s[809] = 0;
  Hover(20 + 100 + 5, 330 + 15);
  EXPECT_EQ(engine->window.hoveredButton, 0);
  engine->vars.s[809] = 1;
  Hover(20 + 100 + 6, 330 + 15);
  EXPECT_EQ(engine->window.hoveredButton, 1);
  engine->vars.s[20] = 5;  // an auto preset offers no button at all
  Hover(20 + 100 + 7, 330 + 15);
  EXPECT_EQ(engine->window.hoveredButton, 0);
}

TEST_F(ButtonTest, ClickRunsTheHoveredCommand) {
  // 127 gives an auto mode of (255 - 127) / 16 + 1 = 8 + 1 = 9.
  engine->vars.g[69] = 127;
  Hover(20 + 400 + 5, 330 + 15);  // button 4: auto mode
  ASSERT_EQ(engine->window.hoveredButton, 4);
  EXPECT_TRUE(ButtonClick(*engine));
  EXPECT_EQ(engine->state.autoMode, (255 - 127) / 16 + 1);
  // Moving off the button shows that its active look comes from auto mode, not from the hover.
  Hover(0, 0);
  EXPECT_EQ(engine->window.buttons[3].state, kButtonActive);  // lit while auto mode is on
  EXPECT_FALSE(ButtonClick(*engine));  // nothing hovered
  Hover(20 + 400 + 5, 330 + 15);
  engine->vars.s[14] = 0;  // a hidden window takes no clicks
  EXPECT_FALSE(ButtonClick(*engine));
}

TEST_F(WindowTest, SkipCommandFollowsTheSkipKind) {
  struct Case {
    int kind, read, skip, skipAll;
    int wantSkip, wantAll;
  };
  // Kind 0 toggles skip over read text only. Kind 1 over read text starts skip together with
  // skipAll, and stops both when they are on; over unread text it toggles skipAll alone. Kind 2
  // toggles skip whether or not the text is read.
  const Case cases[] = {
      {0, 1, 0, 0, 1, 0}, {0, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
      {1, 1, 0, 0, 1, 1}, {1, 1, 1, 1, 0, 0}, {1, 0, 0, 0, 0, 1}, {1, 0, 0, 1, 0, 0},
      {2, 0, 0, 0, 1, 0}, {2, 0, 1, 0, 0, 0},
  };
  // Every case sets all its inputs, so state left by the previous case does not carry over. Each
  // case also checks that the skip command ends auto mode.
  for (const Case& c : cases) {
    engine->vars.g[65] = c.kind;
    engine->vars.s[809] = c.read;
    engine->state.skipMode = c.skip;
    engine->window.skipAll = c.skipAll;
    engine->state.autoMode = 3;
    SysCommand(*engine, kCommandSkip);
    EXPECT_EQ(engine->state.skipMode, c.wantSkip) << c.kind << c.read << c.skip << c.skipAll;
    EXPECT_EQ(engine->window.skipAll, c.wantAll) << c.kind << c.read << c.skip << c.skipAll;
    EXPECT_EQ(engine->state.autoMode, 0);
  }
}

// A command is ignored while a system screen is open or outside story play; hiding the window
// opens the hidden-window screen and clears s[14].
TEST_F(WindowTest, CommandsWaitWhileAScreenIsOpen) {
  engine->state.systemScreen = kScreenConfig;
  SysCommand(*engine, kCommandAuto);
  EXPECT_EQ(engine->state.autoMode, 0);
  engine->state.systemScreen = kScreenNone;
  engine->state.gameMode = kModeViewer;
  SysCommand(*engine, kCommandAuto);
  EXPECT_EQ(engine->state.autoMode, 0);
  engine->state.gameMode = kModeStory;
  engine->vars.s[14] = 1;
  SysCommand(*engine, kCommandHideWindow);
  EXPECT_EQ(engine->state.systemScreen, kScreenWindowHidden);
  EXPECT_EQ(S(14), 0);
}

TEST_F(WindowTest, PanicScreenShowsTheGameFolderPicture) {
  // The sound hooks are captureless lambdas, so the net pause count lives in a static.
  static int paused = 0;
  paused = 0;
  engine->inputCalls.pauseAllSound = [](Engine&) { ++paused; };
  engine->inputCalls.resumeAllSound = [](Engine&) { --paused; };
  TempFolder folder;
  std::string home = platform::CurrentDirectory();
  // The panic picture is looked for in the current directory, so the test moves into an empty
  // temporary folder and returns home at the end.
  ASSERT_TRUE(platform::ChangeDirectory(folder.path()));
  SysCommand(*engine, kCommandPanic);  // no picture: nothing opens, the sound plays on
  EXPECT_EQ(engine->state.systemScreen, kScreenNone);
  EXPECT_EQ(paused, 0);

  // A small 24-bit BMP from the fuzz corpus is saved under the panic file name; its width of 2 is
  // checked once it is loaded.
  auto bmp = platform::ReadWholeFile(std::string(TOVA_SOURCE_DIR) + "/fuzz/corpus/bmp/rgb24.bmp");
  ASSERT_TRUE(bmp.has_value());
  ASSERT_TRUE(WriteBytes(folder.File(kPanicPictureFile), *bmp));
  SysCommand(*engine, kCommandPanic);
  EXPECT_EQ(engine->state.systemScreen, kScreenPanic);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(engine->window.panic.width, 2);
  // Closing resumes the sound, returns to no screen and unloads the picture.
  ClosePanicScreen(*engine);
  EXPECT_EQ(engine->state.systemScreen, kScreenNone);
  EXPECT_EQ(paused, 0);
  EXPECT_FALSE(engine->window.panic.Loaded());
  platform::ChangeDirectory(home);
}

}  // namespace
}  // namespace tova::test
