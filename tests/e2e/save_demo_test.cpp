// Saves made by the demo played headless: a save from the save screen loaded again from the load
// screen by the next run, the automatic save when the choice opens, the global file written by
// the normal shutdown, the chapter title set by TITLE, and the author's view of the files with
// "tova-tool save show".
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

// The demo's automatic-save page is page 10 of ten slots: slots 91..100, the newest first.
constexpr const char* kNewestAutoSave = "save91.sav";

ProcessResult PlayChoiceDemo(const TempFolder& folder, int frames, const std::vector<std::string>& extra) {
  const std::string inputPath = folder.File("input.txt");
  EXPECT_TRUE(WriteText(inputPath, "0 drop /anywhere/CHOICE_DEMO.S\n0 move 10 10\n"));
  std::vector<std::string> args = {"--frames", std::to_string(frames), "--input", inputPath,
                                   "--save-dir", folder.File("save")};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunPlay(DemoGameFolder(), args);
}

// The quick buttons of the save and load screens (64 x 24 at the window's foot), a slot of the
// first page, the panel's YES (its 520 x 200 panel centred, the button 112 x 40) and the screen's
// back button, as demo/config.txt and the demo's pictures place them.
constexpr const char* kSaveButton = "1012 702";
constexpr const char* kLoadButton = "1082 702";
constexpr const char* kFirstSlot = "340 160";
constexpr const char* kPanelYes = "510 404";
constexpr const char* kBackButton = "1170 675";

// Whether two captures hold the same pixels.
bool SamePixels(const Picture& a, const Picture& b) {
  return a.width > 0 && a.width == b.width && a.height == b.height && a.bgra == b.bgra;
}

// A player saves on the first page of the demo from the save screen and quits; the next start
// goes on two pages, loads that save from the load screen and sees the game as it was saved.
TEST(SaveDemo, SaveFromTheScreenQuitAndLoadInTheNextRunShowsTheSavedFrame) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  TempFolder out;
  const std::vector<std::string> folders = PlayerFolderArgs(out.path());
  ASSERT_FALSE(folders.empty());

  // Run 1: the first page waits for its click at frame 199 (the pointer out of the way); the
  // save button opens the screen, the empty first slot is saved at once, BACK closes it.
  const Shot saveScreen[] = {{262, "save_screen"}};
  std::vector<std::string> args = folders;
  args.insert(args.end(), {"--shot", "199:" + out.File("at_save.png"), "--var", "10"});
  AddShotArgs(saveScreen, out.path(), args);
  // The demo starts on its title: a dropped TEXT_DEMO starts the story at once in both runs.
  ProcessResult first = PlayDemo(out,
                                 "0 drop /anywhere/TEXT_DEMO.S\n"
                                 "0 move 10 10\n"
                                 "200 click " + std::string(kSaveButton) + "\n"
                                 "240 click " + kFirstSlot + "\n"
                                 "270 click " + kBackButton + "\n",
                                 280, args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_TRUE(platform::FileExists(out.File("save/save01.sav")));
  const std::optional<int> savedPage = PrintedVariable(first.out, 10);
  ASSERT_TRUE(savedPage.has_value()) << first.out;
  ExpectShotsMatch("save", saveScreen, out.path());

  // Run 2: two clicks go on to another page, the load button opens the screen, the saved slot
  // is clicked and the question answered YES at frame 470.
  const Shot loadScreen[] = {{435, "load_screen"}};
  args = folders;
  args.insert(args.end(), {"--shot", "395:" + out.File("before_load.png"), "--var", "10"});
  AddShotArgs(loadScreen, out.path(), args);
  // The click-wait icon's animation step is not part of a save: it goes on from wherever the
  // run has it. The demo's icon has 8 steps of 6 frames, so one capture every 6 frames over a
  // whole cycle after the load meets every step once.
  constexpr int kSteps = 8;
  constexpr int kTicks = 6;
  constexpr int kAfterLoad = 500;
  auto afterLoad = [&](int step) { return out.File("after_" + std::to_string(step) + ".png"); };
  for (int step = 0; step < kSteps; ++step) {
    args.insert(args.end(), {"--shot", std::to_string(kAfterLoad + step * kTicks) + ":" + afterLoad(step)});
  }
  ProcessResult second = PlayDemo(out,
                                  "0 drop /anywhere/TEXT_DEMO.S\n"
                                  "0 move 10 10\n"
                                  "200 click 640 300\n"
                                  "300 click 640 300\n"
                                  "330 move 10 10\n"
                                  "400 click " + std::string(kLoadButton) + "\n"
                                  "430 move " + kFirstSlot + "\n"
                                  "440 click " + kFirstSlot + "\n"
                                  "470 click " + kPanelYes + "\n"
                                  "480 move 10 10\n",
                                  kAfterLoad + kSteps * kTicks, args);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(PrintedVariable(second.out, 10), savedPage) << second.out;
  ExpectShotsMatch("save", loadScreen, out.path());

  const Picture atSave = LoadPicture(out.File("at_save.png"));
  ASSERT_GT(atSave.width, 0);
  EXPECT_FALSE(SamePixels(LoadPicture(out.File("before_load.png")), atSave)) << "run 2 did not move on before loading";
  bool found = false;
  for (int step = 0; step < kSteps && !found; ++step) found = SamePixels(LoadPicture(afterLoad(step)), atSave);
  // On a failure, where the first capture after the load differs from the frame at save time.
  EXPECT_TRUE(found) << "no frame after the load equals the frame at save time; the first: "
                     << FramesEqual("save-round-trip", LoadPicture(afterLoad(0)), atSave).message();
}

