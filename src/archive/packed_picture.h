// The engine's packed picture: a 16-byte header and a byte stream compressed with a flag-byte
// LZ77 variant, optionally followed by a run-length stage and a per-channel delta stage.
//
// Header (little-endian): 2 free bytes; stage flags (0x40 run-length, 0x80 channel delta);
// bytes per pixel (4); length L of the compressed data; length M of the LZ output when the
// run-length stage is present; width; height (16-bit each).
//
// LZ stage: groups of one flag byte (read from the top bit down) and up to eight items. Bit 0:
// one literal byte. Bit 1: a code byte c:
//   c < 0x80, c & 3 == 3   literal run of (c >> 2) + 9 bytes
//   c < 0x80               distance (c >> 2) + 1, length (c & 3) + 2
//   0x80 <= c < 0xC0, d    distance ((c & 0x3F) << 4) + (d >> 4) + 1, length (d & 15) + 3
//   c >= 0xC0, d, g        distance ((c & 0x3F) << 8) + d + 1, length g + 3, except
//                          g = 0xFD: 256, 0xFE: 1024, 0xFF: 4096
// Matches copy byte by byte from behind, so a short distance repeats a pattern; bytes past the
// stage's output length are dropped.
// Run-length stage: c < 0x80 copies c + 1 bytes; otherwise n follows and the next s bytes are
// an element of s = ((c >> 5) & 3) + 1 bytes repeated (((c & 0x1F) << 8 | n) + 1) times, clipped
// to whole elements that fit in the output.
// Channel delta: each of the four byte positions of a pixel is a running byte sum over the
// whole picture.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "archive/picture_buffer.h"

namespace tova {

constexpr size_t kPackedHeaderSize = 16;
constexpr uint8_t kStageRunLength = 0x40;
constexpr uint8_t kStageDelta = 0x80;
// Pictures are at most this many pixels (8192 x 8192), so a header cannot demand any memory.
constexpr uint64_t kMaxPackedPixels = 8192ull * 8192ull;

struct PackedHeader {
  uint8_t stages = 0;
  uint8_t bytesPerPixel = 4;
  uint32_t dataLength = 0;  // L
  uint32_t lzLength = 0;    // M, with the run-length stage only
  uint16_t width = 0;
  uint16_t height = 0;
};

// Reads the header; empty when fewer than 16 bytes are given.
std::optional<PackedHeader> ReadPackedHeader(const uint8_t* data, size_t size);
void WritePackedHeader(const PackedHeader& header, uint8_t* out);

// Decodes a whole packed picture. Empty when the header is unusable (not 4 bytes per pixel,
// an empty or oversized picture, lengths that the data cannot hold) or a stage runs out of
// input or refers outside its output.
// maxPixels lowers the size limit (the fuzz target keeps its runs short with it).
std::optional<PictureBuffer> DecodePackedPicture(const uint8_t* data, size_t size,
                                                 uint64_t maxPixels = kMaxPackedPixels);

// The stages, each filling exactly outSize bytes. False when the input ends too early or a
// match reaches back before the start of the output.
bool DecodeLzStage(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize);
bool DecodeRunLengthStage(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize);
void UndoChannelDelta(uint8_t* bytes, size_t size);

}  // namespace tova
