#include "support/demo_game.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "text/font_set.h"

namespace tova::test {

namespace fs = std::filesystem;

namespace {

fs::path SharedGlyphTable() { return fs::path(DemoGameFolder()).parent_path() / "e2e-glyphs" / kFontSetFileName; }

}  // namespace

DemoGame::DemoGame() : path_(folder_.File("game")) {
  std::error_code error;
  const fs::path demo = DemoGameFolder();
  if (folder_.path().empty() || !fs::is_directory(demo, error) || !fs::create_directory(path_, error)) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(demo, error)) {
    if (!entry.is_regular_file() || entry.path().filename() == kFontSetFileName) continue;
    if (!fs::copy_file(entry.path(), fs::path(path_) / entry.path().filename(), error)) return;
  }
  if (error) return;
  // The engine only reads a table that fits its font; one that does not is rebuilt and written
  // over the link, never into the shared file.
  if (fs::is_regular_file(SharedGlyphTable(), error)) {
    fs::create_symlink(SharedGlyphTable(), fs::path(path_) / kFontSetFileName, error);
  }
  ok_ = true;
}

DemoGame::~DemoGame() {
  const fs::path built = fs::path(path_) / kFontSetFileName;
  std::error_code error;
  if (!ok_ || fs::is_symlink(built, error) || !fs::is_regular_file(built, error)) return;
  if (fs::exists(SharedGlyphTable(), error)) return;
  // Copied under a name of its own and renamed into place, so that a run reading the shared
  // table never sees half of one.
  fs::create_directories(SharedGlyphTable().parent_path(), error);
  fs::path partial = SharedGlyphTable();
  partial += "." + std::to_string(getpid());
  if (fs::copy_file(built, partial, fs::copy_options::overwrite_existing, error)) {
    fs::rename(partial, SharedGlyphTable(), error);
  }
  fs::remove(partial, error);
}

ProcessResult PlayDemo(const TempFolder& out, const std::string& input, int frames,
                       const std::vector<std::string>& extra) {
  DemoGame game;
  EXPECT_TRUE(game.ok()) << "the demo game is not built: " << DemoGameFolder();
  if (!game.ok()) return {};
  const std::string inputPath = out.File("input.txt");
  EXPECT_TRUE(WriteText(inputPath, input));
  std::vector<std::string> args = {"--frames", std::to_string(frames), "--input", inputPath};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunPlay(game.path(), args);
}

}  // namespace tova::test
