// Test scripts written as source text: compiled without global defines and loaded like the
// engine loads a compiled script.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tova {
struct Engine;
}

namespace tova::test {

// The compiled file of a source text (lines split at "\n"). A compile error fails the test and
// gives an empty vector.
std::vector<uint8_t> CompileSource(const std::string& source);

// Compiles the source and loads it into the story slot under the name "TEST".
::testing::AssertionResult LoadStorySource(Engine& engine, const std::string& source);

}  // namespace tova::test
