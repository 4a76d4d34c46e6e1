// Saves made by the demo played headless: the automatic save when the choice opens, the global
// file written by the normal shutdown, the chapter title set by TITLE, and the author's view of
// the files with "tova-tool save show".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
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
