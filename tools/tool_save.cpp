// tova-tool save show FILE [--config _CONFIG.TVA]: a slot file or the global file as text.
#include <cstdio>
#include <memory>

#include "app/game_config.h"
#include "app/load_settings.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "screens/save_format.h"
#include "tool.h"

namespace tova::tool {

namespace {

// Empty strings print nothing, so unused header fields leave no line. Each newline becomes the two
// characters backslash and n, so a value stays on one output line; the next search starts at at +
// 2 to step past the inserted pair, so the text "a", newline, "b" prints as a\nb.
void PrintText(const char* key, const std::string& sjis) {
  if (sjis.empty()) return;
  std::string text = platform::SjisToUtf8(sjis);
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.replace(at, 1, "\\n");
  std::printf("%s=%s\n", key, text.c_str());
}

// Builds keys such as caller0 or sprite3 by appending the index to the key; the 32-byte buffer
// holds these short keys plus any int.
void PrintIndexed(const char* key, int index, const std::string& sjis) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%d", key, index);
  PrintText(name, sjis);
}

// Flags are reported as a count of set bits rather than listed; __builtin_popcount is a GCC/Clang
// builtin.
int CountBits(const uint8_t* bytes, size_t size) {
  int count = 0;
  for (size_t i = 0; i < size; ++i) count += __builtin_popcount(bytes[i]);
  return count;
}

// Every non-zero variable by its source name.
void PrintVariables(const Variables& vars, bool slot) {
  // A slot holds the V, B, F, D, R, S and L arrays; its B bytes are named from kVarB upward, so a
  // printed name matches the source name.
  if (slot) {
    for (int i = 0; i < 10000; ++i) if (vars.v[i] != 0) std::printf("V%d=%d\n", i, vars.v[i]);
    for (int i = 0; i < 30000; ++i) if (vars.b[i] != 0) std::printf("B%d=%d\n", kVarB + i, vars.b[i]);
    for (int i = 0; i < 10000; ++i) if (vars.f[i]) std::printf("F%d=1\n", i);
    for (int i = 0; i < 1000; ++i) if (vars.d[i] != 0) std::printf("D%d=%d\n", i, vars.d[i]);
    for (int i = 0; i < 1000; ++i) if (vars.r[i] != 0) std::printf("R%d=%d\n", i, vars.r[i]);
    for (int i = 0; i < 1000; ++i) if (vars.s[i] != 0) std::printf("S%d=%d\n", i, vars.s[i]);
    for (int i = 0; i < 1000; ++i) if (vars.l[i] != 0) std::printf("L%d=%d\n", i, static_cast<int>(vars.l[i]));
    return;
  }
  // The global file holds the other B bytes, stored from kGlobalBytesFirst in the array but named
  // from B30000 upward, plus the E flags and G values.
  for (int i = 0; i < 10000; ++i) {
    const uint8_t value = vars.b[kGlobalBytesFirst + i];
    if (value != 0) std::printf("B%d=%d\n", 30000 + i, value);
  }
  for (int i = 0; i < 1000; ++i) if (vars.e[i]) std::printf("E%d=1\n", i);
  for (int i = 0; i < 100; ++i) if (vars.g[i] != 0) std::printf("G%d=%d\n", i, vars.g[i]);
}

int ShowGlobal(const std::string& path, const SaveBytes& file) {
  // The checksum is checked before any field is read, so a damaged file prints nothing but the
  // failure.
  if (!GlobalFileValid(file)) return Failure(path, "damaged global file (checksum does not match)");
  auto vars = std::make_unique<Variables>();
  std::vector<uint8_t> read(kReadFlagsSize), viewer(kViewerFlagsSize), extra(kExtraFlagsSize);
  ReadGlobalFile(file, {read.data(), viewer.data(), extra.data()}, *vars);
  std::printf("kind=global\nread_marks=%d\nviewer_flags=%d\nextra_flags=%d\n", CountBits(read.data(), read.size()),
              CountBits(viewer.data(), viewer.size()), CountBits(extra.data(), extra.size()));
  PrintVariables(*vars, false);
  return 0;
}

int ShowSlot(const std::string& path, const SaveBytes& file, int thumbPixels) {
  // A slot is a fixed part followed by 4-byte pixels, so a file shorter than the fixed part, or
  // one leaving 1 to 3 spare bytes, is refused.
  if (file.size() < kSlotFixedSize || (file.size() - kSlotFixedSize) % 4 != 0) {
    return Failure(path, "not a save file (wrong size)");
  }
  const size_t pixels = (file.size() - kSlotFixedSize) / 4;
  // thumbPixels is -1 when no configuration was given, which skips this check; a configured 160 by
  // 120 thumbnail expects 19200 pixels.
  if (thumbPixels >= 0 && pixels != static_cast<size_t>(thumbPixels)) {
    return Failure(path, "thumbnail size differs from the configuration (" + std::to_string(pixels) + " pixels)");
  }
  std::optional<SlotHeader> h = ParseSlotHeader(file.data(), kSlotHeaderSize);
  if (!h) return Failure(path, "damaged save file (unreadable header)");
  auto vars = std::make_unique<Variables>();
  // The variable blocks are taken as the last kSlotBlocksSize bytes of the file.
  ReadVariableBlocks(file.data() + (file.size() - kSlotBlocksSize), *vars);
  std::printf("kind=slot\nthumbnail_pixels=%zu\n", pixels);
  PrintText("label", h->label);
  PrintText("script", h->script);
  for (int i = 0; i < kHeaderCallLevels; ++i) PrintIndexed("caller", i, h->callers[i]);
  PrintText("background", h->background);
  PrintText("second_layer", h->secondLayer);
  PrintText("full_image", h->fullImage);
  for (int i = 0; i < kHeaderCharSlots; ++i) PrintIndexed("sprite", i, h->sprites[i]);
  PrintText("speaker", h->speaker);
  PrintText("voice", h->lastVoice);
  PrintText("thumbnail_name", h->thumbnailName);
  PrintText("message", h->message);
  // String keys add kSavedStringFirst, so each key matches the $N name of the string variable it
  // holds.
  for (int i = 0; i < kSavedStringCount; ++i) PrintIndexed("$", kSavedStringFirst + i, h->strings[i]);
  PrintText("loop_effect", h->loopEffect);
  for (int i = 0; i < kHeaderObjects; ++i) PrintIndexed("object", i, h->objects[i]);
  PrintText("scroll", h->scroll);
  PrintText("window_style", h->windowStyle);
  std::printf("backlog_entries=%zu\n", h->backlog.size());
  for (size_t i = 0; i < h->backlog.size(); ++i) PrintIndexed("backlog", static_cast<int>(i), h->backlog[i].text);
  PrintVariables(*vars, true);
  return 0;
}

}  // namespace

