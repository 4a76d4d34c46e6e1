// tova-tool dist: makes the folder a player is given.
//   dist SOURCE_OR_BUILT OUT [--force] [--glyph-table]
// SOURCE_OR_BUILT is a game source folder (config.txt and scripts/: it is built first) or a built
// game folder (_CONFIG.TVA). OUT receives the configuration, the archives (tv_*.tva), PANIC.BMP and
// ICON.PNG when the game has them, all at mode 0644; a start script "start.sh" that runs the tova
// found beside it or on PATH, in its own folder; and a desktop entry "<key>.desktop" that runs the
// start script. Saves are never copied, nor the glyph tables unless --glyph-table asks for the one
// this machine built (from the game folder or the cache folder). OUT must be missing or empty;
// --force writes over a folder that is not, removing only the files dist itself writes.
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game_config.h"
#include "app/load_settings.h"
#include "app/startup_folders.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "platform/temp_folder.h"
#include "platform/user_folders.h"
#include "tool.h"

namespace tova::tool {

int RunBuild(const Args& args);

namespace {

int Usage() {
  std::fprintf(stderr, "usage: tova-tool dist SOURCE_OR_BUILT OUT [--force] [--glyph-table]\n");
  return 2;
}

constexpr const char* kGlyphTables[] = {"_FONTSET.TVA", "_SMALLFONT.TVA"};
constexpr const char* kLooseFiles[] = {"_CONFIG.TVA", "PANIC.BMP", "ICON.PNG"};
constexpr const char* kStartScript = "start.sh";

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return text;
}

// The archives of a game folder: "tv_*.tva" in any case.
bool IsArchiveName(const std::string& name) {
  const std::string lower = Lower(name);
  return lower.size() > 7 && lower.rfind("tv_", 0) == 0 && lower.ends_with(".tva");
}

// The files dist writes, by name: with --force only these are removed from OUT first.
bool IsDistFile(const std::string& name) {
  if (IsArchiveName(name) || name == kStartScript || name.ends_with(".desktop")) return true;
  for (const char* loose : kLooseFiles) if (name == loose) return true;
  for (const char* table : kGlyphTables) if (name == table) return true;
  return false;
}

bool WriteWithMode(const std::string& path, const platform::Bytes& bytes, mode_t mode) {
  return platform::WriteFileAtomic(path, bytes, platform::FileAccess::Shared) && ::chmod(path.c_str(), mode) == 0;
}

bool CopyWithMode(const std::string& from, const std::string& to, mode_t mode) {
  std::optional<platform::Bytes> bytes = platform::ReadWholeFile(from);
  return bytes && WriteWithMode(to, *bytes, mode);
}

platform::Bytes TextBytes(const std::string& text) { return platform::Bytes(text.begin(), text.end()); }

std::string StartScript() {
  return R"SH(#!/bin/sh
# Starts the game in this folder with the tova program found beside this script, else on PATH.
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd) || exit 1
cd "$here" || exit 1
if [ -x "$here/tova" ]; then exec "$here/tova" "$@"; fi
if command -v tova >/dev/null 2>&1; then exec tova "$@"; fi
echo "tova is not installed: put the tova program beside this script, or install it" >&2
exit 127
)SH";
}

// A desktop entry beside the start script; %k is the entry's own path.
std::string DesktopEntry(const std::string& name) {
  return "[Desktop Entry]\nType=Application\nName=" + name +
         "\nExec=sh -c 'exec \"$(dirname \"$1\")/start.sh\"' sh %k\nIcon=tova\nTerminal=false\nCategories=Game;\n";
}

// Names a desktop entry may show: line breaks would start another key.
std::string OneLine(std::string text) {
  for (char& c : text) c = c == '\n' || c == '\r' ? ' ' : c;
  return text;
}

struct Dist {
  std::string game;  // the built game folder
  std::string out;
  bool force = false;
  bool glyphTable = false;

