/*
 * Reads script sources into Shift-JIS lines, printing each problem as a PATH:LINE message and
 * counting it. ReadSource treats the file as UTF-8 when it has a UTF-8 byte-order mark, or when it
 * has a high byte and is valid UTF-8 throughout; otherwise the text is taken as Shift-JIS already.
 * Each UTF-8 line goes through LineToSjis, which turns every unconvertible character into "?".
 */
#include "tools/script_sources.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/sjis.h"
#include "script/compiler.h"

namespace tova::tool {

namespace {

// One UTF-8 line in Shift-JIS; characters without a Shift-JIS form become "?" and are reported.
std::string LineToSjis(const std::string& utf8, const std::string& path, int line, int& errors) {
  std::string out;
  std::string rest = utf8;
  while (true) {
    size_t bad = 0;
    // bad receives the offset of the first byte that cannot be converted; the prefix before it is
    // converted on its own.
    std::optional<std::string> converted = platform::Utf8ToSjis(rest, &bad);
    if (converted) return out + *converted;
    out += platform::Utf8ToSjis(rest.substr(0, bad)).value_or("");
    size_t length = 1;
    unsigned char lead = static_cast<unsigned char>(rest[bad]);
    // The lead byte gives the length of the UTF-8 sequence, so 0xE3 means three bytes; anything
    // below 0xC0 is skipped as one byte.
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    PrintError(path, line,
               "Shift-JIS にない文字 \"" + rest.substr(bad, length) +
                   "\" (a character the game's text encoding, Shift-JIS, does not have; it becomes ?)");
    ++errors;
    out += '?';
    rest = rest.substr(std::min(rest.size(), bad + length));
  }
}

}  // namespace

void PrintError(const std::string& path, int line, const std::string& message) {
  // Lines are counted from 0 in the code and printed from 1.
  std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), line + 1, message.c_str());
}

bool IsScriptName(const std::string& name) {
  // Needs at least one character before ".S" or ".s", so "X.S" passes and ".S" does not.
  return name.size() > 2 && (name.back() == 'S' || name.back() == 's') && name[name.size() - 2] == '.';
}

// Reads a source file in Shift-JIS or UTF-8 (with or without a byte-order mark).
std::optional<Source> ReadSource(const std::string& path, const std::string& base, int& errors) {
  std::optional<platform::Bytes> bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
    ++errors;
    return std::nullopt;
  }
  std::string text(bytes->begin(), bytes->end());
  bool utf8 = false;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    text.erase(0, 3);
    utf8 = true;
  } else {
    bool wide = false;
    for (unsigned char c : text) wide = wide || c >= 0x80;
    utf8 = wide && platform::IsValidUtf8(text);
  }
  Source source{path, base, SplitSourceLines(text)};
  for (size_t i = 0; i < source.lines.size(); ++i) {
    std::string& line = source.lines[i];
    if (line.find('\0') != std::string::npos) {
      PrintError(path, static_cast<int>(i), "NUL 文字 (a NUL byte: the file is not a text file, or damaged)");
      ++errors;
    }
    if (utf8) line = LineToSjis(line, path, static_cast<int>(i), errors);
  }
  return source;
}

}  // namespace tova::tool
