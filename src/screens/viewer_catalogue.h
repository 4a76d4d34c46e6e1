// The viewer's catalogue: every unlockable picture and scene of the "_VIEW" data script, read once
// at start-up. A picture's place in the list is its viewer flag number, one bit of the global
// file's viewer flags; showing the picture in the game sets the bit.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tova {

constexpr int kViewerFlagCount = 16384;  // 2048 bytes of flags
constexpr int kViewerItemFields = 50;    // picture fields 0..49 of an item line

struct ViewCatalogue {
  std::vector<std::string> pictures;  // upper-cased, marks removed; index = flag number
  struct Scene {
    int flag = 0;
    std::string label;
  };
  std::vector<Scene> scenes;
  // "GRA" in a picture section's header: field 0 of every picture item is its thumbnail only.
  bool thumbnailOnly = false;
  std::unordered_map<std::string, int> index;  // name -> first flag number

  // The flag number of a picture name (any case, marks allowed), or -1.
  int Find(std::string_view name) const;
};

// Reads the catalogue from the texts of the "_VIEW" string table.
ViewCatalogue ReadViewCatalogue(const std::vector<std::string>& texts);

// A picture field as the flags know it: the scroll and scale marks removed, upper-cased.
std::string PictureKey(std::string_view field);
// The scroll or scale mark a picture field carries (its Shift-JIS bytes), or "" for none.
std::string PictureMark(std::string_view field);

// The viewer flag bits (bit n & 7 of byte n >> 3).
bool ViewerFlag(const uint8_t* flags, int n);
void SetViewerFlag(uint8_t* flags, int n);

}  // namespace tova
