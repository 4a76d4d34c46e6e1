// The set of archives the engine reads its data from, opened once at start-up.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "archive/file_table.h"

namespace tova {

constexpr int kPatchArchives = 9;    // "tv_apnd1.tva" .. "tv_apnd9.tva"
constexpr int kScriptArchives = 3;   // "tv_scr.tva", "tv_scr2.tva", "tv_scr3.tva"
constexpr int kPictureArchives = 5;  // "tv_gra.tva", "tv_gra2.tva" .. "tv_gra5.tva"
constexpr int kSoundSets = 5;        // voice and effect locations

// Where the music channel takes its music from.
enum class MusicSource : uint8_t {
  None,          // neither music archive is present
  EngineFormat,  // "tv_bgm.tva", entries "M%02d" in the engine's own audio format
  Ogg,           // "tv_ogm.tva", Ogg files "BGM%02d" extracted to temporary files
};

struct ArchiveSet {
  std::string folder;  // the folder the archives lie in; "" = the current folder

  // Absent archives (missing or malformed) contribute no names.
  std::array<std::optional<FileTable>, kPatchArchives> patches;    // [0] = patch 1
  std::array<std::optional<FileTable>, kScriptArchives> scripts;   // [0] = "tv_scr.tva"
  std::array<std::optional<FileTable>, kPictureArchives> pictures; // [0] = "tv_gra.tva"
  std::optional<FileTable> jpeg;      // "tv_jpg.tva"
  std::optional<FileTable> music;     // "tv_bgm.tva"
  std::optional<FileTable> oggMusic;  // "tv_ogm.tva"
  std::optional<FileTable> movies;    // "tv_anim.tva"
  MusicSource musicSource = MusicSource::None;

  // Locations of the voice and effect files: the archive's path without its extension and
  // with a folder separator added ("tv_cv/", "tv_cv2/", ...). The audio subsystem reads them.
  std::array<std::string, kSoundSets> voicePrefixes;
  std::array<std::string, kSoundSets> effectPrefixes;

  // Answers whether an upper-cased "#" picture name is a line of the character or background
  // definition list, called with definitionContext. Installed by the definition lists; while
  // null, "#" names do not exist.
  bool (*isDefinitionName)(const void* context, const std::string& upperName) = nullptr;
  const void* definitionContext = nullptr;

  // The engine's private temporary folder, where movies and Ogg sounds are copied to be played.
  std::string tempFolder;
  // The last extracted movie or Ogg music file and the last extracted patched voice; empty when
  // there is none (or it has been removed).
  std::string mediaPath;
  std::string voicePath;
};

// The archives' file names.
std::string PatchArchiveName(int number);    // 1..9
std::string ScriptArchiveName(int index);    // 0..2
std::string PictureArchiveName(int index);   // 0..4
std::string VoiceArchiveName(int index);     // 0..4
std::string EffectArchiveName(int index);    // 0..4
inline constexpr const char* kJpegArchiveName = "tv_jpg.tva";
inline constexpr const char* kMusicArchiveName = "tv_bgm.tva";
inline constexpr const char* kOggMusicArchiveName = "tv_ogm.tva";
inline constexpr const char* kMovieArchiveName = "tv_anim.tva";

// Opens every archive of the set in folder ("" = current) and reads their tables, replacing
// what the set held. Returns true (failed) only when "tv_scr.tva" or "tv_gra.tva" cannot be
// opened; every other missing or malformed archive is left out. The temporary folder and the
// definition hook are kept.
bool OpenArchives(ArchiveSet& set, const std::string& folder);

}  // namespace tova