  bool PrepareOut() {
    if (!platform::MakeDirectory(out)) return Failure(out, "cannot be created") == 0;
    std::vector<std::string> present;
    for (const std::string& name : platform::ListDirectory(out)) {
      if (name != "." && name != "..") present.push_back(name);
    }
    if (present.empty()) return true;
    if (!force) {
      Failure(out, "is not empty; give --force to write over it");
      return false;
    }
    for (const std::string& name : present) {
      if (IsDistFile(name) && !platform::RemoveFile(out + "/" + name)) {
        Failure(out + "/" + name, "cannot be removed");
        return false;
      }
    }
    return true;
  }

  bool CopyGame() {
    int archives = 0;
    for (const std::string& name : platform::ListDirectory(game)) {
      const std::string from = game + "/" + name;
      bool wanted = IsArchiveName(name);
      for (const char* loose : kLooseFiles) wanted = wanted || name == loose;
      if (!wanted || platform::IsDirectory(from)) continue;
      if (!CopyWithMode(from, out + "/" + name, 0644)) {
        Failure(from, "cannot be copied to " + out);
        return false;
      }
      archives += IsArchiveName(name) ? 1 : 0;
    }
    if (archives == 0) {
      Failure(game, "holds no archive (tv_*.tva)");
      return false;
    }
    return true;
  }

  bool CopyGlyphTables(const GameConfig& config) {
    const std::string cache = platform::CacheHome() + "/tova/" + GameKeyFolder(config.registryKey);
    int copied = 0;
    for (const char* table : kGlyphTables) {
      for (const std::string& folder : {game, cache}) {
        const std::string from = folder + "/" + table;
        if (!platform::FileExists(from)) continue;
        if (!CopyWithMode(from, out + "/" + table, 0644)) return Failure(from, "cannot be copied") == 0;
        ++copied;
        break;
      }
    }
    if (copied == 0) {
      Failure(cache, "holds no glyph table: start the game once on this machine first");
      return false;
    }
    return true;
  }

  bool Run() {
    std::optional<platform::Bytes> configBytes = platform::ReadWholeFile(game + "/_CONFIG.TVA");
    if (!configBytes) return Failure(game, "no _CONFIG.TVA: not a game folder") == 0;
    GameConfig config;
    ReadConfigImage(configBytes->data(), configBytes->size(), config);
    if (!PrepareOut() || !CopyGame()) return false;
    if (glyphTable && !CopyGlyphTables(config)) return false;
    const std::string title = OneLine(platform::SjisToUtf8(config.windowTitle.empty() ? config.gameName : config.windowTitle));
    const std::string entry = GameKeyFolder(config.registryKey) + ".desktop";
    if (!WriteWithMode(out + "/" + kStartScript, TextBytes(StartScript()), 0755) ||
        !WriteWithMode(out + "/" + entry, TextBytes(DesktopEntry(title.empty() ? "tova game" : title)), 0755)) {
      return Failure(out, "the start script or the desktop entry cannot be written") == 0;
    }
    ::chmod(out.c_str(), 0755);
    std::fprintf(stderr, "%s: ready to ship; a player starts it with %s/%s\n", out.c_str(), out.c_str(), kStartScript);
    return true;
  }
};

}  // namespace

int RunDist(const Args& args) {
  Dist dist;
  std::vector<std::string> positional;
  for (const std::string& arg : args) {
    if (arg == "--force") dist.force = true;
    else if (arg == "--glyph-table") dist.glyphTable = true;
    else if (arg.rfind("--", 0) == 0) return Usage();
    else positional.push_back(arg);
  }
  if (positional.size() != 2) return Usage();
  const std::string from = positional[0];
  dist.out = positional[1];
  if (!platform::IsDirectory(from)) return Failure(from, "not a folder");
  // A source folder is built into a private folder first.
  std::unique_ptr<platform::PrivateTempFolder> built;
  if (platform::FileExists(from + "/_CONFIG.TVA")) {
    dist.game = from;
  } else if (platform::IsDirectory(from + "/scripts") && platform::FileExists(from + "/config.txt")) {
    built = platform::PrivateTempFolder::Create();
    if (!built) return Failure(from, "no temporary folder to build it in");
    dist.game = built->path() + "/game";
    if (RunBuild({from, dist.game}) != 0) return 1;
  } else {
    return Failure(from, "neither a built game (_CONFIG.TVA) nor a game source (config.txt and scripts/)");
  }
  return dist.Run() ? 0 : 1;
}

}  // namespace tova::tool
