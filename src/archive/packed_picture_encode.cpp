#include "archive/packed_picture_encode.h"

#include <cstring>

#include "archive/packed_picture.h"

namespace tova {

namespace {

constexpr size_t kRunMaxCount = 8192;
constexpr size_t kCopyMax = 128;

// How many times the element of `size` bytes at p repeats from p on (at least 1).
size_t RepeatCount(const uint8_t* data, size_t total, size_t p, size_t size) {
  if (total - p < size) return 0;
  size_t count = 1;
  while (count < kRunMaxCount && total - p >= (count + 1) * size &&
         std::memcmp(data + p, data + p + count * size, size) == 0) {
    ++count;
  }
  return count;
}

std::vector<uint8_t> Pack(int width, int height, uint8_t stages, const std::vector<uint8_t>& lzInput, size_t lzLength,
                          int depth) {
  std::vector<uint8_t> lz = EncodeLzStage(lzInput.data(), lzInput.size(), depth);
  PackedHeader header;
  header.stages = stages;
  header.bytesPerPixel = 4;
  header.dataLength = static_cast<uint32_t>(lz.size());
  header.lzLength = (stages & kStageRunLength) ? static_cast<uint32_t>(lzLength) : 0;
  header.width = static_cast<uint16_t>(width);
  header.height = static_cast<uint16_t>(height);
  std::vector<uint8_t> out(kPackedHeaderSize);
  WritePackedHeader(header, out.data());
  out.insert(out.end(), lz.begin(), lz.end());
  return out;
}

}  // namespace

void ApplyChannelDelta(uint8_t* bytes, size_t size) {
  // Backwards, so each byte still sees the original byte one pixel before it.
  for (size_t i = size; i-- > 4;) bytes[i] = static_cast<uint8_t>(bytes[i] - bytes[i - 4]);
}

std::vector<uint8_t> EncodeRunLengthStage(const uint8_t* data, size_t size, size_t minimumRun) {
  std::vector<uint8_t> out;
  out.reserve(size + size / kCopyMax + 16);
  size_t literalStart = 0;
  auto flushLiterals = [&](size_t end) {
    while (literalStart < end) {
      size_t n = std::min(kCopyMax, end - literalStart);
      out.push_back(static_cast<uint8_t>(n - 1));
      out.insert(out.end(), data + literalStart, data + literalStart + n);
      literalStart += n;
    }
  };
  size_t p = 0;
  while (p < size) {
    // The element size whose run covers the most bytes (the smaller size on a tie).
    size_t bestSize = 0;
    size_t bestCount = 0;
    for (size_t s = 1; s <= 4; ++s) {
      size_t count = RepeatCount(data, size, p, s);
      if (count >= 2 && count * s > bestCount * bestSize) {
        bestSize = s;
        bestCount = count;
      }
    }
    // A run costs 2 + s bytes; take it when it covers enough to beat copying.
    if (bestSize > 0 && bestCount * bestSize >= std::max(minimumRun, bestSize + 3)) {
      flushLiterals(p);
      size_t n = bestCount - 1;
      out.push_back(static_cast<uint8_t>(0x80 | (bestSize - 1) << 5 | n >> 8));
      out.push_back(static_cast<uint8_t>(n & 0xFF));
      out.insert(out.end(), data + p, data + p + bestSize);
      p += bestCount * bestSize;
      literalStart = p;
    } else {
      ++p;
    }
  }
  flushLiterals(size);
  return out;
}

std::optional<std::vector<uint8_t>> EncodePackedPicture(int width, int height, const uint8_t* bgra,
                                                        const PackOptions& options) {
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return std::nullopt;
  uint64_t pixels = static_cast<uint64_t>(width) * height;
  if (pixels > kMaxPackedPixels) return std::nullopt;
  const size_t total = static_cast<size_t>(pixels) * 4;

  std::vector<uint8_t> plain(bgra, bgra + total);
  std::vector<uint8_t> delta = plain;
  ApplyChannelDelta(delta.data(), total);

  std::vector<uint8_t> best;
  auto keep = [&](std::vector<uint8_t> candidate) {
    if (best.empty() || candidate.size() < best.size()) best = std::move(candidate);
  };
  for (uint8_t stages : {uint8_t{0}, kStageRunLength, kStageDelta, uint8_t{kStageDelta | kStageRunLength}}) {
    if (!options.tryAllStages && stages != options.stages) continue;
    const std::vector<uint8_t>& input = (stages & kStageDelta) ? delta : plain;
    if (!(stages & kStageRunLength)) {
      keep(Pack(width, height, stages, input, input.size(), options.searchDepth));
      continue;
    }
    // Long runs only, leaving shorter repeats to the LZ stage, and also shorter runs.
    for (size_t minimumRun : {size_t{64}, size_t{12}}) {
      std::vector<uint8_t> runs = EncodeRunLengthStage(input.data(), total, minimumRun);
      if (runs.size() > 0xFFFFFFFFu) continue;
      keep(Pack(width, height, stages, runs, runs.size(), options.searchDepth));
    }
  }
  if (best.empty() || best.size() - kPackedHeaderSize > 0xFFFFFFFFu) return std::nullopt;
  return best;
}

}  // namespace tova
