// The demo played without a mouse, headless: the arrow keys (or the controller's d-pad) move a
// focus among a screen's items, Return (or the controller's A) chooses the focused item as a
// click on it would, and self-voicing records what it would say. The pointer stays at (10, 10),
// over nothing, for the whole of each run.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

// Plays the demo's choice scene, started by a dropped file as an author would.
ProcessResult PlayChoice(const TempFolder& folder, const std::string& input, int frames,
                         const std::vector<std::string>& extra) {
  return PlayDemo(folder, "0 drop /anywhere/CHOICE_DEMO.S\n0 move 10 10\n" + input, frames, extra);
}

// The choice opens by frame 90. The focus starts on the first case: Down moves to the second,
// Up wraps to the last; Return alone, with no focus, clicks where the pointer is (nothing); a
// mouse move takes the focus back, so the Return after it chooses nothing either.
TEST(KeyboardPlay, ChoiceIsTakenByKeysAndByTheControllerAlone) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  struct Case {
    const char* input;
    int branch;
  };
  const Case cases[] = {
      {"90 key Down\n100 key Return\n", 2},
      {"90 pad dpdown\n100 pad a\n", 2},
      {"90 key Up\n100 key Return\n", 3},
      {"90 key Down\n95 key Down\n100 key Up\n110 key Space\n", 2},
      {"90 pad dpup\n95 pad dpup\n100 pad a\n", 2},
      {"90 key Return\n", 0},
      {"90 key Down\n95 move 12 12\n100 key Return\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    TempFolder folder;
    ProcessResult run = PlayChoice(folder, c.input, 150, {"--var", "20"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedVariable(run.out, 20), c.branch) << run.out;
  }
}

// At the first page's click wait (frame 199) the quick buttons are focused with Left: from the
// first, Left wraps to the last in their numbering (16, 10, 9, 8, 7), so five Lefts reach the
// save screen's button. On the screen the focus starts on slot 1: Down, Return saves slot 2.
// From slot 2, Left three times reaches DELETE (slot 1, then BACK, the last item, then DELETE);
// Right three times wraps round to slot 2 and Return asks whether to delete it. The panel's focus starts on YES: one Down is NO,
// two are YES again.
TEST(KeyboardPlay, SaveScreenAndPanelAnsweredByKeys) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  const std::string toSaveScreen =
      "0 drop /anywhere/TEXT_DEMO.S\n0 move 10 10\n200 key Left\n210 key Left\n220 key Left\n230 key Left\n240 key Left\n250 key Return\n";
  const std::string saveSlotTwo = "300 key Down\n310 key Return\n";
  const std::string deleteSlotTwo =
      "330 key Left\n340 key Left\n350 key Left\n360 key Return\n370 key Right\n380 key Right\n390 key Right\n"
      "400 key Return\n";
  struct Case {
    const char* answer;
    bool kept;
  };
  const Case cases[] = {{"440 key Down\n460 key Return\n", true}, {"440 key Down\n450 key Down\n460 key Return\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    TempFolder out;
    const std::string saves = out.File("save");
    ASSERT_TRUE(platform::MakeDirectory(saves));
    ProcessResult run = PlayDemo(out, toSaveScreen + saveSlotTwo + deleteSlotTwo + c.answer, 480, {"--save-dir", saves});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(platform::FileExists(saves + "/save01.sav"));
    EXPECT_EQ(platform::FileExists(saves + "/save02.sav"), c.kept);
  }
}

// The configuration screen from its quick button (three Lefts: 16, 10, 9). Its items go in
// their numbering order: the master volume is the thirteenth (twelve Downs), OK seven further.
// Left twice takes two arrow steps (16 each) off the master volume (G90), and OK keeps it.
TEST(KeyboardPlay, ConfigurationSliderSteppedByLeftAndKeptByOk) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  const std::string toConfig = "0 move 10 10\n200 key Left\n210 key Left\n220 key Left\n230 key Return\n";
  // Taps 6 frames apart from frame 280, in the order given.
  auto taps = [](std::initializer_list<std::pair<const char*, int>> keys) {
    std::string text;
    int frame = 280;
    for (const auto& [key, times] : keys) {
      for (int i = 0; i < times; ++i, frame += 6) text += std::to_string(frame) + " key " + key + "\n";
    }
    return text;
  };
  const std::string stepped = taps({{"Down", 12}, {"Left", 2}, {"Down", 7}, {"Return", 1}});
  const std::string unchanged = taps({{"Down", 19}, {"Return", 1}});
  const int frames = 280 + 23 * 6 + 30;

  TempFolder before;
  ProcessResult plain = PlayDemo(before, toConfig + unchanged, frames, {"--var", "55090"});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  const std::optional<int> volume = PrintedVariable(plain.out, 55090);
  ASSERT_TRUE(volume.has_value()) << plain.out;
  ASSERT_GE(*volume, 32) << "the default volume leaves no room for two steps down";

  TempFolder after;
  ProcessResult changed = PlayDemo(after, toConfig + stepped, frames, {"--var", "55090"});
  ASSERT_EQ(changed.exitCode, 0) << changed.err;
  EXPECT_EQ(PrintedVariable(changed.out, 55090), *volume - 32) << changed.out;
}

