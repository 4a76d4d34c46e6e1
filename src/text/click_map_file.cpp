/*
 * Reads one click map section out of the "_MAP" texts without touching any picture. It searches
 * for the ":" heading and then reads every text up to the next text that starts with ":". "GRA:"
 * lines set the picture names, and a later line overwrites an earlier one. Every other line counts
 * as the next case line of the block.
 */
#include "text/click_map_file.h"

#include "script/param_helpers.h"

namespace tova {

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void ReadPictures(const std::string& line, ClickMapSection& section) {
  section.basePicture = FieldText(line, 1);
  section.hoverPicture = FieldText(line, 2);
  // A third field that reads as the number 0 (a picture name does) names a picture to keep; the
  // fourth field is read by nothing.
  section.thirdPicture = FieldText(line, 3);
  section.loadThird = FieldCount(line) > 3 && !section.thirdPicture.empty() && FieldNumber(line, 3) == 0;
}

RegionLine ReadRegion(const std::string& line) {
  RegionLine region;
  const std::string fade = FieldText(line, 0);
  // Any other first field leaves kKeep, and OpenClickMap then keeps the region's slowFade from the
  // previous map.
  if (fade == "*") region.fade = RegionFade::kSlow;
  if (fade == "0") region.fade = RegionFade::kInstant;
  region.x1 = FieldNumber(line, 1);
  region.y1 = FieldNumber(line, 2);
  region.x2 = FieldNumber(line, 3);
  region.y2 = FieldNumber(line, 4);
  const int fields = FieldCount(line);
  // Without a sixth or seventh field the look is cut at the region's own place. For example,
  // "*,10,20,110,60" gives sx 10 and sy 20.
  region.sx = fields > 5 ? FieldNumber(line, 5) : region.x1;
  region.sy = fields > 6 ? FieldNumber(line, 6) : region.y1;
  return region;
}

}  // namespace

ClickMapSection ReadClickMapSection(const std::vector<std::string>& texts, const std::string& upperName,
                                    const uint8_t (&caseVisible)[kMaxChoices]) {
  ClickMapSection section;
  // Only the first text decides the rule. Without it, every region line is still counted but none
  // becomes a region.
  section.oldRule = !texts.empty() && texts[0] == kOldMapRule;
  const std::string heading = ":" + upperName;
  size_t at = 0;
  while (at < texts.size() && texts[at] != heading) ++at;
  // When the heading is absent, found stays false and the section stays empty.
  if (at == texts.size()) return section;
  section.found = true;
  int caseIndex = 0;
  for (++at; at < texts.size() && !StartsWith(texts[at], ":"); ++at) {
    const std::string& line = texts[at];
    if (StartsWith(line, "GRA:")) {
      ReadPictures(line, section);
      continue;
    }
    const int j = caseIndex++;
    if (!section.oldRule || j >= kMaxChoices || caseVisible[j] == 0) continue;
    if (section.regionCount >= kMaxChoices) continue;
    section.regions[section.regionCount++] = ReadRegion(line);
  }
  return section;
}

}  // namespace tova
