// The sounds of a new game, synthesised so that the template's MUSIC, CV and SE lines play from
// the first build: a short looping tune, a spoken-sounding voice line and a chime. An author
// replaces them with recordings of the same names.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/new_game/template.h"
#include "tools/wav_file.h"

namespace tova::tool::new_game {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 22050;

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A soft tone: a sine with its octave, shaped by a quick attack and an exponential decay.
void AddTone(std::vector<double>& out, double start, double length, double hz, double level) {
  const int first = static_cast<int>(start * kRate);
  const int count = static_cast<int>(length * kRate);
  for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double envelope = std::min(1.0, t * 80) * std::exp(-3.0 * t / length);
    out[first + i] += level * envelope * (std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t));
  }
}

bool WriteSound(const std::string& path, const std::vector<double>& samples) {
  WavData wav;
  wav.channels = 1;
  wav.rate = kRate;
  wav.samples.reserve(samples.size());
  for (double s : samples) wav.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 30000)));
  const std::vector<uint8_t> bytes = WriteWav(wav);
  return platform::WriteFileAtomic(path, bytes.data(), bytes.size(), platform::FileAccess::Shared);
}

// Eight bars of a calm tune over a bass line, 8 seconds, made to loop.
std::vector<double> Tune() {
  std::vector<double> out(8 * kRate, 0.0);
  const int melody[16] = {3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 14, 10, 7, 5};
  const int bass[4] = {-21, -16, -14, -19};
  for (int i = 0; i < 16; ++i) AddTone(out, i * 0.5, 0.48, NoteHz(melody[i]), 0.18);
  for (int i = 0; i < 4; ++i) AddTone(out, i * 2.0, 1.95, NoteHz(bass[i]), 0.22);
  return out;
}

// A voice-like line: syllables of a vowel-shaped buzz whose pitch falls like a sentence's.
std::vector<double> Voice() {
  const int syllables = 8;
  const double syllable = 0.16;
  std::vector<double> out(static_cast<size_t>((syllables * syllable + 0.2) * kRate), 0.0);
  for (int k = 0; k < syllables; ++k) {
    const double pitch = 260 - k * 8;
    const double formant = k % 2 ? 800 : 1200;
    const int first = static_cast<int>(k * syllable * kRate);
    const int count = static_cast<int>(syllable * 0.9 * kRate);
    for (int i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double envelope = std::sin(kPi * i / count);
      double s = 0;
      for (int h = 1; h <= 8; ++h) {
        const double f = pitch * h;
        s += std::sin(2 * kPi * f * t) / h * std::exp(-std::pow((f - formant) / 600.0, 2));
      }
      out[first + i] += 0.5 * envelope * s;
    }
  }
  return out;
}

// A bright two-note chime.
std::vector<double> Chime() {
  std::vector<double> out(static_cast<size_t>(1.2 * kRate), 0.0);
  AddTone(out, 0.0, 1.0, NoteHz(15), 0.35);
  AddTone(out, 0.12, 1.05, NoteHz(22), 0.3);
  return out;
}

}  // namespace

bool WriteTemplateSounds(const std::string& folder) {
  return WriteSound(folder + "/music/BGM01.wav", Tune()) && WriteSound(folder + "/voice/V_A001.wav", Voice()) &&
         WriteSound(folder + "/effect/SE_CHIME.wav", Chime());
}

}  // namespace tova::tool::new_game
