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
  // Pixel geometry survives into the LZ input unless the run-length stage reshaped it.
  std::vector<size_t> hints;
  if (!(stages & kStageRunLength)) {
    size_t row = static_cast<size_t>(width) * 4;
    hints = {4, 8, row, row - 4, row + 4, 2 * row, 3 * row};
  }
  std::vector<uint8_t> lz = EncodeLzStage(lzInput.data(), lzInput.size(), depth, hints);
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

  // The stage combinations to try, each with the LZ input it gives.
  struct Variant {
    uint8_t stages;
    std::vector<uint8_t> lzInput;
  };
  std::vector<Variant> variants;
  for (uint8_t stages : {uint8_t{0}, kStageRunLength, kStageDelta, uint8_t{kStageDelta | kStageRunLength}}) {
    if (!options.tryAllStages && stages != options.stages) continue;
    const std::vector<uint8_t>& input = (stages & kStageDelta) ? delta : plain;
    if (!(stages & kStageRunLength)) {
      variants.push_back({stages, input});
      continue;
    }
    // Long runs only (leaving shorter repeats to the LZ stage), and shorter runs too.
    for (size_t minimumRun : {size_t{64}, size_t{12}}) {
      std::vector<uint8_t> runs = EncodeRunLengthStage(input.data(), total, minimumRun);
      if (runs.size() <= 0xFFFFFFFFu) variants.push_back({stages, std::move(runs)});
    }
  }

  // A quick pass with a shallow search ranks the variants; the close ones get the full search.
  constexpr int kQuickDepth = 8;
  std::vector<size_t> quickSizes;
  size_t quickBest = SIZE_MAX;
  const bool rank = variants.size() > 1 && options.searchDepth > kQuickDepth;
  for (const Variant& v : variants) {
    size_t size = rank ? Pack(width, height, v.stages, v.lzInput, v.lzInput.size(), kQuickDepth).size() : 0;
    quickSizes.push_back(size);
    quickBest = std::min(quickBest, size);
  }
  std::vector<uint8_t> best;
  for (size_t i = 0; i < variants.size(); ++i) {
    if (quickSizes[i] > quickBest + quickBest / 32) continue;
    const Variant& v = variants[i];
    std::vector<uint8_t> candidate = Pack(width, height, v.stages, v.lzInput, v.lzInput.size(), options.searchDepth);
    if (best.empty() || candidate.size() < best.size()) best = std::move(candidate);
  }
  if (best.empty() || best.size() - kPackedHeaderSize > 0xFFFFFFFFu) return std::nullopt;
  return best;
}

}  // namespace tova
