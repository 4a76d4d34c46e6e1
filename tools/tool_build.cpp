// tova-tool build: turns a game source folder into a playable game folder in one step.
//   build SRC_DIR OUT_DIR [--ogg-quality Q] [--jobs N] [--cache DIR | --no-cache]
// The source folder holds (only config.txt and scripts/ are required):
//   config.txt        the configuration text        -> _CONFIG.TVA
//   scripts/*.S       the scenario and data scripts -> tv_scr.tva (compiled, with read-mark bases)
//   pictures/         PNG files or packed pictures  -> tv_gra.tva
//   jpeg/             JPEG pictures                 -> tv_jpg.tva
//   music/            Ogg or WAV music "BGMnn"      -> tv_ogm.tva
//   bgm/              engine-format music "Mnn" (WADY files, or WAV encoded on the way) -> tv_bgm.tva
//   voice/, effect/   Ogg or WAV sounds             -> tv_cv.tva, tv_se.tva
//   movies/           movie files                   -> tv_anim.tva
//   PANIC.BMP, ICON.PNG                              copied as they are
// WAV files are encoded to Ogg (quality 0.3 unless --ogg-quality says otherwise). Pictures and
// sounds are encoded on all cores (--jobs N to use fewer). What was encoded is kept in a cache
// ($XDG_CACHE_HOME/tova/build unless --cache says otherwise), so a rebuild encodes only the files
// that changed. Intermediate files go to OUT_DIR/.work, which is removed at the end. What an earlier build wrote into OUT_DIR
// (the files named above, and nothing else) is removed first, so no stale archive stays behind.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "build_cache.h"
#include "parallel_for.h"
#include "platform/files.h"
#include "tool.h"

namespace tova::tool {

int RunConfig(const Args& args);
int RunCompile(const Args& args);
int RunPack(const Args& args);
int RunOgg(const Args& args);
int RunWady(const Args& args);

namespace {

int Usage() {
  std::fprintf(stderr, "usage: tova-tool build SRC_DIR OUT_DIR [--ogg-quality Q] [--jobs N] [--cache DIR | --no-cache]\n");
  return 2;
}

std::string UpperExtension(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return "";
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return ext;
}

std::string Stem(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The regular files of a folder (sorted by name); hidden files are left out.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> files;
  for (const std::string& name : platform::ListDirectory(dir)) {
    if (name[0] == '.' || platform::IsDirectory(dir + "/" + name)) continue;
    files.push_back(name);
  }
  return files;
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::optional<platform::Bytes> bytes = platform::ReadWholeFile(from);
  return bytes && platform::WriteFileAtomic(to, *bytes, platform::FileAccess::Shared);
}

// The files a build writes into its output folder.
const char* const kBuildOutputs[] = {"_CONFIG.TVA", "tv_scr.tva", "tv_gra.tva", "tv_jpg.tva", "tv_ogm.tva",
                                     "tv_cv.tva",   "tv_se.tva",  "tv_bgm.tva", "tv_anim.tva", "PANIC.BMP",
                                     "ICON.PNG"};

bool RemoveEarlierOutputs(const std::string& out) {
  for (const char* name : kBuildOutputs) {
    const std::string path = out + "/" + name;
    if (platform::FileExists(path) && !platform::RemoveFile(path)) {
      std::fprintf(stderr, "%s: cannot be removed\n", path.c_str());
      return false;
    }
  }
  return true;
}

struct Build {
  std::string src;
  std::string out;
  std::string work;
  std::string oggQuality = "0.3";
  int jobs = 0;  // all cores
  BuildCache cache{BuildCache::DefaultFolder()};

  // Packs one folder of the source into an archive. `convert` may turn a file into another one
  // under the work folder (returning its path, or "" on failure); by default files go as they are.
  // Conversions run on `jobs` threads when `parallel` says they may.
  bool PackFolder(const std::string& folder, const std::string& kind, const std::string& archive,
                  const std::function<std::string(const std::string&)>& convert = {}, bool parallel = false) {
    const std::string dir = src + "/" + folder;
    if (!platform::IsDirectory(dir)) return true;
    const std::vector<std::string> names = FilesIn(dir);
    if (names.empty()) return true;  // an empty folder makes no archive
    std::vector<std::string> paths(names.size());
    ParallelFor(names.size(), parallel ? jobs : 1,
                [&](size_t i) { paths[i] = convert ? convert(dir + "/" + names[i]) : dir + "/" + names[i]; });
    Args args{kind, out + "/" + archive, "--cache", cache.folder()};
    if (jobs > 0) args.insert(args.end(), {"--jobs", std::to_string(jobs)});
    for (const std::string& path : paths) {
      if (path.empty()) return false;
      args.push_back(path);
    }
    return RunPack(args) == 0;
  }

