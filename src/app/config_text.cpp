/*
 * Converts the config file to and from a line-based text form driven by the field table.
 * DecodeConfigFile reads the bytes into a GameConfig and prints a preamble, an optional
 * file_length line and the lines of every field. It then compares the file with the bytes those
 * fields rebuild and prints each difference as raw lines. EncodeConfigText gives the text to an
 * Encoder, which parses each line into its own GameConfig or a list of raw byte runs and checks
 * the runs once all lines are read. Only when no error was added does it build the file: fields
 * first, raw bytes over them, then cut to the length.
 */
#include "app/config_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <string_view>

#include "app/config_fields.h"
#include "platform/sjis.h"

namespace tova {

namespace {

constexpr int kRawBytesPerLine = 16;
constexpr size_t kRawGapBytes = 4;  // matching bytes a raw run may span
const char kHex[] = "0123456789ABCDEF";

const char kPreamble[] =
    "# Engine configuration \"_CONFIG.TVA\" in text form; \"tova-tool config encode\" makes the file.\n"
    "# One \"name = value\" per line. Texts are UTF-8 (stored as Shift-JIS); put a text in \"quotes\"\n"
    "# to keep blanks at its ends. Numbers are decimal or 0x hex, several separated by commas;\n"
    "# a \"#\" after numbers starts a comment. Fields left out are zero. \"raw OFFSET = bytes\" lines\n"
    "# carry bytes that no field names and are applied last.\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Only the low digits of value are kept: Hex(0x5F0, 4) gives 05F0 and Hex(0x1A3, 2) gives A3.
std::string Hex(uint64_t value, int digits) {
  std::string out(digits, '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[i] = kHex[value & 15];
  return out;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// ---- Decoding ----------------------------------------------------------------------------

// True when the text form can carry the Shift-JIS text exactly: no control bytes, and the
// conversion to UTF-8 and back gives the same bytes.
bool Representable(const std::string& sjis) {
  for (unsigned char c : sjis) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  // A text whose bytes do not convert to UTF-8 and back, or come back different, cannot be written
  // exactly in the text form.
  std::optional<std::string> back = platform::Utf8ToSjis(platform::SjisToUtf8(sjis));
  return back && *back == sjis;
}

std::string FormatText(const std::string& sjis) {
  std::string utf8 = platform::SjisToUtf8(sjis);
  // Quotes are added only when a blank at either end would be lost to Trim in the encoder, or when
  // the text starts with a quote mark. A text starting and ending with a quote mark thus gains an
  // outer pair, which TextLine strips so the inner pair survives. An empty text stays bare.
  bool quote = !utf8.empty() && (IsBlank(utf8.front()) || IsBlank(utf8.back()) || utf8.front() == '"');
  return quote ? "\"" + utf8 + "\"" : utf8;
}

std::string FormatNumber(FieldType type, int64_t value) {
  // Colours print as hex, with six digits for 0x336699 and eight for 0xFF336699. Other types print
  // as signed decimal, which ParseNumber reads back.
  if (type == FieldType::kU32) return "0x" + Hex(static_cast<uint64_t>(value), value > 0xFFFFFF ? 8 : 6);
  return std::to_string(value);
}

std::string ElementName(const ConfigField& field, int element) {
  // default_name element 0 gives default_name.1, because that field's firstIndex is 1.
  return std::string(field.name) + "." + std::to_string(ElementIndex(field, element));
}

// Non-indexed numeric fields have either one element or one value per element. Joining every
// element's values with commas therefore yields exactly the count NumberLine expects: components
// numbers for one element, count numbers otherwise.
void AppendField(std::string& out, const ConfigField& field, GameConfig& config) {
  if (field.heading) out += std::string("\n# ") + field.heading + "\n";
  if (field.type == FieldType::kText) {
    for (int e = 0; e < field.count; ++e) {
      std::string name = IsIndexedField(field) ? ElementName(field, e) : field.name;
      std::string value = FormatText(field.text(config, e));
      // An empty text prints as the name and = with nothing after it, which TextLine reads back as
      // an empty text.
      out += name + " =" + (value.empty() ? "" : " " + value) + "\n";
    }
    return;
  }
  auto values = [&](int e) {
    std::string list;
    for (int k = 0; k < field.components; ++k) {
      if (k > 0) list += ", ";
      list += FormatNumber(field.type, field.number(config, e, k).Get());
    }
    return list;
  };
  if (IsIndexedField(field)) {
    for (int e = 0; e < field.count; ++e) out += ElementName(field, e) + " = " + values(e) + "\n";
    return;
  }
  out += std::string(field.name) + " = ";
  for (int e = 0; e < field.count; ++e) out += (e > 0 ? ", " : "") + values(e);
  out += "\n";
}

// Lines of up to 16 bytes are counted from the run's own start, not aligned. A run from 0x7F0 to
// 0x812 gives lines at 0x07F0, 0x0800 and 0x0810, the last holding two bytes.
void AppendRawRun(std::string& out, const std::vector<uint8_t>& file, size_t start, size_t end) {
  for (size_t line = start; line < end; line += kRawBytesPerLine) {
    size_t stop = std::min(end, line + kRawBytesPerLine);
    out += "raw 0x" + Hex(line, line > 0xFFFF ? 8 : 4) + " =";
    for (size_t o = line; o < stop; ++o) out += " " + Hex(file[o], 2);
    out += "\n";
  }
}

// ---- Encoding ----------------------------------------------------------------------------

struct Target {
  const ConfigField* field = nullptr;
  int element = -1;  // -1: the whole field on one line
};

using NameIndex = std::map<std::string, Target, std::less<>>;

NameIndex BuildNameIndex() {
  NameIndex index;
  for (const ConfigField& field : ConfigFields()) {
    if (IsIndexedField(field)) {
      // The keys are built with the same IsIndexedField and ElementName calls that AppendField
      // prints with, so every decoded line name is found here.
      for (int e = 0; e < field.count; ++e) index[ElementName(field, e)] = {&field, e};
    } else {
      index[field.name] = {&field, -1};
    }
  }
  return index;
}

// Line names of the field table; built on first use, constant afterwards.
const NameIndex& NameIndexOnce() {
  // Being a function-local static, the index is built once on first use, its initialisation is
  // serialised by the language, and every Encoder shares it.
  static const NameIndex index = BuildNameIndex();
  return index;
}

// Accepts an optional minus, then decimal digits or 0x/0X hex with at least one digit after the
// prefix. -0x10 gives -16, while 0x alone, 1e3 and +5 are rejected because from_chars must consume
// all the rest. The cap at 2^40 keeps the negation inside int64_t; the real range check is left to
// the caller.
std::optional<int64_t> ParseNumber(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || value > (uint64_t{1} << 40)) return std::nullopt;
  return negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
}

// Cuts a "#" comment off a line of numbers.
std::string_view WithoutComment(std::string_view text) {
  size_t hash = text.find('#');
  // Only number, file_length and raw lines go through this, so a text may itself contain a #.
  return Trim(hash == std::string_view::npos ? text : text.substr(0, hash));
}

std::vector<std::string_view> SplitList(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  // An empty text gives no parts, so an empty number line is reported as holding 0 numbers. A
  // stray comma leaves an empty part that ParseNumber rejects: 1,,2 is three parts.
  if (text.empty()) return parts;
  while (true) {
    size_t at = text.find(separator);
    parts.push_back(Trim(text.substr(0, at)));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return parts;
}

// Runs of spaces and tabs count as one separator, and blanks at either end are dropped.
std::vector<std::string_view> SplitBlanks(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) parts.push_back(text.substr(start, i - start));
  }
  return parts;
}

// The UTF-8 character that starts at offset (for messages).
std::string CharacterAt(const std::string& utf8, size_t offset) {
  // Extends over UTF-8 continuation bytes (10xxxxxx) so the message quotes a whole character.
  size_t end = offset + 1;
  while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
  return utf8.substr(offset, end - offset);
}

struct RawBytes {
  size_t offset = 0;
  std::vector<uint8_t> bytes;
  int line = 0;
};

class Encoder {
 public:
  explicit Encoder(std::vector<ConfigTextError>& errors) : errors_(errors), names_(NameIndexOnce()) {}

