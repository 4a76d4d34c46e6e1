// Texts for JSON reports.
#pragma once
#include <string>

namespace tova::tool {

// The UTF-8 text as a JSON string, quotes included.
std::string JsonString(const std::string& utf8);

}  // namespace tova::tool
