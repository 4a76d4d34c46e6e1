// A game folder ready to give a player: "tova-tool dist" makes it clean (archives and
// configuration readable by all, a start script and a desktop entry, no saves, no glyph table
// unless asked for) and will not write over a folder that holds something; the folder made
// read-only starts with its start script through the real SDL backend, plays, and nothing is
// written into it. "tova-tool build" leaves no archive of an earlier build behind, and
// "tova-tool play" keeps its glyph tables out of the game folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "support/process_run.h"
#include "tool_game.h"

namespace tova::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A game that reaches GAMECLR without a click (which writes the global save file) and then waits.
constexpr const char* kPlaysAlone = "!S1=1\n@BG BG_ROOM,0\n@GAMECLR\n@SLEEP 30000\n";

unsigned Mode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// Every file and folder under dir with its size and modification time.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    struct stat st {};
    lstat(entry.path().c_str(), &st);
    files[entry.path().string()] = std::to_string(st.st_size) + "@" + std::to_string(st.st_mtim.tv_sec) + "." +
                                   std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_mode);
  }
  return files;
}

// The first file called name anywhere under dir, or "".
std::string FindFile(const std::string& dir, const std::string& name) {
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(dir, ignored); it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    if (name.empty() ? it->is_regular_file() && it->path().parent_path().filename() == "save" : it->path().filename() == name) {
      return it->path().string();
    }
  }
  return "";
}

std::string DesktopEntryIn(const std::string& dir) {
  for (const std::string& name : Names(dir)) {
    if (name.ends_with(".desktop")) return name;
  }
  return "";
}

TEST(Dist, MakesACleanFolderAndKeepsWhatItWasNotAskedFor) {
  ToolGame game;
  MakeToolGame(game);
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;
  // What a tested game folder holds besides the game: saves and a glyph table.
  fs::create_directory(game.game + "/save");
  ASSERT_TRUE(WriteText(game.game + "/save/SAVE001.DAT", "a save"));
  ASSERT_TRUE(WriteText(game.game + "/_FONTSET.TVA", "glyphs"));

  const std::string out = game.folder.File("ship");
  ProcessResult made = RunTool({"dist", game.game, out});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string entry = DesktopEntryIn(out);
  ASSERT_FALSE(entry.empty());
  EXPECT_EQ(Names(out), (std::set<std::string>{"_CONFIG.TVA", "start.sh", "tv_cv.tva", "tv_gra.tva", "tv_ogm.tva",
                                                "tv_scr.tva", "tv_se.tva", entry}));
  for (const char* file : {"_CONFIG.TVA", "tv_cv.tva", "tv_gra.tva", "tv_ogm.tva", "tv_scr.tva", "tv_se.tva"}) {
    EXPECT_EQ(Mode(out + "/" + file), 0644u) << file;
  }
  EXPECT_EQ(Mode(out + "/start.sh"), 0755u);
  EXPECT_THAT(ReadAll(out + "/" + entry), HasSubstr("Exec=sh -c 'exec \"$(dirname \"$1\")/start.sh\"' sh %k"));

  // A folder that holds something is not written over unless told; told, the game's files are
  // replaced and the rest is left.
  ASSERT_TRUE(WriteText(out + "/notes.txt", "mine"));
  ProcessResult again = RunTool({"dist", game.game, out});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_THAT(again.err, HasSubstr(out + ": is not empty; give --force to write over it"));
  ProcessResult forced = RunTool({"dist", game.game, out, "--force", "--glyph-table"});
  ASSERT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_EQ(ReadAll(out + "/notes.txt"), "mine");
  EXPECT_EQ(ReadAll(out + "/_FONTSET.TVA"), "glyphs");
  EXPECT_FALSE(fs::exists(out + "/save"));

  // From the sources: built on the way.
  const std::string fromSource = game.folder.File("ship2");
  ProcessResult built = RunTool({"dist", game.source, fromSource});
  ASSERT_EQ(built.exitCode, 0) << built.err;
  EXPECT_TRUE(fs::exists(fromSource + "/tv_scr.tva"));
  EXPECT_EQ(RunTool({"dist", game.folder.File("nothing-here"), game.folder.File("ship3")}).exitCode, 1);
}