  // Splits on newlines and counts lines from 1, so a final newline adds no empty line. Every line
  // is checked even after an error, so all problems are reported together. Nothing is built if
  // this run added any error.
  std::optional<std::vector<uint8_t>> Run(const std::string& text) {
    size_t errorsBefore = errors_.size();
    std::string_view rest = text;
    int line = 0;
    while (!rest.empty()) {
      size_t end = rest.find('\n');
      std::string_view current = rest.substr(0, end);
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      ++line;
      // On the first line only, these three leading bytes are dropped so that the first name is
      // still found.
      if (line == 1 && current.starts_with("\xEF\xBB\xBF")) current.remove_prefix(3);
      if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
      Line(line, current);
    }
    CheckRawBytes();
    if (errors_.size() != errorsBefore) return std::nullopt;
    return Build();
  }

 private:
  void Error(int line, std::string message) { errors_.push_back({line, std::move(message)}); }

  void Line(int line, std::string_view text) {
    text = Trim(text);
    if (text.empty() || text.front() == '#') return;
    // raw must be followed by a blank, so a name that merely begins with raw still goes to the
    // field lookup.
    if (text.starts_with("raw") && text.size() > 3 && IsBlank(text[3])) return RawLine(line, text.substr(3));
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) return Error(line, "expected 'name = value'");
    std::string_view name = Trim(text.substr(0, equals));
    std::string_view value = Trim(text.substr(equals + 1));
    if (name.empty()) return Error(line, "expected 'name = value'");
    auto found = names_.find(name);
    if (found == names_.end() && name != "file_length") return Error(line, "unknown field " + Quoted(name));
    // The name is recorded before its value is checked, and file_length counts too. Giving any
    // line twice is therefore an error even when the first occurrence was itself rejected.
    if (auto [first, added] = seen_.emplace(std::string(name), line); !added) {
      return Error(line, Quoted(name) + " is given twice (first on line " + std::to_string(first->second) + ")");
    }
    if (found == names_.end()) return FileLengthLine(line, value);
    const Target& target = found->second;
    if (target.field->type == FieldType::kText) return TextLine(line, target, name, value);
    NumberLine(line, target, name, WithoutComment(value));
  }

