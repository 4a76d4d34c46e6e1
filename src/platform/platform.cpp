#include "platform/platform.h"

#include "platform/fonts.h"
#include "platform/sjis.h"

namespace tova::platform {

namespace {

// Shift-JIS for a UTF-8 text, character by character, so one character without a Shift-JIS
// form (in a file name, say) becomes "?" instead of losing the whole text.
std::string ToSjisLossy(const std::string& utf8) {
  if (auto whole = Utf8ToSjis(utf8)) return *whole;
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out += Utf8ToSjis(utf8.substr(i, length)).value_or("?");
    i += length;
  }
  return out;
}

}  // namespace

void Platform::ShowMessageBoxUtf8(const std::string& title, const std::string& text) {
  ShowMessageBox(ToSjisLossy(title), ToSjisLossy(text));
}

std::vector<std::string> Platform::InstalledFonts() const { return InstalledJapaneseFonts(); }

}  // namespace tova::platform