TEST(Dist, AReadOnlyShippedFolderStartsWithItsScriptPlaysAndStaysUntouched) {
  ToolGame game;
  MakeToolGame(game, {{"_start.S", kPlaysAlone}});
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;
  TempFolder root;
  fs::permissions(root.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  const std::string out = root.File("ship");
  ProcessResult made = RunTool({"dist", game.source, out});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  for (const auto& entry : fs::directory_iterator(out)) {
    fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  fs::permissions(out, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
  const auto before = Snapshot(out);

  for (const char* name : {"home", "config", "data", "cache", "runtime"}) {
    fs::create_directory(root.File(name));
    GiveToNobody(root.File(name));
  }
  fs::permissions(root.File("runtime"), fs::perms::owner_all);
  ProcessSpec spec;
  spec.args = {"/bin/sh", out + "/start.sh"};
  spec.folder = "/";
  spec.asNobody = true;  // root could write into the read-only folder
  spec.env = {{"PATH", std::string(TOVA_BINARY_DIR) + ":/usr/bin:/bin"},
              {"HOME", root.File("home")},
              {"XDG_CONFIG_HOME", root.File("config")},
              {"XDG_DATA_HOME", root.File("data")},
              {"XDG_CACHE_HOME", root.File("cache")},
              {"XDG_RUNTIME_DIR", root.File("runtime")},
              {"SDL_AUDIODRIVER", "dummy"},
              {"SDL_VIDEODRIVER", "offscreen"}};
  spec.unset = {"TOVA_SCRIPT_LOG", "XDG_PICTURES_DIR"};
  Process tova(spec);
  // GAMECLR writes the global save file: the story ran. The glyph tables went to the cache.
  std::string saved, glyphs, small;
  for (int i = 0; i < 2400 && (saved.empty() || glyphs.empty() || small.empty()); ++i) {
    saved = FindFile(root.File("data"), "");
    glyphs = FindFile(root.File("cache"), "_FONTSET.TVA");
    small = FindFile(root.File("cache"), "_SMALLFONT.TVA");
    if (saved.empty() || glyphs.empty() || small.empty()) usleep(100 * 1000);
    ASSERT_TRUE(tova.Running()) << tova.Errors();
  }
  EXPECT_FALSE(saved.empty()) << tova.Errors();
  EXPECT_EQ(glyphs.rfind(root.File("cache") + "/tova/", 0), 0u) << glyphs;
  EXPECT_FALSE(small.empty());
  tova.Signal(SIGTERM);
  ASSERT_TRUE(tova.Wait(60));
  EXPECT_EQ(Snapshot(out), before);
}

TEST(Dist, BuildRemovesTheArchivesOfAnEarlierBuildOnly) {
  ToolGame game;
  MakeToolGame(game);
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;
  ASSERT_TRUE(fs::exists(game.game + "/tv_gra.tva"));
  ASSERT_TRUE(WriteText(game.game + "/notes.txt", "mine"));
  fs::remove_all(game.source + "/pictures");
  ProcessResult rebuilt = RunTool({"build", game.source, game.game, "--cache", TestBuildCache()});
  ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.err;
  EXPECT_FALSE(fs::exists(game.game + "/tv_gra.tva"));
  EXPECT_TRUE(fs::exists(game.game + "/tv_scr.tva"));
  EXPECT_EQ(ReadAll(game.game + "/notes.txt"), "mine");
}

// The headless player builds its glyph tables in the cache folder, and makes nothing in the game's.
TEST(Dist, PlayKeepsItsGlyphTablesOutOfTheGameFolder) {
  ToolGame game;
  MakeToolGame(game);
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;
  const std::string cache = game.folder.File("cache");
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  ProcessResult run = RunPlay(game.game, {"--frames", "5"});
  unsetenv("XDG_CACHE_HOME");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(fs::exists(game.game + "/_FONTSET.TVA"));
  EXPECT_FALSE(fs::exists(game.game + "/_SMALLFONT.TVA"));
  EXPECT_FALSE(fs::exists(game.game + "/save"));  // its saves go to a private folder
  EXPECT_FALSE(FindFile(cache, "_FONTSET.TVA").empty());
}

}  // namespace
}  // namespace tova::test
