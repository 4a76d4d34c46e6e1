// tova-tool config: the engine configuration file "_CONFIG.TVA" to and from its text form.
//   config encode IN.txt OUT    text form -> binary file (errors as file:line: message)
//   config decode IN OUT.txt    binary file -> text form
#include <cstdio>
#include <string>
#include <vector>

#include "app/config_text.h"
#include "platform/files.h"
#include "tool.h"

namespace tova::tool {

namespace {

int Usage() {
  std::fprintf(stderr, "usage: tova-tool config encode IN.txt OUT | tova-tool config decode IN OUT.txt\n");
  return 2;
}

// At most eight times the binary limit is read as text; on any error nothing is written and each
// error is printed as IN:LINE: message.
int Encode(const std::string& in, const std::string& out) {
  std::optional<platform::Bytes> text = platform::ReadFileHead(in, kMaxConfigFileLength * 8);
  if (!text) return Failure(in, "cannot read the file");
  std::vector<ConfigTextError> errors;
  std::optional<std::vector<uint8_t>> file = EncodeConfigText(std::string(text->begin(), text->end()), errors);
  if (!file) {
    for (const ConfigTextError& error : errors) {
      std::fprintf(stderr, "%s:%d: %s\n", in.c_str(), error.line, error.message.c_str());
    }
    return 1;
  }
  if (!platform::WriteFileAtomic(out, *file, platform::FileAccess::Shared)) return Failure(out, "cannot write the file");
  return 0;
}

int Decode(const std::string& in, const std::string& out) {
  // One byte more than the limit is read, so an over-long file is caught without reading it whole:
  // with a limit of N, N+1 bytes come back and size > N refuses it.
  std::optional<platform::Bytes> file = platform::ReadFileHead(in, kMaxConfigFileLength + 1);
  if (!file) return Failure(in, "cannot read the file");
  if (file->size() > kMaxConfigFileLength) {
    std::fprintf(stderr, "%s: longer than %zu bytes; not a configuration file\n", in.c_str(), kMaxConfigFileLength);
    return 1;
  }
  std::string text = DecodeConfigFile(*file);
  if (!platform::WriteFileAtomic(out, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                 platform::FileAccess::Shared)) {
    return Failure(out, "cannot write the file");
  }
  return 0;
}

}  // namespace

int RunConfig(const Args& args) {
  // Exactly three arguments are required, the mode followed by IN and OUT; anything else gives the
  // usage text.
  if (args.size() != 3) return Usage();
  if (args[0] == "encode") return Encode(args[1], args[2]);
  if (args[0] == "decode") return Decode(args[1], args[2]);
  return Usage();
}

}  // namespace tova::tool
