// The game executable as a person meets it: started from a terminal with arguments, in game
// folders that are broken, shared, read-only or run twice, and ended by signals.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/frame_check.h"
#include "support/process_run.h"

namespace tova {
namespace {

namespace fs = std::filesystem;

const std::string kTova = std::string(TOVA_BINARY_DIR) + "/tova";
const std::string kTool = std::string(TOVA_BINARY_DIR) + "/tools/tova-tool";
const std::string kDemo = std::string(TOVA_BINARY_DIR) + "/demo-game";
const std::string kStartFailed = "起動に必要なファイルがみつかりません。";

// A home of its own for each test: settings, data, cache, runtime and the game folders.
class TovaProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kTova) || !fs::exists(kDemo + "/_CONFIG.TVA")) GTEST_SKIP() << "tova or the demo game not built";
    fs::permissions(root_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    for (const char* name : {"home", "config", "data", "cache", "runtime"}) fs::create_directory(Path(name));
    fs::permissions(Path("runtime"), fs::perms::owner_all);
  }

  std::string Path(const std::string& name) const { return root_.File(name); }

  // A game folder whose files are links to the demo game's (without the glyph table unless
  // asked for, and without saves).
  std::string MakeGame(const std::string& name, bool withGlyphTable = true) {
    const std::string folder = Path(name);
    fs::create_directory(folder);
    for (const auto& entry : fs::directory_iterator(kDemo)) {
      const std::string file = entry.path().filename().string();
      if (file == "save" || file[0] == '.' || (file == "_FONTSET.TVA" && !withGlyphTable)) continue;
      fs::create_symlink(entry.path(), folder + "/" + file);
    }
    return folder;
  }

  // A game folder with real copies of the files that start-up checks first.
  std::string MakeBrokenGame(const std::string& name) {
    const std::string folder = Path(name);
    fs::create_directory(folder);
    for (const char* file : {"_CONFIG.TVA", "tv_scr.tva", "tv_gra.tva"}) {
      fs::copy_file(kDemo + "/" + file, folder + "/" + file);
    }
    return folder;
  }

  test::ProcessSpec Game(std::vector<std::string> args, bool offscreen = true) {
    test::ProcessSpec spec;
    spec.args = {kTova};
    spec.args.insert(spec.args.end(), args.begin(), args.end());
    spec.env = {{"HOME", Path("home")},           {"XDG_CONFIG_HOME", Path("config")},
                {"XDG_DATA_HOME", Path("data")},  {"XDG_CACHE_HOME", Path("cache")},
                {"XDG_RUNTIME_DIR", Path("runtime")}, {"SDL_AUDIODRIVER", "dummy"}};
    if (offscreen) spec.env["SDL_VIDEODRIVER"] = "offscreen";
    spec.unset = {"TOVA_SCRIPT_LOG", "TOVA_DEBUG", "XDG_PICTURES_DIR"};
    return spec;
  }

  test::TempFolder root_;
};

TEST_F(TovaProcess, CommandLineHelpVersionAndMistakes) {
  test::Process help(Game({"--help"}));
  ASSERT_TRUE(help.Wait(30));
  EXPECT_EQ(test::ExitCode(help.status()), 0);
  EXPECT_NE(help.Output().find("Usage: tova [GAME_DIR]"), std::string::npos);

  test::Process version(Game({"--version"}));
  ASSERT_TRUE(version.Wait(30));
  EXPECT_EQ(test::ExitCode(version.status()), 0);
  EXPECT_EQ(version.Output().rfind("tova ", 0), 0u);

  test::Process unknown(Game({"--fullscreen"}));
  ASSERT_TRUE(unknown.Wait(30));
  EXPECT_EQ(test::ExitCode(unknown.status()), 2);
  EXPECT_NE(unknown.Errors().find("unknown option --fullscreen"), std::string::npos);

  test::Process missing(Game({Path("no-such-folder")}));
  ASSERT_TRUE(missing.Wait(30));
  EXPECT_EQ(test::ExitCode(missing.status()), 1);
  EXPECT_NE(missing.Errors().find("no-such-folder: cannot enter the game folder"), std::string::npos);

  test::Process empty(Game({Path("home")}));
  ASSERT_TRUE(empty.Wait(30));
  EXPECT_EQ(test::ExitCode(empty.status()), 1);
  EXPECT_NE(empty.Errors().find("no \"_CONFIG.TVA\" in " + fs::canonical(Path("home")).string()), std::string::npos);
}

