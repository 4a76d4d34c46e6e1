/*
 * Reads the game's "_CONFIG.TVA" image from the current folder, after an optional move to the
 * stored game folder, and decodes it into GameConfig. It then derives the screen size and pixel
 * values, overlays the per-user values from the settings store and seeds the option variables.
 * LoadSettings returns true when no config file exists, with nothing changed, and false once
 * loaded. The four registry helpers use the key and section LoadSettings derived; with no settings
 * store, writes return false and reads return the fallback.
 */
#include "app/load_settings.h"

#include <algorithm>
#include <optional>

#include "app/config_fields.h"
#include "platform/files.h"
#include "text/font_set_choice.h"

namespace tova {

namespace {

// A custom screen size outside this range would make the back buffer impossible to allocate.
constexpr int kMaxScreenSide = 8192;

// Only a to z change, so bytes outside ASCII (such as Shift-JIS names) compare unchanged.
std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// "_CONFIG.TVA" in the current folder. Games copied from a case-insensitive file system may
// carry the name in another case; that file is taken when the exact name is absent.
std::optional<platform::Bytes> ReadConfigFile() {
  // The exact name wins; otherwise the first listed name that matches ignoring case is read.
  if (auto bytes = platform::ReadFileHead(kConfigFileName, kConfigFileSize)) return bytes;
  for (const std::string& name : platform::ListDirectory(".")) {
    if (UpperAscii(name) == kConfigFileName) return platform::ReadFileHead(name, kConfigFileSize);
  }
  return std::nullopt;
}

// Bytes 512 and 514 first, then the presets of byte 520.
void SetScreenSize(GameConfig& config) {
  // The custom size is the default and presets 0 to 3 replace it; a preset of 7 with a custom 1920
  // by 1080 stays 1920 by 1080.
  config.screenWidth = config.customScreenSize.width;
  config.screenHeight = config.customScreenSize.height;
  switch (config.screenSizePreset) {
    case 0: config.screenWidth = 640, config.screenHeight = 480; break;
    case 1: config.screenWidth = 800, config.screenHeight = 600; break;
    case 2: config.screenWidth = 1024, config.screenHeight = 768; break;
    case 3: config.screenWidth = 1280, config.screenHeight = 720; break;
    default: break;
  }
  // Checked after the presets, so only a custom size can fail it: a custom 0 by 0 becomes 640 by
  // 480.
  if (config.screenWidth < 1 || config.screenHeight < 1 || config.screenWidth > kMaxScreenSide ||
      config.screenHeight > kMaxScreenSide) {
    config.screenWidth = 640;
    config.screenHeight = 480;
  }
}

}  // namespace

// The option defaults of the file seed the player's settings; the global save file, when it
// is read later, replaces them. G57 comes from the per-user values instead.
void SeedOptionVariables(const GameConfig& config, Variables& vars) {
  vars.g[gvar::kRightClickAction] = config.rightClickAction;
  vars.g[gvar::kClickKeepsVoice] = config.clickKeepsVoice;
  vars.g[gvar::kReadColour] = config.readTextColour;
  vars.g[gvar::kKeepSkipAfterChoice] = config.skipAfterChoice;
  vars.g[gvar::kWheelBacklog] = config.wheelOpensBacklog;
  vars.g[gvar::kWindowTintR] = config.windowTint[0];
  vars.g[gvar::kWindowTintG] = config.windowTint[1];
  vars.g[gvar::kWindowTintB] = config.windowTint[2];
  vars.g[gvar::kAutoSpeed] = config.autoSpeed;
  vars.g[gvar::kTextSpeed] = config.textSpeed;
  vars.g[gvar::kSkipKind] = config.skipKind;
  vars.g[gvar::kWindowOpacity] = config.defaultWindowOpacity;
}

void ReadConfigImage(const uint8_t* data, size_t size, GameConfig& config) {
  // Zeroing first leaves every field past the end of a short file at zero; a longer file is cut at
  // kConfigFileSize.
  config.raw.fill(0);
  std::copy_n(data, std::min<size_t>(size, kConfigFileSize), config.raw.begin());
  ReadConfigFields(config.raw.data(), config);
  // The defaults stand until LoadSettings replaces them with stored names.
  for (int i = 0; i < 4; ++i) config.names[i] = config.defaultNames[i];

  // Must come before the percentage conversions below, which depend on the final screen size.
  SetScreenSize(config);

  ApplyFieldConversions(config);
  // Integer percentages truncate: 80 percent of 480 gives 384, and position 33 at width 800 gives
  // 264.
  config.baselinePixels = config.baselinePercent * config.screenHeight / 100;
  if (config.positionMode == 1) {
    for (int& position : config.positions) position = position * config.screenWidth / 100;
  }
  // Only the low byte of the offset's x decides whether the extended button is on.
  config.configScreen.extendedButtonOn = (config.configScreen.extendedButtonOffset.x & 0xFF) != 0;
  config.messageFontSize = config.fontSize;

  // Empty names fall back: the key to "Software\\" plus the game name, the section to the window
  // title.
  config.registryKey = "Software\\" + (config.registryKeyName.empty() ? config.gameName : config.registryKeyName);
  config.registrySection = config.registrySectionName.empty() ? config.windowTitle : config.registrySectionName;
}

bool LoadSettings(Engine& engine, platform::SettingsStore& store, bool applyGameSetDir) {
  // Read from the vendor key even when the folder is kept; a failed move is ignored and the file
  // is then looked for in the current folder.
  std::string gameDir = store.ReadString(kVendorKey, kVendorSection, "GAME_SET_DIR", "");
  if (applyGameSetDir && !gameDir.empty()) platform::ChangeDirectory(gameDir);

  std::optional<platform::Bytes> image = ReadConfigFile();
  if (!image) return true;

  GameConfig& config = engine.config;
  // Resetting drops every field of an earlier load before the new image is read.
  config = GameConfig{};
  ReadConfigImage(image->data(), image->size(), config);
  engine.state.screenWidth = config.screenWidth;
  engine.state.screenHeight = config.screenHeight;

  const std::string& key = config.registryKey;
  const std::string& section = config.registrySection;
  // A screen state the engine does not know falls back to the game's default, and a default the
  // engine does not know to the window.
  if (config.defaultScreenState < 0 || config.defaultScreenState > 2) config.defaultScreenState = 0;
  int screenState = store.ReadInt(key, section, "CFG_SCR", config.defaultScreenState);
  // A stored value outside 0 to 2 falls back to the already clamped default.
  config.startScreenState = (screenState >= 0 && screenState <= 2) ? screenState : config.defaultScreenState;
  engine.state.screenState = config.startScreenState;
  GVar(engine, gvar::kSoundWhenInactive) = store.ReadInt(key, section, "SOUND_GLOBAL", config.soundWhenInactive);
  config.fsX = store.ReadInt(key, section, "FS_X", 0);
  config.fsY = store.ReadInt(key, section, "FS_Y", 0);
  config.fontPrimitive = store.ReadInt(key, section, "FONT_PRIMITIVE", 0);

  // Runs before the names loop and after SOUND_GLOBAL, which the seeding never touches.
  SeedOptionVariables(config, engine.vars);

  for (int i = 0; i < 4; ++i) {
    const std::string& fallback = config.defaultNames[i];
    config.names[i] = store.ReadString(key, section, "NAME" + std::to_string(i + 1), fallback);
    engine.vars.strings[i] = config.names[i];
    // Strings 0 to 3 hold the current names and 10 to 13 the defaults; any difference marks the
    // names as changed.
    engine.vars.strings[10 + i] = fallback;
    if (config.names[i] != fallback) config.namesChanged = 1;
  }
  if (config.namesChanged) SVar(engine, svar::kNamesChanged) = 1;

  config.fontName = store.ReadString(key, section, "FONT_NAME", "");
  config.fontAdjust = store.ReadInt(key, section, "FONT_ADJ", 0);
  // Replaces the unadjusted size set while reading the image, now that the stored adjustment is
  // known.
  config.messageFontSize = AdjustedFontSize(config.fontSize, config.fontAdjust);
  return false;
}

// Returns false, writing nothing, when the engine has no settings store.
bool WriteRegistryInt(Engine& engine, const std::string& name, int value) {
  if (engine.settings == nullptr) return false;
  return engine.settings->WriteInt(engine.config.registryKey, engine.config.registrySection, name, value);
}

bool WriteRegistryString(Engine& engine, const std::string& name, const std::string& value) {
  if (engine.settings == nullptr) return false;
  return engine.settings->WriteString(engine.config.registryKey, engine.config.registrySection, name, value);
}

int ReadRegistryInt(const Engine& engine, const std::string& name, int fallback) {
  if (engine.settings == nullptr) return fallback;
  return engine.settings->ReadInt(engine.config.registryKey, engine.config.registrySection, name, fallback);
}

std::string ReadRegistryString(const Engine& engine, const std::string& name, const std::string& fallback) {
  if (engine.settings == nullptr) return fallback;
  return engine.settings->ReadString(engine.config.registryKey, engine.config.registrySection, name, fallback);
}

}  // namespace tova
