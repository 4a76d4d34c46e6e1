// The sound channels: music, voice, effect, interface sounds, eight loop-effect slots with their
// fades and eight play-once slots, under the player's volume settings. Everything runs on the
// engine thread; ramps block for a few dozen milliseconds through Platform::SleepMs.
#pragma once
#include <memory>
#include <string>

namespace tova {

namespace platform {
class SoundSource;
}

struct Engine;

// Start-up: clears the channels, restores default volumes the player zeroed, opens the output.
// True when the output is ready (else the engine runs without music and frame service).
bool InitSound(Engine& engine);
// Once per frame: window activity, the music fade, loop levels, volumes, finished play-once
// slots and the music stream.
void UpdateSound(Engine& engine);
// Every presented frame, whoever runs it (the dispatcher, a blocking effect, a frame whose
// input was taken): long sounds are decoded a little further ahead of their play position.
void DecodeSoundAhead(Engine& engine);
// Pushes the current music and loop-effect volumes to their handles.
void ApplyVolumes(Engine& engine);

// Engine volume 0..255 to mixer volume through the 32-step curve; 0 while the window is
// inactive or the panic screen shows.
int MapVolume(const Engine& engine, int volume);
int VolumeCurve(int step);  // 0..31
// The master volume as heard now: the setting, or less while it rises after the window was regained.
int HeardMasterVolume(const Engine& engine);
bool VoiceGroupMuted(const Engine& engine, const std::string& name);
int CharacterVoiceVolume(const Engine& engine, const std::string& name);  // 256 = neutral
// The volume of a movie, on the 0..10000 movie scale.
int MovieVolume(const Engine& engine);
// That volume on the mixer's 0..255 amplitude scale (10000 = full); 0 while sound is muted.
int MovieMixerVolume(const Engine& engine);

// A movie's sound: played once through the mixer at the movie volume, starting now, so that it
// keeps time with the movie's pictures; stopped with the movie.
void PlayMovieSound(Engine& engine, std::unique_ptr<platform::SoundSource> source);
void StopMovieSound(Engine& engine);

// Music: n > 0 plays music n (a playing n is not restarted, a paused n goes on), 0 stops it.
void PlayBgm(Engine& engine, int number);
void FadeOutBgm(Engine& engine, int speed);
// Holds the playing music where it is, in either music mode; ResumeBgm goes on from there.
// Starting or stopping music ends a pause.
void PauseBgm(Engine& engine);
void ResumeBgm(Engine& engine);
bool BgmPaused(const Engine& engine);

void PlayVoice(Engine& engine, const std::string& name);
void StopVoice(Engine& engine);
bool IsVoicePlaying(Engine& engine);
void PlayEffect(Engine& engine, const std::string& name);
void StopEffect(Engine& engine);
void FadeStopEffect(Engine& engine);
bool IsEffectPlaying(Engine& engine);
void PlaySystemEffect(Engine& engine, int number);  // "SSE%02d"
void PlayOneShotEffect(Engine& engine, const std::string& name);

// Loop-effect slots 0..7; for the stops and fade-outs slot 0 means every slot.
void PlayLoopEffect(Engine& engine, const std::string& name, int slot);
void StopLoopEffect(Engine& engine, int slot);
void FadeInLoopEffect(Engine& engine, const std::string& name, int length, int slot);
void FadeOutLoopEffect(Engine& engine, int length, int slot);
void CrossFadeLoopEffect(Engine& engine, const std::string& name, int length);

// Scene reset: voice, effect, music and every loop slot stop.
void StopAllSound(Engine& engine);
// After a slot was loaded: the saved music restarts from its beginning, the saved loop effect
// plays in slot 0 (or every slot stops). Voices are not resumed.
void RestoreSound(Engine& engine, int musicNumber, const std::string& loopEffectName);

}  // namespace tova
