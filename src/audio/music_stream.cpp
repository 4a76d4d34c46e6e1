#include "audio/music_stream.h"

#include <algorithm>
#include <cstring>

namespace tova {

namespace {

// Reads `size` codes at the file position and decodes them to samples from frame `frame` of the
// sample buffer; a failed read leaves those frames silent.
void ReadAndDecode(MusicStream& s, uint32_t size, size_t frame, bool silence) {
  const int channels = s.header.channels;
  int16_t* out = s.samples.data() + frame * size_t(channels);
  const size_t frames = size / uint32_t(channels);
  if (!s.file->ReadAt(s.filePosition, s.codes.data(), size)) {
    std::fill(out, out + frames * size_t(channels), int16_t(0));
    return;
  }
  DecodeWady(s.codes.data(), out, frames, s.header.scale, s.left, s.right, channels, silence);
}

// Decodes the next second of codes into the sample buffer, going on from the loop point with the
// loop predictors when the data ends (as often as a short loop needs).
void DecodeNextSecond(MusicStream& s, bool playOnce) {
  uint32_t need = s.bytesPerSecond / 2;
  size_t frame = 0;
  while (need > 0) {
    if (s.filePosition >= s.endPosition) {
      s.left = s.loopLeft;
      s.right = s.loopRight;
      s.looped = true;
      s.filePosition = s.loopPosition;
    }
    uint32_t take = uint32_t(std::min<uint64_t>(need, s.endPosition - s.filePosition));
    ReadAndDecode(s, take, frame, s.looped && playOnce);
    frame += take / s.header.channels;
    s.filePosition += take;
    need -= take;
  }
}

void ReleaseBuffer(MusicStream& s) {
  if (!s.hasBuffer) return;
  if (s.output->Playing()) s.output->Stop();
  s.output->ReleaseBuffer();
  s.hasBuffer = false;
}

}  // namespace

bool OpenStreamDevice(MusicStream& s, StreamOutput* output) {
  s.output = output;
  s.ready = output != nullptr;
  if (!s.ready) return false;
  s.codes.assign(kStreamCodeBufferBytes, 0);
  s.samples.assign(kStreamSampleBufferBytes / 2, 0);
  return true;
}

void StartStream(MusicStream& s, const std::string& path, uint64_t offset, uint64_t length,
                 const StreamLevels& levels) {
  if (!s.ready) return;
  StopStream(s);
  s.fadeProgress = 0;
  s.file = platform::FileReader::Open(path);
  if (!s.file) return;
  uint8_t head[kWadyHeaderSize];
  uint64_t fileSize = s.file->Size();
  uint64_t entrySize = offset <= fileSize ? std::min(length, fileSize - offset) : 0;
  if (!s.file->ReadAt(offset, head, sizeof head) ||
      ParseWadyHeader(head, sizeof head, entrySize, s.header) != WadyHeaderError::kNone) {
    s.file.reset();
    return;
  }
  const WadyHeader& h = s.header;
  s.active = true;
  s.bytesPerSecond = h.channels * h.rate * 2;
  const uint64_t data = offset + kWadyHeaderSize;
  s.endPosition = data + h.dataSize;
  s.loopPosition = data + h.loopStart;
  s.left = s.right = 0;
  s.loopLeft = h.loopLeft;
  s.loopRight = h.loopRight;
  s.looped = false;

  // Four seconds of codes fill the whole ring. A clip with less than that is decoded whole into
  // a silent ring and played once.
  const uint32_t fourSeconds = s.bytesPerSecond * 2;
  s.shortClip = h.dataSize < fourSeconds;
  s.filePosition = data;
  if (s.shortClip) {
    std::fill(s.samples.begin(), s.samples.begin() + fourSeconds, int16_t(0));
    ReadAndDecode(s, h.dataSize, 0, false);
  } else {
    ReadAndDecode(s, fourSeconds, 0, false);
  }
  s.filePosition = data + fourSeconds;

  const int ringBytes = int(s.bytesPerSecond) * kStreamBlocks;
  ReleaseBuffer(s);
  s.hasBuffer = s.output->CreateBuffer(ringBytes, h.channels, int(h.rate));
  if (s.hasBuffer) {
    s.output->WriteBuffer(0, reinterpret_cast<const uint8_t*>(s.samples.data()), ringBytes);
    s.output->SetPosition(0);
    StreamVolume(s, levels);
    s.output->Play(!s.shortClip);
  }
  s.nextBlock = 0;
  s.warmUp = 0;
  s.playState = kStreamPlaying;
}

void StopStream(MusicStream& s) {
  if (!s.active) return;
  s.active = false;
  ReleaseBuffer(s);
  s.file.reset();
  s.playState = kStreamNone;
}

void FadeOutStream(MusicStream& s, int speed) {
  // A speed of 0 or less never ends; it starts no fade.
  if (speed < 0) speed = 0;
  s.fadeProgress = speed;
  s.fadeSpeed = speed;
}

void ServiceStream(MusicStream& s, bool playOnce) {
  if (!s.ready || !s.hasBuffer || !s.active) return;
  if (s.fadeProgress != 0) {
    s.fadeProgress += s.fadeSpeed;
    if (s.fadeProgress > kStreamFadeEnd) {
      StopStream(s);
      s.fadeProgress = 0;
      return;
    }
  }
  if (s.shortClip) return;
  if (s.warmUp < kStreamWarmUpFrames) {
    ++s.warmUp;
    if (s.warmUp < kStreamWarmUpFrames) return;
  }
  const int blockBytes = int(s.bytesPerSecond);
  const int playing = (s.output->PlayCursor() / blockBytes) % kStreamBlocks;
  while (playing != s.nextBlock) {
    DecodeNextSecond(s, playOnce);
    s.output->WriteBuffer(s.nextBlock * blockBytes, reinterpret_cast<const uint8_t*>(s.samples.data()), blockBytes);
    s.nextBlock = (s.nextBlock + 1) % kStreamBlocks;
  }
}

int StreamAttenuation(const MusicStream& s, const StreamLevels& levels) {
  int base = 5420 - levels.master * levels.music / 12;
  int extra = s.fadeProgress != 0 ? base * s.fadeProgress / kStreamFadeEnd : 0;
  if (levels.muted) extra = 9999 - base;
  if (levels.music == 0) {
    base = 9999;
    extra = 0;
  }
  return -std::clamp(base + extra, 0, 9999);
}

void StreamVolume(MusicStream& s, const StreamLevels& levels) {
  if (s.hasBuffer) s.output->SetVolume(StreamAttenuation(s, levels));
}

void PauseStream(MusicStream& s) {
  if (s.playState != kStreamPlaying) return;
  if (s.hasBuffer && s.output->Playing()) s.output->Stop();
  s.playState = kStreamPaused;
}

void ResumeStream(MusicStream& s) {
  if (s.playState != kStreamPaused) return;
  // A short clip goes on playing once: looping would repeat its silent tail.
  if (s.hasBuffer) s.output->Play(!s.shortClip);
  s.playState = kStreamPlaying;
}

}  // namespace tova
