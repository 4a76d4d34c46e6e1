/*
 * Names the archive files and opens them into an ArchiveSet. OpenArchives replaces the set with a
 * fresh one that carries over the definition hook, the temporary folder and the extracted-media
 * paths, then reads each archive's table. Only the first script and picture archives are required.
 * The sound sets get folder prefixes rather than tables.
 */
#include "archive/archive_set.h"

namespace tova {

namespace {

// "tv_gra.tva" for index 0, "tv_gra2.tva" for index 1, ...
std::string NumberedName(const char* stem, int index) {
  // Index 0 carries no number; any other index gets index + 1, so index 1 gives "tv_gra2.tva".
  if (index == 0) return std::string(stem) + ".tva";
  return std::string(stem) + std::to_string(index + 1) + ".tva";
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

// The location prefix of a sound set: the path without ".tva", as a folder.
std::string SoundPrefix(const std::string& path) { return path.substr(0, path.size() - 4) + "/"; }

}  // namespace

// Patch numbers start at 1: number 3 gives "tv_apnd3.tva".
std::string PatchArchiveName(int number) { return "tv_apnd" + std::to_string(number) + ".tva"; }
std::string ScriptArchiveName(int index) { return NumberedName("tv_scr", index); }
std::string PictureArchiveName(int index) { return NumberedName("tv_gra", index); }
std::string VoiceArchiveName(int index) { return NumberedName("tv_cv", index); }
std::string EffectArchiveName(int index) { return NumberedName("tv_se", index); }

bool OpenArchives(ArchiveSet& set, const std::string& folder) {
  ArchiveSet fresh;
  fresh.folder = folder;
  // Only these fields survive the reset; the tables and the music source start empty.
  fresh.isDefinitionName = set.isDefinitionName;
  fresh.definitionContext = set.definitionContext;
  fresh.tempFolder = set.tempFolder;
  fresh.mediaPath = set.mediaPath;
  fresh.voicePath = set.voicePath;
  set = std::move(fresh);

  for (int i = 0; i < kPatchArchives; ++i) {
    // A missing or malformed patch leaves its slot empty.
    set.patches[i] = ReadFileTable(InFolder(folder, PatchArchiveName(i + 1)), ArchiveKind::Patch);
  }
  for (int i = 0; i < kScriptArchives; ++i) {
    std::string path = InFolder(folder, ScriptArchiveName(i));
    // Returning here leaves the set partly filled, with the patches read but no script or picture
    // tables; later missing archives only leave their slots empty.
    if (i == 0 && !ArchiveFileOpens(path)) return true;
    set.scripts[i] = ReadFileTable(path, ArchiveKind::Script);
  }
  for (int i = 0; i < kPictureArchives; ++i) {
    std::string path = InFolder(folder, PictureArchiveName(i));
    if (i == 0 && !ArchiveFileOpens(path)) return true;
    set.pictures[i] = ReadFileTable(path, ArchiveKind::Picture);
  }
  set.jpeg = ReadFileTable(InFolder(folder, kJpegArchiveName), ArchiveKind::Jpeg);

  // The Ogg music archive is opened after the engine-format one, so it wins when both exist.
  set.music = ReadFileTable(InFolder(folder, kMusicArchiveName), ArchiveKind::Plain);
  if (set.music) set.musicSource = MusicSource::EngineFormat;
  set.oggMusic = ReadFileTable(InFolder(folder, kOggMusicArchiveName), ArchiveKind::Plain);
  // Read after the engine-format archive, so Ogg becomes the source when both exist.
  if (set.oggMusic) set.musicSource = MusicSource::Ogg;

  for (int i = 0; i < kSoundSets; ++i) {
    // With folder "" and index 1, the voice prefix is "tv_cv2/".
    set.voicePrefixes[i] = SoundPrefix(InFolder(folder, VoiceArchiveName(i)));
    set.effectPrefixes[i] = SoundPrefix(InFolder(folder, EffectArchiveName(i)));
  }
  set.movies = ReadFileTable(InFolder(folder, kMovieArchiveName), ArchiveKind::Plain);
  // False means the required archives opened.
  return false;
}

}  // namespace tova
