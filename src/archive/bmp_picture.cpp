/*
 * Decodes an in-memory Windows bitmap into a top-down BGRA PictureBuffer whose alpha bytes are all
 * 255. DecodeBmp checks the 14-byte file header and the info header, then picks channel masks from
 * the compression and bit depth. For depths up to 8 it locates the palette, and it checks that
 * every padded row lies inside the buffer before walking the rows. U16, U32 and Channel are small
 * helpers it calls per field and per pixel.
 */
#include "archive/bmp_picture.h"

#include <cstring>

namespace tova {

namespace {

uint32_t U16(const uint8_t* p) { return p[0] | p[1] << 8; }
// The top byte is cast before shifting by 24 so the shift is done in unsigned arithmetic rather
// than on a promoted int.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

constexpr size_t kFileHeader = 14;

// Bit positions of a 16-bit pixel's channels (the 5-5-5 layout; bitfields give others).
struct Masks {
  uint32_t r = 0x7C00, g = 0x03E0, b = 0x001F;
};

// Scales the field under mask to 0..255: shift down to the mask's lowest set bit, then multiply by
// 255 and divide by the mask's top value. For the red mask 0x7C00 the shift is 10 and max is 31,
// so a field of 16 gives 16*255/31 = 131. The zero check keeps the bit search from running
// forever.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  uint32_t max = mask >> shift;
  return static_cast<uint8_t>(static_cast<uint64_t>((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

std::optional<PictureBuffer> DecodeBmp(const uint8_t* data, size_t size) {
  if (data == nullptr || size < kFileHeader + 40 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
  const uint32_t pixelOffset = U32(data + 10);
  const uint8_t* info = data + kFileHeader;
  const uint32_t infoSize = U32(info);
  // size is already known to be at least 54 here, so size - kFileHeader cannot wrap.
  if (infoSize < 40 || infoSize > size - kFileHeader) return std::nullopt;
  const int32_t width = static_cast<int32_t>(U32(info + 4));
  const int32_t rawHeight = static_cast<int32_t>(U32(info + 8));
  const uint32_t planes = U16(info + 12);
  const uint32_t bits = U16(info + 14);
  const uint32_t compression = U32(info + 16);
  uint32_t colours = U32(info + 32);
  // A negative height marks a top-down bitmap, so both signs are bounded by kMaxBmpSide; a zero
  // height or a non-positive width is refused.
  if (planes != 1 || width <= 0 || width > kMaxBmpSide || rawHeight == 0 || rawHeight < -kMaxBmpSide ||
      rawHeight > kMaxBmpSide) {
    return std::nullopt;
  }
  const bool topDown = rawHeight < 0;
  const int height = topDown ? -rawHeight : rawHeight;
  Masks masks;
  // Compression 3 at 16 or 32 bits reads its own masks. Compression 0 keeps the 5-5-5 defaults at
  // 16 bits and switches to 8-8-8 at 32 bits. Any other compression is refused.
  if (compression == 3 && (bits == 16 || bits == 32)) {
    // Bitfields: the three masks follow a 40-byte header, or are part of a longer one.
    if (kFileHeader + 40 + 12 > size) return std::nullopt;
    masks.r = U32(info + 40);
    masks.g = U32(info + 44);
    masks.b = U32(info + 48);
  } else if (compression != 0) {
    return std::nullopt;
  } else if (bits == 32) {
    masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;

  // Palette: right after the header (and the masks of a 40-byte bitfield header).
  const uint8_t* palette = nullptr;
  if (bits <= 8) {
    // A colour count of 0, or one larger than the depth allows, means the full table: 256 entries
    // at 8 bits, 16 at 4, 2 at 1.
    if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
    size_t paletteAt = kFileHeader + infoSize;
    if (paletteAt + static_cast<size_t>(colours) * 4 > size) return std::nullopt;
    palette = data + paletteAt;
  }
  // Rows are padded to whole 32-bit words: width 10 at 24 bits is 240 bits, rounded up to 256, so
  // each row takes 32 bytes.
  const size_t rowBytes = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  // pixelOffset is tested first so that size - pixelOffset cannot wrap.
  if (pixelOffset > size || rowBytes * static_cast<size_t>(height) > size - pixelOffset) return std::nullopt;

  PictureBuffer picture;
  picture.width = width;
  picture.height = height;
  picture.hasAlpha = false;
  picture.bgra.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    // Stored row y is used as output row y when top-down, and stored row height-1-y otherwise, so
    // the output is top-down in both cases.
    const uint8_t* row = data + pixelOffset + rowBytes * static_cast<size_t>(topDown ? y : height - 1 - y);
    uint8_t* out = picture.bgra.data() + static_cast<size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x, out += 4) {
      uint8_t b = 0, g = 0, r = 0;
      if (bits <= 8) {
        uint32_t index;
        if (bits == 8) {
          index = row[x];
        } else if (bits == 4) {
          // The high nibble holds the even pixel; in 1-bit rows the most significant bit is the
          // leftmost pixel.
          index = (row[x / 2] >> ((x % 2) ? 0 : 4)) & 0x0F;
        } else {
          index = (row[x / 8] >> (7 - x % 8)) & 1;
        }
        // An index beyond the palette's colour count leaves the pixel black.
        if (index < colours) {
          b = palette[index * 4];
          g = palette[index * 4 + 1];
          r = palette[index * 4 + 2];
        }
      } else if (bits == 24) {
        // 24-bit pixels are stored blue, green, red.
        b = row[x * 3];
        g = row[x * 3 + 1];
        r = row[x * 3 + 2];
      } else {
        uint32_t pixel = bits == 16 ? U16(row + x * 2) : U32(row + x * 4);
        r = Channel(pixel, masks.r);
        g = Channel(pixel, masks.g);
        b = Channel(pixel, masks.b);
      }
      out[0] = b;
      out[1] = g;
      out[2] = r;
      out[3] = 255;
    }
  }
  return picture;
}

}  // namespace tova
