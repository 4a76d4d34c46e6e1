// Start-up reading of the engine configuration file "_CONFIG.TVA" and of the per-user values,
// and the calls through which later code reads and writes the game's per-user values.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/engine.h"
#include "app/game_config.h"
#include "platform/settings_store.h"

namespace tova {

// The key and section shared by every game the engine runs.
inline constexpr char kVendorKey[] = "Software\\Kestrelworks";
inline constexpr char kVendorSection[] = "TOVA";
inline constexpr char kConfigFileName[] = "_CONFIG.TVA";

// Reads "GAME_SET_DIR" (and changes the current folder to it), then "_CONFIG.TVA" into
// engine.config, then the game's own per-user values: the start-up screen state, G57, the
// option-default G variables, the character names (strings 0..3, defaults in 10..13, S6 when
// one was changed), the font choices. Also sets engine.state.screenWidth/screenHeight and
// screenState. Returns true when "_CONFIG.TVA" cannot be opened; then nothing else is read.
// Nothing is written back. With applyGameSetDir false the current folder is kept (a game
// folder named on the command line wins over "GAME_SET_DIR").
bool LoadSettings(Engine& engine, platform::SettingsStore& store, bool applyGameSetDir = true);

// Everything that comes from the file alone: the named fields of an image (the first 4096
// bytes of data; a shorter image reads as if padded with zeros), their conversions, the
// screen size, the derived values and the registry key and section names. The per-user
// values of config are left to LoadSettings.
void ReadConfigImage(const uint8_t* data, size_t size, GameConfig& config);

// Per-user values of the game under engine.config's key and section. Each call opens the
// store, touches one value and closes it. The writers return false when there is no store or
// the write failed; the readers give the fallback then.
bool WriteRegistryInt(Engine& engine, const std::string& name, int value);
// The player's option settings (G variables) that the configuration file gives defaults for.
void SeedOptionVariables(const GameConfig& config, Variables& vars);
bool WriteRegistryString(Engine& engine, const std::string& name, const std::string& value);
int ReadRegistryInt(const Engine& engine, const std::string& name, int fallback);
std::string ReadRegistryString(const Engine& engine, const std::string& name, const std::string& fallback);

}  // namespace tova
