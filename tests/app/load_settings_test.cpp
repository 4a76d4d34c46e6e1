// LoadSettings: the configuration file, its conversions and defaults, and the per-user values.
#include "app/load_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/frame_check.h"

namespace tova {
namespace {

using platform::SettingsStore;
using test::TempFolder;

// A zero-filled configuration image; kConfigFileSize is the default, and other sizes test short
// and long files.
std::vector<uint8_t> Image(size_t size = kConfigFileSize) { return std::vector<uint8_t>(size, 0); }

void PutText(std::vector<uint8_t>& image, size_t offset, const std::string& text) {
  std::copy(text.begin(), text.end(), image.begin() + offset);
}

// Little-endian 16-bit write, low byte first: 1000 becomes E8 03.
void Put16(std::vector<uint8_t>& image, size_t offset, int value) {
  image[offset] = static_cast<uint8_t>(value);
  image[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// Little-endian 32-bit write: 0x00123456 is stored as 56 34 12 00.
void Put32(std::vector<uint8_t>& image, size_t offset, uint32_t value) {
  for (int b = 0; b < 4; ++b) image[offset + b] = static_cast<uint8_t>(value >> (8 * b));
}

class LoadSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The working folder is saved because LoadSettings changes into the game folder; TearDown goes
    // back to it.
    previousFolder_ = platform::CurrentDirectory();
    store_ = std::make_unique<SettingsStore>(settingsFolder_.path());
    engine_ = std::make_unique<Engine>();
    engine_->settings = store_.get();
    // The game folder is reached the way a player would set it up: through "GAME_SET_DIR".
    ASSERT_TRUE(store_->WriteString(kVendorKey, kVendorSection, "GAME_SET_DIR", gameFolder_.path()));
  }
  void TearDown() override { platform::ChangeDirectory(previousFolder_); }

  void WriteConfig(const std::vector<uint8_t>& image) {
    ASSERT_TRUE(test::WriteBytes(gameFolder_.File("_CONFIG.TVA"), image));
  }
  // Per-user value of the game whose key and section the file gives.
  void WriteGameValue(const std::string& key, const std::string& section, const std::string& name,
                      const std::string& value) {
    ASSERT_TRUE(store_->WriteString(key, section, name, value));
  }
  // LoadSettings returns true when the configuration file is missing and false once it is read,
  // which is why most tests assert it false.
  bool Load() { return LoadSettings(*engine_, *store_); }
  const GameConfig& config() const { return engine_->config; }

  TempFolder gameFolder_;
  TempFolder settingsFolder_;
  std::string previousFolder_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(LoadSettingsTest, ScreenSizeFromPresetOrCustomValues) {
  struct Case {
    int preset, width, height, expectedWidth, expectedHeight;
  };
  // Presets 0 to 3 pick fixed sizes, 4 and 9 take the custom width and height from offsets 512 and
  // 514, and a custom size that is zero, negative or 30000 wide falls back to 640 x 480.
  const Case cases[] = {
      {0, 1000, 900, 640, 480},   {1, 1000, 900, 800, 600},  {2, 1000, 900, 1024, 768},
      {3, 1000, 900, 1280, 720},  {4, 1000, 900, 1000, 900}, {9, 1920, 1080, 1920, 1080},
      {4, 0, 0, 640, 480},        {4, -5, 300, 640, 480},    {4, 30000, 200, 640, 480},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = Image();
    image[520] = static_cast<uint8_t>(c.preset);
    Put16(image, 512, c.width);
    Put16(image, 514, c.height);
    WriteConfig(image);
    // Each case loads into the same engine, so the expectations also show that no size survives
    // from the case before.
    ASSERT_FALSE(Load());
    // The trace is opened after the load, so only the expectations below carry the preset number.
    SCOPED_TRACE(c.preset);
    EXPECT_EQ(config().screenWidth, c.expectedWidth);
    EXPECT_EQ(config().screenHeight, c.expectedHeight);
    EXPECT_EQ(engine_->state.screenWidth, c.expectedWidth);
    EXPECT_EQ(engine_->state.screenHeight, c.expectedHeight);
  }
}

TEST_F(LoadSettingsTest, RegistryKeyAndSectionFallBackToGameNameAndTitle) {
  std::vector<uint8_t> image = Image();
  PutText(image, 0, "GameName");
  PutText(image, 64, "Window Title");
  WriteConfig(image);
  // With no own key or section in the file, the game name gives Software\\GameName and the window
  // title gives the section.
  WriteGameValue("Software\\GameName", "Window Title", "CFG_SCR", "2");
  ASSERT_FALSE(Load());
  EXPECT_EQ(config().registryKey, "Software\\GameName");
  EXPECT_EQ(config().registrySection, "Window Title");
  EXPECT_EQ(engine_->state.screenState, 2);

  // Text at 128 and 160 overrides both, and the value stored under the old pair is no longer read.
  PutText(image, 128, "OwnKey");
  PutText(image, 160, "OwnSection");
  WriteConfig(image);
  WriteGameValue("Software\\OwnKey", "OwnSection", "CFG_SCR", "1");
  ASSERT_FALSE(Load());
  EXPECT_EQ(config().registryKey, "Software\\OwnKey");
  EXPECT_EQ(config().registrySection, "OwnSection");
  EXPECT_EQ(engine_->state.screenState, 1);
  // The writers use the same key and section.
  ASSERT_TRUE(WriteRegistryInt(*engine_, "LATEST_SAVE", 7));
  EXPECT_EQ(store_->ReadInt("Software\\OwnKey", "OwnSection", "LATEST_SAVE", 0), 7);
  EXPECT_EQ(ReadRegistryInt(*engine_, "LATEST_SAVE", 0), 7);
}

TEST_F(LoadSettingsTest, FontAdjustment) {
  struct Case {
    const char* adjust;
    int size;
  };
  // FONT_ADJ 1 adds two to the file's size of 20, 2 takes two off, and an absent, 0 or unknown
  // value such as 5 leaves it; fontSize stays 20 in every case.
  const Case cases[] = {{nullptr, 20}, {"0", 20}, {"1", 22}, {"2", 18}, {"5", 20}};
  std::vector<uint8_t> image = Image();
  PutText(image, 0, "G");
  image[518] = 20;
  WriteConfig(image);
  for (const Case& c : cases) {
    // Stored values persist across iterations, so each case overwrites the one before, and the
    // absent case has to come first.
    if (c.adjust) WriteGameValue("Software\\G", "", "FONT_ADJ", c.adjust);
    ASSERT_FALSE(Load());
    EXPECT_EQ(config().messageFontSize, c.size) << (c.adjust ? c.adjust : "absent");
    EXPECT_EQ(config().fontSize, 20);
  }
  WriteGameValue("Software\\G", "", "FONT_NAME", "IPAexGothic");
  ASSERT_FALSE(Load());
  EXPECT_EQ(config().fontName, "IPAexGothic");
}

TEST_F(LoadSettingsTest, ChangedNameSetsTheFlagAndS6) {
  std::vector<uint8_t> image = Image();
  PutText(image, 0, "G");
  const std::string defaults[4] = {"\x91\xBE\x98\x59", "Hanako", "Jiro", "Saburo"};  // 太郎 in Shift-JIS
  // The four default names sit 16 bytes apart from offset 192.
  for (int i = 0; i < 4; ++i) PutText(image, 192 + 16 * i, defaults[i]);
  WriteConfig(image);

  ASSERT_FALSE(Load());
  EXPECT_EQ(config().namesChanged, 0);
  EXPECT_EQ(engine_->vars.s[6], 0);
  for (int i = 0; i < 4; ++i) {
    // Strings 0 to 3 hold the current names and 10 to 13 copies of the defaults, so a changed name
    // shows as a difference between the two sets.
    EXPECT_EQ(engine_->vars.strings[i], defaults[i]);
    EXPECT_EQ(engine_->vars.strings[10 + i], defaults[i]);
  }

  WriteGameValue("Software\\G", "", "NAME2", "\x89\xD4\x8E\x71");  // 花子
  // A fresh engine, so names from the first load cannot carry into the second.
  engine_ = std::make_unique<Engine>();
  ASSERT_FALSE(Load());
  EXPECT_EQ(config().namesChanged, 1);
  EXPECT_EQ(engine_->vars.s[6], 1);
  EXPECT_EQ(engine_->vars.strings[0], defaults[0]);
  EXPECT_EQ(engine_->vars.strings[1], "\x89\xD4\x8E\x71");
  EXPECT_EQ(engine_->vars.strings[11], "Hanako");
  EXPECT_EQ(config().names[1], "\x89\xD4\x8E\x71");
}

TEST_F(LoadSettingsTest, ShortFileReadsItsTailAsZeros) {
  // A 1500-byte file: the missing tail reads as zero, and the expected auto speed 127, text speed
  // 100 and 2 x 5 save grid come out anyway, mirrored into g[69] and g[58].
  std::vector<uint8_t> image = Image(1500);
  PutText(image, 0, "Short");
  image[520] = 3;
  WriteConfig(image);
  ASSERT_FALSE(Load());
  EXPECT_EQ(config().gameName, "Short");
  EXPECT_EQ(config().screenWidth, 1280);
  EXPECT_EQ(config().autoSpeed, 127);
  EXPECT_EQ(config().textSpeed, 100);
  EXPECT_EQ(config().saveScreen.columns, 2);
  EXPECT_EQ(config().saveScreen.rows, 5);
  EXPECT_EQ(engine_->vars.g[69], 127);
  EXPECT_EQ(engine_->vars.g[58], 100);
  EXPECT_EQ(config().raw[1499], 0);
}

TEST_F(LoadSettingsTest, LongFileReadsOnlyItsFirst4096Bytes) {
  std::vector<uint8_t> image = Image(5000);
  // Bytes past 4096 are filled with 0xAB so that reading any of them would show in raw, which must
  // equal the file's first 4096 bytes.
  for (size_t i = 4096; i < image.size(); ++i) image[i] = 0xAB;
  image[2016] = 200;  // voice volume 1
  image[4095] = 0x5A;
  WriteConfig(image);
  ASSERT_FALSE(Load());
  EXPECT_EQ(config().voiceVolumes[0], 200);
  EXPECT_TRUE(std::equal(config().raw.begin(), config().raw.end(), image.begin()));
}

TEST_F(LoadSettingsTest, MissingFileReadsNothingElse) {
  WriteGameValue("Software\\", "", "CFG_SCR", "1");
  WriteGameValue("Software\\", "", "SOUND_GLOBAL", "1");
  engine_->vars.g[57] = 33;
  EXPECT_TRUE(Load());
  EXPECT_EQ(engine_->state.screenState, 0);
  EXPECT_EQ(engine_->vars.g[57], 33);
  EXPECT_EQ(engine_->state.screenWidth, 640);
  EXPECT_TRUE(config().registryKey.empty());
  // The game folder was still entered first.
  EXPECT_TRUE(std::filesystem::equivalent(platform::CurrentDirectory(), gameFolder_.path()));
}

TEST_F(LoadSettingsTest, GameSetDirChangesTheFolderBeforeTheFileIsRead) {
  std::vector<uint8_t> image = Image();
  PutText(image, 0, "FromGameDir");
  WriteConfig(image);
  // The test starts in another folder, so finding the file shows LoadSettings moved to
  // GAME_SET_DIR first.
  ASSERT_TRUE(platform::ChangeDirectory(settingsFolder_.path()));
  ASSERT_FALSE(Load());
  EXPECT_TRUE(std::filesystem::equivalent(platform::CurrentDirectory(), gameFolder_.path()));
  EXPECT_EQ(config().gameName, "FromGameDir");
}

TEST_F(LoadSettingsTest, ConfigFileNameInAnotherCaseIsFound) {
  std::vector<uint8_t> image = Image();
  PutText(image, 0, "Lower");
  // Only a lower-case name is written, so the file must be matched without regard to case.
  ASSERT_TRUE(test::WriteBytes(gameFolder_.File("_config.tva"), image));
  ASSERT_FALSE(Load());
  EXPECT_EQ(config().gameName, "Lower");
}

TEST_F(LoadSettingsTest, RegistryValuesAndTheirDefaults) {
  std::vector<uint8_t> image = Image();
  PutText(image, 0, "G");
  image[1568] = 2;  // CFG_SCR default
  image[1574] = 1;  // SOUND_GLOBAL default
  WriteConfig(image);
  ASSERT_FALSE(Load());
  // With nothing stored, the file's defaults apply: state 2 both live and as startScreenState, and
  // g[57] is 1.
  EXPECT_EQ(engine_->state.screenState, 2);
  EXPECT_EQ(config().startScreenState, 2);
  EXPECT_EQ(engine_->vars.g[57], 1);
  EXPECT_EQ(config().fsX, 0);
  EXPECT_EQ(config().fontPrimitive, 0);

  // Stored values override the file: CFG_SCR 0 beats the file's default of 2.
  WriteGameValue("Software\\G", "", "CFG_SCR", "0");
  WriteGameValue("Software\\G", "", "SOUND_GLOBAL", "0");
  WriteGameValue("Software\\G", "", "FS_X", "1920");
  WriteGameValue("Software\\G", "", "FS_Y", "1080");
  WriteGameValue("Software\\G", "", "FONT_PRIMITIVE", "1");
  ASSERT_FALSE(Load());
  EXPECT_EQ(engine_->state.screenState, 0);
  EXPECT_EQ(engine_->vars.g[57], 0);
  EXPECT_EQ(config().fsX, 1920);
  EXPECT_EQ(config().fsY, 1080);
  EXPECT_EQ(config().fontPrimitive, 1);

  // A screen state the engine does not know, or a value that is not a number, gives the default.
  for (const char* bad : {"7", "-1", "full"}) {
    WriteGameValue("Software\\G", "", "CFG_SCR", bad);
    ASSERT_FALSE(Load());
    EXPECT_EQ(engine_->state.screenState, 2) << bad;
  }

  // A default the engine does not know in the file itself starts in the window.
  image[1568] = 9;
  WriteConfig(image);
  WriteGameValue("Software\\G", "", "CFG_SCR", "full");
  ASSERT_FALSE(Load());
  EXPECT_EQ(engine_->state.screenState, 0);
  EXPECT_EQ(config().startScreenState, 0);
}

TEST_F(LoadSettingsTest, ConversionsAndOptionSeeds) {
  std::vector<uint8_t> image = Image();
  image[520] = 3;  // 1280 x 720
  image[554] = 80;
  image[704] = 1;
  Put16(image, 706, 50);
  Put16(image, 708, 25);
  Put32(image, 1824, 0x00123456);
  Put32(image, 1828, 0xAB000000);
  PutText(image, 1024, "ab\x83\x61");  // "ab" then a Shift-JIS character whose trail byte is 'a'
  image[1569] = 3;
  image[1570] = 1;
  image[1571] = 1;
  image[1572] = 1;
  image[1573] = 1;
  image[1576] = 10;
  image[1577] = 20;
  image[1578] = 30;
  image[1579] = 60;
  image[1580] = 40;
  image[1581] = 2;
  image[1544] = 180;
  image[1528] = 3;
  WriteConfig(image);
  ASSERT_FALSE(Load());

  // 576 is 80 percent of the 720-pixel height from byte 554; with byte 704 at 1, the positions 50
  // and 25 likewise become 640 and 320, shares of the 1280-pixel width.
  EXPECT_EQ(config().baselinePixels, 576);
  EXPECT_EQ(config().positions[0], 640);
  EXPECT_EQ(config().positions[1], 320);
  // Colours get an opaque alpha byte: 0x123456 becomes 0xFF123456, and the file's own top byte,
  // 0xAB, is replaced.
  EXPECT_EQ(config().textColours[0], 0xFF123456u);
  EXPECT_EQ(config().textColours[1], 0xFF000000u);
  // Labels are upper-cased byte by byte except for a Shift-JIS trail byte, so the 0x61 after 0x83
  // stays lower case.
  EXPECT_EQ(config().configScreen.labels[0], "AB\x83\x61");
  EXPECT_EQ(config().saveScreen.columns, 3);
  EXPECT_EQ(config().saveScreen.rows, 5);

  // The option bytes were given distinct values, so each expectation shows which byte fed which g
  // slot.
  const Variables& g = engine_->vars;
  EXPECT_EQ(g.g[66], 3);
  EXPECT_EQ(g.g[63], 1);
  EXPECT_EQ(g.g[54], 1);
  EXPECT_EQ(g.g[55], 1);
  EXPECT_EQ(g.g[56], 1);
  EXPECT_EQ(g.g[48], 10);
  EXPECT_EQ(g.g[47], 20);
  EXPECT_EQ(g.g[46], 30);
  EXPECT_EQ(g.g[69], 60);
  EXPECT_EQ(g.g[58], 40);
  EXPECT_EQ(g.g[65], 2);
  EXPECT_EQ(g.g[67], 180);

  // Pixel positions stay as they are.
  image[704] = 2;
  WriteConfig(image);
  ASSERT_FALSE(Load());
  EXPECT_EQ(config().positions[0], 50);
}

TEST_F(LoadSettingsTest, NothingIsWrittenBackAtStartUp) {
  std::vector<uint8_t> image = Image();
  PutText(image, 0, "G");
  WriteConfig(image);
  std::vector<std::string> before = platform::ListDirectory(settingsFolder_.path());
  ASSERT_FALSE(Load());
  EXPECT_EQ(platform::ListDirectory(settingsFolder_.path()), before);
  // Loading must not add or remove files in the settings folder; the one file present is the one
  // SetUp's GAME_SET_DIR write created.
  EXPECT_EQ(before, std::vector<std::string>{"Software_Kestrelworks.ini"});
}

}  // namespace
}  // namespace tova
