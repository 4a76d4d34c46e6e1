/*
 * Chooses the message font. Installed names are filtered down to those usable as message faces.
 * ChooseMessageFont then picks a face and a point size from the configuration, consulting the
 * filtered list only to check that Meiryo is present. PixelSizeForPoints converts points to pixels
 * for opening the face.
 */
#include "text/font_set_choice.h"

#include <algorithm>

#include "platform/fonts.h"
#include "text/font_set_index.h"

namespace tova {

namespace {

// Only the first lead byte decides. It counts when at least one byte follows it; a lead byte at
// the very end gives false.
bool HasDoubleByteCharacter(const std::string& name) {
  size_t i = 0;
  while (i < name.size()) {
    if (IsGlyphLeadByte(static_cast<uint8_t>(name[i]))) {
      if (i + 1 < name.size()) return true;
      return false;
    }
    ++i;
  }
  return false;
}

}  // namespace

std::vector<std::string> FilterFontList(const std::vector<std::string>& installedNames) {
  std::vector<std::string> kept;
  for (const std::string& name : installedNames) {
    if (name.empty() || name[0] == '@') continue;
    if (!HasDoubleByteCharacter(name)) continue;
    kept.push_back(name);
  }
  return kept;
}

std::vector<std::string> BuildFontList() { return FilterFontList(platform::InstalledJapaneseFonts()); }

int AdjustedFontSize(int size, int fontAdj) {
  if (fontAdj == 1) return size + 2;
  if (fontAdj == 2) return size - 2;
  return size;
}

FontChoice ChooseMessageFont(int fontKind, int useMeiryo, int configuredSize, int fontAdj,
                             const std::string& fontName, const std::vector<std::string>& fontList) {
  FontChoice choice;
  choice.faceName = fontKind == 1 ? kFaceGothic : kFaceMincho;
  // Meiryo is taken only when it is in the list. A non-empty fontName below overrides the face
  // even if it is not listed.
  if (useMeiryo != 0 && std::find(fontList.begin(), fontList.end(), kFaceMeiryo) != fontList.end()) {
    choice.faceName = kFaceMeiryo;
  }
  if (!fontName.empty()) choice.faceName = fontName;

  int size = AdjustedFontSize(configuredSize, fontAdj);
  // The +1 follows the FONT_ADJ change and also applies when fontName names Meiryo. Example: 18
  // with fontAdj 2 becomes 16, then 17.
  if (choice.faceName == kFaceMeiryo) size += 1;
  choice.size = std::clamp(size, kMinFontSize, kMaxFontSize);
  return choice;
}

// Adding 36 (half of 72) rounds halves up. Example: 16 points gives (1536 + 36) / 72 = 21, and 12
// points gives 16.
int PixelSizeForPoints(int points) { return (points * 96 + 36) / 72; }

}  // namespace tova
