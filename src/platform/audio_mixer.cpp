#include "platform/audio_mixer.h"

#include "platform/audio_ogg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace tova::platform {

namespace {

constexpr uint32_t kSerialLimit = 1u << 22;  // handle = serial * slots + index stays positive

int16_t Sample16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

uint64_t StepFor(int rate) { return (static_cast<uint64_t>(rate) << 16) / AudioMixer::kOutputRate; }

// Linear interpolation between two samples by a 16-bit fraction.
int32_t Lerp(int32_t a, int32_t b, uint32_t fraction) {
  return a + static_cast<int32_t>((static_cast<int64_t>(b - a) * fraction) >> 16);
}

// Decoded samples live either in one piece (a sound decoded whole) or, for Ogg sounds that are
// decoded while they play, in blocks of kBlockFrames frames allocated as decoding reaches them,
// so the part already played never moves while the rest is decoded.
constexpr int kBlockShift = 16;
constexpr uint64_t kBlockFrames = uint64_t{1} << kBlockShift;
constexpr uint64_t kBlockMask = kBlockFrames - 1;

struct Sound {
  uint32_t serial = 0;  // 0 = free
  int channels = 0;
  int rate = 0;
  uint64_t frames = 0;   // the whole length (while decoding: as the file declares it)
  uint64_t decoded = 0;  // frames that may be read
  bool complete = true;  // every frame is decoded; frames is final
  std::unique_ptr<PcmSound> pcm;
  std::vector<std::unique_ptr<int16_t[]>> blocks;
  std::unique_ptr<OggDecoder> decoder;
  bool playing = false;
  bool looped = false;
  uint64_t position = 0;   // frames of the sound, 16.16
  uint64_t step = 0;       // per output frame, 16.16
  uint64_t loopStart = 0;  // frames
  int volume = 255;
  int32_t gain = AudioMixer::kFullGain;

  const int16_t* Frame(uint64_t index) const {
    if (pcm) return pcm->samples.data() + index * channels;
    return blocks[index >> kBlockShift].get() + (index & kBlockMask) * channels;
  }
};

// What a freed sound owned, released after the lock.
struct Freed {
  std::unique_ptr<PcmSound> pcm;
  std::vector<std::unique_ptr<int16_t[]>> blocks;
  std::unique_ptr<OggDecoder> decoder;
  void Take(Sound& sound) {
    pcm = std::move(sound.pcm);
    blocks = std::move(sound.blocks);
    decoder = std::move(sound.decoder);
  }
};

// Decodes up to `count` frames at frame `at` into a progressive sound's blocks, allocating
// blocks as needed. Returns the frames decoded; fewer than asked when the stream ended.
uint64_t DecodeInto(OggDecoder& decoder, std::vector<std::unique_ptr<int16_t[]>>& blocks, int channels, uint64_t at,
                    uint64_t count, std::vector<std::pair<size_t, std::unique_ptr<int16_t[]>>>& newBlocks) {
  uint64_t done = 0;
  while (done < count) {
    const uint64_t frame = at + done;
    const size_t block = static_cast<size_t>(frame >> kBlockShift);
    int16_t* base = block < blocks.size() ? blocks[block].get() : nullptr;
    if (base == nullptr) {
      for (auto& [index, fresh] : newBlocks) {
        if (index == block) base = fresh.get();
      }
    }
    if (base == nullptr) {
      newBlocks.emplace_back(block, std::make_unique<int16_t[]>(kBlockFrames * channels));
      base = newBlocks.back().second.get();
    }
    const uint64_t room = std::min(count - done, kBlockFrames - (frame & kBlockMask));
    const size_t got = decoder.Read(base + (frame & kBlockMask) * channels, room);
    done += got;
    if (got < room) break;
  }
  return done;
}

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
  int Insert(Sound& ready);
  int AddDecoding(std::unique_ptr<OggDecoder> decoder);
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
  if (data != nullptr && size >= 4 && std::memcmp(data, "OggS", 4) == 0) {
    std::unique_ptr<OggDecoder> decoder = OggDecoder::Open(std::vector<uint8_t>(data, data + size));
    if (!decoder) return -1;
    const int64_t declared = decoder->declaredFrames();
    // Longer sounds start at once and are decoded while they play (DecodeAhead).
    if (declared > 2 * decoder->rate() && static_cast<uint64_t>(declared) <= kMaxSoundFrames) {
      return state_->AddDecoding(std::move(decoder));
    }
  }
  std::optional<PcmSound> pcm = DecodeSoundFile(data, size);
  if (!pcm) return -1;
  return AddSound(std::move(*pcm));
}

int AudioMixer::AddSound(PcmSound pcm) {
  if ((pcm.channels != 1 && pcm.channels != 2) || pcm.rate < kMinSoundRate || pcm.rate > kMaxSoundRate ||
      pcm.Frames() == 0) {
    return -1;
  }
  Sound sound;
  sound.channels = pcm.channels;
  sound.rate = pcm.rate;
  sound.frames = sound.decoded = pcm.Frames();
  sound.pcm = std::make_unique<PcmSound>(std::move(pcm));
  return state_->Insert(sound);
}