// Self-voicing, turned on with V: the first line is said with no speaker, then the choice's
// second case when the focus reaches it. Off (no V), nothing is said.
TEST(KeyboardPlay, SelfVoicingSaysThePageAndTheFocusedChoice) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  TempFolder folder;
  const std::string speech = folder.File("speech.txt");
  ProcessResult run = PlayChoice(folder, "1 key V\n90 key Down\n", 120, {"--speech", speech});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string said = ReadAll(speech);
  EXPECT_NE(said.find("self-voicing on"), std::string::npos) << said;
  EXPECT_NE(said.find("「このあと、どこへ行こうか？」"), std::string::npos) << said;
  const size_t choice = said.find("公園で休む");
  EXPECT_NE(choice, std::string::npos) << said;
  EXPECT_LT(said.find("このあと"), choice) << said;

  TempFolder silent;
  const std::string none = silent.File("speech.txt");
  ProcessResult quiet = PlayChoice(silent, "90 key Down\n", 120, {"--speech", none});
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_EQ(ReadAll(none), "");
}

// The staff roll's speed-up by the chooser alone: once the demo was cleared (its whole roll
// played first), Return or the controller's A every ten frames ends the roll by frame 700; with
// no presses it is still rolling then.
TEST(KeyboardPlay, StaffRollSpedUpByReturnAndByTheController) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  TempFolder folder;
  const std::string saves = folder.File("save");
  ASSERT_TRUE(platform::MakeDirectory(saves));
  const std::string drop = "0 drop /anywhere/STAFF_ROLL.S\n0 move 10 10\n";
  ProcessResult cleared = PlayDemo(folder, drop, 2400, {"--var", "17", "--save-dir", saves});
  ASSERT_EQ(cleared.exitCode, 0) << cleared.err;
  ASSERT_EQ(PrintedVariable(cleared.out, 17), 99) << cleared.out;
  auto presses = [](const char* device, const char* button) {
    std::string events;
    for (int frame = 60; frame <= 600; frame += 10) events += std::to_string(frame) + " " + device + " " + button + "\n";
    return events;
  };
  const std::pair<std::string, int> cases[] = {{"", 1}, {presses("key", "Return"), 99}, {presses("pad", "a"), 99}};
  for (const auto& [input, step] : cases) {
    SCOPED_TRACE(input.substr(0, 20));
    ProcessResult run = PlayDemo(folder, drop + input, 700, {"--var", "17", "--save-dir", saves});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedVariable(run.out, 17), step) << run.out;
  }
}

// The backlog by keys: its items are the voice marks; Right from no focus lights the second,
// Left goes back to the first, drawn exactly as the mouse hover draws it (the mouse test's
// reference picture), and said as "voice".
TEST(KeyboardPlay, BacklogVoiceMarkFocusedByKeysLooksAsHovered) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  TempFolder folder;
  const std::string speech = folder.File("speech.txt");
  const std::string events =
      "0 drop /anywhere/SOUND_DEMO.S\n1 key V\n60 click 640 360\n100 click 640 360\n160 click 640 360\n"
      "300 key Backspace\n320 key Right\n326 key Left\n";
  const Shot shots[] = {{335, "log_voice_hovered"}};
  std::vector<std::string> args{"--speech", speech};
  AddShotArgs(shots, folder.path(), args);
  ProcessResult run = PlayDemo(folder, events, 340, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectShotsMatch("backlog", shots, folder.path());
  const std::string said = ReadAll(speech);
  EXPECT_NE(said.find("320 voice\n326 voice"), std::string::npos) << said;
}

