// Decoding speed of packed pictures beside libpng decoding the same pictures and beside memcpy
// of the decoded bytes, on realistic pictures drawn here (deterministic): photographic-like
// backgrounds with gradients, shapes and grain, a painted background, and character sprites
// with alpha. Also reports each picture's packed size against its PNG size.
//
// Goal: packed decoding at least 2x faster than libpng on every picture; packed files at most
// 1.5x the size of the PNGs. The table at the end gives both ratios per picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "archive/packed_picture.h"
#include "archive/packed_picture_encode.h"
#include "platform/png.h"

namespace {

// ---- Drawing -------------------------------------------------------------------------------

struct Rgba {
  // Colour channels are on a 0..255 scale and alpha on 0..1, as ToBgra reads them.
  float r, g, b, a;
};

// Float RGBA canvas stored row by row; pictures are drawn into it and then quantised to BGRA
// bytes.
class Canvas {
 public:
  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, Rgba{0, 0, 0, 0}) {}
  // No bounds check; callers keep x in 0..width-1 and y in 0..height-1.
  Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }

  // Paints colour over the pixel with coverage c (0..1), "over" on straight alpha.
  void Blend(int x, int y, Rgba colour, float c) {
    if (c <= 0) return;
    // Coverage is scaled by the colour's own alpha, so an opaque colour at c = 0.5 covers half the
    // pixel.
    c *= colour.a;
    Rgba& p = at(x, y);
    // Worked case: over a transparent pixel (p.a 0) with c = 0.5, a becomes 0.5 and the colour
    // divides back out unchanged; over an opaque pixel, a stays 1 and the result is the average of
    // both colours.
    float a = c + p.a * (1 - c);
    // With nothing painted and nothing beneath, there is no colour to keep and the division below
    // would be by zero.
    if (a <= 0) return;
    p.r = (colour.r * c + p.r * p.a * (1 - c)) / a;
    p.g = (colour.g * c + p.g * p.a * (1 - c)) / a;
    p.b = (colour.b * c + p.b * p.a * (1 - c)) / a;
    p.a = a;
  }

  // Rounds and clamps every channel to a byte; pixels whose alpha rounds to 0 get zero colour
  // bytes, so hidden colour never reaches the encoders.
  std::vector<uint8_t> ToBgra() const {
    std::vector<uint8_t> out(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
      const Rgba& p = pixels[i];
      // Clamping matters because grain and sprite texture can push channels below 0 or above 255.
      auto q = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
      uint8_t alpha = q(p.a * 255);
      out[i * 4 + 0] = alpha ? q(p.b) : 0;
      out[i * 4 + 1] = alpha ? q(p.g) : 0;
      out[i * 4 + 2] = alpha ? q(p.r) : 0;
      out[i * 4 + 3] = alpha;
    }
    return out;
  }

  int width, height;
  std::vector<Rgba> pixels;
};

// A small deterministic generator.
struct Random {
  uint32_t state;
  uint32_t Next() {
    // Xorshift steps on 32 bits; a zero state would stay zero, so seeds must be nonzero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // The low 24 bits divided by 2^24 give a value from 0 up to, but not including, 1.
  float Uniform() { return static_cast<float>(Next() & 0xFFFFFF) / 16777216.0f; }  // 0..1
};

// Smooth value noise on a lattice, for textures (0..1).
class ValueNoise {
 public:
  explicit ValueNoise(uint32_t seed) {
    Random random{seed};
    // 64 x 64 random lattice values, the same for the same seed.
    for (float& v : lattice_) v = random.Uniform();
  }
  float At(float x, float y) const {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Smoothstep (3t^2 - 2t^3) on both fractions, so the interpolation has no visible creases at
    // lattice lines.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // The & 63 wraps both indices, negative ones included, so the noise repeats every 64 units.
    auto v = [&](int i, int j) { return lattice_[((i & 63) * 64 + (j & 63))]; };
    float top = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * fx;
    float bottom = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
  }
  float Fractal(float x, float y) const {
    // Four octaves whose weights sum to 1, so the result stays in 0..1 like At.
    return 0.5f * At(x, y) + 0.25f * At(x * 2.1f, y * 2.1f) + 0.125f * At(x * 4.3f, y * 4.3f) +
           0.125f * At(x * 8.7f, y * 8.7f);
  }

