// Memory held by a long Ogg piece while it plays from its archive file: a three-minute piece
// against a three-second one, both played through to the end (pulled 1024 frames at a time as
// the SDL device does, with the engine's decode-ahead between the pulls). Counters: the bytes
// held once the piece is loaded, the most held at any point while it plays, and the mixer's
// decoded window. The time is that of loading and playing the whole piece.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/ogg_encode.h"

namespace {

constexpr int kRate = 44100;

size_t HeapInUse() { return mallinfo2().uordblks; }

// A stereo piece of `seconds`, encoded once per length into a file of its own.
std::string PieceFile(int seconds) {
  const std::string path = "/tmp/tova-bench-ogg-" + std::to_string(getpid()) + "-" + std::to_string(seconds) + ".ogg";
  std::vector<int16_t> samples(static_cast<size_t>(seconds) * kRate * 2);
  for (size_t i = 0; i < samples.size() / 2; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const auto v = static_cast<int16_t>(9000 * std::sin(2 * 3.14159265 * (220 + 40 * std::sin(t)) * t));
    samples[i * 2] = v;
    samples[i * 2 + 1] = static_cast<int16_t>(-v);
  }
  std::optional<std::vector<uint8_t>> ogg = tova::platform::EncodeOgg(samples, 2, kRate, 0.4f, nullptr);
  if (!ogg) return "";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return "";
  std::fwrite(ogg->data(), 1, ogg->size(), file);
  std::fclose(file);
  return path;
}

void BM_OggPieceMemory(benchmark::State& state) {
  const int seconds = static_cast<int>(state.range(0));
  const std::string path = PieceFile(seconds);
  if (path.empty()) {
    state.SkipWithError("cannot encode the piece");
    return;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fclose(file);
  size_t held = 0, peak = 0, window = 0;
  for (auto _ : state) {
    tova::platform::AudioMixer mixer;
    const size_t before = HeapInUse();
    const int handle = mixer.LoadSoundFile(path, 0, static_cast<uint64_t>(size));
    if (handle < 0) {
      state.SkipWithError("the piece does not load");
      break;
    }
    held = HeapInUse() - before;
    window = mixer.DecodedBytes();
    peak = held;
    mixer.PlaySound(handle, false);
    std::vector<int16_t> block(1024 * 2);
    while (mixer.SoundPlaying(handle)) {
      mixer.DecodeAhead(30);
      mixer.Mix(block.data(), 1024);
      peak = std::max(peak, HeapInUse() - before);
    }
    mixer.DeleteSound(handle);
  }
  std::remove(path.c_str());
  state.counters["held_bytes"] = static_cast<double>(held);
  state.counters["peak_bytes"] = static_cast<double>(peak);
  state.counters["window_bytes"] = static_cast<double>(window);
  state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_OggPieceMemory)->Arg(3)->Arg(180)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
