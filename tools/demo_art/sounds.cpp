// The demo game's sounds, synthesised: two music loops, a few voiced lines, effects, two loop
// effects and the six interface sounds, written as 16-bit PCM WAV files. Deterministic: the same
// bytes on every run (the noise comes from a fixed generator).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "art.h"
#include "platform/files.h"

namespace demo_art {

namespace {

constexpr double kPi = 3.141592653589793;

struct Sound {
  std::string name;
  int channels;
  int rate;
  std::vector<double> samples;  // interleaved, -1..1
};

// A fixed linear congruential generator: white noise in -1..1.
struct Noise {
  uint32_t state = 0x1234567;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / (1 << 23) - 1.0;
  }
};

// A two-pole resonator (band pass) at frequency hz with bandwidth bw.
struct Resonator {
  double a1 = 0, a2 = 0, gain = 0, y1 = 0, y2 = 0;
  void Set(double hz, double bw, int rate) {
    const double r = std::exp(-kPi * bw / rate);
    a1 = 2 * r * std::cos(2 * kPi * hz / rate);
    a2 = -r * r;
    gain = 1 - r;
  }
  double Run(double x) {
    const double y = gain * x + a1 * y1 + a2 * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A soft plucked tone: a few harmonics under an exponential decay.
double Pluck(double t, double hz, double decay) {
  if (t < 0) return 0;
  const double attack = std::min(1.0, t / 0.01);
  double v = std::sin(2 * kPi * hz * t) + 0.35 * std::sin(4 * kPi * hz * t) + 0.12 * std::sin(6 * kPi * hz * t);
  return attack * std::exp(-t / decay) * v;
}

// Music: a chord progression with a bass, arpeggios and a melody, exactly `bars` bars long so
// the loop closes without a seam.
Sound Music(const std::string& name, int root, const std::vector<int>& melody, int bars, double bpm) {
  const int rate = 44100;
  const double beat = 60.0 / bpm;
  const int frames = static_cast<int>(bars * 4 * beat * rate);
  const int progression[4][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};  // I vi IV V
  Sound s{name, 2, rate, std::vector<double>(frames * 2, 0.0)};
  const double length = static_cast<double>(frames) / rate;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    double left = 0, right = 0;
    // Every note also sounds from one loop earlier, so decays carry over the loop point.
    for (double offset : {0.0, length}) {
      const double tt = t + offset;
      const int bar = static_cast<int>(tt / (4 * beat));
      const double inBar = tt - bar * 4 * beat;
      const int* chord = progression[bar % 4];
      const double bass = Pluck(inBar, NoteHz(root - 12 + chord[0]), 1.2) * 0.30;
      const int step = static_cast<int>(inBar / (beat / 2));
      const double arp = Pluck(inBar - step * beat / 2, NoteHz(root + chord[step % 3] + 12 * (step / 3 % 2)), 0.35) * 0.12;
      const int note = static_cast<int>(tt / beat);
      const int pitch = melody[note % melody.size()];
      const double tune = pitch > 0 ? Pluck(tt - note * beat, NoteHz(root + 12 + pitch), 0.6) * 0.20 : 0;
      left += bass + arp * 1.3 + tune * 0.7;
      right += bass + arp * 0.7 + tune * 1.3;
    }
    s.samples[i * 2] = left * 0.8;
    s.samples[i * 2 + 1] = right * 0.8;
  }
  return s;
}

// A voiced line: syllables of a glottal pulse train through two formant resonators, with a
// falling pitch contour, as a stand-in for speech.
Sound Voice(const std::string& name, double pitch, const std::string& vowels) {
  const int rate = 22050;
  const double syllable = 0.16;
  const int frames = static_cast<int>((vowels.size() * syllable + 0.25) * rate);
  Sound s{name, 1, rate, std::vector<double>(frames, 0.0)};
  Resonator f1, f2;
  Noise noise;
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const size_t index = static_cast<size_t>(t / syllable);
    if (index >= vowels.size()) break;
    const double inSyllable = t - index * syllable;
    double a = 700, b = 1200;
    switch (vowels[index]) {
      case 'a': a = 800, b = 1250; break;
      case 'i': a = 300, b = 2300; break;
      case 'u': a = 350, b = 1300; break;
      case 'e': a = 480, b = 1900; break;
      case 'o': a = 500, b = 850; break;
    }
    f1.Set(a, 90, rate);
    f2.Set(b, 120, rate);
    const double hz = pitch * (1.15 - 0.3 * t / (vowels.size() * syllable)) * (1 + 0.04 * std::sin(2 * kPi * 5 * t));
    phase += hz / rate;
    if (phase >= 1) phase -= 1;
    const double pulse = (phase < 0.1 ? 1.0 : 0.0) + 0.02 * noise.Next();
    const double envelope = std::sin(kPi * inSyllable / syllable);
    s.samples[i] = (f1.Run(pulse) * 1.0 + f2.Run(pulse) * 0.6) * envelope * 3.0;
  }
  return s;
}

// A bell: inharmonic partials with long decays.
Sound Chime() {
  const int rate = 44100;
  const int frames = rate * 3 / 2;
  Sound s{"SE_CHIME", 1, rate, std::vector<double>(frames, 0.0)};
  const double partials[4][2] = {{880, 1.0}, {880 * 2.76, 0.5}, {880 * 5.4, 0.25}, {880 * 8.93, 0.12}};
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    double v = 0;
    for (const auto& p : partials) v += p[1] * std::exp(-t * p[0] / 900) * std::sin(2 * kPi * p[0] * t);
    s.samples[i] = v * 0.4 * std::min(1.0, t / 0.002);
  }
  return s;
}

