#include "archive/packed_picture.h"

#include <cstring>

#include "platform/little_endian.h"

namespace tova {

namespace {

using platform::ReadLe16;
using platform::ReadLe32;
using platform::WriteLe16;
using platform::WriteLe32;

// The most output that n input bytes can produce. LZ: a group of a flag byte and eight long
// matches (25 bytes) writes 32768 bytes. Run-length: a run of 4-byte elements (6 bytes) writes
// 32768 bytes. Used to refuse headers that announce more than their data can hold before any
// memory is reserved for them.
uint64_t MaxLzOutput(uint64_t n) { return (n / 25 + 1) * 32768; }
uint64_t MaxRunLengthOutput(uint64_t n) { return (n / 6 + 1) * 32768; }

}  // namespace

std::optional<PackedHeader> ReadPackedHeader(const uint8_t* data, size_t size) {
  if (size < kPackedHeaderSize) return std::nullopt;
  PackedHeader header;
  header.stages = data[2];
  header.bytesPerPixel = data[3];
  header.dataLength = ReadLe32(data + 4);
  header.lzLength = ReadLe32(data + 8);
  header.width = ReadLe16(data + 12);
  header.height = ReadLe16(data + 14);
  return header;
}

void WritePackedHeader(const PackedHeader& header, uint8_t* out) {
  out[0] = 'T';  // a signature; the decoder does not read it
  out[1] = 'P';
  out[2] = header.stages;
  out[3] = header.bytesPerPixel;
  WriteLe32(out + 4, header.dataLength);
  WriteLe32(out + 8, header.lzLength);
  WriteLe16(out + 12, header.width);
  WriteLe16(out + 14, header.height);
}

std::optional<PictureBuffer> DecodePackedPicture(const uint8_t* data, size_t size, uint64_t maxPixels) {
  auto header = ReadPackedHeader(data, size);
  if (!header) return std::nullopt;
  // Every picture of the engine has 4 bytes per pixel; other values would not fill a 32-bit
  // picture of the stated size.
  if (header->bytesPerPixel != 4 || header->width == 0 || header->height == 0) return std::nullopt;
  uint64_t pixels = static_cast<uint64_t>(header->width) * header->height;
  if (pixels > kMaxPackedPixels || pixels > maxPixels) return std::nullopt;
  if (header->dataLength > size - kPackedHeaderSize) return std::nullopt;

  const uint8_t* in = data + kPackedHeaderSize;
  const size_t inSize = header->dataLength;
  const size_t total = static_cast<size_t>(pixels) * 4;
  const bool runLength = (header->stages & kStageRunLength) != 0;
  const size_t lzLength = runLength ? header->lzLength : total;
  if (lzLength > MaxLzOutput(inSize)) return std::nullopt;
  // A run-length stream takes at most three bytes for each byte it writes (a run of one 1-byte
  // element: control, count, element); the slack is for runs cut to nothing at the very end.
  if (runLength && (total > MaxRunLengthOutput(lzLength) || lzLength > 3 * total + 65536)) return std::nullopt;

  PictureBuffer picture;
  picture.width = header->width;
  picture.height = header->height;
  picture.hasAlpha = true;
  picture.bgra.resize(total);
  if (runLength) {
    std::vector<uint8_t> stage(lzLength);
    if (!DecodeLzStage(in, inSize, stage.data(), lzLength)) return std::nullopt;
    if (!DecodeRunLengthStage(stage.data(), lzLength, picture.bgra.data(), total)) return std::nullopt;
  } else {
    if (!DecodeLzStage(in, inSize, picture.bgra.data(), total)) return std::nullopt;
  }
  if (header->stages & kStageDelta) UndoChannelDelta(picture.bgra.data(), total);
  return picture;
}

}  // namespace tova