TEST(SaveDemo, ChoiceTakesAnAutomaticSaveAndShutdownWritesTheGlobalFile) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  TempFolder folder;
  ASSERT_TRUE(platform::MakeDirectory(folder.File("save")));
  ProcessResult run = PlayChoiceDemo(folder, 60, {"--var", "$9", "--var", "53001"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("$9=第二章\\N川辺の分かれ道\n"), std::string::npos) << run.out;

  const std::string slot = folder.File("save/") + kNewestAutoSave;
  const std::string global = folder.File("save/save00.sav");
  ASSERT_TRUE(platform::FileExists(slot));
  ASSERT_TRUE(platform::FileExists(global));
  EXPECT_FALSE(platform::FileExists(folder.File("save/save92.sav")));  // one choice, one save
  // 128 x 72 thumbnails in the demo's configuration.
  EXPECT_EQ(platform::ReadWholeFile(slot)->size(), 100018u + 128u * 72u * 4u);
  EXPECT_EQ(platform::ReadWholeFile(global)->size(), 78629u);

  ProcessResult shown = RunProcess(ToolPath(), {"save", "show", slot, "--config", DemoGameFolder() + "/_CONFIG.TVA"});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_NE(shown.out.find("kind=slot\nthumbnail_pixels=9216\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("\\n第二章\\N川辺の分かれ道\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("script=CHOICE_DEMO\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("background=BG_MEADOW\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("S1=1\n"), std::string::npos) << shown.out;

  ProcessResult globalShown = RunProcess(ToolPath(), {"save", "show", global});
  ASSERT_EQ(globalShown.exitCode, 0) << globalShown.err;
  EXPECT_NE(globalShown.out.find("kind=global\n"), std::string::npos) << globalShown.out;
  EXPECT_EQ(globalShown.out.find("read_marks=0\n"), std::string::npos) << "the lines shown are marked read";
}

TEST(SaveDemo, SaveShowRefusesDamagedFiles) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  TempFolder folder;
  ASSERT_TRUE(platform::MakeDirectory(folder.File("save")));
  ASSERT_EQ(PlayChoiceDemo(folder, 60, {}).exitCode, 0);
  struct Case {
    const char* file;
    size_t offset;  // the byte flipped; SIZE_MAX drops the last byte instead
    const char* message;
  };
  const Case cases[] = {
      {"save00.sav", 100, "checksum"},
      {kNewestAutoSave, SIZE_MAX, "wrong size"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = *platform::ReadWholeFile(folder.File("save/") + c.file);
    if (c.offset == SIZE_MAX) {
      bytes.pop_back();
    } else {
      bytes[c.offset] ^= 0x55;
    }
    const std::string damaged = folder.File(std::string("damaged_") + c.file);
    ASSERT_TRUE(platform::WriteFileAtomic(damaged, bytes));
    ProcessResult shown = RunProcess(ToolPath(), {"save", "show", damaged});
    EXPECT_EQ(shown.exitCode, 1) << c.file;
    EXPECT_NE(shown.err.find(c.message), std::string::npos) << shown.err;
    EXPECT_TRUE(shown.out.empty()) << shown.out;
  }
}

}  // namespace
}  // namespace tova::test
