#include "text/expand_names.h"

#include "text/sjis_chars.h"

namespace tova {

namespace {

// The name number of a marker starting at index i, with its length, or -1.
int MarkerAt(const std::string& text, size_t i, size_t& length) {
  uint8_t b0 = static_cast<uint8_t>(text[i]);
  if (b0 == '$' && i + 1 < text.size()) {
    int digit = text[i + 1] - '0';
    length = 2;
    return (digit >= 0 && digit <= 3) ? digit : -1;
  }
  // "＄" is 0x81 0x90; the full-width digits "０".."３" are 0x82 0x4F..0x52.
  if (b0 == 0x81 && i + 3 < text.size() && static_cast<uint8_t>(text[i + 1]) == 0x90 &&
      static_cast<uint8_t>(text[i + 2]) == 0x82) {
    int digit = static_cast<uint8_t>(text[i + 3]) - 0x4F;
    length = 4;
    return (digit >= 0 && digit <= 3) ? digit : -1;
  }
  return -1;
}

}  // namespace

std::string ExpandNames(const std::string& text, std::span<const std::string, 4> names) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t length = 0;
    int name = MarkerAt(text, i, length);
    if (name >= 0) {
      out += names[name];
      i += length;
      continue;
    }
    length = SjisCharLength(text, i);
    out.append(text, i, length);
    i += length;
  }
  return out;
}

}  // namespace tova
