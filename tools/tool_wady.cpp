// tova-tool wady: WAV files to and from the engine's "WADY" music format.
//   wady encode IN.wav OUT [--loop-start SAMPLE] [--scale S]
//   wady decode IN OUT.wav
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/wady.h"
#include "audio/wady_encode.h"
#include "platform/files.h"
#include "tool.h"
#include "wav_file.h"

namespace tova::tool {

namespace {

// Prints both command forms and returns 2, the exit code for wrong arguments.
int Usage() {
  std::fprintf(stderr,
               "usage: tova-tool wady encode IN.wav OUT [--loop-start SAMPLE] [--scale S]\n"
               "       tova-tool wady decode IN OUT.wav\n");
  return 2;
}

// A whole decimal number in [0, max]; false otherwise.
bool ParseCount(const std::string& text, uint64_t max, uint64_t& out) {
  // The leading-digit check rejects signs and spaces that strtoull would otherwise accept, so "-1"
  // cannot wrap to a huge value; errno catches values beyond unsigned long long.
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v > max) return false;
  out = v;
  return true;
}

int Encode(const Args& args) {
  if (args.size() < 3) return Usage();
  WadyEncodeOptions options;
  // Options start after "encode IN OUT" and each takes the next argument; an unknown flag, a
  // missing value or a value out of range (loop start above UINT32_MAX, scale above 255) prints
  // usage.
  for (size_t i = 3; i < args.size(); ++i) {
    uint64_t value = 0;
    if (args[i] == "--loop-start" && i + 1 < args.size() && ParseCount(args[i + 1], UINT32_MAX, value)) {
      options.loopStartFrame = uint32_t(value);
      ++i;
    } else if (args[i] == "--scale" && i + 1 < args.size() && ParseCount(args[i + 1], 255, value)) {
      options.scale = int(value);
      ++i;
    } else {
      return Usage();
    }
  }
  const std::string& in = args[1];
  const std::string& out = args[2];
  auto bytes = platform::ReadWholeFile(in);
  if (!bytes) return Failure(in, "cannot read the file");
  WavData wav;
  std::string error;
  if (!ReadWav(*bytes, wav, error)) return Failure(in, error);
  // ReadWav succeeds only with 1 to 8 channels, so this divides by at least one; frames counts
  // samples per channel.
  const size_t frames = wav.samples.size() / size_t(wav.channels);
  WadyEncodeResult result;
  WadyEncodeError status = EncodeWady(wav.samples.data(), frames, wav.channels, wav.rate, options, result);
  if (status != WadyEncodeError::kNone) return Failure(in, WadyEncodeErrorText(status));
  if (!platform::WriteFileAtomic(out, result.bytes, platform::FileAccess::Shared)) return Failure(out, "cannot write the file");
  // The scale printed is the one the encoder reports in its result, not necessarily the one asked
  // for.
  std::printf("%s: %zu frames, %d channel(s), %d Hz, step scale %d, rms error %.1f\n", out.c_str(), frames,
              wav.channels, wav.rate, result.scale, result.rmsError);
  // The stream plays clips of under four seconds once from its buffer, without looping.
  if (frames < size_t(wav.rate) * 4)
    std::printf("%s: shorter than four seconds: the music stream plays it once, without looping\n", out.c_str());
  return 0;
}

int Decode(const Args& args) {
  if (args.size() != 3) return Usage();
  const std::string& in = args[1];
  const std::string& out = args[2];
  auto bytes = platform::ReadWholeFile(in);
  if (!bytes) return Failure(in, "cannot read the file");
  WadyHeader header;
  WadyHeaderError error = ParseWadyHeader(bytes->data(), bytes->size(), bytes->size(), header);
  if (error != WadyHeaderError::kNone) return Failure(in, WadyHeaderErrorText(error));
  WavData wav;
  wav.channels = header.channels;
  wav.rate = int(header.rate);
  // The output buffer is sized from the header's dataSize, and decoding reads from just past the
  // kWadyHeaderSize-byte header.
  wav.samples.resize(header.dataSize);
  int16_t left = 0, right = 0;
  DecodeWady(bytes->data() + kWadyHeaderSize, wav.samples.data(), header.Frames(), header.scale, left, right,
             header.channels, false);
  if (!platform::WriteFileAtomic(out, WriteWav(wav), platform::FileAccess::Shared)) return Failure(out, "cannot write the file");
  return 0;
}

}  // namespace

int RunWady(const Args& args) {
  if (args.empty()) return Usage();
  // The first argument picks the command; Encode and Decode read their paths from args[1] and
  // args[2].
  if (args[0] == "encode") return Encode(args);
  if (args[0] == "decode") return Decode(args);
  return Usage();
}

}  // namespace tova::tool
