// Saving and loading a game in an engine: the round trip, the values a load keeps, refused files
// and the global file's second copy.
#include <gtest/gtest.h>

#include "app/run_frame.h"
#include "archive/load_script_image.h"
#include "platform/files.h"
#include "platform/temp_folder.h"
#include "scene/compose.h"
#include "scene/scene_layers.h"
#include "scene/scene_fixture.h"
#include "screens/save_data.h"
#include "screens/save_files.h"
#include "screens/save_state.h"
#include "script/system_vars.h"
#include "support/script_source.h"

namespace tova::test {
namespace {

// A function-local static lets FetchStory, a plain function with no context argument, reach the
// compiled script. Clearing it makes the script unavailable to a load.
std::vector<uint8_t>& StoryBytes() {
  static std::vector<uint8_t> bytes;
  return bytes;
}

// Returns only the script named "TEST". The image records the real length and then carries 256
// zero bytes beyond it.
std::optional<ScriptImage> FetchStory(Engine&, const std::string& name) {
  if (name != "TEST" || StoryBytes().empty()) return std::nullopt;
  ScriptImage image;
  image.bytes = StoryBytes();
  image.length = image.bytes.size();
  image.bytes.resize(image.length + 256, 0);
  return image;
}

class SaveGameTest : public SceneTest {
 protected:
  std::unique_ptr<platform::PrivateTempFolder> temp = platform::PrivateTempFolder::Create();
  platform::SettingsStore* settings = nullptr;

  // The save folder is the private temp folder with any trailing '/' removed. The 16 x 12
  // thumbnail size fixes the slot file size checked by SlotFileSize(16, 12). PlayContext 1 allows
  // slot writes; 2 refuses them, as SaveControlAndPlayContext shows.
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(temp);
    std::string folder = temp->path();
    if (folder.back() == '/') folder.pop_back();
    engine().startup.saveFolder = folder;
    SaveStateOf(engine()) = SaveState{};
    engine().config.saveScreen.thumbnailSize = {16, 12};
    engine().script.calls.fetchScript = FetchStory;
    engine().state.gameMode = kModeStory;
    PlayContext(engine()) = 1;
    // The same source is compiled for FetchStory and loaded into the engine, so a load finds the
    // script that was running when the game was saved.
    StoryBytes() = CompileSource("line one\n\\\nline two\n\\\n");
    ASSERT_TRUE(LoadStorySource(engine(), "line one\n\\\nline two\n\\\n"));
    AddPicture("BG_A", {64, 48, 10, 20, 30});
    AddPicture("BG_B", {64, 48, 200, 100, 0});
    AddPicture("CHR", {20, 30, 0, 0, 255});
  }
  const std::string& Folder() { return engine().startup.saveFolder; }
  // Copies the composed back buffer of kWidth x kHeight 4-byte pixels so two frames can be
  // compared byte for byte.
  std::vector<uint8_t> Frame() {
    ComposeFrame(engine());
    const uint8_t* p = renderer().BackBufferPixels();
    return std::vector<uint8_t>(p, p + static_cast<size_t>(kWidth) * kHeight * 4);
  }
};

TEST_F(SaveGameTest, RoundTripRestoresTheFrameAndTheVariables) {
  SetBackground(engine(), "BG_A", -1);
  const std::string names[2] = {"CHR", "CHR"};
  ShowLineup(engine(), 2, names, -1);
  engine().vars.v[100] = 1234;
  engine().vars.f[7] = true;
  engine().vars.strings[9] = "Chapter";
  const std::vector<uint8_t> before = Frame();
  ASSERT_TRUE(SaveGame(engine(), 1));
  EXPECT_EQ(platform::ReadWholeFile(SlotPath(Folder(), 1))->size(), SlotFileSize(16, 12));
  // Slot 0's path is the global file, which a slot save writes as well.
  EXPECT_TRUE(platform::FileExists(SlotPath(Folder(), 0)));

  // Change everything, and the values a load must keep.
  SetBackground(engine(), "BG_B", -1);
  ClearCharacters(engine(), -1);
  engine().vars.v[100] = 1;
  engine().vars.f[7] = false;
  engine().vars.s[6] = 77;                  // kept across a load
  engine().vars.b[20000 + 5] = 9;           // B30005: global, kept
  engine().vars.strings[9] = "Other";
  ASSERT_NE(Frame(), before);

  // The load restores the picture and the per-slot variables, but leaves the S values and the
  // global B bytes as they are in memory.
  ASSERT_TRUE(LoadGame(engine(), 1));
  ASSERT_FALSE(transitions().empty());
  EXPECT_EQ(transitions().back(), 2);  // the loaded game fades in over 15 frames
  EXPECT_EQ(Frame(), before);
  EXPECT_EQ(engine().vars.v[100], 1234);
  EXPECT_TRUE(engine().vars.f[7]);
  EXPECT_EQ(engine().vars.strings[9], "Chapter");
  EXPECT_EQ(engine().vars.s[6], 77);
  EXPECT_EQ(engine().vars.b[20005], 9);
  EXPECT_EQ(engine().state.gameMode, kModeStory);
}

// With the wide view on and no thumbnail picture, the thumbnail is the part of the wide picture
// the view shows: at zoom 1000 per mille, a 640 x 480 picture centred on (320, 240) gives the
// 16 x 12 thumbnail rows 120 + 20 y and columns 160 + 20 x.
TEST_F(SaveGameTest, ThumbnailOfTheWideViewIsThePartItShows) {
  SetBackground(engine(), "BG_A", -1);
  std::vector<uint8_t> wide(size_t{640} * 480 * 4);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      uint8_t* p = &wide[(static_cast<size_t>(y) * 640 + x) * 4];
      p[0] = static_cast<uint8_t>(x / 4);
      p[1] = static_cast<uint8_t>(y / 4);
      p[2] = 7;
      p[3] = 255;
    }
  }
  engine().scene.background.wideImage = renderer().AdoptSoftImage(640, 480, std::move(wide));
  SVar(engine(), svar::kWideMode) = 2;
  // The wide-view system values are scaled by 256, for the zoom and for the centre alike.
  SVar(engine(), svar::kWideZoom) = 1000 * 256;
  SVar(engine(), svar::kWideWidth) = 640;
  SVar(engine(), svar::kWideHeight) = 480;
  SVar(engine(), svar::kWideCentreX) = 320 * 256;
  SVar(engine(), svar::kWideCentreY) = 240 * 256;
  ASSERT_TRUE(SaveGame(engine(), 1));
  const int thumbnail = ThumbnailOf(engine(), 1);
  const uint8_t* pixels = renderer().SoftImagePixels(thumbnail);
  ASSERT_NE(pixels, nullptr);
  const int pitch = renderer().SoftImagePitch(thumbnail);
  const struct {
    int x, y;
    uint8_t b, g;
  } cases[] = {{0, 0, 40, 30}, {15, 0, 115, 30}, {0, 11, 40, 85}, {15, 11, 115, 85}};
  for (const auto& c : cases) {
    const uint8_t* p = pixels + c.y * pitch + c.x * 4;
    EXPECT_EQ(p[0], c.b) << c.x << "," << c.y;
    EXPECT_EQ(p[1], c.g) << c.x << "," << c.y;
    EXPECT_EQ(p[2], 7);
  }
}

