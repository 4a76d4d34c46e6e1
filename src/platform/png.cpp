/*
 * Converts PNG data to 32-bit B, G, R, A pictures and back, using libpng's simplified png_image
 * interface. Decoding reads the header first, rejects out-of-range sizes, then has libpng convert
 * whatever the file holds into BGRA. Encoding makes two calls: the first reports the size needed,
 * the second writes the bytes. WritePngFile passes the result to an atomic file write.
 */
#include "platform/png.h"

#include <png.h>

#include <cstring>

#include "platform/files.h"

namespace tova::platform {

std::optional<PngPicture> DecodePng(const uint8_t* data, size_t size) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return std::nullopt;
  PngPicture picture;
  // The file's own format is read before the next line overwrites it with the output layout; after
  // that the alpha flag could no longer be read.
  picture.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_BGRA;
  // Refuse absurd sizes before allocating.
  if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
    png_image_free(&image);
    return std::nullopt;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  // With sides capped at 16384 the buffer is at most 16384 * 16384 * 4 bytes, or 1 GiB. The size_t
  // cast keeps the product from overflowing int.
  picture.bgra.resize(static_cast<size_t>(picture.width) * picture.height * 4);
  if (!png_image_finish_read(&image, nullptr, picture.bgra.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

std::optional<PngPicture> ReadPngFile(const std::string& path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return DecodePng(bytes->data(), bytes->size());
}

std::optional<std::vector<uint8_t>> EncodePng(int width, int height, const uint8_t* bgra, bool withAlpha) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint8_t> rgb;
  const void* source = bgra;
  if (!withAlpha) {
    image.format = PNG_FORMAT_BGR;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
      // Keeps B, G, R and drops A, so pixel 1 reads bytes 4..6 and fills bytes 3..5.
      std::memcpy(&rgb[i * 3], &bgra[i * 4], 3);
    }
    source = rgb.data();
  }
  png_alloc_size_t size = 0;
  // A null buffer only asks for the size. The second call can report a smaller real size, which
  // the resize then keeps.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, source, 0, nullptr)) return std::nullopt;
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, source, 0, nullptr)) return std::nullopt;
  out.resize(size);
  return out;
}

bool WritePngFile(const std::string& path, int width, int height, const uint8_t* bgra, bool withAlpha) {
  auto bytes = EncodePng(width, height, bgra, withAlpha);
  return bytes && WriteFileAtomic(path, *bytes, FileAccess::Shared);  // pictures are for others too
}

}  // namespace tova::platform
