// End-to-end helpers: run "tova-tool play" on a game folder as a separate process, and compare
// its captures with reviewed reference pictures.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tova::test {

// The demo game folder the build makes (build/demo-game).
// The whole content of a file; empty when it cannot be read.
std::string ReadAll(const std::string& path);

std::string DemoGameFolder();
// The built tova-tool program.
std::string ToolPath();

struct ProcessResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs a program with arguments (no shell) and collects its output.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args);

// Runs "tova-tool play GAME_DIR args...".
ProcessResult RunPlay(const std::string& gameDir, const std::vector<std::string>& args);

// The player's own folders for runs of "tova-tool play" under folder: FOLDER/save and
// FOLDER/settings, made here, as {"--save-dir", ..., "--settings", ...}. Runs given the same
// folders share their saves and settings, as two starts of the game do. Empty when a folder
// cannot be made.
std::vector<std::string> PlayerFolderArgs(const std::string& folder);

// The value "tova-tool play --var ID" printed for a variable, or nullopt when it printed none.
std::optional<int> PrintedVariable(const std::string& out, int id);

// A frame capture of an end-to-end run: the frame number and the reference picture's name.
struct Shot {
  int frame;
  const char* name;
};

// Adds "--shot FRAME:FOLDER/NAME.png" to a play command for each shot.
void AddShotArgs(std::span<const Shot> shots, const std::string& folder, std::vector<std::string>& args);

// Expects each shot's capture in folder to match tests/data/reference/<group>/<name>.png.
void ExpectShotsMatch(const std::string& group, std::span<const Shot> shots, const std::string& folder);

// Compares a capture with tests/data/reference/<name>.png. With TOVA_UPDATE_REFERENCES=1 in the
// environment (make update-references) a capture that differs becomes the new reference, and the
// comparison still fails, naming the rewritten picture, so that every change gets looked at.
::testing::AssertionResult MatchesReference(const std::string& name, const std::string& capturePath);

}  // namespace tova::test