TEST_F(SaveGameTest, RefusedSlotsLeaveTheGameAndTheFile) {
  SetBackground(engine(), "BG_A", -1);
  engine().vars.v[1] = 5;
  ASSERT_TRUE(SaveGame(engine(), 2));
  const std::vector<uint8_t> file = *platform::ReadWholeFile(SlotPath(Folder(), 2));
  engine().vars.v[1] = 6;

  // The thumbnail size changed in the configuration: every earlier slot is the wrong size.
  engine().config.saveScreen.thumbnailSize = {32, 24};
  EXPECT_FALSE(LoadGame(engine(), 2));
  EXPECT_EQ(SaveStateOf(engine()).lastNotice, kLoadRefusedNotice);
  // A refused load leaves memory as it was, does not request a quit and does not touch the file.
  EXPECT_EQ(engine().vars.v[1], 6);
  EXPECT_EQ(engine().state.quitRequested, 0);
  EXPECT_EQ(*platform::ReadWholeFile(SlotPath(Folder(), 2)), file);

  // Unreadable header strings.
  engine().config.saveScreen.thumbnailSize = {16, 12};
  std::vector<uint8_t> broken = file;
  // Bytes 2 up to kSlotHeaderSize hold the header strings after the two-byte backlog count.
  // Filling them with 'x' leaves no terminating zero, which the parser refuses.
  std::fill(broken.begin() + 2, broken.begin() + kSlotHeaderSize, 'x');
  ASSERT_TRUE(WriteSlotFile(Folder(), 3, broken));
  EXPECT_FALSE(LoadGame(engine(), 3));
  EXPECT_EQ(engine().vars.v[1], 6);
  EXPECT_FALSE(LoadGame(engine(), 4));  // no file: nothing happens

  // The saved script is gone from the game.
  StoryBytes().clear();
  // FetchStory now returns nothing for the saved script, so the load is refused with memory
  // unchanged.
  EXPECT_FALSE(LoadGame(engine(), 2));
  EXPECT_EQ(engine().vars.v[1], 6);
  EXPECT_EQ(engine().state.quitRequested, 0);
}

TEST_F(SaveGameTest, SaveControlAndPlayContext) {
  PlayContext(engine()) = 2;  // a recollection writes no slot
  EXPECT_FALSE(SaveGame(engine(), 1));
  EXPECT_FALSE(SlotExists(Folder(), 1));
  PlayContext(engine()) = 1;
  // S0 set to 1 blocks the automatic save; with it cleared, the save goes to slot 21.
  engine().config.saveScreen.autoSavePage = 3;
  engine().vars.s[0] = 1;
  EXPECT_FALSE(AutoSave(engine()));
  engine().vars.s[0] = 0;
  EXPECT_TRUE(AutoSave(engine()));
  EXPECT_TRUE(SlotExists(Folder(), 21));
  EXPECT_EQ(SaveStateOf(engine()).latestSlot, 0);  // the automatic-save page is no latest save
}

