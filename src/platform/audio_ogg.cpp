#include "platform/audio_ogg.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace tova::platform {

namespace {

// libvorbisfile reads through these callbacks from a byte range in memory.
struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t at;
};

size_t Read(void* out, size_t itemSize, size_t count, void* source) {
  auto* reader = static_cast<MemoryReader*>(source);
  if (itemSize == 0) return 0;
  size_t items = std::min(count, (reader->size - reader->at) / itemSize);
  std::memcpy(out, reader->data + reader->at, items * itemSize);
  reader->at += items * itemSize;
  return items;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  auto* reader = static_cast<MemoryReader*>(source);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(reader->at)
                                                              : static_cast<int64_t>(reader->size);
  int64_t target = base + offset;
  if (target < 0 || target > static_cast<int64_t>(reader->size)) return -1;
  reader->at = static_cast<size_t>(target);
  return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }

}  // namespace

std::optional<PcmSound> DecodeOgg(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0) return std::nullopt;
  MemoryReader reader{data, size, 0};
  ov_callbacks callbacks{Read, Seek, nullptr, Tell};
  OggVorbis_File file;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return std::nullopt;

  std::optional<PcmSound> result;
  vorbis_info* info = ov_info(&file, -1);
  if (info != nullptr && (info->channels == 1 || info->channels == 2) && info->rate >= kMinSoundRate &&
      info->rate <= kMaxSoundRate) {
    PcmSound pcm;
    pcm.channels = info->channels;
    pcm.rate = static_cast<int>(info->rate);
    ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0 && static_cast<uint64_t>(total) <= kMaxSoundFrames) {
      pcm.samples.reserve(static_cast<size_t>(total) * pcm.channels);
    }
    char buffer[8192];
    int link = 0;
    int holes = 0;
    bool ok = true;
    while (true) {
      long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &link);
      // A gap in the data: carry on after it, but not for ever on a file made only of gaps.
      if (got == OV_HOLE && ++holes < 64) continue;
      if (got < 0) {
        ok = false;
        break;
      }
      if (got == 0) break;
      vorbis_info* now = ov_info(&file, link);
      if (now == nullptr || now->channels != pcm.channels || now->rate != pcm.rate) break;
      size_t samples = static_cast<size_t>(got) / 2;
      if (pcm.samples.size() + samples > kMaxSoundFrames * pcm.channels) {
        ok = false;
        break;
      }
      const size_t at = pcm.samples.size();
      pcm.samples.resize(at + samples);
      std::memcpy(pcm.samples.data() + at, buffer, samples * 2);
    }
    pcm.samples.resize(pcm.Frames() * pcm.channels);
    if (ok && !pcm.samples.empty()) result = std::move(pcm);
  }
  ov_clear(&file);
  return result;
}

}  // namespace tova::platform
