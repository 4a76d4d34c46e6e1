/*
 * Decodes Ogg Vorbis through libvorbisfile, which pulls its bytes through three callbacks over a
 * MemoryReader cursor that serves either the decoder's own byte vector or a byte range of an open
 * file. Open and OpenFile set up the reader; Finish opens the stream, refuses unsupported channel
 * counts and rates, and records the declared length. Read then yields interleaved 16-bit frames
 * until it has maxFrames or the stream ends, and Seek moves the position and clears the end.
 * DecodeOgg drives Read in 16384-frame pieces to build a whole PcmSound.
 */
#include "platform/audio_ogg.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tova::platform {

namespace {

// libvorbisfile reads through these callbacks from a byte range in memory or, when `file` is
// set, from `size` bytes at `base` of that file.
struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t at;
  std::FILE* file = nullptr;
  uint64_t base = 0;
};

// Clamps to whole items left in the range, so a read never passes `size` even when the file goes
// on. For example, size 10, at 7 and itemSize 4 gives 0 items. `at` advances only by what fread
// actually returned.
size_t ReadBytes(void* out, size_t itemSize, size_t count, void* source) {
  auto* reader = static_cast<MemoryReader*>(source);
  if (itemSize == 0) return 0;
  size_t items = std::min(count, (reader->size - reader->at) / itemSize);
  if (reader->file != nullptr) {
    // SeekBytes moves only `at`, so the file is positioned afresh before every read.
    if (fseeko(reader->file, static_cast<off_t>(reader->base + reader->at), SEEK_SET) != 0) return 0;
    items = std::fread(out, itemSize, items, reader->file);
  } else {
    std::memcpy(out, reader->data + reader->at, items * itemSize);
  }
  reader->at += items * itemSize;
  return items;
}

// A target outside 0..size is refused with -1 and leaves `at` unchanged.
int SeekBytes(void* source, ogg_int64_t offset, int whence) {
  auto* reader = static_cast<MemoryReader*>(source);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(reader->at)
                                                              : static_cast<int64_t>(reader->size);
  int64_t target = base + offset;
  if (target < 0 || target > static_cast<int64_t>(reader->size)) return -1;
  reader->at = static_cast<size_t>(target);
  return 0;
}

// Reports the position within the range, not within the whole file.
long TellBytes(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }

constexpr int kMaxHoles = 64;  // gaps skipped before a stream made only of gaps counts as damaged

}  // namespace

struct OggDecoder::File {
  MemoryReader reader{};
  OggVorbis_File vorbis{};
  bool open = false;
  int holes = 0;
  // No close callback is given to libvorbisfile, so ov_clear leaves the file open and it is closed
  // here. `open` guards ov_clear, because a failed ov_open_callbacks leaves `vorbis` without
  // anything to clear.
  ~File() {
    if (open) ov_clear(&vorbis);
    if (reader.file != nullptr) std::fclose(reader.file);
  }
};

std::unique_ptr<OggDecoder> OggDecoder::Open(std::vector<uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  std::unique_ptr<OggDecoder> decoder(new OggDecoder());
  decoder->bytes_ = std::move(bytes);
  decoder->file_ = std::make_unique<File>();
  // The reader points into bytes_, so bytes_ must not be resized while the stream is open.
  decoder->file_->reader = MemoryReader{decoder->bytes_.data(), decoder->bytes_.size(), 0};
  return Finish(std::move(decoder));
}

std::unique_ptr<OggDecoder> OggDecoder::OpenFile(const std::string& path, uint64_t offset, uint64_t length) {
  if (length == 0) return nullptr;
  std::FILE* handle = std::fopen(path.c_str(), "rb");
  if (handle == nullptr) return nullptr;
  std::unique_ptr<OggDecoder> decoder(new OggDecoder());
  decoder->file_ = std::make_unique<File>();
  // From here File owns the handle, so every later null return closes it through ~File.
  decoder->file_->reader = MemoryReader{nullptr, static_cast<size_t>(length), 0, handle, offset};
  // An entry that runs past the end of its file is refused, as when it is read whole.
  if (fseeko(handle, 0, SEEK_END) != 0 || static_cast<uint64_t>(ftello(handle)) < offset + length) return nullptr;
  return Finish(std::move(decoder));
}