TEST_F(SaveGameTest, DamagedGlobalFileFallsBackToItsSecondCopy) {
  engine().vars.e[3] = true;
  engine().vars.g[10] = 42;
  ASSERT_TRUE(SaveGame(engine(), 0));
  std::vector<uint8_t> damaged = *platform::ReadWholeFile(SlotPath(Folder(), 0));
  // Byte 10 lies inside the checksummed part of the global file, so the file fails validation.
  damaged[10] ^= 0xFF;
  ASSERT_TRUE(platform::WritePrivateFileAtomic(SlotPath(Folder(), 0), damaged));

  SceneTest::SetUp();  // a new engine, as at the next start
  engine().startup.saveFolder = temp->path().back() == '/' ? temp->path().substr(0, temp->path().size() - 1) : temp->path();
  // Loading slot 0 reads the global file. When it is invalid, the second copy written by the save
  // is used and the damaged file is moved to GlobalDamagedPath.
  LoadGame(engine(), 0);
  EXPECT_TRUE(engine().vars.e[3]);
  EXPECT_EQ(engine().vars.g[10], 42);
  EXPECT_EQ(*platform::ReadWholeFile(GlobalDamagedPath(Folder())), damaged);  // kept aside

  // Neither good: the flags start empty.
  ASSERT_TRUE(platform::WritePrivateFileAtomic(SlotPath(Folder(), 0), damaged));
  ASSERT_TRUE(platform::WritePrivateFileAtomic(GlobalBackupPath(Folder()), damaged));
  SceneTest::SetUp();
  engine().startup.saveFolder = temp->path().back() == '/' ? temp->path().substr(0, temp->path().size() - 1) : temp->path();
  LoadGame(engine(), 0);
  EXPECT_FALSE(engine().vars.e[3]);
  EXPECT_TRUE(platform::FileExists(GlobalDamagedPath(Folder()) + "2"));
}

TEST_F(SaveGameTest, FailedSaveTellsThePlayerAndKeepsTheOldFiles) {
  ASSERT_TRUE(SaveGame(engine(), 1));
  const std::vector<uint8_t> slot = *platform::ReadWholeFile(SlotPath(Folder(), 1));
  const std::vector<uint8_t> global = *platform::ReadWholeFile(SlotPath(Folder(), 0));
  engine().vars.v[1] = 99;
  engine().vars.e[1] = true;
  // Every write step fails, for the slot file and the global file alike.
  platform::SetFileStepHook([](platform::FileStep step, const std::string&, void*) { return step != platform::FileStep::kWrite; },
                            nullptr);
  EXPECT_FALSE(SaveGame(engine(), 1));
  platform::SetFileStepHook(nullptr, nullptr);
  EXPECT_EQ(SaveStateOf(engine()).lastNotice, kSaveFailedNotice);
  EXPECT_EQ(*platform::ReadWholeFile(SlotPath(Folder(), 1)), slot);
  EXPECT_EQ(*platform::ReadWholeFile(SlotPath(Folder(), 0)), global);
  // Three entries means the failed writes left no temporary files behind.
  EXPECT_EQ(platform::ListDirectory(Folder()).size(), 3u);  // slot, global file, its second copy
}

// The global file cannot be written (a full disk): the first failure is told, the next ones are
// not until a write succeeds again.
TEST_F(SaveGameTest, GlobalFileThatCannotBeWrittenIsToldOncePerSpell) {
  const std::string global = SlotPath(Folder(), 0);
  const size_t before = headless().messageBoxes().size();
  // The hook fails only writes to a path containing the global file's path, passed in through the
  // context pointer. The const_cast only fits the void* parameter; the hook does not modify the
  // string.
  platform::SetFileStepHook(
      [](platform::FileStep step, const std::string& path, void* context) {
        return step != platform::FileStep::kWrite || path.find(*static_cast<const std::string*>(context)) == std::string::npos;
      },
      const_cast<std::string*>(&global));
  EXPECT_FALSE(SaveGame(engine(), 0));
  EXPECT_TRUE(SaveGame(engine(), 1));  // the slot itself is written
  EXPECT_FALSE(SaveGame(engine(), 0));
  EXPECT_EQ(headless().messageBoxes().size(), before + 1);
  platform::SetFileStepHook(nullptr, nullptr);
  EXPECT_TRUE(SaveGame(engine(), 0));
  platform::SetFileStepHook(
      [](platform::FileStep step, const std::string&, void*) { return step != platform::FileStep::kWrite; }, nullptr);
  EXPECT_FALSE(SaveGame(engine(), 0));
  platform::SetFileStepHook(nullptr, nullptr);
  EXPECT_EQ(headless().messageBoxes().size(), before + 2);
  EXPECT_EQ(SaveStateOf(engine()).lastNotice, kGlobalFailedNotice);
}

}  // namespace
}  // namespace tova::test
