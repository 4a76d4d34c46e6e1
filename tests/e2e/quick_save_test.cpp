// Quick saves as a player makes them (the S key) in a copy of the demo with small save pages:
// the rolling page keeps to its own slots, "saved" is shown only when a file was written, and
// what cannot be written or was left by an interrupted save is told in a box.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

constexpr const char* kSavedBoxFailed = "box=セーブできませんでした。";
constexpr const char* kGlobalFailed = "box=設定と既読の記録を保存できませんでした。";

// The demo with save pages of 2 x 2 slots and the quick-save page given (0: none); page 3 holds
// slots 9..12.
class SmallPagesDemo {
 public:
  explicit SmallPagesDemo(int quickSavePage) {
    const std::string config = game_.path() + "/_CONFIG.TVA";
    const std::string text = work_.File("config.txt");
    ok_ = game_.ok() && RunProcess(ToolPath(), {"config", "decode", config, text}).exitCode == 0;
    if (!ok_) return;
    std::string source = ReadAll(text);
    const std::pair<const char*, int> values[] = {
        {"save_screen.columns", 2}, {"save_screen.rows", 2}, {"save_screen.quick_save_page", quickSavePage}};
    for (const auto& [key, value] : values) {
      source = std::regex_replace(source, std::regex(std::string("\n") + key + " = [^\n]*"),
                                  std::string("\n") + key + " = " + std::to_string(value));
    }
    ok_ = WriteText(text, source) && RunProcess(ToolPath(), {"config", "encode", text, config}).exitCode == 0;
  }
  bool ok() const { return ok_; }

  // Plays with the given input; saves go to saveDir.
  ProcessResult Play(const std::string& input, int frames, const std::string& saveDir,
                     std::vector<std::string> extra = {}) const {
    const std::string inputPath = work_.File("input.txt");
    // The demo starts on its title: a dropped TEXT_DEMO starts the story at once.
    EXPECT_TRUE(WriteText(inputPath, "0 drop /anywhere/TEXT_DEMO.S\n" + input));
    std::vector<std::string> args = {"--frames", std::to_string(frames), "--input", inputPath, "--save-dir", saveDir};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunPlay(game_.path(), args);
  }

 private:
  DemoGame game_;
  TempFolder work_;
  bool ok_ = false;
};

// The demo's first page waits for its click from frame 199; S is pressed from frame 200 on, one
// press every 40 frames (the "saved" notice closes itself within 32).
constexpr int kFirstPress = 200;
constexpr int kPressStep = 40;
constexpr const char* kKeyS = "0x1F";

std::string Presses(int count) {
  std::string input = "0 move 10 10\n";
  for (int i = 0; i < count; ++i) input += std::to_string(kFirstPress + i * kPressStep) + " key " + kKeyS + "\n";
  return input;
}

// "saveNN.sav" in the folder.
std::string Slot(const std::string& folder, int slot) {
  return folder + (slot < 10 ? "/save0" : "/save") + std::to_string(slot) + ".sav";
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Eleven quick saves on a page of four slots: the page holds the four newest, and the manual saves
// on the following pages are untouched.
TEST(QuickSave, RollingPageOfFewerThanTenSlotsKeepsToItsOwnSlots) {
  SmallPagesDemo demo(3);
  ASSERT_TRUE(demo.ok());
  TempFolder out;
  const std::string saves = out.File("save");
  ASSERT_TRUE(platform::MakeDirectory(saves));
  const std::vector<uint8_t> manual13 = {'m', 'a', 'n', 'u', 'a', 'l', '1', '3'};
  const std::vector<uint8_t> manual17 = {'m', 'a', 'n', 'u', 'a', 'l', '1', '7'};
  ASSERT_TRUE(WriteBytes(saves + "/save13.sav", manual13));
  ASSERT_TRUE(WriteBytes(saves + "/save17.sav", manual17));

  constexpr int kPresses = 11;
  ProcessResult run = demo.Play(Presses(kPresses), kFirstPress + kPresses * kPressStep, saves);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.find("box="), std::string::npos) << run.out;
  for (int slot = 9; slot <= 12; ++slot) {
    EXPECT_TRUE(platform::FileExists(Slot(saves, slot))) << slot;
  }
  EXPECT_EQ(platform::ReadWholeFile(saves + "/save13.sav"), manual13);
  EXPECT_EQ(platform::ReadWholeFile(saves + "/save17.sav"), manual17);
  for (int slot : {14, 15, 16, 18}) {
    EXPECT_FALSE(platform::FileExists(Slot(saves, slot))) << slot;
  }
}

// "Saved" appears only when a quick save was written. The notice shows at 12 frames after the
// press and is gone 48 frames later, when the click-wait icon (8 steps of 6 frames) is back at
// the same step: the two frames differ exactly when the notice showed.
TEST(QuickSave, SavedNoticeOnlyWhenAFileWasWritten) {
  struct Case {
    const char* name;
    int quickSavePage;
    bool folderIsAFile;  // the save folder cannot be made or written
    bool notice;
    bool saveFailedBox;
  };
  const Case cases[] = {
      {"written", 3, false, true, false},
      {"unwritable-folder", 3, true, false, true},
      {"no-quick-save-page", 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallPagesDemo demo(c.quickSavePage);
    ASSERT_TRUE(demo.ok());
    TempFolder out;
    const std::string saves = out.File("save");
    if (c.folderIsAFile) {
      ASSERT_TRUE(WriteText(saves, "not a folder"));
    } else {
      ASSERT_TRUE(platform::MakeDirectory(saves));
    }
    const int during = kFirstPress + 12;
    const int after = during + 48;
    ProcessResult run = demo.Play(Presses(1), after + 1, saves,
                                  {"--shot", std::to_string(during) + ":" + out.File("during.png"), "--shot",
                                   std::to_string(after) + ":" + out.File("after.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture duringShot = LoadPicture(out.File("during.png"));
    const Picture afterShot = LoadPicture(out.File("after.png"));
    ASSERT_GT(duringShot.width, 0);
    EXPECT_EQ(duringShot.bgra != afterShot.bgra, c.notice);
    EXPECT_EQ(run.out.find(kSavedBoxFailed) != std::string::npos, c.saveFailedBox) << run.out;
    EXPECT_EQ(!c.folderIsAFile && platform::FileExists(saves + "/save09.sav"), c.notice);
    if (c.folderIsAFile) {
      // The global file cannot be written at shutdown either (as on a full disk): told once.
      EXPECT_EQ(Count(run.out, kGlobalFailed), 1u) << run.out;
    } else {
      EXPECT_EQ(run.out.find("box="), std::string::npos) << run.out;
    }
  }
}

// A quick save cut short by a crash left its new file aside while its slot was taken again: the
// next start keeps it in a free slot and says so.
TEST(QuickSave, InterruptedSaveFoundAtStartIsTold) {
  SmallPagesDemo demo(3);
  ASSERT_TRUE(demo.ok());
  TempFolder out;
  const std::string saves = out.File("save");
  ASSERT_TRUE(platform::MakeDirectory(saves));
  ASSERT_TRUE(WriteText(saves + "/save09.sav", "newer"));
  ASSERT_TRUE(WriteText(saves + "/saveroll_09.tmp", "interrupted"));
  ProcessResult run = demo.Play("", 20, saves);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Count(run.out, "box=前回中断されたセーブを整理しました。"), 1u) << run.out;
  EXPECT_NE(run.out.find("saveroll_09.tmp: an interrupted quick or automatic save was kept in a free slot"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(ReadAll(saves + "/save01.sav"), "interrupted");
}

}  // namespace
}  // namespace tova::test