int RunSave(const Args& args) {
  // Only "show FILE" or "show FILE --config CONFIG" are accepted; any other count or word prints
  // usage and returns 2.
  if (args.size() < 2 || args[0] != "show" || (args.size() != 2 && !(args.size() == 4 && args[2] == "--config"))) {
    std::fprintf(stderr, "usage: tova-tool save show FILE [--config _CONFIG.TVA]\n");
    return 2;
  }
  const std::string& path = args[1];
  int thumbPixels = -1;
  if (args.size() == 4) {
    std::optional<platform::Bytes> image = platform::ReadWholeFile(args[3]);
    if (!image) return Failure(args[3], "cannot read");
    auto config = std::make_unique<GameConfig>();
    ReadConfigImage(image->data(), image->size(), *config);
    thumbPixels = config->saveScreen.thumbnailSize.width * config->saveScreen.thumbnailSize.height;
  }
  std::optional<platform::Bytes> file = platform::ReadWholeFile(path);
  if (!file) return Failure(path, "cannot read");
  // A file of exactly kGlobalFileSize bytes is read as the global file; every other size goes
  // through the slot checks.
  if (file->size() == kGlobalFileSize) return ShowGlobal(path, *file);
  return ShowSlot(path, *file, thumbPixels);
}

}  // namespace tova::tool