  void FileLengthLine(int line, std::string_view value) {
    std::optional<int64_t> length = ParseNumber(WithoutComment(value));
    if (!length || *length < 0 || *length > static_cast<int64_t>(kMaxConfigFileLength)) {
      return Error(line, "file_length must be a number from 0 to " + std::to_string(kMaxConfigFileLength));
    }
    length_ = static_cast<size_t>(*length);
  }

  void TextLine(int line, const Target& target, std::string_view name, std::string_view value) {
    // Strips one pair of surrounding quotes, the counterpart of FormatText. The width check is on
    // Shift-JIS bytes, so a 16-byte default name holds 8 double-byte characters but not 9.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    std::string utf8(value);
    if (!platform::IsValidUtf8(utf8)) return Error(line, "the text of " + Quoted(name) + " is not valid UTF-8");
    for (unsigned char c : utf8) {
      if (c < 0x20 || c == 0x7F) return Error(line, "the text of " + Quoted(name) + " holds a control character");
    }
    size_t bad = 0;
    std::optional<std::string> sjis = platform::Utf8ToSjis(utf8, &bad);
    if (!sjis) return Error(line, Quoted(CharacterAt(utf8, bad)) + " has no Shift-JIS form");
    const ConfigField& field = *target.field;
    if (sjis->size() > field.width) {
      return Error(line, "the text of " + Quoted(name) + " takes " + std::to_string(sjis->size()) +
                             " bytes in Shift-JIS; " + std::to_string(field.width) + " fit");
    }
    // A whole-field text line has element -1, which max turns into element 0.
    field.text(config_, std::max(target.element, 0)) = *sjis;
  }

