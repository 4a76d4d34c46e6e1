/*
 * Keeps settings as small INI files, one per key, under a root folder, and reads or rewrites
 * single values in them. SettingsFileName turns a key into a file name; reads load the head of
 * that file and scan it line by line through ParseLine and FindIniValue, matching section and
 * value names without regard to ASCII case. Writes load the whole existing file, rewrite it as
 * text with SetIniValue and replace it through WriteFileAtomic. Names and values pass through
 * Escape on the way out and Unescape on the way in, so any byte survives a round trip. Lines the
 * parser does not understand are written back unchanged.
 */
#include "platform/settings_store.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/sjis.h"

namespace tova::platform {

namespace {

// Settings files are a few hundred bytes; anything beyond this is not read (and not rewritten).
constexpr size_t kMaxIniBytes = 16u << 20;
// File names stay well below the usual 255-byte limit.
constexpr size_t kMaxNameBytes = 180;

// Upper-case hex digits, shared by the \x escapes, the %XX escapes of file names and the hash
// suffix.
const char kHex[] = "0123456789ABCDEF";

// Lead bytes of two-byte Shift-JIS characters; callers treat the byte after one as its trail.
bool IsSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

void AppendHexByte(std::string& out, unsigned char c) {
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

// Accepts either case, so hand-written lower-case \x escapes decode too; -1 marks a non-hex byte.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only space and tab are blanks; ParseLine strips a trailing '\r' itself before calling this.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Section and value names compare without regard to ASCII case, as registry names do; the
// second byte of a Shift-JIS character is not folded.
std::string FoldCase(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (IsSjisLead(c)) {
      // Skips the trail byte, so a trail in 0x41..0x5A is not lowered; a lead byte at the very end
      // just ends the loop.
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

// Bytes to INI text. Backslash, control bytes and blanks at either end are escaped; names
// also escape the bytes that would end a name or a section header. Works byte by byte, so a
// Shift-JIS trail byte that happens to be "\" or "]" is escaped like any other.
std::string Escape(const std::string& bytes, bool isName) {
  std::string out;
  out.reserve(bytes.size() + 8);
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    // A blank at either end would be lost to Trim on reading, so " a" is written as "\x20a".
    bool edge = i == 0 || i + 1 == bytes.size();
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F || (edge && c == ' ') ||
               (isName && (c == '=' || c == '[' || c == ']' || (i == 0 && (c == ';' || c == '#'))))) {
      out += "\\x";
      AppendHexByte(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// INI text to bytes. An escape that is not one of ours keeps its backslash.
std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\\' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    char next = text[i + 1];
    // Also decodes "\0" to a NUL byte, which Escape never writes (it writes "\x00").
    if (next == '\\' || next == 'n' || next == 'r' || next == 't' || next == '0') {
      out += next == '\\' ? '\\' : next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : '\0';
      ++i;
    } else if (next == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
      i += 3;
    } else {
      out += c;
    }
  }
  return out;
}

enum class LineKind { kOther, kSection, kBadSection, kEntry };

struct IniLine {
  LineKind kind = LineKind::kOther;
  std::string name;   // section or value name, unescaped
  std::string value;  // unescaped
};

IniLine ParseLine(std::string_view raw) {
  IniLine line;
  // Strips one '\r' so CRLF files parse like LF files.
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  std::string_view text = Trim(raw);
  if (text.empty() || text.front() == ';' || text.front() == '#') return line;
  if (text.front() == '[') {
    // "[" alone or "[abc" gives kBadSection, which ends the current section in both finders; "[]"
    // is a section with an empty name.
    if (text.size() < 2 || text.back() != ']') {
      line.kind = LineKind::kBadSection;
      return line;
    }
    line.kind = LineKind::kSection;
    line.name = Unescape(Trim(text.substr(1, text.size() - 2)));
    return line;
  }
  // The first '=' splits name from value; a value may hold raw '=' since only names escape it.
  size_t equals = text.find('=');
  // A line with no '=' is kOther: ignored by lookups, kept on rewrite.
  if (equals == std::string_view::npos) return line;
  line.kind = LineKind::kEntry;
  line.name = Unescape(Trim(text.substr(0, equals)));
  line.value = Unescape(Trim(text.substr(equals + 1)));
  return line;
}

// The views point into text, which must outlive them. A final '\n' adds no empty line; "a\n\nb"
// gives three lines, the middle one empty.
std::vector<std::string_view> SplitLines(const std::string& text) {
  std::vector<std::string_view> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back(rest);
      break;
    }
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return lines;
}

// A whole decimal integer that fits in 32 bits, like a registry DWORD read as signed.
std::optional<int> ParseInt(const std::string& text) {
  std::string_view trimmed = Trim(text);
  int value = 0;
  // from_chars takes a leading '-' but not '+', so "+5", "4x" and out-of-range numbers all give
  // nullopt.
  auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
  return value;
}

// mkdir -p, new folders private to the user.
bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  // The search starts at 1 so a leading '/' is not tried as an empty prefix; the last pass, with
  // npos, creates the full path.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // mkdir answers EEXIST for a file too, so the final check confirms the path is a directory.
  return IsDirectory(path);
}

// 64-bit FNV-1a with its usual offset basis and prime.
uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

}  // namespace

SettingsStore::SettingsStore(std::string root) : root_(std::move(root)) {}

// An absolute XDG_CONFIG_HOME wins, then an absolute HOME, then the password entry; relative
// values are ignored, and the last resort is relative to the working directory.
std::string SettingsStore::DefaultRoot() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/tova";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/tova";
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
    return std::string(user->pw_dir) + "/.config/tova";
  return ".config/tova";
}

// Backslash becomes '_', ASCII letters, digits and '-' stay, Shift-JIS characters that convert to
// UTF-8 and back unchanged become UTF-8, and every other byte becomes %XX: "Soft\Game 1" gives
// "Soft_Game%201.ini". An empty key gives an empty name, which FileOf treats as no file.
std::string SettingsFileName(const std::string& key) {
  if (key.empty()) return {};
  std::string name;
  size_t i = 0;
  while (i < key.size()) {
    unsigned char c = static_cast<unsigned char>(key[i]);
    // A lead byte at the end of the key is taken as a single byte.
    size_t length = IsSjisLead(c) && i + 1 < key.size() ? 2 : 1;
    std::string piece;
    if (c == '\\') {
      piece = "_";
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') {
      piece = static_cast<char>(c);
    } else {
      std::string character = key.substr(i, length);
      std::string utf8 = c >= 0x80 ? SjisToUtf8(character) : std::string();
      std::optional<std::string> back = c >= 0x80 ? Utf8ToSjis(utf8) : std::nullopt;
      // Only a piece that converts back to the same bytes is kept as UTF-8, so two distinct pieces
      // cannot yield one UTF-8 name.
      if (back && *back == character) {
        piece = utf8;
      } else {
        for (unsigned char b : character) {
          piece += '%';
          AppendHexByte(piece, b);
        }
      }
    }
    // The name stops before the piece that would pass 180 bytes and gets '~' plus 16 hex digits of
    // the whole key's hash, so keys sharing a long prefix still get different names, barring hash
    // collisions.
    if (name.size() + piece.size() > kMaxNameBytes) {
      // Too long: keep a prefix and make the name unique with a hash of the whole key.
      uint64_t hash = Fnv1a(key);
      name += '~';
      for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 15];
      break;
    }
    name += piece;
    i += length;
  }
  return name + ".ini";
}