  // A WAV file becomes an Ogg file in the work folder, from the cache when the same file was
  // encoded at the same quality before; other files stay as they are.
  std::string OggOf(const std::string& path, const std::string& set) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (UpperExtension(name) != "WAV") return path;
    const std::string dir = work + "/" + set;
    platform::MakeDirectory(dir);
    const std::string ogg = dir + "/" + Stem(name) + ".ogg";
    std::string key;
    if (cache.enabled()) {
      std::optional<platform::Bytes> wav = platform::ReadWholeFile(path);
      if (wav) {
        key = BuildCache::Key("ogg-vorbis 1 quality " + oggQuality, *wav);
        if (auto cached = cache.Find(key)) {
          return platform::WriteFileAtomic(ogg, *cached, platform::FileAccess::Shared) ? ogg : "";
        }
      }
    }
    if (RunOgg({"encode", path, ogg, "--quality", oggQuality}) != 0) return "";
    if (!key.empty()) {
      if (auto encoded = platform::ReadWholeFile(ogg)) cache.Store(key, *encoded);
    }
    return ogg;
  }

  std::string WadyOf(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (UpperExtension(name) != "WAV") return path;
    const std::string dir = work + "/bgm";
    platform::MakeDirectory(dir);
    const std::string wady = dir + "/" + Stem(name);
    return RunWady({"encode", path, wady}) == 0 ? wady : "";
  }

  bool Scripts() {
    const std::string compiled = work + "/scripts";
    if (RunCompile({"--config", out + "/_CONFIG.TVA", src + "/scripts", compiled}) != 0) return false;
    Args args{"scripts", out + "/tv_scr.tva", "--lines", compiled + "/LINES.TXT"};
    for (const std::string& name : FilesIn(compiled)) {
      if (UpperExtension(name) == "CMP") args.push_back(compiled + "/" + name);
    }
    return RunPack(args) == 0;
  }

  bool CopyLoose() {
    for (const char* name : {"PANIC.BMP", "ICON.PNG"}) {
      const std::string from = src + "/" + name;
      if (platform::FileExists(from) && !CopyFile(from, out + "/" + name)) {
        std::fprintf(stderr, "%s: cannot be copied to %s\n", from.c_str(), out.c_str());
        return false;
      }
    }
    return true;
  }

  bool Run() {
    if (RunConfig({"encode", src + "/config.txt", out + "/_CONFIG.TVA"}) != 0) return false;
    return Scripts() && PackFolder("pictures", "pictures", "tv_gra.tva") && PackFolder("jpeg", "jpeg", "tv_jpg.tva") &&
           PackFolder("music", "ogg-music", "tv_ogm.tva", [&](const std::string& p) { return OggOf(p, "music"); }, true) &&
           PackFolder("voice", "ogg-music", "tv_cv.tva", [&](const std::string& p) { return OggOf(p, "voice"); }, true) &&
           PackFolder("effect", "ogg-music", "tv_se.tva", [&](const std::string& p) { return OggOf(p, "effect"); }, true) &&
           PackFolder("bgm", "music", "tv_bgm.tva", [&](const std::string& p) { return WadyOf(p); }) &&
           PackFolder("movies", "movies", "tv_anim.tva") && CopyLoose();
  }
};

}  // namespace

int RunBuild(const Args& args) {
  Build build;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--ogg-quality" && i + 1 < args.size()) {
      build.oggQuality = args[++i];
    } else if (args[i] == "--jobs" && i + 1 < args.size()) {
      build.jobs = std::atoi(args[++i].c_str());
      if (build.jobs < 1 || build.jobs > 256) return Usage();
    } else if (args[i] == "--cache" && i + 1 < args.size()) {
      build.cache = BuildCache(args[++i]);
    } else if (args[i] == "--no-cache") {
      build.cache = BuildCache();
    } else if (args[i].rfind("--", 0) == 0) {
      return Usage();
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.size() != 2) return Usage();
  build.src = positional[0];
  build.out = positional[1];
  build.work = build.out + "/.work";
  std::error_code ignored;
  if (!platform::IsDirectory(build.src)) return Failure(build.src, "not a folder");
  if (!platform::IsDirectory(build.src + "/scripts")) return Failure(build.src, "no scripts/ folder");
  if (!platform::MakeDirectory(build.out)) return Failure(build.out, "cannot be created");
  if (!RemoveEarlierOutputs(build.out)) return 1;
  std::filesystem::remove_all(build.work, ignored);
  if (!platform::MakeDirectory(build.work)) return Failure(build.work, "cannot be created");
  bool ok = build.Run();
  std::filesystem::remove_all(build.work, ignored);
  if (!ok) {
    std::fprintf(stderr, "tova-tool build: %s was not built\n", build.out.c_str());
    return 1;
  }
  return 0;
}

}  // namespace tova::tool
