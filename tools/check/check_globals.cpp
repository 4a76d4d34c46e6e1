// Problems of the game as a whole that the engine would only meet at run time: no "_start",
// definition files whose template blocks do not expand, configuration fields out of range.
#include "app/config_fields.h"
#include "app/game_config.h"
#include "tools/check/findings.h"
#include "tools/check/game_data.h"
#include "tools/check/records.h"

namespace tova::tool::check {

namespace {

constexpr int kMaxScreenSide = 8192;
// The registry key the game made by "tova-tool new" had before each new game got its own.
constexpr const char* kTemplateRegistryKey = "my-game";  // larger screens fall back to 640 x 480 at start-up

// Template blocks of a rule file: a "{" inside an open block throws the open one away, a block
// never closed is never expanded, and a block without faces and parts expands to nothing.
void CheckRuleFile(const GameData& game, const char* name, Findings& out) {
  auto found = game.scripts.find(name);
  if (found == game.scripts.end()) return;
  const GameScript& script = found->second;
  const std::vector<std::string>& texts = script.script.strings;
  bool open = false;
  bool hasBody = false;
  bool hasFacesOrParts = false;
  size_t openedAt = 0;
  auto report = [&](size_t index, const std::string& message) {
    out.push_back({script.display, game.ruleLine(script, index), message});
  };
  for (size_t i = 1; i < texts.size(); ++i) {
    const std::string& text = texts[i];
    if (text.empty() || text.find("//") != std::string::npos || text[0] == ';') continue;
    if (text[0] == '{') {
      if (open) report(openedAt, "template block never closed: the next \"{\" drops it");
      open = true;
      openedAt = i;
      hasBody = hasFacesOrParts = false;
    } else if (text[0] == '}') {
      if (!open) report(i, "\"}\" without a \"{\"");
      else if (!hasBody || !hasFacesOrParts) report(openedAt, "template block expands to no definition (it needs a BODY and a FACE or PARTS)");
      open = false;
    } else if (text.find("PREFIX:") != std::string::npos) {
    } else if (text.find("BODY:") != std::string::npos) {
      hasBody = true;
    } else if (text.find("FACE:") != std::string::npos || text.find("PARTS:") != std::string::npos ||
               text.find("PARTS2:") != std::string::npos) {
      hasFacesOrParts = true;
    }
  }
  if (open) report(openedAt, "template block never closed: it is never expanded");
}

struct Range {
  const char* field;
  int64_t (*value)(const GameConfig&);
  int64_t min;
  int64_t max;
  bool (*applies)(const GameConfig&);
};

bool Always(const GameConfig&) { return true; }
bool CustomScreen(const GameConfig& c) { return c.screenSizePreset >= 4; }

const Range kRanges[] = {
    {"font_kind", [](const GameConfig& c) -> int64_t { return c.fontKind; }, 0, 1, Always},
    {"custom_screen_size", [](const GameConfig& c) -> int64_t { return c.customScreenSize.width; }, 1, kMaxScreenSide,
     CustomScreen},
    {"custom_screen_size", [](const GameConfig& c) -> int64_t { return c.customScreenSize.height; }, 1, kMaxScreenSide,
     CustomScreen},
    {"normal_window.chars_lines", [](const GameConfig& c) -> int64_t { return c.normalText.charsPerLine; }, 1, 255, Always},
    {"normal_window.chars_lines", [](const GameConfig& c) -> int64_t { return c.normalText.lines; }, 1, 255, Always},
};

void CheckConfig(const GameData& game, Findings& out) {
  if (!game.config || game.config->size() < static_cast<size_t>(kConfigFileSize)) {
    out.push_back({"_CONFIG.TVA", 0, "missing or shorter than 4096 bytes"});
    return;
  }
  GameConfig config;
  ReadConfigFields(game.config->data(), config);
  // Games that keep the starter's key share one per-user save folder and settings.
  if (config.registryKeyName == kTemplateRegistryKey) {
    out.push_back({game.configDisplay, game.configLine("registry_key"),
                   std::string("registry_key: \"") + kTemplateRegistryKey +
                       "\" is the starter game's key: every game that keeps it shares one save folder and one set of "
                       "settings; give the game a key of its own"});
  }
  for (const Range& range : kRanges) {
    if (!range.applies(config)) continue;
    const int64_t value = range.value(config);
    if (value >= range.min && value <= range.max) continue;
    out.push_back({game.configDisplay, game.configLine(range.field),
                   std::string(range.field) + ": " + std::to_string(value) + " is outside " + std::to_string(range.min) +
                       ".." + std::to_string(range.max)});
  }
}

}  // namespace

void CheckGlobals(const GameData& game, Findings& out) {
  for (const auto& [where, what] : game.loadErrors) out.push_back({where, 0, what});
  if (game.scripts.count("_START") == 0) out.push_back({"_start", 0, "the game has no \"_start\" script"});
  if (game.scripts.count("STITLE") == 0) {
    out.push_back({"stitle", 0,
                   "the game has no \"stitle\" script: the window menu's タイトルへ戻る (back to the title) starts it, "
                   "and fails without it"});
  }
  CheckRuleFile(game, "_SPRSET", out);
  CheckRuleFile(game, "_BGSET", out);
  if (game.definitions.characters.truncated || game.definitions.backgrounds.truncated) {
    out.push_back({"_sprset", 0, "the definitions expand to more lines than the engine keeps"});
  }
  CheckConfig(game, out);
}

}  // namespace tova::tool::check
