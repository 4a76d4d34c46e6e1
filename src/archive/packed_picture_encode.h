// The packer of packed pictures, for the author's tools: tries each combination of the optional
// stages and keeps the smallest result. The LZ stage is parsed optimally (shortest encoding in
// bits over all code forms for the matches found).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tova {

struct PackOptions {
  // How many earlier positions of the same 3-byte hash the match finder looks at; more finds
  // longer matches at some cost in time.
  int searchDepth = 48;
  // Stage combinations to try (bit set of kStageRunLength and kStageDelta values), or all.
  bool tryAllStages = true;
  uint8_t stages = 0;  // used when tryAllStages is false
};

// Packs width x height BGRA pixels. Empty when the size is 0 or beyond the format's limits.
std::optional<std::vector<uint8_t>> EncodePackedPicture(int width, int height, const uint8_t* bgra,
                                                        const PackOptions& options = {});

// The stages, exposed for tests: the LZ stage of any bytes, the run-length stage, the forward
// channel delta. hintDistances are tried as matches at every position besides the ones the
// search finds (for pixel data: one pixel back, one and two rows up).
std::vector<uint8_t> EncodeLzStage(const uint8_t* data, size_t size, int searchDepth,
                                   const std::vector<size_t>& hintDistances = {});
std::vector<uint8_t> EncodeRunLengthStage(const uint8_t* data, size_t size, size_t minimumRun);
void ApplyChannelDelta(uint8_t* bytes, size_t size);

}  // namespace tova
