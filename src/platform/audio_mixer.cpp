#include "platform/audio_mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>
#include <mutex>

namespace tova::platform {

namespace {

constexpr uint32_t kSerialLimit = 1u << 22;  // handle = serial * slots + index stays positive

int16_t Sample16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

uint64_t StepFor(int rate) { return (static_cast<uint64_t>(rate) << 16) / AudioMixer::kOutputRate; }

// Linear interpolation between two samples by a 16-bit fraction.
int32_t Lerp(int32_t a, int32_t b, uint32_t fraction) {
  return a + static_cast<int32_t>((static_cast<int64_t>(b - a) * fraction) >> 16);
}

struct Sound {
  uint32_t serial = 0;  // 0 = free
  std::unique_ptr<PcmSound> pcm;
  bool playing = false;
  bool looped = false;
  uint64_t position = 0;   // frames of the sound, 16.16
  uint64_t step = 0;       // per output frame, 16.16
  uint64_t loopStart = 0;  // frames
  int volume = 255;
  int32_t gain = AudioMixer::kFullGain;
};

struct Stream {
  uint32_t serial = 0;  // 0 = free
  StreamFormat format;
  std::vector<uint8_t> ring;
  uint64_t frames = 0;
  bool playing = false;
  bool looping = false;
  uint64_t position = 0;  // 16.16
  uint64_t step = 0;
  int32_t gain = AudioMixer::kFullGain;
};

constexpr int kChunk = 512;

}  // namespace

struct AudioMixer::State {
  mutable std::mutex mutex;
  std::array<Sound, kMaxSounds> sounds;
  std::array<Stream, kMaxStreams> streams;
  uint32_t nextSerial = 1;
  std::array<int32_t, kChunk * kOutputChannels> accumulator{};

  uint32_t TakeSerial() {
    const uint32_t serial = nextSerial;
    nextSerial = nextSerial + 1 < kSerialLimit ? nextSerial + 1 : 1;
    return serial;
  }
  Sound* FindSound(int handle) {
    if (handle < 0) return nullptr;
    Sound& sound = sounds[handle % kMaxSounds];
    return sound.serial != 0 && sound.serial == static_cast<uint32_t>(handle / kMaxSounds) ? &sound : nullptr;
  }
  Stream* FindStream(int handle) {
    if (handle < 0) return nullptr;
    Stream& stream = streams[handle % kMaxStreams];
    return stream.serial != 0 && stream.serial == static_cast<uint32_t>(handle / kMaxStreams) ? &stream : nullptr;
  }
  void MixSound(Sound& sound, int frames);
  void MixStream(Stream& stream, int frames);
};

AudioMixer::AudioMixer() : state_(std::make_unique<State>()) {}
AudioMixer::~AudioMixer() = default;

int32_t AudioMixer::VolumeGain(int volume) {
  volume = std::clamp(volume, 0, 255);
  return static_cast<int32_t>(static_cast<int64_t>(volume) * kFullGain / 255);
}

int32_t AudioMixer::AttenuationGain(int hundredthsDb) {
  if (hundredthsDb >= 0) return kFullGain;
  if (hundredthsDb <= -10000) return 0;
  return static_cast<int32_t>(std::lround(kFullGain * std::pow(10.0, hundredthsDb / 2000.0)));
}

// Sound handles.

int AudioMixer::LoadSound(const uint8_t* data, size_t size) {
  std::optional<PcmSound> pcm = DecodeSoundFile(data, size);
  if (!pcm) return -1;
  return AddSound(std::move(*pcm));
}

int AudioMixer::AddSound(PcmSound pcm) {
  if ((pcm.channels != 1 && pcm.channels != 2) || pcm.rate < kMinSoundRate || pcm.rate > kMaxSoundRate ||
      pcm.Frames() == 0) {
    return -1;
  }
  auto owned = std::make_unique<PcmSound>(std::move(pcm));
  std::lock_guard lock(state_->mutex);
  for (int i = 0; i < kMaxSounds; ++i) {
    Sound& sound = state_->sounds[i];
    if (sound.serial != 0) continue;
    const uint32_t serial = state_->TakeSerial();
    sound = Sound{};
    sound.serial = serial;
    sound.step = StepFor(owned->rate);
    sound.pcm = std::move(owned);
    return static_cast<int>(serial) * kMaxSounds + i;
  }
  return -1;
}

void AudioMixer::DeleteSound(int handle) {
  std::unique_ptr<PcmSound> freed;  // freed after the lock is released
  std::lock_guard lock(state_->mutex);
  if (Sound* sound = state_->FindSound(handle)) {
    freed = std::move(sound->pcm);
    *sound = Sound{};
  }
}

bool AudioMixer::PlaySound(int handle, bool looped) {
  std::lock_guard lock(state_->mutex);
  Sound* sound = state_->FindSound(handle);
  if (sound == nullptr) return false;
  sound->playing = true;
  sound->looped = looped;
  sound->position = 0;
  return true;
}

void AudioMixer::StopSound(int handle) {
  std::lock_guard lock(state_->mutex);
  if (Sound* sound = state_->FindSound(handle)) sound->playing = false;
}

bool AudioMixer::SoundPlaying(int handle) const {
  std::lock_guard lock(state_->mutex);
  const Sound* sound = state_->FindSound(handle);
  return sound != nullptr && sound->playing;
}

void AudioMixer::SetSoundVolume(int handle, int volume) {
  std::lock_guard lock(state_->mutex);
  if (Sound* sound = state_->FindSound(handle)) {
    sound->volume = std::clamp(volume, 0, 255);
    sound->gain = VolumeGain(sound->volume);
  }
}

int AudioMixer::SoundVolume(int handle) const {
  std::lock_guard lock(state_->mutex);
  const Sound* sound = state_->FindSound(handle);
  return sound != nullptr ? sound->volume : -1;
}

void AudioMixer::SetSoundLoopStart(int handle, int64_t frame) {
  std::lock_guard lock(state_->mutex);
  if (Sound* sound = state_->FindSound(handle)) {
    sound->loopStart = frame > 0 && static_cast<uint64_t>(frame) < sound->pcm->Frames() ? frame : 0;
  }
}

int AudioMixer::SoundCount() const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(std::count_if(state_->sounds.begin(), state_->sounds.end(), [](const Sound& s) { return s.serial != 0; }));
}

