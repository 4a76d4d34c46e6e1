// The platform's sound mixer: sound handles (decoded Ogg Vorbis or WAV sounds that play once or
// looped from a loop start, each with a volume 0..255) and stream buffers (see stream_buffer.h),
// mixed into 44.1 kHz stereo 16-bit output by Mix.
//
// Whoever drives the output pulls Mix: the SDL audio callback on its own thread, the headless
// backend from its virtual clock, tests directly. The engine thread only loads sounds and sets
// parameters. One mutex guards the shared state; decoding and freeing happen outside it, and Mix
// allocates nothing.
//
// Volume v is an amplitude scale: v / 255 of full, i.e. 20·log10(255 / v) dB of attenuation, so
// the engine's 32-step volume curve spreads evenly over about 48 dB; 0 is silence. Sounds of
// another rate are resampled by linear interpolation; mono sounds play on both sides.
//
// Volume changes of a playing sound or stream glide inside the mix, at most a full-scale change
// per kGlideFrames output frames, however seldom the output pulls: a device pulling 1024 frames
// at a time hears a ramp made of 1 ms steps as a smooth ramp, not as a few large steps. A sound
// deleted after it was turned down to 0 finishes its glide to silence before it goes (its handle
// is invalid at once); one deleted at its volume stops at once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio_pcm.h"
#include "platform/audio_source.h"
#include "platform/stream_buffer.h"

namespace tova::platform {


class AudioMixer final : public StreamBuffers {
 public:
  static constexpr int kOutputRate = 44100;
  static constexpr int kOutputChannels = 2;
  static constexpr int kMaxSounds = 256;   // live sound handles
  static constexpr int kMaxStreams = 4;    // live stream buffers
  static constexpr int kFullGain = 65536;  // gains are 16.16 fixed point
  static constexpr int kGlideFrames = 1024;  // a full-scale volume change takes this long
  // Sounds longer than this are played from a window of this many seconds of decoded sound.
  static constexpr int kWindowSeconds = 2;

  AudioMixer();
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Sound handles; -1 = none. Operations on an invalid or deleted handle do nothing.
  // Decodes a sound file (Ogg or WAV, by its signature); -1 when it does not decode or every
  // handle is taken. A new sound is stopped, at volume 255, looping from its start. An Ogg
  // sound longer than the window plays from a window of kWindowSeconds of decoded sound that
  // DecodeAhead keeps filled ahead of the play position (and that goes back to the loop start
  // when a looped sound reaches its end); should the play position catch up, it waits there,
  // silent.
  int LoadSound(const uint8_t* data, size_t size);
  // The same for `length` bytes at `offset` of a file (an archive entry). A long Ogg sound is
  // read from the file as it plays, so neither its decoded nor its compressed bytes are all held.
  int LoadSoundFile(const std::string& path, uint64_t offset, uint64_t length);
  int AddSound(PcmSound pcm);
  // A sound decoded as it plays from any source (Ogg, a movie's sound); -1 when nothing of it
  // decodes or every handle is taken.
  int AddSource(std::unique_ptr<SoundSource> source);
  void DeleteSound(int handle);
  // Plays from the top, once or looped; false for an invalid handle.
  bool PlaySound(int handle, bool looped);
  void StopSound(int handle);
  // Pause and resume: a paused sound glides to silence within kGlideFrames output frames and
  // holds its place there; resumed, it goes on from that place, gliding back to its volume, so
  // that neither end clicks and no sound is skipped. Play and Stop end a pause. Pausing a sound
  // that does not play, or resuming one that is not paused, does nothing.
  void PauseSound(int handle);
  void ResumeSound(int handle);
  // Playing and not paused.
  bool SoundPlaying(int handle) const;
  bool SoundPaused(int handle) const;
  // True once the sound could not be decoded on: it stopped where its data went bad, instead of
  // playing on as a shorter sound.
  bool SoundFailed(int handle) const;
  void SetSoundVolume(int handle, int volume);  // clamped to 0..255
  int SoundVolume(int handle) const;            // -1 for an invalid handle
  // Where a looped sound goes on after its end, in frames of the sound's own rate. A position
  // at or past the end loops to the start.
  void SetSoundLoopStart(int handle, int64_t frame);
  int SoundCount() const;
  // Decodes up to about this many milliseconds more of every windowed sound, as far as its
  // window has room. Called on the engine thread every frame (the engine decodes far faster
  // than it plays); also frees sounds that finished gliding out after their deletion.
  void DecodeAhead(int milliseconds);
  // Live decoded-sound bytes held by the sounds (whole sounds and windows), for measurements.
  size_t DecodedBytes() const;

  // Stream buffers.
  int CreateStreamBuffer(int bytes, const StreamFormat& format) override;
  void ReleaseStreamBuffer(int handle) override;
  bool WriteStreamBuffer(int handle, int offset, const uint8_t* data, int size) override;
  // A stream buffer stops as a sound pauses (gliding to silence, then holding its place) and plays
  // on from there; SetStreamPosition makes it start afresh at its volume instead.
  void PlayStreamBuffer(int handle, bool looping) override;
  void StopStreamBuffer(int handle) override;
  bool StreamBufferPlaying(int handle) const override;
  int StreamPlayCursor(int handle) const override;
  void SetStreamPosition(int handle, int byteOffset) override;
  void SetStreamVolume(int handle, int hundredthsDb) override;

  // Mixes the next `frames` frames of everything playing into out (interleaved left, right),
  // advancing every playing sound and stream by that much time.
  void Mix(int16_t* out, int frames);

  // The gain of a volume 0..255 and of an attenuation in hundredths of a decibel (16.16).
  static int32_t VolumeGain(int volume);
  static int32_t AttenuationGain(int hundredthsDb);

 private:
  // Sounds, streams and the lock, kept out of this header (the engine must not see <mutex>).
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tova::platform
