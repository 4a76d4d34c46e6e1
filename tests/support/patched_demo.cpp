/*
 * Builds a private patched copy of the demo game from a test's own script sources. Each UTF-8
 * source is converted to Shift JIS and written next to the demo's _DEF.S. The sources are compiled
 * with the tool and packed into the copy's tv_apnd1.tva. Play then runs the tool's play command on
 * that copy, with the given input written to a file.
 */
#include "support/patched_demo.h"

#include <filesystem>
#include <system_error>

#include "platform/sjis.h"

namespace tova::test {

namespace {

// Runs the built tool and turns a nonzero exit code into a test failure that shows the subcommand
// and both output streams.
bool Tool(const std::vector<std::string>& args) {
  ProcessResult result = RunProcess(ToolPath(), args);
  EXPECT_EQ(result.exitCode, 0) << args[0] << ": " << result.out << result.err;
  return result.exitCode == 0;
}

}  // namespace

PatchedDemo::PatchedDemo(const std::vector<DemoScript>& scripts) {
  namespace fs = std::filesystem;
  EXPECT_TRUE(game_.ok()) << "the demo game is not built: " << DemoGameFolder();
  if (!game_.ok()) return;
  // The filesystem steps report through error instead of throwing; it is checked only at the end,
  // before the tools run.
  std::error_code error;
  fs::create_directory(work_.File("src"), error);
  fs::copy_file(std::string(TOVA_SOURCE_DIR) + "/demo/scripts/_DEF.S", work_.File("src/_DEF.S"), error);
  std::vector<std::string> compile = {"compile", "--config", path() + "/_CONFIG.TVA", work_.File("src"),
                                      work_.File("cmp")};
  // A script that replaces one of the demo's keeps its read-mark numbers; a new one has none.
  std::vector<std::string> pack = {"pack", "patch", path() + "/tv_apnd1.tva", "--bases-from", path() + "/tv_scr.tva"};
  // Each script adds its name to the compile command and its .CMP output to the pack command, so
  // one run of each covers every script. A script that cannot be converted or written returns
  // early and leaves ok_ false.
  for (const auto& [name, utf8] : scripts) {
    std::optional<std::string> sjis = platform::Utf8ToSjis(utf8);
    EXPECT_TRUE(sjis.has_value()) << name;
    if (!sjis || !WriteText(work_.File("src/" + name + ".S"), *sjis)) return;
    compile.push_back(name);
    pack.push_back(work_.File("cmp/" + name + ".CMP"));
  }
  // Because of short-circuit evaluation, pack runs only after compile succeeded.
  ok_ = !error && Tool(compile) && Tool(pack);
}

// Each call overwrites the same input.txt in the work folder.
ProcessResult PatchedDemo::Play(const std::string& input, int frames, const std::vector<std::string>& extra) const {
  const std::string inputPath = work_.File("input.txt");
  EXPECT_TRUE(WriteText(inputPath, input));
  std::vector<std::string> args = {"--frames", std::to_string(frames), "--input", inputPath};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunPlay(path(), args);
}

}  // namespace tova::test
