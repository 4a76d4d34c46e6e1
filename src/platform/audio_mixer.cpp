#include "platform/audio_mixer.h"

#include "platform/audio_ogg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

namespace tova::platform {

namespace {

constexpr uint32_t kSerialLimit = 1u << 22;  // handle = serial * slots + index stays positive
constexpr uint64_t kNoEnd = std::numeric_limits<uint64_t>::max();
constexpr int32_t kGlideStep = AudioMixer::kFullGain / AudioMixer::kGlideFrames;  // per output frame

int16_t Sample16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

uint64_t StepFor(int rate) { return (static_cast<uint64_t>(rate) << 16) / AudioMixer::kOutputRate; }

// Linear interpolation between two samples by a 16-bit fraction.
int32_t Lerp(int32_t a, int32_t b, uint32_t fraction) {
  return a + static_cast<int32_t>((static_cast<int64_t>(b - a) * fraction) >> 16);
}

// One output frame's move of a gain toward its target.
int32_t Glide(int32_t gain, int32_t target) { return gain + std::clamp(target - gain, -kGlideStep, kGlideStep); }

int32_t Scaled(int32_t sample, int32_t gain) { return static_cast<int32_t>((static_cast<int64_t>(sample) * gain) >> 16); }

// The decoded window of a sound played as it decodes. Frames are numbered along the sound's
// play timeline (after the end of a looped sound comes its loop start again), and timeline frame
// t lives in ring slot t % size. The engine thread decodes into the slots from `filled` on and
// then publishes `filled`, `fillEnd` and `fillFailed` as `written`, `end` and `failed` under the
// lock; the mixing thread reads only the published fields and the slots below `written`.
struct Window {
  uint64_t size = 0;  // frames the ring holds
  std::unique_ptr<int16_t[]> ring;
  // Published.
  uint64_t written = 0;   // timeline frames decoded so far
  uint64_t end = kNoEnd;  // the timeline frame where the sound ends, once known
  bool failed = false;    // the source broke off: the sound ends where it did
  // The engine thread's own.
  std::unique_ptr<SoundSource> source;
  uint64_t filled = 0;
  uint64_t fillEnd = kNoEnd;
  bool fillFailed = false;
  int64_t sourceAt = 0;    // the source's next frame
  bool restarted = false;  // the ring no longer holds the sound's head as it was loaded
  void Publish() {
    written = filled;
    end = fillEnd;
    failed = fillFailed;
  }
};

// A pause that does not click: the sound glides to silence (at the volume glide's pace) and only
// then holds its place; a resume glides back from silence at that place.
struct Pause {
  bool pausing = false;  // still audible, gliding out; holds once silent
  bool held = false;     // silent, holding its place until resumed
  void Clear() { pausing = held = false; }
};

// One output frame's gain move of a playing sound or stream: toward its volume, or toward
// silence while it pauses. True when a pausing one has become silent: it then holds where it is.
bool GlideTowards(int32_t& gain, int32_t target, bool& playing, Pause& pause) {
  gain = Glide(gain, pause.pausing ? 0 : target);
  if (!pause.pausing || gain != 0) return false;
  playing = false;
  pause.pausing = false;
  pause.held = true;
  return true;
}

struct Sound {
  uint32_t serial = 0;  // 0 = free (or gliding out after its deletion)
  bool draining = false;
  int channels = 0;
  int rate = 0;
  uint64_t frames = 0;  // the whole length; for a window as the source declares it (kNoEnd: unknown)
  std::unique_ptr<PcmSound> pcm;
  std::unique_ptr<Window> window;
  bool playing = false;
  bool looped = false;
  uint64_t position = 0;   // 16.16: frames of the sound, or of the window's timeline
  uint64_t step = 0;       // per output frame, 16.16
  uint64_t loopStart = 0;  // frames
  int volume = 255;
  int32_t gain = AudioMixer::kFullGain;    // heard now
  int32_t target = AudioMixer::kFullGain;  // what the volume asks for
  Pause pause;