// Three knocks on wood: short low noise bursts through a resonator.
Sound Knock() {
  const int rate = 22050;
  const int frames = rate;
  Sound s{"SE_KNOCK", 1, rate, std::vector<double>(frames, 0.0)};
  Resonator body;
  body.Set(180, 60, rate);
  Noise noise;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    double excite = 0;
    for (double at : {0.0, 0.22, 0.44}) {
      if (t >= at && t < at + 0.012) excite += noise.Next();
    }
    s.samples[i] = body.Run(excite) * 9.0;
  }
  return s;
}

// Rain: filtered noise with scattered drops; noise has no seam, so it loops cleanly.
Sound Rain() {
  const int rate = 22050;
  const int frames = rate * 3;
  Sound s{"LP_RAIN", 2, rate, std::vector<double>(frames * 2, 0.0)};
  Noise noise;
  double low[2] = {0, 0};
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      low[c] += 0.25 * (noise.Next() - low[c]);
      double drop = noise.Next() > 0.9992 ? noise.Next() : 0;
      s.samples[i * 2 + c] = low[c] * 0.35 + drop * 0.5;
    }
  }
  return s;
}

// Wind: noise through a resonator whose pitch swells and falls once per loop.
Sound Wind() {
  const int rate = 22050;
  const int frames = rate * 4;
  Sound s{"LP_WIND", 1, rate, std::vector<double>(frames, 0.0)};
  Noise noise;
  Resonator howl;
  for (int i = 0; i < frames; ++i) {
    const double cycle = std::sin(2 * kPi * i / frames);
    howl.Set(400 + 250 * cycle, 80, rate);
    s.samples[i] = howl.Run(noise.Next()) * (2.5 + 1.5 * cycle);
  }
  return s;
}

// Interface sounds: short blips, each its own pitch and shape.
Sound Blip(int number) {
  const int rate = 22050;
  const double lengths[6] = {0.06, 0.12, 0.15, 0.04, 0.18, 0.18};
  const double starts[6] = {1320, 660, 880, 1760, 523, 784};
  const double ends[6] = {1320, 440, 1320, 1760, 784, 523};
  const int frames = static_cast<int>(lengths[number - 1] * rate);
  char name[8];
  std::snprintf(name, sizeof name, "SSE%02d", number);
  Sound s{name, 1, rate, std::vector<double>(frames, 0.0)};
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    const double x = static_cast<double>(i) / frames;
    phase += (starts[number - 1] + (ends[number - 1] - starts[number - 1]) * x) / rate;
    s.samples[i] = std::sin(2 * kPi * phase) * (1 - x) * std::min(1.0, i / 40.0) * 0.5;
  }
  return s;
}

// Scales a sound so that its loudest sample reaches `peak` (of full scale).
Sound Normalised(Sound s, double peak) {
  double loudest = 0;
  for (double v : s.samples) loudest = std::max(loudest, std::fabs(v));
  if (loudest > 0) {
    for (double& v : s.samples) v *= peak / loudest;
  }
  return s;
}

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

std::vector<uint8_t> WavFile(const Sound& s) {
  std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
  const uint32_t dataBytes = static_cast<uint32_t>(s.samples.size() * 2);
  PutU32(out, 36 + dataBytes);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, s.channels);
  PutU32(out, s.rate);
  PutU32(out, s.rate * s.channels * 2);
  PutU16(out, s.channels * 2);
  PutU16(out, 16);
  for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
  PutU32(out, dataBytes);
  for (double v : s.samples) {
    const double clamped = v > 1 ? 1 : v < -1 ? -1 : v;
    PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767))));
  }
  return out;
}

}  // namespace

bool WriteSounds(const std::string& dir) {
  if (!tova::platform::MakeDirectory(dir)) return false;
  std::vector<Sound> sounds;
  sounds.push_back(Normalised(Music("BGM01", 60, {7, 0, 9, 7, 4, 0, 5, 4, 2, 0, 4, 7, 5, 4, 2, 0}, 4, 96), 0.6));
  sounds.push_back(Normalised(Music("BGM02", 57, {0, 3, 7, 0, 8, 7, 3, 0}, 4, 72), 0.6));
  sounds.push_back(Normalised(Voice("V_A001", 240, "konichiwa"), 0.75));
  sounds.push_back(Normalised(Voice("V_A002", 250, "aoieaou"), 0.75));
  sounds.push_back(Normalised(Voice("V_B001", 130, "oaeoi"), 0.75));
  sounds.push_back(Normalised(Voice("V_B002", 135, "oaaioe"), 0.75));
  sounds.push_back(Normalised(Voice("V_A003", 245, "aaiaou"), 0.75));
  sounds.push_back(Normalised(Voice("V_B004", 132, "aoou"), 0.75));
  sounds.push_back(Normalised(Voice("V_B003", 128, "uuoa"), 0.75));
  sounds.push_back(Normalised(Chime(), 0.6));
  sounds.push_back(Normalised(Knock(), 0.7));
  sounds.push_back(Normalised(Rain(), 0.35));
  sounds.push_back(Normalised(Wind(), 0.4));
  for (int n = 1; n <= 6; ++n) sounds.push_back(Normalised(Blip(n), 0.45));
  for (const Sound& s : sounds) {
    const std::vector<uint8_t> bytes = WavFile(s);
    if (!tova::platform::WriteFileAtomic(dir + "/" + s.name + ".wav", bytes, tova::platform::FileAccess::Shared)) {
      std::fprintf(stderr, "tova-demo-art: cannot write %s/%s.wav\n", dir.c_str(), s.name.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace demo_art