  void NumberLine(int line, const Target& target, std::string_view name, std::string_view value) {
    const ConfigField& field = *target.field;
    std::vector<std::string_view> parts = SplitList(value, ',');
    // An element line or a one-element field takes one number per component; otherwise the field
    // takes one number per element. volumes = 1, 2, 3, 4, 5 fills components 0 to 4 of element 0,
    // while positions takes 15 numbers for elements 0 to 14.
    size_t expected = target.element >= 0 || field.count == 1 ? field.components : field.count;
    if (parts.size() != expected) {
      return Error(line, Quoted(name) + " takes " + std::to_string(expected) +
                             (expected == 1 ? " number" : " numbers") + ", found " + std::to_string(parts.size()));
    }
    for (size_t p = 0; p < parts.size(); ++p) {
      std::optional<int64_t> number = ParseNumber(parts[p]);
      if (!number) return Error(line, Quoted(parts[p]) + " is not a number");
      // Out-of-type values are rejected here rather than wrapped later by WriteValue: 300 for a
      // byte field fails with the range 0 to 255.
      if (*number < TypeMin(field.type) || *number > TypeMax(field.type)) {
        return Error(line, std::to_string(*number) + " is out of range for " + Quoted(name) + " (" +
                               std::to_string(TypeMin(field.type)) + " to " + std::to_string(TypeMax(field.type)) +
                               ")");
      }
      int element = target.element >= 0 ? target.element : field.count == 1 ? 0 : static_cast<int>(p);
      int component = target.element >= 0 || field.count == 1 ? static_cast<int>(p) : 0;
      // Numbers before a bad one are already stored, which has no effect because Run builds
      // nothing once an error exists.
      field.number(config_, element, component).Set(*number);
    }
  }

  // The offset may be any number below kMaxConfigFileLength. Each byte must be exactly two hex
  // digits, so A and 0A0 fail, and a # comment may follow the bytes. Whether the run fits the file
  // is checked only once the final length is known.
  void RawLine(int line, std::string_view text) {
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) return Error(line, "expected 'raw OFFSET = bytes'");
    std::optional<int64_t> offset = ParseNumber(Trim(text.substr(0, equals)));
    if (!offset || *offset < 0 || *offset >= static_cast<int64_t>(kMaxConfigFileLength)) {
      return Error(line, "the raw offset must be a number from 0 to " + std::to_string(kMaxConfigFileLength - 1));
    }
    RawBytes raw{static_cast<size_t>(*offset), {}, line};
    for (std::string_view byte : SplitBlanks(WithoutComment(text.substr(equals + 1)))) {
      uint8_t value = 0;
      auto [end, error] = std::from_chars(byte.data(), byte.data() + byte.size(), value, 16);
      if (byte.size() != 2 || error != std::errc() || end != byte.data() + 2) {
        return Error(line, Quoted(byte) + " is not a byte in two hex digits");
      }
      raw.bytes.push_back(value);
    }
    if (raw.bytes.empty()) return Error(line, "no bytes after 'raw'");
    raws_.push_back(std::move(raw));
  }

  void CheckRawBytes() {
    std::vector<const RawBytes*> sorted;
    for (const RawBytes& raw : raws_) {
      // Checked after all lines are read, so file_length may appear anywhere in the text.
      if (raw.offset + raw.bytes.size() > length_) {
        Error(raw.line, "raw bytes beyond the file length " + std::to_string(length_));
      } else {
        sorted.push_back(&raw);
      }
    }
    std::sort(sorted.begin(), sorted.end(), [](const RawBytes* a, const RawBytes* b) { return a->offset < b->offset; });
    for (size_t i = 1; i < sorted.size(); ++i) {
      const RawBytes* before = sorted[i - 1];
      if (before->offset + before->bytes.size() > sorted[i]->offset) {
        const RawBytes* later = before->line > sorted[i]->line ? before : sorted[i];
        const RawBytes* earlier = later == before ? sorted[i] : before;
        Error(later->line, "raw bytes overlap those of line " + std::to_string(earlier->line));
      }
    }
  }

