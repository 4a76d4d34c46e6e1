/*
 * Numbers the Shift-JIS codes that have glyph slots. Single bytes map directly, and two-byte codes
 * map by lead row and trail byte.
 */
#include "text/font_set_index.h"

namespace tova {

bool IsTwoByteGlyphCode(uint32_t code) {
  if (code < 0x8140 || code >= 0xF000) return false;
  if (code >= 0xA000 && code <= 0xE03F) return false;
  const uint32_t trail = code & 0xFF;
  return trail >= 0x40 && trail <= 0xFC;
}

int GlyphRecordIndex(uint32_t code) {
  if (code < 0x20) return -1;
  if (code <= 0xDF) return static_cast<int>(code) - 0x20;
  if (!IsTwoByteGlyphCode(code)) return -1;
  const int lead = static_cast<int>(code >> 8);
  const int trail = static_cast<int>(code & 0xFF);
  // Lead rows run on without a gap: 0x81..0x9F are rows 0..30 and 0xE0 is row 31. Example: 0x8140
  // gives 192, and 0xE040 gives 192 + 31 × 189 = 6051.
  const int leadRow = lead < 0xA0 ? lead - 0x81 : lead - 0xC1;
  return kSingleByteRecords + leadRow * kRecordsPerLead + (trail - 0x40);
}

}  // namespace tova