// The last header seen decides the section; the first matching entry is returned, even when the
// section appears again further down.
std::optional<std::string> FindIniValue(const std::string& text, const std::string& section,
                                        const std::string& name) {
  std::string wantedSection = FoldCase(section);
  std::string wantedName = FoldCase(name);
  bool inSection = false;
  for (std::string_view raw : SplitLines(text)) {
    IniLine line = ParseLine(raw);
    if (line.kind == LineKind::kSection) inSection = FoldCase(line.name) == wantedSection;
    else if (line.kind == LineKind::kBadSection) inSection = false;
    else if (line.kind == LineKind::kEntry && inSection && FoldCase(line.name) == wantedName) return line.value;
  }
  return std::nullopt;
}

std::string SetIniValue(const std::string& text, const std::string& section, const std::string& name,
                        const std::string& value) {
  std::vector<std::string_view> lines = SplitLines(text);
  std::string wantedSection = FoldCase(section);
  std::string wantedName = FoldCase(name);
  std::string entry = Escape(name, true) + "=" + Escape(value, false);

  // The scan stops at the first matching entry in any block of the section; with none, the entry
  // goes after the last entry of the section's first block (its header if it has none), before any
  // comments that follow; with no such section, a new one is appended.
  long replace = -1;      // the line that holds the value now
  long insertAfter = -1;  // the last line of the first block of the section
  bool inSection = false;
  bool inFirstBlock = false;
  for (size_t i = 0; i < lines.size() && replace < 0; ++i) {
    IniLine line = ParseLine(lines[i]);
    if (line.kind == LineKind::kSection || line.kind == LineKind::kBadSection) {
      inSection = line.kind == LineKind::kSection && FoldCase(line.name) == wantedSection;
      inFirstBlock = inSection && insertAfter < 0;
      if (inFirstBlock) insertAfter = static_cast<long>(i);
    } else if (line.kind == LineKind::kEntry && inSection) {
      if (FoldCase(line.name) == wantedName) replace = static_cast<long>(i);
      if (inFirstBlock) insertAfter = static_cast<long>(i);
    }
  }

  std::string out;
  out.reserve(text.size() + entry.size() + section.size() + 8);
  // Kept lines still carry their '\r', while the new entry and every line end get a bare '\n'.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (static_cast<long>(i) == replace) out += entry;
    else out += lines[i];
    out += '\n';
    if (replace < 0 && static_cast<long>(i) == insertAfter) out += entry + "\n";
  }
  if (replace < 0 && insertAfter < 0) {
    // Adds a blank line before the new section unless the text is empty or already ends in a blank
    // line.
    if (!lines.empty() && !Trim(lines.back()).empty()) out += '\n';
    out += "[" + Escape(section, true) + "]\n" + entry + "\n";
  }
  return out;
}