 private:
  float lattice_[64 * 64];
};

// Distance is signed, negative inside: 1 at -0.5 or deeper, 0.5 on the edge, 0 from 0.5 outside, a
// one-pixel anti-aliased edge.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }
float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry) {
  float dx = (x - cx) / rx, dy = (y - cy) / ry;
  // Normalised radius minus 1, scaled by the smaller radius: exact for circles, an approximation
  // for stretched ellipses.
  return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
}
float BoxDistance(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // Half-extents are shrunk by the radius and the radius subtracted at the end, which rounds the
  // corners while keeping the outer box.
  float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
  float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
  float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}
Rgba Mix(Rgba a, Rgba b, float t) {
  // t is not clamped; callers clamp where a gradient could run past its end.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A photographic-like landscape: sky and ground gradients, hills, a sun glow, buildings with
// shading, textured foliage, vignetting and per-pixel grain of +-grain levels.
Canvas Photo(int w, int h, uint32_t seed, float grain) {
  // The first pass writes every pixel as opaque; later passes blend over it.
  Canvas canvas(w, h);
  ValueNoise noise(seed);
  Random random{seed * 2654435761u + 1};
  const float horizon = h * 0.58f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float fx = static_cast<float>(x), fy = static_cast<float>(y);
      Rgba c;
      if (fy < horizon) {
        float t = fy / horizon;
        // Squaring t keeps the top of the sky blue longer before it warms toward the horizon.
        c = Mix({70, 120, 200, 1}, {235, 205, 180, 1}, t * t);
        float cloud = noise.Fractal(fx / 180, fy / 60);
        // Clouds appear only where the noise passes 0.55, tripled and capped at 0.8 so the sky
        // always shows through.
        c = Mix(c, {250, 248, 245, 1}, std::clamp((cloud - 0.55f) * 3, 0.0f, 0.8f));
      } else {
        float t = (fy - horizon) / (h - horizon);
        float texture = noise.Fractal(fx / 25, fy / 9);
        c = Mix({90, 120, 60, 1}, {60, 80, 35, 1}, t);
        c = Mix(c, {120, 105, 70, 1}, texture * 0.6f);
      }
      // Sun glow.
      float sun = std::hypot(fx - w * 0.72f, fy - h * 0.3f);
      // Glow falls linearly from 0.7 at the sun's centre to nothing at 0.35 * h away from it.
      c = Mix(c, {255, 240, 210, 1}, std::clamp(1 - sun / (h * 0.35f), 0.0f, 1.0f) * 0.7f);
      canvas.at(x, y) = c;
    }
  }
  // Hills, buildings and trees.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float fx = static_cast<float>(x), fy = static_cast<float>(y);
      float hill = horizon - 40 - 30 * std::sin(fx / 140) - 20 * std::sin(fx / 53 + 1);
      canvas.Blend(x, y, Mix({80, 100, 110, 1}, {60, 90, 70, 1}, std::clamp((fy - hill) / 80, 0.0f, 1.0f)),
                   Coverage(hill - fy));
      for (int b = 0; b < 5; ++b) {
        // Roof heights step by (b * 7) % 4, which for b = 0..4 gives 0, 3, 2, 1, 0 times 35
        // pixels.
        float x0 = w * (0.08f + 0.13f * b), x1 = x0 + w * 0.08f, top = horizon - 60 - 35 * ((b * 7) % 4);
        float d = BoxDistance(fx, fy, x0, top, x1, horizon + 20, 2);
        // Pixels further than 1 outside are skipped; Coverage would give them nothing anyway.
        if (d < 1) {
          float shade = (fx - x0) / (x1 - x0);
          Rgba wall = Mix({200, 190, 175, 1}, {120, 110, 105, 1}, shade);
          // Windows fill 9 of every 18 columns and 12 of every 24 rows, kept 8 below the roof and
          // 5 from each side.
          bool window = (static_cast<int>(fx - x0) % 18 < 9) && (static_cast<int>(fy - top) % 24 < 12) &&
                        fy > top + 8 && fx > x0 + 5 && fx < x1 - 5;
          canvas.Blend(x, y, window ? Rgba{70, 90, 120, 1} : wall, Coverage(d));
        }
      }
      for (int t = 0; t < 4; ++t) {
        float cx = w * (0.78f + 0.06f * t), cy = horizon - 30 + 10 * t;
        float leaves = noise.Fractal(fx / 12, fy / 12);
        // The noise moves each tree's edge by up to 15 pixels either way, making the outline
        // ragged.
        float d = EllipseDistance(fx, fy, cx, cy, 50, 80) + (leaves - 0.5f) * 30;
        if (d < 1) canvas.Blend(x, y, Mix({40, 90, 40, 1}, {90, 140, 60, 1}, leaves), Coverage(d));
      }
    }
  }
  // Vignetting and grain.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Rgba& p = canvas.at(x, y);
      float r = std::hypot((x - w / 2.0f) / w, (y - h / 2.0f) / h);
      float v = 1 - 0.35f * r * r;
      // One offset within +-grain is added to all three channels; the generator is drawn only when
      // grain is positive.
      float g = grain > 0 ? (random.Uniform() * 2 - 1) * grain : 0;
      // Vignetting darkens up to 35 percent of r^2 toward the corners; results may leave 0..255
      // and ToBgra clamps them.
      p.r = p.r * v + g, p.g = p.g * v + g, p.b = p.b * v + g;
    }
  }
  return canvas;
}

