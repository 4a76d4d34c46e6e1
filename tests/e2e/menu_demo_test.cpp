// The system menu as a player meets it in the demo: the name asked once, the right-click pop-up,
// the window's close button asking in the game's own words, and the top bar in full screen.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

// The menu scene from a dropped file; the name entry opens at once.
const std::string kStart = "0 drop /anywhere/MENU_DEMO.S\n0 move 10 10\n";

TEST(MenuDemo, NameEntryPopUpAndTheQuitQuestion) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  TempFolder out;
  const Shot shots[] = {
      {8, "name_composing"},  // "はる" still being composed, underlined
      {37, "popup"},          // right click at (600, 300), the pointer on "オート"
      {67, "quit_question"},  // the close button: the demo's own question, YES under the pointer
  };
  std::vector<std::string> args = {"--var", "$0", "--var", "13", "--var", "53006", "--settings", out.File("settings"),
                                   "--save-dir", out.File("save"), "--shot", "150:" + out.File("after_quit.png")};
  AddShotArgs(shots, out.path(), args);
  const std::string input = kStart +
                            "6 compose はる\n"
                            "10 compose\n10 text 春香\n"
                            "14 key 0x1C\n"            // Return: the name is taken
                            "30 click 600 300 right\n"  // the pop-up
                            "34 move 620 345\n"
                            "40 click 620 345 right\n"  // a right click only closes it
                            "44 click 640 200\n"        // the next page
                            "60 close\n"
                            "64 move 510 404\n"
                            "70 click 510 404\n";  // YES
  const ProcessResult run = PlayDemo(out, input, 200, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PrintedVariable(run.out, 13), 2) << run.out;
  EXPECT_EQ(PrintedVariable(run.out, 53006), 1) << run.out;  // a name of her own: alternate voices
  EXPECT_NE(run.out.find("$0=春香\n"), std::string::npos) << run.out;
  EXPECT_FALSE(platform::FileExists(out.File("after_quit.png"))) << "YES ends the game at once";
  ExpectShotsMatch("menu", shots, out.path());

  // The next start keeps the name and does not ask again.
  TempFolder again;
  const ProcessResult second = PlayDemo(again, kStart, 30,
                                        {"--var", "$0", "--var", "13", "--settings", out.File("settings"),
                                         "--save-dir", out.File("save")});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(PrintedVariable(second.out, 13), 1) << second.out;
  EXPECT_NE(second.out.find("$0=春香\n"), std::string::npos) << second.out;
}

TEST(MenuDemo, TopBarInFullScreen) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  TempFolder out;
  const Shot shots[] = {{40, "top_bar"}};  // F11, then the pointer at the top edge over "ロード"
  std::vector<std::string> args = {"--var", "13"};
  AddShotArgs(shots, out.path(), args);
  const std::string input = kStart + "6 text ユキ\n8 key 0x1C\n20 key 0x57\n36 move 400 5\n";
  const ProcessResult run = PlayDemo(out, input, 41, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PrintedVariable(run.out, 13), 1) << run.out;
  ExpectShotsMatch("menu", shots, out.path());
}

// The configuration screen from the window menu: the music slider dragged, then cancel or OK;
// OK's value is in the global file at the next start.
TEST(MenuDemo, ConfigurationScreenCancelAndOk) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  // The screen opens with an 8-frame cross-fade from the game (frames 20 to 28).
  const std::string opened = kStart + "6 text ユキ\n8 key 0x1C\n20 menu 設定\n34 move 560 140\n";
  const std::string dragged = opened + "40 move 560 385\n41 press left\n42 move 660 385\n44 release left\n";
  struct Case {
    const char* name;
    std::string input;
    int frames;
    int musicVolume;
  };
  const Case cases[] = {
      {"dragged", dragged, 46, 214},  // (660 - 330 - 10) * 255 / 380
      {"cancel", dragged + "50 click 1200 665\n", 60, 200},
      {"ok", dragged + "50 click 1060 665\n", 60, 214},
  };
  TempFolder kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder out;
    std::vector<std::string> args = {"--var", "55091", "--save-dir", out.File("save")};
    const Shot shots[] = {{36, "config_screen"}};  // the pointer on "full screen"
    if (std::string(c.name) == "dragged") AddShotArgs(shots, out.path(), args);
    if (std::string(c.name) == "ok") args.back() = kept.File("save");
    const ProcessResult run = PlayDemo(out, c.input, c.frames, args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedVariable(run.out, 55091), c.musicVolume) << run.out;
    if (std::string(c.name) == "dragged") ExpectShotsMatch("menu", shots, out.path());
  }
  TempFolder next;
  const ProcessResult restarted = PlayDemo(next, kStart, 5, {"--var", "55091", "--save-dir", kept.File("save")});
  ASSERT_EQ(restarted.exitCode, 0) << restarted.err;
  EXPECT_EQ(PrintedVariable(restarted.out, 55091), 214) << restarted.out;
}