  std::vector<uint8_t> Build() {
    // The buffer is at least the full image, so WriteConfigFields can fill every field even for a
    // shorter file_length. Raw bytes are copied after the fields and so take precedence, and
    // resize then cuts to the given length. A longer length leaves zeros past the image except
    // where raw lines write.
    std::vector<uint8_t> file(std::max<size_t>(length_, kConfigFileSize), 0);
    WriteConfigFields(config_, file.data());
    for (const RawBytes& raw : raws_) std::copy(raw.bytes.begin(), raw.bytes.end(), file.begin() + raw.offset);
    file.resize(length_);
    return file;
  }

  std::vector<ConfigTextError>& errors_;
  const NameIndex& names_;
  std::map<std::string, int> seen_;  // line name -> line of first use
  GameConfig config_;
  std::vector<RawBytes> raws_;
  size_t length_ = kConfigFileSize;
};

}  // namespace

// Errors are appended to whatever the caller's vector already holds.
std::optional<std::vector<uint8_t>> EncodeConfigText(const std::string& text, std::vector<ConfigTextError>& errors) {
  return Encoder(errors).Run(text);
}

std::string DecodeConfigFile(const std::vector<uint8_t>& file) {
  std::array<uint8_t, kConfigFileSize> image{};
  // A short file is zero-padded into the image. Bytes beyond the image are never read as fields
  // and can appear only as raw lines.
  std::copy_n(file.begin(), std::min<size_t>(file.size(), kConfigFileSize), image.begin());
  GameConfig config;
  ReadConfigFields(image.data(), config);
  // A text the text form cannot carry exactly is left empty; its bytes go to raw lines.
  for (const ConfigField& field : ConfigFields()) {
    if (field.type != FieldType::kText) continue;
    for (int e = 0; e < field.count; ++e) {
      // Cleared texts rebuild as zeros below, so their original bytes come out as raw lines.
      if (!Representable(field.text(config, e))) field.text(config, e).clear();
    }
  }

  std::string out = kPreamble;
  out.reserve(32768);
  // file_length is written only when the size differs from the full image, which is the length the
  // Encoder assumes by default.
  if (file.size() != kConfigFileSize) out += "\nfile_length = " + std::to_string(file.size()) + "\n";
  for (const ConfigField& field : ConfigFields()) AppendField(out, field, config);

  // Raw lines for every byte the fields do not reproduce.
  std::array<uint8_t, kConfigFileSize> rebuilt{};
  WriteConfigFields(config, rebuilt.data());
  // Marks every byte a field occupies, so a run never spreads over a named byte that already
  // matches.
  std::array<bool, kConfigFileSize> named{};
  for (const ConfigField& field : ConfigFields()) {
    for (int e = 0; e < field.count; ++e) {
      int start = field.offset + e * field.stride;
      std::fill_n(named.begin() + start, field.components * ValueWidth(field), true);
    }
  }
  bool first = true;
  size_t o = 0;
  while (o < file.size()) {
    // Past the image a byte is compared with 0, matching the zeros Build puts there, so trailing
    // zeros of a longer file need no raw line.
    auto differs = [&](size_t at) { return file[at] != (at < kConfigFileSize ? rebuilt[at] : 0); };
    if (!differs(o)) {
      ++o;
      continue;
    }
    // A run goes on over short stretches of matching bytes that no field names, so nearby
    // bytes share a line without a raw line ever repeating a field's value.
    size_t end = o + 1;
    // A run bridges at most three matching, unnamed bytes: differences at 100 and 104 share one
    // run, while differences at 100 and 105 start two.
    for (size_t next = end; next < file.size() && next < end + kRawGapBytes; ++next) {
      if (differs(next)) end = next + 1;
      else if (next < kConfigFileSize && named[next]) break;
    }
    // The heading is printed once, before the first raw run, and not at all when the fields
    // reproduce every byte.
    if (first) out += "\n# Bytes no field names\n";
    first = false;
    AppendRawRun(out, file, o, end);
    o = end;
  }
  return out;
}

}  // namespace tova