// A painted background as visual novels use them: smooth gradients, flat shapes with clean
// anti-aliased edges, no grain.
Canvas Painted(int w, int h) {
  Canvas canvas(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float fx = static_cast<float>(x), fy = static_cast<float>(y);
      Rgba c = fy < h * 0.7f ? Mix({245, 230, 205, 1}, {225, 205, 175, 1}, fy / (h * 0.7f))
                             : Mix({150, 100, 60, 1}, {110, 70, 40, 1}, (fy - h * 0.7f) / (h * 0.3f));
      // Stripes 32 pixels wide every 64 columns, only above 0.7 * h.
      if (fy < h * 0.7f && static_cast<int>(fx) % 64 < 32) c = Mix(c, {235, 215, 185, 1}, 0.35f);  // wallpaper
      canvas.at(x, y) = c;
      // Each Blend paints one shape over everything before it, so the order of these calls is the
      // order of the layers.
      canvas.Blend(x, y, {240, 240, 235, 1}, Coverage(BoxDistance(fx, fy, 120, 90, 560, 450, 4)));
      canvas.Blend(x, y, Mix({120, 180, 240, 1}, {200, 230, 250, 1}, (fy - 100) / 340),
                   Coverage(BoxDistance(fx, fy, 135, 105, 545, 435, 0)));
      canvas.Blend(x, y, {240, 240, 235, 1}, Coverage(BoxDistance(fx, fy, 332, 105, 348, 435, 0)));
      canvas.Blend(x, y, {250, 252, 255, 1}, Coverage(EllipseDistance(fx, fy, 300, 200, 70, 30)));
      canvas.Blend(x, y, Mix({200, 80, 90, 1}, {150, 50, 60, 1}, std::fabs(std::sin(fx / 9))),
                   Coverage(BoxDistance(fx, fy, 90, 80, 160, 470, 0)));
      canvas.Blend(x, y, {170, 120, 60, 1}, Coverage(BoxDistance(fx, fy, 760, 120, 1010, 300, 3)));
      canvas.Blend(x, y, Mix({240, 180, 140, 1}, {140, 100, 160, 1}, (fy - 135) / 150),
                   Coverage(BoxDistance(fx, fy, 775, 135, 995, 285, 0)));
      canvas.Blend(x, y, {60, 50, 45, 1}, Coverage(BoxDistance(fx, fy, 1120, 260, 1132, 540, 0)));
      canvas.Blend(x, y, Mix({255, 240, 200, 1}, {240, 200, 140, 1}, (fy - 170) / 100),
                   Coverage(BoxDistance(fx, fy, 1070 + (270 - fy) * 0.1f, 170, 1185 - (270 - fy) * 0.1f, 270, 0)));
    }
  }
  return canvas;
}

