// Finding sounds by name in the sound archives and loading them into mixer handles, and the
// small helpers every channel shares.
#pragma once
#include <string>

namespace tova {

namespace platform {
class AudioMixer;
}

struct Engine;

// The engine's mixer; null when there is no platform (then every sound operation does nothing).
platform::AudioMixer* Mixer(Engine& engine);

// A voice: patch archives 9..1 (voice entries), then effect archive 1, then voice archives
// 5, 4, 3, 2 (unless G59 skips it) and 1. The first entry that decodes wins; -1 when none does.
int FindVoiceFile(Engine& engine, const std::string& name);
// An effect: effect archives 3, 2 and 1.
int FindEffectFile(Engine& engine, const std::string& name);
// Music n: "BGM%02d" of the Ogg music archive.
int LoadMusicFile(Engine& engine, int number);

// Deletes a handle and sets it to -1.
void ReleaseSound(Engine& engine, int& handle);
bool SoundPlays(Engine& engine, int handle);
void SetVolume(Engine& engine, int handle, int volume);
// Sleeps through the platform, so that headless runs stay deterministic.
void SleepMs(Engine& engine, int ms);

}  // namespace tova