// Each broken start: a line naming the file and its fault, in Japanese and English, and a
// non-zero exit.
TEST_F(TovaProcess, FatalStartsNameTheFileAndExitNonZero) {
  struct Case {
    const char* name;
    void (*breakIt)(const std::string& folder);
    const char* file;
    const char* english;
  };
  const Case cases[] = {
      {"scripts-missing", [](const std::string& f) { fs::remove(f + "/tv_scr.tva"); }, "tv_scr.tva",
       "the file is missing"},
      {"scripts-cut", [](const std::string& f) { fs::resize_file(f + "/tv_scr.tva", 40); }, "tv_scr.tva",
       "the file is damaged or cut short"},
      {"pictures-missing", [](const std::string& f) { fs::remove(f + "/tv_gra.tva"); }, "tv_gra.tva",
       "the file is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = MakeBrokenGame(c.name);
    c.breakIt(folder);
    test::Process game(Game({folder}));
    ASSERT_TRUE(game.Wait(120));
    EXPECT_EQ(test::ExitCode(game.status()), 1);
    const std::string errors = game.Errors();
    EXPECT_NE(errors.find(kStartFailed), std::string::npos) << errors;
    EXPECT_NE(errors.find(fs::canonical(folder).string() + "/" + c.file + ": "), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.english), std::string::npos) << errors;
  }
}

