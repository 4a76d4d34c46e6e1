// Where a Shift-JIS character lives in the engine's glyph tables (the message font set and the
// small font share the numbering): 192 single-byte slots, then 189 slots per lead byte for the
// lead bytes 0x81..0x9F and 0xE0..0xEF, 9264 slots in all.
#pragma once
#include <cstdint>

namespace tova {

constexpr int kGlyphRecords = 9264;
constexpr int kSingleByteRecords = 192;
constexpr int kRecordsPerLead = 189;

// A character code is one byte (0x20..0xDF) or lead × 256 + trail.
// True for a two-byte code with a glyph slot: 0x8140 <= code < 0xF000, outside 0xA000..0xE03F,
// trail byte 0x40..0xFC.
bool IsTwoByteGlyphCode(uint32_t code);

// Record (or cell) index of a code, or -1 when the code has none (control codes, single bytes above 0xDF,
// invalid two-byte codes). Single-byte codes 0x7F..0xA0 and trail byte 0x7F have slots that are
// never rendered and stay blank.
int GlyphRecordIndex(uint32_t code);

// True for the lead byte of a two-byte character (0x81..0x9F, 0xE0..0xEF), as texts are walked.
inline bool IsGlyphLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF); }

// Calls visit(code) for every code the glyph tables render, in record order: the single bytes
// 0x20..0x7E and 0xA1..0xDF, then lead bytes 0x81..0x9F and 0xE0..0xEF with trail bytes
// 0x40..0xFC except 0x7F. Records of other codes stay blank.
template <typename Visit>
void ForEachRenderedCode(Visit&& visit) {
  for (uint32_t c = 0x20; c <= 0xDF; ++c) {
    if (c < 0x7F || c > 0xA0) visit(c);
  }
  for (uint32_t lead = 0x81; lead <= 0xEF; ++lead) {
    if (lead >= 0xA0 && lead < 0xE0) continue;
    for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail != 0x7F) visit(lead << 8 | trail);
    }
  }
}

}  // namespace tova