// Screen items are said by the game's own "_sys_mes" words: the configuration screen's second
// item (CONFIG_1), and the extras' back button (VIEW_EXIT), four Downs from no focus past the
// three unlocked pictures; Return on it leaves the extras (V16 4).
TEST(KeyboardPlay, ScreenItemsAreSaidInTheGamesOwnWords) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  struct Case {
    const char* input;
    const char* said;
    int extrasStep;
  };
  const Case cases[] = {
      {"0 move 10 10\n1 key V\n200 key Left\n210 key Left\n220 key Left\n230 key Return\n280 key Down\n",
       "画面：全画面", 0},
      {"0 drop /anywhere/VIEWER_DEMO.S\n0 move 10 10\n1 key V\n60 key Down\n66 key Down\n72 key Down\n78 key Down\n"
       "90 key Return\n",
       "もどる", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    TempFolder folder;
    const std::string speech = folder.File("speech.txt");
    ProcessResult run = PlayDemo(folder, c.input, 140 + 160 * (c.extrasStep == 0), {"--speech", speech, "--var", "16"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string said = ReadAll(speech);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(PrintedVariable(run.out, 16), c.extrasStep) << run.out;
  }
}

// The whole demo, from its title to the staff roll, with the keyboard alone and with the
// controller alone. The chooser (Return, or A) is pressed every six frames, as a player reading
// quickly would, except near a step; the steps are the moves a player makes where a screen waits:
// the title's first item (one down, one up), the choice's second case, the town map's second
// place, leaving the extras, the map's second place, the second case of the question after it,
// the dictionary's close button (Left from no focus wraps to the last item), the name entry's OK
// (the keyboard confirms with Return alone) and NO at the quit question.
struct Step {
  int frame;
  const char* key;  // a key name, or a controller button
};

std::string PlayedWith(const char* pointer, const char* device, const char* chooser, std::initializer_list<Step> steps) {
  std::string events = std::string("0 move ") + pointer + "\n";
  for (int frame = 30; frame < 1700; frame += 6) {
    bool nearStep = false;
    for (const Step& step : steps) nearStep = nearStep || (frame > step.frame - 3 && frame < step.frame + 3);
    if (!nearStep) events += std::to_string(frame) + " " + device + " " + chooser + "\n";
  }
  for (const Step& step : steps) events += std::to_string(step.frame) + " " + device + " " + step.key + "\n";
  return events;
}

TEST(KeyboardPlay, WholeDemoFromTheTitleToTheStaffRollWithoutAMouse) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  struct Run {
    const char* name;
    std::string input;
  };
  const Run runs[] = {
      {"keyboard", PlayedWith("10 10", "key", "Return",
                              {{61, "Down"}, {63, "Up"}, {205, "Down"}, {255, "Right"}, {1260, "Escape"},
                               {1285, "Right"}, {1360, "Down"}, {1385, "Left"}, {1440, "Down"}})},
      {"controller", PlayedWith("10 10", "pad", "a",
                                {{61, "dpdown"}, {63, "dpup"}, {205, "dpdown"}, {255, "dpright"}, {1260, "b"},
                                 {1285, "dpright"}, {1360, "dpdown"}, {1385, "dpleft"}, {1440, "dpdown"},
                                 {1490, "dpdown"}})},
  };
  // Each step's mark: the choice's and the town map's cases (V20, V21), the extras left (V16 4),
  // the map's place (V204), the dictionary closed (V15 6), the quit question answered NO (V13 4),
  // the staff roll rolling (V17 1).
  const std::pair<int, int> marks[] = {{20, 2}, {21, 2}, {16, 4}, {204, 2}, {15, 6}, {13, 4}, {17, 1}};
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    TempFolder folder;
    const std::string saves = folder.File("save");
    ASSERT_TRUE(platform::MakeDirectory(saves));
    std::vector<std::string> args = {"--save-dir", saves, "--settings", folder.File("settings")};
    for (const auto& [variable, value] : marks) {
      args.push_back("--var");
      args.push_back(std::to_string(variable));
    }
    ProcessResult played = PlayDemo(folder, run.input, 1700, args);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    for (const auto& [variable, value] : marks) {
      EXPECT_EQ(PrintedVariable(played.out, variable), value) << "V" << variable << "\n" << played.out;
    }
  }
}

// A keyboard player's pointer may never have entered the window: Return reads on and Escape opens
// the menu wherever the pointer is. The story is started with the mouse, which then leaves.
TEST(KeyboardPlay, ReturnReadsOnWithThePointerOffTheGameScreen) {
  struct Case {
    const char* name;
    const char* pointer;
  };
  for (const Case& c : {Case{"on the screen", "640 360"}, Case{"off the screen", "-40 -40"}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::string input = "0 move 10 10\n60 click 1040 278\n70 move " + std::string(c.pointer) + "\n";
    for (int frame = 200; frame <= 360; frame += 40) input += std::to_string(frame) + " key Return\n";
    ProcessResult run = PlayDemo(folder, input, 420, {"--var", "10"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GE(PrintedVariable(run.out, 10).value_or(0), 4) << run.out;
  }
}

}  // namespace
}  // namespace tova::test
