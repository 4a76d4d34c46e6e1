// Small MPEG-1 movies for the movie tests: flat colour frames, one colour per frame, every frame
// a key frame, no sound, encoded in memory by the demo art tool's encoder.
#pragma once
#include <cstdint>
#include <vector>

#include "../../tools/demo_art/movie_encode.h"

namespace tova::test {

using MovieColour = demo_art::MovieSpec::Colour;

// An MPEG program stream of `colours.size()` frames of w x h at `fps`; empty on failure.
inline std::vector<uint8_t> EncodeSolidMovie(const std::vector<MovieColour>& colours, int w, int h, int fps) {
  demo_art::MovieSpec spec;
  spec.width = w;
  spec.height = h;
  spec.fps = fps;
  spec.keyframeEvery = 1;
  spec.bitRate = 400000;
  spec.frames = colours;
  return demo_art::EncodeMovie(spec);
}

}  // namespace tova::test