std::unique_ptr<OggDecoder> OggDecoder::Finish(std::unique_ptr<OggDecoder> decoder) {
  File& file = *decoder->file_;
  ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
  if (ov_open_callbacks(&file.reader, &file.vorbis, nullptr, 0, callbacks) != 0) return nullptr;
  file.open = true;
  vorbis_info* info = ov_info(&file.vorbis, -1);
  if (info == nullptr || (info->channels != 1 && info->channels != 2) || info->rate < kMinSoundRate ||
      info->rate > kMaxSoundRate) {
    return nullptr;
  }
  decoder->channels_ = info->channels;
  decoder->rate_ = static_cast<int>(info->rate);
  const ogg_int64_t total = ov_pcm_total(&file.vorbis, -1);
  // A total of 0, or an error from ov_pcm_total, is reported as -1.
  decoder->declaredFrames_ = total > 0 ? total : -1;
  return decoder;
}

OggDecoder::~OggDecoder() = default;

bool OggDecoder::Seek(int64_t frame) {
  // A damaged stream refuses to seek. A successful seek clears ended_ so that Read decodes again.
  if (failed_ || frame < 0 || ov_pcm_seek(&file_->vorbis, frame) != 0) return false;
  ended_ = false;
  return true;
}

size_t OggDecoder::Read(int16_t* out, size_t maxFrames) {
  size_t written = 0;
  const size_t frameBytes = static_cast<size_t>(channels_) * 2;
  while (!ended_ && written < maxFrames) {
    int link = 0;
    // Each ov_read call is capped at 64 KiB. For example, 100000 stereo frames still wanted is
    // 400000 bytes, so one call gets at most 16384 frames.
    const size_t room = std::min<size_t>((maxFrames - written) * frameBytes, 1 << 16);
    long got = ov_read(&file_->vorbis, reinterpret_cast<char*>(out + written * channels_), static_cast<int>(room), 0,
                       2, 1, &link);
    // Holes are counted over the decoder's whole life. The 64th hole falls through as a negative
    // result and marks the stream failed.
    if (got == OV_HOLE && ++file_->holes < kMaxHoles) continue;
    if (got <= 0) {
      ended_ = true;
      failed_ = got < 0;
      break;
    }
    vorbis_info* now = ov_info(&file_->vorbis, link);
    // This call's bytes are not added to written, so they are dropped.
    if (now == nullptr || now->channels != channels_ || now->rate != rate_) {
      ended_ = true;  // what this link decoded belongs to another format: left out
      break;
    }
    written += static_cast<size_t>(got) / frameBytes;
  }
  return written;
}

std::optional<PcmSound> DecodeOgg(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0) return std::nullopt;
  std::unique_ptr<OggDecoder> decoder = OggDecoder::Open(std::vector<uint8_t>(data, data + size));
  if (!decoder) return std::nullopt;
  PcmSound pcm;
  pcm.channels = decoder->channels();
  pcm.rate = decoder->rate();
  constexpr size_t kPiece = 16384;
  size_t frames = 0;
  while (true) {
    // The check needs room for a whole piece. A sound is refused once its decoded length plus
    // 16384 frames would pass kMaxSoundFrames.
    if (frames + kPiece > kMaxSoundFrames) return std::nullopt;
    pcm.samples.resize((frames + kPiece) * pcm.channels);
    const size_t got = decoder->Read(pcm.samples.data() + frames * pcm.channels, kPiece);
    frames += got;
    if (got == 0) break;
  }
  pcm.samples.resize(frames * pcm.channels);
  // A sound that decodes partly and then fails is discarded whole, not returned shortened.
  if (decoder->failed() || frames == 0) return std::nullopt;
  return pcm;
}

}  // namespace tova::platform
