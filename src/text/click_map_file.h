// Reading one click map's section from the texts of the "_MAP" data script. Pure: no pictures are
// loaded here, so the reader can be tested and fuzzed on any texts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "script/script_state.h"

namespace tova {

// The first text of a "_MAP" whose region lines are read.
inline constexpr const char* kOldMapRule = "#RULE_MAP_OLD";

// What a region line asks of its region's fade.
enum class RegionFade : uint8_t { kKeep, kSlow, kInstant };

struct RegionLine {
  RegionFade fade = RegionFade::kKeep;
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  int sx = 0;
  int sy = 0;
};

struct ClickMapSection {
  bool found = false;
  bool oldRule = false;          // the texts start with kOldMapRule
  std::string basePicture;       // of the last "GRA:" line
  std::string hoverPicture;
  std::string thirdPicture;      // loaded only when loadThird
  bool loadThird = false;
  int regionCount = 0;
  RegionLine regions[kMaxChoices];
};

// Finds ":" + upperName among the texts and reads the lines up to the next ":" text. Region line
// j becomes a region only under the old rule and when case j of the block is visible; regions
// are numbered in the order they are used, up to kMaxChoices.
ClickMapSection ReadClickMapSection(const std::vector<std::string>& texts, const std::string& upperName,
                                    const uint8_t (&caseVisible)[kMaxChoices]);

}  // namespace tova
