// The music stream: plays an engine-format ("WADY") music entry straight from its archive
// through a four-second ring buffer of the sound output, refilling one second at a time behind
// the play cursor, looping at the file's loop point, fading out and pausing.
//
// The engine holds one MusicStream; the music channel reaches it through the calls that
// music_stream_calls.h installs: OpenStreamDevice at sound start-up, StopStream and
// StartStream(archive path, entry offset, entry length) from PlayBgm, FadeOutStream from
// FadeOutBgm, StreamVolume from ApplyVolumes, ServiceStream with the play-once setting (S17)
// from the per-frame sound service.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/stream_output.h"
#include "audio/wady.h"
#include "platform/files.h"

namespace tova {

// Four seconds of 44100 Hz stereo: codes, and 16-bit samples.
constexpr size_t kStreamCodeBufferBytes = 352800;
constexpr size_t kStreamSampleBufferBytes = 705600;
constexpr int kStreamBlocks = 4;       // one second each
constexpr int kStreamWarmUpFrames = 8;  // no refill in the first seven frames after a start
constexpr int kStreamFadeEnd = 1000;
// StartStream's length when the entry runs to the end of the file.
constexpr uint64_t kStreamToFileEnd = UINT64_MAX;

// The volume settings the stream's attenuation follows.
struct StreamLevels {
  int master = 255;    // 0..255
  int music = 255;     // 0..255
  bool muted = false;  // window inactive or the panic screen: everything silent
};

// Play states.
constexpr int kStreamNone = 0;
constexpr int kStreamPlaying = 1;
constexpr int kStreamPaused = 2;

struct MusicStream {
  StreamOutput* output = nullptr;  // set by OpenStreamDevice
  std::unique_ptr<StreamOutput> ownedOutput;  // the output, when the stream owns it (the game's)
  bool ready = false;              // the output device opened
  bool hasBuffer = false;          // a ring buffer exists on the output
  std::unique_ptr<platform::FileReader> file;
  bool active = false;
  WadyHeader header;
  uint32_t bytesPerSecond = 0;  // B: output bytes per second, C x R x 2
  uint64_t endPosition = 0;     // file offsets: the data end, the loop point, the next code to read
  uint64_t loopPosition = 0;
  uint64_t filePosition = 0;
  int16_t left = 0;  // predictors
  int16_t right = 0;
  int16_t loopLeft = 0;
  int16_t loopRight = 0;
  bool shortClip = false;  // under four seconds: played once from the buffer, never refilled
  int nextBlock = 0;       // the block to fill next, 0..3
  int warmUp = 0;
  bool looped = false;  // the data end has been passed
  int fadeProgress = 0;  // 0 = no fade
  int fadeSpeed = 0;
  int playState = kStreamNone;
  std::vector<uint8_t> codes;     // kStreamCodeBufferBytes, allocated once
  std::vector<int16_t> samples;   // kStreamSampleBufferBytes / 2, allocated once
};

// Connects the output and allocates the buffers; without an output the device stays not ready and
// no stream ever starts. True when ready.
bool OpenStreamDevice(MusicStream& stream, StreamOutput* output);

// Starts the WADY entry at `offset` of the archive at `path` (any stream before it stops first).
// A missing file, a wrong magic or a refused header leaves the music silent.
void StartStream(MusicStream& stream, const std::string& path, uint64_t offset, uint64_t length,
                 const StreamLevels& levels);
void StopStream(MusicStream& stream);
void FadeOutStream(MusicStream& stream, int speed);
// Once per frame: fade progress and refills. `playOnce` silences the music after its first pass.
void ServiceStream(MusicStream& stream, bool playOnce);
// The buffer attenuation for these levels, in hundredths of a decibel (0 full, -9999 silent).
int StreamAttenuation(const MusicStream& stream, const StreamLevels& levels);
// Sets the buffer volume.
void StreamVolume(MusicStream& stream, const StreamLevels& levels);
void PauseStream(MusicStream& stream);
void ResumeStream(MusicStream& stream);

}  // namespace tova
