// What a check reads from a game folder: the archive tables, every compiled script, the
// definition lists, the click-map texts and the configuration image.
#pragma once
#include <cstdint>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/definitions.h"
#include "archive/archive_set.h"
#include "script/compiled_script.h"

namespace tova::tool::check {

struct GameScript {
  std::string name;     // upper-cased Shift-JIS, as the archives name it
  std::string display;  // how reports name it (UTF-8): the source path, or the name
  CompiledScript script;
  std::vector<std::string> sourceLines;  // Shift-JIS, when checked from sources
};

struct GameData {
  ArchiveSet archives;
  std::array<std::optional<FileTable>, kSoundSets> voices;   // "tv_cv.tva", "tv_cv2.tva", ...
  std::array<std::optional<FileTable>, kSoundSets> effects;  // "tv_se.tva", ...
  std::map<std::string, GameScript> scripts;  // by upper-cased name
  DefinitionLists definitions;
  std::vector<std::string> mapTexts;  // the strings of "_MAP" (empty without it)
  std::optional<std::vector<uint8_t>> config;  // "_CONFIG.TVA"
  std::string configDisplay = "_CONFIG.TVA";
  std::vector<std::string> configLines;  // the configuration text, when checked from sources
  // Problems found while loading (scripts that do not parse, archives missing).
  std::vector<std::pair<std::string, std::string>> loadErrors;  // where, what

  // The 1-based source line of text `index` of a rule file (0 when the source is not at hand).
  int ruleLine(const GameScript& script, size_t index) const;
  // The 1-based line of the configuration text that sets the field (0 when not at hand).
  int configLine(const std::string& field) const;
};

// Reads the archive tables and the configuration file of gameDir.
GameData LoadArchives(const std::string& gameDir);
// Every compiled script of the script and patch archives, in the engine's order of precedence.
void LoadArchiveScripts(GameData& game);
void AddScript(GameData& game, GameScript script);
// The definition lists and the click-map texts, from the scripts loaded.
void ReadDataScripts(GameData& game);

// Archive look-ups in the engine's search orders.
bool PictureKnown(const GameData& game, const std::string& upperName);
bool VoiceKnown(const GameData& game, const std::string& upperName);
bool EffectKnown(const GameData& game, const std::string& upperName);

}  // namespace tova::tool::check
