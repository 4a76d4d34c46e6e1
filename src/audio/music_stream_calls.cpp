/*
 * Connects the engine's music stream to the music channel by filling the channel's table of call
 * pointers with small adapters. Each adapter takes the Engine, reaches engine.musicStream, and
 * passes along what the stream needs: current volume levels, the located music entry, or the
 * play-once setting. The stream code therefore never touches the engine itself. OpenDevice creates
 * the platform output, keeps it on the stream, and then opens it.
 */
#include "audio/music_stream_calls.h"

#include "app/engine.h"
#include "archive/music_entry.h"
#include "audio/music_stream.h"
#include "audio/sound.h"
#include "audio/sound_state.h"
#include "audio/stream_output_platform.h"

namespace tova {

namespace {

StreamLevels Levels(const Engine& engine) {
  StreamLevels levels;
  levels.master = HeardMasterVolume(engine);
  levels.music = GVar(engine, gvar::kMusicVolume);
  // As for every other sound: silent while the window is inactive or the panic screen shows.
  levels.muted = engine.sound.windowActive == 0 || engine.state.systemScreen == kScreenPanic;
  return levels;
}

bool OpenDevice(Engine& engine) {
  MusicStream& stream = engine.musicStream;
  // Without a platform no output is created and the stream stays not ready, so every later start
  // returns at once.
  if (engine.platform == nullptr) return false;
  stream.ownedOutput = std::make_unique<PlatformStreamOutput>(engine.platform->audio());
  return OpenStreamDevice(stream, stream.ownedOutput.get());
}

void Start(Engine& engine, int number) {
  std::optional<MusicEntry> entry = FindMusicEntry(engine.archives, number);
  if (!entry) return;  // a missing piece is silent
  StartStream(engine.musicStream, entry->path, entry->offset, entry->length, Levels(engine));
}

void Stop(Engine& engine) { StopStream(engine.musicStream); }
void FadeOut(Engine& engine, int speed) { FadeOutStream(engine.musicStream, speed); }
// The play-once variable is read on every service call, so changing it affects the piece that is
// already playing.
void Service(Engine& engine) { ServiceStream(engine.musicStream, SVar(engine, svar::kMusicOnce) != 0); }
void ApplyVolume(Engine& engine) { StreamVolume(engine.musicStream, Levels(engine)); }
void Pause(Engine& engine) { PauseStream(engine.musicStream); }
void Resume(Engine& engine) { ResumeStream(engine.musicStream); }

}  // namespace

void InstallMusicStream(Engine& engine) {
  MusicStreamCalls& calls = engine.sound.stream;
  calls.openDevice = OpenDevice;
  calls.start = Start;
  calls.stop = Stop;
  calls.fadeOut = FadeOut;
  calls.service = Service;
  calls.applyVolume = ApplyVolume;
  calls.pause = Pause;
  calls.resume = Resume;
}

}  // namespace tova
