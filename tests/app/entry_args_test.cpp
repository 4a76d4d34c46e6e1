/*
 * Drives ParseEntryArgs through a table of command lines, checking the chosen action, the game
 * folder and that an error message is present exactly when the action is Error.
 */
#include "app/entry_args.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

TEST(EntryArgs, FolderOptionsAndMistakes) {
  struct Case {
    std::vector<std::string> args;
    EntryArgs::Action action;
    std::string folder;
  };
  // Help or version wins wherever it stands and leaves the folder empty; after "--" a dash-led
  // word is a folder; an unknown option, two folders or an empty one are errors.
  const Case cases[] = {
      {{}, EntryArgs::Run, ""},
      {{"games/one"}, EntryArgs::Run, "games/one"},
      {{"--help"}, EntryArgs::Help, ""},
      {{"-h", "games/one"}, EntryArgs::Help, ""},
      {{"games/one", "--version"}, EntryArgs::Version, ""},
      {{"-V"}, EntryArgs::Version, ""},
      {{"--", "--help"}, EntryArgs::Run, "--help"},  // a folder with an unlucky name
      {{"-"}, EntryArgs::Run, "-"},
      {{"--windowed"}, EntryArgs::Error, ""},
      {{"one", "two"}, EntryArgs::Error, ""},
      {{""}, EntryArgs::Error, ""},
  };
  for (const Case& c : cases) {
    const EntryArgs parsed = ParseEntryArgs(c.args);
    EXPECT_EQ(parsed.action, c.action) << ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.gameFolder, c.folder) << ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.error.empty(), c.action != EntryArgs::Error);
  }
}

}  // namespace
}  // namespace tova