// Rows 455 to 610 of a demo frame: the name plate and the first lines of the message text.
Picture TextRows(const Picture& frame) {
  constexpr int kTop = 455, kBottom = 610;
  Picture rows;
  if (frame.height < kBottom) return rows;
  rows.width = frame.width;
  rows.height = kBottom - kTop;
  const size_t pitch = static_cast<size_t>(frame.width) * 4;
  rows.bgra.assign(frame.bgra.begin() + static_cast<std::ptrdiff_t>(kTop * pitch),
                   frame.bgra.begin() + static_cast<std::ptrdiff_t>(kBottom * pitch));
  return rows;
}

// The font chooser from the configuration screen's font item, with a fixed list of fonts: a
// name hovered and chosen, bold set, apply; the page then shows in the new font until the
// screen's defaults bring back the game's own font, drawn exactly as before. The next start
// begins with the font the player left: the chosen one, or after the defaults the game's own.
TEST(MenuDemo, FontChooserChangesTheMessageFontAndTheNextStartKeepsIt) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  TempFolder out;
  // Three fonts: a panel of one column at (540, 314), 200 x 92; the top row is y 314..345 and
  // the names follow 20 pixels apart: ＭＳ ゴシック (the demo's own), ＭＳ 明朝, メイリオ.
  const Shot shots[] = {
      {38, "font_before"},    // the page in the demo's font
      {56, "font_chooser"},   // the chooser over the screen, the pointer on ＭＳ 明朝
      {74, "font_applied"},   // the page again, in bold ＭＳ 明朝
      {112, "font_restored"}, // after the defaults
  };
  const std::vector<std::string> fonts = {"--font", "ＭＳ ゴシック", "--font", "ＭＳ 明朝", "--font", "メイリオ"};
  // A run with its own settings and saves (they carry the font and bold to the next start).
  const auto keptIn = [&](const TempFolder& folder) {
    std::vector<std::string> args = {"--var", "55052", "--var", "55053", "--settings", folder.File("settings"),
                                     "--save-dir", folder.File("save")};
    args.insert(args.end(), fonts.begin(), fonts.end());
    return args;
  };
  std::vector<std::string> args = keptIn(out);
  AddShotArgs(shots, out.path(), args);
  const std::string toApplied = kStart + "6 text ユキ\n8 key 0x1C\n" +
                                "40 menu 設定\n"
                                "50 click 950 480\n"    // the font item
                                "54 move 600 375\n"     // over ＭＳ 明朝
                                "58 click 600 375\n"    // chosen
                                "60 click 560 325\n"    // bold
                                "62 click 700 325\n"    // apply
                                "64 click 1060 665\n";  // OK
  const std::string input = toApplied +
                            "80 menu 設定\n"
                            "92 click 1110 480\n"   // defaults
                            "94 click 1060 665\n";  // OK
  const ProcessResult run = PlayDemo(out, input, 113, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PrintedVariable(run.out, 55052), 0) << run.out;
  EXPECT_EQ(PrintedVariable(run.out, 55053), 0) << run.out;
  ExpectShotsMatch("menu", std::span(shots).subspan(1, 2), out.path());
  // The text's rows (the click-wait mark below them moves on its own).
  const auto text = [](const TempFolder& folder, const char* name) {
    return TextRows(LoadPicture(folder.File(name)));
  };
  const Picture before = text(out, "font_before.png");
  const Picture applied = text(out, "font_applied.png");
  ASSERT_GT(before.width, 0);
  EXPECT_NE(applied.bgra, before.bgra) << "the page is drawn in the new font";
  EXPECT_TRUE(FramesEqual("font_restored", text(out, "font_restored.png"), before));

  // The page of frame 38 at the next start, in the folder of a run that ended as `input` did.
  // The line was read in that run, so it shows in the read-text colour: the next starts are
  // compared with each other, after a run that never opened the chooser.
  const std::string named = kStart + "6 text ユキ\n8 key 0x1C\n";
  const auto nextStart = [&](const TempFolder& kept, const std::string& input, int frames) {
    EXPECT_EQ(PlayDemo(kept, input, frames, keptIn(kept)).exitCode, 0);
    std::vector<std::string> again = keptIn(kept);
    again.insert(again.end(), {"--shot", "38:" + kept.File("next_start.png")});
    EXPECT_EQ(PlayDemo(kept, named, 40, again).exitCode, 0);
    return text(kept, "next_start.png");
  };
  TempFolder keptDefault, keptApplied, keptRestored;
  const Picture ownFont = nextStart(keptDefault, named, 40);
  ASSERT_GT(ownFont.width, 0);
  // Bold alone is kept with the options: the face is chosen without it here.
  std::string faceOnly = toApplied;
  faceOnly.erase(faceOnly.find("60 click 560 325"), faceOnly.find("62 click") - faceOnly.find("60 click 560 325"));
  EXPECT_TRUE(nextStart(keptApplied, faceOnly, 70).bgra != ownFont.bgra) << "the chosen face is kept";
  EXPECT_TRUE(FramesEqual("next_start_restored", nextStart(keptRestored, input, 100), ownFont));
}

}  // namespace
}  // namespace tova::test
