// The save folder's changes under failures: a write that stops half-way, a rename refused, and
// the process killed between the steps of a rename sequence.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/files.h"
#include "platform/temp_folder.h"
#include "screens/save_files.h"

namespace tova {
namespace {

SaveBytes Content(const std::string& text) { return SaveBytes(text.begin(), text.end()); }

struct SaveFolder : ::testing::Test {
  std::unique_ptr<platform::PrivateTempFolder> temp = platform::PrivateTempFolder::Create();
  std::string folder;

  void SetUp() override {
    ASSERT_TRUE(temp);
    folder = temp->path();
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
  }
  void TearDown() override { platform::SetFileStepHook(nullptr, nullptr); }

  void Put(int slot, const std::string& text) { ASSERT_TRUE(WriteSlotFile(folder, slot, Content(text))); }
  std::string At(int slot) {
    std::optional<SaveBytes> bytes = ReadSlotFile(folder, slot);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
  }
  // Every file of the folder with its content.
  std::map<std::string, std::string> Listing() {
    std::map<std::string, std::string> files;
    for (const std::string& name : platform::ListDirectory(folder)) {
      std::optional<SaveBytes> bytes = platform::ReadWholeFile(folder + "/" + name);
      files[name] = bytes ? std::string(bytes->begin(), bytes->end()) : "?";
    }
    return files;
  }
  // The contents of all slot files, sorted.
  std::vector<std::string> SlotContents() {
    std::vector<std::string> contents;
    for (int slot = 1; slot <= kMaxSlot; ++slot) {
      if (SlotExists(folder, slot)) contents.push_back(At(slot));
    }
    std::sort(contents.begin(), contents.end());
    return contents;
  }
};

// Fails the n-th step of a kind (counting from 0), or every one when n is -1.
struct FailPlan {
  platform::FileStep step;
  int n;
  int seen = 0;
};
bool FailStep(platform::FileStep step, const std::string&, void* context) {
  FailPlan& plan = *static_cast<FailPlan*>(context);
  if (step != plan.step) return true;
  return plan.n >= 0 && plan.seen++ != plan.n;
}

// Ends the process at the n-th step of any kind: a crash between two steps.
int killAt = 0;
bool KillAtStep(platform::FileStep, const std::string&, void*) {
  if (killAt-- == 0) ::_exit(0);
  return true;
}

// Runs an operation in a child process that is killed at step n; true when it was killed
// before finishing (false: the operation has fewer steps).
template <typename Operation>
bool RunKilledAt(int n, Operation operation) {
  const pid_t child = ::fork();
  if (child == 0) {
    killAt = n;
    platform::SetFileStepHook(KillAtStep, nullptr);
    operation();
    ::_exit(3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SaveFolder, FailedWritesLeaveTheOldFileAndNothingElse) {
  Put(3, "old");
  for (platform::FileStep step : {platform::FileStep::kWrite, platform::FileStep::kSync, platform::FileStep::kRename}) {
    FailPlan plan{step, -1};
    platform::SetFileStepHook(FailStep, &plan);
    EXPECT_FALSE(WriteSlotFile(folder, 3, Content("new and longer")));
    EXPECT_FALSE(WriteSlotFile(folder, 4, Content("new")));
    platform::SetFileStepHook(nullptr, nullptr);
    EXPECT_EQ(Listing(), (std::map<std::string, std::string>{{"save03.sav", "old"}}));
  }
}

TEST_F(SaveFolder, RollingSavesKeepTheTenNewest) {
  for (int i = 1; i <= 11; ++i) ASSERT_TRUE(RollAndWrite(folder, 21, kRollingSlots, Content("q" + std::to_string(i))));
  EXPECT_EQ(At(21), "q11");
  EXPECT_EQ(At(22), "q10");
  EXPECT_EQ(At(30), "q2");
  EXPECT_FALSE(SlotExists(folder, 31));
  EXPECT_EQ(Listing().size(), 10u);
}

TEST_F(SaveFolder, RollingSaveThatFailsKeepsEveryOldSave) {
  for (int i = 1; i <= 10; ++i) ASSERT_TRUE(RollAndWrite(folder, 1, kRollingSlots, Content("q" + std::to_string(i))));
  const auto before = SlotContents();
  // The one write, or any of the renames: aside, nine moves up, the new file in.
  const std::pair<platform::FileStep, int> failures[] = {
      {platform::FileStep::kWrite, 0}, {platform::FileStep::kSync, 0}, {platform::FileStep::kRename, 0},
      {platform::FileStep::kRename, 1}, {platform::FileStep::kRename, 2}, {platform::FileStep::kRename, 5},
      {platform::FileStep::kRename, 10}, {platform::FileStep::kRename, 11}};
  for (const auto& [step, n] : failures) {
    {
      FailPlan plan{step, n};
      platform::SetFileStepHook(FailStep, &plan);
      EXPECT_FALSE(RollAndWrite(folder, 1, kRollingSlots, Content("new")));
      platform::SetFileStepHook(nullptr, nullptr);
      EXPECT_EQ(SlotContents(), before) << "step " << static_cast<int>(step) << " n " << n;
      for (const auto& [name, content] : Listing()) EXPECT_EQ(name.rfind("save", 0), 0u) << name;
      EXPECT_EQ(Listing().size(), 10u);
    }
  }
}

TEST_F(SaveFolder, MoveCopyAndDelete) {
  Put(1, "a");
  Put(2, "b");
  EXPECT_TRUE(MoveSlot(folder, 1, 2));  // onto an occupied slot: the two swap
  EXPECT_EQ(At(1), "b");
  EXPECT_EQ(At(2), "a");
  EXPECT_TRUE(MoveSlot(folder, 2, 5));  // onto an empty slot: a rename
  EXPECT_FALSE(SlotExists(folder, 2));
  EXPECT_EQ(At(5), "a");
  EXPECT_TRUE(CopySlot(folder, 5, 5));  // onto itself: unchanged
  EXPECT_EQ(At(5), "a");
  EXPECT_TRUE(CopySlot(folder, 5, 1));
  EXPECT_EQ(At(1), "a");
  EXPECT_EQ(At(5), "a");
  EXPECT_TRUE(DeleteSlot(folder, 5));
  EXPECT_EQ(Listing(), (std::map<std::string, std::string>{{"save01.sav", "a"}}));
}

TEST_F(SaveFolder, SwapKilledAtAnyStepLeavesBothSavesAfterRecovery) {
  for (int n = 0;; ++n) {
    Put(1, "first");
    Put(2, "second");
    const bool killed = RunKilledAt(n, [&] { MoveSlot(folder, 1, 2); });
    EXPECT_TRUE(RecoverSaveFolder(folder, kRollingSlots).empty());
    EXPECT_EQ(SlotContents(), (std::vector<std::string>{"first", "second"})) << "killed at step " << n;
    EXPECT_EQ(Listing().size(), 2u) << "killed at step " << n;
    if (!killed) break;
    ASSERT_LT(n, 20);
  }
  EXPECT_EQ(At(1), "second");  // the finished swap
}

TEST_F(SaveFolder, RollingSaveKilledAtAnyStepLosesNoOlderSave) {
  for (int n = 0;; ++n) {
    for (int slot = 1; slot <= 10; ++slot) DeleteSlot(folder, slot);
    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(RollAndWrite(folder, 1, kRollingSlots, Content("q" + std::to_string(i))));
    const bool killed = RunKilledAt(n, [&] { RollAndWrite(folder, 1, kRollingSlots, Content("q5")); });
    RecoverSaveFolder(folder, kRollingSlots);
    std::vector<std::string> contents = SlotContents();
    for (const char* kept : {"q1", "q2", "q3", "q4"}) {
      EXPECT_NE(std::find(contents.begin(), contents.end(), kept), contents.end()) << kept << ", killed at " << n;
    }
    for (const auto& [name, content] : Listing()) EXPECT_EQ(name.substr(0, 4) + name.substr(6), "save.sav") << name;
    if (!killed) break;
    ASSERT_LT(n, 30);
  }
  EXPECT_EQ(At(1), "q5");
}

TEST_F(SaveFolder, SwapLeftOverWithBothSlotsTakenGoesToAFreeSlot) {
  Put(1, "one");
  Put(2, "two");
  ASSERT_TRUE(platform::WritePrivateFileAtomic(folder + "/saveswap_01_02.tmp", Content("orphan")));
  const std::vector<std::string> report = RecoverSaveFolder(folder, kRollingSlots);
  EXPECT_EQ(report.size(), 1u);
  EXPECT_EQ(At(3), "orphan");
}

}  // namespace
}  // namespace tova