// A character sprite on a transparent background: hair, face, dress with folds, arms, dark
// outlines and anti-aliased edges; shadeNoise adds a little painted texture.
Canvas Sprite(int w, int h, Rgba dress, float shadeNoise) {
  // Starts fully transparent, so only the shapes below give the sprite any alpha.
  Canvas canvas(w, h);
  ValueNoise noise(99);
  const Rgba outline{50, 35, 40, 1};
  auto paint = [&](float d, Rgba fill) {
    return std::pair<float, Rgba>{d, fill};
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float fx = static_cast<float>(x), fy = static_cast<float>(y);
      float tex = shadeNoise > 0 ? (noise.Fractal(fx / 6, fy / 6) - 0.5f) * shadeNoise : 0;
      // Listed back to front; each later shape is blended over the earlier ones.
      std::pair<float, Rgba> parts[] = {
          paint(EllipseDistance(fx, fy, w * 0.5f, h * 0.17f, w * 0.25f, h * 0.13f),  // hair back
                Mix({90, 60, 50, 1}, {60, 40, 35, 1}, fy / (h * 0.3f))),
          paint(BoxDistance(fx, fy, w * 0.2f - (fy - h * 0.3f) * 0.15f, h * 0.3f, w * 0.8f + (fy - h * 0.3f) * 0.15f,
                            h * 0.98f, 25),  // dress
                Mix(dress, Mix(dress, {0, 0, 0, 1}, 0.35f), 0.5f + 0.5f * std::sin(fx / 14 + fy / 90))),
          paint(BoxDistance(fx, fy, w * 0.08f, h * 0.32f, w * 0.2f, h * 0.62f, 18), {245, 215, 195, 1}),  // arm
          paint(BoxDistance(fx, fy, w * 0.8f, h * 0.32f, w * 0.92f, h * 0.62f, 18), {245, 215, 195, 1}),  // arm
          paint(EllipseDistance(fx, fy, w * 0.5f, h * 0.2f, w * 0.19f, h * 0.11f),  // face
                Mix({250, 225, 210, 1}, {235, 195, 180, 1}, std::clamp((fx - w * 0.4f) / (w * 0.3f), 0.0f, 1.0f))),
          paint(EllipseDistance(fx, fy, w * 0.5f, h * 0.1f, w * 0.22f, h * 0.06f), {100, 70, 55, 1}),  // fringe
          paint(EllipseDistance(fx, fy, w * 0.42f, h * 0.2f, 9, 14), {60, 90, 150, 1}),  // eyes
          paint(EllipseDistance(fx, fy, w * 0.58f, h * 0.2f, 9, 14), {60, 90, 150, 1}),
      };
      for (auto& [d, fill] : parts) {
        if (d > 1) continue;
        // Pixels less than 3 inside an edge take the outline colour, so every shape gets a dark
        // rim that later shapes can cover.
        Rgba c = d > -3 ? outline : fill;  // a dark rim inside the edge
        // With shadeNoise 1 the shift is at most +-20 levels, the same on all three channels.
        c.r += tex * 40, c.g += tex * 40, c.b += tex * 40;
        canvas.Blend(x, y, c, Coverage(d));
      }
    }
  }
  return canvas;
}

// ---- Samples ---------------------------------------------------------------------------------

struct Sample {
  std::string name;
  int width = 0, height = 0;
  // The drawn picture as BGRA bytes, then the same pixels encoded as PNG and as a packed picture.
  std::vector<uint8_t> bgra, png, packed;
};

std::vector<Sample>& Samples() {
  // Built once on the first call, before any benchmark is registered, and shared by every
  // benchmark and the final table.
  static std::vector<Sample> samples = [] {
    std::vector<std::pair<std::string, Canvas>> canvases;
    canvases.emplace_back("photo_1280x720", Photo(1280, 720, 7, 2.0f));
    canvases.emplace_back("photo_dusk_1280x720", Photo(1280, 720, 11, 1.0f));
    canvases.emplace_back("painted_1280x720", Painted(1280, 720));
    canvases.emplace_back("sprite_400x700", Sprite(400, 700, {90, 110, 200, 1}, 0));
    canvases.emplace_back("sprite_textured_400x700", Sprite(400, 700, {200, 90, 110, 1}, 1.0f));
    std::vector<Sample> out;
    for (auto& [name, canvas] : canvases) {
      Sample s;
      s.name = name;
      s.width = canvas.width;
      s.height = canvas.height;
      s.bgra = canvas.ToBgra();
      bool alpha = false;
      // Stops at the first pixel that is not opaque; only then is the PNG encoded with alpha.
      for (size_t i = 3; i < s.bgra.size() && !alpha; i += 4) alpha = s.bgra[i] != 255;
      s.png = *tova::platform::EncodePng(s.width, s.height, s.bgra.data(), alpha);
      s.packed = *tova::EncodePackedPicture(s.width, s.height, s.bgra.data());
      auto check = tova::DecodePackedPicture(s.packed.data(), s.packed.size());
      // A failed round trip is only reported on stderr; the benchmarks still run on that picture.
      if (!check || check->bgra != s.bgra) std::fprintf(stderr, "%s: packed round trip FAILED\n", name.c_str());
      out.push_back(std::move(s));
    }
    return out;
  }();
  return samples;
}

