// What the save data keeps in memory besides the variables: the global flag areas of the global
// file that no other record holds, the save screen's pages and the latest-save marker.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screens/save_format.h"

namespace tova {

struct SaveState {
  std::array<uint8_t, kViewerFlagsSize> viewerFlags{};  // one bit per unlockable picture or scene
  std::array<uint8_t, kExtraFlagsSize> extraFlags{};    // carried through unchanged
  int shownPage = 0;          // the page the save screen shows, 0-based ("LATEST_SAVE_PAGE")
  int rememberedSavePage = -1;  // -1: not read from the per-user values yet
  int rememberedLoadPage = -1;
  int latestSlot = 0;         // "LATEST_SAVE"
  // What the start-up found of interrupted changes in the save folder, one line each.
  std::vector<std::string> recoveryReport;
  std::string lastNotice;     // the last notice shown to the player (UTF-8)
  bool globalFailureTold = false;  // the player knows the global file cannot be written
};

struct Engine;
// The save state of an engine (engine.save).
SaveState& SaveStateOf(Engine& engine);

}  // namespace tova
