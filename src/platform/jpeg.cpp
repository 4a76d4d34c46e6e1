// libjpeg reports errors through a callback that must not return. It jumps back with longjmp to
// a point set inside the functions below. Those functions hold only plain C data, and every C++
// object (the output vector) lives in their callers, so the jump never skips a destructor.
#include "platform/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace tova::platform {

namespace {

constexpr int kMaxScans = 500;

// pub must stay the first member: OnError receives info->err, which points at pub, and casts it
// back to ErrorManager to reach jump.
struct ErrorManager {
  jpeg_error_mgr pub;
  jmp_buf jump;
};

// Jumps back to the setjmp in whichever of ReadHeader, Decompress or Compress is running, and that
// function then returns false.
[[noreturn]] void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void OnMessage(j_common_ptr) {}  // warnings and traces are not printed

// A progressive file can hold an endless number of tiny scans; stop after kMaxScans.
void OnProgress(j_common_ptr info) {
  // input_scan_number exists only on a decompressor, so the cast is made only after
  // is_decompressor is checked; the first scan past kMaxScans, the 501st, stops the decode.
  if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
    // error_exit is OnError, so this ends the decode exactly as any libjpeg error does.
    info->err->error_exit(info);
  }
}

void InstallErrorManager(ErrorManager& error) {
  // jpeg_std_error fills in all the default handlers first; only the exit and message handlers are
  // replaced.
  jpeg_std_error(&error.pub);
  error.pub.error_exit = OnError;
  error.pub.output_message = OnMessage;
}

struct Decoder {
  jpeg_decompress_struct info;
  ErrorManager error;
  jpeg_progress_mgr progress;
};

bool ReadHeader(Decoder* d, const uint8_t* data, size_t size) {
  // A nonzero setjmp result means OnError jumped back; the half-built decoder is left for
  // DecodeJpeg to destroy.
  if (setjmp(d->error.jump)) return false;
  jpeg_create_decompress(&d->info);
  d->progress.progress_monitor = OnProgress;
  d->info.progress = &d->progress;
  jpeg_mem_src(&d->info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&d->info, TRUE);
  // libjpeg-turbo has no CMYK-to-BGRA conversion, so a CMYK picture fails in jpeg_start_decompress
  // and the result is empty.
  d->info.out_color_space = JCS_EXT_BGRA;
  return true;
}

// Fills out, which holds width x height pixels of 4 bytes.
bool Decompress(Decoder* d, uint8_t* out, JDIMENSION width, JDIMENSION height) {
  if (setjmp(d->error.jump)) return false;
  jpeg_start_decompress(&d->info);
  // The buffer was sized from the header; any other output size or component count would write
  // past out.
  if (d->info.output_components != 4 || d->info.output_width != width || d->info.output_height != height) {
    return false;
  }
  const size_t pitch = static_cast<size_t>(width) * 4;
  while (d->info.output_scanline < d->info.output_height) {
    // Each row goes at output_scanline times pitch; with width 100 the pitch is 400, so row 3
    // starts at byte 1200.
    JSAMPROW row = out + static_cast<size_t>(d->info.output_scanline) * pitch;
    jpeg_read_scanlines(&d->info, &row, 1);
  }
  jpeg_finish_decompress(&d->info);
  return true;
}

struct Encoder {
  jpeg_compress_struct info;
  ErrorManager error;
  unsigned char* buffer;
  unsigned long size;
};

bool Compress(Encoder* e, int width, int height, const uint8_t* bgra, int quality) {
  if (setjmp(e->error.jump)) return false;
  jpeg_create_compress(&e->info);
  jpeg_mem_dest(&e->info, &e->buffer, &e->size);
  e->info.image_width = static_cast<JDIMENSION>(width);
  e->info.image_height = static_cast<JDIMENSION>(height);
  e->info.input_components = 4;
  e->info.in_color_space = JCS_EXT_BGRA;
  jpeg_set_defaults(&e->info);
  jpeg_set_quality(&e->info, quality, TRUE);
  jpeg_start_compress(&e->info, TRUE);
  while (e->info.next_scanline < e->info.image_height) {
    // The const_cast is needed only because JSAMPROW is a non-const pointer type;
    // jpeg_write_scanlines reads the rows.
    JSAMPROW row = const_cast<uint8_t*>(bgra) + static_cast<size_t>(e->info.next_scanline) * width * 4;
    jpeg_write_scanlines(&e->info, &row, 1);
  }
  jpeg_finish_compress(&e->info);
  return true;
}

}  // namespace

std::optional<JpegPicture> DecodeJpeg(const uint8_t* data, size_t size, uint64_t maxPixels) {
  if (data == nullptr || size == 0) return std::nullopt;
  Decoder decoder;
  // The zeroing happens before any setjmp, so no field holds garbage if a jump comes early.
  std::memset(&decoder, 0, sizeof decoder);
  decoder.info.err = &decoder.error.pub;
  InstallErrorManager(decoder.error);

  std::optional<JpegPicture> result;
  if (ReadHeader(&decoder, data, size)) {
    uint64_t width = decoder.info.image_width;
    uint64_t height = decoder.info.image_height;
    // Both sides are at most 32 bits, so the 64-bit product cannot overflow. A 10000 x 10000
    // picture (100,000,000 pixels) is over 67,108,864 and is refused before resize.
    if (width > 0 && height > 0 && width * height <= kMaxJpegPixels && width * height <= maxPixels) {
      JpegPicture picture;
      picture.width = static_cast<int>(width);
      picture.height = static_cast<int>(height);
      picture.bgra.resize(width * height * 4);
      if (Decompress(&decoder, picture.bgra.data(), decoder.info.image_width, decoder.info.image_height)) {
        result = std::move(picture);
      }
    }
  }
  // This runs on every path, including after ReadHeader failed.
  jpeg_destroy_decompress(&decoder.info);
  return result;
}

std::optional<std::vector<uint8_t>> EncodeJpeg(int width, int height, const uint8_t* bgra, int quality) {
  if (width <= 0 || height <= 0 || bgra == nullptr) return std::nullopt;
  Encoder encoder;
  // The zeroed buffer and size make jpeg_mem_dest allocate its own output buffer, which std::free
  // releases below.
  std::memset(&encoder, 0, sizeof encoder);
  encoder.info.err = &encoder.error.pub;
  InstallErrorManager(encoder.error);

  std::optional<std::vector<uint8_t>> result;
  // Quality is clamped: 0 becomes 1 and 150 becomes 100.
  if (Compress(&encoder, width, height, bgra, quality < 1 ? 1 : quality > 100 ? 100 : quality)) {
    // The bytes are copied out before the library's buffer is freed below.
    result = std::vector<uint8_t>(encoder.buffer, encoder.buffer + encoder.size);
  }
  jpeg_destroy_compress(&encoder.info);
  std::free(encoder.buffer);
  return result;
}

}  // namespace tova::platform
