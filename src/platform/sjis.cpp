/*
 * Converts between Shift-JIS (code page 932) and UTF-8 through iconv, with a fresh descriptor per
 * call held by the scope-bound Converter. Decoding walks the input one Shift-JIS character at a
 * time, so a bad character costs only itself. Encoding first checks the UTF-8 structure with
 * IsValidUtf8, then converts the whole text in one iconv call.
 */
#include "platform/sjis.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace tova::platform {

namespace {

// One conversion descriptor per call: conversions are rare (titles, file names, compiler input).
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  // iconv_open reports failure as (iconv_t)-1, not null; the destructor closes only a descriptor
  // that opened.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Length of the Shift-JIS character that starts with lead byte b.
size_t SjisCharLength(unsigned char b) {
  return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
}

}  // namespace

std::string SjisToUtf8(const std::string& sjis) {
  Converter conv("UTF-8", "CP932");
  std::string out;
  // Without a CP932 converter the bytes come back unchanged.
  if (!conv.ok()) return sjis;
  size_t pos = 0;
  char buffer[16];
  while (pos < sjis.size()) {
    // A lead byte at the very end is fed alone, so iconv fails on it and it becomes U+FFFD; e.g.
    // "A\x82" gives "A" then the replacement.
    size_t length = std::min(SjisCharLength(static_cast<unsigned char>(sjis[pos])), sjis.size() - pos);
    char* in = const_cast<char*>(sjis.data() + pos);
    size_t inLeft = length;
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(conv.get(), &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
      // Resets the descriptor's state after a failure so the next character starts clean.
      iconv(conv.get(), nullptr, nullptr, nullptr, nullptr);
      out += "\xEF\xBF\xBD";
    } else {
      out.append(buffer, static_cast<size_t>(outPtr - buffer));
    }
    pos += length;
  }
  return out;
}

bool IsValidUtf8(const std::string& bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    size_t extra;
    if (c < 0x80) extra = 0;
    else if (c >= 0xC2 && c <= 0xDF) extra = 1;
    else if (c >= 0xE0 && c <= 0xEF) extra = 2;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3;
    else return false;
    // Compared against the bytes left after the lead so nothing underflows: "\xE3\x81" needs 2
    // more bytes but has 1, so it is rejected.
    if (extra > bytes.size() - i - 1) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::optional<std::string> Utf8ToSjis(const std::string& utf8, size_t* badOffset) {
  if (!IsValidUtf8(utf8)) {
    if (badOffset) *badOffset = 0;
    return std::nullopt;
  }
  Converter conv("CP932", "UTF-8");
  if (!conv.ok()) return std::nullopt;
  std::string out;
  // Each character takes at least one UTF-8 byte and at most two Shift-JIS bytes, so twice the
  // input fits; "あ" is 3 bytes in and 2 out.
  std::vector<char> buffer(utf8.size() * 2 + 16);
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* outPtr = buffer.data();
  size_t outLeft = buffer.size();
  if (iconv(conv.get(), &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
    if (badOffset) *badOffset = static_cast<size_t>(in - utf8.data());
    return std::nullopt;
  }
  return std::string(buffer.data(), static_cast<size_t>(outPtr - buffer.data()));
}

}  // namespace tova::platform
