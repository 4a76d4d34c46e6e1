// Fuzz target: reading the viewer's "_VIEW" texts: the catalogue of unlockable pictures and
// scenes, the layout of a view and its item states. The first byte picks the view (0..9) and the
// seen flags' pattern; the rest are the texts, one per line.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screens/viewer_catalogue.h"
#include "screens/viewer_items.h"
#include "screens/viewer_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<std::string> texts(1);
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == '\n') {
      texts.emplace_back();
    } else {
      texts.back().push_back(static_cast<char>(data[i]));
    }
  }
  const tova::ViewCatalogue catalogue = tova::ReadViewCatalogue(texts);
  if (catalogue.pictures.size() > static_cast<size_t>(tova::kViewerFlagCount)) __builtin_trap();
  for (const std::string& name : catalogue.pictures) {
    const int flag = catalogue.Find(name);
    if (flag < 0 || catalogue.pictures[static_cast<size_t>(flag)] != name) __builtin_trap();
  }
  const tova::ViewLayout layout = tova::ReadViewLayout(texts, data[0] % 10);
  if (!layout.found && !layout.pages.empty()) __builtin_trap();
  if (layout.pages.size() > texts.size()) __builtin_trap();
  std::vector<uint8_t> flags(tova::kViewerFlagCount / 8, static_cast<uint8_t>(data[0]));
  std::bitset<1000> global;
  global.set(static_cast<size_t>(data[0]) % 1000);
  const tova::ViewItems items = tova::BuildItemStates(layout, catalogue, flags.data(), global);
  if (items.pages.size() != layout.pages.size() || items.seen > items.total) __builtin_trap();
  for (const auto& page : items.pages) {
    for (const tova::ItemState& item : page) {
      if (item.state < tova::kItemAbsent || item.state > tova::kItemUnlocked || item.seen > item.total) __builtin_trap();
    }
  }
  return 0;
}