void SetCounters(benchmark::State& state, const Sample& s) {
  // Every variant counts the decoded BGRA size, so packed, libpng and memcpy speeds are in the
  // same bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bgra.size()));
  state.counters["png_bytes"] = static_cast<double>(s.png.size());
  state.counters["packed_bytes"] = static_cast<double>(s.packed.size());
}

void DecodePacked(benchmark::State& state, size_t index) {
  const Sample& s = Samples()[index];
  for (auto _ : state) {
    auto picture = tova::DecodePackedPicture(s.packed.data(), s.packed.size());
    benchmark::DoNotOptimize(picture);
  }
  SetCounters(state, s);
}

void DecodeLibpng(benchmark::State& state, size_t index) {
  const Sample& s = Samples()[index];
  for (auto _ : state) {
    auto picture = tova::platform::DecodePng(s.png.data(), s.png.size());
    benchmark::DoNotOptimize(picture);
  }
  SetCounters(state, s);
}

void Memcpy(benchmark::State& state, size_t index) {
  const Sample& s = Samples()[index];
  std::vector<uint8_t> out(s.bgra.size());
  for (auto _ : state) {
    std::memcpy(out.data(), s.bgra.data(), s.bgra.size());
    benchmark::DoNotOptimize(out.data());
    // ClobberMemory keeps the copy from being dropped as unused.
    benchmark::ClobberMemory();
  }
  SetCounters(state, s);
}

// Keeps every run's bytes per second to print the comparison table.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  // Keeps bytes_per_second from iteration runs without errors, keyed by benchmark name, then
  // prints as the console reporter does.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      auto found = run.counters.find("bytes_per_second");
      if (found != run.counters.end()) speeds[run.benchmark_name()] = found->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> speeds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // --dump DIR writes the pictures as PNG files, to look at them.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--dump") != 0) continue;
    for (const Sample& s : Samples()) {
      tova::platform::WritePngFile(std::string(argv[i + 1]) + "/" + s.name + ".png", s.width, s.height, s.bgra.data(),
                                   true);
    }
    return 0;
  }
  // The first Samples() call here draws and encodes every picture, before registration.
  for (size_t i = 0; i < Samples().size(); ++i) {
    const std::string& name = Samples()[i].name;
    benchmark::RegisterBenchmark(("packed/" + name).c_str(), DecodePacked, i)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("libpng/" + name).c_str(), DecodeLibpng, i)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("memcpy/" + name).c_str(), Memcpy, i)->Unit(benchmark::kMillisecond);
  }
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n%-26s %10s %10s %6s %12s %12s %12s %8s\n", "picture", "png bytes", "packed", "size", "packed MB/s",
              "libpng MB/s", "memcpy MB/s", "speedup");
  for (const Sample& s : Samples()) {
    // A benchmark that did not run has no entry, and operator[] then yields 0 for its speed.
    double packed = reporter.speeds["packed/" + s.name] / 1e6;
    double png = reporter.speeds["libpng/" + s.name] / 1e6;
    double copy = reporter.speeds["memcpy/" + s.name] / 1e6;
    std::printf("%-26s %10zu %10zu %5.2fx %12.0f %12.0f %12.0f %7.1fx\n", s.name.c_str(), s.png.size(), s.packed.size(),
                static_cast<double>(s.packed.size()) / static_cast<double>(s.png.size()), packed, png, copy,
                png > 0 ? packed / png : 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