int AudioMixer::State::AddDecoding(std::unique_ptr<OggDecoder> decoder) {
  Sound sound;
  sound.channels = decoder->channels();
  sound.rate = decoder->rate();
  sound.frames = static_cast<uint64_t>(decoder->declaredFrames());
  sound.blocks.resize(static_cast<size_t>((sound.frames + kBlockMask) >> kBlockShift));
  // The first two seconds now, so it can start at once.
  std::vector<std::pair<size_t, std::unique_ptr<int16_t[]>>> fresh;
  const uint64_t head = std::min<uint64_t>(sound.frames, 2 * static_cast<uint64_t>(sound.rate));
  sound.decoded = DecodeInto(*decoder, sound.blocks, sound.channels, 0, head, fresh);
  for (auto& [index, block] : fresh) sound.blocks[index] = std::move(block);
  if (sound.decoded == 0) return -1;
  if (sound.decoded < head || sound.decoded == sound.frames) {
    sound.frames = sound.decoded;  // ended early (or already whole): nothing left to decode
  } else {
    sound.complete = false;
    sound.decoder = std::move(decoder);
  }
  return Insert(sound);
}

int AudioMixer::State::Insert(Sound& ready) {
  std::lock_guard lock(mutex);
  for (int i = 0; i < kMaxSounds; ++i) {
    Sound& sound = sounds[i];
    if (sound.serial != 0) continue;
    const uint32_t serial = TakeSerial();
    sound = std::move(ready);
    sound.serial = serial;
    sound.step = StepFor(sound.rate);
    return static_cast<int>(serial) * kMaxSounds + i;
  }
  return -1;  // `ready` is freed by its owner, outside the lock
}

void AudioMixer::DeleteSound(int handle) {
  Freed freed;  // released after the lock
  std::lock_guard lock(state_->mutex);
  if (Sound* sound = state_->FindSound(handle)) {
    freed.Take(*sound);
    *sound = Sound{};
  }
}

void AudioMixer::DecodeAhead(int milliseconds) {
  if (milliseconds <= 0) return;
  for (int i = 0; i < kMaxSounds; ++i) {
    // The decoder and the blocks are touched only on this (the engine's) thread; the mixing
    // thread reads frames below `decoded` only, so decoding happens outside the lock.
    OggDecoder* decoder = nullptr;
    uint64_t at = 0, frames = 0;
    int channels = 0, rate = 0;
    std::vector<std::unique_ptr<int16_t[]>>* blocks = nullptr;
    {
      std::lock_guard lock(state_->mutex);
      Sound& sound = state_->sounds[i];
      if (sound.serial == 0 || !sound.decoder) continue;
      decoder = sound.decoder.get();
      at = sound.decoded;
      frames = sound.frames;
      channels = sound.channels;
      rate = sound.rate;
      blocks = &sound.blocks;
    }
    const uint64_t want = std::min<uint64_t>(frames - at, static_cast<uint64_t>(rate) * milliseconds / 1000 + 1);
    std::vector<std::pair<size_t, std::unique_ptr<int16_t[]>>> fresh;
    const uint64_t got = DecodeInto(*decoder, *blocks, channels, at, want, fresh);
    std::unique_ptr<OggDecoder> finished;
    std::lock_guard lock(state_->mutex);
    Sound& sound = state_->sounds[i];
    for (auto& [index, block] : fresh) sound.blocks[index] = std::move(block);
    sound.decoded = at + got;
    if (got < want || sound.decoded == sound.frames) {
      sound.frames = sound.decoded;
      sound.complete = true;
      if (sound.loopStart >= sound.frames) sound.loopStart = 0;
      finished = std::move(sound.decoder);  // freed after the lock
    }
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
    sound->loopStart = frame > 0 && static_cast<uint64_t>(frame) < sound->frames ? frame : 0;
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
  const int channels = sound.channels;
  const uint64_t length = sound.complete ? sound.frames : sound.decoded;
  const uint64_t end = length << 16;
  const int32_t gain = sound.gain;
  int32_t* out = accumulator.data();
  for (int i = 0; i < frames; ++i) {
    while (sound.position >= end) {
      // Decoding has fallen behind: wait where we are (silent) until it catches up.
      if (!sound.complete) return;
      if (!sound.looped) {
        sound.playing = false;
        return;
      }
      sound.position = (sound.loopStart << 16) + (sound.position - end);
    }
    const uint64_t index = sound.position >> 16;
    const uint32_t fraction = static_cast<uint32_t>(sound.position & 0xFFFF);
    const uint64_t next = index + 1 < length ? index + 1 : (sound.complete && sound.looped ? sound.loopStart : index);
    const int16_t* a = sound.Frame(index);
    const int16_t* b = sound.Frame(next);
    const int32_t left = Lerp(a[0], b[0], fraction);
    const int32_t right = channels == 2 ? Lerp(a[1], b[1], fraction) : left;
    out[i * 2] += static_cast<int32_t>((static_cast<int64_t>(left) * gain) >> 16);
    out[i * 2 + 1] += static_cast<int32_t>((static_cast<int64_t>(right) * gain) >> 16);
    sound.position += sound.step;
    if (sound.complete && !sound.looped && sound.position >= end) {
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
