// tova-tool picture: PNG pictures to and from the engine's packed picture format.
//   picture encode IN.png OUT [--depth N] [--stages auto|none|runs|delta|both]
//   picture decode IN OUT.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "archive/packed_picture.h"
#include "archive/packed_picture_encode.h"
#include "platform/files.h"
#include "platform/png.h"
#include "tool.h"

namespace tova::tool {

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: tova-tool picture encode IN.png OUT [--depth N] [--stages auto|none|runs|delta|both]\n"
               "       tova-tool picture decode IN OUT.png\n");
  return 2;
}

// Looks only at the run-length and delta bits of a stage byte. Other bits are masked off, so any
// value with both bits set reads as "both".
const char* StageName(uint8_t stages) {
  switch (stages & (kStageRunLength | kStageDelta)) {
    case 0: return "none";
    case kStageRunLength: return "runs";
    case kStageDelta: return "delta";
    default: return "both";
  }
}

int Encode(const Args& args) {
  if (args.size() < 3) return Usage();
  PackOptions options;
  for (size_t i = 3; i < args.size(); ++i) {
    if (args[i] == "--depth" && i + 1 < args.size()) {
      options.searchDepth = std::atoi(args[++i].c_str());
      // atoi returns 0 for a word that is not a number, so "--depth abc" falls below 1 and prints
      // usage rather than passing through.
      if (options.searchDepth < 1 || options.searchDepth > 4096) return Usage();
    } else if (args[i] == "--stages" && i + 1 < args.size()) {
      const std::string& s = args[++i];
      // "auto" sets tryAllStages and leaves options.stages at its default. A named stage set turns
      // tryAllStages off and fixes the stages. If --stages is repeated, the last one wins.
      options.tryAllStages = s == "auto";
      if (s == "none") options.stages = 0;
      else if (s == "runs") options.stages = kStageRunLength;
      else if (s == "delta") options.stages = kStageDelta;
      else if (s == "both") options.stages = kStageRunLength | kStageDelta;
      else if (s != "auto") return Usage();
    } else {
      return Usage();
    }
  }
  const std::string& in = args[1];
  const std::string& out = args[2];
  auto png = platform::ReadPngFile(in);
  if (!png) return Failure(in, "not a readable PNG file");
  auto packed = EncodePackedPicture(png->width, png->height, png->bgra.data(), options);
  if (!packed) {
    std::fprintf(stderr, "%s: %d x %d is too large for a packed picture\n", in.c_str(), png->width, png->height);
    return 1;
  }
  if (!platform::WriteFileAtomic(out, *packed, platform::FileAccess::Shared)) return Failure(out, "cannot write the file");
  std::printf("%s: %d x %d, %zu bytes packed (stages: %s)\n", out.c_str(), png->width, png->height, packed->size(),
              StageName((*packed)[2]));
  return 0;
}

int Decode(const Args& args) {
  // Decode takes exactly an input and an output, with no options. Extra words are a usage error,
  // unlike encode, which reads flags after them.
  if (args.size() != 3) return Usage();
  const std::string& in = args[1];
  const std::string& out = args[2];
  auto bytes = platform::ReadWholeFile(in);
  if (!bytes) return Failure(in, "cannot read the file");
  auto picture = DecodePackedPicture(bytes->data(), bytes->size());
  if (!picture) return Failure(in, "not a packed picture, or a damaged one");
  // A picture that is opaque everywhere is written without an alpha channel.
  bool translucent = false;
  // Alpha is the fourth byte of each BGRA pixel, so the scan starts at index 3 and steps by 4. It
  // stops at the first pixel whose alpha is not 255.
  for (size_t i = 3; i < picture->bgra.size() && !translucent; i += 4) translucent = picture->bgra[i] != 255;
  if (!platform::WritePngFile(out, picture->width, picture->height, picture->bgra.data(), translucent)) {
    return Failure(out, "cannot write the file");
  }
  return 0;
}

}  // namespace

// The mode word stays at args[0] when Encode or Decode is called, so both index their files from 1
// and check their own argument counts.
int RunPicture(const Args& args) {
  if (args.empty()) return Usage();
  if (args[0] == "encode") return Encode(args);
  if (args[0] == "decode") return Decode(args);
  return Usage();
}

}  // namespace tova::tool
