#include "audio/sound_files.h"

#include <cstdio>

#include "app/engine.h"
#include "audio/sound_state.h"

namespace tova {

namespace {

// Decodes an archive entry into a new handle; -1 when it is absent or does not decode. The
// mixer reads the entry from the archive itself, so a long piece is read as it plays.
int LoadEntry(Engine& engine, const std::optional<FileTable>& table, int index) {
  platform::AudioMixer* mixer = Mixer(engine);
  if (mixer == nullptr || !table || index < 0 || index >= table->Count()) return -1;
  return mixer->LoadSoundFile(table->path, table->offsets[index], table->lengths[index]);
}

// The voice and effect sets are plain archives beside the others ("tv_cv.tva", "tv_se2.tva"):
// the archive set records each as a location prefix ("tv_cv/"), and the table is read the first
// time the set is searched after the prefix changed.
const std::optional<FileTable>& SoundTable(std::optional<FileTable>& table, std::string& readFor,
                                           const std::string& prefix) {
  if (readFor != prefix) {
    readFor = prefix;
    table.reset();
    if (prefix.size() > 1) table = ReadFileTable(prefix.substr(0, prefix.size() - 1) + ".tva", ArchiveKind::Plain);
  }
  return table;
}

int LoadFromSet(Engine& engine, bool voices, int index, const std::string& name) {
  SoundState& sound = engine.sound;
  const std::optional<FileTable>& table =
      voices ? SoundTable(sound.voiceTables[index], sound.voiceTablePrefixes[index], engine.archives.voicePrefixes[index])
             : SoundTable(sound.effectTables[index], sound.effectTablePrefixes[index],
                          engine.archives.effectPrefixes[index]);
  if (!table) return -1;
  return LoadEntry(engine, table, FindEntry(*table, name));
}

}  // namespace

platform::AudioMixer* Mixer(Engine& engine) {
  return engine.platform != nullptr ? &engine.platform->audio() : nullptr;
}

int FindVoiceFile(Engine& engine, const std::string& name) {
  for (int number = kPatchArchives; number >= 1; --number) {
    const std::optional<FileTable>& patch = engine.archives.patches[number - 1];
    if (!patch) continue;
    int handle = LoadEntry(engine, patch, FindEntry(*patch, name, kEntryVoice));
    if (handle >= 0) return handle;
  }
  int handle = LoadFromSet(engine, false, 0, name);
  if (handle >= 0) return handle;
  for (int index = 4; index >= 0; --index) {
    if (index == 1 && GVar(engine, gvar::kSkipVoiceArchive2) != 0) continue;
    handle = LoadFromSet(engine, true, index, name);
    if (handle >= 0) return handle;
  }
  return -1;
}

int FindEffectFile(Engine& engine, const std::string& name) {
  for (int index = 2; index >= 0; --index) {
    int handle = LoadFromSet(engine, false, index, name);
    if (handle >= 0) return handle;
  }
  return -1;
}

int LoadMusicFile(Engine& engine, int number) {
  const std::optional<FileTable>& table = engine.archives.oggMusic;
  if (!table) return -1;
  char name[16];
  std::snprintf(name, sizeof name, "BGM%02d", number);
  return LoadEntry(engine, table, FindEntry(*table, name));
}

void ReleaseSound(Engine& engine, int& handle) {
  if (handle < 0) return;
  if (platform::AudioMixer* mixer = Mixer(engine)) mixer->DeleteSound(handle);
  handle = -1;
}

bool SoundPlays(Engine& engine, int handle) {
  platform::AudioMixer* mixer = Mixer(engine);
  return handle >= 0 && mixer != nullptr && mixer->SoundPlaying(handle);
}

void SetVolume(Engine& engine, int handle, int volume) {
  if (platform::AudioMixer* mixer = Mixer(engine)) mixer->SetSoundVolume(handle, volume);
}

void SleepMs(Engine& engine, int ms) {
  if (engine.platform != nullptr) engine.platform->SleepMs(ms);
}

}  // namespace tova
