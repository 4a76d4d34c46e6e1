// The demo's movie: two seconds of MPEG-1 with MPEG audio, dark blue for the first second and
// bright yellow for the second, a bell-like tone starting exactly when the yellow does, so that
// a run can tell whether sound and pictures keep time.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "art.h"
#include "movie_encode.h"
#include "platform/files.h"

namespace demo_art {

bool WriteMovie(const std::string& dir) {
  constexpr int kFps = 25;
  constexpr int kRate = 44100;
  MovieSpec spec;
  spec.fps = kFps;
  for (int i = 0; i < 2 * kFps; ++i) {
    spec.frames.push_back(i < kFps ? MovieSpec::Colour{40, 170, 110} : MovieSpec::Colour{210, 20, 146});
  }
  spec.sound.assign(static_cast<size_t>(2 * kRate) * 2, 0);
  for (int i = 0; i < kRate; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double envelope = std::min(1.0, t / 0.005) * std::exp(-t / 0.6);
    const double v = envelope * (std::sin(2 * 3.141592653589793 * 660 * t) + 0.3 * std::sin(2 * 3.141592653589793 * 1320 * t));
    const auto sample = static_cast<int16_t>(12000 * v);
    spec.sound[static_cast<size_t>(kRate + i) * 2] = sample;
    spec.sound[static_cast<size_t>(kRate + i) * 2 + 1] = sample;
  }
  const std::vector<uint8_t> bytes = EncodeMovie(spec);
  if (bytes.empty() || !tova::platform::MakeDirectory(dir) ||
      !tova::platform::WriteFileAtomic(dir + "/OP_MOVIE.mpg", bytes, tova::platform::FileAccess::Shared)) {
    std::fprintf(stderr, "tova-demo-art: cannot write %s/OP_MOVIE.mpg\n", dir.c_str());
    return false;
  }
  return true;
}

}  // namespace demo_art
