// A load brings back the screen that was saved. Each state of the table is a small script of its
// own on the demo's pictures: played headless to the state, quick-saved with S, the game quit;
// a new start quick-loads with L, and a frame after the load's fade must equal the frame at
// save time pixel for pixel (the click-wait icon goes on from wherever the new run has it, so
// one of the frames over its whole cycle).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/frame_check.h"
#include "support/patched_demo.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

constexpr const char* kQuickSaveKey = "0x1F";  // S
constexpr const char* kQuickLoadKey = "0x26";  // L
// Run 2 loads early in the demo's first page; the fade is long over by the first capture.
constexpr int kLoadFrame = 20;
constexpr int kFirstCapture = 70;
// The demo's click-wait icon: 8 steps of 6 frames.
constexpr int kIconSteps = 8;
constexpr int kIconTicks = 6;

struct State {
  const char* name;    // the script's name and the case's
  const char* script;  // UTF-8
  int saveFrame;       // the state is steady from here on; S is pressed in the next frame
  const char* input;   // run 1's input before the save (clicks that reach the state)
};

const State kStates[] = {
    {"PLAIN", "!S1=1\n@BG BG_MEADOW,0\n川辺の道を、ゆっくり歩いた。\n", 100, ""},
    {"TWO_LINES", "!S1=1\n@BG BG_MEADOW,0\n一行目。川の音が聞こえる。\\\n二行目。風がふいている。\n", 120, ""},
    {"FOUR_LINES",
     "!S1=1\n@BG BG_PARK,0\n一行目の文。\\\n二行目の文。\\\n三行目の文。\\\n四行目の文。\n", 140, ""},
    {"FACE", "!S1=1\n@BG BG_MEADOW,0\n@FACE FACE_A1,4\n「顔のとなりの文です」\n", 120, ""},
    {"NAME_PLATE", "!S1=1\n@BG BG_PARK,0\n>$0\n「名前のついた文です」\n", 100, ""},
    {"CUSTOM_WINDOW",
     "!S1=1\n@BG BG_NIGHT,0\n@CHG_TW SYS_PANEL,380,420,40,40,440,120,380,380,0,0\n別の窓の文です。\n", 100, "",
    },
    {"FULL_TEXT", "!S1=1\n@BG BG_ROOM,0\n@OVR S001B,0\n@TW_MODE 1\n画面いっぱいの文です。\n", 100, ""},
    {"SCROLL", "!S1=1\n@BG BG_MEADOW,0\n@SCROLL SCROLL_SKY,0,5\n空の上に出た。\n", 140, ""},
    {"MAP", "!S1=1\n@BG BG_PARK,0\n>$0\n「地図を見よう」\n@MAP TOWN\n公園に着いた。\n", 160, "90 click 640 300\n",
    },
    {"CHOICE", "!S1=1\n@BG BG_MEADOW,0\n@SELECT\n{\n<川辺を歩く\n!V20=1\n<公園で休む\n!V20=2\n}\n", 100, "",
    },
    {"CLICK_MAP", "!S1=1\n@BG BG_MEADOW,0\n@CLICKMAP TOWN\n{\n<川の橋\n!V21=1\n<公園\n!V21=2\n<駅\n!V21=3\n}\n", 100,
     ""},
    // The scene list replays the demo's choice scene; the menu ends it, the exit button leaves the
    // viewer, and the story that opened it goes on.
    {"RECOLLECTION", "!S1=0\n!E20=1\n@VIEWER 1\n!S1=1\n@SAVECTRL 0\n@BG BG_PARK,0\n回想から戻ってきた。\n", 340,
     "40 click 300 660\n80 click 240 200\n150 menu 回想終了\n200 click 510 404\n250 click 1160 660\n260 move 5 5\n",
    },
    {"TRANSITION", "!S1=1\n@BG BG_PARK,0\n@BG BG_NIGHT,2\n夜になった。\n", 120, ""},
    {"SOUND", "!S1=1\n@BG BG_MEADOW,0\n@MUSIC 1\n@SELOOP LP_RAIN,0\n雨の音と音楽。\n", 100, ""},
};

class SaveRestore : public ::testing::TestWithParam<State> {};

