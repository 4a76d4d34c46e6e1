#include "text/spoken_text.h"

#include <cstdint>

namespace tova {

namespace {

bool LeadByte(uint8_t byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// Kanji: the first and second level sets and the extensions; 0x8158 is the repeat mark.
bool KanjiAt(const std::string& text, size_t i) {
  if (i + 1 >= text.size()) return false;
  const uint8_t lead = static_cast<uint8_t>(text[i]);
  const uint8_t trail = static_cast<uint8_t>(text[i + 1]);
  const unsigned code = lead * 256u + trail;
  return (code >= 0x889F && code <= 0x9FFC) || (lead >= 0xE0 && lead <= 0xEA) || (lead >= 0xFA && lead <= 0xFC) ||
         code == 0x8158;
}

size_t CharLength(const std::string& text, size_t i) {
  return LeadByte(static_cast<uint8_t>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::string SpokenLine(const std::string& line) {
  std::string out;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] != '[') {
      const size_t length = CharLength(line, i);
      out.append(line, i, length);
      i += length;
      continue;
    }
    // A tag runs to the next "]" (outside double-byte characters); an unclosed one is dropped.
    size_t close = i + 1;
    while (close < line.size() && line[close] != ']') close += CharLength(line, close);
    if (close >= line.size()) break;
    const std::string tag = line.substr(i + 1, close - i - 1);
    i = close + 1;
    if (tag.empty() || tag[0] != '~') continue;
    out += tag.substr(1);
    while (i < line.size() && KanjiAt(line, i)) i += 2;
  }
  return out;
}

}  // namespace tova