// The sound and display libraries' notes (no sound card, no runtime folder) stay off the terminal:
// only the game's own lines are there.
TEST_F(TovaProcess, TerminalHoldsOnlyTheGamesOwnLines) {
  const std::string folder = MakeBrokenGame("broken");
  fs::remove(folder + "/tv_scr.tva");
  auto spec = Game({folder});
  spec.env.erase("SDL_AUDIODRIVER");
  spec.env.erase("XDG_RUNTIME_DIR");
  spec.unset.push_back("SDL_AUDIODRIVER");
  spec.unset.push_back("XDG_RUNTIME_DIR");
  test::Process game(spec);
  ASSERT_TRUE(game.Wait(120));
  const std::string errors = game.Errors();
  EXPECT_EQ(errors.find("ALSA"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("XDG_RUNTIME_DIR"), std::string::npos) << errors;
  EXPECT_NE(errors.find("the file is missing"), std::string::npos) << errors;
}

// On a real display the message waits in a box; SIGTERM still ends the process at once.
TEST_F(TovaProcess, SigtermEndsAProcessShowingAFatalMessage) {
  if (getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const std::string folder = MakeBrokenGame("broken");
  fs::remove(folder + "/tv_scr.tva");
  test::Process game(Game({folder}, false));
  ASSERT_TRUE(game.WaitForError("the file is missing", 120)) << game.Errors();
  usleep(500 * 1000);  // the box is up (or about to be): either way the signal must end it
  ASSERT_TRUE(game.Running()) << "the fatal message did not wait for the player";
  game.Signal(SIGTERM);
  ASSERT_TRUE(game.Wait(20));
  EXPECT_EQ(test::EndSignal(game.status()), SIGTERM);
}

// The lock belongs to the game folder: two games run side by side, a second copy of one does not.
TEST_F(TovaProcess, OneCopyPerGameFolder) {
  const std::string first = MakeGame("first");
  const std::string second = MakeGame("second");
  test::Process a(Game({first}));
  test::Process b(Game({second}));
  usleep(1500 * 1000);
  ASSERT_TRUE(a.Running()) << a.Errors();
  ASSERT_TRUE(b.Running()) << b.Errors();

  // The second copy says so in the game's box (its text also on the terminal) and fails.
  test::Process again(Game({first}));
  ASSERT_TRUE(again.Wait(60));
  EXPECT_EQ(test::ExitCode(again.status()), 1);
  EXPECT_NE(again.Errors().find("このゲームはすでに起動しています。"), std::string::npos) << again.Errors();
  EXPECT_NE(again.Errors().find("is already running"), std::string::npos) << again.Errors();
  EXPECT_TRUE(a.Running());

  // Without a runtime folder the lock lives in a private folder of the user, still per game.
  const std::string third = MakeGame("third");
  auto noRuntime = Game({third});
  noRuntime.unset.push_back("XDG_RUNTIME_DIR");
  noRuntime.env.erase("XDG_RUNTIME_DIR");
  test::Process c(noRuntime);
  usleep(1500 * 1000);
  ASSERT_TRUE(c.Running()) << c.Errors();
  test::Process cAgain(noRuntime);
  ASSERT_TRUE(cAgain.Wait(60));
  EXPECT_NE(cAgain.Errors().find("is already running"), std::string::npos) << cAgain.Errors();
  c.Signal(SIGTERM);
  ASSERT_TRUE(c.Wait(60));

  for (test::Process* game : {&a, &b}) {
    game->Signal(SIGTERM);
    ASSERT_TRUE(game->Wait(60));
    EXPECT_EQ(test::EndSignal(game->status()), SIGTERM);
  }
}

// A runtime and a temporary folder the lock cannot be made in: the player is told, the lock goes
// to the cache folder, and a second copy is still kept out. With no private folder at all the
// game says so and starts anyway.
TEST_F(TovaProcess, AnUnusableLockFolderFallsBackToAnotherPrivateFolder) {
  const std::string folder = MakeGame("game");
  std::ofstream(Path("runtime/not-a-folder")) << "x";
  auto spec = Game({folder});
  spec.env["XDG_RUNTIME_DIR"] = Path("runtime/not-a-folder");
  spec.env["TMPDIR"] = Path("runtime/not-a-folder");
  test::Process game(spec);
  ASSERT_TRUE(game.WaitForError("instead", 60)) << game.Errors();
  EXPECT_NE(game.Errors().find("using " + Path("cache") + "/tova/"), std::string::npos) << game.Errors();
  usleep(500 * 1000);
  EXPECT_TRUE(game.Running());
  test::Process again(spec);
  ASSERT_TRUE(again.Wait(60));
  EXPECT_EQ(test::ExitCode(again.status()), 1);
  EXPECT_NE(again.Errors().find("is already running"), std::string::npos) << again.Errors();

  auto nowhere = spec;
  nowhere.env["XDG_CACHE_HOME"] = Path("runtime/not-a-folder");
  test::Process unlocked(nowhere);
  ASSERT_TRUE(unlocked.WaitForError("starting anyway", 60)) << unlocked.Errors();
  usleep(500 * 1000);
  EXPECT_TRUE(unlocked.Running());
  for (test::Process* running : {&game, &unlocked}) {
    running->Signal(SIGTERM);
    ASSERT_TRUE(running->Wait(60));
  }
}

// No display to open the window on: the game says why and ends with a failure status.
TEST_F(TovaProcess, AWindowThatCannotOpenExitsNonZero) {
  const std::string folder = MakeGame("game");
  auto spec = Game({folder}, false);
  spec.env["SDL_VIDEODRIVER"] = "x11";
  spec.env.erase("DISPLAY");
  spec.env.erase("WAYLAND_DISPLAY");
  spec.unset.push_back("DISPLAY");
  spec.unset.push_back("WAYLAND_DISPLAY");
  test::Process game(spec);
  ASSERT_TRUE(game.Wait(60));
  EXPECT_EQ(test::ExitCode(game.status()), 1);
  EXPECT_NE(game.Errors().find("cannot open the game window"), std::string::npos) << game.Errors();
}

// No display at all and no driver asked for: the game does not run unseen on a stand-in display
// but says that no display was found and fails.
TEST_F(TovaProcess, NoDisplaySaysSoAndExitsNonZero) {
  const std::string folder = MakeGame("game");
  auto spec = Game({folder}, false);
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    spec.env.erase(name);
    spec.unset.push_back(name);
  }
  test::Process game(spec);
  const bool ended = game.Wait(30);
  if (!ended) {
    game.Signal(SIGKILL);
    game.Wait(10);
  }
  ASSERT_TRUE(ended) << "the game ran on without a display: " << game.Errors();
  EXPECT_EQ(test::ExitCode(game.status()), 1);
  EXPECT_NE(game.Errors().find("no display was found"), std::string::npos) << game.Errors();
}

// A game folder nobody may write to (an installed game): it starts, its glyph table goes to the
// cache folder and its saves to the data folder, and the player is told where.
TEST_F(TovaProcess, ReadOnlyGameFolderUsesThePlayersFolders) {
  const std::string folder = MakeGame("installed", false);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  for (const char* name : {"home", "config", "data", "cache", "runtime"}) test::GiveToNobody(Path(name));
  auto spec = Game({folder});
  spec.asNobody = true;
  test::Process game(spec);
  ASSERT_TRUE(game.WaitForError("saves go to", 60)) << game.Errors();
  // The glyph table takes a while to build on a busy machine.
  std::string glyphs;
  for (int i = 0; i < 2400 && glyphs.empty(); ++i) {
    for (const auto& entry : fs::recursive_directory_iterator(Path("cache"))) {
      if (entry.path().filename() == "_FONTSET.TVA") glyphs = entry.path().string();
    }
    if (glyphs.empty()) usleep(100 * 1000);
    ASSERT_TRUE(game.Running()) << game.Errors();
  }
  ASSERT_FALSE(glyphs.empty());
  EXPECT_EQ(glyphs.rfind(Path("cache") + "/tova/", 0), 0u);
  bool saveFolder = false;
  for (const auto& entry : fs::directory_iterator(Path("data") + "/tova")) {
    saveFolder = saveFolder || fs::is_directory(entry.path() / "save");
  }
  EXPECT_TRUE(saveFolder);
  EXPECT_FALSE(fs::exists(folder + "/save"));
  EXPECT_FALSE(fs::exists(folder + "/_FONTSET.TVA"));
  game.Signal(SIGTERM);
  ASSERT_TRUE(game.Wait(60));
  EXPECT_EQ(test::EndSignal(game.status()), SIGTERM);

  // Told once: the next start says nothing about it.
  test::Process next(spec);
  usleep(2000 * 1000);
  EXPECT_TRUE(next.Running()) << next.Errors();
  EXPECT_EQ(next.Errors().find("saves go to"), std::string::npos);
  next.Signal(SIGTERM);
  ASSERT_TRUE(next.Wait(60));
}

// What tova-tool packs can be read by another user; the umask still applies.
TEST_F(TovaProcess, PackedArchivesAreReadableByOthers) {
  const std::string archive = Path("home") + "/tv_test.tva";
  test::ProcessSpec pack;
  pack.args = {kTool, "pack", "music", archive, kDemo + "/_CONFIG.TVA"};
  test::Process packing(pack);
  ASSERT_TRUE(packing.Wait(60));
  ASSERT_EQ(test::ExitCode(packing.status()), 0) << packing.Errors();
  struct stat st {};
  ASSERT_EQ(stat(archive.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644 & ~static_cast<unsigned>([] { mode_t m = umask(0); umask(m); return m; }()));

  test::ProcessSpec list;
  list.args = {kTool, "list", archive};
  list.asNobody = true;
  test::Process listing(list);
  ASSERT_TRUE(listing.Wait(60));
  EXPECT_EQ(test::ExitCode(listing.status()), 0) << listing.Errors();
}

// cmake --install puts every file in place, and the installed game runs a game from elsewhere.
TEST_F(TovaProcess, InstallRulesAndTheInstalledGame) {
  const std::string prefix = Path("prefix");
  test::ProcessSpec install;
  install.args = {"/usr/bin/env", "cmake", "--install", TOVA_BINARY_DIR, "--prefix", prefix};
  test::Process installing(install);
  ASSERT_TRUE(installing.Wait(120));
  ASSERT_EQ(test::ExitCode(installing.status()), 0) << installing.Errors();
  std::vector<std::string> files = {"bin/tova", "bin/tova-tool", "share/applications/tova.desktop",
                                    "share/man/man6/tova.6", "share/man/man1/tova-tool.1", "share/doc/tova/LICENSE"};
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    files.push_back("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/tova.png");
  }
  for (const std::string& file : files) EXPECT_TRUE(fs::exists(prefix + "/" + file)) << file;

  const std::string game = MakeGame("game");
  auto spec = Game({game});
  spec.args[0] = prefix + "/bin/tova";
  spec.folder = Path("home");
  test::Process playing(spec);
  usleep(2000 * 1000);
  ASSERT_TRUE(playing.Running()) << playing.Errors();
  playing.Signal(SIGTERM);
  ASSERT_TRUE(playing.Wait(60));
  EXPECT_EQ(test::EndSignal(playing.status()), SIGTERM);
  EXPECT_TRUE(fs::is_directory(game + "/save"));  // it ran in the game folder, not in home
}

}  // namespace
}  // namespace tova
