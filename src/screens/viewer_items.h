// The state of every item of a view: absent, locked, partly or fully unlocked, and for picture
// galleries the counts of seen pictures behind the completion counter.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "screens/viewer_catalogue.h"
#include "screens/viewer_layout.h"

namespace tova {

constexpr int kItemAbsent = 0;
constexpr int kItemLocked = 1;
constexpr int kItemPartly = 2;
constexpr int kItemUnlocked = 3;

struct ItemState {
  int state = kItemAbsent;
  int seen = 0;   // picture galleries: pictures seen
  int total = 0;  // and pictures in all
};

struct ViewItems {
  std::vector<std::array<ItemState, kViewSlots + 1>> pages;  // by page, slot 1..50
  int seen = 0;   // over all items: pictures seen
  int total = 0;  // pictures in all
};

// The picture fields of a gallery item (field 0 is the thumbnail only when the catalogue says so).
size_t FirstPictureField(const ViewCatalogue& catalogue);

// Builds the item states of a view from the viewer flags and the global flags (E variables).
// Without "PLATE2" a gallery item with one seen picture counts as complete: all its pictures'
// flags are set in `viewerFlags`.
ViewItems BuildItemStates(const ViewLayout& layout, const ViewCatalogue& catalogue, uint8_t* viewerFlags,
                          const std::bitset<1000>& globalFlags);

}  // namespace tova
