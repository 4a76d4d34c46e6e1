/*
 * Case folding for archive entry names.
 */
#include "archive/archive_name.h"

namespace tova {

std::string UpperName(std::string_view sjis) {
  std::string out(sjis);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (IsSjisLeadByte(c)) {
      // When a lead byte is the last byte, i passes the end and the loop stops.
      ++i;  // skip the trail byte
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

}  // namespace tova