std::string SettingsStore::FileOf(const std::string& key) const {
  std::string name = SettingsFileName(key);
  if (name.empty()) return {};
  return root_ + "/" + name;
}

std::optional<std::string> SettingsStore::ReadString(const std::string& key, const std::string& section,
                                                     const std::string& name) const {
  std::string path = FileOf(key);
  if (path.empty()) return std::nullopt;
  // Lookups see at most the first kMaxIniBytes bytes of the file.
  std::optional<Bytes> bytes = ReadFileHead(path, kMaxIniBytes);
  if (!bytes) return std::nullopt;
  return FindIniValue(std::string(bytes->begin(), bytes->end()), section, name);
}

std::optional<int> SettingsStore::ReadInt(const std::string& key, const std::string& section,
                                          const std::string& name) const {
  std::optional<std::string> text = ReadString(key, section, name);
  if (!text) return std::nullopt;
  return ParseInt(*text);
}

bool SettingsStore::WriteString(const std::string& key, const std::string& section, const std::string& name,
                                const std::string& value) {
  std::string path = FileOf(key);
  // The root is created first, with new folders private to the user.
  if (path.empty() || !MakeDirectories(root_)) return false;
  std::string text;
  if (FileExists(path)) {
    // Refuse rather than drop values that could not be read.
    std::optional<Bytes> bytes = ReadFileHead(path, kMaxIniBytes + 1);
    if (!bytes || bytes->size() > kMaxIniBytes) return false;
    text.assign(bytes->begin(), bytes->end());
  }
  std::string updated = SetIniValue(text, section, name, value);
  return WriteFileAtomic(path, reinterpret_cast<const uint8_t*>(updated.data()), updated.size());
}

bool SettingsStore::WriteInt(const std::string& key, const std::string& section, const std::string& name,
                             int value) {
  // std::to_string writes plain decimal, negatives included, which ParseInt reads back.
  return WriteString(key, section, name, std::to_string(value));
}

}  // namespace tova::platform
