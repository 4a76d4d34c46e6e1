/*
 * Drives HeadlessPlatform through the calls the engine makes: Init, Present, input reads, window
 * and menu calls, and frame capture. Time comes from a virtual clock that moves with presented
 * frames, with sleeps and with reads inside a frame. Input comes from a script parsed by
 * ParseInputEvents and handed to SetInputEvents before Init. Each scripted event takes effect when
 * Present starts its frame. The capture tests draw the same boxes twice and compare the PNG bytes,
 * so the encoding must depend on nothing but the draws.
 */
#include "platform/headless.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/keymap.h"
#include "support/frame_check.h"

namespace tova::platform {
namespace {

// Window settings for the tests, 64 by 48 unless a size is given, with a fixed title that the
// window test reads back.
WindowSetup GameSetup(int w = 64, int h = 48) {
  WindowSetup setup;
  setup.width = w;
  setup.height = h;
  setup.title = "\x83\x65\x83\x58\x83\x67";  // テスト
  return setup;
}

// Parses a script and fails the calling test if it is refused, so a typo in a test script shows
// its parse error instead of a silently empty event list.
std::vector<InputEvent> Events(const std::string& text) {
  InputScript script = ParseInputEvents(text);
  EXPECT_TRUE(script.ok) << script.error;
  return script.events;
}

TEST(HeadlessClock, FramesStartAtExactMultiplesOfTheRefreshPeriod) {
  HeadlessPlatform platform;
  ASSERT_TRUE(platform.Init(GameSetup()));
  // Frame n starts at n * 1000 / 60 ms, rounded down. Frame 1 is 16.666 ms, so 16, and frame 4 is
  // 66.666 ms, so 66.
  const int64_t expected[] = {0, 16, 33, 50, 66, 83, 100};
  for (int n = 0; n < 7; ++n) {
    EXPECT_EQ(platform.NowMs(), expected[n]) << "frame " << n;
    platform.Present();
  }
  // Each start is worked out from the frame number, not by adding 16 ms a frame, so rounding
  // errors never pile up.
  for (int n = 7; n < 600; ++n) platform.Present();
  EXPECT_EQ(platform.NowMs(), 10000);  // frame 600: 600 * 1000 / 60 exactly, no drift
}

TEST(HeadlessClock, CallsWithinAFrameStepForwardSoWaitingLoopsEnd) {
  HeadlessOptions options;
  options.stepUs = 10;
  HeadlessPlatform platform(options);
  ASSERT_TRUE(platform.Init(GameSetup()));
  platform.Present();  // frame 1 starts at 16 666 us
  int64_t start = platform.NowMs();
  EXPECT_EQ(start, 16);
  // Counts the read of start above as the first call.
  int calls = 1;
  while (platform.NowMs() < start + 10) ++calls;  // a loop that waits 10 ms
  EXPECT_EQ(calls, 934);  // 933 steps of 10 us stay below 26 000 us, plus the first read
  platform.SleepMs(5);
  // The loop stops at the first read of 26 ms or more, which is still below 27 ms, and the 5 ms
  // sleep then gives 31.
  EXPECT_EQ(platform.NowMs(), 31);
  // A frame that ran past the next frame's start never makes the clock go back.
  platform.SleepMs(20);
  // Sleeping 20 ms from 31 ms passes the 33 ms start of frame 2, which is the case the check below
  // covers.
  int64_t late = platform.NowMs();
  platform.Present();
  EXPECT_GE(platform.NowMs(), late);
}

TEST(HeadlessClock, LocalTimeFollowsTheVirtualClock) {
  HeadlessOptions options;
  options.startTime = LocalTime{2024, 2, 28, 23, 59, 59, 0};
  HeadlessPlatform platform(options);
  ASSERT_TRUE(platform.Init(GameSetup()));
  LocalTime t = platform.Now();
  EXPECT_EQ(t.day, 28);
  EXPECT_EQ(t.weekday, 3);  // a Wednesday
  for (int i = 0; i < 60; ++i) platform.Present();
  t = platform.Now();
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.second, 0);
}

TEST(HeadlessInput, EventsApplyWhenTheirFrameBegins) {
  HeadlessPlatform platform;
  // The wheel is scripted at frame 2 and the key line has no down or up, so the key shows as down
  // at frame 3 and up at frame 4.
  platform.SetInputEvents(Events("0 move 5 6\n1 press left\n2 release left\n2 wheel 3\n3 key 0x1D\n"));
  // Set before Init, because frame 0's events are applied during Init.
  ASSERT_TRUE(platform.Init(GameSetup()));
  InputSnapshot in;
  platform.ReadInput(in);  // frame 0: the move applied at Init
  EXPECT_EQ(in.mouseX, 5);
  EXPECT_EQ(in.mouseY, 6);
  EXPECT_EQ(in.buttons, 0);

  platform.Present();  // frame 1
  platform.ReadInput(in);
  EXPECT_EQ(in.buttons, kMouseLeft);
  // The wheel notches belong to frame 2, so frame 1 has none to take.
  EXPECT_EQ(platform.TakeWheel(), 0);

  platform.Present();  // frame 2
  platform.ReadInput(in);
  EXPECT_EQ(in.buttons, 0);
  EXPECT_EQ(platform.TakeWheel(), 3);
  EXPECT_EQ(platform.TakeWheel(), 0);  // read and cleared

  platform.Present();  // frame 3: key pressed
  platform.ReadInput(in);
  EXPECT_NE(in.keys[kKeyLeftControl], 0);
  platform.Present();  // frame 4: released
  platform.ReadInput(in);
  EXPECT_EQ(in.keys[kKeyLeftControl], 0);
}

TEST(HeadlessInput, APressAndReleaseInOneFrameStillShowsOnce) {
  HeadlessPlatform platform;
  // Both the key and the button go down and up inside frame 1. The first read still shows them
  // held and the second read shows them released.
  platform.SetInputEvents(Events("1 key 0x39 down\n1 key 0x39 up\n1 press right\n1 release right\n"));
  ASSERT_TRUE(platform.Init(GameSetup()));
  platform.Present();
  InputSnapshot in;
  platform.ReadInput(in);
  EXPECT_NE(in.keys[kKeySpace], 0);
  EXPECT_EQ(in.buttons, kMouseRight);
  platform.ReadInput(in);
  EXPECT_EQ(in.keys[kKeySpace], 0);
  EXPECT_EQ(in.buttons, 0);
}

TEST(HeadlessInput, DroppedFilesAndMenuChoices) {
  HeadlessPlatform platform;
  // The menu lines are written in UTF-8, while the items added below use the engine's own byte
  // form. The frame 3 choice names an item that is never added.
  platform.SetInputEvents(Events("1 drop /games/demo/s01.txt\n1 menu 設定\n2 menu ロード\n3 menu 無い\n"));
  ASSERT_TRUE(platform.Init(GameSetup()));
  const std::string settings = "\x90\xDD\x92\xE8";  // 設定
  const std::string load = "\x83\x8D\x81\x5B\x83\x68";  // ロード
  platform.MenuAddItem("", settings);
  platform.MenuAddItem("", load);
  // Greying "load" before its frame-2 choice arrives makes that choice fail.
  platform.MenuEnableItem(load, false);
  platform.Present();
  EXPECT_EQ(platform.TakeDroppedFiles(), std::vector<std::string>{"/games/demo/s01.txt"});
  EXPECT_TRUE(platform.TakeDroppedFiles().empty());
  EXPECT_TRUE(platform.MenuTakeChosen(settings));
  // A choice is taken once, and a second take finds nothing.
  EXPECT_FALSE(platform.MenuTakeChosen(settings));
  platform.Present();
  platform.Present();
  EXPECT_FALSE(platform.MenuTakeChosen(load));
  // The failed choices are not dropped silently. Each leaves a note that names its item.
  ASSERT_EQ(platform.eventNotes().size(), 2u);  // the greyed item and the missing one
  EXPECT_NE(platform.eventNotes()[0].find("ロード"), std::string::npos);
}

TEST(HeadlessWindow, WindowCallsAreRecorded) {
  HeadlessPlatform platform;
  ASSERT_TRUE(platform.Init(GameSetup(320, 240)));
  EXPECT_EQ(platform.window().title, "\x83\x65\x83\x58\x83\x67");
  EXPECT_EQ(platform.renderer().screenWidth(), 320);
  // A resize by the player is what the engine reads back (its sizing rules are tested through
  // the engine in InputTest.WindowSizingRules and GameFolder.WindowFitsALowWorkArea).
  platform.PlayerResize(0.75);
  // The scale the player picked is reported as it was set.
  EXPECT_DOUBLE_EQ(platform.WindowScale(), 0.75);

  platform.SetScreenMode(ScreenMode::Maximised);
  EXPECT_EQ(platform.GetScreenMode(), ScreenMode::Maximised);
  // Maximised mode has no letterbox offset.
  EXPECT_EQ(platform.LetterboxX(), 0);
  platform.SetFullScreenSize(1024, 768);  // not among the display's modes: refused
  platform.SetScreenMode(ScreenMode::FullScreen);
  // The refused full-screen request reports Window mode, not the Maximised mode that was set just
  // before.
  EXPECT_EQ(platform.GetScreenMode(), ScreenMode::Window);
  platform.SetFullScreenSize(800, 600);
  platform.SetScreenMode(ScreenMode::FullScreen);
  EXPECT_EQ(platform.GetScreenMode(), ScreenMode::FullScreen);
  EXPECT_EQ(platform.window().fullScreenWidth, 800);

  EXPECT_EQ(platform.ProcessMessages(), 0);
  platform.RequestClose();
  // ProcessMessages gives 0 while running and -1 once closing has been asked for.
  EXPECT_EQ(platform.ProcessMessages(), -1);
}

TEST(HeadlessWindow, MenuIsChoosableUnlessFullScreen) {
  HeadlessPlatform platform;
  ASSERT_TRUE(platform.Init(GameSetup()));
  platform.MenuAddItem("", "A");
  platform.SetScreenMode(ScreenMode::FullScreen);
  // In full screen no menu item can be chosen.
  EXPECT_FALSE(platform.ChooseMenuItem("A"));
  platform.SetScreenMode(ScreenMode::Maximised);  // the strip shows its way back to the window
  EXPECT_TRUE(platform.ChooseMenuItem("A"));
  EXPECT_TRUE(platform.MenuTakeChosen("A"));
  platform.SetScreenMode(ScreenMode::Window);
  EXPECT_TRUE(platform.ChooseMenuItem("A"));
  EXPECT_TRUE(platform.MenuTakeChosen("A"));
}

// Draws the same few frames and returns the PNG bytes of each.
std::vector<std::vector<uint8_t>> DrawFrames(const std::string& folder) {
  HeadlessPlatform platform;
  EXPECT_TRUE(platform.Init(GameSetup(64, 48)));
  // Asks for frame 2 to be written to a file when it is presented. This is set up before any
  // drawing so that the request is in place in time.
  platform.CaptureFrameTo(2, folder + "/frame2.png");
  std::vector<std::vector<uint8_t>> frames;
  for (int n = 0; n < 3; ++n) {
    Renderer& r = platform.renderer();
    r.SetBlendMode(BlendMode::None, 255);
    r.Clear();
    // The red box moves 3 pixels right each frame, so the three frames differ.
    r.DrawBox(4 + n * 3, 5, 40, 30, Rgb{200, 40, 10}, true);
    // At alpha 128 the blue box is blended with the red box and the black background, so the bytes
    // also depend on how the blending rounds.
    r.SetBlendMode(BlendMode::Alpha, 128);
    r.DrawBox(10, 10 + n, 60, 44, Rgb{10, 90, 250}, true);
    // Encoded before Present, so it is the frame about to be presented, which is what the frame-2
    // file must match.
    auto png = platform.EncodeBackBuffer();
    EXPECT_TRUE(png.has_value());
    // Keeps one entry per frame even when encoding fails, so the size check in the caller stays at
    // 3.
    frames.push_back(png.value_or(std::vector<uint8_t>{}));
    platform.Present();
  }
  EXPECT_TRUE(platform.failedCaptures().empty());
  return frames;
}

TEST(HeadlessCapture, SameDrawsGiveIdenticalPngBytes) {
  test::TempFolder folder;
  auto first = DrawFrames(folder.path());
  auto firstFile = ReadWholeFile(folder.File("frame2.png"));
  // The second run writes frame2.png into the same folder, over the first run's file.
  auto second = DrawFrames(folder.path());
  auto secondFile = ReadWholeFile(folder.File("frame2.png"));
  ASSERT_EQ(first.size(), 3u);
  // Equal bytes across two separate platforms show that the encoding carries no timestamps or
  // other changing data.
  EXPECT_EQ(first, second);
  EXPECT_NE(first[0], first[1]);  // the frames really differ from each other
  ASSERT_TRUE(firstFile.has_value());
  EXPECT_EQ(*firstFile, first[2]);  // the capture is the presented frame
  EXPECT_EQ(firstFile, secondFile);

  test::Picture picture = test::LoadPicture(folder.File("frame2.png"));
  ASSERT_EQ(picture.width, 64);
  // Pixel (0, 0) lies left of the red box, which starts at x 4, and above both boxes, which start
  // at y 5 and y 10.
  const uint8_t* corner = &picture.bgra[0];
  EXPECT_EQ(corner[0], 0);  // cleared to black outside the boxes
}

TEST(HeadlessCapture, ObserverSeesEveryPresentedFrame) {
  HeadlessPlatform platform;
  ASSERT_TRUE(platform.Init(GameSetup(8, 8)));
  std::vector<int> seen;
  // Called on each Present with that frame's number and its BGRA pixels.
  platform.SetFrameObserver([&](int frame, const uint8_t* bgra, int w, int h) {
    EXPECT_NE(bgra, nullptr);
    // An 8 by 8 window gives 64 pixels.
    EXPECT_EQ(w * h, 64);
    seen.push_back(frame);
  });
  for (int i = 0; i < 3; ++i) platform.Present();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  // Three presents numbered 0 to 2 leave the platform on frame 3.
  EXPECT_EQ(platform.frame(), 3);
}

}  // namespace
}  // namespace tova::platform
