/*
 * Runs the built tova-tool as a child process and checks its captures against reference pictures.
 * RunProcess spawns a program without a shell, sends its standard output and error into files of a
 * temporary folder, waits for it and reads both files back. RunPlay, PlayerFolderArgs and
 * AddShotArgs build play command lines on top of it. MatchesReference compares a capture with a
 * stored PNG in the source tree and, when asked through the environment, rewrites that PNG while
 * still failing.
 */
#include "support/play_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "support/frame_check.h"

// environ is this process's environment, handed unchanged to each spawned child.
extern char** environ;

namespace tova::test {

namespace {

// An environment variable overrides the compiled-in folder, as in SourceDir below.
std::string BinaryDir() {
  const char* dir = std::getenv("TOVA_BINARY_DIR");
  return dir ? dir : TOVA_BINARY_DIR;
}

std::string SourceDir() {
  const char* dir = std::getenv("TOVA_SOURCE_DIR");
  return dir ? dir : TOVA_SOURCE_DIR;
}

}  // namespace

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string DemoGameFolder() { return BinaryDir() + "/demo-game"; }
std::string ToolPath() { return BinaryDir() + "/tools/tova-tool"; }

// posix_spawn file actions open the child's descriptors 1 and 2 on files in folder. Both files are
// read before folder is destroyed and removed on return. If spawning fails, exitCode stays -1 and
// both outputs come back empty, because the files were never created.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args) {
  ProcessResult result;
  TempFolder folder;
  std::string outPath = folder.File("out"), errPath = folder.File("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal reports 128 plus the signal number, the way shells do; SIGKILL (9)
    // gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadAll(outPath);
  result.err = ReadAll(errPath);
  return result;
}

ProcessResult RunPlay(const std::string& gameDir, const std::vector<std::string>& args) {
  // The caller's arguments follow "play GAMEDIR".
  std::vector<std::string> all{"play", gameDir};
  all.insert(all.end(), args.begin(), args.end());
  return RunProcess(ToolPath(), all);
}

std::vector<std::string> PlayerFolderArgs(const std::string& folder) {
  const std::string saves = folder + "/save", settings = folder + "/settings";
  // When either folder cannot be made, the result is empty, so callers can test for that before
  // adding the arguments.
  if (!platform::MakeDirectory(saves) || !platform::MakeDirectory(settings)) return {};
  return {"--save-dir", saves, "--settings", settings};
}

// Scans out line by line for a line that begins with "ID=". For id 7, the line "7=42" returns 42,
// but "17=3" does not match because the key must start the line. The first match wins, and the
// last line may lack a newline.
std::optional<int> PrintedVariable(const std::string& out, int id) {
  const std::string key = std::to_string(id) + "=";
  for (size_t start = 0; start < out.size();) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    if (out.compare(start, key.size(), key) == 0) return std::stoi(out.substr(start + key.size(), end - start - key.size()));
    start = end + 1;
  }
  return std::nullopt;
}

void AddShotArgs(std::span<const Shot> shots, const std::string& folder, std::vector<std::string>& args) {
  for (const Shot& shot : shots) {
    args.push_back("--shot");
    // For frame 120, name "title" and folder "/tmp/x", this adds "--shot" and
    // "120:/tmp/x/title.png".
    args.push_back(std::to_string(shot.frame) + ":" + folder + "/" + shot.name + ".png");
  }
}

void ExpectShotsMatch(const std::string& group, std::span<const Shot> shots, const std::string& folder) {
  for (const Shot& shot : shots) {
    // Reference names are "group/name", so each group has its own folder of references.
    EXPECT_TRUE(MatchesReference(group + "/" + shot.name, folder + "/" + shot.name + ".png")) << "frame " << shot.frame;
  }
}

::testing::AssertionResult MatchesReference(const std::string& name, const std::string& capturePath) {
  // The reference lives in the source tree, so a rewrite changes a file under version control.
  std::string reference = SourceDir() + "/tests/data/reference/" + name + ".png";
  Picture expected = LoadPicture(reference);
  Picture actual = LoadPicture(capturePath);
  std::string flat = name;
  // Slashes become dashes so FramesEqual's images lie flat in one folder; "menu/open" writes
  // menu-open-actual.png and the others.
  for (char& c : flat) c = c == '/' ? '-' : c;
  ::testing::AssertionResult same = expected.width == 0
                                        ? ::testing::AssertionFailure() << "no reference picture " << reference
                                        : FramesEqual(flat, actual, expected);
  const char* update = std::getenv("TOVA_UPDATE_REFERENCES");
  // A rewrite happens only after a failed comparison and only when the variable is exactly "1". A
  // missing reference is a failure too, so updating creates it.
  if (same || update == nullptr || std::string(update) != "1") {
    if (!same) same << " (make update-references rewrites it; review the change before committing)";
    return same;
  }
  // Updating still fails the run, naming each rewritten picture, so the change is looked at.
  std::error_code error;
  // A new group needs its folder before the copy can succeed.
  std::filesystem::create_directories(std::filesystem::path(reference).parent_path(), error);
  if (!std::filesystem::copy_file(capturePath, reference, std::filesystem::copy_options::overwrite_existing, error)) {
    return ::testing::AssertionFailure() << "could not rewrite " << reference << ": " << error.message();
  }
  // The old failure message is kept, so the log shows what the rewritten picture replaced.
  return ::testing::AssertionFailure() << "REWROTE reference " << reference << " from " << capturePath
                                       << "; was: " << same.message();
}

}  // namespace tova::test
