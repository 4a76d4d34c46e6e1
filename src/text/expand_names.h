// Inserting the player's character names into message text.
#pragma once
#include <span>
#include <string>

namespace tova {

// Replaces "＄０".."＄３" and "$0".."$3" by the four names (string variables 0..3). The text is
// walked once, so a name that itself holds such a marker is inserted as it stands.
std::string ExpandNames(const std::string& text, std::span<const std::string, 4> names);

}  // namespace tova
