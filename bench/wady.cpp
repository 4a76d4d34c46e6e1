// The music stream's per-refill work: decoding one second of 44.1 kHz stereo codes, and a whole
// refill (read one second of codes from the archive file, decode it, write the block to the
// output). A refill runs on the engine thread inside a 16.7 ms display frame whenever the play
// cursor enters a new second, so it should take well under a millisecond. Also the encoder's
// speed on one second of music with a fixed scale and with the scale search.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/music_stream.h"
#include "audio/wady.h"
#include "audio/wady_encode.h"
#include "platform/files.h"

namespace {

constexpr int kRate = 44100;

std::vector<int16_t> Music(size_t frames) {
  std::vector<int16_t> out(frames * 2);
  for (size_t f = 0; f < frames; ++f) {
    double t = double(f) / kRate;
    out[2 * f] = int16_t(std::lround(9000 * std::sin(2 * M_PI * 220 * t) + 3000 * std::sin(2 * M_PI * 1870 * t)));
    out[2 * f + 1] = int16_t(std::lround(8000 * std::sin(2 * M_PI * 330 * t) + 2500 * std::sin(2 * M_PI * 2500 * t)));
  }
  return out;
}

const std::vector<uint8_t>& EncodedMusic() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<int16_t> music = Music(size_t(kRate) * 8);
    tova::WadyEncodeResult result;
    tova::EncodeWady(music.data(), music.size() / 2, 2, kRate, {4, uint32_t(kRate)}, result);
    return result.bytes;
  }();
  return bytes;
}

void BM_DecodeOneSecondStereo(benchmark::State& state) {
  const std::vector<uint8_t>& file = EncodedMusic();
  std::vector<int16_t> out(size_t(kRate) * 2);
  for (auto _ : state) {
    int16_t left = 0, right = 0;
    tova::DecodeWady(file.data() + tova::kWadyHeaderSize, out.data(), kRate, 4, left, right, 2, false);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_DecodeOneSecondStereo)->Unit(benchmark::kMicrosecond);

// An output that only keeps the written block and lets the loop move the cursor.
class BlockSink : public tova::StreamOutput {
 public:
  bool CreateBuffer(int bytes, int, int) override {
    ring.assign(size_t(bytes), 0);
    return true;
  }
  void ReleaseBuffer() override {}
  bool WriteBuffer(int offset, const uint8_t* data, int size) override {
    std::copy(data, data + size, ring.begin() + offset);
    return true;
  }
  void SetPosition(int byteOffset) override { cursor = byteOffset; }
  void Play(bool) override {}
  void Stop() override {}
  bool Playing() const override { return true; }
  int PlayCursor() const override { return cursor; }
  void SetVolume(int) override {}
  std::vector<uint8_t> ring;
  int cursor = 0;
};

void BM_RefillOneSecondStereo(benchmark::State& state) {
  const std::string path = "/tmp/bench_wady_" + std::to_string(getpid()) + ".tva";
  tova::platform::WriteFileAtomic(path, EncodedMusic());
  BlockSink sink;
  tova::MusicStream stream;
  tova::OpenStreamDevice(stream, &sink);
  tova::StartStream(stream, path, 0, tova::kStreamToFileEnd, tova::StreamLevels{});
  for (int i = 0; i < tova::kStreamWarmUpFrames; ++i) tova::ServiceStream(stream, false);
  int block = 0;
  for (auto _ : state) {
    block = (block + 1) % tova::kStreamBlocks;
    sink.cursor = block * int(stream.bytesPerSecond);
    tova::ServiceStream(stream, false);  // fills exactly the block the cursor just left
  }
  state.SetItemsProcessed(state.iterations() * kRate);
  tova::StopStream(stream);
  tova::platform::RemoveFile(path);
}
BENCHMARK(BM_RefillOneSecondStereo)->Unit(benchmark::kMicrosecond);

void BM_EncodeOneSecondStereo(benchmark::State& state) {
  std::vector<int16_t> music = Music(kRate);
  const int scale = int(state.range(0));
  for (auto _ : state) {
    tova::WadyEncodeResult result;
    tova::EncodeWady(music.data(), kRate, 2, kRate, {scale, 0}, result);
    benchmark::DoNotOptimize(result.bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * kRate);
  state.SetLabel(scale < 0 ? "scale searched" : "fixed scale");
}
BENCHMARK(BM_EncodeOneSecondStereo)->Arg(4)->Arg(-1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
