// The mixer's cost: one second of output (44.1 kHz stereo) with music, a voice and eight loop
// effects playing, pulled in blocks the size the SDL device asks for.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio_mixer.h"

namespace {

tova::platform::PcmSound Tone(int seconds, int channels, int rate, double hz) {
  tova::platform::PcmSound pcm;
  pcm.channels = channels;
  pcm.rate = rate;
  for (int i = 0; i < seconds * rate; ++i) {
    const auto v = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * hz * i / rate));
    for (int c = 0; c < channels; ++c) pcm.samples.push_back(v);
  }
  return pcm;
}

// Args: sounds at 44.1 kHz (0) or at their own lower rates, resampled (1).
void BM_MixOneSecond(benchmark::State& state) {
  const bool resample = state.range(0) != 0;
  tova::platform::AudioMixer mixer;
  int music = mixer.AddSound(Tone(8, 2, 44100, 220));
  mixer.SetSoundLoopStart(music, 44100);
  mixer.PlaySound(music, true);
  int voice = mixer.AddSound(Tone(3, 1, resample ? 22050 : 44100, 300));
  mixer.PlaySound(voice, true);
  for (int i = 0; i < 8; ++i) {
    int loop = mixer.AddSound(Tone(2, i % 2 + 1, resample ? 22050 : 44100, 100 + 50 * i));
    mixer.SetSoundVolume(loop, 100 + i * 10);
    mixer.PlaySound(loop, true);
  }
  constexpr int kBlock = 1024;
  std::vector<int16_t> out(kBlock * 2);
  for (auto _ : state) {
    for (int done = 0; done < 44100; done += kBlock) mixer.Mix(out.data(), std::min(kBlock, 44100 - done));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 44100);
  state.counters["realtime_x"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixOneSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
