/*
 * Turns each filled slot of a view's layout into an ItemState and adds up the seen and total
 * counts behind the completion counter. Gallery items look up each picture name in the catalogue
 * and count how many of their viewer flags are set. Scene items read one global flag. List and
 * music items are marked partly unlocked. Building gallery states can write to `viewerFlags`, so
 * this pass changes the save data it reads.
 */
#include "screens/viewer_items.h"

#include "script/param_helpers.h"

namespace tova {

namespace {

// Pictures run from FirstPictureField up to the first empty field; e.g. fields {thumb, a, b, ""}
// with a thumbnail-only catalogue give the two pictures a and b.
ItemState GalleryItem(const std::vector<std::string>& fields, const ViewLayout& layout,
                      const ViewCatalogue& catalogue, uint8_t* viewerFlags) {
  ItemState item;
  std::vector<int> flags;
  for (size_t f = FirstPictureField(catalogue); f < fields.size() && !fields[f].empty(); ++f) {
    flags.push_back(catalogue.Find(fields[f]));
  }
  item.total = static_cast<int>(flags.size());
  for (int flag : flags) item.seen += ViewerFlag(viewerFlags, flag) ? 1 : 0;
  // Without PLATE2, one seen picture completes the item: with 1 of 3 seen, all three flags are set
  // and seen becomes 3, so the state below comes out unlocked.
  if (item.seen > 0 && !layout.hasPlate2) {
    for (int flag : flags) SetViewerFlag(viewerFlags, flag);
    item.seen = item.total;
  }
  item.state = item.seen == 0 ? kItemLocked : item.seen == item.total ? kItemUnlocked : kItemPartly;
  return item;
}

// Field 0 is a global flag number; a number outside the bitset's 0..999 range counts as unset, so
// the item stays locked.
ItemState SceneItem(const std::vector<std::string>& fields, const std::bitset<1000>& globalFlags) {
  const int flag = ParseNumber(fields[0]);
  const bool open = flag >= 0 && flag < static_cast<int>(globalFlags.size()) && globalFlags[static_cast<size_t>(flag)];
  return {open ? kItemUnlocked : kItemLocked, 0, 0};
}

}  // namespace

size_t FirstPictureField(const ViewCatalogue& catalogue) { return catalogue.thumbnailOnly ? 1 : 0; }

ViewItems BuildItemStates(const ViewLayout& layout, const ViewCatalogue& catalogue, uint8_t* viewerFlags,
                          const std::bitset<1000>& globalFlags) {
  ViewItems items;
  items.pages.resize(layout.pages.size());
  for (size_t p = 0; p < layout.pages.size(); ++p) {
    for (size_t k = 1; k <= kViewSlots; ++k) {
      const std::vector<std::string>& fields = layout.pages[p].items[k];
      if (fields.empty()) continue;
      ItemState& item = items.pages[p][k];
      switch (layout.type) {
        case kViewGallery:
          item = GalleryItem(fields, layout, catalogue, viewerFlags);
          items.seen += item.seen;
          items.total += item.total;
          break;
        case kViewScenes:
          item = SceneItem(fields, globalFlags);
          // A scene adds one item to the counter, and counts as seen only when unlocked.
          items.seen += item.state == kItemUnlocked ? 1 : 0;
          items.total += 1;
          break;
        case kViewList:
        case kViewMusic:
          // Lists and music items carry no flags and add nothing to the counter; the partly state
          // makes them clickable and draws them with PLATE2.
          item.state = kItemPartly;
          break;
        default:
          break;
      }
    }
  }
  return items;
}

}  // namespace tova