// Stream buffers.

int AudioMixer::CreateStreamBuffer(int bytes, const StreamFormat& format) {
  if ((format.channels != 1 && format.channels != 2) || format.rate < kMinSoundRate || format.rate > kMaxSoundRate) {
    return -1;
  }
  const int frames = bytes > 0 ? bytes / format.BytesPerFrame() : 0;
  if (frames <= 0) return -1;
  std::vector<uint8_t> ring(static_cast<size_t>(frames) * format.BytesPerFrame(), 0);
  std::lock_guard lock(state_->mutex);
  for (int i = 0; i < kMaxStreams; ++i) {
    Stream& stream = state_->streams[i];
    if (stream.serial != 0) continue;
    const uint32_t serial = state_->TakeSerial();
    stream = Stream{};
    stream.serial = serial;
    stream.format = format;
    stream.ring = std::move(ring);
    stream.frames = static_cast<uint64_t>(frames);
    stream.step = StepFor(format.rate);
    return static_cast<int>(serial) * kMaxStreams + i;
  }
  return -1;
}

void AudioMixer::ReleaseStreamBuffer(int handle) {
  std::vector<uint8_t> freed;
  std::lock_guard lock(state_->mutex);
  if (Stream* stream = state_->FindStream(handle)) {
    freed.swap(stream->ring);
    *stream = Stream{};
  }
}

bool AudioMixer::WriteStreamBuffer(int handle, int offset, const uint8_t* data, int size) {
  std::lock_guard lock(state_->mutex);
  Stream* stream = state_->FindStream(handle);
  if (stream == nullptr || size < 0 || offset < 0 || (size > 0 && data == nullptr)) return false;
  const size_t length = stream->ring.size();
  if (static_cast<size_t>(size) > length) return false;
  const size_t start = static_cast<size_t>(offset) % length;
  const size_t first = std::min(static_cast<size_t>(size), length - start);
  std::memcpy(stream->ring.data() + start, data, first);
  std::memcpy(stream->ring.data(), data + first, static_cast<size_t>(size) - first);
  return true;
}

void AudioMixer::PlayStreamBuffer(int handle, bool looping) {
  std::lock_guard lock(state_->mutex);
  if (Stream* stream = state_->FindStream(handle)) {
    stream->playing = true;
    stream->looping = looping;
  }
}

void AudioMixer::StopStreamBuffer(int handle) {
  std::lock_guard lock(state_->mutex);
  if (Stream* stream = state_->FindStream(handle)) stream->playing = false;
}

bool AudioMixer::StreamBufferPlaying(int handle) const {
  std::lock_guard lock(state_->mutex);
  const Stream* stream = state_->FindStream(handle);
  return stream != nullptr && stream->playing;
}

int AudioMixer::StreamPlayCursor(int handle) const {
  std::lock_guard lock(state_->mutex);
  const Stream* stream = state_->FindStream(handle);
  if (stream == nullptr) return -1;
  return static_cast<int>((stream->position >> 16) * stream->format.BytesPerFrame());
}