  const int16_t* Frame(uint64_t index) const {
    if (pcm) return pcm->samples.data() + index * channels;
    return window->ring.get() + (index % window->size) * channels;
  }
};

// What a freed sound owned, released after the lock.
struct Freed {
  std::vector<std::unique_ptr<PcmSound>> pcm;
  std::vector<std::unique_ptr<Window>> windows;
  void Take(Sound& sound) {
    if (sound.pcm) pcm.push_back(std::move(sound.pcm));
    if (sound.window) windows.push_back(std::move(sound.window));
  }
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
  int32_t target = AudioMixer::kFullGain;
  Pause pause;
};

constexpr int kChunk = 512;

// What DecodeAhead needs to know of a windowed sound, read under the lock.
struct FillRequest {
  uint64_t readAt = 0;  // the timeline frame being played
  bool looped = false;
  int64_t loopStart = 0;
  int64_t length = -1;  // the source's length in frames; -1 unknown
};

// Decodes into the window, on the engine thread, up to `budget` frames and as far as the ring
// has room ahead of req.readAt. A looped sound's source goes back to the loop start at its end.
void Fill(Window& w, int channels, const FillRequest& req, uint64_t budget) {
  int seeksWithoutSound = 0;
  while (budget > 0 && w.fillEnd == kNoEnd) {
    const uint64_t room = req.readAt + w.size - w.filled;
    if (room == 0) return;
    if (req.length >= 0 && w.sourceAt >= req.length) {
      if (!req.looped) {
        w.fillEnd = w.filled;
        return;
      }
      if (++seeksWithoutSound > 1 || !w.source->Seek(req.loopStart)) {
        w.fillFailed = w.source->failed();
        w.fillEnd = w.filled;
        return;
      }
      w.sourceAt = req.loopStart;
      w.restarted = true;
      continue;
    }
    uint64_t count = std::min({budget, room, w.size - w.filled % w.size});
    if (req.length >= 0) count = std::min<uint64_t>(count, static_cast<uint64_t>(req.length - w.sourceAt));
    const size_t got = w.source->Read(w.ring.get() + (w.filled % w.size) * channels, count);
    if (got > 0) seeksWithoutSound = 0;
    w.filled += got;
    w.sourceAt += static_cast<int64_t>(got);
    budget -= got;
    if (w.filled > w.size) w.restarted = true;
    if (got < count) {
      // A source of known length that stops short of it is damaged, not shorter.
      if (w.source->failed() || req.length >= 0) {
        w.fillFailed = true;
        w.fillEnd = w.filled;
        return;
      }
      // A source of unknown length ends where its data does.
      w.fillEnd = w.filled;
      return;
    }
  }
}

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
  FillRequest RequestFor(const Sound& sound) const {
    FillRequest req;
    req.readAt = sound.position >> 16;
    req.looped = sound.looped;
    req.loopStart = static_cast<int64_t>(sound.loopStart);
    req.length = sound.frames == kNoEnd ? -1 : static_cast<int64_t>(sound.frames);
    return req;
  }
  void MixSound(Sound& sound, int frames);
  void MixWindow(Sound& sound, int frames);
  void MixStream(Stream& stream, int frames);
  int Insert(Sound& ready, Freed& freed);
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

namespace {

bool Windowed(const SoundSource& source) {
  const int64_t declared = source.declaredFrames();
  return declared < 0 || declared > static_cast<int64_t>(AudioMixer::kWindowSeconds) * source.rate();
}

}  // namespace

int AudioMixer::LoadSound(const uint8_t* data, size_t size) {
  if (data != nullptr && size >= 4 && std::memcmp(data, "OggS", 4) == 0) {
    std::unique_ptr<OggDecoder> decoder = OggDecoder::Open(std::vector<uint8_t>(data, data + size));
    if (!decoder) return -1;
    if (Windowed(*decoder)) return AddSource(std::move(decoder));
  }
  std::optional<PcmSound> pcm = DecodeSoundFile(data, size);
  if (!pcm) return -1;
  return AddSound(std::move(*pcm));
}

int AudioMixer::LoadSoundFile(const std::string& path, uint64_t offset, uint64_t length) {
  if (length == 0 || length > std::numeric_limits<uint32_t>::max()) return -1;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return -1;
  std::vector<uint8_t> head(4);
  const bool ogg = fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 && length >= 4 &&
                   std::fread(head.data(), 1, 4, file) == 4 && std::memcmp(head.data(), "OggS", 4) == 0;
  if (ogg) {
    std::fclose(file);
    std::unique_ptr<OggDecoder> decoder = OggDecoder::OpenFile(path, offset, length);
    if (!decoder) return -1;
    if (Windowed(*decoder)) return AddSource(std::move(decoder));
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return -1;
    const bool read = fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 &&
                      std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    return read ? LoadSound(bytes.data(), bytes.size()) : -1;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  const bool read = fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 &&
                    std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  std::fclose(file);
  return read ? LoadSound(bytes.data(), bytes.size()) : -1;
}

int AudioMixer::AddSound(PcmSound pcm) {
  if ((pcm.channels != 1 && pcm.channels != 2) || pcm.rate < kMinSoundRate || pcm.rate > kMaxSoundRate ||
      pcm.Frames() == 0) {
    return -1;
  }
  Sound sound;
  sound.channels = pcm.channels;
  sound.rate = pcm.rate;
  sound.frames = pcm.Frames();
  sound.pcm = std::make_unique<PcmSound>(std::move(pcm));
  Freed freed;
  return state_->Insert(sound, freed);
}

int AudioMixer::AddSource(std::unique_ptr<SoundSource> source) {
  if (!source || (source->channels() != 1 && source->channels() != 2) || source->rate() < kMinSoundRate ||
      source->rate() > kMaxSoundRate) {
    return -1;
  }
  Sound sound;
  sound.channels = source->channels();
  sound.rate = source->rate();
  const int64_t declared = source->declaredFrames();
  sound.frames = declared >= 0 ? static_cast<uint64_t>(declared) : kNoEnd;
  auto window = std::make_unique<Window>();
  window->size = static_cast<uint64_t>(kWindowSeconds) * sound.rate;
  window->ring = std::make_unique<int16_t[]>(window->size * sound.channels);
  window->source = std::move(source);
  sound.window = std::move(window);
  // The whole window now, so that the sound can start at once.
  Fill(*sound.window, sound.channels, state_->RequestFor(sound), sound.window->size);
  sound.window->Publish();
  if (sound.window->written == 0) return -1;
  Freed freed;
  return state_->Insert(sound, freed);
}

int AudioMixer::State::Insert(Sound& ready, Freed& freed) {
  std::lock_guard lock(mutex);
  int chosen = -1;
  for (int i = 0; i < kMaxSounds && chosen < 0; ++i) {
    if (sounds[i].serial == 0 && !sounds[i].draining) chosen = i;
  }
  // Every place taken: a sound still gliding out after its deletion gives way.
  for (int i = 0; i < kMaxSounds && chosen < 0; ++i) {
    if (sounds[i].draining) chosen = i;
  }
  if (chosen < 0) return -1;  // `ready` is freed by its owner, outside the lock
  Sound& sound = sounds[chosen];
  freed.Take(sound);
  const uint32_t serial = TakeSerial();
  sound = std::move(ready);
  sound.serial = serial;
  sound.step = StepFor(sound.rate);
  return static_cast<int>(serial) * kMaxSounds + chosen;
}

void AudioMixer::DeleteSound(int handle) {
  Freed freed;  // released after the lock
  std::lock_guard lock(state_->mutex);
  Sound* sound = state_->FindSound(handle);
  if (sound == nullptr) return;
  if (sound->playing && (sound->target == 0 || sound->pause.pausing) && sound->gain > 0) {
    // Turned down to silence but still gliding there: it finishes the glide in the mix and is
    // freed afterwards. A sound deleted at its volume stops at once.
    sound->serial = 0;
    sound->draining = true;
    sound->target = 0;
    return;
  }
  freed.Take(*sound);
  *sound = Sound{};
}

void AudioMixer::DecodeAhead(int milliseconds) {
  Freed freed;  // released after the lock
  for (int i = 0; i < kMaxSounds; ++i) {
    // The source and the ring slots past `written` are touched only on this (the engine's)
    // thread; the mixing thread reads slots below `written` only, so decoding happens outside
    // the lock.
    Window* window = nullptr;
    FillRequest req;
    int channels = 0;
    uint64_t budget = 0;
    {
      std::lock_guard lock(state_->mutex);
      Sound& sound = state_->sounds[i];
      if (sound.draining && !sound.playing) {
        freed.Take(sound);
        sound = Sound{};
        continue;
      }
      if (sound.serial == 0 || !sound.window || sound.window->end != kNoEnd || milliseconds <= 0) continue;
      window = sound.window.get();
      req = state_->RequestFor(sound);
      channels = sound.channels;
      budget = static_cast<uint64_t>(sound.rate) * milliseconds / 1000 + 1;
    }
    Fill(*window, channels, req, budget);
    std::lock_guard lock(state_->mutex);
    window->Publish();
  }
}

size_t AudioMixer::DecodedBytes() const {
  std::lock_guard lock(state_->mutex);
  size_t bytes = 0;
  for (const Sound& sound : state_->sounds) {
    if (sound.pcm) bytes += sound.pcm->samples.size() * sizeof(int16_t);
    if (sound.window) bytes += sound.window->size * sound.channels * sizeof(int16_t);
  }
  return bytes;
}

bool AudioMixer::PlaySound(int handle, bool looped) {
  Window* restart = nullptr;
  FillRequest req;
  int channels = 0;
  {
    std::lock_guard lock(state_->mutex);
    Sound* sound = state_->FindSound(handle);
    if (sound == nullptr) return false;
    sound->looped = looped;
    sound->position = 0;
    sound->pause.Clear();
    sound->gain = sound->target;  // a sound starts at its volume; only changes glide
    Window* window = sound->window.get();
    if (window == nullptr || (!window->restarted && window->end == kNoEnd)) {
      sound->playing = true;
      return true;
    }
    // The window no longer holds the head: it is decoded again before the sound starts.
    sound->playing = false;
    restart = window;
    req = state_->RequestFor(*sound);
    channels = sound->channels;
  }
  restart->filled = 0;
  restart->fillEnd = kNoEnd;
  restart->restarted = false;
  if (restart->source->Seek(0)) {
    restart->sourceAt = 0;
    Fill(*restart, channels, req, restart->size);
  } else {
    restart->fillFailed = true;
  }
  std::lock_guard lock(state_->mutex);
  restart->Publish();
  if (Sound* sound = state_->FindSound(handle)) sound->playing = restart->written > 0;
  return true;
}

void AudioMixer::StopSound(int handle) {
  std::lock_guard lock(state_->mutex);
  if (Sound* sound = state_->FindSound(handle)) {
    sound->playing = false;
    sound->pause.Clear();
  }
}

void AudioMixer::PauseSound(int handle) {
  std::lock_guard lock(state_->mutex);
  Sound* sound = state_->FindSound(handle);
  if (sound != nullptr && sound->playing) sound->pause.pausing = true;
}

void AudioMixer::ResumeSound(int handle) {
  std::lock_guard lock(state_->mutex);
  Sound* sound = state_->FindSound(handle);
  if (sound == nullptr || !(sound->pause.pausing || sound->pause.held)) return;
  // From the gain it has now (silence once held), gliding back up to its volume.
  sound->pause.Clear();
  sound->playing = true;
}

bool AudioMixer::SoundPlaying(int handle) const {
  std::lock_guard lock(state_->mutex);
  const Sound* sound = state_->FindSound(handle);
  return sound != nullptr && sound->playing && !sound->pause.pausing;
}

bool AudioMixer::SoundPaused(int handle) const {
  std::lock_guard lock(state_->mutex);
  const Sound* sound = state_->FindSound(handle);
  return sound != nullptr && (sound->pause.pausing || sound->pause.held);
}

bool AudioMixer::SoundFailed(int handle) const {
  std::lock_guard lock(state_->mutex);
  const Sound* sound = state_->FindSound(handle);
  return sound != nullptr && sound->window && sound->window->failed;
}

void AudioMixer::SetSoundVolume(int handle, int volume) {
  std::lock_guard lock(state_->mutex);
  if (Sound* sound = state_->FindSound(handle)) {
    sound->volume = std::clamp(volume, 0, 255);
    sound->target = VolumeGain(sound->volume);
    if (!sound->playing && !sound->pause.held) sound->gain = sound->target;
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
    // A stopped buffer goes on from its place, gliding back from the silence it stopped in; a
    // buffer started afresh starts at its volume.
    if (!stream->playing && !stream->pause.held) stream->gain = stream->target;
    stream->pause.Clear();
    stream->playing = true;
    stream->looping = looping;
  }
}

void AudioMixer::StopStreamBuffer(int handle) {
  std::lock_guard lock(state_->mutex);
  // Stopped at once for its owner; the mix lets it glide to silence before it holds its place.
  Stream* stream = state_->FindStream(handle);
  if (stream != nullptr && stream->playing) stream->pause.pausing = true;
}

bool AudioMixer::StreamBufferPlaying(int handle) const {
  std::lock_guard lock(state_->mutex);
  const Stream* stream = state_->FindStream(handle);
  return stream != nullptr && stream->playing && !stream->pause.pausing;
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
    // Moved elsewhere, it no longer goes on from where it stopped: it starts there at its volume.
    if (stream->pause.held) stream->pause.Clear();
  }
}

void AudioMixer::SetStreamVolume(int handle, int hundredthsDb) {
  std::lock_guard lock(state_->mutex);
  if (Stream* stream = state_->FindStream(handle)) {
    stream->target = AttenuationGain(hundredthsDb);
    if (!stream->playing && !stream->pause.held) stream->gain = stream->target;
  }
}

// Mixing.

void AudioMixer::State::MixSound(Sound& sound, int frames) {
  const int channels = sound.channels;
  const uint64_t length = sound.frames;
  const uint64_t end = length << 16;
  int32_t* out = accumulator.data();
  for (int i = 0; i < frames; ++i) {
    if (sound.position >= end) {
      if (!sound.looped) {
        sound.playing = false;
        return;
      }
      sound.position = (sound.loopStart << 16) + (sound.position - end) % ((length - sound.loopStart) << 16);
    }
    const uint64_t index = sound.position >> 16;
    const uint32_t fraction = static_cast<uint32_t>(sound.position & 0xFFFF);
    const uint64_t next = index + 1 < length ? index + 1 : (sound.looped ? sound.loopStart : index);
    const int16_t* a = sound.Frame(index);
    const int16_t* b = sound.Frame(next);
    const int32_t left = Lerp(a[0], b[0], fraction);
    const int32_t right = channels == 2 ? Lerp(a[1], b[1], fraction) : left;
    if (GlideTowards(sound.gain, sound.target, sound.playing, sound.pause)) return;
    out[i * 2] += Scaled(left, sound.gain);
    out[i * 2 + 1] += Scaled(right, sound.gain);
    sound.position += sound.step;
    if (!sound.looped && sound.position >= end) {
      sound.playing = false;  // over as soon as its last frame is out
      return;
    }
  }
}

void AudioMixer::State::MixWindow(Sound& sound, int frames) {
  const Window& w = *sound.window;
  const int channels = sound.channels;
  int32_t* out = accumulator.data();
  for (int i = 0; i < frames; ++i) {
    const uint64_t index = sound.position >> 16;
    if (index >= w.end) {
      sound.playing = false;
      return;
    }
    uint64_t next = index + 1;
    if (next >= w.written) {
      if (next < w.end) return;  // decoding has fallen behind: wait here, silent
      next = index;
    }
    const uint32_t fraction = static_cast<uint32_t>(sound.position & 0xFFFF);
    const int16_t* a = sound.Frame(index);
    const int16_t* b = sound.Frame(next);
    const int32_t left = Lerp(a[0], b[0], fraction);
    const int32_t right = channels == 2 ? Lerp(a[1], b[1], fraction) : left;
    if (GlideTowards(sound.gain, sound.target, sound.playing, sound.pause)) return;
    out[i * 2] += Scaled(left, sound.gain);
    out[i * 2 + 1] += Scaled(right, sound.gain);
    sound.position += sound.step;
    if ((sound.position >> 16) >= w.end) {
      sound.playing = false;
      return;
    }
  }
}

void AudioMixer::State::MixStream(Stream& stream, int frames) {
  const uint8_t* ring = stream.ring.data();
  const int bytesPerFrame = stream.format.BytesPerFrame();
  const bool stereo = stream.format.channels == 2;
  const uint64_t end = stream.frames << 16;
  int32_t* out = accumulator.data();
  for (int i = 0; i < frames; ++i) {
    if (stream.position >= end) {
      if (!stream.looping) {
        // A buffer played once stops at its end and goes back to its start.
        stream.playing = false;
        stream.position = 0;
        stream.pause.Clear();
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
    if (GlideTowards(stream.gain, stream.target, stream.playing, stream.pause)) return;
    out[i * 2] += Scaled(left, stream.gain);
    out[i * 2 + 1] += Scaled(right, stream.gain);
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
      if (!sound.playing || (sound.serial == 0 && !sound.draining)) continue;
      if (sound.window) {
        state.MixWindow(sound, chunk);
      } else {
        state.MixSound(sound, chunk);
      }
      // A deleted sound is gone once it has glided to silence.
      if (sound.draining && sound.gain == 0) sound.playing = false;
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
