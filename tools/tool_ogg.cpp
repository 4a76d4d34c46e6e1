// tova-tool ogg: WAV files to Ogg Vorbis, for the music, voice and effect archives.
//   ogg encode IN.wav OUT.ogg [--quality Q]   Q from -0.1 to 1.0, default 0.4
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/ogg_encode.h"
#include "tool.h"
#include "wav_file.h"

namespace tova::tool {

namespace {

int Usage() {
  std::fprintf(stderr, "usage: tova-tool ogg encode IN.wav OUT.ogg [--quality Q]   (Q -0.1 .. 1.0, default 0.4)\n");
  return 2;
}

// Expects args[0] to be "encode", args[1] the WAV input and args[2] the output. Options start at
// index 3, and any unknown word, or "--quality" given without a value, prints the usage text
// instead.
int Encode(const Args& args) {
  if (args.size() < 3) return Usage();
  float quality = 0.4f;
  for (size_t i = 3; i < args.size(); ++i) {
    if (args[i] == "--quality" && i + 1 < args.size()) {
      char* end = nullptr;
      quality = std::strtof(args[++i].c_str(), &end);
      // strtof must consume the whole word, so "0.5x" fails because end stops at 'x'. The negated
      // range test also rejects NaN, since every comparison with NaN is false.
      if (end == nullptr || *end != '\0' || !(quality >= -0.1f && quality <= 1.0f)) return Usage();
    } else {
      return Usage();
    }
  }
  std::optional<platform::Bytes> bytes = platform::ReadWholeFile(args[1]);
  if (!bytes) {
    std::fprintf(stderr, "tova-tool ogg: cannot read %s\n", args[1].c_str());
    return 1;
  }
  WavData wav;
  std::string error;
  // The same error string collects ReadWav's reason and, further on, the encoder's reason, so each
  // message names the input file.
  if (!ReadWav(*bytes, wav, error)) {
    std::fprintf(stderr, "tova-tool ogg: %s: %s\n", args[1].c_str(), error.c_str());
    return 1;
  }
  std::optional<std::vector<uint8_t>> ogg = platform::EncodeOgg(wav.samples, wav.channels, wav.rate, quality, &error);
  if (!ogg) {
    std::fprintf(stderr, "tova-tool ogg: %s: %s\n", args[1].c_str(), error.c_str());
    return 1;
  }
  if (!platform::WriteFileAtomic(args[2], *ogg, platform::FileAccess::Shared)) {
    std::fprintf(stderr, "tova-tool ogg: cannot write %s\n", args[2].c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int RunOgg(const Args& args) {
  if (!args.empty() && args[0] == "encode") return Encode(args);
  return Usage();
}

}  // namespace tova::tool