void AudioMixer::SetStreamPosition(int handle, int byteOffset) {
  std::lock_guard lock(state_->mutex);
  if (Stream* stream = state_->FindStream(handle)) {
    const uint64_t frame = byteOffset > 0 ? static_cast<uint64_t>(byteOffset) / stream->format.BytesPerFrame() : 0;
    stream->position = (frame < stream->frames ? frame : 0) << 16;
  }
}

void AudioMixer::SetStreamVolume(int handle, int hundredthsDb) {
  std::lock_guard lock(state_->mutex);
  if (Stream* stream = state_->FindStream(handle)) stream->gain = AttenuationGain(hundredthsDb);
}

// Mixing.

void AudioMixer::State::MixSound(Sound& sound, int frames) {
  const PcmSound& pcm = *sound.pcm;
  const int16_t* samples = pcm.samples.data();
  const int channels = pcm.channels;
  const uint64_t length = pcm.Frames();
  const uint64_t end = length << 16;
  const int32_t gain = sound.gain;
  int32_t* out = accumulator.data();
  for (int i = 0; i < frames; ++i) {
    while (sound.position >= end) {
      if (!sound.looped) {
        sound.playing = false;
        return;
      }
      sound.position = (sound.loopStart << 16) + (sound.position - end);
    }
    const uint64_t index = sound.position >> 16;
    const uint32_t fraction = static_cast<uint32_t>(sound.position & 0xFFFF);
    const uint64_t next = index + 1 < length ? index + 1 : (sound.looped ? sound.loopStart : index);
    const int16_t* a = samples + index * channels;
    const int16_t* b = samples + next * channels;
    const int32_t left = Lerp(a[0], b[0], fraction);
    const int32_t right = channels == 2 ? Lerp(a[1], b[1], fraction) : left;
    out[i * 2] += static_cast<int32_t>((static_cast<int64_t>(left) * gain) >> 16);
    out[i * 2 + 1] += static_cast<int32_t>((static_cast<int64_t>(right) * gain) >> 16);
    sound.position += sound.step;
    if (!sound.looped && sound.position >= end) {
      sound.playing = false;  // over as soon as its last frame is out
      return;
    }
  }
}

void AudioMixer::State::MixStream(Stream& stream, int frames) {
  const uint8_t* ring = stream.ring.data();
  const int bytesPerFrame = stream.format.BytesPerFrame();
  const bool stereo = stream.format.channels == 2;
  const uint64_t end = stream.frames << 16;
  const int32_t gain = stream.gain;
  int32_t* out = accumulator.data();
  for (int i = 0; i < frames; ++i) {
    if (stream.position >= end) {
      if (!stream.looping) {
        // A buffer played once stops at its end and goes back to its start.
        stream.playing = false;
        stream.position = 0;
        return;
      }
      stream.position %= end;
    }
    const uint64_t index = stream.position >> 16;
    const uint32_t fraction = static_cast<uint32_t>(stream.position & 0xFFFF);
    const uint64_t next = index + 1 < stream.frames ? index + 1 : (stream.looping ? 0 : index);
    const uint8_t* a = ring + index * bytesPerFrame;
    const uint8_t* b = ring + next * bytesPerFrame;
    const int32_t left = Lerp(Sample16(a), Sample16(b), fraction);
    const int32_t right = stereo ? Lerp(Sample16(a + 2), Sample16(b + 2), fraction) : left;
    out[i * 2] += static_cast<int32_t>((static_cast<int64_t>(left) * gain) >> 16);
    out[i * 2 + 1] += static_cast<int32_t>((static_cast<int64_t>(right) * gain) >> 16);
    stream.position += stream.step;
  }
}

void AudioMixer::Mix(int16_t* out, int frames) {
  State& state = *state_;
  std::lock_guard lock(state.mutex);
  while (frames > 0) {
    const int chunk = std::min(frames, kChunk);
    std::fill_n(state.accumulator.begin(), chunk * kOutputChannels, 0);
    for (Sound& sound : state.sounds) {
      if (sound.serial != 0 && sound.playing) state.MixSound(sound, chunk);
    }
    for (Stream& stream : state.streams) {
      if (stream.serial != 0 && stream.playing) state.MixStream(stream, chunk);
    }
    for (int i = 0; i < chunk * kOutputChannels; ++i) {
      out[i] = static_cast<int16_t>(std::clamp(state.accumulator[i], -32768, 32767));
    }
    out += chunk * kOutputChannels;
    frames -= chunk;
  }
}

}  // namespace tova::platform