TEST_P(SaveRestore, LoadInANewRunShowsTheFrameAtSaveTime) {
  const State& state = GetParam();
  PatchedDemo game({{state.name, state.script}});
  ASSERT_TRUE(game.ok());
  TempFolder out;
  const std::vector<std::string> folders = PlayerFolderArgs(out.path());
  ASSERT_FALSE(folders.empty());

  // Run 1: to the state, the frame captured, S, a few frames for the save, the end.
  std::vector<std::string> args = folders;
  args.insert(args.end(), {"--shot", std::to_string(state.saveFrame) + ":" + out.File("at_save.png")});
  ProcessResult first = game.Play("0 drop /anywhere/" + std::string(state.name) + ".S\n0 move 5 5\n" + state.input +
                                      std::to_string(state.saveFrame + 1) + " key " + kQuickSaveKey + "\n",
                                  state.saveFrame + 10, args);
  ASSERT_EQ(first.exitCode, 0) << first.err;

  // Run 2: a new start, L, captures over one cycle of the click-wait icon.
  args = folders;
  auto afterLoad = [&](int step) { return out.File("after_" + std::to_string(step) + ".png"); };
  for (int step = 0; step < kIconSteps; ++step) {
    args.insert(args.end(), {"--shot", std::to_string(kFirstCapture + step * kIconTicks) + ":" + afterLoad(step)});
  }
  ProcessResult second = game.Play("0 move 5 5\n" + std::to_string(kLoadFrame) + " key " + kQuickLoadKey + "\n",
                                   kFirstCapture + kIconSteps * kIconTicks, args);
  ASSERT_EQ(second.exitCode, 0) << second.err;

  const Picture atSave = LoadPicture(out.File("at_save.png"));
  ASSERT_GT(atSave.width, 0);
  bool found = false;
  for (int step = 0; step < kIconSteps && !found; ++step) {
    const Picture after = LoadPicture(afterLoad(step));
    found = after.width == atSave.width && after.height == atSave.height && after.bgra == atSave.bgra;
  }
  // On a failure, the difference images of the first capture after the load.
  EXPECT_TRUE(found) << FramesEqual(std::string("restore-") + state.name, LoadPicture(afterLoad(0)), atSave).message();

}

// A recording's samples (interleaved stereo, 16-bit).
std::vector<int16_t> Samples(const std::string& wavPath) {
  const std::string file = ReadAll(wavPath);
  std::vector<int16_t> samples(file.size() > 44 ? (file.size() - 44) / 2 : 0);
  if (!samples.empty()) std::memcpy(samples.data(), file.data() + 44, samples.size() * 2);
  return samples;
}

// Music and a looping effect restart from their beginnings on a load, as they started in the
// saved run: once the sound the load stopped has faded out, the sound after the load equals the
// sound after their first start, sample for sample.
TEST(SaveRestoreSound, MusicAndLoopEffectSoundAfterALoadAsWhenTheyStarted) {
  const State& state = kStates[sizeof kStates / sizeof kStates[0] - 1];
  ASSERT_EQ(std::string(state.name), "SOUND");
  PatchedDemo game({{state.name, state.script}});
  ASSERT_TRUE(game.ok());
  TempFolder out;
  const std::vector<std::string> folders = PlayerFolderArgs(out.path());
  ASSERT_FALSE(folders.empty());
  auto recording = [&](const char* name) {
    std::vector<std::string> args = folders;
    args.insert(args.end(), {"--audio", out.File(name)});
    return args;
  };
  ProcessResult first = game.Play("0 drop /anywhere/SOUND.S\n0 move 5 5\n" + std::to_string(state.saveFrame + 1) + " key " +
                                      kQuickSaveKey + "\n",
                                  state.saveFrame + 10,
                                  recording("first.wav"));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // Run 2 starts on the title, whose music the load stops.
  ProcessResult second = game.Play("0 move 5 5\n" + std::to_string(kLoadFrame) + " key " + kQuickLoadKey + "\n",
                                   kLoadFrame + 100,
                                   recording("second.wav"));
  ASSERT_EQ(second.exitCode, 0) << second.err;

  constexpr size_t kFrame = 44100 / 60 * 2;  // samples per display frame
  const std::vector<int16_t> started = Samples(out.File("first.wav"));
  const std::vector<int16_t> loaded = Samples(out.File("second.wav"));
  const size_t start = std::find_if(started.begin(), started.end(), [](int16_t v) { return v != 0; }) - started.begin();
  // Run 1's sound from 15 frames after its start (the title music's fade-out is over by then in
  // run 2) to before the save; found in run 2 by its first 400 samples, then compared whole.
  const size_t from = start + 15 * kFrame, length = 70 * kFrame;
  ASSERT_GE(started.size(), from + length);
  const auto window = started.begin() + static_cast<ptrdiff_t>(from);
  auto at = std::search(loaded.begin(), loaded.end(), window, window + 400);
  ASSERT_NE(at, loaded.end()) << "the sound of the saved run is nowhere after the load";
  const size_t loadedFrom = static_cast<size_t>(at - loaded.begin());
  EXPECT_GE(loadedFrom, size_t{kLoadFrame} * kFrame) << "it sounded before the load";
  ASSERT_GE(loaded.size(), loadedFrom + length);
  size_t differing = 0;
  for (size_t i = 0; i < length; ++i) differing += started[from + i] != loaded[loadedFrom + i];
  EXPECT_EQ(differing, 0u) << "of " << length << " samples";
}

INSTANTIATE_TEST_SUITE_P(States, SaveRestore, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<State>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tova::test
